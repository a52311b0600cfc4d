// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's K-value command from the run view opens this engine's KVAL dialog, and
/// the model chosen there is the next run's: a drum of methane, propane and n-butane run with
/// Peng-Robinson K-values, SRK chosen in the dialog, and the next run equal to the same
/// flowsheet written by tavjob with SRK and run by the program ("VQ5 /R").
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cmath>
#include <map>
#include <string>

namespace {

// 100 lbmol/h of methane, propane and n-butane flashed at 460 R and 200 psia; SRK for both
// models in the description.
const char* const KvalDrumJob = "job JOB1\n"
                                "components 2 4 6\n"
                                "model 3 3\n"
                                "stream 1 T 560 P 400 flows 60 25 15\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=460 4=200\n";

constexpr int KvalPengRobinson = 9;
constexpr int KvalSrk = 3;
constexpr int KvalModelBoxId = 8120;

class KValueOptionRun : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    /// The K-value command with the dialog answered by the step.
    static void kOption(vq4::test::DialogStep<QDialog> step)
    {
        bool shown = false;
        vq4::test::onDialog<QDialog>([&shown, step](QDialog* d) {
            shown = true;
            step(d);
        });
        vq4::RellKOption();
        EXPECT_TRUE(shown) << "the command opened no dialog";
    }

    static void choose(QDialog* d, const char* model)
    {
        auto* box = vq4::test::control<QComboBox>(d, KvalModelBoxId);
        ASSERT_NE(box, nullptr);
        const int at = box->findText(model, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(at, 0) << model;
        box->setCurrentIndex(at);
    }

    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST_F(KValueOptionRun, SrkChosenInTheDialogIsTheNextRunsModel)
{
    writeJob(KvalDrumJob);
    start();
    vq4::SetModeK(KvalPengRobinson);
    vq4::ReloadRellCOMPDB();
    ASSERT_EQ(runAll(), vq4::RunDone);
    const SBUFFER pengRobinson = stream(2);

    // Cancel keeps the model; the box shows the job's model.
    kOption([](QDialog* d) {
        EXPECT_EQ(vq4::test::listText(d, KvalModelBoxId), "Peng-Robinson");
        choose(d, "SRK");
        vq4::test::pressCancel(d);
    });
    EXPECT_EQ(vq4::GetModeK(), KvalPengRobinson);

    kOption([](QDialog* d) {
        choose(d, "SRK");
        vq4::test::pressOk(d);
    });
    EXPECT_EQ(vq4::GetModeK(), KvalSrk);
    ASSERT_EQ(runAll(), vq4::RunDone);
    // The feed's stored enthalpy is the last model's: each run after a change of the model
    // flashes it again from its state without a word of warning.
    EXPECT_FALSE(logged("Warning: feed stream"));

    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    ASSERT_EQ(twin.count(3), 1u);
    for (short id : {2, 3}) {
        SCOPED_TRACE("stream " + std::to_string(id));
        const SBUFFER ours = stream(id), theirs = twin.at(id);
        EXPECT_NEAR(ours.total_flow, theirs.total_flow, 1e-3 * theirs.total_flow + 1e-4);
        EXPECT_NEAR(ours.temperature, theirs.temperature, 0.05);
        EXPECT_NEAR(ours.pressure, theirs.pressure, 1e-3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ours.comp_flow[i], theirs.comp_flow[i], 1e-3 * theirs.total_flow + 1e-4)
                << "component " << i;
    }
    // The vapour's K-values: y/x of each component from the two products, against the program's.
    const SBUFFER v = stream(2), l = stream(3), tv = twin.at(2), tl = twin.at(3);
    for (int i = 0; i < 3; ++i) {
        const double k = (v.comp_flow[i] / v.total_flow) / (l.comp_flow[i] / l.total_flow);
        const double kt = (tv.comp_flow[i] / tv.total_flow) / (tl.comp_flow[i] / tl.total_flow);
        EXPECT_NEAR(k / kt, 1.0, 2e-3) << "component " << i;
    }
    // The first run used the other model: its vapour differs measurably.
    EXPECT_GT(std::fabs(pengRobinson.total_flow - twin.at(2).total_flow),
              1e-3 * twin.at(2).total_flow)
        << "Peng-Robinson and SRK give the same drum; the case shows nothing";

    // With the model kept, a feed enthalpy the state does not make is damage: the run flashes
    // the feed again and says so, naming the feed and both values; the drum is as before.
    SBUFFER feed = stream(1);
    const float made = feed.enthalpy;
    feed.enthalpy = 2.0f * made - 1.0e5f;
    vq4::Put_Stream_Rec(&feed, 1);
    ASSERT_EQ(runAll(), vq4::RunDone);
    EXPECT_TRUE(logged("Warning: feed stream 1 holds an enthalpy of"));
    EXPECT_NEAR(stream(1).enthalpy, made, 1e-4 * std::fabs(made) + 1.0);
    EXPECT_NEAR(stream(2).total_flow, v.total_flow, 1e-4 * v.total_flow);
}
