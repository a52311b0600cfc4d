// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files that a run leaves in its job folder as its results.
#include "services/reports/RunResults.h"

#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace tav::report {

const std::vector<std::string>& sectionFiles()
{
    return tav::reportSectionFiles();
}

bool isRunResult(const std::string& fileName, const std::string& job)
{
    return tav::isRunResultName(fileName, job);
}

bool isLeftByRuns(const std::string& fileName, const std::string& job, bool onlyJob)
{
    if (job.empty())
        return false;
    if (tav::isExactJobFileName(fileName, job))
        return true;
    if (!isRunResult(fileName, job))
        return false;
    const auto& sections = sectionFiles();
    const bool shared = tav::iequals(fileName, "ErrSum.Txt") ||
                        std::any_of(sections.begin(), sections.end(), [&](const std::string& s) {
                            return tav::iequals(s, fileName);
                        });
    return shared ? onlyJob : fileName.compare(0, job.size(), job) == 0;
}

namespace {

/// True when the files named `code` in `folder` are a snapshot taken of the job `job` of that
/// folder: their marker ("<code>.SNC", its extension in capitals or in small letters) names the
/// job, by its path in this folder or by its name alone. A snapshot of another job, or of a job
/// of this name in another folder, is not this job's.
bool isSnapshotOfJob(const std::filesystem::path& folder,
                     const std::string& code,
                     const std::string& job)
{
    std::error_code ec;
    for (const char* ext : {".SNC", ".snc"}) {
        const std::filesystem::path marker = folder / (code + ext);
        std::string text;
        if (!std::filesystem::is_regular_file(marker, ec) || !tav::readFile(marker.string(), text))
            continue;
        const std::filesystem::path named(
            tav::nativePath(text.substr(0, text.find_first_of("\r\n"))));
        if (named.filename().string() != job)
            return false;
        const std::filesystem::path parent = named.parent_path();
        return parent.empty() || std::filesystem::equivalent(parent, folder, ec);
    }
    return false;
}

} // namespace

// A snapshot taken of the job (its marker names it) is the job's, as the cases its runs keep
// are: it holds no results of its own, and another job's run wrote none of the folder's.
bool isOnlyJobOf(const std::string& folder, const std::string& job)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 4 || !tav::iequals(name.substr(name.size() - 4), ".TLK"))
            continue;
        const std::string code = name.substr(0, name.size() - 4);
        const auto endsWith = [&](const char* tail) {
            const std::size_t n = std::strlen(tail);
            return code.size() > n && tav::iequals(code.substr(code.size() - n), tail);
        };
        if (code != job && !endsWith("_Last") && !endsWith("_Time0") &&
            !isSnapshotOfJob(folder, code, job))
            return false;
    }
    return true;
}

} // namespace tav::report
