// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user files (".UF") of a work folder when a job moves between work folders: an export
/// carries the versions the job used, an import asks group by group whether the job's or the
/// work folder's version is kept.
#pragma once

#include <string>

namespace vq4 {

/// After the files of job were copied to the work folder targetPrefix (targetFolder is the
/// user's form of it and not used).
void ExportUserFiles(const std::string& targetFolder,
                     const std::string& targetPrefix,
                     const std::string& job);
/// After the files of a job of the work folder importPrefix were copied into the current work
/// folder as job; importFolder is the user's form of that folder, for the questions.
void ImportUserFiles(const std::string& importFolder,
                     const std::string& importPrefix,
                     const std::string& job);

} // namespace vq4
