// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text files read whole and parsed line by line.
#include "basekit/ParseFile.h"

#include "platform/Collections.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned MaxLine = 2000;

} // namespace

ParseFile::ParseFile(const std::string& path)
    : m_file(path)
{
    if (!m_file.Open(CFile::modeRead))
        throw CFileException(
            m_file.GetOpenCause() ? m_file.GetOpenCause() : CFileException::fileNotFound, 0, path);
    const std::uint64_t length = m_file.GetLength();
    if (length > 0xFFFFFFF0ull)
        throw CFileException(CFileException::genericException, 0, path);
    if (length != 0) {
        m_data.resize(static_cast<std::size_t>(length) + 2);
        const unsigned got = m_file.Read(m_data.data(), static_cast<unsigned>(length));
        m_size = got;
        // A LF that does not follow a CR ends a line as CR LF does (files written on Linux).
        char before = 0;
        for (unsigned i = 0; i < m_size; ++i) {
            const char c = m_data[i];
            if (c == '\n' && before != '\r')
                m_data[i] = '\r';
            before = c;
        }
        if (m_size > 0 && m_data[m_size - 1] == '\x1a')
            --m_size;
        if (m_size > 0 && m_data[m_size - 1] != '\r' && m_data[m_size - 1] != '\n') {
            m_data[m_size++] = '\r';
            m_data[m_size++] = '\n';
        }
        m_data.resize(m_size);
    }
    m_file.Close();
    for (unsigned i = 0; i < m_size; ++i)
        if (m_data[i] == '\r' || m_data[i] == '\0')
            ++m_lineCount;
    if (m_lineCount > 0) {
        m_lineStarts.reserve(static_cast<std::size_t>(m_lineCount));
        while (static_cast<int>(m_lineStarts.size()) < m_lineCount) {
            m_lineStarts.push_back(static_cast<int>(m_position));
            if (ParseLine() == -1)
                break;
        }
        m_position = 0;
        m_currentLine = 0;
    }
    line.ResetOffset();
    line.m_text.clear();
}

ParseFile::~ParseFile() = default;

int ParseFile::ParseLine()
{
    std::string kept;
    bool ended = false;
    while (m_position < m_size) {
        char& c = m_data[m_position];
        if (!ended) {
            if (c == '\r') {
                c = '\0';
                ended = true;
            } else if (c == '\0') {
                ended = true;
            } else if (c != '\n' && c != '\x1a') {
                // A line longer than the limit is consumed whole, so that the next line starts
                // where it really does; only its first part is kept.
                if (kept.size() < MaxLine)
                    kept += c;
            }
            ++m_position;
        } else if (c == '\n' || c == '\x1a') {
            ++m_position;
        } else {
            break;
        }
    }
    line.m_text = kept;
    line.ResetOffset();
    if (!ended && kept.empty())
        return -1;
    ++m_currentLine;
    return static_cast<int>(kept.size());
}

int ParseFile::ReadLine()
{
    line.ResetOffset();
    if (m_position >= m_size) {
        line.m_text.clear();
        return -1;
    }
    // The line runs to its terminating NUL, or to the end of the data when the file had no line
    // end there.
    const char* start = m_data.data() + m_position;
    const void* nul = std::memchr(start, '\0', m_size - m_position);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : m_size - m_position;
    line.m_text.assign(start, length);
    ++m_currentLine;
    if (m_currentLine > 0 && m_currentLine < static_cast<int>(m_lineStarts.size()))
        m_position = static_cast<unsigned>(m_lineStarts[static_cast<std::size_t>(m_currentLine)]);
    else
        m_position = m_size;
    return static_cast<int>(length);
}

int ParseFile::GotoLineNumber(int n)
{
    if (m_lineStarts.empty() || n < 1 || n > m_lineCount + 1)
        return 0;
    if (n == m_lineCount + 1) {
        m_position = m_size;
        m_currentLine = -1;
    } else {
        m_position = static_cast<unsigned>(m_lineStarts[static_cast<std::size_t>(n - 1)]);
        m_currentLine = n - 1;
    }
    return 1;
}

char ParseFile::GetDelimeter()
{
    GotoLineNumber(1);
    std::string saved;
    line.GetTokenDelimeters(saved);
    const std::string candidates = "\t ,";
    line.SetTokenDelimeters(candidates);
    char found = '\0';
    while (ReadLine() != -1) {
        if (line.GetValueCount() == 0)
            continue;
        const std::size_t at = line.text().find_first_of(candidates);
        if (at == std::string::npos)
            continue;
        const char c = line.text()[at];
        if (found == '\0') {
            found = c;
        } else if (c != found) {
            found = '\0';
            break;
        }
    }
    line.SetTokenDelimeters(saved);
    GotoLineNumber(1);
    return found;
}

int ParseFile::GetColumnPositions(CUIntArray& starts, CUIntArray& ends)
{
    struct Column
    {
        unsigned start;
        unsigned end;
    };
    std::vector<Column> columns;
    GotoLineNumber(1);
    CUIntArray s, e;
    while (ReadLine() != -1) {
        if (!line.GetValuePositions(s, e))
            continue;
        for (int i = 0; i < s.GetSize(); ++i) {
            const unsigned vs = s.GetAt(i);
            const unsigned ve = e.GetAt(i);
            std::size_t k = 0;
            while (k < columns.size() && columns[k].end < vs)
                ++k;
            if (k == columns.size()) {
                columns.push_back({vs, ve});
            } else if (ve < columns[k].start) {
                columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(k), {vs, ve});
            } else {
                columns[k].start = std::min(columns[k].start, vs);
                columns[k].end = std::max(columns[k].end, ve);
            }
        }
    }
    starts.RemoveAll();
    ends.RemoveAll();
    bool separate = !columns.empty();
    for (std::size_t k = 1; k < columns.size() && separate; ++k)
        if (columns[k].start <= columns[k - 1].end)
            separate = false;
    if (separate) {
        for (const Column& c : columns) {
            starts.Add(c.start);
            ends.Add(c.end);
        }
    }
    GotoLineNumber(1);
    return starts.IsEmpty() ? 0 : 1;
}

int ParseFile::GetMaxValuesPerLine()
{
    GotoLineNumber(1);
    int most = 0;
    while (ReadLine() != -1)
        most = std::max(most, line.GetValueCount());
    GotoLineNumber(1);
    return most;
}

void ParseFile::Close()
{
    if (m_file.isOpen())
        m_file.Close();
}
