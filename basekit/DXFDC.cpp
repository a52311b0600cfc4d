// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// DXF entities from drawing calls and from the records of a Windows metafile.
#include "basekit/DXFDC.h"

#include "basekit/NkFile.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

// Writes DXF entities as text, one by one, to the file the context was constructed with. Drawing
// calls for shapes break down into a few primitives (line, arc, circle, point, text) that take
// their colour from the selected pen or text colour. Coordinates go out as passed in, with y
// flipped against the shared vertical reference; window and viewport settings are recorded but do
// not scale them. A metafile takes the same path: its bytes are cut into records, and each record
// becomes a state change, an object in the table or a drawing call. Shapes built from several
// calls rely on the current position left by the call before.
TAV_IMPLEMENT_DYNAMIC(DXFDC, CObject)

namespace {

/// The drawing's top, shared by every context: the one constructed last sets it.
std::int32_t s_verticalReference = 0;

// Truncates and compares, so 12.0 passes and 12.5 does not. The value must fit in a long long,
// since the cast is undefined beyond that range.
bool isInteger(double v)
{
    return v == static_cast<double>(static_cast<long long>(v));
}

/// "%d.0" for a whole number, "%.2f" otherwise.
std::string coordinate(double v, bool real)
{
    char text[64];
    // With real set, even a whole number gets two decimals: 12 becomes "12.00" instead of "12.0".
    if (!real && isInteger(v))
        std::snprintf(text, sizeof text, "%lld.0", static_cast<long long>(v));
    else
        std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

/// Characters of a text stored two to a word, low byte first.
std::string wordText(const std::int16_t* words, std::size_t available, int count)
{
    std::string s;
    // Stops at the character count or at the last available word, whichever comes first. The words
    // 0x4241 0x0043 with a count of 3 give "ABC"; the high byte of the last word is then padding
    // and is left out.
    for (int i = 0; i < count && std::size_t(i / 2) < available; ++i) {
        const std::uint16_t w = std::uint16_t(words[i / 2]);
        s += char(i % 2 == 0 ? (w & 0xFF) : (w >> 8));
    }
    return s;
}

} // namespace

DXFRect DXFRect::Normalized() const
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

DXFGdiObject::~DXFGdiObject() = default;

// Takes mapping, background mode and position from the source, or the defaults when it is null.
// The file is held by reference and must outlive the context.
DXFDC::DXFDC(NkFile& file, const DXFSourceState* source, std::int32_t verticalReference)
    : m_file(file)
{
    const DXFSourceState defaults;
    const DXFSourceState& s = source ? *source : defaults;
    m_viewportOrg = s.viewportOrg;
    m_viewportExt = s.viewportExt;
    m_windowOrg = s.windowOrg;
    m_windowExt = s.windowExt;
    m_bkMode = s.bkMode;
    m_mapMode = s.mapMode;
    m_position = s.position;
    // This also shifts whatever existing contexts write from now on, so finish a drawing before
    // constructing a context with another reference.
    s_verticalReference = verticalReference;
}

DXFDC::~DXFDC()
{
    // The table owns the objects created by metafile records. Pens, brushes and fonts selected
    // directly by a caller are not in it and stay the caller's.
    for (DXFGdiObject*& o : m_objects) {
        delete o;
        o = nullptr;
    }
}

// Drawing calls count y downwards, DXF counts it upwards. With a reference of 1000, y = 300 is
// written as 700.
double DXFDC::refY(double y) const
{
    return double(s_verticalReference) - y;
}

// Gives null for an empty slot as well as for an index outside the table, so records naming such
// an object can be skipped.
DXFGdiObject* DXFDC::GetTableObject(int slot) const
{
    return slot >= 0 && slot < ObjectTableSize ? m_objects[std::size_t(slot)] : nullptr;
}

// Keys hold red in the low byte, so 0x0000FF is pure red and gives 1. The match is exact, with no
// search for a near colour: 0x0000FE is not listed and falls through to 7.
int DXFDC::GetDXFColor(std::uint32_t color)
{
    static const std::pair<std::uint32_t, int> table[] = {
        {0x000000, 7},   {0x000080, 14},  {0x008000, 74},  {0x008080, 44}, {0x800000, 164},
        {0x800080, 202}, {0x808000, 124}, {0xC0C0C0, 254}, {0xC0DCC0, 74}, {0xF0CAA6, 5},
        {0xA4A0A0, 254}, {0x808080, 252}, {0x0000FF, 1},   {0x00FF00, 3},  {0x00FFFF, 2},
        {0xFF0000, 5},   {0xFF00FF, 6},   {0xFFFF00, 4},   {0xFFFFFF, 41}, {0xF0FBFF, 41},
    };
    for (const auto& [ref, number] : table)
        if (ref == color)
            return number;
    return 7;
}

const char* DXFDC::GetDXFLineType(std::uint32_t penStyle)
{
    // Indexed by pen style 0 to 4: solid, dash, dot, dash-dot, dash-dot-dot.
    static const char* const types[] = {"CONTINUOUS", "DASHED", "DOT", "CENTER", "DIVIDE"};
    // Inside-frame, user-styled and other pens draw solid lines.
    return penStyle < 5 ? types[penStyle] : "CONTINUOUS";
}

// Takes points in drawing-call coordinates and flips y itself. Of the entities written here, LINE
// alone carries a line type; arcs, circles and points take just the pen's colour.
void DXFDC::writeLine(DXFPoint a, DXFPoint b)
{
    m_file.WritefLine(
        "  0\r\nLINE\r\n  8\r\nFS_OBJECT\r\n  6\r\n%s\r\n 62\r\n%6d\r\n 10\r\n%d.0\r\n "
        "20\r\n%d.0\r\n 11\r\n%d.0\r\n 21\r\n%d.0",
        GetDXFLineType(m_logPen.lopnStyle), GetDXFColor(m_logPen.lopnColor), a.x, int(refY(a.y)),
        b.x, int(refY(b.y)));
}

// Unlike writeLine, expects x and y already in DXF coordinates, so callers apply refY first. The
// width factor stretches the characters relative to their height.
void DXFDC::writeText(
    double x, double y, double height, const std::string& text, double widthFactor)
{
    m_file.WritefLine(
        "  0\r\nTEXT\r\n  8\r\nFS_OBJECT\r\n 62\r\n%6d\r\n 10\r\n%.2f\r\n 20\r\n%.2f\r\n "
        "40\r\n%.2f\r\n  1\r\n%s\r\n 41\r\n%.2f",
        GetDXFColor(m_textColor), x, y, height, text.c_str(), widthFactor);
}

// One arc of an approximated ellipse. The centre is already flipped, and the angles are ready-made
// text in degrees, copied as they are. The two flags mark centre coordinates that may be
// fractional and force two decimals.
void DXFDC::writePiece(
    double cx, double cy, bool cxReal, bool cyReal, double radius, const char* from, const char* to)
{
    m_file.WritefLine("  0\r\nARC\r\n  8\r\nFS_OBJECT\r\n 62\r\n%6d\r\n 10\r\n%s\r\n 20\r\n%s\r\n "
                      "40\r\n%.2f\r\n 50\r\n%s\r\n 51\r\n%s",
                      GetDXFColor(m_logPen.lopnColor), coordinate(cx, cxReal).c_str(),
                      coordinate(cy, cyReal).c_str(), radius, from, to);
}

int DXFDC::LineTo(DXFPoint p)
{
    if (penDraws())
        writeLine(m_position, p);
    // Moves even when the pen draws nothing, so that a later visible line starts in the right
    // place.
    m_position = p;
    return 1;
}

int DXFDC::LineTo(int x, int y)
{
    return LineTo(DXFPoint {x, y});
}

DXFPoint DXFDC::MoveTo(DXFPoint p)
{
    const DXFPoint previous = m_position;
    m_position = p;
    return previous;
}

DXFPoint DXFDC::MoveTo(int x, int y)
{
    return MoveTo(DXFPoint {x, y});
}

// Goes through MoveTo and LineTo, so the current position ends on the last point, from which
// Polygon draws its closing line. A single point moves the position and writes nothing.
int DXFDC::Polyline(const DXFPoint* points, int count)
{
    if (!points || count <= 0)
        return 1;
    MoveTo(points[0]);
    for (int i = 1; i < count; ++i)
        LineTo(points[i]);
    return 1;
}

int DXFDC::Polygon(const DXFPoint* points, int count)
{
    Polyline(points, count);
    // Closes the outline only when the caller has not already repeated the first point; otherwise
    // a line of zero length would be written.
    if (points && count > 0 && !(points[count - 1] == points[0]))
        LineTo(points[0]);
    return 1;
}

int DXFDC::Rectangle(const DXFRect& r)
{
    MoveTo(r.left, r.top);
    LineTo(r.right, r.top);
    LineTo(r.right, r.bottom);
    LineTo(r.left, r.bottom);
    LineTo(r.left, r.top);
    return 1;
}

int DXFDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return Rectangle(DXFRect {x1, y1, x2, y2});
}

std::uint32_t DXFDC::SetPixel(int x, int y, std::uint32_t color)
{
    if (penDraws())
        m_file.WritefLine("  0\r\nPOINT\r\n  8\r\nFS_OBJECT\r\n 62\r\n%6d\r\n 10\r\n%d.0\r\n "
                          "20\r\n%d.0",
                          GetDXFColor(m_logPen.lopnColor), x, int(refY(y)));
    m_position = {x, y};
    return color;
}

int DXFDC::Ellipse(const DXFRect& rect)
{
    const DXFRect r = rect.Normalized();
    const int rx = (r.right - r.left) / 2;
    const int ry = (r.bottom - r.top) / 2;
    // The small addend keeps a rectangle of zero width from dividing by zero.
    const double ratio = ry / (rx + 1e-7);
    if (!penDraws())
        return 1;
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // Nearly round shapes become one CIRCLE with the horizontal radius. A 200 x 190 box has half
    // axes 100 and 95, ratio 0.95, and is written with radius 100; a 200 x 160 box has ratio 0.8
    // and goes on to Arc.
    if (ratio > 0.92 && ratio < 1.08) {
        m_file.WritefLine("  0\r\nCIRCLE\r\n  8\r\nFS_OBJECT\r\n 62\r\n%6d\r\n 10\r\n%d.0\r\n "
                          "20\r\n%d.0\r\n 40\r\n%d.0",
                          GetDXFColor(m_logPen.lopnColor), cx, int(refY(cy)), rx);
        return 1;
    }
    // Equal start and end points make Arc go round the full turn.
    return Arc(r, DXFPoint {r.right, cy}, DXFPoint {r.right, cy});
}

int DXFDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return Ellipse(DXFRect {x1, y1, x2, y2});
}

int DXFDC::Arc(const DXFRect& rect, DXFPoint start, DXFPoint end)
{
    const DXFRect r = rect.Normalized();
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int rx = (r.right - r.left) / 2;
    const int ry = (r.bottom - r.top) / 2;
    // Only the four axis points of the normalised rectangle have an angle. The comparison is
    // exact, so callers must pass points that agree with the integer halves computed above.
    auto angle = [&](DXFPoint p) {
        if (p == DXFPoint {r.right, cy})
            return 0;
        if (p == DXFPoint {cx, r.bottom})
            return 90;
        if (p == DXFPoint {r.left, cy})
            return 180;
        if (p == DXFPoint {cx, r.top})
            return 270;
        return -1;
    };
    const int a0 = angle(start);
    int a1 = angle(end);
    // An end that is not beyond the start belongs to the next turn. From 270 to 0 becomes 270 to
    // 360, one quadrant; equal angles become a full turn.
    if (a0 >= a1)
        a1 += 360;
    if (penDraws()) {
        const double yc = refY(cy);
        if (rx == ry) {
            m_file.WritefLine("  0\r\nARC\r\n  8\r\nFS_OBJECT\r\n 62\r\n%6d\r\n 10\r\n%d.0\r\n "
                              "20\r\n%d.0\r\n 40\r\n%d.0\r\n 50\r\n%d.0\r\n 51\r\n%d.0",
                              GetDXFColor(m_logPen.lopnColor), cx, int(yc), rx, a0, a1 % 360);
        } else {
            // Each flag tells whether the sweep covers that quadrant. For 180 to 90 the end is
            // 450, so the third, fourth and first quadrants are drawn and the second is not.
            const bool q1 = a0 < 90 || a1 > 360;
            const bool q2 = a0 < 180 && a1 > 90;
            const bool q3 = a0 < 270 && a1 > 180;
            const bool q4 = a1 > 270;
            if (ry > rx) {
                // Each quadrant is a small end arc plus a large flank arc, all sized from the
                // longer half axis. For ry = 100 the radii are 25 and 150. The end arc centred at
                // yc + 75 and the flank centred at cx - 100 both reach (cx + 20, yc + 90) at 36.87
                // degrees, so they join without a gap. Changing one of the three factors or an
                // angle alone breaks that joint.
                const double rs = 0.25 * ry, d = 0.75 * ry, rl = 1.5 * ry;
                if (q1) {
                    writePiece(cx - ry, yc, false, false, rl, "0.0", "36.87");
                    writePiece(cx, yc + d, false, true, rs, "36.87", "90.0");
                }
                if (q2) {
                    writePiece(cx, yc + d, false, true, rs, "90.0", "143.13");
                    writePiece(cx + ry, yc, false, false, rl, "143.13", "180.0");
                }
                if (q3) {
                    writePiece(cx + ry, yc, false, false, rl, "180.0", "216.87");
                    writePiece(cx, yc - d, false, true, rs, "216.87", "270.0");
                }
                if (q4) {
                    writePiece(cx, yc - d, false, true, rs, "270.0", "323.13");
                    writePiece(cx - ry, yc, false, false, rl, "323.13", "0.0");
                }
            } else {
                // The same construction turned by 90 degrees, hence the complementary angle. For
                // rx = 100 the two arcs of the first quadrant meet at (cx + 90, yc + 20).
                const double rs = 0.25 * rx, d = 0.75 * rx, rl = 1.5 * rx;
                if (q1) {
                    writePiece(cx + d, yc, true, false, rs, "0.0", "53.13");
                    writePiece(cx, yc - rx, false, false, rl, "53.13", "90.0");
                }
                if (q2) {
                    writePiece(cx, yc - rx, false, false, rl, "90.0", "126.87");
                    writePiece(cx - d, yc, true, false, rs, "126.87", "180.0");
                }
                if (q3) {
                    writePiece(cx - d, yc, true, false, rs, "180.0", "233.13");
                    writePiece(cx, yc + rx, false, false, rl, "233.13", "270.0");
                }
                if (q4) {
                    writePiece(cx, yc + rx, false, false, rl, "270.0", "306.87");
                    writePiece(cx + d, yc, true, false, rs, "306.87", "0.0");
                }
            }
        }
    }
    // Chord, Pie and RoundRect continue with LineTo from here, so the position must be set even
    // when nothing was drawn.
    m_position = end;
    return 1;
}

int DXFDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return Arc(DXFRect {x1, y1, x2, y2}, DXFPoint {x3, y3}, DXFPoint {x4, y4});
}

// The arc leaves the position at its end, and the line back to the start closes the figure.
int DXFDC::Chord(const DXFRect& rect, DXFPoint start, DXFPoint end)
{
    Arc(rect, start, end);
    LineTo(start);
    return 1;
}

int DXFDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return Chord(DXFRect {x1, y1, x2, y2}, DXFPoint {x3, y3}, DXFPoint {x4, y4});
}

int DXFDC::Pie(const DXFRect& rect, DXFPoint start, DXFPoint end)
{
    Arc(rect, start, end);
    // Uses the same normalised rectangle and integer halves as Arc, so the two straight sides meet
    // at the arc's own centre.
    const DXFRect r = rect.Normalized();
    LineTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    LineTo(start);
    return 1;
}

int DXFDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return Pie(DXFRect {x1, y1, x2, y2}, DXFPoint {x3, y3}, DXFPoint {x4, y4});
}

int DXFDC::RoundRect(const DXFRect& rect, DXFPoint e)
{
    const DXFRect r = rect.Normalized();
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    // The corner argument is the full width and height of the corner ellipse; the outline points
    // need its halves.
    const int hw = e.x / 2, hh = e.y / 2;
    const DXFPoint p1 {R - hw, B}, p2 {L + hw, B}, p3 {L, B - hh}, p4 {L, T + hh}, p5 {L + hw, T},
        p6 {R - hw, T}, p7 {R, T + hh}, p8 {R, B - hh};
    MoveTo(p1);
    LineTo(p2);
    // One box serves all four corners and is shifted from one to the next. For a rectangle (0, 0,
    // 100, 60) with corners 20 x 20 it starts as (0, 60, 20, 40), moves by -40 in y to (0, 20, 20,
    // 0), then by 80 in x to (80, 20, 100, 0). Its top and bottom are swapped, which Arc
    // normalises. Each line starts where the previous arc ended, so the order of calls matters.
    DXFRect k {L, B, L + e.x, B - e.y};
    Arc(k, p2, p3);
    LineTo(p4);
    k.top += p4.y - p3.y;
    k.bottom += p4.y - p3.y;
    Arc(k, p4, p5);
    LineTo(p6);
    k.left += p6.x - p5.x;
    k.right += p6.x - p5.x;
    Arc(k, p6, p7);
    LineTo(p8);
    k.top += p8.y - p7.y;
    k.bottom += p8.y - p7.y;
    Arc(k, p8, p1);
    return 1;
}

int DXFDC::RoundRect(int x1, int y1, int x2, int y2, int w, int h)
{
    return RoundRect(DXFRect {x1, y1, x2, y2}, DXFPoint {w, h});
}

int DXFDC::DrawTextA(const std::string& text, const DXFRect& rect, unsigned format)
{
    // Lines end at CR LF; a final CR LF gives no empty last line.
    std::vector<std::string> lines;
    std::size_t longest = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find("\r\n", from);
        const std::size_t end = at == std::string::npos ? text.size() : at;
        lines.push_back(text.substr(from, end - from));
        longest = std::max(longest, end - from);
        if (at == std::string::npos)
            break;
        from = at + 2;
    }
    // Leaving here also keeps the division by the number of lines below from meeting zero.
    if (lines.empty())
        return 0;
    const DXFRect r = rect.Normalized();
    const double H = r.bottom - r.top;
    const double W = r.right - r.left;
    const double lineH = H / double(lines.size());
    const double textH = 0.4 * lineH;
    // With bit 0x0400 set nothing is written and just the text height is returned. Text made of
    // empty lines alone is skipped too, as the character width divides by the longest length.
    if (!(format & 0x0400) && longest > 0) {
        const double m = 0.25 * (lineH < W ? lineH : W);
        // The longest line fills the width between the margins. For a 100 x 40 rectangle, two
        // lines and a longest line of 10 characters, lineH is 20, textH 8, the margin 5 and charW
        // 9, giving a factor of 1.125.
        const double charW = (W - 2 * m) / double(longest);
        // A rectangle without height would give an infinite width factor: keep the normal width.
        const double factor = textH > 0 ? charW / textH : 1.0;
        const double x = r.left + m;
        double y = r.bottom - 0.7 * lineH;
        for (const std::string& line : lines) {
            // An empty line writes no entity but still takes up its row.
            if (!line.empty())
                writeText(x, refY(y), textH, line, factor);
            y -= lineH;
        }
    }
    return int(textH);
}

// The rectangle supplies the size and (x, y) the place; options and character spacing have no
// effect. For a rectangle 100 wide and 20 high with 10 characters, the text is 10 high, starts 4
// to the right of x, has a factor of 0.92 and its baseline lies 15 below y, which centres it
// vertically.
int DXFDC::ExtTextOutA(
    int x, int y, unsigned, const DXFRect& rect, const std::string& text, const int*)
{
    if (text.empty())
        return 1;
    const DXFRect r = rect.Normalized();
    const double H = r.bottom - r.top;
    const double W = r.right - r.left;
    const double textH = 0.5 * H;
    const double m = 0.2 * (H < W ? H : W);
    const double factor = textH > 0 ? ((W - 2 * m) / double(text.size())) / textH : 1.0;
    writeText(x + m, refY(y + (H + textH) / 2), textH, text, factor);
    return 1;
}

// An estimate from the font description, with 5 units per character when the font gives no width.
// The height may be negative, as font heights can be; ExtTextOutA normalises the rectangle made
// from it.
DXFSize DXFDC::GetTextExtent(const std::string& text) const
{
    if (!m_font)
        return {0, 0};
    const DXFLogFont& f = m_font->GetLogFont();
    const int charWidth = f.lfWidth ? f.lfWidth : 5;
    return {std::int32_t(charWidth * int(text.size())), f.lfHeight};
}

// The description is copied, so selecting null clears the pointer but leaves the last style and
// colour in m_logPen. The context does not take ownership.
DXFPen* DXFDC::SelectObject(DXFPen* pen)
{
    DXFPen* previous = m_pen;
    m_pen = pen;
    if (pen)
        m_logPen = pen->GetLogPen();
    return previous;
}

DXFBrush* DXFDC::SelectObject(DXFBrush* brush)
{
    DXFBrush* previous = m_brush;
    m_brush = brush;
    if (brush)
        m_logBrush = brush->GetLogBrush();
    return previous;
}

// Only the pointer is kept and GetTextExtent reads through it, so the font must live as long as it
// is selected.
DXFFont* DXFDC::SelectObject(DXFFont* font)
{
    DXFFont* previous = m_font;
    m_font = font;
    return previous;
}

// Like the setters after it, returns the replaced value so that a caller can restore it.
int DXFDC::SetBkMode(int mode)
{
    return std::exchange(m_bkMode, mode);
}
int DXFDC::SetMapMode(int mode)
{
    return std::exchange(m_mapMode, mode);
}
std::uint32_t DXFDC::SetTextColor(std::uint32_t color)
{
    return std::exchange(m_textColor, color);
}
std::uint32_t DXFDC::SetBkColor(std::uint32_t color)
{
    return std::exchange(m_bkColor, color);
}
DXFPoint DXFDC::SetViewportOrg(DXFPoint p)
{
    return std::exchange(m_viewportOrg, p);
}
DXFPoint DXFDC::SetViewportOrg(int x, int y)
{
    return SetViewportOrg(DXFPoint {x, y});
}
DXFSize DXFDC::SetViewportExt(DXFSize s)
{
    return std::exchange(m_viewportExt, s);
}
DXFSize DXFDC::SetViewportExt(int cx, int cy)
{
    return SetViewportExt(DXFSize {cx, cy});
}
DXFPoint DXFDC::SetWindowOrg(DXFPoint p)
{
    return std::exchange(m_windowOrg, p);
}
DXFPoint DXFDC::SetWindowOrg(int x, int y)
{
    return SetWindowOrg(DXFPoint {x, y});
}
DXFSize DXFDC::SetWindowExt(DXFSize s)
{
    return std::exchange(m_windowExt, s);
}
DXFSize DXFDC::SetWindowExt(int cx, int cy)
{
    return SetWindowExt(DXFSize {cx, cy});
}

// Takes ownership and uses the lowest free slot. Metafile records name objects by this index, so
// the rule must not change: with slots 0 to 2 filled and 1 deleted, the next object goes into 1.
int DXFDC::addObject(DXFGdiObject* object)
{
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (!m_objects[i]) {
            m_objects[i] = object;
            return int(i);
        }
    delete object; // the table is full: the object is not kept
    return -1;
}

// Words 0 and 1 of a record hold its size, word 2 the function and the rest its parameters. Most
// parameters are stored in the reverse of the call's order, which is why x is read from P(1) and y
// from P(0). Unknown functions are ignored, and the result is 1 in every case.
int DXFDC::EnumMetaFileProc(const std::uint16_t* record, std::size_t words, DXFDC* dc)
{
    if (!record || words < 3 || !dc)
        return 1;
    const std::uint16_t function = record[2];
    const auto* p = reinterpret_cast<const std::int16_t*>(record + 3);
    const std::size_t available = words - 3;
    const int n = int(available);
    // A parameter beyond the record reads as 0, so a short record cannot read past its end.
    auto P = [&](int k) -> int { return k >= 0 && k < n ? p[k] : 0; };
    // Low word first: the words 0x00FF and 0x0000 make 0x0000FF, red.
    auto color = [&](int k) {
        return std::uint32_t(std::uint16_t(P(k))) | (std::uint32_t(std::uint16_t(P(k + 1))) << 16);
    };
    switch (function) {
    case 0x0817:
    case 0x0830:
    case 0x081A: {
        const DXFRect r {P(7), P(6), P(5), P(4)};
        const DXFPoint s {P(3), P(2)}, e {P(1), P(0)};
        if (function == 0x0817)
            dc->Arc(r, s, e);
        else if (function == 0x0830)
            dc->Chord(r, s, e);
        else
            dc->Pie(r, s, e);
        break;
    }
    case 0x061C:
        dc->RoundRect(DXFRect {P(5), P(4), P(3), P(2)}, DXFPoint {P(1), P(0)});
        break;
    case 0x041B:
        dc->Rectangle(DXFRect {P(3), P(2), P(1), P(0)});
        break;
    case 0x0418:
        dc->Ellipse(DXFRect {P(3), P(2), P(1), P(0)});
        break;
    case 0x041F:
        dc->SetPixel(P(3), P(2), color(0));
        break;
    case 0x0324:
    case 0x0325: {
        // The stated count is cut to the points the record really holds: with 7 parameter words at
        // most (7 - 1) / 2 = 3 points are read, and a negative count gives none. The points
        // themselves are stored x before y.
        const int count = std::max(0, std::min(P(0), (n - 1) / 2));
        std::vector<DXFPoint> points(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            points[std::size_t(i)] = {P(1 + 2 * i), P(2 + 2 * i)};
        if (function == 0x0324)
            dc->Polygon(points.data(), count);
        else
            dc->Polyline(points.data(), count);
        break;
    }
    case 0x0213:
        dc->LineTo(P(1), P(0));
        break;
    case 0x0214:
        dc->MoveTo(P(1), P(0));
        break;
    case 0x020B:
        dc->SetWindowOrg(P(1), P(0));
        break;
    case 0x020C:
        dc->SetWindowExt(P(1), P(0));
        break;
    case 0x020D:
        dc->SetViewportOrg(P(1), P(0));
        break;
    case 0x020E:
        dc->SetViewportExt(P(1), P(0));
        break;
    case 0x0201:
        dc->SetBkColor(color(0));
        break;
    case 0x0209:
        dc->SetTextColor(color(0));
        break;
    case 0x0102:
        dc->SetBkMode(P(0));
        break;
    case 0x0103:
        dc->SetMapMode(P(0));
        break;
    case 0x02FA: {
        DXFLogPen pen;
        pen.lopnStyle = std::uint32_t(std::uint16_t(P(0)));
        pen.lopnWidth = {P(1), P(2)};
        pen.lopnColor = color(3);
        dc->addObject(new DXFPen(pen));
        break;
    }
    case 0x02FC: {
        DXFLogBrush brush;
        brush.lbStyle = std::uint32_t(std::uint16_t(P(0)));
        brush.lbColor = color(1);
        brush.lbHatch = std::uint32_t(std::uint16_t(P(3)));
        dc->addObject(new DXFBrush(brush));
        break;
    }
    case 0x02FB: {
        DXFLogFont font;
        font.lfHeight = P(0);
        font.lfWidth = P(1);
        // GetTextExtent needs a usable width, so a missing one is taken as two thirds of the
        // height: 12 gives 8, while 1 gives 0 and is raised to 1.
        if (font.lfWidth == 0) {
            font.lfWidth = font.lfHeight * 2 / 3;
            if (font.lfWidth == 0)
                font.lfWidth = 1;
        }
        font.lfEscapement = P(2);
        font.lfOrientation = P(3);
        font.lfWeight = P(4);
        // The eight byte-sized fields are packed in pairs, with the first of each pair in the low
        // byte.
        auto lo = [&](int k) { return std::uint8_t(std::uint16_t(P(k)) & 0xFF); };
        auto hi = [&](int k) { return std::uint8_t(std::uint16_t(P(k)) >> 8); };
        font.lfItalic = lo(5);
        font.lfUnderline = hi(5);
        font.lfStrikeOut = lo(6);
        font.lfCharSet = hi(6);
        font.lfOutPrecision = lo(7);
        font.lfClipPrecision = hi(7);
        font.lfQuality = lo(8);
        font.lfPitchAndFamily = hi(8);
        // The face name follows the nine words before it. Both the start and the length are
        // limited to the record, so a short record yields a short or empty name.
        const std::string face = wordText(p + std::min<std::size_t>(9, available),
                                          available > 9 ? available - 9 : 0, 32);
        std::memcpy(font.lfFaceName, face.data(), std::min<std::size_t>(face.size(), 32));
        // A name of 32 characters fills the field completely, so the last byte is given up for the
        // terminator.
        font.lfFaceName[31] = '\0';
        dc->addObject(new DXFFont(font));
        break;
    }
    case 0x012D: {
        DXFGdiObject* o = dc->GetTableObject(P(0));
        if (!o)
            break;
        // The kind decides which cast is valid, and with it which overload of SelectObject runs.
        switch (o->GetKind()) {
        case DXFGdiObject::Kind::Pen:
            dc->SelectObject(static_cast<DXFPen*>(o));
            break;
        case DXFGdiObject::Kind::Brush:
            dc->SelectObject(static_cast<DXFBrush*>(o));
            break;
        case DXFGdiObject::Kind::Font:
            dc->SelectObject(static_cast<DXFFont*>(o));
            break;
        }
        break;
    }
    case 0x01F0: {
        const int slot = P(0);
        DXFGdiObject* o = dc->GetTableObject(slot);
        if (!o)
            break;
        // A deleted object that is still selected is no longer drawn with.
        if (dc->m_pen == o)
            dc->m_pen = nullptr;
        if (dc->m_brush == o)
            dc->m_brush = nullptr;
        if (dc->m_font == o)
            dc->m_font = nullptr;
        delete o;
        // Frees the slot for addObject and keeps the destructor from deleting the object a second
        // time.
        dc->m_objects[std::size_t(slot)] = nullptr;
        break;
    }
    case 0x0521: {
        const int count = std::max(0, P(0));
        const std::string text = wordText(p + std::min<std::size_t>(1, available),
                                          available > 1 ? available - 1 : 0, count);
        // The position comes after the text, so it is read from the end. Five characters take
        // three words; with the count and position that makes n = 6, y in P(4) and x in P(5).
        const int y = P(n - 2), x = P(n - 1);
        const DXFSize ext = dc->GetTextExtent(text);
        dc->ExtTextOutA(x, y, 4, DXFRect {x, y, x + ext.cx, y + ext.cy}, text, nullptr);
        break;
    }
    case 0x0A32: {
        const int y = P(0), x = P(1), length = std::max(0, P(2));
        const unsigned options = std::uint16_t(P(3));
        // When either of these option bits is set, a rectangle of four words stands before the
        // text and has to be skipped. Its values are not used; the extent comes from the selected
        // font.
        const int at = (options & 0x0006) ? 8 : 4;
        const std::string text =
            wordText(p + std::min<std::size_t>(std::size_t(at), available),
                     available > std::size_t(at) ? available - std::size_t(at) : 0, length);
        const DXFSize ext = dc->GetTextExtent(text);
        dc->ExtTextOutA(x, y, options, DXFRect {x, y, x + ext.cx, y + ext.cy}, text, nullptr);
        break;
    }
    default:
        break;
    }
    return 1;
}

// Plays the records in file order into dc. Throws on a bad header or record length; entities from
// records played before the error have already been written.
void DXFDC::PlayMetaFile(const std::vector<std::uint8_t>& data, DXFDC& dc)
{
    // Puts words together byte by byte, independent of the host's byte order and of alignment.
    // There is no range check, so each use must follow a test of the size.
    auto word = [&](std::size_t at) { return std::uint16_t(data[at] | (data[at + 1] << 8)); };
    auto dword = [&](std::size_t at) {
        return std::uint32_t(word(at)) | (std::uint32_t(word(at + 2)) << 16);
    };
    std::size_t at = 0;
    if (data.size() >= 22 && dword(0) == 0x9AC6CDD7u)
        at = 22; // placeable header
    // The size test comes first so that the type word is not read past the end of short data.
    if (data.size() < at + 18 || (word(at) != 1 && word(at) != 2))
        throw tav::Error("DXFDC::PlayMetaFile", "the drawing is not a Windows metafile");
    // The header states its own length in words: 9 means 18 bytes.
    at += std::size_t(word(at + 2)) * 2;
    std::vector<std::uint16_t> record;
    // Six bytes are the smallest record, a size and a function. Data that ends without an end
    // record, or with fewer bytes left over, simply stops the loop.
    while (at + 6 <= data.size()) {
        const std::uint32_t size = dword(at);
        // The size counts words and includes the three leading ones. Anything below 3 would leave
        // record[2] out of range, and 0 would keep the loop at the same place for ever.
        if (size < 3 || at + std::size_t(size) * 2 > data.size())
            throw tav::Error("DXFDC::PlayMetaFile", "metafile record at byte " +
                                                        std::to_string(at) + " runs past its end");
        record.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            record[i] = word(at + 2 * i);
        if (record[2] == 0) // end of the metafile
            return;
        EnumMetaFileProc(record.data(), record.size(), &dc);
        at += std::size_t(size) * 2;
    }
}
