// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet analysis and the renaming of streams and units drawn on the flowsheet.
#include "simulation/runcontrol/TopoEdit.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/WindowMessageNames.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "forms/CopyUnits.h"
#include "forms/MsgWindow.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "services/network/CalcOrder.h"
#include "services/opc/OpcNamespace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int NumConnections = 14;
constexpr short TooManyStreams = 4199;
constexpr short BatchColumn = tav::unitCode(tav::UnitType::BatchColumn);

/// The ids a drawing list gives (count entries).
std::vector<short> drawnIds(short (*read)(short*), bool& available)
{
    std::vector<short> ids(MaxRecords, 0);
    const short n = read(ids.data());
    available = n >= 0;
    ids.resize(static_cast<std::size_t>(std::clamp<int>(n, 0, MaxRecords)));
    return ids;
}

/// The drawn type and the up to 30 drawn streams of a unit.
void drawnUnit(short id, short& type, short (&streams)[30])
{
    type = 0;
    std::fill(std::begin(streams), std::end(streams), short(0));
    Get_Flowsheet_IO_Streams(id, &type, streams);
}

void writeLine(const char* format, int value)
{
    char line[80];
    std::snprintf(line, sizeof line, format, value);
    writeMSGWIN(line);
}

/// The slot ids of a table with a record.
template <class Rec>
std::vector<short> recordIds(const short* ids, Rec* const* records)
{
    std::vector<short> out;
    for (int k = 0; k < MaxRecords; ++k)
        if (ids[k] > 0 && records[k])
            out.push_back(ids[k]);
    return out;
}

/// Renews the cut streams: the user's own when the main window says there are any, else chosen
/// automatically; then the main window gets the list.
void renewCutStreams()
{
    long hasUserCuts = 0;
    tav::sendWindowMessage(UWM_HASUSERCUTSTREAMS, reinterpret_cast<long>(&hasUserCuts), 0);
    if (hasUserCuts != 0)
        RefreshCut();
    else
        AutoCut();
    tav::sendWindowMessage(UWM_REFRESHUSERCUTSTREAMS, reinterpret_cast<long>(cuts.ids),
                           reinterpret_cast<long>(&cuts.count));
}

/// Asks whether to swap two ids: true on OK.
bool swapConfirmed(short oldId, short newId)
{
    char text[200];
    std::snprintf(text, sizeof text,
                  "New ID = %d is already used.\n\nPress OK to switch IDs %d and %d.\nPress "
                  "Cancel to exit without making changes.",
                  int(newId), int(newId), int(oldId));
    return tav::host().messageBox(text, "", tav::MbOkCancel) == tav::IdOk;
}

/// The records the analysis removed from the open job, kept so that a unit or stream drawn again
/// (a deletion undone on the drawing) gets its input back instead of an empty record.
struct KeptRecords
{
    std::string job;
    std::map<short, EBUFFER> units;
    std::map<short, SBUFFER> streams;
};

KeptRecords& keptRecords()
{
    static KeptRecords kept;
    if (kept.job != infile) {
        kept.job = infile;
        kept.units.clear();
        kept.streams.clear();
    }
    return kept;
}

template <class Rec>
bool hasRecord(const short* ids, Rec* const* records, short id)
{
    for (int k = 0; k < MaxRecords; ++k)
        if (ids[k] == id && records[k])
            return true;
    return false;
}

bool drawn(short id, short (*read)(short*))
{
    bool available = false;
    const std::vector<short> ids = drawnIds(read, available);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

int Topo_Edit()
{
    // Without a job, or without the flowsheet library that reads the drawing, there is nothing
    // to rebuild from: the records are left alone rather than emptied.
    if (infile[0] == '\0' || pFcnGetFlowboardUopID == nullptr)
        return -1;
    if (GetFlowsheetModifiedFlag() > 0) {
        RemoveSnapShotFiles();
        SetFlowsheetModifiedFlag(0);
    }
    initMSGWIN(" Flowsheet Analysis", 1);
    msg_wndo = 1;

    int findings = 0;
    bool available = false;
    const std::vector<short> units = drawnIds(Get_Flowsheet_Unit_IDs, available);
    if (!available) {
        findings = -1;
    } else {
        std::map<short, int> unitCount;
        for (short u : units)
            if (u > 0)
                ++unitCount[u];
        for (short u : units)
            if (u > 0 && unitCount[u] > 1) {
                writeLine("Duplicate equip IDs %d", u);
                ++findings;
            }

        std::vector<short> collected;
        for (short u : units) {
            if (u <= 0)
                continue;
            short type = 0;
            short streams[30];
            drawnUnit(u, type, streams);
            int count = 0;
            for (short s : streams)
                if (s != 0) {
                    collected.push_back(short(std::abs(s)));
                    ++count;
                }
            if (count > NumConnections) {
                std::string text = tav::messageText(TooManyStreams, int(u));
                if (text.empty())
                    text = "Unit " + std::to_string(u) + " has more than 14 streams.";
                Disp_Error_String(text.c_str());
            }
        }
        std::map<short, int> streamCount;
        for (short s : collected)
            ++streamCount[s];
        for (short s : collected)
            if (streamCount[s] > 2) {
                writeLine("Duplicate stream IDs %d", s);
                ++findings;
            }

        if (findings == 0) {
            // Units: records in line with the drawing.
            nunit = 0;
            const std::set<short> drawnUnits(units.begin(), units.end());
            for (short u : drawnUnits) {
                if (u <= 0)
                    continue;
                short type = 0;
                short streams[30];
                drawnUnit(u, type, streams);
                auto& kept = keptRecords();
                if (auto it = kept.units.find(u);
                    it != kept.units.end() && !hasRecord(unitids, unitx, u)) {
                    Put_Unit_Rec(&it->second, u);
                    kept.units.erase(it);
                }
                EBUFFER e {};
                Get_Unit_Rec(&e, u);
                if (type != e.type)
                    std::fill(e.params + 1, e.params + 250, 0.0f);
                e.type = type;
                e.new_flag = 1;
                std::memcpy(e.streams, streams, sizeof e.streams);
                if (type >= 0 && type <= tav::MaxUnitType)
                    std::memcpy(e.type_code, neqname[type], sizeof e.type_code);
                Put_Unit_Rec(&e, u);
                nunit = std::max(nunit, u);
                if (type == BatchColumn)
                    debug_key = 0;
            }
            for (short u : recordIds(unitids, unitx))
                if (!drawnUnits.count(u)) {
                    Get_Unit_Rec(&keptRecords().units[u], u);
                    RemoveUnitOpFiles(u);
                    Delete_UOP(u);
                }
            nunit = drawnUnits.empty() ? short(0) : std::max<short>(0, *drawnUnits.rbegin());

            // Streams: source and destination from the units' connections.
            bool streamsAvailable = false;
            const std::vector<short> streamIds =
                drawnIds(Get_Flowsheet_Stream_IDs, streamsAvailable);
            const std::set<short> drawnStreams(streamIds.begin(), streamIds.end());
            for (short s : drawnStreams) {
                auto& kept = keptRecords();
                if (auto it = kept.streams.find(s);
                    it != kept.streams.end() && !hasRecord(strids, strx, s)) {
                    Put_Stream_Rec(&it->second, s);
                    kept.streams.erase(it);
                }
            }
            for (short s : recordIds(strids, strx)) {
                SBUFFER rec;
                Get_Stream_Rec(&rec, s);
                rec.from_unit = 0;
                rec.to_unit = 0;
                Put_Stream_Rec(&rec, s);
            }
            for (short u : drawnUnits) {
                EBUFFER e {};
                if (u <= 0 || Get_Unit_Rec(&e, u) != 0)
                    continue;
                for (short c : e.streams) {
                    if (c == 0)
                        continue;
                    SBUFFER rec;
                    const short sid = short(std::abs(c));
                    Get_Stream_Rec(&rec, sid);
                    if (c > 0)
                        rec.to_unit = u;
                    else
                        rec.from_unit = u;
                    Put_Stream_Rec(&rec, sid);
                }
            }
            nstream = drawnStreams.empty() ? short(0) : std::max<short>(0, *drawnStreams.rbegin());
            for (short s : recordIds(strids, strx))
                if (!drawnStreams.count(s)) {
                    Get_Stream_Rec(&keptRecords().streams[s], s);
                    Delete_Stream_Rec(s);
                }
            if (!UseSingleMode)
                Flush_All_Recs();
        }
    }
    showMSGWIN();
    msg_wndo = 0;
    renewCutStreams();
    // The OPC clients see the streams and units that the drawing holds now.
    OPCSetupNamespace();
    return findings;
}

short UpdateTopologyFromFlowsheet()
{
    if (GetFlowsheetModifiedFlag() < 1)
        return 0;
    Topo_Edit();
    if (pFcnColorCurStr)
        pFcnColorCurStr();
    return 1;
}

int Rename_Flowsheet_Stream(short oldId, short newId)
{
    if (oldId == newId || oldId <= 0 || newId <= 0)
        return 0;
    if (!drawn(newId, Get_Flowsheet_Stream_IDs)) {
        // A record left behind under the new id (not drawn) would make the id appear twice.
        Delete_Stream_Rec(newId);
        Renumber_Stream_Rec(oldId, newId);
        Renumber_Species_Rec(oldId, newId);
        return 0;
    }
    if (!swapConfirmed(oldId, newId))
        return 1;
    Swap_Stream_Ids(oldId, newId);
    Swap_Species_Ids(oldId, newId);
    return 2;
}

int Rename_Flowsheet_Equip(short oldId, short newId)
{
    if (oldId == newId || oldId <= 0 || newId <= 0)
        return 0;
    if (!drawn(newId, Get_Flowsheet_Unit_IDs)) {
        Delete_UOP(newId);
        Renumber_Unit_Rec(oldId, newId);
        Rename_Aux_File(oldId, newId);
        return 0;
    }
    if (!swapConfirmed(oldId, newId))
        return 1;
    Swap_Unit_Ids(oldId, newId);
    return 2;
}
