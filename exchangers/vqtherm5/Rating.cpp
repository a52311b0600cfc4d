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
    ReadThermalConductivityData(blocks().material.i16(material::tubeMat), &rec);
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
    return tubeSide ? tubeMean(curve::t, n) : shellMean(curve::t, n);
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
        od = b.tube.f64(tube::outsideDiameter);
        id = b.tube.f64(tube::insideDiameter);
        rfi = b.general.f64(general::tubeFouling);
        rfo = b.general.f64(general::shellFouling);
        finned = b.tube.i16(tube::finCode) != 0 && fn.i16(fin::sMethod) != 0;
        finWall = b.tube.i16(tube::finCode) >= 2 && fn.i16(fin::sMethod) != 0;
        finCond = fn.f64(fin::finCond);
        wallOd = finned ? fn.f64(fin::dfr) : od;
        aOI = fn.f64(fin::areaRatioOI) < 1.0 ? 3.0 : fn.f64(fin::areaRatioOI);
        aFB = fn.f64(fin::areaRatioFB) < 1.0 ? 2.5 : fn.f64(fin::areaRatioFB);
        rfin = finned ? FinnedTubeResistance(fn.f64(fin::dfr), fn.f64(fin::finHeight), hs, rfo,
                                             fn.f64(fin::lft), fn.f64(fin::lfs), finCond)
                      : 0.0;
        if (finned)
            blocks().fin.set(fin::rfin, rfin);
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
    r.set(results::cleanU, U > Zero ? 1.0 / (1.0 / U - fouling) : 0.0);
    const double n = double(std::uint32_t(b.tube.get<std::int32_t>(tube::nTubes)));
    const double perTube = wt.finned ? b.fin.f64(fin::areaOut) : wt.od / 12.0 * 3.14159;
    r.set(results::tubeLength, n > 0.0 && perTube > 0.0 ? area / (perTube * n) : 0.0);
}

/// The whole shell's film coefficient and drop at shell-side surface temperature x (rod baffles
/// by their own method), the user's coefficient standing in when given; a failure marks the
/// film failed.
void shellCoefficient(double x, double* hs, double* dps)
{
    Blocks& b = blocks();
    Block& r = b.results;
    if (b.baffles.i16(baffle::type) == 5 && b.general.i16(general::temaStyle) == 0) {
        // Rod baffles: flow along the tubes; rings that do not fit fail the rating.
        double v = 0.0;
        if (RodBaffleShellCoef(hs, dps, &v) != 1)
            g_filmFailed = true;
        r.set(results::velShell, v);
        r.set(results::crossflowVelocity, v);
    } else if (ShellSideZoneCoef(hs, dps, x) != 0) {
        PostErrorMsg(25425);
        g_filmFailed = true;
    }
    if (b.general.f64(general::userShellCoef) > Zero)
        *hs = b.general.f64(general::userShellCoef);
}

/// The whole tube side's film coefficient and drop at tube surface temperature tw, the user's
/// coefficient standing in when given; a failure marks the film failed.
void tubeCoefficient(double tw, double* ht, double* dpt)
{
    if (TubeSideZoneCoef(ht, dpt, tw) != 0 || !(*ht > Zero)) {
        PostErrorMsg(25426);
        g_filmFailed = true;
    }
    const double user = blocks().general.f64(general::userTubeCoef);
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
    const double od = b.tube.f64(tube::outsideDiameter), id = b.tube.f64(tube::insideDiameter);
    const double dOut = od / 12.0, dIn = id / 12.0;
    const double rfo = b.general.f64(general::shellFouling);
    const bool shellHeated = b.curves.i16(curve::shellHeat) != 0;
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
    r.set(results::meanWallT, wallT);
    rw = wt.wall(wallT);
    r.set(results::wallResistance, rw);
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
    const STREAM_INFO t = unpackStreamInfo(b.tubeInfo);
    const STREAM_INFO s = unpackStreamInfo(b.shellInfo);
    r.set(results::meanTubeT, (t.tIn + t.tOut) / 2.0);
    r.set(results::meanShellT, (s.tIn + s.tOut) / 2.0);
    const double mtd = ExchangerMTD();
    const double area = RequiredArea(U, mtd);
    const double qt =
        finned ? ht / aFB * std::fabs(tt - tw) : ht * (dIn / dOut) * std::fabs(tt - tw);
    const std::size_t z = ZoneSize * 1;
    b.zones.set(z + zone::tWallTemp, tw);
    b.zones.set(z + zone::sWallTemp, x);
    r.set(results::Qtotal,
          std::fabs(tubePoint(cutPoints() - 1, curve::h) - tubePoint(0, curve::h)));
    r.set(results::areaActual, EffectiveOutsideArea());
    r.set(results::areaTotal, GrossOutsideArea());
    r.set(results::areaRequired, area);
    r.set(results::LMTDtotal, mtd);
    r.set(results::shellFilmCoef, hs);
    r.set(results::tubeFilmCoef, ht);
    r.set(results::shellDP, dps);
    r.set(results::shellFricDP, dps);
    r.set(results::tubeDP, dpt);
    r.set(results::tubeFricDP, dpt);
    r.set(results::Utotal, U);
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
    const bool shellHeated = b.curves.i16(curve::shellHeat) != 0;
    const double ft = FtFactor();
    g_filmFailed = false;
    int result = 0;
    double hs = 0.0, dps = 0.0, ht = 0.0, dpt = 0.0, required = 0.0;
    for (int z = 0; z + 1 < n; ++z) {
        const double tt = (tubePoint(z, curve::t) + tubePoint(z + 1, curve::t)) / 2.0;
        const double ts = (shellPoint(z, curve::t) + shellPoint(z + 1, curve::t)) / 2.0;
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
        const double dq = std::fabs(tubePoint(z + 1, curve::h) - tubePoint(z, curve::h));
        if (!(q > Zero) && dq > 0.0)
            result = -1;
        else if (q > Zero)
            required += dq / q;
        setZoneValue(z, zone::tWallTemp, w);
        setZoneValue(z, zone::sWallTemp, e);
        setZoneValue(z, zone::tubeCoef, ht);
        setZoneValue(z, zone::shellCoef, hs);
        setZoneValue(z, zone::zoneU, U);
        setZoneValue(z, zone::zoneMTD, dt);
        setZoneValue(z, zone::zoneFlux, q);
        setZoneValue(z, zone::area, q > Zero ? dq / q : 0.0);
    }
    const STREAM_INFO t = unpackStreamInfo(b.tubeInfo);
    const STREAM_INFO s = unpackStreamInfo(b.shellInfo);
    r.set(results::meanTubeT, (t.tIn + t.tOut) / 2.0);
    r.set(results::meanShellT, (s.tIn + s.tOut) / 2.0);
    const double mtd = ExchangerMTD();
    const double duty = std::fabs(tubePoint(n - 1, curve::h) - tubePoint(0, curve::h));
    r.set(results::LMTDtotal, mtd);
    r.set(results::Qtotal, duty);
    r.set(results::areaActual, EffectiveOutsideArea());
    r.set(results::areaTotal, GrossOutsideArea());
    r.set(results::shellFilmCoef, hs);
    r.set(results::tubeFilmCoef, ht);
    r.set(results::shellDP, dps);
    r.set(results::shellFricDP, dps);
    r.set(results::tubeDP, dpt);
    r.set(results::tubeFricDP, dpt);
    const double U = required > Zero && mtd > Zero ? duty / (required * mtd) : 0.0;
    r.set(results::Utotal, U);
    r.set(results::areaRequired, required);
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
    const double q = std::fabs(tubePoint(cutPoints() - 1, curve::h) - tubePoint(0, curve::h));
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
    if (!(b.results.f64(results::velShell) > Zero))
        return 0.0;
    double v = b.results.f64(results::crossflowVelocity);
    const double lbi = b.baffles.f64(baffle::inletSpacing);
    const double lbc = b.baffles.f64(baffle::centerSpacing);
    if (lbi > Zero && lbi != lbc)
        v *= lbc / lbi;
    return v;
}

double OutletSpaceVelocity()
{
    const Blocks& b = blocks();
    if (!(b.results.f64(results::velShell) > Zero))
        return 0.0;
    double v = b.results.f64(results::crossflowVelocity);
    const double lbi = b.baffles.f64(baffle::inletSpacing);
    const double lbo = b.baffles.f64(baffle::outletSpacing);
    const double lbc = b.baffles.f64(baffle::centerSpacing);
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
        r.set(results::inletSpaceVelocity, InletSpaceVelocity());
        r.set(results::outletSpaceVelocity, OutletSpaceVelocity());
    }
}

} // namespace

int RateExchangerInRun()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    Blocks& b = blocks();
    const ModuleState& m = module();
    // Reboilers are rated by their own zone passes.
    const int reboiler = b.info.i16(info::reboilerType);
    if (reboiler >= 1 && reboiler <= 3) {
        if (!ensureTubeConductivity())
            return -1;
        const int result = reboiler == 1   ? KettleZonePass()
                           : reboiler == 2 ? HorizThermosyphonRate()
                                           : VertThermosyphonRate();
        // The unit's drops are the reboiler's totals of both sides (nozzles included).
        Block& r = b.results;
        const double series = std::max<int>(1, b.shell.i16(shell::series));
        r.set(results::dPShellTotal, r.f64(results::shellTotalDP));
        r.set(results::dPTubeTotal, r.f64(results::tubeTotalDP));
        r.set(results::dPShellNoNozzle, series * r.f64(results::shellDP));
        r.set(results::dPTubeNoNozzle, series * r.f64(results::tubeDP));
        return result;
    }
    if (m.tubePType <= 3 && m.shellPType <= 3) {
        if (!ensureTubeConductivity())
            return -1;
        // The sensible rating runs with both sides' processes single-phase; the exchanger's own
        // settings are put back after it, so that a trial of the unit's iteration at a duty
        // where neither side changes phase does not leave a condenser's or an evaporator's
        // setting cleared for the trials, reports and runs that follow.
        const std::int16_t tubeProcess = b.general.i16(general::tubeProcess);
        const std::int16_t shellProcess = b.general.i16(general::shellProcess);
        b.general.set<std::int16_t>(general::tubeProcess, 0);
        b.general.set<std::int16_t>(general::shellProcess, 0);
        const int result = RateSensible();
        if (result == 0)
            CompleteRating(true);
        b.general.set<std::int16_t>(general::tubeProcess, tubeProcess);
        b.general.set<std::int16_t>(general::shellProcess, shellProcess);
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
    Blocks& b = blocks();
    // The results start from zero, but for the report flags and the messages kept so far.
    Block& r = b.results;
    std::fill(r.data() + results::Utotal, r.data() + r.size(), static_cast<unsigned char>(0));
    for (int i = 0; i + 1 < cutPoints() && i < int(ZoneCount); ++i) {
        // The zone's computed fields go; its input values, kept from byte 604, stay.
        std::fill(b.zones.data() + ZoneSize * std::size_t(i),
                  b.zones.data() + ZoneSize * std::size_t(i) + zone::inputs - 8,
                  static_cast<unsigned char>(0));
    }
    return RateExchangerInRun();
}

// Whether the last rating of a fouling search failed.
bool g_foulingRatingFailed = false;

double ExcessAreaAtFouling(double x)
{
    Blocks& b = blocks();
    const double od = b.tube.f64(tube::outsideDiameter), id = b.tube.f64(tube::insideDiameter);
    b.general.set(general::shellFouling, x / 2.0);
    b.general.set(general::tubeFouling, x * (id / od) / 2.0);
    const int status = b.misc.i16(misc::doublePipe) == 1 ? RateDoublePipe() : RateExchanger();
    g_foulingRatingFailed = status != 0;
    // The required area of one shell's share of the flow, for all shells in parallel.
    const double parallel = std::max<int>(1, b.shell.i16(shell::parallel));
    const double required = parallel * b.results.f64(results::areaRequired);
    if (required == 0.0)
        return -101062.0;
    return (b.results.f64(results::areaActual) - required) / required;
}

int MaxFoulingCheck()
{
    Blocks& b = blocks();
    Block& g = b.general;
    const double savedRfi = g.f64(general::tubeFouling), savedRfo = g.f64(general::shellFouling);
    auto restore = [&] {
        g.set(general::tubeFouling, savedRfi);
        g.set(general::shellFouling, savedRfo);
    };
    const int pipe = b.misc.i16(misc::doublePipe);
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
    const std::int16_t held = b.tube.i16(tube::foulingSide);
    b.tube.set<std::int16_t>(tube::foulingSide, 2);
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
        b.tube.set(tube::foulingSide, held);
        restore();
        return -1;
    }
    const double od = b.tube.f64(tube::outsideDiameter), id = b.tube.f64(tube::insideDiameter);
    const double rmax = g.f64(general::tubeFouling) * od / id + g.f64(general::shellFouling);
    b.tube.set(tube::foulingSide, held);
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
            g.set(general::tubeFouling, (rmax - savedRfo) * id / od);
            g.set(general::shellFouling, savedRfo);
        }
    } else if (held == 1) {
        if (savedRfi * od / id > rmax) {
            show(25752, rmax * id / od);
            restore();
        } else {
            g.set(general::shellFouling, rmax - savedRfi * od / id);
            g.set(general::tubeFouling, savedRfi);
        }
    }
    return 0;
}

double ServiceCoefficient()
{
    const Blocks& b = blocks();
    const double n = std::max<int>(1, b.shell.i16(shell::parallel));
    const double a = b.results.f64(results::areaActual);
    const double lmtd = b.results.f64(results::LMTDtotal);
    const double q = b.results.f64(results::Qtotal);
    return std::fabs(a * lmtd) > Zero ? n * q / (a * lmtd) : 0.0;
}

int SplitFilmResistances()
{
    Blocks& b = blocks();
    double A = 0.0, St = 0.0, Ss = 0.0;
    for (int i = 0; i + 1 < cutPoints() && i < int(ZoneCount); ++i) {
        const std::size_t z = ZoneSize * std::size_t(i);
        const double a = b.zones.f64(z + zone::area);
        A += a;
        St += a * b.zones.f64(z + zone::tubeCoef);
        Ss += a * b.zones.f64(z + zone::shellCoef);
    }
    if (A < Zero || St < Zero || Ss < Zero)
        return 0;
    const double ratio = b.tube.i16(tube::finCode) != 0
                             ? b.fin.f64(fin::areaRatioFB)
                             : b.tube.f64(tube::outsideDiameter) / b.tube.f64(tube::insideDiameter);
    Block& r = b.results;
    const double rf = 1.0 / r.f64(results::Utotal) - r.f64(results::wallResistance) -
                      b.general.f64(general::shellFouling) -
                      ratio * b.general.f64(general::tubeFouling);
    const double rs = A / Ss, ht = St / A;
    r.set(results::shellFilmCoef, (rs + ratio / ht) / (rf * rs));
    r.set(results::tubeFilmCoef, (rs + ratio / ht) * ht / rf);
    return 0;
}

int RateDoublePipeInRun()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    Blocks& b = blocks();
    if (!ensureTubeConductivity())
        return -1;
    b.general.set<std::int16_t>(general::tubeProcess, 0);
    b.general.set<std::int16_t>(general::shellProcess, 0);
    const int result = RateZoneByZone();
    if (result == 0)
        CompleteRating(module().shellPType <= 3);
    SplitFilmResistances();
    return result;
}

int RateAtParallelShare(const std::function<int()>& calculate)
{
    Blocks& b = blocks();
    const int parallel = std::max<int>(1, b.shell.i16(shell::parallel));
    if (parallel <= 1)
        return calculate();
    const Block curves = b.curves, tubeInfo = b.tubeInfo, shellInfo = b.shellInfo;
    auto full = std::make_unique<HEAT_CURVE>();
    auto share = std::make_unique<HEAT_CURVE>();
    unpackCurves(b.curves, *full);
    htCurveTimesX(cutPoints(), share.get(), full.get(), 1.0 / parallel);
    packCurves(*share, b.curves);
    STREAM_INFO t = unpackStreamInfo(b.tubeInfo), s = unpackStreamInfo(b.shellInfo);
    streamTimesX(&t, &t, 1.0 / parallel);
    streamTimesX(&s, &s, 1.0 / parallel);
    packStreamInfo(t, b.tubeInfo);
    packStreamInfo(s, b.shellInfo);
    const int status = calculate();
    b.curves = curves;
    b.tubeInfo = tubeInfo;
    b.shellInfo = shellInfo;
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
