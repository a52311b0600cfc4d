// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A column's reboiler set up and rated from the importer program (offscreen, by its script) as
/// a user does it: the deethaniser solved by the previous engine, then the run view opened
/// (43289) and the exchanger module started (43227) on the column: the case kind "Reboiler"
/// chosen, the utility inlet typed into the stream dialog, the column's exchanger options
/// confirmed (the utility's outlet temperature, the process outlet at a vapour fraction of 0.3),
/// the boiling side's process type and the geometry answered, then "Calculate". The rated duty
/// is the column's reboiler duty, checked against the column's heat balance by hand. A column
/// without a reboiler gets no reboiler case.
#include "previous/VQTHERM/CaseFile.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/tests/ExchangerProgramRun.h"
#include "previous/unitkit4/EUConvert4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace vq4::hx::test {

namespace {

using i16 = std::int16_t;

/// The deethaniser of the engine's column tests: 100 lbmol/h of methane, ethane, propane and
/// n-butane (5, 25, 40, 30) at 560 R and 410 psia on stage 5 of 10, a partial condenser at
/// 400 psia, reflux ratio 2.5 and 70 lbmol/h of bottoms.
const char* const DeethaniserJob =
    "job JOB1\ncomponents 2 3 4 6\nmodel 3 3\n"
    "stream 1 T 560 P 410 flows 5 25 40 30\n"
    "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 15=1 16=1 17=2.5 21=4 "
    "22=70\n";

std::string typed(double userValue)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", userValue);
    return text;
}

class ColumnReboilerProgram : public ExchangerProgramRun
{
};

} // namespace

// The column's heat balance by hand: what the reboiler adds is what leaves with the products
// less what the feed brings and the condenser's duty (negative, heat taken out):
// Q_reb = H_top + H_bottom - H_feed - Q_cond. The new reboiler case draws the bottom stage's
// liquid, boils it to a vapour fraction of 0.3 at the column's bottom pressure and scales the
// streams to that duty; the utility, 100 lbmol/h of methane at 1000 R and 450 psia cooled to
// 800 R, is scaled to the same duty. Rated, the exchanger's duty is the column's reboiler duty
// within 0.5 % (the balance's float records), and the utility took it.
TEST_F(ColumnReboilerProgram, AColumnsReboilerCaseIsSetUpFromItsProfileAndRated)
{
    writeJob(DeethaniserJob);
    ASSERT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    vq4::Clear_Unit_Rec_Cache();
    vq4::UNIT_REC column;
    ASSERT_EQ(vq4::Get_Unit_Rec(&column, 1), 0);
    const double qCondenser = column.params[39], qReboiler = column.params[40];
    const vq4::STREAM_REC feed = stream(1), top = stream(2), bottom = stream(3);
    const double byHand =
        double(top.enthalpy) + double(bottom.enthalpy) - double(feed.enthalpy) - qCondenser;
    ASSERT_GT(qReboiler, 0.0);
    ASSERT_NEAR(qReboiler, byHand, 0.005 * byHand) << "the column's own balance";

    const std::string script =
        "command 43289\ncommand 43227\n"
        "dialog HEAT EXCHANGER TYPES\nset 13080 Reboiler\nclick 998\n"
        // The utility inlet, a new stream: methane at 1000 R and 450 psia.
        "dialog View or Edit Streams\ncell 1 0 " +
        typed(vq4::GetTemperature(1000.0, -1)) + "\ncell 2 0 " +
        typed(vq4::GetPressure(450.0, -1)) + "\ncell 8 0 100\nclick OK\n" +
        // The column's exchanger options: the utility leaves at 800 R.
        "dialog HEAT EXCHANGER OPTIONS\nset 12727 " + typed(vq4::GetTemperature(800.0, -1)) +
        "\nclick OK\n"
        "dialog Heat Curve Parameters\nclick OK\n"
        "dialog General Information   0\nset 12890 Rating\nset 12899 Pool Boiling\n"
        "set 13303 2\nclick 998\n"
        "dialog Tube Parameters\nset 13070 200\nset 13074 12\nclick OK\n"
        "dialog Shell Parameters\nset 13055 2.25\nclick OK\n"
        "dialog Baffle Parameters\nclick Cancel\n"
        "dialog Nozzle Parameters\nclick Cancel\n"
        "dialog Clearance Parameters\nclick Cancel\n"
        "dialog Materials\nclick Cancel\n"
        "dialog Exchanger Parameters\nclick Cancel\n"
        "menu Kettle reboiler\n"
        "dialog KETTLE REBOILER INFORMATION\nclick Load Default\nclick OK\n"
        "menu Calculate\nmenu Shell-and-Tube Exchanger\n";
    std::string out;
    ASSERT_EQ(runProgram(script, out, false), 0) << out;
    EXPECT_EQ(out.find("SYSTEM ERROR"), std::string::npos) << out;
    EXPECT_EQ(out.find("VQ4: "), std::string::npos) << out;
    int found = 0;
    ASSERT_EQ(LoadExchangerCase(CaseKey(REBOILER, 1), found), 0);
    ASSERT_EQ(found, 1) << out;
    const WorkRecords& r = records();
    EXPECT_EQ(r.htxrInfo.i16(info::exType), REBOILER);
    EXPECT_EQ(r.htxrInfo.i16(info::PROCESSIDE_ID), 1) << "the process boils in the shell";
    EXPECT_NEAR(r.HtxResults.f64(results::Qtotal), byHand, 0.005 * byHand) << out;
    // The process streams of the case: the bottom stage's liquid in, at the column's bottom
    // pressure, out at the vapour fraction 0.3, the reboiler's duty apart.
    const Record& shell = r.ShellSideData;
    EXPECT_NEAR(shell.f64(side::TUB_MOL_VF_OUT), 0.3, 1e-4);
    EXPECT_NEAR(shell.f64(side::TUB_ENTH_OUT) - shell.f64(side::TUB_ENTH_IN), qReboiler,
                0.005 * qReboiler);
    // The utility gave up the same duty.
    const Record& tube = r.TubeSideData;
    EXPECT_NEAR(tube.f64(side::TUB_ENTH_IN) - tube.f64(side::TUB_ENTH_OUT), qReboiler,
                0.005 * qReboiler);
    EXPECT_NEAR(tube.f64(side::TUB_TEMP_OUT), 800.0, 0.5);
}

// The same column with its reboiler taken away (reboiler mode 0) after the run: the reboiler
// case draws nothing from the profile, and the module refuses the case for its empty process
// side instead of rating it; no reboiler case is saved.
TEST_F(ColumnReboilerProgram, AColumnWithoutAReboilerGetsNoReboilerCase)
{
    writeJob(DeethaniserJob);
    ASSERT_EQ(run(), vq4::RunDone);
    vq4::Clear_Unit_Rec_Cache();
    vq4::UNIT_REC column;
    ASSERT_EQ(vq4::Get_Unit_Rec(&column, 1), 0);
    column.params[20] = 0.0f;
    vq4::Put_Unit_Rec(&column, 1);
    const std::string script = "command 43289\ncommand 43227\n"
                               "dialog HEAT EXCHANGER TYPES\nset 13080 Reboiler\nclick 998\n"
                               "dialog View or Edit Streams\ncell 1 0 " +
                               typed(vq4::GetTemperature(1000.0, -1)) + "\ncell 2 0 " +
                               typed(vq4::GetPressure(450.0, -1)) + "\ncell 8 0 100\nclick OK\n" +
                               "dialog HEAT EXCHANGER OPTIONS\nset 12727 " +
                               typed(vq4::GetTemperature(800.0, -1)) + "\nclick OK\n";
    std::string out;
    ASSERT_EQ(runProgram(script, out, false), 0) << out;
    EXPECT_NE(out.find("box: No mass flow on shell side."), std::string::npos) << out;
    EXPECT_EQ(out.find("VQ4: "), std::string::npos) << out;
    int found = 0;
    (void)LoadExchangerCase(CaseKey(REBOILER, 1), found);
    EXPECT_EQ(found, 0) << "a reboiler case was saved";
}

} // namespace vq4::hx::test
