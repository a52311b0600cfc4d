// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/TemperatureDifference.h"

#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/MeanTemperature.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/RootSolver.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace vqt;

enum class ShellKind
{
    J,
    GH,
    X
};

/// The counter-current transfer-unit factor 1/(NTU F) of (P, R).
double transferFactor(double P, double R)
{
    if (std::fabs(R - 1.0) > 1e-20)
        return (R - 1.0) / std::log((1.0 - P) / (1.0 - P * R));
    return (1.0 - P) / P;
}

/// The effectiveness that the shell reaches at trial F.
double shellEffectiveness(ShellKind kind, double F, double P, double R, int passes)
{
    const double N = 1.0 / (F * transferFactor(P, R));
    switch (kind) {
    case ShellKind::J:
        if (passes == 1) {
            if (std::fabs(R - 0.5) < 1e-20)
                return 1.0 - (1.0 + std::exp(-N)) / (2.0 + N);
            return 1.0 - ((2.0 * R - 1.0) / (2.0 * R + 1.0)) *
                             (2.0 * R + std::exp(-(R + 0.5) * N)) /
                             (2.0 * R - std::exp(-(R - 0.5) * N));
        }
        return 1.0 / (1.0 / (1.0 - std::exp(-N)) + R / (1.0 - std::exp(-R * N)) - 1.0 / N);
    case ShellKind::GH: {
        const double a = (2.0 * R + 1.0) * N / 4.0;
        const double b = (2.0 * R - 1.0) * N / 2.0;
        const double alpha = (1.0 - std::exp(-a)) / (2.0 * R + 1.0);
        const double beta =
            std::fabs(R - 0.5) < 1e-20 ? N / 2.0 : (1.0 - std::exp(-b)) / (2.0 * R - 1.0);
        const double Y =
            (std::exp(a) * ((2.0 * R + 1.0) * beta + 1.0) + 2.0 * R * alpha) / (1.0 - alpha);
        return (Y - 1.0) / (2.0 * R * std::exp(a) + Y);
    }
    case ShellKind::X: {
        auto partial = [](double y, int n) {
            double s = 0.0, term = 1.0;
            for (int j = 0; j <= n; ++j) {
                if (j > 0)
                    term *= y / j;
                s += term;
            }
            return s;
        };
        double sum = 0.0;
        for (int n = 0; n <= 10; ++n)
            sum +=
                (1.0 - std::exp(-N) * partial(N, n)) * (1.0 - std::exp(-R * N) * partial(R * N, n));
        return sum / (R * N);
    }
    }
    return P;
}

/// The F solve under way: P, R and the shell's passes, and the last factor tried.
struct FSolveContext
{
    double P, R;
    int passes;
    double lastF;
};
FSolveContext g_fSolve {0.0, 0.0, 1, 1.0};

/// The relative excess of the shell's effectiveness at factor F over P.
double fResidual(ShellKind kind, double F)
{
    g_fSolve.lastF = F;
    return (shellEffectiveness(kind, F, g_fSolve.P, g_fSolve.R, g_fSolve.passes) - g_fSolve.P) /
           g_fSolve.P;
}

/// The residual at F and its slope by a difference inside the bracket [a, b].
void residualAndSlope(ShellKind kind, double F, double* f, double* df, double a, double b)
{
    SlopeByDifference([kind](double x) { return fResidual(kind, x); }, F, f, df, a, b);
}

// The root finder's callbacks of the three shell kinds.
void JShellResidualAndSlope(double F, double* f, double* df, double a, double b)
{
    residualAndSlope(ShellKind::J, F, f, df, a, b);
}

void GHShellResidualAndSlope(double F, double* f, double* df, double a, double b)
{
    residualAndSlope(ShellKind::GH, F, f, df, a, b);
}

void XShellResidualAndSlope(double F, double* f, double* df, double a, double b)
{
    residualAndSlope(ShellKind::X, F, f, df, a, b);
}

/// F at which the shell's effectiveness is P, searched between 0.3 and 1.0. A shell that reaches
/// P only below F = 0.3 has its factor searched in steps down to 0.05 (the effectiveness of some
/// shells passes a largest value as the transfer units grow); one that reaches P at no factor
/// (P beyond its largest effectiveness) has none.
double solveF(ShellKind kind, double P, double R, int passes)
{
    g_fSolve = {P, R, passes, 1.0};
    const Residual callback = kind == ShellKind::J    ? JShellResidualAndSlope
                              : kind == ShellKind::GH ? GHShellResidualAndSlope
                                                      : XShellResidualAndSlope;
    auto search = [&](double hi, double lo) {
        const double root = rtNewBis(callback, hi, lo, 1.0e10, 1.0e-9);
        return root != 0.0 ? root : g_fSolve.lastF;
    };
    if (fResidual(kind, 0.3) < 0.0) {
        for (double hi = 0.3; hi > 0.0501; hi -= 0.025)
            if (fResidual(kind, hi - 0.025) >= 0.0)
                return search(hi, hi - 0.025);
        return NoCorrectionFactor;
    }
    // The converged root itself; the last evaluation lies a difference step away from it.
    return search(1.0, 0.3);
}

/// Terminal temperatures with no mean difference (a temperature cross, an end difference 0, a
/// stream running the wrong way): the factor nearly 0 into the results and a mean of nearly 0
/// of the terminal difference `scale` (at least 1 R), so that the area needed has no bound.
double noMeanDifference(double scale)
{
    blocks().results.set(HX_RESULTS::factorF, NoCorrectionFactor);
    return NoCorrectionFactor * std::max(1.0, std::fabs(scale));
}

} // namespace

double JShellF(double P, double R, int passes)
{
    return solveF(ShellKind::J, P, R, passes);
}

double GHShellF(double P, double R)
{
    return solveF(ShellKind::GH, P, R, 2);
}

double XShellF(double P, double R)
{
    return solveF(ShellKind::X, P, R, 1);
}

double CorrectedLMTD(double T1, double T2, double t1, double t2)
{
    Blocks& b = blocks();
    const double lmtd = ideaLMTD(T1, T2, t1, t2);
    if (!(lmtd > 0.0))
        return noMeanDifference(T1 - t1);
    double R = (T1 - T2) / (t2 - t1);
    double P = (t2 - t1) / (T1 - t1);
    if (R < 1e-12 || std::isnan(R))
        R = 1e-12;
    if (P < 1e-12 || std::isnan(P))
        P = 1e-12;
    if (P > 0.999999999999)
        P = 0.999999999999;
    const int passes = b.tube.i16(HX_TUBES::tubePasses);
    const int series = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInSeries));
    const bool counter = b.htSpec.i16(curveset::ctCurrentID) != 0;
    double F = 1.0;
    if (P >= 0.001 && R >= 0.001) {
        switch (b.general.i16(HX_GENERAL::TEMAStyle)) {
        case 0:
            F = counter ? EShellN_M(P, R, passes, series) : 1.0;
            break;
        case 1:
            F = passes == 4 ? EShellN_M(P, R, 2, 2) : 1.0;
            break;
        case 2:
        case 3:
            F = passes % 2 == 0 ? GHShellF(P, R) : 1.0;
            break;
        case 4:
            F = (passes % 2 == 0 || passes == 1) ? JShellF(P, R, passes) : 1.0;
            break;
        case 6:
            F = XShellF(P, R);
            break;
        default:
            F = 1.0;
            break;
        }
    }
    // A factor below one half is still the arrangement's factor: the area it needs is rated, and
    // the run warns of it. Terminal temperatures the arrangement cannot reach at all (no factor,
    // a temperature cross deeper than its passes allow) need an area without bound: the factor
    // is then taken as nearly 0, so that no rating passes such an exchanger off as one that
    // does the duty.
    if (!(F > 0.0))
        F = NoCorrectionFactor;
    else if (F >= 1.0)
        F = 1.0;
    b.results.set(HX_RESULTS::factorF, F);
    return lmtd * F;
}

double ExchangerMTD()
{
    Blocks& b = blocks();
    const STREAM_INFO t = unpackStreamInfo(b.tubeStream);
    const STREAM_INFO s = unpackStreamInfo(b.shellStream);
    const int tp = module().tubePType;
    const bool tubeHot = tp == 0 || tp == 2 || tp == 4;
    const STREAM_INFO& hot = tubeHot ? t : s;
    const STREAM_INFO& cold = tubeHot ? s : t;
    b.results.set(HX_RESULTS::factorF, 1.0);
    if (b.htSpec.i16(curveset::ctCurrentID) == 0) {
        // Co-current flow cannot take the cold outlet up to the hot one: outlets that meet or
        // cross have no mean difference.
        const double lmtd = coCurrentLMTD(hot.tIn, hot.tOut, cold.tIn, cold.tOut);
        if (!(hot.tOut > cold.tOut) || !(lmtd > 0.0))
            return noMeanDifference(hot.tIn - cold.tIn);
        return lmtd;
    }
    return CorrectedLMTD(hot.tIn, hot.tOut, cold.tIn, cold.tOut);
}

double ZoneMTD(int i)
{
    const Blocks& b = blocks();
    const int n = cutPoints();
    int ti = i, tj = i + 1;
    if (b.htCurve.i16(curve::tubeHeat) == 0 && b.general.i16(HX_GENERAL::tubeProcessType) == 3) {
        ti = n - 2 - i;
        tj = n - 1 - i;
    }
    const double dTa =
        std::fabs(tubePoint(tj, HX_CURVE_POINT::temp) - shellPoint(i + 1, HX_CURVE_POINT::temp));
    const double dTb =
        std::fabs(tubePoint(ti, HX_CURVE_POINT::temp) - shellPoint(i, HX_CURVE_POINT::temp));
    if (dTa == 0.0 || dTb == 0.0)
        return 0.0;
    if (std::fabs(dTa / dTb - 1.0) < 1e-4)
        return dTa;
    return (dTa - dTb) / std::log(dTa / dTb);
}

void ShellPassPR(double* pShell, double* r)
{
    const Blocks& b = blocks();
    const Block& c = b.htCurve;
    const STREAM_INFO t = unpackStreamInfo(b.tubeStream);
    const STREAM_INFO s = unpackStreamInfo(b.shellStream);
    const int tp = module().tubePType, sp = module().shellPType;
    auto pick = [](bool flag, double value, double terminal, bool test) {
        return (flag && (!test || value > 1e-12)) ? value : terminal;
    };
    double tIn, tOut, hIn, hOut;
    if (c.i16(curve::tubeHeat) == 1) {
        const bool sensible = tp == 1 || tp == 3;
        tIn = sensible ? t.tIn
                       : pick(c.i16(curve::tbubbleID) == 1, c.f64(curve::tubeBubT), t.tIn, true);
        tOut = sensible ? t.tOut
                        : pick(c.i16(curve::tdewID) == 1, c.f64(curve::tubeDewT), t.tOut, true);
        const bool hs = sp == 0 || sp == 2;
        hIn = hs ? s.tIn : pick(c.i16(curve::sdewID) == 1, c.f64(curve::shellDewT), s.tIn, true);
        hOut =
            hs ? s.tOut : pick(c.i16(curve::sbubbleID) == 1, c.f64(curve::shellBubT), s.tOut, true);
    } else {
        const bool hs = tp == 0 || tp == 2;
        hIn = hs ? t.tIn : pick(c.i16(curve::tdewID) == 1, c.f64(curve::tubeDewT), t.tIn, false);
        hOut =
            hs ? t.tOut : pick(c.i16(curve::tbubbleID) == 1, c.f64(curve::tubeBubT), t.tOut, false);
        const bool cs = sp == 1 || sp == 3;
        tIn = cs ? s.tIn : pick(c.i16(curve::sbubbleID) == 1, c.f64(curve::shellBubT), s.tIn, true);
        tOut = cs ? s.tOut : pick(c.i16(curve::sdewID) == 1, c.f64(curve::shellDewT), s.tOut, true);
    }
    const double P = std::fabs((tOut - tIn) / (hIn - tIn));
    const double R = std::fabs((hIn - hOut) / (tOut - tIn));
    const double N = double(b.shell.i16(HX_SHELL::shellPasses)) *
                     double(b.shell.i16(HX_SHELL::shellsInParallel)) *
                     double(b.shell.i16(HX_SHELL::shellsInSeries));
    const double X = (R * P - 1.0) / (P - 1.0);
    *pShell = R == 1.0 ? P / (N - (N - 1.0) * P)
                       : (1.0 - std::pow(X, 1.0 / N)) / (R - std::pow(X, 1.0 / N));
    *r = R;
}

double FtFactor()
{
    const Blocks& b = blocks();
    if (b.htSpec.i16(curveset::ctCurrentID) == 1 && b.tube.i16(HX_TUBES::tubePasses) == 1 &&
        b.shell.i16(HX_SHELL::shellPasses) == 1)
        return 1.0;
    double P = 0.0, R = 0.0;
    ShellPassPR(&P, &R);
    if (!std::isfinite(P) || !std::isfinite(R) || !(P > 0.0))
        return 1.0;
    // The 1-2 shell's factor (Bowman, Mueller and Nagle); at R = 1 its limit,
    // sqrt 2 P / (1 - P) / ln((2 - P (2 - sqrt 2)) / (2 - P (2 + sqrt 2))). Terminal temperatures
    // the shell cannot reach (past its limit effectiveness) have no factor: nearly 0, so that no
    // area passes such an exchanger off as one that does the duty. A factor below one half is
    // still the shell's.
    double F = NoCorrectionFactor;
    if (std::fabs(R - 1.0) < 1e-6) {
        const double s2 = std::sqrt(2.0);
        const double q = (2.0 - P * (2.0 - s2)) / (2.0 - P * (2.0 + s2));
        if (P < 1.0 && q > 1.0)
            F = s2 * P / (1.0 - P) / std::log(q);
    } else {
        const double S = std::sqrt(R * R + 1.0);
        const double q1 = (1.0 - P) / (1.0 - R * P);
        const double q2 = (2.0 / P - 1.0 - R + S) / (2.0 / P - 1.0 - R - S);
        if (q1 > 0.0 && q2 > 0.0 && q2 != 1.0)
            F = (S / (R - 1.0)) * std::log(q1) / std::log(q2);
    }
    if (!(F > 0.0) || !std::isfinite(F))
        return NoCorrectionFactor;
    return std::min(F, 1.0);
}
