// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid viscosity of mixtures: a viscosity for every component, a pressure correction and the
/// job's "liquid viscosity mixing rule". T in R, P in psia, viscosity in cP.
#pragma once

struct MiscSettingEntry;

// Generalized pressure-correction table of liquid viscosities. Owner: component management,
// which loads it with the job's components; cleared at job shut-down (ntvis 0: no correction).
extern short ntvis;   ///< number of reduced temperatures
extern short npvis;   ///< number of reduced pressures
extern float* tvis;   ///< reduced temperatures (ntvis)
extern float* pvis;   ///< reduced pressures (npvis)
extern float* vis_u0; ///< simple-fluid term, npvis rows of ntvis values
extern float* vis_u1; ///< deviation term (weighted by the acentric factor), same layout

/// Viscosity of the liquid of composition x (any amounts).
float lvisco(float* x, double T, double P);
/// The electrolyte viscosity in electrolyte jobs, else lviscox.
float lvisco_dispatch(float* x, double T, double P);
/// The non-electrolyte mixture viscosity; 0 for an empty composition.
float lviscox(float* x, double T, double P);
/// Component viscosities mu[0..nc-1] with the pressure correction; 0 on success, 1 when the
/// calculation failed (then every mu is 0).
int lvispure(short n, float* x, double T, double P, double* mu);
/// Pressure correction of the component viscosities muIn into muOut.
void Hp_lvis(double T, double P, float* muIn, float* muOut);
/// The highest pressure [MPa] to which Lucas's pressure correction (Hp_lvis without the job's
/// generalized table) stands for component i's compressed liquid: where the acentric factor times
/// the reduced pressure reaches 10. 0 where the correction does not apply (water, a component
/// without critical constants or of no positive acentric factor).
double compressedLiquidViscosityLimit(short i);
/// Mixture viscosity of the mole fractions by the job's rule; 0 when no rule applies.
double lvis_mixrule(short n, const double* x, double T, double P, const double* mu);
/// The built-in log-average rules by the entry's name; 0 for any other name.
double lvis_logavg(
    const MiscSettingEntry& rule, short n, const double* x, double T, double P, const double* mu);
/// The rule of the user-added library named by the entry's export name; 0 when it has none.
double lvis_usradd(
    const MiscSettingEntry& rule, short n, const double* x, double T, double P, const double* mu);
