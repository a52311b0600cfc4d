// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mean temperature differences of the exchanger: the log mean of the terminal temperatures,
/// the log mean of one heat-curve zone, the correction factor F of a multi-pass shell-and-tube
/// arrangement (Bowman, Mueller and Nagle's 1-2 form on the effectiveness of one shell pass)
/// and the corrected mean difference that stores F in the results. Temperatures in R.
#pragma once

namespace vq4::hx {

/// Log-mean temperature difference of the terminal temperatures (co- or counter-current by
/// the heat-curve settings).
double ExchangerLMTD();
/// Log mean of zone i, between heat-curve points i and i + 1 of both sides.
double ZoneMTD(int zone);
/// The log mean times F (F stored in the results for counter-current flow).
double CorrectedExchangerMTD();
/// F on the phase-limit temperatures; 1 outside 0.5 < |F| < 1.
double FtFactor();
/// Effectiveness of one shell pass and the capacity ratio, from the terminal temperatures.
void ShellPassPR(double* P1, double* R);
/// The same with the dew and bubble points in place of terminals where they apply.
void PhaseLimitPR(double* P1, double* R);

/// Effectiveness of one of n passes in series of overall effectiveness P and capacity ratio R.
double ShellPassEffectiveness(double P, double R, int n, bool exactOne);
/// The 1-2 factor of (P1, R), or a negative value when its logarithms are undefined.
double OneTwoFactor(double P1, double R);

} // namespace vq4::hx
