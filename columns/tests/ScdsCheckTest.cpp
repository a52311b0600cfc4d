// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the simultaneous-correction column, run as a user's batch run meets it:
/// jobs written by tavjob and run by "VQ5 /R". An error stops the run with exit status 4 before
/// anything is calculated; a warning lets the run go on.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class ScdsCheckRun : public tav::test::JobRun
{
};

// The deethaniser of the column's tests with one input changed at a time.
TEST_F(ScdsCheckRun, BadInputStopsTheRunWithItsMessage)
{
    const std::string job = "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                            "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 "
                            "24=5 25=5 26=30 27=75 28=520 29=620 34=400";
    struct Case
    {
        const char* set;  ///< parameters changed
        int exit;         ///< the program's exit status
        const char* text; ///< the message expected (message number in the comment)
        /// A value that tavjob refuses (out of its domain, or no code of its list), written into
        /// the record as the unit's form leaves it.
        int parameter = 0;
        float value = 0.0f;
    };
    const Case cases[] = {
        {"", 0, "converged"}, // as it stands
        // One stage, as an edit of the record leaves it (tavjob refuses it on its line): the
        // table's domain of the stages refuses it by name.
        {"", 4, "parameter 2 \"Number of stages\" is 1: a whole number of 2 to 500.", 2, 1.0f},
        // More stages than the column's arrays hold: refused by the data check, not by a
        // console line at run time under a failure blamed on convergence.
        {"", 4, "parameter 2 \"Number of stages\" is 2000: a whole number of 2 to 500.", 2,
         2000.0f},
        {"3=0", 4, "do not match the feed stages"}, // E109, no feed
        {"", 4,
         "parameter 3 \"Stage of inlet 1\" is -2: a whole number of 0 (not given) or 1 to 10 "
         "(parameter 2)",
         3, -2.0f},
        {"", 4, "parameter 34 \"Top pressure\" is -5: a pressure of", 34, -5.0f}, // the table
        // A mode outside the code list: the domain table's refusal names it (its codes lack 13).
        {"", 4,
         "parameter 10 \"Top target mode\" is 18: a code, one of 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "
         "11, 12, 14, 15, 16, 17.",
         10, 18.0f},
        // A top temperature of 5 R or a fraction of 1.5, left by the form: the domain table's
        // refusals, by parameter.
        {"10=3 11=500", 4,
         "parameter 11 \"Top target\" is 5: a temperature of above 5 to 18000 R (the top "
         "temperature).",
         11, 5.0f},
        {"10=6 11=0.5 12=2", 4,
         "parameter 12 \"component of the condenser target\" is 7: a whole number of 1 to 4 "
         "(the number of components).",
         12, 7.0f},
        {"10=6 11=0.5 12=2", 4,
         "parameter 11 \"Top target\" is 1.5: a fraction of above 0 to below 1", 11, 1.5f},
        {"", 4,
         "parameter 13 \"Bottom target mode\" is 13: a code, one of 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "
         "10, 11, 12.",
         13, 13.0f},
        {"13=5 14=5 15=2", 4,
         "parameter 15 \"component of the reboiler target\" is 9: a whole number of 1 to 4", 15,
         9.0f},
        {"17=10 106=-2 110=5", 4,
         "parameter 16 \"Stage of side draw 1\" is 12: a whole number of 0 (not given) or 1 to "
         "10 (parameter 2)",
         16, 12.0f},
        {"16=3 17=10 106=0 110=5", 4, "no valid draw kind"},                              // E2920
        {"16=3 17=0 106=-2 110=5", 4, "a side draw's rate (its target) must be above 0"}, // E139
        // The side draws' rates and estimates are not below 0 (the domain table's), a record
        // edited so refused by the run's data check.
        {"16=3 17=10 106=-2 110=5", 4,
         "parameter 17 \"target of side draw 1 by its draw kind code (parameter 106)\" is -1", 17,
         -1.0f},
        {"16=3 17=10 106=-2 110=5", 4,
         "parameter 110 \"flow estimates of side draws 1 to 4 (0: a fifth of the feed)\" is -5",
         110, -5.0f},
        {"41=6", 0, "converged"}, // the shortcut estimate option starts from the estimate
        {"", 4, "parameter 8 \"Condenser kind\" is 4: a code, one of 0, 1, 2, 3.", 8, 4.0f},
        // The vanishing-phase option is off (0) or on (1): any other code is none of its list.
        {"", 4, "parameter 121 \"phase-state option\" is 99: a code, one of 0, 1.", 121, 99.0f},
        {"121=1", 0, "converged"},
        // A condenser below the top stage's pressure: the pressure would rise up the column.
        {"", 4,
         "parameter 24 \"Condenser pressure drop\" is -1: a pressure difference of 0 to "
         "150000 psi.",
         24, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        std::function<void()> edit;
        if (c.parameter > 0)
            edit = [&] { setParam(1, c.parameter, c.value); };
        EXPECT_EQ(runProgram(job + " " + c.set + "\n", {}, edit), c.exit) << log;
        EXPECT_NE(log.find(c.text), std::string::npos) << log;
    }
}

// The initial-profile options of both columns are whole-number codes 0 to 6 (the tower's 27,
// the simultaneous-correction column's 41): a fraction (2.5 was truncated to 2 and taken), a
// code above the list or below 0 is refused by tavjob on the unit's line and, left so in the
// record by an edit, by the run's data check, both columns in the same words.
TEST_F(ScdsCheckRun, InitialProfileOptionsAreWholeCodesOfTheirList)
{
    const std::string head =
        "components benzene toluene\nmodel 9 5\nstream 1 T 660 P 25 flows 50 50\n";
    const struct
    {
        std::string unit;
        int parameter;
        const char* label;
    } columns[] = {
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=16 13=0.5 14=3 15=0 16=1 17=3 21=4 22=50", 27,
         "profile reload option"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 8=0 10=1 11=2 13=4 14=50 24=0.5 25=3 34=16", 41,
         "initial profile option (0 estimate, 1 reload, 2 to 5 profile file, 6 flow estimates)"},
    };
    for (const auto& c : columns)
        for (const char* value : {"2.5", "7", "-1"}) {
            SCOPED_TRACE(c.unit + " " + value);
            const std::string says = "parameter " + std::to_string(c.parameter) + " \"" + c.label +
                                     "\" is " + value +
                                     ": a whole number of 0 to 6 (0: the column's own estimate;";
            const std::string file =
                home.writeFile("profile.txt", "job PROF\n" + head + c.unit + " " +
                                                  std::to_string(c.parameter) + "=" + value + "\n");
            const std::string said = home.path() + "/profile.log";
            EXPECT_NE(tav::test::runWaited(
                          {TAV_PROGRAM_DIR "/tavjob", file, home.makeDir("jobs") + "/PROF"}, said,
                          home.path()),
                      0);
            std::string words;
            tav::readFile(said, words);
            EXPECT_NE(words.find(says), std::string::npos) << words;
            EXPECT_EQ(runProgram(head + c.unit + "\n", {},
                                 [&] { setParam(1, c.parameter, float(std::atof(value))); }),
                      4)
                << log;
            EXPECT_NE(log.find(says), std::string::npos) << log;
        }
}

// The tower's bottom target modes are the codes of its list (13 and 14, the top's distillation
// points, are none of the bottom's): an edited record's 13 or 18 is refused by the domain table
// alone, naming the list, with no second message of the tower's own.
TEST_F(ScdsCheckRun, TowerBottomTargetOutsideItsCodesIsRefusedOnce)
{
    const std::string job =
        "components benzene toluene\nmodel 9 5\nstream 1 T 660 P 25 flows 50 50\n"
        "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=16 13=0.5 14=3 15=0 16=1 "
        "17=3 21=4 22=50\n";
    for (const float code : {13.0f, 18.0f}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(runProgram(job, {}, [&] { setParam(1, 21, code); }), 4) << log;
        EXPECT_NE(log.find("parameter 21 \"Reboiler target mode\" is " + std::to_string(int(code)) +
                           ": a code, one of -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, "
                           "17."),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("bottom target code"), std::string::npos) << log;
    }
}

// An efficiency option names a file of the unit's (1: OEFF, stage efficiencies; 2: EFF,
// component efficiencies): without it both columns solved with the straight line of their top and
// bottom efficiencies, the answer of option 0, and said nothing. The run now stops naming the
// option and the file; the same tower given its file runs (the efficiencies it then uses are
// checked against the file in the tower's tests).
TEST_F(ScdsCheckRun, EfficiencyOptionWithoutItsFileStopsTheRun)
{
    const std::string head =
        "components benzene toluene\nmodel 9 5\nstream 1 T 660 P 25 flows 50 50\n";
    const std::string tower = "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=16 13=0.5 14=3 15=0 16=1 "
                              "17=3 21=4 22=50 106=0.7 107=0.7 ";
    const std::string scds = "unit 1 SCDS in 1 out 2 3 set 2=12 3=6 8=0 10=1 11=2 13=4 14=50 "
                             "24=0.5 25=3 34=16 32=0.7 33=0.7 ";
    struct Case
    {
        std::string unit;
        const char* says;
    };
    const Case cases[] = {
        {tower + "108=1", "tower 1: efficiency option 1 (parameter 108) takes its efficiencies "
                          "from the unit's file OEFF, which the job does not give"},
        {tower + "108=2", "tower 1: efficiency option 2 (parameter 108) takes its efficiencies "
                          "from the unit's file EFF, which the job does not give"},
        {scds + "55=1", "SCDS 1: efficiency option 1 (parameter 55) takes its efficiencies from "
                        "the unit's file OEFF, which the job does not give"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(runProgram(head + c.unit + "\n"), 4) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
    }
    EXPECT_EQ(runProgram(head + tower + "108=1\n", {{1, "OEFF", "2 0.7\n11 0.7\n"}}), 0) << log;
    EXPECT_EQ(log.find("efficiency option"), std::string::npos) << log;
}

// The profile options that read a file of the unit's: the stage estimates of file E (tower 27 and
// SCDS 41, options 2 to 5), the stage pressures of file PP (194 = 1) and the tray sections or
// packing sections the pressures are recomputed from (194 = 2, 3). Without the file both
// columns solved exactly as without the option, saying nothing or warning only; the run now
// stops naming the option, its parameter and the file. Given its file the column runs (the
// pressures it then takes are checked against the file in the column's own tests).
TEST_F(ScdsCheckRun, ProfileOptionWithoutItsFileStopsTheRun)
{
    const std::string head =
        "components benzene toluene\nmodel 9 5\nstream 1 T 660 P 25 flows 50 50\n";
    const std::string tower = "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=16 13=0.5 14=3 15=0 16=1 "
                              "17=3 21=4 22=50 ";
    const std::string scds = "unit 1 SCDS in 1 out 2 3 set 2=12 3=6 8=0 10=1 11=2 13=4 14=50 "
                             "24=0.5 25=3 34=16 ";
    const struct
    {
        std::string unit;
        const char* says;
    } cases[] = {
        {tower + "27=3", "tower 1: profile reload option 3 (parameter 27) takes its stage "
                         "estimates from the unit's file E, which the job does not give"},
        {tower + "194=1", "tower 1: pressure-profile option 1 (parameter 194) takes its stage "
                          "pressures from the unit's file PP, which the job does not give"},
        {scds + "41=3", "SCDS 1: initial profile option 3 (parameter 41) takes its stage "
                        "estimates from the unit's file E, which the job does not give"},
        {scds + "194=1", "SCDS 1: pressure-profile option 1 (parameter 194) takes its stage "
                         "pressures from the unit's file PP, which the job does not give"},
        {tower + "194=2", "tower 1: pressure-profile option 2 (parameter 194) takes its tray "
                          "sections from the unit's tray-sizing file, which the job does not give"},
        {tower + "194=3", "tower 1: pressure-profile option 3 (parameter 194) takes its packing "
                          "sections from the unit's packing-section file, which the job does not "
                          "give"},
        {scds + "194=2", "SCDS 1: pressure-profile option 2 (parameter 194) takes its tray "
                         "sections from the unit's tray-sizing file, which the job does not give"},
        {scds + "194=3", "SCDS 1: pressure-profile option 3 (parameter 194) takes its packing "
                         "sections from the unit's packing-section file, which the job does not "
                         "give"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(runProgram(head + c.unit + "\n"), 4) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
    }
    for (const std::string& unit : {tower, scds}) {
        EXPECT_EQ(runProgram(head + unit + "194=1\n", {{1, "PP", "1 16\n12 19.5\n"}}), 0) << log;
        EXPECT_EQ(log.find("pressure-profile option"), std::string::npos) << log;
    }
}

// A product pressure (104 distillate, 105 bottoms) is one the column pumps its liquid product up
// to. Given below the stage the product leaves (top 16 psia; bottom 16 + 0.5 + 3 = 19.5 psia),
// or on a distillate that leaves a partial condenser as vapour, the tower printed the product
// at its stage's pressure beside the value asked (a distillate at 50 psia asked printed at 100
// psia and its bubble point there): the run now fails naming the product, the value and the
// stage's pressure. Given above its stage's, the product leaves at the pressure asked.
TEST_F(ScdsCheckRun, ProductPressureBelowItsStageIsRefused)
{
    const std::string head =
        "components benzene toluene\nmodel 9 5\nstream 1 T 660 P 25 flows 50 50\n";
    const std::string tower = "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=16 13=0.5 14=3 16=1 17=3 "
                              "21=4 22=50 ";
    const std::string scds = "unit 1 SCDS in 1 out 2 3 set 2=12 3=6 10=1 11=2 13=4 14=50 24=0.5 "
                             "25=3 34=16 ";
    const struct
    {
        std::string unit;
        const char* says;
    } cases[] = {
        {tower + "15=0 104=10", "Tower 1: the distillate product pressure of 10 psia asked "
                                "(parameter 104) is below the 16 psia of the stage it leaves"},
        {tower + "15=0 105=18", "Tower 1: the bottom product pressure of 18 psia asked "
                                "(parameter 105) is below the 19.5 psia of the stage it leaves"},
        {tower + "15=1 104=30", "Tower 1: the distillate product pressure of 30 psia asked "
                                "(parameter 104) is one a liquid distillate is pumped to, but the "
                                "distillate leaves the partial condenser as vapour at 16 psia"},
        {scds + "8=0 104=10", "SCDS 1: the distillate product pressure of 10 psia asked "
                              "(parameter 104) is below the 16 psia of the stage it leaves"},
        {scds + "8=0 105=18", "SCDS 1: the bottom product pressure of 18 psia asked "
                              "(parameter 105) is below the 19.5 psia of the stage it leaves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_NE(runProgram(head + c.unit + "\n"), 0) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("not calculated"), std::string::npos) << log;
    }
    for (const std::string& unit : {tower + "15=0", scds + "8=0"}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(runProgram(head + unit + " 104=30 105=25\n"), 0) << log;
        EXPECT_NEAR(stream(2).pressure, 30.0, 1e-3);
        EXPECT_NEAR(stream(3).pressure, 25.0, 1e-3);
    }
}

// A reactive column's reactions (file "W", parameter 52) must balance in mass: n-butane =
// isobutane does (58.12 on each side); n-pentane -> isobutane does not (|58.12 - 72.15| / 130.27
// = 0.108, above 0.001): error 4018 for reaction 2 alone, and nothing is calculated.
TEST_F(ScdsCheckRun, ReactionThatDoesNotBalanceInMassStopsTheRun)
{
    home.writeFile("w.txt", "2 0 0 0 0 0 0 1 0\n2\n1 10\n10 10\n0\n"
                            "0 0 0 0 1 1 0 0\n2\n2 -1 0 0 0 0\n1 1 0 0 0 0\n"
                            "9 2000 0 0 0 0\n2\n4 -1 1 0 0 0\n1 1 0 0 0 0\n");
    EXPECT_EQ(runProgram("components 5 6 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 "
                         "25=5 34=100 52=1\nunitfile 1 W w.txt\n"),
              4)
        << log;
    EXPECT_NE(log.find("column 1, reaction 2: the reaction does not balance in mass"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("reaction 1: the reaction does not balance"), std::string::npos) << log;
}

} // namespace
