// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed vessel of 100 lbmol of water (1801.5 lb in 125.66 ft3, 4 ft x 10 ft with elliptical
/// heads: v = 0.06975 ft3/lb) heated or cooled at a set duty, run as a user's batch run
/// ("VQ5 /R") in both dynamic modes at steps of 0.2 to 20 min. Nothing enters or leaves, so its
/// end lies where its internal energy u0 + Q / m and its volume put it, whatever the step: by
/// hand, the saturated water and steam of the tests' own IAPWS-IF97 at the temperature where
/// the mixture of that volume holds that energy. Heated from 60 F, the equation-based step's
/// trial pressures climb far faster than the water's temperature at the step's start allows
/// vapour (26 to 97 psia over a 10-min step at 241.8 F): its end is no state its solve's trials
/// may stop the run at.
#include "platform/Files.h"
#include "testing/If97Region1.h"
#include "testing/If97Region2.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_closed_water_test {

using DynamicVesselClosedWater = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

constexpr double KjPerKgPerBtuPerLb = 2.326;
constexpr double M3PerKgPerFt3PerLb = 0.062428;
constexpr double MPaPerPsia = 0.00689476;

double kelvin(double F)
{
    return (F + 459.67) / 1.8;
}

/// The internal energy [Btu/lb] of saturated water and steam at tK whose mixture has the
/// volume v [ft3/lb] (liquid below its saturated volume).
double mixtureEnergy(double tK, double v)
{
    const double p = tav::test::if97r1::saturationMPa(tK);
    const auto liquid = tav::test::if97r1::at(tK, p);
    const auto vapour = tav::test::if97r2::at(tK, p);
    const double vm = v * M3PerKgPerFt3PerLb;
    const double x = std::max(0.0, (vm - liquid.v) / (vapour.v - liquid.v));
    const double ul = liquid.h - 1000.0 * p * liquid.v, uv = vapour.h - 1000.0 * p * vapour.v;
    return (ul + x * (uv - ul)) / KjPerKgPerBtuPerLb;
}

/// The temperature [F] at which the mixture of volume v holds the internal energy u [Btu/lb].
double mixtureTemperature(double u, double v)
{
    double lo = kelvin(33.0), hi = kelvin(700.0);
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        (mixtureEnergy(mid, v) < u ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi) * 1.8 - 459.67;
}

TEST_F(DynamicVesselClosedWater, ItsEndIsItsEnergyAndVolumeAtAnyStepInBothModes)
{
    const double m = 100.0 * 18.015, v = 125.6636 / m;
    // Heated from 60 F (where it starts at its vapour pressure, 0.256 psia) by 1 MMBtu/h over
    // an hour: u = 28.1 + 555.1 Btu/lb; cooled from 500 F (680.9 psia) by 0.5 MMBtu/h: u =
    // 532.9 - 277.5 Btu/lb.
    struct Case
    {
        const char* name;
        const char* charge; ///< the charge's temperature and pressure
        double duty;        ///< Btu/h, for 60 min
        double T0;          ///< F
    };
    const Case cases[] = {{"heated", "60F P 14.696psia", 1e6, 60.0},
                          {"cooled", "500F P 700psia", -5e5, 500.0}};
    for (const Case& c : cases) {
        const double u = mixtureEnergy(kelvin(c.T0), v) + c.duty / m;
        const double T = mixtureTemperature(u, v);
        const double P = tav::test::if97r1::saturationMPa(kelvin(T)) / MPaPerPsia;
        if (c.duty > 0.0) {
            ASSERT_NEAR(u, 583.2, 0.3);
            ASSERT_NEAR(T, 532.2, 0.2);
            ASSERT_NEAR(P, 901.6, 0.5);
        } else {
            ASSERT_NEAR(T, 281.1, 0.2);
        }
        for (const char* mode : {"dynamic", "dynamic equation"}) {
            for (const char* step : {"0.2", "1", "5", "10", "20"}) {
                SCOPED_TRACE(std::string(c.name) + ", " + mode + ", steps of " + step + " min");
                const std::string job =
                    std::string("components water\nsteamtables\n"
                                "stream 1 T 60F P 50psia flows 0\n"
                                "unit 1 DVSL in 1 out 2 3 set 2=1 3=") +
                    std::to_string(c.duty) + " 16=4 17=10 19=3 32=0 33=0 26=7\ncharge 1 level T " +
                    c.charge + " vf 0 flows 100\n" + mode + "\nsegment 60 step " + step + "\n";
                const int rc = runProgramFresh(job);
                std::string report;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_EQ(rc, 0) << log;
                // A trial the steam tables refused is no message of the run.
                EXPECT_EQ(log.find("the calculation is stopped"), std::string::npos) << log;
                EXPECT_NEAR(reported(report, "Vessel temperature  F"), T, 0.3);
                EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), P, 2e-3 * P);
            }
        }
    }
}

} // namespace dynamic_vessel_closed_water_test
