// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's drawings through a user's own steps: a vessel symbol made of shapes,
/// stored in the job's symbol table and loaded back; pictures drawn headless under transforms and
/// the views' y-up mapping, pixels checked where the mappings put them; hit tests, distances,
/// resizing, the assembly tables and their failures.
#include "basekit/Authority.h"
#include "basekit/gui/DI_PainterDC.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkHilite.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/SHAPES/NkTransform.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vq4;

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "shapes_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QGuiApplication(argc, argv);
    return *instance;
}

const NkPaintBox blackLine {0, 1, PS_SOLID, NoColor, SolidFill};
const NkPaintBox whiteFill {RGB(255, 255, 255), 1, PS_SOLID, RGB(255, 255, 255), SolidFill};

/// A picture of the size, black, and a device context painting into it.
struct Picture
{
    Picture(int w, int h)
    {
        app();
        bitmap.width = w;
        bitmap.height = h;
        bitmap.pixels.assign(static_cast<std::size_t>(w * h), 0xFF000000u);
        dc = tav::createImageDC(bitmap);
    }
    bool lit(int x, int y) const
    {
        return (bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)] & 0xFFFFFF) != 0;
    }
    /// Saved beside the test programs; true when not blank.
    bool save(const char* name)
    {
        dc.reset();
        const QImage image = tav::toQImage(bitmap);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        return image.save(QString(TAV_PROGRAM_DIR) + "/../" + name + ".png") && colours.size() >= 2;
    }
    tav::Bitmap bitmap;
    std::unique_ptr<CDC> dc;
};

/// Records the texts drawn, with their positions and cells.
class TextDC : public CDC
{
public:
    void GetClipBox(CRect* box) const override { *box = CRect(-10000, -10000, 10000, 10000); }
    void LineTo(int, int) override {}
    void Polyline(const CPoint* p, int n) override { polylines.emplace_back(p, p + n); }
    void Polygon(const CPoint* p, int n) override { polygons.emplace_back(p, p + n); }
    void Rectangle(int l, int t, int r, int b) override { rectangles.emplace_back(l, t, r, b); }
    void Ellipse(int, int, int, int) override {}
    void TextOut(int x, int y, const std::string& s) override { texts.push_back({x, y, s}); }
    void FillSolidRect(const CRect&, COLORREF) override {}
    bool StretchBitmap(const tav::Bitmap&, const CRect&) override { return false; }
    struct Text
    {
        int x, y;
        std::string text;
    };
    std::vector<Text> texts;
    std::vector<std::vector<CPoint>> polylines;
    std::vector<std::vector<CPoint>> polygons;
    std::vector<CRect> rectangles;
};

std::vector<std::uint8_t> bytesOf(CObject& object)
{
    std::vector<std::uint8_t> buffer;
    CArchive ar(buffer, CArchive::store);
    object.Serialize(ar);
    ar.Close();
    return buffer;
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The vessel: a shell, two heads, a label and a nozzle line.
NkShapeList* vessel()
{
    auto* list = new NkShapeList;
    auto* shell = new NkRect(blackLine);
    shell->SetExtent(-20, -40, 20, 40);
    list->AddShape(shell);
    list->AddShape(new NkEllipticArc(blackLine, CPoint {0, 40}, 20, 10, 3));
    list->AddShape(new NkEllipticArc(blackLine, CPoint {0, -40}, 20, 10, 12));
    list->AddShape(new NkText(blackLine, "V-1", CRect(-15, -10, 15, 10), 0));
    const CPoint nozzle[3] = {{20, 20}, {35, 20}, {35, 30}};
    list->AddShape(new NkPolyline(blackLine, 3, nozzle));
    return list;
}

class Shapes : public PreviousHome
{
protected:
    Shapes()
    {
        useProfile();
        useJob();
        useSystemFolder();
        DeleteJobSymbolTable();
        tav::resetDrawingSettings();
    }
    ~Shapes() override
    {
        DeleteJobSymbolTable();
        tav::resetDrawingSettings();
    }

    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : tav::headlessHost().log())
            n += line.find(text) != std::string::npos;
        return n;
    }
};

} // namespace

TEST_F(Shapes, VesselSymbolStoredInTheJobTableLoadsBackEqual)
{
    LoadJobSymbolTable();
    NkAssemblyTable* table = GetSymbolTable();
    ASSERT_TRUE(table);
    auto* assembly = new NkAssembly("Vessel", 0, vessel(), 2);
    table->AddAssembly(assembly);
    EXPECT_EQ(assembly->GetSeqNo(), 1u);
    const std::string file = m_work + "/JOB1/NkSYMBOL.UF";
    ASSERT_TRUE(tav::fileExists(file));
    const std::vector<std::uint8_t> first = fileBytes(file);

    // Loaded back by a new start of the job's table: the same shapes, field for field.
    const std::vector<std::uint8_t> drawn = bytesOf(*assembly->GetShapeList());
    LoadJobSymbolTable();
    NkAssembly* loaded = GetSymbolTable()->FindAssembly("Vessel", 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetAuthority(), 2);
    EXPECT_EQ(loaded->GetShapeList()->GetCount(), 5);
    EXPECT_EQ(bytesOf(*loaded->GetShapeList()), drawn);
    // The classes came back by their names.
    POSITION pos = loaded->GetShapeList()->GetHeadPosition();
    const char* kinds[] = {"NkRect", "NkEllipticArc", "NkEllipticArc", "NkText", "NkPolyline"};
    for (const char* kind : kinds)
        EXPECT_STREQ(loaded->GetShapeList()->GetNextShape(pos)->GetRuntimeClass()->m_lpszClassName,
                     kind);

    // A second store writes the same bytes.
    GetSymbolTable()->GetAssemblyResource()->GetResource(1)->GetObjects()->Store(file);
    EXPECT_EQ(fileBytes(file), first);

    // Coordinates keep 16 bits: 40000 comes back as 40000 - 65536.
    NkRect wide(blackLine);
    wide.SetExtent(40000, 0, 40010, 10);
    std::vector<std::uint8_t> buffer = bytesOf(wide);
    NkRect back;
    CArchive ar(buffer, CArchive::load);
    back.Serialize(ar);
    EXPECT_EQ(back.GetLeft(), -25536);
}

TEST_F(Shapes, PicturesLandWhereTheTransformsPutThem)
{
    // A white dot at (10, 20) of the picture's own coordinates.
    NkShapeList dot;
    auto* square = new NkRect(whiteFill);
    square->SetExtent(9, 19, 12, 22);
    dot.AddShape(square);
    // (100, 200, 356, 456): location (100, 200), scale 256: (10, 20) -> (110, 220).
    // (100, 200, -156, 456): x mirrored: (-10 + 100, 20 + 200) = (90, 220).
    const struct
    {
        CRect transform;
        CPoint expected;
        const char* picture;
    } cases[] = {{CRect(100, 200, 356, 456), CPoint {110, 220}, "shapes_transform_plain"},
                 {CRect(100, 200, -156, 456), CPoint {90, 220}, "shapes_transform_flipped"}};
    for (const auto& c : cases) {
        CPoint p {10, 20};
        NkTransform(c.transform).Transform(p);
        EXPECT_EQ(p, c.expected);
        Picture picture(300, 300);
        dot.SetExtent(c.transform);
        dot.Draw(picture.dc.get(), nullptr);
        EXPECT_TRUE(picture.lit(c.expected.x, c.expected.y)) << c.picture;
        EXPECT_FALSE(picture.lit(c.expected.x + 10, c.expected.y)) << c.picture;
        EXPECT_FALSE(picture.lit(c.expected.x - 10, c.expected.y)) << c.picture;
        EXPECT_TRUE(picture.save(c.picture));
    }
    // Twice the scale: (100, 200, 612, 712) maps (10, 20) to (120, 240).
    CPoint p {10, 20};
    NkTransform(CRect(100, 200, 612, 712)).Transform(p);
    EXPECT_EQ(p, (CPoint {120, 240}));
}

TEST_F(Shapes, MirroredHalfArcShowsTheOtherHalfInTheViewsMapping)
{
    // The views' mapping: y upwards, logical (0, 0) at the picture's centre.
    Picture picture(200, 200);
    CDC* dc = picture.dc.get();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(1, -1);
    dc->SetViewportOrg(100, 100);
    const NkPaintBox white {RGB(255, 255, 255), 1, PS_SOLID, NoColor, SolidFill};
    NkEllipticArc upper(white, CPoint {0, 0}, 50, 50, 3);
    // Drawn as it is: the upper half (screen y above 100 for logical y > 0).
    upper.Draw(dc, IdentityTransformRect, nullptr);
    EXPECT_TRUE(picture.lit(100, 50));   // north, logical (0, 50)
    EXPECT_FALSE(picture.lit(100, 150)); // south stays dark
    // Under a transform mirrored in y (negative height) the draw extent is mirrored, and the
    // arc shows the lower half.
    Picture mirrored(200, 200);
    dc = mirrored.dc.get();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(1, -1);
    dc->SetViewportOrg(100, 100);
    upper.Draw(dc, CRect(0, 0, 256, -256), nullptr);
    EXPECT_TRUE(mirrored.lit(100, 150));
    EXPECT_FALSE(mirrored.lit(100, 50));
    EXPECT_TRUE(mirrored.save("shapes_arc_mirrored"));

    // The vessel drawn in the views' mapping: not blank.
    Picture vesselPicture(200, 200);
    dc = vesselPicture.dc.get();
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(120, 120);
    dc->SetViewportExt(200, -200);
    dc->SetViewportOrg(100, 100);
    dc->FillSolidRect(CRect(-100, -100, 100, 100), RGB(255, 255, 255));
    std::unique_ptr<NkShapeList> list(vessel());
    list->Draw(dc, nullptr);
    EXPECT_TRUE(vesselPicture.save("shapes_vessel"));
}

TEST_F(Shapes, TextLinesAndShadowPoints)
{
    // Two lines in a box 100 high: lines 50 apart, the first at the upper edge (the box's
    // bottom in y-up coordinates).
    TextDC dc;
    NkText text(blackLine, "AB\r\nCD", CRect(0, 0, 80, 100), 0);
    text.Draw(&dc, IdentityTransformRect, nullptr);
    ASSERT_EQ(dc.texts.size(), 2u);
    EXPECT_EQ(dc.texts[0].text, "AB");
    EXPECT_EQ(dc.texts[0].y, 100);
    EXPECT_EQ(dc.texts[1].y, 50);
    EXPECT_EQ(dc.texts[0].x, 0);
    EXPECT_GE(text.GetFontHeight(), 1);
    EXPECT_GE(text.GetFontWidth(), 1);
    // An empty middle line keeps its place; only CR LF draws nothing.
    TextDC gap;
    NkText three(blackLine, "A\r\n\r\nC", CRect(0, 0, 30, 90), 0);
    three.Draw(&gap, IdentityTransformRect, nullptr);
    ASSERT_EQ(gap.texts.size(), 2u);
    EXPECT_EQ(gap.texts[0].y - gap.texts[1].y, 60);
    TextDC none;
    NkText breaks(blackLine, "\r\n\r\n", CRect(0, 0, 30, 90), 0);
    breaks.Draw(&none, IdentityTransformRect, nullptr);
    EXPECT_TRUE(none.texts.empty());
    // Tabs of a constructed text become spaces to the next multiple of 8.
    std::string s;
    NkText(blackLine, "a\tb", CPoint {0, 0}, 0).GetTextString(s);
    EXPECT_EQ(s, "a       b");

    // The shadow of (0, 0, 100, 40), depth 0: a quarter of 40 is 10.
    Nk3DShadow shadow(CRect(0, 0, 100, 40), 0);
    const CPoint expected[7] = {{10, 0},    {100, 0},  {100, 30}, {110, 30},
                                {110, -10}, {10, -10}, {10, 0}};
    ASSERT_EQ(shadow.GetPointCount(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shadow.GetPoints()[i], expected[i]) << i;
    EXPECT_EQ(shadow.GetPenColor(), RGB(128, 128, 128));
    // A box of height 8 gets the least depth, 4.
    Nk3DShadow thin(CRect(0, 0, 100, 8), 0);
    EXPECT_EQ(thin.GetPoints()[0], (CPoint {4, 0}));
}

TEST_F(Shapes, HitTestsDistancesAndResizing)
{
    Picture reference(10, 10); // identity mapping
    CDC* dc = reference.dc.get();
    NkLine line(blackLine);
    line.SetExtent(0, 0, 100, 0);
    NkRect open(blackLine);
    open.SetExtent(0, 0, 100, 100);
    NkRect filled(whiteFill);
    filled.SetExtent(0, 0, 100, 100);
    NkRect square(blackLine);
    square.SetExtent(0, 0, 20, 20);
    NkHilite hilite(&square, 3);
    const struct
    {
        const char* what;
        NkShape* shape;
        CPoint point;
        int half;
        BOOL hit;
    } cases[] = {
        {"line near its middle", &line, {10, 0}, 3, TRUE},
        {"line past its end, within the half size", &line, {103, 0}, 3, TRUE},
        {"line 4 beside it", &line, {10, 4}, 3, FALSE},
        {"unfilled rectangle, square inside", &open, {50, 50}, 3, FALSE},
        {"unfilled rectangle, square on the border", &open, {0, 50}, 3, TRUE},
        {"filled rectangle, square inside", &filled, {50, 50}, 3, TRUE},
        {"rectangle, square outside the bounds", &filled, {150, 50}, 3, FALSE},
        // The handle at (20, 20) spans 17..22 (right and bottom edges outside).
        {"handle inside", &hilite, {17, 17}, 0, TRUE},
        {"handle on its right edge", &hilite, {23, 20}, 0, FALSE},
        {"handle on its bottom edge", &hilite, {20, 23}, 0, FALSE},
        {"handle of the top-left corner", &hilite, {0, 0}, 0, TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shape->HitTest(dc, c.point, c.half), c.hit) << c.what;
    EXPECT_EQ(hilite.GetHandleCount(), 4);
    NkHilite lineHilite(&line, 3);
    EXPECT_EQ(lineHilite.GetHandleCount(), 2);
    CPoint anchor;
    hilite.GetAnchor(anchor, CPoint {0, 0});
    EXPECT_EQ(anchor, (CPoint {20, 20}));

    // Distances worked by hand: from (50, 30) to the segment (0, 0)-(100, 0) the foot is inside:
    // 30^2 = 900. From (110, 0): past the end, 10^2 = 100. From (3, 4) to the vertical segment
    // (0, 0)-(0, 50): 3^2 = 9. A point on the segment: 0. From (0, 10) to (0, 0)-(10, 10): the
    // foot at (5, 5), distance^2 = 25 + 25 = 50.
    EXPECT_EQ(CalcDistSq(CRect(0, 0, 100, 0), CPoint {50, 30}), 900u);
    EXPECT_EQ(CalcDistSq(CRect(0, 0, 100, 0), CPoint {110, 0}), 100u);
    EXPECT_EQ(CalcDistSq(CRect(0, 0, 0, 50), CPoint {3, 4}), 9u);
    EXPECT_EQ(CalcDistSq(CRect(0, 0, 100, 0), CPoint {40, 0}), 0u);
    EXPECT_EQ(CalcDistSq(CRect(0, 0, 10, 10), CPoint {0, 10}), 50u);
    EXPECT_EQ(CalcDistSq(CRect(5, 5, 5, 5), CPoint {8, 9}), 25u); // a point segment
    EXPECT_EQ(GetPenStyleTableIndex(2), 4);
    EXPECT_EQ(GetPenStyleTableIndex(5), -1);

    // A symbol whose natural extent is 100 x 50, resized to 100 x 100: the proportions stay, so
    // the width follows the height: 200 x 100 at the rectangle's corner, scale 2 (512).
    auto* list = new NkShapeList;
    auto* box = new NkRect(blackLine);
    box->SetExtent(0, 0, 100, 50);
    list->AddShape(box);
    NkPrivateSymbol symbol(blackLine, "Box", list);
    CRect e;
    symbol.GetExtent(e);
    EXPECT_EQ(e, CRect(0, 0, 100, 50));
    CRect target(10, 10, 110, 110);
    symbol.Move(nullptr, target);
    symbol.GetExtent(e);
    EXPECT_EQ(e, CRect(10, 10, 210, 110));
    EXPECT_EQ(symbol.GetTransform().scale, 512);
    // A copy keeps its own drawing when the source goes.
    auto copy = std::make_unique<NkPrivateSymbol>(symbol);
    EXPECT_NE(copy->GetShapeList(), symbol.GetShapeList());
    EXPECT_EQ(copy->GetShapeList()->GetCount(), 1);
}

TEST_F(Shapes, AssemblyTablesLevelsNumbersAndFailures)
{
    // A system-level symbol stored beforehand, and a job-level one of the same name and number.
    {
        NkObArray system;
        system.Add(new NkAssembly("Drum", 1, new NkShapeList, 6));
        ASSERT_TRUE(system.Store(m_system + "/NkSYMBOL.SF"));
    }
    LoadJobSymbolTable();
    NkAssemblyTable* table = GetSymbolTable();
    table->AddAssembly(new NkAssembly("Drum", 1, new NkShapeList, 2));
    NkAssemblyArray* master = table->GetMasterTable();
    ASSERT_EQ(master->GetSize(), 2);
    // A numbered assembly added goes after those of equal name and number.
    EXPECT_EQ(master->GetAssembly(1)->GetAuthority(), 2);
    // Loaded from the files, the levels sort the job one first, and it is the one found.
    LoadJobSymbolTable();
    table = GetSymbolTable();
    EXPECT_EQ(table->GetMasterTable()->GetAssembly(0)->GetAuthority(), 2);
    EXPECT_EQ(table->FindAssembly("Drum", 1)->GetAuthority(), 2);
    EXPECT_EQ(table->GetEditableTable()->GetSize(), 1); // the system level is not the user's

    // "Pump" 1, 2 and 4: a new unnumbered Pump is 3, between 2 and 4.
    NkAssemblyArray pumps;
    for (unsigned n : {1u, 2u, 4u})
        pumps.AddAssembly(new NkAssembly("Pump", n, nullptr, 2));
    auto* pump = new NkAssembly("Pump", 0, nullptr, 2);
    pumps.AddAssembly(pump);
    EXPECT_EQ(pump->GetSeqNo(), 3u);
    EXPECT_EQ(pumps.GetAssembly(2), pump);
    std::string title;
    pump->GetTitle(title);
    EXPECT_EQ(title, "Pump 3");
    pumps.GetAssembly(0)->GetTitle(title);
    EXPECT_EQ(title, "Pump");
    int index = 0;
    EXPECT_EQ(NkAssemblyArray().FindAssembly(index, "Pump", 1), nullptr);
    EXPECT_EQ(index, -1);

    // A symbol that contains itself: the loop is reported once per call and the inner copy
    // is not drawn (only the frame's rectangle is).
    auto* loopList = new NkShapeList;
    auto* frame = new NkRect(blackLine);
    frame->SetExtent(0, 0, 10, 10);
    loopList->AddShape(frame);
    loopList->AddShape(new NkAssemblySymbol(blackLine, "Loop", 1, NkTransform()));
    auto* loop = new NkAssembly("Loop", 1, loopList, 2);
    table->AddAssembly(loop);
    tav::headlessHost().clear();
    TextDC dc;
    loop->Draw(&dc, IdentityTransformRect);
    EXPECT_EQ(count("contains a structural loop"), 1);
    EXPECT_EQ(dc.rectangles.size(), 1u);
    loop->Draw(&dc, IdentityTransformRect);
    EXPECT_EQ(count("contains a structural loop"), 2);
    EXPECT_EQ(dc.rectangles.size(), 2u);

    // A symbol of an assembly the table does not hold: 43098 with its name and number, nothing
    // drawn.
    tav::headlessHost().clear();
    NkAssemblySymbol missing(blackLine, "Nowhere", 7, NkTransform(CRect(0, 0, 256, 256)));
    TextDC empty;
    missing.SetExtent(0, 0, 10, 10);
    missing.Draw(&empty, IdentityTransformRect, nullptr);
    EXPECT_EQ(count("Missing user-added graphics object"), 1);
    EXPECT_TRUE(shown("Nowhere"));
    EXPECT_TRUE(shown("SeqNo:\t7"));
    EXPECT_TRUE(empty.rectangles.empty() && empty.polylines.empty());
    std::string missingTitle = "x";
    missing.GetTitle(missingTitle);
    EXPECT_TRUE(missingTitle.empty());

    // A damaged table file: 43782 naming it, an empty level, the file kept as it was.
    DeleteJobSymbolTable();
    const std::string file = m_work + "/JOB1/NkSYMBOL.UF";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "\x05\x00\xff\xff\x01\x00garbage";
    }
    const std::vector<std::uint8_t> damaged = fileBytes(file);
    tav::headlessHost().clear();
    LoadJobSymbolTable();
    EXPECT_TRUE(shown("Attempt to Load File"));
    EXPECT_TRUE(shown("NkSYMBOL.UF"));
    EXPECT_EQ(GetSymbolTable()->GetAssemblyResource()->GetResource(1)->GetObjects()->GetSize(), 0);
    EXPECT_EQ(GetSymbolTable()->FindAssembly("Drum", 1)->GetAuthority(), 6); // the system one
    EXPECT_EQ(fileBytes(file), damaged);
}

TEST_F(Shapes, DrawingSettingsFromTheProfile)
{
    std::string value;
    // Without profile values: the built-in records, and nothing written.
    const NkIDVals& ids = GetStreamIDVals();
    EXPECT_EQ(ids.m_color, 0u);
    EXPECT_EQ(ids.m_startID, 1);
    EXPECT_EQ(ids.m_increment, 1);
    EXPECT_EQ(ids.m_size, 64);
    EXPECT_EQ(vq4::GetSysString(value, "StreamIDs"), 0);
    const NkLabelVals& labels = GetUnitOpLabelVals();
    EXPECT_FALSE(labels.m_transparent);
    EXPECT_FALSE(labels.m_frame);
    EXPECT_EQ(labels.m_size, 64);
    EXPECT_EQ(GetShapeVals().m_fillColor, NoColor);
    EXPECT_EQ(GetShapeVals().m_fillPattern, 65535u);
    EXPECT_EQ(GetGridVals().m_fillPattern, 32u); // the spacing

    // A grid text of the profile: spacing 48, no fill.
    tav::resetDrawingSettings();
    vq4::SetSysString("GridVals", "0, 0, 0, 1, 0, -1, -1, -1, 48");
    EXPECT_EQ(GetGridVals().m_fillPattern, 48u);
    EXPECT_EQ(GetGridVals().m_fillColor, NoColor);
    EXPECT_EQ(GetGridVals().m_lineColor, 0u);

    // No pen is written as -1, -1, -1 and read back as none.
    SetShapeVals(NkPaintBox(NoColor, 2, PS_DASH, RGB(1, 2, 3), 4));
    vq4::GetSysString(value, "ShapeVals");
    EXPECT_EQ(value, "-1, -1, -1, 2, 1, 1, 2, 3, 4");
    tav::resetDrawingSettings();
    EXPECT_EQ(GetShapeVals().m_lineColor, NoColor);
    EXPECT_EQ(GetShapeVals().m_fillColor, RGB(1, 2, 3));
    EXPECT_EQ(GetShapeVals().m_lineWidth, 2u);

    SetStreamLabelVals(NkLabelVals(RGB(255, 0, 128), TRUE, FALSE, 96));
    vq4::GetSysString(value, "StreamLabels");
    EXPECT_EQ(value, "255, 0, 128, 1, 0, 96");

    // Set before any read: the value set is what a read gives.
    tav::resetDrawingSettings();
    SetUnitOpIDVals(NkIDVals(RGB(0, 0, 255), 100, 10, 96));
    EXPECT_EQ(GetUnitOpIDVals().m_startID, 100);
    EXPECT_EQ(GetUnitOpIDVals().m_color, RGB(0, 0, 255));
    EXPECT_EQ(GetUnitOpIDVals().m_size, 96);
}
