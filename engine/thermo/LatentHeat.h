// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Latent heats, liquid enthalpies from liquid heat capacities, pure-component ideal-gas
/// enthalpies, the latent-heat enthalpy model and the heat of mixing of the activity model.
#pragma once

/// Liquid enthalpy offset of each component [Btu/lbmol]: hidi(T0) - xlatent(T0) - hlcp(T0) at
/// T0 = min(536.67 R, Tc). Owner: the component pre-calculation (job start); freed at job
/// shut-down.
extern float* hdef_ptr;

/// Latent heat of component i at T [R], Btu/lbmol: DIPPR form when its coefficient A is set,
/// else the Watson form from the heat at the normal boiling point (Watson, Ind. Eng. Chem. 35
/// (1943) 398); 0 for a charged species of an electrolyte job.
float xlatent(short i, double T);

/// Liquid (or solid) enthalpy of component i from 0 K to T [R], Btu/lbmol, without offset.
float hlcp(short i, double T);

/// Ideal-gas enthalpy of component i at T [R] with its formation constant, Btu/lbmol.
double hidi(short i, double T);

/// Liquid enthalpy of the latent-heat model [Btu/lbmol] of the mole fractions x.
void hlntlq(float* x, double T, double P, double* h);

/// Enthalpy of the latent-heat model (enthalpy code 7) of phase (1 vapour) [Btu/lbmol].
void hlatent(float* x, double T, double P, short phase, double* h);

/// Entropy of the latent-heat model of phase (1 vapour) [Btu/(lbmol R)], that of its enthalpy:
/// dH = T dS at constant pressure. The liquid's components are anchored on their saturated
/// liquid at the enthalpy offset's temperature, the ideal gas at the vapour pressure less the
/// latent heat over the temperature; ideal mixing, plus the excess entropy when the heat of
/// mixing is added. The hydrogen fluoride association of the vapour enthalpy has no entropy term.
void slatent(float* x, double T, double P, short phase, double* s);

/// Entropy of a solid component relative to 536.67 R [Btu/(lbmol R)]: the integral of dH/T of
/// its enthalpy `hlcp`.
double solidEntropy(short i, double T);

/// Enthalpy [Btu/h] at T of the solids a solids vector holds (as rmvsol sets them apart, one
/// entry per solid of the job): each solid's amount times its heating from 536.67 R on `hlcp`
/// plus its component's heat of formation.
double solidsEnthalpy(const float* solids, double T);

/// Excess enthalpy from the temperature derivative of the activity model [Btu/lbmol].
float Heat_of_Mixing(float* x, double T);

/// Heat of association of hydrogen fluoride in the liquid: always 0 (the previous engine's
/// tabulated vapour correction under its rules).
void Get_HF_DelH(double T, double pp, float* out);

/// 1 when component i is a solid, else 0.
short CompIsSolidState(short i);

namespace tav {

/// Tells the job once, by the component's name, that the solid heat capacity of component i is
/// an estimate (Kopp's rule from its atoms, cp J/(mol K)): a warning of the job's run summary.
void markEstimatedSolidHeatCapacity(short i, double cp);

/// The previous engine's own latent-heat model, heat of vaporization and hydrogen fluoride
/// correction: under its rules `hlatent`, `xlatent` and `Get_HF_DelH` hand their calculation to
/// these (set by the previous engine; null leaves this engine's).
struct LatentHeatRoutines
{
    void (*hlatent)(float* x, double T, double P, short phase, double* h) = nullptr;
    float (*xlatent)(short i, double T) = nullptr;
    void (*hfDelH)(double T, double pp, float* out) = nullptr;
};
LatentHeatRoutines& previousLatentHeat();

} // namespace tav
