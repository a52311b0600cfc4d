// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Copying, deleting and renaming the files of a job folder or of a case study. In every copy
/// and rename the first name is the target and the second the source; folder arguments are
/// prefixes ending in a separator (empty: the current work or job folder). Nonzero for success.
/// A rename never replaces an existing file or folder, and nothing is copied onto itself.
#pragma once

#include <string>

namespace vq4 {

/// Copies every file of job oldJob into the new job folder newJob of the current work folder;
/// the base case's files take the new name. failedFile, when given, names the file whose copy
/// failed.
int CopyJobFiles(const std::string& newJob,
                 const std::string& oldJob,
                 std::string* failedFile = nullptr);
/// Copies the file fileName from oldDir to newDir; a file named after oldJob takes newJob's name.
int CopyJobFile(const std::string& newDir,
                const std::string& newJob,
                const std::string& oldDir,
                const std::string& oldJob,
                const std::string& fileName);
/// Deletes every file of the job folder job in the work folder folder; the folder stays.
int DeleteJobFiles(const std::string& job, const std::string& folder);
/// Renames the job folder and then the base case's files inside it; 1 once the folder has its
/// new name.
int RenameJobFiles(const std::string& newJob, const std::string& oldJob);
int CopyCaseFiles(const std::string& newCase,
                  const std::string& oldCase,
                  const std::string& folder);
int DeleteCaseFiles(const std::string& caseName);
int RenameCaseFiles(const std::string& newCase,
                    const std::string& oldCase,
                    const std::string& folder);

} // namespace vq4
