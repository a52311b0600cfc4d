// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job folder that tavjob writes.
#include "tools/tavjob/JobFolder.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/JobHistoryGather.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/reports/RunResults.h"
#include "simulation/studies/StudyScratch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace tav::jobtool {

namespace fs = std::filesystem;

namespace {

constexpr const char* FileLine = "file ";
constexpr const char* JobLine = "job ";
/// "folder <path>": the folder the mark was written in, resolved: a copy of the mark (or a second
/// name of it) in another folder, or a copy of the whole folder elsewhere, names another.
constexpr const char* FolderLine = "folder ";
/// "text escaped": the paths and names of the lines after it are written escaped (a backslash
/// doubled, a newline as \n, a tab as \t, another control character as \xHH), so that a path
/// holding a newline stays one line. A mark without it (an earlier tavjob's) is read as its lines
/// stand.
constexpr const char* EscapedLine = "text escaped";

/// The text with every backslash and control character written as an escape: a line of its
/// own whatever the path holds.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (u < 0x20 || u == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(u));
            out += hex;
        } else
            out += c;
    }
    return out;
}

/// The text of an escaped line as it was before escaping; "" with `ok` false when an escape is
/// not one escaped() writes.
std::string unescaped(const std::string& text, bool& ok)
{
    std::string out;
    ok = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\\' || next == 'n' || next == 't') {
            out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
            ++i;
        } else if (next == 'x' && i + 3 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2])) != 0 &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 3])) != 0) {
            out += char(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            ok = false;
            return {};
        }
    }
    return out;
}

/// The lines of a mark as tavjob wrote them, unescaped where the mark says its lines are
/// escaped; false when an escape is damaged (the mark is then not as tavjob wrote it).
bool markLines(const std::string& text, std::vector<std::string>& lines)
{
    lines.clear();
    bool escapes = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line == EscapedLine) {
            escapes = true;
            continue;
        }
        if (escapes && line.rfind("#", 0) != 0) {
            bool ok = true;
            line = unescaped(line, ok);
            if (!ok)
                return false;
        }
        lines.push_back(line);
    }
    return true;
}

/// The folder tavjob was started in, which the paths given to it are relative to (the program
/// moves to the job's folder as it reads the data base).
const fs::path& startDirectory()
{
    static const fs::path start = [] {
        std::error_code ec;
        const fs::path p = fs::current_path(ec);
        return ec ? fs::path() : p;
    }();
    return start;
}
// Taken as the program starts, before anything moves it.
[[maybe_unused]] const fs::path& startTaken = startDirectory();

/// The path given to tavjob made absolute from the folder it was started in.
fs::path fromStart(const std::string& path)
{
    const fs::path p(tav::nativePath(path));
    return p.is_absolute() || startDirectory().empty() ? p : startDirectory() / p;
}

/// The path resolved as it is now: absolute, its links followed, the part that does not exist
/// (yet) kept as given.
std::string resolvedPath(const std::string& path)
{
    std::error_code ec;
    fs::path p = fromStart(path);
    const fs::path resolved = fs::weakly_canonical(p, ec);
    return (ec ? p.lexically_normal() : resolved).string();
}

/// A unit's line of the description as the mark keeps it ("job.txt, line 6"), with the
/// description's path made absolute and resolved: a run started from another folder names a
/// line it can be found by.
std::string absoluteLine(const std::string& line)
{
    const std::size_t at = line.rfind(", line ");
    if (at == std::string::npos || at == 0)
        return line;
    return resolvedPath(line.substr(0, at)) + line.substr(at);
}

/// The job's list of snapshots (JOB.SNX) naming only the snapshots its runs take themselves
/// (the last run's, the time-zero state, a study's own): a run of the new job lists them again.
/// A list naming any other snapshot (one taken in the window or by the automation server) alone
/// says which snapshots of the folder are the job's, and no run writes it again.
bool listsOnlyRunSnapshots(const std::string& path, const std::string& job)
{
    std::string text;
    if (!tav::readFile(path, text))
        return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t slash = line.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? line : line.substr(slash + 1);
        if (name != job + "_Last" && name != job + "_Time0" && name != "$$$SnapShot")
            return false;
    }
    return true;
}

/// The results a run of the job writes again whatever it held before: its report, the last
/// run's snapshot and a dynamic run's state at time zero, and the job's list of snapshots when
/// it names only those. A rewrite removes them, as a run of the new job would replace them.
bool isRegeneratedByRuns(const std::string& folder, const std::string& name, const std::string& job)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string base = name.substr(0, dot), kind = name.substr(dot + 1);
    if (base == job && tav::iequals(kind, "SNX"))
        return listsOnlyRunSnapshots(folder + "/" + name, job);
    return (base == job && (tav::iequals(kind, "doc") || tav::iequals(kind, "ZEO"))) ||
           base == job + "_Last" || base == job + "_Time0";
}

/// What the entry at path is, in words ("a file", "a named pipe", ...), its links not followed.
std::string entryKind(const std::string& path)
{
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    switch (st.type()) {
    case fs::file_type::symlink:
        return "a symbolic link to something that is not a folder";
    case fs::file_type::fifo:
        return "a named pipe";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    default:
        return "a file";
    }
}

bool holdsJob(const std::set<std::string>& files)
{
    for (const std::string& f : files)
        if (f.size() > 4 && tav::iequals(f.substr(f.size() - 4), ".TLK"))
            return true;
    return false;
}

/// The unit files the job's file list numbers ("JOB.400", "JOB.A07"): among them the histories
/// of the job's dynamic runs, which no description gives again.
bool isNumberedFile(const std::string& name, const std::string& job)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot != job.size() || name.size() != dot + 4)
        return false;
    const auto digit = [&](std::size_t i) {
        return std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    };
    return (digit(dot + 1) || std::isalpha(static_cast<unsigned char>(name[dot + 1])) != 0) &&
           digit(dot + 2) && digit(dot + 3);
}

/// The files the folder holds under the job's names, whatever the case of their letters: the
/// names tavjob writes or removes for the job. The numbered ones aside: a model's data file of
/// the job ("JOB.300") that the user put there for the job is read, not written (one the job's
/// writing would replace is refused as any file it did not write is, refuseChangedFiles).
std::string jobNamedFiles(const std::set<std::string>& files, const std::string& job)
{
    std::string names;
    for (const std::string& f : files)
        if (tav::isJobFileName(f, job) && !isNumberedFile(f, job))
            names += (names.empty() ? "" : ", ") + f;
    return names;
}

/// The hidden folder where the old job's numbered files are gathered while the job's change is
/// under way, and the folder they are kept in once the new job is whole.
std::string stagingFolder(const std::string& folder, const std::string& job)
{
    return tav::historyGatheringFolder(folder, job);
}

std::string keptFolderFor(const std::string& folder, const std::string& job)
{
    return tav::historyKeptFolder(folder, job);
}

/// What prepareJobFolder gathered for the rewrite under way: the folder it is in and the names.
struct Gathered
{
    std::string staging;
    std::string job;
    std::vector<std::string> names;
    bool fileList = false; ///< the old job's file list is kept with them
    /// Gathered under a mark that is not as tavjob wrote it: tavjob's own files among them.
    bool unmarked = false;
};

Gathered& gathered()
{
    static Gathered g;
    return g;
}

/// Every file the trusted mark of the folder being rewritten lists, of any kind: the files
/// tavjob wrote there, which the new job may write again (a calculator's equation file).
std::set<std::string>& listedByMark()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

std::string absoluteFolder(const std::string& folder)
{
    std::error_code ec;
    const fs::path p = fs::absolute(fromStart(folder), ec);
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

void prepareJobFolder(const std::string& folder,
                      const std::string& newJob,
                      const std::string& description)
{
    listedByMark().clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Error(folder, "this is " + entryKind(folder) + ", not a folder");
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
    const fs::file_status markStatus = fs::symlink_status(mark, ec);
    // The description itself, under a name of the job's files (or a second name of one), is
    // never written over or removed.
    const auto descriptionAmong = [&](const std::set<std::string>& names) {
        std::error_code same;
        for (const std::string& name : names)
            if (fs::equivalent(fs::path(folder) / name, fromStart(description), same))
                return name;
        return std::string();
    };
    const auto refuseDescription = [&](const std::string& name) {
        throw Error(fromStart(description).string(),
                    "the description is the file " + name +
                        " of the folder, which writing the job " + newJob +
                        " would replace or remove; keep the description under another name "
                        "(such as " +
                        newJob + ".txt) or in another folder; nothing was written or removed");
    };
    {
        std::set<std::string> jobNamed;
        for (const std::string& name : present)
            if (tav::isJobFileName(name, newJob))
                jobNamed.insert(name);
        if (const std::string name = descriptionAmong(jobNamed); !name.empty())
            refuseDescription(name);
    }
    if (!fs::exists(markStatus)) {
        if (holdsJob(folderFiles(folder)))
            throw Error(folder, "the folder holds a job that tavjob did not write; tavjob writes "
                                "into a new folder, one without a job or one it wrote before");
        // Without the mark nothing says tavjob wrote any file here: a file under the job's
        // names (another job's drawing or records copied there, a job that lacks its settings)
        // is another's, which writing the job would replace without a copy.
        if (const std::string names = jobNamedFiles(folderFiles(folder), newJob); !names.empty())
            throw Error(folder, "the folder holds " + names + ", files of the job " + newJob +
                                    " that tavjob did not write (the folder has no mark of "
                                    "tavjob's); writing the job would replace them. Move them, "
                                    "or write the job into another folder; nothing was written "
                                    "or removed");
        return;
    }
    // Only the folder's own mark, a plain file tavjob wrote in it, says tavjob wrote the job
    // there: a link (to another folder's mark, or anywhere) says nothing of this folder.
    if (!fs::is_regular_file(markStatus))
        throw Error(mark, std::string("the mark of the folder is ") +
                              (fs::is_symlink(markStatus) ? "a link" : "not a plain file") +
                              ", not the file tavjob writes there: tavjob does not take it for "
                              "this folder's and writes no job into it. Write the job into a "
                              "new folder; nothing was written or removed");
    // The job tavjob wrote before is replaced: its files go, the user's own files stay. The
    // mark names the files to remove; one that is not as tavjob wrote it (edited, damaged, a
    // link) could name another job's files or the user's, and names nothing: only the files of
    // the job being written (which it replaces) go then, not the results of the folder's runs,
    // and those that neither the new job nor a run writes again are kept with the histories,
    // since the mark cannot say that tavjob wrote them.
    std::string text;
    std::set<std::string> old, writtenByTavjob;
    std::string job = newJob;
    bool trusted = readJobFolderMark(folder, text);
    if (trusted) {
        // A mark as tavjob wrote it, but in another folder (copied, linked by a second name, or
        // with its whole folder copied or moved): the job here is not one tavjob wrote here. A
        // mark of an earlier tavjob, which did not name its folder, names nothing.
        std::string written;
        std::vector<std::string> lines;
        if (!markLines(text, lines))
            lines.clear();
        for (const std::string& line : lines)
            if (line.rfind(FolderLine, 0) == 0)
                written = line.substr(std::string(FolderLine).size());
        if (!written.empty() && written != resolvedPath(folder))
            throw Error(mark, "the mark was written by tavjob in " + written +
                                  ", not in this folder (it is a copy or a second name of that "
                                  "mark, or this folder a copy or a move of that one): tavjob "
                                  "does not replace a job it did not write here. Write the job "
                                  "into a new folder; nothing was written or removed");
        trusted = !written.empty();
    }
    if (trusted) {
        std::vector<std::string> lines;
        (void)markLines(text, lines);
        for (const std::string& line : lines) {
            if (line.rfind(JobLine, 0) == 0)
                job = line.substr(std::string(JobLine).size());
            // Only names of the folder itself, of a kind the programs write (a file of another
            // kind is the user's).
            if (line.rfind(FileLine, 0) == 0) {
                const std::string name = line.substr(std::string(FileLine).size());
                listedByMark().insert(name);
                const std::size_t dot = name.rfind('.');
                if (dot != std::string::npos && tav::isJobFileKind(name.substr(dot + 1))) {
                    old.insert(name);
                    writtenByTavjob.insert(name);
                }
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
    // The description among the files that go (the mark lists it, or it stands under a run's
    // result's name) is refused by name before anything goes.
    if (const std::string name = descriptionAmong(old); !name.empty())
        refuseDescription(name);
    // The numbered files the old job's runs wrote (its dynamic runs' histories) are the user's
    // results, which no description gives again: they leave the job's names with the old job,
    // so that no run of the new one reads them as its own, and are kept beside it in a folder
    // of their own (with the old job's file list, which says whose each one is). They are
    // gathered in a hidden folder while the rewrite goes on, and kept once it is whole.
    // So are the other files of the job's names that tavjob did not write and that no run
    // writes again (a study, an electrolyte file, records, a snapshot or the list of the
    // job's snapshots made in the window or by a run after tavjob wrote the job): only the files
    // the mark lists and the results the runs regenerate go without a copy. A mark that is not as
    // tavjob wrote it says of no file that tavjob wrote it: every file under the job's names that
    // no run writes again is then gathered, and those the new job does not write again are kept as
    // the user's (keepGatheredFiles).
    std::vector<std::string> numbered;
    for (const std::string& name : old)
        if ((isNumberedFile(name, job) ||
             (tav::isExactJobFileName(name, job) && !isRegeneratedByRuns(folder, name, job) &&
              !tav::iequals(name, job + ".XDR"))) &&
            !writtenByTavjob.count(name) &&
            fs::is_regular_file(fs::symlink_status(fs::path(folder) / name, ec)))
            numbered.push_back(name);
    gathered() = Gathered {};
    if (!numbered.empty()) {
        const std::string staging = stagingFolder(folder, job);
        // What a cut rewrite gathered was ended with its change as the job was opened: a folder
        // or link of that name still here is the user's (or holds copies kept on purpose), and
        // is neither gathered into nor removed.
        if (fs::exists(fs::symlink_status(staging, ec)))
            throw Error(staging, "the old job's files that no description gives again are "
                                 "gathered under this name while the job is rewritten, and it "
                                 "is taken: move it; nothing was written or removed");
        fs::create_directory(staging, ec);
        if (ec)
            throw Error(staging, "the old job's numbered files cannot be kept: " + ec.message() +
                                     "; nothing was written or removed");
        const auto keep = [&](const std::string& name, bool link) {
            const fs::path from = fs::path(folder) / name, to = fs::path(staging) / name;
            std::error_code linked;
            if (link)
                fs::create_hard_link(from, to, linked);
            if (!link || linked)
                fs::copy_file(from, to, ec);
            if (ec) {
                fs::remove_all(staging, linked);
                throw Error(from.string(), "the old job's file cannot be kept: " + ec.message() +
                                               "; nothing was written or removed");
            }
        };
        for (const std::string& name : numbered)
            keep(name, true);
        // The file list that numbers them, by a copy: the new job writes its own.
        bool fileList = false;
        for (const std::string& name : folderFiles(folder))
            if (tav::iequals(name, job + ".XDR")) {
                keep(name, false);
                fileList = true;
            }
        gathered() = Gathered {staging, job, numbered, fileList, !trusted};
    }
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

std::map<std::string, FileStamp> stampFiles(const std::string& folder)
{
    std::map<std::string, FileStamp> stamps;
    for (const std::string& name : folderFiles(folder)) {
        const fs::path path = fs::path(folder) / name;
        std::error_code ec;
        if (name.front() == '.' || !fs::is_regular_file(fs::symlink_status(path, ec)))
            continue;
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec);
        if (ec)
            continue;
        stamps[name] = {std::int64_t(size), std::int64_t(time.time_since_epoch().count())};
    }
    return stamps;
}

void refuseChangedFiles(const std::string& folder,
                        const std::string& job,
                        const std::map<std::string, FileStamp>& before)
{
    const std::map<std::string, FileStamp> now = stampFiles(folder);
    std::string names;
    for (const auto& [name, stamp] : before) {
        if (listedByMark().count(name))
            continue;
        const auto it = now.find(name);
        if (it == now.end() || !(it->second == stamp))
            names += (names.empty() ? "" : ", ") + name;
    }
    if (!names.empty())
        throw Error(folder, "writing the job " + job + " would replace " + names +
                                ", which tavjob did not write; move them, or write the job into "
                                "another folder; nothing was written or removed");
}

void markJobFolder(const std::string& folder,
                   const std::string& job,
                   const std::string& source,
                   const std::set<std::string>& before,
                   const std::vector<std::pair<short, std::string>>& unitLines,
                   const tav::JobChange* change)
{
    std::string text = "# The job " + job + ", written by tavjob from " +
                       escaped(resolvedPath(source)) +
                       ".\n# tavjob removes the files below when it writes a job into this "
                       "folder again.\n" +
                       EscapedLine + "\n" + JobLine + escaped(job) + "\n";
    text += FolderLine + escaped(resolvedPath(folder)) + "\n";
    for (const std::string& name : folderFiles(folder))
        if (!before.count(name) && name.front() != '.' &&
            (!change || change->named(name) || tav::isExactJobFileName(name, job)))
            text += FileLine + escaped(name) + "\n";
    for (const auto& [id, line] : unitLines)
        if (!line.empty())
            text += "unit " + std::to_string(id) + " " + escaped(absoluteLine(line)) + "\n";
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
        throw Error(folder, "this is " + entryKind(folder) + ", not a folder");
    const auto take = [&](JobLock& lock, const std::string& code, const std::string& what) {
        std::string why;
        if (!lock.take(folder + "/" + code, why))
            throw Error(folder, what + why);
    };
    // Two tavjob writing into one folder would each remove the other's files: the folder is
    // written by one at a time. Its lock refused for another reason (an entry of the folder
    // that is a link or a pipe) says that reason, not another tavjob.
    {
        std::string why;
        if (!folderLock.take(folder + "/" + FolderMark, why))
            throw Error(folder, (folderLock.refusedByHolder()
                                     ? "another tavjob is writing a job into this folder: "
                                     : "no job is written into this folder: ") +
                                    why);
    }
    std::string old, text;
    std::vector<std::string> lines;
    if (readJobFolderMark(folder, text))
        (void)markLines(text, lines);
    for (const std::string& line : lines)
        if (line.rfind(JobLine, 0) == 0)
            old = line.substr(std::string(JobLine).size());
    if (!old.empty() && !tav::iequals(old, job) && old.find('/') == std::string::npos &&
        old.front() != '.')
        take(oldLock, old, "job " + old + " cannot be written: ");
    take(newLock, job, "job " + job + " cannot be written: ");
    // The locks taken, what a cut program left of the job's change is ended; the folder's mark
    // then is the job's as that change left it.
    if (!old.empty() && old.find('/') == std::string::npos && old.front() != '.')
        for (const std::string& ended : tav::endLeftoversOfCutPrograms(folder, old))
            std::printf("tavjob: %s\n", ended.c_str());
    return made;
}

std::string keepGatheredFiles(const std::string& folder)
{
    Gathered g = gathered();
    gathered() = Gathered {};
    if (g.staging.empty())
        return {};
    std::error_code ec;
    // Gathered under a mark that is not as tavjob wrote it, which says of no file that tavjob
    // wrote it: the files the new job wrote again replace the old ones, as the job's own files
    // are replaced; every other one is kept as the user's.
    if (g.unmarked) {
        std::vector<std::string> notWritten;
        for (const std::string& name : g.names)
            if (fs::is_regular_file(fs::symlink_status(fs::path(folder) / name, ec)))
                fs::remove(fs::path(g.staging) / name, ec);
            else
                notWritten.push_back(name);
        g.names = notWritten;
        if (g.names.empty()) {
            fs::remove_all(g.staging, ec);
            return {};
        }
    }
    const std::string kept = keptFolderFor(folder, g.job);
    fs::rename(g.staging, kept, ec);
    const auto list = [](const std::vector<std::string>& items) {
        std::string names;
        for (std::size_t k = 0; k < items.size(); ++k)
            names += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
        return names;
    };
    std::vector<std::string> numbered, others;
    for (const std::string& name : g.names)
        (isNumberedFile(name, g.job) ? numbered : others).push_back(name);
    std::string what;
    if (!numbered.empty())
        what = "the old job's numbered files, the histories of its runs (" + list(numbered) + ")";
    if (!others.empty())
        what += std::string(what.empty() ? "the old job's" : ", and its") +
                (g.unmarked ? " files that the new job does not write again and no run "
                              "writes again, which the folder's damaged mark cannot say tavjob "
                              "wrote ("
                            : " files that tavjob did not write and no run writes again (") +
                list(others) + ")";
    if (ec)
        return what + " are kept in " + g.staging + " (it could not be renamed " + kept + ": " +
               ec.message() + ")";
    return what + ", are kept in " + kept + (g.fileList ? " with its file list" : "") +
           "; the new job does not read them";
}

void dropGatheredFiles()
{
    Gathered g = gathered();
    gathered() = Gathered {};
    std::error_code ec;
    if (!g.staging.empty())
        fs::remove_all(g.staging, ec);
}

void removeJobFolder(const std::string& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace tav::jobtool
