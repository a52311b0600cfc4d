// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-unit auxiliary files named through the job's file list (job code + ".XDR"), whole sets of
/// job files copied or deleted as cases and snapshots, the copy-stream list, the search for data
/// files through the standard folders, byte-for-byte copies, and the batch-reactor history and
/// tower input records.
#pragma once

#include "engine/workset.h"

#include <cstdio>
#include <string>
#include <vector>

/// File kinds handed to removeFileKVDIR and rename26FileKVDIR (not used by them).
enum CDIR_FILETYPE
{
    CDIR_NONE = 0,
};

#pragma pack(push, 1)
/// Batch-reactor history record in memory: a head laid out by the batch-reactor models and three
/// arrays of one value per component.
struct BREA_SAVE
{
    unsigned char head[664];
    float first[200];
    float second[200];
    float third[200];
};
#pragma pack(pop)
static_assert(sizeof(BREA_SAVE) == 664 + 3 * 800);

// Auxiliary-file list. The name handed out in `out` is the job code, a point and a file number of
// at most eight characters: `out` holds at least 100 characters. Entries of the list with longer
// fields are refused with a message.
short Check_File_List(short id, short sub, const char* kind, char* out);
namespace tav {
/// The file of (id, sub, kind) in the file list at `path`, whose files are named by `stem`, a point
/// and their number: 1 with the listed name in `out` when the list holds the entry; else 0, with
/// the next number appended to the list (400 on, 990 after 979, then A00 to Z99; an empty kind
/// listed as "NULL", which blankKind then tells) and its name in `out`. When no number can be
/// given (a full or unreadable list), `out` is empty and the list unchanged.
short checkFileList(const std::string& path,
                    const std::string& stem,
                    short id,
                    short sub,
                    const std::string& kind,
                    char* out,
                    bool* blankKind = nullptr);
} // namespace tav
short Check_Exsisting_File_List(short id, short sub, const char* kind, char* out);
/// Size of the `out` buffer of Check_Source_File_List (another job's path, a point and a number).
inline constexpr int MaxSourceListName = 600;
short Check_Source_File_List(const char* job, short id, short sub, const char* kind, char* out);
std::FILE* KVDIRfopen(short id, const char* kind, const char* mode);
/// KVDIRfopen for a unit's file written whole (`mode` one of fopen's "w" modes), as an editor
/// or tavjob writes it: the stream writes a new file that tav::closeWrittenFile renames over
/// the job's (tav::openFileToReplace), so a kill or a failed write leaves the file as it was.
std::FILE* KVDIRreplace(short id, const char* kind, const char* mode);
namespace tav {
/// Opens a unit's job file of a kind where the previous engine keeps it (its case directory).
using UnitFileOpener = std::FILE* (*)(short id, const char* kind, const char* mode);
/// The opener `KVDIRfopen` takes under the previous engine's rules (none: the job's file list).
void setPreviousUnitFileOpener(UnitFileOpener opener);
} // namespace tav
int KVDIRopen(short id, const char* kind, int flags, int pmode);
short open_KVDIR_binary(short id, const char* kind, short* not_empty);
int removeFileKVDIR(CDIR_FILETYPE type, short id, const char* kind);
int KVDIRfcopy(short from_id, short to_id, const char* kind);
int KVDIR2fcopy(const char* other_job, short from_id, short to_id, const char* kind);
int rename26FileKVDIR(const char*, CDIR_FILETYPE, short, const char*);
void Rename_Aux_File(short old_id, short new_id);
short ConvertNonStdFiles(const char* stem, short id, short sub, char* out);

// Sets of job files.
void Copy_Case_Files(const char* to_base, const char* from_base);
/// Copy_Case_Files into a copy of the case that no handle holds open (the time-zero state of a
/// dynamic run): each file is written whole or not at all, so that a full disk leaves no copy
/// cut short.
void Keep_Case_Copy(const char* to_base, const char* from_base);
void DynaSnapShot(const char* to_base, const char* from_base);
/// Removes the files of a case that the programs write: its name exactly (a file whose name
/// differs in a letter's case is a user's), the kinds of job file alone.
void Delete_Case_Files(const char* base);
/// Delete_Case_Files for a snapshot (DynaSnapShot): the kinds a snapshot never holds (drawing,
/// report) under its name are a user's and stay.
void Delete_Snapshot_Files(const char* base);
/// Why the case `to_base` cannot be replaced whole by a copy of the case `from_base` (""
/// when it can): a file of the case, or a name the copy would write, that is a folder, a
/// symbolic link or another thing than a plain file. Looked at before any old file of the case
/// is removed, so that a kept case is never lost to a replacement that cannot be written. An
/// empty `from_base` looks at the files of `to_base` alone (a case about to be read back).
/// `path` and `error` (when given) take the name at fault and the error a write of it meets.
std::string Case_Files_Fault(const char* to_base,
                             const char* from_base,
                             std::string* path = nullptr,
                             int* error = nullptr);
void RemoveSnapShotFiles();
char* GetTime0FileName();
int RemoveTime0FileExt(const char* ext);

// Copy-stream list.
/// Size of the source_job buffer of FindCopyStreamInfo: a longer job name is refused.
inline constexpr int MaxCopyStreamJob = 260;
/// The copy-stream entry of stream `target` in the job's ".XSC" list: 1 when found (source_job
/// holds at most MaxCopyStreamJob characters with its terminator), 0 when not found or refused.
short FindCopyStreamInfo(const char* job,
                         short target,
                         char* source_job,
                         short* source_stream,
                         short* auto_copy,
                         short* ignore_components);
namespace tav {
/// One entry of a copy-stream list: a stream of the job, the stream of another job that feeds it.
struct CopyStreamEntry
{
    short target = 0;
    short source = 0;
    short autoCopy = 0; ///< the entry is enabled
    std::string job;    ///< the other job's path
    short quiet = 0;    ///< components missing on either side are dropped without a question
};
/// The entries of the copy-stream list at `path`, up to its end or its first empty line.
std::vector<CopyStreamEntry> copyStreamEntries(const std::string& path);
} // namespace tav
short SaveCopyStreamInfo(short target,
                         const char* source_job,
                         short source_stream,
                         short auto_copy,
                         short ignore_components);

// Single files.
int Find_File(char* out, const char* stem);
int Copy_File(const char* to, const char* from);
int Copy_Handle(int to_fd, int from_fd);
short open_binary(const char* path, short* not_empty);
int FileModified(const char* path);
std::string OpenFileDlg(const std::string& folder, const char* pattern);
std::string NewFileDlg(const std::string& folder, const char* pattern);

// Records.
void Save_BREA_hist_rec(short fd, int n, const BREA_SAVE* rec);
short Read_BREA_hist_rec(short fd, int n, BREA_SAVE* rec);
short get_towr(short id, CRUDE_IN* rec);

namespace tav {

/// One stripping steam that a crude tower's input record feeds the tower: the main column's
/// (stripper -1, to its bottom stage) or side stripper k's (to its bottom stage); rate [lbmol/h],
/// temperature [R] and pressure [psia].
struct CrudeSteam
{
    int stripper = -1;
    double rate = 0, temperature = 0, pressure = 0;
};
/// The stripping steams that the tower takes from its input record: the main column's above
/// 1e-6 lbmol/h and each side stripper's (of its count, at most 10) from 0.001 lbmol/h. They
/// enter the tower without a stream of their own.
std::vector<CrudeSteam> crudeSteamFeeds(const CRUDE_IN& rec);

/// The file dialog of the program: asked for a file to open (save false) or to save under, with
/// the initial folder, the filter text and the default extension; returns the chosen full path or
/// an empty text for Cancel.
using FileDialogFunction = std::string (*)(bool save,
                                           const std::string& folder,
                                           const std::string& filter,
                                           const std::string& defaultExtension);

/// Installs the program's file dialog (nullptr: none; the dialogs then answer Cancel).
void setFileDialog(FileDialogFunction dialog);

} // namespace tav
