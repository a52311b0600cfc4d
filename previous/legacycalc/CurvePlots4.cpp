// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's curve plot requests.
#include "previous/legacycalc/CurvePlots4.h"

#include "plots/PlotCalls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

unsigned char vq4::plot_engine_options[2] = {};

namespace vq4 {

PlotDriver& plotDriver()
{
    static PlotDriver driver;
    return driver;
}

namespace {

/// The header's curves as the chart window's plot record and one value array.
void showInChartWindow(const PlotHeader& header, int mode)
{
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    if (header.record)
        std::snprintf(plot->title, sizeof plot->title, "%.80s", header.record->title);
    std::snprintf(plot->x_label, sizeof plot->x_label, "%.80s", header.xaxis ? header.xaxis : "");
    std::snprintf(plot->y_label, sizeof plot->y_label, "%.80s", header.yaxis ? header.yaxis : "");
    std::vector<float> values;
    int k = 0;
    for (const PlotCurveNode* c = header.first; c && k < tav::plots::MaxCurves; c = c->next, ++k) {
        std::snprintf(plot->legend[k], sizeof plot->legend[k], "%.80s", c->name ? c->name : "");
        const int n = std::max<int>(c->points, 0);
        plot->n_points[k] = n;
        plot->curve_style[k] = c->style;
        values.insert(values.end(), c->values, c->values + 2 * n);
    }
    plot->n_curves = short(k);
    plot->log_y = header.flagC == 1 ? 1 : 0;
    plot->swap_xy = header.flagD == 1 ? 1 : 0;
    if (values.empty())
        values.push_back(0.0f);
    if (mode == 5)
        (void)plot_binodal(plot.get(), values.data());
    else if (mode == 4)
        (void)plot_bar_chart(plot.get(), values.data());
    else
        (void)plotxy(plot.get(), values.data());
}

} // namespace

void Disp_XY_Plot(const PlotHeader& header, int mode)
{
    if (plotDriver())
        plotDriver()(header, mode);
    else
        showInChartWindow(header, mode);
}

int plot_curves(int mode, const PLOT_REC* record, const float* values)
{
    if (!record || record->curves <= 0)
        return 1;
    const int curves = record->curves > 50 ? 50 : record->curves;
    PlotHeader header;
    header.curves = short(curves);
    header.record = record;
    header.xaxis = record->xaxis;
    header.yaxis = record->yaxis;
    header.flagA = record->options[0];
    header.flagB = record->options[18];
    header.flagC = record->options[19];
    header.flagD = record->options[23];
    header.engineOptions[0] = plot_engine_options[0];
    header.engineOptions[1] = plot_engine_options[1];
    std::vector<std::unique_ptr<PlotCurveNode>> nodes;
    long offset = 0;
    for (int i = 0; i < curves; ++i) {
        auto node = std::make_unique<PlotCurveNode>();
        node->values = values + offset;
        node->name = record->curveNames[i];
        node->points = record->points[i];
        node->style = record->lineStyle[i] == 0 ? 2 : record->lineStyle[i] == 1 ? 1 : 0;
        offset += 2L * (record->points[i] > 0 ? record->points[i] : 0);
        if (!nodes.empty())
            nodes.back()->next = node.get();
        nodes.push_back(std::move(node));
    }
    header.first = nodes.front().get();
    Disp_XY_Plot(header, mode == 1 ? 5 : mode == 2 ? 4 : 0);
    return 0;
}

int plot_xy_curves(const PLOT_REC* record, const float* values)
{
    return plot_curves(0, record, values);
}

int plot_xy_curves_m5(const PLOT_REC* record, const float* values)
{
    return plot_curves(1, record, values);
}

int plot_xy_curves_m4(const PLOT_REC* record, const float* values)
{
    return plot_curves(2, record, values);
}

int plot_binodal_curves(const PLOT_REC* record, const float* values)
{
    return plot_curves(1, record, values);
}

int plot_bar_curves(const PLOT_REC* record, const float* values)
{
    return plot_curves(2, record, values);
}

} // namespace vq4
