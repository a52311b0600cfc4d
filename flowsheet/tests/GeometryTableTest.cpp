// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Transformer arithmetic and hit tests against cases worked out by hand: composition, inverse,
/// point and box mapping, quarter turns, and hit tests of lines, rectangles, ellipses, polylines
/// and polygons with their pen tolerances.
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompositeGraphic.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Geometry.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Values = std::vector<double>;

/// Pens and brushes come from a catalogue; a document provides the shared defaults.
struct Attributes
{
    tav::test::TempHome home;
    DI_Document document;
    DI_Catalog catalog;
    CBrush* solid = catalog.GetBrush(BS_SOLID, 0);
    CBrush* hollow = catalog.GetBrush(BS_HOLLOW, 0);
    CPen* pen1 = catalog.GetPen(PS_SOLID, 1);
    CPen* pen5 = catalog.GetPen(PS_SOLID, 5);
};

Attributes& attributes()
{
    static Attributes* a = new Attributes();
    return *a;
}

Values point(float x, float y)
{
    return {x, y};
}
Values rect(const CRect& r)
{
    return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
            static_cast<double>(r.bottom)};
}

/// A shape graphic given a pen and brush through its source state.
template <typename Shape, typename... Args>
std::unique_ptr<Shape> shape(CPen* pen, CBrush* brush, Args... args)
{
    DI_GraphicState from;
    from.SetPen(pen);
    from.SetBrush(brush);
    return std::make_unique<Shape>(args..., &from);
}

template <typename Shape>
std::unique_ptr<Shape> polyShape(CPen* pen, CBrush* brush, std::vector<CPoint> points)
{
    DI_GraphicState from;
    from.SetPen(pen);
    from.SetBrush(brush);
    return std::make_unique<Shape>(points.data(), static_cast<int>(points.size()), &from);
}

struct GeometryCase
{
    const char* name;
    std::function<Values()> compute;
    Values expected; ///< worked out by hand (see the comment of each case)
    double tolerance;
};

class GeometryTable : public testing::TestWithParam<GeometryCase>
{
};

TEST_P(GeometryTable, MatchesHandCalculation)
{
    const GeometryCase& c = GetParam();
    const Values actual = c.compute();
    ASSERT_EQ(actual.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], c.expected[i], c.tolerance) << c.name << " value " << i;
}

const GeometryCase geometryCases[] = {
    // Composition: S = scale 2, T = translate (10, 0). S then T maps (1, 0) to (2, 0) + (10, 0).
    {"PostmultiplyAppliesArgumentAfter",
     [] {
         DI_Transformer s;
         s.Scale(2, 2);
         s.Postmultiply(DI_Transformer(1, 0, 0, 1, 10, 0));
         float x, y;
         s.Transform(1, 0, x, y);
         return point(x, y);
     },
     {12, 0},
     1e-6},
    // T then S: (1, 0) + (10, 0) = (11, 0), times 2 = (22, 0).
    {"PremultiplyAppliesArgumentFirst",
     [] {
         DI_Transformer s;
         s.Scale(2, 2);
         s.Premultiply(DI_Transformer(1, 0, 0, 1, 10, 0));
         float x, y;
         s.Transform(1, 0, x, y);
         return point(x, y);
     },
     {22, 0},
     1e-6},
    // x' = 2x + 6, y' = 4y + 8; inverse x = (x' - 6) / 2, y = (y' - 8) / 4: entries
    // 1/2, 0, 0, 1/4, -3, -2, and (10, 16) maps back to (2, 2).
    {"InvertScaleAndTranslation",
     [] {
         DI_Transformer t(2, 0, 0, 4, 6, 8);
         t.Invert();
         float m[6];
         t.GetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
         float x, y;
         t.Transform(10, 16, x, y);
         return Values {m[0], m[1], m[2], m[3], m[4], m[5], x, y};
     },
     {0.5, 0, 0, 0.25, -3, -2, 2, 2},
     1e-6},
    // The inverse mapping without inverting: (10, 16) under x' = 2x + 6, y' = 4y + 8 -> (2, 2).
    {"InverseMappingOfPoint",
     [] {
         DI_Transformer t(2, 0, 0, 4, 6, 8);
         float x, y;
         t.InvTransform(10, 16, x, y);
         return point(x, y);
     },
     {2, 2},
     1e-6},
    // A zero scale has no inverse: the transformer stays as it was and the inverse mapping
    // leaves points where they are, instead of filling them with infinities.
    {"SingularTransformerIsNotInverted",
     [] {
         DI_Transformer t(0, 0, 0, 2, 5, 0);
         t.Invert();
         float m[6];
         t.GetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
         float x, y;
         t.InvTransform(7, 8, x, y);
         return Values {m[0], m[3], m[4], x, y};
     },
     {0, 2, 5, 7, 8},
     0},
    // A quarter turn: rows become (cos, sin) = (0, 1) and (-sin, cos) = (-1, 0), so
    // (x, y) -> (-y, x): (3, 1) -> (-1, 3); the axes are swapped, so Rotated90 holds.
    {"RotateBy90Degrees",
     [] {
         DI_Transformer t;
         t.Rotate(90);
         float x, y;
         t.Transform(3, 1, x, y);
         return Values {x, y, static_cast<double>(t.Rotated(1e-6f)),
                        static_cast<double>(t.Rotated90(1e-6f))};
     },
     {-1, 3, 1, 1},
     1e-5},
    // 45 degrees turns the axes but is no quarter turn: (1, 0) -> (cos 45, sin 45).
    {"RotateBy45IsNoQuarterTurn",
     [] {
         DI_Transformer t;
         t.Rotate(45);
         float x, y;
         t.Transform(1, 0, x, y);
         return Values {x, y, static_cast<double>(t.Rotated90(1e-6f))};
     },
     {0.70710678, 0.70710678, 0},
     1e-6},
    // The box (0, 0)-(4, 2) turned a quarter: corners (0,0), (0,4), (-2,4), (-2,0) ->
    // box (-2, 0)-(0, 4).
    {"BoxUnderQuarterTurn",
     [] {
         DI_Transformer t;
         t.Rotate(90);
         float x0 = 0, y0 = 0, x1 = 4, y1 = 2;
         t.TransformBounds(x0, y0, x1, y1);
         return Values {x0, y0, x1, y1};
     },
     {-2, 0, 0, 4},
     1e-5},
    // Integer mapping rounds halves away from zero: (1, 1) x 0.5 = (0.5, 0.5) -> (1, 1);
    // x -0.5 = (-0.5, -0.5) -> (-1, -1).
    {"IntegerPointsRoundHalvesAway",
     [] {
         CPoint a {1, 1}, b {1, 1};
         DI_Transformer(0.5f, 0, 0, 0.5f, 0, 0).Transform(a);
         DI_Transformer(-0.5f, 0, 0, -0.5f, 0, 0).Transform(b);
         return Values {static_cast<double>(a.x),
                        static_cast<double>(a.y),
                        static_cast<double>(b.x),
                        static_cast<double>(b.y),
                        static_cast<double>(DI_RoundDouble(2.5)),
                        static_cast<double>(DI_RoundDouble(-2.5))};
     },
     {1, 1, -1, -1, 3, -3},
     0},
    // A child translated by (10, 0) in a composite scaled by 2: (1, 0) -> (11, 0) -> (22, 0).
    {"TotalTransformationOfChild",
     [] {
         auto* child = new DI_LineGraphic(0, 0, 1, 0);
         DI_CompositeGraphic composite;
         composite.Append(child);
         child->Translate(10, 0);
         composite.Scale(2, 2, 0, 0);
         DI_Transformer total;
         child->TotalTransformation(total);
         float x, y;
         total.Transform(1, 0, x, y);
         return point(x, y);
     },
     {22, 0},
     1e-6},
    // Scaling by 2 about the graphic's own centre keeps the centre: rectangle (0,0)-(10,10)
    // centred on (5, 5); its box becomes (-5, -5)-(15, 15).
    {"ScaleAboutCentreKeepsCentre",
     [] {
         DI_RectGraphic r(0, 0, 10, 10);
         float cx, cy;
         r.GetCenter(cx, cy);
         r.Scale(2, 2, cx, cy);
         float x0, y0, x1, y1, ncx, ncy;
         r.GetCenter(ncx, ncy);
         r.GetBox(x0, y0, x1, y1);
         return Values {ncx, ncy, x0, y0, x1, y1};
     },
     {5, 5, -5, -5, 15, 15},
     1e-5},
    // Segment (0,0)-(4,2): (2,1) satisfies (y - 0)(4 - 0) = (2 - 0)(x - 0), (1,1) does not,
    // (6,3) is beyond x = 4.
    {"SegmentContainsOnlyExactPoints",
     [] {
         const DI_Segment s(0, 0, 4, 2);
         return Values {static_cast<double>(s.Contains(CPoint {2, 1})),
                        static_cast<double>(s.Contains(CPoint {1, 1})),
                        static_cast<double>(s.Contains(CPoint {6, 3}))};
     },
     {1, 0, 0},
     0},
    // Line (0,0)-(10,0): contains (5,0), not (5,1); meets (4,-1,6,1).
    {"LineHitTests",
     [] {
         auto line = shape<DI_LineGraphic>(attributes().pen1, nullptr, 0, 0, 10, 0);
         return Values {static_cast<double>(line->Contains(CPoint {5, 0})),
                        static_cast<double>(line->Contains(CPoint {5, 1})),
                        static_cast<double>(line->Intersects(CRect(4, -1, 6, 1)))};
     },
     {1, 0, 1},
     0},
    // A 5-unit pen gives the line (0,0)-(10,0) tolerance 5 / 2 = 2 (integer): box
    // (-2, -2)-(12, 2); the integer box truncates x0 - 1, y0 - 1, x1 + 1, y1 + 1:
    // (-3, -3, 13, 3).
    {"LineToleranceFromPen",
     [] {
         auto line = shape<DI_LineGraphic>(attributes().pen5, nullptr, 0, 0, 10, 0);
         CRect r;
         line->GetBoundingRect(r);
         return rect(r);
     },
     {-3, -3, 13, 3},
     0},
    // Ellipse at (0,0), radii 10 and 5, 5-unit pen: tolerance 2.5, box (-12.5, -7.5)-(12.5, 7.5);
    // integer box trunc(-13.5) = -13, trunc(-8.5) = -8, trunc(13.5) = 13, trunc(8.5) = 8.
    {"EllipseToleranceFromPen",
     [] {
         auto e = shape<DI_EllipseGraphic>(attributes().pen5, attributes().hollow, 0, 0, 10, 5);
         CRect r;
         e->GetBoundingRect(r);
         return rect(r);
     },
     {-13, -8, 13, 8},
     0},
    // (10,0): 100 x 25 + 0 - (10 x 5)^2 = 0, on the ellipse; (3,2): 9 x 25 + 4 x 100 - 2500 =
    // -1875 < 0, inside: counted only when filled.
    {"EllipseHitTests",
     [] {
         auto hollow =
             shape<DI_EllipseGraphic>(attributes().pen1, attributes().hollow, 0, 0, 10, 5);
         auto filled = shape<DI_EllipseGraphic>(attributes().pen1, attributes().solid, 0, 0, 10, 5);
         return Values {static_cast<double>(hollow->Contains(CPoint {10, 0})),
                        static_cast<double>(hollow->Contains(CPoint {3, 2})),
                        static_cast<double>(filled->Contains(CPoint {10, 0})),
                        static_cast<double>(filled->Contains(CPoint {3, 2}))};
     },
     {1, 0, 1, 1},
     0},
    // The same ellipse turned a quarter about its centre: (x, y) -> (-y, x), so the point
    // (0, 10) maps back to (10, 0) on the outline and (10, 0) back to (0, -10), outside.
    {"EllipseUnderQuarterTurn",
     [] {
         auto e = shape<DI_EllipseGraphic>(attributes().pen1, attributes().hollow, 0, 0, 10, 5);
         e->Rotate(90, 0, 0);
         CRect r;
         e->GetBoundingRect(r);
         return Values {static_cast<double>(e->Contains(CPoint {0, 10})),
                        static_cast<double>(e->Contains(CPoint {10, 0})),
                        static_cast<double>(r.left),
                        static_cast<double>(r.top),
                        static_cast<double>(r.right),
                        static_cast<double>(r.bottom)};
     },
     // box under the turn: (-5, -10)-(5, 10), widened by one unit and truncated.
     {1, 0, -6, -11, 6, 11},
     0},
    // Hollow rectangle (0,0,10,10): outline points count, the middle does not; it meets
    // rectangles that cross its outline or hold it, not one inside it. Filled: all.
    {"RectangleHitTests",
     [] {
         auto hollow = shape<DI_RectGraphic>(attributes().pen1, attributes().hollow, 10, 10, 0, 0);
         auto filled = shape<DI_RectGraphic>(attributes().pen1, attributes().solid, 0, 0, 10, 10);
         CPoint p0, p1;
         hollow->GetCorners(p0, p1);
         auto b = [](BOOL v) { return static_cast<double>(v); };
         return Values {static_cast<double>(p0.x),
                        static_cast<double>(p0.y),
                        static_cast<double>(p1.x),
                        static_cast<double>(p1.y),
                        b(hollow->Contains(CPoint {0, 5})),
                        b(hollow->Contains(CPoint {10, 5})),
                        b(hollow->Contains(CPoint {5, 10})),
                        b(hollow->Contains(CPoint {5, 5})),
                        b(filled->Contains(CPoint {5, 5})),
                        b(hollow->Intersects(CRect(2, 2, 20, 20))),
                        b(hollow->Intersects(CRect(-5, -5, 15, 15))),
                        b(hollow->Intersects(CRect(2, 2, 8, 8))),
                        b(filled->Intersects(CRect(2, 2, 8, 8)))};
     },
     {0, 0, 10, 10, 1, 1, 1, 0, 1, 1, 1, 0, 1},
     0},
    // Polyline (0,0),(10,0),(10,10): (5,0) on the first segment; (5,5) on none; (10,5) lies on
    // the box's largest x, which the box test excludes. A 5-unit pen gives tolerance 2.
    {"PolylineHitTests",
     [] {
         auto line =
             polyShape<DI_VerticesGraphic>(attributes().pen5, nullptr, {{0, 0}, {10, 0}, {10, 10}});
         float x0, y0, x1, y1;
         line->GetBox(x0, y0, x1, y1);
         const std::vector<CPoint> bend {{0, 0}, {10, 0}, {10, 10}};
         const DI_PointList plain(bend.data(), 3);
         return Values {static_cast<double>(line->Contains(CPoint {5, 0})),
                        static_cast<double>(line->Contains(CPoint {5, 5})),
                        static_cast<double>(plain.Contains(CPoint {10, 5})),
                        x0,
                        y0,
                        x1,
                        y1};
     },
     {1, 0, 0, -2, -2, 12, 12},
     1e-6},
    // Triangle (0,0),(10,0),(10,10): (7,3) lies inside (3 < 7); (5,0) on an edge; (12,0) on the
    // extension of the bottom edge beyond a vertex; hollow, only the edges count.
    {"PolygonHitTests",
     [] {
         const std::vector<CPoint> tri {{0, 0}, {10, 0}, {10, 10}};
         auto filled = polyShape<DI_PolygonGraphic>(attributes().pen1, attributes().solid, tri);
         auto hollow = polyShape<DI_PolygonGraphic>(attributes().pen1, attributes().hollow, tri);
         DI_PolygonArea area(tri.data(), 3);
         const std::vector<CPoint> repeated {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
         DI_PolygonArea closed(repeated.data(), 4);
         auto b = [](BOOL v) { return static_cast<double>(v); };
         return Values {b(filled->Contains(CPoint {7, 3})), b(hollow->Contains(CPoint {7, 3})),
                        b(area.Contains(CPoint {5, 0})),    b(area.Contains(CPoint {12, 0})),
                        b(closed.Contains(CPoint {7, 3})),  b(closed.Contains(CPoint {3, 7}))};
     },
     {1, 0, 1, 0, 1, 0},
     0},
    // A polygon turned a quarter about the origin: (7, 3) -> (-3, 7) lies inside the turned
    // triangle, (3, 7) -> (-7, 3) does not.
    {"PolygonUnderQuarterTurn",
     [] {
         auto tri = polyShape<DI_PolygonGraphic>(attributes().pen1, attributes().solid,
                                                 {{0, 0}, {10, 0}, {10, 10}});
         tri->Rotate(90, 0, 0);
         return Values {static_cast<double>(tri->Contains(CPoint {-3, 7})),
                        static_cast<double>(tri->Contains(CPoint {-7, 3}))};
     },
     {1, 0},
     0},
    // Orientation of collinear points: beyond p2 -> 1, between -> 0, behind p1 -> -1; touching
    // segments intersect, parallel disjoint ones do not.
    {"OrientationAndSegmentCrossing",
     [] {
         const CPoint a {0, 0}, b {4, 0};
         return Values {
             static_cast<double>(DI_Orientation(a, b, CPoint {6, 0})),
             static_cast<double>(DI_Orientation(a, b, CPoint {2, 0})),
             static_cast<double>(DI_Orientation(a, b, CPoint {-1, 0})),
             static_cast<double>(DI_Segment(0, 0, 4, 0).Intersects(DI_Segment(4, 0, 4, 4))),
             static_cast<double>(DI_Segment(0, 0, 4, 0).Intersects(DI_Segment(0, 1, 4, 1)))};
     },
     {1, 0, -1, 1, 0},
     0},
};

INSTANTIATE_TEST_SUITE_P(HandWorked,
                         GeometryTable,
                         testing::ValuesIn(geometryCases),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
