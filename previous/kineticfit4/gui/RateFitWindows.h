// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The install of the rate regression's window library: the menu's handlers of its commands and
/// the windows of a fit (wait cursor, progress). The module's entry runs it before the menu
/// opens; nothing is installed as the library loads.
#pragma once

namespace vq4 {

/// Every install below, once per process.
void InstallRateFitWindows();

/// The reaction entry command (menu item 5).
void OfferReactionEntry();
/// The fit's wait cursor and progress window, the raw data plot (4) and the regression run (9).
void InstallRateFitRunWindows();
/// The results commands: run and plot (8), plot (10), report (11).
void OfferFitResults();
/// The regression controls command (6).
void OfferRegressionControls();
/// The analysis commands: new (1), load (2), modify (3).
void OfferAnalysisCommands();
/// The regression parameters command (7).
void OfferRegressionParameters();

} // namespace vq4
