// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels run as a user's batch run ("VQ5 /R"), their outlets and their start judged by
/// hand:
/// - an outlet carries the mean of what it drew over the step: it prints the temperature that
///   mean enthalpy has at the vessel's pressure (steam tables for water), in a step after the
///   first too, for an overflow and a mass draw; the vapour outlet of a vessel held at its
///   temperature as its pressure climbs leaves in the held state (the Peng-Robinson departure
///   worked here for nitrogen);
/// - a vessel held at its pressure, charged all liquid at its boiling point, fills its vapour
///   space only from the heat it is given: mass and enthalpy close over the run by steam tables.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_outlet_state_test {

using DynamicVesselOutletState = tav::test::JobRun;

constexpr double WaterMw = 18.015;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.rfind(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The values of a row of the last stream summary, by stream in their order.
std::vector<double> summaryRow(const std::string& report, const std::string& label)
{
    const std::size_t table = report.rfind("STREAM SUMMARY");
    std::vector<double> values;
    if (table == std::string::npos)
        return values;
    const std::size_t at = report.find("\n" + label, table);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::istringstream row(report.substr(at + 1 + label.size(), end - at - 1 - label.size()));
    for (double v = 0.0; row >> v;)
        values.push_back(v);
    return values;
}

/// Saturated liquid water's enthalpy [Btu/lb] against temperature [F] (steam tables), and the
/// temperature of an enthalpy by linear interpolation between them (the liquid's enthalpy is
/// within 0.05 F of linear over each 10 F).
double liquidWaterTemperature(double h)
{
    static const std::array<std::array<double, 2>, 12> table {{{50.0, 18.06},
                                                               {60.0, 28.08},
                                                               {70.0, 38.09},
                                                               {80.0, 48.07},
                                                               {90.0, 58.05},
                                                               {100.0, 68.05},
                                                               {110.0, 78.02},
                                                               {120.0, 87.99},
                                                               {130.0, 97.97},
                                                               {140.0, 107.95},
                                                               {150.0, 117.95},
                                                               {160.0, 127.94}}};
    for (std::size_t i = 1; i < table.size(); ++i)
        if (h <= table[i][1])
            return table[i - 1][0] + (h - table[i - 1][1]) / (table[i][1] - table[i - 1][1]) *
                                         (table[i][0] - table[i - 1][0]);
    return std::nan("");
}

/// Nitrogen's Peng-Robinson enthalpy departure [Btu/lbmol] at T [R] and P [psia] (Tc 227.16 R,
/// Pc 492.3 psia, acentric factor 0.0377; the gas root).
double nitrogenDeparture(double T, double P)
{
    const double R = 10.7316, Rh = 1.98588; // psia ft3/(lbmol R), Btu/(lbmol R)
    const double Tc = 227.16, Pc = 492.3, w = 0.0377;
    const double kappa = 0.37464 + 1.54226 * w - 0.26992 * w * w;
    const double ac = 0.45724 * R * R * Tc * Tc / Pc, b = 0.07780 * R * Tc / Pc;
    const double sq = 1.0 + kappa * (1.0 - std::sqrt(T / Tc));
    const double a = ac * sq * sq;
    const double dadT = -ac * kappa * sq / std::sqrt(T * Tc);
    const double A = a * P / (R * R * T * T), B = b * P / (R * T);
    // Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (A B - B^2 - B^3) = 0, by Newton from the gas side.
    double Z = 1.5;
    for (int i = 0; i < 60; ++i) {
        const double f = Z * Z * Z - (1.0 - B) * Z * Z + (A - 3.0 * B * B - 2.0 * B) * Z -
                         (A * B - B * B - B * B * B);
        const double d = 3.0 * Z * Z - 2.0 * (1.0 - B) * Z + (A - 3.0 * B * B - 2.0 * B);
        Z -= f / d;
    }
    const double s2 = std::sqrt(2.0);
    const double logTerm = std::log((Z + (1.0 + s2) * B) / (Z + (1.0 - s2) * B));
    // (T da/dT - a) / (2 sqrt2 b) in psia ft3/lbmol, to Btu/lbmol by R/Rh.
    return Rh * T * (Z - 1.0) + (T * dadT - a) / (2.0 * s2 * b) * logTerm * Rh / R;
}

TEST_F(DynamicVesselOutletState, AnOutletPrintsTheStateItsEnthalpyHas)
{
    // Liquid water outlets: a 4 ft x 8 ft vessel of 174 lbmol of 60 F water, turned over by
    // 50 lbmol/h of 200 F water through an overflow (holdup time 209 min: T = 200 - 140
    // exp(-t/209), its mean over 20 to 40 min 78.7 F), or heated by 500000 Btu/h with its feed's
    // mass drawn (T = 60 + 555 (1 - exp(-t/209)), mean over 20 to 40 min 134.0 F); the second
    // 20-min step's outlet.
    struct Case
    {
        const char* name;
        std::string job;
        double meanT; ///< F, the outlet's mean temperature over the step by hand
    };
    const Case cases[] = {
        {"overflow",
         "components water\nmodel 3 3\nstream 1 T 200F P 100psia flows 50\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=8 19=3 26=4 57=4 32=0 33=0\n"
         "charge 1 level T 60F P 14.7psia flows 174\ndynamic\nsegment 40 step 20\n"
         "record streams 3\n",
         78.7},
        {"mass draw of a heated vessel",
         "components water\nmodel 3 3\nstream 1 T 60F P 100psia flows 50\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=500000 16=4 17=8 19=3 26=1 29=900.764 32=0 33=0\n"
         "charge 1 level T 60F P 14.7psia flows 174\ndynamic\nsegment 40 step 20\n"
         "record streams 3\n",
         134.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> T = summaryRow(report, "Temperature F");
        const std::vector<double> H = summaryRow(report, "Enthalpy MMBtu/h");
        const std::vector<double> n = summaryRow(report, "Total lbmol/h");
        ASSERT_EQ(T.size(), 3u) << report;
        ASSERT_EQ(H.size(), 3u) << report;
        ASSERT_EQ(n.size(), 3u) << report;
        ASSERT_GT(n[2], 40.0) << report;
        const double h = H[2] * 1e6 / (n[2] * WaterMw);
        EXPECT_NEAR(T[2], liquidWaterTemperature(h), 0.3) << report;
        EXPECT_NEAR(T[2], c.meanT, 1.0) << report;
    }

    // Nitrogen held at 100 F in a 15.708 ft3 vessel, charged with 1 lbmol at 100 psia and fed
    // 10 lbmol/h from 5000 psia, 4 lbmol/h of it drawn as vapour, in one 60-min step: its
    // pressure climbs to 2439 psia, and the vapour drawn leaves at that pressure with the mean of
    // what it drew: over the step it drew the lower pressures' larger enthalpy, warmer printed at
    // the end's pressure. By hand (Peng-Robinson, n = 0.2621 + 6 t lbmol in 15.708 ft3): the
    // mean departure of the draw over the hour is -210.95 Btu/lbmol, the end's -363.63, 152.7
    // above it; the feed's enthalpy at 100 F and 5000 psia sets the ideal gas's at 100 F, and the
    // end's state's enthalpy is that and the departure at its pressure.
    ASSERT_EQ(runProgramFresh("components nitrogen\nmodel PR PR\n"
                              "stream 1 T 100F P 5000psia flows 10\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 16=2 17=5 19=3 26=7 "
                              "32=0 33=4\n"
                              "unit 2 VALV in 2 out 4 set 2=14.7\n"
                              "charge 1 T 100F P 100psia vf 1 flows 1\ndynamic\n"
                              "segment 60 step 60\nrecord streams 2\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::vector<double> T = summaryRow(report, "Temperature F");
    const std::vector<double> P = summaryRow(report, "Pressure psia");
    const std::vector<double> H = summaryRow(report, "Enthalpy MMBtu/h");
    const std::vector<double> n = summaryRow(report, "Total lbmol/h");
    ASSERT_EQ(T.size(), 4u) << report;
    ASSERT_EQ(P.size(), 4u) << report;
    ASSERT_EQ(H.size(), 4u) << report;
    ASSERT_EQ(n.size(), 4u) << report;
    ASSERT_NEAR(n[1], 4.0, 1e-3) << report;
    const double idealAt100 = H[0] * 1e6 / n[0] - nitrogenDeparture(559.67, 5000.0);
    const double h2 = H[1] * 1e6 / n[1];
    EXPECT_GT(P[1], 2400.0) << report;
    EXPECT_GT(T[1], 100.0) << report;
    // Within the print's rounding (0.0001 MMBtu/h of 4 lbmol/h, 25 Btu/lbmol) of the mean of the
    // step's draw, 152.7 Btu/lbmol above the end's state.
    EXPECT_NEAR(h2 - (idealAt100 + nitrogenDeparture(559.67, P[1])), 152.7, 25.0) << report;
}

TEST_F(DynamicVesselOutletState, AHeldPressureVesselChargedLiquidFillsItsVapourSpaceByHeat)
{
    // 10 lbmol of water charged all liquid at 212 F in a 4 ft x 8 ft vessel held at 14.696 psia,
    // without a heat duty, fed 100 lbmol/h of 300 F water at 200 psia (or nothing), venting
    // vapour. Steam tables at 14.696 psia: h_f 180.17, h_g 1150.3 Btu/lb, v_g 26.80 ft3/lb; the
    // feed 270.0 Btu/lb (300 F, compressed). Over the run, what was fed (n_in, H_in) is in the
    // liquid held, the vapour vented and the vapour held in the vapour space, which holds no more
    // than its volume at the vessel's pressure; the vapour the space holds came from heat the
    // vessel was given (its feed's), at its latent heat.
    const double hf = 180.17, hg = 1150.3, vg = 26.80, hFeed = 270.0;
    struct Case
    {
        const char* name;
        double feed;    ///< lbmol/h
        double minutes; ///< one step
    };
    const Case cases[] = {
        {"fed, one 1-min step", 100.0, 1.0},
        {"fed, one 60-min step", 100.0, 60.0},
        {"not fed, one 10-min step", 0.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream job;
        job << "components water\nmodel 3 3\nstream 1 T 300F P 200psia flows " << c.feed
            << "\nunit 1 DVSL in 1 out 2 3 set 2=0 6=14.696 16=4 17=8 19=3 26=7 32=0 33=0\n"
               "charge 1 level T 212F P 14.696psia vf 0 flows 10\ndynamic\nsegment "
            << c.minutes << " step " << c.minutes << "\nrecord streams 2\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double hours = c.minutes / 60.0;
        const std::vector<double> n = summaryRow(report, "Total lbmol/h");
        ASSERT_EQ(n.size(), 3u) << report;
        const double liquid = reported(report, "Light-liquid holdup  lbmol");
        const double space = reported(report, "Vapour-space volume  ft3");
        ASSERT_FALSE(std::isnan(liquid)) << report;
        ASSERT_FALSE(std::isnan(space)) << report;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 212.0, 0.1) << report;
        const double fed = c.feed * hours, vented = n[1] * hours;
        const double vapourHeld = 10.0 + fed - liquid - vented;
        EXPECT_GE(vapourHeld, -1e-3) << report;
        EXPECT_LE(vapourHeld, space / vg / WaterMw * 1.002) << report;
        // Enthalpy [Btu]: fed = the liquid's gain, the vapour vented and the vapour held.
        const double in = fed * WaterMw * hFeed;
        const double out = ((liquid - 10.0) * hf + (vented + vapourHeld) * hg) * WaterMw;
        EXPECT_NEAR(out, in, std::max(2e-3 * in, 10.0)) << report;
        EXPECT_NEAR(reported(report, "Heat duty  MMBtu/h"), 0.0, 1e-4) << report;
    }
}

} // namespace dynamic_vessel_outlet_state_test
