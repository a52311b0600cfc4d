// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream histories over the record-file base.
#include "previous/streamkit4/StreamHistory.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace vq4 {

namespace {

// The parts are joined without a separator, so the extension has to bring its own dot.
std::string historyFileName(const std::string& ext)
{
    return GetJobPathPrefix() + GetCaseCode() + ext;
}

/// Sets the 16-bit data id of a list entry (the entry's record count).
void setHistoryPointCount(StreamID& entry, int count)
{
    // The qualified call resets only the NkData base, so the entry keeps its record id and user
    // id.
    entry.NkData::Init(NkData(static_cast<unsigned>(count)));
}

} // namespace

// Reads the count that LoadStreamIDArray put into an entry's data id. A null pointer or an object
// that is not NkData gives 0.
int HistoryPointCount(const CObject* entry)
{
    const auto* data = dynamic_cast<const NkData*>(entry);
    return data ? static_cast<int>(data->GetDataID()) : 0;
}

StreamHistory::StreamHistory(const std::string& indexExt,
                             const std::string& recordExt,
                             unsigned mode)
    : GuardedDataFile(historyFileName(indexExt), historyFileName(recordExt), mode, "Stream history")
{}

StreamHistory::~StreamHistory() = default;

// The caller owns the snapshot and has to expect null; the users below hold it in a unique_ptr.
StreamDataArray* StreamHistory::LoadSnapshot(unsigned id)
{
    return static_cast<StreamDataArray*>(LoadGuardedObj(id, TAV_RUNTIME_CLASS(StreamDataArray)));
}

int StreamHistory::Add(unsigned recID, double time)
{
    std::unique_ptr<StreamDataArray> data;
    {
        // The inner block destroys the stream store before the history is written, while the
        // loaded data lives on in the outer pointer.
        StreamInput store(0);
        data.reset(store.LoadData(recID, 0, std::string()));
    }
    if (!data || data->IsEmpty())
        return 0;
    return Add(data.get(), time);
}

// Stamps the caller's own array rather than a copy, so the time value stays in it afterwards. The
// array remains the caller's. Returns the new history record's id, or 0 when nothing was stored.
int StreamHistory::Add(StreamDataArray* data, double time)
{
    if (!data)
        return 0;
    data->ReplaceData(new StreamTimeValue(time, 0));
    const unsigned id = GetNextRecID();
    return StoreObj(data, static_cast<int>(id)) ? static_cast<int>(id) : 0;
}

// Here recID is the stream's id held inside the snapshots, not a history record id. The result is
// 1 if at least one snapshot was deleted; it is not a count.
int StreamHistory::DeleteStream(unsigned recID)
{
    int deleted = 0;
    for (unsigned id : GetRecIDs()) {
        std::unique_ptr<StreamDataArray> rec(LoadSnapshot(id));
        const StreamID* sid = rec ? rec->GetStreamID() : nullptr;
        if (sid && sid->m_recID == recID && DeleteRec(static_cast<int>(id)))
            deleted = 1;
    }
    return deleted;
}

StreamDataArray* StreamHistory::LoadTimeValueRec(unsigned recID, double time)
{
    // The stamps are kept in single precision and the time asked for is worked in double: a
    // stamp within a few single-precision steps of the time is the time itself (a delay that is
    // a multiple of the time step finds the record of that many steps back, not the one before).
    const double latest = time + 4.0 * FLT_EPSILON * std::max(1.0, std::fabs(time));
    // Searches from the end of the id list and takes the first match, so it relies on later
    // records carrying later times. For time 100 the tolerance is about 0.000048, so a stamp of
    // 100.00004 still matches. The caller owns the result, which is null if no snapshot fits.
    const std::vector<unsigned> ids = GetRecIDs();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        std::unique_ptr<StreamDataArray> rec(LoadSnapshot(*it));
        const StreamID* sid = rec ? rec->GetStreamID() : nullptr;
        double t = 0.0;
        if (sid && sid->m_recID == recID && rec->GetTimeValue(t) && t <= latest)
            return rec.release();
    }
    return nullptr;
}

// Shifts the stream's stamps by one amount so that the latest lands on newTime and the spacing
// stays: 0, 5 and 10 with newTime 0 become -10, -5 and 0. Two passes are needed because the latest
// stamp must be known before any is changed. Returns 0 when the stream has no stamped record.
int StreamHistory::ScootTimeValues(unsigned recID, double newTime)
{
    // The stamps are single precision in the records: the shift is worked on what they hold.
    double latest = 0.0;
    bool any = false;
    std::vector<unsigned> stamped;
    for (unsigned id : GetRecIDs()) {
        std::unique_ptr<StreamDataArray> rec(LoadSnapshot(id));
        const StreamID* sid = rec ? rec->GetStreamID() : nullptr;
        double t = 0.0;
        if (!sid || sid->m_recID != recID || !rec->GetTimeValue(t))
            continue;
        any = true;
        latest = std::max(latest, t);
        stamped.push_back(id);
    }
    if (!any)
        return 0;
    const double delta = newTime - latest;
    for (unsigned id : stamped) {
        std::unique_ptr<StreamDataArray> rec(LoadSnapshot(id));
        double t = 0.0;
        if (!rec || !rec->GetTimeValue(t))
            continue;
        rec->ReplaceData(new StreamTimeValue(double(float(t + delta)), 0));
        // Written back under its own id, so the record is replaced and no new one is added.
        StoreObj(rec.get(), static_cast<int>(id));
    }
    return 1;
}

// Builds one entry per stream with its number of snapshots in the data id; the caller owns the
// list. Three records of stream 7 and one of stream 9 give counts of 3 and 1, and with
// dropSinglePoints only stream 7 remains.
NkObArray* StreamHistory::LoadStreamIDArray(int dropSinglePoints)
{
    auto* list = new NkDataArray;
    for (unsigned id : GetRecIDs()) {
        std::unique_ptr<StreamDataArray> rec(LoadSnapshot(id));
        const StreamID* sid = rec ? rec->GetStreamID() : nullptr;
        if (!sid)
            continue;
        StreamID* entry = nullptr;
        for (int i = 0; i < list->GetSize() && !entry; ++i) {
            auto* e = static_cast<StreamID*>(list->GetAt(i));
            if (e->m_recID == sid->m_recID)
                entry = e;
        }
        if (entry) {
            // The user id of the last record read wins, so a renumbered stream is listed under its
            // later number.
            entry->m_userID = sid->m_userID;
            setHistoryPointCount(*entry, HistoryPointCount(entry) + 1);
        } else {
            auto* copy = new StreamID(*sid);
            // The copy still carries the snapshot's data id, which has to be overwritten before it
            // can serve as a count.
            setHistoryPointCount(*copy, 1);
            list->Add(copy);
        }
    }
    if (dropSinglePoints)
        for (int i = list->GetSize() - 1; i >= 0; --i)
            if (HistoryPointCount(list->GetAt(i)) == 1) {
                // Going backwards keeps the positions still to be visited valid when an entry is
                // removed.
                delete list->GetAt(i);
                list->RemoveAt(i);
            }
    return list;
}

} // namespace vq4
