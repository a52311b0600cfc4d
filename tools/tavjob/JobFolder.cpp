// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job folder that tavjob writes.
#include "tools/tavjob/JobFolder.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/reports/RunResults.h"

#include <filesystem>
#include <sstream>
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

void prepareJobFolder(const std::string& folder, const std::string& newJob)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Error(folder, "this is a file, not a folder");
    // A file whose name is one of the job's but for the case of a letter ("rampd.str" beside
    // the job RAMPD) is not the job's, yet the programs, which find a job's files whatever the
    // case of their names, would read it or write over it as the job's: the folder is refused
    // by those names, and nothing is removed.
    // Two names of one file but for the case of the extension's letters ("RAMPD.str" beside
    // "RAMPD.STR") are refused too: which of them is the job's cannot be told.
    std::string variants;
    const std::set<std::string> present = folderFiles(folder);
    for (const std::string& name : present) {
        if (!tav::isJobFileName(name, newJob))
            continue;
        bool twin = false;
        for (const std::string& other : present)
            twin = twin || (other != name && other.size() == name.size() &&
                            tav::iequals(other, name) && tav::isExactJobFileName(other, newJob) &&
                            name.compare(0, name.rfind('.'), other, 0, name.rfind('.')) == 0 &&
                            tav::isExactJobFileName(name, newJob) &&
                            name.substr(name.rfind('.') + 1) != other.substr(other.rfind('.') + 1));
        if (!tav::isExactJobFileName(name, newJob) || twin)
            variants += (variants.empty() ? "" : ", ") + name;
    }
    if (!variants.empty())
        throw Error(folder, "the folder holds " + variants + ", named as files of the job " +
                                newJob +
                                " but for the case of their letters; the programs would take "
                                "them for the job's files. Rename or move them, then write the "
                                "job again; nothing was written or removed");
    const std::string mark = folder + "/" + FolderMark;
    if (!fs::exists(fs::symlink_status(mark, ec))) {
        if (holdsJob(folderFiles(folder)))
            throw Error(folder, "the folder holds a job that tavjob did not write; tavjob writes "
                                "into a new folder, one without a job or one it wrote before");
        return;
    }
    // The job tavjob wrote before is replaced: its files go, the user's own files stay. The
    // mark names the files to remove; one that is not as tavjob wrote it (edited, damaged, a
    // link) could name another job's files or the user's, and names nothing: only the files of
    // the job being written (which it replaces) go then, not the results of the folder's runs.
    std::string text;
    std::set<std::string> old;
    std::string job = newJob;
    const bool trusted = readJobFolderMark(folder, text);
    if (trusted) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(JobLine, 0) == 0)
                job = line.substr(std::string(JobLine).size());
            // Only names of the folder itself, of a kind the programs write (a file of another
            // kind is the user's).
            if (line.rfind(FileLine, 0) == 0) {
                const std::string name = line.substr(std::string(FileLine).size());
                const std::size_t dot = name.rfind('.');
                if (dot != std::string::npos && tav::isJobFileKind(name.substr(dot + 1)))
                    old.insert(name);
            }
        }
        if (job.empty() || job.front() == '.' || job.find('/') != std::string::npos)
            job = newJob;
        // A job of another name written there before is not the one being rewritten: its
        // files, its results and the user's notes of it are never removed without a word.
        if (!tav::iequals(job, newJob))
            throw Error(folder, "the folder holds the job " + job +
                                    " that tavjob wrote before, not the job " + newJob +
                                    " being written; tavjob replaces only a job of the same "
                                    "name. Write " +
                                    newJob + " into another folder, or remove the job " + job +
                                    " (its folder) first");
    }
    // Files the runs of the job left under its name (settings, reports) go with it, and so do
    // the cases the runs kept beside it: the dynamic run's time-zero state and the last run's
    // snapshot, which a run of the new job would otherwise start from or load. Only the names
    // the programs give them, letter for letter: a file whose name differs in the case of a
    // letter is the user's. The run summary and the report's CSV files go only from a folder of
    // this one job: every job of the folder writes them, and another job's run may have left
    // them.
    const bool onlyJob = tav::report::isOnlyJobOf(folder, job);
    for (const std::string& name : folderFiles(folder))
        if (trusted ? tav::report::isLeftByRuns(name, job, onlyJob)
                    : tav::isExactJobFileName(name, newJob))
            old.insert(name);
    // Each removal goes through the job's change, which keeps the file until the new job is
    // whole. The mark stays until the new one is written over it.
    for (const std::string& name : old) {
        if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos)
            continue;
        if (!fs::is_regular_file(fs::symlink_status(fs::path(folder) / name, ec)))
            continue;
        if (!tav::deleteFile(folder + "/" + name))
            throw Error(folder + "/" + name, "the old job file cannot be removed");
    }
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
        if (!before.count(name) && name.front() != '.')
            text += FileLine + name + "\n";
    for (const auto& [id, line] : unitLines)
        if (!line.empty())
            text += "unit " + std::to_string(id) + " " + line + "\n";
    if (!tav::writeJobFolderMark(folder, text))
        throw Error(folder, "the job folder cannot be marked as written by tavjob");
}

bool lockJobFolder(const std::string& folder,
                   const std::string& job,
                   JobLock& folderLock,
                   JobLock& oldLock,
                   JobLock& newLock)
{
    std::error_code ec;
    bool made = false;
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        made = fs::create_directories(folder, ec);
        if (ec)
            throw Error(folder, "the job folder cannot be made: " + ec.message());
    }
    if (!fs::is_directory(folder, ec))
        throw Error(folder, "this is a file, not a folder");
    const auto take = [&](JobLock& lock, const std::string& code, const std::string& what) {
        std::string why;
        if (!lock.take(folder + "/" + code, why))
            throw Error(folder, what + why);
    };
    // Two tavjob writing into one folder would each remove the other's files: the folder is
    // written by one at a time.
    take(folderLock, FolderMark, "another tavjob is writing a job into this folder: ");
    std::string old, text;
    std::istringstream in(readJobFolderMark(folder, text) ? text : std::string());
    for (std::string line; std::getline(in, line);)
        if (line.rfind(JobLine, 0) == 0)
            old = line.substr(std::string(JobLine).size());
    if (!old.empty() && !tav::iequals(old, job) && old.find('/') == std::string::npos &&
        old.front() != '.')
        take(oldLock, old, "job " + old + " cannot be written: ");
    take(newLock, job, "job " + job + " cannot be written: ");
    return made;
}

void removeJobFolder(const std::string& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace tav::jobtool
