// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed adiabatic dynamic vessel of water whose vapour outlet is given at the liquid's
/// 14.7 psia, 8 times water's vapour pressure at 122 F, run as a user's batch run ("VQ5 /R"):
/// the vapour space starts with water vapour at its dew point (no vapour exists above it), so
/// with no heat, no work and no feed worth counting the vessel stays at 122 F and the vapour
/// pressure; a vapour that condensed would warm it with heat from nowhere.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_start_test {

using DynamicVesselStart = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselStart, VapourSpaceStartsAsAVapour)
{
    // A flat-headed vertical vessel 4 ft across, 10 ft long, 2 ft of liquid water at 122 F.
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\n"
                              "stream 1 T 86F P 500psia flows 0.00001\n"
                              "stream 2 T 176F P 200psia flows 0.00001\n"
                              "stream 3 T 122F P 14.7psia flows 0.001\n"
                              "stream 4 T 122F P 14.7psia flows 1\n"
                              "unit 1 DVSL in 1 2 out 3 4 set 2=1 3=0 16=4 17=10 19=3 21=2 26=7 "
                              "32=0 33=0\n"
                              "dynamic\nsegment 60 step 10\n"),
              0)
        << log;
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("the vapour space starts with them at their dew point"),
              std::string::npos)
        << summary;
    // Water's vapour pressure at 50 C (122 F): 12.352 kPa, 1.7915 psia (IAPWS-95); the
    // Peng-Robinson equation gives it within 1.5 %.
    const double tF = reported(report, "Vessel temperature  F");
    EXPECT_LE(tF, 122.0 + 0.02);
    EXPECT_GE(tF, 122.0 - 0.3);
    EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 1.7915, 0.015 * 1.7915);
}

} // namespace dynamic_vessel_start_test
