// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Binary files over POSIX descriptors, with sharing modes emulated by advisory locks.
#include "platform/CFile.h"

#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/JobChange.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Wraps a POSIX descriptor as a file object that reports failures as CFileException, with errno
// values translated into cause codes. Open finds the native path, opens, locks and only then
// truncates, and stores the descriptor in m_hFile once all of that has succeeded. Most of the
// other members check that descriptor first and raise EBADF when the file is not open. The static
// functions work on names instead and need no open file. Open and Write also tell the hooks of the
// file-change layer what happens to the path.
std::string causeText(int cause)
{
    switch (cause) {
    case CFileException::none:
        return "no error";
    case CFileException::fileNotFound:
        return "file not found";
    case CFileException::badPath:
        return "invalid path";
    case CFileException::tooManyOpenFiles:
        return "too many open files";
    case CFileException::accessDenied:
        return "access denied";
    case CFileException::sharingViolation:
        return "file in use";
    case CFileException::diskFull:
        return "disk full";
    case CFileException::endOfFile:
        return "unexpected end of file";
    case CFileException::badSeek:
        return "bad seek";
    case CFileException::hardIO:
        return "input/output error";
    case CFileException::invalidFile:
        return "file not open";
    default:
        return "file error";
    }
}

// Read-only is judged by the owner's write bit alone, not by whether this process could write. It
// always returns true, so both GetStatus forms can return its result directly.
bool statusOf(const struct stat& st, const std::string& name, CFileStatus& status)
{
    status.m_ctime = st.st_ctime;
    status.m_mtime = st.st_mtime;
    status.m_atime = st.st_atime;
    status.m_size = static_cast<std::uint32_t>(st.st_size);
    status.m_attribute = 0;
    if (S_ISDIR(st.st_mode))
        status.m_attribute |= CFile::directory;
    if (!(st.st_mode & S_IWUSR))
        status.m_attribute |= CFile::readOnly;
    status.m_szFullName = name;
    return true;
}

} // namespace

// The system's own text is added in brackets after the cause when osError is not 0.
CFileException::CFileException(int cause, int osError, const std::string& fileName)
    : tav::Error(fileName,
                 causeText(cause) +
                     (osError ? std::string(" (") + std::strerror(osError) + ")" : ""))
    , m_cause(cause)
    , m_lOsError(osError)
    , m_strFileName(fileName)
{}

// Several errors share one cause: EISDIR and EROFS both count as access denied, for example.
// EINVAL becomes badSeek whichever call reported it, so the original number in m_lOsError is the
// more exact one.
int CFileException::causeFromErrno(int osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

CFile::CFile() = default;

// Uses Abort rather than Close, because Close can throw.
CFile::~CFile()
{
    if (m_hFile != hFileNull)
        Abort();
}

void CFile::raise(int osError) const
{
    throw CFileException(CFileException::causeFromErrno(osError), osError, m_strFileName);
}

// Reports failure by returning false and filling error when one is given, instead of raising. A
// file already open in this object is closed first, and stays closed if the new one cannot be
// opened.
bool CFile::Open(const std::string& fileName, unsigned openFlags, CFileException* error)
{
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = fileName;
    int flags = O_CLOEXEC;
    const unsigned access = openFlags & 0x3;
    flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (openFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    const unsigned share = openFlags & 0x70;
    const bool writing = access != modeRead;
    // Only writers take the lock, so a reader neither holds nor checks one, whatever sharing mode
    // it asks for.
    const bool lock =
        writing && (share == shareDenyWrite || share == shareDenyRead || share == shareExclusive);
    // Truncation waits until the lock is held, so that a file in use elsewhere keeps its contents.
    const bool truncate = flags & O_TRUNC;
    // A file opened without being made is opened by the name as written when that exists, and
    // only a missing one is looked up without regard to case; one that may be made is looked up
    // first, so that an existing file of another case is opened rather than a second one made.
    int fd = -1;
    if (!(flags & O_CREAT)) {
        m_nativePath = tav::nativePath(fileName);
        if (!writing || tav::beforeFileChange(m_nativePath, tav::FileChange::Updated))
            fd = tav::openOwnName(m_nativePath, flags, 0666);
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
            // The lookup may overwrite errno, so the first error is kept and put back when no
            // other spelling is found.
            const int missing = errno;
            std::string resolved = tav::resolveCaseOfMissing(m_nativePath);
            if (resolved != m_nativePath) {
                m_nativePath = std::move(resolved);
                fd = tav::openOwnName(m_nativePath, flags, 0666);
            } else {
                errno = missing;
            }
        }
    } else {
        m_nativePath = tav::resolveCase(fileName);
        // Kept by a copy: the file stays the one other programs' locks are on.
        if (!writing || tav::beforeFileChange(m_nativePath, tav::FileChange::Updated)) {
            fd = tav::openOwnName(m_nativePath, flags & ~O_TRUNC, 0666);
            // A file made anew over a link at its name replaces the link: the file the link
            // stands for keeps its bytes.
            struct stat link
            {
            };
            // Applies only when the contents were to be discarded anyway; with modeNoTruncate the
            // link stays and Open fails with badPath. lstat looks at the link itself, so nothing
            // but a link is removed.
            if (fd < 0 && errno == ELOOP && truncate && ::lstat(m_nativePath.c_str(), &link) == 0 &&
                S_ISLNK(link.st_mode) && ::unlink(m_nativePath.c_str()) == 0)
                fd = tav::openOwnName(m_nativePath, flags & ~O_TRUNC, 0666);
        }
    }
    // Called only on success, so the errno of a failed open is still intact for the report below.
    if (writing && fd >= 0)
        tav::afterFileChange(m_nativePath);
    if (fd < 0) {
        if (error) {
            error->m_cause = CFileException::causeFromErrno(errno);
            error->m_lOsError = errno;
            error->m_strFileName = fileName;
        }
        return false;
    }
    struct stat st
    {
    };
    // POSIX allows a directory to be opened for reading, so it is refused here with the same cause
    // that EISDIR gets when opening one for writing.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error) {
            error->m_cause = CFileException::accessDenied;
            error->m_lOsError = EISDIR;
            error->m_strFileName = fileName;
        }
        return false;
    }
    // LOCK_NB makes a busy file fail at once instead of waiting. The lock belongs to the open
    // descriptor and ends when that is closed, so Close and Abort need no unlock step.
    if (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        if (error) {
            error->m_cause = CFileException::sharingViolation;
            error->m_lOsError = err;
            error->m_strFileName = fileName;
        }
        return false;
    }
    if (truncate && ::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        if (error) {
            error->m_cause = CFileException::causeFromErrno(err);
            error->m_lOsError = err;
            error->m_strFileName = fileName;
        }
        return false;
    }
    m_hFile = fd;
    if (error) {
        error->m_cause = CFileException::none;
        error->m_lOsError = 0;
    }
    return true;
}

std::int64_t CFile::Seek(std::int64_t offset, unsigned from)
{
    if (m_hFile == hFileNull)
        raise(EBADF);
    // Any value other than current or end counts from the beginning of the file.
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    // Moving past the end is allowed and does not lengthen the file until something is written
    // there.
    const off_t pos = ::lseek(m_hFile, offset, whence);
    if (pos < 0)
        raise(errno);
    return pos;
}

// Asks for the size with fstat, which leaves the read and write position alone.
std::uint64_t CFile::GetLength() const
{
    if (m_hFile == hFileNull)
        raise(EBADF);
    struct stat st
    {
    };
    if (::fstat(m_hFile, &st) != 0)
        raise(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t CFile::GetPosition() const
{
    if (m_hFile == hFileNull)
        raise(EBADF);
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        raise(errno);
    return static_cast<std::uint64_t>(pos);
}

// Lengthening fills the new part with zeros. The position does not move, so after shortening it
// may lie beyond the end.
void CFile::SetLength(std::uint64_t length)
{
    if (m_hFile == hFileNull)
        raise(EBADF);
    if (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0)
        raise(errno);
}

// Repeats short reads until count is reached, so a smaller result means the end of the file, and 0
// means nothing was left. CArchive relies on this to detect the end.
unsigned CFile::Read(void* buffer, unsigned count)
{
    if (m_hFile == hFileNull)
        raise(EBADF);
    unsigned done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(m_hFile, bytes + done, count - done);
        if (n < 0) {
            // A signal interrupted the call before any data was transferred, so it is simply
            // repeated.
            if (errno == EINTR)
                continue;
            raise(errno);
        }
        if (n == 0)
            break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

// Continues after partial writes and returns only when all bytes have been accepted. If it raises,
// the bytes written before the error remain in the file.
void CFile::Write(const void* buffer, unsigned count)
{
    if (m_hFile == hFileNull)
        raise(EBADF);
    unsigned done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(m_hFile, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Kept in a local, because the notification may change errno before it is raised.
            const int error = errno;
            tav::fileWriteFailed(m_nativePath, error);
            raise(error);
        }
        done += static_cast<unsigned>(n);
    }
}

// Asks the system to bring the data to the storage device. EINVAL and EROFS are ignored, since
// they come from descriptors that do not support syncing. A closed file is accepted silently here.
void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        raise(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    const int fd = m_hFile;
    // Forgotten before the call, so that a failing close is not repeated by the destructor on a
    // number that may by then belong to another file.
    m_hFile = hFileNull;
    if (::close(fd) != 0)
        raise(errno);
}

// Closes like Close but ignores errors, so it never throws. Data already written stays in the
// file.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
}

bool CFile::GetStatus(CFileStatus& status) const
{
    struct stat st
    {
    };
    if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0)
        return false;
    return statusOf(st, m_strFileName, status);
}

bool CFile::GetStatus(const std::string& fileName, CFileStatus& status)
{
    if (fileName.empty())
        return false;
    struct stat st
    {
    };
    if (!tav::statusOfName(fileName, st))
        return false;
    return statusOf(st, fileName, status);
}

// Applies the times and the read-only attribute; the other fields of status are ignored.
void CFile::SetStatus(const std::string& fileName, const CFileStatus& status)
{
    const std::string path = tav::resolveCase(fileName);
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        throw CFileException(CFileException::causeFromErrno(errno), errno, fileName);
    struct timespec times[2] {};
    // A zero time means keep the present one. utimensat sets both times at once, so the old values
    // have to be supplied, in whole seconds.
    times[0].tv_sec = status.m_atime ? status.m_atime : st.st_atime;
    times[1].tv_sec = status.m_mtime ? status.m_mtime : st.st_mtime;
    // The mask drops the file type and keeps the permission bits. Read-only turns 0644 into 0444;
    // clearing it gives write permission back to the owner only, so 0444 becomes 0644.
    mode_t mode = st.st_mode & 07777;
    if (status.m_attribute & readOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    // The times first: a file that becomes read-only may no longer accept them.
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw CFileException(CFileException::causeFromErrno(errno), errno, fileName);
    // Skipped when nothing changes, so a file whose mode may not be changed does not fail
    // needlessly.
    if (mode != (st.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0)
        throw CFileException(CFileException::causeFromErrno(errno), errno, fileName);
}

// Only the old name is matched without regard to case; the new one is used as given. An existing
// file at the new name is replaced, as POSIX rename does.
void CFile::Rename(const std::string& oldName, const std::string& newName)
{
    if (::rename(tav::resolveCase(oldName).c_str(), tav::nativePath(newName).c_str()) != 0)
        throw CFileException(CFileException::causeFromErrno(errno), errno, oldName);
}

// Removes the name only; a descriptor that is still open on the file keeps working until it is
// closed.
void CFile::Remove(const std::string& fileName)
{
    if (::unlink(tav::resolveCase(fileName).c_str()) != 0)
        throw CFileException(CFileException::causeFromErrno(errno), errno, fileName);
}
