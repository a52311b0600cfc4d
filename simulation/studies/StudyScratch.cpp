// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The studies' snapshot and its note.
#include "simulation/studies/StudyScratch.h"

#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/JobHistoryGather.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

namespace tav {

namespace fs = std::filesystem;

namespace {

constexpr const char* FileLine = "file ";

/// The name in capitals: the note names a file whatever the case of its letters.
std::string upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

/// The name without its extension (the part from its last dot on).
std::string stemOf(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool isScratchName(const std::string& name)
{
    return iequals(stemOf(name), StudyScratchSnapshot);
}

/// The names of the folder's entries under the snapshot's name.
std::vector<std::string> scratchNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(withSlash(folder)), ec), end; !ec && it != end;
         it.increment(ec))
        if (const std::string name = it->path().filename().string(); isScratchName(name))
            names.push_back(name);
    return names;
}

/// What a note says: the study file, the process that runs the study and when the note was
/// first written ("" in a note of an older program), and the files its snapshot writes.
struct Note
{
    std::string study;
    std::string pid;
    std::string begun;
    std::set<std::string> files;
    /// The files named as the study's process names what it writes whole beside a file
    /// ("NAME.tmp<pid>") that were in the folder before the note was first written: the
    /// user's, whatever becomes of their times when the folder is copied.
    std::set<std::string> before;
    /// The note says which of them were there (a note of an older program, or one cut before
    /// that list was whole, does not).
    bool looked = false;
};

constexpr const char* PidLine = "pid ";
constexpr const char* BegunLine = "begun ";
constexpr const char* BeforeLine = "there ";
constexpr const char* LookedLine = "looked";

bool readNote(const std::string& path, Note& note)
{
    std::error_code ec;
    std::string text;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || !readFile(path, text))
        return false;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, note.study);
    // Only whole lines: a note cut as it was first written names no more than it holds whole.
    while (std::getline(lines, line) && !lines.eof()) {
        if (line.rfind(FileLine, 0) == 0 && line.size() > std::string(FileLine).size())
            note.files.insert(upper(line.substr(std::string(FileLine).size())));
        else if (line.rfind(PidLine, 0) == 0)
            note.pid = line.substr(std::string(PidLine).size());
        else if (line.rfind(BegunLine, 0) == 0)
            note.begun = line.substr(std::string(BegunLine).size());
        else if (line.rfind(BeforeLine, 0) == 0)
            note.before.insert(line.substr(std::string(BeforeLine).size()));
        else if (line == LookedLine)
            note.looked = true;
    }
    return true;
}

std::string noteText(const Note& note)
{
    std::string text = note.study + "\n";
    if (!note.pid.empty())
        text += PidLine + note.pid + "\n";
    if (!note.begun.empty())
        text += BegunLine + note.begun + "\n";
    for (const std::string& name : note.before)
        text += BeforeLine + name + "\n";
    if (note.looked)
        text += std::string(LookedLine) + "\n";
    for (const std::string& name : note.files)
        text += FileLine + name + "\n";
    return text;
}

bool writeNote(const std::string& path, const Note& note)
{
    return writeFileAtomic(path, noteText(note));
}

/// Writes a note where there is none, straight under its name: a program ended as it writes
/// it leaves no file beside it that no note names (the note, cut, names its process and no
/// snapshot file has been written yet). Where a note is there, it is replaced whole.
bool writeFirstNote(const std::string& path, const Note& note)
{
    std::FILE* out = openFileToWrite(path, "wxe");
    if (!out)
        return errno == EEXIST && writeNote(path, note);
    const std::string text = noteText(note);
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (closeWrittenFile(out) == 0 && written)
        return true;
    (void)deleteFile(path);
    return false;
}

/// The names of the files the snapshot writes for the job `code` of `folder` as the job's files
/// are now: one for each of the job's files of the kinds the programs write, under its own
/// extension, and its marker.
std::set<std::string> snapshotFileNames(const std::string& folder, const std::string& code)
{
    std::set<std::string> files {upper(std::string(StudyScratchSnapshot) + ".SNC")};
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(withSlash(folder)), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos && iequals(name.substr(0, dot), code) &&
            isJobFileKind(name.substr(dot + 1)))
            files.insert(upper(std::string(StudyScratchSnapshot) + name.substr(dot)));
    }
    return files;
}

/// The names in `folder` that end as the files the process `pid` writes whole beside a file's
/// name before it renames them over it.
std::vector<std::string> halfWrittenNames(const std::string& folder, const std::string& pid)
{
    std::vector<std::string> names;
    const std::string tail = halfWrittenTail(pid);
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(withSlash(folder)), ec), end; !ec && it != end;
         it.increment(ec))
        if (const std::string name = it->path().filename().string();
            name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            names.push_back(name);
    return names;
}

/// The files that the writers of the platform were writing whole beside a name the note names
/// (the snapshot's files, and the note itself) in the study's process as its program ended:
/// named after the file and that process, and not in the folder before the note was first
/// written (the note lists those, as the user's, so that a copy of the folder, which gives
/// every file new times, keeps them), nor last written before it.
std::vector<std::string>
halfWrittenFiles(const std::string& folder, const std::string& code, const Note& note)
{
    std::vector<std::string> half;
    if (!note.looked || note.pid.empty() ||
        !std::all_of(note.pid.begin(), note.pid.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return half;
    long long ticks = 0;
    if (!(std::istringstream(note.begun) >> ticks))
        return half;
    // The file system's clock may trail the program's by a tick.
    const fs::file_time_type begun =
        fs::file_time_type(fs::file_time_type::duration(ticks)) - std::chrono::milliseconds(100);
    const std::string tail = halfWrittenTail(note.pid);
    const std::string ownNote = "." + code + ".study";
    for (const std::string& name : halfWrittenNames(folder, note.pid)) {
        if (note.before.count(name))
            continue;
        const std::string base = name.substr(0, name.size() - tail.size());
        if (base != ownNote && !note.files.count(upper(base)))
            continue;
        const fs::path path = fs::path(withSlash(folder)) / name;
        std::error_code one;
        if (!fs::is_regular_file(fs::symlink_status(path, one)))
            continue;
        const fs::file_time_type written = fs::last_write_time(path, one);
        if (!one && written >= begun)
            half.push_back(name);
    }
    return half;
}

} // namespace

std::string studyScratchNameFault(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    if (!isScratchName(slash == std::string::npos ? name : name.substr(slash + 1)))
        return {};
    return "the name " + std::string(StudyScratchSnapshot) +
           " is reserved: it is the snapshot the studies take of the job and remove, so a "
           "snapshot under it would be lost; choose another name";
}

std::string studyScratchFiles(const std::string& folder)
{
    std::string names;
    for (const std::string& name : scratchNames(folder))
        names += (names.empty() ? "" : ", ") + withSlash(folder) + name;
    return names;
}

std::string studyScratchNote(const std::string& folder, const std::string& code)
{
    return withSlash(folder) + "." + code + ".study";
}

bool writeStudyScratchNote(const std::string& folder,
                           const std::string& code,
                           const std::string& studyFile,
                           std::string& why)
{
    // The snapshot copies the job's files of the kinds the programs write, each under its own
    // extension, and writes its marker.
    Note written;
    written.study = studyFile;
    written.files = snapshotFileNames(folder, code);
    written.pid = writerProcess();
    written.begun = std::to_string(fs::file_time_type::clock::now().time_since_epoch().count());
    // The files named as this process names its half-written ones that are there already are
    // the user's: the note lists them before the study writes anything.
    for (const std::string& name : halfWrittenNames(folder, written.pid))
        written.before.insert(name);
    written.looked = true;
    const std::string note = studyScratchNote(folder, code);
    std::error_code ec;
    if (writeFirstNote(note, written))
        return true;
    why = "the note " + note + " that marks its snapshot as the program's cannot be written";
    (void)fs::remove(note, ec);
    return false;
}

bool beginStudyScratchNote(const std::string& folder,
                           const std::string& code,
                           const std::string& studyFile,
                           std::string& fault)
{
    fault.clear();
    const std::string note = studyScratchNote(folder, code);
    if (Note found; readNote(note, found)) {
        // Written before the study made files of its own (its calculation sequence): the note
        // names what the snapshot writes for them too, before it writes it.
        const std::set<std::string> now = snapshotFileNames(folder, code);
        if (std::includes(found.files.begin(), found.files.end(), now.begin(), now.end()))
            return false;
        found.files.insert(now.begin(), now.end());
        // The note is replaced whole through a file beside it: one of that name already there
        // is not this program's to write over, and a snapshot the note would not name is not
        // taken.
        const std::string beside = note + halfWrittenTail(writerProcess());
        std::error_code ec;
        if (fs::exists(fs::symlink_status(beside, ec)))
            fault =
                "the note " + note +
                " that names the files of its snapshot cannot be brought up to date: " + beside +
                ", which this program writes the note through, is already there and is "
                "not the program's to write over; rename or remove it first";
        else if (!writeNote(note, found))
            fault = "the note " + note +
                    " that names the files of its snapshot cannot be brought up to date (" +
                    std::strerror(errno) + ")";
        return false;
    }
    // A file under the snapshot's name that no note names as the study's (the user's) would be
    // written over by the snapshot and removed with it: the study is not run.
    if (const std::string held = studyScratchFiles(folder); !held.empty()) {
        fault = "it takes its snapshot of the job as " + withSlash(folder) + StudyScratchSnapshot +
                ", and " + held +
                " already there would be written over and removed; rename or remove it first";
        return false;
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(note, ec)))
        return false;
    std::string why;
    return writeStudyScratchNote(folder, code, studyFile, why);
}

void noteStudyScratchTaken(const std::string& folder, const std::string& code)
{
    const std::string note = studyScratchNote(folder, code);
    Note found;
    if (!readNote(note, found))
        return;
    const std::size_t named = found.files.size();
    for (const std::string& name : scratchNames(folder))
        found.files.insert(upper(name));
    if (found.files.size() != named)
        (void)writeNote(note, found);
}

void endStudyScratchNote(const std::string& folder, const std::string& code)
{
    std::error_code ec;
    if (scratchNames(folder).empty())
        fs::remove(studyScratchNote(folder, code), ec);
}

std::string removeCutStudyScratch(const std::string& folder, const std::string& code)
{
    const std::string note = studyScratchNote(folder, code);
    Note found;
    if (!readNote(note, found))
        return {};
    const std::set<std::string>& named = found.files;
    std::size_t removed = 0;
    std::string failed, others;
    for (const std::string& name : scratchNames(folder)) {
        const fs::path path = fs::path(withSlash(folder)) / name;
        std::error_code one;
        if (!named.count(upper(name)) || !fs::is_regular_file(fs::symlink_status(path, one)))
            others += (others.empty() ? "" : ", ") + path.string();
        else if (fs::remove(path, one))
            ++removed;
        else
            failed += (failed.empty() ? "" : ", ") + path.string();
    }
    // The user's files named like the study's half-written ones, there before it: named.
    std::string before;
    const std::string tail = halfWrittenTail(found.pid);
    for (const std::string& name : found.before) {
        const std::string base = name.substr(0, name.size() - std::min(name.size(), tail.size()));
        std::error_code one;
        if ((base == "." + code + ".study" || found.files.count(upper(base))) &&
            fs::is_regular_file(fs::symlink_status(fs::path(withSlash(folder)) / name, one)))
            before += (before.empty() ? "" : ", ") + withSlash(folder) + name;
    }
    std::string halves;
    for (const std::string& name : halfWrittenFiles(folder, code, found)) {
        const fs::path path = fs::path(withSlash(folder)) / name;
        std::error_code one;
        if (fs::remove(path, one))
            halves += (halves.empty() ? "" : ", ") + path.string();
        else
            failed += (failed.empty() ? "" : ", ") + path.string();
    }
    const std::string snapshot = withSlash(folder) + StudyScratchSnapshot;
    if (!failed.empty())
        return "The snapshot " + snapshot +
               " that a study of the job left when its program ended could not all be removed: " +
               failed + ".";
    std::error_code ec;
    fs::remove(note, ec);
    std::string said;
    if (removed > 0)
        said = "The snapshot " + snapshot +
               " that a study of the job took before its program ended in the middle of it was "
               "removed (" +
               std::to_string(removed) + " file(s)).";
    if (!halves.empty())
        said += std::string(said.empty() ? "" : " ") +
                "The files a study of the job was writing when its program ended were removed: " +
                halves + ".";
    if (!others.empty())
        said += std::string(said.empty() ? "" : " ") + "Under the name " + snapshot + ", " +
                others + " stayed: the study's note does not name them as its snapshot's.";
    if (!before.empty())
        said += std::string(said.empty() ? "" : " ") + before +
                (before.find(", ") == std::string::npos
                     ? " stayed: it was there before the study began, so it is not a file the "
                       "study was writing."
                     : " stayed: they were there before the study began, so they are not files "
                       "the study was writing.");
    return said;
}

std::vector<std::string> endLeftoversOfCutPrograms(const std::string& folder,
                                                   const std::string& code)
{
    std::vector<std::string> said;
    std::string bare = folder;
    while (bare.size() > 1 && (bare.back() == '/' || bare.back() == '\\'))
        bare.pop_back();
    if (code.empty() || code.front() == '.' || code.find('/') != std::string::npos)
        return said;
    if (const std::string ended = endHistoryGatheringLeft(bare, code); !ended.empty())
        said.push_back(ended);
    if (const std::string removed = removeCutStudyScratch(folder, code); !removed.empty())
        said.push_back(removed);
    return said;
}

} // namespace tav
