// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open handles of the history files of a dynamic run (streams, unit operations, dynamic
/// vessels and their histories, dynamic columns), kept by record id so that each file is opened
/// once per run, and forgotten (closed) when a job starts or a run ends.
#pragma once

#include <cstdio>

namespace tav {

/// The kinds of history files.
enum class HistoryKind
{
    Stream,
    Unit,
    Vessel,
    VesselHistory,
    DynamicColumn,
};

/// The kept handle of a kind's file for a record id, or null.
std::FILE* historyHandle(HistoryKind kind, int id);
/// Keeps an open handle; a handle kept before for the same id is closed.
void keepHistoryHandle(HistoryKind kind, int id, std::FILE* file);

} // namespace tav

/// Close and forget the kept handles of one kind of history file.
void Reset_fh_StrHist();
void Reset_fh_UopHist();
void Reset_fh_DVSL();
void Reset_fh_DVSLHist();
void Reset_f_DCOLM();
