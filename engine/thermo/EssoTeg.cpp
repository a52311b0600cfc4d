// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ESSO and TEG dehydration K-value models.
#include "engine/thermo/EssoTeg.h"

#include "engine/EngUnits.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double MmHgToPsia = 0.019337;

double correlatingX(double tb, double T)
{
    return (tb / T - 0.0002867 * tb) / (748.1 - 0.2145 * tb);
}

double esso(short i, double T)
{
    const CP_RECORD& c = *cmp[i];
    const double tb = c.tb > 0.0f ? c.tb : c.mabp;
    const double tf = tb - 459.69;
    const double f = tf <= 200.0 ? 0.0 : (tf >= 400.0 ? 1.0 : (tb - 659.69) / 200.0);
    double L = 0.0;
    maxwell(correlatingX(tb, T), &L);
    double p = std::pow(10.0, L) * MmHgToPsia, prev = 0.0;
    for (int pass = 0; pass < 31; ++pass) {
        const double dT = 2.5 * f * (c.watsonk - 12.0) * std::log10(p / 14.696);
        double Lp = 0.0;
        maxwell(correlatingX(tb - dT, T), &Lp);
        if (Lp != 0.0 && std::fabs((prev - Lp) / Lp) < 0.0001)
            break;
        prev = Lp;
        p = std::pow(10.0, Lp) * MmHgToPsia;
    }
    return p;
}

} // namespace

void maxwell(double X, double* L)
{
    double l = 0.0;
    if (X > 0.0022)
        l = (3000.538 * X - 6.76156) / (43.0 * X - 0.987672);
    else if (X >= 0.0013)
        l = (2663.129 * X - 5.994296) / (95.76 * X - 0.972546);
    else
        l = (2770.085 * X - 6.412631) / (36.0 * X - 0.989679);
    *L = std::clamp(l, -10.0, 10.0);
}

void kesso(float*, float*, double T, double P, float* K)
{
    for (short i = 0; i < nc; ++i)
        K[i] = static_cast<float>(esso(i, T) / P);
}

void tegw(double T, double xw, double xg, float* gw, float* gg)
{
    const double tk = T / tav::RankinePerKelvin;
    const double A = pexp(0.03293 * tk - 12.792), B = pexp(0.77377 - 0.00695 * tk),
                 C = 0.88874 - 0.001915 * tk;
    if (xg <= 0.0) {
        *gw = *gg = 1.0f;
        return;
    }
    const double r = xw / xg, z = A * r / B;
    double lc = 0.0, th = 0.0;
    if (z > -60.0 && z < 60.0) {
        lc = std::log(std::cosh(z));
        th = std::tanh(z);
    } else {
        lc = std::fabs(z) - std::log(2.0);
        th = z > 0.0 ? 1.0 : -1.0;
    }
    *gw = std::min(pexp(B * (th - 1.0) - C * xg * xg), 25.0f);
    const double lng = std::min(B * B * lc / A - r * B * th - C * xw * xw, 25.0);
    *gg = pexp(lng);
}

void kteg(float* y, float* x, double T, double P, float* K)
{
    // Components other than water and TEG follow Raoult's law in this model.
    kidsoln(T, P, K);
    const short w = posit.p62, g = posit.p176;
    if (w < 0 || w >= nc || g < 0 || g >= nc)
        return;
    imms = 0;
    float Z = 0.0f;
    short err = 0;
    zsrkpr(y, T, P, 1, 0, &Z, &err);
    std::vector<float> lnphi(static_cast<size_t>(MaxComps), 0.0f);
    short st = 0;
    lnfugsrkpr(0, Z, lnphi.data(), &st);
    float gw = 1.0f, gg = 1.0f;
    tegw(T, x[w], x[g], &gw, &gg);
    const double ps = vp(w, T);
    float f = 0.0f;
    poynting(w, T, P, ps, &f);
    K[w] = static_cast<float>(gw * f / (std::exp(lnphi[static_cast<size_t>(w)]) * P));
    K[g] = static_cast<float>(gg * vp(g, T) / P);
}
