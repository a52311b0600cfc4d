// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot record that every calculating library fills to show its results as a chart, and the
/// chart type codes. The value array beside it holds the curves one after another, each point as
/// the pair x, y (single precision); the caller owns both and may free them when a call returns.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct PLOT_WK
{
    char title[81];
    char x_label[81];
    char y_label[81];
    char legend[300][81];  ///< curve names; notes under a type-5 chart
    std::int16_t n_curves; ///< 1 to 300
    std::int32_t n_points[300];
    std::int16_t curve_style[300]; ///< 0 default, 1 markers only, 2 line only, -2 tie-line pattern
    std::int16_t reserved_word;
    float x_min, x_max; ///< both 0: automatic
    float y_min, y_max; ///< both 0: automatic
    std::uint8_t log_x;
    std::uint8_t log_y;
    std::uint8_t reserved_flags[3];
    std::uint8_t swap_xy;
};
#pragma pack(pop)
static_assert(sizeof(PLOT_WK) == 3 * 81 + 300 * 81 + 2 + 1200 + 600 + 2 + 16 + 6);

namespace tav::plots {

/// Chart types of the plot calls.
enum ChartType : short
{
    XyChart = 0,       ///< XY lines
    BinodalChart = 1,  ///< phase boundary with tie lines, both axes 0 to 100
    BarChart = 2,      ///< bars over categories
    CategoryChart = 3, ///< lines over categories
    RollChart = 4,     ///< live chart of a dynamic run
    NotesChart = 5,    ///< XY lines without legend, notes under the plot area
};

constexpr int MaxCurves = 300;

} // namespace tav::plots
