// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data boxes on the example job's Main PFD, made with the window's own PFD commands and the
/// shipped forms on the offscreen platform: a stream box of every stream, a unit box of the
/// shortcut column and TP boxes. Every cell of the boxes equals the report that `VQ5 <job> /R`
/// writes for the same job; after a feed change and a rerun the refresh changes only the
/// cells whose values changed; after an edit the boxes show no number of the run before it;
/// saved and reopened, the boxes and their settings are the same.
#include "app/tests/gui/MainWindowJob.h"
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DataBoxSetting.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/PFDBoxes.h"
#include "flowsheet/SimulatorMenus.h"
#include "flowsheet/TPBoxSettings.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"
#include "testing/job/TavjobStatus.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace data_boxes_test {

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

/// The texts of a box, row by row (cells ordered by their place in the box).
std::vector<std::vector<std::string>> boxRows(DI_Composite* box)
{
    std::vector<std::pair<CRect, std::string>> cells;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<DI_TextComp*>(box->GetNext(pos)))
            cells.emplace_back(t->GetBoundingRect(), t->GetText());
    std::vector<std::vector<std::string>> rows;
    int top = -1000000;
    for (const auto& [rect, text] : cells) {
        if (rect.top > top + 2) {
            rows.emplace_back();
            top = rect.top;
        }
        rows.back().push_back(text);
    }
    return rows;
}

/// The words of a text, one space between them.
std::string collapsed(const std::string& text)
{
    std::istringstream in(text);
    std::string out;
    for (std::string word; in >> word;)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

/// The texts of a box in child order.
std::vector<std::string> boxTexts(DI_Composite* box)
{
    std::vector<std::string> texts;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<DI_TextComp*>(box->GetNext(pos)))
            texts.push_back(t->GetText());
    return texts;
}

/// A value of a stream table: the heading row above it, its label and the stream.
using Key = std::tuple<std::string, std::string, int>;

std::string label(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '-');
    return trim(text);
}

/// Collects the values of a stream table row by row: a row without values is a heading of the
/// rows below it, unless the next row has values without a label (a label too long for its
/// column is printed on a row of its own).
class TableReader
{
public:
    std::map<Key, std::string> values;

    void streams(std::vector<int> ids)
    {
        m_ids = std::move(ids);
        m_heading.clear();
        m_pending.clear();
    }
    void row(const std::string& name, const std::vector<std::string>& cells)
    {
        const bool any = std::any_of(cells.begin(), cells.end(),
                                     [](const std::string& c) { return !c.empty(); });
        if (!any) {
            if (!m_pending.empty())
                m_heading = m_pending;
            m_pending = name;
            return;
        }
        std::string key = name;
        if (name.empty()) {
            key = m_pending;
        } else if (!m_pending.empty()) {
            m_heading = m_pending;
        }
        m_pending.clear();
        for (std::size_t k = 0; k < cells.size() && k < m_ids.size(); ++k)
            values[{m_heading, key, m_ids[k]}] = cells[k];
    }
    bool active() const { return !m_ids.empty(); }

private:
    std::vector<int> m_ids;
    std::string m_heading, m_pending;
};

/// The stream tables of a report as the report prints them: blocks of streams under a
/// "Stream ID" row, each value right-aligned under its stream's id.
std::map<Key, std::string> reportTable(const std::vector<std::string>& lines)
{
    TableReader table;
    std::vector<std::size_t> rights; // the right edge of each stream's cells
    std::size_t labelWidth = 0;
    for (const std::string& line : lines) {
        if (line.rfind("Stream ID", 0) == 0) {
            rights.clear();
            std::vector<int> ids;
            std::istringstream in(line.substr(9));
            std::size_t at = 9;
            for (std::string id; in >> id;) {
                at = line.find(id, at) + id.size();
                rights.push_back(at);
                ids.push_back(std::atoi(id.c_str()));
            }
            labelWidth = rights.empty() ? 0 : rights[0] - 13;
            table.streams(ids);
            continue;
        }
        if (!table.active() || line.rfind("TAVRINO", 0) == 0 || line.rfind(" Job ", 0) == 0)
            continue;
        std::vector<std::string> cells;
        for (std::size_t right : rights)
            cells.push_back(right <= line.size() + 1 && right >= 13
                                ? trim(line.substr(right - 13, 13))
                                : std::string());
        // A row without numbers is a heading, whatever its length.
        const bool numbers = std::any_of(cells.begin(), cells.end(), [](const std::string& c) {
            char* end = nullptr;
            std::strtod(c.c_str(), &end);
            return !c.empty() && end && *end == '\0';
        });
        if (numbers)
            table.row(label(line.substr(0, std::min(labelWidth, line.size()))), cells);
        else
            table.row(label(line), {});
    }
    return table.values;
}

/// The same of a stream box's rows.
std::map<Key, std::string> boxTable(const std::vector<std::vector<std::string>>& rows)
{
    TableReader table;
    for (const auto& row : rows) {
        if (row.empty())
            continue;
        std::vector<std::string> cells;
        for (std::size_t k = 1; k < row.size(); ++k)
            cells.push_back(trim(row[k]));
        if (label(row[0]) == "Stream ID") {
            std::vector<int> ids;
            for (const std::string& c : cells)
                ids.push_back(std::atoi(c.c_str()));
            table.streams(ids);
            continue;
        }
        table.row(label(row[0]), cells);
    }
    return table.values;
}

std::vector<std::string> fileLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class DataBoxes : public tav::test::MainWindowJob
{
protected:
    DataBoxes()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    void runAll()
    {
        ASSERT_TRUE(session->frame->IsCommandEnabled(tav::RunAllCommand));
        tav::headlessFormRunner().queue({"", {}, 1});
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        tav::headlessFormRunner().clear();
    }

    /// Runs a command with the forms answered in order.
    void command(unsigned id, std::vector<tav::HeadlessFormRunner::Step> forms)
    {
        auto& runner = tav::headlessFormRunner();
        runner.clear();
        for (auto& step : forms)
            runner.queue(std::move(step));
        ASSERT_TRUE(session->frame->IsCommandEnabled(id)) << id;
        ASSERT_TRUE(session->frame->OnCommand(id)) << id;
        QApplication::processEvents();
        runner.clear();
    }

    template <class Settings>
    std::vector<DI_Composite*> boxes()
    {
        std::vector<DI_Composite*> out;
        auto* root = dynamic_cast<DI_Composite*>(job()->GetComponent());
        for (POSITION pos = root->GetHeadPosition(); pos;)
            if (auto* box = dynamic_cast<DI_Composite*>(root->GetNext(pos));
                box && dynamic_cast<Settings*>(box->GetUserData()))
                out.push_back(box);
        return out;
    }

    /// The report of the same job written by `VQ5 <job> /R` in a folder of its own.
    std::vector<std::string> commandLineReport(const std::string& description)
    {
        const std::string other = home.path() + "/jobs/REPORTED";
        const std::string file = home.writeFile("reported.txt", description);
        const std::string write = "TAVRINO_HOME=\"" + home.path() +
                                  "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + other +
                                  "\" > /dev/null 2>&1";
        EXPECT_TRUE(tav::test::tavjobWrote(std::system(write.c_str())));
        const std::string run = "cd \"" + other + "\" && TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/VQ5\" LIGHTENDS /R > /dev/null 2>&1";
        EXPECT_TRUE(tav::test::tavjobWrote(std::system(run.c_str())));
        return fileLines(other + "/LIGHTENDS.doc");
    }

    void makeBoxes()
    {
        runAll();
        ASSERT_TRUE(session->frame->OnCommand(tav::ModeMainPfdCommand));
        QApplication::processEvents();
        ASSERT_NE(job()->GetPFDMode(), 0);
        // Every stream, the table's defaults, the box's defaults.
        command(DI_View::StreamBoxCommand,
                {{"SELS", {{7001, "1"}}, 1}, {"PFDPROP", {}, 1}, {"BOXSET", {}, 1}});
        // The shortcut column.
        command(DI_View::UnitOpBoxCommand,
                {{"PFDSELU", {{7001, "0"}, {7002, "5"}}, 1}, {"BOXSET", {}, 1}});
        // Every stream, the ID line first, then temperature, pressure and mass flow.
        command(DI_View::TPBoxCommand, {{"TPBOX", {{7017, "1"}}, 1}});
    }
};

TEST_F(DataBoxes, StreamAndUnitBoxesShowTheReportsValues)
{
    makeBoxes();
    ASSERT_EQ(boxes<CDataBoxSetting>().size(), 2u);
    DI_Composite* streamBox = boxes<CDataBoxSetting>()[0];
    DI_Composite* unitBox = boxes<CDataBoxSetting>()[1];

    const std::vector<std::string> report = commandLineReport(tav::test::exampleJobText());
    ASSERT_FALSE(report.empty());
    const std::map<Key, std::string> reported = reportTable(report);
    const std::map<Key, std::string> shown = boxTable(boxRows(streamBox));
    ASSERT_GT(shown.size(), 9u * 6u) << "six rows or more of nine streams";
    for (const auto& [key, value] : shown) {
        const auto it = reported.find(key);
        ASSERT_NE(it, reported.end()) << std::get<0>(key) << " / " << std::get<1>(key)
                                      << " of stream " << std::get<2>(key) << " not reported";
        EXPECT_EQ(value, it->second)
            << std::get<0>(key) << " / " << std::get<1>(key) << " of stream " << std::get<2>(key);
    }
    for (const char* row : {"Molar flow lbmol/h", "Temperature F", "Pressure psia"})
        for (int id = 1; id <= 9; ++id)
            EXPECT_TRUE(shown.count({"Overall", row, id})) << row << " of stream " << id;

    // The unit box holds the column's rows of the equipment section, from its number on: a
    // row's cells are the words of the report's line.
    std::vector<std::string> got;
    for (const auto& row : boxRows(unitBox)) {
        std::string line;
        for (const std::string& cell : row)
            if (!trim(cell).empty())
                line += (line.empty() ? "" : " ") + collapsed(cell);
        if (!line.empty())
            got.push_back(line);
    }
    const auto start = std::find_if(got.begin(), got.end(), [](const std::string& t) {
        return t.rfind("Equipment No.", 0) == 0;
    });
    ASSERT_NE(start, got.end());
    got.erase(got.begin(), start);
    auto it = std::find(report.begin(), report.end(), "Equipment No.                     5");
    ASSERT_NE(it, report.end());
    std::vector<std::string> expected;
    for (; it != report.end() && expected.size() < got.size(); ++it) {
        if (it->rfind("TAVRINO", 0) == 0) {
            it += 3; // the page heading, the job line and the section title
            continue;
        }
        if (!trim(*it).empty())
            expected.push_back(collapsed(*it));
    }
    ASSERT_GE(got.size(), 15u);
    EXPECT_EQ(got, expected);
}

/// The example job with its feed flows doubled.
std::string doubledFeedJob()
{
    std::string text = tav::test::exampleJobText();
    const std::string flows = "flows 30 20 20 15 15";
    const auto at = text.find(flows);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.replace(at, flows.size(), "flows 60 40 40 30 30");
    return text;
}

TEST_F(DataBoxes, AfterAFeedChangeTheRefreshChangesOnlyTheChangedCells)
{
    makeBoxes();
    ASSERT_EQ(boxes<CDataBoxSetting>().size(), 2u);
    DI_Composite* streamBox = boxes<CDataBoxSetting>()[0];
    std::vector<DI_Component*> before;
    for (POSITION pos = streamBox->GetHeadPosition(); pos;)
        before.push_back(streamBox->GetNext(pos));
    const std::map<Key, std::string> was = boxTable(boxRows(streamBox));

    // The feed doubled in the window, as in the job text the command line runs.
    SBUFFER feed {};
    Get_Stream_Rec(&feed, 1);
    for (int i = 0; i < nc; ++i)
        feed.comp_flow[i] *= 2.0f;
    feed.total_flow *= 2.0f;
    feed.enthalpy *= 2.0f; // the same state, twice the amount
    feed.new_flag = 1;
    Put_Stream_Rec(&feed, 1);
    // Run in Simulation mode; the boxes stay on the drawing and are refreshed.
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeSimulationCommand));
    runAll();
    command(DI_View::RefreshDataBoxCommand, {});

    // The same components in the same places: only texts were replaced.
    std::vector<DI_Component*> after;
    for (POSITION pos = streamBox->GetHeadPosition(); pos;)
        after.push_back(streamBox->GetNext(pos));
    EXPECT_EQ(after, before);
    const std::map<Key, std::string> now = boxTable(boxRows(streamBox));
    const std::map<Key, std::string> reported = reportTable(commandLineReport(doubledFeedJob()));
    int changed = 0, kept = 0;
    for (const auto& [key, value] : now) {
        const auto it = reported.find(key);
        ASSERT_NE(it, reported.end()) << std::get<1>(key) << " of stream " << std::get<2>(key);
        // The window's run starts the recycle from the last results, the command line's from
        // the job's input: they agree within the loop's convergence tolerance, not to the last
        // printed digit.
        const double a = std::atof(value.c_str()), b = std::atof(it->second.c_str());
        EXPECT_NEAR(a, b, 1e-3 * std::max(std::fabs(b), 1e-3))
            << std::get<1>(key) << " of stream " << std::get<2>(key);
        (value == was.at(key) ? kept : changed) += 1;
    }
    // Doubled flows: every flow changes; the pressures, all set by the units, do not, nor the
    // temperatures the feed and the cooler set (streams 1 and 3 to 7, the drum's -9.67 F).
    for (int id = 1; id <= 9; ++id) {
        EXPECT_NE(now.at({"Overall", "Molar flow lbmol/h", id}),
                  was.at({"Overall", "Molar flow lbmol/h", id}));
        EXPECT_EQ(now.at({"Overall", "Pressure psia", id}),
                  was.at({"Overall", "Pressure psia", id}));
    }
    for (int id : {1, 3, 4, 5, 6, 7})
        EXPECT_EQ(now.at({"Overall", "Temperature F", id}),
                  was.at({"Overall", "Temperature F", id}));
    EXPECT_GT(changed, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(DataBoxes, TPBoxesShowEachStreamsReportedValues)
{
    makeBoxes();
    const std::vector<DI_Composite*> tp = boxes<CTPBoxSettings>();
    ASSERT_EQ(tp.size(), 9u) << "one box a stream";
    const std::map<Key, std::string> reported =
        reportTable(commandLineReport(tav::test::exampleJobText()));
    for (DI_Composite* box : tp) {
        const auto* settings = dynamic_cast<CTPBoxSettings*>(box->GetUserData());
        const int id = settings->GetStreamId();
        // The ID line, then temperature, pressure and mass flow with two decimals: the report's
        // four decimals rounded.
        auto twoDecimals = [&](const char* row) {
            char text[40];
            std::snprintf(text, sizeof text, "%.2f",
                          std::atof(reported.at({"Overall", row, id}).c_str()));
            return std::string(text);
        };
        char idLine[20];
        std::snprintf(idLine, sizeof idLine, " ID    %d", id); // three spaces for ids 1 to 9
        const std::vector<std::string> want = {idLine, " T " + twoDecimals("Temperature F") + " ",
                                               " P " + twoDecimals("Pressure psia") + " ",
                                               " W " + twoDecimals("Mass flow lb/h") + " "};
        EXPECT_EQ(boxTexts(box), want) << "stream " << id;
        EXPECT_EQ(settings->GetTableStyle(), 4);
    }

    // Hidden and shown again from the menu.
    EXPECT_EQ(job()->GetTPBoxVisibilityFlag(), 1);
    command(DI_View::TPBoxVisibleCommand, {});
    EXPECT_EQ(job()->GetTPBoxVisibilityFlag(), 0);
    for (DI_Composite* box : tp)
        EXPECT_EQ(box->GetVisibleFlag(), 0);
    command(DI_View::TPBoxVisibleCommand, {});
    EXPECT_EQ(job()->GetTPBoxVisibilityFlag(), 1);
}

TEST_F(DataBoxes, SavedAndReopenedTheBoxesAndTheirSettingsAreTheSame)
{
    makeBoxes();
    // The stream box dragged below the flowsheet and the unit box to its right, as a user
    // places them after making them.
    CRect drawn(0, 0, 0, 0);
    auto* root = dynamic_cast<DI_Composite*>(job()->GetComponent());
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        DI_Component* c = root->GetNext(pos);
        if (!dynamic_cast<CDataBoxSetting*>(c->GetUserData()))
            drawn.UnionRect(drawn, c->GetBoundingRect());
    }
    const std::vector<DI_Composite*> data = boxes<CDataBoxSetting>();
    ASSERT_EQ(data.size(), 2u);
    const CRect streamRect = data[0]->GetBoundingRect();
    ASSERT_TRUE(job()->ExecuteAct(new DI_MoveAct(new DI_CompList(data[0]), 10.0f - streamRect.left,
                                                 float(drawn.bottom + 20 - streamRect.top))));
    const CRect unitRect = data[1]->GetBoundingRect();
    ASSERT_TRUE(job()->ExecuteAct(new DI_MoveAct(
        new DI_CompList(data[1]), float(drawn.right + 20 - unitRect.left), 10.0f - unitRect.top)));
    // A picture of the diagram with its boxes, to be looked at.
    view()->repaint();
    const QImage picture = view()->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(QString::fromStdString(folder + "/pfd.png"));
    if (const char* dir = std::getenv("TAV_TEST_SHOTS"))
        picture.save(QString::fromStdString(std::string(dir) + "/pfd.png"));

    struct Box
    {
        int kind;
        std::vector<unsigned> ids;
        std::vector<std::string> texts;
        CRect rect;
        bool operator==(const Box&) const = default;
    };
    auto all = [&] {
        std::vector<Box> out;
        for (DI_Composite* box : boxes<CDataBoxSetting>()) {
            const auto* s = dynamic_cast<CDataBoxSetting*>(box->GetUserData());
            Box b {s->GetKind(), {}, boxTexts(box), box->GetBoundingRect()};
            for (int i = 0; i < s->GetIDCount(); ++i)
                b.ids.push_back(s->GetID(i));
            out.push_back(b);
        }
        for (DI_Composite* box : boxes<CTPBoxSettings>()) {
            const auto* s = dynamic_cast<CTPBoxSettings*>(box->GetUserData());
            Box b {10 + s->GetTableStyle(),
                   {unsigned(s->GetStreamId())},
                   boxTexts(box),
                   box->GetBoundingRect()};
            for (const std::string& f : s->GetFormats())
                b.texts.push_back(f);
            out.push_back(b);
        }
        return out;
    };
    const std::vector<Box> made = all();
    ASSERT_EQ(made.size(), 11u);
    const std::string path = job()->GetPathName();
    ASSERT_TRUE(session->frame->OnCommand(57603)); // File Save
    session->frame->GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OpenJobFile(path));
    QApplication::processEvents();
    EXPECT_TRUE(all() == made) << "the boxes read back";
    EXPECT_EQ(job()->GetTPBoxVisibility(), 1);
}
TEST_F(DataBoxes, NewAndOpenPfdFilesAreCopiesOfTheJobsDrawing)
{
    makeBoxes();
    ASSERT_TRUE(session->frame->OnCommand(57603)); // File Save: the drawing holds the boxes
    std::string drawing;
    ASSERT_TRUE(tav::readFile(job()->GetPathName(), drawing));
    CLoggerDoc* const jobDoc = job();

    // New PFD, answered with a file name in the job folder; the view of the window opened.
    bool overwriteAsked = false;
    auto choose = [&](unsigned id, const std::string& name) -> DI_View* {
        QTimer poll;
        poll.setInterval(10);
        bool shown = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = dynamic_cast<QFileDialog*>(modal)) {
                // Accepted again at each tick while it stays open: under load the dialog may
                // still be filling its folder view when the first accept arrives.
                shown = true;
                const QString file = QString::fromStdString(folder + "/" + name);
                dialog->selectFile(file);
                // The name typed as a user types it: the dialog does not replace the text of
                // its name box while that box has the focus.
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(file);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                // The save dialog's question before a file is written over; any other box of the
                // file dialog (one that came before the selection was taken) is answered with OK
                // and the dialog accepted again.
                if (QAbstractButton* yes = question->button(QMessageBox::Yes)) {
                    overwriteAsked = true;
                    yes->click();
                } else if (QAbstractButton* ok = question->button(QMessageBox::Ok)) {
                    ok->click();
                }
            }
        });
        poll.start();
        EXPECT_TRUE(session->frame->OnCommand(id));
        poll.stop();
        QApplication::processEvents();
        EXPECT_TRUE(shown) << "the file dialog";
        // The window opened last.
        const auto windows = session->frame->GetMDIArea()->subWindowList();
        auto* frame = windows.isEmpty() ? nullptr : dynamic_cast<DI_Frame*>(windows.back());
        DI_View* opened = frame ? frame->GetActiveView() : nullptr;
        return opened && opened->GetDiagramDocument() != jobDoc ? opened : nullptr;
    };
    auto isPfd = [](DI_View* v) {
        auto* doc = v ? dynamic_cast<CLoggerDoc*>(v->GetDiagramDocument()) : nullptr;
        return doc && doc->GetPFDMode() == 1 && doc->IsPFDFile() == 1 &&
               doc->GetSimulationMode() == 0;
    };
    DI_View* plant = choose(DI_View::NewPfdCommand, "plant");
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(isPfd(plant));
    std::string copy;
    ASSERT_TRUE(tav::readFile(folder + "/plant.cpf", copy)) << "the suffix is added";
    EXPECT_EQ(copy, drawing);
    // The PFD window shows the job's boxes.
    int boxesInPfd = 0;
    auto* root = dynamic_cast<DI_Composite*>(plant->GetDiagramDocument()->GetComponent());
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        DI_Component* c = root->GetNext(pos);
        boxesInPfd += dynamic_cast<CDataBoxSetting*>(c->GetUserData()) ||
                              dynamic_cast<CTPBoxSettings*>(c->GetUserData())
                          ? 1
                          : 0;
    }
    EXPECT_EQ(boxesInPfd, 11);

    // A name that holds ".cpf" is taken as it stands; an existing file is opened unchanged.
    EXPECT_TRUE(isPfd(choose(DI_View::NewPfdCommand, "plant.cpf.bak")));
    EXPECT_TRUE(tav::fileExists(folder + "/plant.cpf.bak"));
    const std::string marker = "not a drawing written by the job";
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/plant.cpf.bak", marker));
    overwriteAsked = false;
    choose(DI_View::NewPfdCommand, "plant.cpf.bak");
    EXPECT_TRUE(overwriteAsked);
    std::string kept;
    ASSERT_TRUE(tav::readFile(folder + "/plant.cpf.bak", kept));
    EXPECT_EQ(kept, marker);

    // Open PFD: the file in a PFD window, its data boxes refreshed from the job's results and
    // the file saved.
    tav::deleteFile(Get_Job_File("StrBox.txt"));
    DI_View* opened = choose(DI_View::OpenPfdCommand, "plant.cpf");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(isPfd(opened));
    EXPECT_TRUE(tav::fileExists(Get_Job_File("StrBox.txt"))) << "the stream box was refreshed";
}

} // namespace data_boxes_test

namespace data_boxes_test {

// The cooler's outlet edited from -9.67 F to -20 F on its form (not run): every box shows the
// streams after it (all but the feed, the recycle loop takes the mixer too) and the column "not
// calculated", none of the old run's numbers, without a refresh; the feed keeps its 300 K
// (80.33 F). Run again, the cooler's outlet reads the -20 F given.
TEST_F(DataBoxes, AfterAnEditTheBoxesShowNoNumberOfTheRunBefore)
{
    makeBoxes();
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeSimulationCommand));
    QApplication::processEvents();
    tav::headlessFormRunner().queue({"HTX1", {{6003, "-20"}}, 1});
    ASSERT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeMainPfdCommand));
    QApplication::processEvents();

    const std::string notCalculated = "not calculated";
    const std::map<Key, std::string> streams = boxTable(boxRows(boxes<CDataBoxSetting>()[0]));
    int waiting = 0;
    for (const auto& [key, value] : streams) {
        if (std::get<2>(key) == 1)
            continue;
        EXPECT_EQ(value, notCalculated) << std::get<1>(key) << " of stream " << std::get<2>(key);
        ++waiting;
    }
    EXPECT_GT(waiting, 8 * 10); // eight streams, each of every row
    EXPECT_EQ(streams.at({"Overall", "Temperature F", 1}), "80.3300");
    const auto unitRows = boxRows(boxes<CDataBoxSetting>()[1]);
    bool stages = false;
    for (const auto& row : unitRows)
        if (row.size() == 2 && trim(row[0]) == "Theoretical stages") {
            stages = true;
            EXPECT_EQ(trim(row[1]), notCalculated);
        }
    EXPECT_TRUE(stages) << "no row of theoretical stages in the column's box";
    for (DI_Composite* box : boxes<CTPBoxSettings>()) {
        const int id = dynamic_cast<CTPBoxSettings*>(box->GetUserData())->GetStreamId();
        const std::vector<std::string> texts = boxTexts(box);
        ASSERT_EQ(texts.size(), 4u) << "stream " << id;
        for (std::size_t line = 1; line < texts.size(); ++line)
            EXPECT_EQ(texts[line].find(notCalculated) != std::string::npos, id != 1)
                << "stream " << id << ": " << texts[line];
    }

    ASSERT_TRUE(session->frame->OnCommand(tav::ModeSimulationCommand));
    runAll();
    for (DI_Composite* box : boxes<CTPBoxSettings>()) {
        const int id = dynamic_cast<CTPBoxSettings*>(box->GetUserData())->GetStreamId();
        const std::vector<std::string> texts = boxTexts(box);
        ASSERT_EQ(texts.size(), 4u) << "stream " << id;
        EXPECT_EQ(texts[1].find(notCalculated), std::string::npos) << "stream " << id;
        if (id == 3)
            EXPECT_EQ(texts[1], " T -20.00 ");
    }
}

} // namespace data_boxes_test
