// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A previous dynamic job whose time switch, stream reference and loop calculator are set in their
/// dialogs through the engine's unit input command, saved by the engine and converted by the
/// importer: the current program's batch run ("VQ5 /R") routes, passes and records it as the same
/// job written with the values by tavjob.
#include "platform/Files.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/UnitOpSymbolTable.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/Migrator5/tests/ConvertedJobRuns.h"
#include "previous/Migrator5/tests/gui/WindowTestApp.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/gui/LOOP.h"
#include "previous/dlggen4/gui/SREF.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/inputs/UnitInputCommand.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

using vq4::test::runRecords;
using vq4::test::runVQ5Batch;
using vq4::test::writeTwinJob;

namespace fs = std::filesystem;

// Feed 1 goes to stream 2 for 5 minutes and to stream 3 for the next 5. The stream reference
// copies stream 2 at twice its flow into the feed 5 of a mixer; the loop calculator runs the
// mixer and valve on stream 3 (units 4 and 5) to a flow tolerance of 0.001 in at most 25 passes,
// its own inlet 8 passing to its outlet 9. The run records streams 2, 3, 6 and 9, the switch and
// the loop calculator, and a snapshot at 5 minutes.
const std::string Head = "job JOB1\ncomponents 62\nmodel 3 3\n"
                         "stream 1 T 560 P 100 flows 100\nstream 5 T 520 P 50 flows 10\n"
                         "unit 1 TSWT in 1 out 2 3";
const std::string Middle = "unit 3 MIXE in 5 out 6\nunit 4 MIXE in 3 out 7\n"
                           "unit 5 VALV in 7 out 8 set 2=50\n";
const std::string Tail = "dynamic\nsegment 10 step 1\nrecord streams 2 3 6 9\nrecord units 1 6\n"
                         "record times 5\n";
const std::string DialogJob =
    Head + "\nunit 2 SREF in 2 out 4\n" + Middle + "unit 6 LOOP in 8 out 9\n" + Tail;
const std::string TwinJob =
    Head + " set 2=0 3=5 5=5 6=10\nunit 2 SREF in 2 out 4 set 2=1 3=2 4=5 5=1 9=2\n" + Middle +
    "unit 6 LOOP in 8 out 9 set 2=0.001 6=0.0001 11=25 12=4 13=5\n" + Tail;

class DialogDynamicConversion : public PreviousFlowsheet
{
protected:
    DialogDynamicConversion()
    {
        vq4::test::windowTestApp();
        // The dialogs' library binds its dialogs as it is loaded; a reference keeps it linked.
        [[maybe_unused]] int (*volatile sref)(void*, int, unsigned) = &DoSREFDlg;
        [[maybe_unused]] int (*volatile loop)(void*, int, unsigned) = &DoLOOPDlg;
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        ResetUnitOpSymbolTableCounts();
        tav::setMigratorWindowLink({});
        m_target = m_home.makeDir("target");
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        vq4::SetSysString("vq5WorkDirectory", m_target);
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        m_twinDescription = m_home.writeFile("twin.txt", TwinJob);
        const std::string description = m_home.writeFile("dialogs.txt", DialogJob);
        tav::test::writePreviousJob(tav::jobtool::readDescription(description));
        vq4::StoreLoadedFSheet();
        vq4::Clear_Unit_Rec_Cache();
        m_watchdog.start();
    }
    ~DialogDynamicConversion() override
    {
        m_watchdog.stop();
        tav::releaseVQ5DocTemplates();
        DeleteUserUnitOpSymbolSpecifications();
        LoadedVQ5Symbols().clear();
        vq4::closeCDIR();
        vq4::Clear_Unit_Rec_Cache();
        vq4::DeleteJobEUProfile();
        tav::setMigratorWindowLink({});
    }

    /// The unit input command on the unit with the steps, then OK; the dialog's title.
    static std::string input(short id, vq4::test::DialogStep<QDialog> steps)
    {
        std::string title;
        vq4::test::onDialog<QDialog>([steps, &title](QDialog* d) {
            title = d->windowTitle().toStdString();
            steps(d);
            vq4::test::pressOk(d);
        });
        vq4::RellUnitOpInput(id);
        return title;
    }

    std::string m_target, m_twinDescription;
    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST_F(DialogDynamicConversion, TheStreamReferenceAndLoopSetInTheirDialogsRunAsTheTwin)
{
    for (const char* name : {"DOROV.MSG", "PSCH.TBL", "$FIT", "CPCM.DAT"})
        ASSERT_TRUE(
            tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + name, m_system + "/" + name, false))
            << name;
    vq4::InstallGenDialogs();
    vq4::SystemStartup(0);
    vq4::RellStartup();
    EXPECT_EQ(input(1,
                    [](QDialog* d) {
                        vq4::test::typeText(d, 11471, "5");
                        vq4::test::typeText(d, 11473, "5");
                        vq4::test::typeText(d, 11474, "10");
                    }),
              "Unit: 1 -  Time Switch ");
    EXPECT_EQ(input(2,
                    [](QDialog* d) {
                        auto* mode = vq4::test::control<QComboBox>(d, 10900);
                        ASSERT_NE(mode, nullptr);
                        mode->setCurrentIndex(1);
                        vq4::test::typeText(d, 10903, "2");
                        vq4::test::typeText(d, 10902, "5");
                        vq4::test::typeText(d, 10908, "2");
                    }),
              "Unit: 2 -  STREAM REFERENCE (SREF) ");
    EXPECT_EQ(input(6,
                    [](QDialog* d) {
                        vq4::test::typeText(d, 8270, "0.001");
                        vq4::test::typeText(d, 8273, "0.0001");
                        vq4::test::typeText(d, 8275, "25");
                        vq4::test::typeText(d, 8276, "4");
                        vq4::test::typeText(d, 8277, "5");
                    }),
              "Unit: 6 -  Loop Calculation ");
    vq4::RellShutdown();

    host().setFallbackAnswer(tav::IdOk);
    OnConvertCurrentJob();
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "The current VQ4 job is converted to VQ5 format.");
    const std::string job = m_target + "/JOB1/";
    vq4::closeCDIR();

    const std::string twin = m_home.path() + "/twin/JOB1";
    ASSERT_EQ(writeTwinJob(m_home.path(), m_twinDescription, twin), 0);
    std::string log;
    ASSERT_EQ(runVQ5Batch(m_home.path(), job, log), 0) << log;
    ASSERT_EQ(runVQ5Batch(m_home.path(), twin, log), 0) << log;
    const auto records = runRecords(job), twinRecords = runRecords(twin);
    for (const char* name : {"JOB1.400", "JOB1.401", "JOB1.402", "JOB1.403", "JOB1.404", "JOB1.405",
                             "#D5.402", "STREAMS.CSV"})
        EXPECT_EQ(twinRecords.count(name), 1u) << "the twin records " << name;
    EXPECT_EQ(records.size(), twinRecords.size());
    for (const auto& [name, bytes] : twinRecords) {
        ASSERT_EQ(records.count(name), 1u) << name;
        std::string ours = records.at(name), theirs = bytes;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".STR") {
            // The entry bases of a stream's flows (bytes 828 to 831 of its 958-byte record) are
            // how its flows were typed, not a result of the run: the converted records carry
            // the previous streams' (0), the twin's -1.
            for (std::string* r : {&ours, &theirs})
                for (std::size_t at = 0; at + 958 <= r->size(); at += 958)
                    r->replace(at + 828, 4, 4, '\0');
        }
        EXPECT_TRUE(ours == theirs) << name << " differs";
    }
}
