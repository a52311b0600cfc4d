// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Reboiler.h"

#include "engine/EngineMessages.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/SuddenLosses.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/Nozzles.h"
#include "exchangers/vqtherm5/PhaseChangeCorrelations.h"
#include "exchangers/vqtherm5/PressureTotals.h"
#include "exchangers/vqtherm5/Rating.h"
#include "exchangers/vqtherm5/RootSolver.h"
#include "exchangers/vqtherm5/ShellTwoPhase.h"
#include "exchangers/vqtherm5/SizingEstimates.h"
#include "exchangers/vqtherm5/TemperatureDifference.h"
#include "exchangers/vqtherm5/Thermosyphon.h"
#include "exchangers/vqtherm5/TubeSide.h"
#include "exchangers/vqtherm5/TubeTwoPhaseZone.h"
#include "exchangers/vqtherm5/ZoneRating.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using namespace vqt;

// Zero is the cut-off below which the guards here treat a size, density or viscosity as missing.
// The rounded Pi matches the constants below: 0.7853975 is this Pi over 4 and 15.70795 is five
// times it, so changing the digits in one place alone would make the areas disagree slightly.
constexpr double Zero = 1e-12, Pi = 3.14159;

// The zone being solved. The root search hands a balance nothing but the trial wall temperature,
// so rateZones writes the zone number here through a pointer before each search. This shared state
// means two passes cannot run at the same time.
int shellBoilingZone = 0;
// Whether a side correlation failed in the last balance.
bool shellBoilingSideFailed = false;

// The index is a curve point, not a zone: zone i lies between points i and i + 1, so callers that
// need a zone's flow average two calls.
double shellVapourMass(int i)
{
    return reboiler::massFlow(shellPoint(i, HX_CURVE_POINT::vapFlow),
                              shellPoint(i, HX_CURVE_POINT::vapMW));
}
double shellLiquidMass(int i)
{
    return reboiler::massFlow(shellPoint(i, HX_CURVE_POINT::liqFlow),
                              shellPoint(i, HX_CURVE_POINT::liqMW));
}
// Arithmetic mean of the two points that bound zone i, so i + 1 must still be a valid curve point.
double shellMeanOf(int i, std::size_t field)
{
    return (shellPoint(i, field) + shellPoint(i + 1, field)) / 2.0;
}
double tubeMeanOf(int i, std::size_t field)
{
    return (tubePoint(i, field) + tubePoint(i + 1, field)) / 2.0;
}
// Taken from the stream information rather than from the curve points, so it does not follow the
// split between vapour and liquid along the curve.
double shellStreamMass()
{
    return streamInfoMassFlow(blocks().shellStream);
}
using reboiler::areaChange;
using reboiler::lineEndArea;
using reboiler::lineFriction;
using reboiler::nozzleArea;
using reboiler::shellsInParallel;
using reboiler::shellsInSeries;

} // namespace

namespace reboiler {

// With userPPDataID equal to 1 the curve flow is already used as a mass flow; otherwise it is
// multiplied by the molecular weight. A flow of 100 at a weight of 18 gives 100 in the first case
// and 1800 in the second.
double massFlow(double flow, double mw)
{
    return module().userPPDataID == 1 ? flow : flow * mw;
}
// An unset count of 0 acts as one shell, so products with it do not wipe out a flow or a pressure
// drop.
double shellsInParallel()
{
    return std::max<int>(1, blocks().shell.i16(HX_SHELL::shellsInParallel));
}
double shellsInSeries()
{
    return std::max<int>(1, blocks().shell.i16(HX_SHELL::shellsInSeries));
}
// The diameter is in inches and the 576 (4 times 144) brings the result to square feet. A 24 in
// shell has a section of 3.14159 ft2, so 15.708 is returned.
double lineEndArea()
{
    // Five times the shell's cross-section [ft2].
    const double D_s = blocks().shell.f64(HX_SHELL::shellInsideDiameter);
    const double A_end = 15.70795 * D_s * D_s / 576.0;
    return A_end;
}
double nozzleArea(double d)
{
    return 0.7853975 * d * d / 144.0;
}
double pipeArea(double d)
{
    return Pi * d * d / 576.0;
}
// Takes W in lb/hr, mu in cP, d in inches and L in feet, and returns psi. The velocity u is in
// ft/hr, hence the divisions by 3600. The 24 is 4 f L/D times half the velocity head with the
// diameter turned from inches to feet, so f has to be a Fanning factor.
double lineFriction(double W, double rho, double mu, double d, double L, double* v)
{
    // Missing pipe data gives no loss, and this early return leaves *v untouched, so a caller that
    // reads the velocity must initialise it first.
    if (d <= Zero || rho <= Zero || mu <= Zero)
        return 0.0;
    const double u = 576.0 * W / (Pi * rho * d * d);
    if (v)
        *v = u / 3600.0;
    const double re = rho * d * u / (29.04 * mu);
    const double f = TubeSideFrictionFactor(re);
    return 24.0 * f * rho * (u / 3600.0) * (u / 3600.0) / d / 144.0 / 32.174 * L;
}
// The velocity is that in the area "through", which callers choose separately from the two areas
// of the change. A missing density or area returns 0 before it can be divided by, so an exchanger
// without nozzle or pipe data simply has no such loss.
double areaChange(int kind, double W, double rho, double a1, double a2, double through)
{
    if (rho <= Zero || through <= Zero || a1 <= Zero || a2 <= Zero)
        return 0.0;
    return OnePhaseDPSuddenCrossSection(kind, W / (3600.0 * rho * through), a1, a2, rho);
}

// Steps from the outside wall temperature x to the inside one, through fouling, metal and fouling
// in series, all referred to the outside area. The metal's conductivity depends on its
// temperature, so the wall resistance is first estimated at the outer metal surface and then
// recomputed at the mean of both metal surfaces. *rw, *Ti and the stored wall resistance are set
// even when -1 is returned.
int insideWall(double x, double qo, double Ts, double Tt, double* rw, double* Ti)
{
    Blocks& b = blocks();
    const double rfi = b.general.f64(HX_GENERAL::tubeFouling),
                 rfo = b.general.f64(HX_GENERAL::shellFouling);
    const double OD = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 ID = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double odWall = b.tube.i16(HX_TUBES::tubeCode) != 0 ? b.fin.f64(HX_FINTUBE::Dfr) : OD;
    const bool shellHot = Ts >= Tt;
    // Metal temperature under the outside fouling. With a hot shell, x = 180, qo = 10000 and rfo =
    // 0.001 it is 170. With rfi = 0.001, OD/ID = 1.25 and r = 0.0005, t is 180 - 27.5 = 152.5 and
    // T2 is 165; the 5 degrees between T1 and T2 are r times qo.
    const double T1 = shellHot ? x - rfo * qo : x + rfo * qo;
    double r = TubeWallResistance(odWall, ID, TubeMaterialLambda(T1));
    const double Rh = rfi * OD / ID + rfo;
    double t = shellHot ? x - (r + Rh) * qo : x + (r + Rh) * qo;
    const double T2 = shellHot ? t + rfi * qo * OD / ID : t - rfi * qo * OD / ID;
    r = TubeWallResistance(odWall, ID, TubeMaterialLambda((T1 + T2) / 2.0));
    b.results.set(HX_RESULTS::wallResistance, r);
    t = shellHot ? x - (r + Rh) * qo : x + (r + Rh) * qo;
    // Heat must run from the hot side to the cold one, so the inside wall has to lie beyond x
    // towards the tube fluid. A value on the wrong side is replaced by one 1.5 degrees on the
    // right side.
    if (Ts < Tt && t < x)
        t = x + 1.5;
    if (Ts > Tt && t > x)
        t = x - 1.5;
    *rw = r;
    *Ti = t;
    // -1 means that the flux at this trial wall would carry the inside wall past the tube fluid's
    // own temperature, which leaves no driving force for the inside film.
    return (Ts < Tt && t > Tt) || (Ts > Tt && t < Tt) ? -1 : 0;
}

// The film coefficients and the temperature difference arrive as sums weighted by zone duty and
// are divided by the total duty here, so Q must be the sum of the zone duties. The service
// coefficient then follows from duty, mean difference and summed area.
void passResults(double Q, const PassSums& sums)
{
    const double sumHs = sums.hs, sumHt = sums.ht, sumMTD = sums.mtd, sumArea = sums.area;
    const double metal = sums.metalArea;
    Blocks& b = blocks();
    Block& r = b.results;
    // Without duty the divisor becomes 1, which keeps the means finite.
    const double q = Q > Zero ? Q : 1.0;
    r.set(HX_RESULTS::duty, Q);
    r.set(HX_RESULTS::requiredArea, sumArea);
    // With no area the earlier mean wall temperature is kept.
    if (sumArea != 0.0)
        r.set(HX_RESULTS::meanWallT, metal / sumArea);
    r.set(HX_RESULTS::shellFilmCoef, sumHs / q);
    r.set(HX_RESULTS::tubeFilmCoef, sumHt / q);
    const double mtd = sumMTD / q;
    r.set(HX_RESULTS::exchangerMTD, mtd);
    const double U = mtd * sumArea != 0.0 ? Q / mtd / sumArea : 0.0;
    r.set(HX_RESULTS::serviceU, U);
    const double OD = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 ID = b.tube.f64(HX_TUBES::tubeInDiameter);
    const bool plain = b.tube.i16(HX_TUBES::tubeCode) == 0 || b.fin.i16(HX_FINTUBE::sMethod) == 0;
    // Total fouling on the outside area; fins use their own area ratio instead of OD/ID. Removing
    // it from the service resistance gives the clean coefficient: U = 100 with R = 0.002 gives 1 /
    // (0.01 - 0.002) = 125.
    const double R = (plain ? OD / ID : b.fin.f64(HX_FINTUBE::ARatioOI)) *
                         b.general.f64(HX_GENERAL::tubeFouling) +
                     b.general.f64(HX_GENERAL::shellFouling);
    r.set(HX_RESULTS::cleanU, U > Zero ? 1.0 / (1.0 / U - R) : 0.0);
    r.set(HX_RESULTS::effectiveArea, EffectiveOutsideArea());
    r.set(HX_RESULTS::grossArea, GrossOutsideArea());
}

// raw and eff are total resistances, not coefficients. The zone's MTD must already be stored,
// because flux and area derive from it: eff = 0.01 and an MTD of 50 give U = 100 and a flux of
// 5000, so a duty of 1,000,000 needs 200 ft2. It is called at trial walls too, so the record is
// that of the latest trial until the balance is run again at the root.
double storeZone(
    int z, double raw, double eff, double ho, double hi, double dpt, double x, double Ti, double rw)
{
    setZoneValue(z, HX_ZONE_PHASE::rawZoneU, 1.0 / raw);
    const double U = 1.0 / eff;
    const double flux = U * zoneValue(z, HX_ZONES::zoneMTD);
    setZoneValue(z, HX_ZONES::zoneU, U);
    setZoneValue(z, HX_ZONES::zoneFlux, flux);
    setZoneValue(z, HX_ZONES::shellCoef, ho);
    setZoneValue(z, HX_ZONES::tubeCoef, hi);
    setZoneValue(z, HX_ZONES::tubeDPDX, dpt);
    setZoneValue(z, HX_ZONES::shellWallT, x);
    setZoneValue(z, HX_ZONES::tubeWallT, Ti);
    setZoneValue(z, HX_ZONES::metalT, metalTemperature(x, Ti, rw));
    const double dQ = std::fabs(cumulativeDuty(z + 1) - cumulativeDuty(z));
    setZoneValue(z, HX_ZONES::zoneArea, flux != 0.0 ? dQ / flux : 0.0);
    return flux;
}

// Solves the zones one at a time for the outside wall temperature at which the balance is zero,
// and gathers the duty-weighted sums for passResults. The caller must have set the zone means
// beforehand, and "current" and "failed" must point at the state that this balance uses.
PassSums rateZones(double (*balance)(double),
                   int* current,
                   const bool* failed,
                   double margin,
                   bool descending,
                   const std::function<double(int)>& zoneMTD)
{
    const int n = cutPoints();
    PassSums sums;
    sums.unbalanced = n < 2;
    const Residual residual = [balance](double x, double* f, double* dfdx, double a, double b) {
        // The search works with a value and a slope, while the balance gives the value alone;
        // WallResidualWithSlope bridges the two, taking the bracket ends as well.
        WallResidualWithSlope(balance, x, f, dfdx, a, b);
    };
    for (int k = 0; k + 1 < n; ++k) {
        // With n = 5 there are four zones: descending visits 3, 2, 1, 0, otherwise 0 to 3.
        const int z = descending ? n - 2 - k : k;
        char line[40];
        std::snprintf(line, sizeof line, "Calculating zone %d", z);
        Display_One_Line_Message(line);
        // Stored before the search because storeZone reads it on each trial to get flux and area.
        setZoneValue(z, HX_ZONES::zoneMTD, zoneMTD(z));
        *current = z;
        const double Tt = zoneValue(z, HX_ZONES::tubeMeanT),
                     Ts = zoneValue(z, HX_ZONES::shellMeanT);
        // The bracket lies between the two fluid means, e1 being the lower end. With a cold shell
        // it is widened by the margin: 200 and 300 with 0.002 give 199.998 to 300.002. With a hot
        // shell it is narrowed: 300 and 200 give 200.002 to 299.998.
        const double e1 = Ts <= Tt ? Ts - margin : Tt + margin;
        const double e2 = Ts <= Tt ? Tt + margin : Ts - margin;
        const double root = rtNewBis(residual, e1, e2, (e1 + e2) / 2.0, 0.001);
        // The zone's record is that of the root itself; a zone whose films do not pass the same
        // flux there (no root in the bracket, none found, or a failed side correlation) keeps
        // its record and the pass goes on, but the rating does not stand.
        const double f = root != 0.0 ? balance(root) : 1.0;
        // The test is negated so that a NaN also counts as unbalanced. The flag has to be checked
        // as well, because a balance whose side correlation failed returns 0, which on its own
        // would look like a perfect root.
        if (!(std::fabs(f) <= 0.01) || *failed)
            sums.unbalanced = true;
        const double dQ = std::fabs(cumulativeDuty(z + 1) - cumulativeDuty(z));
        sums.hs += dQ * zoneValue(z, HX_ZONES::shellCoef);
        sums.ht += dQ * zoneValue(z, HX_ZONES::tubeCoef);
        sums.mtd += dQ * zoneValue(z, HX_ZONES::zoneMTD);
        sums.area += zoneValue(z, HX_ZONES::zoneArea);
        sums.metalArea += zoneValue(z, HX_ZONES::metalT) * zoneValue(z, HX_ZONES::zoneArea);
    }
    return sums;
}

// The zone pass leaves a gradient per foot in the field; this turns it into the zone's pressure
// drop over its share of the tube length and returns the sum. A gradient of 0.01 with 20 ft tubes
// and 50 of 200 ft2 becomes 0.05. As the field is overwritten, scaling it twice would multiply by
// length and share again. Without area nothing changes and 0 is returned.
double scaleZoneShares(std::size_t field, double sumArea, bool scale)
{
    const int n = cutPoints();
    const double L = blocks().tube.f64(HX_TUBES::tubeLength);
    double sum = 0.0;
    for (int z = 0; z + 1 < n && sumArea != 0.0; ++z) {
        if (scale)
            setZoneValue(z, field,
                         zoneValue(z, field) * L * zoneValue(z, HX_ZONES::zoneArea) / sumArea);
        sum += zoneValue(z, field);
    }
    return sum;
}

// Temperature at the middle of the metal, from the share of the resistance lying outside it. With
// x = 180, Ti = 152.5, rw = 0.0005, rfo = 0.001 and an inside fouling term of 0.00125, the share
// is 0.00125 / 0.00275 and the result 167.5, midway between metal faces at 170 and 165.
double metalTemperature(double x, double Ti, double rw)
{
    const Blocks& b = blocks();
    const double rfi = b.general.f64(HX_GENERAL::tubeFouling),
                 rfo = b.general.f64(HX_GENERAL::shellFouling);
    const double OD = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 ID = b.tube.f64(HX_TUBES::tubeInDiameter);
    return x - (x - Ti) * (rw / 2.0 + rfo) / (rw + rfo + rfi * OD / ID);
}

} // namespace reboiler

// Open area between the tubes in ft2: tubes across the shell, times 0.67, times the gap in feet,
// times the length. For a 24 in shell, 1 in pitch, 0.75 in tubes and 8 ft it is 2.68. A missing
// pitch gives 0, which areaChange then turns into no loss.
double BundleEntranceArea()
{
    const Blocks& b = blocks();
    const double D_s = b.shell.f64(HX_SHELL::shellInsideDiameter),
                 p_t = b.tube.f64(HX_TUBES::tubePitch);
    const double d_o = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 L_t = b.tube.f64(HX_TUBES::tubeLength);
    if (p_t <= Zero)
        return 0.0;
    return (D_s / p_t) * 0.67 * ((p_t - d_o) / 12.0) * L_t;
}

double KettleInletLineFriction()
{
    Blocks& b = blocks();
    const Block& k = b.kettle;
    const double d = k.f64(HX_REBOILER::kettleInletPipeDiameter) -
                     2.0 * k.f64(HX_REBOILER::kettleInletPipeThickness);
    // Starts at 0 because lineFriction leaves it alone when pipe data are missing; that 0 is then
    // stored as the circulation velocity.
    double v = 0.0;
    const double dp = lineFriction(shellStreamMass(), shellPoint(0, HX_CURVE_POINT::liqDens),
                                   shellPoint(0, HX_CURVE_POINT::liqVisc), d,
                                   k.f64(HX_REBOILER::kettleInletPipeLength), &v);
    b.circuit.set(HX_CIRCUIT_LOSSES::circulationVelocity, v);
    return dp;
}

double KettleOutletLineFriction()
{
    const Block& k = blocks().kettle;
    const int n = cutPoints() - 1;
    const double d = k.f64(HX_REBOILER::kettleOutletPipeDiameter) -
                     2.0 * k.f64(HX_REBOILER::kettleOutletPipeThickness);
    // The curve's vapour flow is multiplied by the shells in parallel, so the line carries the
    // vapour of them all. Liquid leaving the bundle is not part of this flow.
    return lineFriction(shellsInParallel() * shellVapourMass(n),
                        shellPoint(n, HX_CURVE_POINT::vapDens),
                        shellPoint(n, HX_CURVE_POINT::vapVisc), d,
                        k.f64(HX_REBOILER::kettleOutletPipeLength), nullptr);
}

double KettleInletNozzleLoss()
{
    Blocks& b = blocks();
    const double W = shellStreamMass(), rho = shellPoint(0, HX_CURVE_POINT::liqDens);
    const double an = nozzleArea(b.nozzle.f64(HX_NOZZLE::shellID));
    // The inlet rho-v-squared is refreshed only when density and nozzle area are both present;
    // otherwise the stored value stays as it was.
    if (rho > Zero && an > Zero) {
        const double v = W / (3600.0 * rho * an);
        b.results.set(HX_RESULTS::shellInletRhoV2, rho * v * v);
    }
    return areaChange(1, W, rho, an, BundleEntranceArea(), an);
}

double KettleOutletNozzleLoss()
{
    const Blocks& b = blocks();
    const int n = cutPoints() - 1;
    const double an = nozzleArea(b.nozzle.f64(HX_NOZZLE::shellOD));
    const double shellArea =
        b.clearance.f64(HX_CLEARANCE::channelID) * b.tube.f64(HX_TUBES::tubeLength) / 12.0;
    return areaChange(0, shellVapourMass(n), shellPoint(n, HX_CURVE_POINT::vapDens), shellArea, an,
                      an);
}

double KettleInletLineEntranceLoss()
{
    const Block& k = blocks().kettle;
    const double d =
        k.f64(HX_REBOILER::kettleInletPipeDiameter) - k.f64(HX_REBOILER::kettleInletPipeThickness);
    const double a = reboiler::pipeArea(d);
    return areaChange(0, shellsInParallel() * shellLiquidMass(0),
                      shellPoint(0, HX_CURVE_POINT::liqDens), a, lineEndArea(), a);
}

double KettleOutletLineExitLoss()
{
    const Block& k = blocks().kettle;
    const int n = cutPoints() - 1;
    const double d = k.f64(HX_REBOILER::kettleOutletPipeDiameter) -
                     k.f64(HX_REBOILER::kettleOutletPipeThickness);
    const double a = reboiler::pipeArea(d);
    return areaChange(1, shellsInParallel() * shellVapourMass(n),
                      shellPoint(n, HX_CURVE_POINT::vapDens), a, lineEndArea(), a);
}

double SegmentHeightFraction(double a)
{
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a;
    return (0.00153756 + 3.2992901 * a + 24.353518 * a2 - 36.999376 * a3 + 9.892851 * a4) /
           (1.0 + 26.787101 * a - 22.923932 * a2 - 14.844824 * a3 + 10.529572 * a4);
}

// Adds static head, friction and acceleration in psi and also spreads them over the zones. It
// needs the zone areas and the outlet vapour fraction, so it belongs after the zone pass and after
// that fraction is stored. Missing geometry, density or flow returns 0 with the zone records
// unchanged.
double ShellSidePressureDrop()
{
    Blocks& b = blocks();
    const int n = cutPoints();
    const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter), pt = b.tube.f64(HX_TUBES::tubePitch);
    const double L = b.tube.f64(HX_TUBES::tubeLength),
                 ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    const bool kettle = b.info.i16(info::reboilerType) == 1;
    if (pt <= Zero || d0 <= Zero || L <= Zero || n < 2)
        return 0.0;
    // Tube rows crossed by the flow: the bundle diameter over the pitch in a kettle, and the shell
    // diameter less its clearance over the pitch otherwise. With 20 rows of 0.75 in tubes, a width
    // of 32 in and 8 ft tubes, A is (32 - 15) * 8 / 12 = 11.33 ft2.
    const double rows = kettle ? b.tube.f64(HX_TUBES::bundleDiameter) / pt
                               : (ds - b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance)) / pt;
    const double width = kettle ? b.clearance.f64(HX_CLEARANCE::channelID) : ds;
    const double A = (width - rows * d0) * L / 12.0;
    double mL = shellLiquidMass(0) / 3600.0;
    const double rhoL = shellPoint(0, HX_CURVE_POINT::liqDens);
    double rhoG = shellPoint(0, HX_CURVE_POINT::vapDens);
    // A curve that starts as pure liquid may have no vapour density at its first point, so the
    // first later point that has one supplies it, up to index 28 or the last point.
    for (int j = 1; rhoG < Zero && j <= 28 && j < n; ++j)
        rhoG = shellPoint(j, HX_CURVE_POINT::vapDens);
    if (A <= Zero || rhoL <= Zero || mL <= 0.0)
        return 0.0;
    const double xe = b.thermosyphon.f64(HX_THERMOSYPHON::outletMassVaporFraction);
    const double xm = xe / 2.0;
    // Homogeneous void fraction, that is, vapour and liquid at the same speed. Even a little
    // vapour fills most of the space: x = 0.1 with a density ratio of 0.01 gives 0.1 / 0.109 =
    // 0.917. The explicit 0 keeps pure liquid from depending on the vapour density.
    auto homogeneous = [&](double x) { return x > 0.0 ? x / (x + (1.0 - x) * rhoG / rhoL) : 0.0; };
    const double am = homogeneous(xm), ae = homogeneous(xe);
    const double rhoM = (1.0 - am) * rhoL + am * rhoG;
    const double V = mL / (rhoM * A);
    b.results.set(HX_RESULTS::shellVelocity, V);
    const double muL = shellPoint(0, HX_CURVE_POINT::liqVisc),
                 muG = shellPoint(0, HX_CURVE_POINT::vapVisc);
    // The viscosities are averaged as reciprocals weighted by mass. Where the first point has no
    // vapour viscosity, that term is dropped instead of dividing by zero.
    const double invMu = (1.0 - xm) / muL + (xm > 0.0 && muG > Zero ? xm / muG : 0.0);
    const double re = (d0 / 12.0) * rhoM * V * 1488.316 / (1.0 / invMu);
    double f = 0.0;
    const int layout = b.tube.i16(HX_TUBES::tubeLayout);
    // Layouts 0 and 1 share one pair of friction fits that changes over at Re = 2000; the other
    // layouts change at 1000. At Re = 10000 this branch gives 0.267 + 0.249 - 0.0927 + 0.01 =
    // 0.433, the other about 0.498.
    if (layout == 0 || layout == 1) {
        if (re <= 2000.0)
            f = 0.272 + 207.0 / re + 102.0 / (re * re) - 286.0 / (re * re * re);
        else if (re <= 2.0e6)
            f = 0.267 + 2490.0 / re - 9.27e6 / (re * re) + 1.0e10 / (re * re * re);
    } else if (re <= 1000.0) {
        f = 0.795 + 247.0 / re + 3350.0 / (re * re) - 1550.0 / std::pow(re, 3) +
            2410.0 / std::pow(re, 4);
    } else {
        f = 0.245 + 3390.0 / re - 9.84e6 / (re * re) + 1.33e10 / std::pow(re, 3) -
            5.99e12 / std::pow(re, 4);
    }
    // Static head zone by zone: the zone's height in the shell from the bundle cross-section its
    // area fills, counted from the bottom.
    const bool finned = b.tube.i16(HX_TUBES::tubeCode) != 0 && b.fin.i16(HX_FINTUBE::sMethod) != 0;
    const double finShare =
        finned ? (b.fin.f64(HX_FINTUBE::Dti) / d0) * b.fin.f64(HX_FINTUBE::ARatioFB) : 1.0;
    // Bundle cross-section in square inches taken up by an outside area: the number of tubes that
    // have this area, times the pitch squared. For 200 ft2 of plain 0.75 in tubes, 8 ft long on a
    // 1 in pitch, that is about 127 tubes and 127 in2. finShare first brings finned area back to
    // tube count.
    auto section = [&](double area) {
        return area * 144.0 * pt * pt / Pi / d0 / (12.0 * L) / finShare;
    };
    const double circle = Pi * ds * ds / 4.0;
    double head = 0.0, below = 0.0;
    for (int k = 0; k + 1 < n; ++k) {
        const double rhoGk = shellMeanOf(k, HX_CURVE_POINT::vapDens),
                     rhoLk = shellMeanOf(k, HX_CURVE_POINT::liqDens);
        const double nv = shellMeanOf(k, HX_CURVE_POINT::vapFlow),
                     nl = shellMeanOf(k, HX_CURVE_POINT::liqFlow);
        const double xk = nv + nl > 0.0 ? nv / (nv + nl) : 0.0;
        const double S = xk < 1.0 ? rhoLk * A / ((1.0 - xk) * mL) : 0.0;
        const double ak = xk > 0.0 ? xk / (xk + (1.0 - xk) * S * rhoG / rhoL) : 0.0;
        const double upto = below + zoneValue(k, HX_ZONES::zoneArea);
        // The height is the difference between the levels above and below the zone, so the small
        // offset of the fit at zero area cancels, and the zone heights add up to the level of the
        // whole area.
        const double dh = ds * (SegmentHeightFraction(section(upto) / circle) -
                                SegmentHeightFraction(section(below) / circle));
        const double dp = ((1.0 - ak) * rhoLk + ak * rhoGk) * dh / 12.0 / 144.0;
        setZoneValue(k, HX_ZONES::shellGravDPDX, dp);
        head += dp;
        below = upto;
    }
    const double friction = rows * f * rhoM * V * V / 2.0 / 144.0 / 32.174;
    // In a kettle just the vaporised part of the flow counts for acceleration. The reduction has
    // to stay below the velocity and the zone heads, which use the full flow.
    if (kettle)
        mL *= xe;
    const double accel =
        (1.0 / ((1.0 - ae) * rhoL + ae * rhoG) - 1.0 / rhoL) * (mL / A) * (mL / A) / 144.0 / 32.174;
    const double total = head + friction + accel;
    // Acceleration, friction and the total are shared equally, while the gravity term stored above
    // keeps each zone's own head. The three parts therefore match shellDPDX when summed over the
    // zones, but not necessarily within one.
    for (int k = 0; k + 1 < n; ++k) {
        setZoneValue(k, HX_ZONES::shellAccelDPDX, accel / (n - 1));
        setZoneValue(k, HX_ZONES::shellFricDPDX, friction / (n - 1));
        setZoneValue(k, HX_ZONES::shellDPDX, total / (n - 1));
    }
    return total;
}

namespace {

/// Critical heat flux (Btu/hr-ft2) of the bundle's tubes in the liquid of shell point z, with
/// the latent heat of the first point from z on whose latent heat exceeds minLatent.
double shellTubeCriticalFlux(int z, double minLatent)
{
    const int n = cutPoints();
    double latent = 0.0;
    for (int j = z; j < n && std::fabs(latent) <= minLatent; ++j)
        latent = shellPoint(j, HX_CURVE_POINT::latentHeat);
    const double d0 = blocks().tube.f64(HX_TUBES::tubeOutDiameter);
    // The correlation is fed SI values: inches to metres, lb/ft3 to kg/m3, mN/m to N/m and Btu/lb
    // to J/kg. The last factor brings W/m2 back to Btu/hr-ft2.
    const double qc =
        HorizontalTubeCHF(d0 * 0.0254, shellPoint(z, HX_CURVE_POINT::vapDens) * 16.0185,
                          shellPoint(z, HX_CURVE_POINT::liqDens) * 16.0185,
                          shellPoint(z, HX_CURVE_POINT::surfTension) * 0.001, latent * 2326.0) *
        0.316789;
    setZoneValue(z, HX_ZONES::shellCriticalHeatFlux, qc);
    return qc;
}

/// The kettle's shell-side mass flux over the crossflow area (lb/hr-ft2); 0, or the area's code.
int kettleMassFlux(double* G)
{
    const Blocks& b = blocks();
    double sm = 0.0, pitch = 0.0;
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    // Finned tubes rated by method 3 have their own flow-area calculation; other tubes, finned or
    // not, use the plain one. A zero area without an error code gives G = 0 rather than a division
    // by zero.
    const int code = b.tube.i16(HX_TUBES::tubeCode) != 0 && b.fin.i16(HX_FINTUBE::sMethod) == 3
                         ? FinnedShellSideFlowArea(style, &sm, &pitch)
                         : ShellSideFlowArea(style, &sm, &pitch);
    *G = code == 0 && sm > Zero ? shellStreamMass() / sm : 0.0;
    return code;
}

} // namespace

// Rates the zone first as nucleate boiling at wall temperature x, then checks the resulting flux
// against the critical one. Zone z needs point z + 1 for its mean vapour fraction. A code other
// than 0 comes from the flow-area step, before *h is set.
int KettleBoilingZoneCoef(int z, double* h, double x)
{
    Blocks& b = blocks();
    double G = 0.0;
    const int code = kettleMassFlux(&G);
    if (code != 0)
        return code;
    const double Ts = zoneValue(z, HX_ZONES::shellMeanT);
    setZoneValue(z, HX_ZONES::shellVel, b.results.f64(HX_RESULTS::shellVelocity));
    setZoneValue(z, HX_ZONES::shellZoneT, Ts);
    setZoneValue(z, HX_ZONES::shellZoneP, shellPoint(z, HX_CURVE_POINT::pres));
    const int n = cutPoints();
    const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double qc = shellTubeCriticalFlux(z, Zero);
    const double mv = (shellVapourMass(z) + shellVapourMass(z + 1)) / 2.0;
    const double m = mv + (shellLiquidMass(z) + shellLiquidMass(z + 1)) / 2.0;
    const double xv = m > Zero ? mv / m : 0.0;
    BoilingZoneCoef(z, 0, 1, h, G, d0, xv, x);
    const double q = std::fabs(x - Ts) * *h;
    setZoneValue(z, HX_ZONES::shellHeatFlux, q);
    setZoneValue<std::int32_t>(z, HX_ZONES::regime, 2);
    // Beyond the critical flux the tube is covered by vapour, and film boiling replaces the
    // coefficient. With x - Ts = 38 and h = 1000 the flux is 38000, so a critical flux of 30000
    // triggers it. The 0.5 limit keeps a critical flux near zero from sending the zone to film
    // boiling. shellHeatFlux keeps the flux from before the switch.
    if (qc < q && qc > 0.5) {
        *h = BromleyFilmBoiling(z, 0, x, Ts);
        setZoneValue<std::int32_t>(z, HX_ZONES::regime, 3);
    }
    b.results.set(HX_RESULTS::meanTubeT,
                  (tubePoint(0, HX_CURVE_POINT::temp) + tubePoint(n - 1, HX_CURVE_POINT::temp)) /
                      2.0);
    b.results.set(HX_RESULTS::meanShellT,
                  (shellPoint(0, HX_CURVE_POINT::temp) + shellPoint(n - 1, HX_CURVE_POINT::temp)) /
                      2.0);
    return 0;
}

// For a zone still heating liquid just before a boiling one. It uses a convective coefficient
// until the flux that this would give at the wall exceeds the flux needed to start nucleation,
// then moves to the boiling-zone liquid coefficient.
int KettleOnsetZoneCoef(int z, double* h, double x, double tw)
{
    (void)x;
    const Blocks& b = blocks();
    double G = 0.0;
    const int code = kettleMassFlux(&G);
    if (code != 0)
        return code;
    using namespace curve;
    using namespace HX_CURVE_POINT;
    const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double mu = shellPoint(z, liqVisc), k = shellPoint(z, liqCond);
    // The factor 2.4188 turns cP into lb/ft-hr, to match G in lb/hr-ft2 and the diameter in feet.
    const double re = G * (d0 / 12.0) / (mu * 2.4188);
    const double pr = shellPoint(z, liqCp) * mu * 2.4188 / k;
    const double hc = 0.211 * k * std::pow(re, 0.6525) * std::pow(pr, 0.34);
    // The boiling temperature is that of the following zone, because this zone's own mean lies
    // below it. The means must therefore be set for all zones before the first balance.
    const double tSat = zoneValue(z + 1, HX_ZONES::shellMeanT);
    if ((tw - tSat) * hc <= ShellOnsetNucleateBoilingFlux(z, tw, tSat)) {
        *h = hc;
        return 0;
    }
    // The called correlation works in SI: G becomes kg/m2-s (36000 lb/hr-ft2 is about 48.8), the
    // wall goes from Rankine to kelvin by 5/9, and 5.6782 brings the coefficient back to
    // Btu/hr-ft2-F.
    setZoneValue<std::int32_t>(z, HX_ZONES::regime, 1);
    *h = BoilingZoneLiquidCoef(z, 0, G * 0.4536 / 3600.0 / 0.0929, tw * 5.0 / 9.0, d0 * 0.0254) /
         5.6782;
    return 0;
}

namespace {

/// The zone balance of a reboiler boiling on the shell (the kettle, or the horizontal
/// thermosyphon) at the outside wall temperature x.
double shellBoilingBalance(bool horizontal, double x)
{
    // Follows the heat from the shell fluid through the outside film, fouling and wall to the tube
    // fluid, and returns how far the two film fluxes disagree. It also writes the zone record, so
    // the last call made for a zone decides what is stored.
    Blocks& b = blocks();
    const HX_MODULE& m = module();
    const int z = shellBoilingZone;
    const int n = cutPoints();
    const double Tt = zoneValue(z, HX_ZONES::tubeMeanT), Ts = zoneValue(z, HX_ZONES::shellMeanT);
    const double rfi = b.general.f64(HX_GENERAL::tubeFouling),
                 rfo = b.general.f64(HX_GENERAL::shellFouling);
    const double OD = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 ID = b.tube.f64(HX_TUBES::tubeInDiameter);
    const Block& fn = b.fin;
    const bool finMethod = b.tube.i16(HX_TUBES::tubeCode) != 0 && fn.i16(HX_FINTUBE::sMethod) != 0;
    // Assumed failed until both coefficients are known. Each early return below leaves it set,
    // which is how rateZones tells a failure that returns 0 from a real balance.
    shellBoilingSideFailed = true;
    // 1. The boiling side at the trial wall.
    double ho = 0.0, dps = 0.0;
    int code = 0;
    const int sType = shellPointType(z);
    const bool boiling = sType == EVAPORATIN || sType == BOILING;
    if (horizontal && boiling) {
        code = HorizThermosyphonShellZone(z, &ho, x);
    } else if (boiling) {
        code = KettleBoilingZoneCoef(z, &ho, x);
        // A coefficient of practically nothing is raised to 1 so that its reciprocal, used in the
        // zone resistance, stays finite.
        if (ho < Zero)
            ho = 1.0;
    } else if (!horizontal && z + 1 < n &&
               (shellPointType(z + 1) == EVAPORATIN || shellPointType(z + 1) == BOILING) &&
               x > zoneValue(z + 1, HX_ZONES::shellMeanT)) {
        code = KettleOnsetZoneCoef(z, &ho, x, x);
    } else {
        // Single-phase heating. This also takes a kettle's preheating zone whose wall is no hotter
        // than the next, boiling zone, and the heating zones of the thermosyphon, which has no
        // onset branch here.
        code = ShellSideCalc(z, sType == VAPHEATING ? 1 : 2, &ho, &dps, x);
    }
    if (code != 0) {
        PostErrorMsg(horizontal ? 25345 : 25344);
        return 0.0;
    }
    // The user's value replaces the correlation's result but not the correlation's run, so an
    // error code still fails the zone, and the regime and flux records still describe the
    // calculated film.
    if (b.general.f64(HX_GENERAL::userShellCoef) > Zero)
        ho = b.general.f64(HX_GENERAL::userShellCoef);
    // 2-7. The temperatures through the fouling and the wall.
    const double qo = std::fabs(x - Ts) * ho;
    double rw = 0.0, Ti = 0.0;
    // An inside wall beyond the tube fluid means that the outside flux is too large for this
    // trial. The negative residual has the same sign as qo above qi at the end of the function, so
    // the search is pushed the right way.
    if (reboiler::insideWall(x, qo, Ts, Tt, &rw, &Ti) != 0)
        return -1.0;
    // 8. The heating medium in the tubes at the inside wall.
    double hi = 0.0, dpt = 0.0;
    const int tType = tubePointType(z);
    if (tType == VAPCOOLING || tType == LIQCOOLING) {
        code = TubeSideSinglePhase(z, &hi, &dpt, Ti);
    } else if (tType == CONDENSING) {
        code = TubeCondensingZoneCoef(z, &hi, &dpt, Ti, tubeMeanOf(z, HX_CURVE_POINT::temp));
        b.results.set(HX_RESULTS::tubeVelocity, zoneValue(z, HX_ZONES::tubeVel));
    } else {
        PostErrorMsg(25721);
        return 0.0;
    }
    if (code != 0) {
        PostErrorMsg(25426);
        return 0.0;
    }
    // 9-11. The wet wall of a desuperheating heating medium, the condensing mixture's vapour
    // terms and the user's coefficient.
    const Block& cs = b.htSpec;
    // Superheated vapour of a condensing stream can already condense on a wall that is cold
    // enough; with tWallType 0 its dry-gas coefficient is therefore passed through the wet-wall
    // calculation.
    if (cs.i16(curveset::tWallType) == 0 && tType == VAPCOOLING && m.tubePType == CONDENSING)
        hi = WetWallCoef(z, hi, Ti, false);
    // Two inside coefficients are kept from here on: hi goes into the raw zone coefficient, hiEff
    // into the one that sets flux and area. The user's coefficient replaces hiEff alone, so
    // rawZoneU still shows the correlation.
    double hiEff = hi;
    if (VapourCorrectedCoef(z, false, hi, Ti, &hiEff) != 0) {
        PostErrorMsg(25735);
        return 0.0;
    }
    if (b.general.f64(HX_GENERAL::userTubeCoef) > Zero)
        hiEff = b.general.f64(HX_GENERAL::userTubeCoef);
    // Cleared only when both coefficients are positive and finite. The negated comparisons make a
    // NaN count as a failure.
    shellBoilingSideFailed =
        !(ho > 0.0) || !(hiEff > 0.0) || !std::isfinite(ho) || !std::isfinite(hiEff);
    // 12-16. The zone's coefficients, flux and area; a thermosyphon's finned tubes count the
    // fins' resistance.
    double raw = 0.0, eff = 0.0;
    if (horizontal && finMethod) {
        const double rfin = FinnedTubeResistance(
            fn.f64(HX_FINTUBE::Dfr), fn.f64(HX_FINTUBE::finHeight), ho, rfo,
            fn.f64(HX_FINTUBE::Lft), fn.f64(HX_FINTUBE::Lfs), fn.f64(HX_FINTUBE::finCond));
        b.fin.set(HX_FINTUBE::Rfin, rfin);
        const double dreq = fn.f64(HX_FINTUBE::Dreq);
        // Replaces the wall resistance from insideWall by one on the diameter Dreq, with Rwall
        // multiplying where a plain wall would divide by its conductivity. The stored result and
        // the zone's metal temperature then use this value.
        rw = std::log(dreq / ID) * (dreq / 24.0) * fn.f64(HX_FINTUBE::Rwall);
        b.results.set(HX_RESULTS::wallResistance, rw);
        const double base = rw + fn.f64(HX_FINTUBE::ARatioOI) * rfi + rfo + rfin + 1.0 / ho;
        raw = base + fn.f64(HX_FINTUBE::ARatioFB) / hi;
        eff = base + fn.f64(HX_FINTUBE::ARatioFB) / hiEff;
    } else {
        // Resistances in series on the outside area. With OD/ID = 1.25, both foulings 0.001, rw =
        // 0.0005 and ho = 500, base is 0.00475; hi = 1000 adds 0.00125, so the total is 0.006 and
        // the coefficient 166.7.
        const double base = rfi * OD / ID + rfo + rw + 1.0 / ho;
        raw = base + OD / (ID * hi);
        eff = base + OD / (ID * hiEff);
    }
    if (horizontal && tType == CONDENSING)
        setZoneValue(z, HX_ZONES::tubeVel, TubeTwoPhaseMeanVelocity(z));
    // The middle zone's velocity stands for the whole exchanger.
    if (horizontal && z == n / 2)
        b.results.set(HX_RESULTS::tubeVelocity, zoneValue(z, HX_ZONES::tubeVel));
    reboiler::storeZone(z, raw, eff, ho, hiEff, dpt, x, Ti, rw);
    if (horizontal)
        setZoneValue(z, HX_ZONES::shellDPDX, dps);
    // 17. The inside flux referred to the outside area.
    const double qi = finMethod ? std::fabs(Tt - Ti) * hiEff / fn.f64(HX_FINTUBE::ARatioFB)
                                : std::fabs(Tt - Ti) * hiEff * ID / OD;
    // Zero when both films pass the same flux, negative when the outside passes more: 12000
    // against 10000 gives -0.2. The tiny terms make two zero fluxes count as balanced instead of
    // dividing 0 by 0.
    return 1.0 - (qo + 1e-12) / (qi + 1e-12);
}

/// The zone pass of a reboiler boiling on the shell: the kettle, or the horizontal
/// thermosyphon.
int shellBoilingZonePass(bool horizontal)
{
    // Prepares the temperature difference, marks and zone means, rates the zones, turns the sums
    // into exchanger results and finishes with the pressure loop. It returns -1 when a zone did
    // not balance, but the results are written in that case as well.
    Blocks& b = blocks();
    Block& r = b.results;
    const HX_MODULE& m = module();
    const int n = cutPoints();
    SetTubeWallConductivity();
    if (horizontal) {
        const double l = b.material.f64(HX_OPTIONS::tubeLambda);
        r.set(HX_RESULTS::wallResistance,
              TubeWallResistance(b.tube.i16(HX_TUBES::tubeCode) != 0
                                     ? b.fin.f64(HX_FINTUBE::Dfr)
                                     : b.tube.f64(HX_TUBES::tubeOutDiameter),
                                 b.tube.f64(HX_TUBES::tubeInDiameter), l <= Zero ? 225.0 : l));
    }
    const bool shellHot = b.htCurve.i16(curve::tubeHeat) == 1;
    auto hotT = [&](int k) {
        return shellHot ? shellPoint(k, HX_CURVE_POINT::temp) : tubePoint(k, HX_CURVE_POINT::temp);
    };
    auto coldT = [&](int k) {
        return shellHot ? tubePoint(k, HX_CURVE_POINT::temp) : shellPoint(k, HX_CURVE_POINT::temp);
    };
    // Both curves are indexed from the cold end, so point n - 1 holds the hot inlet and the cold
    // outlet, and point 0 the hot outlet and the cold inlet. The correction factor is read from
    // the results after this call, so the order matters.
    CorrectedLMTD(hotT(n - 1), hotT(0), coldT(0), coldT(n - 1));
    const double F = r.f64(HX_RESULTS::factorF);
    // Old marks are cleared even when no new ones are set, because the choice of each zone's
    // temperature difference reads them below.
    ClearDesuperheatingMarks();
    if (m.tubePType == CONDENSING && b.htSpec.i16(curveset::tWallType) == 0)
        MarkDesuperheatingPoints();
    for (std::size_t f : {HX_RESULTS::shellFilmCoef, HX_RESULTS::tubeFilmCoef, HX_RESULTS::tubeDP,
                          HX_RESULTS::tubeTotalDP, HX_RESULTS::serviceU, HX_RESULTS::exchangerMTD,
                          HX_RESULTS::requiredArea})
        r.set(f, 0.0);
    if (horizontal) {
        const double W = shellVapourMass(n - 1) + shellLiquidMass(n - 1);
        b.thermosyphon.set(HX_THERMOSYPHON::outletMassVaporFraction,
                           W > Zero ? shellVapourMass(n - 1) / W : 0.0);
    }
    // All zones get their means before the first one is solved, since the onset calculation looks
    // ahead to the next zone.
    for (int z = 0; z + 1 < n; ++z)
        SetZoneMeans(z);
    const bool boundaries = m.tubePType == CONDENSING && b.htCurve.i16(curve::tdewID) == 1;
    const reboiler::PassSums sums = reboiler::rateZones(
        horizontal ? HorizZoneWallBalance : KettleZoneWallBalance, &shellBoilingZone,
        &shellBoilingSideFailed, horizontal ? 0.002 : 2e-12, false, [&](int z) {
            if (!boundaries || DesuperheatingMark(z, false) != 1)
                return ZoneMTD(z) * F;
            // In a marked zone the tube side is taken at the dew point rather than at its
            // superheated temperature. For the thermosyphon with a tube point at 260, dew at 240,
            // shell at 200 and F = 0.9 the difference is 0.9 * 40 = 36. The kettle uses the
            // shell's zone mean instead of its starting point.
            const double dew = b.htCurve.f64(curve::tubeDewT);
            return F * (horizontal ? std::fabs(std::min(tubePoint(z, HX_CURVE_POINT::temp), dew) -
                                               shellPoint(z, HX_CURVE_POINT::temp))
                                   : std::fabs(dew - shellMeanOf(z, HX_CURVE_POINT::temp)));
        });
    // Needs a zone at index n / 2: three points give zone 1, while two points have just zone 0,
    // and the velocity stored before is kept.
    if (!horizontal && n / 2 + 1 < n)
        r.set(HX_RESULTS::tubeVelocity, zoneValue(n / 2, HX_ZONES::tubeVel));
    // Must follow the pass, because the share of each zone depends on its area and on the sum of
    // them all.
    r.set(HX_RESULTS::tubeDP, reboiler::scaleZoneShares(HX_ZONES::tubeDPDX, sums.area, true));
    r.set(HX_RESULTS::tubeFricDP,
          reboiler::scaleZoneShares(HX_ZONES::tubeFricDPDX, sums.area, true));
    // For TEMAStyle 6 the zone values are added as they stand, without the scaling by length and
    // area share.
    if (horizontal)
        r.set(HX_RESULTS::shellDP,
              reboiler::scaleZoneShares(HX_ZONES::shellDPDX, sums.area,
                                        b.general.i16(HX_GENERAL::TEMAStyle) != 6));
    const double Q = std::fabs(shellPoint(n - 1, HX_CURVE_POINT::enthalpy) -
                               shellPoint(0, HX_CURVE_POINT::enthalpy));
    reboiler::passResults(Q, sums);
    if (horizontal) {
        HorizLoopPressureBalance();
        return sums.unbalanced ? -1 : 0;
    }
    // The circulation out of the kettle: the last point's vapour and liquid.
    const double W = shellVapourMass(n - 1) + shellLiquidMass(n - 1);
    const double xe = W > Zero ? shellVapourMass(n - 1) / W : 0.0;
    r.set(HX_RESULTS::recirculationRate, W);
    // Stored before the loop balance, where ShellSidePressureDrop reads it for the void fractions
    // and the acceleration.
    b.thermosyphon.set(HX_THERMOSYPHON::outletMassVaporFraction, xe);
    r.set(HX_RESULTS::outletVaporRate, W * xe);
    r.set(HX_RESULTS::outletLiquidRate, W * std::fabs(1.0 - xe));
    KettleLoopPressureBalance(n, Q);
    return sums.unbalanced ? -1 : 0;
}

} // namespace

// A plain function of the wall temperature, as rateZones needs for its function pointer. It works
// on the zone last put in shellBoilingZone, so it means nothing without that being set.
double KettleZoneWallBalance(double x)
{
    return shellBoilingBalance(false, x);
}

double HorizZoneWallBalance(double x)
{
    return shellBoilingBalance(true, x);
}

int KettleZonePass()
{
    return shellBoilingZonePass(false);
}

int HorizThermosyphonZonePass()
{
    return shellBoilingZonePass(true);
}

int HorizThermosyphonShellZone(int i, double* h, double tWall)
{
    Blocks& b = blocks();
    const double d0 = b.tube.f64(HX_TUBES::tubeOutDiameter), pt = b.tube.f64(HX_TUBES::tubePitch);
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter),
                 L = b.tube.f64(HX_TUBES::tubeLength);
    // Gap between neighbouring tubes times the whole number of tube diameters across the shell
    // times the length. For 24 in, 0.75 in tubes on a 1 in pitch and 8 ft, that is 32 * 0.02083 *
    // 8 = 5.33 ft2.
    const double area = (pt - d0) / 12.0 * std::floor(d0 > Zero ? ds / d0 : 0.0) * L;
    const double G = area > Zero ? shellStreamMass() / area : 0.0;
    setZoneValue(i, HX_ZONES::shellVel, b.results.f64(HX_RESULTS::shellVelocity));
    const double mv = (shellVapourMass(i) + shellVapourMass(i + 1)) / 2.0;
    const double m = mv + (shellLiquidMass(i) + shellLiquidMass(i + 1)) / 2.0;
    const double x = m > Zero ? mv / m : 0.0;
    setZoneValue(i, HX_ZONES::vapMassFraction, x);
    const double T = shellPoint(i, HX_CURVE_POINT::temp);
    setZoneValue(i, HX_ZONES::shellZoneT, T);
    const bool userData = module().userPPDataID == 1;
    // The liquid coefficient further down is used just when all of these hold: no user property
    // data, a wall hotter than the zone's first point, that point above the zone mean, and no
    // vapour. Every other case is rated as boiling.
    if (userData || tWall <= T || T <= zoneValue(i, HX_ZONES::shellMeanT) || x != 0.0) {
        const double qc = shellTubeCriticalFlux(i, 1.0);
        BoilingZoneCoef(i, 0, 1, h, G, d0, x, tWall);
        const double q = std::fabs(tWall - T) * *h;
        setZoneValue(i, HX_ZONES::shellHeatFlux, q);
        setZoneValue<std::int32_t>(i, HX_ZONES::regime, 2);
        // Film boiling needs more than half of the mass as vapour in addition to a flux above the
        // critical one, and is not applied to user property data, unlike in the kettle zone.
        if (x > 0.5 && qc < q && !userData) {
            *h = BromleyFilmBoiling(i, 0, tWall, T);
            setZoneValue<std::int32_t>(i, HX_ZONES::regime, 3);
        }
        return 0;
    }
    setZoneValue<std::int32_t>(i, HX_ZONES::regime, 1);
    *h = BoilingZoneLiquidCoef(i, 0, G * 0.4536 / 3600.0 / 0.0929, tWall * 5.0 / 9.0, d0 * 0.0254) /
         5.6782;
    return 0;
}

// Works through the circuit from inlet pipe to outlet pipe, stores each loss, and adds them into
// the loop's total and the liquid head that balances it. The outlet vapour fraction and zone areas
// must be in place. The return value is 1 in all cases.
int KettleLoopPressureBalance(int n, double duty)
{
    Blocks& b = blocks();
    Block& k = b.kettle;
    Block& r = b.results;
    const double npar = shellsInParallel(), nser = shellsInSeries();
    // Without elbows the stored loss is left as it is, and it still enters the loop sum;
    // KettleReboilerDefaults sets it to 0.
    if (k.get<std::int32_t>(HX_REBOILER::inletElbowCount) > 0) {
        const double d = k.f64(HX_REBOILER::kettleInletPipeDiameter), A = reboiler::pipeArea(d);
        const double rho = shellPoint(0, HX_CURVE_POINT::liqDens);
        const double v = A > Zero && rho > Zero ? shellStreamMass() / (rho * 3600.0 * A) : 0.0;
        k.set(HX_REBOILER::kettleInletElbowsDP, k.get<std::int32_t>(HX_REBOILER::inletElbowCount) *
                                                    OnePhaseDPSuddenCrossSection(2, v, A, A, rho));
    }
    k.set(HX_REBOILER::kettleInletPipeDP, KettleInletLineFriction());
    if (k.get<std::int32_t>(HX_REBOILER::outletElbowCount) > 0) {
        const double d = k.f64(HX_REBOILER::kettleOutletPipeDiameter), A = reboiler::pipeArea(d);
        const double rho = shellPoint(n - 1, HX_CURVE_POINT::vapDens);
        const double v =
            A > Zero && rho > Zero ? npar * shellVapourMass(n - 1) / (rho * 3600.0 * A) : 0.0;
        k.set(HX_REBOILER::kettleOutletElbowsDP,
              k.get<std::int32_t>(HX_REBOILER::outletElbowCount) *
                  OnePhaseDPSuddenCrossSection(2, v, A, A, rho));
    }
    k.set(HX_REBOILER::kettleOutletPipeDP, KettleOutletLineFriction());
    r.set(HX_RESULTS::shellInNozzleDP, KettleInletNozzleLoss());
    r.set(HX_RESULTS::shellOutNozzleDP, KettleOutletNozzleLoss());
    r.set(HX_RESULTS::shellDP, ShellSidePressureDrop());
    // One shell's two nozzles and bundle, times the shells in series. The three terms must be
    // stored first, as they are read back from the results.
    const double R = nser * (r.f64(HX_RESULTS::shellInNozzleDP) + r.f64(HX_RESULTS::shellDP) +
                             r.f64(HX_RESULTS::shellOutNozzleDP));
    r.set(HX_RESULTS::shellTotalDP, R);
    b.circuit.set(HX_CIRCUIT_LOSSES::entranceDP, KettleInletLineEntranceLoss());
    b.circuit.set(HX_CIRCUIT_LOSSES::exitDP, KettleOutletLineExitLoss());
    // Each zone's share of the kettle's pressure drop by its duty.
    for (int z = 0; z + 1 < n; ++z) {
        const double dQ = std::fabs(cumulativeDuty(z + 1) - cumulativeDuty(z));
        // Replaces the equal shares left by ShellSidePressureDrop. These values include the nozzle
        // losses and the shells in series, so they add up to R when the zone duties add up to the
        // duty passed in.
        setZoneValue(z, HX_ZONES::shellDPDX, duty > Zero ? R * dQ / duty : 0.0);
    }
    const double loop =
        R + k.f64(HX_REBOILER::kettleInletPipeDP) + k.f64(HX_REBOILER::kettleOutletPipeDP) +
        b.circuit.f64(HX_CIRCUIT_LOSSES::entranceDP) + b.circuit.f64(HX_CIRCUIT_LOSSES::exitDP) +
        k.f64(HX_REBOILER::kettleOutletElbowsDP) + k.f64(HX_REBOILER::kettleInletElbowsDP);
    k.set(HX_REBOILER::kettleLoopDP, loop);
    const double rho0 = shellPoint(0, HX_CURVE_POINT::liqDens);
    // Height of inlet liquid whose weight gives the loop's pressure drop, in feet: 1 psi at 50
    // lb/ft3 needs 144 / 50 = 2.88 ft.
    k.set(HX_REBOILER::kettleMinimumHead, rho0 > Zero ? 144.0 * loop / rho0 : 0.0);
    ReboilerTubePressureTotals();
    return 1;
}

void KettleReboilerDefaults()
{
    Blocks& b = blocks();
    Block& k = b.kettle;
    k.set<std::int32_t>(HX_REBOILER::inletNozzleCount, 1);
    k.set<std::int32_t>(HX_REBOILER::outletNozzleCount, 2);
    k.set<std::int32_t>(HX_REBOILER::inletElbowCount, 2);
    k.set<std::int32_t>(HX_REBOILER::outletElbowCount, 2);
    k.set(HX_REBOILER::reserved1, 0.3);
    double bundle = 0.0, shellD = 0.0;
    // Run before the sizes below, since it also overwrites the tube length, the tube count and the
    // bundle diameter. The bundle length set further down is the length stored by this call.
    KettleBundleEstimate(&bundle, &shellD);
    k.set(HX_REBOILER::kettleWeirHeight, b.clearance.f64(HX_CLEARANCE::bottomNozzleSpaceToBundle) +
                                             bundle + b.tube.f64(HX_TUBES::tubeOutDiameter));
    k.set(HX_REBOILER::kettleBundleLength, b.tube.f64(HX_TUBES::tubeLength));
    // Overrides the ratio of 0.6 that the estimate has just applied: a 26 in bundle goes from 43.3
    // to 40 in.
    if (k.f64(HX_REBOILER::kettleWeirHeight) > Zero)
        b.clearance.set(HX_CLEARANCE::channelID, bundle / 0.65);
    k.set(HX_REBOILER::reserved2, 10.0);
    k.set(HX_REBOILER::kettleMinimumHead, 0.0);
    k.set(HX_REBOILER::kettleInletPipeLength, 25.0);
    // Pipe sizes follow the bundle: 30 in gives a 6 in inlet and a 24 in outlet. A bundle under
    // 0.2, in effect no estimate, falls back to 4 and 12 in.
    k.set(HX_REBOILER::kettleInletPipeDiameter, bundle < 0.2 ? 4.0 : 0.2 * bundle);
    k.set(HX_REBOILER::kettleInletPipeThickness, 0.175);
    k.set(HX_REBOILER::kettleOutletPipeLength, 25.0);
    k.set(HX_REBOILER::kettleOutletPipeDiameter,
          bundle < 0.2 ? 12.0 : 4.0 * k.f64(HX_REBOILER::kettleInletPipeDiameter));
    k.set(HX_REBOILER::kettleOutletPipeThickness, 0.175);
    k.set(HX_REBOILER::kettleSafetyFactor, 1.5);
    for (std::size_t f : {HX_REBOILER::kettleInletElbowsDP, HX_REBOILER::kettleOutletElbowsDP,
                          HX_REBOILER::kettleInletPipeDP, HX_REBOILER::kettleOutletPipeDP,
                          HX_REBOILER::kettleLoopDP})
        k.set(f, 0.0);
}

// Sizes a first bundle from duty and mid-curve temperature difference. Besides its two outputs,
// which receive the same value, it changes the stored tube length, tube count and channelID.
int KettleBundleEstimate(double* bundle, double* shellDiameter)
{
    Blocks& b = blocks();
    const int n = cutPoints();
    const double Q = n > 0 ? std::fabs(shellPoint(n - 1, HX_CURVE_POINT::enthalpy) -
                                       shellPoint(0, HX_CURVE_POINT::enthalpy))
                           : 0.0;
    const int mid = n / 2;
    const STREAM_INFO si = unpackStreamInfo(b.shellStream), ti = unpackStreamInfo(b.tubeStream);
    double Ts = shellPoint(mid, HX_CURVE_POINT::temp), Tt = tubePoint(mid, HX_CURVE_POINT::temp);
    // A curve without temperatures leaves practically zero here, and the mean of the stream's
    // inlet and outlet is used instead; the same holds for the tube side.
    if (Ts < Zero)
        Ts = (si.tIn + si.tOut) / 2.0;
    if (Tt < Zero)
        Tt = (ti.tIn + ti.tOut) / 2.0;
    const double dT = std::fabs(Tt - Ts);
    b.tube.set(HX_TUBES::tubeLength, 8.0);
    // The estimate is cut to a whole number, not rounded, and must be stored before
    // ShellDiameterFromTubes, after which the bundle diameter is read.
    b.tube.set<std::int32_t>(
        HX_TUBES::numberOfTubes,
        std::int32_t(KettleTubeCountEstimate(Q, dT, b.tube.f64(HX_TUBES::tubeOutDiameter))));
    ShellDiameterFromTubes();
    *bundle = b.tube.f64(HX_TUBES::bundleDiameter);
    b.clearance.set(HX_CLEARANCE::channelID, *bundle / 0.6);
    *shellDiameter = *bundle;
    return 1;
}

// Vapour load per cubic foot of vapour space. With sigma = 20, rhoV = 0.5 and rhoL = 50.5 it is
// 2290 * 0.5 * sqrt(0.4), about 724. Vapour no lighter than the liquid returns 0, which also
// avoids the root of a negative number; KettleShellDiameter takes 0 as no usable limit.
double KettleVaporLoadLimit(double sigma, double rhoV, double rhoL)
{
    return rhoL > rhoV ? 2290.0 * rhoV * std::sqrt(sigma / (rhoL - rhoV)) : 0.0;
}

// Finds the shell diameter from the vapour space that the mid-curve vapour flow needs, in inches.
// Where that point is of type 3 or below, or the limit or tube length is missing, D / 0.65 is
// used: 26 in gives 40.
double KettleShellDiameter(double D)
{
    const Blocks& b = blocks();
    const int mid = cutPoints() / 2;
    const double fallback = D / 0.65;
    if (shellPointType(mid) <= 3)
        return fallback;
    const double g = KettleVaporLoadLimit(shellPoint(mid, HX_CURVE_POINT::surfTension),
                                          shellPoint(mid, HX_CURVE_POINT::vapDens),
                                          shellPoint(mid, HX_CURVE_POINT::liqDens));
    if (g <= Zero)
        return fallback;
    // Mass flow over load per volume gives cubic feet; dividing by the tube length then leaves a
    // cross-section in ft2.
    const double A = shellVapourMass(mid) / g;
    const double L = b.tube.f64(HX_TUBES::tubeLength);
    if (L <= Zero)
        return fallback;
    const double w = A / L;
    // This constant is about 0.6144. A section of 2.4576 ft2 gives sqrt(4) = 2 ft, or 24 in;
    // against a D of 26 that is too small, so the fallback of 40 is returned.
    const double k = (0.3334 - std::sqrt(3.0) / 4.0 / Pi) * Pi;
    const double d = 12.0 * std::sqrt(w / k);
    return d > D ? d : fallback;
}
