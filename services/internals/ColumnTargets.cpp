// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product targets of a distillation column and the values its products reach.
#include "services/internals/ColumnTargets.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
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

/// What a target mode asks of a product, in words, and its unit; modes whose meaning the tower
/// and the simultaneous-correction column share (3 to 9, 12).
struct ModeWords
{
    const char* what;
    const char* unit;
};

ModeWords modeWords(int mode)
{
    switch (mode) {
    case 3:
        return {"temperature", " R"};
    case 4:
        return {"product rate", " lbmol/h"};
    case 5:
        return {"component flow", " lbmol/h"};
    case 6:
        return {"mole fraction", ""};
    case 7:
        return {"recovery", ""};
    case 8:
        return {"product over the feed", ""};
    case 9:
        return {"component ratio", ""};
    case 12:
        return {"mass fraction", ""};
    default:
        return {nullptr, ""};
    }
}

std::string shown(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

/// The column's target at the top (0) or the bottom (1) from the working set's parameters.
ColumnTarget workingTarget(short type, int end)
{
    const TargetPositions p = columnTargetPositions(type)[std::size_t(end)];
    if (p.mode == 0)
        return {};
    return {int(uspec[p.mode]), double(uspec[p.value]), int(uspec[p.first]), int(uspec[p.second])};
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

} // namespace

std::string impossibleColumnTarget(short type)
{
    if (type != UnitType::Tower && type != UnitType::Scds)
        return "";
    double total = 0.0;
    const std::vector<double> feed = workingFeed(total);
    if (!(total > 0.0))
        return "";
    const ColumnTarget t[2] = {workingTarget(type, 0), workingTarget(type, 1)};
    const int n = int(feed.size());
    for (int end = 0; end < 2; ++end) {
        const ColumnTarget& g = t[end];
        const std::string head = std::string("the ") + endName(end) + " ";
        if (g.mode == 4 && g.value >= total)
            return head + "product rate of " + shown(g.value) +
                   " lbmol/h asked is at or above the " + shown(total) +
                   " lbmol/h fed, which leaves the other product nothing";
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
                return head + "component flow of " + shown(g.value) +
                       " lbmol/h asked is above the " + shown(fed) + " lbmol/h of it fed";
        }
    }
    if (t[0].mode == 4 && t[1].mode == 4 && t[0].value + t[1].value > total * (1.0 + 1e-9))
        return "the top and bottom product rates of " + shown(t[0].value) + " and " +
               shown(t[1].value) + " lbmol/h asked are more than the " + shown(total) +
               " lbmol/h fed";
    if (t[0].mode == 3 && t[1].mode == 3 && t[0].value >= t[1].value)
        return "the top temperature of " + shown(t[0].value) +
               " R asked is at or above the bottom temperature of " + shown(t[1].value) +
               " R asked: the condenser would be hotter than the reboiler";
    return "";
}

std::vector<std::string> columnTargetsMissed(short type)
{
    std::vector<std::string> missed;
    if ((type != UnitType::Tower && type != UnitType::Scds) || !sout)
        return missed;
    double total = 0.0;
    const std::vector<double> feed = workingFeed(total);
    for (int end = 0; end < 2 && end < nsout; ++end) {
        const ColumnTarget t = workingTarget(type, end);
        const ModeWords words = modeWords(t.mode);
        if (!words.what)
            continue;
        const double reached =
            targetReached(t, sout->comp[end], sout->flow[end], sout->temp[end], feed, total);
        if (!std::isfinite(reached) ||
            std::fabs(reached - t.value) > 1e-4 * std::max(std::fabs(t.value), 1e-12))
            missed.push_back(std::string("the ") + endName(end) + " " + words.what + " of " +
                             shown(t.value) + words.unit + " asked, where the last profile's " +
                             endName(end) + " product reached " + shown(reached) + words.unit);
    }
    // The tower's side draws 1 to 4 (stages 8 to 11, signed kinds 28 to 31, values 32 to 35,
    // components 36 to 39) leave by the outlets after the two products: a molar rate (kind 2)
    // or a component's flow (kind 3) against what the draw's outlet carries.
    if (type == UnitType::Tower) {
        int slot = 2;
        for (int d = 0; d < 4 && slot < nsout; ++d) {
            const int stage = int(uspec[8 + d]);
            if (stage <= 0)
                continue;
            const int kind = int(uspec[28 + d]), mode = std::abs(kind);
            const int component = int(uspec[36 + d]);
            const double asked = uspec[32 + d];
            double reached = std::numeric_limits<double>::quiet_NaN();
            const char* what = nullptr;
            if (mode == 2) {
                what = "rate";
                reached = sout->flow[slot];
            } else if (mode == 3 && component >= 1 && component <= nc) {
                what = "component flow";
                reached = sout->comp[slot][component - 1];
            }
            if (what && (!std::isfinite(reached) ||
                         std::fabs(reached - asked) > 1e-4 * std::max(std::fabs(asked), 1e-12)))
                missed.push_back("side draw " + std::to_string(d + 1) + " (the " +
                                 (kind < 0 ? "liquid" : "vapour") + " of stage " +
                                 std::to_string(stage) + ") " + what + " of " + shown(asked) +
                                 " lbmol/h asked, where the last profile's draw reached " +
                                 shown(reached) + " lbmol/h");
            ++slot;
        }
    }
    return missed;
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
        const ColumnTarget t {int(param(p.mode)), double(param(p.value)), int(param(p.first)),
                              int(param(p.second))};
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
