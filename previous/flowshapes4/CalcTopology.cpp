// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ordering, tearing and loop finding of a flowsheet, and the sequence built from them.
#include "previous/flowshapes4/CalcTopology.h"

#include "platform/Host.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"

#include <algorithm>

namespace vq4 {

namespace {

constexpr unsigned Sequenced = 1, Torn = 2, UserTorn = 4;
constexpr unsigned Feed = 1, Product = 2, InSequence = 4, Ready = 8, Assigned = 0x10, Active = 0x80,
                   Root = 0x200, OnPath = 0x400, HeldBack = 0x800;

bool hasMembership(const CalcUnitOpNode* u)
{
    return u && !u->loopMembership.empty();
}

} // namespace

CalcTopology::CalcTopology(NkFSheetAssembly* sheet)
    : flowsheet(sheet)
    , streamList(sheet->GetStreamList())
    , unitOpList(sheet->GetUnitOpList())
{
    for (POSITION pos = streamList->GetHeadPosition(); pos;) {
        NkStream* s = streamList->GetNextStream(pos);
        auto* node = new CalcStreamNode;
        node->stream = s;
        node->recID = s->GetRecID();
        node->userID = s->GetUserID();
        node->fromUnitID = s->GetFromUnitID();
        node->fromOutlet = s->GetFromOutlet();
        node->toUnitID = s->GetToUnitID();
        node->toInlet = s->GetToInlet();
        node->label = s->GetLabel();
        node->flags = s->IsUserCutStream() ? Torn | UserTorn : 0;
        streamNodes.push_back(node);
    }
    for (POSITION pos = unitOpList->GetHeadPosition(); pos;) {
        NkUnitOp* u = unitOpList->GetNextUnitOp(pos);
        auto* node = new CalcUnitOpNode;
        node->unitOp = u;
        node->recID = u->GetRecID();
        node->userID = u->GetUserID();
        node->inletCount = u->GetInletCount();
        node->outletCount = u->GetOutletCount();
        for (const NkIOPoint& p : u->GetInletArray())
            if (p.stream) {
                ++node->connectedInlets;
                if (p.stream->IsUserCutStream())
                    ++node->userCutInlets;
            }
        for (const NkIOPoint& p : u->GetOutletArray())
            if (p.stream)
                ++node->connectedOutlets;
        node->label = u->GetLabel();
        node->modelName = u->GetModelName();
        node->flags =
            (node->connectedInlets == 0 ? Feed : 0) | (node->connectedOutlets == 0 ? Product : 0);
        unitNodes.push_back(node);
    }
    // The lists are kept by record id already.
}

CalcTopology::~CalcTopology()
{
    for (CalcStreamNode* s : streamNodes)
        delete s;
    for (CalcUnitOpNode* u : unitNodes)
        delete u;
}

CalcUnitOpNode* CalcTopology::unitNode(unsigned recID)
{
    for (CalcUnitOpNode* u : unitNodes)
        if (u->recID == recID)
            return u;
    return nullptr;
}

std::vector<CalcStreamNode*> CalcTopology::unprocessed() const
{
    std::vector<CalcStreamNode*> pending;
    for (std::size_t i = boundary; i < streamNodes.size(); ++i)
        pending.push_back(streamNodes[i]);
    return pending;
}

void CalcTopology::process(CalcStreamNode* s)
{
    auto it = std::find(streamNodes.begin(), streamNodes.end(), s);
    const std::size_t at = static_cast<std::size_t>(it - streamNodes.begin());
    if (at > boundary) {
        streamNodes.erase(it);
        streamNodes.insert(streamNodes.begin() + static_cast<std::ptrdiff_t>(boundary), s);
    }
    ++boundary;
    s->processed = true;
    --pendingStreams;
}

bool CalcTopology::sweep(CalcUnitOpNode*& held)
{
    bool newlyActive = false;
    bool any = true;
    while (any && pendingStreams > 0) {
        any = false;
        const std::vector<CalcStreamNode*> pending = unprocessed();
        for (CalcStreamNode* s : pending) {
            if (s->processed)
                continue;
            CalcUnitOpNode* u = unitNode(s->fromUnitID);
            if (!u || !(u->flags & Ready))
                continue;
            if ((u->flags & HeldBack) && s->fromOutlet == 1) {
                held = u;
                continue;
            }
            u->flags &= ~Active;
            process(s);
            any = true;
            if (CalcUnitOpNode* d = unitNode(s->toUnitID)) {
                if (d->connectedOutlets - d->releasedOutlets != 0 && !(d->flags & Active)) {
                    d->flags |= Active;
                    newlyActive = true;
                }
                if (--d->pendingInputs == 0)
                    d->flags |= Ready;
            }
        }
    }
    return newlyActive && pendingStreams > 0;
}

bool CalcTopology::sweepStep()
{
    CalcUnitOpNode* held = nullptr;
    bool result = sweep(held);
    if (!result && pendingStreams > 0 && held) {
        held->flags &= ~HeldBack;
        CalcUnitOpNode* again = nullptr;
        result = sweep(again);
    }
    return result;
}

unsigned CalcTopology::pathSearch(CalcUnitOpNode* u, CalcUnitOpNode* root)
{
    const std::vector<CalcStreamNode*> pending = unprocessed();
    for (CalcStreamNode* s : pending) {
        if (s->processed || s->fromUnitID != u->recID)
            continue;
        CalcUnitOpNode* d = unitNode(s->toUnitID);
        if (!d || (d->flags & OnPath))
            continue;
        if (d == root) {
            if (root->modelName == "HEAT EXCHG")
                root->flags |= HeldBack;
            if (s->cutBy != 0 && s->cutBy != s->recID) {
                const unsigned earlier = s->cutBy;
                for (CalcStreamNode* x : streamNodes) {
                    if (x->recID == earlier && !(x->flags & UserTorn) && (x->flags & Torn)) {
                        x->flags &= ~Torn;
                        --cutCount;
                        restart = true;
                    }
                }
                for (CalcStreamNode* x : streamNodes)
                    if (x->cutBy == earlier)
                        x->cutBy = 0;
            }
            ++cutCount;
            s->cutBy = s->recID;
            s->flags |= Torn;
            process(s);
            ++u->releasedOutlets;
            if (--root->pendingInputs == 0) {
                root->flags |= Ready;
                return s->recID;
            }
            continue;
        }
        d->flags |= OnPath;
        const unsigned e = pathSearch(d, root);
        d->flags &= ~OnPath;
        if (e) {
            s->cutBy = e;
            return e;
        }
    }
    return 0;
}

int CalcTopology::tearSearch()
{
    int most = 0;
    for (const CalcUnitOpNode* u : unitNodes)
        most = std::max(most, u->connectedInlets);
    for (int k = 1; k <= most; ++k) {
        for (CalcUnitOpNode* u : unitNodes) {
            if ((u->flags & Ready) || (u->flags & Product) ||
                u->pendingInputs - u->userCutInlets != k)
                continue;
            u->flags |= Root;
            const unsigned torn = pathSearch(u, u);
            u->flags &= ~Root;
            if (torn) {
                u->flags |= Active;
                return 1;
            }
        }
    }
    return 0;
}

int CalcTopology::tearFromActive()
{
    int count = 0;
    for (CalcUnitOpNode* u : unitNodes) {
        if (!(u->flags & Active))
            continue;
        ++count;
        u->flags |= Root;
        const unsigned torn = pathSearch(u, u);
        u->flags &= ~Root;
        if (torn)
            break;
    }
    return count;
}

bool CalcTopology::onePass()
{
    restart = false;
    for (CalcStreamNode* s : streamNodes) {
        s->flags &= Torn | UserTorn;
        s->cutBy = 0;
        s->processed = false;
    }
    for (CalcUnitOpNode* u : unitNodes) {
        u->flags &= Feed | Product;
        u->pendingInputs = u->connectedInlets;
        u->releasedOutlets = 0;
    }
    cutCount = 0;
    pendingStreams = static_cast<int>(streamNodes.size());
    boundary = 0;
    active = 0;
    for (CalcUnitOpNode* u : unitNodes)
        if (u->connectedInlets == 0) {
            u->flags |= Ready;
            if (u->connectedOutlets > 0) {
                u->flags |= Active;
                ++active;
            }
        }
    const std::vector<CalcStreamNode*> order = streamNodes;
    for (CalcStreamNode* s : order) {
        if (!(s->flags & Torn))
            continue;
        ++cutCount;
        process(s);
        if (CalcUnitOpNode* u = unitNode(s->fromUnitID))
            ++u->releasedOutlets;
        if (CalcUnitOpNode* d = unitNode(s->toUnitID); d && --d->pendingInputs == 0) {
            d->flags |= Ready | Active;
            ++active;
        }
    }
    while (pendingStreams > 0) {
        const int before = pendingStreams;
        const int cutsBefore = cutCount;
        if (active == 0)
            active = tearSearch();
        while (active != 0) {
            while (sweepStep()) {
            }
            if (pendingStreams == 0)
                break;
            const int pendingBefore = pendingStreams, cuts = cutCount;
            active = tearFromActive();
            // Searches that tear nothing while nothing can proceed would repeat for ever.
            if (pendingStreams == pendingBefore && cutCount == cuts)
                break;
        }
        if (pendingStreams == before && cutCount == cutsBefore) {
            tav::host().printMessage(
                "The calculation order of the flowsheet could not be completed: " +
                std::to_string(pendingStreams) + " streams have no place in it");
            return false;
        }
    }
    return true;
}

void CalcTopology::orderStreams()
{
    // A pass that undid an earlier tear starts again with the tears that remain.
    for (int pass = 0; pass < 1000; ++pass)
        if (!onePass() || !restart)
            return;
}

void CalcTopology::findLoops()
{
    loops.clear();
    cutArray.clear();
    for (CalcStreamNode* s : streamNodes)
        if (s->flags & Torn)
            cutArray.push_back(s);
    const std::size_t n = cutArray.size();
    if (n == 0)
        return;
    const auto ensure = [n](std::vector<unsigned>& v) {
        if (v.empty())
            v.assign(n, 0u);
    };
    const auto anyEntry = [](const std::vector<unsigned>& v) {
        return std::any_of(v.begin(), v.end(), [](unsigned x) { return x != 0; });
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (CalcStreamNode* s : streamNodes) {
            CalcUnitOpNode* u = unitNode(s->fromUnitID);
            CalcUnitOpNode* d = unitNode(s->toUnitID);
            if (!u)
                continue;
            for (std::size_t i = 0; i < n; ++i)
                if (cutArray[i]->toUnitID == u->recID) {
                    ensure(u->reachFrom);
                    if (u->reachFrom[i] != cutArray[i]->recID) {
                        u->reachFrom[i] = cutArray[i]->recID;
                        changed = true;
                    }
                }
            if (d && !u->reachFrom.empty())
                for (std::size_t i = 0; i < n; ++i)
                    if (u->reachFrom[i] != 0) {
                        ensure(d->reachFrom);
                        if (d->reachFrom[i] == 0) {
                            d->reachFrom[i] = u->reachFrom[i];
                            changed = true;
                        }
                    }
        }
    }
    changed = true;
    while (changed) {
        changed = false;
        for (auto it = streamNodes.rbegin(); it != streamNodes.rend(); ++it) {
            CalcStreamNode* s = *it;
            CalcUnitOpNode* u = unitNode(s->fromUnitID);
            CalcUnitOpNode* d = unitNode(s->toUnitID);
            if (!d)
                continue;
            for (std::size_t i = 0; i < n; ++i)
                if (cutArray[i]->fromUnitID == d->recID) {
                    ensure(d->reachTo);
                    if (d->reachTo[i] != cutArray[i]->recID) {
                        d->reachTo[i] = cutArray[i]->recID;
                        changed = true;
                    }
                }
            if (u && !d->reachTo.empty())
                for (std::size_t i = 0; i < n; ++i)
                    if (d->reachTo[i] != 0) {
                        ensure(u->reachTo);
                        if (u->reachTo[i] == 0) {
                            u->reachTo[i] = d->reachTo[i];
                            changed = true;
                        }
                    }
        }
    }
    for (CalcUnitOpNode* u : unitNodes) {
        u->loopMembership.clear();
        if (!u->reachFrom.empty() && !u->reachTo.empty()) {
            std::vector<unsigned> m(n);
            for (std::size_t i = 0; i < n; ++i)
                m[i] = u->reachFrom[i] & u->reachTo[i];
            if (anyEntry(m))
                u->loopMembership = m;
        }
        u->reachFrom.clear();
        u->reachTo.clear();
    }

    std::vector<CalcLoopGroup> groups;
    const auto groupOf = [&groups](const std::vector<unsigned>& m) -> CalcLoopGroup* {
        for (CalcLoopGroup& g : groups)
            if (g.membership == m)
                return &g;
        return nullptr;
    };
    const auto join = [](CalcUnitOpNode* x, CalcLoopGroup* g) {
        if (!(x->flags & Assigned)) {
            x->flags |= Assigned;
            x->loopNumber = g->number;
            ++g->memberCount;
        }
    };
    changed = true;
    for (int pass = 0; changed && pass < 1000; ++pass) {
        changed = false;
        for (CalcStreamNode* s : streamNodes) {
            CalcUnitOpNode* u = unitNode(s->fromUnitID);
            CalcUnitOpNode* d = unitNode(s->toUnitID);
            if (!u || !d)
                continue;
            if (hasMembership(u)) {
                CalcLoopGroup* g = groupOf(u->loopMembership);
                if (g) {
                    u->level = g->level;
                } else {
                    groups.push_back(
                        {static_cast<int>(groups.size()) + 1, u->level, 0, u->loopMembership});
                    g = &groups.back();
                    changed = true;
                }
                join(u, g);
            }
            const bool same =
                hasMembership(u) && hasMembership(d) && u->loopMembership == d->loopMembership;
            d->level = u->level + (same ? 0 : 1);
            if (hasMembership(d)) {
                CalcLoopGroup* g = groupOf(d->loopMembership);
                if (g) {
                    if (d->level > g->level) {
                        g->level = d->level;
                        changed = true;
                    } else {
                        d->level = g->level;
                    }
                } else {
                    groups.push_back(
                        {static_cast<int>(groups.size()) + 1, d->level, 0, d->loopMembership});
                    g = &groups.back();
                    changed = true;
                }
                join(d, g);
            }
        }
    }
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const CalcLoopGroup& a, const CalcLoopGroup& b) { return a.level < b.level; });
    for (const CalcLoopGroup& g : groups)
        loops.push_back({g.number, g.memberCount, {}});
    for (CalcUnitOpNode* u : unitNodes)
        u->pendingInputs = u->connectedInlets;
    for (CalcStreamNode* s : streamNodes) {
        CalcUnitOpNode* d = unitNode(s->toUnitID);
        if (!d || --d->pendingInputs != 0 || !hasMembership(d))
            continue;
        for (CalcLoopUnits& loop : loops)
            if (loop.number == d->loopNumber)
                loop.unitIDs.push_back(d->recID);
    }
    for (CalcUnitOpNode* u : unitNodes)
        u->loopMembership.clear();
}

bool CalcTopology::addStream(CalcSequence& sequence, CalcStreamNode* s, bool recycle)
{
    if (recycle)
        sequence.Add(new CalcRecycleStream(s->recID, 5));
    else
        sequence.Add(new CalcStream(s->recID));
    s->flags |= Sequenced;
    CalcUnitOpNode* d = unitNode(s->toUnitID);
    if (d && --d->pendingInputs == 0) {
        sequence.Add(new CalcUnitOp(d->recID));
        d->flags |= InSequence;
        return true;
    }
    return false;
}

void CalcTopology::addLoop(CalcSequence& sequence, CalcStreamNode* torn)
{
    const CalcLoopUnits* loop = nullptr;
    for (const CalcLoopUnits& l : loops)
        if (!l.unitIDs.empty() && l.unitIDs.front() == torn->toUnitID) {
            loop = &l;
            break;
        }
    if (!loop)
        return;
    auto* nested = new CalcSequence;
    std::size_t at = static_cast<std::size_t>(
        std::find(streamNodes.begin(), streamNodes.end(), torn) - streamNodes.begin());
    const std::size_t count = streamNodes.size();
    for (const unsigned unit : loop->unitIDs) {
        // One round of the list without a stream for the unit ends the loop's emission.
        bool complete = false;
        for (std::size_t step = 0; step < count && !complete; ++step) {
            CalcStreamNode* s = streamNodes[at];
            if (!(s->flags & Sequenced) && s->toUnitID == unit) {
                complete = addStream(*nested, s, (s->flags & Torn) != 0);
                if (complete)
                    break;
            }
            at = (at + 1) % count;
        }
    }
    sequence.Add(new CalcRecycleLoop(nested));
}

CalcSequence* CalcTopology::BuildSequence()
{
    auto* sequence = new CalcSequence;
    if (streamNodes.empty() && unitNodes.empty())
        return sequence;
    orderStreams();
    findLoops();
    for (CalcUnitOpNode* u : unitNodes)
        u->pendingInputs = u->connectedInlets;
    for (CalcUnitOpNode* u : unitNodes)
        if (u->connectedInlets == 0) {
            sequence->Add(new CalcUnitOp(u->recID));
            u->flags |= InSequence;
        }
    for (std::size_t i = 0; i < streamNodes.size(); ++i) {
        CalcStreamNode* s = streamNodes[i];
        if ((s->flags & Torn) && !(s->flags & UserTorn))
            s->stream->SetAutoCutFlag();
        else
            s->stream->ClearAutoCutFlag();
        if (s->flags & Sequenced)
            continue;
        if (s->flags & Torn)
            addLoop(*sequence, s);
        else
            addStream(*sequence, s, false);
    }
    return sequence;
}

} // namespace vq4
