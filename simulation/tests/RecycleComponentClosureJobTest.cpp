// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A converged recycle loop closes each component within the flow tolerance of that
/// component's own flow, not only the total: a large component's mass hides a small one still
/// far from its balance. Run as a user's batch run ("VQ5 /R").
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace recycle_component_closure_test {

using RecycleComponentClosureJob = tav::test::JobRun;

// A mixer takes feed 1 and the recycle 5, a drum at 450 (500) psia splits it, a divider purges
// 0.1 of one of the drum's outlets (stream 6) and sends 0.9 back; a controller after the loop
// moves the drum's temperature (parameter 3) until its duty (parameter 5) is the set point, so
// that each of its trials runs the loop again from the pass before. The flowsheet's products
// are the drum's other outlet and the controller's outlet 7 (the purge passed on).
//  - methane/n-decane, 100 + 100 lbmol/h, the vapour purged and recycled, duty -0.5 MMBtu/h:
//    the methane closed only to 100.21 lbmol/h out beside 100 in (2.1e-3 of its own flow),
//    while the total mass closed to 2.2e-4, within the tolerance 1e-3;
//  - n-decane as a trace beside 1000 times as much nitrogen (1000 + 1 lbmol/h), the liquid
//    purged and recycled: the decane is 0.5 % of the mass, so the mass would pass with the
//    decane 20 % off.
// Hand check: each component's feed is the sum of its flows in the two products, within the
// tolerance 1e-3 of that feed (the loop converges the change of its streams from pass to pass,
// so no tighter than that).
TEST_F(RecycleComponentClosureJob, EachComponentClosesWithinToleranceOfItsOwnFlow)
{
    struct Case
    {
        const char* name;
        const char* job;
        double feed[2]; // lbmol/h of the two components
        short product;  // the drum's outlet that leaves the flowsheet
    };
    const Case cases[] = {
        {"methane beside n-decane",
         "components methane n-decane\n"
         "model PR PR\n"
         "stream 1 T 77F P 450psia flows 100 100\n"
         "stream 5 T 77F P 450psia flows 10 1\n"
         "unit 1 MIXE in 1 5 out 2\n"
         "unit 2 FLAS in 2 out 3 4 set 2=2 3=77F 4=450psia\n"
         "unit 3 DIVI in 3 out 6 5 set 2=0 3=0.1 4=0.9\n"
         "unit 4 CONT in 6 out 7 set 2=2 3=3 4=2 5=300 6=600 8=5 10=1 11=2 17=-500000\n"
         "convergence method wegstein passes 100\n",
         {100.0, 100.0},
         4},
        {"n-decane as a trace beside nitrogen",
         "components nitrogen n-decane\n"
         "model PR PR\n"
         "stream 1 T 77F P 500psia flows 1000 1\n"
         "stream 5 T 77F P 500psia flows 0 0.1\n"
         "unit 1 MIXE in 1 5 out 2\n"
         "unit 2 FLAS in 2 out 3 4 set 2=2 3=77F 4=500psia\n"
         "unit 3 DIVI in 4 out 6 5 set 2=0 3=0.1 4=0.9\n"
         "unit 4 CONT in 6 out 7 set 2=2 3=3 4=2 5=300 6=600 8=5 10=1 11=2 17=-128100\n"
         "convergence method wegstein passes 100\n",
         {1000.0, 1.0},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const double out =
                double(stream(c.product).comp_flow[i]) + double(stream(7).comp_flow[i]);
            EXPECT_NEAR(out, c.feed[i], 1e-3 * c.feed[i]);
        }
        // The report's balance line judges the components as the loop did.
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_EQ(report.find(" In and out of "), std::string::npos) << report;
    }
}

// The same methane/n-decane loop without the controller, by direct substitution in 40 passes,
// does not converge: the run says so and the report's balance line names the component that
// does not close and its own share, not the total's. Hand: the methane's difference is its
// flows in the products (drum liquid 4 and purge 6) minus its feed of 100 lbmol/h.
TEST_F(RecycleComponentClosureJob, OpenComponentIsNamedWithItsOwnShare)
{
    EXPECT_NE(runProgramFresh("components methane n-decane\n"
                              "model PR PR\n"
                              "stream 1 T 77F P 450psia flows 100 100\n"
                              "stream 5 T 77F P 450psia flows 10 1\n"
                              "unit 1 MIXE in 1 5 out 2\n"
                              "unit 2 FLAS in 2 out 3 4 set 2=2 3=77F 4=450psia\n"
                              "unit 3 DIVI in 3 out 6 5 set 2=0 3=0.1 4=0.9\n"
                              "convergence passes 40\n"),
              0)
        << log;
    const double difference =
        double(stream(4).comp_flow[0]) + double(stream(6).comp_flow[0]) - 100.0;
    ASSERT_GT(std::fabs(difference), 1e-3 * 100.0);
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::string note = " In and out of Methane differ by ";
    const auto at = report.find(note);
    ASSERT_NE(at, std::string::npos) << report;
    const std::string line = report.substr(at, report.find('\n', at) - at);
    const double printed = std::atof(line.c_str() + note.size());
    EXPECT_NEAR(printed, difference, 0.01 * std::fabs(difference)) << line;
    // Its share of the methane's own flow, in per cent (two figures), and the tolerance.
    const double percent = std::atof(line.c_str() + line.find('(') + 1);
    EXPECT_NEAR(percent, 100.0 * std::fabs(difference) / 100.0, 0.06 * std::fabs(difference))
        << line;
    EXPECT_NE(line.find("over tolerance 0.001."), std::string::npos) << line;
}

} // namespace recycle_component_closure_test
