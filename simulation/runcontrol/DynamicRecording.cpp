// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recording set-up of dynamic runs.
#include "simulation/runcontrol/DynamicRecording.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/RecordSetup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using tav::UnitType;

namespace {

/// Prompt of the unit pick on the flowsheet.
constexpr short PickUnitsPrompt = 1592;
/// The unit's history chart set-up ("DPLOT"): 162 bytes, the plot frequency (every n-th record)
/// at byte 62 and the unit id at byte 66.
constexpr std::size_t ChartBytes = 162;
constexpr std::size_t ChartCurves = 62;
constexpr std::size_t ChartUnit = 66;
/// The part of the set-up record that the form "RECORD_U" edits starts at its element 53.
constexpr std::size_t UnitFormOffset = offsetof(RECORD_SU, unit_form);

/// The set-up record of the job's file; missing or short: zeros. False when the file cannot be
/// opened (reported).
bool readSetup(RECORD_SU& r, short& fd)
{
    r = RECORD_SU {};
    short notEmpty = 0;
    fd = open_binary(GetRecordSUFileName(), &notEmpty);
    if (fd < 0) {
        Disp_Error_String(
            (std::string(GetRecordSUFileName()) + ": the record set-up file cannot be opened.")
                .c_str());
        return false;
    }
    if (notEmpty && read_rec(fd, 1, int(sizeof r), &r) != 0)
        r = RECORD_SU {};
    return true;
}

void writeSetup(short fd, const RECORD_SU& r)
{
    if (write_rec(fd, 1, int(sizeof r), &r) != 0)
        Disp_Error_String(
            (std::string(GetRecordSUFileName()) + ": the record set-up could not be written.")
                .c_str());
    tav::fileClose(fd);
}

void editChart(short unit)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "DPLOT", &notEmpty);
    if (fd < 0)
        return;
    unsigned char rec[ChartBytes] = {};
    if (tav::fileReadAt(fd, rec, sizeof rec, 0) != std::int64_t(sizeof rec))
        std::memset(rec, 0, sizeof rec);
    std::int16_t curves = 0;
    std::memcpy(&curves, rec + ChartCurves, sizeof curves);
    if (curves <= 0) {
        curves = 1;
        std::memcpy(rec + ChartCurves, &curves, sizeof curves);
    }
    const std::int16_t id = unit;
    std::memcpy(rec + ChartUnit, &id, sizeof id);
    (void)Do_SS_Form("EQPHIST", rec, 0, 0, sizeof rec);
    std::memcpy(rec + ChartUnit, &id, sizeof id);
    (void)tav::fileWriteAt(fd, rec, sizeof rec, 0);
    tav::fileClose(fd);
}

} // namespace

void DynRecordU()
{
    RECORD_SU r;
    short fd = -1;
    if (!readSetup(r, fd))
        return;
    r.unit_pick = 0;
    auto* part = reinterpret_cast<unsigned char*>(&r) + UnitFormOffset;
    (void)Do_SS_Form("RECORD_U", part, 0, 0, sizeof r - UnitFormOffset);
    if (r.unit_pick != 0) {
        Repaint_Wndo();
        char prompt[128] = {};
        Get_Stri(PickUnitsPrompt, prompt);
        std::memset(r.units, 0, sizeof r.units);
        const int n = Sel_Unit_Ids(r.units, 50, 0, nullptr, prompt);
        // The chart switches stay with their places.
        r.nunits = short(std::clamp(n, 0, 50));
    } else {
        short kept = 0;
        std::int16_t units[50] = {}, plots[50] = {};
        for (int i = 0; i < 50; ++i)
            if (r.units[i] > 0) {
                units[kept] = r.units[i];
                plots[kept] = r.unit_plot[i];
                ++kept;
            }
        std::memcpy(r.units, units, sizeof units);
        std::memcpy(r.unit_plot, plots, sizeof plots);
        r.nunits = kept;
    }
    writeSetup(fd, r);
    for (int i = 0; i < std::clamp<int>(r.nunits, 0, 50); ++i)
        if (r.units[i] > 0 && r.unit_plot[i] != 0)
            editChart(r.units[i]);
}

void EditRecordingTimes()
{
    RECORD_SU r;
    short fd = -1;
    if (!readSetup(r, fd))
        return;
    (void)Do_SS_Form("RECORD_P", r.snapshot_times, 0, 0, sizeof r.snapshot_times);
    writeSetup(fd, r);
}

void DeleteHistoryFiles()
{
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (e.type == UnitType::BatchReactor)
            removeFileKVDIR(CDIR_NONE, id, "$BRH");
        else if (e.type == UnitType::DynamicVessel)
            removeFileKVDIR(CDIR_NONE, id, "$DVH");
        else if (tav::isColumn(e.type))
            removeFileKVDIR(CDIR_NONE, id, "$DCHIS");
    }
    if (!rsu)
        return;
    for (int i = 0; i < std::clamp<int>(rsu->nstreams, 0, 50); ++i)
        if (rsu->streams[i] > 0)
            removeFileKVDIR(CDIR_NONE, rsu->streams[i], "$STRH");
    for (int i = 0; i < std::clamp<int>(rsu->nunits, 0, 50); ++i)
        if (rsu->units[i] > 0)
            removeFileKVDIR(CDIR_NONE, rsu->units[i], "$UOPH");
}
