// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte system manager opened from the main window's Components > Electrolytes command
/// on a sour-water job (ammonia, carbon dioxide, hydrogen sulfide, water) written by the job tool,
/// on the offscreen platform: the species picker, the shipped forms ELEG and ELER, the Henry's-law
/// sheet, the electrolyte NRTL parameter sheet and the manager's menu are filled through their own
/// widgets. The job's electrolyte file and parameter file must equal those that the same answers
/// give the manager run without a window (scripted forms and sheets) on a twin of the job.
#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/solvers.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Frame.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "forms/PickerForms.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"
#include "platform/Files.h"
#include "platform/qt/QtHost.h"
#include "services/gui/ThermoOptionWindows.h"
#include "services/thermo/ElectrolyteManager.h"
#include "services/thermo/QuickSheet.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

QApplication& app()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

/// What the engineer enters, the same in the window and in the scripted run: the older
/// electrolyte NRTL form as the model, the last coefficient (D) of hydrogen sulfide's Henry's-law
/// constant (third row) typed over, and one water / NH4+ / HCO3- parameter row typed into the
/// NRTL sheet.
constexpr long ChosenModel = 1;
constexpr int EditedHenryRow = 2;
const char* const TypedHenryD = "0.05";
const std::vector<std::string> NrtlRow = {"1005", "1012", "1014", "8", "-4",
                                          "0",    "0",    "0",    "0", "0.2"};

/// The sheet edits of the scripted run: the same cells as the test types into the sheets.
bool scriptedSheet(tav::QuickSheet& sheet)
{
    if (sheet.name == "ELEH") {
        sheet.at(EditedHenryRow, 4) = std::stof(TypedHenryD);
        return true;
    }
    if (sheet.name == "ENRTL") {
        for (std::size_t c = 0; c < NrtlRow.size(); ++c)
            sheet.at(0, int(c)) = std::stof(NrtlRow[c]);
        return true;
    }
    return false;
}

/// Answers each form of the manager by its name, as the engineer does in the window.
class ScriptByName : public tav::FormRunner
{
public:
    bool gotoModal(const std::string& path, int runLoop) override
    {
        const std::string name = std::filesystem::path(path).stem().string();
        forms.push_back(name);
        tav::HeadlessFormRunner::Step step {name, {}, 1};
        if (name == "ELEG")
            step.values = {{7014, std::to_string(ChosenModel)}};
        else if (name == "@EL00")
            step.answer = 0;
        tav::headlessFormRunner().queue(step);
        return tav::headlessFormRunner().gotoModal(path, runLoop);
    }
    bool gotoModeless(const std::string& path, int runLoop) override
    {
        return tav::headlessFormRunner().gotoModeless(path, runLoop);
    }
    std::vector<std::string> forms;
};

/// Clicks the push button of a window that shows this text.
bool clickButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == text && b->isVisible()) {
            QTimer::singleShot(0, b, [b] { b->click(); });
            return true;
        }
    return false;
}

/// Fills the manager's windows as they open: each window once, identified by its controls.
class WindowFiller
{
public:
    WindowFiller()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }

    std::vector<std::string> seen;  ///< the windows in the order they were filled
    std::string elegSpecies;        ///< the species list form ELEG showed
    std::string elegReactions;      ///< the reaction count it showed
    std::vector<std::string> henry; ///< the Henry's-law sheet as it opened, row by row
    std::string firstReaction;      ///< the number form ELER showed first
    int ticks = 0;

private:
    void tick()
    {
        if (++ticks > 6000) { // a minute: give up rather than hang the test
            timer.stop();
            ADD_FAILURE() << "a window of the manager was left open";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        QWidget* window = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QMessageBox*>(modal))
            return; // the message boxes are answered by the test's box observer
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            window = dialog;
        else if (!CHyperModalFrame::m_stackOfModals.empty())
            window = CHyperModalFrame::m_stackOfModals.back();
        if (!window || !window->isVisible())
            return;
        for (const QPointer<QWidget>& done : handled)
            if (done == window)
                return;
        handled.emplace_back(window);
        if (std::getenv("TAV_TRACE_FILLER"))
            std::fprintf(stderr, "filler: %s '%s'\n", window->metaObject()->className(),
                         window->windowTitle().toStdString().c_str());
        if (auto* frame = dynamic_cast<CHyperModalFrame*>(window))
            fillForm(frame->view());
        else
            fillDialog(window);
    }

    static QWidget* control(CMyRunView* view, const char* code)
    {
        CMyRunObject* object = view->objectByCode(code);
        return object ? object->control() : nullptr;
    }

    void fillForm(CMyRunView* view)
    {
        if (auto* model = qobject_cast<QComboBox*>(control(view, "Model"))) {
            seen.push_back("ELEG");
            if (auto* list = qobject_cast<QPlainTextEdit*>(control(view, "SpeciesList")))
                elegSpecies = list->toPlainText().toStdString();
            if (auto* count = qobject_cast<QLineEdit*>(control(view, "Reactions")))
                elegReactions = count->text().toStdString();
            model->setCurrentIndex(model->findData(QVariant::fromValue<qlonglong>(ChosenModel)));
            clickOk(view);
        } else if (control(view, "Basis")) {
            seen.push_back("ELER");
            if (firstReaction.empty())
                if (auto* number = qobject_cast<QLabel*>(control(view, "Number")))
                    firstReaction = number->text().toStdString();
            clickOk(view);
        } else if (control(view, "Done")) {
            seen.push_back("@EL00");
            clickNamed(view, "Done");
        } else {
            seen.push_back("unknown form");
            clickNamed(view, "Cancel");
        }
    }

    static void clickNamed(CMyRunView* view, const char* code)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(control(view, code)))
            QTimer::singleShot(0, b, [b] { b->click(); });
        else
            ADD_FAILURE() << "no button " << code;
    }
    static void clickOk(CMyRunView* view) { clickNamed(view, "OK"); }

    void fillDialog(QWidget* dialog)
    {
        const std::string title = dialog->windowTitle().toStdString();
        auto* table = dialog->findChild<QTableWidget*>();
        if (title.rfind("ELEH", 0) == 0 && table) {
            seen.push_back("ELEH");
            for (int r = 0; r < table->rowCount(); ++r) {
                std::string row;
                for (int c = 0; c < table->columnCount(); ++c)
                    row += (c ? " " : "") + table->item(r, c)->text().toStdString();
                henry.push_back(row);
            }
            table->item(EditedHenryRow, 4)->setText(TypedHenryD);
        } else if (title.rfind("ENRTL", 0) == 0 && table) {
            seen.push_back("ENRTL");
            for (std::size_t c = 0; c < NrtlRow.size(); ++c)
                table->item(0, int(c))->setText(QString::fromStdString(NrtlRow[c]));
        } else if (title.find("Electrolyte Species") != std::string::npos) {
            seen.push_back("ELECSEL");
        } else {
            seen.push_back("dialog " + title);
        }
        if (!clickButton(dialog, "OK"))
            ADD_FAILURE() << "no OK button in " << title;
    }

    QTimer timer;
    std::vector<QPointer<QWidget>> handled;
};

class ElectrolyteManagerWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        app();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string text =
            home.writeFile("SOURW.txt", "job SOURW\n"
                                        "components 63 49 50 62   # NH3 CO2 H2S water\n"
                                        "model SRK SRK\n"
                                        "stream 1 T 320K P 2atm flows 1 1 1 97\n"
                                        "unit 1 MIXE in 1 out 2\n");
        home.makeDir("jobs");
        for (const char* twin : {"window", "script"}) {
            const std::string folder = home.path() + "/jobs/" + twin;
            const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                        "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" +
                                        folder + "\" > /dev/null 2>&1";
            ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        }
        ASSERT_EQ(tav::app::startProgram(), 0);
        session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        // The streams are not flashed again after the change: the electrolyte flash is not part
        // of this build. Any other box is a fault of the test.
        session->host->setBoxObserver([this](QMessageBox& box) {
            const std::string shown = box.text().toStdString();
            QAbstractButton* button = box.defaultButton();
            if (shown.find("Flash every stream again") != std::string::npos) {
                button = box.button(QMessageBox::No);
            } else if (shown.find("Save changes to") != std::string::npos) {
                saveQuestions.push_back(shown);
                button = box.button(QMessageBox::Yes);
            } else {
                boxes.push_back(shown);
            }
            QTimer::singleShot(0, &box, [button] { button->click(); });
        });
        frame().resize(1200, 900);
        frame().show();
    }
    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        session.reset();
        tav::app::shutdownProgram();
    }

    tav::app::CMainFrame& frame() { return *session->frame; }
    CLoggerDoc* job()
    {
        return frame().JobDocuments().empty() ? nullptr : frame().JobDocuments()[0];
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    std::string base(const char* twin) const { return home.path() + "/jobs/" + twin + "/SOURW"; }
    void open(const char* twin)
    {
        ASSERT_TRUE(frame().OpenJobFile(base(twin) + ".vqx"));
        settle();
        ASSERT_NE(job(), nullptr);
    }
    void closeWindow()
    {
        frame().FrameOf(job())->close();
        settle();
    }

    tav::test::TempHome home;
    std::unique_ptr<tav::app::MainWindowSession> session;
    std::vector<std::string> boxes;
    std::vector<std::string> saveQuestions;
};

TEST_F(ElectrolyteManagerWindow, ComponentsElectrolytesFillsTheShippedFormsAndSheets)
{
    // The manager without a window: the forms answered by a script, the sheets by an editor.
    open("script");
    ASSERT_EQ(nc, 4);
    ASSERT_EQ(nspecies, 0);
    ScriptByName script;
    tav::FormRunner& windowRunner = tav::formRunner();
    tav::setFormRunner(&script);
    const tav::PickerFormRunner picker = tav::setPickerFormRunner(nullptr);
    tav::setQuickSheetEditor(&scriptedSheet);
    Build_Species_List();
    tav::setPickerFormRunner(picker);
    tav::setFormRunner(&windowRunner);
    tav::headlessFormRunner().clear();
    tav::gui::installThermoOptionWindows();
    const short reactions = n_eq;
    ASSERT_GT(reactions, 0);
    std::vector<std::string> expected = {"ELECSEL", "ELEG"};
    expected.insert(expected.end(), std::size_t(reactions), "ELER");
    expected.push_back("@EL00");
    EXPECT_EQ(script.forms, expected);
    const std::string nrtlName = elecNrtlJobFileName();
    EXPECT_EQ(nrtlName, "SOURW.980");
    // The job counts as changed: closing it asks whether to save it.
    settle();
    EXPECT_TRUE(job()->IsModified());
    closeWindow();
    ASSERT_EQ(job(), nullptr);
    EXPECT_EQ(saveQuestions.size(), 1u);

    // The same answers typed into the window's forms and sheets, opened from the menu.
    open("window");
    ASSERT_EQ(nspecies, 0);
    QAction* electrolytes = frame().FindMenuCommand(40068);
    ASSERT_NE(electrolytes, nullptr);
    EXPECT_EQ(electrolytes->text().remove('&').toStdString(), "Electrolytes");
    ASSERT_TRUE(frame().IsCommandEnabled(40068));
    EXPECT_FALSE(job()->IsModified());
    {
        WindowFiller filler;
        electrolytes->trigger();
        settle();
        // Each window once: the command ran once, although the menu bar was rebuilt for each of
        // the two jobs opened and for the closing of the first.
        std::vector<std::string> windows = {"ELECSEL", "ELEG"};
        windows.insert(windows.end(), std::size_t(reactions), "ELER");
        windows.insert(windows.end(), {"ELEH", "ENRTL", "@EL00"});
        EXPECT_EQ(filler.seen, windows);
        // Form ELEG lists the ten species with their positions and counts the reactions.
        EXPECT_EQ(filler.elegReactions, std::to_string(reactions));
        for (const char* species : {"  1   1005", " 10   1018", "NH4+", "HS-"})
            EXPECT_NE(filler.elegSpecies.find(species), std::string::npos) << species << " not in\n"
                                                                           << filler.elegSpecies;
        EXPECT_EQ(filler.firstReaction, "1");
        // The Henry's-law sheet opened with the three gases at their positions 1 to 3.
        ASSERT_EQ(filler.henry.size(), 4u);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(filler.henry[std::size_t(r)].substr(0, 2), std::to_string(r + 1) + " ") << r;
        EXPECT_EQ(filler.henry[3].substr(0, 2), "0 ");
    }
    for (const std::string& b : boxes)
        ADD_FAILURE() << "message box: " << b;
    EXPECT_TRUE(job()->IsModified());
    EXPECT_EQ(elec_method, ChosenModel);

    // The files the window wrote are those of the run without a window.
    const std::string windowEle = fileText(base("window") + ".ELE");
    ASSERT_FALSE(windowEle.empty());
    EXPECT_EQ(windowEle, fileText(base("script") + ".ELE"));
    const std::string windowNrtl = fileText(home.path() + "/jobs/window/" + nrtlName);
    EXPECT_EQ(windowNrtl, fileText(home.path() + "/jobs/script/" + nrtlName));
    EXPECT_EQ(windowNrtl, "1005 1012 1014 8 -4 0 0 0 0 0.2 \n");

    // The file holds what was entered: the three Henry's-law components (ammonia 63, carbon
    // dioxide 49, hydrogen sulfide 50) with the typed coefficient, the reactions, and the older
    // NRTL form (1).
    std::istringstream ele(windowEle);
    int h = 0, r = 0, s = 0;
    ele >> h >> r >> s;
    EXPECT_EQ(h, 3);
    EXPECT_EQ(r, reactions);
    EXPECT_EQ(s, 0);
    std::vector<int> henryIds;
    double lastD = 0.0;
    for (int k = 0; k < h; ++k) {
        int id = 0;
        double c[4];
        ele >> id >> c[0] >> c[1] >> c[2] >> c[3];
        henryIds.push_back(id);
        lastD = c[3];
    }
    EXPECT_EQ(henryIds, (std::vector<int> {63, 49, 50}));
    EXPECT_FLOAT_EQ(float(lastD), std::stof(TypedHenryD));
    std::string line, last;
    std::vector<std::string> lines;
    while (std::getline(ele, line))
        if (!line.empty())
            lines.push_back(line);
    // After the constants come the model, the constant codes and their sources.
    ASSERT_GE(lines.size(), std::size_t(1 + 2 * reactions));
    EXPECT_EQ(lines[lines.size() - 1 - 2 * std::size_t(reactions)], "1");
}

} // namespace
