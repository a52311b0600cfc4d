// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Writing a job's settings back into its files (".TLK", ".SCH", the XML side file), and the
/// checkpoint that also rewrites the record files.
#pragma once

/// Writes the job's main settings file, its dynamic schedule and the mixing-rule settings of its
/// XML side file into the current folder, which must be the job folder. Each file is replaced
/// whole or not at all; a file that cannot be written is reported with the job folder named.
void jobsave();
/// Checkpoint of the open job: jobsave, then the species, stream, unit and size-distribution
/// record files; removes the newest numbered view file. Does nothing without a job.
void autosave();

namespace tav {
/// Number of job files that the last jobsave could not write (0 after a complete save).
int lastJobSaveFailures();
} // namespace tav
