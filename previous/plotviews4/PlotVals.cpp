// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// XY plot records.
#include "previous/plotviews4/PlotVals.h"

#include "previous/SHAPES/NkShape.h"
#include "resources/sharedres/ResourceChain.h"
#include "spreadsheet/ExcelClient.h"

#include <cstdio>

namespace vq4 {

// Stores the curves of an XY plot, gives them default pens and colours, and turns them into text
// lines or workbook cells. PlotVals owns the list of PlotSet curves, and its methods walk the list
// through GetSet, skipping entries that come back null. CheckForTriangularPlots and the two Init
// methods for styles work with the penStylesSet and colorsSet flags, so styles already chosen are
// not overwritten; the triangular check has to run before InitPenStyles. The colour tables at the
// end supply the default pens by curve position.
PlotSet::PlotSet(unsigned points)
    : x(static_cast<int>(points), 0.0)
    , y(static_cast<int>(points), 0.0)
{}

PlotSet::PlotSet(const ::NkVector& xValues,
                 const ::NkVector& yValues,
                 const std::string& curveName,
                 int style)
    : x(xValues)
    , y(yValues)
    , name(curveName)
    , drawStyle(style)
{}

PlotSet::PlotSet(const PlotSet& other) = default;

PlotSet& PlotSet::operator=(const PlotSet& other)
{
    if (this != &other)
        Init(other);
    return *this;
}

// Fields are copied one by one, so a new field must be added here for assignment to carry it.
void PlotSet::Init(const PlotSet& other)
{
    x = other.x;
    y = other.y;
    name = other.name;
    drawStyle = other.drawStyle;
    penWidth = other.penWidth;
    penStyle = other.penStyle;
    penColor = other.penColor;
    fillColor = other.fillColor;
    reserved = other.reserved;
}

PlotSet::~PlotSet() = default;

NkObject* PlotSet::Clone() const
{
    return new PlotSet(*this);
}

// Takes over the list, which the destructor deletes; null gives an empty list.
PlotVals::PlotVals(NkObArray* curves)
    : sets(curves ? curves : new NkObArray)
{}

PlotVals::PlotVals(const PlotVals& other)
    : NkObject(other)
    , sets(new NkObArray(*other.sets))
    , title(other.title)
    , subtitle(other.subtitle)
    , xLabel(other.xLabel)
    , yLabel(other.yLabel)
    , plotKind(other.plotKind)
    , penStylesSet(other.penStylesSet)
    , colorsSet(other.colorsSet)
    , useFixedRanges(other.useFixedRanges)
    , xMin(other.xMin)
    , xMax(other.xMax)
    , yMin(other.yMin)
    , yMax(other.yMax)
    , xScale(other.xScale)
    , yScale(other.yScale)
    , swapAxes(other.swapAxes)
    , reverseX(other.reverseX)
    , reverseY(other.reverseY)
    , tickMarksOnly(other.tickMarksOnly)
    , noJobBox(other.noJobBox)
{}

PlotVals& PlotVals::operator=(const PlotVals& other)
{
    if (this != &other) {
        delete sets;
        // Init deletes the list it finds, so the pointer is cleared to avoid a second delete.
        sets = nullptr;
        Init(other);
    }
    return *this;
}

void PlotVals::Init(const PlotVals& other)
{
    // The new list is complete before the old one is deleted, so the source is still intact even
    // when a record is passed to itself.
    auto* copy = new NkObArray;
    if (other.sets)
        *copy = *other.sets;
    if (sets != copy)
        delete sets;
    sets = copy;
    title = other.title;
    subtitle = other.subtitle;
    xLabel = other.xLabel;
    yLabel = other.yLabel;
    plotKind = other.plotKind;
    penStylesSet = other.penStylesSet;
    colorsSet = other.colorsSet;
    useFixedRanges = other.useFixedRanges;
    xMin = other.xMin;
    xMax = other.xMax;
    yMin = other.yMin;
    yMax = other.yMax;
    xScale = other.xScale;
    yScale = other.yScale;
    swapAxes = other.swapAxes;
    reverseX = other.reverseX;
    reverseY = other.reverseY;
    tickMarksOnly = other.tickMarksOnly;
    noJobBox = other.noJobBox;
}

PlotVals::~PlotVals()
{
    delete sets;
}

NkObject* PlotVals::Clone() const
{
    return new PlotVals(*this);
}

PlotSet* PlotVals::GetSet(int index) const
{
    if (!sets || index < 0 || index >= sets->GetSize())
        return nullptr;
    // An empty entry, or one that is not a PlotSet, comes back as null, which is why callers test
    // the result.
    return dynamic_cast<PlotSet*>(sets->GetAt(index));
}

int PlotVals::CheckForTriangularPlots()
{
    if (plotKind != 5)
        return 1;
    const int count = GetPlotSetCount();
    // Curves are taken in pairs, 0 with 1 and 2 with 3: point counts of 12, 12, 5, 5 pass, while
    // 12, 11 fail.
    if (count != 2 && count != 4)
        return 0;
    PlotSet* a = GetSet(0);
    PlotSet* b = GetSet(1);
    if (!a || !b || a->Points() != b->Points())
        return 0;
    a->drawStyle = 0;
    b->drawStyle = 0;
    a->penStyle = 2; // dot
    b->penStyle = 4; // dash-dot-dot
    // The optional second pair is drawn as discrete points, the first as lines.
    if (count == 4) {
        PlotSet* c = GetSet(2);
        PlotSet* d = GetSet(3);
        if (!c || !d || c->Points() != d->Points())
            return 0;
        c->drawStyle = 1;
        d->drawStyle = 1;
        c->penStyle = 0;
        d->penStyle = 0;
    }
    // Makes InitPenStyles return at once, which would otherwise replace the line styles set above.
    penStylesSet = 1;
    return 1;
}

void PlotVals::InitPenStyles()
{
    if (penStylesSet)
        return;
    // k counts line curves alone, so point curves use up no style: line, points, line takes k = 0
    // and 1. The table is read backwards and wraps; one of five entries would be read at 0, 4, 3,
    // 2, 1, then 0 again.
    std::uint32_t k = 0;
    const auto tableSize = static_cast<std::uint32_t>(GetPenStyleTableSize());
    for (int i = 0; i < GetPlotSetCount(); ++i) {
        PlotSet* set = GetSet(i);
        if (!set)
            continue;
        if (set->drawStyle == 1) {
            set->penWidth = 4;
            continue;
        }
        // Counting down from the top of the unsigned range: solid, dot, dash-dot-dot, ...
        set->penStyle = static_cast<std::uint16_t>(GetPenStyle((4294967295u - k) % tableSize));
        ++k;
    }
}

void PlotVals::InitColors()
{
    if (colorsSet)
        return;
    const auto size = static_cast<unsigned>(GetPenColorTableSize());
    for (int i = 0; i < GetPlotSetCount(); ++i) {
        if (PlotSet* set = GetSet(i)) {
            // The position counts empty entries too, and colours repeat after the table's end:
            // with six colours, index 7 gets the same pen as index 1.
            set->penColor = GetPenColorRef(static_cast<unsigned>(i) % size);
            set->fillColor = 0xFFFFFFFFu;
        }
    }
}

void PlotVals::BuildTitleString(std::string& out, const std::string& text, int format)
{
    out = format == 1 ? "\"" + text + "\"" : text;
}

void PlotVals::BuildDumpString(std::string& out,
                               const std::string& first,
                               const std::string& second,
                               int format)
{
    out = first;
    // Any other format joins the two texts with nothing between them.
    if (format == 0)
        out += '\t';
    else if (format == 1)
        out += ',';
    out += second;
}

static std::string plotDumpNumber(double value)
{
    char text[64];
    // %g keeps six significant digits, so 1234567 is written as 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::unique_ptr<std::vector<std::string>>
PlotVals::BuildDumpArray(int includePlotTitles, int includeColumnTitles, int format) const
{
    auto lines = std::make_unique<std::vector<std::string>>();
    lines->reserve(100);
    std::string line;
    if (includePlotTitles) {
        if (!title.empty()) {
            BuildTitleString(line, title, format);
            lines->push_back(line);
        }
        if (!subtitle.empty()) {
            BuildTitleString(line, subtitle, format);
            lines->push_back(line);
        }
    }
    // Built once and repeated ahead of each curve's points. In format 1 with both flags, a title
    // and one named curve of two points give five lines: title, name, header and two points.
    std::string header;
    if (includeColumnTitles) {
        std::string xt, yt;
        BuildTitleString(xt, xLabel, format);
        BuildTitleString(yt, yLabel, format);
        BuildDumpString(header, xt, yt, format);
    }
    for (int s = 0; s < GetPlotSetCount(); ++s) {
        const PlotSet* set = GetSet(s);
        if (!set)
            continue;
        if (includePlotTitles && !set->name.empty()) {
            BuildTitleString(line, set->name, format);
            lines->push_back(line);
        }
        if (includeColumnTitles)
            lines->push_back(header);
        for (int i = 0; i < set->Points(); ++i) {
            BuildDumpString(line, plotDumpNumber(set->x[i]), plotDumpNumber(set->y[i]), format);
            lines->push_back(line);
        }
    }
    return lines;
}

void PlotVals::BuildExcelCells(std::vector<std::unique_ptr<NkCell>>& cells)
{
    // The default title is stored in the record itself, so it stays for later use; a subtitle
    // alone is enough to prevent it.
    if (title.empty() && subtitle.empty())
        title = tav::res::loadString(43183);
    auto text = [&](int column, int row, const std::string& value) {
        cells.push_back(std::make_unique<NkCell>(column, row, value));
    };
    text(0, 1, "Plot Title:");
    text(2, 1, title);
    if (!subtitle.empty())
        text(2, 2, subtitle);
    text(0, 5, "Set Name:");
    text(0, 7, "Data Points:");
    text(0, 9, "Axis Labels:");
    int c = 2;
    for (int s = 0; s < GetPlotSetCount(); ++s) {
        const PlotSet* set = GetSet(s);
        if (!set)
            continue;
        // Advanced before use and after the null test: the first curve starts in column 5, the
        // next in 8, and empty entries leave no gap.
        c += 3;
        if (!set->name.empty())
            text(c, 5, set->name);
        cells.push_back(std::make_unique<NkCell>(
            c, 7, static_cast<int>(static_cast<std::int16_t>(set->Points()))));
        if (!xLabel.empty())
            text(c, 9, xLabel);
        if (!yLabel.empty())
            text(c + 1, 9, yLabel);
        for (int i = 0; i < set->Points(); ++i) {
            // x and y go side by side from row 11 down, and the third column of the group stays
            // blank as a divider.
            cells.push_back(std::make_unique<NkCell>(c, 11 + i, set->x[i]));
            cells.push_back(std::make_unique<NkCell>(c + 1, 11 + i, set->y[i]));
        }
    }
}

namespace {
// InitColors picks pens by position, so reordering changes the default look of plots. The length 6
// is repeated in the search loop and in the size functions, and all must change together.
const std::uint32_t kPlotPenColors[6] = {0x000000, 0x0000FF, 0xFF0000,
                                         0x808080, 0xFF00FF, 0x00FF00};
const std::uint32_t kPlotFillColors[6] = {0xC0C0C0, 0x00FFFF, 0x00FFFF,
                                          0xFFFFFF, 0xFFFF00, 0x808080};

int plotColorIndex(const std::uint32_t* table, std::uint32_t color)
{
    // The first match wins. The fill table holds 0x00FFFF at both 1 and 2, so looking up the
    // colour of index 2 returns 1.
    for (int i = 0; i < 6; ++i)
        if (table[i] == color)
            return i;
    return -1;
}
} // namespace

const std::uint32_t* GetPenColorTableAddress()
{
    return kPlotPenColors;
}
int GetPenColorTableSize()
{
    return 6;
}
std::uint32_t GetPenColorRef(unsigned index)
{
    // The index is not checked and must be below 6; InitColors ensures this with a remainder.
    return kPlotPenColors[index];
}
int GetPenColorTableIndex(std::uint32_t color)
{
    return plotColorIndex(kPlotPenColors, color);
}
const std::uint32_t* GetFillColorTableAddress()
{
    return kPlotFillColors;
}
int GetFillColorTableSize()
{
    return 6;
}
std::uint32_t GetFillColorRef(unsigned index)
{
    // Needs an index below 6 as well, so a -1 from the colour search must be caught before it is
    // passed here.
    return kPlotFillColors[index];
}
int GetFillColorTableIndex(std::uint32_t color)
{
    return plotColorIndex(kPlotFillColors, color);
}

} // namespace vq4
