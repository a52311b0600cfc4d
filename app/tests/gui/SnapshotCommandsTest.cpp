// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The File menu's snap shot commands in the main window on the offscreen platform, on the
/// example job: a snap shot taken after a run, the feed changed and the job run again, and the
/// snap shot loaded brings back the records as they were taken; a marker of another case is
/// refused with its message; the last snap shot of the run control is loaded once and is greyed
/// in Flowsheet mode and in a dynamic job.
#include "app/tests/gui/MainWindowJob.h"
#include "basekit/SysSettings.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "resources/gui/CMetaDlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace snapshot_test {

/// The stream and unit records of the open job.
struct Records
{
    std::map<short, SBUFFER> streams;
    std::map<short, EBUFFER> units;
};

Records currentRecords()
{
    Records r;
    for (short id = 1; id <= 9; ++id)
        Get_Stream_Rec(&r.streams[id], id);
    for (short id = 1; id <= 5; ++id)
        Get_Unit_Rec(&r.units[id], id);
    return r;
}

void expectSame(const Records& a, const Records& b)
{
    for (const auto& [id, s] : a.streams) {
        const SBUFFER& t = b.streams.at(id);
        EXPECT_EQ(s.total_flow, t.total_flow) << "stream " << id;
        EXPECT_EQ(s.temperature, t.temperature) << "stream " << id;
        EXPECT_EQ(s.pressure, t.pressure) << "stream " << id;
        EXPECT_EQ(std::memcmp(s.comp_flow, t.comp_flow, sizeof s.comp_flow), 0) << "stream " << id;
    }
    for (const auto& [id, u] : a.units)
        EXPECT_EQ(std::memcmp(u.params, b.units.at(id).params, sizeof u.params), 0)
            << "unit " << id;
}

/// The feed (stream 1) with its flows doubled, stored; the record stored.
SBUFFER doubledFeed()
{
    SBUFFER feed {};
    Get_Stream_Rec(&feed, 1);
    for (int i = 0; i < nc; ++i)
        feed.comp_flow[i] *= 2.0f;
    feed.total_flow *= 2.0f;
    feed.new_flag = 1;
    Put_Stream_Rec(&feed, 1);
    // The unit it feeds waits for a calculation, as after an edit on the stream grid.
    EBUFFER fed {};
    if (feed.to_unit > 0 && Get_Unit_Rec(&fed, feed.to_unit) == 0) {
        fed.new_flag = 1;
        Put_Unit_Rec(&fed, feed.to_unit);
    }
    return feed;
}

class SnapshotCommands : public tav::test::MainWindowJob
{
protected:
    SnapshotCommands()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}
    SnapshotCommands(std::string name, std::string description)
        : MainWindowJob(std::move(name), std::move(description))
    {}

    /// Runs a command while its dialogs are answered: the explanation with its box ticked (as
    /// `tick` says) and OK, the file dialog with `file` (in the job folder). The dialogs shown,
    /// in order ("explanation", "file").
    std::vector<std::string> answering(unsigned id, const std::string& file, bool tick = true)
    {
        std::vector<std::string> shown;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* explanation = dynamic_cast<SnapShotMsgDlg*>(modal)) {
                shown.push_back("explanation");
                explanation->itemAs<QCheckBox>(1022)->setChecked(tick);
                explanation->itemAs<QPushButton>(1)->click();
            } else if (auto* dialog = dynamic_cast<QFileDialog*>(modal)) {
                shown.push_back("file");
                if (file.empty()) {
                    dialog->reject();
                    return;
                }
                // The dialog takes a chosen file into its name field only while the field has
                // no focus; on a loaded machine the field may already hold it.
                if (QWidget* focused = dialog->focusWidget())
                    focused->clearFocus();
                dialog->selectFile(QString::fromStdString(folder + "/" + file));
                static_cast<QDialog*>(dialog)->accept(); // as the dialog's Save or Open
            }
        });
        poll.start();
        EXPECT_TRUE(session->frame->OnCommand(id));
        poll.stop();
        QApplication::processEvents();
        return shown;
    }
    void runAll()
    {
        // The input check's message window, where it has something to say, is confirmed.
        tav::headlessFormRunner().queue({"", {}, 1});
        ASSERT_TRUE(session->frame->IsCommandEnabled(tav::RunAllCommand));
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        tav::headlessFormRunner().clear();
    }
    std::string caseBase() const { return Get_Job_File(infile); }
};

TEST_F(SnapshotCommands, TakenChangedRunAndLoadedBringsBackTheRecordsTaken)
{
    runAll();
    const Records taken = currentRecords();
    ASSERT_GT(taken.streams.at(9).total_flow, 0.0f) << "the run computed the bottoms";

    // The explanation comes first; its box ticked, it is not shown again.
    EXPECT_EQ(tav::getProfileString("Settings", "HideSnapShotMsg", "No"), "No");
    EXPECT_EQ(answering(tav::TakeSnapshotCommand, "A.snc"),
              (std::vector<std::string> {"explanation", "file"}));
    EXPECT_EQ(tav::getProfileString("Settings", "HideSnapShotMsg", "No"), "Yes");
    std::string marker;
    ASSERT_TRUE(tav::readFile(tav::resolveCase(folder + "/A.SNC"), marker));
    EXPECT_EQ(marker.substr(0, marker.find('\n') + 1), caseBase() + "\n")
        << "the marker names the case that took it on its first line";

    // The feed doubled and run again: the products change.
    doubledFeed();
    runAll();
    const Records changed = currentRecords();
    EXPECT_NEAR(changed.streams.at(9).total_flow, 2.0 * taken.streams.at(9).total_flow,
                1e-3 * taken.streams.at(9).total_flow)
        << "the column's bottoms follow the doubled feed";

    // Loaded: the records are those taken. (The run control writes the marker as "A.SNC".)
    EXPECT_EQ(answering(tav::LoadSnapshotCommand, "A.SNC"), (std::vector<std::string> {"file"}));
    expectSame(taken, currentRecords());

    // A cancelled dialog does nothing; the explanation stays hidden.
    EXPECT_EQ(answering(tav::TakeSnapshotCommand, ""), (std::vector<std::string> {"file"}));
    EXPECT_FALSE(tav::fileExists(tav::resolveCase(folder + "/.SNC")));
}

// The results a run left in the folder (its summary, report and CSV tables) describe the state
// a snapshot load replaces: the load takes them away, leaving the user's notes named after the
// job byte for byte, and the next run writes them again. The summary of the run that left the
// loaded state, which the snapshot kept, is the job's again byte for byte.
TEST_F(SnapshotCommands, ALoadedSnapshotTakesAwayTheResultsOfTheStateItReplaces)
{
    runAll();
    std::string taken;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", taken));
    EXPECT_EQ(answering(tav::TakeSnapshotCommand, "A.snc"),
              (std::vector<std::string> {"explanation", "file"}));
    doubledFeed();
    runAll();
    const std::vector<std::string> results = {"ErrSum.Txt", "LIGHTENDS.doc", "STREAMS.CSV"};
    for (const std::string& name : results)
        ASSERT_TRUE(tav::fileExists(folder + "/" + name)) << name << " was not written by the run";
    const std::string notes = "the feed doubled for the summer case\n";
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/LIGHTENDS.txt", notes));
    EXPECT_EQ(answering(tav::LoadSnapshotCommand, "A.SNC"), (std::vector<std::string> {"file"}));
    for (const std::string& name : {"LIGHTENDS.doc", "STREAMS.CSV"})
        EXPECT_FALSE(tav::fileExists(folder + "/" + name)) << name << " outlived the load";
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_EQ(summary, taken);
    std::string kept;
    ASSERT_TRUE(tav::readFile(folder + "/LIGHTENDS.txt", kept));
    EXPECT_EQ(kept, notes);
    runAll();
    for (const std::string& name : results)
        EXPECT_TRUE(tav::fileExists(folder + "/" + name)) << name << " was not written again";
    // With another job in the folder, whose run may have written the summary and the tables
    // that every job of the folder writes, only the job's own report goes.
    ASSERT_TRUE(tav::copyFile(folder + "/LIGHTENDS.TLK", folder + "/OTHER.TLK", true));
    EXPECT_EQ(answering(tav::LoadSnapshotCommand, "A.SNC"), (std::vector<std::string> {"file"}));
    EXPECT_FALSE(tav::fileExists(folder + "/LIGHTENDS.doc"));
    EXPECT_TRUE(tav::fileExists(folder + "/ErrSum.Txt"));
    EXPECT_TRUE(tav::fileExists(folder + "/STREAMS.CSV"));
}

// A snapshot whose schedule or settings file is garbage, loaded through the File menu, is
// refused in a box naming the file, and the job's records and files stay byte for byte as
// they were.
TEST_F(SnapshotCommands, AGarbageSnapshotIsRefusedByNameWithTheJobUnchanged)
{
    runAll();
    EXPECT_EQ(answering(tav::TakeSnapshotCommand, "G.snc"),
              (std::vector<std::string> {"explanation", "file"}));
    const auto jobFiles = [&] {
        std::map<std::string, std::string> files;
        for (const char* ext : {".TLK", ".SCH", ".STR", ".EQS", ".SPE"}) {
            std::string bytes;
            if (tav::readFile(tav::resolveCase(caseBase() + ext), bytes))
                files[ext] = bytes;
        }
        return files;
    };
    const auto before = jobFiles();
    const Records records = currentRecords();
    for (const char* ext : {".SCH", ".TLK"}) {
        SCOPED_TRACE(ext);
        const std::string file = tav::resolveCase(folder + "/G" + ext);
        std::string sound;
        ASSERT_TRUE(tav::readFile(file, sound));
        std::string garbage(sound.size(), '\0');
        for (std::size_t k = 0; k < garbage.size(); ++k)
            garbage[k] = char((k * 167 + 13) & 0xFF);
        ASSERT_TRUE(tav::writeFileAtomic(file, garbage));
        boxes.clear();
        EXPECT_EQ(answering(tav::LoadSnapshotCommand, "G.SNC"),
                  (std::vector<std::string> {"file"}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("The snapshot file " + file), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("The job is left as it was."), std::string::npos) << boxes[0];
        EXPECT_TRUE(jobFiles() == before) << "a file of the job changed";
        expectSame(records, currentRecords());
        EXPECT_EQ(system_time, 0.0f);
        ASSERT_TRUE(tav::writeFileAtomic(file, sound));
    }
}

TEST_F(SnapshotCommands, AMarkerOfAnotherCaseIsRefusedAndTheExplanationNeedsAnExactYes)
{
    const Records before = currentRecords();
    const std::string other = "/elsewhere/OTHERJOB/OTHER";
    home.writeFile("jobs/LIGHTENDS/B.snc", other + "\n");
    boxes.clear();
    EXPECT_EQ(answering(tav::LoadSnapshotCommand, "B.snc"), (std::vector<std::string> {"file"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "This snap file was created by job/case " + other +
                            " and can be loaded by the same job/case only.");
    expectSame(before, currentRecords());

    // The case named in other letter case is this case: the load goes on, finds no state
    // files and says so, and nothing changes.
    std::string upper = caseBase();
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    home.writeFile("jobs/LIGHTENDS/C.snc", upper + "\r\n");
    boxes.clear();
    answering(tav::LoadSnapshotCommand, "C.snc");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("/C cannot be loaded: it has no stream file"), std::string::npos)
        << boxes[0];
    expectSame(before, currentRecords());

    // A snap shot named like the job in any letter case, or like another job of the folder in
    // other letters, is refused by name and writes nothing: a file is found by its name in any
    // letter case, so its files would be taken for that job's.
    ASSERT_TRUE(tav::copyFile(folder + "/LIGHTENDS.TLK", folder + "/OTHER.TLK", true));
    const auto files = [&] {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : tav::findFiles(folder, "*"))
            if (name.front() != '.')
                (void)tav::readFile(folder + "/" + name, bytes[name]);
        return bytes;
    };
    const auto kept = files();
    for (const auto& [file, says] :
         {std::pair {"lightends.snc", "/lightends is the job's name LIGHTENDS in other letters"},
          std::pair {"LIGHTENDS.SNC", "/LIGHTENDS is the job's name LIGHTENDS. Nothing"},
          std::pair {"Other.snc", "/Other is the name of the job OTHER of its folder in other"}}) {
        SCOPED_TRACE(file);
        boxes.clear();
        answering(tav::TakeSnapshotCommand, file);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(says), std::string::npos) << boxes[0];
        EXPECT_TRUE(files() == kept) << "a file of the folder was written";
    }

    // Only "Yes" as written hides the explanation.
    struct Case
    {
        const char* setting;
        bool shown;
    };
    for (const Case& c : {Case {"yes", true}, Case {"No", true}, Case {"Yes", false}}) {
        SCOPED_TRACE(c.setting);
        tav::writeProfileString("Settings", "HideSnapShotMsg", c.setting);
        const std::vector<std::string> shown =
            answering(tav::TakeSnapshotCommand, "", /*tick=*/false);
        EXPECT_EQ(!shown.empty() && shown.front() == "explanation", c.shown);
        if (c.shown) {
            EXPECT_EQ(tav::getProfileString("Settings", "HideSnapShotMsg", ""), "No");
        }
    }
}

// The job's folder moved away while the window holds the job open, and another job of the same
// name put at its path: File > Save (Ctrl+S) writes the job only in the folder it opened, which
// is no longer at the path. It refuses by name, and neither folder changes a byte.
TEST_F(SnapshotCommands, ASaveAfterTheFolderWasSwappedWritesNeitherFolder)
{
    std::string text = tav::test::exampleJobText();
    const std::string cooler = "label COOLER set 4=450";
    ASSERT_NE(text.find(cooler), std::string::npos);
    text.replace(text.find(cooler), cooler.size(), "label COOLER set 4=440");
    const std::string other = home.path() + "/jobs/OTHER";
    ASSERT_TRUE(tav::test::tavjobWrote(
        std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     home.writeFile("other.txt", text) + "\" \"" + other + "\" > /dev/null 2>&1")
                        .c_str())));
    doubledFeed(); // a change the save would write
    const auto files = [](const std::string& in) {
        std::map<std::string, std::string> bytes;
        for (const std::string& name : tav::findFiles(in, "*"))
            if (name.front() != '.')
                (void)tav::readFile(in + "/" + name, bytes[name]);
        return bytes;
    };
    const auto opened = files(folder), theirs = files(other);
    ASSERT_NE(opened.at("LIGHTENDS.EQS"), theirs.at("LIGHTENDS.EQS"));
    const std::string moved = folder + "_moved";
    std::filesystem::rename(folder, moved);
    std::filesystem::rename(other, folder);
    boxes.clear();
    session->frame->OnCommand(57603); // File > Save (Ctrl+S)
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find(folder), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("othing was written"), std::string::npos) << boxes[0];
    EXPECT_TRUE(files(moved) == opened) << "the folder opened was written";
    EXPECT_TRUE(files(folder) == theirs) << "the other job was written";
    // File > Close asks to save the changes: Yes is refused alike, and the job stays open with
    // them.
    session->frame->JobDocuments().front()->SetModifiedFlag(true);
    boxes.clear();
    session->frame->OnCommand(57602); // File > Close
    QApplication::processEvents();
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].rfind("Save changes to LIGHTENDS.vqx?", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[1].find("othing was written"), std::string::npos) << boxes[1];
    EXPECT_EQ(session->frame->JobDocuments().size(), 1u);
    EXPECT_TRUE(files(moved) == opened) << "the folder opened was written";
    EXPECT_TRUE(files(folder) == theirs) << "the other job was written";
}

TEST_F(SnapshotCommands, TheLastSnapshotIsLoadedOnceAndIsGreyedOutsideSteadySimulation)
{
    EXPECT_FALSE(session->frame->IsCommandEnabled(tav::LoadLastSnapshotCommand)) << "no run yet";
    runAll();
    ASSERT_EQ(HasLastSnapShot, 1);
    // Greyed in Flowsheet mode and in a dynamic job. (The records made again from the drawing on
    // the way back to Simulation mode wait for a calculation: the run after it calculates them.)
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeFlowsheetCommand));
    EXPECT_FALSE(session->frame->IsCommandEnabled(tav::LoadLastSnapshotCommand));
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeSimulationCommand));
    EXPECT_TRUE(session->frame->IsCommandEnabled(tav::LoadLastSnapshotCommand));
    Dynamics = 1;
    EXPECT_FALSE(session->frame->IsCommandEnabled(tav::LoadLastSnapshotCommand));
    Dynamics = 0;
    runAll();

    const Records first = currentRecords();
    const SBUFFER feed = doubledFeed();
    runAll();
    ASSERT_EQ(HasLastSnapShot, 1);
    const std::string last = caseBase() + "_Last";
    ASSERT_TRUE(tav::fileExists(tav::resolveCase(last + ".STR")));

    // The load asks first, No its default: the records and every file of the job stay.
    std::string files[2];
    tav::readFile(tav::resolveCase(caseBase() + ".STR"), files[0]);
    tav::readFile(tav::resolveCase(caseBase() + ".EQS"), files[1]);
    const Records ran = currentRecords();
    const std::string verdict = session->frame->StatusText(0).toStdString();
    ASSERT_NE(verdict.find("Run completed"), std::string::npos) << verdict;
    boxes.clear();
    ASSERT_TRUE(session->frame->OnCommand(tav::LoadLastSnapshotCommand));
    EXPECT_EQ(boxes, (std::vector<std::string> {LoadLastSnapshotQuestion}));
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), verdict) << "nothing was loaded";
    EXPECT_EQ(currentRecords().streams.at(1).total_flow, ran.streams.at(1).total_flow);
    std::string after[2];
    tav::readFile(tav::resolveCase(caseBase() + ".STR"), after[0]);
    tav::readFile(tav::resolveCase(caseBase() + ".EQS"), after[1]);
    EXPECT_EQ(after[0], files[0]);
    EXPECT_EQ(after[1], files[1]);
    EXPECT_EQ(HasLastSnapShot, 1);
    EXPECT_TRUE(tav::fileExists(tav::resolveCase(last + ".STR")));

    // Yes: the state before the last run, the doubled feed, the products of the first run.
    session->host->setBoxObserver([this](QMessageBox& box) {
        boxes.push_back(box.text().toStdString());
        QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Yes)->click(); });
    });
    ASSERT_TRUE(session->frame->OnCommand(tav::LoadLastSnapshotCommand));
    const Records loaded = currentRecords();
    EXPECT_EQ(loaded.streams.at(1).total_flow, feed.total_flow);
    EXPECT_EQ(loaded.streams.at(9).total_flow, first.streams.at(9).total_flow);
    // The products of the first run are no answer to the doubled feed: the status line holds no
    // run's verdict, and the tips of the mixer the feed enters and of the column's bottoms say
    // that they are not calculated.
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");
    for (int item : {1, 5, 100009})
        EXPECT_EQ(tav::FlowsheetTooltipText(item).rfind("Not calculated: ", 0), 0u)
            << item << ":\n"
            << tav::FlowsheetTooltipText(item);
    EXPECT_EQ(HasLastSnapShot, 0);
    EXPECT_FALSE(tav::fileExists(tav::resolveCase(last + ".STR")));
    EXPECT_FALSE(session->frame->IsCommandEnabled(tav::LoadLastSnapshotCommand));
}

// A valve taking 300 psia down to 200, a cooler to 60 F and a drum. Snapshot GOOD taken after a
// clean run; the valve then set to 400 psia, above its inlet, and run: it breaks the pressure
// rule of its type. GOOD loaded back (the valve at 200 psia), the cooler set to 40 F and run
// alone: the valve's failure belongs to the state the load replaced, and neither that run's
// summary nor the valve's tip carries it, as `VQ5 /R` of the loaded records names none.
class SnapshotOverAFailedRun : public SnapshotCommands
{
protected:
    SnapshotOverAFailedRun()
        : SnapshotCommands("VALVSNAP",
                           "job VALVSNAP\ncomponents methane ethane propane n-butane\n"
                           "model SRK SRK\n"
                           "stream 1 T 100F P 300psia flows 40 30 20 10\n"
                           "unit 1 VALV in 1 out 2 label VALVE1 set 2=200\n"
                           "unit 2 HTXR in 2 out 3 label COOLER set 4=60F\n"
                           "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=0 4=0\n")
    {}

    /// Sets parameter `p` of unit `id` (the record's units) as an edit does.
    static void setParameter(short id, int p, float value)
    {
        EBUFFER e {};
        ASSERT_EQ(Get_Unit_Rec(&e, id), 0);
        e.params[p - 1] = value;
        e.new_flag = 1;
        Put_Unit_Rec(&e, id);
    }
};

TEST_F(SnapshotOverAFailedRun, TheReplacedStatesFailureIsNotCarriedIntoTheNextRun)
{
    runAll();
    ASSERT_EQ(answering(tav::TakeSnapshotCommand, "GOOD.snc"),
              (std::vector<std::string> {"explanation", "file"}));
    setParameter(1, 2, 400.0f);
    runAll();
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_NE(summary.find("400 psia"), std::string::npos) << summary;
    ASSERT_EQ(answering(tav::LoadSnapshotCommand, "GOOD.SNC"), (std::vector<std::string> {"file"}));
    EBUFFER valve {};
    ASSERT_EQ(Get_Unit_Rec(&valve, 1), 0);
    ASSERT_FLOAT_EQ(valve.params[1], 200.0f);
    setParameter(2, 4, 499.67f); // 40 F
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2"), 1);
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_EQ(summary.find("400 psia"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("VALVE1"), std::string::npos) << summary;
    const std::string tip = tav::FlowsheetTooltipText(1);
    EXPECT_EQ(tip.find("breaks the invariant"), std::string::npos) << tip;
}

} // namespace snapshot_test
