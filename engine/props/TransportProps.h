// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Transport properties of vapour and liquid mixtures: vapour viscosity, liquid and vapour thermal
/// conductivity, surface tension. Compositions are any non-negative amounts of the job's
/// components (they are normalised); T in R, P in psia. Viscosity in cP (component vapour
/// viscosity in micropoise), thermal conductivity in Btu/(h ft F), surface tension in dyn/cm.
#pragma once

/// Viscosity of the vapour mixture x [cP]; 0 for an empty composition.
float gvisco(float* x, double T, double P);
/// The engine's own mixture calculation of gvisco: Wilke's rule and the dense-gas correction.
float gvismix(float* x, double T, double P);
/// Low-pressure vapour viscosity of component i [micropoise]; 50 when no method gives a value.
float vigas(short i, double T, double P);

/// Thermal conductivity of the liquid mixture x; 0 for an empty composition.
float lthc(float* x, double T, double P);
/// The non-electrolyte mixture value of lthc.
float lthc_mix(float* x, double T, double P);
/// Pressure factor of the liquid conductivity 17.77 + 0.65 Pr - 7.764 Tr - 2.054 Tr^2/e^(0.2 Pr).
double corr(double Tr, double Pr);
/// Ionic-contribution value of electrolyte jobs (reported as not available in this build).
float lthc_elec(double T, double P, float* x);

/// Thermal conductivity of the vapour mixture x; 0 for an empty composition.
float vthc(float* x, double T, double P);
/// The engine's own mixture value of vthc.
float vthc_mix(float* x, double T, double P);
/// Ideal-gas heat capacity of component i [Btu/(lbmol F)].
float cpi(short i, double T);
/// Isochoric heat capacity of component i and its translational and internal parts.
void cvx(short i, double T, double P, float* Cv, float* Cvtr, float* Cvint);

/// Surface tension of the liquid mixture x [dyn/cm]; 0 for an empty composition.
float surften(float* x, double T, double P);
/// The non-electrolyte calculation of surften.
float surften_mix(float* x, double T, double P);
/// Electrolyte surface tension (reported as not available in this build).
float surften_elec(double T, double P, float* x);
