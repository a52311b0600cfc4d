// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's exported property routines and the remaining liquid-liquid-vapour
/// flashes: each passes its arguments to the engine's routine under the previous engine's rules.
/// Component vectors are indexed by the position in the engine's component list; internal units.
#pragma once

struct CP_RECORD;
struct CRUDE_IN;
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

// (Named apart from this engine's getstm, putstm and geteqp, which other routines of this
// namespace call.)
/// The stream record of `id` into the engine's stream buffer (zeroed when missing), with its
/// species record when the job has species; component flows below 1e-30 become 0. 0 when read.
short readStreamBuffer(short id);
/// The stream buffer written back as stream `id` (flows below 1e-30 as 0), with the species
/// record when the job has species.
short writeStreamBuffer(short id);
/// The unit record of `id` into the engine's unit buffer (cleared when missing or for an id
/// below 1, which gives 2); the id fields and parameter 0 are set to the id. The reader's status.
short readUnitBuffer(short id);
/// Switches to the unit's own thermodynamic set: the job's K-value model, enthalpy model,
/// water-immiscible flag, interaction-parameter set and three-phase flag are stored through the
/// pointers first; switched is 1 when a model or the set changed (the component data reloaded).
short chktherm(
    short id, short* k, short* h, short* imms, short* set, short* threePhase, short* switched);
/// Puts back what chktherm stored.
void restoretherm(short switched, short k, short h, short imms, short set, short threePhase);

short GetStm(short id);
short PutStm(short id);
short GetEqp(short id);
short ChkTherm(
    short id, short* k, short* h, short* imms, short* set, short* threePhase, short* switched);
void RestoreTherm(short switched, short k, short h, short imms, short set, short threePhase);
/// Inlet and outlet counts of the unit.
short NIns(short id);
short NOuts(short id);
/// Prints numbered message n of the engine's message file with one argument.
void PrnMsg(short n, int argument);
/// K-values of the job's model for the phase compositions (KXEQ: the extended K-value routine).
void KEQ(float* y, float* x, double t, double p, float* k, float* species);
void KXEQ(float* y, float* x, double t, double p, float* k);
/// Gross and net heating values of the flows.
void HeatingValues(float* v, float* gross, float* net);

/// The engine's table of the components' property records (by position in the component list).
::CP_RECORD** GetCmp();
/// Enthalpy of the electrolyte species of the liquid flows at t; also stored in out.
double IonEnth(float* v, double t, double* out);

/// The stored column record of unit id.
short GetTowr(short id, CRUDE_IN* rec);
/// Record `stage` of a column's tray profile file fd (temperature, pressure, a third value and
/// two vectors of count floats).
short GetTray(short fd,
              short count,
              short stage,
              float* t,
              float* p,
              float* third,
              float* first,
              float* second);
/// 0 when the profile file fd holds exactly (2 count + 3) x stages floats, else 1 (message 833).
short CheckProfSize(short fd, short count, short stages);
/// Opens or creates the binary file of the kind for the unit in the case's record directory.
int OpenKVDIRBinary(short unitID, const char* kind, short* existed);
/// The heat input [Btu/h] of a fire into the exposed area a with the environment factor f.
double GetFireH(unsigned short fireCase, double a, double f, unsigned short drainage, double p);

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
