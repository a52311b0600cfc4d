// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reader of the tab-separated reference tables of testing/reference. A missing, empty or damaged
/// table throws a ReferenceError whose text names the file (and the line and column where it is
/// damaged), so that a test reading it fails with that text instead of reading past a row.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tav::test {

class ReferenceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A reference table: its header and rows of cells, every row as wide as the header.
struct ReferenceTable
{
    std::string path;
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;

    /// The index of a column; a table without it throws naming the file and the column.
    std::size_t column(const std::string& name) const
    {
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == name)
                return i;
        throw ReferenceError("reference table " + path + ": no column \"" + name + "\"");
    }

    /// The index of a column, or -1 when the table has none.
    int find(const std::string& name) const
    {
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == name)
                return static_cast<int>(i);
        return -1;
    }
};

/// The number of a cell; text that is not a whole number throws naming the file, line and column.
inline double referenceNumber(const ReferenceTable& t, std::size_t row, std::size_t col)
{
    const std::string& cell = t.rows.at(row).at(col);
    const char* begin = cell.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (cell.empty() || end != begin + cell.size())
        throw ReferenceError("reference table " + t.path + ", line " + std::to_string(row + 2) +
                             ", column \"" + t.head.at(col) + "\": \"" + cell +
                             "\" is not a number");
    return v;
}

inline double referenceNumber(const ReferenceTable& t, std::size_t row, const std::string& name)
{
    return referenceNumber(t, row, t.column(name));
}

/// The whole text of a reference file; a missing or empty file throws naming it.
inline std::string readReferenceText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ReferenceError("reference file " + path + " cannot be opened");
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str().empty())
        throw ReferenceError("reference file " + path + " is empty");
    return ss.str();
}

/// Reads a whole tab-separated file. Lines may end in LF or CR LF. A missing file, a file without
/// rows, or a row narrower or wider than the header throws naming the file.
inline ReferenceTable readTabTable(const std::string& path)
{
    ReferenceTable t;
    t.path = path;
    std::stringstream in(readReferenceText(path));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        if (t.head.empty()) {
            t.head = std::move(cells);
            continue;
        }
        if (cells.size() != t.head.size())
            throw ReferenceError("reference table " + path + ", line " + std::to_string(lineNo) +
                                 ": " + std::to_string(cells.size()) + " cells, the header has " +
                                 std::to_string(t.head.size()));
        t.rows.push_back(std::move(cells));
    }
    if (t.rows.empty())
        throw ReferenceError("reference table " + path + " has no rows");
    return t;
}

/// Reads a reference table as readTabTable does; further, a cell that is not a number in a column
/// whose first row holds one throws naming the file, line and column.
inline ReferenceTable readReferenceTable(const std::string& path)
{
    const ReferenceTable t = readTabTable(path);
    // Columns that hold numbers hold them in every row.
    for (std::size_t c = 0; c < t.head.size(); ++c) {
        const std::string& first = t.rows.front()[c];
        char* end = nullptr;
        std::strtod(first.c_str(), &end);
        if (first.empty() || end != first.c_str() + first.size())
            continue;
        for (std::size_t r = 1; r < t.rows.size(); ++r)
            referenceNumber(t, r, c);
    }
    return t;
}

} // namespace tav::test
