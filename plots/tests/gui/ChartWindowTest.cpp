// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Chart windows in an MDI main window on the offscreen platform: the XY data file plotted and
/// saved as a picture with its curve where the data put it, the file's four errors, the chart
/// cases each with its picture, the Graph commands and exports, the keys of a chart, and the modal
/// chart dialog.
#include "plots/gui/ChartWindow.h"

#include "engine/PlotFlags.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/qt/DocView.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartDialog.h"
#include "plots/gui/ChartOptions.h"
#include "testing/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using tav::plots::gui::ChartView;
using tav::plots::gui::openCharts;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "plots_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// The part of a picture that is not background.
int drawnPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                ++count;
    return count;
}

/// True when a pixel of curve 0's red (255, 0, 0, softened by smoothing) lies within two pixels.
bool redNear(const QImage& image, QPointF at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
            if (!image.valid(p))
                continue;
            const QColor c(image.pixel(p));
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    return false;
}

class ChartWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        application();
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(1200, 900);
        AfxGetApp()->SetMainWnd(frame.get());
        frame->show();
        tav::plots::gui::installChartWindows();
        tav::headlessHost().clear();
        tav::setHost(nullptr);
        pictures = home.path() + "/pictures";
        std::filesystem::create_directories(pictures);
    }
    void TearDown() override
    {
        frame->GetMDIArea()->closeAllSubWindows();
        QApplication::processEvents();
        AfxGetApp()->SetMainWnd(nullptr);
        frame.reset();
        tav::plots::setChartWindowOpener(nullptr);
        tav::plots::setChartDialogRunner(nullptr);
        tav::plots::setRollChartOpener(nullptr);
        tav::plots::setChartWindowTiler(nullptr);
        ResetDplot();
        x_reverse = y_reverse = 0;
    }

    CChartAppDoc* lastChart() const
    {
        const std::vector<CChartAppDoc*> charts = openCharts();
        return charts.empty() ? nullptr : charts.back();
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : tav::headlessHost().boxes())
            texts.push_back(box.text);
        return texts;
    }
    QImage picture(CChartAppView& view, const std::string& name) const
    {
        const QString path = QString::fromStdString(pictures + "/" + name + ".png");
        EXPECT_TRUE(view.SaveChart(path)) << name;
        return QImage(path);
    }

    tav::test::TempHome home;
    std::unique_ptr<CMDIFrameWnd> frame;
    std::string pictures;
};

const char* const exampleFile = "Vapour pressure\n"
                                "Temperature\n"
                                "Pressure, bar\n"
                                "1\n"
                                "3 0 Measured\n"
                                "20 0.023\n"
                                "40, 0.074\n"
                                "60 0.199\n";

TEST_F(ChartWindows, XyFileIsPlottedAndSavedWithItsCurveWhereTheDataPutIt)
{
    const std::string file = home.writeFile("vapour.xy", exampleFile);
    PlotXYFile(file.c_str());
    EXPECT_TRUE(boxTexts().empty());
    ASSERT_EQ(openCharts().size(), 1u);
    CChartAppView& view = *lastChart()->view();
    QChart* graph = view.chartView().graph();
    ASSERT_EQ(graph->axes(Qt::Horizontal).size(), 1);
    ASSERT_EQ(graph->axes(Qt::Vertical).size(), 1);
    EXPECT_EQ(graph->axes(Qt::Horizontal)[0]->titleText(), "Temperature");
    EXPECT_EQ(graph->axes(Qt::Vertical)[0]->titleText(), "Pressure, bar");
    EXPECT_EQ(graph->title(), "Vapour pressure");
    ASSERT_EQ(graph->series().size(), 1);
    auto* series = qobject_cast<QXYSeries*>(graph->series()[0]);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->name(), " Measured");
    ASSERT_EQ(series->count(), 3);
    EXPECT_FLOAT_EQ(float(series->at(1).x()), 40);
    EXPECT_FLOAT_EQ(float(series->at(1).y()), 0.074f);
    EXPECT_EQ(series->color(), QColor(255, 0, 0));

    const QImage image = picture(view, "xy-file");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(drawnPixels(image), image.width() * image.height() / 200);
    // Each point where the axes put it: the plot area's share of the range, worked out here.
    QValueAxis* horizontal = qobject_cast<QValueAxis*>(graph->axes(Qt::Horizontal)[0]);
    QValueAxis* vertical = qobject_cast<QValueAxis*>(graph->axes(Qt::Vertical)[0]);
    ASSERT_TRUE(horizontal && vertical);
    const QRectF area = graph->plotArea();
    const double xs[] = {20, 40, 60}, ys[] = {0.023, 0.074, 0.199};
    for (int i = 0; i < 3; ++i) {
        const QPointF at = view.chartView().pointPosition(0, i);
        const QPointF expected(
            area.left() + (xs[i] - horizontal->min()) / (horizontal->max() - horizontal->min()) *
                              area.width(),
            area.bottom() -
                (ys[i] - vertical->min()) / (vertical->max() - vertical->min()) * area.height());
        EXPECT_NEAR(at.x(), expected.x(), 1) << "point " << i;
        EXPECT_NEAR(at.y(), expected.y(), 1) << "point " << i;
        EXPECT_TRUE(redNear(image, expected))
            << "point " << i << " at " << expected.x() << ", " << expected.y();
    }
    // The same chart as SVG and as PDF through the printer.
    EXPECT_TRUE(view.SaveChart(QString::fromStdString(pictures + "/xy-file.svg")));
    EXPECT_GT(std::filesystem::file_size(pictures + "/xy-file.svg"), 1000u);
    EXPECT_TRUE(view.PrintToPdf(QString::fromStdString(pictures + "/xy-file.pdf")));
    EXPECT_GT(std::filesystem::file_size(pictures + "/xy-file.pdf"), 1000u);
}

/// What the screen shows of the view's viewport now: the events the event loop would deliver are
/// processed, and the screen's pixels under the viewport are read, nothing settled for a picture.
QImage onScreen(ChartView& view)
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
    QScreen* screen = view.screen() ? view.screen() : QGuiApplication::primaryScreen();
    const QPoint at = view.viewport()->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    return screen
        ->grabWindow(0, at.x(), at.y(), view.viewport()->width(), view.viewport()->height())
        .toImage();
}

/// Where the axes put a data point in the viewport: the plot area's share of each axis range.
QPointF onAxes(ChartView& view, double x, double y)
{
    QChart* graph = view.graph();
    auto* horizontal = qobject_cast<QValueAxis*>(graph->axes(Qt::Horizontal)[0]);
    auto* vertical = qobject_cast<QValueAxis*>(graph->axes(Qt::Vertical)[0]);
    const QRectF area = graph->plotArea();
    const QPointF scene(area.left() + (x - horizontal->min()) /
                                          (horizontal->max() - horizontal->min()) * area.width(),
                        area.bottom() - (y - vertical->min()) /
                                            (vertical->max() - vertical->min()) * area.height());
    return view.mapFromScene(graph->mapToScene(scene));
}

TEST_F(ChartWindows, CurvesStayOnTheirAxesOnScreenAndAfterEveryResize)
{
    const std::string file = home.writeFile("vapour.xy", exampleFile);
    PlotXYFile(file.c_str());
    ASSERT_EQ(openCharts().size(), 1u);
    CChartAppView& chart = *lastChart()->view();
    ChartView& view = chart.chartView();
    QWidget* window = view.window();
    QMdiSubWindow* child = nullptr;
    for (QMdiSubWindow* w : frame->GetMDIArea()->subWindowList())
        if (w->isAncestorOf(&view))
            child = w;
    ASSERT_NE(child, nullptr) << window->objectName().toStdString();
    const double xs[] = {20, 40, 60}, ys[] = {0.023, 0.074, 0.199};
    // The screen's pixels are read: the main window fills the screen, and the chart takes shares
    // of its area (the last one larger, then maximised).
    frame->setGeometry(frame->screen()->availableGeometry());
    QApplication::processEvents();
    const QSize room = frame->GetMDIArea()->viewport()->size();
    auto share = [&](double w, double h) {
        return QSize(int(room.width() * w), int(room.height() * h));
    };
    const QSize sizes[] = {share(0.7, 0.75), share(0.45, 0.45), share(0.95, 0.95),
                           share(0.7, 0.75)};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        child->showNormal();
        child->move(0, 0);
        child->resize(size);
        if (size == sizes[2])
            child->showMaximized();
        // The X server paints the window after Qt has handed it over: the screen is read again
        // until the three points are there, for at most 3 s.
        QImage image;
        QElapsedTimer waited;
        waited.start();
        do {
            image = onScreen(view);
            bool all = true;
            for (int i = 0; i < 3 && all; ++i)
                all = redNear(image, onAxes(view, xs[i], ys[i]));
            if (all)
                break;
            QThread::msleep(50);
        } while (waited.elapsed() < 3000);
        // The plot area fills the same share of the window at every size.
        const QRectF area = view.graph()->plotArea();
        EXPECT_NEAR(area.width() / view.viewport()->width(),
                    (view.model().plotArea.right < 0 ? 100 : view.model().plotArea.right) / 100.0 -
                        view.model().plotArea.left / 100.0,
                    0.01);
        for (int i = 0; i < 3; ++i) {
            const QPointF expected = onAxes(view, xs[i], ys[i]);
            EXPECT_TRUE(redNear(image, expected))
                << "point " << i << " not at " << expected.x() << ", " << expected.y();
        }
        image.save(
            QString::fromStdString(pictures + "/resized-" + std::to_string(size.width()) + ".png"));
    }
}

/// The chart window's frame, whose size the tests set.
QMdiSubWindow* chartFrame(CMDIFrameWnd& frame, ChartView& view)
{
    for (QMdiSubWindow* w : frame.GetMDIArea()->subWindowList())
        if (w->isAncestorOf(&view))
            return w;
    return nullptr;
}

/// The value axes of an XY chart.
std::pair<QValueAxis*, QValueAxis*> valueAxes(ChartView& view)
{
    return {qobject_cast<QValueAxis*>(view.graph()->axes(Qt::Horizontal).value(0)),
            qobject_cast<QValueAxis*>(view.graph()->axes(Qt::Vertical).value(0))};
}

// The title is centred over the chart at every size, and a title or job name longer than the
// window is shown whole: the title in more lines, the job panel moved left from its place. What
// the chart decided is compared (the title's box and text, the panel's box), not the pixels of
// the machine's fonts; the pictures are kept beside the other chart pictures.
TEST_F(ChartWindows, TitleCentredAtEverySizeAndLongTextsShownWhole)
{
    const std::string file = home.writeFile("vapour.xy", exampleFile);
    PlotXYFile(file.c_str());
    ASSERT_EQ(openCharts().size(), 1u);
    CChartAppView& chart = *lastChart()->view();
    ChartView& view = chart.chartView();
    QMdiSubWindow* child = chartFrame(*frame, view);
    ASSERT_NE(child, nullptr);
    const auto expectCentredAndWhole = [&](const std::string& title) {
        QGraphicsTextItem* item = view.titleItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->toPlainText().toStdString(), title) << "the title is cut";
        EXPECT_EQ(item->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
        const double width = view.viewport()->width();
        EXPECT_NEAR(item->pos().x() + item->textWidth() / 2, width / 2, 1);
        EXPECT_GE(item->pos().x(), 0);
        EXPECT_LE(item->pos().x() + item->textWidth(), width);
        // Every line fits the width the title has.
        EXPECT_LE(item->document()->idealWidth(), item->textWidth() + 1);
    };
    for (const QSize size : {QSize(900, 650), QSize(420, 330), QSize(1000, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        child->showNormal();
        child->resize(size);
        QApplication::processEvents();
        view.settleLayout();
        expectCentredAndWhole("Vapour pressure");
        picture(chart, "title-" + std::to_string(size.width()));
    }
    const double oneLine = view.titleItem()->boundingRect().height();

    // A long title and a long job name in a narrow window.
    tav::plots::ChartModel model = view.model();
    model.title = "Vapour pressure of the light-ends feed against temperature, measured and "
                  "fitted, at the conditions of the flash drum";
    const std::string job(70, 'J');
    model.jobPanel = "TAVRINO 5\nJob:  " + job + "\nDate: 2026-12-30";
    child->resize(QSize(420, 330));
    QApplication::processEvents();
    view.showModel(model);
    view.settleLayout();
    expectCentredAndWhole(model.title);
    EXPECT_GT(view.titleItem()->boundingRect().height(), 1.5 * oneLine) << "not broken into lines";
    QGraphicsSimpleTextItem* panel = view.jobPanelItem();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->text().toStdString().find(job), std::string::npos);
    const QRectF shown(panel->pos(), panel->boundingRect().size());
    if (shown.width() <= view.viewport()->width()) {
        EXPECT_GE(shown.left(), 0);
        EXPECT_LE(shown.right(), view.viewport()->width()) << "the job name runs off the chart";
    } else {
        EXPECT_EQ(shown.left(), 0);
    }
    picture(chart, "title-long");
}

// A range set by hand keeps its ends, and its ticks stand at round values: -158.993 to 500 has
// ticks every 100 from -100 (worked out by hand: 200 would give 3.3 intervals, 100 gives 6.6).
TEST_F(ChartWindows, ManualAxisRangeHasRoundTicks)
{
    const std::string file = home.writeFile("vapour.xy", exampleFile);
    PlotXYFile(file.c_str());
    ChartView& view = lastChart()->view()->chartView();
    tav::plots::ChartModel model = view.model();
    model.vertical.fixed = true;
    model.vertical.min = -158.993;
    model.vertical.max = 500;
    view.showModel(model);
    view.settleLayout();
    auto [horizontal, vertical] = valueAxes(view);
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_DOUBLE_EQ(vertical->min(), -158.993);
    EXPECT_DOUBLE_EQ(vertical->max(), 500);
    EXPECT_EQ(vertical->tickType(), QValueAxis::TicksDynamic);
    std::vector<double> ticks;
    for (double v = vertical->tickAnchor(); v <= vertical->max() + 1e-9;
         v += vertical->tickInterval())
        if (v >= vertical->min() - 1e-9)
            ticks.push_back(v);
    const std::vector<double> round {-100, 0, 100, 200, 300, 400, 500};
    ASSERT_EQ(ticks.size(), round.size());
    for (std::size_t i = 0; i < round.size(); ++i)
        EXPECT_NEAR(ticks[i], round[i], 1e-9) << i;
    // The automatic range of the other axis keeps its nice numbers.
    EXPECT_EQ(horizontal->tickType(), QValueAxis::TicksFixed);
}

// The wheel zooms about the point under the pointer, a box drawn with the left button zooms to
// it, and the right button zooms back out: the axes' ranges are compared.
TEST_F(ChartWindows, WheelAndBoxZoomAndTheRightButtonZoomsOut)
{
    const std::string file = home.writeFile("vapour.xy", exampleFile);
    PlotXYFile(file.c_str());
    ChartView& view = lastChart()->view()->chartView();
    QMdiSubWindow* child = chartFrame(*frame, view);
    ASSERT_NE(child, nullptr);
    child->showNormal();
    child->resize(800, 600);
    QApplication::processEvents();
    view.settleLayout();
    // Plain variables: the lambdas below refer to the horizontal axis.
    const auto axes = valueAxes(view);
    QValueAxis* const horizontal = axes.first;
    QValueAxis* const vertical = axes.second;
    ASSERT_TRUE(horizontal && vertical);
    const double x0 = horizontal->min(), x1 = horizontal->max();
    const double y0 = vertical->min(), y1 = vertical->max();
    const QRectF area = view.graph()->plotArea();
    // A view point of data values, and the data values of a view point.
    const auto toView = [&](double x, double y) { return onAxes(view, x, y); };
    const auto xAt = [&](QPointF p) {
        const QPointF c = view.graph()->mapFromScene(view.mapToScene(p.toPoint()));
        return horizontal->min() +
               (c.x() - area.left()) / area.width() * (horizontal->max() - horizontal->min());
    };

    // One notch forward at a quarter of the range: the span shrinks by 1.25 and the value
    // under the pointer stays.
    const double xq = x0 + (x1 - x0) / 4, yq = y0 + (y1 - y0) / 2;
    const QPointF at = toView(xq, yq);
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    view.settleLayout();
    const double pixel = (x1 - x0) / area.width();
    EXPECT_NEAR(horizontal->max() - horizontal->min(), (x1 - x0) / ChartView::WheelZoomStep,
                2 * pixel);
    EXPECT_NEAR(vertical->max() - vertical->min(), (y1 - y0) / ChartView::WheelZoomStep,
                2 * (y1 - y0) / area.height());
    EXPECT_NEAR(xAt(at), xq, 2 * pixel);

    // Back out, then a box from 30 to 50 across the middle of the height.
    const auto mouse = [&](QEvent::Type type, QPointF p, Qt::MouseButton button) {
        QMouseEvent e(type, p, view.mapToGlobal(p), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    };
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::RightButton);
    view.settleLayout();
    EXPECT_NEAR(horizontal->min(), x0, 1e-9);
    EXPECT_NEAR(horizontal->max(), x1, 1e-9);
    EXPECT_NEAR(vertical->min(), y0, 1e-9);
    EXPECT_NEAR(vertical->max(), y1, 1e-9);
    const QPointF from = toView(30, y0 + (y1 - y0) * 0.7), to = toView(50, y0 + (y1 - y0) * 0.3);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
    view.settleLayout();
    EXPECT_NEAR(horizontal->min(), 30, 2 * pixel);
    EXPECT_NEAR(horizontal->max(), 50, 2 * pixel);
    EXPECT_NEAR(vertical->min(), y0 + (y1 - y0) * 0.3, 2 * (y1 - y0) / area.height());
    EXPECT_NEAR(vertical->max(), y0 + (y1 - y0) * 0.7, 2 * (y1 - y0) / area.height());
    // The zoomed axes tick at round values: a step of 1, 2, 2.5 or 5 times a power of ten, 4 to
    // 10 of them over the range, the ticks multiples of the step.
    for (QValueAxis* axis : {horizontal, vertical}) {
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        const double step = axis->tickInterval();
        const double power = std::pow(10.0, std::floor(std::log10(step)));
        const double mantissa = step / power;
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 2.5) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
            << step;
        const double intervals = (axis->max() - axis->min()) / step;
        EXPECT_GE(intervals, 3.0);
        EXPECT_LE(intervals, 10.0);
        const double multiple = axis->tickAnchor() / step;
        EXPECT_NEAR(multiple, std::round(multiple), 1e-6) << axis->tickAnchor();
    }

    // A click is no box: the range stays.
    const double zoomedMin = horizontal->min();
    mouse(QEvent::MouseButtonPress, toView(40, yq), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, toView(40, yq), Qt::LeftButton);
    view.settleLayout();
    EXPECT_DOUBLE_EQ(horizontal->min(), zoomedMin);
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::RightButton);
    view.settleLayout();
    EXPECT_NEAR(horizontal->min(), x0, 1e-9);
    EXPECT_NEAR(horizontal->max(), x1, 1e-9);
    // Zoomed back out, the automatic ranges tick at their nice numbers again.
    EXPECT_EQ(horizontal->tickType(), QValueAxis::TicksFixed);
    EXPECT_EQ(vertical->tickType(), QValueAxis::TicksFixed);
}

TEST_F(ChartWindows, XyFileErrorsGiveOneMessageAndNoChart)
{
    std::string tooMany = "Many\nX\nY\n1\n100000 0 all\n";
    for (int i = 0; i < 100000; ++i)
        tooMany += "1 2\n";
    struct Case
    {
        const char* name;
        std::string contents; // empty name: no file at all
        const char* message;
    };
    const Case cases[] = {
        {"missing", "", "No xy data file found."},
        {"empty-title", "\nX\nY\n1\n1 0 a\n1 2\n", "Error reading XY plot file."},
        {"no-curves", "T\nX\nY\n0\n", "No. of lines error."},
        {"301-curves", "T\nX\nY\n301\n", "No. of lines error."},
        {"short", "T\nX\nY\n1\n3 0 a\n1 2\n", "Error reading XY plot file."},
        {"no-points", "T\nX\nY\n1\n0 0 a\n", "Error reading XY plot file."},
        {"100000-points", tooMany, "Too many points."},
    };
    for (const Case& c : cases) {
        tav::headlessHost().clear();
        const std::string path = c.contents.empty()
                                     ? home.path() + "/none.xy"
                                     : home.writeFile(c.name + std::string(".xy"), c.contents);
        PlotXYFile(path.c_str());
        EXPECT_EQ(boxTexts(), std::vector<std::string> {c.message}) << c.name;
        EXPECT_TRUE(openCharts().empty()) << c.name;
    }
}

TEST_F(ChartWindows, XyFileAcceptedForms)
{
    // A curve of no points followed by the next header; commas and blanks between values; the
    // legend keeps the separator before it; 99,999 points in all are shown.
    std::string many = "Many\nX\nY\n2\n0 0 empty\n99999 2 Diagonal\n";
    for (int i = 0; i < 99999; ++i)
        many += std::to_string(i) + ", " + std::to_string(i) + "\n";
    PlotXYFile(home.writeFile("many.xy", many).c_str());
    EXPECT_TRUE(boxTexts().empty());
    ASSERT_EQ(openCharts().size(), 1u);
    const tav::plots::ChartModel& chart = lastChart()->chart();
    ASSERT_EQ(chart.curves.size(), 2u);
    EXPECT_EQ(chart.pointCount(0), 0);
    EXPECT_EQ(chart.pointCount(1), 99999);
    EXPECT_EQ(chart.curves[1].name, " Diagonal");
    EXPECT_FALSE(chart.curves[1].markers);
    EXPECT_EQ(chart.curves[1].vertical[99998], 99998);
}

/// A plot record of the given curves (x, y pairs).
struct Record
{
    std::unique_ptr<PLOT_WK> plot = std::make_unique<PLOT_WK>();
    std::vector<float> values;
    explicit Record(const std::vector<std::vector<std::pair<float, float>>>& curves)
    {
        std::memset(plot.get(), 0, sizeof(PLOT_WK));
        std::strcpy(plot->title, "Case");
        std::strcpy(plot->x_label, "X data");
        std::strcpy(plot->y_label, "Y data");
        plot->n_curves = short(curves.size());
        for (std::size_t c = 0; c < curves.size(); ++c) {
            plot->n_points[c] = int(curves[c].size());
            std::snprintf(plot->legend[c], 81, "Curve %zu", c);
            for (auto [x, y] : curves[c]) {
                values.push_back(x);
                values.push_back(y);
            }
        }
    }
};

QValueAxis* valueAxis(QChart* graph, Qt::Orientation orientation)
{
    return qobject_cast<QValueAxis*>(graph->axes(orientation).value(0));
}

TEST_F(ChartWindows, ChartCasesEachWithItsPicture)
{
    const std::vector<std::pair<float, float>> rising = {{2, 2}, {4, 5}, {6, 8}};
    struct Case
    {
        const char* name;
        short type;
        std::vector<std::vector<std::pair<float, float>>> curves;
        std::function<void(PLOT_WK&)> setup;
        std::function<void(QChart*, ChartView&)> check;
    };
    std::vector<std::vector<std::pair<float, float>>> sixteen(16);
    for (int c = 0; c < 16; ++c)
        sixteen[std::size_t(c)] = {{0, float(c)}, {10, float(c + 5)}};
    std::vector<std::vector<std::pair<float, float>>> eleven(11, rising);
    const std::vector<Case> cases = {
        {"fixed-ranges",
         0,
         {rising},
         [](PLOT_WK& p) { p.x_max = 10, p.y_min = 1, p.y_max = 9; },
         [](QChart* g, ChartView&) {
             EXPECT_EQ(valueAxis(g, Qt::Horizontal)->min(), 0);
             EXPECT_EQ(valueAxis(g, Qt::Horizontal)->max(), 10);
             EXPECT_EQ(valueAxis(g, Qt::Vertical)->min(), 1);
             EXPECT_EQ(valueAxis(g, Qt::Vertical)->max(), 9);
         }},
        {"automatic-ranges",
         0,
         {rising},
         nullptr,
         [](QChart* g, ChartView&) {
             // Nice numbers around 2..6 and 2..8 enclose the data.
             EXPECT_LE(valueAxis(g, Qt::Horizontal)->min(), 2);
             EXPECT_GE(valueAxis(g, Qt::Horizontal)->max(), 6);
             EXPECT_LE(valueAxis(g, Qt::Vertical)->min(), 2);
             EXPECT_GE(valueAxis(g, Qt::Vertical)->max(), 8);
         }},
        {"x-reverse",
         0,
         {rising},
         [](PLOT_WK& p) { x_reverse = 1, p.x_max = 10; },
         [](QChart* g, ChartView& v) {
             QValueAxis* axis = valueAxis(g, Qt::Horizontal);
             EXPECT_TRUE(axis->isReverse());
             EXPECT_EQ(axis->min(), 0);
             EXPECT_EQ(axis->max(), 10);
             // Labels run 10 .. 0 from left to right: x 6 lies left of x 2.
             EXPECT_LT(v.pointPosition(0, 2).x(), v.pointPosition(0, 0).x());
         }},
        {"swap-xy",
         0,
         {rising},
         [](PLOT_WK& p) { p.swap_xy = 1; },
         [](QChart* g, ChartView& v) {
             EXPECT_EQ(g->axes(Qt::Horizontal)[0]->titleText(), "Y data");
             EXPECT_EQ(g->axes(Qt::Vertical)[0]->titleText(), "X data");
             // x 6 (above x 2) with y 8 (right of y 2).
             EXPECT_LT(v.pointPosition(0, 2).y(), v.pointPosition(0, 0).y());
         }},
        {"log-y",
         0,
         {rising},
         [](PLOT_WK& p) { p.log_y = 1; },
         [](QChart* g, ChartView&) {
             auto* axis = qobject_cast<QLogValueAxis*>(g->axes(Qt::Vertical).value(0));
             ASSERT_NE(axis, nullptr);
             EXPECT_DOUBLE_EQ(axis->min(), 0.5);
             EXPECT_DOUBLE_EQ(axis->max(), 24);
         }},
        {"binodal",
         1,
         {{{10, 80}, {20, 60}, {30, 45}}, {{90, 5}, {75, 15}, {60, 30}}},
         nullptr,
         [](QChart* g, ChartView&) {
             EXPECT_EQ(g->series().size(), 5); // two curves and three tie lines
             EXPECT_EQ(valueAxis(g, Qt::Horizontal)->max(), 100);
             EXPECT_EQ(valueAxis(g, Qt::Vertical)->min(), 0);
             EXPECT_EQ(valueAxis(g, Qt::Vertical)->max(), 100);
             auto* tie = qobject_cast<QLineSeries*>(g->series()[3]);
             EXPECT_EQ(tie->pen().style(), Qt::DashLine);
             EXPECT_EQ(tie->at(0), QPointF(20, 60));
             EXPECT_EQ(tie->at(1), QPointF(75, 15));
         }},
        {"16-curves", 0, sixteen, nullptr,
         [](QChart* g, ChartView& v) {
             EXPECT_EQ(g->series().size(), 16);
             const double h = v.viewport()->height();
             EXPECT_NEAR(g->plotArea().bottom(), 0.76 * h, 2);
             // The legend moves up with the plot area (at 88 percent below 15 curves).
             EXPECT_LT(g->legend()->geometry().top(), 0.88 * h - 2);
             EXPECT_GE(g->legend()->geometry().top(), g->plotArea().bottom());
         }},
        {"notes", 5, eleven,
         [](PLOT_WK& p) {
             for (int k = 0; k <= 10; ++k)
                 std::snprintf(p.legend[k], 81, "Note %d", k);
         },
         [](QChart* g, ChartView&) {
             EXPECT_FALSE(g->legend()->isVisible());
             QStringList notes;
             for (QGraphicsItem* item : g->childItems())
                 if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                     notes << text->text();
             EXPECT_TRUE(notes.contains("Note 0\nNote 1\nNote 2\nNote 3"))
                 << notes.join("|").toStdString();
             EXPECT_TRUE(notes.contains("Note 4\nNote 5\nNote 6\nNote 7\nNote 8\nNote 9\nNote 10"));
         }},
        {"curve-10-colour", 0, eleven, nullptr,
         [](QChart* g, ChartView&) {
             EXPECT_EQ(qobject_cast<QXYSeries*>(g->series()[10])->color(), QColor(255, 0, 0));
             EXPECT_EQ(qobject_cast<QXYSeries*>(g->series()[1])->color(), QColor(0, 128, 128));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record(c.curves);
        if (c.setup)
            c.setup(*record.plot);
        ASSERT_EQ(View_plot_chart(c.type, record.plot.get(), record.values.data()), 0);
        record = Record({}); // the caller frees its record: the chart keeps its copies
        x_reverse = 0;
        CChartAppView& view = *lastChart()->view();
        QApplication::processEvents();
        c.check(view.chartView().graph(), view.chartView());
        const QImage image = picture(view, c.name);
        EXPECT_GT(drawnPixels(image), image.width() * image.height() / 200);
    }
    EXPECT_EQ(openCharts().size(), cases.size());
}

TEST_F(ChartWindows, GraphCommandsAndExports)
{
    Record record(
        {{{1, 10}, {2, 20}, {3, 30}}, {{0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {3.5f, 4}, {4.5f, 5}}});
    std::strcpy(record.plot->legend[0], "A");
    std::strcpy(record.plot->legend[1], "B");
    ASSERT_EQ(plotxy(record.plot.get(), record.values.data()), 0);
    CChartAppDoc& document = *lastChart();
    auto* frame = dynamic_cast<CChildFrame*>(document.view()->parentWidget());
    ASSERT_NE(frame, nullptr);

    // Log Y on data 1..30: 30 is not below 10 x 1, the range stays automatic.
    frame->commandAction(ID_LOG_Y)->trigger();
    EXPECT_NE(
        qobject_cast<QLogValueAxis*>(document.view()->chartView().graph()->axes(Qt::Vertical)[0]),
        nullptr);
    frame->commandAction(ID_LINEAR_Y)->trigger();
    EXPECT_NE(valueAxis(document.view()->chartView().graph(), Qt::Vertical), nullptr);

    // Hide data points, then only Show is offered.
    EXPECT_TRUE(frame->commandAction(ID_GRAPH_NOWIDGETS)->isEnabled());
    frame->commandAction(ID_GRAPH_NOWIDGETS)->trigger();
    EXPECT_FALSE(qobject_cast<QLineSeries*>(document.view()->chartView().graph()->series()[0])
                     ->pointsVisible());
    EXPECT_FALSE(frame->commandAction(ID_GRAPH_NOWIDGETS)->isEnabled());
    EXPECT_TRUE(frame->commandAction(ID_GRAPH_SHOWWIDGETS)->isEnabled());
    frame->commandAction(ID_GRAPH_SHOWWIDGETS)->trigger();
    EXPECT_TRUE(qobject_cast<QLineSeries*>(document.view()->chartView().graph()->series()[0])
                    ->pointsVisible());

    // The exports land in the current folder. One written over a link at its name (to a
    // user's file elsewhere) replaces the link: the user's file keeps its bytes.
    auto read = [&](const char* name) {
        std::ifstream in(home.path() + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::ofstream(home.path() + "/mine.txt") << "the user's own\n";
    std::filesystem::create_symlink(home.path() + "/mine.txt", home.path() + "/XYPLOT.CSV");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(home.path());
    frame->commandAction(ID_GRAPH_CSV)->trigger();
    frame->commandAction(ID_GRAPH_SMC)->trigger();
    // An export cut short by a file-size limit leaves the file as the last export left it.
    std::ofstream("XYPLOT.XCL") << "the earlier export\n";
    {
        rlimit was {};
        ::getrlimit(RLIMIT_FSIZE, &was);
        const auto handler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = was;
        small.rlim_cur = 40;
        ::setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_FALSE(document.WriteExport("XYPLOT.XCL", ';'));
        ::setrlimit(RLIMIT_FSIZE, &was);
        ::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(read("XYPLOT.XCL"), "the earlier export\n");
    EXPECT_TRUE(tav::findFiles(".", "XYPLOT.XCL.tmp*").empty());
    frame->commandAction(ID_GRAPH_SMC)->trigger();
    std::filesystem::current_path(before);
    EXPECT_EQ(read("mine.txt"), "the user's own\n");
    EXPECT_FALSE(std::filesystem::is_symlink(home.path() + "/XYPLOT.CSV"));
    EXPECT_EQ(read("XYPLOT.CSV"), "Plot Title:, ,Case,\n"
                                  "Set Name:, , ,A, ,B, ,\n"
                                  "Data Points:, , ,3, ,5, ,\n"
                                  "Axis Labels:, ,X data,Y data,X data,Y data,\n"
                                  " , ,1, 10,0.5, 1,\n"
                                  " , ,2, 20,1.5, 2,\n"
                                  " , ,3, 30,2.5, 3,\n"
                                  " , , , ,3.5, 4,\n"
                                  " , , , ,4.5, 5,\n"
                                  "\n");
    EXPECT_EQ(read("XYPLOT.XCL").substr(0, 18), "Plot Title:; ;Case");
    EXPECT_NE(read("XYPLOT.XCL").find(" ; ; ; ;4.5; 5;\n"), std::string::npos);

    // A bar chart offers no Hide data points.
    Record bars({{{1, 3}, {2, 4}}});
    ASSERT_EQ(plot_bar_chart(bars.plot.get(), bars.values.data()), 0);
    auto* barFrame = dynamic_cast<CChildFrame*>(lastChart()->view()->parentWidget());
    EXPECT_FALSE(barFrame->commandAction(ID_GRAPH_NOWIDGETS)->isEnabled());

    // An unwritable export file gives the message and writes nothing.
    tav::headlessHost().clear();
    EXPECT_FALSE(document.WriteExport(home.path() + "/no-such-folder/XYPLOT.CSV", ','));
    EXPECT_EQ(boxTexts(), std::vector<std::string> {"Please close previous Excel xyplot file."});

    // Close All Charts closes every chart window.
    frame->commandAction(ID_WINDOW_CLOSE_CHARTS)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(openCharts().empty());
}

TEST_F(ChartWindows, KeysOfAChart)
{
    Record record({{{1, 1}, {2, 2}}});
    ASSERT_EQ(plotxy(record.plot.get(), record.values.data()), 0);
    ASSERT_EQ(plotxy(record.plot.get(), record.values.data()), 0);
    CChartAppView& view = *lastChart()->view();
    auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&view, &event);
    };

    // F4 in a maximised chart tiles the windows; again it maximises the active one.
    QMdiSubWindow* active = frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    active->showMaximized();
    press(Qt::Key_F4);
    EXPECT_FALSE(frame->MDIGetActive()->isMaximized());
    press(Qt::Key_F4);
    EXPECT_TRUE(frame->MDIGetActive()->isMaximized());

    // Esc with no simulation running: only the automatic run's stop, no message.
    EscAutoRun = 0;
    Esc_Calc = 0;
    press(Qt::Key_Escape);
    EXPECT_EQ(EscAutoRun, 1);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_TRUE(boxTexts().empty());

    // Esc during a dynamic run with dynamic editing allowed stops it at its next step only.
    SINPUTS* saved = sinp;
    alignas(16) static unsigned char running[16];
    sinp = reinterpret_cast<SINPUTS*>(running);
    AllowDynaEdit = 1;
    Dynamics = 1;
    EscDynaSim = 0;
    press(Qt::Key_Escape);
    EXPECT_EQ(EscDynaSim, 1);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string> {"Program interrupted."});
    // Ctrl+C in a steady run aborts the calculation.
    AllowDynaEdit = 0;
    Dynamics = 0;
    press(Qt::Key_Control);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_TRUE(view.ctrlPressed());
    sinp = saved;
    EscAutoRun = Esc_Calc = Esc_Sens = EscDynaSim = 0;
}

/// Runs `fill` on the chart-options dialog once it is shown modally by `open`.
void withOptionsDialog(const std::function<void()>& open,
                       const std::function<void(tav::plots::gui::ChartOptionsDialog&)>& fill)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog =
            dynamic_cast<tav::plots::gui::ChartOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "VQ5 Chart");
        fill(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    EXPECT_TRUE(seen) << "the chart-options dialog was shown";
}

QLineEdit* line(QWidget& dialog, const char* name)
{
    auto* field = dialog.findChild<QLineEdit*>(name);
    EXPECT_NE(field, nullptr) << name;
    return field;
}

void pressOk(QWidget& dialog)
{
    dialog.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
}

// Chart options: the dialog shows the chart's settings (the reversed x axis in the values as
// drawn); confirmed, the axes get their fixed ranges and titles, the legend goes and the job
// panel takes the typed text; unsound ranges are refused with a message and the dialog stays;
// Cancel changes nothing.
TEST_F(ChartWindows, ChartOptionsDialogSetsAxesLegendAndTexts)
{
    x_reverse = 1;
    Record record({{{2, 2}, {4, 5}, {6, 8}}});
    ASSERT_EQ(plotxy(record.plot.get(), record.values.data()), 0);
    x_reverse = 0;
    CChartAppDoc* chart = lastChart();
    auto* child = dynamic_cast<CChildFrame*>(chart->view()->parentWidget());
    ASSERT_NE(child, nullptr);
    QAction* options = child->commandAction(ID_GRAPH_OPTIONS);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->text(), "Chart options...");
    EXPECT_TRUE(options->isEnabled());
    ChartView& view = chart->view()->chartView();

    // Unsound entries: a range running backwards, then a range that is not a number.
    withOptionsDialog([&] { options->trigger(); },
                      [&](tav::plots::gui::ChartOptionsDialog& dialog) {
                          EXPECT_EQ(line(dialog, "title")->text(), "Case");
                          EXPECT_EQ(line(dialog, "horizontalTitle")->text(), "X data");
                          // Automatic ranges show the data's extent, as drawn.
                          EXPECT_TRUE(
                              dialog.findChild<QCheckBox*>("horizontalAutomatic")->isChecked());
                          EXPECT_EQ(line(dialog, "horizontalMin")->text(), "2");
                          EXPECT_EQ(line(dialog, "horizontalMax")->text(), "6");
                          EXPECT_FALSE(line(dialog, "horizontalMin")->isEnabled());
                          dialog.findChild<QCheckBox*>("verticalAutomatic")->setChecked(false);
                          EXPECT_TRUE(line(dialog, "verticalMin")->isEnabled());
                          line(dialog, "verticalMin")->setText("9");
                          line(dialog, "verticalMax")->setText("1");
                          line(dialog, "title")->setText("Changed");
                          pressOk(dialog);
                          EXPECT_TRUE(dialog.isVisible());
                          line(dialog, "verticalMin")->setText("one");
                          pressOk(dialog);
                          EXPECT_TRUE(dialog.isVisible());
                      });
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string> {
                  "The range of the vertical axis must run from a smaller to a larger value.",
                  "The range of the vertical axis needs two numbers."}));
    EXPECT_EQ(view.graph()->title(), "Case") << "the refused dialog was cancelled";

    withOptionsDialog([&] { options->trigger(); },
                      [&](tav::plots::gui::ChartOptionsDialog& dialog) {
                          line(dialog, "title")->setText("Tray loads");
                          line(dialog, "horizontalTitle")->setText("Tray");
                          line(dialog, "verticalTitle")->setText("Load, kg/h");
                          dialog.findChild<QCheckBox*>("horizontalAutomatic")->setChecked(false);
                          line(dialog, "horizontalMin")->setText("0");
                          line(dialog, "horizontalMax")->setText("10");
                          dialog.findChild<QCheckBox*>("verticalAutomatic")->setChecked(false);
                          line(dialog, "verticalMin")->setText("1");
                          line(dialog, "verticalMax")->setText("9");
                          dialog.findChild<QCheckBox*>("legend")->setChecked(false);
                          auto* panel = dialog.findChild<QPlainTextEdit*>("jobPanel");
                          ASSERT_NE(panel, nullptr);
                          EXPECT_TRUE(panel->toPlainText().startsWith("TAVRINO 5"));
                          panel->setPlainText("Tray loads of case 2");
                          EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("notes1"), nullptr)
                              << "notes belong to the notes chart";
                          pressOk(dialog);
                          EXPECT_FALSE(dialog.isVisible());
                      });
    QChart* graph = view.graph();
    EXPECT_EQ(graph->title(), "Tray loads");
    QValueAxis* x = valueAxis(graph, Qt::Horizontal);
    QValueAxis* y = valueAxis(graph, Qt::Vertical);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->titleText(), "Tray");
    EXPECT_EQ(y->titleText(), "Load, kg/h");
    // The reversed axis keeps running from 10 on the left to 0 on the right.
    EXPECT_DOUBLE_EQ(x->min(), 0);
    EXPECT_DOUBLE_EQ(x->max(), 10);
    EXPECT_TRUE(x->isReverse());
    EXPECT_DOUBLE_EQ(y->min(), 1);
    EXPECT_DOUBLE_EQ(y->max(), 9);
    EXPECT_FALSE(graph->legend()->isVisible());
    QStringList texts;
    for (QGraphicsItem* item : graph->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            texts << text->text();
    EXPECT_TRUE(texts.contains("Tray loads of case 2")) << texts.join("|").toStdString();
    // x = 2 lies at 8/10 of the plot area's width from its left edge, x = 6 at 4/10.
    const QRectF area = graph->plotArea();
    const QPointF p0 = view.pointPosition(0, 0), p2 = view.pointPosition(0, 2);
    EXPECT_NEAR(p0.x(),
                view.mapFromScene(graph->mapToScene(area.topLeft())).x() + 0.8 * area.width(), 2.0);
    EXPECT_NEAR(p2.x(),
                view.mapFromScene(graph->mapToScene(area.topLeft())).x() + 0.4 * area.width(), 2.0);
    // A later command keeps the chosen settings.
    ASSERT_TRUE(chart->OnCommand(ID_LINEAR_Y));
    EXPECT_EQ(view.graph()->title(), "Tray loads");
    EXPECT_DOUBLE_EQ(valueAxis(view.graph(), Qt::Horizontal)->max(), 10);

    // Cancel changes nothing, whatever was typed.
    withOptionsDialog([&] { options->trigger(); },
                      [&](tav::plots::gui::ChartOptionsDialog& dialog) {
                          EXPECT_EQ(line(dialog, "horizontalMin")->text(), "0");
                          EXPECT_EQ(line(dialog, "horizontalMax")->text(), "10");
                          EXPECT_FALSE(
                              dialog.findChild<QCheckBox*>("horizontalAutomatic")->isChecked());
                          line(dialog, "title")->setText("Other");
                          dialog.findChild<QCheckBox*>("horizontalAutomatic")->setChecked(true);
                          dialog.findChild<QCheckBox*>("legend")->setChecked(true);
                          dialog.reject();
                      });
    graph = view.graph();
    EXPECT_EQ(graph->title(), "Tray loads");
    EXPECT_DOUBLE_EQ(valueAxis(graph, Qt::Horizontal)->max(), 10);
    EXPECT_FALSE(graph->legend()->isVisible());
}

// The Wizard button of the chart dialog runs the chart-options dialog over the dialog's chart.
TEST_F(ChartWindows, ModalChartDialogWizardChangesItsChart)
{
    Record record({{{1, 3}, {2, 4}}});
    QString title;
    double yMax = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CChartPlotDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* wizard = dialog->findChild<QPushButton*>("control1019");
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(wizard->isEnabled());
        withOptionsDialog([&] { wizard->click(); },
                          [&](tav::plots::gui::ChartOptionsDialog& options) {
                              EXPECT_EQ(options.findChild<QPlainTextEdit*>("jobPanel"), nullptr)
                                  << "the chart dialog has no job panel";
                              line(options, "title")->setText("Wizard title");
                              options.findChild<QCheckBox*>("verticalAutomatic")->setChecked(false);
                              line(options, "verticalMin")->setText("0");
                              line(options, "verticalMax")->setText("100");
                              pressOk(options);
                          });
        QChart* graph = dialog->chartView()->graph();
        title = graph->title();
        if (QValueAxis* y = valueAxis(graph, Qt::Vertical))
            yMax = y->max();
        dialog->accept();
    });
    EXPECT_EQ(plot_chart(0, record.plot.get(), record.values.data()), 0);
    EXPECT_EQ(title, "Wizard title");
    EXPECT_DOUBLE_EQ(yMax, 100);
}

TEST_F(ChartWindows, ModalChartDialogLabelsBarsAsWholeNumbers)
{
    Record record({{{1.7f, 3}, {2.2f, 4}}});
    QStringList categories;
    int series = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CChartPlotDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Plot");
        ChartView* view = dialog->chartView();
        ASSERT_NE(view, nullptr);
        QChart* graph = view->graph();
        series = int(graph->series().size());
        if (auto* axis = qobject_cast<QBarCategoryAxis*>(graph->axes(Qt::Horizontal).value(0)))
            categories = axis->categories();
        EXPECT_TRUE(view->savePicture(QString::fromStdString(pictures + "/dialog-152.png")));
        dialog->reject();
    });
    EXPECT_EQ(plot_chart(2, record.plot.get(), record.values.data()), 0);
    EXPECT_EQ(categories, (QStringList {"1", "2"}));
    EXPECT_EQ(series, 1);
    EXPECT_GT(drawnPixels(QImage(QString::fromStdString(pictures + "/dialog-152.png"))), 1000);
    EXPECT_EQ(tav::plots::pendingPlotRequest().plot, nullptr);
}

TEST_F(ChartWindows, NoMainWindowNoChart)
{
    AfxGetApp()->SetMainWnd(nullptr);
    Record record({{{1, 1}, {2, 2}}});
    EXPECT_EQ(plotxy(record.plot.get(), record.values.data()), 1);
    EXPECT_TRUE(openCharts().empty());
}

// Roll charts: a chart per key, filled from the left and scrolling once more points were written
// than it shows; the redraw frequency kept within 1 to 100; the registry of 200 keys.
TEST_F(ChartWindows, RollChartsFillScrollAndKeepTheirKeys)
{
    Record record({{}, {}});
    std::strcpy(record.plot->title, "Roll");
    const int savedRoll = Roll_Point;
    Roll_Point = 4;
    ASSERT_EQ(Open_plotxy(record.plot.get(), 7, 1, 0), 0);
    EXPECT_EQ(Open_plotxy(record.plot.get(), 7, 1, 0), 1) << "a registered key opens nothing";
    ASSERT_EQ(openCharts().size(), 1u);
    EXPECT_EQ(IsPlotDocumentOpen(7, 1, 0), 1);
    EXPECT_EQ(IsPlotDocumentOpen(7, 2, 0), 0);
    EXPECT_EQ(IsPlotDocumentOpen(0, 1, 0), 0);
    CChartAppDoc* chart = lastChart();
    EXPECT_EQ(chart->chartType(), tav::plots::RollChart);

    // Writes at x = 0.5, 1, ..., 2.5: curve 0 gets y = 10 x, curve 1 y = -x.
    DPlotFreq = 0;
    for (int k = 1; k <= 5; ++k) {
        const float x = 0.5f * float(k);
        const float values[] = {x, 10 * x, x, -x};
        Write_XY_Plot(values, 7, 1, 0);
        if (k == 1) {
            EXPECT_EQ(DPlotFreq, 1) << "a frequency of 0 becomes 1";
        }
    }
    const tav::plots::ChartCurve& first = chart->chart().curves[0];
    ASSERT_EQ(first.vertical.size(), 4u) << "Roll_Point points across the chart";
    // Write 5 = Roll_Point + 1 scrolled: the point of x = 0.5 is gone, the last is 2.5.
    EXPECT_EQ(first.vertical, (std::vector<double> {10, 15, 20, 25}));
    EXPECT_EQ(first.categories,
              (std::vector<std::string> {"  1.00", "  1.50", "  2.00", "  2.50"}));
    EXPECT_EQ(chart->chart().curves[1].vertical.back(), -2.5);
    // The view draws the scrolled chart: its last category is the new x.
    QChart* graph = chart->view()->chartView().graph();
    auto* axis = qobject_cast<QBarCategoryAxis*>(graph->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categories().back(), "  2.50");
    DPlotFreq = 500;
    const float more[] = {3, 30, 3, -3};
    Write_XY_Plot(more, 7, 1, 0);
    EXPECT_EQ(DPlotFreq, 100) << "a frequency above 100 becomes 100";
    Write_XY_Plot(more, 9, 1, 0); // no chart under this key: nothing happens
    EXPECT_EQ(first.vertical.back(), 30);

    // A second chart of plot number 0 tiles the windows; closing it lowers the count.
    ASSERT_EQ(Open_plotxy(record.plot.get(), 8, 2, 0), 0);
    EXPECT_EQ(tav::plots::rollChartCounter(), 2);
    auto* second = dynamic_cast<CChildFrame*>(lastChart()->view()->parentWidget());
    ASSERT_NE(second, nullptr);
    second->close();
    QApplication::processEvents();
    EXPECT_EQ(IsPlotDocumentOpen(8, 2, 0), 0);
    EXPECT_EQ(tav::plots::rollChartCounter(), 1);

    // The 201st key: "Too many dynamics plots", the chart opens unregistered and every key
    // registered before stays reachable. The keys that fill the places are of plot number 1:
    // charts of number 0 would tile all the windows at each one (tiling is checked above).
    for (short id = 100; id < 299; ++id)
        ASSERT_EQ(Open_plotxy(record.plot.get(), id, 1, 1), 0) << id;
    EXPECT_EQ(tav::plots::rollChartCounter(), 1) << "charts of number 1 are not counted";
    EXPECT_TRUE(boxTexts().empty());
    const std::size_t charts = openCharts().size();
    EXPECT_EQ(Open_plotxy(record.plot.get(), 299, 1, 0), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string> {"Too many dynamics plots"});
    EXPECT_EQ(openCharts().size(), charts + 1) << "the chart is shown";
    EXPECT_EQ(IsPlotDocumentOpen(299, 1, 0), 0);
    EXPECT_EQ(IsPlotDocumentOpen(7, 1, 0), 1);
    EXPECT_EQ(IsPlotDocumentOpen(298, 1, 1), 1);
    EXPECT_EQ(IsPlotDocumentOpen(298, 1, 0), 0);
    Write_XY_Plot(more, 7, 1, 0);
    EXPECT_EQ(first.vertical.size(), 4u);

    // Forgetting the keys leaves the windows open.
    ResetDplot();
    EXPECT_EQ(IsPlotDocumentOpen(7, 1, 0), 0);
    EXPECT_EQ(openCharts().size(), charts + 1);
    EXPECT_EQ(tav::plots::rollChartCounter(), 0);
    Close_XY_Plot(0);
    EXPECT_EQ(tav::plots::pendingPlotRequest().plot, nullptr);
    Roll_Point = savedRoll;
    DPlotFreq = 1;
}

// Edit titles: the form "GTITLE" shows the chart's title and axis titles; confirmed, the chart
// takes the typed texts; cancelled, it keeps its own.
TEST_F(ChartWindows, EditTitlesThroughTheTitlesForm)
{
    Record record({{{1, 2}, {2, 3}}});
    ASSERT_EQ(plotxy(record.plot.get(), record.values.data()), 0);
    CChartAppDoc* chart = lastChart();
    auto* child = dynamic_cast<CChildFrame*>(chart->view()->parentWidget());
    ASSERT_NE(child, nullptr);
    QAction* titles = child->commandAction(ID_GRAPH_TITLES);
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->text(), "Edit titles");
    // The forms are the program's own, in its folder.
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    auto& forms = tav::headlessFormRunner();
    forms.clear();
    forms.queue({"GTITLE", {{8001, "Tray loads"}, {8002, "Tray"}, {8003, "Load, kg/h"}}, 1});
    titles->trigger();
    ASSERT_EQ(forms.shown().size(), 1u);
    EXPECT_NE(forms.shown()[0].find("GTITLE"), std::string::npos) << forms.shown()[0];
    EXPECT_EQ(tav::formText(8002), "Tray") << "the form showed and kept the typed text";
    QChart* graph = chart->view()->chartView().graph();
    EXPECT_EQ(graph->title(), "Tray loads");
    EXPECT_EQ(graph->axes(Qt::Horizontal).value(0)->titleText(), "Tray");
    EXPECT_EQ(graph->axes(Qt::Vertical).value(0)->titleText(), "Load, kg/h");

    forms.queue({"GTITLE", {{8001, "Other"}}, 0});
    titles->trigger();
    EXPECT_EQ(chart->view()->chartView().graph()->title(), "Tray loads");
    forms.clear();
}

} // namespace
