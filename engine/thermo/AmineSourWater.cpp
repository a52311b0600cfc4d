// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The amine and sour-water models: molalities, equilibrium constants, K-values and the amine
/// liquid enthalpy.
#include "engine/thermo/AmineSourWater.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/props/AmineEquilibria.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

/// The record the models work in while a job uses them (`ams` points to it).
AMSWK s_record {};

float* record()
{
    if (!ams)
        ams = &s_record;
    return ams->a;
}

bool present(short p)
{
    return p >= 0 && p < nc;
}

/// Whether position i is one of the 28 positions the models treat specially.
bool specialPosition(int i)
{
    const short* p = reinterpret_cast<const short*>(&posit);
    for (int k = 0; k < int(sizeof(COMP_POSITION) / sizeof(short)); ++k)
        if (p[k] == i)
            return true;
    return false;
}

bool hasHenry(int i)
{
    return cmp[i] && cmp[i]->henry[3] != 0.0f;
}

float clampedT(double T)
{
    float t = float(T);
    rangeck(&t, 380.0, 960.0);
    return t;
}

/// exp with the argument clamped at +-70.
double clampedExp(double x)
{
    return std::exp(std::clamp(x, -70.0, 70.0));
}

/// The model's chemistry for the liquid x at T (clamped): molalities, constants, pH.
void solveChemistry(float* x, double T)
{
    sconv(x);
    const float t = clampedT(T);
    amsour_eqconst(t);
    ph_solve(t);
}

} // namespace

void sconv(float* f)
{
    float* a = record();
    const float M = mweight(f);
    const float S = vadd(f, nc);
    const float mass = S * M;
    const float factor = mass > 0.0f ? 1000.0f / mass : 0.0f;
    vzero(a, 46);
    if (!(mass > 0.0f))
        return;
    const struct
    {
        short p;
        int element, percent;
    } keys[] = {{posit.p62, 0, -1},  {posit.p49, 1, -1},   {posit.p50, 2, -1},  {posit.p63, 3, -1},
                {posit.p429, 5, -1}, {posit.p250, 6, 14},  {posit.p428, 7, 15}, {posit.p744, 8, 16},
                {posit.p431, 9, -1}, {posit.p174, 10, -1}, {posit.p113, 11, -1}};
    for (const auto& k : keys) {
        if (!present(k.p))
            continue;
        a[k.element] = factor * f[k.p];
        if (k.percent >= 0)
            a[k.percent] = f[k.p] * cmp[k.p]->mw * 100.0f / mass;
    }
    double acids = 0.0;
    for (int i = 0; i < nc; ++i)
        for (short id : {130, 143, 154, 223, 283, 306})
            if (idcom[i] == id)
                acids += f[i];
    a[4] = float(factor * acids);
}

void amsour_eqconst(double T)
{
    float* a = record();
    auto K = [&](int n) -> float& { return a[16 + n]; };
    const double TK = T / tav::RankinePerKelvin, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double ma = a[1], mb = a[2];
    if (modek == 12) {
        K(1) = pexp(696979.0 / T - 304.689 - 6.31007e8 / T2 + 2.5551e11 / T3 - 3.91757e13 / T4);
        K(2) = pexp(536855.0 / T - 241.818 - 4.8123e8 / T2 + 1.94e11 / T3 - 2.96445e13 / T4);
        K(3) = pexp(655893.0 / T - 294.74 - 5.9667e8 / T2 + 2.4249e11 / T3 - 3.7192e13 / T4);
        K(9) = pexp(-10532.0 / T - 3.3636);
        K(10) = pexp(6.69425 - 5563.49 / T);
        K(11) = pexp(-10174.0 / T - 2.551);
        K(12) = pexp(4.8255 - 3392.6 / T);
        K(13) = pexp(-5129.9 / TK - 2.8224);
    }
    if (modek == 13 || present(posit.p63)) {
        K(1) = pexp(683858.0 / T - 293.88 - 6.27125e8 / T2 + 2.555e11 / T3 - 3.91757e13 / T4 +
                    0.427 * ma);
        K(2) = pexp(536256.0 / T - 241.79 - 4.8123e8 / T2 + 1.94e11 / T3 - 2.96445e13 / T4 -
                    0.278 * mb);
        K(3) = pexp(655893.0 / T - 295.6 - 5.9667e8 / T2 + 2.4249e11 / T3 - 3.7192e13 / T4);
        K(4) = pexp(11160.0 / T + 1.587);
        K(6) = pexp(3465.0 / T - 5.4);
        K(8) = pexp(-11.28);
    }
    K(5) = pexp(39.554 - 177822.0 / T + 1.843e8 / T2 - 8.541e10 / T3 + 1.4292e13 / T4);
    K(7) = pexp(1649360.0 / T - 657.965 - 1.58964e9 / T2 + 6.72472e11 / T3 - 1.06043e14 / T4);
    if (present(posit.p174))
        K(15) = pexp(-669.42 / TK - 27.7262 * std::log(TK) + 174.133);
    if (present(posit.p113))
        K(16) = pexp(-9945.53 / TK - 0.0495786 * TK + 26.9191);
}

bool amsour_reaches(short i)
{
    return i == posit.p62 || i == posit.p49 || i == posit.p50 || i == posit.p63 ||
           i == posit.p250 || i == posit.p428 || i == posit.p744 || i == posit.p174 ||
           i == posit.p113 || i == posit.p429 || hasHenry(i);
}

bool amsour_leaves_components()
{
    for (short i = 0; i < nc; ++i)
        if (!amsour_reaches(i))
            return true;
    return false;
}

float HenryK(short i, double T, double P, double, double, double)
{
    return float(henc(i, T) / P);
}

void kcalc(float* y, float* x, double Tin, double P, float* K)
{
    const float* a = record();
    const double T = clampedT(Tin);
    const double lnT = std::log(T), T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    // A gas's K from its partial pressure over the liquid.
    auto gas = [&](short p, double lnH, double freeMolality) {
        const double pp = clampedExp(lnH) * freeMolality / P;
        K[p] = x[p] > 0.0f ? float(pp / x[p]) : 1.0f;
    };
    if (present(posit.p63))
        gas(posit.p63,
            178.339 - 15517.91 / T - 25.6767 * lnT + 0.01966 * T + (131.4 / T - 0.1682) * a[37] +
                0.06 * (2.0 * a[1] + a[2]),
            a[37]);
    if (present(posit.p49))
        gas(posit.p49, 18.33 - 24895.1 / T + 2.23996e7 / T2 - 9.0918e9 / T3 + 1.2601e12 / T4,
            a[35]);
    if (present(posit.p50)) {
        const double m1 = modek == 12 ? 0.0 : a[1];
        gas(posit.p50,
            100.684 - 246254.0 / T + 2.39029e8 / T2 - 1.01898e11 / T3 + 1.59734e13 / T4 -
                0.05 * a[37] + (0.965 - 486.0 / T) * m1,
            a[36]);
    }
    for (short i = 0; i < nc; ++i) {
        if (i == posit.p174) {
            const double c = std::clamp(194.78 - 0.2363 * T, 1.0, 100.0);
            K[i] = float(vp(i, T) * c / P);
        } else if (i == posit.p113) {
            const double tk = T / tav::RankinePerKelvin;
            const double lnH = -49068.8 / tk - 241.82 * std::log(tk) + 0.315014 * tk + 1446.005;
            if (x[i] > 0.0f)
                K[i] = float(clampedExp(lnH) * a[43] * 14.696 / P / x[i]);
        } else if (!specialPosition(i)) {
            if (hasHenry(i))
                K[i] = HenryK(i, T, P, x[i], y[i], K[i]);
        } else if (i == posit.p63 || i == posit.p49 || i == posit.p50) {
            continue;
        } else if (i == posit.p62 || i == posit.p250 || i == posit.p428 || i == posit.p744) {
            double k = vp(i, T) / P;
            auto freeShare = [&](int freeElement, int totalElement) {
                return a[totalElement] > 0.0f ? double(a[freeElement]) / a[totalElement] : 1.0;
            };
            if (i == posit.p250)
                k *= freeShare(38, 6);
            else if (i == posit.p428)
                k *= freeShare(39, 7);
            else if (i == posit.p744)
                k *= freeShare(40, 8);
            else if (imms == 1)
                k /= std::max(double(x[i]), 0.005);
            K[i] = float(k);
        } else {
            if (i == posit.p429)
                K[i] = 1e-10f;
            if (hasHenry(i))
                K[i] = HenryK(i, T, P, x[i], y[i], K[i]);
        }
    }
}

void amsour(float* y, float* x, double T, double P, float* K)
{
    solveChemistry(x, T);
    kcalc(y, x, T, P, K);
}

void kamine(float* y, float* x, double T, double P, float* K)
{
    amsour(y, x, T, P, K);
}

void ksour(float* y, float* x, double T, double P, float* K)
{
    amsour(y, x, T, P, K);
}

void hxamine(float* x, double T, double P, short phase, double* h)
{
    const short saved = modeh;
    modeh = 3;
    hxstream(x, T, P, phase, h);
    modeh = saved;
    if (phase != 0)
        return;
    const float M = mweight(x);
    const float S = vadd(x, nc);
    if (!(S > 0.0f) || !(M > 0.0f))
        return;
    const double m = 1000.0 / (double(M) * S);
    const double m49 = present(posit.p49) ? m * x[posit.p49] : 0.0;
    const double m50 = present(posit.p50) ? m * x[posit.p50] : 0.0;
    double a49 = 1.0, a50 = 1.0;
    if (modek == 12) {
        const float* a = record();
        const bool stale = (m49 > 0.0 && std::fabs(m49 - a[1]) / m49 > 0.01) ||
                           (m50 > 0.0 && std::fabs(m50 - a[2]) / m50 > 0.01);
        const double water = present(posit.p62) ? x[posit.p62] / S : 0.0;
        if (stale && water > 0.0001)
            solveChemistry(x, T);
        if (a[1] > 0.0f)
            a49 = std::clamp((double(a[1]) - a[35]) / a[1], 1e-20, 1.0);
        if (a[2] > 0.0f)
            a50 = std::clamp((double(a[2]) - a[36]) / a[2], 1e-20, 1.0);
    }
    const double w49 = present(posit.p49) ? double(x[posit.p49]) * cmp[posit.p49]->mw : 0.0;
    const double w50 = present(posit.p50) ? double(x[posit.p50]) * cmp[posit.p50]->mw : 0.0;
    double q49 = 0.0, q50 = 0.0;
    const struct
    {
        short p;
        double q49, q50;
    } amines[] = {{posit.p250, 825, 550},
                  {posit.p428, 653, 511},
                  {posit.p744, 600, 522},
                  {posit.p1298, 850, 674}};
    for (const auto& amine : amines)
        if (present(amine.p)) {
            q49 = amine.q49;
            q50 = amine.q50;
        }
    *h -= 0.9 * (a49 * w49 * q49 + a50 * w50 * q50);
}

namespace {
const bool s_reset = (tav::registerJobReset([] { s_record = AMSWK {}; }), true);
} // namespace
