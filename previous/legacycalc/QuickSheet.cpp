// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Quick-sheet columns and definition files.
#include "previous/legacycalc/QuickSheet.h"

#include "basekit/ParseFile.h"
#include "platform/CFile.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vq4 {

QSFieldData::QSFieldData(unsigned id)
    : NkData(id)
{}

QSFieldData::QSFieldData(const QSFieldData& other) = default;
QSFieldData& QSFieldData::operator=(const QSFieldData& other) = default;
QSFieldData::~QSFieldData() = default;

namespace {

// The type is kept beside the text because the quotes are gone: it alone tells a quoted caption
// "INT" from the word INT.
struct QsToken
{
    std::string text;
    int type = ParseString::Text;
};

/// The tokens of the current line; quoted texts without their quotes.
std::vector<QsToken> qsTokens(ParseString& line)
{
    std::vector<QsToken> tokens;
    for (;;) {
        const int type = line.GetNextTokenType();
        if (type == ParseString::NoToken)
            break;
        QsToken t;
        t.type = type;
        if (type == ParseString::Quoted)
            line.GetNextQuotedString(t.text);
        else if (line.GetNextString(t.text) < 0)
            break;
        // Blanks are dropped, but an empty quoted text is kept, so an empty caption or label still
        // holds its place in the line.
        if (type == ParseString::Blank || (type != ParseString::Quoted && t.text.empty()))
            continue;
        tokens.push_back(t);
    }
    return tokens;
}

// Skips lines without tokens, so after true the caller may use tokens[0] unchecked; at the end of
// the file it returns false with no tokens. The semicolon is added to each line after it is read
// and before it is split.
bool qsNextLine(ParseFile& file, std::vector<QsToken>& tokens, bool semicolon)
{
    while (file.ReadLine() >= 0) {
        if (semicolon)
            file.line.AddTokenDelimeter(';');
        tokens = qsTokens(file.line);
        if (!tokens.empty())
            return true;
    }
    tokens.clear();
    return false;
}

std::string qsLower(std::string s)
{
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    for (char& c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

// Needs at least one token. INT "Tray" 6 2 "%6d" TEMP gives type 0, caption Tray, width 6, extra
// 2, format %6d and the unit kind of TEMP. A quoted text is the caption only directly after the
// type; in FLOAT 10 "%10.3f" it is the format. Further integers, quoted texts and words are
// ignored.
QSFieldData qsField(const std::vector<QsToken>& t, unsigned id, const QuickSheetFile& sheet)
{
    QSFieldData f(id);
    f.m_type = t[0].text == "INT" ? 0 : 1;
    f.m_width = f.m_type == 0 ? 5 : 12;
    f.m_format = f.m_type == 0 ? sheet.intFormat : sheet.floatFormat;
    std::size_t k = 1;
    if (k < t.size() && t[k].type == ParseString::Quoted)
        f.m_caption = t[k++].text;
    int integers = 0;
    bool format = false, unit = false;
    for (; k < t.size(); ++k) {
        const QsToken& x = t[k];
        if (x.type == ParseString::Integer && integers < 2) {
            const long v = std::strtol(x.text.c_str(), nullptr, 10);
            if (integers++ == 0)
                f.m_width = int(v);
            else
                f.m_extra = unsigned(v);
        } else if (x.type == ParseString::Quoted && !format) {
            f.m_format = x.text;
            format = true;
        } else if (x.type == ParseString::Text && !unit) {
            const std::string name = x.text == "HREAC" ? std::string("MOLEHC") : x.text;
            f.m_unitKind = GetUnitsIDFromName(name.c_str());
            unit = true;
        }
    }
    return f;
}

} // namespace

// Returns false only for a file exception. A file that ends early still gives true, with defaults
// for what was not reached, so a caller must not take true for a complete sheet.
bool readQuickSheetFile(const std::string& path, int rows, int columns, QuickSheetFile& sheet)
{
    sheet = QuickSheetFile();
    try {
        ParseFile file(path);
        std::vector<QsToken> t;
        // TITLE "text": the first quoted text is the title.
        if (!qsNextLine(file, t, false))
            return true;
        for (const QsToken& x : t)
            if (x.type == ParseString::Quoted) {
                sheet.title = x.text;
                break;
            }
        if (!qsNextLine(file, t, false))
            return true;
        sheet.horizontal = t.size() > 1 && t[1].text == "HORIZONTAL";
        // Default formats, up to ARRAYSIZE.
        while (qsNextLine(file, t, false)) {
            // This line ends the defaults. Without it the loop reads to the end of the file and
            // both array sizes stay as they were.
            if (t[0].text == "ARRAYSIZE") {
                sheet.arrayRows = t.size() > 1 ? std::atoi(t[1].text.c_str()) : 0;
                sheet.arrayColumns = t.size() > 2 ? std::atoi(t[2].text.c_str()) : 0;
                break;
            }
            if (t.size() >= 4 && t[0].text == "DEFAULT" && t[2].text == "FORMAT" &&
                t[3].type == ParseString::Quoted) {
                if (t[1].text == "INT")
                    sheet.intFormat = qsLower(t[3].text);
                else if (t[1].text == "FLOAT")
                    sheet.floatFormat = qsLower(t[3].text);
            }
        }
        sheet.rows = rows != 0 ? rows : sheet.arrayRows;
        sheet.columns = columns != 0 ? columns : sheet.arrayColumns;
        // The limits use the smaller of the requested and the declared size: 20 rows asked for
        // with ARRAYSIZE 10 6 give at most 10 fields in a vertical sheet and 6 labels if the
        // columns are left at 0.
        const int fieldCount = sheet.horizontal ? std::min(sheet.columns, sheet.arrayColumns)
                                                : std::min(sheet.rows, sheet.arrayRows);
        const int labelCount = sheet.horizontal ? std::min(sheet.rows, sheet.arrayRows)
                                                : std::min(sheet.columns, sheet.arrayColumns);
        // The two blocks may come in either order; a repeated block is not stored.
        bool fields = false, labels = false;
        while ((!fields || !labels) && qsNextLine(file, t, false)) {
            if (t.size() < 2)
                continue;
            if (t[1].text == "FIELDS" && !fields) {
                fields = true;
                while (qsNextLine(file, t, true)) {
                    if (t[0].text.rfind("ENDFIELDS", 0) == 0)
                        break;
                    // Lines beyond the limit are still read, so that the search for ENDFIELDS goes
                    // on, but not stored. A field's id is its position, counted from 0.
                    if (int(sheet.fields.size()) < fieldCount)
                        sheet.fields.push_back(qsField(t, unsigned(sheet.fields.size()), sheet));
                }
            } else if (t[1].text == "LABELS" && !labels) {
                labels = true;
                while (qsNextLine(file, t, true)) {
                    // A word ends the block (its end line, ENDLABELS).
                    if (t[0].type != ParseString::Quoted)
                        break;
                    if (int(sheet.labels.size()) < labelCount)
                        sheet.labels.push_back(t[0].text);
                }
            }
        }
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

} // namespace vq4
