// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gases above their critical temperatures under the latent-heat enthalpy model, as a user's run
/// has them (written by tavjob, run with "VQ5 <job> /R"): their enthalpy is the ideal gas's,
/// which a valve, a heater and an isentropic let-down show against hand calculations.
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <string>

namespace {

class LatentHeatGasJobRun : public tav::test::ProgramJobRun
{
};

// Nitrogen (Tc 227 R) and argon (Tc 272 R) at 100 to 500 F are far above their critical
// temperatures, near ideal gases (cp of nitrogen 6.96, of argon 4.97 Btu/(lbmol F)):
// - nitrogen let down in a valve from 100 to 36.75 psia at 100 F keeps its temperature to a
//   fraction of a degree (a real gas's Joule-Thomson cooling there is some 1.7 F; the
//   saturated vapour's pressure dependence gave 83.9 F);
// - argon heated from 100 to 300 F at 47.8 psia takes 4.97 x 200 = 994 Btu/lbmol;
// - nitrogen let down isentropically (drum mode 6) from 1000 psia and 500 F to 100 psia:
//   T2 = 959.67 R x 0.1^(1.987/6.96) = 497.3 R = 37.7 F, with the heat capacity falling a
//   little as it cools some 39 F (the saturated vapour's path gave 4.2 F).
TEST_F(LatentHeatGasJobRun, GasesAboveTheirCriticalTemperatureAreIdealGases)
{
    for (const char* models : {"model VAP LATE\n", "model PR LATE\n"}) {
        SCOPED_TRACE(models);
        writeJob("LTGAS", std::string("job LTGAS\ncomponents argon nitrogen\n") + models +
                              "units ENGLISH\n"
                              "stream 1 T 100F P 47.8psia flows lbmol/h 1 0\n"
                              "unit 1 HTXR in 1 out 2 set 4=300F\n"
                              "stream 5 T 100F P 100psia flows lbmol/h 0 1\n"
                              "unit 2 VALV in 5 out 6 set 2=36.75\n"
                              "stream 7 T 500F P 1000psia flows lbmol/h 0 100\n"
                              "unit 3 FLAS in 7 out 8 9 set 2=6 3=100\n");
        ASSERT_EQ(run(), 0) << log;
        auto s = streams();
        ASSERT_EQ(s.count(2) + s.count(6) + s.count(8), 3u);
        EXPECT_NEAR(s[2].enthalpy - s[1].enthalpy, 994.0, 10.0);
        EXPECT_NEAR(+s[6].temperature - 459.67, 100.0, 0.3);
        EXPECT_NEAR(+s[8].temperature - 459.67, 37.7, 2.0);
    }
}

} // namespace
