// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Units whose outlet flash cannot converge, run as a user's batch run ("VQ5 /R"): an outlet
/// enthalpy far past what the stream takes between the flash's temperature bounds (5 to 100000
/// R) leaves the flash's last trial, which is no outlet state. The unit fails by name, and its
/// outlet is not calculated (no temperature, no flow), while the same unit given a reachable
/// value runs and closes its energy balance.
#include "testing/job/JobRun.h"

#include <cmath>
#include <string>

namespace unconverged_outlet_flash_test {

using UnconvergedOutletFlashJob = tav::test::JobRun;

struct Case
{
    const char* unit;      ///< the unit's statement without its parameter of the case
    const char* reachable; ///< the parameter of the case at a value the stream takes
    const char* beyond;    ///< the same parameter far past it
    double added;          ///< the enthalpy the methane gains at the reachable value [Btu/h]
    bool secondOutlet;     ///< stream 4 is an outlet too
};

// 100 lbmol/h of methane (1604.3 lb/h) at 80 F and 100 psia; the second stream of the
// exchanger 100 lbmol/h of water (1801.5 lb/h) at 200 F. Methane's ideal-gas heat capacity stays
// below 1.3 Btu/(lb F) to 2000 F and water's about 0.7 Btu/(lb F) in the vapour far above it
// (JANAF tables), so 5e9 Btu/h (3.1e6 Btu/lb of methane, 2.8e6 Btu/lb of water) would take
// either stream far above 100000 R; 1e5 Btu/h warms the methane by some 1e5 / (1604.3 x 0.53)
// = 118 F at its ideal-gas 0.531 Btu/(lb F) of 80 F, 113 F at the 0.55 of the range to 200 F:
// an outlet at 80 + 114 = 194 F. The enthalpy gained is the duty or the work given (the first law
// for a steady stream), and in the exchanger the water's loss equals the methane's gain.
const Case Cases[] = {
    // Exchanger, stream 1 at a given duty (condition 3), stream 2 balancing it.
    {"unit 1 LNGH in 1 3 out 2 4 set 3=3 6=0", "4=1e5", "4=5e9", 1e5, true},
    // Compressor at a given work (mode 3, isentropic), its efficiency found from it.
    {"unit 1 COMP in 1 out 2 set 2=3 3=200 4=1", "6=1e5", "6=5e9", 1e5, false},
    // Three-phase flash at a pressure (mode 3) with a duty added to the feed.
    {"unit 1 LLVF in 1 out 2 4 set 2=3 3=100", "5=1e5", "5=5e9", 1e5, true},
};

TEST_F(UnconvergedOutletFlashJob, UnitFailsByNameAndLeavesNoOutlet)
{
    const std::string feeds = "components 2 62\nmodel SRK SRK\n"
                              "stream 1 T 80F P 100psia flows 100 0\n"
                              "stream 3 T 200F P 100psia flows 0 100\n";
    const std::string failed =
        "* Equip.   1:  Error: unit 1: its outlet flash did not converge; not calculated.";
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        EXPECT_EQ(runProgram(feeds + c.unit + " " + c.reachable + "\n"), 0) << log;
        EXPECT_GE(unit(1).run_error, 0) << log;
        const SBUFFER in = stream(1), out = stream(2);
        ASSERT_EQ(out.flashed, 1) << log;
        if (std::string(c.unit).find("LLVF") != std::string::npos) {
            // The flash's vapour and liquid outlets share the feed's enthalpy and the duty.
            const double H = double(out.enthalpy) + stream(4).enthalpy;
            EXPECT_NEAR(H - in.enthalpy, c.added, 1e-3 * c.added) << log;
        } else {
            EXPECT_NEAR(double(out.enthalpy) - in.enthalpy, c.added, 1e-3 * c.added) << log;
        }
        if (std::string(c.unit).find("LNGH") != std::string::npos)
            EXPECT_NEAR(double(stream(4).enthalpy) - stream(3).enthalpy, -c.added, 1e-3 * c.added);
        EXPECT_NEAR(out.temperature - 459.67, 194.0, 8.0) << log;

        fresh();
        EXPECT_EQ(runProgram(feeds + c.unit + " " + c.beyond + "\n"), 1) << log;
        EXPECT_EQ(unit(1).run_error, -5350) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find(failed), std::string::npos) << summary;
        for (short id : {short(2), short(4)}) {
            if (id == 4 && !c.secondOutlet)
                continue;
            const SBUFFER s = stream(id);
            EXPECT_NE(s.flashed, 1) << "outlet " << id << " marked calculated";
            EXPECT_TRUE(streamNotCalculated(s))
                << "outlet " << id << " at " << s.temperature << " R and " << s.pressure << " psia";
            EXPECT_EQ(s.total_flow, 0.0f) << "outlet " << id << " written";
        }
    }
}

} // namespace unconverged_outlet_flash_test

namespace unconverged_outlet_flash_test {

// Steam compressed from 800 K and 10 MPa at 75 % efficiency under the steam tables: to 30 MPa it
// leaves below 1073.15 K, inside IAPWS-IF97 (regions 1 to 3 reach 100 MPa up to 1073.15 K); to
// 60 MPa its isentrope alone passes 1073.15 K, where only region 5 holds, to 50 MPa. No flash
// finds a state there, and the unit's failure names the tables and their range beside the
// flash's own message.
TEST_F(UnconvergedOutletFlashJob, SteamCompressedPastTheTablesNamesTheirRange)
{
    const std::string feed = "components 62\nmodel SRK SRK\nsteamtables\n"
                             "stream 1 T 800K P 10MPa flows 100\n";
    fresh();
    EXPECT_EQ(runProgram(feed + "unit 1 COMP in 1 out 2 set 2=0 3=30MPa 5=0.75\n"), 0) << log;
    EXPECT_LT(stream(2).temperature / 1.8, 1073.15) << log;
    EXPECT_GT(stream(2).temperature / 1.8, 900.0) << log;
    fresh();
    EXPECT_EQ(runProgram(feed + "unit 1 COMP in 1 out 2 set 2=0 3=60MPa 5=0.75\n"), 1) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("its outlet flash did not converge"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Error: unit 1: its outlet's water at 60 MPa and above 1073.15 K is "
                           "past the steam tables. IF97: 273.15-2273.15 K up to 50 MPa, "
                           "273.15-1073.15 K up to 100 MPa."),
              std::string::npos)
        << summary;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

} // namespace unconverged_outlet_flash_test
