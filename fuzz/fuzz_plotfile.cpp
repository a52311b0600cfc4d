// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// XY plot data files (".XY": title, labels, curves of points): the input is read as the plot
/// command reads it, and the chart a window would show is built from what was read, its data
/// exported as the chart's copy command does.
#include "fuzz/FuzzSupport.h"
#include "plots/ChartModel.h"
#include "plots/PlotCalls.h"

#include <string>

namespace {

/// Builds the chart of the pending request, as the chart window does.
bool buildChart()
{
    const tav::plots::PlotRequest& r = tav::plots::pendingPlotRequest();
    if (!r.plot || !r.values)
        return false;
    const tav::plots::ChartModel chart =
        tav::plots::buildChartModel(r.type, *r.plot, r.values, tav::plots::ChartHost::Window);
    (void)tav::plots::chartDataExport(chart, '\t');
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        tav::fuzz::home();
        tav::plots::setChartWindowOpener(buildChart);
        return tav::fuzz::folder("plots");
    }();
    const tav::fuzz::InputScope scope;
    const std::string file = tav::fuzz::writeInput(folder + "P.XY", data, size);
    PlotXYFile(file.c_str());
    return 0;
}
