// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the tests of the dynamic columns read from a job the run control has run: a stream's
/// history and a column's stage holdups "AH".
#pragma once

#include "engine/casefiles.h"
#include "engine/jobstate.h"
#include "services/StreamHistoryRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/batch/DcolmHistory.h"

#include <array>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace tav::test {

/// One record of a stream history: time [h], total flow [lbmol/h], temperature [R] and
/// component flows [lbmol/h].
struct StreamHistoryPoint
{
    float hours = 0, flow = 0, T = 0;
    std::array<float, 200> comps {};
};

/// The history of a stream of the open job; empty when it has none.
inline std::vector<StreamHistoryPoint> streamHistory(short stream)
{
    std::vector<StreamHistoryPoint> out;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(stream, "$STRH", &notEmpty);
    if (fd < 0)
        return out;
    for (int i = 0;; ++i) {
        StreamHistoryPoint p;
        float s[20] = {};
        if (get_stream_hist(fd, nc, i, 20, &p.hours, s, p.comps.data()) != 0)
            break;
        p.T = s[0];
        p.flow = s[4];
        out.push_back(p);
    }
    ::close(fd);
    return out;
}

/// The stage holdups "AH" of a column of the open job; empty when there are none.
inline std::vector<dcolm::StageHoldup> stageHoldups(short unit, int nstage)
{
    std::vector<dcolm::StageHoldup> out;
    if (std::FILE* f = KVDIRfopen(unit, "AH", "r")) {
        out = dcolm::readStageHoldups(f, nstage);
        std::fclose(f);
    }
    return out;
}

/// Every record of a column's history "$DCHIS" of the open job (nc components).
inline std::vector<dcolm::HistoryRecord> columnHistoryRecords(short unit, int nc)
{
    std::vector<dcolm::HistoryRecord> out;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "$DCHIS", &notEmpty);
    if (fd < 0)
        return out;
    for (long n = 0;; ++n) {
        dcolm::HistoryRecord r;
        if (!dcolm::getHistoryRecord(fd, n, r, nc))
            break;
        out.push_back(r);
    }
    ::close(fd);
    return out;
}

} // namespace tav::test
