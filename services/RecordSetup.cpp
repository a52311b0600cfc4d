// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record set-up and the recording of stream histories.
#include "services/RecordSetup.h"

#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/HistoryFiles.h"
#include "services/HistoryPlots.h"
#include "services/StreamHistoryRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/jobfiles/JobWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

RECORD_SU* rsu = nullptr;
float next_time_min = 0.0f;

namespace {

constexpr const char* StreamHistory = "$STRH";
constexpr short Scalars = 20;

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] {
        FreeRecordSU();
        next_time_min = 0.0f;
    });
    return true;
}();

int listed(const RECORD_SU& r)
{
    return std::clamp<int>(r.nstreams, 0, 50);
}

} // namespace

std::string recordSetupFault(const std::string& bytes)
{
    if (bytes.empty())
        return "";
    if (bytes.size() != sizeof(RECORD_SU))
        return "its length of " + std::to_string(bytes.size()) + " bytes is not the " +
               std::to_string(sizeof(RECORD_SU)) + " bytes of a record set-up";
    RECORD_SU r;
    std::memcpy(&r, bytes.data(), sizeof r);
    const auto list = [](const char* what, std::int16_t n, const std::int16_t* ids) -> std::string {
        if (n < 0 || n > 50)
            return "it lists " + std::to_string(n) + " " + what + ", where 0 to 50 are listed";
        for (int i = 0; i < n; ++i)
            if (ids[i] <= 0)
                return "its " + std::string(what) + " list holds the id " + std::to_string(ids[i]) +
                       " at place " + std::to_string(i + 1);
        return "";
    };
    if (std::string fault = list("streams", r.nstreams, r.streams); !fault.empty())
        return fault;
    if (std::string fault = list("units", r.nunits, r.units); !fault.empty())
        return fault;
    for (int i = 0; i < 40; ++i)
        if (!std::isfinite(r.snapshot_times[i]) || r.snapshot_times[i] < 0.0f)
            return "its snapshot time " + std::to_string(i + 1) + " is no time of 0 or above";
    return "";
}

void ReadRecordSUFile(RECORD_SU& setup)
{
    std::memset(&setup, 0, sizeof setup);
    std::string bytes;
    if (tav::readFile(tav::resolveCase(GetRecordSUFileName()), bytes) &&
        recordSetupFault(bytes).empty() && !bytes.empty())
        std::memcpy(&setup, bytes.data(), sizeof setup);
}

short ReadRecordSU()
{
    if (rsu)
        return 0;
    auto* r = static_cast<RECORD_SU*>(dmalloc(sizeof(RECORD_SU)));
    if (!r)
        return 0;
    ReadRecordSUFile(*r);
    rsu = r;
    return 1;
}

short LoadRecordSU()
{
    if (ReadRecordSU() == 0)
        return 0;
    for (int i = 0; i < listed(*rsu); ++i)
        if (rsu->streams[i] > 0)
            removeFileKVDIR(CDIR_NONE, rsu->streams[i], StreamHistory);
    return 1;
}

void FreeRecordSU()
{
    // The kept history handles belong to the places of the set-up's lists.
    Close_fh_StrHist();
    Close_fh_UopHist();
    Close_f_DCOLM();
    dfree(rsu);
    rsu = nullptr;
}

void record_stream_hist(short id, float x)
{
    if (id <= 0)
        return;
    short cached = 0;
    const int fd = Get_StrHistHandle(id, &cached);
    if (fd < 0)
        return;
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    float scalars[Scalars] = {s.temperature, s.pressure,   s.vapor_fraction,
                              s.enthalpy,    s.total_flow, s.reverse_flow == 1 ? 1.0f : 0.0f};
    const short n = short(std::clamp<int>(nc, 0, 200));
    put_stream_hist(short(fd), n, nstr_rec, Scalars, x, scalars, s.comp_flow);
    if (cached == 0)
        tav::fileClose(fd);
}

void record_uop_hist(short id, float x)
{
    if (id <= 0)
        return;
    short cached = 0;
    const int fd = Get_UopHistHandle(id, &cached);
    if (fd < 0)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) == 0) {
        // A unit without results holds its last trial in them: the record says not calculated.
        const std::vector<bool> hidden = tav::resultsNotCalculated(e);
        for (int k = 1; k <= NumUnitParams && std::size_t(k) < hidden.size(); ++k)
            if (hidden[std::size_t(k)])
                e.params[k - 1] = std::numeric_limits<float>::quiet_NaN();
        put_uop_hist(short(fd), nuop_rec, Get_UopHist_VarCount(e.type), x, e.params);
    }
    if (cached == 0)
        tav::fileClose(fd);
}

void Record_Streams(float x)
{
    if (!rsu)
        return;
    for (int i = 0; i < listed(*rsu); ++i) {
        const short id = rsu->streams[i];
        record_stream_hist(id, x);
        if (rsu->stream_plot[i] > 0 && id > 0) {
            Open_Stream_Live_Chart(id);
            Add_Stream_Live_Point(id, double(x));
        }
    }
    ++nstr_rec;
}

void Record_Equips(float x)
{
    if (!rsu)
        return;
    for (int i = 0; i < std::clamp<int>(rsu->nunits, 0, 50); ++i) {
        const short id = rsu->units[i];
        record_uop_hist(id, x);
        if (rsu->unit_plot[i] > 0 && id > 0) {
            Open_Uop_Live_Chart(id);
            Add_Uop_Live_Point(id, double(x));
        }
    }
    ++nuop_rec;
}

float NextRecordingTime(const RECORD_SU& setup, float after)
{
    // The times are kept ascending by their form; the first one above the time counts.
    for (float t : setup.snapshot_times)
        if (t > 0.0f && t > after)
            return t;
    return 0.0f;
}

std::string SnapshotCaseName(double t)
{
    char name[32];
    std::snprintf(name, sizeof name, "#D%d", int(t));
    return name;
}

void Record_Process(double t)
{
    if (!(next_time_min > 0.0f) || double(next_time_min) * 0.9999 > t)
        return;
    // The vessels' and columns' own files are complete on disk before they are copied.
    Reset_fh_DVSL();
    Reset_fh_DVSLHist();
    Close_f_DCOLM();
    autosave();
    const std::string job = Get_Job_File(infile);
    const std::string snapshot = Get_Job_File(SnapshotCaseName(t).c_str());
    Copy_Case_Files(snapshot.c_str(), job.c_str());
    next_time_min = rsu ? NextRecordingTime(*rsu, next_time_min) : 0.0f;
}
