// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Feedback controllers that start, or step, where the measured value does not respond to the
/// adjusted variable (a liquid throttled above its boiling pressure, a boiling liquid heated),
/// run as a user's batch run does (tavjob, then "VQ5 /R"): each choice of parameter 28 (0 give up
/// the direction, 1 step up when the error is positive, other step down when it is positive)
/// acts as it says, a reachable target is reached within the tolerance and printed beside the
/// set point, and a search that fails names the flat slope, not a limit it never met.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace controllerflatslope {

/// The number printed after `label` in the first row that starts with it; NaN when there is none
/// or the row reads no number.
double rowValue(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    const std::string rest = text.substr(at + label.size(), 40);
    const std::size_t digit = rest.find_first_of("-0123456789");
    if (digit == std::string::npos || rest.compare(0, digit, std::string(digit, ' ')) != 0)
        return std::nan("");
    return std::stod(rest.substr(digit));
}

class ControllerFlatSlopeJob : public tav::test::JobRun
{
protected:
    std::string file(const std::string& name)
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
        return text;
    }
    /// The adjusted values of the controller's convergence plot, in the order tried.
    std::vector<double> plotted(short controller)
    {
        std::istringstream in(file("CONT" + std::to_string(controller) + ".XY"));
        std::string line;
        for (int k = 0; k < 5 && std::getline(in, line); ++k) {
        }
        std::vector<double> xs;
        double x = 0.0, e = 0.0;
        while (in >> x >> e)
            xs.push_back(x);
        return xs;
    }
    /// The controller's table of the report.
    std::string controllerTable()
    {
        const std::string doc = file("HEAT.doc");
        const std::size_t at = doc.find("CONTROLLER RESULTS");
        return at == std::string::npos ? std::string() : doc.substr(at, 2000);
    }
};

constexpr double RankineOfCelsius(double c)
{
    return (c + 273.15) * 1.8;
}

constexpr double KpaPerPsi = 6.894757;

// 1000 kg/h of water at 150 C and 1000 kPa through a valve, whose outlet pressure (parameter 2,
// given 500 kPa) the controller adjusts, between 1 and 145 psia (6.89 to 999.7 kPa) or without
// limits, so that the outlet is at 600 R (60.1833 C). Above 476 kPa (the saturation pressure at 150
// C) the outlet stays liquid at about 150 C: the start lies on that plateau, where the temperature
// moves by about 0.1 K over the whole range (the liquid's throttling effect). Outside values (steam
// tables): the target is the saturation pressure at 60.18 C, 20.12 kPa (19.95 kPa at 60 C, 25.04
// kPa at 65 C), with the vapour fraction of the throttled liquid x = (h_f(150 C) - h_f(60.18 C)) /
// h_fg(60.18 C) = (632.18 - 251.93) / 2357.3 = 0.1613.
// - 28=2 steps down on a positive error: its second trial is the lower limit, 1 psia;
// - 28=1 steps up on a positive error: its second trial is the upper limit, 145 psia, from where
//   its wider trials find the slope;
// - 28=0 takes no direction: its trials widen until one finds the slope;
// - 28=2 without limits: its step down halves the pressure (a step of the whole value would
//   give the valve an outlet pressure of 0, "not given"), and none of its steps reaches 0.
// Each reaches the target within the tolerance 0.001 of 600 R (0.6 R) and prints the set point,
// the value reached and the tolerance.
TEST_F(ControllerFlatSlopeJob, AValveStartedAboveTheBoilingPressureReachesItsTarget)
{
    struct Case
    {
        const char* flat;
        double second; ///< the second value tried, psia (0: not checked)
    } const cases[] = {
        {"5=1 6=145 28=2", 1.0},
        {"5=1 6=145 28=1", 145.0},
        {"5=1 6=145 28=0", 0.0},
        {"28=2", 0.5 * 500.0 / KpaPerPsi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flat);
        ASSERT_EQ(runProgramFresh(std::string("units SI\nmodel SRK SRK\ncomponents water\n"
                                              "stream 1 T 150C P 1000kPa flows kg/h 1000\n"
                                              "unit 1 VALV in 1 out 2 set 2=500kPa\n"
                                              "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=1 "
                                              "10=0 11=2 17=600 ") +
                                  c.flat + "\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(2).run_error, 0) << log;
        EXPECT_EQ(log.find("beyond the adjusted variable's limit"), std::string::npos) << log;
        EXPECT_NEAR(stream(2).temperature, 600.0, 0.6) << log;
        EXPECT_NEAR(stream(2).pressure * KpaPerPsi, 20.12, 0.4) << log;
        EXPECT_NEAR(param(1, 2) * KpaPerPsi, 20.12, 0.4);
        EXPECT_NEAR(stream(2).vapor_fraction, 0.1613, 0.005);
        const std::vector<double> xs = plotted(2);
        ASSERT_GE(xs.size(), 2u);
        EXPECT_NEAR(xs[0], 500.0 / KpaPerPsi, 1e-3) << "the search starts from the value given";
        if (c.second > 0.0)
            EXPECT_NEAR(xs[1], c.second, 1e-3) << "the direction parameter 28 asks";
        const std::string table = controllerTable();
        EXPECT_NEAR(rowValue(table, "Setpoint used  C"), 60.1833, 1e-3) << table;
        EXPECT_NEAR(rowValue(table, "Measured value reached  C"), 60.1833, 0.6 / 1.8) << table;
        EXPECT_NEAR(rowValue(table, "Convergence tolerance"), 0.001, 1e-6) << table;
    }
}

// The same start without limits (parameters 5 and 6 are 0) and with 28=0: every trial about
// 500 kPa that the valve can take (up to its 1000 kPa inlet) finds the outlet liquid at 150 C,
// and no bisection is possible without limits. The controller fails naming the flat slope and
// parameter 28, not a limit; the valve keeps the 500 kPa given; the report prints the set point
// the search aimed at, 600 R = 60.1833 C, beside the value it reached, about 150 C.
TEST_F(ControllerFlatSlopeJob, AFlatSlopeWithNoDirectionAndNoLimitsFailsByName)
{
    EXPECT_NE(runProgramFresh("units SI\nmodel SRK SRK\ncomponents water\n"
                              "stream 1 T 150C P 1000kPa flows kg/h 1000\n"
                              "unit 1 VALV in 1 out 2 set 2=500kPa\n"
                              "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=1 10=0 11=2 17=600 28=0\n"),
              0)
        << log;
    EXPECT_EQ(+unit(2).run_error, -3273) << log;
    EXPECT_NE(log.find("controller 2: its measured value moved by less than its tolerance over "
                       "trials of its adjusted variable from 500 kPa"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("(a flat slope), and parameter 28 is 0"), std::string::npos) << log;
    EXPECT_NE(log.find("give no range to bisect"), std::string::npos) << log;
    EXPECT_EQ(log.find("beyond the adjusted variable's limit"), std::string::npos) << log;
    EXPECT_NEAR(param(1, 2) * KpaPerPsi, 500.0, 0.01) << "the value given";
    const std::string table = controllerTable();
    EXPECT_NEAR(rowValue(table, "Setpoint used  C"), 60.1833, 1e-3) << table;
    EXPECT_NEAR(rowValue(table, "Measured value reached  C"), 150.0, 0.5) << table;
}

// 1000 kg/h of water at 20 C and 1 atm heated by a duty (parameter 9, given 300 kW) that the
// controller adjusts between 1e5 and 5e6 Btu/h (29.3 to 1465 kW) so that the outlet is at 150 C.
// 300 kW boils part of the water at 100 C (liquid heating takes 93 kW, boiling it all 720 kW):
// the outlet temperature does not move with the duty there.
// Outside value (steam tables): Q = 1000 kg/h x (h(150 C, 1 atm) - h_f(20 C)) =
// (2776.2 - 83.9) kJ/kg / 3.6 = 747.9 kW (2.552e6 Btu/h).
// - 28=2 steps up on the negative error: its second trial doubles the duty (2.047e6 Btu/h);
// - 28=1 steps down on it (to the lower limit), where the liquid's slope leads back to the
//   plateau; the search ends by bisection between the limits, whose points alone the plot
//   then holds;
// - 28=0: the widened trials find the slope.
TEST_F(ControllerFlatSlopeJob, AHeaterStartedOnItsBoilingPlateauReachesItsTarget)
{
    const double given = 300.0 * 3412.142; // Btu/h
    struct Case
    {
        const char* flat;
        double second; ///< Btu/h (0: not checked)
        bool plotFromStart;
    } const cases[] = {
        {"28=2", 2.0 * given, true},
        {"28=1", 0.0, false},
        {"28=0", 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flat);
        ASSERT_EQ(runProgramFresh(std::string("units SI\nmodel SRK SRK\ncomponents water\n"
                                              "stream 1 T 20C P 101.325kPa flows kg/h 1000\n"
                                              "unit 1 HTXR in 1 out 2 set 9=300kW\n"
                                              "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 5=1e5 "
                                              "6=5e6 8=1 10=0 11=2 17=761.67 ") +
                                  c.flat + "\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(2).run_error, 0) << log;
        EXPECT_NEAR(stream(2).temperature, RankineOfCelsius(150.0), 0.762) << log;
        EXPECT_NEAR(param(1, 9) / 3412.142, 747.9, 7.5) << log;
        EXPECT_NEAR(stream(2).vapor_fraction, 1.0, 1e-6);
        const std::vector<double> xs = plotted(2);
        ASSERT_GE(xs.size(), 2u);
        if (c.plotFromStart)
            EXPECT_NEAR(xs[0], given, 1e-4 * given);
        if (c.second > 0.0)
            EXPECT_NEAR(xs[1], c.second, 1e-4 * c.second) << "the direction parameter 28 asks";
        const std::string table = controllerTable();
        EXPECT_NEAR(rowValue(table, "Setpoint used  C"), 150.0, 1e-3) << table;
        EXPECT_NEAR(rowValue(table, "Measured value reached  C"), 150.0, 0.762 / 1.8) << table;
    }
}

// A rotary filter (calculation 0, its area, parameter 5, given 3 ft2) takes the liquid of a drum
// that flashes brine from 350 F and 200 psia to 14.7 psia; a controller adjusts the area so that
// the filter's pressure drop (parameter 4) is 5 psi. At 3 ft2 the drop would pass the 14.7 psia
// of its feed: the filter fails there, so the start measures nothing. The search starts where
// the filter runs and reaches the area of 5 psi. Outside value: without a medium resistance the
// filtrate a cycle takes is A sqrt(2 dP ...), so at a fixed feed the drop goes as 1/A^2; the
// filter run alone at 10 ft2 (its drop d10) then needs A = 10 ft2 x sqrt(d10 / 5 psi), 6.874 ft2
// (a Kozeny-Carman estimate of the cake gives 7.1 ft2). With limits of 0.5 and 4 ft2 every value
// fails the filter (the drop passes 14.7 psia below about 4.01 ft2): the controller fails,
// naming its start, the unit and the limits it tried between.
TEST_F(ControllerFlatSlopeJob, AControllerWhoseStartFailsItsUnitStartsWhereTheUnitRuns)
{
    const std::string head = "components water NaCl(s)\nsolids NaCl(s)\nmodel PR PR\nsteamtables\n"
                             "stream 1 T 350F P 200psia flows 100 5\n"
                             "unit 1 VALV in 1 out 2 set 2=14.7\n"
                             "unit 2 FLAS in 2 out 3 4 set 2=0\n";
    const std::string filter = "unit 3 FLTR in 4 out 5 6 set 2=0 3=0 4=1 8=0.01 12=0.3 ";
    ASSERT_EQ(runProgramFresh(head + filter + "5=10\n"), 0) << log;
    const double d10 = param(3, 4);
    ASSERT_GT(d10, 1.0);
    ASSERT_LT(d10, 5.0);
    const double area = 10.0 * std::sqrt(d10 / 5.0);
    EXPECT_NEAR(area, 6.874, 0.01);
    struct Case
    {
        const char* limits;
        bool reached;
    } const cases[] = {{"5=0.5 6=100", true}, {"5=4 6=100", true}, {"5=0.5 6=4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits);
        const int exit =
            runProgramFresh(head + filter + "5=3\nunit 4 CONT in 5 out 7 set 2=2 3=5 4=3 " +
                            c.limits + " 8=4 10=1 11=3 17=5 24=0.0001\n");
        if (c.reached) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_EQ(+unit(4).run_error, 0) << log;
            EXPECT_NEAR(param(3, 5), area, 0.005 * area) << log;
            EXPECT_NEAR(param(3, 4), 5.0, 5e-4) << log;
        } else {
            EXPECT_NE(exit, 0) << log;
            EXPECT_NE(log.find("controller 4: its adjusted variable's start, 3 ft2, fails unit 3, "
                               "which it recalculates, and so does every value it tried between "
                               "its limits 0.5 ft2 and 4 ft2"),
                      std::string::npos)
                << log;
            EXPECT_NEAR(param(3, 5), 3.0, 1e-6) << "the area given";
        }
    }
}

// 100 lbmol/h of water at 327.8 F and 100 lbmol/h at 60 F, both at 100 psia, mixed at an outlet
// pressure (given 90 psia) that the controller adjusts between 5 and 99 psia so that the outlet
// is at 250 F. Outside values (steam tables): the hot feed is liquid (saturated at 327.82 F), so
// the mixture holds h = (298.4 + 28.1) / 2 = 163.2 Btu/lb: liquid at about 195 F above 10.5 psia
// (a plateau), boiling at 162.18 F at 5 psia. No pressure gives 250 F: the controller fails,
// saying that the measured value at both limits lies on one side of the set point, not that the
// target lies beyond one of them; the mixer keeps the 90 psia given.
TEST_F(ControllerFlatSlopeJob, ATargetThatNoValueReachesIsNamedByTheValuesAtTheLimits)
{
    EXPECT_NE(runProgramFresh("components water\nmodel PR PR\nsteamtables\n"
                              "stream 1 T 327.8F P 100psia flows 100\n"
                              "stream 2 T 60F P 100psia flows 100\n"
                              "unit 1 MIXE in 1 2 out 3 set 2=90\n"
                              "unit 2 CONT in 3 out 4 set 2=2 3=2 4=1 5=5 6=99 8=1 10=0 11=3 "
                              "17=709.67 24=0.0001\n"),
              0)
        << log;
    EXPECT_EQ(log.find("beyond the adjusted variable's limit"), std::string::npos) << log;
    const std::size_t at = log.find("controller 2 stopped at its limit of 20 iterations");
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t low = log.find("the measured value is ", at);
    ASSERT_NE(low, std::string::npos) << log;
    const double atLow = std::stod(log.substr(low + 22, 12));
    EXPECT_NEAR(atLow, 162.18, 0.3) << log;
    const std::size_t high = log.find(" at 5 psia and ", low);
    ASSERT_NE(high, std::string::npos) << log;
    EXPECT_NEAR(std::stod(log.substr(high + 15, 12)), 195.0, 1.5) << log;
    EXPECT_NE(log.find("at 99 psia, both on one side of the set point 250 F", high),
              std::string::npos)
        << log;
    EXPECT_NEAR(param(1, 2), 90.0, 1e-4) << "the pressure given";
}

// A control valve (Cv 10, equal percentage of rangeability 10, the defaults) on 10 000 kg/h of
// water at 20 C from 500 to 200 kPa, given the opening 50 %. What tavjob says of the opening
// (parameter 11) is true of the valve's mode (parameter 20): only where the valve finds or sets
// it does tavjob say the run replaces it; where it reads it, the report prints the value given.
// Hand calculation for a liquid: Q = Cv f sqrt(dP / SG) with f = 10^(opening/100 - 1), dP =
// 300 kPa = 43.511 psi, SG = 998.2 / 999.0 = 0.9992: at 50 % f = 0.31623 and Q = 20.868 gal/min
// = 4.7395 m3/h = 4731 kg/h; 10 000 kg/h needs f = 0.66841, an opening of 82.50 %.
// - mode 0 (the opening found for the flow): replaced; the report prints 82.50 %;
// - mode 1 (the flow found for the opening): read; the valve passes 4731 kg/h at 50 %;
// - mode 2 (the outlet pressure found for the flow): read; 10 000 kg/h at 50 % would take a
//   drop of 300 kPa x (10000 / 4731)^2 = 1340 kPa, more than the 500 kPa of its feed: the valve
//   fails by name and its report still prints the 50 % given;
// - mode 1 with the opening overridden closed (parameter 37 = 2): replaced (tavjob only).
TEST_F(ControllerFlatSlopeJob, AControlValveSaysItsOpeningIsReplacedOnlyWhereItIs)
{
    struct Case
    {
        const char* set;
        bool replaced;
        bool run;
        int exit;
        double opening;  ///< per cent printed
        double massFlow; ///< kg/h through the valve (0: not checked)
    } const cases[] = {
        {"20=0", true, true, 0, 82.50, 10000.0},
        {"20=1", false, true, 0, 50.0, 4731.0},
        {"20=2", false, true, 1, 50.0, 0.0},
        {"20=1 37=2", true, false, 0, 0.0, 0.0},
    };
    const std::string said = "parameter 11 \"Valve position, per cent\" is 50: a result the unit "
                             "calculates in its modes; the run replaces it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const std::string job = std::string("units SI\nmodel SRK SRK\ncomponents water\n"
                                            "stream 1 T 20C P 500kPa flows kg/h 10000\n"
                                            "unit 1 CVAL in 1 out 2 set 2=10 6=200kPa 11=50 ") +
                                c.set + "\n";
        std::string words;
        if (c.run) {
            EXPECT_EQ(runProgramFresh(job), c.exit) << log;
        } else {
            open(job);
        }
        tav::readFile(home.path() + "/tavjob.log", words);
        EXPECT_EQ(words.find(said) != std::string::npos, c.replaced) << words;
        if (!c.run)
            continue;
        const std::string doc = file("HEAT.doc");
        const std::size_t at = doc.find("CONTROL VALVE RESULTS");
        ASSERT_NE(at, std::string::npos) << doc;
        const std::string table = doc.substr(at, 1500);
        EXPECT_NEAR(rowValue(table, "Valve position, per cent"), c.opening, 0.2) << table;
        if (c.massFlow > 0.0)
            EXPECT_NEAR(stream(2).total_flow * 18.01528 * 0.45359237, c.massFlow,
                        5e-3 * c.massFlow);
    }
}

// A PID controller's data-check warnings of a parameter left at 0 say what the controller does
// with it: the set point (parameter 6) becomes the measured value at the start; inactive in
// dynamic runs (parameter 18) it measures there and holds its output. The heater's outlet
// (20 C water heated by 100 kW at 10 000 kg/h: 20 + 100 / (10000 / 3600 x 4.18) = 28.6 C) is the
// value measured, which the report prints.
TEST_F(ControllerFlatSlopeJob, APidControllerSaysWhatItDoesWithAParameterLeftAtZero)
{
    ASSERT_EQ(runProgramFresh("units SI\nmodel SRK SRK\ncomponents water\n"
                              "stream 1 T 20C P 500kPa flows kg/h 10000\n"
                              "unit 1 HTXR in 1 out 2 set 9=100kW\n"
                              "unit 2 PIDC in 2 out 3 set 27=4 28=20 2=100 10=0 11=2 13=1 18=0\n"),
              0)
        << log;
    EXPECT_NE(log.find("Warning: unit 2 (PIDC) parameter 18 \"controller active in dynamic runs "
                       "(0 off)\" is 0: in dynamic runs it measures and holds its output."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Warning: unit 2 (PIDC) parameter 6 \"Set point\" is 0: the set point is "
                       "the measured value at the start."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(": it is 0."), std::string::npos) << log;
    EXPECT_NEAR(stream(2).temperature, RankineOfCelsius(28.61), 0.1 * 1.8) << log;
    EXPECT_NEAR(param(2, 20), stream(2).temperature, 1e-3) << "the value measured";
}

} // namespace controllerflatslope
} // namespace
