// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reactors whose feeds join (stoichiometric, equilibrium, Gibbs, kinetic) in jobs written by
/// tavjob and run by "VQ5 <job> /R": an outlet pressure above the lowest feed that carries flow is
/// raised by no machine of the flowsheet, which the run's summary says; feeds at or above it are
/// said nowhere. A dynamic vessel in a steady run, whose feeds join as a drum's, likewise.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace reactor_joined_feeds_job {

using ReactorJoinedFeedsJob = tav::test::JobRun;

// Methane burnt in oxygen, 90 % of the methane: by hand 10 lbmol/h of methane and 25 of oxygen
// leave as 1 of methane, 7 of oxygen, 9 of carbon dioxide and 18 of water, 35 lbmol/h at the
// 100 psia given. The water-gas shift and the Gibbs reactor take CO at 100 psia and steam at a
// lower or an equal pressure; the kinetic stirred tank, n-pentane in n-heptane, two feeds.
TEST_F(ReactorJoinedFeedsJob, AnOutletAboveItsLowestFeedIsSaid)
{
    const std::string burner = "components methane oxygen \"carbon dioxide\" water\nmodel PR PR\n"
                               "stream 1 T 500F P 100 flows 10 0 0 0\n";
    const std::string burn = "unit 1 REAC in 1 2 out 3 set 2=1 5=1 6=0.9 8=100 50=-1 51=-2 "
                             "52=1 53=2\n";
    const std::string shift = "components CO H2O CO2 H2 CH4 N2\nmodel SRK SRK\n"
                              "stream 1 T 1260 P 100 flows 100 0 0 0 0 0\n";
    const std::string solution = "components 58 34 35\nmodel SRK SRK\n"
                                 "stream 1 T 536.67 P 100 flows 100 1 0\n";
    const std::string tank = "unit 1 KREA in 1 2 out 3 set 2=1 3=0 4=1 5=100 9=30 17=1e-9\n"
                             "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n";
    struct Case
    {
        const char* name;
        std::string job;
        bool said;     ///< the rise above stream 2, the lower feed, is said
        double outlet; ///< psia: the pressure given, or the lowest feed's less the drop
    };
    const Case cases[] = {
        {"REAC given 100 psia over a 30 psia oxygen feed",
         burner + "stream 2 T 100F P 30 flows 0 25 0 0\n" + burn, true, 100.0},
        {"REAC given 100 psia, both feeds at 100 psia",
         burner + "stream 2 T 100F P 100 flows 0 25 0 0\n" + burn, false, 100.0},
        {"EREA, 30 psia steam less a drop of -70 psi",
         shift + "stream 2 T 1260 P 30 flows 0 100 0 0 0 0\n" +
             "unit 1 EREA in 1 2 out 3 set 2=2 4=-70 5=1260 3=1 8=2\n",
         true, 100.0},
        {"EREA, steam at 100 psia",
         shift + "stream 2 T 1260 P 100 flows 0 100 0 0 0 0\n" +
             "unit 1 EREA in 1 2 out 3 set 2=2 5=1260 3=1 8=2\n",
         false, 100.0},
        {"GIBS given 100 psia over 30 psia steam",
         shift + "stream 2 T 1260 P 30 flows 0 100 0 0 0 0\n" +
             "unit 1 GIBS in 1 2 out 3 set 2=1 3=1 6=100\n",
         true, 100.0},
        {"GIBS given 30 psia, the lower feed's",
         shift + "stream 2 T 1260 P 30 flows 0 100 0 0 0 0\n" +
             "unit 1 GIBS in 1 2 out 3 set 2=1 3=1 6=30\n",
         false, 30.0},
        {"KREA stirred tank given 100 psia over a 30 psia feed",
         solution + "stream 2 T 536.67 P 30 flows 100 1 0\n" + tank, true, 100.0},
        {"KREA stirred tank, both feeds at 100 psia",
         solution + "stream 2 T 536.67 P 100 flows 100 1 0\n" + tank, false, 100.0},
        // A stirred tank takes the second inlet of the coolant mode as a feed.
        {"KREA stirred tank in the coolant mode, its 30 psia second inlet joined",
         solution + "stream 2 T 520 P 30 flows 100 0 0\n" +
             "unit 1 KREA in 1 2 out 4 3 set 2=1 3=0 4=5 5=100 9=30 17=1e-9 25=10\n"
             "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n",
         true, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(stream(3).pressure, c.outlet, 1e-3);
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        const std::size_t at =
            summary.find("gives outlet stream 3 100 psia, above inlet stream 2's");
        EXPECT_EQ(at != std::string::npos, c.said) << summary;
        if (c.said && at != std::string::npos)
            EXPECT_NE(summary.find("no machine of the flowsheet raises that inlet", at),
                      std::string::npos)
                << summary;
    }
}

// Feeds that join meet at the lowest of their pressures: a reactor or component splitter given no
// outlet pressure runs there, less any drop, and the run names the value used; given one above
// it, the run says the rise is the condition given. Inlet 1 at 100 psia, inlet 2 at 30, so by
// hand 30 psia (25 with a 5 psi drop); a feed that carries no flow is no feed to meet, and a
// unit whose flowing feeds share one pressure leaves at it without a word.
TEST_F(ReactorJoinedFeedsJob, GivenNoPressureTheOutletsTakeTheLowestFlowingFeeds)
{
    const std::string burner = "components methane oxygen \"carbon dioxide\" water\nmodel PR PR\n"
                               "stream 1 T 500F P 100 flows 10 0 0 0\n"
                               "stream 2 T 100F P 30 flows 0 25 0 0\n";
    const std::string burn = "unit 1 REAC in 1 2 out 3 set 2=1 5=1 6=0.9 50=-1 51=-2 52=1 53=2";
    const std::string shift = "components CO H2O CO2 H2 CH4 N2\nmodel SRK SRK\n"
                              "stream 1 T 1260 P 100 flows 100 0 0 0 0 0\n"
                              "stream 2 T 1260 P 30 flows 0 100 0 0 0 0\n";
    const std::string solution = "components 58 34 35\nmodel SRK SRK\n"
                                 "stream 1 T 536.67 P 100 flows 100 1 0\n"
                                 "stream 2 T 536.67 P 30 flows 100 1 0\n"
                                 "unit 1 KREA in 1 2 out 3 set 2=1 3=0 4=1 9=30 17=1e-9\n"
                                 "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n";
    const std::string gases = "components methane ethane\nmodel PR PR\n"
                              "stream 1 T 80F P 300psia flows 50 0\n";
    const std::string split = "unit 1 CSEP in 1 2 out 3 4 set 7=0 50=1 51=0";
    struct Case
    {
        const char* name;
        std::string job;
        double outlet;     ///< psia, by hand
        const char* named; ///< the default named among the warnings; "" none
        bool risen;        ///< the outlet above stream 2, the lower feed, said
    };
    const Case cases[] = {
        {"REAC, no pressure", burner + burn + "\n", 30.0,
         "Stoichiometric reactor 1: parameter 8, the outlet pressure, not given; 30 psia used",
         false},
        {"REAC given inlet 1's 100 psia", burner + burn + " 8=100\n", 100.0, "", true},
        {"EREA, which has no pressure of its own",
         shift + "unit 1 EREA in 1 2 out 3 set 2=2 5=1260 3=1 8=2\n", 30.0, "", false},
        {"GIBS, no pressure", shift + "unit 1 GIBS in 1 2 out 3 set 2=1 3=1\n", 30.0,
         "Gibbs reactor 1: parameter 6, the outlet pressure, not given; 30 psia used", false},
        {"GIBS, no pressure, a 5 psi drop", shift + "unit 1 GIBS in 1 2 out 3 set 2=1 3=1 7=5\n",
         25.0, "not given; 25 psia used, its lowest flowing feed's less the drop (parameter 7)",
         false},
        {"GIBS given 100 psia", shift + "unit 1 GIBS in 1 2 out 3 set 2=1 3=1 6=100\n", 100.0, "",
         true},
        {"KREA stirred tank, no pressure", solution, 30.0,
         "Kinetic reactor 1: parameter 5, the outlet pressure, not given; 30 psia used", false},
        {"CSEP, methane at 300 psia, ethane at 150",
         gases + "stream 2 T 80F P 150psia flows 0 50\n" + split + "\n", 150.0,
         "Component splitter 1: parameter 2, the outlet pressure, not given; 150 psia used", false},
        {"CSEP, a 5 psi drop", gases + "stream 2 T 80F P 150psia flows 0 50\n" + split + " 9=5\n",
         145.0, "not given; 145 psia used, its lowest flowing feed's less the drop (parameter 9)",
         false},
        {"CSEP, the 150 psia feed carrying no flow: its one feed's, unsaid",
         gases + "stream 2 T 80F P 150psia flows 0 0\n" + split + "\n", 300.0, "", false},
        {"CSEP given 150 psia",
         gases + "stream 2 T 80F P 150psia flows 0 50\n" + split + " 2=150\n", 150.0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(stream(3).pressure, c.outlet, 1e-3);
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find("the outlet pressure, not given") != std::string::npos,
                  *c.named != '\0')
            << summary;
        if (*c.named != '\0')
            EXPECT_NE(summary.find(c.named), std::string::npos) << summary;
        EXPECT_EQ(summary.find("above inlet stream 2's") != std::string::npos, c.risen) << summary;
        EXPECT_EQ(summary.find("the pressure is the condition the unit is given") !=
                      std::string::npos,
                  c.risen)
            << summary;
        EXPECT_EQ(summary.find("takes its first inlet's"), std::string::npos) << summary;
    }
    // Both of the splitter's outlets leave at the 150 psia feed's pressure, each component whole.
    ASSERT_EQ(runProgramFresh(gases + "stream 2 T 80F P 150psia flows 0 50\n" + split + "\n"), 0)
        << log;
    EXPECT_NEAR(stream(4).pressure, 150.0, 1e-3);
    EXPECT_NEAR(stream(3).comp_flow[0], 50.0, 1e-4);
    EXPECT_NEAR(stream(4).comp_flow[1], 50.0, 1e-4);
}

// A dynamic vessel in a steady run is a drum at its pressure (parameter 6), its feeds joined: a
// feed below it is raised by no machine, which the run says, naming the vessel's pressure. The
// liquid outlet's static head (parameter 77) is no rise: n-pentane and n-hexane, 2:1, at 100 F
// weigh about 38.8 lb/ft3 (0.61 and 0.64 g/cm3 mixed by volume, 2305 lb in 59.4 ft3), so a
// 5 ft level adds 38.8 x 5 / 144 = 1.35 psi below the vessel. In thermal mode 2 the last inlet
// and outlet are the jacket's utility, which keeps its own side.
TEST_F(ReactorJoinedFeedsJob, AVesselAboveItsLowestFeedIsSaidItsHeadAndJacketAreNot)
{
    const std::string gas = "components methane propane\nmodel PR PR\n"
                            "stream 1 T 100F P 150psia flows 10 10\n";
    const std::string vessel = "unit 1 DVSL in 1 4 out 2 3 set 2=0 3=0 6=100 16=3 17=10\n";
    const std::string liquid = "components n-pentane n-hexane\nmodel PR PR\n"
                               "stream 1 T 100F P 100psia flows 10 10\n";
    const std::string held = "unit 1 DVSL in 1 4 out 2 3 set 2=0 3=0 6=100 16=3 17=10 21=5 77=1\n";
    const std::string jacket = "components methane propane water\nmodel PR PR\n"
                               "stream 4 T 300F P 150psia flows 0 0 50\n";
    struct Case
    {
        const char* name;
        std::string job;
        int lowest;       ///< the feed named as raised; 0: nothing said
        short outlet;     ///< an outlet that carries flow
        double outletP;   ///< its pressure [psia]
        double tolerance; ///< psi
    };
    const Case cases[] = {
        {"feeds at 150 and 30 psia", gas + "stream 4 T 100F P 30psia flows 10 0\n" + vessel, 4, 2,
         100.0, 1e-3},
        {"both feeds at 150 psia", gas + "stream 4 T 100F P 150psia flows 10 0\n" + vessel, 0, 2,
         100.0, 1e-3},
        {"a liquid at its feeds' 100 psia, 1.35 psi of head below",
         liquid + "stream 4 T 100F P 100psia flows 10 0\n" + held, 0, 3, 101.35, 0.05},
        {"the same liquid, a feed at 30 psia",
         liquid + "stream 4 T 100F P 30psia flows 10 0\n" + held, 4, 3, 101.35, 0.05},
        {"jacket of 150 psia utility on a 30 psia vessel and feed",
         jacket + "stream 1 T 100F P 30psia flows 10 10 0\n" +
             "unit 1 DVSL in 1 4 out 2 3 5 set 2=2 4=50 5=100 6=30 16=3 17=10\n",
         0, 2, 30.0, 1e-3},
        {"jacket, feeds at 150 and 30 psia, the vessel at 100",
         jacket + "stream 1 T 100F P 150psia flows 10 10 0\n" +
             "stream 6 T 100F P 30psia flows 10 0 0\n" +
             "unit 1 DVSL in 1 6 4 out 2 3 5 set 2=2 4=50 5=100 6=100 16=3 17=10\n",
         6, 2, 100.0, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(stream(c.outlet).pressure, c.outletP, c.tolerance);
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        const bool said = summary.find("(DVSL)") != std::string::npos;
        EXPECT_EQ(said, c.lowest != 0) << summary;
        if (c.lowest != 0)
            EXPECT_NE(summary.find("holds its pressure (parameter 42) at 100 psia, above inlet "
                                   "stream " +
                                   std::to_string(c.lowest) + "'s 30 psia, which joins it"),
                      std::string::npos)
                << summary;
    }
}

// The burner's outlet, by hand: 1 methane, 7 oxygen, 9 carbon dioxide, 18 water.
TEST_F(ReactorJoinedFeedsJob, TheBurnerSaidStillBalancesItsAtoms)
{
    ASSERT_EQ(runProgramFresh("components methane oxygen \"carbon dioxide\" water\nmodel PR PR\n"
                              "stream 1 T 500F P 100 flows 10 0 0 0\n"
                              "stream 2 T 100F P 30 flows 0 25 0 0\n"
                              "unit 1 REAC in 1 2 out 3 set 2=1 5=1 6=0.9 8=100 50=-1 51=-2 "
                              "52=1 53=2\n"),
              0)
        << log;
    const double byHand[] = {1.0, 7.0, 9.0, 18.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(stream(3).comp_flow[i], byHand[i], 1e-4) << "component " << i + 1;
}

} // namespace reactor_joined_feeds_job
