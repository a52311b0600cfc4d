// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open handles of the history files of a dynamic run.
#include "services/HistoryFiles.h"

#include "engine/casefiles.h"
#include "platform/FileHandles.h"
#include "services/RecordSetup.h"
#include "services/batch/DvslRecords.h"

#include <algorithm>
#include <array>
#include <map>

namespace tav {

namespace {

std::map<int, std::FILE*>& handles(HistoryKind kind)
{
    static std::array<std::map<int, std::FILE*>, 5> all;
    return all[static_cast<std::size_t>(kind)];
}

void forget(HistoryKind kind)
{
    for (auto& [id, file] : handles(kind))
        if (file)
            std::fclose(file);
    handles(kind).clear();
}

/// The kept history handles by place in the record set-up's stream and unit lists; -1: none.
using HandleSlots = std::array<int, 50>;

HandleSlots& slots(bool units)
{
    static HandleSlots streams = [] {
        HandleSlots s;
        s.fill(-1);
        return s;
    }();
    static HandleSlots unitSlots = streams;
    return units ? unitSlots : streams;
}

void closeSlots(bool units)
{
    for (int& fd : slots(units)) {
        if (fd >= 0)
            tav::fileClose(fd);
        fd = -1;
    }
}

int listHandle(bool units, short id, short* cached)
{
    if (cached)
        *cached = 0;
    if (id <= 0)
        return -1;
    int place = -1;
    if (rsu) {
        const int count = std::clamp<int>(units ? rsu->nunits : rsu->nstreams, 0, 50);
        const std::int16_t* ids = units ? rsu->units : rsu->streams;
        for (int i = 0; i < count && place < 0; ++i)
            if (ids[i] == id)
                place = i;
    }
    if (place >= 0 && slots(units)[std::size_t(place)] >= 0) {
        if (cached)
            *cached = 1;
        return slots(units)[std::size_t(place)];
    }
    short notEmpty = 0;
    const int fd = open_KVDIR_binary(id, units ? "$UOPH" : "$STRH", &notEmpty);
    if (place >= 0 && fd >= 0) {
        // A failed open takes no slot: the next write tries again.
        slots(units)[std::size_t(place)] = fd;
        if (cached)
            *cached = 1;
    }
    return fd;
}

} // namespace

std::FILE* historyHandle(HistoryKind kind, int id)
{
    const auto& h = handles(kind);
    const auto it = h.find(id);
    return it == h.end() ? nullptr : it->second;
}

void keepHistoryHandle(HistoryKind kind, int id, std::FILE* file)
{
    std::FILE*& slot = handles(kind)[id];
    if (slot && slot != file)
        std::fclose(slot);
    slot = file;
}

} // namespace tav

int Get_StrHistHandle(short id, short* cached)
{
    return tav::listHandle(false, id, cached);
}

int Get_UopHistHandle(short id, short* cached)
{
    return tav::listHandle(true, id, cached);
}

void Close_fh_StrHist()
{
    tav::closeSlots(false);
}

void Close_fh_UopHist()
{
    tav::closeSlots(true);
}

// A job start finds the handles of the last run closed already; any left open are closed here
// rather than leaked.
void Reset_fh_StrHist()
{
    tav::forget(tav::HistoryKind::Stream);
    tav::closeSlots(false);
}

void Reset_fh_UopHist()
{
    tav::forget(tav::HistoryKind::Unit);
    tav::closeSlots(true);
}

void Reset_fh_DVSL()
{
    tav::forget(tav::HistoryKind::Vessel);
    Close_fh_DVSL();
}

void Reset_fh_DVSLHist()
{
    tav::forget(tav::HistoryKind::VesselHistory);
    Close_fh_DVSLHist();
}
