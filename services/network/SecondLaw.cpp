// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The second law and the phases of a unit's streams, judged by the job's own models.
#include "services/network/SecondLaw.h"

#include "compmgmt/CompLoadState.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/ThreePhaseCheck.h"
#include "engine/flash/tpflash.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/runsummary.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/OutletCheck.h"
#include "services/network/StreamUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tav {

namespace {

/// A liquid feed that enters below the outlets' pressure at which its unit takes it in.
constexpr short LiquidTakenInBelowOutlets = 6323;

/// Whether the two-phase flash's split of a stream's flows, first phase V [lbmol/h] of total Vt,
/// is two liquids: the equation's phases themselves, no free water set apart (water miscible, or
/// none in the stream; no three-phase flash), and the first phase a liquid by its own state (on
/// the equation's liquid root and, as a single phase, below its pseudo-critical temperature or
/// above the vapour-pressure line carried past it), not a dense gas on the liquid root.
bool splitIsTwoLiquids(const SBUFFER& s, const std::vector<float>& V, float Vt, double T)
{
    if (previousEngineRules() || nspecies != 0 || i3pf != 0 || !(Vt > 0.0f))
        return false;
    const int n = std::clamp<int>(nc, 0, 200);
    const int water = posit.p62;
    if (imms != 0 && water >= 0 && water < n && s.comp_flow[water] > 0.0f)
        return false;
    std::vector<float> y(200, 0.0f);
    for (int i = 0; i < n; ++i)
        y[std::size_t(i)] = std::max(0.0f, V[std::size_t(i)]) / Vt;
    const float status = uspec[0];
    const bool liquid = tav::flash::liquidInTheVapoursPlace(y.data(), T, s.pressure);
    uspec[0] = status;
    return liquid;
}

/// The vapour fraction the job's models find for a stream's flows at temperature T [R] and its
/// pressure; negative when the flash does not converge. A split of two liquids has no vapour, nor
/// has a hydrocarbon liquid over free water.
double vapourAt(const SBUFFER& s, double T)
{
    std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    // The flash notes a failure in the status of the unit being calculated: none is.
    const float status = uspec[0];
    const short st = MDL_tpflash(feed.data(), 0.0, T, s.pressure, V.data(), L.data(), &Vt, &Lt, &Hv,
                                 &Hl, &Ht, &vf, K.data(), &dH, species.data());
    uspec[0] = status;
    if (st != 0 || !(double(Vt) + double(Lt) > 0.0) || !std::isfinite(Vt) || !std::isfinite(Lt))
        return -1.0;
    if (Lt > 0.0f && splitIsTwoLiquids(s, V, Vt, T))
        return 0.0;
    // Over free water, a first phase that is the hydrocarbon liquid is no vapour either.
    if (Lt > 0.0f && hydrocarbonLiquidOverFreeWater(V.data(), Vt, L.data(), Lt, T, s.pressure))
        return 0.0;
    return double(Vt) / (double(Vt) + double(Lt));
}

/// The entropy [Btu/(h R)] a stream's flows carry in the phases it is printed in.
double entropyOf(const SBUFFER& s)
{
    std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
    const float status = uspec[0];
    float S = 0.0f;
    sentropy(feed.data(), s.vapor_fraction, s.temperature, s.pressure, &S);
    uspec[0] = status;
    return double(S);
}

/// One phase of a stream as its entropy is taken: its component flows [lbmol/h] at the stream's
/// state, and whether it is the vapour.
struct StreamPhase
{
    std::vector<float> flows;
    double T = 0.0, P = 0.0;
    bool vapour = false, outlet = false;
};

/// The phases a stream's entropy takes (entropyOf, sentropy's rule): the whole stream in its
/// phase where it is printed one, else the flash's vapour and liquid at the printed split, or the
/// printed shares of the whole stream where the flash does not find that split.
std::vector<StreamPhase> phasesOf(const SBUFFER& s)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
    const double vf = s.vapor_fraction;
    const auto scaled = [&](const float* f, double share, bool vapour) {
        StreamPhase p {std::vector<float>(std::begin(s.comp_flow), std::end(s.comp_flow)),
                       s.temperature, s.pressure, vapour, false};
        for (int i = 0; i < n; ++i)
            p.flows[std::size_t(i)] = float(share * f[i]);
        return p;
    };
    if (vf == 0.0 || vf == 1.0)
        return {scaled(feed.data(), 1.0, vf == 1.0)};
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, flashed = 0, dH = 0;
    const float status = uspec[0];
    const short st = MDL_tpflash(feed.data(), 0.0, s.temperature, s.pressure, V.data(), L.data(),
                                 &Vt, &Lt, &Hv, &Hl, &Ht, &flashed, K.data(), &dH, species.data());
    uspec[0] = status;
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += feed[std::size_t(i)];
    if (st != 0 || !(Vt > 0.0f) || !(Lt > 0.0f) || !(flashed > 0.0f && flashed < 1.0f) ||
        std::fabs(double(flashed) - vf) >= 0.01)
        return {scaled(feed.data(), vf, true), scaled(feed.data(), 1.0 - vf, false)};
    return {scaled(V.data(), vf * total / Vt, true),
            scaled(L.data(), (1.0 - vf) * total / Lt, false)};
}

/// The chemical potential [Btu/lbmol] of each component in a phase by the job's enthalpy and
/// entropy, G = H - T S, differentiated over the component's amount in a mole of the phase.
std::vector<double> chemicalPotentials(const StreamPhase& p)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    std::vector<double> mu(std::size_t(n), 0.0);
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += std::max(0.0f, p.flows[std::size_t(i)]);
    if (!(total > 0.0))
        return mu;
    std::vector<float> x(p.flows.size(), 0.0f);
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = float(std::max(0.0f, p.flows[std::size_t(i)]) / total);
    const short phase = p.vapour ? 1 : 0;
    const float status = uspec[0];
    const auto G = [&](std::vector<float> f) {
        float h = 0.0f, S = 0.0f;
        const double H = enthalpy(f.data(), p.T, p.P, phase, &h);
        entropy(f.data(), p.T, p.P, phase, &S);
        return H - p.T * double(S);
    };
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        if (!(x[u] > 0.0f))
            continue;
        // A step of half a per cent of the mole, or half the component where it is less.
        const double d = std::min(5e-3, 0.5 * double(x[u]));
        std::vector<float> more = x, less = x;
        more[u] = float(double(x[u]) + d);
        less[u] = float(double(x[u]) - d);
        mu[u] = (G(more) - G(less)) / (double(more[u]) - double(less[u]));
    }
    uspec[0] = status;
    return mu;
}

/// The entropy [Btu/(h R)] by which the job's entropies of the phases miss the equilibrium its
/// K-values give them over the moles a unit moves between vapour and liquid. Where the water of
/// the phases is taken from the steam tables apart from the equation's mixture (its vapour at its
/// partial pressure, its liquid as pure water) and the hydrocarbons by the equation without it,
/// the chemical potentials those entropies and enthalpies give a component in a vapour and in a
/// liquid in equilibrium at one state differ (n-decane condensing at 470 F and 600 psia out of a
/// gas of methane and steam some 1200 Btu/lbmol, RT ln 1.9), while the K-values set them equal:
/// each mole condensed then moves the entropy by that difference over T beyond its heat. The
/// difference is measured between each vapour and liquid of the unit's streams that stand at one
/// state (a two-phase stream's own, or a drum's outlets at theirs); the moles moved are the
/// streams' liquids out less in. The liquids' water is pure water whatever liquid holds it; their
/// other components are those of a liquid of their own, which a water liquid's traces are not (a
/// trace of n-hexane in free water is taken as pure liquid hexane): they are measured and moved
/// only in a liquid holding more than a trace of them. Zero where no vapour and liquid stand at
/// one state.
double equilibriumShift(const std::vector<StreamPhase>& phases)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    const int water = posit.p62;
    // A liquid whose components other than water make at least this share of it is their
    // liquid; below it, water holding their traces.
    constexpr double OwnLiquid = 0.01;
    const auto ownLiquid = [&](const StreamPhase& p, int i) {
        if (i == water)
            return true;
        double all = 0.0, others = 0.0;
        for (int k = 0; k < n; ++k) {
            all += p.flows[std::size_t(k)];
            if (k != water)
                others += p.flows[std::size_t(k)];
        }
        return all > 0.0 && others >= OwnLiquid * all;
    };
    std::vector<double> moved(std::size_t(n), 0.0), shift(std::size_t(n), 0.0),
        weight(std::size_t(n), 0.0);
    for (const StreamPhase& p : phases)
        if (!p.vapour)
            for (int i = 0; i < n; ++i)
                if (ownLiquid(p, i))
                    moved[std::size_t(i)] += (p.outlet ? 1.0 : -1.0) * p.flows[std::size_t(i)];
    const auto together = [](const StreamPhase& a, const StreamPhase& b) {
        return std::fabs(a.T - b.T) <= 1e-4 * a.T && std::fabs(a.P - b.P) <= 1e-4 * a.P;
    };
    std::vector<std::vector<double>> mu(phases.size());
    const auto potentials = [&](std::size_t k) -> const std::vector<double>& {
        if (mu[k].empty())
            mu[k] = chemicalPotentials(phases[k]);
        return mu[k];
    };
    for (std::size_t v = 0; v < phases.size(); ++v) {
        if (!phases[v].vapour)
            continue;
        for (std::size_t l = 0; l < phases.size(); ++l) {
            if (phases[l].vapour || !together(phases[v], phases[l]))
                continue;
            for (int i = 0; i < n; ++i) {
                const std::size_t u = std::size_t(i);
                const double a = phases[l].flows[u];
                if (!(a > 0.0) || !(phases[v].flows[u] > 0.0f) || !ownLiquid(phases[l], i))
                    continue;
                shift[u] += a * (potentials(l)[u] - potentials(v)[u]) / phases[l].T;
                weight[u] += a;
            }
        }
    }
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::size_t u = std::size_t(i);
        if (weight[u] > 0.0 && std::isfinite(shift[u]))
            total += moved[u] * shift[u] / weight[u];
    }
    return std::isfinite(total) ? total : 0.0;
}

bool carries(const SBUFFER& s)
{
    return s.total_flow > 0.0f;
}

bool carriesSolids(const SBUFFER& s)
{
    for (int k = 0; k < std::clamp<int>(nsolid, 0, 20); ++k) {
        const int i = isolid[k] - 1;
        if (i >= 0 && i < MaxComps && s.comp_flow[i] > 0.0f)
            return true;
    }
    return false;
}

std::string entropyText(double v, const char* format = "%.6g")
{
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string phaseText(double vf)
{
    const double tol = invariantTolerances().vapour;
    if (vf >= 1.0 - tol)
        return "all vapour";
    if (vf <= tol)
        return "all liquid";
    return "vapour by a fraction of " + entropyText(vf, "%.4g");
}

/// Whether the K-values and the enthalpies are one equation of state's (its codes differ in the
/// two lists: Peng-Robinson is K-value model 9 and enthalpy model 5).
bool oneEquation()
{
    return (modek == 3 && modeh == 3) || (modek == 9 && modeh == 5) ||
           (modek == 39 && modeh == 14) || (modek == 33 && modeh == 13);
}

/// The isentropic modes of a drum or vessel: its duty is a reversible machine's work.
bool isentropicFlash(const EBUFFER& e)
{
    const int mode = int(std::lround(e.params[1]));
    return (e.type == unitCode(UnitType::Flash) || e.type == unitCode(UnitType::Vessel)) &&
           (mode == 6 || mode == 7);
}

/// A drum or vessel whose mode finds its pressure from a temperature with a duty or a vapour
/// fraction (3, 4) or from a water dew point (9), rather than being given it.
bool findsPressure(const EBUFFER& e)
{
    const int mode = int(std::lround(e.params[1]));
    return (e.type == unitCode(UnitType::Flash) || e.type == unitCode(UnitType::Vessel)) &&
           (mode == 3 || mode == 4 || mode == 9);
}

double highestCarrying(const std::vector<SBUFFER>& sides, bool lowest = false)
{
    double p = 0.0;
    bool any = false;
    for (const SBUFFER& s : sides)
        if (carries(s)) {
            p = !any ? double(s.pressure)
                     : (lowest ? std::min(p, double(s.pressure)) : std::max(p, double(s.pressure)));
            any = true;
        }
    return p;
}

bool above(double p, double reference)
{
    return p > reference * (1.0 + invariantTolerances().pressure) + 1e-4;
}

/// What a rise names: outlet stream N at its pressure, or the unit's own pressure (parameter N of
/// the table's "joined@N"), stood for by an outlet of id 0.
std::string risenText(const SBUFFER& s, int pressureParameter)
{
    if (s.id == 0)
        return "holds its pressure (parameter " + std::to_string(pressureParameter) + ") at " +
               jobUnitText(s.pressure, 4, 6);
    return "gives outlet stream " + std::to_string(s.id) + " " + jobUnitText(s.pressure, 4, 6);
}

/// The outlets a rise is judged by: with the unit's own pressure (parameter N, above 0), that
/// pressure alone, where an outlet carries flow (a vessel's liquid outlet below it gains its
/// static head, which is no rise of a feed).
std::vector<SBUFFER>
judgedOutlets(const EBUFFER& e, const std::vector<SBUFFER>& out, int pressureParameter)
{
    if (pressureParameter < 1)
        return out;
    for (const SBUFFER& s : out)
        if (carries(s)) {
            SBUFFER own = s;
            own.id = 0;
            own.pressure = e.params[pressureParameter - 1];
            return {own};
        }
    return {};
}

/// Inlets that join in one space: an outlet above the lowest inlet that carries flow (and at or
/// below the highest, which the table's "no-rise" judges) is the pressure the unit is given, or
/// its lowest flowing feed's less a drop, which it takes where it is given none (parameter
/// givenPressure not above 0, or 0: it has none; -1: not known), with no machine to bring that
/// inlet up to it: the run says so. True when an outlet rose.
bool noteJoinedRise(const EBUFFER& e,
                    const std::vector<SBUFFER>& in,
                    const std::vector<SBUFFER>& out,
                    int pressureParameter,
                    int givenPressure)
{
    const SBUFFER* lowest = nullptr;
    for (const SBUFFER& s : in)
        if (carries(s) && (!lowest || s.pressure < lowest->pressure))
            lowest = &s;
    if (!lowest)
        return false;
    for (const SBUFFER& s : judgedOutlets(e, out, pressureParameter))
        if (carries(s) && above(s.pressure, lowest->pressure)) {
            // A unit given no pressure takes its lowest flowing feed's: none was given.
            const bool firstInlets =
                givenPressure == 0 || (givenPressure > 1 && !(e.params[givenPressure - 1] > 0.0f));
            noteRunWarning("Warning: unit " + unitName(e) + " (" + std::string(neqname[e.type], 4) +
                           ") " + risenText(s, pressureParameter) + ", above inlet stream " +
                           std::to_string(lowest->id) + "'s " +
                           jobUnitText(lowest->pressure, 4, 6) +
                           ", which joins it: no machine of the flowsheet raises that inlet; " +
                           (firstInlets ? "the unit, given no pressure, takes its lowest flowing "
                                          "feed's (less any drop it is given)."
                                        : "the pressure is the condition the unit is given."));
            return true;
        }
    return false;
}

/// A liquid the unit takes in at its outlets' pressure (a venturi scrubber's at its throat, its
/// gas's less the drop) enters at or above it: one that comes lower is raised by no pump of the
/// flowsheet, which the run says, naming the feed's pressure and the outlet's. True when it is.
bool noteLiquidTakenInBelow(const UnitInvariants& rule,
                            const EBUFFER& e,
                            const std::vector<SBUFFER>& in,
                            const std::vector<SBUFFER>& out)
{
    const std::size_t k = std::size_t(rule.liquidTakenIn - 1);
    if (rule.liquidTakenIn < 1 || k >= in.size() || !carries(in[k]))
        return false;
    const SBUFFER& liquid = in[k];
    const SBUFFER* highest = nullptr;
    for (const SBUFFER& s : out)
        if (carries(s) && above(s.pressure, liquid.pressure) &&
            (!highest || s.pressure > highest->pressure))
            highest = &s;
    if (!highest)
        return false;
    const std::string detail =
        "stream " + std::to_string(liquid.id) + " at " + jobUnitText(liquid.pressure, 4, 6) +
        ", outlet stream " + std::to_string(highest->id) + " at " +
        jobUnitText(highest->pressure, 4, 6) +
        "; the liquid must enter at or above the outlets' pressure, at which the unit takes it in, "
        "so a pump is missing";
    const std::string text =
        messageText(LiquidTakenInBelowOutlets,
                    ("unit " + unitName(e) + " (" + std::string(neqname[e.type], 4) + ")").c_str(),
                    detail.c_str());
    if (text.empty())
        return false;
    noteRunWarning(text);
    return true;
}

/// A pressure a unit without a machine gives its outlets above every feed's is the condition it
/// is given, not a machine of the flowsheet: the run says so. True when an outlet rose.
bool noteRise(const EBUFFER& e,
              const std::vector<SBUFFER>& in,
              const std::vector<SBUFFER>& out,
              int pressureParameter)
{
    const double highest = highestCarrying(in);
    if (!(highest > 0.0))
        return false;
    const std::vector<SBUFFER> judged = judgedOutlets(e, out, pressureParameter);
    const SBUFFER* risen = nullptr;
    for (const SBUFFER& s : judged)
        if (carries(s) && above(s.pressure, highest) && (!risen || s.pressure > risen->pressure))
            risen = &s;
    if (!risen)
        return false;
    std::string text = "Warning: unit " + unitName(e) + " (" + std::string(neqname[e.type], 4) +
                       ") " + risenText(*risen, pressureParameter) + ", above its feeds' highest " +
                       jobUnitText(highest, 4, 6) + ": no machine of the flowsheet raises it, ";
    if (isentropicFlash(e))
        text += "the unit takes its feed there reversibly, and its duty (parameter 5, " +
                jobUnitText(e.params[4], 6, 6) + ") is that compression's work, not heat.";
    else if (findsPressure(e))
        text += "the unit finds that pressure from the conditions it is given (mode " +
                std::to_string(int(std::lround(e.params[1]))) +
                "), and its duty holds no compression work.";
    else
        text += "the pressure is the condition the unit is given, and its duty holds no "
                "compression work.";
    noteRunWarning(text);
    return true;
}

/// A drum's isentropic mode that lets its feed down: its duty is the work a reversible expander
/// would give, not heat taken out, and the run says so as it does for a compression.
void noteIsentropicExpansion(const EBUFFER& e,
                             const std::vector<SBUFFER>& in,
                             const std::vector<SBUFFER>& out)
{
    if (!isentropicFlash(e))
        return;
    const double highest = highestCarrying(in);
    const SBUFFER* lowest = nullptr;
    for (const SBUFFER& s : out)
        if (carries(s) && (!lowest || s.pressure < lowest->pressure))
            lowest = &s;
    if (!(highest > 0.0) || !lowest || !above(highest, lowest->pressure))
        return;
    noteRunWarning("Warning: unit " + unitName(e) + " (" + std::string(neqname[e.type], 4) +
                   ") lets its feed down from " + jobUnitText(highest, 4, 6) +
                   " to outlet stream " + std::to_string(lowest->id) + "'s " +
                   jobUnitText(lowest->pressure, 4, 6) + " reversibly: its duty (parameter 5, " +
                   jobUnitText(e.params[4], 6, 6) + ") is that expansion's work, not heat.");
}

/// The molar volume [ft3/lbmol] of a stream's liquid at its state by the job's liquid volume
/// (the density its report prints); 0 where there is none.
double liquidVolumeOf(const SBUFFER& s)
{
    if (!carries(s) || !(s.temperature > 0.0f) || !(s.pressure > 0.0f))
        return 0.0;
    std::vector<float> x(std::begin(s.comp_flow), std::end(s.comp_flow));
    for (float& v : x)
        v = std::max(0.0f, v) / s.total_flow;
    const float status = uspec[0];
    float Z = 0.0f;
    densl(x.data(), s.temperature, s.pressure, &Z);
    uspec[0] = status;
    const double v = double(Z) * 10.73 * s.temperature / s.pressure;
    return v > 0.0 && std::isfinite(v) ? v : 0.0;
}

/// A pure component (or an azeotrope) at its saturation temperature may be any share vapour:
/// the printed phase is refuted only where the models find another 2 R beside it.
constexpr double PhaseTemperature = 2.0;
/// A state printed one phase holds it to within this many degrees [R] of its own bubble or dew
/// point (the columns' and drums' temperatures converge far closer)...
constexpr double PhaseEdge = 0.5;
/// ...where the other phase the models find there is more than this share of its flow (a share
/// below it is within the flashes' reach near a critical point, where the edge lies flat).
constexpr double PhaseTrace = 1.0e-3;
/// The share of the other phase below which a state is taken as one phase in finding its edge.
constexpr double PhaseNone = 1.0e-9;

/// The fault of a stream printed in a phase its state is not (a "vapour" below its dew point, a
/// "liquid" above its bubble point): empty where the job's models find the printed vapour
/// fraction at its temperature or within 2 R of it, none where the flashes there find no split.
std::optional<std::string>
outletPhaseFault(const SBUFFER& s, double vapourTolerance, bool edge = false)
{
    const double printed = s.vapor_fraction;
    const double found = vapourAt(s, s.temperature);
    // With `edge`, a state printed one phase is judged against its own bubble (or dew) point:
    // the models finding the other phase still half a degree inside that edge (a "liquid" above
    // its bubble point by more) refute it, however small the share it splits off there. A
    // stream holding the job's water is left to the window below: the units split their water
    // off by the free-water rule, which the two-phase flash of the whole stream does not.
    const int water = posit.p62;
    const bool wet = water >= 0 && water < 200 && s.comp_flow[water] > 0.0f;
    const bool liquid = printed <= vapourTolerance, vapour = printed >= 1.0 - vapourTolerance;
    if (edge && !wet && found >= 0.0 && (liquid || vapour) &&
        (liquid ? found : 1.0 - found) > PhaseTrace) {
        const double sign = liquid ? -1.0 : 1.0;
        const auto other = [&](double T) {
            const double v = vapourAt(s, T);
            return v < 0.0 ? -1.0 : (liquid ? v : 1.0 - v);
        };
        if (other(s.temperature + sign * PhaseEdge) > PhaseTrace) {
            // The edge itself, for the message: stepped out to a state of one phase, then halved.
            double inside = s.temperature + sign * PhaseEdge, outside = inside;
            bool bracketed = false;
            for (int k = 1; k <= 10 && !bracketed; ++k) {
                outside = s.temperature + sign * PhaseEdge * std::pow(2.0, k);
                const double v = other(outside);
                if (v < 0.0)
                    break;
                if (v <= PhaseNone)
                    bracketed = true;
                else
                    inside = outside;
            }
            std::string where = "more than " + jobUnitText(PhaseEdge, 3, 3) + " ";
            if (bracketed) {
                for (int k = 0; k < 30; ++k) {
                    const double mid = 0.5 * (inside + outside);
                    const double v = other(mid);
                    (v > PhaseNone ? inside : outside) = mid;
                }
                where = jobUnitText(std::fabs(s.temperature - outside), 3, 3) + " ";
            }
            return "outlet phase: outlet stream " + std::to_string(s.id) + " is printed " +
                   phaseText(printed) + " at " + jobUnitText(s.temperature, 2, 6) + " and " +
                   jobUnitText(s.pressure, 4, 6) + ", " + where +
                   (liquid ? "above its bubble point" : "below its dew point") +
                   (bracketed ? " of " + jobUnitText(outside, 2, 6) : std::string()) +
                   " by the job's models, where they find it " + phaseText(found) +
                   ": no state of that phase";
        }
    }
    if (found >= 0.0 && std::fabs(found - printed) <= vapourTolerance)
        return std::string();
    // A drum's outlet lies on its own dew or bubble point, where the flash may find no split it
    // can verify: its phase is then judged beside it.
    const double colder = vapourAt(s, s.temperature - PhaseTemperature);
    const double hotter = vapourAt(s, s.temperature + PhaseTemperature);
    if (colder < 0.0 || hotter < 0.0)
        return std::nullopt;
    const double near = found < 0.0 ? colder : found;
    const double least = std::min({near, colder, hotter});
    const double most = std::max({near, colder, hotter});
    if (printed >= least - vapourTolerance && printed <= most + vapourTolerance)
        return std::string();
    const double nearest = printed < least ? least : most;
    return "outlet phase: outlet stream " + std::to_string(s.id) + " is printed " +
           phaseText(printed) + " at " + jobUnitText(s.temperature, 2, 6) + " and " +
           jobUnitText(s.pressure, 4, 6) + ", where the job's models find it " +
           phaseText(nearest) + " there and within " + jobUnitText(PhaseTemperature, 3, 3) +
           " of it (vapour fractions judged to " + entropyText(vapourTolerance) + ")";
}

/// A liquid printed on its own bubble point, as a drum's liquids are, that the flash at its
/// temperature finds with a trace of vapour is flashed this far [R] below it for its liquids.
constexpr double PhaseEdgeStep = 0.05;

/// How far the fractions of a trial vapour over printed liquids may sum beyond 1 (their vapour
/// pressures beyond the pressure) before the liquids are refuted: the rounding of compositions
/// printed in single precision, and a state on its bubble point, stay within it (a thousandth
/// of the pressure is a few hundredths of a degree of a liquid's boiling point).
constexpr double LiquidsBoilMargin = 1.0e-3;
/// Two liquids of the equation's own water judged as the immiscible pair they are, at the
/// equation's own pure liquids' fugacities, stand up to this many degrees [R] above where that
/// pair boils: the equation's liquids dissolve each other a little (a hydrocarbon liquid of
/// several components is no ideal solution either), which moves their bubble point by up to a
/// degree (Peng-Robinson's n-hexane, n-heptane and water 30/30/40 at 32 psia: their pure
/// liquids' vapour pressures add up to 1.014 times the pressure where the equation boils them,
/// 1.0 K above Raoult's law); an equation whose liquids dissolve each other far beyond what they
/// do holds them apart degrees above it (Soave's benzene and water, 3.3 K).
constexpr double OwnLiquidsAccuracy = 1.8;

/// Outlets printed all liquid at one state, with no outlet carrying vapour at that state, stand
/// only where no vapour forms out of their liquids together: two liquids each below its own
/// bubble point boil together where their vapour pressures add up beyond the pressure
/// (immiscible liquids above their three-phase temperature). The two liquid outlets of a drum
/// (`equilibrium`: liquids it split in equilibrium) are judged by the trial vapour over them
/// (vapourTrialOverLiquids, the job's cubic equation); any other outlet, and a drum's where that
/// test cannot be made, by the job's flash of the liquids together at their state.
void judgeLiquidsTogether(const std::vector<SBUFFER>& out,
                          std::vector<std::string>& broken,
                          double vapourTolerance,
                          bool equilibrium)
{
    const auto sameState = [](const SBUFFER& a, const SBUFFER& b) {
        return std::fabs(a.temperature - b.temperature) <= 1e-3f * a.temperature &&
               std::fabs(a.pressure - b.pressure) <= 1e-4f * a.pressure;
    };
    const auto judgeable = [](const SBUFFER& s) {
        return carries(s) && !carriesSolids(s) && !streamNotCalculated(s);
    };
    std::vector<bool> taken(out.size(), false);
    for (std::size_t a = 0; a < out.size(); ++a) {
        if (taken[a] || !judgeable(out[a]) || out[a].vapor_fraction > vapourTolerance)
            continue;
        std::vector<std::size_t> group;
        bool vapour = false;
        double vapourFlow = 0.0, stateFlow = 0.0;
        std::vector<double> vapourFlows(MaxComps, 0.0);
        for (std::size_t b = 0; b < out.size(); ++b) {
            if (!judgeable(out[b]) || !sameState(out[a], out[b]))
                continue;
            stateFlow += out[b].total_flow;
            if (out[b].vapor_fraction > vapourTolerance) {
                vapour = true;
                vapourFlow += out[b].total_flow * out[b].vapor_fraction;
                for (int i = 0; i < MaxComps; ++i)
                    vapourFlows[std::size_t(i)] +=
                        std::max(0.0f, out[b].comp_flow[i]) * out[b].vapor_fraction;
            } else if (!taken[b] && (equilibrium || b == a)) {
                group.push_back(b);
                taken[b] = true;
            }
        }
        // Liquids of the model's own water (no free water) beside a trace of vapour, a share of
        // the state's flow within the vapour fractions' tolerance (liquids on their bubble
        // point), are judged by the steam tables' water alone: the vapour is the equation's.
        const bool ownWater =
            imms != 1 && i3pf != 0 && (!vapour || vapourFlow <= vapourTolerance * stateFlow);
        // Liquids of the model's own water beside a vapour of their own components (no gas over
        // them: no component of the vapour at more than ten times its share in either liquid)
        // stand at the temperature where their vapour pressures add up to the pressure, which
        // the steam tables' water judges as it judges their bubble point: the same three-phase
        // state, whatever share of it the drum boiled off. A gas over the liquids holds them at
        // their bubble point at its partial pressures, which a few per cent of water's
        // fugacity does not move by more than a trace of vapour: it is left to the flash.
        const bool ownWaterBoiling = imms != 1 && i3pf != 0 && vapour && !ownWater;
        const auto vapourOfTheLiquids = [&](const float* x1, const float* x2) {
            if (!ownWaterBoiling || !(vapourFlow > 0.0))
                return false;
            const int n = std::clamp<int>(nc, 0, MaxComps);
            double sum1 = 0.0, sum2 = 0.0;
            for (int i = 0; i < n; ++i) {
                sum1 += std::max(0.0f, x1[i]);
                sum2 += std::max(0.0f, x2[i]);
            }
            if (!(sum1 > 0.0) || !(sum2 > 0.0))
                return false;
            for (int i = 0; i < n; ++i) {
                const double y = vapourFlows[std::size_t(i)] / vapourFlow;
                if (y > 1e-6 &&
                    y > 10.0 * std::max(std::max(0.0f, x1[i]) / sum1, std::max(0.0f, x2[i]) / sum2))
                    return false;
            }
            return true;
        };
        if (vapour && !ownWater && !ownWaterBoiling)
            continue;
        const SBUFFER& s = out[a];
        std::string names;
        SBUFFER together = s;
        std::fill(std::begin(together.comp_flow), std::end(together.comp_flow), 0.0f);
        together.total_flow = 0.0f;
        for (std::size_t k = 0; k < group.size(); ++k) {
            const SBUFFER& g = out[group[k]];
            names += (k == 0 ? "" : k + 1 == group.size() ? " and " : ", ") + std::to_string(g.id);
            for (int i = 0; i < MaxComps; ++i)
                together.comp_flow[i] += std::max(0.0f, g.comp_flow[i]);
            together.total_flow += g.total_flow;
        }
        const std::string printed =
            "outlet phase: outlet stream" + std::string(group.size() > 1 ? "s " : " ") + names +
            (group.size() > 1 ? " are" : " is") + " printed all liquid at " +
            jobUnitText(s.temperature, 2, 6) + " and " + jobUnitText(s.pressure, 4, 6) +
            (vapour ? " beside the vapour printed there, " : " with no vapour, ");
        // The liquids' own water, where the equation describes it, judged as the immiscible
        // pair a water liquid and a hydrocarbon liquid are: at the equation's own pure liquids'
        // fugacities (vapourTrialOverLiquids with ownPureLiquids), whose sum their three-phase
        // temperature meets. The equation's vapour pressure of water, 10 to 20 % below the steam
        // tables under 100 C, moves that temperature by up to a degree (the equation's own
        // accuracy, which the judgement leaves to it); an equation whose liquids dissolve each
        // other far beyond what they do holds them apart degrees above it. The liquids are
        // refuted where they boil so still a degree below their state (OwnLiquidsAccuracy).
        const auto boilByTables = [&](const float* x1, const float* x2) {
            const double sum = tav::flash::vapourTrialOverLiquids(x1, x2, s.temperature, s.pressure,
                                                                  nullptr, true);
            if (!(sum > 1.0 + LiquidsBoilMargin))
                return false;
            const double colder = tav::flash::vapourTrialOverLiquids(
                x1, x2, s.temperature - OwnLiquidsAccuracy, s.pressure, nullptr, true);
            if (!(colder > 1.0 + LiquidsBoilMargin))
                return false;
            broken.push_back(printed +
                             "where a vapour forms out of their liquids together as the "
                             "immiscible pair they are, at the equation's own vapour pressures: "
                             "they add up to " +
                             entropyText(sum, "%.5g") + " times the pressure (" +
                             entropyText(colder, "%.5g") + " at " +
                             jobUnitText(OwnLiquidsAccuracy, 3, 3) +
                             " below; the trial vapour over them, the other liquid holding no "
                             "more water than it dissolves), which the equation misses, its "
                             "liquids dissolving each other beyond what they do: the K model does "
                             "not describe the water liquid beside this liquid (the "
                             "immiscible-water option takes water apart)");
            return true;
        };
        if (equilibrium && group.size() == 2 && imms != 1) {
            const auto fractions = [](const SBUFFER& g) {
                std::vector<float> x(std::begin(g.comp_flow), std::end(g.comp_flow));
                for (float& q : x)
                    q = std::max(0.0f, q) / g.total_flow;
                return x;
            };
            const std::vector<float> x1 = fractions(out[group[0]]), x2 = fractions(out[group[1]]);
            const double sum =
                vapour ? -1.0
                       : tav::flash::vapourTrialOverLiquids(x1.data(), x2.data(), s.temperature,
                                                            s.pressure, nullptr);
            if ((ownWater || vapourOfTheLiquids(x1.data(), x2.data())) &&
                boilByTables(x1.data(), x2.data()))
                continue;
            if (vapour)
                continue;
            if (sum >= 0.0) {
                if (sum > 1.0 + LiquidsBoilMargin)
                    broken.push_back(printed +
                                     "where a vapour forms out of their liquids together: by "
                                     "the job's models their vapour pressures add up to " +
                                     entropyText(sum, "%.5g") +
                                     " times the pressure (the trial vapour over them): no "
                                     "state of liquids alone");
                continue;
            }
        }
        // Only where the liquids together may hold two liquids (water beside another
        // component in a three-phase job) does the judge of each part alone miss this.
        const int water = posit.p62;
        if (!(water >= 0 && water < MaxComps && together.comp_flow[water] > 0.0f &&
              together.comp_flow[water] < together.total_flow))
            continue;
        const double found = vapourAt(together, together.temperature);
        // At the three-phase temperature of two liquids of two components the vapour fraction
        // at T and P is any between the phase boundaries: liquids the flash finds alone within
        // the edge's half degree below their temperature lie on it (their bubble point, which
        // the drums' own three-phase flashes reach within a few tenths of the job's two-phase
        // flash), not above it.
        if (found > vapourTolerance && !vapour) {
            const double below = vapourAt(together, together.temperature - PhaseEdge);
            if (below >= 0.0 && below <= vapourTolerance)
                continue;
        }
        if (found > vapourTolerance && !vapour) {
            broken.push_back(printed + "where the job's flash of " +
                             (group.size() > 1 ? "their liquids together" : "its liquids") +
                             " at that state finds " + phaseText(found) +
                             " (vapour fractions judged to " + entropyText(vapourTolerance) +
                             "): no state of liquids alone");
            continue;
        }
        // The flash's two liquids there, held against the trial vapour over them.
        const float* split = threePhaseRecord();
        if ((ownWater || vapourOfTheLiquids(split + 1, split + 201)) && found >= 0.0 &&
            !tav::flash::singleLiquidKept() && boilByTables(split + 1, split + 201))
            continue;
        if (vapour)
            continue;
        if (found >= 0.0 && found <= vapourTolerance && i3pf != 0 && imms != 1 &&
            !tav::flash::singleLiquidKept()) {
            const double sum = tav::flash::vapourTrialOverLiquids(
                split + 1, split + 201, s.temperature, s.pressure, nullptr);
            if (sum > 1.0 + LiquidsBoilMargin)
                broken.push_back(printed +
                                 "where a vapour forms out of the two liquids the job's flash "
                                 "finds in them: their vapour pressures add up to " +
                                 entropyText(sum, "%.5g") +
                                 " times the pressure (the trial vapour over them): no state "
                                 "of liquids alone");
        }
    }
}

/// The outlets of a job whose water stands apart (free water, three phases): a stream printed
/// one phase is judged by the part the job's models give that phase. Where the hydrocarbons make
/// most of it, they are judged without the water (the units split their water off by the
/// free-water rule, which the flash of the whole stream does not); where the water does, it is
/// judged as water alone. A vapour's part is judged at its partial pressure (the hydrocarbons of
/// a vapour over two liquids stand at their own dew point there). A stream printed split
/// between phases is left to the balances. A phase the unit forced (a mixer's thermal modes 1
/// and 2) is no flash's result: it is judged against the free-water flash of the whole outlet at
/// its state, which a drum's outlets come from, the free water included. Otherwise the outlets
/// printed all liquid at one state are judged besides by their liquids together
/// (judgeLiquidsTogether; `equilibrium` for a drum's outlets).
void judgeThreePhaseOutlets(const std::vector<SBUFFER>& out,
                            std::vector<std::string>& broken,
                            bool forcedPhase,
                            bool equilibrium)
{
    const double vapourTolerance = std::max(0.01, double(ftol));
    const int water = posit.p62;
    // The flashes judged by overwrite the three-phase split the unit left, which its liquids'
    // division (and a dynamic vessel's next step) reads: it is put back.
    float* record = threePhaseRecord();
    std::vector<float> kept(record, record + P3KvalSize);
    struct PutBack
    {
        float* record;
        const std::vector<float>& kept;
        ~PutBack() { std::copy(kept.begin(), kept.end(), record); }
    } putBack {record, kept};
    if (!forcedPhase)
        judgeLiquidsTogether(out, broken, vapourTolerance, equilibrium);
    for (const SBUFFER& s : out) {
        if (!carries(s) || carriesSolids(s) || streamNotCalculated(s))
            continue;
        if (s.vapor_fraction > vapourTolerance && s.vapor_fraction < 1.0 - vapourTolerance)
            continue;
        if (forcedPhase) {
            const double found = vapourAt(s, s.temperature);
            const bool liquid = s.vapor_fraction <= vapourTolerance;
            if (found >= 0.0 &&
                (liquid ? found > vapourTolerance : found < 1.0 - vapourTolerance)) {
                broken.push_back(
                    "outlet phase: outlet stream " + std::to_string(s.id) + " is printed " +
                    phaseText(s.vapor_fraction) + " at " + jobUnitText(s.temperature, 2, 6) +
                    " and " + jobUnitText(s.pressure, 4, 6) +
                    ", where the job's free-water flash of the whole outlet finds it " +
                    phaseText(found) + " (vapour fractions judged to " +
                    entropyText(vapourTolerance) + "): no state of that phase");
                continue;
            }
        }
        // A vapour printed with no liquid outlet beside it at its state is the unit's answer that
        // nothing condenses there (a three-phase drum just above a heteroazeotrope's three-phase
        // temperature): the job's flash of the whole stream finding more than a trace of liquid
        // there than it prints (PhaseTrace of its flow), and still half a degree hotter, refutes
        // it, as the parts judged at their partial pressures within the window of a pure
        // component's saturation do not.
        if (!forcedPhase && s.vapor_fraction >= 1.0 - vapourTolerance) {
            const auto liquidBeside = [&](const SBUFFER& o) {
                return o.id != s.id && carries(o) && !streamNotCalculated(o) &&
                       o.vapor_fraction < 1.0 - vapourTolerance &&
                       std::fabs(o.temperature - s.temperature) <= 1e-3f * s.temperature &&
                       std::fabs(o.pressure - s.pressure) <= 1e-4f * s.pressure;
            };
            const double found = std::none_of(out.begin(), out.end(), liquidBeside)
                                     ? vapourAt(s, s.temperature)
                                     : -1.0;
            const double printed = s.vapor_fraction;
            if (found >= 0.0 && printed - found > PhaseTrace) {
                const double hotter = vapourAt(s, s.temperature + PhaseEdge);
                if (hotter >= 0.0 && printed - hotter > PhaseTrace) {
                    broken.push_back(
                        "outlet phase: outlet stream " + std::to_string(s.id) + " is printed " +
                        phaseText(printed) + " at " + jobUnitText(s.temperature, 2, 6) + " and " +
                        jobUnitText(s.pressure, 4, 6) +
                        " with no liquid beside it, below its dew point by the job's models: "
                        "their flash of the whole stream finds it vapour by a fraction of " +
                        entropyText(found, "%.5g") + " there and " + entropyText(hotter, "%.5g") +
                        " " + jobUnitText(PhaseEdge, 3, 3) + " hotter: no state of that phase");
                    continue;
                }
            }
        }
        // A vapour that the job's flash of the whole stream at its own state finds all vapour
        // (its water set aside by the flash's own rule) is one: its parts at their partial
        // pressures judge it only where the whole does not stand. A hot gas holding much water
        // over a heavy liquid has its hydrocarbons condense at their partial pressure without
        // the water beside them, where the gas itself does not.
        if (!forcedPhase && s.vapor_fraction >= 1.0 - vapourTolerance &&
            vapourAt(s, s.temperature) >= 1.0 - vapourTolerance)
            continue;
        SBUFFER part = s;
        // A liquid that mixes with water in all proportions (a glycol solution) keeps its water
        // in the model's liquid in every flash, as the units' split leaves it: it is judged
        // whole, by the flash of the stream that gave it, not as its water alone. So is every
        // liquid of an activity model, which describes its water in the liquid itself: the
        // three-phase flash leaves a liquid one where the model mixes its water (toluene and
        // water under a model without their pair boil together as an ideal solution, far
        // above where water alone would).
        const bool keepsItsWater = water >= 0 && water < MaxComps && s.comp_flow[water] > 0.0f &&
                                   s.vapor_fraction <= vapourTolerance &&
                                   (k_act != 0 || (imms == 0 ? liquidMixesWithWater(s.comp_flow)
                                                             : liquidHoldsItsWater(s.comp_flow)));
        if (!keepsItsWater && water >= 0 && water < MaxComps && s.comp_flow[water] > 0.0f) {
            const float w = s.comp_flow[water];
            const bool mostlyWater = w >= 0.5f * s.total_flow;
            for (int i = 0; i < MaxComps; ++i)
                if ((i == water) == !mostlyWater)
                    part.comp_flow[i] = 0.0f;
            part.total_flow = mostlyWater ? w : s.total_flow - w;
            // A vapour's part stands at its own partial pressure beside the other's.
            if (s.vapor_fraction >= 1.0 - vapourTolerance)
                part.pressure = float(double(s.pressure) * part.total_flow / s.total_flow);
        }
        if (const std::optional<std::string> fault = outletPhaseFault(part, vapourTolerance);
            fault && !fault->empty())
            broken.push_back(*fault);
    }
}

/// Scales each component's amounts in the phases a flash found for the stream s so that they add
/// up to the stream's own flow of it: the single-precision phases of the flash (a liquid split's
/// share times its mole fractions) part from the stream's flows by some 1e-5 of them, which times
/// a liquid's molar entropy is more than the second law's tolerance of the stream (n-decane and
/// water 50/50 at 400 F and 300 psia: 0.3 Btu/(h R) of 12260). The split's shares are kept.
void holdStreamFlows(const SBUFFER& s, std::initializer_list<std::vector<float>*> phases)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    for (int i = 0; i < n; ++i) {
        double found = 0.0;
        for (const std::vector<float>* p : phases)
            found += std::max(0.0f, (*p)[std::size_t(i)]);
        const double given = std::max(0.0f, s.comp_flow[i]);
        if (!(found > 0.0) || !(given > 0.0))
            continue;
        const double scale = given / found;
        for (std::vector<float>* p : phases)
            (*p)[std::size_t(i)] = float(std::max(0.0f, (*p)[std::size_t(i)]) * scale);
    }
}

/// The entropy [Btu/(h R)] of a stream of a three-phase job by the phases the job's flash finds
/// at its state: the vapour's, and each liquid's by itself (the two liquids of the split the
/// flash keeps, the water liquid of the free-water option by the steam tables' liquid entropy,
/// as the liquid model takes its water). A stream printed all vapour that the flash at its
/// temperature does not find so (a vapour on its dew point: at a binary's three-phase
/// temperature the heteroazeotrope, which the flash may find all liquid) carries the vapour's
/// entropy, its phase being the phase judge's; one printed all liquid is flashed a twentieth of
/// a degree colder, and the liquids found there take their entropies at its own temperature;
/// with `oneLiquid` (a three-phase drum's liquid outlet, one of the liquids its flash reached)
/// one whose flash stops short there carries that liquid's entropy. Empty where the flash does
/// not converge or finds a vapour fraction other than the printed one by more than
/// `vapourTolerance` (its phases are the phase judge's); `parted` gets the vapour [lbmol/h] by
/// which the two differ, and `phases` (where given) the phases taken.
std::optional<double> threePhaseEntropyOf(const SBUFFER& s,
                                          double vapourTolerance,
                                          double& parted,
                                          bool oneLiquid,
                                          std::vector<StreamPhase>* phases = nullptr)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    std::vector<float> V(200, 0.0f), L(200, 0.0f);
    float Vt = 0, Lt = 0;
    // The flash at T [R]: whether it converged, with its liquid split, on the printed vapour
    // fraction.
    const auto flashAt = [&](double T) {
        std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
        std::vector<float> K(200, 0.0f), species(200, 0.0f);
        float Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
        std::fill(V.begin(), V.end(), 0.0f);
        std::fill(L.begin(), L.end(), 0.0f);
        Vt = Lt = 0.0f;
        const float status = uspec[0];
        const short st = MDL_tpflash(feed.data(), 0.0, T, s.pressure, V.data(), L.data(), &Vt, &Lt,
                                     &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data());
        const bool split = uspec[0] != LiquidSplitNotConverged;
        uspec[0] = status;
        const double total = double(Vt) + double(Lt);
        return st == 0 && split && total > 0.0 && std::isfinite(total) &&
               std::fabs(double(Vt) / total - double(s.vapor_fraction)) <= vapourTolerance;
    };
    const double printed = s.vapor_fraction;
    const bool vapour = printed >= 1.0 - vapourTolerance, liquid = printed <= vapourTolerance;
    // The whole stream in one phase.
    const auto keep = [&](const std::vector<float>& flows, short phase) {
        if (phases)
            phases->push_back({flows, s.temperature, s.pressure, phase == 1, false});
    };
    const auto onePhaseEntropy = [&](short phase) -> std::optional<double> {
        parted = 0.0;
        std::vector<float> flows(std::begin(s.comp_flow), std::end(s.comp_flow));
        keep(flows, phase);
        const float kept = uspec[0];
        float S = 0.0f;
        entropy(flows.data(), s.temperature, s.pressure, phase, &S);
        uspec[0] = kept;
        return std::isfinite(S) ? std::optional<double>(S) : std::nullopt;
    };
    // A stream printed all vapour carries the vapour's entropy, as its printed enthalpy is the
    // vapour's: a liquid the flash of it alone finds within the phase judge's tolerance (a drum's
    // saturated vapour flashed against a liquid holding water, which the drum's split beside its
    // dry hydrocarbon liquid did not form) would take that liquid's latent entropy with no heat
    // printed for it.
    if (printed == 1.0)
        return onePhaseEntropy(1);
    if (!flashAt(s.temperature)) {
        // The vapour's phase is the phase judge's (its parts against their own dew points): it
        // carries the vapour's entropy.
        if (vapour)
            return onePhaseEntropy(1);
        if (!liquid || !flashAt(double(s.temperature) - PhaseEdgeStep)) {
            // A liquid outlet of a three-phase drum is one of the liquids the drum's flash
            // reached: where the flash of it alone stops short, it carries that liquid's entropy.
            if (liquid && oneLiquid)
                return onePhaseEntropy(0);
            return std::nullopt;
        }
    }
    const double total = double(Vt) + double(Lt);
    parted = std::fabs(double(Vt) / total - printed) * total;
    const auto phaseEntropy = [&](std::vector<float>& flows, short phase) {
        double amount = 0.0;
        for (int i = 0; i < n; ++i)
            amount += flows[std::size_t(i)];
        if (!(amount > 0.0))
            return 0.0;
        keep(flows, phase);
        const float kept = uspec[0];
        float S = 0.0f;
        entropy(flows.data(), s.temperature, s.pressure, phase, &S);
        uspec[0] = kept;
        return double(S);
    };
    // The liquid split of the flash just made: the share of the liquid in the first liquid and
    // the two liquids' mole fractions.
    const float* record = threePhaseRecord();
    const double first = record[0];
    if (Lt > 0.0f && first > 0.0 && first < 1.0) {
        std::vector<float> one(200, 0.0f), two(200, 0.0f);
        for (int i = 0; i < n; ++i) {
            one[std::size_t(i)] = float(first * Lt * record[1 + i]);
            two[std::size_t(i)] = float((1.0 - first) * Lt * record[201 + i]);
        }
        // A record of another evaluation than the flash's last is no split of this liquid.
        double apart = 0.0;
        for (int i = 0; i < n; ++i)
            apart +=
                std::fabs(double(one[std::size_t(i)]) + two[std::size_t(i)] - L[std::size_t(i)]);
        if (!(apart <= 1.0e-3 * double(Lt)))
            return std::nullopt;
        holdStreamFlows(s, {&V, &one, &two});
        double S = phaseEntropy(V, 1);
        S += phaseEntropy(one, 0) + phaseEntropy(two, 0);
        return std::isfinite(S) ? std::optional<double>(S) : std::nullopt;
    }
    holdStreamFlows(s, {&V, &L});
    const double S = phaseEntropy(V, 1) + phaseEntropy(L, 0);
    return std::isfinite(S) ? std::optional<double>(S) : std::nullopt;
}

/// In a job of three phases, whose phases near their boundaries the flash of each stream may
/// not find again (so that its entropy is judged only where it does, with free water), a drum,
/// vessel or join without a machine that gives an outlet a pressure above the lowest feed that
/// joins it cannot be right, heat or not, one feed or many: the feed reaches that pressure only
/// through a machine. Judged to the pressure tolerance of that feed's pressure.
void judgeUnpoweredRise(const std::vector<SBUFFER>& in,
                        const std::vector<SBUFFER>& out,
                        std::vector<std::string>& broken,
                        const std::string& why = "whatever the entropy of the phases the job's "
                                                 "three-phase flash finds")
{
    const SBUFFER* lowest = nullptr;
    for (const SBUFFER& s : in)
        if (carries(s) && (!lowest || s.pressure < lowest->pressure))
            lowest = &s;
    const SBUFFER* risen = nullptr;
    for (const SBUFFER& s : out)
        if (carries(s) && (!risen || s.pressure > risen->pressure))
            risen = &s;
    if (!lowest || !risen || !above(risen->pressure, lowest->pressure))
        return;
    broken.push_back("second law: outlet stream " + std::to_string(risen->id) + " leaves at " +
                     jobUnitText(risen->pressure, 4, 6) + ", above inlet stream " +
                     std::to_string(lowest->id) + "'s " + jobUnitText(lowest->pressure, 4, 6) +
                     ", which joins it, with no machine: a unit without work cannot raise a "
                     "feed's pressure, heat or not, " +
                     why + " (judged to " +
                     entropyText(100.0 * invariantTolerances().pressure, "%.3g") +
                     " % of the feed's pressure)");
}

/// The flash a unit's outlets came from, switched on for as long as they are judged: the
/// three-phase flash unit splits its liquids by the three-phase option whatever the job's (its
/// own flash method), so its outlets' phases and entropies are judged by that flash, its two
/// liquids split, and not by the job's two-phase flash of them as one liquid (which finds two
/// immiscible liquids on their three-phase line mostly vapour).
class UnitsOwnFlash
{
public:
    explicit UnitsOwnFlash(const EBUFFER& e)
        : threePhase_(i3pf)
        , method_(f_method)
    {
        if (e.type == unitCode(UnitType::Llv)) {
            i3pf = 1;
            f_method = 0;
        }
    }
    ~UnitsOwnFlash()
    {
        i3pf = threePhase_;
        f_method = method_;
    }
    UnitsOwnFlash(const UnitsOwnFlash&) = delete;
    UnitsOwnFlash& operator=(const UnitsOwnFlash&) = delete;

private:
    short threePhase_;
    short method_;
};

} // namespace

void judgeOutletEnthalpies(const EBUFFER& e,
                           const std::vector<SBUFFER>& out,
                           std::vector<std::string>& broken)
{
    if (nspecies != 0 || e.local_k_model > 0 || e.local_h_model > 0 || capeOpenPackageReady() ||
        i3pf != 0 || e.type == unitCode(UnitType::Llv) || previousEngineRules())
        return;
    const InvariantTolerances& tol = invariantTolerances();
    const double vapourTolerance = std::max(0.01, double(ftol));
    // The total enthalpy [Btu/h] of the stream's flows at T in its printed phase: the flash's
    // split where it finds the printed vapour fraction; NaN where it does not.
    // The whole flows in the phase printed (the phase nearer its vapour fraction).
    const auto onePhaseAt = [&](const SBUFFER& s, double T) {
        std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
        const float status = uspec[0];
        float h = 0.0f;
        const double H = enthalpy(feed.data(), T, s.pressure, s.vapor_fraction > 0.5f ? 1 : 0, &h);
        uspec[0] = status;
        return std::isfinite(H) ? H : std::nan("");
    };
    const auto enthalpyAt = [&](const SBUFFER& s, double T) {
        std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
        std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
        const float status = uspec[0];
        // A reference enthalpy of 0 would ask the flash for its split alone.
        constexpr double AnyReference = 1.0;
        const short st = MDL_tpflash(feed.data(), AnyReference, T, s.pressure, V.data(), L.data(),
                                     &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data());
        uspec[0] = status;
        const double total = double(Vt) + double(Lt);
        if (st == 0 && total > 0.0 && std::isfinite(Ht) &&
            std::fabs(double(Vt) / total - double(s.vapor_fraction)) <= vapourTolerance) {
            // The split printed moves the flash's by the phases' molar enthalpies (a pure
            // component at its saturation temperature is any share vapour).
            if (Vt > 0.0f && Lt > 0.0f)
                return double(Ht) + (double(s.vapor_fraction) - double(Vt) / total) * total *
                                        (double(Hv) / Vt - double(Hl) / Lt);
            return double(Ht);
        }
        // A phase the flash does not find there is the phase judge's.
        return std::nan("");
    };
    for (const SBUFFER& s : out) {
        if (!carries(s) || carriesSolids(s) || streamNotCalculated(s))
            continue;
        const double printed = s.enthalpy;
        const double found = enthalpyAt(s, s.temperature);
        if (!std::isfinite(found) || !std::isfinite(printed))
            continue;
        const double gap = std::fabs(found - printed);
        const double flow = s.total_flow;
        if (gap <= tol.energy * std::max(std::fabs(found), std::fabs(printed)) +
                       tol.energyAbs * (1.0 + flow))
            continue;
        // The heat capacity of the state, by its enthalpy 1 R either side: an enthalpy within
        // 5 R of the printed temperature's is within the tolerances of the flashes and of the
        // units' own searches (a column's stage temperatures).
        constexpr double Step = 1.0, Allowed = 5.0;
        const double colder = enthalpyAt(s, s.temperature - Step);
        const double hotter = enthalpyAt(s, s.temperature + Step);
        if (!std::isfinite(colder) || !std::isfinite(hotter))
            continue;
        const double perR = std::fabs(hotter - colder) / (2.0 * Step);
        if (gap <= perR * Allowed)
            continue;
        // A state printed one phase whose enthalpy the unit took as that phase's alone (an
        // equation's root beside a trace of another phase the flash finds) holds it too.
        if (s.vapor_fraction <= vapourTolerance || s.vapor_fraction >= 1.0 - vapourTolerance) {
            const double alone = onePhaseAt(s, s.temperature);
            if (std::isfinite(alone) && std::fabs(alone - printed) <= perR * Allowed)
                continue;
        }
        broken.push_back("outlet enthalpy: outlet stream " + std::to_string(s.id) + " is printed " +
                         phaseText(s.vapor_fraction) + " at " + jobUnitText(s.temperature, 2, 6) +
                         " and " + jobUnitText(s.pressure, 4, 6) + " with an enthalpy of " +
                         jobUnitText(printed, 6, 6) + ", where the job's models give that state " +
                         jobUnitText(found, 6, 6) +
                         " (judged to its heat capacity over 5 R): the printed state is not the "
                         "one its enthalpy holds");
    }
}

void judgeOutletPhases(const EBUFFER& e,
                       const std::vector<SBUFFER>& out,
                       std::vector<std::string>& broken)
{
    if (nspecies != 0 || e.local_k_model > 0 || e.local_h_model > 0 || capeOpenPackageReady() ||
        i3pf != 0 || e.type == unitCode(UnitType::Llv))
        return;
    const double vapourTolerance = std::max(0.01, double(ftol));
    for (const SBUFFER& s : out) {
        if (!carries(s) || carriesSolids(s) || streamNotCalculated(s))
            continue;
        if (const std::optional<std::string> fault = outletPhaseFault(s, vapourTolerance, true);
            fault && !fault->empty())
            broken.push_back(*fault);
    }
}

void judgeReversibleWork(const UnitInvariants& rule,
                         const EBUFFER& e,
                         const std::vector<SBUFFER>& in,
                         const std::vector<SBUFFER>& out,
                         std::vector<std::string>& broken)
{
    if (!rule.liquidInlet || rule.pressure != PressureRule::Raise ||
        rule.efficiencyParameter <= 0 || rule.energy != EnergyRule::Duty || in.size() != 1 ||
        out.size() != 1 || nspecies != 0 || e.local_h_model > 0 || capeOpenPackageReady())
        return;
    const SBUFFER& a = in.front();
    const SBUFFER& b = out.front();
    const double vapour = invariantTolerances().vapour;
    if (!carries(a) || !carries(b) || carriesSolids(a) || a.vapor_fraction > vapour ||
        b.vapor_fraction > vapour || !(b.pressure > a.pressure))
        return;
    double work = 0.0;
    for (const auto& [parameter, sign] : rule.energyParameters)
        work += sign * double(e.params[parameter - 1]);
    double eta = e.params[rule.efficiencyParameter - 1];
    if (!(eta > 0.0))
        eta = 1.0;
    else if (eta > 1.1)
        eta /= 100.0;
    const double vIn = liquidVolumeOf(a), vOut = liquidVolumeOf(b);
    if (!(work > 0.0) || !(eta <= 1.0) || !(vIn > 0.0) || !(vOut > 0.0))
        return;
    // A liquid's volume falls along its isentrope (its isentropic compressibility is positive),
    // so the reversible work of raising its pressure, the integral of v dP, lies between the
    // outlet's and the inlet's volumes times the rise, the outlet's taken at the outlet's
    // temperature (a lossy machine's is warmer: its bound the lower). The machine's ideal work
    // is its work times its efficiency.
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169;
    constexpr double WorkShare = 0.03;
    const double rise = (double(b.pressure) - double(a.pressure)) * BtuPerPsiaFt3 * a.total_flow;
    const double ideal = eta * work, most = vIn * rise, least = vOut * rise;
    const auto densityText = [&](const SBUFFER& s, double v) {
        std::vector<float> flows(std::begin(s.comp_flow), std::end(s.comp_flow));
        return jobUnitText(double(fmass(flows.data())) / s.total_flow / v, 22, 6);
    };
    if (ideal > most * (1.0 + WorkShare) || ideal < least * (1.0 - WorkShare) * std::min(1.0, eta))
        broken.push_back("reversible work: its ideal work of " + jobUnitText(ideal, 6, 6) +
                         " (work times efficiency) lies outside the integral of v dP of its "
                         "liquid, between " +
                         jobUnitText(least, 6, 6) + " at its outlet's density of " +
                         densityText(b, vOut) + " and " + jobUnitText(most, 6, 6) +
                         " at its inlet's of " + densityText(a, vIn) + " (judged to " +
                         entropyText(100.0 * WorkShare, "%.3g") +
                         " %): the liquid's volume and the job's enthalpy model disagree");
    // A lossless machine's outlet lies on the liquid's isentrope, denser than its inlet.
    constexpr double DensityShare = 1.0e-4;
    if (eta >= 0.999 && vOut > vIn * (1.0 + DensityShare))
        broken.push_back("reversible work: its outlet stream " + std::to_string(b.id) +
                         " leaves at " + densityText(b, vOut) + " and " +
                         jobUnitText(b.temperature, 2, 6) + ", lighter than its inlet's " +
                         densityText(a, vIn) + " at " + jobUnitText(a.temperature, 2, 6) +
                         ", where a lossless machine compresses its liquid: the job's enthalpy "
                         "model warms the liquid by more than its volume lets the work do");
}

/// Whether a unit is one whose pressure rise its heat alone must pay for: a unit judged by its
/// duty or kept adiabatic (a mixer), with no work, no unmixing and no mode that exempts its
/// energy (an isentropic drum takes its work as heat).
bool judgedWithoutAMachine(const UnitInvariants& rule, const EBUFFER& e)
{
    if (isentropicFlash(e) ||
        (rule.energy != EnergyRule::Duty && rule.energy != EnergyRule::Adiabatic) ||
        !rule.energyWorkParameters.empty() || rule.unmixes)
        return false;
    return rule.energyUnlessParameter <= 0 ||
           std::find(rule.energyUnlessValues.begin(), rule.energyUnlessValues.end(),
                     double(e.params[rule.energyUnlessParameter - 1])) ==
               rule.energyUnlessValues.end();
}

/// Where the job's models give no entropy to judge a unit by (three phases, K-values and
/// enthalpies of different models, a unit's own models or an outside package, true species,
/// solids), a unit with no machine and no heat that gives its one feed a pressure above the
/// feed's still cannot be right: at one enthalpy dS = -(v/T) dP, below zero for any fluid. Its
/// rise is judged by the pressures alone, to a thousandth of the feed's (an ideal gas then loses
/// R ln 1.001 = 0.002 Btu/(lbmol R), the entropy's tolerance of a mole). A unit whose heat warms
/// its feed over a range of temperatures may pay for a rise, and is left to the models.
void judgeRiseWithoutHeat(const UnitInvariants& rule,
                          const EBUFFER& e,
                          const std::vector<SBUFFER>& in,
                          const std::vector<SBUFFER>& out,
                          std::vector<std::string>& broken)
{
    if (!judgedWithoutAMachine(rule, e))
        return;
    const SBUFFER* feed = nullptr;
    double flow = 0.0, sizes = 0.0, hIn = 0.0, hOut = 0.0;
    for (const SBUFFER& s : in)
        if (carries(s)) {
            if (feed)
                return; // feeds that join make entropy of their own
            feed = &s;
            flow += double(s.total_flow);
            hIn += double(s.enthalpy);
            sizes += enthalpyRoundOff(s.id, s.enthalpy);
        }
    if (!feed)
        return;
    const SBUFFER* risen = nullptr;
    for (const SBUFFER& s : out)
        if (carries(s)) {
            hOut += double(s.enthalpy);
            sizes += enthalpyRoundOff(s.id, s.enthalpy);
            if (!risen || s.pressure > risen->pressure)
                risen = &s;
        }
    double heat = 0.0;
    for (const auto& [parameter, sign] : rule.energyParameters)
        heat += sign * double(e.params[parameter - 1]);
    constexpr double RiseShare = 1.0e-3;
    if (!risen || !std::isfinite(heat) ||
        !(std::fabs(heat) <=
          energyTolerance(std::max(std::fabs(heat), std::fabs(hOut - hIn)), sizes, flow)) ||
        !(double(risen->pressure) > double(feed->pressure) * (1.0 + RiseShare)))
        return;
    broken.push_back("second law: outlet stream " + std::to_string(risen->id) + " leaves at " +
                     jobUnitText(risen->pressure, 4, 6) + ", above its feed's " +
                     jobUnitText(feed->pressure, 4, 6) +
                     ", with no heat and no machine: at one enthalpy any rise lowers the entropy "
                     "(dS = -(v/T) dP), so no unit without work reaches that state (judged to " +
                     entropyText(100.0 * RiseShare, "%.3g") + " % of the feed's pressure)");
}

/// Where the job's own models do not give a unit's streams (a unit's own models, an outside
/// package, true species, solids), the vapour a unit with a duty and no machine takes up to a
/// higher pressure still loses the ideal gas's
/// R ln(P2/P1) a mole at one temperature, whatever its models: a gas's entropy falls with its
/// pressure at least that fast below its Boyle temperature, and its water or any other component
/// condensing out of it concentrates the rest, which falls further. The moles judged are those
/// that are vapour on both sides (the feeds' vapour raised, up to the outlets' vapour), each feed
/// from its own pressure to the lowest pressure of the outlets carrying vapour. Heat Q can pay
/// for no more than |Q| over the coldest stream's temperature (vaporizing a liquid into the gas
/// dilutes it by less than that), so a fall beyond it, and beyond the feeds' pressures to a
/// thousandth (R ln 1.001 a mole), fails by name.
void judgeVapourRiseByPressures(const UnitInvariants& rule,
                                const EBUFFER& e,
                                const std::vector<SBUFFER>& in,
                                const std::vector<SBUFFER>& out,
                                std::vector<std::string>& broken)
{
    if (rule.energy != EnergyRule::Duty || !judgedWithoutAMachine(rule, e))
        return;
    constexpr double GasConstant = 1.98588; // Btu/(lbmol R)
    constexpr double RiseShare = 1.0e-3;
    const auto vapourOf = [](const SBUFFER& s) {
        return std::clamp(double(s.vapor_fraction), 0.0, 1.0) * double(s.total_flow);
    };
    double vOut = 0.0, pOut = 0.0, tMin = 0.0;
    const SBUFFER* outlet = nullptr;
    for (const SBUFFER& s : out)
        if (carries(s)) {
            tMin = tMin > 0.0 ? std::min(tMin, double(s.temperature)) : double(s.temperature);
            if (vapourOf(s) > 0.0) {
                vOut += vapourOf(s);
                if (!outlet || s.pressure < outlet->pressure)
                    outlet = &s;
            }
        }
    if (!outlet)
        return;
    pOut = outlet->pressure;
    double vIn = 0.0;
    for (const SBUFFER& s : in)
        if (carries(s)) {
            tMin = std::min(tMin, double(s.temperature));
            if (double(s.pressure) > 0.0 && pOut > double(s.pressure) * (1.0 + RiseShare))
                vIn += vapourOf(s);
        }
    if (!(vIn > 0.0) || !(tMin > 0.0))
        return;
    // The feeds' vapour raised, scaled down to the outlets' vapour where less leaves as gas.
    const double share = std::min(1.0, vOut / vIn);
    double fall = 0.0, moles = 0.0;
    const SBUFFER* lowest = nullptr;
    for (const SBUFFER& s : in)
        if (carries(s) && double(s.pressure) > 0.0 &&
            pOut > double(s.pressure) * (1.0 + RiseShare)) {
            const double n = share * vapourOf(s);
            moles += n;
            fall += n * GasConstant * std::log(pOut / double(s.pressure));
            if (!lowest || s.pressure < lowest->pressure)
                lowest = &s;
        }
    double heat = 0.0;
    for (const auto& [parameter, sign] : rule.energyParameters)
        heat += sign * double(e.params[parameter - 1]);
    if (!std::isfinite(heat) || !std::isfinite(fall))
        return;
    const double paid = std::fabs(heat) / tMin;
    const double tolerance = moles * GasConstant * std::log1p(RiseShare) +
                             invariantTolerances().energyAbs * (1.0 + vIn) / tMin;
    if (!(fall > paid + tolerance))
        return;
    broken.push_back(
        "second law: outlet stream " + std::to_string(outlet->id) + " leaves at " +
        jobUnitText(outlet->pressure, 4, 6) + ", above feed stream " + std::to_string(lowest->id) +
        "'s " + jobUnitText(lowest->pressure, 4, 6) + ", with no machine: the " +
        entropyText(moles, "%.6g") +
        " lbmol/h of vapour it raises lose at least the ideal gas's R ln(P2/P1) of entropy, " +
        entropyText(fall) + " Btu/(h R), where its heat of " + jobUnitText(heat, 6, 6) + " over " +
        jobUnitText(tMin, 2, 6) + " pays no more than " + entropyText(paid) +
        " Btu/(h R) (judged to " + entropyText(tolerance) + " Btu/(h R))");
}

/// The enthalpy [Btu/h] of flows [lbmol/h] in one phase at T [R] and P [psia] by the job's model.
double phaseEnthalpy(std::vector<float> flows, double T, double P, bool vapour)
{
    const float status = uspec[0];
    float h = 0.0f;
    const double H = enthalpy(flows.data(), T, P, vapour ? 1 : 0, &h);
    uspec[0] = status;
    return H;
}

/// The entropy [Btu/(h R)] flows in one phase gain from the reference temperature T0 to T [R]
/// at pressure P [psia], by the model's own enthalpies: their change over the logarithmic mean
/// of the two temperatures (exact for a heat capacity that holds across the step).
double
temperatureEntropy(const std::vector<float>& flows, double T, double T0, double P, bool vapour)
{
    if (!(std::fabs(T - T0) > 1.0e-6 * T0))
        return 0.0;
    const double dH = phaseEnthalpy(flows, T, P, vapour) - phaseEnthalpy(flows, T0, P, vapour);
    return dH * std::log(T / T0) / (T - T0);
}

/// The entropy [Btu/(h R)] the enthalpy model's vapour of flows [lbmol/h] holds at T [R] and P
/// [psia] above its own ideal gas at T0 [R] and P: its rise from T0 to T at P and the departure
/// of the real gas from the ideal at T0 and P, both by the model's own entropy, beside its own
/// enthalpy. The departure is taken from the model's vapour at a thousandth and a two-thousandth
/// of P, the gas's departure there taken as its share of the one at P (it runs linear in the
/// pressure as the pressure falls), so that the model's gas constant, not this judge's, is the
/// one taken.
/// The job's water, whose vapour the steam functions take at its partial pressure (no lower
/// than 0.001 psia), is left out of the departure where its partial pressure is below 20 psia,
/// whose two-thousandth would come near that floor: steam so thin has next to no departure to
/// give. NaN where the model gives no finite entropy.
double vapourEntropyAbove(std::vector<float> flows, double T, double P, double T0)
{
    if (!(P > 0.0) || !(T0 > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    constexpr double Share = 1.0e-3;
    const float status = uspec[0];
    const auto at = [](std::vector<float>& f, double t, double p) {
        float S = 0.0f;
        entropy_by_model(f.data(), t, p, 1, &S);
        return double(S);
    };
    const double rise = T == T0 ? 0.0 : at(flows, T, P) - at(flows, T0, P);
    std::vector<float> gas(flows);
    const int water = posit.p62;
    if (water >= 0 && water < std::clamp<int>(nc, 0, MaxComps)) {
        double total = 0.0;
        for (int i = 0; i < std::clamp<int>(nc, 0, MaxComps); ++i)
            total += std::max(0.0f, gas[std::size_t(i)]);
        const double w = std::max(0.0f, gas[std::size_t(water)]);
        if (total > 0.0 && P * (w / total) * 0.5 * Share < 0.01)
            gas[std::size_t(water)] = 0.0f;
    }
    // S(P) - S(rP) = -n R ln(1/r) + d (1 - r) and S(rP/2) - S(rP) = n R ln 2 - d r/2 for a
    // departure d at P that runs linear in the pressure: solved for d.
    const double whole = at(gas, T0, P), low = at(gas, T0, Share * P),
                 lower = at(gas, T0, 0.5 * Share * P);
    uspec[0] = status;
    const double steps = std::log(1.0 / Share) / std::log(2.0);
    const double departure =
        (whole - low + (lower - low) * steps) / (1.0 - Share - 0.5 * Share * steps);
    const double above = rise + departure;
    return std::isfinite(above) ? above : std::numeric_limits<double>::quiet_NaN();
}

/// Where the job's models give no entropy to set its streams side by side (K-values and
/// enthalpies of different models, the steam tables beside another model, three phases), a unit
/// without a machine that takes vapour up to a higher pressure is judged by the entropy
/// its streams' ideal gas, their enthalpies and their equilibrium give, whatever its models.
/// Each vapour counts each component at its partial pressure, -R ln(y P) a mole: a feed that
/// expands gains what one raised loses, and gases of different components gain their mixing.
/// What condenses leaves at the outlets' vapour's partial pressure, where its liquid is at
/// equilibrium with that vapour, less its latent heat by the model's own enthalpies over its
/// temperature; what a feed's liquid boils is taken from a vapour at the feed's pressure (its
/// equilibrium vapour's partial pressures lie below it) with its latent heat over the feed's
/// temperature; a liquid that stays liquid is taken pure in the feeds and ideally mixed in the
/// outlets. Each liquid is brought to the temperature of the outlet judged along the model's
/// enthalpy (its change over the logarithmic mean temperature); each vapour, and what condenses
/// or boils as a vapour, takes its rise from that temperature and its departure from the ideal
/// gas by the enthalpy model's own entropy, beside the enthalpy the model gives it (the cooling
/// of a mix by the model's Joule-Thomson effect comes with its gas's departure, not alone). Heat Q
/// removed takes at most |Q| over the coldest stream's temperature away, heat brought at least Q
/// over the hottest's: a change below that, beyond the feeds' pressures to a thousandth (R ln 1.001
/// a mole), fails by name.
void judgeVapourRise(const UnitInvariants& rule,
                     const EBUFFER& e,
                     const std::vector<SBUFFER>& in,
                     const std::vector<SBUFFER>& out,
                     std::vector<std::string>& broken)
{
    if (!judgedWithoutAMachine(rule, e))
        return;
    constexpr double GasConstant = 1.98588; // Btu/(lbmol R)
    constexpr double RiseShare = 1.0e-3;
    const auto vapourOf = [](const SBUFFER& s) {
        return std::clamp(double(s.vapor_fraction), 0.0, 1.0) * double(s.total_flow);
    };
    double tMin = 0.0, tMax = 0.0;
    const SBUFFER* outlet = nullptr;
    for (const SBUFFER& s : out)
        if (carries(s)) {
            tMin = tMin > 0.0 ? std::min(tMin, double(s.temperature)) : double(s.temperature);
            tMax = std::max(tMax, double(s.temperature));
            if (vapourOf(s) > 0.0 && (!outlet || s.pressure < outlet->pressure))
                outlet = &s;
        }
    if (!outlet)
        return;
    const double pOut = outlet->pressure;
    double raised = 0.0, moles = 0.0;
    const SBUFFER* lowest = nullptr;
    for (const SBUFFER& s : in)
        if (carries(s)) {
            tMin = std::min(tMin, double(s.temperature));
            tMax = std::max(tMax, double(s.temperature));
            moles += double(s.total_flow);
            if (double(s.pressure) > 0.0 && pOut > double(s.pressure) * (1.0 + RiseShare) &&
                vapourOf(s) > 0.0) {
                raised += vapourOf(s);
                if (!lowest || s.pressure < lowest->pressure)
                    lowest = &s;
            }
        }
    if (!(raised > 0.0) || !(tMin > 0.0) || !lowest)
        return;
    double heat = 0.0;
    if (rule.energy == EnergyRule::Duty)
        for (const auto& [parameter, sign] : rule.energyParameters)
            heat += sign * double(e.params[parameter - 1]);
    if (!std::isfinite(heat))
        return;

    // The flashes that split two-phase streams overwrite a three-phase job's record of the
    // unit's split, which its liquids' division reads: it is put back.
    float* record = (i3pf != 0 || e.type == unitCode(UnitType::Llv)) ? threePhaseRecord() : nullptr;
    const std::vector<float> kept =
        record ? std::vector<float>(record, record + P3KvalSize) : std::vector<float>();
    struct PutBack
    {
        float* record;
        const std::vector<float>& kept;
        ~PutBack()
        {
            if (record)
                std::copy(kept.begin(), kept.end(), record);
        }
    } putBack {record, kept};

    const std::size_t n = std::size_t(std::clamp<int>(nc, 0, MaxComps));
    std::vector<StreamPhase> feeds, outlets;
    for (const SBUFFER& s : in)
        if (carries(s))
            for (StreamPhase& p : phasesOf(s))
                feeds.push_back(std::move(p));
    for (const SBUFFER& s : out)
        if (carries(s))
            for (StreamPhase& p : phasesOf(s))
                outlets.push_back(std::move(p));
    std::vector<double> vIn(n, 0.0), lIn(n, 0.0), vOut(n, 0.0), lOut(n, 0.0);
    for (const StreamPhase& p : feeds)
        for (std::size_t i = 0; i < n; ++i)
            (p.vapour ? vIn : lIn)[i] += std::max(0.0f, p.flows[i]);
    std::vector<double> yOut(n, 0.0);
    double outletVapour = 0.0;
    for (const StreamPhase& p : outlets)
        for (std::size_t i = 0; i < n; ++i) {
            (p.vapour ? vOut : lOut)[i] += std::max(0.0f, p.flows[i]);
            if (p.vapour && p.P == pOut) {
                yOut[i] += std::max(0.0f, p.flows[i]);
                outletVapour += std::max(0.0f, p.flows[i]);
            }
        }
    if (!(outletVapour > 0.0))
        return;
    const double T0 = outlet->temperature;
    const auto gasEntropy = [&](const std::vector<float>& f, const std::vector<double>& p) {
        double S = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            if (f[i] > 0.0f)
                S -= double(f[i]) * GasConstant * std::log(p[i]);
        return S;
    };
    double sIn = 0.0, sOut = 0.0;
    // A phase's total flow; a vapour's entropy at its partial pressures added to S (true: done).
    const auto vapourTaken = [&](const StreamPhase& p, double& total, double& S) {
        total = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            total += std::max(0.0f, p.flows[i]);
        if (!(total > 0.0))
            return true;
        if (!p.vapour)
            return false;
        std::vector<double> partial(n, p.P);
        for (std::size_t i = 0; i < n; ++i)
            partial[i] = p.P * std::max(0.0f, p.flows[i]) / total;
        S += gasEntropy(p.flows, partial) + vapourEntropyAbove(p.flows, p.T, p.P, T0);
        return true;
    };
    // Each phase's flows parted into what crosses between vapour and liquid and what does not.
    for (const StreamPhase& p : feeds) {
        double total = 0.0;
        if (vapourTaken(p, total, sIn))
            continue;
        std::vector<float> flows(p.flows), crossing(p.flows);
        std::vector<double> partial(n, p.P);
        // The share of this liquid's component that the unit boils.
        for (std::size_t i = 0; i < n; ++i) {
            const double boiled = std::max(0.0, vOut[i] - vIn[i]);
            const double share = lIn[i] > 0.0 ? std::min(1.0, boiled / lIn[i]) : 0.0;
            crossing[i] = float(share * std::max(0.0f, p.flows[i]));
            flows[i] = std::max(0.0f, p.flows[i]) - crossing[i];
        }
        sIn += temperatureEntropy(flows, p.T, T0, p.P, false);
        if (std::any_of(crossing.begin(), crossing.begin() + std::ptrdiff_t(n),
                        [](float f) { return f > 0.0f; }))
            sIn += gasEntropy(crossing, partial) + vapourEntropyAbove(crossing, p.T, p.P, T0) -
                   (phaseEnthalpy(crossing, p.T, p.P, true) -
                    phaseEnthalpy(crossing, p.T, p.P, false)) /
                       p.T;
    }
    for (const StreamPhase& p : outlets) {
        double total = 0.0;
        if (vapourTaken(p, total, sOut))
            continue;
        std::vector<float> flows(p.flows), crossing(p.flows);
        std::vector<double> partial(n, p.P);
        double mixing = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double condensed = std::max(0.0, vIn[i] - vOut[i]);
            const double share = lOut[i] > 0.0 ? std::min(1.0, condensed / lOut[i]) : 0.0;
            crossing[i] = float(share * std::max(0.0f, p.flows[i]));
            flows[i] = std::max(0.0f, p.flows[i]) - crossing[i];
            if (flows[i] > 0.0f)
                mixing +=
                    double(flows[i]) * GasConstant * std::log(total / std::max(0.0f, p.flows[i]));
            if (crossing[i] > 0.0f) {
                // What condenses of a component the outlets' vapour holds none of has no
                // partial pressure to be taken at.
                if (!(yOut[i] > 0.0))
                    return;
                partial[i] = pOut * yOut[i] / outletVapour;
            }
        }
        sOut += mixing + temperatureEntropy(flows, p.T, T0, p.P, false);
        if (std::any_of(crossing.begin(), crossing.begin() + std::ptrdiff_t(n),
                        [](float f) { return f > 0.0f; }))
            sOut += gasEntropy(crossing, partial) + vapourEntropyAbove(crossing, p.T, p.P, T0) +
                    (phaseEnthalpy(crossing, p.T, p.P, false) -
                     phaseEnthalpy(crossing, p.T, p.P, true)) /
                        p.T;
    }
    const double change = sOut - sIn;
    // Heat removed takes at most |Q| over the coldest stream's temperature away; heat brought
    // gives at least Q over the hottest's.
    const double least = heat < 0.0 ? heat / tMin : (heat > 0.0 ? heat / tMax : 0.0);
    const double tolerance = moles * GasConstant * std::log1p(RiseShare) +
                             invariantTolerances().energyAbs * (1.0 + moles) / tMin;
    if (!std::isfinite(change) || !(change < least - tolerance))
        return;
    broken.push_back(
        "second law: outlet stream " + std::to_string(outlet->id) + " leaves at " +
        jobUnitText(outlet->pressure, 4, 6) + ", above feed stream " + std::to_string(lowest->id) +
        "'s " + jobUnitText(lowest->pressure, 4, 6) + ", with no machine: the " +
        entropyText(raised, "%.6g") +
        " lbmol/h of vapour it raises take its streams' entropy, by their ideal gas's partial "
        "pressures, their enthalpies and the latent heat of what condenses or boils, through a "
        "change of " +
        entropyText(change) + " Btu/(h R), where its heat of " + jobUnitText(heat, 6, 6) +
        " taken between " + jobUnitText(tMin, 2, 6) + " and " + jobUnitText(tMax, 2, 6) +
        " changes it by at least " + entropyText(least) + " Btu/(h R) (judged to " +
        entropyText(tolerance) + " Btu/(h R))");
}

void judgeSecondLaw(const UnitInvariants& rule,
                    const EBUFFER& e,
                    const std::vector<SBUFFER>& in,
                    const std::vector<SBUFFER>& out,
                    std::vector<std::string>& broken,
                    bool phasesOnly)
{
    const UnitsOwnFlash ownFlash(e);
    // A drum or vessel (a dynamic one too, in a steady run) and a unit with a heat duty but no
    // machine take the outlet pressure they are given: one above the feeds' is said.
    // A unit whose energy holds the work of its fluid's height (a pipe) gains pressure running
    // downhill: that is no condition given.
    const bool givenPressure =
        rule.pressure == PressureRule::None && rule.balance == BalanceRule::Component &&
        rule.energyWorkParameters.empty() && (rule.energy == EnergyRule::Duty || isDrum(e.type));
    // Inlets that join, but not in a mode whose second inlet keeps its own side (a coolant), or
    // in one whose last inlet and outlet alone keep theirs (a jacket's utility).
    const bool exception =
        !rule.joinedUnless.empty() &&
        std::all_of(rule.joinedUnless.begin(), rule.joinedUnless.end(), [&](const auto& c) {
            return std::find(c.second.begin(), c.second.end(), double(e.params[c.first - 1])) !=
                   c.second.end();
        });
    const bool joined = rule.joinedInlets && (!exception || rule.joinedUnlessLastOnly);
    const bool utilitySide = keepsUtilitySide(rule, e);
    std::vector<SBUFFER> joinFeeds(in), products(out);
    if (utilitySide && !joinFeeds.empty() && !products.empty()) {
        joinFeeds.pop_back();
        products.pop_back();
    }
    // A rise above every feed is said as such (a drum's isentropic modes name their work); one
    // above a joining feed but not the highest, as the join's.
    const int ownPressure = rule.joinedPressureParameter;
    const bool risen =
        !phasesOnly && ((givenPressure && noteRise(e, joinFeeds, products, ownPressure)) ||
                        (joined && noteJoinedRise(e, joinFeeds, products, ownPressure,
                                                  rule.joinedGivenPressure)) ||
                        noteLiquidTakenInBelow(rule, e, in, out));
    if (!phasesOnly && !risen)
        noteIsentropicExpansion(e, in, out);
    // The states judged are the job's own models': a unit's own models, an outside package and
    // the electrolytes' true species are not, and a reactor's streams carry no common entropy
    // reference across its reactions.
    // Where no entropy of the job's models judges the unit, a rise with no heat is judged alone.
    // Where heat enters, the vapour's ideal-gas part of the entropy still judges the rise.
    // A unit whose streams the job's own models do not give is judged by the pressures alone.
    const auto riseAlone = [&](bool vapour = true, bool ownModels = true) {
        if (!risen || rule.balance != BalanceRule::Component)
            return;
        const std::size_t before = broken.size();
        judgeRiseWithoutHeat(rule, e, in, out, broken);
        if (vapour && broken.size() == before) {
            if (ownModels)
                judgeVapourRise(rule, e, in, out, broken);
            else
                judgeVapourRiseByPressures(rule, e, in, out, broken);
        }
    };
    // A separation by fractions given books no work, so its entropy judges nothing: an outlet
    // above the lowest feed that joins it is judged by the pressures alone, as no unit without a
    // machine brings that feed up to it.
    if (risen && rule.unmixes && joined) {
        judgeUnpoweredRise(in, out, broken,
                           "whatever the separation's own work, which the unit does not book");
        return;
    }
    if (rule.balance != BalanceRule::Component || rule.energy == EnergyRule::None ||
        nspecies != 0 || e.local_k_model > 0 || e.local_h_model > 0 || capeOpenPackageReady()) {
        riseAlone(true, false);
        return;
    }
    const bool machine = rule.pressure == PressureRule::Raise ||
                         rule.pressure == PressureRule::Lower || isentropicFlash(e);
    const auto solids = [](const SBUFFER& s) { return carriesSolids(s); };
    if (std::any_of(in.begin(), in.end(), solids) || std::any_of(out.begin(), out.end(), solids)) {
        riseAlone(true, false);
        return;
    }

    // The three-phase flash of a stream near its boundaries finds no dependable phase of its own
    // (a heteroazeotrope's vapour flashed alone may come out all liquid): the outlets of a
    // three-phase drum, or of a job with the three-phase option, are judged phase by phase.
    // Their entropy is then judged by each phase the flash finds at each stream's state (the
    // vapour, each liquid by itself) where it finds the printed vapour fraction there.
    const bool threePhase = i3pf != 0 || e.type == unitCode(UnitType::Llv);
    if (threePhase) {
        const int thermalMode = int(std::lround(e.params[8]));
        const std::size_t before = broken.size();
        judgeThreePhaseOutlets(out, broken,
                               e.type == unitCode(UnitType::Mixer) &&
                                   (thermalMode == 1 || thermalMode == 2),
                               isDrum(e.type) || e.type == unitCode(UnitType::Llv));
        // An outlet in a phase its state has not has no entropy of that phase to judge by.
        const bool phaseFault = broken.size() != before;
        // One feed raised with no heat is judged as where no entropy judges a unit; a rise
        // above the lowest feed that joins, heat or not, fails all the same.
        const std::size_t risenBefore = broken.size();
        riseAlone(false);
        if (broken.size() == risenBefore && risen && !isentropicFlash(e) &&
            (isDrum(e.type) || joined || e.type == unitCode(UnitType::Llv)))
            judgeUnpoweredRise(in, out, broken);
        if (broken.size() == risenBefore)
            riseAlone();
        // The water of either phase takes its enthalpy and its entropy from the steam tables,
        // one pair, free water or water in the model's liquids alike, and the vapour's entropy
        // holds the mixing of its water with the rest: each stream is judged by the entropy of
        // its phases.
        if (phasesOnly || phaseFault)
            return;
    }

    // Every outlet is the phase its state is: a "vapour" below its dew point or a "liquid"
    // above its bubble point is no state the unit can give, whatever its mode asked.
    const double vapourTolerance = std::max(0.01, double(ftol));
    double sIn = 0.0, sOut = 0.0, tMin = 0.0, tMax = 0.0, flow = 0.0;
    // The streams' enthalpies and their round-off [Btu/h].
    double hIn = 0.0, hOut = 0.0, sizes = 0.0;
    // The entropies' own size [Btu/(h R)], for the last bit of their single-precision values
    // alone, and the vapour [lbmol/h] by which a two-phase stream's printed split may part from
    // the flash's at its state (the flash's tolerance of its flow at least): each mole of it
    // moves the entropy by a latent entropy the enthalpy printed does not hold.
    double sSize = 0.0, splitResolution = 0.0;
    bool judged = true;
    // The flashes of a three-phase job overwrite the split the unit left, which its liquids'
    // division (and a dynamic vessel's next step) reads: it is put back.
    float* record = threePhase ? threePhaseRecord() : nullptr;
    const std::vector<float> split =
        record ? std::vector<float>(record, record + P3KvalSize) : std::vector<float>();
    struct PutBack
    {
        float* record;
        const std::vector<float>& kept;
        ~PutBack()
        {
            if (record)
                std::copy(kept.begin(), kept.end(), record);
        }
    } putBack {record, split};
    // Each component's flows in and out, and the largest molar enthalpy and entropy
    // of the unit's streams [Btu/lbmol, Btu/(lbmol R)]: where a unit read a recycle loop's cut
    // stream a pass before the loop last moved it, the miss of its balances is that move,
    // measured here rather than taken as a share of the streams' own values (whose zero is
    // arbitrary).
    const std::size_t components =
        std::size_t(std::clamp(int(nc), 0, int(std::size(SBUFFER {}.comp_flow))));
    std::vector<double> flowsIn(components, 0.0), flowsOut(components, 0.0);
    double molarH = 0.0, molarS = 0.0;
    // The phases the streams' entropies take, where the job's water is taken apart from the
    // equation's mixture (equilibriumShift): free water, and the three-phase option without it,
    // whose phases' enthalpies and entropies take their water from the steam tables as well
    // while the flash keeps it in the equation's liquids (a glycol solution cooled through its
    // boiling range).
    const bool waterApart = (imms == 1 || i3pf != 0) && posit.p62 >= 0 && posit.p62 < nc &&
                            !machine && !isentropicFlash(e);
    std::vector<StreamPhase> phases;
    const auto take = [&](const SBUFFER& s, double& total, bool outlet) {
        if (!carries(s))
            return;
        tMin = tMin > 0.0 ? std::min(tMin, double(s.temperature)) : double(s.temperature);
        tMax = std::max(tMax, double(s.temperature));
        (outlet ? hOut : hIn) += double(s.enthalpy);
        // The round-off of the stream's single-precision enthalpy alone: what a loop's last
        // pass may have moved is measured below from the unit's own balances.
        sizes += invariantTolerances().enthalpyPrecision * std::fabs(double(s.enthalpy));
        for (std::size_t i = 0; i < components; ++i)
            (outlet ? flowsOut : flowsIn)[i] += double(s.comp_flow[i]);
        molarH = std::max(molarH, std::fabs(double(s.enthalpy)) / double(s.total_flow));
        const auto countEntropy = [&](double S) {
            molarS = std::max(molarS, std::fabs(S) / double(s.total_flow));
        };
        if (threePhase) {
            double parted = 0.0;
            const std::size_t first = phases.size();
            const std::optional<double> S = threePhaseEntropyOf(
                s, vapourTolerance, parted, outlet && e.type == unitCode(UnitType::Llv),
                waterApart ? &phases : nullptr);
            for (std::size_t k = first; k < phases.size(); ++k)
                phases[k].outlet = outlet;
            if (!S) {
                judged = false;
                return;
            }
            total += *S;
            sSize += std::fabs(*S);
            countEntropy(*S);
            const bool twoPhase = s.vapor_fraction > 0.0f && s.vapor_fraction < 1.0f;
            splitResolution +=
                twoPhase ? std::max(parted, double(ftol) * double(s.total_flow)) : parted;
            return;
        }
        const double printed = s.vapor_fraction;
        if (const std::optional<std::string> fault = outletPhaseFault(s, vapourTolerance);
            !fault || !fault->empty()) {
            if (outlet && fault)
                broken.push_back(*fault);
            if (outlet || !fault) {
                judged = false;
                return;
            }
        }
        const double S = entropyOf(s);
        total += S;
        sSize += std::fabs(S);
        countEntropy(S);
        if (waterApart)
            for (StreamPhase& p : phasesOf(s)) {
                p.outlet = outlet;
                phases.push_back(std::move(p));
            }
        if (printed > 0.0 && printed < 1.0) {
            const double found = vapourAt(s, s.temperature);
            const double parted = found >= 0.0 ? std::fabs(found - printed) : 0.0;
            splitResolution += std::max(parted, double(ftol)) * double(s.total_flow);
        }
    };
    for (const SBUFFER& s : in) {
        take(s, sIn, false);
        flow += std::max(0.0f, s.total_flow);
    }
    for (const SBUFFER& s : out)
        take(s, sOut, true);
    if (phasesOnly)
        return;
    // A unit of one feed that a recycle loop moved after the unit read it (its cut stream)
    // answers the feed it read: the record holds the feed's state at a flow the loop has since
    // moved. Its entropy and enthalpy are taken per mole at the outlets' flow, so that the move,
    // whose molar entropy carries the model's arbitrary zero, does not enter the balance; what
    // the component balance still misses is the move of its composition.
    double inFlow = 0.0, outFlow = 0.0;
    int feeds = 0;
    for (const SBUFFER& s : in)
        if (carries(s)) {
            ++feeds;
            inFlow += double(s.total_flow);
        }
    for (const SBUFFER& s : out)
        if (carries(s))
            outFlow += double(s.total_flow);
    if (feeds == 1 && inFlow > 0.0 && outFlow > 0.0) {
        const double ratio = outFlow / inFlow;
        sIn *= ratio;
        hIn *= ratio;
        for (double& f : flowsIn)
            f *= ratio;
    }
    // The entropy balance of a split into phases holds where one model gives the phases and
    // their entropies: K-values of another model (an activity model, a user's routine) split a
    // feed where the enthalpy model's own equilibrium is not, by some per cent of its latent heat.
    // A mode whose heat the unit does not print (the table's energy exception) leaves the
    // entropy nothing to be judged against.
    const bool heatNotPrinted =
        rule.energyUnlessParameter > 0 &&
        std::find(rule.energyUnlessValues.begin(), rule.energyUnlessValues.end(),
                  double(e.params[rule.energyUnlessParameter - 1])) !=
            rule.energyUnlessValues.end();
    // A pressure given or found above the feeds' is said, and judged as any answer: with no
    // machine, the state it asks lowers the entropy by more than the heat can (at constant
    // enthalpy dS = -(v/T) dP), so the unit fails by name rather than print it. A drum's isentropic
    // modes name their duty as that compression's work, and are left as they say.
    if (tMin > 0.0 && !oneEquation() && !threePhase)
        riseAlone();
    if (!judged || !(tMin > 0.0) || (risen && isentropicFlash(e)) || rule.unmixes ||
        !oneEquation() || heatNotPrinted)
        return;
    // The entropies say something of the unit only where the model's entropy follows its own
    // enthalpy: in one phase at one pressure dS = dH / T. Where a one-phase stream's entropy
    // changes with its temperature otherwise (by more than a tenth), the model takes the two by
    // routes that part, and their balance judges the model, not the unit.
    const auto entropyFollowsEnthalpy = [](const SBUFFER& s) {
        if (!carries(s) || (s.vapor_fraction > 0.0f && s.vapor_fraction < 1.0f))
            return true;
        // The difference is taken towards the middle of the models' ranges, so that a stream at
        // an upper end of them (the steam tables' 2273.15 K) is not carried past it.
        const double Step = s.temperature > 2000.0f ? 2.0 : -2.0; // R
        SBUFFER beside = s;
        beside.temperature = float(double(s.temperature) - Step);
        std::vector<float> feed(std::begin(s.comp_flow), std::end(s.comp_flow));
        const float status = uspec[0];
        float h = 0.0f;
        const short phase = s.vapor_fraction > 0.5f ? 1 : 0;
        const double hBeside = enthalpy(feed.data(), beside.temperature, s.pressure, phase, &h);
        const double hHere = enthalpy(feed.data(), s.temperature, s.pressure, phase, &h);
        uspec[0] = status;
        const double dS = entropyOf(s) - entropyOf(beside);
        const double dHOverT = (hHere - hBeside) / (double(s.temperature) - 0.5 * Step);
        if (!std::isfinite(dS) || !std::isfinite(dHOverT) || dHOverT == 0.0)
            return true;
        return std::fabs(dS - dHOverT) <= 0.1 * std::fabs(dHOverT);
    };
    // Asked only of an answer the entropies would refute, which is where it matters.
    const auto entropyTrusted = [&] {
        return std::all_of(in.begin(), in.end(), entropyFollowsEnthalpy) &&
               std::all_of(out.begin(), out.end(), entropyFollowsEnthalpy);
    };

    // The heat the unit's streams take; a machine's duty is its work, which carries no entropy.
    // Work the table names among the duties (a pipe's potential energy) carries no entropy.
    double duty = 0.0, heat = 0.0;
    // A utility that keeps its own side (a jacket's) gives the unit's duty to its other
    // streams: the heat stays inside the unit, whose streams take none from outside.
    if (rule.energy == EnergyRule::Duty && !keepsUtilitySide(rule, e))
        for (const auto& [parameter, sign] : rule.energyParameters) {
            const double v = sign * double(e.params[parameter - 1]);
            duty += v;
            if (std::find(rule.energyWorkParameters.begin(), rule.energyWorkParameters.end(),
                          parameter) == rule.energyWorkParameters.end())
                heat += v;
        }
    if (!std::isfinite(duty))
        return;
    const double q = machine ? 0.0 : heat;
    // Heat taken at the hottest of the streams brings the least entropy it can, heat given at the
    // coldest takes the most away: their temperatures bound those the heat crosses at.
    const double least = q > 0.0 ? q / tMax : q / tMin;
    // The entropy is judged to what its numbers resolve for this unit, never to a share of its
    // duty or of its streams' enthalpies (whose zero is arbitrary): a drum that raises its
    // two-phase feed's pressure at its own temperature lowers the entropy by the integral of
    // v dP over T, some tenth of its duty over T, and a share of the duty hid it. One equation of
    // state gives the phases, their enthalpies and their entropies, which then follow each other
    // exactly; what parts them is the enthalpy the streams miss the unit's energy balance by (the
    // flashes' convergence, each stream's round-off and the balance's absolute tolerance of its
    // flow) over the coldest temperature, and the vapour a two-phase stream's printed split
    // holds beside the flash's at its state, each mole of it a latent entropy (Trouton's 21
    // Btu/(lbmol R)), and the flow by which the unit's component balance misses (a recycle loop's
    // cut stream moved after its reader took it), each mole of it the largest molar enthalpy
    // over T and molar entropy of the unit's streams: each the unit's own scale, its flow's
    // (a share of a loop's streams' own enthalpies let a mixer of the loop raise its feed's
    // pressure by half with no machine). The streams' entropies themselves
    // carry a zero of the model's choosing: a share of them would grow with it and hide a real
    // fall (some 0.3 Btu/(h R) for 100 lbmol/h of a hot heavy vapour), so they add no more than
    // the last bit of their single-precision values (2^-23 of each: under a tenth of the flow's
    // own term for molar entropies within 200 Btu/(lbmol R) up to 2000 R). A machine's work alone
    // takes another route: the unit finds it from its liquid's correlated volume (v dP), beside the
    // entropy's isentrope, which follows the same volume along the isotherm: the two keep within
    // some 0.3 % of the work over T (a lossless pump's outlet taken back to its inlet pressure
    // along the isentrope lands within 0.01 K of the inlet on n-decane, 0.1 K on carbon
    // dioxide/n-decane 40/60 from 12 to 60 MPa), and 1 % of it bounds them. A liquid whose
    // entropy parts further from its volume's work (ethane/n-hexadecane 25/75 at 480 K pumped
    // from 10 to 80 MPa lost 3.9 % of its work over T, the pressure term's start moving steeply
    // with temperature for the dissolved gas) gives no pump outlet to trust.
    constexpr double Trouton = 21.0, WorkRouteShare = 0.01;
    constexpr double LastBit = double(std::numeric_limits<float>::epsilon());
    const double missed = std::fabs(hOut - hIn - duty);
    double unbalanced = 0.0;
    for (std::size_t i = 0; i < components; ++i)
        unbalanced += std::fabs(flowsOut[i] - flowsIn[i]);
    const double sTolerance =
        (missed + sizes + molarH * unbalanced + invariantTolerances().energyAbs * (1.0 + flow)) /
            tMin +
        molarS * unbalanced + LastBit * sSize + Trouton * splitResolution +
        (machine ? WorkRouteShare * std::fabs(duty) / tMin : 0.0);
    // The models' own miss of their equilibrium over the moles a unit without a machine
    // condenses or boils is theirs, not the unit's: it is taken out of the change judged against
    // the heat. A machine and an isentropic drum find their outlets on the models' entropy as it
    // is, and are judged by it.
    const double shift = judged && !machine && !isentropicFlash(e) ? equilibriumShift(phases) : 0.0;
    const double change = sOut - sIn + shift;
    // A machine of efficiency eta (not above 0: 1; above 1.1: a per cent) does eta of its work
    // W reversibly.
    double eta = 1.0;
    if (machine && rule.efficiencyParameter > 0) {
        eta = e.params[rule.efficiencyParameter - 1];
        if (!(eta > 0.0))
            eta = 1.0;
        else if (eta > 1.1)
            eta /= 100.0;
    }
    if (change < least - sTolerance && entropyTrusted()) {
        std::string why;
        if (q == 0.0)
            why = machine ? ", where a machine's work can only raise it (an efficiency above 1)"
                          : (duty != 0.0 ? ", where no heat enters, so it can only rise"
                                         : ", where no heat or work enters, so it can only rise");
        else
            why = ", where the duty of " + jobUnitText(q, 6, 6) + " taken at " +
                  jobUnitText(q > 0.0 ? tMax : tMin, 2, 6) + " changes it by at least " +
                  entropyText(least) + " Btu/(h R)";
        // A fall that comes of an outlet pressure above every feed's, with no machine to raise
        // it, is named by that cause: the pressure the unit is given or its mode finds.
        double top = 0.0;
        for (const SBUFFER& s : out)
            if (carries(s))
                top = std::max(top, double(s.pressure));
        const double highest = highestCarrying(in);
        if (risen && !machine && !isentropicFlash(e) && highest > 0.0 && above(top, highest))
            why += "; its outlet pressure of " + jobUnitText(top, 4, 6) +
                   (findsPressure(e) ? ", the one its mode " +
                                           std::to_string(int(std::lround(e.params[1]))) + " finds,"
                                     : ", the one it is given,") +
                   " lies above its feeds' highest " + jobUnitText(highest, 4, 6) +
                   " and no machine raises it";
        const std::string apart =
            shift != 0.0 ? ", the models' own miss of their phase equilibrium over what it "
                           "condenses or boils " +
                               entropyText(shift)
                         : std::string();
        broken.push_back("second law: the entropy of its streams changes by " +
                         entropyText(change) + " Btu/(h R) (inlets " + entropyText(sIn) +
                         ", outlets " + entropyText(sOut) + apart + ")" + why + " (judged to " +
                         entropyText(sTolerance) + " Btu/(h R))");
    }
    // An isentropic drum's outlets keep the entropy its inlets bring: its search meets the feed's
    // entropy per mole to a ten-thousandth of a Btu/(lbmol R), so an outlet whose entropy rose by
    // a hundredth of one a mole of its flow is no isentrope (a pressure or temperature beside
    // the one the entropy gives). The same models judge the feed and the outlets, so the energy
    // balance's tolerance has no part in it.
    if (isentropicFlash(e) && flow > 0.0) {
        constexpr double KeptPerMole = 0.01;
        const double kept = KeptPerMole * (1.0 + flow);
        if (std::fabs(change) > kept)
            broken.push_back("second law: the entropy of its streams changes by " +
                             entropyText(change) + " Btu/(h R) (inlets " + entropyText(sIn) +
                             ", outlets " + entropyText(sOut) +
                             "), where its isentropic mode keeps it (judged to " +
                             entropyText(kept) + " Btu/(h R))");
    }
    // A machine of efficiency eta loses (1 - eta) of its work W as heat, dissipated in its
    // streams at no less than the coldest's temperature: their entropy rises by at most that over
    // it. An outlet warmer than that took heat the work did not bring (a liquid's enthalpy
    // without its pressure term turns all of a pump's work into warmth). The machine's work and
    // the models' isentrope may part by their routes (a liquid's correlated volume beside the
    // equation of state's): a quarter of the ideal work is allowed them.
    if (machine && rule.efficiencyParameter > 0 && duty > 0.0) {
        constexpr double RouteShare = 0.25;
        const double most = (1.0 - eta) * duty / tMin;
        const double allowance = sTolerance + RouteShare * eta * duty / tMin;
        if (eta <= 1.0 && change > most + allowance && entropyTrusted())
            broken.push_back("second law: the entropy of its streams rises by " +
                             entropyText(change) + " Btu/(h R) (inlets " + entropyText(sIn) +
                             ", outlets " + entropyText(sOut) +
                             "), where the losses of its work of " + jobUnitText(duty, 6, 6) +
                             " at an efficiency of " + entropyText(eta, "%.4g") +
                             " raise it by at most " + entropyText(most) +
                             " Btu/(h R): its outlet is warmer than its work makes it "
                             "(judged to " +
                             entropyText(allowance) + " Btu/(h R))");
    }
}

} // namespace tav
