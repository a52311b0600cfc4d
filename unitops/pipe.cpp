// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pipe unit operation.
#include "unitops/pipe.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/solvers.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/layouts/PipeParams.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/TransportProps.h"
#include "engine/psdrecs.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "exchangers/pipeflow/Pipeflow.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/network/EndFlash.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowFixing.h"
#include "services/network/StreamUtilities.h"
#include "services/sizing/LineCorrelations.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace tav::line;

constexpr short SonicInlet = 3253;
constexpr short SonicOutlet = 3254;
/// A gas line given its flow whose outlet lies below the flow's sonic pressure.
constexpr short LineCannotPassFlow = 5720;
/// A gas line whose march reaches the sonic speed before its outlet.
constexpr short LineChokes = 6249;
constexpr short NotGasFeed = 3490;
constexpr short SlurryWithoutSolids = 5814;
constexpr short TwoPhaseSinglePhaseMethod = 3491;
constexpr short OutletVacuum = 1915;
constexpr short NoFlowFound = -2970;
constexpr short NotAvailable = 3946;
constexpr short LimitedNotScalable = -4194;
/// Sizing option 4 without an outlet pressure: neither the outlet stream's nor parameter 22.
constexpr short NoOutletPressure = 5435;
/// Sizing option 4 whose search of the inlet pressure ended off the outlet pressure asked.
constexpr short InletPressureNotFound = 5436;
/// A line of two phases whose frictional drop is below its mass flow's as liquid.
constexpr short TwoPhaseBelowLiquid = 6210;
constexpr short TypicalSizingOfTwoPhases = 6237;
/// A flow search (option 5) that finds the flow running backwards in a run without a node.
constexpr short ReverseFlowWithoutNode = 6281;
/// A line of two phases whose homogeneous flow reaches its sonic speed before its outlet.
constexpr short TwoPhasesChoke = 6282;
/// A schedule the table does not list for the line's nominal size: its wall is interpolated.
constexpr short ScheduleInterpolated = ScheduleInterpolatedStatus;
constexpr double Pi = 3.14159265358979;
/// The absolute roughness [ft] of a commercial steel pipe, where none is given.
constexpr float DefaultRoughness = 0.00015f;
/// Written: the correlations the line's segments used, one bit (1 << code) per method code.
constexpr int CorrelationsUsed = tav::pipe::CorrelationsUsed + 1;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

float& P(int n)
{
    return uspec[n];
}

/// Working values of one calculation, reset at each call.
struct PassState
{
    int segments = 1;
    int methodGiven = 3;
    bool suppressFlash = false;
    bool rigorous = false;
    bool reversed = false;  ///< the flow runs from the outlet connection to the inlet
    double rescaleTo = 0.0; ///< mass flow the slots are scaled to at the end, 0 for none
    bool holdup = false;    ///< the line's contents are tracked (dynamic runs)
    float heldAtStart = 0;  ///< filled fraction of the line at the start of the time step
    SOUTPUTS loaded {};     ///< the outlet as the time step found it
    /// A flash of the last pass did not converge (the inlet's phases or the outlet): its
    /// results rest on the flash's last trial.
    bool passFlashFailed = false;
    /// A design option's size found: the segments rate it as a given size.
    bool ratesDesign = false;
    /// While a steady march runs: the enthalpy [Btu/h] its segments carry from one to the next
    /// in double precision. A segment's outlet enthalpy is stored in single precision (to 0.5
    /// Btu/h at 8 MMBtu/h), and the rounding of a thousand steps, each of a few Btu/h of
    /// potential energy, had added up to 140 Btu/h of a line's 5500 (its energy balance broken).
    bool carrying = false;
    double carried = 0.0;
    /// The step of the march being run (1-based) and the steps each segment is run in.
    int step = 1, refine = 1, segmentsGiven = 1;
    /// The line's inlet pressure as the march found it [psia].
    float lineInlet = 0.0f;
    /// The segment of the last march (1-based, 0: none) where the line's drop took the pressure
    /// below the allowed minimum, the distance from the inlet to its end [ft] and the drop from
    /// the inlet to there [psi]: the line has no outlet, and no state below it is flashed.
    int floorSegment = 0;
    double floorDistance = 0.0, floorDrop = 0.0;
    /// The segment of the last march (1-based, 0: none) where the gas reached its sonic speed
    /// (its acceleration took all of its drop) and the distance from the inlet to its start
    /// [ft]: the line cannot pass its flow, and no state beyond is calculated.
    int chokeSegment = 0;
    double chokeDistance = 0.0;
    /// The method a segment is rated with in place of the line's (0: the line's).
    int segmentMethod = 0;
    /// The first segment (1-based, 0: none) whose drop by Baker's method fell below its mass
    /// flow's as liquid, and which took Beggs and Brill's method instead.
    int bakerReplaced = 0;
    /// The first segment (1-based, 0: none) of the last march whose two-phase frictional drop
    /// stayed below its mass flow's as liquid, with both drops [psi].
    int belowLiquid = 0;
    double belowLiquidDrop = 0.0, liquidDrop = 0.0;
    /// The inlet-pressure search (option 4) raised its outlet to the flow's sonic pressure:
    /// the line is the gas equation's to that outlet, where the march's acceleration would
    /// take the whole drop.
    bool outletAtSonic = false;
    /// The segment that choked carried two phases.
    bool chokedInTwoPhases = false;
    /// The solids [lb/h] a line of a method other than the slurry method's carried in its
    /// liquid (0: none), rated there as a homogeneous liquid.
    double solidsCarried = 0.0;
};
PassState g;

double inletMass()
{
    return fmass(sinp->comp[0]);
}

std::array<float, 200> fractions(const float* flows)
{
    std::array<float, 200> f {};
    double total = 0.0;
    for (int i = 0; i < components(); ++i)
        total += flows[i];
    for (int i = 0; i < components() && total > 0.0; ++i)
        f[std::size_t(i)] = float(flows[i] / total);
    return f;
}

/// The feed's input a search replaced, named among the run's warnings with the value given and
/// the value used: its pressure found for the outlet's (option 4), its flow found between the
/// two pressures (option 5). Named for the run: a later pass finds the feed already replaced.
void noteReplacedFeed(int option, double pressureGiven, double flowGiven)
{
    const std::string pipe = "Pipe " + std::to_string(int(P(1)));
    const std::string feed = "feed stream " + std::to_string(int(sinp->id[0]));
    if (option == 4 && std::fabs(sinp->pres[0] - pressureGiven) > 1e-5 * pressureGiven)
        tav::noteRunWarning("Warning: " + pipe + " (option 4) replaced the pressure of its " +
                            feed + ", " + tav::jobUnitText(pressureGiven, 4) + " given, with " +
                            tav::jobUnitText(sinp->pres[0], 4) + " found for the outlet's " +
                            tav::jobUnitText(sout->pres[0], 4) + ".");
    if (option == 5 && std::fabs(sinp->flow[0] - flowGiven) > 1e-5 * std::max(flowGiven, 1e-10))
        tav::noteRunWarning("Warning: " + pipe + " (option 5) replaced the flow of its " + feed +
                            ", " + tav::jobUnitText(flowGiven, 1) + " given, with " +
                            tav::jobUnitText(sinp->flow[0], 1) + " found between " +
                            tav::jobUnitText(sinp->pres[0], 4) + " and " +
                            tav::jobUnitText(sout->pres[0], 4) + ".");
}

// ---- profile file ----

std::size_t profileRecordSize()
{
    return std::size_t(84 + 4 * components());
}

void removeProfile(short unit)
{
    if (unit > 0)
        (void)removeFileKVDIR(CDIR_FILETYPE(7), unit, "PIPE");
}

/// The fixed part of a pipe profile record (84 bytes); the component molar flows follow it.
struct PIPE_PROFILE
{
    float distance; ///< from the inlet [ft]
    float temp, pres, vfrac, enth, flow;
    float unused;
    float holdup; ///< hold-up factor
    float spare[13];
};
static_assert(sizeof(PIPE_PROFILE) == 84);

/// Writes profile record k of the unit: the state at a distance along the line.
void put_pipe_profile(short unit,
                      double distance,
                      double holdup,
                      int k,
                      float T,
                      float Pr,
                      float VF,
                      float H,
                      float F,
                      const float* comps)
{
    if (DynaNoRecord != 0 || unit <= 0)
        return;
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, "PIPE", &existed);
    if (fd < 0)
        return;
    std::vector<float> rec(profileRecordSize() / 4, 0.0f);
    PIPE_PROFILE head {};
    head.distance = float(distance);
    head.temp = T;
    head.pres = Pr;
    head.vfrac = VF;
    head.enth = H;
    head.flow = F;
    head.holdup = float(holdup);
    std::memcpy(rec.data(), &head, sizeof head);
    std::copy_n(comps, components(), rec.begin() + sizeof head / 4);
    const std::size_t bytes = rec.size() * 4;
    (void)!tav::fileWriteAt(fd, rec.data(), bytes, std::int64_t(k) * std::int64_t(bytes));
    tav::fileClose(fd);
}

/// Reads profile record k of the unit into the given places; nonzero (and nothing changed) when
/// the unit id is not positive or the record cannot be read whole.
int get_pipe_profile(short unit,
                     double& distance,
                     double& holdup,
                     int k,
                     float& T,
                     float& Pr,
                     float& VF,
                     float& H,
                     float& F,
                     float* comps)
{
    if (unit <= 0)
        return 1;
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, "PIPE", &existed);
    if (fd < 0)
        return 1;
    std::vector<float> rec(profileRecordSize() / 4, 0.0f);
    const std::size_t bytes = rec.size() * 4;
    const bool whole =
        tav::fileReadAt(fd, rec.data(), bytes, std::int64_t(k) * std::int64_t(bytes)) ==
        std::int64_t(bytes);
    tav::fileClose(fd);
    if (!whole)
        return 1;
    PIPE_PROFILE head {};
    std::memcpy(&head, rec.data(), sizeof head);
    distance = head.distance;
    holdup = head.holdup;
    T = head.temp;
    Pr = head.pres;
    VF = head.vfrac;
    H = head.enth;
    F = head.flow;
    std::copy_n(rec.begin() + sizeof head / 4, components(), comps);
    return 0;
}

void putProfile(short unit, double distance, double holdup, int k)
{
    put_pipe_profile(unit, distance, holdup, k, sinp->temp[0], sinp->pres[0], sinp->vfrac[0],
                     sinp->enth[0], sinp->flow[0], sinp->comp[0]);
}

/// The profile record of the outlet slot 0.
void putOutletProfile(short unit, double distance, double holdup, int k)
{
    put_pipe_profile(unit, distance, holdup, k, sout->temp[0], sout->pres[0], sout->vfrac[0],
                     sout->enth[0], sout->flow[0], sout->comp[0]);
}

/// Loads the outlet slot 0 from profile record k (the segment's state at the end of the last
/// time step) and its hold-up factor; false when the record cannot be read whole.
bool getOutletProfile(short unit, int k, double& holdup)
{
    double distance = 0.0;
    return get_pipe_profile(unit, distance, holdup, k, sout->temp[0], sout->pres[0], sout->vfrac[0],
                            sout->enth[0], sout->flow[0], sout->comp[0]) == 0;
}

/// Volume of the line or of one segment [ft3]: the inside diameter over the length in force.
float lineVolume()
{
    const double d = P(48) > 0.0f ? P(48) : P(3);
    return float(d / 12.0 * d / 12.0 * 0.7853975 * P(5));
}

// ---- one segment ----

struct Phases
{
    double Wv = 0, Wl = 0, rhov = 0, rhol = 0, muv = 0, mul = 0, sigma = 0, gpm = 0;
    double Ws = 0, rhos = 0, particle = 0; ///< solids of a slurry line: lb/h, lb/ft3, in
    /// Water's share of each phase's mass; below 0 where the phases' make-up is not known (the
    /// user's properties).
    double vapourWater = -1, liquidWater = -1;
    /// Component flows of the phases when the segment flashed its inlet (empty otherwise).
    std::array<float, 200> vapour {}, liquid {};
};

/// Mass-mean particle size [microns] of the solids in the inlet: the fraction of each size class
/// of each solid weighted by the solid's mass flow and the class size. 0 without solids, size
/// classes or distributions.
double mean_particle_size(const float* solidFlows)
{
    const int cuts = std::clamp<int>(npcut, 0, MaxPsdCuts);
    const int solids = std::clamp<int>(nsolid, 0, MaxPsdSolids);
    if (spsd == nullptr || cuts == 0 || solids == 0)
        return 0.0;
    double mass = 0.0, weighted = 0.0;
    for (int s = 0; s < solids; ++s) {
        const int i = isolid[s] - 1;
        if (i < 0 || i >= components() || !(solidFlows[i] > 0.0f))
            continue;
        std::array<float, 200> one {};
        one[std::size_t(i)] = solidFlows[i];
        const double m = fmass(one.data());
        mass += m;
        for (int j = 0; j < cuts; ++j)
            weighted += double(spsd->row[s][j]) * m * psize[j];
    }
    return mass > 0.0 ? weighted / mass : 0.0;
}

/// A slurry's liquid: the solid species leave the liquid (their mass flow, density from their
/// standard volume and particle size go to the solids), the fluid part gives the liquid's flow
/// and properties.
void splitSolids(float* liquid, Phases& ph)
{
    std::array<float, 200> fluid {}, solid {}, species {};
    split_solid(liquid, species.data(), fluid.data(), solid.data());
    ph.Ws = fmass(solid.data());
    if (ph.Ws > 0.0) {
        float barrels = 0.0f;
        (void)bpsd(solid.data(), &barrels);
        const double volume = double(barrels) * bpiConv; // ft3/h
        ph.rhos = volume > 0.0 ? ph.Ws / volume : 0.0;
        ph.particle =
            P(153) > 0.0f ? double(P(153)) : mean_particle_size(solid.data()) * 1e-6 * 39.37;
    }
    std::copy_n(fluid.begin(), components(), liquid);
}

/// Density of a liquid of mole fractions x [lb/ft3] from its compressibility factor,
/// MW P / (Z R T); 0 when the factor is not positive.
double liquidDensity(float* x, double T, double P)
{
    float Z = 0;
    densl(x, T, P, &Z);
    return Z > 0.0f ? fmass(x) * P / (Z * 10.73 * T) : 0.0;
}

Phases segmentPhases(int method)
{
    Phases ph;
    const int source = int(P(25));
    if (source == 1) {
        ph = {P(26), P(27), P(28), P(29), P(30), P(31), P(32), P(33)};
        return ph;
    }
    if (source == 2) {
        const double total = double(P(26)) + P(27) + (method == 7 ? double(P(160)) : 0.0);
        const double w = inletMass();
        if (total > 0.0 && w > 0.0) {
            const double s = w / total;
            P(26) = float(P(26) * s);
            P(27) = float(P(27) * s);
            ph = {P(26), P(27), P(28), P(29), P(30), P(31), P(32), 0.0};
            ph.gpm = ph.rhol > 0.0 ? ph.Wl / ph.rhol * 7.480519954 / 60.0 : 0.0;
            if (method == 7) {
                ph.Ws = P(160) * s;
                ph.rhos = P(161);
                ph.particle = P(154);
            }
            return ph;
        }
    }
    for (int n = 26; n <= 32; ++n)
        P(n) = 0.0f;
    for (int n = 12; n <= 17; ++n)
        P(n) = 0.0f;
    const double T = sinp->temp[0], Pin = sinp->pres[0];
    if (!(T > 0.0) || !(Pin > 0.0))
        return ph;
    std::array<float, 200> feed {}, V {}, L {}, K {}, species {};
    std::copy_n(sinp->comp[0], components(), feed.begin());
    double vf = sinp->vfrac[0];
    if ((method == 1 || method == 2) && vf > 0.98)
        vf = 1.0;
    if (vf == 0.0) {
        L = feed;
    } else if (vf >= 1.0 || vf < 0.0) {
        V = feed;
    } else {
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, f = 0, dH = 0;
        const short status =
            MDL_tpflash(feed.data(), sinp->enth[0], T, Pin, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl,
                        &Ht, &f, K.data(), &dH, species.data());
        // A split that did not converge, or one off the stream's vapour fraction, is taken
        // from the vapour fraction itself.
        if (status != 0 || std::fabs(f - vf) > 0.001) {
            float Tout = 0;
            tav::uop::noteOutletFlash(MDL_vpflash(feed.data(), vf, Pin, sinp->enth[0], T, 0,
                                                  V.data(), L.data(), &Vt, &Lt, &Tout, &Hv, &Hl,
                                                  &Ht, K.data(), &dH, species.data()),
                                      g.passFlashFailed);
        }
    }
    if (method == 7)
        splitSolids(L.data(), ph);
    // Solids carried by a line of another method travel in its liquid: they are rated in it as
    // one homogeneous liquid of the fluid's and the solids' volumes (their own density, not the
    // fluid model's for a solid species), with the fluid's viscosity and surface tension.
    std::array<float, 200> fluid = L;
    Phases carried;
    if (method != 7 && nsolid > 0) {
        splitSolids(fluid.data(), carried);
        if (!(carried.Ws > 0.0 && carried.rhos > 0.0)) {
            fluid = L;
            carried = {};
        }
    }
    double vMoles = 0, lMoles = 0;
    for (int i = 0; i < components(); ++i) {
        vMoles += V[std::size_t(i)];
        lMoles += L[std::size_t(i)];
    }
    ph.vapour = V;
    ph.liquid = L;
    const auto waterShare = [](const std::array<float, 200>& phase) {
        const int w = posit.p62;
        std::array<float, 200> whole = phase;
        const double all = fmass(whole.data());
        if (w < 0 || w >= components() || !(all > 0.0))
            return 0.0;
        std::array<float, 200> water {};
        water[std::size_t(w)] = phase[std::size_t(w)];
        return fmass(water.data()) / all;
    };
    ph.vapourWater = waterShare(V);
    ph.liquidWater = waterShare(L);
    if (vMoles > 1e-10) {
        auto y = fractions(V.data());
        ph.Wv = fmass(V.data());
        float rho = 0;
        vdense(y.data(), T, Pin, &rho);
        ph.rhov = rho;
        ph.muv = gvisco(y.data(), T, Pin);
    }
    double fluidMoles = 0.0;
    for (int i = 0; i < components(); ++i)
        fluidMoles += fluid[std::size_t(i)];
    if (lMoles > 1e-10 && carried.Ws > 0.0 && fluidMoles > 1e-10) {
        auto x = fractions(fluid.data());
        const double Wf = fmass(fluid.data()), rhof = liquidDensity(x.data(), T, Pin);
        ph.Wl = Wf + carried.Ws;
        ph.rhol = rhof > 0.0 ? ph.Wl / (Wf / rhof + carried.Ws / carried.rhos) : 0.0;
        ph.mul = lvisco(x.data(), T, Pin);
        ph.sigma = surften(x.data(), T, Pin);
        ph.gpm = ph.rhol > 0.0 ? ph.Wl / ph.rhol * 7.480519954 / 60.0 : 0.0;
        g.solidsCarried = carried.Ws;
    } else if (lMoles > 1e-10) {
        auto x = fractions(L.data());
        ph.Wl = fmass(L.data());
        ph.rhol = liquidDensity(x.data(), T, Pin);
        ph.mul = lvisco(x.data(), T, Pin);
        ph.sigma = surften(x.data(), T, Pin);
        ph.gpm = ph.rhol > 0.0 ? ph.Wl / ph.rhol * 7.480519954 / 60.0 : 0.0;
    }
    return ph;
}

// ---- heat transfer with the surroundings ----

/// Surroundings of the line (parameter 176).
constexpr int InAir = 0, InWater = 1, BuriedInSoil = 2;
/// Volumetric expansion coefficients of air and water around the pipe [1/R].
constexpr double AirExpansion = 0.001788888888888889, WaterExpansion = 0.00171919;
/// The wall conductivity of carbon steel when none is given [Btu/(h ft F)].
constexpr double SteelConductivity = 29.63;

/// Expansion coefficient |rho(T) - rho(T')| / (2 rho(T)) of a phase from its density at T and at
/// the neighbouring temperature T' two degrees away; 1/T when the densities are not usable.
double expansionOf(double rho, double rhoNext, double T)
{
    if (rho * rhoNext * 2.0 < 1e-12)
        return 1.0 / T;
    return std::fabs(rho - rhoNext) / (2.0 * rho);
}

/// The outer diameter over the insulation [in] of a line of inside diameter d.
double insulatedDiameter(double d)
{
    double Do = d + 2.0 * P(177);
    const int layers = std::clamp(int(P(178)), 0, 10);
    for (int k = 0; k < layers; ++k)
        Do += 2.0 * P(179 + k);
    return Do;
}

/// Fills the pipe heat-transfer record of the segment (the pipe, its insulation and surroundings
/// from the unit's parameters, the fluid from the segment's phases), runs the calculation and
/// writes the wall temperatures, the resistances and the wall conductivity used back into the
/// parameters. The overall coefficient referred to the outer surface.
double pipe_heat_coefficient(const Phases& ph)
{
    Pipeflow pf {};
    const double Di = P(48) > 0.0f ? P(48) : P(3);
    const double Ta = P(45);
    pf.surroundings = int(P(176));
    pf.OD = Di + 2.0 * P(177);
    pf.nLayers = std::clamp(int(P(178)), 0, 10);
    pf.wall = P(177);
    pf.length = P(5);
    pf.wallConductivity = P(189) > 0.0f ? double(P(189)) : SteelConductivity;
    pf.material = int(P(223));
    for (int k = 0; k < 10; ++k) {
        pf.layer[k] = P(179 + k);
        pf.layerConductivity[k] = P(190 + k);
        pf.layerMaterial[k] = int(P(224 + k));
    }
    pf.hOutGiven = P(200);
    pf.foulOut = P(201);
    pf.foulIn = P(202);
    pf.inclination = P(208);
    pf.depth = P(209);
    pf.ambientT = Ta;
    pf.velocity = P(207);
    if (pf.surroundings == InAir || pf.surroundings == InWater) {
        auto medium = pf.surroundings == InAir ? &airPP : &waterPP;
        pf.density = medium(0, Ta);
        pf.heatCapacity = medium(1, Ta);
        pf.conductivity = medium(2, Ta);
        pf.viscosity = medium(3, Ta);
        pf.expansion = pf.surroundings == InAir ? AirExpansion : WaterExpansion;
    } else {
        pf.density = P(204);
        pf.viscosity = P(203);
        pf.heatCapacity = P(205);
        pf.conductivity = P(206);
        pf.expansion = P(210);
    }

    // The fluid at the segment's inlet.
    const double T = sinp->temp[0], Pin = sinp->pres[0];
    auto vapour = ph.vapour, liquid = ph.liquid;
    const double mwv = mweight(vapour.data()), mwl = mweight(liquid.data());
    pf.pIn = Pin;
    pf.tIn = T;
    pf.enthIn = sinp->enth[0];
    pf.vapIn = mwv > 0.0 ? ph.Wv / mwv : 0.0;
    pf.liqIn = mwl > 0.0 ? ph.Wl / mwl : 0.0;
    pf.pOut = pf.pIn;
    pf.tOut = pf.tIn;
    pf.enthOut = pf.enthIn;
    pf.vapOut = pf.vapIn;
    pf.liqOut = pf.liqIn;
    {
        std::array<float, 200> feed {};
        std::copy_n(sinp->comp[0], components(), feed.begin());
        pf.latentHeat = h_vap_mass(mwl > 0.0 ? liquid.data() : feed.data(), T);
    }
    pf.surfTension = ph.sigma;
    if (mwv > 0.0) {
        auto y = fractions(vapour.data());
        pf.cpVap = cp(vapour.data(), T, Pin, 1) / mwv;
        pf.viscVap = ph.muv;
        pf.condVap = vthc(y.data(), T, Pin);
        pf.rhoVap = ph.rhov;
        pf.mwVap = mwv;
        float next = 0;
        vdense(y.data(), T + 2.0, Pin, &next);
        pf.betaVap = expansionOf(ph.rhov, next, T);
    }
    if (mwl > 0.0) {
        auto x = fractions(liquid.data());
        pf.cpLiq = cp(liquid.data(), T, Pin, 0) / mwl;
        pf.viscLiq = ph.mul;
        pf.condLiq = lthc(x.data(), T, Pin);
        pf.rhoLiq = ph.rhol;
        pf.mwLiq = mwl;
        pf.betaLiq = expansionOf(ph.rhol, liquidDensity(x.data(), T - 2.0, Pin), T);
    }

    // Cooled (0, 2, 4) or heated (1, 3, 5) vapour, liquid or two phases.
    const double vf = sinp->vfrac[0];
    bool twoPhase = vf >= 1e-5 && vf < 0.99999;
    if (twoPhase)
        for (double v : {pf.cpVap, pf.viscVap, pf.condVap, pf.rhoVap, pf.cpLiq, pf.viscLiq,
                         pf.condLiq, pf.rhoLiq})
            twoPhase = twoPhase && v > 1e-5;
    const int phase = twoPhase ? 2 : (vf > 0.5 ? 0 : 1);
    const int heated = T > Ta ? 0 : 1;
    pf.flowCase = 2 * phase + heated;

    DoPipeflow5(&pf);

    const double Do = insulatedDiameter(Di);
    P(217) = float(pf.tWall);
    P(218) = float(pf.tSurface);
    P(219) = float(pf.U * Do / Di);
    P(220) = float(pf.hOutside > 0.0 ? Di / (Do * pf.hOutside) : 0.0);
    P(221) = float(Di * pf.rWall / Do);
    P(222) = float(pf.hInside > 0.0 ? 1.0 / pf.hInside : 0.0);
    P(189) = float(pf.wallConductivity);
    return pf.U;
}

/// The frictional drop [psi] of the segment's whole mass flow as liquid (its liquid's density and
/// viscosity) over the length the segment's drop was formed for, in its inside diameter: the
/// least a flow of two phases of that mass flow loses to friction (the vapour only speeds it up).
/// Beggs and Brill's friction is a smooth pipe's, and is judged against a smooth pipe's liquid.
/// 0 where the segment has no such bound (one phase, no length or diameter).
double allLiquidFriction(bool smooth)
{
    const double W = double(P(26)) + double(P(27)), d = P(48), L = P(47);
    if (!(P(26) > 0.0f) || !(P(27) > 0.0f) || !(d > 0.0) || !(L > 0.0) || !(P(29) > 0.0f) ||
        !(P(31) > 0.0f))
        return 0.0;
    double f = 0.0, Re = 0.0;
    pipe_friction_factor(lineState().frictionForm, W, d, P(31), smooth ? 0.0 : double(P(6)), f, Re);
    // Darcy: dP = f (L / D) G^2 / (2 rho gc), G = W / (3600 A), in psi with D = d / 12 ft.
    const double A = Pi / 4.0 * (d / 12.0) * (d / 12.0);
    const double G = W / (3600.0 * A);
    return f * L / (d / 12.0) * G * G / (2.0 * 32.174 * P(29)) / 144.0;
}

void pipe_segment()
{
    int method = int(P(2));
    if (method < 1)
        method = 3;
    if (g.segmentMethod > 0)
        method = g.segmentMethod;
    // The correlations this segment uses are told apart from the earlier segments'.
    const int correlationsBefore = int(P(CorrelationsUsed));
    P(CorrelationsUsed) = 0.0f;
    int option = int(P(9));
    if (option == 4 || (option == 5 && method != 1))
        option = 0;
    // (The case diameters of parameters 34 and 35 are rated beside a given size only.)
    const bool givenSize = option == 0 && !g.ratesDesign;
    if (g.ratesDesign)
        option = 0;
    const short unit = short(P(1));
    const bool holdsWhole = g.holdup && g.segments == 1;
    if (holdsWhole) {
        // The contents are balanced against the outlet as the time step found it, in every pass.
        const SOUTPUTS now = *sout;
        *sout = g.loaded;
        if (g.heldAtStart > 0.0f && !(sout->flow[0] > 0.0f))
            scopy(1, 1, 1e-10);
        BackupSout(unit);
        *sout = now;
    }
    Phases ph = segmentPhases(method);
    // A slurry line without solids is rated as the fluid it carries: the Darcy equation for one
    // phase, Baker's method for two (the line prints the method it used).
    if (method == 7 && !(ph.Ws > 0.0))
        method = 3;
    if (!(ph.rhol > 0.0))
        ph.rhol = 1.0;
    if (!(ph.rhov > 0.0))
        ph.rhov = 1.0;
    if (!(ph.sigma > 0.0))
        ph.sigma = 10.0;
    const double W = ph.Wv + ph.Wl;
    double pin = sinp->pres[0];
    if (W > 0.0 || method == 1) {
        const std::string name = "Pipe " + std::to_string(int(P(1)));
        // Not given, the line is 100 ft long: a segment of a line marched in several takes its
        // share of it, not the whole.
        tav::useDefaultInput(P(5), 100.0 / std::max(1, g.segments), name, 5, "the pipe length",
                             "100 ft");
        // The roughness not given takes its default here; the run names it where a correlation
        // the line used reads it (pipe(), once the line has run).
        if (!(P(6) > 0.0f))
            P(6) = DefaultRoughness;
        const double x = W > 0.0 ? ph.Wv / W : 1.0;
        double mu = 0.0;
        if (x >= 0.9999)
            mu = ph.muv;
        else if (x <= 0.00001)
            mu = ph.mul;
        else {
            const double qv = ph.Wv / ph.rhov, ql = ph.Wl / ph.rhol;
            const double lam = qv / (qv + ql);
            mu = lam * ph.muv + (1.0 - lam) * ph.mul;
        }
        if (method == 4)
            tav::useDefaultInput(P(8), 100.0, name, 8, "the Hazen-Williams C factor");
        const double C = P(8) > 0.0f ? P(8) : 100.0;
        const bool designs = option == 1 || option == 2 || option == 3 || option == 6;
        if (method == 1 && !(pin > 0.0))
            pin = 100.0;
        const double L0 = P(5);
        const double beta = P(50);
        // The given size's choke, which the case diameters' ratings below do not replace.
        double lineMaxFlow = 0.0, lineDropAtRequested = 0.0;
        // The isothermal gas-flow equation holds the gas's compressibility Z along the line: its
        // drop is the line's where that Z is the line's mean, at the mean pressure over its length
        // Pm = 2/3 (P1 + P2 - P1 P2 / (P1 + P2)) (P^2 falls linearly with the distance). Formed
        // from the inlet's Z, a long methane line from 1000 psia fell 2 % short. Where the gas's
        // properties come from its own phases, the equation is given the density Pm's Z makes of
        // the inlet's pressure, rho(Pm) P1 / Pm, and the viscosity at Pm, until the outlet pressure
        // settles; the density, viscosity, velocity, Reynolds number and friction factor the line
        // then prints are those of the line's length, not of its inlet.
        const bool meanGas = method == 1 && int(P(25)) == 0 && ph.Wv > 0.0 && pin > 0.0 &&
                             x >= 0.99 && sinp->temp[0] > 0.0f;
        double meanRho = ph.rhov, meanMu = ph.muv, meanVelocityRho = ph.rhov;
        std::array<float, 200> y {};
        if (meanGas)
            y = fractions(ph.vapour.data());
        const double Tgas = sinp->temp[0];
        auto rate = [&](LineInput& in, LineOutput& out) {
            pipe_dp(in, out.insideDiameter, out.nominalSize, out.gradient);
            if (!meanGas || lineResults().correlation != 1 || (in.option != 0 && in.option != 5))
                return;
            // The segment's outlet lies below its inlet by its friction and its head both: a
            // mean pressure of the friction alone puts a rising line's gas too dense (a methane
            // line rising 3000 ft printed its mean density 1.7 % high, its friction as low).
            const bool head = P(7) != 0.0f && !tav::previousEngineRules();
            auto outletOf = [&] {
                const double dz = head ? double(P(7)) : 0.0;
                return pin - lineResults().frictionDrop +
                       pin * std::expm1(-in.rhov * dz / (144.0 * pin));
            };
            double P2 = outletOf();
            for (int k = 0; k < 30 && P2 > 0.0 && P2 != pin; ++k) {
                const double Pm = 2.0 / 3.0 * (pin + P2 - pin * P2 / (pin + P2));
                float rho = 0.0f;
                vdense(y.data(), Tgas, Pm, &rho);
                if (!(rho > 0.0f))
                    return;
                meanRho = rho;
                meanMu = gvisco(y.data(), Tgas, Pm);
                in.rhov = meanRho * pin / Pm;
                if (meanMu > 0.0)
                    in.muv = meanMu;
                pipe_dp(in, out.insideDiameter, out.nominalSize, out.gradient);
                const double next = outletOf();
                const bool settled = std::fabs(next - P2) <= 1e-7 * pin;
                P2 = next;
                if (settled)
                    break;
            }
            // The gas's speed, W / (rho A), averaged over the length is that at the pressure
            // (P1 + P2) / 2 (1/P averaged where P^2 is linear in the distance).
            float rho = 0.0f;
            if (P2 > 0.0 && P2 != pin)
                vdense(y.data(), Tgas, 0.5 * (pin + P2), &rho);
            meanVelocityRho = rho > 0.0f ? double(rho) : meanRho;
        };
        for (int r = 1; r <= 3; ++r) {
            double diameter = r == 1 ? P(3) : P(32 + r);
            if (r > 1 && (!(diameter > 0.0) || !givenSize))
                continue;
            if (r == 1)
                P(46) = 0.0f;
            auto lengthWith = [&](double dInside, double nominal) {
                double f = 0, Re = 0;
                pipe_friction_factor(lineState().frictionForm, W, dInside, mu, P(6), f, Re);
                const double Le =
                    fittings_length(dInside, f, &uspec[51], &uspec[110], beta, nominal, Re) /
                    g.segments;
                if (r == 1)
                    P(46) = float(Le);
                return L0 + Le;
            };
            double L = L0;
            if (diameter > 0.0)
                L = lengthWith(sch_inside_diameter(P(4), diameter), diameter);
            if (r == 1)
                P(47) = float(L);
            LineInput in;
            in.P1 = pin;
            in.Wv = ph.Wv;
            in.Wl = ph.Wl;
            in.rhov = ph.rhov;
            in.rhol = ph.rhol;
            in.muv = ph.muv;
            in.mul = ph.mul;
            in.sigma = ph.sigma;
            in.gpm = ph.gpm;
            in.Ws = ph.Ws;
            in.rhos = ph.rhos;
            in.particle = ph.particle;
            in.vapourWater = ph.vapourWater;
            in.liquidWater = ph.liquidWater;
            in.method = method;
            in.option = r == 1 ? option : 0;
            in.schedule = P(4);
            in.L = L;
            in.eps = P(6);
            in.dz = P(7);
            in.C = C;
            in.diameter = diameter;
            in.allowance = P(10);
            in.maxVelocity = P(150);
            LineOutput out;
            rate(in, out);
            if (r == 1) {
                lineMaxFlow = lineState().maxFlow;
                lineDropAtRequested = lineState().dropAtRequested;
            }
            if (lineState().maxFlow > 0.0)
                ph.Wv = lineState().maxFlow;
            if (r == 1 && (designs || !(diameter > 0.0))) {
                L = lengthWith(out.insideDiameter, out.nominalSize);
                P(47) = float(L);
                in.L = L;
                in.diameter = P(4) > 0.0f ? out.nominalSize : out.insideDiameter;
                in.option = 0;
                rate(in, out);
                P(3) = float(P(4) > 0.0f ? out.nominalSize : out.insideDiameter);
            }
            LineResults& res = lineResults();
            // A gas's own head: its density falls with its pressure up the column, so that over
            // a segment of rise dz at a temperature and compressibility held the pressure falls
            // as P2 = P1 exp(-rho1 dz / (144 P1)) (the isothermal column, rho = rho1 P / P1),
            // not by the inlet's rho1 dz / 144, which a tall segment would take past all the
            // pressure it has.
            if (res.correlation != 6 && res.correlation != 7 && W > 0.0 && pin > 0.0 &&
                ph.Wl <= 0.001 * W && !tav::previousEngineRules())
                res.elevationDrop = -pin * std::expm1(-(meanGas ? in.rhov : ph.rhov) *
                                                      double(P(7)) / (144.0 * pin));
            const double total = res.frictionDrop + res.elevationDrop + res.accelerationDrop;
            if (r == 1) {
                P(48) = float(out.insideDiameter);
                P(11) = float(total);
                P(24) = float(res.frictionDrop / L * 100.0);
                P(12) = float(res.vapourRe);
                P(13) = float(res.liquidRe);
                P(14) = float(res.vapourF);
                P(15) = float(res.liquidF);
                P(16) = float(meanGas ? meanRho : res.mixtureDensity);
                P(17) = float(meanGas ? 0.0509 / (out.insideDiameter * out.insideDiameter) *
                                            (ph.Wv / meanVelocityRho)
                                      : res.velocity);
                P(18) = P(7) == 0.0f ? 0.0f : float(res.minimumVelocity);
                P(19) = float(res.frictionDrop);
                P(20) = float(res.elevationDrop);
                P(105) = float(res.accelerationDrop);
                if (lineState().maxFlow > 0.0)
                    P(17) = float(0.0509 / (out.insideDiameter * out.insideDiameter) *
                                  (ph.Wv / (meanGas ? meanVelocityRho : ph.rhov)));
                P(22) = float(std::max(1e-8, sinp->pres[0] - total));
                P(21) = res.pattern;
                if (res.correlation > 0)
                    P(CorrelationsUsed) =
                        float(int(P(CorrelationsUsed)) | (1 << int(res.correlation)));
                P(26) = float(ph.Wv);
                P(27) = float(ph.Wl);
                if (ph.Wv > 0.0) {
                    P(28) = float(meanGas ? meanRho : ph.rhov);
                    P(30) = float(meanGas ? meanMu : ph.muv);
                }
                if (ph.Wl > 0.0) {
                    P(29) = float(ph.rhol);
                    P(31) = float(ph.mul);
                    P(32) = float(ph.sigma);
                }
            } else {
                const int b = r == 2 ? 36 : 40;
                P(b) = float(res.frictionDrop / L * 100.0);
                P(b + 1) = float(res.velocity);
                P(b + 2) = float(total);
                P(b + 3) = res.pattern;
            }
        }
        lineState().maxFlow = lineMaxFlow;
        lineState().dropAtRequested = lineDropAtRequested;
    }

    const int correlations = int(P(CorrelationsUsed));
    P(CorrelationsUsed) = float(correlationsBefore | correlations);
    // A flow of two phases loses more to friction than its mass flow would as liquid. Baker's
    // method on a liquid that has only begun to flash (its slug region far from the data it was
    // fitted to) can give a sixth of it: such a segment takes Beggs and Brill's method, as a flow
    // outside Baker's chart does, and the run says so. A two-phase drop still below the liquid's
    // is no answer: the unit fails by name.
    if (correlations == (1 << 3) && g.segmentMethod == 0) {
        const double liquid = allLiquidFriction(false);
        if (liquid > 0.0 && P(19) < liquid * (1.0 - 1e-3)) {
            if (g.bakerReplaced == 0)
                g.bakerReplaced = (g.step - 1) / std::max(1, g.refine) + 1;
            P(CorrelationsUsed) = float(correlationsBefore);
            g.segmentMethod = 6;
            pipe_segment();
            g.segmentMethod = 0;
            return;
        }
    }
    if ((correlations & (1 << 6)) != 0 && g.belowLiquid == 0) {
        const double liquid = allLiquidFriction(true);
        if (liquid > 0.0 && P(19) < liquid * (1.0 - 1e-3)) {
            g.belowLiquid = (g.step - 1) / std::max(1, g.refine) + 1;
            g.belowLiquidDrop = P(19);
            g.liquidDrop = liquid;
        }
    }

    // Outlet. A drop that leaves the segment less than the allowed minimum pressure ends the
    // line there: its outlet takes the inlet's state at that pressure, never flashed (no model
    // holds a fluid there), and the unit fails naming the segment.
    const double segmentInlet = double(sinp->pres[0]);
    const bool floored = segmentInlet - double(P(11)) < tav::PipeOutletFloor;
    if (floored && g.floorSegment == 0) {
        g.floorSegment = (g.step - 1) / std::max(1, g.refine) + 1;
        g.floorDistance = double(g.step) * double(P(5));
        g.floorDrop = double(g.lineInlet) - segmentInlet + double(P(11));
    }
    // A gas speeding up as its pressure falls pays for its speed with pressure and enthalpy both:
    // the momentum balance dP = -f G^2 / (2 D rho gc) dx - G^2 d(1/rho) / gc adds to the
    // segment's friction the acceleration G^2 (1/rho2 - 1/rho1) / gc, and the energy balance
    // keeps h + v^2 / (2 gc J), not h: the outlet's enthalpy is the inlet's with the heat taken,
    // less the lift and the kinetic energy gained (an isothermal line's heat pays for both). The
    // outlet's density comes from the outlet's own state, so that the segment's outlet pressure
    // is found by a fixed point of P2 = P1 - (friction + head) / (1 - s), s the acceleration's
    // share of the drop over [P2, P1]: s reaching 1 (dP/dx unbounded) is the sonic choke, where
    // the segment has no outlet. Two phases by Baker's method (whose friction holds no
    // acceleration) speed up as their gas expands and their liquid flashes: their acceleration is
    // the homogeneous flow's, rho the no-slip density of the phases, and a flashing line chokes
    // where it takes the whole drop.
    const double segmentW = double(P(26)) + double(P(27));
    const double dInside = P(48) > 0.0f ? double(P(48)) : double(P(3));
    const bool gasDarcy = int(P(CorrelationsUsed)) == (1 << 2) && P(26) > 0.0f &&
                          !(P(27) > 1e-3f * float(segmentW)) && g.methodGiven != 1;
    const bool bakerTwoPhase = correlations == (1 << 3) && P(26) > 0.0f && P(27) > 0.0f;
    const bool accelerates = (gasDarcy || bakerTwoPhase) && dInside > 0.0 && P(16) > 0.0f &&
                             !g.suppressFlash && !g.holdup && Dynamics == 0 && !floored &&
                             int(P(25)) == 0 && !g.outletAtSonic;
    const double area = Pi / 4.0 * (dInside / 12.0) * (dInside / 12.0);
    const double Gmass = accelerates ? segmentW / (3600.0 * area) : 0.0; // lb/(ft2 s)
    const double rhoIn = accelerates ? double(gasDarcy && P(28) > 0.0f ? P(28) : P(16)) : 0.0;
    // The kinetic energy flow [Btu/h] at a density: W v^2 / (2 gc J), v = G / rho.
    const auto kinetic = [&](double rho) {
        const double v = Gmass / rho;
        return segmentW * v * v / (2.0 * 32.174 * 778.169);
    };
    const double keIn = accelerates ? kinetic(rhoIn) : 0.0;
    const double baseDrop = double(P(11));
    double rhoOut = rhoIn, kineticGain = 0.0;
    // The kinetic energy is kept in the enthalpy, and booked with the lift as the work done on
    // the fluid.
    const bool keepsKinetic = accelerates;
    bool chokes = false;
    const int trials = accelerates ? 12 : 1;
    // The enthalpy the segment starts with (each trial below carries its own outlet's on).
    const double hSegmentIn = g.carrying ? g.carried : double(sinp->enth[0]);
    double trialOutlet = double(P(22));
    for (int trial = 0; trial < trials; ++trial) {
        const double Pout = std::max(1e-20, trialOutlet);
        sout->pres[0] = float(Pout);
        if (g.suppressFlash || floored) {
            sout->temp[0] = sinp->temp[0];
            sout->vfrac[0] = sinp->vfrac[0];
            sout->enth[0] = sinp->enth[0];
            std::copy_n(sinp->comp[0], components(), sout->comp[0]);
            sout->flow[0] = sinp->flow[0];
            return;
        }
        std::array<float, 200> feed {}, K {};
        std::copy_n(sinp->comp[0], components(), feed.begin());
        float* species = eout && nsout > 0 ? eout->flow[nsout - 1] : nullptr;
        std::array<float, 200> scratch {};
        if (species == nullptr)
            species = scratch.data();
        const double Tin = sinp->temp[0];
        const double hIn = hSegmentIn;
        // The potential energy the fluid gains climbing the segment's elevation change [Btu/h]:
        // m g dz, its mass flow [lb/h] times the rise [ft] (a pound weighs a pound-force at
        // standard gravity) over 778.169 ft-lbf a Btu. An adiabatic line's outlet enthalpy is its
        // inlet's less it: a line running downhill warms its fluid by what it falls.
        const double mass = double(mweight(sinp->comp[0])) * double(sinp->flow[0]);
        const double lift = std::isfinite(mass) ? mass * double(P(7)) / 778.169 : 0.0;
        P(107) = float(lift);
        float T = 0, Ht = 0, vf = 0, dH = 0;
        auto tpOut = [&](double temp) {
            float Hv = 0, Hl = 0;
            tav::uop::noteOutletFlash(MDL_tpflash(feed.data(), sinp->enth[0], temp, Pout,
                                                  sout->comp[0], sout->comp[1], &sout->flow[0],
                                                  &sout->flow[1], &Hv, &Hl, &Ht, &vf, K.data(), &dH,
                                                  species),
                                      g.passFlashFailed);
            T = float(temp);
        };
        // The isothermal gas equation (method 1 on a gas) holds the inlet's temperature whatever
        // the thermal mode; method 1 given a liquid or two phases takes the Darcy equation or
        // Baker's method and, as those, follows the thermal mode.
        const double segmentMass = double(P(26)) + double(P(27));
        const bool gasEquation =
            g.methodGiven == 1 && (!(segmentMass > 0.0) || P(26) > 0.99 * segmentMass);
        if (gasEquation || int(P(23)) == 1) {
            // Held at the inlet's temperature, the line takes from its surroundings the heat that
            // the outlet's enthalpy differs by.
            tpOut(Tin);
            // The gas equation's own acceleration is in its drop (its 2 ln(P1 / P2) term): the
            // heat that holds the temperature pays for the kinetic energy gained besides, from
            // the gas's densities at the segment's ends.
            double gained = kineticGain;
            if (gasEquation && vf >= 0.9999f && dInside > 0.0 && segmentMass > 0.0 &&
                !g.suppressFlash) {
                std::array<float, 200> yIn = fractions(sinp->comp[0]),
                                       yOut = fractions(sout->comp[0]);
                float rIn = 0.0f, rOut = 0.0f;
                vdense(yIn.data(), Tin, double(sinp->pres[0]), &rIn);
                vdense(yOut.data(), Tin, Pout, &rOut);
                if (rIn > 0.0f && rOut > 0.0f) {
                    const double G = segmentMass / (3600.0 * area);
                    const double vIn = G / rIn, vOut = G / rOut;
                    gained = segmentMass * (vOut * vOut - vIn * vIn) / (2.0 * 32.174 * 778.169);
                    P(107) = float(lift + gained);
                }
            }
            P(109) = float(double(Ht) - hIn + lift + gained);
            g.carried = double(Ht);
        } else {
            // The conductance U A of the segment to its surroundings [Btu/(h F)].
            double UA = 0.0;
            if (P(44) > 0.0f && P(45) > 0.0f) {
                const double d = P(48) > 0.0f ? P(48) : P(3);
                UA = P(44) * Pi * (d / 12.0) * P(5);
                P(23) = 2.0f;
                g.rigorous = false;
            }
            if (g.rigorous) {
                if (!(P(189) > 0.0f))
                    P(189) = float(SteelConductivity);
                const double d = P(48) > 0.0f ? P(48) : P(3);
                const double Uo = pipe_heat_coefficient(ph);
                UA = Uo * Pi * (d / 12.0) * P(5) * (insulatedDiameter(d) / d);
            }
            const double Ta = P(45);
            float Hv = 0, Hl = 0;
            short status = 0;
            auto hpOut = [&](double Q) {
                const double tGuess = sout->temp[0] > 0.0f ? sout->temp[0] : Tin;
                status = MDL_hspflash(feed.data(), Pout, hIn + Q - lift - kineticGain, 0, tGuess,
                                      sout->comp[0], sout->comp[1], &sout->flow[0], &sout->flow[1],
                                      &T, &Hv, &Hl, &Ht, K.data(), &vf, species);
            };
            // Along the segment the fluid approaches the surroundings' temperature exponentially,
            // dQ = U dA (Ta - T) with m cp dT = dQ: Q = C (Ta - Tin) (1 - exp(-UA/C)), C the
            // fluid's heat capacity rate over the temperatures it passes. C starts as the one up to
            // the surroundings' temperature (the outlet flashed there) and is refined from the
            // outlet's enthalpy and temperature until the heat settles; the outlet so stays between
            // the inlet's temperature and the surroundings'. Should the flash at the surroundings'
            // temperature fail, the segment takes the heat of its inlet's temperature difference,
            // its outlet kept from passing the surroundings'.
            double Q = UA * (Ta - Tin);
            bool refined = false;
            if (UA > 0.0 && std::fabs(Ta - Tin) > 1e-6) {
                float trialHv = 0, trialHl = 0;
                const short atAmbient =
                    MDL_tpflash(feed.data(), sinp->enth[0], Ta, Pout, sout->comp[0], sout->comp[1],
                                &sout->flow[0], &sout->flow[1], &trialHv, &trialHl, &Ht, &vf,
                                K.data(), &dH, species);
                double C = atAmbient == 0 ? (double(Ht) - hIn) / (Ta - Tin) : 0.0;
                // The fluid's own temperature change of the segment is its heat less its lift.
                for (int k = 0; k < 30 && C > 0.0; ++k) {
                    refined = true;
                    const double next = C * (Ta - Tin) * -std::expm1(-UA / C);
                    const bool settled =
                        k > 0 && std::fabs(next - Q) <= 1e-7 * std::fabs(next) + 1e-6;
                    Q = next;
                    hpOut(Q);
                    const double dT = double(T) - Tin;
                    const double sensible = Q - lift - kineticGain;
                    if (settled || status != 0 || std::fabs(dT) < 1e-9 || !(sensible / dT > 0.0))
                        break;
                    C = sensible / dT;
                }
            }
            if (!refined)
                hpOut(Q);
            // An outlet past the surroundings' temperature is flashed at that temperature instead,
            // whatever the enthalpy flash found; otherwise its status stands.
            // The enthalpy carried on is the one the outlet was flashed to (in double precision).
            g.carried = hIn + Q - lift - kineticGain;
            if ((Q > 0.0 && T > Ta) || (Q < 0.0 && T < Ta)) {
                tpOut(Ta);
                g.carried = double(Ht);
            } else {
                tav::uop::noteOutletFlash(status, g.passFlashFailed);
            }
            // The heat printed is the one the outlet's enthalpy took, with the lift and the
            // kinetic energy it paid.
            P(109) = UA > 0.0 ? float(g.carried - hIn + lift + kineticGain) : 0.0f;
        }
        if (!accelerates) {
            endflash(nsout, T, Pout, vf, Ht);
            break;
        }
        // The outlet's density at its own state gives the acceleration over the segment: the
        // gas's, or the no-slip density of the phases the outlet's flash found.
        float rho = 0.0f;
        if (gasDarcy && vf >= 0.9999f) {
            std::array<float, 200> y = fractions(sout->comp[0]);
            vdense(y.data(), double(T), Pout, &rho);
        } else if (bakerTwoPhase) {
            double phasesMass = 0.0, volume = 0.0;
            bool known = true;
            for (int k = 0; k < 2; ++k) {
                if (!(sout->flow[k] > 0.0f))
                    continue;
                std::array<float, 200> x = fractions(sout->comp[k]);
                const double m = fmass(sout->comp[k]);
                float rv = 0.0f;
                if (k == 0)
                    vdense(x.data(), double(T), Pout, &rv);
                const double r = k == 0 ? double(rv) : liquidDensity(x.data(), double(T), Pout);
                known = known && r > 0.0 && std::isfinite(m);
                phasesMass += m;
                volume += r > 0.0 ? m / r : 0.0;
            }
            if (known && volume > 0.0)
                rho = float(phasesMass / volume);
        }
        if (!(rho > 0.0f)) {
            endflash(nsout, T, Pout, vf, Ht);
            break;
        }
        rhoOut = rho;
        const double segmentDrop = double(sinp->pres[0]) - Pout;
        const double acceleration = Gmass * Gmass * (1.0 / rhoOut - 1.0 / rhoIn) / (32.174 * 144.0);
        // A line whose head outweighs its friction (baseDrop <= 0) gains pressure: its gas is
        // compressed and slows, its acceleration is a small gain added to the head, and nothing
        // chokes where the pressure rises. Its outlet is the plain fixed point P2 = P1 - (friction
        // + head + acceleration), whose step shrinks by the square of its Mach number.
        const bool falls = baseDrop > 0.0;
        const double share = falls && segmentDrop > 0.0 ? acceleration / segmentDrop : 0.0;
        const double nextDrop = !falls        ? baseDrop + acceleration
                                : share < 1.0 ? baseDrop / (1.0 - share)
                                              : -1.0;
        const double nextGain = keepsKinetic ? kinetic(rhoOut) - keIn : 0.0;
        // No outlet at or below the floor is one the gas reaches flowing: beyond it, or with the
        // acceleration taking all of the drop, the segment chokes.
        if ((falls && !(nextDrop > 0.0)) ||
            double(sinp->pres[0]) - nextDrop < tav::PipeOutletFloor ||
            (falls && trial == trials - 1 && share > 0.5)) {
            chokes = true;
            endflash(nsout, T, Pout, vf, Ht);
            break;
        }
        // (Settled to the single precision of the flashes' temperatures and densities.)
        const bool settled = std::fabs(nextDrop - segmentDrop) <=
                                 1e-5 * std::fabs(nextDrop) + 1e-9 * double(sinp->pres[0]) &&
                             std::fabs(nextGain - kineticGain) <= 1e-4 * std::fabs(nextGain) + 1e-3;
        if (settled || trial == trials - 1) {
            endflash(nsout, T, Pout, vf, Ht);
            break;
        }
        P(11) = float(nextDrop);
        P(105) = float(nextDrop - baseDrop);
        trialOutlet = std::max(1e-8, double(sinp->pres[0]) - nextDrop);
        P(22) = float(trialOutlet);
        kineticGain = nextGain;
    }
    if (accelerates) {
        // The kinetic energy the gas gains is work on it as its lift is: both are booked together.
        P(107) = float(double(P(107)) + kineticGain);
        if (chokes && g.chokeSegment == 0) {
            g.chokedInTwoPhases = bakerTwoPhase;
            g.chokeSegment = (g.step - 1) / std::max(1, g.refine) + 1;
            g.chokeDistance = double(g.step - 1) * double(P(5));
        }
    }
    if (holdsWhole) {
        const float volume[1] = {lineVolume()};
        float held = g.heldAtStart;
        ProcessHoldups(unit, volume, &held);
        P(240) = held;
    }
}

// ---- one pass over the segments ----

/// The unit's inlet set to its outlet's stream (the next segment starts where this one ended).
void outletAsInlet()
{
    std::copy_n(sout->comp[0], components(), sinp->comp[0]);
    sinp->flow[0] = sout->flow[0];
    sinp->pres[0] = sout->pres[0];
    sinp->temp[0] = sout->temp[0];
    sinp->vfrac[0] = sout->vfrac[0];
    sinp->enth[0] = sout->enth[0];
}

/// One march over the line's n segments, each of them run as `refine` steps of its own (the
/// profile kept at the segments' ends).
void pipe_march(int n, int refine)
{
    g.passFlashFailed = false;
    g.floorSegment = 0;
    g.floorDistance = g.floorDrop = 0.0;
    g.chokeSegment = 0;
    g.chokedInTwoPhases = false;
    g.chokeDistance = 0.0;
    g.bakerReplaced = g.belowLiquid = 0;
    g.step = 1;
    g.refine = refine;
    g.segmentsGiven = n;
    g.lineInlet = sinp->pres[0];
    n *= refine;
    g.segments = n;
    const short unit = short(P(1));
    if (n == 1) {
        removeProfile(unit);
        putProfile(unit, 0.0, Dynamics != 0 ? g.heldAtStart : 1.0f, 0);
        pipe_segment();
        putOutletProfile(unit, std::max(0.0f, P(5)), Dynamics != 0 ? P(240) : 1.0f, 1);
        for (int k = 0; k < 6; ++k) {
            P(211 + k) = P(217 + k);
            P(217 + k) = 0.0f;
        }
        return;
    }
    const SINPUTS savedInlet = *sinp;
    const float length = P(5), elevation = P(7);
    const short outlets = nsout;
    const bool dynamic = Dynamics != 0;
    const double h0 = dynamic ? double(g.heldAtStart) : 1.0;
    P(5) = length / float(n);
    P(7) = elevation / float(n);
    const bool stepping = dynamic && system_time > 1e-10f;
    if (!stepping)
        removeProfile(unit);
    putProfile(unit, 0.0, h0, 0);
    const bool initialise = !stepping && !(sout->flow[0] > 0.0f);
    double heldSum = 0.0;
    // A steady line's segments carry their enthalpy on in double precision.
    g.carrying = !g.holdup && !dynamic && !g.suppressFlash;
    g.carried = sinp->enth[0];
    static constexpr int Summed[] = {11, 19, 20, 38, 42, 46, 47, 105, 107, 109};
    static constexpr int Averaged[] = {16, 17, 24, 26, 27};
    static constexpr int VapourAveraged[] = {12, 14, 28, 30};
    static constexpr int LiquidAveraged[] = {13, 15, 29, 31, 32};
    std::array<double, 251> sum {};
    double carriedPressure = sinp->pres[0];
    int vapourSegments = 0, liquidSegments = 0;
    for (int k = 1; k <= n; ++k) {
        nsout = k == n ? outlets : short(1);
        double h = h0;
        if (g.holdup) {
            // Each segment holds its own contents: its outlet as the last time step left it.
            const double f = 1e-15 / (sinp->flow[0] + 1e-30);
            if (!(sout->flow[0] > 0.0f))
                scopy(1, 1, f);
            if (stepping) {
                if (!getOutletProfile(unit, k, h)) {
                    scopy(1, 1, f);
                    h = g.heldAtStart;
                }
            } else if (initialise) {
                scopy(1, 1, f);
                h = g.heldAtStart;
            }
            BackupSout(unit);
        }
        g.step = k;
        const bool ran = sinp->pres[0] > 1e-6f && g.floorSegment == 0 && g.chokeSegment == 0;
        if (ran)
            pipe_segment();
        // The pressure is carried from segment to segment in double precision: a segment's drop
        // below the single-precision step of the pressure (3e-5 psi near 300 psia) would be lost
        // in its outlet stream, while the line's printed drop sums them all.
        if (ran)
            carriedPressure -= double(P(11));
        if (g.holdup) {
            const float volume[1] = {lineVolume()};
            float held = float(h);
            ProcessHoldups(unit, volume, &held);
            h = held;
            heldSum += h;
        }
        for (int p : Summed)
            sum[std::size_t(p)] += P(p);
        for (int p : Averaged)
            sum[std::size_t(p)] += P(p);
        if (P(26) > 0.0f) {
            ++vapourSegments;
            for (int p : VapourAveraged)
                sum[std::size_t(p)] += P(p);
        }
        if (P(27) > 0.0f) {
            ++liquidSegments;
            for (int p : LiquidAveraged)
                sum[std::size_t(p)] += P(p);
        }
        if (k % refine == 0)
            putOutletProfile(unit, double(k) * P(5), h, k / refine);
        outletAsInlet();
        if (ran && carriedPressure > 1e-8)
            sinp->pres[0] = float(carriedPressure);
        if (k == 1)
            for (int j = 0; j < 6; ++j) {
                P(211 + j) = P(217 + j);
                P(217 + j) = 0.0f;
            }
    }
    nsout = outlets;
    g.carrying = false;
    if (g.holdup)
        P(240) = float(heldSum / n);
    *sinp = savedInlet;
    // A length the segments took by default is the line's whole length from here on.
    P(5) = length <= 0.0f && P(5) > 0.0f ? P(5) * float(n) : length;
    P(7) = elevation;
    for (int p : Summed)
        P(p) = float(sum[std::size_t(p)]);
    for (int p : Averaged)
        P(p) = float(sum[std::size_t(p)] / n);
    if (vapourSegments > 0)
        for (int p : VapourAveraged)
            P(p) = float(sum[std::size_t(p)] / vapourSegments);
    if (liquidSegments > 0)
        for (int p : LiquidAveraged)
            P(p) = float(sum[std::size_t(p)] / liquidSegments);
    P(22) = float(std::max(1e-8, double(sinp->pres[0]) - P(11)));
    // The outlet leaves at the pressure printed: the inlet's less the segments' summed drops.
    if (sout->pres[0] > 0.0f && std::fabs(double(sout->pres[0]) - P(22)) <= 1e-4 * P(22))
        sout->pres[0] = P(22);
    g.segments = 1;
}

/// The speed at the line's outlet [ft/s], where a gas whose pressure falls along the line flows
/// fastest: the outlet's phases at its own state, in the line's inside diameter.
double outletVelocity()
{
    const double d = P(48) > 0.0f ? P(48) : P(3);
    if (!(d > 0.0) || !(sout->pres[0] > 0.0f) || !(sout->temp[0] > 0.0f))
        return 0.0;
    const SINPUTS savedInlet = *sinp;
    std::array<float, 251> saved {};
    std::copy_n(uspec, saved.size(), saved.begin());
    outletAsInlet();
    int method = int(P(2));
    if (method < 1)
        method = 3;
    const Phases ph = segmentPhases(method);
    *sinp = savedInlet;
    std::copy_n(saved.begin(), saved.size(), uspec);
    double q = 0.0;
    if (ph.Wv > 0.0 && ph.rhov > 0.0)
        q += ph.Wv / ph.rhov;
    if (ph.Wl > 0.0 && ph.rhol > 0.0)
        q += ph.Wl / ph.rhol;
    return 0.0509 / (d * d) * q;
}

/// The density [lb/ft3] of the fluid of the unit's inlet slot as the line's segments take it: its
/// phases' mass over their volume, or 0 where it has none.
double inletMixtureDensity()
{
    int method = int(P(2));
    if (method < 1)
        method = 3;
    const Phases ph = segmentPhases(method);
    double q = 0.0;
    if (ph.Wv > 0.0 && ph.rhov > 0.0)
        q += ph.Wv / ph.rhov;
    if (ph.Wl > 0.0 && ph.rhol > 0.0)
        q += ph.Wl / ph.rhol;
    return q > 0.0 ? (ph.Wv + ph.Wl) / q : 0.0;
}

/// The fluid's density at the line's inlet and at its outlet [lb/ft3], each at its own state.
std::pair<double, double> endDensities()
{
    if (!(sinp->pres[0] > 0.0f) || !(sout->pres[0] > 0.0f) || !(sout->temp[0] > 0.0f))
        return {0.0, 0.0};
    const SINPUTS savedInlet = *sinp;
    std::array<float, 251> saved {};
    std::copy_n(uspec, saved.size(), saved.begin());
    const double in = inletMixtureDensity();
    outletAsInlet();
    const double out = inletMixtureDensity();
    *sinp = savedInlet;
    std::copy_n(saved.begin(), saved.size(), uspec);
    return {in, out};
}

/// The fastest the fluid flows along the line [ft/s]: the larger of the segments' mean and the
/// outlet's speed.
double worstVelocity()
{
    return std::max(double(P(17)), outletVelocity());
}

void pipe_pass()
{
    // The march takes at most 1000 segments: more given are held there, the record keeping the
    // number used (the one the report prints) and the run's warnings naming the input.
    if (P(106) > 1000.0f) {
        tav::noteRunWarning("Pipe " + std::to_string(int(P(1))) +
                            ": parameter 106, the number of segments, " +
                            std::to_string(int(P(106))) +
                            ", is held to 1000, the most the line "
                            "is marched in; 1000 used.");
        P(106) = 1000.0f;
    }
    int n = int(P(106));
    // The gas-flow equation given the outlet's pressure finds the line's flow in one segment.
    if (int(P(2)) == 1 && int(P(9)) == 5 && lineState().targetOutlet > 0.0)
        n = 1;
    n = std::clamp(n, 1, 1000);
    const int option = int(P(9));
    const bool designs = option == 1 || option == 2 || option == 3 || option == 6;
    if (designs) {
        // A design option sizes the line from its inlet's state (one segment); the size found is
        // then rated as a given one, so that its drop is the march's below.
        const float statusBefore = uspec[0];
        pipe_march(1, 1);
        // The sizing's smaller trial sizes that choked are not the line: the size found is
        // rated below, and says so itself where it chokes.
        if (int(uspec[0]) == SonicInlet && int(statusBefore) != SonicInlet)
            uspec[0] = statusBefore;
        g.ratesDesign = true;
    }
    // The long-line equation (method 1) finds a gas line's choke for the line as a whole: a line
    // that cannot pass its flow chokes at its outlet, where its segments marched at that flow do
    // not arrive (their drops, each formed for a flow above the line's sonic-limited one, take
    // all the pressure part way). Such a line is the equation's one segment, and the run says so.
    // (One segment is its own probe: a choked line is not refined into steps either.)
    const bool probesChoke = int(P(2)) == 1 && !g.holdup && Dynamics == 0;
    bool chokedWhole = false;
    const auto rateLine = [&] {
        if (probesChoke) {
            pipe_march(1, 1);
            chokedWhole = lineState().maxFlow > 0.0 && P(26) > 0.0f && !(P(27) > 0.0f);
            if (chokedWhole || n == 1)
                return;
        }
        pipe_march(n, 1);
    };
    rateLine();
    // A gas's density falls with its pressure along the line, and a segment's drop is formed from
    // its inlet's: where the fluid's properties come from its own flashes in a steady line, each
    // segment is run in twice as many steps until the line's drop (and the heat a line exchanging
    // heat with its surroundings takes) changes by less than a thousandth of itself (or 0.01 psi
    // and 1e-6 of the inlet's enthalpy flow), so that the drop is the march's whatever the segment
    // count given, and the printed averages are those of the steps used. The given size's rating,
    // a design's rating of the size it found and the inlet pressure of option 4 all take it.
    // A liquid that flashes on its way (its outlet holds vapour) is refined as well: a segment
    // formed from its liquid inlet alone knows nothing of the vapour that speeds the flow up
    // further down. The long-line equation (method 1 on a gas) takes the line's mean state
    // itself; a method-1 line carrying liquid is computed by the other methods, and refined.
    // A gas line that rises or falls is refined too: the equation's friction is formed for the
    // horizontal line, its head beside it from the inlet's pressure, while the gas's pressure
    // falls with both along the line (a methane line rising 5000 ft over 100 000 ft fell
    // 10 psi short of its march).
    const bool gasEquation =
        int(P(2)) == 1 && P(26) > 0.0f && !(P(27) > 0.0f) && std::fabs(P(7)) < 1e-5f;
    // So is a line exchanging heat with its surroundings: its fluid's density and viscosity
    // follow its temperature down the line (a water line cooled from 300 F to 40 F in one
    // segment took the inlet's viscosity, a fifth of the line's mean, and fell 22 % short).
    const bool flashes = !g.suppressFlash && sout->vfrac[0] > 0.0f;
    const bool exchanges = int(P(23)) == 2 && P(109) != 0.0f;
    // So is any fluid whose density differs between the line's ends by more than a small share,
    // whatever its phase is called: a dense carbon dioxide falling 5000 ft, 7 % denser at its
    // outlet, took its whole head at the inlet's density and fell 4 % of its drop short.
    bool densityMoves = false;
    // (Only a line not refined already is looked at, and only one with an outlet.)
    if (!(P(26) > 0.0f || flashes || exchanges) && !gasEquation && !g.suppressFlash && !g.holdup &&
        Dynamics == 0 && int(P(25)) == 0 && g.floorSegment == 0 && !chokedWhole &&
        sout->pres[0] > float(tav::PipeOutletFloor)) {
        const auto [rhoIn, rhoOut] = endDensities();
        densityMoves = rhoIn > 0.0 && rhoOut > 0.0 && std::fabs(rhoOut - rhoIn) > 5e-3 * rhoIn;
    }
    const bool compressible = (P(26) > 0.0f || flashes || exchanges || densityMoves) &&
                              !gasEquation && int(P(25)) == 0 && Dynamics == 0 && !g.holdup &&
                              !g.suppressFlash;
    const double allowance = P(10);
    // A gas line by the long-line equation is sized again as the other lines are, unrefined.
    const bool resizes =
        compressible || (gasEquation && !g.suppressFlash && (option == 2 || option == 6));
    for (int size = 0; resizes && size < 100; ++size) {
        double drop = P(11), heat = P(109), friction = P(19), density = P(16);
        double chokedAt = g.chokeSegment > 0 ? g.chokeDistance : -1.0;
        // A march that ran out of pressure has no drop to refine: the line has no outlet.
        for (int refine = 2;
             compressible && !chokedWhole && n * refine <= 1024 && g.floorSegment == 0;
             refine *= 2) {
            pipe_march(n, refine);
            // A line that chokes is refined until the distance where it chokes settles.
            if (g.chokeSegment > 0 || chokedAt >= 0.0) {
                const double at = g.chokeSegment > 0 ? g.chokeDistance : -1.0;
                // (Its steps are first made short beside the line: a long segment's secant
                // chokes where the line may not.)
                if (at >= 0.0 && chokedAt >= 0.0 && n * refine >= 128 &&
                    std::fabs(at - chokedAt) <= 2e-3 * P(5))
                    break;
                chokedAt = at;
                if (at >= 0.0)
                    continue;
            }
            const double next = P(11), nextHeat = P(109);
            const double heatTolerance =
                1e-3 * std::fabs(nextHeat) + 1e-6 * std::fabs(double(sinp->enth[0])) + 1e-3;
            // The drop is judged against the outlet's pressure too: a gas line that loses most of
            // its pressure (a tall riser) carries its drop's error into the outlet's entropy by
            // R ln of the outlet pressure, which a thousandth of the drop would leave off by a
            // few Btu/(h R).
            const double outlet = std::max(double(sinp->pres[0]) - next, 0.0);
            const double dropTolerance =
                std::min(1e-3 * std::fabs(next) + 0.01, 1e-3 * outlet + 0.002);
            // A liquid whose last step starts without vapour and flashes in it has its flashing
            // part still formed from the liquid: the drop is not settled until a step starts in
            // two phases.
            const bool vapourIn = P(26) > 0.0f, vapourOut = sout->vfrac[0] > 0.0f;
            const bool flashingInLastStep = vapourOut && !vapourIn;
            // The averages printed are the steps': the friction and head a line's drop is made
            // of, and its mean density, settle with it (the drop of a rising gas line settles
            // first, a denser mean taking less friction and more head).
            const bool averagesSettled = std::fabs(P(19) - friction) <= dropTolerance &&
                                         std::fabs(P(16) - density) <= 1e-3 * std::fabs(P(16));
            if (!(vapourIn || vapourOut || exchanges || densityMoves) ||
                (!flashingInLastStep && std::fabs(next - drop) <= dropTolerance &&
                 std::fabs(nextHeat - heat) <= heatTolerance && averagesSettled))
                break;
            drop = next;
            heat = nextHeat;
            friction = P(19);
            density = P(16);
        }
        // Option 2 sizes the line for the friction drop per 100 ft allowed: where the march's
        // drop exceeds it, the next size is rated. Option 6 sizes it for a maximum velocity,
        // found from the inlet's state: a gas speeds up as its pressure falls, so where it flows
        // faster than the limit further down (at the outlet), the line is widened by the
        // square root of the ratio, and rated again.
        // A size whose march ran out of pressure has no outlet to take the speed of: the next
        // size is rated (a speed formed at 1e-8 psia had widened a line to 55 000 ft).
        const bool noOutlet = g.floorSegment > 0 && (option == 2 || option == 6);
        const bool tooSteep = option == 2 && allowance > 0.0 && P(24) > allowance;
        double widen = 0.0;
        if (option == 6 && P(150) > 0.0f && !noOutlet) {
            const double v = worstVelocity();
            if (v > P(150) * (1.0 + 1e-3))
                widen = std::sqrt(v / P(150)) * (1.0 + 2e-4);
        }
        if (!tooSteep && !noOutlet && !(widen > 0.0))
            break;
        double inside = 0.0, nominal = 0.0;
        const double d = P(48) > 0.0f ? P(48) : P(3);
        // Past the schedule's largest size the line stays at it.
        if (P(4) > 0.0f &&
            !next_sch_size_flag(P(4), std::max(d + 0.0001, d * widen), inside, nominal))
            break;
        // A line of no schedule too steep for its allowance is widened by the fifth root of
        // the ratio of its drop per 100 ft to the one allowed (the friction drop goes as the
        // size to the fifth), so that its size is the one whose drop is the allowance.
        if (!(P(4) > 0.0f) && tooSteep && !noOutlet && !(widen > 0.0))
            widen = std::pow(P(24) / allowance, 0.2) * (1.0 + 2e-5);
        if (!(P(4) > 0.0f))
            inside = nominal = widen > 0.0 ? d * widen : d + 0.25;
        P(3) = float(P(4) > 0.0f ? nominal : inside);
        rateLine();
    }
    g.ratesDesign = false;
    if (chokedWhole && n > 1) {
        char text[300];
        std::snprintf(text, sizeof text,
                      "Warning: pipe %d: the gas chokes at the line's outlet: the line is "
                      "computed in one segment by the isothermal gas-flow equation, not in the "
                      "%d segments of parameter 106, whose march at this flow has no outlet.",
                      int(P(1)), n);
        tav::notePassWarning(text);
    }
    // A line sized for a maximum velocity that it still passes somewhere (where the size could
    // not be rated again) says so: the velocity printed is then not the limit asked for.
    if (option == 6 && P(150) > 0.0f) {
        const double v = worstVelocity();
        if (v > P(150) * (1.0 + 2e-3)) {
            tav::notePassWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                 ": the fluid reaches " + tav::jobUnitText(v, 24, 4) +
                                 " in the line, above the maximum velocity of " +
                                 tav::jobUnitText(P(150), 24, 4) + " it was sized for.");
        }
    }
}

// ---- the flow search of option 5 ----

/// Carries the line's flow onto the chain the flow comes from: upstream of the inlet for forward
/// flow; for reverse flow the chain below the stream it comes from (the inlet slot when the loader
/// swapped the slots, the outlet connection otherwise).
void fixChain(bool swapped, bool reversed)
{
    const short self = short(P(1));
    if (swapped && sinp->id[0] > 0)
        FixDownStreamFlowRate(sinp->id[0], self, sinp->flow[0], 1);
    else if (reversed && sout->id[0] > 0)
        FixDownStreamFlowRate(sout->id[0], self, sinp->flow[0], 1);
    else if (!reversed && sinp->id[0] > 0)
        FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], 0);
}

/// The largest flow the line passes from its inlet pressure: the flow whose drop takes the whole
/// inlet pressure, by a secant search on the inlet flow. The inlet mass flow when found, else 0.
double maximumFlow(int method)
{
    if (method == 1)
        return inletMass();
    const SINPUTS keepIn = *sinp;
    const SOUTPUTS keepOut = *sout;
    std::array<float, 251> keepParams {};
    std::copy_n(uspec, 251, keepParams.begin());
    const bool keepSuppress = g.suppressFlash;
    const bool keepFailed = g.passFlashFailed;
    bool failed = false;
    g.suppressFlash = true;
    auto residual = [&] {
        pipe_pass();
        failed = failed || g.passFlashFailed;
        const double Pin = sinp->pres[0];
        return (P(108) - (Pin - P(11))) / Pin;
    };
    double found = 0.0;
    double factor = 1.0;
    for (int it = 0; it < 50; ++it) {
        sscale(1, factor);
        const double F = sinp->flow[0];
        const double r = residual();
        if (std::fabs(r) < 0.1 * ptol) {
            found = inletMass();
            break;
        }
        sscale(1, 1.001);
        const double r2 = residual();
        sscale(1, 1.0 / 1.001);
        const double slope = (r2 - r) / (0.001 * F);
        if (slope == 0.0)
            break;
        const double Fn = std::max(1e-6, F - r / slope);
        factor = std::clamp(Fn / F, 0.8, 1.2);
    }
    g.suppressFlash = keepSuppress;
    g.passFlashFailed = keepFailed;
    *sinp = keepIn;
    *sout = keepOut;
    std::copy_n(keepParams.begin(), 251, uspec);
    // A search through a pass whose phases did not converge finds no flow.
    return failed ? 0.0 : found;
}

double g_flowTarget = 0.0;

short pipe_flow_residual(short, double* x, double* err, double* absErr)
{
    const double F = sinp->flow[0];
    if (F > 0.0)
        sscale(1, *x / F);
    pipe_pass();
    *err = (sout->pres[0] - g_flowTarget) / (g_flowTarget + 1e-20);
    *absErr = std::fabs(*err);
    return 0;
}

void unableToFindOutlet()
{
    char text[100];
    std::snprintf(text, sizeof text, "Unable to determine the outlet pressure of pipe %d.",
                  int(P(1)));
    Ignore_Msg = 0;
    Disp_Error_String(text);
    Esc_Calc = 1;
}

/// True when the run holds a pressure node.
bool runHasNode()
{
    for (short id : tav::allUnitIds()) {
        EBUFFER e {};
        if (tav::findUnitRec(id, e) && e.type == tav::unitCode(tav::UnitType::Node))
            return true;
    }
    return false;
}

/// Option 5: the flow that the end pressures drive through the line. False when the run stops.
bool findFlow(int method)
{
    double Pd = 0.0;
    if (sout->id[0] > 0)
        Pd = tav::net::feltPressure(sout->id[0], true);
    if (!(Pd > 0.0))
        Pd = sout->pres[0];
    if (!(Pd > 0.0))
        Pd = P(22);
    if (!(Pd > 0.0)) {
        unableToFindOutlet();
        return false;
    }
    const short self = short(P(1));
    // A time step that changed nothing the last solution depends on keeps its flow.
    if (Dynamics != 0 && system_time > 0.0f) {
        const double change =
            std::fabs(P(162) - sinp->pres[0]) + std::fabs(P(163) - sinp->temp[0]) +
            std::fabs(P(164) - sinp->vfrac[0]) + std::fabs(std::fabs(P(165)) - inletMass()) +
            std::fabs(Pd - P(22)) / Pd;
        if (change < 1e-6) {
            pipe_pass();
            sinp->defined[0] = 1;
            sout->defined[0] = 1;
            return true;
        }
    }
    const bool scalable = sinp->id[0] > 0 && StreamScalable(sinp->id[0], self) != 0;
    const double flowBefore = sinp->flow[0];
    // The property source given is the one every trial uses, as rating does: only the job's own
    // properties (source 0) are frozen at the near-zero pass for the search and refined on the
    // line's march after it; given properties (1, 2) are the line's throughout.
    const float sourceGiven = P(25);
    const bool ownProperties = int(sourceGiven) == 0;
    // A pass at a near-zero flow: the phase split that later passes reuse, and the outlet
    // pressure the line holds without flow, which tells whether the flow runs backwards.
    {
        const SINPUTS keepIn = *sinp;
        const SOUTPUTS keepOut = *sout;
        g.suppressFlash = true;
        sscale(1, 1e-5 / sinp->flow[0]);
        pipe_pass();
        if (P(106) <= 1.0f && ownProperties)
            P(25) = 2.0f;
        const double vf = sinp->vfrac[0];
        g.reversed = Pd > sout->pres[0] && (vf <= 0.0001 || vf > 0.9999) && scalable;
        const double stillOutlet = sout->pres[0];
        *sinp = keepIn;
        *sout = keepOut;
        g.suppressFlash = false;
        // A flow driven backwards enters at the line's outlet and leaves at its inlet, at a
        // pressure only a node sets (as a reverse flow given in parameter 165 needs one): without
        // one the line has no answer, and fails by name. (Phase flows given, source 1, do not
        // move with the trial flow: the pass above tells no direction, and the search says what
        // it finds.)
        if (g.reversed && Dynamics == 0 && int(sourceGiven) != 1 && !runHasNode()) {
            g.reversed = false;
            P(25) = sourceGiven;
            tav::uop::failUnit(
                "Error: pipe " + std::to_string(int(P(1))) + ": no forward flow runs from its " +
                    "inlet's " + tav::jobUnitText(sinp->pres[0], 4, 6) + " to its outlet's " +
                    tav::jobUnitText(Pd, 4, 6) + " (the line holds " +
                    tav::jobUnitText(stillOutlet, 4, 6) +
                    " at its outlet without flow): the flow search (option 5) finds it running "
                    "backwards, and a reverse flow needs a node at its outlet; not calculated.",
                ReverseFlowWithoutNode);
            return false;
        }
        g.suppressFlash = true;
    }
    if (g.reversed) {
        const double inletPressure = sinp->pres[0];
        sinp->pres[0] = float(Pd);
        Pd = inletPressure;
        if (sout->flow[0] > 0.0f && sout->enth[0] != 0.0f) {
            std::copy_n(sout->comp[0], components(), sinp->comp[0]);
            sinp->flow[0] = sout->flow[0];
            sinp->temp[0] = sout->temp[0];
            sinp->enth[0] = sout->enth[0];
        }
        if (sdir)
            sdir->dir_in[0] = sdir->dir_out[0] = 1;
        P(7) = -P(7);
    }
    const double tol = std::clamp(0.001 * ptol, 1e-7, 1e-6);
    double fmin = 1e-20, fmax = 1e20;
    const double Pin = sinp->pres[0];
    auto passAt = [&](double F) {
        const double now = sinp->flow[0];
        if (now > 0.0)
            sscale(1, F / now);
        pipe_pass();
        return (sout->pres[0] - Pd) / (Pd + 1e-20);
    };
    bool done = false;
    if (std::fabs(P(7)) < 1e-5) {
        if (std::fabs(Pin - Pd) / (Pd + 1e-20) < 1e-6) {
            sscale(1, 1e-7 / sinp->flow[0]);
            done = true;
        } else if (std::fabs(Pin - Pd) < 0.001) {
            double upper = 1000.0;
            for (int k = 0; k < 10; ++k) {
                if (passAt(upper) < 0.0)
                    break;
                upper *= 10.0;
            }
            g_flowTarget = Pd;
            double x = 0, fx = 0;
            if (BiSec(1e-10, upper, 0.001 * ftol, &pipe_flow_residual, &x, &fx) == 1) {
                passAt(x);
                done = true;
            }
        }
    }
    // (A line that rises or falls is searched as the other methods' are: the equation's flow
    // for the outlet's pressure leaves the head out.)
    if (!done && method == 1 && std::fabs(P(7)) < 1e-5f) {
        // The gas-flow equation finds the flow in one pass, on the gas's own properties along
        // the line (not the near-zero pass's inlet phases).
        P(25) = sourceGiven;
        lineState().targetOutlet = Pd;
        pipe_pass();
        const double w = inletMass();
        if (lineState().gasFlow > 0.0 && w > 0.0)
            sscale(1, lineState().gasFlow / w);
        lineState().targetOutlet = 0.0;
        done = true;
    }
    double F = sinp->flow[0];
    const bool searched = !done;
    for (int it = 1; !done && it <= 50; ++it) {
        uspec[0] = 0.0f;
        if (it > 25 && fmax > fmin) {
            g_flowTarget = Pd;
            double x = 0, fx = 0;
            if (BiSec(fmin, fmax, 0.001 * ftol, &pipe_flow_residual, &x, &fx) == 1)
                passAt(x);
            else if (fmax > 1.001)
                uspec[0] = NoFlowFound;
            break;
        }
        const double err = passAt(F);
        if (err > 0.0)
            fmin = std::max(fmin, F);
        else
            fmax = std::min(fmax, F);
        if ((it >= 2 && std::fabs(err) < tol) || (it > 20 && std::fabs(err) < 10.0 * tol))
            break;
        const double dF = std::max(0.001 * F, 0.001);
        const double errUp = passAt(F + dF);
        const double s = (errUp - err) / dF;
        double factor = 1.0;
        if (sout->pres[0] >= 0.001f && s != 0.0) {
            double step = -err / s;
            if (err > 0.0 && step < 0.0)
                step = 100.0 * F;
            const double Fn = std::max(1e-6, F + step);
            if (F <= 1e-6 && Fn <= 1e-6)
                break;
            factor = Fn / F;
            factor = F > 1.0 ? std::clamp(factor, 0.3, 3.0) : std::clamp(factor, 0.1, 100.0);
        } else if (s == 0.0) {
            factor = std::fabs(P(19)) >= 0.0001f ? 0.1 : 10.0;
        } else {
            factor = 0.1;
        }
        F *= factor;
        if (it == 50)
            uspec[0] = NoFlowFound;
    }
    // The search above ran on the inlet's properties along the whole line; the flow is settled
    // on the line's own march (each segment flashed and refined as a rated line's is), from the
    // flow found, to the drop's own accuracy (a thousandth of itself, or 0.01 psi).
    if (searched && g.suppressFlash && uspec[0] != NoFlowFound && Dynamics == 0) {
        g.suppressFlash = false;
        // Each segment's phases from its own flash, not the near-zero pass's scaled.
        P(25) = sourceGiven;
        const double accuracy = std::max(tol, (1e-4 * std::fabs(Pin - Pd) + 0.002) / Pd);
        // A line whose fluid flashes on its way may run out of pressure at the flow the inlet's
        // phases gave (the vapour it makes speeds it up): the flows tried are kept between the
        // largest whose outlet lay above the target and the smallest below it or out of
        // pressure, and a step that leaves them, or a pass without an outlet, halves them.
        double Fs = sinp->flow[0], above = 0.0, below = 0.0;
        bool settled = false;
        // (A flow at which the gas chokes is one the line cannot pass: too large.)
        for (int it = 0; it < 40 && Fs > 0.0; ++it) {
            const double err = passAt(Fs);
            const bool outlet = g.floorSegment == 0 && g.chokeSegment == 0;
            if (outlet && std::fabs(err) <= accuracy) {
                settled = true;
                break;
            }
            if (outlet && err > 0.0)
                above = Fs;
            else
                below = Fs;
            double next = 0.0;
            if (outlet) {
                const double dF = std::max(1e-3 * Fs, 1e-6);
                const double errUp = passAt(Fs + dF);
                const double s = (errUp - err) / dF;
                if (g.floorSegment == 0 && g.chokeSegment == 0 && s != 0.0 && std::isfinite(s))
                    next = std::clamp(Fs - err / s, 0.5 * Fs, 2.0 * Fs);
            }
            if (!(next > 0.0) || (below > 0.0 && next >= below) || next <= above)
                next = above > 0.0 && below > 0.0 ? 0.5 * (above + below)
                       : below > 0.0              ? 0.5 * Fs
                                                  : 2.0 * Fs;
            Fs = next;
        }
        if (!settled)
            uspec[0] = NoFlowFound;
    }
    if (g.suppressFlash) {
        g.suppressFlash = false;
        pipe_pass();
    }
    sinp->defined[0] = 1;
    sout->defined[0] = 1;
    if (g.reversed) {
        std::swap(sinp->pres[0], sout->pres[0]);
        std::swap(sinp->temp[0], sout->temp[0]);
        std::swap(sinp->enth[0], sout->enth[0]);
        P(7) = -P(7);
    }
    if (sdir)
        sdir->fix_in[0] = sdir->fix_out[0] = self;
    // The flow found is the flow of the chain that feeds the line; a feed that may not be
    // scaled keeps its flow, and the line is computed at it.
    if (scalable || Dynamics != 0) {
        if (sinp->id[0] > 0)
            FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], g.reversed ? 1 : 0);
    } else if (flowBefore > 0.0 && sinp->flow[0] > 0.0f) {
        sscale(1, flowBefore / sinp->flow[0]);
        pipe_pass();
    }
    P(25) = sourceGiven;
    P(162) = sinp->pres[0];
    P(163) = sinp->temp[0];
    P(164) = sinp->vfrac[0];
    // The mass flow found, negative when it runs from the outlet connection to the inlet.
    P(165) = float(g.reversed ? -inletMass() : inletMass());
    P(166) = sinp->flow[0] > 10.0f ? sinp->flow[0] : 0.0f;
    return true;
}

} // namespace

std::vector<PipeProfilePoint> readPipeProfile(short unit)
{
    std::vector<PipeProfilePoint> points;
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, "PIPE", &existed);
    if (fd < 0)
        return points;
    std::vector<float> rec(profileRecordSize() / 4);
    const std::size_t bytes = rec.size() * 4;
    for (int k = 0; tav::fileReadAt(fd, rec.data(), bytes, std::int64_t(k) * std::int64_t(bytes)) ==
                    std::int64_t(bytes);
         ++k) {
        PIPE_PROFILE head {};
        std::memcpy(&head, rec.data(), sizeof head);
        PipeProfilePoint p;
        p.distance = head.distance;
        p.T = head.temp;
        p.P = head.pres;
        p.vf = head.vfrac;
        p.H = head.enth;
        p.F = head.flow;
        p.holdup = head.holdup;
        p.flows.assign(rec.begin() + sizeof head / 4, rec.end());
        points.push_back(std::move(p));
    }
    tav::fileClose(fd);
    return points;
}

namespace {

/// A shut-off line's results: its outlet is its inlet copied, so that the line prints no drop,
/// the outlet's pressure and the inside diameter of the size given (no flow to rate it with).
void shutOffResults()
{
    for (int n : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 26, 27, 105, 107, 109})
        P(n) = 0.0f;
    P(22) = sout->pres[0];
    if (P(3) > 0.0f) {
        LoadSchTable();
        P(48) = float(sch_inside_diameter(P(4), P(3)));
        FreeSchTable();
    }
}

/// A nominal size (parameter 3) whose schedule (parameter 4) the schedule table does not list
/// for it takes the inside diameter interpolated between the size's listed schedules: the run
/// names the size, the schedule, the schedules it rests on and the wall used, and the unit's
/// status says it (message 6278) where no other status is set. The schedule table is loaded.
void noteScheduleInterpolated()
{
    if (!(P(4) > 0.0f) || !(P(3) > 0.0f))
        return;
    const std::string used = schedule_interpolated_text(P(4), P(3));
    if (used.empty())
        return;
    tav::noteRunWarning("Warning: pipe " + std::to_string(int(P(1))) + ": " + used);
    if (uspec[0] == 0.0f)
        uspec[0] = float(ScheduleInterpolated);
}

/// The line ran out of pressure in the segment the march noted: the unit fails naming that
/// segment, the allowed minimum and the drop to there against the inlet's pressure, which alone
/// are the cause (no state beyond is calculated).
void failAtFloor()
{
    const int unit = int(P(1));
    const std::string why =
        "pipe " + std::to_string(unit) + ": its pressure falls below the allowed minimum of " +
        tav::jobUnitText(tav::PipeOutletFloor, 4) + " in segment " +
        std::to_string(g.floorSegment) + " of " + std::to_string(g.segmentsGiven) + ", " +
        tav::jobUnitText(g.floorDistance, 11) + " from its inlet: the line's drop to there, " +
        tav::jobUnitText(g.floorDrop, 5) + ", exceeds its inlet pressure, " +
        tav::jobUnitText(g.lineInlet, 4) + ", and the line has no outlet";
    tav::noteUnitStatusReason(unit, OutletVacuum, why);
    prnmsg(tav::StatusReasonMessage, why.c_str());
    uspec[0] = -OutletVacuum;
}

} // namespace

void pipe()
{
    if (!sinp || !sout)
        return;
    g = {};
    lineState() = {};
    g.holdup = Dynamics != 0 && nsout == 1 && P(241) != 0.0f;
    g.heldAtStart = P(240);
    g.loaded = *sout;
    lineState().frictionForm = int(P(168));
    g.rigorous = !(P(44) > 0.0f) && int(P(23)) == 2 && P(45) > 0.0f;
    // Elevation or angle: the rigorous heat transfer (thermal mode 2) takes an angle, unless the
    // line is given an elevation change and no angle, which would be left unused.
    if (int(P(234)) == 0)
        P(234) = int(P(23)) == 2 && !(P(7) != 0.0f && P(208) == 0.0f) ? 2.0f : 1.0f;
    if (int(P(234)) == 1 && P(5) > 0.0f)
        P(208) = float(std::asin(std::clamp(P(7) / P(5), -1.0f, 1.0f)) * 180.0 / Pi);
    else if (int(P(234)) == 2)
        P(7) = float(std::sin(P(208) * Pi / 180.0) * P(5));
    const float keepMethod = P(2), keepElevation = P(7), keepOption = P(9);
    // The outlet pressure asked of an inlet-pressure search (option 4), which its trials write.
    const float outletAsked = P(22);
    const float roughnessGiven = P(6);
    // The fittings' equivalent length (46) is the line's result, from the fittings' counts: a
    // value found in the record that the calculation does not reach again was given, not used.
    const float fittingsLengthFound = P(46);
    // With a given flow (parameter 167) the loader puts a reversed line's streams on the sides the
    // flow enters and leaves.
    const bool swapped = sdir && int(P(167)) == 2 && sdir->dir_in[0] == 1;
    g.methodGiven = int(P(2)) < 1 ? 3 : int(P(2));
    P(CorrelationsUsed) = 0.0f;
    if (!InitializingFlows)
        P(174) = P(175) = 0.0f;
    for (int n = 36; n <= 43; ++n)
        P(n) = 0.0f;
    for (int n : {105, 107, 108, 109})
        P(n) = 0.0f;
    // Method 1 on a gas is the isothermal gas equation, which holds the inlet's temperature: a
    // thermal mode or a coefficient given is not followed, and the run says so.
    const bool gasLine = g.methodGiven == 1 && sinp->vfrac[0] >= 0.99f;
    if ((gasLine || int(P(23)) == 1) && (P(44) > 0.0f || P(45) > 0.0f))
        tav::notePassWarning("Warning: Pipe " + std::to_string(int(P(1))) +
                             " is isothermal: its coefficient U (parameter 44) and ambient "
                             "temperature (parameter 45) are not used; the heat it prints is "
                             "what holds the inlet's temperature.");
    else if (gasLine && int(P(23)) != 1 && sinp->flow[0] > 0.0f)
        tav::notePassWarning("Warning: pipe " + std::to_string(int(P(1))) +
                             ": method 1, the isothermal gas equation, holds the line at its "
                             "inlet's temperature: thermal mode " +
                             std::to_string(int(P(23))) +
                             " (parameter 23) is not followed, and the heat printed (parameter "
                             "109) is the one that holds it.");
    // The line is computed at one size: the diameters of further cases are not.
    if ((P(34) > 0.0f || P(35) > 0.0f) && !InitializingFlows) {
        const bool both = P(34) > 0.0f && P(35) > 0.0f;
        tav::notePassWarning(
            "Warning: pipe " + std::to_string(int(P(1))) + ": " +
            (both           ? "the second and third case diameters (parameters 34 and 35) are"
             : P(34) > 0.0f ? "the second case diameter (parameter 34) is"
                            : "the third case diameter (parameter 35) is") +
            " not used: the line is computed at its one diameter (parameter 3, or the size its "
            "sizing option finds).");
    }
    for (int n = 154; n <= 161; ++n)
        P(n) = 0.0f;
    if (sdir && (iauto == 0 || P(173) != 0.0f))
        for (int k = 0; k < NumSlots; ++k)
            sdir->dir_in[k] = sdir->dir_out[k] = 0;

    if (iauto == 1 && nsout == 1) {
        fcopy(1, 1);
        xflash(1);
        xflash(-1);
        hcopy(1, 1);
        xflash(1);
        xflash(-1);
    }
    int option = int(P(9));
    if (!(sinp->flow[0] > 0.0f))
        return;
    if (sinp->defined[0] == 0 && iauto == 1 && option != 4)
        return;
    if (option == 4 && sout->defined[0] == 0) {
        // The outlet pressure is the outlet stream's when it is given, else parameter 22's: the
        // outlet starts from the inlet's state at that pressure.
        if (!(P(22) > 0.0f) || sinp->defined[0] == 0) {
            if (sinp->defined[0] == 0)
                return;
            prnmsg(NoOutletPressure);
            uspec[0] = tav::failureStatus(NoOutletPressure);
            tav::uop::clearOutletSlots();
            return;
        }
        fcopy(1, 1);
        hcopy(1, 1);
        sout->pres[0] = P(22);
        xflash(-1);
    }
    if (P(167) != 0.0f) {
        // A line given its flow, or forced into rating, is rated at the diameter given: a
        // sizing option asked for is not used, and the run says so.
        if (option != 0 && !InitializingFlows)
            tav::notePassWarning("Warning: pipe " + std::to_string(int(P(1))) + ": sizing option " +
                                 std::to_string(option) + " (parameter 9) is not used: flow mode " +
                                 std::to_string(int(P(167))) +
                                 " (parameter 167) rates the line at the diameter given.");
        option = 0;
        P(9) = 0.0f;
    }
    int method = g.methodGiven;
    const double vfIn = sinp->vfrac[0];
    if (P(170) != 0.0f && (method == 2 || method == 3 || method == 6) &&
        ((method == 2 && vfIn > 0.98) || vfIn > 0.9999)) {
        // The record keeps the method given, so that a later feed of liquid takes it again; the
        // report prints the method used (from the correlations the line used), and the run
        // names the switch. The line's heat balance stays that of the method given and its
        // thermal mode (2 where a coefficient and an ambient temperature are given): only the
        // drop is the isothermal equation's.
        char text[400];
        std::snprintf(text, sizeof text,
                      "Warning: pipe %d: method %d was given for a vapour feed (vapour fraction "
                      "%.4f); parameter 170 = %g switches its pressure drop to the isothermal gas "
                      "method (1), printed as the method used; its outlet temperature follows "
                      "thermal mode %d (parameter 23).",
                      int(P(1)), method, vfIn, double(P(170)),
                      P(44) > 0.0f && P(45) > 0.0f ? 2 : int(P(23)));
        tav::notePassWarning(text);
        method = 1;
        P(2) = 1.0f;
    }
    if (method >= 11 && method <= 20) {
        // User-added pipe models need the user-model library, which this build does not load.
        prnmsg(NotAvailable, int(P(1)));
        uspec[0] = -NotAvailable;
        P(2) = keepMethod;
        return;
    }
    // Typical sizing is a single-phase design, from each phase's flow alone: a feed flowing in
    // two phases is sized by option 3 (two-phase), or rated or designed for its drop.
    if (option == 1 && vfIn > 1e-4 && vfIn < 0.9999) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: pipe %d: sizing option 1 (parameter 9) designs a single-phase line, "
                      "and its feed flows in two phases (vapour fraction %.4f): option 3 designs a "
                      "two-phase line, option 2 one for an allowed drop; not calculated.",
                      int(P(1)), vfIn);
        P(2) = keepMethod;
        tav::uop::failUnit(text, TypicalSizingOfTwoPhases);
        return;
    }
    const int flowMode = int(P(167));
    const short self = short(P(1));
    bool scalable = true;
    if (flowMode > 1 && !InitializingFlows) {
        // The line passes a given mass flow: the feed chain is scaled to it.
        const double w = inletMass();
        if (w > ftol)
            P(171) = float(w);
        double E = ShutOffMassFlow;
        bool given = true;
        if (flowMode == 2 || flowMode == 3) {
            E = P(165);
            given = E != 0.0;
            g.reversed = E < 0.0;
            if (given && sdir)
                sdir->dir_in[0] = sdir->dir_out[0] = g.reversed ? 1 : 0;
            E = std::fabs(E);
        }
        if (given && w > 0.0) {
            sscale(1, E / w);
            const short upstream = g.reversed ? sout->id[0] : sinp->id[0];
            scalable = swapped || (upstream > 0 && StreamScalable(upstream, self) != 0);
            if (scalable)
                fixChain(swapped, g.reversed);
            else if (E > 1.001 * w) {
                g.rescaleTo = w;
            }
            P(165) = float(g.reversed ? -E : E);
        }
        if (flowMode == 4) {
            tav::notePassWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                 " is shut off (parameter 167 = 4): its feed is cut to the run's "
                                 "shut-off flow, " +
                                 tav::jobUnitText(ShutOffMassFlow, 16, 4) +
                                 ", and copied to its outlet; no drop is calculated.");
            scopy(1, 1, 1.0);
            shutOffResults();
            P(2) = keepMethod;
            P(9) = keepOption;
            return;
        }
    }
    if (flowMode == 2 && g.reversed)
        P(7) = -P(7);
    LoadSchTable();
    lineState().temperature = sinp->temp[0];
    lineState().molecularWeight = sinp->flow[0] > 0.0f ? inletMass() / sinp->flow[0] : 0.0;
    const double d = P(48) > 0.0f ? P(48) : P(3);
    const bool isothermal = method == 1 || int(P(23)) == 1;
    // The feed's pressure (option 4) and flow (option 5) as given: the search replaces them.
    const double pressureGiven = sinp->pres[0], flowGiven = sinp->flow[0];
    if (option == 4) {
        if (sinp->pres[0] < sout->pres[0])
            sinp->pres[0] = sout->pres[0] + 0.01f;
        if (sout->vfrac[0] >= 1.0f && sout->temp[0] > 0.0f && sout->pres[0] > 0.0f && d > 0.0) {
            const double k = cpcv(sout->comp[0], sout->temp[0], sout->pres[0], 1);
            const double Ps = sonic_pressure(lineState().molecularWeight, inletMass(), d,
                                             sout->temp[0], k, isothermal);
            if (sout->pres[0] < Ps) {
                sout->pres[0] = float(Ps);
                prnmsg(SonicOutlet);
                uspec[0] = SonicOutlet;
                g.outletAtSonic = true;
            }
        }
    } else if (vfIn > 0.9 && d > 0.0) {
        const double k = cpcv(sinp->comp[0], sinp->temp[0], sinp->pres[0], 1);
        lineState().kappa = k;
        const double Ps = sonic_pressure(lineState().molecularWeight, inletMass(), d, sinp->temp[0],
                                         k, isothermal);
        if (sinp->pres[0] < Ps && option != 5) {
            prnmsg(SonicInlet);
            uspec[0] = SonicInlet;
        }
    }

    // The default roughness is the one used where a correlation the line used reads it (the
    // Darcy forms of the gas, single-phase, Baker and slurry methods) or the fittings' equivalent
    // length does; Hazen and Williams, Fritzsche and Beggs and Brill's smooth-pipe friction do
    // not, and the record keeps the value given, with nothing said of a default.
    const auto nameRoughness = [&] {
        if (roughnessGiven > 0.0f)
            return;
        constexpr int ReadRoughness = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 7);
        P(6) = roughnessGiven;
        if ((int(P(CorrelationsUsed)) & ReadRoughness) != 0 || P(46) > 0.0f)
            tav::useDefaultInput(P(6), DefaultRoughness, "Pipe " + std::to_string(int(P(1))), 6,
                                 "the absolute roughness", "0.00015 ft");
    };
    bool ran = true;
    int useMethod = 0; // the method printed in place of the one asked, where it replaced it
    if (option == 5) {
        ran = findFlow(method);
        if (!ran && uspec[0] == -float(ReverseFlowWithoutNode)) {
            P(2) = keepMethod;
            P(9) = keepOption;
            P(7) = keepElevation;
            FreeSchTable();
            nameRoughness();
            return;
        }
    } else {
        const double outletGiven = sout->pres[0];
        bool found = option != 4;
        // The inlet pressure is searched until the outlet lies within a thousandth of the run's
        // pressure tolerance of the one given (as the flow of option 5 is): the run's tolerance
        // itself, a thousandth of the pressure, would end a search a psi off at 1000 psia. A
        // search that does not get there but ends within the run's tolerance takes its closest
        // trial and names the miss; one that does not get that far fails.
        const double tight = std::clamp(1e-3 * ptol, 1e-7, 1e-6);
        double closest = 0.0, closestErr = HUGE_VAL;
        for (int it = 0; it < 50; ++it) {
            if (option == 4)
                xflash(1);
            pipe_pass();
            if (option != 4)
                break;
            // An inlet pressure at which the gas chokes in the line is too low for the flow: the
            // next trial is raised.
            if (g.chokeSegment > 0) {
                sinp->pres[0] = float(1.05 * sinp->pres[0] + 1.0);
                continue;
            }
            const double err = (sout->pres[0] - outletGiven) / (outletGiven + 0.001);
            if (std::fabs(err) < closestErr) {
                closestErr = std::fabs(err);
                closest = sinp->pres[0];
            }
            if (std::fabs(err) < tight) {
                found = true;
                break;
            }
            const double Pin = sinp->pres[0], dP = 0.001 * Pin;
            sinp->pres[0] = float(Pin + dP);
            xflash(1);
            pipe_pass();
            const double err2 = (sout->pres[0] - outletGiven) / (outletGiven + 0.001);
            const double s = (err2 - err) / dP;
            sinp->pres[0] =
                float(s != 0.0 ? std::max(1e-5, Pin + std::clamp(-err / s, -5.0, 5.0)) : Pin + 3.0);
        }
        if (option == 4 && !found && closestErr < ptol) {
            sinp->pres[0] = float(closest);
            xflash(1);
            pipe_pass();
            found = true;
            tav::notePassWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                 " (option 4): the search of the inlet pressure ends at " +
                                 tav::jobUnitText(sinp->pres[0], 4, 7) + ", whose outlet, " +
                                 tav::jobUnitText(sout->pres[0], 4, 7) + ", is " +
                                 tav::jobUnitText(std::fabs(sout->pres[0] - outletGiven), 5, 3) +
                                 " off the " + tav::jobUnitText(outletGiven, 4, 7) +
                                 " given (within the run's pressure tolerance).");
        }
        // The last trial of the search is no answer.
        if (!found) {
            prnmsg(InletPressureNotFound);
            uspec[0] = tav::failureStatus(InletPressureNotFound);
            tav::uop::clearOutletSlots();
            // Its last trial's outlet is no result: the record keeps the pressure asked.
            P(22) = outletAsked;
            P(2) = keepMethod;
            P(9) = keepOption;
            P(7) = keepElevation;
            g.suppressFlash = false;
            nameRoughness();
            return;
        }
    }

    // A gas line given its flow (neither searching it nor its inlet pressure) whose outlet lies
    // below the pressure at which that flow turns sonic there cannot pass the flow: the march
    // went past the choke, and its outlet is no state the stream's flow reaches.
    // A design's line is judged at the size it found.
    const double dRated = P(48) > 0.0f ? P(48) : P(3);
    if (ran && flowMode == 0 && option != 4 && option != 5 && dRated > 0.0 &&
        sout->vfrac[0] >= 0.9999f && sout->temp[0] > 0.0f && sout->pres[0] > 0.0f) {
        const double k = cpcv(sout->comp[0], sout->temp[0], sout->pres[0], 1);
        const double Ps = sonic_pressure(lineState().molecularWeight, inletMass(), dRated,
                                         sout->temp[0], k, isothermal);
        if (sout->pres[0] < Ps * (1.0 - 1e-3)) {
            const std::string text =
                "Error: pipe " + std::to_string(int(uspec[1])) + ": the line cannot pass the " +
                "flow: " + tav::jobUnitText(inletMass(), 16, 6) + " turns sonic at " +
                tav::jobUnitText(Ps, 4, 6) + ", above the " +
                tav::jobUnitText(sout->pres[0], 4, 6) + " its outlet would reach; not calculated.";
            P(2) = keepMethod;
            P(9) = keepOption;
            P(7) = keepElevation;
            g.suppressFlash = false;
            FreeSchTable();
            nameRoughness();
            tav::uop::failUnit(text, LineCannotPassFlow);
            return;
        }
    }
    nameRoughness();
    if (ran) {
        // A search that found no flow replaced nothing: the feed keeps the flow given.
        if (uspec[0] != float(NoFlowFound))
            noteReplacedFeed(option, pressureGiven, flowGiven);
        if (fittingsLengthFound != 0.0f &&
            std::fabs(P(46) - fittingsLengthFound) > 1e-5f * std::fabs(fittingsLengthFound)) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: pipe %d: parameter 46, the fittings' equivalent length, is "
                          "calculated from the fittings' counts (51 to 104, 110 to 134): %s "
                          "given, %s used.",
                          int(P(1)), tav::jobUnitText(fittingsLengthFound, 11).c_str(),
                          tav::jobUnitText(P(46), 11).c_str());
            tav::noteRunWarning(text);
        }
        if (method == 1 && vfIn < 0.99) {
            // The gas equation takes a vapour only: a line of liquid took the Darcy equation, or
            // Baker's method for two phases, which the report prints as the method used.
            uspec[0] = NotGasFeed;
            const int used = int(P(CorrelationsUsed));
            if ((used & (1 << 1)) == 0)
                useMethod = (used & (1 << 3)) != 0 ? 3 : (used & (1 << 2)) != 0 ? 2 : 0;
        }
        // The slurry correlation takes a liquid carrying solids: a line without them took the
        // Darcy equation (Baker's method for two phases), printed as the method used.
        if (method == 7 && (int(P(CorrelationsUsed)) & (1 << 7)) == 0 && uspec[0] >= 0.0f) {
            const int used = int(P(CorrelationsUsed));
            useMethod = (used & (1 << 3)) != 0 ? 3 : (used & (1 << 2)) != 0 ? 2 : 0;
            if (useMethod > 0 && uspec[0] == 0.0f)
                uspec[0] = SlurryWithoutSolids;
        }
        // Method 2 on a feed whose two phases both flow takes Baker's two-phase correlation
        // (method 3's): the line is printed as the method it used, and the run says why.
        const bool bakerUsed = (int(P(CorrelationsUsed)) & (1 << 3)) != 0;
        if (method == 2 && bakerUsed) {
            tav::noteRunWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                ": method 2 (single-phase) was asked for a feed that flows in two "
                                "phases; Baker's two-phase method (3) was used, and is printed.");
            useMethod = 3;
        } else if (method == 2 && vfIn > 0.02 && vfIn < 0.98) {
            uspec[0] = TwoPhaseSinglePhaseMethod;
        }
        // Any other method whose correlation the line did not use (Beggs and Brill on a feed of
        // one phase takes the Darcy equation) is printed as the method it used, and the run
        // names both. Baker's method on one phase is its own Darcy form: the line is printed as
        // method 3, and the run says that its drop is the Darcy equation's.
        const int usedBits = int(P(CorrelationsUsed));
        const int askedBits = (1 << method) | (method == 3 ? 1 << 2 : 0);
        if (method == 3 && (usedBits & (1 << 2)) != 0 && (usedBits & ~(1 << 2)) == 0 &&
            uspec[0] >= 0.0f)
            tav::noteRunWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                ": its feed flows in one phase, for which Baker's method (3) is "
                                "the single-phase Darcy equation (method 2's): the drop printed "
                                "is that equation's.");
        if (useMethod == 0 && usedBits != 0 && (usedBits & askedBits) == 0 && uspec[0] >= 0.0f) {
            for (int code : {6, 3, 2, 1, 4, 5, 7})
                if ((usedBits & (1 << code)) != 0) {
                    useMethod = code;
                    break;
                }
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: pipe %d: method %d was asked for a feed of vapour fraction "
                          "%.4f; method %d (%s) was used, and is printed.",
                          int(P(1)), keepMethod < 1.0f ? 0 : method, vfIn, useMethod,
                          pipe_method_name(useMethod));
            tav::noteRunWarning(text);
        }
        // Method 0 is Baker's method (3), printed as the method used.
        if (useMethod == 0 && keepMethod < 1.0f && uspec[0] >= 0.0f) {
            float given = keepMethod;
            if (tav::useDefaultInput(given, 3.0, "Pipe " + std::to_string(int(P(1))), 2,
                                     "the method", "Baker's method (3)"))
                useMethod = 3;
        }
        if (g.bakerReplaced > 0)
            tav::noteRunWarning(
                "Warning: pipe " + std::to_string(int(P(1))) +
                ": Baker's method gave the two phases of segment " +
                std::to_string(g.bakerReplaced) + " of " + std::to_string(g.segmentsGiven) +
                " a frictional drop below their mass flow's as liquid; the segments where it "
                "does take Beggs and Brill's method.");
        // Segments whose two phases lie outside Baker's flow-pattern chart are rated by Beggs
        // and Brill's method: where the line prints Baker's method (or the Darcy equation) for
        // the rest, the run names the method those segments used.
        {
            const int printed = useMethod > 0 ? useMethod : method;
            if ((printed == 2 || printed == 3) && g.bakerReplaced == 0 &&
                (int(P(CorrelationsUsed)) & (1 << 6)) != 0 && uspec[0] >= 0.0f)
                tav::noteRunWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                    ": the segments whose two phases lie outside Baker's "
                                    "flow-pattern chart were rated by Beggs and Brill's method "
                                    "(6); the line is printed as method " +
                                    std::to_string(printed) +
                                    ", the method of its other segments.");
        }
        // Solids carried in the liquid of a method other than the slurry method's are named.
        if (g.solidsCarried > 0.0)
            tav::notePassWarning("Warning: pipe " + std::to_string(int(P(1))) +
                                 ": its liquid carries " +
                                 tav::jobUnitText(g.solidsCarried, 16, 5) +
                                 " of solids, rated with it as one homogeneous liquid of their "
                                 "volumes (its mean density, parameter 16); method 7 rates a "
                                 "slurry's settling.");
        // A liquid that leaves the line in two phases while every segment was rated on liquid
        // alone knows nothing of the vapour it makes: the run says so.
        if (!(P(26) > 0.0f) && P(27) > 0.0f && sinp->vfrac[0] <= 0.0f && sout->vfrac[0] > 0.0f &&
            g.floorSegment == 0) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: pipe %d: the line is rated on its inlet's liquid, while its "
                          "outlet holds vapour (vapour fraction %.4g): more segments (parameter "
                          "106) follow the flashing.",
                          int(P(1)), double(sout->vfrac[0]));
            tav::noteRunWarning(text);
        }
        // A gas that reaches its sonic speed before the line's outlet cannot pass the line's
        // flow: the line has no outlet, and the unit fails naming where it chokes.
        if (g.chokeSegment > 0 && g.floorSegment == 0) {
            const std::string why =
                "Error: pipe " + std::to_string(int(P(1))) + ": the line chokes at " +
                tav::jobUnitText(g.chokeDistance, 11) + " of its " +
                tav::jobUnitText(double(P(5)), 11) +
                (g.chokedInTwoPhases ? " (its two phases reach their sonic speed in segment "
                                     : " (the gas reaches its sonic speed in segment ") +
                std::to_string(g.chokeSegment) + " of " + std::to_string(g.segmentsGiven) +
                ") and cannot pass its flow; not calculated.";
            P(2) = keepMethod;
            P(9) = keepOption;
            P(7) = keepElevation;
            g.suppressFlash = false;
            FreeSchTable();
            tav::uop::failUnit(why, g.chokedInTwoPhases ? TwoPhasesChoke : LineChokes);
            return;
        }
        // A two-phase drop below the liquid's is no answer, where the line has an outlet.
        if (g.belowLiquid > 0 && g.floorSegment == 0) {
            const std::string why =
                "Error: pipe " + std::to_string(int(P(1))) + ": the two-phase frictional drop " +
                "of segment " + std::to_string(g.belowLiquid) + " of " +
                std::to_string(g.segmentsGiven) + ", " + tav::jobUnitText(g.belowLiquidDrop, 5, 4) +
                ", is below its mass flow's as liquid, " + tav::jobUnitText(g.liquidDrop, 5, 4) +
                ", which no flow of two phases loses less than; not calculated.";
            P(2) = keepMethod;
            P(9) = keepOption;
            P(7) = keepElevation;
            g.suppressFlash = false;
            FreeSchTable();
            tav::uop::failUnit(why, TwoPhaseBelowLiquid);
            return;
        }
        // An outlet held at the pressure floor is no physical state: the warning is printed and
        // the status counts as an error of the run.
        if (g.floorSegment > 0) {
            failAtFloor();
        } else if (sout->pres[0] < float(tav::PipeOutletFloor)) {
            prnstatus(OutletVacuum, int(uspec[1]));
            newline();
            uspec[0] = -OutletVacuum;
        }
        if (sdir && (P(167) != 0.0f || option == 0))
            sdir->dir_out[0] = sdir->dir_in[0];
        noteScheduleInterpolated();
    }
    g.segments = 1;
    P(2) = useMethod > 0 ? float(useMethod) : keepMethod;
    P(9) = keepOption;
    P(7) = keepElevation;
    g.suppressFlash = false;
    const bool outletReversed = sdir && sdir->dir_out[0] == 1;
    if (option != 5)
        P(165) = float(outletReversed ? -inletMass() : inletMass());
    if (iauto == 2 && option == 5 && flowMode == 0 && std::abs(int(uspec[0])) == 3609 &&
        P(24) >= 0.003f)
        uspec[0] = 0.0f;
    if ((flowMode == 2 || flowMode == 3) && lineState().maxFlow > 0.0) {
        // The line cannot pass the flow asked of it: it passes its sonic-limited flow.
        const double Wmax = lineState().maxFlow;
        P(174) = P(165);
        P(165) = float(outletReversed ? -Wmax : Wmax);
        uspec[0] = SonicInlet;
        P(175) = float(lineState().dropAtRequested);
        if (!scalable && DynaNoRecord == 0)
            uspec[0] = LimitedNotScalable;
        g.rescaleTo = Wmax;
    }
    if (g.rescaleTo > 0.0 && inletMass() > 0.0) {
        const double factor = g.rescaleTo / inletMass();
        sscale(1, factor);
        sscale(-1, factor);
        // The heat and the potential energy the line printed were the flow's it had: they scale
        // with it, as its outlets' enthalpy does.
        P(109) = float(P(109) * factor);
        P(107) = float(P(107) * factor);
        fixChain(swapped, outletReversed);
    }
    if (ran && std::abs(int(uspec[0])) == SonicOutlet && vfIn > 0.9999)
        P(43) = float(maximumFlow(method));
    FreeSchTable();
    // The line's last pass rests on a flash that did not converge: its outlet and its drop are
    // no answer. An outlet that had reached the pressure floor (where its flash may find no
    // state: water far below its triple point) still says so, as the unit's status.
    // A line that ran out of pressure has no outlet: its slots are left empty, not calculated.
    if (g.floorSegment > 0 && std::abs(int(uspec[0])) == OutletVacuum)
        tav::uop::clearOutletSlots();
    if (g.passFlashFailed) {
        const bool atFloor = sout && sout->pres[0] < float(tav::PipeOutletFloor),
                   floorSaid = std::abs(int(uspec[0])) == OutletVacuum;
        tav::uop::failUnconvergedOutlets();
        if (atFloor) {
            if (!floorSaid) {
                prnstatus(OutletVacuum, int(uspec[1]));
                newline();
            }
            uspec[0] = -OutletVacuum;
        }
    }
}
