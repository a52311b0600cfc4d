// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solids units whose feeds join (washer, dryer, crystallizer) in jobs written by tavjob and run
/// by "VQ5 <job> /R": their outlets leave at the lowest feed's pressure unless one is given, and
/// one given above it is said; a crystallizer's inlet 2 scaled to the wanted fraction is named; a
/// washing efficiency of 0 is no wash; a venturi scrubber's liquid fed below its throat is said; a
/// pressure node's fixed and scaler-set flow modes.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace solids_joined_feeds_job {

using SolidsJoinedFeedsJob = tav::test::JobRun;

constexpr const char* Naphthalene =
    "usercomponent NaphCrys mw 128.17 tc 748.4K pc 4.05MPa omega 0.302 vp 101 80 -9000 -8\n"
    "components toluene naphthalene NaphCrys\n"
    "solids NaphCrys\n"
    "model VAP LATE\n"
    "stream 1 T 600 P 14.696 flows lb/h 1000 500 0\n";
constexpr const char* CrystalSet = "11=-1 12=2 13=1 14=3 21=500 22=560 26=0.2 27=0.4";

// No machine raises the lower feed: without an outlet pressure given both outlets leave at the
// lower feed's pressure (less the drop given); one given above it is the run's condition, said.
TEST_F(SolidsJoinedFeedsJob, OutletsLeaveAtTheLowestFeedUnlessAPressureIsGiven)
{
    const std::string washer = "components water NaCl(s)\nsolids NaCl(s)\nmodel PR PR\n"
                               "stream 1 T 530 P 30 flows lb/h 500 1000\n"
                               "stream 2 T 530 P 20 flows lb/h 500 0\n";
    const std::string dryer = "components nitrogen water NaCl(s)\nsolids NaCl(s)\nmodel PR PR\n"
                              "stream 2 T 70F P 16 flows lb/h 0 100 1000\n";
    struct Case
    {
        const char* name;
        std::string job;
        short lowFeed;
        double outlet; ///< psia, by hand: the lowest feed less the drop, or the pressure given
        bool said;
    };
    const Case cases[] = {
        {"washer at its wash liquid's 20 psia",
         washer + "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.2 4=1\n", 2, 20.0, false},
        {"washer given 30 psia", washer + "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.2 4=1 5=30\n", 2,
         30.0, true},
        {"washer 2 psi below its 20 psia feed",
         washer + "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.2 4=1 6=2\n", 2, 18.0, false},
        {"dryer: wet solid 16 psia less 1 psi",
         dryer + "stream 1 T 300F P 30 flows lb/h 5000 0 0\n"
                 "unit 1 DRYE in 1 2 out 3 4 set 2=1 3=0.02 5=100F 7=1\n",
         2, 15.0, false},
        {"dryer: gas 12 psia less 1 psi",
         dryer + "stream 1 T 300F P 12 flows lb/h 5000 0 0\n"
                 "unit 1 DRYE in 1 2 out 3 4 set 2=1 3=0.02 5=100F 7=1\n",
         1, 11.0, false},
        {"crystallizer at its 5 psia inlet 2",
         std::string(Naphthalene) + "stream 2 T 520 P 5 flows lb/h 500 0 0\n" +
             "unit 1 CRYS in 1 2 out 3 4 set 2=0 3=520 7=0 " + CrystalSet + "\n",
         2, 5.0, false},
        {"crystallizer given 14.696 psia",
         std::string(Naphthalene) + "stream 2 T 520 P 5 flows lb/h 500 0 0\n" +
             "unit 1 CRYS in 1 2 out 3 4 set 2=0 3=520 6=14.696 7=0 " + CrystalSet + "\n",
         2, 14.696, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        for (short outlet : {3, 4})
            EXPECT_NEAR(stream(outlet).pressure, c.outlet, 1e-4) << "stream " << outlet;
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find("above inlet stream " + std::to_string(c.lowFeed) + "'s") !=
                      std::string::npos,
                  c.said)
            << summary;
    }
}

// A venturi scrubber takes its scrubbing liquid into its throat, where the gas (air, 20 psia,
// 300 F) leaves less its drop. By hand: 7700 lb/h of nitrogen and 2300 of oxygen, 346.8 lbmol/h,
// are 346.8 x 10.7316 x 759.67 / 20 = 141360 ft3/h (4003 m3/h) as an ideal gas, through the
// 0.7 ft throat (0.03575 m2) at 31.1 m/s; 5000 lb/h of water at 80 F (62.2 lb/ft3) are 2.276 m3/h,
// a ratio of 5.69e-4; the drop 31.1^2 x 10.22 x 5.69e-4 / 2.52 = 2.23 in of water, 0.081 psi:
// the outlets leave at 19.92 psia. A liquid below that is raised by no pump, which the run's
// summary and its report name with both pressures; one at or above it (30 psia, or 19.95 psia
// between the outlets and the gas) is said nowhere.
TEST_F(SolidsJoinedFeedsJob, AScrubbersLiquidBelowItsThroatIsSaid)
{
    const std::string head = "components nitrogen oxygen water NaCl(s)\nsolids NaCl(s)\n"
                             "sizes 1 2 5 10\nmodel PR PR\n"
                             "stream 1 T 300F P 20 flows lb/h 7700 2300 0 100\n"
                             "psd 1 NaCl(s) 0.25 0.25 0.25 0.25\n";
    struct Case
    {
        const char* liquid; ///< the scrubbing liquid's pressure as written
        const char* named;  ///< as the warning names it, or nullptr: none said
    };
    const Case cases[] = {{"15", "stream 2 at 15 psia"},
                          {"19.5", "stream 2 at 19.5 psia"},
                          {"100kPa", "stream 2 at 14.5038 psia"},
                          {"19.95", nullptr},
                          {"30", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liquid);
        ASSERT_EQ(runProgramFresh(head + "stream 2 T 80F P " + c.liquid +
                                  " flows lb/h 0 0 5000 0\n"
                                  "unit 1 VSCR in 1 2 out 3 4 set 2=0 4=0.7 5=1000\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(param(1, 8), 0.081, 0.002);
        for (short outlet : {3, 4})
            EXPECT_NEAR(stream(outlet).pressure, 19.92, 0.002) << "stream " << outlet;
        std::string summary, report;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
        ASSERT_FALSE(report.empty());
        const std::string key = "Warning: unit 1 (VSCR) takes its liquid feed below its outlets: ";
        for (const std::string& where : {summary, report}) {
            const std::size_t at = where.find(key);
            EXPECT_EQ(at != std::string::npos, c.named != nullptr) << where;
            if (at == std::string::npos || !c.named)
                continue;
            const std::string said = where.substr(at + key.size(), 240);
            EXPECT_EQ(said.rfind(std::string(c.named) + ", outlet stream 3 at 19.9", 0), 0u)
                << said;
            EXPECT_NE(said.find("so a pump is missing."), std::string::npos) << said;
        }
    }
}

// Calculation mode 2 scales inlet 2 (toluene) to the wanted solute fraction: by hand the crystal
// free liquor 500 lb/h naphthalene over 1500 + X lb/h is 0.25 at X = 500 lb/h, from the 100 lb/h
// given; the run names both in lbmol/h (toluene 92.141: 1.0853 and 5.4265).
TEST_F(SolidsJoinedFeedsJob, ACrystallizersScaledSecondInletIsNamed)
{
    ASSERT_EQ(runProgramFresh(std::string(Naphthalene) +
                              "stream 2 T 520 P 14.696 flows lb/h 100 0 0\n"
                              "unit 1 CRYS in 1 2 out 3 4 set 2=0 3=520 6=14.696 7=2 8=0.25 " +
                              CrystalSet + "\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).total_flow * 92.141, 500.0, 1.0);
    std::string summary;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    const std::string key = "crystallizer 1 (calculation mode 2): its feed stream 2 is taken from ";
    const std::size_t at = summary.find(key);
    ASSERT_NE(at, std::string::npos) << summary;
    EXPECT_NEAR(std::strtod(summary.c_str() + at + key.size(), nullptr), 100.0 / 92.141, 1e-3);
}

// E = 0 is no wash: the cake's 0.2 x 1000 = 200 lb/h of liquid keeps the liquor's glycol
// fraction, 50 / 500 = 0.1, so 20 lb/h; the other 30 lb/h leave with the wash. Written or left
// out, 0 is that value, not replaced.
TEST_F(SolidsJoinedFeedsJob, AWashingEfficiencyOfZeroIsNoWash)
{
    const std::string job = "components water \"ethylene glycol\" NaCl(s)\nsolids NaCl(s)\n"
                            "model VAP LATE\nmiscible\n"
                            "stream 1 T 530 P 14.696 flows lb/h 450 50 1000\n"
                            "stream 2 T 530 P 14.696 flows lb/h 1000 0 0\n"
                            "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.2";
    constexpr double GlycolMw = 62.068;
    for (const char* set : {" 4=0", ""}) {
        SCOPED_TRACE(set);
        ASSERT_EQ(runProgramFresh(job + set + "\n"), 0) << log;
        EXPECT_NEAR(stream(4).comp_flow[1] * GlycolMw, 20.0, 0.02);
        EXPECT_NEAR(stream(3).comp_flow[1] * GlycolMw, 30.0, 0.02);
        EXPECT_EQ(unit(1).params[3], 0.0f);
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find("washing efficiency, not given"), std::string::npos) << summary;
    }
}

// A node's streams of fixed flow (mode 5) join at the node's 40 psia: 150 lbmol/h, by the
// ideal-gas energy balance with cp 8.6 and 12.6 Btu/(lbmol F) at (100 x 8.6 x 100.33 + 50 x 12.6
// x 140.33) / (860 + 630) = 117.2 F, about 116.4 F with the real gases' throttling; flow mode 3,
// set by a flow scaler, is refused by name where none is next to the node.
TEST_F(SolidsJoinedFeedsJob, ANodesFixedFlowsRunAndScalerSetOnesNeedAScaler)
{
    const std::string head = "components methane ethane\nmodel PR PR\n"
                             "stream 1 T 560 P 60 flows 100 0\nstream 2 T 600 P 50 flows 0 50\n";
    ASSERT_EQ(runProgramFresh(head + "unit 1 NODE in 1 2 out 3 set 2=1 3=40 25=5 26=5 51=4\n"), 0)
        << log;
    EXPECT_NEAR(stream(3).total_flow, 150.0, 1e-3);
    EXPECT_NEAR(stream(3).pressure, 40.0, 1e-4);
    EXPECT_NEAR(stream(3).temperature - 459.67, 116.4, 1.0);
    fresh();
    const std::string file = home.writeFile("node.txt", "job NODE\n" + head +
                                                            "unit 1 NODE in 1 2 out 3 set 2=1 "
                                                            "3=40 25=3 26=3 51=4\n");
    const std::string said = home.path() + "/node.log";
    EXPECT_NE(
        tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, home.makeDir("jobs") + "/NODE"},
                             said, home.path()),
        0);
    std::string words;
    (void)tav::readFile(said, words);
    EXPECT_NE(words.find("node 1 stream 1: flow mode 3 needs a flow scaler; none is found"),
              std::string::npos)
        << words;
}

} // namespace solids_joined_feeds_job
