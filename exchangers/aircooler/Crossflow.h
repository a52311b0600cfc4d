// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crossflow correction of an air cooler's mean temperature difference: the air crosses the
/// tube rows once while the tube-side fluid runs through them in one or more passes. The factor F
/// is the one at which the crossflow effectiveness of the rows and passes gives the effectiveness
/// of the terminal temperatures.
#pragma once

namespace tav::aircool {

/// Correction record: two terminal pairs, one side's (t1, t2) and the other's (t3, t4).
struct CrossflowRecord
{
    int passes = 1;
    int rows = 1;
    double t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    double mtd = 0; ///< out: F x LMTD (1.0 when the temperatures cross)
    double F = 0;   ///< out
    double P = 0;   ///< out: effectiveness of the cold side
    double R = 0;   ///< out: hot-side change over cold-side change
};

/// The factor of temperatures beyond the arrangement's largest effectiveness: nearly 0, so that
/// the area they need has no bound.
inline constexpr double NoCrossflowFactor = 1e-6;

/// Fills mtd, F, P and R. Returns 0.
int CrossflowLmtd(CrossflowRecord& r);
/// The correction factor at P and R (bracket 0.3 to 1.0, then down to 0.05; NoCrossflowFactor
/// where none exists).
double SolveCorrectionFactor(double P, double R, int passes, int rows);
/// The crossflow term h of the arrangement at the row term g and x = R g.
double CrossflowTerm(double g, double R, int passes, int rows);
/// Relative error of the effectiveness that a trial F produces at P, R, passes and rows.
double CorrectionResidual(double F, double P, double R, int passes, int rows);

} // namespace tav::aircool
