// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Enthalpy, entropy, compressibility and density dispatchers: one entry per property, choosing
/// the model by the job's enthalpy code `modeh` (and K-value code `modek` for Z and entropy).
/// Amounts in lbmol, T in R, P in psia; enthalpies in Btu, entropies in Btu/R, densities lb/ft3.
#pragma once

/// Total enthalpy of the amounts f in the phase (1 vapour, 0 liquid); also stored in *h.
double enthalpy(float* f, double T, double P, short phase, float* h);
/// Enthalpy of a flash product; for an electrolyte liquid the species amounts are updated.
double flash_enthalpy(float* f, double T, double P, short phase, float* h, float* species);
/// The correlation and equation-of-state enthalpy models with free water and solids.
/// Where the steam functions give the water of the phase f its enthalpy (hxstream) and IAPWS-IF97
/// its heat capacity there (the vapour's by steamIf97Cp, the liquid's by waterLiquidCp): the rise
/// of that water's enthalpy from T to T + dT over dT (*share) and its heat capacity by IF97
/// (*byIf97), both for the whole of its amount [Btu/R]; false elsewhere.
bool steamCpShare(
    const float* f, double T, double P, short phase, double dT, double* share, double* byIf97);
void hxstream(float* f, double T, double P, short phase, double* H);
/// How far the heat capacity of the liquid of amounts f at T [R] and P [psia] is moved off the
/// equation of state's by the hand-over of its compressed-liquid pressure term (the liquid
/// volume's below 0.70 of its pseudo-critical temperature, the model's own from 0.97): `share`
/// is its ratio to the model's own heat capacity less that ratio where the hand-over starts
/// (signed), `cp` the heat capacity [Btu/lbmol-R]; both 0 outside the hand-over.
struct PressureTermFadeJudgement
{
    double share = 0.0;
    double cp = 0.0;
};
PressureTermFadeJudgement pressureTermFadeJudgement(const float* f, double T, double P);
/// Total entropy of the amounts f in the phase; from the job's CAPE-OPEN package when the job's
/// switch of the phase sends it there (a package that gives none is reported, S is 0).
void entropy(float* f, double T, double P, short phase, float* S);
/// Total entropy of the amounts f in the phase by the job's own models, never the package's.
void entropy_by_model(float* f, double T, double P, short phase, float* S);
/// Compressibility factor of the composition x in the phase; err from the equation of state.
/// From the job's CAPE-OPEN package when the job's switch of the phase sends it there.
void zfactor(float* x, double T, double P, short phase, float* Z, short* err);
/// Vapour density [lb/ft3]; from the job's CAPE-OPEN package when its switch sends it there.
void vdense(float* x, double T, double P, float* rho);
/// Liquid density [lb/ft3]; from the job's CAPE-OPEN package when its switch sends it there.
/// While a LiquidDensityRepeats lives, the density of a liquid asked for again is the one kept.
void ldense(float* x, double T, double P, float* rho);
/// For its life, ldense keeps the density of each liquid of the job's own models it evaluates
/// and gives it again when the same liquid (its first nc fractions, T and P, bit for bit, and
/// the same density method) is asked for: a unit's calculation asks for the density of one
/// stage's liquid from several places, and near the components' critical points each
/// evaluation is costly. Scopes nest; the kept densities are dropped when the outermost one
/// ends, so that a change of the job's data or settings between calculations is taken up. Only
/// for calculations that change neither the components nor their data while it lives.
class LiquidDensityRepeats
{
public:
    LiquidDensityRepeats();
    ~LiquidDensityRepeats();
    LiquidDensityRepeats(const LiquidDensityRepeats&) = delete;
    LiquidDensityRepeats& operator=(const LiquidDensityRepeats&) = delete;
};
/// A property of phase (1 vapour, 0 liquid) from the job's CAPE-OPEN package through `call`
/// (one of `capeOpenCalls()`): true with value set when the package gave it. False for flows
/// without any amount (nothing asked, nothing reported); otherwise, when the package gave none
/// (or the program has no CAPE-OPEN client), the calculation is stopped with a message naming
/// the property `what` and false is returned.
bool capeOpenPhaseProperty(short (*call)(float*, double, double, short, float*),
                           const char* what,
                           float* f,
                           double T,
                           double P,
                           short phase,
                           float* value);
/// Liquid density of a non-electrolyte liquid [lb/ft3].
void ldensex(float* x, double T, double P, float* rho);
/// Ideal-gas enthalpy of the amounts f, with solids and ions [Btu].
void Ideal_H(float* f, double T, float* H);
/// Hypothetical liquid enthalpy: ideal-gas enthalpy less the latent heats [Btu].
double HypoLiqEnth(float* f, double T, double P, double d);
/// Mixed model: latent-heat model for the components of `latecomp`, cubic model for the rest.
void mixh(float* f, double T, double P, short phase, double* H);
/// Switches the internal-energy result (H - PV) of the enthalpy models on or off.
void SetInternalEnergyFlag(short on);
short GetInternalEnergyFlag();
