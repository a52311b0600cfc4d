// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An operation step typed into the batch column's step sheet reaches the previous engine's
/// batch column: the sheet "BOPER" is opened on the step's record as the engine's step editing
/// opens it, the reflux ratio and the distillate rate are typed on its first page, the record is
/// stored and the job run; the step's receiver and distillate meet the typed targets, and the
/// program's run ("VQ5 /R") of the same description with those targets gives the same
/// distillate.
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/inputs/UnitInputCommand.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/testing/PreviousBatchSteps.h"
#include "services/batch/BatchHistory.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace batc_step_edit_run_test {

/// Propane and n-butane (40, 60 lbmol) charged at 560 R and 100 psia into a column of five
/// stages (a total condenser, three trays of 1 lbmol each, the pot) at 100 psia, run on the
/// simultaneous-correction column for 1 h in increments of 0.05 h with the reflux ratio and
/// the distillate rate of the step's targets; the distillate collects in the tank. SRK
/// K-values and enthalpies.
std::string column(const char* reflux, const char* distillate)
{
    return std::string("job JOB1\ncomponents 4 6\nmodel 3 3\n"
                       "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=1 6=1 8=0 9=100 13=1\n"
                       "unit 4 TANK out 5\n"
                       "batchstep 1 1 startup 1 tank 4 first 0 ") +
           reflux + " second 0 " + distillate + " dt 0.05 time 1 charge 560 100 40 60\n";
}

class BatcStepRun : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    /// Record n of unit 1's file of that kind, read or written whole.
    template <class R>
    static R recordOf(const char* kind, int n)
    {
        R r {};
        const int fd = vq4::KVDIRopen(1, kind, O_RDONLY, 0);
        EXPECT_GE(fd, 0) << kind;
        if (fd >= 0) {
            EXPECT_EQ(read_rec(short(fd), n, int(sizeof r), &r), 0) << kind << " " << n;
            ::close(fd);
        }
        return r;
    }
    /// The reflux ratio of the last recorded time of step 1's history.
    static double lastReflux()
    {
        double reflux = -1;
        const int fd = ::open(Get_Job_File("$BHIS1.1"), O_RDONLY);
        EXPECT_GE(fd, 0);
        std::vector<float> values(200);
        float time = 0, ten[10] = {};
        short kind = 0, number = 0, phase = 0;
        for (long r = 0; fd >= 0 && get_batch_record(short(fd), r, &time, &kind, &number, &phase,
                                                     ten, values.data()) == 0;
             ++r)
            if (kind == 0)
                reflux = ten[1];
        if (fd >= 0)
            ::close(fd);
        return reflux;
    }
    static void storeStep(const vq4::batch::B_OPER& op)
    {
        const int fd = vq4::KVDIRopen(1, "B", O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write_rec(short(fd), 1, int(sizeof op), &op), 0);
        ::close(fd);
    }

    tav::test::ModalWatchdog m_watchdog;
};

} // namespace batc_step_edit_run_test

using batc_step_edit_run_test::BatcStepRun;

TEST_F(BatcStepRun, TargetsTypedInTheStepSheetAreMetByTheColumnsRun)
{
    using batc_step_edit_run_test::column;
    writeJob(column("2", "10"));
    start();
    tav::test::writePreviousBatchSteps(tav::jobtool::readDescription(m_description));
    // The sheet shows the written targets; reflux ratio 3 and 15 lbmol/h of distillate are
    // typed on its first page.
    vq4::batch::B_OPER op = recordOf<vq4::batch::B_OPER>("B", 1);
    std::string reflux, distillate;
    vq4::test::onDialog<QDialog>([&](QDialog* d) {
        reflux = vq4::test::editText(d, 5394);
        distillate = vq4::test::editText(d, 5397);
        vq4::test::typeText(d, 5394, "3");
        vq4::test::typeText(d, 5397, "15");
        vq4::test::pressOk(d);
    });
    ASSERT_EQ(vq4::Do_SS_Form("BOPER", &op, 1, 0), 1);
    EXPECT_NEAR(std::stod(reflux), 2.0, 1e-9);
    EXPECT_NEAR(std::stod(distillate), 10.0, 1e-9);
    EXPECT_EQ(op.value1, 3.0f);
    EXPECT_EQ(op.value2, 15.0f);
    storeStep(op);
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);

    // The step ran the typed targets: 15 lbmol/h for 1 h into the receiver, the last
    // increment's distillate leaving at 15 lbmol/h, the reflux 3 times it.
    const vq4::batch::B_OPER done = recordOf<vq4::batch::B_OPER>("B", 1);
    EXPECT_NEAR(done.elapsed, 1.0, 1e-5);
    const ::ACCUM a = recordOf<::ACCUM>("D", 1);
    EXPECT_NEAR(a.v[200], 15.0, 1e-3);
    const SBUFFER top = stream(2);
    EXPECT_NEAR(top.total_flow, 15.0, 1e-3);
    EXPECT_NEAR(lastReflux(), 3.0, 1e-3);

    // The program's run of the description with the typed targets.
    writeJob(column("3", "15"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_TRUE(twin.count(2));
    const SBUFFER& theirs = twin.at(2);
    EXPECT_NEAR(theirs.total_flow, 15.0, 1e-3);
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(top.comp_flow[c], theirs.comp_flow[c], 1e-3) << c;
    EXPECT_NEAR(top.temperature, theirs.temperature, 0.05);
}

// The engine's unit input command on the batch column: its configuration sheet, then the step
// sheet of each operation step (one here) opened on the step's record; the typed targets are
// stored in the step file and met by the run.
TEST_F(BatcStepRun, TheUnitInputCommandWalksTheConfigurationThenEachStep)
{
    using batc_step_edit_run_test::column;
    writeJob(column("2", "10"));
    start();
    tav::test::writePreviousBatchSteps(tav::jobtool::readDescription(m_description));
    bool stepShown = false;
    std::string shownStages;
    vq4::test::onDialog<QDialog>([&](QDialog* configuration) {
        shownStages = vq4::test::editText(configuration, 5280);
        // The step's sheet follows once the configuration's has gone.
        const QPointer<QWidget> first = configuration;
        auto* next = new QTimer;
        next->setInterval(5);
        QObject::connect(next, &QTimer::timeout, [&stepShown, first, next] {
            auto* d = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d == first.data())
                return;
            next->stop();
            next->deleteLater();
            stepShown = true;
            vq4::test::typeText(d, 5394, "3");
            vq4::test::typeText(d, 5397, "15");
            vq4::test::pressOk(d);
        });
        next->start();
        vq4::test::pressOk(configuration);
    });
    vq4::RellUnitOpInput(1);
    EXPECT_EQ(shownStages, "5");
    ASSERT_TRUE(stepShown);
    const vq4::batch::B_OPER op = recordOf<vq4::batch::B_OPER>("B", 1);
    EXPECT_EQ(op.value1, 3.0f);
    EXPECT_EQ(op.value2, 15.0f);
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(stream(2).total_flow, 15.0, 1e-3);
    EXPECT_NEAR(lastReflux(), 3.0, 1e-3);
}
