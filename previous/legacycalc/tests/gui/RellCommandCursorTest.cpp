// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The wait cursor of the previous engine's commands over the current view, offscreen: the
/// hourglass while the command's routine runs, the view's own cursor again afterwards, also when
/// the routine fails.
#include "basekit/gui/NkScrollView.h"
#include "platform/Error.h"
#include "platform/qt/DocView.h"
#include "previous/legacycalc/RellCommandFrame.h"
#include "previous/legacycalc/gui/RellWindows.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

QApplication& cursorApp()
{
    static int argc = 1;
    static char name[] = "legacycalc_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

class CursorTestDoc : public CDocument
{
};

/// A drawing view without status panes.
class CursorTestScrollView : public NkScrollView
{
public:
    using NkScrollView::NkScrollView;
    const unsigned* GetIndicators(unsigned& count) override
    {
        count = 0;
        return nullptr;
    }
};

} // namespace

TEST(RellCommandCursor, TheHourglassStandsOverTheCurrentViewForTheWholeCommand)
{
    cursorApp();
    vq4::InstallRellCommandCursor();
    auto frame = std::make_unique<CMDIFrameWnd>();
    frame->resize(640, 480);
    frame->show();
    AfxGetApp()->SetMainWnd(frame.get());
    CursorTestDoc doc;
    auto* child = new CMDIChildWnd;
    auto* view = new CView;
    auto* scroll = new CursorTestScrollView(view);
    doc.AddView(view);
    child->SetActiveView(view);
    frame->AddChild(child);
    scroll->viewport()->setCursor(Qt::CrossCursor);

    Qt::CursorShape during = Qt::ArrowCursor;
    vq4::RunRellCommand(vq4::RellCommandReport::None, 0,
                        [&] { during = scroll->viewport()->cursor().shape(); });
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(scroll->viewport()->cursor().shape(), Qt::CrossCursor);

    vq4::RunRellCommand(vq4::RellCommandReport::None, 0, [&] {
        during = scroll->viewport()->cursor().shape();
        throw tav::Error("test", "the routine failed");
    });
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(scroll->viewport()->cursor().shape(), Qt::CrossCursor);

    doc.RemoveView(view);
    frame.reset();
    AfxGetApp()->SetMainWnd(nullptr);
}
