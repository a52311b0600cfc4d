// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open handles of the history files of a dynamic run.
#include "services/HistoryFiles.h"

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

void Reset_fh_StrHist()
{
    tav::forget(tav::HistoryKind::Stream);
}

void Reset_fh_UopHist()
{
    tav::forget(tav::HistoryKind::Unit);
}

void Reset_fh_DVSL()
{
    tav::forget(tav::HistoryKind::Vessel);
}

void Reset_fh_DVSLHist()
{
    tav::forget(tav::HistoryKind::VesselHistory);
}

void Reset_f_DCOLM()
{
    tav::forget(tav::HistoryKind::DynamicColumn);
}
