// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell-side flow-stream analysis of the previous exchanger module.

#include "previous/VQTHERM/ShellStreamAnalysis.h"

#include "basekit/MsgBoxes.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/ShellSide.h"
#include "exchangers/vqtherm5/StreamAnalysis.h"
#include "previous/VQTHERM/BundleFlowAreas.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <cmath>
#include <cstdint>

namespace vq4::hx {

namespace {

constexpr double StreamZero = 1e-12;
/// The film coefficient of the stream shares: the current module's, the same method.
using StreamAnalysisFilmCoeff = ::StreamAnalysisFilmCoefficient;
constexpr double InToMetre = 0.0254, SquareFeetToM2 = 0.09290304;

/// The resistance of a leakage gap of width gap (m) and area a (m2) through a baffle of
/// thickness tb (m); c is the gap's entry coefficient.
double
leakageResistanceOf(double c, double tb, double gap, double w, double mu, double a, double rho)
{
    const double f = std::pow(gap * w * 0.264 / mu / a + 0.0035, -0.42);
    return (c * std::pow(tb / gap, -0.177) + 4.0 * f * tb / gap) / (2.0 * rho * a * a);
}

double inverseRoot(double n)
{
    return 1.0 / std::sqrt(n);
}

} // namespace

int ShellSideStreamAnalysis(double* h,
                            double* dP,
                            double* velocity,
                            double* area,
                            double pitch,
                            double od,
                            double ds,
                            double inletSpacing,
                            double centreSpacing,
                            double outletSpacing,
                            double baffleThickness,
                            int baffleType,
                            double cut,
                            double overlap,
                            double tubeLength,
                            double w,
                            double mu,
                            double muW,
                            double k,
                            double cp,
                            double rho,
                            double tubeHole,
                            double shellBaffle,
                            double bypass,
                            double passLane,
                            double rowsPerStrip,
                            int tubeCount,
                            int pattern)
{
    WorkRecords& r = records();
    Record& res = r.HtxResults;
    const auto failed = [&] {
        // An analysis that did not finish gives no coefficient and no pressure drop.
        *h = 0.0;
        *dP = 0.0;
        return -1;
    };
    const int style = r.General.i16(general::TEMAStyle);
    const double tf = style >= 1 && style <= 3 ? 2.0 : 1.0;
    const double top = r.Clearance.f64(clearance::CLR_BUNDLE_TOP_SPACE);
    const double bottom = r.Clearance.f64(clearance::CLR_BUNDLE_BOTTOM_SPACE);

    // Geometry in inches for the area routines.
    const double dbIn = ds - shellBaffle, dotlIn = ds - bypass;
    double gap = 0, pn = 0, pp = 0;
    TubeLayoutPitches(&gap, &pn, &pp);
    const double nc = CrossflowRowsByBaffleType(style, baffleType, ds, dotlIn, overlap, top, bottom,
                                                0, cut, od, passLane, pp);
    const double nss = std::fabs(rowsPerStrip) > StreamZero ? nc / rowsPerStrip : 0.0;
    const double windows = baffleType == 1 ? 2.0 : baffleType == 2 ? 3.0 : 1.0;

    // SI values.
    const double W = w / 7936.632, muSI = mu * 0.001, rhoSI = rho * 16.0185;
    const double tb = baffleThickness * InToMetre, dsb = shellBaffle * InToMetre,
                 dtb = tubeHole * InToMetre;
    const double P = pitch * InToMetre, Do = od * InToMetre, Ds = ds * InToMetre,
                 Dotl = dotlIn * InToMetre, wpp = passLane * InToMetre;
    const double lbi = inletSpacing * InToMetre, lbc = centreSpacing * InToMetre,
                 lbo = outletSpacing * InToMetre, length = tubeLength / 3.28083;
    const double bc = cut / 100.0;

    const double ssb =
        ShellBaffleLeakageArea(baffleType, overlap, tf, ds, dbIn, cut) * SquareFeetToM2;
    const double ns = leakageResistanceOf(2.03, tb, dsb, W, muSI, ssb, rhoSI);
    const double stb =
        TubeBaffleLeakageArea(style, baffleType, cut, ds, dotlIn, od + tubeHole, od, tubeCount) *
        SquareFeetToM2;
    if (!(std::fabs(tubeHole) > StreamZero) || !(std::fabs(stb) > StreamZero))
        return failed();
    const double nt = leakageResistanceOf(2.3, tb, dtb, W, muSI, stb, rhoSI);

    const int lanes = PassLaneFactor(r.TubeGeo.i16(tubes::TUB_PASSES));
    *area = ShellCrossflowArea(style, baffleType, ds, dotlIn, cut, overlap, centreSpacing, od,
                               passLane, tf, lanes, gap, pn);
    const double sm = *area * SquareFeetToM2 * windows;
    const double pnSI = pn * InToMetre;

    const double lc = Ds * bc;
    if (Ds - 2.0 * lc >= Dotl) {
        tav::res::ResourceScope scope(moduleResources());
        PrintfMsgBox(33613, lc);
        return 1;
    }
    const double sw =
        BaffleWindowFlowArea(baffleType, tf, cut, overlap, ds, dotlIn, tubeCount, od) *
        SquareFeetToM2;

    // Window resistance from the centre row's flow width.
    const double pc = pattern == 0 ? 1.414 * P : pattern == 1 ? 1.732 * P : P;
    const double across = (Dotl - Do) / pc + 1.0;
    const double width =
        pattern == 1 || pattern == 3 ? 2.0 * (P - Do) * (across - 1.0) + dsb : Ds - across * Do;
    const double smc = width * lbc;
    const double nw =
        baffleType == 3 ? 0.0 : 1.9 * std::exp(0.6856 * sw / smc) / (2.0 * rhoSI * sw * sw);

    // Bundle bypass with the pass lanes.
    double sb = BundleBypassArea(nss, dotlIn, centreSpacing, ds, top, bottom) * SquareFeetToM2;
    if (lanes >= 1)
        sb += lanes * wpp * lbc;
    const double cb = pattern == 0 || pattern == 1 ? 0.266 : 0.133;
    const double nb = ((Ds - 2.0 * lc) * cb / pnSI + 5.0 * nss) / (2.0 * rhoSI * sb * sb);

    const bool finned = r.TubeGeo.i16(tubes::TUB_FIN_CODE) != 0 &&
                        r.FinnedTube.i16(fins::FIN_SHELL_SIDE_METHOD) == 3;
    const double dIn = finned ? r.FinnedTube.f64(fins::FIN_EQUIVALENT_DIAM) : od;
    const double dr = dIn * InToMetre;

    double fc = 0.5, fp = 0, ncross = 0, np = 0, n = 0, re = 0;
    bool settled = false;
    for (int pass = 0; pass < 499; ++pass) {
        if (!(std::fabs(muSI * sm) > StreamZero))
            return failed();
        *velocity = 3.281 * W / rhoSI / sm;
        res.set<double>(results::velShellCrossAll, *velocity);
        re = W * fc * dr / (muSI * sm);
        res.set<double>(results::ReynoldShell, re);
        if (!(std::fabs(re) > StreamZero))
            return failed();
        const double f = IdealTubeBankFriction(pattern, re);
        if (!(std::fabs(pnSI * Ds) > StreamZero) || !(std::fabs(rhoSI * sm * sm) > StreamZero))
            return failed();
        ncross = f * nc / (2.0 * rhoSI * sm * sm);
        if (!(std::fabs(ncross) > StreamZero) || !(std::fabs(nb) > StreamZero))
            return failed();
        const double mix = inverseRoot(ncross) + inverseRoot(nb);
        np = 1.0 / (mix * mix) + nw;
        if (!(std::fabs(np) > StreamZero) || !(std::fabs(ns) > StreamZero) ||
            !(std::fabs(nt) > StreamZero))
            return failed();
        const double all = inverseRoot(np) + inverseRoot(nt) + inverseRoot(ns);
        n = 1.0 / (all * all);
        fp = std::sqrt(n / np);
        const double next = fp / (std::sqrt(ncross / nb) + 1.0);
        const bool done = std::fabs(next - fc) <= 1e-7;
        fc = next;
        if (done) {
            settled = true;
            break;
        }
    }
    if (!settled)
        return failed();
    const double kSI = k * 1.72958, cpSI = cp * 4186.82;
    const double pr = std::fabs(kSI) > StreamZero ? cpSI * muSI / kSI : 0.0;
    if (!(std::fabs(kSI) > StreamZero) || !(std::fabs(Do) > StreamZero) ||
        !(std::fabs(re) > StreamZero) || !(std::fabs(pr) > StreamZero))
        return failed();
    const double prWall = cpSI * muW * 0.001 / kSI;
    const double fb = fp / (std::sqrt(nb / ncross) + 1.0);
    const double fs = std::sqrt(n / ns), ft = std::sqrt(n / nt);

    const StreamAnalysisFilmCoeff film(dIn, w, mu, muW, k, tubeCount, int(cut * tubeCount / 100.0),
                                       ft, fc, fb, fs, 0.0, sm / SquareFeetToM2,
                                       sw / SquareFeetToM2, pattern, pr, prWall);
    *h = film.Coefficient();

    res.set<double>(results::fracCross, fc);
    res.set<double>(results::fracBypass, fb);
    res.set<double>(results::fracTubeLeak, ft);
    res.set<double>(results::fracShellLeak, fs);
    res.set<double>(results::fracCrossBypass, fc + fb);
    res.set<double>(results::velShellCross, 3.281 * fc * W / (rhoSI * sm));
    res.set<double>(results::velShellWindow, 3.281 * (fc + fb) * W / (rhoSI * sw));
    res.set<double>(results::velShellWindowAll, 3.281 * W / (rhoSI * sw));
    // Without an inlet spacing the inlet space is taken as a central one.
    const double inletShare = lbi > StreamZero ? lbi / lbc : 1.0;
    res.set<double>(results::velShellCrossIn, 3.281 * fc * W / (rhoSI * sm * inletShare));

    const double baffles = (length - (lbi + lbo)) / lbc + 1.0;
    res.set<std::int32_t>(results::nBaffles, std::int32_t(baffles));
    // The central spaces, then the two end spaces with their own spacing and cut tips.
    double sum = (baffles - 2.0) * W * W * n;
    const double tip = (1.0 - 2.0 * bc) * Ds;
    const double mean = (tip + Dotl) / 2.0;
    const double g = (fc + fb) * W;
    for (double end : {lbi, lbo}) {
        double nEnd = ncross * mean / tip;
        if (end > StreamZero)
            nEnd *= lbc / end;
        sum += g * g * (nEnd + nw / 2.0);
    }
    *dP = sum / 6894.76;
    return 0;
}

} // namespace vq4::hx
