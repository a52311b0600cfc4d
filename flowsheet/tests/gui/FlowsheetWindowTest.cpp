// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Working in the flowsheet window of a job, driven with mouse and key events on the offscreen
/// platform: a flash drum and a mixer placed from the main palette and connected with a stream,
/// the drum's shipped form opened with a double-click and its conditions entered through the
/// headless form runner, the flowsheet run from the window with its messages and results, the
/// job saved, closed and reopened with drawing and records in agreement, and a run stopped with
/// Esc at its next break check.
#include "basekit/ProductDirs.h"
#include "basekit/gui/DI_PainterDC.h"
#include "compdb/PPDataBase.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/CIDEntryDlg.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace {

QApplication& flowsheetWindowApp()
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

int userId(const DI_Component* c)
{
    const auto* data = c ? dynamic_cast<const ZK_UserData*>(c->GetUserData()) : nullptr;
    return data ? data->GetId() : 0;
}

/// The ids that have records.
std::set<short> recordIds(const short* ids, void* const* records)
{
    std::set<short> out;
    for (int k = 0; k < MaxRecords; ++k)
        if (ids[k] > 0 && records[k])
            out.insert(ids[k]);
    return out;
}

std::set<short> drawn(short (*read)(short*))
{
    std::vector<short> ids(MaxRecords);
    const short n = read(ids.data());
    return std::set<short>(ids.begin(), ids.begin() + std::max<short>(n, 0));
}

/// A host whose break check is where the window's events run during a run: the first one
/// presses Esc in the view, as the user does.
class WindowHost : public tav::HeadlessHost
{
public:
    bool breakCheck() override
    {
        if (pressEscIn) {
            QWidget* view = pressEscIn;
            pressEscIn = nullptr;
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(view, &esc);
        }
        if (typeIn) {
            QWidget* view = typeIn;
            typeIn = nullptr;
            pressKeys(view, keys);
        }
        return HeadlessHost::breakCheck();
    }
    /// Presses and releases the keys in order (held keys stay down until the last is pressed).
    static void pressKeys(QWidget* view,
                          const std::vector<std::pair<int, Qt::KeyboardModifiers>>& keys)
    {
        for (const auto& [key, modifiers] : keys) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(view, &press);
        }
        for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
            QKeyEvent release(QEvent::KeyRelease, k->first, k->second);
            QApplication::sendEvent(view, &release);
        }
    }
    QWidget* pressEscIn = nullptr;
    QWidget* typeIn = nullptr; ///< the view that `keys` are typed into at the next break check
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
};

class FlowsheetWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        flowsheetWindowApp();
        tav::setHost(&host);
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        // The status line is on, as under the program's main window.
        static int mainFrame = 0;
        SetpVQXFrame(&mainFrame);
        tav::setProgramDirectory(TAV_PROGRAM_DIR);
        if (!flowsheet_doc)
            flowsheet_doc = new TiXmlDocument;
        flowsheet_doc->Clear();
        flowsheet_doc->LinkEndChild(new TiXmlElement("TAVRINO"));
        tav::FlowsheetFrameLink link;
        link.activeFlowsheetView = [this]() -> tav::DiagramViewLink* { return view; };
        tav::setFlowsheetFrameLink(link);
        tav::ClearReservedStreamIDs();
        tav::ClearReservedUnitOpIDs();
        InitVQXDLLFcnPtrs();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        // A new job: its components, its model and its feed, nothing drawn yet.
        const std::string text =
            home.writeFile("job.txt", "job NEWJOB\ncomponents 2 3 4 6\nmodel 3 3\n"
                                      "stream 1 T 250K P 30bar flows 40 30 20 10\n");
        folder = home.path() + "/NEWJOB";
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        SetSystemAndPoolPathPrefix(TAV_PROGRAM_DIR "/", home.path() + "/");
        open();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        close();
        tav::headlessFormRunner().clear();
        talk_shutdown();
        DeleteCOMPDB();
        tav::setFlowsheetFrameLink({});
        SetpVQXFrame(nullptr);
        tav::setHost(nullptr);
    }

    void open()
    {
        doc = std::make_unique<CLoggerDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(folder + "/NEWJOB.vqx"));
        view = new DI_View(doc.get());
        frame = std::make_unique<DI_Frame>(view);
        frame->resize(900, 600);
        frame->show();
        view->OnInitialUpdate();
        view->SetGridVisible(false);
        view->SetSnapToGrid(false);
        doc->OnFileOpen();
        QApplication::processEvents();
    }
    void close()
    {
        if (!doc)
            return;
        doc->OnCloseDocument();
        frame.reset();
        view = nullptr;
        doc.reset();
    }

    void send(QWidget* w,
              QEvent::Type type,
              QPoint p,
              Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, keys);
        event.setTimestamp(time);
        QApplication::sendEvent(w, &event);
    }
    void click(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        send(w, QEvent::MouseButtonPress, p, Qt::LeftButton, keys);
        time += 100;
        send(w, QEvent::MouseButtonRelease, p, Qt::NoButton, keys);
        time += 1000;
    }
    /// Moves the pointer over the view in steps of at most 4 pixels.
    void moveTo(QPoint from, QPoint to)
    {
        const int steps =
            std::max(1, (std::abs(to.x() - from.x()) + std::abs(to.y() - from.y())) / 4);
        for (int i = 1; i <= steps; ++i) {
            time += 10;
            send(view, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton);
        }
    }
    void doubleClick(QWidget* w, QPoint p)
    {
        click(w, p);
        time -= 900;
        send(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        time += 50;
        send(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
        time += 1000;
    }
    /// Clicks the main palette's tile whose tooltip is given.
    void tile(const std::string& tooltip)
    {
        DI_PaletteWnd* window = view->GetMainPalette();
        ASSERT_NE(window, nullptr);
        ZK_Palette* palette = dynamic_cast<ZK_Palette*>(window->palette());
        for (int i = 0; i < palette->GetTileCount(); ++i)
            if (palette->GetTileTooltip(palette->GetItemID(i)) == tooltip) {
                CRect r;
                palette->GetTileRect(&r, i);
                click(window, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                return;
            }
        FAIL() << "no tile " << tooltip;
    }
    /// The window pixel of a diagram point.
    QPoint pixel(CPoint p) const
    {
        CPoint q = p;
        view->LPtoDP(&q, 1);
        const float zoom = view->GetZoomLevel();
        return QPoint(int(std::lround(q.x * zoom)), int(std::lround(q.y * zoom)));
    }
    DI_SymbolComp* unit(int id)
    {
        const std::unique_ptr<DI_Selection> children(doc->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(children->At(pos));
            if (symbol && userId(symbol) == id &&
                symbol->GetName().find("_id") == std::string::npos &&
                symbol->GetName().find("Label") == std::string::npos)
                return symbol;
        }
        return nullptr;
    }
    /// A window pixel on the stream's first piece.
    QPoint onStream(int id)
    {
        const std::unique_ptr<DI_Selection> children(doc->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;) {
            auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos));
            if (link && userId(link) == id) {
                const std::vector<CPoint> v = link->GetVertices();
                return pixel(CPoint((v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2));
            }
        }
        ADD_FAILURE() << "no stream " << id;
        return {};
    }
    QPoint onUnit(int id)
    {
        const CRect box = unit(id)->GetBoundingRect();
        return pixel(CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    }
    /// What the user does in the window once a picking waits for the ids. Should the steps not
    /// end the picking, it is cancelled a little later, so that the test does not hang.
    void whilePicking(std::function<void()> user)
    {
        QTimer::singleShot(0, view, std::move(user));
        QTimer::singleShot(15000, view, [this] {
            for (CIDEntryDlg* dialog : {view->GetStreamIDDialog(), view->GetUnitIDDialog()})
                if (dialog) {
                    ADD_FAILURE() << "the picking was not ended";
                    dialog->OnCancel();
                }
        });
    }
    static std::string shown(CIDEntryDlg* dialog)
    {
        return dialog->GetEdit()->toPlainText().toStdString();
    }
    /// The lines the run wrote from start on.
    std::string runLines(std::size_t start) const
    {
        std::string lines;
        for (std::size_t i = start; i < host.log().size(); ++i)
            lines += host.log()[i] + "\n";
        return lines;
    }

    static DI_Connector* pin(DI_SymbolComp* symbol, const char* name)
    {
        for (DI_Component* c : symbol->GetPins())
            if (auto* p = dynamic_cast<DI_Connector*>(c); p && p->GetName() == name)
                return p;
        return nullptr;
    }
    static CPoint centre(DI_Connector* pin)
    {
        float x = 0, y = 0;
        pin->GetCenter(x, y);
        return CPoint(int(x + 0.5f), int(y + 0.5f));
    }
    /// Drawing and records agree: every drawn unit and stream has its record and the reverse.
    void expectAgreement()
    {
        EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs),
                  recordIds(unitids, reinterpret_cast<void* const*>(unitx)));
        EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs),
                  recordIds(strids, reinterpret_cast<void* const*>(strx)));
    }

    /// Builds the flowsheet with the mouse: mixer and drum from the palette, the stream between
    /// them with the stream tool; the feed and the two products by the job tool's drawing calls.
    void buildWithTheMouse()
    {
        view->OnCmdMsg(tav::ModeFlowsheetCommand);
        ASSERT_EQ(doc->GetSimulationMode(), 0);
        tile("Mixer");
        click(view, QPoint(150, 200));
        tile("Flash drum");
        click(view, QPoint(400, 200));
        DI_SymbolComp* mixer = unit(1);
        DI_SymbolComp* drum = unit(2);
        ASSERT_NE(mixer, nullptr);
        ASSERT_NE(drum, nullptr);
        ASSERT_NE(doc->FindIDComp(drum), nullptr);
        const CPoint feed[2] = {{centre(pin(mixer, "IN1")).x - 60, centre(pin(mixer, "IN1")).y},
                                centre(pin(mixer, "IN1"))};
        doc->AddVQ5Stream(nullptr, nullptr, mixer, pin(mixer, "IN1"), feed, 2, "FEED", 1);
        // The stream tool: the pointer over the mixer's outlet and a click there, then across
        // to the drum's inlet and a click there.
        tile("Stream");
        const QPoint from = pixel(centre(pin(mixer, "OUT")));
        const QPoint to = pixel(centre(pin(drum, "IN")));
        moveTo(from + QPoint(-20, 0), from);
        click(view, from);
        moveTo(from, to);
        click(view, to);
        DI_Connector* into = pin(drum, "IN");
        ASSERT_TRUE(into->GetLinks() && !into->GetLinks()->IsEmpty())
            << "the stream tool connected nothing";
        for (const char* name : {"VAP", "LIQ"}) {
            const CPoint end[2] = {centre(pin(drum, name)),
                                   {centre(pin(drum, name)).x + 60, centre(pin(drum, name)).y}};
            doc->AddVQ5Stream(drum, pin(drum, name), nullptr, nullptr, end, 2, "",
                              name[0] == 'V' ? 3 : 4);
        }
        view->OnCmdMsg(tav::ModeSimulationCommand);
        ASSERT_EQ(doc->GetSimulationMode(), 1);
    }

    tav::test::TempHome home;
    WindowHost host;
    std::unique_ptr<CLoggerDoc> doc;
    DI_View* view = nullptr;
    std::unique_ptr<DI_Frame> frame;
    std::string folder;
    unsigned long time = 10000;
};

TEST_F(FlowsheetWindow, JobBuiltWithTheMouseRunsFromTheWindowAndReopensWhole)
{
    buildWithTheMouse();
    expectAgreement();
    EBUFFER drumRecord {};
    Get_Unit_Rec(&drumRecord, 2);
    EXPECT_EQ(drumRecord.type, 4);
    // The connection drawn with the mouse: stream 2 from the mixer into the drum.
    SBUFFER middle {};
    Get_Stream_Rec(&middle, 2);
    EXPECT_EQ(middle.from_unit, 1);
    EXPECT_EQ(middle.to_unit, 2);
    // The stream drawn with the mouse shows its flow with an arrowhead at the drum's inlet.
    {
        const std::unique_ptr<DI_Selection> children(doc->GetComponent()->GetChildren());
        int arrows = -1;
        for (POSITION pos = children->GetHeadPosition(); pos;)
            if (auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos));
                link && userId(link) == 2)
                arrows = link->GetSourceArrow() * 10 + link->GetTargetArrow();
        EXPECT_EQ(arrows, 1);
    }

    // The drum's form: mode 2, -20 F and 400 psia (the job's English units).
    tav::headlessFormRunner().queue({"FLAS", {{6001, "2"}, {6002, "-20"}, {6003, "400"}}, 1});
    const CRect drumBox = unit(2)->GetBoundingRect();
    doubleClick(view, pixel(CPoint((drumBox.left + drumBox.right) / 2,
                                   (drumBox.top + drumBox.bottom) / 2)));
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    Get_Unit_Rec(&drumRecord, 2);
    EXPECT_NEAR(drumRecord.params[2], 439.67f, 0.01f); // -20 F = 459.67 - 20 R
    EXPECT_NEAR(drumRecord.params[3], 400.0f, 0.01f);

    // Run All from the window.
    const std::size_t runLogStart = host.log().size();
    view->OnCmdMsg(tav::RunAllCommand);
    SBUFFER feed {}, vapour {}, liquid {};
    Get_Stream_Rec(&feed, 1);
    Get_Stream_Rec(&vapour, 3);
    Get_Stream_Rec(&liquid, 4);
    EXPECT_NEAR(vapour.temperature, 439.67f, 0.05f);
    EXPECT_NEAR(liquid.temperature, 439.67f, 0.05f);
    EXPECT_NEAR(vapour.pressure, 400.0f, 0.01f);
    EXPECT_NEAR(liquid.pressure, 400.0f, 0.01f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(vapour.comp_flow[i] + liquid.comp_flow[i], feed.comp_flow[i],
                    1e-4f * feed.comp_flow[i])
            << "component " << i;
    EXPECT_GT(float(vapour.total_flow), 0.0f);
    EXPECT_GT(float(liquid.total_flow), 0.0f);
    // The run's messages on the status line: each unit as it is calculated, in order.
    std::string runLines;
    for (std::size_t i = runLogStart; i < host.log().size(); ++i)
        runLines += host.log()[i] + "\n";
    const auto mixerLine = runLines.find("Calc. unit    1 MIXE");
    const auto drumLine = runLines.find("Calc. unit    2 FLAS");
    EXPECT_NE(mixerLine, std::string::npos) << runLines;
    EXPECT_NE(drumLine, std::string::npos) << runLines;
    EXPECT_LT(mixerLine, drumLine);

    // Save, close and reopen: drawing and records agree.
    doc->OnFileSave();
    close();
    talk_shutdown();
    open();
    expectAgreement();
    EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {1, 2}));
    EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs), (std::set<short> {1, 2, 3, 4}));
    Get_Stream_Rec(&vapour, 3);
    EXPECT_NEAR(vapour.temperature, 439.67f, 0.05f);
}

TEST_F(FlowsheetWindow, EscStopsTheRunAtTheNextBreakCheckAndTheJobStaysWhole)
{
    buildWithTheMouse();
    host.pressEscIn = view;
    view->OnCmdMsg(tav::RunAllCommand);
    EXPECT_EQ(host.pressEscIn, nullptr); // the run reached a break check
    bool told = false;
    for (const auto& box : host.boxes())
        told = told || box.text == "Program interrupted.";
    EXPECT_TRUE(told);
    // The job is consistent: it saves, reopens, and runs to the end afterwards.
    doc->OnFileSave();
    close();
    talk_shutdown();
    open();
    expectAgreement();
    view->OnCmdMsg(tav::RunAllCommand);
    SBUFFER vapour {};
    Get_Stream_Rec(&vapour, 3);
    EXPECT_GT(float(vapour.total_flow), 0.0f);
}

// Ctrl+C is the other stop key: typed during the run it stops it; a plain C does not. An
// electrolyte regression in progress is stopped by it too.
TEST_F(FlowsheetWindow, CtrlCStopsTheRunAndARegressionAPlainCDoesNot)
{
    buildWithTheMouse();
    auto interrupted = [this] {
        bool told = false;
        for (const auto& box : host.boxes())
            told = told || box.text == "Program interrupted.";
        return told;
    };
    host.clear();
    host.typeIn = view;
    host.keys = {{Qt::Key_C, Qt::NoModifier}};
    view->OnCmdMsg(tav::RunAllCommand);
    EXPECT_EQ(host.typeIn, nullptr); // typed at a break check
    EXPECT_FALSE(interrupted());
    SBUFFER vapour {};
    Get_Stream_Rec(&vapour, 3);
    EXPECT_GT(float(vapour.total_flow), 0.0f);

    host.clear();
    host.typeIn = view;
    host.keys = {{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}};
    view->OnCmdMsg(tav::RunAllCommand);
    EXPECT_EQ(host.typeIn, nullptr);
    EXPECT_TRUE(interrupted());

    // No run, an electrolyte regression going on: its stop request is set.
    host.clear();
    Esc_Calc = 0;
    while_rgs_elec = 1;
    WindowHost::pressKeys(
        view, {{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}});
    while_rgs_elec = 0;
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_TRUE(interrupted());
    Esc_Calc = 0;
    EscAutoRun = 0;
}

TEST_F(FlowsheetWindow, StreamsTheEngineAsksForArePickedByClickingAndTyping)
{
    buildWithTheMouse();
    view->BackToReady(true);
    const std::size_t logStart = host.log().size();
    whilePicking([this] {
        CIDEntryDlg* dialog = view->GetStreamIDDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Select streams");
        EXPECT_EQ(shown(dialog), "");
        // The run commands wait while ids are picked.
        EXPECT_TRUE(view->IsModalessDialogActivated());
        view->OnCmdMsg(tav::RunAllCommand);
        // A click lists the stream; a second click on it takes it off again.
        click(view, onStream(3));
        click(view, onStream(2));
        EXPECT_EQ(shown(dialog), "3\n2");
        click(view, onStream(2));
        EXPECT_EQ(shown(dialog), "3");
        // A click on a unit changes nothing in the stream list.
        click(view, onUnit(1));
        EXPECT_EQ(shown(dialog), "3");
        // Typed ids: a repeated id counts once; decimals, words and quoted numbers are no ids.
        dialog->GetEdit()->appendPlainText("4 4 1.5 A1 \"2\" 001");
        dialog->GetOkButton()->click();
    });
    short ids[10] = {};
    EXPECT_EQ(Select_Streams(ids, 10), 3);
    EXPECT_EQ(std::vector<short>(ids, ids + 4), (std::vector<short> {3, 4, 1, 0}));
    EXPECT_FALSE(view->IsModalessDialogActivated());
    QApplication::processEvents();
    EXPECT_EQ(view->GetStreamIDDialog(), nullptr);
    EXPECT_EQ(runLines(logStart).find("Calc. unit"), std::string::npos) << runLines(logStart);

    // Cancel: no stream is picked, and the earlier pick is gone.
    whilePicking([this] {
        click(view, onStream(1));
        view->GetStreamIDDialog()->GetCancelButton()->click();
    });
    std::fill(std::begin(ids), std::end(ids), short(-7));
    EXPECT_EQ(Select_Streams(ids, 10), 0);
    EXPECT_EQ(ids[0], -7);
    EXPECT_EQ(view->GetPickedStreamIDs().GetSize(), 0);
}

TEST_F(FlowsheetWindow, RunSelectedWithNothingSelectedRunsTheUnitsPicked)
{
    buildWithTheMouse();
    view->BackToReady(true);
    // Run Selected asks for the units: the user picks the mixer and then, with Shift, the drum
    // too, takes the drum off with a plain click and confirms.
    whilePicking([this] {
        CIDEntryDlg* dialog = view->GetUnitIDDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Select unitops");
        click(view, onUnit(1));
        click(view, onUnit(2), Qt::ShiftModifier);
        EXPECT_EQ(shown(dialog), "1\n2");
        click(view, onUnit(2));
        EXPECT_EQ(shown(dialog), "1");
        dialog->GetOkButton()->click();
    });
    const std::size_t logStart = host.log().size();
    view->OnCmdMsg(tav::RunSelectedCommand);
    const std::string lines = runLines(logStart);
    EXPECT_NE(lines.find("Calc. unit    1 MIXE"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("FLAS"), std::string::npos) << lines;
    SBUFFER feed {}, middle {};
    Get_Stream_Rec(&feed, 1);
    Get_Stream_Rec(&middle, 2);
    // One feed into the mixer: its outlet carries the feed's flows.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(middle.comp_flow[i], feed.comp_flow[i], 1e-5f * feed.comp_flow[i]);

    // A caller with room for one id gets the first and the number picked.
    view->BackToReady(true);
    whilePicking([this] {
        click(view, onUnit(2));
        click(view, onUnit(1), Qt::ShiftModifier);
        view->GetUnitIDDialog()->GetOkButton()->click();
    });
    short ids[3] = {-7, -7, -7};
    EXPECT_EQ(Select_Uops(ids, 1), 2);
    EXPECT_EQ(std::vector<short>(ids, ids + 3), (std::vector<short> {2, -7, -7}));
}

TEST_F(FlowsheetWindow, CutStreamsArePickedFromTheSelectionOrKept)
{
    buildWithTheMouse();
    view->BackToReady(true);
    // The user selects three streams; the cut-stream picking lists them at once.
    click(view, onStream(2));
    click(view, onStream(3), Qt::ShiftModifier);
    click(view, onStream(4), Qt::ShiftModifier);
    ASSERT_TRUE(doc->CutStreams().empty());
    whilePicking([this] {
        CIDEntryDlg* dialog = view->GetStreamIDDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shown(dialog), "2\n3\n4");
        dialog->GetOkButton()->click();
    });
    short ids[10] = {};
    char cuts[] = "cutstreams";
    EXPECT_EQ(SelectStreamsOnPFD(ids, 10, cuts), 3);
    EXPECT_EQ(std::vector<short>(ids, ids + 3), (std::vector<short> {2, 3, 4}));
    EXPECT_EQ(doc->CutStreams(), (std::vector<std::uint16_t> {2, 3, 4}));

    // With cut streams set the CUTSTREAM form asks first: confirmed with the answer 0 they are
    // kept, without a dialog.
    tav::headlessFormRunner().queue({"CUTSTREAM", {{7001, "0"}}, 1});
    std::fill(std::begin(ids), std::end(ids), short(0));
    EXPECT_EQ(SelectStreamsOnPFD(ids, 2, cuts), 3);
    EXPECT_EQ(std::vector<short>(ids, ids + 3), (std::vector<short> {2, 3, 0}));
    EXPECT_EQ(doc->CutStreams(), (std::vector<std::uint16_t> {2, 3}));
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 1u);

    // The form cancelled: -1, and the cut streams stay.
    tav::headlessFormRunner().queue({"CUTSTREAM", {}, 0});
    EXPECT_EQ(SelectStreamsOnPFD(ids, 10, cuts), -1);
    EXPECT_EQ(doc->CutStreams(), (std::vector<std::uint16_t> {2, 3}));
    EXPECT_FALSE(view->IsModalessDialogActivated());
}

TEST_F(FlowsheetWindow, QuittingTheProgramWhileIdsArePickedEndsThePickingWithNone)
{
    buildWithTheMouse();
    view->BackToReady(true);
    int picked = -1;
    bool asked = false;
    QTimer::singleShot(0, view, [&] {
        asked = true;
        short ids[10] = {};
        picked = Select_Uops(ids, 10);
    });
    whilePicking([this] {
        click(view, onUnit(1));
        QCoreApplication::exit(0); // the quit message of the program
    });
    // The program's own loop: the quit ends the picking and then the program's loop too.
    QCoreApplication::exec();
    EXPECT_TRUE(asked);
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(view->GetUnitIDDialog(), nullptr);
    EXPECT_EQ(view->GetPickedUnitIDs().GetSize(), 0);
}

} // namespace
