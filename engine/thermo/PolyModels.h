// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Polynomial K-value and enthalpy models: five coefficients per component in the user's units,
/// with a transform of the polynomial value.
#pragma once

// --- Owner: the loading of the job's thermodynamic data (job start); reset at job shut-down.
extern float* akc_ptr;  ///< K polynomial a0..a4 per component (5 nc floats)
extern short ko;        ///< transform option of the K polynomial
extern short kptu;      ///< temperature unit code of the K fit
extern float kpref;     ///< reference pressure [psia]; > 0: the polynomial gives K at kpref
extern float* ahvc_ptr; ///< vapour enthalpy polynomial per component (5 nc floats)
extern float* ahlc_ptr; ///< liquid enthalpy polynomial per component
extern short ihvo;      ///< transform option of the vapour enthalpy
extern short ihlo;      ///< transform option of the liquid enthalpy
extern short hptu;      ///< temperature unit code of the enthalpy fits
extern short hphu;      ///< heat unit code of the enthalpy fits

/// a0 + a1 t + a2 t^2 + a3 t^3 + a4 t^4.
float poly5(double a0, double a1, double a2, double a3, double a4, double t);
/// Transform in place: 2 10^v, 3 e^v, 4 v^2, 5 v^3, 6 v^2 t, 7 v^3 t; others leave v.
void khopt(float* v, double t, short option);
/// Polynomial K-values at T [R] and P [psia].
void kpoly(double T, double P, float* K);
/// Polynomial enthalpy [Btu/lbmol] of the mole fractions x in the phase (1 vapour).
void hpoly(float* x, double T, short phase, double* H);

namespace tav {
/// Job shut-down: frees the coefficients and clears the options.
void resetPolyModels();
} // namespace tav
