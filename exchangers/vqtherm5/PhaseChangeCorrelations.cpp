// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/PhaseChangeCorrelations.h"

#include "engine/idnames.h"
#include "engine/props/TransportProps.h"
#include "engine/utilities.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/TubePhaseChange.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/PropertyFits.h"
#include "exchangers/vqtherm5/ShellTwoPhase.h"
#include "exchangers/vqtherm5/TubeTwoPhaseZone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace vqt;

constexpr double Zero = 1e-12, Pi = 3.14159, G = 9.80665;

double point(int side, int i, std::size_t field)
{
    return side == 1 ? tubePoint(i, field) : shellPoint(i, field);
}
double mean(int side, int a, std::size_t field)
{
    return (point(side, a, field) + point(side, a + 1, field)) / 2.0;
}
/// The exchanger's heat load: the unit's, or the span of the cumulative duties without one.
double heatLoad()
{
    const double q = blocks().info.f64(info::heatLoad);
    if (std::fabs(q) > Zero)
        return q;
    return cumulativeDuty(cutPoints() - 1) - cumulativeDuty(0);
}
double xttOf(double x, double rhoV, double rhoL, double muL, double muV)
{
    if (x <= Zero || muV <= Zero || rhoL <= Zero)
        return 0.0;
    return std::pow((1.0 - x) / x, 0.875) * std::sqrt(rhoV / rhoL) * std::pow(muL / muV, 0.125);
}

} // namespace

void NucleationWallTemperature::Compute()
{
    double X = 8.0 * p_.sigma * p_.Tsat * q_ / (p_.rhoV * p_.hfg * p_.kL);
    if (!(X >= Zero))
        X = 0.0;
    twall_ = p_.Tsat + std::sqrt(X);
}

double ChenNucleateBoiling(
    int a, int side, int applyS, double x, double Gm, double D, double Tw, double Tsat, double P)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const double rhoV = mean(side, a, vapDens), rhoL = mean(side, a, liqDens);
    const double muV = mean(side, a, vapVisc), muL = mean(side, a, liqVisc);
    const double M = mean(side, a, vapMW);
    double hfg = mean(side, a, latentHeat);
    const double cpL = mean(side, a, liqCp), kL = mean(side, a, liqCond);
    const double sigma = mean(side, a, surfTension);
    if (hfg < Zero)
        for (int k = 1; k <= 28; ++k)
            if (point(side, k, latentHeat) >= Zero) {
                hfg = point(side, k, latentHeat);
                break;
            }
    const double xtt = xttOf(x, rhoV, rhoL, muL, muV);
    const double F = (xtt == 0.0 || std::fabs(1.0 / xtt) < 0.1)
                         ? 1.0
                         : 2.35 * std::pow(1.0 / xtt + 0.213, 0.736);
    const double reL = side == 1 ? (D / 12.0) * (1.0 - x) * Gm / (2.4156 * muL)
                                 : BundleReynolds(a, (1.0 - x) * Gm);
    double S = 1.0 / (1.0 + 2.53e-6 * std::pow(std::pow(F, 1.25) * reL, 1.17));
    if (Tw < Tsat && Tsat > 0.0)
        S = 1.0;
    if (hfg == 0.0)
        hfg = Zero;
    const double dT = std::fabs(Tw - Tsat);
    const double dPsat = (std::exp((1.0 / Tsat - 1.0 / Tw) * hfg * M / 1.987) - 1.0) * P;
    setZoneValue(a, HX_ZONE_PHASE::deltaPsat, dPsat);
    const double h = ForsterZuber(dT, dPsat, cpL, rhoL, kL, sigma, hfg, muL, rhoV);
    return applyS == 1 ? h * S : h;
}

double ChenConvective(int a, int side, int applyF, double x, double Gm, double D)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double muL = mean(side, a, liqVisc), cpL = mean(side, a, liqCp);
    const double rhoL = mean(side, a, liqDens), muV = mean(side, a, vapVisc);
    const double kL = mean(side, a, liqCond), rhoV = mean(side, a, vapDens);
    const double dTube =
        side == 1 ? b.tube.f64(HX_TUBES::tubeInDiameter) : b.tube.f64(HX_TUBES::tubeOutDiameter);
    double reL = 0.0;
    if (side == 1) {
        reL = (D / 12.0) * (1.0 - x) * Gm / (2.4156 * muL);
        setZoneValue(a, HX_ZONES::tubeLiqRe, reL);
    } else {
        reL = BundleReynolds(a, streamInfoMassFlow(b.shellStream) / rhoL);
    }
    const double hL =
        0.023 * (12.0 * kL / dTube) * std::pow(reL, 0.795) * std::cbrt(2.4156 * muL * cpL / kL);
    double xtt = xttOf(x, rhoV, rhoL, muL, muV);
    if (std::fabs(xtt) < 0.01)
        xtt = 0.01;
    const double F = (xtt != 0.0 && std::fabs(1.0 / xtt) >= 0.1)
                         ? 2.35 * std::pow(1.0 / xtt + 0.213, 0.736)
                         : 1.0;
    return applyF == 1 ? hL * F : hL;
}

double BromleyFilmBoiling(int a, int side, double Tw, double Tsat)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double muV = mean(side, a, vapVisc) * 0.001, cpV = mean(side, a, vapCp) * 4186.82;
    const double hfg = mean(side, a, latentHeat) * 2324.398;
    const double rhoV = mean(side, a, vapDens) * 16.0185, rhoL = mean(side, a, liqDens) * 16.0185;
    const double kV = mean(side, a, vapCond) * 1.73073;
    const double D =
        (side == 1 ? b.tube.f64(HX_TUBES::tubeInDiameter) : b.tube.f64(HX_TUBES::tubeOutDiameter)) *
        0.0254;
    const double dT = std::fabs(Tw - Tsat) * 5.0 / 9.0;
    return 0.62 *
           std::pow(kV * kV * kV * rhoV * (rhoL - rhoV) * G * (hfg + 0.4 * cpV * dT) /
                        (D * muV * dT),
                    0.25) /
           5.6782;
}

double HorizontalTubeCHF(double D, double rhoV, double rhoL, double sigma, double hfg)
{
    const double R = (D / 2.0) * std::sqrt(G * (rhoL - rhoV) / sigma);
    const double K = R > 1.17 ? 0.118 : (R > 1.12 ? 0.123 * std::pow(R, -0.25) : 0.149);
    return K * std::sqrt(rhoV) * hfg * std::pow(G * sigma * (rhoL - rhoV), 0.25);
}

double ThermosyphonCHF(int a, double P, double Gm)
{
    const Blocks& b = blocks();
    const double pc = tubePoint(a, HX_CURVE_POINT::critP);
    const double pr = pc > Zero ? P / pc : 0.0;
    const double D = b.tube.f64(HX_TUBES::tubeInDiameter) * 0.0254;
    const double L = b.tube.f64(HX_TUBES::tubeLength) * 0.3048;
    const double g = Gm * 4.879818594104308 / 1000.0;
    const double m = std::sqrt(0.008 / D) * 1000.0 * (10.3 - 17.5 * pr + 8.0 * pr * pr);
    auto flux = [&](double n) {
        return m * std::pow(g, 0.68 * pr - 1.2 * n - 0.3) * std::exp(-1.5 * n);
    };
    double n = 0.7, q = flux(n), last = q + 10.0;
    int pass = 0;
    while (std::fabs(q - last) > 0.0001 && pass <= 100) {
        last = q;
        n = ((0.68 * pr - 0.3) * std::log(g) - std::log(q) + std::log(m)) /
            (1.2 * std::log(g) + 1.5);
        q = flux(n);
        ++pass;
    }
    if (pass >= 100)
        q = 10.0;
    const double Pck = pc * 6.89476;
    const double q2 =
        70980.0 * std::pow(D * D / L, 0.35) * std::pow(Pck, 0.61) * std::pow(pr, 0.25) * (1.0 - pr);
    const double q3 = 1101.0 * Pck * std::pow(pr, 0.35) * std::pow(1.0 - pr, 0.9);
    return 0.317 * std::max({q, q2, q3});
}

double ShellOnsetNucleateBoilingFlux(int a, double Tw, double Tsat)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const double d = Tw - Tsat;
    return d * d * shellPoint(a, liqCond) * shellPoint(a, vapDens) * shellPoint(a, latentHeat) /
           (8.0 * shellPoint(a, surfTension) * Tsat);
}

double BoilingZoneLiquidCoef(int a, int side, double Gm, double T, double D)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double mu = point(side, a, liqVisc) * 0.001;
    const double cp = point(side, a, liqCp) * 4186.82;
    const double k = point(side, a, liqCond) * 1.731;
    double muW = mu, kW = k;
    if (module().userPPDataID != 1) {
        muW = LiquidViscosityAt(side == 1 ? 0 : 1, 9.0 * T / 5.0) * 0.001;
        const STREAM_INFO s = unpackStreamInfo(side == 1 ? b.tubeStream : b.shellStream);
        const int n = No_Of_Components();
        std::vector<float> z(std::size_t(std::max(n, 1)), 0.0f);
        float total = 0.0f;
        normalize(s.compFlow, n, z.data(), &total);
        kW = lthc(z.data(), 9.0 * T / 5.0, point(side, a, HX_CURVE_POINT::pres)) * 1.731;
    }
    const double L = b.tube.f64(HX_TUBES::tubeLength) * 0.3048;
    const double re = Gm * D / mu, pr = mu * cp / k, prW = cp * muW / kW, pe = re * pr;
    if (re > 2100.0) {
        const double f = std::pow(0.79 * std::log(re) - 1.64, -2.0);
        const double st = std::pow(pr / prW, 0.14) * (1.0 + std::pow(D / L, 2.0 / 3.0) / 3.0) *
                          (f / 8.0) /
                          (12.7 * std::sqrt(f / 8.0) * (std::pow(pr, 2.0 / 3.0) - 1.0) + 1.0);
        return Gm * st * cp;
    }
    const double mr = pr / prW;
    const double r = b.info.i16(info::reboilerType) == 1 ? L / D : D / L;
    const double nu = (2.7822 * pe * r + 49.0279) * std::pow(mr, 0.14) /
                      std::pow(4.1733 * pe * r + 49.0279, 0.6667);
    return nu * k / D;
}

int FallingFilmVDI(double* h,
                   double* h2,
                   double Gamma,
                   double CpL,
                   double muL,
                   double muW,
                   double kL,
                   double rhoL,
                   double L)
{
    const double g = 32.174;
    const double nu = muL * 0.00067197 / rhoL;
    const double s = std::pow(nu * nu / g, 0.33333);
    const double mu = muL * 3600.0 * 0.00067197;
    const double re = Gamma / mu, pr = mu * CpL / kL;
    const double nuL = 1.43 * std::pow(re, -0.333333);
    const double nuE = 0.912 * std::sqrt(std::pow(re, 0.33333) * pr * s / L);
    const double nuT = std::max(0.0425 * std::pow(re, 0.2) * std::pow(pr, 0.344),
                                0.0136 * std::pow(re, 0.4) * std::pow(pr, 0.344));
    const double nuMax = std::max({nuL, nuE, nuT});
    *h = kL * nuMax * std::pow(muL / muW, 0.25) / s;
    *h2 = 0.0;
    return 0;
}

FallingFilmTube::FallingFilmTube(int zone,
                                 int N,
                                 double Tw,
                                 double Tf,
                                 double W,
                                 double x,
                                 double rhoV,
                                 double rhoL,
                                 double muV,
                                 double muL,
                                 double CpL,
                                 double kL,
                                 double hfg,
                                 double sigma,
                                 double Di,
                                 double z)
{
    accepted_ =
        SetInput(zone, N, Tw, Tf, W, x, rhoV, rhoL, muV, muL, CpL, kL, hfg, sigma, Di, z) == 1;
}

int FallingFilmTube::SetInput(int zone,
                              int N,
                              double Tw,
                              double Tf,
                              double W,
                              double x,
                              double rhoV,
                              double rhoL,
                              double muV,
                              double muL,
                              double CpL,
                              double kL,
                              double hfg,
                              double sigma,
                              double Di,
                              double z)
{
    zone_ = zone;
    struct Input
    {
        double value, factor;
        double* into;
        int message;
    };
    if (N == 0) {
        PostErrorMsg(25494);
        return 0;
    }
    N_ = N;
    const Input inputs[] = {{Tw, 5.0 / 9.0, &Tw_, 25497},
                            {Tf, 5.0 / 9.0, &Tf_, 25498},
                            {W, 0.453592 / 3600.0, &W_, 25486},
                            {rhoV, 16.0185, &rhoV_, 25487},
                            {rhoL, 16.0185, &rhoL_, 25488},
                            {muV, 0.001, &muV_, 25489},
                            {muL, 0.001, &muL_, 25490},
                            {CpL, 4186.82, &CpL_, 25491},
                            {kL, 1.731, &kL_, 25493},
                            {hfg, 2326.0, &hfg_, 25495},
                            {sigma, 0.001, &sigma_, 25496},
                            {Di, 0.0254, &Di_, 25492},
                            {z, 0.3048, &z_, 25499}};
    for (const Input& in : inputs) {
        if (!(in.value > Zero)) {
            PostErrorMsg(in.message);
            return 0;
        }
        *in.into = in.value * in.factor;
        if (in.into == &W_)
            x_ = x;
    }
    return 1;
}

void FallingFilmTube::FilmFlow()
{
    Gamma0 = W_ / (N_ * Pi * Di_);
    ReLiq0 = 4.0 * Gamma0 / muL_;
    Lg = std::pow(G * rhoL_ * (rhoL_ - rhoV_) / (muL_ * muL_), 0.3333);
    const double E = 4.0 * kL_ * (Tw_ - Tf_) * z_ / (3.0 * hfg_);
    const double B = std::pow(G * rhoL_ * (rhoL_ - rhoV_) / (3.0 * muL_), 0.3333);
    const double group = kL_ * (Tw_ - Tf_) * z_ * Lg / (muL_ * hfg_);
    if (ReLiq0 < 30.0) {
        const double c = std::pow(Gamma0, 4.0 / 3.0) - E * B;
        GammaC1 = c < Zero ? 0.0 : std::pow(c, 0.75);
        // A film that has evaporated completely has no Reynolds number left.
        const double r = std::pow(ReLiq0, 4.0 / 3.0) - 5.87 * group;
        ReLiq1 = r < Zero ? 0.0 : std::pow(r, 0.75);
    } else {
        const double c = std::pow(Gamma0, 1.22) - 0.628 * E * B;
        GammaC1 = c < Zero ? 0.0 : std::pow(c, 1.0 / 1.22);
        double r = std::pow(ReLiq0, 1.22) - 3.69 * group;
        if (r < Zero)
            r = ReLiq0 + 10.0;
        ReLiq1 = std::pow(r, 1.0 / 1.22);
    }
    Pr = CpL_ * muL_ / kL_;
    vVap = 4.0 * W_ * x_ / (N_ * rhoV_ * Pi * Di_ * Di_);
    ReVap = vVap * rhoV_ * Di_ / (muV_ > Zero ? muV_ : muL_);
}

void FallingFilmTube::PressureGradientStep()
{
    const double Gm = 4.0 * W_ / (N_ * Pi * Di_ * Di_);
    dPdX = TubeTwoPhaseTotalDPDX(0, zone_, Gm);
}

void FallingFilmTube::EvaporatingFilm()
{
    FilmFlow();
    PressureGradientStep();
    const double kLg = kL_ * Lg;
    // A film without evaporation (both Reynolds numbers equal) keeps its local coefficient as
    // the average one.
    const bool same = std::fabs(ReLiq0 - ReLiq1) <= Zero;
    if (ReLiq1 < 30.0) {
        aFilm = 1.1 * std::pow(ReLiq1, -1.0 / 3.0) * kLg;
        aFilmAvg = same ? aFilm
                        : 1.46752 * kLg * (ReLiq0 - ReLiq1) /
                              (std::pow(ReLiq0, 4.0 / 3.0) - std::pow(ReLiq1, 4.0 / 3.0));
    } else if (ReLiq1 < 1800.0) {
        aFilm = 0.75554 * std::pow(ReLiq1, -0.22) * kLg;
        aFilmAvg = same ? aFilm
                        : 0.922 * kLg * (ReLiq0 - ReLiq1) /
                              (std::pow(ReLiq0, 1.22) - std::pow(ReLiq1, 1.22));
    } else {
        aFilm = 0.023 * std::pow(ReLiq1, 0.25) * std::sqrt(Pr) * kLg;
        aFilmAvg = same ? aFilm
                        : 0.017 * std::sqrt(Pr) * kLg * (ReLiq0 - ReLiq1) /
                              (std::pow(ReLiq0, 0.75) - std::pow(ReLiq1, 0.75));
    }
    const double gammaL = (1.0 - x_) * W_ / (N_ * Pi * Di_);
    const double dN = std::pow(3.0 * muL_ * gammaL / ((rhoL_ - rhoV_) * rhoL_ * G), 0.33333);
    const double dPf = zoneValue(zone_, HX_ZONES::tubeFricDPDX);
    const double tau = dPf * 6894.76 / 0.3048 * Di_ / 4.0;
    const double aShear = std::sqrt(kL_ * kL_ * tau * rhoL_ / (2.0 * gammaL * muL_));
    if (std::isfinite(aShear))
        aFilm = std::sqrt(aShear * aShear + aFilm * aFilm);
    const double a3 = (rhoL_ - rhoV_) * rhoL_ * G / (3.0 * muL_), a2 = rhoL_ * tau / 2.0;
    // Without a shear term the film keeps its Nusselt thickness.
    delta = dN;
    if (a3 * dN * dN * dN + a2 * dN * dN - gammaL >= 0.0 && tau >= 0.0) {
        double lo = 0.0, hi = dN;
        for (int k = 0; k < 100; ++k) {
            delta = (lo + hi) / 2.0;
            if (a3 * delta * delta * delta + a2 * delta * delta - gammaL < 0.0)
                lo = delta;
            else
                hi = delta;
            if ((hi - lo) / 2.0 < 1e-6)
                break;
        }
    }
    if (gammaL / muL_ > 400.0 && delta > Zero)
        delta = (1.0 - (dN - delta) / delta) * 0.302 * dN * std::pow(gammaL / muL_, 0.2);
    uFilm = delta > Zero ? GammaC1 / (rhoL_ * delta) : 0.0;
}

void FallingFilmTube::LiquidFilm()
{
    FilmFlow();
    PressureGradientStep();
    const double gammaL = (1.0 - x_) * W_ / (N_ * Pi * Di_);
    const double R = gammaL / muL_;
    ReLiq1 = 4.0 * R;
    const double a = 0.9 * std::pow(R, -1.0 / 3.0),
                 c = 0.0062 * std::pow(R, 0.4) * std::pow(Pr, 0.65);
    double nu = std::sqrt(a * a + c * c);
    if (ReVap > 7500.0)
        nu *= 1.03;
    if (ReVap > 15000.0)
        nu *= 1.1;
    if (ReVap > 25000.0)
        nu *= 1.2;
    const double kin = muL_ / rhoL_;
    aFilm = nu * kL_ * std::pow(kin * kin / G, -0.3333333);
    aFilmAvg = aFilm;
    const double scale = std::pow(3.0 * kin * kin / G, 0.33333);
    delta = R < 400.0 ? scale * std::pow(R, 0.33333) : 0.302 * scale * std::pow(R, 0.53333);
    uFilm = GammaC1 / (rhoL_ * delta);
}

void FallingFilmTube::Evaluate(int model)
{
    model_ = model;
    if (model == 0)
        EvaporatingFilm();
    else if (model == 1)
        LiquidFilm();
}

int FallingFilmZone(int i, double* h, double* dPdL, double* vVap, double Tw)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double mv = mean(1, i, vapFlow) * mean(1, i, vapMW);
    const double ml = mean(1, i, liqFlow) * mean(1, i, liqMW);
    const double W = mv + ml;
    const double x = W > Zero ? mv / W : 0.0;
    const double Q = heatLoad();
    const double L = b.tube.f64(HX_TUBES::tubeLength);
    const double z = cumulativeDuty(i + 1) / Q * L;
    FallingFilmTube film(i, int(bundleTubeCount()), Tw, mean(1, i, HX_CURVE_POINT::temp), W, x,
                         mean(1, i, vapDens), mean(1, i, liqDens), mean(1, i, vapVisc),
                         mean(1, i, liqVisc), mean(1, i, liqCp), mean(1, i, liqCond),
                         mean(1, i, latentHeat), mean(1, i, surfTension),
                         b.tube.f64(HX_TUBES::tubeInDiameter), z);
    // A film that lacks an input has no coefficient: the zone keeps its results.
    if (!film.accepted_)
        return -1;
    film.Evaluate(b.misc.i16(HX_BUNDLE::fallingFilmModel) == 1 ? 1 : 0);
    *h = film.FilmCoefficient();
    *dPdL = film.PressureGradient();
    *vVap = film.VapourVelocity();
    setZoneValue(i, HX_ZONE_PHASE::tubeFilmThickness, film.FilmThickness());
    setZoneValue(i, HX_ZONE_PHASE::onsetMarker, 4000.0);
    setZoneValue(i, HX_ZONES::filmReynolds, film.FilmReynolds());
    setZoneValue(i, HX_ZONES::tubeVapVel, film.VapourVelocity());
    setZoneValue(i, HX_ZONES::tubeLiqVel, film.FilmVelocity() * 3.28084);
    NucleationWallTemperature::Properties p;
    p.kL = mean(1, i, liqCond) * 1.73074;
    p.hfg = mean(1, i, latentHeat) * 2327.2;
    p.rhoV = mean(1, i, vapDens) * 16.0184;
    p.Tsat = (mean(1, i, HX_CURVE_POINT::temp) - 492.67) * 5.0 / 9.0 + 273.15;
    p.sigma = mean(1, i, surfTension) * 0.001;
    const double dQ = cumulativeDuty(i + 1) - cumulativeDuty(i);
    const double area =
        (dQ / Q) * L * b.tube.f64(HX_TUBES::tubeOutDiameter) * Pi * bundleTubeCount() / 12.0;
    const double q = std::fabs(area) > Zero ? 3.1546 * dQ / area : 0.0;
    NucleationWallTemperature onset(q, p);
    onset.Compute();
    setZoneValue(i, HX_ZONE_PHASE::tubeNucleateBoilingTemp,
                 (onset.WallTemperature() - 273.15) * 9.0 / 5.0 + 492.67);
    return 0;
}

void StoreBoilingState(
    int i, double x, double Tsat, double Tw, double P, double convective, double nucleate)
{
    setZoneValue(i, HX_ZONE_PHASE::quality, x);
    setZoneValue(i, HX_ZONE_PHASE::satTemp, Tsat);
    setZoneValue(i, HX_ZONE_PHASE::wallTemp, Tw);
    setZoneValue(i, HX_ZONE_PHASE::wallSuperheat, Tw - Tsat);
    setZoneValue(i, HX_ZONE_PHASE::satPressure, P);
    setZoneValue(i, HX_ZONE_PHASE::convCoef, convective);
    setZoneValue(i, HX_ZONE_PHASE::nucleateCoef, nucleate);
}

int ChenZoneCoefficient(
    int i, int side, int withNucleate, double* h, double Gm, double D, double x, double Tw)
{
    const double Tsat = mean(side, i, HX_CURVE_POINT::temp),
                 P = mean(side, i, HX_CURVE_POINT::pres);
    const double hC = ChenConvective(i, side, 1, x, Gm, D);
    const double hNB = ChenNucleateBoiling(i, side, 1, x, Gm, D, Tw, Tsat, P);
    StoreBoilingState(i, x, Tsat, Tw, P, hC, hNB);
    *h = withNucleate == 1 ? hC + hNB : hC;
    return 0;
}

int TubeVapourFilmCoef(int i, double* h, double)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const double D = b.tube.f64(HX_TUBES::tubeInDiameter) / 12.0;
    const double rho = mean(1, i, vapDens), mu = mean(1, i, vapVisc), k = mean(1, i, vapCond);
    const double cp = mean(1, i, vapCp);
    const double mwV = module().userPPDataID == 1 ? 1.0 : 0.0;
    const double W = mwV == 1.0 ? mean(1, i, vapFlow)
                                : (tubePoint(i, vapFlow) * tubePoint(i, vapMW) +
                                   tubePoint(i + 1, vapFlow) * tubePoint(i + 1, vapMW)) /
                                      2.0;
    const int passes = std::max<int>(1, b.tube.i16(HX_TUBES::tubePasses));
    const double A = bundleTubeCount() * Pi * D * D / 4.0 / passes;
    const double u = (W / rho) / A;
    const double re = u * D * rho / (2.42 * mu);
    const double pr = 2.42 * mu * cp / k;
    double nuLam = 0.0, nuTurb = 0.0;
    if (re <= 10000.0) {
        const double gz = re * pr * 0.02;
        const double t3 = 1.077 * std::pow(gz, 0.333333) - 0.7;
        const double t4 = std::pow(2.0 / (1.0 + 22.0 * pr), 0.1666667) * std::sqrt(gz);
        nuLam = std::pow(3.66 * 3.66 * 3.66 + 0.343 + t3 * t3 * t3 + t4 * t4 * t4, 0.333333);
    }
    if (re >= 2300.0) {
        const double lp = std::log(pr);
        nuTurb =
            (0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4) +
             0.0225 * std::pow(re, 0.795) * std::pow(pr, 0.495) * std::exp(-0.0255 * lp * lp)) /
            2.0;
    }
    double nu = 0.0;
    if (re < 2300.0)
        nu = nuLam;
    else if (re >= 10000.0 || re == 2300.0)
        nu = nuTurb;
    else
        nu = nuLam + std::pow((re - 2300.0) / 7700.0, 2.0) * (nuTurb - nuLam);
    *h = nu * k / D;
    return 0;
}

namespace {

int gasTerms(int side, int i, double* h_g, double* Z, double T_wall)
{
    if (side == 1) {
        TubeVapourFilmCoef(i, h_g, T_wall);
    } else {
        double dp = 0.0;
        ShellSideCalcZoneMean(i, 1, h_g, &dp, T_wall);
    }
    const double dQ = cumulativeDuty(i + 1) - cumulativeDuty(i);
    const double qs = VapourPhaseHeat(side == 1 ? 0 : 1, point(side, i, HX_CURVE_POINT::temp),
                                      point(side, i, HX_CURVE_POINT::enthalpy),
                                      point(side, i + 1, HX_CURVE_POINT::enthalpy));
    *Z = std::fabs(dQ) <= Zero ? 0.0 : qs / dQ;
    return 0;
}

} // namespace

int TubeZoneGasTerms(int i, double* h_g, double* Z, double T_wall)
{
    return gasTerms(1, i, h_g, Z, T_wall);
}

int ShellZoneGasTerms(int i, double* h_g, double* Z, double T_wall)
{
    return gasTerms(0, i, h_g, Z, T_wall);
}
