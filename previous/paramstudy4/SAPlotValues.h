// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot values of a study's results: the curves of the variables chosen for the X and Y
/// axes, over every point of the results file, with the variables' labels, scale factors and
/// units taken from the last analysis block's head.
#pragma once

#include <string>

class NkObArray;

namespace vq4 {

class PlotVals;
class SAObject;

/// What the plot dialogs gave: the texts and the axis choices.
struct SAPlotSetup
{
    std::string title;
    std::string subtitle;
    std::string xLabel;
    std::string yLabel;
    std::string legendFormat = "%g";
    /// A parameter plot (one curve per parameter value) instead of an XY plot.
    bool parameter = false;
    /// XY plot: 0 run number, 1 independent, 2 to 11 dependent 1 to 10. Parameter plot: 0
    /// independent, 1 to 10 dependent 1 to 10. -1: none.
    int xChoice = 1;
    /// XY plot: the Y boxes, 0 independent, 1 to 10 dependent 1 to 10.
    int yChecks[11] = {};
    /// Parameter plot: 0 independent, 1 to 10 dependent 1 to 10; -1 none.
    int yChoice = -1;
};

/// The head of the last analysis block (null when there is none) and the number of points of
/// the whole array.
SAObject* GetLastSAHead(const NkObArray& results, int& points);

/// The plot values of the choice, owned by the caller; null when the choice has no X or no Y
/// series.
PlotVals* MakeSAPlotVals(const NkObArray& results, const SAObject& head, SAPlotSetup& setup);

} // namespace vq4
