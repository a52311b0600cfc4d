// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files of a dynamic run: the record set-up (".REC", the streams and units whose histories
/// a run writes) and the numbered history files (".400" and on) of a stream and of a unit. The
/// input's first two bytes give the set-up's length (low byte first) and the third the job's
/// component count (at most 200), then come the set-up and a history file; the set-up is read as a
/// run reads it, and the history file as the plots and printouts read it: every record of a stream
/// history (20 values and the job's component flows) and of a unit history (250 values), each
/// stream record's properties as a chart takes them (the job's own components are not there: the
/// component amounts are not taken).
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "fuzz/FuzzSupport.h"
#include "services/HistoryPlots.h"
#include "services/RecordSetup.h"
#include "services/StreamHistoryRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        const std::string job = tav::fuzz::folder("JOB1");
        std::snprintf(infile, sizeof infile, "%sJOB1", job.c_str());
        return job;
    }();
    const tav::fuzz::InputScope scope;
    if (size < 3)
        return 0;
    const short components = short(std::min<int>(data[2], 200));
    const std::size_t cut = std::min(size, 3 + (std::size_t(data[0]) | std::size_t(data[1]) << 8));
    tav::fuzz::writeInput(std::string(GetRecordSUFileName()), data + 3, cut - 3);
    const std::string history = tav::fuzz::writeInput(folder + "JOB1.400", data + cut, size - cut);
    RECORD_SU setup;
    ReadRecordSUFile(setup);
    for (int frequency : {1, 3, int(setup.stream_form)})
        (void)tav::visitedRecords(std::clamp<int>(setup.nstreams, 0, 50) * 7, frequency);

    const short fd = short(::open(history.c_str(), O_RDONLY));
    if (fd < 0)
        return 0;
    constexpr short Scalars = 20, Parameters = 250;
    float x = 0, scalars[Scalars] = {}, flows[200] = {}, values[Parameters] = {};
    for (int k = 0; k < 256; ++k) {
        if (get_stream_hist(fd, components, k, Scalars, &x, scalars, flows) != 0)
            break;
        for (short property = 1; property <= 55; ++property)
            (void)tav::historyPropertyValue(property, scalars, flows, property % 2 == 0);
    }
    for (int k = 0; k < 64; ++k)
        if (get_uop_hist(fd, k, Parameters, &x, values) != 0)
            break;
    ::close(fd);
    return 0;
}
