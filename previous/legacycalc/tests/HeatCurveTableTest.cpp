// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's heat-curve table lookup against values worked by hand: inside the table
/// the quadratic through the points around x (exact for a quadratic table), at and outside its
/// ends the fixed values, and a table whose abscissae decrease.
#include "previous/legacycalc/tools/HeatCurveTable.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviousHeatCurveTable, ValuesInsideAndOutsideTheTable)
{
    // y = x^2 on 1 to 5; y = (x - 3)^2, whose vertex lies between the points around 2.5, is
    // read off the line through (2, 1) and (3, 0) there.
    float xs[] = {1, 2, 3, 4, 5}, square[] = {1, 4, 9, 16, 25}, vertex[] = {4, 1, 0, 1, 4};
    float down[] = {5, 4, 3, 2, 1};
    struct Case
    {
        const char* name;
        float* x;
        float* y;
        double at;
        float want;
    };
    const Case cases[] = {
        {"inside, a quadratic table", xs, square, 2.5, 6.25f},
        {"inside, near the last point", xs, square, 4.9, 24.01f},
        {"the vertex between the points", xs, vertex, 2.5, 0.5f},
        {"below the first abscissa", xs, square, 0.5, 0.0f},
        {"at the first abscissa: 0, not its value", xs, square, 1.0, 0.0f},
        {"at the last abscissa", xs, square, 5.0, 25.0f},
        {"beyond the last abscissa", xs, square, 9.0, 25.0f},
        {"decreasing abscissae, at the first", down, square, 5.0, 0.0f},
        {"decreasing abscissae, below the first", down, square, 3.0, 0.0f},
        {"decreasing abscissae, above the first", down, square, 7.0, 25.0f},
    };
    for (const Case& c : cases) {
        float out = -1.0f;
        vq4::table_interp(c.at, c.x, c.y, 5, &out);
        EXPECT_NEAR(out, c.want, 1e-4) << c.name;
    }
}

} // namespace
