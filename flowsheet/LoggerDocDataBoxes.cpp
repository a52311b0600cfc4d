// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data boxes of the flowsheet document: tables of text cells laid out from the box text
/// files, the stream, unit and TP boxes made from them, their refresh after a run and the
/// showing and hiding of TP boxes.
#include "basekit/DI_Gdi.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_LineComp.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_ShapeComps.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DataBoxSetting.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/PFDBoxes.h"
#include "flowsheet/TPBoxSettings.h"
#include "flowsheet/XLSBoxSettings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "spreadsheet/ReportHandOver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Upper bounds on the stream and component ids that UpdateStreamAndUnitOpData copies out of a
// box's settings; ids beyond them are left out of the refreshed table.
constexpr std::size_t MaxRefreshIds = 1000;
constexpr std::size_t MaxRefreshComponents = 200;
constexpr std::size_t MaxLineLength = 19999;

// The comma count doubles as the number of columns, because a cell is ended by its comma: "a,b,"
// has two commas and two cells.
std::size_t commas(const std::string& line)
{
    return std::size_t(std::count(line.begin(), line.end(), ','));
}

/// The cells of a line: the text up to each comma; the text after the last comma is dropped;
/// a line without commas is one cell. Cells beyond the line's are a single space.
std::vector<std::string> cellsOf(const std::string& line, std::size_t columns)
{
    // Example for three columns: "a,,b" gives "a" and an empty cell, "b" is dropped as the text
    // after the last comma, and padding with blanking makes the result "a", " ", " ".
    std::vector<std::string> cells;
    if (commas(line) == 0) {
        cells.push_back(line);
    } else {
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
    }
    while (cells.size() < columns)
        cells.emplace_back(" ");
    // Cuts cells when the line has more commas than columns. DrawTable passes the largest count,
    // so nothing is lost there; ReplaceDataBoxText counts the first line alone, so a longer later
    // line is shortened here.
    cells.resize(columns);
    for (std::string& c : cells)
        if (c.empty())
            c.push_back(' ');
    return cells;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// Texts come in child order. DrawTable appends its cells row by row, so in a table it built the
// cell of row r and column c is at r * columns + c; the background, border and rules are passed
// over by the cast.
std::vector<DI_TextComp*> textsOf(DI_Composite* box)
{
    std::vector<DI_TextComp*> texts;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<DI_TextComp*>(box->GetNext(pos)))
            texts.push_back(t);
    return texts;
}

void setText(DI_TextComp* text, const std::string& value, bool onlyWhenDifferent)
{
    // An empty value becomes the same single space that cellsOf puts in blank cells, so a blank
    // cell compares equal to an empty value and is not redrawn.
    const std::string shown = value.empty() ? std::string(" ") : value;
    if (onlyWhenDifferent && text->GetText() == shown)
        return;
    text->SetText(shown.c_str());
    text->AddDamage(text->GetBoundingRect());
}

// Gives null for a null component, for one without user data and for one whose user data is of
// another type, so the result also serves as the test of a box's kind.
template <class Settings>
Settings* settingsOf(DI_Component* component)
{
    return component ? dynamic_cast<Settings*>(component->GetUserData()) : nullptr;
}

/// The top-level composites of the drawing that carry settings of the kind.
template <class Settings>
std::vector<DI_Composite*> boxesWith(DI_Component* rootComponent)
{
    // Gathered into a list before anything is changed, so callers can alter the boxes without
    // disturbing the walk. Nested composites are not searched.
    std::vector<DI_Composite*> boxes;
    auto* root = dynamic_cast<DI_Composite*>(rootComponent);
    if (!root)
        return boxes;
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* box = dynamic_cast<DI_Composite*>(root->GetNext(pos));
            box && settingsOf<Settings>(box))
            boxes.push_back(box);
    return boxes;
}

// An empty result means the file could not be opened or held no complete line; callers then leave
// the box as it is. A file of zero bytes gives one empty line instead, which counts as content.
std::vector<std::string> readLines(const char* name)
{
    std::ifstream in(tav::nativePath(Get_Job_File(name)));
    std::vector<std::string> lines;
    if (!in || !CLoggerDoc::GenerateTableTextList(in, lines))
        lines.clear();
    return lines;
}

DI_ColorEntry* grey()
{
    return DI_Document::GetGlobalCatalog()->GetColor(128, 128, 128);
}

DI_Component* greyLine(int x0, int y0, int x1, int y1, int width)
{
    auto* line =
        new DI_LineComp(x0, y0, x1, y1, DI_Document::GetGlobalCatalog()->GetPen(PS_SOLID, width));
    if (DI_Graphic* g = line->GetGraphic())
        g->SetPenColor(grey());
    return line;
}

} // namespace

CFont* CLoggerDoc::DataBoxFont(int size, int style, bool tpBox)
{
    LOGFONT lf;
    // A negative height asks Windows for character height rather than cell height. Size 10 gives
    // 17.5 - 1 + 0.5 = 17, so the height is -17.
    lf.lfHeight = -int(1.75 * size - 1 + 0.5);
    // Style 1 is bold, 2 italic and 3 both; other values give the plain face.
    lf.lfWeight = style == 1 || style == 3 ? 700 : 400;
    lf.lfItalic = style == 2 || style == 3 ? 1 : 0;
    lf.lfCharSet =
        !tpBox && !DefaultFont.empty() && DefaultFont.find("Gothic") != std::string::npos ? 128 : 0;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x31;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Courier New");
    return GetGlobalCatalog()->GetFont(&lf);
}

// Works in two passes: the cells are created and measured first, since column positions depend on
// the widest cell of a column, and then moved into place. Styles add rules: 2 under certain rows,
// 3 between rows, 5 between columns, 6 between both; 4 changes the frame. The order in which cells
// are appended matters, because the replace methods later address them by index.
DI_Composite* CLoggerDoc::DrawTable(const std::vector<std::string>& lines, CFont* font, int style)
{
    std::size_t columns = 1;
    for (const std::string& line : lines)
        columns = std::max(columns, commas(line));
    const std::size_t rows = lines.size();

    // The cells, measured where they lie before they are placed.
    std::vector<std::vector<DI_TextComp*>> cells(rows);
    std::vector<int> widths(columns, 0), heights(rows, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::vector<std::string> texts = cellsOf(lines[r], columns);
        for (std::size_t c = 0; c < columns; ++c) {
            auto* cell = new DI_TextComp(texts[c].c_str());
            if (DI_Graphic* g = cell->GetGraphic())
                g->SetFont(font);
            cell->Update();
            const CRect box = cell->GetBoundingRect();
            widths[c] = std::max(widths[c], int(box.Width()));
            // The first cell sets the row height, which suffices because the whole table shares
            // one font. It exists in every row, as cellsOf pads short lines with spaces.
            if (c == 0)
                heights[r] = box.Height();
            cells[r].push_back(cell);
        }
    }
    // Running sums give the left edge of each column and the top of each row, with one extra entry
    // for the far edge. Widths of 40 and 30 give x = 0, 52, 94; two heights of 14 give y = 0, 18,
    // 36.
    std::vector<int> x(columns + 1, 0), y(rows + 1, 0);
    for (std::size_t c = 0; c < columns; ++c)
        x[c + 1] = x[c] + widths[c] + 12;
    for (std::size_t r = 0; r < rows; ++r)
        y[r + 1] = y[r] + heights[r] + 4;

    auto* table = new DI_Composite();
    const CRect outer(x[0], y[0], x[columns], y[rows]);
    auto* background = new DI_RectComp(outer, GetGlobalCatalog()->GetPen(PS_NULL, 0));
    if (DI_Graphic* g = background->GetGraphic()) {
        DI_ColorEntry* white = GetGlobalCatalog()->GetColor(255, 255, 255);
        g->SetFgColor(white);
        g->SetBgColor(white);
        g->SetBrush(GetGlobalCatalog()->GetBrush(BS_SOLID, 0));
    }
    table->Append(background);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            DI_TextComp* cell = cells[r][c];
            const CRect box = cell->GetBoundingRect();
            // Moves the cell from where it was measured to 6 right of its column edge and 2 below
            // its row edge, half of the 12 and 4 added to the sizes. A cell measured at left 0 in
            // a column starting at 52 ends up at 58.
            if (DI_Graphic* g = cell->GetGraphic())
                g->Translate(float(x[c] + 6 - box.left), float(y[r] + 2 - box.top));
            cell->Update();
            table->Append(cell);
        }

    // Style 4 has a frame of width 1 set one unit outside the cells; the other styles use width 2
    // on the edge itself.
    CRect frame = outer;
    if (style == 4)
        frame.InflateRect(1, 1);
    auto* border = new DI_RectComp(frame, GetGlobalCatalog()->GetPen(PS_SOLID, style == 4 ? 1 : 2));
    if (DI_Graphic* g = border->GetGraphic()) {
        g->SetPenColor(grey());
        // The null brush leaves the inside unfilled, so the border, appended after the cells, does
        // not cover them.
        g->SetBrush(GetGlobalCatalog()->GetBrush(BS_NULL, 0));
    }
    table->Append(border);
    const int x0 = x[0], x1 = x[columns], y0 = y[0], y1 = y[rows];
    // Rules go under rows whose first cell has one of the heading words. A "Stream No." row gets
    // one from its second occurrence on; the first is left without unless it also has one of those
    // words.
    if (style == 2) {
        bool firstStream = true;
        for (std::size_t r = 0; r < rows; ++r) {
            const std::string first = cellsOf(lines[r], columns)[0];
            bool under =
                containsAny(first, {"Overall", "Vapor only", "Liquid only", "Flowrates in"});
            if (first.find("Stream No.") != std::string::npos) {
                under = under || !firstStream;
                firstStream = false;
            }
            if (under)
                table->Append(greyLine(x0, y[r + 1], x1, y[r + 1], 1));
        }
    }
    // Starts at 1 because the table's outer edges already belong to the border; the same holds for
    // the columns below.
    if (style == 3 || style == 6)
        for (std::size_t r = 1; r < rows; ++r)
            table->Append(greyLine(x0, y[r], x1, y[r], 1));
    if (style == 5 || style == 6)
        for (std::size_t c = 1; c < columns; ++c)
            table->Append(greyLine(x[c], y0, x[c], y1, 1));
    table->Update();
    return table;
}

void CLoggerDoc::CreateDataBox(const std::vector<std::string>& lines,
                               int fontSize,
                               int fontStyle,
                               int tableStyle,
                               CDataBoxSetting* settings)
{
    m_nTableStyle = tableStyle;
    DI_Composite* box = DrawTable(lines, DataBoxFont(fontSize, fontStyle, false), tableStyle);
    // The settings mark the box for UpdateStreamAndUnitOpData. A box created with null settings is
    // drawn but not found by later refreshes.
    if (settings && settings != box->GetUserData())
        box->SetUserData(settings);
    pasteComponent(box);
}

void CLoggerDoc::CreateTPBox(
    float x, float y, int fontSize, int fontStyle, CTPBoxSettings* settings)
{
    if (!settings)
        return;
    DI_Composite* box = DrawTable(settings->LineTexts(), DataBoxFont(fontSize, fontStyle, true),
                                  settings->GetTableStyle());
    // The attached settings are how the refresh, the visibility methods and FindStreamTPBoxComp
    // recognise the box.
    box->SetUserData(settings);
    box->SetVisibleFlag(1);
    m_nTPBoxVisibility = 1;
    pasteComponent(box);
    moveComponent(box, int(x - 10), int(y - 25));
}

namespace {

/// The lines of a workbook box's range; empty when it cannot be read.
std::vector<std::string> workbookLines(const CXLSBoxSettings& s)
{
    std::vector<std::string> lines;
    // A negative minimum width is raised to 0 before the conversion to unsigned, which would
    // otherwise turn it into a huge width. Partial lines from a failed read are cleared, so
    // callers need to test for empty alone.
    if (ExcelForXLSBox(lines, s.m_workbook, s.m_worksheet, s.m_firstColumn, s.m_lastColumn,
                       s.m_firstRow, s.m_lastRow,
                       unsigned(std::max<int>(0, s.m_minColumnWidth))) <= 0)
        lines.clear();
    return lines;
}

} // namespace

bool CLoggerDoc::CreateXLSBox(float x, float y, CXLSBoxSettings* settings)
{
    if (!settings)
        return false;
    // Ownership is taken at once: when the workbook gives no lines the settings are deleted on
    // return, so a caller must not use them after false. On success they are released to the box.
    std::unique_ptr<CXLSBoxSettings> owned(settings);
    const std::vector<std::string> lines = workbookLines(*settings);
    if (lines.empty())
        return false;
    DI_Composite* box =
        DrawTable(lines, DataBoxFont(settings->m_fontSize, settings->m_fontStyle, false),
                  settings->TableStyle());
    box->SetUserData(owned.release());
    box->SetVisibleFlag(1);
    m_nTPBoxVisibility = 1;
    pasteComponent(box);
    moveComponent(box, int(x - 10), int(y - 25));
    return true;
}

void CLoggerDoc::UpdateXLSBoxData()
{
    for (DI_Composite* box : boxesWith<CXLSBoxSettings>(GetComponent()))
        ReplaceXLSBoxText(box);
}

void CLoggerDoc::ReplaceXLSBoxText(DI_Composite* box)
{
    const CXLSBoxSettings* s = settingsOf<CXLSBoxSettings>(box);
    if (!s)
        return;
    const std::vector<std::string> lines = workbookLines(*s);
    // When the workbook cannot be read the box keeps its previous text. Kind 1 selects the cell by
    // cell replacement; the table is not laid out again, so rows beyond its existing cells are not
    // shown.
    if (!lines.empty())
        ReplaceDataBoxText(box, lines, 1, 0);
}

DI_Composite* CLoggerDoc::FindStreamTPBoxComp(DI_Component* component)
{
    auto* link = dynamic_cast<DI_LinkComp*>(component);
    const auto* data = link ? dynamic_cast<const ZK_UserData*>(link->GetUserData()) : nullptr;
    // Zero stands for a component that is not a link or has no id data, and is rejected together
    // with negative ids before the boxes are searched. The first box with the stream's id wins.
    const int id = data ? data->GetId() : 0;
    if (id <= 0)
        return nullptr;
    for (DI_Composite* box : boxesWith<CTPBoxSettings>(GetComponent()))
        if (settingsOf<CTPBoxSettings>(box)->GetStreamId() == id)
            return box;
    return nullptr;
}

// Returns 0, with the list untouched, when the stream has already failed; otherwise the list is
// replaced and the result is 1. "a," with a line feed followed by "b," without one gives the
// single line "a,".
int CLoggerDoc::GenerateTableTextList(std::istream& in, std::vector<std::string>& lines)
{
    if (!in)
        return 0;
    lines.clear();
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        any = true;
        if (in.eof())
            break; // a last line without its line feed is left out
        if (line.size() > MaxLineLength)
            line.resize(MaxLineLength);
        lines.push_back(line);
    }
    // Applies when nothing at all could be read. A stream with just one unterminated line has set
    // the flag and so yields an empty list.
    if (!any)
        lines.emplace_back();
    return 1;
}

void CLoggerDoc::UpdateStreamAndUnitOpData()
{
    for (DI_Composite* box : boxesWith<CDataBoxSetting>(GetComponent())) {
        const CDataBoxSetting* s = settingsOf<CDataBoxSetting>(box);
        if (s->GetKind() == CDataBoxSetting::StreamBox) {
            std::vector<short> ids;
            for (int i = 0; i < s->GetIDCount() && ids.size() < MaxRefreshIds; ++i)
                ids.push_back(short(s->GetID(i)));
            std::vector<short> components;
            for (int i = 0; i < s->GetComponentCount() && components.size() < MaxRefreshComponents;
                 ++i)
                components.push_back(short(s->GetComponentID(i)));
            const CDataBoxSetting::Block* block = s->GetBlock();
            // The table's flow unit lies in the block at the word of its offset 22.
            const short flowUnit =
                block ? short(std::uint16_t((*block)[22] | ((*block)[23] << 8))) : short(0);
            // All stream boxes share this one file name, so the text must be read back before the
            // next box writes its own.
            WritePFDStreamTable(short(ids.size()), ids.data(), "StrBox.txt", flowUnit,
                                block ? block->data() : nullptr, block ? block->size() : 0,
                                s->GetTableLength(), short(components.size()), components.data());
            const std::vector<std::string> lines = readLines("StrBox.txt");
            if (!lines.empty())
                ReplaceDataBoxText(box, lines, 1, 0);
        } else {
            // A unit box takes its unit from the first id; unit 12 is written to and read from
            // "$upfd12.txt".
            const unsigned unit = s->GetID(0);
            char name[40];
            std::snprintf(name, sizeof name, "$upfd%u.txt", unit);
            WriteUnitOpBoxText(short(unit), name);
            const std::vector<std::string> lines = readLines(name);
            if (!lines.empty())
                ReplaceDataBoxText(box, lines, unsigned(s->GetKind()), unit);
        }
    }
}

void CLoggerDoc::UpdateTPBoxData()
{
    for (DI_Composite* box : boxesWith<CTPBoxSettings>(GetComponent()))
        ReplaceTPBoxText(box);
}

void CLoggerDoc::ReplaceTPBoxText(DI_Composite* box)
{
    const CTPBoxSettings* s = settingsOf<CTPBoxSettings>(box);
    if (!s)
        return;
    const std::vector<std::string> lines = s->LineTexts();
    const std::vector<DI_TextComp*> texts = textsOf(box);
    // Line i goes whole into text i, without splitting at commas, so the pairing fits a table of
    // one column. Surplus lines are dropped and surplus texts keep what they show.
    for (std::size_t i = 0; i < texts.size() && i < lines.size(); ++i)
        setText(texts[i], lines[i], true);
}

// Writes new lines into the existing texts without adding or removing any. Both branches leave t
// and l at the first unused text and line, which the kind 2 ending relies on.
void CLoggerDoc::ReplaceDataBoxText(DI_Composite* box,
                                    const std::vector<std::string>& lines,
                                    unsigned kind,
                                    unsigned unitId)
{
    if (!box || lines.empty())
        return;
    const std::size_t columns = std::max<std::size_t>(1, commas(lines[0]));
    const std::vector<DI_TextComp*> texts = textsOf(box);
    // Few texts compared with the lines mean that the box holds one text per row rather than one
    // per cell. With 20 lines of 3 columns, a box of 60 texts is filled by cell, while one of 24
    // or fewer is filled by row.
    const bool rowMode = kind != 1 && columns >= 2 && texts.size() <= lines.size() + 4;
    const bool onlyDifferent = kind == 1;
    std::size_t t = 0, l = 0;
    if (!rowMode) {
        for (; l < lines.size() && t < texts.size(); ++l)
            for (const std::string& cell : cellsOf(lines[l], columns)) {
                if (t >= texts.size())
                    break;
                setText(texts[t++], cell, onlyDifferent);
            }
    } else {
        // Drops the commas and pads the end to the line's former length: "ab,cd," becomes "abcd"
        // and two spaces.
        auto joined = [](const std::string& line) {
            std::string s;
            for (char c : line)
                if (c != ',')
                    s += c;
            s.resize(line.size(), ' ');
            return s;
        };
        const char* const Marker = "Equip. No.";
        if (kind == 2) {
            // Both sides brought to the row of the unit's number; where neither has it yet both
            // move on.
            while (t < texts.size() && l < lines.size()) {
                const bool inText = texts[t]->GetText().find(Marker) != std::string::npos;
                const bool inLine = lines[l].find(Marker) != std::string::npos;
                if (inText && inLine)
                    break;
                if (!inText)
                    ++t;
                if (!inLine)
                    ++l;
            }
        }
        for (; t < texts.size() && l < lines.size(); ++t, ++l)
            setText(texts[t], joined(lines[l]), onlyDifferent);
    }
    if (kind == 2) {
        // Lines left over with no text to take them mean the box is too small, so the user is
        // asked to redo it. Otherwise leftover texts are blanked, so that rows of the previous run
        // do not remain; for other kinds they stay.
        if (t >= texts.size() && l < lines.size()) {
            char message[80];
            std::snprintf(message, sizeof message, "Redo unit data box for unit %u", unitId);
            tav::host().messageBox(message, "", tav::MbOk);
        } else {
            for (; t < texts.size(); ++t)
                setText(texts[t], " ", false);
        }
    }
    box->Update();
}

// Not a plain getter: it recomputes the member from the drawing. The value 2 means there is no TP
// box; otherwise the first box answers for all, as MakeTPBoxVisible gives them the same value.
int CLoggerDoc::GetTPBoxVisibilityFlag()
{
    m_nTPBoxVisibility = 2;
    const std::vector<DI_Composite*> boxes = boxesWith<CTPBoxSettings>(GetComponent());
    if (!boxes.empty())
        m_nTPBoxVisibility = settingsOf<CTPBoxSettings>(boxes.front())->GetVisible();
    return m_nTPBoxVisibility;
}

void CLoggerDoc::MakeTPBoxVisible(int visible)
{
    m_nTPBoxVisibility = 2;
    for (DI_Composite* box : boxesWith<CTPBoxSettings>(GetComponent())) {
        m_nTPBoxVisibility = visible;
        // The value is kept in the settings, where GetTPBoxVisibilityFlag reads it, and is also
        // set on the box and on its direct children.
        settingsOf<CTPBoxSettings>(box)->SetVisible(visible);
        box->SetVisibleFlag(visible);
        for (POSITION pos = box->GetHeadPosition(); pos;)
            box->GetNext(pos)->SetVisibleFlag(visible);
        box->AddDamage(box->GetBoundingRect());
    }
    // One repaint after the loop serves the damage collected from all boxes.
    repaintViews();
}
