// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Critical constants, acentric factor, molecular weight and derived constants of petroleum
/// pseudo-components from the normal boiling point and the API gravity. Temperatures in and out
/// in degrees Fahrenheit, pressures in psia; SG = 141.5 / (API + 131.5).
#pragma once

#include <string>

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

/// Where the critical pressure of a pseudo-component of normal boiling point tb [F] and API
/// gravity api lies beyond the data of its correlation (Riazi and Daubert's above 1000 F, fitted
/// to fractions boiling at 100 to 850 F of API gravity 6.6 to 95): "its boiling point ... lies
/// beyond the range of the Riazi-Daubert critical-pressure correlation (...): its critical
/// pressure <pc> psia and acentric factor <omega> are extrapolated", else an empty text.
std::string pseudoCriticalsBeyondCorrelation(double tb, double api, double pc, double omega);
