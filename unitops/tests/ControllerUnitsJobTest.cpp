// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller's printout in a job of SI units, written by tavjob and run by "VQ5 /R":
/// its limits, set point, secant step and the value it reached print in the job's units, the unit
/// named in each row, and a search that failed prints the value it reached, the same figure its
/// message gives.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
namespace controllerunits {

/// 1 lbmol/h in kmol/h (0.45359237 kg per lb).
constexpr double KmolPerLbmol = 0.45359237;
/// 1 Btu/h in kW (1 Btu = 1055.05585 J).
constexpr double KwPerBtuh = 1055.05585 / 3600.0 / 1000.0;

/// Methane heated at 1 MPa from 25 C to 100 C, J/mol: the ideal gas's Cp/R = 4.568 - 8.975e-3 T +
/// 3.631e-5 T^2 - 3.407e-8 T^3 + 1.091e-11 T^4 (the ideal-gas table of Poling, Prausnitz and
/// O'Connell) integrated from 298.15 to 373.15 K gives 2806.6; the residual enthalpy P (B - T
/// dB/dT) from the second virial coefficient of methane (B -43 cm3/mol at 298 K, -21 at 373 K,
/// slopes 0.37 and 0.24 cm3/(mol K)) is -154 and -111 J/mol: 2806.6 + 43 = 2850.
constexpr double MethaneHeated = 2850.0;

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

/// The cells of the CSV line starting at `from` (a quoted cell may hold commas).
std::vector<std::string> cells(const std::string& csv, std::size_t from)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = from; i < csv.size() && (quoted || csv[i] != '\n'); ++i) {
        const char ch = csv[i];
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

class ControllerUnitsJob : public tav::test::JobRun
{
};

// Methane 100 kmol/h at 25 C and 1 MPa. A divider sends its outlet 1 (90 kmol/h given) to a drum
// heating it to 100 C; or the drum heats the whole feed. The controller adjusts the divider's flow
// (limits 1 and 220 lbmol/h: 0.4536 and 99.79 kmol/h) or the drum's temperature (limits 540 and 700
// R: 26.85 and 115.74 C, secant step 18 R: 10 K) for the drum's duty at a set point in Btu/h, as a
// job description gives it.
// - A set point of 81454 Btu/h (23.872 kW) reached by the drum's temperature: every row in the
//   job's units, the step a difference (10 C, not the -263.15 C of 18 R taken as a temperature).
// - A set point of 1e7 Btu/h (2930.7 kW) the feed cannot reach: the controller is held at its
//   upper limit, where the drum heats 99.79 kmol/h: 99.7903 x 2850 / 3600 = 79.00 kW reached.
// - One iteration allowed on the drum's temperature, which the search leaves at its 100 C: the
//   duty reached there is 100 x 2850 / 3600 = 79.17 kW, and the controller fails by its limit
//   of iterations.
TEST_F(ControllerUnitsJob, ItsRowsAndMessagesAreInTheJobsUnitsAndAFailedSearchPrintsItsValue)
{
    const std::string head = "components methane ethane propane\nmodel PR PR\nunits SI\n"
                             "stream 1 T 25C P 1000kPa flows kmol/h 100 0 0\n";
    const std::string divider = head + "unit 1 DIVI in 1 out 2 3 set 2=1 3=90kmol/h 4=0\n"
                                       "unit 2 FLAS in 2 out 4 5 set 2=2 3=100C 4=1000kPa\n"
                                       "unit 3 CONT in 4 out 6 set 2=2 3=3 4=1 5=1 6=220 8=5 10=1 "
                                       "11=2 24=0.0001 ";
    const std::string drum = head + "unit 1 FLAS in 1 out 2 3 set 2=2 3=100C 4=1000kPa\n"
                                    "unit 2 CONT in 2 out 4 set 2=2 3=3 4=1 8=5 10=1 11=1 "
                                    "24=0.0001 ";
    struct Case
    {
        std::string job;
        int exit;
        double setPoint;       ///< kW
        double lower, upper;   ///< the limits in the job's units (0: not printed)
        const char* limitUnit; ///< their unit
        double step;           ///< the secant step, C (0: not printed)
        double reached;        ///< kW
        double tolerance;      ///< of the value reached, relative
    } const cases[] = {
        {drum + "5=540 6=700 17=81454 27=18\n", 0, 81454.0 * KwPerBtuh, 540.0 / 1.8 - 273.15,
         700.0 / 1.8 - 273.15, "C", 10.0, 81454.0 * KwPerBtuh, 1e-4},
        {divider + "17=1e7\n", 1, 1e7 * KwPerBtuh, KmolPerLbmol, 220.0 * KmolPerLbmol, "kmol/h",
         0.0, 220.0 * KmolPerLbmol * MethaneHeated / 3600.0, 0.02},
        {drum + "17=81454 25=1\n", 1, 81454.0 * KwPerBtuh, 0.0, 0.0, "", 0.0,
         100.0 * MethaneHeated / 3600.0, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        ASSERT_EQ(runProgram(c.job), c.exit) << log;
        std::string doc, csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", doc));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/UOPS.CSV", csv));
        const std::size_t at = doc.find("CONTROLLER RESULTS");
        ASSERT_NE(at, std::string::npos) << doc;
        const std::string table = doc.substr(at, 1500);
        EXPECT_NEAR(rowValue(table, "Setpoint value  kW"), c.setPoint, 1e-4 * c.setPoint) << table;
        if (c.lower > 0.0) {
            const std::string unit = std::string("  ") + c.limitUnit;
            EXPECT_NEAR(rowValue(table, "Lower limit of adjusted var" + unit), c.lower, 1e-3)
                << table;
            EXPECT_NEAR(rowValue(table, "Upper limit of adjusted var" + unit), c.upper, 1e-3)
                << table;
        }
        if (c.step > 0.0)
            EXPECT_NEAR(rowValue(table, "Maximum secant step  C"), c.step, 1e-4) << table;
        const double reached = rowValue(table, "Measured value reached  kW");
        EXPECT_NEAR(reached, c.reached, c.tolerance * c.reached) << table;
        // The spreadsheet of the units prints the same figure under the same unit.
        const std::vector<std::string> header = cells(csv, 0);
        const std::vector<std::string> row = cells(csv, csv.find("\nCONTROLLER RESULTS,") + 1);
        const auto column = std::find(header.begin(), header.end(), "Measured value reached kW");
        ASSERT_NE(column, header.end()) << csv;
        const std::size_t k = std::size_t(column - header.begin());
        ASSERT_LT(k, row.size()) << csv;
        EXPECT_NEAR(std::stod(row[k]), reached, 1e-4 * reached) << csv;
        if (c.exit == 0) {
            EXPECT_EQ(log.find("measured value reached"), std::string::npos) << log;
            continue;
        }
        // The message gives the value the table prints, in the job's unit with the internal one
        // beside.
        const double said = rowValue(log, "measured value reached");
        EXPECT_NEAR(said, reached, 1e-4 * reached) << log;
        const std::size_t unit = log.find("measured value reached");
        EXPECT_EQ(log.compare(log.find(' ', log.find_first_of("0123456789", unit)) + 1, 4, "kW ("),
                  0)
            << log;
    }
}

} // namespace controllerunits
} // namespace
