// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every item of the flowsheet job window's menus, taken from the menu resource, on the offscreen
/// platform: in a steady job in Simulation mode, in Flowsheet mode, during a run and in a dynamic
/// job each is enabled as its rule says; chosen in the steady job with every form, dialog and
/// question cancelled, each does something the user sees (a form, a dialog, a message, a report, a
/// plot, a switch turned, a page or program opened) or says that it is not available in this
/// build, never nothing. The test prints the table of what each item opened.
#include "app/tests/gui/MainWindowJob.h"
#include "app/tests/gui/StubOpener.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/launch.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/GroupCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorCommandTable.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"
#include "resources/sharedres/ResourceChain.h"
#include "testing/job/TavjobStatus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace menu_table_test {

struct Item
{
    unsigned id;
    std::string text;
};

void collect(const tav::res::MenuItem& item, std::vector<Item>& out)
{
    if (item.isPopup()) {
        for (const auto& i : item.items)
            collect(i, out);
        return;
    }
    // Separators and the markers of lists the frame fills have no text.
    if (!item.isSeparator() && !item.text.empty())
        out.push_back({item.id, item.text});
}

std::vector<Item> menuItems()
{
    std::vector<Item> items;
    for (const auto& top : tav::res::findMenu(160)->items)
        collect(top, items);
    return items;
}

/// What the refresh of the data boxes does while a run goes on (the run refreshes them after
/// each pass over the flowsheet).
std::function<void()>& duringRun()
{
    static std::function<void()> act;
    return act;
}

void refreshedDuringRun()
{
    if (duringRun())
        duringRun()();
}

/// Whether a command is enabled: in the steady job in Simulation mode, in Flowsheet mode, in
/// the dynamic job in Simulation mode.
struct States
{
    bool steady, flowsheet, dynamic;
    bool operator==(const States&) const = default;
};

/// The rules, by the letters of the command table: A always (or as the menu has it), S the
/// simulation rule, T the simulation rule in steady state, D the simulation rule in a dynamic
/// job, E an edit of the drawing with nothing selected nor copied, O a CAPE-OPEN package's
/// command without one, L the last snap shot before any run, H the batch reactor history (the
/// simulation rule, Dynamics at least 1), C the batch column history (Simulation mode, Dynamics
/// not 1), P the dynamic plots (Dynamics above 0), R the stream recorder (Simulation mode,
/// Dynamics 0 or less), F the data-box commands of a process-flow diagram (Main PFD mode only),
/// V the TP boxes' visibility (only with TP boxes on the drawing), Y a sensitivity study's
/// commands (only while a study is loaded).
States expected(char rule)
{
    switch (rule) {
    case 'A':
        return {true, true, true};
    case 'S':
        return {true, false, true};
    case 'T':
        return {true, false, false};
    case 'D':
    case 'H':
    case 'P':
        return {false, false, true};
    case 'C':
    case 'R':
        return {true, false, false};
    default: // E, O, L, F, V, Y
        return {false, false, false};
    }
}

/// The rule of each item of the menus.
char ruleOf(unsigned id)
{
    static const std::map<unsigned, char> special = {
        {57643, 'E'}, {57644, 'E'}, {57635, 'E'}, {57634, 'E'}, {57637, 'E'}, {57632, 'E'},
        {35025, 'O'}, {35051, 'O'}, {32885, 'L'}, {40083, 'T'}, {40084, 'T'}, {40085, 'T'},
        {32901, 'D'}, {32874, 'D'}, {32875, 'D'}, {40114, 'H'}, {32876, 'C'}, {32900, 'P'},
        {32877, 'P'}, {32878, 'P'}, {32880, 'R'}, {32983, 'F'}, {32984, 'F'}, {33014, 'F'},
        {32864, 'F'}, {33016, 'V'}, {35027, 'S'}, {35028, 'S'}, {35040, 'Y'}, {35032, 'Y'},
        {35033, 'Y'}, {35036, 'Y'}, {35037, 'Y'}, {35038, 'Y'}, {35039, 'Y'}, {44451, 'Y'},
    };
    // The simulation rule: the simulator's commands that need the job in Simulation mode.
    static const std::set<unsigned> simulation = {
        32865, 35004, 35005, 40067, 40068, 40071, 40072, 40070, 35022, 35026, 40075, 40076,
        40077, 40078, 40079, 35020, 35023, 32810, 32811, 32812, 32813, 40081, 40080, 32879,
        40057, 32796, 40064, 32814, 32815, 32816, 32817, 32818, 32819, 32820, 32821, 32822,
        32823, 32824, 40093, 40094, 40095, 40102, 40103, 40097, 40098, 40099, 32784, 40100,
        40101, 40106, 40107, 40109, 40110, 40111, 33005, 35024, 40112, 40113, 32873, 40108,
        35009, 32825, 32826, 40116, 32988, 40128, 40129, 40130, 40133, 35012, 40134, 40135,
        40136, 40131, 32827, 32806, 40132, 40118, 40119, 40120, 40121, 40122, 40123, 40124,
        40125, 40127, 32833, 32871, 32785, 32834, 32792, 35045, 35015, 35014, 35016, 35017,
    };
    if (const auto it = special.find(id); it != special.end())
        return it->second;
    return simulation.count(id) ? 'S' : 'A';
}

class MenuTable : public tav::test::MainWindowJob
{
protected:
    MenuTable()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    /// The desktop's opener, standing in (the coach's page), so that no browser starts.
    void beforeOpen() override
    {
        opener = std::make_unique<tav::test::StubOpener>(home);
        opened = opener->log;
    }
    void TearDown() override
    {
        MainWindowJob::TearDown();
        opener.reset();
    }
    /// The number of requests the opener has written, waiting a little for one that was started:
    /// while a program that the command started (one not among `children`, the programs that
    /// ran before it, such as the office the job's workbook link keeps) still runs or is not yet
    /// collected. The opener writes its line before it ends, so with no program of the
    /// command's left the count is final.
    std::size_t openedCount(std::size_t before, const std::set<std::string>& children = {}) const
    {
        std::size_t n = 0;
        for (int k = 0; k < 50; ++k) {
            const bool running = menuTableChildRunning(children);
            std::string text;
            n = tav::readFile(opened, text)
                    ? std::size_t(std::count(text.begin(), text.end(), '\n'))
                    : 0;
            if (n != before || !running)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(k < 10 ? 1 : 10));
        }
        return n;
    }
    /// The process ids of the programs this process started that still run or wait to be
    /// collected; nullopt where the system does not list a process's children.
    static std::optional<std::set<std::string>> menuTableChildren()
    {
        std::error_code ec;
        std::filesystem::directory_iterator tasks("/proc/self/task", ec);
        if (ec)
            return std::nullopt;
        std::set<std::string> pids;
        for (const auto& task : tasks) {
            std::ifstream children(task.path() / "children");
            if (!children.is_open())
                return std::nullopt;
            for (std::string pid; children >> pid;)
                pids.insert(pid);
        }
        return pids;
    }
    /// Whether a program started by this process, other than `before`, still runs or waits to
    /// be collected (true where the system does not list a process's children, so that the
    /// wait is as long as before).
    static bool menuTableChildRunning(const std::set<std::string>& before)
    {
        const std::optional<std::set<std::string>> now = menuTableChildren();
        if (!now)
            return true;
        for (const std::string& pid : *now)
            if (!before.count(pid))
                return true;
        return false;
    }
    std::unique_ptr<tav::test::StubOpener> opener;
    std::string opened;

    /// Chooses a command with every form cancelled and every dialog rejected; what the user
    /// saw.
    std::string choose(unsigned id)
    {
        auto& forms = tav::headlessFormRunner();
        forms.clear();
        for (int i = 0; i < 40; ++i)
            forms.queue({"", {}, 0});
        // Each command starts with empty clipboards: what it copies shows.
        tav::DiagramClipboard::Empty();
        QGuiApplication::clipboard()->clear();
        const std::size_t boxesBefore = boxes.size();
        const int reportsBefore = nfile;
        const std::set<QWidget*> windowsBefore = topLevels();
        bool dialog = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    dialog = true;
                    d->reject();
                }
        });
        const auto checked = [&] {
            bool on = false;
            return tav::SimulatorMenuChecked(id, on) || tav::SimulatorTableChecked(id, on) ? int(on)
                                                                                           : -1;
        };
        const int checkedBefore = checked();
        std::string log;
        const std::size_t openedBefore =
            tav::readFile(opened, log) ? std::size_t(std::count(log.begin(), log.end(), '\n')) : 0;
        const std::set<std::string> childrenBefore =
            menuTableChildren().value_or(std::set<std::string>());
        const std::string drawingBefore = drawingState();
        const QImage pictureBefore = picture();
        poll.start();
        EXPECT_TRUE(session->frame->OnCommand(id)) << id;
        QApplication::processEvents();
        poll.stop();
        std::string seen;
        if (!forms.shown().empty())
            seen += "form ";
        if (dialog)
            seen += "dialog ";
        if (boxes.size() > boxesBefore)
            seen += "message:" + boxes.back() + " ";
        if (nfile != reportsBefore)
            seen += "report ";
        if (topLevels() != windowsBefore)
            seen += "window ";
        if (openedCount(openedBefore, childrenBefore) != openedBefore)
            seen += "page ";
        if (checked() != checkedBefore)
            seen += "switch ";
        // The view's picture is painted again (the whole drawing, some 3000 by 2000 pixels) only
        // when nothing else showed what the command did.
        if (drawingState() != drawingBefore || (seen.empty() && picture() != pictureBefore))
            seen += "drawing ";
        // Close what the command left open: its windows and any further dialogs.
        for (QWidget* w : topLevels())
            if (!windowsBefore.count(w))
                w->close();
        QApplication::processEvents();
        forms.clear();
        return seen;
    }
    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }
    QImage picture()
    {
        view()->repaint();
        return view()->grab().toImage();
    }
    /// The drawing's options, user cut streams, layers and selection.
    std::string drawingState()
    {
        std::string s = std::to_string(job()->IsBorderOn()) + std::to_string(job()->IsPopUp()) +
                        std::to_string(job()->GetScaleXYProportional()) + " cuts " +
                        std::to_string(job()->CutStreams().size()) + " layers";
        for (const _Layer& layer : job()->Layers())
            s += " " + std::to_string(layer.m_Ids.size()) + std::to_string(layer.m_bVisible);
        std::error_code ec;
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            files += entry.is_regular_file() ? 1 : 0;
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        s += " files " + std::to_string(files) + " clipboard " +
             (clipboard ? clipboard->formats().join(",").toStdString() : std::string());
        return s + " selected " + std::to_string(view()->GetSelection()->GetCount()) + " copied " +
               std::to_string(tav::DiagramClipboard::GetData().size());
    }
    static std::set<QWidget*> topLevels()
    {
        std::set<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                out.insert(w);
        return out;
    }
};

TEST_F(MenuTable, EveryItemIsEnabledByItsRuleAndChosenDoesSomething)
{
    const std::vector<Item> items = menuItems();
    ASSERT_GT(items.size(), 150u);
    tav::DiagramClipboard::Empty(); // nothing copied: Paste is greyed
    std::map<unsigned, States> seen;
    for (const Item& item : items)
        seen[item.id].steady = session->frame->IsCommandEnabled(item.id);
    ASSERT_TRUE(session->frame->OnCommand(32778)); // Flowsheet mode
    for (const Item& item : items)
        seen[item.id].flowsheet = session->frame->IsCommandEnabled(item.id);
    ASSERT_TRUE(session->frame->OnCommand(32777)); // Simulation mode

    // During a run: the rules do not change while the run goes on, and the stop command is
    // there.
    std::map<unsigned, bool> running;
    bool stoppable = false;
    duringRun() = [&] {
        for (const Item& item : items)
            running[item.id] = session->frame->IsCommandEnabled(item.id);
        stoppable = session->frame->IsCommandEnabled(tav::StopRunCommand);
    };
    void (*refresh)() = pFcnRefreshDataBoxes;
    const short refreshAfterRun = DataBoxRun;
    pFcnRefreshDataBoxes = &refreshedDuringRun;
    DataBoxRun = 1;
    tav::headlessFormRunner().queue({"", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    pFcnRefreshDataBoxes = refresh;
    DataBoxRun = refreshAfterRun;
    duringRun() = nullptr;
    ASSERT_EQ(running.size(), seen.size()) << "the run refreshed its data boxes";
    EXPECT_TRUE(stoppable);
    // The run took its last snap shot before it started: that one can be loaded now.
    EXPECT_TRUE(running[tav::LoadLastSnapshotCommand]);
    for (const Item& item : items)
        if (item.id != tav::LoadLastSnapshotCommand) {
            EXPECT_EQ(running[item.id], seen[item.id].steady) << item.id << " during a run";
        }

    // A dynamic job: a ramp feeding one stream.
    const std::string dynamicFolder = home.path() + "/jobs/RAMP";
    const std::string file =
        home.writeFile("ramp.txt", "job RAMP\ncomponents 62\nmodel 3 3\n"
                                   "stream 1 T 80F P 100psia flows 100\n"
                                   "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=1 31=100 "
                                   "32=200\n"
                                   "dynamic\nsegment 0.04 step 0.01\nrecord streams 2\n");
    const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                dynamicFolder + "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str())));
    ASSERT_TRUE(session->frame->OpenJobFile(dynamicFolder + "/RAMP.vqx"));
    QApplication::processEvents();
    ASSERT_EQ(Dynamics, 1);
    for (const Item& item : items)
        seen[item.id].dynamic = session->frame->IsCommandEnabled(item.id);

    for (const Item& item : items) {
        const char rule = ruleOf(item.id);
        const States want = expected(rule);
        const States got = seen[item.id];
        EXPECT_EQ(got, want) << item.id << " \"" << item.text << "\" rule " << rule << ": steady "
                             << got.steady << ", flowsheet " << got.flowsheet << ", dynamic "
                             << got.dynamic;
    }

    // Chosen in the steady job. Left out: the commands that replace, close or print the job or
    // change its window, whose own tests show them (new, open, close, save as, exit, print, the
    // modes, the runs, the edit and zoom commands, the tool and status bars, the refresh of
    // the data boxes and Save PFD, which save the drawing).
    ASSERT_TRUE(session->frame->OpenJobFile(folder + "/LIGHTENDS.vqx"));
    QApplication::processEvents();
    const std::set<unsigned> windowCommands = {
        57600, 57601, 57602, 57603, 57604, 57605, 57606, 57607, 57609,
        57665, 59392, 59393, 32777, 32778, 32779, 32839, 40083, 40084,
        40085, 40089, 57642, 53299, 40185, 40197, 40117, 32985, 32996,
    };
    // The data-sheet commands start no office here: the office program named in the
    // settings is missing, so choosing them shows the link's message (the office tests run the
    // add-in's macro itself).
    SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), home.path() + "/no-office");
    // The drum in a layer of its own, and selected: the layer commands have something to do.
    tav::headlessFormRunner().queue({"nameL", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::NewLayerCommand));
    auto* chosen = new DI_Selection(view());
    chosen->AddTail(tav::FlowsheetFindComponent(*job(), 3, false));
    view()->SetSelection(chosen);
    ASSERT_TRUE(session->frame->OnCommand(tav::AddToLayerBase));
    // The table of what each enabled item opened, printed with the test's output.
    std::ostringstream table;
    for (const Item& item : items) {
        if (windowCommands.count(item.id) || !session->frame->IsCommandEnabled(item.id))
            continue;
        SCOPED_TRACE(item.text);
        // Shown IDs are shown again after they were hidden; the units are picked when none is
        // selected.
        if (item.id == tav::ShowUnitIdsCommand) {
            ASSERT_TRUE(session->frame->OnCommand(tav::HideUnitIdsCommand));
        }
        if (item.id == tav::FormatSelectUnitsCommand)
            view()->SetSelection(new DI_Selection(view()));
        const std::string saw = choose(item.id);
        table << item.id << "\t" << item.text << "\t" << (saw.empty() ? "NOTHING" : saw) << "\n";
        EXPECT_FALSE(saw.empty()) << item.id << " \"" << item.text << "\" did nothing";
        // What some of them show: the batch views ask for a batch unit, which the job has
        // not; the data map editor asks for its file; the coach opens its page.
        static const std::map<unsigned, std::string> shows = {
            {40101, "message:Please select the right equipment type."},
            {32876, "message:Please select the right equipment type."},
            {35010, "dialog"},
            {35000, "dialog"},
            {32795, "page"},
            {57667, "page"},
            {33020, "page"},
        };
        if (const auto it = shows.find(item.id); it != shows.end()) {
            EXPECT_NE(saw.find(it->second), std::string::npos) << item.id << ": " << saw;
        }
        if (tav::IsUnbuiltSimulatorCommand(item.id)) {
            EXPECT_NE(saw.find("not available in this build"), std::string::npos)
                << item.id << ": " << saw;
        }
    }
    std::printf("What each enabled menu item opened:\n%s", table.str().c_str());
    EXPECT_EQ(table.str().find("NOTHING"), std::string::npos);
}

// Simple Calculator starts the desktop's calculator that is installed; without one the user is
// told that none is installed and which were looked for.
TEST_F(MenuTable, SimpleCalculatorStartsTheDesktopsCalculatorOrSaysNoneIsInstalled)
{
    ASSERT_TRUE(session->frame->IsCommandEnabled(33020));
    ASSERT_TRUE(session->frame->OnCommand(33020));
    EXPECT_EQ(openedCount(0), 1u);
    std::string log;
    tav::readFile(opened, log);
    EXPECT_EQ(log, "gnome-calculator\n");
    EXPECT_TRUE(boxes.empty());

    const std::string saved = std::getenv("PATH");
    setenv("PATH", home.makeDir("nothing").c_str(), 1);
    ASSERT_TRUE(session->frame->OnCommand(33020));
    setenv("PATH", saved.c_str(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("No calculator is installed on this desktop", 0), 0u) << boxes[0];
    for (const std::string& name : tav::desktopCalculators())
        EXPECT_NE(boxes[0].find(name), std::string::npos) << name;
}

} // namespace menu_table_test
