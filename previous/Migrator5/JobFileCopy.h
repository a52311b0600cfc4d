// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The old job's files copied beside the converted drawing (case files under their new case
/// names) and the previous generation's user files that the destination lacks. Nothing is
/// deleted and no file but a case file is overwritten.
#pragma once

#include <string>
#include <vector>

/// The 22 user files, in the order they are copied.
const std::vector<std::string>& UserFileTable();

/// Base and extension (from the last "." after the last separator, the point included).
void SplitFileName(std::string& base, std::string& extension, const std::string& fileName);
/// Creates every directory of the path; 1 when they exist afterwards (a path without a
/// separator succeeds at once).
int CreateDirectoryPath(const std::string& path);
/// Copies the files of the source folder; the old case's files take the new case's name and
/// replace what is there. 0 when the destination cannot be made (after the message) or the
/// source has no file.
int CopyVQ4JobFilesToVQ5Dir(std::string& sourceFolder,
                            std::string& destinationFolder,
                            std::string& jobCode,
                            std::string& jobFolderName,
                            std::string& oldCase,
                            std::string& newCase);
/// The same for all listed cases: oldWorkDir/jobCode into targetDir/jobCode, each case's files
/// under the case's name as the list spells it.
int CopyVQ4AllCaseFilesToVQ5Dir(std::string& oldWorkDir,
                                std::string& targetDir,
                                std::string& jobCode,
                                std::vector<std::string>& cases);
/// Copies each user file that sourceDir has and destinationDir lacks (both end in a separator).
void ExportVQ4UserFiles(const std::string& sourceDir, const std::string& destinationDir);
void CopyUserFileIfMissing(const std::vector<std::string>& table,
                           std::size_t index,
                           const std::string& sourceDir,
                           const std::string& destinationDir);
