// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recoverable problems reported by library code (a file that could not be written, a component
/// without a property), switched off by the "Warnings" setting.
#pragma once

#include <string>

/// 1 when warnings are on; decided once per process from "Warnings" of "Misc" (on unless "No"),
/// and when on the job's warnings file is deleted at that moment.
int AllowWarnings();

/// Deletes the warnings file of the current job.
void FlushWarningsFile();

/// Reports a warning formatted printf-style; 1 when accepted (warnings on), 0 when off.
int PutWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Reports a numbered warning of the warning catalogue (numbers from 55009 on); 1 when accepted.
int PutWarning(unsigned warningId, ...);

namespace tav {

/// Forgets the decision about warnings, so that the next AllowWarnings reads the setting again
/// (tests and a new settings store).
void resetWarnings();

/// Holds the warnings from now on in this process instead of the job's warnings file: the file
/// is neither deleted nor written, so that a program that only looks at a job (opens it,
/// converts it or is refused) leaves the job's files as they were. The warnings held are what
/// the warnings report shows.
/// Called again when another job is made current: the lines held are dropped, and that job's
/// file is deleted at its first run.
void holdWarnings();

/// Whether warnings are held (holdWarnings), and the lines held so far, each ending in '\n'.
bool warningsHeld();
const std::string& heldWarnings();

/// Ends the holding: the job's warnings file is deleted (the deletion once per run), the held
/// lines are written into it, and later warnings go to it. For a program about to write the
/// job's results (a run).
void releaseWarnings();

} // namespace tav
