// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A table of fixed-length records by slot, as the record store, the distribution records and the
/// record copies keep them: an id array and a record-pointer array, a free slot has id 0, records
/// are allocated zero-filled (allocateRecord). Private to the engine.
#pragma once

#include "engine/RecordAlloc.h"

#include <algorithm>
#include <cstdlib>

namespace tav {

/// Slot capacity of every record table.
inline constexpr int RecordTableSize = 32000;

/// One table over exported id and record arrays. Every occupied slot lies below `end`, and no slot
/// below `freeHint` is free, which keeps the linear look-ups short.
template <class Rec>
struct RecordTable
{
    short* ids;
    Rec** recs;
    const char* getName = "";
    const char* putName = "";
    int end = 0;
    int freeHint = 0;

    /// Slot of the first entry whose id, taken as an absolute value, equals id; -1 when none.
    int find(short id) const
    {
        for (int k = 0; k < end; ++k)
            if (std::abs(int(ids[k])) == id)
                return k;
        return -1;
    }

    /// Lowest free slot, or -1 when the table is full.
    int freeSlot()
    {
        for (int k = freeHint; k < RecordTableSize; ++k) {
            if (ids[k] == 0) {
                freeHint = k;
                return k;
            }
        }
        freeHint = RecordTableSize;
        return -1;
    }

    /// Takes the lowest free slot for id with a new zero-filled record; -1 when the table is full.
    /// A failed allocation (reported by dmalloc) leaves the slot with its id and no record.
    int create(short id)
    {
        const int k = freeSlot();
        if (k < 0)
            return -1;
        ids[k] = id;
        recs[k] = allocateRecord<Rec>();
        end = std::max(end, k + 1);
        freeHint = k + 1;
        return k;
    }

    /// Takes the lowest free slot for a copy of rec under id; -1 when the table is full.
    int append(short id, const Rec& rec)
    {
        const int k = create(id);
        if (k >= 0 && recs[k])
            *recs[k] = rec;
        return k;
    }

    void release(int k)
    {
        freeRecord(recs[k]);
        recs[k] = nullptr;
        ids[k] = 0;
        freeHint = std::min(freeHint, k);
    }

    /// Frees every record. Only the slots below `end` can be occupied, so only they are visited:
    /// a job's close clears many tables, most of them nearly empty.
    void clear()
    {
        for (int k = 0; k < end; ++k) {
            freeRecord(recs[k]);
            recs[k] = nullptr;
            ids[k] = 0;
        }
        end = 0;
        freeHint = 0;
    }

    /// Visits every occupied slot that holds a record, in slot order.
    template <class Visit>
    void forEach(Visit visit) const
    {
        for (int k = 0; k < end; ++k)
            if (ids[k] > 0 && recs[k])
                visit(ids[k], *recs[k]);
    }
};

} // namespace tav
