// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/PressureTotals.h"

#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/SuddenLosses.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/Nozzles.h"
#include "exchangers/vqtherm5/TwoPhaseFlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

using namespace vqt;

constexpr double Pi = 3.14159;
constexpr double Zero = 1e-12;

struct PointState
{
    double x, rho, mu, rhoL, rhoV;
};

/// The fluid at tube point i: vapour mass fraction and homogeneous density and viscosity.
PointState tubeState(int i)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const bool massFlows = module().userPPDataID == 1;
    const double mv = tubePoint(i, vapFlow) * (massFlows ? 1.0 : tubePoint(i, vapMW));
    const double ml = tubePoint(i, liqFlow) * (massFlows ? 1.0 : tubePoint(i, liqMW));
    PointState s {0.0, tubePoint(i, liqDens), tubePoint(i, liqVisc), tubePoint(i, liqDens),
                  tubePoint(i, vapDens)};
    if (std::fabs(mv) > Zero && std::fabs(ml) > Zero) {
        s.x = mv / (mv + ml);
        s.rho = 1.0 / (s.x / s.rhoV + (1.0 - s.x) / s.rhoL);
        s.mu = 1.0 / (s.x / tubePoint(i, vapVisc) + (1.0 - s.x) / tubePoint(i, liqVisc));
    } else if (std::fabs(mv) > Zero) {
        s.x = 1.0;
        s.rho = s.rhoV;
        s.mu = tubePoint(i, vapVisc);
    }
    return s;
}

struct EndGeometry
{
    double w, v, at, as;
};

EndGeometry tubeEnd(const PointState& s)
{
    const Blocks& b = blocks();
    const double nTubes = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    const int passes = std::max<int>(1, b.tube.i16(HX_TUBES::tubePasses));
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    EndGeometry g {};
    g.w = streamInfoMassFlow(b.tubeStream) * passes / nTubes;
    g.v = g.w * 4.0 * 144.0 / (Pi * di * di * s.rho * 3600.0);
    g.at = 0.7853975 * di * di / 144.0;
    g.as = 0.7853975 * ds * ds / 144.0;
    return g;
}

bool singlePhase(double x)
{
    return x <= Zero || x >= 0.95;
}

int entryPoint()
{
    return blocks().htCurve.i16(curve::tubeHeat) == 1 ? 0 : cutPoints() - 1;
}

int exitPoint()
{
    return blocks().htCurve.i16(curve::tubeHeat) == 1 ? cutPoints() - 1 : 0;
}

} // namespace

int TubeEntranceLoss(double* out)
{
    const Blocks& b = blocks();
    const PointState s = tubeState(entryPoint());
    const EndGeometry g = tubeEnd(s);
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter);
    if (singlePhase(s.x)) {
        const double re = s.rho * g.v * di * 3600.0 / (2.41884 * s.mu * 12.0);
        *out = re > 20000.0
                   ? TubeEntranceExitLoss(b.tube.f64(HX_TUBES::tubePitch) / di, g.v, s.rho) * 41.0 /
                         27.0
                   : OnePhaseDPSuddenCrossSection(0, g.v, g.at, g.as, s.rho);
    } else {
        *out = TwoPhaseAreaChangeLoss(0, g.w / 3600.0, g.as, g.at, s.x, s.rhoL, s.rhoV);
    }
    return 0;
}

int TubeExitLoss(double* out)
{
    const PointState s = tubeState(exitPoint());
    const EndGeometry g = tubeEnd(s);
    if (singlePhase(s.x))
        *out = OnePhaseDPSuddenCrossSection(1, g.v, g.at, g.as, s.rho);
    else
        *out = TwoPhaseAreaChangeLoss(1, g.w / 3600.0, g.at, g.as, s.x, s.rhoL, s.rhoV);
    return 0;
}

int TubeEndLosses(double* out)
{
    double a = 0.0, e = 0.0;
    TubeEntranceLoss(&a);
    TubeExitLoss(&e);
    *out = (a + e) * std::max<int>(1, blocks().tube.i16(HX_TUBES::tubePasses));
    return 0;
}

double TubeReturnLoss()
{
    const Blocks& b = blocks();
    const double p = std::max<int>(1, b.tube.i16(HX_TUBES::tubePasses));
    const double n = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    const double di = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const double at = n * Pi * di * di / 576.0 / p;
    double ach = Pi * ds * ds / 288.0;
    if (p >= 2.0)
        ach /= p - 1.0;
    const bool uTubes = b.general.i16(HX_GENERAL::TEMARHead) == 6;
    const int tp = module().tubePType;
    if (tp >= CONDENSING) {
        // Two phases turn in the channel at the middle zone's quality and the middle point's
        // densities, the tube stream's whole flow (lb/s).
        const int mid = cutPoints() / 2;
        const double w = streamInfoMassFlow(b.tubeStream) / 3600.0;
        const double x = zoneValue(mid, HX_ZONES::tubeZoneQuality);
        const double rl = tubePoint(mid, HX_CURVE_POINT::liqDens);
        const double rv = tubePoint(mid, HX_CURVE_POINT::vapDens);
        if (uTubes)
            return 2.0 * TwoPhaseAreaChangeLoss(2, w, at, at, x, rl, rv) * (p - 1.0);
        return (TwoPhaseAreaChangeLoss(1, w, at, ach, x, rl, rv) +
                TwoPhaseAreaChangeLoss(0, w, ach, at, x, rl, rv)) *
               (p - 1.0);
    }
    const double v = b.results.f64(HX_RESULTS::tubeVelocity);
    if (!(v > Zero))
        return 0.0;
    const double rho =
        tp < 2 ? tubePoint(0, HX_CURVE_POINT::vapDens) : tubePoint(0, HX_CURVE_POINT::liqDens);
    if (uTubes)
        return 2.0 * OnePhaseDPSuddenCrossSection(2, v, at, at, rho) * (p - 1.0);
    return (OnePhaseDPSuddenCrossSection(1, v, at, ach, rho) +
            OnePhaseDPSuddenCrossSection(0, v, ach, at, rho)) *
           (p - 1.0);
}

namespace {

struct NozzlePoint
{
    double g, m;
};

/// Static gradient (psi/ft) and momentum flux at a nozzle of diameter d (in) from a point's
/// flows. One phase (x <= 0.001 or x >= 0.999): the liquid's or the vapour's density by the
/// larger share. Two phases: the void fraction of the module's model at the nozzle's mass flux,
/// taken over the inlet nozzle's diameter dVoid at both nozzles, gives the column's gradient and
/// the separated flow's momentum flux.
NozzlePoint nozzlePoint(bool tubeSide, int i, double d, double dVoid)
{
    using namespace curve;
    using namespace HX_CURVE_POINT;
    auto field = [&](std::size_t f) { return tubeSide ? tubePoint(i, f) : shellPoint(i, f); };
    const bool massFlows = module().userPPDataID == 1;
    const double mv = field(vapFlow) * (massFlows ? 1.0 : field(vapMW));
    const double ml = field(liqFlow) * (massFlows ? 1.0 : field(liqMW));
    const double w = mv + ml;
    const double x = w > Zero ? mv / w : 0.0;
    const double g = d > Zero ? w / (Pi * d * d / 100.0) : 0.0;
    const double rhoL = field(liqDens), rhoV = field(vapDens);
    if (x <= 0.001 || x >= 0.999) {
        const double rho = x <= 0.5 ? rhoL : rhoV;
        return {rho / 144.0, rho > Zero ? g * g / rho : 0.0};
    }
    constexpr double Density = 16.0185;
    const double alpha =
        VoidFraction(4.880736 * g, 0.0254 * dVoid, x, Density * rhoL, Density * rhoV,
                     0.001 * field(liqVisc), 0.001 * field(vapVisc), 0.001 * field(surfTension));
    const double gradient =
        TubeGravityPressureGradient(alpha, Density * rhoL, Density * rhoV) / 22620.6043984;
    return {gradient,
            ((1.0 - x) * (1.0 - x) / (1.0 - alpha) / rhoL + x * x / alpha / rhoV) * g * g};
}

void staticAndAccel(bool tubeSide)
{
    Blocks& b = blocks();
    const int n = cutPoints();
    const bool heated = b.htCurve.i16(tubeSide ? curve::tubeHeat : curve::shellHeat) == 1;
    const bool counter = b.htSpec.i16(curveset::ctCurrentID) == 1;
    const int in = heated ? 0 : (counter ? n - 1 : 0);
    const int out = heated ? n - 1 : (counter ? 0 : n - 1);
    const double dIn = b.nozzle.f64(tubeSide ? HX_NOZZLE::tubeID : HX_NOZZLE::shellID);
    const double dOut = b.nozzle.f64(tubeSide ? HX_NOZZLE::tubeOD : HX_NOZZLE::shellOD);
    const NozzlePoint pin = nozzlePoint(tubeSide, in, dIn, dIn);
    const NozzlePoint pout = nozzlePoint(tubeSide, out, dOut, dIn);
    const double accel = (pout.m - pin.m) / 32.174 / 1.87e9;
    double gA = heated ? pout.g : pin.g, dA = heated ? dOut : dIn;
    double gB = heated ? pin.g : pout.g, dB = heated ? dIn : dOut;
    if (b.nozzle.i16(tubeSide ? HX_NOZZLE::tLongneck : HX_NOZZLE::sLongneck) == 1)
        dA *= 2.0, dB *= 2.0;
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const bool vertical = b.general.i16(HX_GENERAL::orientation) != 0;
    const int tubeType = b.general.i16(HX_GENERAL::tubeProcessType);
    const int shellType = b.general.i16(HX_GENERAL::shellProcessType);
    const std::size_t staticSlot = tubeSide ? HX_RESULTS::tubeStaticDP : HX_RESULTS::shellStaticDP;
    double s = b.results.f64(staticSlot);
    const bool sensible = tubeType == 0 && shellType == 0;
    if (!vertical) {
        if (b.nozzle.i16(HX_NOZZLE::orientation) != 0)
            s = 0.0;
        else if (!tubeSide && !sensible && shellType == 4)
            // A pool evaporator's liquid stands over the weir besides the nozzles.
            s = (gA * dA + gB * b.kettle.f64(HX_REBOILER::kettleWeirHeight) + gB * dB) / 12.0;
        else
            s = (dA + ds) * gA / 12.0 + gB * dB / 12.0;
    } else if (sensible) {
        const double length = b.tube.f64(HX_TUBES::tubeLength);
        s = tubeSide ? (dA / 12.0 + length) * gA + gB * dB / 12.0
                     : (length - dA / 12.0) * gA - gB * dB / 12.0;
    }
    // The static term is a loss for upward flow and a regain (negative) for downward flow: a
    // horizontal condenser's vapour enters at the top and its condensate leaves at the bottom
    // nozzle, an evaporator's liquid the other way round. The sensible case takes the flow as
    // not downward (the nozzle block holds no flow-direction field in this build); with a
    // process type set the direction follows from the two process types and the flow
    // arrangement; in a vertical unit the zone rating's value already carries its side's sign.
    bool negate = false;
    if (sensible) {
        negate = !tubeSide && counter;
    } else if (tubeSide && !vertical) {
        const bool shellEvaporates = shellType >= 3 && shellType <= 5;
        negate = tubeType == 1 || (tubeType == 0 && shellEvaporates == counter);
    } else if (tubeSide) {
        negate = tubeType == 0 && !counter;
        if (tubeType == 5)
            s = 0.0;
    } else if (!vertical) {
        negate = shellType == 1 || (shellType == 0 && (tubeType == 4) == counter);
    } else {
        negate = (tubeType == 3 && counter) || (tubeType != 3 && shellType == 0 && !counter);
    }
    if (negate)
        s = -s;
    const int passes =
        tubeSide ? b.tube.i16(HX_TUBES::tubePasses) : b.shell.i16(HX_SHELL::shellPasses);
    if (passes % 2 == 0)
        s = 0.0;
    b.results.set(staticSlot, s);
    b.results.set(tubeSide ? HX_RESULTS::tubeAccelDP : HX_RESULTS::shellAccelDP, accel);
}

} // namespace

void TubeNozzleStaticAndAccel()
{
    staticAndAccel(true);
}

void ShellNozzleStaticAndAccel()
{
    staticAndAccel(false);
}

namespace {

/// Rates one side's two nozzles afresh: a nozzle the routines cannot rate leaves its loss at 0,
/// not at an earlier rating's value.
void sideNozzleLosses(bool tubeSide)
{
    Block& r = blocks().results;
    const std::pair<std::size_t, int (*)()> nozzles[2] = {
        tubeSide ? std::pair<std::size_t, int (*)()> {HX_RESULTS::tubeInNozzleDP,
                                                      TubeNozzlePressureDrop1}
                 : std::pair<std::size_t, int (*)()> {HX_RESULTS::shellInNozzleDP,
                                                      ShellNozzlePressureDrop1},
        tubeSide ? std::pair<std::size_t, int (*)()> {HX_RESULTS::tubeOutNozzleDP,
                                                      TubeNozzlePressureDrop2}
                 : std::pair<std::size_t, int (*)()> {HX_RESULTS::shellOutNozzleDP,
                                                      ShellNozzlePressureDrop2}};
    for (const auto& [field, drop] : nozzles) {
        r.set(field, 0.0);
        (void)drop();
    }
}

/// The tube ends' entrance and exit losses of all passes, stored in the results (0 unless
/// `rated`); their sum.
double tubeEndLosses(bool rated)
{
    Blocks& b = blocks();
    double entrance = 0.0, exit = 0.0;
    if (rated) {
        const int passes = b.tube.i16(HX_TUBES::tubePasses);
        TubeEntranceLoss(&entrance);
        TubeExitLoss(&exit);
        entrance *= passes;
        exit *= passes;
    }
    b.results.set(HX_RESULTS::tubeEndLossA, entrance);
    b.results.set(HX_RESULTS::tubeEndLossB, exit);
    return entrance + exit;
}

} // namespace

void NozzleLosses()
{
    sideNozzleLosses(false);
    sideNozzleLosses(true);
}

void ExchangerPressureTotals()
{
    Blocks& b = blocks();
    Block& r = b.results;
    const double series = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInSeries));
    NozzleLosses();
    const double shellBundle = module().shellPType == BOILING ? r.f64(HX_RESULTS::shellDP)
                                                              : r.f64(HX_RESULTS::shellFricDP);
    const double shellNozzles =
        r.f64(HX_RESULTS::shellInNozzleDP) + r.f64(HX_RESULTS::shellOutNozzleDP);
    const double shellTotal = series * (shellBundle + shellNozzles);
    r.set(HX_RESULTS::shellTotalDP, shellTotal);
    const int passes = b.tube.i16(HX_TUBES::tubePasses);
    r.set(HX_RESULTS::tubeReturnDP, passes >= 2 ? TubeReturnLoss() : 0.0);
    const double ends =
        tubeEndLosses(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)) > 1);
    const double tubeNozzles =
        r.f64(HX_RESULTS::tubeInNozzleDP) + r.f64(HX_RESULTS::tubeOutNozzleDP);
    const double tubeBare = r.f64(HX_RESULTS::tubeFricDP) + r.f64(HX_RESULTS::tubeReturnDP) + ends;
    const double tubeTotal = series * (tubeBare + tubeNozzles);
    r.set(HX_RESULTS::tubeTotalDP, tubeTotal);
    r.set(HX_RESULTS::dPTubeNoNozzle, series * tubeBare);
    r.set(HX_RESULTS::dPShellNoNozzle, series * shellBundle);
    if (b.misc.i16(HX_BUNDLE::doublePipe) == 1) {
        r.set(HX_RESULTS::shellOverallDP, shellTotal);
        r.set(HX_RESULTS::tubeOverallDP, tubeTotal);
        return;
    }
    TubeNozzleStaticAndAccel();
    ShellNozzleStaticAndAccel();
    r.set(HX_RESULTS::shellOverallDP,
          shellTotal + r.f64(HX_RESULTS::shellAccelDP) + r.f64(HX_RESULTS::shellStaticDP));
    r.set(HX_RESULTS::tubeOverallDP,
          tubeTotal + r.f64(HX_RESULTS::tubeAccelDP) + r.f64(HX_RESULTS::tubeStaticDP));
}

void ReboilerTubePressureTotals()
{
    Blocks& b = blocks();
    Block& r = b.results;
    const double series = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInSeries));
    // The reboiler rating leaves the tube side (the heating medium) open: its nozzles, return
    // and end losses; a single tube has its end losses too.
    sideNozzleLosses(true);
    const int passes = b.tube.i16(HX_TUBES::tubePasses);
    const double ret = passes >= 2 ? TubeReturnLoss() : 0.0;
    const double ends = tubeEndLosses(true);
    const double tubeTotal =
        series * (r.f64(HX_RESULTS::tubeFricDP) + r.f64(HX_RESULTS::tubeInNozzleDP) +
                  r.f64(HX_RESULTS::tubeOutNozzleDP) + ret + ends);
    r.set(HX_RESULTS::tubeTotalDP, tubeTotal);
    TubeNozzleStaticAndAccel();
    r.set(HX_RESULTS::shellOverallDP, r.f64(HX_RESULTS::shellTotalDP));
    r.set(HX_RESULTS::tubeOverallDP,
          tubeTotal + r.f64(HX_RESULTS::tubeAccelDP) + r.f64(HX_RESULTS::tubeStaticDP));
}

void VertThermosyphonPressureTotals()
{
    Blocks& b = blocks();
    Block& r = b.results;
    const double series = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInSeries));
    // A vertical thermosyphon's rating leaves the shell side (the heating medium) open.
    sideNozzleLosses(false);
    const double shellTotal =
        series * (r.f64(HX_RESULTS::shellDP) + r.f64(HX_RESULTS::shellInNozzleDP) +
                  r.f64(HX_RESULTS::shellOutNozzleDP));
    r.set(HX_RESULTS::shellTotalDP, shellTotal);
    ShellNozzleStaticAndAccel();
    r.set(HX_RESULTS::shellOverallDP,
          shellTotal + r.f64(HX_RESULTS::shellAccelDP) + r.f64(HX_RESULTS::shellStaticDP));
    r.set(HX_RESULTS::tubeOverallDP, r.f64(HX_RESULTS::tubeTotalDP));
}
