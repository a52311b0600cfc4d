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
#include <cstring>
#include <unistd.h>

RECORD_SU* rsu = nullptr;

namespace {

constexpr const char* StreamHistory = "$STRH";
constexpr short Scalars = 20;

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] { FreeRecordSU(); });
    return true;
}();

int listed(const RECORD_SU& r)
{
    return std::clamp<int>(r.nstreams, 0, 50);
}

} // namespace

short LoadRecordSU()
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
    for (int i = 0; i < listed(*r); ++i)
        if (r->streams[i] > 0)
            removeFileKVDIR(CDIR_NONE, r->streams[i], StreamHistory);
    rsu = r;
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
