// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Centre and box of a composite graphic nested in another, and the picture object of a bitmap
/// graphic.
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_CompositeGraphic.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_ShapeGraphics.h"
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

} // namespace
