// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic reactions of a job description.
#include "tools/tavjob/ReactionInput.h"

#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/layouts/KreaParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace tav::jobtool {

namespace {

double numberOf(const std::string& text, const ReactionFault& fail)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        fail("\"" + text + "\" is not a number");
    return v;
}

short unitOf(const std::string& text, const ReactionFault& fail)
{
    const double v = numberOf(text, fail);
    if (v < 1 || v > 32767 || v != double(short(v)))
        fail("\"" + text + "\" is not a unit id");
    return short(v);
}

} // namespace

void readReactionStatement(const std::vector<std::string>& w,
                           std::vector<KineticReaction>& reactions,
                           const ReactionFault& fail)
{
    if (w.size() < 2)
        fail("\"reaction\" needs the kinetic reactor's id");
    KineticReaction r;
    r.unit = unitOf(w[1], fail);
    enum
    {
        None,
        Nu,
        Order,
        Adsorb
    } list = None;
    auto lineOf = [&](short c) -> KineticReaction::Line& {
        for (auto& l : r.lines)
            if (l.component == c)
                return l;
        if (list != Nu)
            fail("component " + std::to_string(c) + " has no coefficient (\"nu\" comes first)");
        r.lines.push_back({});
        r.lines.back().component = c;
        return r.lines.back();
    };
    for (std::size_t i = 2; i < w.size(); ++i) {
        const std::string& k = w[i];
        auto value = [&]() {
            if (i + 1 >= w.size())
                fail("\"" + k + "\" needs a value");
            return numberOf(w[++i], fail);
        };
        if (k == "A") {
            r.A = value();
        } else if (k == "E") {
            r.E = value();
        } else if (k == "m") {
            r.m = value();
        } else if (k == "dH") {
            r.dH = value();
        } else if (k == "liquid") {
            r.liquidBasis = 1;
        } else if (k == "user") {
            r.rateType = 2;
        } else if (k == "nu") {
            list = Nu;
        } else if (k == "order") {
            list = Order;
        } else if (k == "adsorb") {
            list = Adsorb;
        } else if (list != None && k.find('=') != std::string::npos) {
            const auto eq = k.find('=');
            const double c = numberOf(k.substr(0, eq), fail);
            if (c < 1 || c > 200 || c != double(short(c)))
                fail("\"" + k + "\": the component position is not 1 to 200");
            KineticReaction::Line& l = lineOf(short(c));
            const std::string v = k.substr(eq + 1);
            if (list == Nu) {
                l.nu = numberOf(v, fail);
            } else if (list == Order) {
                l.order = numberOf(v, fail);
            } else {
                const auto a = v.find('/'), b = v.find('/', a == std::string::npos ? a : a + 1);
                if (a == std::string::npos || b == std::string::npos)
                    fail("\"" + k + "\": adsorption is C=FACTOR/ENERGY/EXPONENT");
                l.adFactor = numberOf(v.substr(0, a), fail);
                l.adEnergy = numberOf(v.substr(a + 1, b - a - 1), fail);
                l.adExponent = numberOf(v.substr(b + 1), fail);
            }
        } else {
            fail("\"" + k + "\" is not A, E, m, dH, liquid, user, nu, order, adsorb or C=V");
        }
    }
    if (r.lines.empty())
        fail("a reaction needs its coefficients (\"nu C=V ...\")");
    if (r.lines.size() > 10)
        fail("a reaction has at most 10 components");
    reactions.push_back(r);
}

void readProfileStatement(const std::vector<std::string>& w,
                          std::vector<ReactorProfile>& profiles,
                          const ReactionFault& fail)
{
    if (w.size() < 6 || w.size() % 2 != 0)
        fail("\"profile\" takes the reactor's id and 2 to 20 pairs of position and temperature");
    ReactorProfile p;
    p.unit = unitOf(w[1], fail);
    for (std::size_t i = 2; i + 1 < w.size(); i += 2)
        p.points.emplace_back(numberOf(w[i], fail), numberOf(w[i + 1], fail));
    if (p.points.size() > 20)
        fail("a temperature profile has at most 20 points");
    profiles.push_back(p);
}

void writeKineticReactions(const std::vector<KineticReaction>& reactions,
                           const std::vector<ReactorProfile>& profiles,
                           int components,
                           const std::string& folder)
{
    std::set<short> units;
    for (const auto& r : reactions)
        units.insert(r.unit);
    for (const auto& p : profiles)
        units.insert(p.unit);
    for (short u : units) {
        EBUFFER e;
        // The kinetic reactor and the batch reactor keep their reactions alike.
        if (Get_Unit_Rec(&e, u) != 0 || (!tav::isKineticReactor(e.type)))
            throw Error(folder, "reactions of unit " + std::to_string(u) +
                                    ": it is not a kinetic reactor (KREA) or batch reactor (BREA)");
        int count = 0;
        for (const auto& r : reactions)
            if (r.unit == u)
                for (const auto& l : r.lines)
                    if (l.component > components)
                        throw Error(folder, "reaction of unit " + std::to_string(u) +
                                                ": component " + std::to_string(l.component) +
                                                " is not one of the job's components");
        std::FILE* f = KVDIRreplace(u, "U", "w");
        if (!f)
            throw Error(folder,
                        "the reaction file of unit " + std::to_string(u) + " cannot be written");
        for (const auto& r : reactions)
            count += r.unit == u ? 1 : 0;
        // The first line carries the unit's rate form (parameter 4) as the reaction editor
        // writes it.
        std::fprintf(f, "%d %d\n", count, int(e.params[3]));
        for (const auto& r : reactions) {
            if (r.unit != u)
                continue;
            std::fprintf(f, "%e %e %e %e %e %hd %hd %hd\n", r.A, r.E, r.m, 0.0, r.dH, r.liquidBasis,
                         r.rateType, short(0));
            std::fprintf(f, "%d\n", int(r.lines.size()));
            for (const auto& l : r.lines)
                std::fprintf(f, "%hd %e %e %e %e %e\n", l.component, l.nu, l.order, l.adFactor,
                             l.adEnergy, l.adExponent);
        }
        const auto p = std::find_if(profiles.begin(), profiles.end(),
                                    [u](const ReactorProfile& x) { return x.unit == u; });
        std::fprintf(f, "%d\n", p == profiles.end() ? 0 : int(p->points.size()));
        if (p != profiles.end())
            for (const auto& [z, T] : p->points)
                std::fprintf(f, "%e %e\n", z, T);
        const bool written = tav::closeWrittenFile(f) == 0;
        if (!written)
            throw Error(folder,
                        "the reaction file of unit " + std::to_string(u) + " cannot be written");
        // The reaction count goes with the file unless the description gave it.
        Get_Unit_Rec(&e, u);
        if (e.params[tav::krea::NumberOfReactions] <= 0.0f)
            e.params[tav::krea::NumberOfReactions] = float(count);
        Put_Unit_Rec(&e, u);
    }
}

} // namespace tav::jobtool
