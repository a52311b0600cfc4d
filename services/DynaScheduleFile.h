// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading the job's dynamic-run schedule (".SCH") for the engine's time-step lookup.
#pragma once

namespace tav {

/// Reads "<job code>.SCH" of the current directory into the schedule that dyna_sch points to;
/// without a complete file dyna_sch is null. Returns true when a schedule was loaded.
bool loadDynaSchedule(const char* jobCode);

} // namespace tav
