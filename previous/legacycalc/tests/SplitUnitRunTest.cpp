// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's user-added unit slots drawn in a previous job and run by the run
/// command: a unit drawn as "ADD2" runs the two-outlet split unit (its flows by the fractions
/// worked out by hand, outlet 2 2 psi lower and 4 R warmer by default, the outlets' total
/// enthalpy equal to the sum of each outlet's enthalpy at the inlet's state by the test's own
/// flashes); the other user-added codes leave the job's outlets and parameters as written.
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace split_unit_run_test {

// Methane, propane and n-butane at 560 R and 400 psia into the user-added unit.
const std::string FeedLines = "job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
                              "stream 1 T 560 P 400 flows 60 25 15\n";

class PreviousSplitUnitRun : public vq4::test::PreviousRunFixture
{
protected:
    /// Total enthalpy [Btu/h] of the flows at T and P by the engine's flash.
    static double enthalpyAt(std::vector<float> z, double T, double P)
    {
        z.resize(200, 0.0f);
        std::vector<float> vap(200), liq(200), k(200), species(200);
        float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vf = 0, dh = 0;
        EXPECT_EQ(vq4::TPFlash(z.data(), 10.0, T, P, vap.data(), liq.data(), &vflow, &lflow, &hv,
                               &hl, &htot, &vf, k.data(), &dh, species.data()),
                  0u);
        return htot;
    }
};

TEST_F(PreviousSplitUnitRun, AUnitDrawnAsAdd2RunsTheSplitUnit)
{
    // 90 % of the methane, half the propane and 10 % of the butane to outlet 1 (parameters 7 to
    // 9); pressure drop and approach left at 0 take their defaults.
    writeJob(FeedLines + "unit 1 ADD2 in 1 out 2 3 set 7=0.9 8=0.5 9=0.1\n");
    EXPECT_EQ(run(), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.type, 23);
    EXPECT_EQ(std::string(u.type_code, 4), "ADD2");
    EXPECT_EQ(u.run_error, 0);
    // Parameter k is record parameter k - 1: the defaults stored back.
    EXPECT_EQ(u.params[4], 2.0f);
    EXPECT_EQ(u.params[5], -4.0f);

    const SBUFFER out1 = stream(2), out2 = stream(3);
    // By hand: outlet 1 = 0.9*60, 0.5*25, 0.1*15; outlet 2 the rest.
    const float by1[] = {54.0f, 12.5f, 1.5f}, by2[] = {6.0f, 12.5f, 13.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out1.comp_flow[i], by1[i], 1e-4) << i;
        EXPECT_NEAR(out2.comp_flow[i], by2[i], 1e-4) << i;
    }
    EXPECT_NEAR(out1.total_flow, 68.0, 1e-3);
    EXPECT_NEAR(out2.total_flow, 32.0, 1e-3);
    EXPECT_NEAR(out1.pressure, 400.0, 1e-3);
    EXPECT_NEAR(out2.pressure, 398.0, 1e-3);
    // Converged within the unit's 1e-4 of the inlet's 560 R.
    EXPECT_NEAR(out2.temperature - out1.temperature, 4.0, 0.056);
    EXPECT_LT(out1.temperature, 560.0f);
    EXPECT_GT(out2.temperature, 560.0f);
    // The balance: H1 + H2 = H(outlet 1 at 560 R, 400 psia) + H(outlet 2 at 560 R, 400 psia).
    const double h1ref = enthalpyAt({54.0f, 12.5f, 1.5f}, 560.0, 400.0);
    const double h2ref = enthalpyAt({6.0f, 12.5f, 13.5f}, 560.0, 400.0);
    const double scale = std::fabs(h1ref) + std::fabs(h2ref);
    EXPECT_NEAR(double(out1.enthalpy) + out2.enthalpy, h1ref + h2ref, 1e-6 * scale);
    // Each outlet's stored enthalpy is its own at its stored temperature and pressure.
    EXPECT_NEAR(enthalpyAt({by1[0], by1[1], by1[2]}, out1.temperature, out1.pressure),
                out1.enthalpy, 1e-5 * scale);
    EXPECT_NEAR(enthalpyAt({by2[0], by2[1], by2[2]}, out2.temperature, out2.pressure),
                out2.enthalpy, 1e-5 * scale);
}

TEST_F(PreviousSplitUnitRun, TheOtherUserAddedCodesAlterNothing)
{
    for (const char* code :
         {"ADD1", "ADD3", "ADD4", "ADD5", "ADD6", "ADD7", "ADD8", "ADD9", "AD10"}) {
        SCOPED_TRACE(code);
        writeJob(FeedLines + "unit 1 " + code + " in 1 out 2 3 set 7=0.9 8=0.5 9=0.1\n");
        start();
        const SBUFFER before1 = stream(2), before2 = stream(3);
        EXPECT_EQ(runAll(), vq4::RunDone);
        const vq4::UNIT_REC u = unit(1);
        EXPECT_EQ(std::string(u.type_code, 4), code);
        EXPECT_TRUE((u.type >= 22 && u.type <= 24) || (u.type >= 43 && u.type <= 49)) << u.type;
        EXPECT_NE(u.type, 23);
        EXPECT_EQ(u.params[4], 0.0f);
        EXPECT_EQ(u.params[5], 0.0f);
        EXPECT_EQ(u.params[6], 0.9f);
        const SBUFFER after1 = stream(2), after2 = stream(3);
        EXPECT_EQ(after1.total_flow, before1.total_flow);
        EXPECT_EQ(after2.total_flow, before2.total_flow);
        EXPECT_EQ(after1.temperature, before1.temperature);
        EXPECT_EQ(after2.pressure, before2.pressure);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(after1.comp_flow[i], before1.comp_flow[i]) << i;
        vq4::RellShutdown();
        vq4::SystemShutdown();
        vq4::Clear_Unit_Rec_Cache();
    }
}

} // namespace split_unit_run_test
