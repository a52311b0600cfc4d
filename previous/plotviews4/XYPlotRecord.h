// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's plot record: a packed structure with a linked list of curves, filled by
/// the engine's plotting code (the caller owns it and all it points to), and its conversion into
/// the plot values of an XY plot document. The fields keep their order; the pointers are native.
#pragma once

#include <cstdint>

namespace vq4 {

class PlotVals;

#pragma pack(push, 1)
/// One curve: its points as x, y pairs of single precision.
struct XY_CURVE_REC
{
    XY_CURVE_REC* next;
    float* points;
    char* label;           ///< or null
    std::uint16_t count;   ///< number of points
    std::uint16_t pattern; ///< line pattern, a 16-bit dash mask
    std::uint8_t colour;   ///< colour number
    std::int8_t marker;    ///< marker flag
};

/// One plot.
struct XY_PLOT_REC
{
    XY_CURVE_REC* first;
    std::uint16_t curves; ///< number of curves
    char* title;          ///< or null
    char* xTitle;         ///< or null
    char* yTitle;         ///< or null
    float limits[4];      ///< x min, x max, y min, y max; used when limitsGiven is set
    std::uint8_t optionA;
    std::uint8_t optionB;
    std::uint8_t ownPens; ///< the curves keep their own pen styles
    std::uint8_t flagC;
    std::uint8_t limitsGiven;
    std::uint8_t flagD;
    std::uint8_t flagE;
    std::uint8_t flagF;
    std::uint8_t flagG;
    std::uint8_t flagH;
};
#pragma pack(pop)

/// The pen style of a line pattern: 0xFF00 dashed (1), 0xCCCC and 0x4444 dotted (2), 0xF0F0 and
/// 0xFFF0 dash-dot (3), 0xFF18 dash-dot-dot (4), any other solid (0).
int PenStyleOfPattern(std::uint16_t pattern);

/// New plot values of the record's curves (exactly its number of curves from the first) with
/// its titles, the plot kind and its settings; the caller owns them.
PlotVals* MakeXYPlotVals(const XY_PLOT_REC& record, int kind);

} // namespace vq4
