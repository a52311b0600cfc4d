// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel's vapour outlet given a negative mass flow (flow type 1) runs backwards and
/// feeds the vessel that mass flow of its stream, at the stream's own state; a negative value of
/// any other flow type stays refused. Run as a user's batch run ("VQ5 /R").
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_outlet_feed_test {

using DynamicVesselOutletFeed = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// A closed vessel 2 ft across and 5 ft long with flat heads (15.708 ft3), adiabatic, holding
/// nitrogen at 100 psia and 80 F, whose vapour outlet (stream 2, nitrogen at 80 F and 100 psia)
/// has flow type `type` and value `value`, run for an hour.
std::string job(int type, double value)
{
    return "components nitrogen\nmodel PR PR\n"
           "stream 1 T 80F P 100psia flows lbmol/h 0\n"
           "stream 2 T 80F P 100psia flows lbmol/h 1\n"
           "unit 1 DVSL in 1 out 2 3 label V set 2=1 3=0 16=2 17=5 18=0 19=3 26=7 32=" +
           std::to_string(type) + " 33=" + std::to_string(value) +
           "\n"
           "dynamic\nsegment 60 step 5\n";
}

// 100 lb/h of nitrogen for an hour is 100 / 28.0134 = 3.5697 lbmol into a vessel that holds
// 0.2720 lbmol at the start (PR: 15.708 ft3 at 100 psia, 80 F). With no heat and no work the
// holdup's internal energy at the end is its start's plus the enthalpy fed:
//   n_end u(T, V / n_end) = n0 u(80 F, v0) + n_in h(80 F, 100 psia), n_end = 3.8417 lbmol.
// Solved by hand with Peng-Robinson (Tc 126.2 K, Pc 3.3958 MPa, omega 0.0372) and the ideal-gas
// heat capacity Cp/R = 3.280 + 0.593e-3 T + 4000 / T^2 (T in K): 315.5 F and 2133.5 psia. An
// ideal gas gives 278.8 F and 1938 psia: the tolerances below tell the two apart, and a feed of
// the outlet stream's own 1 lbmol/h (28 lb/h) would end near 630 psia.
TEST_F(DynamicVesselOutletFeed, NegativeMassFlowFeedsTheVesselThroughItsVapourOutlet)
{
    ASSERT_EQ(runProgramFresh(job(1, -100.0)), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 2133.5, 0.01 * 2133.5);
    EXPECT_NEAR(reported(report, "Vessel temperature  F"), 315.5, 4.0);
    EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), 0.0, 1e-9);
    // The outlet carries the feed as it enters: 100 lb/h of nitrogen at the state its enthalpy
    // is of (80 F, 100 psia), which no machine raises to the vessel's pressure.
    EXPECT_NEAR(stream(2).total_flow, 100.0 / 28.0134, 1e-3);
    EXPECT_NEAR(stream(2).pressure, 100.0, 1e-3);
    EXPECT_NE(log.find("the feed stream 2 at 100 psia enters a vessel at"), std::string::npos)
        << log;
}

// Molar (0) and volumetric (2) values are draws: a negative one
// is refused by name before the run.
TEST_F(DynamicVesselOutletFeed, NegativeValueOfOtherFlowTypesIsRefused)
{
    for (int type : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "flow type " << type);
        EXPECT_EQ(runProgramFresh(job(type, -1.0)), 4) << log;
        EXPECT_NE(log.find("dynamic vessel 1 vapour outlet flow is negative"), std::string::npos)
            << log;
    }
}

} // namespace dynamic_vessel_outlet_feed_test
