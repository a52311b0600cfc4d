// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels and the control valves and controllers around them, run as a user's batch
/// run ("VQ5 /R"): a nitrogen vessel (77.75 ft3, 3 ft x 10 ft with its heads) blown down from
/// 500 psia through a control valve whose flow its vapour outlet takes (flow type 3), in the
/// flow-driven and the equation-based modes; ramps on the parameters of units calculated before
/// them; two closed gas vessels equalising through an open valve meet at one pressure whatever
/// the step; two fed gas vessels in series, the second draining through its own valve, by a
/// relief or by a set draw, settle where each valve passes the feed whatever the step; two
/// adiabatic argon vessels, one at 1 atm, equalising through a choked valve in the
/// equation-based mode.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dynamic_valve_loop_test {

using DynamicValveLoop = tav::test::JobRun;

/// The number printed after label in the report (from the position at), NaN where it is not.
double reported(const std::string& report, const std::string& label, std::size_t at = 0)
{
    at = report.find(label, at);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The vessel's pressure [psia] after t minutes of a blow-down of ideal nitrogen from 500 psia
/// and 80 F in 77.7543 ft3 through Cv 2.5 (5 at 50 % open, linear) into 14.7 psia, integrated
/// here in steps of 0.001 min: critical flow W = 2.8 FL Cv P1 sqrt(G 520 / T) lb/h (FL 0.98,
/// G = 28.0134 / 28.97 to air), the gas held at 80 F or expanding reversibly (T ~ n^0.4).
double blownDown(bool adiabatic, double minutes, double* T)
{
    const double R = 10.7316, V = 77.7543, M = 28.0134, T0 = 539.67;
    double n0 = 500.0 * V / (R * T0), n = n0, t = T0, P = 500.0;
    for (double time = 0.0; time < minutes - 1e-9; time += 0.001) {
        const double W = 2.8 * 0.98 * 2.5 * P * std::sqrt(M / 28.97 * 520.0 / t);
        n -= W / M * 0.001 / 60.0;
        if (adiabatic)
            t = T0 * std::pow(n / n0, 0.4);
        P = n * R * t / V;
    }
    *T = t - 459.67;
    return P;
}

TEST_F(DynamicValveLoop, VesselLosesWhatItsValvePasses)
{
    struct Case
    {
        const char* name;
        const char* mode;
        const char* thermal;
        bool adiabatic;
        double tolerance; ///< of the pressure, relative (the run's 0.1-min steps and real gas)
    };
    // Held at 80 F the gas decays as exp(-t / 3.41 min); adiabatic it also cools, to about
    // -106 F at 4 min. A vessel that does not vent stays near 500 psia.
    const Case cases[] = {
        {"flow-driven, adiabatic", "dynamic", "2=1 3=0", true, 0.04},
        {"flow-driven, held at 80 F", "dynamic", "2=3 23=80F", false, 0.03},
        {"equation-based, held at 80 F", "dynamic equation", "2=3 23=80F", false, 0.04},
        {"equation-based, adiabatic", "dynamic equation", "2=1 3=0", true, 0.04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components nitrogen\nmodel PR PR\nstream 1 T 80F P 500psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 ") +
            c.thermal +
            "\nunit 2 CVAL in 2 out 4 set 2=5 4=1 6=14.7 11=50 20=1 37=4\n"
            "charge 1 T 80F P 500psia flows 1\n" +
            c.mode + "\nsegment 4 step 0.1\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        double T = 0.0;
        const double P = blownDown(c.adiabatic, 4.0, &T);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), P, c.tolerance * P);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), T, c.adiabatic ? 10.0 : 1e-3);
        // Held at its temperature, an ideal gas keeps its internal energy per mole: the heat it
        // takes is what its vent carries beyond that, R T per mole vented, V (500 - P) in all
        // (0.18505 Btu per psia ft3; the real gas takes some 7 % more).
        if (!c.adiabatic) {
            const double heat = 0.18505 * 77.7543 * (500.0 - P);
            EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu") * 1e6, heat,
                        0.12 * heat);
        }
        // The valve's drop is its inlet's pressure less the outlet pressure it printed.
        const double drop = reported(report, "Pressure drop  psi");
        const double out = reported(report, "Outlet pressure used  psia");
        EXPECT_NEAR(drop + out, reported(report, "Vessel pressure reached  psia"), 0.01);
        // The valve prints the flow its inlet carries: in the equation-based step its flow at
        // the step's end, in the flow-driven one what the vessel drew through it over the step
        // (at 4 min the flow falls 3 % over a 0.1-min step).
        const std::size_t row = report.find("Mass flow lb/h", report.find("Stream ID"));
        ASSERT_NE(row, std::string::npos) << report;
        double feed = 0.0, stream = 0.0; // streams 1 and 2, the vessel's vapour outlet
        ASSERT_EQ(std::sscanf(report.c_str() + row + 14, "%lf %lf", &feed, &stream), 2);
        const double valve = reported(report, "Mass flow through the valve  lb/h");
        EXPECT_NEAR(stream, valve, 2e-3 * valve);
    }
}

// n-hexane held at 100 psia (20 lbmol of liquid, fed 100 lbmol/h) drains through a valve held
// 50 % open (Cv 10, linear) as a liquid that does not flash into 14.7 psia: not choked (its
// vapour pressure is 2.4 psia), W = 500 Cv x sqrt(G dP) = 500 x 10 x 0.5 x sqrt(0.653 x 85.3) =
// 18658 lb/h (G the liquid's gravity at 80 F, 0.6548 at 77 F in the tables), 216.5 lbmol/h;
// in 5 min the holdup falls by (216.5 - 100) x 5 / 60 = 9.7 lbmol. The valve's flow is the stream's
// and the holdup's. The vessel empties after 20 / (216.5 - 100) h = 10.3 min and then passes its
// feed, 100 x 86.1754 = 8617.5 lb/h: the valve passes (and prints) that, and says its opening
// would pass more.
TEST_F(DynamicValveLoop, LiquidDrainedThroughItsValve)
{
    const double M = 86.1754; // n-hexane, lb/lbmol
    for (const int minutes : {5, 15}) {
        SCOPED_TRACE(minutes);
        const int rc = runProgramFresh(
            "components n-hexane\nmodel PR PR\nstream 1 T 80F P 150psia flows 100\n"
            "unit 1 DVSL in 1 out 2 3 set 2=0 6=100 16=3 17=10 32=0 33=0 26=3\n"
            "unit 2 CVAL in 3 out 4 set 2=10 4=1 6=14.7 11=50 20=1 37=4 25=1\n"
            "charge 1 level T 80F P 100psia vf 0 flows 20\ndynamic equation\nsegment " +
            std::to_string(minutes) + " step 1\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log;
        const bool emptied = minutes > 10;
        const double valve = reported(report, "Mass flow through the valve  lb/h");
        const double expected = emptied ? 100.0 * M : 18658.0;
        EXPECT_NEAR(valve, expected, 0.005 * expected);
        const std::size_t row = report.find("Mass flow lb/h", report.find("Stream ID"));
        ASSERT_NE(row, std::string::npos) << report;
        double feed = 0.0, vapour = 0.0, liquid = 0.0; // streams 1 to 3
        ASSERT_EQ(std::sscanf(report.c_str() + row + 14, "%lf %lf %lf", &feed, &vapour, &liquid),
                  3);
        EXPECT_NEAR(liquid, valve, 1e-3 * valve);
        EXPECT_EQ(summary.find("its inlet stream 3 carries") != std::string::npos, emptied)
            << summary;
        if (!emptied)
            EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"),
                        20.0 - (valve / M - 100.0) * 5.0 / 60.0, 0.01);
    }
}

// A proportional-integral loop (band 100 %, reset 5 min, 4-20 mA over 0-600 psia) holds a
// nitrogen vessel fed 100 lbmol/h (2801.3 lb/h) at 300 psia through a linear valve of Cv 10
// moved by its output (position fraction 0.0625 mA - 0.25): choked, the valve passes the feed
// at x = 2801.3 / (2.8 x 0.98 x 300 x sqrt(28.0134 / 28.97 x 520 / 539.67) x 10) = 0.3526 open,
// an output of (0.3526 + 0.25) / 0.0625 = 9.64 mA. The valve is at the position the output it
// prints gives, in either mode.
TEST_F(DynamicValveLoop, PressureLoopHoldsItsSetPoint)
{
    for (const char* mode : {"dynamic", "dynamic equation"}) {
        SCOPED_TRACE(mode);
        const int rc = runProgramFresh(
            std::string("components nitrogen\nmodel PR PR\nstream 1 T 80F P 600psia flows 100\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=10 32=3 26=7\n"
                        "unit 2 CVAL in 2 out 4 set 2=10 4=1 6=14.7 10=3 13=0.0625 14=-0.25 "
                        "20=1\n"
                        "unit 3 PIDC set 2=100 3=5 4=0 6=300 7=0 9=2 10=1 11=1 13=42 18=1 25=0 "
                        "26=600 27=4 28=20\n"
                        "charge 1 T 80F P 300psia flows 1\n") +
            mode + "\nsegment 120 step 1\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 300.0, 1.0);
        const double position = reported(report, "Valve position, per cent");
        EXPECT_NEAR(position, 35.26, 1.0);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), 2801.3, 0.01 * 2801.3);
        const double mA = reported(report, "Output signal, mA");
        EXPECT_NEAR(mA, 9.64, 0.2);
        EXPECT_NEAR(position / 100.0, 0.0625 * mA - 0.25, 1e-3);
    }
}

// In a steady run a PID controller holds its 12 mA bias: the valve it moves (0.0625 mA - 0.25)
// is 50 % open and, choked between 500 and 100 psia (0.5 x 0.98^2 x 500 = 240 psi < 400), passes
// 2.8 x 0.98 x 500 x sqrt(28.0134 / 28.97 x 520 / (539.67 Z)) x 10 x 0.5 = 6622.6 / sqrt(Z) lb/h
// of nitrogen (Z its compressibility at 500 psia and 80 F, by a Peng-Robinson calculation written
// here: 0.989), the valve calculated before the controller as after it. A dynamic run starts a
// controller given no bias with the valve where it passes its feed, 2801.3 / (13245 / sqrt(Z)) =
// 21.15 sqrt(Z) % open, the controller at the output that holds it, (x + 0.25) / 0.0625 mA; one
// given its bias starts at it (the valve 50 % open): after one step the valve is where the printed
// output puts it, and the bias printed is the one given.
TEST_F(DynamicValveLoop, PidOutputIsTheOneItsValveTakes)
{
    namespace cubic = tav::test::cubic;
    // Nitrogen: Tc 126.2 K, Pc 3.398 MPa, w 0.037 (Poling, Prausnitz and O'Connell, App. A).
    const cubic::Eos pr({{126.2, 3.398e6, 0.037, 28.014}}, {{0.0}}, true);
    cubic::Vec lnphi;
    double Z = 0.0;
    pr.lnphi({1.0}, 539.67 / 1.8, 500.0 * cubic::PaPerPsia, 0, lnphi, Z);
    ASSERT_NEAR(Z, 0.99, 0.01);
    const double half = 6622.6 / std::sqrt(Z);
    const double opening = 2801.34 / (2.0 * half) * 100.0;
    const double output = (opening / 100.0 + 0.25) / 0.0625;
    const char* valve = "unit 1 CVAL in 1 out 2 set 2=10 4=1 6=100 10=2 13=0.0625 14=-0.25 20=1\n";
    const std::string pid = "unit 2 PIDC set 2=50 3=0 4=0 6=300 7=1 9=1 10=0 11=1 13=2 18=1 25=0 "
                            "26=1000 27=4 28=20";
    struct Case
    {
        const char* name;
        bool valveFirst;
        const char* bias;
        const char* run;
        double mA, position, flow, printedBias;
    };
    const Case cases[] = {
        {"steady, valve first", true, " 5=12", "", 12.0, 50.0, half, 12.0},
        {"steady, controller first", false, " 5=12", "", 12.0, 50.0, half, 12.0},
        {"one dynamic step, no bias", true, "", "dynamic\nsegment 1 step 1\n", output, opening,
         2801.34, output},
        {"one dynamic step, bias given", true, " 5=12", "dynamic\nsegment 1 step 1\n", 12.0, 50.0,
         half, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string controller = pid + c.bias + "\n";
        const std::string units =
            c.valveFirst ? std::string(valve) + controller : controller + valve;
        const int rc = runProgramFresh(
            "components nitrogen\nmodel PR PR\nstream 1 T 80F P 500psia flows 100\n" + units +
            c.run);
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const double mA = reported(report, "Output signal, mA");
        const double position = reported(report, "Valve position, per cent");
        EXPECT_NEAR(mA, c.mA, 0.01);
        EXPECT_NEAR(position, c.position, 0.02);
        EXPECT_NEAR(position / 100.0, 0.0625 * mA - 0.25, 1e-4);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), c.flow, 0.002 * c.flow);
        EXPECT_NEAR(reported(report, "Bias, mA"), c.printedBias, 0.01);
    }
}

// n-heptane fed at 100 lbmol/h (100 x 100.2019 = 10020.2 lb/h) into a 4 ft x 10 ft vessel at
// 50 psia and 100 F, its liquid outlet through a linear valve of Cv 10 into 14.7 psia (35.3 psi;
// the liquid's gravity 41.85 / 62.37 = 0.671 at 100 F, not choked: its vapour pressure is 0.9
// psia). Shut, the valve passes nothing and the holdup rises by the feed: 16 + 100 x 10 / 60 =
// 32.667 lbmol after 10 min. A proportional-integral level loop (band 100 % over 0-10 ft, reset
// 5 min, 0.0625 mA - 0.25) holds the set point of 5 ft without offset, the valve passing the
// feed at 10020.2 / (500 x 10 x sqrt(0.671 x 35.3)) = 41.18 % open. A proportional loop given
// its bias of 12 mA (1.6 mA a foot) settles where the output that passes the feed, (0.4118 +
// 0.25) / 0.0625 = 10.59 mA, puts the level: 5 + (10.59 - 12) / 1.6 = 4.12 ft. One given no
// bias starts its valve at the opening that passes the vessel's feed, its bias the 10.59 mA that
// holds it: from the charge's 7.6 ft the level settles at 5 + (10.59 - 10.59) / 1.6 = 5 ft (a
// valve started shut, at 4 mA, would leave it at 5 + (10.59 - 4) / 1.6 = 9.12 ft). In either
// mode.
TEST_F(DynamicValveLoop, LiquidLevelThroughItsValve)
{
    const double feed = 100.0 * 100.2019, opening = feed / (500.0 * 10.0 * std::sqrt(0.671 * 35.3));
    const double mA = (opening + 0.25) / 0.0625;
    struct Case
    {
        const char* name;
        const char* valve;
        const char* pid;
        const char* run;
        double holdup, level, flow, bias;
    };
    const char* loop = "10=3 13=0.0625 14=-0.25";
    const char* pid = "unit 3 PIDC set 2=100 4=0 6=5 7=0 9=2 10=1 11=1 13=43 18=1 25=0 26=10 27=4 "
                      "28=20 ";
    const Case cases[] = {
        {"shut, flow-driven", "37=2", nullptr, "dynamic\nsegment 10 step 1\n", 32.6667, -1.0, 0.0,
         -1.0},
        {"shut, equation-based", "37=2", nullptr, "dynamic equation\nsegment 10 step 1\n", 32.6667,
         -1.0, 0.0, -1.0},
        {"PI loop, flow-driven", loop, "3=5", "dynamic\nsegment 300 step 1\n", -1.0, 5.0, feed,
         -1.0},
        {"P loop with its bias, flow-driven", loop, "3=0 5=12", "dynamic\nsegment 300 step 1\n",
         -1.0, 5.0 + (mA - 12.0) / 1.6, feed, 12.0},
        {"P loop with its bias, equation-based", loop, "3=0 5=12",
         "dynamic equation\nsegment 300 step 1\n", -1.0, 5.0 + (mA - 12.0) / 1.6, feed, 12.0},
        {"P loop without a bias, flow-driven", loop, "3=0", "dynamic\nsegment 300 step 1\n", -1.0,
         5.0, feed, mA},
        {"P loop without a bias, equation-based", loop, "3=0",
         "dynamic equation\nsegment 300 step 1\n", -1.0, 5.0, feed, mA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components n-heptane\nmodel PR PR\nstream 1 T 100F P 50psia flows 100\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 6=50 64=1 16=4 17=10 19=3 "
                        "26=3 32=0 33=0\n"
                        "unit 2 CVAL in 3 out 4 set 2=10 4=1 6=14.7 20=1 25=1 ") +
            c.valve + "\n" + (c.pid ? std::string(pid) + c.pid + "\n" : std::string()) +
            "charge 1 level T 100F P 50psia vf 0 flows " + (c.pid ? "40" : "16") + "\n" + c.run);
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const double valve = reported(report, "Mass flow through the valve  lb/h");
        if (c.holdup > 0.0) {
            EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), c.holdup, 1e-3);
            EXPECT_LT(valve, 1e-3);
        } else {
            EXPECT_NEAR(reported(report, "Liquid level  ft"), c.level, 0.01);
            EXPECT_NEAR(valve, c.flow, 1e-3 * c.flow);
            EXPECT_NEAR(reported(report, "Valve position, per cent"), 100.0 * opening, 0.1);
            EXPECT_NEAR(reported(report, "Output signal, mA"), mA, 0.02);
        }
        // A bias given prints as given; one set at the start, as the output found (the hand
        // opening takes the liquid's gravity to three places).
        if (c.bias > 0.0)
            EXPECT_NEAR(reported(report, "Bias, mA"), c.bias, c.bias == 12.0 ? 1e-3 : 0.02);
    }
}

// Water at 100 F (61.99 lb/ft3, gravity 0.994) drains from 8 ft in a 4 ft vessel open at
// 14.696 psia through a fully open linear valve of Cv 2 whose inlet takes the liquid's static
// head (parameter 77): Q = 8.0208 Cv sqrt(dP / G) ft3/h with dP the head 61.99 h / 144 psi and
// what lies between the vessel's pressure and the valve's outlet. Into the same pressure the
// level falls by the square-root law, sqrt(h) = sqrt(8) - 0.42 t, to 3.95 ft after 2 h; into
// 10 psia, integrated here, to 1.40 ft. The valve prints the pressure drop it passes its flow on.
TEST_F(DynamicValveLoop, LiquidDrainsOnItsStaticHead)
{
    const double rho = 61.99, G = rho / 62.37, area = 3.14159265 * 4.0;
    for (const double outlet : {14.696, 10.0}) {
        SCOPED_TRACE(outlet);
        const auto flow = [&](double h) { // ft3/h
            return 8.0208 * 2.0 * std::sqrt((14.696 - outlet + rho * h / 144.0) / G);
        };
        double h = 8.0;
        for (int i = 0; i < 120000; ++i)
            h -= flow(h) / area * 2.0 / 120000.0;
        const int rc = runProgramFresh(
            "components water\nmodel PR PR\nsteamtables\nstream 1 T 100F P 14.696psia flows 0\n"
            "unit 1 DVSL in 1 out 2 3 set 2=0 6=14.696 16=4 17=10 19=3 26=3 32=0 33=0 77=1\n"
            "unit 2 CVAL in 3 out 4 set 2=2 4=1 6=" +
            std::to_string(outlet) +
            " 20=1 25=1 11=100 37=3\n"
            "charge 1 level T 100F P 14.696psia vf 0 flows 345.97\ndynamic\nsegment 120 step 2\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const double level = reported(report, "Liquid level  ft");
        EXPECT_NEAR(level, h, 0.01 * h);
        // The drop printed is the head at the level reached with the pressures' difference, and
        // the flow printed is the valve's on it (the mean of the last step, 0.7 % above).
        const double drop = reported(report, "Pressure drop  psi");
        EXPECT_NEAR(drop, 14.696 - outlet + rho * level / 144.0, 0.01);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), rho * flow(level),
                    0.015 * rho * flow(level));
    }
}

// A ramp that writes a parameter of a unit listed before it (in the job and so in the run's
// order) gives that unit its value of the step's end, as it does to a unit after it: a vessel's
// duty ramped 0 -> 100000 Btu/h over 60 min in 5-min steps takes sum 100000 t / 60 x 5 / 60 =
// 54167 Btu (one step late it would take 45833); a divider's split 1 ramped 0.1 -> 0.9 over
// 10 min, its split 2 at 0.9, shares 0.9 / 1.8 = 0.5 at 10 min (0.82 / 1.72 one step late).
TEST_F(DynamicValveLoop, RampWritesAUnitCalculatedBeforeItInTime)
{
    struct Case
    {
        const char* name;
        const char* job;
        const char* label;
        double expected, tolerance;
    };
    const Case cases[] = {
        {"vessel duty",
         "components nitrogen\nmodel PR PR\nstream 1 T 80F P 500psia flows 0\n"
         "stream 8 T 80F P 14.7psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=10 32=0 33=0 26=7\n"
         "unit 2 RAMP in 8 out 9 set 2=1 3=3 5=0 6=4 11=0.001 12=60 31=1 32=100000\n"
         "charge 1 T 80F P 500psia flows 1\ndynamic\nsegment 60 step 5\n",
         "Heat added since time zero  MMBtu", 100000.0 * 390.0 / 60.0 * 5.0 / 60.0 * 1e-6, 5e-4},
        {"divider split",
         "components methane\nmodel PR PR\nstream 1 T 80F P 500psia flows 100\n"
         "stream 8 T 80F P 14.7psia flows 0\nunit 1 DIVI in 1 out 2 3 set 2=0 3=0.1 4=0.9\n"
         "unit 2 RAMP in 8 out 9 set 2=1 3=3 5=0 6=4 11=0.001 12=10 31=0.1 32=0.9\n"
         "dynamic\nsegment 10 step 1\n",
         "Share used of outlet 1", 0.5, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_NEAR(reported(report, c.label), c.expected, c.tolerance) << report;
    }
}

/// The two numbers printed after label in the report (the two vessels' columns).
std::pair<double, double> twoReported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return {std::nan(""), std::nan("")};
    std::istringstream in(report.substr(at + label.size(), 80));
    double a = std::nan(""), b = std::nan("");
    in >> a >> b;
    return {a, b};
}

// Two closed nitrogen vessels 4 ft across with flat heads, the first (10 ft, 125.664 ft3)
// charged at 500 psia, the second (10 ft, or 30 ft: 376.991 ft3) at 50 psia, both at 100 F,
// joined by a fully open control valve (Cv 1) that the first's vapour outlet draws through
// (flow type 3), and left for 600 min. Nothing else enters or leaves, so the moles are kept, and
// an open valve with nothing flowing leaves the two at one pressure. Held at 100 F, that is the
// pressure at which the moles charged fill both volumes, by Peng-Robinson computed here: 275.56
// psia for the equal vessels, about 163 psia for the larger second one. A draw rated against the
// second vessel's pressure as its step starts carries on past the meeting within a long step
// (272.0 and 279.1 psia in 2-min steps, the valve then passing nothing back uphill); the answer
// must not follow the step. Adiabatic (no heat), the first cools and the second warms, and they
// still end at one pressure.
TEST_F(DynamicValveLoop, TwoVesselsThroughAnOpenValveMeetWhateverTheStep)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Nitrogen}, {{0.0}}, true);
    const double T = (100.0 - 32.0) / 1.8 + 273.15; // K
    const double ft3 = 0.3048 * 0.3048 * 0.3048;
    // Moles [mol] of nitrogen at P [psia] and 100 F in V [ft3], and the pressure [psia] of n mol
    // in V.
    const auto moles = [&](double psia, double V) {
        std::vector<double> lnphi;
        double Z = 0.0;
        pr.lnphi({1.0}, T, psia * cubic::PaPerPsia, 1, lnphi, Z);
        return psia * cubic::PaPerPsia * V * ft3 / (Z * cubic::R * T);
    };
    const auto pressure = [&](double n, double V) {
        std::vector<double> lnf;
        return pr.atVolume({1.0}, T, V * ft3 / n, lnf) / cubic::PaPerPsia;
    };
    struct Case
    {
        const char* length; ///< of the second vessel [ft]
        const char* step;   ///< [min]
        const char* thermal;
        bool held;
    };
    const Case cases[] = {
        {"10", "2", "2=3 23=559.67", true},
        {"10", "10", "2=3 23=559.67", true},
        {"30", "2", "2=3 23=559.67", true},
        {"10", "2", "2=1 3=0", false},
    };
    const double V1 = 3.14159265358979 * 4.0 * 10.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " ft, step " + c.step + " min, " + c.thermal);
        const double V3 = 3.14159265358979 * 4.0 * std::stod(c.length);
        ASSERT_EQ(
            runProgramFresh(std::string("components nitrogen\nmodel PR PR\n"
                                        "stream 1 T 100F P 600psia flows 0\n"
                                        "unit 1 DVSL in 1 out 2 3 set ") +
                            c.thermal +
                            " 16=4 17=10 19=3 32=3 26=7\n"
                            "unit 2 CVAL in 2 out 4 set 2=1 4=1 20=1 11=100 37=3\n"
                            "unit 3 DVSL in 4 out 5 6 set " +
                            c.thermal + " 16=4 17=" + c.length +
                            " 19=3 32=0 33=0 26=7\n"
                            "charge 1 T 100F P 500psia flows 1\ncharge 3 T 100F P 50psia flows 1\n"
                            "dynamic\nsegment 600 step " +
                            c.step + "\n"),
            0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const auto [P1, P3] = twoReported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(P1, P3, 5e-4 * P3) << report;
        if (c.held) {
            const double P = pressure(moles(500.0, V1) + moles(50.0, V3), V1 + V3);
            EXPECT_NEAR(P1, P, 1e-3 * P) << report;
            EXPECT_NEAR(P3, P, 1e-3 * P) << report;
        }
    }
}

// Two closed adiabatic argon vessels alike (2 ft across, 15.9155 ft long, heads of type 3),
// at 80.33 F, one at 500 psia and one at 14.7 psia, joined by a fully open linear valve of Cv 2,
// in the equation-based mode. The receiver starts at 1 atm and the valve chokes: the step's
// vessel pressures move many times the receiver's own pressure, and the valve's flow at the step's
// trial pressures is the one the vessels draw. Outside value, by hand: moles and internal energy
// are conserved, and the first vessel's gas expands reversibly. Ideal monatomic gas (Cv = 3/2 R):
// U = 3/2 P V, so P = (500 + 14.7) / 2 = 257.35 psia and T1 = 540 R (257.35 / 500)^0.4 = 414.0 R;
// under Peng-Robinson (its departures at 500 psia and 540 R, integrated along the isentrope) both
// end at 252.62 psia, the first at -49.12 F and the second at 287.75 F. The backward-Euler step
// leaves the temperatures off by a share that falls with the step.
TEST_F(DynamicValveLoop, EquationBasedVesselsThroughAChokedValveMeet)
{
    struct Case
    {
        const char* step;        ///< [min]
        double temperatureShare; ///< of the absolute temperatures [R], relative
    };
    const Case cases[] = {{"0.1", 0.01}, {"0.5", 0.04}};
    const double P = 252.62, T1 = -49.12 + 459.67, T3 = 287.75 + 459.67;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + c.step + " min");
        ASSERT_EQ(runProgramFresh(
                      std::string("components argon\nmodel PR PR\n"
                                  "stream 1 T 540R P 600psia flows 0\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=15.9155 19=3 26=7 "
                                  "32=3\n"
                                  "unit 2 CVAL in 2 out 4 set 2=2 4=1 20=1 11=100\n"
                                  "unit 3 DVSL in 4 out 5 6 set 2=1 3=0 16=2 17=15.9155 19=3 26=7 "
                                  "32=0 33=0\n"
                                  "charge 1 T 540R P 500psia vf 1 flows 1\n"
                                  "charge 3 T 540R P 14.7psia vf 1 flows 1\n"
                                  "dynamic equation\nsegment 120 step ") +
                      c.step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_EQ(report.find("not calculated"), std::string::npos) << report;
        const auto [P1, P3] = twoReported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(P1, P, 1e-3 * P) << report;
        EXPECT_NEAR(P3, P, 1e-3 * P) << report;
        const auto [t1, t3] = twoReported(report, "Vessel temperature  F");
        EXPECT_NEAR(t1 + 459.67, T1, c.temperatureShare * T1) << report;
        EXPECT_NEAR(t3 + 459.67, T3, c.temperatureShare * T3) << report;
    }
}

// Two closed vessels 4 ft across with flat heads (125.664 ft3 each), held at 100 F, half full of
// water (216.2 lbmol, 62.83 ft3 at the steam tables' 61.99 lb/ft3) under 1.035 lbmol of nitrogen
// at 100 psia, and 7 ft full (302.7 lbmol, 87.97 ft3) under 0.311 lbmol at 50 psia, the first's
// liquid outlet drawing through a fully open linear valve of Cv 1 into the second (flow type 3).
// Nothing else enters or leaves: the water the first loses fills the second, and they end at
// one pressure, that at which the first's nitrogen in 62.83 + dV ft3 and the second's in
// 37.69 - dV ft3 (Peng-Robinson, written here) press alike, with the steam tables' 0.9503 psia of
// water vapour over both: dV = 14.47 ft3 and 81.23 psia (nitrogen barely dissolves in water). A
// draw rated against the second vessel's pressure as its step starts fills it past the meeting
// within a long step (113 psia against 68 in 60-min steps of a heptane transfer); the end must not
// follow the step, nor leave the second vessel above the first, whose water it would then send
// back. Adiabatic (no heat) the two still meet.
TEST_F(DynamicValveLoop, LiquidThroughAnOpenValveIntoAClosedVesselStopsWhereThePressuresMeet)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Nitrogen}, {{0.0}}, true);
    const double T = (100.0 - 32.0) / 1.8 + 273.15; // K
    const double ft3 = 0.3048 * 0.3048 * 0.3048, lbmol = 453.59237;
    // The pressure [psia] of n lbmol of nitrogen in V ft3 at 100 F.
    const auto pressure = [&](double n, double V) {
        std::vector<double> lnf;
        return pr.atVolume({1.0}, T, V * ft3 / (n * lbmol), lnf) / cubic::PaPerPsia;
    };
    const double Vtot = 3.14159265358979 * 4.0 * 10.0, rho = 61.99, M = 18.0153, pv = 0.9503;
    const double V1 = Vtot - 216.2 * M / rho, V3 = Vtot - 302.7 * M / rho;
    double lo = 0.0, hi = V3 - 1e-6;
    for (int i = 0; i < 200; ++i) {
        const double dV = 0.5 * (lo + hi);
        (pressure(1.035, V1 + dV) > pressure(0.311, V3 - dV) ? lo : hi) = dV;
    }
    const double dV = 0.5 * (lo + hi), P = pressure(1.035, V1 + dV) + pv;
    ASSERT_NEAR(dV, 14.47, 0.01);
    ASSERT_NEAR(P, 81.23, 0.01);
    struct Case
    {
        const char* step; ///< [min]
        const char* thermal;
        bool held;
    };
    const Case cases[] = {
        {"60", "2=3 23=559.67", true},
        {"10", "2=3 23=559.67", true},
        {"0.5", "2=3 23=559.67", true},
        {"60", "2=1 3=0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + c.step + " min, " + c.thermal);
        const std::string vessel = std::string(c.thermal) + " 16=4 17=10 19=3 32=0 33=0 ";
        ASSERT_EQ(runProgramFresh("components nitrogen water\nmodel PR PR\nsteamtables\n"
                                  "stream 1 T 100F P 200psia flows 0 0\n"
                                  "unit 1 DVSL in 1 out 2 3 set " +
                                  vessel +
                                  "26=3\n"
                                  "unit 2 CVAL in 3 out 4 set 2=1 4=1 20=1 11=100 37=3 25=1\n"
                                  "unit 3 DVSL in 4 out 5 6 set " +
                                  vessel +
                                  "26=7\n"
                                  "charge 1 level T 100F P 100psia flows 1.035 216.2\n"
                                  "charge 3 level T 100F P 50psia flows 0.311 302.7\n"
                                  "dynamic\nsegment 120 step " +
                                  c.step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const auto [P1, P3] = twoReported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(P1, P3, 5e-4 * P3) << report;
        EXPECT_LE(P3, P1 * (1.0 + 2e-4)) << report;
        const auto [VL1, VL3] = twoReported(report, "Light-liquid volume  ft3");
        EXPECT_NEAR(VL1 + VL3, 2.0 * Vtot - V1 - V3, 0.05) << report;
        if (c.held) {
            EXPECT_NEAR(P1, P, 3e-3 * P) << report;
            EXPECT_NEAR(P3, P, 3e-3 * P) << report;
        }
    }
}

// A nitrogen vessel (4 ft x 8 ft, flat heads: 100.531 ft3) held at 540 R, fed 10 lbmol/h
// (280.134 lb/h) and charged with gas at 100 psia (1.73537 lbmol), vents through a linear valve
// of Cv 1 into 14.7 psia, moved by a PID controller over 0-3000 psia (4-20 mA) with position
// fraction 0.0625 mA - 0.25. Choked, the valve passes W = 2.8 FL Cv f P sqrt(G 520 / (T Z))
// lb/h at the fraction f open (FL 0.98, G = 28.0134 / 28.96 to air, Z the gas's compressibility
// by a Soave-Redlich-Kwong calculation written here).
namespace pidloop {

const double Feed = 10.0 * 28.0134;                 // lb/h
const double Volume = 3.14159265358979 * 4.0 * 8.0; // ft3
const double Rgas = 10.7316;                        // psia ft3 / (lbmol R)

/// Nitrogen by SRK: Tc 126.2 K, Pc 3.398 MPa, w 0.037 (Poling, Prausnitz and O'Connell, App. A).
double compressibility(double psia)
{
    namespace cubic = tav::test::cubic;
    static const cubic::Eos srk({{126.2, 3.398e6, 0.037, 28.014}}, {{0.0}}, false);
    cubic::Vec lnphi;
    double Z = 0.0;
    srk.lnphi({1.0}, 540.0 / 1.8, psia * cubic::PaPerPsia, 1, lnphi, Z);
    return Z;
}

/// The valve's flow [lb/h] at the fraction f open from P [psia].
double valveFlow(double f, double P)
{
    return 2.8 * 0.98 * f * P * std::sqrt(28.0134 / 28.96 * 520.0 / (540.0 * compressibility(P)));
}

/// The pressure [psia] at which the valve f open passes the feed.
double passingFeed(double f)
{
    double P = 200.0;
    for (int i = 0; i < 50; ++i)
        P *= Feed / valveFlow(f, P);
    return P;
}

/// The vessel's pressure [psia] holding n lbmol: P V = n Z R T.
double holding(double n)
{
    double P = n * Rgas * 540.0 / Volume;
    for (int i = 0; i < 50; ++i)
        P = n * compressibility(P) * Rgas * 540.0 / Volume;
    return P;
}

const std::string Vessel = "components nitrogen\nmodel SRK SRK\nstream 1 T 540 P 300 flows 10\n"
                           "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=8 18=0 19=3 32=3 "
                           "26=7\ncharge 1 T 540 P 100 vf 1 flows 1\n";

} // namespace pidloop

// A shut valve on a vessel's outlet, closed by its override or given no opening, in a
// flow-driven run: the vessel draws nothing through it, and the valve and its streams pass
// nothing and print 0 (a trace of 1e-6 lb/h where the valve's floor of flow was drawn), its
// outlet at the downstream pressure of 14.7 psia, the drop to it the valve's. On the vapour
// outlet of the SRK nitrogen vessel above (fed 10 lbmol/h, held at 540 R, charged to 100 psia)
// the vessel holds n0 + 10 lbmol/h x 10 min after 10 min (n0 = 100 psia V / (Z R T)), at the
// pressure the SRK equation gives that holdup; on the liquid outlet of a vessel of water held at
// 50 psia, charged with 300 lbmol and fed 100 lbmol/h, it holds 300 + 100 x 10 / 60 lbmol.
TEST_F(DynamicValveLoop, AShutValvePassesNothing)
{
    using namespace pidloop;
    const double n0 = 100.0 * Volume / (compressibility(100.0) * Rgas * 540.0);
    const double gasHeld = n0 + 10.0 * 10.0 / 60.0;
    const double P = holding(gasHeld);
    // The molar flow, mass flow and pressure of stream `id` in STREAMS.CSV.
    const auto stream = [](const std::string& table, const std::string& id) {
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');)
                cells.push_back(cell);
            if (cells.size() > 5 && cells[1] == id)
                return std::vector<double> {std::stod(cells[2]), std::stod(cells[3]),
                                            std::stod(cells[5])};
        }
        return std::vector<double> {};
    };
    const std::string water = "components water\nmodel SRK SRK\nsteamtables\n"
                              "stream 1 T 540 P 200 flows 100\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=0 6=50 16=4 17=8 18=0 19=3 32=0 "
                              "33=0 26=3\ncharge 1 level T 540 P 50 vf 0 flows 300\n";
    struct Case
    {
        const char* name;
        std::string job;
        const char* drawn; ///< the outlet the valve takes
        double P, held;    ///< the vessel's pressure [psia] and holdup [lbmol]
    };
    const Case cases[] = {
        {"gas, closed by its override",
         Vessel + "unit 2 CVAL in 2 out 4 set 2=1 4=1 6=14.7 20=1 11=50 37=2\n", "2", P, gasHeld},
        {"gas, given no opening", Vessel + "unit 2 CVAL in 2 out 4 set 2=1 4=1 6=14.7 20=1 11=0\n",
         "2", P, gasHeld},
        {"liquid, given no opening",
         water + "unit 2 CVAL in 3 out 4 set 2=5 4=1 6=14.7 20=1 11=0\n", "3", 50.0,
         300.0 + 100.0 * 10.0 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job + "dynamic\nsegment 10 step 1\n"), 0) << log;
        std::string report, table;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", table)) << log;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), c.P, 1e-3 * c.P);
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        EXPECT_NEAR(double(r.total[0]), c.held, 1e-4 * c.held);
        EXPECT_EQ(reported(report, "Mass flow through the valve  lb/h"), 0.0) << report;
        EXPECT_EQ(reported(report, "Valve position, per cent"), 0.0) << report;
        EXPECT_NEAR(reported(report, "Pressure drop  psi"), c.P - 14.7, 1e-3 * c.P) << report;
        for (const char* id : {c.drawn, "4"}) {
            const std::vector<double> s = stream(table, id);
            ASSERT_EQ(s.size(), 3u) << id << "\n" << table;
            EXPECT_EQ(s[0], 0.0) << id << "\n" << table;
            EXPECT_EQ(s[1], 0.0) << id << "\n" << table;
            EXPECT_NEAR(s[2], std::string(id) == "4" ? 14.7 : c.P, 1e-3 * c.P) << id;
        }
    }
}

// A controller not active in the dynamic run (parameter 18 = 0) measures and holds its output:
// its bias of 12 mA (50 % open), or, given no bias, the output that holds the valve's given
// opening of 60 %, (0.6 + 0.25) / 0.0625 = 13.6 mA. The vessel settles (time constant some
// 22 min) where that opening passes the feed; the output printed is the one the valve took.
TEST_F(DynamicValveLoop, InactivePidHoldsItsOutput)
{
    using namespace pidloop;
    struct Case
    {
        const char* name;
        const char* valve;
        const char* bias;
        const char* mode;
        double mA;
    };
    const Case cases[] = {
        {"bias 12 mA, flow-driven", "", " 5=12", "dynamic", 12.0},
        {"bias 12 mA, equation-based", "", " 5=12", "dynamic equation", 12.0},
        {"no bias, valve given 60 % open", " 11=60", "", "dynamic", 13.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            Vessel + "unit 2 CVAL in 2 out 4 set 2=1 4=1 6=14.7 10=3 13=0.0625 14=-0.25" + c.valve +
            "\nunit 3 PIDC set 2=50 3=2 4=0 6=150 7=0 9=2 10=1 11=1 13=42 18=0 25=0 26=300 27=4 "
            "28=20" +
            c.bias + "\n" + c.mode + "\nsegment 300 step 5\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const double f = 0.0625 * c.mA - 0.25;
        const double P = passingFeed(f);
        EXPECT_NEAR(reported(report, "Output signal, mA"), c.mA, 1e-3);
        EXPECT_NEAR(reported(report, "Valve position, per cent"), 100.0 * f, 1e-3);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), P, 2e-3 * P);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), Feed, 2e-3 * Feed);
    }
}

// An active controller on the same vessel fed at 3000 psia (band 50 %: 2 x 16 / 3000 mA a psi).
// Far below a set point of 2000 psia with direct action it drives the valve shut after the
// first minute, which runs at its 12 mA bias (50 % open): the valve vents 1.32 P / sqrt(Z) lb/h
// as the pressure rises from 100 psia to about 105 psia, then the vessel fills shut for 59 min.
// With a set point of 150 psia a PI loop holds it without offset (flow-driven and equation-based:
// 150.23 psia where the solve closed the vessel to 0.3 % of its volume), the valve at the opening
// that passes the feed there; a proportional loop settles where pos = 0.5 + 2 x (P - 150) / 3000 x
// 16 x 0.0625 passes the feed. Whatever the step (a 2-min reset held over 60 min would run the
// valve open or shut the whole step), the answer is the one of short steps, and the output and
// the opening printed are the ones the valve passed its printed flow at. The equation-based step
// rates the first minute's vent at its end (within 0.2 % of the pressure).
TEST_F(DynamicValveLoop, PidLoopAnswerDoesNotFollowTheStep)
{
    using namespace pidloop;
    // The vent of the first minute at 50 % open, the pressure rising along it: the feed and the
    // vent integrated here in steps of 0.001 min from 1.73537 lbmol.
    double n = 1.73537;
    for (int i = 0; i < 1000; ++i)
        n += (Feed - valveFlow(0.5, holding(n))) / 28.0134 / 60.0 * 0.001;
    const double shut = holding(n + 10.0 * 59.0 / 60.0);
    // The proportional loop's pressure, by bisection: the opening it gives passes the feed.
    double lo = 150.0, hi = 300.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (valveFlow(0.5 + (mid - 150.0) / 1500.0, mid) > Feed ? hi : lo) = mid;
    }
    const double Pp = 0.5 * (lo + hi);
    struct Case
    {
        const char* name;
        const char* pid;
        const char* run;
        double P, mA;
        double tolerance = 1e-3; ///< of the pressure, relative
    };
    const double f150 = Feed / valveFlow(1.0, 150.0);
    const Case cases[] = {
        {"PI driven shut, one step of 60 min", "3=2 5=12 6=2000", "dynamic\nsegment 60 step 60",
         shut, 4.0},
        {"PI driven shut, equation-based, one step of 60 min", "3=2 5=12 6=2000",
         "dynamic equation\nsegment 60 step 60", shut, 4.0, 2e-3},
        {"PI driven shut, steps of 1 min", "3=2 5=12 6=2000", "dynamic\nsegment 60 step 1", shut,
         4.0},
        {"PI driven shut, 1-5 signal range", "3=2 5=3 6=2000 27=1 28=5",
         "dynamic\nsegment 60 step 60", shut, 1.0},
        {"PI at 150 psia, steps of 60 min", "3=2 5=12 6=150", "dynamic\nsegment 300 step 60", 150.0,
         (f150 + 0.25) / 0.0625},
        // Equation-based, each step's vessel closed on the pressure its holdup has: no offset.
        {"PI at 150 psia, equation-based, steps of 60 min", "3=2 5=12 6=150",
         "dynamic equation\nsegment 300 step 60", 150.0, (f150 + 0.25) / 0.0625, 2e-4},
        {"PID at 150 psia, steps of 0.5 min", "3=2 4=0.5 5=12 6=150",
         "dynamic\nsegment 300 step 0.5", 150.0, (f150 + 0.25) / 0.0625},
        {"P at 150 psia, steps of 5 min", "3=0 5=12 6=150", "dynamic\nsegment 240 step 5", Pp,
         12.0 + 32.0 * (Pp - 150.0) / 3000.0},
        {"P at 150 psia, equation-based, steps of 5 min", "3=0 5=12 6=150",
         "dynamic equation\nsegment 240 step 5", Pp, 12.0 + 32.0 * (Pp - 150.0) / 3000.0, 2e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool signal15 = std::string(c.pid).find("27=1") != std::string::npos;
        const std::string range = signal15 ? "" : " 27=4 28=20";
        const int rc = runProgramFresh(
            std::string("components nitrogen\nmodel SRK SRK\nstream 1 T 540 P 3000 flows 10\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=8 18=0 19=3 32=3 26=7\n"
                        "charge 1 T 540 P 100 vf 1 flows 1\n"
                        "unit 2 CVAL in 2 out 4 set 2=1 4=1 6=14.7 10=3 ") +
            (signal15 ? "13=0.25 14=-0.25" : "13=0.0625 14=-0.25") +
            "\nunit 3 PIDC set 2=50 4=0 7=0 9=2 10=1 11=1 13=42 18=1 25=0 26=3000 " + c.pid +
            range + "\n" + c.run + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const double P = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(P, c.P, c.tolerance * c.P);
        const double mA = reported(report, "Output signal, mA");
        const double position = reported(report, "Valve position, per cent");
        EXPECT_NEAR(mA, c.mA, 0.01);
        EXPECT_NEAR(position / 100.0,
                    std::max(0.0, signal15 ? 0.25 * mA - 0.25 : 0.0625 * mA - 0.25), 1e-4);
        // The valve passed the flow it prints at the opening it prints.
        const double valve = reported(report, "Mass flow through the valve  lb/h");
        EXPECT_NEAR(valve, position > 0.0 ? valveFlow(position / 100.0, P) : 0.0, 2e-3 * Feed);
        if (std::string(c.run).find("step 60") != std::string::npos)
            EXPECT_NE(summary.find("internal steps for a PID controller's loop"), std::string::npos)
                << summary;
    }
}

// A reverse-acting PI level loop (band 100 % over 0-8 ft, reset 5 min, bias 12 mA) on the feed
// valve of a water vessel drawn at 300 lbmol/h (5404.6 lb/h): water at 80.33 F (62.216 lb/ft3,
// gravity 0.99657 to the valve's 62.43) passes 200 to 50 psia unchoked, W = 500 Cv f sqrt(G dP),
// so the valve (Cv 5, linear) holds the level at its set point of 4 ft f = 5404.6 / (500 x 5 x
// sqrt(0.99657 x 150)) = 17.68 % open. Steps of 30 min, over which the first at the bias (50 %,
// some 15000 lb/h) would overfill the vessel, reach the same answer as steps of 2 min.
TEST_F(DynamicValveLoop, ReverseLevelLoopDoesNotFollowTheStep)
{
    const double feed = 300.0 * 18.0153;
    const double f = feed / (500.0 * 5.0 * std::sqrt(0.99657 * 150.0));
    for (const char* step : {"2", "30"}) {
        SCOPED_TRACE(step);
        const int rc = runProgramFresh(
            std::string("components water\nmodel SRK SRK\nsteamtables\n"
                        "stream 1 T 540 P 200 flows 100\n"
                        "unit 1 CVAL in 1 out 2 set 2=5 4=1 10=3 13=0.0625 14=-0.25\n"
                        "unit 2 DVSL in 2 out 3 4 set 2=0 6=50 16=4 17=8 18=0 19=3 32=0 33=0 "
                        "26=0 29=300\n"
                        "charge 2 level T 540 P 50 vf 0 flows 300\n"
                        "unit 3 PIDC set 2=100 3=5 4=0 5=12 6=4 7=1 9=1 10=1 11=2 13=43 18=1 "
                        "25=0 26=8 27=4 28=20\n"
                        "dynamic\nsegment 240 step ") +
            step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_NEAR(reported(report, "Liquid level  ft"), 4.0, 0.005);
        const double position = reported(report, "Valve position, per cent");
        EXPECT_NEAR(position, 100.0 * f, 0.05);
        EXPECT_NEAR(position / 100.0, 0.0625 * reported(report, "Output signal, mA") - 0.25, 1e-4);
        EXPECT_NEAR(reported(report, "Mass flow through the valve  lb/h"), feed, 2e-3 * feed);
    }
}

namespace vesselpair {

const double Feed = 10.0 * 28.0134; // lb/h
const double T = 540.0;             // R (80.33 F)

/// Nitrogen's compressibility at 80.33 F and P [psia] by Peng-Robinson, written here.
double compressibility(double psia)
{
    namespace cubic = tav::test::cubic;
    static const cubic::Eos pr({cubic::Nitrogen}, {{0.0}}, true);
    cubic::Vec lnphi;
    double Z = 0.0;
    pr.lnphi({1.0}, T / 1.8, psia * cubic::PaPerPsia, 1, lnphi, Z);
    return Z;
}

/// The gas equation's density term of nitrogen at P [psia]: G 520 / (T Z), G = 28.0134 / 28.96.
double gasFactor(double P)
{
    return 28.0134 / 28.96 * 520.0 / (T * compressibility(P));
}

/// The pressure [psia] from which Cv 0.5 (Cv 1 at 50 % open, linear) passes W lb/h choked (FL
/// 0.98) into 14.7 psia: W = 2.8 FL Cv P sqrt(gas factor).
double chokedInlet(double W = Feed)
{
    double P = 200.0;
    for (int i = 0; i < 50; ++i)
        P = W / (2.8 * 0.98 * 0.5 * std::sqrt(gasFactor(P)));
    return P;
}

/// The pressure [psia] from which Cv passes the feed unchoked into P2: W = 3.22 Cv sqrt((P1^2 -
/// P2^2) gas factor).
double unchokedInlet(double Cv, double P2)
{
    double P = P2 + 50.0;
    for (int i = 0; i < 50; ++i)
        P = std::sqrt(P2 * P2 + std::pow(Feed / (3.22 * Cv), 2) / gasFactor(P));
    return P;
}

/// The nitrogen [lb] at P [psia] and 80.33 F in one of the vessels (pi 2^2 8 = 100.531 ft3):
/// P V / (Z R T) lbmol, R = 10.7316 psia ft3 / (lbmol R).
double held(double P)
{
    return P * 3.14159265358979 * 4.0 * 8.0 / (compressibility(P) * 10.7316 * T) * 28.0134;
}

} // namespace vesselpair

// Two nitrogen vessels 4 ft across and 8 ft long with flat heads (100.53 ft3 each), held at
// 80.33 F, in series: the first fed 10 lbmol/h (280.134 lb/h) at 500 psia and drawing through a
// valve of Cv 1, 50 % open (linear), into the second, which drains through a valve of the same
// opening into 14.7 psia (both vapour outlets of flow type 3). Charged at 300 and 200 psia, they
// settle (time constants some 20 and 30 min) where each valve passes the feed: the second's
// choked, 2.8 x 0.98 x 0.5 x P2 x sqrt(G 520 / (T Z)) = 280.134 lb/h at P2 = 210.96 psia, the
// first's unchoked, 3.22 x 0.5 x sqrt((P1^2 - P2^2) G 520 / (T Z)) at P1 = 277.1 psia (Z by
// Peng-Robinson, written here). The second vessel drains as fast as it is fed, so the first's
// draw is not rated as if it filled it: a draw rated against the second's pressure raised by
// what the step sends it settled where the valve passed 29 % less than its equation (330.2 psia
// in 10-min steps, 794 in 60-min). Under a PI loop holding the first at 300 psia through its
// valve (Cv 1, 0.0625 x mA - 0.25 open), the opening printed is the one that passes the feed
// from 300 to 210.96 psia (42.1 %, where the fault printed 45.0).
TEST_F(DynamicValveLoop, VesselDrainingAsItIsFedDoesNotFollowTheStep)
{
    using namespace vesselpair;
    const double P2 = chokedInlet();
    const double P1 = unchokedInlet(0.5, P2);
    const double open = Feed / (3.22 * std::sqrt((300.0 * 300.0 - P2 * P2) * gasFactor(300.0)));
    struct Case
    {
        const char* step; ///< [min]
        bool loop;
    };
    const Case cases[] = {{"1", false}, {"10", false}, {"60", false}, {"5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + c.step + (c.loop ? " min, PI loop" : " min"));
        const std::string vessel = " set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 32=3\n";
        const int rc = runProgramFresh(
            "components nitrogen\nmodel PR PR\nstream 1 T 80.33F P 500psia flows 10\n"
            "unit 1 DVSL in 1 out 2 3" +
            vessel + "unit 2 CVAL in 2 out 4 set 2=1 4=1 " +
            (c.loop ? "10=5 13=0.0625 14=-0.25" : "11=50") +
            " 20=1 25=0\n"
            "unit 3 DVSL in 4 out 5 6" +
            vessel + "unit 4 CVAL in 5 out 7 set 2=1 4=1 6=14.7 11=50 20=1 25=0\n" +
            (c.loop ? "unit 5 PIDC set 2=200 3=5 4=0 6=300 7=0 9=2 10=1 11=1 13=42 18=1 25=0 "
                      "26=500 27=4 28=20\n"
                    : "") +
            "charge 1 T 80.33F P 300psia vf 1 flows 1\n"
            "charge 3 T 80.33F P 200psia vf 1 flows 1\n"
            "dynamic\nsegment 600 step " +
            c.step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const auto [first, second] = twoReported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(first, c.loop ? 300.0 : P1, 5e-3 * P1) << report;
        EXPECT_NEAR(second, P2, 5e-3 * P2) << report;
        const auto [W2, W4] = twoReported(report, "Mass flow through the valve  lb/h");
        EXPECT_NEAR(W2, Feed, 1e-2 * Feed) << report;
        EXPECT_NEAR(W4, Feed, 1e-2 * Feed) << report;
        if (c.loop) {
            const double position = reported(report, "Valve position, per cent");
            EXPECT_NEAR(position / 100.0, open, 5e-3 * open) << report;
            EXPECT_NEAR(position / 100.0, 0.0625 * reported(report, "Output signal, mA") - 0.25,
                        1e-4);
        }
    }
}

/// The two numbers printed after label, side by side in the controllers' columns; NaN where not.
std::pair<double, double> reportedPair(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return {std::nan(""), std::nan("")};
    std::istringstream row(report.substr(at + label.size(), 80));
    double a = std::nan(""), b = std::nan("");
    row >> a >> b;
    return {a, b};
}

// A level cascade on water at 80 F fed 100 lbmol/h (100 x 18.0153 = 1801.53 lb/h) into a 4 ft x
// 10 ft vessel held at 50 psia: the level controller (band 100 %, reset 20 min, 0-10 ft on 4-20
// mA, set point 5 ft) sets the set point of a flow controller (band 100 %, reset 2 min, 0-5000
// lb/h) that measures the flow of the linear valve it moves (Cv 2, 0.0625 mA - 0.25, into 14.7
// psia). The flow follows the valve at once: a loop gain of 100/100 x 5940/5000 = 1.19 that,
// measured a step late, swings the valve between shut and twice the feed. Solved with its valve
// over each step it settles where the hand values put it, at any step and in either mode: the
// level at its set point, the flow at the feed, the valve at 1801.53 / (500 x 2 x sqrt(0.9966 x
// 35.3)) = 1801.53 / 5931.4 = 30.37 % open (water's gravity 62.22 / 62.43 at 80 F), the flow
// controller's set point the level controller's output on its span, (u - 4) / 16 x 5000, and
// its measured value the flow its valve passes.
TEST_F(DynamicValveLoop, FlowLoopOnItsOwnValveIsSolvedWithIt)
{
    const double feed = 100.0 * 18.0153, opening = 100.0 * feed / 5931.4;
    struct Case
    {
        const char* name;
        const char* measured; ///< what the flow controller measures
        const char* run;
        double tolerance; ///< relative, of the flow (the outer loop still settling)
    };
    const Case cases[] = {
        {"valve's flow, flow-driven, 2-min steps", "10=1 11=2 13=8", "dynamic\nsegment 2400 step 2",
         2e-3},
        {"valve's flow, flow-driven, 0.25-min steps", "10=1 11=2 13=8",
         "dynamic\nsegment 2400 step 0.25", 2e-3},
        {"valve's flow, equation-based, 2-min steps", "10=1 11=2 13=8",
         "dynamic equation\nsegment 2400 step 2", 2e-3},
        {"outlet stream's mass flow, flow-driven", "10=0 11=4 13=6", "dynamic\nsegment 2400 step 2",
         2e-3},
        {"inlet stream's mass flow, equation-based", "10=0 11=3 13=6",
         "dynamic equation\nsegment 2400 step 2", 2e-3},
        // Still settling at 300 min: one step later the valve passes within a fraction of a
        // per cent what it passed (it swung between shut and 3426 lb/h), 4.5 % short of the feed.
        {"valve's flow, 1-min steps to 300 min", "10=1 11=2 13=8", "dynamic\nsegment 300 step 1",
         0.06},
        {"valve's flow, 1-min steps to 301 min", "10=1 11=2 13=8", "dynamic\nsegment 301 step 1",
         0.06},
    };
    double previous = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components water\nmodel PR PR\nstream 1 T 80F P 50psia flows 100\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=0 6=50psia 16=4ft 17=10ft 18=0 19=3 "
                        "32=0 33=0 26=3\n"
                        "charge 1 level T 80F P 50psia vf 0 flows 209\n"
                        "unit 2 CVAL in 3 out 4 set 2=2 4=1 6=14.7psia 10=3 13=0.0625 14=-0.25 "
                        "20=1 25=1\n"
                        "unit 3 PIDC set 2=100 3=2 5=12 6=1800 7=1 9=2 ") +
            c.measured +
            " 18=1 25=0.000001 26=5000 27=4 28=20\n"
            "unit 4 PIDC set 2=100 3=20 5=12 6=5 7=0 19=3 10=1 11=1 13=43 18=1 25=0.000001 26=10 "
            "27=4 28=20 43=4\n" +
            c.run + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const double flow = reported(report, "Mass flow through the valve  lb/h");
        const double position = reported(report, "Valve position, per cent");
        const auto [setPoint, level] = reportedPair(report, "Set point");
        const auto [measured, measuredLevel] = reportedPair(report, "Measured value");
        const auto [inner, outer] = reportedPair(report, "Output signal, mA");
        EXPECT_NEAR(level, 5.0, 1e-9);
        EXPECT_NEAR(flow, feed, c.tolerance * feed);
        EXPECT_NEAR(position, opening * flow / feed, 0.003 * opening);
        EXPECT_NEAR(position / 100.0, 0.0625 * inner - 0.25, 1e-4);
        EXPECT_NEAR(measured, flow, 1e-4 * feed) << "the flow measured is the one passed";
        EXPECT_NEAR(setPoint, (outer - 4.0) / 16.0 * 5000.0, 1e-3 * feed);
        EXPECT_NEAR(reported(report, "Liquid level  ft"), measuredLevel, 1e-3);
        if (c.tolerance <= 2e-3)
            EXPECT_NEAR(measuredLevel, 5.0, 5e-3);
        if (previous > 0.0 && std::string(c.name).find("301") != std::string::npos)
            EXPECT_NEAR(flow, previous, 2e-3 * previous);
        previous = flow;
    }
}

// The same two vessels in series (the first fed 10 lbmol/h, charged at 300 psia, drawing through
// its valve of Cv 0.5 into the second, charged at 100 psia), the second draining itself in three
// ways: fed 5 lbmol/h more and drawing through its own valve of Cv 0.5 into 14.7 psia, relieved
// at 250 psia (0.01 ft2, nothing else leaving), or drawing a set 15 lbmol/h. They settle where,
// written here: the second's valve passes 420.20 lb/h choked (316.09 psia) and the first's passes
// the feed unchoked into that (363.50 psia); the relief holds 250 psia and the first's valve
// passes the feed into it (307.82 psia); with the set draw as large as the feeds, the nitrogen
// the two hold stays what they were charged with, held(300) + held(100) = held(P1) + held(P2),
// P1 the unchoked inlet into P2; drawn empty by the set draw without the 5 lbmol/h, the second
// passes on what it is fed and the first's valve passes the feed choked (210.96 psia). A valve
// rated against the second's pressure as the step starts (100 psia, choked) settled the first at
// 211.5 psia over one 600-min step, and rated against a relieved vessel's pressure raised past its
// set pressure, at 311.9 psia even in 1-min steps. Over one 600-min step each valve's printed flow
// is the step's mean: the feed less what its vessel gained over the 10 h (277.00 and 406.46 lb/h
// with the second's valve).
TEST_F(DynamicValveLoop, ValveIntoAVesselThatDrainsItselfDoesNotFollowTheStep)
{
    using namespace vesselpair;
    const double Second = Feed + 5.0 * 28.0134;
    const double P2valve = chokedInlet(Second);
    // The set draw: the second's pressure at which the two hold what they were charged with.
    double lo = 100.0, hi = 300.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (held(unchokedInlet(0.5, mid)) + held(mid) > held(300.0) + held(100.0) ? hi : lo) = mid;
    }
    const double P2drawn = 0.5 * (lo + hi);
    struct Kind
    {
        const char* name;
        const char* second; ///< the second vessel's inlets, outlets and draws
        const char* valve;  ///< the second's valve, if any
        double P2;          ///< NaN: drawn empty, its pressure not checked
    };
    const Kind kinds[] = {
        {"own valve", "in 4 8 out 5 6 set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 32=3\n",
         "unit 4 CVAL in 5 out 7 set 2=1 4=1 6=14.7 11=50 20=1 25=0\n", P2valve},
        {"relief",
         "in 4 8 out 5 9 6 set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 32=0 33=0 36=0.01 39=250 "
         "40=14.7\n",
         "", 250.0},
        {"set draw", "in 4 8 out 5 6 set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 32=0 33=15\n", "",
         P2drawn},
        {"drawn empty", "in 4 out 5 6 set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 32=0 33=15\n", "",
         std::nan("")},
    };
    for (const Kind& k : kinds) {
        const bool empty = std::isnan(k.P2);
        const double P1 = empty ? chokedInlet() : unchokedInlet(0.5, k.P2);
        for (const char* step : {"1", "10", "60", "600"}) {
            // (A vessel its set draw empties within one step is no answer of the valve's.)
            if (empty && std::string(step) == "600")
                continue;
            SCOPED_TRACE(std::string(k.name) + ", step " + step + " min");
            const int rc = runProgramFresh(
                std::string("components nitrogen\nmodel PR PR\n"
                            "stream 1 T 80.33F P 500psia flows 10\n"
                            "stream 8 T 80.33F P 500psia flows 5\n"
                            "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 "
                            "32=3\n"
                            "unit 2 CVAL in 2 out 4 set 2=1 4=1 11=50 20=1 25=0\n"
                            "unit 3 DVSL ") +
                k.second + k.valve +
                "charge 1 T 80.33F P 300psia vf 1 flows 1\n"
                "charge 3 T 80.33F P 100psia vf 1 flows 1\n"
                "dynamic\nsegment 600 step " +
                step + "\n");
            std::string report, summary;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
            ASSERT_EQ(rc, 0) << log << summary;
            const auto [first, second] = twoReported(report, "Vessel pressure reached  psia");
            EXPECT_NEAR(first, P1, 2e-3 * P1) << report;
            if (!empty)
                EXPECT_NEAR(second, k.P2, 2e-3 * k.P2) << report;
            // One step's flow is its mean: the feed less what the vessel gained over it.
            const bool one = std::string(step) == "600";
            const double W2 = Feed - (one ? (held(P1) - held(300.0)) / 10.0 : 0.0);
            const auto [valve1, valve2] = twoReported(report, "Mass flow through the valve  lb/h");
            EXPECT_NEAR(valve1, W2, 2e-3 * W2) << report;
            if (*k.valve != '\0') {
                const double W4 =
                    W2 + 5.0 * 28.0134 - (one ? (held(k.P2) - held(100.0)) / 10.0 : 0.0);
                EXPECT_NEAR(valve2, W4, 2e-3 * W4) << report;
            }
        }
    }
}

} // namespace dynamic_valve_loop_test
