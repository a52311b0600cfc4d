// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pipes whose answers are judged as an outside reader would, written by tavjob and run by
/// "VQ5 /R": a flashing water line never reports a two-phase drop below its flow's as liquid (it
/// fails by name where its pressure runs out), method 1 follows the thermal mode where it takes
/// another method and holds the inlet's temperature, saying so, where it rates a gas, a shut-off
/// line prints the state it leaves, the inlet-pressure search meets its outlet, a choked line's
/// error of an SI job is in the job's units and a slurry line without solids takes Baker's method.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pipe_answer_judged_test {

class PipeAnswerJudgedJob : public tav::test::JobRun
{
protected:
    /// What the last run said: its output and the warnings of its summary file.
    std::string said() const
    {
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        return log + summary;
    }
};

constexpr double Pi = 3.14159265358979;

/// Churchill's explicit turbulent friction factor, 1/[2 log10((7/Re)^0.9 + 0.27 e/D)]^2.
double churchill(double Re, double relativeRoughness)
{
    const double a = 2.0 * std::log10(std::pow(7.0 / Re, 0.9) + 0.27 * relativeRoughness);
    return 1.0 / (a * a);
}

/// Darcy's drop [psi] of W lb/h of a fluid of rho lb/ft3 and mu cP over L ft of d in, roughness
/// 0.00015 ft: f (L/D) rho v^2 / 2gc, Re = 6.31 W / (d mu).
double darcyDrop(double W, double rho, double mu, double L, double d)
{
    const double A = Pi / 4.0 * (d / 12.0) * (d / 12.0);
    const double v = W / 3600.0 / rho / A;
    const double f = churchill(6.31 * W / (d * mu), 0.00015 / (d / 12.0));
    return f * L / (d / 12.0) * rho * v * v / (2.0 * 32.174) / 144.0;
}

/// The number that follows `after` in the log, NaN when it is not there.
double numberAfter(const std::string& log, const std::string& after)
{
    const std::size_t at = log.find(after);
    if (at == std::string::npos)
        return std::nan("");
    try {
        return std::stod(log.substr(at + after.size()));
    } catch (...) {
        return std::nan("");
    }
}

// Saturated water at 100 psia (327.8 F), 50000 lb/h, in a 2 in line of 300 ft. As liquid
// (specific volume 0.01774 ft3/lb, 56.37 lb/ft3, and 0.169 cP: Keenan et al., Steam Tables;
// IAPWS viscosity at 164.5 C) it loses, by Darcy with Churchill's factor (Re 9.3e5, f 0.0196),
// 27.3 psi; as it loses pressure it flashes, and a flow of two phases loses more to friction than
// its mass flow as liquid. Its vapour speeds it up until the line runs out of pressure within
// its 300 ft, or chokes: the line fails by name whichever two-phase method is asked. Rated in one
// segment on its inlet's liquid, it is the liquid's drop and the run says that its outlet holds
// vapour, or, where the line is marched in steps for its flashing, it fails as the marched line
// does.
TEST_F(PipeAnswerJudgedJob, FlashingWaterLineNeverDropsBelowItsLiquidAndRunsOutByName)
{
    const double liquid = darcyDrop(50000.0, 56.37, 0.169, 300.0, 2.0);
    ASSERT_NEAR(liquid, 27.3, 0.1) << "the hand drop";
    const std::string head = "components water\nmodel PR PR\nsteamtables\n"
                             "stream 1 T 327.8F P 100psia flows lb/h 50000\n"
                             "unit 1 PIPE in 1 out 2 set 3=2 5=300 6=0.00015 9=0 ";
    const std::string floor = "Error: pipe 1: its pressure falls below the allowed minimum";
    struct Case
    {
        const char* set;
        const char* said; ///< a warning the run gives on the way, or ""
    } const cases[] = {
        {"2=3 106=20", "Baker's method gave the two phases of segment "},
        {"2=6 106=20", ""},
        {"2=3 106=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const int status = runProgramFresh(head + c.set + "\n");
        if (std::string(c.set).find("106=1") != std::string::npos && status == 0) {
            EXPECT_NEAR(param(1, 11), liquid, 0.005 * liquid) << log;
            EXPECT_NE(said().find("the line is rated on its inlet's liquid, while its outlet holds "
                                  "vapour"),
                      std::string::npos)
                << said();
            continue;
        }
        ASSERT_EQ(status, 1) << log;
        // Run out of pressure, or choked (Baker's homogeneous two phases reach their sonic
        // speed): the place named lies within the line.
        const std::string chokes = "Error: pipe 1: the line chokes at ";
        double distance = numberAfter(log, chokes);
        if (std::isnan(distance)) {
            EXPECT_NE(log.find(floor), std::string::npos) << log;
            const std::size_t where = log.find(" ft from its inlet");
            ASSERT_NE(where, std::string::npos) << log;
            const std::size_t start = log.rfind(", ", where);
            ASSERT_NE(start, std::string::npos) << log;
            distance = numberAfter(log.substr(start), ", ");
        }
        EXPECT_GT(distance, 0.0) << log;
        EXPECT_LE(distance, 300.0) << log;
        if (*c.said != '\0')
            EXPECT_NE(said().find(c.said), std::string::npos) << said();
    }
}

// Method 1 given water (100000 lb/h at 80 F and 200 psia, 4 in, 1000 ft, level) takes the Darcy
// equation, prints method 2 and follows thermal mode 0: no heat, the enthalpy kept, the water
// warmed by its friction as dT = v dP (1 - T beta) / cp, with v = 0.016072 ft3/lb, beta = 1.49e-4
// 1/R and cp = 0.998 Btu/(lb F) (Keenan et al.; Perry's Table 2-305): 9.93 psi x 144 x 0.016072 /
// 778.17 x (1 - 539.67 x 1.49e-4) / 0.998 = 0.0272 F. Method 1 given methane (5490 lbmol/h at
// 60 F and 1000 psia, 12 in, 10 miles) is the isothermal gas equation in any thermal mode: it
// holds 60 F, says that mode 0 is not followed, and prints as its heat the enthalpy that holding
// the temperature takes, the change of an own Peng-Robinson methane's departure (Tc 190.56 K, Pc
// 4.599 MPa, w 0.011) between its end pressures.
TEST_F(PipeAnswerJudgedJob, MethodOneFollowsTheThermalModeOrSaysItHoldsTheTemperature)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\n"
                              "stream 1 T 80F P 200psia flows lb/h 100000\n"
                              "unit 1 PIPE in 1 out 2 set 2=1 3=4 5=1000 6=0.00015 9=0\n"),
              0)
        << log;
    EXPECT_EQ(param(1, 2), 2.0) << log;
    const double drop = param(1, 11);
    EXPECT_NEAR(drop, darcyDrop(100000.0, 62.22, 0.860, 1000.0, 4.0), 0.002 * drop);
    const double warming = drop * 144.0 * 0.016072 / 778.17 * (1.0 - 539.67 * 1.49e-4) / 0.998;
    EXPECT_NEAR(warming, 0.0272, 0.0005) << "the hand warming";
    EXPECT_NEAR(stream(2).temperature - stream(1).temperature, warming, 0.001) << log;
    EXPECT_NEAR(stream(2).enthalpy, stream(1).enthalpy, 1e-6 * std::fabs(stream(1).enthalpy));
    EXPECT_EQ(param(1, 109), 0.0) << log;

    ASSERT_EQ(runProgramFresh("components methane\nmodel PR PR\n"
                              "stream 1 T 60F P 1000psia flows lbmol/h 5490\n"
                              "unit 1 PIPE in 1 out 2 set 2=1 3=12 5=52800 6=0.00015 9=0 23=0\n"),
              0)
        << log;
    EXPECT_EQ(param(1, 2), 1.0) << log;
    EXPECT_NEAR(stream(2).temperature, stream(1).temperature, 1e-3) << log;
    EXPECT_NE(said().find("holds the line at its inlet's temperature: thermal mode 0 (parameter "
                          "23) is not followed"),
              std::string::npos)
        << said();
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{190.56, 4.599e6, 0.011, 16.043}}, {{0.0}}, true);
    const double T = 519.67 / 1.8;
    double H1 = 0, H2 = 0, S = 0, Z = 0;
    pr.departure({1.0}, T, 1000.0 * cubic::PaPerPsia, H1, S, Z);
    pr.departure({1.0}, T, stream(2).pressure * cubic::PaPerPsia, H2, S, Z);
    const double heat = 5490.0 * 453.59237 * (H2 - H1) / 1055.05585; // Btu/h
    EXPECT_GT(heat, 0.0);
    EXPECT_NEAR(param(1, 109), heat, 0.002 * heat) << log;
    // The heat pays for the kinetic energy the gas gains besides (107, on the level line).
    EXPECT_NEAR(stream(2).enthalpy - stream(1).enthalpy, param(1, 109) - param(1, 107), 1.0) << log;
}

// A shut-off line (167 = 4) of 4 in copies its inlet (200 psia) to its outlet: it prints no drop,
// its outlet's 200 psia and its 4 in; an inlet-pressure search (sizing 4) of a methane line,
// 5490 lbmol/h at 60 F in 12 in over 10 miles, meets the 900 psia given to well within a thousandth
// of a psi, from an inlet that the isothermal gas equation by hand puts at
// P1^2 = P2^2 + f (L/D) G^2 Z R T / (M gc), Z of the own Peng-Robinson methane at the mean
// pressure, f Churchill's at Re 3.6e6 (0.0130 cP).
TEST_F(PipeAnswerJudgedJob, ShutOffAndInletSearchPrintTheStateReached)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\n"
                              "stream 1 T 80F P 200psia flows lb/h 100000\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 3=4 5=1000 6=0.00015 9=0 167=4\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).pressure, 200.0, 1e-4);
    EXPECT_NEAR(param(1, 22), 200.0, 1e-4) << log;
    EXPECT_NEAR(param(1, 48), 4.0, 1e-5) << log;
    EXPECT_EQ(param(1, 11), 0.0) << log;

    ASSERT_EQ(runProgramFresh("components methane\nmodel PR PR\n"
                              "stream 1 T 60F P 1000psia flows lbmol/h 5490\n"
                              "stream 2 T 60F P 900psia flows lbmol/h 5490\n"
                              "unit 1 PIPE in 1 out 2 set 2=1 3=12 5=52800 6=0.00015 9=4 23=1\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).pressure, 900.0, 0.002) << log;
    EXPECT_NEAR(param(1, 22), 900.0, 0.002) << log;
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{190.56, 4.599e6, 0.011, 16.043}}, {{0.0}}, true);
    const double W = 5490.0 * 16.043, G = W / 3600.0 / (Pi / 4.0);
    const double f = churchill(6.31 * W / (12.0 * 0.0130), 0.00015);
    double P1 = 925.0;
    for (int k = 0; k < 20; ++k) {
        const double Pm = 2.0 / 3.0 * (P1 + 900.0 - P1 * 900.0 / (P1 + 900.0));
        double H = 0, S = 0, Z = 0;
        pr.departure({1.0}, 519.67 / 1.8, Pm * cubic::PaPerPsia, H, S, Z);
        const double squares = f * 52800.0 * G * G * Z * 1545.35 * 519.67 / (16.043 * 32.174);
        P1 = std::sqrt(900.0 * 900.0 + squares / (144.0 * 144.0));
    }
    EXPECT_NEAR(stream(1).pressure, P1, 0.0005 * P1) << log;
}

// An SI job's line that cannot pass its flow (n-hexane and n-octane, 60 and 40 kmol/h, at 150 C
// and 300 kPa in 150 mm over 2 km) fails naming the flow in kg/h, 60 x 86.175 + 40 x 114.229 =
// 9739.7, with the internal lb/h beside, and the sonic pressure in kPa. A slurry line without
// solids carrying two phases (methane and n-decane at 500 psia) is rated by Baker's method,
// printed as the method used, to the drop of the same line given Baker's method.
TEST_F(PipeAnswerJudgedJob, MessagesInTheJobsUnitsAndASlurryLineWithoutSolidsTakesBaker)
{
    ASSERT_EQ(runProgramFresh("components n-hexane n-octane\nmodel PR PR\nunits SI\n"
                              "stream 1 T 150C P 300kPa flows kmol/h 60 40\n"
                              "unit 1 PIPE in 1 out 2 set 2=3 3=150mm 5=2000m 6=0.05mm 7=30m "
                              "9=0 106=20 51=4\n"),
              1)
        << log;
    EXPECT_NEAR(numberAfter(log, "pipe 1: the line cannot pass the flow: "), 9739.7, 0.1) << log;
    EXPECT_NE(log.find(" kg/h ("), std::string::npos) << log;
    EXPECT_NE(log.find("lb/h) turns sonic at "), std::string::npos) << log;
    EXPECT_NE(log.find(" kPa ("), std::string::npos) << log;

    const std::string head = "components methane n-decane\nmodel PR PR\n"
                             "stream 1 T 100F P 500psia flows lbmol/h 100 100\n"
                             "unit 1 PIPE in 1 out 2 set 3=4 5=1000 6=0.00015 9=0 ";
    ASSERT_EQ(runProgramFresh(head + "2=3\n"), 0) << log;
    const double baker = param(1, 11);
    EXPECT_GT(baker, 0.0);
    ASSERT_EQ(runProgramFresh(head + "2=7\n"), 0) << log;
    EXPECT_EQ(param(1, 2), 3.0) << log;
    EXPECT_NEAR(param(1, 11), baker, 1e-5 * baker) << log;
    EXPECT_NE(said().find("method 7 (slurry) given no solids"), std::string::npos) << said();
}

// A nominal size given a schedule the table does not list for it is rated at the inside diameter
// interpolated between the size's listed schedules, which the run's warnings and the report name
// with the wall used. The steel pipe standard's outside diameters and walls: NPS 2 (2.375 in)
// schedule 80 wall 0.218 in (inside 1.939 in) and schedule 160 wall 0.344 in (1.687 in), so that
// schedule 100 takes 1.939 + (1.687 - 1.939) x 20 / 80 = 1.876 in, a wall of (2.375 - 1.876) / 2
// = 0.2495 in; NPS 3-1/2 (4.000 in) lists no schedule 160 and holds schedule 80's wall, 0.318 in
// (3.364 in). A schedule the size lists (NPS 2 schedule 80) is taken as it stands, unnamed. A
// stream's line sizing names the sizes it shows as the pipe does.
TEST_F(PipeAnswerJudgedJob, ScheduleASizeDoesNotListIsInterpolatedAndNamed)
{
    struct Case
    {
        const char *size, *schedule;
        double inside;     ///< the inside diameter used [in], by hand
        const char* named; ///< what the warning names; nullptr: no warning
    };
    const Case cases[] = {
        {"2", "100", 1.876,
         "nominal size 2 in does not list schedule 100: its inside diameter, 1.876 in, is "
         "interpolated between its schedules 80 and 160, a wall of 0.2495 in on its outside "
         "diameter of 2.375 in."},
        {"3.5", "160", 3.364,
         "nominal size 3.5 in does not list schedule 160: its inside diameter, 3.364 in, is held "
         "at its schedule 80, the nearest it lists, a wall of 0.318 in on its outside diameter of "
         "4 in."},
        {"2", "80", 1.939, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("NPS ") + c.size + " schedule " + c.schedule);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\n"
                                              "stream 1 T 80F P 100psia flows lb/h 20000\n"
                                              "unit 1 PIPE in 1 out 2 set 2=2 3=") +
                                  c.size + " 4=" + c.schedule + " 5=100 6=0.00015 7=0 9=0\n"),
                  0)
            << log;
        EXPECT_NEAR(param(1, 48), c.inside, 5e-4) << log;
        std::string report;
        (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
        if (!c.named) {
            EXPECT_EQ(said().find("does not list schedule"), std::string::npos) << said();
            EXPECT_EQ(unit(1).run_error, 0);
            continue;
        }
        EXPECT_NE(said().find(std::string("Warning: pipe 1: ") + c.named), std::string::npos)
            << said();
        EXPECT_NE(report.find(c.named), std::string::npos) << report;
        EXPECT_NE(report.find("pipe schedule not listed for its size"), std::string::npos);
    }
    // A stream's line sizing rated at NPS 2-1/2 (2.875 in) schedule 100, which lists schedules 80
    // (wall 0.276 in, 2.323 in inside) and 160 (0.375 in, 2.125 in): 2.323 - 0.198 x 20 / 80 =
    // 2.2735 in inside, a wall of 0.3008 in.
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\n"
                              "stream 1 T 80F P 100psia flows lb/h 20000\n"
                              "unit 1 HTXR in 1 out 2 set 4=90F\n"
                              "line 2 set 4=2.5 5=100 6=100 10=3\nreport show linesizing\n"),
              0)
        << log;
    const char* named =
        "Warning: stream 2: line sizing (Design): nominal size 2.5 in does not list "
        "schedule 100: its inside diameter, 2.2735 in, is interpolated between "
        "its schedules 80 and 160, a wall of 0.3008 in on its outside diameter of "
        "2.875 in.";
    std::string report;
    (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
    EXPECT_NE(said().find(named), std::string::npos) << said();
    EXPECT_NE(report.find(named), std::string::npos) << report;
}

} // namespace pipe_answer_judged_test
