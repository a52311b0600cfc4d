// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The lines of a job description that give the units of a job folder tavjob wrote: tavjob
/// marks each unit's line in the folder's mark (".tavjob": "unit 2 job.txt, line 6"), by which
/// a run names the line of a unit whose input it refuses, and a unit edited since is no longer
/// named by a line that does not give its values.
#pragma once

#include "platform/JobChange.h" // JobFolderMark

#include <map>
#include <string>

namespace tav {

/// The text of the mark of a job folder (with or without its trailing separator) as tavjob
/// wrote it, without its closing check line. False when there is none, or when it is not as
/// tavjob left it (edited by hand, damaged, or not a file): such a mark names nothing, since a
/// list of another job's files in it would have them removed with the job tavjob wrote.
bool readJobFolderMark(const std::string& jobFolder, std::string& text);

/// Writes the mark of a job folder whole, closed by the check line by which readJobFolderMark
/// knows it for one tavjob wrote.
bool writeJobFolderMark(const std::string& jobFolder, const std::string& text);

/// The description's line of each unit, by unit id ("job.txt, line 6"), from the mark of the
/// job folder (with or without its trailing separator); empty for a job tavjob did not write,
/// and for another job than `job` (its code, or a path ending in it) of the same folder.
std::map<int, std::string> describedUnitLines(const std::string& jobFolder, const std::string& job);

/// The unit's input was changed in the program (its form confirmed with other values): the
/// mark no longer names the description's line for it (describedUnitLines leaves it out at
/// once; the mark's file loses the line when the job is saved, with the job's other files). A
/// folder without a mark, a mark without the unit, and the mark of another job than `job` (its
/// code, or a path ending in it) of the same folder are left as they are.
void forgetDescribedUnit(const std::string& jobFolder, const std::string& job, short unit);

/// The job's files are being saved: the mark loses the lines of the units forgotten since the
/// last save. Nothing else of the mark changes.
void saveForgottenDescribedUnits(const std::string& jobFolder, const std::string& job);

/// The job was closed: the units forgotten and not saved are described by their lines again,
/// as the job's files left them.
void dropForgottenDescribedUnits();

} // namespace tav
