// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Thermosyphon.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/flash/hspflash.h"
#include "engine/recstore.h"
#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/Construction.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/HeatCurves.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/Nozzles.h"
#include "exchangers/vqtherm5/PhaseChangeCorrelations.h"
#include "exchangers/vqtherm5/PressureTotals.h"
#include "exchangers/vqtherm5/Reboiler.h"
#include "exchangers/vqtherm5/RootSolver.h"
#include "exchangers/vqtherm5/ShellSide.h"
#include "exchangers/vqtherm5/ShellTwoPhase.h"
#include "exchangers/vqtherm5/TemperatureDifference.h"
#include "exchangers/vqtherm5/TubeSide.h"
#include "exchangers/vqtherm5/TubeTwoPhaseZone.h"
#include "exchangers/vqtherm5/TwoPhaseFlow.h"
#include "exchangers/vqtherm5/ZoneRating.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace vqt;
using reboiler::areaChange;
using reboiler::lineEndArea;
using reboiler::lineFriction;
using reboiler::nozzleArea;
using reboiler::pipeArea;
using reboiler::shellsInParallel;
using reboiler::shellsInSeries;

constexpr double Zero = 1e-12, Pi = 3.14159, G = 9.80665, PaMToPsiFt = 1.0 / 22620.6043984;

int vertZone = 0;
// Whether a side correlation failed in the last balance.
bool vertSideFailed = false;

double tubeVapourMass(int i)
{
    return reboiler::massFlow(tubePoint(i, HX_CURVE_POINT::vapFlow),
                              tubePoint(i, HX_CURVE_POINT::vapMW));
}
double tubeLiquidMass(int i)
{
    return reboiler::massFlow(tubePoint(i, HX_CURVE_POINT::liqFlow),
                              tubePoint(i, HX_CURVE_POINT::liqMW));
}
double tubeMeanOf(int i, std::size_t field)
{
    return (tubePoint(i, field) + tubePoint(i + 1, field)) / 2.0;
}
/// A field of point i of the process side: the shell side of a horizontal thermosyphon, the
/// tube side of a vertical one.
double processPoint(bool shell, int i, std::size_t field)
{
    return shell ? shellPoint(i, field) : tubePoint(i, field);
}
double processVapourMass(bool shell, int i)
{
    return reboiler::massFlow(processPoint(shell, i, HX_CURVE_POINT::vapFlow),
                              processPoint(shell, i, HX_CURVE_POINT::vapMW));
}
double shellLiquidMassAt(int i)
{
    return reboiler::massFlow(shellPoint(i, HX_CURVE_POINT::liqFlow),
                              shellPoint(i, HX_CURVE_POINT::liqMW));
}
double processLiquidMass(bool shell, int i)
{
    return reboiler::massFlow(processPoint(shell, i, HX_CURVE_POINT::liqFlow),
                              processPoint(shell, i, HX_CURVE_POINT::liqMW));
}
int lastPoint()
{
    return std::max(0, cutPoints() - 1);
}
int passes()
{
    return std::max<int>(1, blocks().tube.i16(HX_TUBES::tubePasses));
}
/// The process outlet's vapour mass fraction.
double outletFraction()
{
    return blocks().thermosyphon.f64(HX_THERMOSYPHON::outletMassVaporFraction);
}
/// The return line's mass flux (kg/s-m2) through the inside diameter d (in) for W lb/hr.
double massFluxSI(double W, double d)
{
    const double a = Pi * (0.0254 * d) * (0.0254 * d) / 4.0;
    return a > 0.0 ? W * 0.45359237 / 3600.0 / a : 0.0;
}

} // namespace

namespace {

double inletLineFriction(bool shell)
{
    const Block& s = blocks().thermosyphon;
    const double d = s.f64(HX_THERMOSYPHON::inletPipeDiameter) -
                     2.0 * s.f64(HX_THERMOSYPHON::inletPipeThickness);
    return lineFriction(shellsInParallel() * processLiquidMass(shell, 0),
                        processPoint(shell, 0, HX_CURVE_POINT::liqDens),
                        processPoint(shell, 0, HX_CURVE_POINT::liqVisc), d,
                        s.f64(HX_THERMOSYPHON::inletPipeLength), nullptr);
}

/// The return line of inside diameter d (in): friction over its length and the two-phase
/// static head over its height.
double outletLinePressureDrop(bool shell, double d)
{
    const Block& s = blocks().thermosyphon;
    const int n = lastPoint();
    if (d <= Zero)
        return 0.0;
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const double Gs = massFluxSI(shellsInParallel() * processLiquidMass(shell, 0), d);
    const double x = outletFraction(), D = 0.0254 * d;
    const double muL = processPoint(shell, n, liqVisc) * 0.001,
                 muG = processPoint(shell, n, vapVisc) * 0.001;
    const double rhoL = processPoint(shell, n, liqDens) * 16.0185,
                 rhoG = processPoint(shell, n, vapDens) * 16.0185;
    const double sigma = processPoint(shell, n, surfTension) * 0.001;
    double reTP = 0.0, phi2 = 0.0;
    const double friction =
        TwoPhaseFrictionGradient(Gs, x, D, muL, muG, rhoL, rhoG, sigma, &reTP, &phi2) * PaMToPsiFt *
        s.f64(HX_THERMOSYPHON::outletPipeLength);
    const double alpha = VoidFraction(Gs, D, x, rhoL, rhoG, muL, muG, sigma);
    const double head = TwoPhaseDensity(alpha, rhoL, rhoG) * G * PaMToPsiFt *
                        s.f64(HX_THERMOSYPHON::outletElevation);
    return friction + head;
}

double inletLineEntranceLoss(bool shell)
{
    const Block& s = blocks().thermosyphon;
    const double a = pipeArea(s.f64(HX_THERMOSYPHON::inletPipeDiameter) -
                              s.f64(HX_THERMOSYPHON::inletPipeThickness));
    return areaChange(0, shellsInParallel() * processLiquidMass(shell, 0),
                      processPoint(shell, 0, HX_CURVE_POINT::liqDens), a, lineEndArea(), a);
}

double outletLineExitLoss(bool shell)
{
    const Block& s = blocks().thermosyphon;
    const int n = lastPoint();
    const double a = pipeArea(s.f64(HX_THERMOSYPHON::outletPipeDiameter) -
                              2.0 * s.f64(HX_THERMOSYPHON::outletPipeThickness));
    if (a <= Zero)
        return 0.0;
    return TwoPhaseAreaChangeTotal(1, shellsInParallel() * processLiquidMass(shell, 0) / 3600.0, a,
                                   lineEndArea(), outletFraction(),
                                   processPoint(shell, n, HX_CURVE_POINT::liqDens),
                                   processPoint(shell, n, HX_CURVE_POINT::vapDens));
}

int nozzleCount(std::size_t field)
{
    return std::max<std::int32_t>(1, blocks().thermosyphon.get<std::int32_t>(field));
}

} // namespace

double VertThermosyphonInletLineFriction()
{
    return inletLineFriction(false);
}

double HorizThermosyphonInletLineFriction()
{
    return inletLineFriction(true);
}

double VertThermosyphonOutletLinePressureDrop()
{
    const Block& s = blocks().thermosyphon;
    return outletLinePressureDrop(false, s.f64(HX_THERMOSYPHON::outletPipeDiameter) -
                                             s.f64(HX_THERMOSYPHON::outletPipeThickness));
}

double HorizThermosyphonOutletLinePressureDrop()
{
    const Block& s = blocks().thermosyphon;
    return outletLinePressureDrop(true, s.f64(HX_THERMOSYPHON::outletPipeDiameter) -
                                            2.0 * s.f64(HX_THERMOSYPHON::outletPipeThickness));
}

double VertThermosyphonInletNozzleLoss()
{
    Blocks& b = blocks();
    const double W = tubeLiquidMass(0), rho = tubePoint(0, HX_CURVE_POINT::liqDens);
    const double an = nozzleArea(b.nozzle.f64(HX_NOZZLE::tubeID));
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter), channel = Pi * ds * ds / 576.0;
    if (rho > Zero && an > Zero)
        b.circuit.set(HX_CIRCUIT_LOSSES::circulationVelocity,
                      shellsInParallel() * W / (3600.0 * rho * an));
    return areaChange(1, W, rho, an, channel, an);
}

double HorizThermosyphonInletNozzleLoss()
{
    Blocks& b = blocks();
    const double W = shellLiquidMassAt(0) / nozzleCount(HX_THERMOSYPHON::inletNozzleCount);
    const double rho = shellPoint(0, HX_CURVE_POINT::liqDens);
    const double an = nozzleArea(b.nozzle.f64(HX_NOZZLE::shellID));
    if (rho > Zero && an > Zero) {
        const double v = W / (3600.0 * rho * an);
        b.circuit.set(HX_CIRCUIT_LOSSES::circulationVelocity, shellsInParallel() * v);
        b.results.set(HX_RESULTS::shellInletRhoV2, rho * v * v);
    }
    return areaChange(1, W, rho, an, BundleEntranceArea(), an);
}

double VertThermosyphonOutletNozzleLoss()
{
    const Blocks& b = blocks();
    const int n = lastPoint();
    const double an = nozzleArea(b.nozzle.f64(HX_NOZZLE::tubeOD));
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter), channel = Pi * ds * ds / 576.0;
    if (an <= Zero)
        return 0.0;
    return TwoPhaseAreaChangeTotal(0, tubeLiquidMass(0) / 3600.0, channel, an, outletFraction(),
                                   tubePoint(n, HX_CURVE_POINT::liqDens),
                                   tubePoint(n, HX_CURVE_POINT::vapDens));
}

double HorizThermosyphonOutletNozzleLoss()
{
    const Blocks& b = blocks();
    const int n = lastPoint();
    const double an = nozzleArea(b.nozzle.f64(HX_NOZZLE::shellOD));
    if (an <= Zero)
        return 0.0;
    const double W = shellLiquidMassAt(0) / nozzleCount(HX_THERMOSYPHON::outletNozzleCount);
    return TwoPhaseAreaChangeTotal(0, W / 3600.0, BundleEntranceArea(), an, outletFraction(),
                                   shellPoint(n, HX_CURVE_POINT::liqDens),
                                   shellPoint(n, HX_CURVE_POINT::vapDens));
}

double VertThermosyphonInletLineEntranceLoss()
{
    return inletLineEntranceLoss(false);
}

double HorizThermosyphonInletLineEntranceLoss()
{
    return inletLineEntranceLoss(true);
}

double VertThermosyphonOutletLineExitLoss()
{
    return outletLineExitLoss(false);
}

double HorizThermosyphonOutletLineExitLoss()
{
    return outletLineExitLoss(true);
}

double TubeLiquidFrictionGradient(int i, double m)
{
    const Blocks& b = blocks();
    const double rho = tubePoint(i, HX_CURVE_POINT::liqDens),
                 mu = tubePoint(i, HX_CURVE_POINT::liqVisc);
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter), nt = bundleTubeCount();
    const double area = nt * Pi * di * di / 576.0 / passes();
    if (rho <= Zero || mu <= Zero || area <= Zero)
        return 0.0;
    const double u = m / rho / area;
    const double re = rho * (di / 12.0) * u / (2.42 * mu);
    const bool vertical =
        b.general.i16(HX_GENERAL::orientation) == 1 ||
        (b.general.i16(HX_GENERAL::heatExchangeClass) == 2 && b.info.i16(info::reboilerType) == 3);
    return TubeDPDXTotal(vertical ? 1 : 0, 1, TubeSideFrictionFactor(re), u, rho, di);
}

int VertThermosyphonTubeZone(int i, double* h, double* dp, double tWall)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const Blocks& b = blocks();
    const Block& c = b.htCurve;
    const double mV = (tubeVapourMass(i) + tubeVapourMass(i + 1)) / 2.0;
    const double mL = (tubeLiquidMass(i) + tubeLiquidMass(i + 1)) / 2.0;
    const double x = mV + mL > Zero ? mV / (mV + mL) : 0.0;
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter), nt = bundleTubeCount();
    const double flowArea = nt * Pi * (di / 12.0) * (di / 12.0) / 4.0;
    if (flowArea <= Zero)
        return -1;
    const double Gm = (mV + mL) * passes() / flowArea;
    const double H = tubeMeanOf(i, HX_CURVE_POINT::enthalpy);
    const double T = tubePoint(i, HX_CURVE_POINT::temp), P = tubePoint(i, HX_CURVE_POINT::pres);
    setZoneValue(i, HX_ZONES::tubeZoneT, T);
    setZoneValue(i, HX_ZONES::tubeZoneP, P);
    const double muG = 2.41909 * tubeMeanOf(i, vapVisc);
    setZoneValue(i, HX_ZONES::tubeVapRe, muG > Zero ? Gm * x * (di / 12.0) / muG : 0.0);
    const bool superheated = c.i16(curve::tdewID) == 1 && H >= c.f64(curve::tubeDewH);
    double grad = 0.0;
    bool singleGradient = false;
    if (tWall < T || superheated) {
        const int code = TubeSideSinglePhase(i, h, &grad, tWall);
        setZoneValue<std::int32_t>(i, HX_ZONES::regime, 0);
        if (code != 0)
            return code;
        singleGradient = true;
    } else if (tWall == T || T <= zoneValue(i, HX_ZONES::tubeMeanT) || x != 0.0) {
        // Above a vapour mass fraction of 0.3 the flux is held to the tube's critical flux
        // (the value 0.3 itself counts as below, for both the flux and the dryout test).
        double qc = 0.0;
        if (x > 0.3) {
            qc = ThermosyphonCHF(i, P, Gm / 3600.0);
            setZoneValue(i, HX_ZONES::tubeCriticalHeatFlux, qc);
        }
        BoilingZoneCoef(i, 1, 1, h, Gm, di, x, tWall);
        double q = std::fabs(tWall - T) * *h;
        setZoneValue<std::int32_t>(i, HX_ZONES::regime, 2);
        if (x > 0.3 && q > qc) {
            *h = BromleyFilmBoiling(i, 1, tWall, T);
            q = std::fabs(tWall - T) * *h;
            setZoneValue<std::int32_t>(i, HX_ZONES::regime, 3);
        }
        setZoneValue(i, HX_ZONES::tubeHeatFlux, q);
    } else {
        setZoneValue<std::int32_t>(i, HX_ZONES::regime, 1);
        *h = BoilingZoneLiquidCoef(i, 1, Gm * 0.4536 / 3600.0 / 0.0929, tWall * 5.0 / 9.0,
                                   di * 0.0254) /
             5.6782;
        setZoneValue(i, HX_ZONES::tubeHeatFlux, std::fabs(tWall - T) * *h);
        grad = TubeLiquidFrictionGradient(i, mL);
        singleGradient = true;
    }
    const bool single = (c.i16(curve::tbubbleID) == 1 && H <= c.f64(curve::tubeBubH)) ||
                        superheated || std::fabs(x) <= Zero || std::fabs(x) >= 0.999999999999;
    const double rhoL = tubeMeanOf(i, liqDens), rhoG = tubeMeanOf(i, vapDens);
    double rho = 0.0, alpha = 0.0;
    if (single) {
        const bool vapour = zoneValue(i, HX_ZONES::tubeMeanT) > c.f64(curve::tubeBubT);
        rho = vapour ? tubePoint(i, vapDens) : tubePoint(i, liqDens);
        alpha = vapour ? 1.0 : 0.0;
        if (!singleGradient)
            grad = TubeLiquidFrictionGradient(i, mL + mV);
    } else {
        const double Gs = Gm * 0.4536 / 3600.0 / 0.0929;
        grad = TubeTwoPhaseZoneDPDX(0, i, Gs) / tav::PaPerPsia / 3.28084;
        alpha = VoidFraction(Gs, di * 0.0254, x, rhoL * 16.0185, rhoG * 16.0185,
                             tubeMeanOf(i, liqVisc) * 0.001, tubeMeanOf(i, vapVisc) * 0.001,
                             tubeMeanOf(i, surfTension) * 0.001);
        rho = TwoPhaseDensity(alpha, rhoL, rhoG);
    }
    *dp = std::isnan(grad) ? 0.0 : grad;
    setZoneValue(i, HX_ZONES::tubeVel, rho > Zero ? Gm / rho / 3600.0 : 0.0);
    setZoneValue(i, HX_ZONES::tubeVapVel,
                 rhoG > Zero && alpha > Zero ? Gm * x / rhoG / alpha / 3600.0 : 0.0);
    setZoneValue(i, HX_ZONES::tubeLiqVel,
                 rhoL > Zero && alpha < 1.0 ? Gm * (1.0 - x) / rhoL / (1.0 - alpha) / 3600.0 : 0.0);
    return 0;
}

double VertZoneWallBalance(double x)
{
    Blocks& b = blocks();
    const HX_MODULE& m = module();
    const int z = vertZone;
    const double Tt = zoneValue(z, HX_ZONES::tubeMeanT), Ts = zoneValue(z, HX_ZONES::shellMeanT);
    const double rfi = b.general.f64(HX_GENERAL::tubeFouling),
                 rfo = b.general.f64(HX_GENERAL::shellFouling);
    const double OD = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 ID = b.tube.f64(HX_TUBES::tubeInDiameter);
    vertSideFailed = true;
    // The heating medium on the shell at the trial wall, with the wet wall of a desuperheating
    // zone and the condensing mixture's vapour terms: the flux through the outside film is that
    // of the coefficient the zone is rated with.
    double ho = 0.0, dps = 0.0;
    int code = 0;
    const int sType = shellPointType(z);
    if (sType == VAPCOOLING || sType == LIQCOOLING) {
        code = ShellSideCalc(z, 0, &ho, &dps, x);
    } else if (sType == CONDENSING) {
        code = ShellCondensationCoef(z, x, Ts, &ho, &dps);
    } else {
        PostErrorMsg(25723);
        return 0.0;
    }
    if (code != 0)
        return 0.0;
    if (b.general.f64(HX_GENERAL::userShellCoef) > Zero)
        ho = b.general.f64(HX_GENERAL::userShellCoef);
    const Block& cs = b.htSpec;
    if (cs.i16(curveset::sWallType) == 0 && sType == VAPCOOLING && m.shellPType == CONDENSING)
        ho = WetWallCoef(z, ho, x, true);
    double hoEff = ho;
    if (VapourCorrectedCoef(z, true, ho, x, &hoEff) != 0)
        return 0.0;
    if (b.general.f64(HX_GENERAL::userShellCoef) > Zero)
        hoEff = b.general.f64(HX_GENERAL::userShellCoef);
    const double qo = std::fabs(x - Ts) * hoEff;
    double rw = 0.0, Ti = 0.0;
    if (reboiler::insideWall(x, qo, Ts, Tt, &rw, &Ti) != 0)
        return -1.0;
    // The boiling side in the tubes at the inside wall.
    double hi = 0.0, dpt = 0.0;
    const int tType = tubePointType(z);
    code = tType == EVAPORATIN || tType == BOILING ? VertThermosyphonTubeZone(z, &hi, &dpt, Ti)
                                                   : TubeSideSinglePhase(z, &hi, &dpt, Ti);
    if (code != 0) {
        PostErrorMsg(25345);
        return 0.0;
    }
    // The liquid rising through the tubes ahead of the boiling carries its static head: the
    // single-phase routine's gradient is that of downward flow.
    if (tType == LIQHEATING || tType == LIQCOOLING)
        dpt = TubeLiquidFrictionGradient(z, (tubeLiquidMass(z) + tubeLiquidMass(z + 1)) / 2.0 +
                                                (tubeVapourMass(z) + tubeVapourMass(z + 1)) / 2.0);
    if (b.general.f64(HX_GENERAL::userTubeCoef) > Zero)
        hi = b.general.f64(HX_GENERAL::userTubeCoef);
    vertSideFailed = !(hoEff > 0.0) || !(hi > 0.0) || !std::isfinite(hoEff) || !std::isfinite(hi);
    const Block& fn = b.fin;
    const bool finMethod = b.tube.i16(HX_TUBES::tubeCode) != 0 && fn.i16(HX_FINTUBE::sMethod) != 0;
    double raw = 0.0, eff = 0.0;
    if (finMethod) {
        const double rfin = FinnedTubeResistance(
            fn.f64(HX_FINTUBE::Dfr), fn.f64(HX_FINTUBE::finHeight), hoEff, rfo,
            fn.f64(HX_FINTUBE::Lft), fn.f64(HX_FINTUBE::Lfs), fn.f64(HX_FINTUBE::finCond));
        b.fin.set(HX_FINTUBE::Rfin, rfin);
        const double dreq = fn.f64(HX_FINTUBE::Dreq);
        const double w = std::log(dreq / ID) * (dreq / 24.0) * fn.f64(HX_FINTUBE::Rwall);
        b.results.set(HX_RESULTS::wallResistance, w);
        const double base =
            w + fn.f64(HX_FINTUBE::ARatioOI) * rfi + rfo + rfin + fn.f64(HX_FINTUBE::ARatioFB) / hi;
        raw = base + 1.0 / ho;
        eff = base + 1.0 / hoEff;
        rw = w;
    } else {
        const double base = rfi * OD / ID + rfo + rw + OD / (ID * hi);
        raw = base + 1.0 / ho;
        eff = base + 1.0 / hoEff;
    }
    reboiler::storeZone(z, raw, eff, hoEff, hi, dpt, x, Ti, rw);
    setZoneValue(z, HX_ZONES::shellDPDX, dps);
    const double qi = finMethod ? std::fabs(Tt - Ti) * hi / fn.f64(HX_FINTUBE::ARatioFB)
                                : std::fabs(Tt - Ti) * hi * ID / OD;
    return 1.0 - (qo + 1e-12) / (qi + 1e-12);
}

int VertThermosyphonZonePass()
{
    Blocks& b = blocks();
    Block& r = b.results;
    const HX_MODULE& m = module();
    const int n = cutPoints();
    SetTubeWallConductivity();
    double F = FtFactor();
    if (std::fabs(F) > 1.0)
        F = 1.0;
    if (F < 0.75)
        F = 0.75;
    r.set(HX_RESULTS::factorF, F);
    ClearDesuperheatingMarks();
    if (m.shellPType == CONDENSING && b.htSpec.i16(curveset::sWallType) == 0)
        MarkDesuperheatingPoints();
    for (std::size_t f : {HX_RESULTS::shellFilmCoef, HX_RESULTS::tubeFilmCoef, HX_RESULTS::tubeDP,
                          HX_RESULTS::tubeTotalDP, HX_RESULTS::serviceU, HX_RESULTS::exchangerMTD,
                          HX_RESULTS::requiredArea, HX_RESULTS::shellDP, HX_RESULTS::shellTotalDP})
        r.set(f, 0.0);
    {
        const int e = lastPoint();
        const double W = tubeVapourMass(e) + tubeLiquidMass(e);
        b.thermosyphon.set(HX_THERMOSYPHON::outletMassVaporFraction,
                           W > Zero ? tubeVapourMass(e) / W : 0.0);
    }
    for (int z = 0; z + 1 < n; ++z)
        SetZoneMeans(z);
    const bool boundaries = m.shellPType == CONDENSING && b.htCurve.i16(curve::sdewID) == 1;
    const reboiler::PassSums sums =
        reboiler::rateZones(VertZoneWallBalance, &vertZone, &vertSideFailed, 2e-12,
                            b.htSpec.i16(curveset::ctCurrentID) == 0, [&](int z) {
                                if (!boundaries || DesuperheatingMark(z, true) != 1)
                                    return ZoneMTD(z) * F;
                                return F * std::fabs(tubePoint(z, HX_CURVE_POINT::temp) -
                                                     std::min(shellPoint(z, HX_CURVE_POINT::temp),
                                                              b.htCurve.f64(curve::shellDewT)));
                            });
    r.set(HX_RESULTS::shellDP, reboiler::scaleZoneShares(HX_ZONES::shellDPDX, sums.area, true));
    r.set(HX_RESULTS::tubeDP, reboiler::scaleZoneShares(HX_ZONES::tubeDPDX, sums.area, true));
    const double Q = std::fabs(tubePoint(n - 1, HX_CURVE_POINT::enthalpy) -
                               tubePoint(0, HX_CURVE_POINT::enthalpy));
    reboiler::passResults(Q, sums);
    VertLoopPressureBalance();
    const int mid = n / 2;
    if (mid + 1 < n) {
        r.set(HX_RESULTS::tubeRe, zoneValue(mid, HX_ZONES::tubeVapRe));
        r.set(HX_RESULTS::shellVelocity, zoneValue(mid, HX_ZONES::shellVel));
        r.set(HX_RESULTS::shellRe, zoneValue(mid, HX_ZONES::vapReynolds));
        r.set(HX_RESULTS::tubeVelocity, zoneValue(mid, HX_ZONES::tubeVel));
    }
    return sums.unbalanced ? -1 : 0;
}

namespace {

/// The loop's pressure balance of either kind; shell is true for the horizontal kind.
int loopPressureBalance(bool shell)
{
    Blocks& b = blocks();
    Block& s = b.thermosyphon;
    Block& r = b.results;
    const int n = lastPoint();
    const double nser = shellsInSeries();
    const double WL0 = shellsInParallel() * processLiquidMass(shell, 0);
    const double rho0 = processPoint(shell, 0, HX_CURVE_POINT::liqDens);
    if (s.get<std::int32_t>(HX_THERMOSYPHON::inletElbowCount) > 0) {
        const double A = pipeArea(s.f64(HX_THERMOSYPHON::inletPipeDiameter));
        s.set(HX_THERMOSYPHON::inletElbowsDP,
              s.get<std::int32_t>(HX_THERMOSYPHON::inletElbowCount) *
                  areaChange(2, WL0, rho0, A, A, A));
    }
    s.set(HX_THERMOSYPHON::inletLine,
          shell ? HorizThermosyphonInletLineFriction() : VertThermosyphonInletLineFriction());
    if (s.get<std::int32_t>(HX_THERMOSYPHON::outletElbowCount) > 0) {
        const double d = s.f64(HX_THERMOSYPHON::outletPipeDiameter);
        s.set(HX_THERMOSYPHON::outletElbowsDP,
              s.get<std::int32_t>(HX_THERMOSYPHON::outletElbowCount) *
                  TwoPhaseBendPressureDrop(WL0 / 3600.0, 10.0 * d, d, outletFraction(),
                                           processPoint(shell, n, HX_CURVE_POINT::liqDens),
                                           processPoint(shell, n, HX_CURVE_POINT::vapDens)));
    }
    s.set(HX_THERMOSYPHON::returnLine, shell ? HorizThermosyphonOutletLinePressureDrop()
                                             : VertThermosyphonOutletLinePressureDrop());
    const double in =
        shell ? HorizThermosyphonInletNozzleLoss() : VertThermosyphonInletNozzleLoss();
    const double out =
        shell ? HorizThermosyphonOutletNozzleLoss() : VertThermosyphonOutletNozzleLoss();
    s.set(HX_THERMOSYPHON::inletNozzle, in);
    s.set(HX_THERMOSYPHON::outletNozzle, out);
    r.set(shell ? HX_RESULTS::shellInNozzleDP : HX_RESULTS::tubeInNozzleDP, in);
    r.set(shell ? HX_RESULTS::shellOutNozzleDP : HX_RESULTS::tubeOutNozzleDP, out);
    if (shell)
        r.set(HX_RESULTS::shellDP, ShellSidePressureDrop());
    const double R = nser * (in + r.f64(shell ? HX_RESULTS::shellDP : HX_RESULTS::tubeDP) + out);
    r.set(shell ? HX_RESULTS::shellTotalDP : HX_RESULTS::tubeTotalDP, R);
    b.circuit.set(HX_CIRCUIT_LOSSES::entranceDP, shell ? HorizThermosyphonInletLineEntranceLoss()
                                                       : VertThermosyphonInletLineEntranceLoss());
    b.circuit.set(HX_CIRCUIT_LOSSES::exitDP, shell ? HorizThermosyphonOutletLineExitLoss()
                                                   : VertThermosyphonOutletLineExitLoss());
    const double loop = R + b.circuit.f64(HX_CIRCUIT_LOSSES::entranceDP) +
                        b.circuit.f64(HX_CIRCUIT_LOSSES::exitDP) +
                        s.f64(HX_THERMOSYPHON::inletLine) + s.f64(HX_THERMOSYPHON::returnLine) +
                        s.f64(HX_THERMOSYPHON::outletElbowsDP) +
                        s.f64(HX_THERMOSYPHON::inletElbowsDP);
    s.set(HX_THERMOSYPHON::loopDP, loop);
    s.set(HX_THERMOSYPHON::minimumStaticHead, rho0 > Zero ? 144.0 * loop / rho0 : 0.0);
    // The heating medium's nozzles and total.
    if (shell)
        ReboilerTubePressureTotals();
    else
        VertThermosyphonPressureTotals();
    return 1;
}

} // namespace

int VertLoopPressureBalance()
{
    return loopPressureBalance(false);
}

int HorizLoopPressureBalance()
{
    return loopPressureBalance(true);
}

namespace {

int thermosyphonDefaults(bool vertical)
{
    Blocks& b = blocks();
    Block& s = b.thermosyphon;
    const double vf = b.info.f64(info::processVFout);
    s.set(HX_THERMOSYPHON::processOutletVF, vf > Zero && vf < 1.0 - Zero ? vf : 0.2);
    b.general.set<std::int16_t>(HX_GENERAL::TEMAStyle, vertical ? 0 : 6);
    s.set<std::int32_t>(HX_THERMOSYPHON::orientation, vertical ? 1 : 0);
    s.set<std::int32_t>(HX_THERMOSYPHON::solveCirculation, vertical ? 1 : -1);
    s.set<std::int32_t>(HX_THERMOSYPHON::inletNozzleCount, 1);
    s.set<std::int32_t>(HX_THERMOSYPHON::outletNozzleCount, 1);
    s.set<std::int32_t>(HX_THERMOSYPHON::inletElbowCount, 2);
    s.set<std::int32_t>(HX_THERMOSYPHON::outletElbowCount, vertical ? 1 : 2);
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    s.set(HX_THERMOSYPHON::inletStaticHead, 8.0);
    s.set(HX_THERMOSYPHON::minimumStaticHead, 8.0);
    s.set(HX_THERMOSYPHON::inletPipeLength, vertical ? 15.0 : 25.0);
    s.set(HX_THERMOSYPHON::inletPipeDiameter, 0.5 * ds);
    s.set(HX_THERMOSYPHON::inletPipeThickness, 0.375);
    s.set(HX_THERMOSYPHON::outletPipeLength, vertical ? 10.0 : 25.0);
    s.set(HX_THERMOSYPHON::outletPipeDiameter, 0.7 * ds);
    s.set(HX_THERMOSYPHON::outletElevation, vertical ? 4.0 : 10.0);
    s.set(HX_THERMOSYPHON::outletPipeThickness, 0.375);
    s.set(HX_THERMOSYPHON::safetyFactor, vertical ? 1.5 : 1.25);
    return 0;
}

} // namespace

int HorizThermosyphonDefaults()
{
    return thermosyphonDefaults(false);
}

int VertThermosyphonDefaults()
{
    return thermosyphonDefaults(true);
}

namespace {

/// The process inlet raised by the static head and flashed there, and the saved record it is
/// restored from.
struct RaisedInlet
{
    SBUFFER saved {};
    short id = 0;
    bool raised = false;
};

/// A column's reboiler (not an exchanger unit of the flowsheet): its process and utility
/// streams are derived from the column again at each outlet vapour fraction.
bool columnService()
{
    const int t = module().unitType;
    return t != OneSide && t != TwoSide;
}

/// The column's reboiler streams at the outlet vapour fraction x: the bottoms draw vaporised
/// to x at the pressure of the process curve's first point, the utility taking the duty; in the
/// fixed mode the module's stream copies re-read.
void columnStreamsAt(bool shell, double x, bool fixed)
{
    Blocks& b = blocks();
    auto id = [&b](int k) { return short(b.info.i16(info::streamID + 2 * std::size_t(k))); };
    const short pin = id(shell ? 2 : 0), uin = id(shell ? 0 : 2);
    const short pout = id(shell ? 3 : 1), uout = id(shell ? 1 : 3);
    Get_Exch_Streams(module().unitID, 4, 0, b.info.i16(info::utilityMode), pin, uin, pout, uout,
                     float(processPoint(shell, 0, HX_CURVE_POINT::pres)), 3, float(x), 1);
    if (!fixed)
        return;
    HX_MODULE& m = module();
    for (int k = 0; k < 4; ++k)
        if (id(k) > 0)
            Get_Stream_Rec(&m.streamCopies[k], id(k));
}

/// keepEnthalpy: the raised inlet keeps the stream's own enthalpy (a column's draw).
RaisedInlet raiseProcessInlet(bool shell, bool keepEnthalpy)
{
    Blocks& b = blocks();
    RaisedInlet r;
    // The user's property data are the curve's own: no engine stream enters it.
    if (module().userPPDataID == 1)
        return r;
    r.id = b.info.i16(info::streamID + (shell ? 4 : 0));
    if (r.id <= 0)
        return r;
    Get_Stream_Rec(&r.saved, r.id);
    SBUFFER s = r.saved;
    const double P = s.pressure + b.thermosyphon.f64(HX_THERMOSYPHON::inletStaticHead) *
                                      processPoint(shell, 0, HX_CURVE_POINT::liqDens) / 144.0;
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    const short status =
        MDL_hspflash(s.comp_flow, P, s.enthalpy, 0, s.temperature, V.data(), L.data(), &Vt, &Lt, &T,
                     &Hv, &Hl, &Ht, K.data(), &vf, species.data());
    if (status < 0)
        return r;
    s.temperature = T;
    s.pressure = float(P);
    s.vapor_fraction = vf;
    if (!keepEnthalpy)
        s.enthalpy = Ht;
    Put_Stream_Rec(&s, r.id);
    r.raised = true;
    return r;
}

void restoreProcessInlet(RaisedInlet& r)
{
    if (r.raised)
        Put_Stream_Rec(&r.saved, r.id);
    r.raised = false;
}

} // namespace

namespace vqt {

/// The heating curves the loop's evaluations built in one rating of a flowsheet run, by what each
/// was built from: the packed curve, its settings, both sides' stream information and the heat
/// load, the whole of the working set the curve is made from. The circulation search, and the
/// fouling search that rates the loop again at each trial, come back to loop states they have
/// evaluated, and such a curve is then taken instead of flashed again; with it the messages its
/// building posted are posted again and the status line goes through its points, as building it
/// would have done.
class LoopCurves
{
public:
    /// The curve of the working set w as the blocks hold it (loaded into w), built by
    /// PrepareHeatCurve or taken from an earlier build of the same set; its status.
    int prepare(CurveWork& w)
    {
        const Blocks& b = blocks();
        std::string key;
        key.reserve(HeatCurvesSize + HeatCurveSettingsSize + 2 * StreamInfoSize + sizeof(double));
        for (const Block* part : {&b.htCurve, &b.htSpec, &b.tubeStream, &b.shellStream})
            key.append(reinterpret_cast<const char*>(part->data()), part->size());
        const double heatLoad = b.info.f64(info::heatLoad);
        key.append(reinterpret_cast<const char*>(&heatLoad), sizeof heatLoad);
        if (const auto kept = m_built.find(key); kept != m_built.end()) {
            w = *kept->second.work;
            for (int code : kept->second.messages)
                PostErrorMsg(code);
            for (int k = 0; k < w.settings.nCutPts; ++k)
                ShowCurvePointProgress(k);
            module().curvesInMass = false;
            return 0;
        }
        Built built;
        int status = 0;
        {
            const PostedCodes posted;
            status = PrepareHeatCurve(w);
            built.messages = posted.codes();
        }
        if (status != 0)
            return status;
        // A bound on the memory kept: some thirty megabytes.
        if (m_built.size() >= 800)
            m_built.clear();
        built.work = std::make_unique<CurveWork>(w);
        m_built.emplace(std::move(key), std::move(built));
        return status;
    }

private:
    struct Built
    {
        std::unique_ptr<CurveWork> work;
        std::vector<int> messages;
    };
    std::unordered_map<std::string, Built> m_built;
};

} // namespace vqt

namespace {

/// The curves of the rating in progress (KeptLoopCurves), if any.
LoopCurves* s_loopCurves = nullptr;

/// The heating curve of the loop's evaluation: kept from an earlier evaluation of the same
/// state during a flowsheet run's rating of curves from the flowsheet's streams, otherwise
/// built.
int prepareLoopCurve(CurveWork& w)
{
    if (s_loopCurves == nullptr || module().moduleRunFlag != 1 || module().userPPDataID == 1)
        return PrepareHeatCurve(w);
    return s_loopCurves->prepare(w);
}

/// One evaluation of the loop at the outlet vapour mass fraction x: the process curve with the
/// circulation x sets, its zone pass and the loop's balance, repeated while the curve's bubble
/// point moves. The last zone pass's status, or -1 when the curve cannot be built.
int circulationPasses(bool shell, double x, bool fixed)
{
    Blocks& b = blocks();
    const bool column = columnService();
    b.info.set(info::processVFout, x);
    const std::size_t bubH = shell ? curve::shellBubH : curve::tubeBubH;
    const std::size_t zoneShare = shell ? HX_ZONES::shellDPDX : HX_ZONES::tubeDPDX;
    double rememberedBubH = 0.0;
    int passStatus = -1;
    std::vector<double> pressures;
    for (int pass = 0; pass < 10; ++pass) {
        if (column)
            columnStreamsAt(shell, x, fixed);
        RaisedInlet inlet = raiseProcessInlet(shell, column);
        auto w = std::make_unique<CurveWork>();
        if (inlet.raised || column) {
            HTXR_INFO h = unpackInfo(b.info);
            char tubeName[16] = {}, shellName[16] = {};
            loadStreamInformation(&h, &w->tube, &w->shell, tubeName, shellName);
            if (column && shell && b.info.i16(info::processSide) != 1)
                std::swap(w->tube, w->shell);
            packStreamInfo(w->tube, b.tubeStream);
            packStreamInfo(w->shell, b.shellStream);
        }
        if (pass == 0)
            rememberedBubH = b.htCurve.f64(bubH);
        loadCurveWork(*w);
        const int n = w->settings.nCutPts;
        const int status = prepareLoopCurve(*w);
        restoreProcessInlet(inlet);
        if (status != 0)
            return -1;
        HTCURVE_POINT* pt = shell ? w->curve.shellPt : w->curve.tubePt;
        if (pass == 0)
            rememberedBubH = shell ? w->curve.shellBubH : w->curve.tubeBubH;
        else
            for (int j = 0; j < n && std::size_t(j) < pressures.size(); ++j)
                pt[j].p = pressures[std::size_t(j)];
        // The circulation that gives the outlet vapour fraction x (a column's draw has it
        // already).
        if (!column)
            for (int j = 0; j < n; ++j)
                pt[j].liqFlow = pt[n - 1].vapFlow / x - pt[j].vapFlow;
        FillMissingPointProperties(*w);
        HeatCurvePointProperties(*w);
        storeCurveWork(*w);
        ZoneAverageProperties(*w);
        const int e = lastPoint();
        const double W = processVapourMass(shell, e) + processLiquidMass(shell, e);
        const double xe = W > Zero ? processVapourMass(shell, e) / W : 0.0;
        Block& r = b.results;
        r.set(HX_RESULTS::recirculationRate, W);
        b.thermosyphon.set(HX_THERMOSYPHON::outletMassVaporFraction, xe);
        r.set(HX_RESULTS::outletVaporRate, W * xe);
        r.set(HX_RESULTS::outletLiquidRate, W * std::fabs(1.0 - xe));
        r.set(HX_RESULTS::meanTubeT,
              (tubePoint(0, HX_CURVE_POINT::temp) + tubePoint(e, HX_CURVE_POINT::temp)) / 2.0);
        r.set(HX_RESULTS::meanShellT,
              (shellPoint(0, HX_CURVE_POINT::temp) + shellPoint(e, HX_CURVE_POINT::temp)) / 2.0);
        passStatus = shell ? HorizThermosyphonZonePass() : VertThermosyphonZonePass();
        if (pass > 0) {
            const double now = b.htCurve.f64(bubH);
            const double d =
                rememberedBubH != 0.0 ? std::fabs((now - rememberedBubH) / rememberedBubH) : 0.0;
            if (d < 0.001)
                break;
        }
        // The process pressures follow the zones' shares of the side's drop.
        const double p0 = processPoint(shell, 0, HX_CURVE_POINT::pres),
                     pe = processPoint(shell, e, HX_CURVE_POINT::pres);
        const double total = r.f64(shell ? HX_RESULTS::shellDP : HX_RESULTS::tubeDP);
        pressures.assign(std::size_t(n), p0);
        for (int z = 0; z + 1 < n; ++z) {
            const double dp = std::fabs(total) > Zero
                                  ? zoneValue(z, zoneShare) / total * std::fabs(p0 - pe)
                                  : 0.0;
            setZoneValue(z, zoneShare, dp);
            pressures[std::size_t(z + 1)] =
                p0 > pe ? pressures[std::size_t(z)] - dp : pressures[std::size_t(z)] + dp;
        }
    }
    return passStatus;
}

/// A nozzle diameter of the results that is not a number, not above 1e-12 or above 1e25.
bool missingDiameter(double d)
{
    return std::isnan(d) || std::fabs(d) <= Zero || std::fabs(d) > 1e25;
}

void fillProcessNozzles(bool shell)
{
    Blocks& b = blocks();
    Block& r = b.results;
    const std::size_t in =
        shell ? HX_RESULTS::shellInNozzleDiameter : HX_RESULTS::tubeInNozzleDiameter;
    const std::size_t out =
        shell ? HX_RESULTS::shellOutNozzleDiameter : HX_RESULTS::tubeOutNozzleDiameter;
    if (missingDiameter(r.f64(in)))
        r.set(in, b.thermosyphon.f64(HX_THERMOSYPHON::inletPipeDiameter));
    if (missingDiameter(r.f64(out)))
        r.set(out, b.thermosyphon.f64(HX_THERMOSYPHON::outletPipeDiameter));
}

double circulationBalance(bool shell, double x)
{
    Display_One_Line_Message("Calculating recirculation flow.");
    circulationPasses(shell, x, false);
    const Blocks& b = blocks();
    return b.thermosyphon.f64(HX_THERMOSYPHON::inletStaticHead) *
               processPoint(shell, 0, HX_CURVE_POINT::liqDens) -
           144.0 * b.thermosyphon.f64(HX_THERMOSYPHON::loopDP);
}

/// The circulation mode: the outlet vapour fraction at which the loop's static head balances
/// its pressure drop, then the zone pass there.
int circulationSolve(bool shell)
{
    Blocks& b = blocks();
    const double lo = shell ? 0.01 : 0.001, tolerance = shell ? 0.0001 : 0.00001;
    const double x =
        BisectRoot(shell ? HorizCirculationBalance : VertCirculationBalance, lo, 0.99, tolerance);
    if (x < lo || x > 0.99) {
        if (b.general.i16(HX_GENERAL::calcMode) == 0)
            return -11;
        // The loop keeps its last evaluation, and the rating does not stand.
        PostErrorMsg(25642);
        fillProcessNozzles(shell);
        return -1;
    }
    HX_MODULE& m = module();
    for (int k = 0; k < 4; ++k) {
        const short id = b.info.i16(info::streamID + 2 * k);
        if (id > 0)
            Get_Stream_Rec(&m.streamCopies[k], id);
    }
    const int status = shell ? HorizThermosyphonZonePass() : VertThermosyphonZonePass();
    fillProcessNozzles(shell);
    return status;
}

/// The fixed mode: the zone passes at the specified outlet vapour fraction, and the static
/// head and the circulation they need.
int fixedVaporFractionPass(bool shell)
{
    Blocks& b = blocks();
    Block& r = b.results;
    const double x = b.info.f64(info::processVFout);
    if (!(x > Zero && x < 1.0))
        return -1;
    const int status = circulationPasses(shell, x, true);
    const double rho0 = processPoint(shell, 0, HX_CURVE_POINT::liqDens);
    b.thermosyphon.set(HX_THERMOSYPHON::inletStaticHead,
                       rho0 > Zero ? 144.0 * b.thermosyphon.f64(HX_THERMOSYPHON::loopDP) / rho0
                                   : 0.0);
    const STREAM_INFO t = unpackStreamInfo(shell ? b.shellStream : b.tubeStream);
    const double vapour = shellsInParallel() * t.massFlow * t.mvfOut;
    const double xe = outletFraction();
    r.set(HX_RESULTS::outletVaporRate, vapour);
    r.set(HX_RESULTS::recirculationRate, xe > Zero ? vapour / xe : 0.0);
    r.set(HX_RESULTS::outletLiquidRate, std::fabs(1.0 - xe) * r.f64(HX_RESULTS::recirculationRate));
    fillProcessNozzles(shell);
    const int n = cutPoints();
    r.set(HX_RESULTS::meanTubeT,
          (tubePoint(0, HX_CURVE_POINT::temp) + tubePoint(n - 1, HX_CURVE_POINT::temp)) / 2.0);
    r.set(HX_RESULTS::meanShellT,
          (shellPoint(0, HX_CURVE_POINT::temp) + shellPoint(n - 1, HX_CURVE_POINT::temp)) / 2.0);
    return status;
}

int HorizThermosyphonSolve()
{
    return circulationSolve(true);
}

int VertThermosyphonSolve()
{
    return circulationSolve(false);
}

int HorizFixedVaporFractionPass()
{
    return fixedVaporFractionPass(true);
}

int VertFixedVaporFractionPass()
{
    return fixedVaporFractionPass(false);
}

int thermosyphonRate(bool shell)
{
    if (blocks().thermosyphon.get<std::int32_t>(HX_THERMOSYPHON::solveCirculation) == 1)
        return shell ? HorizThermosyphonSolve() : VertThermosyphonSolve();
    return shell ? HorizFixedVaporFractionPass() : VertFixedVaporFractionPass();
}

} // namespace

double VertCirculationBalance(double x)
{
    return circulationBalance(false, x);
}

double HorizCirculationBalance(double x)
{
    return circulationBalance(true, x);
}

int VertThermosyphonRate()
{
    return thermosyphonRate(false);
}

int HorizThermosyphonRate()
{
    return thermosyphonRate(true);
}

vqt::KeptLoopCurves::KeptLoopCurves()
    : m_curves(std::make_unique<LoopCurves>())
    , m_outer(s_loopCurves)
{
    s_loopCurves = m_curves.get();
}

vqt::KeptLoopCurves::~KeptLoopCurves()
{
    s_loopCurves = m_outer;
}
