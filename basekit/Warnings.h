// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recoverable problems reported by library code (a file that could not be written, a component
/// without a property), switched off by the "Warnings" setting.
#pragma once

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

} // namespace tav
