// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Grayson-Streed K-values and the Redlich-Kwong enthalpy, entropy and compressibility factor.
#pragma once

/// Grayson-Streed K-values for vapour y and liquid x at T [R], P [psia].
void kgscs(float* y, float* x, double T, double P, float* K);
/// Redlich-Kwong compressibility (phase 0 liquid) with the mixture terms g = sum x sqrt(a)/T^1.25
/// and f = sum x b / T.
void zrk(float* x, double T, double P, short phase, float* Z, float* g, float* f);
/// Redlich-Kwong vapour fugacity coefficients ln(phi); fail = 1 when Z <= B.
void rkphi(double T, double P, double g, double f, double Z, float* lnphi, short* fail);
/// log10 of the Grayson-Streed pure-liquid fugacity coefficients.
void gslqvi(double T, double P, float* lognu);
/// Regular-solution activity coefficients ln(gamma) of the liquid x.
void gslqri(float* x, double T, float* lngam);
/// Redlich-Kwong enthalpy [Btu/lbmol].
void hrk(float* x, double T, double P, short phase, double* h);
/// Redlich-Kwong entropy [Btu/(lbmol R)] relative to the ideal gas at 14.696 psia.
void sbyrk(float* x, double T, double P, short phase, float* s);
