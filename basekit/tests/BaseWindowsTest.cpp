// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The foundation library's windows offscreen: progress bar, window placements, splash position,
/// status-bar panes, tool bar, scroll view commands and the simulation message box.
#include "basekit/MsgBoxes.h"
#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/NkMeter.h"
#include "basekit/gui/NkProgress.h"
#include "basekit/gui/NkScrollView.h"
#include "basekit/gui/NkSplashWnd.h"
#include "basekit/gui/NkStatusBar.h"
#include "basekit/gui/NkToolBar.h"
#include "basekit/gui/SimulationMsgBox.h"
#include "platform/WindowMessages.h"
#include "resources/sharedres/ResourceChain.h"
#include "testing/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// QApplication keeps a reference to argc and uses argv for as long as it lives, so all of them are
// static. The instance is made on the first call and never deleted; the tests share it, because a
// process can hold only one at a time.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "basekit_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

class BaseWindows : public testing::Test
{
protected:
    void SetUp() override { app(); }
    tav::test::TempHome home;
};

TEST_F(BaseWindows, ProgressBarAdvancesByCount)
{
    NkProgress progress("Loading physical properties", 10);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle().toStdString(), " Progress Report ");
    EXPECT_EQ(progress.itemText(1134), "Loading physical properties");
    const QRect bar = progress.GetBarRect();
    // The drawn bar is inset in its place holder: it starts one pixel further right and is three
    // pixels narrower.
    const QRect place = progress.item(1048)->geometry();
    EXPECT_EQ(bar.left(), place.left() + 1);
    EXPECT_EQ(bar.width(), place.width() - 3);
    EXPECT_EQ(progress.GetDrawnEdge(), bar.left());
    // An argument of 0 advances the count by one, while another value sets it: five calls give 5
    // of 10, and the 6 passed below makes it 6, not 11.
    for (int i = 0; i < 5; ++i)
        progress.UpdateProgress(0);
    EXPECT_EQ(progress.GetCount(), 5u);
    EXPECT_EQ(progress.GetDrawnEdge(), bar.left() + bar.width() * 5 / 10);
    // The repaint starts 4 pixels left of the old edge, to redraw the frame's right side.
    progress.UpdateProgress(6);
    EXPECT_EQ(progress.GetLastRepaint().left(), bar.left() + bar.width() * 5 / 10 - 4);
    // A value that maps to the same pixel repaints nothing.
    const int edge = progress.GetDrawnEdge();
    progress.UpdateProgress(6);
    EXPECT_EQ(progress.GetDrawnEdge(), edge);
    EXPECT_TRUE(progress.GetLastRepaint().isEmpty());
    // Escape does not cancel the window.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&progress, &escape);
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(BaseWindows, ProgressWithLongCountsDoesNotWrap)
{
    NkProgress progress(43162u, 40000000u);
    EXPECT_EQ(progress.itemText(1134), "Please Wait...\n\nLoading physical properties");
    // At a bar width of 300 the product 20000000 * 300 is 6000000000, which does not fit in 32
    // bits; the edge must still land in the middle.
    progress.UpdateProgress(20000000u);
    const QRect bar = progress.GetBarRect();
    EXPECT_EQ(progress.GetDrawnEdge(), bar.left() + bar.width() / 2);
}

TEST_F(BaseWindows, PlacementOfDialogsAndFrames)
{
    SetSysString("WindowPlacement", "Dlg", "120, 80");
    SetSysString("WindowPlacement", "Frame", "120, 80");
    tav::res::ResourceDialog dialog(213);
    dialog.setGeometry(10, 20, 300, 200);
    // A dialog is only moved, because its size belongs to its template; the plain widget below is
    // resized instead.
    CWindowPlacement().Restore("Dlg", &dialog);
    EXPECT_EQ(dialog.pos(), QPoint(120, 80));
    EXPECT_EQ(dialog.size(), QSize(300, 200));

    QWidget frame;
    frame.move(10, 20);
    frame.resize(500, 400); // right 510, bottom 420 stay
    // The lower right corner stays where it was, so the new size is 510 - 120 = 390 by 420 - 80 =
    // 340.
    CWindowPlacement().Restore("Frame", &frame);
    EXPECT_EQ(frame.pos(), QPoint(120, 80));
    EXPECT_EQ(frame.size(), QSize(390, 340));

    QWidget unsaved;
    unsaved.move(33, 44);
    unsaved.resize(50, 60);
    // With no entry under this name the widget keeps both position and size.
    CWindowPlacement().Restore("Nothing", &unsaved);
    EXPECT_EQ(unsaved.pos(), QPoint(33, 44));
    EXPECT_EQ(unsaved.size(), QSize(50, 60));

    // Saving writes left, top, right and bottom, with the right and bottom edges exclusive: 120 +
    // 390 = 510 and 80 + 340 = 420. QRect::right() would give 509.
    CWindowPlacement().Save("Frame", &frame);
    std::string text;
    GetSysString(text, "WindowPlacement", "Frame");
    EXPECT_EQ(text, "120, 80, 510, 420");
}

// A place saved on a larger screen, or on one that is gone, is brought onto this screen, as far
// as needed: the window keeps its size and stays as near to the saved place as it can.
TEST_F(BaseWindows, PlacementSavedOffTheScreenIsBroughtOntoIt)
{
    QRect screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens |= screen->availableGeometry();
    // The saved left edge lies 1970 pixels beyond the rightmost screen, so the test works with
    // whatever screens the platform offers.
    SetSysString("WindowPlacement", "Far", std::to_string(screens.right() + 1970) + ", 40");
    tav::res::ResourceDialog dialog(213);
    dialog.setGeometry(10, 20, 300, 200);
    CWindowPlacement().Restore("Far", &dialog);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    const QRect frame(dialog.pos(), dialog.size());
    // The united rectangle can cover gaps between screens of different sizes, so the window has to
    // fit completely into a single one.
    bool onOne = false;
    for (const QScreen* screen : QGuiApplication::screens())
        onOne = onOne || screen->availableGeometry().contains(frame);
    EXPECT_TRUE(onOne) << frame.x() << ", " << frame.y();
    // The smallest move that helps leaves the window flush with the right edge; the saved top of
    // 40 is kept unless the usable area starts lower.
    EXPECT_EQ(frame.right(), screens.right()) << "moved further than needed";
    EXPECT_EQ(frame.top(), std::max(40, screens.top()));
}

TEST_F(BaseWindows, SplashIsCentred)
{
    // Half of the space left over on each axis: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
    EXPECT_EQ(NkSplashWnd::CenteredPosition({1024, 768}, {400, 300}), QPoint(312, 234));
    tav::res::ResourceModule pictures("pictures");
    pictures.addBitmap({115, "", 400, 300, 0, 0, 0x800000, 0xFFFFFF, "TAVRINO"});
    // The module must be in scope before the splash is built, since the window takes its size from
    // bitmap 115.
    tav::res::ResourceScope scope(&pictures);
    NkSplashWnd splash(115, true);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(400, 300));
}

TEST_F(BaseWindows, MeterTicksWithItsOwnIdentifier)
{
    QObject window;
    std::vector<unsigned> ticks;
    // Takes one identifier from the shared counter, so the meter created next must hold the
    // following one.
    const unsigned first = GetNextTimerID();
    NkMeter meter(
        &window, [&](unsigned id) { ticks.push_back(id); }, 1);
    EXPECT_EQ(meter.GetMeterID(), first + 1);
    // Timers fire only while events are processed; waiting for events lets the loop sleep until
    // the first tick.
    while (ticks.empty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(ticks.front(), meter.GetMeterID());
}

TEST_F(BaseWindows, StatusBarPanes)
{
    QMainWindow frame;
    auto* bar = new NkStatusBar;
    // An empty list is refused, and the same bar can still be built afterwards.
    EXPECT_FALSE(bar->CreateCustomStatusBar(&frame, nullptr, 0));
    const unsigned panes[] = {0, NkPaneJob, NkPaneMemLoad, NkPaneCaps};
    ASSERT_TRUE(bar->CreateCustomStatusBar(&frame, panes, 4));
    EXPECT_EQ(bar->GetClockTimerID(), 0u); // no clock pane, no timer
    EXPECT_TRUE(bar->GetPane(NkPaneJob)->text().startsWith(" Job  "));
    EXPECT_TRUE(bar->GetPane(NkPaneMemLoad)->text().startsWith(" MemLoad: "));
    EXPECT_EQ(bar->GetPane(NkPaneCaps)->frameShadow(), QFrame::Raised); // off: popped out
    NkStatusBar::SetToggleQuery([](unsigned id) { return id == NkPaneCaps; });
    // Called directly so that the test need not wait for the periodic update to pick up the new
    // query.
    bar->UpdatePanes();
    EXPECT_EQ(bar->GetPane(NkPaneCaps)->frameShadow(), QFrame::Sunken); // on: pushed in
    // The query is static and shared by all status bars; clearing it brings back the default for
    // the bar below and for later tests.
    NkStatusBar::SetToggleQuery(nullptr);
    bar->showMessage("Ready");
    std::string text;
    bar->GetPane0Text(text);
    EXPECT_EQ(text, "Ready");

    QMainWindow second;
    auto* clocked = new NkStatusBar;
    const unsigned withClock[] = {0, NkPaneClock};
    ASSERT_TRUE(clocked->CreateCustomStatusBar(&second, withClock, 2));
    EXPECT_NE(clocked->GetClockTimerID(), 0u);
    // The clock text is filled while the bar is built, before any tick has been processed.
    EXPECT_FALSE(clocked->GetClockText().empty());
}

TEST_F(BaseWindows, ToolBarFromResource)
{
    QMainWindow frame;
    // On the heap because the frame owns the bar once it has been added.
    auto* bar = new NkToolBar(true);
    EXPECT_FALSE(bar->CreateCustomToolBar(&frame, 4242));
    ASSERT_TRUE(bar->CreateCustomToolBar(&frame, 17));
    std::vector<unsigned> ids;
    // Separators are recorded as 0, as in the resource, so one comparison checks both the ids and
    // the places of the gaps.
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0 : a->data().toUInt());
    EXPECT_EQ(ids, (std::vector<unsigned> {43506, 42884, 0, 57607, 0, 57670}));
    std::vector<long> commands;
    tav::setMessageSink([&](unsigned message, long w, long) {
        if (message == 0x0111)
            commands.push_back(w);
    });
    // The sink receives the post during trigger() itself, so the result can be checked without
    // processing events.
    bar->actions().front()->trigger();
    EXPECT_EQ(commands, (std::vector<long> {43506}));
    // The sink refers to a local vector and must be removed before that goes out of scope.
    tav::setMessageSink(nullptr);
}

// Records each command before handing it to the base class, so refused ids are recorded too, and
// counts the right button presses that reach the viewport.
class TestView : public NkScrollView
{
public:
    const unsigned* GetIndicators(unsigned& count) override
    {
        // Static because the caller gets a pointer to the array, which has to outlive the call.
        static const unsigned ids[] = {0, NkPaneJob};
        count = 2;
        return ids;
    }
    bool OnCommand(unsigned id) override
    {
        commands.push_back(id);
        return NkScrollView::OnCommand(id);
    }
    std::vector<unsigned> commands;
    int rightClicks = 0;

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            ++rightClicks;
        return NkScrollView::viewportEvent(event);
    }
};

TEST_F(BaseWindows, ScrollViewAcceleratorsAndForwarding)
{
    TestView view;
    view.resize(200, 100);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03");
    QApplication::sendEvent(&view, &copy);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &escape);
    EXPECT_EQ(view.commands, (std::vector<unsigned> {43506, 997}));
    // Runs the queue first, so that a press posted by the keys above is counted as well; both keys
    // together must give exactly one.
    QApplication::processEvents();
    EXPECT_EQ(view.rightClicks, 1);

    std::vector<long> forwarded;
    tav::setMessageSink([&](unsigned, long w, long) { forwarded.push_back(w); });
    // These commands go on to the main window under other numbers, 43011 as 57669 and 43170 as
    // 43138; an unknown id returns false and sends nothing.
    EXPECT_TRUE(view.OnCommand(43011));
    EXPECT_TRUE(view.OnCommand(43170));
    EXPECT_FALSE(view.OnCommand(12345));
    EXPECT_EQ(forwarded, (std::vector<long> {57669, 43138}));
    tav::setMessageSink(nullptr);

    // The corners are given in the wrong order: the result is put in order and then grown by 2 on
    // each side, so 10, 20, 30, 40 become 8, 18, 32, 42.
    EXPECT_EQ(view.LogRectToDevice(QRect(QPoint(30, 40), QPoint(10, 20))),
              QRect(QPoint(8, 18), QPoint(32, 42)));
    view.SetCursor(256u);
    ASSERT_TRUE(view.GetOwnCursor().has_value());
    view.SetCursor(Qt::CrossCursor);
    EXPECT_EQ(view.GetOwnCursor()->shape(), Qt::CrossCursor);
    // Goes back to the cursor that was set before the cross, the one loaded by number.
    view.RestoreCursor();
    EXPECT_EQ(view.GetOwnCursor()->shape(), Qt::BitmapCursor);
}

TEST_F(BaseWindows, SimulationBoxGoAndAbort)
{
    SimulationMsgBox::Install();
    SetSimulationInProgress(1);
    // Must be queued before BeepMsgBox, which blocks: the timer fires inside the box's own modal
    // loop and presses the button there.
    QTimer::singleShot(0, [] {
        auto* box = dynamic_cast<SimulationMsgBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), " Simulation MessageBox ");
        EXPECT_EQ(box->itemText(1055), "Column did not converge");
        box->itemAs<QPushButton>(990)->click();
    });
    EXPECT_EQ(BeepMsgBox("Column did not converge", 0, 0, 0), 6);
    // The simulation flag is not set again: Go left the simulation running, so the second message
    // uses the same box.
    QTimer::singleShot(0, [] {
        auto* box = dynamic_cast<SimulationMsgBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->itemAs<QPushButton>(991)->click();
    });
    EXPECT_EQ(BeepMsgBox("Column did not converge", 0, 0, 0), 7);
    // Abort does more than return 7: it raises the abort flag and ends the simulation.
    EXPECT_EQ(GetAbortFlag(), 1);
    EXPECT_FALSE(SimulationIsInProgress());
    // The flag and the installed box are process-wide, so both are reset for the tests that
    // follow.
    ClearAbortFlag();
    tav::setSimulationMsgBox(nullptr);
}

} // namespace
