// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shortcut design methods shared by the shortcut column and the starting estimates of the
/// rigorous columns: Fenske's minimum stages, Underwood's root and Gilliland's correlation in
/// Molokanov's form.
#pragma once

#include <vector>

namespace tav::shortcut {

/// Minimum stages at total reflux from the light- and heavy-key recoveries to the distillate
/// and the light key's volatility relative to the heavy key.
double fenske(double lightRecovery, double heavyRecovery, double alphaLight);

/// Root t of sum a(k) z(k) / (a(k) - t) = vf between aHeavy and aLight, by a damped Newton
/// iteration from start. converged is false after 20 iterations (the last estimate is returned).
double underwood_root(const std::vector<double>& alpha,
                      const std::vector<double>& z,
                      double vf,
                      double aHeavy,
                      double aLight,
                      double start,
                      bool& converged);

/// The largest ordinate Y = (N - Nmin) / (N + 1) that `gilliland` gives: nearer the minimum
/// reflux the correlation's stages (above 10^4 (Nmin + 1)) are held there, no answer for the
/// reflux asked.
inline constexpr double GillilandMostY = 0.9999;

/// The ordinate Y of the Gilliland correlation in Molokanov's form at reflux R: from 0 far above
/// the minimum reflux to 1 at it (and below it).
double gillilandY(double R, double Rmin);

/// Stages at reflux R from the minimum stages and minimum reflux (Molokanov's form of the
/// Gilliland correlation, its ordinate held at GillilandMostY at most).
double gilliland(double R, double Rmin, double Nmin);

} // namespace tav::shortcut
