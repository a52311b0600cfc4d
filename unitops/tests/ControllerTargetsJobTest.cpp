// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Controllers run as a user's batch run (tavjob, then "VQ5 /R"): every parameter given is used
/// or named as not used; the report and UOPS.CSV print the set point aimed at beside the value
/// reached; a search stays where the adjusted unit takes its input, or fails by name and leaves
/// the input as given (the saved job then runs again); a search stopped by its iteration limit
/// says so, the adjusted value in its own unit.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
namespace controllertargets {

/// The number printed after `label` in the first row that starts with it after `from`; NaN when
/// there is none or the row reads no number.
double rowValue(const std::string& text, const std::string& label, std::size_t from = 0)
{
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos)
        return std::nan("");
    const std::string rest = text.substr(at + label.size(), 40);
    const std::size_t digit = rest.find_first_of("-0123456789");
    if (digit == std::string::npos || rest.compare(0, digit, std::string(digit, ' ')) != 0)
        return std::nan("");
    return std::stod(rest.substr(digit));
}

/// The cell of UOPS.CSV under `column` in the controller's row; NaN when there is none.
double csvCell(const std::string& csv, const std::string& column)
{
    const auto cells = [&](std::size_t from) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (std::size_t i = from; i < csv.size() && (quoted || csv[i] != '\n'); ++i) {
            if (csv[i] == '"')
                quoted = !quoted;
            else if (csv[i] == ',' && !quoted)
                out.emplace_back();
            else
                out.back() += csv[i];
        }
        return out;
    };
    const std::size_t row = csv.find("\nCONTROLLER RESULTS,");
    if (row == std::string::npos)
        return std::nan("");
    const std::vector<std::string> header = cells(csv.rfind("Table,", row));
    const std::vector<std::string> values = cells(row + 1);
    for (std::size_t k = 0; k < header.size() && k < values.size(); ++k)
        if (header[k] == column && !values[k].empty())
            return std::stod(values[k]);
    return std::nan("");
}

class ControllerTargetsJob : public tav::test::JobRun
{
protected:
    std::string file(const std::string& name)
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
        return text;
    }
};

// Methane at 60 F and 1000 psia; a feed-forward controller writes a valve's outlet pressure
// from its feed's pressure. The measured value prints as the stream holds it, 1000 psia; the
// output is what the valve takes:
// - no scale, gain 0.5 given with no operation: the gain is not read (only the lag and lead-lag
//   blocks read it), named by a warning; the valve takes 1000 psia;
// - scale 0.5: 0.5 x 1000 = 500 psia;
// - the lag block (operation 11, lead 1 as its check asks) with gain 0.5 in a steady run: the
//   block passes gain x value, 500 psia, with no warning of the gain.
TEST_F(ControllerTargetsJob, AFeedForwardControllerUsesWhatItIsGivenOrSaysItDoesNot)
{
    const std::string head = "components methane\nmodel PR PR\n"
                             "stream 1 T 60F P 1000psia flows lbmol/h 100\n"
                             "unit 2 VALV in 2 out 3 set 2=900\n"
                             "unit 1 CONT in 1 out 2 set 2=1 3=2 4=2 8=2 10=0 11=1 ";
    struct Case
    {
        std::string given;
        double outlet;       ///< the valve's outlet, psia
        const char* warning; ///< "" none
        double gainRow;      ///< the gain's row (0: not printed)
    } const cases[] = {
        {"65=0.5", 1000.0,
         "parameter 65 \"Feed-forward gain\" is 0.5: its operation (parameter 12) does not use it",
         0.5},
        {"9=0.5", 500.0, "", 0.0},
        {"12=11 65=0.5 67=1", 500.0, "", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_EQ(runProgramFresh(head + c.given + "\n"), 0) << log;
        EXPECT_NEAR(stream(3).pressure, c.outlet, 1e-3) << log;
        if (*c.warning)
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("does not use it"), std::string::npos) << log;
        const std::string doc = file("HEAT.doc");
        const std::size_t at = doc.find("CONTROLLER RESULTS");
        ASSERT_NE(at, std::string::npos) << doc;
        const std::string table = doc.substr(at, 1200);
        EXPECT_NEAR(rowValue(table, "Measured value reached  psia"), 1000.0, 1e-3) << table;
        EXPECT_NEAR(rowValue(table, "Output written  psia"), c.outlet, 1e-3) << table;
        if (c.gainRow > 0.0)
            EXPECT_NEAR(rowValue(table, "Feed-forward gain"), c.gainRow, 1e-6) << table;
        EXPECT_EQ(table.find("Setpoint used"), std::string::npos) << table;
    }
}

// A feed-forward controller writes a divider's split 1 (split 2 is 0.5) as 0.0004 or 0.0007
// times its feed's 1000 psia: 0.4 is written (the splits add up to 0.9); 0.7 would make them
// add up to 1.2, which the divider does not take: nothing is written, the controller fails by
// name and the divider keeps its 0.2.
TEST_F(ControllerTargetsJob, AFeedForwardOutputTheAdjustedUnitDoesNotTakeIsNotWritten)
{
    struct Case
    {
        const char* scale;
        int exit;
        double split;
    } const cases[] = {{"9=0.0004", 0, 0.4}, {"9=0.0007", 1, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ASSERT_EQ(runProgramFresh(std::string("components methane\nmodel PR PR\n"
                                              "stream 1 T 60F P 1000psia flows lbmol/h 100\n"
                                              "unit 1 CONT in 1 out 2 set 2=1 3=3 4=2 8=2 10=0 "
                                              "11=1 ") +
                                  c.scale + "\nunit 2 DIVI in 2 out 3 4 set 2=0 3=0.2 4=0.5\n"),
                  c.exit)
            << log;
        EXPECT_NEAR(param(2, 3), c.split, 1e-6) << log;
        if (c.exit == 1) {
            EXPECT_NE(log.find("controller 1 would write 0.7 into parameter 3 of unit 2"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("parameters 3 to 15 add up to"), std::string::npos) << log;
            EXPECT_EQ(rerun(), 1) << log;
            EXPECT_EQ(log.find("failed its data check"), std::string::npos) << log;
        }
    }
}

// A feedback controller whose set point is stream 9's pressure (2500 kPa, scale 1) adjusts a
// water line's length so that its outlet, from 3000 kPa, reaches it. Water 100 t/h at 997.95
// kg/m3 (62.3 lb/ft3) and 1 cP in 4 in (0.1016 m): v = 27.778 / 997.95 / 0.0081073 = 3.4333
// m/s, Re = 348108; Churchill's friction factor at a roughness of 0.00015 ft (eps/D 4.5e-4) is
// 0.017842, so the drop is f / D x rho v^2 / 2 = 1032.9 Pa/m and 500 kPa takes 484.07 m. The
// report and UOPS.CSV print the set point aimed at, its source and the tolerance.
TEST_F(ControllerTargetsJob, AFeedbackControllerPrintsTheSetPointItAimedAtAndItsSource)
{
    ASSERT_EQ(runProgramFresh(
                  "components water\nmodel PR PR\nunits SI\n"
                  "stream 1 T 20C P 3000kPa flows kg/h 100000\n"
                  "stream 9 T 20C P 2500kPa flows kg/h 1\n"
                  "unit 1 PIPE in 1 out 2 set 2=2 3=4in 5=100m 6=0.00015 7=0 9=0 23=0 168=0 "
                  "25=1 26=0 27=220462 28=0.1 29=62.3 30=0.01 31=1.0 32=72 33=440.6\n"
                  "unit 2 CONT in 2 out 3 set 2=2 3=5 4=1 5=10 6=10000 8=2 10=0 11=2 17=0 18=2 "
                  "19=1 20=0 21=9 24=1e-5\n"
                  "unit 3 VALV in 9 out 10 set 5=0\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 5) * 0.3048, 484.07, 0.003 * 484.07) << log;
    const std::string doc = file("HEAT.doc");
    const std::size_t at = doc.find("CONTROLLER RESULTS");
    ASSERT_NE(at, std::string::npos) << doc;
    const std::string table = doc.substr(at, 1500);
    EXPECT_NEAR(rowValue(table, "Setpoint used  kPa"), 2500.0, 0.01) << table;
    EXPECT_NEAR(rowValue(table, "Measured value reached  kPa"), 2500.0, 2500.0 * 1e-5) << table;
    EXPECT_NEAR(rowValue(table, "Setpoint object id"), 9.0, 0.0) << table;
    EXPECT_NEAR(rowValue(table, "Setpoint variable number"), 2.0, 0.0) << table;
    EXPECT_NEAR(rowValue(table, "Convergence tolerance"), 1e-5, 1e-9) << table;
    const std::string csv = file("UOPS.CSV");
    EXPECT_NEAR(csvCell(csv, "Setpoint used kPa"), 2500.0, 0.01) << csv;
    EXPECT_NEAR(csvCell(csv, "Setpoint object id"), 9.0, 0.0) << csv;
    EXPECT_NEAR(csvCell(csv, "Measured value reached kPa"), 2500.0, 2500.0 * 1e-5) << csv;
}

// Water 100 kmol/h (0.500424 kg/s) at 20 C and 500 kPa is split by a divider whose split 2 is
// 0.5; a heater gives outlet 1 50 kW and a controller adjusts split 1 (limits 0.05 and 0.95) for
// a heated temperature. The splits may add up to 1 at most, so split 1 stays within 0.5, where
// outlet 1 takes x / (x + 0.5) of the feed, half at most. Liquid water (steam tables) at 500 kPa:
// h(20 C) = 84.38, h(60 C) = 251.56, h(80 C) = 335.33 kJ/kg.
// - 80 C needs a share 50 / (250.95 x 0.500424) = 0.39815 of the feed: x = 0.5 s / (1 - s) =
//   0.33077, inside; the saved job runs again to the same answer.
// - 60 C needs a share 50 / (167.18 x 0.500424) = 0.59765 (x 0.7427, the splits adding up to
//   1.24): no split the divider accepts reaches it. The controller fails by name, the divider
//   keeps its 0.5, and the saved job passes its data check when it runs again.
TEST_F(ControllerTargetsJob, ASearchStaysInsideTheAdjustedUnitsDomainOrFailsByName)
{
    const std::string head = "components water\nmodel PR PR\nsteamtables\nunits SI\n"
                             "stream 1 T 20C P 500kPa flows kmol/h 100\n"
                             "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
                             "unit 2 HTXR in 2 out 4 set 9=50kW\n"
                             "unit 3 CONT in 4 out 5 set 2=2 3=3 4=1 5=0.05 6=0.95 8=1 10=0 "
                             "11=4 24=1e-4 29=1 30=2 ";
    struct Case
    {
        const char* setPoint; ///< R
        int exit;
        double split; ///< split 1 the job keeps
    } const cases[] = {
        {"17=635.67", 0, 0.5 * 0.39815 / (1.0 - 0.39815)},
        {"17=599.67", 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setPoint);
        ASSERT_EQ(runProgramFresh(head + c.setPoint + "\n"), c.exit) << log;
        EXPECT_NEAR(param(1, 3), c.split, 0.004 * c.split) << log;
        EXPECT_LE(param(1, 3) + param(1, 4), 1.0 + 1e-6) << log;
        if (c.exit == 0) {
            EXPECT_NEAR(stream(4).temperature, 635.67, 0.05) << log;
        } else {
            EXPECT_NE(log.find("no value inside the adjusted unit's domain meets the target"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("parameters 3 to 15 add up to"), std::string::npos) << log;
            EXPECT_NE(log.find("keeps the value given, 0.5"), std::string::npos) << log;
        }
        // The job as the run saved it is one the data check takes, and runs to the same end.
        EXPECT_EQ(rerun(), c.exit) << log;
        EXPECT_EQ(log.find("failed its data check"), std::string::npos) << log;
        EXPECT_NEAR(param(1, 3), c.split, 0.004 * c.split) << log;
    }
}

// A feedback controller given one iteration stops at that limit, and says so with the value it
// stood at in the adjusted variable's unit (a diameter in mm and in, a pressure in kPa and psia).
// - A water line's diameter (4 in, limits 2 and 12 in) for an outlet of 2700 kPa: the widest
//   line still loses its 50 m of rise, 998 x 9.807 x 50 = 489 kPa, and some 4 kPa of friction,
//   so no diameter between the limits reaches 2700 kPa (the limits' bisection that follows
//   finds the target beyond both) and the search ends at its limit of iterations, the diameter
//   kept at 101.6 mm (4 in).
// - A valve's outlet pressure (1000 psia = 6894.76 kPa, no limits) for -10 C.
TEST_F(ControllerTargetsJob, ASearchStoppedByItsIterationLimitSaysSoInTheVariablesUnit)
{
    struct Case
    {
        std::string job;
        const char* says;
    } const cases[] = {
        {"components water\nmodel PR PR\nunits SI\n"
         "stream 1 T 20C P 3000kPa flows kg/h 100000\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=4in 5=1000m 6=0.00015 7=50m 9=0 23=0 168=0 25=1 26=0 "
         "27=220462 28=0.1 29=62.3 30=0.01 31=1.0 32=72 33=440.6\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=3 4=1 5=2 6=12 8=2 10=0 11=2 17=391.6 24=1e-6 25=1 "
         "7=0.0001\n",
         "stopped at its limit of 1 iteration (parameter 25) with its adjusted variable at "
         "101.6 mm (4 in)"},
        {"components methane\nmodel PR PR\nunits SI\n"
         "stream 1 T 25C P 10MPa flows kmol/h 100\n"
         "unit 1 VALV in 1 out 2 set 2=1000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=1 10=0 11=2 17=473.67 24=1e-5 25=1\n",
         "stopped at its limit of 1 iteration (parameter 25) with its adjusted variable at "
         "6894.76 kPa (1000 psia)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgramFresh(c.job), 1) << log;
        EXPECT_NE(log.find("Controller: the target was not reached within the iteration limit"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_EQ(log.find("beyond the adjusted variable's limit"), std::string::npos) << log;
        EXPECT_EQ(log.find("every trial"), std::string::npos) << log;
        EXPECT_EQ(log.find("Btu/h"), std::string::npos) << log;
    }
}

} // namespace controllertargets
} // namespace
