// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Critical constants, acentric factor, molecular weight and derived constants of petroleum
/// pseudo-components from the normal boiling point and the API gravity. Temperatures in and out
/// in degrees Fahrenheit, pressures in psia; SG = 141.5 / (API + 131.5).
#pragma once

/// Critical temperature [F]: 1 Cavett, 2 Riazi-Daubert, other Kesler-Lee; at least 1.001 Tb.
void tccorr(short method, double tb, double api, float* tc);
/// Critical pressure [psia]: 1 Cavett (Riazi-Daubert above 1000 F), 2 Riazi-Daubert, other
/// Kesler-Lee.
void pccorr(short method, double tb, double api, float* pc);
/// Acentric factor: 1 Edmister, other Kesler-Lee (Tb/Tc at least 0.8) or Lee-Kesler.
void omgcorr(short method, double tb, double tc, double pc, double kw, float* omega);
/// Molecular weight by method 1 to 4; any other method leaves *mw unchanged.
void mwcorr(short method, double tb, double api, float* mw);
/// Critical volume, solubility parameter, characteristic liquid volume and the first three
/// ideal-gas heat-capacity coefficients, into out[0..5].
void misc(double tb, double mw, double api, double tc, double pc, double kw, float* out);
