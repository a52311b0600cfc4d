// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The gathering of an old job's files by tavjob's rewrite, and its end by the next opener.
#include "platform/JobHistoryGather.h"

#include "platform/JobChange.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tav {

namespace fs = std::filesystem;

// Names the hidden folder that gathers an old job's files and the visible one that keeps them, and
// turns the first into the second by a single rename once no change of the job is left.
std::string historyGatheringFolder(const std::string& folder, const std::string& job)
{
    return folder + "/." + job + ".history.new";
}

std::string historyKeptFolder(const std::string& folder, const std::string& job)
{
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string path =
            folder + "/" + job + "_history" + (n == 1 ? std::string() : "_" + std::to_string(n));
        // The link itself is looked at, so even a dangling link counts as a taken name: with
        // JOB_history there, n = 2 tries JOB_history_2.
        if (!fs::exists(fs::symlink_status(path, ec)))
            return path;
    }
}

std::string endHistoryGatheringLeft(const std::string& folder, const std::string& job)
{
    const std::string staging = historyGatheringFolder(folder, job);
    std::error_code ec;
    // While a change is still left, the job's files are partly that change's, so the gathering
    // must stay.
    if (job.empty() || jobChangeLeft(folder + "/" + job) ||
        !fs::is_directory(fs::symlink_status(staging, ec)))
        return {};
    std::vector<std::string> names;
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // One foreign entry gives up the whole gathering, before anything has been moved.
        if (!isJobFileName(name, job) || !fs::is_regular_file(it->symlink_status(ec)))
            return {};
        names.push_back(name);
    }
    // A listing that failed also ends the loop, so a partial list of names is dropped here.
    if (ec || names.empty())
        return {};
    std::sort(names.begin(), names.end());
    std::string list;
    // Three names A, B, C read "A, B and C"; two read "A and B".
    for (std::size_t k = 0; k < names.size(); ++k)
        list += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    const std::string kept = historyKeptFolder(folder, job);
    // On failure the files stay in the hidden folder, where a later call finds them again.
    fs::rename(staging, kept, ec);
    const std::string cut = "job " + job +
                            ": the tavjob that last wrote it ended after the job was written "
                            "whole and before it had put aside the old job's files that no "
                            "description gives again (" +
                            list + ")";
    if (ec)
        return cut + "; they are kept in " + staging + " (it could not be renamed " + kept + ": " +
               ec.message() + ")";
    return cut + "; they are kept in " + kept + ", and the job does not read them";
}

} // namespace tav
