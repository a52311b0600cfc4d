// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's binodal and column profile plots in chart windows of an MDI main window
/// on the offscreen platform, each from its command on a previous job and saved as a PNG picture
/// with its curves drawn: the water / methanol / 1-butanol binodal at 25 C (NRTL) and the
/// deethaniser's temperature profile.
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/qt/DocView.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartWindow.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "testing/job/JobFixture.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace previous_plot_pictures_test {

QApplication& pictureApplication()
{
    static int argc = 1;
    static char name[] = "legacycalc_gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

int inkOf(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != QColor(Qt::white))
                ++count;
    return count;
}

class PreviousPlotPictures : public vq4::test::PreviousRunFixture
{
protected:
    PreviousPlotPictures()
    {
        pictureApplication();
        frame = std::make_unique<CMDIFrameWnd>();
        frame->resize(1200, 900);
        AfxGetApp()->SetMainWnd(frame.get());
        frame->show();
        tav::plots::gui::installChartWindows();
        tav::headlessFormRunner().clear();
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~PreviousPlotPictures() override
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
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    static void answer(const char* form, std::vector<std::pair<int, std::string>> values)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
    }
    /// The last chart saved as a picture in the job folder; its ink.
    int picture(const std::string& name)
    {
        const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
        EXPECT_FALSE(charts.empty());
        if (charts.empty())
            return 0;
        const std::string path = tav::currentDirectory() + "/" + name + ".png";
        EXPECT_TRUE(charts.back()->view()->SaveChart(QString::fromStdString(path))) << name;
        const QImage image(QString::fromStdString(path));
        EXPECT_GT(image.width(), 100);
        return inkOf(image);
    }
    std::unique_ptr<CMDIFrameWnd> frame;
    char m_savedProgramPath[sizeof prog_path] = {};
};

TEST_F(PreviousPlotPictures, TheBinodalIsDrawnOnItsTriangle)
{
    const short w = tav::test::JobFixture::componentId("7732-18-5"),
                m = tav::test::JobFixture::componentId("67-56-1"),
                b = tav::test::JobFixture::componentId("71-36-3");
    writeJob("job JOB1\ncomponents " + std::to_string(w) + " " + std::to_string(m) + " " +
             std::to_string(b) +
             "\nmodel 10 3\nstream 1 T 536.67 P 14.696 flows 40 20 40\nunit 1 MIXE in 1 out 2\n");
    start();
    vq4::SetModeK(10);
    vq4::ReloadRellCOMPDB();
    char t[40];
    std::snprintf(t, sizeof t, "%.6f", double(Get_Temperature(298.15 * 1.8)));
    answer("PLLE", {{6001, "1"},
                    {6002, "2"},
                    {6003, "3"},
                    {6004, t},
                    {6005, "0.02"},
                    {6006, "60"},
                    {6007, "0.5"}});
    vq4::RellPlotBinodal();
    EXPECT_GT(picture("previous-binodal"), 2000);
}

TEST_F(PreviousPlotPictures, TheColumnTemperatureProfileIsDrawn)
{
    writeJob("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 15=1 16=1 17=2.5 "
             "21=4 22=70\n");
    ASSERT_EQ(run(), vq4::RunDone);
    pFcnSelUop = [](short* ids, short) -> short {
        ids[0] = 1;
        return 1;
    };
    answer("PLTW", {{7001, "1"}});
    vq4::RellPlotTowerProfiles();
    EXPECT_GT(picture("previous-column-temperatures"), 1000);
}

} // namespace previous_plot_pictures_test
