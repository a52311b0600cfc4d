// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel (4 ft x 10 ft, 2:1 elliptical heads) charged with 20 lbmol of water and 20 of
/// a liquid heavier than it that does not mix with it, held at 1 atm and heated by 100,000 Btu/h,
/// its vapour vented (steam distillation), run for an hour as a user's batch run ("VQ5 /R"): the
/// holdup boils at the two liquids' three-phase point, where their vapour pressures add up to the
/// vessel's pressure, and vents the heat over the vapour's latent heat.
#include "platform/Files.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_three_phase_boiling_test {

using DynamicVesselThreePhaseBoiling = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// Antoine's equation: the vapour pressure [mmHg] at t [C].
struct Antoine
{
    double A, B, C;
    double at(double t) const { return std::pow(10.0, A - B / (C + t)); }
};

// Water 8.07131 / 1730.63 / 233.426 (1 to 100 C).
constexpr Antoine Water {8.07131, 1730.63, 233.426};

/// The three-phase point [C] at 760 mmHg of water beside a liquid that does not mix with it:
/// Raoult's law for two such liquids, each at its own vapour pressure, P = Pw(T) + Po(T).
double threePhasePoint(const Antoine& other)
{
    double lo = 20.0, hi = 100.0;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (Water.at(mid) + other.at(mid) > 760.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST_F(DynamicVesselThreePhaseBoiling, VentsAtTheThreePhasePointUntilTheRunEnds)
{
    struct Case
    {
        const char* name;   ///< the liquid beside the water, as the job names it
        const char* model;  ///< the job's models
        Antoine antoine;    ///< its vapour pressure (mmHg, C)
        double latent;      ///< its latent heat at the three-phase point [Btu/lbmol]
        double waterLatent; ///< water's there (steam tables) [Btu/lbmol]
        double published;   ///< the published boiling point of the pair [C]
        bool plateauAt20;   ///< whether the holdup boils from 20 minutes on
    };
    // Antoine constants (Lange's handbook): chloroform 6.95465 / 1170.966 / 226.232, carbon
    // tetrachloride 6.84083 / 1177.91 / 220.576, chlorobenzene 6.97808 / 1431.05 / 217.55. Latent
    // heats: chloroform 29.4 kJ/mol at 56 C (12,640 Btu/lbmol), carbon tetrachloride 30.4 kJ/mol
    // at 66 C (13,070), chlorobenzene 37.8 kJ/mol at 90 C (16,250); water 2367, 2343 and 2283
    // kJ/kg at 56, 66 and 90 C (x 18.015: 18,330, 18,150 and 17,680 Btu/lbmol). The pairs' boiling
    // points at 1 atm as published: 56.1, 66.8 and 90.2 C.
    const Case cases[] = {
        {"chloroform", "PR PR", {6.95465, 1170.966, 226.232}, 12640.0, 18330.0, 56.1, true},
        {"chloroform", "8 7", {6.95465, 1170.966, 226.232}, 12640.0, 18330.0, 56.1, true},
        {"\"carbon tetrachloride\"",
         "PR PR",
         {6.84083, 1177.91, 220.576},
         13070.0,
         18150.0,
         66.8,
         true},
        {"chlorobenzene", "PR PR", {6.97808, 1431.05, 217.55}, 16250.0, 17680.0, 90.2, false},
    };
    constexpr double Duty = 100000.0; // Btu/h
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.model);
        const int rc = runProgramFresh(
            std::string("components ") + c.name + " water\nmodel " + c.model +
            "\nstream 1 T 100F P 25psia flows lbmol/h 0.0001 0.0001\n"
            "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=100000 65=1 6=14.696psia 13=1 15=1 16=4ft "
            "17=10ft 32=0 33=0 26=7 27=7\ncharge 1 level T 130F P 14.696psia flows 20 20\ndynamic\n"
            "segment 60 step 10\nrecord units 1\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_EQ(report.find("not calculated"), std::string::npos);
        // By hand: the three-phase point by Antoine (chloroform 55.90 C, carbon tetrachloride
        // 66.99 C, chlorobenzene 90.84 C), the vapour's water Pw / P there (0.162, 0.269, 0.714),
        // and the heat vented over the vapour's mean latent heat (chloroform: 0.162 x 18,330 +
        // 0.838 x 12,640 = 13,560 Btu/lbmol, 7.37 lbmol/h; carbon tetrachloride 6.93,
        // chlorobenzene 5.79 lbmol/h).
        const double t3 = threePhasePoint(c.antoine);
        EXPECT_NEAR(t3, c.published, 1.0);
        const double yw = Water.at(t3) / 760.0;
        const double vented = Duty / (yw * c.waterLatent + (1.0 - yw) * c.latent);
        // The equations of state put the point within 2 F of Antoine's (Peng-Robinson's
        // chloroform lies some 3 % below it there: 133.6 F).
        const double F = 1.8 * t3 + 32.0;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), F, 2.0);
        const auto h = tav::test::vesselRecords(1);
        ASSERT_GE(h.size(), std::size_t(6));
        // The vent (stream 2) at the end, its water and its rate.
        const SBUFFER vent = stream(2);
        ASSERT_GT(vent.total_flow, 0.0f);
        EXPECT_NEAR(vent.comp_flow[1] / vent.total_flow, yw, 0.012);
        EXPECT_NEAR(vent.total_flow / vented, 1.0, 0.03);
        // The heavier liquid is left all the hour (each boils off at most 6.3 lbmol/h of it).
        EXPECT_GT(h.back().total(0), 12.0);
        if (c.plateauAt20) {
            // From 20 minutes on the vessel stays at the point and the holdup loses each
            // component at its vent's rate: 40 minutes of (1 - y_w) and y_w of what is vented.
            const auto at = [&](double minutes) {
                for (const auto& r : h)
                    if (std::fabs(r.hours * 60.0 - minutes) < 0.01)
                        return r;
                ADD_FAILURE() << "no record at " << minutes << " min";
                return h.back();
            };
            const auto from = at(20.0), to = at(60.0);
            EXPECT_NEAR(from.values[0] - 459.67, F, 2.0);
            EXPECT_NEAR(to.values[0], from.values[0], 0.05);
            const double lost = (from.total(0) - to.total(0)) / (40.0 / 60.0);
            const double water = (from.total(1) - to.total(1)) / (40.0 / 60.0);
            EXPECT_NEAR(lost / ((1.0 - yw) * vented), 1.0, 0.04);
            EXPECT_NEAR(water / (yw * vented), 1.0, 0.08);
        }
    }
}

} // namespace dynamic_vessel_three_phase_boiling_test
