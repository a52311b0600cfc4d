// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The device context's mapping modes, arcs as seen on the device, stock objects and the context
/// that paints into a picture (pixels checked where the mapping puts them).
#include "basekit/DI_Gdi.h"
#include "basekit/gui/DI_PainterDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Keeps the points of every polyline and polygon.
class PointsDC : public CDC
{
public:
    void GetClipBox(CRect* box) const override { *box = CRect(-1000, -1000, 1000, 1000); }
    void LineTo(int, int) override {}
    void Polyline(const CPoint* p, int n) override { shapes.push_back({"polyline", {p, p + n}}); }
    void Polygon(const CPoint* p, int n) override { shapes.push_back({"polygon", {p, p + n}}); }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int l, int t, int r, int b) override
    {
        shapes.push_back({"ellipse", {CPoint {l, t}, CPoint {r, b}}});
    }
    void TextOut(int, int, const std::string&) override {}
    void FillSolidRect(const CRect&, COLORREF) override {}
    bool StretchBitmap(const tav::Bitmap&, const CRect&) override { return false; }

    struct Shape
    {
        std::string what;
        std::vector<CPoint> points;
    };
    std::vector<Shape> shapes;
};

std::uint32_t pixel(const tav::Bitmap& b, int x, int y)
{
    return b.pixels[static_cast<std::size_t>(y * b.width + x)] & 0xFFFFFF;
}

} // namespace

TEST(DeviceContext, MappingModesMapBothWays)
{
    PointsDC dc;
    // Without a mapping logical units are device units, and MM_TEXT keeps its unit extents.
    CPoint p {10, 20};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (CPoint {10, 20}));
    dc.SetWindowExt(256, 256);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_TRUE(dc.GetMapping().IsIdentity());

    // device = (logical - window origin) * viewport / window + viewport origin:
    // x: (10 - 0) * 512 / 256 + 100 = 120; y: (20 - 0) * -512 / 256 + 200 = 160.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(256, 256);
    dc.SetViewportExt(512, -512);
    dc.SetViewportOrg(100, 200);
    p = CPoint {10, 20};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (CPoint {120, 160}));
    dc.DPtoLP(&p);
    EXPECT_EQ(p, (CPoint {10, 20}));
    CRect r(0, 0, 10, 10);
    dc.LPtoDP(&r);
    EXPECT_EQ(r, CRect(100, 200, 120, 180)); // not normalised: y turns upwards

    // Isotropic: the larger scale is cut to the smaller one, signs kept. Window 100 x 100 onto
    // 300 x -200 scales x by 3 and y by -2: x becomes 2 as well (viewport 200).
    PointsDC iso;
    iso.SetMapMode(MM_ISOTROPIC);
    iso.SetWindowExt(100, 100);
    iso.SetViewportExt(300, -200);
    EXPECT_EQ(iso.GetViewportExt(), CSize(200, -200));
    iso.SetViewportExt(100, -400);
    EXPECT_EQ(iso.GetViewportExt(), CSize(100, -100));
    // Back to MM_TEXT: unit extents again.
    iso.SetMapMode(MM_TEXT);
    EXPECT_EQ(iso.GetViewportExt(), CSize(1, 1));
}

TEST(DeviceContext, ArcsRunCounterClockwiseOnTheDevice)
{
    // The box (0, 0, 100, 100); from the east point (100, 50) to the point straight above the
    // centre on the screen. Without a mapping (y down on the screen) that is (50, 0); the arc is
    // the upper right quarter, every point at y <= 50 and x >= 50.
    PointsDC down;
    down.Arc(0, 0, 100, 100, 100, 50, 50, 0);
    ASSERT_EQ(down.shapes.size(), 1u);
    const auto& a = down.shapes[0].points;
    EXPECT_EQ(a.front(), (CPoint {100, 50}));
    EXPECT_EQ(a.back(), (CPoint {50, 0}));
    for (const CPoint& q : a) {
        EXPECT_LE(q.y, 50);
        EXPECT_GE(q.x, 50);
    }

    // With y turned upwards (viewport extent negative in y) the point above the centre on the
    // screen is (50, 100) in logical units: the arc stays in the upper right, y >= 50.
    PointsDC up;
    up.SetMapMode(MM_ANISOTROPIC);
    up.SetWindowExt(1, 1);
    up.SetViewportExt(1, -1);
    up.Arc(0, 0, 100, 100, 100, 50, 50, 100);
    ASSERT_EQ(up.shapes.size(), 1u);
    for (const CPoint& q : up.shapes[0].points) {
        EXPECT_GE(q.y, 50);
        EXPECT_GE(q.x, 50);
    }
    // A radius of ~50: every point within a unit of the circle.
    for (const CPoint& q : up.shapes[0].points) {
        const double d = std::hypot(q.x - 50.0, q.y - 50.0);
        EXPECT_NEAR(d, 50.0, 1.0);
    }

    // Rays that meet give the whole figure; a pie is closed through the centre.
    PointsDC whole;
    whole.Chord(0, 0, 100, 100, 100, 50, 100, 50);
    ASSERT_EQ(whole.shapes.size(), 1u);
    EXPECT_EQ(whole.shapes[0].what, "ellipse");
    PointsDC pie;
    pie.Pie(0, 0, 100, 100, 100, 50, 50, 0);
    ASSERT_EQ(pie.shapes.size(), 1u);
    EXPECT_EQ(pie.shapes[0].what, "polygon");
    EXPECT_EQ(pie.shapes[0].points.front(), (CPoint {50, 50}));
}

TEST(DeviceContext, StockObjects)
{
    PointsDC dc;
    EXPECT_TRUE(dc.SelectStockObject(WHITE_PEN));
    LOGPEN lp;
    ASSERT_TRUE(dc.GetCurrentPen()->GetLogPen(&lp));
    EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
    EXPECT_TRUE(dc.SelectStockObject(NULL_BRUSH));
    LOGBRUSH lb;
    ASSERT_TRUE(dc.GetCurrentBrush()->GetLogBrush(&lb));
    EXPECT_EQ(lb.lbStyle, static_cast<std::uint32_t>(BS_NULL));
    EXPECT_TRUE(dc.SelectStockObject(WHITE_BRUSH));
    ASSERT_TRUE(dc.GetCurrentBrush()->GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    EXPECT_FALSE(dc.SelectStockObject(42));
    CBrush hatch;
    ASSERT_TRUE(hatch.CreateHatchBrush(HS_CROSS, RGB(1, 2, 3)));
    ASSERT_TRUE(hatch.GetLogBrush(&lb));
    EXPECT_EQ(lb.lbStyle, static_cast<std::uint32_t>(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, HS_CROSS);
}

TEST(DeviceContext, PicturesPaintWhereTheMappingPutsThem)
{
    tav::Bitmap picture;
    picture.width = 200;
    picture.height = 200;
    picture.pixels.assign(200 * 200, 0xFF000000u);
    std::unique_ptr<CDC> dc = tav::createImageDC(picture);
    ASSERT_TRUE(dc);
    // Logical (0, 0)-(10, 10) at twice the size, y upwards, origin at device (50, 150): the
    // square covers device x 50..70 and y 130..150.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(1, 1);
    dc->SetViewportExt(2, -2);
    dc->SetViewportOrg(50, 150);
    dc->SelectStockObject(NULL_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(0, 0, 10, 10);
    dc.reset();
    EXPECT_EQ(pixel(picture, 60, 140), 0xFFFFFFu);
    EXPECT_EQ(pixel(picture, 60, 125), 0u); // above the square
    EXPECT_EQ(pixel(picture, 45, 140), 0u); // left of it
    EXPECT_EQ(pixel(picture, 60, 155), 0u); // below the origin

    // Inverted drawing twice gives back the picture.
    const std::vector<std::uint32_t> before = picture.pixels;
    dc = tav::createImageDC(picture);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&pen);
    dc->SetROP2(R2_NOTXORPEN);
    for (int i = 0; i < 2; ++i) {
        dc->MoveTo(0, 100);
        dc->LineTo(199, 100);
    }
    dc.reset();
    EXPECT_EQ(picture.pixels, before);
}
