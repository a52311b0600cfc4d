// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The View menu's find and ID-box commands of the flowsheet window on the offscreen platform,
/// on the example job written by tavjob: Find UnitOps and Find Streams select the found unit or
/// stream alone at 150 % and name an unknown id in a message; the stream and unit ID boxes are
/// hidden and shown again without new boxes, none for feed and product symbols, the selection
/// kept.
#include "app/tests/gui/MainWindowJob.h"
#include "engine/MessageFile.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "flowsheet/DI_BitmapComp.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/FormRunner.h"
#include "platform/Strings.h"
#include "resources/sharedres/gui/ResourceDialog.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/StreamPrintout.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace view_commands_test {

int userId(const DI_Component* c)
{
    const auto* data = c ? dynamic_cast<const ZK_UserData*>(c->GetUserData()) : nullptr;
    return data ? data->GetId() : 0;
}

bool named(const DI_Component* c, const char* part)
{
    const auto* s = dynamic_cast<const DI_SymbolComp*>(c);
    return s && s->GetName().find(part) != std::string::npos;
}

class FlowsheetViewCommands : public tav::test::MainWindowJob
{
protected:
    FlowsheetViewCommands()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    std::vector<DI_Component*> children()
    {
        std::vector<DI_Component*> out;
        const std::unique_ptr<DI_Selection> list(job()->GetComponent()->GetChildren());
        for (POSITION pos = list->GetHeadPosition(); pos;)
            out.push_back(list->At(pos));
        return out;
    }
    DI_SymbolComp* unit(int id)
    {
        for (DI_Component* c : children())
            if (auto* s = dynamic_cast<DI_SymbolComp*>(c);
                s && userId(s) == id && !named(s, "_id") && !named(s, "Label"))
                return s;
        return nullptr;
    }
    DI_LinkComp* stream(int id)
    {
        for (DI_Component* c : children())
            if (auto* l = dynamic_cast<DI_LinkComp*>(c); l && userId(l) == id)
                return l;
        return nullptr;
    }
    std::vector<DI_Component*> selection()
    {
        std::vector<DI_Component*> out;
        if (DI_Selection* s = view()->GetSelection())
            for (POSITION pos = s->GetHeadPosition(); pos;)
                out.push_back(s->At(pos));
        return out;
    }
    /// Runs a command while its id dialog is answered with the texts in turn (an empty text
    /// cancels); a refused text leaves the dialog open for the next one.
    void runAnswering(unsigned id, std::vector<std::string> answers)
    {
        QTimer poll;
        poll.setInterval(10);
        size_t next = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog =
                dynamic_cast<tav::res::ResourceDialog*>(QApplication::activeModalWidget());
            if (!dialog || next >= answers.size())
                return;
            const std::string& text = answers[next++];
            titles.push_back(dialog->windowTitle().toStdString());
            if (text.empty()) {
                dialog->itemAs<QPushButton>(2)->click();
                return;
            }
            dialog->setItemText(id == 33007 ? 1050 : 1051, text);
            dialog->itemAs<QPushButton>(1)->click();
        });
        poll.start();
        EXPECT_TRUE(session->frame->OnCommand(id));
        poll.stop();
        QApplication::processEvents();
    }
    /// Whether the View menu holds the command with that text, enabled.
    bool inViewMenu(unsigned id, const char* text)
    {
        QAction* item = session->frame->FindMenuCommand(id);
        if (!item || item->text() != text || !session->frame->IsCommandEnabled(id))
            return false;
        for (QAction* top : session->frame->menuBar()->actions())
            if (top->menu() && top->menu()->title() == "&View" &&
                top->menu()->actions().contains(item))
                return true;
        return false;
    }

    /// A picture of the window in the job's folder (and in TAV_TEST_SHOTS when set, to be
    /// looked at); it is not empty.
    void shot(QWidget& window, const std::string& name)
    {
        const QImage image = window.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QString::fromStdString(folder + "/" + name + ".png")));
        if (const char* dir = std::getenv("TAV_TEST_SHOTS"))
            image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }

    /// A window point (pixels) on a diagram point.
    QPoint onDiagram(CPoint p)
    {
        view()->LPtoDP(&p, 1);
        const float zoom = view()->GetZoomLevel();
        return QPoint(int(std::lround(p.x * zoom)), int(std::lround(p.y * zoom)));
    }
    QPoint onStream(int id)
    {
        const std::vector<CPoint> v = stream(id)->GetVertices();
        return onDiagram(CPoint((v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2));
    }
    QPoint onUnit(int id)
    {
        const CRect box = unit(id)->GetBoundingRect();
        return onDiagram(CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    }
    void hover(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), view()->mapToGlobal(QPointF(p)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &move);
    }
    /// Lets the tooltip delay pass: the events run until the view's tip timer, the one way a
    /// tip comes up later, has ended (it ran out, or it was stopped), then once more for what
    /// its end posted. With no timer running there is nothing to wait for.
    void waitTip()
    {
        QElapsedTimer clock;
        clock.start();
        while (view()->IsTooltipTimerActive() && clock.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
    bool tipShown() { return view()->GetTooltipWindow()->isVisible(); }
    std::string tipText() { return view()->GetTooltipWindow()->text().toStdString(); }

    /// A second job in its own window: a feed heated in one exchanger.
    void openTargetJob()
    {
        const std::string other = home.path() + "/jobs/TARGET";
        const std::string description =
            home.writeFile("target.txt", "job TARGET\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                                         "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                                         "unit 1 HTXR in 1 out 2 set 4=600\n");
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" +
                                    other + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str())));
        ASSERT_TRUE(session->frame->OpenStartupJob(other + "/TARGET.vqx"));
        QApplication::processEvents();
    }

    std::vector<std::string> titles;
};

/// What a printout writes for one item into a tool tip, as its own routine prints it, without
/// the line ends at its end.
std::string printedForTip(const std::function<void()>& print)
{
    ToolTipString.clear();
    WritingToolTip = 1;
    print();
    WritingToolTip = 0;
    std::string text;
    text.swap(ToolTipString);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST_F(FlowsheetViewCommands, FindSelectsTheUnitOrStreamAloneAt150PercentAndNamesAnUnknownId)
{
    session->frame->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_TRUE(inViewMenu(33007, "Find UnitOps"));
    EXPECT_TRUE(inViewMenu(33008, "Find Streams"));
    DI_SymbolComp* drum = unit(3);
    DI_LinkComp* liquid = stream(5);
    ASSERT_NE(drum, nullptr);
    ASSERT_NE(liquid, nullptr);

    // A zoom other than 100 % first: the find reaches 150 % from any level.
    ASSERT_TRUE(session->frame->OnCommand(22784)); // 200 %
    runAnswering(33007, {"3"});
    EXPECT_EQ(titles.back(), "Unit Operation ID");
    EXPECT_NEAR(view()->GetZoomLevel(), 1.5, 1e-5);
    EXPECT_EQ(selection(), std::vector<DI_Component*> {drum});
    // The unit is in the part of the drawing the window shows.
    CRect box = drum->GetBoundingRect();
    view()->LPtoDP(&box);
    const CRect visible = view()->GetVisibleRect();
    EXPECT_TRUE(visible.PtInRect(CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2)))
        << visible.left << "," << visible.top << " " << visible.right << "," << visible.bottom;
    shot(*session->frame, "found-unit");

    runAnswering(33008, {"5"});
    EXPECT_EQ(titles.back(), "Edit stream ID");
    EXPECT_NEAR(view()->GetZoomLevel(), 1.5, 1e-5);
    EXPECT_EQ(selection(), std::vector<DI_Component*> {liquid});

    // Unknown ids: the message, the selection and the zoom as they were.
    ASSERT_TRUE(session->frame->OnCommand(22775)); // 100 %
    runAnswering(33007, {"42"});
    runAnswering(33008, {"99"});
    EXPECT_EQ(boxes, (std::vector<std::string> {"Unit Op 42 not found.", "Stream 99 not found."}));
    EXPECT_EQ(selection(), std::vector<DI_Component*> {liquid});
    EXPECT_NEAR(view()->GetZoomLevel(), 1.0, 1e-6);

    // Out of range or not a number is refused and the dialog stays; Cancel and 0 do nothing.
    boxes.clear();
    runAnswering(33007, {"100001", "-1", "A1", ""});
    runAnswering(33007, {"0"});
    EXPECT_EQ(boxes, (std::vector<std::string> {"Please enter an integer between 0 and 100000.",
                                                "Please enter an integer between 0 and 100000.",
                                                "Please enter an integer."}));
    EXPECT_EQ(selection(), std::vector<DI_Component*> {liquid});
    EXPECT_NEAR(view()->GetZoomLevel(), 1.0, 1e-6);
    // 100000 is accepted (and is no unit of the job).
    boxes.clear();
    runAnswering(33007, {"100000"});
    EXPECT_EQ(boxes, std::vector<std::string> {"Unit Op 100000 not found."});
}

TEST_F(FlowsheetViewCommands, OverviewWindowShowsTheWholeDiagramWithTheVisiblePartFramed)
{
    session->frame->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OnCommand(22784)); // 200 %
    ASSERT_TRUE(session->frame->OnCommand(40197));
    ASSERT_TRUE(view()->IsOverviewOpen());
    QWidget* overview = view()->GetOverviewWindow();
    EXPECT_EQ(overview->windowTitle(), "VQ5 Overview Window");
    QApplication::processEvents();
    const QImage picture = overview->grab().toImage();
    shot(*overview, "overview");
    // The whole page shrunk into it (the drawing sits in its upper left corner) with the
    // dotted frame of the visible part: dark pixels there.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
    // Zooming out shows more of the diagram: the frame grows.
    ASSERT_TRUE(session->frame->OnCommand(22774)); // 50 %
    QApplication::processEvents();
    const QImage wider = overview->grab().toImage();
    int darkWider = 0;
    for (int y = 0; y < wider.height(); ++y)
        for (int x = 0; x < wider.width(); ++x)
            darkWider += qGray(wider.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(darkWider, dark);
    // The window made smaller shows less of the diagram: the overview is repainted with it.
    struct Repaints : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::UpdateRequest || e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } repaints;
    QApplication::processEvents();
    overview->installEventFilter(&repaints);
    session->frame->resize(700, 500);
    QApplication::processEvents();
    overview->removeEventFilter(&repaints);
    EXPECT_GT(repaints.count, 0) << "the overview was not repainted after the resize";
    // The same command closes it.
    ASSERT_TRUE(session->frame->OnCommand(40197));
    EXPECT_FALSE(view()->IsOverviewOpen());
}

TEST_F(FlowsheetViewCommands, EachFurtherPasteOfOneCopyLandsTenFurtherOn)
{
    ASSERT_TRUE(session->frame->OnCommand(32778)); // Flowsheet mode
    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    const CRect original = drum->GetBoundingRect();
    const auto copyDrum = [&] {
        auto* chosen = new DI_Selection(view());
        chosen->AddTail(drum);
        view()->SetSelection(chosen);
        ASSERT_TRUE(session->frame->OnCommand(DI_View::EditCopyCommand));
    };
    const auto pasteAndOffset = [&]() -> CPoint {
        EXPECT_TRUE(session->frame->OnCommand(DI_View::EditPasteCommand));
        for (DI_Component* c : selection())
            if (auto* s = dynamic_cast<DI_SymbolComp*>(c); s && !named(s, "_id")) {
                const CRect r = s->GetBoundingRect();
                EXPECT_NE(userId(s), 3) << "a pasted unit gets a new id";
                return CPoint(r.left - original.left, r.top - original.top);
            }
        ADD_FAILURE() << "nothing pasted";
        return CPoint();
    };
    copyDrum();
    EXPECT_EQ(pasteAndOffset(), CPoint(10, 10));
    EXPECT_EQ(pasteAndOffset(), CPoint(20, 20));
    EXPECT_EQ(pasteAndOffset(), CPoint(30, 30));
    // A new copy starts again at 10.
    copyDrum();
    EXPECT_EQ(pasteAndOffset(), CPoint(10, 10));
}

TEST_F(FlowsheetViewCommands, IdBoxesOfAllStreamsAndUnitsAreHiddenAndShownAgain)
{
    for (unsigned id : {35041u, 35042u, 35043u, 35044u})
        EXPECT_NE(session->frame->FindMenuCommand(id), nullptr) << id;
    EXPECT_TRUE(inViewMenu(35041, "Show Stream IDs"));
    EXPECT_TRUE(inViewMenu(35042, "Hide Stream IDs"));
    EXPECT_TRUE(inViewMenu(35043, "Show Unit Op IDs"));
    EXPECT_TRUE(inViewMenu(35044, "Hide Unit Op IDs"));

    const auto boxesOf = [&](const char* kind) {
        std::map<DI_Component*, DI_Component*> out; // owner -> box
        for (DI_Component* c : children()) {
            const bool streams = std::string(kind) == "strm_id";
            if ((streams && dynamic_cast<DI_LinkComp*>(c)) ||
                (!streams && dynamic_cast<DI_SymbolComp*>(c) && userId(c) > 0 && !named(c, "_id") &&
                 !named(c, "Label") && !named(c, "feed") && !named(c, "product")))
                out[c] = job()->FindIDComp(c);
        }
        return out;
    };
    const auto hidden = [](const std::map<DI_Component*, DI_Component*>& m, int flag) {
        for (const auto& [owner, box] : m)
            if (!box || box->GetHiddenFlag() != flag)
                return false;
        return true;
    };

    // A selection made first is the selection afterwards.
    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    auto* chosen = new DI_Selection(view());
    chosen->AddTail(drum);
    view()->SetSelection(chosen);

    // Every stream and unit gets its box (the ones missing are made), and keeps it.
    ASSERT_TRUE(session->frame->OnCommand(35041));
    ASSERT_TRUE(session->frame->OnCommand(35043));
    const auto streams = boxesOf("strm_id");
    const auto units = boxesOf("unit_id");
    EXPECT_EQ(streams.size(), 9u);
    EXPECT_EQ(units.size(), 5u);
    EXPECT_TRUE(hidden(streams, 0));
    EXPECT_TRUE(hidden(units, 0));
    for (const auto& [link, box] : streams)
        EXPECT_EQ(tav::GetFlowsheetCompID(box), -userId(link));
    for (const auto& [symbol, box] : units)
        EXPECT_EQ(tav::GetFlowsheetCompID(box), userId(symbol));
    // No box for a feed or product symbol.
    for (DI_Component* c : children()) {
        if (named(c, "feed") || named(c, "product")) {
            EXPECT_EQ(job()->FindIDComp(c), nullptr);
        }
    }
    const size_t count = children().size();
    shot(*view(), "id-boxes");

    ASSERT_TRUE(session->frame->OnCommand(35042));
    EXPECT_TRUE(hidden(streams, 1));
    EXPECT_TRUE(hidden(units, 0));
    ASSERT_TRUE(session->frame->OnCommand(35044));
    EXPECT_TRUE(hidden(units, 1));
    shot(*view(), "id-boxes-hidden");
    EXPECT_EQ(children().size(), count); // hiding deletes nothing

    ASSERT_TRUE(session->frame->OnCommand(35041));
    ASSERT_TRUE(session->frame->OnCommand(35043));
    EXPECT_EQ(boxesOf("strm_id"), streams); // the same boxes, no new ones
    EXPECT_EQ(boxesOf("unit_id"), units);
    EXPECT_TRUE(hidden(streams, 0));
    EXPECT_TRUE(hidden(units, 0));
    EXPECT_EQ(children().size(), count);
    EXPECT_EQ(selection(), std::vector<DI_Component*> {drum});
}

// The tip of a unit goes with the unit: deleted while its tip shows, or before its delay
// ended, it leaves no tip on the screen.
TEST_F(FlowsheetViewCommands, TipOfADeletedUnitGoesWithIt)
{
    session->frame->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OnCommand(32778)); // Flowsheet mode
    ASSERT_NE(BrowseFlowsheetInfo, 0);
    const unsigned delay = view()->GetWait();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "waiting");
        const int id = shown ? 3 : 2;
        ASSERT_NE(unit(id), nullptr);
        // The tip to be shown comes up after 20 ms instead of 300 (the view's own setting).
        view()->SetWait(shown ? 20 : delay);
        hover(onUnit(id));
        ASSERT_EQ(view()->GetTooltipItem(), id);
        if (shown) {
            waitTip();
            ASSERT_TRUE(tipShown());
        }
        auto* chosen = new DI_Selection(view());
        chosen->AddTail(unit(id));
        view()->SetSelection(chosen);
        ASSERT_TRUE(session->frame->OnCommand(DI_View::EditClearCommand));
        QApplication::processEvents();
        ASSERT_EQ(unit(id), nullptr);
        EXPECT_FALSE(tipShown());
        waitTip();
        EXPECT_FALSE(tipShown()) << "a tip came up for the deleted unit";
    }
}

// A tip tells what the item holds when it is shown: the drum's tip of before the run goes when
// the run ends, and the next one gives the drum's printout after the run, its results in it.
TEST_F(FlowsheetViewCommands, ATipOfBeforeTheRunGoesWhenTheRunEnds)
{
    session->frame->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_NE(BrowseFlowsheetInfo, 0);
    view()->SetWait(20);
    short drum = 3;
    const std::string before = printedForTip([&] { prneqp(1, &drum, 1); });
    hover(onUnit(3));
    waitTip();
    ASSERT_TRUE(tipShown());
    // Never run, the drum's printout comes under the words that say it was not calculated.
    const std::string never = tipText();
    EXPECT_EQ(never.rfind("Not calculated: ", 0), 0u) << never;
    EXPECT_TRUE(never.size() > before.size() &&
                never.compare(never.size() - before.size(), before.size(), before) == 0)
        << never;
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    QApplication::processEvents();
    EXPECT_FALSE(tipShown()) << "the tip of before the run stays: " << tipText();
    const std::string after = printedForTip([&] { prneqp(1, &drum, 1); });
    EXPECT_NE(after, before) << "the run wrote the drum's results";
    hover(QPoint(3, 3));
    hover(onUnit(3));
    waitTip();
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(tipText(), after);
}

TEST_F(FlowsheetViewCommands, TipOfAStreamShowsItsStreamPrintoutAndOfAUnitItsEquipmentPrintout)
{
    session->frame->resize(1000, 700);
    QApplication::processEvents();
    ASSERT_NE(view()->GetTooltipWindow(), nullptr);
    ASSERT_NE(BrowseFlowsheetInfo, 0); // the job's quick view is on
    // The tips come up after 20 ms instead of the view's 300 (its own setting), but for the
    // pointer that moves before the delay ended.
    const unsigned delay = view()->GetWait();
    view()->SetWait(20);
    short feed = 1;
    const std::string feedText =
        printedForTip([&] { prnstr(1, &feed, 1, short(Get_Comp_FlowUnits() + 1), 0, 0); });
    // The feed's printout: several rows, its id among them.
    EXPECT_GT(std::count(feedText.begin(), feedText.end(), '\n'), 5) << feedText;
    EXPECT_NE(feedText.find('1'), std::string::npos);
    // The example's feed is at 300 K and 30 bar; the job shows F and psia: 300 x 1.8 - 459.67 =
    // 80.33 F and 30 x 14.50377 = 435.113 psia (1 bar = 14.50377 psi, by hand).
    EXPECT_NE(feedText.find("80.33"), std::string::npos) << feedText;
    EXPECT_NE(feedText.find("435.11"), std::string::npos) << feedText;

    // A stream: item 100000 + its id, shown once the delay has passed.
    hover(onStream(1));
    EXPECT_EQ(view()->GetCurrentFlyBy(), 100001);
    EXPECT_EQ(view()->GetTooltipItem(), 100001);
    EXPECT_TRUE(view()->IsTooltipTimerActive());
    EXPECT_FALSE(tipShown());
    waitTip();
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(tipText(), feedText);
    EXPECT_FALSE(view()->IsTooltipTimerActive());
    shot(*view()->GetTooltipWindow(), "stream-tip");

    // Off every item: the tip is hidden at once and the timer finds nothing.
    hover(QPoint(3, 3));
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(view()->GetCurrentFlyBy(), -1);
    waitTip();
    EXPECT_FALSE(tipShown());

    // A unit: item = its id, the equipment printout.
    short drum = 3;
    const std::string drumText = printedForTip([&] { prneqp(1, &drum, 1); });
    EXPECT_FALSE(drumText.empty());
    hover(onUnit(3));
    EXPECT_EQ(view()->GetTooltipItem(), 3);
    waitTip();
    ASSERT_TRUE(tipShown());
    const std::string drumTip = tipText();
    EXPECT_EQ(drumTip.rfind("Not calculated: ", 0), 0u) << drumTip;
    EXPECT_NE(drumTip.find("\n" + drumText), std::string::npos) << drumTip;
    hover(QPoint(3, 3));

    // The pointer moved on the item before the delay ended: nothing is shown.
    view()->SetWait(delay);
    hover(onStream(1));
    hover(onStream(1) + QPoint(1, 0));
    QTimer::singleShot(50, [&] { hover(onStream(1) + QPoint(2, 0)); });
    QElapsedTimer clock;
    clock.start();
    bool seen = false;
    // The last move restarts the delay; until it ends no tip.
    while (clock.elapsed() < 300) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        seen = seen || tipShown();
    }
    EXPECT_FALSE(seen);
    hover(QPoint(3, 3));
    view()->SetWait(20);

    // With the quick view off, nothing is shown.
    ASSERT_TRUE(session->frame->OnCommand(32865));
    EXPECT_EQ(BrowseFlowsheetInfo, 0);
    hover(onStream(1));
    waitTip();
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(view()->GetCurrentFlyBy(), -1);
    ASSERT_TRUE(session->frame->OnCommand(32865));
}

/// The drawing's top-level components of a job window.
std::vector<DI_Component*> drawingOf(CLoggerDoc* doc)
{
    std::vector<DI_Component*> out;
    const std::unique_ptr<DI_Selection> list(doc->GetComponent()->GetChildren());
    for (POSITION pos = list->GetHeadPosition(); pos;)
        out.push_back(list->At(pos));
    return out;
}

/// A drag over and a drop on a view with the keys held: the effect it accepted (IgnoreAction
/// when it refused the drop).
Qt::DropAction dropOn(DI_View* target, QMimeData* mime, QPoint at, Qt::KeyboardModifiers keys)
{
    const Qt::DropAction over = target->OnDragOver(mime, keys);
    const Qt::DropAction dropped = target->OnDrop(mime, keys, at);
    if (dropped != Qt::IgnoreAction) {
        EXPECT_EQ(over, dropped);
    }
    return dropped;
}

// Components dragged over a view show their outline: a rectangle of their extent whose grab
// point follows the pointer, gone when the drag leaves; data without its extent is dragged as
// an empty rectangle at the pointer, and data of another kind shows none.
TEST_F(FlowsheetViewCommands, DraggedComponentsShowTheirOutlineUnderThePointer)
{
    ASSERT_TRUE(view()->OnCmdMsg(32778)); // Flowsheet mode
    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    auto* chosen = new DI_Selection(view());
    chosen->AddTail(drum);
    view()->SetSelection(chosen);
    const CRect box = drum->GetBoundingRect();
    const CPoint grab(box.left + 5, box.top + 7);
    std::unique_ptr<QMimeData> mime(view()->MakeDragData(grab));
    ASSERT_NE(mime, nullptr);
    view()->EndDragOut(Qt::IgnoreAction);
    CSize extent, offset;
    ASSERT_TRUE(DI_View::GetCompInfo(mime.get(), extent, &offset));
    EXPECT_EQ(extent, CSize(box.Width(), box.Height()));
    EXPECT_EQ(offset, CSize(5, 7));

    const float zoom = view()->GetZoomLevel();
    auto outline = [&] {
        DI_DragManip* drag = view()->GetDragManip();
        CRect r;
        if (drag && drag->GetRubberband())
            drag->GetRubberband()->GetBounds(r);
        r.NormalizeRect();
        return r;
    };
    const QPoint at(200, 150);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view(), &enter);
    ASSERT_NE(view()->GetDragManip(), nullptr);
    const CPoint p(int(at.x() / zoom), int(at.y() / zoom));
    CRect expected(p.x - 5, p.y - 7, p.x - 5 + box.Width(), p.y - 7 + box.Height());
    EXPECT_EQ(outline(), expected);
    const QPoint later(260, 190);
    QDragMoveEvent move(later, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view(), &move);
    const CPoint q(int(later.x() / zoom), int(later.y() / zoom));
    expected.OffsetRect(q.x - p.x, q.y - p.y);
    EXPECT_EQ(outline(), expected);
    QDragLeaveEvent leave;
    QApplication::sendEvent(view(), &leave);
    EXPECT_EQ(view()->GetDragManip(), nullptr);

    // Without the extent: an empty rectangle at the pointer.
    QMimeData bare;
    bare.setData(DI_View::DiagramMimeType, mime->data(DI_View::DiagramMimeType));
    EXPECT_FALSE(DI_View::GetCompInfo(&bare, extent, &offset));
    EXPECT_EQ(extent, CSize(0, 0));
    EXPECT_EQ(offset, CSize(0, 0));
    QDragEnterEvent bareEnter(at, Qt::CopyAction, &bare, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view(), &bareEnter);
    ASSERT_NE(view()->GetDragManip(), nullptr);
    EXPECT_EQ(outline(), CRect(p.x, p.y, p.x, p.y));
    QDragLeaveEvent leaveAgain;
    QApplication::sendEvent(view(), &leaveAgain);
    QMimeData text;
    text.setText("not components");
    QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view(), &other);
    EXPECT_EQ(view()->GetDragManip(), nullptr);
}

TEST_F(FlowsheetViewCommands, DragAndDropBetweenTwoJobWindowsMovesCopiesOrIsRefused)
{
    openTargetJob();
    CLoggerDoc* source = job();
    ASSERT_EQ(session->frame->JobDocuments().size(), 2u);
    CLoggerDoc* target = session->frame->JobDocuments()[1];
    DI_View* from = session->frame->FrameOf(source)->GetActiveView();
    DI_View* to = session->frame->FrameOf(target)->GetActiveView();
    // The drawings are changed in Flowsheet mode only: in Simulation mode a drop is refused.
    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    const auto selectDrum = [&] {
        auto* chosen = new DI_Selection(from);
        chosen->AddTail(drum);
        from->SetSelection(chosen);
    };
    selectDrum();
    const CRect box = drum->GetBoundingRect();
    const CPoint grab((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const QPoint at(300, 300);
    const size_t sourceCount = drawingOf(source).size();
    const size_t targetCount = drawingOf(target).size();
    {
        std::unique_ptr<QMimeData> mime(from->MakeDragData(grab));
        ASSERT_NE(mime, nullptr);
        EXPECT_EQ(dropOn(to, mime.get(), at, Qt::NoModifier), Qt::IgnoreAction);
        from->EndDragOut(Qt::IgnoreAction);
    }
    EXPECT_EQ(drawingOf(target).size(), targetCount);
    ASSERT_TRUE(from->OnCmdMsg(32778));
    ASSERT_TRUE(to->OnCmdMsg(32778));
    ASSERT_EQ(source->GetSimulationMode(), 0);
    ASSERT_EQ(target->GetSimulationMode(), 0);
    EXPECT_EQ(to->DropEffect(Qt::NoModifier), Qt::CopyAction);
    EXPECT_TRUE(to->acceptDrops());

    struct Case
    {
        const char* what;
        Qt::KeyboardModifiers keys;
        Qt::DropAction effect;
        bool arrives;
        bool leavesSource;
    };
    const Case cases[] = {
        {"control and shift refused", Qt::ControlModifier | Qt::ShiftModifier, Qt::IgnoreAction,
         false, false},
        {"copy from another window by default", Qt::NoModifier, Qt::CopyAction, true, false},
        {"copy with control", Qt::ControlModifier, Qt::CopyAction, true, false},
        {"move with alt", Qt::AltModifier, Qt::MoveAction, true, true},
    };
    size_t expectedTarget = targetCount;
    size_t expectedUnits = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        selectDrum();
        std::unique_ptr<QMimeData> mime(from->MakeDragData(grab));
        ASSERT_NE(mime, nullptr);
        EXPECT_TRUE(from->IsDragStartedHere());
        const Qt::DropAction effect = dropOn(to, mime.get(), at, c.keys);
        EXPECT_EQ(effect, c.effect);
        from->EndDragOut(effect);
        EXPECT_FALSE(from->IsDragStartedHere());
        const std::vector<DI_Component*> now = drawingOf(target);
        if (c.arrives) {
            // The drum (with its ID box and label) under a new id of the target job.
            EXPECT_GT(now.size(), expectedTarget);
            expectedTarget = now.size();
            ++expectedUnits;
        } else {
            EXPECT_EQ(now.size(), expectedTarget);
        }
        const std::vector<DI_Component*> left = drawingOf(source);
        const bool drumThere = std::find(left.begin(), left.end(), drum) != left.end();
        EXPECT_EQ(drumThere, !c.leavesSource);
        if (!c.leavesSource) {
            EXPECT_EQ(left.size(), sourceCount);
        }
        // Every unit of the target has an id of its own.
        std::set<int> ids;
        for (DI_Component* d : drawingOf(target))
            if (dynamic_cast<DI_SymbolComp*>(d) && userId(d) > 0 && !named(d, "_id") &&
                !named(d, "Label") && !named(d, "feed") && !named(d, "product"))
                ids.insert(userId(d));
        EXPECT_EQ(ids.size(), expectedUnits);
    }
    // The move's deletion is one action: one Undo brings the drum and its streams back.
    EXPECT_LT(drawingOf(source).size(), sourceCount);
    ASSERT_TRUE(from->OnCmdMsg(DI_View::EditUndoCommand));
    EXPECT_EQ(drawingOf(source).size(), sourceCount);

    // A unit dragged with its streams: the streams arrive too, drawn, with new ids.
    {
        DI_SymbolComp* again = unit(3);
        ASSERT_NE(again, nullptr);
        auto* chosen = new DI_Selection(from);
        chosen->AddTail(again);
        chosen->AddTail(stream(4));
        chosen->AddTail(stream(5));
        from->SetSelection(chosen);
        size_t linksBefore = 0;
        for (DI_Component* d : drawingOf(target))
            linksBefore += dynamic_cast<DI_LinkComp*>(d) ? 1 : 0;
        std::unique_ptr<QMimeData> mime(from->MakeDragData(grab));
        EXPECT_EQ(dropOn(to, mime.get(), QPoint(300, 500), Qt::ControlModifier), Qt::CopyAction);
        from->EndDragOut(Qt::CopyAction);
        std::set<int> streamIds;
        size_t linksAfter = 0;
        for (DI_Component* d : drawingOf(target))
            if (dynamic_cast<DI_LinkComp*>(d)) {
                ++linksAfter;
                streamIds.insert(userId(d));
            }
        EXPECT_EQ(linksAfter, linksBefore + 2);
        EXPECT_EQ(streamIds.size(), linksAfter) << "each stream has an id of its own";
        ++expectedUnits;
        expectedTarget = drawingOf(target).size();
    }
    shot(*to, "dropped-into-target");

    // Within one view: a plain drag moves the selection by one undoable move; nothing is
    // deleted when the drag ends.
    drum = unit(3);
    ASSERT_NE(drum, nullptr);
    selectDrum();
    const CRect before = drum->GetBoundingRect();
    {
        std::unique_ptr<QMimeData> mime(from->MakeDragData(grab));
        // Let go 40 window pixels right of and 20 below the grab point, at 100 %.
        ASSERT_NEAR(from->GetZoomLevel(), 1.0, 1e-6);
        CPoint p = grab;
        from->LPtoDP(&p, 1);
        EXPECT_EQ(dropOn(from, mime.get(), QPoint(p.x + 40, p.y + 20), Qt::NoModifier),
                  Qt::MoveAction);
        from->EndDragOut(Qt::MoveAction);
    }
    CRect after = drum->GetBoundingRect();
    CSize shift(40, 20);
    from->DPtoLP(&shift);
    EXPECT_EQ(after.left - before.left, shift.cx);
    EXPECT_EQ(after.top - before.top, shift.cy);
    EXPECT_EQ(drawingOf(source).size(), sourceCount);
    ASSERT_TRUE(from->OnCmdMsg(DI_View::EditUndoCommand));
    EXPECT_EQ(drum->GetBoundingRect(), before);

    // An unreadable payload changes nothing and says so.
    boxes.clear();
    QMimeData broken;
    broken.setData(DI_View::DiagramMimeType, QByteArray("not a drawing"));
    EXPECT_EQ(dropOn(to, &broken, at, Qt::ControlModifier), Qt::IgnoreAction);
    EXPECT_EQ(drawingOf(target).size(), expectedTarget);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The diagram cannot be read from the dropped data", 0), 0u)
        << boxes[0];
}

// The drum dropped as a copy with its two outlets, whose far ends (the splitter and the
// vapour product) stay behind: the copied streams leave the new drum and end loose, and nothing
// is drawn at the drawing's top-left corner, where no component lies.
TEST_F(FlowsheetViewCommands, DropOfAUnitWithLooseStreamEndsDrawsNothingAtTheCorner)
{
    ASSERT_TRUE(session->frame->OnCommand(32778)); // Flowsheet mode
    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    const auto corner = [&] {
        view()->repaint();
        const QImage image = view()->grab().toImage();
        const QPoint origin = onDiagram(CPoint(0, 0));
        return image.copy(std::max(0, origin.x()), std::max(0, origin.y()), 60, 60);
    };
    for (DI_Component* c : drawingOf(job())) {
        const CRect r = c->GetBoundingRect();
        ASSERT_FALSE(r.left < 60 && r.top < 60) << "the corner is empty before the drop";
    }
    const QImage before = corner();
    auto* chosen = new DI_Selection(view());
    chosen->AddTail(drum);
    chosen->AddTail(stream(4));
    chosen->AddTail(stream(5));
    view()->SetSelection(chosen);
    const CRect box = drum->GetBoundingRect();
    const size_t count = drawingOf(job()).size();
    std::unique_ptr<QMimeData> mime(
        view()->MakeDragData(CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2)));
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(dropOn(view(), mime.get(), QPoint(500, 420), Qt::ControlModifier), Qt::CopyAction);
    view()->EndDragOut(Qt::CopyAction);
    ASSERT_GT(drawingOf(job()).size(), count);
    for (DI_Component* c : drawingOf(job())) {
        const CRect r = c->GetBoundingRect();
        EXPECT_FALSE(r.left < 60 && r.top < 60)
            << "a component reaches the corner: " << r.left << "," << r.top;
    }
    EXPECT_EQ(corner(), before) << "something is drawn at the corner";
    // The copied streams start on the new drum.
    for (DI_Component* c : drawingOf(job()))
        if (auto* link = dynamic_cast<DI_LinkComp*>(c); link && userId(link) > 9) {
            DI_SymbolComp* copy = link->GetSourceSymbol();
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, drum);
            CRect r = copy->GetBoundingRect();
            r.InflateRect(4, 4);
            EXPECT_TRUE(r.PtInRect(link->GetVertices().front())) << "stream " << userId(link);
        }
}

/// The streams the engine's up-call reports for a unit: inlets positive, outlets negative.
std::vector<short> connections(int unit)
{
    short type = 0;
    std::vector<short> ids(30, 0);
    XGet_Flowsheet_IO_Streams(short(unit), &type, ids.data());
    ids.erase(std::find(ids.begin(), ids.end(), short(0)), ids.end());
    return ids;
}

TEST_F(FlowsheetViewCommands, InsertUnitSplitsTheStreamAroundAValvePlacedFromThePalette)
{
    ASSERT_TRUE(view()->OnCmdMsg(32778)); // Flowsheet mode: the main palette is shown
    ASSERT_EQ(job()->GetSimulationMode(), 0);
    const auto select = [&](std::vector<DI_Component*> chosen) {
        auto* list = new DI_Selection(view());
        for (DI_Component* c : chosen)
            list->AddTail(c);
        view()->SetSelection(list);
    };
    // The right-button menu offers Insert unit for one stream selected alone.
    const auto insertItem = [&]() -> QAction* {
        const QPoint at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view()->mapToGlobal(QPointF(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
        QMenu* menu = view()->GetContextMenu();
        if (!menu)
            return nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Insert unit" && a->data().toUInt() == DI_View::InsertUnitCommand)
                return a;
        return nullptr;
    };
    struct Enabling
    {
        const char* what;
        std::vector<DI_Component*> chosen;
        bool enabled;
    };
    for (const Enabling& c :
         {Enabling {"nothing selected", {}, false}, Enabling {"a unit", {unit(3)}, false},
          Enabling {"a stream and a unit", {stream(3), unit(3)}, false},
          Enabling {"one stream", {stream(3)}, true}}) {
        SCOPED_TRACE(c.what);
        select(c.chosen);
        QAction* item = insertItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.enabled);
    }

    // Stream 3 runs from the cooler (unit 2) to the drum (unit 3).
    DI_LinkComp* old = stream(3);
    ASSERT_NE(old, nullptr);
    DI_SymbolComp* cooler = old->GetSourceSymbol();
    DI_SymbolComp* drum = old->GetTargetSymbol();
    ASSERT_EQ(cooler, unit(2));
    ASSERT_EQ(drum, unit(3));
    const std::vector<CPoint> oldVertices = old->GetVertices();
    // The stream's name, shown in its label, as Edit Name leaves it.
    ASSERT_NE(job()->PasteStreamLabel(old, "COOLED"), nullptr);
    const std::string label = job()->LabelText(old);
    ASSERT_EQ(label, "COOLED");
    const size_t before = children().size();
    EXPECT_EQ(connections(2), (std::vector<short> {2, -3}));
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));

    const auto leftClick = [&](QPoint at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), view()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view(), &event);
        }
        QApplication::processEvents();
    };
    // A click on the drawing without a symbol placed abandons the insertion: nothing changes,
    // though a unit was placed (by a paste) before the command.
    {
        select({unit(5)});
        ASSERT_TRUE(view()->OnCmdMsg(DI_View::EditCopyCommand));
        ASSERT_TRUE(view()->OnCmdMsg(DI_View::EditPasteCommand));
        ASSERT_TRUE(view()->OnCmdMsg(DI_View::EditUndoCommand));
        ASSERT_TRUE(view()->OnCmdMsg(DI_View::EditUndoCommand));
        ASSERT_EQ(children().size(), before);
        select({old});
        QAction* item = insertItem();
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(view()->IsInsertPending());
        leftClick(QPoint(620, 520));
        EXPECT_FALSE(view()->IsInsertPending());
        EXPECT_EQ(stream(3), old);
        EXPECT_EQ(old->GetTargetSymbol(), drum);
        EXPECT_EQ(children().size(), before);
    }

    boxes.clear();
    select({old});
    QAction* item = insertItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(boxes, std::vector<std::string> {"Please select a new symbol from palette."});
    EXPECT_TRUE(view()->IsInsertPending());
    EXPECT_FALSE(view()->OnUpdateViewInsertunit()) << "no second insertion while one is pending";

    // The valve tile of the shipped main palette, then a click on the drawing.
    auto* tiles = dynamic_cast<ZK_Palette*>(view()->GetMainPalette()->palette());
    ASSERT_NE(tiles, nullptr);
    unsigned valveTile = 0;
    for (int i = 0; i < tiles->GetTileCount(); ++i)
        if (tiles->GetTileTooltip(tiles->GetItemID(i)) == "Valve")
            valveTile = tiles->GetItemID(i);
    ASSERT_NE(valveTile, 0u);
    ASSERT_TRUE(view()->OnCmdMsg(valveTile));
    leftClick(QPoint(620, 520));
    EXPECT_FALSE(view()->IsInsertPending());

    // Stream 3 now ends at the valve's inlet with its label; stream 10 (1 to 9 are taken)
    // leaves the valve's outlet for the drum.
    DI_LinkComp* into = stream(3);
    DI_LinkComp* out = stream(10);
    ASSERT_NE(into, nullptr);
    ASSERT_NE(out, nullptr);
    DI_SymbolComp* valve = into->GetTargetSymbol();
    ASSERT_NE(valve, nullptr);
    EXPECT_GT(tav::GetUnitTypeFromSymbolName(valve->GetName()), 0);
    const int valveId = userId(valve);
    EXPECT_EQ(valveId, 6) << "the smallest free unit id";
    EXPECT_EQ(into->GetSourceSymbol(), cooler);
    EXPECT_EQ(into->GetVertices().front(), oldVertices.front());
    EXPECT_EQ(job()->LabelText(into), label);
    EXPECT_EQ(out->GetSourceSymbol(), valve);
    EXPECT_EQ(out->GetTargetSymbol(), drum);
    EXPECT_EQ(out->GetVertices().back(), oldVertices.back());
    EXPECT_EQ(job()->LabelText(out), "");
    for (DI_LinkComp* piece : {into, out}) {
        const std::vector<CPoint> v = piece->GetVertices();
        for (size_t i = 1; i < v.size(); ++i)
            EXPECT_TRUE(v[i].x == v[i - 1].x || v[i].y == v[i - 1].y) << "orthogonal route";
        EXPECT_NE(job()->FindIDComp(piece), nullptr) << "each piece has its ID box";
    }
    // The records the engine reads agree with the drawing.
    EXPECT_EQ(connections(valveId), (std::vector<short> {3, -10}));
    EXPECT_EQ(connections(2), (std::vector<short> {2, -3}));
    EXPECT_EQ(connections(3), (std::vector<short> {10, -4, -5}));
    shot(*view(), "unit-inserted");

    // Undone step by step, the drawing comes back as it was, the records with it.
    for (int step = 0; step < 12 && (stream(10) || unit(valveId)); ++step)
        ASSERT_TRUE(view()->OnCmdMsg(DI_View::EditUndoCommand));
    EXPECT_EQ(stream(10), nullptr);
    EXPECT_EQ(unit(valveId), nullptr);
    DI_LinkComp* back = stream(3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSourceSymbol(), cooler);
    EXPECT_EQ(back->GetTargetSymbol(), drum);
    EXPECT_EQ(back->GetVertices(), oldVertices);
    EXPECT_EQ(job()->LabelText(back), label);
    EXPECT_EQ(children().size(), before);
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));
    EXPECT_TRUE(connections(valveId).empty());
}

/// What the drawing is, component by component, to compare it before and after an Undo: each
/// top-level component's class, id, name and box, and a stream's vertices (or, when routes may
/// differ, only its ends) and end symbols' ids.
std::multiset<std::string> drawingSignature(CLoggerDoc* doc, bool routes = true)
{
    std::multiset<std::string> out;
    for (DI_Component* c : drawingOf(doc)) {
        std::ostringstream line;
        const CRect r = c->GetBoundingRect();
        line << c->GetRuntimeClass()->m_lpszClassName << " " << userId(c);
        if (routes || !dynamic_cast<DI_LinkComp*>(c))
            line << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        if (auto* s = dynamic_cast<DI_SymbolComp*>(c))
            line << " " << s->GetName();
        if (auto* link = dynamic_cast<DI_LinkComp*>(c)) {
            std::vector<CPoint> vertices = link->GetVertices();
            if (!routes && vertices.size() > 2)
                vertices.erase(vertices.begin() + 1, vertices.end() - 1);
            for (const CPoint& v : vertices)
                line << " (" << v.x << "," << v.y << ")";
            line << " from " << userId(link->GetSourceSymbol()) << " to "
                 << userId(link->GetTargetSymbol());
        }
        out.insert(line.str());
    }
    return out;
}

/// Whether the engine's unit record stands (its parameter k, 1-based, in value).
float unitParameter(int id, int k)
{
    EBUFFER record {};
    return tav::findUnitRec(short(id), record) ? record.params[k - 1] : -1.0f;
}

/// An item of the right-button menu or of its submenus.
QAction* menuItem(QMenu* menu, unsigned id)
{
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* inner = menuItem(a->menu(), id))
                return inner;
        } else if (!a->isSeparator() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

class FlowsheetRerouteAndSwap : public FlowsheetViewCommands
{
protected:
    void SetUp() override
    {
        FlowsheetViewCommands::SetUp();
        ASSERT_TRUE(view()->OnCmdMsg(32778)); // Flowsheet mode: the main palette is shown
        ASSERT_EQ(job()->GetSimulationMode(), 0);
    }
    void select(std::vector<DI_Component*> chosen)
    {
        auto* list = new DI_Selection(view());
        for (DI_Component* c : chosen)
            list->AddTail(c);
        view()->SetSelection(list);
    }
    /// The right-button menu's item of a command (the menu opened on the selection).
    QAction* contextItem(unsigned id)
    {
        const QPoint at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view()->mapToGlobal(QPointF(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
        return menuItem(view()->GetContextMenu(), id);
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), view()->mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    }
    void leftClick(QPoint at)
    {
        mouse(QEvent::MouseMove, at);
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
        QApplication::processEvents();
    }
    /// The main palette's first tile whose symbol has the unit type (or, with a tip, that tip).
    unsigned tileOf(int type, const char* tip = nullptr)
    {
        auto* tiles = dynamic_cast<ZK_Palette*>(view()->GetMainPalette()->palette());
        if (!tiles)
            return 0;
        for (int i = 0; i < tiles->GetTileCount(); ++i) {
            const unsigned id = tiles->GetItemID(i);
            DI_SymbolComp* symbol = tiles->GetSymbolByID(id);
            if (!symbol)
                continue;
            if (tip ? tiles->GetTileTooltip(id) == tip
                    : tav::GetUnitTypeFromSymbolName(symbol->GetName()) == type)
                return id;
        }
        return 0;
    }
    /// Undoes step by step until the drawing is as given (at most 30 steps): the steps taken.
    int undoUntil(const std::multiset<std::string>& drawing)
    {
        int steps = 0;
        while (drawingSignature(job()) != drawing && steps < 30) {
            if (!view()->IsEditCommandEnabled(DI_View::EditUndoCommand))
                break;
            EXPECT_TRUE(session->frame->OnCommand(DI_View::EditUndoCommand));
            ++steps;
        }
        return steps;
    }
    CPoint pinCentre(DI_SymbolComp* symbol, bool inlet, size_t index)
    {
        std::vector<DI_PinComp*> inlets, outlets;
        tav::CollectSymbolPins(symbol, inlets, outlets);
        const std::vector<DI_PinComp*>& pins = inlet ? inlets : outlets;
        if (index >= pins.size())
            return CPoint(-1, -1);
        float x = 0, y = 0;
        pins[index]->GetCenter(x, y);
        return CPoint(int(std::lround(x)), int(std::lround(y)));
    }
};

TEST_F(FlowsheetRerouteAndSwap, ItemsAreEnabledForOneStreamOrOneUnitSelectedAlone)
{
    struct Case
    {
        const char* what;
        std::vector<DI_Component*> chosen;
        bool reroute, swap;
    };
    const Case cases[] = {
        {"nothing selected", {}, false, false},
        {"one unit", {unit(3)}, false, true},
        {"one stream", {stream(3)}, true, false},
        {"a stream and a unit", {stream(3), unit(3)}, false, false},
        {"two units", {unit(2), unit(3)}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.chosen);
        // One menu opened: both items are read from it.
        QAction* reroute = contextItem(DI_View::RerouteStreamCommand);
        QAction* swap = menuItem(view()->GetContextMenu(), DI_View::SwapUnitCommand);
        ASSERT_NE(reroute, nullptr);
        ASSERT_NE(swap, nullptr);
        EXPECT_EQ(reroute->text(), "Reroute stream");
        EXPECT_EQ(swap->text(), "Swap unit");
        EXPECT_EQ(reroute->isEnabled(), c.reroute);
        EXPECT_EQ(swap->isEnabled(), c.swap);
    }
}

TEST_F(FlowsheetRerouteAndSwap, RerouteDrawsTheStreamAgainUnderItsIdAndUndoBringsTheOldOneBack)
{
    DI_LinkComp* old = stream(3);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(job()->PasteStreamLabel(old, "COOLED"), nullptr);
    const std::multiset<std::string> before = drawingSignature(job());
    const std::vector<CPoint> oldVertices = old->GetVertices();
    DI_SymbolComp* cooler = unit(2);
    DI_SymbolComp* drum = unit(3);
    select({old});
    QAction* item = contextItem(DI_View::RerouteStreamCommand);
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The stream is gone and a new one is under way from its old start.
    EXPECT_EQ(stream(3), nullptr);
    EXPECT_EQ(view()->GetState(), DRAW_LINK);
    ASSERT_NE(view()->GetManipulator(), nullptr);
    EXPECT_TRUE(view()->IsRerouting());
    // The user bends it 60 units below the old route and ends it at the drum's inlet.
    const CPoint inlet = pinCentre(drum, true, 0);
    const CPoint bend((oldVertices.front().x + inlet.x) / 2, inlet.y + 60);
    leftClick(onDiagram(bend));
    leftClick(onDiagram(inlet));
    EXPECT_FALSE(view()->IsRerouting());
    EXPECT_EQ(view()->GetManipulator(), nullptr) << "no further stream is started";
    DI_LinkComp* again = stream(3);
    ASSERT_NE(again, nullptr) << "the stream drawn again has the old id";
    EXPECT_EQ(again->GetSourceSymbol(), cooler);
    EXPECT_EQ(again->GetTargetSymbol(), drum);
    EXPECT_EQ(again->GetVertices().front(), oldVertices.front());
    EXPECT_NE(again->GetVertices(), oldVertices);
    EXPECT_EQ(job()->LabelText(again), "COOLED") << "the label stays with the id";
    EXPECT_NE(job()->FindIDComp(again), nullptr);
    EXPECT_EQ(connections(2), (std::vector<short> {2, -3}));
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));
    shot(*view(), "stream-rerouted");
    EXPECT_GT(undoUntil(before), 0);
    EXPECT_EQ(drawingSignature(job()), before);
    ASSERT_NE(stream(3), nullptr);
    EXPECT_EQ(stream(3)->GetVertices(), oldVertices);
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));
}

TEST_F(FlowsheetRerouteAndSwap, SwapKeepsTheIdStreamsAndLabelsAndDataOfTheSameTypeUndoably)
{
    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    const int drumType = tav::GetUnitTypeFromSymbolName(drum->GetName());
    ASSERT_GT(drumType, 0);
    ASSERT_FLOAT_EQ(unitParameter(3, 3), 400.0f);
    ASSERT_NE(job()->PasteStreamLabel(stream(4), "VAPOUR"), nullptr);
    const std::multiset<std::string> before = drawingSignature(job());
    const size_t count = drawingOf(job()).size();

    // The first case: a symbol of the same unit type.
    select({drum});
    QAction* item = contextItem(DI_View::SwapUnitCommand);
    ASSERT_NE(item, nullptr);
    boxes.clear();
    item->trigger();
    EXPECT_EQ(boxes, std::vector<std::string> {"Please select a new symbol from palette."});
    EXPECT_TRUE(view()->IsSwapPending());
    EXPECT_FALSE(view()->IsEditCommandEnabled(DI_View::EditClearCommand))
        << "no delete while a swap waits";
    const unsigned same = tileOf(drumType);
    ASSERT_NE(same, 0u);
    ASSERT_TRUE(session->frame->OnCommand(same));
    leftClick(QPoint(620, 520));
    EXPECT_FALSE(view()->IsSwapPending());
    DI_SymbolComp* swapped = unit(3);
    ASSERT_NE(swapped, nullptr);
    EXPECT_NE(swapped, drum) << "a new symbol under the old id";
    EXPECT_FLOAT_EQ(unitParameter(3, 3), 400.0f) << "the same type keeps the unit's data";
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));
    for (int id : {3, 4, 5}) {
        SCOPED_TRACE(id);
        DI_LinkComp* link = stream(id);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(id == 3 ? link->GetTargetSymbol() : link->GetSourceSymbol(), swapped);
        EXPECT_NE(job()->FindIDComp(link), nullptr);
    }
    EXPECT_EQ(job()->LabelText(stream(4)), "VAPOUR");
    // The old symbol went with its ID box and name label; the new one has its ID box.
    EXPECT_NE(job()->FindIDComp(swapped), nullptr);
    EXPECT_EQ(job()->FindLabelComp(swapped), nullptr);
    EXPECT_EQ(drawingOf(job()).size(), count - 1);
    shot(*view(), "unit-swapped");
    EXPECT_GT(undoUntil(before), 0);
    EXPECT_EQ(drawingSignature(job()), before);
    EXPECT_EQ(unit(3), drum);
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));

    // The second case: a valve, one outlet for the drum's two. The stream on the drum's first
    // outlet pin goes to the valve's outlet; the other is deleted, only it.
    const CPoint firstOutlet = pinCentre(drum, false, 0);
    const int kept = stream(4)->GetVertices().front() == firstOutlet ? 4 : 5;
    const int dropped = kept == 4 ? 5 : 4;
    ASSERT_EQ(stream(dropped)->GetVertices().front(), pinCentre(drum, false, 1));
    select({drum});
    item = contextItem(DI_View::SwapUnitCommand);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    const unsigned valve = tileOf(0, "Valve");
    ASSERT_NE(valve, 0u);
    ASSERT_TRUE(session->frame->OnCommand(valve));
    leftClick(QPoint(620, 520));
    DI_SymbolComp* byValve = unit(3);
    ASSERT_NE(byValve, nullptr);
    EXPECT_NE(tav::GetUnitTypeFromSymbolName(byValve->GetName()), drumType);
    EXPECT_EQ(stream(dropped), nullptr);
    ASSERT_NE(stream(kept), nullptr);
    EXPECT_EQ(stream(kept)->GetSourceSymbol(), byValve);
    EXPECT_EQ(stream(3)->GetTargetSymbol(), byValve);
    EXPECT_NE(stream(4 + 5 - dropped), nullptr);
    EXPECT_EQ(connections(3), (std::vector<short> {3, short(-kept)}));
    EXPECT_FLOAT_EQ(unitParameter(3, 3), 0.0f) << "another type starts from a clean record";
    // Every other stream stays as it was.
    for (int id : {1, 2, 6, 7, 8, 9})
        EXPECT_NE(stream(id), nullptr) << id;
    EXPECT_GT(undoUntil(before), 0);
    EXPECT_EQ(drawingSignature(job()), before);
    EXPECT_EQ(connections(3), (std::vector<short> {3, -4, -5}));
}

TEST_F(FlowsheetRerouteAndSwap, ViewCommandsAreEnabledBySelectionModeAndRun)
{
    // The commands and who may run them: the diagram commands on the selection (align tops,
    // flip, rotate, front) want a selection on a drawing open for changes, pen and arrows
    // only the drawing open (without a selection they set what new components get); the
    // switches (grid, snap, redraw), find, zoom and the ID boxes are always there; reroute and
    // insert want one stream, swap one unit; delete a selection in Flowsheet mode, copy any.
    enum Rule
    {
        Always,
        Changes,
        Sets,
        OneStream,
        OneUnit,
        Deletes,
        Copies
    };
    const std::vector<std::pair<unsigned, Rule>> commands = {
        {53261, Changes},   {53271, Changes},   {53269, Changes}, {53250, Changes},
        {53284, Sets},      {53303, Sets},      {53253, Always},  {53252, Always},
        {40198, Always},    {33007, Always},    {53299, Always},  {35041, Always},
        {33011, OneStream}, {33013, OneStream}, {33012, OneUnit}, {57632, Deletes},
        {57634, Copies},
    };
    enum Selected
    {
        None,
        Unit,
        Stream
    };
    struct Situation
    {
        const char* what;
        Selected selected;
        bool flowsheet;
    };
    const Situation situations[] = {
        {"Flowsheet mode, nothing selected", None, true},
        {"Flowsheet mode, a unit", Unit, true},
        {"Flowsheet mode, a stream", Stream, true},
        {"Simulation mode, nothing selected", None, false},
        {"Simulation mode, a unit", Unit, false},
        {"Simulation mode, a stream", Stream, false},
    };
    const auto expected = [](Rule rule, Selected selected, bool editable) {
        switch (rule) {
        case Always:
            return true;
        case Changes:
        case Deletes:
            return selected != None && editable;
        case Sets:
            return editable;
        case OneStream:
            return selected == Stream && editable;
        case OneUnit:
            return selected == Unit && editable;
        case Copies:
            return selected != None;
        }
        return false;
    };
    const auto choose = [&](Selected selected) {
        if (selected == None)
            select({});
        else
            select({selected == Unit ? static_cast<DI_Component*>(unit(3)) : stream(3)});
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(session->frame->OnCommand(s.flowsheet ? 32778 : 32777));
        ASSERT_EQ(job()->GetSimulationMode(), s.flowsheet ? 0 : 1);
        choose(s.selected);
        for (const auto& [id, rule] : commands)
            EXPECT_EQ(session->frame->IsCommandEnabled(id), expected(rule, s.selected, s.flowsheet))
                << "command " << id;
        // The right-button menu of Flowsheet mode offers the same with the same rule.
        if (s.flowsheet && s.selected != None) {
            QAction* item = contextItem(53271);
            ASSERT_NE(item, nullptr);
            for (const auto& [id, rule] : commands) {
                if (QAction* a = menuItem(view()->GetContextMenu(), id)) {
                    EXPECT_EQ(a->isEnabled(), expected(rule, s.selected, true)) << "item " << id;
                }
            }
        }
    }

    // While a run goes on, nothing on the drawing is changed; the switches, find and zoom stay.
    ASSERT_TRUE(session->frame->OnCommand(32777));
    choose(Stream);
    std::map<unsigned, bool> during;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!during.empty() || while_run_sim() == 0)
            return;
        for (const auto& [id, rule] : commands)
            during[id] = session->frame->IsCommandEnabled(id);
    });
    watch.start();
    ASSERT_TRUE(session->frame->OnCommand(40083)); // Run All
    watch.stop();
    if (during.empty()) {
        ADD_FAILURE() << "the run let no event through";
    }
    for (const auto& [id, on] : during) {
        const Rule rule = std::find_if(commands.begin(), commands.end(), [id = id](const auto& c) {
                              return c.first == id;
                          })->second;
        EXPECT_EQ(on, rule == Always || rule == Copies) << "command " << id << " during the run";
    }

    // Check marks follow the settings: pen and arrows set without a selection, grid and snap.
    ASSERT_TRUE(session->frame->OnCommand(32778));
    choose(None);
    ASSERT_TRUE(session->frame->OnCommand(53286)); // Solid - 2
    ASSERT_TRUE(session->frame->OnCommand(53302)); // arrow at the source only
    ASSERT_NE(contextItem(53286), nullptr);
    QMenu* menu = view()->GetContextMenu();
    for (unsigned id : {53284u, 53286u, 53294u, 53300u, 53302u, 53301u, 53303u}) {
        QAction* a = menuItem(menu, id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isCheckable()) << id;
        EXPECT_EQ(a->isChecked(), id == 53286u || id == 53302u) << id;
    }
    EXPECT_TRUE(menuItem(menu, 53253)->isChecked()) << "the grid is shown";
    EXPECT_FALSE(menuItem(menu, 53252)->isChecked()) << "no snap";
    ASSERT_TRUE(session->frame->OnCommand(53252));
    ASSERT_TRUE(session->frame->OnCommand(53253));
    ASSERT_NE(contextItem(53253), nullptr);
    menu = view()->GetContextMenu();
    EXPECT_FALSE(menuItem(menu, 53253)->isChecked()) << "the grid hidden";
    EXPECT_FALSE(menuItem(menu, 53252)->isChecked()) << "snap shows only with the grid";
    ASSERT_TRUE(session->frame->OnCommand(53253));
    EXPECT_TRUE(menuItem(view()->GetContextMenu(), 53252) != nullptr);
    EXPECT_TRUE(view()->GetGridVisible());
    EXPECT_TRUE(view()->GetSnapToGrid());

    choose(Unit);
    // A rotation turns the drum's box a quarter round about its centre, and Undo turns it back.
    DI_SymbolComp* drum = unit(3);
    const CRect box = drum->GetBoundingRect();
    ASSERT_TRUE(session->frame->OnCommand(53269));
    const CRect turned = drum->GetBoundingRect();
    EXPECT_NEAR(turned.Width(), box.Height(), 2);
    EXPECT_NEAR(turned.Height(), box.Width(), 2);
    EXPECT_NEAR(turned.left + turned.right, box.left + box.right, 2);
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditUndoCommand));
    EXPECT_EQ(drum->GetBoundingRect(), box);
}

// The user presses on the drum and drags it to the window's edge: the drum leaves the window as
// a drag. Let go nowhere (the offscreen platform ends every drag at once), nothing changes; let go
// over a second job's window with Alt held, it is moved there: deleted from the source in one
// undoable action.
TEST_F(FlowsheetRerouteAndSwap, DraggingASelectionToTheWindowsEdgeStartsADragOutOfTheWindow)
{
    openTargetJob();
    CLoggerDoc* source = job();
    DI_View* from = view();
    ASSERT_EQ(session->frame->JobDocuments().size(), 2u);
    CLoggerDoc* target = session->frame->JobDocuments()[1];
    DI_View* to = session->frame->FrameOf(target)->GetActiveView();
    ASSERT_TRUE(to->OnCmdMsg(32778));
    ASSERT_EQ(source->GetSimulationMode(), 0);

    DI_SymbolComp* drum = unit(3);
    ASSERT_NE(drum, nullptr);
    const CRect box = drum->GetBoundingRect();
    // A symbol's streams are routed anew when it moves: they are compared by their ends.
    const std::multiset<std::string> before = drawingSignature(source, false);
    const size_t targetCount = drawingOf(target).size();
    // Press on the drum, then move right in steps of 20 pixels until the drag leaves.
    const auto gesture = [&] {
        auto* chosen = new DI_Selection(from);
        chosen->AddTail(unit(3));
        from->SetSelection(chosen);
        const QPoint start = onUnit(3);
        const int edge = int(float(from->GetVisibleRect().right) * from->GetZoomLevel());
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), from->mapToGlobal(QPointF(at)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(from, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        int steps = 0;
        // A short first step starts the drag of the selection, as a hand's does.
        send(QEvent::MouseMove, start + QPoint(4, 0), Qt::LeftButton);
        for (int x = start.x() + 20; x < edge + 40 && from->GetState() != READY; x += 20, ++steps)
            send(QEvent::MouseMove, QPoint(x, start.y()), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(edge, start.y()), Qt::NoButton);
        QApplication::processEvents();
        return steps;
    };

    // Let go outside every window.
    EXPECT_GT(gesture(), 1) << "the drum followed the mouse before it left";
    EXPECT_EQ(from->GetState(), READY);
    EXPECT_FALSE(from->IsDragStartedHere());
    EXPECT_EQ(drawingSignature(source, false), before) << "the drum is back where it was";
    EXPECT_EQ(drawingOf(target).size(), targetCount);

    // Let go over the second window with Alt: the platform delivers the drag there.
    int offered = 0;
    DI_View::SetDragRunner([&](QDrag& drag) {
        ++offered;
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, drag.mimeData(), Qt::LeftButton,
                              Qt::AltModifier);
        QApplication::sendEvent(to, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, drag.mimeData(),
                        Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(to, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    gesture();
    DI_View::SetDragRunner(nullptr);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(unit(3), nullptr) << "moved out of the source";
    EXPECT_GT(drawingOf(target).size(), targetCount) << "and into the target";
    ASSERT_TRUE(
        session->frame->FrameOf(source)->GetActiveView()->OnCmdMsg(DI_View::EditUndoCommand));
    EXPECT_EQ(drawingSignature(source, false), before) << "one Undo brings the drum back";
    ASSERT_NE(unit(3), nullptr);
    EXPECT_EQ(unit(3)->GetBoundingRect(), box);
}

// The drum and the splitter copied with the stream between them: the paste brings both units
// under new ids and the stream between the copies, drawn, under a new id of its own; the pasted
// units' records name their own pasted stream.
// After a paste the pasted streams' ID boxes are brought to the front of the drawing (drawn
// over every stream), the pasted units carry their ID boxes, and bringing the boxes forward is
// one undoable step whatever the number of boxes.
TEST_F(FlowsheetRerouteAndSwap, APasteBringsItsIdBoxesToTheFrontInOneStep)
{
    select({unit(2), unit(3), unit(4), stream(3), stream(5)});
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditCopyCommand));
    DI_Global* global = job()->GetGlobal();
    DI_Component* root = view()->GetRootComponent();
    const int undoBefore = global->UndoCount(root);
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditPasteCommand));
    // The paste, its move and one bring-to-front.
    EXPECT_EQ(global->UndoCount(root), undoBefore + 3);
    const std::vector<DI_Component*> drawing = drawingOf(job());
    std::map<DI_Component*, std::size_t> order;
    std::size_t lastLink = 0;
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        order[drawing[i]] = i;
        if (dynamic_cast<DI_LinkComp*>(drawing[i]))
            lastLink = i;
    }
    int pastedLinks = 0, pastedUnits = 0;
    for (DI_Component* c : drawing) {
        if (auto* link = dynamic_cast<DI_LinkComp*>(c); link && userId(link) > 9) {
            ++pastedLinks;
            DI_Component* box = job()->FindIDComp(link);
            ASSERT_NE(box, nullptr) << "stream " << userId(link);
            EXPECT_GT(order[box], lastLink)
                << "the box of stream " << userId(link) << " is drawn under a stream";
        } else if (auto* symbol = dynamic_cast<DI_SymbolComp*>(c); symbol && userId(symbol) > 5 &&
                                                                   !named(symbol, "_id") &&
                                                                   !named(symbol, "Label")) {
            ++pastedUnits;
            EXPECT_NE(job()->FindIDComp(symbol), nullptr) << "unit " << userId(symbol);
        }
    }
    EXPECT_EQ(pastedLinks, 2);
    EXPECT_EQ(pastedUnits, 3);
    // One undo takes the boxes back to where they were, the next the move, the next the paste.
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditUndoCommand));
    EXPECT_EQ(global->UndoCount(root), undoBefore + 2);
}

TEST_F(FlowsheetRerouteAndSwap, APastedStreamJoinsThePastedUnitsBetweenWhichItRan)
{
    select({unit(3), unit(4), stream(5)});
    size_t links = 0;
    for (DI_Component* c : drawingOf(job()))
        links += dynamic_cast<DI_LinkComp*>(c) ? 1 : 0;
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditCopyCommand));
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditPasteCommand));
    std::vector<DI_LinkComp*> pasted;
    for (DI_Component* c : drawingOf(job()))
        if (auto* link = dynamic_cast<DI_LinkComp*>(c); link && userId(link) > 9)
            pasted.push_back(link);
    ASSERT_EQ(pasted.size(), 1u) << "one new stream";
    DI_LinkComp* copy = pasted.front();
    EXPECT_EQ(userId(copy), 10);
    DI_SymbolComp* from = copy->GetSourceSymbol();
    DI_SymbolComp* to = copy->GetTargetSymbol();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(userId(from), 6);
    EXPECT_EQ(userId(to), 7);
    EXPECT_EQ(connections(6), (std::vector<short> {-10}));
    EXPECT_EQ(connections(7), (std::vector<short> {10}));
    EXPECT_NE(job()->FindIDComp(copy), nullptr);
    // Drawn: its ends lie on the copies.
    for (const auto& [symbol, end] : {std::pair {from, copy->GetVertices().front()},
                                      std::pair {to, copy->GetVertices().back()}}) {
        CRect r = symbol->GetBoundingRect();
        r.InflateRect(4, 4);
        EXPECT_TRUE(r.PtInRect(end));
    }
    size_t after = 0;
    for (DI_Component* c : drawingOf(job()))
        after += dynamic_cast<DI_LinkComp*>(c) ? 1 : 0;
    EXPECT_EQ(after, links + 1);
    shot(*view(), "stream-pasted-with-units");
}

// Zoom to Fit shows the whole drawing; the right-button menu while a stream is drawn stops it;
// the engine's stream names reach the labels; a set of streams is coloured, the others of that
// colour turned black again.
TEST_F(FlowsheetRerouteAndSwap, FitStopDrawingLabelsAndStreamColours)
{
    ASSERT_TRUE(session->frame->IsCommandEnabled(DI_View::ZoomToFitCommand));
    ASSERT_TRUE(session->frame->OnCommand(DI_View::ZoomToFitCommand));
    CRect drawing = job()->GetComponent()->GetBoundingRect();
    view()->LPtoDP(&drawing);
    const CRect visible = view()->GetVisibleRect();
    EXPECT_TRUE(visible.PtInRect(CPoint(drawing.left, drawing.top)) &&
                visible.PtInRect(CPoint(drawing.right - 1, drawing.bottom - 1)))
        << "the drawing " << drawing.left << "," << drawing.top << "," << drawing.right << ","
        << drawing.bottom << " within " << visible.left << "," << visible.top << ","
        << visible.right << "," << visible.bottom;
    // It fills the window across or down, but for the margin of 6 units.
    const double fill = std::max(double(drawing.Width()) / visible.Width(),
                                 double(drawing.Height()) / visible.Height());
    EXPECT_GT(fill, 0.9);

    // The stream tile, then the right-button menu: only Stop drawing stream, which ends it.
    auto* tiles = dynamic_cast<ZK_Palette*>(view()->GetMainPalette()->palette());
    ASSERT_NE(tiles, nullptr);
    unsigned streamTile = 0;
    for (int i = 0; i < tiles->GetTileCount(); ++i)
        if (tiles->GetTileTooltip(tiles->GetItemID(i)) == "Stream")
            streamTile = tiles->GetItemID(i);
    ASSERT_NE(streamTile, 0u);
    ASSERT_TRUE(session->frame->OnCommand(streamTile));
    ASSERT_EQ(view()->GetState(), DRAW_LINK);
    QAction* stop = contextItem(DI_View::StopDrawingStreamCommand);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "Stop drawing stream");
    EXPECT_EQ(view()->GetContextMenu()->actions().size(), 1);
    stop->trigger();
    EXPECT_EQ(view()->GetState(), READY);

    // Names from the engine: a label made, then its text replaced in place.
    view()->OnUpdateStreamLabel(3, "COLD");
    DI_SymbolComp* label = job()->FindLabelComp(stream(3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(job()->LabelText(stream(3)), "COLD");
    view()->OnUpdateStreamLabel(3, "COLDER");
    EXPECT_EQ(job()->FindLabelComp(stream(3)), label);
    EXPECT_EQ(job()->LabelText(stream(3)), "COLDER");
    const size_t count = drawingOf(job()).size();
    view()->OnUpdateStreamLabel(42, "NONE");
    EXPECT_EQ(drawingOf(job()).size(), count);

    // Colours: 3 and 5 red, then only 5: 3 is black again.
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    const COLORREF red = RGB(255, 0, 0);
    const auto colourOf = [&](int id) { return stream(id)->GetGraphic()->GetPenColor(); };
    const std::int16_t both[] = {3, 5};
    view()->ChangeStreamColors(both, 2, &red);
    EXPECT_EQ(colourOf(3), catalog->GetColor(255, 0, 0));
    EXPECT_EQ(colourOf(5), catalog->GetColor(255, 0, 0));
    EXPECT_NE(colourOf(4), catalog->GetColor(255, 0, 0));
    const std::int16_t five[] = {5};
    view()->ChangeStreamColors(five, 1, &red);
    EXPECT_EQ(colourOf(3), catalog->GetColor(0, 0, 0));
    EXPECT_EQ(colourOf(5), catalog->GetColor(255, 0, 0));
    view()->ChangeStreamColors(five, 1, nullptr);
    EXPECT_EQ(colourOf(5), catalog->GetColor(255, 0, 0)) << "no colour changes nothing";
    shot(*view(), "fit-labels-colours");
}

// Import Bitmap: a file that does not begin with "BM" is reported and changes nothing; a picture
// is placed where the user presses next.
TEST_F(FlowsheetRerouteAndSwap, ImportBitmapPlacesAPictureAndRefusesAFileThatIsNone)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const std::string picture = folder + "/picture.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    const std::string fake = home.writeFile("fake.bmp", "XM this is no picture at all, 40 bytes..");
    const auto importing = [&](const std::string& path) {
        bool chosen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Offered until the dialog takes it (its folder may still be loading), the name typed
            // into its name box as a user types it (the dialog does not replace the text of that
            // box while it has the focus); a box the dialog shows before it takes the name is
            // answered with OK and the dialog accepted again.
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                    ok->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            chosen = true;
            const QString file = QString::fromStdString(path);
            dialog->selectFile(file);
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        poll.start();
        ASSERT_TRUE(session->frame->IsCommandEnabled(53298));
        ASSERT_TRUE(session->frame->OnCommand(53298));
        poll.stop();
        EXPECT_TRUE(chosen);
    };
    const std::multiset<std::string> before = drawingSignature(job());
    boxes.clear();
    importing(fake);
    EXPECT_EQ(boxes, std::vector<std::string> {"Error reading bitmap\n"});
    EXPECT_EQ(view()->GetState(), READY);
    leftClick(QPoint(620, 520));
    EXPECT_EQ(drawingSignature(job()), before) << "nothing placed";

    importing(picture);
    EXPECT_EQ(view()->GetState(), PLACE_BITMAP);
    leftClick(QPoint(620, 520));
    size_t pictures = 0;
    for (DI_Component* c : drawingOf(job()))
        pictures += dynamic_cast<DI_BitmapComp*>(c) ? 1 : 0;
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(view()->GetState(), READY);
    shot(*view(), "bitmap-imported");
}

// The palettes follow their window: a second job window brought forward hides the first one's
// main palette and shows its own, and back again; after a placement, once the view had lost the
// focus, the main palette shows again and the sub-palettes opened for it close.
TEST_F(FlowsheetRerouteAndSwap, PalettesFollowTheirWindow)
{
    DI_View* first = view();
    // The user brings a job window forward with a click in it: the main window is the active
    // window and the job window the area's active one.
    auto bringForward = [this](QMdiSubWindow* w) {
        QApplication::setActiveWindow(session->frame.get());
        session->frame->GetMDIArea()->setActiveSubWindow(w);
        QApplication::processEvents();
    };
    ASSERT_TRUE(first->GetMainPalette()->isVisible());
    openTargetJob();
    CLoggerDoc* target = session->frame->JobDocuments().back();
    ASSERT_NE(target, job());
    DI_Frame* targetFrame = session->frame->FrameOf(target);
    DI_View* second = targetFrame->GetActiveView();
    bringForward(targetFrame);
    QApplication::processEvents();
    ASSERT_EQ(session->frame->GetMDIArea()->currentSubWindow(), targetFrame);
    EXPECT_FALSE(first->GetMainPalette()->isVisible()) << "the window left keeps its palette";
    ASSERT_TRUE(second->OnCmdMsg(32778)); // Flowsheet mode: its own main palette
    QApplication::processEvents();
    ASSERT_NE(second->GetMainPalette(), nullptr);
    EXPECT_TRUE(second->GetMainPalette()->isVisible());
    EXPECT_FALSE(first->GetMainPalette()->isVisible()) << "the window left keeps its palette";

    bringForward(session->frame->FrameOf(job()));
    QApplication::processEvents();
    EXPECT_TRUE(first->GetMainPalette()->isVisible());
    EXPECT_FALSE(second->GetMainPalette()->isVisible());

    // A palette hidden by the Palette command stays hidden when its window comes back.
    ASSERT_TRUE(session->frame->OnCommand(53273));
    EXPECT_FALSE(first->GetMainPalette()->isVisible());
    bringForward(targetFrame);
    QApplication::processEvents();
    bringForward(session->frame->FrameOf(job()));
    QApplication::processEvents();
    EXPECT_FALSE(first->GetMainPalette()->isVisible());
    ASSERT_TRUE(session->frame->OnCommand(53273));
    EXPECT_TRUE(first->GetMainPalette()->isVisible());

    // A sub-palette open, the view loses the focus, a click on the empty drawing: the
    // sub-palette closes.
    first->TogglePalette("VALVE");
    ASSERT_FALSE(first->GetSubPalettes("VALVE").empty());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(first, &out);
    leftClick(QPoint(3, 3));
    EXPECT_TRUE(first->GetSubPalettes("VALVE").empty());
    EXPECT_TRUE(first->GetMainPalette()->isVisible());
}

// The main palette's selection tile opens "Select UnitOp Symbols" over the palette's unit
// operations: "Add main symbol" makes the chosen unit's symbol tile the current tool, with the
// palette hidden; after the placement's release the dialog shows again, and "Return to palette"
// brings the palette back and forgets the dialog.
TEST_F(FlowsheetRerouteAndSwap, TheSelectionTileOpensTheSymbolChoiceDialog)
{
    DI_PaletteWnd* window = view()->GetMainPalette();
    ASSERT_NE(window, nullptr);
    auto* palette = dynamic_cast<ZK_Palette*>(window->palette());
    ASSERT_NE(palette, nullptr);
    CRect tile;
    palette->GetTileRect(&tile, 0);
    const QPoint at((tile.left + tile.right) / 2, (tile.top + tile.bottom) / 2);
    std::vector<std::string> shown;
    std::string chosenSymbol;
    int answer = 1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<DI_SymbolDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        shown.push_back(dialog->windowTitle().toStdString());
        ASSERT_FALSE(dialog->table().empty());
        // The first unit operation of the palette.
        dialog->list()->setCurrentRow(0);
        chosenSymbol = dialog->table().front().subPalette;
        dialog->button(answer)->click();
    });
    poll.start();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(window, &e);
    }
    for (int i = 0; i < 20 && shown.empty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(shown, std::vector<std::string> {"Select UnitOp Symbols"});
    EXPECT_FALSE(window->isVisible()) << "the palette gives way to the dialog";
    auto* tool = dynamic_cast<DI_CompTool*>(view()->GetCurrentTool());
    ASSERT_NE(tool, nullptr) << "the unit's symbol tile is the current tool";
    auto* symbol = dynamic_cast<DI_SymbolComp*>(tool->GetComponent());
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(tav::iequals(symbol->GetName(), chosenSymbol)) << symbol->GetName();

    // The next release (a placement) shows it again; Return to palette ends it.
    answer = 0;
    view()->BackToReady(true);
    leftClick(QPoint(400, 300));
    for (int i = 0; i < 20 && shown.size() < 2; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(view()->GetSymbolDialog(), nullptr);
}

// The Palette command shows and hides the main palette outside Simulation mode; the tile-size
// commands make it again with small, medium or large tiles and close the sub-palettes, and a
// size already in force changes nothing.
TEST_F(FlowsheetRerouteAndSwap, PaletteAndTileSizeCommands)
{
    const auto checked = [&](unsigned id) {
        bool enabled = false, checkable = false, on = false;
        EXPECT_TRUE(view()->IsDiagramCommand(id, enabled, checkable, on)) << id;
        EXPECT_TRUE(checkable) << id;
        return on;
    };
    ASSERT_NE(view()->GetMainPalette(), nullptr);
    ASSERT_TRUE(view()->GetMainPalette()->isVisible());
    EXPECT_TRUE(session->frame->IsCommandEnabled(53273));
    EXPECT_TRUE(checked(53273));
    ASSERT_TRUE(session->frame->OnCommand(53273));
    EXPECT_FALSE(view()->GetMainPalette()->isVisible());
    EXPECT_FALSE(checked(53273));
    ASSERT_TRUE(session->frame->OnCommand(53273));
    EXPECT_TRUE(view()->GetMainPalette()->isVisible());

    auto tileSize = [&] {
        auto* tiles = dynamic_cast<ZK_Palette*>(view()->GetMainPalette()->palette());
        return tiles ? tiles->GetTileSize() : CSize(0, 0);
    };
    // The shipped palette files of the three sizes (pfd0, pfd1, pfd2) have tiles of their own.
    const CSize medium = tileSize();
    EXPECT_TRUE(checked(40201));
    view()->TogglePalette("VALVE");
    ASSERT_FALSE(view()->GetSubPalettes("VALVE").empty());
    std::map<unsigned, CSize> sizes;
    for (unsigned id : {40200u, 40202u, 40201u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(session->frame->IsCommandEnabled(id));
        ASSERT_TRUE(session->frame->OnCommand(id));
        sizes[id] = tileSize();
        EXPECT_TRUE(view()->GetMainPalette()->isVisible());
        EXPECT_TRUE(view()->GetSubPalettes("VALVE").empty()) << "the sub-palettes close";
        for (unsigned other : {40200u, 40201u, 40202u})
            EXPECT_EQ(checked(other), other == id) << other;
        view()->TogglePalette("VALVE");
    }
    EXPECT_LT(sizes[40200].cx, sizes[40201].cx);
    EXPECT_LT(sizes[40201].cx, sizes[40202].cx);
    EXPECT_LT(sizes[40200].cy, sizes[40201].cy);
    EXPECT_LT(sizes[40201].cy, sizes[40202].cy);
    EXPECT_EQ(sizes[40201], medium);
    // The size in force: the same palette, the sub-palettes left open.
    DI_PaletteWnd* palette = view()->GetMainPalette();
    ASSERT_TRUE(session->frame->OnCommand(40201));
    EXPECT_EQ(view()->GetMainPalette(), palette);
    EXPECT_FALSE(view()->GetSubPalettes("VALVE").empty());

    // In Simulation mode the palette is hidden and the command greyed.
    ASSERT_TRUE(session->frame->OnCommand(32777));
    EXPECT_FALSE(session->frame->IsCommandEnabled(53273));
    EXPECT_FALSE(view()->GetMainPalette()->isVisible());
}

// Change Grid Size: the dialog shows the grid in inches; OK gives a grid of the typed spacings,
// Cancel keeps the one there.
TEST_F(FlowsheetRerouteAndSwap, ChangeGridSizeSetsTheGridSpacingInInches)
{
    const float ppiX = DI_ScreenPixelsPerInchX(), ppiY = DI_ScreenPixelsPerInchY();
    const auto answering = [&](const char* x, const char* y, bool ok) {
        std::string shownX;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog =
                dynamic_cast<tav::res::ResourceDialog*>(QApplication::activeModalWidget());
            if (!dialog || !shownX.empty())
                return;
            shownX = dialog->itemText(103);
            dialog->setItemText(103, x);
            dialog->setItemText(104, y);
            dialog->itemAs<QPushButton>(ok ? 1 : 2)->click();
        });
        poll.start();
        EXPECT_TRUE(session->frame->IsCommandEnabled(40157));
        EXPECT_TRUE(session->frame->OnCommand(40157));
        poll.stop();
        return shownX;
    };
    const float before = view()->GetGrid()->GetSpacingX();
    const std::string shown = answering("0.5", "0.125", true);
    EXPECT_NEAR(std::atof(shown.c_str()), before / ppiX, 0.01) << shown;
    EXPECT_NEAR(view()->GetGrid()->GetSpacingX(), 0.5f * ppiX, 0.01f);
    EXPECT_NEAR(view()->GetGrid()->GetSpacingY(), 0.125f * ppiY, 0.01f);
    answering("0.75", "0.75", false);
    EXPECT_NEAR(view()->GetGrid()->GetSpacingX(), 0.5f * ppiX, 0.01f) << "Cancel keeps it";
}

// A swap armed on a pasted unit that Undo then takes away again is abandoned at the next
// placement: the placed symbol stays on its own and nothing else changes.
TEST_F(FlowsheetRerouteAndSwap, SwapOfAUnitUndoneMeanwhileIsAbandoned)
{
    select({unit(5)});
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditCopyCommand));
    ASSERT_TRUE(session->frame->OnCommand(DI_View::EditPasteCommand));
    DI_SymbolComp* pasted = unit(6);
    ASSERT_NE(pasted, nullptr);
    select({pasted});
    QAction* swap = contextItem(DI_View::SwapUnitCommand);
    ASSERT_NE(swap, nullptr);
    swap->trigger();
    ASSERT_TRUE(view()->IsSwapPending());
    for (int step = 0; step < 4 && unit(6); ++step)
        ASSERT_TRUE(session->frame->OnCommand(DI_View::EditUndoCommand));
    ASSERT_EQ(unit(6), nullptr);
    const std::multiset<std::string> before = drawingSignature(job());
    const unsigned valve = tileOf(0, "Valve");
    ASSERT_NE(valve, 0u);
    ASSERT_TRUE(session->frame->OnCommand(valve));
    leftClick(QPoint(620, 520));
    EXPECT_FALSE(view()->IsSwapPending());
    std::multiset<std::string> now = drawingSignature(job());
    EXPECT_GT(now.size(), before.size()) << "the valve is placed";
    for (const std::string& line : before)
        EXPECT_EQ(now.count(line), before.count(line)) << line;
}

} // namespace view_commands_test
