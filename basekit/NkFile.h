// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The foundation library's file: remembers its path, whether it exists, how it was opened and why
/// an open failed; reads and writes text lines with CR LF ends; copies, renames, deletes and
/// compares files. Failures become results and warnings, not exceptions.
#pragma once

#include "platform/CFile.h"

#include <cstdarg>
#include <string>
#include <vector>

class NkFile : public CFile
{
public:
    /// Stores the path and queries its status; nothing is opened.
    explicit NkFile(const std::string& path);
    /// Closes the file when it is open.
    ~NkFile() override;

    /// Opens the file with CFile mode flags; 1 on success. A file that did not exist at the last
    /// status query is opened only with modeCreate. Writing modes add shareDenyWrite; modeCreate
    /// alone adds modeReadWrite. A failure is handed to PutWarning.
    int Open(unsigned flags);
    using CFile::Open;

    /// The text of the last failed open ("File %s not found" ...); 0 when no open failed.
    int GetOpenProblem(std::string& text);

    /// Closes the file and refreshes the exists flag and the status.
    void Close() override;

    int Exists() const { return m_exists ? 1 : 0; }
    int IsEmpty() const { return (!m_exists || m_status.m_size == 0) ? 1 : 0; }
    int IsOpen() const { return m_isOpen ? 1 : 0; }
    int IsWriteOK() const { return m_writeOK ? 1 : 0; }
    /// Truncates the open file to length 0.
    void Empty();

    std::int64_t Seek(std::int64_t offset, unsigned from) override;
    std::uint64_t GetLength() const override;
    unsigned Read(void* buffer, unsigned count) override;

    /// The path given to the constructor.
    const std::string& GetPath() const { return m_path; }
    /// The flags of the last successful open (after the adjustments of Open).
    unsigned GetOpenFlags() const { return m_openFlags; }
    /// The cause code of the last failed open; 0 when none.
    int GetOpenCause() const { return m_openCause; }
    /// The status found at construction or at the last Close.
    const CFileStatus& GetFileStatus() const { return m_status; }

    /// 1 when a file or directory of that name exists.
    static int Exists(const std::string& path);
    /// 1 when the file does not exist or is of length 0.
    static int IsEmpty(const std::string& path);

    /// Writes bytes; a failure is handed to PutWarning and clears the write-OK flag.
    void Write(const void* data, unsigned count) override;
    int Write(const std::string& text);
    /// Writes the string resource of that number.
    int Write(unsigned stringId);
    int Writef(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int WritefLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int WritefLine(unsigned formatId, ...);
    int WriteLine(const std::string& text);
    int WriteLine(unsigned stringId);
    int WriteLine();
    int WriteFormFeed();
    int WriteEndOfFile();

    /// The next line (CR LF, CR, LF or NUL ends it; 26 is dropped), at most 2000 characters a
    /// call; its length, or -1 at the end of the file.
    int ReadLine(std::string& line);
    /// Number of lines; -1 when the file does not exist.
    int GetLineCount();
    /// Every line for display (a form feed becomes the page-break mark 1, tabs expanded); the
    /// number of elements, or -1 when the file does not exist.
    int InitStringArray(std::vector<std::string>* lines);
    /// Shows the file in a report window.
    int Browse();

    /// Copies source's bytes into this file (appended or replacing); 1 on success.
    int CopyFileA(NkFile& source, int append);
    int CopyFileA(const std::string& sourcePath, int append);
    /// Copies into a new or existing destination; a copy that is not appended also takes the
    /// source's times, with the read-only attribute cleared. A failed copy removes a destination
    /// that it created or had begun to overwrite.
    static int CopyFileA(const std::string& destination, NkFile& source, int append);
    static int CopyFileA(const std::string& destination, const std::string& source, int append);

    static int RenameFile(const std::string& newName, const std::string& oldName);
    static int DeleteFileA(const std::string& path);
    /// 1 when both exist with the same size and modification time (contents are not read).
    static int CompareFiles(const std::string& a, const std::string& b);
    /// Applies the times and attributes of status (with the archive bit set) to a file.
    static int SetStatus(const std::string& path, const CFileStatus& status);

private:
    int WriteArgPtr(const char* format, va_list args);
    int copyFrom(NkFile& source, int append, bool& touched);
    void reopen(bool wasOpen, std::uint64_t position);

    std::string m_path;
    int m_exists = 0;
    unsigned m_openFlags = 0;
    int m_isOpen = 0;
    int m_openCause = 0;
    CFileStatus m_status;
    int m_writeOK = 1;
};

/// Win32's security-attributes record: length 12, no descriptor, inheritable handle.
struct CSecurityAttributes
{
    CSecurityAttributes();
    unsigned nLength;
    void* lpSecurityDescriptor;
    int bInheritHandle;
};

/// 1 when path names an existing directory; 0 for an empty path.
int DirExists(const std::string& path);

/// Creates every directory along path, the last component included; 0 (after a message) when one
/// cannot be created.
int MakeParentDirectories(const std::string& path);
