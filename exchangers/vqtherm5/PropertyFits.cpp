// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/PropertyFits.h"

#include "engine/props/Distillation.h"
#include "engine/thermo/TableModels.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cmath>
#include <vector>

namespace {

using namespace vqt;

double point(int side, int i, std::size_t field)
{
    return side == 0 ? tubePoint(i, field) : shellPoint(i, field);
}

float fit(double x, std::vector<float>& xs, std::vector<float>& ys)
{
    float y = 0.0f;
    quafit(x, &y, short(xs.size()), xs.data(), ys.data());
    return y;
}

/// The side's viscosity of one phase at t: the temperatures made increasing, the points without
/// that phase filled between those that have it, then a quadratic fit of its logarithm.
double viscosityAt(int side, double t, std::size_t field)
{
    const int n = cutPoints();
    if (n < 1)
        return 0.0;
    const bool rising =
        point(side, n - 1, HX_CURVE_POINT::temp) > point(side, 0, HX_CURVE_POINT::temp);
    std::vector<float> temps(static_cast<std::size_t>(n)), visc(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const int i = rising ? j : n - 1 - j;
        temps[std::size_t(j)] = float(point(side, i, HX_CURVE_POINT::temp));
        visc[std::size_t(j)] = float(point(side, i, field));
    }
    linx(visc.data(), short(n));
    for (float& v : visc)
        v = float(std::log(v + 1e-15));
    return std::exp(double(fit(t, temps, visc)));
}

} // namespace

float VapourPhaseHeat(int side, double tStart, double hStart, double hEnd)
{
    const int n = cutPoints();
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<float> lnW(count), cp(count), temps(count), enthalpy(count);
    for (int i = 0; i < n; ++i) {
        const double w =
            point(side, i, HX_CURVE_POINT::vapFlow) * point(side, i, HX_CURVE_POINT::vapMW);
        lnW[std::size_t(i)] = float(std::log(w + 1e-15));
        cp[std::size_t(i)] = float(point(side, i, HX_CURVE_POINT::vapCp));
        temps[std::size_t(i)] = float(point(side, i, HX_CURVE_POINT::temp));
        enthalpy[std::size_t(i)] = float(point(side, i, HX_CURVE_POINT::enthalpy));
    }
    const float step = float((hEnd - hStart) / 20.0);
    double tPrev = tStart;
    double wPrev = std::exp(double(fit(hStart, enthalpy, lnW)));
    double cPrev = std::max(0.0, double(fit(hStart, enthalpy, cp)));
    double q = 0.0;
    for (int k = 1; k <= 20; ++k) {
        const double x = hStart + k * double(step);
        const double w = std::exp(double(fit(x, enthalpy, lnW)));
        const double c = std::max(0.0, double(fit(x, enthalpy, cp)));
        const double t = double(fit(x, enthalpy, temps));
        q += std::fabs(t - tPrev) * (wPrev + w) / 2.0 * (cPrev + c) / 2.0;
        tPrev = t, wPrev = w, cPrev = c;
    }
    return float(q);
}

double VapourViscosityAt(int side, double t)
{
    return viscosityAt(side, t, HX_CURVE_POINT::vapVisc);
}

double LiquidViscosityAt(int side, double t)
{
    return viscosityAt(side, t, HX_CURVE_POINT::liqVisc);
}
