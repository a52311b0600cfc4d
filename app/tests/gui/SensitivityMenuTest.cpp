// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Run menu's Sensitivity Study popup on a flash drum job in the offscreen main window: the
/// enabling of its commands before and after a study is loaded and once it has results, the
/// popup's label, the progress bar in the status bar during a run (saved as a picture), the plot
/// of the results saved as a picture, and Run All of the Run menu closing the loaded study.
#include "app/tests/gui/FolderSums.h"
#include "app/tests/gui/MainWindowJob.h"
#include "engine/EngUnits.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"
#include "plots/gui/ChartWindow.h"

#include <QImage>
#include <QMdiArea>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <filesystem>
#include <map>

namespace sensitivity_menu_test {

// The drum of 40/30/20/10 lbmol/h methane, ethane, propane and n-butane at 300 psia.
const char* const DrumJob = "job SADRUM\ncomponents methane ethane propane n-butane\n"
                            "model SRK SRK\nstream 1 T 450R P 300psia flows 40 30 20 10\n"
                            "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=450R 4=300psia\n";

class SensitivityMenu : public tav::test::MainWindowJob
{
protected:
    SensitivityMenu()
        : MainWindowJob("SADRUM", DrumJob)
    {}
    bool enabled(unsigned id) { return session->frame->IsCommandEnabled(id); }
    std::string label()
    {
        QAction* item = session->frame->FindMenuCommand(35032);
        return item ? item->text().toStdString() : std::string("(none)");
    }
    /// The enabling of the popup's commands, by id.
    std::map<unsigned, bool> enabling()
    {
        std::map<unsigned, bool> m;
        for (unsigned id : {35027u, 35028u, 35029u, 35030u, 35031u, 35040u, 35032u, 35033u, 35036u,
                            35037u, 35038u, 35039u})
            m[id] = enabled(id);
        return m;
    }
    void queue(const char* form, std::vector<std::pair<int, std::string>> values, long answer)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = answer;
        tav::headlessFormRunner().queue(s);
    }
};

std::string userValueText(double internal, int unitClass)
{
    return std::to_string(Get_Eng_Field(internal, unitClass));
}

TEST_F(SensitivityMenu, CommandsFollowTheLoadedStudyAndRunAllClosesIt)
{
    // Nothing loaded: the study's own commands wait for one.
    const std::map<unsigned, bool> none = {{35027, true},  {35028, true},  {35029, true},
                                           {35030, true},  {35031, true},  {35040, false},
                                           {35032, false}, {35033, false}, {35036, false},
                                           {35037, false}, {35038, false}, {35039, false}};
    EXPECT_EQ(enabling(), none);
    EXPECT_EQ(label(), "No study loaded.");

    queue("NewA", {{8001, "T-study"}}, 1);
    ASSERT_TRUE(session->frame->OnCommand(35027));
    EXPECT_EQ(label(), "Study loaded: T-study");
    // Loaded, no results yet: no copy, delete or rename; no plot or report.
    const std::map<unsigned, bool> loaded = {{35027, true},  {35028, true},  {35029, false},
                                             {35030, false}, {35031, false}, {35040, true},
                                             {35032, false}, {35033, true},  {35036, true},
                                             {35037, true},  {35038, false}, {35039, false}};
    EXPECT_EQ(enabling(), loaded);

    // The drum's temperature 430 to 520 R in 10 steps; the vapour flow and the duty.
    queue("EDITSENS",
          {{7001, "3"},
           {7002, "1"},
           {7003, "0"},
           {7004, "2"},
           {7006, "10"},
           {6007, userValueText(430, 2)},
           {6008, userValueText(520, 2)},
           {8009, "Drum T"},
           {7019, "5"},
           {7020, "2"},
           {7021, "1"},
           {7022, "1"},
           {8025, "Vapour flow"},
           {7026, "5"},
           {7027, "1"},
           {7028, "0"},
           {7029, "6"},
           {8032, "Duty"}},
          1);
    ASSERT_TRUE(session->frame->OnCommand(35033));
    // While the study runs, the status bar shows its progress bar: saved as a picture.
    const std::string pictures = folder + "/pictures";
    std::filesystem::create_directories(pictures);
    bool grabbed = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* bar = session->frame->statusBar()->findChild<QProgressBar*>();
        if (grabbed || !bar || !bar->isVisible() || bar->value() < 5)
            return;
        grabbed =
            session->frame->grab().save(QString::fromStdString(pictures + "/study-progress.png"));
    });
    poll.start();
    ASSERT_TRUE(session->frame->OnCommand(35036));
    poll.stop();
    EXPECT_TRUE(grabbed) << "no progress bar seen during the run";
    EXPECT_TRUE(std::filesystem::exists(folder + "/T-study.SA"));
    EXPECT_TRUE(enabled(35038));
    EXPECT_TRUE(enabled(35039));

    // Plot Results: the vapour flow against the temperature, 11 points, saved as a picture.
    queue("SAPLOT", {}, 1);
    ASSERT_TRUE(session->frame->OnCommand(35038));
    QApplication::processEvents();
    const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
    ASSERT_FALSE(charts.empty());
    CChartAppView& chart = *charts.back()->view();
    const QString plot = QString::fromStdString(pictures + "/study-plot.png");
    ASSERT_TRUE(chart.SaveChart(plot));
    EXPECT_FALSE(QImage(plot).isNull());

    // The plot's window closed, Run All of the Run menu closes the study.
    // The chart asked for is the window in front.
    ASSERT_TRUE(session->frame->GetMDIArea()->activeSubWindow()->isAncestorOf(&chart));
    session->frame->GetMDIArea()->activeSubWindow()->close();
    QApplication::processEvents();
    // The job's drawing brought forward again (the study's printout is open over it).
    session->frame->GetMDIArea()->setActiveSubWindow(
        session->frame->GetMDIArea()->subWindowList().front());
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OnCommand(40083));
    EXPECT_EQ(label(), "No study loaded.");
    EXPECT_FALSE(enabled(35040));
    EXPECT_TRUE(enabled(35029));
}

// A user's file under the studies' snapshot name ("$$$SnapShot.STR", made before the run): the
// study's run is refused, nothing of the study run or written, and every file of the job's
// folder keeps its bytes (sha256), the user's file among them.
TEST_F(SensitivityMenu, ARunOverTheUsersFileUnderTheSnapshotsNameIsRefused)
{
    queue("NewA", {{8001, "T-study"}}, 1);
    ASSERT_TRUE(session->frame->OnCommand(35027));
    queue("EDITSENS",
          {{7001, "3"},
           {7002, "1"},
           {7003, "0"},
           {7004, "2"},
           {7006, "2"},
           {6007, userValueText(430, 2)},
           {6008, userValueText(520, 2)},
           {8009, "Drum T"},
           {7019, "5"},
           {7020, "2"},
           {7021, "1"},
           {7022, "1"},
           {8025, "Vapour flow"}},
          1);
    ASSERT_TRUE(session->frame->OnCommand(35033));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/$$$SnapShot.STR", "the user's streams\n"));
    const std::map<std::string, std::string> before = tav::test::folderSums(folder);
    ASSERT_TRUE(session->frame->OnCommand(35036));
    EXPECT_EQ(tav::test::folderSums(folder), before);
    EXPECT_FALSE(std::filesystem::exists(folder + "/T-study.SA"));
}

} // namespace sensitivity_menu_test
