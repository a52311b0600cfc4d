// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Rating.h"

#include "engine/EngineMessages.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/common/MaterialData.h"
#include "exchangers/common/StreamScaling.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/PressureTotals.h"
#include "exchangers/vqtherm5/Reboiler.h"
#include "exchangers/vqtherm5/RodBaffle.h"
#include "exchangers/vqtherm5/RootSolver.h"
#include "exchangers/vqtherm5/ShellSide.h"
#include "exchangers/vqtherm5/TemperatureDifference.h"
#include "exchangers/vqtherm5/Thermosyphon.h"
#include "exchangers/vqtherm5/TubeSide.h"
#include "exchangers/vqtherm5/ZoneRating.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace vqt {
namespace {

constexpr double Zero = 1e-12;

// Whether a film routine failed in the last balance: its coefficient is then no coefficient,
// and the rating fails rather than report an exchanger rated on it.
bool g_filmFailed = false;

double tubeLambda(double t)
{
    return TubeMaterialLambda(t);
}

/// The tube material's conductivity table in the blocks: read from the material data when the
/// unit holds none (a new unit); false when there is none to read (message 25428).
bool ensureTubeConductivity()
{
    Block& c = blocks().tubeConductivity;
    MatThermoCond rec {};
    std::memcpy(&rec, c.data(), sizeof rec);
    for (double k : rec.cond)
        if (k > Zero)
            return true;
    ReadThermalConductivityData(blocks().material.i16(HX_OPTIONS::tubeMat), &rec);
    bool found = false;
    for (double k : rec.cond)
        found = found || k > Zero;
    if (!found) {
        PostErrorMsg(25428);
        return false;
    }
    std::memcpy(c.data(), &rec, sizeof rec);
    return true;
}

double meanTemperature(bool tubeSide)
{
    const int n = cutPoints();
    return tubeSide ? tubeMean(HX_CURVE_POINT::temp, n) : shellMean(HX_CURVE_POINT::temp, n);
}

/// The resistances between the shell-side surface and the tube fluid. A finned tube rated by a
/// fin method has its wall on the root diameter, the fin resistance at shell coefficient hs,
/// and the fouling and film resistances on their area ratios (a fin tube rated without one is
/// rated as a plain tube throughout). hr-ft2-F/Btu on the outside area.
struct WallTerms
{
    explicit WallTerms(double hs)
    {
        const Blocks& b = blocks();
        const Block& fn = b.fin;
        od = b.tube.f64(HX_TUBES::tubeOutDiameter);
        id = b.tube.f64(HX_TUBES::tubeInDiameter);
        rfi = b.general.f64(HX_GENERAL::tubeFouling);
        rfo = b.general.f64(HX_GENERAL::shellFouling);
        finned = b.tube.i16(HX_TUBES::tubeCode) != 0 && fn.i16(HX_FINTUBE::sMethod) != 0;
        finWall = b.tube.i16(HX_TUBES::tubeCode) >= 2 && fn.i16(HX_FINTUBE::sMethod) != 0;
        finCond = fn.f64(HX_FINTUBE::finCond);
        wallOd = finned ? fn.f64(HX_FINTUBE::Dfr) : od;
        aOI = fn.f64(HX_FINTUBE::ARatioOI) < 1.0 ? 3.0 : fn.f64(HX_FINTUBE::ARatioOI);
        aFB = fn.f64(HX_FINTUBE::ARatioFB) < 1.0 ? 2.5 : fn.f64(HX_FINTUBE::ARatioFB);
        rfin = finned ? FinnedTubeResistance(fn.f64(HX_FINTUBE::Dfr), fn.f64(HX_FINTUBE::finHeight),
                                             hs, rfo, fn.f64(HX_FINTUBE::Lft),
                                             fn.f64(HX_FINTUBE::Lfs), finCond)
                      : 0.0;
        if (finned)
            blocks().fin.set(HX_FINTUBE::Rfin, rfin);
    }
    /// Conductivity of the wall at temperature t, Btu/hr-ft-F.
    double lambda(double t) const { return finWall ? finCond : tubeLambda(t); }
    /// The wall's resistance at temperature t.
    double wall(double t) const { return TubeWallResistance(wallOd, id, lambda(t)); }
    /// The inside fouling on the outside area.
    double insideFouling() const { return finned ? aOI * rfi : od * rfi / id; }
    /// From the shell-side surface to the tube fluid's fouling surface, wall resistance rw.
    double toTubeSurface(double rw) const
    {
        return finned ? rw * aFB * id / od + aOI * rfi + rfin + rfo : rw + insideFouling() + rfo;
    }
    /// The whole resistance with film coefficients hs and ht.
    double total(double rw, double hs, double ht) const
    {
        return finned ? aFB / ht + 1.0 / hs + rw * aFB * id / od + aOI * rfi + rfo + rfin
                      : od / (id * ht) + 1.0 / hs + od * rfi / id + rfo + rw;
    }
    bool finned = false, finWall = false;
    double od = 0.0, id = 0.0, rfi = 0.0, rfo = 0.0, finCond = 0.0, wallOd = 0.0, aOI = 0.0,
           aFB = 0.0, rfin = 0.0;
};

/// The clean coefficient and the tube length that the service coefficient U and the required
/// area give.
void setAreaResults(const WallTerms& wt, double U, double area)
{
    const Blocks& b = blocks();
    Block& r = blocks().results;
    const double fouling = wt.rfo + wt.insideFouling();
    r.set(HX_RESULTS::cleanU, U > Zero ? 1.0 / (1.0 / U - fouling) : 0.0);
    const double n = double(std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    const double perTube = wt.finned ? b.fin.f64(HX_FINTUBE::areaOut) : wt.od / 12.0 * 3.14159;
    r.set(HX_RESULTS::requiredLength, n > 0.0 && perTube > 0.0 ? area / (perTube * n) : 0.0);
}

/// The whole shell's film coefficient and drop at shell-side surface temperature x (rod baffles
/// by their own method), the user's coefficient standing in when given; a failure marks the
/// film failed.
void shellCoefficient(double x, double* hs, double* dps)
{
    Blocks& b = blocks();
    Block& r = b.results;
    if (b.baffles.i16(HX_BAFFLES::baffleType) == 5 && b.general.i16(HX_GENERAL::TEMAStyle) == 0) {
        // Rod baffles: flow along the tubes; rings that do not fit fail the rating.
        double v = 0.0;
        if (RodBaffleShellCoef(hs, dps, &v) != 1)
            g_filmFailed = true;
        r.set(HX_RESULTS::shellVelocity, v);
        r.set(HX_RESULTS::crossflowVelocity, v);
    } else if (ShellSideZoneCoef(hs, dps, x) != 0) {
        PostErrorMsg(25425);
        g_filmFailed = true;
    }
    if (b.general.f64(HX_GENERAL::userShellCoef) > Zero)
        *hs = b.general.f64(HX_GENERAL::userShellCoef);
}

/// The whole tube side's film coefficient and drop at tube surface temperature tw, the user's
/// coefficient standing in when given; a failure marks the film failed.
void tubeCoefficient(double tw, double* ht, double* dpt)
{
    if (TubeSideZoneCoef(ht, dpt, tw) != 0 || !(*ht > Zero)) {
        PostErrorMsg(25426);
        g_filmFailed = true;
    }
    const double user = blocks().general.f64(HX_GENERAL::userTubeCoef);
    if (user > Zero)
        *ht = user;
}

/// The residual of the film balance at shell-side surface temperature x; fills the results.
double SensibleWallBalance(double x)
{
    Blocks& b = blocks();
    Block& r = b.results;
    const double tt = meanTemperature(true);
    const double ts = meanTemperature(false);
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 id = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double dOut = od / 12.0, dIn = id / 12.0;
    const double rfo = b.general.f64(HX_GENERAL::shellFouling);
    const bool shellHeated = b.htCurve.i16(curve::shellHeat) != 0;
    double hs = 0.0, dps = 0.0;
    g_filmFailed = false;
    shellCoefficient(x, &hs, &dps);
    const WallTerms wt(hs);
    const bool finned = wt.finned;
    const double aFB = wt.aFB;
    const double q = std::fabs(x - ts) * hs;
    const double to = shellHeated ? x + rfo * q : x - rfo * q;
    double rw = wt.wall(to);
    const double rfiOut = wt.insideFouling();
    double tw = shellHeated ? x + wt.toTubeSurface(rw) * q : x - wt.toTubeSurface(rw) * q;
    const double ti = shellHeated ? tw - rfiOut * q : tw + rfiOut * q;
    const double wallT = (to + ti) / 2.0;
    r.set(HX_RESULTS::meanWallT, wallT);
    rw = wt.wall(wallT);
    r.set(HX_RESULTS::wallResistance, rw);
    tw = shellHeated ? x + wt.toTubeSurface(rw) * q : x - wt.toTubeSurface(rw) * q;
    if (ts < tt) {
        if (tw < x)
            tw = x + 1.5;
        if (tw > tt)
            tw = tt - (tt - x) * 0.1;
    } else if (tt < ts) {
        if (tw > x)
            tw = x - 1.5;
        if (tw < tt)
            tw = tt + (x - tt) * 0.1;
    }
    double ht = 0.0, dpt = 0.0;
    tubeCoefficient(tw, &ht, &dpt);
    if (!std::isfinite(hs) || !(hs > Zero) || !std::isfinite(ht) || !std::isfinite(rw))
        g_filmFailed = true;
    double U = 0.0;
    if (std::fabs(ht) > Zero && std::fabs(hs) > Zero)
        U = 1.0 / wt.total(rw, hs, ht);
    const STREAM_INFO t = unpackStreamInfo(b.tubeStream);
    const STREAM_INFO s = unpackStreamInfo(b.shellStream);
    r.set(HX_RESULTS::meanTubeT, (t.tIn + t.tOut) / 2.0);
    r.set(HX_RESULTS::meanShellT, (s.tIn + s.tOut) / 2.0);
    const double mtd = ExchangerMTD();
    const double area = RequiredArea(U, mtd);
    const double qt =
        finned ? ht / aFB * std::fabs(tt - tw) : ht * (dIn / dOut) * std::fabs(tt - tw);
    const std::size_t z = ZoneSize * 1;
    b.zones.set(z + HX_ZONES::tubeWallT, tw);
    b.zones.set(z + HX_ZONES::shellWallT, x);
    r.set(HX_RESULTS::duty, std::fabs(tubePoint(cutPoints() - 1, HX_CURVE_POINT::enthalpy) -
                                      tubePoint(0, HX_CURVE_POINT::enthalpy)));
    r.set(HX_RESULTS::effectiveArea, EffectiveOutsideArea());
    r.set(HX_RESULTS::grossArea, GrossOutsideArea());
    r.set(HX_RESULTS::requiredArea, area);
    r.set(HX_RESULTS::exchangerMTD, mtd);
    r.set(HX_RESULTS::shellFilmCoef, hs);
    r.set(HX_RESULTS::tubeFilmCoef, ht);
    r.set(HX_RESULTS::shellDP, dps);
    r.set(HX_RESULTS::shellFricDP, dps);
    r.set(HX_RESULTS::tubeDP, dpt);
    r.set(HX_RESULTS::tubeFricDP, dpt);
    r.set(HX_RESULTS::serviceU, U);
    setAreaResults(wt, U, area);
    return 1.0 - (q + 1e-12) / (qt + 1e-12);
}

/// 1 when the curves' mean temperatures cannot drive a balance, -1 when a film routine failed,
/// else 0 after the search.
int SolveSensibleWallT()
{
    const double tt = meanTemperature(true);
    const double ts = meanTemperature(false);
    if (tt == ts || tt < Zero || ts < Zero)
        return 1;
    blocks().zones.set(ZoneSize * 1 + 204, tt);
    blocks().zones.set(ZoneSize * 1 + 212, ts);
    const double e1 = tt + 2e-12, e2 = ts - 2e-12;
    const double hi = tt > ts ? e1 : e2, lo = tt > ts ? e2 : e1;
    const double x =
        rtNewBis([](double v, double* f, double* df, double a,
                    double b) { SlopeByDifference(SensibleWallBalance, v, f, df, a, b); },
                 hi, lo, (e1 + e2) / 2.0, 0.001);
    // The results are those of the last evaluation; evaluate at the root so that they belong to
    // the temperature the search converged on.
    if (x != 0.0)
        SensibleWallBalance(x);
    return g_filmFailed ? -1 : 0;
}

/// The fallback when the curves' mean temperatures cannot drive one balance: each zone's
/// surface temperatures found by successive substitution on the whole sides' coefficients, the
/// zone's flux U dT F; the exchanger's required area is the sum of the zones' duty / flux and
/// its service coefficient the one that needs that area at the exchanger's mean difference.
/// 0, or -1 when a zone's iteration runs away or a zone has no coefficient or flux.
int RateSensibleZoneByZone()
{
    Blocks& b = blocks();
    Block& r = b.results;
    const int n = cutPoints();
    const bool shellHeated = b.htCurve.i16(curve::shellHeat) != 0;
    const double ft = FtFactor();
    g_filmFailed = false;
    int result = 0;
    double hs = 0.0, dps = 0.0, ht = 0.0, dpt = 0.0, required = 0.0;
    for (int z = 0; z + 1 < n; ++z) {
        const double tt =
            (tubePoint(z, HX_CURVE_POINT::temp) + tubePoint(z + 1, HX_CURVE_POINT::temp)) / 2.0;
        const double ts =
            (shellPoint(z, HX_CURVE_POINT::temp) + shellPoint(z + 1, HX_CURVE_POINT::temp)) / 2.0;
        double e = (tt + ts) / 2.0, w = e, q = 0.0, U = 0.0, dt = 0.0;
        for (int j = 1;; ++j) {
            tubeCoefficient(w, &ht, &dpt);
            shellCoefficient(e, &hs, &dps);
            const WallTerms wt(hs);
            const double lambda = wt.lambda(w), rw = wt.wall(w);
            // A clean exchanger (no fouling) has a coefficient like any other.
            U = 0.0;
            const double total = wt.total(rw, hs, ht);
            if (std::fabs(ht) > Zero && std::fabs(hs) > Zero && std::fabs(lambda) > Zero &&
                std::fabs(total) > Zero && std::isfinite(total))
                U = 1.0 / total;
            else
                PostErrorMsg(25428);
            dt = ZoneMTD(z) * ft;
            q = U * dt;
            const double next = tt > ts ? ts + q / hs : (tt < ts ? ts - q / hs : e);
            const double step = std::fabs(next - e);
            e = next;
            w = shellHeated ? e + q * wt.toTubeSurface(rw) : e - q * wt.toTubeSurface(rw);
            if (!(U > Zero) || !std::isfinite(step)) {
                result = -1;
                break;
            }
            if (step < 1e-5)
                break;
            if (j > 500 || step > 1e8) {
                result = -1;
                break;
            }
        }
        const double dq = std::fabs(tubePoint(z + 1, HX_CURVE_POINT::enthalpy) -
                                    tubePoint(z, HX_CURVE_POINT::enthalpy));
        if (!(q > Zero) && dq > 0.0)
            result = -1;
        else if (q > Zero)
            required += dq / q;
        setZoneValue(z, HX_ZONES::tubeWallT, w);
        setZoneValue(z, HX_ZONES::shellWallT, e);
        setZoneValue(z, HX_ZONES::tubeCoef, ht);
        setZoneValue(z, HX_ZONES::shellCoef, hs);
        setZoneValue(z, HX_ZONES::zoneU, U);
        setZoneValue(z, HX_ZONES::zoneMTD, dt);
        setZoneValue(z, HX_ZONES::zoneFlux, q);
        setZoneValue(z, HX_ZONES::zoneArea, q > Zero ? dq / q : 0.0);
    }
    const STREAM_INFO t = unpackStreamInfo(b.tubeStream);
    const STREAM_INFO s = unpackStreamInfo(b.shellStream);
    r.set(HX_RESULTS::meanTubeT, (t.tIn + t.tOut) / 2.0);
    r.set(HX_RESULTS::meanShellT, (s.tIn + s.tOut) / 2.0);
    const double mtd = ExchangerMTD();
    const double duty = std::fabs(tubePoint(n - 1, HX_CURVE_POINT::enthalpy) -
                                  tubePoint(0, HX_CURVE_POINT::enthalpy));
    r.set(HX_RESULTS::exchangerMTD, mtd);
    r.set(HX_RESULTS::duty, duty);
    r.set(HX_RESULTS::effectiveArea, EffectiveOutsideArea());
    r.set(HX_RESULTS::grossArea, GrossOutsideArea());
    r.set(HX_RESULTS::shellFilmCoef, hs);
    r.set(HX_RESULTS::tubeFilmCoef, ht);
    r.set(HX_RESULTS::shellDP, dps);
    r.set(HX_RESULTS::shellFricDP, dps);
    r.set(HX_RESULTS::tubeDP, dpt);
    r.set(HX_RESULTS::tubeFricDP, dpt);
    const double U = required > Zero && mtd > Zero ? duty / (required * mtd) : 0.0;
    r.set(HX_RESULTS::serviceU, U);
    r.set(HX_RESULTS::requiredArea, required);
    setAreaResults(WallTerms(hs), U, required);
    return g_filmFailed || !(U > Zero) ? -1 : result;
}

} // namespace

double TubeMaterialLambda(double t)
{
    MatThermoCond rec {};
    std::memcpy(&rec, blocks().tubeConductivity.data(), sizeof rec);
    return GetTubeLambda(t, &rec);
}

double RequiredArea(double U, double MTD)
{
    const double q = std::fabs(tubePoint(cutPoints() - 1, HX_CURVE_POINT::enthalpy) -
                               tubePoint(0, HX_CURVE_POINT::enthalpy));
    return q / (U * MTD);
}

int RateSensible()
{
    int err = SolveSensibleWallT();
    if (err == -1)
        return -1;
    if (err != 0) {
        PostErrorMsg(25427);
        err = RateSensibleZoneByZone();
    }
    return err;
}

double InletSpaceVelocity()
{
    const Blocks& b = blocks();
    if (!(b.results.f64(HX_RESULTS::shellVelocity) > Zero))
        return 0.0;
    double v = b.results.f64(HX_RESULTS::crossflowVelocity);
    const double lbi = b.baffles.f64(HX_BAFFLES::inletBaffleSpacing);
    const double lbc = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    if (lbi > Zero && lbi != lbc)
        v *= lbc / lbi;
    return v;
}

double OutletSpaceVelocity()
{
    const Blocks& b = blocks();
    if (!(b.results.f64(HX_RESULTS::shellVelocity) > Zero))
        return 0.0;
    double v = b.results.f64(HX_RESULTS::crossflowVelocity);
    const double lbi = b.baffles.f64(HX_BAFFLES::inletBaffleSpacing);
    const double lbo = b.baffles.f64(HX_BAFFLES::outletBaffleSpacing);
    const double lbc = b.baffles.f64(HX_BAFFLES::centerBaffleSpacing);
    if (lbi > Zero && lbo > Zero && lbc != lbo)
        v *= lbc / lbo;
    return v;
}

namespace {

/// The pressure totals of a successful rating and, when asked, the velocities of the inlet and
/// outlet baffle spaces.
void CompleteRating(bool spaceVelocities)
{
    ExchangerPressureTotals();
    if (spaceVelocities) {
        Block& r = blocks().results;
        r.set(HX_RESULTS::inletSpaceVelocity, InletSpaceVelocity());
        r.set(HX_RESULTS::outletSpaceVelocity, OutletSpaceVelocity());
    }
}

} // namespace

/// The results start from zero, but for the report flags and the messages kept so far; so do
/// the computed fields of the zones.
void ClearRatingResults()
{
    Blocks& b = blocks();
    Block& r = b.results;
    std::fill(r.data() + HX_RESULTS::serviceU, r.data() + r.size(), static_cast<unsigned char>(0));
    for (int i = 0; i + 1 < cutPoints() && i < int(ZoneCount); ++i) {
        // The zone's computed fields go; its input values, kept from byte 604, stay.
        std::fill(b.zones.data() + ZoneSize * std::size_t(i),
                  b.zones.data() + ZoneSize * std::size_t(i) + HX_ZONES::inputs - 8,
                  static_cast<unsigned char>(0));
    }
}

int RateExchangerInRun()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    Blocks& b = blocks();
    const HX_MODULE& m = module();
    // Reboilers are rated by their own zone passes.
    const int reboiler = b.info.i16(info::reboilerType);
    if (reboiler >= 1 && reboiler <= 3) {
        if (!ensureTubeConductivity())
            return -1;
        const int result = reboiler == 1   ? KettleZonePass()
                           : reboiler == 2 ? HorizThermosyphonRate()
                                           : VertThermosyphonRate();
        // The reboiler's loop balance has left both sides' totals and overall changes.
        Block& r = b.results;
        const double series = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInSeries));
        r.set(HX_RESULTS::dPShellNoNozzle, series * r.f64(HX_RESULTS::shellDP));
        r.set(HX_RESULTS::dPTubeNoNozzle, series * r.f64(HX_RESULTS::tubeDP));
        return result;
    }
    if (m.tubePType <= 3 && m.shellPType <= 3) {
        if (!ensureTubeConductivity())
            return -1;
        // The sensible rating runs with both sides' processes single-phase; the exchanger's own
        // settings are put back after it, so that a trial of the unit's iteration at a duty
        // where neither side changes phase does not leave a condenser's or an evaporator's
        // setting cleared for the trials, reports and runs that follow.
        const std::int16_t tubeProcess = b.general.i16(HX_GENERAL::tubeProcessType);
        const std::int16_t shellProcess = b.general.i16(HX_GENERAL::shellProcessType);
        b.general.set<std::int16_t>(HX_GENERAL::tubeProcessType, 0);
        b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, 0);
        const int result = RateSensible();
        if (result == 0)
            CompleteRating(true);
        b.general.set<std::int16_t>(HX_GENERAL::tubeProcessType, tubeProcess);
        b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, shellProcess);
        return result;
    }
    // Condensers and evaporators are rated zone by zone.
    if (!ensureTubeConductivity())
        return -1;
    const int result = RateZoneByZone();
    if (result == 0)
        CompleteRating(true);
    return result;
}

int RateExchanger()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    ClearRatingResults();
    return RateExchangerInRun();
}

// Whether the last rating of a fouling search failed.
bool g_foulingRatingFailed = false;

double ExcessAreaAtFouling(double x)
{
    Blocks& b = blocks();
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 id = b.tube.f64(HX_TUBES::tubeInDiameter);
    b.general.set(HX_GENERAL::shellFouling, x / 2.0);
    b.general.set(HX_GENERAL::tubeFouling, x * (id / od) / 2.0);
    const int status = b.misc.i16(HX_BUNDLE::doublePipe) == 1 ? RateDoublePipe() : RateExchanger();
    g_foulingRatingFailed = status != 0;
    // The required area of one shell's share of the flow, for all shells in parallel.
    const double parallel = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInParallel));
    const double required = parallel * b.results.f64(HX_RESULTS::requiredArea);
    if (required == 0.0)
        return -101062.0;
    return (b.results.f64(HX_RESULTS::effectiveArea) - required) / required;
}

int MaxFoulingCheck()
{
    Blocks& b = blocks();
    Block& g = b.general;
    const double savedRfi = g.f64(HX_GENERAL::tubeFouling),
                 savedRfo = g.f64(HX_GENERAL::shellFouling);
    auto restore = [&] {
        g.set(HX_GENERAL::tubeFouling, savedRfi);
        g.set(HX_GENERAL::shellFouling, savedRfo);
    };
    const int pipe = b.misc.i16(HX_BUNDLE::doublePipe);
    if (pipe != 0 && pipe != 1)
        return 0;
    const double clean = ExcessAreaAtFouling(0.0);
    if (g_foulingRatingFailed || !std::isfinite(clean)) {
        // No rating, no fouling: the run fails rather than report one.
        restore();
        return -1;
    }
    if (clean < 0.0) {
        PostErrorMsg(25750);
        restore();
        return 1;
    }
    const std::int16_t held = b.tube.i16(HX_TUBES::foulingHeldSide);
    b.tube.set<std::int16_t>(HX_TUBES::foulingHeldSide, 2);
    int iteration = 0;
    const double root = rtNewBis(
        [&iteration](double x, double* f, double* df, double lo, double hi) {
            SlopeByDifference(ExcessAreaAtFouling, x, f, df, lo, hi);
            ++iteration;
            const std::string line = "Iteration " + std::to_string(iteration);
            Display_One_Line_Message(line.c_str());
        },
        10.0, 0.0, 0.005, 1e-7);
    // The factors and results at the root itself: the last evaluation of the search lies a
    // difference step (half a percent) away from it.
    if (root != 0.0)
        ExcessAreaAtFouling(root);
    if (root == 0.0 || g_foulingRatingFailed) {
        // The search found no fouling at which the area is used up.
        b.tube.set(HX_TUBES::foulingHeldSide, held);
        restore();
        return -1;
    }
    const double od = b.tube.f64(HX_TUBES::tubeOutDiameter),
                 id = b.tube.f64(HX_TUBES::tubeInDiameter);
    const double rmax = g.f64(HX_GENERAL::tubeFouling) * od / id + g.f64(HX_GENERAL::shellFouling);
    b.tube.set(HX_TUBES::foulingHeldSide, held);
    auto show = [](int code, double value) {
        char text[200];
        std::snprintf(text, sizeof text, tav::res::loadString(unsigned(code)).c_str(), value);
        Disp_Error_String(text);
    };
    if (held == 0) {
        if (savedRfo > rmax) {
            show(25751, rmax);
            restore();
        } else {
            g.set(HX_GENERAL::tubeFouling, (rmax - savedRfo) * id / od);
            g.set(HX_GENERAL::shellFouling, savedRfo);
        }
    } else if (held == 1) {
        if (savedRfi * od / id > rmax) {
            show(25752, rmax * id / od);
            restore();
        } else {
            g.set(HX_GENERAL::shellFouling, rmax - savedRfi * od / id);
            g.set(HX_GENERAL::tubeFouling, savedRfi);
        }
    }
    return 0;
}

double ServiceCoefficient()
{
    const Blocks& b = blocks();
    const double n = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInParallel));
    const double a = b.results.f64(HX_RESULTS::effectiveArea);
    const double lmtd = b.results.f64(HX_RESULTS::exchangerMTD);
    const double q = b.results.f64(HX_RESULTS::duty);
    return std::fabs(a * lmtd) > Zero ? n * q / (a * lmtd) : 0.0;
}

int SplitFilmResistances()
{
    Blocks& b = blocks();
    double A = 0.0, St = 0.0, Ss = 0.0;
    for (int i = 0; i + 1 < cutPoints() && i < int(ZoneCount); ++i) {
        const std::size_t z = ZoneSize * std::size_t(i);
        const double a = b.zones.f64(z + HX_ZONES::zoneArea);
        A += a;
        St += a * b.zones.f64(z + HX_ZONES::tubeCoef);
        Ss += a * b.zones.f64(z + HX_ZONES::shellCoef);
    }
    if (A < Zero || St < Zero || Ss < Zero)
        return 0;
    const double ratio =
        b.tube.i16(HX_TUBES::tubeCode) != 0
            ? b.fin.f64(HX_FINTUBE::ARatioFB)
            : b.tube.f64(HX_TUBES::tubeOutDiameter) / b.tube.f64(HX_TUBES::tubeInDiameter);
    Block& r = b.results;
    const double rf = 1.0 / r.f64(HX_RESULTS::serviceU) - r.f64(HX_RESULTS::wallResistance) -
                      b.general.f64(HX_GENERAL::shellFouling) -
                      ratio * b.general.f64(HX_GENERAL::tubeFouling);
    const double rs = A / Ss, ht = St / A;
    r.set(HX_RESULTS::shellFilmCoef, (rs + ratio / ht) / (rf * rs));
    r.set(HX_RESULTS::tubeFilmCoef, (rs + ratio / ht) * ht / rf);
    return 0;
}

int RateDoublePipeInRun()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    Blocks& b = blocks();
    if (!ensureTubeConductivity())
        return -1;
    b.general.set<std::int16_t>(HX_GENERAL::tubeProcessType, 0);
    b.general.set<std::int16_t>(HX_GENERAL::shellProcessType, 0);
    const int result = RateZoneByZone();
    if (result == 0)
        CompleteRating(module().shellPType <= 3);
    SplitFilmResistances();
    return result;
}

int RateAtParallelShare(const std::function<int()>& calculate)
{
    Blocks& b = blocks();
    const int parallel = std::max<int>(1, b.shell.i16(HX_SHELL::shellsInParallel));
    if (parallel <= 1)
        return calculate();
    const Block curves = b.htCurve, tubeInfo = b.tubeStream, shellInfo = b.shellStream;
    auto full = std::make_unique<HEAT_CURVE>();
    auto share = std::make_unique<HEAT_CURVE>();
    unpackCurves(b.htCurve, *full);
    htCurveTimesX(cutPoints(), share.get(), full.get(), 1.0 / parallel);
    packCurves(*share, b.htCurve);
    STREAM_INFO t = unpackStreamInfo(b.tubeStream), s = unpackStreamInfo(b.shellStream);
    streamTimesX(&t, &t, 1.0 / parallel);
    streamTimesX(&s, &s, 1.0 / parallel);
    packStreamInfo(t, b.tubeStream);
    packStreamInfo(s, b.shellStream);
    const int status = calculate();
    b.htCurve = curves;
    b.tubeStream = tubeInfo;
    b.shellStream = shellInfo;
    return status;
}

int RateDoublePipe()
{
    // One branch at its share of the flow, then the pressure totals on the restored curves.
    const int r = RateAtParallelShare([] {
        const int status = RateZoneByZone();
        SplitFilmResistances();
        return status;
    });
    if (r == 0)
        ExchangerPressureTotals();
    return r;
}

} // namespace vqt
