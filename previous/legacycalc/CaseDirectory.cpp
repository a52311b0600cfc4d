// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's case directory and the conversion of its files into current names.
#include "previous/legacycalc/CaseDirectory.h"

#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/Warnings.h"
#include "engine/casefiles.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace vq4 {

// Maps a file type, a unit's record id and a logical name to a three-letter extension in the job
// folder, and keeps the map in a binary file of one header and records of fixed size. One
// directory is open at a time, in handle, whose header and rec members are the buffers for reading
// and writing. Searches load one record after the other into rec; adding takes a freed record or
// appends one with the header's next extension. The KVDIR functions find or add an entry and then
// open its file. Converting a case reads the directory's bytes without opening it.
const char CDIR_ALPHABET[] = "abcdefghijklmnopqrstuvwxyz0123456789$";

// Extensions that are not handed out. The empty string ends the search in reserved(), so it has to
// stay last.
const char* const CDIR_RESERVED_EXT[] = {
    "aaa", "bc",  "bnk", "ca",  "cfg", "cl",  "dat", "dbd", "dif", "dmp", "doc",
    "ea",  "ei",  "eqs", "er",  "eu",  "fs",  "isi", "isr", "lid", "ne",  "nl",
    "np",  "ns",  "pcf", "pfd", "pfo", "prn", "sa",  "sad", "sar", "si",  "sl",
    "spe", "sr",  "sri", "srr", "ssd", "str", "tcl", "tlk", "tmp", "ua",  "uf",
    "wc",  "wfd", "wfs", "wpa", "wpd", "wpi", "$dr", "$$$", ""};

namespace {

// Both are the sizes on disk: record i starts at HeaderSize + i * RecSize. A change to either
// structure's layout would misread existing directories.
constexpr std::int64_t HeaderSize = sizeof(CDIR_HEADER);
constexpr std::int64_t RecSize = sizeof(CDIR_REC);
constexpr std::uint8_t CurrentVersion = 4;

// Null while no directory is open. openCDIR creates it and closeCDIR deletes it, so a pointer from
// currentCDIR ends with the next close or replacement.
CDIR* handle = nullptr;
/// The last file name built: base name, point, extension.
char nameBuffer[24] = "";

std::string jobFile(const std::string& name)
{
    return tav::nativePath(GetJobPathPrefix() + name);
}

std::string directoryPath(const char* name)
{
    return jobFile(std::string(name) + ".$DR");
}

/// The file of an extension: base name, point, extension in the job folder.
std::string registeredFile(const char* ext)
{
    // The base name comes from the open header, so it has to be set there before an extension is
    // tested.
    return jobFile(std::string(handle->header.baseName) + "." + ext);
}

bool matchesPattern(const char* pattern, const char* ext)
{
    // With equal lengths both strings end together below: a?c fits abc, but not ab.
    if (std::strlen(pattern) != std::strlen(ext))
        return false;
    for (; *pattern; ++pattern, ++ext)
        if (*pattern != '?' && *pattern != *ext)
            return false;
    return true;
}

bool reserved(const char* ext)
{
    if (!handle->reserved)
        return false;
    for (const char* const* p = handle->reserved; **p; ++p)
        if (matchesPattern(*p, ext))
            return true;
    return false;
}

/// Whether no entry of the directory holds the extension (free ones included).
bool unusedByEntries(const char* ext)
{
    // The scan loads records into handle->rec, so what the caller had there is gone afterwards.
    for (int i = 0; readRecCDIR(i); ++i)
        if (std::strncmp(handle->rec.ext, ext, 3) == 0)
            return false;
    return true;
}

bool usable(const char* ext)
{
    if (reserved(ext))
        return false;
    // A file already in the job folder blocks its extension even when no entry knows of it.
    std::FILE* f = std::fopen(registeredFile(ext).c_str(), "rb");
    if (f) {
        std::fclose(f);
        return false;
    }
    return true;
}

/// The unit's record id when the flowsheet draws a unit with that user id, else the number.
unsigned recordIdOf(unsigned userID)
{
    if (userID == 0)
        return 0;
    if (NkUnitOp* unit = FindUnitOpByUserID(userID))
        if (unitOpObjectHooks().recID)
            return unitOpObjectHooks().recID(unit);
    return userID;
}

/// The user id of the unit with that record id; 0 when none is drawn.
int userIdOf(unsigned recID)
{
    if (recID == 0)
        return 0;
    if (NkUnitOp* unit = FindUnitOpByRecID(recID))
        if (unitOpObjectHooks().userID)
            return unitOpObjectHooks().userID(unit);
    // Unlike recordIdOf, this does not hand the number back, since a record id is no user id.
    return 0;
}

bool readAt(std::int64_t offset, void* buffer, std::size_t size)
{
    // A read cut short by the end of the file counts as failed, which is what ends the loops over
    // readRecCDIR.
    return tav::fileReadAt(handle->fd, buffer, size, offset) == std::int64_t(size);
}

bool writeAt(std::int64_t offset, const void* buffer, std::size_t size)
{
    if (tav::fileWriteAt(handle->fd, buffer, size, offset) != std::int64_t(size))
        return false;
    tav::fileFlush(handle->fd);
    return true;
}

/// Whether header bytes read are a header this directory writes: a terminated base name, an
/// extension of the alphabet or none, version 0 or 4.
bool soundHeader(const CDIR_HEADER& h, const char* alphabet)
{
    // Comes first because the name may be used as a string only if it ends inside its field.
    if (std::memchr(h.baseName, '\0', sizeof h.baseName) == nullptr)
        return false;
    if (h.version != 0 && h.version != CurrentVersion)
        return false;
    // An empty next extension is legal: it means that none is left.
    if (h.nextExt[0] == '\0')
        return true;
    // strchr also finds the alphabet's own terminator, so a zero byte has to be refused
    // separately.
    for (int i = 0; i < 3; ++i)
        if (h.nextExt[i] == '\0' || std::strchr(alphabet, h.nextExt[i]) == nullptr)
            return false;
    return h.nextExt[3] == '\0';
}

/// A header rebuilt from the entries: their count, the name, and a next extension that no entry
/// and no file has, so that no registered file is handed out twice.
void rebuildHeader(const char* name)
{
    CDIR_HEADER& h = handle->header;
    std::memset(&h, 0, sizeof h);
    // The name is set before the search below, because usable() builds its paths from it.
    std::strncpy(h.baseName, name, sizeof h.baseName - 1);
    h.version = CurrentVersion;
    int count = 0;
    for (int i = 0; readRecCDIR(i); ++i)
        if (handle->rec.type != 0)
            ++count;
    h.fileCount = std::uint16_t(count);
    char ext[4] = {handle->alphabet[0], handle->alphabet[0], handle->alphabet[0], '\0'};
    // With the usual table aaa is reserved, so the search goes on to aab. nextExtCDIR passes over
    // reserved extensions and existing files, but not over entries whose file is missing, so the
    // entries are searched too.
    while (!(usable(ext) && unusedByEntries(ext)))
        if (nextExtCDIR(ext) != 0) {
            ext[0] = '\0';
            break;
        }
    std::memcpy(h.nextExt, ext, sizeof ext);
}

int openFile(const std::string& path, int flags, int mode)
{
    return tav::fileOpen(path.c_str(), flags, mode);
}

const std::string& caseCode()
{
    return GetCaseCode();
}

} // namespace

CDIR* currentCDIR()
{
    return handle;
}

// Opens the current case's directory on first use and keeps one that is already open, whatever its
// name.
int initCDIR()
{
    if (!handle)
        openCDIR(caseCode().c_str(), CDIR_ALPHABET, CDIR_RESERVED_EXT);
    return handle ? 1 : 0;
}

// Opens the directory or creates it, and brings an older or damaged one up to date before
// returning it. The directory open before is closed first. The alphabet and the reserved table are
// kept as pointers, so they must live as long as the handle.
CDIR* openCDIR(const char* name, const char* alphabet, const char* const* reservedTable)
{
    if (!name || !alphabet)
        return nullptr;
    if (handle)
        closeCDIR();
    const std::string path = directoryPath(name);
    // An empty file would open without a header and be taken for damaged; removed, it is created
    // anew below.
    tav::FileStatus st;
    if (tav::fileStatus(path.c_str(), st) && st.size == 0)
        NkFile::DeleteFileA(path);
    bool created = false;
    int fd = openFile(path, tav::OpenReadWrite, 0);
    if (fd < 0) {
        fd = openFile(path, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate,
                      tav::PermOwnerRead | tav::PermOwnerWrite);
        created = fd >= 0;
    }
    if (fd < 0) {
        Disp_Fail_Code("openCDIR", 9023);
        return nullptr;
    }
    handle = new CDIR {};
    handle->fd = short(fd);
    handle->alphabet = alphabet;
    handle->reserved = reservedTable;
    CDIR_HEADER& h = handle->header;
    if (created) {
        std::strncpy(h.baseName, name, sizeof h.baseName - 1);
        // With CDIR_ALPHABET this gives aaa. That is in the usual reserved table, so a new case
        // starts at aab, or later if such a file exists.
        h.nextExt[0] = h.nextExt[1] = h.nextExt[2] = alphabet[0];
        if (!usable(h.nextExt) && nextExtCDIR(h.nextExt) != 0)
            h.nextExt[0] = '\0';
        h.fileCount = 0;
        h.version = CurrentVersion;
        writeHeaderCDIR();
        return handle;
    }
    bool changed = false;
    if (!readHeaderCDIR() || !soundHeader(h, alphabet)) {
        Disp_Fail_Code("readHeaderCDIR", 9020);
        // The damaged file is kept as it was before its header is written anew.
        const std::string kept = path + ".BAD";
        if (tav::copyFile(path, kept, false))
            tav::host().printMessage("Case directory " + path + " is damaged; it is kept as " +
                                     kept + " and its header rebuilt");
        rebuildHeader(name);
        changed = true;
    }
    // Entries of version 0 name units by user id. They get the record id instead, or 0 when the
    // unit is not drawn.
    if (h.version == 0) {
        for (int i = 0; readRecCDIR(i); ++i) {
            if (handle->rec.unitID == 0)
                continue;
            const unsigned user = handle->rec.unitID;
            NkUnitOp* unit = FindUnitOpByUserID(user);
            handle->rec.unitID = std::uint16_t(
                unit && unitOpObjectHooks().recID ? unitOpObjectHooks().recID(unit) : 0);
            writeRecCDIR(i);
        }
        // Without the new version the next open would take the record ids for user ids and convert
        // them again.
        h.version = CurrentVersion;
        changed = true;
    }
    // The directory takes the name it is opened under. Extensions stay, so its entries now stand
    // for files with the new base name.
    if (std::strncmp(h.baseName, name, sizeof h.baseName) != 0) {
        std::memset(h.baseName, 0, sizeof h.baseName);
        std::strncpy(h.baseName, name, sizeof h.baseName - 1);
        changed = true;
    }
    if (changed)
        writeHeaderCDIR();
    return handle;
}

// Lists the entries in use without touching the open directory. A file that cannot be read or is
// shorter than a header gives an empty list and leaves version as the caller set it.
std::vector<CDIR_REC> caseDirectoryEntries(const std::string& path, std::uint8_t* version)
{
    std::vector<CDIR_REC> entries;
    std::string bytes;
    if (!tav::readFile(path, bytes) || bytes.size() < std::size_t(HeaderSize))
        return entries;
    if (version)
        *version = static_cast<std::uint8_t>(bytes[offsetof(CDIR_HEADER, version)]);
    // Only whole records are taken: one and a half records behind the header give one pass.
    for (std::size_t at = std::size_t(HeaderSize); at + std::size_t(RecSize) <= bytes.size();
         at += std::size_t(RecSize)) {
        CDIR_REC r {};
        std::memcpy(&r, bytes.data() + at, sizeof r);
        // The bytes come straight from the file, so both strings are ended here before they are
        // used as text.
        r.logName[sizeof r.logName - 1] = '\0';
        r.ext[sizeof r.ext - 1] = '\0';
        if (r.type != 0)
            entries.push_back(r);
    }
    return entries;
}

// Returns the first fault found, or an empty string. A file that cannot be read or has no bytes
// gives an empty string too.
std::string caseDirectoryFault(const std::string& path)
{
    std::string bytes;
    if (!tav::readFile(path, bytes) || bytes.empty())
        return {};
    if (bytes.size() < std::size_t(HeaderSize))
        return "the case directory ends inside its header";
    CDIR_HEADER h {};
    std::memcpy(&h, bytes.data(), sizeof h);
    if (!soundHeader(h, CDIR_ALPHABET))
        return "the case directory's header is damaged";
    if ((bytes.size() - std::size_t(HeaderSize)) % std::size_t(RecSize) != 0)
        return "the case directory ends inside an entry";
    const std::size_t entries = (bytes.size() - std::size_t(HeaderSize)) / std::size_t(RecSize);
    for (std::size_t i = 0; i < entries; ++i) {
        CDIR_REC r {};
        std::memcpy(&r, bytes.data() + HeaderSize + RecSize * std::int64_t(i), sizeof r);
        // Freed records are skipped in searches, so their contents do not matter.
        if (r.type == 0)
            continue;
        // The terminators are checked first because the loop below stops at the one in ext.
        bool sound = r.type == CDIR_KEYED_FILE && std::memchr(r.ext, '\0', sizeof r.ext) &&
                     std::memchr(r.logName, '\0', sizeof r.logName) && r.ext[0] != '\0';
        for (int k = 0; sound && k < 4 && r.ext[k]; ++k)
            sound = std::strchr(CDIR_ALPHABET, r.ext[k]) != nullptr;
        if (!sound)
            return "entry " + std::to_string(i) + " of the case directory is damaged";
    }
    return {};
}

// Nothing is saved here, since changes are written as they are made. Without an open directory the
// call does nothing.
void closeCDIR()
{
    if (!handle)
        return;
    tav::fileClose(handle->fd);
    delete handle;
    handle = nullptr;
}

int readHeaderCDIR()
{
    return handle && readAt(0, &handle->header, HeaderSize) ? 1 : 0;
}

int writeHeaderCDIR()
{
    if (!handle)
        return 0;
    if (writeAt(0, &handle->header, HeaderSize))
        return 1;
    PutWarning("writeHeaderCDIR error size %d fileCount %d  <%s.%s>", int(HeaderSize),
               int(handle->header.fileCount), handle->header.baseName, handle->header.nextExt);
    Disp_Fail_Code("writeHeaderCDIR", 9021);
    return 0;
}

// Loads the record into handle->rec and returns 0 past the last whole one. The buffer is shared,
// so a reference to rec shows whichever record was read last.
int readRecCDIR(int index)
{
    return handle && index >= 0 && readAt(HeaderSize + RecSize * index, &handle->rec, RecSize) ? 1
                                                                                               : 0;
}

// Writes handle->rec as the caller has filled it. An index equal to the number of records appends
// one.
int writeRecCDIR(int index)
{
    if (!handle || index < 0)
        return 0;
    if (writeAt(HeaderSize + RecSize * index, &handle->rec, RecSize))
        return 1;
    const CDIR_REC& r = handle->rec;
    PutWarning("writeRecCDIR error size %d  type %d  unitID %d  logName %s  description %s  ext %s",
               int(RecSize), int(r.type), int(r.unitID), r.logName, r.description, r.ext);
    Disp_Fail_Code("writeRecCDIR", 9022);
    return 0;
}

// Moves ext in place to a later usable extension, counting from the last letter: aab becomes aac,
// and aa$ turns to aaa and carries to aba. On -3 ext may already be altered, so callers mark it
// empty or pass a copy.
int nextExtCDIR(char* ext)
{
    if (!handle || !ext)
        return -3;
    const char* alphabet = handle->alphabet;
    const std::size_t letters = std::strlen(alphabet);
    int p = int(std::strlen(ext)) - 1;
    // The first letter takes no part in the counting and stays as it is.
    while (p > 0) {
        const char* at = std::strchr(alphabet, ext[p]);
        // A character outside the alphabet counts as the last letter, so it turns to the first one
        // and carries.
        const std::size_t i = at && ext[p] ? std::size_t(at - alphabet) : letters - 1;
        if (i + 1 >= letters) {
            ext[p] = alphabet[0];
            --p;
            continue;
        }
        ext[p] = alphabet[i + 1];
        if (usable(ext))
            return 0;
    }
    return -3;
}

namespace {

// Returns the first match, or -1, and leaves the match in handle->rec. Unit 0 matches entries of
// all units. For a duplicate check the type must be equal and an empty name matches like a null
// one; otherwise CDIR_ANY_TYPE matches all types and an empty name matches only an empty one.
int find(int type, unsigned unitID, const char* logName, bool duplicate)
{
    if (!initCDIR())
        return -1;
    // Entries hold record ids, so the user id is translated before comparing.
    const unsigned unit = recordIdOf(unitID);
    for (int i = 0; readRecCDIR(i); ++i) {
        const CDIR_REC& r = handle->rec;
        if (r.type == 0)
            continue;
        if (int(r.type) != type && (duplicate || type != CDIR_ANY_TYPE))
            continue;
        if (unit != 0 && unit != r.unitID)
            continue;
        const bool compareName = duplicate ? logName && *logName : logName != nullptr;
        if (compareName && std::strncmp(logName, r.logName, sizeof r.logName) != 0)
            continue;
        return i;
    }
    return -1;
}

/// The entry's file name into the shared name buffer; its path in the job folder.
std::string entryFile(int index)
{
    // Also loads the entry into handle->rec, which deleteRecCDIR goes on to use.
    if (!readRecCDIR(index))
        return {};
    std::snprintf(nameBuffer, sizeof nameBuffer, "%s.%s", handle->header.baseName, handle->rec.ext);
    return jobFile(nameBuffer);
}

} // namespace

int findRecCDIR(int type, unsigned unitID, const char* logName)
{
    return find(type, unitID, logName, false);
}

int findDupRecCDIR(int type, unsigned unitID, const char* logName)
{
    return find(type, unitID, logName, true);
}

// Registers a file without creating it and returns the entry's index. The result is -1 for an
// unusable type or no directory, -2 when a matching entry exists and -3 when no extension is left.
int addRecCDIR(int type, unsigned unitID, const char* logName, const char* description)
{
    if (type == 0 || type == CDIR_ANY_TYPE)
        return -1;
    if (!initCDIR())
        return -1;
    if (findDupRecCDIR(type, unitID, logName) >= 0)
        return -2;
    CDIR_HEADER& h = handle->header;
    int index = 0;
    bool reused = false;
    // Afterwards index is the first freed record, or the place behind the last one, where the
    // write appends. A freed record brings its old extension with it.
    for (; readRecCDIR(index); ++index)
        if (handle->rec.type == 0) {
            reused = true;
            break;
        }
    if (!reused) {
        if (h.nextExt[0] == '\0')
            return -3;
        // The extension was chosen earlier, and a file with it may have appeared since.
        if (!usable(h.nextExt) && nextExtCDIR(h.nextExt) != 0) {
            h.nextExt[0] = '\0';
            writeHeaderCDIR();
            return -3;
        }
        std::memset(&handle->rec, 0, sizeof handle->rec);
        std::memcpy(handle->rec.ext, h.nextExt, sizeof h.nextExt);
        char next[4];
        // The next extension is prepared on a copy: when this entry takes aab, the header moves on
        // to aac if that is usable. If none is left this entry still succeeds, and the next new
        // record gets -3.
        std::memcpy(next, h.nextExt, sizeof next);
        if (nextExtCDIR(next) == 0)
            std::memcpy(h.nextExt, next, sizeof next);
        else
            h.nextExt[0] = '\0';
    }
    CDIR_REC& r = handle->rec;
    r.type = std::uint16_t(type);
    r.unitID = std::uint16_t(recordIdOf(unitID));
    if (logName) {
        std::memset(r.logName, 0, sizeof r.logName);
        std::strncpy(r.logName, logName, sizeof r.logName - 1);
    }
    if (description) {
        std::memset(r.description, 0, sizeof r.description);
        std::strncpy(r.description, description, sizeof r.description - 1);
    }
    r.filler = 0;
    h.fileCount = std::uint16_t(h.fileCount + 1);
    // Written before the record, so that if the record's write fails the new extension is lost
    // rather than given out twice.
    writeHeaderCDIR();
    writeRecCDIR(index);
    return index;
}

// Deletes the file and marks the record free with type 0. The record stays in place, so other
// indexes do not move. An index without a record also returns 0.
int deleteRecCDIR(int index)
{
    const std::string path = entryFile(index);
    if (path.empty())
        return 0;
    NkFile::DeleteFileA(path);
    handle->rec.type = 0;
    writeRecCDIR(index);
    // The count is unsigned, and taking 1 from 0 would store 65535.
    if (handle->header.fileCount > 0)
        handle->header.fileCount = std::uint16_t(handle->header.fileCount - 1);
    writeHeaderCDIR();
    return 0;
}

int removeRecCDIR(int type, unsigned unitID, const char* logName)
{
    const int index = findRecCDIR(type, unitID, logName);
    if (index < 0)
        return -1;
    return deleteRecCDIR(index);
}

// Points into handle->rec, so the next record read changes the text and closeCDIR ends its life.
const char* getExtCDIR(int index)
{
    return readRecCDIR(index) ? handle->rec.ext : nullptr;
}

int openRecCDIR(int index, int flags, int mode)
{
    const std::string path = entryFile(index);
    return path.empty() ? -1 : openFile(path, flags, mode);
}

std::FILE* fopenRecCDIR(int index, const char* mode)
{
    const std::string path = entryFile(index);
    if (path.empty())
        return nullptr;
    // A unit's file written goes through the platform, so that a change of the job's files
    // keeps it as it was, and names it when a write of it fails.
    if (mode && std::strpbrk(mode, "wa+"))
        return tav::openFileToWrite(path, mode);
    return std::fopen(path.c_str(), mode);
}

// Adds an entry only when the flags allow creating, so asking for a file never registered leaves
// no entry behind.
int KVDIRopen(short unitID, const char* logName, int flags, int mode)
{
    int index = findRecCDIR(CDIR_KEYED_FILE, unsigned(unitID), logName);
    if (index >= 0)
        return openRecCDIR(index, flags, mode);
    if ((flags & tav::OpenCreate) == 0)
        return -1;
    index = addRecCDIR(CDIR_KEYED_FILE, unsigned(unitID), logName, nullptr);
    return index < 0 ? -1 : openRecCDIR(index, flags, mode);
}

std::FILE* KVDIRfopen(short unitID, const char* logName, const char* mode)
{
    int index = findRecCDIR(CDIR_KEYED_FILE, unsigned(unitID), logName);
    if (index >= 0)
        return fopenRecCDIR(index, mode);
    // The mode r+ adds no entry either, since it needs an existing file.
    if (!mode || (!std::strchr(mode, 'a') && !std::strchr(mode, 'w')))
        return nullptr;
    index = addRecCDIR(CDIR_KEYED_FILE, unsigned(unitID), logName, nullptr);
    return index < 0 ? nullptr : fopenRecCDIR(index, mode);
}

// Opens for reading and writing and creates what is lacking. The flag existed speaks of the entry,
// not the file: an entry whose file does not open gets a new empty one and still reports 1.
int open_dir_binary(short unitID, const char* kind, short* existed)
{
    if (existed)
        *existed = 0;
    int fd = -1;
    int index = findRecCDIR(CDIR_KEYED_FILE, unsigned(unitID), kind);
    if (index < 0) {
        index = addRecCDIR(CDIR_KEYED_FILE, unsigned(unitID), kind, nullptr);
        if (index >= 0)
            fd = openRecCDIR(index, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate,
                             tav::PermOwnerRead | tav::PermOwnerWrite);
    } else {
        if (existed)
            *existed = 1;
        fd = openRecCDIR(index, tav::OpenReadWrite, 0);
        if (fd < 0)
            fd = openRecCDIR(index, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate,
                             tav::PermOwnerRead | tav::PermOwnerWrite);
    }
    if (fd < 0)
        Disp_Error_String("Error open files");
    return fd;
}

// Base name and extension without the folder, as built by the last call that needed an entry's
// path, deletion included.
const char* GetLastOpenedKVDIRFileName()
{
    return nameBuffer;
}

// Takes an existing file into the directory and renames it to its entry's extension: with aab,
// JOB.XY becomes JOB.aab. Returns the entry's index or -1.
int rename26FileKVDIR(const char* path, int type, unsigned unitID, const char* logName)
{
    initCDIR();
    if (!path)
        return -1;
    std::FILE* f = std::fopen(tav::nativePath(path).c_str(), "rb");
    if (!f)
        return -1;
    std::fclose(f);
    if (!handle) {
        Disp_Fail_Code("rename26FileKVDIR@1", 9023);
        return -1;
    }
    int index = addRecCDIR(type, unitID, logName, nullptr);
    // An entry that already exists is used with the extension it has.
    if (index == -2)
        index = findRecCDIR(type, unitID, logName);
    if (index < 0 || !readRecCDIR(index)) {
        Disp_Fail_Code("rename26FileKVDIR@2", 9024);
        return -1;
    }
    std::string renamed = path;
    renamed = renamed.substr(0, renamed.find('.')) + "." + handle->rec.ext;
    NkFile::RenameFile(renamed, path);
    return index;
}

short Check_Target_File_List(
    short unitID, short sub, char* key, const char* targetPrefix, char* out)
{
    const std::string prefix = targetPrefix ? targetPrefix : "";
    const std::string list = tav::nativePath(prefix + GetJobCode() + "\\" + caseCode() + ".XDR");
    // Shortens the key in the caller's own buffer, HX12 to HX for example, so the buffer must be
    // writable.
    if (key && std::strlen(key) > 2 && key[0] == 'H' && key[1] == 'X')
        key[2] = '\0';
    bool blank = false;
    const short listed =
        tav::checkFileList(list, caseCode(), unitID, sub, key ? key : "", out, &blank);
    if (blank)
        Disp_Error_String("Keys blank");
    return listed;
}

// Copies the files whose keys the target's list knows to their new names there, then removes files
// with old names from the target.
int ConvertFileNamesCDIR(const char* targetPrefix)
{
    const std::string prefix = targetPrefix ? targetPrefix : "";
    const std::string target = prefix + GetJobCode() + "\\";
    auto targetFile = [&](const std::string& name) { return tav::nativePath(target + name); };
    // The old case's directory is read, never opened: opening it writes its header (a new
    // directory where there is none, the case's own name where it holds another), and the
    // conversion leaves the old job as it found it. Its files bear the case's own name; a
    // directory of version 0 holds the units' user ids.
    std::uint8_t version = CurrentVersion;
    // The entries are read once before the first pass, so version already holds the directory's
    // own value inside the loop.
    for (const CDIR_REC& rec : caseDirectoryEntries(directoryPath(caseCode().c_str()), &version)) {
        const int user = version == 0 ? int(rec.unitID) : userIdOf(rec.unitID);
        const std::string oldName = caseCode() + "." + rec.ext;
        // A copy, because Check_Target_File_List may shorten the key.
        char key[sizeof rec.logName];
        std::memcpy(key, rec.logName, sizeof key);
        key[sizeof key - 1] = '\0';
        // A key that is empty or holds a space is not looked up.
        if (key[0] != '\0' && std::strchr(key, ' ') == nullptr) {
            char newName[100] = "";
            if (Check_Target_File_List(short(user), 0, key, targetPrefix, newName) == 0 &&
                newName[0] != '\0')
                NkFile::CopyFileA(targetFile(newName), jobFile(oldName), 0);
        }
        // Done whether or not a copy was made, so the target keeps no file under the old name.
        NkFile::DeleteFileA(targetFile(oldName));
    }
    const std::string talk = caseCode() + ".TLK";
    if (NkFile::Exists(jobFile(talk)))
        NkFile::CopyFileA(targetFile(talk), jobFile(talk), 0);
    static const char* const oldStyle[] = {"CA",  "CL",  "EA",  "EI",  "ER",  "EU", "FS",
                                           "ISI", "ISR", "OE",  "OS",  "PFD", "SI", "SR",
                                           "UA",  "WFS", "WFD", "$DR", "TCL", "OSP"};
    for (const char* ext : oldStyle) {
        const std::string path = targetFile(caseCode() + "." + ext);
        if (NkFile::Exists(path))
            NkFile::DeleteFileA(path);
    }
    return 0;
}

} // namespace vq4
