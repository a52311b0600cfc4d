// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// File and directory services: native paths from names that may use either separator,
/// case-tolerant lookup of names written on a case-blind file system, the program, current and
/// product folders.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace tav {

/// Turns a name that may use '\' or '/' into a native path ('/' separators).
std::string nativePath(std::string_view name);

/// Splits a name on both separators; empty parts are dropped.
std::vector<std::string> splitPath(std::string_view name);

/// The path with the name's case resolved against the directory entries: where the exact path does
/// not exist, each component is matched case-insensitively (jobs name their files without regard to
/// case). Returns the native path unchanged when nothing matches.
std::string resolveCase(std::string_view name);
/// resolveCase for a name already found missing as written: the same result, without looking
/// for the name as written once more.
std::string resolveCaseOfMissing(std::string_view name);
/// The status of the file a name stands for, found as resolveCase finds it: the name as written
/// when it exists (one status call), else its form resolved without regard to case. False when
/// neither exists. `path`, where given, receives the native path that was looked at last.
bool statusOfName(std::string_view name, struct stat& st, std::string* path = nullptr);

bool fileExists(std::string_view name); ///< a regular file exists (case-tolerant)
/// Something (a file, a link, a folder) stands at this exact name; a link is not followed. A
/// writer's temporary name that is taken is never written through nor removed: it may be a
/// user's file, or a link to one.
bool nameTaken(std::string_view path);
bool directoryExists(std::string_view name); ///< a directory exists (case-tolerant)

/// Size of a file in bytes, or -1 when it cannot be read.
std::int64_t fileSize(std::string_view name);

/// Deletes a file; true when it is gone afterwards (a missing file counts as deleted).
bool deleteFile(std::string_view name);

/// Copies a file; with failIfExists an existing target is left alone and false returned. A
/// missing target is found in another letter case, as every name is, unless exactTarget says
/// the name is the one to write as it is (a file the program names itself, never a user's
/// file whose name differs in a letter's case).
bool copyFile(std::string_view from,
              std::string_view to,
              bool failIfExists,
              bool exactTarget = false);

/// Copies a file whole or not at all: written beside the target, then renamed over it, so that a
/// full disk leaves the target as it was or absent, never cut short. The target is a new file: a
/// handle open on the old one goes on reading the old (copy a file held open with copyFile).
/// exactTarget as for copyFile.
bool copyFileWhole(std::string_view from, std::string_view to, bool exactTarget = false);

/// Gives a file a second name (a hard link) that does not exist yet; false where the folder
/// takes no second names or the name is taken.
bool linkFile(std::string_view from, std::string_view to);

/// True when two names stand for the same file (the same device and inode).
bool sameFile(std::string_view a, std::string_view b);

/// Renames or moves a file, replacing an existing target.
bool moveFile(std::string_view from, std::string_view to);

/// Creates a directory and its parents; true when it exists afterwards.
bool createDirectory(std::string_view name);

/// Removes an empty directory.
bool removeDirectory(std::string_view name);

/// Names (without directory) of the entries of a directory that match a wildcard pattern with '*'
/// and
/// '?', compared without regard to case; sorted. Directories are listed only when wanted.
std::vector<std::string>
findFiles(std::string_view directory, std::string_view pattern, bool directories = false);

/// True when a name matches a wildcard pattern ('*', '?'), without regard to case.
bool wildcardMatch(std::string_view pattern, std::string_view name);

/// The process's current directory, and changing it (false when the folder does not exist).
std::string currentDirectory();
bool setCurrentDirectory(std::string_view name);

/// The folder of the running program (where its data files lie), ending without a separator.
std::string programDirectory();

/// The full path of the running program.
std::string programPath();

/// Overrides the program folder (tests point it at the build tree's program folder).
void setProgramDirectory(std::string_view name);

/// Root of the suite's per-user store: the registry hives and the "Windows directory" live here.
/// Taken from TAVRINO_HOME, else ~/.tavrino; setHomeRoot overrides both (tests use a private one).
std::string homeRoot();
void setHomeRoot(std::string_view name);

/// The folder that stands for the platform's Windows directory (ini files such as VQ5.INI lie
/// here).
std::string windowsDirectory();

/// A folder for temporary files.
std::string tempDirectory();

/// Makes a new folder of the process's own in the folder for temporary files (`$TMPDIR`, else
/// /tmp): `<stem>-XXXXXX` with an ending no other folder there has, open to its owner only. Its
/// path; empty when none can be made, with `under` the folder tried (a `$TMPDIR` that names no
/// folder is that folder, never /tmp instead) and `why` the system's reason.
std::string makePrivateTempFolder(std::string_view stem, std::string& under, std::string& why);

/// Reads a whole file into a string; false when it cannot be read.
bool readFile(std::string_view name, std::string& contents);

/// Reads a whole file as readFile does, keeping its bytes while the file stays as it was read: a
/// file read again unchanged (the same file, size and times, which every write and every change of
/// its permissions set anew) is taken from memory after one status call, without being opened.
/// For files that a run reads far more often than anything writes them (record indexes).
bool readFileKept(std::string_view name, std::vector<std::uint8_t>& bytes);

/// Opens a file for writing with a C stream (fopen's modes), telling a job change under way
/// first (platform/JobChange.h).
std::FILE* openFileToWrite(std::string_view name, const char* mode);

/// Opens a file to be written whole with a C stream (`mode` one of fopen's "w" modes: "w",
/// "wb", "w+" ...): the stream writes a new file beside it (the name and ".tmp" and the
/// process's id), which closeWrittenFile renames over the name once every byte is on the disk.
/// A program killed, a full disk or a file-size limit before then leaves the file as it was;
/// a link at the name is replaced, never written through, and a file with other names keeps
/// its bytes under them; the new file takes the old one's permissions. Null, with errno, when
/// the new file cannot be made (the name beside it taken by something else: EEXIST). The
/// writer of a user's named file, or of one of a job's own files outside a run, opens it so
/// and closes it with closeWrittenFile, never with fclose (which would leave the file as it was
/// and the new one beside it).
std::FILE* openFileToReplace(std::string_view name, const char* mode = "w");

/// Closes a C stream that a program wrote (a file opened with openFileToWrite, or any stream
/// that wrote a file): its buffer is flushed first, and a write the disk did not take whole (a
/// full disk, a quota, a file-size limit, a failing disk) is told to the job change of its
/// folder (fileWriteFailed), so that the change puts the job back and names the file, instead
/// of leaving it cut short. 0, or EOF with errno saying why, as fclose answers; the stream is
/// closed either way. Every writer of a stream closes it with this, never with fclose. A stream
/// of openFileToReplace is put in place by it, or, where a write failed, removed and the file
/// left as it was (the failure told by the file's name).
int closeWrittenFile(std::FILE* file);

/// A C stream that keeps what is written to it in memory, for a file printed in pieces and then
/// written whole (writeFileAtomic): nothing of it reaches a file, and no file is opened, before
/// then. Null when no memory is left.
std::FILE* openMemoryStream();

/// Closes a stream of openMemoryStream, giving what was written to it; false when a write to it
/// failed (no memory left), `contents` then what it holds. The stream is closed either way.
bool closeMemoryStream(std::FILE* file, std::string& contents);

/// Writes a whole file through a temporary file and a rename, so a failed write loses nothing.
bool writeFileAtomic(std::string_view name, std::string_view contents);

/// Removes the files that a writer of these programs, ended while it wrote the file `name`
/// whole (writeFileAtomic), left beside it: "<name>.tmp<process>" of a process that no longer
/// runs, a plain file only. The file of a process that still runs, and every other name, stay.
void removeDeadWritersFiles(std::string_view name);

/// Writes `bytes` into a file at `offset` (after its end when offset is negative: an
/// appended line, record), the rest of the file kept, as writeFileAtomic writes a file: the
/// whole file is written anew beside its name and renamed over it, under the folder's lock
/// (FolderLock). A program killed meanwhile or a full disk leaves the file as it was, another
/// program adding to it at once loses nothing, and a link at the name or other names of the
/// file keep what they stand for. A missing file is made. False when the file there cannot be
/// read, or the new one not written.
bool writeFilePart(std::string_view name, std::int64_t offset, std::string_view bytes);

/// writeFileAtomic for a file that may already hold these bytes: such a file is left alone (its
/// times too), so that saving what is already saved writes nothing.
bool writeFileChanged(std::string_view name, std::string_view contents);

/// An exclusive lock of a folder, held while it lives, that the programs take to rewrite a file
/// every program of the user shares (a settings file, a registry hive): the file is read again
/// and written under it, so that no program's change is lost under another's. No file is made
/// for it; a folder that cannot be opened is not locked.
class FolderLock
{
public:
    explicit FolderLock(std::string_view folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace tav
