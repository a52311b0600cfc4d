// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recycle loops and calculation order.
#include "services/network/CalcOrder.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/WindowMessageNames.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/utilities.h"
#include "platform/WindowMessages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int MaxEntries = 32000;
constexpr int MaxLoops = 50;

/// The topology of the record store: per unit its inlets (positive connections before the first
/// 0 or negative one) and outlets (negative connections), per stream its source and destination.
struct Topology
{
    std::vector<short> units; ///< ascending ids
    std::map<short, std::vector<short>> inlets, outlets;
    std::map<short, short> source, destination;

    Topology()
    {
        // Sized by the store's count (which also brings its topology up to date), so that only
        // the entries the list fills are cleared.
        units.resize(std::size_t(std::max(Count_Equipment(), 0)));
        const short n = units.empty() ? 0 : GetAllUnitIDs(units.data());
        units.resize(std::size_t(std::clamp<int>(n, 0, int(units.size()))));
        std::sort(units.begin(), units.end());
        for (short u : units) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, u) != 0)
                continue;
            bool inletsDone = false;
            for (short c : e.streams) {
                if (c == 0)
                    break;
                if (c > 0 && !inletsDone) {
                    inlets[u].push_back(c);
                } else {
                    inletsDone = true;
                    if (c < 0)
                        outlets[u].push_back(short(-c));
                }
            }
            for (short s : inlets[u])
                stream(s);
            for (short s : outlets[u])
                stream(s);
        }
    }
    void stream(short id)
    {
        if (source.count(id))
            return;
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        source[id] = s.from_unit;
        destination[id] = s.to_unit;
    }
    bool isUnit(short u) const { return std::binary_search(units.begin(), units.end(), u); }
    /// Units fed by an outlet of u.
    std::vector<short> successors(short u) const
    {
        std::vector<short> out;
        auto it = outlets.find(u);
        if (it == outlets.end())
            return out;
        for (short s : it->second) {
            auto d = destination.find(s);
            if (d != destination.end() && d->second > 0 && isUnit(d->second))
                out.push_back(d->second);
        }
        return out;
    }
    bool isFeed(short s) const
    {
        auto it = source.find(s);
        return it == source.end() || it->second <= 0 || !isUnit(it->second);
    }
};

/// Strongly connected blocks of the unit graph that form recycle loops, in calculation order
/// (a block is calculated after every block that feeds it).
std::vector<std::vector<short>> loopBlocks(const Topology& t)
{
    std::map<short, int> index, low;
    std::set<short> onStack;
    std::vector<short> stack;
    std::vector<std::vector<short>> found;
    int next = 0;
    std::function<void(short)> visit = [&](short u) {
        index[u] = low[u] = next++;
        stack.push_back(u);
        onStack.insert(u);
        for (short c : t.successors(u)) {
            if (!index.count(c)) {
                visit(c);
                low[u] = std::min(low[u], low[c]);
            } else if (onStack.count(c)) {
                low[u] = std::min(low[u], index[c]);
            }
        }
        if (low[u] == index[u]) {
            std::vector<short> block;
            short w = 0;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                block.push_back(w);
            } while (w != u);
            std::sort(block.begin(), block.end());
            found.push_back(block);
        }
    };
    for (short u : t.units)
        if (!index.count(u))
            visit(u);
    std::reverse(found.begin(), found.end()); // found in reverse calculation order
    std::vector<std::vector<short>> loops;
    for (auto& b : found) {
        const auto succ = t.successors(b[0]);
        const bool selfLoop =
            b.size() == 1 && std::find(succ.begin(), succ.end(), b[0]) != succ.end();
        if (b.size() > 1 || selfLoop)
            loops.push_back(b);
    }
    return loops;
}

/// Calculation state of the arrangement: known streams and units done.
struct Sweep
{
    const Topology& t;
    std::set<short> known, done;

    bool calculable(short u) const
    {
        auto it = t.inlets.find(u);
        if (it == t.inlets.end())
            return true;
        for (short s : it->second)
            if (!known.count(s))
                return false;
        return true;
    }
    void calculate(short u)
    {
        done.insert(u);
        auto it = t.outlets.find(u);
        if (it != t.outlets.end())
            for (short s : it->second)
                known.insert(s);
    }
};

/// The loop finder: the loop list, entered at the given cut streams and at the further cut
/// streams it chooses (appended to added). False when the job has no units.
bool findLoops(const Topology& t,
               const std::vector<short>& given,
               std::vector<short>& list,
               std::vector<short>& added)
{
    if (t.units.empty())
        return false;
    const auto blocks = loopBlocks(t);
    std::set<short> inLoop;
    for (const auto& b : blocks)
        inLoop.insert(b.begin(), b.end());

    Sweep s {t, {}, {}};
    for (const auto& [id, from] : t.source)
        if (t.isFeed(id))
            s.known.insert(id);
    auto forward = [&](bool loopUnitsToo) {
        for (bool moved = true; moved;) {
            moved = false;
            for (short u : t.units)
                if (!s.done.count(u) && (loopUnitsToo || !inLoop.count(u)) && s.calculable(u)) {
                    s.calculate(u);
                    moved = true;
                }
        }
    };
    forward(true);
    for (short c : given)
        s.known.insert(c);

    for (const auto& block : blocks) {
        forward(false);
        // A unit of the loop that the sweep before the loops could already calculate (its
        // inlets come from streams that name no unit of the loop as their source: records that
        // disagree about a connection) still belongs to the loop, and leads it.
        std::vector<short> arranged;
        for (short u : block)
            if (s.done.count(u))
                arranged.push_back(u);
        const auto pending = [&] {
            return std::any_of(block.begin(), block.end(),
                               [&](short u) { return !s.done.count(u); });
        };
        std::size_t d = 0;
        // Each entry below makes one more unit calculable, so the arrangement always ends.
        while (pending()) {
            for (bool moved = true; moved;) {
                moved = false;
                for (std::size_t i = 0; i < block.size(); ++i) {
                    const short u = block[i];
                    if (!s.done.count(u) && s.calculable(u)) {
                        s.calculate(u);
                        arranged.push_back(u);
                        d = (i + 1) % block.size();
                        moved = true;
                    }
                }
            }
            if (!pending())
                break;
            // Enter the loop: the inlets of the next unit not yet done become guessed streams.
            for (std::size_t j = 0; j < block.size(); ++j) {
                const short u = block[(d + j) % block.size()];
                if (s.done.count(u))
                    continue;
                auto it = t.inlets.find(u);
                if (it != t.inlets.end())
                    for (short st : it->second)
                        if (s.known.insert(st).second)
                            added.push_back(st);
                auto out = t.outlets.find(u);
                if (out != t.outlets.end())
                    for (short st : out->second)
                        s.known.insert(st);
                break;
            }
        }
        for (std::size_t i = 0; i < arranged.size(); ++i) {
            if (list.size() >= MaxEntries - 1)
                break;
            list.push_back(i == 0 && !list.empty() ? short(-arranged[i]) : arranged[i]);
        }
    }
    return true;
}

/// Streams of the list whose source and destination are units of one of the loops.
std::vector<short> filtered(const Topology& t, const std::vector<short>& ids)
{
    std::set<short> inLoop;
    for (const auto& b : loopBlocks(t))
        inLoop.insert(b.begin(), b.end());
    std::vector<short> kept;
    for (short id : ids) {
        auto src = t.source.find(id);
        auto dst = t.destination.find(id);
        if (src == t.source.end() || dst == t.destination.end())
            continue;
        if (src->second > 0 && dst->second > 0 && inLoop.count(src->second) &&
            inLoop.count(dst->second))
            kept.push_back(id);
    }
    return kept;
}

/// Completes a list of cut streams (filter, then the streams the loops still need) into `cuts`.
void completeCuts(const std::vector<short>& ids)
{
    const Topology t;
    std::vector<short> all = filtered(t, ids), list, added;
    findLoops(t, all, list, added);
    all.insert(all.end(), added.begin(), added.end());
    std::memset(cuts.ids, 0, sizeof cuts.ids);
    cuts.count = short(std::min<std::size_t>(all.size(), 100));
    std::copy_n(all.begin(), cuts.count, cuts.ids);
}

/// Marks every feed stream of the flowsheet (one that no unit of the flowsheet produces) known.
void order_mark_feeds(Sweep& s)
{
    for (const auto& [id, from] : s.t.source)
        if (s.t.isFeed(id))
            s.known.insert(id);
}

/// Appends unit u to the calculation order (count entries so far) when it is not yet
/// calculated and all its inlets are known; its outlets are then known. False when it is not.
bool order_try_unit(Sweep& s, short u, short* order, int& count)
{
    if (s.done.count(u) || !s.calculable(u))
        return false;
    s.calculate(u);
    if (count < MaxEntries - 1)
        order[count++] = u;
    return true;
}

/// The loop (index in the run's loop list) whose part of the list holds the unit, or -1.
int loopOfUnit(short u)
{
    for (int i = 0; i < rseq.nloops && i < MaxLoops; ++i)
        for (int j = rseq.loop_start[i]; j <= rseq.loop_end[i] && j < MaxEntries; ++j)
            if (std::abs(rseq.seq[j]) == u)
                return i;
    return -1;
}

/// The units a steady feedback controller needs calculated before it: the unit it adjusts (or the
/// unit its adjusted stream feeds) and the units that give what it reads at each trial (the source
/// of each stream it reads, or the unit itself): the measured variable, the second variable it
/// combines with it and the variable its set point is. Empty for any other unit.
std::vector<short> controllerNeeds(const Topology& t, short u)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, u) != 0 || e.type != tav::unitCode(tav::UnitType::Controller) ||
        short(e.params[tav::cont::ControllerMode]) != 2)
        return {};
    const auto par = [&](int n) { return e.params[n - 1]; };
    std::vector<short> needs;
    short adjusted = short(par(4));
    if (adjusted <= 0) {
        SBUFFER s;
        const short id = short(par(26));
        adjusted = id > 0 && Get_Stream_Rec(&s, id) == 0 ? s.to_unit : short(0);
    }
    needs.push_back(adjusted);
    // An object read: a stream (kind 0), given by its source, or a unit (kind 1).
    const auto read = [&](float kind, float id) {
        const short object = short(id);
        if (object <= 0)
            return;
        SBUFFER s;
        if (short(kind) == 0)
            needs.push_back(Get_Stream_Rec(&s, object) == 0 ? s.from_unit : short(0));
        else if (short(kind) == 1)
            needs.push_back(object);
    };
    read(par(10), par(11));
    if (par(16) > 0.2f)
        read(par(15), par(16));
    if (par(21) > 0.0f)
        read(par(20), par(21));
    std::vector<short> out;
    for (short n : needs)
        if (n > 0 && n != u && t.isUnit(n))
            out.push_back(n);
    return out;
}

/// Moves every steady feedback controller outside the recycle loops to after the units it
/// needs calculated before it (controllerNeeds), and after the whole loop of such a unit: the
/// connections alone place a controller whose inlet is a plain signal feed first, ahead of the
/// unit it adjusts, where no trial could reach what it measures. The units its outlets feed move
/// with it, behind it as before. Controllers moved to the same place keep their order among
/// themselves (the first calculated is the one nested in the trials of the next). A controller
/// whose outlets feed one of the units it needs (which the data check refuses), or a unit of a
/// recycle loop ahead of that place, stays where it is.
void placeFeedbackControllers(const Topology& t, short* order)
{
    if (Dynamics != 0)
        return;
    std::vector<short> list;
    for (int i = 0; i < MaxEntries - 1 && order[i] != 0; ++i)
        list.push_back(order[i]);
    const std::vector<short> original(list);
    std::set<short> moved;
    const auto at = [&](short u) {
        return int(std::find(list.begin(), list.end(), u) - list.begin());
    };
    for (short c : original) {
        const std::vector<short> needs =
            loopOfUnit(c) < 0 ? controllerNeeds(t, c) : std::vector<short> {};
        if (needs.empty())
            continue;
        const int self = at(c);
        int last = -1;
        for (short n : needs) {
            int k = at(n);
            if (k >= int(list.size()))
                continue;
            if (const int loop = loopOfUnit(n); loop >= 0)
                for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop]; ++j)
                    if (const int m = at(short(std::abs(rseq.seq[j]))); m < int(list.size()))
                        k = std::max(k, m);
            last = std::max(last, k);
        }
        if (last <= self)
            continue;
        // The units downstream of the controller's outlets that stand before the place it goes.
        std::set<short> behind;
        std::vector<short> todo {c};
        bool blocked = false;
        while (!todo.empty() && !blocked) {
            const short u = todo.back();
            todo.pop_back();
            for (short d : t.successors(u)) {
                const int k = at(d);
                if (k <= self || k > last || !behind.insert(d).second)
                    continue;
                blocked =
                    std::find(needs.begin(), needs.end(), d) != needs.end() || loopOfUnit(d) >= 0;
                todo.push_back(d);
            }
        }
        if (blocked)
            continue;
        const short after = list[std::size_t(last)];
        std::vector<short> group {c};
        for (int k = self + 1; k <= last; ++k)
            if (behind.count(list[std::size_t(k)]))
                group.push_back(list[std::size_t(k)]);
        std::vector<short> rest;
        for (short u : list)
            if (std::find(group.begin(), group.end(), u) == group.end())
                rest.push_back(u);
        std::size_t where =
            std::size_t(std::find(rest.begin(), rest.end(), after) - rest.begin()) + 1;
        while (where < rest.size() && moved.count(rest[where]))
            ++where;
        rest.insert(rest.begin() + std::ptrdiff_t(where), group.begin(), group.end());
        moved.insert(group.begin(), group.end());
        list.swap(rest);
    }
    std::copy(list.begin(), list.end(), order);
}

} // namespace

std::string FeedbackControllerPlacementRefusal(short controller)
{
    if (Dynamics != 0)
        return {};
    const Topology t;
    if (!t.isUnit(controller))
        return {};
    // The units downstream of the controller's outlets; a controller among them is in a loop,
    // whose passes calculate it with the units it adjusts.
    std::map<short, short> reached; // unit -> the unit upstream of it on the way
    std::vector<short> todo {controller};
    while (!todo.empty()) {
        const short u = todo.back();
        todo.pop_back();
        for (short d : t.successors(u))
            if (reached.emplace(d, u).second)
                todo.push_back(d);
    }
    if (reached.count(controller))
        return {};
    for (short n : controllerNeeds(t, controller)) {
        if (!reached.count(n))
            continue;
        short first = n;
        while (reached.count(first) && reached[first] != controller)
            first = reached[first];
        short stream = 0;
        if (auto out = t.outlets.find(controller); out != t.outlets.end())
            for (short s : out->second)
                if (auto d = t.destination.find(s); d != t.destination.end() && d->second == first)
                    stream = s;
        return "controller " + std::to_string(controller) + " cannot be calculated after unit " +
               std::to_string(n) + ", which it adjusts or reads: its outlet stream " +
               std::to_string(stream) + " feeds unit " + std::to_string(first) +
               (first == n ? std::string() : ", upstream of unit " + std::to_string(n)) +
               ", so that no order calculates that unit before it (its inlet and outlet are a "
               "signal: connect the outlet to no unit the controller adjusts or reads)";
    }
    return {};
}

void Get_Loops(short* seq, short* nseq)
{
    const Topology t;
    std::vector<short> given(cuts.ids, cuts.ids + std::clamp<int>(cuts.count, 0, 100)), list, added;
    if (!findLoops(t, given, list, added))
        return;
    std::memset(seq, 0, sizeof(short) * MaxEntries);
    std::copy(list.begin(), list.end(), seq);
    *nseq = short(list.size());
}

void CutStreamFilter(short* ids, short* count)
{
    if (!ids || !count)
        return;
    const Topology t;
    const auto kept = filtered(t, std::vector<short>(ids, ids + std::max<short>(*count, 0)));
    std::fill(ids, ids + std::max<short>(*count, 0), short(0));
    std::copy(kept.begin(), kept.end(), ids);
    *count = short(kept.size());
}

void AutoCut()
{
    completeCuts({});
}

void SelectCutStreams()
{
    std::vector<short> picked(100, 0);
    char title[] = "CutStreams";
    const int n = SelectStreamsOnPFD(picked.data(), 100, title);
    if (n < 0)
        return;
    picked.resize(std::size_t(std::min(n, 100)));
    completeCuts(picked);
}

void RefreshCut()
{
    short picked[100] = {};
    short count = 0;
    tav::sendWindowMessage(UWM_GETUSERCUTSTREAMS, reinterpret_cast<long>(picked),
                           reinterpret_cast<long>(&count));
    std::vector<short> given;
    if (count > 0)
        given.assign(picked, picked + std::min<int>(count, 100));
    else
        given.assign(cuts.ids, cuts.ids + std::clamp<int>(cuts.count, 0, 100));
    completeCuts(given);
}

void Get_Cut_Stream_IDs(short** ids, short* count)
{
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    auto* out = static_cast<short*>(dmalloc(500 * sizeof(short)));
    const int n = std::clamp<int>(cuts.count, 0, 100);
    if (out)
        std::copy_n(cuts.ids, n, out);
    if (ids)
        *ids = out;
    if (count)
        *count = short(out ? n : 0);
}

void Order(short* given, short* order)
{
    std::memset(order, 0, sizeof(short) * MaxEntries);
    std::memset(rseq.loop_start, 0, sizeof rseq.loop_start);
    std::memset(rseq.loop_end, 0, sizeof rseq.loop_end);
    int n = 0;
    while (n < MaxEntries - 1 && rseq.seq[n] != 0)
        ++n;
    rseq.nseq = short(n);
    rseq.nloops = 0;
    if (n > 0) {
        rseq.nloops = 1;
        rseq.loop_start[0] = 0;
        for (int j = 1; j < n; ++j)
            if (rseq.seq[j] < 0 && rseq.nloops < MaxLoops) {
                rseq.loop_end[rseq.nloops - 1] = short(j - 1);
                rseq.loop_start[rseq.nloops] = short(j);
                ++rseq.nloops;
            }
        rseq.loop_end[rseq.nloops - 1] = short(n - 1);
    }
    if (given && given[0] > 0) {
        std::memcpy(order, given, sizeof(short) * MaxEntries);
        return;
    }
    const Topology t;
    Sweep s {t, {}, {}};
    order_mark_feeds(s);
    int count = 0;
    auto append = [&](short u) {
        s.calculate(u);
        if (count < MaxEntries - 1)
            order[count++] = u;
    };
    int b = 0;
    while (true) {
        for (bool moved = true; moved;) {
            moved = false;
            for (short u : t.units)
                if (order_try_unit(s, u, order, count))
                    moved = true;
        }
        if (s.done.size() >= t.units.size())
            break;
        if (b >= n) {
            // Units that no loop opens (a given loop list that misses a cycle): in id order.
            for (short u : t.units)
                if (!s.done.count(u))
                    append(u);
            break;
        }
        int j = b;
        for (; j < n; ++j) {
            if (j > b && rseq.seq[j] < 0)
                break;
            const short u = short(std::abs(rseq.seq[j]));
            if (u != 0 && t.isUnit(u) && !s.done.count(u))
                append(u);
        }
        b = j;
    }
    placeFeedbackControllers(t, order);
}
