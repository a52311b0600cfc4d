// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ordinary dynamic vessels run in the equation-based mode (`dynamic equation`) as a user's batch
/// run ("VQ5 /R"), beside the same jobs run flow-driven: a heated water vessel whose relief
/// passes the boil-off, a closed heated water vessel at short steps, and a nitrogen vessel whose
/// vent valve a PI controller moves to hold its pressure. Each ends where steam tables or the
/// vessel's balance put it, whatever the mode and the step.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace equation_step_vessel_job_test {

using EquationStepVessel = tav::test::JobRun;

/// The number printed after label in the report (from the position at), NaN where it is not.
double reported(const std::string& report, const std::string& label, std::size_t at = 0)
{
    at = report.find(label, at);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The mass flow [lb/h] the report's stream table prints for the stream in column `column`
/// (1 the first stream printed).
double streamMass(const std::string& report, int column)
{
    const std::size_t at = report.find("Mass flow lb/h");
    if (at == std::string::npos)
        return std::nan("");
    std::istringstream line(report.substr(at + 14, report.find('\n', at) - at - 14));
    double v = std::nan("");
    for (int k = 0; k < column && (line >> v); ++k) {
    }
    return v;
}

// Water charged to 4 ft (3603 lb) at 200 F in a closed 4 ft x 10 ft vessel (125.7 ft3) heated at
// 1 MMBtu/h, its relief set at 100 psia venting to 14.7 psia. Once it lifts, the relief passes
// the boil-off. Steam tables at 100 psia: 327.81 F, hf 298.5 and hg 1187.2 Btu/lb (hfg 888.7),
// vf 0.01774 and vg 4.434 ft3/lb. The vapour that stays fills the room the boiled liquid leaves,
// vf / vg of what boils: W = 1e6 / 888.7 x (1 - 0.01774 / 4.434) = 1120.7 lb/h, a
// 300th of the holdup a minute, vapour only (the level 4.24 ft). A relief that passed its whole
// area (some 16600 lb/h) over the step would fail the step; one that passed the boil-off at any
// other pressure would end off 100 psia.
TEST_F(EquationStepVessel, ReliefPassesTheBoilOffAtItsSetPressure)
{
    const double boilOff = 1e6 / (1187.2 - 298.5) * (1.0 - 0.01774 / 4.434);
    struct Case
    {
        const char* name;
        const char* run;
    };
    const Case cases[] = {
        {"flow-driven, steps of 1 min", "dynamic\nsegment 60 step 1\n"},
        {"equation-based, steps of 1 min", "dynamic equation\nsegment 60 step 1\n"},
        {"equation-based, steps of 0.5 min", "dynamic equation\nsegment 60 step 0.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components water\nmodel SRK SRK\nsteamtables\n"
                        "stream 1 T 200F P 50psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=1000000 16=4 17=10 19=3 26=7 32=0 "
                        "33=0 36=0.01 39=100psia 40=14.7psia\n"
                        "charge 1 level T 200F P 14.696psia flows 200\n") +
            c.run);
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("relief discharges"), std::string::npos) << summary;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 100.0, 0.05);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 327.81, 0.05);
        EXPECT_NEAR(reported(report, "Liquid level  ft"), 4.24, 0.02);
        // Streams 1 (the feed), 2 (the shut vapour outlet), 3 (the relief), 4 (the liquid).
        EXPECT_NEAR(streamMass(report, 3), boilOff, 0.005 * boilOff);
        EXPECT_LT(streamMass(report, 2), 1e-6);
    }
}

// The same water, closed, heated for an hour: 1 MMBtu into 3603 lb in 125.66 ft3 (0.03488 ft3/lb)
// from u = 168.0 Btu/lb at 200 F gives u = 445.5 Btu/lb, which steam tables put at 456.356 F and
// 450.155 psia (at 456.36 F vf 0.01940, vg 1.0326 ft3/lb, uf 435.7, ug 1118.6 Btu/lb: x = 0.0153,
// u = 446 to the tables' digits). The step does not change it.
TEST_F(EquationStepVessel, ClosedHeatedWaterEndsOnTheSteamTables)
{
    for (const char* step : {"0.2", "1"}) {
        SCOPED_TRACE(step);
        const int rc = runProgramFresh(
            std::string("components water\nmodel SRK SRK\nsteamtables\n"
                        "stream 1 T 200F P 50psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 3=1000000 16=4 17=10 19=3 26=7 32=0 "
                        "33=0\n"
                        "charge 1 level T 200F P 14.696psia flows 200\n"
                        "dynamic equation\nsegment 60 step ") +
            step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 456.356, 0.02);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 450.155, 0.1);
    }
}

// A nitrogen vessel (3 ft x 8 ft, 56.55 ft3) at 50 psia fed 10 lbmol/h (280.134 lb/h) at
// 300 psia, vented through a valve (Cv 2, linear, 50 % open at the controller's 12 mA bias) that
// a PI controller moves to hold 100 psia. At the start the valve passes, choked from 50 psia,
// 2.8 FL Cv f P1 sqrt(G 520 / T) = 2.8 x 0.98 x 2 x 0.5 x 50 x sqrt(0.967 x 520 / 539.67) =
// 132 lb/h, less than the feed: the vessel fills. Ten hours on the loop holds 100 psia and the
// valve passes the feed, in either mode.
TEST_F(EquationStepVessel, PiLoopOnAVentValveHoldsItsSetPoint)
{
    for (const char* run : {"dynamic", "dynamic equation"}) {
        SCOPED_TRACE(run);
        const int rc = runProgramFresh(
            std::string("components nitrogen\nmodel PR PR\n"
                        "stream 1 T 80F P 300psia flows 10\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=8 19=3 26=7 32=3\n"
                        "unit 2 CVAL in 2 out 4 set 2=2 4=1 20=1 11=50 6=14.7psia 10=3\n"
                        "unit 3 PIDC set 2=50 3=5 5=12 6=100 7=0 9=2 10=1 11=1 13=42 18=1 25=0 "
                        "26=200 27=4 28=20\n"
                        "charge 1 T 80F P 50psia vf 1 flows 1\n") +
            run + "\nsegment 600 step 1\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("is empty"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("less than the"), std::string::npos) << summary;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 100.0, 0.05);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), 280.134, 0.3);
    }
}

/// Ethane by the Peng-Robinson equation with the ideal-gas heat capacity of Reid, Prausnitz and
/// Poling (cp = 5.409 + 0.1781 T - 6.938e-5 T^2 + 8.713e-9 T^3 J/(mol K)): Tc 305.32 K, Pc 48.72
/// bar, omega 0.099. The gas's molar entropy [J/(mol K)] at T [K] and P [Pa], from 298.15 K and
/// 1 bar, and its compressibility.
struct EthanePr
{
    double Z = 1.0, S = 0.0, U = 0.0; ///< U the molar internal energy [J/mol] from 298.15 K
    EthanePr(double T, double P)
    {
        const double R = 8.314462618, Tc = 305.32, Pc = 48.72e5, w = 0.099;
        const double k = 0.37464 + 1.54226 * w - 0.26992 * w * w;
        const double ac = 0.45724 * R * R * Tc * Tc / Pc, b = 0.07780 * R * Tc / Pc;
        const double alpha = 1.0 + k * (1.0 - std::sqrt(T / Tc));
        const double a = ac * alpha * alpha, dadT = -ac * k * alpha / std::sqrt(T * Tc);
        const double A = a * P / (R * T * R * T), B = b * P / (R * T);
        for (int i = 0; i < 100; ++i) {
            const double f = ((Z - (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B)) * Z -
                             (A * B - B * B - B * B * B);
            const double d = (3.0 * Z - 2.0 * (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B);
            Z -= f / d;
        }
        const auto cpOverT = [](double t) {
            return 5.409 * std::log(t) + 0.1781 * t - 6.938e-5 / 2.0 * t * t +
                   8.713e-9 / 3.0 * t * t * t;
        };
        const auto cpInt = [](double t) {
            return 5.409 * t + 0.1781 / 2.0 * t * t - 6.938e-5 / 3.0 * t * t * t +
                   8.713e-9 / 4.0 * t * t * t * t;
        };
        const double r2 = std::sqrt(2.0);
        const double L = std::log((Z + (1.0 + r2) * B) / (Z + (1.0 - r2) * B));
        S = cpOverT(T) - cpOverT(298.15) - R * std::log(P / 1e5) + R * std::log(Z - B) +
            dadT / (2.0 * r2 * b) * L;
        U = cpInt(T) - cpInt(298.15) - R * (T - 298.15) + (T * dadT - a) / (2.0 * r2 * b) * L;
    }
};

// Ethane charged at 300 psia and 150 F into an adiabatic 3 ft x 8 ft vessel (56.55 ft3), blown
// down through a fully open control valve (Cv 5) to a fixed 50 psia. The gas left expands along
// its isentrope whatever the rate: by the equation above it ends at 50 psia and -16.25 F (a
// bisection on the entropy of 300 psia, 150 F), holding PV / ZRT = 0.625 lbmol. As the vessel
// meets the back pressure its drop goes to nothing, and the valve passes what that drop passes:
// never much, never backwards, and the vessel never empties while it holds its gas. The
// equation-based step closes the vessel's balances first order in time: at 1-min steps it ends
// some 6 F warmer than the isentrope, at 0.5-min 4.6 F and at 0.1-min 1.9 F.
TEST_F(EquationStepVessel, BlowdownMeetsItsBackPressure)
{
    const double psi = 6894.757;
    const double s0 = EthanePr((150.0 - 32.0) / 1.8 + 273.15, 300.0 * psi).S;
    double lo = 200.0, hi = 400.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (EthanePr(mid, 50.0 * psi).S > s0 ? hi : lo) = mid;
    }
    const double Tend = (lo - 273.15) * 1.8 + 32.0;
    const double left = 50.0 * psi * 56.5486 * std::pow(0.3048, 3) /
                        (EthanePr(lo, 50.0 * psi).Z * 8.314462618 * lo) / 453.59237;
    ASSERT_NEAR(Tend, -16.25, 0.05);
    ASSERT_NEAR(left, 0.625, 0.002);
    struct Case
    {
        const char* name;
        const char* run;
        double off;    ///< how far above the isentrope's temperature the step may end [F]
        double behind; ///< the trace the valve may end on against its drop [lb/h]
    };
    const Case cases[] = {
        {"flow-driven, steps of 1 min", "dynamic\nsegment 20 step 1\n", 1.5, 0.0},
        {"equation-based, steps of 1 min", "dynamic equation\nsegment 20 step 1\n", 7.0, 0.0},
        {"equation-based, steps of 1 min, 300 min", "dynamic equation\nsegment 300 step 1\n", 7.0,
         0.0},
        {"equation-based, steps of 0.5 min", "dynamic equation\nsegment 20 step 0.5\n", 5.0, 0.0},
        {"equation-based, steps of 0.1 min", "dynamic equation\nsegment 20 step 0.1\n", 2.5, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components ethane\nmodel PR PR\n"
                        "stream 1 T 150F P 400psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=8 19=3 26=7 32=3\n"
                        "unit 2 CVAL in 2 out 4 set 2=5 20=1 11=100 4=1 6=50psia\n"
                        "charge 1 T 150F P 300psia vf 1 flows 1\n") +
            c.run);
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("is empty"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("asks more"), std::string::npos) << summary;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 50.0, 0.01);
        const double T = reported(report, "Vessel temperature  F");
        EXPECT_GT(T, Tend - 0.5);
        EXPECT_LT(T, Tend + c.off);
        // What a drop of 0.01 psi at 50 psia passes through the valve is some 18 lb/h (gas
        // sizing, W = 63.3 Cv sqrt(dp rho) at 0.33 lb/ft3): the flow at the end is far less,
        // and the one the streams carry. The vessel's pressure is closed to its volume within
        // 2e-4 of it, some 0.01 psi, far more than the drop at the end: at 0.1-min steps the
        // valve ends on a trace behind it.
        const double W = reported(report, "Mass flow through the valve  lb/h");
        EXPECT_GE(W, -c.behind);
        EXPECT_LT(W, 1.0);
        EXPECT_NEAR(streamMass(report, 2), std::fabs(W), 0.01);
    }
}

// Two adiabatic 3 ft x 8 ft vessels (56.55 ft3 each) of ethane at 150 F, one at 300 psia and one
// at 50 psia, joined by a fully open control valve (Cv 5) from the first's vapour outlet. Whatever
// the rate, the end holds the amount and the internal energy the two started with, the first's
// gas left has expanded along its isentrope, and the two stand at one pressure. By the equation
// above (a bisection on the pressure, the first vessel's temperature on its entropy at each, the
// second's holding the rest in its volume): 178.66 psia, the first at 98.76 F and the second at
// 191.11 F (an ideal gas of constant heat capacity would end at the mean, 175 psia). The first
// minute's draw rated at the start (some 4100 lb/h, choked) would take 0.78 of the first vessel's
// 89 lb, and two of them more than it holds; the pressures meet within a minute or two, where the
// valve's drop goes to nothing.
TEST_F(EquationStepVessel, VesselsThroughAnOpenValveMeetAtAnyStep)
{
    const double psi = 6894.757, R = 8.314462618, V = 56.5487 * std::pow(0.3048, 3);
    const double T0 = (150.0 - 32.0) / 1.8 + 273.15;
    const EthanePr high(T0, 300.0 * psi), low(T0, 50.0 * psi);
    const double n1 = 300.0 * psi * V / (high.Z * R * T0), n3 = 50.0 * psi * V / (low.Z * R * T0);
    const double N = n1 + n3, U = n1 * high.U + n3 * low.U;
    // At P: the first vessel's temperature on its isentrope, the second's holding the rest in its
    // volume, and the internal energy the two then hold less U.
    struct End
    {
        double surplus, T1, T3;
    };
    const auto endAt = [&](double P) {
        double lo = 200.0, hi = T0;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (lo + hi);
            (EthanePr(mid, P).S > high.S ? hi : lo) = mid;
        }
        const double T1 = 0.5 * (lo + hi);
        const EthanePr first(T1, P);
        const double m1 = P * V / (first.Z * R * T1), m3 = N - m1;
        lo = T0;
        hi = 800.0;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (lo + hi);
            (m3 * EthanePr(mid, P).Z * R * mid / P > V ? hi : lo) = mid;
        }
        const double T3 = 0.5 * (lo + hi);
        return End {m1 * first.U + m3 * EthanePr(T3, P).U - U, T1, T3};
    };
    double lo = 60.0 * psi, hi = 299.0 * psi;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (endAt(mid).surplus > 0.0 ? hi : lo) = mid;
    }
    const End end = endAt(0.5 * (lo + hi));
    const double P = 0.5 * (lo + hi) / psi;
    const double T1 = (end.T1 - 273.15) * 1.8 + 32.0, T3 = (end.T3 - 273.15) * 1.8 + 32.0;
    ASSERT_NEAR(P, 178.66, 0.01);
    ASSERT_NEAR(T1, 98.76, 0.01);
    ASSERT_NEAR(T3, 191.11, 0.01);
    struct Case
    {
        const char* name;
        const char* run;
        double off; ///< how far the step may leave each temperature [F]
    };
    const Case cases[] = {
        {"flow-driven, steps of 1 min", "dynamic\nsegment 60 step 1\n", 1.0},
        {"equation-based, steps of 0.5 min", "dynamic equation\nsegment 60 step 0.5\n", 0.25},
        {"equation-based, steps of 1 min", "dynamic equation\nsegment 60 step 1\n", 0.25},
        {"equation-based, steps of 2 min", "dynamic equation\nsegment 60 step 2\n", 0.25},
        {"equation-based, steps of 10 min", "dynamic equation\nsegment 60 step 10\n", 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components ethane\nmodel PR PR\n"
                        "stream 1 T 150F P 400psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=8 19=3 26=7 32=3\n"
                        "unit 2 CVAL in 2 out 4 set 2=5 4=1 20=1 11=100\n"
                        "unit 3 DVSL in 4 out 5 6 set 2=1 3=0 16=3 17=8 19=3 26=7 32=0 33=0\n"
                        "charge 1 T 150F P 300psia vf 1 flows 1\n"
                        "charge 3 T 150F P 50psia vf 1 flows 1\n") +
            c.run);
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(report.find("not calculated"), std::string::npos) << summary;
        const std::size_t first = report.find("Vessel pressure reached  psia");
        std::istringstream pressures(report.substr(first + 29, 60));
        double P1 = 0.0, P3 = 0.0;
        pressures >> P1 >> P3;
        EXPECT_NEAR(P1, P, 0.05);
        EXPECT_NEAR(P3, P, 0.05);
        std::istringstream temperatures(
            report.substr(report.find("Vessel temperature  F") + 21, 60));
        double t1 = 0.0, t3 = 0.0;
        temperatures >> t1 >> t3;
        EXPECT_NEAR(t1, T1, c.off);
        EXPECT_NEAR(t3, T3, c.off);
        // The valve passes next to nothing between the vessels once they have met.
        EXPECT_LT(std::fabs(reported(report, "Mass flow through the valve  lb/h")), 0.01);
    }
}

} // namespace equation_step_vessel_job_test
