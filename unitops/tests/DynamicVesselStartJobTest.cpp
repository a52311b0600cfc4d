// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed adiabatic dynamic vessel of water (or n-hexane) whose vapour outlet is given at the
/// liquid's 14.7 psia, 8 times water's vapour pressure at 122 F (5 times n-hexane's at 77 F), run
/// as a user's batch run ("VQ5 /R"): the vapour space starts with water vapour at its dew point (no
/// vapour exists above it), so with no heat, no work and no feed worth counting the vessel stays at
/// 122 F and the vapour pressure, and fed two liquids it takes their mixing temperature; a vapour
/// that condensed would warm it with heat from nowhere.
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
        const char* component;
        const char* start; ///< the liquid's temperature at 14.7 psia
        const char* feeds; ///< the feed streams' lines
        const char* inlets;
        double tStart, tF, pPsia; ///< the start's and the end's temperatures and the pressure
        double tTolerance, pTolerance;
    };
    // Without feed (1e-5 lbmol/h) the vessel stays at its start and the vapour pressure there:
    // water's at 122 F (50 C) 12.352 kPa, 1.7915 psia (IAPWS-95); n-hexane's at 77 F (25 C)
    // 151.4 mmHg, 2.927 psia (Antoine: log10 P = 6.87601 - 1171.17 / (224.41 + t)), which the
    // Peng-Robinson equation gives 2 % high. Fed 10 lbmol/h of water at 86 F and 10 at 176 F
    // for an hour, its 86.27 lbmol of liquid water (2 ft of the 4 ft across at 61.9 lb/ft3) mix
    // to (86.27 x 122 + 10 x 86 + 10 x 176) / 106.27 = 123.70 F by a liquid heat capacity of
    // 18.0 Btu/(lbmol F); the feeds' compression (v (1 - T beta) (P - Pv), 500 and 200 psia)
    // adds 0.16 F: 123.86 F, where water's vapour pressure is 12.98 kPa, 1.882 psia.
    const Case cases[] = {
        {"water", "122F",
         "stream 1 T 86F P 500psia flows 0.00001\nstream 2 T 176F P 200psia flows 0.00001\n",
         "in 1 2", 122.0, 122.0 - 0.1, 1.7915, 0.15, 0.015},
        {"water", "122F", "stream 1 T 86F P 500psia flows 10\nstream 2 T 176F P 200psia flows 10\n",
         "in 1 2", 122.0, 123.86, 1.882, 0.3, 0.015},
        {"n-hexane", "77F", "stream 1 T 77F P 500psia flows 0.00001\n", "in 1", 77.0, 77.0 - 0.1,
         2.927, 0.15, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.feeds);
        // A flat-headed vertical vessel 4 ft across, 10 ft long, 2 ft of liquid at its start.
        const std::string state = std::string(" T ") + c.start + " P 14.7psia ";
        ASSERT_EQ(runProgramFresh(std::string("components ") + c.component + "\nmodel PR PR\n" +
                                  c.feeds + "stream 3" + state + "flows 0.001\nstream 4" + state +
                                  "flows 1\nunit 1 DVSL " + c.inlets +
                                  " out 3 4 set 2=1 3=0 16=4 17=10 19=3 21=2 26=7 32=0 33=0\n"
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
        if (c.tF < c.tStart)
            EXPECT_LE(tF, c.tStart + 0.02);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), c.pPsia,
                    c.pTolerance * c.pPsia);
    }
}

} // namespace dynamic_vessel_start_test
