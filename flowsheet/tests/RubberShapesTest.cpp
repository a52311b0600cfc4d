// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shape rubber bands after tracking, their outlines, the angle and scale helpers, growing
/// polygons and the click-path manipulator; every expectation is worked out by hand in the
/// comments.
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/tests/RecordingDC.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tav::test::RecordingDC;
using Points = std::vector<CPoint>;

TEST(RubberShapes, AnglesAndScaleFactors)
{
    // atan(dy/dx) x 57.29578, plus 180 for dx < 0; vertical: 90 down, -90 up.
    EXPECT_NEAR(DI_AngleOf(0, 0, 10, 0), 0.0, 1e-9);
    EXPECT_NEAR(DI_AngleOf(0, 0, 10, 10), 45.0, 1e-4);
    EXPECT_NEAR(DI_AngleOf(0, 0, -10, 0), 180.0, 1e-9);
    EXPECT_NEAR(DI_AngleOf(0, 0, -10, 10), 135.0, 1e-4); // atan(-1) = -45, + 180
    EXPECT_NEAR(DI_AngleOf(0, 0, 10, -10), -45.0, 1e-4);
    EXPECT_EQ(DI_AngleOf(0, 0, 0, 5), 90.0);
    EXPECT_EQ(DI_AngleOf(0, 0, 0, -5), -90.0);
    EXPECT_EQ(DI_AngleOf(3, 3, 3, 3), 90.0);
    EXPECT_DOUBLE_EQ(DI_LengthOf(1, 1, 4, 5), 5.0);
    // Box 20 x 10 about (10, 5): (30, 5) is 20 across and 0 down: 2 x 20 / 20 = 2; (10, 12)
    // is 7 down: 2 x 7 / 10 = 1.4; a box of no size keeps 1; a box of no width uses the height
    // even when the point went further across: 2 x 3 / 10 = 0.6.
    EXPECT_DOUBLE_EQ(DI_ScaleFactor({10, 5}, {30, 5}, 20, 10), 2.0);
    EXPECT_DOUBLE_EQ(DI_ScaleFactor({10, 5}, {10, 12}, 20, 10), 1.4);
    EXPECT_DOUBLE_EQ(DI_ScaleFactor({10, 5}, {30, 9}, 0, 0), 1.0);
    EXPECT_DOUBLE_EQ(DI_ScaleFactor({10, 5}, {30, 8}, 0, 10), 0.6);
}

/// One band, tracked to a point: its current two points (or vertices) and bounds.
struct TwoPointCase
{
    const char* what;
    std::function<DI_Rubberband*()> make;
    CPoint track;
    Points current; // what GetCurrent gives after the track
    CRect bounds;
};

Points currentOf(DI_Rubberband* b)
{
    CPoint a, c;
    if (auto* e = dynamic_cast<DI_RubberEllipse*>(b))
        e->GetCurrent(a, c);
    else if (auto* s = dynamic_cast<DI_RubberSegment*>(b))
        s->GetCurrent(a, c);
    else if (auto* r = dynamic_cast<DI_RubberRect*>(b))
        r->GetCurrent(a, c);
    else if (auto* v = dynamic_cast<DI_RubberVertices*>(b))
        return v->GetCurrent();
    else if (auto* rr = dynamic_cast<DI_RubberRotatingRect*>(b)) {
        CPoint k[4];
        rr->GetCorners(k);
        return Points(k, k + 4);
    }
    return {a, c};
}

TEST(RubberShapes, BandsFollowTheTrackedPoint)
{
    const CPoint line[] = {{0, 0}, {10, 0}, {10, 10}};
    const CPoint poly[] = {{0, 0}, {20, 0}, {20, 10}};
    const CPoint pair[] = {{10, 0}, {20, 0}};
    const TwoPointCase cases[] = {
        // Centre (50, 40), corner (60, 45); tracked to (70, 30): radii 20 and 10.
        {"ellipse",
         [] { return new DI_RubberEllipse(nullptr, nullptr, 50, 40, 60, 45); },
         {70, 30},
         {{50, 40}, {70, 30}},
         {30, 30, 70, 50}},
        // Radii (10, 5) kept; the centre moves by (7, -3) from the start (0, 0).
        {"moving ellipse",
         [] { return new DI_RubberMovingEllipse(nullptr, nullptr, 50, 40, 10, 5, 0, 0); },
         {7, -3},
         {{57, 37}, {10, 5}},
         {47, 32, 67, 42}},
        {"segment",
         [] { return new DI_RubberSegment(nullptr, nullptr, 0, 0, 10, 0); },
         {10, 10},
         {{0, 0}, {10, 10}},
         {0, 0, 10, 10}},
        // Start (5, 5), tracked to (8, 9): both ends move by (3, 4).
        {"moving segment",
         [] { return new DI_RubberMovingSegment(nullptr, nullptr, 0, 0, 10, 0, 5, 5); },
         {8, 9},
         {{3, 4}, {13, 4}},
         {3, 4, 13, 4}},
        // (0,0)-(20,10) about (10, 5) by 1.4 (tracked 7 down): (10 - 14, 5 - 7), (10 + 14, 5 + 7).
        {"scaling segment",
         [] { return new DI_RubberScalingSegment(nullptr, nullptr, 0, 0, 20, 10, 10, 5); },
         {10, 12},
         {{-4, -2}, {24, 12}},
         {-4, -2, 24, 12}},
        // About (0, 0) from reference (10, 0) to (0, 10): cos 0, sin 1; (x, 0) -> (0, x).
        {"rotating segment",
         [] { return new DI_RubberRotatingSegment(nullptr, nullptr, 10, 0, 20, 0, 0, 0, 10, 0); },
         {0, 10},
         {{0, 10}, {0, 20}},
         {0, 10, 0, 20}},
        // (0,0)-(20,10) about (10, 5) by 2 (tracked 20 across).
        {"scaling rect",
         [] { return new DI_RubberScalingRect(nullptr, nullptr, 0, 0, 20, 10, 10, 5); },
         {30, 5},
         {{-10, -5}, {30, 15}},
         {-10, -5, 30, 15}},
        // Box (0,0)-(20,10), reference (20, 5), centre (10, 5), tracked to (10, 15): a quarter
        // turn. Corner (0, 10) is (-10, 5) from the centre -> (-5, -10) -> (5, -5); (20, 10):
        // (10, 5) -> (-5, 10) -> (5, 15); (20, 0): (10, -5) -> (5, 10) -> (15, 15); (0, 0):
        // (-10, -5) -> (5, -10) -> (15, -5).
        {"rotating rect",
         [] { return new DI_RubberRotatingRect(nullptr, nullptr, 0, 0, 20, 10, 20, 5, 10, 5); },
         {10, 15},
         {{5, -5}, {5, 15}, {15, 15}, {15, -5}},
         {5, -5, 15, 15}},
        {"dragged vertex",
         [&] { return new DI_RubberDraggedVertex(nullptr, nullptr, line, 3, 1); },
         {12, 3},
         {{0, 0}, {12, 3}, {10, 10}},
         {0, 0, 12, 10}},
        // Start (5, 5), tracked to (7, 8): every vertex moves by (2, 3).
        {"moving polyline",
         [&] { return new DI_RubberMovingPolyline(nullptr, nullptr, line, 3, 5, 5); },
         {7, 8},
         {{2, 3}, {12, 3}, {12, 13}},
         {2, 3, 12, 13}},
        // Bounding box 20 x 10 about (10, 5), tracked 20 across: factor 2.
        {"scaling polyline",
         [&] { return new DI_RubberScalingPolyline(nullptr, nullptr, poly, 3, 10, 5); },
         {30, 5},
         {{-10, -5}, {30, -5}, {30, 15}},
         {-10, -5, 30, 15}},
        // 45 degrees about (0, 0): cos = sin = 0.7071068; (10, 0) -> (7.07, 7.07) -> (7, 7);
        // (20, 0) -> (14.14, 14.14) -> (14, 14).
        {"rotating polyline 45",
         [&] { return new DI_RubberRotatingPolyline(nullptr, nullptr, pair, 2, 0, 0, 10, 0); },
         {10, 10},
         {{7, 7}, {14, 14}},
         {7, 7, 14, 14}},
        // 180 degrees: (x, 0) -> (-x, 0) (the sine of the single-precision pi rounds to 0).
        {"rotating polyline 180",
         [&] { return new DI_RubberRotatingPolyline(nullptr, nullptr, pair, 2, 0, 0, 10, 0); },
         {-10, 0},
         {{-10, 0}, {-20, 0}},
         {-20, 0, -10, 0}},
    };
    for (const TwoPointCase& c : cases) {
        std::unique_ptr<DI_Rubberband> band(c.make());
        band->Track(c.track.x, c.track.y);
        EXPECT_EQ(currentOf(band.get()), c.current) << c.what;
        CRect r;
        band->GetBounds(r);
        EXPECT_EQ(r, c.bounds) << c.what;
    }
}

TEST(RubberShapes, DefinitionsStayAsMade)
{
    DI_RubberEllipse ellipse(nullptr, nullptr, 50, 40, 60, 45);
    ellipse.Track(70, 30);
    int rx = 0, ry = 0;
    ellipse.GetDefinitionRadii(rx, ry);
    EXPECT_EQ(CPoint(rx, ry), CPoint(10, 5));
    ellipse.GetCurrentRadii(rx, ry);
    EXPECT_EQ(CPoint(rx, ry), CPoint(20, 10));

    DI_RubberSegment segment(nullptr, nullptr, 0, 0, 10, 0);
    segment.Track(10, 10);
    EXPECT_NEAR(segment.GetDefinitionAngle(), 0.0, 1e-9);
    EXPECT_NEAR(segment.GetCurrentAngle(), 45.0, 1e-4);

    // Moving vertices: the definition is where they were, however often the band moved.
    const CPoint two[] = {{0, 0}, {10, 0}};
    DI_RubberMovingVertices moving(nullptr, nullptr, two, 2, 5, 5);
    moving.Track(7, 8);
    moving.Track(6, 5);
    EXPECT_EQ(moving.GetCurrent(), (Points {{1, 0}, {11, 0}}));
    EXPECT_EQ(moving.GetDefinition(), (Points {{0, 0}, {10, 0}}));

    // Rotating box before any track: the tracked point is the centre, so nothing turns.
    DI_RubberRotatingRect box(nullptr, nullptr, 0, 0, 20, 10, 20, 5, 10, 5);
    CPoint k[4];
    box.GetCorners(k);
    EXPECT_EQ(Points(k, k + 4), (Points {{0, 10}, {20, 10}, {20, 0}, {0, 0}}));
    EXPECT_NEAR(box.GetCurrentAngle(), 0.0, 1e-9);
    box.Track(10, 15);
    EXPECT_NEAR(box.GetCurrentAngle(), 90.0, 1e-9); // (5, -5) to (5, 15) points down
}

TEST(RubberShapes, OutlinesDrawnOnADeviceContext)
{
    struct Case
    {
        const char* what;
        std::function<DI_Rubberband*()> make;
        CPoint track;
        std::vector<std::string> calls;
        Points points; // of the last call
    };
    const CPoint pair[] = {{0, 0}, {20, 0}};
    const Case cases[] = {
        {"ellipse",
         [] { return new DI_RubberEllipse(nullptr, nullptr, 50, 40, 60, 45); },
         {70, 30},
         {"ellipse"},
         {{30, 30}, {70, 50}}},
        {"rect",
         [] { return new DI_RubberRect(nullptr, nullptr, 0, 0, 5, 5); },
         {-5, 10},
         {"rectangle"},
         {{-5, 0}, {0, 10}}},
        // Corners sharing an x: a straight line, not an empty rectangle.
        {"flat rect",
         [] { return new DI_RubberRect(nullptr, nullptr, 0, 0, 5, 5); },
         {0, 10},
         {"line"},
         {{0, 0}, {0, 10}}},
        {"segment with offset",
         [] { return new DI_RubberSegment(nullptr, nullptr, 0, 0, 10, 0, 100, 200); },
         {10, 10},
         {"line"},
         {{100, 200}, {110, 210}}},
        // A quarter turn of the box (see above): the closed outline of five points.
        {"rotating rect",
         [] { return new DI_RubberRotatingRect(nullptr, nullptr, 0, 0, 20, 10, 20, 5, 10, 5); },
         {10, 15},
         {"polyline"},
         {{5, -5}, {5, 15}, {15, 15}, {15, -5}, {5, -5}}},
        // A box of no height: corners 1 and 2 coincide, only the diagonal from 0 to 2.
        {"collapsed rotating rect",
         [] { return new DI_RubberRotatingRect(nullptr, nullptr, 0, 0, 20, 0, 20, 5, 10, 5); },
         {10, 5},
         {"line"},
         {{0, 0}, {20, 0}}},
        {"moving polyline",
         [&] { return new DI_RubberMovingPolyline(nullptr, nullptr, pair, 2, 0, 0); },
         {1, 2},
         {"polyline"},
         {{1, 2}, {21, 2}}},
        // Handles of size 6 (half 3): squares 7 wide, the dragged one (index 0) at (2, 2).
        {"handles",
         [&] { return new DI_RubberHandles(nullptr, nullptr, pair, 2, 0, 6); },
         {2, 2},
         {"rectangle", "rectangle"},
         {{17, -3}, {24, 4}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DI_Rubberband> band(c.make());
        band->Track(c.track.x, c.track.y);
        RecordingDC dc;
        band->Paint(&dc);
        std::vector<std::string> calls;
        for (const auto& call : dc.calls)
            calls.push_back(call.what);
        EXPECT_EQ(calls, c.calls) << c.what;
        if (!dc.calls.empty()) {
            EXPECT_EQ(dc.calls.back().points, c.points) << c.what;
        }
    }
    // The band's own pen is used when it has one, and the dc's pen is given back.
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    DI_RubberSegment withPen(&red, nullptr, 0, 0, 5, 5);
    RecordingDC dc;
    dc.SelectObject(&dotted);
    withPen.Paint(&dc);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].penColor, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen(), &dotted);
}

TEST(RubberShapes, GroupMovesAndBoundsItsMembers)
{
    DI_RubberGroup empty;
    CRect r(1, 1, 2, 2);
    empty.GetBounds(r);
    EXPECT_EQ(r, CRect());

    DI_RubberGroup group;
    auto* ellipse = new DI_RubberEllipse(nullptr, nullptr, 50, 40, 60, 45);
    auto* segment = new DI_RubberSegment(nullptr, nullptr, 0, 0, 10, 0);
    group.Add(ellipse, segment);
    EXPECT_EQ(group.GetCount(), 2);
    CPen pen(PS_DOT, 1, 0);
    group.SetPen(&pen);
    EXPECT_EQ(ellipse->GetPen(), &pen);
    EXPECT_EQ(segment->GetPen(), &pen);
    group.Track(70, 30);
    // Ellipse (30, 30)-(70, 50); segment (0, 0)-(70, 30): union (0, 0)-(70, 50).
    group.GetBounds(r);
    EXPECT_EQ(r, CRect(0, 0, 70, 50));
    RecordingDC dc;
    group.Paint(&dc);
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(dc.calls[0].what, "ellipse");
    EXPECT_EQ(dc.calls[1].what, "line");
}

TEST(RubberShapes, GrowingPolygons)
{
    // Open: (0,0), (10,0), moving after the last (index 2) and starting at (10, 0).
    const CPoint start[] = {{0, 0}, {10, 0}};
    DI_RubberOpenPolygon open(nullptr, nullptr, start, 2, -1, 6);
    Points points;
    int index = -1;
    open.GetCurrent(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {10, 0}, {10, 0}}));
    EXPECT_EQ(index, 2);
    open.Track(10, 10);
    open.InsertVertex(10, 10);
    open.Track(20, 10);
    open.GetCurrent(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {10, 0}, {10, 10}, {20, 10}}));
    EXPECT_EQ(index, 3);
    open.RemoveLastVertex();
    open.GetCurrent(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {10, 0}, {20, 10}}));
    EXPECT_EQ(index, 2);
    // (5, 1) lies on (0,0)-(10,0) within 2 units: 2 x sqrt(26) - 10 = 0.198; (5, 9) on none.
    open.AddVertex(CPoint(5, 1));
    open.AddVertex(CPoint(5, 9));
    open.GetCurrent(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {5, 1}, {10, 0}, {20, 10}}));
    EXPECT_EQ(index, 3);
    open.GetDefinition(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {10, 0}}));
    EXPECT_EQ(index, 2);
    // Drawn: the open polyline, then a 6-unit handle (half 3) round every fixed vertex.
    RecordingDC dc;
    open.Paint(&dc);
    ASSERT_EQ(dc.calls.size(), 4u);
    EXPECT_EQ(dc.calls[0].what, "polyline");
    EXPECT_EQ(dc.calls[0].points.size(), 4u);
    EXPECT_EQ(dc.calls[3].points, (Points {{7, -3}, {13, 3}}));

    // Closed, dragging vertex 1: (5, 5) lies on the closing side (10,10)-(0,0) and is appended;
    // (10, 5) lies on the side from vertex 1 to vertex 2 and goes between them.
    const CPoint tri[] = {{0, 0}, {10, 0}, {10, 10}};
    DI_RubberClosedPolygon closed(nullptr, nullptr, tri, 3, 1, 0);
    closed.AddVertex(CPoint(5, 5));
    closed.AddVertex(CPoint(10, 5));
    closed.Track(10, 0);
    closed.GetCurrent(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 5}}));
    EXPECT_EQ(index, 1);
    RecordingDC closedDc;
    closed.Paint(&closedDc);
    ASSERT_EQ(closedDc.calls.size(), 1u); // handle size 0: no handles
    EXPECT_EQ(closedDc.calls[0].what, "polygon");
    // Two vertices only: a straight line.
    DI_RubberClosedPolygon two(nullptr, nullptr, start, 1, -1, 0);
    two.Track(4, 4);
    RecordingDC twoDc;
    two.Paint(&twoDc);
    ASSERT_EQ(twoDc.calls.size(), 1u);
    EXPECT_EQ(twoDc.calls[0].what, "line");
    EXPECT_EQ(twoDc.calls[0].points, (Points {{0, 0}, {4, 4}}));
}

s_event event(int type, int x, int y, int shift = 0, int control = 0)
{
    s_event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.shift = shift;
    e.control = control;
    return e;
}

TEST(RubberShapes, ClickPathBuildsAPathByClicks)
{
    const CPoint first[] = {{0, 0}};
    // Constraint 0x08: with Shift a point keeps only the larger movement from the start.
    DI_ClickPathManip manip(nullptr, new DI_RubberOpenPolygon(nullptr, nullptr, first, 1, -1, 0),
                            nullptr, nullptr, 0x08);
    EXPECT_EQ(manip.GetManipID(), 30004);
    EXPECT_TRUE(manip.IsA(30002));
    EXPECT_TRUE(manip.IsA(30001));
    EXPECT_FALSE(manip.IsA(30003));
    s_event e = event(0, 0, 0);
    manip.Grasp(&e);
    e = event(2, 5, 0);
    EXPECT_EQ(manip.Manipulating(&e), 1);
    e = event(0, 10, 0);
    EXPECT_EQ(manip.Manipulating(&e), 1); // fixes (10, 0)
    e = event(2, 10, 3, 1);               // Shift: 10 across beats 3 down, so y := 0
    EXPECT_EQ(manip.Manipulating(&e), 1);
    EXPECT_EQ(CPoint(e.x, e.y), CPoint(10, 0));
    e = event(2, 10, 7);
    EXPECT_EQ(manip.Manipulating(&e), 1);
    e = event(1, 10, 7); // a release goes on
    EXPECT_EQ(manip.Manipulating(&e), 1);
    auto* band = static_cast<DI_RubberPolygon*>(manip.GetRubberband());
    Points points;
    int index = -1;
    band->GetCurrent(points, index);
    EXPECT_EQ(points, (Points {{0, 0}, {10, 0}, {10, 7}}));
    EXPECT_EQ(index, 2);
    e = event(0, 10, 7, 0, 1); // Ctrl+click ends the path
    EXPECT_EQ(manip.Manipulating(&e), 0);
    e = event(3, 10, 7); // so does a double-click
    EXPECT_EQ(manip.Manipulating(&e), 0);

    DI_ClickPathManip bare(nullptr, nullptr, nullptr, nullptr, 0);
    e = event(2, 1, 1);
    EXPECT_EQ(bare.Manipulating(&e), 0);
}

} // namespace
