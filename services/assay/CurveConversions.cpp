// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Distillation curve conversions of the crude assay.
#include "services/assay/CurveConversions.h"

#include "engine/props/Distillation.h"
#include "engine/thermo/TableModels.h"
#include "services/thermo/PetroleumCurves.h"

#include <algorithm>
#include <cmath>
#include <iterator>

float d86cr[13];

namespace {

constexpr double Rankine = 459.67;
constexpr int EvenPoints[7] = {0, 2, 4, 6, 8, 10, 12};

/// The input curve interpolated at the 13 standard percents.
void atStandardPercents(short n, float* pct, float* temp, float* out)
{
    for (int i = 0; i < 13; ++i)
        quafit(volpct[i], &out[i], n, pct, temp);
}

/// A reduced-pressure curve's pressure: the given one for the types that carry it when
/// positive, else 10 mmHg.
double curvePressure(short type, double given)
{
    return (type == 5 || type == 6) && given > 0.0 ? given : 10.0;
}

float atmospheric(double P, double tF)
{
    float t = 0.0f;
    maxwell(P, tF + Rankine, &t);
    return float(t - Rankine);
}

} // namespace

void maxwell(double P, double T, float* result)
{
    const double x = std::log10(P);
    const double X = P >= 2.0 ? (5.994296 - 0.972546 * x) / (2663.129 - 95.76 * x)
                              : (6.761560 - 0.987672 * x) / (3000.538 - 43.0 * x);
    *result = float(748.1 * X / (1.0 / T - 0.0002867 + 0.2145 * X));
}

void d2887_to_d86(const float* sd, float* d86)
{
    static const double a[7] = {6.0154, 4.2262, 4.8882, 24.1357, 1.0835, 1.0956, 1.9073};
    static const double b[7] = {0.7445, 0.7944, 0.7719, 0.5425, 0.9867, 0.9834, 0.9007};
    static const double c[7] = {0.2879, 0.2671, 0.3450, 0.7132, 0.0486, 0.0354, 0.0625};
    const double F = 0.009524 * std::pow(double(sd[1]), 0.05434) * std::pow(double(sd[3]), 0.6147);
    for (int i = 0; i < 7; ++i)
        d86[i] = float(a[i] * std::pow(double(sd[i]), b[i]) * std::pow(F, c[i]));
}

void d86_segment_to_tbp(double x, short k, float* result)
{
    struct Range
    {
        double upTo, a, b, c;
    };
    static const Range ranges[7][4] = {
        {{20, 1.44833, 2.59928, -0.0328598},
         {50, 9.41891, 1.64304, -0.00444678},
         {84, 17.3152, 1.28941, -0.000465101},
         {HUGE_VAL, 19.6781, 1.21953, 0.0000172662}},
        {{36, 1.06755, 2.21683, -0.0161861},
         {88, 13.1763, 1.48034, -0.00458448},
         {156, 61.4821, 0.28243, 0.0028443},
         {HUGE_VAL, -11.9496, 1.15683, 0.000248538}},
        {{34, 1.35441, 1.82254, -0.00980715},
         {96, 9.29541, 1.3583, -0.00306904},
         {164, 62.047, 0.232243, 0.00299439},
         {HUGE_VAL, -33.5443, 1.32453, -0.000106526}},
        {{40, 2.40295, 1.46871, -0.00373857},
         {100, 12.94, 1.10816, -0.00127363},
         {164, 60.3167, 0.195339, 0.00316935},
         {HUGE_VAL, -44.4139, 1.38172, -0.000166077}},
        {{48, 0.198978, 1.53559, -0.00676901},
         {104, 12.0681, 0.993992, -0.00047269},
         {164, 42.4799, 0.394012, 0.00248709},
         {HUGE_VAL, -56.8279, 1.38102, 0.000141333}},
        {{18, 0.833334, 1.1869, -0.0054271},
         {52, -0.468733, 1.225, -0.0025998},
         {80, 16.3169, 0.431996, 0.0065104},
         {HUGE_VAL, -79.5906, 2.05069, 0.0010038}},
        {{300, -11.1195, 0.00705111, 0.0000546152},
         {500, -7.7911, -0.00837267, 0.0000691493},
         {700, 4.07145, -0.0496379, 0.000104639},
         {HUGE_VAL, 118.074, -0.402021, 0.000375275}},
    };
    if (k < 1 || k > 7)
        return;
    for (const Range& r : ranges[k - 1])
        if (x <= r.upTo) {
            const double y = r.a + r.b * x + r.c * x * x;
            *result = float(k == 7 ? x + y : y);
            return;
        }
}

void d86_to_tbp13()
{
    short method = new_api;
    if (method == 2 && New_d86_tbp(0) != 0)
        method = 1;
    const bool extrapolatedEnd = method == 1;
    if (method == 1) {
        d86_tbp(0);
    } else if (method != 2) {
        float t50 = 0.0f;
        d86_segment_to_tbp(astm13[6], 7, &t50);
        tbp13[6] = t50;
        for (int s = 3; s < 6; ++s) {
            const int lo = EvenPoints[s], hi = EvenPoints[s + 1];
            float d = 0.0f;
            d86_segment_to_tbp(double(astm13[hi]) - astm13[lo], short(s + 1), &d);
            tbp13[hi] = tbp13[lo] + d;
        }
        for (int s = 2; s >= 0; --s) {
            const int lo = EvenPoints[s], hi = EvenPoints[s + 1];
            float d = 0.0f;
            d86_segment_to_tbp(double(astm13[hi]) - astm13[lo], short(s + 1), &d);
            tbp13[lo] = tbp13[hi] - d;
        }
    }
    for (int i : {1, 3, 5, 7, 9})
        tav::placeBetween(astm13, tbp13, i - 1, i, i + 1);
    if (extrapolatedEnd) {
        // The point correlation gives 95 % but no end point: the end is extended from the
        // first twelve points.
        float end = 0.0f;
        quafit(100.0, &end, 12, const_cast<float*>(volpct), tbp13);
        tbp13[12] = end;
    } else {
        tav::placeBetween(astm13, tbp13, 10, 11, 12);
    }
}

void curve_to_tbp(
    short type, short* n, float* pct, float* temp, float* outPct, float* outTemp, double pressure)
{
    switch (type) {
    case 7: {
        // The D2887 curve at 0.001, 10, 30, 50, 70, 90, 100 % goes to D86 and on as a D86 curve.
        static const double at[7] = {0.001, 10, 30, 50, 70, 90, 100};
        float sd[7], d[7];
        for (int k = 0; k < 7; ++k) {
            quafit(at[k], &sd[k], *n, pct, temp);
            sd[k] = float(sd[k] + Rankine);
        }
        d2887_to_d86(sd, d);
        for (int k = 0; k < 7; ++k) {
            pct[k] = float(at[k]);
            temp[k] = float(d[k] - Rankine);
        }
        *n = 7;
        [[fallthrough]];
    }
    case 1:
        atStandardPercents(*n, pct, temp, astm13);
        d86_to_tbp13();
        std::copy(volpct, volpct + 13, outPct);
        std::copy(tbp13, tbp13 + 13, outTemp);
        *n = 13;
        break;
    case 2:
    case 5: {
        const double P = curvePressure(type, pressure);
        atStandardPercents(*n, pct, temp, astmtn);
        d1160_to_tbp10();
        for (int i = 0; i < 13; ++i) {
            outPct[i] = volpct[i];
            outTemp[i] = atmospheric(P, tbp10[i]);
        }
        *n = 13;
        break;
    }
    case 3:
        std::copy(pct, pct + *n, outPct);
        std::copy(temp, temp + *n, outTemp);
        break;
    case 4:
    case 6: {
        const double P = curvePressure(type, pressure);
        for (int i = 0; i < *n; ++i) {
            outPct[i] = pct[i];
            outTemp[i] = atmospheric(P, temp[i]);
        }
        break;
    }
    default:
        break;
    }
}

double tbp_to_d2887_step(double dT, double percent)
{
    static const struct
    {
        double A, B, limit;
    } segments[7] = {{0.02172, 1.9733, 30}, {0.97476, 0.8723, 40}, {0.31531, 1.2938, 75},
                     {0.19861, 1.3975, 75}, {0.05342, 1.6988, 75}, {0.011903, 2.0253, 75},
                     {0.15779, 1.4296, 40}};
    const int k = percent >= 95   ? 1
                  : percent >= 90 ? 2
                  : percent >= 70 ? 3
                  : percent >= 50 ? 4
                  : percent >= 30 ? 5
                  : percent >= 10 ? 6
                                  : 7;
    const auto& s = segments[k - 1];
    if (s.A <= 0.0 || s.B <= 0.0)
        return 0.0;
    return std::min(std::pow(dT / s.A, 1.0 / s.B), s.limit);
}

float tbp2D2887(float /*unused*/, short index)
{
    if (index < 0 || index > 12)
        return 0.0f;
    // The correlation's segments are 0-10, 10-30, 30-50, 50-70, 70-90, 90-95 and 95-100 %: each
    // TBP difference in whole degrees gives its D2887 difference, added outward from the 50 %
    // point that both curves share; the points between lie in proportion to the TBP curve.
    static const int ends[8] = {0, 2, 4, 6, 8, 10, 11, 12};
    const auto step = [](int lo, int hi) {
        return tbp_to_d2887_step(std::trunc(std::fabs(double(tbp13[hi]) - tbp13[lo])), volpct[lo]);
    };
    float sd[13] = {};
    sd[6] = tbp13[6];
    for (int k = 3; k < 7; ++k)
        sd[ends[k + 1]] = float(sd[ends[k]] + step(ends[k], ends[k + 1]));
    for (int k = 2; k >= 0; --k)
        sd[ends[k]] = float(sd[ends[k + 1]] - step(ends[k], ends[k + 1]));
    for (int i : {1, 3, 5, 7, 9})
        tav::placeBetween(tbp13, sd, i - 1, i, i + 1);
    return sd[index];
}

double d86cr_residual(double trial, double observed)
{
    return observed - trial - std::pow(10.0, 0.00473 * trial - 1.587);
}

void calc_d86cr(float* flows, double percent, float* work)
{
    std::fill(std::begin(d86cr), std::end(d86cr), 0.0f);
    float t = 0.0f;
    d86(flows, percent, &t);
    if (tbp13[0] == 0.0f)
        return;
    const auto f = [](double T, double x) { return d86cr_residual(x, T); };
    for (int i = 0; i < 13; ++i) {
        const double T = astm13[i];
        if (T < 475.0) {
            d86cr[i] = float(T);
            continue;
        }
        // Cracking lowers the observed temperature by 10^(0.00473 x - 1.587): solve for the
        // uncracked temperature x by Newton steps with a numerical slope.
        double x = T;
        for (int step = 0; step < 30; ++step) {
            *work = float(x);
            const double fx = f(T, x);
            if (std::fabs(fx) < 0.1)
                break;
            const double slope = (f(T, x + 0.1) - fx) * 10.0;
            if (slope == 0.0)
                break;
            x -= fx / slope;
        }
        *work = float(x);
        d86cr[i] = float(x);
    }
}

void quafit_percent(double x, float* result, short n, float* xs, float* ys)
{
    quafit(x, result, n, xs, ys);
    *result = std::clamp(*result, 0.0f, 100.0f);
}
