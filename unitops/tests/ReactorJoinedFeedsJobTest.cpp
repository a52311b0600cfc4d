// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reactors whose feeds join (stoichiometric, equilibrium, Gibbs, kinetic) in jobs written by
/// tavjob and run by "VQ5 <job> /R": an outlet pressure above the lowest feed that carries flow is
/// raised by no machine of the flowsheet, which the run's summary says; feeds at or above it are
/// said nowhere.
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
        double outlet; ///< psia: the pressure given, or inlet 1's
    };
    const Case cases[] = {
        {"REAC given 100 psia over a 30 psia oxygen feed",
         burner + "stream 2 T 100F P 30 flows 0 25 0 0\n" + burn, true, 100.0},
        {"REAC given 100 psia, both feeds at 100 psia",
         burner + "stream 2 T 100F P 100 flows 0 25 0 0\n" + burn, false, 100.0},
        {"EREA, the shift at inlet 1's 100 psia over 30 psia steam",
         shift + "stream 2 T 1260 P 30 flows 0 100 0 0 0 0\n" +
             "unit 1 EREA in 1 2 out 3 set 2=2 5=1260 3=1 8=2\n",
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
