// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer as a user drives it: its main frame with the windows the program installs at
/// start-up (the Qt host among them), its commands chosen from its menus, the run view clicked
/// with the mouse, the dialogs and message boxes answered by typing and clicking.
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "editkit/gui/FileNameDlg.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/qt/QtHost.h"
#include "plots/gui/ChartWindow.h"
#include "previous/VQ4/ImporterApp.h"
#include "previous/VQ4/gui/ImporterChildFrame.h"
#include "previous/VQ4/gui/ImporterMainFrame.h"
#include "previous/VQ4/gui/ImporterWindows.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/jobdirs4/gui/SelDirList.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/timesheets4/gui/AcctInfoDlg.h"
#include "previous/viewframe4/gui/RunView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace importer_user_test {

QApplication& userApp()
{
    static int argc = 1;
    static char name[] = "vq4_user_tests";
    static char* argv[] = {name, nullptr};
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

/// A press and release of the left button at a point of a widget, as the user's click.
void clickAt(QWidget* widget, const QPoint& p, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(p), global(widget->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

/// Clicks the button of a window that shows that text (its mnemonic mark left out).
bool clickButton(QWidget* window, const QString& text)
{
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove('&') == text) {
            clickAt(b, b->rect().center());
            return true;
        }
    return false;
}

/// Types the text into an edit field key by key, as the user does.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

/// The shown modal window of a type, or null.
template <class Window>
QWidget* shownModal()
{
    return dynamic_cast<Window*>(QApplication::activeModalWidget());
}

/// What the user does at the windows while a command runs: each step waits for the shown
/// window it wants (its test answers the window or null) and acts on it; the steps not reached
/// are counted.
class User
{
public:
    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget*)>;

    void then(Find find, Act act)
    {
        m_steps.push_back({std::move(find), std::move(act)});
        if (!m_timer.isActive()) {
            m_timer.setInterval(5);
            QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
            m_timer.start();
        }
    }
    std::size_t left() const { return m_steps.size(); }

private:
    void tick()
    {
        if (m_steps.empty() || m_acting)
            return;
        QWidget* w = m_steps.front().first();
        if (!w)
            return;
        const Act act = m_steps.front().second;
        m_steps.pop_front();
        m_acting = true;
        act(w);
        m_acting = false;
    }
    std::deque<std::pair<Find, Act>> m_steps;
    QTimer m_timer;
    bool m_acting = false;
};

/// The text of a row of an object's context menu on the run view.
std::string menuText(vq4::NkRunView* view, vq4::NkShape* object, std::size_t row)
{
    vq4::NkPopupMenu menu;
    view->BuildPopupMenu(menu, object);
    return row < menu.GetItems().size() ? menu.GetItems()[row].text : std::string();
}

/// The shown message box, or null.
QMessageBox* shownBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

const char* const EnvelopeJob = "job JOB1\n"
                                "components 2 4\n"
                                "model 3 3\n"
                                "stream 1 T 560 P 400 flows 50 50\n"
                                "unit 1 MIXE in 1 out 2\n";

class ImporterUser : public vq4::test::PreviousRunFixture
{
protected:
    ImporterUser()
    {
        userApp();
        // The job accounting prompt at each job start-up is off (its own test turns it on).
        vq4::SetSysFlag(GetAcctInfoPromptKey(), 0);
        // The program folder, where the engine finds its forms' maps (the program sets it at
        // its start-up).
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
    }
    ~ImporterUser() override
    {
        m_windows.reset();
        m_frame.reset();
        settle();
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    /// The job commands' dialogs as the user answers them: a job or case chosen from the list
    /// by typing its name into the search field, a new name typed; each closed with its OK.
    void pickFromList(const std::string& name)
    {
        m_user.then(&shownModal<vq4::SelDirList>, [name](QWidget* w) {
            auto* list = static_cast<vq4::SelDirList*>(w);
            typeInto(list->itemAs<QLineEdit>(vq4::SelDirList::IdSearch),
                     QString::fromStdString(name));
            EXPECT_TRUE(clickButton(w, "OK")) << name;
        });
    }
    void typeNewName(const std::string& name)
    {
        m_user.then(&shownModal<FileNameDlg>, [name](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            typeInto(edit, QString::fromStdString(name));
            EXPECT_TRUE(clickButton(w, "OK")) << name;
        });
    }
    void answerBox(const QString& button, std::string* text = nullptr)
    {
        m_user.then(&shownBox, [button, text](QWidget* w) {
            if (text)
                *text = static_cast<QMessageBox*>(w)->text().toStdString();
            EXPECT_TRUE(clickButton(w, button));
        });
    }
    std::vector<std::string> filesOf(const std::string& job) const
    {
        std::vector<std::string> files = tav::findFiles(m_work + "/" + job, "*");
        std::sort(files.begin(), files.end());
        return files;
    }

    /// The main frame with the program's windows, shown.
    void openFrame()
    {
        m_frame = std::make_unique<CMainFrame>();
        m_windows = std::make_unique<ImporterWindows>(*m_frame, true);
        m_frame->resize(1200, 900);
        m_frame->show();
        settle();
    }
    /// Chooses a command from the frame's menus: its drop-down brought up to date as it opens,
    /// then its item; false when the item is not there or is disabled.
    bool choose(unsigned id)
    {
        QAction* item = m_frame->MenuAction(id);
        if (!item)
            return false;
        if (auto* menu = qobject_cast<QMenu*>(item->parent()))
            emit menu->aboutToShow();
        if (!item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }
    vq4::NkRunView* runView() const
    {
        vq4::CChildFrame* child = m_frame->ActiveChild();
        return child ? dynamic_cast<vq4::NkRunView*>(child->View()) : nullptr;
    }
    /// A point on the stream's first drawn segment, on the view's client area.
    static QPoint streamPoint(vq4::NkRunView* view, unsigned userID)
    {
        const vq4::NkStream* s =
            view->GetCurFSheetAssembly()->GetStreamList()->FindStreamByUserID(userID);
        const CPoint* p = s->GetEndPoints();
        const CPoint d = view->LogToDevice(CPoint((p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2));
        return QPoint(d.x, d.y);
    }

    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<ImporterWindows> m_windows;
    User m_user;
    char m_savedProgramPath[sizeof prog_path] = {};
};

/// The job commands' fixture: the job started and the frame shown.
class ImporterJobs : public ImporterUser
{
protected:
    ImporterJobs()
    {
        writeJob(EnvelopeJob);
        start();
        openFrame();
    }
    std::string jobPane() const
    {
        const std::vector<std::string> panes = m_frame->PaneTexts();
        return panes.size() >= 3 ? panes[1] + " " + panes[2] : std::string();
    }
};

// Job > New Job: the name typed makes the job's folder and its configuration, the job is
// current and shown in the status bar with its base case.
TEST_F(ImporterJobs, NewJobMakesTheJobItNames)
{
    typeNewName("NEWONE");
    ASSERT_TRUE(choose(43291));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_EQ(GetJobCode(), "NEWONE");
    EXPECT_TRUE(tav::directoryExists(m_work + "/NEWONE"));
    EXPECT_FALSE(filesOf("NEWONE").empty()) << "the new job's files";
    EXPECT_EQ(jobPane(), "NEWONE NEWONE");
    ASSERT_NE(runView(), nullptr) << "the new job's run view";
}

// Job > Copy Job: JOB1 chosen and JOB3 typed: every file of JOB1 is copied under the new job's
// name; JOB3 is current. Job > Load Job then chooses JOB1 again.
TEST_F(ImporterJobs, CopyJobCopiesEveryFileAndLoadJobOpensTheChosenJob)
{
    const std::vector<std::string> before = filesOf("JOB1");
    ASSERT_FALSE(before.empty());
    pickFromList("JOB1");
    typeNewName("JOB3");
    ASSERT_TRUE(choose(43292));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_EQ(GetJobCode(), "JOB3");
    std::vector<std::string> expected;
    for (std::string f : before) {
        if (f.rfind("JOB1", 0) == 0)
            f.replace(0, 4, "JOB3");
        expected.push_back(f);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesOf("JOB3"), expected);
    EXPECT_EQ(filesOf("JOB1"), before) << "the job copied is kept";
    EXPECT_EQ(jobPane(), "JOB3 JOB3");

    pickFromList("JOB1");
    ASSERT_TRUE(choose(43290));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_EQ(GetJobCode(), "JOB1");
    EXPECT_EQ(jobPane(), "JOB1 JOB1");
    // The shut-down of JOB3 closed its run view, whose flowsheet it freed: one run view, JOB1's.
    ASSERT_EQ(m_frame->ChildFrames().size(), 1u);
    ASSERT_NE(runView(), nullptr);
}

// Job > Copy Case makes case CASE2 of the job's base case and makes it current; Job > Load
// Case opens the base case again.
TEST_F(ImporterJobs, CopyCaseAndLoadCase)
{
    pickFromList("JOB1");
    typeNewName("CASE2");
    ASSERT_TRUE(choose(43296));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_EQ(vq4::GetCaseCode(), "CASE2");
    bool caseFiles = false;
    for (const std::string& f : filesOf("JOB1"))
        caseFiles = caseFiles || f.rfind("CASE2.", 0) == 0;
    EXPECT_TRUE(caseFiles) << "the new case's files in the job";
    EXPECT_EQ(jobPane(), "JOB1 CASE2");
    pickFromList("JOB1");
    ASSERT_TRUE(choose(43295));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_EQ(vq4::GetCaseCode(), "JOB1");
    EXPECT_EQ(jobPane(), "JOB1 JOB1");
}

// Job > Delete Job asks before it deletes: the question answered No by a click keeps the job,
// Yes deletes its folder.
TEST_F(ImporterJobs, DeleteJobAsksAndTheClickedAnswerDecides)
{
    pickFromList("JOB1");
    typeNewName("SPARE");
    ASSERT_TRUE(choose(43292));
    ASSERT_TRUE(tav::directoryExists(m_work + "/SPARE"));
    std::string question;
    pickFromList("JOB1");
    answerBox("No", &question);
    ASSERT_TRUE(choose(43294));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_NE(question.find("JOB1"), std::string::npos) << question;
    EXPECT_TRUE(tav::directoryExists(m_work + "/JOB1"));
    pickFromList("JOB1");
    answerBox("Yes");
    ASSERT_TRUE(choose(43294));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_FALSE(tav::directoryExists(m_work + "/JOB1"));
    EXPECT_TRUE(tav::directoryExists(m_work + "/SPARE"));
}

// Job > Switch Work Directory: the folder chosen in the folder dialog is the work folder now.
TEST_F(ImporterJobs, SwitchWorkDirectoryGoesToTheChosenFolder)
{
    const std::string other = m_home.makeDir("other");
    m_user.then(&shownModal<QFileDialog>, [other](QWidget* w) {
        auto* d = static_cast<QFileDialog*>(w);
        d->setDirectory(QString::fromStdString(other));
        d->selectFile(QString::fromStdString(other));
        QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
    });
    ASSERT_TRUE(choose(43301));
    EXPECT_EQ(m_user.left(), 0u);
    EXPECT_EQ(tav::nativePath(GetWorkDirectory()), tav::nativePath(other));
    EXPECT_EQ(m_frame->PaneTexts().at(0), GetWorkDirectory());
}

// Job > Time Sheets > Accounting Information opens the job accounting dialog; what is typed and
// checked there is the job's after OK; its prompt, on again, shows it at the next job start-up.
TEST_F(ImporterJobs, TheAccountingDialogStoresTheJobsAccount)
{
    m_user.then(&shownModal<vq4::AcctInfoDlg>, [](QWidget* w) {
        auto* d = static_cast<vq4::AcctInfoDlg*>(w);
        typeInto(d->itemAs<QLineEdit>(1506), "PLANT7");
        d->itemAs<QCheckBox>(1818)->setChecked(true);
        EXPECT_TRUE(clickButton(w, "OK"));
    });
    ASSERT_TRUE(choose(42860));
    EXPECT_EQ(m_user.left(), 0u);
    std::string code;
    vq4::GetJobAcctCode(code);
    EXPECT_EQ(code, "PLANT7");
    EXPECT_FALSE(vq4::GetSysNo(GetAcctInfoPromptKey()));
    bool prompted = false;
    typeNewName("NEXT");
    m_user.then(&shownModal<vq4::AcctInfoDlg>, [&prompted](QWidget* w) {
        prompted = true;
        EXPECT_TRUE(clickButton(w, "Cancel"));
    });
    ASSERT_TRUE(choose(43291));
    EXPECT_TRUE(prompted) << "the new job's start-up asked for its account";
}

// The program's host is the Qt host: Calculate > Plots > Phase Envelopes waits for the stream
// clicked on the run view (the view opened by Job > Reload Current Job), and the envelope of the
// clicked feed is drawn in a chart window of the main frame: its bubble and dew curves and the
// critical point where the published critical locus of methane / propane puts it.
TEST_F(ImporterUser, APhaseEnvelopePickedOnTheRunViewIsDrawnInAChartWindow)
{
    writeJob(EnvelopeJob);
    start();
    openFrame();
    ASSERT_NE(dynamic_cast<tav::QtHost*>(&tav::host()), nullptr);
    ASSERT_TRUE(choose(43289));
    vq4::NkRunView* view = runView();
    ASSERT_NE(view, nullptr) << "the run view of the job";
    view->OnZoomToFit();
    settle();
    // The stream is clicked once the view waits for it (its pick cursor shown).
    int clicks = 0;
    QTimer pick;
    pick.setInterval(5);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() ||
            view->viewport()->cursor().shape() != Qt::BitmapCursor)
            return;
        ++clicks;
        clickAt(view->viewport(), streamPoint(view, 1));
    });
    pick.start();
    ASSERT_TRUE(choose(43216));
    pick.stop();
    EXPECT_EQ(clicks, 1);
    const std::vector<CChartAppDoc*> charts = tav::plots::gui::openCharts();
    ASSERT_EQ(charts.size(), 1u) << "the envelope's chart";
    const tav::plots::ChartModel& chart = charts[0]->chart();
    ASSERT_GE(chart.curves.size(), 2u);
    EXPECT_EQ(chart.curves[0].name, "Bubble");
    EXPECT_EQ(chart.curves[1].name, "Dew");
    EXPECT_GT(chart.pointCount(0), 5);
    EXPECT_GT(chart.pointCount(1), 5);
    double tMax = -1e9, pMax = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < chart.pointCount(c); ++i) {
            double t = 0, p = 0;
            chart.callerPoint(c, i, t, p);
            tMax = std::max(tMax, t);
            pMax = std::max(pMax, p);
        }
    SCOPED_TRACE("T to " + std::to_string(tMax) + ", P to " + std::to_string(pMax));
    // The chart is in the job's units, F and psia. A binary's envelope lies below the heavier
    // component's critical temperature (propane 665.7 R = 206.0 F), and the methane / propane
    // critical locus runs between the pure critical temperatures (methane 343.0 R = -116.7 F)
    // and rises above both pure critical pressures (667.8 and 616.3 psia; near 1500 psia at
    // its highest).
    EXPECT_LT(tMax, 206.0);
    EXPECT_GT(pMax, 667.8);
    EXPECT_LT(pMax, 2000.0);
    ASSERT_GE(chart.curves.size(), 3u);
    EXPECT_EQ(chart.curves[2].name, "Critical Point");
    double tc = 0, pc = 0;
    chart.callerPoint(2, 0, tc, pc);
    tc += 2.0; // the mark's left end
    EXPECT_GT(tc, -116.7);
    EXPECT_LT(tc, 206.0);
    EXPECT_LE(tc, tMax) << "the cricondentherm is not below the critical point";
    EXPECT_GT(pc, 667.8);
    EXPECT_LE(pc, pMax);
    // Drawn in the frame's client area.
    bool inFrame = false;
    for (QMdiSubWindow* s : m_frame->Client()->subWindowList())
        inFrame = inFrame || s->isAncestorOf(charts[0]->view());
    EXPECT_TRUE(inFrame);
}

// The run view's context menus of a unit operation and of a stream: every row has its text.
TEST_F(ImporterUser, TheRunViewsObjectMenusHaveNoBlankRow)
{
    writeJob(EnvelopeJob);
    start();
    openFrame();
    ASSERT_TRUE(choose(43289));
    vq4::NkRunView* view = runView();
    ASSERT_NE(view, nullptr);
    vq4::NkFSheetAssembly* sheet = view->GetCurFSheetAssembly();
    const std::pair<vq4::NkShape*, std::size_t> objects[] = {
        {sheet->GetUnitOpList()->FindUnitOpByUserID(1), 7u},
        {sheet->GetStreamList()->FindStreamByUserID(1), 3u}};
    for (const auto& [object, rows] : objects) {
        ASSERT_NE(object, nullptr);
        vq4::NkPopupMenu menu;
        view->BuildPopupMenu(menu, object);
        EXPECT_GE(menu.GetItems().size(), rows);
        for (const auto& item : menu.GetItems())
            EXPECT_FALSE(item.text.empty()) << "the row of command " << item.command;
    }
    EXPECT_EQ(menuText(view, sheet->GetUnitOpList()->FindUnitOpByUserID(1), 1), "&Run this unitOp");
}

// "VQ4 /W:folder /J:job /C:case": the frame, made before the start-up as the program makes it,
// shows that folder, job and case in its status bar once shown, not the defaults it had.
TEST_F(ImporterUser, AStartWithAFolderJobAndCaseShowsThem)
{
    writeJob(EnvelopeJob);
    const std::string other = m_home.makeDir("elsewhere");
    SetWorkDirectory(other);
    SetJobCode("NEWJOB");
    vq4::SetCaseCode("NEWJOB");
    CMainFrame frame;
    ImporterApp app;
    ASSERT_TRUE(app.InitInstance("/W:" + m_work + " /J:JOB1 /C:JOB1"));
    frame.show();
    settle();
    const std::vector<std::string> panes = frame.PaneTexts();
    ASSERT_GE(panes.size(), 3u);
    EXPECT_EQ(tav::nativePath(panes[0]), tav::nativePath(m_work));
    EXPECT_EQ(panes[1], "JOB1");
    EXPECT_EQ(panes[2], "JOB1");
    app.ExitInstance();
}

} // namespace importer_user_test
