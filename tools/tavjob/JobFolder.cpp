// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job folder that tavjob writes.
#include "tools/tavjob/JobFolder.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"
#include "services/reports/RunResults.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tav::jobtool {

namespace fs = std::filesystem;

namespace {

constexpr const char* FileLine = "file ";
constexpr const char* JobLine = "job ";

bool holdsJob(const std::set<std::string>& files)
{
    for (const std::string& f : files)
        if (f.size() > 4 && tav::iequals(f.substr(f.size() - 4), ".TLK"))
            return true;
    return false;
}

} // namespace

std::string absoluteFolder(const std::string& folder)
{
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(tav::nativePath(folder)), ec);
    if (ec)
        throw Error(folder, "the folder cannot be found from the current directory");
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::set<std::string> folderFiles(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

bool prepareJobFolder(const std::string& folder)
{
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            throw Error(folder, "the job folder cannot be made: " + ec.message());
        return true;
    }
    if (!fs::is_directory(folder, ec))
        throw Error(folder, "this is a file, not a folder");
    const fs::path mark = fs::path(folder) / FolderMark;
    if (!fs::exists(mark, ec)) {
        if (holdsJob(folderFiles(folder)))
            throw Error(folder, "the folder holds a job that tavjob did not write; tavjob writes "
                                "into a new folder, one without a job or one it wrote before");
        return false;
    }
    // The job tavjob wrote before is replaced: its files go, the user's own files stay.
    std::ifstream in(mark);
    std::set<std::string> old;
    std::string job;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(JobLine, 0) == 0)
            job = line.substr(std::string(JobLine).size());
        // The list is a file of the folder that anyone can edit: a name of it goes only when
        // it is of a kind the programs write (a file of another kind is the user's).
        if (line.rfind(FileLine, 0) == 0) {
            const std::string name = line.substr(std::string(FileLine).size());
            const std::size_t dot = name.rfind('.');
            if (dot != std::string::npos && tav::isJobFileKind(name.substr(dot + 1)))
                old.insert(name);
        }
    }
    in.close();
    // Files the runs of the job left under its name (settings, reports) go with it, and so do
    // the cases the runs kept beside it: the dynamic run's time-zero state and the last run's
    // snapshot, which a run of the new job would otherwise start from or load. The results of
    // its runs go as well, so that the run summary, the report's CSV files and a stand-in of the
    // report are never taken for the new job's results.
    for (const std::string& name : folderFiles(folder))
        if (tav::report::isLeftByRuns(name, job))
            old.insert(name);
    for (const std::string& name : old) {
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            continue;
        if (!fs::is_regular_file(fs::symlink_status(fs::path(folder) / name, ec)))
            continue;
        fs::remove(fs::path(folder) / name, ec);
        if (ec)
            throw Error(folder + "/" + name, "the old job file cannot be removed: " + ec.message());
    }
    fs::remove(mark, ec);
    return false;
}

void markJobFolder(const std::string& folder,
                   const std::string& job,
                   const std::string& source,
                   const std::set<std::string>& before,
                   const std::vector<std::pair<short, std::string>>& unitLines)
{
    std::string text = "# The job " + job + ", written by tavjob from " + source +
                       ".\n# tavjob removes the files below when it writes a job into this "
                       "folder again.\n" +
                       JobLine + job + "\n";
    for (const std::string& name : folderFiles(folder))
        if (!before.count(name) && name != FolderMark)
            text += FileLine + name + "\n";
    for (const auto& [id, line] : unitLines)
        if (!line.empty())
            text += "unit " + std::to_string(id) + " " + line + "\n";
    if (!tav::writeFileAtomic(folder + "/" + FolderMark, text))
        throw Error(folder, "the job folder cannot be marked as written by tavjob");
}

void lockJobFolder(const std::string& folder,
                   const std::string& job,
                   JobLock& oldLock,
                   JobLock& newLock)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return;
    std::string old;
    std::ifstream in(fs::path(folder) / FolderMark);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(JobLine, 0) == 0)
            old = line.substr(std::string(JobLine).size());
    const auto take = [&](JobLock& lock, const std::string& code) {
        std::string why;
        if (!lock.take(folder + "/" + code, why))
            throw Error(folder, "job " + code + " cannot be written: " + why);
    };
    if (!old.empty() && !tav::iequals(old, job) && old.find('/') == std::string::npos)
        take(oldLock, old);
    take(newLock, job);
}

void removeJobFolder(const std::string& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace tav::jobtool
