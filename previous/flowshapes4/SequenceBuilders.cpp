// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recycle, one-shot and feedback-controller sequence builders.
#include "previous/flowshapes4/SequenceBuilders.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/streamkit4/StreamData.h"

#include <memory>

namespace vq4 {

namespace {

/// The first stream of the current flowsheet from one unit to another.
NkStream* streamBetween(unsigned fromRecID, unsigned toRecID)
{
    NkStreamList* list = GetStreamList();
    // With no stream list the result is null, just as when no stream matches, so callers treat
    // both as not connected.
    if (!list)
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        NkStream* s = list->GetNextStream(pos);
        // Direction counts: a stream running from toRecID to fromRecID does not match. Of several
        // parallel streams, the one earliest in the list wins.
        if (s->GetFromUnitID() == fromRecID && s->GetToUnitID() == toRecID)
            return s;
    }
    return nullptr;
}

/// Appends the stream between two units, or warns (43640) that they are not adjacent.
void linkUnits(
    CalcSequence& sequence, unsigned from, unsigned to, unsigned fromUser, unsigned toUser)
{
    // A missing stream adds no entry and only warns; the caller carries on, so a sequence may hold
    // two units with no stream between them.
    if (NkStream* s = streamBetween(from, to))
        sequence.Add(new CalcStream(s->GetRecID()));
    else
        PrintfMsgBox(43640, fromUser, toUser);
}

// Searches depth first through nested recycle loops, so a unit counts as contained however deep
// its loop lies.
bool containsUnit(const CalcSequence& sequence, unsigned recID)
{
    for (int i = 0; i < sequence.GetSize(); ++i) {
        const CObject* entry = sequence.GetAt(i);
        if (const auto* u = dynamic_cast<const CalcUnitOp*>(entry); u && u->GetRecID() == recID)
            return true;
        if (const auto* loop = dynamic_cast<const CalcRecycleLoop*>(entry);
            loop && loop->GetSequence() && containsUnit(*loop->GetSequence(), recID))
            return true;
    }
    return false;
}

} // namespace

// Both arrays run in parallel: recIDs drive the lookups, while userIDs appear only in messages and
// need an entry for each record id.
CalcSequence* BuildRecycleSequence(const NkUIntArray& recIDs, const NkUIntArray& userIDs)
{
    const int n = recIDs.GetSize();
    if (n == 0)
        return nullptr;
    // Looked up before anything is allocated, so the null return has nothing to free. A single
    // unit needs a stream from itself to itself.
    NkStream* recycle = streamBetween(recIDs[n - 1], recIDs[0]);
    if (!recycle) {
        PrintfMsgBox(43639, userIDs[n - 1], userIDs[0]);
        return nullptr;
    }
    auto* loop = new CalcSequence;
    // The recycle stream goes in ahead of the units. Units 7, 9, 12 give: stream 12 to 7, unit 7,
    // stream 7 to 9, unit 9, stream 9 to 12, unit 12.
    loop->Add(new CalcRecycleStream(recycle->GetRecID(), 5));
    for (int i = 0; i < n; ++i) {
        loop->Add(new CalcUnitOp(recIDs[i]));
        // A unit repeated directly after itself is added again, but without a stream lookup or
        // warning.
        if (i + 1 < n && recIDs[i + 1] != recIDs[i])
            linkUnits(*loop, recIDs[i], recIDs[i + 1], userIDs[i], userIDs[i + 1]);
    }
    auto* sequence = new CalcSequence;
    sequence->Add(new CalcRecycleLoop(loop));
    return sequence;
}

// Unlike the recycle builder, this needs no closing stream. A non-empty list of only zero ids
// gives an empty sequence, not null.
CalcSequence* BuildOneShotSequence(const NkUIntArray& recIDs, const NkUIntArray& userIDs)
{
    const int n = recIDs.GetSize();
    if (n == 0)
        return nullptr;
    auto* sequence = new CalcSequence;
    for (int i = 0; i < n; ++i) {
        if (recIDs[i] == 0)
            continue;
        sequence->Add(new CalcUnitOp(recIDs[i]));
        if (i + 1 == n)
            break;
        int next = i + 1;
        // Looks past zero ids so that the link joins real neighbours: ids 4, 0, 6 link 4 to 6,
        // with the user ids taken from the same positions 0 and 2.
        while (next < n && recIDs[next] == 0)
            ++next;
        if (next == n)
            break;
        if (recIDs[next] != recIDs[i])
            linkUnits(*sequence, recIDs[i], recIDs[next], userIDs[i], userIDs[next]);
    }
    return sequence;
}

// Resolves each reference to a unit, then scans the stored sequence once, cloning entries from the
// first hit until every reference is found.
CalcSequence* BuildFBControllerSequence(unsigned,
                                        unsigned controllerUserID,
                                        unsigned adjustID,
                                        unsigned adjustUserID,
                                        unsigned adjustIsStream,
                                        unsigned untilID,
                                        unsigned untilUserID,
                                        unsigned untilIsStream,
                                        unsigned until2ID,
                                        unsigned until2UserID,
                                        unsigned until2IsStream,
                                        unsigned isEqToID,
                                        unsigned isEqToUserID,
                                        unsigned isEqToIsStream)
{
    // The run view shows the loaded flowsheet of the case.
    NkFSheetAssembly* sheet = GetLoadedFSheetAssembly();
    CalcSequence* stored = sheet ? sheet->GetCalcSequence() : nullptr;
    if (!stored || !sheet->GetStreamList() || !sheet->GetUnitOpList())
        return nullptr;
    struct Reference
    {
        unsigned id, user, isStream, caption;
        bool adjusted;
    };
    // The order matters: the index of a reference is also its bit in the masks below, and the last
    // two are optional.
    const Reference refs[] = {{adjustID, adjustUserID, adjustIsStream, 43807, true},
                              {untilID, untilUserID, untilIsStream, 43809, false},
                              {until2ID, until2UserID, until2IsStream, 43809, false},
                              {isEqToID, isEqToUserID, isEqToIsStream, 43869, false}};
    unsigned units[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Reference& r = refs[i];
        if (i >= 2 && r.id == 0)
            continue;
        if (!r.isStream) {
            units[i] = r.id;
            continue;
        }
        NkStream* s = sheet->GetStreamList()->FindStreamByRecID(r.id);
        if (!s) {
            PrintfMsgBox(43806, controllerUserID, tav::baseString(r.caption).c_str(), r.user);
            return nullptr;
        }
        // An adjusted stream stands for the unit it feeds, where its change first takes effect;
        // the others stand for the unit that produces them.
        units[i] = r.adjusted ? s->GetToUnitID() : s->GetFromUnitID();
    }
    // Bits of absent optional references are preset in target, so the scan can finish at 15
    // without them. The first two have no such preset: if either resolves to unit 0, the result is
    // null.
    unsigned target = 0, found = 0;
    if (units[2] == 0)
        target |= 4;
    if (units[3] == 0)
        target |= 8;
    auto result = std::make_unique<CalcSequence>();
    bool copying = false;
    // With units 2 and 4 wanted and no optional ones, target starts at 12. Stored entries 1, 2,
    // loop(3, 4), 5 give 13 at unit 2 and 15 at the loop, so the result is unit 2 and the whole
    // loop, and 5 is never reached.
    for (int e = 0; e < stored->GetSize() && (target | found) != 15; ++e) {
        CObject* entry = stored->GetAt(e);
        const auto* loop = dynamic_cast<CalcRecycleLoop*>(entry);
        const auto* unit = dynamic_cast<CalcUnitOp*>(entry);
        // Entries that are neither loop nor unit, such as plain streams, are left out of the
        // result even between two copied units.
        if (!loop && !unit)
            continue;
        for (int i = 0; i < 4; ++i) {
            const unsigned bit = 1u << i;
            if (units[i] == 0 || ((target | found) & bit))
                continue;
            if ((loop && loop->GetSequence() && containsUnit(*loop->GetSequence(), units[i])) ||
                (unit && unit->GetRecID() == units[i]))
                found |= bit;
        }
        if (found)
            copying = true;
        // Runs after the bits are updated, so the entries with the first and last hit are both
        // included. Cloning leaves the stored sequence's own entries out of the result.
        if (copying)
            result->Add(static_cast<CalcObject*>(entry)->Clone());
    }
    // On a miss the unique_ptr frees the partial copy; otherwise the caller takes over the
    // sequence.
    return (target | found) == 15 ? result.release() : nullptr;
}

} // namespace vq4
