// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Editing a job in the main window, driven through the window's commands and mouse events on
/// the offscreen platform: a unit deleted, the deletion undone and redone, the job saved, closed
/// and reopened with the drawing and the records naming the same units and streams at every
/// step, and a run without the window computing what the drawing shows; a job whose drawing
/// cannot be read and an exit with unsaved changes lose nothing.
#include "app/Startup.h"
#include "app/gui/CustomMessageBox.h"
#include "app/gui/MainFrame.h"
#include "app/gui/ReportView.h"
#include "app/gui/WindowProgram.h"
#include "app/tests/gui/DialogScript.h"
#include "app/tests/gui/TestProgramOffice.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/launch.h"
#include "engine/props/MixingRuleSetting.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/utilities.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/GroupCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/ZK_Palette.h"
#include "flowsheet/gui/CIDEntryDlg.h"
#include "flowsheet/gui/CopyFromJobDlgs.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_PaletteDlgs.h"
#include "flowsheet/gui/DI_PaletteWnd.h"
#include "flowsheet/gui/DI_View.h"
#include "flowsheet/gui/JobFolderDlgs.h"
#include "forms/CMyServer.h"
#include "forms/CompListText.h"
#include "forms/CompPickers.h"
#include "forms/FormDocument.h"
#include "forms/FormRunner.h"
#include "forms/PickerForms.h"
#include "forms/ReportOutput.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/CompPicker.h"
#include "forms/gui/HyperFrames.h"
#include "grids/StreamGrid.h"
#include "grids/gui/StreamEditorDlg.h"
#include "platform/Files.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"
#include "platform/qt/QtHost.h"
#include "resources/sharedres/gui/ResourceSheet.h"
#include "services/checks/GibbsElements.h"
#include "services/internals/TraySections.h"
#include "services/network/RunErrors.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/FlowsheetBalances.h"
#include "services/reports/PropertyTableCommands.h"
#include "services/thermo/QuickSheet.h"
#include "services/thermo/ThermoReport.h"
#include "services/thermo/TransportPropertyOptions.h"
#include "spreadsheet/UserRates.h"
#include "spreadsheet/WorkbookUnit.h"
#include "testing/BackgroundProgram.h"
#include "testing/ReferenceTable.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QApplication& jobEditingApp()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

std::string fileBytes(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

/// Every file of a job's folder (and of its subfolders) with its bytes, by its path within the
/// folder.
std::map<std::string, std::string> folderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // The lock of a job open in a program is that program's, not a file of the job.
    const auto isLock = [](const std::filesystem::path& p) {
        const std::string name = p.filename().string();
        return name.front() == '.' && p.extension() == ".lock";
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !isLock(entry.path()))
            files[std::filesystem::relative(entry.path(), folder).string()] =
                fileBytes(entry.path().string());
    return files;
}

/// The names of the files that differ between two listings of a folder.
std::vector<std::string> changedFiles(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before)
        if (!after.count(name))
            changed.push_back(name + " (gone)");
        else if (after.at(name) != bytes)
            changed.push_back(name + " (rewritten with other bytes)");
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            changed.push_back(name + " (new)");
    return changed;
}

/// The ids of the records of a job's ".STR" or ".EQS" file (the id is each record's first
/// 16-bit field; 0 marks an unused record).
template <class Rec>
std::set<short> fileIds(const std::string& path)
{
    const std::string bytes = fileBytes(path);
    std::set<short> ids;
    for (std::size_t at = 0; at + sizeof(Rec) <= bytes.size(); at += sizeof(Rec)) {
        Rec rec;
        std::memcpy(&rec, bytes.data() + at, sizeof rec);
        if (rec.id > 0)
            ids.insert(rec.id);
    }
    return ids;
}

template <class Rec>
Rec fileRecord(const std::string& path, short id)
{
    const std::string bytes = fileBytes(path);
    for (std::size_t at = 0; at + sizeof(Rec) <= bytes.size(); at += sizeof(Rec)) {
        Rec rec;
        std::memcpy(&rec, bytes.data() + at, sizeof rec);
        if (rec.id == id)
            return rec;
    }
    ADD_FAILURE() << "no record " << id << " in " << path;
    return Rec {};
}

std::set<short> drawn(short (*read)(short*))
{
    std::vector<short> ids(MaxRecords);
    const short n = read(ids.data());
    if (n < 0)
        return {-1};
    return std::set<short>(ids.begin(), ids.begin() + n);
}

std::set<short> recordIds(const short* ids, void* const* records)
{
    std::set<short> out;
    for (int k = 0; k < MaxRecords; ++k)
        if (ids[k] > 0 && records[k])
            out.insert(ids[k]);
    return out;
}

int userId(const DI_Component* c)
{
    const auto* data = c ? dynamic_cast<const ZK_UserData*>(c->GetUserData()) : nullptr;
    return data ? data->GetId() : 0;
}

/// Answers the next message boxes with the given buttons, one box each; boxes beyond them are
/// accepted with their default button. The texts of all boxes are kept.
struct BoxAnswers
{
    std::vector<QMessageBox::StandardButton> answers;
    std::vector<std::string> texts;
    void install(tav::QtHost& host)
    {
        host.setBoxObserver([this](QMessageBox& box) {
            texts.push_back(box.text().toStdString());
            QAbstractButton* button = nullptr;
            if (!answers.empty()) {
                button = box.button(answers.front());
                answers.erase(answers.begin());
            }
            if (!button)
                button = box.defaultButton();
            QTimer::singleShot(0, &box, [button] { button->click(); });
        });
    }
};

/// Runs the forms without a display, as the headless runner does, and keeps the values the form
/// showed in the variables asked for, before the script's typing changes them.
class ShowingRunner : public tav::FormRunner
{
public:
    bool gotoModal(const std::string& path, int runLoop) override
    {
        const std::string name = std::filesystem::path(path).filename().string();
        // The input check after a confirmed form shows its findings in the message window.
        if (name != "MSGWIN.my") {
            forms.push_back(name);
            for (int id : watched)
                shown[id] = tav::formDouble(id);
        }
        return tav::headlessFormRunner().gotoModal(path, runLoop);
    }
    bool gotoModeless(const std::string& path, int runLoop) override
    {
        return tav::headlessFormRunner().gotoModeless(path, runLoop);
    }
    std::vector<int> watched;
    std::map<int, double> shown;
    std::vector<std::string> forms;
};

/// One unit's form: the variable shown and its value in the job's user units (degrees F and psia,
/// the units tavjob gives a job), the text typed into a variable and the parameter it must reach
/// in internal units (degrees R, psia).
struct FormCase
{
    int unit;
    const char* form;
    int shownVariable;
    double shownValue;
    int typedVariable;
    const char* typed;
    int parameter;
    double stored;
};

DI_SymbolComp* namedSymbol(CLoggerDoc& doc, const std::string& name, int n = 0);
DI_Connector* namedPin(DI_SymbolComp* symbol, const char* name);

class JobEditing : public testing::Test
{
protected:
    void SetUp() override
    {
        jobEditingApp();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        folder = home.path() + "/jobs/LIGHTENDS";
        base = folder + "/LIGHTENDS";
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" TAV_SOURCE_DIR
                                    "/examples/light-ends.txt\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        tav::test::useTestProgramOffice();
        ASSERT_EQ(tav::app::startProgram(), 0);
        session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        boxes.install(*session->host);
        frame().resize(1200, 900);
        frame().show();
    }
    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        session.reset();
        tav::test::shutdownProgramKeepingOffice();
    }

    tav::app::CMainFrame& frame() { return *session->frame; }
    CLoggerDoc* job()
    {
        return frame().JobDocuments().empty() ? nullptr : frame().JobDocuments()[0];
    }
    DI_View* view() { return frame().FrameOf(job())->GetActiveView(); }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    void open()
    {
        ASSERT_TRUE(frame().OpenJobFile(base + ".vqx"));
        settle();
        ASSERT_NE(job(), nullptr);
    }
    void closeWindow()
    {
        frame().FrameOf(job())->close();
        settle();
    }

    DI_SymbolComp* unit(int id)
    {
        const std::unique_ptr<DI_Selection> children(job()->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(children->At(pos));
            if (symbol && userId(symbol) == id &&
                symbol->GetName().find("_id") == std::string::npos &&
                symbol->GetName().find("Label") == std::string::npos)
                return symbol;
        }
        return nullptr;
    }
    QPoint onUnit(int id)
    {
        const CRect box = unit(id)->GetBoundingRect();
        CPoint p((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        view()->LPtoDP(&p, 1);
        const float zoom = view()->GetZoomLevel();
        return QPoint(int(std::lround(p.x * zoom)), int(std::lround(p.y * zoom)));
    }
    void send(QEvent::Type type,
              QPoint p,
              Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(p), view()->mapToGlobal(QPointF(p)), button, held, keys);
        event.setTimestamp(time);
        QApplication::sendEvent(view(), &event);
    }
    /// Drags with the left button held from one point to another in 20 moves of 20 ms, and lets
    /// the view settle after the release.
    void drag(QPoint from, QPoint to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 20; ++i) {
            time += 20;
            send(QEvent::MouseMove, from + (to - from) * i / 20, Qt::LeftButton);
        }
        time += 20;
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        time += 1000;
        settle();
    }
    void click(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, p, Qt::LeftButton, keys);
        time += 100;
        send(QEvent::MouseButtonRelease, p, Qt::NoButton, keys);
        time += 1000;
    }
    /// A window pixel on the last piece of a stream, near its end (its ID box sits on the
    /// middle of its first piece).
    QPoint onStream(int id)
    {
        const std::unique_ptr<DI_Selection> children(job()->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;) {
            auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos));
            if (link && userId(link) == id) {
                const std::vector<CPoint> v = link->GetVertices();
                const CPoint a = v[v.size() - 2], b = v.back();
                CPoint p(a.x + (b.x - a.x) * 4 / 5, a.y + (b.y - a.y) * 4 / 5);
                view()->LPtoDP(&p, 1);
                const float zoom = view()->GetZoomLevel();
                return QPoint(int(std::lround(p.x * zoom)), int(std::lround(p.y * zoom)));
            }
        }
        ADD_FAILURE() << "no stream " << id;
        return {};
    }
    /// Selects a unit with a click on its symbol (and its streams with Shift-clicks on them)
    /// and deletes them with the Delete command.
    void deleteUnit(int id, std::initializer_list<int> streams = {})
    {
        ASSERT_NE(unit(id), nullptr);
        click(onUnit(id));
        ASSERT_FALSE(view()->GetSelection()->IsEmpty()) << "the click selected nothing";
        if (streams.size() > 0) {
            // Shift held down adds to the selection.
            QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QApplication::sendEvent(view(), &shiftDown);
            for (int s : streams)
                click(onStream(s), Qt::ShiftModifier);
            QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
            QApplication::sendEvent(view(), &shiftUp);
        }
        ASSERT_TRUE(frame().IsCommandEnabled(DI_View::EditClearCommand));
        frame().OnCommand(DI_View::EditClearCommand);
        ASSERT_EQ(unit(id), nullptr) << "unit " << id << " is still drawn";
    }
    /// Writes a job with tavjob from its description and opens it in the window.
    void openNewJob(const std::string& name, const std::string& description)
    {
        const std::string text = home.writeFile(name + ".txt", "job " + name + "\n" + description);
        const std::string folderOfJob = home.path() + "/jobs/" + name;
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" +
                                    folderOfJob + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        ASSERT_TRUE(frame().OpenJobFile(folderOfJob + "/" + name + ".vqx"));
        settle();
    }
    /// Opens each case's unit with a double-click: its form shows the value in user units, and
    /// the text typed into the form reaches the unit record in internal units.
    void expectForms(const std::vector<FormCase>& cases)
    {
        ShowingRunner runner;
        tav::setFormRunner(&runner);
        for (const FormCase& c : cases) {
            SCOPED_TRACE(c.form);
            runner.watched = {c.shownVariable};
            runner.forms.clear();
            tav::headlessFormRunner().queue({"", {{c.typedVariable, c.typed}}, 1});
            // A confirmed form runs the unit's input check, which asks whether the input is right.
            boxes.answers.assign(4, QMessageBox::Yes);
            doubleClick(onUnit(c.unit));
            settle();
            ASSERT_EQ(runner.forms, (std::vector<std::string> {c.form}));
            EXPECT_NEAR(runner.shown[c.shownVariable], c.shownValue, 0.01);
            EBUFFER rec {};
            Get_Unit_Rec(&rec, short(c.unit));
            EXPECT_NEAR(rec.params[c.parameter - 1], c.stored,
                        std::min(0.01, 1e-3 * std::fabs(c.stored)));
        }
        tav::setFormRunner(nullptr);
    }
    void doubleClick(QPoint p)
    {
        click(p);
        time -= 900;
        send(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        time += 50;
        send(QEvent::MouseButtonRelease, p, Qt::NoButton);
        time += 1000;
    }
    void command(unsigned id)
    {
        ASSERT_TRUE(frame().IsCommandEnabled(id)) << "command " << id << " is greyed";
        frame().OnCommand(id);
        settle();
    }
    /// The drawing and the engine's records name the same units and streams.
    void expectAgreement(const std::set<short>& units)
    {
        EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), units);
        EXPECT_EQ(recordIds(unitids, reinterpret_cast<void* const*>(unitx)), units);
        EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs),
                  recordIds(strids, reinterpret_cast<void* const*>(strx)));
    }
    int vq5(const std::string& arguments)
    {
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/VQ5\" " + arguments + " > \"" +
                                    home.path() + "/vq5.log\" 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    /// Presses the main palette's tile that has this tooltip.
    /// The selection tile opens the symbol-choice dialog; "Return to palette" answers it.
    void backToThePalette()
    {
        bool answered = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = dynamic_cast<DI_SymbolDlg*>(QApplication::activeModalWidget());
                dialog && dialog->isVisible() && !answered) {
                answered = true;
                dialog->button(0)->click();
            }
        });
        poll.start();
        for (int k = 0; k < 100 && !answered; ++k)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        poll.stop();
        EXPECT_TRUE(answered) << "the selection tile opened no symbol-choice dialog";
        settle();
    }
    void paletteTile(const std::string& tooltip)
    {
        DI_PaletteWnd* palette = view()->GetMainPalette();
        ASSERT_NE(palette, nullptr);
        auto* tiles = dynamic_cast<ZK_Palette*>(palette->palette());
        for (int i = 0; i < tiles->GetTileCount(); ++i)
            if (tiles->GetTileTooltip(tiles->GetItemID(i)) == tooltip) {
                CRect r;
                tiles->GetTileRect(&r, i);
                const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent event(
                        type, QPointF(at), palette->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
                    QApplication::sendEvent(palette, &event);
                }
                if (i == 0)
                    backToThePalette();
                return;
            }
        FAIL() << "no tile " << tooltip;
    }
    QPoint pinPixel(DI_Connector* pin)
    {
        float x = 0, y = 0;
        pin->GetCenter(x, y);
        CPoint p(int(x + 0.5f), int(y + 0.5f));
        view()->LPtoDP(&p, 1);
        const float zoom = view()->GetZoomLevel();
        return QPoint(int(std::lround(p.x * zoom)), int(std::lround(p.y * zoom)));
    }
    void moveMouse(QPoint from, QPoint to)
    {
        const int steps =
            std::max(1, (std::abs(to.x() - from.x()) + std::abs(to.y() - from.y())) / 4);
        for (int i = 1; i <= steps; ++i) {
            time += 10;
            send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        }
    }
    /// A stream drawn with the stream tool from an outlet to an inlet.
    void joinPins(DI_Connector* from, DI_Connector* to)
    {
        paletteTile("Stream");
        const QPoint a = pinPixel(from), b = pinPixel(to);
        moveMouse(a + QPoint(-20, 0), a);
        click(a);
        moveMouse(a, b);
        click(b);
    }
    /// Places a feed, a flash drum and two products from the palette (in Flowsheet mode) and
    /// joins them: the feed is stream 1, the drum's vapour 2 and its liquid 3. Returns the drum.
    DI_SymbolComp* drawFlashFromPalette()
    {
        paletteTile("Feed");
        click(QPoint(100, 250));
        paletteTile("Flash drum");
        click(QPoint(350, 250));
        paletteTile("Product");
        click(QPoint(600, 120));
        paletteTile("Product");
        click(QPoint(600, 400));
        DI_SymbolComp* feed = namedSymbol(*job(), "FEED");
        DI_SymbolComp* drum = namedSymbol(*job(), "FLASH");
        DI_SymbolComp* top = namedSymbol(*job(), "PRODUCT", 0);
        DI_SymbolComp* bottom = namedSymbol(*job(), "PRODUCT", 1);
        if (!feed || !drum || !top || !bottom) {
            ADD_FAILURE() << "a symbol was not placed";
            return nullptr;
        }
        // The feed and product flags stand for no unit: only the drum is one.
        EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {1}));
        joinPins(namedPin(feed, "OUT"), namedPin(drum, "IN"));
        joinPins(namedPin(drum, "VAP"), namedPin(top, "IN"));
        joinPins(namedPin(drum, "LIQ"), namedPin(bottom, "IN"));
        EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs), (std::set<short> {1, 2, 3}));
        return drum;
    }
    /// Writes a job with tavjob from its description into the jobs folder (not opened).
    std::string writeJob(const std::string& name, const std::string& text)
    {
        const std::string file = home.writeFile(name + ".txt", "job " + name + "\n" + text);
        const std::string jobFolder = home.path() + "/jobs/" + name;
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                    jobFolder + "\" > /dev/null 2>&1";
        EXPECT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        return jobFolder + "/" + name + ".vqx";
    }

    tav::test::TempHome home;
    std::string folder;
    std::string base;
    std::unique_ptr<tav::app::MainWindowSession> session;
    BoxAnswers boxes;
    unsigned long time = 10000;
};

const std::set<short> AllUnits {1, 2, 3, 4, 5};
const std::set<short> WithoutColumn {1, 2, 3, 4};

TEST_F(JobEditing, DeleteUndoRedoSaveCloseReopenKeepDrawingAndRecordsTogether)
{
    open();
    expectAgreement(AllUnits);
    // Edit commands are greyed in Simulation mode: the drawing is not open for changes.
    EXPECT_FALSE(frame().IsCommandEnabled(DI_View::EditClearCommand));
    EXPECT_TRUE(frame().IsCommandEnabled(tav::RunAllCommand));
    // The mode bar offers what runs: saving, zooming, Run All, the component list and the K-value
    // form; the dynamic clock's buttons wait for a dynamic run.
    DI_Frame* window = frame().FrameOf(job());
    window->UpdateModeBarButtons();
    std::map<unsigned, bool> buttons;
    for (QAction* a : window->GetModeBar()->actions())
        if (a->data().toUInt() != 0)
            buttons[a->data().toUInt()] = a->isEnabled();
    EXPECT_TRUE(buttons.at(57603));
    EXPECT_TRUE(buttons.at(40186));
    EXPECT_TRUE(buttons.at(tav::RunAllCommand));
    EXPECT_TRUE(buttons.at(40067));
    EXPECT_TRUE(buttons.at(40076));
    EXPECT_FALSE(buttons.at(43946));
    EXPECT_FALSE(buttons.at(43948));

    command(tav::ModeFlowsheetCommand);
    ASSERT_EQ(job()->GetSimulationMode(), 0);
    // The column goes with the streams connected to it: its feed 6 and its two products.
    deleteUnit(5);
    EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs), (std::set<short> {1, 2, 3, 4, 5, 7}));
    command(tav::ModeSimulationCommand);
    expectAgreement(WithoutColumn);

    command(tav::ModeFlowsheetCommand);
    command(DI_View::EditUndoCommand);
    ASSERT_NE(unit(5), nullptr);
    command(tav::ModeSimulationCommand);
    expectAgreement(AllUnits);
    // The column comes back with its target (recovery of propane 0.98, parameter 4).
    EBUFFER column {};
    Get_Unit_Rec(&column, 5);
    EXPECT_FLOAT_EQ(column.params[3], 0.98f);

    command(tav::ModeFlowsheetCommand);
    command(DI_View::EditRedoCommand);
    EXPECT_EQ(unit(5), nullptr);
    EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), WithoutColumn);
    // Saved and closed in Flowsheet mode: the records on file follow the saved drawing.
    command(57603);
    const std::set<short> streams = drawn(XGet_Flowsheet_Stream_IDs);
    closeWindow();
    ASSERT_EQ(job(), nullptr);
    EXPECT_EQ(fileIds<EBUFFER>(base + ".EQS"), WithoutColumn);
    EXPECT_EQ(fileIds<SBUFFER>(base + ".STR"), streams);

    open();
    expectAgreement(WithoutColumn);
    closeWindow();

    // A run without the window computes the four units drawn. With the column went its feed
    // 6, the splitter's only way out of the loop: the drum liquid goes round for ever, and the
    // run says that its loop did not converge (exit status 1), its records still those drawn.
    EXPECT_EQ(vq5("\"" + base + ".vqx\" /R"), 1) << fileBytes(home.path() + "/vq5.log");
    EXPECT_NE(fileBytes(home.path() + "/vq5.log").find("* Recycle Loop # 40"), std::string::npos)
        << fileBytes(home.path() + "/vq5.log");
    EXPECT_EQ(fileIds<EBUFFER>(base + ".EQS"), WithoutColumn);
    EXPECT_EQ(fileIds<SBUFFER>(base + ".STR"), (std::set<short> {1, 2, 3, 4, 5, 7}));
}

// The job opened and closed in the window, then run without it: opened again in the same
// session, the window shows the records of that run (the cooler's duty, p21, and the streams'
// flows the run computed), and closing it again leaves the run's files as they were.
TEST_F(JobEditing, JobReopenedAfterARunWithoutTheWindowShowsTheRunsRecords)
{
    open();
    closeWindow();
    const SBUFFER notRun = fileRecord<SBUFFER>(base + ".STR", 9);
    ASSERT_EQ(vq5("\"" + base + ".vqx\" /R"), 0) << fileBytes(home.path() + "/vq5.log");
    std::map<short, EBUFFER> ranUnits;
    for (short id : fileIds<EBUFFER>(base + ".EQS"))
        ranUnits[id] = fileRecord<EBUFFER>(base + ".EQS", id);
    std::map<short, SBUFFER> ranStreams;
    for (short id : fileIds<SBUFFER>(base + ".STR"))
        ranStreams[id] = fileRecord<SBUFFER>(base + ".STR", id);
    ASSERT_EQ(ranUnits.size(), AllUnits.size());
    // The run computed the product streams, which the job as written does not know.
    ASSERT_EQ(notRun.total_flow, 0.0f) << "not run before";
    ASSERT_GT(ranStreams[9].total_flow, 0.0f);

    open();
    for (const auto& [id, ran] : ranUnits) {
        EBUFFER shown {};
        Get_Unit_Rec(&shown, id);
        EXPECT_EQ(std::memcmp(shown.params, ran.params, sizeof ran.params), 0) << "unit " << id;
    }
    for (const auto& [id, ran] : ranStreams) {
        SBUFFER shown {};
        Get_Stream_Rec(&shown, id);
        EXPECT_EQ(shown.total_flow, ran.total_flow) << "stream " << id;
        EXPECT_EQ(shown.temperature, ran.temperature) << "stream " << id;
    }
    closeWindow();
    EXPECT_NE(ranUnits[2].params[20], 0.0f);
    EXPECT_EQ(fileRecord<EBUFFER>(base + ".EQS", 2).params[20], ranUnits[2].params[20]);
    EXPECT_EQ(fileRecord<SBUFFER>(base + ".STR", 9).total_flow, ranStreams[9].total_flow);
}

/// Whether a point lies on a symbol's outline or inside it (a few drawing units of slack).
bool onSymbol(const DI_SymbolComp* symbol, CPoint p)
{
    CRect box = symbol->GetBoundingRect();
    box.InflateRect(4, 4);
    return box.PtInRect(p);
}

// The mixer and the cooler with the stream that joins them (2), pasted in Flowsheet mode with the
// Paste command and dropped as a copy: each time a new stream is drawn from the new mixer to the
// new cooler, its path from one symbol to the other, under a new id that the records name as
// the new units' outlet and inlet.
TEST_F(JobEditing, StreamPastedOrDroppedWithItsUnitsIsDrawnBetweenTheNewUnits)
{
    open();
    const auto links = [&] {
        std::vector<DI_LinkComp*> out;
        const std::unique_ptr<DI_Selection> children(job()->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;)
            if (auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos)))
                out.push_back(link);
        return out;
    };
    command(tav::ModeFlowsheetCommand);
    const auto selectMixerCoolerAndStream = [&] {
        auto* chosen = new DI_Selection(view());
        chosen->AddTail(unit(1));
        chosen->AddTail(unit(2));
        for (DI_LinkComp* link : links())
            if (userId(link) == 2)
                chosen->AddTail(link);
        view()->SetSelection(chosen);
        ASSERT_EQ(view()->GetSelection()->GetCount(), 3);
    };
    const std::function<void()> ways[] = {
        [&] {
            command(DI_View::EditCopyCommand);
            command(DI_View::EditPasteCommand);
        },
        [&] {
            std::unique_ptr<QMimeData> mime(view()->MakeDragData(CPoint(100, 100)));
            ASSERT_NE(mime, nullptr);
            ASSERT_EQ(view()->OnDragOver(mime.get(), Qt::ControlModifier), Qt::CopyAction);
            ASSERT_EQ(view()->OnDrop(mime.get(), Qt::ControlModifier, QPoint(400, 500)),
                      Qt::CopyAction);
            view()->EndDragOut(Qt::CopyAction);
        },
    };
    std::vector<int> made;
    for (const auto& way : ways) {
        SCOPED_TRACE(made.empty() ? "Paste" : "drop");
        selectMixerCoolerAndStream();
        const std::vector<DI_LinkComp*> before = links();
        way();
        const std::vector<DI_LinkComp*> after = links();
        ASSERT_EQ(after.size(), before.size() + 1) << "the new stream is drawn";
        DI_LinkComp* pasted = nullptr;
        for (DI_LinkComp* link : after)
            if (std::find(before.begin(), before.end(), link) == before.end())
                pasted = link;
        ASSERT_NE(pasted, nullptr);
        DI_SymbolComp* from = pasted->GetSourceSymbol();
        DI_SymbolComp* to = pasted->GetTargetSymbol();
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        EXPECT_GT(userId(from), 5) << "leaves the new mixer";
        EXPECT_GT(userId(to), 5) << "enters the new cooler";
        const std::vector<CPoint> path = pasted->GetVertices();
        EXPECT_TRUE(onSymbol(from, path.front())) << path.front().x << "," << path.front().y;
        EXPECT_TRUE(onSymbol(to, path.back())) << path.back().x << "," << path.back().y;
        EXPECT_GT(userId(pasted), 9) << "a new stream id";
        made.insert(made.end(), {userId(pasted), userId(from), userId(to)});
    }
    command(tav::ModeSimulationCommand);
    for (std::size_t k = 0; k < made.size(); k += 3) {
        SBUFFER record {};
        ASSERT_EQ(Get_Stream_Rec(&record, short(made[k])), 0);
        EXPECT_EQ(record.from_unit, made[k + 1]);
        EXPECT_EQ(record.to_unit, made[k + 2]);
    }
    closeWindow();
}

TEST_F(JobEditing, JobWithAnUnreadableDrawingKeepsItsFiles)
{
    // The drawing cut short, as a failed copy leaves it.
    const std::string drawing = fileBytes(base + ".vqx");
    ASSERT_GT(drawing.size(), 200u);
    tav::writeFileAtomic(base + ".vqx", drawing.substr(0, 200));
    const std::string damaged = fileBytes(base + ".vqx");
    const std::string streams = fileBytes(base + ".STR");
    const std::string units = fileBytes(base + ".EQS");

    open();
    EXPECT_TRUE(job()->DrawingLost());
    ASSERT_FALSE(boxes.texts.empty());
    // The diagram's own message names the file and where it ends; the job's follows.
    EXPECT_NE(boxes.texts.front().find("LIGHTENDS.vqx"), std::string::npos);
    EXPECT_NE(std::find(boxes.texts.begin(), boxes.texts.end(), "Error reading file, loggerdoc"),
              boxes.texts.end());
    EXPECT_TRUE(job()->DrawingLost());
    // The empty drawing says nothing about the job: the records stay whole through a change of
    // mode and back, a save and the closing.
    EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {-1}));
    command(tav::ModeFlowsheetCommand);
    command(tav::ModeSimulationCommand);
    EXPECT_EQ(recordIds(unitids, reinterpret_cast<void* const*>(unitx)), AllUnits);
    command(57603);
    closeWindow();
    EXPECT_EQ(fileBytes(base + ".STR"), streams);
    EXPECT_EQ(fileBytes(base + ".EQS"), units);
    EXPECT_EQ(fileBytes(base + ".vqx"), damaged);
    EXPECT_EQ(fileBytes(base + ".vqx.damaged"), damaged);
}

TEST_F(JobEditing, ADrawingMadeAfterAFailedLoadReplacesTheRecordsOnlyWhenTheUserAgrees)
{
    const std::string drawing = fileBytes(base + ".vqx");
    const char* const records[] = {".STR", ".EQS", ".SPE", ".TLK", ".SCH", ".EGU"};
    std::map<std::string, std::string> kept;
    for (const char* ext : records)
        kept[ext] = fileBytes(base + ext);
    ASSERT_EQ(kept[".STR"].size(), 8622u);
    ASSERT_EQ(kept[".EQS"].size(), 5740u);
    const std::string question =
        "The drawing of this job could not be read when the job was opened, and the drawing "
        "made since may not show all of its streams and unit operations.\n\nReplace the job's "
        "streams and unit operations with the ones drawn?\n\nNo keeps them as they are.";
    // The drawing cut short; one mixer placed on the empty drawing, saved (the save asks, as it
    // would write the records of the drawing), then Simulation.
    auto drawOneMixer = [&](QMessageBox::StandardButton answer) {
        tav::writeFileAtomic(base + ".vqx", drawing.substr(0, 200));
        open();
        ASSERT_TRUE(job()->DrawingLost());
        command(tav::ModeFlowsheetCommand);
        boxes.texts.clear();
        paletteTile("Mixer");
        click(QPoint(300, 300));
        DI_SymbolComp* mixer = namedSymbol(*job(), "MIXER");
        ASSERT_NE(mixer, nullptr);
        // The job's units 1 to 5 keep their ids: the new mixer takes the next one.
        EXPECT_EQ(userId(mixer), 6);
        boxes.answers = {answer};
        command(57603);
    };
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        drawOneMixer(answer);
        command(tav::ModeSimulationCommand);
        EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(), question), 1);
        if (answer == QMessageBox::No) {
            // The records stay whole through the save, another switch of mode and the closing.
            EXPECT_EQ(recordIds(unitids, reinterpret_cast<void* const*>(unitx)), AllUnits);
            command(tav::ModeFlowsheetCommand);
            command(tav::ModeSimulationCommand);
            EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(), question), 1);
            command(57603);
            closeWindow();
            for (const char* ext : records)
                EXPECT_EQ(fileBytes(base + ext), kept[ext]) << ext;
        } else {
            // The user's choice: the job is what is drawn.
            EXPECT_EQ(recordIds(unitids, reinterpret_cast<void* const*>(unitx)),
                      (std::set<short> {6}));
            closeWindow();
            EXPECT_LT(fileBytes(base + ".EQS").size(), kept[".EQS"].size());
        }
    }
}

// The auto-save after a drawing that could not be read saves the drawing alone: the question
// whether it replaces the records waits for the user's own save, and the records stay.
TEST_F(JobEditing, AutoSaveAfterAFailedLoadAsksNothingAndKeepsTheRecords)
{
    const std::string drawing = fileBytes(base + ".vqx");
    tav::writeFileAtomic(base + ".vqx", drawing.substr(0, 200));
    open();
    ASSERT_TRUE(job()->DrawingLost());
    command(tav::ModeFlowsheetCommand);
    paletteTile("Mixer");
    click(QPoint(300, 300));
    ASSERT_NE(namedSymbol(*job(), "MIXER"), nullptr);
    ASSERT_TRUE(job()->IsModified());
    const std::size_t before = boxes.texts.size();
    CLoggerDoc::AutoSaveTick();
    settle();
    EXPECT_EQ(boxes.texts.size(), before) << boxes.texts.back();
    EXPECT_EQ(recordIds(unitids, reinterpret_cast<void* const*>(unitx)), AllUnits);
    EXPECT_FALSE(job()->IsModified()) << "the drawing was not saved";
}

TEST_F(JobEditing, FormsTallerThanTheScreenScrollInAFrameThatFitsOnIt)
{
    open();
    const QRect screen = frame().screen()->availableGeometry();
    // The two TOC and COD forms hold some fifty fields each, far taller than a screen; the group
    // name form holds one.
    for (const char* form : {"TOCS.my", "TOCC.my", "nameSG.my"}) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(CHyperModalFrame::GotoModal(Get_Prog_File(form), 0));
        ASSERT_FALSE(CHyperModalFrame::m_stackOfModals.empty());
        CHyperModalFrame* shown = CHyperModalFrame::m_stackOfModals.back();
        auto* scroll = shown->findChild<QScrollArea*>(QStringLiteral("formScroll"));
        const int needed = shown->view()->sizeHint().height();
        if (std::string(form) == "nameSG.my") {
            EXPECT_EQ(scroll, nullptr);
            EXPECT_LT(needed, screen.height() / 2);
        } else {
            EXPECT_GT(needed, screen.height());
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->widget(), shown->view());
            // The whole form is there to scroll through, in a frame on the screen.
            EXPECT_GE(shown->view()->height(), needed);
            EXPECT_LE(shown->height(), screen.height());
            EXPECT_TRUE(screen.contains(shown->frameGeometry()))
                << shown->frameGeometry().x() << "," << shown->frameGeometry().y() << " "
                << shown->width() << "x" << shown->height() << " on " << screen.width() << "x"
                << screen.height();
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        }
        shown->close();
        settle();
    }
}

// The history forms (stream histories, the stream property history, the pipe profile), with
// their fifty choices, fit a screen 1000 pixels high whole, their OK and Cancel in sight
// without scrolling, and name every choice.
TEST_F(JobEditing, HistoryFormsFitAThousandPixelScreenWithTheirButtons)
{
    open();
    for (const char* form : {"STRPHIST.my", "SPRHIST.my", "PIPEPROF.my"}) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(CHyperModalFrame::GotoModal(Get_Prog_File(form), 0));
        ASSERT_FALSE(CHyperModalFrame::m_stackOfModals.empty());
        CHyperModalFrame* shown = CHyperModalFrame::m_stackOfModals.back();
        settle();
        // The frame's title bar takes 40 pixels of the screen.
        EXPECT_LE(shown->view()->sizeHint().height(), 1000 - 40);
        QPushButton* ok = nullptr;
        for (QPushButton* b : shown->findChildren<QPushButton*>())
            if (b->text().remove('&') == "OK")
                ok = b;
        ASSERT_NE(ok, nullptr);
        EXPECT_LE(ok->mapTo(shown->view(), QPoint(0, ok->height())).y(), 1000 - 40);
        // Each choice is named by what it is (code 22 is the pH of an electrolyte stream), not
        // by its number.
        int pH = 0;
        for (QCheckBox* choice : shown->findChildren<QCheckBox*>()) {
            EXPECT_FALSE(choice->text().startsWith("Property ")) << choice->text().toStdString();
            pH += choice->text() == "pH" ? 1 : 0;
        }
        EXPECT_EQ(pH, 1);
        shown->close();
        settle();
    }
}

// The menus of choices (Output > Report, Pure Regression) stand as columns of buttons, one a
// row, in a frame on the screen, not as a strip of buttons across it.
TEST_F(JobEditing, MenuFormsShowTheirChoicesOneARow)
{
    open();
    const QRect screen = frame().screen()->availableGeometry();
    for (const char* form : {"@RE00.my", "@RP00.my"}) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(CHyperModalFrame::GotoModal(Get_Prog_File(form), 0));
        ASSERT_FALSE(CHyperModalFrame::m_stackOfModals.empty());
        CHyperModalFrame* shown = CHyperModalFrame::m_stackOfModals.back();
        settle();
        const QList<QPushButton*> found = shown->findChildren<QPushButton*>();
        std::vector<QPushButton*> buttons(found.begin(), found.end());
        ASSERT_GT(buttons.size(), 3u);
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        for (std::size_t i = 1; i < buttons.size(); ++i) {
            const QRect above(buttons[i - 1]->mapToGlobal(QPoint()), buttons[i - 1]->size());
            const QRect below(buttons[i]->mapToGlobal(QPoint()), buttons[i]->size());
            EXPECT_GE(below.top(), above.bottom()) << "buttons " << i - 1 << " and " << i;
            EXPECT_EQ(below.left(), above.left());
            EXPECT_EQ(below.width(), above.width());
        }
        EXPECT_GT(shown->height(), shown->width()) << shown->width() << "x" << shown->height();
        EXPECT_TRUE(screen.contains(shown->frameGeometry()));
        shown->close();
        settle();
    }
}

TEST_F(JobEditing, GroupNameFormClosedByItsTitleBarMakesNoGroup)
{
    open();
    click(onUnit(3));
    ASSERT_FALSE(view()->GetSelection()->IsEmpty());
    // The form in its window, closed as with the title bar's button.
    InitVQXDlgDLL();
    int closed = 0;
    QTimer poll;
    poll.setInterval(10);
    bool membersAsked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A confirmed name would go on to ask for the group's members.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = dynamic_cast<CIDEntryDlg*>(w); d && w->isVisible()) {
                membersAsked = true;
                d->close();
            }
        if (CHyperModalFrame::m_stackOfModals.empty() || closed > 0)
            return;
        CHyperModalFrame* shown = CHyperModalFrame::m_stackOfModals.back();
        if (!shown->isVisible())
            return;
        ++closed;
        shown->close();
    });
    poll.start();
    frame().OnCommand(tav::NewUnitGroupRunCommand);
    poll.stop();
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(membersAsked);
    EXPECT_EQ(job()->GetNumUnitopGroups(), 0u);
    EXPECT_FALSE(job()->IsModified());
}

// Escape in a unit's form closes it as its close box does: the form is cancelled, and what was
// typed into it does not reach the unit.
TEST_F(JobEditing, EscapeClosesAUnitsFormAndCancelsIt)
{
    open();
    InitVQXDlgDLL();
    EBUFFER before {};
    ASSERT_EQ(Get_Unit_Rec(&before, 3), 0);
    int escaped = 0;
    bool stillOpen = false;
    // A form that Escape left open is closed after a while, so that the test ends. The timer is
    // this test's own: it cannot fire into the next test's form once this one has ended.
    QTimer closer;
    closer.setSingleShot(true);
    closer.setInterval(500);
    QObject::connect(&closer, &QTimer::timeout, [&stillOpen] {
        if (!CHyperModalFrame::m_stackOfModals.empty()) {
            stillOpen = true;
            CHyperModalFrame::m_stackOfModals.back()->close();
        }
    });
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CHyperModalFrame::m_stackOfModals.empty() || escaped > 0)
            return;
        CHyperModalFrame* shown = CHyperModalFrame::m_stackOfModals.back();
        if (!shown->isVisible())
            return;
        ++escaped;
        QLineEdit* field = shown->findChild<QLineEdit*>();
        QWidget* target = field ? static_cast<QWidget*>(field) : shown;
        if (field)
            field->setText("12345");
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &escape);
        closer.start();
    });
    poll.start();
    doubleClick(onUnit(3));
    poll.stop();
    settle();
    EXPECT_EQ(escaped, 1) << "no form opened";
    EXPECT_FALSE(stillOpen) << "Escape left the form open";
    EBUFFER after {};
    ASSERT_EQ(Get_Unit_Rec(&after, 3), 0);
    EXPECT_EQ(std::memcmp(before.params, after.params, sizeof before.params), 0);
}

// A letter, or a number that is not finite, typed into a number box of a unit's form is refused
// when OK is pressed: the message names the box, the form stays open on it, and the record keeps
// its value.
TEST_F(JobEditing, ANumberBoxOfAUnitsFormRefusesALetterNamingTheBox)
{
    open();
    InitVQXDlgDLL();
    EBUFFER before {};
    ASSERT_EQ(Get_Unit_Rec(&before, 3), 0);
    // Numbers that are not finite are no value of a box either, in any spelling the C library
    // reads.
    const char* const typed[] = {"4a",  "abc",  "1.2.3",    "12 psia", "nan",      "NaN",
                                 "inf", "-inf", "infinity", "1e400",   " nan(1) ", "-1e999"};
    // A number written in digits beyond any box's range is too large, not "not a number".
    const std::set<std::string> tooLarge = {"1e400", "-1e999"};
    std::size_t next = 0;
    std::vector<std::string> focused;
    bool busy = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (busy || CHyperModalFrame::m_stackOfModals.empty())
            return;
        CHyperModalFrame* shown = CHyperModalFrame::m_stackOfModals.back();
        CMyRunView* form = shown->view();
        if (!shown->isVisible() || !form || QApplication::activeModalWidget() != nullptr)
            return;
        busy = true;
        QLineEdit* box = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        for (const auto& object : form->runObjects()) {
            if (object->valueId() == 6003)
                box = qobject_cast<QLineEdit*>(object->control());
            auto* button = qobject_cast<QPushButton*>(object->control());
            if (button && tav::formButtonType(object->item()) == tav::BtnOk)
                ok = button;
            else if (button && tav::formButtonType(object->item()) == tav::BtnCancel)
                cancel = button;
        }
        if (!box || !ok || !cancel) {
            ADD_FAILURE() << "no pressure box, OK or Cancel in the form";
            shown->close();
        } else if (next < std::size(typed)) {
            box->setText(typed[next++]);
            ok->click();
            settle();
            focused.push_back(shown->focusWidget() == box ? "the box" : "elsewhere");
        } else {
            cancel->click();
        }
        busy = false;
    });
    poll.start();
    boxes.texts.clear();
    doubleClick(onUnit(3));
    poll.stop();
    settle();
    ASSERT_EQ(next, std::size(typed)) << "the form closed on a text that is not a number";
    ASSERT_EQ(boxes.texts.size(), std::size(typed));
    for (std::size_t k = 0; k < std::size(typed); ++k)
        EXPECT_EQ(boxes.texts[k],
                  std::string("Set value 2 (by mode: pressure, heat duty or temperature): \"") +
                      typed[k] + "\" " +
                      (tooLarge.count(typed[k])
                           ? "is out of range (the largest number a box holds is about 1.8e308)"
                           : "is not a number") +
                      ". Type a number, such as 12.5.");
    EXPECT_EQ(focused, std::vector<std::string>(std::size(typed), "the box"));
    EBUFFER after {};
    ASSERT_EQ(Get_Unit_Rec(&after, 3), 0);
    EXPECT_EQ(std::memcmp(before.params, after.params, sizeof before.params), 0);
}

// File > Close closes the job as the window's close box does: a changed drawing is offered for
// saving first (Cancel keeps the job open), and the closed job's files hold what was drawn.
TEST_F(JobEditing, FileCloseClosesTheJobAfterOfferingToSaveItsChanges)
{
    open();
    command(tav::ModeFlowsheetCommand);
    deleteUnit(5);
    ASSERT_TRUE(job()->IsModified());
    const std::size_t before = boxes.texts.size();
    boxes.answers = {QMessageBox::Cancel};
    command(57602);
    ASSERT_EQ(boxes.texts.size(), before + 1);
    EXPECT_EQ(boxes.texts.back(), "Save changes to LIGHTENDS.vqx?");
    ASSERT_NE(job(), nullptr) << "Cancel closed the job";

    boxes.answers = {QMessageBox::Yes};
    command(57602);
    EXPECT_EQ(job(), nullptr);
    EXPECT_TRUE(frame().JobDocuments().empty());
    EXPECT_EQ(fileIds<EBUFFER>(base + ".EQS"), WithoutColumn);
    open();
    EXPECT_EQ(unit(5), nullptr);
    expectAgreement(WithoutColumn);
}

TEST_F(JobEditing, RubberBandDraggedAroundUnitsSelectsThem)
{
    open();
    for (const bool flowsheet : {false, true}) {
        SCOPED_TRACE(flowsheet ? "Flowsheet" : "Simulation");
        if (flowsheet) {
            command(tav::ModeFlowsheetCommand);
            paletteTile("Select");
        }
        view()->SetSelection(new DI_Selection(view()));
        const QPoint a = onUnit(2), b = onUnit(3);
        const QPoint from(std::min(a.x(), b.x()) - 50, std::min(a.y(), b.y()) - 60);
        const QPoint to(std::max(a.x(), b.x()) + 50, std::max(a.y(), b.y()) + 60);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        time += 50;
        // The button held down while the mouse moves fast, as a hand drags it: some 9 pixels
        // from one move to the next.
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            time += 10;
            send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        time += 1000;
        settle();
        // The band holds units 2 and 3 (with their ID boxes and the stream between them);
        // units 1 and 4 beside them stay out.
        DI_Selection* selected = view()->GetSelection();
        EXPECT_TRUE(selected->Includes(unit(2)));
        EXPECT_TRUE(selected->Includes(unit(3)));
        EXPECT_FALSE(selected->Includes(unit(1)));
        EXPECT_FALSE(selected->Includes(unit(4)));
    }
}

TEST_F(JobEditing, ExitWithUnsavedChangesAsksAndLosesNothing)
{
    open();
    command(tav::ModeFlowsheetCommand);
    // Leaving Simulation mode saved the job: these are its files as the user last saved them.
    const std::string drawing = fileBytes(base + ".vqx");
    const std::string streams = fileBytes(base + ".STR");
    const std::string units = fileBytes(base + ".EQS");
    deleteUnit(5);
    ASSERT_TRUE(job()->IsModified());
    // The exit question is not asked (as after Misc Settings with its box unchecked): the
    // question here is the one about the changed drawing.
    tav::app::WriteSavedAnswer("Morvelle\\TAVRINO\\TAVRINO 5\\Misc", "ConfirmExit",
                               tav::app::CmbDontAskAgain);

    // Cancel keeps the program and the job open.
    boxes.texts.clear();
    boxes.answers = {QMessageBox::Cancel};
    frame().close();
    settle();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Save changes to LIGHTENDS.vqx?");
    ASSERT_NE(job(), nullptr);
    EXPECT_EQ(unit(5), nullptr);
    EXPECT_EQ(fileBytes(base + ".vqx"), drawing);

    // No: the drawing and the records stay as last saved, and agree.
    boxes.answers = {QMessageBox::No};
    frame().close();
    settle();
    EXPECT_EQ(job(), nullptr);
    EXPECT_EQ(fileBytes(base + ".vqx"), drawing);
    EXPECT_EQ(fileBytes(base + ".STR"), streams);
    EXPECT_EQ(fileBytes(base + ".EQS"), units);

    // Yes: the changed drawing is saved and the records follow it.
    open();
    expectAgreement(AllUnits);
    command(tav::ModeFlowsheetCommand);
    deleteUnit(5, {8, 9});
    boxes.answers = {QMessageBox::Yes};
    frame().close();
    settle();
    EXPECT_EQ(job(), nullptr);
    EXPECT_EQ(fileIds<EBUFFER>(base + ".EQS"), WithoutColumn);
    open();
    expectAgreement(WithoutColumn);
}

// A unit pasted in Flowsheet mode and the job closed with No to saving it, by each way of
// closing: every file of the job keeps its bytes, and the job reopens as it was saved.
TEST_F(JobEditing, NoToSavingAPastedUnitLeavesEveryFileOfTheJobAsSaved)
{
    const std::function<void()> closings[] = {
        [&] { frame().close(); },
        [&] { frame().FrameOf(job())->close(); },
        [&] { frame().OnCommand(57602); },
    };
    tav::app::WriteSavedAnswer("Morvelle\\TAVRINO\\TAVRINO 5\\Misc", "ConfirmExit",
                               tav::app::CmbDontAskAgain);
    int way = 0;
    for (const auto& closing : closings) {
        SCOPED_TRACE("closing " + std::to_string(++way));
        open();
        command(tav::ModeFlowsheetCommand);
        // Leaving Simulation mode saved the job: these are its files as the user last saved them.
        const std::map<std::string, std::string> saved = folderFiles(folder);
        click(onUnit(3));
        ASSERT_FALSE(view()->GetSelection()->IsEmpty());
        command(DI_View::EditCopyCommand);
        command(DI_View::EditPasteCommand);
        ASSERT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {1, 2, 3, 4, 5, 6}));
        ASSERT_TRUE(job()->IsModified());
        boxes.texts.clear();
        boxes.answers = {QMessageBox::No};
        closing();
        settle();
        ASSERT_EQ(boxes.texts, (std::vector<std::string> {"Save changes to LIGHTENDS.vqx?"}));
        ASSERT_EQ(job(), nullptr);
        EXPECT_EQ(changedFiles(saved, folderFiles(folder)), std::vector<std::string> {});
        EXPECT_EQ(fileIds<EBUFFER>(base + ".EQS"), AllUnits);
        open();
        expectAgreement(AllUnits);
        closeWindow();
    }
}

// The drawing window's close box on a job with nothing changed closes it without a question and
// changes none of its files, in either mode; its record files are not even written again.
TEST_F(JobEditing, CloseBoxOnAnUnchangedJobWritesNoneOfItsFiles)
{
    for (const bool flowsheet : {false, true}) {
        SCOPED_TRACE(flowsheet ? "Flowsheet" : "Simulation");
        open();
        if (flowsheet)
            command(tav::ModeFlowsheetCommand);
        settle();
        ASSERT_FALSE(job()->IsModified());
        const std::map<std::string, std::string> saved = folderFiles(folder);
        std::map<std::string, std::filesystem::file_time_type> times;
        for (const char* name : {"LIGHTENDS.STR", "LIGHTENDS.EQS", "LIGHTENDS.SPE"})
            times[name] = std::filesystem::last_write_time(folder + "/" + name);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        boxes.texts.clear();
        closeWindow();
        EXPECT_EQ(job(), nullptr);
        EXPECT_EQ(boxes.texts, std::vector<std::string> {});
        EXPECT_EQ(changedFiles(saved, folderFiles(folder)), std::vector<std::string> {});
        for (const auto& [name, time] : times)
            EXPECT_EQ(std::filesystem::last_write_time(folder + "/" + name), time)
                << name << " was written again";
    }
}

// A job open in one program is refused by the next, which names the program that holds it; the
// lock dies with the program that held it, however it ends (here killed with no chance to tidy
// up), and the job opens again.
TEST_F(JobEditing, AJobOpenInAnotherProgramIsRefusedUntilThatProgramEnds)
{
    // The first program: the window program on this display (offscreen unless one is set),
    // opening the job from its command line.
    const pid_t first =
        tav::test::startInBackground(TAV_PROGRAM_DIR "/VQ5", {base + ".vqx"}, home.path());
    ASSERT_GE(first, 0);
    // The first program has the job open once its lock names it.
    const std::string lock = folder + "/.LIGHTENDS.lock";
    const std::string pid = std::to_string(first);
    for (int k = 0; k < 600 && fileBytes(lock) != pid + "\n"; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(fileBytes(lock), pid + "\n") << "the first program did not open the job";
    // The first program goes on setting up after it has taken the lock (its job configuration
    // file, say): the job's files are taken once they have stood still for half a second.
    std::map<std::string, std::string> files = folderFiles(folder);
    for (int still = 0, k = 0; still < 10 && k < 400; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::map<std::string, std::string> now = folderFiles(folder);
        still = now == files ? still + 1 : 0;
        files = std::move(now);
    }

    boxes.texts.clear();
    EXPECT_FALSE(frame().OpenJobFile(base + ".vqx"));
    settle();
    EXPECT_EQ(job(), nullptr);
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string> {
                  "Job LIGHTENDS cannot be opened: it is open in another program (process " + pid +
                  "). Close it there first; two programs saving one job would each write over "
                  "the other's changes."}));
    EXPECT_EQ(changedFiles(files, folderFiles(folder)), std::vector<std::string> {})
        << "the refused program touched the job";
    // A run without a window is refused alike: it would write the job's records and settings
    // under the window, whose next save would write its older state over the results.
    EXPECT_EQ(vq5("\"" + base + ".vqx\" /R"), 3);
    EXPECT_NE(fileBytes(home.path() + "/vq5.log")
                  .find("Job LIGHTENDS cannot be opened: it is open in another program (process " +
                        pid + ")."),
              std::string::npos)
        << fileBytes(home.path() + "/vq5.log");
    EXPECT_EQ(changedFiles(files, folderFiles(folder)), std::vector<std::string> {})
        << "the refused run touched the job";

    ASSERT_EQ(::kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    boxes.texts.clear();
    open();
    EXPECT_EQ(boxes.texts, std::vector<std::string> {});
    expectAgreement(AllUnits);
    EXPECT_EQ(fileBytes(lock), std::to_string(::getpid()) + "\n");
    closeWindow();
    EXPECT_FALSE(std::filesystem::exists(lock)) << "the closed job left its lock";
}

// A named pipe, a folder or a device in place of one of the job's files is refused by name
// within a second when the window opens the job, and the job's files are left as they were.
TEST_F(JobEditing, EntriesThatAreNotFilesAreRefusedWhenTheWindowOpensTheJob)
{
    struct Case
    {
        const char* name;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"LIGHTENDS.xml", "a named pipe (FIFO)"},
        {"LIGHTENDS.TLK", "a named pipe (FIFO)"},
        {"LIGHTENDS.EQS", "a folder"},
        {"LIGHTENDS.SCH", "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        std::string kept;
        ASSERT_TRUE(tav::readFile(path, kept));
        std::filesystem::remove(path);
        const std::string kind = c.kind;
        if (kind == "a folder")
            std::filesystem::create_directory(path);
        else if (kind == "a device")
            std::filesystem::create_symlink("/dev/zero", path);
        else
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        const std::map<std::string, std::string> files = folderFiles(folder);
        boxes.texts.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(frame().OpenJobFile(base + ".vqx"));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  1.0);
        settle();
        EXPECT_EQ(job(), nullptr);
        EXPECT_EQ(boxes.texts,
                  (std::vector<std::string> {"Job LIGHTENDS cannot be opened: its file " + path +
                                             " is " + kind +
                                             ", not a regular file. A job's files are "
                                             "read and written whole; remove or "
                                             "rename it first."}));
        EXPECT_EQ(changedFiles(files, folderFiles(folder)), std::vector<std::string> {});
        std::filesystem::remove_all(path);
        home.writeFile("jobs/LIGHTENDS/" + std::string(c.name), kept);
    }
    open();
    expectAgreement(AllUnits);
}

// A unit moved in Simulation mode (which takes changes of the layout) is put back by Edit > Undo
// and moved again by Redo; the drawing's structure stays out of reach there.
TEST_F(JobEditing, AMoveInSimulationModeIsUndoneAndRedone)
{
    open();
    ASSERT_EQ(job()->GetSimulationMode(), 1);
    EXPECT_FALSE(frame().IsCommandEnabled(DI_View::EditUndoCommand)) << "nothing done yet";
    const CRect before = unit(3)->GetBoundingRect();
    const QPoint from = onUnit(3), to = from + QPoint(60, 40);
    drag(from, to);
    const CRect moved = unit(3)->GetBoundingRect();
    ASSERT_NE(moved.left, before.left) << "the unit did not move";
    command(DI_View::EditUndoCommand);
    EXPECT_EQ(unit(3)->GetBoundingRect(), before);
    command(DI_View::EditRedoCommand);
    EXPECT_EQ(unit(3)->GetBoundingRect(), moved);
    // A deletion stays a Flowsheet-mode edit.
    click(onUnit(3));
    EXPECT_FALSE(frame().IsCommandEnabled(DI_View::EditClearCommand));
}

TEST_F(JobEditing, EveryUnitFormOpensFromADoubleClickInUserUnits)
{
    open();
    // Light ends: 450 R = 450 - 459.67 = -9.67 F; -20 F = 439.67 R.
    const std::vector<FormCase> lightEnds = {
        {1, "MIXE.my", 6001, 0.0, 6001, "300", 2, 300.0},
        {2, "HTX1.my", 6003, -9.67, 6003, "-20", 4, 439.67},
        {3, "FLAS.my", 6002, 400.0, 6002, "350", 3, 350.0},
        {4, "DIVI.my", 6002, 0.6, 6002, "0.5", 3, 0.5},
        {5, "SHOR.my", 6014, 150.0, 6020, "10", 21, 10.0},
    };
    expectForms(lightEnds);
}

TEST_F(JobEditing, FormsOfValvePumpCompressorAndExchanger)
{
    // A second job with the remaining process units, written by tavjob.
    openNewJob("MACHINES", "components 2 3 4 6\nmodel 3 3\n"
                           "stream 1 T 300K P 30bar flows 40 30 20 10\n"
                           "stream 5 T 280K P 20bar flows 0 0 10 40\n"
                           "stream 7 T 280K P 20bar flows 0 0 10 40\n"
                           "unit 1 VALV in 1 out 2 set 2=200\n"
                           "unit 2 COMP in 2 out 3 set 2=0 3=400 5=0.8\n"
                           "unit 3 HTXR in 3 5 out 4 6 set 4=560\n"
                           "unit 4 PUMP in 7 out 8 set 2=500\n");
    // 560 R = 100.33 F; 50 F = 509.67 R.
    expectForms({
        {1, "VALV.my", 6001, 200.0, 6004, "15", 5, 15.0},
        {2, "COMP.my", 6002, 400.0, 6004, "0.7", 5, 0.7},
        {3, "HTXR.my", 6003, 100.33, 6004, "50", 5, 509.67},
        {4, "PUMP.my", 6001, 500.0, 6002, "100", 3, 100.0},
    });
}

TEST_F(JobEditing, FormOfTheDynamicVessel)
{
    openNewJob("VESSEL", "components 62\nmodel SRK SRK\nstream 1 T 720 P 40 flows 10\n"
                         "unit 1 DVSL in 1 out 2 3 set 2=3 23=810 16=4 17=8 20=0.5\n");
    // The fixed temperature 810 R = 350.33 F; the diameter typed as 5 ft stays 5 ft inside.
    expectForms({
        {1, "DVSL.my", 6022, 350.33, 6015, "5", 16, 5.0},
        {1, "DVSL.my", 6016, 8.0, 6001, "1", 2, 1.0},
    });
}

TEST_F(JobEditing, FormsOfNetworkUnitsControllersAndTower)
{
    openNewJob("NETWORK", "components 2 3 4 6\nmodel 3 3\n"
                          "stream 1 T 80F P 100psia flows 40 30 20 10\n"
                          "stream 10 T 560 P 410 flows 5 25 40 30\n"
                          "unit 1 CVAL in 1 out 2 set 2=10 4=1 6=80 11=50 20=1\n"
                          "unit 2 NODE in 2 out 3 set 3=84 25=3 51=4\n"
                          "unit 3 PIDC in 3 out 4 set 6=60 9=1 10=0 11=3 13=1\n"
                          "unit 4 CONT in 4 out 5 set 2=2 3=2 4=1 8=2 10=0 11=3 17=50\n"
                          "unit 5 TOWR in 10 out 11 12 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 "
                          "17=2.5 21=4 22=70 48=560\n");
    // The tower's top temperature estimate 560 R = 560 - 459.67 = 100.33 F; its bottom
    // temperature typed as 300 F = 759.67 R. Pressures are psia both in the job and inside.
    expectForms({
        {1, "CVAL.my", 6005, 80.0, 6001, "12", 2, 12.0},
        {1, "CVAL.my", 6005, 80.0, 6011, "0.5", 12, 0.5}, // time constant, min
        {1, "CVAL.my", 6005, 80.0, 6035, "1", 36, 1.0},   // forced: outlet pressure
        {1, "CVAL.my", 6005, 80.0, 6036, "3", 37, 3.0},   // override: fully open
        {2, "NODE.my", 6002, 84.0, 6024, "5", 25, 5.0},
        {2, "NODE.my", 6002, 84.0, 6049, "7", 50, 7.0}, // outlet 13's flow
        {3, "PIDC.my", 6005, 60.0, 6026, "4", 27, 4.0},
        {4, "CONT.my", 6016, 50.0, 6023, "0.0005", 24, 0.0005},
        {5, "TOWR.my", 6047, 100.33, 6048, "300", 49, 759.67},
        {5, "TOWR.my", 6011, 400.0, 6013, "7", 14, 7.0},
    });
    // The shipped forms hold a field for every inlet and outlet of the pressure node (flows
    // 6011-6023 and 6037-6049, bases 6024-6036 and 6050-6062) and the control valve's time
    // constant, forced mode and override.
    auto valueIds = [](const char* form) {
        tav::FormDocument doc;
        std::string error;
        EXPECT_TRUE(tav::readFormDocument(std::string(TAV_PROGRAM_DIR "/") + form, doc, error))
            << error;
        std::set<int> ids;
        std::vector<const tav::FormItem*> pending;
        for (const tav::FormItem& item : doc.items)
            pending.push_back(&item);
        while (!pending.empty()) {
            const tav::FormItem* item = pending.back();
            pending.pop_back();
            if (int id = item->intAttr("valueId"); id > 0)
                ids.insert(id);
            for (const tav::FormItem& child : item->children)
                pending.push_back(&child);
        }
        return ids;
    };
    const std::set<int> node = valueIds("NODE.my");
    for (int id = 6011; id <= 6062; ++id)
        EXPECT_EQ(node.count(id), 1u) << "NODE.my has no field for " << id;
    const std::set<int> valve = valueIds("CVAL.my");
    for (int id : {6011, 6035, 6036})
        EXPECT_EQ(valve.count(id), 1u) << "CVAL.my has no field for " << id;
}

TEST_F(JobEditing, FormsOfTheStoichiometricEquilibriumAndGibbsReactors)
{
    openNewJob("REACTORS", "components 2 62 48 49 1\nmodel 3 3\n"
                           "stream 1 T 1000K P 1bar flows 10 15 0 0 0\n"
                           "stream 3 T 1000K P 1bar flows 10 15 0 0 0\n"
                           "stream 5 T 1000K P 1bar flows 10 15 0 0 0\n"
                           "unit 1 REAC in 1 out 2 set 2=2 3=600 5=1 6=0.5 50=-1 51=-1 52=1 54=3\n"
                           "unit 2 EREA in 3 out 4 set 2=2 3=1 5=1980 8=2\n"
                           "unit 3 GIBS in 5 out 6 set 2=2 3=1 4=1800\n");
    // The Gibbs reactor's atom file emptied: its confirmed form writes it again through the
    // element matrix editor.
    std::FILE* atoms = KVDIRfopen(3, "GATM", "w");
    ASSERT_NE(atoms, nullptr);
    std::fclose(atoms);
    ASSERT_EQ(gibbs_atoms_complete(3), 1);
    // Its grid shows the five components by 30 element columns; the user closes it unchanged.
    std::vector<std::string> sheets;
    tav::setQuickSheetEditor([&](tav::QuickSheet& sheet) {
        sheets.push_back(sheet.name + " " + std::to_string(sheet.rows) + "x" +
                         std::to_string(sheet.cols));
        return false;
    });
    // The job's temperatures in F: 600 R = 140.33 F, 1980 R = 1520.33 F, 1800 R = 1340.33 F;
    // a temperature approach of -20 F is -20 R.
    expectForms({
        {1, "REAC.my", 6002, 140.33, 6005, "0.8", 6, 0.8},
        {1, "REAC.my", 6004, 1.0, 6052, "2", 53, 2.0}, // coefficient of component 4
        {2, "EREA.my", 6004, 1520.33, 6009, "-20", 10, -20.0},
        {2, "EREA.my", 6002, 1.0, 6007, "1", 8, 1.0},
        {3, "GIBS.my", 6003, 1340.33, 6013, "50", 14, 50.0},
        {3, "GIBS.my", 6002, 1.0, 6008, "6", 9, 6.0}, // a solid component
    });
    tav::setQuickSheetEditor({});
    EXPECT_EQ(sheets, (std::vector<std::string> {"$ATOM 5x30", "$ATOM 5x30"}));
    EXPECT_EQ(gibbs_atoms_complete(3), 0);
}

/// Answers each property sheet that opens with OK, keeping its title.
class SheetAnswers
{
public:
    SheetAnswers()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* sheet = dynamic_cast<tav::res::ResourceSheet*>(w);
                    sheet && w->isVisible() && w != m_answered) {
                    m_answered = w;
                    titles.push_back(sheet->windowTitle().toStdString());
                    QMetaObject::invokeMethod(sheet, "accept", Qt::QueuedConnection);
                    return;
                }
        });
        m_poll.start();
    }
    std::vector<std::string> titles;

private:
    QTimer m_poll;
    QWidget* m_answered = nullptr;
};

TEST_F(JobEditing, WorkbookUnitOpensItsSettingsSheetThenTheFormItNames)
{
    openNewJob("SHEETS", "components 2 3 4\nmodel 3 3\n"
                         "stream 1 T 540 P 150 flows 10 20 30\n"
                         "unit 1 EXCL in 1 out 2 label SHEETHEAT\n");
    SheetAnswers sheets;
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    boxes.answers.assign(4, QMessageBox::Yes);
    tav::headlessFormRunner().queue({"", {}, 1});
    doubleClick(onUnit(1));
    settle();
    tav::setFormRunner(nullptr);
    // The settings sheet comes first; OK makes the unit's own parameter form from the templates,
    // and that form opens.
    ASSERT_EQ(sheets.titles,
              (std::vector<std::string> {"Unit: 1 <SHEETHEAT> - Excel WorkBook Unit"}));
    EXPECT_EQ(runner.forms, (std::vector<std::string> {"SHEETS1.my"}));
    EXCELSETTING setting;
    bool held = false;
    ASSERT_TRUE(tav::xls::ReadExcelSetting(1, setting, &held));
    EXPECT_TRUE(held);
    EXPECT_STREQ(setting.workbook, "SHEETS1.ods");
    EXPECT_STREQ(setting.macros[1], "ExcelUop");
}

/// A symbol of the drawing by its name, the n-th (from 0) of that name.
DI_SymbolComp* namedSymbol(CLoggerDoc& doc, const std::string& name, int n)
{
    const std::unique_ptr<DI_Selection> children(doc.GetComponent()->GetChildren());
    for (POSITION pos = children->GetHeadPosition(); pos;)
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(children->At(pos));
            symbol && symbol->GetName() == name && n-- == 0)
            return symbol;
    return nullptr;
}

DI_Connector* namedPin(DI_SymbolComp* symbol, const char* name)
{
    if (symbol)
        for (DI_Component* c : symbol->GetPins())
            if (auto* p = dynamic_cast<DI_Connector*>(c); p && p->GetName() == name)
                return p;
    ADD_FAILURE() << "no pin " << name;
    return nullptr;
}

TEST_F(JobEditing, FlashBuiltFromThePaletteRunsAsTheSameJobWithoutTheWindow)
{
    // A new job: its components, model and feed (written with the job), nothing drawn.
    const std::string description = "components 2 3 4 6\nmodel 3 3\n"
                                    "stream 1 T 250K P 30bar flows 40 30 20 10\n";
    const std::string jobs = home.path() + "/jobs";
    auto write = [&](const std::string& name, const std::string& text) { writeJob(name, text); };
    write("NEWJOB", description);
    ASSERT_TRUE(frame().OpenJobFile(jobs + "/NEWJOB/NEWJOB.vqx"));
    settle();
    command(tav::ModeFlowsheetCommand);
    DI_SymbolComp* drum = drawFlashFromPalette();
    ASSERT_NE(drum, nullptr);
    command(tav::ModeSimulationCommand);
    expectAgreement({1});
    EBUFFER drumRecord {};
    Get_Unit_Rec(&drumRecord, 1);
    EXPECT_EQ(drumRecord.type, 4);
    EXPECT_EQ(std::vector<short>(drumRecord.streams, drumRecord.streams + 4),
              (std::vector<short> {1, -2, -3, 0}));

    // The drum's form: mode 2 (temperature and pressure), -20 F and 400 psia.
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"FLAS", {{6001, "2"}, {6002, "-20"}, {6003, "400"}}, 1});
    boxes.answers.assign(4, QMessageBox::Yes);
    const CRect box = drum->GetBoundingRect();
    CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    view()->LPtoDP(&centre, 1);
    doubleClick(
        QPoint(int(centre.x * view()->GetZoomLevel()), int(centre.y * view()->GetZoomLevel())));
    settle();
    Get_Unit_Rec(&drumRecord, 1);
    EXPECT_NEAR(drumRecord.params[2], 439.67f, 0.01f); // -20 F = 459.67 - 20 R
    command(tav::RunAllCommand);
    SBUFFER feedRecord {}, vapour {}, liquid {};
    Get_Stream_Rec(&feedRecord, 1);
    Get_Stream_Rec(&vapour, 2);
    Get_Stream_Rec(&liquid, 3);
    // The drum keeps every component: vapour and liquid add up to the feed.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(vapour.comp_flow[i] + liquid.comp_flow[i], feedRecord.comp_flow[i],
                    1e-4f * feedRecord.comp_flow[i]);
    EXPECT_NEAR(vapour.temperature, 439.67f, 0.05f);
    EXPECT_NEAR(liquid.pressure, 400.0f, 0.01f);
    command(57603);
    closeWindow();

    // The same job written by tavjob and run without the window.
    write("SAMEJOB", description + "unit 1 FLAS in 1 out 2 3 set 2=2 3=439.67 4=400\n");
    ASSERT_EQ(vq5("\"" + jobs + "/SAMEJOB/SAMEJOB.vqx\" /R"), 0)
        << fileBytes(home.path() + "/vq5.log");
    for (short id : {2, 3}) {
        SCOPED_TRACE(id);
        const SBUFFER& window = id == 2 ? vapour : liquid;
        const SBUFFER batch = fileRecord<SBUFFER>(jobs + "/SAMEJOB/SAMEJOB.STR", id);
        EXPECT_GT(batch.total_flow, 1.0f);
        EXPECT_NEAR(window.temperature, batch.temperature, 0.01f);
        EXPECT_NEAR(window.pressure, batch.pressure, 0.01f);
        EXPECT_NEAR(window.total_flow, batch.total_flow, 1e-4f * batch.total_flow);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(window.comp_flow[i], batch.comp_flow[i], 1e-4f * batch.total_flow)
                << "component " << i;
    }
    // The window's job on file holds the same results as the window showed.
    const SBUFFER saved = fileRecord<SBUFFER>(jobs + "/NEWJOB/NEWJOB.STR", 2);
    EXPECT_FLOAT_EQ(saved.total_flow, vapour.total_flow);
}

// A save killed at its first, second, ... step of writing the job's files (the program ended
// with SIGKILL, as by a crash): the job then opens whole, with every file as it was before the
// save or every file as the save writes it, and the opening says which. The drawing gains a
// drum (a unit record and two streams more); the save writes the drawing, the records and the
// settings.
TEST_F(JobEditing, ASaveKilledAtAnyFileStepLeavesTheJobWhole)
{
    // The child processes share this program's connection to a display: only offscreen, where
    // there is none, may they draw.
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "saved by forked copies of the window only offscreen";
    const std::string jobs = home.path() + "/jobs";
    const std::string folderOfJob = jobs + "/NEWJOB";
    writeJob("NEWJOB", "components 2 3 4 6\nmodel 3 3\n"
                       "stream 1 T 250K P 30bar flows 40 30 20 10\n");
    ASSERT_TRUE(frame().OpenJobFile(folderOfJob + "/NEWJOB.vqx"));
    settle();
    command(tav::ModeFlowsheetCommand);
    ASSERT_NE(drawFlashFromPalette(), nullptr);
    ASSERT_TRUE(job()->IsModified());
    // The job on disk as the save finds it (its opening wrote its configuration file).
    const std::map<std::string, std::string> before = folderFiles(folderOfJob);
    tav::openJobLock().release();
    // The save is made by a copy of this program (a child process), once whole and then killed
    // at each step; this program keeps the job open, unsaved, and lets go of its lock meanwhile.
    const auto saveInChild = [&](long step) {
        const pid_t child = fork();
        if (child == 0) {
            if (step > 0)
                ::setenv("TAV_TEST_KILL_AT_FILE_STEP", std::to_string(step).c_str(), 1);
            frame().OnCommand(57603);
            ::_exit(job()->IsModified() ? 3 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    };
    const auto restore = [&](const std::map<std::string, std::string>& files) {
        std::filesystem::remove_all(folderOfJob);
        for (const auto& [name, bytes] : files)
            home.writeFile("jobs/NEWJOB/" + name, bytes);
    };
    const int whole = saveInChild(0);
    ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << whole;
    const std::map<std::string, std::string> after = folderFiles(folderOfJob);
    ASSERT_NE(changedFiles(before, after), std::vector<std::string> {}) << "the save wrote nothing";
    ASSERT_TRUE(after.count("NEWJOB.EQS") && after.at("NEWJOB.EQS").size() > 0);
    long step = 1;
    int oldStates = 0, newStates = 0;
    for (; step < 300; ++step) {
        restore(before);
        const int status = saveInChild(step);
        if (!WIFSIGNALED(status))
            break; // the save got through every step
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        // Opened by another program: its lock taken first, which puts right a cut save.
        tav::JobLock other;
        std::string why;
        ASSERT_TRUE(other.take(folderOfJob + "/NEWJOB", why)) << why;
        const std::map<std::string, std::string> now = folderFiles(folderOfJob);
        const std::vector<std::string> fromOld = changedFiles(before, now);
        const std::vector<std::string> fromNew = changedFiles(after, now);
        EXPECT_TRUE(fromOld.empty() || fromNew.empty())
            << "killed at step " << step
            << ": a mix; unlike before the save: " << testing::PrintToString(fromOld)
            << "; unlike after it: " << testing::PrintToString(fromNew);
        EXPECT_NE(other.recovered(), "") << "killed at step " << step;
        EXPECT_EQ(other.recovered().find("as it was before") != std::string::npos, fromOld.empty())
            << "killed at step " << step << ": " << other.recovered();
        oldStates += fromOld.empty() ? 1 : 0;
        newStates += fromNew.empty() && !fromOld.empty() ? 1 : 0;
        other.release();
    }
    EXPECT_GT(step, 5) << "the save wrote its files in too few steps to be a test";
    EXPECT_LT(step, 300);
    EXPECT_GT(oldStates, 0);
    EXPECT_GT(newStates, 0);
    // This program's own save, over the job as the last cut save left it.
    restore(before);
    command(57603);
    EXPECT_EQ(changedFiles(after, folderFiles(folderOfJob)), std::vector<std::string> {});
}

// A save killed at each of its file steps, the job then reopened in the window (by its file or
// its folder): the cut save is put right when the job's lock is taken or its folder looked at,
// before its drawing is read, and a box says what was put back; the window shows the job it
// restored (its drawing names the records' units), and the next save writes that same whole job.
TEST_F(JobEditing, ASaveKilledAtAFileStepReopensAsTheJobItRestoredWithABox)
{
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "saved by forked copies of the window only offscreen";
    const std::string jobs = home.path() + "/jobs";
    const std::string folderOfJob = jobs + "/NEWJOB";
    const std::string snapshots = home.makeDir("killed");
    writeJob("NEWJOB", "components 2 3 4 6\nmodel 3 3\n"
                       "stream 1 T 250K P 30bar flows 40 30 20 10\n");
    ASSERT_TRUE(frame().OpenJobFile(folderOfJob + "/NEWJOB.vqx"));
    settle();
    command(tav::ModeFlowsheetCommand);
    ASSERT_NE(drawFlashFromPalette(), nullptr);
    const std::map<std::string, std::string> before = folderFiles(folderOfJob);
    tav::openJobLock().release();
    // Each cut save's folder is kept as the kill left it (its kept copies still links of the
    // job's files), then the next is made over the job as it was.
    const auto shell = [](const std::string& line) { return std::system(line.c_str()); };
    const auto copyFolder = [&](const std::string& from, const std::string& to) {
        return shell("cd / && rm -rf '" + to + "' && cp -a '" + from + "' '" + to + "'");
    };
    ASSERT_EQ(copyFolder(folderOfJob, snapshots + "/before"), 0);
    long step = 1;
    for (; step < 300; ++step) {
        ASSERT_EQ(copyFolder(snapshots + "/before", folderOfJob), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::setenv("TAV_TEST_KILL_AT_FILE_STEP", std::to_string(step).c_str(), 1);
            frame().OnCommand(57603);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status))
            break; // the save got through every step
        ASSERT_EQ(copyFolder(folderOfJob, snapshots + "/" + std::to_string(step)), 0);
    }
    ASSERT_GT(step, 5);
    // The drawn drum is dropped: the job on disk is what the window shows next.
    boxes.answers = {QMessageBox::No};
    frame().OnCommand(57602);
    settle();
    ASSERT_EQ(job(), nullptr);
    int oldJobs = 0, newJobs = 0;
    for (long k = 1; k < step; ++k) {
        SCOPED_TRACE("killed at step " + std::to_string(k));
        ASSERT_EQ(copyFolder(snapshots + "/" + std::to_string(k), folderOfJob), 0);
        boxes.texts.clear();
        // Opened by its file, or by its folder as the command line "VQ5 NEWJOB" names it (the
        // folder is looked at, and the save put back, before the job's lock is taken): the box
        // says what was put back either way.
        ASSERT_TRUE(frame().OpenJobFile(k % 2 != 0 ? folderOfJob : folderOfJob + "/NEWJOB.vqx"));
        settle();
        ASSERT_NE(job(), nullptr);
        ASSERT_EQ(boxes.texts.size(), 1u) << testing::PrintToString(boxes.texts);
        const std::string& said = boxes.texts[0];
        EXPECT_EQ(said.rfind("Job NEWJOB: the program that last saved or ran it ended ", 0), 0u)
            << said;
        const bool old = said.find("as it was before that save") != std::string::npos;
        if (said.find("file(s) put back") != std::string::npos)
            EXPECT_NE(said.find("file(s) put back: NEWJOB."), std::string::npos) << said;
        // The drawing read is the job restored: the drum only in the job the save had written.
        const std::set<short> units = drawn(XGet_Flowsheet_Unit_IDs);
        EXPECT_EQ(units, recordIds(unitids, reinterpret_cast<void* const*>(unitx)));
        EXPECT_EQ(units.empty(), old) << said;
        if (old)
            EXPECT_EQ(changedFiles(before, folderFiles(folderOfJob)), std::vector<std::string> {});
        // The next save writes the job shown, records and drawing alike, and a run without the
        // window keeps them so.
        job()->SetModifiedFlag(true);
        command(57603);
        EXPECT_EQ(fileIds<EBUFFER>(folderOfJob + "/NEWJOB.EQS"), units);
        closeWindow();
        if ((old && oldJobs == 0) || (!old && newJobs == 0)) {
            EXPECT_NE(vq5("/R \"" + folderOfJob + "\""), -1);
            EXPECT_EQ(fileIds<EBUFFER>(folderOfJob + "/NEWJOB.EQS"), units);
            std::string drawing;
            ASSERT_TRUE(tav::readFile(folderOfJob + "/NEWJOB.vqx", drawing));
            EXPECT_EQ(drawing.empty(), false);
        }
        oldJobs += old ? 1 : 0;
        newJobs += old ? 0 : 1;
    }
    EXPECT_GT(oldJobs, 0);
    EXPECT_GT(newJobs, 0);
}

// Saved in Flowsheet mode and never left by Exit or a mode switch: the job's files on disk at
// that moment (what a killed program leaves) hold every unit with its type and streams, and the
// streams with their ends, so the job reopens with the drum's form.
TEST_F(JobEditing, SaveInFlowsheetModeWritesTheWholeJobAsDrawn)
{
    const std::string jobs = home.path() + "/jobs";
    writeJob("NEWJOB", "components 2 3 4 6\nmodel 3 3\n"
                       "stream 1 T 250K P 30bar flows 40 30 20 10\n");
    ASSERT_TRUE(frame().OpenJobFile(jobs + "/NEWJOB/NEWJOB.vqx"));
    settle();
    command(tav::ModeFlowsheetCommand);
    ASSERT_NE(drawFlashFromPalette(), nullptr);
    command(57603);
    ASSERT_EQ(job()->GetSimulationMode(), 0) << "the save left Flowsheet mode";

    // The files as they are now, copied aside before anything else can write them.
    const std::string killed = home.path() + "/killed/NEWJOB";
    std::filesystem::create_directories(home.path() + "/killed");
    std::filesystem::copy(jobs + "/NEWJOB", killed, std::filesystem::copy_options::recursive);
    const EBUFFER drum = fileRecord<EBUFFER>(killed + "/NEWJOB.EQS", 1);
    EXPECT_EQ(drum.type, 4);
    EXPECT_EQ(std::vector<short>(drum.streams, drum.streams + 4),
              (std::vector<short> {1, -2, -3, 0}));
    EXPECT_EQ(fileIds<SBUFFER>(killed + "/NEWJOB.STR"), (std::set<short> {1, 2, 3}));
    EXPECT_EQ(fileRecord<SBUFFER>(killed + "/NEWJOB.STR", 1).to_unit, 1);
    EXPECT_EQ(fileRecord<SBUFFER>(killed + "/NEWJOB.STR", 2).from_unit, 1);
    EXPECT_EQ(fileRecord<SBUFFER>(killed + "/NEWJOB.STR", 3).from_unit, 1);

    // Reopened from those files: the drum is a flash drum with its streams and its form.
    ASSERT_TRUE(frame().OpenJobFile(killed + "/NEWJOB.vqx"));
    settle();
    ASSERT_NE(job(), nullptr);
    EXPECT_EQ(job()->GetSimulationMode(), 1);
    expectAgreement({1});
    EBUFFER reopened {};
    ASSERT_EQ(Get_Unit_Rec(&reopened, 1), 0);
    EXPECT_EQ(reopened.type, 4);
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"FLAS", {{6001, "2"}, {6002, "-20"}, {6003, "400"}}, 1});
    boxes.answers.assign(4, QMessageBox::Yes);
    DI_SymbolComp* symbol = namedSymbol(*job(), "FLASH");
    ASSERT_NE(symbol, nullptr);
    doubleClick(onUnit(userId(symbol)));
    settle();
    Get_Unit_Rec(&reopened, 1);
    EXPECT_NEAR(reopened.params[2], 439.67f, 0.01f) << "the drum's form did not open";
}

/// A damage done to the example job's stream file: its bytes changed, and a text that the
/// refusal of the job names.
struct StreamFileDamage
{
    const char* name;
    std::function<void(std::string&)> damage;
    const char* named;
    bool keptAsDamaged; ///< the file as found is kept beside it as ".STR.damaged"
};

/// Bytes that no program wrote (the same on every run).
std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

/// A random record with the id 30468 whose ends name unit 30000, which the job does not have.
std::string randomStream()
{
    std::string bytes = randomBytes(sizeof(SBUFFER), 7);
    SBUFFER rec;
    std::memcpy(&rec, bytes.data(), sizeof rec);
    rec.id = 30468;
    rec.from_unit = 0;
    rec.to_unit = 30000;
    std::memcpy(bytes.data(), &rec, sizeof rec);
    return bytes;
}

// A damaged stream file is refused by the window as by the run without it, for the same reason
// in the same words: the job does not open, none of its files changes, and a file cut within a
// record or holding a record that cannot be taken is kept as found beside it.
TEST_F(JobEditing, DamagedStreamFileIsRefusedRecordByRecordAsTheRunWithoutTheWindowRefusesIt)
{
    const std::vector<StreamFileDamage> cases {
        {"the sixth record's tail and all after it random bytes",
         [](std::string& bytes) {
             bytes.resize(5 * sizeof(SBUFFER) + 210);
             bytes += randomBytes(sizeof(SBUFFER) - 210, 3) + randomStream() + randomBytes(100, 5);
         },
         "is damaged: its length of", true},
        {"cut short after a record whose id cannot be one",
         [](std::string& bytes) {
             std::string lost = randomStream();
             SBUFFER rec;
             std::memcpy(&rec, lost.data(), sizeof rec);
             rec.id = -1;
             std::memcpy(lost.data(), &rec, sizeof rec);
             bytes += lost + randomBytes(100, 5);
         },
         // The refusal counts the records loaded, not the whole ones.
         "bytes. 9 of the 10 whole records before the last 100 bytes were loaded", true},
        {"a random record of its own", [](std::string& bytes) { bytes += randomStream(); },
         "stream 30468 of LIGHTENDS.STR is connected to unit 30000, which has no record", false},
        {"a record repeating the first record's id",
         [](std::string& bytes) { bytes += bytes.substr(0, sizeof(SBUFFER)); }, "repeats the id 1",
         true},
    };
    const std::string original = fileBytes(base + ".STR");
    ASSERT_EQ(original.size() % sizeof(SBUFFER), 0u);
    ASSERT_GE(original.size(), 7 * sizeof(SBUFFER));
    const std::string damagedJob = home.path() + "/jobs/DAMAGED";
    const std::string damaged = damagedJob + "/LIGHTENDS";
    for (const StreamFileDamage& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = original;
        c.damage(bytes);
        const auto makeDamagedJob = [&] {
            // Out of the folder first: the program works in the job's folder.
            std::filesystem::current_path(home.path());
            std::filesystem::remove_all(damagedJob);
            std::filesystem::copy(folder, damagedJob, std::filesystem::copy_options::recursive);
            std::ofstream(damaged + ".STR", std::ios::binary | std::ios::trunc) << bytes;
        };

        makeDamagedJob();
        const std::string drawing = fileBytes(damaged + ".vqx");
        const std::size_t before = boxes.texts.size();
        EXPECT_FALSE(frame().OpenJobFile(damaged + ".vqx"));
        settle();
        EXPECT_EQ(job(), nullptr) << "the refused job's window is open";
        ASSERT_EQ(boxes.texts.size(), before + 1) << "one box tells why the job is refused";
        const std::string refusal = boxes.texts.back();
        EXPECT_EQ(refusal.rfind("Job LIGHTENDS cannot be opened: ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
        EXPECT_EQ(fileBytes(damaged + ".STR"), bytes) << "the refused file was written";
        EXPECT_EQ(fileBytes(damaged + ".vqx"), drawing);
        EXPECT_EQ(std::filesystem::exists(damaged + ".STR.damaged"), c.keptAsDamaged);
        if (c.keptAsDamaged) {
            EXPECT_EQ(fileBytes(damaged + ".STR.damaged"), bytes);
        }

        // The same job, damaged alike, run without the window: refused in the same words.
        makeDamagedJob();
        EXPECT_EQ(vq5("\"" + damaged + ".vqx\" /R"), 3);
        EXPECT_NE(fileBytes(home.path() + "/vq5.log").find(refusal), std::string::npos)
            << fileBytes(home.path() + "/vq5.log");
        EXPECT_EQ(fileBytes(damaged + ".STR"), bytes);
    }
    // The undamaged job still opens.
    open();
}

/// True when the window's frame lies wholly within the available area of one screen.
bool onAScreen(const QWidget& window)
{
    const QRect frame(window.pos(), window.frameGeometry().size().expandedTo(window.size()));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

// A palette whose place was kept from a larger screen (or one that is gone) comes back onto the
// screen: shown again with the Palette command, left shown off the screen by the same command
// (which otherwise hides it), and by Palette Settings.
TEST_F(JobEditing, APaletteRestoredOffTheScreenComesBackOnIt)
{
    open();
    command(tav::ModeFlowsheetCommand);
    DI_PaletteWnd* palette = view()->GetMainPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    QRect screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens |= screen->geometry();
    const QPoint away(screens.right() + 1970, screens.top() + 20);

    // Hidden, then shown again where no screen is: it comes onto the screen.
    command(53273);
    ASSERT_FALSE(palette->isVisible());
    palette->move(away);
    command(53273);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(onAScreen(*palette)) << palette->pos().x() << ", " << palette->pos().y();

    // Shown off the screen: the Palette command brings it back instead of hiding it.
    palette->move(away);
    command(53273);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(onAScreen(*palette)) << palette->pos().x() << ", " << palette->pos().y();

    // Palette Settings places it again, on the screen.
    palette->move(away);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    command(32930);
    EXPECT_TRUE(onAScreen(*palette)) << palette->pos().x() << ", " << palette->pos().y();
}

// A stream left before it reached an inlet (another tool chosen) is not drawn, and says why.
TEST_F(JobEditing, AStreamLeftBeforeItsInletIsDroppedWithAMessage)
{
    writeJob("NEWJOB", "components 2 3 4 6\nmodel 3 3\n");
    ASSERT_TRUE(frame().OpenJobFile(home.path() + "/jobs/NEWJOB/NEWJOB.vqx"));
    settle();
    command(tav::ModeFlowsheetCommand);
    paletteTile("Feed");
    click(QPoint(100, 250));
    paletteTile("Flash drum");
    click(QPoint(350, 250));
    DI_SymbolComp* feed = namedSymbol(*job(), "FEED");
    ASSERT_NE(feed, nullptr);
    paletteTile("Stream");
    const QPoint a = pinPixel(namedPin(feed, "OUT"));
    const QPoint off(a.x() + 60, a.y() + 120);
    moveMouse(a + QPoint(-20, 0), a);
    click(a);
    moveMouse(a, off);
    click(off);
    // Another tool chosen while the stream still waits for its inlet: the stream goes.
    const std::size_t before = boxes.texts.size();
    paletteTile("Product");
    settle();
    EXPECT_TRUE(drawn(XGet_Flowsheet_Stream_IDs).empty()) << "a stream was drawn";
    ASSERT_GT(boxes.texts.size(), before) << "the stream went without a message";
    EXPECT_EQ(boxes.texts.back().rfind("The stream was not drawn: it runs from an outlet to an "
                                       "inlet, and its end is not on such a pin.",
                                       0),
              0u)
        << boxes.texts.back();
}

TEST_F(JobEditing, RightButtonMenuRenumbersAUnitInFlowsheetMode)
{
    open();
    auto rightClick = [this](QPoint p) {
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(p), view()->mapToGlobal(QPointF(p)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &right);
    };
    // In Simulation mode, with nothing selected, empty space has no right-button menu; a unit
    // under the pointer is selected and shows its menu.
    rightClick(QPoint(5, 5));
    EXPECT_EQ(view()->GetContextMenu(), nullptr);
    rightClick(onUnit(3));
    ASSERT_NE(view()->GetContextMenu(), nullptr);
    EXPECT_EQ(view()->GetSelection()->GetCount(), 1);
    EXPECT_EQ(view()->GetSelection()->GetHead(), unit(3));
    view()->GetContextMenu()->close();
    settle();
    command(tav::ModeFlowsheetCommand);
    click(onUnit(3));
    rightClick(onUnit(3));
    QMenu* menu = view()->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    QAction* editId = nullptr;
    for (QAction* a : menu->actions()) {
        texts.push_back(a->text().toStdString());
        if (a->data().toUInt() == tav::EditIdCommand)
            editId = a;
    }
    EXPECT_EQ(texts, (std::vector<std::string> {"&Edit Name",
                                                "&Edit ID",
                                                "&Show ID",
                                                "",
                                                "Reroute stream",
                                                "Swap unit",
                                                "Insert unit",
                                                "",
                                                "&Align",
                                                "&Orientation",
                                                "&Pen",
                                                "Pa&ttern",
                                                "A&rrows",
                                                "Colo&r",
                                                "Fon&t",
                                                "Import &Bitmap",
                                                "&Change Grid Size",
                                                "&Grid Visible",
                                                "&Snap to Grid",
                                                "Show Page &Bounds",
                                                "Adjust Page Size",
                                                "&Palette Settings",
                                                "&Redraw"}));
    ASSERT_NE(editId, nullptr);
    // The drum becomes unit 9: its form answers with the new id.
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"NEWUID", {{7001, "9"}}, 1});
    editId->trigger();
    settle();
    EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {1, 2, 4, 5, 9}));
    command(tav::ModeSimulationCommand);
    expectAgreement({1, 2, 4, 5, 9});
    EBUFFER drum {};
    Get_Unit_Rec(&drum, 9);
    EXPECT_EQ(drum.type, 4);
    EXPECT_FLOAT_EQ(drum.params[2], 400.0f); // the drum's pressure came along
}

} // namespace

TEST_F(JobEditing, SimulatorMenusOpenTheirFormsAndUnbuiltOnesStayGreyed)
{
    open();
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    // Each command opens its form; every form is cancelled.
    const std::vector<std::pair<unsigned, std::vector<std::string>>> commands = {
        {40076, {"KVAL.my"}},   // Thermodynamics, K-Values
        {40077, {"ENTH.my"}},   // Thermodynamics, Enthalpy
        {40057, {"CONV.my"}},   // Specifications, Convergence
        {40090, {"VFLOWU.my"}}, // Results, Set Flow Units
        {32819, {"VPROP.my"}},  // Results, Stream Properties, Select Properties
        {32805, {"@UF00.my"}},  // Components, Databank, UNIFAC BIP's
        {35018, {"PLDB.my"}},   // Components, Databank, Plot Properties, All components in the job
        {35019, {"CkPPData.my"}}, // Thermodynamics, Check Dippr Equations
        // Specifications, All UnitOps: the form of every unit, in the order of the records.
        {40081, {"MIXE.my", "HTX1.my", "FLAS.my", "DIVI.my", "SHOR.my"}},
    };
    for (const auto& [id, forms] : commands) {
        SCOPED_TRACE(id);
        runner.forms.clear();
        tav::headlessFormRunner().clear();
        for (std::size_t i = 0; i < forms.size(); ++i)
            tav::headlessFormRunner().queue({"", {}, 0});
        command(id);
        EXPECT_EQ(runner.forms, forms);
    }
    // A cancelled unit form leaves the record as it was: the flash drum still at 400 psia.
    EBUFFER flash {};
    Get_Unit_Rec(&flash, 3);
    EXPECT_NEAR(flash.params[2], 400.0, 1e-3);
    // Without a CAPE-OPEN package the package's properties and its view are greyed, and the
    // dynamic clock waits for a dynamic run.
    for (unsigned id : {35025u, 35051u, 43946u, 43945u, 43948u})
        EXPECT_FALSE(frame().IsCommandEnabled(id)) << id;
    // Components and Thermodynamics: component list, electrolytes, solids, the crude assay, the
    // streams' particle-size distributions, the electrolyte databank reactions, the K-value wizard,
    // transport properties and the CAPE-OPEN export.
    for (unsigned id :
         {40067u, 40068u, 40071u, 40070u, 40072u, 35022u, 35026u, 40075u, 40078u, 35020u})
        EXPECT_TRUE(frame().IsCommandEnabled(id)) << id;
    // Components, Databank: the component editor, copy, delete, interaction parameters, UNIFAC
    // groups, the list of user components, the plots and the consistency report.
    for (unsigned id : {32798u, 32800u, 32801u, 32794u, 32807u, 32804u, 32805u, 35018u, 35019u})
        EXPECT_TRUE(frame().IsCommandEnabled(id)) << id;
    // The stream editor grid and the result views (the particle-size distributions among
    // them) run in Simulation mode.
    for (unsigned id : {32810u, 32811u, 32812u, 32814u, 32821u, 40093u, 40094u, 40102u, 40103u})
        EXPECT_TRUE(frame().IsCommandEnabled(id)) << id;
    // The column views of the Results menu and the Plot menu's column profile, binary diagram,
    // phase envelope, heat curves, composite curves, residue curve map, ternary binodal, binary
    // liquid-liquid diagram and stream properties; the Tools menu's stream tools.
    for (unsigned id : {40097u, 40098u, 40099u, 40106u, 40107u, 40109u, 40110u, 40111u, 33005u,
                        40108u, 35024u, 40112u, 40118u, 40119u, 40121u, 32883u})
        EXPECT_TRUE(frame().IsCommandEnabled(id)) << id;
    // The Plot menu's pipe profile and the Sizing menu's pipes, orifice and control valve.
    for (unsigned id : {32873u, 40130u, 40134u, 40135u})
        EXPECT_TRUE(frame().IsCommandEnabled(id)) << id;
    EXPECT_TRUE(frame().IsCommandEnabled(40126));
    EXPECT_TRUE(frame().IsCommandEnabled(tav::OutputPfdCommand)); // Output, Main PFD
    // The View menu's switch of the red cut streams turns over and back, with its check mark.
    QAction* mark = frame().FindMenuCommand(tav::MarkCutStreamsCommand);
    ASSERT_NE(mark, nullptr);
    auto* viewMenu = qobject_cast<QMenu*>(mark->parent());
    ASSERT_NE(viewMenu, nullptr);
    ASSERT_EQ(CutStreamsInRed, 1);
    command(tav::MarkCutStreamsCommand);
    EXPECT_EQ(CutStreamsInRed, 0);
    Q_EMIT viewMenu->aboutToShow();
    EXPECT_TRUE(mark->isCheckable());
    EXPECT_FALSE(mark->isChecked());
    command(tav::MarkCutStreamsCommand);
    EXPECT_EQ(CutStreamsInRed, 1);
    Q_EMIT viewMenu->aboutToShow();
    EXPECT_TRUE(mark->isChecked());
    // The simulation commands need Simulation mode.
    command(tav::ModeFlowsheetCommand);
    EXPECT_FALSE(frame().IsCommandEnabled(40076));
    EXPECT_FALSE(frame().IsCommandEnabled(40067));
    EXPECT_FALSE(frame().IsCommandEnabled(40078));
    EXPECT_FALSE(frame().IsCommandEnabled(40081));
    tav::setFormRunner(nullptr);
}

TEST_F(JobEditing, ComponentListCommandChangesTheJobsComponentsAndKeepsTheFlowsByComponent)
{
    open();
    ASSERT_EQ(nc, 5);
    SBUFFER before {};
    Get_Stream_Rec(&before, 1);
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    tav::headlessFormRunner().clear();
    // Ethane (3) is left out of the list: methane, propane, n-butane and n-pentane stay.
    std::string list;
    for (short id : {2, 4, 6, 34})
        list += std::to_string(id) + "  component\r\n";
    tav::headlessFormRunner().queue({"COMPSEL", {{8552, list}}, 1});
    // The picker's form is scripted as the other forms are, not shown in its dialog.
    const tav::PickerFormRunner picker = tav::setPickerFormRunner(nullptr);
    command(40067);
    tav::setPickerFormRunner(picker);
    tav::setFormRunner(nullptr);
    ASSERT_FALSE(runner.forms.empty());
    EXPECT_EQ(runner.forms.front(), "COMPSEL.my");
    ASSERT_EQ(nc, 4);
    EXPECT_EQ((std::vector<short>(idcom, idcom + 4)), (std::vector<short> {2, 4, 6, 34}));
    // The feed keeps each remaining component's flow; the total drops by the ethane flow.
    SBUFFER after {};
    Get_Stream_Rec(&after, 1);
    const int kept[4] = {0, 2, 3, 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(after.comp_flow[k], before.comp_flow[kept[k]]) << k;
    EXPECT_FLOAT_EQ(after.comp_flow[4], 0.0f);
    EXPECT_NEAR(after.total_flow, before.total_flow - before.comp_flow[1],
                1e-5 * before.total_flow);
    // Saved and reopened, the job has the four components.
    command(57603);
    closeWindow();
    ASSERT_EQ(job(), nullptr);
    open();
    ASSERT_EQ(nc, 4);
    EXPECT_EQ((std::vector<short>(idcom, idcom + 4)), (std::vector<short> {2, 4, 6, 34}));
}

TEST_F(JobEditing, TransportPropertiesCommandChangesTheJobsMixingRule)
{
    open();
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    tav::headlessFormRunner().clear();
    // Confirmed unchanged first: the form shows the rules it offers and changes nothing.
    tav::headlessFormRunner().queue({"LDENS", {}, 1});
    command(40078);
    EXPECT_EQ(runner.forms, (std::vector<std::string> {"LDENS.my"}));
    EXPECT_FALSE(job()->IsModified());
    int mass = -1;
    for (std::size_t k = 0; k < vsLiqViscosityMixSettings.size(); ++k)
        if (vsLiqViscosityMixSettings[k] == "Log average by mass fraction")
            mass = int(k);
    ASSERT_GE(mass, 0);
    // The liquid viscosity mixing rule chosen in the form becomes the job's rule.
    tav::headlessFormRunner().queue({"LDENS", {{7011, std::to_string(mass)}}, 1});
    command(40078);
    tav::setFormRunner(nullptr);
    const MiscSettingEntry* rule = mixingRuleSetting("liquid viscosity mixing rule");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->value, "log average by mass fraction");
    EXPECT_TRUE(job()->IsModified());
}

/// Clicks the tile of a palette window that has this tooltip with the button; false when none has.
bool clickTile(DI_PaletteWnd* window, const std::string& tooltip, Qt::MouseButton button)
{
    auto* tiles = window ? dynamic_cast<ZK_Palette*>(window->palette()) : nullptr;
    if (!tiles)
        return false;
    for (int i = 0; i < tiles->GetTileCount(); ++i)
        if (tiles->GetTileTooltip(tiles->GetItemID(i)) == tooltip) {
            CRect r;
            tiles->GetTileRect(&r, i);
            const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), button,
                                  type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(window, &event);
            }
            return true;
        }
    return false;
}

std::vector<std::string> tooltips(DI_PaletteWnd* window)
{
    std::vector<std::string> texts;
    DI_Palette* tiles = window->palette();
    for (int i = 0; i < tiles->GetTileCount(); ++i)
        texts.push_back(tiles->GetTileTooltip(tiles->GetItemID(i)));
    return texts;
}

TEST_F(JobEditing, AMainPaletteTileOpensItsSubPaletteWhoseTilesPlaceTheirSymbols)
{
    open();
    command(tav::ModeFlowsheetCommand);
    DI_PaletteWnd* main = view()->GetMainPalette();
    ASSERT_NE(main, nullptr);
    // The palette table gives the valve tile the valves, the pressure network and the
    // controllers, and the column tile the two columns; the drum has no sub-palette.
    ASSERT_TRUE(clickTile(main, "Valve", Qt::RightButton));
    ASSERT_TRUE(clickTile(main, "Column", Qt::RightButton));
    ASSERT_TRUE(clickTile(main, "Flash drum", Qt::RightButton));
    settle();
    const std::vector<DI_PaletteWnd*> valves = view()->GetSubPalettes("VALVE");
    ASSERT_EQ(valves.size(), 1u); // no data palette is installed
    EXPECT_EQ(tooltips(valves[0]),
              (std::vector<std::string> {"Valve", "Control valve", "Pressure node", "Controller",
                                         "PID controller"}));
    EXPECT_TRUE(valves[0]->isVisible());
    const std::vector<DI_PaletteWnd*> columns = view()->GetSubPalettes("shortcut_column");
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(tooltips(columns[0]),
              (std::vector<std::string> {"Shortcut column", "Distillation tower"}));
    EXPECT_TRUE(view()->GetSubPalettes("FLASH").empty());
    // The sub-palette stands to the right of the drawing, clear of the main palette.
    EXPECT_GT(valves[0]->geometry().left(), main->geometry().right());

    // A tile of the sub-palette places its symbol like a main-palette tile.
    ASSERT_TRUE(clickTile(valves[0], "Control valve", Qt::LeftButton));
    click(QPoint(400, 500));
    ASSERT_TRUE(clickTile(columns[0], "Distillation tower", Qt::LeftButton));
    click(QPoint(250, 550));
    EXPECT_NE(namedSymbol(*job(), "control_valve"), nullptr);
    EXPECT_NE(namedSymbol(*job(), "TOWER"), nullptr);

    // The same tile closes its sub-palette again.
    ASSERT_TRUE(clickTile(main, "Valve", Qt::RightButton));
    settle();
    EXPECT_TRUE(view()->GetSubPalettes("VALVE").empty());
    EXPECT_EQ(view()->GetSubPalettes("shortcut_column").size(), 1u);
}

TEST_F(JobEditing, EveryDatabaseComponentIsFoundInThePickersListByNameFormulaAndSynonym)
{
    // The source tables of the system database: ids, names and synonyms; formulas by CAS number.
    const tav::test::ReferenceTable ids =
        tav::test::readTabTable(TAV_SOURCE_DIR "/data/components/component_ids.tsv");
    const tav::test::ReferenceTable properties =
        tav::test::readTabTable(TAV_SOURCE_DIR "/data/components/components.tsv");
    std::map<std::string, std::string> formulas;
    for (const auto& row : properties.rows)
        formulas[row[properties.column("cas")]] = row[properties.column("formula")];
    CnameListCache.clear();
    const std::string list = tav::offeredDatabaseList();
    // Search goes on from the last match, as the picker's Next does, until the line of the id.
    auto found = [&list](const std::string& text, short id) {
        int from = 0;
        while (auto hit = tav::searchListText(list, text, from)) {
            if (tav::lineComponentId(hit->line) == id)
                return true;
            from = hit->crPos;
        }
        return false;
    };
    int lines = 0;
    for (std::size_t r = 0; r < ids.rows.size(); ++r) {
        const auto& row = ids.rows[r];
        const short id = short(tav::test::referenceNumber(ids, r, "id"));
        const std::string name = row[ids.column("name")];
        SCOPED_TRACE(name);
        ++lines;
        EXPECT_TRUE(found(name, id));
        EXPECT_TRUE(found(formulas.at(row[ids.column("cas")]), id));
        std::istringstream synonyms(row[ids.column("synonyms")]);
        for (std::string synonym; std::getline(synonyms, synonym, ';');) {
            if (!synonym.empty()) {
                EXPECT_TRUE(found(synonym, id)) << synonym;
            }
        }
    }
    EXPECT_EQ(tav::completeListLines(list).size(), std::size_t(lines));
    // Three of them by hand: the first line each search selects.
    const std::pair<const char*, const char*> picks[] = {
        {"methyl alcohol", "  117  Methanol CH4O Methyl alcohol"},
        {"MTBE", "  221  Methyl tert-butyl ether C5H12O MTBE"},
        {"c3h8", "    4  Propane C3H8"},
    };
    for (const auto& [text, line] : picks) {
        const auto hit = tav::searchListText(list, text, 0);
        ASSERT_TRUE(hit.has_value()) << text;
        EXPECT_EQ(hit->line, line);
    }
}

/// The file dialog takes the typed name in its name box, as a user types it, and is confirmed.
tav::test::DialogStep typeFileName(const std::string& name)
{
    return [name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* edit =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit)
            return false;
        edit->setText(QString::fromStdString(name));
        QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        return true;
    };
}

// A job whose files are read-only, kept so when the question is answered No, or whose folder
// cannot be written, says on opening that its changes cannot be saved, and Save says once that
// nothing was saved (no box a file) and closing writes nothing; a writable job opens
// without a word.
TEST_F(JobEditing, AReadOnlyJobSaysSoWhenItOpensAndOnceWhenSaved)
{
    namespace fs = std::filesystem;
    const auto writable = [&](bool on) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write,
                                on ? fs::perm_options::add : fs::perm_options::remove);
    };
    const std::string question = "This job contains files with readonly attribute. \nDo you wish "
                                 "to change the file status to writable?";
    writable(false);
    boxes.texts.clear();
    boxes.answers = {QMessageBox::No};
    open();
    ASSERT_EQ(boxes.texts.size(), 2u) << ::testing::PrintToString(boxes.texts);
    EXPECT_EQ(boxes.texts[0], question);
    EXPECT_EQ(boxes.texts[1], "The job " + base +
                                  " is read-only (its read-only files stay read-only): it opens "
                                  "to be looked at, and its changes cannot be saved.");
    // Save says once that nothing was saved, instead of a box for every file.
    boxes.texts.clear();
    command(57603);
    EXPECT_EQ(boxes.texts,
              std::vector<std::string> {"The job " + base +
                                        " is read-only: nothing was saved. Save As saves it under "
                                        "another name."});
    // Closed, it writes nothing and says nothing more.
    boxes.texts.clear();
    closeWindow();
    EXPECT_EQ(boxes.texts, std::vector<std::string> {});
    writable(true);

    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    boxes.texts.clear();
    open();
    ASSERT_EQ(boxes.texts.size(), 1u) << ::testing::PrintToString(boxes.texts);
    EXPECT_NE(boxes.texts[0].find("its folder " + folder + "/ cannot be written"),
              std::string::npos)
        << boxes.texts[0];
    closeWindow();
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);

    boxes.texts.clear();
    open();
    EXPECT_EQ(boxes.texts, std::vector<std::string> {}) << "a writable job opens without a word";
}

// Save As Case starts in the open job's folder and takes a new case there, for a writable job
// and for one whose files are read-only (Save As is the way it saves its changes): the window
// then shows the new case, whose drawing and records are in the folder.
TEST_F(JobEditing, SaveAsCaseStartsInTheJobsFolderAndTakesANewCaseThere)
{
    namespace fs = std::filesystem;
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only files" : "writable");
        const std::string name = readOnly ? "CASEB" : "CASEA";
        if (readOnly)
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file())
                    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write,
                                    fs::perm_options::remove);
        boxes.answers = {QMessageBox::No};
        open();
        boxes.texts.clear();
        std::string started;
        const tav::test::DialogStep step = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog)
                started = dialog->directory().absolutePath().toStdString();
            return typeFileName(name)(modal);
        };
        EXPECT_EQ(tav::test::runWithDialogs([this] { frame().OnCommand(57604); }, {step}), 0u);
        settle();
        EXPECT_EQ(started, folder);
        EXPECT_EQ(boxes.texts, std::vector<std::string> {});
        ASSERT_NE(job(), nullptr);
        EXPECT_EQ(job()->GetPathName(), folder + "/" + name + ".vqx");
        EXPECT_STREQ(infile, name.c_str());
        for (const char* extension : {".vqx", ".EQS", ".STR"})
            EXPECT_TRUE(tav::fileExists(folder + "/" + name + extension)) << extension;
        EXPECT_EQ(fileIds<EBUFFER>(folder + "/" + name + ".EQS"), AllUnits);
        // One case, named as the job's own files are: no second drawing or report under
        // another spelling of the extension.
        std::vector<std::string> spelt;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (tav::iequals(file, name + ".vqx") || tav::iequals(file, name + ".doc") ||
                tav::iequals(file, name + ".xml"))
                spelt.push_back(file);
        }
        std::sort(spelt.begin(), spelt.end());
        for (std::size_t k = 1; k < spelt.size(); ++k)
            EXPECT_FALSE(tav::iequals(spelt[k - 1], spelt[k]))
                << spelt[k - 1] << " and " << spelt[k];
        closeWindow();
    }
}

// A run's verdict goes with an edit of a feed in the stream editor opened with a double-click
// on the stream, as it goes with a unit form's edit: the status line drops "Run completed." and
// the mixer the feed enters and every unit after it are drawn not calculated.
TEST_F(JobEditing, AFeedEditedFromTheDrawingTakesTheRunsVerdictAway)
{
    open();
    tav::setFormRunner(&tav::headlessFormRunner());
    command(tav::RunAllCommand);
    // The data check's warnings of the job are the run's, as a run without a window counts them.
    ASSERT_EQ(frame().StatusText(0).toStdString().rfind("Run completed", 0), 0u)
        << frame().StatusText(0).toStdString();
    const auto shade = [this](int id) {
        const std::unique_ptr<DI_Selection> children(job()->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(children->At(pos));
            if (symbol && symbol->GetName().find("unit_id") != std::string::npos &&
                std::atoi(symbol->GetIDString().c_str()) == id && symbol->GetGraphic())
                return symbol->GetGraphic()->GetFgColor() ? *symbol->GetGraphic()->GetFgColor()
                                                          : 0xFFFFFFu;
        }
        ADD_FAILURE() << "no ID box of unit " << id;
        return 0u;
    };
    for (int id : {1, 2, 3, 4, 5})
        ASSERT_EQ(shade(id), 0xFFFFFFu) << "unit " << id;
    tav::setStreamGridEditor([](tav::StreamGrid& grid) {
        grid.setCell(tav::FirstFlowRow, 0, "40");
        return true;
    });
    doubleClick(onStream(1));
    settle();
    tav::gui::installStreamGrid();
    SBUFFER feed {};
    ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
    ASSERT_NEAR(feed.total_flow, 110.0f, 1e-3f) << "the typed flow was not taken"; // 40+20+20+15+15
    EXPECT_EQ(frame().StatusText(0).toStdString(), "");
    for (int id : {1, 2, 3, 4, 5})
        EXPECT_EQ(shade(id), 0x0000FFu) << "unit " << id;
}

// Export Job with a job open: its Find job starts in the open job's folder, not the work
// folder.
TEST_F(JobEditing, ExportJobFindsTheJobFromTheOpenJobsFolder)
{
    open();
    std::string started;
    const tav::test::DialogStep look = [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog)
            started = dialog->directory().absolutePath().toStdString();
        return tav::test::cancelFileDialog()(modal);
    };
    EXPECT_EQ(tav::test::runWithDialogs([this] { frame().OnCommand(32990); },
                                        {tav::test::inDialog<CCopyJobDlg>({}, 1045), look,
                                         tav::test::inDialog<CCopyJobDlg>({}, 2)}),
              0u);
    settle();
    EXPECT_EQ(started, folder);
}

// A value typed in the window is no value of the job description: the drum's pressure changed
// in its form to -5 psia (refused by the check, kept with Yes), the run of the saved job refuses
// the drum without citing the description's line for it, as it still cites it for a unit of
// the description's values.
TEST_F(JobEditing, AValueTypedInTheWindowIsNotCitedAsTheDescriptionsLine)
{
    std::string mark;
    ASSERT_TRUE(tav::readFile(folder + "/.tavjob", mark));
    ASSERT_NE(mark.find("unit 3 "), std::string::npos) << mark;
    open();
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"", {{6002, "-5"}}, 1});
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    doubleClick(onUnit(3));
    settle();
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    EBUFFER drum {};
    ASSERT_EQ(Get_Unit_Rec(&drum, 3), 0);
    ASSERT_EQ(drum.params[2], -5.0f) << "the typed pressure was not taken";
    boxes.answers = {QMessageBox::Yes};
    command(57602);
    ASSERT_EQ(job(), nullptr);
    ASSERT_TRUE(tav::readFile(folder + "/.tavjob", mark));
    EXPECT_EQ(mark.find("unit 3 "), std::string::npos) << mark;
    EXPECT_NE(mark.find("unit 2 "), std::string::npos) << "the other units keep their lines";

    EXPECT_EQ(vq5("/R \"" + base + ".vqx\""), 4);
    std::string said;
    ASSERT_TRUE(tav::readFile(home.path() + "/vq5.log", said));
    EXPECT_NE(said.find("failed its data check"), std::string::npos) << said;
    EXPECT_EQ(said.find("light-ends.txt, line"), std::string::npos) << said;
}

TEST_F(JobEditing, NewJobTakesTheTypedNameWholeAndOpensInFlowsheetModeWithItsPalette)
{
    const std::string jobs = home.makeDir("newjobs");
    tav::writeProfileString("VQ5Directory", "DataFileDirectory", jobs.c_str());
    // The name as typed and the job it makes; ".vqx" in any case is the job extension.
    const std::pair<const char*, const char*> names[] = {
        {"WINJOB", "WINJOB"},   {"TEST", "TEST"},     {"ab", "ab"},
        {"Plant.VQX", "Plant"}, {"unit.2", "unit.2"},
    };
    for (const auto& [typed, name] : names) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(
            tav::test::runWithDialogs([this] { frame().OnCommand(57600); }, {typeFileName(typed)}),
            0u);
        settle();
        ASSERT_NE(job(), nullptr);
        const std::string base = jobs + "/" + name + "/" + name;
        EXPECT_EQ(job()->GetPathName(), base + ".vqx");
        EXPECT_STREQ(infile, name);
        EXPECT_TRUE(tav::fileExists(base + ".vqx"));
        // Nothing of the job lies in the jobs folder itself: only the jobs' own folders and the
        // work folder's settings.
        for (const auto& entry : std::filesystem::directory_iterator(jobs))
            EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "TVRNWORK.CFG")
                << entry.path();
        // The mode box, the mode pane and the palette all say Flowsheet.
        QComboBox* modes = frame().FrameOf(job())->GetModeSelector();
        ASSERT_NE(modes, nullptr);
        for (int i = 0; i < 100 && modes->currentText() != "Flowsheet"; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(modes->currentText().toStdString(), "Flowsheet");
        EXPECT_EQ(frame().StatusText(3).toStdString(), "Mode: Flowsheet");
        ASSERT_NE(view()->GetMainPalette(), nullptr);
        EXPECT_TRUE(view()->GetMainPalette()->isVisible());
        EXPECT_EQ(job()->GetSimulationMode(), 0);
        // The window and the main window are titled by the job's file, not "Untitled".
        EXPECT_EQ(frame().FrameOf(job())->windowTitle().toStdString(), std::string(name) + ".vqx");
        EXPECT_EQ(frame().windowTitle().toStdString(),
                  "TAVRINO 5 - [" + std::string(name) + ".vqx]");
    }
    // The five jobs, each in its folder of its name.
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(jobs))
        if (entry.is_directory())
            folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, (std::set<std::string> {"WINJOB", "TEST", "ab", "Plant", "unit.2"}));

    // A name of the extension alone would make hidden files: the name is asked for again.
    boxes.texts.clear();
    EXPECT_EQ(tav::test::runWithDialogs([this] { frame().OnCommand(57600); },
                                        {typeFileName(".vqx"), tav::test::cancelFileDialog()}),
              0u);
    settle();
    EXPECT_EQ(boxes.texts, (std::vector<std::string> {"Please enter a job name."}));
    EXPECT_EQ(job(), nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(jobs))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();

    // A name longer than a job name can be is refused before its folder is made, and asked for
    // again.
    const std::string longName(97, 'L');
    boxes.texts.clear();
    EXPECT_EQ(tav::test::runWithDialogs([this] { frame().OnCommand(57600); },
                                        {typeFileName(longName), tav::test::cancelFileDialog()}),
              0u);
    settle();
    EXPECT_EQ(boxes.texts, (std::vector<std::string> {
                               "The job name " + longName +
                               " is too long (more than 79 characters, 97 given); no job was "
                               "made. Please enter a shorter job name."}));
    EXPECT_EQ(job(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(jobs + "/" + longName)) << "a folder was made";
}

/// One unit tile of the shipped palettes: the tile (by tooltip) of the main palette, or of the
/// sub-palette opened by the main-palette tile `sub`, the unit type it must place and the form
/// a double-click on the placed unit opens (the type's code; the exchanger without a second side
/// its one-sided form, the expander the compressor's).
struct TileCase
{
    const char* sub;
    const char* tooltip;
    short type;
    const char* form;
};

TEST_F(JobEditing, EveryUnitTileOfTheShippedPalettesPlacesAUnitOfItsTypeWithItsForm)
{
    const TileCase cases[] = {
        {"", "Flash drum", 4, "FLAS.my"},
        {"", "Mixer", 3, "MIXE.my"},
        {"", "Divider", 1, "DIVI.my"},
        {"", "Heat exchanger", 7, "HTX1.my"},
        {"", "Pump", 8, "PUMP.my"},
        {"", "Valve", 6, "VALV.my"},
        {"", "Compressor", 17, "COMP.my"},
        {"", "Expander", 19, "COMP.my"},
        {"", "Column", 14, "SHOR.my"},
        {"Valve", "Valve", 6, "VALV.my"},
        {"Valve", "Control valve", 58, "CVAL.my"},
        {"Valve", "Pressure node", 63, "NODE.my"},
        {"Valve", "Controller", 15, "CONT.my"},
        {"Valve", "PID controller", 59, "PIDC.my"},
        {"Column", "Shortcut column", 14, "SHOR.my"},
        {"Column", "Distillation tower", 20, "TOWR.my"},
    };
    open();
    command(tav::ModeFlowsheetCommand);
    DI_PaletteWnd* main = view()->GetMainPalette();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(clickTile(main, "Valve", Qt::RightButton));
    ASSERT_TRUE(clickTile(main, "Column", Qt::RightButton));
    settle();
    auto paletteOf = [&](const std::string& sub) -> DI_PaletteWnd* {
        if (sub.empty())
            return main;
        const std::vector<DI_PaletteWnd*> windows =
            view()->GetSubPalettes(sub == "Valve" ? "VALVE" : "shortcut_column");
        return windows.empty() ? nullptr : windows.front();
    };
    // Each unit placed below the example's row of units gets the next unit id.
    std::map<short, const TileCase*> placed;
    int n = 0;
    for (const TileCase& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.tooltip);
        const std::set<short> before = drawn(XGet_Flowsheet_Unit_IDs);
        ASSERT_TRUE(clickTile(paletteOf(c.sub), c.tooltip, Qt::LeftButton));
        click(QPoint(90 + (n % 6) * 150, 420 + (n / 6) * 140));
        ++n;
        std::set<short> added;
        for (short id : drawn(XGet_Flowsheet_Unit_IDs))
            if (!before.count(id))
                added.insert(id);
        ASSERT_EQ(added.size(), 1u) << "the tile placed no unit";
        placed[*added.begin()] = &c;
    }
    command(tav::ModeSimulationCommand);
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    for (const auto& [id, c] : placed) {
        SCOPED_TRACE(std::string(c->sub) + " " + c->tooltip);
        EBUFFER record {};
        Get_Unit_Rec(&record, id);
        EXPECT_EQ(record.type, c->type);
        runner.forms.clear();
        tav::headlessFormRunner().clear();
        doubleClick(onUnit(id));
        settle();
        EXPECT_EQ(runner.forms, (std::vector<std::string> {c->form}));
    }
    tav::setFormRunner(nullptr);
}

namespace {

/// Runs a script on the stream editor grid as soon as it opens (it is modal: the command that
/// opens it returns when the script has closed it).
void onStreamGrid(std::function<void(tav::gui::StreamEditorDlg&)> script)
{
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, script] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* grid = dynamic_cast<tav::gui::StreamEditorDlg*>(w);
                grid && grid->isVisible()) {
                timer->stop();
                timer->deleteLater();
                script(*grid);
                return;
            }
    });
    timer->start();
}

/// Types a text into a cell of the grid.
void typeCell(tav::gui::StreamEditorDlg& grid, int row, int column, const char* text)
{
    QTableWidget* table = grid.table();
    table->setCurrentCell(row, column);
    ASSERT_NE(table->item(row, column), nullptr);
    table->item(row, column)->setText(QString::fromUtf8(text));
}

void pressGridButton(tav::gui::StreamEditorDlg& grid, QDialogButtonBox::StandardButton which)
{
    grid.findChild<QDialogButtonBox*>()->button(which)->click();
}

std::string cellText(tav::gui::StreamEditorDlg& grid, int row, int column)
{
    return grid.table()->item(row, column)->text().toStdString();
}

} // namespace

namespace {

/// A symbol's pins of one kind (outlets or inlets) that no stream joins yet, in the symbol's
/// order.
std::vector<DI_Connector*> freePins(DI_SymbolComp* symbol, bool outlets)
{
    std::vector<DI_Connector*> out;
    if (symbol)
        for (DI_Component* c : symbol->GetPins())
            if (auto* pin = dynamic_cast<DI_Connector*>(c);
                pin && (dynamic_cast<ZK_PinComp*>(c) != nullptr) == outlets &&
                pin->GetLinks()->IsEmpty())
                out.push_back(pin);
    return out;
}

/// A report's lines without its page heads (program, job name and date) and blank lines.
std::vector<std::string> reportLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find("TAVRINO") != std::string::npos || line.find(" Job ") == 0 ||
            line.find_first_not_of(" \r\f") == std::string::npos)
            continue;
        lines.push_back(line);
    }
    return lines;
}

/// Whether two report lines say the same: equal words, numbers within a relative tolerance of
/// each other (absolute below 1e-3).
bool sameReportLine(const std::string& a, const std::string& b, double tolerance)
{
    std::istringstream x(a), y(b);
    std::string u, v;
    while (true) {
        const bool more = bool(x >> u), other = bool(y >> v);
        if (more != other)
            return false;
        if (!more)
            return true;
        char* endU = nullptr;
        char* endV = nullptr;
        const double p = std::strtod(u.c_str(), &endU), q = std::strtod(v.c_str(), &endV);
        if (*endU == '\0' && *endV == '\0' && endU != u.c_str() && endV != v.c_str()) {
            if (std::fabs(p - q) > tolerance * std::max(std::fabs(q), 1e-3))
                return false;
        } else if (u != v) {
            return false;
        }
    }
}

} // namespace

// A new job built in its window from the example job: its five units and the streams between
// them copied and pasted (the units' data come from the example's file), the feed and the three
// products drawn from the palette, the feed typed into the stream editor grid from the stream's
// right-button menu. Saved and run with "VQ5 <job> /R", it reports what the example reports:
// topology, convergence, unit results and balances within 1e-6; the stream property tables
// within 1e-3. There the two runs differ by what their convergence leaves: the loop and the
// drum start from other values (the pasted units' last results, the copied streams), so the
// drum's outlets come out 1e-4 F apart (flows 2e-6), and a heat capacity, the difference of two
// enthalpies 1 R apart, magnifies the enthalpies' own rounding to 4e-4 (the example's report
// itself gives the splitter's three outlets, of one state, heat capacities 1.5e-4 apart).
TEST_F(JobEditing, JobBuiltFromTheExamplesUnitsReportsAsTheExample)
{
    // The example as it runs without the window: its report.
    std::string text;
    {
        std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("job ", 0) != 0)
                text += line + "\n";
    }
    const std::string example = writeJob("EXAMPLE", text);
    // The example once more as written, neither opened nor run: the streams' source.
    const std::string pristine = writeJob("PRISTINE", text);
    const std::string exampleBase = example.substr(0, example.size() - 4);
    ASSERT_EQ(vq5("\"" + example + "\" /R"), 0) << fileBytes(home.path() + "/vq5.log");
    const std::vector<std::string> expected = reportLines(exampleBase + ".doc");
    ASSERT_GT(expected.size(), 50u);

    // The example in the window: the units and the inner streams 2, 3, 5, 6 and 7 are picked
    // with Shift-clicks and copied.
    open();
    SBUFFER feed {};
    Get_Stream_Rec(&feed, 1);
    std::map<int, std::vector<short>> joined;
    for (short u = 1; u <= 5; ++u) {
        short type = 0;
        std::vector<short> ids(30, 0);
        XGet_Flowsheet_IO_Streams(u, &type, ids.data());
        ids.erase(std::find(ids.begin(), ids.end(), short(0)), ids.end());
        joined[u] = ids;
    }
    command(tav::ModeFlowsheetCommand);
    click(onUnit(1));
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(view(), &shiftDown);
    for (int u : {2, 3, 4, 5})
        click(onUnit(u), Qt::ShiftModifier);
    for (int s : {2, 3, 5, 6, 7})
        click(onStream(s), Qt::ShiftModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(view(), &shiftUp);
    ASSERT_EQ(view()->GetSelection()->GetCount(), 10);
    command(DI_View::EditCopyCommand);
    closeWindow();

    // The new job: its components, model and report settings, nothing drawn.
    ASSERT_TRUE(frame().OpenJobFile(writeJob(
        "REBUILT", "components 2 3 4 6 34\nmodel 3 3\nreport streams all units all bases 1 5\n")));
    settle();
    command(tav::ModeFlowsheetCommand);
    command(DI_View::EditPasteCommand);
    // The units and streams keep their ids in a job without them.
    EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {1, 2, 3, 4, 5}));
    EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs), (std::set<short> {2, 3, 5, 6, 7}));
    // A unit's data come with it, its name does not: the units are named with Edit Name.
    tav::setFormRunner(&tav::headlessFormRunner());
    const char* names[] = {"MIXER", "COOLER", "DRUM", "SPLITTER", "DEPROPANIZER"};
    for (int u = 1; u <= 5; ++u) {
        click(onUnit(u));
        tav::headlessFormRunner().queue({"NEWULBL", {{8001, names[u - 1]}}, 1});
        command(tav::EditNameCommand);
    }
    tav::setFormRunner(nullptr);
    // The feed into the mixer's free inlet, the drum's vapour and the column's two products.
    paletteTile("Feed");
    click(QPoint(40, 500));
    for (int x : {200, 400, 600}) {
        paletteTile("Product");
        click(QPoint(x, 600));
    }
    DI_SymbolComp* feedSymbol = namedSymbol(*job(), "FEED");
    ASSERT_NE(feedSymbol, nullptr);
    const std::vector<DI_Connector*> mixerIn = freePins(unit(1), false);
    const std::vector<DI_Connector*> drumOut = freePins(unit(3), true);
    const std::vector<DI_Connector*> columnOut = freePins(unit(5), true);
    // The pins of the streams left behind are free.
    ASSERT_EQ(mixerIn.size(), 1u);
    ASSERT_EQ(drumOut.size(), 1u);
    ASSERT_EQ(columnOut.size(), 2u);
    joinPins(namedPin(feedSymbol, "OUT"), mixerIn[0]);
    const DI_Connector* ends[] = {drumOut[0], columnOut[0], columnOut[1]};
    for (int i = 0; i < 3; ++i)
        joinPins(const_cast<DI_Connector*>(ends[i]),
                 namedPin(namedSymbol(*job(), "PRODUCT", i), "IN"));
    paletteTile("Select");
    EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs), (std::set<short> {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (short u = 1; u <= 5; ++u) {
        short type = 0;
        std::vector<short> ids(30, 0);
        XGet_Flowsheet_IO_Streams(u, &type, ids.data());
        ids.erase(std::find(ids.begin(), ids.end(), short(0)), ids.end());
        EXPECT_EQ(ids, joined[u]) << "unit " << u << " is joined as in the example";
    }
    view()->repaint();
    const QImage picture = view()->grab().toImage();
    if (const char* dir = std::getenv("TAV_TEST_SHOTS"))
        picture.save(QString::fromStdString(std::string(dir) + "/rebuilt-job.png"));

    // The inner streams' states copied from the example's streams through the stream menu's
    // Copy from another job, and the column's data once more through the unit menu's.
    command(tav::ModeSimulationCommand);
    const auto fromMenu = [&](QPoint at, unsigned id, std::function<void(CCopyFromJobDlg&)> fill) {
        bool answered = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<CCopyFromJobDlg*>(QApplication::activeModalWidget());
            if (!dialog || answered)
                return;
            answered = true;
            fill(*dialog);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        poll.start();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view()->mapToGlobal(QPointF(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
        QMenu* menu = view()->GetContextMenu();
        ASSERT_NE(menu, nullptr);
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->data().toUInt() == id)
                item = a;
        ASSERT_NE(item, nullptr);
        item->trigger();
        poll.stop();
        settle();
        EXPECT_TRUE(answered);
    };
    for (int s : {2, 3, 5, 6, 7}) {
        SCOPED_TRACE(s);
        fromMenu(onStream(s), DI_View::CopyStreamFromJobCommand, [&](CCopyFromJobDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Copy Stream From Another Job");
            dialog.pathEdit()->setText(QString::fromStdString(pristine));
            dialog.idEdit()->setText(QString::number(s));
        });
        short source = 0, autoCopy = 0, ignore = 0;
        char from[MaxCopyStreamJob] = {};
        ASSERT_EQ(FindCopyStreamInfo(infile, short(s), from, &source, &autoCopy, &ignore), 1);
        EXPECT_EQ(source, s);
    }
    fromMenu(onUnit(5), DI_View::CopyUnitFromJobCommand, [&](CCopyFromJobDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Copy Unit Op Data From Another Job");
        dialog.pathEdit()->setText(QString::fromStdString(base + ".vqx"));
        dialog.idEdit()->setText("5");
    });

    // The feed typed into the grid from the stream's right-button menu in Simulation mode: 300 K
    // = 80.33 F, the example's pressure in psia, the flows in lbmol/h.
    char pressure[32];
    std::snprintf(pressure, sizeof pressure, "%.9g", double(feed.pressure));
    std::vector<std::string> labels;
    onStreamGrid([&](tav::gui::StreamEditorDlg& grid) {
        QTableWidget* table = grid.table();
        for (int r = 0; r < table->rowCount(); ++r)
            labels.push_back(table->verticalHeaderItem(r)->text().toStdString());
        typeCell(grid, tav::TemperatureRow, 0, "80.33");
        typeCell(grid, tav::PressureRow, 0, pressure);
        const char* flows[] = {"30", "20", "20", "15", "15"};
        for (int i = 0; i < 5; ++i)
            typeCell(grid, tav::FirstFlowRow + i, 0, flows[i]);
        pressGridButton(grid, QDialogButtonBox::Ok);
    });
    {
        const QPoint at = onStream(1);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view()->mapToGlobal(QPointF(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
        QMenu* menu = view()->GetContextMenu();
        ASSERT_NE(menu, nullptr);
        QAction* edit = nullptr;
        for (QAction* a : menu->actions())
            if (a->data().toUInt() == tav::EditStreamCommand)
                edit = a;
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        edit->trigger();
        settle();
    }
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[tav::TemperatureRow], "Temperature [F]");
    EXPECT_EQ(labels[tav::PressureRow], "Pressure [psia]");
    SBUFFER typed {};
    Get_Stream_Rec(&typed, 1);
    EXPECT_FLOAT_EQ(typed.temperature, feed.temperature);
    EXPECT_FLOAT_EQ(typed.pressure, feed.pressure);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(typed.comp_flow[i], feed.comp_flow[i]) << i;
    command(57603);
    closeWindow();

    const std::string rebuilt = home.path() + "/jobs/REBUILT/REBUILT";
    ASSERT_EQ(vq5("\"" + rebuilt + ".vqx\" /R"), 0) << fileBytes(home.path() + "/vq5.log");
    const std::vector<std::string> got = reportLines(rebuilt + ".doc");

    ASSERT_EQ(got.size(), expected.size()) << fileBytes(rebuilt + ".doc");
    double tolerance = 1e-6;
    for (size_t i = 0; i < got.size(); ++i) {
        if (expected[i].rfind("Stream Properties", 0) == 0)
            tolerance = 1e-3;
        EXPECT_TRUE(sameReportLine(got[i], expected[i], tolerance))
            << "line " << i << ":\n  " << got[i] << "\n  " << expected[i];
    }
    EXPECT_EQ(tolerance, 1e-3) << "the report has its stream tables";
}

TEST_F(JobEditing, FeedTypedIntoTheStreamGridRunsAsTheSameJobWithoutTheWindow)
{
    // A new job in SI units with its components and model only: the feed's state is typed into
    // the stream editor grid.
    const std::string head = "components 2 3 4 6\nmodel 3 3\nunits SI\n";
    ASSERT_TRUE(frame().OpenJobFile(writeJob("GRIDJOB", head)));
    settle();
    command(tav::ModeFlowsheetCommand);
    DI_SymbolComp* drum = drawFlashFromPalette();
    ASSERT_NE(drum, nullptr);
    // The feed named "FEED" with Edit Name: a label on the drawing.
    paletteTile("Select");
    click(onStream(1));
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"NEWSLBL", {{8001, "FEED"}}, 1});
    command(tav::EditNameCommand);
    tav::setFormRunner(nullptr);
    DI_LinkComp* feedLink = nullptr;
    {
        const std::unique_ptr<DI_Selection> children(job()->GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;)
            if (auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos));
                link && userId(link) == 1)
                feedLink = link;
    }
    ASSERT_NE(feedLink, nullptr);
    auto labelText = [&]() -> std::string {
        DI_SymbolComp* label = job()->FindLabelComp(feedLink);
        if (!label)
            return "(no label)";
        const std::unique_ptr<DI_Selection> parts(label->GetChildren());
        for (POSITION pos = parts->GetHeadPosition(); pos;)
            if (auto* text = dynamic_cast<DI_TextComp*>(parts->At(pos)))
                return text->GetText();
        return "(no text)";
    };
    ASSERT_EQ(labelText(), "FEED");
    command(tav::ModeSimulationCommand);
    expectAgreement({1});

    // Streams, Feed Streams: the grid on the one feed, in the job's units; Cancel keeps the record.
    std::vector<std::string> labels;
    onStreamGrid([&](tav::gui::StreamEditorDlg& grid) {
        QTableWidget* table = grid.table();
        EXPECT_EQ(table->columnCount(), 1);
        EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString(), "Stream 1");
        for (int r = 0; r < table->rowCount(); ++r)
            labels.push_back(table->verticalHeaderItem(r)->text().toStdString());
        typeCell(grid, tav::TemperatureRow, 0, "55");
        pressGridButton(grid, QDialogButtonBox::Cancel);
    });
    command(tav::EditFeedStreamsCommand);
    EXPECT_EQ(labels, (std::vector<std::string> {"Label", "Temperature [C]", "Pressure [kPa]",
                                                 "Vapor mole fraction", "Total flowRate [kmol/h]",
                                                 "Methane [kmol/h]", "Ethane [kmol/h]",
                                                 "Propane [kmol/h]", "N-butane [kmol/h]"}));
    SBUFFER feed {};
    Get_Stream_Rec(&feed, 1);
    EXPECT_EQ(feed.temp_given, 0);
    EXPECT_FLOAT_EQ(feed.temperature, 0.0f);

    // A double-click on the feed stream opens the grid on it. Temperature, pressure and vapour
    // fraction all given are refused with the stream named; without the vapour fraction OK
    // stores the feed.
    std::string total;
    onStreamGrid([&](tav::gui::StreamEditorDlg& grid) {
        typeCell(grid, tav::NameRow, 0, "FEED GAS");
        typeCell(grid, tav::TemperatureRow, 0, "-20");
        typeCell(grid, tav::PressureRow, 0, "3000");
        typeCell(grid, tav::VapourFractionRow, 0, "0.5");
        const char* flows[] = {"40", "30", "20", "10"};
        for (int i = 0; i < 4; ++i)
            typeCell(grid, tav::FirstFlowRow + i, 0, flows[i]);
        total = cellText(grid, tav::TotalFlowRow, 0);
        boxes.texts.clear();
        pressGridButton(grid, QDialogButtonBox::Ok);
        EXPECT_TRUE(grid.isVisible());
        typeCell(grid, tav::VapourFractionRow, 0, "");
        pressGridButton(grid, QDialogButtonBox::Ok);
    });
    doubleClick(onStream(1));
    settle();
    EXPECT_EQ(total, "100");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Stream 1: give two of temperature, pressure and vapor fraction, "
                              "not all three (clear the one that the flash is to find).");
    // -20 C = 253.15 K = 455.67 R; 3000 kPa / 6.89476 kPa/psi = 435.113 psia; 40 kmol/h /
    // 0.45359237 kmol/lbmol = 88.1849 lbmol/h.
    Get_Stream_Rec(&feed, 1);
    EXPECT_NEAR(feed.temperature, 455.67f, 0.01f);
    EXPECT_NEAR(feed.pressure, 435.113f, 0.005f);
    EXPECT_NEAR(feed.comp_flow[0], 88.1849f, 0.001f);
    EXPECT_NEAR(feed.total_flow, 220.462f, 0.005f);
    EXPECT_EQ(feed.temp_given, 1);
    EXPECT_EQ(feed.pres_given, 1);
    EXPECT_EQ(feed.vf_given, 0);
    EXPECT_EQ(feed.flashed, 1);
    EXPECT_EQ(std::string(feed.label, strnlen(feed.label, 12)), "FEED GAS");
    // The stream's label on the drawing shows the new name.
    EXPECT_EQ(labelText(), "FEED GAS");

    // The drum at -30 C and 2500 kPa (mode 2); -30 C = 437.67 R, 2500 kPa = 362.594 psia.
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"FLAS", {{6001, "2"}, {6002, "-30"}, {6003, "2500"}}, 1});
    boxes.answers.assign(4, QMessageBox::Yes);
    doubleClick(onUnit(1));
    settle();
    tav::setFormRunner(nullptr);
    EBUFFER drumRecord {};
    Get_Unit_Rec(&drumRecord, 1);
    EXPECT_NEAR(drumRecord.params[2], 437.67f, 0.01f);
    EXPECT_NEAR(drumRecord.params[3], 362.594f, 0.005f);
    // Wrong values are refused with the stream and the row named, and nothing is stored.
    struct Wrong
    {
        int row;
        const char* text;
        const char* fault;
    };
    const Wrong wrong[] = {
        {tav::TemperatureRow, "abc", "Stream 1, Temperature [C]: \"abc\" is not a number."},
        {tav::TemperatureRow, "-300",
         "Stream 1, Temperature [C]: the temperature must lie above absolute zero."},
        {tav::PressureRow, "0", "Stream 1, Pressure [kPa]: the pressure must be above 0 absolute."},
        {tav::VapourFractionRow, "1.5",
         "Stream 1, Vapor mole fraction: 1.5 is above the largest value taken, 1."},
        {tav::FirstFlowRow + 2, "-1",
         "Stream 1, Propane [kmol/h]: the value must not be negative."},
        {tav::PressureRow, "",
         "Stream 1 is a feed: give two of its temperature, pressure and "
         "vapor fraction."},
    };
    for (const Wrong& w : wrong) {
        SCOPED_TRACE(w.text);
        tav::StreamGrid grid({1});
        grid.setCell(w.row, 0, w.text);
        EXPECT_EQ(grid.fault(), w.fault);
        EXPECT_EQ(grid.store(), 0);
    }
    SBUFFER unchanged {};
    Get_Stream_Rec(&unchanged, 1);
    EXPECT_EQ(unchanged.pres_given, 1);
    EXPECT_NEAR(unchanged.pressure, 435.113f, 0.005f);
    command(tav::RunAllCommand);
    SBUFFER window[4] {};
    for (short id : {1, 2, 3})
        Get_Stream_Rec(&window[id], id);
    command(57603);
    closeWindow();

    // The same job written by tavjob and run without the window.
    const std::string same =
        writeJob("GRIDSAME", head + "stream 1 T -20C P 3000kPa flows kmol/h 40 30 20 10\n"
                                    "unit 1 FLAS in 1 out 2 3 set 2=2 3=-30C 4=2500kPa\n");
    ASSERT_EQ(vq5("\"" + same + "\" /R"), 0) << fileBytes(home.path() + "/vq5.log");
    const std::string records = home.path() + "/jobs/GRIDSAME/GRIDSAME.STR";
    for (short id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        const SBUFFER batch = fileRecord<SBUFFER>(records, id);
        EXPECT_GT(batch.total_flow, 1.0f);
        EXPECT_NEAR(window[id].temperature, batch.temperature, 0.01f);
        EXPECT_NEAR(window[id].pressure, batch.pressure, 0.01f);
        EXPECT_NEAR(window[id].vapor_fraction, batch.vapor_fraction, 1e-4f);
        EXPECT_NEAR(window[id].total_flow, batch.total_flow, 1e-4f * batch.total_flow);
        EXPECT_NEAR(window[id].enthalpy, batch.enthalpy, 1e-4f * std::fabs(batch.enthalpy) + 1.0f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(window[id].comp_flow[i], batch.comp_flow[i], 1e-4f * batch.total_flow)
                << "component " << i;
    }
    // The drum splits the feed: both outlets flow.
    EXPECT_GT(window[2].total_flow, 1.0f);
    EXPECT_GT(window[3].total_flow, 1.0f);
}

namespace {

/// The text of the next stream or result view written while `write` runs (the view commands'
/// reports, kept in the job folder), without the page headings, which carry the time.
std::string nextView(const std::function<void()>& write)
{
    Set_Rpt_Dest('N');
    const int n = nfile;
    write();
    std::string text;
    tav::readFile(Get_Job_File((std::string(infile) + std::to_string(n) + ".doc").c_str()), text);
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find("Page") == std::string::npos && line.find(infile) == std::string::npos)
            kept += line + "\n";
    return kept;
}

std::string expectedView(const std::function<void()>& printout)
{
    return nextView([&] {
        Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
        printout();
        Close_Report();
    });
}

} // namespace

/// Presses a key in the window as a user does: on the widget that has the keyboard focus.
void pressKey(QWidget& window, int key, const QString& text = {})
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(window.focusWidget() ? window.focusWidget() : &window, &release);
    QApplication::processEvents();
}

/// Waits until the window is the application's active window and one of its own widgets has
/// the keyboard focus, as a user's keys find it. On a display with a server, the activation
/// that activateWindow asks for comes back later as an event of its own (after those of the
/// windows closed before): keys typed earlier go to whichever window the display still has
/// active. Waits on the focus changes themselves, for 10 s at most; false when the window has
/// not got the focus by then.
bool waitForKeyboardFocus(QWidget& window)
{
    const auto focused = [&window] {
        QWidget* const focus = QApplication::focusWidget();
        return window.isActiveWindow() && focus && (focus == &window || window.isAncestorOf(focus));
    };
    QApplication::processEvents();
    if (focused())
        return true;
    // Looked at again as the focus moves between widgets and as the display activates a window.
    QEventLoop loop;
    const auto lookAgain = [&] {
        if (focused())
            loop.quit();
    };
    QObject::connect(qApp, &QApplication::focusChanged, &loop, lookAgain);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &loop, lookAgain);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(10000);
    loop.exec();
    return focused();
}

/// Types the keys of a script into the window: "Down", "Up", "Tab", "Enter" and "Escape" are
/// those keys, anything else its characters one by one.
void typeKeys(QWidget& window, const std::vector<std::string>& script)
{
    static const std::map<std::string, int> named {{"Down", Qt::Key_Down},
                                                   {"Up", Qt::Key_Up},
                                                   {"Tab", Qt::Key_Tab},
                                                   {"Enter", Qt::Key_Return},
                                                   {"Escape", Qt::Key_Escape}};
    for (const std::string& step : script) {
        if (const auto k = named.find(step); k != named.end()) {
            pressKey(window, k->second);
            continue;
        }
        for (char c : step)
            pressKey(window, c >= '0' && c <= '9' ? Qt::Key_0 + (c - '0') : Qt::Key_Period,
                     QString(QChar(c)));
    }
}

// Values typed into the feed grid with the keyboard alone land in the cells they were typed
// in: typing starts editing the current cell, Down and Enter keep the value and go down a row,
// the read-only total flow is passed over, and Tab keeps the value as well.
TEST_F(JobEditing, FeedGridTypedWithTheKeyboardKeepsEveryValueInItsCell)
{
    open();
    struct Case
    {
        const char* name;
        std::vector<std::string> keys;
        std::map<int, std::string> cells; // row: text after typing
    };
    const Case cases[] = {
        {"Down after each value",
         {"110", "Down", "320", "Down", "Down", "Down", "31", "Down", "51", "Down", "21"},
         {{tav::TemperatureRow, "110"},
          {tav::PressureRow, "320"},
          {tav::FirstFlowRow, "31"},
          {tav::FirstFlowRow + 1, "51"},
          {tav::FirstFlowRow + 2, "21"}}},
        {"Enter after each value",
         {"111", "Enter", "321", "Enter", "Down", "Down", "32", "Enter", "52", "Enter", "22",
          "Enter"},
         {{tav::TemperatureRow, "111"},
          {tav::PressureRow, "321"},
          {tav::FirstFlowRow, "32"},
          {tav::FirstFlowRow + 1, "52"},
          {tav::FirstFlowRow + 2, "22"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::string> cells;
        onStreamGrid([&](tav::gui::StreamEditorDlg& grid) {
            grid.activateWindow();
            // The keys are typed once the grid has the keyboard focus, never into the window
            // the display had active before.
            if (!waitForKeyboardFocus(grid)) {
                ADD_FAILURE() << "the feed grid did not get the keyboard focus within 10 s";
                pressGridButton(grid, QDialogButtonBox::Cancel);
                return;
            }
            typeKeys(grid, c.keys);
            pressGridButton(grid, QDialogButtonBox::Ok);
        });
        boxes.texts.clear();
        command(tav::EditFeedStreamsCommand);
        EXPECT_EQ(boxes.texts, std::vector<std::string> {});
        // The grid opened again shows the feed as it was stored.
        onStreamGrid([&](tav::gui::StreamEditorDlg& grid) {
            for (const auto& [row, text] : c.cells)
                cells[row] = cellText(grid, row, 0);
            pressGridButton(grid, QDialogButtonBox::Cancel);
        });
        command(tav::EditFeedStreamsCommand);
        EXPECT_EQ(cells, c.cells);
    }
}

// Stream Properties > All Streams after a run in the window shows what the batch twin's stream
// file holds: each property row the job's report settings ask for ("VQ5 /R" on a copy writes
// them into STREAMS.CSV, one column each), with each stream's temperature as the file gives it,
// not the stream numbers and names alone.
TEST_F(JobEditing, AllStreamsPropertiesShowWhatTheBatchTwinsStreamFileHolds)
{
    const std::string twin = home.path() + "/twin";
    ASSERT_EQ(
        std::system(("mkdir -p \"" + twin + "\" && cp -r \"" + folder + "\" \"" + twin +
                     "/\" && TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/VQ5\" \"" +
                     twin + "/LIGHTENDS/LIGHTENDS.vqx\" /R > /dev/null 2>&1")
                        .c_str()),
        0);
    std::string csv;
    ASSERT_TRUE(tav::readFile(twin + "/LIGHTENDS/STREAMS.CSV", csv));
    std::istringstream rows(csv);
    std::string header;
    ASSERT_TRUE(std::getline(rows, header));
    // The header's cells (a quoted cell holds commas).
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                out.emplace_back();
            else if (c != '\r')
                out.back() += c;
        }
        return out;
    };
    const std::vector<std::string> columns = cells(header);
    std::map<std::string, std::string> temperatures; // stream id -> the file's temperature
    std::size_t temperatureColumn = 0;
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k] == "Overall: Temperature F")
            temperatureColumn = k;
    ASSERT_GT(temperatureColumn, 0u) << header;
    for (std::string line; std::getline(rows, line);) {
        const std::vector<std::string> row = cells(line);
        if (row.size() > temperatureColumn && row[0] == "Stream Properties")
            temperatures[row[1]] = row[temperatureColumn];
    }
    ASSERT_EQ(temperatures.size(), 9u) << csv;

    open();
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    command(tav::RunAllCommand);
    const std::string shown = nextView([&] { command(tav::PropertiesAllCommand); });
    // Every property of the file's property blocks has its row, by its label.
    int labels = 0;
    for (const std::string& column : columns) {
        const std::size_t colon = column.find(": ");
        if (colon == std::string::npos || column.rfind("Component", 0) == 0)
            continue;
        std::string label = column.substr(colon + 2);
        label = label.substr(0, label.find_first_of(" ", label.find(' ') + 1));
        EXPECT_NE(shown.find(label), std::string::npos) << column << "\n" << shown;
        ++labels;
    }
    EXPECT_GE(labels, 30);
    // The temperature rows (one per block of four streams) give each stream's temperature as
    // the file does.
    std::istringstream lines(shown);
    std::string row;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Temperature F", line.find_first_not_of(' ')) == line.find_first_not_of(' '))
            row += line + " \n";
    ASSERT_FALSE(row.empty()) << shown;
    for (const auto& [id, t] : temperatures)
        EXPECT_NE(row.find(" " + t + " "), std::string::npos)
            << "stream " << id << " at " << t << " F\n"
            << row;
}

TEST_F(JobEditing, ResultCommandsWriteWhatTheirReportsWrite)
{
    open();
    // The input check's warnings are answered with Yes: the run goes on.
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    command(tav::RunAllCommand);
    auto engineIds = [](void (*get)(short**, short*)) {
        short* ids = nullptr;
        short n = 0;
        get(&ids, &n);
        std::vector<short> list(ids, ids + n);
        dfree(ids);
        return list;
    };
    const std::vector<short> all = engineIds(&Get_All_Stream_Ids);
    const std::vector<short> feeds = engineIds(&Get_Feed_Stream_Ids);
    const std::vector<short> products = engineIds(&Get_Product_Stream_Ids);
    // Light ends: the feed 1; the drum's vapour 4 and the column's products 8 and 9 leave it.
    EXPECT_EQ(feeds, (std::vector<short> {1}));
    EXPECT_EQ(products, (std::vector<short> {4, 8, 9}));
    auto compositions = [](std::vector<short> ids) {
        return [ids]() mutable { view_streams(short(ids.size()), ids.data()); };
    };
    auto properties = [](std::vector<short> ids) {
        return [ids]() mutable { proptab(ids.data(), short(ids.size()), 4); };
    };
    const std::vector<std::pair<unsigned, std::function<void()>>> commands = {
        {tav::CompositionsAllCommand, compositions(all)},
        {tav::CompositionsFeedCommand, compositions(feeds)},
        {tav::CompositionsProductCommand, compositions(products)},
        {tav::PropertiesAllCommand, properties(all)},
        {tav::PropertiesFeedCommand, properties(feeds)},
        {tav::PropertiesProductCommand, properties(products)},
        {tav::TopologyCommand,
         [] {
             pr_topo();
             pr_conn();
         }},
        {tav::ThermodynamicsViewCommand, &view_thermodynamics},
        {tav::ConvergenceViewCommand, &pr_conv},
    };
    std::set<std::string> texts;
    for (const auto& [id, printout] : commands) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(frame().IsCommandEnabled(id));
        const std::string shown = nextView([&, shownId = id] { command(shownId); });
        EXPECT_NE(shown.find_first_not_of(" \n"), std::string::npos) << "an empty view";
        EXPECT_EQ(shown, expectedView(printout));
        texts.insert(shown);
    }
    EXPECT_EQ(texts.size(), commands.size()); // each command writes its own view

    // The picked stream and the picked unit: the stream views of the one stream, the views of
    // the unit's streams and the unit's results.
    click(onStream(4));
    ASSERT_FALSE(view()->GetSelection()->IsEmpty());
    EXPECT_EQ(nextView([&] { command(tav::CompositionsPickedCommand); }),
              expectedView(compositions({4})));
    EXPECT_EQ(nextView([&] { command(tav::PropertiesPickedCommand); }),
              expectedView(properties({4})));
    // The right-button menu of a stream in Simulation mode.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(onStream(4)),
                      view()->mapToGlobal(QPointF(onStream(4))), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view(), &right);
    QMenu* menu = view()->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    QAction* viewComposition = nullptr;
    QAction* lineSizing = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        items.push_back(a->text().toStdString());
        if (a->data().toUInt() == tav::ViewCompositionCommand)
            viewComposition = a;
        if (a->data().toUInt() == tav::StreamLineSizingCommand)
            lineSizing = a;
    }
    EXPECT_EQ(items,
              (std::vector<std::string> {"&Edit Stream", "&View Composition", "View &Properties",
                                         "&Line Sizing", "&Orifice Sizing", "&Control Valve Sizing",
                                         "Plo&t Properties", "Specify relative humidity",
                                         "Copy from another job", "&Redraw", "&Select All"}));
    ASSERT_NE(viewComposition, nullptr);
    EXPECT_EQ(nextView([&] { viewComposition->trigger(); }), expectedView(compositions({4})));
    // Line Sizing sizes the picked stream's line, as the Sizing menu's Pipes does.
    ASSERT_NE(lineSizing, nullptr);
    EXPECT_TRUE(lineSizing->isEnabled());
    // Its form asks for the streams: stream 4.
    tav::headlessFormRunner().queue({"SELS", {{7001, "0"}, {7002, "4"}}, 1});
    const std::string sized = nextView([&] { lineSizing->trigger(); });
    tav::headlessFormRunner().queue({"SELS", {{7001, "0"}, {7002, "4"}}, 1});
    // (The job sets no allowed drop: the sizing says so for the stream.)
    EXPECT_NE(sized.find("Stream 4: line sizing"), std::string::npos) << sized;
    EXPECT_EQ(sized, nextView([&] { command(40130); }));
    menu->close();
    settle();

    click(onUnit(3));
    // The right-button menu of a unit in Simulation mode.
    QMouseEvent onDrum(QEvent::MouseButtonPress, QPointF(onUnit(3)),
                       view()->mapToGlobal(QPointF(onUnit(3))), Qt::RightButton, Qt::RightButton,
                       Qt::NoModifier);
    QApplication::sendEvent(view(), &onDrum);
    ASSERT_NE(view()->GetContextMenu(), nullptr);
    items.clear();
    QAction* towerProfile = nullptr;
    for (QAction* a : view()->GetContextMenu()->actions())
        if (!a->isSeparator()) {
            items.push_back(a->text().toStdString());
            if (a->data().toUInt() == tav::UnitViewTowerProfileCommand)
                towerProfile = a;
        }
    EXPECT_EQ(items, (std::vector<std::string> {
                         "&Edit Unit Op Data", "&Run This Unit Op", "&Edit Unit Op Streams",
                         "Copy data from another job", "&View Stream Composition",
                         "View Stream &Properties", "&Plot Tower Profile", "Plot &Heat Curve",
                         "View &Tower Profile", "Re&draw", "&Select All"}));
    // The tower profile view is offered for a tower alone, not for a drum.
    ASSERT_NE(towerProfile, nullptr);
    EXPECT_FALSE(towerProfile->isEnabled());
    view()->GetContextMenu()->close();
    settle();
    std::vector<short> drumStreams;
    {
        short* ids = nullptr;
        short n = 0;
        Get_Unit_Stream_Ids(3, &ids, &n);
        drumStreams.assign(ids, ids + n);
        dfree(ids);
    }
    EXPECT_EQ(std::set<short>(drumStreams.begin(), drumStreams.end()), (std::set<short> {3, 4, 5}));
    EXPECT_EQ(nextView([&] { command(tav::CompositionsUnitCommand); }),
              expectedView(compositions(drumStreams)));
    EXPECT_EQ(nextView([&] { command(tav::PropertiesUnitCommand); }),
              expectedView(properties(drumStreams)));
    EXPECT_EQ(nextView([&] { command(tav::UnitResultsCommand); }), expectedView([] {
                  short drum[] = {3};
                  prneqp(1, drum, 4);
              }));
}

TEST_F(JobEditing, ReportsOpenInTheProgramsOwnViewWhenNoViewerProgramIsSet)
{
    open();
    // A fresh installation names no viewer programs.
    ASSERT_STREQ(ViewWinWordPath, "");
    ASSERT_STREQ(ViewWordPadPath, "");
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    command(tav::RunAllCommand);
    tav::setFormRunner(nullptr);
    auto reportViews = [this] {
        std::vector<tav::app::ReportView*> views;
        for (QMdiSubWindow* child : frame().GetMDIArea()->subWindowList())
            if (auto* v = dynamic_cast<tav::app::ReportView*>(child))
                views.push_back(v);
        return views;
    };
    boxes.texts.clear();
    const unsigned commands[] = {tav::CompositionsAllCommand, tav::TopologyCommand,
                                 tav::ThermodynamicsViewCommand, tav::ConvergenceViewCommand,
                                 tav::JobNoteCommand};
    std::set<std::string> files;
    for (unsigned id : commands) {
        SCOPED_TRACE(id);
        const std::size_t before = reportViews().size();
        command(id);
        const std::vector<tav::app::ReportView*> views = reportViews();
        ASSERT_EQ(views.size(), before + 1) << "no report view opened";
        tav::app::ReportView* shown = views.back();
        EXPECT_EQ(frame().GetMDIArea()->activeSubWindow(), shown);
        // The view shows the whole report file of the job, as written.
        EXPECT_EQ(shown->path().rfind(folder + "/", 0), 0u) << shown->path();
        std::string written;
        ASSERT_TRUE(tav::readFile(shown->path(), written));
        EXPECT_EQ(shown->text()->toPlainText().toStdString(), written);
        EXPECT_TRUE(shown->text()->isReadOnly());
        if (id != tav::JobNoteCommand) {
            EXPECT_NE(written.find("TAVRINO"), std::string::npos) << written.substr(0, 400);
        }
        files.insert(shown->path());
    }
    EXPECT_EQ(files.size(), std::size(commands));
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
    // The job note again: its view comes to the front, read anew, and no second one opens.
    const std::size_t open = reportViews().size();
    tav::app::ReportView* note = reportViews().back();
    ASSERT_TRUE(tav::writeFileAtomic(note->path(), "Feed from tank 3\n"));
    frame().GetMDIArea()->setActiveSubWindow(reportViews().front());
    command(tav::JobNoteCommand);
    EXPECT_EQ(reportViews().size(), open);
    EXPECT_EQ(frame().GetMDIArea()->activeSubWindow(), note);
    EXPECT_EQ(note->text()->toPlainText().toStdString(), "Feed from tank 3\n");
    // A viewer program named in the settings is started instead, with the file.
    const std::string viewer = home.writeFile("viewer.sh", "#!/bin/sh\necho \"$1\" > \"" +
                                                               home.path() + "/viewed.txt\"\n");
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    std::snprintf(ViewWordPadPath, sizeof ViewWordPadPath, "%s", viewer.c_str());
    command(tav::JobNoteCommand);
    ViewWordPadPath[0] = '\0';
    std::string viewed;
    for (int i = 0; i < 200 && !tav::readFile(home.path() + "/viewed.txt", viewed); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(viewed, note->path() + "\n");
    EXPECT_EQ(reportViews().size(), open);
}

TEST_F(JobEditing, NewJobBuiltFromTheDatabankAndThePaletteReportsAsTheSameJobWithoutTheWindow)
{
    const std::string jobs = home.path() + "/jobs";
    tav::writeProfileString("VQ5Directory", "DataFileDirectory", jobs.c_str());
    // File > New Job, named as typed.
    ASSERT_EQ(
        tav::test::runWithDialogs([this] { frame().OnCommand(57600); }, {typeFileName("WINJOB")}),
        0u);
    settle();
    ASSERT_NE(job(), nullptr);
    ASSERT_STREQ(infile, "WINJOB");
    // Components: methane, propane and n-pentane, each found with the picker's search and added.
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    boxes.answers.assign(4, QMessageBox::Yes);
    // The job's data are given in Simulation mode.
    command(tav::ModeSimulationCommand);
    ASSERT_TRUE(frame().IsCommandEnabled(40067));
    const tav::test::DialogStep pick = [](QWidget* modal) {
        auto* picker = dynamic_cast<tav::gui::CompPicker*>(modal);
        if (!picker)
            return false;
        for (const char* name : {"methane", "propane", "n-pentane"}) {
            picker->searchBox()->setText(name);
            picker->press("SearchBtn");
            picker->press("AddBtn");
        }
        QTimer::singleShot(0, picker, [picker] { picker->press("OkBtn"); });
        return true;
    };
    EXPECT_EQ(tav::test::runWithDialogs([this] { frame().OnCommand(40067); }, {pick}), 0u);
    settle();
    tav::setFormRunner(nullptr);
    ASSERT_EQ(nc, 3);
    EXPECT_EQ((std::vector<short>(idcom, idcom + 3)), (std::vector<short> {2, 4, 34}));
    // The models proposed for the components and taken: Soave-Redlich-Kwong for both.
    EXPECT_EQ(runner.forms, (std::vector<std::string> {"KHEXP.my", "KVAL.my"}));

    // The flowsheet from the palette: feed, compressor (unit 1), heat exchanger (2) and column
    // (3), the column's distillate and bottoms as products; streams 1 to 5 in drawing order.
    command(tav::ModeFlowsheetCommand);
    const std::pair<const char*, QPoint> tiles[] = {
        {"Feed", {80, 300}},    {"Compressor", {250, 300}}, {"Heat exchanger", {430, 300}},
        {"Column", {620, 300}}, {"Product", {820, 150}},    {"Product", {820, 480}},
    };
    for (const auto& [tile, at] : tiles) {
        paletteTile(tile);
        click(at);
    }
    DI_SymbolComp* feed = namedSymbol(*job(), "FEED");
    DI_SymbolComp* compressor = namedSymbol(*job(), "compressor");
    DI_SymbolComp* exchanger = namedSymbol(*job(), "heat_exchanger");
    DI_SymbolComp* column = namedSymbol(*job(), "shortcut_column");
    DI_SymbolComp* top = namedSymbol(*job(), "PRODUCT", 0);
    DI_SymbolComp* bottom = namedSymbol(*job(), "PRODUCT", 1);
    ASSERT_TRUE(feed && compressor && exchanger && column && top && bottom);
    EXPECT_EQ(drawn(XGet_Flowsheet_Unit_IDs), (std::set<short> {1, 2, 3}));
    joinPins(namedPin(feed, "OUT"), namedPin(compressor, "IN"));
    joinPins(namedPin(compressor, "OUT"), namedPin(exchanger, "IN1"));
    joinPins(namedPin(exchanger, "OUT1"), namedPin(column, "IN"));
    joinPins(namedPin(column, "TOP"), namedPin(top, "IN"));
    joinPins(namedPin(column, "BOT"), namedPin(bottom, "IN"));
    EXPECT_EQ(drawn(XGet_Flowsheet_Stream_IDs), (std::set<short> {1, 2, 3, 4, 5}));
    EXPECT_TRUE(frame().grab().save(QString(TAV_PROGRAM_DIR) + "/../app-new-job-drawn.png"));
    command(tav::ModeSimulationCommand);
    expectAgreement({1, 2, 3});

    // The feed typed into the stream grid: 100 F, 50 psia, 30, 50 and 20 lbmol/h.
    std::vector<std::string> labels;
    onStreamGrid([&](tav::gui::StreamEditorDlg& grid) {
        QTableWidget* table = grid.table();
        for (int r = 0; r < table->rowCount(); ++r)
            labels.push_back(table->verticalHeaderItem(r)->text().toStdString());
        typeCell(grid, tav::TemperatureRow, 0, "100");
        typeCell(grid, tav::PressureRow, 0, "50");
        const char* flows[] = {"30", "50", "20"};
        for (int i = 0; i < 3; ++i)
            typeCell(grid, tav::FirstFlowRow + i, 0, flows[i]);
        pressGridButton(grid, QDialogButtonBox::Ok);
    });
    doubleClick(onStream(1));
    settle();
    EXPECT_EQ(labels, (std::vector<std::string> {"Label", "Temperature [F]", "Pressure [psia]",
                                                 "Vapor mole fraction", "Total flowRate [lbmol/h]",
                                                 "Methane [lbmol/h]", "Propane [lbmol/h]",
                                                 "N-pentane [lbmol/h]"}));
    // The forms, in the job's units: the compressor to 400 psia at 75 % efficiency, the
    // exchanger's outlet at 40 F, the column at 390 psia (5 psi drop) with 98 % of the propane
    // and 2 % of the n-pentane overhead and 1.3 times the minimum reflux.
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().clear();
    const std::vector<std::pair<int, tav::HeadlessFormRunner::Step>> forms = {
        {1, {"COMP", {{6001, "0"}, {6002, "400"}, {6004, "0.75"}}, 1}},
        {2, {"HTX1", {{6003, "40"}}, 1}},
        {3,
         {"SHOR",
          {{6001, "2"},
           {6002, "2"},
           {6003, "0.98"},
           {6004, "3"},
           {6005, "0.02"},
           {6006, "1"},
           {6007, "1.3"},
           {6014, "390"},
           {6020, "5"}},
          1}},
    };
    for (const auto& [id, step] : forms) {
        tav::headlessFormRunner().queue(step);
        boxes.answers.assign(4, QMessageBox::Yes);
        doubleClick(onUnit(id));
        settle();
    }
    tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
    command(tav::RunAllCommand);
    tav::setFormRunner(nullptr);
    SBUFFER window[6] {};
    for (short id = 1; id <= 5; ++id)
        Get_Stream_Rec(&window[id], id);
    // Results > Stream Compositions > All: the report in the program's own view.
    auto compositions = [this]() -> std::string {
        const std::size_t before = frame().GetMDIArea()->subWindowList().size();
        command(tav::CompositionsAllCommand);
        auto* shown = dynamic_cast<tav::app::ReportView*>(frame().GetMDIArea()->activeSubWindow());
        EXPECT_EQ(frame().GetMDIArea()->subWindowList().size(), before + 1);
        if (!shown)
            return "(no report view)";
        // The page headings name the job and the time of the run.
        std::istringstream in(shown->text()->toPlainText().toStdString());
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.find("JOB") == std::string::npos && line.find("Page") == std::string::npos &&
                line.find("TAVRINO") == std::string::npos)
                kept += line + "\n";
        return kept;
    };
    const std::string shown = compositions();
    // By hand: the column sends 98 % of the 50 lbmol/h of propane and 2 % of the 20 lbmol/h of
    // n-pentane overhead with all the methane: 30 + 49 + 0.4 = 79.4 lbmol/h; the bottoms 0.6 +
    // 20 = 20.6 lbmol/h less the methane's trace; the exchanger's outlet at 40 F = 499.67 R.
    EXPECT_NEAR(window[4].comp_flow[1], 49.0f, 1e-3f);
    EXPECT_NEAR(window[4].comp_flow[2], 0.4f, 1e-4f);
    EXPECT_NEAR(window[4].total_flow, 79.4f, 1e-3f);
    EXPECT_NEAR(window[5].total_flow, 20.6f, 1e-3f);
    EXPECT_NEAR(window[3].temperature, 499.67f, 0.01f);
    EXPECT_NEAR(window[2].pressure, 400.0f, 1e-3f);
    EXPECT_NEAR(window[4].pressure, 390.0f, 1e-3f);
    EXPECT_NEAR(window[5].pressure, 395.0f, 1e-3f);
    // The report's mass flows: the molar masses of methane, propane and n-pentane (16.043,
    // 44.096, 72.149 g/mol; CRC Handbook) times the feed's flows.
    EXPECT_NE(shown.find("Methane                  481.2"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Propane                 2204.7"), std::string::npos) << shown;
    EXPECT_NE(shown.find("N-pentane               1442.9"), std::string::npos) << shown;
    // The window as the user sees it: the flowsheet drawn and the report in front.
    EXPECT_TRUE(frame().grab().save(QString(TAV_PROGRAM_DIR) + "/../app-new-job.png"));
    command(57603);
    closeWindow();

    // The same job written by tavjob (its parameters in internal units: 40 F = 499.67 R) and run
    // with VQ5 /R, then opened: the same stream report.
    const std::string same = writeJob(
        "SAMEJOB", "components 2 4 34\nmodel 3 3\nstream 1 T 100F P 50 flows 30 50 20\n"
                   "unit 1 COMP in 1 out 2 set 2=0 3=400 5=0.75\n"
                   "unit 2 HTXR in 2 out 3 set 4=499.67\n"
                   "unit 3 SHOR in 3 out 4 5 set 2=2 3=2 4=0.98 5=3 6=0.02 7=1 8=1.3 15=390 "
                   "21=5\n");
    ASSERT_EQ(vq5("\"" + same + "\" /R"), 0) << fileBytes(home.path() + "/vq5.log");
    for (short id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        const SBUFFER batch = fileRecord<SBUFFER>(jobs + "/SAMEJOB/SAMEJOB.STR", id);
        EXPECT_GT(batch.total_flow, 1.0f);
        EXPECT_NEAR(window[id].temperature, batch.temperature, 0.01f);
        EXPECT_NEAR(window[id].pressure, batch.pressure, 0.01f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(window[id].comp_flow[i], batch.comp_flow[i], 1e-4f * batch.total_flow)
                << "component " << i;
    }
    ASSERT_TRUE(frame().OpenJobFile(same));
    settle();
    EXPECT_EQ(compositions(), shown);
}

TEST_F(JobEditing, StreamsFollowAMovedSymbolInHorizontalAndVerticalPieces)
{
    ASSERT_TRUE(frame().OpenJobFile(writeJob("MOVEJOB", "components 2 3 4 6\nmodel 3 3\n")));
    settle();
    command(tav::ModeFlowsheetCommand);
    DI_SymbolComp* drum = drawFlashFromPalette();
    ASSERT_NE(drum, nullptr);
    // The drum dragged with the select tool.
    paletteTile("Select");
    const CRect before = drum->GetBoundingRect();
    const QPoint from = onUnit(1), to = from + QPoint(40, 90);
    drag(from, to);
    const CRect after = drum->GetBoundingRect();
    ASSERT_NE(after.top, before.top) << "the drum did not move";
    const std::unique_ptr<DI_Selection> children(job()->GetComponent()->GetChildren());
    int links = 0;
    for (POSITION pos = children->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos));
        if (!link)
            continue;
        ++links;
        SCOPED_TRACE(userId(link));
        const std::vector<CPoint> v = link->GetVertices();
        ASSERT_GE(v.size(), 2u);
        // Both ends stay on their pins.
        for (const auto& [pin, end] :
             {std::pair {link->GetSource(), v.front()}, std::pair {link->GetTarget(), v.back()}}) {
            ASSERT_TRUE(pin && pin->GetGraphic());
            float x = 0, y = 0;
            pin->GetGraphic()->GetCenter(x, y);
            EXPECT_NEAR(end.x, x, 1.0);
            EXPECT_NEAR(end.y, y, 1.0);
        }
        // Every piece runs horizontally or vertically.
        for (std::size_t k = 1; k < v.size(); ++k)
            EXPECT_TRUE(v[k].x == v[k - 1].x || v[k].y == v[k - 1].y)
                << "piece " << k << " from (" << v[k - 1].x << ", " << v[k - 1].y << ") to ("
                << v[k].x << ", " << v[k].y << ")";
    }
    EXPECT_EQ(links, 3);
}

TEST_F(JobEditing, DatabankCommandsImportANeutralFileAndEstimateANewComponent)
{
    open();
    PPDataBase* db = GetCOMPDB();
    ASSERT_NE(db, nullptr);
    const unsigned first = db->GetNextCompID(0);
    // Components, Databank, Import Neutral File: the file named in its form is read and its
    // component stored under the next free user id (n-pentane's constants, kelvin and kPa).
    const std::string file = home.writeFile("jobs/PENTANE.NF", "STRC\nNAME Pentane NF\nWM 72.15\n"
                                                               "TC 1 469.7\nPC 5 3370\nENDC\n");
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"NFIMPORT", {{8001, file}}, 1});
    command(tav::ImportNeutralFileCommand);
    ASSERT_FALSE(runner.forms.empty());
    EXPECT_EQ(runner.forms.front(), "NFIMPORT.my");
    ASSERT_TRUE(db->ComponentExists(first)) << "nothing stored";
    EXPECT_EQ(db->GetCompName(first), "Pentane NF");
    EXPECT_NE(std::find_if(boxes.texts.begin(), boxes.texts.end(),
                           [](const std::string& t) {
                               return t.find("successfully loaded and saved") != std::string::npos;
                           }),
              boxes.texts.end());

    // Components, Databank, New Component: a petroleum fraction of normal boiling point 671.67 R
    // and specific gravity 0.75, confirmed, is stored under the next id; the component data editor
    // then opens on it (its menu left at once).
    runner.forms.clear();
    tav::headlessFormRunner().queue(
        {"NEWC", {{8001, "Cut 212F"}, {6003, "671.67"}, {6004, "0.75"}, {7006, "0"}}, 1});
    tav::headlessFormRunner().queue({"CORRX", {}, 1});
    boxes.answers = {QMessageBox::Yes};
    command(tav::NewComponentCommand);
    tav::setFormRunner(nullptr);
    EXPECT_EQ(runner.forms, (std::vector<std::string> {"NEWC.my", "CORRX.my", "@CM00.my"}));
    ASSERT_TRUE(db->ComponentExists(first + 1)) << "nothing stored";
    float mw = 0.0f, tc = 0.0f;
    ASSERT_EQ(DB_Get_Comp_MwTc(static_cast<short>(first + 1), &mw, &tc), 1);
    EXPECT_GT(tc, 671.67f) << "the critical temperature lies above the boiling point";
    EXPECT_GT(mw, 80.0f);
    EXPECT_LT(mw, 120.0f) << "a 100 C cut of gravity 0.75 weighs about 100";
}

/// The text of unit 1's side file of that kind in the open job.
std::string unitFileText(const char* kind)
{
    std::string text;
    if (std::FILE* f = KVDIRfopen(1, kind, "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

/// The numbers of a reaction file, in order.
std::vector<double> reactionNumbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> v;
    for (double x = 0; in >> x;)
        v.push_back(x);
    return v;
}

TEST_F(JobEditing, EquilibriumReactionsEditedOneFormAReactionWithAMoveToTheThird)
{
    // CO, H2, methanol (positions 1 to 3): CO + 2 H2 -> CH3OH, key CO, conversion 0.5. IUPAC
    // atomic weights (C 12.011, H 1.008, O 15.999): 28.010 + 2 x 2.016 = 32.042, balanced.
    auto reaction = [](const char* h2, const char* heat) {
        return std::string("3 1 ") + heat + " 0 0 0 0 0.5 0\n1 -1 0\n2 " + h2 + " 0\n3 1 0\n";
    };
    std::string five;
    for (int r = 0; r < 5; ++r)
        five += reaction("-2", "0");
    home.writeFile("reactions.R", five);
    openNewJob("EDITRX", "components 48 1 117\nmodel SRK SRK\n"
                         "stream 1 T 900 P 735 flows 10 20 0\n"
                         "unit 1 EREA in 1 out 2 set 2=2 3=0 5=900 7=1 8=0 9=5\n"
                         "unitfile 1 R reactions.R\n");
    tav::setFormRunner(nullptr);
    auto& runner = tav::headlessFormRunner();
    runner.clear();
    runner.queue({"", {}, 1}); // the reactor's form confirmed as it is
    // Reaction 1: a move to reaction 3; reaction 3: 3 H2; reaction 4: a heat of reaction, then
    // leave (reaction 5 is not shown).
    runner.queue({"", {{7069, "1"}, {7070, "3"}}, 1});
    runner.queue({"", {{6013, "-3"}}, 1});
    runner.queue({"", {{6002, "-1000"}, {7069, "2"}}, 1});
    boxes.answers.assign(4, QMessageBox::Yes);
    doubleClick(onUnit(1));
    settle();
    std::vector<std::string> forms;
    for (const std::string& path : runner.shown())
        forms.push_back(path.substr(path.find_last_of('/') + 1));
    runner.clear();
    // The input check that follows reports the third reaction's imbalance (CO + 3 H2 ->
    // CH3OH: 2.016 more reactant mass, beyond 0.5) in its message window.
    EXPECT_EQ(forms,
              (std::vector<std::string> {"EREA.my", "ERXN.my", "ERXN.my", "ERXN.my", "MSGWIN.my"}));

    // The file the editor wrote holds what the job tool writes for the same reactions.
    const std::string edited = unitFileText("R");
    const std::string expected = reaction("-2", "0") + reaction("-2", "0") + reaction("-3", "0") +
                                 reaction("-2", "-1000") + reaction("-2", "0");
    home.writeFile("expected.R", expected);
    openNewJob("EXPECTRX", "components 48 1 117\nmodel SRK SRK\n"
                           "stream 1 T 900 P 735 flows 10 20 0\n"
                           "unit 1 EREA in 1 out 2 set 2=2 3=0 5=900 7=1 8=0 9=5\n"
                           "unitfile 1 R expected.R\n");
    const std::string written = unitFileText("R");
    EXPECT_EQ(reactionNumbers(edited), reactionNumbers(written)) << edited << "\n" << written;

    // The job runs as a user's batch run does (once the window has let go of it): its check
    // finds no error, the reactor is calculated, and the unbalanced third reaction fails it by
    // the element it does not keep (6 H atoms used, 4 made).
    closeWindow();
    const int status = vq5("/R \"" + home.path() + "/jobs/EXPECTRX\"");
    std::string log;
    tav::readFile(home.path() + "/vq5.log", log);
    EXPECT_NE(status, 4) << log;
    EXPECT_NE(log.find("Calc. unit    1 EREA"), std::string::npos) << log;
    EXPECT_NE(log.find("reaction 3 uses 6 atoms of H a mole of reaction and makes 4"),
              std::string::npos)
        << log;
}

TEST_F(JobEditing, KineticReactionsEditedOneFormAReactionWithAMoveToTheThird)
{
    // Five reactions CO + 2 H2 -> CH3OH written by the job tool; the editor changes the third
    // (pre-exponential factor 2.5, 3 H2) and the fourth (activation energy 100), then leaves.
    auto job = [](const std::string& name, const std::array<std::string, 5>& reactions) {
        std::string text = "components 48 1 117\nmodel SRK SRK\n"
                           "stream 1 T 900 P 735 flows 10 20 0\n"
                           "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=30 17=1e-9\n";
        for (const std::string& r : reactions)
            text += "reaction 1 " + r + "\n";
        return std::make_pair(name, text);
    };
    const std::string same = "A 1.5 E 0 nu 1=-1 2=-2 3=1";
    const auto [name, text] = job("KINRX", {same, same, same, same, same});
    openNewJob(name, text);
    auto& runner = tav::headlessFormRunner();
    tav::setFormRunner(nullptr);
    runner.clear();
    runner.queue({"", {}, 1}); // the reactor's form confirmed as it is
    runner.queue({"", {{7070, "1"}, {7071, "3"}}, 1});
    runner.queue({"", {{6001, "2.5"}, {6013, "-3"}}, 1});
    runner.queue({"", {{6002, "100"}, {7070, "2"}}, 1});
    boxes.answers.assign(4, QMessageBox::Yes);
    doubleClick(onUnit(1));
    settle();
    std::vector<std::string> forms;
    for (const std::string& path : runner.shown())
        forms.push_back(path.substr(path.find_last_of('/') + 1));
    runner.clear();
    // The input check after the editing warns of the third reaction, which no longer balances
    // in mass (3 H2 leave 2.016 over): its message window follows the forms.
    EXPECT_EQ(forms,
              (std::vector<std::string> {"KREA.my", "krxn.my", "krxn.my", "krxn.my", "MSGWIN.my"}));
    const std::string edited = unitFileText("U");

    const auto [expectedName, expectedText] = job(
        "KINEXP", {same, same, "A 2.5 E 0 nu 1=-1 2=-3 3=1", "A 1.5 E 100 nu 1=-1 2=-2 3=1", same});
    openNewJob(expectedName, expectedText);
    const std::string written = unitFileText("U");
    EXPECT_EQ(reactionNumbers(edited), reactionNumbers(written)) << edited << "\n" << written;
}

// A plug-flow tube on a temperature profile (thermal mode 4), written by the job tool at 576 R
// along its 10 ft: after the reactor's form and the reaction's form, the editor shows the
// profile form "KRTP", where the user enters 0 and 10 ft at 140 F (599.67 R); the reaction file
// holds the new profile, and the job's batch run takes the whole tube to 599.67 R.
TEST_F(JobEditing, TubeTemperatureProfileEditedInItsForm)
{
    openNewJob("PROFILE", "components 48 1 117\nmodel SRK SRK\n"
                          "stream 1 T 900 P 735 flows 10 20 0\n"
                          "unit 1 KREA in 1 out 2 set 2=2 3=1 4=4 9=30 15=10 17=1e-5\n"
                          "reaction 1 A 1.5 E 0 nu 1=-1 2=-2 3=1\nprofile 1 0 576 10 576\n");
    auto& runner = tav::headlessFormRunner();
    tav::setFormRunner(nullptr);
    runner.clear();
    runner.queue({"", {}, 1});            // the reactor's form confirmed as it is
    runner.queue({"", {{7070, "2"}}, 1}); // the reaction's form: leave
    runner.queue({"", {{6001, "0"}, {6021, "140"}, {6002, "10"}, {6022, "140"}}, 1});
    boxes.answers.assign(4, QMessageBox::Yes);
    doubleClick(onUnit(1));
    settle();
    std::vector<std::string> forms;
    for (const std::string& path : runner.shown())
        forms.push_back(path.substr(path.find_last_of('/') + 1));
    runner.clear();
    EXPECT_EQ(forms, (std::vector<std::string> {"KREA.my", "krxn.my", "KRTP.my"}));
    // The profile lines of the file: two points, positions as entered, temperatures in R.
    const std::vector<double> numbers = reactionNumbers(unitFileText("U"));
    ASSERT_GE(numbers.size(), 5u);
    const std::vector<double> tail(numbers.end() - 5, numbers.end());
    EXPECT_EQ(tail[0], 2.0);
    EXPECT_NEAR(tail[1], 0.0, 1e-9);
    EXPECT_NEAR(tail[2], 599.67, 1e-3);
    EXPECT_NEAR(tail[3], 10.0, 1e-6);
    EXPECT_NEAR(tail[4], 599.67, 1e-3);

    // Cancelled, the form keeps the profile as it was.
    runner.queue({"", {}, 1});
    runner.queue({"", {{7070, "2"}}, 1});
    runner.queue({"", {{6021, "200"}}, 0});
    boxes.answers.assign(4, QMessageBox::Yes);
    doubleClick(onUnit(1));
    settle();
    runner.clear();
    const std::vector<double> kept = reactionNumbers(unitFileText("U"));
    EXPECT_EQ(std::vector<double>(kept.end() - 5, kept.end()), tail);

    closeWindow();
    const std::string base = home.path() + "/jobs/PROFILE/PROFILE";
    ASSERT_EQ(vq5("/R \"" + base + ".vqx\""), 0);
    EXPECT_NEAR(fileRecord<SBUFFER>(base + ".STR", 2).temperature, 599.67, 1e-2)
        << "the tube's outlet on the profile";
}

// Rates from user expressions (parameter 29 = 1): after the reaction's form the editor says that
// the editor of the expressions is not in this build, and the reaction file is written as
// entered.
TEST_F(JobEditing, UserRateExpressionsOpenTheirSheetAfterTheReactionsForms)
{
    openNewJob("URATES", "components 48 1 117\nmodel SRK SRK\n"
                         "stream 1 T 900 P 735 flows 10 20 0\n"
                         "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=30 17=1e-5 29=1\n"
                         "reaction 1 A 1.5 E 0 nu 1=-1 2=-2 3=1\n");
    // No office: the module's import into the workbook is left to the office tests.
    SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), home.path() + "/no-office");
    auto& runner = tav::headlessFormRunner();
    tav::setFormRunner(nullptr);
    runner.clear();
    runner.queue({"", {}, 1});                           // the reactor's form as it is
    runner.queue({"", {{6001, "2.5"}, {7070, "2"}}, 1}); // the reaction's form: A 2.5, leave
    boxes.answers.assign(4, QMessageBox::Yes);
    SheetAnswers sheets;
    doubleClick(onUnit(1));
    settle();
    runner.clear();
    // After the reaction's form, the rate-expression sheet; OK writes the record and the module
    // file beside the job.
    ASSERT_EQ(sheets.titles, (std::vector<std::string> {"Unit: 1 - User Rate Expressions"}));
    const std::vector<double> numbers = reactionNumbers(unitFileText("U"));
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 2.5), numbers.end());
    auto rates = std::make_unique<UREXPSETTING>();
    ASSERT_TRUE(tav::xls::ReadUserRateSetting(1, *rates));
    EXPECT_STREQ(rates->workbook, "URATESUR.ods");
    EXPECT_STREQ(rates->expressions[0], "RxnRate001 = 0#");
    std::string module;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/URATES/URATESUR.bas", module));
    EXPECT_NE(module.find("Function RxnRate001"), std::string::npos) << module;
}

// ---- performance curves, drive modes, column special input and pasted references ----

/// Runs the unit editor of a double-click on the unit with the forms answered in order (each a
/// set of typed values and an answer) and the grids filled by `fill`; returns the forms shown
/// (without the input check's message window) and the grids as "NAME RxC".
struct EditorScript
{
    std::vector<tav::HeadlessFormRunner::Step> forms;
    std::function<void(tav::QuickSheet&)> fill;
};

std::vector<std::string> shownForms()
{
    std::vector<std::string> names;
    for (const std::string& path : tav::headlessFormRunner().shown()) {
        const std::string name = std::filesystem::path(path).stem().string();
        if (name != "MSGWIN")
            names.push_back(name);
    }
    return names;
}

double streamMass(const SBUFFER& s)
{
    float f[200];
    std::memcpy(f, s.comp_flow, sizeof f);
    return fmass(f);
}

/// The liquid density [lb/ft3] of a stream at its state, by the job's model.
double liquidDensityOf(const SBUFFER& s)
{
    float x[200];
    std::memcpy(x, s.comp_flow, sizeof x);
    double total = 0.0;
    for (int i = 0; i < nc; ++i)
        total += x[i];
    for (int i = 0; i < nc; ++i)
        x[i] = float(x[i] / total);
    float rho = 0.0f;
    ldense(x, s.temperature, s.pressure, &rho);
    return rho;
}

/// The liquid valve equation W = 500 Cv f sqrt(G dP), G = density / 62.43 at the inlet state
/// (ISA-75.01 in lb/h, psi); f = x of a linear valve x open.
double valveEquationFlow(double Cv, double open, const SBUFFER& in, const SBUFFER& out)
{
    const double f = open / 100.0;
    return 500.0 * Cv * f * std::sqrt(liquidDensityOf(in) / 62.43 * (in.pressure - out.pressure));
}

class UnitEditors : public JobEditing
{
protected:
    std::vector<std::string> edit(int id, const EditorScript& script)
    {
        sheetsShown.clear();
        tav::setQuickSheetEditor([&](tav::QuickSheet& s) {
            sheetsShown.push_back(s.name + " " + std::to_string(s.rows) + "x" +
                                  std::to_string(s.cols));
            if (!script.fill)
                return false;
            script.fill(s);
            return true;
        });
        tav::setFormRunner(nullptr);
        auto& runner = tav::headlessFormRunner();
        runner.clear();
        for (const auto& step : script.forms)
            runner.queue(step);
        boxes.answers.assign(8, QMessageBox::Yes);
        boxes.texts.clear();
        doubleClick(onUnit(id));
        settle();
        tav::setQuickSheetEditor({});
        std::vector<std::string> forms = shownForms();
        runner.clear();
        return forms;
    }
    /// Saves the open job, closes its window, runs it with "VQ5 /R", keeps the records the run
    /// stored in the job's files and opens the job again (for its component data).
    void saveRunAndReopen(const std::string& name)
    {
        command(57603);
        closeWindow();
        runAndReopen(name);
    }
    void runAndReopen(const std::string& name)
    {
        const std::string base = home.path() + "/jobs/" + name + "/" + name;
        ASSERT_EQ(vq5("/R \"" + base + ".vqx\""), 0) << fileBytes(home.path() + "/vq5.log");
        ranStreams.clear();
        ranUnits.clear();
        for (short id : fileIds<SBUFFER>(base + ".STR"))
            ranStreams[id] = fileRecord<SBUFFER>(base + ".STR", id);
        for (short id : fileIds<EBUFFER>(base + ".EQS"))
            ranUnits[id] = fileRecord<EBUFFER>(base + ".EQS", id);
        ASSERT_TRUE(frame().OpenJobFile(base + ".vqx"));
        settle();
    }
    /// The records of the last run, as it stored them.
    std::map<short, SBUFFER> ranStreams;
    std::map<short, EBUFFER> ranUnits;
    static SBUFFER streamRecord(short id)
    {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        return s;
    }
    static EBUFFER unitRecord(short id)
    {
        EBUFFER e {};
        Get_Unit_Rec(&e, id);
        return e;
    }
    bool boxShown(const std::string& text) const
    {
        return std::any_of(boxes.texts.begin(), boxes.texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    std::vector<std::string> sheetsShown;
};

// Water at 80 F and 1 atm pumped into a node whose pressure floats; two linear control valves,
// half open (Cv 10 and 5), take the flow from the node to a node held at 20 psia. The pump works
// on one curve entered in its grid: actual flow 100, 250, 400 ft3/h with efficiencies 0.6, 0.75,
// 0.7 and heads 250, 180, 60 ft.
const char* const PressureDrivenNetwork =
    "components 62\nmodel 3 3\nstream 1 T 80F P 14.696psia flows 100\n"
    "unit 1 PUMP in 1 out 2 set 24=2\n"
    "unit 2 NODE in 2 out 3 5 set 25=3 51=3 52=3\n"
    "unit 3 CVAL in 3 out 4 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
    "unit 4 CVAL in 5 out 6 set 3=10 5=0.98 2=5 4=1 11=50 20=1\n"
    "unit 5 NODE in 4 6 out 7 set 2=1 3=20 25=3 26=3 51=4\n";

TEST_F(UnitEditors, PumpCurveFromItsGridAndTheNetworkMadeFlowDrivenInTheConvergenceForm)
{
    const float curve[3][3] = {{100, 0.6f, 250}, {250, 0.75f, 180}, {400, 0.7f, 60}};
    openNewJob("PDNET", PressureDrivenNetwork);
    EXPECT_EQ(edit(1, {{{"", {}, 1}},
                       [&](tav::QuickSheet& s) {
                           for (int r = 0; r < 3; ++r)
                               for (int c = 0; c < 3; ++c)
                                   s.at(r, c) = curve[r][c];
                       }}),
              (std::vector<std::string> {"PUMP"}));
    EXPECT_EQ(sheetsShown, (std::vector<std::string> {"LPERF 40x3"}));
    const std::string edited = unitFileText("PUMP1");
    command(57603);
    closeWindow();
    // The job tool's curve statement writes what the grid wrote.
    openNewJob("PDCURVE", std::string(PressureDrivenNetwork) +
                              "curve 1 pump 100 0.6 250 250 0.75 180 400 0.7 60\n");
    EXPECT_EQ(edited, unitFileText("PUMP1"));
    closeWindow();

    // Pressure-driven: the valves' equations and the node's balance set the flows.
    runAndReopen("PDNET");
    std::array<SBUFFER, 8> pd {};
    for (short id = 1; id <= 7; ++id)
        pd[std::size_t(id)] = ranStreams[id];
    const double W3 = streamMass(pd[3]), W5 = streamMass(pd[5]), W = streamMass(pd[2]);
    EXPECT_NEAR(W3, valveEquationFlow(10, 50, pd[3], pd[4]), 1e-3 * W3) << "valve 3";
    EXPECT_NEAR(W5, valveEquationFlow(5, 50, pd[5], pd[6]), 1e-3 * W5) << "valve 4";
    EXPECT_NEAR(W3 + W5, W, 2e-3 * W) << "the free node's mass balance";
    EXPECT_NEAR(streamMass(pd[1]), W, 1e-4 * W) << "the feed carries the pump's flow";
    EXPECT_NEAR(+pd[4].pressure, 20.0, 1e-3);
    // The pump's point lies on its curve: the head from the pressure rise against the parabola
    // through the three points (Lagrange), at the volumetric flow.
    const double rho = liquidDensityOf(pd[1]), Q = W / rho;
    ASSERT_GT(Q, 100.0);
    ASSERT_LT(Q, 400.0) << "the point lies inside the curve";
    double head = 0.0;
    for (int i = 0; i < 3; ++i) {
        double l = curve[i][2];
        for (int j = 0; j < 3; ++j)
            if (j != i)
                l *= (Q - curve[j][0]) / (curve[i][0] - curve[j][0]);
        head += l;
    }
    EXPECT_NEAR((pd[2].pressure - pd[1].pressure) * 144.0 / rho, head, 0.01 * head);

    // Converted in the convergence form: the mode parameters.
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"CONV", {{7028, "1"}}, 1});
    command(tav::ConvergenceCommand);
    EXPECT_EQ(iauto, 0);
    EXPECT_EQ(unitRecord(1).params[23], 0.0f) << "pump p24";
    EXPECT_NEAR(unitRecord(1).params[1], pd[2].pressure, 1e-4) << "pump outlet pressure p2";
    for (short v : {3, 4})
        EXPECT_EQ(unitRecord(v).params[19], 0.0f) << "valve " << v << " p20";
    const EBUFFER node = unitRecord(2), end = unitRecord(5);
    EXPECT_EQ(node.params[1], 1.0f) << "pressure held";
    EXPECT_EQ(node.params[24], 5.0f);
    EXPECT_EQ(node.params[50], 1.0f) << "the first outlet's flow given";
    EXPECT_NEAR(node.params[37], W3, 1e-3 * W3);
    EXPECT_EQ(node.params[51], 4.0f) << "the last outlet floats";
    EXPECT_EQ(
        (std::array<float, 4> {end.params[1], end.params[24], end.params[25], end.params[50]}),
        (std::array<float, 4> {1, 5, 5, 4}));

    // Flow-driven, the run reproduces the flows and pressures, the valves at the openings
    // that pass their flows (cleared before the run, so that they have to be found): each
    // valve's flow is the given flow, without a warning.
    for (short v : {3, 4}) {
        EBUFFER valve = unitRecord(v);
        valve.params[7] = 0.0f;
        valve.params[10] = 30.0f;
        Put_Unit_Rec(&valve, v);
    }
    saveRunAndReopen("PDNET");
    for (short id = 1; id <= 7; ++id) {
        const SBUFFER& s = ranStreams[id];
        EXPECT_NEAR(+s.pressure, +pd[std::size_t(id)].pressure, 0.01) << "stream " << id;
        EXPECT_NEAR(streamMass(s), streamMass(pd[std::size_t(id)]), 1e-3 * W) << "stream " << id;
    }
    for (short v : {3, 4}) {
        const EBUFFER& valve = ranUnits[v];
        const SBUFFER& in = ranStreams[short(v == 3 ? 3 : 5)];
        const SBUFFER& out = ranStreams[short(v == 3 ? 4 : 6)];
        EXPECT_EQ(valve.run_error, 0) << "valve " << v;
        EXPECT_NEAR(valve.params[7], streamMass(in), 1e-3 * W) << "valve " << v << " flow";
        EXPECT_NEAR(valve.params[10], 50.0, 0.05) << "valve " << v << " opening found";
        EXPECT_NEAR(streamMass(in), valveEquationFlow(v == 3 ? 10 : 5, valve.params[10], in, out),
                    1e-3 * W)
            << "valve " << v;
    }
    closeWindow();
}

TEST_F(UnitEditors, DriveModeConversionRefusedForNodesWithPipesAndInSteadyState)
{
    openNewJob("NODEPIPE", "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                           "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
                           "unit 2 NODE in 2 out 3 set 2=1 3=84 25=3 51=4\n"
                           "unit 3 PIPE in 3 out 4 set 2=1 3=100 4=0.5\n");
    std::vector<EBUFFER> before;
    for (short id : {1, 2, 3})
        before.push_back(unitRecord(id));
    const short mode = iauto;
    for (const auto& [choice, message] : {std::pair {"1", 3720}, std::pair {"2", 3719}}) {
        SCOPED_TRACE(message);
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        tav::headlessFormRunner().queue({"CONV", {{7028, choice}}, 1});
        boxes.texts.clear();
        command(tav::ConvergenceCommand);
        EXPECT_TRUE(boxShown(tav::messageText(short(message))));
        EXPECT_EQ(iauto, mode);
        for (short id : {1, 2, 3})
            EXPECT_EQ(std::memcmp(before[std::size_t(id - 1)].params, unitRecord(id).params,
                                  sizeof before[0].params),
                      0)
                << "unit " << id << " changed";
    }
    closeWindow();
}

/// The stages of a tower's profile file "P": temperature, pressure, then the vapour and liquid
/// component flows.
struct ProfileStage
{
    double T = 0, P = 0;
    std::vector<float> v, l;
};

std::vector<ProfileStage> towerProfile(short unit)
{
    std::vector<ProfileStage> out;
    std::FILE* f = KVDIRfopen(unit, "P", "rb");
    if (!f)
        return out;
    std::vector<float> rec(std::size_t(3 + 2 * nc));
    while (std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size()) {
        ProfileStage s;
        s.T = rec[0];
        s.P = rec[1];
        s.v.assign(rec.begin() + 3, rec.begin() + 3 + nc);
        s.l.assign(rec.begin() + 3 + nc, rec.end());
        out.push_back(s);
    }
    std::fclose(f);
    return out;
}

std::vector<float> moleFractions(const std::vector<float>& flows)
{
    std::vector<float> x(200, 0.0f);
    double total = 0.0;
    for (float f : flows)
        total += f;
    for (std::size_t i = 0; i < flows.size(); ++i)
        x[i] = float(flows[i] / total);
    return x;
}

// A deethaniser (methane, ethane, propane, n-butane; 10 stages, feed on 5, reflux ratio 2.5)
// given a Murphree vapour efficiency of 0.7 on stages 2 to 9 in the special-input grid. Each of
// those stages then meets y = E K x + (1 - E) y(below), K by the job's model at the stage's
// temperature and pressure, evaluated here; with E = 1 the same stages would not hold.
TEST_F(UnitEditors, TowerEfficienciesFromTheGridAreTheOnesItConvergesTo)
{
    const double E = 0.7;
    openNewJob("EFFTOWER", "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                           "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 "
                           "17=2.5 21=4 22=70 108=1\n");
    EXPECT_EQ(edit(1, {{{"", {}, 1}},
                       [&](tav::QuickSheet& s) {
                           for (int r = 0; r < 8; ++r) {
                               s.at(r, 0) = float(r + 2);
                               s.at(r, 1) = float(E);
                           }
                       }}),
              (std::vector<std::string> {"TOWR"}));
    EXPECT_EQ(sheetsShown, (std::vector<std::string> {"OEFF 20x2"}));
    EXPECT_EQ(unitFileText("OEFF").substr(0, 30), "2 7.000000e-01\n3 7.000000e-01\n");
    saveRunAndReopen("EFFTOWER");
    ASSERT_EQ(ranUnits[1].run_error, 0) << fileBytes(home.path() + "/vq5.log");
    const std::vector<ProfileStage> st = towerProfile(1);
    ASSERT_EQ(st.size(), 10u);
    double worst = 0.0, atOne = 0.0;
    for (std::size_t j = 1; j <= 8; ++j) {
        std::vector<float> x = moleFractions(st[j].l), y = moleFractions(st[j].v);
        const std::vector<float> below = moleFractions(st[j + 1].v);
        std::vector<float> K(200, 1.0f);
        MDL_KVL(y.data(), x.data(), st[j].T, st[j].P, K.data(), nullptr);
        for (int i = 0; i < nc; ++i) {
            const double kx = K[std::size_t(i)] * x[std::size_t(i)];
            worst = std::max(
                worst, std::fabs(y[std::size_t(i)] - (E * kx + (1.0 - E) * below[std::size_t(i)])));
            atOne = std::max(atOne, std::fabs(y[std::size_t(i)] - kx));
        }
    }
    EXPECT_LT(worst, 2e-4) << "the stages meet the efficiency entered";
    EXPECT_GT(atOne, 1e-2) << "and not equilibrium";
    closeWindow();
}

// A simultaneous-correction column with one liquid reaction entered in the stage reactions
// editor: n-pentane -> isopentane, first order, k = 9 exp(-2000 / (R T)) 1/h, 10 ft3 on stages 1
// and 10, switched off on the condenser and the reboiler. A first entry of 2 isopentane is
// reported by the stoichiometry check of the menu's reaction forms (72.15 x (2 - 1) of
// 72.15 x 3 is off); corrected to 1 it passes. The file the editor writes holds what the job tool
// writes for the same reaction, and the column run on it makes isopentane from n-pentane mole for
// mole (a feed without isopentane), as the same job written by the job tool does.
TEST_F(UnitEditors, StageReactionsFromTheirEditorAreTheOnesTheColumnRunsWith)
{
    const std::string column =
        "components 5 6 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
        "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 25=5 34=100 52=1\n";
    openNewJob("RXCOL", column);
    auto step = [](std::vector<std::pair<int, std::string>> typed, long answer = 1) {
        return tav::HeadlessFormRunner::Step {"", std::move(typed), answer};
    };
    const std::vector<tav::HeadlessFormRunner::Step> forms = {
        step({}),                         // the column's form as it is
        step({{7001, "1"}, {7008, "1"}}), // one liquid reaction
        step({}),                         // kinetic
        step({{7001, "1"}, {6021, "10"}, {7002, "10"}, {6022, "10"}}),
        step({{6002, "9"},
              {6003, "2000"},
              {7006, "4"},
              {6016, "-1"},
              {6026, "1"},
              {7007, "3"},
              {6017, "2"}}),
        step({}, 4), // the menu: the reactions again, as they are
        step({}),
        step({}, 4), // and again, corrected
        step({{6017, "1"}}),
        step({}, 0), // leave
    };
    EXPECT_EQ(edit(1, {forms,
                       [](tav::QuickSheet& s) {
                           s.at(0, 0) = 1;
                           s.at(0, 1) = 1;
                           s.at(1, 0) = 10;
                           s.at(1, 1) = 1;
                       }}),
              (std::vector<std::string> {"SCDS", "RINT", "RTYPE", "RVOL", "RDISK", "@RD00", "RDISK",
                                         "@RD00", "RDISK", "@RD00"}));
    EXPECT_EQ(sheetsShown, (std::vector<std::string> {"RDRX 10x2"}));
    EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(),
                         std::string("Error: Check reaction stoichiometrics")),
              1)
        << "the unbalanced entry only";
    const std::string edited = unitFileText("W");
    saveRunAndReopen("RXCOL");
    const SBUFFER top = ranStreams[2], bottom = ranStreams[3];
    ASSERT_EQ(ranUnits[1].run_error, 0) << fileBytes(home.path() + "/vq5.log");
    const double made = top.comp_flow[2] + bottom.comp_flow[2];
    const double used = 50.0 - (top.comp_flow[3] + bottom.comp_flow[3]);
    EXPECT_GT(made, 0.1) << "isopentane made";
    EXPECT_NEAR(made, used, 1e-3 * 50.0) << "mole for mole";
    closeWindow();

    const std::string reaction = "1 0 0 0 0 0 0 1 0\n2\n1 10\n10 10\n2\n1 1\n10 1\n"
                                 "9 2000 0 0 0 0 0 0\n2\n4 -1 1 0 0 0\n3 1 0 0 0 0\n";
    home.writeFile("w.txt", reaction);
    openNewJob("RXTOOL", column + "unitfile 1 W w.txt\n");
    EXPECT_EQ(reactionNumbers(edited), reactionNumbers(unitFileText("W"))) << edited;
    closeWindow();
    runAndReopen("RXTOOL");
    EXPECT_NEAR(ranStreams[2].comp_flow[2] + ranStreams[3].comp_flow[2], made, 1e-4 * 50.0);
    closeWindow();
}

// Tray sections on a simultaneous-correction column (two sieve sections) and packed sections on
// a tower (one structured-packing section), entered through their forms: the records read back
// as entered, with the defaults of the fields left alone; opened again, the forms show them.
TEST_F(UnitEditors, TrayAndPackingSectionsReadBackAsEntered)
{
    openNewJob("SECTIONS",
               "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
               "stream 4 T 560 P 410 flows 5 25 40 30\n"
               "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 194=2\n"
               "unit 2 TOWR in 4 out 5 6 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 21=4 "
               "22=70 194=3\n");
    auto step = [](std::vector<std::pair<int, std::string>> typed) {
        return tav::HeadlessFormRunner::Step {"", std::move(typed), 1};
    };
    EXPECT_EQ(edit(1, {{step({}), step({{7001, "1"}, {7002, "2"}}), step({{6004, "6"}}),
                        step({{7001, "6"}, {7002, "9"}, {6005, "1.5"}, {6008, "0.03125"}})},
                       {}}),
              (std::vector<std::string> {"SCDS", "TRSZ", "SIEVE", "SIEVE"}));
    EXPECT_EQ(edit(2, {{step({}), step({{7001, "1"}, {7002, "3"}}),
                        step({{6008, "70"}, {6024, "0"}, {7001, "3"}, {7002, "8"}})},
                       {}}),
              (std::vector<std::string> {"TOWR", "PKSEC", "SPACK"}));
    SieveTrayRecord first {}, second {};
    ASSERT_TRUE(tav::readTraySection(1, "$ST", 1, &first, sizeof first));
    ASSERT_TRUE(tav::readTraySection(1, "$ST", 2, &second, sizeof second));
    EXPECT_EQ(first.firstStage, 2);
    EXPECT_EQ(first.lastStage, 9);
    EXPECT_EQ(first.diameter, 6.0f);
    EXPECT_EQ(first.spacing, 24.0f) << "the default left alone";
    EXPECT_EQ((std::array<short, 2> {second.firstStage, second.lastStage}),
              (std::array<short, 2> {6, 9}));
    // The section forms show spacings and hole sizes in the job's diameter unit, here ft: 1.5 ft
    // and 0.03125 ft are stored as 18 in and 0.375 in (holes within their pitch of 0.625 in).
    EXPECT_EQ(second.spacing, 18.0f);
    EXPECT_EQ(second.holeDiameter, 0.375f);
    EXPECT_EQ(second.holePitch, 0.625f);
    EXPECT_EQ(second.allowableStress, 13700.0f);
    std::array<unsigned char, 210> packing {};
    ASSERT_TRUE(tav::readTraySection(2, "$SPK", 1, packing.data(), packing.size()));
    short stages[2] = {};
    double flood = 0, stress = 0, structured = 0;
    std::memcpy(stages, packing.data(), sizeof stages);
    std::memcpy(&flood, packing.data() + 24, 8);
    std::memcpy(&stress, packing.data() + 152, 8);
    std::memcpy(&structured, packing.data() + 178, 8);
    EXPECT_EQ((std::array<short, 2> {stages[0], stages[1]}), (std::array<short, 2> {3, 8}));
    EXPECT_EQ(flood, 70.0);
    EXPECT_EQ(stress, 13700.0) << "0 entered: the default";
    EXPECT_EQ(structured, 10.0) << "a structured-packing default";

    // Opened again, the section forms show what was entered.
    ShowingRunner runner;
    tav::setFormRunner(&runner);
    runner.watched = {6004, 6005, 7001};
    tav::headlessFormRunner().clear();
    for (int k = 0; k < 4; ++k)
        tav::headlessFormRunner().queue({"", {}, 1});
    boxes.answers.assign(8, QMessageBox::Yes);
    doubleClick(onUnit(1));
    settle();
    tav::setFormRunner(nullptr);
    EXPECT_EQ(runner.forms,
              (std::vector<std::string> {"SCDS.my", "TRSZ.my", "SIEVE.my", "SIEVE.my"}));
    EXPECT_EQ(runner.shown[6005], 1.5) << "the last section's spacing, in ft";
    EXPECT_EQ(runner.shown[7001], 6.0) << "and its first stage";
    SieveTrayRecord again {};
    ASSERT_TRUE(tav::readTraySection(1, "$ST", 2, &again, sizeof again));
    EXPECT_EQ(std::memcmp(&again, &second, sizeof again), 0);
    closeWindow();
}

// A heater and the controller that sets its duty from the temperature of the heater's outlet
// (stream 2), both copied and pasted in the window: the pasted controller adjusts the pasted
// heater; it still measures stream 2, which was not pasted; the originals keep naming each other.
TEST_F(UnitEditors, PastedControllerNamesThePastedHeater)
{
    openNewJob("PASTE", "components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
                        "unit 1 HTXR in 1 out 2 set 9=50000\n"
                        "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 17=609.67 "
                        "24=0.0001 25=20\n");
    const std::set<short> unitsBefore = recordIds(unitids, reinterpret_cast<void* const*>(unitx));
    const std::set<short> streamsBefore = recordIds(strids, reinterpret_cast<void* const*>(strx));
    // Forms run headless; the selection is copied, then pasted in the flowsheet mode.
    tav::setFormRunner(&tav::headlessFormRunner());
    tav::headlessFormRunner().clear();
    click(onUnit(1));
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(view(), &shiftDown);
    click(onUnit(2), Qt::ShiftModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(view(), &shiftUp);
    ASSERT_EQ(view()->GetSelection()->GetCount(), 2);
    command(DI_View::EditCopyCommand);
    command(tav::ModeFlowsheetCommand);
    command(DI_View::EditPasteCommand);
    command(tav::ModeSimulationCommand);
    std::set<short> newUnits;
    for (short id : recordIds(unitids, reinterpret_cast<void* const*>(unitx)))
        if (!unitsBefore.count(id))
            newUnits.insert(id);
    ASSERT_EQ(newUnits.size(), 2u);
    EXPECT_EQ(recordIds(strids, reinterpret_cast<void* const*>(strx)), streamsBefore);
    short heater = 0, controller = 0;
    for (short id : newUnits)
        (unitRecord(id).type == 15 ? controller : heater) = id;
    ASSERT_EQ(unitRecord(heater).type, 7);
    const EBUFFER copy = unitRecord(controller), original = unitRecord(2);
    EXPECT_EQ(copy.params[3], float(heater)) << "the adjusted unit";
    EXPECT_EQ(copy.params[10], 2.0f) << "the measured stream, not pasted";
    EXPECT_EQ(copy.params[16], original.params[16]) << "the target";
    EXPECT_EQ(original.params[3], 1.0f);
    EXPECT_EQ(original.params[10], 2.0f);
    EXPECT_EQ(unitRecord(1).params[8], 50000.0f);
    closeWindow();
}
