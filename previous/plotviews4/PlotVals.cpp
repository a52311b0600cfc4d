// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// XY plot records.
#include "previous/plotviews4/PlotVals.h"

namespace vq4 {

PlotSet::PlotSet(unsigned points)
    : x(static_cast<int>(points), 0.0)
    , y(static_cast<int>(points), 0.0)
{}

PlotSet::PlotSet(const ::NkVector& xValues,
                 const ::NkVector& yValues,
                 const std::string& curveName,
                 int style)
    : x(xValues)
    , y(yValues)
    , name(curveName)
    , drawStyle(style)
{}

PlotSet::PlotSet(const PlotSet& other) = default;

PlotSet::~PlotSet() = default;

NkObject* PlotSet::Clone() const
{
    return new PlotSet(*this);
}

PlotVals::PlotVals(NkObArray* curves)
    : sets(curves ? curves : new NkObArray)
{}

PlotVals::PlotVals(const PlotVals& other)
    : NkObject(other)
    , sets(new NkObArray(*other.sets))
    , title(other.title)
    , subtitle(other.subtitle)
    , xLabel(other.xLabel)
    , yLabel(other.yLabel)
    , plotKind(other.plotKind)
    , penStylesSet(other.penStylesSet)
    , colorsSet(other.colorsSet)
    , useFixedRanges(other.useFixedRanges)
    , xMin(other.xMin)
    , xMax(other.xMax)
    , yMin(other.yMin)
    , yMax(other.yMax)
    , xScale(other.xScale)
    , yScale(other.yScale)
    , swapAxes(other.swapAxes)
    , reverseX(other.reverseX)
    , reverseY(other.reverseY)
    , tickMarksOnly(other.tickMarksOnly)
    , noJobBox(other.noJobBox)
{}

PlotVals::~PlotVals()
{
    delete sets;
}

NkObject* PlotVals::Clone() const
{
    return new PlotVals(*this);
}

PlotSet* PlotVals::GetSet(int index) const
{
    if (!sets || index < 0 || index >= sets->GetSize())
        return nullptr;
    return dynamic_cast<PlotSet*>(sets->GetAt(index));
}

} // namespace vq4
