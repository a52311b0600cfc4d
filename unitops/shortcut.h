// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shortcut distillation column (unit type 14): a simple column designed or rated by the
/// Fenske, Underwood and Gilliland methods, the feed stage by a Fenske ratio or Kirkbride's
/// equation, condenser and reboiler duties from dew and bubble points, and O'Connell's tray
/// efficiency. Feed in inlet slot 1; distillate in outlet slot 1, bottoms in outlet slot 2.
#pragma once

#include <vector>

/// The unit calculation on the working set; results and status in `uspec`.
void shortcut();

namespace tav::shortcut {

/// Minimum stages at total reflux from the light- and heavy-key recoveries to the distillate
/// and the light key's volatility relative to the heavy key.
double fenske(double lightRecovery, double heavyRecovery, double alphaLight);

/// Root t of sum a(k) z(k) / (a(k) - t) = vf between aHeavy and aLight, by a damped Newton
/// iteration from start. converged is false after 20 iterations (the last estimate is returned).
double underwoodRoot(const std::vector<double>& alpha,
                     const std::vector<double>& z,
                     double vf,
                     double aHeavy,
                     double aLight,
                     double start,
                     bool& converged);

/// Stages at reflux R from the minimum stages and minimum reflux (Molokanov's form of the
/// Gilliland correlation).
double gilliland(double R, double Rmin, double Nmin);

} // namespace tav::shortcut
