// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase tools' charts in chart windows of an MDI main window on the offscreen platform: the
/// phase envelope of a natural gas (bubble, dew, quality and critical curves) and the ethanol-water
/// T-x-y diagram, each saved as a PNG picture with its curves drawn.
#include "engine/EngUnits.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "platform/qt/DocView.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartWindow.h"
#include "services/phase/BinaryDiagram.h"
#include "services/phase/BinaryLle.h"
#include "services/phase/BinodalDiagram.h"
#include "services/phase/PhaseEnvelope.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobFixture.h"

#include <QApplication>
#include <QChart>
#include <QColor>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QValueAxis>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace phase_charts_test {

QApplication& application()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so all three
    // are static; locals would dangle once this returns.
    static int argc = 1;
    static char name[] = "services_tests";
    static char* argv[] = {name, nullptr};
    // Created on the first call and never deleted, so it outlives each window the tests make.
    // Later calls return the same object.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Counts the pixels that are not exactly white; axes, grid and text count as well as curves. A
// result above the callers' threshold therefore rules out a blank picture but does not prove that
// a given curve was drawn. A null image gives 0.
int drawnPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                ++count;
    return count;
}

class PhaseCharts : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come first: Qt allows no widget to be constructed before the application object
        // exists.
        application();
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(1200, 900);
        // The application gets only a raw pointer, while the fixture's unique_ptr owns the window.
        // TearDown therefore has to unregister it before destroying it.
        AfxGetApp()->SetMainWnd(frame.get());
        frame->show();
        tav::plots::gui::installChartWindows();
        // Form answers queue up in a runner shared by the whole process, so leftovers from an
        // earlier test would be given to this test's first form.
        tav::headlessFormRunner().clear();
        pictures = home.path() + "/pictures";
        std::filesystem::create_directories(pictures);
    }
    // The order matters: the chart windows close and their events are delivered while the frame
    // still exists, then the frame is unregistered, and only then destroyed.
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        frame->GetMDIArea()->closeAllSubWindows();
        QApplication::processEvents();
        AfxGetApp()->SetMainWnd(nullptr);
        frame.reset();
        // These four hooks are process-wide and would otherwise stay set after the main window is
        // gone.
        tav::plots::setChartWindowOpener(nullptr);
        tav::plots::setChartDialogRunner(nullptr);
        tav::plots::setRollChartOpener(nullptr);
        tav::plots::setChartWindowTiler(nullptr);
    }
    /// The series names of the last chart and its picture.
    QImage picture(const std::string& name, std::vector<QString>& series)
    {
        const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
        // ASSERT macros need a void function, so the failure is recorded here and a null image
        // returned. The callers' ASSERT_FALSE on isNull then stops the test.
        EXPECT_FALSE(charts.empty());
        if (charts.empty())
            return {};
        CChartAppView& view = *charts.back()->view();
        // Names are appended to what the caller passes in, so a vector used for a second chart
        // must be cleared first.
        for (QAbstractSeries* s : view.chartView().graph()->series())
            series.push_back(s->name().trimmed());
        const QString path = QString::fromStdString(pictures + "/" + name + ".png");
        EXPECT_TRUE(view.SaveChart(path)) << name;
        // Reads the file back from disk, so the pixel checks cover what was really written; an
        // unreadable file gives a null image.
        return QImage(path);
    }
    // Queues the reply to one form as pairs of field number and typed text. It must be called
    // before the calculation that asks for the form. No form name is set, unlike a step meant for
    // one named form.
    static void answer(std::vector<std::pair<int, std::string>> values)
    {
        tav::HeadlessFormRunner::Step s;
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
    }

    tav::test::TempHome home;
    std::unique_ptr<CMDIFrameWnd> frame;
    std::string pictures;
};

TEST_F(PhaseCharts, TheEnvelopeOfANaturalGasIsSavedWithItsFiveCurves)
{
    tav::test::JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 3;
    job.writeJob({2, 3, 4, 6, 34}, s); // methane, ethane, propane, n-butane, n-pentane
    job.load();
    // The two fractions typed here come back in the curve names expected below, "Vf =   0.30000"
    // and "Vf =   0.70000".
    answer({{6003, "0.3"}, {6006, "0.7"}});
    // One flow per component, in the order given to writeJob. They add up to 100, so each number
    // is also that component's percentage.
    std::vector<float> flows {80.0f, 8.0f, 6.0f, 4.0f, 2.0f};
    // The tracer receives a bare pointer without a length, so the five flows are padded with zeros
    // to 200 entries.
    flows.resize(200, 0.0f);
    // Starts at 1 so that the 0 expected below can only come from the tracer itself.
    short stopped = 1;
    (void)tav::test::reportLines([&] { stopped = tav::phase::traceEnvelope(flows.data(), 1); });
    EXPECT_EQ(stopped, 0);
    std::vector<QString> series;
    const QImage image = picture("envelope", series);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(drawnPixels(image), image.width() * image.height() / 100);
    // The order is part of the check: the code below takes series 0 as the bubble curve and series
    // 1 as the dew curve.
    const std::vector<QString> expected {"Bubble", "Dew", "Vf =   0.30000", "Vf =   0.70000",
                                         "Critical Point"};
    ASSERT_EQ(series.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(series[i], expected[i].trimmed());
    // The envelope drawn is closed: the bubble curve ends where the dew curve starts (the
    // critical point), and the dew curve comes back down to the bubble curve's first pressure.
    const auto drawn = tav::plots::gui::openCharts().back()->view()->chartView().graph()->series();
    const auto* bubble = qobject_cast<QXYSeries*>(drawn[0]);
    const auto* dew = qobject_cast<QXYSeries*>(drawn[1]);
    ASSERT_TRUE(bubble && dew);
    // More than ten points shows that a curve was really traced, and makes the first and last
    // points read below valid.
    ASSERT_GT(bubble->count(), 10);
    ASSERT_GT(dew->count(), 10);
    // QPointF's comparison forgives only rounding, so both curves must share practically the same
    // point here. The closing pressure on the next line has a looser tolerance of 0.1 percent.
    EXPECT_EQ(bubble->at(bubble->count() - 1), dew->at(0));
    EXPECT_NEAR(dew->at(dew->count() - 1).y(), bubble->at(0).y(), 1e-3 * bubble->at(0).y());
}

// Checks each sampled point in two ways: its place worked out from the axis ranges must agree with
// Qt's own mapping, and the grabbed screen must show a coloured pixel there.
TEST_F(PhaseCharts, TheEnvelopeIsDrawnOnItsAxesOnScreenBeforeAndAfterAResize)
{
    tav::test::JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 3;
    job.writeJob({2, 3, 4, 6, 34}, s);
    job.load();
    answer({{6003, "0.3"}, {6006, "0.7"}});
    std::vector<float> flows {80.0f, 8.0f, 6.0f, 4.0f, 2.0f};
    flows.resize(200, 0.0f);
    (void)tav::test::reportLines([&] { (void)tav::phase::traceEnvelope(flows.data(), 1); });
    const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
    ASSERT_FALSE(charts.empty());
    tav::plots::gui::ChartView& view = charts.back()->view()->chartView();
    QMdiSubWindow* child = nullptr;
    // The view sits somewhere inside its MDI child window. The child is what gets resized, so that
    // the new size reaches the chart through the layouts.
    for (QMdiSubWindow* w : frame->GetMDIArea()->subWindowList())
        if (w->isAncestorOf(&view))
            child = w;
    ASSERT_NE(child, nullptr);
    QChart* graph = view.graph();
    // The position formula below is linear and holds only for value axes; any other axis type
    // makes the cast null and the assertion stops the test.
    auto* temperature = qobject_cast<QValueAxis*>(graph->axes(Qt::Horizontal)[0]);
    auto* pressure = qobject_cast<QValueAxis*>(graph->axes(Qt::Vertical)[0]);
    ASSERT_TRUE(temperature && pressure);
    // The bubble and dew curves of the chart's data, each point where the axes' ranges put it in
    // the plot area, in what the window shows: the events processed as the event loop does,
    // nothing settled for a picture.
    for (const QSize size : {QSize(820, 640), QSize(520, 400), QSize(1000, 760)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        child->resize(size);
        // Handling a resize can post further layout and paint events, hence several passes before
        // the screen is grabbed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QImage screen = view.viewport()->grab().toImage();
        const QRectF area = graph->plotArea();
        // Counts the points tested, so that loops over nearly empty curves cannot pass unnoticed.
        int checked = 0;
        for (int c = 0; c < 2; ++c) {
            auto* curve = qobject_cast<QXYSeries*>(graph->series()[c]);
            ASSERT_NE(curve, nullptr);
            // Samples about six or seven points per curve: 50 points give a step of 8 and k = 0,
            // 8, ... 48. The lower limit of 1 keeps a curve of fewer than six points from looping
            // forever on a step of 0.
            for (int k = 0; k < curve->count(); k += std::max(1, curve->count() / 6)) {
                const QPointF data = curve->at(k);
                // Scene y grows downwards, so the pressure is measured up from the bottom edge.
                // With a range of 0 to 1000, a value of 250 in an area 400 high with its bottom at
                // 450 lands at 450 - 0.25 * 400 = 350.
                const QPointF scene(
                    area.left() + (data.x() - temperature->min()) /
                                      (temperature->max() - temperature->min()) * area.width(),
                    area.bottom() - (data.y() - pressure->min()) /
                                        (pressure->max() - pressure->min()) * area.height());
                const QPointF pixel = view.mapFromScene(graph->mapToScene(scene));
                const QPointF drawn =
                    view.mapFromScene(graph->mapToScene(graph->mapToPosition(data, curve)));
                // QGraphicsView maps scene points to whole pixels, so two nearly equal positions
                // may round one pixel apart.
                EXPECT_NEAR(drawn.x(), pixel.x(), 1.0) << "curve " << c << " point " << k;
                EXPECT_NEAR(drawn.y(), pixel.y(), 1.0) << "curve " << c << " point " << k;
                // The picture on screen has a curve there (the curves cross and overlap: any
                // curve's colour; the axes and grid are grey, the background white).
                bool near = false;
                // Searches a square of 5 by 5 pixels around the point and stops at the first hit,
                // which allows for rounding and for thin, smoothed lines.
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx) {
                        const QPoint p(int(std::lround(pixel.x())) + dx,
                                       int(std::lround(pixel.y())) + dy);
                        // A point near the edge of the view can have neighbours outside the
                        // grabbed image.
                        if (!screen.valid(p))
                            continue;
                        const QColor at(screen.pixel(p));
                        // The spread between the strongest and weakest channel measures colour:
                        // grey and white give 0, pure blue 255, and blue blended half with white,
                        // (127, 127, 255), still 128.
                        near = std::max({at.red(), at.green(), at.blue()}) -
                                   std::min({at.red(), at.green(), at.blue()}) >
                               80;
                    }
                EXPECT_TRUE(near) << "curve " << c << " point " << k << " at " << pixel.x() << ", "
                                  << pixel.y();
                ++checked;
            }
        }
        EXPECT_GE(checked, 10);
        screen.save(QString::fromStdString(pictures + "/envelope-" + std::to_string(size.width()) +
                                           ".png"));
    }
}

TEST_F(PhaseCharts, TheEthanolWaterDiagramIsSavedWithItsLiquidAndVapourCurves)
{
    tav::test::JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 10;
    s.idealVapour = true;
    job.writeJob({tav::test::JobFixture::componentId("ethanol"),
                  tav::test::JobFixture::componentId("water")},
                 s);
    job.load();
    answer({{6001, "1"}, {6002, "2"}, {6006, "20"}, {6014, "1"}, {6016, "1"}});
    // Starts as a failure value, so the check for 0 depends on the diagram run having set it.
    short result = 1;
    (void)tav::test::reportLines([&] { result = binxy_run(); });
    EXPECT_EQ(result, 0);
    std::vector<QString> series;
    const QImage image = picture("ethanol-water-txy", series);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(drawnPixels(image), image.width() * image.height() / 100);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0], "Liquid");
    EXPECT_EQ(series[1], "Vapor");
}

TEST_F(PhaseCharts, TheBinodalAndTheBinaryLiquidLiquidDiagramAreSaved)
{
    tav::test::JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 10;
    s.idealVapour = true;
    job.writeJob({tav::test::JobFixture::componentId("7732-18-5"),
                  tav::test::JobFixture::componentId("67-56-1"),
                  tav::test::JobFixture::componentId("71-36-3")},
                 s);
    job.load();
    char t25[40];
    // 25 C is 298.15 K, times 1.8 gives 536.67 R; Get_Temperature turns that into the display
    // unit, so the typed text suits whichever unit is in use.
    std::snprintf(t25, sizeof t25, "%.6f", double(Get_Temperature(298.15 * 1.8)));
    answer({{6001, "1"},
            {6002, "2"},
            {6003, "3"},
            {6004, t25},
            {6005, "0.02"},
            {6006, "60"},
            {6007, "0.5"}});
    short result = 1;
    (void)tav::test::reportLines([&] { result = plot_lle_run(); });
    EXPECT_EQ(result, 0);
    std::vector<QString> series;
    QImage image = picture("water-methanol-butanol-binodal", series);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(drawnPixels(image), image.width() * image.height() / 100);
    // Both branches, and the tie lines the binodal chart draws between them.
    EXPECT_NE(std::find(series.begin(), series.end(), QString("Liquid 1")), series.end());
    // Looked up by name rather than by index, as the number and place of the tie lines among the
    // series are not fixed here.
    EXPECT_NE(std::find(series.begin(), series.end(), QString("Liquid 2")), series.end());
    EXPECT_GT(series.size(), 2u);

    // Water and 1-butanol from 15 C to 65 C.
    char t15[40], t65[40];
    std::snprintf(t15, sizeof t15, "%.6f", double(Get_Temperature(288.15 * 1.8)));
    std::snprintf(t65, sizeof t65, "%.6f", double(Get_Temperature(338.15 * 1.8)));
    // The first two answers are places in the job's component list: 3 is 1-butanol and 1 is water.
    answer({{6001, "3"},
            {6002, "1"},
            {6003, t15},
            {6004, t65},
            {6005, "11"},
            {6006, "0.02"},
            {6007, "0.5"}});
    (void)tav::test::reportLines([&] { result = plot_tlle2(); });
    EXPECT_EQ(result, 0);
    // Without this the names of the binodal chart would be counted with those of the second chart.
    series.clear();
    // The binodal chart is still open; the new diagram is found because the last open chart is the
    // one read.
    image = picture("water-butanol-lle", series);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(drawnPixels(image), image.width() * image.height() / 100);
    ASSERT_EQ(series.size(), 2u);
}

} // namespace phase_charts_test
