// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The install of the rate regression's window library.
#include "previous/kineticfit4/gui/RateFitWindows.h"

namespace vq4 {

void InstallRateFitWindows()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    OfferReactionEntry();
    InstallRateFitRunWindows();
    OfferFitResults();
    OfferRegressionControls();
    OfferAnalysisCommands();
    OfferRegressionParameters();
}

} // namespace vq4
