// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's menu bar: every command of its command table is on one item whose trigger
/// reaches the frame's command; the run menu of the full program is gone; after a component
/// command the component menu's "View/Edit" drop-down is open again, after another command
/// nothing is.
#include "previous/VQ4/gui/ImporterMainFrame.h"
#include "previous/VQ4/gui/ImporterMenus.h"
#include "previous/VQ4/gui/ImporterWindows.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/graphobjects4/GraphicObjects.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/timesheets4/JobAcct.h"
#include "previous/viewframe4/PFDCommands.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

QApplication& menuTestApp()
{
    static int argc = 1;
    static char name[] = "vq4_menu_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

/// A main frame whose commands are recorded instead of run.
class RecordingFrame : public CMainFrame
{
public:
    std::vector<unsigned> ran;

protected:
    bool RunCommand(unsigned id) override
    {
        ran.push_back(id);
        return true;
    }
};

/// Every command item of the menu bar, drop-downs included.
std::vector<QAction*> commandItems(QMenuBar* bar)
{
    std::vector<QAction*> items;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator())
                items.push_back(a);
        }
    };
    for (QAction* top : bar->actions())
        if (top->menu())
            walk(top->menu());
    return items;
}

QMenu* topMenu(QMenuBar* bar, const QString& title)
{
    for (QAction* top : bar->actions())
        if (top->text() == title)
            return top->menu();
    return nullptr;
}

QMenu* subMenu(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QApplication::processEvents();
}

class ImporterMenus : public PreviousHome
{
protected:
    ImporterMenus()
    {
        // The libraries' texts the program installs before it makes its main window.
        InstallPreviousLibraries();
        menuTestApp();
        useProfile();
    }
};

// The importer's command table, as its libraries offer it: the forwarded commands by library,
// the frame's own commands and the four conversion commands.
const unsigned TableCommands[] = {
    // timesheets4
    42860, 43305, 43303, 43302, 43304,
    // reportkit4
    43127, 42988, 43573, 43563, 43881, 43566, 43623, 43575, 43577, 43625, 43569, 43137, 43138,
    // legacycalc
    43359, 43175, 43182, 43176, 43177, 43180, 43178, 43179, 43181, 43222, 43215, 43218, 43220,
    43216, 43217, 43219, 43232, 43224, 43229, 43174, 43231, 43230, 43225, 43226, 43211, 43208,
    43210, 43203, 42861,
    // compdbeditor4
    42976, 43017, 43019, 43026, 43024, 43005, 42994, 43676, 42978, 42979, 42985, 42975, 42977,
    42987, 43004, 42974, 42998, 42997, 43752, 43753, 43008, 43025, 43023, 43037, 43670, 43671,
    // complist4
    42925, 43044,
    // jobdirs4
    43296, 43292, 43298, 43294, 43299, 43300, 43295, 43291, 43340, 43297, 43293, 43301,
    // unitdialogs4
    42942, 42943, 42944, 42932, 42933, 42946, 42945, 43212,
    // graphobjects4
    42847, 42830, 42825, 42868, 42849, 42832, 42826, 42870, 42848, 42831, 42824, 42869, 43289,
    43290, 42846, 42829, 42823, 42867,
    // dialogkit4, RODERE, unitopbase4, viewframe4, compdb4
    43780, 43441, 43063, 43442, 43064, 43125, 43126, 43199, 42973,
    // the frame's own: caption, tool bar, status bar, note pad, calculators, converter, handy
    // files, help, about
    42954, 43423, 43424, 43777, 42940, 42935, 1960, 1963, 43920, 57664,
    // the conversion commands
    43937, 43933, 43940, 43939};

TEST_F(ImporterMenus, EveryCommandOfTheTableIsOnOneItemThatReachesTheFramesCommand)
{
    RecordingFrame frame;
    const std::vector<QAction*> items = commandItems(frame.menuBar());
    for (const unsigned id : TableCommands) {
        SCOPED_TRACE(id);
        int found = 0;
        QAction* item = nullptr;
        for (QAction* a : items)
            if (a->data().toUInt() == id) {
                ++found;
                item = a;
            }
        ASSERT_EQ(found, 1);
        EXPECT_FALSE(item->text().isEmpty());
        frame.ran.clear();
        item->trigger();
        ASSERT_EQ(frame.ran.size(), 1u);
        EXPECT_EQ(frame.ran[0], id);
    }
    // The selected component's item shows and does nothing.
    QAction* selected = frame.MenuAction(SelectedComponentItem);
    ASSERT_NE(selected, nullptr);
    EXPECT_FALSE(selected->isEnabled());
    // No item without a command, and none of the deleted run menu's commands.
    std::size_t listed = 1; // the selected component
    for (QAction* a : items) {
        EXPECT_NE(a->data().toUInt(), 0u) << a->text().toStdString();
        EXPECT_FALSE(a->data().toUInt() >= 43088 && a->data().toUInt() <= 43093);
    }
    listed += std::size(TableCommands);
    EXPECT_EQ(items.size(), listed);
}

// The sixth top-level item of the menu resource is deleted when the frame is made; the texts of
// the libraries' own strings are used where they have them.
// The start-up installs what the libraries give each other, and a second install changes
// nothing: the texts of each library are found by number (the drawings', the reports', the job
// commands', the time sheets'), the chain holds each module once, and the job system's steps,
// the run view's diagram commands and the stream classes' engine entries are this program's.
TEST_F(ImporterMenus, TheStartUpInstallsTheLibrariesAndASecondInstallChangesNothing)
{
    const std::size_t chain = tav::res::resourceChain().size();
    InstallPreviousLibraries();
    EXPECT_EQ(tav::res::resourceChain().size(), chain);
    EXPECT_EQ(tav::res::loadString(43889), "Edit &UnitOp data");
    EXPECT_EQ(tav::res::loadString(43881), "Report Sorted by CAS Number");
    EXPECT_EQ(tav::res::loadString(43990), "The name \"%s\" is longer than %u characters.");
    EXPECT_EQ(tav::res::loadString(43302), "Produce Current Week report");
    EXPECT_EQ(vq4::pfdCommands().newPFD, &vq4::NewPFD);
    EXPECT_EQ(vq4::streamEngineEntries().TPFlash, &vq4::TPFlash);
    const vq4::JobSystemFn usage = vq4::SetJobSystemStep(vq4::JobSystemStep::StartUsage, nullptr);
    EXPECT_EQ(usage, &vq4::StartJobAcct);
    vq4::SetJobSystemStep(vq4::JobSystemStep::StartUsage, usage);
}

TEST_F(ImporterMenus, TheRunMenuIsDeletedAndLibraryTextsAreUsed)
{
    CMainFrame frame;
    const tav::res::MenuResource resource = ImporterMenuResource();
    ASSERT_GT(resource.items.size(), std::size_t(DeletedMenuPosition));
    EXPECT_EQ(resource.items[DeletedMenuPosition].text, "&Run");
    QStringList titles;
    for (QAction* top : frame.menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles.join("|").toStdString(),
              "&Job|&Import|&Databank|&Units|&Thermo|&Calculate|&Reports|&Graphics|T&ools|&View|"
              "&Help");
    EXPECT_EQ(frame.MenuAction(43563)->text().toStdString(), "Report Sorted by Component ID");
    EXPECT_EQ(frame.MenuAction(43302)->text().toStdString(), "Produce Current Week report");
    EXPECT_EQ(frame.MenuAction(43088), nullptr);
    // The component menu's V is its "View/Edit" drop-down and nothing else.
    QMenu* databank = topMenu(frame.menuBar(), "&Databank");
    ASSERT_NE(databank, nullptr);
    int v = 0;
    for (QAction* a : databank->actions())
        v += QKeySequence::mnemonic(a->text()) == QKeySequence(Qt::ALT | Qt::Key_V);
    EXPECT_EQ(v, 1);
    EXPECT_NE(subMenu(databank, "&View/Edit"), nullptr);
}

// After each component command the posted Alt+D and V open "Databank" and its "View/Edit"
// drop-down; after a report command, and after a component command that its update handler
// refuses, no menu opens.
TEST_F(ImporterMenus, TheComponentMenuOpensAgainAfterAComponentCommand)
{
    RecordingFrame frame;
    frame.show();
    QApplication::processEvents();
    QMenu* databank = topMenu(frame.menuBar(), "&Databank");
    ASSERT_NE(databank, nullptr);
    QMenu* viewEdit = subMenu(databank, "&View/Edit");
    ASSERT_NE(viewEdit, nullptr);
    const auto reopened = [&] {
        QApplication::processEvents();
        EXPECT_TRUE(databank->isVisible());
        EXPECT_TRUE(viewEdit->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), viewEdit);
    };
    // A component selected (its editors enabled; no databank, so not the regressions).
    vq4::SetSelCompID(62);
    frame.MenuAction(43752)->trigger();
    EXPECT_FALSE(databank->isVisible()) << "the keys are posted, not sent";
    reopened();
    EXPECT_EQ(frame.MenuAction(SelectedComponentItem)->text().toStdString(), "62   ");
    // The next commands chosen from the open drop-down with the keyboard, as a user does.
    for (const unsigned id : {42973u, 42988u, 43676u, 42977u}) {
        SCOPED_TRACE(id);
        frame.ran.clear();
        viewEdit->setActiveAction(frame.MenuAction(id));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(viewEdit, &enter);
        QApplication::processEvents();
        ASSERT_EQ(frame.ran, std::vector<unsigned> {id});
        reopened();
    }
    closePopups();
    EXPECT_FALSE(databank->isVisible());
    vq4::SetSelCompID(0);
    for (const unsigned id : {43563u, 42944u, 43008u}) {
        SCOPED_TRACE(id);
        frame.MenuAction(id)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        closePopups();
    }
    // The frame's own command path: no component selected, the editor does not run and no menu
    // opens.
    CMainFrame plain;
    plain.show();
    QApplication::processEvents();
    EXPECT_FALSE(plain.OnCommand(42977));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    closePopups();
}

// The drop-downs bring their items' enabling up to date as they open: the component editors
// without a selected component are disabled, the job commands enabled.
TEST_F(ImporterMenus, ADropDownUpdatesItsItemsAsItOpens)
{
    CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    QMenu* viewEdit = subMenu(topMenu(frame.menuBar(), "&Databank"), "&View/Edit");
    ASSERT_NE(viewEdit, nullptr);
    emit viewEdit->aboutToShow();
    EXPECT_FALSE(frame.MenuAction(42977)->isEnabled());
    EXPECT_FALSE(frame.MenuAction(43752)->isEnabled());
    EXPECT_TRUE(frame.MenuAction(42973)->isEnabled());
    emit topMenu(frame.menuBar(), "&Job")->aboutToShow();
    EXPECT_TRUE(frame.MenuAction(43291)->isEnabled());
}

// The menu bar's picture: every title drawn.
TEST_F(ImporterMenus, TheMenuBarsPicture)
{
    CMainFrame frame;
    frame.resize(1000, 700);
    frame.show();
    QApplication::processEvents();
    const QString png = QString(TAV_PROGRAM_DIR) + "/../vq4-menubar.png";
    ASSERT_TRUE(frame.menuBar()->grab().save(png));
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), frame.menuBar()->width());
    const QRgb background = image.pixel(image.width() - 2, image.height() / 2);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != background;
    EXPECT_GT(inked, 500);
}

} // namespace
