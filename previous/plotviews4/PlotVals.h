// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record of one XY plot of the previous generation: its curves (`PlotSet`) and their values,
/// titles, axis labels, the plot kind and the options, handed to the XY plot document.
#pragma once

#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"

#include <cstdint>
#include <string>

namespace vq4 {

/// One curve.
class PlotSet : public NkObject
{
public:
    /// A curve of points zeros.
    explicit PlotSet(unsigned points = 0);
    /// A curve of the given values (as many x as y).
    PlotSet(const ::NkVector& xValues,
            const ::NkVector& yValues,
            const std::string& curveName,
            int style);
    PlotSet(const PlotSet& other);
    ~PlotSet() override;
    NkObject* Clone() const override;

    ::NkVector x;
    ::NkVector y;
    std::string name;  ///< empty: not in the legend
    int drawStyle = 0; ///< 0 connected line, 1 discrete points, 2 connected points
    std::int16_t penWidth = 1;
    std::uint16_t penStyle = 0;
    std::uint32_t penColor = 0xFFFFFFFFu;  ///< 0x00BBGGRR; all ones: no colour
    std::uint32_t fillColor = 0xFFFFFFFFu; ///< the same
    std::uint32_t reserved = 0;
};

/// The values of one plot; owns its list of curves (an entry may be null).
class PlotVals : public NkObject
{
public:
    explicit PlotVals(NkObArray* curves);
    PlotVals(const PlotVals& other);
    ~PlotVals() override;
    PlotVals& operator=(const PlotVals&) = delete;
    NkObject* Clone() const override;

    /// The curve at an index, or null.
    PlotSet* GetSet(int index) const;
    int GetSetCount() const { return sets ? sets->GetSize() : 0; }

    NkObArray* sets;
    std::string title;
    std::string subtitle;
    std::string xLabel;
    std::string yLabel;
    int plotKind = 0;
    int penStylesSet = 0;
    int colorsSet = 0;
    int useFixedRanges = 0;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    int xScale = 0;
    int yScale = 0;
    int swapAxes = 0;
    int reverseX = 0;
    int reverseY = 0;
    int tickMarksOnly = 0;
    int noJobBox = 0;
};

} // namespace vq4
