// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tube-side single-phase film coefficient and pressure gradient of the previous exchanger
/// module. The correlations that are the same as the current module's are the current module's.
#include "previous/VQTHERM/TubeSideFilm.h"

#include "exchangers/common/Dimensionless.h"
#include "exchangers/vqtherm5/TubeSide.h"
#include "previous/VQTHERM/FinnedTubeCorrelations.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/RellProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vq4::hx {

namespace {

constexpr double TubeZero = 1e-12;
constexpr double TubePi = 3.14159;

/// A pressure gradient outside (1e-12, 1e18) is reported as 0.
double boundedGradient(double g)
{
    return g > TubeZero && g < 1e18 ? g : 0.0;
}

} // namespace

double ThermalEntryLength(double re, double pr, double length)
{
    return std::min(length, std::max(0.05 * re * pr, 0.05 * re));
}

double SmoothPipeFrictionFactor(double re)
{
    if (re < 2300.0)
        return 16.0 / re;
    if (re < 20000.0)
        return 0.079 * std::pow(re, -0.25);
    return 0.046 * std::pow(re, -0.2);
}

double pipeFricFact(double re)
{
    if (re < 20000.0)
        return SmoothPipeFrictionFactor(re);
    const Record& t = records().TubeGeo;
    // From 20000 the common friction factor is this one (smooth, or the rough-pipe equation
    // on the tube roughness).
    return ::pipeFricFact(records().General.i16(general::TUB_FRICT_METHOD), re,
                          t.f64(tubes::TUB_ROUGHNESS));
}

double TubeFrictionGradient(int, int, double f, double v, double rho, double di)
{
    const double u = v / 3600.0 / 3.281;
    const double rhoSi = 16.0185 * rho;
    return 2.0 * f * rhoSi * u * u / (0.0254 * di) / 22625.9;
}

double TubeStaticHeadGradient(int orientation, int direction, double, double, double rho, double)
{
    if (orientation != 1)
        return 0.0;
    return direction == 1 ? -rho / 144.0 : rho / 144.0;
}

double
TubePressureGradient(int orientation, int direction, double f, double v, double rho, double di)
{
    return TubeFrictionGradient(orientation, direction, f, v, rho, di) +
           TubeStaticHeadGradient(orientation, direction, f, v, rho, di);
}

double GrashofNumber(double di, double beta, double mu, double rho, double dT)
{
    const double d = di / 12.0;
    const double nu = 2.42 * mu / rho;
    return d * d * d * beta * 32.174 * dT * 3600.0 * 3600.0 / (nu * nu);
}

double GnielinskiNusselt(double pr, double re, double di, double length)
{
    return FilonenkoNusselt(pr, re, di, length);
}

double VdiLaminarNusselt(double pr, double re, double di, double length)
{
    return VdiMeanNusselt(pr, re, di, length);
}

double ReynoldsNumber(double d, double a, double b, double c)
{
    return d / 12.0 * a * b / c;
}

namespace {

/// The turbulent Nusselt number of the user's method (the current module's choice of the same
/// correlations); program select by the phase.
double
turbulentNusselt(bool liquid, double re, double pr, double mu, double muW, double di, double length)
{
    return TubeTurbulentNusselt(records().General.i16(general::TUB_TURB_METHOD), liquid, re, pr, mu,
                                muW, di, length);
}

/// An enhanced tube with its own tube-side correlation.
bool enhancedTubes()
{
    const WorkRecords& r = records();
    return r.TubeGeo.i16(tubes::TUB_FIN_CODE) != 0 &&
           r.FinnedTube.i16(fins::FIN_TUBE_SIDE_METHOD) == 1;
}

/// The enhanced tube's coefficient and its gradient times the passes and the tube length (0
/// outside 1e-12 to 1e18); the correlation's status.
int enhancedCoef(double w, double mu, double rho, double cp, double k, double* h, double* dP)
{
    const WorkRecords& r = records();
    const Record& f = r.FinnedTube;
    const int passes = std::max<int>(1, r.TubeGeo.i16(tubes::TUB_PASSES));
    double gradient = 0.0;
    const int status = EnhancedTubeSideCoef(
        w, mu, rho, cp, k, double(r.TubeGeo.i16(tubes::TUB_NUMBER)) / passes,
        f.f64(fins::FIN_IN_DIAM), f.f64(fins::FIN_N_CONSTANT), f.f64(fins::FIN_M_CONSTANT),
        f.f64(fins::FIN_R_CONSTANT), f.f64(fins::FIN_BETA_CONSTANT),
        f.f64(fins::FIN_GAMMA_CONSTANT), h, &gradient);
    if (status == 0)
        *dP = boundedGradient(gradient * passes * r.TubeGeo.f64(tubes::TUB_LENGTH));
    return status;
}

std::vector<float> tubeComponentFlows()
{
    const Record& t = records().TubeSideData;
    std::vector<float> flows(side::ComponentCount);
    for (std::size_t i = 0; i < side::ComponentCount; ++i)
        flows[i] = t.get<float>(side::TUB_COMP_FLOW + 4 * i);
    return flows;
}

} // namespace

int TubeSideZoneCoef(int zone, double* h, double* dPdL, double tw)
{
    WorkRecords& r = records();
    const Record& c = r.htCrvProp;
    const std::size_t a = curves::point(0, zone), b = curves::point(0, zone + 1);
    const int code = c.i16(a + curves::pointPhase);
    const bool liquid = code == 2 || code == 3;
    const std::size_t cpAt = liquid ? curves::cpLiq : curves::cpGas;
    const std::size_t muAt = liquid ? curves::viscLiq : curves::viscGas;
    const std::size_t kAt = liquid ? curves::kLiq : curves::kGas;
    const std::size_t rhoAt = liquid ? curves::rhoLiq : curves::rhoGas;
    auto mean = [&](std::size_t at) { return (c.f64(a + at) + c.f64(b + at)) / 2.0; };
    const double ta = c.f64(a + curves::pointTemperature), tb = c.f64(b + curves::pointTemperature);
    const double rhoA = c.f64(a + rhoAt), rhoB = c.f64(b + rhoAt);
    const double betaDiv = std::fabs(tb - ta) * rhoA * rhoB;
    const double beta = std::fabs(betaDiv) < TubeZero
                            ? 1.0 / ta
                            : std::fabs(rhoA - rhoB) / (std::fabs(tb - ta) * rhoA);
    const int nt = r.TubeGeo.i16(tubes::TUB_NUMBER);
    const int np = std::max<int>(1, r.TubeGeo.i16(tubes::TUB_PASSES));
    const double di = r.TubeGeo.f64(tubes::TUB_IN_DIAM), length = r.TubeGeo.f64(tubes::TUB_LENGTH);
    const double d = di / 12.0;
    const double area = TubePi * d * d / 4.0 * nt / np;
    const double p = mean(curves::pointPressure);
    const double rho = mean(rhoAt), mu = mean(muAt), cp = mean(cpAt), k = mean(kAt);
    if (nt < 1 || !(rho > TubeZero))
        return -1;
    const double w = r.TubeSideData.f64(side::TUB_FLOW_RATE);
    const double v = w / rho / area;
    double muW = mu;
    if (state().userSuppliedPPData != 1) {
        std::vector<float> flows = tubeComponentFlows();
        const double wall = liquid ? LVisco(flows.data(), tw, p) : GVisco(flows.data(), tw, p);
        if (wall > TubeZero)
            muW = wall;
    }
    const double re = d * rho * v / (2.42 * mu);
    Record& z = r.ZoneRecord;
    const std::size_t zoneAt = zones::zone(zone);
    z.set<double>(zoneAt + zones::ReTube, re);
    z.set<double>(zoneAt + zones::velTube, v / 3600.0);
    const double pr = 2.42 * cp * mu / k;
    if (enhancedTubes())
        return enhancedCoef(w, mu, rho, cp, k, h, dPdL);
    double nuL = 0.0, nuT = 0.0;
    if (re < 4000.0) {
        const double le = ThermalEntryLength(re, pr, length);
        const double gz = re * pr * d / le;
        const double dT = std::fabs(ta - c.f64(curves::point(1, zone) + curves::pointTemperature));
        const double gr = GrashofNumber(di, beta, mu, rho, dT);
        if (r.General.i16(general::TUB_LAM_METHOD) == 1)
            nuL = VdiLaminarNusselt(pr, re, di, le);
        else if (gz > 300.0)
            nuL = EubankProctorCoef(d, le, k, muW, mu, pr, gr, gz) * d / k;
        else if (std::fabs(gz) < 20.0)
            nuL = 3.66;
        else if (gz > 20.0 && gz <= 100.0)
            nuL = 1.953 * std::cbrt(gz);
        else
            nuL = 1.302 * std::cbrt(gz);
        if (nuL <= 4.46)
            nuL = 4.46;
    }
    if (re > 2000.0)
        nuT = turbulentNusselt(liquid, re, pr, mu, muW, di, length);
    *h = BlendTubeNusselt(re, nuL, nuT) * k / d;
    const int orientation = r.General.i16(general::orientation);
    const double f = pipeFricFact(re);
    *dPdL = np * boundedGradient(TubePressureGradient(orientation, 1, f, v, rho, di));
    z.set<double>(zoneAt + zones::dPTubeFr, TubeFrictionGradient(orientation, 1, f, v, rho, di));
    z.set<double>(zoneAt + zones::dPTubeGr, TubeStaticHeadGradient(orientation, 1, f, v, rho, di));
    z.set<double>(zoneAt + zones::dPTubeAcc, 0.0);
    z.set<double>(zoneAt + zones::velTubeGas, liquid ? 0.0 : v / 3600.0);
    z.set<double>(zoneAt + zones::velTubeLiq, liquid ? v / 3600.0 : 0.0);
    return 0;
}

int TubeSideSinglePhaseCoef(double* h, double* dP, double tw)
{
    WorkRecords& r = records();
    const Record& c = r.htCrvProp;
    const int n = std::max<int>(1, r.HeatCurveSpec.i16(curvesettings::NCUT_PTS));
    const int tp = state().tubePType;
    const bool liquid = tp == LIQCOOLING || tp == LIQHEATING;
    const std::size_t first = curves::point(0, 0), last = curves::point(0, n - 1);
    const std::size_t cpAt = liquid ? curves::cpLiq : curves::cpGas;
    const std::size_t muAt = liquid ? curves::viscLiq : curves::viscGas;
    const std::size_t kAt = liquid ? curves::kLiq : curves::kGas;
    const std::size_t rhoAt = liquid ? curves::rhoLiq : curves::rhoGas;
    const double cp = c.f64(first + cpAt), mu = c.f64(first + muAt), k = c.f64(first + kAt);
    const double rho = c.f64(first + rhoAt), rhoLast = c.f64(last + rhoAt);
    const double w = r.TubeSideData.f64(side::TUB_FLOW_RATE);
    const int nt = r.TubeGeo.i16(tubes::TUB_NUMBER);
    const int np = std::max<int>(1, r.TubeGeo.i16(tubes::TUB_PASSES));
    if (!(std::fabs(w) > TubeZero) || nt < 1 || !(rho > TubeZero))
        return -1;
    const double tIn = r.TubeSideData.f64(side::TUB_TEMP_IN);
    const double tOut = r.TubeSideData.f64(side::TUB_TEMP_OUT);
    const double dT = std::fabs(tOut - tIn);
    const double betaDiv = dT * rho * rhoLast;
    const double beta = std::fabs(betaDiv) < TubeZero
                            ? 1.0 / c.f64(first + curves::pointTemperature)
                            : std::fabs(rho - rhoLast) / betaDiv;
    const double di = r.TubeGeo.f64(tubes::TUB_IN_DIAM);
    const double length = r.TubeGeo.f64(tubes::TUB_LENGTH);
    const double d = di / 12.0;
    const double area = TubePi * d * d / 4.0 * nt / np;
    const double v = w / rho / area;
    double muW = mu;
    if (state().userSuppliedPPData != 1) {
        std::vector<float> flows = tubeComponentFlows();
        const double p = c.f64(first + curves::pointPressure);
        const double wall = liquid ? LVisco(flows.data(), tw, p) : GVisco(flows.data(), tw, p);
        if (wall > TubeZero)
            muW = wall;
    }
    const double re = d * rho * v / (2.42 * mu);
    const double pr = 2.42 * cp * mu / k;
    if (enhancedTubes())
        return enhancedCoef(w, mu, rho, cp, k, h, dP);
    double nuL = 0.0, nuT = 0.0;
    if (re < 4000.0) {
        const double le = ThermalEntryLength(re, pr, length);
        const double gz = re * pr * d / (le / 2.0);
        const double gr = GrashofNumber(di, beta, mu, rho, dT);
        if (r.General.i16(general::TUB_LAM_METHOD) == 1)
            nuL = VdiLaminarNusselt(pr, re, di, le);
        else
            nuL = EubankProctorCoef(d, le, k, muW, mu, pr, gr, gz) * d / k;
        if (nuL < 4.46)
            nuL = 4.46;
    }
    if (re > 2000.0)
        nuT = turbulentNusselt(liquid, re, pr, mu, muW, di, length);
    *h = BlendTubeNusselt(re, nuL, nuT) * k / d;
    const int orientation = r.General.i16(general::orientation);
    const double f = pipeFricFact(re);
    const double total = boundedGradient(TubePressureGradient(orientation, 1, f, v, rho, di));
    const double friction = boundedGradient(TubeFrictionGradient(orientation, 1, f, v, rho, di));
    *dP = np * length * total;
    r.HtxResults.set<double>(results::tubeFrictionDP, np * length * friction);
    r.HtxResults.set<double>(results::velTubeTotal, v / 3600.0);
    r.HtxResults.set<double>(results::ReynoldTube, re);
    return 0;
}

} // namespace vq4::hx
