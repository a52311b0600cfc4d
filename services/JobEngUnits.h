// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's engineering-unit file (".EGU"): reading it into the engine's settings when a job
/// opens, with the fresh settings and the work folder's defaults where it is missing.
#pragma once

#include <string>

namespace tav {

/// Reads "<job code>.EGU" of the current directory (the job folder) into Ux: an older 116-byte
/// file is read as far as it goes; a missing or shorter file gives the fresh settings with
/// "DEFAULT.EGU" of the work folder read over them. A currency factor of 1e-15 or less becomes
/// 1.0 with "$". The rate labels are rebuilt and the file is written back. Returns false when the
/// file could not be written back.
bool loadJobEngUnits(const char* jobCode);

/// Writes Ux to "<job code>.EGU" of the current directory; false when it cannot be written.
bool saveJobEngUnits(const char* jobCode);

/// The job's engineering-unit file "<job code>.EGU" as found in the current directory.
std::string jobEngUnitsFile(const char* jobCode);

/// Why the job's engineering-unit file cannot be its settings (too short, a unit code or number
/// that cannot be, see engUnitsFault); empty when it is sound or missing.
std::string jobEngUnitsFault(const char* jobCode);

} // namespace tav
