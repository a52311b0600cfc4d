// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quadrant selection dialog on the offscreen display, driven by the mouse: hovering shows
/// the arc of the cell (pixels checked where the dialog's mapping puts the ellipse, worked out
/// here), a click freezes the choice and enables OK, a right click unfreezes it.
#include "previous/dialogkit4/gui/SelQuadsDlg.h"

#include "DialogTestKit.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class QuadrantDialog : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        tav::resetDrawingSettings();
    }
    void TearDown() override { tav::resetDrawingSettings(); }
};

void mouseAt(QWidget* w, QEvent::Type type, const QPoint& p, Qt::MouseButton button)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button,
                  type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

/// Whether a dark pixel lies within 2 pixels of the point.
bool darkNear(const QImage& image, QPoint p)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && qGray(image.pixel(q)) < 100)
                return true;
        }
    return false;
}

} // namespace

TEST_F(QuadrantDialog, HoverShowsTheCellsArcAndAClickFreezesIt)
{
    vq4::SelQuadsDlg dlg;
    dlg.Create();
    dlg.show();
    QApplication::processEvents();
    QWidget* frame = dlg.item(vq4::SelQuadsDlg::IdFrame);
    QWidget* ok = dlg.item(998);
    ASSERT_TRUE(frame && ok);
    EXPECT_EQ(dlg.GetVisibleQuads(), 0u);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(dlg.item(vq4::SelQuadsDlg::IdUnFreeze)->isEnabled());

    // The cells: the frame less 10, 16, 10, 8, in three by three.
    const QRect area = frame->geometry().adjusted(10, 16, -10, -8);
    const int w = area.width() / 3;
    const int h = area.height() / 3;
    auto cellCentre = [&](int r, int c) {
        return QPoint(area.left() + c * w + w / 2, area.top() + r * h + h / 2);
    };
    // Where the ellipse's 45-degree points land on the frame: the frame's own device context maps
    // logical p to (p - centre of the frame) * s + (area width / 2 + 10, area height / 2 + 16),
    // y turned up, with s the smaller of area width and height over the frame's smaller side.
    const QRect client = frame->rect();
    const double s = std::min(double(area.width()), double(area.height())) /
                     std::min(client.width(), client.height());
    const QPointF centre(area.width() / 2 + 10, area.height() / 2 + 16);
    const double hx = area.width() >> 1, hy = area.height() >> 1;
    auto onEllipse = [&](int sx, int sy) { // sx, sy: +1 or -1 in the y-up quadrant
        const double lx = centre.x() + sx * hx / std::sqrt(2.0);
        const double ly = centre.y() + sy * hy / std::sqrt(2.0);
        const double dx = (lx - client.center().x()) * s + area.width() / 2 + 10;
        const double dy = -(ly - client.center().y()) * s + area.height() / 2 + 16;
        return QPoint(int(std::lround(dx)), int(std::lround(dy)));
    };

    // Hovering the middle cell: the whole ellipse (mask 15).
    mouseAt(&dlg, QEvent::MouseMove, cellCentre(1, 1), Qt::NoButton);
    EXPECT_EQ(dlg.GetVisibleQuads(), 15u);
    QImage picture = frame->grab().toImage();
    EXPECT_TRUE(darkNear(picture, onEllipse(1, 1)));
    EXPECT_TRUE(darkNear(picture, onEllipse(-1, 1)));
    EXPECT_TRUE(darkNear(picture, onEllipse(-1, -1)));
    EXPECT_TRUE(darkNear(picture, onEllipse(1, -1)));
    EXPECT_TRUE(vq4::test::savePicture(&dlg, "dialogkit4-quadrants-whole"));

    // The top-right cell: the upper right quarter (mask 1) and nothing of the others.
    mouseAt(&dlg, QEvent::MouseMove, cellCentre(0, 2), Qt::NoButton);
    EXPECT_EQ(dlg.GetVisibleQuads(), 1u);
    picture = frame->grab().toImage();
    EXPECT_TRUE(darkNear(picture, onEllipse(1, 1)));
    EXPECT_FALSE(darkNear(picture, onEllipse(-1, 1)));
    EXPECT_FALSE(darkNear(picture, onEllipse(-1, -1)));
    EXPECT_FALSE(darkNear(picture, onEllipse(1, -1)));
    EXPECT_TRUE(vq4::test::savePicture(&dlg, "dialogkit4-quadrants-upper-right"));

    // OK stays disabled, and refuses, until a click freezes the choice.
    EXPECT_FALSE(ok->isEnabled());
    dlg.OnCommand(998);
    EXPECT_TRUE(dlg.isVisible());
    mouseAt(&dlg, QEvent::MouseButtonPress, cellCentre(0, 2), Qt::LeftButton);
    EXPECT_TRUE(dlg.IsFrozen());
    EXPECT_TRUE(ok->isEnabled());
    // Frozen: the mouse moves on without changing the choice; outside the cells too.
    mouseAt(&dlg, QEvent::MouseMove, cellCentre(2, 0), Qt::NoButton);
    EXPECT_EQ(dlg.GetVisibleQuads(), 1u);
    // A right click unfreezes; the selection follows the mouse again, and leaving the cells
    // keeps the last one.
    mouseAt(&dlg, QEvent::MouseButtonPress, QPoint(1, 1), Qt::RightButton);
    EXPECT_FALSE(ok->isEnabled());
    mouseAt(&dlg, QEvent::MouseMove, cellCentre(2, 1), Qt::NoButton);
    EXPECT_EQ(dlg.GetVisibleQuads(), 12u);
    mouseAt(&dlg, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton);
    EXPECT_EQ(dlg.GetVisibleQuads(), 12u);
    // Events on the frame itself reach the dialog as well.
    mouseAt(frame, QEvent::MouseMove, cellCentre(0, 0) - frame->pos(), Qt::NoButton);
    EXPECT_EQ(dlg.GetVisibleQuads(), 2u);
    // Frozen again and accepted with OK.
    mouseAt(&dlg, QEvent::MouseButtonPress, cellCentre(0, 0), Qt::LeftButton);
    dlg.OnCommand(998);
    QApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.GetVisibleQuads(), 2u);
}
