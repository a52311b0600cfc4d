// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job folder that tavjob writes: made absolute, readied before the job is written (the files
/// of a job tavjob wrote there before removed), marked with the list of files tavjob wrote, and
/// removed again when tavjob made it and the job cannot be written.
#pragma once

#include "platform/JobChange.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tav {
class JobLock;
}

namespace tav::jobtool {

/// The name of the mark that tavjob leaves in every job folder it writes.
inline constexpr const char* FolderMark = tav::JobFolderMark;

/// The folder as an absolute path without a trailing '/', relative to the current directory.
std::string absoluteFolder(const std::string& folder);

/// Readies the folder for a new job: removes the files that tavjob wrote there before (listed in
/// its mark) and the results its runs left (the run summary, the report and its CSV files), each
/// through the job's change; refuses (tav::Error) a folder that holds a job (a ".TLK" file) that
/// tavjob did not write, and a folder without tavjob's mark that holds any file under the job's
/// names (whatever the case of their letters), naming them. The description, `description`,
/// standing under a name of the files that would be written or removed is refused by name. A
/// mark that is not as tavjob wrote it names nothing: only the files of the job about to be
/// written, `newJob`, and its runs' results go, those that neither the new job nor a run
/// writes again kept as the user's (keepGatheredFiles). Other files, such as data files a user put
/// there for the job, stay. The numbered files the old job's runs wrote, and the other files under
/// the job's names that the mark does not list and no run writes again (a study, an electrolyte
/// file made in the window), are gathered to be kept (keepGatheredFiles). A mark that is a link,
/// or one tavjob wrote in another folder (copied, a second name of it, a copied folder), is
/// refused by name.
void prepareJobFolder(const std::string& folder,
                      const std::string& newJob,
                      const std::string& description);

/// The names of the files in the folder.
std::set<std::string> folderFiles(const std::string& folder);

/// What tells whether a file was written since it was stamped: its size and the time it was
/// last written (a file written whole in its place has a time of its own).
struct FileStamp
{
    std::int64_t size = 0, written = 0;
    bool operator==(const FileStamp&) const = default;
};

/// The stamps of the folder's plain files (not hidden ones).
std::map<std::string, FileStamp> stampFiles(const std::string& folder);

/// Refuses (tav::Error naming them) when a file stamped in `before` (one that stayed in the
/// folder once it was readied: the user's, another job's) was replaced or removed since: the
/// job's writing never writes over a file it did not write. The files the mark of the job
/// rewritten lists (tavjob wrote them) may be written again.
void refuseChangedFiles(const std::string& folder,
                        const std::string& job,
                        const std::map<std::string, FileStamp>& before);

/// Leaves the mark in the folder, naming the job, the description it came from, the files that
/// are new since `before` and that the job's change `change` names as this program's, or that
/// stand under the job's own names (the files tavjob wrote: one the user saved into the folder
/// meanwhile under another name is not tavjob's, and a later rewrite never removes it) and the line
/// of the description that gives each unit ("unit 2 job.txt, line 6"), by which a run names the
/// line of a unit it refuses.
void markJobFolder(const std::string& folder,
                   const std::string& job,
                   const std::string& source,
                   const std::set<std::string>& before,
                   const std::vector<std::pair<short, std::string>>& unitLines = {},
                   const tav::JobChange* change = nullptr);

/// Makes the folder when it does not exist (true then) and takes the lock of the folder for
/// tavjob (one tavjob writes into a folder at a time), of the job about to be written and of
/// the job that tavjob wrote there before (its mark names it), as every program that writes a
/// job takes its lock first. A job open in another program, or a folder another tavjob is
/// writing, is refused (tav::Error naming the job and that program's process id) before any
/// file of the folder is touched.
bool lockJobFolder(const std::string& folder,
                   const std::string& job,
                   JobLock& folderLock,
                   JobLock& oldLock,
                   JobLock& newLock);

/// Once the new job is whole: the old job's files that prepareJobFolder took from the job's
/// names (the histories its runs wrote and the files tavjob did not write, which no description
/// gives again) are kept in the folder "<job>_history" beside it ("<job>_history_2", ... when
/// that is taken), with the old job's file list when it had one. What was kept and where, "" when
/// nothing was. Gathered under a damaged mark, the files the new job wrote again are not kept.
std::string keepGatheredFiles(const std::string& folder);

/// When the rewrite fails and the job's files are put back: what prepareJobFolder gathered goes.
void dropGatheredFiles();

/// Removes a folder that tavjob made, with everything in it.
void removeJobFolder(const std::string& folder);

} // namespace tav::jobtool
