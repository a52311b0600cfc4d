// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger's six charts through the program's chart dialog on the offscreen platform, on
/// Kern's exchanger (ReportJob.h) with 7 heating-curve points, each saved as a PNG picture: the
/// heating curves of both sides, the zone profiles with one point per zone, and the coefficient
/// profile with its fouling curves.
#include "exchangers/reports/ExchangerPlots.h"

#include "engine/EngUnits.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "platform/qt/DocView.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartBuilder.h"
#include "plots/gui/ChartDialog.h"
#include "plots/gui/ChartWindow.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTimer>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;
using tav::test::ModuleData;

QApplication& plotApplication()
{
    static int argc = 1;
    static char name[] = "hxreports_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                ++count;
    return count;
}

/// What one chart showed.
struct Shown
{
    QString title, xTitle;
    QStringList names;
    std::vector<std::vector<QPointF>> points;
    bool saved = false;
};

/// Draws a chart and reads it back from the dialog, saving it as a PNG picture.
Shown drawn(void (*plot)(), const std::string& png)
{
    Shown s;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CChartPlotDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        tav::plots::gui::ChartView* view = dialog->chartView();
        ASSERT_NE(view, nullptr);
        s.title = view->graph()->title();
        const auto axes = view->graph()->axes(Qt::Horizontal);
        if (!axes.isEmpty())
            s.xTitle = axes.first()->titleText();
        for (QAbstractSeries* series : view->graph()->series()) {
            s.names << series->name();
            std::vector<QPointF> p;
            if (auto* xy = qobject_cast<QXYSeries*>(series))
                for (const QPointF& q : xy->points())
                    p.push_back(q);
            s.points.push_back(p);
        }
        s.saved = view->savePicture(QString::fromStdString(png));
        dialog->reject();
    });
    plot();
    return s;
}

class ExchangerPlots : public JobRun
{
};

TEST_F(ExchangerPlots, SixChartsAsPictures)
{
    plotApplication();
    runProgram(tav::test::kernReportJob(" curve.points=7"));
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    auto frame = std::make_unique<CMDIFrameWnd>();
    frame->resize(1000, 800);
    AfxGetApp()->SetMainWnd(frame.get());
    frame->show();
    tav::plots::gui::installChartWindows();
    const vqt::Block& c = vqt::blocks().htCurve;

    const std::pair<void (*)(), const char*> charts[] = {
        {vqt::PlotHeatCurve, "heat-curve"},
        {vqt::PlotHeatFlux, "heat-flux"},
        {vqt::PlotLmtdProfile, "lmtd"},
        {vqt::PlotTemperatureProfile, "temperature"},
        {vqt::PlotCoefficientProfile, "coefficient"},
        {vqt::PlotAreaProfile, "area"}};
    std::vector<Shown> shown;
    for (const auto& [plot, name] : charts) {
        const std::string png = home.path() + "/" + name + ".png";
        shown.push_back(drawn(plot, png));
        EXPECT_TRUE(shown.back().saved) << name;
        EXPECT_GT(inkedPixels(QImage(QString::fromStdString(png))), 1000) << name;
    }
    // Both heating curves: 7 points, the duty against each side's temperature.
    const Shown& curves = shown[0];
    EXPECT_EQ(curves.title, "Heat Curve of Exchanger 1");
    EXPECT_EQ(curves.names, (QStringList {"Tube Side", "Shell Side"}));
    ASSERT_EQ(curves.points.size(), 2u);
    ASSERT_EQ(curves.points[1].size(), 7u);
    const double lastShellT =
        c.f64(vqt::curve::shellPoints + 6 * vqt::curve::pointSize + vqt::HX_CURVE_POINT::temp);
    EXPECT_NEAR(curves.points[1][6].y(), Get_Temperature(lastShellT), 1e-3);
    // The zone profiles: one point per zone, the zones as the chart's six categories; a sensible
    // exchanger plots flat lines.
    for (std::size_t k = 1; k < shown.size(); ++k) {
        EXPECT_TRUE(shown[k].xTitle.endsWith("(1 - 6)")) << shown[k].xTitle.toStdString();
        for (const auto& p : shown[k].points) {
            ASSERT_EQ(p.size(), 6u) << k;
            EXPECT_EQ(p.front().x(), 0.0);
            EXPECT_EQ(p.back().x(), 5.0);
            EXPECT_NEAR(p.front().y(), p.back().y(), 1e-9 * (1.0 + std::abs(p.back().y())));
        }
    }
    EXPECT_NEAR(shown[2].points[0][0].y(),
                Get_Delta_T(vqt::blocks().results.f64(vqt::HX_RESULTS::exchangerMTD)), 1e-3);
    // Shell fouling 0.003, no tube fouling: the fourth coefficient curve is the shell's, 1/Rfo.
    EXPECT_EQ(shown[4].names,
              (QStringList {"Overall ", "Tube Side", "Shell Side", "Shell Fouling"}));
    EXPECT_NEAR(shown[4].points[3][0].y(), Get_HTC(1.0 / 0.003), 1e-2);
    vqt::blocks().general.set(vqt::HX_GENERAL::shellFouling, 0.0);
    const Shown clean = drawn(vqt::PlotCoefficientProfile, home.path() + "/clean.png");
    EXPECT_EQ(clean.names, (QStringList {"Overall ", "Tube Side", "Shell Side"}));

    frame->GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    AfxGetApp()->SetMainWnd(nullptr);
    frame.reset();
    tav::plots::setChartWindowOpener(nullptr);
    tav::plots::setChartDialogRunner(nullptr);
}

} // namespace
