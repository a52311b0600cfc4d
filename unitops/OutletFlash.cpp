// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The failure of a unit whose outlet flash did not converge.
#include "unitops/OutletFlash.h"

#include "compdb/dbase/BipFiles.h"
#include "compmgmt/UnifacGroups.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/props/PropertyRanges.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/network/OutletCheck.h"
#include "services/network/ReactionBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace tav::uop {

namespace {
/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short ReactionAtomsNotKept = 5433;
} // namespace

namespace {

/// "Error: unit %d: its outlet's water at %s is past the steam tables." and their range.
constexpr short OutletPastSteamTables = 5750, SteamTablesRange = 5751;

/// Names the steam tables' range when the outlet flash that failed was held at an end of their
/// temperatures: the water's state it was asked for lies beyond them (steam compressed past
/// 50 MPa to above 1073.15 K, where no region of IF97 holds; water cooled below 273.15 K).
void namePastSteamTables()
{
    const SteamTablesEnd end = takeFlashAtSteamTablesEnd();
    if (!end.beyond || end.unit != int(uspec[1]))
        return;
    const double tK = end.T / tav::RankinePerKelvin;
    char at[96];
    std::snprintf(at, sizeof at, "%.4g MPa and %s %.2f K", end.P * tav::MPaPerPsia,
                  end.above ? "above" : "below", tK);
    prnmsg(OutletPastSteamTables, int(uspec[1]), at);
    prnmsg(SteamTablesRange);
    bool found = false, foundRange = false;
    const tav::MessageArg args[] = {tav::messageArg(int(uspec[1])), tav::messageArg(at)};
    std::string text = tav::numberedMessageText(OutletPastSteamTables, args, 2, found);
    const std::string range = tav::numberedMessageText(SteamTablesRange, args, 0, foundRange);
    if (found && foundRange)
        text += " " + range.substr(std::min(range.find_first_not_of(' '), range.size()));
    if (found)
        tav::noteRunWarning(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

/// Names the solid when the outlet flash that failed searched a temperature below the triple
/// point of its main component: no liquid of it exists there, and no vapour alone held the
/// enthalpy asked, so the state at the outlet's pressure holds the solid, which no property
/// model of the program holds. The triple point is its melting point by the row of its liquid
/// phase (the program's melting data).
void nameSolidBelowTriplePoint()
{
    const FlashBelowTriplePoint below = takeFlashBelowTriplePoint();
    if (!below.met || below.unit != int(uspec[1]) || below.component < 0)
        return;
    const tav::PropertyRange* row =
        tav::propertyRange(tav::RangeProperty::LiquidPhase, short(below.component));
    if (!row || !(row->lo > 0.0))
        return;
    // Only an outlet below the pressure of the component's triple point, where its liquid's
    // vapour pressure at its melting point puts it, holds the solid whatever the rest: a search
    // that passed below the triple point at a higher pressure (a mixture's trial) names nothing.
    const double melt = std::round(row->lo * 100.0) / 100.0 * tav::RankinePerKelvin;
    if (!(below.P < double(vp(short(below.component), melt))))
        return;
    const std::string name = tav::componentName(below.component);
    const std::string melting = " (its melting point " + tav::jobUnitText(melt, 2, 6) + ")";
    const std::string text = "Error: unit " + std::to_string(int(uspec[1])) + ": its outlet at " +
                             tav::jobUnitText(below.P, 4, 6) +
                             " has the enthalpy of a state below the triple point of " + name +
                             melting +
                             ", where no liquid of it exists and its vapour alone does "
                             "not hold that enthalpy: solid " +
                             name + " would form, which no property model holds; not calculated.";
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

} // namespace

void failUnconvergedOutlets()
{
    prnmsg(OutletFlashNotConverged, int(uspec[1]));
    uspec[0] = failureStatus(OutletFlashNotConverged);
    namePastSteamTables();
    nameSolidBelowTriplePoint();
    // The three-phase search is the flash's own cause where it ran: the run's warnings say so,
    // and the unit's row of the unit table with them.
    if (i3pf == 1)
        tav::noteRunWarning("Unit " + std::to_string(int(uspec[1])) +
                            ": its outlet flash looked for a vapour and two liquids (the "
                            "three-phase flash) and found no split of them, nor of a vapour and "
                            "one liquid, that it could verify.");
    if (!sout)
        return;
    // An outlet pressure outside the models' range is what the flash could not take: in a
    // steady run the outlet check names the input that gives that pressure, and clears the
    // unit's outlets and those downstream.
    if (Dynamics == 0)
        for (const StateRange& r : streamStateRanges())
            if (std::string_view(r.quantity) == "pressure")
                for (int k = 0; k < std::clamp<int>(nsout, 0, NumSlots); ++k) {
                    const double P = sout->pres[k];
                    if (P != 0.0 && std::isfinite(P) && !(P >= r.lowest && P <= r.highest))
                        return;
                }
    clearOutletSlots();
}

bool outletFlashConverged(short status)
{
    if (status == 0)
        return true;
    failUnconvergedOutlets();
    return false;
}

bool failUnkeptAtoms(const char* reactor,
                     const char* why,
                     const std::vector<float>& in,
                     const std::vector<float>& out)
{
    // The judgement's own tolerance: what the reactor lets pass, its invariants let pass.
    const double tolerance = std::max(1e-4, double(ftol));
    const std::vector<double> a(in.begin(), in.end()), b(out.begin(), out.end());
    const std::string imbalance = reactionImbalance(a, b, tolerance);
    if (imbalance.empty())
        return false;
    const std::string text = std::string("Error: ") + reactor + " " +
                             std::to_string(int(uspec[1])) + ": " + why + ": " + imbalance +
                             "; not calculated.";
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    uspec[0] = float(ReactionAtomsNotKept);
    clearOutletSlots();
    return true;
}

/// A unit scales an inlet that another unit's outlet is (the status).
constexpr short ScaledOutlet = 6299;
/// The share by which a scaled feed may differ from the flow given without being changed, as
/// the run's warning of a scaled feed judges it.
constexpr double ScaledFeedTolerance = 1.0e-4;

void failUnit(const std::string& text, short status)
{
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    uspec[0] = -float(status);
    clearOutletSlots();
}

bool refuseScalingAnOutlet(
    const std::string& unit, int k, double given, double used, const std::string& why)
{
    if (k < 0 || k >= nsin ||
        !(std::fabs(used - given) >
          ScaledFeedTolerance * std::max(std::fabs(given), std::fabs(used))))
        return false;
    SBUFFER feed {};
    if (!tav::findStreamRec(sinp->id[k], feed) || feed.from_unit <= 0)
        return false;
    EBUFFER source {};
    std::string from = "unit " + std::to_string(int(feed.from_unit));
    if (tav::findUnitRec(feed.from_unit, source))
        if (const std::string label = tav::recordLabel(source.label); !label.empty())
            from += " (" + label + ")";
    const std::string text =
        "Error: " + unit + ": its feed, stream " + std::to_string(int(sinp->id[k])) + ", leaves " +
        from + ", which gives it " + tav::jobUnitText(given, 1, 6) +
        ": the feed cannot be taken to " + tav::jobUnitText(used, 1, 6) + ", " + why +
        ", without breaking that unit's balance (only a feed of the flowsheet takes the flow "
        "used); not calculated.";
    tav::uop::failUnit(text, ScaledOutlet);
    return true;
}

bool outletFlashFailed()
{
    return uspec[0] == failureStatus(OutletFlashNotConverged) ||
           uspec[0] == float(ReactionAtomsNotKept);
}

void clearOutletSlots()
{
    if (!sout)
        return;
    for (int k = 0; k < std::clamp<int>(nsout, 0, NumSlots); ++k) {
        sout->flow[k] = sout->temp[k] = sout->pres[k] = 0.0f;
        sout->vfrac[k] = sout->enth[k] = 0.0f;
        std::fill(std::begin(sout->comp[k]), std::end(sout->comp[k]), 0.0f);
        sout->defined[k] = 0;
        if (eout)
            std::fill(std::begin(eout->flow[k]), std::end(eout->flow[k]), 0.0f);
    }
}

namespace {

/// Error: a three-phase drum's water liquid holds a component far from its solubility.
constexpr short WaterLiquidOffHenry = 5871;
/// How far a gas's mole fraction in the water liquid may lie from Henry's law before the answer
/// is judged outside the K model's range: two orders of magnitude. The tabulated constants hold
/// the measured solubilities within a factor of 2 up to 100 C; an equation of state without a
/// gas-water interaction (SRK's default set) dissolves methane some 20 times below them, one
/// with the large interaction parameters that fit the gas's water content (Peng-Robinson's 0.5)
/// hundreds of times below.
constexpr double HenryFactor = 100.0;
/// Up to 100 C [R], where the Henry's constants are judged.
constexpr double HenryHighestT = 671.67;

/// The three-phase option without free water gives the water liquid what the K model gives: an
/// equation of state with its water interaction parameters dissolves the light gases in water
/// hundreds of times below what they dissolve (methane at 150 F and 500 psia, 1.2e-6 against
/// Henry's 4e-4), and n-hexane some 1e-20 against its solubility of 2e-6. A drum whose water
/// liquid holds a component of its vapour with a known Henry's constant (the gases' and the light
/// liquid hydrocarbons') more than a factor of 100 from Henry's law fails by name; the
/// immiscible-water option takes the water liquid on Henry's law. The text of the failure, or
/// empty.
std::string waterLiquidOffSolubility(double T, double P)
{
    const int w = posit.p62;
    const int n = std::clamp<int>(nc, 0, 200);
    if (i3pf != 1 || imms != 0 || w < 0 || w >= n || nsout < 2 || T > HenryHighestT || !(P > 0.0) ||
        !(sout->flow[0] > 0.0f) || sout->vfrac[0] < 0.999f)
        return {};
    // The two liquids of the drum's three-phase flash, where a liquid outlet holds both (a
    // two-outlet drum's, a vessel's draws): the water liquid is the one of them that is water.
    const float* split = threePhaseRecord();
    const auto waterBlock = [&]() -> const float* {
        for (const float* block : {split + 1, split + 201}) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += std::max(0.0f, block[i]);
            if (sum > 0.0 && block[w] >= 0.9 * sum)
                return block;
        }
        return nullptr;
    };
    const int outlets = std::min<int>(nsout, NumSlots);
    bool waterOutlet = false;
    for (int k = 1; k < outlets; ++k)
        waterOutlet =
            waterOutlet || (sout->flow[k] > 0.0f && sout->comp[k][w] >= 0.9f * sout->flow[k]);
    for (int k = 1; k < outlets; ++k) {
        const double L = sout->flow[k];
        if (!(L > 0.0) || !(sout->comp[k][w] > 0.0f))
            continue;
        const float* liquid = sout->comp[k];
        double total = L;
        if (sout->comp[k][w] < 0.9 * L) {
            if (waterOutlet)
                continue;
            const double s = split[0];
            liquid = s > 0.0 && s < 1.0 ? waterBlock() : nullptr;
            if (!liquid)
                continue;
            total = 0.0;
            for (int i = 0; i < n; ++i)
                total += std::max(0.0f, liquid[i]);
        }
        for (int i = 0; i < n; ++i) {
            const double y = sout->comp[0][i] / sout->flow[0];
            const double H = i == w ? 0.0 : henryConstantInWater(i, T);
            if (y < 1e-3 || !(H > 0.0))
                continue;
            const double henry = y * P / H, x = std::max(0.0f, liquid[i]) / total;
            if ((x >= henry / HenryFactor || liquidSoluteInWater(i)) && x <= henry * HenryFactor)
                continue;
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: unit %d: its water liquid (stream %d) holds %s at a mole "
                          "fraction of %.3g, where Henry's law on its partial pressure in the "
                          "vapour gives %.3g: the K model does not describe what dissolves in "
                          "water (the immiscible-water option takes them by Henry's law); not "
                          "calculated.",
                          int(uspec[1]), int(sout->id[k]), tav::componentName(i).c_str(), x, henry);
            return text;
        }
    }
    return {};
}

/// The words naming the outlet that prints the drum's water liquid, whose water makes the share
/// `water` of it: the liquid outlet richest in water, "stream 4" where its water is that
/// liquid's (within a tenth), else "one of the two liquids of stream 3" (a liquid outlet holding
/// both); empty where no liquid outlet holds water.
std::string waterLiquidOutlet(double water)
{
    const int w = posit.p62;
    const int outlets = std::min<int>(nsout, NumSlots);
    int richest = -1;
    double most = 0.0;
    for (int k = 1; k < outlets; ++k) {
        const double L = sout->flow[k];
        if (!(L > 0.0) || !(sout->comp[k][w] > 0.0f))
            continue;
        const double share = sout->comp[k][w] / L;
        if (share > most) {
            most = share;
            richest = k;
        }
    }
    if (richest < 0)
        return {};
    const std::string id = std::to_string(int(sout->id[richest]));
    return most >= 0.9 * water ? "stream " + id : "one of the two liquids of stream " + id;
}

/// The drum's two liquids of the three-phase record, where they stand beside each other: the
/// water liquid (its water at least 90 % of it) and the other, their sums. False where the
/// record holds one liquid or neither is the water.
bool liquidPair(const float*& water, double& waterSum, const float*& other, double& otherSum)
{
    const int w = posit.p62;
    const int n = std::clamp<int>(nc, 0, 200);
    const float* split = threePhaseRecord();
    if (!(split[0] > 0.0f && split[0] < 1.0f))
        return false;
    water = other = nullptr;
    for (const float* block : {split + 1, split + 201}) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += std::max(0.0f, block[i]);
        if (!(sum > 0.0))
            return false;
        if (block[w] >= 0.9 * sum) {
            water = block;
            waterSum = sum;
        } else {
            other = block;
            otherSum = sum;
        }
    }
    return water && other;
}

/// An equation of state with the large water interaction parameters that fit a hydrocarbon's
/// water content (Peng-Robinson's 0.5 for benzene and water) dissolves the liquid hydrocarbons in
/// the water liquid many orders of magnitude below their solubility (benzene 2e-15 against 4e-4
/// at 25 C): a value printed as the water's load that is no measurement's; one with too small a
/// parameter dissolves them far above it. Where the drum's two liquids stand beside each other,
/// each hydrocarbon making at least a hundredth of the other liquid is judged against its
/// published solubility times its share of that liquid (the ideal mixture's), below 100 C; one
/// more than a factor of 100 from it is warned of by name, the answer kept as the model gives it.
/// The free water of the immiscible-water option is held to the same values: it takes the
/// hydrocarbons at their solubility, and one it holds far from it (n-hexane none at all, where
/// no vapour stood over the liquids) is no answer the option gives.
void warnWaterLiquidOffPublishedSolubility(double T)
{
    const int w = posit.p62;
    const int n = std::clamp<int>(nc, 0, 200);
    if (i3pf != 1 || imms < 0 || imms > 1 || w < 0 || w >= n || T > HenryHighestT)
        return;
    const float* water = nullptr;
    const float* other = nullptr;
    double waterSum = 0.0, otherSum = 0.0;
    if (!liquidPair(water, waterSum, other, otherSum))
        return;
    const bool freeWater = imms == 1;
    const std::string outlet = waterLiquidOutlet(std::max(0.0f, water[w]) / waterSum);
    for (int i = 0; i < n; ++i) {
        if (i == w)
            continue;
        const double share = std::max(0.0f, other[i]) / otherSum;
        const double solubility = publishedHydrocarbonSolubilityInWater(i, T);
        if (share < 0.01 || !(solubility > 0.0))
            continue;
        const double expected = solubility * share, x = std::max(0.0f, water[i]) / waterSum;
        if (x >= expected / HenryFactor && x <= expected * HenryFactor)
            continue;
        const std::string name = tav::componentName(i);
        char text[600];
        std::snprintf(
            text, sizeof text,
            "Warning: unit %d: its %s holds %s at a mole fraction of %.3g%s%s%s, where its "
            "published solubility in water gives %.3g beside its other liquid: %s (the pair of "
            "water and %s more than a hundred times from its published solubility%s); its "
            "values are kept.",
            int(uspec[1]), freeWater ? "free water" : "water liquid", name.c_str(), x,
            outlet.empty() ? "" : " (", outlet.c_str(), outlet.empty() ? "" : ")", expected,
            freeWater ? "the free water does not hold it at its solubility"
                      : "the K model does not describe what dissolves in water",
            name.c_str(),
            freeWater ? ""
                      : "; the immiscible-water option takes the hydrocarbons at their "
                        "solubility");
        tav::noteRunWarning(text);
    }
}

/// The main groups of component i's UNIFAC subgroups.
std::vector<short> mainGroupsOf(int i)
{
    std::vector<short> sub, main;
    const CP_RECORD* c = cmp[i];
    for (int g = 0; c && g < std::clamp(c->ngroups, 0, 8); ++g)
        if (c->groups[g][0] > 0 && c->groups[g][1] > 0)
            sub.push_back(short(c->groups[g][1]));
    main.resize(sub.size(), 0);
    if (!sub.empty())
        UFC_Groups(sub.data(), main.data(), short(sub.size()));
    return main;
}

/// The free water of the three-phase option takes a component that is neither a gas of known
/// Henry's constants nor a hydrocarbon at UNIFAC's activity coefficient at infinite dilution in
/// water (freeWaterByUnifac): where a main group of it has no parameters against water's, UNIFAC
/// takes them as 0, and the water's load of it rests on no measured value (thiophene at 0.099
/// at 25 C against its published solubility of 6.4e-4). Each such component the drum's free
/// water holds is warned of by name, with the drum, the stream and the groups.
void warnFreeWaterOnGroupsTakenAsZero()
{
    const int w = posit.p62;
    const int n = std::clamp<int>(nc, 0, 200);
    if (i3pf != 1 || imms != 1 || w < 0 || w >= n || !ufc_ptr || ufc_ptr->ngroup < 1)
        return;
    const std::vector<std::pair<short, short>> missing = tav::unifacMissingMainGroups();
    if (missing.empty())
        return;
    // The free water: the three-phase record's liquid richer in water (the free-water split
    // stores it second), where the drum holds two liquids.
    const float* split = threePhaseRecord();
    if (!(split[0] > 0.0f && split[0] < 1.0f))
        return;
    const float* water = split[201 + w] >= split[1 + w] ? split + 201 : split + 1;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += std::max(0.0f, water[i]);
    if (!(sum > 0.0) || !(water[w] >= 0.5 * sum))
        return;
    const std::string outlet = waterLiquidOutlet(water[w] / sum);
    const std::vector<short> waterGroups = mainGroupsOf(w);
    const auto has = [](const std::vector<short>& v, short m) {
        return std::find(v.begin(), v.end(), m) != v.end();
    };
    for (int i = 0; i < n; ++i) {
        const double x = std::max(0.0f, water[i]) / sum;
        if (!(x > 0.0) || !freeWaterByUnifac(i))
            continue;
        const std::vector<short> groups = mainGroupsOf(i);
        std::string pairs;
        for (const auto& [a, b] : missing)
            if ((has(waterGroups, a) && has(groups, b)) || (has(waterGroups, b) && has(groups, a)))
                pairs += std::string(pairs.empty() ? "" : ", ") + std::to_string(a) + " and " +
                         std::to_string(b);
        if (pairs.empty())
            continue;
        const std::string name = tav::componentName(i);
        char text[700];
        std::snprintf(text, sizeof text,
                      "Warning: unit %d: its free water%s%s%s holds %s at a mole fraction of "
                      "%.3g by UNIFAC's activity coefficient at infinite dilution in water, where "
                      "UNIFAC has no parameters for main groups %s (taken as 0): the water's load "
                      "of %s rests on groups taken as 0, not on a measured value; its values are "
                      "kept.",
                      int(uspec[1]), outlet.empty() ? "" : " (", outlet.c_str(),
                      outlet.empty() ? "" : ")", name.c_str(), x, pairs.c_str(), name.c_str());
        tav::noteRunWarning(text);
    }
}

} // namespace

bool failWaterLiquidOffSolubility(double T, double P)
{
    const std::string off = waterLiquidOffSolubility(T, P);
    if (off.empty()) {
        warnWaterLiquidOffPublishedSolubility(T);
        warnFreeWaterOnGroupsTakenAsZero();
        return false;
    }
    failUnit(off, WaterLiquidOffHenry);
    return true;
}

void warnOutletConditions(const std::string& unit,
                          const std::string& used,
                          double pOut,
                          const std::string& unused,
                          const std::string& reached)
{
    tav::noteRunWarning("Warning: " + unit + ": more than one outlet condition is given: the " +
                        used + " sets the outlet, " + tav::jobUnitText(pOut, 4) + "; the " +
                        unused + " given is not used" + reached + ".");
}

double lowestFlowingFeedPressure(int inlets)
{
    if (!sinp || nsin < 1)
        return 0.0;
    const int n = std::min<int>(inlets > 0 ? std::min<int>(inlets, nsin) : nsin, NumSlots);
    double lowest = 0.0;
    for (int k = 0; k < n; ++k)
        if (sinp->flow[k] > 0.0f && sinp->pres[k] > 0.0f &&
            (lowest == 0.0 || double(sinp->pres[k]) < lowest))
            lowest = sinp->pres[k];
    return lowest > 0.0 ? lowest : double(sinp->pres[0]);
}

void noteFeedPressureUsed(
    const std::string& unit, int n, double pOut, const std::string& drop, int inlets)
{
    const int count = std::min<int>(inlets > 0 ? std::min<int>(inlets, nsin) : nsin, NumSlots);
    const double lowest = lowestFlowingFeedPressure(inlets);
    bool differ = false;
    for (int k = 0; k < count; ++k)
        differ = differ || (sinp->flow[k] > 0.0f && double(sinp->pres[k]) > lowest);
    if (!differ)
        return;
    tav::notePassWarning(unit + ": parameter " + std::to_string(n) +
                         ", the outlet pressure, not given; " + tav::jobUnitText(pOut, 4) +
                         " used, its lowest flowing feed's" + drop + ".");
}

} // namespace tav::uop

bool tav::uop::noteDeclaredPhaseAbsent(const char* reactor, int id, bool liquidDeclared, double vf)
{
    if (liquidDeclared ? !(vf >= 0.9999) : !(vf <= 0.0001))
        return false;
    tav::noteRunWarning(std::string("Warning: ") + reactor + " " + std::to_string(id) +
                        ": its reaction is declared in the " +
                        (liquidDeclared ? "liquid, but its outlet is all vapour."
                                        : "vapour, but its outlet is all liquid."));
    return true;
}

bool tav::uop::failDeclaredPhaseAbsent(
    const char* reactor, int id, bool liquidDeclared, bool ofFlash, double vf, double T, double P)
{
    if (liquidDeclared ? !(vf >= 0.9999) : !(vf <= 0.0001))
        return false;
    const std::string phase = liquidDeclared ? "liquid" : "vapour";
    const std::string text = std::string("Error: ") + reactor + " " + std::to_string(id) +
                             ": its reaction is declared in the " + phase +
                             (ofFlash ? " of a flash of the reacting mixture" : "") + ", but no " +
                             phase + " phase exists at " + tav::jobUnitText(T, 2, 4) + " and " +
                             tav::jobUnitText(P, 4, 4) + "; not calculated.";
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    clearOutletSlots();
    return true;
}
