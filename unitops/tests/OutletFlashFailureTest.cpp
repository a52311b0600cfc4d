// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reactors whose outlet flash cannot converge, run as a user's batch run ("VQ5 /R"): a duty or
/// heat of reaction that would take the outlet far past the highest temperature the
/// enthalpy flash searches. The unit fails by name, and its outlet is left not calculated
/// instead of holding the flash's last trial.
#include "testing/job/JobRun.h"

#include <string>
#include <vector>

namespace outlet_flash_failure_test {

using OutletFlashJob = tav::test::JobRun;

// The unit's status and summary line when its outlet flash did not converge.
constexpr short OutletFlashFailed = 5350;
const std::string SummaryLine =
    "* Equip.   1:  Error: unit 1: its outlet flash did not converge; not calculated.";

struct Case
{
    const char* name;
    const char* job;
    const char* reactionFile; ///< the unit's reaction file, or none
};

/// The shift CO + H2O -> CO2 + H2 as the equilibrium reaction editor writes it, at half
/// conversion of CO (method 0).
constexpr const char* ShiftAtHalfConversion =
    "4 1 0 0 1 0 0 0.5 0\n1 -1.0 0\n2 -1.0 0\n3 1.0 0\n4 1.0 0\n";

// 10 lbmol/h of feed whose outlet would need 1e9 Btu/lbmol or more: with heat capacities of
// tens of Btu/(lbmol R) that is tens of millions of degrees, where the enthalpy flash searches
// only up to 100000 R.
const Case Cases[] = {
    // Stoichiometric reactor, C2H4 + H2 -> C2H6 at half conversion of ethylene, with a given
    // duty of 1e12 Btu/h (thermal mode 3).
    {"REAC given duty",
     "components C2H4 H2 C2H6\nmodel SRK SRK\n"
     "stream 1 T 536.67 P 14.696 flows 5 5 0\n"
     "unit 1 REAC in 1 out 2 set 2=3 4=1e12 5=1 6=0.5 50=-1 51=-1 52=1\n",
     nullptr},
    // The same adiabatic (thermal mode 1), with a given heat of reaction of -1e10 Btu/lbmol of
    // ethylene (the most the parameter takes): 2.5 lbmol/h react and release 2.5e10 Btu/h,
    // 2.5e9 Btu/lbmol of the outlet.
    {"REAC adiabatic",
     "components C2H4 H2 C2H6\nmodel SRK SRK\n"
     "stream 1 T 536.67 P 14.696 flows 5 5 0\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=0.5 7=-1e10 50=-1 51=-1 52=1\n",
     nullptr},
    // Plug-flow kinetic reactor of two phases (parameter 3 = 2) with a given duty of 1e12 Btu/h
    // (thermal mode 3): n-pentane to isopentane in n-heptane, the temperature along the tube
    // from the enthalpy flash.
    {"KREA plug flow given duty",
     "components 58 34 35\nmodel SRK SRK\n"
     "stream 1 T 536.67 P 100 flows 9 1 0\n"
     "unit 1 KREA in 1 out 2 set 2=2 3=2 4=3 8=1e12 9=30 15=20 17=1e-5\n"
     "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n",
     nullptr},
    // The same tube sized from a stirred tank solved for half conversion of n-pentane
    // (parameter 14): neither the tank nor the tube leaves an outlet.
    {"KREA plug flow sized from its tank",
     "components 58 34 35\nmodel SRK SRK\n"
     "stream 1 T 536.67 P 100 flows 9 1 0\n"
     "unit 1 KREA in 1 out 2 set 2=2 3=2 4=3 8=1e12 14=1 18=0.5 19=1 15=20 17=1e-5\n"
     "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n",
     nullptr},
    // Equilibrium reactor at the conversion of its reaction file (method 0), the shift of 5
    // lbmol/h of CO in 5 of steam, with a given duty of 1e12 Btu/h (thermal mode 3).
    {"EREA given duty",
     "components CO H2O CO2 H2\nmodel SRK SRK\n"
     "stream 1 T 1980 P 14.504 flows 5 5 0 0\n"
     "unit 1 EREA in 1 out 2 set 2=3 6=1e12 3=0 7=1 8=0 9=1\n",
     ShiftAtHalfConversion},
};

TEST_F(OutletFlashJob, UnconvergedOutletFlashFailsTheUnitAndLeavesNoOutlet)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        fresh();
        std::vector<UnitFile> files;
        if (c.reactionFile)
            files.push_back({1, "R", c.reactionFile});
        const int status = runProgram(c.job, files);
        EXPECT_NE(status, 0) << log;
        EXPECT_EQ(unit(1).run_error, -OutletFlashFailed) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find(SummaryLine), std::string::npos) << summary;
        // No last trial of the flash is left as the outlet: it is not calculated.
        const SBUFFER out = stream(2);
        EXPECT_TRUE(streamNotCalculated(out))
            << out.temperature << " R, " << out.pressure << " psia";
        EXPECT_EQ(out.total_flow, 0.0f);
        EXPECT_EQ(out.enthalpy, 0.0f);
    }
}

} // namespace outlet_flash_failure_test
