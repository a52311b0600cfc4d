// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files that a run leaves in its job folder as its results: the run summary, the report
/// under the job's name and the CSV files of the report's sections.
#pragma once

#include <string>
#include <vector>

namespace tav::report {

/// The CSV files of the report's sections, in the order the report writes them.
const std::vector<std::string>& sectionFiles();

/// Whether `fileName` (a name in a job folder) is a result of a run of job `job` beside the job's
/// own files ("JOB.doc" and the other "JOB.*"): the run summary "ErrSum.Txt", a section file of
/// the report, or a stand-in of the job's report ("JOB3x.doc"); names without regard to case.
bool isRunResult(const std::string& fileName, const std::string& job);

/// Whether `fileName` is a file that runs of job `job` leave in its folder: one under the job's
/// name, letter for letter (tav::isExactJobFileName: "JOB.*", its settings and report, and the
/// cases the runs keep beside it, the dynamic run's time-zero state "JOB_Time0.*" and the last
/// run's snapshot "JOB_Last.*"), or a stand-in of the job's report ("JOB3x.doc"). The run
/// summary and the report's section files, which every job of the folder writes, are the job's
/// only when it is the folder's only job (`onlyJob`): another job's run may have left them.
bool isLeftByRuns(const std::string& fileName, const std::string& job, bool onlyJob);

/// True when the folder holds no job but `job` (no settings file ".TLK" of another name; the
/// cases the runs keep of a job are no job).
bool isOnlyJobOf(const std::string& folder, const std::string& job);

} // namespace tav::report
