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
#include "previous/SHAPES/NkDIB.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkHilite.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkMemDC.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/SHAPES/NkTransform.h"
#include "previous/SHAPES/ShapeStrings.h"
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
    void LineTo(int x, int y) override
    {
        lines.push_back({m_current, CPoint {x, y}});
        m_current = CPoint {x, y};
    }
    void Polyline(const CPoint* p, int n) override { polylines.emplace_back(p, p + n); }
    void Polygon(const CPoint* p, int n) override { polygons.emplace_back(p, p + n); }
    void Rectangle(int l, int t, int r, int b) override { rectangles.emplace_back(l, t, r, b); }
    void Ellipse(int l, int t, int r, int b) override { ellipses.emplace_back(l, t, r, b); }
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
    std::vector<CRect> ellipses;
    std::vector<std::pair<CPoint, CPoint>> lines;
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

// A table or drawing file whose elements are not what the reader takes them for (a shape where
// an assembly stands, an assembly among the shapes, an empty element) is damaged: the loading
// names the file, as for any damaged table, and keeps nothing of it, so that no caller takes an
// object for what it is not.
TEST_F(Shapes, TablesAndDrawingsOfForeignElementsAreRefused)
{
    const std::string file = m_work + "/FOREIGN.UF";
    const auto refused = [&](CObject* element, const char* what) {
        SCOPED_TRACE(what);
        NkAssemblyArray written;
        written.Add(new NkAssembly("Vessel", 1, vessel(), 2));
        written.Add(element);
        ASSERT_EQ(written.Store(file), 1);
        tav::headlessHost().clear();
        NkAssemblyArray read;
        read.Load(file);
        EXPECT_EQ(read.GetSize(), 0);
        ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
        EXPECT_NE(tav::headlessHost().boxes()[0].text.find(file), std::string::npos);
    };
    refused(new NkRect(blackLine), "a shape in a table");
    refused(nullptr, "an empty element");
    // An assembly inside a drawing's shape list.
    NkShapeList* shapes = vessel();
    shapes->AddTail(new NkAssembly("Inner", 1, vessel(), 2));
    refused(new NkAssembly("Outer", 1, shapes, 2), "an assembly among the shapes");
    // The sound table loads.
    NkAssemblyArray sound;
    sound.Add(new NkAssembly("Vessel", 1, vessel(), 2));
    ASSERT_EQ(sound.Store(file), 1);
    tav::headlessHost().clear();
    NkAssemblyArray back;
    EXPECT_EQ(back.Load(file), 1);
    EXPECT_EQ(back.GetSize(), 1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
}

TEST_F(Shapes, PicturesLandWhereTheTransformsPutThem)
{
    // The vessel of the job's symbol table with a filled dot at (10, 20) of its own
    // coordinates, drawn by a symbol of it on white.
    LoadJobSymbolTable();
    NkShapeList* drawing = vessel();
    const NkPaintBox blackFill {0, 1, PS_SOLID, 0, SolidFill};
    auto* dot = new NkRect(blackFill);
    dot->SetExtent(9, 19, 12, 22);
    drawing->AddShape(dot);
    GetSymbolTable()->AddAssembly(new NkAssembly("Vessel", 1, drawing, 2));
    // (100, 200, 356, 456): location (100, 200), scale 256: (10, 20) -> (110, 220), and the
    // nozzle's corner (35, 20) -> (135, 220).
    // (100, 200, -156, 456): x mirrored: (-10 + 100, 20 + 200) = (90, 220); (-35 + 100, 220).
    const struct
    {
        CRect transform;
        CPoint dot;
        CPoint nozzle;
        const char* picture;
    } cases[] = {
        {CRect(100, 200, 356, 456), CPoint {110, 220}, CPoint {135, 220}, "shapes_transform_plain"},
        {CRect(100, 200, -156, 456), CPoint {90, 220}, CPoint {65, 220},
         "shapes_transform_flipped"}};
    for (const auto& c : cases) {
        CPoint p {10, 20};
        NkTransform(c.transform).Transform(p);
        EXPECT_EQ(p, c.dot);
        Picture picture(300, 300);
        picture.dc->FillSolidRect(CRect(0, 0, 300, 300), RGB(255, 255, 255));
        NkAssemblySymbol symbol(blackLine, "Vessel", 1, NkTransform(c.transform));
        symbol.Draw(picture.dc.get(), IdentityTransformRect, nullptr);
        EXPECT_FALSE(picture.lit(c.dot.x, c.dot.y)) << c.picture;       // the dot is black
        EXPECT_FALSE(picture.lit(c.nozzle.x, c.nozzle.y)) << c.picture; // the nozzle's corner
        EXPECT_TRUE(picture.lit(c.dot.x, c.dot.y + 10)) << c.picture;   // inside the shell
        // The symbol's extent: the drawing's (-20, -40)-(35, 40) through the transform.
        CRect e;
        symbol.GetExtent(e);
        EXPECT_EQ(e.left, c.transform.Width() > 0 ? 80 : 65) << c.picture;
        EXPECT_EQ(e.right, c.transform.Width() > 0 ? 135 : 120) << c.picture;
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

    // Deleting or replacing an assembly of a level the user may not change: the views drop it,
    // but its level keeps it (it is not deleted under the level's feet), and its file stays.
    NkAssembly* system = nullptr;
    for (int i = 0; i < table->GetMasterTable()->GetSize(); ++i)
        if (table->GetMasterTable()->GetAssembly(i)->GetAuthority() == 6)
            system = table->GetMasterTable()->GetAssembly(i);
    ASSERT_TRUE(system);
    const std::vector<std::uint8_t> systemFile = fileBytes(m_system + "/NkSYMBOL.SF");
    table->DeleteAssembly(system);
    EXPECT_EQ(table->GetMasterTable()->GetSize(), 2); // the job's Drum and the loop
    EXPECT_EQ(table->GetAssemblyResource()->GetResource(5)->GetObjects()->GetSize(), 1);
    EXPECT_EQ(fileBytes(m_system + "/NkSYMBOL.SF"), systemFile);
    // A symbol whose drawing has no size is left as it is when resized.
    NkSymbol bare(blackLine);
    CRect bigger(0, 0, 50, 50);
    bare.Move(nullptr, bigger);
    CRect bareExtent;
    bare.GetExtent(bareExtent);
    EXPECT_EQ(bareExtent, CRect());
    EXPECT_EQ(bare.GetTransform().scale, 256);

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

namespace {

/// Loads a bitmap file through the DIB; the result of Load.
BOOL loadDib(NkDIB& dib, const std::string& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return FALSE;
    return dib.Load(file);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

/// The pixels the DIB draws at (0, 0) into a picture of its size.
std::vector<std::uint32_t> drawn(const NkDIB& dib)
{
    Picture picture(dib.GetWidth(), dib.GetHeight());
    dib.Draw(picture.dc.get(), 0, 0);
    picture.dc.reset();
    for (std::uint32_t& p : picture.bitmap.pixels)
        p &= 0xFFFFFF;
    return picture.bitmap.pixels;
}

std::vector<std::uint32_t> pixelsOf(const QImage& image)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y) & 0xFFFFFF);
    return out;
}

} // namespace

TEST_F(Shapes, BitmapsOfQtAndOs2FilesDrawTheirPixels)
{
    app();
    NkDIB dib;
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_EQ(dib.GetHeight(), 16);
    EXPECT_EQ(dib.GetBitsSize(), 256u);
    EXPECT_EQ(dib.GetColorTableSize(), 1024u);
    EXPECT_EQ(dib.GetColorTableAddress()[4 * 200], 200); // grey entry 200
    ASSERT_TRUE(dib.Create(10, 3));
    EXPECT_EQ(dib.GetBitsSize(), 36u); // rows of 12 bytes

    // A 24-bit and an 8-bit file written by Qt: the same pixels drawn.
    QImage colours(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            colours.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) * 3));
    const std::string deep = m_home.path() + "/deep.bmp";
    ASSERT_TRUE(colours.save(QString::fromStdString(deep), "BMP"));
    ASSERT_TRUE(loadDib(dib, deep));
    EXPECT_EQ(dib.GetWidth(), 40);
    EXPECT_EQ(drawn(dib), pixelsOf(colours));

    QImage indexed(32, 32, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.push_back(qRgb(i, 255 - i, (i * 7) & 0xFF));
    indexed.setColorTable(table);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            indexed.setPixel(x, y, static_cast<uint>((x * 8 + y) & 0xFF));
    const std::string eight = m_home.path() + "/eight.bmp";
    ASSERT_TRUE(indexed.save(QString::fromStdString(eight), "BMP"));
    ASSERT_TRUE(loadDib(dib, eight));
    EXPECT_EQ(dib.GetNumColorEntries(), 256);
    EXPECT_EQ(drawn(dib), pixelsOf(indexed));
    NkDIBPal palette;
    ASSERT_TRUE(palette.Create(dib));
    EXPECT_EQ(palette.GetNumColors(), 256);
    EXPECT_EQ(palette.GetEntries()[10].peRed, 10);
    EXPECT_EQ(palette.GetEntries()[10].peGreen, 245);
    TextDC cells;
    CRect area(0, 0, 160, 160);
    palette.Draw(&cells, &area);
    ASSERT_EQ(cells.rectangles.size(), 256u);
    EXPECT_EQ(cells.rectangles.back(), CRect(150, 150, 160, 160));

    // An OS/2 1-bit file written from the format: a 14-byte file header, the 12-byte core header,
    // two 3-byte colours (blue, green, red) and rows of 4 bytes, bottom row first (eight rows, so
    // that the 40 bytes of a Windows header can be read before the size tells the kinds apart).
    std::vector<std::uint8_t> os2 = {'B', 'M'};
    const std::uint32_t offset = 14 + 12 + 6;
    put(os2, offset + 8 * 4, 4); // file size
    put(os2, 0, 4);
    put(os2, offset, 4);
    put(os2, 12, 4);
    put(os2, 8, 2);                                   // width
    put(os2, 8, 2);                                   // height
    put(os2, 1, 2);                                   // planes
    put(os2, 1, 2);                                   // bits
    for (std::uint8_t b : {0, 0, 255, 255, 255, 255}) // red, white
        os2.push_back(b);
    for (std::uint8_t row : {0xF0, 0x0F, 0xAA, 0x55, 0x00, 0xFF, 0xAA, 0x55}) {
        os2.push_back(row);
        os2.insert(os2.end(), 3, 0);
    }
    const std::string os2Path = m_home.path() + "/os2.bmp";
    writeBytes(os2Path, os2);
    ASSERT_TRUE(loadDib(dib, os2Path));
    EXPECT_EQ(dib.GetWidth(), 8);
    EXPECT_EQ(dib.GetNumColorEntries(), 2);
    const std::uint8_t* entry = dib.GetColorTableAddress();
    EXPECT_EQ(entry[0] | entry[1] << 8 | entry[2] << 16 | entry[3] << 24, 0x00FF0000); // red
    const std::vector<std::uint32_t> pixels = drawn(dib);
    // The top row is the last stored, 0x55: red, white, red, white ...
    EXPECT_EQ(pixels[0], 0xFF0000u);
    EXPECT_EQ(pixels[1], 0xFFFFFFu);
    // The bottom row is the first stored, 0xF0: four white, four red.
    EXPECT_EQ(pixels[7 * 8 + 0], 0xFFFFFFu);
    EXPECT_EQ(pixels[7 * 8 + 7], 0xFF0000u);
    EXPECT_EQ(pixels[3 * 8 + 0], 0xFF0000u); // 0x00: all red
    EXPECT_EQ(pixels[2 * 8 + 0], 0xFFFFFFu); // 0xFF: all white

    // A truncated file and a colour table shorter than 256 entries fail; the bitmap held stays.
    std::vector<std::uint8_t> cut = fileBytes(deep);
    cut.resize(cut.size() - 100);
    const std::string cutPath = m_home.path() + "/cut.bmp";
    writeBytes(cutPath, cut);
    EXPECT_FALSE(loadDib(dib, cutPath));
    EXPECT_EQ(dib.GetWidth(), 8);
    std::vector<std::uint8_t> small = {'B', 'M'};
    put(small, 14 + 40 + 64 + 8, 4);
    put(small, 0, 4);
    put(small, 14 + 40 + 64, 4);
    put(small, 40, 4);
    put(small, 2, 4);
    put(small, 2, 4);
    put(small, 1, 2);
    put(small, 4, 2);
    for (int i = 0; i < 6; ++i)
        put(small, 0, 4);
    small.insert(small.end(), 64 + 8, 0x11);
    const std::string smallPath = m_home.path() + "/small.bmp";
    writeBytes(smallPath, small);
    EXPECT_FALSE(loadDib(dib, smallPath));
    EXPECT_EQ(dib.GetWidth(), 8);
    EXPECT_EQ(dib.GetNumColorEntries(), 2);
}

TEST_F(Shapes, DragOutsClipsMenusAndTheMemoryContext)
{
    // Dragging shapes out from an anchor at the origin, the Parts' cases worked through.
    struct Drag
    {
        const char* what;
        NkShape* shape;
        CPoint to;
        CRect extent;
    };
    NkSquare square(blackLine);
    NkEllipse ellipse(blackLine);
    NkCircle circle(blackLine);
    const unsigned previousMask = SetVisibleQuads(1);
    NkEllipticArc quarter(blackLine);
    SetVisibleQuads(3);
    NkCircularArc half(blackLine);
    EXPECT_EQ(SetVisibleQuads(previousMask), 3u);
    EXPECT_EQ(quarter.GetQuads(), 1u);
    const Drag drags[] = {
        {"square to (30, -10)", &square, {30, -10}, CRect(0, 0, 30, -30)},
        {"square to (-5, 20)", &square, {-5, 20}, CRect(0, 0, -20, 20)},
        {"ellipse to (40, 10)", &ellipse, {40, 10}, CRect(0, -10, 40, 10)},
        {"ellipse to (10, 40)", &ellipse, {10, 40}, CRect(-10, 0, 10, 40)},
        {"circle to (40, 10)", &circle, {40, 10}, CRect(0, -20, 40, 20)},
        {"circle to (-9, 30)", &circle, {-9, 30}, CRect(15, 0, -15, 30)},
        {"quarter arc to (40, 30)", &quarter, {40, 30}, CRect(-40, -30, 40, 30)},
        {"half circular arc to (40, 10)", &half, {40, 10}, CRect(0, -20, 40, 20)},
    };
    for (const Drag& d : drags) {
        d.shape->AnchorExtent(CPoint {0, 0}, d.to);
        CRect e;
        d.shape->GetExtent(e);
        EXPECT_EQ(e, d.extent) << d.what;
    }

    // A polyline moved to a new box keeps its design size and stretches when drawn.
    const CPoint points[3] = {{0, 0}, {10, 20}, {30, 5}};
    NkPolyline line(blackLine, 3, points);
    EXPECT_EQ(line.GetDesignSize(), CSize(30, 20));
    CRect box(100, 100, 160, 140);
    line.Move(nullptr, box);
    EXPECT_EQ(line.GetPoints()[1], (CPoint {110, 120}));
    TextDC drawn;
    line.Draw(&drawn, IdentityTransformRect, nullptr);
    ASSERT_EQ(drawn.polylines.size(), 1u);
    EXPECT_EQ(drawn.polylines[0], (std::vector<CPoint> {{100, 100}, {120, 140}, {160, 110}}));
    // A flex line bends at (0, 30) when vertical, at (50, 0) when not.
    for (BOOL vertical : {TRUE, FALSE}) {
        NkFlexLine flex(blackLine, vertical);
        flex.SetExtent(0, 0, 50, 30);
        TextDC dc;
        flex.Draw(&dc, IdentityTransformRect, nullptr);
        EXPECT_EQ(flex.GetFlexPoint(), vertical ? CPoint(0, 30) : CPoint(50, 0));
    }
    // An XY curve without a name is never hit; its tip is its name, cut to 79 characters.
    NkXYPolyline curve(blackLine, 3, points, "");
    Picture reference(10, 10);
    EXPECT_FALSE(curve.HitTest(reference.dc.get(), CPoint {10, 20}, 3));
    NkXYPolyline named(blackLine, 3, points, std::string(100, 'x'));
    char tip[80];
    named.GetToolTipText(tip);
    EXPECT_EQ(std::string(tip), std::string(79, 'x'));

    // Clipping: a shape ending where the clip begins is drawn, one ending a unit before is not.
    NkRect r(blackLine);
    r.SetExtent(0, 0, 10, 10);
    const CRect clipAt(10, 0, 50, 50), clipAfter(11, 0, 50, 50);
    TextDC touching, apart;
    r.Draw(&touching, IdentityTransformRect, &clipAt);
    r.Draw(&apart, IdentityTransformRect, &clipAfter);
    EXPECT_EQ(touching.rectangles.size(), 1u);
    EXPECT_TRUE(apart.rectangles.empty());
    // A single-point extent draws nothing; a horizontal line is drawn.
    NkLine dotLine(blackLine), flat(blackLine);
    dotLine.SetExtent(5, 5, 5, 5);
    flat.SetExtent(0, 5, 20, 5);
    Picture lines(30, 30);
    lines.dc->FillSolidRect(CRect(0, 0, 30, 30), RGB(255, 255, 255));
    dotLine.Draw(lines.dc.get(), IdentityTransformRect, nullptr);
    EXPECT_TRUE(lines.lit(5, 5)); // still white
    flat.Draw(lines.dc.get(), IdentityTransformRect, nullptr);
    EXPECT_FALSE(lines.lit(10, 5));
    EXPECT_TRUE(lines.lit(10, 7));

    // Context menus: the shape's three items, the text's first; string 0 is the command's own.
    // Their texts are found once the program has installed the drawings' strings.
    vq4::InstallShapeStrings();
    NkPopupMenu menu;
    NkText text(blackLine, "T", CPoint {0, 0}, 0);
    text.BuildGraphicsEditPopupMenu(menu);
    ASSERT_EQ(menu.GetItems().size(), 4u);
    EXPECT_EQ(menu.GetItems()[0].text, "&Change text ...");
    EXPECT_EQ(menu.GetItems()[3].command, 42813u);
    EXPECT_EQ(menu.GetItems()[3].text, "&Delete this object");
    NkPopupMenu own;
    own.AddPopupItem(42813, 0, FALSE);
    EXPECT_EQ(own.GetItems()[0].text, "Delete this object");
    EXPECT_FALSE(own.GetItems()[0].enabled);

    // Moving invalidates the old and new bounds together without erasing; Invalidate erases.
    std::vector<std::pair<CRect, bool>> invalidated;
    ViewHooks hooks;
    hooks.invalidateLogRect = [&](NkScrollView*, const CRect& rc, bool erase) {
        invalidated.emplace_back(rc, erase);
    };
    setViewHooks(hooks);
    NkRect moved(blackLine);
    moved.SetExtent(0, 0, 10, 10);
    CRect to(20, 0, 30, 10);
    moved.Stretch(nullptr, to);
    moved.Invalidate(static_cast<NkScrollView*>(nullptr));
    setViewHooks(ViewHooks {});
    ASSERT_EQ(invalidated.size(), 2u);
    EXPECT_EQ(invalidated[0], std::make_pair(CRect(-1, -1, 31, 11), false)); // pen width 1
    EXPECT_EQ(invalidated[1], std::make_pair(CRect(20, 0, 30, 10), true));

    // The memory context: hatches stay aligned ((-5) & 7 = 3, (-12) & 7 = 4); an empty size is
    // never hit; in pixel mode logical (0, 0) is the top-left pixel.
    NkMemDC memory(CSize(8, 8), reference.dc.get());
    memory.TransferMode(reference.dc.get(), CRect(5, 12, 13, 20));
    EXPECT_EQ(memory.GetBrushOrg(), (CPoint {3, 4}));
    memory.SetTextMode();
    EXPECT_FALSE(memory.HitCheck(CSize(0, 8)));
    memory.FillSolidRect(CRect(0, 0, 1, 1), RGB(255, 255, 255));
    EXPECT_TRUE(memory.HitCheck(CSize(1, 1)));
    EXPECT_NE(memory.GetBitmap().pixels[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(memory.GetBitmap().pixels[1] & 0xFFFFFF, 0u);
}

TEST_F(Shapes, FilledArcsArePiesChordsOrEllipses)
{
    const NkPaintBox filled {0, 1, PS_SOLID, RGB(255, 0, 0), SolidFill};
    struct Case
    {
        unsigned mask;
        const char* drawn;
    } cases[] = {{1, "pie"}, {8, "pie"}, {7, "pie"}, {3, "chord"}, {6, "chord"}, {15, "ellipse"}};
    for (const Case& c : cases) {
        NkEllipticArc arc(filled, CPoint {0, 0}, 50, 30, c.mask);
        TextDC dc;
        arc.Draw(&dc, IdentityTransformRect, nullptr);
        if (std::string(c.drawn) == "ellipse") {
            EXPECT_EQ(dc.ellipses.size(), 1u) << c.mask;
            continue;
        }
        ASSERT_EQ(dc.polygons.size(), 1u) << c.mask;
        const bool throughCentre = dc.polygons[0].front() == CPoint(0, 0);
        EXPECT_EQ(throughCentre, std::string(c.drawn) == "pie") << c.mask;
    }
    // Unfilled: an arc; mask 1 runs from east (50, 0) to north (0, 30).
    NkEllipticArc open(blackLine, CPoint {0, 0}, 50, 30, 1);
    TextDC dc;
    open.Draw(&dc, IdentityTransformRect, nullptr);
    ASSERT_EQ(dc.polylines.size(), 1u);
    EXPECT_EQ(dc.polylines[0].front(), (CPoint {50, 0}));
    EXPECT_EQ(dc.polylines[0].back(), (CPoint {0, 30}));
    // Five units wide or less: a straight segment between the end points.
    NkEllipticArc tiny(blackLine, CPoint {0, 0}, 2, 20, 1);
    TextDC small;
    tiny.Draw(&small, IdentityTransformRect, nullptr);
    EXPECT_TRUE(small.polylines.empty());
    ASSERT_EQ(small.lines.size(), 1u);
    EXPECT_EQ(small.lines[0], std::make_pair(CPoint {2, 0}, CPoint {0, 20}));
    // Stored with a mirrored extent, loaded normalised.
    NkEllipticArc mirrored(blackLine);
    mirrored.SetExtent(40, 30, -40, -30);
    std::vector<std::uint8_t> buffer = bytesOf(mirrored);
    NkEllipticArc back;
    CArchive ar(buffer, CArchive::load);
    back.Serialize(ar);
    CRect e;
    back.GetExtent(e);
    EXPECT_EQ(e, CRect(-40, -30, 40, 30));
}
