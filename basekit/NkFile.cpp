// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The foundation library's file class and the directory helpers.
#include "basekit/NkFile.h"

#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/StringFuncs.h"
#include "basekit/Warnings.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

NkFile::NkFile(const std::string& path)
    : m_path(path)
{
    m_exists = path.empty() ? 0 : (CFile::GetStatus(path, m_status) ? 1 : 0);
}

NkFile::~NkFile()
{
    if (isOpen()) {
        try {
            Close();
        } catch (const CFileException&) {
            // Nothing more can be done about a close that fails while the object goes away.
        }
    }
}

int NkFile::Open(unsigned flags)
{
    if (!m_exists && !(flags & modeCreate))
        return 0;
    if ((flags & modeCreate) && !(flags & (modeWrite | modeReadWrite)))
        flags |= modeReadWrite;
    if (flags & (modeWrite | modeReadWrite))
        flags |= shareDenyWrite;
    CFileException error(CFileException::none, 0, m_path);
    m_isOpen = CFile::Open(m_path, flags, &error) ? 1 : 0;
    if (!m_isOpen || error.m_cause != CFileException::none) {
        m_openCause = error.m_cause != CFileException::none ? error.m_cause
                                                            : CFileException::genericException;
        std::string text;
        GetOpenProblem(text);
        PutWarning("%s", text.c_str());
        if (m_hFile != hFileNull) {
            PutWarning("Restoring file %s handle to NULL", m_path.c_str());
            Abort();
        }
        m_isOpen = 0;
    } else {
        m_exists = 1;
    }
    if (m_isOpen)
        m_openFlags = flags;
    return m_isOpen;
}

int NkFile::GetOpenProblem(std::string& text)
{
    if (m_openCause == 0)
        return 0;
    unsigned id = 43505;
    switch (m_openCause) {
    case CFileException::fileNotFound:
        id = 43500;
        break;
    case CFileException::badPath:
        id = 43501;
        break;
    case CFileException::tooManyOpenFiles:
        id = 43502;
        break;
    case CFileException::accessDenied:
        id = 43503;
        break;
    case CFileException::sharingViolation:
        id = 43504;
        break;
    default:
        break;
    }
    const std::string fmt = tav::baseString(id);
    // Every text takes the path first; only the generic one shows the cause.
    text = tav::format(fmt.c_str(), m_path.c_str(), m_openCause);
    return 1;
}

void NkFile::Close()
{
    CFile::Close();
    m_exists = CFile::GetStatus(m_path, m_status) ? 1 : 0;
    m_isOpen = 0;
}

void NkFile::Empty()
{
    SetLength(0);
}

std::int64_t NkFile::Seek(std::int64_t offset, unsigned from)
{
    return CFile::Seek(offset, from);
}

std::uint64_t NkFile::GetLength() const
{
    return CFile::GetLength();
}

unsigned NkFile::Read(void* buffer, unsigned count)
{
    return CFile::Read(buffer, count);
}

int NkFile::Exists(const std::string& path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status) ? 1 : 0;
}

int NkFile::IsEmpty(const std::string& path)
{
    CFileStatus status;
    return (!CFile::GetStatus(path, status) || status.m_size == 0) ? 1 : 0;
}

void NkFile::Write(const void* data, unsigned count)
{
    try {
        CFile::Write(data, count);
        m_writeOK = 1;
    } catch (const CFileException& e) {
        PutWarning("Write file %s -> problem %d writing %u bytes", m_path.c_str(), e.m_cause,
                   count);
        m_writeOK = 0;
    }
}

int NkFile::Write(const std::string& text)
{
    Write(text.data(), static_cast<unsigned>(text.size()));
    return m_writeOK;
}

int NkFile::Write(unsigned stringId)
{
    return Write(tav::baseString(stringId));
}

int NkFile::WriteArgPtr(const char* format, va_list args)
{
    // The text is formatted whole, however long; it is not cut at a fixed buffer size.
    return Write(tav::vformat(format, args));
}

int NkFile::Writef(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int ok = WriteArgPtr(format, args);
    va_end(args);
    return ok;
}

int NkFile::WritefLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int first = WriteArgPtr(format, args);
    va_end(args);
    const int second = WriteLine();
    return (first && second) ? 1 : 0;
}

int NkFile::WritefLine(unsigned formatId, ...)
{
    const std::string fmt = tav::baseString(formatId);
    va_list args;
    va_start(args, formatId);
    const int first = WriteArgPtr(fmt.c_str(), args);
    va_end(args);
    const int second = WriteLine();
    return (first && second) ? 1 : 0;
}

int NkFile::WriteLine(const std::string& text)
{
    if (!Write(text))
        return 0;
    return WriteLine();
}

int NkFile::WriteLine(unsigned stringId)
{
    return WriteLine(tav::baseString(stringId));
}

int NkFile::WriteLine()
{
    return Write(std::string("\r\n"));
}

int NkFile::WriteFormFeed()
{
    return Write(std::string("\f"));
}

int NkFile::WriteEndOfFile()
{
    return Write(std::string("\x1a"));
}

int NkFile::ReadLine(std::string& line)
{
    std::string kept;
    int count = 0;
    bool ended = false;
    bool atEnd = false;
    while (!ended && count < 2000) {
        char c = 0;
        if (Read(&c, 1) != 1) {
            atEnd = true;
            break;
        }
        switch (c) {
        case '\r': {
            // CR LF, a lone CR and a lone LF each end one line.
            ended = true;
            char next = 0;
            if (Read(&next, 1) == 1 && next != '\n')
                Seek(-1, current);
            break;
        }
        case '\n':
        case '\0':
            ended = true;
            break;
        case '\x1a':
            break;
        default:
            kept += c;
            ++count;
            break;
        }
    }
    if (atEnd && count == 0) {
        line.clear();
        return -1;
    }
    line = kept;
    return count;
}

void NkFile::reopen(bool wasOpen, std::uint64_t position)
{
    if (!wasOpen)
        return;
    Open(m_openFlags & ~static_cast<unsigned>(modeCreate));
    if (isOpen())
        Seek(static_cast<std::int64_t>(position), begin);
}

int NkFile::GetLineCount()
{
    if (!m_exists)
        return -1;
    const bool wasOpen = isOpen();
    std::uint64_t position = 0;
    if (wasOpen) {
        position = GetPosition();
        Close();
    }
    int count = 0;
    if (Open(modeRead)) {
        std::string line;
        while (ReadLine(line) != -1)
            ++count;
        Close();
    }
    reopen(wasOpen, position);
    return count;
}

int NkFile::InitStringArray(std::vector<std::string>* lines)
{
    if (!m_exists)
        return -1;
    const bool wasOpen = isOpen();
    std::uint64_t position = 0;
    if (wasOpen) {
        position = GetPosition();
        Close();
    }
    lines->clear();
    if (Open(modeRead)) {
        std::string line;
        while (ReadLine(line) != -1) {
            if (line.empty()) {
                lines->push_back(line);
                continue;
            }
            if (line[0] == '\f') {
                lines->push_back(std::string(1, '\x01'));
                if (line.size() == 1)
                    continue;
                line.erase(0, 1);
            }
            ExpandTabs(line, 8);
            lines->push_back(line);
        }
        Close();
    }
    lines->shrink_to_fit();
    reopen(wasOpen, position);
    return static_cast<int>(lines->size());
}

int NkFile::Browse()
{
    const bool wasOpen = isOpen();
    std::uint64_t position = 0;
    if (wasOpen) {
        position = GetPosition();
        Close();
    }
    const int result = BrowseFile(m_path, 43374);
    reopen(wasOpen, position);
    return result;
}

int NkFile::copyFrom(NkFile& source, int append, bool& touched)
{
    touched = false;
    if (!source.m_exists)
        return 0;
    if (!isOpen()) {
        const bool existed = m_exists;
        if (!Open(existed ? modeWrite : (modeCreate | modeWrite)))
            return 0;
        touched = !existed;
    }
    if (!source.isOpen() && !source.Open(modeRead))
        return 0;
    try {
        const std::uint64_t length = source.GetLength();
        if (length == 0)
            return 1;
        if (length > 0xFFFFFFFFull) {
            PutWarning("Copy file %s -> %s problem %d", source.m_path.c_str(), m_path.c_str(),
                       CFileException::genericException);
            return 0;
        }
        auto buffer = std::make_unique<char[]>(length);
        source.Seek(0, begin);
        if (source.Read(buffer.get(), static_cast<unsigned>(length)) < length)
            return 0;
        touched = true;
        if (append)
            Seek(0, end);
        else
            Empty();
        Write(buffer.get(), static_cast<unsigned>(length));
        return m_writeOK;
    } catch (const CFileException& e) {
        PutWarning("Copy file %s -> %s problem %d", source.m_path.c_str(), m_path.c_str(),
                   e.m_cause);
        return 0;
    }
}

int NkFile::CopyFileA(NkFile& source, int append)
{
    bool touched = false;
    return copyFrom(source, append, touched);
}

int NkFile::CopyFileA(const std::string& sourcePath, int append)
{
    NkFile source(sourcePath);
    return CopyFileA(source, append);
}

int NkFile::CopyFileA(const std::string& destination, NkFile& source, int append)
{
    bool touched = false;
    int result = 0;
    {
        NkFile target(destination);
        result = target.copyFrom(source, append, touched);
    }
    if (result && !append) {
        CFileStatus status;
        if (source.GetStatus(status) || CFile::GetStatus(source.m_path, status)) {
            status.m_attribute &= static_cast<std::uint8_t>(~readOnly);
            result = SetStatus(destination, status);
            touched = true;
        }
    }
    // A destination that was left as it stood (missing or unreadable source) is kept.
    if (!result && touched)
        DeleteFileA(destination);
    return result;
}

int NkFile::CopyFileA(const std::string& destination, const std::string& source, int append)
{
    NkFile from(source);
    return CopyFileA(destination, from, append);
}

int NkFile::RenameFile(const std::string& newName, const std::string& oldName)
{
    if (!Exists(oldName))
        return 0;
    try {
        CFile::Rename(oldName, newName);
        return 1;
    } catch (const CFileException& e) {
        PutWarning("Rename file %s to %s -> problem %d", oldName.c_str(), newName.c_str(),
                   e.m_cause);
        return 0;
    }
}

int NkFile::DeleteFileA(const std::string& path)
{
    if (!Exists(path))
        return 0;
    try {
        CFile::Remove(path);
        return 1;
    } catch (const CFileException&) {
        return 0;
    }
}

int NkFile::CompareFiles(const std::string& a, const std::string& b)
{
    CFileStatus sa, sb;
    if (!CFile::GetStatus(a, sa) || !CFile::GetStatus(b, sb))
        return 0;
    return (sa.m_size == sb.m_size && sa.m_mtime == sb.m_mtime) ? 1 : 0;
}

int NkFile::SetStatus(const std::string& path, const CFileStatus& status)
{
    CFileStatus copy = status;
    copy.m_attribute |= archive;
    copy.m_szFullName.clear();
    try {
        CFile::SetStatus(path, copy);
        return 1;
    } catch (const CFileException& e) {
        PutWarning("File %s SetStatus -> problem %d", path.c_str(), e.m_cause);
        return 0;
    }
}

CSecurityAttributes::CSecurityAttributes()
    : nLength(12)
    , lpSecurityDescriptor(nullptr)
    , bInheritHandle(1)
{}

int DirExists(const std::string& path)
{
    if (path.empty())
        return 0;
    return tav::directoryExists(path) ? 1 : 0;
}

int MakeParentDirectories(const std::string& path)
{
    std::size_t first = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (isSeparator(path[i])) {
            first = i;
            break;
        }
    }
    if (first == std::string::npos)
        return 1;
    auto make = [](const std::string& dir) {
        if (dir.empty() || tav::directoryExists(dir))
            return true;
        if (tav::createDirectory(dir))
            return true;
        const int err = errno ? errno : EIO;
        const std::string state = tav::format(tav::baseString(42915).c_str(), dir.c_str());
        SystemErrorMsgBox(static_cast<unsigned long>(err), state.c_str());
        return false;
    };
    for (std::size_t i = first + 1; i < path.size(); ++i) {
        if (isSeparator(path[i]) && !make(path.substr(0, i)))
            return 0;
    }
    return make(path) ? 1 : 0;
}
