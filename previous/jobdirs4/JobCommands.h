// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The interactive commands on the jobs and case studies of the current work folder and on the
/// work folder itself. Each returns 1 when the current job, case or work folder was changed (and
/// the job system restarted), else 0, also when the user cancels.
#pragma once

#include <string>

namespace vq4 {

// Jobs.
int NewJob();
int LoadJob();
int CopyJob();
int RenameJob();
/// 1 when the job's folder was removed.
int DeleteJob();

// Case studies of the current job.
int LoadCase();
/// Opens the named case; 1 also when it is current and no document is open. 0 for an empty name.
int LoadCase(const std::string& name);
int CopyCase();
int DeleteCase();
int RenameCase();

// Work folders.
int NewWorkDir();
void SwitchWorkDir();
/// The work path prefix of a folder the user picked (trailing separator); 0 for an empty folder
/// or a name with a drive letter, which this system does not have.
int ParseUserWorkDir(std::string& prefix, const std::string& folder);

// Moving jobs between work folders.
int ExportJob();
int ImportJob();

namespace detail {
/// Asks for a new job or case name until one passes the checks or the user cancels; the
/// refused entry is shown again. checks returns true to accept a name.
int askCheckedName(unsigned titleId,
                   unsigned promptId,
                   unsigned kindId,
                   std::string& name,
                   bool (*checks)(const std::string& name, const std::string& context),
                   const std::string& context);
/// The text "The %s --> %s\r\nalready exists ... TRY AGAIN!".
void showAlreadyExists(unsigned kindId, const std::string& name);
/// Whether the current work folder holds a job or an extension-less file of that name.
bool jobNameTaken(const std::string& name, const std::string& workPrefix);
/// The failure box of a job copy: operation text id, source file, target folder.
void showCopyFailed(const std::string& operation,
                    const std::string& file,
                    const std::string& folder);
} // namespace detail

} // namespace vq4
