// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Critical-property correlations of petroleum pseudo-components.
#include "engine/props/CriticalCorrelations.h"

#include "engine/EngUnits.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double gravity(double api)
{
    return 141.5 / (api + 131.5);
}

} // namespace

void tccorr(short method, double tb, double api, float* tc)
{
    const double sg = gravity(api);
    const double Tb = tb + 459.67;
    double Tc = 0.0;
    if (method == 1)
        Tc = 768.0712 + 1.7133693 * tb - 0.0010834 * tb * tb - 0.008921258 * api * tb +
             3.8890584e-7 * tb * tb * tb + 5.309492e-6 * api * tb * tb +
             3.27116e-8 * api * api * tb * tb;
    else if (method == 2)
        Tc = 24.2787 * std::pow(Tb, 0.58848) * std::pow(sg, 0.3596);
    else
        Tc = 341.7 + 811.0 * sg + (0.4244 + 0.1174 * sg) * Tb +
             (0.4669 - 3.2623 * sg) * 100000.0 / Tb;
    if (Tc < 1.001 * Tb)
        Tc = 1.001 * Tb;
    *tc = float(Tc - 459.67);
}

void pccorr(short method, double tb, double api, float* pc)
{
    const double sg = gravity(api);
    const double Tb = tb + 459.67;
    if (method == 1 && tb <= 1000.0) {
        const double l = 2.8290406 + 0.0009412 * tb - 3.047475e-6 * tb * tb -
                         0.00002087611 * api * tb + 1.5184103e-9 * tb * tb * tb +
                         1.1047899e-8 * api * tb * tb - 4.82716e-8 * api * api * tb +
                         1.3949619e-10 * api * api * tb * tb;
        *pc = float(std::pow(10.0, l));
    } else if (method == 1 || method == 2) {
        *pc = float(3.12281e9 * std::pow(Tb, -2.3125) * std::pow(sg, 2.3201));
    } else {
        const double l = 8.3634 - 0.0566 / sg -
                         (0.24244 + 2.2898 / sg + 0.11857 / (sg * sg)) * 0.001 * Tb +
                         (1.4685 + 3.648 / sg + 0.47227 / (sg * sg)) * 1e-7 * Tb * Tb -
                         (0.42019 + 1.6977 / (sg * sg)) * 1e-10 * Tb * Tb * Tb;
        *pc = pexp(l);
    }
}

void omgcorr(short method, double tb, double tc, double pc, double kw, float* omega)
{
    const double pr = pc / 14.696;
    const double theta = (tb + 459.67) / (tc + 459.67);
    double w = 0.0;
    if (method == 1) {
        w = 0.42857142857142855 * theta / (1.0 - theta) * std::log10(pr) - 1.0;
    } else if (theta >= 0.8) {
        w = -7.904 + 0.1352 * kw - 0.007465 * kw * kw + 8.359 * theta +
            (1.408 - 0.01063 * kw) / theta;
    } else {
        const double t6 = std::pow(theta, 6);
        w = (-std::log(pr) - 5.92714 + 6.09648 / theta + 1.28862 * std::log(theta) -
             0.169347 * t6) /
            (15.2518 - 15.6875 / theta - 13.4721 * std::log(theta) + 0.43577 * t6);
    }
    *omega = float(w);
}

void mwcorr(short method, double tb, double api, float* mw)
{
    const double sg = gravity(api);
    const double Tb = tb + 459.69;
    const double ma =
        204.38 * std::pow(Tb, 0.118) * std::pow(sg, 1.88) * pexp(0.00218 * Tb) * pexp(-3.07 * sg);
    const double mb = 20.486 * pexp(0.0001165 * Tb - 7.78712 * sg + 0.0011582 * Tb * sg) *
                      std::pow(Tb, 1.26) * std::pow(sg, 4.983);
    const double mc =
        -12272.6 + 9486.4 * sg + (4.6523 - 3.3287 * sg) * Tb +
        (1.0 - 0.77084 * sg - 0.02058 * sg * sg) * (1.3437 - 720.79 / Tb) * 1e7 / Tb +
        (1.0 - 0.80882 * sg + 0.02226 * sg * sg) * (1.8828 - 181.98 / Tb) * 1e12 / (Tb * Tb * Tb);
    const double md = pexp(2.4966 * std::log(Tb) - 11.985 - 1.174 * std::log(sg));
    switch (method) {
    case 1: {
        double m = (mb + mc) / 2.0;
        if (m > 250.0) {
            m = md;
            if (md > 500.0)
                m = (md + mc) / 2.0;
        }
        *mw = float(m);
        break;
    }
    case 2:
        *mw = float(mb);
        break;
    case 3:
        *mw = float(ma < 115.0 ? mb : ma);
        break;
    case 4:
        *mw = float(mc);
        break;
    default:
        break;
    }
}

void misc(double tb, double mw, double api, double tc, double pc, double kw, float* out)
{
    const double sg = gravity(api);
    const double Tb = tb + 459.67;
    const double Tc = tc + 459.67;
    const double h = (1.987 * std::log(Tb) + 8.75) * Tb / tav::RankinePerKelvin;
    const double zc = 1.0 / (3.43 + 6.7e-9 * h * h);
    out[0] = float(10.73 * Tc * zc / pc);
    const double v = mw / (0.98907 * sg);
    double sol = h;
    if (Tc > 536.67) {
        const double u = h * std::pow((Tc - 536.67) / (Tc - Tb), 0.38);
        sol = u > 593.0 ? std::sqrt((u - 592.4439) / v) : u;
    }
    out[1] = float(std::min(sol, 20.0));
    out[2] = float(v / (1611.0 / Tc + 5.7));
    out[3] = float(mw * (0.036863384 * kw - 0.4673722));
    out[4] = float(mw * (0.00003186 * kw + 0.001045186));
    out[5] = float(mw * (-4.9572e-7));
}

std::string pseudoCriticalsBeyondCorrelation(double tb, double api, double pc, double omega)
{
    // Above 1000 F the critical pressure is Riazi and Daubert's (1980), fitted to fractions
    // boiling at 100 to 850 F of API gravity 6.6 to 95: beyond, its constants (and the acentric
    // factor taken from them) are extrapolated, and a cubic equation of state's liquid of them
    // may split where the fraction mixes.
    constexpr double RiaziDaubertTopF = 850.0, RiaziDaubertLeastApi = 6.6, TakenAboveF = 1000.0;
    if (!(tb > TakenAboveF))
        return {};
    char gravity[48] = "";
    if (api < RiaziDaubertLeastApi)
        std::snprintf(gravity, sizeof gravity, " and API gravity %.4g", api);
    char text[512];
    std::snprintf(text, sizeof text,
                  "its boiling point %.6g F%s %s beyond the range of the Riazi-Daubert "
                  "critical-pressure correlation (fractions boiling at 100 to %.6g F, API gravity "
                  "%.6g to 95) that gives its critical pressure above %.6g F: its critical "
                  "pressure %.6g psia and acentric factor %.6g are extrapolated",
                  tb, gravity, gravity[0] ? "lie" : "lies", RiaziDaubertTopF, RiaziDaubertLeastApi,
                  TakenAboveF, pc, omega);
    return text;
}
