// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram view's zoom level over its magnification, the zoom commands and tools, the
/// fixed-text tooltip, the drag band kept on the diagram and the outlines of bands.
#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/tests/SampleDiagram.h"
#include "platform/WindowMessages.h"
#include "testing/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

QApplication& zoomApp()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "flowsheet_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        auto* a = new QApplication(argc, argv);
        tav::installQtDisplayMetrics();
        tav::installQtImageLoader();
        return a;
    }();
    return *instance;
}

class DiagramZoom : public testing::Test
{
protected:
    void SetUp() override
    {
        zoomApp();
        ASSERT_TRUE(document.OnNewDocument());
        tav::test::fillSampleDiagram(document);
        view = new DI_View(&document);
        frame = std::make_unique<DI_Frame>(view);
        frame->resize(900, 700);
        frame->show();
        view->OnInitialUpdate();
        view->SetGridVisible(false);
        document.SetModifiedFlag(false);
        QApplication::processEvents();
    }

    void send(QEvent::Type type, QPoint p, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), view->mapToGlobal(QPointF(p)), button, held,
                          Qt::NoModifier);
        event.setTimestamp(time);
        time += 10;
        QApplication::sendEvent(view, &event);
    }

    tav::test::TempHome home;
    DI_Document document;
    DI_View* view = nullptr;
    std::unique_ptr<DI_Frame> frame;
    unsigned long time = 10000;
};

TEST_F(DiagramZoom, LevelsCommandsAndLimits)
{
    EXPECT_FLOAT_EQ(view->GetZoomMin(), 0.02f);
    EXPECT_FLOAT_EQ(view->GetZoomMax(), 22.0f);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
    // "In" by 1.25, then "Out" back; the document keeps the level, so it is modified.
    EXPECT_TRUE(view->OnCmdMsg(40186));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.25f);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(view->OnCmdMsg(40187));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
    // From 20, 20 x 1.25 = 25 lies above 22: refused, the level stays.
    EXPECT_TRUE(view->SetZoomLevel(20.0f));
    view->ZKZoomIn(nullptr, 1.25f);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 20.0f);
    EXPECT_FALSE(view->SetZoomLevel(0.01f));
    // 800 % is set directly, without the limits; 10 % likewise.
    EXPECT_TRUE(view->OnCmdMsg(22786));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 8.0f);
    EXPECT_TRUE(view->OnCmdMsg(22777));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 0.1f);
    EXPECT_TRUE(view->OnCmdMsg(22775));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
    // A rectangle of no width does nothing.
    view->ZKZoomIn(CRect(10, 10, 10, 200));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
    // Outside mode 2 the commands do nothing.
    view->SetZoomMode(1);
    view->ZKZoomIn(nullptr, 1.25f);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
    view->SetZoomMode(2);
    // Zooming in about a point near the top-left corner scrolls to 0, never below.
    const CPoint corner(5, 5);
    view->ZKZoomIn(&corner, 2.0f);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 2.0f);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    // The window is the magnified diagram times the zoom level.
    const CSize diagram = document.GetDiagSize();
    EXPECT_EQ(view->minimumWidth(), 2 * diagram.cx);
    EXPECT_EQ(view->minimumHeight(), 2 * diagram.cy);
}

TEST_F(DiagramZoom, MagnificationAndZoomMultiply)
{
    // Light-blue rectangle (40,40)-(200,140); red line at y = 200 through x = 300.
    // Magnification 2 with zoom 50 % shows the diagram at its own size.
    view->SetMagnification(2.0f);
    view->ZoomPercent(50);
    QApplication::processEvents();
    QImage image = view->grab().toImage();
    EXPECT_EQ(image.pixelColor(120, 128), QColor(173, 216, 230));
    EXPECT_EQ(image.pixelColor(300, 200), QColor(220, 0, 0));
    // Magnification 1 with zoom 200 %: the line's point (300, 200) is at pixel (600, 400), and
    // pixel (300, 200) shows the rectangle's point (150, 100).
    view->SetMagnification(1.0f);
    view->ZoomPercent(200);
    QApplication::processEvents();
    image = view->grab().toImage();
    EXPECT_EQ(image.pixelColor(600, 400), QColor(220, 0, 0));
    EXPECT_EQ(image.pixelColor(300, 200), QColor(173, 216, 230));
    // A click reaches the editing in diagram units: pixel (300, 250) is the rectangle's
    // (150, 125).
    send(QEvent::MouseButtonPress, {300, 250}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {300, 250}, Qt::NoButton);
    ASSERT_EQ(view->GetSelection()->GetCount(), 1);
    CRect box;
    POSITION head = view->GetSelection()->GetHeadPosition();
    view->GetSelection()->At(head)->GetBoundingRect(box);
    EXPECT_TRUE(box.PtInRect(CPoint(150, 125)));
}

TEST_F(DiagramZoom, ZoomTools)
{
    // "In at a point": the release zooms by 1.25 and the tool is put down.
    EXPECT_TRUE(view->OnCmdMsg(40188));
    EXPECT_EQ(view->GetZoomTool(), 1);
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.25f);
    EXPECT_EQ(view->GetZoomTool(), 0);
    EXPECT_EQ(view->GetSelection()->GetCount(), 0); // the click was the tool's
    EXPECT_TRUE(view->OnCmdMsg(40189));
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 1.0f);
    // Rectangle: dragged from (20, 30) to (470, 380) pixels at level 1, 450 x 350 units; the
    // level is the smaller of the window's width / 450 and height / 350.
    EXPECT_TRUE(view->OnCmdMsg(40190));
    send(QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton);
    send(QEvent::MouseMove, {200, 200}, Qt::LeftButton);
    EXPECT_EQ(view->GetZoomRect(), CRect(20, 30, 200, 200));
    send(QEvent::MouseMove, {470, 380}, Qt::LeftButton);
    const QWidget* port = view->parentWidget();
    const float expected = std::min(static_cast<float>(port->width()) / 450.0f,
                                    static_cast<float>(port->height()) / 350.0f);
    send(QEvent::MouseButtonRelease, {470, 380}, Qt::NoButton);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), expected);
    EXPECT_EQ(view->GetZoomTool(), 0);
}

TEST_F(DiagramZoom, FixedTextTooltip)
{
    EXPECT_EQ(view->GetWait(), 300u);
    EXPECT_TRUE(view->GetEnableFlyBy());
    EXPECT_TRUE(view->GetEnableTooltips());
    EXPECT_EQ(view->GetBkColor(), RGB(253, 254, 222));
    QLabel* tip = view->GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->isVisible());
    view->ZKProcessTooltip(CPoint(20, 20), true, "IN-LET");
    EXPECT_TRUE(view->IsTooltipVisible());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), QString("IN-LET"));
    // A second request while a tip shows does not replace it.
    view->ZKProcessTooltip(CPoint(20, 20), true, "OUT-LET");
    EXPECT_EQ(tip->text(), QString("IN-LET"));
    view->ZKProcessTooltip(CPoint(0, 0), false, "");
    EXPECT_FALSE(view->IsTooltipVisible());
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(DiagramZoom, PinTextsAskForThePinSounds)
{
    std::vector<std::tuple<unsigned, long, long>> sent;
    tav::setMessageHandler([&sent](unsigned m, long w, long l) -> long {
        sent.emplace_back(m, w, l);
        return 0;
    });
    // Every request sends its sound, even while the first tip still shows; other texts and
    // hiding send nothing; a press on the diagram stops the sound (inlet message with 0).
    view->ZKProcessTooltip(CPoint(20, 20), true, "in-let");
    view->ZKProcessTooltip(CPoint(20, 20), true, "IN-LET");
    view->ZKProcessTooltip(CPoint(20, 20), true, "Out-Let");
    view->ZKProcessTooltip(CPoint(20, 20), true, "INLET");
    view->ZKProcessTooltip(CPoint(0, 0), false, "IN-LET");
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    // Outside a diagram frame there is no one to play them.
    DI_View bare(&document);
    bare.OnInitialUpdate();
    bare.ZKProcessTooltip(CPoint(20, 20), true, "IN-LET");
    tav::setMessageHandler(nullptr);
    using Sent = std::tuple<unsigned, long, long>;
    EXPECT_EQ(sent, (std::vector<Sent> {{UWM_VQSND_INLET, 1, 0},
                                        {UWM_VQSND_INLET, 1, 0},
                                        {UWM_VQSND_OUTLET, 1, 0},
                                        {UWM_VQSND_INLET, 0, 0}}));
}

TEST_F(DiagramZoom, DraggedBandStaysOnTheDiagram)
{
    // Without a gesture, a point inside is kept.
    CPoint p(300, 200);
    view->Constrain(p);
    EXPECT_EQ(p, CPoint(300, 200));
    // At magnification 0.25, placing a 400 x 200 rectangle: its band spans (x, y)-(x + 100,
    // y + 50) from the mouse. Dragged to 20 units short of the diagram's right edge W, the band
    // sticks out past W, and a constrained point is moved back by as much as sticks out.
    view->SetMagnification(0.25f);
    view->GetCompTool()->SetComponent(new DI_Component(new DI_RectGraphic(0, 0, 400, 200)));
    view->HandlePalEvent(view->GetCompTool());
    CSize diagram = document.GetDiagSize();
    view->LPtoDP(&diagram);
    const int W = diagram.cx;
    const int target = std::min(W, view->parentWidget()->width()) - 20;
    send(QEvent::MouseButtonPress, {target - 40, 100}, Qt::LeftButton);
    for (int x = target - 36; x <= target; x += 4)
        send(QEvent::MouseMove, {x, 100}, Qt::LeftButton);
    auto* drag = dynamic_cast<DI_DragManip*>(view->GetManipulator());
    ASSERT_NE(drag, nullptr);
    CRect band;
    drag->GetRubberband()->GetBounds(band);
    // Free, the band would end at target + 100 = W + 80; the moves were already held back.
    EXPECT_LT(band.right, target + 100);
    ASSERT_GT(band.right, W);
    p = CPoint(300, 200);
    view->Constrain(p);
    EXPECT_EQ(p, CPoint(300 - (band.right - W), 200));
    send(QEvent::MouseButtonRelease, {target, 100}, Qt::NoButton);
}

TEST_F(DiagramZoom, TextIsEditedInPlace)
{
    // The rectangle is selected; the edit puts the selection aside and gives it back.
    send(QEvent::MouseButtonPress, {150, 125}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {150, 125}, Qt::NoButton);
    ASSERT_EQ(view->GetSelection()->GetCount(), 1);
    CFont* font = DI_Document::GetDefaultFont();
    DI_TextEditManip manip(view, nullptr, nullptr, font, 30, 40, "Feed");
    EXPECT_EQ(manip.GetManipID(), 30003);
    EXPECT_TRUE(manip.IsA(30001));
    s_event e;
    e.type = 0;
    e.x = 100;
    e.y = 100;
    manip.Grasp(&e);
    QPlainTextEdit* edit = view->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->toPlainText(), QString("Feed"));
    EXPECT_EQ(view->GetSelection()->GetCount(), 0);
    // The field opens at the given position, at least twenty letters m wide (less one) and
    // three lines high.
    CSize line;
    DI_GetTextExtent(line, font, "mmmmmmmmmmmmmmmmmmmm", -1);
    const CRect r = manip.GetEditRect();
    EXPECT_EQ(CPoint(r.left, r.top), CPoint(30, 40));
    EXPECT_EQ(r.Width(), line.cx - 1);
    EXPECT_EQ(r.Height(), 3 * line.cy);
    edit->setPlainText("Feed\nline 2");
    e.type = 2;
    EXPECT_EQ(manip.Manipulating(&e), 1);
    e.type = 0;
    EXPECT_EQ(manip.Manipulating(&e), 0);
    manip.Effect(&e);
    EXPECT_EQ(manip.GetText(), "Feed\nline 2");
    EXPECT_EQ(manip.GetTextLength(), 11);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(view->GetSelection()->GetCount(), 1);
}

TEST_F(DiagramZoom, BandsPaintTheirOwnOutline)
{
    // Ellipse band round (50, 50) with radii 20 and 10: its outline passes (30, 50) and
    // (50, 40), the inside stays unpainted.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    DI_RubberEllipse ellipse(nullptr, nullptr, 50, 50, 70, 60);
    {
        QPainter painter(&image);
        DI_View::PaintRubberband(painter, ellipse);
    }
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += image.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    EXPECT_GT(inked(28, 47, 32, 53), 0);
    EXPECT_GT(inked(47, 38, 53, 42), 0);
    EXPECT_EQ(inked(40, 45, 60, 55), 0);
    EXPECT_EQ(inked(75, 0, 99, 99), 0);
}

} // namespace

TEST_F(DiagramZoom, FirstDisplayRestoresTheDocumentsZoomAndScroll)
{
    // Zooming and scrolling are kept in the document.
    view->ZoomPercent(150);
    EXPECT_FLOAT_EQ(document.GetZoomLevel(), 1.5f);

    // A new window on the document starts where the document was last shown: 200 %, scrolled
    // to (150, 80). The diagram is 8 x 10.5 inches, at 200 % far wider and taller than the
    // 900 x 700 frame, so both positions lie inside the scroll ranges.
    document.SetZoomLevel(2.0f);
    document.SetScrollPosition(CPoint(150, 80));
    document.SetModifiedFlag(false);
    auto* second = new DI_View(&document);
    DI_Frame secondFrame(second);
    secondFrame.resize(900, 700);
    secondFrame.show();
    second->OnInitialUpdate();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(second->GetZoomLevel(), 2.0f);
    EXPECT_EQ(second->GetScrollPosition(), CPoint(150, 80));
    EXPECT_FALSE(document.IsModified()) << "restoring is no change";

    // Moving the scroll bar is kept; only the user's scrolling marks the document modified.
    QScrollBar* bar = secondFrame.GetScrollArea()->horizontalScrollBar();
    bar->setValue(300);
    EXPECT_EQ(document.GetScrollPosition(), CPoint(300, 80));
    EXPECT_FALSE(document.IsModified());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(document.IsModified());
    // A line of scrolling is a quarter inch: 96 pixels per inch / 4 = 24.
    ASSERT_FLOAT_EQ(DI_ScreenPixelsPerInchX(), 96.0f);
    EXPECT_EQ(bar->singleStep(), 24);
    EXPECT_EQ(document.GetScrollPosition().x, 324);

    // 2.0 / 1.25 = 1.6 goes to the document with the zoom.
    second->ZKZoomOut(nullptr, 1.25f);
    EXPECT_FLOAT_EQ(document.GetZoomLevel(), 1.6f);
}

TEST_F(DiagramZoom, FittedPageShowsTheZoomedWindow)
{
    // At 200 % every window pixel is half a diagram unit. Scrolled to (100, 60) with a left
    // margin of 1 inch (inch units, 50.8 pixels per inch of margin on screen) the page shows
    //   left   = trunc(100 - 50.8) / 2 = 49 / 2 = 24.5 -> 25 (rounded)
    //   top    = 60 / 2 = 30
    //   right  = trunc(100 + w + 50.8) / 2 = (150 + w) / 2, w the visible width in pixels
    //   bottom = (60 + h) / 2
    document.SetMargins(1.0f, 0.0f, 0.0f, 0.0f);
    document.SetInchUnits(1);
    view->ZoomPercent(200);
    QScrollBar* hbar = frame->GetScrollArea()->horizontalScrollBar();
    QScrollBar* vbar = frame->GetScrollArea()->verticalScrollBar();
    hbar->setValue(100);
    vbar->setValue(60);
    QApplication::processEvents();
    const QRect visible = view->visibleRegion().boundingRect();
    ASSERT_EQ(visible.topLeft(), QPoint(100, 60));
    const int w = visible.width(), h = visible.height();
    const CRect window = view->GetPrintWindow();
    EXPECT_EQ(window.left, 25);
    EXPECT_EQ(window.top, 30);
    EXPECT_EQ(window.right, static_cast<int>(std::lround((150 + w) / 2.0)));
    EXPECT_EQ(window.bottom, static_cast<int>(std::lround((60 + h) / 2.0)));

    // At 150 %: left = 49 / 1.5 = 32.67 -> 33, top = 60 / 1.5 = 40, right = (150 + w) / 1.5.
    view->ZoomPercent(150);
    hbar->setValue(100);
    vbar->setValue(60);
    QApplication::processEvents();
    const QRect at150 = view->visibleRegion().boundingRect();
    ASSERT_EQ(at150.topLeft(), QPoint(100, 60));
    const CRect window150 = view->GetPrintWindow();
    EXPECT_EQ(window150.left, 33);
    EXPECT_EQ(window150.top, 40);
    EXPECT_EQ(window150.right, static_cast<int>(std::lround((150 + at150.width()) / 1.5)));
    EXPECT_EQ(window150.bottom, static_cast<int>(std::lround((60 + at150.height()) / 1.5)));
}

TEST_F(DiagramZoom, PercentagePopupAppliesTheChoice)
{
    std::vector<std::string> texts;
    QTimer::singleShot(0, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            texts.push_back(action->text().toStdString());
        menu->actions().at(5)->trigger();
        menu->close();
    });
    view->OnCmdMsg(40185);
    EXPECT_EQ(texts, (std::vector<std::string> {"1&0%", "&50%", "&75%", "&100%", "150%", "&200%",
                                                "&400%", "&800%"}));
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 2.0f);
}

TEST_F(DiagramZoom, OverviewWindowOpensInTheUpperRightCorner)
{
    // A bare 600 x 400 window on a 450 x 300 diagram, magnification and zoom 1:
    //   client C = (0, 0, 600, 400), page P = (0, 0, 450, 300)
    //   k = P.width / (C.width / 3) = 450 / 200 = 2 (integer division)
    //   w = 450 / 2 = 225, h = 300 / 2 = 150
    //   rectangle = (C.right - w + 44, 0, C.right, h - 6) = (419, 0, 600, 144)
    DI_Document small;
    ASSERT_TRUE(small.OnNewDocument());
    small.SetDiagSize(CSize(450, 300));
    DI_View bare(&small);
    bare.resize(600, 400);
    bare.show();
    bare.OnInitialUpdate();
    QApplication::processEvents();
    ASSERT_EQ(bare.GetVisibleRect(), CRect(0, 0, 600, 400));
    EXPECT_EQ(bare.GetOverviewRect(), CRect(419, 0, 600, 144));

    EXPECT_TRUE(bare.OnCmdMsg(40197));
    ASSERT_TRUE(bare.IsOverviewOpen());
    EXPECT_EQ(bare.GetOverviewWindow()->size(), QSize(181, 144));
    EXPECT_TRUE(bare.OnCmdMsg(40197));
    EXPECT_FALSE(bare.IsOverviewOpen());
}

TEST_F(DiagramZoom, DraggingTheOverviewsFrameScrollsTheView)
{
    view->ZoomPercent(200);
    QScrollBar* hbar = frame->GetScrollArea()->horizontalScrollBar();
    QScrollBar* vbar = frame->GetScrollArea()->verticalScrollBar();
    hbar->setValue(hbar->maximum());
    vbar->setValue(vbar->maximum());
    view->OnPanOverviewWindow();
    ASSERT_TRUE(view->IsOverviewOpen());
    QWidget* overview = view->GetOverviewWindow();
    QApplication::processEvents();
    const CPoint end(hbar->maximum(), vbar->maximum());
    ASSERT_GT(end.x, 100);
    ASSERT_GT(end.y, 100);
    // Overview pixels per diagram unit, and the frame's middle in overview pixels.
    const CSize d = view->GetDiagSize();
    const double s = std::min(overview->width() / (d.cx * double(view->GetMagnification())),
                              overview->height() / (d.cy * double(view->GetMagnification())));
    const CRect f = view->GetVisibleRect();
    const QPointF middle((f.left + f.right) / 2.0 * s, (f.top + f.bottom) / 2.0 * s);
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, overview->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(overview, &e);
    };
    // Outside the frame (the diagram's top-left corner) a press and a drag move nothing.
    mouse(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPointF(20, 20), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPointF(20, 20), Qt::NoButton);
    EXPECT_EQ(view->GetScrollPosition(), end);

    // Grasped in its middle and moved 10 overview pixels up and left: the view scrolls by the
    // same distance in the diagram, at the zoom of 2 (one device pixel per rounding).
    mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    mouse(QEvent::MouseMove, middle - QPointF(10, 10), Qt::LeftButton);
    const CPoint moved = view->GetScrollPosition();
    const double expected = 10.0 / s * 2.0;
    EXPECT_NEAR(end.x - moved.x, expected, 2.0 * 2 + 1);
    EXPECT_NEAR(end.y - moved.y, expected, 2.0 * 2 + 1);
    // Dragged far past the corner: the view stops at its limit, never beyond.
    mouse(QEvent::MouseMove, middle - QPointF(5000, 5000), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, middle - QPointF(5000, 5000), Qt::NoButton);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    // After the release a move does nothing.
    mouse(QEvent::MouseMove, middle, Qt::NoButton);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    view->OnPanOverviewWindow();
    EXPECT_FALSE(view->IsOverviewOpen());
}

TEST_F(DiagramZoom, OverviewButtonIsCheckedWhileTheWindowIsOpen)
{
    QAction* button = nullptr;
    for (QAction* action : frame->GetModeBar()->actions())
        if (action->data().toUInt() == 40197)
            button = action;
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_TRUE(view->IsOverviewOpen());
    EXPECT_TRUE(button->isChecked());
    button->trigger();
    EXPECT_FALSE(view->IsOverviewOpen());
    EXPECT_FALSE(button->isChecked());
    // Closing the window itself clears the button too.
    button->trigger();
    view->GetOverviewWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->IsOverviewOpen());
    EXPECT_FALSE(button->isChecked());
}
