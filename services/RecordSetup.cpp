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
#include "engine/utilities.h"
#include "services/StreamHistoryRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

RECORD_SU* rsu = nullptr;
float next_time_min = 0.0f;

namespace {

constexpr const char* StreamHistory = "$STRH";
constexpr const char* UnitHistory = "$UOPH";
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

short ReadRecordSU()
{
    if (rsu)
        return 0;
    auto* r = static_cast<RECORD_SU*>(dmalloc(sizeof(RECORD_SU)));
    if (!r)
        return 0;
    short notEmpty = 0;
    const short fd = open_binary(GetRecordSUFileName(), &notEmpty);
    if (fd >= 0) {
        if (notEmpty && read_rec(fd, 1, int(sizeof(RECORD_SU)), r) != 0)
            std::memset(r, 0, sizeof(RECORD_SU));
        ::close(fd);
    }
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
    dfree(rsu);
    rsu = nullptr;
}

void record_stream_hist(short id, float x)
{
    if (id <= 0)
        return;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, StreamHistory, &notEmpty);
    if (fd < 0)
        return;
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    float scalars[Scalars] = {s.temperature, s.pressure,   s.vapor_fraction,
                              s.enthalpy,    s.total_flow, s.reverse_flow == 1 ? 1.0f : 0.0f};
    const short n = short(std::clamp<int>(nc, 0, 200));
    float comps[200];
    std::memcpy(comps, s.comp_flow, sizeof comps);
    put_stream_hist(fd, n, nstr_rec, Scalars, x, scalars, comps);
    ::close(fd);
}

void Record_Streams(float x)
{
    if (!rsu)
        return;
    for (int i = 0; i < listed(*rsu); ++i)
        record_stream_hist(rsu->streams[i], x);
    ++nstr_rec;
}

void Record_Equips(float x)
{
    if (!rsu)
        return;
    for (int i = 0; i < std::clamp<int>(rsu->nunits, 0, 50); ++i) {
        const short id = rsu->units[i];
        if (id <= 0)
            continue;
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(id, UnitHistory, &notEmpty);
        if (fd < 0)
            continue;
        put_stream_hist(fd, 0, nuop_rec, UnitHistoryValues, x, e.params, nullptr);
        ::close(fd);
    }
    ++nuop_rec;
}

float NextRecordingTime(const RECORD_SU& setup, float after)
{
    // The recording times are kept ascending by their form; the first one above the time counts.
    for (float t : setup.snapshot_times)
        if (t > 0.0f && t > after)
            return t;
    return 0.0f;
}

void Record_Process(float t)
{
    if (!(next_time_min > 0.0f) || t < 0.9999f * next_time_min)
        return;
    char name[64];
    std::snprintf(name, sizeof name, "_R%g", double(next_time_min));
    const std::string job = Get_Job_File(infile);
    DynaSnapShot((job + name).c_str(), job.c_str());
    next_time_min = rsu ? NextRecordingTime(*rsu, next_time_min) : 0.0f;
}
