// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading a job's settings files into the engine when the job starts: engineering units, the XML
/// side file's mixing-rule settings, CAPE-OPEN property options, report settings, the main
/// settings file ".TLK" and the dynamic schedule.
#pragma once

/// Reads the settings files of the job named by `infile` from the job folder (made current).
void jobin();
/// Loads the engineering-unit set stored in the named file of the work folder into `Ux`; a missing
/// or short file gives the "ENGLISH" set.
void load_unit_profile(const char* name);

namespace tav {
/// Name of the ".SCH" file that the last jobin read, for the job writer ("" before).
const char* jobScheduleFileName();
} // namespace tav
