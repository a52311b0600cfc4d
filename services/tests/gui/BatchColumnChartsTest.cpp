// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's charts as the user sees them, on the offscreen platform: a tavjob job of
/// two operation steps run by the program ("VQ5 /R") and opened, its history chart chosen on the
/// form "PHIST" through the batch history plot command and saved as PNG pictures.
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "platform/qt/DocView.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartWindow.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/BreaHistory.h"
#include "services/batch/DcolmFiles.h"
#include "services/batch/DcolmHistory.h"
#include "services/network/ComplexOptimizer.h"
#include "services/tests/BatchHistoryRun.h"
#include "services/tests/RunJobSession.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMdiArea>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace batch_column_charts_test {

QApplication& batchChartsApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "services_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

short pickBatchColumn(short* ids, short)
{
    ids[0] = 1;
    return 1;
}

short pickTower(short* ids, short)
{
    ids[0] = 2;
    return 1;
}

/// Constant relative volatility of about 2 between the two components (polynomial K values).
const char* const BatchPolyK = "3 0 0\n4 -5.106853 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";
const char* const TwoSteps =
    "components 4 5\nmodel 1 3\n"
    "unit 1 BATC out 2 3 set 2=4 3=2 4=1 5=1 6=1 8=0 9=14.696\n"
    "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 2 "
    "history 2 0 charge 530 14.696 40 60\n"
    "batchstep 1 2 startup 0 first 0 4 second 0 8 dt 0.05 time 0.5 record 2 "
    "history 2 0 charge 530 14.696 5 5\n";

using BatchRecord = tav::test::BatchHistoryRecord;

/// The history of step `step` of the batch column (unit 1).
std::vector<BatchRecord> batchHistory(short step)
{
    return tav::test::batchStepHistory(1, step);
}

class BatchColumnCharts : public testing::Test
{
protected:
    void SetUp() override
    {
        batchChartsApplication();
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(1200, 900);
        AfxGetApp()->SetMainWnd(frame.get());
        frame->show();
        tav::plots::gui::installChartWindows();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        pictures = job.home.path() + "/pictures";
        if (const char* keep = std::getenv("TAV_KEEP_PICTURES"))
            pictures = keep;
        std::filesystem::create_directories(pictures);
    }
    void TearDown() override
    {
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
    /// The series of chart window `index` and its picture saved under `name`.
    std::vector<QList<QPointF>> chartPoints(std::size_t index, const std::string& name)
    {
        names.clear();
        std::vector<QList<QPointF>> points;
        const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
        EXPECT_LT(index, charts.size());
        if (index >= charts.size())
            return points;
        CChartAppView& view = *charts[index]->view();
        for (QAbstractSeries* s : view.chartView().graph()->series()) {
            names.push_back(s->name().trimmed().toStdString());
            auto* xy = qobject_cast<QXYSeries*>(s);
            points.push_back(xy ? xy->points() : QList<QPointF>());
        }
        const QString path = QString::fromStdString(pictures + "/" + name + ".png");
        EXPECT_TRUE(view.SaveChart(path)) << name;
        const QImage image(path);
        EXPECT_FALSE(image.isNull()) << name;
        return points;
    }
    static void historyChart(std::vector<std::pair<int, std::string>> values)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = "PHIST";
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
        pFcnSelUop = &pickBatchColumn;
        plot_batch_history();
    }
    tav::test::RunJobSession job;
    std::unique_ptr<CMDIFrameWnd> frame;
    std::string pictures;
    std::vector<std::string> names;
};

TEST_F(BatchColumnCharts, HistoryChartEqualsTheStepHistories)
{
    job.dataFiles = {{"POLYK", BatchPolyK}};
    ASSERT_TRUE(
        job.run(job.home.writeFile("batch.txt", std::string("job BATCH\n") + TwoSteps), "BATCH"));
    const std::vector<BatchRecord> first = batchHistory(1), second = batchHistory(2);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    B_OPER step1;
    ASSERT_TRUE(tav::batch::readStepRecord(1, 1, step1));
    ASSERT_GT(step1.elapsed, 0.0f);

    // All steps, mole fractions of the pot: the pot records (kind 2) of both steps, the second
    // step's times running on from the first's elapsed time.
    historyChart({{7001, "0"}, {7002, "0"}, {7003, "2"}, {7007, "1"}, {7008, "2"}});
    std::vector<QList<QPointF>> points = chartPoints(0, "batch-history-pot");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(names, (std::vector<std::string> {tav::componentName(0), tav::componentName(1)}));
    EXPECT_FALSE(names[0].empty());
    std::vector<std::pair<double, double>> expected;
    for (int s = 0; s < 2; ++s)
        for (const BatchRecord& r : s == 0 ? first : second)
            if (r.kind == 2)
                expected.emplace_back(Get_Time(r.time + (s == 0 ? 0.0f : step1.elapsed)),
                                      r.values[0] / (r.values[0] + r.values[1]));
    ASSERT_EQ(std::size_t(points[0].size()), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FLOAT_EQ(float(points[0][qsizetype(k)].x()), float(expected[k].first)) << k;
        EXPECT_NEAR(points[0][qsizetype(k)].y(), expected[k].second, 1e-6) << k;
        EXPECT_NEAR(points[0][qsizetype(k)].y() + points[1][qsizetype(k)].y(), 1.0, 1e-6);
    }
    // At time 0 the pot holds the charge 40/60 less what the holdups took.
    EXPECT_GT(expected.front().second, 0.3);
    EXPECT_LT(expected.front().second, 0.5);

    // The same curve over the fraction distilled: 0 while the pot holds the charge, rising
    // after.
    historyChart({{7001, "0"}, {7002, "0"}, {7003, "2"}, {7006, "1"}, {7007, "1"}, {7008, "0"}});
    points = chartPoints(1, "batch-history-fraction");
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(std::size_t(points[0].size()), expected.size());
    // At time 0 the pot holds the charge of 100 lbmol less the holdups of the condenser and
    // the two inner stages, 1 lbmol each: 3 / 100 distilled.
    EXPECT_NEAR(points[0].front().x(), 0.03, 1e-4);
    std::size_t k = 0;
    for (int s = 0; s < 2; ++s) {
        double fraction = 0;
        for (const BatchRecord& r : s == 0 ? first : second) {
            if (r.kind == 0)
                fraction = std::max(100.0 - r.ten[4], 0.0) / 100.0;
            if (r.kind == 2 && k < expected.size()) {
                EXPECT_NEAR(points[0][qsizetype(k)].x(), fraction, 1e-6);
                ++k;
            }
        }
    }
    // At the end: 100 charged and 10 added, 0.5 h at 10 and 0.5 h at 8 lbmol/h distilled, 3 held
    // up: the pot holds 98, 2 / 100 distilled.
    EXPECT_NEAR(points[0].back().x(), 0.02, 1e-4);

    // The second step alone: its times start at 0; the stage 2 liquid temperature.
    historyChart({{7001, "2"}, {7002, "9"}, {7003, "6"}, {7004, "2"}});
    points = chartPoints(2, "batch-history-stage");
    ASSERT_EQ(points.size(), 1u);
    std::vector<const BatchRecord*> stage;
    for (const BatchRecord& r : second)
        if (r.kind == 6 && r.number == 2)
            stage.push_back(&r);
    ASSERT_EQ(std::size_t(points[0].size()), stage.size());
    EXPECT_EQ(points[0].front().x(), 0.0);
    EXPECT_FLOAT_EQ(float(points[0].back().y()), Get_Temperature(stage.back()->ten[1]));
}

// The dynamic column's history chart of a tower, from its history file: the reflux ratio at
// the top and the stage 3 liquid's mole fractions, as the file holds them.
TEST_F(BatchColumnCharts, DynamicColumnHistoryChartEqualsItsHistoryFile)
{
    ASSERT_TRUE(
        job.run(job.home.writeFile("tower.txt", "job DTOWER\ncomponents 2 3 4 6\nmodel 3 3\n"
                                                "stream 4 T 560 P 410 flows 5 25 40 30\n"
                                                "unit 2 TOWR in 4 out 2 3 5 set 2=6 3=3 8=4 12=400 "
                                                "13=5 14=5 15=0 16=1 17=2.5 21=4 22=70 28=-2 "
                                                "32=10\n"),
                "DTOWER"));
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(2, DcolmHistory, &cached, &existed);
    ASSERT_GE(fd, 0);
    long r = 0;
    for (int k = 0; k <= 20; ++k) {
        tav::dcolm::HistoryRecord top;
        top.time = 0.05f * float(k);
        top.x[0] = 4;
        top.x[1] = 2.5f + 0.5f * std::sin(0.3f * float(k));
        top.comp = {5, 15, 0.5f, 0};
        ASSERT_TRUE(tav::dcolm::putHistoryRecord(fd, r++, top, 4));
        tav::dcolm::HistoryRecord stage;
        stage.time = top.time;
        stage.kind = tav::dcolm::HistoryStage;
        stage.stage = 3;
        stage.comp = {1, 30 - 0.5f * float(k), 40, 29 + 0.5f * float(k)};
        ASSERT_TRUE(tav::dcolm::putHistoryRecord(fd, r++, stage, 4));
    }
    if (!cached)
        ::close(fd);
    Close_f_DCOLM();

    pFcnSelUop = &pickTower;
    tav::HeadlessFormRunner::Step s;
    s.form = "PL_DCOLM";
    s.values = {{7002, "11"}, {7006, "1"}};
    s.answer = 1;
    tav::headlessFormRunner().queue(s);
    plot_dcolm_history();
    std::vector<QList<QPointF>> points = chartPoints(0, "dcolm-history-reflux");
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 21);
    for (int k = 0; k <= 20; ++k) {
        EXPECT_NEAR(points[0][k].x(), 3.0 * k, 1e-4) << "minutes";
        EXPECT_NEAR(points[0][k].y(), 2.5 + 0.5 * std::sin(0.3f * float(k)), 1e-5);
    }

    // The stage 3 liquid's mole fractions of the first two components.
    s.values = {{7002, "0"}, {7003, "2"}, {7004, "3"}, {7005, "0"}, {7006, "0"},
                {7009, "1"}, {7010, "2"}, {7011, "0"}, {7012, "0"}};
    tav::headlessFormRunner().queue(s);
    plot_dcolm_history();
    points = chartPoints(1, "dcolm-history-stage");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(names[1], tav::componentName(1));
    for (int k = 0; k <= 20; ++k)
        EXPECT_NEAR(points[1][k].y(), (30 - 0.5 * k) / 100.0, 1e-6) << k;

    // The run-time chart of the same selection: opened once, one point per recorded time.
    const std::size_t before = tav::plots::gui::openCharts().size();
    ResetDplot();
    while_rate_regress = 1;
    EXPECT_EQ(Open_DD_Plot(2), 0);
    EXPECT_EQ(tav::plots::gui::openCharts().size(), before) << "none during a rate regression";
    while_rate_regress = 0;
    ASSERT_EQ(Open_DD_Plot(2), 0);
    ASSERT_EQ(tav::plots::gui::openCharts().size(), before + 1);
    EXPECT_EQ(Open_DD_Plot(2), 0) << "open already";
    EXPECT_EQ(tav::plots::gui::openCharts().size(), before + 1);
    for (int k = 0; k < 3; ++k) {
        tav::dcolm::HistoryRecord top;
        top.time = 0.1f * float(k);
        top.x[0] = 4;
        top.comp = {5, 15, 0.5f, 0};
        tav::dcolm::HistoryRecord stage = top;
        stage.kind = tav::dcolm::HistoryStage;
        stage.stage = 3;
        stage.comp = {1, 20 + float(k), 40, 39 - float(k)};
        Write_DD_XY_Plot(2, {top, stage});
    }
    Close_DD_Plot(2);
    points = chartPoints(before, "dcolm-runtime");
    ASSERT_EQ(points.size(), 2u);
    ASSERT_GE(points[1].size(), 3);
    const qsizetype first = points[1].size() - 3;
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(points[1][first + k].y(), (20 + k) / 100.0, 1e-6) << k;
    ResetDplot();
}

} // namespace batch_column_charts_test
