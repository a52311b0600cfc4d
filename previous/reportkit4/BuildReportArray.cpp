// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The expansion of report format files.
#include "previous/reportkit4/BuildReportArray.h"

#include "basekit/MsgBoxes.h"
#include "basekit/ParseFile.h"
#include "platform/CFile.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace vq4 {

namespace {

// Both numbers are message ids handed to PrintfMsgBox: one for a single unusable line, one for
// blocks still open at the end of the file.
constexpr unsigned MsgIllegalLine = 42982;
constexpr unsigned MsgUnbalanced = 43871;
// fieldLine ends a field at the first of these letters, and parseSpec accepts only these as the
// conversion, so both must share one list. Length letters such as l are absent, which lets "%ld"
// run on to its d.
constexpr const char* Conversions = "cCdeEfgGisSuxX";
constexpr char FormFeed = '\f';

// State of one open REPEAT_START. Rows are indexes into the caller's table, with -1 meaning that
// no callback controls that end of the block.
struct RepeatBlock
{
    // First line of the body, where each new pass resumes reading.
    int restartLine;
    int startRow;
    // Line after REPEAT_END. It stays -1 until that line is first reached, which tells endBlock
    // whether it can jump or has to search.
    int endLine = -1;
    int endRow = -1;
    // Starts at -1 because beginIteration increments before use, so callbacks see 0 on the first
    // pass.
    int iteration = -1;
};

/// One expansion: the reader, the caller's table and the open blocks.
class ReportBuilder
{
public:
    ReportBuilder(ParseFile& reader,
                  const std::string& path,
                  std::vector<std::string>& lines,
                  const BldRptTable* table,
                  int rows)
        : m_reader(reader)
        , m_path(path)
        , m_lines(lines)
        , m_table(table)
        , m_rows(rows)
    {}

    void run();

private:
    void processLine(const std::string& text);
    void keywordLine(ParseString& line, const std::string& text);
    void fieldLine(ParseString& line, const std::string& text);
    void beginIteration();
    void endBlock();
    int rowOf(const std::string& keyword) const;
    void illegal(const std::string& text) const;

    ParseFile& m_reader;
    const std::string& m_path;
    std::vector<std::string>& m_lines;
    // Borrowed from the caller, as are the reader, path and lines, so all of them must outlive the
    // builder.
    const BldRptTable* m_table;
    int m_rows;
    // Innermost block last. Callbacks receive only that block's iteration, not those of the
    // enclosing blocks.
    std::vector<RepeatBlock> m_blocks;
};

// The match is exact and case-sensitive. Rows without a keyword are skipped, and the first of any
// duplicates wins.
int ReportBuilder::rowOf(const std::string& keyword) const
{
    for (int i = 0; i < m_rows; ++i)
        if (m_table[i].keyword && keyword == m_table[i].keyword)
            return i;
    return -1;
}

// Only reports the line. Callers then drop it and expansion carries on with the next one.
void ReportBuilder::illegal(const std::string& text) const
{
    PrintfMsgBox(MsgIllegalLine, static_cast<unsigned>(m_reader.GetCurLineNumber()), m_path.c_str(),
                 text.c_str());
}

void ReportBuilder::run()
{
    // Repetition happens through the reader: beginIteration and endBlock move its position, so
    // this loop may read the same line many times.
    while (m_reader.ReadLine() != -1)
        processLine(m_reader.line.text());
    if (!m_blocks.empty())
        PrintfMsgBox(MsgUnbalanced, m_path.c_str());
}

void ReportBuilder::processLine(const std::string& whole)
{
    if (whole.empty()) {
        m_lines.emplace_back();
        return;
    }
    std::string text = whole;
    // A leading form feed becomes a mark on its own output line, and the remainder is handled as
    // an ordinary line. "\fREPEAT_START" therefore gives a mark and then opens a block.
    if (text[0] == FormFeed) {
        m_lines.push_back(GetPageBreakMark());
        if (text.size() == 1)
            return;
        text.erase(0, 1);
    }
    ParseString line(text);
    switch (line.GetNextTokenType()) {
    case ParseString::NoToken:
    case ParseString::Blank:
        m_lines.emplace_back();
        break;
    case ParseString::Text:
        keywordLine(line, text);
        break;
    case ParseString::Quoted:
        fieldLine(line, text);
        break;
    default:
        illegal(whole);
        break;
    }
}

void ReportBuilder::keywordLine(ParseString& line, const std::string& text)
{
    std::string word;
    line.GetNextString(word);
    std::string keyword;
    // The keyword is optional. Without one the row stays -1 and no callback is asked at that end
    // of the block.
    const bool hasKeyword =
        line.GetNextTokenType() != ParseString::NoToken && line.GetNextString(keyword) > 0;
    if (word == "REPEAT_START") {
        RepeatBlock block;
        block.restartLine = m_reader.GetCurLineNumber() + 1;
        block.startRow = hasKeyword ? rowOf(keyword) : -1;
        m_blocks.push_back(block);
        beginIteration();
    } else if (word == "REPEAT_END") {
        if (m_blocks.empty()) {
            illegal(text);
            return;
        }
        RepeatBlock& block = m_blocks.back();
        // Recorded on the first arrival only, since later passes reach the same REPEAT_END.
        if (block.endLine == -1) {
            block.endLine = m_reader.GetCurLineNumber() + 1;
            block.endRow = hasKeyword ? rowOf(keyword) : -1;
        }
        if (block.endRow >= 0) {
            std::string value;
            const int row = block.endRow;
            const std::string none;
            // The end callback gets the number of the pass just finished. Zero means no further
            // pass; the reader is already beyond REPEAT_END, so popping the block is enough.
            if (m_table[row].fn(m_lines, value, none, none, row, block.iteration) == 0) {
                m_blocks.pop_back();
                return;
            }
            if (!value.empty())
                m_lines.push_back(value);
        }
        // May pop the block, so the reference to it must not be used after this call.
        beginIteration();
    } else {
        illegal(text);
    }
}

void ReportBuilder::beginIteration()
{
    RepeatBlock& block = m_blocks.back();
    ++block.iteration;
    // Passes are numbered 0 to MaxRepeatPasses - 1. The cap stops a block whose callbacks never
    // return 0, or which has none.
    if (block.iteration >= MaxRepeatPasses) {
        // Nothing ends this block: stop it as though its data had run out.
        endBlock();
        return;
    }
    // Move to the body before asking the start callback: if it returns 0 on the first pass,
    // endBlock searches forward from here.
    m_reader.GotoLineNumber(block.restartLine);
    if (block.startRow >= 0) {
        std::string value;
        const int row = block.startRow;
        const std::string none;
        if (m_table[row].fn(m_lines, value, none, none, row, block.iteration) == 0) {
            endBlock();
            return;
        }
        if (!value.empty())
            m_lines.push_back(value);
    }
}

// Leaves the innermost block and continues after its REPEAT_END, whether called between passes or
// from a field in the middle of the body.
void ReportBuilder::endBlock()
{
    const RepeatBlock block = m_blocks.back();
    if (block.endLine != -1) {
        m_reader.GotoLineNumber(block.endLine);
    } else {
        // REPEAT_END has not been seen yet, so read ahead for it. Nested pairs are counted so that
        // an inner REPEAT_END is not taken for this block's own.
        int depth = 0;
        while (m_reader.ReadLine() != -1) {
            std::string text = m_reader.line.text();
            // Drop the form feed as processLine does, or a keyword behind it would be missed and
            // the depth would go wrong.
            if (!text.empty() && text[0] == FormFeed)
                text.erase(0, 1);
            ParseString line(text);
            if (line.GetNextTokenType() != ParseString::Text)
                continue;
            std::string word;
            line.GetNextString(word);
            if (word == "REPEAT_START") {
                ++depth;
            } else if (word == "REPEAT_END") {
                if (depth == 0)
                    break;
                --depth;
            } else {
                illegal(m_reader.line.text());
            }
        }
    }
    m_blocks.pop_back();
}

void ReportBuilder::fieldLine(ParseString& line, const std::string& text)
{
    std::string quoted;
    line.GetNextQuotedString(quoted);
    // Lets the code below tell whether callbacks on this line have appended output of their own.
    const std::size_t linesBefore = m_lines.size();
    const int iteration = m_blocks.empty() ? 0 : m_blocks.back().iteration;
    std::string rest = quoted;
    std::string out;
    for (;;) {
        const std::size_t percent = rest.find('%');
        if (percent == std::string::npos) {
            out += rest;
            break;
        }
        // Checked before looking for a field, so "%%" uses up no keyword.
        if (percent + 1 < rest.size() && rest[percent + 1] == '%') {
            out += rest.substr(0, percent + 2);
            rest.erase(0, percent + 2);
            continue;
        }
        if (line.GetNextTokenType() == ParseString::NoToken) {
            illegal(text);
            return;
        }
        out += rest.substr(0, percent);
        // For "Mass %8.2f kg", percent is 5 and end is 9, so spec is "%8.2f". "Mass " and the
        // value go to out, and " kg" remains for the next round.
        const std::size_t end = rest.find_first_of(Conversions, percent + 1);
        if (end == std::string::npos) {
            illegal(text);
            return;
        }
        const std::string spec = rest.substr(percent, end - percent + 1);
        std::string keyword;
        // The spec must be valid before it reaches a callback or sets the padding width.
        if (line.GetNextString(keyword) <= 0 || !IsReportFieldSpec(spec)) {
            illegal(text);
            return;
        }
        std::string value;
        // The table is searched first, so a table keyword hides a unit name spelled the same way.
        const int row = rowOf(keyword);
        if (row >= 0) {
            if (m_table[row].fn(m_lines, value, spec, quoted, row, iteration) == 0) {
                // A callback returning 0 drops the whole line. It also ends the block if nothing
                // was produced, which is how a field signals that the data has run out; appended
                // lines or a non-empty value keep the block going.
                if (m_lines.size() == linesBefore && value.empty() && !m_blocks.empty())
                    endBlock();
                return;
            }
            // An empty value still takes up its column, so "%8.2f" yields eight spaces and later
            // text stays aligned.
            if (value.empty())
                value.assign(static_cast<std::size_t>(GetReportFieldWidth(spec)), ' ');
        } else if (const char* unit = GetUserUnitkitString(keyword)) {
            // A unit name is text whatever conversion the field names.
            FormatReportField(value, spec, std::string(unit));
        } else {
            illegal(text);
            return;
        }
        out += value;
        rest.erase(0, end + 1);
    }
    // Lines whose fields all came out blank are left out. An empty line in the format file, by
    // contrast, is kept by processLine.
    if (out.find_first_not_of(' ') != std::string::npos)
        m_lines.push_back(out);
}

struct SpecParts
{
    std::string flags;
    std::string width;
    std::string precision; ///< with its dot
    char conversion = 0;
};

// Splits a spec into parts so that formatters can rebuild it with a conversion matching their
// argument. "%-8.2lf" gives flags "-", width "8", precision ".2" and conversion f.
bool parseSpec(const std::string& spec, SpecParts& parts)
{
    if (spec.size() < 2 || spec[0] != '%')
        return false;
    std::size_t i = 1;
    while (i < spec.size() && std::strchr("-+ #0", spec[i]))
        parts.flags += spec[i++];
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9')
        parts.width += spec[i++];
    if (i < spec.size() && spec[i] == '.') {
        parts.precision += spec[i++];
        while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9')
            parts.precision += spec[i++];
    }
    // Length modifiers are discarded, because the formatters add the one their own argument type
    // needs.
    while (i < spec.size() && std::strchr("hlL", spec[i]))
        ++i;
    // Width and precision are limited to three digits each, and exactly one character must remain.
    // This rejects "%5", trailing text and "%*d", whose star would call for an extra argument.
    if (parts.width.size() > 3 || parts.precision.size() > 4 || i + 1 != spec.size())
        return false;
    parts.conversion = spec[i];
    return std::strchr(Conversions, parts.conversion) != nullptr;
}

// Replaces the conversion with s, keeping width and precision. Results beyond the buffer are cut
// at 1199 characters.
std::string printText(const SpecParts& p, const std::string& value)
{
    const std::string format = "%" + p.flags + p.width + p.precision + "s";
    char buffer[1200];
    const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value.c_str());
    return n < 0 ? std::string() : std::string(buffer);
}

} // namespace

const std::string& GetPageBreakMark()
{
    static const std::string mark(1, '\x01');
    return mark;
}

bool IsReportFieldSpec(const std::string& spec)
{
    SpecParts parts;
    return parseSpec(spec, parts);
}

// Zero is not skipped as a flag, but a leading zero adds nothing, so "%08d" still gives 8. A spec
// without a width gives 0.
int GetReportFieldWidth(const std::string& spec)
{
    std::size_t i = 0;
    while (i < spec.size() && std::strchr("%-+ #", spec[i]))
        ++i;
    int width = 0;
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9' && width < 1000)
        width = width * 10 + (spec[i++] - '0');
    return width;
}

// Returns 1 on success. On 0 the text is left empty, as it is cleared first.
int FormatReportField(std::string& text, const std::string& spec, double value)
{
    text.clear();
    SpecParts p;
    if (!parseSpec(spec, p))
        return 0;
    char buffer[1200];
    int n = -1;
    switch (p.conversion) {
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': {
        const std::string format = "%" + p.flags + p.width + p.precision + p.conversion;
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
        break;
    }
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X': {
        const char conv = p.conversion == 'i' ? 'd' : p.conversion;
        const std::string format = "%" + p.flags + p.width + p.precision + "ll" + conv;
        // Adding half and then truncating rounds halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        const double rounded = value < 0 ? value - 0.5 : value + 0.5;
        // Values outside the long long range cannot be converted, so they print as 0.
        const long long whole =
            rounded > 9.2e18 || rounded < -9.2e18 ? 0 : static_cast<long long>(rounded);
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), whole);
        break;
    }
    // Character and string conversions show the number as "%g" text, padded or cut by the spec.
    default: {
        char number[64];
        std::snprintf(number, sizeof number, "%g", value);
        text = printText(p, number);
        return 1;
    }
    }
    if (n < 0)
        return 0;
    text = buffer;
    return 1;
}

int FormatReportField(std::string& text, const std::string& spec, unsigned value)
{
    text.clear();
    SpecParts p;
    if (!parseSpec(spec, p))
        return 0;
    char buffer[1200];
    int n = -1;
    switch (p.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X': {
        // Signed conversions switch to u, so 4294967295 does not print as -1.
        const char conv = p.conversion == 'd' || p.conversion == 'i' ? 'u' : p.conversion;
        const std::string format = "%" + p.flags + p.width + p.precision + conv;
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
        break;
    }
    case 'c':
    case 'C':
    case 's':
    case 'S':
        // Even c prints digits: 65 gives "65", not a letter.
        text = printText(p, std::to_string(value));
        return 1;
    default:
        return FormatReportField(text, spec, static_cast<double>(value));
    }
    if (n < 0)
        return 0;
    text = buffer;
    return 1;
}

// Any accepted conversion works, and precision limits the length: "%5.3f" with "pounds" gives "
// pou".
int FormatReportField(std::string& text, const std::string& spec, const std::string& value)
{
    text.clear();
    SpecParts p;
    if (!parseSpec(spec, p))
        return 0;
    text = printText(p, value);
    return 1;
}

// Appends to lines, keeping what is there, and returns how many were added. Zero can mean an
// unopened file or one that produced nothing.
int BuildReportArray(std::vector<std::string>& lines,
                     const std::string& path,
                     const BldRptTable* table,
                     int rows)
{
    const std::size_t before = lines.size();
    lines.reserve(before + 100);
    std::unique_ptr<ParseFile> reader;
    // Only opening the file is covered; an exception thrown during expansion reaches the caller.
    try {
        reader = std::make_unique<ParseFile>(path);
    } catch (const CFileException&) {
        return 0;
    }
    ReportBuilder(*reader, path, lines, table, rows).run();
    return static_cast<int>(lines.size() - before);
}

// Returns the lowest matching index when ids repeat, or -1 if there is none.
int GetFirstRptTableEntry(const BldRptTable* table, int rows, unsigned id)
{
    for (int i = 0; i < rows; ++i)
        if (table[i].id == id)
            return i;
    return -1;
}

} // namespace vq4
