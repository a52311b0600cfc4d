// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Components > Distillation Curves in the main window on the offscreen platform: the crude assay
/// of a job written by the job tool (water, methane to n-butane and one stream) is typed into the
/// shipped forms STID, CORR and BULK, the cut-range, TBP-curve, gravity and light-end sheets and
/// the assay menu, through their own widgets. Confirmed, it writes the same assay files as the job
/// tool writes for the same assay and characterises the job, which the program then runs with
/// "VQ5 <job> /R"; a cancelled entry, and an entry whose curve is left faulty, write nothing.
#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Frame.h"
#include "forms/FormRunner.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"
#include "platform/Files.h"
#include "platform/qt/QtHost.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace assay_input_window_test {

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

/// The assay typed into the windows, and the same assay as the job tool's statements: stream 1,
/// 10200 barrels per day with 200 of water, API 32, a TBP curve in F and light ends in volume
/// percent of the hydrocarbon (methane 0.05, ethane 0.3, propane 1, isobutane 0.7, n-butane
/// 1.5); molecular weights by correlation 2.
const std::vector<std::pair<const char*, const char*>> TbpPoints = {
    {"1", "100"},  {"10", "200"}, {"30", "350"}, {"50", "500"},
    {"70", "700"}, {"90", "950"}, {"99", "1300"}};
const std::vector<const char*> LightEnds = {"0", "0.05", "0.3", "1", "0.7", "1.5"};
const char* const AssayStatements =
    "assay methods 2 1 1\n"
    "assay stream 1 rate 10200 water 200 api 32 curve TBP 1:100F 10:200F 30:350F 50:500F "
    "70:700F 90:950F 99:1300F light 2=0.05 3=0.3 4=1 5=0.7 6=1.5\n";
const char* const Job = "job CRUDE\ncomponents 62 2 3 4 5 6\nmodel 3 3\n"
                        "stream 1 T 560 P 100 flows 10 1 1 1 1 1\n"
                        "unit 1 HTXR in 1 out 2 label HEATER set 4=600\n";

bool clickButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == text && b->isVisible()) {
            QTimer::singleShot(0, b, [b] { b->click(); });
            return true;
        }
    return false;
}

QWidget* control(CMyRunView* view, const char* code)
{
    CMyRunObject* object = view->objectByCode(code);
    return object ? object->control() : nullptr;
}

void setText(CMyRunView* view, const char* code, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(control(view, code));
    ASSERT_NE(edit, nullptr) << code;
    edit->setText(text);
}

void choose(CMyRunView* view, const char* code, long value)
{
    auto* combo = qobject_cast<QComboBox*>(control(view, code));
    ASSERT_NE(combo, nullptr) << code;
    const int index = combo->findData(QVariant::fromValue<qlonglong>(value));
    ASSERT_GE(index, 0) << code << " has no item " << value;
    combo->setCurrentIndex(index);
}

void click(CMyRunView* view, const char* code)
{
    auto* b = qobject_cast<QAbstractButton*>(control(view, code));
    ASSERT_NE(b, nullptr) << code;
    QTimer::singleShot(0, b, [b] { b->click(); });
}

/// Answers the windows of the assay input as they open: the forms by a control of theirs, the
/// sheets by their titles. Each window kind has its answer; a window without one is cancelled
/// and counts as a fault of the test.
class WindowFiller
{
public:
    using FormAnswer = std::function<void(CMyRunView*)>;
    using SheetAnswer = std::function<void(QDialog*, QTableWidget*)>;

    WindowFiller()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }
    std::map<std::string, FormAnswer> forms;   ///< by form: STID, CORR, BULK, @AS00
    std::map<std::string, SheetAnswer> sheets; ///< by sheet title
    std::vector<std::string> seen;             ///< the windows in the order they opened

private:
    void tick()
    {
        if (++ticks > 6000) {
            timer.stop();
            ADD_FAILURE() << "a window of the assay input was left open";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        QWidget* window = nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        if (qobject_cast<QMessageBox*>(modal))
            return; // answered by the test's box observer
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
        if (auto* frame = dynamic_cast<CHyperModalFrame*>(window))
            fillForm(frame->view());
        else
            fillSheet(qobject_cast<QDialog*>(window));
    }

    void fillForm(CMyRunView* view)
    {
        std::string name = "unknown form";
        if (control(view, "Id1"))
            name = "STID";
        else if (control(view, "MwMethod"))
            name = "CORR";
        else if (control(view, "TotalRate"))
            name = "BULK";
        else if (control(view, "Characterize"))
            name = "@AS00";
        seen.push_back(name);
        const auto answer = forms.find(name);
        if (answer == forms.end()) {
            ADD_FAILURE() << "no answer for " << name;
            click(view, "Cancel");
            return;
        }
        answer->second(view);
    }

    void fillSheet(QDialog* dialog)
    {
        const std::string title = dialog ? dialog->windowTitle().toStdString() : "";
        seen.push_back(title);
        auto* table = dialog ? dialog->findChild<QTableWidget*>() : nullptr;
        const auto answer = sheets.find(title);
        if (!table || answer == sheets.end()) {
            ADD_FAILURE() << "no answer for the window " << title;
            if (dialog)
                clickButton(dialog, "Cancel");
            return;
        }
        answer->second(dialog, table);
    }

    QTimer timer;
    std::vector<QPointer<QWidget>> handled;
    int ticks = 0;
};

/// Types (percent, temperature) rows into a curve sheet and confirms it.
WindowFiller::SheetAnswer typeRows(std::vector<std::pair<const char*, const char*>> rows)
{
    return [rows](QDialog* dialog, QTableWidget* table) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            table->item(int(r), 0)->setText(rows[r].first);
            table->item(int(r), 1)->setText(rows[r].second);
        }
        EXPECT_TRUE(clickButton(dialog, "OK"));
    };
}

WindowFiller::SheetAnswer confirm()
{
    return [](QDialog* dialog, QTableWidget*) { EXPECT_TRUE(clickButton(dialog, "OK")); };
}

WindowFiller::SheetAnswer cancelSheet()
{
    return [](QDialog* dialog, QTableWidget*) { EXPECT_TRUE(clickButton(dialog, "Cancel")); };
}

class AssayInputWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        app();
        home.makeDir("windows");
        // The report viewer is a command that shows nothing and returns.
        home.writeFile("windows/VQ5.INI",
                       "[Tavrino 5]\nUseReg=No\n[Report]\nRptView=true\nFileView=true\n");
        home.makeDir("jobs");
        writeJob("window", Job);
        writeJob("tool", std::string(Job) + AssayStatements);
        ASSERT_EQ(tav::app::startProgram(), 0);
        session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        session->host->setBoxObserver([this](QMessageBox& box) {
            const std::string shown = box.text().toStdString();
            QAbstractButton* button = box.defaultButton();
            if (shown.find("Save changes to") != std::string::npos)
                button = box.button(QMessageBox::Yes);
            else if (shown.find("Flash every stream again") != std::string::npos)
                button = box.button(QMessageBox::No);
            else
                boxes.push_back(shown);
            QTimer::singleShot(0, &box, [button, &box] {
                if (button)
                    button->click();
                else
                    box.close();
            });
        });
        frame().resize(1200, 900);
        frame().show();
        ASSERT_TRUE(frame().OpenJobFile(base("window") + ".vqx"));
        settle();
        ASSERT_EQ(nc, 6);
    }
    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        session.reset();
        tav::app::shutdownProgram();
    }
    void writeJob(const char* twin, const std::string& text)
    {
        const std::string file = home.writeFile(std::string(twin) + ".txt", text);
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                    home.path() + "/jobs/" + twin + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
    }
    tav::app::CMainFrame& frame() { return *session->frame; }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    std::string base(const char* twin) const { return home.path() + "/jobs/" + twin + "/CRUDE"; }
    /// Runs the menu command with the filler answering its windows.
    void runCommand(WindowFiller& filler)
    {
        QAction* item = frame().FindMenuCommand(40070);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(frame().IsCommandEnabled(40070));
        item->trigger();
        settle();
        (void)filler;
    }
    /// The answers of a new assay up to the TBP sheet: stream 1, molecular weights by
    /// correlation 2, the default cut ranges, and the stream's bulk data.
    static void answerUpToCurve(WindowFiller& filler)
    {
        filler.forms["STID"] = [](CMyRunView* v) {
            setText(v, "Id1", "1");
            click(v, "OK");
        };
        filler.forms["CORR"] = [](CMyRunView* v) {
            choose(v, "MwMethod", 2);
            click(v, "OK");
        };
        filler.sheets["RANG"] = confirm();
        filler.forms["BULK"] = [](CMyRunView* v) {
            choose(v, "Curve", 3);
            choose(v, "GravityType", 1);
            setText(v, "BulkGravity", "32");
            choose(v, "RateUnit", 1);
            setText(v, "TotalRate", "10200");
            setText(v, "WaterRate", "200");
            click(v, "OK");
        };
    }
    bool noAssayFiles() const
    {
        return !std::filesystem::exists(base("window") + ".CIP") &&
               !std::filesystem::exists(base("window") + ".CIQ");
    }

    tav::test::TempHome home;
    std::unique_ptr<tav::app::MainWindowSession> session;
    std::vector<std::string> boxes;
};

TEST_F(AssayInputWindow, TypedAssayIsWrittenAsTheJobToolWritesItAndCharacterised)
{
    QAction* item = frame().FindMenuCommand(40070);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Distillation &Curves");
    {
        WindowFiller filler;
        answerUpToCurve(filler);
        filler.sheets["TBPV"] = typeRows(TbpPoints);
        filler.sheets["APIGV"] = confirm(); // no gravity curve
        std::vector<std::string> names;
        filler.sheets["Light Ends Analysis"] = [&names](QDialog* dialog, QTableWidget* table) {
            ASSERT_EQ(table->rowCount(), 6);
            for (int r = 0; r < 6; ++r) {
                names.push_back(table->verticalHeaderItem(r)->text().toStdString());
                table->item(r, 0)->setText(LightEnds[std::size_t(r)]);
            }
            EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Vol. %");
            EXPECT_TRUE(clickButton(dialog, "OK"));
        };
        filler.forms["@AS00"] = [](CMyRunView* v) { click(v, "Characterize"); };
        runCommand(filler);
        EXPECT_EQ(filler.seen,
                  (std::vector<std::string> {"STID", "CORR", "RANG", "BULK", "TBPV", "APIGV",
                                             "Light Ends Analysis", "@AS00"}));
        ASSERT_EQ(names.size(), 6u);
        EXPECT_EQ(names[0], "Water");
        EXPECT_EQ(names[5], "N-butane");
    }
    for (const std::string& b : boxes)
        ADD_FAILURE() << "message box: " << b;

    // The files are those the job tool writes for the same assay.
    const std::string cip = fileText(base("window") + ".CIP");
    ASSERT_FALSE(cip.empty());
    EXPECT_EQ(cip, fileText(base("tool") + ".CIP"));
    EXPECT_EQ(fileText(base("window") + ".CIQ"), fileText(base("tool") + ".CIQ"));

    // The job is characterised: the light ends, then the cuts 5001 upward, reported on the
    // screen report.
    EXPECT_FALSE(fileText(base("window") + "0.doc").empty());
    ASSERT_GT(nc, 6);
    EXPECT_EQ(idcom[5], 6);
    EXPECT_EQ(idcom[6], 5001);
    const int components = nc;

    // The job counts as changed; saved with the window closed, it runs from the command line.
    settle();
    EXPECT_TRUE(frame().JobDocuments()[0]->IsModified());
    frame().FrameOf(frame().JobDocuments()[0])->close();
    settle();
    ASSERT_TRUE(frame().JobDocuments().empty());
    const std::string out = home.path() + "/vq5.log";
    const std::string run = "TAVRINO_HOME=\"" + home.path() +
                            "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + home.path() +
                            "/jobs/window\" > \"" + out + "\" 2>&1";
    const int raw = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << fileText(out);
    ASSERT_TRUE(frame().OpenJobFile(base("window") + ".vqx"));
    settle();
    EXPECT_EQ(nc, components);
}

TEST_F(AssayInputWindow, CancelledOrUncorrectedEntryWritesNothing)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> rows; ///< typed into the TBP sheet
        const char* message; ///< in the box shown; nullptr: the menu is cancelled instead
    };
    const std::vector<Case> cases = {
        {"a falling curve",
         {{"10", "300"}, {"50", "250"}, {"90", "600"}},
         "stream 1: distillation temperature falls as the percent rises"},
        {"a percent above 100",
         {{"10", "300"}, {"50", "450"}, {"120", "600"}},
         "stream 1: distillation percent 120 lies outside 0 to 100"},
        {"no points", {}, "stream 1 has fewer than 3 distillation points"},
        {"the menu cancelled", {{"10", "300"}, {"50", "450"}, {"90", "600"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        WindowFiller filler;
        answerUpToCurve(filler);
        std::vector<std::string> expected = {"STID", "CORR", "RANG", "BULK", "TBPV"};
        // Counts the times the sheet is shown; it lives as long as the filler that reads it.
        int shown = 0;
        if (c.message) {
            // The sheet comes back with the fault; the user leaves it (Cancel).
            filler.sheets["TBPV"] = [&shown, rows = c.rows](QDialog* d, QTableWidget* t) {
                if (shown++ == 0)
                    typeRows(rows)(d, t);
                else
                    cancelSheet()(d, t);
            };
            expected.push_back("TBPV");
        } else {
            filler.sheets["TBPV"] = typeRows(c.rows);
            filler.sheets["APIGV"] = confirm();
            filler.sheets["Light Ends Analysis"] = confirm();
            filler.forms["@AS00"] = [](CMyRunView* v) { click(v, "Cancel"); };
            expected.insert(expected.end(), {"APIGV", "Light Ends Analysis", "@AS00"});
        }
        runCommand(filler);
        EXPECT_EQ(filler.seen, expected);
        if (c.message) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_TRUE(noAssayFiles());
        EXPECT_EQ(nc, 6) << "the job is unchanged";
    }
}

} // namespace assay_input_window_test
