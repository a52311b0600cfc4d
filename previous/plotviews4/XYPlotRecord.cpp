// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's plot record as plot values.
#include "previous/plotviews4/XYPlotRecord.h"

#include "basekit/ColorTables.h"
#include "previous/plotviews4/PlotVals.h"

#include <string>

namespace vq4 {

// Turns the engine's plot record into newly allocated plot values. The linked curves become plot
// sets first, each with its points, trimmed name, pen style and colour; the plot values are then
// built around that array and take over the titles, limits and flags. The record is only read and
// stays the caller's.
int PenStyleOfPattern(std::uint16_t pattern)
{
    switch (pattern) {
    case 0xFF00:
        return 1;
    case 0xCCCC:
    case 0x4444:
        return 2;
    case 0xF0F0:
    case 0xFFF0:
        return 3;
    case 0xFF18:
        return 4;
    default:
        return 0;
    }
}

PlotVals* MakeXYPlotVals(const XY_PLOT_REC& record, int kind)
{
    auto* curves = new NkObArray;
    const XY_CURVE_REC* curve = record.first;
    // Stops at the count or at the end of the list, whichever comes first: a count of 2 over three
    // linked curves gives two sets.
    for (unsigned c = 0; c < record.curves && curve; ++c, curve = curve->next) {
        auto* set = new PlotSet(curve->count);
        for (unsigned i = 0; i < curve->count && curve->points; ++i) {
            set->x[int(i)] = double(curve->points[2 * i]);
            set->y[int(i)] = double(curve->points[2 * i + 1]);
        }
        if (curve->label) {
            std::string label = curve->label;
            // For a label of blanks only, the search gives npos; adding 1 wraps to 0, and the
            // whole label is erased.
            label.erase(label.find_last_not_of(' ') + 1);
            set->name = label;
        }
        set->drawStyle = curve->marker;
        set->penStyle = std::uint16_t(PenStyleOfPattern(curve->pattern));
        set->penColor = GetCOLORREF(curve->colour);
        curves->Add(set);
    }
    auto* values = new PlotVals(curves);
    if (record.title)
        values->title = record.title;
    if (record.xTitle)
        values->xLabel = record.xTitle;
    if (record.yTitle)
        values->yLabel = record.yTitle;
    values->plotKind = kind;
    values->penStylesSet = record.ownPens != 0;
    values->colorsSet = record.flagC != 0;
    values->useFixedRanges = record.limitsGiven != 0;
    if (record.limitsGiven) {
        values->xMin = record.limits[0];
        values->xMax = record.limits[1];
        values->yMin = record.limits[2];
        values->yMax = record.limits[3];
    }
    values->xScale = record.optionA;
    values->yScale = record.optionB;
    values->swapAxes = record.flagE != 0;
    values->reverseX = record.flagF != 0;
    values->reverseY = record.flagG != 0;
    values->tickMarksOnly = record.flagD != 0;
    values->noJobBox = record.flagH != 0;
    return values;
}

} // namespace vq4
