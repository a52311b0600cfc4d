// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product targets of a distillation column and the values its products reach.
#include "services/internals/ColumnTargets.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tav {

namespace {

/// Status of a column whose results are those of the relaxed targets.
constexpr short RelaxedTargetsStatus = 4366;

/// The quantity a target's value is: what the job's units print it in.
enum class Quantity
{
    Number,
    Temperature,
    MoleRate,
    MassRate,
    HeatRate,
    Pressure
};

/// What a target mode asks of a product, in words, and its quantity; modes whose meaning the
/// tower and the simultaneous-correction column share (3 to 9, 12).
struct ModeWords
{
    const char* what;
    Quantity quantity;
};

ModeWords modeWords(int mode)
{
    switch (mode) {
    case 3:
        return {"temperature", Quantity::Temperature};
    case 4:
        return {"product rate", Quantity::MoleRate};
    case 5:
        return {"component flow", Quantity::MoleRate};
    case 6:
        return {"mole fraction", Quantity::Number};
    case 7:
        return {"recovery", Quantity::Number};
    case 8:
        return {"product over the feed", Quantity::Number};
    case 9:
        return {"component ratio", Quantity::Number};
    case 12:
        return {"mass fraction", Quantity::Number};
    default:
        return {nullptr, Quantity::Number};
    }
}

std::string shown(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

/// A value held in the program's own units (R, lbmol/h, lb/h, Btu/h) as the job's report
/// prints it, with its unit's label.
std::string shown(double v, Quantity q)
{
    switch (q) {
    case Quantity::Temperature:
        return shown(Get_Temperature(v)) + " " + Get_Temperature_Str();
    case Quantity::MoleRate:
        return shown(Get_Mole_Rate(v)) + " " + Get_Mole_Rate_Str();
    case Quantity::MassRate:
        return shown(Get_Mass_Rate(v)) + " " + Get_Mass_Rate_Str();
    case Quantity::HeatRate:
        return shown(Get_Heat_Rate(v)) + " " + Get_Heat_Rate_Str();
    case Quantity::Pressure:
        return shown(Get_Pressure(v)) + " " + Get_Pressure_Str();
    case Quantity::Number:
        break;
    }
    return shown(v);
}

std::string rate(double v)
{
    return shown(v, Quantity::MoleRate);
}

/// The target at the top (0) or the bottom (1) of a column of the type from its parameters
/// (`param(k)` parameter k): the simultaneous-correction column's ratio (mode 9) takes its two
/// components from 45 and 46 (47 and 48 at the bottom).
template <class Param>
ColumnTarget targetOf(short type, int end, Param param)
{
    const TargetPositions p = columnTargetPositions(type)[std::size_t(end)];
    if (p.mode == 0)
        return {};
    ColumnTarget t {int(param(p.mode)), double(param(p.value)), int(param(p.first)),
                    int(param(p.second))};
    if (type == UnitType::Scds && t.mode == 9)
        t.first = int(param(end == 0 ? 45 : 47));
    return t;
}

/// The column's target at the top (0) or the bottom (1) from the working set's parameters.
ColumnTarget workingTarget(short type, int end)
{
    return targetOf(type, end, [](int k) { return uspec[k]; });
}

/// The components a product target is on, from 0 (first and last of a range; the ratio's two
/// each on its own), none for a target on the whole product or the column.
std::vector<std::pair<int, int>> targetComponents(short type, const ColumnTarget& t, int n)
{
    const auto one = [n](int c) {
        return c >= 1 && c <= n ? std::vector<std::pair<int, int>> {{c - 1, c - 1}}
                                : std::vector<std::pair<int, int>> {};
    };
    if (t.mode == 9) {
        std::vector<std::pair<int, int>> both = one(t.first);
        for (const auto& c : one(t.second))
            both.push_back(c);
        return both;
    }
    // The tower's fractions and flows are over the range of its two components; the
    // simultaneous-correction column's of one component (its mode 11 a component's mass flow).
    const bool tower = type == UnitType::Tower;
    const bool onComponents = t.mode == 5 || t.mode == 6 || t.mode == 7 || t.mode == 12 ||
                              (tower ? t.mode == 17 : t.mode == 11);
    if (!onComponents || t.first < 1 || t.first > n)
        return {};
    if (!tower || t.mode == 7)
        return one(t.first);
    return {{t.first - 1, std::clamp(t.second, t.first, n) - 1}};
}

/// The names of the components first to last (from 0), "a and b" or "a to b".
std::string componentsNamed(int first, int last)
{
    if (first == last)
        return componentName(first);
    return componentName(first) + (last == first + 1 ? " and " : " to ") + componentName(last);
}

/// The component flows and total of the working set's feeds (the inlets with a feed stage).
std::vector<double> workingFeed(double& total)
{
    const int n = std::clamp<int>(nc, 0, 200);
    std::vector<double> feed(std::size_t(n), 0.0);
    total = 0.0;
    for (std::size_t k = 0; sinp && k < ColumnFeedStages.size() && int(k) < nsin; ++k) {
        if (!(uspec[ColumnFeedStages[k]] > 0.0f))
            continue;
        for (int i = 0; i < n; ++i) {
            feed[std::size_t(i)] += sinp->comp[k][i];
            total += sinp->comp[k][i];
        }
    }
    return feed;
}

const char* endName(int end)
{
    return end == 0 ? "top" : "bottom";
}

/// A side draw of the column being calculated as its parameters give it: its number (from 1),
/// stage, phase, what its target is (1 a ratio, 2 a molar rate, 3 a component's flow for the
/// tower or a mass rate for the simultaneous-correction column) and the value asked, in lbmol/h
/// or lb/h (a fraction of the feeds already taken of them).
struct SideDraw
{
    int number = 0, stage = 0;
    bool liquid = true;
    int kind = 0;
    int component = 0; ///< the tower's component-flow target, from 1
    double asked = 0.0;
    int slot = 0;           ///< its outlet slot
    bool extractor = false; ///< its phases the extractor's descending and rising liquids
};

/// The mass of the component flows (lb/h).
double massOf(const std::vector<double>& flows)
{
    double mass = 0.0;
    for (std::size_t i = 0; i < flows.size(); ++i)
        mass += flows[i] * (cmp[i] ? double(cmp[i]->mw) : 0.0);
    return mass;
}

/// The side draws of the working set's tower or simultaneous-correction column, each with its
/// outlet slot after the products (and the simultaneous-correction column's decanter product).
std::vector<SideDraw> workingDraws(short type, double total, double feedMass)
{
    std::vector<SideDraw> draws;
    int slot = 2;
    if (type == UnitType::Tower) {
        // Stages 8 to 11, signed kinds 28 to 31 (below 0 the liquid), values 32 to 35,
        // components 36 to 39; a draw without a target is held at its rate (44, 56 to 58).
        const int rate[4] = {44, 56, 57, 58};
        for (int d = 0; d < 4; ++d) {
            const int stage = int(uspec[8 + d]);
            if (stage <= 0)
                continue;
            SideDraw s;
            s.number = d + 1;
            s.stage = stage;
            const int kind = int(uspec[28 + d]);
            s.liquid = kind < 0;
            s.kind = std::abs(kind);
            s.component = int(uspec[36 + d]);
            s.asked = uspec[32 + d];
            if (s.kind == 0) {
                s.kind = 2;
                s.asked = uspec[rate[d]];
            }
            s.slot = slot++;
            draws.push_back(s);
        }
        return draws;
    }
    const bool extractor = type == UnitType::Extra;
    if (type != UnitType::Scds && !extractor)
        return draws;
    if (!extractor && int(uspec[8]) > 1) // a decanter's product
        ++slot;
    // Draws 1 to 4: stages 16 to 22 (the extractor's 10 to 16) with their values after them
    // and kinds 106 to 109; the column's draws 5 to 10: stage, value and kind from 214 on, four
    // parameters a draw.
    std::vector<std::array<int, 3>> at;
    const int first = extractor ? 10 : 16;
    for (int k = 0; k < 4; ++k)
        at.push_back({first + 2 * k, first + 1 + 2 * k, 106 + k});
    for (int k = 0; k < 6 && !extractor; ++k)
        at.push_back({214 + 4 * k, 215 + 4 * k, 216 + 4 * k});
    int number = 0;
    for (const auto& [stageAt, valueAt, kindAt] : at) {
        ++number;
        const int stage = int(uspec[stageAt]);
        if (stage <= 0)
            continue;
        SideDraw s;
        s.number = number;
        s.stage = stage;
        s.extractor = extractor;
        const int code = int(uspec[kindAt]);
        s.asked = uspec[valueAt];
        if (code <= 0) {
            s.kind = -code;
        } else if (code <= 3) {
            s.liquid = false;
            s.kind = code;
        } else {
            s.liquid = code <= 5;
            s.kind = code == 4 || code == 6 ? 2 : 3;
            s.asked *= s.kind == 2 ? total : feedMass;
        }
        s.slot = slot++;
        draws.push_back(s);
    }
    return draws;
}

std::string drawName(const SideDraw& d)
{
    const char* phase = d.extractor ? (d.liquid ? "descending phase" : "rising phase")
                                    : (d.liquid ? "liquid" : "vapour");
    return "side draw " + std::to_string(d.number) + " (the " + phase + " of stage " +
           std::to_string(d.stage) + ")";
}

} // namespace

namespace {

/// A product pressure (parameters 104 and 105) the column cannot give its product. The column
/// pumps a liquid product up to a pressure given above its stage's and lets none down: one
/// below the stage's, or one on a distillate that leaves as vapour, would be printed beside a
/// product that leaves at its stage's pressure. The stages' pressures are the top pressure
/// (the first feed's when not given) and the drops; with a pressure-profile option they are
/// the file's or the hydraulics', known only as the column solves, and are not judged here.
std::string productPressureRefusal(short type)
{
    const bool tower = type == UnitType::Tower;
    if ((!tower && type != UnitType::Scds) || uspec[194] > 0.0f)
        return "";
    double top = uspec[tower ? 12 : 34];
    if (!(top > 0.0) && sinp && nsin > 0)
        top = sinp->pres[0];
    if (!(top > 0.0))
        return "";
    const int mode = int(uspec[tower ? 16 : 10]), kind = int(uspec[tower ? 15 : 8]);
    const bool condenser = mode > 0 || (tower && mode == -1);
    const bool liquid = condenser && (kind == 0 || kind == 2);
    const double bottom =
        top + (condenser ? double(uspec[tower ? 13 : 24]) : 0.0) + double(uspec[tower ? 14 : 25]);
    const double distillate = uspec[104], bottoms = uspec[105];
    const std::string at = " of the stage it leaves: the column pumps a liquid product up to a "
                           "pressure given above its stage's and lets none down; give 0 or at "
                           "least ";
    if (distillate > 0.0 && !liquid)
        return "the distillate product pressure of " + shown(distillate, Quantity::Pressure) +
               " asked (parameter 104) is one a liquid distillate is pumped to, but the "
               "distillate leaves the " +
               (condenser ? "partial condenser" : "top stage") + " as vapour at " +
               shown(top, Quantity::Pressure) + "; give 0";
    if (distillate > 0.0 && distillate < top * (1.0 - 1e-6))
        return "the distillate product pressure of " + shown(distillate, Quantity::Pressure) +
               " asked (parameter 104) is below the " + shown(top, Quantity::Pressure) + at +
               shown(top, Quantity::Pressure);
    if (bottoms > 0.0 && bottoms < bottom * (1.0 - 1e-6))
        return "the bottom product pressure of " + shown(bottoms, Quantity::Pressure) +
               " asked (parameter 105) is below the " + shown(bottom, Quantity::Pressure) + at +
               shown(bottom, Quantity::Pressure);
    return "";
}

} // namespace

std::string impossibleColumnTarget(short type)
{
    if (const std::string pressure = productPressureRefusal(type); !pressure.empty())
        return pressure;
    const bool extractor = type == UnitType::Extra;
    if (type != UnitType::Tower && type != UnitType::Scds && !extractor)
        return "";
    double total = 0.0;
    const std::vector<double> feed = workingFeed(total);
    if (!(total > 0.0))
        return "";
    // The extractor has no product targets.
    const ColumnTarget t[2] = {extractor ? ColumnTarget {} : workingTarget(type, 0),
                               extractor ? ColumnTarget {} : workingTarget(type, 1)};
    const int n = int(feed.size());
    const auto fedOf = [&feed](int first, int last) {
        double fed = 0.0;
        for (int i = first; i <= last; ++i)
            fed += feed[std::size_t(i)];
        return fed;
    };
    for (int end = 0; end < 2; ++end) {
        const ColumnTarget& g = t[end];
        const std::string head = std::string("the ") + endName(end) + " ";
        // A target on components the feeds do not carry is 0 of 0: every profile "meets" it.
        for (const auto& [first, last] : targetComponents(type, g, n))
            if (absentFromFeed(fedOf(first, last), total)) {
                ModeWords words = modeWords(g.mode);
                if (!words.what)
                    words = type == UnitType::Tower
                                ? ModeWords {"liquid volume fraction", Quantity::Number}
                                : ModeWords {"component mass flow", Quantity::MassRate};
                return head + words.what + " of " + shown(g.value, words.quantity) +
                       " asked is on " + componentsNamed(first, last) +
                       ", which the feeds do not carry (" + rate(fedOf(first, last)) +
                       " of it in " + rate(total) + "): no product can be judged against it";
            }
        if (g.mode == 4 && g.value >= total)
            return head + "product rate of " + rate(g.value) + " asked is at or above the " +
                   rate(total) + " fed, which leaves the other product nothing";
        if (g.mode == 8 && g.value >= 1.0)
            return head + "product of " + shown(g.value) +
                   " of the feed asked leaves the other product nothing";
        if (g.mode == 7 && g.value > 1.0)
            return head + "recovery of " + shown(g.value) + " asked is more than the whole feed";
        if (g.mode == 5 && g.first >= 1 && g.first <= n) {
            const int last = std::clamp(g.second, g.first, n);
            double fed = 0.0;
            for (int i = g.first - 1; i < last; ++i)
                fed += feed[std::size_t(i)];
            if (g.value > fed * (1.0 + 1e-9))
                return head + "component flow of " + rate(g.value) + " asked is above the " +
                       rate(fed) + " of it fed";
        }
    }
    // A side draw takes no more than the feeds give, and the draws of a molar rate with the
    // products' rates no more than all of it.
    const double feedMass = massOf(feed);
    double drawn = 0.0;
    for (const SideDraw& d : workingDraws(type, total, feedMass)) {
        if (d.kind == 2) {
            drawn += d.asked;
            if (d.asked >= total)
                return drawName(d) + " rate of " + rate(d.asked) + " asked is at or above the " +
                       rate(total) + " fed";
        } else if (d.kind == 3 && type != UnitType::Tower) {
            if (d.asked >= feedMass)
                return drawName(d) + " rate of " + shown(d.asked, Quantity::MassRate) +
                       " asked is at or above the " + shown(feedMass, Quantity::MassRate) + " fed";
        } else if (type == UnitType::Tower && (d.kind == 3 || d.kind == 4 || d.kind == 7) &&
                   d.component >= 1 && d.component <= n &&
                   absentFromFeed(feed[std::size_t(d.component - 1)], total)) {
            return drawName(d) + " target of " + shown(d.asked) + " asked is on " +
                   componentName(d.component - 1) + ", which the feeds do not carry";
        } else if (d.kind == 3 && d.component >= 1 && d.component <= n) {
            const double fed = feed[std::size_t(d.component - 1)];
            if (d.asked > fed * (1.0 + 1e-9))
                return drawName(d) + " component flow of " + rate(d.asked) +
                       " asked is above the " + rate(fed) + " of it fed";
        }
    }
    double products = drawn;
    for (int end = 0; end < 2; ++end)
        if (t[end].mode == 4)
            products += t[end].value;
    if (drawn > 0.0 && products >= total * (1.0 - 1e-9))
        return "the side draws' rates of " + rate(drawn) + " asked" +
               (products > drawn ? " with the product rates asked" : "") + " take the " +
               rate(total) + " fed or more";
    if (t[0].mode == 4 && t[1].mode == 4 && t[0].value + t[1].value > total * (1.0 + 1e-9))
        return "the top and bottom product rates of " + rate(t[0].value) + " and " +
               rate(t[1].value) + " asked are more than the " + rate(total) + " fed";
    if (t[0].mode == 3 && t[1].mode == 3 && t[0].value >= t[1].value)
        return "the top temperature of " + shown(t[0].value, Quantity::Temperature) +
               " asked is at or above the bottom temperature of " +
               shown(t[1].value, Quantity::Temperature) +
               " asked: the condenser would be hotter than the reboiler";
    return "";
}

std::vector<std::string> columnTargetsReached(short type)
{
    std::vector<std::string> named;
    if ((type != UnitType::Tower && type != UnitType::Scds) || !sout)
        return named;
    // A column that failed before it built a profile (its set-up refused it) has products
    // without flow: nothing was reached.
    bool profile = false;
    for (int end = 0; end < 2 && end < nsout; ++end)
        profile = profile || sout->flow[end] > 0.0f;
    if (!profile)
        return named;
    double total = 0.0;
    const std::vector<double> feed = workingFeed(total);
    for (int end = 0; end < 2 && end < nsout; ++end) {
        const ColumnTarget t = workingTarget(type, end);
        if (t.mode <= 0)
            continue;
        const ModeWords words = modeWords(t.mode);
        if (!words.what) {
            // A reflux ratio, a duty or another quantity of the column itself: not known from
            // its products.
            const std::string what = t.mode == 1   ? (end == 0 ? "reflux ratio" : "boil-up ratio")
                                     : t.mode == 2 ? (end == 0 ? "condenser duty" : "reboiler duty")
                                                   : "target of mode " + std::to_string(t.mode);
            named.push_back(std::string("the ") + endName(end) + " " + what + " of " +
                            shown(t.value, t.mode == 2 ? Quantity::HeatRate : Quantity::Number) +
                            " asked (the column's own, not its product's)");
            continue;
        }
        const double reached =
            targetReached(t, sout->comp[end], sout->flow[end], sout->temp[end], feed, total);
        const bool met = std::isfinite(reached) &&
                         std::fabs(reached - t.value) <= 1e-4 * std::max(std::fabs(t.value), 1e-12);
        named.push_back(std::string("the ") + endName(end) + " " + words.what + " of " +
                        shown(t.value, words.quantity) +
                        " asked, where the last trial profile (no " + "solution) gave the " +
                        endName(end) + " product " + shown(reached, words.quantity) +
                        (met ? " (met)" : ""));
    }
    // The side draws against what their outlets carry: a molar rate, the tower's component
    // flow, the simultaneous-correction column's mass rate.
    for (const SideDraw& d : workingDraws(type, total, massOf(feed))) {
        if (d.slot >= nsout)
            break;
        double reached = std::numeric_limits<double>::quiet_NaN();
        const char* what = nullptr;
        Quantity quantity = Quantity::MoleRate;
        if (d.kind == 2) {
            what = "rate";
            reached = sout->flow[d.slot];
        } else if (d.kind == 3 && type == UnitType::Scds) {
            what = "rate";
            quantity = Quantity::MassRate;
            std::vector<double> z(std::size_t(std::clamp<int>(nc, 0, 200)));
            for (std::size_t i = 0; i < z.size(); ++i)
                z[i] = sout->comp[d.slot][i];
            reached = massOf(z);
        } else if (d.kind == 3 && d.component >= 1 && d.component <= nc) {
            what = "component flow";
            reached = sout->comp[d.slot][d.component - 1];
        }
        if (!what) {
            // A draw ratio, a fraction or a property of the stage's phase: not known from the
            // draw's outlet alone.
            named.push_back(drawName(d) + " " +
                            (d.kind == 1 ? std::string("draw ratio")
                                         : "target of kind " + std::to_string(d.kind)) +
                            " of " + shown(d.asked) + " asked");
            continue;
        }
        const bool met = std::isfinite(reached) &&
                         std::fabs(reached - d.asked) <= 1e-4 * std::max(std::fabs(d.asked), 1e-12);
        named.push_back(drawName(d) + " " + what + " of " + shown(d.asked, quantity) +
                        " asked, where the last trial profile (no solution) gave the draw " +
                        shown(reached, quantity) + (met ? " (met)" : ""));
    }
    return named;
}

std::array<TargetPositions, 2> columnTargetPositions(short type)
{
    if (type == UnitType::Tower)
        return {TargetPositions {16, 17, 18, 19}, TargetPositions {21, 22, 23, 24}};
    // The simultaneous-correction column: the second components of mode 9 in 46 and 48.
    if (type == UnitType::Scds)
        return {TargetPositions {10, 11, 12, 46}, TargetPositions {13, 14, 15, 48}};
    return {};
}

bool absentFromFeed(double fed, double total)
{
    return !(fed > 1e-12 * total);
}

bool relaxableTargetMode(int mode)
{
    return (mode >= 3 && mode <= 9) || mode == 11 || mode == 12;
}

double targetReached(const ColumnTarget& t,
                     const float* comp,
                     double flow,
                     double temperature,
                     const std::vector<double>& feed,
                     double feedTotal)
{
    const int n = std::clamp<int>(nc, 0, 200);
    const int first = std::clamp(t.first, 1, std::max(n, 1)) - 1;
    const int second = std::max(first, std::min(t.second, n) - 1);
    double range = 0.0, rangeMass = 0.0, recovery = 0.0, mass = 0.0;
    for (int i = 0; i < n; ++i) {
        const double f = comp[i];
        const double mw = cmp[i] ? double(cmp[i]->mw) : 0.0;
        mass += f * mw;
        if (i >= first && i <= second) {
            range += f;
            rangeMass += f * mw;
            const double fed = std::size_t(i) < feed.size() ? feed[std::size_t(i)] : 0.0;
            recovery += f / (fed + 1e-30);
        }
    }
    switch (t.mode) {
    case 3:
        return temperature;
    case 4:
        return flow;
    case 5:
        return range;
    case 6:
        return flow != 0.0 ? range / flow : 0.0;
    case 7:
        return recovery;
    case 8:
        return feedTotal != 0.0 ? flow / feedTotal : 0.0;
    case 9: {
        const int other = std::clamp(t.second, 1, std::max(n, 1)) - 1;
        return comp[first] / (comp[other] + 1e-30);
    }
    case 11:
        return mass;
    case 12:
        return rangeMass / (mass + 1e-30);
    default:
        return 0.0;
    }
}

std::vector<std::pair<int, double>> relaxedTargetsReached(const EBUFFER& unit)
{
    std::vector<std::pair<int, double>> reached;
    if (unit.run_error != RelaxedTargetsStatus || !isColumn(unit.type))
        return reached;
    const std::array<TargetPositions, 2> positions = columnTargetPositions(unit.type);
    const auto param = [&](int k) { return unit.params[k - 1]; };
    const int n = std::clamp<int>(nc, 0, 200);
    std::vector<double> feed(std::size_t(n), 0.0);
    double feedTotal = 0.0;
    const std::vector<short> inlets = unitInlets(unit);
    for (std::size_t k = 0; k < inlets.size() && k < ColumnFeedStages.size(); ++k) {
        SBUFFER s {};
        if (!(param(ColumnFeedStages[k]) > 0.0f) || Get_Stream_Rec(&s, inlets[k]) != 0)
            continue;
        for (int i = 0; i < n; ++i) {
            feed[std::size_t(i)] += s.comp_flow[i];
            feedTotal += s.comp_flow[i];
        }
    }
    const std::vector<short> outlets = unitOutlets(unit);
    for (std::size_t slot = 0; slot < 2 && slot < outlets.size(); ++slot) {
        const TargetPositions& p = positions[slot];
        const ColumnTarget t = targetOf(unit.type, int(slot), param);
        SBUFFER s {};
        if (p.mode == 0 || !relaxableTargetMode(t.mode) || Get_Stream_Rec(&s, outlets[slot]) != 0 ||
            streamNotCalculated(s))
            continue;
        reached.emplace_back(
            p.value, targetReached(t, s.comp_flow, s.total_flow, s.temperature, feed, feedTotal));
    }
    return reached;
}

} // namespace tav
