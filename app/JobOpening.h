// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Opening jobs: the version check of a job saved by a newer program (the user is asked to
/// open a copy stamped with this program's version instead), the copy of a job's files under a
/// new name, and the recent jobs of the settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tav::app {

/// The program's version number (5.6.4).
inline constexpr int ProgramVersion = 564;

/// "5.6.4" for 564.
std::string FormatVersion(int version);

/// True, with the two parts of the warning, when the job's ".TLK" names a version above this
/// program's; false when the file is missing, empty or names this version or an older one.
bool ReadJobVersionWarning(const std::string& basePath, std::string& first, std::string& second);

/// Rewrites the version on the third line of the job's ".TLK" with this program's, the rest of
/// the file as it was (written whole through a temporary file); false when it cannot.
bool StampJobVersion(const std::string& basePath);

/// Copies every file named by the old base path and any extension (snapshot markers ".SNC" and
/// ".SNX" left out) to the new base path; false when no file of the old base name was found.
bool CopyJobFiles(const std::string& oldBasePath, const std::string& newBasePath);

/// Asks for the path of a copy of the job (the dialog of the main window): false when the user
/// cancels.
using CopyChooser = std::function<bool(const std::string& jobPath, std::string& copyPath)>;

/// The version check before a job file is opened. True when the job may be opened; path may
/// then name a stamped copy of the job. False when the user cancels the warning or the copy, or
/// the copy cannot be made.
bool CheckJobVersion(std::string& path, const CopyChooser& chooseCopy);

/// Starts the engine on the job named by the engine's job path (its settings, then its record
/// files) and checks what was read, as every opening of a job does, in a window or without one:
/// why the job cannot be opened, "" when it can. A job is refused when reading it showed an
/// error (a settings file that cannot be read, a record file cut within a record or holding a
/// record of an impossible or repeated id: the texts of those errors, one after the other), or
/// when its records disagree: a component that the database does not hold, a unit of no known
/// type, a unit and a stream that name each other without a record, a feed holding a value that
/// is not a number (the fault ending with a full stop). With holdErrors the error boxes of the
/// reading are not shown: the caller shows the refusal, which holds their texts. A refused job
/// is left as it was read; the caller shuts it down unsaved.
std::string
StartJobRecords(const std::string& jobCode, std::vector<std::string>* messages, bool holdErrors);

/// The recent jobs of the settings, most recent first, up to the first empty entry.
std::vector<std::string> RecentJobs();

} // namespace tav::app
