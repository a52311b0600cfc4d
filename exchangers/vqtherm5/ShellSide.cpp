// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/ShellSide.h"

#include "engine/EngUnits.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/PropertyFits.h"
#include "exchangers/vqtherm5/StreamAnalysis.h"
#include "exchangers/vqtherm5/TubeSide.h"

#include <cmath>
#include <cstdint>

namespace {

using namespace vqt;

constexpr double Pi = 3.14159;
constexpr double Zero = 1e-12;
// Conversions of the SI forms.
constexpr double InToM = 0.0254, FtToM = 1.0 / 3.28083, LbhToKgs = 1.0 / 7936.632, CpToPas = 0.001,
                 CondToSi = 1.72958, CpToSi = 4186.82, RhoToSi = 16.0185, Ft2ToM2 = 0.09290304,
                 MsToFts = 3.281, HToUs = 1.0 / 5.6782, PaToPsi = 1.0 / tav::PaPerPsia;

} // namespace

double KernFrictionFactor(double re)
{
    double a = -0.186806, b = -0.40145;
    if (re < 40.0)
        a = -1.207519, b = 1.411639;
    else if (re < 100.0)
        a = -0.442507, b = -0.186044;
    else if (re < 300.0)
        a = -0.25013, b = -0.198553;
    else if (re < 1600.0)
        a = -0.249802, b = -0.199366;
    return std::pow(10.0, a * std::log10(re) + b);
}

int KernShellSideSI(double* alpha,
                    double* dP,
                    double* velocity,
                    double* area,
                    double pt,
                    double d0,
                    double ds,
                    double inletLb,
                    double centerLb,
                    double outletLb,
                    double tb,
                    double ls,
                    double m,
                    double mu,
                    double muW,
                    double k,
                    double cp,
                    double rho,
                    int pattern)
{
    // An end space left at 0 (none entered) is a centre space, as in the other methods.
    if (!(inletLb > Zero))
        inletLb = centerLb;
    if (!(outletLb > Zero))
        outletLb = centerLb;
    pt *= InToM, d0 *= InToM, ds *= InToM, inletLb *= InToM, centerLb *= InToM, outletLb *= InToM,
        tb *= InToM;
    ls *= FtToM;
    m *= LbhToKgs;
    mu *= CpToPas, muW *= CpToPas;
    k *= CondToSi, cp *= CpToSi, rho *= RhoToSi;
    const double c1 = pt - d0;
    const double ss = ds * c1 * centerLb / pt;
    const double ssI = ds * c1 * inletLb / pt;
    const double ssO = ds * c1 * outletLb / pt;
    const bool square = pattern == 1 || pattern == 2;
    const double de = square ? 4.0 * (pt * pt - Pi * d0 * d0 / 4.0) / (Pi * d0)
                             : 8.0 * (0.43 * pt * pt - Pi * d0 * d0 / 8.0) / (Pi * d0);
    if (std::fabs(ss) <= Zero)
        return -1;
    const double g = m / ss;
    *velocity = MsToFts * g / rho;
    *area = 10.76 * ss;
    const double re = g * de / mu;
    const double pr = cp * mu / k;
    const double ratio = mu / muW;
    const double alpha0 =
        0.36 * (k / de) * std::pow(re, 0.55) * std::cbrt(pr) * std::pow(ratio, 0.14);
    const int nb = int(std::ceil(ls / (centerLb + tb) - 1.0));
    if (std::fabs(rho * de * ratio) <= Zero)
        return -1;
    const double phi = std::pow(ratio, 0.14);
    const double gI = m / ssI, gO = m / ssO;
    const double dPC = 2.0 * KernFrictionFactor(re) * g * g * ds * (nb - 1) / (rho * de * phi);
    const double dPI = 2.0 * KernFrictionFactor(gI * de / mu) * gI * gI * ds / (rho * de * phi);
    const double dPO = 2.0 * KernFrictionFactor(gO * de / mu) * gO * gO * ds / (rho * de * phi);
    const vqt::Blocks& b = vqt::blocks();
    const bool briggs =
        b.tube.i16(vqt::HX_TUBES::tubeCode) != 0 && b.fin.i16(vqt::HX_FINTUBE::sMethod) == 3;
    *alpha = (briggs ? alpha0 * BriggsKatzYoungFactor(re) : alpha0) * HToUs;
    *dP = (dPI + dPC + dPO) * PaToPsi;
    return 0;
}

double IdealTubeBankNusselt(int pattern, double re, double pr, double prWall)
{
    if (re < 1.0)
        re = 1.0;
    double c = 0.0, m = 0.0;
    if (pattern == 2) {
        if (re <= 300.0)
            c = 0.742, m = 0.431;
        else if (re <= 200000.0)
            c = 0.211, m = 0.651;
        else
            c = 0.116, m = 0.7;
    } else {
        if (re <= 300.0)
            c = 1.309, m = 0.36;
        else if (re <= 200000.0)
            c = 0.273, m = 0.635;
        else
            c = 0.124, m = 0.7;
    }
    const double wall = re < 10.0 ? 1.0 : std::pow(pr / prWall, 0.26);
    return c * std::pow(re, m) * std::pow(pr, 0.34) * wall;
}

double IdealTubeBankFriction(int pattern, double re)
{
    if (pattern == 2 || pattern == 3) {
        if (re < 2000.0)
            return ((102.0 - 286.0 / re) / re + 207.0) / re + 0.272;
        return (2490.0 - (9.27e6 - 1e10 / re) / re) / re + 0.267;
    }
    if (re < 2000.0)
        return (((3350.0 - (1550.0 - 2410.0 / re) / re) / re + 247.0) / re) + 0.795;
    return (3390.0 - (9.84e6 - (1.33e10 - 5.99e12 / re) / re) / re) / re + 0.245;
}

double BaffleCentralAngle(double bc, double ds, double d)
{
    return 2.0 * BundleCutAngle(bc, ds, d);
}

int BellDelawareShellSide(double* dPcross,
                          double* dPwin,
                          double* h,
                          double* dPtotal,
                          double* vmax,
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
    const Blocks& b = blocks();
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    const int Ndiv = FlowDivision(style);
    const double dotl = ds - lbb;
    if (std::fabs(Ltp * InToM) <= Zero)
        return -1;
    double SMT = 0.0, XLTRP = 0.0, XLTRF = 0.0;
    TubeLayoutPitches(&SMT, &XLTRP, &XLTRF);
    const int NTpc = PassLaneFactor(b.tube.i16(HX_TUBES::tubePasses));
    const double overlap = b.baffles.f64(HX_BAFFLES::baffleOverlap);
    const double top = b.clearance.f64(HX_CLEARANCE::topNozzleSpaceToBundle);
    const double bottom = b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle);
    auto crossflow = [&](double lb) {
        return ShellCrossflowArea(style, baffleType, ds, dotl, bc, overlap, lb, dt, Lpl, Ndiv, NTpc,
                                  SMT, XLTRP);
    };
    const double smFt = crossflow(lbc);
    const bool inletOwn = Lbi != lbc, outletOwn = Lbo != lbc;
    const double smIFt = inletOwn ? crossflow(Lbi) : smFt;
    const double smOFt = outletOwn ? crossflow(Lbo) : smFt;
    *smOut = smFt;
    const double typeMult = baffleType == 1 ? 2.0 : (baffleType == 2 ? 3.0 : 1.0);
    const double sm = smFt * Ft2ToM2 * typeMult;
    const double SmI = smIFt * Ft2ToM2 * typeMult;
    const double SmO = smOFt * Ft2ToM2 * typeMult;
    // SI inputs.
    const double mSi = m * LbhToKgs, rhoSi = rho * RhoToSi, muSi = mu * CpToPas,
                 muWSi = muW * CpToPas, kSi = k * CondToSi, cpSi = cp * CpToSi;
    if (std::fabs(rhoSi) <= Zero || sm <= Zero)
        return -1;
    const double Vmax = mSi / (rhoSi * sm);
    *vmax = Vmax * MsToFts;
    const double vI = inletOwn ? mSi / (rhoSi * SmI) : Vmax;
    const double vO = outletOwn ? mSi / (rhoSi * SmO) : Vmax;
    if (std::fabs(muSi) <= Zero)
        return -1;
    const bool briggs = b.tube.i16(HX_TUBES::tubeCode) != 0 && b.fin.i16(HX_FINTUBE::sMethod) == 3;
    const double dtSi = dt * InToM;
    const double d = briggs ? b.fin.f64(HX_FINTUBE::Dreq) * InToM : dtSi;
    const double re = rhoSi * Vmax * d / muSi;
    const double ReI = inletOwn ? rhoSi * vI * d / muSi : re;
    const double ReO = outletOwn ? rhoSi * vO * d / muSi : re;
    if (std::fabs(kSi) <= Zero || std::fabs(dtSi) <= Zero)
        return -1;
    const double pr = cpSi * muSi / kSi, prW = cpSi * muWSi / kSi;
    const double nu = IdealTubeBankNusselt(pattern, re, pr, prW);
    double a0 = briggs ? BriggsKatzYoungFactor(re) * kSi * nu / d : kSi * nu / dtSi;
    // Cut and window correction: the share of the tubes in crossflow, Fc = 1 - 2 Fw, with the
    // window share Fw = (theta - sin theta)/(2 pi) of the tube-centre circle Dotl - Dt.
    const double theta = BaffleCentralAngle(bc, ds, dotl - dt);
    const double fc = 1.0 - (theta - std::sin(theta)) / Pi;
    const double jc = baffleType == 3 ? 1.0 : fc + 0.524 * std::pow(1.0 - fc, 0.32);
    const double lc = bc / 100.0 * ds;
    const double db = ds - lsb;
    const double ssb = ShellBaffleLeakageArea(baffleType, overlap, Ndiv, ds, db, bc) * Ft2ToM2;
    const double stb =
        TubeBaffleLeakageArea(style, baffleType, bc, ds, dotl, dt + ltb, dt, nt) * Ft2ToM2;
    const double rlm = (ssb + stb) / sm;
    // Without clearances there is no leakage: the share of the shell-to-baffle stream is then of
    // no weight (jl and rl are 1 whatever it is), 0 rather than 0 / 0.
    const double rs = ssb + stb > 0.0 ? ssb / (ssb + stb) : 0.0;
    const double jl = 0.4 * (1.0 - rs) + (0.6 + 0.4 * rs) * std::exp(-1.91 * rlm);
    const double sby = BundleBypassArea(rowsPerStrip, dotl, lbc, ds, top, bottom) * Ft2ToM2 +
                       lbc * InToM * Lpl * InToM;
    const double fsbp = sby / sm;
    const double ntcc = CrossflowRowsByBaffleType(style, baffleType, ds, dotl, overlap, top, bottom,
                                                  NTpc, bc, dt, Lpl, XLTRF);
    if (std::fabs(ntcc) <= Zero)
        return -1;
    const double noSeal = std::fabs(rowsPerStrip) > Zero ? ntcc / rowsPerStrip : 0.0;
    const double rss = noSeal / ntcc;
    const double Cbh = re < 100.0 ? 1.5 : 1.35;
    const double jb =
        std::fabs(rss) > 0.5 ? 1.0 : std::exp(-Cbh * fsbp * (1.0 - std::pow(2.0 * rss, 0.333333)));
    a0 *= jc * jl * jb;
    const double hUs = a0 * HToUs;
    // Pressure drop.
    const double dPbi = ntcc * IdealTubeBankFriction(pattern, re) * rhoSi * Vmax * Vmax / 2.0;
    const double KfI = inletOwn ? IdealTubeBankFriction(pattern, ReI) : 0.0;
    const double dPI = inletOwn ? ntcc * KfI * rhoSi * vI * vI / 2.0 : dPbi;
    const double dPO =
        outletOwn ? ntcc * IdealTubeBankFriction(pattern, ReO) * rhoSi * vO * vO / 2.0 : dPbi;
    const double dsSi = ds * InToM, lcSi = lc * InToM;
    const double x = (dsSi - 2.0 * lcSi) / dsSi;
    double sw = (dsSi * dsSi / 4.0) * (std::acos(x) - x * std::sqrt(1.0 - x * x));
    if (baffleType != 3)
        sw -= nt * (1.0 - fc) * Pi * dtSi * dtSi / 8.0;
    const double thetaB = 2.0 * std::acos(x);
    // Wetted perimeter of the window: the window tubes and the shell's arc Ds thetaB / 2.
    const double dw = 4.0 * sw / (Pi * dtSi * nt * (1.0 - fc) / 2.0 + dsSi * thetaB / 2.0);
    const double ncw = baffleType == 3 ? 0.0 : 0.8 * lc / XLTRP;
    double dPw = 0.0;
    if (re > 100.0)
        dPw = mSi * mSi * (2.0 + 0.6 * ncw) / (2.0 * sm * sw * rhoSi);
    else
        dPw = 26.0 * mSi * muSi * (ncw / ((Ltp - dt) * InToM) + lcSi / (dw * dw)) /
                  (std::sqrt(sm * sw) * rhoSi) +
              mSi * mSi / (sm * sw * rhoSi);
    const double p = -0.15 * (1.0 + rs) + 0.8;
    const double rl = std::exp(-1.33 * (1.0 + rs) * std::pow(rlm, p));
    const double Cbp = re < 100.0 ? 4.5 : 3.7;
    const double rb =
        rss >= 0.5 ? 1.0 : std::exp(-Cbp * fsbp * (1.0 - std::pow(2.0 * rss, 0.333333)));
    if (inletOwn && std::fabs(lbc + tb) <= Zero)
        return -1;
    const int nb = int(std::floor((l * 12.0) / (lbc + tb) - 1.0));
    const double win = rl * nb * dPw;
    double cross = (nb - 1) * dPbi * rb * rl + 2.0 * dPbi * rb * (1.0 + ncw / ntcc);
    if (SmO > Zero)
        cross += dPO;
    if (SmI > Zero)
        cross += dPI;
    *dPcross = cross * PaToPsi;
    *dPwin = win * PaToPsi;
    *h = hUs;
    *dPtotal = (cross + win) * PaToPsi;
    return 0;
}

int ShellSideMethodCoef(double* h,
                        double* dp,
                        double* velocity,
                        double* area,
                        double pt,
                        double d0,
                        double ds,
                        double lbi,
                        double lbc,
                        double lbo,
                        double tb,
                        int baffleType,
                        double bc,
                        double overlap,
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
                        double lpl,
                        double rowsPerStrip,
                        double nt,
                        int pattern)
{
    Blocks& b = blocks();
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    int method = b.general.i16(HX_GENERAL::shellSinglePhaseMethod);
    if (style == 5 || style == 6)
        method = 2;
    const int sMethod = b.fin.i16(HX_FINTUBE::sMethod);
    if (b.tube.i16(HX_TUBES::tubeCode) != 0 && (sMethod == 1 || sMethod == 2)) {
        const Block& f = b.fin;
        double dpdl = 0.0;
        const int code = FinnedShellCoefficient(
            m, mu, rho, cp, k, ds, bc, lbc, f.f64(HX_FINTUBE::nFins), f.f64(HX_FINTUBE::Dfo),
            f.f64(HX_FINTUBE::Dfr), f.f64(HX_FINTUBE::Lft), h, &dpdl);
        if (code == 0)
            *dp = dpdl * b.tube.f64(HX_TUBES::tubeLength);
        *velocity = b.results.f64(HX_RESULTS::shellVelocity);
        return code;
    }
    const double dotl = ds - lbb;
    double smt = 0.0, xltrp = 0.0, xltrf = 0.0;
    TubeLayoutPitches(&smt, &xltrp, &xltrf);
    const int ntpc = PassLaneFactor(b.tube.i16(HX_TUBES::tubePasses));
    const double sm = ShellCrossflowArea(style, baffleType, ds, dotl, bc, overlap, lbc, d0, lpl,
                                         FlowDivision(style), ntpc, smt, xltrp);
    if (std::fabs(rho * sm) > Zero)
        b.results.set(HX_RESULTS::crossflowVelocity, m / rho / sm / 3600.0);
    if (method == 1) {
        double cross = 0.0, win = 0.0;
        return BellDelawareShellSide(&cross, &win, h, dp, velocity, area, pt, d0, ds, lbi, lbc, lbo,
                                     tb, baffleType, bc, l, m, mu, muW, k, cp, rho, ltb, lsb, lbb,
                                     lpl, rowsPerStrip, nt, pattern);
    }
    if (method == 2)
        return KernShellSideSI(h, dp, velocity, area, pt, d0, ds, lbi, lbc, lbo, tb, l, m, mu, muW,
                               k, cp, rho, pattern);
    return ShellSideStreamAnalysis(h, dp, velocity, area, pt, d0, ds, lbi, lbc, lbo, tb, baffleType,
                                   bc, overlap, l, m, mu, muW, k, cp, rho, ltb, lsb, lbb, lpl,
                                   rowsPerStrip, nt, pattern);
}

namespace {

/// The annulus film coefficient and frictional gradient from its laminar Nusselt number: the
/// double-pipe turbulent method above Re 2000, blended linearly up to Re 4000.
void annulusFilm(double* h,
                 double* dpdl,
                 double nuL,
                 double re,
                 double pr,
                 double de,
                 double a,
                 double l,
                 double w,
                 double mu,
                 double muW,
                 double k,
                 double rho)
{
    double nuT = 0.0;
    if (re > 2000.0) {
        const int sp = module().shellPType;
        switch (blocks().general.i16(HX_GENERAL::pipeTurbulent)) {
        case 0:
            if ((sp == LIQCOOLING || sp == LIQHEATING) && re >= 40000.0 && re <= 1e6)
                nuT = LiquidTubeNusselt(re, pr);
            else if (pr >= 0.7 && pr <= 160.0)
                nuT = DittusBoelterNusselt(re, pr);
            else
                nuT = SeiderTateNusselt(re, pr, mu, muW);
            break;
        case 1:
            nuT = SeiderTateNusselt(re, pr, mu, muW);
            break;
        case 2:
            nuT = ColburnNusselt(re, pr);
            break;
        case 3:
            nuT = DittusBoelterNusselt(re, pr);
            break;
        case 4:
            nuT = FilonenkoNusselt(pr, re, de, l);
            break;
        default:
            nuT = LiquidTubeNusselt(re, pr);
            break;
        }
    }
    const double nuBlend = re <= 2000.0  ? nuL
                           : re < 4000.0 ? nuL + (nuT - nuL) * (re - 2000.0) / 2000.0
                                         : nuT;
    *h = nuBlend * k * 12.0 / de;
    double gravity = 0.0;
    TubeDPDXSplit(blocks().general.i16(HX_GENERAL::orientation), 1, DoublePipeFrictionFactor(re),
                  144.0 * w / (a * rho), rho, de, &gravity, dpdl);
}

} // namespace

int LongitudinalFlowCoef(double* h,
                         double* dpdl,
                         double l,
                         double da,
                         double dt,
                         double w,
                         double mu,
                         double muW,
                         double k,
                         double cp,
                         double rho,
                         unsigned n)
{
    // Annulus area and hydraulic diameter (in2, in).
    const double nd2 = double(n) * dt * dt;
    const double a = 0.78539 * (da * da - nd2);
    const double de = n == 1 ? da - dt : (da * da - nd2) / (da + double(n) * dt);
    const double re = 12.0 * de * w / (a * 2.41909 * mu);
    const double pr = 2.42 * mu * cp / k;
    double nuL = 0.0;
    if (re < 4000.0) {
        // Laminar Nusselt number of the diameter ratio, linear between the table's ratios.
        static constexpr double ratio[] = {0.05, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0};
        static constexpr double nu[] = {17.81, 11.91, 8.5, 6.58, 5.91, 5.58, 5.39};
        const double r = n > 1 ? std::sqrt(nd2 / (da * da)) : dt / da;
        int i = 0;
        while (i < 6 && r > ratio[i])
            ++i;
        nuL = i == 0 ? nu[0]
                     : nu[i - 1] +
                           (nu[i] - nu[i - 1]) * (r - ratio[i - 1]) / (ratio[i] - ratio[i - 1]);
    }
    annulusFilm(h, dpdl, nuL, re, pr, de, a, l, w, mu, muW, k, rho);
    return 0;
}

int FinnedAnnulusCoefficient(double* h,
                             double* dpdl,
                             double l,
                             double de,
                             double a,
                             double w,
                             double mu,
                             double muW,
                             double k,
                             double cp,
                             double rho)
{
    const double re = 12.0 * de * w / (a * 2.41909 * mu);
    const double pr = 2.42 * mu * cp / k;
    double nuL = 0.0;
    if (re < 4000.0)
        nuL = VdiMeanNusselt(pr, re, de, TubeEntryLength(re, pr, l, de));
    annulusFilm(h, dpdl, nuL, re, pr, de, a, l, w, mu, muW, k, rho);
    return 0;
}

double LongFlowWeight(double lbc, double ds)
{
    const double base = lbc / ds - 0.8;
    return base > 0.0 ? std::pow(base, 3.4) : 0.0;
}

int ShellSideCoefWithLongFlow(double* h,
                              double* dp,
                              double* velocity,
                              double* area,
                              double pt,
                              double d0,
                              double ds,
                              double lbi,
                              double lbc,
                              double lbo,
                              double tb,
                              int baffleType,
                              double bc,
                              double overlap,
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
                              double lpl,
                              double rowsPerStrip,
                              double nt,
                              int pattern)
{
    const int code = ShellSideMethodCoef(h, dp, velocity, area, pt, d0, ds, lbi, lbc, lbo, tb,
                                         baffleType, bc, overlap, l, m, mu, muW, k, cp, rho, ltb,
                                         lsb, lbb, lpl, rowsPerStrip, nt, pattern);
    const int style = blocks().general.i16(HX_GENERAL::TEMAStyle);
    const double j = style == 5 ? 0.0 : LongFlowWeight(lbc, ds);
    if (code != 0 || !(j > 0.0))
        return code;
    // Baffles far apart: part of the flow runs along the tubes as in an annulus.
    const unsigned x = (style >= 1 && style <= 3) ? 2u : 1u;
    double hLong = 0.0, dpLong = 0.0;
    LongitudinalFlowCoef(&hLong, &dpLong, blocks().tube.f64(HX_TUBES::tubeLength),
                         ds / std::sqrt(double(x)), d0, m, mu, muW, k, cp, rho, unsigned(nt) / x);
    *h = (j * hLong + *h) / (j + 1.0);
    return code;
}

int ShellSideZoneCoef(double* h, double* dp, double tw)
{
    Blocks& b = blocks();
    const int sp = module().shellPType;
    if (sp == CONDENSING || sp == EVAPORATIN) {
        PostErrorMsg(25383);
        return -1;
    }
    const STREAM_INFO s = unpackStreamInfo(b.shellStream);
    if (!(s.massFlow > Zero)) {
        PostErrorMsg(25384);
        return -1;
    }
    const int n = cutPoints();
    const bool vapour = sp == VAPCOOLING || sp == VAPHEATING;
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const double cp = shellMean(vapour ? vapCp : liqCp, n);
    const double mu = shellMean(vapour ? vapVisc : liqVisc, n);
    const double k = shellMean(vapour ? vapCond : liqCond, n);
    const double rho = shellMean(vapour ? vapDens : liqDens, n);
    const double mw = shellMean(vapour ? vapMW : liqMW, n);
    // Wall viscosity: the bulk value with user property data, else the curve's at the wall.
    const double muW = module().userPPDataID == 1
                           ? mu
                           : (vapour ? VapourViscosityAt(1, tw) : LiquidViscosityAt(1, tw));
    if (!(rho > Zero) || !(mu > Zero) || !(k > Zero) || !(mw > Zero) || !(cp > Zero) ||
        !(muW > Zero)) {
        PostErrorMsg(25424);
        return -1;
    }
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    double nt = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    double m = s.massFlow;
    double l = b.tube.f64(HX_TUBES::tubeLength);
    double cut = b.baffles.f64(HX_BAFFLES::baffleCut);
    double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    double dpFactor = 1.0;
    switch (style) {
    case 1:
    case 2:
    case 3:
        nt = std::floor(nt / 2.0);
        m /= style == 3 ? 4.0 : 2.0;
        l /= style == 1 ? 1.0 : (style == 2 ? 2.0 : 4.0);
        cut /= 2.0;
        ds /= std::sqrt(2.0);
        dpFactor = 2.0;
        break;
    case 4:
        m /= 2.0;
        l /= 2.0;
        break;
    default:
        break;
    }
    const double lbc = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    double hOut = 0.0, dpOut = 0.0, vel = 0.0, area = 0.0;
    int code = ShellSideCoefWithLongFlow(
        &hOut, &dpOut, &vel, &area, b.tube.f64(HX_TUBES::tubePitch),
        b.tube.f64(HX_TUBES::tubeOutDiameter), ds, b.baffles.f64(HX_BAFFLES::inletBaffleSpacing),
        lbc, b.baffles.f64(HX_BAFFLES::outletBaffleSpacing),
        b.baffles.f64(HX_BAFFLES::baffleThickness), b.baffles.i16(HX_BAFFLES::baffleType), cut,
        b.baffles.f64(HX_BAFFLES::baffleOverlap), l, m, mu, muW, k, cp, rho,
        b.clearance.f64(HX_CLEARANCE::tubeToBaffleHole),
        b.clearance.f64(HX_CLEARANCE::baffleToShellID),
        b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance),
        b.clearance.f64(HX_CLEARANCE::verticalPassPartitionWidth),
        b.misc.f64(HX_BUNDLE::tubeRowsPerSealingStrip), nt, b.tube.i16(HX_TUBES::tubeLayout));
    b.results.set(HX_RESULTS::shellVelocity, vel);
    b.results.set(HX_RESULTS::shellFlowArea, area);
    if (code != 0) {
        PostErrorMsg(25425);
        return -1;
    }
    *h = hOut;
    *dp = dpOut * dpFactor;
    return 0;
}
