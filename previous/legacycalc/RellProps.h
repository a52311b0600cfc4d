// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's exported property routines and the remaining liquid-liquid-vapour
/// flashes: each passes its arguments to the engine's routine under the previous engine's rules.
/// Component vectors are indexed by the position in the engine's component list; internal units.
#pragma once

struct EBUFFER;
struct SBUFFER;

namespace vq4 {

double Enthalpy(float* v, double t, double p, short phase, float* out);
void Entropy(float* v, double t, double p, short phase, float* out);
void HXStream(float* v, double t, double p, short phase, double* out);
float Cp(float* v, double t, double p, short phase);
float Cv(float* v, double t, double p, short phase);
void ZFactor(float* v, double t, double p, short phase, float* z, short* root);
void LDense(float* v, double t, double p, float* out);
void VDense(float* v, double t, double p, float* out);
float LVisco(float* v, double t, double p);
float GVisco(float* v, double t, double p);
float Lthc(float* v, double t, double p);
float Vthc(float* v, double t, double p);
float SurfaceTension(float* v, double t, double p);
/// Vapour pressure of the component at position i.
float VP(short i, double t);
float GetBubbleT(float* v, double p, double tguess);
float GetBubbleP(float* v, double t, double pguess);
void HSGetT(float* v, double p, short phase, double spec, short mode, double tstart, float* t);
void Critical(float* v, float* tc, float* pc, float* omega);
float MWeight(float* v);
void FlashPoint(float* v, float* out);
void PourPoint(float* v, float* out);
void RVP(float* v, double x, float* out);
void Rmvwtr(float* v, float* water);
void Solwtr(float* v, double t, float* out);

/// Element 0 and the first n values of both liquids of the last liquid-liquid split.
void GetGlobalX1X2(int n, float& scalar, float* x1, float* x2);
SBUFFER* GetSBuff();
EBUFFER* GetEBuff();

unsigned LLVHSPFlash(float* const feed,
                     double p,
                     double spec,
                     short mode,
                     double tstart,
                     float* const vap,
                     float* const liq,
                     float* const liq2,
                     float* vflow,
                     float* lflow,
                     float* t,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* const k,
                     float* vfrac,
                     float* const species);
unsigned LLVVPFlash(float* const feed,
                    double vf,
                    double p,
                    double hin,
                    double tguess,
                    short warm,
                    float* const vap,
                    float* const liq,
                    float* const liq2,
                    float* vflow,
                    float* lflow,
                    float* t,
                    float* hv,
                    float* hl,
                    float* htot,
                    float* const k,
                    float* dh,
                    float* const species);
unsigned LLVVTFlash(float* const feed,
                    double vf,
                    double t,
                    double hin,
                    double pguess,
                    short warm,
                    float* const vap,
                    float* const liq,
                    float* const liq2,
                    float* vflow,
                    float* lflow,
                    float* p,
                    float* hv,
                    float* hl,
                    float* htot,
                    float* const k,
                    float* dh,
                    float* const species);

} // namespace vq4
