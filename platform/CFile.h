// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A binary file opened by name with access and sharing modes, raising a file exception with a
/// cause code on failure; the base of the foundation library's file class and the file side of the
/// archive.
#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <ctime>
#include <string>

/// A failed file operation: the cause code, the operating system's error number and the file.
class CFileException : public tav::Error
{
public:
    enum Cause : int
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException(int cause, int osError, const std::string& fileName);

    /// The cause for an operating-system error number (errno).
    static int causeFromErrno(int osError);

    int m_cause;
    int m_lOsError;
    std::string m_strFileName;
};

/// Status of a file: times, size, attribute bits and full name.
struct CFileStatus
{
    std::time_t m_ctime = 0; ///< creation (status change) time
    std::time_t m_mtime = 0; ///< last modification time
    std::time_t m_atime = 0; ///< last access time
    std::uint32_t m_size = 0;
    std::uint8_t m_attribute = 0; ///< CFile::Attribute bits
    std::string m_szFullName;
};

/// A binary file. Open names may use '\' or '/' and are resolved without regard to case.
class CFile
{
public:
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    enum Attribute : std::uint8_t
    {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };

    enum SeekPosition : unsigned
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    static constexpr int hFileNull = -1;

    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    /// Opens a file; false with error->m_cause set (when given) on failure. A file opened for
    /// writing with shareDenyWrite, shareDenyRead or shareExclusive holds a lock that makes a
    /// second such open fail with sharingViolation.
    virtual bool
    Open(const std::string& fileName, unsigned openFlags, CFileException* error = nullptr);

    /// Moves the position; throws CFileException. Returns the new position.
    virtual std::int64_t Seek(std::int64_t offset, unsigned from);
    virtual std::uint64_t GetLength() const;
    virtual std::uint64_t GetPosition() const;
    virtual void SetLength(std::uint64_t length);

    /// Reads up to count bytes; the number read (less at the end of the file). Throws on errors.
    virtual unsigned Read(void* buffer, unsigned count);

    /// Writes count bytes; throws CFileException (diskFull, accessDenied ...) on failure.
    virtual void Write(const void* buffer, unsigned count);

    virtual void Flush();

    /// Closes the file; throws on a failed close of a written file.
    virtual void Close();

    /// Closes without throwing.
    virtual void Abort();

    /// Status of the open file; false when not open.
    bool GetStatus(CFileStatus& status) const;

    /// The name the file was opened with.
    const std::string& GetFilePath() const { return m_strFileName; }

    bool isOpen() const { return m_hFile != hFileNull; }

    /// Status of a file or directory by name; false when it does not exist.
    static bool GetStatus(const std::string& fileName, CFileStatus& status);

    /// Sets the times and the read-only attribute of a file; throws CFileException.
    static void SetStatus(const std::string& fileName, const CFileStatus& status);

    /// Renames a file; throws CFileException.
    static void Rename(const std::string& oldName, const std::string& newName);

    /// Deletes a file; throws CFileException.
    static void Remove(const std::string& fileName);

protected:
    int m_hFile = hFileNull;
    std::string m_strFileName;
    std::string m_nativePath;

private:
    [[noreturn]] void raise(int osError) const;
};
