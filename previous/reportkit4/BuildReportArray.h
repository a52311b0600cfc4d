// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report format files: a plain text template whose field lines name the keywords of the caller's
/// table, expanded line by line into report lines, with repeat blocks that the caller's value
/// functions start and end, engineering-unit names and page breaks.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

/// A value function of a keyword table: fills text (empty on entry) for the field whose
/// field format and whole format-line text are given (both empty at a block's start and end);
/// row is the keyword's row, iteration the innermost block's pass (0 without a block). It may
/// append whole lines itself. 0 ends the line (or the block), nonzero goes on.
using BldRptFn = int (*)(std::vector<std::string>& lines,
                         std::string& text,
                         const std::string& spec,
                         const std::string& quoted,
                         int row,
                         int iteration);

/// One row of a caller's keyword table.
struct BldRptTable
{
    unsigned id;         ///< the caller's value id; consecutive rows may share one
    const char* keyword; ///< compared exactly
    BldRptFn fn;
};

/// Expands the format file into lines appended to the array; the number appended. Errors of a
/// line are shown (42982) and the line is skipped; unbalanced blocks are shown at the end (43871).
/// A file that cannot be read gives no lines.
int BuildReportArray(std::vector<std::string>& lines,
                     const std::string& path,
                     const BldRptTable* table,
                     int rows);

/// The first row with the id, or -1.
int GetFirstRptTableEntry(const BldRptTable* table, int rows, unsigned id);

/// The page-break mark of a report: one character of code 1.
const std::string& GetPageBreakMark();

/// The most passes of a block that nothing ends: it is then ended as if its data had run out.
constexpr int MaxRepeatPasses = 100000;

// ---- Fields formatted safely with a field format from a format file ----

/// A field format is a percent sign, flags of "-+ #0", a width and a precision of at most three
/// digits each, length letters (h, l, L) and one conversion of "cCdeEfgGisSuxX".
/// Valid field formats only: 1 when the text was formatted, 0 (text empty) otherwise. A number
/// given to a text conversion is printed as %g would, a real given to an integer conversion is
/// rounded, a text given to a number conversion is printed as text, each in the field's width.
int FormatReportField(std::string& text, const std::string& spec, double value);
int FormatReportField(std::string& text, const std::string& spec, unsigned value);
int FormatReportField(std::string& text, const std::string& spec, const std::string& value);
/// Whether a field format has the form above.
bool IsReportFieldSpec(const std::string& spec);
/// The field width of a field format (the digits after its flags), 0 when none.
int GetReportFieldWidth(const std::string& spec);

} // namespace vq4
