// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The chart of one plot call as data: what a chart window or the chart dialog draws (texts,
/// places, axes, curves with their colours and styles) and what the chart's commands and exports
/// read back. Built once from the plot record and the value array; it keeps copies of everything it
/// needs.
#pragma once

#include "plots/PlotRecord.h"

#include <string>
#include <vector>

namespace tav::plots {

/// A rectangle in percent of the chart window: left, top, right, bottom; -1 leaves the edge free.
struct PlaceRect
{
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Rgb
{
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

/// The colour of curve c in the charts that colour their curves (by curve number modulo 10).
Rgb curveColour(int curve);

/// One axis of the plot area (the screen axis, after the swap of x and y).
struct ChartAxis
{
    std::string title;
    bool fixed = false; ///< range set by the caller (or by a log widening); else automatic
    double min = 0, max = 0;
    bool log = false;
    bool reversed = false; ///< stored values are negated; the axis shows them the other way
};

/// One curve: its points as stored (horizontal, vertical) and how it is drawn.
struct ChartCurve
{
    std::string name;
    std::vector<double> horizontal;      ///< XY charts; category charts: the value index
    std::vector<double> vertical;        ///< the value shown upward (or sideways for flat bars)
    std::vector<std::string> categories; ///< category labels of bar and category charts
    bool markers = true;
    bool line = true;
    bool tiePattern = false; ///< dashed like the binodal chart's tie lines
    bool coloured = false;   ///< colour by curve number; else the drawing library's own
    Rgb colour;
};

/// Which window the chart is built for: the chart window or the modal chart dialog.
enum class ChartHost
{
    Window,
    Dialog
};

struct ChartModel
{
    short type = XyChart;
    ChartHost host = ChartHost::Window;
    std::string title;
    std::string xLabel, yLabel; ///< the caller's data labels (for the exports)
    ChartAxis horizontal, vertical;
    bool horizontalBars = false;
    std::vector<ChartCurve> curves;
    std::vector<ChartCurve> tieLines; ///< binodal tie lines (no legend keys)
    bool xReversed = false, yReversed = false, swapped = false;
    bool pointsHidden = false;

    // Layout in percent of the window.
    PlaceRect plotArea, titlePlace, legendPlace;
    bool legend = true;
    int legendColumns = 5, legendRows = 4;
    std::string jobPanel;       ///< heading and job, date and time lines; empty: none
    std::string notes1, notes2; ///< notes under a type-5 chart
    PlaceRect notes1Place, notes2Place, jobPlace;

    /// Smallest and largest stored horizontal and vertical values; 1e20 and -1e20 without points.
    void xyRange(double& xMin, double& xMax, double& yMin, double& yMax) const;
    /// The caller's x and y of point i of curve c (undoing swap and reversal).
    void callerPoint(int c, int i, double& x, double& y) const;
    int pointCount(int c) const { return int(curves[std::size_t(c)].vertical.size()); }
};

/// Builds the chart of a plot call. `values` holds 2 x (sum of point counts) floats.
ChartModel buildChartModel(short type, const PLOT_WK& plot, const float* values, ChartHost host);

/// Appends one point per curve of a roll chart at the write position: the pairs x, y in curve
/// order, each point labelled with its x ("%6.2f"). While the position is below `rollPoint` the
/// point takes that place; from then on each curve drops its first point and the new one is the
/// last.
void appendRollPoint(ChartModel& chart, long position, const float* values, int rollPoint);

/// The comma-separated (',') or semicolon-separated (';') data export of a chart.
std::string chartDataExport(const ChartModel& chart, char separator);

/// The vertical (or horizontal) axis made logarithmic by the Log commands: on an XY chart of type 0
/// a narrow positive range (max / min below 10) is widened to min / 4 .. max x 3 first.
void setAxisLog(ChartModel& chart, bool verticalAxis);
void setAxisLinear(ChartModel& chart, bool verticalAxis);

/// The ticks of a linear axis over [low, high]: a round step (1, 2, 2.5 or 5 times a power of ten)
/// that gives 4 to 10 intervals, and the first tick, the least multiple of the step at or above
/// low. A range that is empty or not finite gives the step 1 from low.
struct AxisTicks
{
    double first = 0;
    double step = 1;
};
AxisTicks roundTicks(double low, double high);

} // namespace tav::plots
