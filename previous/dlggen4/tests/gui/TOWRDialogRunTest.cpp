// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Targets typed into the rigorous distillation sheet reach the previous engine's inside-out
/// column: the sheet is opened on the unit's record as the engine's unit editing opens it, the
/// reflux ratio and the bottoms rate are typed on its targets page, the record is stored and
/// the job run; the column's stored profile "P" meets the typed targets, and the program's run
/// ("VQ5 /R") of the same description with those targets gives the same products.
#include "engine/workset.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "testing/ModalWatchdog.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace towr_dialog_run_test {

/// The deethaniser of the examples as a tower: 100 lbmol/h of methane, ethane, propane and
/// n-butane (5, 25, 40, 30) at 560 R and 410 psia on stage 5 of 10, a partial condenser at 400
/// psia with a reflux ratio target (condenser target 1), a bottoms rate target (reboiler target
/// 4). SRK K-values and enthalpies.
std::string deethaniser(const char* reflux, const char* bottoms)
{
    return std::string("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\n"
                       "stream 1 T 560 P 410 flows 5 25 40 30\n"
                       "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 15=1 "
                       "16=1 17=") +
           reflux + " 21=4 22=" + bottoms + "\n";
}

class TowrSheetRun : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    /// The vapour and liquid leaving each stage of unit 1's stored profile (total flows).
    static std::vector<std::pair<double, double>> stageFlows(int stages)
    {
        std::vector<std::pair<double, double>> out;
        std::FILE* f = vq4::KVDIRfopen(1, "P", "rb");
        if (!f)
            return out;
        std::vector<float> v(200), l(200);
        for (int s = 1; s <= stages; ++s) {
            float T = 0, P = 0, eff = 0;
            if (gettray(short(fileno(f)), nc, short(s), &T, &P, &eff, v.data(), l.data()) != 0)
                break;
            double V = 0, L = 0;
            for (int c = 0; c < nc; ++c) {
                V += v[std::size_t(c)];
                L += l[std::size_t(c)];
            }
            out.emplace_back(V, L);
        }
        std::fclose(f);
        return out;
    }

    tav::test::ModalWatchdog m_watchdog;
};

} // namespace towr_dialog_run_test

using towr_dialog_run_test::TowrSheetRun;

TEST_F(TowrSheetRun, TargetsTypedInTheSheetAreMetByTheColumnsRun)
{
    using towr_dialog_run_test::deethaniser;
    writeJob(deethaniser("2.5", "70"));
    start();
    // The sheet shows the written targets; reflux ratio 3 and bottoms 65 lbmol/h are typed on
    // its targets page.
    vq4::UNIT_REC u = unit(1);
    std::string reflux, bottoms;
    vq4::test::onDialog<QDialog>([&](QDialog* d) {
        reflux = vq4::test::editText(d, 11351);
        bottoms = vq4::test::editText(d, 11355);
        vq4::test::typeText(d, 11351, "3");
        vq4::test::typeText(d, 11355, "65");
        vq4::test::pressOk(d);
    });
    ASSERT_EQ(vq4::Do_SS_Form("TOWR", &u.params[1], 1, 0), 1);
    EXPECT_NEAR(std::stod(reflux), 2.5, 1e-9);
    EXPECT_NEAR(std::stod(bottoms), 70.0, 1e-9);
    // Parameters 17 and 22 (record parameters 16 and 21) hold the typed targets.
    EXPECT_EQ(u.params[16], 3.0f);
    EXPECT_EQ(u.params[21], 65.0f);
    vq4::Put_Unit_Rec(&u, 1);
    vq4::Clear_Unit_Rec_Cache();
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);

    // From the stored profile: the reflux (stage 1's liquid) over the vapour distillate (stage
    // 1's vapour) is 3, the bottoms (stage 10's liquid) 65 lbmol/h, and the distillate the
    // remaining 35 of the feed's 100.
    const auto flows = stageFlows(10);
    ASSERT_EQ(flows.size(), 10u);
    EXPECT_NEAR(flows[0].second / flows[0].first, 3.0, 3e-4);
    EXPECT_NEAR(flows[9].second, 65.0, 6.5e-3);
    EXPECT_NEAR(flows[0].first, 35.0, 6.5e-3);
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(top.total_flow, flows[0].first, 1e-4 * top.total_flow);
    EXPECT_NEAR(bottom.total_flow, 65.0, 6.5e-3);

    // The program's run of the description with the typed targets.
    writeJob(deethaniser("3", "65"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_TRUE(twin.count(2) && twin.count(3));
    for (short id : {short(2), short(3)}) {
        SCOPED_TRACE(id);
        const SBUFFER& a = id == 2 ? top : bottom;
        const SBUFFER& b = twin.at(id);
        EXPECT_NEAR(a.total_flow, b.total_flow, 1e-3 * a.total_flow);
        EXPECT_NEAR(a.temperature, b.temperature, 0.05);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.comp_flow[c], b.comp_flow[c], 2e-4 * a.total_flow) << c;
    }
}
