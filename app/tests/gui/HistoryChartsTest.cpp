// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recorded histories in the main window on the offscreen platform: a dynamic run of a ramp job
/// with live charts of a stream and a unit (chart switches and curves set through the recording
/// forms), the roll charts scrolling once the run has written more points than they show, the
/// snapshots of the recording times, the history plots drawn from the history files, and the
/// refusals of histories that are not there, variables that cannot be plotted, too many points
/// and one roll chart too many.
#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/runseq.h"
#include "engine/workset.h"
#include "flowsheet/FlowsheetCommands.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/qt/QtHost.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartWindow.h"
#include "services/HistoryPlots.h"
#include "services/HistoryPrintouts.h"
#include "services/RecordSetup.h"
#include "services/network/RunErrors.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/DynamicRecording.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

QApplication& historyApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// One record of a history file read byte by byte: the abscissa and the values after it.
struct Record
{
    float x = 0.0f;
    std::vector<float> values;
};

/// The records of the job's history file of a key and id, `values` floats after each abscissa,
/// read byte by byte.
std::vector<Record> readRecords(short id, const char* key, std::size_t values)
{
    std::vector<Record> records;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, key, &notEmpty);
    if (fd < 0)
        return records;
    std::string bytes(std::size_t(::lseek(fd, 0, SEEK_END)), '\0');
    const bool read = ::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
    ::close(fd);
    if (!read)
        return records;
    const std::size_t length = 4 * (1 + values);
    for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
        Record r;
        std::memcpy(&r.x, bytes.data() + at, 4);
        r.values.resize(values);
        std::memcpy(r.values.data(), bytes.data() + at + 4, 4 * values);
        records.push_back(std::move(r));
    }
    return records;
}

/// The ramp's table (0, 100), (20, 200), (100, 200) at the end of a step ending at t minutes,
/// where the ramp reads it.
double rampValue(double t)
{
    return t <= 20.0 ? 100.0 + 5.0 * t : 200.0;
}

/// Water through a ramp on its flow and a heater; two segments of 30 minutes in steps of 2: 31
/// recorded points, one more than the 30 a roll chart shows (16 points of the first segment,
/// raised to the least of 30). Stream 2 and the ramp are recorded, snapshots at 5, 10 and 15
/// minutes.
const char* const RampJob = "job HRAMP\ncomponents 62\nmodel 3 3\n"
                            "stream 1 T 80F P 100psia flows 100\n"
                            "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=20 13=100 31=100 "
                            "32=200 33=200\n"
                            "unit 2 HTXR in 2 out 3 set 9=50000\n"
                            "dynamic\nsegment 30 step 2\nsegment 30 step 2\n"
                            "record streams 2\nrecord units 1\nrecord times 5 10 15\n";

class HistoryCharts : public testing::Test
{
protected:
    void SetUp() override
    {
        historyApplication();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    }
    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        if (session) {
            session->frame->GetMDIArea()->closeAllSubWindows();
            QApplication::processEvents();
            session.reset();
            tav::app::shutdownProgram();
        }
        ResetDplot();
        DPlotFreq = 1;
    }

    /// Writes the job with tavjob and opens it in the main window; forms run headless.
    void openJob(const std::string& name, const std::string& description)
    {
        folder = home.path() + "/jobs/" + name;
        const std::string file = home.writeFile(name + ".txt", description);
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str())));
        ASSERT_EQ(tav::app::startProgram(), 0);
        session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        session->host->setBoxObserver([this](QMessageBox& box) {
            boxes.push_back(box.text().toStdString());
            QAbstractButton* button = box.defaultButton();
            QTimer::singleShot(0, &box, [button, &box] {
                if (button)
                    button->click();
                else
                    box.close();
            });
        });
        session->frame->show();
        ASSERT_TRUE(session->frame->OpenJobFile(folder + "/" + name + ".vqx"));
        QApplication::processEvents();
        tav::setFormRunner(&tav::headlessFormRunner());
        tav::headlessFormRunner().clear();
    }

    /// The chart window of a title, or null.
    CChartAppDoc* chartTitled(const std::string& title) const
    {
        for (CChartAppDoc* chart : tav::plots::gui::openCharts())
            if (chart->chart().title == title)
                return chart;
        return nullptr;
    }

    std::string jobFile(const std::string& name) const { return folder + "/" + name; }

    tav::test::TempHome home;
    std::unique_ptr<tav::app::MainWindowSession> session;
    std::vector<std::string> boxes;
    std::string folder;
};

// The stream chart shows the mole flow of water and the temperature, in minutes; the unit chart
// parameter 5 of the ramp. The run writes 31 points: the first scrolls out of the 30 the charts
// show, the last is labelled with its time. The history plot of every 3rd record visits records
// 1, 4, ..., 31 of the file, and its points are the records' values.
TEST_F(HistoryCharts, LiveChartsOfARampRunScrollAndThePlotsReadTheHistories)
{
    openJob("HRAMP", RampJob);
    // Chart switch of stream 2 on; its curves: mole flows of component 1, property 1 (the
    // temperature), time in minutes.
    tav::headlessFormRunner().queue({"RECORD_S", {{7157, "1"}}, 1});
    tav::headlessFormRunner().queue(
        {"STRPHIST", {{7002, "1"}, {7003, "4"}, {7081, "1"}, {7007, "1"}}, 1});
    DynRecordS();
    // Chart switch of unit 1 on; its curve parameter 5, time in minutes.
    tav::headlessFormRunner().queue({"RECORD_U", {{7054, "1"}}, 1});
    tav::headlessFormRunner().queue({"EQPHIST", {{7004, "1"}, {7007, "5"}}, 1});
    DynRecordU();
    const auto& shown = tav::headlessFormRunner().shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[1].find("STRPHIST"), std::string::npos) << shown[1];
    EXPECT_NE(shown[3].find("EQPHIST"), std::string::npos) << shown[3];

    DPlotFreq = 0;
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 60.0, 1e-4) << "the whole schedule ran";
    EXPECT_EQ(Roll_Point, 30);
    EXPECT_EQ(DPlotFreq, 1) << "a frequency of 0 is raised to 1 at the first write";

    // The histories: 31 records of stream 2 at 0, 2, ..., 60 minutes (hours stored).
    ASSERT_EQ(nc, 1);
    const std::vector<Record> s2 = readRecords(2, "$STRH", 20 + 1);
    const std::vector<Record> u1 = readRecords(1, "$UOPH", 250);
    ASSERT_EQ(s2.size(), 31u);
    ASSERT_EQ(u1.size(), 31u);
    for (std::size_t k = 0; k < s2.size(); ++k) {
        EXPECT_NEAR(s2[k].x * 60.0, 2.0 * double(k), 1e-4) << k;
        // The first record, at time zero, holds the ramp's first value (its table's 100 at 0).
        EXPECT_NEAR(s2[k].values[4], k > 0 ? rampValue(2.0 * double(k)) : 100.0, 1e-3) << k;
        EXPECT_FLOAT_EQ(u1[k].values[4], 1.0f) << "parameter 5 of the ramp, record " << k;
    }

    // Snapshots at the first steps at or past 5, 10 and 15 minutes.
    for (const char* snapshot : {"#D6", "#D10", "#D16"})
        EXPECT_TRUE(tav::fileExists(jobFile(std::string(snapshot) + ".STR")) ||
                    tav::fileExists(jobFile(std::string(snapshot) + ".str")))
            << snapshot;
    for (const char* none : {"#D5", "#D8", "#D14", "#D15"})
        EXPECT_FALSE(tav::fileExists(jobFile(std::string(none) + ".STR")) ||
                     tav::fileExists(jobFile(std::string(none) + ".str")))
            << none;

    // The live charts: registered by key, 30 points each, the first one (time 0) scrolled out.
    ASSERT_EQ(IsPlotDocumentOpen(2, 1, 0), 1);
    ASSERT_EQ(IsPlotDocumentOpen(1, 2, 0), 1);
    CChartAppDoc* streamChart = chartTitled("Stream 2 history: flows, lbmol/h");
    std::string titles;
    for (CChartAppDoc* chart : tav::plots::gui::openCharts())
        titles += chart->chart().title + "; ";
    ASSERT_NE(streamChart, nullptr) << titles;
    const tav::plots::ChartModel& live = streamChart->chart();
    ASSERT_EQ(live.curves.size(), 2u);
    const tav::plots::ChartCurve& flow = live.curves[0];
    ASSERT_EQ(flow.vertical.size(), 30u);
    EXPECT_EQ(flow.categories.front(), "  2.00") << "the point of time 0 scrolled out";
    EXPECT_EQ(flow.categories.back(), " 60.00") << "the last point is labelled with its time";
    for (std::size_t k = 0; k < 30; ++k)
        EXPECT_NEAR(flow.vertical[k], s2[k + 1].values[4], 1e-3) << "point " << k;
    // Temperature in the job's units (F): the recorded R less 459.67.
    EXPECT_NEAR(live.curves[1].vertical.back(), s2.back().values[0] - 459.67, 0.01);

    CChartAppDoc* unitChart = chartTitled("Unit 1 history");
    ASSERT_NE(unitChart, nullptr) << titles;
    EXPECT_EQ(unitChart->chart().curves.at(0).vertical.size(), 30u);
    EXPECT_EQ(unitChart->chart().curves.at(0).categories.back(), " 60.00");

    // A frequency of 500 is brought down to 100 by the next write.
    DPlotFreq = 500;
    EXPECT_EQ(Add_Stream_Live_Point(2, 1.0), 0);
    EXPECT_EQ(DPlotFreq, 100);
    EXPECT_EQ(flow.categories.back(), " 60.00") << "the model keeps the last label";

    // The history plot of every 3rd record, mole flows in lbmol/h and temperature in F.
    StreamPlotOptions options {};
    options.frequency() = 3;
    options.timeUnit() = 1;
    options.basis() = 4;
    options.component(0) = 1;
    options.property(1) = 1;
    Plot_Stream_Curves(2, options.v);
    CChartAppDoc* plot = tav::plots::gui::openCharts().back();
    ASSERT_NE(plot, streamChart);
    const tav::plots::ChartModel& history = plot->chart();
    ASSERT_EQ(history.curves.size(), 2u);
    const std::vector<int> visited = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31};
    ASSERT_EQ(history.pointCount(0), int(visited.size()));
    for (std::size_t i = 0; i < visited.size(); ++i) {
        double x = 0, y = 0;
        const Record& r = s2[std::size_t(visited[i] - 1)];
        history.callerPoint(0, int(i), x, y);
        EXPECT_NEAR(x, r.x * 60.0, 1e-3) << "minutes of record " << visited[i];
        EXPECT_NEAR(y, r.values[20], 1e-3) << "water flow of record " << visited[i];
        // Temperature in F; a record of the stream before its first calculation (0 R, no
        // state) shows 0.
        history.callerPoint(1, int(i), x, y);
        EXPECT_NEAR(y, r.values[0] > 0 ? r.values[0] - 459.67 : 0.0, 0.01)
            << "temperature of record " << visited[i];
    }
}

// Esc in a live chart while the ramp job runs with dynamic editing allowed: the run is asked to
// stop at its next time step (EscDynaSim) and the calculation is not aborted (Esc_Calc stays 0);
// the run ends early with the records it made.
TEST_F(HistoryCharts, EscInALiveChartStopsTheDynamicRunAtItsNextStep)
{
    openJob("HRAMP", RampJob);
    tav::headlessFormRunner().queue({"RECORD_S", {{7157, "1"}}, 1});
    tav::headlessFormRunner().queue(
        {"STRPHIST", {{7002, "1"}, {7003, "4"}, {7081, "1"}, {7007, "1"}}, 1});
    DynRecordS();
    AllowDynaEdit = 1;

    // The run pumps the window's events as its live chart opens: Esc goes to that chart then.
    bool pressed = false;
    short escDyna = -1, escCalc = -1, running = 0;
    bool focused = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CChartAppDoc* chart = chartTitled("Stream 2 history: flows, lbmol/h");
        if (pressed || !chart || !chart->view())
            return;
        pressed = true;
        watch.stop();
        running = while_run_sim();
        // The chart has the focus, as after a click into it.
        chart->view()->activateWindow();
        chart->view()->setFocus(Qt::MouseFocusReason);
        focused = QApplication::focusWidget() == chart->view();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(chart->view(), &press);
        escDyna = EscDynaSim;
        escCalc = Esc_Calc;
    });
    watch.start();
    DynaRunFromTimeZero();
    watch.stop();

    ASSERT_TRUE(pressed) << "the live chart opened during the run";
    EXPECT_NE(running, 0) << "the key came while the run was going on";
    EXPECT_TRUE(focused);
    EXPECT_EQ(escDyna, 1) << "the dynamic run is asked to stop at its next step";
    EXPECT_EQ(escCalc, 0) << "the calculation itself is not aborted";
    EXPECT_EQ(boxes, std::vector<std::string> {"Program interrupted."});
    // The run stopped before its first step: only the record of time 0 was written.
    EXPECT_LT(system_time, 2.0f);
    EXPECT_EQ(readRecords(2, "$STRH", 20 + 1).size(), 1u);
    EXPECT_EQ(EscDynaSim, 0) << "the stop request ends with the run";
    EXPECT_EQ(Esc_Calc, 0);
    AllowDynaEdit = 0;
    EscAutoRun = 0;
}

// Run > Dynamics opens the dynamics menu: outside a dynamic mode engine message 2761 and nothing
// else; in the dynamic mode the menu comes back after each item until it is closed, and its items
// reach the recording set-up, the snapshot times and the printouts.
TEST_F(HistoryCharts, RunDynamicsCommandOpensTheDynamicsMenu)
{
    openJob("HSTEADY", "job HSTEADY\ncomponents 62\nmodel 3 3\n"
                       "stream 1 T 80F P 100psia flows 100\nunit 1 HTXR in 1 out 2 set 9=50000\n");
    QAction* item = session->frame->FindMenuCommand(40089);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Dynamics");
    ASSERT_EQ(Dynamics, 0);
    EXPECT_TRUE(session->frame->IsCommandEnabled(40089));
    boxes.clear();
    EXPECT_TRUE(session->frame->OnCommand(40089));
    QApplication::processEvents();
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty()) << "no menu outside a dynamic mode";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("choose the dynamic mode first"), std::string::npos) << boxes[0];

    // The dynamic mode: snapshot times 5 and 10 through item 7, then the menu is closed.
    Dynamics = 1;
    boxes.clear();
    auto& forms = tav::headlessFormRunner();
    forms.queue({"@DY00", {}, 7});
    forms.queue({"RECORD_P", {{6001, "5"}, {6002, "10"}}, 1});
    forms.queue({"@DY00", {}, 0});
    EXPECT_TRUE(session->frame->OnCommand(40089));
    ASSERT_EQ(forms.shown().size(), 3u);
    EXPECT_NE(forms.shown()[0].find("@DY00"), std::string::npos) << forms.shown()[0];
    EXPECT_NE(forms.shown()[1].find("RECORD_P"), std::string::npos) << forms.shown()[1];
    EXPECT_NE(forms.shown()[2].find("@DY00"), std::string::npos) << forms.shown()[2];
    RECORD_SU setup {};
    ReadRecordSUFile(setup);
    EXPECT_EQ(setup.snapshot_times[0], 5.0f);
    EXPECT_EQ(setup.snapshot_times[1], 10.0f);
    EXPECT_TRUE(boxes.empty());
    Dynamics = 0;
}

// Histories that cannot be shown: a stream or unit that was not recorded (2508, 2616), a history
// longer than the run that made it (2418), variables that cannot be plotted (a number above 250,
// none at all), too many points (3566): each gives its message and no chart, and the histories
// that are there stay as they were.
TEST_F(HistoryCharts, HistoriesThatCannotBeShownGiveTheirMessage)
{
    openJob("HRAMP", RampJob);
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 60.0, 1e-4);
    ASSERT_EQ(nstr_rec, 31);
    const std::vector<Record> before = readRecords(2, "$STRH", 21);
    ASSERT_EQ(before.size(), 31u);
    const std::size_t charts = tav::plots::gui::openCharts().size();
    boxes.clear();

    StreamPlotOptions options {};
    options.frequency() = 1;
    options.basis() = 4;
    options.component(0) = 1;
    Plot_Stream_Curves(1, options.v);
    UnitPlotOptions unitOptions {};
    unitOptions.frequency = 1;
    unitOptions.variables[0] = 5;
    char none[] = "";
    Plot_Uop_Curves(2, &unitOptions.frequency, none, none);
    unitOptions.variables[0] = 0;
    Plot_Uop_Curves(1, &unitOptions.frequency, none, none);
    EXPECT_EQ(boxes, (std::vector<std::string> {"Stream 1 has no recorded history.",
                                                "Unit 2 has no recorded history.",
                                                "No valid variables specified."}));
    EXPECT_EQ(tav::plots::gui::openCharts().size(), charts) << "no chart";
    EXPECT_TRUE(readRecords(1, "$STRH", 21).empty()) << "the empty file is not kept";

    // Variables 300 and 5: the message once, then the chart of variable 5.
    boxes.clear();
    unitOptions.variables[0] = 300;
    unitOptions.variables[1] = 5;
    unitOptions.variables[2] = 300;
    Plot_Uop_Curves(1, &unitOptions.frequency, none, none);
    EXPECT_EQ(boxes,
              std::vector<std::string> {"The specified variable no. 300 can not be recorded."});
    ASSERT_EQ(tav::plots::gui::openCharts().size(), charts + 1);
    const tav::plots::ChartModel& unitChart = tav::plots::gui::openCharts().back()->chart();
    EXPECT_EQ(unitChart.title, "Unit 1 history");
    ASSERT_EQ(unitChart.curves.size(), 1u);
    EXPECT_EQ(unitChart.pointCount(0), 31);

    // One more record than the run wrote (a recorder's own write): the printout refuses it.
    Save_Stream_Hist(2, 2.0f);
    EXPECT_EQ(readRecords(2, "$STRH", 21).size(), 32u);
    boxes.clear();
    tav::headlessFormRunner().queue({"SPRHIST", {{7003, "2"}, {7032, "1"}, {7103, "1"}}, 1});
    Edit_Stream_Print_Options();
    tav::printStreamHistories(0, 80);
    EXPECT_EQ(boxes, std::vector<std::string> {
                         "The history of stream 2 belongs to another run; it is not printed."});

    // Ten curves of 5001 records are more points than a plot holds: 3566 and no chart.
    boxes.clear();
    for (int i = 0; i < 10; ++i)
        unitOptions.variables[i] = short(2 + i);
    std::vector<float> record(251, 0.0f);
    short exists = 0;
    const short fd = open_KVDIR_binary(1, "$UOPH", &exists);
    ASSERT_GE(fd, 0);
    for (int k = 31; k < 5001; ++k) {
        // Within the hour the run reached: records past the job's time are not the job's.
        record[0] = float(k) / 5001.0f;
        ASSERT_EQ(::pwrite(fd, record.data(), 1004, off_t(1004) * k), 1004);
    }
    ::close(fd);
    const std::size_t now = tav::plots::gui::openCharts().size();
    Plot_Uop_Curves(1, &unitOptions.frequency, none, none);
    EXPECT_EQ(boxes, std::vector<std::string> {tav::messageText(3566)});
    ASSERT_EQ(tav::plots::gui::openCharts().size(), now + 1)
        << "the curves completed before are drawn";
    const tav::plots::ChartModel& partial = tav::plots::gui::openCharts().back()->chart();
    EXPECT_EQ(partial.curves.size(), 9u) << "9 x 5001 points fit, the tenth curve does not";
    EXPECT_EQ(readRecords(2, "$STRH", 21).size(), 32u) << "the histories stay";
}

// The ramp job run to 60 minutes, then taken back to its time-zero state, as a job whose run was
// lost (the program ended before it saved the run) reopens: its history files still hold the
// run's 31 records, but the job holds none of that run. The stream and unit plots show the
// record of time zero only: the ramp's first value, 100 lbmol/h at 0 minutes (its table's
// (0, 100)); the later ones, up to the 200 of 60 minutes, belong to no state of the job.
TEST_F(HistoryCharts, PlotsAtTimeZeroShowNoneOfARunTheJobDoesNotHold)
{
    openJob("HRAMP", RampJob);
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 60.0, 1e-4);
    ASSERT_EQ(readRecords(2, "$STRH", 21).size(), 31u);
    DynaRestoreInitialState(1);
    ASSERT_EQ(system_time, 0.0f);
    ASSERT_EQ(readRecords(2, "$STRH", 21).size(), 31u) << "the lost run's history is on file";
    boxes.clear();
    StreamPlotOptions options {};
    options.frequency() = 1;
    options.timeUnit() = 1;
    options.basis() = 4;
    options.component(0) = 1;
    Plot_Stream_Curves(2, options.v);
    ASSERT_FALSE(tav::plots::gui::openCharts().empty());
    const tav::plots::ChartModel& stream = tav::plots::gui::openCharts().back()->chart();
    ASSERT_EQ(stream.pointCount(0), 1);
    double x = -1, y = 0;
    stream.callerPoint(0, 0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-6);
    EXPECT_NEAR(y, 100.0, 1e-3);
    UnitPlotOptions unitOptions {};
    unitOptions.frequency = 1;
    unitOptions.variables[0] = 5;
    char none[] = "";
    Plot_Uop_Curves(1, &unitOptions.frequency, none, none);
    const tav::plots::ChartModel& unit = tav::plots::gui::openCharts().back()->chart();
    EXPECT_EQ(unit.title, "Unit 1 history");
    EXPECT_EQ(unit.pointCount(0), 1);
    EXPECT_EQ(boxes, std::vector<std::string> {});
}

// A heater that cools the ramp's water (80 F, 100 psia) to 400 R, below its melting point of
// 491.6 R, fails at the run's first step, and its outlet stream 3 is calculated in none of the
// recorded steps: its history plot draws no empty chart but says that the stream was not
// calculated, with the heater's failure. The ramp's outlet, stream 2, recorded beside it, is
// plotted: 6 points at 0, 2, ..., 10 minutes, the ramp's table (100 at 0, 200 at 20 minutes)
// read between, 100 + 5 t lbmol/h.
TEST_F(HistoryCharts, AStreamNeverCalculatedIsPlottedAsNotCalculatedWithWhy)
{
    openJob("HFAIL", "job HFAIL\ncomponents 62\nmodel 3 3\n"
                     "stream 1 T 80F P 100psia flows 100\n"
                     "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=20 13=100 31=100 "
                     "32=200 33=200\n"
                     "unit 2 HTXR in 2 out 3 label COOLER set 4=400\n"
                     "dynamic\nsegment 10 step 2\nrecord streams 2 3\n");
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 10.0, 1e-4);
    const std::vector<Record> s3 = readRecords(3, "$STRH", 20 + 1);
    ASSERT_EQ(s3.size(), 6u);
    StreamPlotOptions options {};
    options.frequency() = 1;
    options.timeUnit() = 1;
    options.basis() = 4;
    options.component(0) = 1;
    const std::size_t charts = tav::plots::gui::openCharts().size();
    boxes.clear();
    Plot_Stream_Curves(3, options.v);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Stream 3: not calculated in its recorded history: from unit 2: ", 0),
              0u)
        << boxes[0];
    EXPECT_NE(boxes[0].find("below its melting point"), std::string::npos) << boxes[0];
    EXPECT_EQ(tav::plots::gui::openCharts().size(), charts) << "no empty chart";

    boxes.clear();
    Plot_Stream_Curves(2, options.v);
    EXPECT_EQ(boxes, std::vector<std::string> {});
    ASSERT_EQ(tav::plots::gui::openCharts().size(), charts + 1);
    const tav::plots::ChartModel& ramp = tav::plots::gui::openCharts().back()->chart();
    EXPECT_EQ(ramp.title, "Stream 2 history: flows, lbmol/h");
    ASSERT_EQ(ramp.pointCount(0), 6);
    for (int k = 0; k < 6; ++k) {
        double x = -1, y = 0;
        ramp.callerPoint(0, k, x, y);
        EXPECT_NEAR(x, 2.0 * k, 1e-4) << k;
        EXPECT_NEAR(y, k > 0 ? rampValue(2.0 * k) : 100.0, 1e-3) << k;
    }
}

// A recycle loop allowed 2 passes, far too few, with the recycle plot on and the splitter's
// outlet 6 recorded in each pass: Run All leaves the loop not converged, and the history plot of
// stream 6 says in its title that its values are passes of a loop that did not converge, as the
// tables and forms mark them. The trim heater's outlet 8, recorded beside it, is calculated after
// the loop only, in none of the passes recorded: its plot says so and draws no chart.
TEST_F(HistoryCharts, APlotOfAStreamAfterALoopNotConvergedSaysSo)
{
    openJob("LOOPNC", "job LOOPNC\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                      "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                      "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                      "unit 2 HTXR in 2 out 3 label HEATER set 4=450\n"
                      "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                      "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.1 4=0.9\n"
                      "unit 5 HTXR in 6 out 8 label TRIM set 4=600\n"
                      "cut 7\nconvergence passes 2 tolerance 1e-6\nrecord streams 6 8\n");
    tav::headlessFormRunner().queue({"CONV", {{7023, "1"}}, 1});
    tav::headlessFormRunner().queue({"RECORD_S", {}, 1});
    set_convergence();
    ASSERT_EQ(RecyclePlot, 1);
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(iconvg, 1) << "the loop did not converge";
    StreamPlotOptions options {};
    options.frequency() = 1;
    options.basis() = 4;
    options.component(0) = 1;
    boxes.clear();
    const std::size_t charts = tav::plots::gui::openCharts().size();
    Plot_Stream_Curves(6, options.v);
    ASSERT_EQ(tav::plots::gui::openCharts().size(), charts + 1) << testing::PrintToString(boxes);
    const tav::plots::ChartModel& loop = tav::plots::gui::openCharts().back()->chart();
    EXPECT_EQ(loop.title, "Stream 6 history: flows, lbmol/h - not converged");
    // Each pass records the streams as it starts: the first before the splitter ran (no point),
    // the second the first pass's outlet.
    EXPECT_EQ(loop.pointCount(0), 1);
    EXPECT_EQ(boxes, std::vector<std::string> {});
    Plot_Stream_Curves(8, options.v);
    EXPECT_EQ(boxes,
              std::vector<std::string> {"Stream 8: not calculated in its recorded history."});
    EXPECT_EQ(tav::plots::gui::openCharts().size(), charts + 1);
}

// The example job run by the program with the recycle plot on and its recycle stream 7 recorded
// (10 iterations to the tolerance 0.0003), then opened in the main window: the stream history
// plot of every 3rd record shows records 1, 4, 7 and 10 that were calculated, point for point the
// records of the file.
TEST_F(HistoryCharts, StreamHistoryPlotOfTheExampleJobEqualsItsRecords)
{
    std::string example;
    ASSERT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/light-ends.txt", example));
    openJob("LIGHTENDS", example + "convergence tolerance 0.0003\nrecord streams 7\n");
    tav::headlessFormRunner().queue({"CONV", {{7023, "1"}}, 1});
    tav::headlessFormRunner().queue({"RECORD_S", {}, 1});
    set_convergence();
    ASSERT_EQ(RecyclePlot, 1);
    // The job is closed, run by the program and opened again.
    session->frame->GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    session.reset();
    tav::app::shutdownProgram();
    const std::string run = "TAVRINO_HOME=\"" + home.path() +
                            "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                            home.path() + "/log\" 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    ASSERT_EQ(tav::app::startProgram(), 0);
    session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
    session->frame->show();
    ASSERT_TRUE(session->frame->OpenJobFile(folder + "/LIGHTENDS.vqx"));
    QApplication::processEvents();
    ASSERT_EQ(nc, 5);
    const std::vector<Record> s7 = readRecords(7, "$STRH", 20 + 5);
    ASSERT_EQ(s7.size(), 10u);

    // Mole flows of the five components, every 3rd record, against the iteration.
    StreamPlotOptions options {};
    options.frequency() = 3;
    options.basis() = 4;
    for (int i = 0; i < 5; ++i)
        options.component(i) = short(i + 1);
    Plot_Stream_Curves(7, options.v);
    ASSERT_FALSE(tav::plots::gui::openCharts().empty());
    CChartAppDoc* plot = tav::plots::gui::openCharts().back();
    const tav::plots::ChartModel& chart = plot->chart();
    EXPECT_EQ(chart.horizontal.title, "Iteration");
    EXPECT_EQ(chart.title, "Stream 7 history: flows, lbmol/h");
    ASSERT_EQ(chart.curves.size(), 5u);
    QChart* graph = plot->view()->chartView().graph();
    ASSERT_EQ(graph->series().size(), 5);
    // A record of the recycle not yet calculated (no temperature or pressure: before the first
    // iteration) is no point: the curve has a gap there.
    std::vector<int> visited;
    for (int r : {1, 4, 7, 10})
        if (s7[std::size_t(r - 1)].values[0] > 0.0f && s7[std::size_t(r - 1)].values[1] > 0.0f)
            visited.push_back(r);
    ASSERT_GE(visited.size(), 3u);
    for (int c = 0; c < 5; ++c) {
        auto* series = qobject_cast<QXYSeries*>(graph->series()[c]);
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->count(), int(visited.size())) << c;
        for (int i = 0; i < int(visited.size()); ++i) {
            const Record& r = s7[std::size_t(visited[std::size_t(i)] - 1)];
            EXPECT_EQ(series->at(i).x(), double(visited[std::size_t(i)])) << c;
            EXPECT_NEAR(series->at(i).y(), r.values[std::size_t(20 + c)],
                        1e-5 * (1.0 + r.values[std::size_t(20 + c)]))
                << "component " << c << " record " << visited[std::size_t(i)];
        }
    }
}

} // namespace
