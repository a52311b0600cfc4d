// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Plot axes and layout.
#include "previous/plotviews4/PlotConfig.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/StringFuncs.h"
#include "previous/plotviews4/PlotVals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vq4 {

namespace {

// The linear and reciprocal transforms of the numeric library, which sits above this one.
double axisLinear(double x)
{
    return x;
}

double axisReciprocal(double x)
{
    // The reciprocal is its own inverse, so this one function serves both directions; zero maps to
    // a huge finite value instead of dividing by zero.
    return x == 0.0 ? FLT_MAX : 1.0 / x;
}

double axisLn(double x)
{
    return std::log(x);
}

double axisExp(double x)
{
    return std::exp(x);
}

double axisLog10(double x)
{
    return std::log10(x);
}

double axisPow10(double x)
{
    return Pow10(x);
}

// The scale is passed by reference and belongs to the plot record, so a fall back to linear is
// seen by later readers of the record. The range must be settled first, because its minimum
// decides.
void setAxisScale(AxisVals& axis, int& scale)
{
    // Logarithms need values above zero: scale 2 with a minimum of 0 becomes scale 0.
    if (axis.min <= 0.0)
        scale = 0;
    switch (scale) {
    case 0:
        axis.toScale = axisLinear;
        axis.fromScale = axisLinear;
        break;
    case 1:
        axis.toScale = axisLn;
        axis.fromScale = axisExp;
        break;
    case 2:
        axis.toScale = axisLog10;
        axis.fromScale = axisPow10;
        break;
    case 3:
        axis.toScale = axisReciprocal;
        axis.fromScale = axisReciprocal;
        break;
    default:
        break;
    }
}

} // namespace

AxisVals::AxisVals()
    : toScale(axisLinear)
    , fromScale(axisLinear)
{}

AxisVals::~AxisVals() = default;

// Needs the range, the scale functions and the length to be set already, and widens the range to
// fit the ticks.
void AxisVals::InitVals()
{
    double range = max - min;
    double m = std::max(std::fabs(max), std::fabs(min));
    labelMultiplier = 1.0;
    labelExponent = 0;
    // Very small or large values get labels multiplied by a power of ten. A largest value of 25000
    // is divided four times to 2.5, giving multiplier 0.0001 and exponent -4; 0.02 gives 100 and
    // 2.
    if (m < 0.05) {
        while (m < 1.0) {
            m *= 10.0;
            labelMultiplier *= 10.0;
            ++labelExponent;
        }
    } else if (m > 1000.0) {
        while (m > 10.0) {
            m /= 10.0;
            labelMultiplier /= 10.0;
            --labelExponent;
        }
    }
    // Brings the range to between 1 and 10 and keeps the factor used, so that the step can be
    // scaled back: a range of 44 becomes 4.4 with f = 0.1.
    double f = 1.0;
    if (range > 0.0) {
        while (range < 1.0) {
            range *= 10.0;
            f *= 10.0;
        }
        while (range > 10.0) {
            range /= 10.0;
            f /= 10.0;
        }
    }
    // For the range 3 to 47 the base is 0.5 and the step 0.5 / 0.1 = 5.
    const double base = range < 2.0 ? 0.2 : (range < 5.0 ? 0.5 : 1.0);
    tickStep = base / f;
    // The first tick is the multiple of the step at or below the minimum. The minimum itself moves
    // there only if that is above zero, so a logarithmic axis never gets a minimum of 0 from the
    // rounding. With 3 to 47 the ticks run from 0 to 50.
    const double lo = std::floor(min / tickStep) * tickStep;
    if (lo > 0.0)
        min = lo;
    max = std::ceil(max / tickStep) * tickStep;
    tickCount = 0;
    double t = lo;
    // The half step of tolerance keeps the last tick when repeated addition overshoots slightly;
    // the limit of 11 is the size of the array.
    while (tickCount < 11 && !(max + tickStep / 2.0 < t)) {
        ticks[tickCount++] = t;
        t += tickStep;
    }
    scaledMin = toScale(min);
    scaledMax = toScale(max);
    // A reciprocal axis gets a negative factor, since its scaled values fall as the values rise: 2
    // to 4 scales to 0.5 to 0.25, so a length of 1000 gives -4000.
    scaleFactor = length / (scaledMax - scaledMin);
    // The decimals follow the step as it appears in the labels: a step of 5000 with multiplier
    // 0.0001 is 0.5 and gets one decimal. The limits lie just under powers of ten, so a step of
    // 0.1 with a rounding error still gets one.
    const double d = tickStep * labelMultiplier;
    if (d < 0.00009)
        tickFormat = "%.5f";
    else if (d < 0.0009)
        tickFormat = "%.4f";
    else if (d < 0.009)
        tickFormat = "%.3f";
    else if (d < 0.09)
        tickFormat = "%.2f";
    else if (d < 0.9)
        tickFormat = "%.1f";
    else
        tickFormat = "%.0f";
}

// The destructor deletes both axes, so they must be two separate heap objects that nobody else
// deletes.
PlotConfig::PlotConfig(AxisVals* horizontalAxis, AxisVals* verticalAxis)
    : horizontal(horizontalAxis)
    , vertical(verticalAxis)
{}

// Each copy gets axes of its own, as two configurations sharing them would delete them twice.
PlotConfig::PlotConfig(const PlotConfig& other)
    : NkObject(other)
    , horizontal(new AxisVals(*other.horizontal))
    , vertical(new AxisVals(*other.vertical))
    , legendCount(other.legendCount)
    , noLegend(other.noLegend)
    , plaitPoint(other.plaitPoint)
    , plotLeft(other.plotLeft)
    , plotTop(other.plotTop)
    , plotRight(other.plotRight)
    , plotBottom(other.plotBottom)
    , plotWidth(other.plotWidth)
    , plotHeight(other.plotHeight)
{}

PlotConfig& PlotConfig::operator=(const PlotConfig& other)
{
    if (this != &other) {
        *horizontal = *other.horizontal;
        *vertical = *other.vertical;
        legendCount = other.legendCount;
        noLegend = other.noLegend;
        plaitPoint = other.plaitPoint;
        plotLeft = other.plotLeft;
        plotTop = other.plotTop;
        plotRight = other.plotRight;
        plotBottom = other.plotBottom;
        plotWidth = other.plotWidth;
        plotHeight = other.plotHeight;
    }
    return *this;
}

PlotConfig::~PlotConfig()
{
    delete horizontal;
    delete vertical;
}

void PlotConfig::CountPlotSetNames(PlotVals* values)
{
    legendCount = values->plotKind == 5 ? 2 : 0;
    for (int i = 0; i < values->GetPlotSetCount(); ++i) {
        const PlotSet* set = values->GetSet(i);
        if (set && !set->name.empty())
            ++legendCount;
    }
    // The flag is only ever raised here, so a value set earlier by the caller survives when there
    // are entries.
    if (legendCount == 0)
        noLegend = 1;
}

int PlotConfig::InitMinMax(PlotVals* values)
{
    // With swapped axes the x data go to the vertical screen axis; from here on the code speaks of
    // data axes.
    AxisVals& xAxis = values->swapAxes ? *vertical : *horizontal;
    AxisVals& yAxis = values->swapAxes ? *horizontal : *vertical;
    xAxis.label = values->xLabel;
    xAxis.reverse = values->reverseX;
    yAxis.label = values->yLabel;
    yAxis.reverse = values->reverseY;

    bool xFixed = false;
    bool yFixed = false;
    if (values->useFixedRanges) {
        // Equal limits mean that no range was given for this axis, which then takes it from the
        // data.
        if (values->xMin != values->xMax) {
            xAxis.min = values->xMin;
            xAxis.max = values->xMax;
            xFixed = true;
        }
        if (values->yMin != values->yMax) {
            yAxis.min = values->yMin;
            yAxis.max = values->yMax;
            yFixed = true;
        }
    }
    // One scan serves both axes, but a fixed one keeps its limits.
    if (!xFixed || !yFixed) {
        double xLo = DBL_MAX, xHi = -DBL_MAX, yLo = DBL_MAX, yHi = -DBL_MAX;
        for (int s = 0; s < values->GetPlotSetCount(); ++s) {
            const PlotSet* set = values->GetSet(s);
            if (!set)
                continue;
            for (int i = 0; i < set->Points(); ++i) {
                xLo = std::min(xLo, set->x[i]);
                xHi = std::max(xHi, set->x[i]);
                yLo = std::min(yLo, set->y[i]);
                yHi = std::max(yHi, set->y[i]);
            }
        }
        if (!xFixed) {
            xAxis.min = xLo;
            xAxis.max = xHi;
        }
        if (!yFixed) {
            yAxis.min = yLo;
            yAxis.max = yHi;
        }
    }
    const std::string name = values->title + GetStringSeparator() + values->subtitle;
    // Without points the limits stay at their inverted start values, so the difference is negative
    // and the plot is refused here. The negated test also catches NaN.
    if (!(xAxis.max - xAxis.min > 0.0)) {
        PrintfMsgBox(43069, name.c_str());
        return 0;
    }
    if (values->plotKind == 5 || values->plotKind == 6) {
        if (xAxis.min < 0.0 || xAxis.max > 100.0 || yAxis.min < 0.0 || yAxis.max > 100.0) {
            PrintfMsgBox(43083, name.c_str());
            return 0;
        }
        // Both axes share one span, chosen by the larger data: maxima of 0.8 and 0.6 give 0 to 1,
        // while 35 on either axis gives 0 to 100.
        const double top = (xAxis.max > 1.0 || yAxis.max > 1.0) ? 100.0 : 1.0;
        xAxis.min = yAxis.min = 0.0;
        xAxis.max = yAxis.max = top;
        values->xScale = values->yScale = 0;
        xAxis.reverse = yAxis.reverse = 0;
    }
    const double r = yAxis.max - yAxis.min;
    const double flat = 1.1920928955078125e-07;
    // A flat curve has no height to scale by, so a range is made up: a constant 5 gets 0 to 10 and
    // a constant 0 gets -1 to 1.
    if (r < flat) {
        if (yAxis.max < flat) {
            yAxis.min = -1.0;
            yAxis.max = 1.0;
        } else {
            yAxis.min = 0.0;
            yAxis.max = 2.0 * yAxis.max;
        }
    } else if (r / std::max(std::fabs(yAxis.max), std::fabs(yAxis.min)) < 0.02) {
        // Stops tiny variations from filling the whole height: 99 to 100 varies by 1 percent and
        // becomes 96 to 100, leaving the curve in the top quarter.
        yAxis.min = yAxis.max - 4.0 * r;
    }
    setAxisScale(xAxis, values->xScale);
    setAxisScale(yAxis, values->yScale);
    return 1;
}

// Call it after CountPlotSetNames, which can set noLegend, and before the axes' InitVals, which
// divides the lengths set here by the scaled ranges.
void PlotConfig::InitPlotCoords(PlotVals* values)
{
    plotLeft = 0;
    plotTop = 0;
    if (values->noJobBox && noLegend)
        plotRight = 2400;
    else if (values->plotKind == 5)
        plotRight = 2000;
    else if (values->plotKind == 6)
        plotRight = 1155;
    else
        plotRight = 1500;
    plotBottom = 1000;
    plotWidth = static_cast<unsigned>(plotRight - plotLeft);
    plotHeight = static_cast<unsigned>(plotBottom - plotTop);
    horizontal->length = plotWidth;
    vertical->length = plotHeight;
}

} // namespace vq4
