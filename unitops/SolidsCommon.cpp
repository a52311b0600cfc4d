// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the solids-handling units share.
#include "unitops/SolidsCommon.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/reports/GradeEfficiencies.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>

namespace tav::solids {

namespace {

/// A unit of one inlet connected to more: its status, and the line that names the stream.
constexpr short FurtherInlet = 4061, FurtherInletLine = 4064;
/// A unit of two outlets connected to another number: its status and its line.
constexpr short OutletCount = 4067, OutletCountLine = 4068;
/// The feed holds no gas or no liquid for the unit to work on: the statuses and the lines.
constexpr short NoGasInFeed = 4062, NoLiquidInFeed = 4063;
constexpr short NoGasLine = 4065, NoLiquidLine = 4066;
/// No solid of the feed is denser than the unit's liquid or gas (the status), and the line with
/// the densities.
constexpr short NoSolidDenserThanLiquid = 5790, NoSolidDenserThanGas = 5827;
constexpr short NoSolidDenserLine = 5828;
/// Density of a solid without a standard liquid volume [lb/ft3], as the settling units take it.
constexpr double DefaultParticleDensity = 187.29;

/// Outlet pressures below this [psia] stand for a pressure drop that took all of the inlet's
/// pressure (the units put their outlets at 1e-8 to 1e-5 then): no state to flash the whole at.
constexpr double LowestSharedPressure = 1.0e-3;
/// The unit's pressure drop takes all of its inlet's pressure.
constexpr short DropAboveInlet = 6197;

/// Rows of the distribution buffer on each side.
constexpr int RowsPerSide = 260;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// Vapour fraction of outlet slot k holding `vapour` lbmol/h of vapour, as a share of its fluid
/// (its solids left out), the basis on which the report and the units downstream read it; 0 for
/// an outlet without fluid.
float fluidVapourFraction(int k, double vapour)
{
    const std::vector<float> fluid = fluidOf(sout->comp[k]);
    const double moles = std::accumulate(fluid.begin(), fluid.end(), 0.0);
    if (!(moles > 0.0) || !(vapour > 0.0))
        return 0.0f;
    // The flash's vapour and the fluid's flows are single-precision sums: a fluid all vapour
    // to their resolution is all vapour.
    const double fraction = vapour / moles;
    return fraction > 1.0 - 4.0 * FLT_EPSILON ? 1.0f : float(fraction);
}

/// Enthalpy of outlet slot k at (T, P) as a stream of that composition is flashed there, so
/// that the outlets' enthalpies stand on the same footing as the inlets' (solids included); 0 for
/// an empty outlet. Its vapour fraction there (a share of its fluid) in `vapourFraction` when
/// asked for, and the flash's status (0: converged) in `status` when asked for.
double
outletEnthalpy(int k, double T, double P, float* vapourFraction = nullptr, short* status = nullptr)
{
    if (status)
        *status = 0;
    if (!(sout->flow[k] > 0.0f))
        return 0.0;
    std::vector<float> feed(sout->comp[k], sout->comp[k] + 200);
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const short flashed = MDL_tpflash(feed.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv,
                                      &Hl, &Ht, &vf, K.data(), &dH, species.data());
    if (status)
        *status = flashed;
    if (vapourFraction)
        *vapourFraction = flashed == 0 ? fluidVapourFraction(k, Vt) : vf;
    return Ht;
}

/// The outlets' state when their fluids are shares of one fluid (a liquid split with its
/// solids) and no one temperature of their separate flashes closes the balance, as at the
/// boiling point of a one-component liquid whose outlets flash there: the whole flashed at P and
/// the inlets' enthalpy gives the temperature T and the vapour; each outlet takes its share of
/// the fluid's enthalpy and vapour with its own solids' enthalpy at T. False when the fluids are
/// not shares of one or that flash fails.
bool sharedFluidState(double P,
                      double inletEnthalpy,
                      double guess,
                      double& T,
                      std::array<float, 2>& H,
                      std::array<float, 2>& vapourFraction)
{
    if (P < LowestSharedPressure)
        return false;
    std::vector<float> whole(200, 0.0f);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 200; ++i)
            whole[std::size_t(i)] += sout->comp[k][i];
    const std::vector<float> fluid = fluidOf(whole.data());
    const double total = std::accumulate(fluid.begin(), fluid.end(), 0.0);
    if (!(total > 0.0))
        return false;
    std::array<double, 2> share {};
    for (int k = 0; k < 2; ++k) {
        const std::vector<float> own = fluidOf(sout->comp[k]);
        share[std::size_t(k)] = std::accumulate(own.begin(), own.end(), 0.0) / total;
        for (int i = 0; i < 200; ++i)
            if (std::fabs(own[std::size_t(i)] - share[std::size_t(k)] * fluid[std::size_t(i)]) >
                1e-5 * fluid[std::size_t(i)] + 1e-12)
                return false;
    }
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Tf = float(guess), Hv = 0, Hl = 0, Ht = 0, vf = 0;
    if (MDL_hspflash(whole.data(), P, inletEnthalpy, 0, guess, V.data(), L.data(), &Vt, &Lt, &Tf,
                     &Hv, &Hl, &Ht, K.data(), &vf, species.data()) != 0 ||
        !(Tf > 1.0f))
        return false;
    T = Tf;
    // The solids' enthalpy of each outlet at T; the fluid's is the rest of the inlets'.
    std::array<double, 2> solids {};
    for (int k = 0; k < 2; ++k) {
        std::vector<float> own(sout->comp[k], sout->comp[k] + 200);
        const std::vector<float> ownFluid = fluidOf(own.data());
        for (int i = 0; i < 200; ++i)
            own[std::size_t(i)] -= ownFluid[std::size_t(i)];
        if (std::accumulate(own.begin(), own.end(), 0.0) > 0.0) {
            float Vs = 0, Ls = 0, Hvs = 0, Hls = 0, Hs = 0, vfs = 0, dH = 0;
            if (MDL_tpflash(own.data(), 1.0, T, P, V.data(), L.data(), &Vs, &Ls, &Hvs, &Hls, &Hs,
                            &vfs, K.data(), &dH, species.data()) != 0)
                return false;
            solids[std::size_t(k)] = Hs;
        }
    }
    const double fluidEnthalpy = inletEnthalpy - solids[0] - solids[1];
    for (std::size_t k = 0; k < 2; ++k) {
        H[k] = float(share[k] * fluidEnthalpy + solids[k]);
        vapourFraction[k] = fluidVapourFraction(int(k), share[k] * Vt);
    }
    return true;
}

} // namespace

int solidCount()
{
    return std::clamp<int>(nsolid, 0, MaxPsdSolids);
}

int cutCount()
{
    return std::clamp<int>(npcut, 0, MaxPsdCuts);
}

int position(int j)
{
    const int pos = isolid[j] - 1;
    return pos >= 0 && pos < components() ? pos : -1;
}

double molecularWeight(int j)
{
    const int pos = position(j);
    if (pos < 0 || cmp[pos] == nullptr || !(cmp[pos]->mw > 0.0f))
        return 1.0;
    return cmp[pos]->mw;
}

const char* name(int j)
{
    static char text[17];
    std::memset(text, 0, sizeof text);
    const int pos = position(j);
    if (pos >= 0 && cmp[pos] != nullptr)
        std::memcpy(text, cmp[pos]->name, 16);
    return text;
}

float* inletRow(int k, int j)
{
    const int row = k * solidCount() + j;
    return row < RowsPerSide ? spsd->row[row] : nullptr;
}

float* outletRow(int k, int j)
{
    const int row = k * solidCount() + j;
    return row < RowsPerSide ? spsd->row[RowsPerSide + row] : nullptr;
}

double inletShare(int k, int j, int c)
{
    const float* row = inletRow(k, j);
    if (row == nullptr)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < cutCount(); ++i)
        sum += std::max(0.0f, row[i]);
    if (!(sum > 0.0))
        return c == 0 ? 1.0 : 0.0;
    return std::max(0.0f, row[c]) / sum;
}

double mixedInletShare(int j, int c, int fallback)
{
    double total = 0.0, share = 0.0;
    for (int k = 0; k < nsin && k < NumSlots; ++k) {
        const double m = solidMass(sinp->comp[k], j);
        total += m;
        share += m * inletShare(k, j, c);
    }
    return total > 0.0 ? share / total : inletShare(fallback, j, c);
}

double solidMass(const float* flows, int j)
{
    const int pos = position(j);
    return pos < 0 ? 0.0 : std::max(0.0, double(flows[pos])) * molecularWeight(j);
}

double asEntered(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value);
    *end.ptr = '\0';
    return std::strtod(text, nullptr);
}

double tableShare(double x, const std::vector<float>& xs, const std::vector<float>& shares)
{
    std::vector<float> at(xs), direct, complement;
    for (const float share : shares) {
        const double v = asEntered(share);
        direct.push_back(float(v));
        complement.push_back(float(1.0 - v));
    }
    const short n = short(std::min(at.size(), shares.size()));
    float y = 0.0f, rest = 0.0f;
    quafit(x, &y, n, at.data(), direct.data());
    quafit(x, &rest, n, at.data(), complement.data());
    return y < 0.5f ? double(y) : 1.0 - double(rest);
}

double totalSolidMass(const float* flows)
{
    double m = 0.0;
    for (int j = 0; j < solidCount(); ++j)
        m += solidMass(flows, j);
    return m;
}

std::vector<float> fluidOf(const float* flows)
{
    std::vector<float> fluid(flows, flows + 200);
    for (int j = 0; j < solidCount(); ++j)
        if (const int pos = position(j); pos >= 0)
            fluid[std::size_t(pos)] = 0.0f;
    return fluid;
}

double particleDensity(const float* flows, int j, double fallback)
{
    const int pos = position(j);
    if (pos < 0)
        return fallback;
    std::vector<float> one(200, 0.0f);
    one[std::size_t(pos)] = flows[pos] > 0.0f ? flows[pos] : 1.0f;
    float vol = 0.0f;
    bpsd(one.data(), &vol);
    const double volume = double(vol) * bpiConv;
    if (!(volume > 0.0))
        return fallback;
    return double(one[std::size_t(pos)]) * molecularWeight(j) / volume;
}

double splitByGrade(const GradeTable& grade)
{
    double collected = 0.0;
    for (int j = 0; j < solidCount() && j < int(grade.size()); ++j) {
        const double m = solidMass(sinp->comp[0], j);
        float* in = inletRow(0, j);
        float* gas = outletRow(0, j);
        float* dust = outletRow(1, j);
        if (!in || !gas || !dust)
            continue;
        for (int c = 0; c < cutCount(); ++c) {
            const double feed = m * inletShare(0, j, c);
            const double caught = feed * grade[std::size_t(j)][std::size_t(c)];
            dust[c] = float(caught);
            gas[c] = float(std::max(0.0, feed - caught));
            collected += caught;
        }
    }
    return collected;
}

double normaliseOutlets(int j, double* massOutlet0)
{
    float* gas = outletRow(0, j);
    float* dust = outletRow(1, j);
    // Each row's mass summed in double precision: a row of traces keeps their digits.
    const auto rowMass = [](const float* row) {
        double m = 0.0;
        for (int c = 0; row && c < cutCount(); ++c)
            m += double(row[c]);
        return m;
    };
    double m0 = rowMass(gas), m1 = rowMass(dust);
    if (gas)
        normalize(gas, cutCount(), gas, nullptr);
    if (dust)
        normalize(dust, cutCount(), dust, nullptr);
    // An outlet whose row is empty gets none of the solid: the other takes the inlet's mass
    // whole, not the row's sum, whose round-off would leave a trace without a distribution.
    if (!(m0 > 0.0) && m1 > 0.0)
        m1 = solidMass(sinp->comp[0], j);
    else if (!(m1 > 0.0) && m0 > 0.0)
        m0 = solidMass(sinp->comp[0], j);
    if (massOutlet0)
        *massOutlet0 = m0;
    return m1;
}

double collectedFlow(int j, double inletFlow)
{
    double m0 = 0.0;
    const double m1 = normaliseOutlets(j, &m0);
    const double mw = molecularWeight(j);
    if (!(inletFlow > 0.0))
        return 0.0;
    // The smaller outlet's flow is its row's own; the larger one takes the rest of the inlet.
    if (m0 < m1)
        return std::max(0.0, inletFlow - m0 / mw);
    return std::min(inletFlow, m1 / mw);
}

void splitInletFlows(const std::vector<double>& toOutlet1)
{
    double f0 = 0.0, f1 = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double in = std::max(0.0, double(sinp->comp[0][i]));
        const double second =
            i < int(toOutlet1.size()) ? std::clamp(toOutlet1[std::size_t(i)], 0.0, in) : 0.0;
        sout->comp[1][i] = float(second);
        sout->comp[0][i] = float(in - second);
        f0 += in - second;
        f1 += second;
    }
    sout->flow[0] = float(f0);
    sout->flow[1] = float(f1);
}

void printGradeEfficiencies(const GradeTable& grade)
{
    print_grade_table(grade);
    (void)save_grade_efficiencies(short(uspec[1]), grade);
}

void collectedSolidsToOutlet()
{
    std::vector<double> collected(200, 0.0);
    for (int j = 0; j < solidCount(); ++j)
        if (const int pos = position(j); pos >= 0)
            collected[std::size_t(pos)] = collectedFlow(j, sinp->comp[0][pos]);
        else
            normaliseOutlets(j);
    splitInletFlows(collected);
}

bool adiabaticOutlets(double P, double inletEnthalpy, double guess, bool gasOutlet)
{
    const auto residual = [&](double T) {
        return outletEnthalpy(0, T, P) + outletEnthalpy(1, T, P) - inletEnthalpy;
    };
    double T = guess > 1.0 ? guess : 560.0;
    double r = residual(T);
    // The outlets' enthalpies come from single-precision flashes: their sum is resolved to a few
    // units in its last place, below which no temperature step brings it closer.
    const double scale = std::max(1.0, std::fabs(inletEnthalpy));
    const double tolerance = 4.0 * FLT_EPSILON * scale;
    bool found = std::fabs(r) <= tolerance;
    for (int pass = 0; pass < 50 && !found; ++pass) {
        const double h = std::max(1e-3, 1e-4 * T);
        const double slope = (residual(T + h) - r) / h;
        if (!(std::fabs(slope) > 0.0))
            break;
        const double step = std::clamp(-r / slope, -100.0, 100.0);
        T = std::max(1.0, T + step);
        r = residual(T);
        found = std::fabs(r) <= tolerance;
    }
    std::array<float, 2> shared {}, sharedVapour {};
    const bool split = !found && sharedFluidState(P, inletEnthalpy, guess > 1.0 ? guess : 560.0, T,
                                                  shared, sharedVapour);
    // Without a temperature that closes the balance the outlets stay at the starting one.
    if (!found && !split)
        T = guess > 1.0 ? guess : 560.0;
    for (int k = 0; k < 2; ++k) {
        sout->temp[k] = float(T);
        sout->pres[k] = float(P);
    }
    if (split) {
        for (std::size_t k = 0; k < 2; ++k) {
            sout->enth[k] = shared[k];
            sout->vfrac[k] = sharedVapour[k];
        }
        return true;
    }
    // Each outlet's phase as its flash finds it: a gas outlet may carry the feed's droplets, a
    // liquid one boil at a low outlet pressure; an empty outlet keeps the phase of its kind.
    sout->vfrac[0] = gasOutlet ? 1.0f : 0.0f;
    sout->vfrac[1] = 0.0f;
    // The search's trials steer it only; an outlet's own flash that did not converge leaves no
    // outlet state.
    bool flashed = true;
    for (int k = 0; k < 2; ++k) {
        short status = 0;
        sout->enth[k] = float(outletEnthalpy(k, T, P, &sout->vfrac[k], &status));
        flashed = flashed && status == 0;
    }
    if (!flashed) {
        emptyOutlets();
        return false;
    }
    return found;
}

void emptyOutlets()
{
    tav::uop::clearOutletSlots();
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        for (int j = 0; j < solidCount(); ++j)
            if (float* row = outletRow(k, j))
                std::fill(row, row + cutCount(), 0.0f);
    }
}

bool failDropAboveInlet(const char* kind, double drop, double inletPressure, const char* setBy)
{
    if (drop < inletPressure)
        return false;
    const std::string text = std::string("Error: ") + kind + " " + std::to_string(int(uspec[1])) +
                             ": its pressure drop, " + tav::jobUnitText(drop, 5) +
                             ", is not below its inlet's pressure, " +
                             tav::jobUnitText(inletPressure, 4) + " (" + setBy +
                             "): its outlets have no state; not calculated.";
    tav::uop::failUnit(text, DropAboveInlet);
    emptyOutlets();
    return true;
}

bool refuseFurtherInlets(const char* kind)
{
    if (nsin <= 1)
        return false;
    prnmsg(FurtherInletLine, kind, int(uspec[1]), int(sinp->id[1]));
    newline();
    uspec[0] = -float(FurtherInlet);
    emptyOutlets();
    return true;
}

bool refuseOutletCount(const char* kind)
{
    if (nsout == 2)
        return false;
    prnmsg(OutletCountLine, kind, int(uspec[1]), int(nsout));
    newline();
    uspec[0] = -float(OutletCount);
    emptyOutlets();
    return true;
}

bool phaseMissing(int k, bool gas)
{
    const std::vector<float> fluid = fluidOf(sinp->comp[k]);
    if (!(std::accumulate(fluid.begin(), fluid.end(), 0.0) > 0.0))
        return true;
    return gas ? !(sinp->vfrac[k] > 0.0f) : !(sinp->vfrac[k] < 1.0f);
}

void refuseFeedWithoutFluid(const char* kind, int k, bool gas)
{
    prnmsg(gas ? NoGasLine : NoLiquidLine, kind, int(uspec[1]), int(sinp->id[k]));
    newline();
    uspec[0] = -float(gas ? NoGasInFeed : NoLiquidInFeed);
    emptyOutlets();
}

bool refuseSolidsNoDenserThanFluid(const char* kind, double fluidDensity, bool gas)
{
    bool carried = false, denser = false;
    double lightest = 0.0;
    for (int j = 0; j < solidCount(); ++j) {
        if (!(solidMass(sinp->comp[0], j) > 0.0))
            continue;
        const double rho = particleDensity(sinp->comp[0], j, DefaultParticleDensity);
        denser = denser || rho > fluidDensity;
        lightest = carried ? std::min(lightest, rho) : rho;
        carried = true;
    }
    if (!carried || denser)
        return false;
    char text[200];
    std::snprintf(text, sizeof text,
                  "its solid is %.4g lb/ft3, no denser than its %s (%.4g lb/ft3): it does not "
                  "settle; not calculated.",
                  lightest, gas ? "gas" : "liquid", fluidDensity);
    prnmsg(NoSolidDenserLine, kind, int(uspec[1]), static_cast<const char*>(text));
    newline();
    uspec[0] = -float(gas ? NoSolidDenserThanGas : NoSolidDenserThanLiquid);
    emptyOutlets();
    return true;
}

double
defaultInput(const char* kind, int n, double value, const char* what, const std::string& used)
{
    std::string unit = std::string(kind) + " " + std::to_string(int(uspec[1]));
    unit[0] = char(std::toupper(static_cast<unsigned char>(unit[0])));
    tav::useDefaultInput(uspec[n], value, unit, n, what, used);
    return uspec[n];
}

} // namespace tav::solids
