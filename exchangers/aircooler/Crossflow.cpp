// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Crossflow.h"

#include "exchangers/common/MeanTemperature.h"
#include "exchangers/common/RootFinder.h"

#include <algorithm>
#include <cmath>

namespace tav::aircool {
namespace {

/// The solve in progress (one at a time).
struct CorrectionState
{
    double P = 0, R = 0;
    int passes = 1, rows = 1;
    double lastTrial = 0;
};

CorrectionState& correction()
{
    static CorrectionState s;
    return s;
}

void correctionWithSlope(double F, double* value, double* slope, double lo, double hi)
{
    CorrectionState& s = correction();
    s.lastTrial = F;
    auto r = [&](double x) { return CorrectionResidual(x, s.P, s.R, s.passes, s.rows); };
    *value = r(F);
    const double step = 0.005 * F;
    const double lower = std::min(lo, hi), upper = std::max(lo, hi);
    if (F - step < lower)
        *slope = (r(F + step) - *value) / step;
    else if (F + step > upper)
        *slope = (*value - r(F - step)) / step;
    else
        *slope = (r(F + step) - r(F - step)) / (2.0 * step);
}

} // namespace

double CrossflowTerm(double g, double R, int passes, int rows)
{
    const double x = R * g;
    const double g2 = g * g, g3 = g2 * g, g4 = g3 * g, g6 = g4 * g2;
    const double half = 1.0 - g / 2.0;
    if (passes == 1) {
        if (rows <= 1)
            return std::exp(x);
        if (rows == 2)
            return std::exp(2 * x) / (R * g2 + 1);
        if (rows == 3)
            return std::exp(3 * x) / (R * g2 * (3 - g) + 1 + 1.5 * R * R * g4);
        return std::exp(4 * x) / (R * g2 * (6 - 4 * g + g2) + 1 + 4 * R * R * g4 * (2 - g) +
                                  (8.0 / 3.0) * R * R * R * g6);
    }
    if (passes == 2 && rows == 2)
        return g / 2 + half * std::exp(2 * x);
    if (passes == 3 && rows == 3)
        return g * (1 - g / 4 - R * g * half) * std::exp(x) + half * half * std::exp(3 * x);
    if (passes == 4 && rows == 4)
        return (g / 2) * (1 - g + g2 / 4) + g * half * (1 - (R * g / 8) * half * std::exp(2 * x)) +
               half * half * half * std::exp(4 * x);
    if (passes == 5 && rows == 5) {
        const double u = 1 - g + 0.75 * g2 - 0.25 * g3 - 0.5 * R * g2 * half;
        const double v = g * (1 - 0.75 * g + 0.5 * g2 - 0.125 * g3) - R * g2 * u * u;
        const double D = g * (1 - 0.75 * g + 0.0625 * g3) - 3 * R * g2 * half * half * half;
        return v * std::exp(x) + D * std::exp(3 * x) + std::pow(half, 4) * std::exp(5 * x);
    }
    if (passes == 2 && rows == 4)
        return ((R / 2) * g3 * (4 - g + 2 * R * g2) + std::exp(4 * x) +
                g * (1 - g / 2 + g2 / 8) * (1 - std::exp(4 * x))) /
               ((R * g2 + 1) * (R * g2 + 1));
    const double t1 = (g / 2) * (1 - g + g2 - 0.5 * g3 + 0.125 * g4);
    const double r1 = g * (1 - g + 0.75 * g2 - 0.3125 * g3 - 0.03125 * g4);
    const double r2 =
        R * g2 *
        (2 - 3 * g + 3 * g2 - 1.75 * g3 + 0.375 * g4 - R * g2 * (2 - 3 * g + 1.5 * g2 - 0.25 * g3));
    const double r3 = (g / 2) * (2 - 2 * g + g3 / 2 - 0.125 * g4) - 4 * R * g2 * std::pow(half, 4);
    return t1 + r1 * std::exp(2 * x) - r2 * std::exp(2 * x) + r3 * std::exp(4 * x) +
           std::pow(half, 5) * std::exp(6 * x);
}

double CorrectionResidual(double F, double P, double R, int passes, int rows)
{
    const double K =
        std::fabs(R - 1.0) > 1e-20 ? (R - 1.0) / std::log((1 - P) / (1 - P * R)) : (1 - P) / P;
    int N = rows;
    if (passes == 1 && N > 4)
        N = 4;
    else if (passes > 1 && N > 6)
        N = 6;
    const double g = 1.0 - std::exp(-1.0 / (N * F * K));
    const double h = CrossflowTerm(g, R, passes, rows);
    return ((1.0 - 1.0 / h) / R - P) / P;
}

double SolveCorrectionFactor(double P, double R, int passes, int rows)
{
    CorrectionState& s = correction();
    s.P = P;
    s.R = R;
    s.passes = passes;
    s.rows = rows;
    s.lastTrial = 0.97;
    // Temperatures that the arrangement reaches only below F = 0.3 have their factor searched
    // in steps down to 0.05; ones beyond its largest effectiveness have none (nearly 0: the
    // area they need has no bound).
    if (CorrectionResidual(0.3, P, R, passes, rows) < 0.0) {
        for (double hi = 0.3; hi > 0.0501; hi -= 0.025)
            if (CorrectionResidual(hi - 0.025, P, R, passes, rows) >= 0.0) {
                rtNewBis(correctionWithSlope, hi, hi - 0.025, hi, 1e-9);
                return s.lastTrial;
            }
        return NoCrossflowFactor;
    }
    rtNewBis(correctionWithSlope, 1.0, 0.3, 0.97, 1e-9);
    return s.lastTrial;
}

int CrossflowLmtd(CrossflowRecord& r)
{
    double a = r.t3, b = r.t4, d = r.t1, e = r.t2;
    const double m = std::min({r.t1, r.t2, r.t3, r.t4});
    if (d - m >= 0.0001 && e - m >= 0.0001) {
        std::swap(a, d);
        std::swap(b, e);
    }
    if (a >= e && b >= d) {
        const double lmtd = ideaLMTD(a, b, d, e);
        const double R = std::max((a - b) / (e - d), 1e-12);
        const double P = std::clamp((e - d) / (a - d), 1e-12, 0.999999999999);
        double F = 1.0;
        if (P >= 0.001 && R >= 0.001)
            F = SolveCorrectionFactor(P, R, r.passes, r.rows);
        if (!(F > 0.0))
            F = NoCrossflowFactor;
        else if (F >= 1.0)
            F = 1.0;
        r.F = F;
        r.P = P;
        r.R = R;
        r.mtd = lmtd * F;
    } else {
        r.mtd = 1.0;
    }
    return 0;
}

} // namespace tav::aircool
