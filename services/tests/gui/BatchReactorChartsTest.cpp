// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's history as the user sees it, on the offscreen platform: a tavjob job of
/// a first-order isomerisation run by the program ("VQ5 /R") and opened, its history chart
/// edited on the form "BRPHIST" and saved as a PNG picture, the rate regression's chart with
/// the measured points of an experiment file, the live chart of the same reactor calculated in
/// the window, the history printout edited on the form "BR_HIST", the plug-flow reactor's
/// profile chart from its "KRH" file and the controller plot's refusals.
///
/// The reaction is cyclohexane (85) -> methylcyclopentane (84) at the job's k = 1.5 1/h,
/// isothermal at 600 R: A(t) = A0 exp(-k t) with A0 = 10 lbmol. 9 steps over 1.8 h give 10
/// records at t = 0, 0.2, ... 1.8 h; every 4th record is 1, 5, 9 and 10 (the last always):
/// t = 0, 0.8, 1.6, 1.8 h and, by hand, A = 10, 3.0119, 0.9072, 0.6721 lbmol.
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "platform/qt/DocView.h"
#include "plots/ChartModel.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartWindow.h"
#include "services/batch/BreaHistory.h"
#include "services/batch/BreaRecords.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"
#include "simulation/runcontrol/RunSimulation.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMdiArea>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace batch_reactor_charts_test {

QApplication& chartsApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "services_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

int paintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                ++count;
    return count;
}

/// The last modal chart's model (the rate regression's charts open as dialogs).
tav::plots::ChartModel& dialogModel()
{
    static tav::plots::ChartModel model;
    return model;
}

void keepDialogChart()
{
    const tav::plots::PlotRequest& r = tav::plots::pendingPlotRequest();
    dialogModel() =
        tav::plots::buildChartModel(r.type, *r.plot, r.values, tav::plots::ChartHost::Window);
}

short pickUnitOne(short* ids, short)
{
    ids[0] = 1;
    return 1;
}

constexpr double RateConstant = 1.5, A0 = 10.0;
const char* const IsomerJob = "job BRPLOT\ncomponents 85 84\nmodel SRK SRK\n"
                              "unit 1 BREA out 2 set 2=1.8 4=1 6=9 20=1\n"
                              "charge 1 T 600 P 100 flows 10 0\n"
                              "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n";

class BatchReactorCharts : public testing::Test
{
protected:
    void SetUp() override
    {
        chartsApplication();
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(1200, 900);
        AfxGetApp()->SetMainWnd(frame.get());
        frame->show();
        tav::plots::gui::installChartWindows();
        tav::headlessFormRunner().clear();
        pictures = job.home.path() + "/pictures";
        if (const char* keep = std::getenv("TAV_KEEP_PICTURES"))
            pictures = keep;
        std::filesystem::create_directories(pictures);
    }
    void TearDown() override
    {
        plot_regress_data = 0;
        pFcnSelUop = nullptr;
        tav::headlessFormRunner().clear();
        frame->GetMDIArea()->closeAllSubWindows();
        QApplication::processEvents();
        AfxGetApp()->SetMainWnd(nullptr);
        frame.reset();
        tav::plots::setChartWindowOpener(nullptr);
        tav::plots::setChartDialogRunner(nullptr);
        tav::plots::setRollChartOpener(nullptr);
        tav::plots::setChartWindowTiler(nullptr);
    }
    static void answer(const char* form, std::vector<std::pair<int, std::string>> values)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
    }
    /// The last chart window: its series names and points, its picture saved under `name`.
    QImage lastChart(const std::string& name,
                     std::vector<QString>& names,
                     std::vector<QList<QPointF>>& points)
    {
        const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
        EXPECT_FALSE(charts.empty());
        if (charts.empty())
            return {};
        CChartAppView& view = *charts.back()->view();
        for (QAbstractSeries* s : view.chartView().graph()->series()) {
            names.push_back(s->name().trimmed());
            auto* xy = qobject_cast<QXYSeries*>(s);
            points.push_back(xy ? xy->points() : QList<QPointF>());
        }
        const QString path = QString::fromStdString(pictures + "/" + name + ".png");
        EXPECT_TRUE(view.SaveChart(path)) << name;
        return QImage(path);
    }
    /// Record k of the reactor's history file.
    static BREA_SAVE historyRecord(const char* key, int k)
    {
        BREA_SAVE rec {};
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(1, key, &notEmpty);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(Read_BREA_hist_rec(fd, k, &rec), 0) << key << " record " << k;
            ::close(fd);
        }
        return rec;
    }
    static float headValue(const BREA_SAVE& r, int k)
    {
        float v = 0.0f;
        std::memcpy(&v, r.head + 4 * k, sizeof v);
        return v;
    }

    tav::test::RunJobSession job;
    std::unique_ptr<CMDIFrameWnd> frame;
    std::string pictures;
};

// The history chart of every 4th record: points from records 1, 5, 9 and 10, equal to those
// records of "$BRH" and to the closed form; the choices are kept in the reactor's record.
TEST_F(BatchReactorCharts, HistoryChartDrawsEveryFourthRecordAndTheLast)
{
    ASSERT_TRUE(job.run(job.home.writeFile("brea.txt", IsomerJob), "BRPLOT"));
    // The batch history plot command with the reactor picked on the flowsheet.
    pFcnSelUop = &pickUnitOne;
    answer("BRPHIST",
           {{7001, "4"}, {7002, "0"}, {7003, "4"}, {7042, "1"}, {7043, "2"}, {7007, "1"}});
    plot_batch_history();
    std::vector<QString> names;
    std::vector<QList<QPointF>> points;
    const QImage image = lastChart("brea-history", names, points);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(paintedPixels(image), image.width() * image.height() / 100);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].toStdString(), tav::componentName(0));
    EXPECT_EQ(names[1].toStdString(), tav::componentName(1));
    EXPECT_EQ(names[2], "Temperature");
    const int records[] = {1, 5, 9, 10};
    const double hand[] = {10.0, 3.0119, 0.9072, 0.6721}; // 10 exp(-1.5 t)
    for (const auto& curve : points)
        ASSERT_EQ(curve.size(), 4);
    for (int j = 0; j < 4; ++j) {
        const BREA_SAVE r = historyRecord("$BRH", records[j]);
        const double t = 0.2 * (records[j] - 1);
        EXPECT_NEAR(points[0][j].x(), t, 1e-5);
        EXPECT_FLOAT_EQ(float(points[0][j].y()), Get_Mass(r.first[0])) << records[j];
        EXPECT_FLOAT_EQ(float(points[1][j].y()), Get_Mass(r.first[1])) << records[j];
        EXPECT_NEAR(points[0][j].y(), Get_Mass(hand[j]), 2e-3 * Get_Mass(A0)) << t << " h";
        EXPECT_NEAR(points[0][j].y() + points[1][j].y(), Get_Mass(A0), 1e-3);
        EXPECT_FLOAT_EQ(float(points[2][j].y()), Get_Temperature(600.0));
    }
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    const auto* s = reinterpret_cast<const std::int16_t*>(rec.plotSel);
    EXPECT_EQ(s[0], 4);
    EXPECT_EQ(s[2], 4);
    EXPECT_EQ(s[41], 1);
    EXPECT_EQ(s[6], 1);

    // The rate regression's chart: the same curves with the measured points of the experiment
    // file, a modal chart. Rows with time 0 and values of 0 give no point: 2 points of A (the
    // row at 0 h and the one with A = 0 are left out), 2 of the temperature (one row has 0).
    const std::string exp = job.home.writeFile("measured.dat", "4\n"
                                                               "0 600 10 0\n"
                                                               "0.5 600 4.7 5.3\n"
                                                               "1.0 0 2.2 7.8\n"
                                                               "1.5 600 0 9.0\n");
    tav::plots::setChartDialogRunner(&keepDialogChart);
    plot_regress_data = 1;
    float factors[20] = {};
    pl_breah(1, s, factors, 0, exp.c_str());
    plot_regress_data = 0;
    const tav::plots::ChartModel& m = dialogModel();
    ASSERT_EQ(m.curves.size(), 6u);
    EXPECT_EQ(m.curves[3].name, "Exp. " + tav::componentName(0));
    EXPECT_EQ(m.curves[4].name, "Exp. " + tav::componentName(1));
    EXPECT_EQ(m.curves[5].name, "Exp. Temperature");
    ASSERT_EQ(m.pointCount(3), 2);
    EXPECT_FLOAT_EQ(float(m.curves[3].vertical[0]), Get_Mass(4.7));
    EXPECT_FLOAT_EQ(float(m.curves[3].vertical[1]), Get_Mass(2.2));
    EXPECT_EQ(m.pointCount(4), 3);
    ASSERT_EQ(m.pointCount(5), 2);
    // The measured 600 R in the display unit of the calculated temperature beside it.
    EXPECT_FLOAT_EQ(float(m.curves[5].vertical[0]), Get_Temperature(600.0));
    EXPECT_FALSE(m.curves[3].line) << "measured points are markers only";
    // The experiment file's name follows the title while the whole fits 80 characters.
    const std::string titled = tav::messageText(2403, 1, Get_Mole_Str()) + ", File: " + exp;
    EXPECT_EQ(m.title, titled.size() <= 80 ? titled : tav::messageText(2403, 1, Get_Mole_Str()));
    tav::plots::gui::ChartView view;
    view.resize(800, 600);
    view.show();
    view.showModel(m);
    QApplication::processEvents();
    view.settleLayout();
    const QString path = QString::fromStdString(pictures + "/brea-measured.png");
    ASSERT_TRUE(view.savePicture(path));
    const QImage measured(path);
    EXPECT_GT(paintedPixels(measured), measured.width() * measured.height() / 100);
}

// The live chart as the reactor's calculation drives it: opened once for the curves of the
// plot block (a second opening while it is open keeps it), one point per history record, here
// the records of "$BRH"; with no curve selected no chart opens.
TEST_F(BatchReactorCharts, LiveChartGrowsByOnePointPerRecord)
{
    ASSERT_TRUE(job.run(job.home.writeFile("brea.txt", IsomerJob), "BRPLOT"));
    // Mole percent of cyclohexane (factor 100 beside its entry, after an empty entry), the
    // reactor temperature.
    answer("BRPHIST",
           {{7001, "1"}, {7003, "1"}, {7042, "0"}, {7043, "1"}, {6063, "100"}, {7007, "1"}});
    plot_brea_history(1);
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    const auto* s = reinterpret_cast<const std::int16_t*>(rec.plotSel);
    float factors[20];
    std::memcpy(factors, rec.plotSel + 122, sizeof factors);
    const short comps[1] = {1};
    const std::size_t before = tav::plots::gui::openCharts().size();
    ASSERT_EQ(Open_BR_Plot(1, comps, 1, 1.8, s, 0, 0.0, 0.0), 0);
    ASSERT_EQ(tav::plots::gui::openCharts().size(), before + 1) << "the live chart";
    EXPECT_EQ(Open_BR_Plot(1, comps, 1, 1.8, s, 0, 0.0, 0.0), 0) << "open already";
    EXPECT_EQ(tav::plots::gui::openCharts().size(), before + 1);
    uspec[1] = 1.0f; // the unit being calculated
    for (int k = 1; k <= 10; ++k) {
        const BREA_SAVE r = historyRecord("$BRH", k);
        Write_BR_XY_Plot(comps, 1, s, &r, factors, 0);
    }
    Close_BR_Plot(1);
    std::vector<QString> names;
    std::vector<QList<QPointF>> points;
    const QImage image = lastChart("brea-live", names, points);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "Temperature");
    ASSERT_GE(points[0].size(), 10);
    const qsizetype first = points[0].size() - 10;
    for (int k = 1; k <= 10; ++k) {
        const BREA_SAVE r = historyRecord("$BRH", k);
        const QPointF p = points[0][first + k - 1];
        EXPECT_NEAR(p.y(), 100.0 * r.first[0] / (r.first[0] + r.first[1]), 1e-3);
        EXPECT_NEAR(p.y(), 100.0 * std::exp(-RateConstant * 0.2 * (k - 1)), 0.2) << k;
        EXPECT_NEAR(points[1][first + k - 1].y(), Get_Temperature(600.0), 1e-3);
    }

    // Nothing selected: no chart.
    std::int16_t none[61] = {};
    ResetDplot();
    const std::size_t now = tav::plots::gui::openCharts().size();
    EXPECT_EQ(Open_BR_Plot(1, comps, 0, 1.8, none, 0, 0.0, 0.0), 1);
    EXPECT_EQ(tav::plots::gui::openCharts().size(), now);
}

// The history printout of every 4th record: the temperature column and the amounts table, in
// lines of the time and the values; then the charge and contents as streams.
TEST_F(BatchReactorCharts, HistoryPrintoutListsTheChosenRecords)
{
    ASSERT_TRUE(job.run(job.home.writeFile("brea.txt", IsomerJob), "BRPLOT"));
    answer("BR_HIST", {{7001, "4"}, {7007, "1"}, {7045, "1"}, {7056, "1"}});
    const std::vector<std::string> lines = tav::test::reportLines([] { print_brea_history(1, 1); });
    std::vector<std::string> rows;
    for (const std::string& l : lines) {
        double t = 0.0, v = 0.0;
        if (std::sscanf(l.c_str(), "%lf %lf", &t, &v) == 2 && l.size() > 9 && l[4] == '.')
            rows.push_back(l);
    }
    ASSERT_EQ(rows.size(), 8u) << "4 records in two tables";
    const double times[] = {0.0, 0.8, 1.6, 1.8};
    const double hand[] = {10.0, 3.0119, 0.9072, 0.6721};
    for (int j = 0; j < 4; ++j) {
        double t = 0.0, T = 0.0, a = 0.0;
        ASSERT_EQ(std::sscanf(rows[std::size_t(j)].c_str(), "%lf %lf", &t, &T), 2);
        EXPECT_NEAR(t, times[j], 1e-4);
        EXPECT_NEAR(T, Get_Temperature(600.0), 1e-3);
        ASSERT_EQ(std::sscanf(rows[std::size_t(4 + j)].c_str(), "%lf %lf", &t, &a), 2);
        EXPECT_NEAR(t, times[j], 1e-4);
        EXPECT_NEAR(a, Get_Mass(hand[j]), 2e-3 * Get_Mass(A0));
    }
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_EQ(rec.printSel[0], 4);
    EXPECT_EQ(rec.printSel[44], 1);

    const std::vector<std::string> streams =
        tav::test::reportLines([] { print_brea_streams(1, 1, 0, 0); });
    std::string all;
    for (const std::string& l : streams)
        all += l + "\n";
    EXPECT_NE(all.find("Charge"), std::string::npos) << all;
    EXPECT_NE(all.find("Contents"), std::string::npos) << all;
}

// A plug-flow tube of 30 ft3 with ten points along it: its profile chart along the volume has
// the eleven points of "KRH"; the first-order outlet F0 exp(-k V / Q) is the last point.
TEST_F(BatchReactorCharts, PlugFlowProfileAndControllerPlots)
{
    ASSERT_TRUE(
        job.run(job.home.writeFile("pfr.txt", "job PFRPLOT\ncomponents 58 34 35\nmodel SRK SRK\n"
                                              "stream 1 T 536.67 P 100 flows 100 1 0\n"
                                              "unit 1 KREA in 1 out 2 set 2=2 3=0 4=1 9=30 15=10\n"
                                              "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n"),
                "PFRPLOT"));
    pFcnSelUop = &pickUnitOne;
    answer("PFRPRF", {{7001, "1"}, {7003, "4"}, {7043, "2"}});
    PlotPFRProfile();
    std::vector<QString> names;
    std::vector<QList<QPointF>> points;
    const QImage image = lastChart("pfr-profile", names, points);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(paintedPixels(image), image.width() * image.height() / 100);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(points[0].size(), 11);
    for (int k = 1; k <= 11; ++k) {
        const BREA_SAVE r = historyRecord("KRH", k);
        EXPECT_FLOAT_EQ(float(points[0][k - 1].x()), Get_Liq_Vol(headValue(r, 0)));
        EXPECT_FLOAT_EQ(float(points[0][k - 1].y()), Get_Mass(r.first[1]));
    }
    EXPECT_NEAR(points[0][0].x(), 0.0, 1e-6);
    EXPECT_NEAR(points[0][10].x(), Get_Liq_Vol(30.0), 1e-3);
    const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();

    // The controller plot without a controller in the job draws nothing.
    PlotCONT();
    EXPECT_EQ(tav::plots::gui::openCharts().size(), charts.size());
    // A controller's data file that was never written: message 3543 and no chart.
    plot_cont_file(7);
    EXPECT_EQ(tav::plots::gui::openCharts().size(), charts.size());
    // The data file the controller writes into the job folder is drawn.
    std::FILE* f = std::fopen(Get_Job_File("CONT7.XY"), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("Controller 7 Convergence Plot\nAdjusted Variable\nError\n 1\n3 0 Calculated "
               "error\n1.0 4.0\n2.0 1.0\n3.0 0.0\n",
               f);
    std::fclose(f);
    plot_cont_file(7);
    ASSERT_EQ(tav::plots::gui::openCharts().size(), charts.size() + 1);
    names.clear();
    points.clear();
    (void)lastChart("controller", names, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].size(), 3);
}

} // namespace batch_reactor_charts_test
