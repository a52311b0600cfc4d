// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gases above their critical temperatures under the latent-heat enthalpy model, as a user's run
/// has them (written by tavjob, run with "VQ5 <job> /R"): their enthalpy is the ideal gas's,
/// which a valve, a heater and an isentropic let-down show against hand calculations.
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class LatentHeatGasJobRun : public tav::test::ProgramJobRun
{
protected:
    /// The number after the report line that starts with `label`, or NaN.
    double reported(const std::string& name, const std::string& label) const
    {
        std::string text;
        tav::readFile(folder + "/" + name + ".doc", text);
        const std::size_t at = text.rfind(label);
        if (at == std::string::npos)
            return std::nan("");
        return std::strtod(text.c_str() + at + label.size(), nullptr);
    }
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

// Closed vessels of ideal gases, a lbmol each in the 125.66 ft3 of the vessel's dimensions:
// - argon heated 596.2 Btu/h for an hour from 100 F: dU = Q, cv = 4.97 - 1.987 = 2.98
//   Btu/(lbmol F), so it warms by 596.2 / 2.98 = 200.1 F to 300.1 F;
// - nitrogen held at 100 F while its vapour is let out at a constant volume flow for an hour, its
//   pressure falling from 100 to 36.75 psia: at a fixed temperature an ideal gas's internal
//   energy is that of its amount, and the heat added equals the flow work RT dn = V (P0 - P) =
//   125.664 ft3 x 63.25 psi x 144 / 778.17 = 1471 Btu.
TEST_F(LatentHeatGasJobRun, ClosedVesselsOfIdealGasesMeetTheirEnergyBalance)
{
    writeJob("LTAR", "job LTAR\ncomponents argon\nmodel VAP LATE\nunits ENGLISH\n"
                     "stream 1 T 100F P 50psia flows lbmol/h 0\n"
                     "unit 1 DVSL in 1 out 2 3 set 2=1 3=596.2 16=4 17=10 18=0 19=3 26=7 32=0 "
                     "33=0\ncharge 1 T 100F P 47.8psia vf 1 flows 1\ndynamic\n"
                     "segment 60 step 6\nrecord streams 2\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NEAR(reported("LTAR", "Vessel temperature  F"), 300.1, 1.0) << log;
    writeJob("LTN2", "job LTN2\ncomponents nitrogen\nmodel VAP LATE\nunits ENGLISH\n"
                     "stream 1 T 100F P 150psia flows lbmol/h 0\n"
                     "unit 1 DVSL in 1 out 2 3 set 2=3 23=100F 16=4 17=10 18=0 19=3 26=7 32=2 "
                     "33=125.664\ncharge 1 T 100F P 100psia vf 1 flows 1\ndynamic\n"
                     "segment 60 step 6\nrecord streams 2\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NEAR(reported("LTN2", "Heat added since time zero  MMBtu") * 1e6, 1471.0, 15.0) << log;
}

} // namespace
