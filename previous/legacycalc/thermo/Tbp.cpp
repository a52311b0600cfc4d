// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's TBP curve of a stream.
#include "previous/legacycalc/thermo/Tbp.h"

#include "engine/CompData.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vq4 {

namespace {

constexpr int CurveComponents = 200;
constexpr int CurvePoints = 200;

/// Liquid volume of one mole of component i [ft3]: from its specific gravity, else from the
/// volume constant and its critical temperature. A component without either has no volume (the
/// correlation divides by the critical temperature).
double molarVolume(short i)
{
    const ::CP_RECORD& c = *cmp[i];
    if (c.sg > 0.0f)
        return c.mw / c.sg;
    if (c.tc > 0.0f)
        return 0.9991 * (5.7 + 3.0 * 519.69 / c.tc) * c.lvc;
    return 0.0;
}

} // namespace

void InstallPreviousTbp()
{
    tav::setPreviousTbp(&tbp);
}

float comp_tb(short i)
{
    return cmp[i]->tb > 0.0f ? cmp[i]->tb : cmp[i]->mabp;
}

void tbp(float* flows, double percent, short full, float* result)
{
    *result = 0.0f;
    std::fill(std::begin(tbp13), std::end(tbp13), 0.0f);
    const int n = std::clamp<int>(nc, 0, CurveComponents);
    std::array<double, CurveComponents> volume {};
    double total = 0.0;
    for (short i = 0; i < n; ++i) {
        if (i == posit.p62)
            continue;
        volume[std::size_t(i)] = double(flows[i]) * molarVolume(i);
        total += volume[std::size_t(i)];
    }
    if (total < 1e-10)
        return;

    std::array<short, CurveComponents> order {};
    std::array<float, CurveComponents> temperature {};
    for (short i = 0; i < n; ++i) {
        order[std::size_t(i)] = i;
        temperature[std::size_t(i)] = comp_tb(i);
    }
    // Exchange sort that starts again from the first pair after every swap: equal temperatures
    // are never swapped, so they keep the component order.
    for (int k = 0; k + 1 < n;) {
        if (temperature[std::size_t(k + 1)] < temperature[std::size_t(k)]) {
            std::swap(temperature[std::size_t(k)], temperature[std::size_t(k + 1)]);
            std::swap(order[std::size_t(k)], order[std::size_t(k + 1)]);
            k = 0;
        } else {
            ++k;
        }
    }

    std::array<double, CurveComponents> cum {}, mid {};
    for (int k = 0; k < n; ++k) {
        const double pct = volume[std::size_t(order[std::size_t(k)])] / total * 100.0;
        cum[std::size_t(k)] = k == 0 ? pct : cum[std::size_t(k - 1)] + pct;
        mid[std::size_t(k)] =
            k == 0 ? cum[0] * 0.5 : (cum[std::size_t(k - 1)] + cum[std::size_t(k)]) * 0.5;
    }

    std::array<float, CurvePoints> xs {}, ys {};
    short points = 0;
    for (int k = 0; k < n && points < CurvePoints; ++k) {
        const double m = mid[std::size_t(k)];
        if (m < 0.5 || m > 99.5)
            continue;
        const float tk = comp_tb(order[std::size_t(k)]);
        if (k > 0 && (m - mid[std::size_t(k - 1)] < 0.00001 ||
                      std::fabs(tk - comp_tb(order[std::size_t(k - 1)])) < 1.0f))
            continue;
        xs[std::size_t(points)] = float(m);
        ys[std::size_t(points)] = tk;
        ++points;
    }
    if (points < 3)
        return;

    float p = float(percent);
    rangeck(&p, 0.5, 99.5);
    quafit(p, result, points, xs.data(), ys.data());
    if (full == 0)
        return;
    for (int j = 0; j < 13; ++j) {
        float v = 0.0f;
        quafit(volpct[j], &v, points, xs.data(), ys.data());
        tbp13[j] = v < 10.0f ? float(10.0 + 0.1 * (j + 1)) : v;
    }
}

} // namespace vq4
