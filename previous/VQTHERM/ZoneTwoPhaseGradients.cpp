// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Zone two-phase pressure gradients and velocities of the previous exchanger module.
#include "previous/VQTHERM/ZoneTwoPhaseGradients.h"

#include "previous/VQTHERM/TubeSideFilm.h"
#include "previous/VQTHERM/TwoPhaseCorrelations.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <algorithm>
#include <cmath>

namespace vq4::hx {

namespace {

constexpr double RhoSi = 16.0185;
constexpr double TubePaToPsiFt = 0.3048 / 6894.76;
constexpr double ShellPaToPsiFt = 0.000145038 / 3.28084;
/// Zone record offsets of the two-phase values (psi/ft, lb/ft3).
constexpr std::size_t TubeMultiplier = 392, TubeMixtureDensity = 408, ShellMixtureDensity = 440,
                      ShellAcceleration = 448, ShellGravity = 456, ShellFriction = 464,
                      ShellCrossMultiplier = 480, WindowMultiplier = 208;

/// A point's field on a side (0 tube, 1 shell), and the mean of points i and i + 1.
double zonePoint(int sideIndex, int i, std::size_t field)
{
    return records().htCrvProp.f64(curves::point(sideIndex, i) + field);
}
double zoneMean(int sideIndex, int i, std::size_t field)
{
    return (zonePoint(sideIndex, i, field) + zonePoint(sideIndex, i + 1, field)) / 2.0;
}

} // namespace

double TubeZonePressureGradient(
    int orientation, int direction, int zone, double g, double* friction, double* acceleration)
{
    (void)orientation;
    WorkRecords& r = records();
    Record& z = r.ZoneRecord;
    const std::size_t zr = zones::zone(zone);
    for (std::size_t f :
         {zones::dPTubeAcc, zones::dPTubeGr, zones::dPTubeFr, TubeMultiplier, TubeMixtureDensity})
        z.set<double>(zr + f, 0.0);
    const bool vertical =
        (r.General.i16(general::HX_EXCH_TYPE) == 2 && r.htxrInfo.i16(info::REBOILER_TYPE) == 3) ||
        r.General.i16(general::orientation) == 1;
    const int n = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    const Record& c = r.htCrvProp;
    const double duty = c.f64(curves::duty(n - 1));
    const double zoneLength = duty != 0.0
                                  ? (c.f64(curves::duty(zone + 1)) - c.f64(curves::duty(zone))) /
                                        duty * r.TubeGeo.f64(tubes::TUB_LENGTH)
                                  : 0.0;
    const double d = r.TubeGeo.f64(tubes::TUB_IN_DIAM) * 0.0254;
    auto voidAt = [&](int i, double x) {
        return TwoPhaseVoidFraction(
            g, d, x, zonePoint(0, i, curves::rhoLiq) * RhoSi,
            zonePoint(0, i, curves::rhoGas) * RhoSi, zonePoint(0, i, curves::viscLiq) * 0.001,
            zonePoint(0, i, curves::viscGas) * 0.001, zonePoint(0, i, curves::surfTension) * 0.001);
    };
    const double xIn = z.f64(zr + zones::xTube);
    double xOut = 0.0;
    if (zone == n - 2) {
        const double v = zonePoint(0, zone + 1, curves::pointVapour),
                     l = zonePoint(0, zone + 1, curves::pointLiquid);
        xOut = v + l != 0.0 ? v / (v + l) : 0.0;
    } else {
        xOut = z.f64(zones::zone(zone + 1) + zones::xTube);
    }
    const double epsIn = voidAt(zone, xIn), epsOut = voidAt(zone + 1, xOut);
    const double epsMean = (epsIn + epsOut) / 2.0;
    z.set<double>(zr + TubeMixtureDensity, lerp(epsMean, zoneMean(0, zone, curves::rhoLiq),
                                                zoneMean(0, zone, curves::rhoGas)));
    double reTP = 0.0, multiplier = 0.0;
    const double fr = TwoPhaseFrictionGradient(
        g, (xIn + xOut) / 2.0, d, zoneMean(0, zone, curves::viscLiq) * 0.001,
        zoneMean(0, zone, curves::viscGas) * 0.001, zoneMean(0, zone, curves::rhoLiq) * RhoSi,
        zoneMean(0, zone, curves::rhoGas) * RhoSi, zoneMean(0, zone, curves::surfTension) * 0.001,
        &reTP, &multiplier);
    z.set<double>(zr + zones::ReTube, reTP);
    z.set<double>(zr + TubeMultiplier, multiplier);
    z.set<double>(zr + zones::dPTubeFr, fr * TubePaToPsiFt);
    double gravity = 0.0;
    if (vertical) {
        gravity = TubeGravityPressureGradient(epsMean, zonePoint(0, zone, curves::rhoLiq) * RhoSi,
                                              zonePoint(0, zone + 1, curves::rhoGas) * RhoSi);
        if (direction != 0)
            gravity = -gravity;
    }
    z.set<double>(zr + zones::dPTubeGr, gravity * TubePaToPsiFt);
    const double acc = TwoPhaseAccelerationGradient(
        zoneLength * 0.3048, epsIn, epsOut, zonePoint(0, zone, curves::rhoLiq) * RhoSi,
        zonePoint(0, zone + 1, curves::rhoLiq) * RhoSi, zonePoint(0, zone, curves::rhoGas) * RhoSi,
        zonePoint(0, zone + 1, curves::rhoGas) * RhoSi, xIn, xOut, g);
    z.set<double>(zr + zones::dPTubeAcc, acc * TubePaToPsiFt);
    *friction = fr;
    *acceleration = acc;
    return fr + acc + gravity;
}

int ShellZonePressureGradient(int zone,
                              int vertical,
                              double* total,
                              double g,
                              double x,
                              double od,
                              double muL,
                              double muV,
                              double rhoL,
                              double rhoV,
                              double sigma)
{
    WorkRecords& r = records();
    Record& z = r.ZoneRecord;
    const std::size_t zr = zones::zone(zone);
    const double reL = (1.0 - x) * g * od / (muL * 0.001);
    const double reLO = g * od / (muL * 0.001), reVO = g * od / (muV * 0.001);
    (void)reL;
    z.set<double>(zr + zones::ReShell, TwoPhaseReynolds(g, od, HomogeneousDensity(x, muL, muV)));
    double b = 1.0, n = 0.37;
    if (vertical != 1) {
        n = 0.46;
        const double tubes = r.TubeGeo.i16(tubes::TUB_NUMBER);
        const double a = (1.0 - x) * g * std::cbrt(rhoL * muL / sigma) / (std::cbrt(tubes) * rhoL);
        const double bv = std::sqrt(rhoV / rhoL) * x * g / rhoV;
        b = a > 7.0 || (a < 7.0 && bv > 0.5) ? 0.75 : 0.25;
    }
    const double fLO = SmoothPipeFrictionFactor(reLO), fVO = SmoothPipeFrictionFactor(reVO);
    const double dLO = 2.0 * fLO * g * g / (rhoL * od), dVO = 2.0 * fVO * g * g / (od * rhoV);
    const double y = std::sqrt(dVO / dLO);
    const double e = (2.0 - n) / 2.0;
    const double cross =
        1.0 + (y * y - 1.0) * (b * std::pow(x, e) * std::pow(1.0 - x, e) + std::pow(x, 2.0 - n));
    z.set<double>(zr + ShellCrossMultiplier, cross);
    const double bw = vertical == 0 ? 0.25 : 2.0 / (y + 1.0);
    const double window = 1.0 + (y * y - 1.0) * (bw * x * (1.0 - x) + x * x);
    r.ZoneWork.set<double>(std::size_t(zone) * ZoneWorkRecordBytes + WindowMultiplier, window);
    const double friction = cross * dLO + window * dLO;
    const double eps = TwoPhaseVoidFraction(g, od, x, rhoL, rhoV, muL * 0.001, muV * 0.001, sigma);
    double gravity = std::fabs((1.0 - eps) * rhoL + eps * rhoV) * 9.80665;
    z.set<double>(zr + ShellMixtureDensity, lerp(eps, rhoL, rhoV) / RhoSi);
    const double acc =
        (1.0 / rhoV - 1.0 / rhoL) * g * g / (r.TubeGeo.f64(tubes::TUB_LENGTH) * 0.3048);
    const int style = r.General.i16(general::TEMAStyle);
    if (!(vertical == 1 && !(style >= 1 && style <= 6)))
        gravity = 0.0;
    *total = friction + acc + gravity;
    z.set<double>(zr + ShellFriction, friction * ShellPaToPsiFt);
    z.set<double>(zr + ShellAcceleration, acc * ShellPaToPsiFt);
    z.set<double>(zr + ShellGravity, gravity * ShellPaToPsiFt);
    return 0;
}

double TubeTwoPhaseVelocity(int zone)
{
    const WorkRecords& r = records();
    const double d = r.TubeGeo.f64(tubes::TUB_IN_DIAM);
    const int passes = std::max<int>(1, r.TubeGeo.i16(tubes::TUB_PASSES));
    const double area = 3.14159 * d * d * r.TubeGeo.i16(tubes::TUB_NUMBER) / (576.0 * passes);
    const std::size_t zr = zones::zone(zone);
    if (zonePoint(0, zone, curves::pointVapour) <= 1e-12)
        return r.ZoneRecord.f64(zr + zones::velTubeLiq);
    if (zonePoint(0, zone, curves::pointLiquid) <= 1e-12)
        return r.ZoneRecord.f64(zr + zones::velTubeGas);
    auto meanProduct = [&](std::size_t flow, std::size_t mw) {
        return (zonePoint(0, zone, flow) * zonePoint(0, zone, mw) +
                zonePoint(0, zone + 1, flow) * zonePoint(0, zone + 1, mw)) /
               2.0;
    };
    const double wv = meanProduct(curves::pointVapour, curves::mwGas);
    const double wl = meanProduct(curves::pointLiquid, curves::mwLiq);
    const double w = wv + wl;
    const double x = wv / w;
    const double rhoL = zoneMean(0, zone, curves::rhoLiq), rhoV = zoneMean(0, zone, curves::rhoGas);
    const double eps = TwoPhaseVoidFraction(
        w * 0.453592 / (area * 0.092903) / 3600.0, d * 0.0254, x, rhoL * RhoSi, rhoV * RhoSi,
        zoneMean(0, zone, curves::viscLiq) * 0.001, zoneMean(0, zone, curves::viscGas) * 0.001,
        zoneMean(0, zone, curves::surfTension) * 0.001);
    return w / (lerp(eps, rhoL, rhoV) * area * 3600.0);
}

double ShellTwoPhaseVelocity(int zone)
{
    WorkRecords& r = records();
    const double vapour = zoneMean(1, zone, curves::pointVapour);
    const double liquid = zoneMean(1, zone, curves::pointLiquid);
    if (vapour <= 1e-12 || liquid <= 1e-12)
        return 0.0;
    const double wv = zoneMean(1, zone, curves::mwGas) * vapour;
    const double wl = liquid * zoneMean(1, zone, curves::mwLiq);
    const double x = wv / (wv + wl);
    Record& z = r.ZoneRecord;
    const std::size_t zr = zones::zone(zone);
    const double slip = z.f64(zr + zones::velShellGas) / z.f64(zr + zones::velShellLiq);
    const double rhoL = zoneMean(1, zone, curves::rhoLiq), rhoV = zoneMean(1, zone, curves::rhoGas);
    const double alpha = x / (x + (1.0 - x) * rhoV * slip / rhoL);
    const double rhoM = lerp(alpha, rhoL * RhoSi, rhoV * RhoSi);
    z.set<double>(zr + ShellMixtureDensity, rhoM / RhoSi);
    const double crossArea =
        r.ShellGeo.f64(shell::SHL_IN_DIAM) * r.Baffles.f64(baffles::BAF_CENTER_SPACE) / 144.0;
    return (wv + wl) / (crossArea * rhoM * 3600.0 / RhoSi);
}

double TubeZoneFrictionGradient(int orientation, int direction, int zone, double g)
{
    double friction = 0.0, acceleration = 0.0;
    TubeZonePressureGradient(orientation, direction, zone, g, &friction, &acceleration);
    return friction;
}

double TubeZoneAccelerationGradient(int orientation, int direction, int zone, double g)
{
    double friction = 0.0, acceleration = 0.0;
    TubeZonePressureGradient(orientation, direction, zone, g, &friction, &acceleration);
    return acceleration;
}

double TubeZoneTotalGradient(int orientation, int direction, int zone, double g)
{
    double friction = 0.0, acceleration = 0.0;
    return TubeZonePressureGradient(orientation, direction, zone, g, &friction, &acceleration);
}

} // namespace vq4::hx
