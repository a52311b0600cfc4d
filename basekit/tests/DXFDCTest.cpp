// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// DXF entities written by the drawing context, read back with a small group-code reader.
#include "basekit/DXFDC.h"

#include "basekit/NkFile.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

/// One DXF entity: its type (group 0) and its groups in order.
struct Entity
{
    std::string type;
    std::vector<std::pair<int, std::string>> groups;

    // nth counts down only on entries with the right code, since the comparison before it
    // short-circuits: nth = 1 skips the first match. A missing group gives a readable text, so a
    // failed expectation shows what was absent; num throws on that text instead.
    std::string get(int code, int nth = 0) const
    {
        for (const auto& [c, v] : groups)
            if (c == code && nth-- == 0)
                return v;
        return "<missing>";
    }
    double num(int code) const { return std::stod(get(code)); }
};

/// Reads group-code / value line pairs (lines end with CR LF) into entities.
std::vector<Entity> readDxf(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(tav::readFile(path, text));
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find("\r\n", from);
        EXPECT_NE(at, std::string::npos) << "every line ends with CR LF";
        // EXPECT_NE does not stop the function. Without this break, npos + 2 would wrap round to 1
        // and the loop would start over near the beginning.
        if (at == std::string::npos)
            break;
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(lines.size() % 2, 0u);
    std::vector<Entity> entities;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        // stoi skips the leading blanks of the right-aligned code, so "  0" reads as 0.
        const int code = std::stoi(lines[i]);
        EXPECT_EQ(lines[i].size(), 3u) << "group codes are right-aligned in three characters";
        // Group 0 opens a new entity and the pairs after it belong to that entity; pairs before
        // the first one are dropped.
        if (code == 0)
            entities.push_back({lines[i + 1], {}});
        else if (!entities.empty())
            entities.back().groups.emplace_back(code, lines[i + 1]);
    }
    // Group 8 is the layer name. Since every entity is checked, a section or end marker without a
    // layer would fail here: the context writes bare entities.
    for (const Entity& e : entities)
        EXPECT_EQ(e.get(8), "FS_OBJECT");
    return entities;
}

class DXFDCTest : public testing::Test
{
protected:
    /// Draws on a fresh context over an open file (vertical reference 1000) and reads it back.
    std::vector<Entity> draw(const std::function<void(DXFDC&)>& drawing)
    {
        const std::string path = home.path() + "/out.dxf";
        {
            // The inner scope ends the context and closes the file before it is read back. The
            // context refers to the file, so it is declared after it and destroyed first.
            NkFile file(path);
            EXPECT_EQ(file.Open(CFile::modeCreate | CFile::modeWrite), 1);
            DXFDC dc(file, nullptr, 1000);
            drawing(dc);
            file.Close();
        }
        return readDxf(path);
    }

    // The caller owns the pen and must keep it alive while it is selected. The colour holds red in
    // its low byte, so 0x0000FF is red.
    static DXFPen* pen(std::uint32_t style, std::uint32_t color)
    {
        return new DXFPen(DXFLogPen {style, {1, 0}, color});
    }

    tav::test::TempHome home;
};

TEST_F(DXFDCTest, LinesCarryLineTypeColourAndFlippedY)
{
    std::unique_ptr<DXFPen> red(pen(1, 0x0000FF));
    std::unique_ptr<DXFPen> odd(pen(6, 0x123456));
    auto e = draw([&](DXFDC& dc) {
        dc.SelectObject(red.get());
        dc.MoveTo(10, 20);
        dc.LineTo(30, 40);
        dc.SelectObject(odd.get());
        // Starts where the previous line ended, at (30, 40), since LineTo moves the current
        // position.
        dc.LineTo(35, 45);
    });
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].type, "LINE");
    // In a LINE, group 6 is the line type, 62 the colour number, 10 and 20 the start point, and 11
    // and 21 the end point.
    EXPECT_EQ(e[0].get(6), "DASHED");
    EXPECT_EQ(e[0].get(62), "     1"); // 0x0000FF is colour 1, printed "%6d"
    EXPECT_EQ(e[0].get(10), "10.0");
    EXPECT_EQ(e[0].get(20), "980.0"); // 1000 - 20
    EXPECT_EQ(e[0].get(11), "30.0");
    EXPECT_EQ(e[0].get(21), "960.0");
    EXPECT_EQ(e[1].get(62), "     7"); // a colour outside the table
    // Pen style 6 has no line type of its own here and falls back to the solid one.
    EXPECT_EQ(e[1].get(6), "CONTINUOUS");
}

TEST_F(DXFDCTest, NullPenWritesNothingButMoves)
{
    std::unique_ptr<DXFPen> none(pen(5, 0));
    DXFPoint at;
    auto e = draw([&](DXFDC& dc) {
        dc.SelectObject(none.get());
        dc.MoveTo(1, 1);
        dc.LineTo(7, 9);
        dc.Ellipse(0, 0, 100, 60);
        dc.SetPixel(3, 4, 0xFF);
        at = dc.GetCurrentPosition();
    });
    EXPECT_TRUE(e.empty());
    // SetPixel moves the current position as well, so its point (3, 4) is reported rather than the
    // end (7, 9) of the line.
    EXPECT_EQ(at, (DXFPoint {3, 4}));
}

TEST_F(DXFDCTest, EllipsesBecomeCirclesOrArcPieces)
{
    auto e = draw([](DXFDC& dc) {
        dc.Ellipse(0, 0, 100, 104); // ratio 52/50 = 1.04: a circle of radius 50
        dc.Ellipse(0, 0, 100, 60);  // wide oval: eight pieces
    });
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].type, "CIRCLE");
    EXPECT_EQ(e[0].get(40), "50.0");
    EXPECT_EQ(e[0].get(10), "50.0");
    EXPECT_EQ(e[0].get(20), "948.0"); // 1000 - 52
    // Wide form, rx 50, centre (50, 1000 - 30): rs = 12.5 at cx + d = 87.5, rl = 75 at yc - rx.
    EXPECT_EQ(e[1].type, "ARC");
    EXPECT_EQ(e[1].get(10), "87.50");
    EXPECT_EQ(e[1].get(20), "970.0");
    EXPECT_EQ(e[1].get(40), "12.50");
    EXPECT_EQ(e[1].get(50), "0.0");
    // The pieces join without a kink: from the large centre (50, 920) to the small one (87.5, 970)
    // it is 37.5 across and 50 up, a distance of 62.5 = 75 - 12.5, in the direction atan(50 /
    // 37.5) = 53.13 degrees.
    EXPECT_EQ(e[1].get(51), "53.13");
    EXPECT_EQ(e[2].get(10), "50.0");
    EXPECT_EQ(e[2].get(20), "920.0");
    EXPECT_EQ(e[2].get(40), "75.00");
    // The last piece mirrors the first below the axis: 360 - 53.13 = 306.87.
    EXPECT_EQ(e[8].get(50), "306.87");
    EXPECT_EQ(e[8].get(51), "0.0");
}

TEST_F(DXFDCTest, ArcAnglesOnACircle)
{
    auto e = draw([](DXFDC& dc) {
        dc.Arc(DXFRect {0, 0, 40, 40}, {40, 20}, {40, 20}); // full circle: 0 to 360
        dc.Arc(DXFRect {0, 0, 40, 40}, {5, 5}, {20, 40});   // start not on an axis
        dc.Arc(DXFRect {0, 0, 40, 40}, {20, 0}, {40, 20});  // 270 to 0 + 360
    });
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].get(50), "0.0");
    // An end angle of 360 is written as 0.0, here and in the third arc.
    EXPECT_EQ(e[0].get(51), "0.0");
    EXPECT_EQ(e[1].get(50), "-1.0");
    EXPECT_EQ(e[1].get(51), "90.0");
    EXPECT_EQ(e[2].get(50), "270.0");
    EXPECT_EQ(e[2].get(51), "0.0");
    EXPECT_EQ(e[2].get(40), "20.0");
}

TEST_F(DXFDCTest, PolygonsCloseOnce)
{
    const DXFPoint open[] = {{0, 0}, {10, 0}, {10, 10}};
    const DXFPoint closed[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    auto e = draw([&](DXFDC& dc) {
        dc.Polygon(open, 3);
        // The last point repeats the first, so no closing line of zero length is added: both lists
        // give three lines.
        dc.Polygon(closed, 4);
        dc.Rectangle(0, 0, 5, 5);
    });
    ASSERT_EQ(e.size(), 10u); // 3 + 3 + 4
    // The third line is the closing one that the open list did not contain; it returns to (0, 0),
    // which is 1000 after the flip.
    EXPECT_EQ(e[2].get(11), "0.0");
    EXPECT_EQ(e[2].get(21), "1000.0");
}

TEST_F(DXFDCTest, TextsFillTheirRectangles)
{
    // Start at -1, which none of the calls is expected to return, so a value that was never
    // assigned shows up.
    int height = -1, calc = -1, empty = -1;
    auto e = draw([&](DXFDC& dc) {
        dc.SetTextColor(0x00FF00);
        // Three lines over 100 x 30: line height 10, text height 4, margin 2.5; longest line 2
        // characters: width (100 - 5) / 2 = 47.5, factor 47.5 / 4 = 11.875.
        height = dc.DrawTextA("AB\r\n\r\nC", DXFRect {0, 0, 100, 30}, 0);
        // The flag 0x0400 only asks for the height: one line over 30 units gives 12, and no entity
        // is written.
        calc = dc.DrawTextA("AB", DXFRect {0, 0, 100, 30}, 0x0400);
        empty = dc.ExtTextOutA(0, 0, 0, DXFRect {0, 0, 10, 10}, "", nullptr);
        // 60 x 20: text height 10, margin 4, factor ((60 - 8) / 4) / 10 = 1.3;
        // at (5 + 4, 1000 - (7 + (20 + 10) / 2)) = (9, 978).
        dc.ExtTextOutA(5, 7, 0, DXFRect {5, 7, 65, 27}, "Pump", nullptr);
    });
    EXPECT_EQ(height, 4);
    EXPECT_EQ(calc, 12); // 0.4 x 30
    EXPECT_EQ(empty, 1);
    // "AB", "C" and "Pump"; the empty line, the measuring call and the empty string leave nothing
    // in the file.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].type, "TEXT");
    EXPECT_EQ(e[0].get(62), "     3");
    EXPECT_EQ(e[0].get(1), "AB");
    EXPECT_EQ(e[0].get(10), "2.50");
    EXPECT_EQ(e[0].get(20), "977.00"); // y = 30 - 7
    EXPECT_EQ(e[0].get(40), "4.00");
    // Group 41 is the width factor, written with two decimals, so 11.875 appears as 11.88.
    EXPECT_EQ(e[0].get(41), "11.88");
    EXPECT_EQ(e[1].get(1), "C");
    EXPECT_EQ(e[1].get(20), "997.00"); // the empty line took its 10 units
    EXPECT_EQ(e[2].get(1), "Pump");
    EXPECT_EQ(e[2].get(10), "9.00");
    EXPECT_EQ(e[2].get(20), "978.00");
    EXPECT_EQ(e[2].get(40), "10.00");
    EXPECT_EQ(e[2].get(41), "1.30");
}

TEST_F(DXFDCTest, TextExtentAndStateSetters)
{
    std::unique_ptr<DXFFont> font(new DXFFont(DXFLogFont {12, 0}));
    draw([&](DXFDC& dc) {
        // Without a font there is nothing to measure with; once the font of height 12 is selected,
        // three characters of width 5 give 15 by 12.
        EXPECT_EQ(dc.GetTextExtent("abc"), (DXFSize {0, 0}));
        EXPECT_EQ(dc.SelectObject(font.get()), nullptr);
        EXPECT_EQ(dc.GetTextExtent("abc"), (DXFSize {15, 12}));
        // Each setter returns the previous value, so these expectations also fix the defaults of a
        // new context: origin (0, 0), extent (1, 1), map mode 1.
        EXPECT_EQ(dc.SetWindowOrg(100, 100), (DXFPoint {0, 0}));
        EXPECT_EQ(dc.SetViewportExt(3, 3), (DXFSize {1, 1}));
        EXPECT_EQ(dc.SetMapMode(8), 1);
        EXPECT_EQ(dc.SetPixel(1, 2, 0x0000FF), 0x0000FFu);
    });
    auto e = draw([](DXFDC& dc) {
        // The origins are stored but do not shift the output: the pixel at (1, 2) still lands at 1
        // and 1000 - 2 = 998.
        dc.SetWindowOrg(100, 100);
        dc.SetViewportOrg(-50, 7);
        dc.SetPixel(1, 2, 0x0000FF); // drawn in the pen's colour, black (7)
    });
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, "POINT");
    EXPECT_EQ(e[0].get(62), "     7");
    EXPECT_EQ(e[0].get(10), "1.0");
    EXPECT_EQ(e[0].get(20), "998.0");
}

/// A small metafile: header, then records of (function, parameters).
std::vector<std::uint8_t> metafile(const std::vector<std::vector<std::int16_t>>& records)
{
    std::vector<std::uint8_t> out;
    // Metafile words are stored with the low byte first, whatever the byte order of the machine.
    auto word = [&](std::uint16_t w) {
        out.push_back(std::uint8_t(w & 0xFF));
        out.push_back(std::uint8_t(w >> 8));
    };
    word(1);
    word(9); // header size in words
    word(0x300);
    // Fills the header up to the nine words announced above: three written so far and six zeros.
    for (int i = 0; i < 6; ++i)
        word(0);
    for (const auto& r : records) {
        // A record's size counts words and includes its own two size words: MoveTo with its
        // function and two parameters gives 3 + 2 = 5.
        const std::uint32_t size = std::uint32_t(r.size() + 2);
        word(std::uint16_t(size & 0xFFFF));
        word(std::uint16_t(size >> 16));
        for (std::int16_t w : r)
            word(std::uint16_t(w));
    }
    word(3);
    word(0);
    word(0); // end record
    return out;
}

TEST_F(DXFDCTest, MetafileRecordsReplay)
{
    // Pen: style 0, width (1, 0), colour 0x00FF00 (words 0xFF00, 0x0000).
    const auto wmf = metafile({
        {0x02FA, 0, 1, 0, std::int16_t(0xFF00), 0},
        {0x012D, 0},                 // select slot 0
        {0x0214, 10, 5},             // MoveTo (5, 10): y first
        {0x0213, 10, 50},            // LineTo (50, 10)
        {0x012D, 7},                 // an empty slot is ignored
        {0x01F0, 0},                 // delete the pen
        {0x0418, 40, 40, 0, 0},      // Ellipse (0, 0, 40, 40): a circle
        {0x0521, 2, 0x4241, 30, 20}, // TextOut "AB" at (20, 30), no font: empty extent
    });
    DXFGdiObject* afterCreate = nullptr;
    auto e = draw([&](DXFDC& dc) {
        DXFDC::PlayMetaFile(wmf, dc);
        // Read inside the drawing, because the context and its table are gone once draw returns.
        // The slot is empty again after the delete record.
        afterCreate = dc.GetTableObject(0);
    });
    EXPECT_EQ(afterCreate, nullptr);
    // Only the line, the ellipse and the text write entities; creating, selecting, moving and
    // deleting leave no trace.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].type, "LINE");
    EXPECT_EQ(e[0].get(62), "     3");
    EXPECT_EQ(e[0].get(10), "5.0");
    EXPECT_EQ(e[0].get(20), "990.0");
    EXPECT_EQ(e[0].get(11), "50.0");
    EXPECT_EQ(e[1].type, "CIRCLE");
    EXPECT_EQ(e[2].type, "TEXT");
    // The two characters are packed into one word, low byte first: 0x4241 holds 0x41 'A' and then
    // 0x42 'B'.
    EXPECT_EQ(e[2].get(1), "AB");
    EXPECT_EQ(e[2].get(41), "1.00"); // no extent: normal width rather than an infinite factor

    auto broken = wmf;
    // Eight bytes are the end record of six and the last word of the text record, whose size now
    // promises more than is left.
    broken.resize(broken.size() - 8);
    // Thirty bytes are enough for the header of 18, so it is the content that is refused and not
    // the length.
    std::vector<std::uint8_t> notAMetafile(30, 0x55);
    draw([&](DXFDC& dc) {
        EXPECT_THROW(DXFDC::PlayMetaFile(broken, dc), tav::Error);
        EXPECT_THROW(DXFDC::PlayMetaFile(notAMetafile, dc), tav::Error);
    });
}

TEST_F(DXFDCTest, FullObjectTableDropsNewObjects)
{
    draw([](DXFDC& dc) {
        // One complete pen record: its size of 8 words in two words, the function, then style,
        // width and colour.
        const std::uint16_t create[] = {8, 0, 0x02FA, 0, 1, 0, 0, 0};
        // Creates three objects more than the table has slots. Each takes a free slot, and the
        // surplus is dropped without an error.
        for (int i = 0; i < DXFDC::ObjectTableSize + 3; ++i)
            DXFDC::EnumMetaFileProc(create, 8, &dc);
        EXPECT_NE(dc.GetTableObject(DXFDC::ObjectTableSize - 1), nullptr);
        // One past the last slot is answered with null, so callers can pass an index that is out
        // of range.
        EXPECT_EQ(dc.GetTableObject(DXFDC::ObjectTableSize), nullptr);
    });
}

} // namespace
