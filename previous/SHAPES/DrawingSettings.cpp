// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing settings and their profile texts.
#include "previous/SHAPES/DrawingSettings.h"

#include "previous/SHAPES/NkShape.h"
#include "previous/basekit4/SysSettings4.h"

#include <cstdio>
#include <string>

namespace vq4 {

// The built-in tags, used while the profile holds no text for them: black, numbered from 1 in
// steps of 1, size 64.
NkIDVals::NkIDVals()
    : NkIDVals(0, 1, 1, 64)
{}
NkIDVals::NkIDVals(COLORREF color, int startID, int increment, int size)
    : m_color(color)
    , m_startID(startID)
    , m_increment(increment)
    , m_size(size)
{}
NkIDVals::NkIDVals(const NkIDVals& other) = default;
NkIDVals& NkIDVals::operator=(const NkIDVals& other) = default;
NkIDVals::~NkIDVals() = default;

NkLabelVals::NkLabelVals()
    : NkLabelVals(0, FALSE, FALSE, 64)
{}
NkLabelVals::NkLabelVals(COLORREF color, BOOL transparent, BOOL frame, int size)
    : m_color(color)
    , m_transparent(transparent)
    , m_frame(frame)
    , m_size(size)
{}
NkLabelVals::NkLabelVals(const NkLabelVals& other) = default;
NkLabelVals& NkLabelVals::operator=(const NkLabelVals& other) = default;
NkLabelVals::~NkLabelVals() = default;

namespace {

// The starting look shared by the grid, shape and stream settings: a solid black pen of width 1
// and no fill colour.
const NkPaintBox s_builtInBox {0, 1, PS_SOLID, NoColor, SolidFill};

// One setting: its profile key, its current values and whether the profile has been asked yet. The
// record starts with the built-in values, which stay in force wherever the profile text gives
// nothing.
template <class Record>
struct Setting
{
    const char* key;
    Record record;
    // Set after the first look at the profile, even when no text was found, so that the lookup
    // happens once.
    bool loaded = false;
};

Setting<NkPaintBox> s_grid {"GridVals", s_builtInBox};
Setting<NkPaintBox> s_shape {"ShapeVals", s_builtInBox};
Setting<NkPaintBox> s_stream {"StreamVals", s_builtInBox};
Setting<NkIDVals> s_streamIDs {"StreamIDs", NkIDVals()};
Setting<NkIDVals> s_unitOpIDs {"UnitOpIDs", NkIDVals()};
Setting<NkLabelVals> s_streamLabels {"StreamLabels", NkLabelVals()};
Setting<NkLabelVals> s_unitOpLabels {"UnitOpLabels", NkLabelVals()};

COLORREF colourOf(int r, int g, int b)
{
    return RGB(r, g, b);
}

// Writes nine numbers in the order parse reads them: pen red, green, blue, width, style, then fill
// red, green, blue, pattern. A pen RGB(255, 0, 0) of width 2 and style 0 without fill colour and
// with pattern 5 gives "255, 0, 0, 2, 0, -1, -1, -1, 5".
std::string text(const NkPaintBox& v)
{
    // NoColor is written as -1 three times, a value no colour byte can have, so parse can tell it
    // from black.
    auto parts = [](COLORREF c, int& r, int& g, int& b) {
        if (c == NoColor) {
            r = g = b = -1;
        } else {
            r = GetRValue(c);
            g = GetGValue(c);
            b = GetBValue(c);
        }
    };
    int pr = 0, pg = 0, pb = 0, fr = 0, fg = 0, fb = 0;
    parts(v.m_lineColor, pr, pg, pb);
    parts(v.m_fillColor, fr, fg, fb);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%d, %d, %d, %d, %d, %d, %d, %d, %d", pr, pg, pb,
                  static_cast<int>(v.m_lineWidth), static_cast<int>(v.m_lineStyle), fr, fg, fb,
                  static_cast<int>(v.m_fillPattern));
    return buffer;
}

// The six-number format shared by ID tags and labels: red, green, blue and three integers whose
// meaning the overloads below choose.
std::string text(COLORREF c, int a, int b, int d)
{
    char buffer[120];
    std::snprintf(buffer, sizeof buffer, "%d, %d, %d, %d, %d, %d", GetRValue(c), GetGValue(c),
                  GetBValue(c), a, b, d);
    return buffer;
}

std::string text(const NkIDVals& v)
{
    return text(v.m_color, v.m_startID, v.m_increment, v.m_size);
}

std::string text(const NkLabelVals& v)
{
    return text(v.m_color, v.m_transparent, v.m_frame, v.m_size);
}

// A text with fewer numbers than the format leaves the fields it does not reach as they were.
void parse(const std::string& s, NkPaintBox& v)
{
    // The array is filled from the current record first, because sscanf leaves the places it does
    // not reach untouched. The text "255, 0, 0, 3" therefore changes the pen colour and width and
    // keeps the style and the whole fill.
    const COLORREF pen = v.m_lineColor, fill = v.m_fillColor;
    int n[9] = {pen == NoColor ? -1 : GetRValue(pen),
                GetGValue(pen),
                GetBValue(pen),
                static_cast<int>(v.m_lineWidth),
                static_cast<int>(v.m_lineStyle),
                fill == NoColor ? -1 : GetRValue(fill),
                GetGValue(fill),
                GetBValue(fill),
                static_cast<int>(v.m_fillPattern)};
    std::sscanf(s.c_str(), "%d, %d, %d, %d, %d, %d, %d, %d, %d", &n[0], &n[1], &n[2], &n[3], &n[4],
                &n[5], &n[6], &n[7], &n[8]);
    // The first number of each colour alone decides on NoColor; the two after it are then ignored.
    v.m_lineColor = n[0] == -1 ? NoColor : colourOf(n[0], n[1], n[2]);
    v.m_lineWidth = static_cast<unsigned>(n[3]);
    v.m_lineStyle = static_cast<unsigned>(n[4]);
    v.m_fillColor = n[5] == -1 ? NoColor : colourOf(n[5], n[6], n[7]);
    v.m_fillPattern = static_cast<unsigned>(n[8]);
}

// Works in place on the caller's fields: they supply the starting values and receive the result,
// so a short text keeps the remaining ones.
void parse(const std::string& s, COLORREF& c, int& a, int& b, int& d)
{
    int n[6] = {GetRValue(c), GetGValue(c), GetBValue(c), a, b, d};
    std::sscanf(s.c_str(), "%d, %d, %d, %d, %d, %d", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
    c = colourOf(n[0], n[1], n[2]);
    a = n[3];
    b = n[4];
    d = n[5];
}

void parse(const std::string& s, NkIDVals& v)
{
    parse(s, v.m_color, v.m_startID, v.m_increment, v.m_size);
}

void parse(const std::string& s, NkLabelVals& v)
{
    // The two flags are passed as int references, which relies on BOOL being a plain int.
    parse(s, v.m_color, v.m_transparent, v.m_frame, v.m_size);
}

// Reads the profile on the first call and returns the cached record from then on. The reference is
// to the file's own record, so a caller that keeps it sees later changes; copy the record to keep
// a snapshot.
template <class Record>
const Record& get(Setting<Record>& setting)
{
    if (!setting.loaded) {
        std::string value;
        GetSysString(value, setting.key, std::string());
        // An empty text means the profile has no entry, and the built-in record stays as it is.
        if (!value.empty())
            parse(value, setting.record);
        setting.loaded = true;
    }
    return setting.record;
}

// Updates the record and writes its text to the profile at once, so there is no separate save
// step.
template <class Record>
void set(Setting<Record>& setting, const Record& vals)
{
    setting.record = vals;
    SetSysString(setting.key, text(setting.record));
}

} // namespace

const NkPaintBox& GetGridVals()
{
    get(s_grid);
    // Tested after get, so that a pattern read from the profile is covered too. A pattern of 65535
    // counts as no spacing and becomes 32 in the cached record; the profile itself is not written
    // here.
    if (s_grid.record.m_fillPattern == 65535)
        s_grid.record.m_fillPattern = 32;
    return s_grid.record;
}

void SetGridVals(const NkPaintBox& vals)
{
    set(s_grid, vals);
}

const NkPaintBox& GetShapeVals()
{
    return get(s_shape);
}

void SetShapeVals(const NkPaintBox& vals)
{
    set(s_shape, vals);
}

const NkPaintBox& GetStreamVals()
{
    return get(s_stream);
}

void SetStreamVals(const NkPaintBox& vals)
{
    set(s_stream, vals);
}

const NkIDVals& GetStreamIDVals()
{
    return get(s_streamIDs);
}

void SetStreamIDVals(const NkIDVals& vals)
{
    set(s_streamIDs, vals);
}

const NkIDVals& GetUnitOpIDVals()
{
    return get(s_unitOpIDs);
}

void SetUnitOpIDVals(const NkIDVals& vals)
{
    set(s_unitOpIDs, vals);
}

const NkLabelVals& GetStreamLabelVals()
{
    return get(s_streamLabels);
}

void SetStreamLabelVals(const NkLabelVals& vals)
{
    set(s_streamLabels, vals);
}

const NkLabelVals& GetUnitOpLabelVals()
{
    return get(s_unitOpLabels);
}

void SetUnitOpLabelVals(const NkLabelVals& vals)
{
    set(s_unitOpLabels, vals);
}

} // namespace vq4

namespace tav {

// Assigning a whole Setting also puts its loaded flag back to false, so the next get reads the
// profile again. The profile texts are not touched, and references handed out earlier now show the
// built-in values.
void resetDrawingSettings()
{
    using namespace vq4;
    s_grid = {"GridVals", s_builtInBox};
    s_shape = {"ShapeVals", s_builtInBox};
    s_stream = {"StreamVals", s_builtInBox};
    s_streamIDs = {"StreamIDs", NkIDVals()};
    s_unitOpIDs = {"UnitOpIDs", NkIDVals()};
    s_streamLabels = {"StreamLabels", NkLabelVals()};
    s_unitOpLabels = {"UnitOpLabels", NkLabelVals()};
}

} // namespace tav
