// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's file list, case and snapshot file sets, copy-stream list and single-file services.
#include "engine/casefiles.h"

#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <strings.h>
#include <vector>

namespace {

/// Highest file number that the list's name form can hold ("Z99").
constexpr int MaxFileNumber = 3599;

/// Longest file-number field that the list is read with. The list writes three characters; a
/// longer field would make a file name that the callers' name buffers cannot hold.
constexpr std::size_t MaxNumberField = 8;

/// Longest kind read from the list (kinds are short words such as "INIT" or "$BPRF").
constexpr std::size_t MaxListKind = 16;

struct ListEntry
{
    short owner;
    short sub;
    std::string kind;
    std::string number;
};

std::string code()
{
    return infile;
}

std::string listPath(const std::string& jobWithoutExtension)
{
    return tav::resolveCase(jobWithoutExtension + ".XDR");
}

std::string ownListPath()
{
    return tav::resolveCase(Get_Job_File((code() + ".XDR").c_str()));
}

bool parseShort(const std::string& token, short& value)
{
    char* end = nullptr;
    const long v = std::strtol(token.c_str(), &end, 10);
    if (token.empty() || *end != '\0')
        return false;
    value = short(v);
    return true;
}

/// The list's entries up to the end or the first group of four fields that does not read. An
/// entry whose kind or file number is longer than the list ever writes ends the list there, with a
/// message naming the file.
std::vector<ListEntry> readList(const std::string& path, bool* refused = nullptr)
{
    if (refused)
        *refused = false;
    std::vector<ListEntry> entries;
    std::string text;
    if (!tav::readFile(path, text))
        return entries;
    std::istringstream in(text);
    std::string f[4];
    while (in >> f[0] >> f[1] >> f[2] >> f[3]) {
        ListEntry e;
        if (!parseShort(f[0], e.owner) || !parseShort(f[1], e.sub))
            break;
        if (f[2].size() > MaxListKind || f[3].size() > MaxNumberField) {
            tav::host().messageBox("The job's file list " + path + " holds an entry " +
                                       std::to_string(entries.size() + 1) +
                                       " with a kind or file number too long to be a file name; "
                                       "the entries from it on are not used.",
                                   "Error", tav::MbOk | tav::MbIconError);
            if (refused)
                *refused = true;
            break;
        }
        e.kind = f[2];
        e.number = f[3];
        entries.push_back(std::move(e));
    }
    return entries;
}

const ListEntry*
findEntry(const std::vector<ListEntry>& entries, short id, short sub, const std::string& kind)
{
    for (const auto& e : entries)
        if (e.owner == id && e.sub == sub && e.kind == kind)
            return &e;
    return nullptr;
}

/// The file number as the list writes it: three digits to 999, then a letter and two digits.
std::string numberText(int number)
{
    char text[8];
    if (number < 1000)
        std::snprintf(text, sizeof text, "%03u", unsigned(number));
    else
        std::snprintf(text, sizeof text, "%c%02u",
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[(number - 1000) / 100],
                      unsigned((number - 1000) % 100));
    return text;
}

void copyOut(char* out, const std::string& text)
{
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
}

std::string kindText(const char* kind)
{
    return kind ? std::string(kind) : std::string();
}

std::string withoutExtension(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    const auto sep = path.find_last_of("/\\");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return path;
    return path.substr(0, dot);
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// Folder and base name of a case base path.
std::pair<std::string, std::string> splitBase(const std::string& base)
{
    const std::string native = tav::nativePath(base);
    const auto sep = native.find_last_of('/');
    if (sep == std::string::npos)
        return {".", native};
    return {sep == 0 ? "/" : native.substr(0, sep), native.substr(sep + 1)};
}

/// The extensions of the files named base + "." + extension (one extension, no further dot).
/// True when `file` is a file of the case `name` as the programs name the files they write:
/// the case's name exactly, a dot, and a kind of job file spelled in capitals alone or in small
/// letters alone. A name in other letters ("JOB_last.STR", "JOB.Xml") is a user's file.
bool isCaseFileName(const std::string& file, const std::string& name)
{
    if (file.size() <= name.size() + 1 || file.compare(0, name.size(), name) != 0 ||
        file[name.size()] != '.')
        return false;
    const std::string ext = file.substr(name.size() + 1);
    if (ext.find('.') != std::string::npos || !tav::isJobFileKind(ext))
        return false;
    const auto all = [&](int (*is)(int)) {
        return std::all_of(ext.begin(), ext.end(), [&](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) == 0 ||
                   is(static_cast<unsigned char>(c)) != 0;
        });
    };
    return all(std::isupper) || all(std::islower);
}

/// The extensions of the case files of `base` (isCaseFileName), by the case's name as its files
/// spell it: the name as given, or, when no file is spelled so, as the first file found.
std::vector<std::string> caseExtensions(const std::string& base)
{
    // Named copies rather than a structured binding: the lambda below captures the name.
    const auto parts = splitBase(base);
    const std::string folder = parts.first, name = parts.second;
    const std::vector<std::string> found = tav::findFiles(folder, name + ".*");
    std::string stem = name;
    if (!found.empty() && std::none_of(found.begin(), found.end(), [&](const std::string& f) {
            return f.compare(0, name.size() + 1, name + ".") == 0;
        }))
        stem = found.front().substr(0, name.size());
    std::vector<std::string> extensions;
    for (const auto& file : found)
        if (isCaseFileName(file, stem))
            extensions.push_back(file.substr(stem.size() + 1));
    return extensions;
}

void createFolderOf(const std::string& base)
{
    const std::string native = tav::nativePath(base);
    const auto sep = native.find_last_of('/');
    if (sep != std::string::npos && sep > 0)
        tav::createDirectory(native.substr(0, sep));
}

bool copyOver(const std::string& from, const std::string& to)
{
    // Under the case's own name as written: a user's file whose name differs in a letter's case
    // is never written over.
    return tav::copyFile(tav::resolveCase(from), tav::nativePath(to), false, true);
}

tav::FileDialogFunction fileDialog = nullptr;

} // namespace

namespace tav {

short checkFileList(const std::string& path,
                    const std::string& stem,
                    short id,
                    short sub,
                    const std::string& kind,
                    char* out,
                    bool* blankKind)
{
    if (blankKind)
        *blankKind = false;
    bool refused = false;
    const std::vector<ListEntry> entries = readList(path, &refused);
    if (const ListEntry* e = findEntry(entries, id, sub, kind)) {
        copyOut(out, stem + "." + e->number);
        return 1;
    }
    if (refused || kind.size() > MaxListKind) {
        // A number handed out now could be one that the unread rest of the list already uses.
        copyOut(out, "");
        return 0;
    }
    int number = 400 + int(entries.size());
    if (number >= 980)
        number += 10;
    if (number > MaxFileNumber) {
        // The name form ends at Z99: a further entry cannot be named, so no file is handed out.
        tav::host().messageBox("The file list " + path + " is full: no file can be added for " +
                                   std::to_string(id) + " " + kind + ".",
                               "Error", tav::MbOk | tav::MbIconError);
        copyOut(out, "");
        return 0;
    }
    if (kind.empty() && blankKind)
        *blankKind = true;
    const std::string numberStr = numberText(number);
    // Written in place: through the platform, so that a change of the job's files keeps the
    // list as it was.
    if (std::FILE* f = tav::openFileToWrite(path, "a")) {
        std::fprintf(f, "%4d %4d %4s %s\n", int(id), int(sub), kind.empty() ? "NULL" : kind.c_str(),
                     numberStr.c_str());
        // A line the disk did not take leaves the list naming no file, or half of one.
        const bool failed = std::ferror(f) != 0;
        if (tav::closeWrittenFile(f) != 0 || failed)
            tav::fileWriteFailed(path, errno);
    }
    copyOut(out, stem + "." + numberStr);
    return 0;
}

} // namespace tav

short Check_File_List(short id, short sub, const char* kind, char* out)
{
    return tav::checkFileList(ownListPath(), code(), id, sub, kindText(kind), out);
}

short Check_Exsisting_File_List(short id, short sub, const char* kind, char* out)
{
    const std::vector<ListEntry> entries = readList(ownListPath());
    if (const ListEntry* e = findEntry(entries, id, sub, kindText(kind))) {
        copyOut(out, code() + "." + e->number);
        return 1;
    }
    return 0;
}

short Check_Source_File_List(const char* job, short id, short sub, const char* kind, char* out)
{
    const std::string base = withoutExtension(tav::nativePath(job ? job : ""));
    const std::vector<ListEntry> entries = readList(listPath(base));
    if (const ListEntry* e = findEntry(entries, id, sub, kindText(kind))) {
        const std::string name = base + "." + e->number;
        if (name.size() >= std::size_t(MaxSourceListName)) {
            tav::host().messageBox("The job " + base +
                                       " has a name too long to copy its files from.",
                                   "Error", tav::MbOk | tav::MbIconError);
            return 0;
        }
        copyOut(out, name);
        return 1;
    }
    return 0;
}

namespace {
tav::UnitFileOpener previousOpener = nullptr;

/// The path of a unit's file of a kind, as the job's file list names it; empty where the list
/// names none.
std::string unitFilePath(short id, const char* kind)
{
    char name[200];
    Check_File_List(id, 0, kind, name);
    if (name[0] == '\0')
        return {};
    return tav::resolveCase(Get_Job_File(name));
}
} // namespace

void tav::setPreviousUnitFileOpener(UnitFileOpener opener)
{
    previousOpener = opener;
}

std::FILE* KVDIRfopen(short id, const char* kind, const char* mode)
{
    if (previousOpener && tav::previousEngineRules())
        return previousOpener(id, kind, mode);
    const std::string path = unitFilePath(id, kind);
    if (path.empty())
        return nullptr;
    // A unit's file written (its history appended, its data written again) goes through the
    // platform, so that a change of the job's files keeps it as it was.
    if (mode && std::strpbrk(mode, "wa+"))
        return tav::openFileToWrite(path, mode);
    return std::fopen(path.c_str(), mode);
}

std::FILE* KVDIRreplace(short id, const char* kind, const char* mode)
{
    if (previousOpener && tav::previousEngineRules())
        return previousOpener(id, kind, mode);
    const std::string path = unitFilePath(id, kind);
    return path.empty() ? nullptr : tav::openFileToReplace(path, mode);
}

int KVDIRopen(short id, const char* kind, int flags, int pmode)
{
    const std::string path = unitFilePath(id, kind);
    return path.empty() ? -1 : tav::fileOpen(path.c_str(), flags, pmode);
}

short open_KVDIR_binary(short id, const char* kind, short* not_empty)
{
    if (not_empty)
        *not_empty = 0;
    char name[200];
    Check_File_List(id, 0, kind, name);
    if (name[0] == '\0')
        return -1;
    return open_binary(Get_Job_File(name), not_empty);
}

int removeFileKVDIR(CDIR_FILETYPE, short id, const char* kind)
{
    char name[200];
    if (!Check_Exsisting_File_List(id, 0, kind, name))
        return 0;
    const std::string path = tav::resolveCase(Get_Job_File(name));
    if (!tav::fileExists(path))
        return -1;
    return tav::deleteFile(path) ? 0 : -1;
}

int KVDIRfcopy(short from_id, short to_id, const char* kind)
{
    char from[200];
    char to[200];
    if (!Check_Exsisting_File_List(from_id, 0, kind, from))
        return 1;
    Check_File_List(to_id, 0, kind, to);
    const std::string source = Get_Job_File(from);
    const std::string target = Get_Job_File(to);
    return to[0] != '\0' && copyOver(source, target) ? 0 : 1;
}

int KVDIR2fcopy(const char* other_job, short from_id, short to_id, const char* kind)
{
    char from[MaxSourceListName];
    char to[200];
    if (!Check_Source_File_List(other_job, from_id, 0, kind, from))
        return 1;
    Check_File_List(to_id, 0, kind, to);
    return to[0] != '\0' && copyOver(from, Get_Job_File(to)) ? 0 : 1;
}

int rename26FileKVDIR(const char*, CDIR_FILETYPE, short, const char*)
{
    return 0;
}

void Rename_Aux_File(short old_id, short new_id)
{
    const std::string path = ownListPath();
    bool refused = false;
    const std::vector<ListEntry> entries = readList(path, &refused);
    if (refused)
        return; // rewriting only the entries read would drop the rest of the list
    std::string text;
    for (const auto& e : entries) {
        char line[200];
        std::snprintf(line, sizeof line, "%4d %4d %4s %s\n",
                      int(e.owner == old_id ? new_id : e.owner), int(e.sub), e.kind.c_str(),
                      e.number.c_str());
        text += line;
    }
    // Rewritten through a temporary file, so a failed write leaves the old list.
    tav::writeFileAtomic(path, text);
}

short ConvertNonStdFiles(const char* stem, short id, short sub, char* out)
{
    const std::string s = stem ? stem : "";
    char old[300];
    if (sub > 0)
        std::snprintf(old, sizeof old, "%s%d.%d", s.c_str(), int(id), int(sub));
    else if (s == "$DC")
        std::snprintf(old, sizeof old, "%s%d.HPF", s.c_str(), int(id));
    else if (s == "$BPRF")
        std::snprintf(old, sizeof old, "%s%d.0", s.c_str(), int(id));
    else
        std::snprintf(old, sizeof old, "%s%d", s.c_str(), int(id));
    const std::string oldPath = Get_Job_File(old);
    if (!tav::fileExists(oldPath)) {
        copyOut(out, old);
        return 0;
    }
    Check_File_List(id, sub, s.c_str(), out);
    const std::string newPath = Get_Job_File(out);
    if (tav::fileExists(newPath))
        return 1;
    return copyOver(oldPath, newPath) ? 1 : 0;
}

namespace {

/// Copies the case files of from_base to to_base (each extension in the letters it was found in,
/// so that a case's files are named as the job's own are and a case-sensitive folder does not
/// take two drawings of one case), without the snapshot markers; the copier of each file given. The
/// folder of the target is made when the first copy fails. Only the kinds of file the programs
/// write for a case are the case's: a file of the user's under its name is neither copied nor
/// written over.
template <class Copier>
void copyCaseFiles(const std::string& to, const std::string& from, Copier copier)
{
    bool first = true;
    for (const auto& ext : caseExtensions(from)) {
        const std::string e = upper(ext);
        if (e == "SNC" || e == "SNX" || !tav::isJobFileKind(ext))
            continue;
        const std::string source = from + "." + ext;
        const std::string target = to + "." + ext;
        if (!copier(source, target) && first) {
            createFolderOf(to);
            copier(source, target);
        }
        first = false;
    }
}

/// A copy that is written whole or not at all (beside the target, then renamed over it).
bool copyWhole(const std::string& from, const std::string& to)
{
    return tav::copyFileWhole(tav::resolveCase(from), tav::nativePath(to), true);
}

} // namespace

void Copy_Case_Files(const char* to_base, const char* from_base)
{
    copyCaseFiles(to_base ? to_base : "", from_base ? from_base : "", copyOver);
}

void Keep_Case_Copy(const char* to_base, const char* from_base)
{
    copyCaseFiles(to_base ? to_base : "", from_base ? from_base : "", copyWhole);
}

void DynaSnapShot(const char* to_base, const char* from_base)
{
    static const char* const skipped[] = {"VQX", "XLS", "CSV", "DOC", "SNC", "SNX"};
    const std::string from = from_base ? from_base : "";
    const std::string to = to_base ? to_base : "";
    for (const auto& ext : caseExtensions(from)) {
        const std::string e = upper(ext);
        // Only the job's own kinds of file: a file of the user's beside the job is no part of
        // its state, and a snapshot's files are removed by their kinds.
        if (std::find(std::begin(skipped), std::end(skipped), e) != std::end(skipped) ||
            !tav::isJobFileKind(ext))
            continue;
        const std::string source = from + "." + ext;
        const std::string target = to + "." + ext;
        // A snapshot is a copy that no handle holds open: each file whole or not at all.
        if (!copyWhole(source, target)) {
            createFolderOf(to);
            copyWhole(source, target);
        }
    }
}

namespace {

/// Removes the files of the case `base` that the programs wrote (isCaseFileName: the case's name
/// exactly, never a file whose name differs in a letter's case, and only the kinds of job file),
/// those of the kinds `skipped` aside.
void deleteCaseFiles(const char* base, std::initializer_list<const char*> skipped)
{
    const std::string b = base ? base : "";
    const auto [folder, name] = splitBase(b);
    for (const auto& file : tav::findFiles(folder, name + ".*")) {
        if (!isCaseFileName(file, name))
            continue;
        const std::string e = upper(file.substr(name.size() + 1));
        if (std::none_of(skipped.begin(), skipped.end(), [&](const char* k) { return e == k; }))
            tav::deleteFile(folder + "/" + file);
    }
}

} // namespace

void Delete_Case_Files(const char* base)
{
    deleteCaseFiles(base, {});
}

void Delete_Snapshot_Files(const char* base)
{
    // The kinds DynaSnapShot never copies into a snapshot: a file of them under the snapshot's
    // name is a user's.
    deleteCaseFiles(base, {"VQX", "DOC"});
}

std::string
Case_Files_Fault(const char* to_base, const char* from_base, std::string* path, int* error)
{
    const std::string to = to_base ? to_base : "";
    const std::string from = from_base ? from_base : "";
    const auto [folder, name] = splitBase(to);
    std::vector<std::string> targets;
    // The entries of the case as they are, folders and links among them, then the names the
    // copy would write.
    for (const auto& entry : tav::findFiles(folder, name + ".*", true))
        if (isCaseFileName(entry, name))
            targets.push_back(folder + "/" + entry);
    if (!from.empty())
        for (const auto& ext : caseExtensions(from))
            if (tav::isJobFileKind(ext))
                targets.push_back(tav::nativePath(to + "." + ext));
    for (const auto& target : targets) {
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(target, ec).type();
        if (ec || type == std::filesystem::file_type::not_found ||
            type == std::filesystem::file_type::regular)
            continue;
        if (path)
            *path = target;
        // Named as the user finds it, whatever folder the program works in.
        const std::string named = std::filesystem::absolute(target, ec).lexically_normal().string();
        if (type == std::filesystem::file_type::directory) {
            if (error)
                *error = EISDIR;
            return named + " is a folder, not a file";
        }
        if (type == std::filesystem::file_type::symlink) {
            if (error)
                *error = ELOOP;
            return named + " is a symbolic link, which is not written through";
        }
        if (error)
            *error = EINVAL;
        return named + " is not a plain file";
    }
    return {};
}

namespace {

/// True when the snapshot of a base was taken of the case `own`: its marker file (".SNC") names
/// the case on its first line. A snapshot list is outside input: a base that it names without
/// such a marker is no snapshot of this case, and its files are not removed.
bool snapshotOf(const std::string& base, const std::string& own)
{
    std::FILE* marker = std::fopen(tav::resolveCase(base + ".SNC").c_str(), "r");
    if (!marker)
        return false;
    char line[MaxInputLine + 2] = {};
    const bool named =
        fgetline(marker, line) > 0 && strcasecmp(tav::nativePath(line).c_str(), own.c_str()) == 0;
    tav::closeWrittenFile(marker);
    return named;
}

} // namespace

void RemoveSnapShotFiles()
{
    const std::string list = tav::resolveCase(code() + ".SNX");
    if (std::FILE* f = std::fopen(list.c_str(), "r")) {
        const std::string own = tav::nativePath(Get_Job_File(infile));
        char line[MaxInputLine + 2];
        while (fgetline(f, line) > 0) {
            const std::string base = withoutExtension(tav::nativePath(line));
            if (strcasecmp(base.c_str(), own.c_str()) != 0 && snapshotOf(base, own))
                Delete_Snapshot_Files(base.c_str());
        }
        tav::closeWrittenFile(f);
        tav::deleteFile(list);
    }
    HasLastSnapShot = 0;
}

char* GetTime0FileName()
{
    static char buffer[100];
    std::snprintf(buffer, sizeof buffer, "%s_Time0", infile);
    return buffer;
}

int RemoveTime0FileExt(const char* ext)
{
    const std::string name =
        tav::resolveCase(std::string(GetTime0FileName()) + "." + (ext ? ext : ""));
    if (!tav::fileExists(name))
        return -1;
    return tav::deleteFile(name) ? 0 : -1;
}

namespace {

/// One line of the copy-stream list taken apart; false when it holds no target id.
struct CopyStreamLine
{
    short target = 0;
    short source = 0;
    short autoCopy = 0;
    std::string job;
    short ignore = 0;
};

CopyStreamLine parseCopyStreamLine(const std::string& text)
{
    CopyStreamLine c;
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    std::vector<char> token(line.size() + 2);
    const bool quoted = text.find('"') != std::string::npos;
    popkey(line.data(), token.data());
    c.target = short(tav::parseInteger(token.data()));
    popkey(line.data(), token.data());
    c.source = short(tav::parseInteger(token.data()));
    popkey(line.data(), token.data());
    c.autoCopy = short(tav::parseInteger(token.data()));
    if (quoted) {
        popkey(line.data(), token.data());
        c.job = token.data();
        popkey(line.data(), token.data());
        c.ignore = short(tav::parseInteger(token.data()));
    } else {
        std::string rest = line.data();
        const auto start = rest.find_first_not_of(" \t");
        c.job = start == std::string::npos ? std::string() : rest.substr(start);
    }
    return c;
}

/// The lines of a copy-stream list up to its end or its first empty line, each read whole however
/// long, so that a long line is never taken for two.
std::vector<std::string> copyStreamLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string text;
    if (!tav::readFile(path, text))
        return lines;
    for (std::string& line : tav::splitLines(text)) {
        if (line.empty())
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string
copyStreamLineText(short target, const std::string& job, short source, short autoCopy, short ignore)
{
    return std::to_string(target) + " " + std::to_string(source) + " " + std::to_string(autoCopy) +
           " \"" + job + "\" " + std::to_string(ignore) + "\n";
}

} // namespace

std::vector<tav::CopyStreamEntry> tav::copyStreamEntries(const std::string& path)
{
    std::vector<CopyStreamEntry> out;
    for (const std::string& line : copyStreamLines(path)) {
        const CopyStreamLine c = parseCopyStreamLine(line);
        out.push_back({c.target, c.source, c.autoCopy, c.job, c.ignore});
    }
    return out;
}

short FindCopyStreamInfo(const char* job,
                         short target,
                         char* source_job,
                         short* source_stream,
                         short* auto_copy,
                         short* ignore_components)
{
    const std::string list = withoutExtension(tav::nativePath(job ? job : "")) + ".XSC";
    short found = 0;
    for (const std::string& line : copyStreamLines(tav::resolveCase(list))) {
        const CopyStreamLine c = parseCopyStreamLine(line);
        if (c.target != target)
            continue;
        if (c.job.size() >= std::size_t(MaxCopyStreamJob)) {
            tav::host().messageBox("The copy-stream list " + list + " names for stream " +
                                       std::to_string(target) + " a job of " +
                                       std::to_string(c.job.size()) + " characters; at most " +
                                       std::to_string(MaxCopyStreamJob - 1) + " are read.",
                                   "Error", tav::MbOk | tav::MbIconError);
            break;
        }
        copyOut(source_job, c.job);
        *source_stream = c.source;
        *auto_copy = c.autoCopy;
        *ignore_components = c.ignore;
        found = 1;
        break;
    }
    return found;
}

short SaveCopyStreamInfo(short target,
                         const char* source_job,
                         short source_stream,
                         short auto_copy,
                         short ignore_components)
{
    if (target <= 0)
        return 0;
    const std::string job = source_job ? source_job : "";
    const std::string list = tav::resolveCase(code() + ".XSC");
    std::string text;
    bool found = false;
    for (const std::string& original : copyStreamLines(list)) {
        const CopyStreamLine c = parseCopyStreamLine(original);
        if (c.target == target) {
            found = true;
            if (source_stream > 0)
                text +=
                    copyStreamLineText(target, job, source_stream, auto_copy, ignore_components);
        } else if (c.target > 0) {
            text += original + "\n";
        }
    }
    if (!found)
        text += copyStreamLineText(target, job, source_stream, auto_copy, ignore_components);
    return tav::writeFileAtomic(list, text) ? 1 : 0;
}

int Find_File(char* out, const char* stem)
{
    const std::string s = stem ? stem : "";
    const std::string candidates[] = {
        Get_Job_File((s + ".UF").c_str()), Get_Parent_File((s + ".UF").c_str()),
        Get_Work_File((s + ".UF").c_str()), Get_Pool_File((s + ".PF").c_str()),
        Get_Prog_File((s + ".SF").c_str())};
    for (const auto& c : candidates) {
        const std::string path = tav::resolveCase(c);
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            tav::closeWrittenFile(f);
            copyOut(out, path);
            return 0;
        }
    }
    copyOut(out, candidates[4]);
    return -1;
}

int Copy_Handle(int to_fd, int from_fd)
{
    if (from_fd == -1)
        return 1;
    if (tav::fileLength(from_fd) < 0 || tav::fileLength(from_fd) == 0) {
        tav::fileClose(from_fd);
        return 2;
    }
    if (to_fd < 0) {
        tav::fileClose(from_fd);
        return -1;
    }
    tav::fileSeek(from_fd, 0, SEEK_SET);
    tav::fileSeek(to_fd, 0, SEEK_SET);
    std::vector<char> buffer(65535);
    bool ok = true;
    for (;;) {
        const std::int64_t got = tav::fileRead(from_fd, buffer.data(), buffer.size() - 1);
        if (got <= 0)
            break;
        if (tav::fileWrite(to_fd, buffer.data(), std::size_t(got)) != got) {
            ok = false;
            break;
        }
    }
    tav::fileClose(from_fd);
    tav::fileClose(to_fd);
    return ok ? 0 : -1;
}

int Copy_File(const char* to, const char* from)
{
    const int in = tav::fileOpen(tav::resolveCase(from ? from : "").c_str(), tav::OpenReadOnly);
    if (in < 0)
        return 1;
    const std::string target = tav::resolveCase(to ? to : "");
    tav::deleteFile(target);
    if (tav::fileLength(in) < 0 || tav::fileLength(in) == 0) {
        tav::fileClose(in);
        return 2;
    }
    short notEmpty = 0;
    const int out = open_binary(target.c_str(), &notEmpty);
    if (out < 0) {
        tav::fileClose(in);
        return -1;
    }
    return Copy_Handle(out, in);
}

short open_binary(const char* path, short* not_empty)
{
    const std::string p = tav::resolveCase(path ? path : "");
    int fd = tav::fileOpen(p.c_str(), tav::OpenReadWrite);
    if (fd < 0) {
        fd = tav::fileOpen(p.c_str(), tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate,
                           0600);
        if (not_empty)
            *not_empty = 0;
        return short(fd);
    }
    if (not_empty)
        *not_empty = tav::fileLength(fd) >= 0 && tav::fileLength(fd) > 0 ? 1 : 0;
    return short(fd);
}

int FileModified(const char* path)
{
    // 1 January 1980 00:00:00 as the first remembered time.
    static std::time_t remembered = 315532800;
    tav::FileStatus st;
    if (!tav::fileStatus(tav::resolveCase(path ? path : ""), st))
        return 0;
    const int later = st.modified > remembered ? 1 : 0;
    remembered = std::time_t(st.modified);
    return later;
}

std::string OpenFileDlg(const std::string& folder, const char* pattern)
{
    const std::string p = pattern ? pattern : "";
    if (!fileDialog)
        return {};
    return fileDialog(false, folder, "Files (" + p + ") |" + p + "| All Files  *.* |*.*||", "");
}

std::string NewFileDlg(const std::string& folder, const char* pattern)
{
    const std::string p = pattern ? pattern : "";
    if (!fileDialog)
        return {};
    return fileDialog(true, folder, "Files (" + p + ") |" + p + "| All Files  *.* |*.*||",
                      p.size() > 2 ? p.substr(2) : std::string());
}

void Save_BREA_hist_rec(short fd, int n, const BREA_SAVE* rec)
{
    if (DynaNoRecord || !rec)
        return;
    const int count = std::clamp<int>(nc, 0, 200);
    std::vector<char> bytes(664 + 12 * std::size_t(count));
    std::memcpy(bytes.data(), rec->head, 664);
    std::memcpy(bytes.data() + 664, rec->first, 4 * std::size_t(count));
    std::memcpy(bytes.data() + 664 + 4 * count, rec->second, 4 * std::size_t(count));
    std::memcpy(bytes.data() + 664 + 8 * count, rec->third, 4 * std::size_t(count));
    write_rec(fd, n, int(bytes.size()), bytes.data());
}

short Read_BREA_hist_rec(short fd, int n, BREA_SAVE* rec)
{
    const int count = std::clamp<int>(nc, 0, 200);
    std::vector<char> bytes(664 + 12 * std::size_t(count));
    if (!rec || read_rec(fd, n, int(bytes.size()), bytes.data()) != 0)
        return 1;
    std::memcpy(rec->head, bytes.data(), 664);
    std::memcpy(rec->first, bytes.data() + 664, 4 * std::size_t(count));
    std::memcpy(rec->second, bytes.data() + 664 + 4 * count, 4 * std::size_t(count));
    std::memcpy(rec->third, bytes.data() + 664 + 8 * count, 4 * std::size_t(count));
    return 0;
}

short get_towr(short id, CRUDE_IN* rec)
{
    const int fd = KVDIRopen(id, "C", tav::OpenReadOnly, 0);
    if (fd < 0)
        return 1;
    CRUDE_IN buffer {};
    const std::int64_t got = tav::fileRead(fd, buffer.bytes, sizeof buffer.bytes);
    tav::fileClose(fd);
    if (got != std::int64_t(sizeof buffer.bytes)) {
        std::memset(rec, 0, sizeof(CRUDE_IN));
        return 1;
    }
    *rec = buffer;
    return 0;
}

namespace tav {

std::vector<CrudeSteam> crudeSteamFeeds(const CRUDE_IN& rec)
{
    const auto value = [&](std::size_t offset) {
        float v = 0;
        std::memcpy(&v, rec.bytes + offset, sizeof v);
        return std::isfinite(v) ? double(v) : 0.0;
    };
    std::vector<CrudeSteam> steams;
    if (value(22) > 1e-6)
        steams.push_back({-1, value(22), value(26), value(30)});
    std::int16_t strippers = 0;
    std::memcpy(&strippers, rec.bytes, sizeof strippers);
    for (int k = 0; k < std::clamp<int>(strippers, 0, 10); ++k) {
        const std::size_t b = 330 + 100 * std::size_t(k);
        if (value(b + 68) >= 0.001)
            steams.push_back({k, value(b + 68), value(b + 72), value(b + 76)});
    }
    return steams;
}

void setFileDialog(FileDialogFunction dialog)
{
    fileDialog = dialog;
}

} // namespace tav
