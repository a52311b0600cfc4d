// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The time switch, stream reference, loop calculator and controller of a previous job edited
/// through the engine's unit input command (the run view's unit input): the dialog opens on the
/// unit's parameters from byte 40 of its record with the unit's number, and what is typed is
/// stored as the same job written with the values by tavjob holds it, parameter by parameter.
/// And a dynamic job whose units, schedule and recording are set in the dialogs on its files,
/// run by the program's batch run as tavjob's twin.
#include "engine/DynaSchedule.h"
#include "platform/Files.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/legacycalc/inputs/UnitInputCommand.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/RunView.h"
#include "services/RecordSetup.h"
#include "testing/ModalWatchdog.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

using vq4::test::DrawingViewHost;

class ControlUnitInput : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    /// The unit's parameters after the job is written with them.
    vq4::UNIT_REC written(const std::string& job, short id)
    {
        writeJob(job);
        start();
        vq4::Clear_Unit_Rec_Cache();
        return unit(id);
    }

    /// The unit's record after the unit input command with the steps, then OK; the title the
    /// dialog had.
    vq4::UNIT_REC edited(const std::string& job,
                         short id,
                         vq4::test::DialogStep<QDialog> steps,
                         std::string& title)
    {
        writeJob(job);
        start();
        vq4::test::onDialog<QDialog>([steps, &title](QDialog* d) {
            title = d->windowTitle().toStdString();
            steps(d);
            vq4::test::pressOk(d);
        });
        vq4::RellUnitOpInput(id);
        vq4::Clear_Unit_Rec_Cache();
        return unit(id);
    }

    tav::test::ModalWatchdog m_watchdog;
};

const std::string Head = "job JOB1\ncomponents 62\nmodel 3 3\n"
                         "stream 1 T 560 P 100 flows 100\n";

void expectSameParameters(const vq4::UNIT_REC& a, const vq4::UNIT_REC& b, int count)
{
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(a.params[k], b.params[k]) << "parameter " << k + 1;
}

} // namespace

// Outlet 1 from 0 to 5 minutes, outlet 2 from 5 to 10 minutes and switched off.
TEST_F(ControlUnitInput, TheTimeSwitchStoresWhatTavjobWrites)
{
    const std::string units = "unit 2 TSWT in 1 out 2 3";
    const vq4::UNIT_REC want =
        written(Head + units + " set 2=0 3=5 4=0 5=5 6=10 7=1 8=0 9=0 10=0\n", 2);
    std::string title;
    const vq4::UNIT_REC got = edited(
        Head + units + " set 4=1 7=1 10=1\n", 2,
        [](QDialog* d) {
            vq4::test::typeText(d, 11471, "5");
            vq4::test::typeText(d, 11473, "5");
            vq4::test::typeText(d, 11474, "10");
            auto* first = vq4::test::control<QComboBox>(d, 11472);
            auto* third = vq4::test::control<QComboBox>(d, 11478);
            ASSERT_TRUE(first && third);
            EXPECT_EQ(first->currentText().toStdString(), "Off");
            first->setCurrentIndex(0);
            third->setCurrentIndex(0);
        },
        title);
    EXPECT_EQ(title, "Unit: 2 -  Time Switch ");
    expectSameParameters(got, want, 1 + 24);
}

// A stream copied from stream 2 to stream 4 with component and total flows only, half the flow.
TEST_F(ControlUnitInput, TheStreamReferenceStoresWhatTavjobWrites)
{
    const std::string units = "unit 3 SREF in 2 out 4";
    const vq4::UNIT_REC want =
        written(Head + "unit 2 MIXE in 1 out 2\n" + units + " set 2=1 3=2 4=4 5=2 9=0.5\n", 3);
    std::string title;
    const vq4::UNIT_REC got = edited(
        Head + std::string("unit 2 MIXE in 1 out 2\n") + units + "\n", 3,
        [](QDialog* d) {
            auto* mode = vq4::test::control<QComboBox>(d, 10900);
            auto* option = vq4::test::control<QComboBox>(d, 10901);
            ASSERT_TRUE(mode && option);
            mode->setCurrentIndex(1);
            option->setCurrentIndex(1);
            vq4::test::typeText(d, 10903, "2");
            vq4::test::typeText(d, 10902, "4");
            vq4::test::typeText(d, 10908, "0.5");
        },
        title);
    EXPECT_EQ(title, "Unit: 3 -  STREAM REFERENCE (SREF) ");
    expectSameParameters(got, want, 1 + 11);
}

// A loop of units 2 and 3 with a flow tolerance of 0.001 and 25 iterations.
TEST_F(ControlUnitInput, TheLoopCalculatorStoresWhatTavjobWrites)
{
    const std::string body = "unit 2 MIXE in 1 out 2\nunit 3 VALV in 2 out 3\nunit 4 LOOP";
    const vq4::UNIT_REC want = written(Head + body + " set 2=0.001 6=0.0001 11=25 12=2 13=3\n", 4);
    std::string title;
    const vq4::UNIT_REC got = edited(
        Head + body + "\n", 4,
        [](QDialog* d) {
            vq4::test::typeText(d, 8270, "0.001");
            vq4::test::typeText(d, 8273, "0.0001");
            vq4::test::typeText(d, 8275, "25");
            vq4::test::typeText(d, 8276, "2");
            vq4::test::typeText(d, 8277, "3");
        },
        title);
    EXPECT_EQ(title, "Unit: 4 -  Loop Calculation ");
    expectSameParameters(got, want, 1 + 60);
}

namespace {

/// The bytes of a run's records: the histories of the recorded streams and units ("JOB1.4nn"),
/// the flowsheet's streams, units and histories recorded at the recording times
/// ("#D<minutes>.STR", ".EQS", ".4nn"; its job files name the folder) and the stream table, by
/// name.
std::map<std::string, std::string> runRecords(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const bool history = name.rfind("JOB1.4", 0) == 0;
        const std::string ext = name.substr(name.find('.') + 1);
        const bool snapshot =
            name.rfind("#D", 0) == 0 && (ext == "STR" || ext == "EQS" || ext.rfind('4', 0) == 0);
        if (e.is_regular_file() && (history || snapshot || name == "STREAMS.CSV")) {
            std::string bytes;
            tav::readFile(e.path().string(), bytes);
            files[name] = bytes;
        }
    }
    return files;
}

} // namespace

// A dynamic run: a time switch sends the feed to stream 2 for 5 minutes and to stream 3 for
// the next 5, and a stream reference copies stream 2 at twice its flow into the feed 5 of a
// mixer. The two units' parameters (on their records from byte 40 of the job's unit file), the
// schedule (10 minutes in steps of 1), the recorded streams and unit and a recording time are
// set in the dialogs on the job's files; the program's batch run ("VQ5 /R") records the same
// histories and snapshot as the job written with them by tavjob.
TEST_F(ControlUnitInput, AScheduleAndRecordingSetInTheDialogsRecordAsTavjobsJob)
{
    const std::string feeds = Head + "stream 5 T 520 P 50 flows 10\n";
    const std::string mixer = "unit 3 MIXE in 5 out 6\ndynamic\n";
    const std::string env = "TAVRINO_HOME=\"" + m_home.path() + "\" ";
    const auto write = [&](const std::string& name, const std::string& text) {
        const std::string description = m_home.writeFile(name + ".txt", text);
        const std::string folder = m_home.path() + "/" + name;
        EXPECT_TRUE(tav::test::tavjobWrote(
            std::system((env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" +
                         folder + "\" > /dev/null 2>&1")
                            .c_str())));
        return folder;
    };
    const auto run = [&](const std::string& folder) {
        const int status = std::system((env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder +
                                        "/JOB1.vqx\" > \"" + folder + ".log\" 2>&1")
                                           .c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder;
    };
    const std::string twin = write(
        "twin", feeds + "unit 1 TSWT in 1 out 2 3 set 2=0 3=5 5=5 6=10\n" +
                    "unit 2 SREF in 2 out 4 set 2=1 3=2 4=5 5=1 9=2\n" + mixer +
                    "segment 10 step 1\nrecord streams 2 3 6\nrecord units 1\nrecord times 5\n");
    const std::string job =
        write("dialogs", feeds + "unit 1 TSWT in 1 out 2 3\n" + "unit 2 SREF in 2 out 4\n" + mixer);

    std::string schedule, setup;
    tav::readFile(job + "/JOB1.SCH", schedule);
    tav::readFile(job + "/JOB1.REC", setup);
    schedule.resize(sizeof(DYNA_SCHEDULE), '\0');
    setup.resize(sizeof(RECORD_SU), '\0');
    const auto edit = [](const char* key, char* bytes, vq4::test::DialogStep<QDialog> steps) {
        vq4::test::onDialog<QDialog>([steps](QDialog* d) {
            steps(d);
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(vq4::Do_SS_Form(key, bytes, 0, 0), 1) << key;
    };
    // The units' records, 1148 bytes each, found by the unit number at byte 0.
    std::string units;
    tav::readFile(job + "/JOB1.EQS", units);
    const auto unitAt = [&units](short id) -> char* {
        for (std::size_t at = 0; at + 1148 <= units.size(); at += 1148) {
            short number;
            std::memcpy(&number, units.data() + at, sizeof number);
            if (number == id)
                return units.data() + at;
        }
        return nullptr;
    };
    ASSERT_TRUE(unitAt(1) && unitAt(2));
    const auto editUnit = [](const char* key, char* unit, short id,
                             vq4::test::DialogStep<QDialog> steps) {
        vq4::test::onDialog<QDialog>([steps](QDialog* d) {
            steps(d);
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(vq4::Do_SS_Form(key, unit + 40, id, 0), 1) << key;
    };
    editUnit("TSWT", unitAt(1), 1, [](QDialog* d) {
        vq4::test::typeText(d, 11471, "5");
        vq4::test::typeText(d, 11473, "5");
        vq4::test::typeText(d, 11474, "10");
    });
    editUnit("SREF", unitAt(2), 2, [](QDialog* d) {
        if (auto* mode = vq4::test::control<QComboBox>(d, 10900))
            mode->setCurrentIndex(1);
        vq4::test::typeText(d, 10903, "2");
        vq4::test::typeText(d, 10902, "5");
        vq4::test::typeText(d, 10908, "2");
    });
    ASSERT_TRUE(tav::writeFileAtomic(job + "/JOB1.EQS", units));
    edit("DYNASCH", schedule.data(), [](QDialog* d) {
        vq4::test::typeText(d, 7130, "1");
        vq4::test::typeText(d, 7132, "10");
        vq4::test::typeText(d, 7133, "1");
    });
    edit("RECORD_S", setup.data(), [](QDialog* d) {
        vq4::test::typeText(d, 9451, "2");
        vq4::test::typeText(d, 9452, "3");
        vq4::test::typeText(d, 9453, "6");
    });
    edit("RECORD_U", setup.data() + 106, [](QDialog* d) { vq4::test::typeText(d, 9511, "1"); });
    edit("RECORD_P", setup.data() + 412, [](QDialog* d) { vq4::test::typeText(d, 9410, "5"); });
    // The counts behind the lists are the engine's, written after the dialogs as it does.
    RECORD_SU counted;
    std::memcpy(&counted, setup.data(), sizeof counted);
    counted.nstreams = 3;
    counted.nunits = 1;
    std::memcpy(setup.data(), &counted, sizeof counted);
    ASSERT_TRUE(tav::writeFileAtomic(job + "/JOB1.SCH", schedule));
    ASSERT_TRUE(tav::writeFileAtomic(job + "/JOB1.REC", setup));

    std::string twinUnits;
    tav::readFile(twin + "/JOB1.EQS", twinUnits);
    EXPECT_TRUE(units == twinUnits) << "the units' records as tavjob writes them";
    std::string twinSchedule;
    tav::readFile(twin + "/JOB1.SCH", twinSchedule);
    EXPECT_EQ(schedule, twinSchedule.substr(0, schedule.size()));
    run(twin);
    run(job);
    const auto records = runRecords(job);
    for (const char* name : {"JOB1.400", "JOB1.401", "JOB1.402", "JOB1.403", "STREAMS.CSV"})
        EXPECT_EQ(records.count(name), 1u) << name;
    const auto twinRecords = runRecords(twin);
    EXPECT_EQ(records.size(), twinRecords.size());
    for (const auto& [name, bytes] : twinRecords) {
        ASSERT_EQ(records.count(name), 1u) << name;
        EXPECT_TRUE(records.at(name) == bytes) << name << " differs";
    }
}

// The run view's edit of a unit that no plug-in serves opens the time switch on the unit's
// record, as the unit input command does, and stores what the dialog gave.
TEST_F(ControlUnitInput, TheRunViewsUnitEditOpensTheTimeSwitch)
{
    writeJob(Head + "unit 2 TSWT in 1 out 2 3\n");
    start();
    vq4::LoadUopModelTable();
    auto* doc = new vq4::NkRunDoc;
    {
        DrawingViewHost win(new vq4::NkRunView);
        auto* view = win.as<vq4::NkRunView>();
        view->AttachDocument(doc);
        vq4::NkUnitOp* tswt = view->GetCurFSheetAssembly()->GetUnitOpList()->FindUnitOpByUserID(2);
        ASSERT_NE(tswt, nullptr);
        std::string title;
        vq4::test::onDialog<QDialog>([&title](QDialog* d) {
            title = d->windowTitle().toStdString();
            vq4::test::typeText(d, 11471, "7.5");
            if (auto* second = vq4::test::control<QComboBox>(d, 11475))
                second->setCurrentIndex(1);
            vq4::test::pressOk(d);
        });
        view->EditUnitOp(tswt);
        EXPECT_EQ(title, "Unit: 2 -  Time Switch ");
    }
    delete doc;
    vq4::DeleteUopModelTable();
    vq4::Clear_Unit_Rec_Cache();
    const vq4::UNIT_REC u = unit(2);
    EXPECT_EQ(u.params[2], 7.5f) << "the end of outlet 1's interval, parameter 3";
    EXPECT_EQ(u.params[6], 1.0f) << "outlet 2 switched off, parameter 7";
}
