// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An outlet that a unit calculated as empty is a result, run as a user's batch run ("VQ5 /R"):
/// STREAMS.CSV and the report's property table print its flows as 0 and its state (temperature,
/// pressure) where the unit gave one, leave blank the properties of a material it does not carry
/// and mark nothing "not calculated"; the outlets of a unit that failed, and of the units after
/// it, stay "not calculated". And a pipe that the vapour-feed switch (parameter 170) computes by
/// the isothermal gas method prints that method, and the run names the switch.
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace empty_outlet_run_test {

using EmptyOutletJob = tav::test::JobRun;

struct EmptyCase
{
    const char* what;
    const char* description; ///< components, model, feed 1 and the unit
    const char* empty;       ///< the outlet left empty
    const char* full;        ///< the outlet that takes the whole feed
    double feed;             ///< its molar flow, the feed's [lbmol/h]
    double T, P;             ///< the state of the empty outlet [F, psia]; T 0: its sibling's
};

// Each unit leaves one outlet empty by its physics or its input, and the whole feed in another
// (the mole balance): hexane and heptane at 80 F and 100 psia are wholly liquid (their vapour
// pressures, about 3 and 1 psia, lie far below 100 psia); propane and n-butane at 60 F and 200
// psia too (propane's is 107.7 psia); a free-water drum at the water dew point of a nearly dry
// gas leaves no water liquid, and on methane and water at 100 F (methane above its critical
// temperature, -116.6 F) no hydrocarbon liquid; a split fraction of 0, or a component splitter
// sending every component up, leave their outlets empty; an LLV flash of a binary finds one
// liquid; a drum at the dew point (vapour fraction 1) leaves no liquid; a cyclone on nitrogen
// alone separates no solid. Where the unit finds the state, the empty outlet shares it with its
// sibling.
const EmptyCase emptyCases[] = {
    {"drum at T and P, all liquid",
     "components n-hexane n-heptane\nmodel PR PR\nstream 1 T 80F P 100 flows 50 50\n"
     "unit 1 FLAS in 1 out 2 3 set 2=2 3=80F 4=100\n",
     "2", "3", 100.0, 80.0, 100.0},
    {"drum at the dew point (mode 1, vapour fraction 1)",
     "components methane ethane propane\nmodel PR PR\nstream 1 T 60F P 500 flows 80 12 8\n"
     "unit 1 FLAS in 1 out 2 3 set 2=1 3=1 4=500\n",
     "3", "2", 100.0, 0.0, 500.0},
    {"free-water drum, water dew point (mode 8)",
     "components methane water\nmodel PR PR\nthreephase freewater\n"
     "stream 1 T 100F P 1000 flows 999 1\nunit 1 FLAS in 1 out 2 3 set 2=8 3=1000\n",
     "3", "2", 1000.0, 0.0, 1000.0},
    {"free-water drum, no hydrocarbon liquid",
     "components methane water\nmodel SRK SRK\nthreephase freewater\n"
     "stream 1 T 100F P 1000 flows 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=100F 4=1000\n",
     "3", "", 0.0, 100.0, 1000.0},
    {"vessel at T and P, all liquid",
     "components propane n-butane\nmodel PR PR\nstream 1 T 60F P 200 flows 50 50\n"
     "unit 1 VESL in 1 out 2 3 set 2=2 3=60F 4=200\n",
     "2", "3", 100.0, 60.0, 200.0},
    {"LLV flash of one liquid (mode 4)",
     "components propane n-butane\nmodel PR PR\nstream 1 T 60F P 200 flows 50 50\n"
     "unit 1 LLVF in 1 out 2 3 4 set 2=4 3=0.5 4=60F\n",
     "3", "", 0.0, 60.0, 0.0},
    {"divider, a fraction of 0",
     "components propane n-butane\nmodel PR PR\nstream 1 T 60F P 200 flows 50 50\n"
     "unit 1 DIVI in 1 out 2 3 4 set 2=0 3=0.6 4=0 5=0.4\n",
     "3", "", 0.0, 60.0, 200.0},
    {"divider by flows, the rest 0",
     "components propane n-butane\nmodel PR PR\nstream 1 T 60F P 200 flows 50 50\n"
     "unit 1 DIVI in 1 out 2 3 set 2=1 3=100 4=0\n",
     "3", "2", 100.0, 60.0, 200.0},
    {"component splitter, every component up",
     "components propane n-butane\nmodel PR PR\nstream 1 T 60F P 200 flows 50 50\n"
     "unit 1 CSEP in 1 out 2 3 set 7=0 50=1 51=1\n",
     "3", "2", 100.0, 60.0, 200.0},
    {"cyclone on a gas without solids",
     "components water nitrogen naphthalene\nmodel SRK SRK\nsolids naphthalene\nsizes 10 50 100\n"
     "stream 1 T 560 P 20 flows 0 500 0\nunit 1 CYCL in 1 out 2 3 set 2=0 9=1 10=1\n",
     "3", "2", 500.0, 0.0, 0.0},
};

double number(const std::string& cell)
{
    return cell.empty() ? -1e30 : std::stod(cell);
}

TEST_F(EmptyOutletJob, AnEmptyOutletOfAUnitThatRanPrintsZeroFlowAndItsState)
{
    for (const EmptyCase& c : emptyCases) {
        SCOPED_TRACE(c.what);
        fresh();
        ASSERT_EQ(runProgram(c.description), 0) << log;
        const auto table = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
        ASSERT_EQ(table.fault(), "");
        const auto cell = [&](const char* id, const char* name) {
            return table.cell("Stream ID", id, name);
        };
        EXPECT_EQ(cell(c.empty, "Status"), "") << "an empty outlet is a result";
        EXPECT_EQ(number(cell(c.empty, "Overall: Molar flow lbmol/h")), 0.0);
        EXPECT_EQ(number(cell(c.empty, "Overall: Mass flow lb/h")), 0.0);
        // No material, no properties of one: blank, not a 0 of its own.
        EXPECT_EQ(cell(c.empty, "Overall: Tc F"), "");
        EXPECT_EQ(cell(c.empty, "Overall: Average mol wt"), "");
        const double T = number(cell(c.empty, "Overall: Temperature F"));
        const double P = number(cell(c.empty, "Overall: Pressure psia"));
        if (c.T != 0.0)
            EXPECT_NEAR(T, c.T, 1e-3);
        else
            EXPECT_NEAR(T, number(cell(c.full, "Overall: Temperature F")), 1e-3);
        if (c.P != 0.0)
            EXPECT_NEAR(P, c.P, 1e-3);
        else
            EXPECT_GT(P, 0.0);
        if (c.full[0] != '\0') {
            EXPECT_NEAR(number(cell(c.full, "Overall: Molar flow lbmol/h")), c.feed, 1e-4 * c.feed);
            EXPECT_EQ(cell(c.full, "Status"), "");
        }
        // The report's tables mark no stream of the run not calculated.
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        const std::size_t at = report.find("not calculated");
        EXPECT_EQ(at, std::string::npos) << report.substr(
            at == std::string::npos ? 0 : at - std::min<std::size_t>(at, 400), 500);
    }
}

// A pipe that fails (option 4 with no outlet pressure) calculated no outlet: its outlet and the
// outlets of the divider after it are "not calculated", whose flows no unit reached.
TEST_F(EmptyOutletJob, AFailedUnitsOutletsStayNotCalculated)
{
    EXPECT_EQ(runProgram("components propane n-butane\nmodel PR PR\n"
                         "stream 1 T 60F P 200 flows 50 50\n"
                         "unit 1 PIPE in 1 out 2 set 2=3 3=4.026 5=500 9=4\n"
                         "unit 2 DIVI in 2 out 3 4 set 2=0 3=1 4=0\n"),
              1)
        << log;
    const auto table = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
    ASSERT_EQ(table.fault(), "");
    EXPECT_EQ(table.cell("Stream ID", "1", "Status"), "");
    for (const char* id : {"2", "3", "4"}) {
        EXPECT_EQ(table.cell("Stream ID", id, "Status"), "not calculated") << id;
        EXPECT_EQ(table.cell("Stream ID", id, "Overall: Molar flow lbmol/h"), "") << id;
    }
}

struct SwitchCase
{
    const char* what;
    const char* feed;
    const char* method; ///< parameter 2 given
    const char* option; ///< parameter 170 given, "" none
    const char* printed;
    bool named; ///< the run names the switch
};

// Methane at 60 F and 1000 psia is a gas (its critical temperature is -116.6 F), which the switch
// sends to the isothermal gas method (1) from methods 3 and 6; without the switch, or for
// n-hexane, a liquid at 60 F (vapour pressure 1.9 psia), the method given is used and printed.
const SwitchCase switchCases[] = {
    {"Baker's method switched", "methane", "3", " 170=1", "1", true},
    {"Beggs and Brill switched", "methane", "6", " 170=1", "1", true},
    {"no switch asked", "methane", "3", "", "3", false},
    {"a liquid feed", "n-hexane", "3", " 170=1", "3", false},
};

TEST_F(EmptyOutletJob, APipeSwitchedToTheGasMethodPrintsItAndSaysSo)
{
    const std::string warning =
        "parameter 170 = 1 switches its pressure drop to the isothermal gas method (1)";
    for (const SwitchCase& c : switchCases) {
        SCOPED_TRACE(c.what);
        fresh();
        ASSERT_EQ(runProgram(std::string("components ") + c.feed +
                             "\nmodel PR PR\nstream 1 T 60F P 1000 flows 1000\n"
                             "unit 1 PIPE in 1 out 2 set 2=" +
                             c.method + " 3=4.026 5=50000 6=0.00015 9=0" + c.option + "\n"),
                  0)
            << log;
        const auto uops = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
        EXPECT_EQ(uops.cell("Equipment No.", "1", "Method"), c.printed);
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_EQ(summary.find(warning) != std::string::npos, c.named) << summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        const std::size_t row = report.find("\nMethod ");
        ASSERT_NE(row, std::string::npos);
        std::istringstream line(report.substr(row + 1, report.find('\n', row + 1) - row - 1));
        std::string label, printed;
        line >> label >> printed;
        EXPECT_EQ(printed, c.printed) << "the report's method row";
        // The record keeps the method given for the line's next calculation.
        EXPECT_EQ(unit(1).params[1], std::stof(c.method));
    }
}

} // namespace empty_outlet_run_test
