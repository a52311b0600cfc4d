// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The judgement of the columns' answers: each component, the energy and the pressure over the
/// column's streams and its own accounts (stripping steam, products drawn into no stream, its
/// duties and stage pressures), by hand-made cases against their balances written out here, and
/// through jobs whose column runs above its feed's pressure.
#include "engine/CompData.h"
#include "engine/records.h"
#include "services/network/ColumnAccounts.h"
#include "services/network/UnitInvariants.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace column_judgement {

using tav::test::JobRun;

/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short Broken = 5433;

SBUFFER side(std::vector<float> flows, double T, double P, double H)
{
    SBUFFER s {};
    for (std::size_t i = 0; i < flows.size(); ++i) {
        s.comp_flow[i] = flows[i];
        s.total_flow += flows[i];
    }
    s.temperature = float(T);
    s.pressure = float(P);
    s.enthalpy = float(H);
    return s;
}

/// A column of three components (a hydrocarbon, a trace and water) fed 100 + 1 lbmol/h at
/// 100 psia and 20 lbmol/h of steam of its own; its top at 100 and its bottom at 105 psia. Its
/// products: a distillate of 60 and 0.8 of the trace, a bottoms of 40 and 0.2 with 5 of the
/// water, the other 15 of water decanted into no stream. Enthalpies: feed -1.0e6, steam
/// -2.3e6 Btu/h; distillate -0.6e6, bottoms -0.5e6, decant -1.9e6; so the products carry
/// -3.0e6 - (-3.3e6) = +0.3e6 Btu/h beyond the feeds: condenser -1.2e6 and reboiler +1.5e6.
struct Column
{
    std::vector<std::pair<short, SBUFFER>> in = {
        {1, side({100.0f, 1.0f, 0.0f}, 560.0, 100.0, -1.0e6)}};
    std::vector<std::pair<short, SBUFFER>> out = {
        {2, side({60.0f, 0.8f, 0.0f}, 520.0, 100.0, -0.6e6)},
        {3, side({40.0f, 0.2f, 5.0f}, 640.0, 105.0, -0.5e6)}};
    tav::ColumnAccounts accounts;
    Column()
    {
        accounts.enter({0.0, 0.0, 20.0}, -2.3e6);
        accounts.leave({0.0, 0.0, 15.0}, -1.9e6);
        accounts.add("condenser", -1.2e6);
        accounts.add("reboiler", 1.5e6);
        accounts.lowestPressure = 100.0;
        accounts.highestPressure = 105.0;
    }
};

std::vector<std::string> judged(const Column& c)
{
    const short kept = nc;
    nc = 3;
    EBUFFER e {};
    e.id = 1;
    tav::recordColumnAccounts(1, c.accounts);
    std::vector<std::string> broken;
    tav::judgeColumn(e, c.in, c.out, true, true, broken);
    tav::forgetColumnAccounts(1);
    nc = kept;
    return broken;
}

TEST(ColumnJudgement, ClosesOverItsAccountsAndNamesWhatIsLost)
{
    EXPECT_TRUE(judged(Column()).empty()) << judged(Column()).front();
    const struct
    {
        const char* what;
        void (*change)(Column&);
        const char* says; ///< empty: it closes
    } cases[] = {
        // 1 lbmol/h of the trace beside 100 of the hydrocarbon: 0.01 of it lost is 1 % of its
        // own flow, 1e-4 of the column's, judged by its own.
        {"a trace lost beside a large flow",
         [](Column& c) { c.out[1].second.comp_flow[1] = 0.19f; },
         "component balance: component 2 enters at 1 lbmol/h and leaves at 0.99 lbmol/h"},
        {"the decant forgotten",
         [](Column& c) {
             c.accounts.leaves.assign(3, 0.0);
             c.accounts.enthalpyOut = 0.0;
         },
         "component balance: component 3 enters at 20 lbmol/h"},
        {"the steam forgotten",
         [](Column& c) {
             c.accounts.enters.assign(3, 0.0);
             c.accounts.enthalpyIn = 0.0;
         },
         "component 3 enters at 0 lbmol/h and leaves at 20 lbmol/h"},
        // 0.1 % of the largest enthalpy (2.3e6) and 1 Btu/h per lbmol/h pass; 5e4 does not.
        {"a reboiler that printed 5e4 more than it gave",
         [](Column& c) { c.accounts.add("heater", 5e4); },
         "energy balance: the products' enthalpy minus the feeds' is 300000 Btu/h where the "
         "column's heat is 350000 Btu/h"},
        {"round-off of the enthalpies", [](Column& c) { c.out[0].second.enthalpy += 500.0f; }, ""},
        // The liquid's head below the feed stage: 5 psi over the column, no more.
        {"the bottoms 5 psi above the feed", [](Column&) {}, ""},
        {"a column at 150 psia fed at 100",
         [](Column& c) {
             for (auto& s : c.out)
                 s.second.pressure += 50.0f;
             c.accounts.lowestPressure += 50.0;
             c.accounts.highestPressure += 50.0;
         },
         "pressure direction: outlet stream 2 leaves at 150 psia, above its highest feed's 100 "
         "psia by more than the column's own stage pressures span (150 psia to 155 psia)"},
        // A liquid product the column pumps leaves at the pressure it was pumped to, and no
        // other outlet rides on that pump.
        {"the bottoms pumped from 105 to 300 psia",
         [](Column& c) {
             c.out[1].second.pressure = 300.0f;
             c.accounts.pumped.push_back({1, 300.0, 105.0, 3200.0});
         },
         ""},
        {"the distillate at 300 psia beside the pumped bottoms",
         [](Column& c) {
             c.out[0].second.pressure = 300.0f;
             c.out[1].second.pressure = 300.0f;
             c.accounts.pumped.push_back({1, 300.0, 105.0, 3200.0});
         },
         "pressure direction: outlet stream 2 leaves at 300 psia"},
        {"a pumped bottoms that is partly vapour",
         [](Column& c) {
             c.out[1].second.pressure = 300.0f;
             c.out[1].second.vapor_fraction = 0.2f;
             c.accounts.pumped.push_back({1, 300.0, 105.0, 3200.0});
         },
         "pressure direction: outlet stream 3 is pumped to 300 psia with a vapour fraction of "
         "0.2"},
        // A pump that raises a liquid takes work: the integral of v dP is above 0.
        {"a pumped bottoms without work",
         [](Column& c) {
             c.out[1].second.pressure = 300.0f;
             c.accounts.pumped.push_back({1, 300.0, 105.0, -480.0});
         },
         "energy balance: outlet stream 3 is pumped from 105 psia to 300 psia with a work of -480 "
         "Btu/h; a pump raising a liquid takes work"},
        {"a pumped bottoms leaving at another pressure than its pump gives",
         [](Column& c) {
             c.out[1].second.pressure = 400.0f;
             c.accounts.pumped.push_back({1, 300.0, 105.0, 3200.0});
         },
         "pressure direction: outlet stream 3 leaves at 400 psia, where its pump gives 300 psia "
         "from 105 psia"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Column c;
        k.change(c);
        const std::vector<std::string> broken = judged(c);
        if (k.says[0] == '\0') {
            EXPECT_TRUE(broken.empty()) << broken.front();
            continue;
        }
        ASSERT_FALSE(broken.empty());
        EXPECT_NE(broken.front().find(k.says), std::string::npos) << broken.front();
    }
}

/// A column run far above its feed's pressure has no machine to raise the feed: it fails by
/// name, its outlets not calculated. The tower's answer is judged by its products leaving above
/// the feed; the shortcut column, all of whose stages lie at or above its top pressure, refuses
/// before it designs.
struct AboveItsFeed
{
    const char* what;
    const char* job;
    int status;
    const char* says;
};

TEST_F(JobRun, ColumnsAboveTheirFeedsPressureFailByName)
{
    const AboveItsFeed cases[] = {
        // A depropaniser at 150 psia fed at 100 psia (a tenth below is a pump left out).
        {"tower",
         "components 2 3 4 6 34\nmodel 3 3\nstream 1 T 500 P 100 flows 3 20 20 15 15\n"
         "unit 1 TOWR in 1 out 2 3 set 2=20 3=10 12=150 14=5 15=1 16=7 17=0.98 18=3 "
         "21=7 22=0.98 23=4\n",
         Broken, "leaves at 150 psia, above its highest feed's 100 psia"},
        {"shortcut",
         "components 2 3 4 6 34\nmodel 3 3\nstream 1 T 500 P 100 flows 3 20 20 15 15\n"
         "unit 1 SHOR in 1 out 2 3 set 2=2 3=3 4=0.98 5=4 6=0.02 7=1 8=1.3 15=150 "
         "21=5\n",
         5849, "pressure direction: its feed at 100 psia lies below its top pressure of 150 psia"},
    };
    for (const AboveItsFeed& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runProgram(c.job), 1) << log;
        EXPECT_EQ(+unit(1).run_error, c.status) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        for (short out : unitOutlets(unit(1)))
            EXPECT_TRUE(streamNotCalculated(stream(out))) << "outlet " << out;
    }
}

/// A tower and a simultaneous-correction column given product pressures above their stages
/// pump their liquid products there: the run says so, the pump's work closes the energy
/// balance, and the products leave liquid at the pressures given.
TEST_F(JobRun, ColumnProductPumpsAreSaidAndJudged)
{
    const char* feed = "components 124 125\nmodel 8 7\nstream 1 T 600 P 20 flows 60 40\n";
    const struct
    {
        const char* what;
        const char* unit;
        const char* says;
        int slot;
    } cases[] = {
        {"tower distillate",
         "unit 1 TOWR in 1 out 2 3 set 2=15 3=8 12=15 14=3 15=0 16=1 17=2.5 21=4 22=40 104=100\n",
         "tower 1: its distillate pump raises outlet 1 from the stage's 15 psia to the product "
         "pressure given, 100 psia, its work",
         0},
        {"scds bottoms",
         "unit 1 SCDS in 1 out 2 3 set 2=15 3=8 8=0 10=1 11=2.5 13=4 14=40 24=0.5 25=3 34=15 "
         "105=100\n",
         // The bottom stage at 18.5 psia: the top's 15 with the drops 3 (25) and 0.5 (24).
         "SCDS 1: its bottoms pump raises outlet 2 from the stage's 18.5 psia to the product "
         "pressure given, 100 psia, its work",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runProgram(std::string(feed) + c.unit), 0) << log;
        std::string summary;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        const std::vector<short> outs = unitOutlets(unit(1));
        ASSERT_GT(outs.size(), std::size_t(c.slot));
        EXPECT_FLOAT_EQ(stream(outs[std::size_t(c.slot)]).pressure, 100.0f);
        EXPECT_EQ(stream(outs[std::size_t(c.slot)]).vapor_fraction, 0.0f);
    }
}

/// A product pump's work is the reversible one, the integral of v dP, and the product leaves with
/// the stage liquid's enthalpy plus it. A depropaniser of propane and n-butane (SRK) makes 50
/// lbmol/h of each product at 99 %, its distillate drawn at 100 psia and about 55 F, its bottoms
/// at 103 psia and about 147 F, both pumped to 300 psia. By hand from published saturated-liquid
/// densities: propane at 55 F 31.8 lb/ft3, 44.1 / 31.8 = 1.387 ft3/lbmol, so 50 x 1.387 x 200 x
/// 144 / 778.17 = 2566 Btu/h; n-butane at 147 F 32.7 lb/ft3, 58.1 / 32.7 = 1.777 ft3/lbmol, so
/// 50 x 1.777 x 197 x 0.18505 = 3239 Btu/h. Compressing a liquid warms it by little: T v alpha dP
/// / Cp is about 1.5 F for the propane.
TEST_F(JobRun, ColumnProductPumpsTakeTheWorkOfTheirLift)
{
    const std::string job = "components 4 6\nmodel 3 3\nstream 1 T 560 P 120 flows 50 50\n"
                            "unit 1 TOWR in 1 out 2 3 set 2=15 3=8 12=100 14=3 15=0 16=1 17=2.0 "
                            "21=4 22=50";
    ASSERT_EQ(runProgram(job + "\n"), 0) << log;
    const std::vector<short> outs = unitOutlets(unit(1));
    ASSERT_EQ(outs.size(), std::size_t(2));
    const SBUFFER drawn[] = {stream(outs[0]), stream(outs[1])};
    ASSERT_EQ(runProgram(job + " 104=300 105=300\n"), 0) << log;
    std::string summary;
    tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    const struct
    {
        const char* pump;
        double hand;
    } pumps[] = {{"its distillate pump", 2566.0}, {"its bottoms pump", 3239.0}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(pumps[k].pump);
        const std::size_t at = summary.find(pumps[k].pump);
        ASSERT_NE(at, std::string::npos) << summary;
        const std::size_t w = summary.find("its work ", at + 5);
        ASSERT_NE(w, std::string::npos) << summary;
        const double work = std::stod(summary.substr(w + 9));
        EXPECT_NEAR(work, pumps[k].hand, 0.03 * pumps[k].hand);
        const SBUFFER pumped = stream(outs[k]);
        EXPECT_FLOAT_EQ(pumped.pressure, 300.0f);
        EXPECT_EQ(pumped.vapor_fraction, 0.0f);
        EXPECT_NEAR(pumped.enthalpy - drawn[k].enthalpy, work, 0.01 * work + 2.0);
        EXPECT_GT(pumped.temperature, drawn[k].temperature);
        EXPECT_LT(pumped.temperature, drawn[k].temperature + 3.0f);
    }
}

/// Each equilibrium stage of a column holds its liquid at its bubble point by the job's models.
/// Near the critical region the Peng-Robinson and SRK cubics lose a root, and a
/// simultaneous-correction column solved on the substitute K-values there "converged" with
/// stages well below their liquids' bubble points: it fails by name, its outlets not
/// calculated. The bubble points by hand, from an independent cubic solution with the same
/// interaction parameters (Peng-Robinson, ethane/propane kij 0.0011, Tc 305.32 and 369.83 K, Pc
/// 4.872 and 4.248 MPa, omega 0.099 and 0.152; the vapour root of y = K x from Wilson's y, scanned
/// in temperature): the ethane/propane condenser liquid of the column at 595 psia and reflux ratio
/// 4 (x ethane 0.84156) boils at 306.474 K, 551.65 R (y ethane 0.8987), where the column put it at
/// 541.52 R. (The same calculation gives the liquid x ethane 0.8044 at 600 psia 556.65 R.) On
/// three feeds of methane to n-hexane the simultaneous-correction column and the tower (started
/// from end temperatures of 585 and 830 R: without them its first profiles lie where the cubic
/// has no liquid root and take substitute K-values, and it does not converge) both reach every
/// stage at its bubble point and pass (the
/// former had left its stage 28 liquid at 409.5 psia 14.89 R below its bubble point of 362.4 F by
/// the own cubic).
TEST_F(JobRun, ColumnStagesOffTheirBubblePointsFailByName)
{
    const char* c6 =
        "components methane ethane propane n-butane n-pentane n-hexane\nmodel SRK SRK\n"
        "stream 1 T 460 P 420 flows 40 20 10 5 2 1\n"
        "stream 2 T 500 P 420 flows 10 15 15 10 5 3\n"
        "stream 3 T 560 P 420 flows 2 5 10 15 15 10\n";
    const struct
    {
        const char* what;
        std::string job;
        const char* says; // empty: the column passes
        double below;     // the stage's distance below its bubble point [R]
        double boils;     // the bubble temperature [R]
    } cases[] = {
        {"scds ethane/propane at 595 psia",
         "components ethane propane\nmodel PR PR\nstream 1 T 560 P 615 flows 50 50\n"
         "unit 1 SCDS in 1 out 2 3 set 2=20 3=10 8=1 10=1 11=4 13=4 14=50 34=595 25=5 26=50 "
         "28=540 29=660\n",
         "stage equilibrium: stage 1 is ", 551.65 - 541.52, 551.65},
        {"scds C1-C6 three feeds",
         std::string(c6) + "unit 1 SCDS in 1 2 3 out 4 5 set 2=30 3=5 4=12 5=20 8=1 10=1 11=1.5 "
                           "13=2 14=3000000 34=400 24=3 25=7\n",
         "", 0.0, 0.0},
        {"tower C1-C6 three feeds",
         std::string(c6) + "unit 1 TOWR in 1 2 3 out 4 5 set 2=30 3=5 4=12 5=20 12=400 13=3 14=7 "
                           "15=1 16=1 17=1.5 21=2 22=3000000 48=585 49=830\n",
         "", 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = runProgram(c.job);
        if (c.says[0] == '\0') {
            EXPECT_EQ(status, 0) << log;
            EXPECT_EQ(log.find("stage equilibrium"), std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(status, 1) << log;
        EXPECT_EQ(+unit(1).run_error, Broken) << log;
        const std::size_t at = log.find(c.says);
        ASSERT_NE(at, std::string::npos) << log;
        // "stage N is 14.9 R below its bubble point (807.158 R at 409.5 psia, where its liquid
        // boils at 822.012 R; ..."
        std::string said = log.substr(at + std::strlen(c.says), 200);
        // The three-feed column's lowest stages 28 to 30 lie 15 to 18.5 R below their bubble
        // points by the reviewer's own equation of state: the judge names the first it finds.
        double below = c.below, boilsAt = c.boils;
        if (std::strcmp(c.says, "stage equilibrium: stage ") == 0) {
            const int stage = std::stoi(said);
            EXPECT_TRUE(stage >= 28 && stage <= 30) << said;
            said = said.substr(said.find(" is ") + 4);
            if (stage != 28)
                below = 18.5, boilsAt = 0.0;
        }
        EXPECT_NEAR(std::stod(said), below, 0.3) << said;
        EXPECT_NE(said.find("below its bubble point"), std::string::npos) << said;
        const std::size_t boils = said.find("boils at ");
        ASSERT_NE(boils, std::string::npos) << said;
        if (boilsAt > 0.0)
            EXPECT_NEAR(std::stod(said.substr(boils + 9)), boilsAt, 0.3) << said;
        for (short out : unitOutlets(unit(1)))
            EXPECT_TRUE(streamNotCalculated(stream(out))) << "outlet " << out;
    }
}

/// A column pumps none of its feeds: a feed at 20 psia on the middle stage of a column from
/// 14.7 psia at the top with a drop of 500 psi fails by name, its outlets not calculated. The
/// stage pressures by hand: the condenser at 14.7 psia and the 23 stages below it running
/// linearly from 14.7 to 514.7 psia put stage 12 at 14.7 + 500 x 10 / 22 = 241.973 psia.
TEST_F(JobRun, ColumnFeedsBelowTheirStagesPressureFailByName)
{
    const char* feed = "components benzene toluene\nmodel PR PR\nstream 1 T 660 P 20 flows 50 50\n";
    const struct
    {
        const char* what;
        const char* unit;
        const char* says;
    } cases[] = {
        {"scds",
         "unit 1 SCDS in 1 out 2 3 set 2=24 3=12 8=0 10=1 11=2.3 13=4 14=50 34=14.7 25=500\n",
         "a feed at 20 psia enters stage 12 at 241.973 psia; a column does not pump its feeds"},
        // The tower with a drop of 100 psi: stage 12 at 14.7 + 100 x 10 / 22 = 60.1545 psia.
        {"tower",
         "unit 1 TOWR in 1 out 2 3 set 2=24 3=12 12=14.7 14=100 15=0 16=1 17=2.3 21=4 22=50\n",
         "a feed at 20 psia enters stage 12 at 60.1545 psia; a column does not pump its feeds"},
        {"shortcut",
         "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.95 5=2 6=0.05 7=0 8=1.3 15=14.7 21=500\n",
         "a feed at 20 psia enters stage "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runProgram(std::string(feed) + c.unit), 1) << log;
        EXPECT_EQ(+unit(1).run_error, Broken) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        for (short out : unitOutlets(unit(1)))
            EXPECT_TRUE(streamNotCalculated(stream(out))) << "outlet " << out;
    }
}

/// The tower's inside-out solution takes no heat through its stages' walls: a stage heat loss
/// given to it (U 2 and 200 ft2 a stage, the duties would change by 2 x 200 x 20 stages x about
/// 140 F = 1.1 MMBtu/h) is refused by name by the run's data check in a record edited so (tavjob
/// refuses it on its line; the run said only "the tower did not converge"): nothing is run.
TEST_F(JobRun, TowerStageHeatLossIsRefusedByName)
{
    const std::string job = "components benzene toluene\nmodel PR PR\nstream 1 T 660 P 20 flows "
                            "50 50\nunit 1 TOWR in 1 out 2 3 set 2=20 3=10 12=14.7 14=3 15=0 16=1 "
                            "17=2.5 21=4 22=50 114=200 115=519.67";
    const char* says = "parameter 113 \"stage heat-loss coefficient, area and ambient "
                       "temperature\" is 2: a heat transfer coefficient of 0 (not given) "
                       "Btu/h-ft2-F (the tower's stage balances take no heat through its walls; "
                       "the simultaneous-correction column takes a stage heat loss";
    EXPECT_EQ(runProgram(job + "\n", {}, [] { setParam(1, 113, 2.0f); }), 4) << log;
    EXPECT_NE(log.find(says), std::string::npos) << log;
    EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
}

} // namespace column_judgement
