// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/StreamAnalysis.h"

#include "engine/EngUnits.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ShellSide.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double Zero = 1e-12;
constexpr double InToM = 0.0254, FtToM = 1.0 / 3.28083, LbhToKgs = 1.0 / 7936.632, CpToPas = 0.001,
                 RhoToSi = 16.0185, Ft2ToM2 = 0.09290304, MsToFts = 3.281;

/// Hydraulic resistance of a leakage gap of width gap (m) through a baffle of thickness tb (m)
/// with area s (m2).
double leakageResistance(double tb, double gap, double m, double mu, double s, double rho)
{
    const double ratio = tb / gap;
    return (2.03 * std::pow(ratio, -0.177) +
            4.0 * ratio * std::pow(0.264 * m * gap / (mu * s) + 0.0035, -0.42)) /
           (2.0 * rho * s * s);
}

/// Two resistances in parallel.
double parallel(double a, double b)
{
    const double s = 1.0 / std::sqrt(a) + 1.0 / std::sqrt(b);
    return 1.0 / (s * s);
}

} // namespace

double StreamAnalysisFilmCoefficient::CrossflowReynolds() const
{
    if (mu_ * sm_ == 0.0)
        return 0.0;
    const double r = windowShare();
    return (d_ / 12.0) * m_ / (2.41909 * mu_ * sm_) *
           (0.85 * fcr_ + 0.02 * ft_ * (1.0 - 2.0 * r) + 0.02 * fx_ + 0.01 * fs_ + 0.1 * fb_);
}

double StreamAnalysisFilmCoefficient::WindowReynolds() const
{
    if (mu_ * sw_ == 0.0)
        return 0.0;
    const double r = windowShare();
    return (d_ / 12.0) * m_ / (2.41909 * mu_ * sw_) *
           (0.85 * fcr_ + 0.04 * ft_ * r + 0.02 * fx_ + 0.01 * fs_ + 0.1 * fb_);
}

double StreamAnalysisFilmCoefficient::Coefficient() const
{
    const double r = windowShare();
    const double hc =
        IdealTubeBankNusselt(pattern_, CrossflowReynolds(), pr_, prWall_) * k_ / (d_ / 12.0);
    const double hw =
        IdealTubeBankNusselt(pattern_, WindowReynolds(), pr_, prWall_) * k_ / (d_ / 12.0);
    return ((1.0 - 2.0 * r) * hc + 2.0 * r * hw) * std::pow(mu_ / muW_, 0.14);
}

int ShellSideStreamAnalysis(double* alpha,
                            double* dP,
                            double* vcross,
                            double* smOut,
                            double Ltp,
                            double dt,
                            double ds,
                            double Lbi,
                            double lbc,
                            double Lbo,
                            double tb,
                            int baffleType,
                            double bc,
                            double xOvLap,
                            double l,
                            double m,
                            double mu,
                            double muW,
                            double k,
                            double cp,
                            double rho,
                            double ltb,
                            double lsb,
                            double lbb,
                            double Lpl,
                            double rowsPerStrip,
                            double nt,
                            int pattern)
{
    using namespace vqt;
    Blocks& b = blocks();
    auto fail = [&] {
        *alpha = 1.0;
        *dP = 1.0 / tav::PaPerPsia;
        return -1;
    };
    (void)Ltp;
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    const int Ndiv = FlowDivision(style);
    const double db = ds - lsb;
    double dotl = ds - lbb;
    double SMT = 0.0, XLTRP = 0.0, XLTRF = 0.0;
    TubeLayoutPitches(&SMT, &XLTRP, &XLTRF);
    const double top = b.clearance.f64(HX_CLEARANCE::topNozzleSpaceToBundle);
    const double bottom = b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle);
    const double ncross = CrossflowRowsByBaffleType(style, baffleType, ds, dotl, xOvLap, top,
                                                    bottom, 0, bc, dt, Lpl, XLTRF);
    const double noSeal = std::fabs(rowsPerStrip) > Zero ? ncross / rowsPerStrip : 0.0;
    const double bTypeFf = baffleType == 1 ? 2.0 : (baffleType == 2 ? 3.0 : 1.0);
    // SI inputs.
    const double mSi = m * LbhToKgs, muSi = mu * CpToPas, rhoSi = rho * RhoToSi;
    const double tbSi = tb * InToM, lsbSi = lsb * InToM, ltbSi = ltb * InToM;
    const double ss = ShellBaffleLeakageArea(baffleType, xOvLap, Ndiv, ds, db, bc) * Ft2ToM2;
    const double ns = leakageResistance(tbSi, lsbSi, mSi, muSi, ss, rhoSi);
    const double st =
        TubeBaffleLeakageArea(style, baffleType, bc, ds, dotl, dt + ltb, dt, nt) * Ft2ToM2;
    if (std::fabs(ltb) <= Zero || std::fabs(st) <= Zero)
        return fail();
    const double ntr = leakageResistance(tbSi, ltbSi, mSi, muSi, st, rhoSi);
    const int NTpc = PassLaneFactor(b.tube.i16(HX_TUBES::tubePasses));
    const double smFt = ShellCrossflowArea(style, baffleType, ds, dotl, bc, xOvLap, lbc, dt, Lpl,
                                           Ndiv, NTpc, SMT, XLTRP);
    *smOut = smFt;
    const double sm = smFt * Ft2ToM2 * bTypeFf;
    const double lc = bc / 100.0 * ds;
    if (!(ds - 2.0 * lc < dotl))
        dotl = ds - 2.0 * lc + 1e-12;
    const double swFt = TotalNetWindowFlowArea(baffleType, Ndiv, bc, xOvLap, ds, dotl, nt, dt);
    const double sw = swFt * Ft2ToM2;
    // Window resistance.
    const double p1 =
        (pattern == 1) ? 1.732 * Ltp : ((pattern == 2 || pattern == 3) ? Ltp : 1.414 * Ltp);
    const double nRow = (dotl - dt) / p1 + 1.0;
    const double lbcSi = lbc * InToM;
    const double am = (pattern == 1 || pattern == 3)
                          ? (2.0 * (nRow - 1.0) * (Ltp - dt) + lsb) * InToM * lbcSi
                          : (ds - nRow * dt) * InToM * lbcSi;
    const double nw =
        baffleType == 3 ? 0.0 : 1.9 * std::exp(0.6856 * sw / am) / (2.0 * rhoSi * sw * sw);
    // Bypass and pass lanes.
    const double sb = BundleBypassArea(noSeal, dotl, lbc, ds, top, bottom) * Ft2ToM2;
    const double Slane = NTpc >= 1 ? NTpc * lbcSi * Lpl * InToM : 0.0;
    const double c = pattern == 2 ? 0.266 : 0.133;
    const double Ptp = XLTRP;
    const double nb0 = (c * (ds - 2.0 * lc) / Ptp + 5.0 * noSeal) / (2.0 * rhoSi * sb * sb);
    double nlane = 0.0, nbp = nb0;
    if (Slane > Zero) {
        nlane = c * (ds - 2.0 * lc) / Ptp / (2.0 * rhoSi * Slane * Slane);
        nbp = parallel(nb0, nlane);
    }
    const bool briggs = b.tube.i16(HX_TUBES::tubeCode) != 0 && b.fin.i16(HX_FINTUBE::sMethod) == 3;
    const double d = (briggs ? b.fin.f64(HX_FINTUBE::Dreq) : dt) * InToM;
    double fcr = 0.5, nc0 = 0.0, np = 0.0, na = 0.0, ncb = 0.0, re = 0.0;
    for (int pass = 1;; ++pass) {
        if (pass >= 500)
            return fail();
        const double previous = fcr;
        if (std::fabs(muSi * sm) <= Zero)
            return fail();
        re = d * mSi * fcr / (muSi * sm);
        b.results.set(HX_RESULTS::shellRe, re);
        if (std::fabs(re) <= Zero)
            return fail();
        const double kf = IdealTubeBankFriction(pattern, re);
        if (std::fabs(ds * Ptp) <= Zero || std::fabs(rhoSi * sm * sm) <= Zero)
            return fail();
        nc0 = ncross * kf / (2.0 * rhoSi * sm * sm);
        if (std::fabs(nc0) <= Zero || std::fabs(nbp) <= Zero)
            return fail();
        ncb = parallel(nc0, nbp);
        na = nw + ncb;
        if (std::fabs(na) <= Zero || std::fabs(ns) <= Zero || std::fabs(ntr) <= Zero)
            return fail();
        const double sum = 1.0 / std::sqrt(na) + 1.0 / std::sqrt(ns) + 1.0 / std::sqrt(ntr);
        np = 1.0 / (sum * sum);
        fcr = std::sqrt(np / na) / (1.0 + std::sqrt(nc0 / nbp));
        if (!(std::fabs(fcr - previous) > 0.0001))
            break;
    }
    const double kSi = k * 1.72958, cpSi = cp * 4186.82;
    if (std::fabs(kSi) <= Zero)
        return fail();
    const double pr = cpSi * muSi / kSi;
    if (std::fabs(dt) <= Zero || std::fabs(re) <= Zero || std::fabs(pr) <= Zero)
        return fail();
    const double PrWall = cpSi * muW * CpToPas / kSi;
    const double fb = std::sqrt(np / na) / (1.0 + std::sqrt(nbp / nc0));
    const double fs = std::sqrt(np / ns);
    const double ft = std::sqrt(np / ntr);
    const double gapShare = std::sqrt(nbp) * fb / std::sqrt(nb0);
    const double laneShare = Slane > Zero ? std::sqrt(nbp) * fb / std::sqrt(nlane) : 0.0;
    const StreamAnalysisFilmCoefficient film(d / InToM, m, mu, muW, k, int(nt),
                                             int(nt * bc / 100.0), ft, fcr, fb, fs, 0.0,
                                             sm / Ft2ToM2, swFt, pattern, pr, PrWall);
    double h = film.Coefficient();
    if (briggs)
        h *= BriggsKatzYoungFactor(re);
    const double fractions[5] = {fcr, gapShare, ft, fs, laneShare};
    for (int i = 0; i < 5; ++i)
        b.results.set(HX_RESULTS::streamFractions + 8 * std::size_t(i), fractions[i]);
    const double lbiSi = Lbi * InToM, lboSi = Lbo * InToM;
    const double crossflow = MsToFts * fcr * mSi / (rhoSi * sm);
    b.results.set(HX_RESULTS::streamVelocities, crossflow);
    b.results.set(HX_RESULTS::windowVelocity, MsToFts * (fb + fcr) * mSi / (rhoSi * sw));
    b.results.set(HX_RESULTS::idealWindowVelocity, MsToFts * mSi / (rhoSi * sw));
    b.results.set(HX_RESULTS::idealCrossflowVelocity, MsToFts * mSi / (rhoSi * sm));
    b.results.set(HX_RESULTS::inletCrossflowVelocity,
                  std::fabs(lbcSi) > Zero && std::fabs(lbiSi) > Zero
                      ? MsToFts * fcr * mSi / (rhoSi * sm * lbiSi / lbcSi)
                      : 0.0);
    *vcross = crossflow;
    const double lSi = l * FtToM;
    const int nBaffles = int((lSi - lbiSi - lboSi) / lbcSi + 1.0);
    b.results.set<std::int32_t>(HX_RESULTS::baffleCount, nBaffles);
    double drop = (nBaffles - 1) * mSi * mSi * np;
    const double wcut = (1.0 - 2.0 * bc / 100.0) * ds;
    const double mean = (dotl + wcut) / 2.0;
    const double end = std::pow(mSi * (fb + fcr), 2.0) * (mean / wcut) * ncb;
    drop += end * (std::fabs(lbiSi) > Zero ? lbcSi / lbiSi : 1.0);
    drop += end * (std::fabs(lboSi) > Zero ? lbcSi / lboSi : 1.0);
    *alpha = h;
    *dP = drop / tav::PaPerPsia;
    return 0;
}
