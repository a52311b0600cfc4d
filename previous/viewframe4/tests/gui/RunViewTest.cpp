// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run view over a previous job, offscreen in the views' test host: a mixer, heater, flash
/// and divider loop with one cut stream run through the engine's own sequence and through the
/// object model's, against the program's run of the same description; one unit run from its
/// popup; a run stopped from the control window; the menu rule while running and after; a
/// dynamic run's steps, its restored initial state and its stream-history plot; a controller's
/// plot; the engine's picks; the refusals.
#include "previous/viewframe4/gui/RunView.h"

#include "app/tests/gui/PrivateBus.h"
#include "basekit/DocHelpers.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkObArray.h"
#include "basekit/NkUIntArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "engine/UpCalls.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/AppLock.h"
#include "platform/Files.h"
#include "platform/WindowMessages.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/RunDialogs4.h"
#include "previous/dialogkit4/gui/SelObjects.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/graphobjects4/GraphicObjects.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/paramstudy4/gui/DSASheet.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamkit4/gui/PlotPropertyDlg.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/PFDCommands.h"
#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/RunDocBus.h"
#include "previous/viewframe4/gui/SimCtrlDlg.h"
#include "previous/viewframe4/gui/ViewFrameWindows.h"
#include "resources/sharedres/gui/ResourceDialog.h"
#include "spreadsheet/AutoVariant.h"
#include "spreadsheet/Automation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vq4::test::DrawingViewHost;

// Methane, propane and n-butane at 560 R and 400 psia; the mixer at 300 psia with the recycle,
// a heater to 480 R losing 50 psia, a drum at 460 R and 200 psia whose liquid is split half to
// the product and half back to the mixer. SRK for K-values and enthalpies.
const char* const LoopJob = "job JOB1\n"
                            "components 2 4 6\n"
                            "model 3 3\n"
                            "convergence method direct tolerance 0.000001 passes 200\n"
                            "stream 1 T 560 P 400 flows 60 25 15\n"
                            "unit 1 MIXE in 1 7 out 2 set 2=300\n"
                            "unit 2 HTXR in 2 out 3 set 2=50 4=480\n"
                            "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
                            "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n";

std::vector<CObject*>& launchedDocs()
{
    static std::vector<CObject*> docs;
    return docs;
}

std::string fileBytes(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

/// The host of a windowed run: the calculations' pauses let the window's events run, as the
/// program's own host does (the control window's buttons, the picks' message loops).
class WindowedHost : public tav::HeadlessHost
{
public:
    void processEvents() override
    {
        HeadlessHost::processEvents();
        QApplication::processEvents();
    }
};

class RunViewJob : public vq4::test::PreviousRunFixture
{
protected:
    RunViewJob()
    {
        vq4::test::app();
        vq4::InstallViewFrameWindows();
        vq4::InstallGenDialogs();
        // A message box during a run asks whether to go on: the user goes on ("Go").
        m_host.setFallbackAnswer(tav::IdYes);
        tav::setHost(&m_host);
        launchedDocs().clear();
        // The main window: documents the commands open, and the menu bar of the run view.
        tav::setMessageSink([](unsigned, long, long) {
            CObject* doc = GetNewDocument();
            if (doc && std::find(launchedDocs().begin(), launchedDocs().end(), doc) ==
                           launchedDocs().end())
                launchedDocs().push_back(doc);
        });
        vq4::setRunMenuBar({[this] { return m_active; },
                            [this](int position, int greyed) {
                                m_menu[position] = greyed;
                                ++m_menuChanges;
                            },
                            [this] { ++m_menuRedraws; }});
    }
    ~RunViewJob() override
    {
        tav::setHost(nullptr);
        vq4::setRunMenuBar({});
        tav::setMessageSink(nullptr);
        for (CObject* d : launchedDocs())
            delete d;
        launchedDocs().clear();
        SetRellCalcSequence(1);
    }

    /// The job written and started, the run document opened in a run view over all of it.
    void open(bool setAsideMixerAndDivider = true, const char* description = LoopJob)
    {
        writeJob(description);
        start();
        SetRellCalcSequence(1);
        setAsideStandInPlugins(setAsideMixerAndDivider);
        m_doc = new vq4::NkRunDoc;
        m_win = std::make_unique<DrawingViewHost>(new vq4::NkRunView);
        m_win->view()->AttachDocument(m_doc);
        m_win->view()->OnZoomToFit();
        m_active = m_win->view();
        settle();
    }
    void TearDown() override
    {
        m_active = nullptr;
        m_win.reset();
        delete m_doc;
        m_doc = nullptr;
        vq4::DeleteUopModelTable();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    /// A steady run by the engine's own sequence first, as a user runs the job before anything
    /// else (the engine takes the units' types from it), then the stream files as they were.
    void runOnceThenReset()
    {
        const std::string initial = streamFiles();
        SetRellCalcSequence(1);
        ASSERT_TRUE(view()->OnCommand(43134));
        settle();
        setStreamFiles(initial);
    }
    vq4::NkRunView* view() const { return m_win->as<vq4::NkRunView>(); }
    vq4::NkFSheetAssembly* sheet() const { return view()->GetCurFSheetAssembly(); }
    vq4::NkUnitOp* unitOf(unsigned userID) const
    {
        return sheet()->GetUnitOpList()->FindUnitOpByUserID(userID);
    }
    /// Where the unit is drawn, as a logical point.
    CPoint centreOf(unsigned userID) const
    {
        CRect r;
        unitOf(userID)->GetExtent(r);
        r.NormalizeRect();
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    std::string streamFiles() const
    {
        return fileBytes(GetJobPathPrefix() + GetCaseCode() + ".SI") + "|" +
               fileBytes(GetJobPathPrefix() + GetCaseCode() + ".SR");
    }
    void setStreamFiles(const std::string& both) const
    {
        const std::size_t bar = both.find('|');
        std::ofstream(GetJobPathPrefix() + GetCaseCode() + ".SI", std::ios::binary)
            << both.substr(0, bar);
        std::ofstream(GetJobPathPrefix() + GetCaseCode() + ".SR", std::ios::binary)
            << both.substr(bar + 1);
    }
    std::map<short, SBUFFER> streams()
    {
        std::map<short, SBUFFER> all;
        for (short id = 1; id <= 7; ++id)
            all[id] = stream(id);
        return all;
    }

    /// Whether a message shown in the windowed run holds the text.
    bool said(const std::string& text) const
    {
        for (const std::string& line : m_host.log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    /// The object model's sequence calculates each unit by the engine where no plug-in serves
    /// it: the simple stand-in mixer and divider plug-ins of the program folder are set aside
    /// (registered without a library; one registered to a library that is not there is a
    /// plug-in that did not load, which the engine does not stand in for), so that both
    /// sequences calculate the same units by the same routines.
    /// The feeds (flashed by the fixture) and products leave their streams as they are.
    void setAsideStandInPlugins(bool mixerAndDivider = true)
    {
        vq4::LoadUopModelTable();
        for (const char* model : {"MIXER", "DIVIDER"})
            if (mixerAndDivider)
                vq4::GetUopModelTable()->AddModel(new vq4::NkModel(std::string(), model));
        vq4::GetUopModelTable()->AddModel(
            new vq4::NkModel(TAV_PROGRAM_DIR "/libRunViewFeed.so", "FEED"));
        vq4::GetUopModelTable()->AddModel(
            new vq4::NkModel(TAV_PROGRAM_DIR "/libRunViewProduct.so", "PRODUCT"));
    }

    WindowedHost m_host;
    vq4::NkRunDoc* m_doc = nullptr;
    std::unique_ptr<DrawingViewHost> m_win;
    vq4::NkBaseView* m_active = nullptr;
    std::map<int, int> m_menu;
    int m_menuChanges = 0;
    int m_menuRedraws = 0;
};

// One suite per job, each in a process of its own; RunViewTwoJobs runs two jobs in one process.
class RunViewLoop : public RunViewJob
{
};
class RunViewOneUnit : public RunViewJob
{
};
class RunViewStop : public RunViewJob
{
};
class RunViewControl : public RunViewJob
{
};
class RunViewDynamic : public RunViewJob
{
};
class RunViewShortRuns : public RunViewJob
{
};
class RunViewController : public RunViewJob
{
};
class RunViewPicks : public RunViewJob
{
};
class RunViewRecorder : public RunViewJob
{
};
class RunViewAddOns : public RunViewJob
{
};

/// Whether two colours agree to the display's depth (a few units a channel).
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

bool SimCtrlDlgClosed()
{
    return vq4::SimCtrlDlg::Current() == nullptr;
}

void expectSameStream(const SBUFFER& ours, const SBUFFER& theirs, double tolerance)
{
    EXPECT_NEAR(ours.total_flow, theirs.total_flow, tolerance * theirs.total_flow + 1e-4);
    EXPECT_NEAR(ours.temperature, theirs.temperature, 0.05);
    EXPECT_NEAR(ours.pressure, theirs.pressure, 1e-3);
    EXPECT_NEAR(ours.vapor_fraction, theirs.vapor_fraction, 1e-3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ours.comp_flow[i], theirs.comp_flow[i], tolerance * theirs.total_flow + 1e-4)
            << "component " << i;
}

} // namespace

TEST_F(RunViewLoop, TheLoopRunsAlikeByBothSequencesAndByTheProgram)
{
    open();
    ASSERT_TRUE(view()->GetCalcSequence());
    NkObArray cuts;
    ASSERT_EQ(view()->GetCutStreamIDs(cuts), 1u) << "one cut stream closes the loop";
    const unsigned cut = unsigned(static_cast<const vq4::StreamID*>(cuts.GetAt(0))->m_userID);
    const std::string initial = streamFiles();

    // Run All through the engine's own sequence.
    SetRellCalcSequence(1);
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    const std::map<short, SBUFFER> engine = streams();
    EXPECT_EQ(SimCtrlDlgClosed(), true);

    // The same from the initial state through the object model's sequence.
    setStreamFiles(initial);
    SetRellCalcSequence(0);
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    const std::map<short, SBUFFER> objects = streams();
    for (short id = 1; id <= 7; ++id) {
        SCOPED_TRACE("stream " + std::to_string(id));
        expectSameStream(objects.at(id), engine.at(id), 1e-3);
    }

    // The loop closes: the cut stream is what the divider makes of the drum's liquid now, and
    // the mixer's outlet is the feed plus the cut stream (component balances by hand).
    const SBUFFER liquid = engine.at(5), recycle = engine.at(short(cut));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(recycle.comp_flow[i], 0.5 * liquid.comp_flow[i], 1e-3 * liquid.total_flow);
        EXPECT_NEAR(engine.at(2).comp_flow[i], engine.at(1).comp_flow[i] + recycle.comp_flow[i],
                    1e-3 * engine.at(2).total_flow);
        EXPECT_NEAR(engine.at(4).comp_flow[i] + engine.at(6).comp_flow[i],
                    engine.at(1).comp_flow[i], 2e-3 * engine.at(1).total_flow)
            << "the feed leaves as vapour and product";
    }
    // The units' conditions by hand: the heater's 480 R and 300 - 50 psia, the drum's 460 R.
    EXPECT_NEAR(engine.at(3).temperature, 480.0f, 0.05);
    EXPECT_NEAR(engine.at(3).pressure, 250.0f, 1e-3);
    EXPECT_NEAR(engine.at(4).temperature, 460.0f, 1e-3);

    // The description written by tavjob and run by the program gives the same streams.
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 7u);
    for (short id = 1; id <= 7; ++id) {
        SCOPED_TRACE("program's stream " + std::to_string(id));
        expectSameStream(engine.at(id), twin.at(id), 2e-3);
    }
}

TEST_F(RunViewOneUnit, RunThisUnitOpChangesOnlyItsOutlets)
{
    open();
    SetRellCalcSequence(1);
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    const std::map<short, SBUFFER> before = streams();
    // The heater now loses 40 psia; run from its popup, only its outlet follows.
    vq4::UNIT_REC heater = unit(2);
    heater.params[1] = 40.0f;
    vq4::Put_Unit_Rec(&heater, 2);
    vq4::Clear_Unit_Rec_Cache();
    view()->SetHilite(unitOf(2));
    ASSERT_TRUE(view()->OnCommand(43905));
    settle();
    EXPECT_FALSE(view()->GetHilite()) << "the popup command clears the highlight";
    const std::map<short, SBUFFER> after = streams();
    EXPECT_NEAR(after.at(3).temperature, 480.0f, 0.05);
    EXPECT_NEAR(after.at(3).pressure, 260.0f, 1e-3) << "300 psia less 40";
    for (short id : {1, 2, 4, 5, 6, 7})
        EXPECT_EQ(std::memcmp(&after.at(id), &before.at(id), sizeof(SBUFFER)), 0) << id;
}

TEST_F(RunViewStop, ARunStoppedFromTheControlWindowEndsBetweenUnitsAndTheMenuRuleFollows)
{
    open(false);
    // After the start-up: components, streams and units, so every menu is enabled.
    for (int i = 0; i < vq4::NkRunView::MenuCount; ++i)
        EXPECT_EQ(view()->GetWantedMenuState()[i], 0) << i;
    EXPECT_EQ(m_menu.size(), std::size_t(vq4::NkRunView::MenuCount)) << "the first rule sets all";

    // Stop and Yes are pressed once the mixer's outlet exists, during the run.
    SetRellCalcSequence(0);
    bool pressed = false;
    std::vector<int> menuWhileRunning;
    bool simulatingWhileRunning = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        vq4::SimCtrlDlg* control = vq4::SimCtrlDlg::Current();
        if (pressed || !control || stream(2).total_flow <= 0.0f)
            return;
        simulatingWhileRunning = view()->IsSimulating();
        for (int i = 0; i < vq4::NkRunView::MenuCount; ++i)
            menuWhileRunning.push_back(view()->GetWantedMenuState()[i]);
        EXPECT_TRUE(control->OnUpdateStop());
        control->OnCommand(vq4::SimCtrlDlg::IdStop);
        EXPECT_EQ(GetPauseFlag(), 1) << "a stop waits paused for the answer";
        EXPECT_TRUE(control->OnUpdateYes() && control->OnUpdateNo() && control->OnUpdateContinue());
        control->OnCommand(vq4::SimCtrlDlg::IdYes);
        pressed = true;
    });
    poll.start();
    ASSERT_TRUE(view()->OnCommand(43134));
    poll.stop();
    ASSERT_TRUE(pressed);
    EXPECT_GT(stream(2).total_flow, 0.0f);
    EXPECT_EQ(stream(7).total_flow, 0.0f) << "the divider was not reached";
    EXPECT_EQ(GetAbortFlag(), 0);
    EXPECT_EQ(GetPauseFlag(), 0);
    // While running only Control, Zoom and Help stayed enabled.
    EXPECT_TRUE(simulatingWhileRunning);
    for (int i = 0; i < vq4::NkRunView::MenuCount; ++i)
        EXPECT_EQ(menuWhileRunning.at(std::size_t(i)), (i == 0 || i == 13 || i == 14) ? 0 : 1) << i;
    settle();
    EXPECT_FALSE(view()->IsSimulating());
    for (int i = 0; i < vq4::NkRunView::MenuCount; ++i)
        EXPECT_EQ(m_menu[i], 0) << "enabled again after the run: " << i;

    // The next run starts unpaused and not aborted, and completes.
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    EXPECT_GT(stream(7).total_flow, 0.0f);

    // With another kind of view active, no run view changes the menu.
    const int changes = m_menuChanges;
    vq4::NkFSheetView other;
    m_active = &other;
    vq4::SimCtrlDlg* kept = nullptr;
    {
        vq4::SimCtrlDlg control(&SetAbortFlag, &SetPauseFlag, view(), 0);
        kept = vq4::SimCtrlDlg::Current();
        settle();
        EXPECT_TRUE(view()->IsSimulating());
        EXPECT_EQ(view()->GetWantedMenuState()[5], 1);
    }
    EXPECT_TRUE(kept);
    settle();
    EXPECT_EQ(m_menuChanges, changes);
    m_active = view();
}

TEST_F(RunViewControl, ControlWindowProgressAndButtons)
{
    vq4::test::app();
    vq4::InstallViewFrameWindows();
    vq4::InstallGenDialogs();
    QWidget parent;
    {
        // Three steps: the edge moves to left + w (k + 1) / 4 and never fills the bar.
        vq4::SimCtrlDlg control(&SetAbortFlag, &SetPauseFlag, &parent, 3);
        const CRect bar = control.GetProgressRect();
        ASSERT_GT(bar.Width(), 8);
        EXPECT_EQ(control.GetProgressX(), bar.left);
        EXPECT_TRUE(control.OnUpdatePause() && control.OnUpdateStop());
        EXPECT_FALSE(control.OnUpdateContinue() || control.OnUpdateYes() || control.OnUpdateNo());
        for (unsigned long k = 0; k < 3; ++k) {
            control.UpdateProgress(k);
            EXPECT_EQ(control.GetProgressX(), bar.left + int(unsigned(bar.Width()) * (k + 1) / 4));
        }
        EXPECT_LT(control.GetProgressX(), bar.right);
        // Drawn: red up to the edge, yellow after it.
        const QImage shown = control.grab().toImage();
        const int middle = (bar.top + bar.bottom) / 2;
        EXPECT_TRUE(near(shown.pixel(bar.left + 4, middle), qRgb(255, 0, 0)));
        EXPECT_TRUE(near(shown.pixel(bar.right - 3, middle), qRgb(255, 255, 0)));
        // Pause, then Stop and Continue: running again as after No.
        control.OnCommand(vq4::SimCtrlDlg::IdPause);
        EXPECT_EQ(GetPauseFlag(), 1);
        EXPECT_TRUE(control.OnUpdateContinue() && control.OnUpdateStop());
        control.OnCommand(vq4::SimCtrlDlg::IdStop);
        control.OnCommand(vq4::SimCtrlDlg::IdContinue);
        EXPECT_EQ(GetPauseFlag(), 0);
        EXPECT_TRUE(control.OnUpdatePause() && control.OnUpdateStop());
        control.OnCommand(vq4::SimCtrlDlg::IdStop);
        control.OnCommand(vq4::SimCtrlDlg::IdYes);
        EXPECT_EQ(GetAbortFlag(), 1);
    }
    // Closed after Yes: both flags clear for the next run.
    EXPECT_EQ(GetAbortFlag(), 0);
    EXPECT_EQ(GetPauseFlag(), 0);
    {
        // No step count (the runs of one unit and of the whole flowsheet): the bar stays empty.
        vq4::SimCtrlDlg control(&SetAbortFlag, &SetPauseFlag, &parent, 0);
        settle();
        const CRect bar = control.GetProgressRect();
        EXPECT_EQ(control.GetProgressX(), bar.left);
        const QImage shown = control.grab().toImage();
        EXPECT_TRUE(near(shown.pixel((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2),
                         qRgb(192, 192, 192)));
    }
}

namespace {

/// The recorded snapshots of a stream (its user ID) of the history: (time, temperature).
std::vector<std::pair<double, double>> historyOf(unsigned userID)
{
    const vq4::NkStream* stream = vq4::FindStreamByUserID(userID);
    vq4::StreamHistory h(".SHI", ".SHR", 0);
    std::vector<std::pair<double, double>> points;
    for (unsigned id : h.GetRecIDs()) {
        std::unique_ptr<vq4::StreamDataArray> s(h.LoadSnapshot(id));
        const vq4::StreamID* sid = s ? s->GetStreamID() : nullptr;
        if (sid && stream && sid->m_recID == stream->GetRecID())
            points.emplace_back(s->GetTimeValue(), s->GetTemperature());
    }
    return points;
}

/// Types the IDs into the open selection window and presses OK.
void chooseInSelection(vq4::SelObjects* d, const std::string& typed)
{
    ASSERT_TRUE(d);
    d->setItemText(vq4::SelObjects::IdList, typed);
    d->OnCommand(998);
}

} // namespace

TEST_F(RunViewDynamic, ADynamicRunItsHistoryAndItsInitialStateRestored)
{
    open(false);
    runOnceThenReset();
    // Streams 4 and 6 recorded after each step.
    ASSERT_TRUE(view()->OnCommand(43924));
    chooseInSelection(view()->GetSelectionDialog(), "4 6");
    settle();
    EXPECT_FALSE(view()->GetSelectionDialog());
    EXPECT_TRUE(NkFile::Exists(GetJobPathPrefix() + GetCaseCode() + ".HSA"));

    // T 10, step 3, no step count: four steps of 3, 3, 3 and 1, ending at 10.
    SetDynamicTotalTime(10.0);
    SetDynamicTimeInterval(3.0);
    SetDynamicSteps(0);
    SetDynamicCurrentTime(0.0);
    const std::string initial = streamFiles();
    ASSERT_TRUE(view()->OnCommand(43925));
    settle();
    EXPECT_DOUBLE_EQ(GetDynamicCurrentTime(), 10.0);
    EXPECT_TRUE(streamFiles() != initial) << "the run calculated the streams";
    for (unsigned s : {4u, 6u}) {
        const auto points = historyOf(s);
        ASSERT_EQ(points.size(), 4u) << s;
        const double times[] = {3.0, 6.0, 9.0, 10.0};
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(points[std::size_t(k)].first, times[k]) << s;
        EXPECT_NEAR(points.back().second, 460.0, 1e-3) << "the drum's temperature";
    }

    // The stream-history plot: one curve per chosen stream, its points the recorded values.
    vq4::test::onDialog<vq4::SelListDlg>([](vq4::SelListDlg* d) {
        auto* list = d->itemAs<QListWidget>(vq4::SelListDlg::IdList);
        ASSERT_EQ(list->count(), 2);
        for (int r = 0; r < 2; ++r)
            list->item(r)->setCheckState(Qt::Checked);
        d->OnCommand(998);
    });
    vq4::test::onDialog<vq4::PlotPropertyDlg>([](vq4::PlotPropertyDlg* d) {
        vq4::test::onDialog<vq4::PlotPropertyDlg>(
            [](vq4::PlotPropertyDlg* again) { again->OnCommand(999); });
        d->itemAs<QAbstractButton>(vq4::PlotPropertyDlg::IdFirstProperty + 1)->setChecked(true);
        d->OnCommand(998);
    });
    ASSERT_TRUE(view()->OnCommand(43927));
    vq4::NkXYDoc* plot = nullptr;
    for (CObject* d : launchedDocs())
        if (auto* xy = dynamic_cast<vq4::NkXYDoc*>(d))
            plot = xy;
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetTitle(), "Stream History Plot");
    const vq4::PlotVals* v = plot->GetPlotVals();
    ASSERT_EQ(v->GetSetCount(), 2);
    const unsigned ids[] = {4, 6};
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(v->GetSet(c)->name, "Stream " + std::to_string(ids[c]));
        const auto points = historyOf(ids[c]);
        ASSERT_EQ(v->GetSet(c)->y.GetSize(), 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(v->GetSet(c)->x[k],
                        vq4::GetDynTimeInterval(points[std::size_t(k)].first, -1), 1e-9);
            EXPECT_NEAR(v->GetSet(c)->y[k],
                        vq4::GetUserValue(points[std::size_t(k)].second, vq4::EUI_TEMPERATURE, -1),
                        1e-6);
        }
    }
    {
        tav::plots::gui::ChartView chart;
        chart.resize(640, 480);
        chart.showModel(plot->GetChartModel());
        chart.settleLayout();
        const QString png = QString(TAV_PROGRAM_DIR) + "/../viewframe4-run-stream-history.png";
        ASSERT_TRUE(chart.savePicture(png));
        QImage image(png);
        const QRgb background = image.pixel(2, 2);
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                inked += image.pixel(x, y) != background;
        EXPECT_GT(inked, 300);
    }

    // Run from the current state at the total time: refused, nothing changes.
    const std::string reached = streamFiles();
    ASSERT_TRUE(view()->OnCommand(43926));
    EXPECT_TRUE(said("Total  Simulation  Time"));
    EXPECT_EQ(streamFiles(), reached);
    EXPECT_DOUBLE_EQ(GetDynamicCurrentTime(), 10.0);

    // Restore to initial state: the stream files byte for byte, time 0, the history kept.
    ASSERT_TRUE(view()->OnCommand(43922));
    EXPECT_TRUE(said("Your flowSheet has been restored"));
    EXPECT_EQ(streamFiles(), initial);
    EXPECT_DOUBLE_EQ(GetDynamicCurrentTime(), 0.0);
    EXPECT_FALSE(NkFile::Exists(GetJobPathPrefix() + GetCaseCode() + ".SI0"));
    EXPECT_EQ(historyOf(4).size(), 4u);
    settle();
}

TEST_F(RunViewShortRuns, ShortRunsAndTheRefusalsOfTheHistories)
{
    open(false);
    runOnceThenReset();
    ASSERT_TRUE(view()->OnCommand(43924));
    chooseInSelection(view()->GetSelectionDialog(), "4 6");
    settle();
    // Nothing defined: no run.
    SetDynamicTotalTime(0.0);
    SetDynamicTimeInterval(0.0);
    SetDynamicSteps(0);
    ASSERT_TRUE(view()->OnCommand(43925));
    EXPECT_TRUE(said("Set simulation run time before"));
    EXPECT_TRUE(historyOf(4).empty());
    // A history of one step: no plot.
    SetDynamicTotalTime(3.0);
    SetDynamicTimeInterval(3.0);
    ASSERT_TRUE(view()->OnCommand(43925));
    EXPECT_EQ(historyOf(4).size(), 1u);
    ASSERT_TRUE(view()->OnCommand(43927));
    EXPECT_TRUE(said("Stream histories can not be"));
    EXPECT_TRUE(launchedDocs().empty());
    // T 10 from time 9: one step of 1. T 10 with four steps and no interval: steps of 2.5.
    SetDynamicTotalTime(10.0);
    SetDynamicCurrentTime(9.0);
    ASSERT_TRUE(view()->OnCommand(43926));
    EXPECT_DOUBLE_EQ(GetDynamicCurrentTime(), 10.0);
    EXPECT_DOUBLE_EQ(historyOf(4).back().first, 10.0);
    SetDynamicTimeInterval(0.0);
    SetDynamicSteps(4);
    ASSERT_TRUE(view()->OnCommand(43925));
    const auto quarters = historyOf(4);
    ASSERT_EQ(quarters.size(), 4u) << "a run from time zero starts a new history";
    EXPECT_DOUBLE_EQ(quarters[0].first, 2.5);
    EXPECT_DOUBLE_EQ(quarters[3].first, 10.0);
    // No stream chosen: the list is deleted and nothing more is recorded.
    ASSERT_TRUE(view()->OnCommand(43924));
    chooseInSelection(view()->GetSelectionDialog(), "");
    settle();
    EXPECT_FALSE(NkFile::Exists(GetJobPathPrefix() + GetCaseCode() + ".HSA"));
}

TEST_F(RunViewController, OneControllerPlotsAtOnceTwoArePicked)
{
    writeJob(LoopJob);
    model(2, "CONTROLLER");
    setAsideStandInPlugins();
    vq4::GetUopModelTable()->AddModel(
        new vq4::NkModel(TAV_PROGRAM_DIR "/libRunViewController.so", "CONTROLLER"));
    start();
    m_doc = new vq4::NkRunDoc;
    m_win = std::make_unique<DrawingViewHost>(new vq4::NkRunView);
    m_win->view()->AttachDocument(m_doc);
    m_win->view()->OnZoomToFit();
    m_active = m_win->view();
    settle();
    const std::string log = GetJobPathPrefix() + "CTRLPLOT.TXT";
    ASSERT_TRUE(view()->IsCommandEnabled(43804));
    ASSERT_TRUE(view()->OnCommand(43804));
    const unsigned recID = unitOf(2)->GetRecID();
    EXPECT_EQ(fileBytes(log), std::to_string(recID) + " 2\n") << "plotted at once, no picking";

    // Two controllers: a pick; a click on the mixer only beeps, one on unit 4 plots.
    std::remove(log.c_str());
    model(4, "CONTROLLER");
    ASSERT_TRUE(view()->OnCommand(43804));
    EXPECT_EQ(fileBytes(log), "");
    m_win->click(centreOf(1));
    EXPECT_EQ(fileBytes(log), "") << "the mixer is no controller";
    m_win->click(centreOf(4));
    EXPECT_EQ(fileBytes(log), std::to_string(unitOf(4)->GetRecID()) + " 4\n");
}

TEST_F(RunViewPicks, TheEnginesPicksOnTheFlowsheet)
{
    open();
    // Three stream IDs asked, five chosen: the first three in the list's order.
    QTimer::singleShot(0, [this] { chooseInSelection(view()->GetSelectionDialog(), "7 2 5 1 3"); });
    short ids[8] = {};
    char prompt[] = "Streams to report";
    ASSERT_EQ(SelectStreamsOnPFD(ids, 3, prompt), 3);
    EXPECT_EQ(std::vector<int>(ids, ids + 3), (std::vector<int> {7, 2, 5}));
    EXPECT_FALSE(view()->GetSelectionDialog());

    // Units of the flash's type: a click on the mixer is refused (43267) and not added, the
    // flash is; a typed ID is taken as it is.
    const short flashType = short(GetEquipType(unitOf(3)->GetModelName().c_str()));
    QTimer::singleShot(0, [this] {
        m_win->click(centreOf(1));
        EXPECT_TRUE(said("This unitOp can not be"));
        EXPECT_EQ(view()->GetSelectionDialog()->itemText(vq4::SelObjects::IdList), "");
        m_win->click(centreOf(3));
        EXPECT_EQ(view()->GetSelectionDialog()->itemText(vq4::SelObjects::IdList), "3");
        view()->GetSelectionDialog()->OnCommand(998);
    });
    short units[4] = {};
    short types[1] = {flashType};
    ASSERT_EQ(SelectUnitOpsOnPFD(units, 4, 1, types, prompt), 1);
    EXPECT_EQ(units[0], 3);

    // One ID asked: by the mouse only; the right button cancels.
    QTimer::singleShot(0, [this] {
        EXPECT_FALSE(view()->GetSelectionDialog());
        m_win->click(centreOf(1), Qt::RightButton);
    });
    EXPECT_EQ(SelectUnitOpsOnPFD(units, 1, 0, types, prompt), 0);
    QTimer::singleShot(0, [this] { m_win->click(centreOf(4)); });
    EXPECT_EQ(SelectUnitOpsOnPFD(units, 1, 0, types, prompt), 1);
    EXPECT_EQ(units[0], 4) << "without types every unit is acceptable again";

    // The previous engine's commands ask through the engine's own pick entries: with the run
    // view's picks lent they go to the flowsheet (typed IDs, the prompt shown).
    QTimer::singleShot(0, [this] { chooseInSelection(view()->GetSelectionDialog(), "6"); });
    short picked[2] = {};
    ASSERT_EQ(Sel_Stream_Ids(picked, 2, prompt), 1);
    EXPECT_EQ(picked[0], 6);
    QTimer::singleShot(0, [this] { m_win->click(centreOf(3)); });
    ASSERT_EQ(Sel_Unit_Ids(units, 1, 1, types, prompt), 1);
    EXPECT_EQ(units[0], 3);
    EXPECT_FALSE(said("Please select the right equipment type"));

    // Record IDs for the plug-ins: fresh and reserved.
    const unsigned next = vq4::GetNextStreamRecID();
    EXPECT_GT(next, 0u);
    EXPECT_FALSE(sheet()->GetStreamList()->FindStreamByRecID(next));
}

TEST_F(RunViewAddOns, AMissingAddOnNamesItsPathAndTheRunDocument)
{
    open();
    // The job's system folder stays the one recorded (the question whether to record the
    // program's folder instead is answered No), where neither module is installed.
    m_host.queueAnswer(tav::IdNo);
    ASSERT_TRUE(view()->OnCommand(43240));
    EXPECT_EQ(vq4::GetSystemPathPrefix(), m_system + "/");
    EXPECT_TRUE(said("--- SYSTEM ERROR 2 ---"));
    EXPECT_TRUE(
        said("Attempting to load the kineticfit4 DLL\r\n-->" + m_system + "/kineticfit4.DLL"));
    ASSERT_TRUE(view()->OnCommand(43227));
    EXPECT_TRUE(said("Attempting to load the VQTherm DLL\r\n-->" + m_system + "/VQTherm.DLL"));

    // Items that are shown but never enabled, and the column rule on a job without columns.
    for (unsigned id : {43929u, 43930u, 43197u, 43522u, 43213u, 43205u, 43221u, 43886u})
        EXPECT_FALSE(view()->IsCommandEnabled(id)) << id;
    EXPECT_FALSE(view()->OnCommand(43213));
    for (unsigned id : {43276u, 43281u, 43233u, 43196u})
        EXPECT_TRUE(view()->IsCommandEnabled(id)) << id;

    // The run document: titled after the flowsheet, its two automation methods.
    EXPECT_EQ(m_doc->GetDocTitle(), "Simulate Flowsheet:  JOB1");
    EXPECT_EQ(vq4::FindNkRunView(m_doc), view());
    std::shared_ptr<tav::xls::AutomationObject> object =
        tav::xls::createAutomationObject("NkRunDoc");
    ASSERT_TRUE(object);
    tav::xls::Args none;
    tav::xls::Variant title;
    ASSERT_TRUE(object->invoke("GetDocTitle", none, title));
    EXPECT_EQ(title.text, "Simulate Flowsheet:  JOB1");
    EXPECT_FALSE(m_doc->SetValues(tav::xls::Variant::ofDouble(3.0)));
    EXPECT_FALSE(said("Success"));
    EXPECT_TRUE(m_doc->SetValues(tav::xls::Variant::ofArray(tav::xls::VarType::Double, 0, 2)));
    EXPECT_TRUE(said("Success"));
    // A second run document of the job neither loads the tables again nor deletes them.
    {
        vq4::NkRunDoc second;
        EXPECT_EQ(second.GetFSheetAssembly(), m_doc->GetFSheetAssembly());
    }
    EXPECT_TRUE(vq4::GetUnitOpTable());
    EXPECT_TRUE(vq4::GetSymbolTable());
}

TEST_F(RunViewAddOns, TheRateRegressionReachesItsEntryInTheModulesWindowLibrary)
{
    open();
    // The module installed in the job's system folder: the library the name resolves to and its
    // window library, which holds the entry.
    for (const char* file : {"libkineticfit4.so", "libkineticfit4_gui.so"})
        ASSERT_TRUE(
            tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + file, m_system + "/" + file, false))
            << file;
    // The module's main menu opens; the user leaves it at once.
    std::string title;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = dynamic_cast<tav::res::ResourceDialog*>(w);
            if (menu && w->isVisible() && title.empty() &&
                w->windowTitle().contains("Rate Regression")) {
                title = w->windowTitle().toStdString();
                menu->itemAs<QAbstractButton>(999)->click();
            }
        }
    });
    poll.start();
    m_host.queueAnswer(tav::IdNo);
    m_host.clear();
    ASSERT_TRUE(view()->OnCommand(43240));
    poll.stop();
    EXPECT_EQ(title, " Rate Regression Main Menu ");
    EXPECT_FALSE(said("DLL is invalid"));
    EXPECT_FALSE(said("SYSTEM ERROR"));
}

TEST_F(RunViewAddOns, TheExchangerModuleRunsWithItsWindowLibrarysDialogs)
{
    // Hot water 100 lbmol/h at 660 R and cold water 150 lbmol/h at 520 R, both 50 psia, in one
    // counter-current shell of U 100 Btu/(h ft2 R) and 50 ft2.
    open(true, "job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 660 P 50 flows 100\n"
               "stream 2 T 520 P 50 flows 150\nunit 1 HTXR in 1 2 out 3 4 set 15=100 16=50\n");
    // The module and its window library installed in the job's system folder, with the
    // material data it reads.
    for (const char* file : {"libVQTHERM.so", "libVQTHERM_gui.so", "gmatdata.sf", "gmatCode.sf"})
        ASSERT_TRUE(
            tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + file, m_system + "/" + file, false))
            << file;
    // The flowsheet run first, so that the exchanger's streams carry their flows.
    ASSERT_TRUE(view()->OnCommand(43134));
    // The job's only exchanger is chosen unasked; the tube side's stream is typed into the run
    // view's selection window; every dialog of the new case's input is left with Cancel as it
    // opens and its caption kept.
    std::vector<std::string> dialogs;
    int picks = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (vq4::SelObjects* d = view()->GetSelectionDialog(); d && d->isVisible()) {
            ++picks;
            chooseInSelection(d, "1");
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<QDialog*>(w);
            if (dialog && dialog->isVisible() && dialog->isModal()) {
                dialogs.push_back(dialog->windowTitle().toStdString());
                dialog->reject();
            }
        }
    });
    poll.start();
    m_host.setFallbackAnswer(tav::IdYes);
    // Twice: the second load finds nothing of the first one's libraries left behind.
    for (int run = 0; run < 2; ++run) {
        m_host.clear();
        dialogs.clear();
        picks = 0;
        ASSERT_TRUE(view()->OnCommand(43227));
        EXPECT_EQ(picks, 1) << run;
        EXPECT_FALSE(said("DLL is invalid"));
        EXPECT_FALSE(said("SYSTEM ERROR"));
        // The module's own dialog, from its window library, left by Cancel; then "Close
        // VI-Vuzud?" answered Yes.
        EXPECT_EQ(dialogs, std::vector<std::string> {" Heat Curve Parameters"}) << run;
        EXPECT_TRUE(said("Close VI-Vuzud?")) << run;
    }
    poll.stop();
}

namespace {

/// A call of the run document's object from another connection, answered while waiting.
QDBusMessage callRunDoc(QDBusConnection& client,
                        const QString& server,
                        const char* method,
                        const QList<QVariant>& args = {})
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(server, vq4::RunDocObjectPath, vq4::RunDocInterface, method);
    call.setArguments(args);
    QDBusPendingCall pending = client.asyncCall(call, 10000);
    QElapsedTimer waited;
    waited.start();
    while (!pending.isFinished() && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return pending.reply();
}

class RunViewBus : public RunViewJob
{
};

} // namespace

TEST_F(RunViewBus, TheDocumentsTwoMethodsOnTheBus)
{
    if (!tav::test::missingBusTools().empty())
        GTEST_SKIP() << tav::test::missingBusTools();
    open();
    QProcess daemon;
    const QString address = tav::test::startPrivateBus(daemon);
    ASSERT_FALSE(address.isEmpty());
    {
        QDBusConnection server = QDBusConnection::connectToBus(address, "runview-server");
        QDBusConnection client = QDBusConnection::connectToBus(address, "runview-client");
        ASSERT_TRUE(server.isConnected() && client.isConnected());
        ASSERT_TRUE(vq4::PublishRunDocObject(server));
        const QString name = server.baseService();

        const QDBusMessage title = callRunDoc(client, name, "GetDocTitle");
        ASSERT_EQ(title.type(), QDBusMessage::ReplyMessage) << title.errorMessage().toStdString();
        EXPECT_EQ(title.arguments().value(0).toString().toStdString(), "Simulate Flowsheet:  JOB1");

        // A number: FALSE without a message; an array: "Success", TRUE.
        const QDBusMessage number =
            callRunDoc(client, name, "SetValues", {QVariant::fromValue(QDBusVariant(3.5))});
        ASSERT_EQ(number.type(), QDBusMessage::ReplyMessage);
        EXPECT_FALSE(number.arguments().value(0).toBool());
        EXPECT_FALSE(said("Success"));
        const QDBusMessage array = callRunDoc(
            client, name, "SetValues",
            {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QList<double> {1, 2})))});
        ASSERT_EQ(array.type(), QDBusMessage::ReplyMessage) << array.errorMessage().toStdString();
        EXPECT_TRUE(array.arguments().value(0).toBool());
        EXPECT_TRUE(said("Success"));
        vq4::WithdrawRunDocObject();
    }
    QDBusConnection::disconnectFromBus("runview-server");
    QDBusConnection::disconnectFromBus("runview-client");
    daemon.kill();
    daemon.waitForFinished();
}

namespace {

class RunViewDocument : public RunViewJob
{
};

} // namespace

TEST_F(RunViewDocument, TheSaveQuestionTheCopyModeAndTheRestoreWithoutARun)
{
    open();
    // Modified: Cancel keeps the document open; No reloads the job's flowsheet into the view;
    // Yes stores it.
    m_doc->SetModifiedFlag(1);
    m_host.queueAnswer(tav::IdCancel);
    EXPECT_EQ(m_doc->SaveModified(), 0);
    EXPECT_TRUE(m_doc->IsModified());
    m_host.queueAnswer(tav::IdNo);
    EXPECT_EQ(m_doc->SaveModified(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    settle();
    ASSERT_TRUE(m_doc->GetFSheetAssembly());
    EXPECT_EQ(view()->GetCurFSheetAssembly(), m_doc->GetFSheetAssembly())
        << "the view shows the flowsheet taken again";
    EXPECT_EQ(sheet()->GetStreamCount(), 7);
    m_doc->SetModifiedFlag(1);
    m_host.queueAnswer(tav::IdYes);
    EXPECT_EQ(m_doc->SaveModified(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->SaveModified(), 1) << "not modified: nothing asked";

    // A popup command without a highlight does nothing.
    EXPECT_TRUE(view()->OnCommand(43905));
    EXPECT_FALSE(view()->GetCopySourceUnitOp());

    // The copy of a unit's data: a click beside every unit keeps the mode, the right button
    // ends it; a click on the source itself copies onto itself and ends it.
    view()->SetHilite(unitOf(2));
    ASSERT_TRUE(view()->OnCommand(43890));
    EXPECT_EQ(view()->GetCopySourceUnitOp(), unitOf(2));
    EXPECT_EQ(m_host.statusText(0),
              "Select unitOp whose data is to be replaced by data copied from unitOp 2");
    CRect all;
    view()->GetLogClientRect(all);
    all.NormalizeRect();
    m_win->click(CPoint(all.left + 4, all.top + 4));
    EXPECT_EQ(view()->GetCopySourceUnitOp(), unitOf(2)) << "nothing hit: the mode stays";
    m_win->click(CPoint(all.left + 4, all.top + 4), Qt::RightButton);
    EXPECT_EQ(m_host.statusText(0), "For Help, press F1") << "the right button ends the mode";
    view()->SetHilite(unitOf(2));
    ASSERT_TRUE(view()->OnCommand(43890));
    m_win->click(centreOf(2));
    EXPECT_FALSE(view()->GetCopySourceUnitOp());
    EXPECT_FALSE(view()->GetHilite());

    // "Restore to initial state" before any dynamic run: the message, and no file changes.
    const std::string files = streamFiles();
    ASSERT_TRUE(view()->OnCommand(43922));
    EXPECT_TRUE(said("Your flowSheet has been restored"));
    EXPECT_EQ(streamFiles(), files);
}

namespace {

class RunViewRecycles : public RunViewJob
{
};

class RunViewMenuRule : public RunViewJob
{
};

} // namespace

TEST_F(RunViewRecycles, ARecycleOfTheLoopsUnitsAndChosenUnitsRunAlone)
{
    open();
    const std::string initial = streamFiles();
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    const std::map<short, SBUFFER> all = streams();

    // The loop's units picked for a recycle run, in order: it converges to what Run All gives.
    setStreamFiles(initial);
    ASSERT_TRUE(view()->OnCommand(43196));
    chooseInSelection(view()->GetSelectionDialog(), "1 2 3 4");
    settle();
    EXPECT_FALSE(view()->GetSelectionDialog());
    const std::map<short, SBUFFER> recycled = streams();
    for (short id = 2; id <= 7; ++id) {
        SCOPED_TRACE("stream " + std::to_string(id));
        expectSameStream(recycled.at(id), all.at(id), 2e-3);
    }

    // The mixer and the heater chosen: those two run once, the drum's outlets stay as loaded.
    setStreamFiles(initial);
    ASSERT_TRUE(view()->OnCommand(43195));
    chooseInSelection(view()->GetSelectionDialog(), "1 2");
    settle();
    EXPECT_NEAR(stream(2).total_flow, 100.0f, 1e-3) << "the feed alone: the recycle is empty";
    EXPECT_NEAR(stream(3).temperature, 480.0f, 0.05);
    EXPECT_EQ(stream(4).total_flow, 0.0f);
    EXPECT_EQ(stream(6).total_flow, 0.0f);

    // While the engine's own sequence runs, a click on a feed or product only beeps; a
    // cancelled selection runs nothing.
    setStreamFiles(initial);
    ASSERT_TRUE(view()->OnCommand(43195));
    view()->GetSelectionDialog()->OnCommand(999);
    settle();
    EXPECT_FALSE(view()->GetSelectionDialog());
    EXPECT_EQ(stream(2).total_flow, 0.0f);
}

TEST_F(RunViewMenuRule, AnEmptyFlowsheetGreysTheStreamAndUnitMenus)
{
    // Components but neither streams nor units (a stream brings its feed and product units).
    open(true, "job JOB1\ncomponents 2 4 6\nmodel 3 3\n");
    const NkIntVector& w = view()->GetWantedMenuState();
    for (int i = 0; i < vq4::NkRunView::MenuCount; ++i) {
        const bool greyed =
            i == 5 || i == 6 || i == 7 || i == 8 || i == 9 || i == 10 || i == 12 || i == 13;
        EXPECT_EQ(w[i], greyed ? 1 : 0) << i;
        EXPECT_EQ(m_menu[i], greyed ? 1 : 0) << i;
    }
    EXPECT_GE(m_menuRedraws, 1);
    EXPECT_FALSE(view()->IsCommandEnabled(43233)) << "the stream utilities follow the Streams menu";
    EXPECT_TRUE(view()->IsCommandEnabled(43237)) << "Utils stays enabled";
}

TEST_F(RunViewShortRuns, TheRunTimeDialogShowsAndTakesTheJobsTimes)
{
    open();
    SetDynamicTotalTime(10.0);
    SetDynamicTimeInterval(0.0);
    SetDynamicSteps(4);
    std::string shown[3];
    // In the job's units: the total time as quantity 5, the interval as 54; an empty field for 0.
    const double total = vq4::GetUserValue(10.0, 5, -1);
    vq4::test::onDialog<vq4::DynRunInfoDlg>([&shown](vq4::DynRunInfoDlg* d) {
        shown[0] = d->itemText(vq4::DynRunInfoDlg::IdTotalTime);
        shown[1] = d->itemText(vq4::DynRunInfoDlg::IdStepTime);
        shown[2] = d->itemText(vq4::DynRunInfoDlg::IdStepCount);
        d->setItemText(vq4::DynRunInfoDlg::IdTotalTime, "20");
        d->setItemText(vq4::DynRunInfoDlg::IdStepTime, "");
        d->setItemText(vq4::DynRunInfoDlg::IdStepCount, "5");
        d->OnCommand(998);
    });
    ASSERT_TRUE(view()->OnCommand(43923));
    char expected[32];
    std::snprintf(expected, sizeof expected, "%g", total);
    EXPECT_EQ(shown[0], expected);
    EXPECT_EQ(shown[1], "");
    EXPECT_EQ(shown[2], "4");
    EXPECT_NEAR(GetDynamicTotalTime(), 20.0 * 10.0 / total, 1e-9) << "back in the base unit";
    EXPECT_EQ(GetDynamicTimeInterval(), 0.0);
    EXPECT_EQ(GetDynamicSteps(), 5);
    // Cancel changes nothing.
    vq4::test::onDialog<vq4::DynRunInfoDlg>([](vq4::DynRunInfoDlg* d) {
        d->setItemText(vq4::DynRunInfoDlg::IdStepCount, "9");
        d->OnCommand(999);
    });
    ASSERT_TRUE(view()->OnCommand(43923));
    EXPECT_EQ(GetDynamicSteps(), 5);
}

namespace {

// Two jobs opened one after the other in one process, as a user opens them: the second starts
// from an engine the first has run through the run view and closed. The tests of this suite run
// in one process, in this order.
class RunViewTwoJobs : public RunViewJob
{
protected:
    /// The heater run alone from its popup with a new outlet temperature and pressure drop.
    void runHeaterAlone(short id, float outletT, float dropPsi)
    {
        vq4::UNIT_REC heater = unit(id);
        heater.params[1] = dropPsi;
        heater.params[3] = outletT;
        vq4::Put_Unit_Rec(&heater, id);
        vq4::Clear_Unit_Rec_Cache();
        view()->SetHilite(unitOf(unsigned(id)));
        ASSERT_TRUE(view()->OnCommand(43905));
        settle();
    }
};

// Methane at 560 R and 100 psia heated (then cooled) by one exchanger; SRK.
const char* const MethaneHeaterJob = "job JOB1\n"
                                     "components 2\n"
                                     "model 3 3\n"
                                     "stream 1 T 560 P 100 flows 100\n"
                                     "unit 1 HTXR in 1 out 2 set 2=20 4=540\n";

// The loop with the heater cooling to 500 R and losing 60 psia (above the data check's 50).
std::string loopAt500R()
{
    std::string job = LoopJob;
    const std::string from = "set 2=50 4=480", to = "set 2=60 4=500";
    job.replace(job.find(from), from.size(), to);
    return job;
}

} // namespace

TEST_F(RunViewTwoJobs, AHeaterRunAloneMeetsTheHandEnergyBalance)
{
    open(true, MethaneHeaterJob);
    SetRellCalcSequence(1);
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    const SBUFFER feed = stream(1);
    ASSERT_NEAR(stream(2).temperature, 540.0f, 0.05) << "Run All calculated the heater";

    // Cooled to 500 R losing 60 psia from its popup, after the data check's warning (answered
    // Go), and to 600 R losing 40 psia: outlet at the stated conditions, all the flow, vapour.
    // The duty by hand, per lbmol of methane: ideal-gas cp from the published table (200 K 33.26,
    // 250 K 34.22, 298.15 K 35.64, 300 K 35.71, 350 K 37.87 J/(mol K)) integrated over the
    // range, plus the change of the residual enthalpy P (B - T dB/dT) from methane's published
    // second virial coefficients (about -52 cm3/mol and +0.44 cm3/(mol K) at 278 K, -39 and
    // +0.33 at 311 K, -34 and +0.30 at 333 K).
    struct Case
    {
        float t, drop;
        bool warned;
        double dutyPerMole; // Btu/lbmol
    };
    // 500 R: -8.503 * 60 = -510.2 from cp; residual -47.9 - (-97.8) J/mol = +21.5 Btu/lbmol.
    // 600 R: +8.70 * 40 = +348.0 from cp (mean 36.43 J/(mol K) over 311-333 K); residual at
    // 60 psia -134 cm3/mol * 4.137e5 Pa = -55.4 J/mol, less -97.8: +18.2 Btu/lbmol.
    for (const Case c :
         {Case {500.0f, 60.0f, true, -510.2 + 21.5}, Case {600.0f, 40.0f, false, 348.0 + 18.2}}) {
        SCOPED_TRACE(std::to_string(c.t) + " R");
        m_host.clear();
        runHeaterAlone(1, c.t, c.drop);
        EXPECT_EQ(said("pressure drop is above 50 psi"), c.warned);
        const SBUFFER out = stream(2);
        EXPECT_NEAR(out.temperature, c.t, 0.05);
        EXPECT_NEAR(out.pressure, 100.0f - c.drop, 1e-3);
        EXPECT_NEAR(out.total_flow, 100.0f, 1e-3);
        EXPECT_NEAR(out.comp_flow[0], 100.0f, 1e-3);
        EXPECT_NEAR(out.vapor_fraction, 1.0f, 1e-4);
        const double duty = double(out.enthalpy) - double(feed.enthalpy);
        EXPECT_NEAR(duty, 100.0 * c.dutyPerMole, 0.03 * std::abs(100.0 * c.dutyPerMole));
    }
}

// Units that fail in Run All: the run ends with their outlets not calculated and the status line
// saying so, not "Calculations completed"; the feed keeps its flow.
// - 100 lbmol/h of water pumped from 100 to 200 psia at an efficiency of 1e-12 (the user's
//   setting turns the data check off): the shaft work, some 5e14 Btu/h, has no outlet
//   temperature within the enthalpy flash's search, and the pump fails.
// - A tower allowed one outside iteration from its cold start does not converge (its last
//   trial's outlets once stood there with zero flows).
TEST_F(RunViewTwoJobs, ARunThatAUnitFailsIsNoCompletedCalculation)
{
    struct Case
    {
        const char* name;
        const char* job;
        short type; ///< of unit 1
        std::vector<short> outlets;
        float feed; ///< lbmol/h
    };
    const Case cases[] = {
        {"FailedPump",
         "job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 540 P 100 flows 100\n"
         "unit 1 PUMP in 1 out 2 set 2=200 4=1e-12\n",
         short(tav::UnitType::Pump),
         {2},
         100.0f},
        {"TowerOutOfIterations",
         "job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 21=1 22=2 "
         "26=1\n",
         short(tav::UnitType::Tower),
         {2, 3},
         100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(true, c.job);
        vq4::runSettings().checkOff = 1;
        SetRellCalcSequence(1);
        ASSERT_TRUE(view()->OnCommand(43134));
        settle();
        vq4::runSettings().checkOff = 0;
        ASSERT_EQ(unit(1).type, c.type);
        EXPECT_NE(unit(1).run_error, 0);
        for (short id : c.outlets)
            EXPECT_TRUE(streamNotCalculated(stream(id))) << id << ": " << stream(id).temperature;
        EXPECT_FLOAT_EQ(stream(1).total_flow, c.feed);
        EXPECT_EQ(m_host.statusText(0), "Calculations ended with errors");
    }
}

// A box shown while a run goes on asks whether the simulation goes on (here the data check's
// "Run the flowsheet anyway?"): the user's No stops it, and the status line says it was
// aborted, not that the calculation ended with errors; Yes runs it to completion.
TEST_F(RunViewTwoJobs, ARunTheUserStoppedSaysSoAndOneGoneOnCompletes)
{
    struct Case
    {
        tav::MsgAnswer answer;
        const char* status;
    };
    for (const Case& c : {Case {tav::IdNo, "Calculations stopped: the simulation was aborted"},
                          Case {tav::IdYes, "Calculations completed"}}) {
        SCOPED_TRACE(c.status);
        open(true, loopAt500R().c_str());
        SetRellCalcSequence(0);
        m_host.clear();
        m_host.queueAnswer(c.answer);
        ASSERT_TRUE(view()->OnCommand(43134));
        settle();
        ASSERT_TRUE(said("box [ Simulation MessageBox ]")) << "the run's box was shown";
        EXPECT_EQ(m_host.statusText(0), c.status);
        // What the program's exit status reads: the stopped run is held, with why, until a
        // Run All completes.
        const vq4::RunFailures& held = vq4::runFailures();
        EXPECT_EQ(held.failed, c.answer == tav::IdNo);
        EXPECT_EQ(std::count(held.reasons.begin(), held.reasons.end(),
                             "the run was stopped before it completed"),
                  c.answer == tav::IdNo ? 1 : 0);
    }
}

TEST_F(RunViewTwoJobs, TheSecondJobRunsAllAndAloneAsTheProgramDoes)
{
    open(true, loopAt500R().c_str());
    const std::string initial = streamFiles();
    SetRellCalcSequence(1);
    m_host.clear();
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    EXPECT_FALSE(said("is not available")) << "the engine's run entries are there";
    ASSERT_NE(streamFiles(), initial) << "Run All of the second job calculated";
    const std::map<short, SBUFFER> engine = streams();
    EXPECT_NEAR(engine.at(3).temperature, 500.0f, 0.05);
    EXPECT_NEAR(engine.at(3).pressure, 240.0f, 1e-3);

    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 7u);
    for (short id = 1; id <= 7; ++id) {
        SCOPED_TRACE("program's stream " + std::to_string(id));
        expectSameStream(engine.at(id), twin.at(id), 2e-3);
    }
    // The heater alone on the converged loop, at its own conditions: its outlet as before; the
    // same for the drum and the divider, units of other types.
    runHeaterAlone(2, 500.0f, 60.0f);
    expectSameStream(stream(3), twin.at(3), 2e-3);
    for (short id : {3, 4}) {
        view()->SetHilite(unitOf(unsigned(id)));
        ASSERT_TRUE(view()->OnCommand(43905));
        settle();
    }
    for (short id : {4, 5, 6, 7}) {
        SCOPED_TRACE("alone, stream " + std::to_string(id));
        expectSameStream(stream(id), twin.at(id), 2e-3);
    }
}

TEST_F(RunViewTwoJobs, ARunWithoutTheEnginesEntriesSaysSo)
{
    open();
    vq4::setRellRunEntries({});
    SetRellCalcSequence(1);
    m_host.clear();
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    EXPECT_TRUE(said("The engine's run entry RellRunAllUnitOps is not available"));
    EXPECT_EQ(stream(3).total_flow, 0.0f) << "only the feeds were calculated";
    vq4::InstallRellRunEntries();
}

TEST_F(RunViewTwoJobs, TheStudyCommandsMakeAndRunAStudyOfTheHeater)
{
    open(true, MethaneHeaterJob);
    SetRellCalcSequence(1);
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    // New study from the menu: the heater's outlet temperature (variable 4) from 10 to 20 in 5
    // steps, in the user's temperature unit; stream 2's temperature the dependent variable.
    vq4::test::onDialog<vq4::DSASheet>([](vq4::DSASheet* s) {
        vq4::DSAIndepVars& vars = s->m_indepVars;
        vars.itemAs<QAbstractButton>(1653)->click();
        vars.setItemText(1656, "1");
        vars.setItemText(1660, "4");
        vars.itemAs<QComboBox>(1662)->setCurrentIndex(vq4::EUI_TEMPERATURE);
        vars.setItemText(1663, "T out");
        s->tabs()->setCurrentIndex(1);
        vq4::DSAIndepSteps& steps = s->m_indepSteps;
        steps.setItemText(1679, "10");
        steps.setItemText(1680, "20");
        steps.setItemText(1681, "5");
        s->tabs()->setCurrentIndex(2);
        vq4::DSADepPage& dep = s->m_depPages[0];
        dep.itemAs<QAbstractButton>(1725)->click();
        dep.setItemText(1728, "2");
        dep.m_dep1.streamCombo->setCurrentIndex(-1);
        static_cast<vq4::StreamValueIDComboBox&>(*dep.m_dep1.streamCombo).OnSetCurSel(65002, 0);
        dep.setItemText(1713, "T2");
        s->OnCommand(vq4::IdOK4);
    });
    vq4::test::onDialog<vq4::NkNameDlg>([](vq4::NkNameDlg* d) {
        d->setItemText(vq4::NkNameDlg::IdName, "HOT");
        d->OnCommand(1);
    });
    m_host.clear();
    ASSERT_TRUE(view()->OnCommand(43270));
    EXPECT_FALSE(said("not available"));
    EXPECT_EQ(vq4::GetCurSAName(), "HOT");
    EXPECT_EQ(view()->OnUpdateCurSAName(), "HOT");

    // Run All of the study under the control window, its results file named.
    vq4::test::onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        d->setItemText(vq4::SAResultsDlg::IdFileName, "HOTR");
        d->OnCommand(998);
    });
    ASSERT_TRUE(view()->OnCommand(43519));
    settle();
    EXPECT_TRUE(SimCtrlDlgClosed());
    std::unique_ptr<vq4::SAObject> study(vq4::LoadCurSAObject());
    ASSERT_TRUE(study);
    NkObArray results;
    results.Load(vq4::GetSAResultsPath(*study));
    std::vector<NkVector> rows;
    for (int i = 0; i < results.GetSize(); ++i)
        if (auto* v = dynamic_cast<NkVector*>(results.GetAt(i)))
            rows.push_back(*v);
    ASSERT_EQ(rows.size(), 6u) << "5 steps and the start";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        // The value given, 10 + 2 i, and the heater's outlet at it, in the same unit.
        EXPECT_DOUBLE_EQ(rows[i][1], 10.0 + 2.0 * double(i));
        EXPECT_NEAR(rows[i][3], 10.0 + 2.0 * double(i), 1e-3);
    }
    vq4::EmptyCurSAName();
}

// "Stream Recorder History" is enabled only while the flowsheet holds a stream recorder, and
// reaches the recorder's own plot: before any run it has no records to plot (43705).
TEST_F(RunViewRecorder, TheRecorderHistoryCommandReachesTheRecordersPlot)
{
    writeJob(LoopJob);
    start();
    m_doc = new vq4::NkRunDoc;
    m_win = std::make_unique<DrawingViewHost>(new vq4::NkRunView);
    m_win->view()->AttachDocument(m_doc);
    m_active = m_win->view();
    settle();
    EXPECT_FALSE(view()->IsCommandEnabled(43372));
    EXPECT_FALSE(view()->OnCommand(43372));
    model(2, GetStrRecorderModelName());
    ASSERT_TRUE(view()->IsCommandEnabled(43372));
    tav::headlessHost().clear();
    ASSERT_TRUE(view()->OnCommand(43372));
    EXPECT_TRUE(said("No stream history records"));
    EXPECT_TRUE(launchedDocs().empty());
}

// The diagram commands: "New PFD" opens a new diagram document; with no diagram stored, "Edit PFD"
// and "Delete PFD" (editable diagrams) and "Copy PFD" (master diagrams) are disabled.
TEST_F(RunViewRecorder, ThePFDCommandsOfTheRunView)
{
    writeJob(LoopJob);
    start();
    m_doc = new vq4::NkRunDoc;
    m_win = std::make_unique<DrawingViewHost>(new vq4::NkRunView);
    m_win->view()->AttachDocument(m_doc);
    m_active = m_win->view();
    settle();
    // The graphic object library fills the table when the program installs it at start-up.
    vq4::InstallPFDCommands();
    vq4::InstallPFDCommands();
    ASSERT_EQ(vq4::pfdCommands().newPFD, &vq4::NewPFD);
    EXPECT_FALSE(view()->IsCommandEnabled(42923));
    EXPECT_FALSE(view()->IsCommandEnabled(42924));
    const std::size_t before = launchedDocs().size();
    ASSERT_TRUE(view()->OnCommand(42921));
    settle();
    ASSERT_EQ(launchedDocs().size(), before + 1);
    EXPECT_NE(dynamic_cast<vq4::NkPFDDoc*>(launchedDocs().back()), nullptr);
}

namespace {

class RunViewEnvironment : public RunViewJob
{
protected:
    /// One record of the impact-value file: the name in 49 characters, then categories 1, 2, 3,
    /// 5, 6, 7 and 8 in their columns and the component id.
    static std::string impactRecord(const char* name, int id, double value)
    {
        const auto field = [](double v, int width) {
            char text[32];
            std::snprintf(text, sizeof text, "%*g", width, v);
            return std::string(text);
        };
        std::string r = name;
        r.resize(49, ' ');
        r += std::string(18, ' ') + field(value, 8) + std::string(8, ' ') + field(value, 8) +
             field(value, 8) + std::string(11, ' ') + field(value, 5) + field(value, 8) +
             field(value, 14) + field(value, 8) + field(id, 8);
        return r + "\n";
    }
    /// The numbers of a report line after its first word.
    static std::vector<double> numbersAfterName(const std::string& line)
    {
        std::istringstream in(line);
        std::string word;
        in >> word;
        std::vector<double> v;
        for (double x; in >> x;)
            v.push_back(x);
        return v;
    }
    /// The lines of the report window that begin (after blanks) with the text.
    static std::vector<std::string> reportLines(const std::string& start)
    {
        std::vector<std::string> found;
        NkRptDoc* doc = FindNkRptDoc("");
        if (!doc || !doc->GetRptArray())
            return found;
        for (const std::string& line : *doc->GetRptArray()) {
            const auto at = line.find_first_not_of(' ');
            if (at != std::string::npos && line.compare(at, start.size(), start) == 0)
                found.push_back(line);
        }
        return found;
    }
};

} // namespace

// The environmental report of a previous case: the waste stream picked on the run view's
// flowsheet, the feeds and products of the case, each as the previous engine's stream record.
// Every chemical of the impact file has the same value in every category, so every score is 1
// and a stream's impact in a category is the category's weight times its mass flow (kg/h from
// lbmol/h: 0.453592 kg/lb); the waste index over the products kept is the waste's mass over the
// vapour product's mass.
TEST_F(RunViewEnvironment, TheReportBalancesTheCasesStreamsAsThePreviousEngineHoldsThem)
{
    open();
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    EXPECT_FALSE(view()->IsCommandEnabled(43887)) << "the mass-transfer test: no column here";
    for (const char* f : {"xqdiscla.my", "xqdiscla.map", "xqfactor.my", "xqfactor.map"})
        ASSERT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + f, m_system + "/" + f, false));
    std::ofstream(m_system + "/xqWARVAL.SF") << impactRecord("Methane", 2, 10) +
                                                    impactRecord("Propane", 4, 10) +
                                                    impactRecord("N-butane", 6, 10);
    // The program folder of the importer (set at its start-up) holds the file and the forms.
    const std::string savedProgram = prog_path;
    Set_Prog_Path((m_system + "/").c_str());
    struct Restore
    {
        std::string path;
        ~Restore() { Set_Prog_Path(path.c_str()); }
    } restore {savedProgram};

    const double weight[9] = {0, 1.0, 2.0, 0.5, 1.0, 3.0, 1.0, 2.0, 1.5};
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"xqdiscla", {}, 1});
    tav::HeadlessFormRunner::Step weights {"xqfactor", {}, 1};
    for (int c = 1; c <= 8; ++c)
        weights.values.emplace_back(6000 + c, std::to_string(weight[c]));
    tav::headlessFormRunner().queue(weights);
    // The message box comes first: the liquid product is picked once the dialog is open.
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, [this, &pick] {
        if (vq4::SelObjects* d = view()->GetSelectionDialog()) {
            pick.stop();
            chooseInSelection(d, "6");
        }
    });
    pick.start(5);
    ASSERT_TRUE(view()->OnCommand(43781));
    settle();
    EXPECT_TRUE(said("Select waste streams if not done so."));

    const SBUFFER waste = stream(6), vapour = stream(4);
    ASSERT_GT(waste.total_flow, 1.0f);
    ASSERT_GT(vapour.total_flow, 1.0f);
    const double mw[3] = {16.043, 44.097, 58.123};
    double wasteMass = 0, vapourMass = 0;
    const char* names[3] = {"Methane", "Propane", "N-butane"};
    const int direct[4] = {6, 5, 7, 8}, inverse[4] = {2, 1, 3, 4};
    for (int k = 0; k < 3; ++k) {
        const double m = double(waste.comp_flow[k]) * mw[k] * 0.453592;
        wasteMass += m;
        vapourMass += double(vapour.comp_flow[k]) * mw[k] * 0.453592;
        // The waste stream's rows and the totals over the waste streams (the same stream).
        const std::vector<std::string> rows = reportLines(names[k]);
        ASSERT_EQ(rows.size(), 4u) << names[k];
        for (int r = 0; r < 4; ++r) {
            const std::vector<double> v = numbersAfterName(rows[std::size_t(r)]);
            ASSERT_EQ(v.size(), 5u) << rows[std::size_t(r)];
            EXPECT_NEAR(v[0], m, 2e-4 * m) << names[k];
            const int* group = r % 2 == 0 ? direct : inverse;
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(v[std::size_t(c + 1)], weight[group[c]] * m,
                            2e-4 * weight[group[c]] * m)
                    << names[k] << " row " << r << " category " << group[c];
        }
    }
    // The process part is there (a product is kept): the waste's mass over the kept product's
    // mass, and (waste - feed) over the product, which the drum's mass balance makes -1.
    EXPECT_FALSE(said("Process analysis will not be carried out."));
    const auto index = [](const std::string& label) {
        for (const std::string& line : *FindNkRptDoc("")->GetRptArray())
            if (line.find(label) != std::string::npos)
                return std::atof(line.substr(line.find_last_of(' ') + 1).c_str());
        ADD_FAILURE() << label;
        return 0.0;
    };
    EXPECT_NEAR(index("Waste mass per product mass"), wasteMass / vapourMass,
                2e-4 * wasteMass / vapourMass);
    EXPECT_NEAR(index("Waste mass less feed mass per product mass"), -1.0, 1e-4);
}

// The run document keeps the program running while it exists, with or without its window.
TEST_F(RunViewDocument, TheRunDocumentHoldsTheApplicationWhileItExists)
{
    const int before = tav::applicationLocks();
    open();
    EXPECT_EQ(tav::applicationLocks(), before + 1);
    m_win.reset();
    EXPECT_EQ(tav::applicationLocks(), before + 1) << "the window closed, the document is there";
    delete m_doc;
    m_doc = nullptr;
    EXPECT_EQ(tav::applicationLocks(), before);
}

namespace {

class RunViewColumn : public RunViewJob
{
};

// Benzene and toluene at 660 R and 1 atm onto stage 5 of a ten-stage column with a total
// condenser (reflux ratio 4, bottoms 58.8 lbmol/h) on Chan and Fair's tray model.
const char* const ColumnJob = "job JOB1\ncomponents 124 125\nmodel 3 3\n"
                              "stream 1 T 660 P 14.696 flows 45 55\n"
                              "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=4 13=4 14=58.8 "
                              "34=14.696 56=2 61=0 64=5 65=2 162=1 163=1 173=2 179=1\n";

} // namespace

// The mass-transfer test among the column results: enabled with a column in the flowsheet, the
// column picked on the flowsheet, a report of each stage's efficiencies from its stored profile.
TEST_F(RunViewColumn, TheMassTransferTestReportsThePickedColumnsStages)
{
    open(true, ColumnJob);
    EXPECT_TRUE(view()->IsCommandEnabled(43887));
    ASSERT_TRUE(view()->OnCommand(43134));
    settle();
    ASSERT_NEAR(stream(3).total_flow, 58.8f, 1e-3f);
    QTimer::singleShot(0, [this] { m_win->click(centreOf(1)); });
    ASSERT_TRUE(view()->OnCommand(43887));
    settle();
    EXPECT_FALSE(said("Please select the right equipment type")) << "picked on the flowsheet";
    NkRptDoc* doc = FindNkRptDoc("");
    ASSERT_TRUE(doc && doc->GetRptArray());
    int stages = 0;
    for (const std::string& line : *doc->GetRptArray())
        stages += line.find("Stage =") != std::string::npos ? 1 : 0;
    EXPECT_EQ(stages, 8) << "the stages between the condenser and the reboiler";
}
