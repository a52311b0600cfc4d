// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's property routines and liquid-liquid-vapour flashes over the engine's.
#include "previous/legacycalc/RellProps.h"

#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"

#include <algorithm>

namespace vq4 {

double Enthalpy(float* v, double t, double p, short phase, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return enthalpy(v, t, p, phase, out);
}

void Entropy(float* v, double t, double p, short phase, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    entropy(v, t, p, phase, out);
}

void HXStream(float* v, double t, double p, short phase, double* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    hxstream(v, t, p, phase, out);
}

float Cp(float* v, double t, double p, short phase)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return cp(v, t, p, phase);
}

float Cv(float* v, double t, double p, short phase)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return cv(v, t, p, phase);
}

void ZFactor(float* v, double t, double p, short phase, float* z, short* root)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    zfactor(v, t, p, phase, z, root);
}

void LDense(float* v, double t, double p, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    ldense(v, t, p, out);
}

void VDense(float* v, double t, double p, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    vdense(v, t, p, out);
}

float LVisco(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return lvisco(v, t, p);
}

float GVisco(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return gvisco(v, t, p);
}

float Lthc(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return lthc(v, t, p);
}

float Vthc(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return vthc(v, t, p);
}

float SurfaceTension(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return surften(v, t, p);
}

float VP(short i, double t)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return vp(i, t);
}

float GetBubbleT(float* v, double p, double tguess)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return Get_Bubble_T(v, p, tguess);
}

float GetBubbleP(float* v, double t, double pguess)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return Get_Bubble_P(v, t, pguess);
}

void HSGetT(float* v, double p, short phase, double spec, short mode, double tstart, float* t)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    hsgett(v, p, phase, spec, mode, tstart, t);
}

void Critical(float* v, float* tc, float* pc, float* omega)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    critical(v, tc, pc, omega);
}

float MWeight(float* v)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return mweight(v);
}

void FlashPoint(float* v, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    flap(v, out);
}

void PourPoint(float* v, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    pour(v, out);
}

void RVP(float* v, double x, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    rvp(v, x, out);
}

void Rmvwtr(float* v, float* water)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    rmvwtr(v, water);
}

void Solwtr(float* v, double t, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    solwtr(v, t, out);
}

void GetGlobalX1X2(int n, float& scalar, float* x1, float* x2)
{
    if (p3f == nullptr) {
        scalar = 0.0f;
        std::fill(x1, x1 + std::max(n, 0), 0.0f);
        std::fill(x2, x2 + std::max(n, 0), 0.0f);
        return;
    }
    scalar = p3f[0];
    const int count = std::clamp(n, 0, 200);
    std::copy_n(p3f + 1, count, x1);
    std::copy_n(p3f + 201, count, x2);
}

SBUFFER* GetSBuff()
{
    return get_sbuffer();
}

EBUFFER* GetEBuff()
{
    return get_ebuffer();
}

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
                     float* const species)
{
    SelectLLVFlash();
    const unsigned status = HSPFlash(feed, p, spec, mode, tstart, vap, liq, vflow, lflow, t, hv, hl,
                                     htot, k, vfrac, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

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
                    float* const species)
{
    SelectLLVFlash();
    const unsigned status = VPFlash(feed, vf, p, hin, tguess, warm, vap, liq, vflow, lflow, t, hv,
                                    hl, htot, k, dh, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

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
                    float* const species)
{
    SelectLLVFlash();
    const unsigned status = VTFlash(feed, vf, t, hin, pguess, warm, vap, liq, vflow, lflow, p, hv,
                                    hl, htot, k, dh, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

} // namespace vq4
