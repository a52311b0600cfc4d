// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The text shape: its font fitted to the box.
#include "previous/SHAPES/NkText.h"

#include "basekit/StringFuncs.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vq4 {

namespace {

// Keeps a string together with the fixed-pitch font size that makes it fill a box, and draws it
// line by line. Each drawing first runs fit, which stores the box and font sizes in the object, so
// that a later drawing rescales only the axis that changed. Zero font sizes mean that the text has
// yet to be measured, and an extent without width or height lets the text itself decide the box.
CFont makeFont(int height, int width)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = 1; // fixed pitch
    std::strcpy(lf.lfFaceName, "Courier New");
    CFont font;
    font.CreateFontIndirect(lf);
    return font;
}

std::string expanded(std::string s)
{
    ExpandTabs(s, 8);
    return s;
}

} // namespace

TAV_IMPLEMENT_SERIAL(NkText, NkHollow, 1)

NkText::NkText() = default;

NkText::NkText(const NkPaintBox& box, const std::string& s, const CPoint& p, std::uint8_t st)
    : NkHollow(box)
    , text(expanded(s))
    , style(st)
{
    // An extent without size sends fit into its point branch, which replaces it with the measured
    // box.
    SetExtent(p.x, p.y, p.x, p.y);
}

NkText::NkText(const NkPaintBox& box, const std::string& s, const CRect& r, std::uint8_t st)
    : NkHollow(box)
    , text(expanded(s))
    , style(static_cast<std::uint8_t>(st | 1))
{
    CRect n = r;
    n.NormalizeRect();
    boxSize = CSize(n.Width(), n.Height());
    SetExtent(r);
}

NkText::NkText(const NkText& other) = default;
NkText& NkText::operator=(const NkText& other) = default;
NkText::~NkText() = default;

NkObject* NkText::Clone() const
{
    return new NkText(*this);
}

void NkText::Serialize(CArchive& ar)
{
    NkHollow::Serialize(ar);
    if (ar.IsStoring()) {
        ar << text << static_cast<std::int16_t>(boxSize.cx) << static_cast<std::int16_t>(boxSize.cy)
           << static_cast<std::int16_t>(fontHeight) << static_cast<std::int16_t>(fontWidth)
           << style;
    } else {
        std::int16_t cx = 0, cy = 0, h = 0, w = 0;
        // Order and 16-bit types must match the storing branch, or the fields after a mismatch are
        // read from the wrong bytes.
        ar >> text >> cx >> cy >> h >> w >> style;
        boxSize = CSize(cx, cy);
        fontHeight = h;
        fontWidth = w;
        // Nonzero stored font sizes count as fitted: drawing into a box of the stored size reuses
        // them without measuring.
        needsFit = FALSE;
    }
}

void NkText::SetTextString(const std::string& s)
{
    text = s;
    boxSize = CSize();
    // Zero sizes make fit start again from the reference font; otherwise it would scale the font
    // chosen for the old text.
    fontHeight = 0;
    fontWidth = 0;
    needsFit = TRUE;
}

void NkText::ChangeExtent(const CRect& r)
{
    CRect n = r;
    n.NormalizeRect();
    SetExtent(n);
    needsFit = TRUE;
}

void NkText::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(43421, 43662, TRUE);
    NkHollow::BuildGraphicsEditPopupMenu(menu);
}

BOOL NkText::HitCheck(CDC*, const CSquare&)
{
    return TRUE;
}

CSize NkText::measure(CDC* dc, int& lineHeight, int& charWidth) const
{
    std::vector<std::string> lines;
    const int longest = ChopString(lines, text);
    lineHeight = 0;
    charWidth = 0;
    // This return also guards the divisions below, by the line count and by the longest line's
    // length.
    if (longest == 0 || lines.empty())
        return CSize();
    CSize total;
    for (const std::string& line : lines) {
        const CSize size = dc->GetTextExtent(line.empty() ? std::string(" ") : line);
        total.cx = std::max(total.cx, size.cx);
        total.cy += size.cy;
    }
    lineHeight = total.cy / static_cast<int>(lines.size());
    charWidth = total.cx / longest;
    return total;
}

CRect NkText::fit(CDC* dc, const CRect& draw)
{
    CRect n = draw;
    n.NormalizeRect();
    int h = 0, w = 0;
    if (n.Width() != 0 && n.Height() != 0) {
        // An earlier font is scaled by the box's change on each axis separately: width 10 in a box
        // 80 wide becomes 10 * 160 / 80 = 20 when the box grows to 160. With an unchanged box
        // needsFit stays clear and the loop below is skipped.
        if (fontHeight != 0 && fontWidth != 0) {
            h = fontHeight;
            w = fontWidth;
            needsFit = FALSE;
            if (n.Width() != boxSize.cx) {
                w = MulDiv(w, n.Width(), boxSize.cx);
                needsFit = TRUE;
            }
            if (n.Height() != boxSize.cy) {
                h = MulDiv(h, n.Height(), boxSize.cy);
                needsFit = TRUE;
            }
        } else {
            CFont reference = makeFont(128, 64);
            CFont* old = dc->SelectObject(&reference);
            int lineHeight = 0, charWidth = 0;
            const CSize size = measure(dc, lineHeight, charWidth);
            dc->SelectObject(old);
            if (size.cx > 0 && size.cy > 0) {
                // If two lines measure 128 each, 256 in all, a box 100 high gives 128 * 100 / 256
                // = 50 per line.
                h = MulDiv(lineHeight, n.Height(), size.cy);
                w = MulDiv(charWidth, n.Width(), size.cx);
            }
        }
    } else {
        // Placed at a point: the reference font's natural box, right of and below the point.
        CFont reference = makeFont(128, 64);
        CFont* old = dc->SelectObject(&reference);
        const CSize size = measure(dc, h, w);
        dc->SelectObject(old);
        // After normalising, the point's y is n.bottom, where DrawObject starts its first line.
        n = CRect(n.left, n.top, n.left + size.cx, n.top - size.cy);
        n.NormalizeRect();
        SetExtent(n);
        needsFit = FALSE;
    }
    h = std::max(h, 1);
    w = std::max(w, 1);
    // The real font can come out larger than the box, so each pass measures one and takes a unit
    // off each axis that overflows. The loop ends because neither size drops below 1. It only
    // shrinks: a text smaller than its box stays so.
    while (needsFit) {
        needsFit = FALSE;
        CFont font = makeFont(h, w);
        CFont* old = dc->SelectObject(&font);
        int lineHeight = 0, charWidth = 0;
        const CSize size = measure(dc, lineHeight, charWidth);
        // The old font goes back before the local one is destroyed, since a GDI object must not be
        // deleted while selected.
        dc->SelectObject(old);
        if (n.Height() < size.cy && h > 1) {
            --h;
            needsFit = TRUE;
        }
        if (n.Width() < size.cx && w > 1) {
            --w;
            needsFit = TRUE;
        }
    }
    boxSize = CSize(n.Width(), n.Height());
    fontHeight = h;
    fontWidth = w;
    return n;
}

void NkText::DrawObject(CDC* dc, const CRect& draw, const CRect&)
{
    const CRect n = fit(dc, draw);
    CFont font = makeFont(fontHeight, fontWidth);
    CFont* old = dc->SelectObject(&font);
    const COLORREF colour = dc->SetTextColor(penColor);
    const int mode = dc->SetBkMode(TRANSPARENT);
    std::vector<std::string> lines;
    const int longest = ChopString(lines, text);
    if (longest > 0 && !lines.empty()) {
        const int lineHeight = n.Height() / static_cast<int>(lines.size());
        const int x = n.left;
        int y = n.bottom;
        for (const std::string& line : lines) {
            if (!line.empty()) {
                // Fixed pitch lets the cell's width follow from the character count: 3 characters
                // of a longest 4 in a box 80 wide get 60.
                const int width = MulDiv(n.Width(), static_cast<int>(line.size()), longest);
                const CRect cell(x, y - lineHeight, x + width, y);
                dc->ExtTextOut(x, y, 0, &cell, line);
            }
            // Stepping down outside the emptiness test lets a blank line keep its height.
            y -= lineHeight;
        }
    }
    dc->SetBkMode(mode);
    dc->SetTextColor(colour);
    dc->SelectObject(old);
}

} // namespace vq4
