// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's clipboard transfers, scoped cursor, pop-up menu, fonts and title-bar
/// indicators, on real windows of the offscreen display.
#include "basekit/gui/NkScrollView.h"
#include "platform/qt/DocView.h"
#include "previous/basekit4/gui/Clipboard4.h"
#include "previous/basekit4/gui/NkTitleBar.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs clipboard transfers, window capture, the scoped cursor, the pop-up menu, fonts and
// title-bar indicators against live widgets, and checks what each leaves behind. The fixture tests
// call app() before they create a widget, because Qt needs its application object first. Small
// widget classes supply known pixels, a view without indicators and a frame that answers one
// command id. Clipboard, mouse grabber and main window are shared by the whole process, so the
// order of the steps inside a test matters. The last test is plain rectangle arithmetic and needs
// no application.
QApplication& app()
{
    // QApplication keeps a reference to argc and the argv pointer for its whole life, so both are
    // static like the instance itself.
    static int argc = 1;
    static char name[] = "basekit4_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// A window painted in one colour with a mark in its corner.
class Painted : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(20, 120, 200));
        // The mark shows where the picture's origin lies: a capture with a wrong offset would lose
        // the white at (2, 2), which the capture test reads along with the blue at (100, 60).
        p.fillRect(QRect(0, 0, 10, 10), Qt::white);
    }
};

class View : public NkScrollView
{
public:
    const unsigned* GetIndicators(unsigned& count) override
    {
        count = 0;
        return nullptr;
    }
};

/// A frame whose handler shows the indicator 9001 with a text, or hides it.
class Frame : public QMainWindow, public vq4::CFrameCmdUpdate
{
public:
    bool OnUpdateCmdUI(vq4::CCmdUI& ui) override
    {
        // False tells the caller that this frame does not handle the id, the same answer as having
        // no handler for it.
        if (ui.m_nID != 9001)
            return false;
        ui.SetText("Case A");
        // The text is set even while hidden, so only the enabled state separates the two cases.
        ui.Enable(show);
        return true;
    }
    // Restores the bare title whatever the argument, which gives the indicator texts a fixed base
    // to be appended to.
    void OnUpdateFrameTitle(bool) override { setWindowTitle("VQ4 Import - JOB1"); }
    bool show = true;
};

using PreviousWindows = PreviousHome;

} // namespace

TEST_F(PreviousWindows, TextsOnTheClipboard)
{
    app();
    Painted window;
    // A marker text: the empty string sent next must be refused with 0 and leave this in place.
    QGuiApplication::clipboard()->setText("before");
    EXPECT_EQ(vq4::SendStringToClipboard(std::string(), &window), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(vq4::SendStringToClipboard("12.5", &window), 1);
    std::string text;
    EXPECT_EQ(vq4::GetStringFromClipboard(text, &window), 1);
    EXPECT_EQ(text, "12.5");

    // An image carries no text, so the read must fail and must not touch the caller's string.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    text = "kept";
    EXPECT_EQ(vq4::GetStringFromClipboard(text, &window), 0);
    EXPECT_EQ(text, "kept");

    vq4::SetObjectUsingClipboard();
    EXPECT_EQ(vq4::IsObjectUsingClipboard(), 1);
    vq4::ClearObjectUsingClipboard();
    EXPECT_EQ(vq4::IsObjectUsingClipboard(), 0);
    EXPECT_EQ(vq4::FlushClipboard(&window), 1);
    // The flush leaves no formats behind, so the count is 0 although a text and an image were put
    // there before.
    EXPECT_EQ(vq4::TraceClipboardFormats(&window), 0);
}

TEST_F(PreviousWindows, WindowCaptureIsAPngOfItsSizeClippedToTheScreen)
{
    app();
    Painted window;
    // Without a frame the window's outer size equals its 200 by 120 contents, the size expected of
    // the picture.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(200, 120);
    window.move(0, 0);
    window.show();
    // Showing and painting happen through events; they must be handled before the pixels are
    // captured.
    QApplication::processEvents();
    ASSERT_EQ(vq4::SendDIBToClipboard(&window), 1);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("image/png"));
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(200, 120));
    EXPECT_EQ(png.pixelColor(100, 60), QColor(20, 120, 200));
    EXPECT_EQ(png.pixelColor(2, 2), QColor(Qt::white));

    // Past the right edge of the screen: captured up to the edge.
    const QRect screen = window.screen()->geometry();
    // QRect::right() is the last column inside the screen. On a screen 800 wide it is 799, the
    // window starts at 750, and columns 750 to 799 give the 50 expected below.
    window.move(screen.right() - 49, 0);
    QApplication::processEvents();
    ASSERT_EQ(vq4::SendDIBToClipboard(&window), 1);
    ASSERT_TRUE(
        png.loadFromData(QGuiApplication::clipboard()->mimeData()->data("image/png"), "PNG"));
    EXPECT_EQ(png.size(), QSize(50, 120));

    // Wholly off the screen: nothing, and the clipboard is empty.
    window.move(screen.right() + 500, screen.bottom() + 500);
    QApplication::processEvents();
    EXPECT_EQ(vq4::SendDIBToClipboard(&window), 0);
    EXPECT_EQ(vq4::TraceClipboardFormats(&window), 0);

    // A drawing of a view goes as SVG, with the view's size in hundredths of a millimetre.
    window.move(0, 0);
    // An empty drawing is refused with 0; the next call shows that a minimal one is accepted.
    EXPECT_EQ(vq4::SendMetaFileToClipboard(QByteArray(), &window), 0);
    EXPECT_EQ(vq4::SendMetaFileToClipboard("<svg xmlns='http://www.w3.org/2000/svg'/>", &window),
              1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
}

TEST_F(PreviousWindows, ScopedCursorCapturesAndRestores)
{
    app();
    View view;
    view.resize(100, 100);
    view.show();
    view.SetCursor(Qt::CrossCursor);
    {
        // The object needs a name to live until the closing brace; a temporary would release the
        // mouse at once. With cursor id 0 it grabs the mouse for the viewport and leaves the cross
        // cursor as it was.
        vq4::MouseCursor wait(&view, 0u, 0);
        EXPECT_EQ(QWidget::mouseGrabber(), view.viewport());
        EXPECT_EQ(view.GetOwnCursor()->shape(), Qt::CrossCursor);
    }
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    {
        // A named cursor changes the shape but takes no mouse grab, the reverse of the block
        // above.
        vq4::MouseCursor wait(&view, "IDC_WAIT", 0);
        EXPECT_EQ(view.GetOwnCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    // Only the disappearance of the wait cursor is checked, not which shape follows it.
    EXPECT_NE(view.GetOwnCursor()->shape(), Qt::WaitCursor);
}

TEST_F(PreviousWindows, PopupMenuOfStringResourcesAnswersTheChosenIndex)
{
    app();
    QMainWindow main;
    main.resize(400, 300);
    main.show();
    AfxGetApp()->SetMainWnd(&main);
    std::vector<std::string> labels;
    const std::vector<unsigned> ids = {43885, 43924};
    QPoint point(0, 0);
    // DoPopupMenu does not return until the menu is finished, so the choice is queued beforehand
    // and runs from the menu's own event loop. The second entry is made active and Return is sent
    // to it, hence the answer 1.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions().at(1));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    EXPECT_EQ(vq4::DoPopupMenu(labels, ids, point, -1), 1);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "Select column to be plotted");
    // The point passed as (0, 0) comes back as half of the 400 by 300 main window.
    EXPECT_EQ(point, QPoint(200, 150));

    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
    // Closing the menu without a choice answers -1 even with 0 as the last argument, so that
    // argument is not the answer for a dismissed menu.
    EXPECT_EQ(vq4::DoPopupMenu(labels, ids, point, 0), -1);
    // The main window is a local object, so the application must drop its pointer before the test
    // ends.
    AfxGetApp()->SetMainWnd(nullptr);
}

TEST_F(PreviousWindows, FontsAndTheScreenArea)
{
    app();
    useProfile();
    Painted device;
    const vq4::NkFont courier(&device, 20, -1, nullptr);
    EXPECT_STREQ(courier.GetLogFont().lfFaceName, "Courier");
    EXPECT_EQ(courier.GetLogFont().lfHeight, 20);
    EXPECT_EQ(courier.GetFont().pixelSize(), 20);
    const vq4::NkFont eight(&device, -1, -1, "Arial");
    EXPECT_STREQ(eight.GetLogFont().lfFaceName, "Courier New");
    // A height of -1 gives 8 points, stored as a negative height in whole pixels: at 96 dpi, 8 *
    // 96 / 72 is 10 after integer division, so -10.
    EXPECT_EQ(eight.GetLogFont().lfHeight, -(8 * device.logicalDpiY() / 72));
    // With this setting in place, a font created without a face name takes the configured one
    // instead of the Courier seen above.
    vq4::SetSysString("DefFont", "Liberation Mono");
    EXPECT_STREQ(vq4::NkFont(&device, 12, -1, nullptr).GetLogFont().lfFaceName, "Liberation Mono");
    EXPECT_EQ(vq4::NkRomanFont().lfPitchAndFamily, 0x10);
    EXPECT_STREQ(vq4::NkModernFont().lfFaceName, "Courier New");

    const QRect& area = vq4::GetScreenRect();
    EXPECT_FALSE(area.isEmpty());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(area));
}

TEST_F(PreviousWindows, TitleBarIndicators)
{
    app();
    Frame frame;
    // Sets the base title first, since the indicator text is joined to it after two spaces.
    frame.OnUpdateFrameTitle(true);
    vq4::NkTitleBar bar;
    const unsigned ids[] = {9001};
    EXPECT_EQ(bar.SetIndicators(ids, 1), 1);
    bar.OnIdleUpdate(&frame, 0);
    EXPECT_EQ(frame.windowTitle(), "VQ4 Import - JOB1  Case A");
    // A title the bar did not write: if it survives the next idle call, the bar skipped the update
    // because the indicator had not changed.
    frame.setWindowTitle("changed by hand");
    bar.OnIdleUpdate(&frame, 0); // nothing changed: the title is left alone
    EXPECT_EQ(frame.windowTitle(), "changed by hand");
    frame.show = false;
    bar.OnIdleUpdate(&frame, 0);
    EXPECT_EQ(frame.windowTitle(), "VQ4 Import - JOB1");

    // No handler: the indicator stays shown with an empty text.
    QMainWindow plain;
    plain.setWindowTitle("Plain");
    vq4::NkTitleBar other;
    other.SetIndicators(ids, 1);
    other.OnIdleUpdate(&plain, 0);
    // The two trailing spaces are the separator, followed by the empty text.
    EXPECT_EQ(plain.windowTitle(), "Plain  ");
}

TEST(PreviousPopupMenu, OpensAtTheFirstCornerOfTheShapeOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    struct Case
    {
        QRect shape;
        QPoint at;
        int alignment;
        const char* why;
    };
    // The corners given are inclusive, and the screen covers 0 to 999 by 0 to 799. In the second
    // case the top-right corner (200, -20) is off the screen, so (200, 30) is used. In the last,
    // (499, 399) is the screen's centre in whole numbers; the shape's own centre would be (500,
    // 400).
    const Case cases[] = {
        {QRect(QPoint(100, 100), QPoint(200, 150)),
         {200, 100},
         vq4::PopupLeftAlign,
         "the top-right corner, the menu to its right"},
        {QRect(QPoint(100, -20), QPoint(200, 30)),
         {200, 30},
         vq4::PopupLeftAlign,
         "above the screen: the bottom-right corner"},
        {QRect(QPoint(950, 100), QPoint(1050, 150)),
         {950, 100},
         vq4::PopupRightAlign,
         "near the right edge: the top-left corner, the menu to its left"},
        {QRect(QPoint(950, -20), QPoint(1050, 30)),
         {950, 30},
         vq4::PopupRightAlign,
         "near the top-right corner of the screen: the bottom-left corner"},
        {QRect(QPoint(-50, -50), QPoint(1050, 850)),
         {499, 399},
         vq4::PopupCenterAlign,
         "no corner on the screen: its centre, the menu centred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QPoint at;
        EXPECT_EQ(vq4::PopupMenuPlacement(c.shape, screen, at), c.alignment);
        EXPECT_EQ(at, c.at);
    }
}
