// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Jobs written by tavjob and run by the program without a window ("VQ5 <job> /R") whose inputs
/// a unit could leave unused or a result it could misprint: a pipe's searches take the property
/// source its rating takes, an angle given gives the line its rise, a crystallizer's equation
/// keeps its mass, a split-only centrifuge prints the solids its cake takes, and a drop that
/// takes all of a unit's inlet pressure is named as such. The values are hand calculations
/// written here (Churchill's friction factor, the hydrostatic head, the mass balance).
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace given_inputs_used_job {

using GivenInputsUsedJob = tav::test::JobRun;

constexpr double Pi = 3.14159265358979;
constexpr double Gravity = 9.80665;     // m/s2
constexpr double KgPerLb = 0.45359237;  // kg
constexpr double MetrePerFt = 0.3048;   // m
constexpr double KpaPerPsi = 6.8947573; // kPa

/// Churchill's explicit turbulent form, 1/sqrt(f) = -2 log10((7/Re)^0.9 + 0.27 e/D), the
/// line's factor from Re 2500 (parameter 168 = 0).
double churchill(double Re, double eD)
{
    const double a = 2.0 * std::log10(std::pow(7.0 / Re, 0.9) + 0.27 * eD);
    return 1.0 / (a * a);
}

/// The Darcy frictional drop [kPa] of a liquid of density rho [kg/m3] and viscosity mu [Pa s]
/// at W [kg/h] through L [m] of line of inside diameter D [m] and roughness e [m].
double darcyDrop(double W, double rho, double mu, double D, double L, double e)
{
    const double m = W / 3600.0;
    const double v = m / rho / (Pi / 4.0 * D * D);
    const double Re = rho * v * D / mu;
    return churchill(Re, e / D) * L / D * rho * v * v / 2.0 / 1000.0;
}

// The water line of 1000 m rising 50 m, its properties given (property source 2): 50 lb/ft3
// (800.92 kg/m3) and 10 cP, not the stream's 998 kg/m3 and 1 cP. Rated (option 0), its inlet
// pressure found for the outlet's (4), its flow found between 3000 and 2000 kPa (5) and sized to
// a maximum velocity (6), each takes the given properties: the density printed is the given one,
// the elevation drop is rho g dz = 800.92 x 9.80665 x 50 = 392.72 kPa, and the friction is
// Churchill's at the Reynolds number of the given viscosity; the flow search's answer is the hand
// bisection's.
TEST_F(GivenInputsUsedJob, EveryPipeSearchTakesTheGivenProperties)
{
    const double rho = 50.0 * KgPerLb / std::pow(MetrePerFt, 3), mu = 0.010;
    ASSERT_NEAR(rho, 800.92, 0.01);
    const double L = 1000.0, dz = 50.0, e = 0.00015 * MetrePerFt;
    const double head = rho * Gravity * dz / 1000.0; // kPa
    EXPECT_NEAR(head, 392.72, 0.01);
    struct Case
    {
        int option;
        const char* given; ///< the flow and the pressure the option reads
    };
    const Case cases[] = {
        {0, "stream 1 T 20C P 3000kPa flows kg/h 50000\n"},
        {4, "stream 1 T 20C P 3000kPa flows kg/h 50000\n"},
        {5, "stream 1 T 20C P 3000kPa flows kg/h 50000\n"},
        {6, "stream 1 T 20C P 3000kPa flows kg/h 50000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("option " + std::to_string(c.option));
        const std::string job =
            std::string("components water\nmodel PR PR\nunits SI\n") + c.given +
            "unit 1 PIPE in 1 out 2 set 2=2 3=4in 5=1000m 6=0.00015 7=50m 9=" +
            std::to_string(c.option) +
            " 22=2000kPa 150=2 23=0 168=0 25=2 26=0 27=220462 28=0.1 29=50 30=0.01 31=10 32=72 "
            "33=440.6\n";
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        const double D = param(1, 48) * 0.0254;
        if (c.option == 6) {
            // Sized to the maximum velocity: Q = 50000 / 800.92 / 3600 = 0.017341 m3/s at the
            // given density, D = sqrt(4 Q / (pi v)).
            const double v = param(1, 150) * MetrePerFt;
            EXPECT_NEAR(D, std::sqrt(4.0 * 50000.0 / rho / 3600.0 / (Pi * v)), 1e-3 * D);
        } else {
            ASSERT_NEAR(D, 0.1016, 1e-4);
        }
        EXPECT_NEAR(param(1, 25), 2.0, 0.0) << "the property source the record keeps";
        EXPECT_NEAR(param(1, 16), 50.0, 1e-3) << "the density printed";
        EXPECT_NEAR(param(1, 20) * KpaPerPsi, head, 1e-3 * head);
        const double W = param(1, 165) * KgPerLb; // kg/h through the line
        const double Re = 4.0 * W / 3600.0 / (Pi * D * mu);
        EXPECT_NEAR(param(1, 13), Re, 1e-3 * Re);
        const double friction = darcyDrop(W, rho, mu, D, L, e);
        EXPECT_NEAR(param(1, 19) * KpaPerPsi, friction, 2e-3 * friction);
        const double pin = stream(1).pressure * KpaPerPsi, pout = stream(2).pressure * KpaPerPsi;
        if (c.option == 0 || c.option == 6) {
            EXPECT_NEAR(W, 50000.0, 0.5);
            EXPECT_NEAR(pout, 3000.0 - friction - head, 2.0);
        } else if (c.option == 4) {
            EXPECT_NEAR(W, 50000.0, 0.5);
            EXPECT_NEAR(pout, 2000.0, 0.1);
            EXPECT_NEAR(pin, 2000.0 + friction + head, 2.0);
        } else {
            // The flow whose friction takes the 1000 kPa less the head, by bisection.
            double lo = 1000.0, hi = 200000.0;
            for (int k = 0; k < 100; ++k) {
                const double mid = 0.5 * (lo + hi);
                (darcyDrop(mid, rho, mu, D, L, e) + head < 1000.0 ? lo : hi) = mid;
            }
            EXPECT_NEAR(lo, 55729.0, 5.0); // an outside check of the bisection itself
            EXPECT_NEAR(W, lo, 1e-3 * lo);
            EXPECT_NEAR(pin, 3000.0, 0.1);
            EXPECT_NEAR(pout, 2000.0, 0.5);
            EXPECT_NEAR(stream(1).total_flow * 18.0153 * KgPerLb, W, 1e-3 * W)
                << "the feed carries the flow found";
        }
    }
}

// Given phase flows (property source 1) do not move with the feed's flow, so no flow meets the
// line's end pressures: the search fails by name, and no warning names a replacement of the
// feed's flow that the stream table does not show.
TEST_F(GivenInputsUsedJob, AFlowSearchThatFindsNothingReplacesNothing)
{
    EXPECT_EQ(runProgramFresh("components water\nmodel PR PR\nunits SI\n"
                              "stream 1 T 20C P 3000kPa flows kg/h 50000\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 3=4in 5=1000m 6=0.00015 7=50m "
                              "9=5 22=2000kPa 23=0 168=0 25=1 26=0 27=220462 28=0.1 29=62.3 "
                              "30=0.01 31=1.0 32=72 33=440.6\n"),
              1)
        << log;
    EXPECT_NE(log.find("found no flow that meets its end pressures"), std::string::npos) << log;
    EXPECT_EQ(log.find("replaced the flow"), std::string::npos) << log;
    EXPECT_NEAR(stream(1).total_flow * 18.0153 * KgPerLb, 50000.0, 5.0);
}

// Elevation input 2 takes the rise from the angle (parameter 208) and the length: 2.8659
// degrees over 1000 m is 1000 sin(2.8659 deg) = 49.9985 m, whose head at the given 62.3 lb/ft3
// (997.95 kg/m3) is 997.95 x 9.80665 x 49.9985 = 489.32 kPa, the same as input 1 with the rise
// of 50 m given (asin(0.05) = 2.8660 deg). A rise given beside an angle that does not give it
// is refused by name, never replaced in silence; the rise a run writes back passes its rerun.
TEST_F(GivenInputsUsedJob, AnAngleGivenGivesTheLineItsRise)
{
    const double rho = 62.3 * KgPerLb / std::pow(MetrePerFt, 3);
    struct Case
    {
        const char* elevation;
        int exit;
        double rise;  ///< m
        double angle; ///< degrees
    };
    const Case cases[] = {
        {"208=2.8659 234=2", 0, 1000.0 * std::sin(2.8659 * Pi / 180.0), 2.8659},
        {"7=50m 234=1", 0, 50.0, std::asin(0.05) * 180.0 / Pi},
        {"7=50m 234=2", 4, 0.0, 0.0},
        {"7=50m 208=2 234=2", 4, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        const std::string job = std::string("components water\nmodel PR PR\nunits SI\n"
                                            "stream 1 T 20C P 3000kPa flows kg/h 100000\n"
                                            "unit 1 PIPE in 1 out 2 set 2=2 3=4in 5=1000m "
                                            "6=0.00015 ") +
                                c.elevation +
                                " 9=0 23=0 168=0 25=1 26=0 27=220462 28=0.1 29=62.3 30=0.01 "
                                "31=1.0 32=72 33=440.6\n";
        fresh();
        ASSERT_EQ(runProgram(job), c.exit) << log;
        if (c.exit != 0) {
            EXPECT_NE(log.find("parameter 7 \"Elevation change\""), std::string::npos) << log;
            EXPECT_NE(log.find("the angle (208) gives with 234 = 2"), std::string::npos) << log;
            continue;
        }
        EXPECT_NEAR(param(1, 7) * MetrePerFt, c.rise, 1e-3);
        EXPECT_NEAR(param(1, 208), c.angle, 1e-4);
        const double head = rho * Gravity * c.rise / 1000.0;
        EXPECT_NEAR(head, 489.3, 0.1);
        EXPECT_NEAR(param(1, 20) * KpaPerPsi, head, 1e-3 * head);
        const double pout = stream(2).pressure * KpaPerPsi;
        EXPECT_NEAR(pout, 3000.0 - (param(1, 19) + param(1, 20)) * KpaPerPsi, 0.1);
        // The job as the run left it runs again: its rise is the angle's.
        EXPECT_EQ(rerun(), 0) << log;
        EXPECT_NEAR(param(1, 20) * KpaPerPsi, head, 1e-3 * head);
    }
}

// A crystallizer's equation whose coefficients make or lose mass is refused by name before the
// unit calculates: naphthalene (C10H8, 10 x 12.011 + 8 x 1.008 = 128.174) turned mole for mole
// into NaCl(s) (22.990 + 35.453 = 58.443) would lose 54 % of the mass it moves; with a mole of
// water besides, 146.189 would make 58.443. Its outlets are not calculated.
TEST_F(GivenInputsUsedJob, ACrystallizersEquationKeepsItsMass)
{
    struct Case
    {
        const char* terms;
        double used, made; ///< lb a mole of reaction
    };
    const Case cases[] = {
        {"11=-1 12=2 13=1 14=3", 128.174, 58.443},
        {"11=-1 12=2 13=-1 14=1 15=1 16=3", 128.174 + 18.015, 58.443},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terms);
        ASSERT_EQ(runProgramFresh(std::string("components water naphthalene NaCl(s)\n"
                                              "solids NaCl(s)\nmodel 3 3\nunits SI\n"
                                              "stream 1 T 80C P 101.325kPa flows kg/h 1000 800 "
                                              "0\n"
                                              "unit 1 CRYS in 1 out 2 3 set 2=0 3=20C "
                                              "6=101.325kPa 7=0 ") +
                                  c.terms + " 21=0C 22=20C 23=80C 26=0.01 27=0.02 28=0.1\n"),
                  1)
            << log;
        const std::size_t at = log.find("Error: crystallizer 1: its equation");
        ASSERT_NE(at, std::string::npos) << log;
        double used = 0.0, made = 0.0;
        ASSERT_EQ(std::sscanf(log.c_str() + log.find("uses ", at),
                              "uses %lf lb of its reactants a mole of reaction and makes %lf",
                              &used, &made),
                  2)
            << log;
        EXPECT_NEAR(used, c.used, 1e-3 * c.used);
        EXPECT_NEAR(made, c.made, 1e-3 * c.made);
        EXPECT_NE(log.find("does not keep its mass; not calculated"), std::string::npos);
        EXPECT_EQ(stream(3).total_flow, 0.0f) << "no outlet calculated";
    }
}

// A centrifuge that only splits (calculation 2) prints as its solid mass flow the solids its
// cake takes: all 100 kg/h with none passing (parameter 8 = 0), 75 kg/h with a quarter passing
// to the filtrate; the cake stream carries the same.
TEST_F(GivenInputsUsedJob, ASplitOnlyCentrifugePrintsTheSolidsOfItsCake)
{
    constexpr double SaltMw = 22.98977 + 35.453;
    struct Case
    {
        const char* passing;
        double cake; ///< kg/h of solids
    };
    const Case cases[] = {{"8=0", 100.0}, {"8=0.25", 75.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passing);
        ASSERT_EQ(runProgramFresh(std::string("components water NaCl(s)\nsolids NaCl(s)\n"
                                              "model 3 3\nunits SI\n"
                                              "stream 1 T 25C P 200kPa flows kg/h 1000 100\n"
                                              "unit 1 CFUG in 1 out 2 3 set 2=2 ") +
                                  c.passing + " 12=0.5\n"),
                  0)
            << log;
        EXPECT_NEAR(param(1, 27) * KgPerLb, c.cake, 1e-3 * c.cake);
        EXPECT_NEAR(stream(3).comp_flow[1] * KgPerLb * SaltMw, c.cake, 2e-3 * c.cake);
        EXPECT_NEAR((stream(2).comp_flow[1] + stream(3).comp_flow[1]) * KgPerLb * SaltMw, 100.0,
                    0.2);
    }
}

// A hydrocyclone, venturi scrubber, gas cyclone, precipitator or dryer whose pressure drop takes
// all of its inlet's pressure has no outlet state: it fails by name, saying so, not with a flash
// that did not converge, and the venturi's design names no replacement of its liquid feed's flow
// that the run does not make. 14.6 m3/h of 50 % slurry through one 0.05 m cyclone drops some 20 MPa
// (the 0.05 m case rated at 54 kPa for 20 cyclones, times 20^2); the venturi's design for 0.999999
// asks for over 100 times its liquid, some 360 kPa against 110 kPa; 2.8 m3/s of gas through one
// 0.05 m gas cyclone enters at over 1000 m/s; a precipitator is given a drop of 250 kPa.
TEST_F(GivenInputsUsedJob, ADropAboveTheInletPressureIsNamed)
{
    struct Case
    {
        const char* job;
        const char* unit;
        double inlet; ///< kPa
    };
    const Case cases[] = {
        {"components water NaCl(s)\nsolids NaCl(s)\nsizes 1 2 5 10 20 50\nmodel 3 3\nunits SI\n"
         "stream 1 T 25C P 400kPa flows kg/h 10000 10000\n"
         "psd 1 NaCl(s) 0.1 0.1 0.2 0.2 0.2 0.2\n"
         "unit 1 HCYC in 1 out 2 3 set 2=0 3=1 10=0.05m 11=1 16=10 17=0.05\n",
         "Error: hydrocyclone 1: its pressure drop, ", 400.0},
        {"components nitrogen water NaCl(s)\nsolids NaCl(s)\nsizes 1 2 5 10 20 50\nmodel 3 3\n"
         "units SI\nstream 1 T 40C P 110kPa flows kg/h 10000 0 0.001\n"
         "psd 1 NaCl(s) 0.5 0.5 0 0 0 0\nstream 2 T 25C P 110kPa flows kg/h 0 20000 0\n"
         "unit 1 VSCR in 1 2 out 3 4 set 2=1 4=0.3m 6=0.999999\n",
         "Error: venturi scrubber 1: its pressure drop, ", 110.0},
        {"components nitrogen water NaCl(s)\nsolids NaCl(s)\nsizes 1 2 5 10 20 50\nmodel 3 3\n"
         "units SI\nstream 1 T 40C P 110kPa flows kg/h 10000 0 10\n"
         "psd 1 NaCl(s) 0.1 0.1 0.2 0.2 0.2 0.2\n"
         "unit 1 CYCL in 1 out 2 3 set 2=0 9=0.05m 10=1\n",
         "Error: cyclone 1: its pressure drop, ", 110.0},
        {"components nitrogen water NaCl(s)\nsolids NaCl(s)\nsizes 1 2 5 10 20 50\nmodel 3 3\n"
         "units SI\nstream 1 T 40C P 110kPa flows kg/h 10000 0 10\n"
         "psd 1 NaCl(s) 0.1 0.1 0.2 0.2 0.2 0.2\n"
         "unit 1 ESPT in 1 out 2 3 set 5=100m2 6=1 7=1 9=250kPa\n",
         "Error: precipitator 1: its pressure drop, ", 110.0},
        {"components nitrogen water adipic_acid\nsolids adipic_acid\nmodel PR PR\nunits SI\n"
         "stream 1 T 60F P 137.9kPa flows lbmol/h 0 5 10\n"
         "stream 2 T 400F P 137.9kPa flows lbmol/h 100 0 0\n"
         "unit 1 DRYE in 2 1 out 3 4 set 2=1 5=559.67 3=0.02 7=300kPa\n",
         "Error: dryer 1: its pressure drop, ", 137.9},
        {"components water NaCl(s)\nsolids NaCl(s)\nmodel PR PR\nunits SI\n"
         "stream 1 T 25C P 200kPa flows kg/h 10000 1000\n"
         "unit 1 FLTR in 1 out 2 3 set 2=2 4=500kPa 8=0 12=0.3\n",
         "Error: filter 1: its pressure drop, ", 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_EQ(runProgramFresh(c.job), 1) << log;
        const std::size_t at = log.find(c.unit);
        ASSERT_NE(at, std::string::npos) << log;
        double drop = 0.0;
        ASSERT_EQ(std::sscanf(log.c_str() + at + std::string(c.unit).size(), "%lf kPa", &drop), 1);
        EXPECT_GT(drop, 2.0 * c.inlet);
        EXPECT_NE(log.find("is not below its inlet's pressure", at), std::string::npos) << log;
        EXPECT_EQ(log.find("flash did not converge"), std::string::npos) << log;
        EXPECT_EQ(log.find("replaced the flow"), std::string::npos) << log;
    }
}

} // namespace given_inputs_used_job
