// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A divider that sends a small given flow to one outlet and the rest to the other splits its
/// inlet's composition in two single-precision roundings: the enthalpies of its outlets, each
/// taken at its own rounded flows, add up to the inlet's only to the rounding of the flows and
/// of the mole fractions the models take. A carbon-dioxide-rich gas carries a heat of formation
/// (-169,300 Btu/lbmol) three times its mixture's average, so that rounding is worth a few Btu/h
/// on a stream of 28.6 MMBtu/h: a divider moves no heat, and such a split is no broken balance.
/// Jobs written by tavjob and run by "VQ5 /R", as a user's batch run does.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <string>

namespace small_share_divider_test {

using tav::test::JobRun;

// The gas: 80.431 CO2, 68.513 n-pentane, 63.229 N2, 184.4 n-butane lbmol/h (396.573 in all) at
// -17.311 F and 2.0079 psia, a vapour (n-pentane's partial pressure 0.347 psia lies below its
// vapour pressure there, ~0.55 psia). Outlet 1 takes the flow given it, outlet 2 (given 0) the
// rest: 396.573 - given. By hand each outlet keeps the inlet's temperature, pressure and molar
// enthalpy, so its share of the inlet's enthalpy is its flow over 396.573.
TEST_F(JobRun, DividerSmallGivenShareKeepsTheInletsState)
{
    const double inlet = 80.431 + 68.513 + 63.229 + 184.4;
    for (const char* model : {"8 5", "8 3", "PR PR", "SRK SRK"})
        for (const double given : {1.0, 2.0, 0.01, 395.0}) {
            const std::string job =
                std::string("components carbon_dioxide n-pentane nitrogen n-butane\nmodel ") +
                model +
                "\nstream 1 T -17.311F P 2.0079psia flows 80.431 68.513 63.229 184.4\n"
                "unit 1 DIVI in 1 out 2 3 set 2=1 3=" +
                std::to_string(given) + " 4=0\n";
            SCOPED_TRACE(job);
            const int status = runProgram(job);
            std::string summary;
            (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
            ASSERT_EQ(status, 0) << log << summary;
            const SBUFFER in = stream(1), first = stream(2), rest = stream(3);
            EXPECT_NEAR(first.total_flow, given, 1e-6 * inlet);
            EXPECT_NEAR(rest.total_flow, inlet - given, 1e-6 * inlet);
            for (const SBUFFER* s : {&first, &rest}) {
                EXPECT_EQ(s->temperature, in.temperature);
                EXPECT_EQ(s->pressure, in.pressure);
                EXPECT_NEAR(s->enthalpy, in.enthalpy * s->total_flow / in.total_flow,
                            1e-6 * std::fabs(in.enthalpy));
            }
        }
}

} // namespace small_share_divider_test
