// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/RateFileReader.h"

#include "basekit/MsgBoxes.h"
#include "basekit/ParseFile.h"
#include "platform/CFile.h"
#include "platform/Collections.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"

#include <cstdlib>
#include <vector>

namespace vq4 {

namespace {

// Turns a fixed-width or delimited text file into one column per field, each with a single segment
// that names the file. The parser's delimiter decides how lines are split; segments are created at
// full line count, filled row by row and then cut to what was stored. Failures reported here
// return 0 and leave the column list empty.
std::string trimRateField(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Supplies the word for the message about a file without columns. A space does not reach it,
// because that delimiter takes the fixed-width branch.
const char* delimiterName(char c)
{
    if (c == ',')
        return "comma";
    if (c == '\t')
        return "tab character";
    return "error";
}

} // namespace

int ReadRateFile(NkObList& columns, const std::string& path)
{
    JoinRateFitTexts();
    columns.Empty();
    try {
        ParseFile parser(path);
        const int lineCount = parser.GetLineCount();
        const char delimiter = parser.GetDelimeter();
        if (delimiter == '\0') {
            PrintfMsgBox(33076, path.c_str());
            return 0;
        }
        CUIntArray starts;
        CUIntArray ends;
        int columnCount = 0;
        const bool fixedWidth = delimiter == ' ';
        if (fixedWidth) {
            if (!parser.GetColumnPositions(starts, ends)) {
                PrintfMsgBox(33077, path.c_str());
                return 0;
            }
            columnCount = starts.GetSize();
        } else {
            parser.line.SetTokenDelimeters(std::string(1, delimiter));
            parser.line.SetDelimeterLimit(1);
            columnCount = parser.GetMaxValuesPerLine();
            if (columnCount == 0) {
                PrintfMsgBox(33078, path.c_str(), delimiterName(delimiter));
                return 0;
            }
        }

        std::vector<RawColSegmentObj*> segments;
        // Fill level of each column, kept separately because blank fields make the columns advance
        // at different rates.
        std::vector<int> stored(static_cast<std::size_t>(columnCount), 0);
        for (int c = 0; c < columnCount; ++c) {
            auto* column = new RawColumnObj;
            auto* segment = new RawColSegmentObj(path, lineCount);
            // The segment hangs on its column and the column on the caller's list before any row
            // is read; the segments vector only borrows the pointers for quick access by index.
            column->m_segments.AddTail(segment);
            columns.AddTail(column);
            segments.push_back(segment);
        }

        parser.GotoLineNumber(1);
        int row = 0;
        std::vector<std::string> fields;
        while (parser.ReadLine() != -1) {
            const int accepted = fixedWidth ? parser.line.GetValueStrings(fields, starts, ends)
                                            : parser.line.GetValueStrings(fields, columnCount);
            // A rejected line does not advance row, so keys number the accepted lines from 0 and
            // are not line numbers in the file.
            if (!accepted)
                continue;
            for (int c = 0; c < columnCount && c < static_cast<int>(fields.size()); ++c) {
                const std::string text = trimRateField(fields[static_cast<std::size_t>(c)]);
                // A blank field stores nothing, leaving a gap in the keys: values at rows 0 and 2
                // give keys 0, 2.
                if (text.empty())
                    continue;
                RawColSegmentObj& segment = *segments[static_cast<std::size_t>(c)];
                // A reference, so the increments below update the column's fill level. A first
                // value of 5.0 at row 3 yields keys 2, 3 and values 0.0, 5.0; a first value at row
                // 0 gets no added zero.
                int& n = stored[static_cast<std::size_t>(c)];
                // A column that starts below the first data row begins at zero one row earlier.
                if (n == 0 && row > 0 && n < lineCount) {
                    segment.m_keys[n] = row - 1;
                    segment.m_values[n] = 0.0;
                    ++n;
                }
                if (n < lineCount) {
                    segment.m_keys[n] = row;
                    // Converts the leading numeric part only: "12.5x" gives 12.5, and text such as
                    // "abc" gives 0.0, which is still stored under its row.
                    segment.m_values[n] = std::strtod(text.c_str(), nullptr);
                    ++n;
                }
            }
            ++row;
        }
        for (int c = 0; c < columnCount; ++c) {
            RawColSegmentObj& segment = *segments[static_cast<std::size_t>(c)];
            const int n = stored[static_cast<std::size_t>(c)];
            // Drops the unused tail so that keys and values have equal length and hold only stored
            // points; a column with no values ends with both empty.
            if (n < lineCount) {
                segment.m_keys.ChangeSize(n);
                segment.m_values.ChangeSize(n);
            }
        }
        return 1;
    } catch (const CFileException&) {
        // The error can arrive after columns were added, so the partly filled list is emptied.
        // Other exception types pass on to the caller.
        PrintfMsgBox(32875, path.c_str());
        columns.Empty();
        return 0;
    }
}

} // namespace vq4
