// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate fit's results shown to the user: the plot of the measured data against the initial
/// guess (0) or the regression (1), and the regression report.
#pragma once

namespace vq4 {

void PlotRegressionCurves(int curves);
void ReportRegressionResults();

} // namespace vq4
