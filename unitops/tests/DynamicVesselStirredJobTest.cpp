// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stirred dynamic vessels held at their pressure, fed a liquid and drawn at a set rate, run as a
/// user's batch run ("VQ5 /R") at time steps of 1 to 30 min, against the stirred tank's closed
/// form written out here: a holdup of M(t) = M0 + (F - D) t lbmol fed F lbmol/h of make-up zf and
/// drawn D lbmol/h of its own make-up z follows M dz/dt = F (zf - z), so that
///   zf - z(t) = (zf - z0) (M0 / M(t))^(F / (F - D))   (exp(-F t / M0) where F = D),
/// for each component's share and, with the liquid's heat capacity taken as constant, for its
/// temperature. What an outlet carries over a step is that z's mean over the step. Water's
/// molar mass 18.0153; 10000 lb/h of it 555.084 lbmol/h.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_stirred_test {

using DynamicVesselStirred = tav::test::JobRun;

/// The numbers printed after label on its line of the report (one for each unit of the table),
/// in their order.
std::vector<double> reportedAll(const std::string& report, const std::string& label)
{
    std::vector<double> values;
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at);
    std::istringstream row(report.substr(at + label.size(), end - at - label.size()));
    for (double v = 0.0; row >> v;)
        values.push_back(v);
    return values;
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

/// The stirred tank by hand: M0 lbmol at z0, fed F lbmol/h at zf, drawn D lbmol/h, and given q
/// of z per hour besides (a duty over the molar heat capacity, F lbmol/h): M dz/dt = F (zf - z)
/// + q, so that a tank fed nothing follows z0 + q L(t), L the integral of 1 / M.
struct Stirred
{
    double M0, F, D, z0, zf;
    double q = 0.0;
    double M(double hours) const { return M0 + (F - D) * hours; }
    /// The share of what is left of zf - z0 at t h.
    double left(double hours) const
    {
        const double a = F - D;
        return a == 0.0 ? std::exp(-F * hours / M0) : std::pow(M0 / M(hours), F / a);
    }
    double L(double hours) const
    {
        const double a = F - D;
        return a == 0.0 ? hours / M0 : std::log(M(hours) / M0) / a;
    }
    double z(double hours) const
    {
        if (!(F > 0.0))
            return z0 + q * L(hours);
        const double zinf = zf + q / F;
        return zinf - (zinf - z0) * left(hours);
    }
    /// The mean of z over [t - dt, t] h, by Simpson's rule on 200 intervals.
    double mean(double hours, double dt) const
    {
        const int n = 200;
        double s = z(hours - dt) + z(hours);
        for (int k = 1; k < n; ++k)
            s += (k % 2 ? 4.0 : 2.0) * z(hours - dt + dt * k / n);
        return s / (3.0 * n);
    }
};

/// A vessel of 6 ft x 10 ft with flat heads held at 30 psia, its charge 500 lbmol of water at
/// 60 F, fed water at 150 F and 50 psia, drawn through its liquid outlet (flow type, flow) and
/// heated at the duty [Btu/h].
std::string waterTank(const char* feed, const char* draw, const char* step, const char* duty = "0")
{
    return std::string("components water\nsteamtables\nstream 1 T 150F P 50psia flows ") + feed +
           "\nunit 1 DVSL in 1 out 2 3 set 2=1 3=" + duty +
           " 65=1 6=30 16=6 17=10 19=3 32=0 33=0 " + draw +
           "\ncharge 1 level T 60F P 30psia vf 0 flows 500\ndynamic\nsegment 60 step " + step +
           "\n";
}

/// The water tank under a nitrogen blanket: its charge 0.7 lbmol of nitrogen besides, about what
/// its 139 ft3 of vapour space holds at 30 psia and 60 F (P V / (R T) = 30 x 139 / (10.73 x
/// 520)).
std::string blanketedTank(const char* step)
{
    return std::string("components water nitrogen\nsteamtables\n"
                       "stream 1 T 150F P 50psia flows lb/h 10000 0\n"
                       "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 65=1 6=30 16=6 17=10 19=3 32=0 "
                       "33=0 26=1 29=10000\n"
                       "charge 1 level T 60F P 30psia flows 500 0.7\ndynamic\nsegment 60 step ") +
           step + "\n";
}

/// 100 lbmol of n-hexane at 60 F held at 30 psia, below its boiling point there (near 200 F),
/// fed and drawn 100 lbmol/h of it at 100 F.
std::string hexaneTank(const char* step)
{
    return std::string("components n-hexane\nmodel PR PR\n"
                       "stream 1 T 100F P 50psia flows 100\n"
                       "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 65=1 6=30 16=6 17=10 19=3 32=0 "
                       "33=0 26=0 29=100\n"
                       "charge 1 level T 60F P 30psia vf 0 flows 100\ndynamic\nsegment 60 step ") +
           step + "\n";
}

/// n-hexane's liquid enthalpy [J/kmol, from 0 K of the heat capacity's integral] at T F, from its
/// liquid heat capacity 172120 - 183.78 T + 0.88734 T^2 J/(kmol K), T in K (Perry's Chemical
/// Engineers' Handbook, 177 to 343 K): 193.0 kJ/(kmol K) at 60 F, 202.0 at 100 F, rising by a
/// tenth over 90 F, which a constant heat capacity would put 0.3 F off the hexane's closed form.
double hexaneEnthalpy(double F)
{
    const double T = (F - 32.0) / 1.8 + 273.15;
    return 172120.0 * T - 183.78 * T * T / 2.0 + 0.88734 * T * T * T / 3.0;
}

/// The temperature [F] of n-hexane's liquid enthalpy h (hexaneEnthalpy), by bisection.
double hexaneTemperature(double h)
{
    double lo = 0.0, hi = 300.0;
    for (int i = 0; i < 60; ++i)
        (hexaneEnthalpy(0.5 * (lo + hi)) < h ? lo : hi) = 0.5 * (lo + hi);
    return 0.5 * (lo + hi);
}

TEST_F(DynamicVesselStirred, ItsTemperatureAndOutletFollowTheStirredTankAtAnyStep)
{
    const double F = 10000.0 / 18.0153; // 555.084 lbmol/h
    // Drawn 3000 lb/h (166.53 lbmol/h) and fed nothing, 500 lbmol of water heated 5e5 Btu/h at
    // 1 Btu/(lb F) (18.0153 Btu/(lbmol F)) rises by Q / (D cp) ln(M0 / M) = 166.67 F x
    // ln(500 / 333.47) = 67.51 F to 127.51 F in an hour.
    const double D = 3000.0 / 18.0153, q = 5e5 / 18.0153;
    struct Case
    {
        const char* name;
        std::string job;
        Stirred tank;   ///< temperatures [F], or what temperature turns into one
        double minutes; ///< the run's time step
        double held;    ///< lbmol held at the end
        double (*temperature)(double) = nullptr; ///< the temperature [F] of the tank's value
    };
    const Case cases[] = {
        {"a mass draw of its feed in 1-min steps",
         waterTank("lb/h 10000", "26=1 29=10000", "1"),
         {500.0, F, F, 60.0, 150.0},
         1.0,
         500.0},
        {"a mass draw of its feed in 5-min steps",
         waterTank("lb/h 10000", "26=1 29=10000", "5"),
         {500.0, F, F, 60.0, 150.0},
         5.0,
         500.0},
        {"a mass draw of its feed in 10-min steps",
         waterTank("lb/h 10000", "26=1 29=10000", "10"),
         {500.0, F, F, 60.0, 150.0},
         10.0,
         500.0},
        {"a mass draw of its feed in 30-min steps",
         waterTank("lb/h 10000", "26=1 29=10000", "30"),
         {500.0, F, F, 60.0, 150.0},
         30.0,
         500.0},
        // The holdup grows by F / 2: zf - z falls as (M0 / M)^2.
        {"a mass draw of half its feed in 10-min steps",
         waterTank("lb/h 10000", "26=1 29=5000", "10"),
         {500.0, F, F / 2.0, 60.0, 150.0},
         10.0,
         500.0 + F / 2.0},
        // Drawn 400 lbmol/h, fed 300: 400 lbmol held at 60 min, zf - z rising as (M0 / M)^3.
        {"a mole draw above its feed in 10-min steps",
         waterTank("300", "26=0 29=400", "10"),
         {500.0, 300.0, 400.0, 60.0, 150.0},
         10.0,
         400.0},
        // Heated by 5e5 Btu/h besides, it tends to 150 F + Q / (10000 lb/h x 1 Btu/(lb F)) =
        // 200 F.
        {"a mass draw of its feed, heated, in 30-min steps",
         waterTank("lb/h 10000", "26=1 29=10000", "30", "5e5"),
         {500.0, F, F, 60.0, 200.0},
         30.0,
         500.0},
        // 162 ft3/h of the liquid, 10100 lb/h at its mean density near 62.3 lb/ft3 (steam
        // tables: 62.37 at 60 F, 61.20 at 150 F): about its feed, the holdup within a per cent.
        {"a volume draw in 10-min steps",
         waterTank("lb/h 10000", "26=2 29=162", "10"),
         {500.0, F, F, 60.0, 150.0},
         10.0,
         std::nan("")},
        // A blanket of nitrogen over the liquid takes little of its heat, and little of the
        // water evaporates into it: the liquid's own closed form.
        {"a blanketed tank's mass draw of its feed in 1-min steps",
         blanketedTank("1"),
         {500.0, F, F, 60.0, 150.0},
         1.0,
         500.0},
        {"a blanketed tank's mass draw of its feed in 5-min steps",
         blanketedTank("5"),
         {500.0, F, F, 60.0, 150.0},
         5.0,
         500.0},
        {"a blanketed tank's mass draw of its feed in 30-min steps",
         blanketedTank("30"),
         {500.0, F, F, 60.0, 150.0},
         30.0,
         500.0},
        {"a heated tank fed nothing in 1-min steps",
         waterTank("0", "26=1 29=3000", "1", "5e5"),
         {500.0, 0.0, D, 60.0, 60.0, q},
         1.0,
         500.0 - D},
        {"a heated tank fed nothing in 5-min steps",
         waterTank("0", "26=1 29=3000", "5", "5e5"),
         {500.0, 0.0, D, 60.0, 60.0, q},
         5.0,
         500.0 - D},
        {"a heated tank fed nothing in 30-min steps",
         waterTank("0", "26=1 29=3000", "30", "5e5"),
         {500.0, 0.0, D, 60.0, 60.0, q},
         30.0,
         500.0 - D},
        // The hexane's enthalpy follows the closed form; its temperature the enthalpy's: 85.47 F
        // at 60 min, where a constant heat capacity gives 100 - 40 / e = 85.28 F.
        {"a hexane tank below its boiling point in 1-min steps",
         hexaneTank("1"),
         {100.0, 100.0, 100.0, hexaneEnthalpy(60.0), hexaneEnthalpy(100.0)},
         1.0,
         100.0,
         hexaneTemperature},
        {"a hexane tank below its boiling point in 5-min steps",
         hexaneTank("5"),
         {100.0, 100.0, 100.0, hexaneEnthalpy(60.0), hexaneEnthalpy(100.0)},
         5.0,
         100.0,
         hexaneTemperature},
        {"a hexane tank below its boiling point in 30-min steps",
         hexaneTank("30"),
         {100.0, 100.0, 100.0, hexaneEnthalpy(60.0), hexaneEnthalpy(100.0)},
         30.0,
         100.0,
         hexaneTemperature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> T = reportedAll(report, "Vessel temperature  F");
        ASSERT_EQ(T.size(), 1u) << report;
        const auto temperature = [&](double z) { return c.temperature ? c.temperature(z) : z; };
        EXPECT_NEAR(T[0], temperature(c.tank.z(1.0)), 0.3);
        // The outlet carries the mean of the step, and prints the state of what it carries.
        const std::vector<double> outlet = summaryRow(report, "Temperature F");
        ASSERT_EQ(outlet.size(), 3u) << report;
        EXPECT_NEAR(outlet[2], temperature(c.tank.mean(1.0, c.minutes / 60.0)), 0.3);
        // The closed form holds: the run says nothing of a first-order step.
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_EQ(summary.find("first-order"), std::string::npos) << summary;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        if (!std::isnan(c.held))
            EXPECT_NEAR(r.total[0], c.held, 1e-3 * c.held);
        else
            EXPECT_NEAR(r.total[0], 500.0, 5.0);
    }
    // The hand values of the first case: 120.345 F at 60 min, its outlet over the last 30 min
    // 110.35 F.
    EXPECT_NEAR(cases[0].tank.z(1.0), 120.345, 1e-3);
    EXPECT_NEAR(cases[3].tank.mean(1.0, 0.5), 110.35, 0.01);
    EXPECT_NEAR(cases[11].tank.z(1.0), 127.51, 0.01);
    EXPECT_NEAR(hexaneTemperature(cases[14].tank.z(1.0)), 85.47, 0.01);
}

TEST_F(DynamicVesselStirred, AStepWhoseEndBoilsSaysItsFirstOrderErrorOnce)
{
    // The water tank heated 3e6 Btu/h besides, fed 10000 lb/h and drawn 9000: it reaches its
    // boiling point at 30 psia (250.3 F, steam tables) near 35 min and boils on, venting its
    // steam. A boiling holdup's draws leave at the state each step starts with: over 5-min
    // steps against its turnover of about 55 min, (5 / 55)^2 / 2 = 0.004 of the holdup a step,
    // above the run's tolerance of 0.001, said once; 1-min steps keep within it.
    for (const char* step : {"1", "5"}) {
        SCOPED_TRACE(std::string("steps of ") + step + " min");
        ASSERT_EQ(runProgramFresh(waterTank("lb/h 10000", "26=1 29=9000", step, "3e6")), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> T = reportedAll(report, "Vessel temperature  F");
        ASSERT_EQ(T.size(), 1u) << report;
        EXPECT_NEAR(T[0], 250.3, 0.3);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        const std::string said = "leave at the state the step starts with";
        const std::size_t at = summary.find(said);
        if (std::string(step) == "1") {
            EXPECT_EQ(at, std::string::npos) << summary;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_EQ(summary.find(said, at + 1), std::string::npos) << summary;
        EXPECT_NE(summary.find("Dynamic vessel 1:"), std::string::npos) << summary;
    }
}

TEST_F(DynamicVesselStirred, AJacketedFedTankFollowsItsExponentialAtAnyStep)
{
    // The water tank cooled besides through its jacket (U A = 100 x 50 = 5000 Btu/(h F)) by
    // 100000 lb/h of water at 60 F (cp 1.0): K = 1 / (1 / (U A) + 1 / (m cp)) = 4761.9 Btu/(h F)
    // with the feed's F cp = 10000 Btu/(h F) gives M c dT/dt = F cp (150 - T) + K (60 - T): T
    // tends to 120.97 F with tau = M c / (F cp + K) = 36.6 min, 109.13 F at 60 min.
    const double K = 1.0 / (1.0 / 5000.0 + 1.0 / 100000.0), Fcp = 10000.0;
    const double Tinf = (Fcp * 150.0 + K * 60.0) / (Fcp + K);
    const double tau = 500.0 * 18.0153 / (Fcp + K); // h
    const double T = Tinf - (Tinf - 60.0) * std::exp(-1.0 / tau);
    ASSERT_NEAR(T, 109.13, 0.01);
    for (const char* step : {"1", "5", "30"}) {
        SCOPED_TRACE(std::string("steps of ") + step + " min");
        ASSERT_EQ(runProgramFresh(std::string("components water\nsteamtables\n"
                                              "stream 1 T 150F P 50psia flows lb/h 10000\n"
                                              "stream 4 T 60F P 50psia flows lb/h 100000\n"
                                              "unit 1 DVSL in 1 4 out 2 3 5 set 2=2 4=100 5=50 "
                                              "65=1 6=30 16=6 17=10 19=3 32=0 33=0 26=1 29=10000\n"
                                              "charge 1 level T 60F P 30psia vf 0 flows 500\n"
                                              "dynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> held = reportedAll(report, "Vessel temperature  F");
        ASSERT_EQ(held.size(), 1u) << report;
        EXPECT_NEAR(held[0], T, 0.3);
    }
}

TEST_F(DynamicVesselStirred, EachComponentFollowsItsOwnClosedForm)
{
    // 100 lbmol of n-heptane at 60 F fed 200 + 100 lbmol/h of n-hexane and n-heptane at 100 F,
    // drawn 300 lbmol/h: the hexane share moves from 0 to 2/3 over tau = 20 min, the heptane's
    // from 1 to 1/3.
    for (const char* step : {"1", "10", "30"}) {
        SCOPED_TRACE(std::string("steps of ") + step + " min");
        ASSERT_EQ(runProgramFresh(std::string("components n-hexane n-heptane\nmodel PR PR\n"
                                              "stream 1 T 100F P 50psia flows 200 100\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 65=1 6=30 "
                                              "16=6 17=10 19=3 32=0 33=0 26=0 29=300\n"
                                              "charge 1 level T 60F P 30psia vf 0 flows 0 100\n"
                                              "dynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        const double dt = std::stod(step) / 60.0;
        const Stirred hexane {100.0, 300.0, 300.0, 0.0, 2.0 / 3.0};
        const Stirred heptane {100.0, 300.0, 300.0, 1.0, 1.0 / 3.0};
        ASSERT_NEAR(hexane.z(1.0), 2.0 / 3.0 * (1.0 - std::exp(-3.0)), 1e-9); // 0.6335
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        EXPECT_NEAR(r.total[0], 100.0 * hexane.z(1.0), 0.005);
        EXPECT_NEAR(r.total[1], 100.0 * heptane.z(1.0), 0.005);
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> hex = summaryRow(report, "N-hexane");
        const std::vector<double> hep = summaryRow(report, "N-heptane");
        ASSERT_EQ(hex.size(), 3u) << report;
        ASSERT_EQ(hep.size(), 3u) << report;
        EXPECT_NEAR(hex[2], 300.0 * hexane.mean(1.0, dt), 0.01);
        EXPECT_NEAR(hep[2], 300.0 * heptane.mean(1.0, dt), 0.01);
    }
}

TEST_F(DynamicVesselStirred, TwoTanksInSeriesFollowTheirClosedForms)
{
    // Two of the water tanks, the second fed the first's outlet: the second's temperature is
    // Tf - (Tf - T0) (1 + t / tau) exp(-t / tau), 87.42 F at 60 min. Over a step of 30 min
    // the first's outlet moves by 30 F: the second takes it as it moved within the step.
    const double F = 10000.0 / 18.0153, tau = 500.0 / F;
    const double first = 150.0 - 90.0 * std::exp(-1.0 / tau);
    const double second = 150.0 - 90.0 * (1.0 + 1.0 / tau) * std::exp(-1.0 / tau);
    ASSERT_NEAR(second, 87.42, 0.01);
    for (const char* step : {"1", "5", "10", "30"}) {
        SCOPED_TRACE(std::string("steps of ") + step + " min");
        ASSERT_EQ(runProgramFresh(std::string("components water\nsteamtables\n"
                                              "stream 1 T 150F P 50psia flows lb/h 10000\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 65=1 6=40 "
                                              "16=6 17=10 19=3 32=0 33=0 26=1 29=10000\n"
                                              "unit 2 DVSL in 3 out 4 5 set 2=1 3=0 65=1 6=30 "
                                              "16=6 17=10 19=3 32=0 33=0 26=1 29=10000\n"
                                              "charge 1 level T 60F P 40psia vf 0 flows 500\n"
                                              "charge 2 level T 60F P 30psia vf 0 flows 500\n"
                                              "dynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> T = reportedAll(report, "Vessel temperature  F");
        ASSERT_EQ(T.size(), 2u) << report;
        EXPECT_NEAR(T[0], first, 0.3);
        EXPECT_NEAR(T[1], second, 0.3);
    }
}

} // namespace dynamic_vessel_stirred_test
