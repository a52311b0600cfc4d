// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed adiabatic dynamic vessel of water whose vapour outlet is given at the liquid's
/// 14.7 psia, 8 times water's vapour pressure at 122 F, run as a user's batch run ("VQ5 /R"):
/// the vapour space starts with water vapour at its dew point (no vapour exists above it), so
/// with no heat, no work and no feed worth counting the vessel stays at 122 F and the vapour
/// pressure, and fed two liquids it takes their mixing temperature; a vapour that condensed
/// would warm it with heat from nowhere.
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
    struct Case
    {
        const char* feed; ///< lbmol/h of each of the two liquid feeds
        double tF, pPsia; ///< the end's temperature and pressure
        double tTolerance;
    };
    // Without feed (1e-5 lbmol/h) the vessel stays at 122 F and water's vapour pressure there,
    // 12.352 kPa, 1.7915 psia (IAPWS-95; the Peng-Robinson equation gives it within 1.5 %). Fed
    // 10 lbmol/h at 86 F and 10 at 176 F for an hour, its 86.27 lbmol of liquid (2 ft of the
    // 4 ft across at 61.9 lb/ft3) mix to (86.27 x 122 + 10 x 86 + 10 x 176) / 106.27 = 123.70 F
    // by a liquid heat capacity of 18.0 Btu/(lbmol F); the feeds' compression (v (1 - T beta)
    // (P - Pv), 500 and 200 psia) adds 0.16 F: 123.86 F, where water's vapour pressure is
    // 12.98 kPa, 1.882 psia.
    const Case cases[] = {{"0.00001", 122.0 - 0.1, 1.7915, 0.15}, {"10", 123.86, 1.882, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        // A flat-headed vertical vessel 4 ft across, 10 ft long, 2 ft of liquid water at 122 F.
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\n"
                                              "stream 1 T 86F P 500psia flows ") +
                                  c.feed + "\nstream 2 T 176F P 200psia flows " + c.feed +
                                  "\nstream 3 T 122F P 14.7psia flows 0.001\n"
                                  "stream 4 T 122F P 14.7psia flows 1\n"
                                  "unit 1 DVSL in 1 2 out 3 4 set 2=1 3=0 16=4 17=10 19=3 21=2 "
                                  "26=7 32=0 33=0\n"
                                  "dynamic\nsegment 60 step 10\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("the vapour space starts with them at their dew point"),
                  std::string::npos)
            << summary;
        const double tF = reported(report, "Vessel temperature  F");
        EXPECT_NEAR(tF, c.tF, c.tTolerance);
        // No heat from nowhere: without feed, never above its start.
        if (c.feed[0] == '0')
            EXPECT_LE(tF, 122.0 + 0.02);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), c.pPsia, 0.015 * c.pPsia);
    }
}

} // namespace dynamic_vessel_start_test
