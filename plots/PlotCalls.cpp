// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/PlotCalls.h"

#include "engine/PlotFlags.h"

#include <cfenv>

namespace tav::plots {

namespace {

PlotRequest request;
ChartWindowOpener windowOpener = nullptr;
ChartDialogRunner dialogRunner = nullptr;

/// Clears the record and values of the request when the call returns; the type stays.
struct RequestScope
{
    RequestScope(short type, const PLOT_WK* plot, const float* values)
    {
        request.type = type;
        request.plot = plot;
        request.values = values;
    }
    ~RequestScope()
    {
        request.plot = nullptr;
        request.values = nullptr;
    }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;
};

} // namespace

const PlotRequest& pendingPlotRequest()
{
    return request;
}

void setChartWindowOpener(ChartWindowOpener opener)
{
    windowOpener = opener;
}

void setChartDialogRunner(ChartDialogRunner runner)
{
    dialogRunner = runner;
}

bool chartWindowsInstalled()
{
    return windowOpener != nullptr;
}

} // namespace tav::plots

short View_plot_chart(short type, const PLOT_WK* plot, const float* values)
{
    using namespace tav::plots;
    RequestScope scope(type, plot, values);
    if (!windowOpener || !plot)
        return 1;
    return windowOpener() ? 0 : 1;
}

short plotxy(const PLOT_WK* plot, const float* values)
{
    return View_plot_chart(tav::plots::XyChart, plot, values);
}

short ppxy(const PLOT_WK* plot, const float* values)
{
    return plotxy(plot, values);
}

short plot_binodal(const PLOT_WK* plot, const float* values)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    return View_plot_chart(tav::plots::BinodalChart, plot, values);
}

short plot_bar_chart(const PLOT_WK* plot, const float* values)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    x_reverse = 0;
    return View_plot_chart(tav::plots::BarChart, plot, values);
}

short plot_chart(short type, const PLOT_WK* plot, const float* values)
{
    using namespace tav::plots;
    RequestScope scope(type, plot, values);
    if (dialogRunner)
        dialogRunner();
    return 0;
}
