// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nozzle bores and losses of the previous exchanger module over its work records.

#include "previous/VQTHERM/Nozzles.h"

#include "basekit/MsgBoxes.h"
#include "exchangers/common/SuddenLosses.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/Nozzles.h"
#include "platform/Host.h"
#include "previous/VQTHERM/Sizing.h"
#include "previous/VQTHERM/TwoPhaseCorrelations.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/RellProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vq4::hx {

namespace {

using i16 = std::int16_t;

// Tests against this limit are written as !(value > NozzleZero), so a NaN takes the same branch as
// a zero.
constexpr double NozzleZero = 1e-12;

/// Standard nozzle bores, in.
constexpr double StandardBores[] = {1,     1.25,  1.5,   2,     2.5,   3,     3.5,   4,     5,
                                    6,     8,     10,    12,    13.25, 15.25, 17.25, 19.25, 21.25,
                                    23.25, 25.25, 27.25, 29.25, 31.25, 33.25, 35.25, 41.25};

enum class NozzleKind
{
    ShellIn,
    ShellOut,
    TubeIn,
    TubeOut
};

bool isShellNozzle(NozzleKind k)
{
    return k == NozzleKind::ShellIn || k == NozzleKind::ShellOut;
}

bool isInletNozzle(NozzleKind k)
{
    return k == NozzleKind::ShellIn || k == NozzleKind::TubeIn;
}

// The field offset is added to the start of the point's entry, so it must be a per-point field.
// Side-wide fields such as shellHeat are read from the record directly.
double pointValue(int sideIndex, int i, std::size_t field)
{
    return records().htCrvProp.f64(curves::point(sideIndex, i) + field);
}

/// The heat-curve point of a nozzle and the phase state there.
struct NozzlePoint
{
    int side = 0; ///< 0 tube, 1 shell
    int index = 0;
    int regime = 0;
    // x is the vapour share V / (V + L). In the two-phase state rho and mu are mixture values,
    // otherwise those of the single phase.
    double x = 0, rho = 0, mu = 0;
    int state = 0; ///< 0 vapour only, 1 liquid only, 2 two-phase
};

NozzlePoint nozzlePoint(NozzleKind k)
{
    const WorkRecords& r = records();
    NozzlePoint p;
    p.side = isShellNozzle(k) ? 1 : 0;
    const int n = std::max<int>(1, r.HeatCurveSpec.i16(curvesettings::nCutPts));
    const std::size_t heatField = p.side == 1 ? curves::shellHeat : curves::tubeHeat;
    const bool heated = r.htCrvProp.i16(heatField) == 1;
    // Point 0 is the inlet of a heated side and the outlet of a cooled one. With n = 10, the inlet
    // of a cooled shell is point 9 and its outlet point 0.
    p.index = isInletNozzle(k) == heated ? 0 : n - 1;
    p.regime = r.htCrvProp.i16(curves::point(p.side, p.index) + curves::regimeID);
    // The threshold is compared with the stored vapour and liquid amounts, not with x. A shell
    // inlet with V = 0.05 and L = 0.95 therefore becomes liquid only with x = 0, while the other
    // nozzles would keep x = 0.05.
    const double eps = k == NozzleKind::ShellIn ? 0.08 : NozzleZero;
    const double V = pointValue(p.side, p.index, curves::pointVapour);
    const double L = pointValue(p.side, p.index, curves::pointLiquid);
    const double rhoL = pointValue(p.side, p.index, curves::rhoLiq);
    const double rhoV = pointValue(p.side, p.index, curves::rhoGas);
    const double muL = pointValue(p.side, p.index, curves::viscLiq);
    const double muV = pointValue(p.side, p.index, curves::viscGas);
    // Vapour is tested first, so a point with neither phase above the threshold counts as liquid
    // only.
    if (!(V > eps)) {
        p.state = 1;
        p.x = 0;
        p.rho = rhoL;
        p.mu = muL;
    } else if (!(L > eps)) {
        p.state = 0;
        p.x = 1;
        p.rho = rhoV;
        p.mu = muV;
    } else {
        p.state = 2;
        p.x = V / (V + L);
        p.rho = HomogeneousDensity(p.x, rhoL, rhoV);
        // Viscosity is mixed by the same function as density, with the liquid value passed first
        // in both calls.
        p.mu = HomogeneousDensity(p.x, muL, muV);
    }
    return p;
}

/// The sonic limit of a side at a point: the mean of the point and the next, or of the last two
/// points at the far end of the curve.
double sonicAt(const NozzlePoint& p)
{
    const int n = records().HeatCurveSpec.i16(curvesettings::nCutPts);
    // SonicVelocity averages points i and i + 1, so the last point has to step back by one: with n
    // = 10, index 9 becomes 8.
    const int i = p.index >= n - 1 ? std::max(0, n - 2) : p.index;
    return SonicVelocity(p.side, i, 1);
}

/// Two-phase friction of a nozzle (psi): the frictional gradient over the bore, at least 3 in.
double twoPhaseNozzleFriction(const NozzlePoint& p, double w, double bore)
{
    // Mass flux in kg/(m2 s), from lb/h and a bore in inches. 36000 lb/h through 6 in gives about
    // 249.
    const double g = 0.4536 * w / (bore * bore * 0.000506738467) / 3600.0;
    const double length = bore < 3.0 ? 3.0 : bore;
    const auto v = [&](std::size_t f) { return pointValue(p.side, p.index, f); };
    double re = 0, multiplier = 0;
    const double gradient = TwoPhaseFrictionGradient(
        g, p.x, bore * 0.0254, v(curves::viscLiq) * 0.001, v(curves::viscGas) * 0.001,
        v(curves::rhoLiq) * 16.0185, v(curves::rhoGas) * 16.0185, v(curves::surfTension) * 0.001,
        &re, &multiplier);
    return gradient * length * 0.0254 / 2101.5;
}

// shellOD and tubeOD hold the bores of the outlet nozzles here, not outer diameters.
std::size_t boreField(NozzleKind k)
{
    switch (k) {
    case NozzleKind::ShellIn:
        return nozzle::shellID;
    case NozzleKind::ShellOut:
        return nozzle::shellOD;
    case NozzleKind::TubeIn:
        return nozzle::tubeID;
    case NozzleKind::TubeOut:
        break;
    }
    return nozzle::tubeOD;
}

/// The bore and loss fields of a nozzle in HtxResults.
std::pair<std::size_t, std::size_t> resultFields(NozzleKind k)
{
    switch (k) {
    case NozzleKind::ShellIn:
        return {results::nozzleShellDin, results::nozzleShelldP};
    case NozzleKind::ShellOut:
        return {results::nozzleShellDout, results::nozzleShelldPout};
    case NozzleKind::TubeIn:
        return {results::nozzleTubeDin, results::nozzleTubedP};
    case NozzleKind::TubeOut:
        break;
    }
    return {results::nozzleTubeDout, results::nozzleTubedPout};
}

// Of the four nozzles, the tube outlet is the one that tells the user about a failure; the others
// just return -1 to their caller.
void tubeOutletFailure(const char* text)
{
    BeepMsgBox(text, tav::MbOk, tav::MbIconError, 0);
}

// Finds the nozzle's curve point, then a velocity limit, the bore, the actual velocity, and
// friction plus area change. A return of -1 comes before any write to HtxResults, so the bore and
// loss fields then keep their earlier values.
int nozzleLoss(NozzleKind k)
{
    WorkRecords& r = records();
    const bool shellSide = isShellNozzle(k);
    const NozzlePoint p = nozzlePoint(k);
    const double w = (shellSide ? r.ShellSideData : r.TubeSideData).f64(side::TUB_FLOW_RATE);
    const double rho = p.rho, x = p.x;

    // Velocity limit: a share of the speed of sound at a vapour end.
    double vMax = 0;
    const bool vapourEnd = p.regime == 0 || p.regime == 1;
    if (k == NozzleKind::ShellIn) {
        // A shell inlet with at least 0.9 vapour gets the sonic limit even outside regimes 0 and
        // 1. If SonicVelocity returns 0 for want of a vapour density, vMax is 0 and sizing fails
        // below.
        if (vapourEnd || x >= 0.9)
            vMax = (r.htCrvProp.i16(curves::shellHeat) == 1 ? 0.18 : 0.2) * sonicAt(p);
        else
            vMax = ImpingementVelocityLimit(rho);
    } else if (vapourEnd) {
        vMax = (shellSide && r.htCrvProp.i16(curves::shellHeat) == 1 ? 0.18 : 0.2) * sonicAt(p);
    } else {
        vMax = LiquidNozzleVelocityLimit(rho);
    }

    // Bore: the stored one in a rating, else sized to a standard bore and written back.
    double bore = r.Nozzle.f64(boreField(k));
    const bool rating = r.General.i16(general::CALCUL_MODE) == 1;
    // A rating whose stored bore is too small is sized as in a design. Exactly 0.5 in is accepted
    // on the tube side but not on the shell side.
    const bool storedBore = shellSide ? bore > 0.5 : bore >= 0.5;
    int status = 0;
    if (!(rating && storedBore)) {
        // The stored bore goes in as the lower bound, so running a design again can enlarge the
        // bore but not shrink it. vMax has no effect when a rating keeps its stored bore.
        status = SizeNozzleToStandard(bore, vMax, rho, w, bore);
        if (status == 0)
            r.Nozzle.set(boreField(k), bore);
    }
    if (k == NozzleKind::ShellIn && (status != 0 || !(bore > NozzleZero) || !(rho > NozzleZero)))
        return -1; // nothing to store: a zero bore or density has no velocity
    if (k != NozzleKind::ShellIn) {
        const char* failure = nullptr;
        if (status != 0)
            failure = "Calculation of tube-side\n outlet nozzle diameter failed.";
        else if (!(bore > NozzleZero))
            failure = "Tube-side outlet diameter too small.";
        else if (!(rho > NozzleZero))
            failure = "No fluid density on tube-side \noutlet nozzle calculation.";
        if (failure) {
            if (k == NozzleKind::TubeOut)
                tubeOutletFailure(failure);
            return -1;
        }
    }

    // Continuity in ft/s: 576 is 4 x 144 and 11309.724 is 3.14159 x 3600. With w = 36000, bore 6
    // and rho 50, v is about 1.02.
    const double v = 576.0 * w / (bore * bore * rho * 11309.724);

    // Friction: single-phase near the ends of the quality range.
    double lower = NozzleZero, upper = 0.95;
    if (k == NozzleKind::ShellIn) {
        lower = 0.08;
        upper = 0.92;
    } else if (k == NozzleKind::TubeOut) {
        lower = 0.03;
    }
    // Inlet and outlet of a side share one long-neck flag.
    const int longNeck = r.Nozzle.i16(shellSide ? nozzle::sLongneck : nozzle::tLongneck);
    const double friction = x <= lower || x >= upper
                                ? NozzleFrictionDP(v, rho, bore, longNeck, p.mu)
                                : twoPhaseNozzleFriction(p, w, bore);

    // Area change between the nozzle and the shell space or the channel.
    const double ds = r.ShellGeo.f64(shell::SHL_IN_DIAM);
    const double an = 0.7853975 * bore * bore / 144.0;
    const double rhoL = pointValue(p.side, p.index, curves::rhoLiq);
    const double rhoV = pointValue(p.side, p.index, curves::rhoGas);
    double change = 0;
    switch (k) {
    case NozzleKind::ShellIn: {
        double as = ds * r.Baffles.f64(baffles::BAF_INLET_SPACE) / 144.0;
        // This case takes the shell diameter times the tube length as the entry area. Dividing by
        // 12 instead of 144 treats the length as feet, whereas the baffle space is in inches.
        if (r.htxrInfo.i16(info::REBOILER_TYPE) == 1 && r.General.i16(general::TEMAClass) == 2)
            as = ds * r.TubeGeo.f64(tubes::TUB_LENGTH) / 12.0;
        // The tests on x are needed besides the regime, because the 0.08 threshold in nozzlePoint
        // can set x to exactly 0 or 1 at a point whose regime is 4 or more.
        const bool onePhase = p.regime < 4 || x <= NozzleZero || x >= 0.999999999999;
        change = onePhase
                     ? OnePhaseDPSuddenCrossSection(1, v, an, as, rho)
                     : ::TwoPhaseDPfSuddenCrossSection(1, w / 3600.0, an, as, x, 0, 0, rhoL, rhoV);
        break;
    }
    case NozzleKind::ShellOut: {
        const double as = ds * r.Baffles.f64(baffles::BAF_OUT_SPACE) / 144.0;
        // Kind 0 is flow into the smaller area and kind 1 flow out of it, with the areas given in
        // flow order. The velocity passed is that in the nozzle in both cases.
        change = p.regime > 3
                     ? ::TwoPhaseDPfSuddenCrossSection(0, w / 3600.0, as, an, x, 0, 0, rhoL, rhoV)
                     : OnePhaseDPSuddenCrossSection(0, w / rho / (an * 3600.0), as, an, rho);
        break;
    }
    case NozzleKind::TubeIn:
    case NozzleKind::TubeOut: {
        const double ac = 0.7853975 * ds * ds / 144.0;
        const bool in = k == NozzleKind::TubeIn;
        const int kind = in ? 1 : 0;
        const double a1 = in ? an : ac, a2 = in ? ac : an;
        change = p.regime > 3 ? ::TwoPhaseDPfSuddenCrossSection(kind, w / 3600.0, a1, a2, x, 0, 0,
                                                                rhoL, rhoV)
                              : OnePhaseDPSuddenCrossSection(kind, v, a1, a2, rho);
        break;
    }
    }

    double loss = friction + change;
    if (k == NozzleKind::ShellIn) {
        const double rhoV2 = rho * v * v;
        r.HtxResults.set<double>(results::rhoV2Inlet, rhoV2);
        // A plate is switched on before the loss below is worked out, so this call already counts
        // it. The code stays in the record, and later sizing uses the limit 3000 instead of 2000.
        // With rho = 2 and v = 20, rhoV2 is 800: enough for a single phase, not for two phases.
        if (r.Baffles.i16(baffles::IMPING_PROTECTION) == 0 &&
            rhoV2 >= (p.state == 2 ? 1500.0 : 500.0))
            r.Baffles.set<i16>(baffles::IMPING_PROTECTION, 1);
        if (r.Baffles.i16(baffles::IMPING_PROTECTION) == 1) {
            if (x <= 0.08 || x >= 0.92) {
                // ImpingementLoss works in SI units, so area, velocity and density are converted
                // going in and the result from Pa to psi coming out.
                const double a = an / 10.7639;
                loss += ImpingementLoss(a, a, v * 0.3048, rho * 16.0185) * 0.000145038;
            } else {
                loss += 2.5 * friction;
            }
        }
    }

    const auto [boreAt, lossAt] = resultFields(k);
    if (shellSide) {
        r.HtxResults.set<double>(boreAt, bore);
        r.HtxResults.set<double>(lossAt, loss);
    } else {
        // Tube-side values outside these ranges are stored as 0, so a negative loss cannot lower
        // the tube total. Shell-side values are stored as they are.
        r.HtxResults.set<double>(boreAt, bore >= 0.2 && bore < 5000.0 ? bore : 0.0);
        r.HtxResults.set<double>(lossAt, loss > 0.0 && loss < 50000.0 ? loss : 0.0);
    }
    return 0;
}

} // namespace

int SizeNozzleToStandard(double current, double vMax, double rho, double w, double& bore)
{
    if (!(vMax > NozzleZero) || !(rho > NozzleZero))
        return -1;
    // The continuity equation solved for the bore, in inches. For w = 36000, rho = 50 and vMax =
    // 5.48 it gives about 2.59, which the table below raises to 3.
    const double required = 12.0 * std::sqrt(4.0 * w / (rho * vMax * 11309.724));
    double d = std::max(current, required);
    // The small tolerance keeps a bore that already equals a standard size. One above 41.25 in
    // matches no entry and stays unrounded.
    for (double t : StandardBores) {
        if (t + 1e-12 > d) {
            d = t;
            break;
        }
    }
    bore = d;
    return 0;
}

// Point i + 1 is read too, so i must not be the last point of the curve.
double SonicVelocity(int side, int i, int flag)
{
    const WorkRecords& r = records();
    const int s = side == 1 ? 1 : 0;
    const double t = (pointValue(s, i, curves::pointTemperature) +
                      pointValue(s, i + 1, curves::pointTemperature)) /
                     2.0;
    const double p =
        (pointValue(s, i, curves::pointPressure) + pointValue(s, i + 1, curves::pointPressure)) /
        2.0;
    const double rhoV =
        (pointValue(s, i, curves::rhoGas) + pointValue(s, i + 1, curves::rhoGas)) / 2.0;
    if (!(rhoV > NozzleZero))
        return 0.0;
    double k = 0.0;
    if (flag == 1 && state().userSuppliedPPData != 1) {
        const Record& data = s == 1 ? r.ShellSideData : r.TubeSideData;
        // Entries beyond the copied component flows stay zero. ComponentCount must not exceed 200,
        // or the copy would run past the buffer.
        std::vector<float> flows(200, 0.0f);
        const auto* stored = reinterpret_cast<const float*>(data.data() + side::TUB_COMP_FLOW);
        std::copy(stored, stored + side::ComponentCount, flows.begin());
        const double cvValue = Cv(flows.data(), t, p, 1);
        k = std::fabs(cvValue) > 0.0 ? Cp(flows.data(), t, p, 1) / cvValue : 0.0;
    }
    // Without a model ratio the vapour is taken as a diatomic gas.
    if (!(k > 0.0))
        k = 1.4;
    // 68.0623 is the root of 32.17 x 144, which turns psi and lb/ft3 into ft/s. With k = 1.4, p =
    // 100 and rhoV = 0.5 the result is about 1139.
    return 68.0623 * std::sqrt(k * p / rhoV);
}

double LiquidNozzleVelocityLimit(double rho)
{
    return PlainNozzleMaxVelocity(rho);
}

double ImpingementVelocityLimit(double rho)
{
    // These figures cap rho v2. At rho = 50, code 0 allows 6.3 ft/s and code 1 allows 7.7. A zero
    // density gives an infinite limit here, and SizeNozzleToStandard then rejects the density.
    double limit = 2000.0;
    switch (records().Baffles.i16(baffles::IMPING_PROTECTION)) {
    case 1:
        limit = 3000.0;
        break;
    case 2:
        limit = 1500.0;
        break;
    default:
        break;
    }
    return std::sqrt(limit / rho);
}

double NozzleFrictionDP(double v, double rho, double bore, int longNeck, double mu)
{
    return NozzleFrictionLoss(v, rho, bore, short(longNeck), mu);
}

double ImpingementLoss(double a1, double a2, double v, double rho)
{
    NozzleEntranceLoss plate;
    plate.Set(a1, a2, v, rho);
    return plate.PressureDrop();
}

int ShellInletNozzlePressureDrop()
{
    // The result is dropped, so a caller cannot tell from the return value that the inlet fields
    // were left unchanged.
    nozzleLoss(NozzleKind::ShellIn);
    return 0;
}

int ShellOutletNozzlePressureDrop()
{
    return nozzleLoss(NozzleKind::ShellOut);
}

int TubeInletNozzlePressureDrop()
{
    return nozzleLoss(NozzleKind::TubeIn);
}

int TubeOutletNozzlePressureDrop()
{
    return nozzleLoss(NozzleKind::TubeOut);
}

double TubeReturnPressureDrop()
{
    const WorkRecords& r = records();
    const double passes = std::max<int>(1, r.TubeGeo.i16(tubes::TUB_PASSES));
    // A single pass must leave here, since the channel area below divides by passes - 1.
    if (passes < 2.0)
        return 0.0;
    const double tubesCount = r.TubeGeo.i16(tubes::TUB_NUMBER);
    const double di = r.TubeGeo.f64(tubes::TUB_IN_DIAM);
    const double ds = r.ShellGeo.f64(shell::SHL_IN_DIAM);
    // Flow area of one pass in ft2. 200 tubes of 0.62 in bore in 4 passes give about 0.105.
    const double at = tubesCount * 3.14159 * di * di / 576.0 / passes;
    // Two shell cross-sections shared among the turns, of which there are passes - 1: three for 4
    // passes.
    const double channel = 3.14159 * ds * ds / 288.0 / (passes - 1.0);
    // velTubeTotal must already be in HtxResults; if it is zero, the returns add no loss.
    const double v = r.HtxResults.f64(results::velTubeTotal);
    if (!(v > NozzleZero) || !(at > NozzleZero))
        return 0.0;
    const double rho = pointValue(0, 0, state().tubePType < 2 ? curves::rhoGas : curves::rhoLiq);
    // A U-tube bundle turns inside the tubes; the others through the channel.
    if (r.General.i16(general::TEMA_RHEAD) == 6)
        return 2.0 * OnePhaseDPSuddenCrossSection(2, v, at, at, rho) * (passes - 1.0);
    // Each turn is an expansion from the tubes into the channel and a contraction back, both based
    // on the tube velocity.
    return (OnePhaseDPSuddenCrossSection(1, v, at, channel, rho) +
            OnePhaseDPSuddenCrossSection(0, v, channel, at, rho)) *
           (passes - 1.0);
}

// The bundle losses and velTubeTotal must be stored beforehand. Each side's nozzles run before its
// sum. Their return codes are ignored, so a failed nozzle adds whatever loss its field held
// before.
void PressureDropTotals()
{
    Record& res = records().HtxResults;
    ShellInletNozzlePressureDrop();
    ShellOutletNozzlePressureDrop();
    res.set<double>(results::dPShellTotal, res.f64(results::nozzleShelldPout) +
                                               res.f64(results::nozzleShelldP) +
                                               res.f64(results::dPShellBundle));
    TubeInletNozzlePressureDrop();
    TubeOutletNozzlePressureDrop();
    res.set<double>(results::dPTubeTotal,
                    res.f64(results::nozzleTubedPout) + res.f64(results::nozzleTubedP) +
                        res.f64(results::dPTubeBundle) + TubeReturnPressureDrop());
}

} // namespace vq4::hx
