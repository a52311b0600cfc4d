// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Files by numeric handle over the POSIX calls.
#include "platform/FileHandles.h"

#include "platform/JobChange.h"

#include <cerrno>
#include <cstdlib>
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

bool writeAllTo(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += n;
        count -= std::size_t(n);
    }
    return true;
}

bool copyHandleBytes(int in, int out)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        if (!writeAllTo(out, buffer, std::size_t(n)))
            return false;
    }
}

namespace {

/// Gives the file at path, which has other names, a file of its own under it: a copy of its
/// bytes (or an empty file) made beside it and renamed over the name, with its permissions.
bool ownFileUnder(const std::string& path, const struct stat& st, bool withBytes)
{
    const std::string temp = path + ".own" + std::to_string(::getpid());
    const int out =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        return false;
    bool ok = true;
    if (withBytes) {
        const int in = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ok = in >= 0 && copyHandleBytes(in, out);
        if (in >= 0)
            ::close(in);
    }
    ok = ok && ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    int error = ok ? 0 : errno;
    ::close(out);
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    if (error == 0)
        error = errno;
    (void)::unlink(temp.c_str());
    errno = error == 0 ? EIO : error;
    return false;
}

} // namespace

int openOwnName(std::string_view name, int modes, int permissions)
{
    const std::string path(name);
    const bool writes = (modes & O_ACCMODE) != O_RDONLY || (modes & (O_CREAT | O_TRUNC));
    if (!writes)
        return ::open(path.c_str(), modes, static_cast<mode_t>(permissions));
    // Emptied only once the handle is known to be the name's own file: emptying it through
    // the open would empty the file its other names stand for.
    const bool truncate = (modes & O_TRUNC) != 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd =
            ::open(path.c_str(), (modes & ~O_TRUNC) | O_NOFOLLOW, static_cast<mode_t>(permissions));
        struct stat st
        {
        };
        if (fd < 0) {
            // A link at a file about to be emptied and written anew: the name gets a new
            // file, the link's file keeps its bytes.
            if (errno == ELOOP && truncate && ::lstat(path.c_str(), &st) == 0 &&
                S_ISLNK(st.st_mode) && ::unlink(path.c_str()) == 0) {
                modes |= O_CREAT;
                continue;
            }
            return -1;
        }
        if (::fstat(fd, &st) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        if (!S_ISREG(st.st_mode) || st.st_nlink <= 1) {
            if (truncate && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
                const int error = errno;
                ::close(fd);
                errno = error;
                return -1;
            }
            return fd;
        }
        ::close(fd);
        if (!ownFileUnder(path, st, !truncate))
            return -1;
    }
    errno = EMLINK;
    return -1;
}

int fileOpen(std::string_view path, int modes, int permissions)
{
    const bool writes = (modes & O_ACCMODE) != O_RDONLY || (modes & (O_CREAT | O_TRUNC));
    if (writes && !beforeFileChange(std::string(path), (modes & O_TRUNC) ? FileChange::Truncated
                                                                         : FileChange::Updated))
        return -1;
    // The name is written, never another of the file's: a link's file or a file of other
    // names (a user's backup made by hard links) keeps its bytes.
    const int fd = openOwnName(path, modes, permissions);
    if (writes) {
        const int error = errno;
        afterFileChange(std::string(path));
        errno = error;
    }
    return fd;
}

int openScratchHandle()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp != nullptr && *tmp != '\0' ? std::string(tmp) : "/tmp";
    // Unnamed from the start where the file system can make such a file; else named uniquely
    // (O_EXCL: never an existing file) and unnamed before it is used.
    int fd = ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    std::string pattern = folder + "/tavrino-scratch-XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    (void)::unlink(pattern.c_str());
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

namespace {

// A write cut short is taken on from where it stopped: the write that fails then says why (a
// full disk, the file-size limit), which a short count does not. writeAt(bytes, n, done) writes
// n bytes that stand `done` bytes into the whole.
template <class WriteAt>
std::int64_t writeWhole(int fd, const void* buffer, std::size_t count, WriteAt writeAt)
{
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = writeAt(bytes + done, count - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            noteFailedWrite(fd, n < 0 ? errno : ENOSPC);
            return done == 0 && n < 0 ? -1 : std::int64_t(done);
        }
        done += std::size_t(n);
    }
    return std::int64_t(done);
}

} // namespace

std::int64_t fileWrite(int fd, const void* buffer, std::size_t count)
{
    return writeWhole(fd, buffer, count, [fd](const char* bytes, std::size_t n, std::size_t) {
        return ::write(fd, bytes, n);
    });
}

std::int64_t fileReadAt(int fd, void* buffer, std::size_t count, std::int64_t offset)
{
    return ::pread(fd, buffer, count, static_cast<off_t>(offset));
}

std::int64_t fileWriteAt(int fd, const void* buffer, std::size_t count, std::int64_t offset)
{
    // As fileWrite: a write cut short goes on, so that the one that fails says why.
    return writeWhole(
        fd, buffer, count, [fd, offset](const char* bytes, std::size_t n, std::size_t done) {
            return ::pwrite(fd, bytes, n, static_cast<off_t>(offset + std::int64_t(done)));
        });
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
