// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Files by numeric handle over the POSIX calls.
#include "platform/FileHandles.h"

#include "platform/JobChange.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tav {

namespace {

/// A write the disk did not take whole (full, a quota, a file-size limit, a failing disk): a job
/// change of the file's folder is put back when it ends. errno is left as the failure's.
void noteFailedWrite(int fd, int error)
{
    char path[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (const ssize_t len = ::readlink(link.c_str(), path, sizeof path - 1); len > 0)
        fileWriteFailed(std::string(path, std::size_t(len)), error);
    errno = error;
}

} // namespace

static_assert(OpenReadOnly == O_RDONLY && OpenWriteOnly == O_WRONLY && OpenReadWrite == O_RDWR &&
              OpenCreate == O_CREAT && OpenExclusive == O_EXCL && OpenTruncate == O_TRUNC &&
              OpenAppend == O_APPEND);
static_assert(PermOwnerRead == S_IRUSR && PermOwnerWrite == S_IWUSR && PermGroupWrite == S_IWGRP &&
              PermOtherWrite == S_IWOTH);

static_assert(AccessExists == F_OK && AccessExecute == X_OK && AccessWrite == W_OK &&
              AccessRead == R_OK);

bool fileStatus(std::string_view path, FileStatus& status, bool followLinks)
{
    struct stat st
    {
    };
    const std::string p(path);
    if ((followLinks ? ::stat(p.c_str(), &st) : ::lstat(p.c_str(), &st)) != 0)
        return false;
    status.size = static_cast<std::int64_t>(st.st_size);
    status.modified = static_cast<std::int64_t>(st.st_mtime);
    status.permissions = static_cast<int>(st.st_mode & 07777);
    status.regular = S_ISREG(st.st_mode);
    status.directory = S_ISDIR(st.st_mode);
    status.device = static_cast<std::uint64_t>(st.st_dev);
    return true;
}

int fileAccess(std::string_view path, int what)
{
    return ::access(std::string(path).c_str(), what);
}

int fileUnlink(std::string_view path)
{
    if (!beforeFileChange(std::string(path), FileChange::Removed))
        return -1;
    return ::unlink(std::string(path).c_str());
}

int fileMakeDirectory(std::string_view path, int permissions)
{
    return ::mkdir(std::string(path).c_str(), static_cast<mode_t>(permissions));
}

int filePermit(std::string_view path, int permissions)
{
    return ::chmod(std::string(path).c_str(), static_cast<mode_t>(permissions));
}

int fileOpen(std::string_view path, int modes, int permissions)
{
    const bool writes = (modes & O_ACCMODE) != O_RDONLY || (modes & (O_CREAT | O_TRUNC));
    if (writes && !beforeFileChange(std::string(path), (modes & O_TRUNC) ? FileChange::Truncated
                                                                         : FileChange::Updated))
        return -1;
    // A file emptied through its name is a new file under the name when the name is a link or
    // the file has other names (a user's backup made by hard links): the file those name keeps
    // its bytes, as openFileToWrite leaves it.
    struct stat st
    {
    };
    const bool shared = (modes & O_TRUNC) && (modes & O_CREAT) &&
                        ::lstat(std::string(path).c_str(), &st) == 0 &&
                        (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1));
    if (shared)
        (void)::unlink(std::string(path).c_str());
    const int fd = ::open(std::string(path).c_str(), modes, static_cast<mode_t>(permissions));
    if (fd >= 0 && shared && S_ISREG(st.st_mode))
        (void)::fchmod(fd, st.st_mode & 07777);
    if (writes)
        afterFileChange(std::string(path));
    return fd;
}

int fileClose(int fd)
{
    return ::close(fd);
}

std::int64_t fileRead(int fd, void* buffer, std::size_t count)
{
    return ::read(fd, buffer, count);
}

std::int64_t fileWrite(int fd, const void* buffer, std::size_t count)
{
    const ssize_t n = ::write(fd, buffer, count);
    if (n < 0 || std::size_t(n) < count)
        noteFailedWrite(fd, n < 0 ? errno : ENOSPC);
    return n;
}

std::int64_t fileReadAt(int fd, void* buffer, std::size_t count, std::int64_t offset)
{
    return ::pread(fd, buffer, count, static_cast<off_t>(offset));
}

std::int64_t fileWriteAt(int fd, const void* buffer, std::size_t count, std::int64_t offset)
{
    const ssize_t n = ::pwrite(fd, buffer, count, static_cast<off_t>(offset));
    if (n < 0 || std::size_t(n) < count)
        noteFailedWrite(fd, n < 0 ? errno : EFBIG);
    return n;
}

std::int64_t fileSeek(int fd, std::int64_t offset, int origin)
{
    return ::lseek(fd, static_cast<off_t>(offset), origin);
}

int fileTruncate(int fd, std::int64_t length)
{
    return ::ftruncate(fd, static_cast<off_t>(length));
}

std::int64_t fileLength(int fd)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

int fileFlush(int fd)
{
    return ::fsync(fd);
}

std::FILE* streamOfHandle(int fd, const char* mode)
{
    const int copy = ::dup(fd);
    if (copy < 0)
        return nullptr;
    std::FILE* stream = ::fdopen(copy, mode);
    if (!stream)
        ::close(copy);
    return stream;
}

int streamHandle(std::FILE* stream)
{
    return stream ? ::fileno(stream) : -1;
}

} // namespace tav
