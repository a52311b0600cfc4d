// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/TubeSide.h"

#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/PropertyFits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace vqt;

constexpr double Pi = 3.14159;
constexpr double Zero = 1e-12;

/// Wall viscosity of the tube fluid: the bulk value with user property data, otherwise the
/// curve's viscosity of the phase at the wall temperature.
double wallViscosity(double mu, bool liquid, double tw)
{
    if (module().userPPDataID == 1)
        return mu;
    return liquid ? LiquidViscosityAt(0, tw) : VapourViscosityAt(0, tw);
}

/// Flow area of one tube pass (ft2), less the turbulator inserts' cross-section.
double passFlowArea(double nTubes, int passes, double d)
{
    const Blocks& b = blocks();
    double area = Pi * d * d / 4.0 * nTubes / passes;
    if (b.tube.i16(HX_TUBES::tubeType) == 1)
        area -= nTubes * b.tube.f64(HX_TUBES::turbulatorArea) / passes;
    return area;
}

struct TubeFluid
{
    double rho, mu, k, cp, beta;
    bool liquid;
};

/// Nusselt number of the tube side from Re up (laminar, turbulent, blended).
/// With `enhanced` the internally enhanced tube's coefficient stands for the turbulent one.
double tubeNusselt(const TubeFluid& f,
                   double re,
                   double pr,
                   double muW,
                   double tw,
                   double tBulk,
                   const double* enhanced = nullptr)
{
    const Blocks& b = blocks();
    const double dIn = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double d = dIn / 12.0;
    const double length = b.tube.f64(HX_TUBES::tubeLength);
    double nuLam = 0.0, nuTurb = 0.0;
    if (re < 4000.0) {
        const double le = TubeEntryLength(re, f.liquid ? pr : pr, length, dIn);
        const double gz = GraetzNumber1(dIn, re, pr, le / 2.0);
        const double gr = GrashofNumber1(dIn, f.beta, f.mu, f.rho, std::fabs(tBulk - tw));
        if (b.general.i16(HX_GENERAL::tubeLaminarMethod) == 1)
            nuLam = VdiMeanNusselt(pr, re, dIn, le);
        else
            nuLam = EubankProctorCoef(d, le, f.k, muW, f.mu, pr, gr, gz) * d / f.k;
        nuLam = std::max(nuLam, 4.46);
    }
    if (re > 2000.0)
        nuTurb = TubeTurbulentNusselt(b.general.i16(HX_GENERAL::tubeTurbulentMethod), f.liquid, re,
                                      pr, f.mu, muW, dIn, length);
    if (re > 2000.0 && enhanced != nullptr)
        nuTurb = *enhanced * d / f.k;
    return BlendTubeNusselt(re, nuLam, nuTurb);
}

} // namespace

double EubankProctorCoef(
    double d, double l, double k, double muW, double mu, double pr, double gr, double gz)
{
    return 1.8 * (k / d) * std::cbrt(gz + 12.6 * std::pow(2.0 * gr * pr * d / l, 0.4)) *
           std::pow(mu / muW, 0.14);
}

double MixedConvectionNusselt(int aiding,
                              int heatFlux,
                              double d,
                              double l,
                              double rho,
                              double g,
                              double mu,
                              double cp,
                              double beta,
                              double tw,
                              double tb,
                              double k,
                              double gradient,
                              double re)
{
    const double ra = g * rho * rho * cp * beta * std::fabs(tw - tb) * d * d * d / (mu * k);
    const double pr = cp * mu / k;
    if (ra < 1e12) {
        double c = 3.657, nn = 0.0;
        if (heatFlux == 0) {
            nn = 0.75 * std::pow(ra * d / (2.0 * l), 0.25) /
                 std::pow(1.0 + std::pow(0.492 / pr, 0.5625), 0.444444);
        } else {
            c = 4.363636;
            nn = 0.846 *
                 std::pow(g * rho * rho * cp * beta * std::pow(d, 4) * gradient / (mu * k), 0.25);
        }
        const double c3 = c * c * c, n3 = nn * nn * nn;
        return aiding == 1 ? std::pow(c3 + n3, 0.3333333) : std::pow(std::fabs(c3 - n3), 0.3333333);
    }
    const double nf = 0.0357 * re * std::pow(pr, 0.333333) *
                      std::pow(1.0 + std::pow(pr, -0.8), 0.833333) / std::log(re / 7.0);
    const double nn =
        0.15 * std::pow(ra, 0.333333) * std::pow(1.0 + std::pow(0.492 / pr, 0.5625), -0.592593);
    const double f3 = nf * nf * nf, n3 = nn * nn * nn;
    return aiding == 1 ? std::pow(std::fabs(f3 - n3), 0.3333333) : std::pow(f3 + n3, 0.3333333);
}

double ColburnNusselt(double re, double pr)
{
    return 0.023 * std::pow(re, 0.8) * std::cbrt(pr);
}

double TubeEntryLength(double re, double pr, double length, double dIn)
{
    const double entry = dIn / 12.0 * std::max(0.05 * re * pr, 0.05 * re);
    return length <= entry ? length : entry;
}

double SeiderTateNusselt(double re, double pr, double mu, double muW)
{
    return 0.2 * std::pow(re, 0.6) * std::cbrt(pr) * std::pow(mu / muW, 0.14);
}

double VdiMeanNusselt(double pr, double re, double dIn, double l)
{
    const double c = std::cbrt(re * pr * (dIn / 12.0) / l);
    const double t = 1.953 * c - 0.6;
    return std::cbrt(4.364 * 4.364 * 4.364 + 0.6 * 0.6 * 0.6 + t * t * t);
}

double FilonenkoNusselt(double pr, double re, double dIn, double l)
{
    const double a = 1.82 * std::log10(re) - 1.64;
    const double xi = 1.0 / (a * a);
    return (xi / 8.0) * (re - 1000.0) * pr * (1.0 + std::pow((dIn / 12.0) / l, 2.0 / 3.0)) /
           (1.0 + 12.7 * std::sqrt(xi / 8.0) * (std::pow(pr, 2.0 / 3.0) - 1.0));
}

double DittusBoelterNusselt(double re, double pr)
{
    return 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4);
}

double LiquidTubeNusselt(double re, double pr)
{
    const double lp = std::log(pr);
    return 0.0225 * std::pow(re, 0.795) * std::pow(pr, 0.495) * std::exp(-0.0225 * lp * lp);
}

double TubeTurbulentNusselt(
    int method, bool liquid, double re, double pr, double mu, double muW, double dIn, double length)
{
    switch (method) {
    case 0:
        if (liquid && re >= 40000.0 && re <= 1000000.0)
            return LiquidTubeNusselt(re, pr);
        if (pr < 0.7 || pr > 160.0)
            return SeiderTateNusselt(re, pr, mu, muW);
        return DittusBoelterNusselt(re, pr);
    case 1:
        return SeiderTateNusselt(re, pr, mu, muW);
    case 2:
        return ColburnNusselt(re, pr);
    case 3:
        return DittusBoelterNusselt(re, pr);
    case 4:
        return FilonenkoNusselt(pr, re, dIn, length);
    default:
        return LiquidTubeNusselt(re, pr);
    }
}

double BlendTubeNusselt(double re, double nuLaminar, double nuTurbulent)
{
    if (re <= 2000.0)
        return nuLaminar;
    if (re >= 4000.0)
        return nuTurbulent;
    return nuLaminar + (nuTurbulent - nuLaminar) * (re - 2000.0) / 2000.0;
}

double TubeDPDXSplit(int vertical,
                     int upward,
                     double f,
                     double v,
                     double rho,
                     double dIn,
                     double* gravity,
                     double* friction)
{
    const double u = v / 3600.0 / 3.281;
    const double rhoSi = 16.0185 * rho;
    const double d = 0.0254 * dIn;
    *friction = 2.0 * f * rhoSi * u * u / d / 22625.9;
    *gravity = vertical == 1 ? (upward == 1 ? rho / 144.0 : -rho / 144.0) : 0.0;
    return *friction + *gravity;
}

double TubeDPDXTotal(int vertical, int upward, double f, double v, double rho, double dIn)
{
    double g = 0.0, fr = 0.0;
    return TubeDPDXSplit(vertical, upward, f, v, rho, dIn, &g, &fr);
}

int TubeSideZoneCoef(double* h, double* dp, double tw)
{
    Blocks& b = blocks();
    const int n = cutPoints();
    const int tp = module().tubePType;
    const bool liquid = tp == LIQCOOLING || tp == LIQHEATING;
    using namespace curve;
    using namespace HX_CURVE_POINT;
    TubeFluid f {};
    f.liquid = liquid;
    f.rho = tubeMean(liquid ? liqDens : vapDens, n);
    f.mu = tubeMean(liquid ? liqVisc : vapVisc, n);
    f.k = tubeMean(liquid ? liqCond : vapCond, n);
    f.cp = tubeMean(liquid ? liqCp : vapCp, n);
    const STREAM_INFO s = unpackStreamInfo(b.tubeStream);
    const double w = s.massFlow;
    if (std::fabs(w) <= Zero)
        return 0;
    const double dTs = std::fabs(s.tOut - s.tIn);
    const double r0 = std::fabs(tubePoint(0, liquid ? liqDens : vapDens));
    const double rn = std::fabs(tubePoint(n - 1, liquid ? liqDens : vapDens));
    f.beta = std::fabs(r0 * rn * dTs) < Zero ? 1.0 / tubePoint(0, HX_CURVE_POINT::temp)
                                             : std::fabs(r0 - rn) / (((r0 + rn) / 2.0) * dTs);
    const double nTubes = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    if (nTubes == 0.0 || f.rho <= Zero)
        return 0;
    const int passes = std::max<int>(1, b.tube.i16(HX_TUBES::tubePasses));
    const double dIn = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double d = dIn / 12.0;
    const bool turbulator = b.tube.i16(HX_TUBES::tubeType) == 1;
    const double area = passFlowArea(nTubes, passes, d);
    const double v = (w / f.rho) / area;
    const double muW = wallViscosity(f.mu, f.liquid, tw);
    double re = v * d * f.rho / (2.42 * f.mu);
    if (turbulator)
        re += b.tube.f64(HX_TUBES::turbulatorReIncrement);
    b.results.set(HX_RESULTS::tubeVelocity, v / 3600.0);
    b.results.set(HX_RESULTS::tubeRe, re);
    const double pr = PrandtlNumber(f.k, f.cp, f.mu);
    // An internally enhanced finned tube ("Turbo-Chil"): its own turbulent coefficient; where
    // that cannot be formed the plain tube's correlation stays.
    double enhanced = 0.0, enhancedDrop = 0.0;
    const Block& fn = b.fin;
    const bool useEnhanced =
        b.tube.i16(HX_TUBES::tubeCode) != 0 && fn.i16(HX_FINTUBE::tMethod) == 1 && re > 2000.0 &&
        EnhancedTubeCoefficient(w, f.mu, f.rho, f.cp, f.k, nTubes / passes, fn.f64(HX_FINTUBE::Dti),
                                fn.f64(HX_FINTUBE::nConst), fn.f64(HX_FINTUBE::mConst),
                                fn.f64(HX_FINTUBE::rConst), fn.f64(HX_FINTUBE::gamma),
                                fn.f64(HX_FINTUBE::beta), &enhanced, &enhancedDrop) == 0 &&
        std::isfinite(enhanced) && enhanced > Zero;
    double nu =
        tubeNusselt(f, re, pr, muW, tw, (s.tIn + s.tOut) / 2.0, useEnhanced ? &enhanced : nullptr);
    const bool bare = b.tube.i16(HX_TUBES::tubeCode) == 0;
    const int inserts = b.tube.i16(HX_TUBES::tubeType);
    if (bare && re < 5000.0) {
        if (inserts == 3)
            nu = 2.6 * std::pow(re * pr, 0.35);
        else if (inserts == 2)
            nu = 0.98 * std::pow(re * pr, 0.38);
    }
    *h = nu * f.k / d;
    double gf = 0.0, gg = 0.0;
    TubeDPDXSplit(b.general.i16(HX_GENERAL::orientation), 1, TubeSideFrictionFactor(re), v, f.rho,
                  dIn, &gg, &gf);
    if (bare && re < 5000.0 && inserts == 2)
        gf = 2.225e-5 * 12.0 * f.mu * w / (f.rho * std::pow(dIn, 4));
    else if (bare && re < 5000.0 && inserts == 3)
        gf = 1.068e-4 * 12.0 * f.mu * w / (f.rho * std::pow(dIn, 4));
    if (!(gf > Zero) || !(gf < 1e18))
        gf = 0.0;
    *dp = passes * b.tube.f64(HX_TUBES::tubeLength) * gf;
    b.results.set(HX_RESULTS::tubeFricDP, *dp);
    return 0;
}

int TubeSideSinglePhase(int i, double* h, double* dpdx, double tw)
{
    Blocks& b = blocks();
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const bool liquid = tubePointType(i) == 2 || tubePointType(i) == 3;
    auto mean = [&](std::size_t field) {
        return (tubePoint(i, field) + tubePoint(i + 1, field)) / 2.0;
    };
    TubeFluid f {};
    f.liquid = liquid;
    f.rho = mean(liquid ? liqDens : vapDens);
    f.mu = mean(liquid ? liqVisc : vapVisc);
    f.k = mean(liquid ? liqCond : vapCond);
    f.cp = mean(liquid ? liqCp : vapCp);
    const double dT =
        std::fabs(tubePoint(i + 1, HX_CURVE_POINT::temp) - tubePoint(i, HX_CURVE_POINT::temp));
    const double ri = std::fabs(tubePoint(i, liquid ? liqDens : vapDens));
    const double rj = std::fabs(tubePoint(i + 1, liquid ? liqDens : vapDens));
    f.beta = std::fabs(ri * rj * dT) < Zero ? 1.0 / tubePoint(i, HX_CURVE_POINT::temp)
                                            : std::fabs(ri - rj) / (ri * dT);
    const double nTubes = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    if (nTubes == 0.0 || f.rho <= Zero)
        return -1;
    const int passes = std::max<int>(1, b.tube.i16(HX_TUBES::tubePasses));
    const double dIn = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double d = dIn / 12.0;
    const bool turbulator = b.tube.i16(HX_TUBES::tubeType) == 1;
    const double area = passFlowArea(nTubes, passes, d);
    const double v = (streamInfoMassFlow(b.tubeStream) / f.rho) / area;
    const double muW = wallViscosity(f.mu, f.liquid, tw);
    double re = v * d * f.rho / (2.42 * f.mu);
    if (turbulator)
        re += b.tube.f64(HX_TUBES::turbulatorReIncrement);
    b.results.set(HX_RESULTS::tubeRe, re);
    const double pr = PrandtlNumber(f.k, f.cp, f.mu);
    const double nu = tubeNusselt(
        f, re, pr, muW, tw,
        (tubePoint(i, HX_CURVE_POINT::temp) + tubePoint(i + 1, HX_CURVE_POINT::temp)) / 2.0);
    *h = nu * f.k / d;
    const double total = passes * TubeDPDXTotal(b.general.i16(HX_GENERAL::orientation), 0,
                                                TubeSideFrictionFactor(re), v, f.rho, dIn);
    *dpdx = (total > Zero && total < 1e18) ? total : 0.0;
    // The zone's velocity, Reynolds number and friction gradient for the zone sums.
    const std::size_t z = ZoneSize * std::size_t(i);
    b.zones.set(z + HX_ZONES::tubeVel, v / 3600.0);
    b.zones.set(z + HX_ZONES::tubeRe, re);
    b.zones.set(z + HX_ZONES::tubeFricDPDX, *dpdx);
    return 0;
}
