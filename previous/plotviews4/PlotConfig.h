// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The layout of an XY plot before it is drawn: one `AxisVals` per screen axis (range, scale
/// functions, tick marks and the format of their labels) and the `PlotConfig` that owns the two,
/// counts the legend entries, settles the data ranges and sets the plot box in the plot's own
/// logical units.
#pragma once

#include "basekit/NkObject.h"

#include <string>

namespace vq4 {

class PlotVals;

/// Maps a value to its scaled value or back.
using AxisScaleFn = double (*)(double);

/// One screen axis.
class AxisVals : public NkObject
{
public:
    AxisVals();
    AxisVals(const AxisVals& other) = default;
    AxisVals& operator=(const AxisVals& other) = default;
    ~AxisVals() override;

    /// The tick step, the ticks (at most 11), the label multiplier and the tick-label format
    /// of the axis range; then the scaled range and the plot units per scaled unit.
    void InitVals();

    AxisScaleFn toScale;
    AxisScaleFn fromScale;
    std::string label;
    std::string tickFormat;
    double min = 0.0;
    double max = 0.0;
    double scaledMax = 0.0;
    double scaledMin = 0.0;
    double length = 0.0;
    double labelMultiplier = 1.0;
    double tickStep = 0.0;
    double ticks[11] = {};
    int tickCount = 0;
    double scaleFactor = 0.0;
    int labelExponent = 0;
    int reverse = 0;
};

/// The two axes and the plot box of one plot.
class PlotConfig : public NkObject
{
public:
    /// Takes both axes.
    PlotConfig(AxisVals* horizontalAxis, AxisVals* verticalAxis);
    PlotConfig(const PlotConfig& other);
    PlotConfig& operator=(const PlotConfig& other);
    ~PlotConfig() override;

    /// The number of legend entries (the named curves; two more for a triangular plot).
    void CountPlotSetNames(PlotVals* values);
    /// The ranges, labels and scale functions of both axes; 0 after a message when the plot
    /// has no x range or a triangular plot has values outside 0..100.
    int InitMinMax(PlotVals* values);
    /// The plot box and the axis lengths.
    void InitPlotCoords(PlotVals* values);

    AxisVals* horizontal;
    AxisVals* vertical;
    int legendCount = 0;
    int noLegend = 0;
    int plaitPoint = 0;
    int plotLeft = 0;
    int plotTop = 0;
    int plotRight = 0;
    int plotBottom = 0;
    unsigned plotWidth = 0;
    unsigned plotHeight = 0;
};

} // namespace vq4
