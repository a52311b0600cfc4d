// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Where tavjob's rewrite of a job keeps the old job's files that no description gives again
/// (its runs' histories, a study, an electrolyte file): gathered in a hidden folder while the
/// job's change is under way, then kept in "JOB_history" beside the job. A rewrite ended between
/// the two leaves the gathering behind with no change; every opener of the job (a run without a
/// window, the window, the automation server, tavjob) ends it as the rewrite would have.
#pragma once

#include <string>

namespace tav {

/// The hidden folder ".JOB.history.new" of `folder` (a path without a trailing '/') where the old
/// job's files are gathered while the job is rewritten.
std::string historyGatheringFolder(const std::string& folder, const std::string& job);

/// The folder the gathered files are kept in once the new job is whole: "JOB_history", or
/// "JOB_history_2", ... when that name is taken (a folder named as a job's file, "JOB.<any>",
/// would keep the job from being opened).
std::string historyKeptFolder(const std::string& folder, const std::string& job);

/// Ends a gathering that a rewrite cut after the new job was whole left in `folder` (a path
/// without a trailing '/'): with no change of the job behind it, the job the folder holds is the
/// new one, whole, and the gathered files are kept in historyKeptFolder. Only a real folder
/// holding nothing but regular files under the job's names is such a gathering; a link, or a
/// folder holding anything else, is the user's and is left as it is. What was kept and where,
/// for the opener to say ("job JOB: ..."); "" when there was nothing to end. Called with the
/// job's lock held.
std::string endHistoryGatheringLeft(const std::string& folder, const std::string& job);

} // namespace tav
