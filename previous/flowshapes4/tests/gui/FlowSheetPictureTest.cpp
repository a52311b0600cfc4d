// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recycle flowsheet drawn headless into a picture: streams end on their connection points,
/// the id tags beside them are drawn while their switches are on and hidden when off.
#include "../FlowSheetFixture.h"
#include "basekit/gui/DI_PainterDC.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/flowshapes4/UnitOpChildren.h"

#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "flowshapes4_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QGuiApplication(argc, argv);
    return *instance;
}

/// The drawing at a quarter of its size, moved by (80, 150), on white.
constexpr int Width = 640, Height = 300, OffsetX = 80, OffsetY = 150;

CPoint onPicture(const CPoint& p)
{
    return CPoint(OffsetX + p.x / 4, OffsetY + p.y / 4);
}

struct Picture
{
    Picture()
    {
        app();
        bitmap.width = Width;
        bitmap.height = Height;
        bitmap.pixels.assign(static_cast<std::size_t>(Width * Height), 0xFFFFFFFFu);
    }
    void draw(vq4::NkShapeList* shapes)
    {
        std::unique_ptr<CDC> dc = tav::createImageDC(bitmap);
        // A view's mapping: four logical units a pixel.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(4, 4);
        dc->SetViewportExt(1, 1);
        dc->SetViewportOrg(OffsetX, OffsetY);
        shapes->SetExtent(vq4::IdentityTransformRect);
        shapes->Draw(dc.get(), nullptr);
    }
    bool dark(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            return false;
        const std::uint32_t p = bitmap.pixels[static_cast<std::size_t>(y * Width + x)];
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
    }
    /// Dark pixels within one pixel of the point.
    bool darkNear(const CPoint& p) const
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dark(p.x + dx, p.y + dy))
                    return true;
        return false;
    }
    int darkIn(const CRect& drawing) const
    {
        const CPoint a = onPicture(CPoint(drawing.left, drawing.top));
        const CPoint b = onPicture(CPoint(drawing.right, drawing.bottom));
        int n = 0;
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
            for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
                n += dark(x, y) ? 1 : 0;
        return n;
    }
    bool save(const char* name) const
    {
        const QImage image = tav::toQImage(bitmap);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        return image.save(QString(TAV_PROGRAM_DIR) + "/../" + name + ".png") && colours.size() >= 2;
    }
    tav::Bitmap bitmap;
};

} // namespace

TEST_F(PreviousFlowsheet, DrawnWithStreamsOnTheirPortsAndTagsFollowingTheSwitches)
{
    writeRecycleJob();
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    Picture on;
    on.draw(sheet->GetShapeList());
    EXPECT_TRUE(on.save("flowshapes4_recycle"));
    for (POSITION pos = sheet->GetStreamList()->GetHeadPosition(); pos;) {
        vq4::NkStream* s = sheet->GetStreamList()->GetNextStream(pos);
        // Both ends are drawn where the ports are.
        EXPECT_TRUE(on.darkNear(onPicture(s->GetFromIOPoint()->location))) << s->GetUserID();
        EXPECT_TRUE(on.darkNear(onPicture(s->GetToIOPoint()->location))) << s->GetUserID();
    }

    // The id tags: drawn while the switches are on, nothing of them when they are off.
    std::vector<CRect> tags;
    for (POSITION pos = sheet->GetShapeList()->GetHeadPosition(); pos;) {
        vq4::NkShape* shape = sheet->GetShapeList()->GetNextShape(pos);
        if (dynamic_cast<vq4::NkStreamID*>(shape) || dynamic_cast<vq4::NkUnitOpID*>(shape)) {
            CRect r;
            shape->GetExtent(r);
            tags.push_back(r);
        }
    }
    ASSERT_EQ(tags.size(), 8u);
    const int streams = vq4::SwitchStreamIDsOff();
    const int units = vq4::SwitchUnitOpIDsOff();
    Picture off;
    off.draw(sheet->GetShapeList());
    vq4::SetStreamIDSwitch(streams);
    vq4::SetUnitOpIDSwitch(units);
    EXPECT_TRUE(off.save("flowshapes4_recycle_no_ids"));
    for (const CRect& r : tags)
        EXPECT_GT(on.darkIn(r), off.darkIn(r)) << r.left << "," << r.top;
}
