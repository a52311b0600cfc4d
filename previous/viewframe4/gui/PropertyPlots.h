// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Plots of temperature-dependent pure-component properties: the user picks the property and
/// the temperature range, each component's correlation is evaluated at evenly spaced
/// temperatures, and the plot values are returned for the XY plot window (the caller owns them).
#pragma once

class NkDataArray;

namespace vq4 {

class PlotVals;

/// Edits the remembered component list, stores it, then plots; null when cancelled or empty.
PlotVals* PlotNewCompListPPs();
/// Plots for the remembered component list (the job's components when none is remembered).
PlotVals* PlotExistingCompListPPs();
/// Plots for one component; null after a message when it has no property data.
PlotVals* Plot1CompPPs(unsigned compID);
/// Opens an empty plot window.
void PlotProperties();

/// The plot of property entries (`PlotPPData`): the property choice, the range dialog and the
/// curves. The entries of other properties are deleted from the array; null when cancelled.
PlotVals* BuildPropertyPlot(NkDataArray& entries);

} // namespace vq4
