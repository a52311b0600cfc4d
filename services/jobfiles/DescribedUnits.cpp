// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The units' description lines in the mark of a job folder tavjob wrote.
#include "services/jobfiles/DescribedUnits.h"

#include "platform/Files.h"
#include "platform/Strings.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

namespace tav {

namespace {

std::string markPath(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder + JobFolderMark;
}

constexpr const char* CheckLine = "check ";

/// The check of a mark's text: its FNV-1a hash, in hexadecimal.
std::string checkOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17] = {};
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

/// The unit id of a mark line "unit N ...", and where its text begins; 0 for other lines.
int unitOfLine(const std::string& line, int& used)
{
    int id = 0;
    used = 0;
    if (std::sscanf(line.c_str(), "unit %d %n", &id, &used) == 1 && used > 0)
        return id;
    return 0;
}

/// True for a mark written for the job `job` (its code, or a path ending in it): its "job"
/// line names it, the case of the letters aside as the programs find a job's files. Another
/// job's mark in the same folder says nothing of this job's units.
bool markIsOfJob(const std::string& text, const std::string& job)
{
    const std::size_t slash = job.find_last_of("/\\");
    const std::string code = slash == std::string::npos ? job : job.substr(slash + 1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("job ", 0) == 0)
            return !code.empty() && iequals(line.substr(4), code);
    return false;
}

/// The units whose input the program changed since the job was last saved, by the path of
/// their folder's mark: the mark on disk keeps naming their lines until the job's files are
/// saved, so that a program ended before then leaves the mark as the job's files are.
std::map<std::string, std::set<int>>& forgotten()
{
    static std::map<std::string, std::set<int>> units;
    return units;
}

std::string pendingKey(const std::string& jobFolder)
{
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::weakly_canonical(markPath(jobFolder), ec);
    return ec ? markPath(jobFolder) : path.string();
}

} // namespace

bool readJobFolderMark(const std::string& jobFolder, std::string& text)
{
    text.clear();
    const std::string path = markPath(jobFolder);
    std::error_code ec;
    std::string whole;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)) ||
        !readFile(path, whole))
        return false;
    // The last line: "check <hash of the lines before>".
    if (whole.empty() || whole.back() != '\n')
        return false;
    const std::size_t last = whole.rfind('\n', whole.size() - 2);
    const std::size_t from = last == std::string::npos ? 0 : last + 1;
    const std::string body = whole.substr(0, from);
    if (whole.compare(from, whole.size() - from, CheckLine + checkOf(body) + "\n") != 0)
        return false;
    text = body;
    return true;
}

bool writeJobFolderMark(const std::string& jobFolder, const std::string& text)
{
    std::string body = text;
    if (!body.empty() && body.back() != '\n')
        body += '\n';
    return writeFileAtomic(markPath(jobFolder), body + CheckLine + checkOf(body) + "\n");
}

std::map<int, std::string> describedUnitLines(const std::string& jobFolder, const std::string& job)
{
    std::map<int, std::string> lines;
    std::string text;
    if (!readJobFolderMark(jobFolder, text) || !markIsOfJob(text, job))
        return lines;
    const auto pending = forgotten().find(pendingKey(jobFolder));
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        int used = 0;
        if (const int id = unitOfLine(line, used);
            id != 0 && (pending == forgotten().end() || !pending->second.count(id)))
            lines[id] = line.substr(std::size_t(used));
    }
    return lines;
}

void forgetDescribedUnit(const std::string& jobFolder, const std::string& job, short unit)
{
    std::string text;
    if (unit <= 0 || !readJobFolderMark(jobFolder, text) || !markIsOfJob(text, job))
        return;
    forgotten()[pendingKey(jobFolder)].insert(unit);
}

void saveForgottenDescribedUnits(const std::string& jobFolder, const std::string& job)
{
    const auto pending = forgotten().find(pendingKey(jobFolder));
    if (pending == forgotten().end())
        return;
    const std::set<int> units = pending->second;
    forgotten().erase(pending);
    std::string text;
    if (!readJobFolderMark(jobFolder, text) || !markIsOfJob(text, job))
        return;
    std::istringstream in(text);
    std::string kept;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        int used = 0;
        if (units.count(unitOfLine(line, used))) {
            found = true;
            continue;
        }
        kept += line + "\n";
    }
    if (found)
        (void)writeJobFolderMark(jobFolder, kept);
}

void dropForgottenDescribedUnits()
{
    forgotten().clear();
}

} // namespace tav
