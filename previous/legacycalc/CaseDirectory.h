// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case directory of the previous engine (the case code and ".$DR" in the job folder): files
/// registered by a key (entry type, unit operation, logical name) under generated three-letter
/// extensions, opened by that key; and the conversion of the registered files into a current job's
/// file names through the case's file list (".XDR").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4 {

#pragma pack(push, 1)
/// The directory's header, 16 bytes at the start of the file.
struct CDIR_HEADER
{
    std::uint16_t fileCount; ///< entries in use
    char baseName[9];        ///< the case code: every file is named base name, point, extension
    char nextExt[4];         ///< the extension of the next new entry; empty when none is left
    std::uint8_t version;    ///< 4; 0 for a directory holding unit user ids
};
/// One entry, 56 bytes; entry i at 16 + 56 i.
struct CDIR_REC
{
    std::uint16_t type;   ///< 0 a free slot, 7 a file registered by its key
    std::uint16_t unitID; ///< record id of the unit operation, 0 for none
    char logName[21];
    char description[26];
    char ext[4];
    std::uint8_t filler;
};
#pragma pack(pop)
static_assert(sizeof(CDIR_HEADER) == 16);
static_assert(sizeof(CDIR_REC) == 56);

/// The open directory of the process.
struct CDIR
{
    CDIR_HEADER header;
    short fd;
    const char* alphabet;
    const char* const* reserved;
    CDIR_REC rec; ///< every entry read lands here
};

/// The extension alphabet, in order.
extern const char CDIR_ALPHABET[];
/// Extension patterns never given to a file ("?" matches one character), ended by "".
extern const char* const CDIR_RESERVED_EXT[];

/// Entry types: a file registered by its key, and any type when searching.
inline constexpr int CDIR_KEYED_FILE = 7;
inline constexpr int CDIR_ANY_TYPE = 8;

/// Opens the current case's directory when none is open: 1 when one is open afterwards.
int initCDIR();
/// Opens the directory of the case `name` in the job folder; null (after box 9023) when the file
/// can be neither opened nor created. A header that cannot be read (box 9020) is rebuilt from the
/// entries; the file as it was is kept beside first, its name and ".BAD".
CDIR* openCDIR(const char* name, const char* alphabet, const char* const* reserved);
void closeCDIR();
/// What is wrong with the directory file at path, read without changing it: empty when it is a
/// directory this engine writes (or no file, or an empty one, which the engine takes for none),
/// else what is damaged (the header, an entry, the length).
std::string caseDirectoryFault(const std::string& path);
/// The entries in use of the directory file at path, read without opening it (none when there is
/// no file or it ends inside its header), and the directory's version in `version` when given.
std::vector<CDIR_REC> caseDirectoryEntries(const std::string& path,
                                           std::uint8_t* version = nullptr);
/// The open directory, or null.
CDIR* currentCDIR();

int readHeaderCDIR();
int writeHeaderCDIR();
int readRecCDIR(int index);
int writeRecCDIR(int index);
/// Advances an extension to the next usable one: 0, or -3 when the first character would change.
int nextExtCDIR(char* ext);

int findRecCDIR(int type, unsigned unitID, const char* logName);
int findDupRecCDIR(int type, unsigned unitID, const char* logName);
/// The new entry's index; -1 for type 0 or 8, -2 when the key is registered, -3 when no extension
/// is left.
int addRecCDIR(int type, unsigned unitID, const char* logName, const char* description);
int removeRecCDIR(int type, unsigned unitID, const char* logName);
int deleteRecCDIR(int index);
/// The entry's extension, or null when it cannot be read.
const char* getExtCDIR(int index);
int openRecCDIR(int index, int flags, int mode);
std::FILE* fopenRecCDIR(int index, const char* mode);

/// @name Files by key; unit ids are user ids, taken as record ids through the flowsheet
/// @{
int KVDIRopen(short unitID, const char* logName, int flags, int mode);
std::FILE* KVDIRfopen(short unitID, const char* logName, const char* mode);
const char* GetLastOpenedKVDIRFileName();
/// The unit's registered binary file of that kind, opened for reading and writing (created, with
/// its entry, when there is none or it cannot be opened); existed tells whether the entry was
/// there. "Error open files" is shown when no descriptor results.
int open_dir_binary(short unitID, const char* kind, short* existed);
/// Registers an old file under the key and renames it to its extension: the entry's index or -1.
int rename26FileKVDIR(const char* path, int type, unsigned unitID, const char* logName);
/// @}

/// The target job's file list entry of (unit, sub, key): 1 when listed already, 0 when appended;
/// the file's name (case code, point, number) in `out`, empty when the list can take no more.
/// A key beginning with HX is listed under "HX" (cut in the caller's buffer).
short Check_Target_File_List(
    short unitID, short sub, char* key, const char* targetPrefix, char* out);
/// Copies every registered file of the case into the target job folder (the prefix and the job
/// code) under the names of its file list, and the talk file; removes the old-named files and the
/// old-style case files from the target. 0.
int ConvertFileNamesCDIR(const char* targetPrefix);

} // namespace vq4
