// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drawing state inheritance, composite graphics, vertex and link graphics, bitmap sharing and
/// repaint areas.
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Damage.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_UndoInfo.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/tests/RecordingDC.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using tav::test::RecordingDC;

class Graphics : public testing::Test
{
protected:
    tav::test::TempHome home;
    DI_Document document; // the shared defaults of drawing
    DI_Catalog catalog;
    DI_ColorEntry* red = catalog.GetColor(255, 0, 0);
    DI_ColorEntry* blue = catalog.GetColor(0, 0, 255);
    CPen* pen = catalog.GetPen(PS_SOLID, 1);
    CBrush* solid = catalog.GetBrush(BS_SOLID, 0);
};

TEST_F(Graphics, AncestorAttributesOverrideTheChildsOwn)
{
    // A red child inside a blue composite draws blue; inside a composite without a pen colour,
    // red. After PushDownState the composite has no colour and the child has blue.
    for (bool compositeBlue : {true, false}) {
        DI_CompositeGraphic composite;
        if (compositeBlue)
            composite.SetPenColor(blue);
        auto* child = new DI_LineGraphic(0, 0, 10, 0);
        child->SetPen(pen);
        child->SetPenColor(red);
        composite.Append(child);
        RecordingDC dc;
        composite.Draw(&dc);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].penColor, compositeBlue ? RGB(0, 0, 255) : RGB(255, 0, 0));
        if (compositeBlue) {
            composite.PushDownState();
            EXPECT_EQ(composite.GetPenColor(), nullptr);
            EXPECT_EQ(child->GetPenColor(), blue);
        }
    }
}

TEST_F(Graphics, MovesThatChangeNothingMakeNoTransformer)
{
    DI_RectGraphic r(0, 0, 10, 10);
    r.Translate(0, 0);
    r.Scale(1, 1, 3, 4);
    r.Rotate(360, 0, 0);
    r.Rotate(-720, 0, 0);
    r.Rotate(0, 0, 0);
    EXPECT_EQ(r.GetTransformer(), nullptr);
    r.Rotate(360.5f, 0, 0);
    EXPECT_NE(r.GetTransformer(), nullptr);
    DI_RectGraphic s(0, 0, 10, 10);
    s.Translate(0, 5);
    ASSERT_NE(s.GetTransformer(), nullptr);
    // A transformer scaled by 1 and translated back is the identity again.
    s.GetTransformer()->Translate(0, -5);
    s.GetTransformer()->Scale(1, 1);
    EXPECT_TRUE(s.GetTransformer()->IsIdentity());
    EXPECT_TRUE(*s.GetTransformer() == DI_Transformer());
    // SetGraphicState from a graphic without a transformer removes the target's.
    DI_GraphicState plain;
    s.SetGraphicState(&plain);
    EXPECT_EQ(s.GetTransformer(), nullptr);
}

TEST_F(Graphics, AlignMovesOnlyAlongTheNamedAxis)
{
    DI_RectGraphic a(0, 0, 10, 10);
    DI_RectGraphic b(30, 40, 50, 60);
    a.Align(AlignLeft, &b, AlignLeft);
    float x0, y0, x1, y1;
    b.GetBox(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x0, 0);
    EXPECT_FLOAT_EQ(y0, 40);
    a.Align(AlignTop, &b, AlignTop);
    b.GetBox(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x0, 0);
    EXPECT_FLOAT_EQ(y0, 0);
}

TEST_F(Graphics, CompositeSearchesCachesAndEmptiness)
{
    DI_CompositeGraphic composite;
    DI_GraphicState filledState;
    filledState.SetBrush(solid);
    filledState.SetPen(pen);
    auto* under = new DI_RectGraphic(0, 0, 10, 10, &filledState);
    auto* over = new DI_RectGraphic(5, 5, 15, 15, &filledState);
    composite.Append(under);
    composite.Append(over);
    EXPECT_EQ(composite.FindFirstAt(CPoint {7, 7}), under);
    EXPECT_EQ(composite.FindLastAt(CPoint {7, 7}), over);
    float x0, y0, x1, y1;
    composite.GetBox(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1, 15);
    EXPECT_TRUE(composite.HasCachedExtent());
    // Appending drops the cache: the box includes the new child at once.
    auto* third = new DI_RectGraphic(20, 20, 30, 40, &filledState);
    composite.Append(third);
    EXPECT_FALSE(composite.HasCachedExtent());
    composite.GetBox(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1, 30);
    EXPECT_FLOAT_EQ(y1, 40);
    // Translating a child changes the composite's box.
    over->Translate(100, 0);
    composite.GetBox(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1, 115);
    // Clear keeps the children alive and without a parent.
    composite.Clear();
    EXPECT_EQ(under->GetParent(), nullptr);
    EXPECT_FALSE(composite.Contains(CPoint {0, 0}));
    EXPECT_FALSE(composite.Intersects(CRect(-100, -100, 100, 100)));
    float e[5] = {1, 1, 1, 1, 1};
    composite.GetExtentWith(e[0], e[1], e[2], e[3], e[4], &composite);
    for (float v : e)
        EXPECT_EQ(v, 0.0f);
    delete under;
    delete over;
    delete third;
}

TEST_F(Graphics, VertexExtentCacheSurvivesTranslation)
{
    const CPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    DI_VerticesGraphic line(points, 3);
    float x0, y0, x1, y1;
    line.GetBox(x0, y0, x1, y1);
    ASSERT_TRUE(line.HasCachedExtent());
    line.Translate(5, 7);
    EXPECT_TRUE(line.HasCachedExtent());
    line.GetBox(x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x0, 5);
    EXPECT_FLOAT_EQ(y0, 7);
    const CPoint reversed[] = {{10, 10}, {10, 0}, {0, 0}};
    DI_VerticesGraphic same(points, 3), other(reversed, 3);
    EXPECT_TRUE(line.SameVertices(&same));
    EXPECT_TRUE(line.DifferentVertices(&other));
}

TEST_F(Graphics, LinkMeetsRectanglesOnlyThroughItsPath)
{
    DI_GraphicState state;
    state.SetPen(pen);
    state.SetBrush(solid);
    DI_LinkGraphic link;
    const CPoint path[] = {{0, 0}, {100, 0}};
    link.Append(new DI_VerticesGraphic(path, 2, &state));
    link.Append(new DI_RectGraphic(95, 20, 105, 30, &state)); // an end mark off the path
    EXPECT_FALSE(link.Intersects(CRect(90, 15, 110, 35)));
    EXPECT_TRUE(link.Intersects(CRect(40, -5, 60, 5)));
    EXPECT_TRUE(link.Contains(CPoint {100, 25}));
}

TEST_F(Graphics, EllipseDrawsAsEllipseUnlessTurnedOffTheAxes)
{
    for (float degrees : {90.0f, 45.0f}) {
        DI_EllipseGraphic e(0, 0, 10, 5);
        e.SetPen(pen);
        e.Rotate(degrees, 0, 0);
        RecordingDC dc;
        e.Draw(&dc);
        ASSERT_EQ(dc.calls.size(), 1u);
        EXPECT_EQ(dc.calls[0].what, degrees == 90.0f ? "ellipse" : "polygon");
        if (degrees == 45.0f) {
            // The flattened outline closes on itself.
            EXPECT_EQ(dc.calls[0].points.front(), dc.calls[0].points.back());
        }
    }
}

TEST_F(Graphics, ClosedSplineOfFewControls)
{
    const CPoint two[] = {{0, 0}, {10, 0}};
    DI_PointList list(nullptr, 0);
    list.ClosedSpline(two, 2);
    EXPECT_EQ(list.Count(), 2);
    const CPoint three[] = {{0, 0}, {30, 0}, {15, 30}};
    list.ClosedSpline(three, 3);
    ASSERT_GT(list.Count(), 3);
    EXPECT_EQ(list.Points()[0], list.Points()[list.Count() - 1]);
}

TEST_F(Graphics, ExtentMerge)
{
    DI_Extent empty(0, 0, 0, 0, 0);
    empty.Merge(DI_Extent(2, 3, 5, 6, 1));
    EXPECT_FLOAT_EQ(empty.x0, 2);
    EXPECT_FLOAT_EQ(empty.cx, 5);
    DI_Extent e(0, 0, 5, 5, 0);
    e.Merge(DI_Extent(7, 7, 7, 7, 3)); // an empty extent only raises the tolerance
    EXPECT_FLOAT_EQ(e.cx, 5);
    EXPECT_FLOAT_EQ(e.tol, 3);
    e.Merge(DI_Extent(10, 10, 15, 15, 0)); // boxes (0,0)-(10,10) and (10,10)-(20,20)
    EXPECT_FLOAT_EQ(e.x0, 0);
    EXPECT_FLOAT_EQ(e.cx, 10);
    EXPECT_FLOAT_EQ(e.cy, 10);
}

/// A view that records what it is asked to repaint, at zoom 1 with no scrolling.
class RecordingView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect& r) override { invalidated.push_back(r); }
    void invalidateAll() override { ++whole; }
    void onDocumentUpdate(const CObject*) override {}
    void onDiagramResized() override {}
    std::vector<CRect> invalidated;
    int whole = 0;
};

TEST_F(Graphics, RepaintAreasMergeIntoAtMostTwo)
{
    DI_Damage damage(&document);
    damage.AddArea(0, 0, 10, 10);
    damage.AddArea(5, 5, 8, 8);
    ASSERT_EQ(damage.Areas().size(), 1u);
    EXPECT_EQ(damage.Areas().front(), CRect(0, 0, 10, 10));
    damage.AddArea(20, 20, 30, 30);
    EXPECT_EQ(damage.Areas().size(), 2u);
    // A third area r = (35,35,40,40) with head a = (20,20,30,30) and b = (0,0,10,10): savings
    // s1 = 100 + 25 - 400 = -275 (a with r), s2 = 100 + 25 - 1600 = -1475 (b with r),
    // s3 = 100 + 100 - 900 = -700 (a with b); s1 wins and a grows to (20, 20, 40, 40).
    damage.AddArea(35, 35, 40, 40);
    ASSERT_EQ(damage.Areas().size(), 2u);
    EXPECT_EQ(damage.Areas().front(), CRect(20, 20, 40, 40));
    EXPECT_EQ(damage.Areas().back(), CRect(0, 0, 10, 10));
    // A rectangle 10 wide is invalidated 6 units wider on each side: 22.
    DI_Damage one(&document);
    one.AddArea(0, 0, 10, 10);
    RecordingView view;
    one.RepaintAreas(&view);
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].Width(), 22);
    one.RepaintAreas(nullptr);
    EXPECT_TRUE(one.HasAreas());
    one.ClearAreas();
    EXPECT_FALSE(one.HasAreas());
}

TEST_F(Graphics, UndoRecordsCloneTheirValuesAndCopyGraphics)
{
    DI_RectGraphic shape(0, 0, 10, 10);
    shape.SetPen(pen);
    shape.SetPenColor(red);
    shape.Translate(3, 4);
    DI_UndoGraphic record(&shape);
    std::unique_ptr<DI_UndoInfo> clone(record.Clone());
    auto* copy = dynamic_cast<DI_UndoGraphic*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_graphic.get(), record.m_graphic.get());
    EXPECT_EQ(copy->m_graphic->GetPenColor(), red);
    EXPECT_EQ(copy->m_graphic->GetPen(), pen);
    ASSERT_NE(copy->m_graphic->GetTransformer(), nullptr);
    EXPECT_TRUE(*copy->m_graphic->GetTransformer() == DI_Transformer(1, 0, 0, 1, 3, 4));
    std::unique_ptr<DI_UndoInfo> offset(DI_UndoOffset(1.5f, -2.0f).Clone());
    EXPECT_FLOAT_EQ(dynamic_cast<DI_UndoOffset&>(*offset).m_y, -2.0f);
    std::unique_ptr<DI_UndoInfo> colour(DI_UndoColor(blue, 2).Clone());
    EXPECT_EQ(dynamic_cast<DI_UndoColor&>(*colour).m_colour, blue);
    EXPECT_EQ(DI_UndoInfo().Clone(), nullptr);
}

TEST_F(Graphics, BitmapsOfOnePathAreShared)
{
    tav::Bitmap picture;
    picture.width = 4;
    picture.height = 3;
    picture.pixels.assign(12, 0xFF00FF00u);
    const auto image = tav::writeBmpImage(picture);
    const std::string path = home.writeFile(
        "picture.bmp", std::string(reinterpret_cast<const char*>(image.data()), image.size()));
    auto* first = new DI_BitmapGraphic(10, 20, path, false);
    auto* second = new DI_BitmapGraphic(0, 0, path, false);
    ASSERT_NE(first->GetBitmap(), nullptr);
    EXPECT_EQ(first->GetBitmapHandle(), second->GetBitmapHandle());
    EXPECT_EQ(DI_BitmapGraphic::UseCount(first->GetBitmapHandle()), 2);
    CPoint p0, p1;
    first->GetCorners(p0, p1);
    EXPECT_EQ(p1, (CPoint {14, 23}));
    delete first;
    RecordingDC dc;
    second->Draw(&dc);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].what, "bitmap");
    delete second;
    EXPECT_EQ(DI_BitmapGraphic::LookupPath(path), nullptr);
    // A ".dib" file is read as a plain bitmap file; one not starting with "BM" gives none.
    const std::string bad = home.writeFile("bad.dib", "XX not a bitmap at all, just text....");
    DI_BitmapGraphic none(0, 0, bad, false);
    EXPECT_EQ(none.GetBitmap(), nullptr);
}

} // namespace
