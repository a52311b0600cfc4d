// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A unit whose calculation reads its first inlet only is refused by the data check when it is
/// given more, naming the unit, its type and the count, before anything is calculated: a second
/// inlet's material would never reach its outlets, and the unit would fail its own balances on
/// it. Units that mix their inlets take several. Jobs written by tavjob and run by "VQ5 /R", as a
/// user's batch run does.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <string>

namespace one_inlet_units_job_test {

using tav::test::JobRun;
using OneInletUnitsJob = JobRun;

constexpr const char* Gases = "components nitrogen methane\nmodel PR PR\n"
                              "stream 1 T 100F P 200psia flows 50 0\n"
                              "stream 2 T 100F P 200psia flows 0 50\n";
constexpr const char* HeptaneWater = "components n-heptane water\nmodel PR PR\n"
                                     "stream 1 T 100F P 50psia flows 20 0\n"
                                     "stream 2 T 100F P 50psia flows 0 50\n";

// Each unit of one inlet given two, and an exchanger given three (one a side, two at most): the
// job tavjob writes says its run would refuse it, and the run does (exit 4) with the unit's
// outlets left empty; the same unit with the two feeds mixed first would run.
TEST_F(OneInletUnitsJob, FurtherInletsAreRefusedByName)
{
    struct Case
    {
        const char* feeds;
        const char* unit;
        const char* says;
    };
    const Case cases[] = {
        {HeptaneWater, "unit 1 LLVF in 1 2 out 3 4 5 set 2=1 3=100F 4=50psia",
         "unit 1 (LLVF) takes one inlet, given 2: mix them first (MIXE)."},
        {Gases, "unit 1 VALV in 1 2 out 3 set 2=100",
         "unit 1 (VALV) takes one inlet, given 2: mix them first (MIXE)."},
        {Gases, "unit 1 PIPE in 1 2 out 3 set 2=1 3=4 5=100",
         "unit 1 (PIPE) takes one inlet, given 2: mix them first (MIXE)."},
        {Gases, "unit 1 COMP in 1 2 out 3 set 2=0 3=400 5=0.75",
         "unit 1 (COMP) takes one inlet, given 2: mix them first (MIXE)."},
        {HeptaneWater, "unit 1 PUMP in 1 2 out 3 set 2=100",
         "unit 1 (PUMP) takes one inlet, given 2: mix them first (MIXE)."},
        {Gases, "unit 1 DIVI in 1 2 out 3 4 set 2=0 3=0.5 4=0.5",
         "unit 1 (DIVI) takes one inlet, given 2: mix them first (MIXE)."},
        {Gases, "unit 1 SHOR in 1 2 out 3 4 set 2=1 3=1 4=0.99 5=2 6=0.01",
         "unit 1 (SHOR) takes one inlet, given 2: mix them first (MIXE)."},
        {Gases, "stream 6 T 300F P 200psia flows 0 20\nunit 1 HTXR in 1 2 6 out 3 4 5 set 4=570",
         "unit 1 (HTXR) takes one inlet a side, 2 at most, given 3."},
        // A solids unit keeps its own words; a tank takes none.
        {Gases, "unit 1 CYCL in 1 2 out 3 4 set 3=1 4=1 9=2 10=1",
         "cyclone 1 takes one inlet, not 2"},
        {Gases, "unit 1 TANK in 1 out 3 set 2=1 3=5 4=540 5=30 6=10 7=10",
         "unit 1 (TANK) is given 1 inlet(s); a tank takes no inlet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        EXPECT_EQ(runProgram(std::string(c.feeds) + c.unit + "\n"), 4) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
        EXPECT_EQ(stream(3).total_flow, 0.0f) << "its outlet is not calculated";
    }
}

// The units that mix their inlets take two, and a unit of one inlet fed their mixture runs:
// every lbmol/h of both feeds leaves (by hand: 50 + 50 of the gases, 20 + 50 of heptane and
// water), the valve's outlet at the 100 psia given.
TEST_F(OneInletUnitsJob, MixingUnitsTakeSeveralInlets)
{
    struct Case
    {
        std::string job;
        short outlets[3];
        double total;
        double first;  ///< component 1 over the outlets
        double second; ///< component 2 over the outlets
    };
    const Case cases[] = {
        {std::string(Gases) + "unit 1 FLAS in 1 2 out 3 4 set 2=2 3=100F 4=200psia\n",
         {3, 4, 0},
         100.0,
         50.0,
         50.0},
        {std::string(Gases) + "unit 1 MIXE in 1 2 out 3\nunit 2 VALV in 3 out 4 set 2=100\n",
         {4, 0, 0},
         100.0,
         50.0,
         50.0},
        {std::string(HeptaneWater) +
             "unit 1 MIXE in 1 2 out 6\nunit 2 LLVF in 6 out 3 4 5 set 2=1 3=100F 4=50psia\n",
         {3, 4, 5},
         70.0,
         20.0,
         50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        ASSERT_EQ(runProgram(c.job), 0) << log;
        EXPECT_EQ(log.find("takes one inlet"), std::string::npos) << log;
        double total = 0.0, first = 0.0, second = 0.0;
        for (short id : c.outlets) {
            if (id == 0)
                continue;
            const SBUFFER s = stream(id);
            total += s.total_flow;
            first += s.comp_flow[0];
            second += s.comp_flow[1];
        }
        EXPECT_NEAR(total, c.total, 1e-3 * c.total);
        EXPECT_NEAR(first, c.first, 1e-3 * c.total);
        EXPECT_NEAR(second, c.second, 1e-3 * c.total);
    }
    EXPECT_NEAR(stream(3).pressure, 50.0, 1e-3); // the three-phase flash at its 50 psia
    fresh();
    ASSERT_EQ(runProgram(std::string(Gases) +
                         "unit 1 MIXE in 1 2 out 3\nunit 2 VALV in 3 out 4 set 2=100\n"),
              0)
        << log;
    EXPECT_NEAR(stream(4).pressure, 100.0, 1e-3);
}

} // namespace one_inlet_units_job_test
