// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The studies' snapshot and its note.
#include "simulation/studies/StudyScratch.h"

#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/JobHistoryGather.h"
#include "platform/Strings.h"

#include <cctype>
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

/// The study file and the files the note names.
bool readNote(const std::string& path, std::string& study, std::set<std::string>& files)
{
    std::error_code ec;
    std::string text;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || !readFile(path, text))
        return false;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, study);
    while (std::getline(lines, line))
        if (line.rfind(FileLine, 0) == 0 && line.size() > std::string(FileLine).size())
            files.insert(upper(line.substr(std::string(FileLine).size())));
    return true;
}

bool writeNote(const std::string& path,
               const std::string& study,
               const std::set<std::string>& files)
{
    std::string text = study + "\n";
    for (const std::string& name : files)
        text += FileLine + name + "\n";
    return writeFileAtomic(path, text);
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
    const std::string note = studyScratchNote(folder, code);
    if (writeNote(note, studyFile, files))
        return true;
    why = "the note " + note + " that marks its snapshot as the program's cannot be written";
    (void)fs::remove(note, ec);
    return false;
}

bool beginStudyScratchNote(const std::string& folder,
                           const std::string& code,
                           const std::string& studyFile)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(studyScratchNote(folder, code), ec)) ||
        !scratchNames(folder).empty())
        return false;
    std::string why;
    return writeStudyScratchNote(folder, code, studyFile, why);
}

void noteStudyScratchTaken(const std::string& folder, const std::string& code)
{
    const std::string note = studyScratchNote(folder, code);
    std::string study;
    std::set<std::string> files;
    if (!readNote(note, study, files))
        return;
    for (const std::string& name : scratchNames(folder))
        files.insert(upper(name));
    (void)writeNote(note, study, files);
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
    std::string study;
    std::set<std::string> named;
    if (!readNote(note, study, named))
        return {};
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
    if (!others.empty())
        said += std::string(said.empty() ? "" : " ") + "Under the name " + snapshot + ", " +
                others + " stayed: the study's note does not name them as its snapshot's.";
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
