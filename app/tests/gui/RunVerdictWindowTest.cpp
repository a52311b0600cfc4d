// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A run in which a unit fails, through the window's own commands: the status line says what
/// failed, never "Run completed."; the run's message window names the rule the unit broke; the
/// failed unit and the units downstream are coloured as not calculated; and their forms show
/// their results "not calculated" with the reason above them, never the last trial, as a job
/// never run shows them.
#include "app/gui/ReportView.h"
#include "app/tests/gui/MainWindowJob.h"
#include "basekit/SysSettings.h"
#include "engine/SimState.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/GroupCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/CMyServer.h"
#include "forms/FormDocument.h"
#include "forms/FormRunner.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"
#include "grids/StreamGrid.h"
#include "grids/gui/StreamEditorDlg.h"
#include "platform/Files.h"
#include "platform/Termination.h"
#include "plots/gui/ChartWindow.h"
#include "services/jobfiles/TlkFields.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "spreadsheet/Automation.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

// 100 lbmol/h of methane to n-butane at 30 bar (435.11 psia) "compressed" to 50 psia: the
// compressor breaks the pressure direction of its type; the drum after it and the valve after
// the drum are left without an inlet.
constexpr const char* FailingJob = "job FAILRUN\n"
                                   "components 2 3 4 6\nmodel 3 3\n"
                                   "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                   "unit 1 COMP in 1 out 2 label K-1 set 2=0 3=50 5=0.8\n"
                                   "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=430 4=0\n"
                                   "unit 3 VALV in 4 out 5 label LETDOWN set 2=20\n";

constexpr const char* BrokenRule =
    "breaks the invariant of its type: pressure direction: outlet stream 2 leaves the machine at "
    "50 psia below its inlet's 435.11";

/// What a unit's form showed: its note and the text of each number box, by variable.
struct ShownForm
{
    std::string note;
    std::map<int, std::string> boxes;
    /// The texts of its labels.
    std::set<std::string> labels;
    /// The number boxes that take no input.
    std::set<int> readOnly;
    /// The form was taller or wider than the screen and scrolled in its frame.
    bool scrolled = false;
};

class FailedRunWindowBase : public tav::test::MainWindowJob
{
protected:
    FailedRunWindowBase(std::string name, std::string description)
        : MainWindowJob(std::move(name), std::move(description))
    {}

    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        MainWindowJob::TearDown();
    }

    /// Opens unit `id`'s form with the unit command, as the user picks it, reads what it shows
    /// and closes it with OK (or Cancel).
    ShownForm unitForm(int id, bool ok = true, const std::map<int, std::string>& typed = {})
    {
        InitVQXDlgDLL();
        ShownForm shown;
        bool read = false;
        int waited = 0;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (CHyperModalFrame::m_stackOfModals.empty())
                return;
            CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
            // A form that OK left open (it refused what it showed) is closed, so that the test
            // ends.
            if (read) {
                if (++waited == 100) {
                    ADD_FAILURE() << "OK left the form of unit " << id
                                  << " open: " << testing::PrintToString(boxes);
                    frame->close();
                }
                return;
            }
            CMyRunView* form = frame->view();
            if (!frame->isVisible() || !form || QApplication::activeModalWidget() != nullptr)
                return;
            read = true;
            if (auto* note = form->findChild<QLabel*>(QStringLiteral("formNote")))
                shown.note = note->text().toStdString();
            for (const QLabel* label : form->findChildren<QLabel*>())
                shown.labels.insert(label->text().toStdString());
            shown.scrolled = frame->findChild<QWidget*>(QStringLiteral("formScroll")) != nullptr;
            QPushButton* button = nullptr;
            for (const auto& object : form->runObjects()) {
                if (auto* box = qobject_cast<QLineEdit*>(object->control())) {
                    shown.boxes[object->valueId()] = box->text().toStdString();
                    if (box->isReadOnly())
                        shown.readOnly.insert(object->valueId());
                    if (const auto value = typed.find(object->valueId()); value != typed.end())
                        box->setText(QString::fromStdString(value->second));
                }
                auto* push = qobject_cast<QPushButton*>(object->control());
                if (push &&
                    tav::formButtonType(object->item()) == (ok ? tav::BtnOk : tav::BtnCancel))
                    button = push;
            }
            if (button)
                button->click();
            else
                frame->close();
        });
        poll.start();
        EXPECT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, std::to_string(id)),
                  1);
        poll.stop();
        QApplication::processEvents();
        // The other forms (the run's message window) run headless again.
        tav::setFormRunner(&tav::headlessFormRunner());
        EXPECT_TRUE(read) << "no form of unit " << id << " opened";
        return shown;
    }

    /// Stream Properties > All Streams, as the user picks it: each stream's molar flow as the
    /// pane prints it ("not calculated" for one it holds no result of), by stream; `pane` takes
    /// the pane's text.
    std::map<int, std::string> allStreamsMolarFlows(std::string* pane = nullptr)
    {
        std::map<int, std::string> flows;
        EXPECT_TRUE(session->frame->OnCommand(tav::PropertiesAllCommand));
        QApplication::processEvents();
        auto* shown =
            dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow());
        if (!shown) {
            ADD_FAILURE() << "no All Streams pane";
            return flows;
        }
        const std::string text = shown->text()->toPlainText().toStdString();
        if (pane)
            *pane = text;
        std::istringstream lines(text);
        std::vector<int> ids;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Stream ID", 0) == 0) {
                std::istringstream heads(line.substr(9));
                ids.clear();
                for (int id = 0; heads >> id;)
                    ids.push_back(id);
            } else if (line.rfind("Molar flow lbmol/h", 0) == 0) {
                std::string cells = line.substr(18);
                for (int id : ids) {
                    cells.erase(0, cells.find_first_not_of(' '));
                    const std::size_t end = cells.rfind("not calculated", 0) == 0
                                                ? std::strlen("not calculated")
                                                : cells.find(' ');
                    flows.emplace(id, cells.substr(0, end));
                    cells.erase(0, end);
                }
            }
        }
        return flows;
    }

    /// The text of the Convergence view, written anew by its command.
    std::string convergenceView()
    {
        EXPECT_TRUE(session->frame->OnCommand(tav::ConvergenceViewCommand));
        QApplication::processEvents();
        auto* view =
            dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow());
        EXPECT_NE(view, nullptr);
        return view ? view->text()->toPlainText().toStdString() : std::string();
    }

    /// The colour of unit `id`'s ID box (0x00BBGGRR).
    unsigned idBoxColour(int id)
    {
        CLoggerDoc* job = session->frame->JobDocuments().front();
        auto* root = dynamic_cast<DI_Composite*>(job->GetComponent());
        for (POSITION pos = root ? root->GetHeadPosition() : nullptr; pos;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
            if (symbol && symbol->GetName().find("unit_id") != std::string::npos &&
                std::atoi(symbol->GetIDString().c_str()) == id && symbol->GetGraphic() &&
                symbol->GetGraphic()->GetFgColor())
                return *symbol->GetGraphic()->GetFgColor();
        }
        ADD_FAILURE() << "no ID box of unit " << id;
        return 0;
    }
};

class FailedRunWindow : public FailedRunWindowBase
{
protected:
    FailedRunWindow()
        : FailedRunWindowBase("FAILRUN", FailingJob)
    {}
};

constexpr unsigned Red = 0x0000FFu;

TEST_F(FailedRunWindow, TheStatusLineTheMessagesAndTheColoursShowTheFailure)
{
    session->frame->SetStatusText(0, QString());
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_EQ(status, "Run ended with failures: 1 unit(s) ended with errors, 2 unit(s) were not "
                      "calculated.");
    // The run's message window names the unit and the rule, and the units left without inlet.
    const std::string messages = tav::formText(VarMsgText);
    const std::size_t compressor = messages.find("*** Equip.   1 K-1 ***");
    ASSERT_NE(compressor, std::string::npos) << messages;
    EXPECT_NE(messages.find(BrokenRule, compressor), std::string::npos) << messages;
    for (const char* downstream : {"*** Equip.   2 DRUM ***", "*** Equip.   3 LETDOWN ***"}) {
        const std::size_t at = messages.find(downstream);
        ASSERT_NE(at, std::string::npos) << downstream << "\n" << messages;
        EXPECT_NE(messages.find("Not calculated: its inlet stream", at), std::string::npos)
            << messages;
    }
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;

    // The stream grid of Edit Stream shows the compressor's outlet with no value at all, not
    // flows of 0; the feed keeps what it was given.
    std::vector<std::vector<std::string>> columns;
    tav::setStreamGridEditor([&columns](tav::StreamGrid& grid) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            columns.emplace_back();
            for (int r = tav::TemperatureRow; r < grid.rowCount(); ++r)
                columns.back().push_back(grid.cell(r, c));
        }
        return false;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1 2"), 1);
    tav::gui::installStreamGrid(); // the window's own grid again
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1], std::vector<std::string>(columns[1].size(), "")) << "stream 2";
    EXPECT_EQ(columns[0][tav::TotalFlowRow - tav::TemperatureRow], "100") << "stream 1";
}

// The status line's verdict is read whole at the window's first size and at 853 px: the panes
// beside it give way to its words, and every pane still shown shows its own text whole, none
// over another.
TEST_F(FailedRunWindow, TheStatusLinesVerdictFitsTheWindowsWidths)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const QString verdict = session->frame->StatusText(0);
    ASSERT_TRUE(verdict.startsWith(QStringLiteral("Run ended with failures: ")))
        << verdict.toStdString();
    QStatusBar* bar = session->frame->statusBar();
    for (const int width : {session->frame->width(), 853}) {
        SCOPED_TRACE(width);
        session->frame->resize(width, session->frame->height());
        QApplication::processEvents();
        ASSERT_EQ(session->frame->width(), width);
        std::vector<QLabel*> shown;
        for (QLabel* pane : bar->findChildren<QLabel*>())
            if (pane->isVisible())
                shown.push_back(pane);
        std::sort(shown.begin(), shown.end(), [bar](QLabel* a, QLabel* b) {
            return a->mapTo(bar, QPoint()).x() < b->mapTo(bar, QPoint()).x();
        });
        int right = 0;
        for (QLabel* pane : shown) {
            const QString text =
                pane->text() == verdict ? QStringLiteral("Run ended with failures") : pane->text();
            SCOPED_TRACE(pane->text().toStdString());
            const QFontMetrics metrics = pane->fontMetrics();
            // A framed label sets its text in by half an x.
            EXPECT_LE(metrics.horizontalAdvance(text) +
                          metrics.horizontalAdvance(QLatin1Char('x')) / 2,
                      pane->contentsRect().width());
            const int left = pane->mapTo(bar, QPoint()).x();
            EXPECT_GE(left, right) << "over the pane before it";
            right = left + pane->width();
        }
        EXPECT_LE(right, bar->width());
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [&](QLabel* p) { return p->text() == verdict; }),
                  shown.end());
    }
}

// A run of the failing unit alone says it failed, by that unit's error (the other units, not
// run, are not counted against it).
TEST_F(FailedRunWindow, ARunOfPickedUnitsSaysWhetherTheyFailed)
{
    session->frame->SetStatusText(0, QString());
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1"), 1);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) ended with errors.");
}

// After the failed run, the drum run alone reads the compressor's outlet, which holds no answer:
// the drum is left not calculated, naming the compressor, as the whole run leaves it; it is not
// a drum fed no flow, its duty no 0 and the run not "completed".
TEST_F(FailedRunWindow, ARunOfAUnitBelowAFailedOneLeavesItNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    session->frame->SetStatusText(0, QStringLiteral("Run completed."));
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2"), 1);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) were not calculated.");
    const std::string messages = tav::formText(VarMsgText);
    const std::size_t drum = messages.find("*** Equip.   2 DRUM ***");
    ASSERT_NE(drum, std::string::npos) << messages;
    EXPECT_NE(messages.find("Not calculated: its inlet stream 2 was not calculated, for a failure "
                            "upstream: ",
                            drum),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("unit 1 (K-1)", drum), std::string::npos) << messages;
    EXPECT_EQ(messages.find("fed no flow"), std::string::npos) << messages;
    EXPECT_EQ(idBoxColour(2), Red);
    for (int item : {2, 3, 100003, 100004, 100005}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << item << ":\n" << tip;
    }
    for (short id : {3, 4, 5}) {
        SBUFFER out {};
        ASSERT_EQ(Get_Stream_Rec(&out, id), 0);
        EXPECT_TRUE(streamNotCalculated(out)) << "stream " << id;
    }
    const ShownForm form = unitForm(2);
    EXPECT_EQ(form.boxes.at(6004), "not calculated"); // its duty
    EXPECT_NE(form.note.find("K-1"), std::string::npos) << form.note;
}

// A mixer fed 100 lbmol/h through a valve that fails (it is asked to raise the pressure from 300
// to 400 psia) and 40 lbmol/h through a heater: run alone after the failed run, the mixer does
// not give the heater's 40 lbmol/h as its product.
class FailedFeedOfAMixerWindow : public FailedRunWindowBase
{
protected:
    FailedFeedOfAMixerWindow()
        : FailedRunWindowBase("MIXFAIL",
                              "job MIXFAIL\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 100F P 300psia flows 30 25 25 20\n"
                              "stream 2 T 100F P 300psia flows 10 10 10 10\n"
                              "unit 1 VALV in 1 out 3 label BADVALVE set 2=400\n"
                              "unit 2 HTXR in 2 out 4 label HEATER set 4=660\n"
                              "unit 3 MIXE in 3 4 out 5 label MIX\n")
    {}
};

TEST_F(FailedFeedOfAMixerWindow, TheMixerRunAloneIsNotCalculatedFromTheFailedValve)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(session->frame->StatusText(0).toStdString().rfind("Run ended with failures", 0), 0u);
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "3"), 1);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) were not calculated.");
    SBUFFER product {};
    ASSERT_EQ(Get_Stream_Rec(&product, 5), 0);
    EXPECT_TRUE(streamNotCalculated(product));
    EXPECT_GT(std::fabs(product.total_flow - 40.0f), 1.0f); // the heater's feed alone
    EXPECT_EQ(idBoxColour(3), Red);
    const std::string tip = tav::FlowsheetTooltipText(3);
    EXPECT_EQ(tip.rfind("Not calculated: its inlet stream 3 was not calculated, for a failure", 0),
              0u)
        << tip;
    EXPECT_NE(tip.find("unit 1 (BADVALVE)"), std::string::npos) << tip;
    EXPECT_EQ(tav::FlowsheetTooltipText(100005).rfind("Not calculated: ", 0), 0u)
        << tav::FlowsheetTooltipText(100005);
    // The heater, run with it, is calculated; the mixer still waits for the valve.
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2 3"), 1);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) were not calculated.");
    EXPECT_EQ(tav::FlowsheetTooltipText(2).rfind("Not ", 0), std::string::npos)
        << tav::FlowsheetTooltipText(2);
    ASSERT_EQ(Get_Stream_Rec(&product, 5), 0);
    EXPECT_TRUE(streamNotCalculated(product));
}

// A heater asked for 3 R fails (no property model holds there), and the drum after it, flashed
// from that trial, would fail by its own message: it is left not calculated, for the failure
// upstream, as every unit after a failed one is.
class FailedHeaterWindow : public FailedRunWindowBase
{
protected:
    FailedHeaterWindow()
        : FailedRunWindowBase("COLDHTR",
                              "job COLDHTR\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 50F P 300psia flows 1 5 50 44\n"
                              "unit 1 HTXR in 1 out 2 label HEATER set 4=3\n"
                              "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=150 4=0\n")
    {}
};

TEST_F(FailedHeaterWindow, TheDrumAfterTheFailedHeaterIsNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) ended with errors, 1 unit(s) were not "
              "calculated.");
    const std::string messages = tav::formText(VarMsgText);
    const std::size_t drum = messages.find("*** Equip.   2 DRUM ***");
    ASSERT_NE(drum, std::string::npos) << messages;
    EXPECT_NE(messages.find("Not calculated: its inlet stream 2 was not calculated, for a failure "
                            "upstream: ",
                            drum),
              std::string::npos)
        << messages;
    EXPECT_EQ(messages.find("unit 2 (DRUM) ended with an error"), std::string::npos) << messages;
    for (int id : {1, 2})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    EXPECT_EQ(unitForm(2).boxes.at(6004), "not calculated"); // its duty
}

// A heater and the drum after it, run whole; the heater's outlet temperature is then edited on
// its form and the heater alone is run: the drum, not run, waits for a calculation. Its box is
// drawn as its form judges it (not calculated), and the status line names it.
class EditedHeaterWindow : public FailedRunWindowBase
{
protected:
    EditedHeaterWindow()
        : FailedRunWindowBase("HTRDRUM",
                              "job HTRDRUM\ncomponents methane ethane propane n-butane\n"
                              "model SRK SRK\nunits SI\n"
                              "stream 1 T -60C P 3MPa flows kmol/h 30 25 25 20\n"
                              "unit 1 HTXR in 1 out 2 label HEATER set 4=-5C\n"
                              "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=3MPa 4=0\n")
    {}
};

TEST_F(EditedHeaterWindow, TheDrumNotRunAfterTheHeaterIsDrawnAsItsFormJudgesIt)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(session->frame->StatusText(0).toStdString().find("Run completed."),
              std::string::npos);
    ASSERT_NE(idBoxColour(2), Red);
    // -5 C to 10 C on the heater's form: both units wait for a calculation.
    EXPECT_EQ(unitForm(1, true, {{6003, "10"}}).boxes.count(6003), 1u);
    ASSERT_EQ(idBoxColour(2), Red);
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1"), 1);
    QApplication::processEvents();
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_NE(status.find("Run completed. Left not calculated: unit 2 (DRUM)."), std::string::npos)
        << status;
    EXPECT_NE(idBoxColour(1), Red);
    EXPECT_EQ(idBoxColour(2), Red);
    const ShownForm drum = unitForm(2);
    EXPECT_EQ(drum.boxes.at(6004), "not calculated"); // its duty
    EXPECT_NE(drum.note.find("has not been calculated"), std::string::npos) << drum.note;
    EXPECT_EQ(idBoxColour(2), Red);
    // The run's summary says what the status line says, never that the run ended normally.
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("* Run completed. Left not calculated: unit 2 (DRUM)."),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("Normal termination."), std::string::npos) << summary;
}

// A run the input check refuses (the cooler is given no outlet condition) calculates nothing: the
// status line says so, not what the line said before.
class RefusedRunWindow : public FailedRunWindowBase
{
protected:
    RefusedRunWindow()
        : FailedRunWindowBase("REFUSED",
                              "job REFUSED\ncomponents 2 3 4\nmodel 3 3\n"
                              "stream 1 T 300K P 100psia flows 10 10 10\n"
                              "unit 1 HTXR in 1 out 2 label COOLER\n"
                              "unit 2 FLAS in 2 out 3 4 label DRUM set 2=0\n")
    {}
};

TEST_F(RefusedRunWindow, TheStatusLineSaysTheCheckStoppedTheRun)
{
    const std::string refused = "The input data check stopped the run; nothing was calculated.";
    session->frame->SetStatusText(0, QStringLiteral("Run completed."));
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), refused);
    // The units' and streams' tips say that nothing of them was calculated.
    for (int item : {1, 2, 100002, 100003}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << item << ":\n" << tip;
    }
    session->frame->SetStatusText(0, QStringLiteral("Run completed."));
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1 2"), 1);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), refused);
}

// A heater whose feed carries no flow has nothing to calculate: Run All refuses it as the run
// without a window does, with a box and the status line, and calculates nothing.
class NoFlowRunWindow : public FailedRunWindowBase
{
protected:
    NoFlowRunWindow()
        : FailedRunWindowBase("NOFLOW",
                              "job NOFLOW\ncomponents 2 3\nmodel 3 3\n"
                              "stream 1 T 100F P 300psia flows 0 0\n"
                              "unit 1 HTXR in 1 out 2 label H1 set 4=600\n")
    {}
};

TEST_F(NoFlowRunWindow, RunAllIsRefusedAsTheRunWithoutAWindowRefusesIt)
{
    const std::string said =
        "No stream carries any flow (feed stream(s) 1 have no flow); nothing was run.";
    boxes.clear();
    session->frame->SetStatusText(0, QStringLiteral("Run completed."));
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "Run refused: " + said);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), said), boxes.end())
        << testing::PrintToString(boxes);
    EXPECT_EQ(tav::FlowsheetTooltipText(1).rfind("Not calculated", 0), 0u)
        << tav::FlowsheetTooltipText(1);
}

// A recycle loop (mixer, heater, drum, splitter, cut stream 7) allowed 2 passes, far too few: its
// units hold the last pass's trial, which every place shows as not converged, with why.
class UnconvergedLoopWindow : public FailedRunWindowBase
{
protected:
    UnconvergedLoopWindow()
        : FailedRunWindowBase("LOOPNC",
                              "job LOOPNC\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                              "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                              "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                              "unit 2 HTXR in 2 out 3 label HEATER set 4=450\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                              "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.1 4=0.9\n"
                              "unit 5 HTXR in 6 out 8 label TRIM set 4=600\n"
                              "cut 7\nconvergence passes 2 tolerance 1e-6\n")
    {}
};

TEST_F(UnconvergedLoopWindow, TheLoopsUnitsShowTheirNumbersAsNotConverged)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_NE(status.find("the calculation did not converge"), std::string::npos) << status;
    for (int id : {1, 2, 3, 4, 5})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    const char* why = "Not converged: the recycle loop of units 1, 2, 3, 4 did not converge in 2 "
                      "passes";
    // The tips of the loop's units and streams, and of the heater after it (calculated from the
    // last pass) and its outlet, say so above the numbers.
    for (int item : {2, 4, 5, 100005, 100007, 100008}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not converged: ", 0), 0u) << item << ":\n" << tip;
        EXPECT_NE(tip.find("units 1, 2, 3, 4 did not"), std::string::npos) << item << ":\n" << tip;
    }
    const ShownForm trim = unitForm(5);
    EXPECT_NE(trim.note.find("Not converged: its inlet stream 6 is the last pass of a loop that "
                             "did not converge: the recycle loop of units 1, 2, 3, 4"),
              std::string::npos)
        << trim.note;
    for (int id : {1, 2}) {
        const ShownForm form = unitForm(id);
        EXPECT_NE(form.note.find(why), std::string::npos) << "unit " << id << ": " << form.note;
        if (id == 2) {
            // The heater's duty is the last pass's trial: not shown as a result.
            bool hidden = false;
            for (const auto& [variable, text] : form.boxes)
                hidden = hidden || text == "not calculated";
            EXPECT_TRUE(hidden) << testing::PrintToString(form.boxes);
        }
    }
    // Results > Stream Compositions and Stream Properties > All Streams say what the report
    // says: the values are the last pass of a loop that did not converge, each stream of the
    // loop and after it marked so in its column (the feed, 1, is a result).
    for (unsigned command : {tav::CompositionsAllCommand, tav::PropertiesAllCommand}) {
        ASSERT_TRUE(session->frame->OnCommand(command));
        QApplication::processEvents();
        auto* shown =
            dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow());
        ASSERT_NE(shown, nullptr) << command;
        const std::string text = shown->text()->toPlainText().toStdString();
        EXPECT_NE(text.find("*** The streams below hold the last pass of a recycle loop that did "
                            "not converge"),
                  std::string::npos)
            << command << ":\n"
            << text;
        // Every stream but the feed is marked, whichever block of columns it stands in.
        std::size_t marked = 0;
        for (std::size_t at = text.find("\nStatus "); at != std::string::npos;
             at = text.find("\nStatus ", at + 1)) {
            const std::string row = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
            for (std::size_t m = row.find("not converged"); m != std::string::npos;
                 m = row.find("not converged", m + 1))
                ++marked;
        }
        EXPECT_EQ(marked, 7u) << command << ":\n" << text;
    }
    // The stream form (a stream's double-click) on the feed, the drum's vapour and the trim
    // heater's outlet says so under each stream's number; the feed is a result.
    std::vector<std::string> headers;
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &headers] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* grid = dynamic_cast<tav::gui::StreamEditorDlg*>(w);
                grid && grid->isVisible()) {
                timer->stop();
                timer->deleteLater();
                for (int c = 0; c < grid->table()->columnCount(); ++c)
                    headers.push_back(grid->table()->horizontalHeaderItem(c)->text().toStdString());
                grid->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                return;
            }
    });
    timer->start();
    const short shown[] = {1, 4, 8};
    (void)Ed_Str(shown, 3);
    EXPECT_EQ(headers, (std::vector<std::string> {"Stream 1", "Stream 4\nnot converged",
                                                  "Stream 8\nnot converged"}));
}

// Methane and hydrogen sulfide (20 and 80 kmol/h) at 200 K and 5 MPa are vapour by a fraction of
// 0.0966, which the pump refuses: its outlet stream 2 is not calculated. The heater after it read
// that trial, and while it calculated, stream 2's liquid density was found beyond its model's
// accuracy; the run takes that warning back. The window's message lines, its Messages box and
// ErrSum.Txt never show it; they all name the pump's broken rule.
class TrialWarningWindow : public FailedRunWindowBase
{
protected:
    TrialWarningWindow()
        : FailedRunWindowBase("PUMPV",
                              "job PUMPV\ncomponents methane \"hydrogen sulfide\"\nmodel PR PR\n"
                              "stream 1 T 200K P 5MPa flows kmol/h 20 80\n"
                              "unit 1 PUMP in 1 out 2 set 2=40MPa 4=1\n"
                              "unit 2 HTXR in 2 out 3 set 4=150\n")
    {}
};

TEST_F(TrialWarningWindow, NoPlaceShowsAWarningOfTheTrial)
{
    std::string lines;
    session->host->setMessageSink(
        [&lines](std::string_view line) { lines += std::string(line) + "\n"; });
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    session->host->setMessageSink(nullptr);
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    const std::string messages = tav::formText(VarMsgText);
    const std::pair<const char*, const std::string*> places[] = {
        {"lines", &lines}, {"Messages box", &messages}, {"ErrSum.Txt", &summary}};
    for (const auto& [place, text] : places) {
        EXPECT_EQ(text->find("Stream 2 (an outlet of unit 1)"), std::string::npos) << place << ":\n"
                                                                                   << *text;
        EXPECT_NE(text->find("inlet stream 1 is vapour by a fraction of 0.0965"), std::string::npos)
            << place << ":\n"
            << *text;
    }
}

// A drum given 150 psia and 700 R, fed at 100 psia and 559.67 R: heated to all vapour, it takes
// enough entropy with its heat to pay for the rise, and its answer stands, with the warning that
// no machine raises the pressure (the same rise at the feed's temperature breaks the second law).
// The window's verdict is the run's: the status line says it completed with warnings, the Messages
// box lists the drum with its warning, its ID box is coloured as a warning (not red, not left
// white) and its tip says the warning above its numbers.
class WarnedDrumWindow : public FailedRunWindowBase
{
protected:
    WarnedDrumWindow()
        : FailedRunWindowBase("WARNED",
                              "job WARNED\ncomponents propane n-butane\nmodel SRK SRK\n"
                              "stream 1 T 100F P 100psia flows 50 50\n"
                              "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=700 4=150\n")
    {}
};

TEST_F(WarnedDrumWindow, TheWindowSaysTheRunsWarnings)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run completed with warnings (1): the Messages box lists them.");
    const char* warning = "Warning: unit 1 (DRUM) (FLAS) gives outlet stream 2 150 psia, above "
                          "its feeds' highest 100 psia";
    const std::string messages = tav::formText(VarMsgText);
    const std::size_t drum = messages.find("*** Equip.   1 DRUM ***");
    ASSERT_NE(drum, std::string::npos) << messages;
    EXPECT_NE(messages.find(warning, drum), std::string::npos) << messages;
    // Coloured (an ID box left white has no colour of its own), not as a failure.
    EXPECT_NE(idBoxColour(1), Red);
    const std::string tip = tav::FlowsheetTooltipText(1);
    EXPECT_EQ(tip.rfind("Warning: unit 1 (DRUM) (FLAS) gives outlet stream 2 150 psia", 0), 0u)
        << tip;
}

// The same loop run by `VQ5 /R`, then opened in the window: the job's last run did not
// converge, and the window says so of its units and streams as right after a run of its own.
class UnconvergedLoopReopened : public UnconvergedLoopWindow
{
protected:
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("LOOPNC"), 1 << 8); }
};

TEST_F(UnconvergedLoopReopened, TheWindowShowsTheLastRunAsNotConverged)
{
    for (int item : {2, 100005, 100008}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not converged: ", 0), 0u) << item << ":\n" << tip;
    }
    for (int id : {1, 5})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    ASSERT_TRUE(session->frame->OnCommand(tav::CompositionsAllCommand));
    QApplication::processEvents();
    auto* shown =
        dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow());
    ASSERT_NE(shown, nullptr);
    const std::string text = shown->text()->toPlainText().toStdString();
    EXPECT_NE(text.find("\nStatus "), std::string::npos) << text;
    EXPECT_NE(text.find("*** The streams below hold the last pass of a recycle loop that did not "
                        "converge"),
              std::string::npos)
        << text;
}

// A unit that fails by its own message (a divider asked for 500 of the 100 lbmol/h it is fed):
// the status line, the message window with the unit's own words, the colours and the form of a
// compressor downstream say so as for a broken rule.
class OwnMessageFailureWindow : public FailedRunWindowBase
{
protected:
    OwnMessageFailureWindow()
        : FailedRunWindowBase("FAILJ",
                              "job FAILJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                              "unit 1 DIVI in 1 out 2 3 label SPLIT set 2=1 3=500 4=0\n"
                              "unit 2 FLAS in 2 out 4 5 label DRUM set 2=5 3=430 4=0\n"
                              "unit 3 COMP in 3 out 6 label K-1 set 2=0 3=600 5=0.8\n")
    {}
};

TEST_F(OwnMessageFailureWindow, EveryPlaceNamesTheUnitsOwnFailure)
{
    const char* said = "the outlet flows specified add up to 500 lbmol/h, more than its inlet flow "
                       "of 100 lbmol/h";
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) ended with errors, 2 unit(s) were not "
              "calculated.");
    const std::string messages = tav::formText(VarMsgText);
    EXPECT_NE(messages.find(said, messages.find("*** Equip.   1 SPLIT ***")), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("Not calculated: its inlet stream 3 was not calculated",
                            messages.find("*** Equip.   3 K-1 ***")),
              std::string::npos)
        << messages;
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    const ShownForm compressor = unitForm(3);
    for (int variable : {6005, 6007, 6012})
        EXPECT_EQ(compressor.boxes.at(variable), "not calculated") << "variable " << variable;
    EXPECT_EQ(compressor.boxes.at(6002), "600");
    EXPECT_NE(compressor.note.find(said), std::string::npos) << compressor.note;
}

// A distillation column after a compressor that "compresses" its 300 psia feed to 200 psia: the
// column waits for its inlet, and its form's results (the duties, the reflux) read "not
// calculated", never those of the trial it ran on the compressor's outlet.
class ColumnAfterAFailedUnitWindow : public FailedRunWindowBase
{
protected:
    ColumnAfterAFailedUnitWindow()
        : FailedRunWindowBase("COLJ",
                              "job COLJ\ncomponents 6 34\nmodel 3 3\n"
                              "stream 1 T 350K P 300psia flows 100 100\n"
                              "unit 1 COMP in 1 out 2 label K-1 set 2=0 3=200 5=0.8\n"
                              "unit 2 TOWR in 2 out 3 4 label SPLITTER set 2=10 3=5 "
                              "12=14.7 13=0.1 14=0.8 15=1 16=7 17=0.95 18=1 21=7 22=0.95 "
                              "23=2\n")
    {}
};

TEST_F(ColumnAfterAFailedUnitWindow, TheColumnsResultsReadNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(idBoxColour(2), Red);
    InitVQXDlgDLL();
    std::map<std::string, std::string> shown;
    std::string note;
    bool read = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (read || CHyperModalFrame::m_stackOfModals.empty())
            return;
        CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
        if (!frame->isVisible() || QApplication::activeModalWidget() != nullptr)
            return;
        read = true;
        for (const char* name : {"Stages", "Qc", "Qr", "RRcalc", "Reflux"})
            if (auto* box = frame->findChild<QLineEdit*>(QString::fromLatin1(name)))
                shown[name] = box->text().toStdString();
        if (auto* said = frame->findChild<QLabel*>(QStringLiteral("formNote")))
            note = said->text().toStdString();
        frame->close();
    });
    poll.start();
    EXPECT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
    poll.stop();
    tav::setFormRunner(&tav::headlessFormRunner());
    ASSERT_TRUE(read);
    EXPECT_EQ(shown, (std::map<std::string, std::string> {{"Stages", "10"},
                                                          {"Qc", "not calculated"},
                                                          {"Qr", "not calculated"},
                                                          {"RRcalc", "not calculated"},
                                                          {"Reflux", "not calculated"}}));
    EXPECT_NE(note.find("Its inlet stream 2 was not calculated, for a failure upstream"),
              std::string::npos)
        << note;
}

/// The report view a picking command opened on unit `unit`.
tav::app::ReportView*
pickedReport(tav::app::MainWindowSession& session, unsigned command, const std::string& unit)
{
    EXPECT_EQ(tav::test::runPicking(session, command, unit), 1) << command;
    return dynamic_cast<tav::app::ReportView*>(session.frame->GetMDIArea()->activeSubWindow());
}

/// The stages of a tray report: its lines that begin with a stage number and a value.
std::size_t stageRows(const std::string& text)
{
    std::istringstream lines(text);
    std::set<int> stages;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        int stage = 0;
        double value = 0.0;
        if (cells >> stage >> value && stage >= 1)
            stages.insert(stage);
    }
    return stages.size();
}

// The column views (tray compositions, tower profile, tray properties) of the column left
// without its inlet print "not calculated" with the failure upstream, never the profile of the
// trial it ran on the compressor's outlet.
TEST_F(ColumnAfterAFailedUnitWindow, TheColumnViewsSayItIsNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    for (unsigned command :
         {tav::TrayCompositionsCommand, tav::TowerProfileViewCommand, tav::TrayPropertiesCommand}) {
        tav::app::ReportView* view = pickedReport(*session, command, "2");
        ASSERT_NE(view, nullptr) << command;
        std::string text = view->text()->toPlainText().toStdString();
        EXPECT_EQ(stageRows(text), 0u) << command << ":\n" << text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        EXPECT_NE(text.find("Not calculated: its inlet stream 2 was not calculated, for a failure "
                            "upstream"),
                  std::string::npos)
            << command << ":\n"
            << text;
        EXPECT_NE(text.find("pressure direction"), std::string::npos) << command << ":\n" << text;
    }
}

// The same column fed directly, run: its open tray properties view lists its ten stages; the
// feed edited (100 lbmol/h of the first component made 120), the view says the column has not
// been calculated since; the next run brings the ten stages back.
class ColumnWindow : public FailedRunWindowBase
{
protected:
    ColumnWindow()
        : FailedRunWindowBase("COLW",
                              "job COLW\ncomponents 6 34\nmodel 3 3\n"
                              "stream 1 T 350K P 300psia flows 100 100\n"
                              "unit 1 TOWR in 1 out 2 3 label SPLITTER set 2=10 3=5 "
                              "12=14.7 13=0.1 14=0.8 15=1 16=7 17=0.95 18=1 21=7 22=0.95 "
                              "23=2\n")
    {}
};

TEST_F(ColumnWindow, TheOpenTrayViewFollowsTheEditAndTheRun)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    QPointer<tav::app::ReportView> view(pickedReport(*session, tav::TrayPropertiesCommand, "1"));
    ASSERT_TRUE(view);
    const auto text = [&view] {
        return view ? view->text()->toPlainText().toStdString() : std::string();
    };
    EXPECT_EQ(stageRows(text()), 10u) << text();
    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::FirstFlowRow, 0, "120");
        return true;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
    tav::gui::installStreamGrid();
    EXPECT_EQ(stageRows(text()), 0u) << text();
    EXPECT_NE(text().find("has not been calculated since"), std::string::npos) << text();
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(text().find("Not calculated"), std::string::npos) << text();
    EXPECT_EQ(stageRows(text()), 10u) << text();
}

// Before the run (a job never run) and after it, the compressor's results read "not calculated",
// never the 0 its record holds nor the trial's work; its given outlet pressure shows as given;
// OK on the form keeps the record as it was. The drum downstream says which failure left it
// without its inlet.
TEST_F(FailedRunWindow, FormsShowTheResultsNotCalculatedWithTheReason)
{
    const std::string notCalculated = "not calculated";
    const ShownForm fresh = unitForm(1);
    EXPECT_EQ(fresh.boxes.at(6007), notCalculated); // isentropic work
    EXPECT_EQ(fresh.boxes.at(6005), notCalculated); // work, a result in mode 0
    EXPECT_EQ(fresh.boxes.at(6002), "50");          // the outlet pressure given
    EXPECT_NE(fresh.note.find("Results of the last run: not calculated"), std::string::npos)
        << fresh.note;
    EXPECT_NE(fresh.note.find("has not been calculated"), std::string::npos) << fresh.note;
    // The drum after it waits for the compressor, which never failed.
    const ShownForm waiting = unitForm(2);
    EXPECT_EQ(waiting.boxes.at(6004), notCalculated);
    EXPECT_NE(waiting.note.find("Its inlet stream 2 was not calculated: unit 1 (K-1) has not been "
                                "calculated since"),
              std::string::npos)
        << waiting.note;

    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EBUFFER before {};
    ASSERT_EQ(Get_Unit_Rec(&before, 1), 0);
    // The failed trial's work is not kept: the record holds the work it held before the run.
    EXPECT_EQ(before.params[5], 0.0f);
    const ShownForm failed = unitForm(1);
    for (int variable : {6005, 6007, 6012})
        EXPECT_EQ(failed.boxes.at(variable), notCalculated) << "variable " << variable;
    EXPECT_NE(failed.note.find(BrokenRule), std::string::npos) << failed.note;
    EBUFFER after {};
    ASSERT_EQ(Get_Unit_Rec(&after, 1), 0);
    EXPECT_EQ(std::memcmp(before.params, after.params, sizeof before.params), 0);
    EXPECT_EQ(after.run_error, before.run_error);

    const ShownForm drum = unitForm(2);
    EXPECT_EQ(drum.boxes.at(6004), notCalculated); // its duty
    EXPECT_NE(drum.note.find("Its inlet stream 2 was not calculated, for a failure upstream"),
              std::string::npos)
        << drum.note;
    EXPECT_NE(drum.note.find(BrokenRule), std::string::npos) << drum.note;
}

// After the failed run, a run of the drum alone leaves the compressor as that run left it: its
// form, the drum's form and the new run summary name the rule the compressor broke, in the same
// session and in the job's folder opened afresh (a copy, as a crash leaves it), never the
// generic failure of its status alone.
TEST_F(FailedRunWindow, ARunOfAUnitBelowKeepsTheRuleTheFailedUnitBroke)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string copy = home.path() + "/jobs/FAILCOPY";
    ASSERT_EQ(std::system(("cd / && cp -a '" + folder + "' '" + copy + "' && rm -f '" + copy +
                           "/.FAILRUN.lock'")
                              .c_str()),
              0);
    for (const std::string& job : {folder, copy}) {
        SCOPED_TRACE(job);
        if (job == copy) {
            ASSERT_TRUE(session->frame->OpenJobFile(copy + "/FAILRUN.vqx"));
            QApplication::processEvents();
        }
        ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2"), 1);
        std::string summary;
        ASSERT_TRUE(tav::readFile(job + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find(std::string("* Error: unit 1 (K-1) (COMP) ") + BrokenRule),
                  std::string::npos)
            << summary;
        const std::size_t drum = summary.find("* Equip.   2: Not calculated: ");
        ASSERT_NE(drum, std::string::npos) << summary;
        EXPECT_NE(summary.find(BrokenRule, drum), std::string::npos) << summary;
        EXPECT_NE(unitForm(1).note.find(BrokenRule), std::string::npos);
        EXPECT_NE(unitForm(2).note.find(BrokenRule), std::string::npos);
    }
}

// A pump raising 10 lbmol/h of water at 60.33 F from 100 to 200 psia: its head is the rise over
// the liquid's density, 100 psi x 144 / 62.37 lb/ft3 = 230.9 ft. The available NPSH is a
// result only when asked for: not asked, its box reads not calculated, never 0; asked, it is
// (100 - 0.2563 psia, the vapour pressure of water at 60 F) x 144 / 62.37 = 230.3 ft.
class PumpWindow : public FailedRunWindowBase
{
protected:
    PumpWindow()
        : FailedRunWindowBase("PUMPRUN",
                              "job PUMPRUN\ncomponents water\nmodel 3 3\n"
                              "stream 1 T 520 P 100 flows 10\n"
                              "unit 1 PUMP in 1 out 2 label P-1 set 2=200\n")
    {}
};

TEST_F(PumpWindow, TheAvailableNpshIsNotCalculatedUnlessAskedFor)
{
    const struct
    {
        const char* asked;
        double npsh; ///< ft; not a number: not calculated
    } cases[] = {{"0", std::nan("")}, {"1", 230.3}, {"0", std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        unitForm(1, true, {{6030, c.asked}});
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        const ShownForm form = unitForm(1);
        EXPECT_NEAR(std::atof(form.boxes.at(6006).c_str()), 230.9, 0.005 * 230.9); // head, ft
        if (std::isnan(c.npsh))
            EXPECT_EQ(form.boxes.at(6009), "not calculated");
        else
            EXPECT_NEAR(std::atof(form.boxes.at(6009).c_str()), c.npsh, 0.005 * c.npsh);
    }
}

// A valve on a feed of 30 + 20 lbmol/h: closed, it keeps the whole feed back (50 lbmol/h);
// open, it keeps nothing back by being closed, and its form reads that result "not calculated".
class ValveStateWindow : public FailedRunWindowBase
{
protected:
    ValveStateWindow()
        : FailedRunWindowBase("VALVRUN",
                              "job VALVRUN\ncomponents 2 3\nmodel 3 3\n"
                              "stream 1 T 540 P 300 flows 30 20\n"
                              "unit 1 VALV in 1 out 2 label V-1 set 2=100\n")
    {}
};

TEST_F(ValveStateWindow, TheFlowKeptIsAResultOfAClosedValveOnly)
{
    const struct
    {
        const char* state;
        double kept; ///< lbmol/h; not a number: not calculated
    } cases[] = {{"0", std::nan("")}, {"1", 50.0}, {"0", std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        unitForm(1, true, {{6005, c.state}});
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        const ShownForm form = unitForm(1);
        if (std::isnan(c.kept))
            EXPECT_EQ(form.boxes.at(6006), "not calculated");
        else
            EXPECT_NEAR(std::atof(form.boxes.at(6006).c_str()), c.kept, 1e-3 * c.kept);
    }
}

/// Runs the forms headless; once, when the run's message box is about to show `said`, calls
/// `atBox` first (as a program killed while that box is up would leave things).
struct BoxRunner : tav::FormRunner
{
    explicit BoxRunner(std::string said)
        : said(std::move(said))
    {}
    std::string said;
    std::function<void()> atBox;
    bool gotoModal(const std::string& path, int runLoop) override
    {
        if (atBox && tav::formText(VarMsgText).find(said) != std::string::npos)
            std::exchange(atBox, nullptr)();
        return tav::headlessFormRunner().gotoModal(path, runLoop);
    }
    bool gotoModeless(const std::string& path, int runLoop) override
    {
        return tav::headlessFormRunner().gotoModeless(path, runLoop);
    }
};

// The light-ends job run with Run All: while the box that says the recycle converged is up, the
// job's folder is copied as a program killed then would leave it (its lock taken away). The run
// had finished before its box showed: the copy holds its report, summary and tables, and its
// records and settings, and opened afresh it shows that converged run, no unit waiting.
class KilledAtTheRunsBox : public FailedRunWindowBase
{
protected:
    KilledAtTheRunsBox()
        : FailedRunWindowBase("LIGHTENDS", tav::test::exampleJobText())
    {}
};

TEST_F(KilledAtTheRunsBox, TheCopyOpensWithTheRunTheBoxReported)
{
    const std::string copy = home.path() + "/jobs/KILLED";
    BoxRunner runner("Recycle calculation converged.");
    bool copied = false;
    std::string statusAtBox;
    runner.atBox = [&] {
        statusAtBox = session->frame->StatusText(0).toStdString();
        copied = std::system(("cd / && cp -a '" + folder + "' '" + copy + "' && rm -f '" + copy +
                              "/.LIGHTENDS.lock'")
                                 .c_str()) == 0;
    };
    tav::setFormRunner(&runner);
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    tav::setFormRunner(&tav::headlessFormRunner());
    ASSERT_TRUE(copied) << "no box said the recycle converged";
    // The status line gave the run's verdict before the box showed.
    EXPECT_NE(statusAtBox.find("Run completed"), std::string::npos) << statusAtBox;
    for (const char* name : {"LIGHTENDS.doc", "ErrSum.Txt", "STREAMS.CSV", "UOPS.CSV"}) {
        std::string text;
        EXPECT_TRUE(tav::readFile(copy + "/" + name, text))
            << name << " not written before the box";
    }
    ASSERT_TRUE(session->frame->OpenJobFile(copy + "/LIGHTENDS.vqx"));
    QApplication::processEvents();
    for (int item : {1, 2, 3, 4, 5, 100002, 100006, 100008}) {
        // The tip's lines joined again.
        std::string tip = tav::FlowsheetTooltipText(item);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        for (const char* wrong :
             {"Not calculated", "not calculated", "did not converge", "did not finish"})
            EXPECT_EQ(tip.find(wrong), std::string::npos) << item << ": " << wrong << "\n" << tip;
    }
    for (int id : {1, 2, 3, 4, 5})
        EXPECT_NE(idBoxColour(id), Red) << "unit " << id;
    // The copy's settings record the converged run, no run left unfinished.
    std::string settings;
    ASSERT_TRUE(tav::readFile(copy + "/LIGHTENDS.TLK", settings));
    std::istringstream lines(settings);
    std::string counts;
    std::getline(lines, counts);
    std::getline(lines, counts);
    const std::vector<long> fields = tav::tlk::intFields(counts);
    ASSERT_GT(fields.size(), 4u) << counts;
    EXPECT_EQ(fields[3], 0) << counts; // converged
    EXPECT_EQ(fields[4], 0) << counts;
    const std::string view = convergenceView();
    EXPECT_NE(view.find("Recycle calculation converged."), std::string::npos) << view;
    EXPECT_EQ(view.find("did not finish"), std::string::npos) << view;
}

// A value refused by a unit's check after its form is named by the form's own field, with the
// article its quantity takes: the cooler's rating area, parameter 16, typed as -5 ft2.
class FormCheckMessages : public tav::test::MainWindowJob
{
protected:
    FormCheckMessages()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}
};

TEST_F(FormCheckMessages, ARefusedValueIsNamedByTheFieldItWasTypedInto)
{
    tav::headlessFormRunner().queue({"HTX1", {{6015, "-5"}}, 1});
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    tav::headlessFormRunner().queue({"HTX1", {}, 0});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
    EXPECT_NE(tav::formText(VarMsgText)
                  .find("parameter 16 \"Area (rating, with the coefficient)\" "
                        "is -5: an area of 0 to 1e+09 ft2."),
              std::string::npos)
        << tav::formText(VarMsgText);
}

// Ctrl+Z after a unit's form changed the unit's values says that Undo does not take them back,
// and leaves them; the next Ctrl+Z, with nothing of the drawing to undo, does nothing.
TEST_F(FormCheckMessages, UndoAfterAFormEditSaysItDoesNotUndoTheFormsValues)
{
    constexpr unsigned Undo = 57643;
    EBUFFER before {};
    ASSERT_EQ(Get_Unit_Rec(&before, 2), 0);
    tav::headlessFormRunner().queue({"HTX1", {{6015, "250"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
    EBUFFER edited {};
    ASSERT_EQ(Get_Unit_Rec(&edited, 2), 0);
    ASSERT_NE(edited.params[15], before.params[15]) << "the form changed nothing";
    boxes.clear();
    ASSERT_TRUE(session->frame->IsCommandEnabled(Undo));
    session->frame->OnCommand(Undo);
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("the values typed into a unit's form are not undone"),
              std::string::npos)
        << boxes[0];
    EBUFFER after {};
    ASSERT_EQ(Get_Unit_Rec(&after, 2), 0);
    EXPECT_EQ(after.params[15], edited.params[15]);
    boxes.clear();
    EXPECT_FALSE(session->frame->IsCommandEnabled(Undo));
    session->frame->OnCommand(Undo);
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
}

} // namespace

namespace {

// A cooler taking 100 lbmol/h of light hydrocarbons at 300 K to 0 F (459.67 R), then a drum.
class ZeroFahrenheitCooler : public FailedRunWindowBase
{
protected:
    ZeroFahrenheitCooler()
        : FailedRunWindowBase("COOL0F",
                              "job COOL0F\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 300K P 400psia flows 40 30 20 10\n"
                              "unit 1 HTXR in 1 out 2 label COOLER set 4=459.67\n"
                              "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=395 4=0\n")
    {}
    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    float outletTemperature()
    {
        EBUFFER e {};
        EXPECT_EQ(Get_Unit_Rec(&e, 1), 0);
        return e.params[3];
    }
};

// A temperature of 0 F is a value: OK on the form that shows it keeps it, and 0 typed over
// another temperature gives 0 F, not "no outlet temperature"; the run calculates the cooler.
TEST_F(ZeroFahrenheitCooler, ZeroFahrenheitTypedOrLeftOnTheFormIsGiven)
{
    tav::headlessFormRunner().queue({"HTX1", {}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    EXPECT_FLOAT_EQ(outletTemperature(), 459.67f);
    tav::headlessFormRunner().queue({"HTX1", {{6003, "40"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    EXPECT_NEAR(outletTemperature(), 499.67f, 1e-3f);
    tav::headlessFormRunner().queue({"HTX1", {{6003, "0"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    EXPECT_NEAR(outletTemperature(), 459.67f, 1e-3f);
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_NE(status.find("Run completed."), std::string::npos) << status;
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.temperature, 459.67f, 0.01f);
}

// The cooler's tip prints its 0 F outlet temperature as the form shows it, 0, not the 1.3e-5 F
// that the record's float of 459.67 R reads back; after an edit of the cooler's form the tip of
// its outlet says it is not calculated and shows none of the old run's numbers (its record
// still holds them).
TEST_F(ZeroFahrenheitCooler, TipsShowValuesAsTheFormsDoAndNoOldNumbersAfterAnEdit)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string unitTip = tav::FlowsheetTooltipText(1);
    EXPECT_EQ(unitTip.find("e-0"), std::string::npos) << unitTip;
    const std::size_t row = unitTip.find("Outlet temperature");
    ASSERT_NE(row, std::string::npos) << unitTip;
    const std::string line = unitTip.substr(row, unitTip.find('\n', row) - row);
    EXPECT_NE(line.find(" 0.0000"), std::string::npos) << line;
    const std::string before = tav::FlowsheetTooltipText(100002);
    EXPECT_NE(before.find("Temperature"), std::string::npos) << before;

    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    const std::string tip = tav::FlowsheetTooltipText(100002);
    EXPECT_EQ(tip.rfind("Not calculated: from unit 1: ", 0), 0u) << tip;
    EXPECT_NE(tip.find("Stream 2 : its values are not calculated."), std::string::npos) << tip;
    EXPECT_EQ(tip.find("Temperature"), std::string::npos) << tip;
    // Results > Stream Compositions > All Streams prints the cooler's outlet not calculated,
    // and the feed as given.
    ASSERT_TRUE(session->frame->OnCommand(tav::CompositionsAllCommand));
    QApplication::processEvents();
    auto* shown =
        dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow());
    ASSERT_NE(shown, nullptr);
    const std::string text = shown->text()->toPlainText().toStdString();
    const std::size_t temperature = text.find("\nTemperature F");
    ASSERT_NE(temperature, std::string::npos) << text;
    std::istringstream cells(
        text.substr(temperature + 16, text.find('\n', temperature + 1) - temperature - 16));
    std::string feed, outlet;
    cells >> feed >> outlet;
    EXPECT_EQ(feed, "80.3300*") << text; // marked as given
    EXPECT_EQ(outlet, "not") << text;
}

// The heat curve of the calculated cooler, picked on the drawing, is drawn: the command takes
// every unit type that has a heat curve.
TEST_F(ZeroFahrenheitCooler, TheHeatCurveOfThePickedCoolerIsDrawn)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    CLoggerDoc* doc = job();
    DI_View* view = session->frame->FrameOf(doc)->GetActiveView();
    auto* selection = new DI_Selection(view);
    selection->AddTail(tav::FlowsheetFindComponent(*doc, 1, false));
    view->SetSelection(selection);
    boxes.clear();
    tav::headlessFormRunner().queue({"PHCUR", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::UnitPlotHeatCurveCommand));
    QApplication::processEvents();
    EXPECT_EQ(boxes, std::vector<std::string> {});
    const std::vector<std::string>& forms = tav::headlessFormRunner().shown();
    EXPECT_TRUE(std::any_of(forms.begin(), forms.end(), [](const std::string& f) {
        return f.find("PHCUR") == 0;
    })) << testing::PrintToString(forms);
}

// An exchanger asked to heat its hot n-hexane from water at 20 C fails: Plot > Heat Curves on
// it draws nothing and says why, in a box and on its page.
class CrossedExchangerWindow : public FailedRunWindowBase
{
protected:
    CrossedExchangerWindow()
        : FailedRunWindowBase("CROSSED",
                              "job CROSSED\ncomponents water n-hexane\nmodel PR PR\nunits SI\n"
                              "stream 1 T 100C P 500kPa flows kmol/h 0 50\n"
                              "stream 2 T 20C P 500kPa flows kmol/h 100 0\n"
                              "unit 1 HTXR in 1 2 out 3 4 label EXCH set 4=150C\n")
    {}
};

TEST_F(CrossedExchangerWindow, HeatCurvesOfTheFailedExchangerSayItIsNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    CLoggerDoc* doc = session->frame->JobDocuments().front();
    DI_View* view = session->frame->FrameOf(doc)->GetActiveView();
    auto* selection = new DI_Selection(view);
    selection->AddTail(tav::FlowsheetFindComponent(*doc, 1, false));
    view->SetSelection(selection);
    boxes.clear();
    tav::headlessFormRunner().queue({"PHCUR", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::UnitPlotHeatCurveCommand));
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].rfind("Heat curves of unit 1: not calculated: Error: unit 1 (EXCH) gave its "
                             "outlet stream 4 a liquid of Water",
                             0),
              0u)
        << boxes[0];
}

// A chiller asked for 3 R (below the models' range) fails; the valve after it waits for it, and
// a heater on a feed of its own runs. Every Plot menu command of a stream or unit that the run
// left without results draws nothing and says why in one box: the chiller's failure, named
// through the unit that waited for it; the calculated feed still draws its envelope.
class FailedChillerPlots : public FailedRunWindowBase
{
protected:
    FailedChillerPlots()
        : FailedRunWindowBase("CHILLPLOT",
                              "job CHILLPLOT\ncomponents methane ethane propane\nmodel PR PR\n"
                              "units SI\nstream 1 T 30C P 2MPa flows kmol/h 50 30 20\n"
                              "stream 5 T 30C P 2MPa flows kmol/h 50 30 20\n"
                              "unit 1 HTXR in 1 out 2 label CHILLER set 4=3\n"
                              "unit 2 VALV in 2 out 3 label JT set 2=1MPa\n"
                              "unit 3 HTXR in 5 out 4 label HOTTER set 4=40C\n")
    {}
};

TEST_F(FailedChillerPlots, EveryPlotOfAValueTheRunLeftWithoutOneSaysNotCalculatedAndWhy)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string chiller = "Error: unit 1 (CHILLER) gave its outlet stream 2 a temperature";
    const std::string upstream =
        "from unit 2: its inlet stream 2 was not calculated, for a failure upstream: " + chiller;
    struct Case
    {
        unsigned command;
        std::string pick;
        std::string form; ///< the form the command shows first, answered OK
        std::vector<std::pair<int, std::string>> typed;
        std::string head; ///< the box's words before the reason
        std::string reason;
    };
    const std::vector<Case> cases = {
        {tav::EnvelopeCommand,
         "3",
         "",
         {},
         "Phase envelope of stream 3: not calculated: ",
         upstream},
        {tav::EnvelopeCommand,
         "2",
         "",
         {},
         "Phase envelope of stream 2: not calculated: ",
         "from unit 1: " + chiller},
        {tav::PropertiesPlotCommand,
         "3",
         "",
         {},
         "Property plot of stream 3: not calculated: ",
         upstream},
        {tav::HeatCurvesCommand,
         "1",
         "PHCUR",
         {},
         "Heat curves of unit 1: not calculated: ",
         chiller},
        {tav::CompositeCurvesCommand,
         "",
         "COMPHC",
         {{7002, "3"}, {7003, "1"}, {7052, "1"}},
         "Composite curves: not calculated: unit 1 has no results: ",
         chiller},
    };
    const std::size_t charts = tav::plots::gui::openCharts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        boxes.clear();
        tav::headlessFormRunner().clear();
        if (!c.form.empty())
            tav::headlessFormRunner().queue({c.form, c.typed, 1});
        if (c.pick.empty()) {
            ASSERT_TRUE(session->frame->OnCommand(c.command));
            QApplication::processEvents();
        } else {
            ASSERT_EQ(tav::test::runPicking(*session, c.command, c.pick), 1);
        }
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind(c.head + c.reason, 0), 0u) << boxes[0];
        // The chiller's outlet temperature given, as the run names it: 3 R.
        EXPECT_NE(boxes[0].find("(3 R)"), std::string::npos) << boxes[0];
        EXPECT_EQ(tav::plots::gui::openCharts().size(), charts);
    }
    // The feed the run did calculate draws its envelope, without a box.
    boxes.clear();
    tav::headlessFormRunner().clear();
    ASSERT_EQ(tav::test::runPicking(*session, tav::EnvelopeCommand, "1"), 1);
    EXPECT_EQ(boxes, std::vector<std::string> {});
    EXPECT_EQ(tav::plots::gui::openCharts().size(), charts + 1);
}

/// Runs a snap shot command of the window, its file dialog answered with `file` in `folder`.
void runSnapshotCommand(tav::app::MainWindowSession& session,
                        const std::string& folder,
                        unsigned id,
                        const std::string& file)
{
    tav::writeProfileString("Settings", "HideSnapShotMsg", "Yes");
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        // The dialog takes a chosen file into its name field only while the field has no
        // focus.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(QString::fromStdString(folder + "/" + file));
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    EXPECT_TRUE(session.frame->OnCommand(id));
    poll.stop();
    QApplication::processEvents();
    EXPECT_TRUE(answered) << "no file dialog for " << file;
}

// Plot > Properties of the calculated feed opens its form: the form, the property list among
// its fields, fits a 1280 by 800 screen, and its OK lies inside it, where the user reaches it.
TEST_F(FailedChillerPlots, ThePropertyPlotFormFitsTheScreen)
{
    constexpr int ScreenWidth = 1280, ScreenHeight = 800;
    InitVQXDlgDLL();
    QRect frameBox, okBox;
    bool read = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CHyperModalFrame::m_stackOfModals.empty() || read)
            return;
        CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
        CMyRunView* form = frame->view();
        if (!frame->isVisible() || !form || QApplication::activeModalWidget() != nullptr)
            return;
        read = true;
        frameBox = frame->frameGeometry();
        QPushButton* cancel = nullptr;
        for (const auto& object : form->runObjects())
            if (auto* push = qobject_cast<QPushButton*>(object->control())) {
                if (tav::formButtonType(object->item()) == tav::BtnOk)
                    okBox = QRect(push->mapTo(frame, QPoint(0, 0)), push->size());
                if (tav::formButtonType(object->item()) == tav::BtnCancel)
                    cancel = push;
            }
        if (cancel)
            cancel->click();
        else
            frame->close();
    });
    poll.start();
    EXPECT_EQ(tav::test::runPicking(*session, tav::PropertiesPlotCommand, "1"), 1);
    poll.stop();
    QApplication::processEvents();
    tav::setFormRunner(&tav::headlessFormRunner());
    ASSERT_TRUE(read) << "no property plot form opened";
    EXPECT_LE(frameBox.width(), ScreenWidth) << frameBox.width();
    EXPECT_LE(frameBox.height(), ScreenHeight) << frameBox.height();
    ASSERT_FALSE(okBox.isEmpty());
    EXPECT_LE(okBox.right(), ScreenWidth) << okBox.right();
    EXPECT_LE(okBox.bottom(), ScreenHeight) << okBox.bottom();
}

// Hexane and heptane heated to 200 C at 200 kPa are all vapour (their dew point there is near
// 120 C): the pump after the heater fails on its inlet's phase. The failed state taken as a snap
// shot, the state before the run loaded back (which removes the run's summary and report), then
// the snap shot loaded: the pump's tip names the rule it broke, as the run named it.
class FailedPumpSnapshot : public FailedRunWindowBase
{
protected:
    FailedPumpSnapshot()
        : FailedRunWindowBase("PUMPSNAP",
                              "job PUMPSNAP\ncomponents n-hexane n-heptane\nmodel PR PR\n"
                              "units SI\nstream 1 T 30C P 200kPa flows kmol/h 50 50\n"
                              "unit 1 HTXR in 1 out 2 label HEATER set 4=200C\n"
                              "unit 2 PUMP in 2 out 3 label PUMP set 2=1000kPa 4=0.75\n"
                              "unit 3 VALV in 3 out 4 label VALVE set 2=500kPa\n")
    {}
};

TEST_F(FailedPumpSnapshot, TheLoadedSnapshotNamesTheRuleItsFailedUnitBroke)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    // A tip's text as one line: the tip breaks its lines where they fill.
    const auto tipOf = [](int item) {
        std::string text = tav::FlowsheetTooltipText(item);
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    const std::string ran = tipOf(2);
    const std::size_t rule = ran.find("inlet phase");
    ASSERT_NE(rule, std::string::npos) << ran;
    const std::string broken = ran.substr(rule, ran.find('.', rule) - rule);
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    runSnapshotCommand(*session, folder, tav::TakeSnapshotCommand, "FAILSNAP.snc");
    // Load last snap shot asks first; Yes.
    session->host->setBoxObserver([this](QMessageBox& box) {
        boxes.push_back(box.text().toStdString());
        QAbstractButton* yes = box.button(QMessageBox::Yes);
        QAbstractButton* button = yes ? yes : box.defaultButton();
        QTimer::singleShot(0, &box, [button, &box] {
            if (button)
                button->click();
            else
                box.close();
        });
    });
    ASSERT_TRUE(session->frame->OnCommand(tav::LoadLastSnapshotCommand));
    QApplication::processEvents();
    EXPECT_FALSE(tav::fileExists(folder + "/ErrSum.Txt"));
    EXPECT_EQ(tipOf(2).find(broken), std::string::npos) << tipOf(2);
    runSnapshotCommand(*session, folder, tav::LoadSnapshotCommand, "FAILSNAP.SNC");
    const std::string tip = tipOf(2);
    EXPECT_NE(tip.find(broken), std::string::npos) << broken << "\n" << tip;
    // The valve after it names the same failure, through the pump.
    EXPECT_NE(tipOf(3).find(broken), std::string::npos) << tipOf(3);
    // A calculated unit of the state names none.
    EXPECT_EQ(tipOf(1).find("Error"), std::string::npos) << tipOf(1);
    // The job's folder holds the loaded state's summary as its run wrote it: closed and opened
    // again from disk, the job names the rule on the pump's form and tip.
    std::string loaded;
    EXPECT_TRUE(tav::readFile(folder + "/ErrSum.Txt", loaded));
    EXPECT_EQ(loaded, summary);
    ASSERT_TRUE(session->frame->OnCommand(57602)); // File > Close
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->JobDocuments().empty());
    ASSERT_TRUE(session->frame->OpenJobFile(folder + "/PUMPSNAP.vqx"));
    QApplication::processEvents();
    EXPECT_NE(tipOf(2).find(broken), std::string::npos) << broken << "\n" << tipOf(2);
    const ShownForm pump = unitForm(2);
    EXPECT_NE(pump.note.find(broken), std::string::npos) << broken << "\n" << pump.note;
}

} // namespace

namespace {

/// The colour of unit `id`'s ID box (0x00BBGGRR), white for one left without a colour of its own.
unsigned idBoxShade(CLoggerDoc* job, int id)
{
    auto* root = dynamic_cast<DI_Composite*>(job->GetComponent());
    for (POSITION pos = root ? root->GetHeadPosition() : nullptr; pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (symbol && symbol->GetName().find("unit_id") != std::string::npos &&
            std::atoi(symbol->GetIDString().c_str()) == id && symbol->GetGraphic())
            return symbol->GetGraphic()->GetFgColor() ? *symbol->GetGraphic()->GetFgColor()
                                                      : 0xFFFFFFu;
    }
    ADD_FAILURE() << "no ID box of unit " << id;
    return 0;
}

// A cooler, a drum and a valve on the drum's liquid, run clean, then the cooler's outlet
// temperature edited on its form: the drum and the valve downstream hold the numbers of a
// flowsheet that is no longer the job's, and every place says so until the next run.
class EditedUpstreamWindow : public FailedRunWindowBase
{
protected:
    EditedUpstreamWindow()
        : FailedRunWindowBase("EDITUP",
                              "job EDITUP\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 300K P 400psia flows 40 30 20 10\n"
                              "unit 1 HTXR in 1 out 2 label COOLER set 4=459.67\n"
                              "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=395 4=0\n"
                              "unit 3 VALV in 4 out 5 label LETDOWN set 2=100\n")
    {}
};

TEST_F(EditedUpstreamWindow, UnitsAndStreamsDownstreamOfTheEditAreNotCalculatedUntilTheNextRun)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(session->frame->StatusText(0).toStdString().find("Run completed."),
              std::string::npos);
    // Calculated: the tips show numbers, no verdict.
    for (int item : {2, 3, 100004, 100005})
        ASSERT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);

    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    // The status line no longer says the run completed; the edited unit and those after it are
    // drawn as not calculated.
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    // The tips of the drum, the valve and of every stream after the cooler say so, with no old
    // number; the feed's does not.
    for (int item : {2, 3, 100002, 100003, 100004, 100005}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << item << ":\n" << tip;
        EXPECT_EQ(tip.find("Temperature"), std::string::npos) << item << ":\n" << tip;
    }
    EXPECT_EQ(tav::FlowsheetTooltipText(100001).rfind("Not calculated", 0), std::string::npos);
    const std::string valveTip = tav::FlowsheetTooltipText(3);
    EXPECT_NE(valveTip.find("its inlet stream 4 was not calculated: unit 2 (DRUM) has"),
              std::string::npos)
        << valveTip;
    // The drum's and the valve's forms show their results not calculated, with why.
    const ShownForm drum = unitForm(2);
    EXPECT_EQ(drum.boxes.at(6004), "not calculated"); // its duty
    EXPECT_NE(drum.note.find("Its inlet stream 2 was not calculated: unit 1 (COOLER) has not been "
                             "calculated since"),
              std::string::npos)
        << drum.note;
    const ShownForm valve = unitForm(3);
    EXPECT_NE(valve.note.find("Results of the last run: not calculated"), std::string::npos)
        << valve.note;
    EXPECT_NE(valve.note.find("Its inlet stream 4 was not calculated"), std::string::npos)
        << valve.note;
    // Stream Properties > All Streams prints every stream after the cooler (2, 3, 4, 5) not
    // calculated, the feed as given (300 K is 80.33 F).
    ASSERT_TRUE(session->frame->OnCommand(tav::PropertiesAllCommand));
    QApplication::processEvents();
    auto* shown =
        dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow());
    ASSERT_NE(shown, nullptr);
    const std::string text = shown->text()->toPlainText().toStdString();
    std::size_t marked = 0;
    for (std::size_t at = text.find("\nTemperature F "); at != std::string::npos;
         at = text.find("\nTemperature F ", at + 1)) {
        const std::string row = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        for (std::size_t m = row.find("not calculated"); m != std::string::npos;
             m = row.find("not calculated", m + 1))
            ++marked;
    }
    EXPECT_NE(text.find("\nTemperature F             80.3300  not calculated"), std::string::npos)
        << text;
    EXPECT_EQ(marked, 4u) << text;

    // The next run calculates them all again: no verdict is left.
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_NE(session->frame->StatusText(0).toStdString().find("Run completed."),
              std::string::npos);
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxShade(session->frame->JobDocuments().front(), id), 0xFFFFFFu)
            << "unit " << id;
    for (int item : {1, 2, 3, 100002, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.temperature, 459.67f - 20.0f, 0.01f); // -20 F is 439.67 R
}

// After the edit, a run of the cooler alone gives its new outlet; the drum and the valve, not
// run, still hold the numbers of the old one, and say so until they are run.
TEST_F(EditedUpstreamWindow, ARunOfTheEditedUnitAloneLeavesTheUnitsAfterItNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1"), 1);
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.temperature, 459.67f - 20.0f, 0.01f); // -20 F is 439.67 R
    for (int item : {1, 100002})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
    for (int item : {2, 3, 100003, 100004, 100005}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << item << ":\n" << tip;
    }
    // Run with the cooler, they are calculated again.
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2 3"), 1);
    EXPECT_NE(session->frame->StatusText(0).toStdString().find("Run completed."), std::string::npos)
        << session->frame->StatusText(0).toStdString();
    for (int item : {2, 3, 100004, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
}

// After the edit, a run of the drum alone would read the cooler's outlet of before the edit: the
// drum is left not calculated, naming the cooler, and the run does not say it completed.
TEST_F(EditedUpstreamWindow, ARunOfAUnitBelowTheEditedOneAloneLeavesItNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2"), 1);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(),
              "Run ended with failures: 1 unit(s) were not calculated.");
    EXPECT_EQ(idBoxColour(2), Red);
    const std::string tip = tav::FlowsheetTooltipText(2);
    EXPECT_EQ(
        tip.rfind("Not calculated: its inlet stream 2 was not calculated: unit 1 (COOLER)", 0), 0u)
        << tip;
    for (int item : {3, 100003, 100004, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated: ", 0), 0u)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
}

// The feed edited on the stream grid (40 lbmol/h of methane made 80): the cooler, the drum, the
// valve and every stream after the feed hold the numbers of the old feed, and say so; the next
// run carries the 140 lbmol/h through the cooler.
TEST_F(EditedUpstreamWindow, AnEditedFeedLeavesEveryUnitAfterItNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    // A new name for the feed changes none of its values: nothing waits for a calculation.
    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::NameRow, 0, "FEED");
        return true;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
    for (int item : {1, 3, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::FirstFlowRow, 0, "80");
        return true;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
    tav::gui::installStreamGrid(); // the window's own grid again
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    SBUFFER feed {};
    ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
    ASSERT_NEAR(feed.total_flow, 140.0f, 1e-3f);
    for (int item : {1, 2, 3, 100002, 100003, 100004, 100005}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << item << ":\n" << tip;
    }
    EXPECT_NE(tav::FlowsheetTooltipText(1).find("unit 1 (COOLER) has not been calculated since"),
              std::string::npos)
        << tav::FlowsheetTooltipText(1);
    EXPECT_EQ(tav::FlowsheetTooltipText(100001).rfind("Not calculated", 0), std::string::npos);
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    for (int item : {1, 2, 3, 100002, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.total_flow, 140.0f, 1e-3f); // 80 + 30 + 20 + 10
}

// The feed edited on the stream grid and the flowsheet run again in the window: the job's files
// hold that run, its records among them, as a program ended right after it (by a crash) leaves
// them. The folder copied as it stands and opened shows that run, nothing waiting for a
// calculation: the cooler's outlet carries the 140 lbmol/h of the edited feed (80 + 30 + 20 +
// 10), not the 100 lbmol/h of the run before the edit.
TEST_F(EditedUpstreamWindow, AJobLeftRightAfterARunOfAnEditReopensWithThatRun)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::FirstFlowRow, 0, "80");
        return true;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
    tav::gui::installStreamGrid();
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(session->frame->StatusText(0).toStdString().find("Run completed."), std::string::npos)
        << session->frame->StatusText(0).toStdString();
    // The folder as the crash leaves it, without this program's lock.
    const std::string copy = home.path() + "/jobs/LEFT";
    ASSERT_EQ(std::system(("cd / && cp -a '" + folder + "' '" + copy + "' && rm -f '" + copy +
                           "/.EDITUP.lock'")
                              .c_str()),
              0);
    ASSERT_TRUE(session->frame->OpenJobFile(copy + "/EDITUP.vqx"));
    QApplication::processEvents();
    ASSERT_EQ(session->frame->JobDocuments().size(), 1u);
    ASSERT_EQ(session->frame->JobDocuments().front()->GetPathName(), copy + "/EDITUP.vqx");
    for (int item : {1, 2, 3, 100002, 100003, 100004, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
    for (int id : {1, 2, 3})
        EXPECT_NE(idBoxColour(id), Red) << "unit " << id;
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.total_flow, 140.0f, 1e-3f);
}

// The run's verdict on the status line is that of the job it ran: opening another job, from
// the File menu's recent jobs too, leaves the line without it; a job run clean and saved by
// `VQ5 /R` opens with no unit coloured.
TEST_F(FailedRunWindow, TheStatusLineDoesNotCarryAVerdictToAnotherJob)
{
    const std::string other = home.path() + "/jobs/CLEAN";
    const std::string file = home.writeFile("clean.txt", tav::test::exampleJobText());
    ASSERT_EQ(
        std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     file + "\" \"" + other + "\" > /dev/null 2>&1")
                        .c_str()),
        0);
    ASSERT_EQ(
        std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" +
                     other + "/LIGHTENDS\" > /dev/null 2>&1")
                        .c_str()),
        0);
    const std::string otherJob = other + "/LIGHTENDS.vqx";
    // The clean job enters the recent jobs; the failing one is opened again and run.
    ASSERT_TRUE(session->frame->OpenJobFile(otherJob));
    ASSERT_TRUE(session->frame->OpenJobFile(folder + "/FAILRUN.vqx"));
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(session->frame->StatusText(0).toStdString().rfind("Run ended with failures", 0), 0u);
    QMenu* fileMenu = session->frame->menuBar()->actions().front()->menu();
    session->frame->RefreshRecentJobs(fileMenu);
    unsigned recent = 0;
    for (unsigned id = 50001; id < 50005 && recent == 0; ++id)
        if (QAction* item = session->frame->FindMenuCommand(id);
            item && item->text().toStdString() == otherJob)
            recent = id;
    ASSERT_NE(recent, 0u);
    ASSERT_TRUE(session->frame->OnCommand(recent));
    QApplication::processEvents();
    ASSERT_EQ(session->frame->JobDocuments().size(), 1u);
    EXPECT_EQ(session->frame->JobDocuments().front()->GetPathName(), otherJob);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");
    for (int id : {1, 2, 3, 4, 5})
        EXPECT_EQ(idBoxShade(session->frame->JobDocuments().front(), id), 0xFFFFFFu)
            << "unit " << id;
    for (int item : {1, 3, 5, 100007, 100009})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not ", 0), std::string::npos)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
}

} // namespace

namespace {

// The drum's drawing saved after the run that warned shows its ID box in the warning's colour;
// the same flowsheet with the drum at its feed's pressure runs clean by `VQ5 /R`. Opened with
// that drawing, the clean job shows no unit coloured: the boxes show the verdict the job holds.
TEST_F(WarnedDrumWindow, AColourSavedWithTheDrawingIsNotAVerdictTheJobHolds)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    CLoggerDoc* job = session->frame->JobDocuments().front();
    ASSERT_EQ(idBoxShade(job, 1), CLoggerDoc::VerdictYellow);
    ASSERT_TRUE(session->frame->OnCommand(57603)); // File > Save
    QApplication::processEvents();
    const std::string clean = home.path() + "/clean/WARNED";
    const std::string file =
        home.writeFile("clean.txt", "job WARNED\ncomponents propane n-butane\nmodel SRK SRK\n"
                                    "stream 1 T 100F P 100psia flows 50 50\n"
                                    "unit 1 FLAS in 1 out 2 3 label DRUM set 2=2 3=560 4=100\n");
    const std::string env = "TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR;
    ASSERT_EQ(std::system(
                  (env + "/tavjob\" \"" + file + "\" \"" + clean + "\" > /dev/null 2>&1").c_str()),
              0);
    ASSERT_EQ(std::system((env + "/VQ5\" /R \"" + clean + "/WARNED\" > /dev/null 2>&1").c_str()),
              0);
    std::filesystem::copy_file(folder + "/WARNED.vqx", clean + "/WARNED.vqx",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(session->frame->OpenJobFile(clean + "/WARNED.vqx"));
    QApplication::processEvents();
    EXPECT_EQ(idBoxShade(session->frame->JobDocuments().front(), 1), 0xFFFFFFu);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");
    EXPECT_EQ(tav::FlowsheetTooltipText(1).find("Warning"), std::string::npos)
        << tav::FlowsheetTooltipText(1);
}

} // namespace

namespace {

// Two recycle loops in one job: the loop of LOOPNC's units 1 to 4 (cut 7) does not converge in
// the 2 passes allowed, a mixer and divider that return nothing (cut 13) converge. Run by `VQ5
// /R` and opened in the window, the job shows the first loop and what follows it as not
// converged, the second as calculated: the job saves which of its loops failed.
class TwoLoopsReopened : public FailedRunWindowBase
{
protected:
    TwoLoopsReopened()
        : FailedRunWindowBase("TWOLOOPS",
                              "job TWOLOOPS\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                              "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                              "stream 10 T 300K P 30bar flows 10 10 10 10 10\n"
                              "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                              "unit 2 HTXR in 2 out 3 label HEATER set 4=450\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                              "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.1 4=0.9\n"
                              "unit 5 HTXR in 6 out 8 label TRIM set 4=600\n"
                              "unit 6 MIXE in 10 13 out 11 label MIX2\n"
                              "unit 7 DIVI in 11 out 12 13 label SPLIT2 set 2=0 3=1 4=0\n"
                              "cut 7 13\nconvergence passes 2 tolerance 1e-6\n")
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("TWOLOOPS"), 1 << 8); }
};

TEST_F(TwoLoopsReopened, OnlyTheLoopThatFailedIsMarked)
{
    for (int item : {1, 2, 5, 100005, 100008}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not converged: ", 0), 0u) << item << ":\n" << tip;
    }
    for (int item : {6, 7, 100011, 100012}) {
        const std::string tip = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(tip.rfind("Not ", 0), std::string::npos) << item << ":\n" << tip;
    }
    EXPECT_EQ(idBoxColour(1), Red);
    EXPECT_NE(idBoxShade(session->frame->JobDocuments().front(), 6), Red);
    // The feed of the converged loop passes through it: its product carries the 50 lbmol/h fed.
    SBUFFER product {};
    ASSERT_EQ(Get_Stream_Rec(&product, 12), 0);
    EXPECT_NEAR(product.total_flow, 50.0f, 1e-3f);
}

} // namespace

namespace {

// FAILRUN run by `VQ5 /R` fails at its compressor (50 psia from 435.11 psia) and leaves its
// summary, report and CSV tables saying so. Opened in the window, the compressor's outlet set
// to 600 psia (above its inlet) and the flowsheet run clean with Run All: the job folder's run
// files are then those of the window's run, as a run without a window writes them, and none
// still reads the failure or "not calculated".
class FailedThenMendedWindow : public FailedRunWindowBase
{
protected:
    FailedThenMendedWindow()
        : FailedRunWindowBase("FAILRUN", FailingJob)
    {}
    void beforeOpen() override
    {
        ASSERT_EQ(runWithoutWindow("FAILRUN"), 1 << 8);
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        ASSERT_NE(summary.find(BrokenRule), std::string::npos) << summary;
    }
};

TEST_F(FailedThenMendedWindow, TheWindowsRunWritesTheRunsFilesInTheJobFolder)
{
    tav::headlessFormRunner().queue({"COMP", {{6002, "600"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    EBUFFER machine {};
    ASSERT_EQ(Get_Unit_Rec(&machine, 1), 0);
    ASSERT_EQ(machine.params[2], 600.0f) << "the typed outlet pressure was not taken";
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(session->frame->StatusText(0).toStdString().find("Run completed."), std::string::npos)
        << session->frame->StatusText(0).toStdString();
    for (const char* name : {"ErrSum.Txt", "FAILRUN.doc", "STREAMS.CSV", "UOPS.CSV"}) {
        std::string text;
        ASSERT_TRUE(tav::readFile(folder + "/" + name, text)) << name;
        EXPECT_EQ(text.find("breaks the invariant"), std::string::npos) << name << ":\n" << text;
        EXPECT_EQ(text.find("not calculated"), std::string::npos) << name << ":\n" << text;
    }
    // The report is the window's run's: the compressor's outlet leaves at the 600 psia given.
    std::string streams;
    ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", streams));
    EXPECT_NE(streams.find("600"), std::string::npos) << streams;
}

// The window's run writes the run's report and tables into the job's folder at once, and the
// job's records and settings with them, as the run without a window does: the folder's unit
// record holds the 600 psia the run calculated with, and its stream record the compressor's
// outlet at it, no longer waiting for a calculation. A job changed after the run (its zoom) and
// closed without saving keeps files that agree with the run's: the question on closing is the
// plain one, before the save and after it.
TEST_F(FailedThenMendedWindow, TheRunSavesTheRecordsItsFilesDescribe)
{
    tav::headlessFormRunner().queue({"COMP", {{6002, "600"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(session->frame->StatusText(0).toStdString().find("Run completed."), std::string::npos)
        << session->frame->StatusText(0).toStdString();
    const auto record = [this](const std::string& ext, short id, auto rec) {
        std::string bytes;
        EXPECT_TRUE(tav::readFile(folder + "/FAILRUN" + ext, bytes)) << ext;
        for (std::size_t at = 0; at + sizeof rec <= bytes.size(); at += sizeof rec) {
            std::memcpy(&rec, bytes.data() + at, sizeof rec);
            if (rec.id == id)
                return rec;
        }
        ADD_FAILURE() << "no record " << id << " in FAILRUN" << ext;
        return decltype(rec) {};
    };
    const EBUFFER machine = record(".EQS", 1, EBUFFER {});
    EXPECT_EQ(machine.params[2], 600.0f);
    EXPECT_EQ(machine.new_flag, 0);
    const SBUFFER outlet = record(".STR", 2, SBUFFER {});
    EXPECT_NEAR(outlet.pressure, 600.0f, 1e-3f);
    EXPECT_NEAR(outlet.total_flow, 100.0f, 1e-3f); // 40 + 30 + 20 + 10 fed
    EXPECT_EQ(outlet.new_flag, 0);
    // The question is answered Cancel, so that the job stays open; other boxes by default.
    auto cancel = std::make_shared<bool>(true);
    session->host->setBoxObserver([this, cancel](QMessageBox& box) {
        boxes.push_back(box.text().toStdString());
        QAbstractButton* answer = *cancel && boxes.back().rfind("Save changes to", 0) == 0
                                      ? box.button(QMessageBox::Cancel)
                                      : box.defaultButton();
        QTimer::singleShot(0, &box, [answer, &box] {
            if (answer)
                answer->click();
            else
                box.close();
        });
    });
    const std::string plain = "Save changes to FAILRUN.vqx?";
    boxes.clear();
    ASSERT_TRUE(session->frame->OnCommand(22784)); // View > 200 %
    ASSERT_TRUE(session->frame->JobDocuments().front()->IsModified());
    ASSERT_TRUE(session->frame->OnCommand(57602)); // File > Close, answered Cancel
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], plain);
    ASSERT_EQ(session->frame->JobDocuments().size(), 1u) << "Cancel closed the job";

    ASSERT_TRUE(session->frame->OnCommand(57603)); // File > Save
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OnCommand(22775)); // View > 100 %
    ASSERT_TRUE(session->frame->JobDocuments().front()->IsModified());
    boxes.clear();
    ASSERT_TRUE(session->frame->OnCommand(57602));
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], plain);
    *cancel = false;
}

} // namespace

namespace {

// A recycle loop whose drum is given 295 psia, fed at 290 psia: the loop converges and only the
// drum warns. Run by `VQ5 /R`, then opened in the window: the drum's ID box alone shows the
// warning's colour, as right after a run in the window; a run in the window, the job closed and
// opened again, shows the same.
class WarnedLoopReopened : public FailedRunWindowBase
{
protected:
    WarnedLoopReopened()
        : FailedRunWindowBase("WARNLOOP",
                              "job WARNLOOP\ncomponents methane ethane propane n-butane\n"
                              "model SRK SRK\nconvergence passes 60\n"
                              "stream 1 T 100F P 300psia flows 30 25 25 20\n"
                              "stream 6 T 40F P 290psia flows 0 1 3 5\n"
                              "unit 1 MIXE in 1 6 out 2 label MIX\n"
                              "unit 2 HTXR in 2 out 3 label COOLER set 4=40F 2=5\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=295psia 4=0\n"
                              "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.4 4=0.6\n"
                              "unit 5 HTXR in 4 out 8 label HEATER set 4=150F\ncut 6\n")
    {}

    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("WARNLOOP"), 0); }

    void expectOnlyTheDrumWarned(const char* when)
    {
        CLoggerDoc* job = session->frame->JobDocuments().front();
        for (int id : {1, 2, 3, 4, 5})
            EXPECT_EQ(idBoxShade(job, id), id == 3 ? CLoggerDoc::VerdictYellow : 0xFFFFFFu)
                << when << ": unit " << id;
        // A box left without a colour of its own shows its symbol's yellow oval, read as a
        // warning: every box is given the colour of its verdict, white for none.
        auto* root = dynamic_cast<DI_Composite*>(job->GetComponent());
        for (POSITION pos = root ? root->GetHeadPosition() : nullptr; pos;)
            if (auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
                symbol && symbol->GetName().find("unit_id") != std::string::npos &&
                symbol->GetGraphic())
                EXPECT_NE(symbol->GetGraphic()->GetFgColor(), nullptr)
                    << when << ": unit " << symbol->GetIDString();
        EXPECT_EQ(tav::FlowsheetTooltipText(3).rfind("Warning: unit 3 (DRUM) (FLAS) gives outlet "
                                                     "stream 4 295 psia",
                                                     0),
                  0u)
            << when << ":\n"
            << tav::FlowsheetTooltipText(3);
        EXPECT_EQ(tav::FlowsheetTooltipText(2).find("Warning"), std::string::npos)
            << when << ":\n"
            << tav::FlowsheetTooltipText(2);
    }
};

// A compressor raising 600 R gas from 50 to 150000 psia: its outlet at 150000 * 0.0068948 =
// 1034 MPa lies ten times beyond SRK's 100 MPa, which the run warns of and keeps. Reopened
// after the run without a window, and after the window's own run, the compressor's box is
// drawn as a warning and its outlet's tip gives the warning above its numbers.
class WarnedOutletReopened : public FailedRunWindowBase
{
protected:
    WarnedOutletReopened()
        : FailedRunWindowBase("BIGCOMP",
                              "job BIGCOMP\ncomponents 2 3 4\nmodel 3 3\n"
                              "stream 1 T 600 P 50 flows 50 30 20\n"
                              "unit 1 COMP in 1 out 2 label BIGCOMP set 2=0 "
                              "3=150000 5=0.75\n"
                              "unit 2 HTXR in 2 out 3 label AFTERCOMP set 4=560\n")
    {}

    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("BIGCOMP"), 0); }

    void expectTheCompressorWarned(const char* when)
    {
        CLoggerDoc* job = session->frame->JobDocuments().front();
        EXPECT_EQ(idBoxShade(job, 1), CLoggerDoc::VerdictYellow) << when;
        std::string tip = tav::FlowsheetTooltipText(100002);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_NE(tip.find("1034.21 MPa lies beyond the range"), std::string::npos) << when << ":\n"
                                                                                    << tip;
        // The stream the warning does not name carries none of it.
        std::string feed = tav::FlowsheetTooltipText(100001);
        EXPECT_EQ(feed.find("lies beyond"), std::string::npos) << when << ":\n" << feed;
    }
};

TEST_F(WarnedOutletReopened, TheUnitAndItsOutletShowTheWarning)
{
    expectTheCompressorWarned("opened after VQ5 /R");
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    expectTheCompressorWarned("after Run All");
}

TEST_F(WarnedLoopReopened, OnlyTheUnitThatWarnedShowsTheWarningsColour)
{
    expectOnlyTheDrumWarned("opened after VQ5 /R");
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    expectOnlyTheDrumWarned("after Run All");
    ASSERT_TRUE(session->frame->OnCommand(57603)); // File > Save
    QApplication::processEvents();
    const std::string path = session->frame->JobDocuments().front()->GetPathName();
    const std::string other = home.path() + "/jobs/OTHER";
    const std::string file = home.writeFile("other.txt", tav::test::exampleJobText());
    ASSERT_EQ(
        std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     file + "\" \"" + other + "\" > /dev/null 2>&1")
                        .c_str()),
        0);
    ASSERT_TRUE(session->frame->OpenJobFile(other + "/LIGHTENDS.vqx"));
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OpenJobFile(path));
    QApplication::processEvents();
    ASSERT_EQ(session->frame->JobDocuments().size(), 1u);
    expectOnlyTheDrumWarned("opened again after the window's run");
}

} // namespace

namespace {

// Run All leaves the loop of units 1 to 4 not converged; Run Selected of the trim heater after
// it alone leaves the heater not calculated, naming the loop its inlet came from, and the loop's
// units keep their verdict: a run of part of the flowsheet takes no verdict from units it did
// not run.
TEST_F(UnconvergedLoopWindow, RunSelectedAfterTheLoopNamesTheLoop)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "5"), 1);
    QApplication::processEvents();
    const std::string tip = tav::FlowsheetTooltipText(5);
    EXPECT_EQ(tip.find("has not been calculated since"), std::string::npos) << tip;
    EXPECT_NE(tip.find("the recycle loop of units 1, 2, 3, 4 did not converge"), std::string::npos)
        << tip;
    for (int id : {1, 2, 3, 4, 5})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    for (int item : {2, 100005}) {
        const std::string shown = tav::FlowsheetTooltipText(item);
        EXPECT_EQ(shown.rfind("Not converged: ", 0), 0u) << item << ":\n" << shown;
    }
}

} // namespace

namespace {

// A dynamic job of a heater and a delay: 100 lbmol/h of water at 80 F and 100 psia heated to
// 600 R, then held 6 minutes.
constexpr const char* DynamicHeaterJob = "job DYNHEAT\ncomponents water\nmodel 3 3\n"
                                         "stream 1 T 80F P 100psia flows 100\n"
                                         "unit 1 HTXR in 1 out 2 label HEAT set 4=600\n"
                                         "unit 2 DLAY in 2 out 3 set 2=6\n"
                                         "dynamic\nsegment 10 step 1\nrecord streams 2 3\n";

class DynamicJobNeverRun : public FailedRunWindowBase
{
protected:
    DynamicJobNeverRun()
        : FailedRunWindowBase("DYNHEAT", DynamicHeaterJob)
    {}
};

// The same job run by `VQ5 /R` before the window opens it.
class DynamicJobRun : public DynamicJobNeverRun
{
protected:
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("DYNHEAT"), 0); }
};

// A dynamic job that has never run holds no result: its units are shown as a steady job never
// run shows them, red, and the heater's form reads its results "not calculated" with why, never
// the zeros of its new record.
TEST_F(DynamicJobNeverRun, ItsUnitsAreShownNotCalculated)
{
    for (int id : {1, 2})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    const ShownForm heater = unitForm(1);
    EXPECT_NE(heater.note.find("Results of the last run: not calculated"), std::string::npos)
        << heater.note;
    EXPECT_NE(heater.note.find("has not been calculated"), std::string::npos) << heater.note;
    for (int variable : {6020, 6021}) // calculated duty, LMTD
        EXPECT_EQ(heater.boxes.at(variable), "not calculated") << "variable " << variable;
}

// Once run, the same job's units hold the run's results: not red, and the heater's form shows
// its duty, which heats 100 lbmol/h of water (18.015 lb/lbmol) from 80 F to 140.33 F at about
// 1 Btu/lb-F: 1801.5 * 60.33 = 0.1087 MMBtu/h. Not rated (no U, area or utility), it finds no
// LMTD, correction factor, U or area: those read "not calculated", never 0.
TEST_F(DynamicJobRun, ItsUnitsShowTheRunsResults)
{
    for (int id : {1, 2})
        EXPECT_NE(idBoxShade(session->frame->JobDocuments().front(), id), Red) << "unit " << id;
    const ShownForm heater = unitForm(1);
    EXPECT_EQ(heater.note.find("not calculated"), std::string::npos) << heater.note;
    const double duty = std::atof(heater.boxes.at(6020).c_str());
    EXPECT_NEAR(duty, 0.1087, 0.003) << heater.boxes.at(6020);
    EXPECT_EQ(heater.boxes.at(6021), "not calculated"); // its LMTD
}

// The failing job run by `VQ5 /R`, then opened in the window: the compressor's form and the
// tips name the rule it broke as the run's summary (ErrSum.Txt) wrote it, and the drum after
// it says that failure is why it was not calculated.
class FailedRunReopened : public FailedRunWindow
{
protected:
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("FAILRUN"), 1 << 8); }
};

TEST_F(FailedRunReopened, TheFormsNameTheRuleTheRunFoundBroken)
{
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find(BrokenRule), std::string::npos) << summary;
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    const ShownForm compressor = unitForm(1);
    EXPECT_NE(compressor.note.find(BrokenRule), std::string::npos) << compressor.note;
    const ShownForm drum = unitForm(2);
    EXPECT_NE(drum.note.find("for a failure upstream"), std::string::npos) << drum.note;
    EXPECT_NE(drum.note.find(BrokenRule), std::string::npos) << drum.note;
    // The tips wrap their lines.
    for (int item : {1, 3}) {
        std::string tip = tav::FlowsheetTooltipText(item);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_NE(tip.find(BrokenRule), std::string::npos) << item << ":\n" << tip;
    }
}

// A ramp feeding a time delay of 30 min with a heater after it, run 10 min by `VQ5 /R`: no step
// reaches the delay time (10 < 30 min), so the delay never gives its outlet stream 3 and the
// heater never has an inlet. The run fails (exit 1) naming the delay; opened in the window, the
// job shows what that run's summary says: the delay and the heater not calculated, red, with the
// delay's failure in their tips and forms and in those of the streams after the delay.
constexpr const char* UnfilledDelayJob =
    "job DLAYOPEN\ncomponents water\nmodel 3 3\n"
    "stream 1 T 80F P 100psia flows 100\n"
    "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
    "unit 2 DLAY in 2 out 3 set 2=30\n"
    "unit 3 HTXR in 3 out 4 label HEAT set 4=600\n"
    "dynamic\nsegment 10 step 2\nrecord streams 2 3 4\n";

class UnfilledDelayReopened : public FailedRunWindowBase
{
protected:
    UnfilledDelayReopened()
        : FailedRunWindowBase("DLAYOPEN", UnfilledDelayJob)
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("DLAYOPEN"), 1 << 8); }
};

TEST_F(UnfilledDelayReopened, TheDelayAndTheUnitsAfterItShowTheRunsVerdict)
{
    constexpr const char* Unreached =
        "Error: unit 2 left its outlet stream 3 not calculated at the run's end.";
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    for (const std::string& line :
         {std::string("* ") + Unreached,
          std::string("* Equip.   3: Not calculated: its inlet stream 3 was not calculated"),
          std::string("* Run ended with failures: 2 unit(s) were not calculated.")})
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    EXPECT_NE(idBoxColour(1), Red);
    for (int id : {2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    // Units 2 and 3, streams 3 and 4: each tip says the delay's failure, and a stream after the
    // delay shows no number.
    for (int item : {2, 3, 100003, 100004}) {
        std::string tip = tav::FlowsheetTooltipText(item);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_NE(tip.find(Unreached), std::string::npos) << item << ":\n" << tip;
        if (item > 100000)
            EXPECT_EQ(tip.find("100.0000"), std::string::npos) << item << ":\n" << tip;
    }
    const ShownForm heater = unitForm(3);
    EXPECT_NE(heater.note.find("Results of the last run: not calculated"), std::string::npos)
        << heater.note;
    EXPECT_NE(heater.note.find(Unreached), std::string::npos) << heater.note;
    EXPECT_EQ(heater.boxes.at(6020), "not calculated"); // its duty, never the 0 of its record
    const ShownForm delay = unitForm(2);
    EXPECT_NE(delay.note.find(Unreached), std::string::npos) << delay.note;
}

// The same job run from time zero in the window, by the Run menu's dynamic run and by the
// Dynamics dialog's Run from time zero: each run ends at the 10 min it started from, and the
// window gives it the verdict `VQ5 /R` gave it: the status line the summary's, the delay and the
// heater red.
TEST_F(UnfilledDelayReopened, ARunFromTimeZeroInTheWindowShowsTheRunsVerdict)
{
    constexpr const char* Failed = "Run ended with failures: 2 unit(s) were not calculated.";
    /// The flowsheet window's Dynamics command, which opens the Dynamics dialog.
    constexpr unsigned RunDynamicsCommand = 40089;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find(std::string("* ") + Failed), std::string::npos) << summary;
    ASSERT_NEAR(system_time, 10.0f, 1e-4f);
    const struct
    {
        const char* way;
        unsigned command;
    } runs[] = {{"Run", tav::DynamicRunCommand},
                {"Dynamics > Run from time zero", RunDynamicsCommand},
                {"Run again", tav::DynamicRunCommand}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.way);
        // The dialog's item 2; the run's message window confirmed; the question whether to
        // start again from time zero answered with its default, OK.
        // Nothing of the run before stays to be read for this one's.
        session->frame->SetStatusText(0, QString());
        ASSERT_TRUE(tav::deleteFile(folder + "/ErrSum.Txt"));
        if (run.command == RunDynamicsCommand)
            tav::headlessFormRunner().queue({"@DY00", {}, 2});
        tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
        ASSERT_TRUE(session->frame->IsCommandEnabled(run.command));
        ASSERT_TRUE(session->frame->OnCommand(run.command));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        tav::headlessFormRunner().clear();
        EXPECT_NEAR(system_time, 10.0f, 1e-4f);
        EXPECT_EQ(session->frame->StatusText(0).toStdString(), Failed);
        EXPECT_NE(idBoxColour(1), Red);
        for (int id : {2, 3})
            EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find(std::string("* ") + Failed), std::string::npos) << summary;
    }
}

// A ramp into a dynamic tower whose schedule starts from the steady solution, fresh from its
// description: the window's run from time zero solves the flowsheet steady first, as `VQ5 /R`
// does, and runs the schedule from that state to its end, as the run without a window does.
class SteadyStartTowerWindow : public FailedRunWindowBase
{
protected:
    SteadyStartTowerWindow()
        : FailedRunWindowBase("STEP",
                              "job STEP\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 560 P 410 flows 5 25 40 30\n"
                              "unit 1 RAMP in 1 out 4 set 2=1 3=5 5=1 6=0 11=0 12=1 13=10000 "
                              "31=100 32=110 33=110\n"
                              "unit 2 TOWR in 4 out 2 3 set 2=6 3=3 12=400 13=5 14=5 15=0 16=1 "
                              "17=2.5 21=4 22=70\n"
                              "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n"
                              "dynamic\nsegment 20 step 1\nrecord streams 2 3 4\n"
                              "runmode dynamic from steady\n")
    {}
};

TEST_F(SteadyStartTowerWindow, RunFromTimeZeroStartsFromTheSteadySolution)
{
    ASSERT_NEAR(system_time, 0.0f, 1e-6f);
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    ASSERT_TRUE(session->frame->IsCommandEnabled(tav::DynamicRunCommand));
    ASSERT_TRUE(session->frame->OnCommand(tav::DynamicRunCommand));
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    tav::headlessFormRunner().clear();
    EXPECT_NEAR(system_time, 20.0f, 1e-3f);
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("cannot be opened"), std::string::npos) << box;
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_EQ(status.find("failures"), std::string::npos) << status;
    for (int id : {1, 2})
        EXPECT_NE(idBoxColour(id), Red) << "unit " << id;
    // The ramp has taken the tower's feed from the 100 lbmol/h given to the 110 of its end by
    // 20 min; the tower, its levels held, gives it out again as distillate and bottoms, within 2 %.
    SBUFFER feed {}, top {}, bottoms {};
    ASSERT_EQ(Get_Stream_Rec(&feed, 4), 0);
    ASSERT_EQ(Get_Stream_Rec(&top, 2), 0);
    ASSERT_EQ(Get_Stream_Rec(&bottoms, 3), 0);
    EXPECT_NEAR(feed.total_flow, 110.0f, 0.11f);
    EXPECT_NEAR(top.total_flow + bottoms.total_flow, 110.0f, 2.2f);
    EXPECT_GT(top.total_flow, 0.0f);
}

// A two-stream exchanger asked to take its cold side (propane, n-butane, n-pentane 10/40/50) to
// 250 F with its hot side entering at 200 F (50/30/20 lbmol/h): its answer leaves the hot outlet,
// whose liquid is 20 / 100 = 0.2 n-pentane, so cold that the n-pentane would freeze, and the run
// fails it by that answer (a warning's status of its own, the temperature cross, stays). Run by
// `VQ5 /R` and reopened, the exchanger and the drum after it name that failure, as the run's
// summary does, never an edit that was not made.
class FrozenOutletReopened : public FailedRunWindowBase
{
protected:
    FrozenOutletReopened()
        : FailedRunWindowBase("FROZEN",
                              "job FROZEN\ncomponents propane n-butane n-pentane\n"
                              "model PR PR\n"
                              "stream 1 T 200F P 300psia flows 50 30 20\n"
                              "stream 3 T 60F P 100psia flows 10 40 50\n"
                              "unit 1 HTXR in 1 3 out 2 4 label EXCH set 5=250F 20=10\n"
                              "unit 2 FLAS in 4 out 5 6 label DRUM set 2=5 3=90 4=0\n")
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("FROZEN"), 1 << 8); }
};

TEST_F(FrozenOutletReopened, TheExchangerAndTheDrumNameTheFrozenOutlet)
{
    constexpr const char* Frozen =
        "Error: unit 1 (EXCH) gave its outlet stream 2 a liquid of 0.2 mole fraction N-pentane";
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find(Frozen), std::string::npos) << summary;
    for (int item : {1, 2, 100002}) {
        std::string tip = tav::FlowsheetTooltipText(item);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_NE(tip.find(Frozen), std::string::npos) << item << ":\n" << tip;
        EXPECT_EQ(tip.find("since its data or its feeds were last changed"), std::string::npos)
            << item << ":\n"
            << tip;
    }
    for (int id : {1, 2})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    const ShownForm drum = unitForm(2);
    EXPECT_NE(drum.note.find(Frozen), std::string::npos) << drum.note;
}

// The same delay of 20 min behind a ramp of stream 1's flow from 100 to 200 lbmol/h over 20 min,
// in a segment of 60 min that its stop test (stream 2's flow above 150 lbmol/h) ends at the
// step after 10 min: the schedule is over at 11 min, before one delay time, and the run fails
// by `VQ5 /R` (exit 1) as one whose time ran out does; the window opened after it shows the
// delay and the heater after it not calculated (the heater would take 155 x 18.015 x 70 = 0.195
// MMBtu/h, never the 0 its record holds).
class StopTestBeforeTheDelayReopened : public FailedRunWindowBase
{
protected:
    StopTestBeforeTheDelayReopened()
        : FailedRunWindowBase(
              "DLAYSTOP",
              "job DLAYSTOP\ncomponents water\nmodel 3 3\n"
              "stream 1 T 80F P 100psia flows 100\n"
              "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0.001 12=20 31=100 32=200\n"
              "unit 2 DLAY in 2 out 3 set 2=20\n"
              "unit 3 HTXR in 3 out 4 label HEATER set 4=150F\n"
              "dynamic\nsegment 60 step 1 stop stream 2 flow above 150\n"
              "record streams 2 3 4\n")
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("DLAYSTOP"), 1 << 8); }
};

TEST_F(StopTestBeforeTheDelayReopened, TheRunFailsAndTheUnitsAfterTheDelayAreNotCalculated)
{
    constexpr const char* Unreached =
        "Error: unit 2 left its outlet stream 3 not calculated at the run's end.";
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_NE(summary.find(Unreached), std::string::npos) << summary;
    EXPECT_NE(summary.find("* Run ended with failures: 2 unit(s) were not calculated."),
              std::string::npos)
        << summary;
    EXPECT_NEAR(system_time, 11.0, 1e-3);
    for (int id : {2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    const ShownForm heater = unitForm(3);
    EXPECT_NE(heater.note.find(Unreached), std::string::npos) << heater.note;
    EXPECT_EQ(heater.boxes.at(6020), "not calculated"); // its duty
}

// A ramp taking stream 1's flow from 100 to -50 lbmol/h over 0.2 min with a heater after it, run
// 0.5 min by `VQ5 /R`: the ramp reads its table at the end of its step, so at the step ending
// at 0.2 min it asks the table's last value, -50 lbmol/h, which no stream has, and fails; the
// heater after it is held not calculated. Opened in the window, both are red and their tips and
// forms name the ramp's failure as the run's summary wrote it.
class FailedRampReopened : public FailedRunWindowBase
{
protected:
    FailedRampReopened()
        : FailedRunWindowBase("RAMPFAIL",
                              "job RAMPFAIL\ncomponents water\nmodel 3 3\n"
                              "stream 1 T 80F P 100psia flows 100\n"
                              "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=0.2 "
                              "31=100 32=-50\n"
                              "unit 2 HTXR in 2 out 3 label HEAT set 4=600\n"
                              "dynamic\nsegment 0.5 step 0.1\nrecord streams 2 3\n")
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("RAMPFAIL"), 1 << 8); }
};

TEST_F(FailedRampReopened, TheRampAndTheHeaterNameTheRampsFailure)
{
    constexpr const char* Asked = "asks stream 1 for -50 as its mole flow [lbmol/h]";
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find(Asked), std::string::npos) << summary;
    for (int id : {1, 2})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    for (int item : {1, 2, 100003}) {
        std::string tip = tav::FlowsheetTooltipText(item);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_NE(tip.find(Asked), std::string::npos) << item << ":\n" << tip;
    }
    const ShownForm heater = unitForm(2);
    EXPECT_NE(heater.note.find(Asked), std::string::npos) << heater.note;
    EXPECT_EQ(heater.boxes.at(6020), "not calculated"); // its duty
}

// Restored to its state at time zero, the same job holds no result of the run: the ramp's
// failure at 0.2 min is not said of it, and the heater's tip reads its duty "not calculated"
// (heating 100 lbmol/h of water from 80 to 140.33 F would take about 0.109 MMBtu/h, never 0).
TEST_F(FailedRampReopened, RestoredToTimeZeroItShowsNoResultAndNoLaterFailure)
{
    DynaRestoreInitialState(1);
    QApplication::processEvents();
    EXPECT_NEAR(system_time, 0.0, 1e-9);
    const std::string ramp = tav::FlowsheetTooltipText(1);
    EXPECT_EQ(ramp.find("for -50 "), std::string::npos) << ramp;
    EXPECT_EQ(ramp.find("failed at 0.2 min"), std::string::npos) << ramp;
    const std::string heater = tav::FlowsheetTooltipText(2);
    EXPECT_EQ(heater.rfind("Not calculated: ", 0), 0u) << heater;
    EXPECT_NE(heater.find("Calculated duty  MMBtu/h not calculated"), std::string::npos) << heater;
    for (int id : {1, 2})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
}

// 10 lbmol/h of methane burnt with 30 of oxygen by the coefficients -1 -2 1 1 (CH4 + 2 O2 ->
// CO2 + H2O, two hydrogen atoms short) at a conversion of 0.9: hydrogen enters at 4 x 10 = 40
// lbmol/h of atoms and leaves in 1 lbmol/h of methane and 9 of water, 4 + 18 = 22. The reactor
// breaks its element balance, and the cooler after it is not calculated.
constexpr const char* UnkeptAtomsJob =
    "job ATOMLOSS\ncomponents methane oxygen \"carbon dioxide\" water nitrogen\n"
    "model PR PR\n"
    "stream 1 T 800F P 50psia flows 10 30 0 0 100\n"
    "unit 1 REAC in 1 out 2 label BURN set 2=1 5=1 6=0.9 50=-1 51=-2 52=1 53=1 54=0\n"
    "unit 2 HTXR in 2 out 3 label COOL set 4=600\n";

constexpr const char* HydrogenLost =
    "element balance: H (1) enters at 40 lbmol/h of its atoms and leaves at 22 lbmol/h";

// The same job run by `VQ5 /R` (exit 1), then opened in the window.
class UnkeptAtomsReopened : public FailedRunWindowBase
{
protected:
    UnkeptAtomsReopened()
        : FailedRunWindowBase("ATOMLOSS", UnkeptAtomsJob)
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("ATOMLOSS"), 1 << 8); }
};

// Opened after that run, and again after the window's Run All: the reactor's and the cooler's
// tips and forms name the balance the summary names, and the reactor's tip prints the
// coefficients it was given, never "not calculated" (only results are).
TEST_F(UnkeptAtomsReopened, TipsAndFormsNameTheElementBalanceTheRunBroke)
{
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find(HydrogenLost), std::string::npos) << summary;
    for (const char* when : {"opened after VQ5 /R", "after Run All"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "after Run All") {
            ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
            QApplication::processEvents();
        }
        for (int id : {1, 2})
            EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
        for (int item : {1, 2, 100002}) {
            std::string tip = tav::FlowsheetTooltipText(item);
            std::replace(tip.begin(), tip.end(), '\n', ' ');
            EXPECT_NE(tip.find(HydrogenLost), std::string::npos) << item << ":\n" << tip;
        }
        std::istringstream reactorTip(tav::FlowsheetTooltipText(1));
        std::map<std::string, double> coefficients;
        for (std::string line; std::getline(reactorTip, line);)
            for (const char* name : {"Methane", "Oxygen", "Carbon dioxide", "Water"})
                if (line.rfind(std::string(" ") + name + "  ", 0) == 0) {
                    EXPECT_EQ(line.find("not calculated"), std::string::npos) << line;
                    coefficients[name] = std::atof(line.substr(22).c_str());
                }
        EXPECT_EQ(coefficients,
                  (std::map<std::string, double> {
                      {"Methane", -1}, {"Oxygen", -2}, {"Carbon dioxide", 1}, {"Water", 1}}));
        for (int id : {1, 2}) {
            const ShownForm form = unitForm(id);
            EXPECT_NE(form.note.find(HydrogenLost), std::string::npos) << id << ": " << form.note;
        }
    }
}

/// The sum of the numbers on the report's first line that starts with `row`; `numbers` counts
/// them.
double rowSum(const std::string& text, const std::string& row, int& numbers)
{
    numbers = 0;
    const std::size_t at = text.find("\n" + row);
    if (at == std::string::npos)
        return 0.0;
    std::istringstream cells(
        text.substr(at + 1 + row.size(), text.find('\n', at + 1) - at - 1 - row.size()));
    double sum = 0.0;
    for (std::string cell; cells >> cell;) {
        char* end = nullptr;
        const double value = std::strtod(cell.c_str(), &end);
        if (end != cell.c_str() && *end == '\0') {
            sum += value;
            ++numbers;
        }
    }
    return sum;
}

// The open results follow the job: Product Streams, All Streams' properties and All UnitOps
// are written again when the feed is edited (their numbers of the old feed become "not
// calculated") and when the next run ends (the new feed's 140 lbmol/h, 80 + 30 + 20 + 10, leave
// in the products); the cooler's heat curve, which its command cannot draw again without asking,
// is cleared, saying why.
TEST_F(EditedUpstreamWindow, OpenResultsFollowEditsAndRuns)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const unsigned panes[] = {tav::CompositionsProductCommand, tav::PropertiesAllCommand,
                              tav::ResultsAllUnitsCommand};
    std::vector<QPointer<tav::app::ReportView>> shown;
    for (unsigned command : panes) {
        ASSERT_TRUE(session->frame->OnCommand(command)) << command;
        QApplication::processEvents();
        shown.emplace_back(
            dynamic_cast<tav::app::ReportView*>(session->frame->GetMDIArea()->activeSubWindow()));
        ASSERT_TRUE(shown.back()) << command;
    }
    const auto text = [&](std::size_t k) {
        EXPECT_TRUE(shown[k]) << panes[k];
        return shown[k] ? shown[k]->text()->toPlainText().toStdString() : std::string();
    };
    int numbers = 0;
    EXPECT_NEAR(rowSum(text(0), "Total lbmol/h", numbers), 100.0, 0.01) << text(0);
    EXPECT_EQ(numbers, 2) << text(0);

    CLoggerDoc* doc = session->frame->JobDocuments().front();
    DI_View* view = session->frame->FrameOf(doc)->GetActiveView();
    auto* selection = new DI_Selection(view);
    selection->AddTail(tav::FlowsheetFindComponent(*doc, 1, false));
    view->SetSelection(selection);
    tav::headlessFormRunner().queue({"PHCUR", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::UnitPlotHeatCurveCommand));
    QApplication::processEvents();
    ASSERT_FALSE(tav::plots::gui::openCharts().empty());
    CChartAppDoc* curve = tav::plots::gui::openCharts().back();
    ASSERT_FALSE(curve->chart().curves.empty());

    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::FirstFlowRow, 0, "80");
        return true;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
    tav::gui::installStreamGrid();
    // The products and the units after the feed hold no result of the feed as it stands.
    EXPECT_NEAR(rowSum(text(0), "Total lbmol/h", numbers), 0.0, 1e-9) << text(0);
    EXPECT_EQ(numbers, 0) << text(0);
    EXPECT_NE(text(0).find("not calculated"), std::string::npos) << text(0);
    // All Streams' properties: the edited feed's 140 lbmol/h alone, the four streams after it
    // "not calculated".
    EXPECT_NEAR(rowSum(text(1), "Molar flow lbmol/h", numbers), 140.0, 0.01) << text(1);
    EXPECT_EQ(numbers, 1) << text(1);
    for (std::size_t k : {1u, 2u})
        EXPECT_NE(text(k).find("not calculated"), std::string::npos) << panes[k] << text(k);
    EXPECT_TRUE(curve->chart().curves.empty());
    EXPECT_EQ(curve->chart().title.rfind("Not calculated: the job's data were changed", 0), 0u)
        << curve->chart().title;

    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_NEAR(rowSum(text(0), "Total lbmol/h", numbers), 140.0, 0.01) << text(0);
    EXPECT_EQ(numbers, 2) << text(0);
    for (std::size_t k : {0u, 1u, 2u})
        EXPECT_EQ(text(k).find("not calculated"), std::string::npos) << panes[k] << text(k);
    EXPECT_TRUE(curve->chart().curves.empty());
    EXPECT_EQ(curve->chart().title.rfind("Not current: a run of the job ended", 0), 0u)
        << curve->chart().title;
}

} // namespace

namespace {

// A drum at 40 F and 300 psia whose vapour a compressor takes to 600 psia, then a cooler to
// 560 R (100.33 F).
class EditedCompressorWindow : public FailedRunWindowBase
{
protected:
    EditedCompressorWindow()
        : FailedRunWindowBase("EDITCOMP",
                              "job EDITCOMP\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 500 P 300 flows 40 30 20 10\n"
                              "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=300\n"
                              "unit 2 COMP in 2 out 4 set 2=0 3=600 5=0.75\n"
                              "unit 3 HTXR in 4 out 5 set 4=560\n")
    {}

    /// The window's stream grid on streams 2, 4 and 5, opened with Edit Stream as the user picks
    /// them and cancelled: each column's header and the texts of its cells below the label.
    std::vector<std::vector<std::string>> grid()
    {
        std::vector<std::vector<std::string>> columns;
        auto* timer = new QTimer();
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, &columns] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<tav::gui::StreamEditorDlg*>(w);
                    dialog && dialog->isVisible()) {
                    timer->stop();
                    timer->deleteLater();
                    QTableWidget* table = dialog->table();
                    for (int c = 0; c < table->columnCount(); ++c) {
                        columns.push_back({table->horizontalHeaderItem(c)->text().toStdString()});
                        for (int r = tav::TemperatureRow; r < table->rowCount(); ++r)
                            columns.back().push_back(table->item(r, c)->text().toStdString());
                    }
                    dialog->findChild<QDialogButtonBox*>()
                        ->button(QDialogButtonBox::Cancel)
                        ->click();
                    return;
                }
        });
        timer->start();
        EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "2 4 5"), 1);
        return columns;
    }
};

// The grid shows no number of a stream waiting for a calculation: after the compressor's outlet
// is edited from 600 to 200 psia, its outlet and the cooler's show empty cells under "not
// calculated" (their records still hold the 600 psia run), as they do when the compressor then
// fails; the drum's vapour keeps its 40.33 F and 300 psia. Set to 450 psia and run, the
// compressor's outlet leaves at the 450 psia given and the cooler's at 100.33 F again.
TEST_F(EditedCompressorWindow, TheStreamGridShowsNoOldNumberOfAStreamWaitingForACalculation)
{
    // Cell k of a column is row TemperatureRow + k - 1: the header comes first.
    const std::size_t T = 1, P = 2;
    const auto runAll = [this] {
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
    };
    const auto edit = [this](const char* outlet) {
        return [this, outlet] {
            tav::headlessFormRunner().queue({"COMP", {{6002, outlet}}, 1});
            ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
        };
    };
    const auto runCompressor = [this] {
        ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2"), 1);
    };
    const auto editAndRun = [&](const char* outlet) {
        return [&, outlet] {
            edit(outlet)();
            runAll();
        };
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::string header4, p4, header5, t5;
    };
    const std::string waiting = "\nnot calculated";
    const Step steps[] = {
        {"run", runAll, "Stream 4", "600", "Stream 5", "100.33"},
        {"edit to 200 psia", edit("200"), "Stream 4" + waiting, "", "Stream 5" + waiting, ""},
        // 200 psia is below the compressor's inlet: it fails, its outlet is not calculated.
        {"compressor run alone", runCompressor, "Stream 4" + waiting, "", "Stream 5" + waiting, ""},
        {"edit to 450 psia, run all", editAndRun("450"), "Stream 4", "450", "Stream 5", "100.33"},
    };
    for (const Step& step : steps) {
        step.act();
        if (HasFatalFailure())
            return;
        const auto columns = grid();
        ASSERT_EQ(columns.size(), 3u) << step.what;
        // The drum's vapour, upstream of the edit, is a result throughout.
        EXPECT_EQ(columns[0][0], "Stream 2") << step.what;
        EXPECT_EQ(columns[0][T], "40.33") << step.what;
        EXPECT_EQ(columns[0][P], "300") << step.what;
        EXPECT_EQ(columns[1][0], step.header4) << step.what;
        EXPECT_EQ(columns[1][P], step.p4) << step.what;
        EXPECT_EQ(columns[2][0], step.header5) << step.what;
        EXPECT_EQ(columns[2][T], step.t5) << step.what;
        // A column not calculated shows no number in any cell; a calculated one all of them.
        for (std::size_t k : {1u, 2u})
            for (std::size_t cell = 1; cell < columns[k].size(); ++cell)
                EXPECT_EQ(columns[k][cell].empty(),
                          columns[k][0].find("not calculated") != std::string::npos)
                    << step.what << ", column " << k << ", cell " << cell << ": "
                    << columns[k][cell];
    }
}

} // namespace

namespace {

/// The rows of a CSV table file whose name cell (the third) is `name`.
std::string csvRowOf(const std::string& path, const std::string& name)
{
    std::string text;
    if (!tav::readFile(path, text))
        return "(no " + path + ")";
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("," + name + ",") != std::string::npos)
            return line;
    return "(no row " + name + " in " + path + ")";
}

// Run clean, then the cooler's outlet edited to -20 F and not run: Output > Report writes the
// report and, beside it, the CSV tables of the job as it stands. No table keeps the clean run
// (the cooler at 0 F) beside a report saying "not calculated".
TEST_F(EditedUpstreamWindow, TheReportWritesItsTablesFromTheSameVerdict)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(csvRowOf(folder + "/UOPS.CSV", "COOLER").find("not calculated"), std::string::npos)
        << csvRowOf(folder + "/UOPS.CSV", "COOLER");
    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    tav::headlessFormRunner().queue({"", {}, 0}); // the report menu's "Write the report"
    ASSERT_TRUE(session->frame->OnCommand(tav::ReportCommand));
    QApplication::processEvents();
    std::string doc;
    ASSERT_TRUE(tav::readFile(folder + "/EDITUP.doc", doc));
    ASSERT_NE(doc.find("not calculated"), std::string::npos) << doc;
    for (const char* unit : {"COOLER", "DRUM", "LETDOWN"}) {
        const std::string row = csvRowOf(folder + "/UOPS.CSV", unit);
        EXPECT_NE(row.find("," + std::string(unit) + ",not calculated,"), std::string::npos) << row;
    }
    // The cooler's row gives the -20 F now set, not the 0 F of the run before.
    EXPECT_NE(csvRowOf(folder + "/UOPS.CSV", "COOLER").find(",-20.0000,"), std::string::npos)
        << csvRowOf(folder + "/UOPS.CSV", "COOLER");
    std::string streams;
    ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", streams));
    EXPECT_NE(streams.find("not calculated"), std::string::npos) << streams;
}

// A compressor taking 5 MPa from 3 MPa warns of the liquid in its feed (the heater leaves it at
// -5 C). The heater's outlet then set to 20 C and the heater run alone: the compressor and the
// drum were not reached by that run, and their table rows carry no message of the run before.
class WarnedCompressorWindow : public FailedRunWindowBase
{
protected:
    WarnedCompressorWindow()
        : FailedRunWindowBase("WARNCOMP",
                              "job WARNCOMP\ncomponents methane ethane propane n-butane\n"
                              "model SRK SRK\nunits SI\n"
                              "stream 1 T -60C P 3MPa flows kmol/h 30 25 25 20\n"
                              "unit 1 HTXR in 1 out 2 label HEATER set 4=-5C\n"
                              "unit 2 COMP in 2 out 3 label COMP set 2=0 3=5MPa 5=0.75\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=1MPa 4=0\n")
    {}
};

TEST_F(WarnedCompressorWindow, ARowNotReachedByTheRunCarriesNoEarlierMessage)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(csvRowOf(folder + "/UOPS.CSV", "COMP").find("liquid"), std::string::npos)
        << csvRowOf(folder + "/UOPS.CSV", "COMP");
    tav::headlessFormRunner().queue({"HTX1", {{6003, "20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1"), 1);
    for (const char* unit : {"COMP", "DRUM"}) {
        const std::string row = csvRowOf(folder + "/UOPS.CSV", unit);
        EXPECT_NE(row.find("," + std::string(unit) + ",not calculated,,"), std::string::npos)
            << row;
    }
}

// With a job open, File > Open starts in the job's folder, where Save As Case puts its cases;
// the data folder is where it starts with none.
TEST_F(EditedUpstreamWindow, FileOpenStartsInTheOpenJobsFolder)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    session->frame->OnFileOpen();
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::equivalent(shown.toStdString(), folder, ec))
        << shown.toStdString() << " is not " << folder;
}

} // namespace

namespace {

// A recycle loop (mixer, cooler, drum, splitter, cut stream 7) allowed 2 passes, too few to
// converge, and a heater outside it on the splitter's outlet 6, to 560 R (100.33 F).
constexpr const char* LoopAndHeaterJob = "job LOOPHTR\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                                         "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                                         "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                                         "unit 2 HTXR in 2 out 3 label COOLER set 4=450\n"
                                         "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                                         "unit 4 DIVI in 5 out 6 7 label SPLITTER set 2=0 3=0.6 "
                                         "4=0.4\n"
                                         "unit 5 HTXR in 6 out 8 label HEATER set 4=560\n"
                                         "cut 7\nconvergence passes 2\n";

constexpr const char* HeaterNotRun = "unit 5 (HEATER) has not been calculated since its data or "
                                     "its feeds were last changed";

class EditAfterAnUnconvergedLoopWindow : public FailedRunWindowBase
{
protected:
    EditAfterAnUnconvergedLoopWindow()
        : FailedRunWindowBase("LOOPHTR", LoopAndHeaterJob)
    {}

    /// The value of the automation object's method `method` called with `args`, as a client of
    /// the bus calls it.
    static tav::xls::Variant
    callObject(tav::xls::Variant (*make)(), const char* method, std::vector<tav::xls::Variant> args)
    {
        const tav::xls::Variant object = make();
        EXPECT_TRUE(object.object) << method;
        tav::xls::Args given(std::move(args));
        tav::xls::Variant result;
        if (object.object)
            EXPECT_TRUE(object.object->invoke(method, given, result)) << method;
        return result;
    }

    /// Checks, after an edit of the heater or of a feed before it, that the heater's outlet and
    /// its form say they are not calculated since the edit, with no number of the last pass,
    /// while the loop's streams no edit reached are still its last pass, and that the status
    /// line no longer gives the run's verdict.
    void expectHeaterWaits(const std::string& edit, bool feedEdited, bool inWindow)
    {
        SCOPED_TRACE(edit);
        std::string tip = tav::FlowsheetTooltipText(100008);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_EQ(tip.rfind("Not calculated: from unit 5: ", 0), 0u) << tip;
        EXPECT_EQ(tip.find("Temperature"), std::string::npos) << tip;
        EXPECT_EQ(tip.find("last pass"), std::string::npos) << tip;
        if (!feedEdited) {
            EXPECT_NE(tip.find(HeaterNotRun), std::string::npos) << tip;
            for (int item : {100004, 100006, 100007}) {
                const std::string loop = tav::FlowsheetTooltipText(item);
                EXPECT_EQ(loop.rfind("Not converged: ", 0), 0u) << item << ":\n" << loop;
            }
        } else {
            for (int item : {1, 2, 100002, 100006})
                EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated: ", 0), 0u)
                    << item << ":\n"
                    << tav::FlowsheetTooltipText(item);
        }
        EXPECT_EQ(idBoxColour(5), Red);
        // The loop's verdict is not that of the flowsheet as the edit left it (a client's put
        // drops it through the bus, not called here).
        if (inWindow)
            EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");
        const ShownForm heater = unitForm(5, false);
        EXPECT_NE(heater.note.find("Results of the last run: not calculated"), std::string::npos)
            << heater.note;
        EXPECT_EQ(heater.note.find("last pass"), std::string::npos) << heater.note;
        EXPECT_EQ(heater.boxes.at(6020), "not calculated"); // its duty
    }

    /// Runs the whole flowsheet, which leaves the loop not converged.
    void runAll()
    {
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        const std::string status = session->frame->StatusText(0).toStdString();
        ASSERT_NE(status.find("did not converge"), std::string::npos) << status;
        ASSERT_EQ(tav::FlowsheetTooltipText(100008).rfind("Not converged: ", 0), 0u)
            << tav::FlowsheetTooltipText(100008);
    }
};

// The same job run by `VQ5 /R` before the window opens it: its loop did not converge in the run
// the job was saved after. The data folder's work settings name the job as the last one a
// window opened, as they do after a window session.
class EditAfterAnUnconvergedLoopReopened : public EditAfterAnUnconvergedLoopWindow
{
protected:
    EditAfterAnUnconvergedLoopReopened()
    {
        home.makeDir("VQ5DATA");
        home.writeFile("VQ5DATA/TVRNWORK.CFG", "[Tavrino 5]\nJobCode=LOOPHTR\n");
    }

    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("LOOPHTR"), 1 << 8); }
};

// Every way the window changes the heater's data, or a feed before it, after a run whose loop
// did not converge: the heater and its outlet are not calculated since the edit, never the last
// pass's numbers under the loop's name. The last value given the heater, 600 R, is its outlet
// in the next run.
TEST_F(EditAfterAnUnconvergedLoopWindow, EveryEditAfterTheLoopLeavesTheHeaterNotCalculated)
{
    using V = tav::xls::Variant;
    struct EditCase
    {
        const char* name;
        bool feed;
        std::function<void()> edit;
    };
    // The edits made in the window itself: those of a client go through the bus.
    const std::set<std::string> inWindow = {"the heater's form", "the feed's stream grid"};
    const std::vector<EditCase> cases = {
        {"the heater's form", false,
         [&] {
             tav::headlessFormRunner().queue({"HTX1", {{6003, "130"}}, 1});
             ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "5"), 1);
         }},
        {"a client's PutUnitOpPar", false,
         [&] {
             EXPECT_EQ(callObject(VBGetUnitOpInfo, "PutUnitOpPar",
                                  {V::ofShort(5), V::ofShort(4), V::ofDouble(600.0)})
                           .number,
                       1.0);
         }},
        {"the feed's stream grid", true,
         [&] {
             // The feed's methane 30 lbmol/h made 40.
             tav::setStreamGridEditor([](tav::StreamGrid& grid) {
                 grid.setCell(tav::FirstFlowRow, 0, "40");
                 return true;
             });
             EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
             tav::gui::installStreamGrid();
             SBUFFER feed {};
             ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
             EXPECT_NEAR(feed.total_flow, 110.0f, 1e-3f); // 40 + 20 + 20 + 15 + 15
         }},
        {"a client's PutStreamByID on the feed", true,
         [&] {
             // The feed as the client reads it, its methane 40 lbmol/h (as the grid left it)
             // made 50.
             std::vector<V> args = {V::ofShort(1),  V::ofDouble(0),
                                    V::ofDouble(0), V::ofDouble(0),
                                    V::ofDouble(0), V::ofArray(tav::xls::VarType::Float, 1, 5)};
             const tav::xls::Variant object = VBGetStreamInfo();
             ASSERT_TRUE(object.object);
             tav::xls::Args read(args);
             tav::xls::Variant result;
             ASSERT_TRUE(object.object->invoke("GetStreamByID", read, result));
             ASSERT_EQ(result.number, 5.0);
             ASSERT_NEAR(read[5].array->at(1)->number, 40.0, 1e-4);
             read[5].array->at(1)->number = 50.0;
             std::vector<V> put;
             for (std::size_t i = 0; i < read.size(); ++i)
                 put.push_back(read[i]);
             EXPECT_EQ(callObject(VBGetStreamInfo, "PutStreamByID", put).number, 5.0);
             SBUFFER feed {};
             ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
             EXPECT_NEAR(feed.total_flow, 120.0f, 1e-3f); // 50 + 20 + 20 + 15 + 15
         }},
    };
    for (const EditCase& c : cases) {
        runAll();
        c.edit();
        expectHeaterWaits(c.name, c.feed, inWindow.count(c.name) != 0);
    }
    runAll();
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 8), 0);
    EXPECT_NEAR(out.temperature, 600.0f, 0.01f);
}

// A job whose loop did not converge in the run it was saved after, its heater edited on its form
// before any run of the window's: the same, the heater's outlet not the last pass.
TEST_F(EditAfterAnUnconvergedLoopReopened, AnEditOfTheHeaterLeavesItNotCalculated)
{
    ASSERT_EQ(tav::FlowsheetTooltipText(100008).rfind("Not converged: ", 0), 0u)
        << tav::FlowsheetTooltipText(100008);
    tav::headlessFormRunner().queue({"HTX1", {{6003, "130"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "5"), 1);
    expectHeaterWaits("the heater's form", false, true);
    // Nothing of the job was written by the job tool, the run or the window in a folder made
    // from the data folder and the job's name.
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/VQ5DATA/LOOPHTR"))
        << home.path() + "/VQ5DATA/LOOPHTR";
}

// A cooler given an outlet temperature calculates its duty alone: its form reads the LMTD, U
// and area "not calculated", never 0. Rated against a utility (U 50 Btu/hr-ft2-F over 100 ft2,
// the utility at 400 R), it shows them calculated, with Q = U A F LMTD.
class CoolerResultsWindow : public FailedRunWindowBase
{
protected:
    explicit CoolerResultsWindow(const char* set = "4=450")
        : FailedRunWindowBase("COOLRES",
                              std::string("job COOLRES\ncomponents 2 3 4 6 34\n"
                                          "model 3 3\n"
                                          "stream 1 T 300K P 30bar flows 30 20 20 15 "
                                          "15\n"
                                          "unit 1 HTXR in 1 out 2 label COOLER set ") +
                                  set +
                                  "\nunit 2 FLAS in 2 out 3 4 label DRUM set 2=5 "
                                  "3=400 4=0\n")
    {}

    static constexpr int Duty = 6020, Lmtd = 6021, Ft = 6022, U = 6027, Area = 6028;

    /// The cooler's form after Run All, which completes.
    ShownForm formAfterTheRun()
    {
        EXPECT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        EXPECT_NE(session->frame->StatusText(0).toStdString().find("Run completed."),
                  std::string::npos)
            << session->frame->StatusText(0).toStdString();
        const ShownForm cooler = unitForm(1, false);
        EXPECT_EQ(cooler.note, "");
        return cooler;
    }
};

class RatedCoolerWindow : public CoolerResultsWindow
{
protected:
    RatedCoolerWindow()
        : CoolerResultsWindow("15=50 16=100 30=400")
    {}
};

TEST_F(CoolerResultsWindow, ResultsTheRunDidNotCalculateReadNotCalculated)
{
    const ShownForm cooler = formAfterTheRun();
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.temperature, 450.0f, 0.01f);
    EXPECT_LT(std::atof(cooler.boxes.at(Duty).c_str()), -0.1) << cooler.boxes.at(Duty);
    for (int variable : {Lmtd, U, Area})
        EXPECT_EQ(cooler.boxes.at(variable), "not calculated") << "variable " << variable;
}

TEST_F(RatedCoolerWindow, TheRatingsResultsAreShownCalculated)
{
    const ShownForm cooler = formAfterTheRun();
    const double q = std::fabs(std::atof(cooler.boxes.at(Duty).c_str())) * 1e6;
    const double lmtd = std::atof(cooler.boxes.at(Lmtd).c_str());
    const double f = std::atof(cooler.boxes.at(Ft).c_str());
    EXPECT_GT(q, 1e4) << cooler.boxes.at(Duty);
    EXPECT_GT(lmtd, 1.0) << cooler.boxes.at(Lmtd);
    EXPECT_EQ(cooler.boxes.at(U), "50");
    EXPECT_EQ(cooler.boxes.at(Area), "100");
    EXPECT_NEAR(q, 50.0 * 100.0 * f * lmtd, 0.01 * q) << testing::PrintToString(cooler.boxes);
}

} // namespace

namespace {

// The cooler rated (U 50 Btu/hr-ft2-F over 100 ft2 against a utility at 400 R), then given an
// outlet temperature of -10 F (449.67 R) and no area on its form and run again: it finds no LMTD,
// no correction factor, no U and no area in that mode, and its form and the run's report show
// them not calculated, never the rating's numbers.
TEST_F(RatedCoolerWindow, ResultsOfTheRatingAreNotShownAfterTheModeChanges)
{
    const ShownForm rated = formAfterTheRun();
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    // Against the isothermal utility, from the terminal differences 540 - 400 R and the outlet's.
    const double a = 540.0 - 400.0, b = double(out.temperature) - 400.0;
    const double lmtd = (a - b) / std::log(a / b);
    EXPECT_NEAR(std::atof(rated.boxes.at(Lmtd).c_str()), lmtd, 1e-3 * lmtd)
        << testing::PrintToString(rated.boxes);

    unitForm(1, true, {{6015, "0"}, {6003, "-10"}});
    const ShownForm given = formAfterTheRun();
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.temperature, 449.67f, 0.01f);
    EXPECT_LT(std::atof(given.boxes.at(Duty).c_str()), -0.01) << given.boxes.at(Duty);
    for (int variable : {Lmtd, Ft, U, Area})
        EXPECT_EQ(given.boxes.at(variable), "not calculated") << "variable " << variable;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/COOLRES.doc", report));
    for (const char* row : {"LMTD", "Correction factor", "Calculated U", "Calculated area"})
        EXPECT_EQ(report.find(std::string("\n") + row + " "), std::string::npos) << row;
}

// A two-stream exchanger rated (U 50 Btu/hr-ft2-F over 100 ft2) between 100 lbmol/h of water
// at 80 F and 100 lbmol/h at 300 F, then given a cold outlet of 150 F and neither U nor area on
// its form: that mode finds its LMTD but neither U nor area, which its form and report show not
// calculated after the next run, never the rating's 50 and 100. With equal flows of nearly
// constant heat capacity the hot side falls the 70 F the cold side rises: both ends differ by
// about 300 - 150 = 230 - 80 = 150 F, the LMTD.
class RatedExchangerWindow : public FailedRunWindowBase
{
protected:
    RatedExchangerWindow()
        : FailedRunWindowBase("EXCHR",
                              "job EXCHR\ncomponents water\nmodel 3 3\n"
                              "stream 1 T 80F P 100psia flows 100\n"
                              "stream 3 T 300F P 100psia flows 100\n"
                              "unit 1 HTXR in 1 3 out 2 4 label EXCH set 15=50 16=100\n")
    {}
};

TEST_F(RatedExchangerWindow, ItsRatingsUAndAreaAreNotShownAfterTheModeChanges)
{
    // What the unit's form and tables show of its LMTD (parameter 22), U (28) and area (29):
    // the record's value, NaN where it shows "not calculated".
    const auto run = [&] {
        EXPECT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        EXPECT_EQ(session->frame->StatusText(0).toStdString().find("failures"), std::string::npos)
            << session->frame->StatusText(0).toStdString();
        EBUFFER e {};
        EXPECT_EQ(Get_Unit_Rec(&e, 1), 0);
        const std::vector<bool> hidden = tav::resultsNotCalculated(e, true);
        std::map<int, double> shown;
        for (int k : {22, 28, 29})
            shown[k] = hidden[std::size_t(k)] ? std::nan("") : double(e.params[k - 1]);
        return shown;
    };
    std::map<int, double> shown = run();
    EXPECT_EQ(shown[28], 50.0);
    EXPECT_EQ(shown[29], 100.0);
    tav::headlessFormRunner().queue({"HTXR", {{6014, "0"}, {6015, "0"}, {6003, "150"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    shown = run();
    SBUFFER cold {};
    ASSERT_EQ(Get_Stream_Rec(&cold, 2), 0);
    EXPECT_NEAR(cold.temperature, 609.67f, 0.01f); // 150 F
    EXPECT_NEAR(shown[22], 150.0, 3.0);
    EXPECT_TRUE(std::isnan(shown[28])) << shown[28];
    EXPECT_TRUE(std::isnan(shown[29])) << shown[29];
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/EXCHR.doc", report));
    for (const char* row : {"Calculated U", "Calculated area"})
        EXPECT_EQ(report.find(std::string("\n") + row + " "), std::string::npos) << row;
}

// After a run that completed, the cooler edited on its form (-20 F) and the units after it run
// alone: each unit of the run left not calculated is named in the run's summary with why, and
// the summary ends with the run's verdict, as the status line gives it; a unit outside the run
// is not named. Run with the cooler, the summary is "Normal termination." again.
TEST_F(EditedUpstreamWindow, ARunOfPickedUnitsNamesInItsSummaryThoseItLeftNotCalculated)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const auto summary = [&] {
        std::string text;
        EXPECT_TRUE(tav::readFile(folder + "/ErrSum.Txt", text));
        return text;
    };
    ASSERT_EQ(summary(), "Normal termination.\n");
    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    const std::string drum = "* Equip.   2: Not calculated: its inlet stream 2 was not calculated: "
                             "unit 1 (COOLER) has not been calculated since its data or its feeds "
                             "were last changed; run the flowsheet.\n";
    // The drum the valve's inlet leaves is named, as the drum's tip names it.
    const std::string valve = "* Equip.   3: Not calculated: its inlet stream 4 was not "
                              "calculated: unit 2 (DRUM) has not been calculated since its data "
                              "or its feeds were last changed; run the flowsheet.\n";
    const struct
    {
        const char* picked;
        std::string status;
        std::string summary;
    } cases[] = {
        {"2", "Run ended with failures: 1 unit(s) were not calculated.",
         drum + "* Run ended with failures: 1 unit(s) were not calculated.\n"},
        {"2 3", "Run ended with failures: 2 unit(s) were not calculated.",
         drum + valve + "* Run ended with failures: 2 unit(s) were not calculated.\n"},
        {"1 2 3", " Run completed.", "Normal termination.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, c.picked), 1);
        EXPECT_EQ(session->frame->StatusText(0).toStdString(), c.status);
        EXPECT_EQ(summary(), c.summary);
    }
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_NEAR(out.temperature, 459.67f - 20.0f, 0.01f); // -20 F is 439.67 R
}

// A recycle loop that converges (mixer, heater, drum, splitter, cut stream 7) and a trim heater
// after it. The Convergence view says the loop converged after the run; an edit after the loop
// leaves it so, an edit of the feed before it leaves the loop not calculated until the next
// run, which converges it again and carries the edited feed: 40 + 20 + 20 + 15 + 15 = 110
// lbmol/h leave by the drum's vapour and the trim heater.
class ConvergedLoopWindow : public FailedRunWindowBase
{
protected:
    ConvergedLoopWindow()
        : FailedRunWindowBase("LOOPOK",
                              "job LOOPOK\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                              "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                              "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                              "unit 2 HTXR in 2 out 3 label HEATER set 4=450\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                              "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.6 4=0.4\n"
                              "unit 5 HTXR in 6 out 8 label TRIM set 4=600\n"
                              "cut 7\n")
    {}
};

TEST_F(ConvergedLoopWindow, TheConvergenceViewSaysTheLoopIsNotCalculatedAfterAnEditBeforeIt)
{
    constexpr const char* Converged = "Recycle calculation converged.";
    constexpr const char* Edited = "Recycle calculation not calculated since the flowsheet was "
                                   "edited.";
    const auto run = [&] {
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        const std::string status = session->frame->StatusText(0).toStdString();
        EXPECT_EQ(status.find("failures"), std::string::npos) << status;
    };
    const auto editFeed = [&] {
        tav::setStreamGridEditor([](tav::StreamGrid& grid) {
            grid.setCell(tav::FirstFlowRow, 0, "40");
            return true;
        });
        EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
        tav::gui::installStreamGrid();
    };
    const struct
    {
        const char* step;
        std::function<void()> act;
        bool converged;
    } steps[] = {
        {"run", run, true},
        {"trim heater edited",
         [&] {
             unitForm(5, true, {{6003, "150"}});
         },
         true},
        {"feed edited", editFeed, false},
        {"run again", run, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        const std::string view = convergenceView();
        EXPECT_EQ(view.find(Converged) != std::string::npos, s.converged) << view;
        EXPECT_EQ(view.find(Edited) != std::string::npos, !s.converged) << view;
    }
    SBUFFER vapour {}, trimmed {};
    ASSERT_EQ(Get_Stream_Rec(&vapour, 4), 0);
    ASSERT_EQ(Get_Stream_Rec(&trimmed, 8), 0);
    EXPECT_NEAR(vapour.total_flow + trimmed.total_flow, 110.0f, 0.11f);
}

// The converged loop taken as a snap shot (File > Take snap shot), then a unit of the loop edited
// on its form so that it fails, and the flowsheet run: the loop's units then name that unit. The
// snap shot loaded (File > Load snap shot) gives the job the converged state whole, its record
// files the snap shot's, and the window shows that state's own verdict, as the run that left it
// showed it and as the same files opened afresh show it: no unit red, no tip naming the failed
// unit or a loop that did not converge, the Convergence view converged.
class SnapshotAfterAFailedLoopWindow : public ConvergedLoopWindow
{
protected:
    /// Runs a snap shot command, its file dialog answered with `file` in the job folder.
    void snapshotCommand(unsigned id, const std::string& file)
    {
        runSnapshotCommand(*session, folder, id, file);
    }

    /// What the window shows of the run's verdict: the units' colours, the tips of the units
    /// and streams, the status line.
    struct Verdict
    {
        std::map<int, unsigned> colours;
        std::map<int, std::string> tips;
    };
    Verdict shownVerdict()
    {
        Verdict v;
        for (int id = 1; id <= 5; ++id)
            v.colours[id] = idBoxColour(id);
        for (int item : {1, 2, 3, 4, 5, 100002, 100003, 100004, 100005, 100006, 100007, 100008})
            v.tips[item] = tav::FlowsheetTooltipText(item);
        return v;
    }
};

TEST_F(SnapshotAfterAFailedLoopWindow, TheLoadedStateShowsItsOwnVerdict)
{
    // The drum given 600 psia over its 435.11 psia feed; the divider asked for 500 lbmol/h of
    // its feed of about 84.
    const struct
    {
        const char* edit;
        int unit;
        std::map<int, std::string> typed;
    } cases[] = {
        {"the drum given 600 psia", 3, {{6002, "600"}}},
        {"the divider asked for 500 lbmol/h", 4, {{6001, "1"}, {6002, "500"}, {6003, "0"}}},
    };
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    // The data check's warning of the cut stream without flow is the run's, as a run without a
    // window counts it.
    ASSERT_EQ(session->frame->StatusText(0).toStdString().rfind("Run completed", 0), 0u)
        << session->frame->StatusText(0).toStdString();
    const Verdict converged = shownVerdict();
    for (const auto& [id, colour] : converged.colours)
        ASSERT_NE(colour, Red) << "unit " << id;
    snapshotCommand(tav::TakeSnapshotCommand, "GOOD.snc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        unitForm(c.unit, true, c.typed);
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        const std::string named = "its unit " + std::to_string(c.unit) + " (";
        ASSERT_NE(tav::FlowsheetTooltipText(1).find(named), std::string::npos)
            << tav::FlowsheetTooltipText(1);
        ASSERT_EQ(idBoxColour(c.unit), Red);

        snapshotCommand(tav::LoadSnapshotCommand, "GOOD.SNC");
        for (const char* ext : {".EQS", ".STR"}) {
            std::string job, taken;
            ASSERT_TRUE(tav::readFile(folder + "/LOOPOK" + ext, job));
            ASSERT_TRUE(tav::readFile(folder + "/GOOD" + ext, taken));
            EXPECT_TRUE(job == taken) << ext << " is not the snap shot's";
        }
        const Verdict loaded = shownVerdict();
        EXPECT_EQ(loaded.colours, converged.colours);
        for (const auto& [item, tip] : loaded.tips) {
            EXPECT_EQ(tip, converged.tips.at(item)) << item;
            for (const char* stale : {"Not converged", "Not calculated", "failed"})
                EXPECT_EQ(tip.find(stale), std::string::npos) << item << ":\n" << tip;
        }
        const std::string view = convergenceView();
        EXPECT_NE(view.find("Recycle calculation converged."), std::string::npos) << view;
    }
    // The job's files as they stand, opened afresh in a copy: the verdict the window showed.
    const std::string copy = home.path() + "/jobs/LOADED";
    ASSERT_EQ(std::system(("cd / && cp -a '" + folder + "' '" + copy + "' && rm -f '" + copy +
                           "/.LOOPOK.lock'")
                              .c_str()),
              0);
    ASSERT_TRUE(session->frame->OpenJobFile(copy + "/LOOPOK.vqx"));
    QApplication::processEvents();
    const Verdict reopened = shownVerdict();
    EXPECT_EQ(reopened.colours, converged.colours);
    for (const auto& [item, tip] : reopened.tips)
        EXPECT_EQ(tip, converged.tips.at(item)) << item;
}

// The system's request to end the program (SIGTERM) while a unit's form waits for its user: the
// form's loop ends by itself, the form cancelled as its title bar's close cancels it, so that
// the program can end by its own path: nothing typed into the form (-20 F for the cooler's
// outlet, 0 F given) is taken into the job.
class FormAtTermination : public EditedUpstreamWindow
{
protected:
    void TearDown() override
    {
        tav::forgetTerminationRequest();
        std::signal(SIGTERM, SIG_DFL);
        EditedUpstreamWindow::TearDown();
    }
};

TEST_F(FormAtTermination, AFormOpenWhenTheProgramIsAskedToEndIsCancelled)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    InitVQXDlgDLL();
    tav::catchTerminationRequests();
    bool asked = false;
    int waited = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CHyperModalFrame::m_stackOfModals.empty())
            return;
        CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
        if (asked) {
            // The loop did not end by itself: the test ends it.
            if (++waited == 300) {
                ADD_FAILURE() << "the form stayed open after SIGTERM";
                frame->close();
            }
            return;
        }
        CMyRunView* form = frame->view();
        if (!frame->isVisible() || !form)
            return;
        for (const auto& object : form->runObjects())
            if (auto* box = qobject_cast<QLineEdit*>(object->control());
                box && object->valueId() == 6003)
                box->setText(QStringLiteral("-20"));
        asked = true;
        std::raise(SIGTERM);
    });
    poll.start();
    EXPECT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "1"), 1);
    poll.stop();
    QApplication::processEvents();
    tav::setFormRunner(&tav::headlessFormRunner());
    ASSERT_TRUE(asked) << "no form opened";
    EXPECT_TRUE(tav::terminationRequested());
    EXPECT_LT(waited, 300);
    EXPECT_TRUE(CHyperModalFrame::m_stackOfModals.empty());
    EXPECT_TRUE(session->frame->isEnabled());
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
    EBUFFER cooler {};
    ASSERT_EQ(Get_Unit_Rec(&cooler, 1), 0);
    EXPECT_FLOAT_EQ(cooler.params[3], 459.67f); // 0 F, as given
    EXPECT_EQ(cooler.new_flag, 0);
    EXPECT_FALSE(tav::waitsForCalculation(2));
}

} // namespace

namespace {

// Two water/water exchangers, one of each kind, and a column, run by `VQ5 /R` before the window
// opens the job. Each exchanger heats 100 kmol/h of water from 300 K to 350 K (76.85 C) with
// 100 kmol/h of water at 400 K, all at 1000 kPa.
constexpr const char* MultiStreamJob =
    "job MULTI\ncomponents 6 34 water\nmodel SRK SRK\nsteamtables\nunits SI\n"
    "stream 1 T 300K P 1000kPa flows kmol/h 0 0 100\n"
    "stream 2 T 400K P 1000kPa flows kmol/h 0 0 100\n"
    "stream 5 T 300K P 1000kPa flows kmol/h 0 0 100\n"
    "stream 6 T 400K P 1000kPa flows kmol/h 0 0 100\n"
    "stream 9 T 350K P 300psia flows kmol/h 50 50 0\n"
    "unit 1 HTXR in 1 2 out 3 4 label EXCH set 4=350K\n"
    "unit 2 LNGH in 5 6 out 7 8 label LNG set 3=1 4=350K 6=0\n"
    "unit 3 TOWR in 9 out 10 11 label SPLITTER set 2=10 3=5 12=14.7psia 13=0.1psi 14=0.8psi "
    "15=1 16=7 17=0.95 18=1 21=7 22=0.95 23=2\n";

class MultiStreamFormsWindow : public FailedRunWindowBase
{
protected:
    MultiStreamFormsWindow()
        : FailedRunWindowBase("MULTI", MultiStreamJob)
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("MULTI"), 0); }
};

double shownNumber(const ShownForm& form, int valueId)
{
    const auto box = form.boxes.find(valueId);
    if (box == form.boxes.end()) {
        ADD_FAILURE() << "the form has no box " << valueId;
        return std::nan("");
    }
    char* end = nullptr;
    const double value = std::strtod(box->second.c_str(), &end);
    EXPECT_TRUE(end != box->second.c_str() && *end == '\0')
        << "box " << valueId << " shows \"" << box->second << "\"";
    return value;
}

SBUFFER streamRecord(short id)
{
    SBUFFER s {};
    EXPECT_EQ(Get_Stream_Rec(&s, id), 0) << "stream " << id;
    return s;
}

// The forms of the exchanger with two inlets and two outlets, of the LNG exchanger and of the
// column, opened with the unit command as the user picks the unit and closed with Cancel: each
// shows what the batch run wrote to the job's records, in the job's SI units, and the numbers
// hold by hand.
TEST_F(MultiStreamFormsWindow, TheFormsShowTheRecordsOfTheRun)
{
    // The job's records hold Btu/h, R, psia and lbmol/h; the forms show kW, C and kmol/h.
    constexpr double KwPerBtuH = 0.29307107e-3;
    constexpr double KmolPerLbmol = 0.45359237;
    const auto celsius = [](double rankine) { return rankine / 1.8 - 273.15; };
    const auto kelvin = [](double rankine) { return rankine / 1.8; };
    // 100 kmol/h of water (18.015268 kg/kmol) from 300 K to 350 K. Cp = 4.183 kJ/kg-K over
    // that range, from the saturated liquid's enthalpies of the steam tables (321.7319 and
    // 112.5750 kJ/kg at 350 and 300 K); Q = m Cp dT = 104.67 kW. The hot water gives it up
    // with Cp = 4.224 kJ/kg-K between 350 and 400 K (532.9466 kJ/kg at 400 K), ending near
    // 400 - 50 * 4.183 / 4.224 = 350.5 K.
    constexpr double WaterKgPerS = 100.0 * 18.015268 / 3600.0;
    constexpr double HandDutyKw = WaterKgPerS * 4.183 * 50.0;
    constexpr double HandHotOutletK = 400.0 - 50.0 * 4.183 / 4.224;

    struct Box
    {
        int valueId;
        double expected; // in the form's units
        double tolerance;
    };
    struct Case
    {
        int unit;
        std::vector<Box> boxes;
        std::vector<int> results;
    };
    std::vector<Case> cases;
    {
        EBUFFER e {};
        ASSERT_EQ(Get_Unit_Rec(&e, 1), 0);
        const SBUFFER coldIn = streamRecord(1), hotIn = streamRecord(2);
        const SBUFFER coldOut = streamRecord(3), hotOut = streamRecord(4);
        EXPECT_NEAR(kelvin(coldOut.temperature), 350.0, 0.01);
        EXPECT_NEAR(kelvin(hotOut.temperature), HandHotOutletK, 0.3);
        // Counter-current: the hot inlet faces the cold outlet.
        const double hotEnd = kelvin(hotIn.temperature) - kelvin(coldOut.temperature);
        const double coldEnd = kelvin(hotOut.temperature) - kelvin(coldIn.temperature);
        const double lmtd = (hotEnd - coldEnd) / std::log(hotEnd / coldEnd);
        cases.push_back({1,
                         {{6003, celsius(coldOut.temperature), 0.005}, // outlet temperature 1
                          {6020, HandDutyKw, 0.5},                     // calculated duty
                          {6020, e.params[20] * KwPerBtuH, 0.001},
                          {6021, lmtd, 0.05}, // LMTD, K
                          {6021, e.params[21] / 1.8, 0.001}},
                         {6020, 6021, 6022, 6027, 6028}});
    }
    {
        EBUFFER e {};
        ASSERT_EQ(Get_Unit_Rec(&e, 2), 0);
        const SBUFFER coldOut = streamRecord(7), hotOut = streamRecord(8);
        EXPECT_NEAR(kelvin(coldOut.temperature), 350.0, 0.01);
        EXPECT_NEAR(kelvin(hotOut.temperature), HandHotOutletK, 0.3);
        cases.push_back({2,
                         {{6003, celsius(coldOut.temperature), 0.005}, // stream 1's outlet
                          {6022, HandDutyKw, 0.5},                     // heat exchanged
                          {6022, e.params[22] * KwPerBtuH, 0.001},
                          {6023, HandDutyKw, 0.5}, // taken by the cold stream
                          {6024, -HandDutyKw, 0.5},
                          {6024, e.params[24] * KwPerBtuH, 0.001}},
                         {6022, 6023, 6024, 6025, 6026, 6027, 6028, 6029}});
    }
    {
        EBUFFER e {};
        ASSERT_EQ(Get_Unit_Rec(&e, 3), 0);
        const SBUFFER feed = streamRecord(9), top = streamRecord(10), bottom = streamRecord(11);
        // The column's duties close its energy balance; the reflux is the reflux ratio times
        // the top product.
        const double qc = e.params[39] * KwPerBtuH, qr = e.params[40] * KwPerBtuH;
        const double balance = (top.enthalpy + bottom.enthalpy - feed.enthalpy) * KwPerBtuH;
        EXPECT_LT(qc, 0.0);
        EXPECT_NEAR(qr + qc, balance, 1e-3 * qr);
        const double ratio = e.params[109];
        cases.push_back({3,
                         {{6039, qc, 1e-5 * std::fabs(qc)},
                          {6040, qr, 1e-5 * qr},
                          {6109, ratio, 1e-5 * ratio},
                          {6110, ratio * top.total_flow * KmolPerLbmol, 1e-4 * top.total_flow}},
                         {6039, 6040, 6109, 6110}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.unit));
        const ShownForm form = unitForm(c.unit, false);
        // The column's form names the warnings of its last run (its estimates not given), as
        // the unit table does; the exchangers met none.
        if (c.unit == 3)
            EXPECT_NE(form.note.find("no reflux estimate is given"), std::string::npos)
                << form.note;
        else
            EXPECT_EQ(form.note, "");
        EXPECT_EQ(form.note.find("not calculated"), std::string::npos) << form.note;
        for (const Box& box : c.boxes)
            EXPECT_NEAR(shownNumber(form, box.valueId), box.expected, box.tolerance)
                << "box " << box.valueId;
        EXPECT_EQ(form.labels.count("Results of the last run"), 1u);
        // The run writes its results over anything typed there: they take no input.
        for (int id : c.results)
            EXPECT_EQ(form.readOnly.count(id), 1u) << "box " << id;
        // On the offscreen platform's small screen the form scrolls: it is read from the view
        // its frame shows inside the scroll area.
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            EXPECT_TRUE(form.scrolled);
        // Cancelled, the form leaves the unit as the run left it.
        EXPECT_FALSE(tav::waitsForCalculation(short(c.unit)));
    }
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
}

} // namespace

namespace {

// A light-ends loop whose adiabatic drum is given 600 psia over its 435 psia feed, with no heat
// and no machine: at one enthalpy dS = -(v/T) dP < 0, so the drum breaks the second law (164
// lbmol/h of a two-phase feed raised 165 psi at about 455 R loses 16 to 27 Btu/(h R)). The drum
// is its own failure wherever it is shown: its form, tip, colour and the Messages box name the
// rule it broke, its outlets read "not calculated"; the loop's other units are not converged and
// the trim heater after it not calculated, naming the drum.
constexpr const char* LoopDrumRule = "breaks the invariant of its type: second law: the entropy "
                                     "of its streams changes by ";

class FailedLoopUnitWindow : public FailedRunWindowBase
{
protected:
    FailedLoopUnitWindow()
        : FailedRunWindowBase("LOOPFAIL",
                              "job LOOPFAIL\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                              "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                              "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                              "unit 2 HTXR in 2 out 3 label HEATER set 4=450\n"
                              "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=600 4=0\n"
                              "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.6 4=0.4\n"
                              "unit 5 HTXR in 6 out 8 label TRIM set 4=500\ncut 7\n")
    {}

    /// The drum's fall of entropy as `text` gives it after the rule, checked against the hand
    /// value; the drum's rule is named there.
    void expectTheDrumsRule(const std::string& text, const std::string& where)
    {
        std::string flat = text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        const std::size_t at = flat.find(LoopDrumRule);
        ASSERT_NE(at, std::string::npos) << where << ":\n" << text;
        const double fall = std::atof(flat.c_str() + at + std::strlen(LoopDrumRule));
        EXPECT_LT(fall, -16.0) << where;
        EXPECT_GT(fall, -27.0) << where;
        EXPECT_EQ(flat.find("Not converged"), std::string::npos) << where << ":\n" << text;
    }

    /// Every place the window shows the run's verdict, after a run or on opening the job.
    void expectTheDrumsOwnFailure(const std::string& when)
    {
        const std::string messages = tav::formText(VarMsgText);
        const std::size_t drum = messages.find("*** Equip.   3 DRUM ***");
        if (!messages.empty()) {
            ASSERT_NE(drum, std::string::npos) << when << ":\n" << messages;
            const std::size_t next = messages.find("*** Equip.", drum + 1);
            expectTheDrumsRule(messages.substr(drum, next - drum), when + ": Messages box");
        }
        for (int id : {1, 2, 3, 4, 5})
            EXPECT_EQ(idBoxColour(id), Red) << when << ": unit " << id;
        const std::string tip = tav::FlowsheetTooltipText(3);
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << when << ":\n" << tip;
        expectTheDrumsRule(tip.substr(0, tip.find("\n\n")), when + ": the drum's tip");
        for (int item : {100004, 100005}) {
            const std::string outlet = tav::FlowsheetTooltipText(item);
            EXPECT_EQ(outlet.rfind("Not calculated: from unit 3: ", 0), 0u)
                << when << ": " << item << ":\n"
                << outlet;
            expectTheDrumsRule(outlet.substr(0, outlet.find("\n\n")), when + ": its outlet");
        }
        // The loop's other units and their streams are not converged, for the drum; the heater
        // after the loop, whose inlet holds no values, is not calculated, for the same failure.
        const std::pair<int, const char*> others[] = {{1, "Not converged: "},
                                                      {4, "Not converged: "},
                                                      {100007, "Not converged: "},
                                                      {5, "Not calculated: "},
                                                      {100008, "Not calculated: "}};
        for (const auto& [item, head] : others) {
            const std::string other = tav::FlowsheetTooltipText(item);
            EXPECT_EQ(other.rfind(head, 0), 0u) << when << ": " << item << ":\n" << other;
            std::string flat = other;
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            EXPECT_NE(flat.find("its unit 3 (DRUM) failed"), std::string::npos)
                << when << ": " << item << ":\n"
                << other;
        }
        const ShownForm form = unitForm(3);
        EXPECT_EQ(form.note.rfind("Results of the last run: not calculated.", 0), 0u)
            << when << ": " << form.note;
        expectTheDrumsRule(form.note, when + ": the drum's form");
        EXPECT_EQ(form.boxes.at(6004), "not calculated") << when; // its duty
        for (short id : {4, 5}) {
            SBUFFER out {};
            ASSERT_EQ(Get_Stream_Rec(&out, id), 0);
            EXPECT_TRUE(streamNotCalculated(out)) << when << ": stream " << id;
        }
        // Stream Properties > All Streams: the feed's 100 lbmol/h given, and every stream after
        // the failed drum (all of the loop's) not calculated, none of its trial.
        std::string pane;
        const std::map<int, std::string> flows = allStreamsMolarFlows(&pane);
        ASSERT_EQ(flows.size(), 8u) << when;
        // No stream holds a last pass of the loop: the pane does not say they do.
        EXPECT_EQ(pane.find("last pass"), std::string::npos) << when << ":\n" << pane;
        EXPECT_EQ(flows.at(1), "100.0000") << when;
        for (int id = 2; id <= 8; ++id)
            EXPECT_EQ(flows.at(id), "not calculated") << when << ": stream " << id;
    }
};

TEST_F(FailedLoopUnitWindow, TheFailedUnitOfALoopNamesItsOwnRuleEverywhere)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_EQ(status.rfind("Run ended with failures: 1 unit(s) ended with errors", 0), 0u)
        << status;
    expectTheDrumsOwnFailure("after Run All");
    // Run Selected of the loop's units alone gives the same verdict.
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1 2 3 4"), 1);
    QApplication::processEvents();
    expectTheDrumsOwnFailure("after Run Selected of the loop");
}

// The same job run by `VQ5 /R`, then opened in the window: the drum names the rule as the run's
// summary wrote it.
class FailedLoopUnitReopened : public FailedLoopUnitWindow
{
protected:
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("LOOPFAIL"), 1 << 8); }
};

TEST_F(FailedLoopUnitReopened, TheFailedUnitOfALoopNamesItsOwnRule)
{
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find(std::string("unit 3 (DRUM) (FLAS) ") + LoopDrumRule), std::string::npos)
        << summary;
    expectTheDrumsOwnFailure("opened after VQ5 /R");
}

} // namespace

namespace {

// The divider asked for 500 of the 100 lbmol/h (40 + 30 + 20 + 10) it is fed, run by `VQ5 /R`
// with a report of the drum alone, so that the run's unit table holds no row of the divider:
// opened in the window, the divider still names its own error, as the run's summary wrote it
// with the unit it belongs to; the drum and the compressor after it name that error as why they
// were not calculated.
class OwnMessageFailureReopened : public FailedRunWindowBase
{
protected:
    OwnMessageFailureReopened()
        : FailedRunWindowBase("FAILOWN",
                              "job FAILOWN\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                              "unit 1 DIVI in 1 out 2 3 label SPLIT set 2=1 3=500 4=0\n"
                              "unit 2 FLAS in 2 out 4 5 label DRUM set 2=5 3=430 4=0\n"
                              "unit 3 COMP in 3 out 6 label K-1 set 2=0 3=600 5=0.8\n"
                              "report units 2\n")
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("FAILOWN"), 1 << 8); }
};

TEST_F(OwnMessageFailureReopened, TheFailedUnitNamesItsOwnErrorWithoutItsTableRow)
{
    const char* said = "the outlet flows specified add up to 500 lbmol/h, more than its inlet flow "
                       "of 100 lbmol/h";
    std::string table, summary;
    ASSERT_TRUE(tav::readFile(folder + "/UOPS.CSV", table));
    ASSERT_EQ(table.find("SPLIT"), std::string::npos) << table;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    // The summary says whose error it is, on a line of its own that a person reads.
    EXPECT_NE(summary.find(std::string("\n* Equip.   1: Error: divider 1: ") + said),
              std::string::npos)
        << summary;
    for (int id : {1, 2, 3})
        EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
    for (int id : {1, 2, 3}) {
        std::string tip = tav::FlowsheetTooltipText(id);
        std::replace(tip.begin(), tip.end(), '\n', ' ');
        EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << id << ":\n" << tip;
        EXPECT_NE(tip.find(said), std::string::npos) << id << ":\n" << tip;
    }
    for (int id : {1, 3}) {
        const ShownForm form = unitForm(id);
        EXPECT_NE(form.note.find(said), std::string::npos) << id << ": " << form.note;
    }
    // A run in the window, then the job saved and opened again, shows the same.
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OnCommand(57603)); // File > Save
    QApplication::processEvents();
    const std::string path = session->frame->JobDocuments().front()->GetPathName();
    session->frame->GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OpenJobFile(path));
    QApplication::processEvents();
    std::string tip = tav::FlowsheetTooltipText(1);
    std::replace(tip.begin(), tip.end(), '\n', ' ');
    EXPECT_NE(tip.find(said), std::string::npos) << "opened again:\n" << tip;
}

} // namespace

namespace {

// The compressor given 600 psia over its 435.11 psia feed, run by `VQ5 /R`: the job's report
// holds a good run. In the window the job is edited so that the compressor fails (given 50 psia
// on its form, or its feed given 700 psia in the stream grid: either way it breaks the pressure
// direction of its type) and the flowsheet run: while the box that lists the units with errors
// is up, the job's folder is copied as a program killed then would leave it. Opened afresh, the
// copy shows none of the old report's results as the edited job's: the compressor, the drum and
// the valve after it, and their outlets, are not calculated; the feed shows its edit.
class KilledAtTheErrorsBox : public FailedRunWindowBase
{
protected:
    KilledAtTheErrorsBox()
        : FailedRunWindowBase("GOODRUN",
                              "job GOODRUN\ncomponents 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                              "unit 1 COMP in 1 out 2 label K-1 set 2=0 3=600 5=0.8\n"
                              "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=430 4=0\n"
                              "unit 3 VALV in 4 out 5 label LETDOWN set 2=20\n")
    {}
    void beforeOpen() override { ASSERT_EQ(runWithoutWindow("GOODRUN"), 0); }

    /// Runs the flowsheet, copies the folder while the errors box is up and opens the copy.
    void runAndOpenTheCopyLeftAtTheBox()
    {
        const std::string copy = home.path() + "/jobs/KILLED";
        BoxRunner runner("Units with errors");
        bool copied = false;
        runner.atBox = [&] {
            copied = std::system(("cd / && cp -a '" + folder + "' '" + copy + "' && rm -f '" +
                                  copy + "/.GOODRUN.lock'")
                                     .c_str()) == 0;
        };
        tav::setFormRunner(&runner);
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        tav::setFormRunner(&tav::headlessFormRunner());
        ASSERT_TRUE(copied) << "no box listed the units with errors";
        ASSERT_TRUE(session->frame->OpenJobFile(copy + "/GOODRUN.vqx"));
        QApplication::processEvents();
    }

    /// The copy shows no result of the old report after the feed.
    void expectNoOldResult(const char* edit)
    {
        for (int item : {1, 2, 3, 100002, 100003, 100004, 100005}) {
            const std::string tip = tav::FlowsheetTooltipText(item);
            EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << edit << ": " << item << ":\n" << tip;
        }
        // The feed keeps the 100 lbmol/h (40 + 30 + 20 + 10) given, the other streams no flow
        // of the old run.
        const std::map<int, std::string> flows = allStreamsMolarFlows();
        ASSERT_EQ(flows.size(), 5u) << edit;
        EXPECT_EQ(flows.at(1), "100.0000") << edit;
        for (int id = 2; id <= 5; ++id)
            EXPECT_EQ(flows.at(id), "not calculated") << edit << ": stream " << id;
        const ShownForm compressor = unitForm(1);
        for (int variable : {6005, 6007, 6012})
            EXPECT_EQ(compressor.boxes.at(variable), "not calculated")
                << edit << ": variable " << variable;
    }
};

TEST_F(KilledAtTheErrorsBox, AnEditedUnitShowsNoResultOfTheOldReport)
{
    const ShownForm before = unitForm(1, true, {{6002, "50"}});
    ASSERT_NE(before.boxes.at(6005), "not calculated"); // the good run's work
    runAndOpenTheCopyLeftAtTheBox();
    expectNoOldResult("the compressor given 50 psia");
    EXPECT_EQ(unitForm(1).boxes.at(6002), "50");
}

TEST_F(KilledAtTheErrorsBox, AnEditedFeedShowsNoResultOfTheOldReport)
{
    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::PressureRow, 0, "700");
        return true;
    });
    EXPECT_EQ(tav::test::runPicking(*session, tav::EditStreamCommand, "1"), 1);
    tav::gui::installStreamGrid();
    runAndOpenTheCopyLeftAtTheBox();
    expectNoOldResult("the feed given 700 psia");
    SBUFFER feed {};
    ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
    EXPECT_NEAR(feed.pressure, 700.0f, 0.01f);
}

} // namespace

namespace {

/// The job's report file and run summary, as the last run left them in `job`.
std::string jobFile(const std::string& job, const std::string& name)
{
    std::string text;
    EXPECT_TRUE(tav::readFile(job + "/" + name, text)) << job << "/" << name;
    return text;
}

// Run All leaves the loop of units 1 to 4 not converged in its 2 passes. Every run of part of the
// flowsheet after it (Run Selected, Recycles, the calculation sequence, a unit group's run) of
// the trim heater after the loop or of one unit of the loop leaves the job not converged: the
// status line, the run summary, the report, its convergence table and the Convergence view say
// so and name the loop, and none says the recycle calculation converged. The job's folder copied
// after each (as a crash leaves it) and opened shows the loop not converged, never an edit that was
// not made; the next run is made in it.
TEST_F(UnconvergedLoopWindow, EveryRunOfPartOfTheFlowsheetKeepsTheJobsLoopVerdict)
{
    const std::string loop = "the recycle loop of units 1, 2, 3, 4 did not converge";
    constexpr const char* NotConverged =
        "Recycle calculation did not converge within the iteration limit.";
    constexpr const char* Converged = "Recycle calculation converged.";
    const auto picking = [this](unsigned command, const char* units) {
        return [this, command, units] {
            EXPECT_EQ(tav::test::runPicking(*session, command, units), 1);
        };
    };
    const struct
    {
        const char* command;
        std::function<void()> run;
    } cases[] = {
        {"Run Selected of the trim heater", picking(tav::RunSelectedCommand, "5")},
        {"Run Selected of the heater of the loop", picking(tav::RunSelectedCommand, "2")},
        {"Recycles of the trim heater", picking(tav::RunRecyclesCommand, "5")},
        {"Calculation sequence of the trim heater",
         [this] {
             tav::headlessFormRunner().queue({"RUNCALC", {{7004, "5"}}, 1});
             EXPECT_TRUE(session->frame->OnCommand(tav::RunCalcSequenceCommand));
             QApplication::processEvents();
         }},
        {"Unit group of the trim heater",
         [this] {
             tav::headlessFormRunner().queue({"nameSG", {}, 1});
             EXPECT_EQ(tav::test::runPicking(*session, tav::NewUnitGroupRunCommand, "5"), 1);
             EXPECT_TRUE(session->frame->OnCommand(tav::RunUnitGroupBase));
             QApplication::processEvents();
         }},
    };
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    // Each run after the one before, in the job as that run left it, opened afresh.
    std::string job = folder;
    int copies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        c.run();
        const std::string status = session->frame->StatusText(0).toStdString();
        EXPECT_NE(status.find("Run ended with failures: the calculation did not converge (" + loop),
                  std::string::npos)
            << status;
        const std::string summary = jobFile(job, "ErrSum.Txt");
        EXPECT_NE(summary.find(std::string("* ") + NotConverged), std::string::npos) << summary;
        EXPECT_NE(summary.find("the calculation did not converge (" + loop), std::string::npos)
            << summary;
        const std::string report = jobFile(job, "LOOPNC.doc");
        EXPECT_NE(report.find(NotConverged), std::string::npos) << report;
        const std::string table = jobFile(job, "CONVERGE.CSV");
        EXPECT_NE(table.find("Calculation,Recycle loops,not converged,"), std::string::npos)
            << table;
        EXPECT_EQ(report.find(Converged), std::string::npos) << report;
        const std::string view = convergenceView();
        EXPECT_NE(view.find(NotConverged), std::string::npos) << view;
        EXPECT_EQ(view.find(Converged), std::string::npos) << view;
        for (int item : {2, 4, 100005})
            EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not converged: ", 0), 0u)
                << item << ":\n"
                << tav::FlowsheetTooltipText(item);

        // The job as the run left it, opened afresh: its loop did not converge, and no unit
        // waits for an edit.
        const std::string copy = home.path() + "/jobs/LOOPNC" + std::to_string(++copies);
        ASSERT_EQ(std::system(("cd / && cp -a '" + job + "' '" + copy + "' && rm -f '" + copy +
                               "/.LOOPNC.lock'")
                                  .c_str()),
                  0);
        ASSERT_TRUE(session->frame->OpenJobFile(copy + "/LOOPNC.vqx"));
        QApplication::processEvents();
        job = copy;
        for (int item : {1, 2, 3, 4, 5, 100002, 100005, 100007, 100008}) {
            // The tip's lines joined.
            std::string tip = tav::FlowsheetTooltipText(item);
            std::replace(tip.begin(), tip.end(), '\n', ' ');
            // A unit after one the run held from its calculation holds no values: it is not
            // calculated, for the loop above it.
            EXPECT_TRUE(tip.rfind("Not converged: ", 0) == 0 ||
                        tip.find("not calculated, for a failure upstream: " + loop) !=
                            std::string::npos)
                << item << ":\n"
                << tip;
            EXPECT_NE(tip.find(loop), std::string::npos) << item << ":\n" << tip;
            EXPECT_EQ(tip.find("since its data or its feeds were last changed"), std::string::npos)
                << item << ":\n"
                << tip;
        }
        const std::string reopened = convergenceView();
        EXPECT_NE(reopened.find(NotConverged), std::string::npos) << reopened;
        EXPECT_FALSE(session->frame->JobDocuments().front()->IsModified());
    }
}

// After Run All left the loop not converged, 200 passes and Wegstein's acceleration given on the
// Convergence form, Run Selected of the loop's four units converges it: every place says so.
TEST_F(UnconvergedLoopWindow, ARunOfTheLoopsUnitsThatConvergesItSaysSo)
{
    constexpr const char* Converged = "Recycle calculation converged.";
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    tav::headlessFormRunner().queue({"CONV", {{7001, "200"}, {7002, "1"}}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::ConvergenceCommand));
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "1 2 3 4"), 1);
    const std::string said = session->frame->StatusText(0).toStdString();
    EXPECT_EQ(said.find("converge"), std::string::npos) << said;
    const std::string converged = jobFile(folder, "ErrSum.Txt");
    EXPECT_EQ(converged.find("converge"), std::string::npos) << converged;
    EXPECT_NE(jobFile(folder, "LOOPNC.doc").find(Converged), std::string::npos);
    EXPECT_NE(convergenceView().find(Converged), std::string::npos);
    for (int item : {2, 100005})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).find("Not converged"), std::string::npos)
            << tav::FlowsheetTooltipText(item);
}

// After Run All failed the compressor, every command that runs part of the flowsheet (Run
// Selected, Recycles, the calculation sequence, a unit group's run) of the drum and the valve
// after it leaves them not calculated, naming the rule the compressor broke: the status line says
// the run failed, and the run summary and the report name the compressor's rule and the drum left
// not calculated for it.
TEST_F(FailedRunWindow, EveryRunOfUnitsBelowTheFailedOneLeavesThemNotCalculated)
{
    const auto picking = [this](unsigned command) {
        return [this, command] { EXPECT_EQ(tav::test::runPicking(*session, command, "2 3"), 1); };
    };
    const struct
    {
        const char* command;
        std::function<void()> run;
    } cases[] = {
        {"Run Selected", picking(tav::RunSelectedCommand)},
        {"Recycles", picking(tav::RunRecyclesCommand)},
        {"Calculation sequence",
         [this] {
             tav::headlessFormRunner().queue({"RUNCALC", {{7004, "2"}, {7005, "3"}}, 1});
             EXPECT_TRUE(session->frame->OnCommand(tav::RunCalcSequenceCommand));
             QApplication::processEvents();
         }},
        {"Unit group",
         [this] {
             tav::headlessFormRunner().queue({"nameSG", {}, 1});
             EXPECT_EQ(tav::test::runPicking(*session, tav::NewUnitGroupRunCommand, "2 3"), 1);
             EXPECT_TRUE(session->frame->OnCommand(tav::RunUnitGroupBase));
             QApplication::processEvents();
         }},
    };
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        session->frame->SetStatusText(0, QStringLiteral("Run completed."));
        c.run();
        EXPECT_EQ(session->frame->StatusText(0).toStdString(),
                  "Run ended with failures: 2 unit(s) were not calculated.");
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find(std::string("* Error: unit 1 (K-1) (COMP) ") + BrokenRule),
                  std::string::npos)
            << summary;
        for (const char* unit :
             {"* Equip.   2: Not calculated: ", "* Equip.   3: Not calculated: "})
            EXPECT_NE(summary.find(unit), std::string::npos) << unit << "\n" << summary;
        EXPECT_NE(summary.find(BrokenRule, summary.find("* Equip.   2: Not calculated: ")),
                  std::string::npos)
            << summary;
        ASSERT_TRUE(tav::readFile(folder + "/FAILRUN.doc", report));
        EXPECT_NE(report.find(BrokenRule), std::string::npos) << report;
        EXPECT_EQ(report.find("Normal termination"), std::string::npos) << report;
        for (int id : {1, 2, 3})
            EXPECT_EQ(idBoxColour(id), Red) << "unit " << id;
        for (int item : {2, 3, 100003, 100004, 100005}) {
            const std::string tip = tav::FlowsheetTooltipText(item);
            EXPECT_EQ(tip.rfind("Not calculated: ", 0), 0u) << item << ":\n" << tip;
        }
    }
}

} // namespace
