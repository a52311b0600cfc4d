// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Files by numeric handle, as the engine's record files use them: open, read and write at the
/// current position or at an offset, seek, truncate, flush and close. Results follow the runtime's
/// conventions (-1 on failure, the byte count on success), so callers test them as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tav {

/// Open modes; combine one access mode with any of the others. The values are the runtime's own,
/// so a handle opened elsewhere with the same modes behaves the same.
inline constexpr int OpenReadOnly = 00;
inline constexpr int OpenWriteOnly = 01;
inline constexpr int OpenReadWrite = 02;
inline constexpr int OpenCreate = 0100;    ///< create the file when it is missing
inline constexpr int OpenExclusive = 0200; ///< with OpenCreate: fail when it exists
inline constexpr int OpenTruncate = 01000; ///< cut an existing file to length 0
inline constexpr int OpenAppend = 02000;   ///< every write goes to the end

/// Permission bits of a new file.
inline constexpr int PermOwnerRead = 0400;
inline constexpr int PermOwnerWrite = 0200;
inline constexpr int PermGroupWrite = 0020;
inline constexpr int PermOtherWrite = 0002;

/// Access tests of fileAccess.
inline constexpr int AccessExists = 0;
inline constexpr int AccessExecute = 1;
inline constexpr int AccessWrite = 2;
inline constexpr int AccessRead = 4;

/// What the file system holds about a path.
struct FileStatus
{
    std::int64_t size = 0;     ///< bytes
    std::int64_t modified = 0; ///< last change, seconds since 1970 (UTC)
    int permissions = 0;       ///< PermOwnerRead ... bits
    bool regular = false;      ///< a regular file
    bool directory = false;
    std::uint64_t device = 0; ///< the number of the device that holds it
};

/// The status of a path, used as given (a link is followed unless followLinks is false); false
/// when there is nothing to read.
bool fileStatus(std::string_view path, FileStatus& status, bool followLinks = true);

/// 0 when the path (used as given) allows all of what (AccessExists or a sum of the others), else
/// -1.
int fileAccess(std::string_view path, int what);

/// Removes the directory entry of a path used as given; 0, or -1.
int fileUnlink(std::string_view path);

/// Makes one directory (its parent must exist) with the permission bits given; 0, or -1.
int fileMakeDirectory(std::string_view path, int permissions);

/// Sets the permission bits of a path used as given; 0, or -1.
int filePermit(std::string_view path, int permissions);

/// Opens a file (the name used as given); the handle, or -1. A file opened to be written is
/// reached through its own name alone, as openOwnName opens it.
int fileOpen(std::string_view path, int modes, int permissions = 0666);

/// Opens a file through this name alone, as every writer of the platform opens the file it
/// writes: a symbolic link at the name is never followed (ELOOP; one at a file about to be
/// emptied is replaced by a new file), and a file that has other names (hard links: a user's
/// backup, a link to a file out of the folder) is first given bytes of its own under this name,
/// a copy renamed over it (an empty file where it is about to be emptied), so that the file the
/// other names stand for keeps its bytes. A program killed at any moment leaves under the name
/// the file as it was or its copy. Tells no job change (the caller does). The handle, or -1 with
/// errno (the copy could not be made: a read-only folder, a full disk).
int openOwnName(std::string_view path, int modes, int permissions = 0666);

/// Opens a scratch file of this program alone, to read and write: made in the folder of
/// temporary files ($TMPDIR, else /tmp) under a unique name and unnamed at once, so that no
/// folder ever names it (a user's file of any name is never touched) and it is gone when its
/// handle is closed, however the program ends. The handle, or -1 with errno.
int openScratchHandle();

/// Writes count bytes to a handle whole, through interrupted and short writes; false with
/// errno (ENOSPC where the disk takes no more).
bool writeAllTo(int fd, const char* bytes, std::size_t count);

/// Copies every byte of handle in, from its position to its end, to handle out; false with
/// errno.
bool copyHandleBytes(int in, int out);

/// Closes a handle; 0, or -1 when it was not open or the close failed.
int fileClose(int fd);

/// Reads or writes up to count bytes at the current position; the count done, or -1.
std::int64_t fileRead(int fd, void* buffer, std::size_t count);
std::int64_t fileWrite(int fd, const void* buffer, std::size_t count);

/// Reads or writes up to count bytes at offset, leaving the position alone; the count, or -1.
std::int64_t fileReadAt(int fd, void* buffer, std::size_t count, std::int64_t offset);
std::int64_t fileWriteAt(int fd, const void* buffer, std::size_t count, std::int64_t offset);

/// Moves the position (origin SEEK_SET, SEEK_CUR or SEEK_END); the new position, or -1.
std::int64_t fileSeek(int fd, std::int64_t offset, int origin);

/// Sets the file's length; 0, or -1.
int fileTruncate(int fd, std::int64_t length);

/// The length of the open file in bytes, or -1.
std::int64_t fileLength(int fd);

/// Writes the file's data through to the disk; 0, or -1.
int fileFlush(int fd);

/// A C stream over a copy of the handle (closing the stream leaves fd open), or null.
std::FILE* streamOfHandle(int fd, const char* mode);

/// The handle of a C stream, or -1.
int streamHandle(std::FILE* stream);

} // namespace tav
