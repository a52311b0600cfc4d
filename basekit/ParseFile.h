// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loads a whole text file into memory, indexes its lines and hands them one at a time to a public
/// ParseString; finds the delimiter and the fixed columns of tables of numbers.
#pragma once

#include "basekit/NkFile.h"
#include "basekit/ParseString.h"

#include <string>
#include <vector>

class CUIntArray;

class ParseFile
{
public:
    /// Reads the whole file and indexes its lines. A file that cannot be opened raises
    /// CFileException naming it.
    explicit ParseFile(const std::string& path);
    virtual ~ParseFile();
    ParseFile(const ParseFile&) = delete;
    ParseFile& operator=(const ParseFile&) = delete;

    /// The next line into the line member (offset reset); its length, or -1 at the end.
    int ReadLine();
    int GetLineCount() const { return m_lineCount; }
    /// Moves to line n (1 to line count + 1); 0 when n is out of range or there are no lines.
    int GotoLineNumber(int n);
    int GetCurLineNumber() const { return m_currentLine; }
    int GetRemainingLine(std::string& rest) const { return line.GetRemainingString(rest); }
    /// Scans one line from the position (used to index the file); its length (at most 2000
    /// characters are kept), or -1 at the end of the data.
    int ParseLine();
    /// The one tab, space or comma that separates the values of every numeric line; NUL when
    /// lines disagree or none is found.
    char GetDelimeter();
    /// Fixed columns shared by all numeric lines; 1 when any were found.
    int GetColumnPositions(CUIntArray& starts, CUIntArray& ends);
    /// The largest number of values of a line.
    int GetMaxValuesPerLine();
    void Close();

    /// The current line.
    ParseString line;

private:
    NkFile m_file;
    std::vector<char> m_data;
    unsigned m_size = 0;
    unsigned m_position = 0;
    int m_currentLine = 0;
    std::vector<int> m_lineStarts;
    int m_lineCount = 0;
};
