// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Temperature correlations of the component database: the DIPPR equations, the Henry's-law
/// constant, the ideal-gas heat-capacity polynomial and the display names of the DIPPR data ids.
#pragma once

#include <string>

class Nkv;

/// DIPPR equation 100: @f$A + BT + CT^2 + DT^3 + ET^4@f$ (T in K).
double CalcDippr100(const double& T, double A, double B, double C, double D, double E);
/// DIPPR equation 101: @f$\exp(A + B/T + C\ln T + D T^E)@f$ (T in K).
double CalcDippr101(const double& T, double A, double B, double C, double D, double E);
/// DIPPR equation 102: @f$A T^B / (1 + C/T + D/T^2)@f$ (T in K).
double CalcDippr102(const double& T, double A, double B, double C, double D);
/// DIPPR equation 103: @f$A + B\exp(-C/T^D)@f$ (T in K).
double CalcDippr103(const double& T, double A, double B, double C, double D);
/// DIPPR equation 104: @f$A + B/T + C/T^3 + D/T^8 + E/T^9@f$ (T in K).
double CalcDippr104(const double& T, double A, double B, double C, double D, double E);
/// DIPPR equation 105 (Rackett form): @f$A / B^{1 + (1 - T/C)^D}@f$; 0 above C or for B < 0.
double CalcDippr105(const double& T, double A, double B, double C, double D);
/// DIPPR equation 106: @f$A(1-T_r)^{B + CT_r + DT_r^2 + ET_r^3}@f$, 0 at and above Tc.
double
CalcDippr106(const double& T, const double& Tc, double A, double B, double C, double D, double E);
/// DIPPR equation 107 (Aly-Lee): @f$A + B[(C/T)/\sinh(C/T)]^2 + D[(E/T)/\cosh(E/T)]^2@f$.
double CalcDippr107(const double& T, double A, double B, double C, double D, double E);
/// DIPPR equation 114 (liquid heat capacity near the critical point), 0 at and above Tc.
double CalcDippr114(const double& T, const double& Tc, double A, double B, double C, double D);

/// Evaluates a stored DIPPR item (equation number, four bound values, coefficients A to E) at T
/// [K]; Tc [K] is used by the equations 106 and 114 only. 0 for an item without coefficients or
/// with an equation number other than 100 to 107 and 114.
double CalcDippr(const Nkv* item, const double& T, const double& Tc);

/// Henry's-law constant @f$\exp(A/T_R + B\ln T_R + C T_R + D)@f$ with @f$T_R = 1.8T@f$, T in K.
double CalcHenry(const double& T, double A, double B, double C, double D);
/// Henry's-law constant of a stored Henry item (four coefficients, missing ones 0); Tc unused.
double CalcHenry(const Nkv* item, const double& T, const double& Tc);

/// Ideal-gas heat-capacity polynomial of a stored item (six coefficients, missing ones 0) at T,
/// applied to T unchanged; Tc unused.
double CalcIGHC(const Nkv* item, const double& T, const double& Tc);

/// Display name of a DIPPR data id 65 to 77 into @p text; 1 when the id has a name, else 0 and
/// the text is left alone.
int GetDIPPRName(std::string& text, unsigned dataId);
