// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heating curve of one side as a table: one row per cut point, one column per property, in
/// the stored US units; written back after an edit, and the linear re-spacing of a side's points
/// between its first and last point.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace vq4::hx {

/// The columns of the table.
inline constexpr int HeatCurveTableColumns = 17;

/// One column: its heading (a string of the module), the point field it shows (the Del H
/// column shows the point duties instead), its engineering-unit code and when its zeros show.
struct HeatCurveTableColumn
{
    enum Zeros
    {
        Never,
        Always,
        WhenNotAllZero,
    };
    unsigned titleId;
    std::size_t field;
    int unitCode;
    Zeros zeros;
};
const std::array<HeatCurveTableColumn, HeatCurveTableColumns>& HeatCurveTableLayout();

/// The number of cut points of the case (HeatCurveSpec), limited to the points a side holds.
int HeatCurvePointCount();

/// The side's points row by row (side 1 tube, 0 shell): n rows of 17 values. `sums` receives
/// the sum of the magnitudes of each column. The Vapor and Liquid columns show mass flows (the
/// molar flow times the molecular weight when that exceeds 1e-12, else the flow itself).
std::vector<double> HeatCurveTableValues(int side, std::array<double, HeatCurveTableColumns>& sums);
/// Whether a column shows exact zeros, from its sum.
int HeatCurveColumnShowsZeros(int column, double sum);
/// Writes the table back into the side's points and the point duties (the mass flows divided by
/// the molecular weight where that exceeds 1e-12).
void StoreHeatCurveTable(int side, const std::vector<double>& values);

/// Fills out[0..n-1] linearly from first to last; leaves it unchanged when |first| <= 1e-12 and
/// last < 1e-12. Returns 1.
int LinearFill(int n, double first, double last, double* out);
/// Replaces the 19 values from pressure to liquid molecular weight of every point of one side
/// by a linear run between its first and last point. Returns 0.
int InterpolateHeatCurveSide(unsigned char* firstPoint);

} // namespace vq4::hx
