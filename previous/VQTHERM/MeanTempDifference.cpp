// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mean temperature differences and the correction factor F of the previous exchanger module.
#include "previous/VQTHERM/MeanTempDifference.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <cmath>
#include <cstdint>

namespace vq4::hx {

namespace {

using i16 = std::int16_t;
constexpr double MtdZero = 1e-12;

/// The log mean of two end differences: the first when they are (nearly) equal, 0 when either
/// end closes or they lie on opposite sides (the log mean tends to 0 there).
double logMean(double d1, double d2, double equalBand)
{
    if (std::fabs(d2) <= MtdZero || std::fabs(d1) <= MtdZero)
        return 0.0;
    const double ratio = d1 / d2;
    if (std::fabs(ratio - 1.0) <= equalBand)
        return d1;
    if (ratio <= 0.0)
        return 0.0;
    return (d1 - d2) / std::log(ratio);
}

struct Terminals
{
    double hotIn, hotOut, coldIn, coldOut;
};

/// The hot and cold terminals: the tube side is hot for vapour and liquid cooling and for
/// condensation.
Terminals terminals()
{
    const WorkRecords& r = records();
    const double tIn = r.TubeSideData.f64(side::TUB_TEMP_IN);
    const double tOut = r.TubeSideData.f64(side::TUB_TEMP_OUT);
    const double sIn = r.ShellSideData.f64(side::SHL_TEMP_IN);
    const double sOut = r.ShellSideData.f64(side::SHL_TEMP_OUT);
    const int t = state().tubePType;
    if (t == VAPCOOLING || t == LIQCOOLING || t == CONDENSING)
        return {tIn, tOut, sIn, sOut};
    return {sIn, sOut, tIn, tOut};
}

/// The shell passes in series that the temperatures are shared between. Shells in parallel
/// each work over the whole range and add none (counting them as passes in series would raise
/// F and shrink the area the duty needs).
int shellPassCount()
{
    const Record& g = records().ShellGeo;
    const int n = g.i16(shell::SHL_HX_N_SERIES) * g.i16(shell::SHL_PASS_SHELL);
    return n < 1 ? 1 : n;
}

double pointT(int sideIndex, int i)
{
    return records().htCrvProp.f64(curves::point(sideIndex, i) + curves::pointTemperature);
}

bool onePassCounterCurrent()
{
    const WorkRecords& r = records();
    return r.HeatCurveSpec.i16(curvesettings::CT_CURRENT_ID) == 1 &&
           r.TubeGeo.i16(tubes::TUB_PASSES) == 1 && r.ShellGeo.i16(shell::SHL_PASS_SHELL) == 1;
}

} // namespace

double ShellPassEffectiveness(double P, double R, int n, bool exactOne)
{
    if (n <= 1)
        return P;
    const bool equalCapacities = exactOne ? R == 1.0 : std::fabs(R - 1.0) <= MtdZero;
    if (equalCapacities)
        return P / (n - (n - 1) * P);
    const double B = (P * R - 1.0) / (P - 1.0);
    const double root = std::pow(B, 1.0 / n);
    return (1.0 - root) / (R - root);
}

double OneTwoFactor(double P1, double R)
{
    const double S = std::sqrt(R * R + 1.0);
    if (std::fabs(R - 1.0) <= 1e-9) {
        // Equal capacities: the limit of the formula, F = (sqrt2 P/(1-P)) / ln(a/b).
        const double a = 2.0 / P1 - 2.0 + S, b = 2.0 / P1 - 2.0 - S;
        if (!(P1 < 1.0) || !(a / b > 0.0))
            return -1.0;
        return (S * P1 / (1.0 - P1)) / std::log(a / b);
    }
    const double q = (1.0 - P1) / (1.0 - P1 * R);
    if (!(q > 0.0))
        return -1.0;
    const double a = 2.0 / P1 - 1.0 - R + S, b = 2.0 / P1 - 1.0 - R - S;
    if (!(a / b > 0.0))
        return -1.0;
    return (S / (R - 1.0)) * std::log(q) / std::log(a / b);
}

double ExchangerLMTD()
{
    const WorkRecords& r = records();
    if (r.HeatCurveSpec.i16(curvesettings::CT_CURRENT_ID) == 0) {
        const double d1 = std::fabs(r.ShellSideData.f64(side::SHL_TEMP_IN) -
                                    r.TubeSideData.f64(side::TUB_TEMP_IN));
        const double d2 = std::fabs(r.ShellSideData.f64(side::SHL_TEMP_OUT) -
                                    r.TubeSideData.f64(side::TUB_TEMP_OUT));
        return logMean(d1, d2, 0.0);
    }
    const Terminals t = terminals();
    return logMean(t.hotIn - t.coldOut, t.hotOut - t.coldIn, 0.01);
}

double ZoneMTD(int i)
{
    const WorkRecords& r = records();
    const int n = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    double t1a = pointT(0, i + 1), t1b = pointT(0, i);
    // A heated liquid whose tube curve runs the other way: its points pair with the shell's
    // from the far end (point i of the shell with tube point n - 1 - i).
    if (r.htCrvProp.i16(curves::TUB_HEATING_ID) == 0 &&
        r.General.i16(general::TUB_PROCESS_TYPE) == LIQHEATING && n >= 2) {
        t1a = pointT(0, n - 2 - i);
        t1b = pointT(0, n - 1 - i);
    }
    const double d1 = std::fabs(t1a - pointT(1, i + 1));
    const double d2 = std::fabs(t1b - pointT(1, i));
    return logMean(d1, d2, 0.0);
}

void ShellPassPR(double* P1, double* R)
{
    const Terminals t = terminals();
    *R = (t.hotIn - t.hotOut) / (t.coldOut - t.coldIn);
    const double P = (t.coldOut - t.coldIn) / (t.hotIn - t.coldIn);
    *P1 = ShellPassEffectiveness(P, *R, shellPassCount(), false);
}

void PhaseLimitPR(double* P1, double* R)
{
    const WorkRecords& r = records();
    const Record& c = r.htCrvProp;
    const double tIn = r.TubeSideData.f64(side::TUB_TEMP_IN);
    const double tOut = r.TubeSideData.f64(side::TUB_TEMP_OUT);
    const double sIn = r.ShellSideData.f64(side::SHL_TEMP_IN);
    const double sOut = r.ShellSideData.f64(side::SHL_TEMP_OUT);
    auto limit = [&](std::size_t idAt, std::size_t tAt, double terminal, bool guarded) {
        const double v = c.f64(tAt);
        if (c.i16(idAt) == 1 && (!guarded || v > MtdZero))
            return v;
        return terminal;
    };
    const int tp = state().tubePType, sp = state().shellPType;
    double hIn = 0, hOut = 0, cIn = 0, cOut = 0;
    if (c.i16(curves::TUB_HEATING_ID) != 1) {
        hIn = limit(curves::TUB_DEW_ID, curves::TUB_DEW_TEMP, tIn, false);
        hOut = limit(curves::TUB_BUBBLE_ID, curves::TUB_BUB_TEMP, tOut, false);
        if (tp == VAPCOOLING || tp == LIQCOOLING)
            hIn = tIn, hOut = tOut;
        cIn = limit(curves::SHL_BUBBLE_ID, curves::SHL_BUB_TEMP, sIn, true);
        cOut = limit(curves::SHL_DEW_ID, curves::SHL_DEW_TEMP, sOut, true);
        if (sp == VAPHEATING || sp == LIQHEATING)
            cIn = sIn, cOut = sOut;
    } else {
        hIn = limit(curves::SHL_DEW_ID, curves::SHL_DEW_TEMP, sIn, true);
        hOut = limit(curves::SHL_BUBBLE_ID, curves::SHL_BUB_TEMP, sOut, true);
        if (sp == VAPCOOLING || sp == LIQCOOLING)
            hIn = sIn, hOut = sOut;
        cIn = limit(curves::TUB_BUBBLE_ID, curves::TUB_BUB_TEMP, tIn, true);
        cOut = limit(curves::TUB_DEW_ID, curves::TUB_DEW_TEMP, tOut, true);
        if (tp == VAPHEATING || tp == LIQHEATING)
            cIn = tIn, cOut = tOut;
    }
    const double P = std::fabs((cOut - cIn) / (hIn - cIn));
    *R = std::fabs((hIn - hOut) / (cOut - cIn));
    *P1 = ShellPassEffectiveness(P, *R, shellPassCount(), true);
}

double FtFactor()
{
    if (onePassCounterCurrent())
        return 1.0;
    double P1 = 0, R = 0;
    PhaseLimitPR(&P1, &R);
    const double F = OneTwoFactor(P1, R);
    if (!(std::fabs(F) > 0.5 && std::fabs(F) < 1.0))
        return 1.0;
    return F;
}

double CorrectedExchangerMTD()
{
    WorkRecords& r = records();
    const double lmtd = ExchangerLMTD();
    if (r.HeatCurveSpec.i16(curvesettings::CT_CURRENT_ID) == 0)
        return lmtd;
    double F = 1.0;
    if (!onePassCounterCurrent()) {
        double P1 = 0, R = 0;
        ShellPassPR(&P1, &R);
        const double q = (1.0 - P1) / (1.0 - P1 * R);
        // A non-positive logarithm argument: no correction; an undefined factor (the
        // arrangement cannot reach the temperatures) is held at the lower bound below.
        F = !(q > 0.0) && std::fabs(R - 1.0) > 1e-9 ? 1.0 : OneTwoFactor(P1, R);
        if (F < 0.0 && q > 0.0)
            F = std::nan("");
    }
    if (!(std::fabs(F) > 0.3))
        F = 0.3;
    else if (std::fabs(F) >= 1.0)
        F = 1.0;
    r.HtxResults.set<double>(results::HX_LMTD_FACTOTR, F);
    return lmtd * F;
}

} // namespace vq4::hx
