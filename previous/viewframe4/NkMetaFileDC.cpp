// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/viewframe4/NkMetaFileDC.h"

#include "basekit/DXFDC.h"

#include <algorithm>

namespace vq4 {

// Turns drawing calls into a Windows metafile held in memory. Calls that leave a trace become
// records appended to m_words by record(), which also tracks the longest one. Selecting a pen,
// brush or font goes through createObject and selectSlot, which imitate the object table a player
// builds, so that the slot numbers written here match those found at replay. Close puts the header
// in front of the records and an end record behind them, and returns the whole as bytes.
NkMetaFileDC::NkMetaFileDC(const CRect& clip)
    : m_clip(clip)
{}

NkMetaFileDC::~NkMetaFileDC() = default;

std::int16_t NkMetaFileDC::word(int v)
{
    // Records hold 16-bit values, so a larger coordinate is pinned to the limit instead of
    // wrapping to the other sign: 40000 becomes 32767, where a plain cast would give -25536.
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

void NkMetaFileDC::record(std::uint16_t function, const std::vector<std::int16_t>& params)
{
    // The size counts 16-bit words and includes its own two words and the function word: a MoveTo
    // with two parameters has size 5. The low half is written first.
    const std::uint32_t size = static_cast<std::uint32_t>(3 + params.size());
    m_words.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
    m_words.push_back(static_cast<std::uint16_t>(size >> 16));
    m_words.push_back(function);
    for (std::int16_t p : params)
        m_words.push_back(static_cast<std::uint16_t>(p));
    m_maxRecord = std::max(m_maxRecord, size);
}

int NkMetaFileDC::createObject(std::uint16_t function, const std::vector<std::int16_t>& params)
{
    // A created object takes the lowest free slot of the object table.
    std::size_t slot = 0;
    // The scan must pick slots as a player does, because the records carry no slot number for a
    // creation; a different choice would make later select and delete records name the wrong
    // object.
    while (slot < m_slots.size() && m_slots[slot])
        ++slot;
    if (slot == m_slots.size())
        m_slots.push_back(true);
    else
        m_slots[slot] = true;
    record(function, params);
    return static_cast<int>(slot);
}

void NkMetaFileDC::selectSlot(int& current, int created)
{
    // The new object is selected before the old one is deleted, so the object in use is not the
    // one removed. With a pen in slot 0 and a brush in slot 1, a second pen takes slot 2; slot 0
    // is then freed and goes to the next object created.
    record(0x012D, {word(created)});
    if (current >= 0) {
        record(0x01F0, {word(current)});
        m_slots[static_cast<std::size_t>(current)] = false;
    }
    current = created;
}

CPen* NkMetaFileDC::SelectObject(CPen* pen)
{
    CPen* old = CDC::SelectObject(pen);
    LOGPEN lp;
    // A null pen, or one whose description can't be read, writes no record and leaves the previous
    // pen's slot in force. The colour is split into its low and high 16 bits.
    if (pen && pen->GetLogPen(&lp))
        selectSlot(m_pen, createObject(0x02FA, {word(int(lp.lopnStyle)), word(lp.lopnWidth.x), 0,
                                                std::int16_t(lp.lopnColor & 0xFFFF),
                                                std::int16_t(lp.lopnColor >> 16)}));
    return old;
}

CBrush* NkMetaFileDC::SelectObject(CBrush* brush)
{
    CBrush* old = CDC::SelectObject(brush);
    LOGBRUSH lb;
    if (brush && brush->GetLogBrush(&lb))
        selectSlot(m_brush,
                   createObject(0x02FC, {word(int(lb.lbStyle)), std::int16_t(lb.lbColor & 0xFFFF),
                                         std::int16_t(lb.lbColor >> 16), word(lb.lbHatch)}));
    return old;
}

CFont* NkMetaFileDC::SelectObject(CFont* font)
{
    CFont* old = CDC::SelectObject(font);
    LOGFONT lf;
    if (font && font->GetLogFont(&lf)) {
        std::vector<std::int16_t> p {word(lf.lfHeight),
                                     word(lf.lfWidth),
                                     word(lf.lfEscapement),
                                     word(lf.lfOrientation),
                                     word(lf.lfWeight),
                                     std::int16_t(lf.lfItalic),
                                     0,
                                     0,
                                     0};
        // The 32 face name characters are packed in pairs, first character in the low byte: "Ar"
        // gives 0x7241. The cast to unsigned keeps a character above 0x7F from spreading its sign
        // into the other byte. With the nine words before them, these 16 make a record of 28
        // words.
        for (int i = 0; i < 32; i += 2)
            p.push_back(std::int16_t(std::uint8_t(lf.lfFaceName[i]) |
                                     (std::uint8_t(lf.lfFaceName[i + 1]) << 8)));
        selectSlot(m_font, createObject(0x02FB, p));
    }
    return old;
}

COLORREF NkMetaFileDC::SetTextColor(COLORREF colour)
{
    record(0x0209, {std::int16_t(colour & 0xFFFF), std::int16_t(colour >> 16)});
    return CDC::SetTextColor(colour);
}

// Records keep y turned downwards, as a device has it: the replay writes reference - y.
void NkMetaFileDC::MoveTo(int x, int y)
{
    CDC::MoveTo(x, y);
    record(0x0214, {word(-y), word(x)});
}

void NkMetaFileDC::LineTo(int x, int y)
{
    // The current point is set here directly, so a following line starts at this end point. Unlike
    // MoveTo, a line counts as a drawing record.
    m_current = CPoint(x, y);
    record(0x0213, {word(-y), word(x)});
    ++m_drawn;
}

void NkMetaFileDC::Polyline(const CPoint* points, int count)
{
    if (count <= 0)
        return;
    // The point count leads the parameters, followed by x and negated y for each point.
    std::vector<std::int16_t> p {word(count)};
    for (int i = 0; i < count; ++i) {
        p.push_back(word(points[i].x));
        p.push_back(word(-points[i].y));
    }
    record(0x0325, p);
    ++m_drawn;
}

void NkMetaFileDC::Polygon(const CPoint* points, int count)
{
    if (count <= 0)
        return;
    std::vector<std::int16_t> p {word(count)};
    for (int i = 0; i < count; ++i) {
        p.push_back(word(points[i].x));
        p.push_back(word(-points[i].y));
    }
    record(0x0324, p);
    ++m_drawn;
}

void NkMetaFileDC::Rectangle(int left, int top, int right, int bottom)
{
    // Metafile parameters stand in reverse order of the call's arguments: Rectangle(10, 20, 30,
    // 40) is stored as -40, 30, -20, 10.
    record(0x041B, {word(-bottom), word(right), word(-top), word(left)});
    ++m_drawn;
}

void NkMetaFileDC::Ellipse(int left, int top, int right, int bottom)
{
    record(0x0418, {word(-bottom), word(right), word(-top), word(left)});
    ++m_drawn;
}

void NkMetaFileDC::TextOut(int x, int y, const std::string& text)
{
    std::vector<std::int16_t> p {word(static_cast<int>(text.size()))};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::uint8_t lo = static_cast<std::uint8_t>(text[i]);
        // An odd length is filled up with a zero byte, while the count in front keeps the true
        // length: "ABC" is stored as 3, 0x4241, 0x0043, then -y and x.
        const std::uint8_t hi = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : 0;
        p.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    p.push_back(word(-y));
    p.push_back(word(x));
    record(0x0521, p);
    ++m_drawn;
}

void NkMetaFileDC::FillSolidRect(const CRect& rect, COLORREF)
{
    // A fill has no line to export; it is recorded as nothing.
    (void)rect;
}

std::vector<std::uint8_t> NkMetaFileDC::Close()
{
    std::vector<std::uint16_t> all;
    // Total size in words: 9 for the header, the records, 3 for the end record. One MoveTo alone
    // gives 9 + 5 + 3 = 17 words, or 34 bytes.
    const std::uint32_t total = static_cast<std::uint32_t>(9 + m_words.size() + 3);
    // The object count is the length of m_slots, which never shrinks; it is therefore the largest
    // number of slots needed at one time, not the number of objects created.
    all = {1,
           9,
           0x0300,
           static_cast<std::uint16_t>(total & 0xFFFF),
           static_cast<std::uint16_t>(total >> 16),
           static_cast<std::uint16_t>(m_slots.size()),
           static_cast<std::uint16_t>(m_maxRecord & 0xFFFF),
           static_cast<std::uint16_t>(m_maxRecord >> 16),
           0};
    all.insert(all.end(), m_words.begin(), m_words.end());
    all.insert(all.end(), {3, 0, 0});
    std::vector<std::uint8_t> bytes;
    bytes.reserve(all.size() * 2);
    for (std::uint16_t w : all) {
        // Low byte first, whatever the byte order of the machine.
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

void EnumMetaFile(const std::vector<std::uint8_t>& metafile, DXFDC& dxf)
{
    DXFDC::PlayMetaFile(metafile, dxf);
}

} // namespace vq4
