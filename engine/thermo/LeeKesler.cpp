// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lee-Kesler corresponding-states properties and enthalpy model.
#include "engine/thermo/LeeKesler.h"

#include "engine/jobreset.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>

float* lkv_ptr = nullptr;

namespace {

const bool registered = (tav::registerJobReset([] {
                             delete[] lkv_ptr;
                             lkv_ptr = nullptr;
                         }),
                         true);

/// Constants of the simple fluid (row 0) and the reference fluid (row 1): b1..b4, c1..c3, d1, d2,
/// c4, gamma, beta, omega (Lee and Kesler 1975, Table 1).
constexpr double blk[2][13] = {{0.1181193, 0.265728, 0.15479, 0.030323, 0.0236744, 0.0186984, 0.0,
                                1.55488e-05, 6.23689e-05, 0.042724, 0.060167, 0.65392, 0.0},
                               {0.2026579, 0.331511, 0.027655, 0.203488, 0.0313385, 0.0503618,
                                0.016901, 4.8736e-05, 7.40336e-06, 0.041577, 0.03754, 1.226,
                                0.3942}};

constexpr double RefOmega = 0.3942;

/// Start values of the reduced volume, six blocks of twelve coefficients.
constexpr double bg[72] = {
    -0.02055, 0.05889, -0.31637, 0.09909, 0.08331, -0.73241, -0.17493, -0.10797, 1.202,
    0.02604,  0.30346, -0.95175, 2.6061,  -4.1747, 2.1084,   -0.98547, -1.3852,  1.2391,
    2.9973,   7.2464,  -9.9768,  -7.1592, 4.6867,  3.2203,   -0.08166, 0.31876,  -0.12461,
    2.3172,   -4.3137, 2.2275,   -2.9905, 9.996,   -7.836,   1.7415,   -5.8844,  5.2288,
    -0.07506, 0.29964, -0.54329, 0.204,   -0.0773, -0.75824, -0.17735, -0.4928,  1.9649,
    -0.06316, 0.83648, -1.6951,  1.5209,  -3.5829, 2.8271,   2.7662,   -0.91992, -4.4611,
    -4.4664,  9.7687,  -2.4752,  -2.5527, 1.5071,  0.49801,  -0.03649, 0.20198,  -0.05564,
    2.074,    -3.2646, 1.2733,   -2.7232, 8.664,   -6.3535,  1.6822,   -5.4447,  4.6117};

} // namespace

double guess(double a, double b, short k)
{
    const double* p = bg + k;
    const auto term = [a, p](int m) { return p[m] * a + p[m + 1] + p[m + 2] / (a * a); };
    return term(0) + b * (term(3) + b * (term(6) + b * term(9)));
}

double lkps(double Tr, double w)
{
    return tav::clippedUnlessPrevious(5.92714 + 15.2518 * w - (6.09648 + 15.6875 * w) / Tr -
                                      (1.28862 + 13.4721 * w) * std::log(Tr) +
                                      (0.169347 + 0.435765 * w) * std::pow(Tr, 6));
}

void bilh(short dense,
          double Tr,
          double Pr,
          const double row[13],
          double* Vr,
          double* dH,
          double* dS,
          double* logphi,
          double* dCp,
          double* dCv,
          short what)
{
    if (Pr >= 1.0)
        dense = 1;
    else if (Tr >= 1.0)
        dense = 0;
    const bool simple = row[12] < 0.001;
    const short k0 = simple ? 0 : 36, k24 = simple ? 24 : 60, k12 = simple ? 12 : 48;
    double rho0 = 0.0;
    if (!dense && Pr <= 0.9) {
        rho0 = 1.0 / (Tr / Pr + guess(Tr, Pr, k0));
    } else if (!dense || Tr > 1.0) {
        if (Pr > 2.0 || Tr > 1.2)
            rho0 = 1.0 / guess(Tr, 1.0 / Pr, k24);
        else
            rho0 = 1.0 / guess(std::max(1.04, Tr), 1.0 / Pr, k12);
    } else {
        const double a1 = simple ? 1.8968 : 2.2066, a2 = simple ? 1.6919 : 3.8455,
                     a3 = simple ? 3.4469 : 5.7665;
        const double r1 = simple ? 17.065 : 15.092, r2 = simple ? 26.752 : 7.7106,
                     r3 = simple ? 32.81 : 4.7768, r4 = simple ? 17.821 : 5.833;
        const double s1 = simple ? -16.454 : -20.037, s2 = simple ? 21.499 : 28.425,
                     s3 = simple ? 4.0957 : 8.1055;
        const double ps = tav::clippedUnlessPrevious(a1 * Tr * Tr + a2 - a3 / Tr);
        const double d = std::max(Pr - ps, 0.0);
        rho0 =
            (r1 - Tr * (r2 - Tr * (r3 - r4 * Tr))) *
            std::pow(1.0 + d * tav::clippedUnlessPrevious(Tr * (s1 + Tr * (s2 - s3 * Tr))), 0.12);
    }
    const double b1 = row[0], b2 = row[1], b3 = row[2], b4 = row[3], c1 = row[4], c2 = row[5],
                 c3 = row[6], d1 = row[7], d2 = row[8], c4 = row[9], gam = row[10], beta = row[11];
    const double t2 = Tr * Tr, t3 = t2 * Tr;
    const double B = b1 - b2 / Tr - b3 / t2 - b4 / t3, C = c1 - c2 / Tr + c3 / t3, D = d1 + d2 / Tr,
                 E = c4 / t3;
    const auto pr = [&](double r) {
        const double r2 = r * r;
        return Tr * r *
               (1.0 + B * r + C * r2 + D * std::pow(r, 5) +
                E * r2 * (beta + gam * r2) * std::exp(-gam * r2));
    };
    double rho = rho0, prev = 1.005 * rho0, pPrev = pr(prev);
    for (int it = 0; it < 40; ++it) {
        const double p = pr(rho);
        double next = rho - (p - Pr) * (rho - prev) / (p - pPrev + 1e-10);
        const double c = std::fabs(1.0 - next / rho);
        if (c < 1e-6) {
            rho = next;
            break;
        }
        if (c > 0.07)
            next = rho - (rho - next) * 0.07 / c;
        prev = rho;
        pPrev = p;
        rho = next;
    }
    *Vr = 1.0 / rho;
    *dH = *dS = *logphi = *dCp = *dCv = 0.0;
    if (what == 0)
        return;
    const double g = gam * rho * rho, e = std::exp(-g), r2 = rho * rho, r5 = std::pow(rho, 5);
    const double Bp = b2 / Tr + 2.0 * b3 / t2 + 3.0 * b4 / t3, Cp = c2 / Tr - 3.0 * c3 / t3,
                 Dp = -d2 / Tr;
    const double lnZ = std::log(Pr / (Tr * rho));
    if (what != 2)
        *dH =
            Tr * ((B - Bp) * rho + (C - 0.5 * Cp) * r2 + (D - 0.2 * Dp) * r5 +
                  (E / gam) * (1.5 * (beta + 1.0) - (1.5 * (beta + 1.0 + g) - (beta + g) * g) * e));
    if (what != 1)
        *dS = lnZ - ((B + Bp) * rho + 0.5 * (C + Cp) * r2 + 0.2 * (D + Dp) * r5 +
                     (E / gam) * ((beta + 1.0 + g) * e - beta - 1.0));
    if (what == 1 || what == 2)
        return;
    *logphi =
        (2.0 * B * rho + 1.5 * C * r2 + 1.2 * D * r5 +
         (E / gam) * ((beta + 1.0) / 2.0 - ((beta + 1.0) / 2.0 - (beta - 0.5 + g) * g) * e) - lnZ) /
        2.302585;
    *dCv = 2.0 * (b3 + 3.0 * b4 / Tr) / t2 * rho - 3.0 * c3 / t3 * r2 +
           (3.0 * E / gam) * ((beta + 1.0 + g) * e - beta - 1.0);
    double a = 1.0 + 2.0 * B * rho + 3.0 * C * r2 + 6.0 * D * r5 +
               E * r2 * e * (3.0 * beta + (5.0 - 2.0 * (beta + g)) * g);
    if (a == 0.0)
        a = 1e-20;
    const double b =
        1.0 + (B + Bp) * rho + (C + Cp) * r2 + (D + Dp) * r5 - 2.0 * E * r2 * (beta + g) * e;
    *dCp = *dCv - 1.0 + b * b / a;
}

void leekes(double Tr,
            double Pr,
            double w,
            short phase,
            double* Z,
            double* dH,
            double* dS,
            double* logphi,
            double* dCp,
            double* dCv,
            short what)
{
    const short dense = static_cast<short>(1 - phase);
    double out[2][6] = {};
    for (int f = 0; f < 2; ++f) {
        double p = Pr;
        bool rescale = false;
        if (Tr < 1.0 && Pr < 1.0) {
            const double ps = lkps(Tr, 0.0);
            if (phase == 1) {
                p = std::min(Pr, ps * (4.0 - Tr) / 3.0);
                rescale = true;
            } else {
                p = std::max(Pr, ps * (Tr + 2.0) / 3.0);
            }
        }
        double* o = out[f];
        bilh(dense, Tr, p, blk[f], &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], what);
        if (rescale)
            o[0] = o[0] * p / Pr;
    }
    const double k = w / RefOmega;
    double v[6];
    for (int m = 0; m < 6; ++m)
        v[m] = out[0][m] + k * (out[1][m] - out[0][m]);
    *Z = v[0] * Pr / Tr;
    *dH = v[1];
    *dS = v[2];
    *logphi = v[3];
    *dCp = v[4];
    *dCv = v[5];
}

void lkcrit(float* x, double* Tc, double* Pc, double* w)
{
    double S = 0.0, T = 0.0, om = 0.0;
    for (short i = 0; i < nc; ++i) {
        om += x[i] * cmp[i]->omega;
        const double si = srk_ptr ? srk_ptr->sqrt_tc[i] : std::sqrt(cmp[i]->tc);
        for (short j = 0; j < nc; ++j) {
            const double v = lkv_ptr ? lkv_ptr[i * nc + j] : 0.0;
            const double sj = srk_ptr ? srk_ptr->sqrt_tc[j] : std::sqrt(cmp[j]->tc);
            S += x[i] * x[j] * v;
            T += x[i] * x[j] * v * si * sj;
        }
    }
    *w = om;
    if (S <= 0.0) {
        *Tc = *Pc = 0.0;
        return;
    }
    *Tc = T / S;
    *Pc = (0.2905 - 0.085 * om) * *Tc / (S / 8.0) * 10.731;
}

void hleekes(float* x, double T, double P, short phase, double* h)
{
    double tc = 0.0, pc = 0.0, w = 0.0;
    lkcrit(x, &tc, &pc, &w);
    float hid = 0.0f;
    hideal(x, T, &hid);
    *h = hid;
    if (tc <= 0.0 || pc <= 0.0)
        return;
    double Z = 0, dH = 0, dS = 0, lphi = 0, dCp = 0, dCv = 0;
    leekes(T / tc, P / pc, w, phase, &Z, &dH, &dS, &lphi, &dCp, &dCv, 1);
    *h = hid + dH * 1.986 * tc;
}
