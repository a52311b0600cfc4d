// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's heat capacities and ideal-gas functions of a component-flow vector
/// (float array of nc values; T in R, P in psia; Btu/lbmol, Btu/(lbmol R)). Its isobaric and
/// isochoric heat capacities, the heat-capacity ratio, ideal-gas enthalpy and entropy and the
/// pseudo-critical constants are the current engine's (`cp`, `cv`, `cpcv`, `hideal`, `sideal`,
/// `critical`, `DIPPR_Comp_Hideal`), which it calls as they are; the routines here are those the
/// previous engine names differently or forms in its own way: its ideal-gas heat capacities are the
/// plain correlations, without the current engine's bounds past their ranges.
#pragma once

namespace vq4 {

/// Heat capacity per unit flow of an electrolyte stream from the flash enthalpies at T and T+1.
double cp_flash(float* x, double T, double P, short phase, float* species);
/// Isentropic exponent -(V/P)(Cp/Cv)(dP/dV)T held in [1, 5]; Cp/Cv when the volume does not
/// change with pressure.
double isen_exp(float* x, double T, double P, short phase);
/// The ideal-gas enthalpy flow of the flows: the total times that of the composition.
double hideal_molar(float* x, double T);
/// Ideal-gas Cp per mole of the normalised mixture (0 for an empty vector): the hyperbolic
/// correlation with CP_option 1, else the polynomial of the coefficient sums.
double cpideal(float* x, double T);
/// Ideal-gas Cp of component i: the hyperbolic correlation when its A is not 0, else the
/// polynomial.
double dippr_cp_comp(short i, double T);
/// Ideal-gas entropy of component i relative to 298.15 K.
double dippr_s_comp(short i, double T);
/// Sums over the components of x(i) times the component's ideal-gas enthalpy (with its own
/// offset) and entropy.
double dippr_hideal_mix(float* x, double T);
double dippr_sideal_mix(float* x, double T);
/// The six sums of x(i) times the polynomial coefficients a0 to a5 over components with x > 0.
void cp_coef_sum(float* x, double* sums);

} // namespace vq4
