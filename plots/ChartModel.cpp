// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/ChartModel.h"

#include "engine/PlotFlags.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tav::plots {

namespace {

std::string text(const char* field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

std::string formatG(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

bool isXyType(short type)
{
    return type == XyChart || type == BinodalChart || type == NotesChart;
}

void widenLogRange(ChartAxis& axis, double min, double max)
{
    if (min > 0 && max > 0 && max > min && max < 10 * min) {
        axis.fixed = true;
        axis.min = min / 4;
        axis.max = max * 3;
    }
}

} // namespace

Rgb curveColour(int curve)
{
    static const Rgb colours[10] = {{255, 0, 0},   {0, 128, 128}, {0, 0, 255},   {128, 0, 128},
                                    {0, 255, 255}, {255, 128, 0}, {0, 128, 255}, {128, 128, 0},
                                    {0, 128, 0},   {255, 0, 255}};
    return colours[((curve % 10) + 10) % 10];
}

void ChartModel::xyRange(double& xMin, double& xMax, double& yMin, double& yMax) const
{
    xMin = yMin = 1e20;
    xMax = yMax = -1e20;
    for (const ChartCurve& curve : curves)
        for (std::size_t i = 0; i < curve.vertical.size(); ++i) {
            const double h =
                isXyType(type) ? curve.horizontal[i] : std::atof(curve.categories[i].c_str());
            const double v = curve.vertical[i];
            xMin = std::min(xMin, h);
            xMax = std::max(xMax, h);
            yMin = std::min(yMin, v);
            yMax = std::max(yMax, v);
        }
}

void ChartModel::callerPoint(int c, int i, double& x, double& y) const
{
    const ChartCurve& curve = curves[std::size_t(c)];
    if (!isXyType(type)) {
        x = std::atof(curve.categories[std::size_t(i)].c_str());
        y = curve.vertical[std::size_t(i)];
        return;
    }
    x = curve.horizontal[std::size_t(i)];
    y = curve.vertical[std::size_t(i)];
    if (swapped)
        std::swap(x, y);
    if (xReversed)
        x = -x;
    if (yReversed)
        y = -y;
}

ChartModel buildChartModel(short type, const PLOT_WK& plot, const float* values, ChartHost host)
{
    ChartModel chart;
    chart.type = type;
    chart.host = host;
    const bool dialog = host == ChartHost::Dialog;
    const int nCurves = std::clamp<int>(plot.n_curves, 0, MaxCurves);
    const bool bar = type == BarChart;
    if (bar)
        x_reverse = 0;
    const bool swapAxes = plot.swap_xy != 0 && !bar;
    chart.swapped = plot.swap_xy != 0;
    chart.horizontalBars = bar && plot.swap_xy != 0;
    chart.xReversed = x_reverse != 0;
    chart.yReversed = y_reverse != 0;

    // Places of the components; the plot area makes room for a long legend or the notes.
    const double d = (!dialog && (nCurves > 15 || type == NotesChart)) ? 6 : 0;
    chart.plotArea = dialog ? PlaceRect {7, 10, 95, 83} : PlaceRect {8, 10, 85, 82 - d};
    chart.titlePlace = dialog ? PlaceRect {5, 6, 95, 10} : PlaceRect {5, 6, 85, 9};
    chart.legendPlace = dialog ? PlaceRect {5, 86, 95, -1} : PlaceRect {5, 88 - d, 95, -1};
    chart.legend = dialog || type != NotesChart;
    chart.legendColumns = 5;
    chart.legendRows = dialog ? 4 : std::max(4, nCurves / 5 + 3);

    chart.title = text(plot.title, 81);
    chart.xLabel = text(plot.x_label, 81);
    chart.yLabel = text(plot.y_label, 81);
    ChartAxis& xAxis = swapAxes ? chart.vertical : chart.horizontal;
    ChartAxis& yAxis = swapAxes ? chart.horizontal : chart.vertical;
    xAxis.title = chart.xLabel;
    yAxis.title = chart.yLabel;

    // Ranges: a binodal chart always runs 0 to 100; reversed axes hold negated values.
    double xMin = plot.x_min, xMax = plot.x_max, yMin = plot.y_min, yMax = plot.y_max;
    if (type == BinodalChart) {
        xMin = yMin = 0;
        xMax = yMax = 100;
    }
    if (chart.xReversed) {
        const double low = -xMax;
        xMax = -xMin;
        xMin = low;
    }
    if (chart.yReversed) {
        const double low = -yMax;
        yMax = -yMin;
        yMin = low;
    }
    if (type != RollChart) {
        if (xMin != 0 || xMax != 0)
            xAxis = ChartAxis {xAxis.title, true, xMin, xMax, false, false};
        if (yMin != 0 || yMax != 0)
            yAxis = ChartAxis {yAxis.title, true, yMin, yMax, false, false};
    }
    xAxis.log = plot.log_x != 0;
    yAxis.log = plot.log_y != 0;
    xAxis.reversed = chart.xReversed;
    yAxis.reversed = chart.yReversed;

    if (!dialog) {
        chart.jobPlace = {84, 12, 98, 35};
        chart.jobPanel = std::string("TAVRINO 5\nJob:  ") + Get_Job_Code() +
                         "\nDate: " + Get_Cur_Date_Str() + "\nTime: " + Get_Cur_Time_Str();
    }
    if (!dialog && type == NotesChart) {
        chart.notes1Place = {10, 86 - d, 40, -1};
        chart.notes2Place = {42, 86 - d, 95, -1};
        chart.notes1 = text(plot.legend[0], 81);
        for (int k = 1; k <= 3; ++k)
            if (plot.legend[k][0] != '\0')
                chart.notes1 += "\n" + text(plot.legend[k], 81);
        chart.notes2 = text(plot.legend[4], 81);
        for (int k = 5; k <= 10; ++k)
            if (plot.legend[k][0] != '\0')
                chart.notes2 += (chart.notes2.empty() ? "" : "\n") + text(plot.legend[k], 81);
    }

    // The values, copied: the caller may free its array when the call returns.
    const bool colouring = dialog ? (type != BinodalChart && type != BarChart)
                                  : (type == XyChart || type == CategoryChart || type == RollChart);
    std::size_t start = 0;
    for (int c = 0; c < nCurves; ++c) {
        ChartCurve curve;
        if (type != NotesChart || dialog)
            curve.name = text(plot.legend[c], 81);
        // Read by value: the record is packed, and a reference to its count may be unaligned.
        const int count = plot.n_points[c];
        const int n = std::max(0, count);
        for (int k = 0; k < n && values; ++k) {
            double x = values[start + 2 * std::size_t(k)];
            double y = values[start + 2 * std::size_t(k) + 1];
            if (chart.xReversed)
                x = -x;
            if (chart.yReversed)
                y = -y;
            if (isXyType(type)) {
                curve.horizontal.push_back(swapAxes ? y : x);
                curve.vertical.push_back(swapAxes ? x : y);
            } else {
                curve.horizontal.push_back(k);
                curve.vertical.push_back(y);
                curve.categories.push_back(dialog ? std::to_string(int(x)) : formatG(x));
            }
        }
        start += 2 * std::size_t(n);
        if (type != BarChart && type != RollChart) {
            const short style = plot.curve_style[c];
            if (style == 1)
                curve.line = false;
            if (style == 2 || style == -2)
                curve.markers = false;
            if (style == -2 && !dialog)
                curve.tiePattern = true;
        }
        curve.coloured = colouring;
        curve.colour = curveColour(c);
        chart.curves.push_back(std::move(curve));
    }

    // Tie lines join point k of curve 0 with point k of curve 1.
    if (type == BinodalChart && nCurves >= 2) {
        const ChartCurve& first = chart.curves[0];
        const ChartCurve& second = chart.curves[1];
        for (std::size_t k = 0; k < first.vertical.size() && k < second.vertical.size(); ++k) {
            ChartCurve tie;
            tie.horizontal = {first.horizontal[k], second.horizontal[k]};
            tie.vertical = {first.vertical[k], second.vertical[k]};
            tie.markers = false;
            tie.tiePattern = true;
            chart.tieLines.push_back(std::move(tie));
        }
    }

    if (!dialog && type == XyChart && (chart.horizontal.log || chart.vertical.log)) {
        double hMin, hMax, vMin, vMax;
        chart.xyRange(hMin, hMax, vMin, vMax);
        if (chart.vertical.log)
            widenLogRange(chart.vertical, vMin, vMax);
        if (chart.horizontal.log)
            widenLogRange(chart.horizontal, hMin, hMax);
    }
    return chart;
}

void appendRollPoint(ChartModel& chart, long position, const float* values, int rollPoint)
{
    const std::size_t width = std::size_t(std::max(rollPoint, 1));
    for (std::size_t j = 0; j < chart.curves.size(); ++j) {
        ChartCurve& curve = chart.curves[j];
        char label[32];
        std::snprintf(label, sizeof label, "%6.2f", double(values[2 * j]));
        const double y = values[2 * j + 1];
        if (position < long(width)) {
            const std::size_t p = std::size_t(std::max(position, 0L));
            if (curve.vertical.size() <= p) {
                curve.vertical.resize(p + 1, 0.0);
                curve.categories.resize(p + 1);
            }
            curve.vertical[p] = y;
            curve.categories[p] = label;
        } else {
            if (!curve.vertical.empty()) {
                curve.vertical.erase(curve.vertical.begin());
                curve.categories.erase(curve.categories.begin());
            }
            curve.vertical.push_back(y);
            curve.categories.push_back(label);
        }
        curve.horizontal.resize(curve.vertical.size());
        for (std::size_t k = 0; k < curve.horizontal.size(); ++k)
            curve.horizontal[k] = double(k);
    }
}

void setAxisLog(ChartModel& chart, bool verticalAxis)
{
    if (chart.type == XyChart) {
        double hMin, hMax, vMin, vMax;
        chart.xyRange(hMin, hMax, vMin, vMax);
        if (verticalAxis)
            widenLogRange(chart.vertical, vMin, vMax);
        else
            widenLogRange(chart.horizontal, hMin, hMax);
    }
    (verticalAxis ? chart.vertical : chart.horizontal).log = true;
}

void setAxisLinear(ChartModel& chart, bool verticalAxis)
{
    (verticalAxis ? chart.vertical : chart.horizontal).log = false;
}

std::string chartDataExport(const ChartModel& chart, char separator)
{
    const std::string s(1, separator);
    const std::string blank = " " + s + " " + s;
    // The texts of the chart are cells of their own, quoted when they hold the separator.
    auto cell = [&](const std::string& text) { return tav::csvField(text, separator); };
    std::string out = "Plot Title:" + s + " " + s + cell(chart.title) + "\n";
    out += "Set Name:" + s + " " + s + " " + s;
    for (const ChartCurve& curve : chart.curves)
        out += cell(curve.name) + " " + s;
    out += "\nData Points:" + s + " " + s + " " + s;
    int longest = 0;
    for (int c = 0; c < int(chart.curves.size()); ++c) {
        out += std::to_string(chart.pointCount(c)) + s + " " + s;
        longest = std::max(longest, chart.pointCount(c));
    }
    out += "\nAxis Labels:" + s + " " + s;
    for (std::size_t c = 0; c < chart.curves.size(); ++c)
        out += cell(chart.xLabel) + cell(chart.yLabel);
    out += "\n";
    for (int i = 0; i < longest; ++i) {
        out += blank;
        for (int c = 0; c < int(chart.curves.size()); ++c) {
            if (i >= chart.pointCount(c)) {
                out += blank;
                continue;
            }
            double x, y;
            chart.callerPoint(c, i, x, y);
            out += formatG(x) + s + " " + formatG(y) + s;
        }
        out += "\n";
    }
    out += "\n";
    return out;
}

AxisTicks roundTicks(double low, double high)
{
    AxisTicks ticks;
    ticks.first = low;
    const double span = high - low;
    if (!std::isfinite(span) || span <= 0)
        return ticks;
    // The largest round step that still gives 4 intervals; steps of 1, 2, 2.5 and 5 in each
    // decade keep the intervals between 4 and 10.
    const double decade = std::pow(10.0, std::floor(std::log10(span / 4)));
    double step = decade;
    for (double m : {10.0, 5.0, 2.5, 2.0, 1.0})
        if (span / (m * decade) >= 4 - 1e-9) {
            step = m * decade;
            break;
        }
    ticks.step = step;
    ticks.first = std::ceil(low / step - 1e-9) * step;
    // No tick shows as -0.
    if (std::fabs(ticks.first) < step * 1e-9)
        ticks.first = 0;
    return ticks;
}

} // namespace tav::plots
