// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Centre and box of a composite graphic nested in another, and the picture object of a bitmap
/// graphic.
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_CompositeGraphic.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/tests/RecordingDC.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

class NestedComposite : public testing::Test
{
protected:
    tav::test::TempHome home;
    DI_Document document;
};

TEST_F(NestedComposite, CentreFollowsTheParentsTransformation)
{
    // Inner composite: a rectangle (0,0)-(10,20), so its own centre is (5, 10). The outer
    // composite is translated by (100, 0): the inner centre is (105, 10) and its box
    // (100, 0)-(110, 20), widened by one unit each side as an integer box: (99, -1)-(111, 21).
    // Scaling the inner composite by 2 about the diagram's (0, 0) doubles its centre:
    // (210, 20); its local frame now maps p to 2p + (100, 0), and the outer adds (100, 0).
    // A second rectangle (10,0)-(30,20) appended inside: the local centre (15, 10) becomes
    // (2 x 15 + 200, 2 x 10) = (230, 20).
    // The first pass asks the centre first, the second the box first.
    for (int pass : {0, 1}) {
        DI_CompositeGraphic outer;
        auto* inner = new DI_CompositeGraphic;
        inner->Append(new DI_RectGraphic(0, 0, 10, 20));
        outer.Append(inner);
        outer.Translate(100, 0);
        float cx = -1, cy = -1;
        CRect box;
        if (pass == 1)
            inner->GetBoundingRect(box);
        inner->GetCenter(cx, cy);
        EXPECT_FLOAT_EQ(cx, 105.0f) << "pass " << pass;
        EXPECT_FLOAT_EQ(cy, 10.0f) << "pass " << pass;
        inner->GetBoundingRect(box);
        EXPECT_EQ(box, CRect(99, -1, 111, 21)) << "pass " << pass;
        // Asked twice (the second time from the cached extent): the same answer.
        inner->GetCenter(cx, cy);
        EXPECT_FLOAT_EQ(cx, 105.0f);
        inner->Scale(2, 2, 0, 0);
        inner->GetCenter(cx, cy);
        EXPECT_FLOAT_EQ(cx, 210.0f) << "pass " << pass;
        EXPECT_FLOAT_EQ(cy, 20.0f) << "pass " << pass;
        inner->Append(new DI_RectGraphic(10, 0, 30, 20));
        inner->GetCenter(cx, cy);
        EXPECT_FLOAT_EQ(cx, 230.0f) << "pass " << pass;
        EXPECT_FLOAT_EQ(cy, 20.0f) << "pass " << pass;
        outer.GetCenter(cx, cy);
        EXPECT_FLOAT_EQ(cx, 230.0f) << "pass " << pass;
    }
}

TEST_F(NestedComposite, PictureObjectStandsForABarePicture)
{
    // A picture handed over as a handle: the graphic answers with one picture object for it,
    // the same object for a copy, whose handle is the picture; the picture itself stays the
    // graphics' (released once, with the last of them).
    auto* picture = new tav::Bitmap();
    picture->width = 2;
    picture->height = 2;
    picture->pixels.assign(4, 0xFF000000u);
    auto graphic = std::make_unique<DI_BitmapGraphic>(0, 0, picture, true);
    CBitmap* object = graphic->GetBitmap();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetSafeHandle(), picture);
    std::unique_ptr<DI_Graphic> copy(graphic->Copy());
    EXPECT_EQ(static_cast<DI_BitmapGraphic*>(copy.get())->GetBitmap(), object);
    graphic.reset();
    EXPECT_EQ(DI_BitmapGraphic::UseCount(picture), 1);
    EXPECT_EQ(static_cast<DI_BitmapGraphic*>(copy.get())->GetBitmap()->GetSafeHandle(), picture);
    copy.reset();
    EXPECT_EQ(DI_BitmapGraphic::UseCount(picture), 0);

    DI_BitmapGraphic none(0, 0, static_cast<HBITMAP>(nullptr), true);
    EXPECT_EQ(none.GetBitmap(), nullptr);
}

class ClipboardItem : public NestedComposite
{
};

TEST_F(ClipboardItem, DrawsItsComponentsOnAWhitePage)
{
    // 6 x 5.5 screen inches in hundredths of a millimetre: at 96 pixels per inch 576 x 528
    // pixels, that is 576 x 2540 / 96 = 15240 and 528 x 2540 / 96 = 13970.
    const float ppiX = DI_ScreenPixelsPerInchX(), ppiY = DI_ScreenPixelsPerInchY();
    const int px = DI_RoundFloat(ppiX * 6), py = DI_RoundFloat(ppiY * 5.5f);
    DI_Component first(new DI_RectGraphic(0, 0, 10, 10));
    DI_Component second(new DI_EllipseGraphic(50, 50, 10, 5));
    auto* list = new DI_CompList(&first);
    list->AddTail(&second);
    DI_CompItem item(nullptr, list);
    CSize size;
    EXPECT_FALSE(item.OnGetExtent(2, size));
    ASSERT_TRUE(item.OnGetExtent(1, size));
    EXPECT_EQ(size.cx, DI_RoundDouble(px * 2540.0 / ppiX));
    EXPECT_EQ(size.cy, DI_RoundDouble(py * 2540.0 / ppiY));
    if (ppiX == 96 && ppiY == 96) {
        EXPECT_EQ(size, (CSize {15240, 13970}));
    }
    // Clip (-20, 10)-(2000, 2000): white over (0, 10)-(width, height), then the two
    // components in list order.
    tav::test::RecordingDC dc(CRect(-20, 10, 2000, 2000));
    CSize drawn;
    ASSERT_TRUE(item.OnDraw(&dc, drawn));
    EXPECT_EQ(drawn, size);
    ASSERT_EQ(dc.calls.size(), 3u);
    EXPECT_EQ(dc.calls[0].what, "fill");
    const int width = DI_RoundDouble(size.cx * static_cast<double>(ppiX) / 2540.0);
    const int height = DI_RoundDouble(size.cy * static_cast<double>(ppiY) / 2540.0);
    EXPECT_EQ(width, px);
    EXPECT_EQ(dc.calls[0].points, (std::vector<CPoint> {{0, 10}, {width, height}}));
    EXPECT_EQ(dc.calls[1].what, "rectangle");
    EXPECT_EQ(dc.calls[2].what, "ellipse");
    list->RemoveAll(); // the components are the test's
}

} // namespace
