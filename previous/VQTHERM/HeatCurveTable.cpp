// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat-curve table of one side and the linear re-spacing of its points.
#include "previous/VQTHERM/HeatCurveTable.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vq4::hx {

namespace {

using C = HeatCurveTableColumn;
// The Del H column takes its values from the point duties, not from a point field.
constexpr std::size_t DutyColumnField = 0;
constexpr int VapourColumn = 3, LiquidColumn = 4, DutyColumn = 2;

double readDouble(const unsigned char* at)
{
    double v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void writeDouble(unsigned char* at, double v)
{
    std::memcpy(at, &v, sizeof v);
}

int sideIndexOf(int side)
{
    return side == 1 ? 0 : 1;
}

double molecularWeightOf(const Record& r, std::size_t point, int column)
{
    if (column == VapourColumn)
        return r.f64(point + curves::mwGas);
    if (column == LiquidColumn)
        return r.f64(point + curves::mwLiq);
    return 0.0;
}

} // namespace

const std::array<HeatCurveTableColumn, HeatCurveTableColumns>& HeatCurveTableLayout()
{
    using namespace curves;
    static const std::array<HeatCurveTableColumn, HeatCurveTableColumns> layout = {{
        {33348, pointPressure, 20, C::WhenNotAllZero},
        {33349, pointTemperature, 18, C::WhenNotAllZero},
        {33350, DutyColumnField, 32, C::Always},
        {33351, pointVapour, 17, C::WhenNotAllZero},
        {33352, pointLiquid, 17, C::WhenNotAllZero},
        {33353, latentHeat, 36, C::WhenNotAllZero},
        {33354, surfTension, 43, C::WhenNotAllZero},
        {33355, critT, 18, C::Never},
        {33356, critP, 20, C::WhenNotAllZero},
        {33357, cpGas, 39, C::WhenNotAllZero},
        {33358, viscGas, 42, C::WhenNotAllZero},
        {33359, kGas, 41, C::WhenNotAllZero},
        {33360, rhoGas, 29, C::WhenNotAllZero},
        {33361, cpLiq, 39, C::WhenNotAllZero},
        {33362, viscLiq, 42, C::WhenNotAllZero},
        {33363, kLiq, 41, C::WhenNotAllZero},
        {33364, rhoLiq, 29, C::WhenNotAllZero},
    }};
    return layout;
}

int HeatCurvePointCount()
{
    const int n = records().HeatCurveSpec.i16(curvesettings::nCutPts);
    return std::clamp(n, 0, int(MaxCurvePoints));
}

std::vector<double> HeatCurveTableValues(int side, std::array<double, HeatCurveTableColumns>& sums)
{
    const Record& r = records().htCrvProp;
    const int n = HeatCurvePointCount();
    const int s = sideIndexOf(side);
    std::vector<double> values(std::size_t(n) * HeatCurveTableColumns, 0.0);
    sums.fill(0.0);
    const auto& layout = HeatCurveTableLayout();
    for (int i = 0; i < n; ++i) {
        const std::size_t point = curves::point(s, i);
        for (int c = 0; c < HeatCurveTableColumns; ++c) {
            double v = c == DutyColumn ? r.f64(curves::duty(i)) : r.f64(point + layout[c].field);
            const double mw = molecularWeightOf(r, point, c);
            if (mw > 1e-12)
                v *= mw;
            values[std::size_t(i) * HeatCurveTableColumns + c] = v;
            sums[c] += std::fabs(v);
        }
    }
    return values;
}

int HeatCurveColumnShowsZeros(int column, double sum)
{
    switch (HeatCurveTableLayout()[std::size_t(column)].zeros) {
    case C::Always:
        return 1;
    case C::Never:
        return 0;
    case C::WhenNotAllZero:
        break;
    }
    return sum > 1e-5 ? 1 : 0;
}

void StoreHeatCurveTable(int side, const std::vector<double>& values)
{
    Record& r = records().htCrvProp;
    const int n = std::min<int>(HeatCurvePointCount(), int(values.size() / HeatCurveTableColumns));
    const int s = sideIndexOf(side);
    const auto& layout = HeatCurveTableLayout();
    for (int i = 0; i < n; ++i) {
        const std::size_t point = curves::point(s, i);
        for (int c = 0; c < HeatCurveTableColumns; ++c) {
            double v = values[std::size_t(i) * HeatCurveTableColumns + c];
            const double mw = molecularWeightOf(r, point, c);
            if (mw > 1e-12)
                v /= mw;
            r.set(c == DutyColumn ? curves::duty(i) : point + layout[c].field, v);
        }
    }
}

int LinearFill(int n, double first, double last, double* out)
{
    if (std::fabs(first) <= 1e-12 && last < 1e-12)
        return 1;
    if (n <= 0)
        return 1;
    out[0] = first;
    out[n - 1] = last;
    for (int k = 1; k < n - 1; ++k)
        out[k] = first + k * (last - first) / (n - 1);
    return 1;
}

int InterpolateHeatCurveSide(unsigned char* firstPoint)
{
    const int n = HeatCurvePointCount();
    if (n <= 0)
        return 0;
    // Pressure (8) through the liquid molecular weight (152): 19 doubles of every point.
    for (std::size_t field = curves::pointPressure; field <= curves::mwLiq; field += 8) {
        double work[MaxCurvePoints] = {};
        LinearFill(n, readDouble(firstPoint + field),
                   readDouble(firstPoint + CurvePointBytes * std::size_t(n - 1) + field), work);
        for (int k = 0; k < n; ++k)
            writeDouble(firstPoint + CurvePointBytes * std::size_t(k) + field, work[k]);
    }
    return 0;
}

} // namespace vq4::hx
