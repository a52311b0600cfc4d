// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tables a run writes, read as a user's script reads them: the unit table holds the
/// values of the units' own records, its type's title for every unit whatever the unit's
/// messages, and nothing for a unit that failed; every CSV file of the example jobs is one
/// table for a strict reader and for a data-frame library; a recycle loop that does not
/// converge says its passes, the stream that moved most and by how much.
#include "testing/CsvTableReader.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace run_tables {

using tav::test::CsvTableReader;
using tav::test::runIn;

std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

using tav::test::writeAndRunJob;

double number(const std::string& cell)
{
    EXPECT_TRUE(tav::isCsvNumber(cell)) << "\"" << cell << "\"";
    return std::atof(cell.c_str());
}

/// Every CSV file of a job folder: strict, and with pandas when it is installed. The files read.
int readEveryTable(const std::string& folder, bool& pandasRan);

/// A recycle loop of a mixer, a drum and a divider that does not converge in the 3 passes the
/// job allows.
constexpr const char* UnconvergedLoopJob = "job LOOP\ncomponents 2 3 4 6\nmodel 3 3\n"
                                           "stream 1 T 540 P 100 flows 100 0 0 0\n"
                                           "unit 1 MIXE in 1 6 out 2\n"
                                           "unit 2 FLAS in 2 out 3 4 set 2=0\n"
                                           "unit 3 DIVI in 3 out 5 6 set 2=0 3=0.5 4=0.5\n"
                                           "cut 6\nconvergence passes 3\n";

class RunTables : public testing::Test
{
protected:
    void SetUp() override { work = home.makeDir("work"); }
    tav::test::TempHome home;
    std::string work;
};

// The natural gas of the examples in SI units: each unit's cells of UOPS.CSV are its record's
// parameters (internal English units) converted here by the published factors: 1 Btu/h =
// 1055.056 J / 3600 s (NIST SP 811 B.8, the IT Btu), 1 psi = 6.894757 kPa, t/C = T/R / 1.8 -
// 273.15. The record's parameter k is the label file's entry of index k - 1 ($HTXR.LAB: 20
// calculated duty, 3 outlet temperature 1; $FLAS.LAB: 2 first set value; $COMP.LAB: 5 actual
// work, 7 ideal work, 2 outlet pressure).
TEST_F(RunTables, TheUnitTableHoldsTheValuesOfTheUnitsRecords)
{
    std::string job = fileText(TAV_SOURCE_DIR "/examples/natural-gas-si.txt");
    writeAndRunJob(home, work, "GAS", job);
    const std::string path = work + "/GAS/UOPS.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const auto records = tav::test::readJob(work + "/GAS", "NGCOOL");
    ASSERT_TRUE(records.opened);
    ASSERT_EQ(csv.rows.size(), records.units.size()) << "a row per unit";

    const double kW = 1055.056 / 3600.0 / 1000.0; // per Btu/h
    const double kPa = 6.894757;                  // per psi
    struct Cell
    {
        short unit;
        const char* table;
        const char* column;
        int parameter;
        double factor, offset;
    };
    const Cell cells[] = {
        {1, "HEAT EXCHANGER RESULTS", "Calculated duty kW", 21, kW, 0.0},
        {1, "HEAT EXCHANGER RESULTS", "Outlet temperature 1 C", 4, 1.0 / 1.8, -273.15},
        {2, "FLASH DRUM RESULTS", "First set value kPa", 3, kPa, 0.0},
        {3, "COMPRESSOR RESULTS", "Actual work kW", 6, kW, 0.0},
        {3, "COMPRESSOR RESULTS", "Ideal work kW", 8, kW, 0.0},
        {3, "COMPRESSOR RESULTS", "Outlet pressure kPa", 3, kPa, 0.0},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.column);
        const std::string id = std::to_string(c.unit);
        EXPECT_EQ(csv.cell("Equipment No.", id, "Table"), c.table);
        const double expected =
            records.units.at(c.unit).params[c.parameter - 1] * c.factor + c.offset;
        // The table's four decimals; the engine's Btu is 4 parts in a million above the IT one.
        EXPECT_NEAR(number(csv.cell("Equipment No.", id, c.column)), expected,
                    5e-5 + 1e-5 * std::fabs(expected));
    }
    // The drum's K-values are its record's parameters 50 on, one column per component.
    EXPECT_NEAR(number(csv.cell("Equipment No.", "2", "K-values: Methane")),
                records.units.at(2).params[49], 1e-5 * records.units.at(2).params[49]);
}

// A simultaneous-correction column in SI: each result of its row is the record's parameter
// (internal English units) converted by the published factors (1 lbmol = 0.45359237 kmol), the
// unit named in its heading; the reflux is the reflux ratio times the distillate of STREAMS.CSV.
TEST_F(RunTables, ColumnResultsAreInTheJobsUnits)
{
    writeAndRunJob(home, work, "C12",
                   "job C12\ncomponents benzene toluene\nmodel PR PR\nunits SI\n"
                   "stream 1 T 95C P 101.325kPa flows kmol/h 50 50\n"
                   "unit 1 SCDS in 1 out 2 3 set 2=15 3=8 8=0 10=6 11=0.99 12=1 13=6 14=0.99 "
                   "15=2 34=101.325kPa\n");
    const auto units = CsvTableReader::read(work + "/C12/UOPS.CSV");
    const auto streams = CsvTableReader::read(work + "/C12/STREAMS.CSV");
    const auto records = tav::test::readJob(work + "/C12", "C12");
    ASSERT_TRUE(records.opened);
    const double kW = 1055.056 / 3600.0 / 1000.0, kmol = 0.45359237;
    const struct
    {
        const char* column;
        int parameter;
        double factor;
    } cells[] = {{"Reflux rate kmol/h", 54, kmol},
                 {"Condenser duty kW", 38, kW},
                 {"Reboiler duty kW", 39, kW}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.column);
        const double expected = records.units.at(1).params[c.parameter - 1] * c.factor;
        EXPECT_NEAR(number(units.cell("Equipment No.", "1", c.column)), expected,
                    5e-5 + 1e-5 * std::fabs(expected));
    }
    const double distillate = number(streams.cell("Stream ID", "2", "Overall: Molar flow kmol/h"));
    EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Reflux rate kmol/h")),
                number(units.cell("Equipment No.", "1", "Reflux ratio")) * distillate,
                1e-3 * distillate);
}

// Propane from n-butane (50 / 50 lbmol/h, SRK, 200 psia) on many stages: a tower of 250 stages
// (the data check takes up to 1000) and a simultaneous-correction column of 100 reach their
// recoveries of 0.99 each: 50 lbmol/h a product, the distillate's mean molecular weight that
// of 0.99 propane (44.097) with 0.01 n-butane (58.123).
TEST_F(RunTables, ManyStagedColumnsMeetTheirRecoveries)
{
    const char* feed = "components propane n-butane\nmodel SRK SRK\n"
                       "stream 1 T 560 P 250 flows 50 50\n";
    const struct
    {
        const char* name;
        const char* unit;
    } jobs[] = {
        {"T250", "unit 1 TOWR in 1 out 2 3 set 2=250 3=125 12=200 15=0 16=6 17=0.99 18=1 21=6 "
                 "22=0.99 23=2\n"},
        {"S100", "unit 1 SCDS in 1 out 2 3 set 2=100 3=50 8=0 10=6 11=0.99 12=1 13=6 14=0.99 "
                 "15=2 34=200\n"},
    };
    for (const auto& j : jobs) {
        SCOPED_TRACE(j.name);
        int status = 0;
        writeAndRunJob(home, work, j.name, std::string("job ") + j.name + "\n" + feed + j.unit,
                       &status);
        EXPECT_EQ(status, 0);
        const auto streams = CsvTableReader::read(work + "/" + j.name + "/STREAMS.CSV");
        const double D = number(streams.cell("Stream ID", "2", "Overall: Molar flow lbmol/h"));
        const double mass = number(streams.cell("Stream ID", "2", "Overall: Mass flow lb/h"));
        EXPECT_NEAR(D, 50.0, 1e-3);
        EXPECT_NEAR(mass / D, 0.99 * 44.097 + 0.01 * 58.123, 0.02);
    }
}

// A unit of each of these kinds carries a message: its row keeps its type's title in "Table" and
// its message in "Message" (no column of the message's words); a unit that ended with an error
// has "not calculated" and no values. The valve asked to lift its pressure (300 to 400 psia), the
// pump asked to lower it (300 to 100 psia) and the exchanger whose hot outlet is set below the
// cold inlet all break the physics of their type: their own warnings give way to the error, and
// the units after them calculate nothing. Each is fed streams of its own (and so is the shortcut
// column), so that each failure is its own, not one read from another's trial. The pipe's warning
// (its gas method fed two phases) stays a warning: its answer is the one asked.
TEST_F(RunTables, UnitsWithMessagesKeepTheirTypeAndAFailedUnitShowsNothing)
{
    int status = 0;
    const std::string out = writeAndRunJob(
        home, work, "WARN",
        "job WARN\ncomponents 2 3 4 6\nmodel 3 3\n"
        "stream 1 T 560 P 300 flows 10 10 10 10\nstream 20 T 520 P 300 flows 0 0 5 5\n"
        "unit 1 VALV in 1 out 2 set 2=400\n"
        "unit 2 PUMP in 20 out 21 set 2=100 4=0.7\n"
        "stream 50 T 560 P 300 flows 10 10 10 10\nstream 51 T 520 P 100 flows 0 0 5 5\n"
        "unit 3 HTXR in 50 51 out 3 22 set 2=0 3=0 4=500\n"
        "unit 4 DIVI in 3 out 4 5 set 2=0 3=0.4 4=0.6\n"
        "unit 5 FLAS in 4 out 6 7 set 2=0\n"
        "unit 6 MIXE in 5 7 out 8\n"
        "stream 40 T 500 P 400 flows 10 10 10 10\n"
        "unit 7 SHOR in 40 out 9 10 set 2=1 3=2 4=0.99 5=3 6=0.01 7=0 8=1.3 10=500\n"
        "stream 30 T 560 P 300 flows 10 10 10 10\n"
        "unit 8 PIPE in 30 out 31 set 2=1 3=2 5=500\n",
        &status);
    EXPECT_NE(status, 0) << "the shortcut column failed\n" << out;
    const std::string path = work + "/WARN/UOPS.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const std::pair<const char*, const char*> types[] = {
        {"1", "VALVE RESULTS"},           {"2", "PUMP RESULTS"},
        {"3", "HEAT EXCHANGER RESULTS"},  {"4", "DIVIDER RESULTS"},
        {"5", "FLASH DRUM RESULTS"},      {"6", "MIXER RESULTS"},
        {"7", "SHORTCUT COLUMN RESULTS"}, {"8", "PIPE RESULTS"}};
    ASSERT_EQ(csv.rows.size(), std::size(types)) << fileText(path);
    for (const auto& [id, table] : types)
        EXPECT_EQ(csv.cell("Equipment No.", id, "Table"), table) << id << "\n" << fileText(path);
    const std::string summary = fileText(work + "/WARN/ErrSum.Txt");
    for (const char* id : {"1", "2", "3"}) {
        EXPECT_EQ(csv.cell("Equipment No.", id, "Status"), "not calculated") << id;
        const std::string message = csv.cell("Equipment No.", id, "Message");
        EXPECT_EQ(message.rfind("Error:", 0), 0u) << id << ": " << message;
        EXPECT_NE(summary.find(message), std::string::npos) << message << "\n" << summary;
    }
    // The run's summary names the broken invariant of each, with the unit's own warning.
    for (const char* said : {"unit 1 (VALV) breaks the invariant of its type: pressure direction",
                             "unit 2 (PUMP) breaks the invariant of its type: pressure direction",
                             "temperature cross or maximum duty reached"})
        EXPECT_NE(summary.find(said), std::string::npos) << said << "\n" << summary;
    for (const char* id : {"4", "5", "6"})
        EXPECT_EQ(csv.cell("Equipment No.", id, "Status"), "not calculated") << id;
    // The pipe's method for gas fed a two-phase stream.
    EXPECT_EQ(csv.cell("Equipment No.", "8", "Status"), "warning");
    EXPECT_NE(summary.find(csv.cell("Equipment No.", "8", "Message")), std::string::npos);
    EXPECT_NE(csv.cell("Equipment No.", "8", "Message")
                  .find("method 1 (gas) given a non-vapor feed; the one printed is used"),
              std::string::npos);
    // The shortcut column failed: its row says so and holds no result. In its rating mode (1)
    // the 500 stages are given and the light key's recovery is searched (0.99 its start): even
    // its highest recovery, 0.99999, gives some 41 stages at a reflux of 1.3 times its minimum,
    // which Fenske's ln[(0.99999/0.00001)(0.99/0.01)]/ln a = 16.1/ln a bounds far below 500 for
    // any pair of neighbouring alkanes (a above 1.5). The row shows what it was given, as given.
    const auto* failed = csv.row("Equipment No.", "7");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(csv.cell("Equipment No.", "7", "Status"), "not calculated");
    const std::map<std::string, std::string> given = {{"Calculation mode", "1"},
                                                      {"Light key component", "2"},
                                                      {"Heavy key component", "3"},
                                                      {"Heavy key recovery", "0.0100"},
                                                      {"Reflux / minimum reflux", "1.3000"},
                                                      {"Theoretical stages", "500.0000"}};
    for (std::size_t c = 0; c < csv.header.size(); ++c) {
        const std::string& name = csv.header[c];
        if (name == "Table" || name == "Equipment No." || name == "Status" || name == "Message")
            continue;
        // Its warnings name the stages asked against those its highest recovery reached.
        if (name == "Warnings") {
            EXPECT_NE((*failed)[c].find("the 500 stages asked are more than the "),
                      std::string::npos)
                << (*failed)[c];
            continue;
        }
        const auto at = given.find(name);
        EXPECT_EQ((*failed)[c], at == given.end() ? "" : at->second) << name;
    }
}

// Six more unit types that end a real run with a message. The stoichiometric reactor asked to
// convert all 2 lbmol/h of hydrogen (H2 + 1/2 O2 -> H2O) has 0.5 lbmol/h of oxygen, enough for
// 1 lbmol/h: its conversion is cut back to 0.5, which its row shows (not the 1 given) with the
// warning; the component splitter asked for 100 lbmol/h of the 2 of hydrogen it is fed warns;
// the compressor asked to lower the pressure (14.696 to 10 psia) and the expander to raise it
// (300 to 400 psia) break the physics of their types and calculate nothing; the fired heater
// asked to heat 10 lbmol/h of hydrogen from 77 F to 540.33 F (1000 R) with at most 1000 Btu/h
// reaches 77 + 1000 / (10 x 6.888) = 91.52 F only (hydrogen's ideal-gas Cp, 28.84 J/(mol K) at
// 298 K, JANAF) and says so. Each row keeps its type's title; its message, and the run's
// warnings met while it calculated, are the run summary's.
TEST_F(RunTables, RunWarningsOfAUnitAreItsRowsMessage)
{
    struct Row
    {
        const char* id;
        const char* table;
        const char* status;
        const char* said; ///< in the row's message (or warnings) and the run summary
    };
    const struct
    {
        const char* name;
        const char* text;
        bool fails; ///< the run ends with failures
        std::vector<Row> rows;
    } jobs[] = {
        {"WARN2",
         "job WARN2\ncomponents H2 O2 H2O\nmodel SRK SRK\n"
         "stream 1 T 536.67 P 14.696 flows 2 0.5 0\n"
         "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-1 51=-0.5 52=1\n"
         "stream 3 T 536.67 P 300 flows 2 1 1\n"
         "unit 2 CSEP in 3 out 4 5 set 7=1 50=100 51=0.5 52=0.5\n"
         "unit 3 COMP in 2 out 6 set 2=0 3=10 5=0.75\n"
         "unit 4 EXPN in 4 out 7 set 2=0 3=400 5=0.8\n"
         "stream 8 T 536.67 P 14.696 flows 10 0 0\n"
         "unit 5 FIRE in 8 out 9 set 2=1000 3=0 4=1000 5=20000 6=0.8\n",
         true,
         {{"1", "REACTOR RESULTS", "warning",
           "is cut back to 0.5, where component 2 (Oxygen) runs out"},
          {"2", "COMPONENT SEPARATOR RESULTS", "warning",
           "is 100 lbmol/h, more than the inlet's 2 lbmol/h: 2 lbmol/h taken"},
          {"3", "COMPRESSOR RESULTS", "not calculated", "breaks the physics of its type"},
          {"4", "EXPANDER RESULTS", "not calculated", "breaks the physics of its type"},
          {"5", "FIRED HEATER RESULTS", "warning", "short of the 1000 R asked for"}}},
        // Water charged as liquid at 80.33 F and 35.644 psia into a dynamic vessel that holds
        // that pressure: far above its vapour pressure there (0.51 psia), below its bubble
        // point, which the vessel says.
        {"WARN3",
         "job WARN3\ncomponents 62\nmodel SRK SRK\nsteamtables\nstream 1 T 540 P 40 flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 6=35.644 65=1 15=1 16=4 17=8 18=0 19=0 20=0.5\n"
         "charge 1 level T 540 P 35.644 vf 0 flows 100\ndynamic\nsegment 1 step 1\n",
         false,
         {{"1", "DYNAMIC VESSEL RESULTS", "warning",
           "vessel initial temperature is below the bubble point"}}},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        int status = 0;
        const std::string out = writeAndRunJob(home, work, job.name, job.text, &status);
        EXPECT_EQ(status != 0, job.fails) << out;
        const std::string folder = work + "/" + job.name;
        const auto csv = CsvTableReader::read(folder + "/UOPS.CSV");
        ASSERT_EQ(csv.fault(), "") << fileText(folder + "/UOPS.CSV");
        const std::string summary = fileText(folder + "/ErrSum.Txt");
        ASSERT_EQ(csv.rows.size(), job.rows.size()) << fileText(folder + "/UOPS.CSV");
        for (const Row& r : job.rows) {
            SCOPED_TRACE(r.id);
            EXPECT_EQ(csv.cell("Equipment No.", r.id, "Table"), r.table);
            EXPECT_EQ(csv.cell("Equipment No.", r.id, "Status"), r.status);
            const std::string message = csv.cell("Equipment No.", r.id, "Message") + " " +
                                        csv.cell("Equipment No.", r.id, "Warnings");
            EXPECT_NE(message.find(r.said), std::string::npos) << message;
            EXPECT_NE(summary.find(r.said), std::string::npos) << summary;
        }
        bool pandas = false;
        readEveryTable(folder, pandas);
    }
    const auto units = CsvTableReader::read(work + "/WARN2/UOPS.CSV");
    EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Conversion of the key")), 0.5, 1e-4);
    const auto streams = CsvTableReader::read(work + "/WARN2/STREAMS.CSV");
    EXPECT_NEAR(number(streams.cell("Stream ID", "9", "Temperature F")), 91.52, 0.3);
}

// Unit types that end a real run with a warning of their own, an answer that is still the one
// asked for: each row keeps its type's title, Status "warning" and the warning in its message
// (or warnings), the run's summary lists it, and the answer checks against an outside value.
// An input not given takes its type's default, which the warning names:
// - compressor and expander, efficiency 0.75: the actual work is the ideal work over (or times)
//   0.75, the outlets at the 44.088 and 100 psia asked; the compressor's ideal work that of
//   10 lbmol/h of methane as an ideal gas from 298.15 K with Cp = 37.6 J/(mol K) (NIST-JANAF:
//   35.64 at 298 K, 40.50 at 400 K): T2 = 298.15 x 3^(8.314 / 37.6) = 380.1 K, 4536 mol/h x
//   37.6 x 82.0 K = 3885 W = 5.21 hp (745.70 W/hp);
// - pump, efficiency 1: the head of a rise of 80 psi of water at 80.33 F (62.22 lb/ft3, NIST),
//   80 x 144 / 62.22 = 185.15 ft;
// - pipe, length 100 ft and roughness 0.00015 ft: its friction factor the Swamee-Jain one at its
//   Reynolds number and e / D = 0.00015 / 0.1667;
// - fired heater, heating value 900 and efficiency 0.75: the outlet at the 600 R (140.33 F)
//   asked, 10 lbmol/h of hydrogen x 6.896 Btu/(lbmol F) (28.87 J/(mol K), NIST-JANAF) x 63.33 F
//   = 4367 Btu/h, 4367 / (0.75 x 900) = 6.47 fuel units an hour;
// - a heater given both an outlet temperature and a duty: the first, 600 R, stands;
// - a reactor given -90,000 Btu per lbmol of hydrogen for H2 + 1/2 O2 -> H2O, 13 % off the
//   -103,966 of the heats of formation (water vapour -241.826 kJ/mol, NIST-JANAF; 1 kJ/mol =
//   429.923 Btu/lbmol): isothermal at 900 R its duty is 2 lbmol/h x (-90,000 + dCp dT), dCp =
//   34.3 - 29.2 - 30.1 / 2 = -9.95 J/(mol K) over 201.85 K (-864 Btu/lbmol): -181,730 Btu/h;
// - cake filter, centrifuge, cyclone, baghouse, precipitator and venturi scrubber, their model
//   constants: each keeps the acid it is fed (1 and 0.1 lbmol/h), the filter's cake holds all
//   of it and its outlets leave at 50 - 10 psi; the cyclone of 2 ft (inlet 1 by 0.5 ft, outlet
//   1 ft) drops 0.003 rho v^2 K a b / De^2 in of water with the default K = 16 (Shepherd and
//   Lapple): the air's 39,433 ft3/h
//   (100 lbmol/h x 10.7316 x 540 R / 14.696 psia) at 2885.03 lb/h, rho = 0.07316 lb/ft3, v =
//   21.907 ft/s, 0.8427 in of water x 0.0361273 psi/in = 0.03044 psi;
// - a two-stream exchanger of 10 lbmol/h of methane each at 200 psia, the cold one heated from
//   500 to 759 R by the hot one entering at 760 R: 1 R apart, its approach below 2 degrees, yet
//   no cross, the two curves the same gas's; the hot one leaves where H(T) = H(500 R) + H(760
//   R) - H(759 R), 500 R + Cp(760 R) / Cp(500 R) x 1 R = 501.2 R (ideal-gas Cp of methane
//   41.6 and 34.9 J/(mol K) at 422 and 278 K, NIST-JANAF).
// A tower asked for 20 lbmol/h of distillate and 70 of bottoms from 100, its targets' recovery
// on (parameter 198): it settles between them and says so; its products add up to the feed.
// A control valve that sets its flow (mode 1) at 50 % open, equal percentage of rangeability 50:
// Cv = 50^(0.5 - 1) = 0.14142 passes 63.3 x 0.14142 x sqrt(10 psi x 61.978 lb/ft3) = 222.86 lb/h
// of water, its feed scaled to it, which it says.
// An exchanger of two 1-2 shells heating 10 lbmol/h of methane from 500 to 693 R with as much at
// 760 R: its hot side leaves near the ideal gas's 576.4 R (the Shomate enthalpy of methane,
// NIST; the gas at 200 psia within 2.5 R of it), and the two shells' correction factor of its
// ends (Bowman, Mueller and Nagle: the one-shell P1 of N shells in series, X = ((1 - P R) / (1
// - P))^(1/N), P1 = (X - 1) / (X - R), in the one-shell formula) is 0.531 at R = 0.96 and P =
// 0.742, below 0.6: a warning, the outlets still the ones asked.
// Control valves of Cv 1, rangeability 50 (equal percentage) and FL 0.9: methane at 100 psia and
// 540 R to 14.696 psia at 50 % open passes the critical flow 2.8 FL P1 Cv f sqrt(Gf), Gf = (M /
// 28.96) (520 / T), f = 50^(-0.5), its outlet at the choke pressure P1 - FL^2 P1 / 2 = 59.5
// psia; water at 100 F given 87.47 lbmol/h from 100 to 90 psia needs all of the valve, 63.3 Cv
// sqrt(dP rho) = 1576.1 lb/h at 61.996 lb/ft3 (NIST): fully open, the flow as given.
// The hydrocyclone of 0.5 ft (the second correlation) with its default inlet and overflow of D /
// 7 and D / 5 drops rho (Q / (6.38 (Di Do)^0.9))^2 / 144 psi, Q in US gal/min of the slurry of
// 1000 lbmol/h of water (62.22 lb/ft3) and 166.13 lb/h of acid (1.51 g/cm3); the classifier's
// settled solids keep their moisture fraction; the screen keeps its sharpness' share.
// The node held at 100 psia takes in methane at 199 psia from a pipe: the gas is throttled into
// it, cooled by its Joule-Thomson effect.
// Rate-based absorbers of 25 mm rings (methane to propane taken up by n-decane at 500 psia):
// 0.25 ft wide, past flooding; without the rings' void fraction, their flooding not judged; a
// tower fed at 390 psia below its top's 400, and an extractor washing ethanol out of water by
// n-butyl acetate fed at 14.0 psia below its 14.7: each solved, its products what its feeds
// carry.
// No warning of their own, besides the types the first job names: the three-phase drum, phase
// generator, vessel, washer, crusher, crystallizer, calculator, time delay, ramp, PID
// controller and tank (what they cannot give is an error, or a flash's or the run's warning);
// the loop and sub-flowsheet units and the units whose equations come from outside (user-added,
// workbook, outside script, CAPE-OPEN), whose messages are those of what they run. A node of
// given pressure with more than one free stream is refused by the data check, so its warning
// of several floating streams is met by no run.
TEST_F(RunTables, EveryUnitTypeWithAWarningSaysItInItsRowAndTheSummary)
{
    struct Row
    {
        const char* id;
        const char* table;
        const char* said; ///< in the row's message or warnings and in the run summary
    };
    using Check = void (*)(const std::string& folder);
    const struct
    {
        const char* name;
        std::string text;
        std::vector<Row> rows;
        Check answer;
    } jobs[] = {
        // No warning of their own (what they meet is the run's): mixer, divider, flash drum,
        // valve (an outlet above its inlet fails by its type's invariant), stream reference,
        // tank, time switch, stream recorder; the Gibbs reactor (whatever keeps it from its
        // minimum, a singular element system, no convergence, liquid standard states above
        // every critical temperature, a mass imbalance, is an error); the polymer reactor,
        // which this build does not calculate (its unit ends not calculated).
        //
        // The water-gas shift CO + H2O -> CO2 + H2 declared in the vapour, at 990 R (550 K) and
        // 1500 psia on 10 lbmol/h of CO and 90 of steam, by Newton's method and by Broyden's:
        // the 80 lbmol/h of water left are above their vapour pressure there (885 psia at 550 K,
        // steam tables), so two phases leave, which each says. No change of moles: the
        // extent e solves e^2 = K (10 - e)(90 - e) with the built-in K, ln K = -4.35369 +
        // 4593.16 / 550 = 3.99751 (the published standard data give 4.04, 4 % apart in K),
        // K = 54.462: (K - 1) e^2 - 100 K e + 900 K = 0, e = 9.97716, 0.02284 lbmol/h of CO left.
        {"EQUILIBRIUM",
         "job EQUILIBRIUM\ncomponents CO H2O CO2 H2\nmodel SRK SRK\n"
         "stream 1 T 990 P 1500 flows 10 90 0 0\n"
         "unit 1 EREA in 1 out 2 set 2=2 3=1 5=990 7=1 8=2\n"
         "stream 3 T 990 P 1500 flows 10 90 0 0\n"
         "unit 2 EREA in 3 out 4 set 2=2 3=1 5=990 7=1 8=1\n"
         "stream 5 T 1500 P 14.696 flows 10 5 0 0\n"
         "unit 3 EREA in 5 out 6 set 2=2 3=0 5=1500 7=1 8=0 9=1 12=0.9\nunitfile 3 R shift.R\n",
         {{"1", "EQUILIBRIUM REACTOR RESULTS",
           "Warning: the reaction is single-phase but the outlet is two-phase."},
          {"2", "EQUILIBRIUM REACTOR RESULTS",
           "Warning: the reaction is single-phase but the outlet is two-phase."},
          {"3", "EQUILIBRIUM REACTOR RESULTS",
           "Warning: conversions scaled back so that no outlet flow is negative."}},
         [](const std::string& folder) {
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto flow = [&](const char* id, const char* component) {
                 return number(
                     streams.cell("Stream ID", id,
                                  std::string("Component mole flow rates lbmol/h: ") + component));
             };
             const double K = std::exp(-4.35369 + 4593.16 / 550.0);
             const double e =
                 (100.0 * K - std::sqrt(1e4 * K * K - 3600.0 * K * (K - 1.0))) / (2.0 * (K - 1.0));
             EXPECT_NEAR(e, 9.97716, 1e-5);
             for (const char* out : {"2"}) {
                 SCOPED_TRACE(out);
                 EXPECT_NEAR(flow(out, "Carbon monoxide"), 10.0 - e, 0.0003);
                 EXPECT_NEAR(flow(out, "Carbon dioxide"), e, 0.0003);
                 EXPECT_NEAR(flow(out, "Water"), 90.0 - e, 0.0003);
                 const double vf = number(streams.cell("Stream ID", out, "Vapor fraction"));
                 EXPECT_GT(vf, 0.0);
                 EXPECT_LT(vf, 1.0);
             }
             // The shift asked to convert 0.9 of the 10 lbmol/h of CO runs out of its 5 of
             // water: 5 react, at -41,166 J/mol at 298.15 K (the heats of formation, Smith, Van
             // Ness and Abbott, Table C.4; 1 J/mol = 0.429923 Btu/lbmol): -88,490 Btu/h.
             EXPECT_NEAR(flow("6", "Carbon monoxide"), 5.0, 1e-4);
             EXPECT_NEAR(flow("6", "Carbon dioxide"), 5.0, 1e-4);
             EXPECT_NEAR(flow("6", "Water"), 0.0, 1e-4);
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             EXPECT_NEAR(number(units.cell("Equipment No.", "3", "Heat of reaction MMBtu/h")),
                         -0.08849, 0.005 * 0.08849);
         }},
        // n-Pentane to isopentane, first order in the vapour (k = 2682.9 1/h on lbmol/ft3), in
        // 18 lbmol/h of n-heptane at 500 R and 0.4 psia: the heptane stands above its vapour
        // pressure (0.29 psia at 40 F, Antoine), so two phases leave a reactor declared in the
        // vapour,
        // which each reactor says. The reactors take the whole stream as the vapour; an ideal
        // gas to 0.5 % there (Z = 1 + B P / RT with B of a few litres a mole): Q = 20 x 10.7316
        // x 500 / 0.4 = 268,290 ft3/h, k V / Q = 1 in 100 ft3. The stirred tank leaves 2 / (1 +
        // 1) = 1 lbmol/h of n-pentane, the tube 2 exp(-1) = 0.7358; the tube of 2 ft by
        // 31.831 ft holds 100 ft3, which replaces the 50 given, its number of tubes not given
        // being 1.
        {"KINETIC",
         "job KINETIC\ncomponents 58 34 35\nmodel SRK SRK\n"
         "stream 1 T 500 P 0.4 flows 18 2 0\n"
         "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 9=100\n"
         "reaction 1 A 2682.9 E 0 nu 2=-1 3=1\n"
         "stream 3 T 500 P 0.4 flows 18 2 0\n"
         "unit 2 KREA in 3 out 4 set 2=2 3=1 4=1 9=50 10=31.831 11=2\n"
         "reaction 2 A 2682.9 E 0 nu 2=-1 3=1\n",
         {{"1", "KINETIC REACTOR RESULTS",
           "Two phases leave a reactor whose reacting phase is declared single."},
          {"2", "KINETIC REACTOR RESULTS",
           "Two phases leave a reactor whose reacting phase is declared single."},
          {"2", "KINETIC REACTOR RESULTS",
           "Kinetic reactor 2: parameter 12, the number of tubes, not given; 1 used."},
          {"2", "KINETIC REACTOR RESULTS",
           "Kinetic reactor 2: parameter 9, the volume 50 ft3, is not that of its 1 tube(s) of "
           "2 ft by 31.831 ft: 100 ft3 used."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto pentane = [&](const char* id) {
                 return number(
                     streams.cell("Stream ID", id, "Component mole flow rates lbmol/h: N-pentane"));
             };
             EXPECT_NEAR(pentane("2"), 1.0, 0.005);
             EXPECT_NEAR(pentane("4"), 2.0 * std::exp(-1.0), 0.005 * 0.7358);
             EXPECT_NEAR(number(units.cell("Equipment No.", "2", "Reactor volume ft3")), 100.0,
                         0.01);
         }},
        // Cyclohexane to methylcyclopentane, first order in the liquid at 600 R (k = 0.5 1/h,
        // -5000 Btu/lbmol), 10 lbmol charged and 1 lbmol/h of methylcyclopentane fed for 2 h
        // from a stream at 50 psia into the reactor at 100 psia, which it says. The product fed
        // does not take part: 10 (1 - exp(-1)) = 6.3212 lbmol react, a heat of reaction of
        // -5000 x 6.3212 = -31,606 Btu.
        {"BATCH",
         "job BATCH\ncomponents 85 84\nmodel SRK SRK\nstream 1 T 600 P 50 flows 0 1\n"
         "unit 1 BREA in 1 out 2 set 2=2 4=1 6=10 9=1 20=1 49=1\n"
         "charge 1 T 600 P 100 flows 10 0\n"
         "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n",
         {{"1", "BATCH REACTOR RESULTS",
           "Warning: a batch reactor feed arrives below the reactor pressure."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Heat of reaction MMBtu")),
                         -0.031606, 0.0001);
             EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Reactor pressure psia")), 100.0,
                         1e-4);
         }},
        {"DEFAULTS",
         "job DEFAULTS\ncomponents methane water hydrogen oxygen\nmodel SRK SRK\n"
         "stream 1 T 536.67 P 14.696 flows 10 0 0 0\n"
         "unit 1 COMP in 1 out 2 set 2=0 3=44.088\n"
         "stream 3 T 536.67 P 300 flows 10 0 0 0\n"
         "unit 2 EXPN in 3 out 4 set 2=0 3=100\n"
         "stream 5 T 540 P 20 flows 0 100 0 0\n"
         "unit 3 PUMP in 5 out 6 set 2=100\n"
         "stream 7 T 560 P 300 flows 10 0 0 0\n"
         "unit 4 PIPE in 7 out 8 set 2=1 3=2\n"
         "stream 9 T 536.67 P 14.696 flows 0 0 10 0\n"
         "unit 5 FIRE in 9 out 10 set 2=1e6 3=0 4=600\n"
         "stream 13 T 900 P 14.696 flows 0 0 2 1\n"
         "unit 7 REAC in 13 out 14 set 2=2 3=900 5=3 6=1 7=-90000 51=1 52=-1 53=-0.5\n"
         "stream 15 T 760 P 200 flows 10 0 0 0\nstream 16 T 500 P 200 flows 10 0 0 0\n"
         "unit 8 LNGH in 15 16 out 17 18 set 3=0 6=1 7=759\n",
         {{"1", "COMPRESSOR RESULTS", "Unit 1: parameter 5, the efficiency, not given; 0.75 used."},
          {"2", "EXPANDER RESULTS", "Unit 2: parameter 5, the efficiency, not given; 0.75 used."},
          {"3", "PUMP RESULTS", "Pump 3: parameter 4, the efficiency, not given; 1 used."},
          {"4", "PIPE RESULTS", "Pipe 4: parameter 5, the pipe length, not given; 100 ft used."},
          {"4", "PIPE RESULTS",
           "Pipe 4: parameter 6, the absolute roughness, not given; 0.00015 ft used."},
          {"5", "FIRED HEATER RESULTS", "Fired heater 5: parameter 6, the efficiency, not given"},
          {"7", "REACTOR RESULTS", "given heat of reaction over 5 pct. off the heats of formation"},
          {"8", "LNG EXCHANGER RESULTS", "multi-stream exchanger: an approach is below 2 degrees"}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto cell = [&](const char* id, const char* column) {
                 return number(units.cell("Equipment No.", id, column));
             };
             const auto stream = [&](const char* id, const char* column) {
                 return number(streams.cell("Stream ID", id, column));
             };
             EXPECT_NEAR(cell("1", "Ideal work hp"), 5.21, 0.015 * 5.21);
             EXPECT_NEAR(cell("1", "Actual work hp") * 0.75, cell("1", "Ideal work hp"),
                         1e-3 * cell("1", "Ideal work hp"));
             EXPECT_NEAR(cell("2", "Actual work hp"), 0.75 * cell("2", "Ideal work hp"),
                         1e-3 * std::fabs(cell("2", "Ideal work hp")));
             EXPECT_NEAR(stream("2", "Overall: Pressure psia"), 44.088, 1e-3);
             EXPECT_NEAR(stream("4", "Overall: Pressure psia"), 100.0, 1e-3);
             EXPECT_NEAR(stream("6", "Overall: Pressure psia"), 100.0, 1e-3);
             EXPECT_NEAR(cell("3", "Head ft"), 80.0 * 144.0 / 62.22, 0.01 * 185.15);
             const double Re = cell("4", "Vapor Reynolds number");
             const double f =
                 0.25 / std::pow(std::log10(0.00015 / 0.1667 / 3.7 + 5.74 / std::pow(Re, 0.9)), 2);
             EXPECT_NEAR(cell("4", "Vapor friction factor"), f, 0.02 * f);
             EXPECT_NEAR(cell("4", "Pipe length ft"), 100.0, 1e-4);
             EXPECT_NEAR(cell("5", "Fuel units burnt per hour"), 4367.0 / (0.75 * 900.0),
                         0.01 * 6.47);
             EXPECT_NEAR(stream("10", "Overall: Temperature F"), 140.33, 0.01);
             EXPECT_NEAR(cell("7", "Heat duty MMBtu/h"), -0.18173, 0.015 * 0.18173);
             EXPECT_NEAR(stream("17", "Overall: Temperature F"), 501.2 - 459.67, 0.3)
                 << fileText(folder + "/UOPS.CSV");
         }},
        {"SOLIDS",
         "job SOLIDS\ncomponents nitrogen oxygen terephthalic_acid water\nmodel SRK SRK\n"
         "solids terephthalic_acid\nsizes 2 5 10 20 60\n"
         "stream 1 T 540 P 14.696 flows 79 21 0.1 0\n"
         "psd 1 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n"
         "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=2 10=1\n"
         "stream 4 T 540 P 14.696 flows 79 21 0.1 0\n"
         "psd 4 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n"
         "unit 2 BAGH in 4 out 5 6 set 2=0 5=2\n"
         "stream 7 T 540 P 50 flows 0 0 1 1000\n"
         "psd 7 terephthalic_acid 0 0.2 0.3 0.5 0\n"
         "unit 3 FLTR in 7 out 8 9 set 2=1 3=1 4=10 9=1e10\n"
         "stream 10 T 540 P 50 flows 0 0 1 1000\n"
         "psd 10 terephthalic_acid 0 0.2 0.3 0.5 0\n"
         "unit 4 CFUG in 10 out 11 12 set 2=0 9=1e10 12=0.995 22=30 23=1800\n"
         "stream 13 T 540 P 14.696 flows 79 21 0.1 0\n"
         "psd 13 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n"
         "unit 5 ESPT in 13 out 14 15 set 2=0 5=200 6=10 7=10\n"
         "stream 16 T 540 P 14.696 flows 79 21 0.1 0\n"
         "psd 16 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n"
         "stream 17 T 540 P 14.696 flows 0 0 0 137.9\n"
         "unit 6 VSCR in 16 17 out 18 19 set 2=0 4=0.2315\n",
         {{"1", "CYCL RESULTS", "Cyclone 1: parameter 5, the vane constant, not given; 16 used."},
          {"2", "BAGH RESULTS",
           "Baghouse 2: parameter 3, the cloth resistance factor, not given; 0.84 used."},
          {"3", "FLTR RESULTS", "parameter 14, the sphericity, not given; 0.75 used."},
          {"4", "CFUG RESULTS", "parameter 25, the liquid radius ratio, not given; 0.738 used."},
          {"5", "ESPT RESULTS",
           "Precipitator 5: parameter 4, the dielectric constant, not given; 4 used."},
          {"6", "VSCR RESULTS",
           "Venturi scrubber 6: parameter 5, the collection factor, not given; 1000 used."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto acid = [&](const char* id) {
                 return number(streams.cell("Stream ID", id,
                                            "Component mole flow rates lbmol/h: Terephthalic aci"));
             };
             EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Pressure drop psi")), 0.03044,
                         0.02 * 0.03044);
             // Each unit's inlet of acid and its two outlets.
             const char* const kept[][3] = {{"1", "2", "3"},    {"4", "5", "6"},
                                            {"7", "8", "9"},    {"10", "11", "12"},
                                            {"13", "14", "15"}, {"16", "18", "19"}};
             for (const auto& [in, a, b] : kept)
                 EXPECT_NEAR(acid(a) + acid(b), acid(in), 1e-3) << in;
             EXPECT_NEAR(acid("9"), 1.0, 1e-4);
             for (const char* id : {"8", "9"})
                 EXPECT_NEAR(number(streams.cell("Stream ID", id, "Overall: Pressure psia")), 40.0,
                             1e-4);
         }},
        {"TOWER",
         "job TOWER\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 198=1 16=4 17=20 21=4 "
         "22=70\n",
         {{"1", "TOWER RESULTS",
           "Warning: column 1: its targets are not met, the results are those of relaxed "
           "targets: the top target (mode 4) relaxed, 20 asked -> "}},
         [](const std::string& folder) {
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto flow = [&](const char* id) {
                 return number(streams.cell("Stream ID", id, "Overall: Molar flow lbmol/h"));
             };
             EXPECT_NEAR(flow("2") + flow("3"), 100.0, 1e-3);
             // Between the two targets it could not meet together: 70 and 100 - 20.
             EXPECT_GT(flow("3"), 70.0);
             EXPECT_LT(flow("3"), 80.0);
         }},
        {"VALVE",
         "job VALVE\ncomponents 62\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 2=1 3=50 5=0.9 11=50 20=1 6=90\n",
         {{"1", "CONTROL VALVE RESULTS",
           "Warning: control valve 1: at its opening of 50 % it passes "}},
         [](const std::string& folder) {
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             EXPECT_NEAR(number(streams.cell("Stream ID", "2", "Overall: Molar flow lbmol/h")),
                         222.86 / 18.0153, 0.005 * 222.86 / 18.0153);
         }},
        {"LOWF",
         "job LOWF\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 760 P 200 flows 10 0 0 0\n"
         "stream 3 T 500 P 200 flows 10 0 0 0\nunit 1 HTXR in 1 3 out 2 4 set 5=693 17=2 19=2\n",
         {{"1", "HEAT EXCHANGER RESULTS",
           "Exchanger: correction factor below 0.6; check the shell arrangement."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto rankine = [&](const char* id) {
                 return number(streams.cell("Stream ID", id, "Overall: Temperature F")) + 459.67;
             };
             const double t1 = rankine("2"), t2 = rankine("4");
             EXPECT_NEAR(t2, 693.0, 0.01);
             EXPECT_NEAR(t1, 576.4, 2.5);
             const double R = (760.0 - t1) / (t2 - 500.0), P = (t2 - 500.0) / 260.0;
             const double X = std::sqrt((1.0 - P * R) / (1.0 - P));
             const double P1 = (X - 1.0) / (X - R), S = std::sqrt(R * R + 1.0);
             const double F =
                 S * std::log((1.0 - P1) / (1.0 - R * P1)) /
                 ((R - 1.0) * std::log((2.0 - P1 * (1.0 + R - S)) / (2.0 - P1 * (1.0 + R + S))));
             EXPECT_NEAR(F, 0.531, 0.005);
             EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Correction factor")), F, 0.002);
             const double dA = 760.0 - t2, dB = t1 - 500.0;
             EXPECT_NEAR(number(units.cell("Equipment No.", "1", "LMTD F")),
                         (dB - dA) / std::log(dB / dA), 0.01);
         }},
        {"VALVES",
         "job VALVES\ncomponents 2 62\nmodel 3 3\nstream 1 T 540 P 100 flows 100 0\n"
         "unit 1 CVAL in 1 out 2 set 2=1 3=50 5=0.9 11=50 20=1 6=14.696\n"
         "stream 3 T 100F P 100 flows 0 87.5\n"
         "unit 2 CVAL in 3 out 4 set 2=1 3=50 5=0.9 20=0 6=90\n",
         {{"1", "CONTROL VALVE RESULTS",
           "Control valve: choked flow; the outlet is at the choke pressure."},
          {"2", "CONTROL VALVE RESULTS", "Control valve: the valve is fully open."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto cell = [&](const char* id, const char* column) {
                 return number(units.cell("Equipment No.", id, column));
             };
             // Methane at 540 R (300 K) and 100 psia is a real gas of Z = 1 + B P / (R T) =
             // 0.988, B = -42.8 cm3/mol its published second virial coefficient at 300 K: the
             // choked flow at its real density is 1 / sqrt(Z) an ideal gas's.
             const double Z = 1.0 - 42.8e-6 * 100.0 * 6894.757 / (8.314462618 * 300.0);
             const double choked = 2.8 * 0.9 * 100.0 *
                                   std::sqrt(16.0425 / 28.96 * 520.0 / (540.0 * Z)) /
                                   std::sqrt(50.0);
             EXPECT_NEAR(cell("1", "Mass flow through the valve lb/h"), choked, 0.002 * choked);
             EXPECT_NEAR(number(streams.cell("Stream ID", "2", "Overall: Mass flow lb/h")), choked,
                         0.002 * choked);
             EXPECT_NEAR(number(streams.cell("Stream ID", "2", "Overall: Pressure psia")), 59.5,
                         1e-3);
             // Water at 100 F and 100 psia: 62.0105 lb/ft3 by IAPWS-IF97 region 1. The feed,
             // 87.5 lbmol/h of water (1576.3 lb/h), is within the valve's tolerance of what it
             // passes fully open.
             const double open = 63.3 * std::sqrt(10.0 * 62.0105);
             EXPECT_NEAR(cell("2", "Valve position, per cent"), 100.0, 1e-3);
             EXPECT_NEAR(cell("2", "Mass flow through the valve lb/h"), open, 0.002 * open);
             EXPECT_NEAR(number(streams.cell("Stream ID", "4", "Overall: Pressure psia")), 90.0,
                         1e-3);
         }},
        {"CLASSES",
         "job CLASSES\ncomponents nitrogen oxygen terephthalic_acid water\nmodel SRK SRK\n"
         "solids terephthalic_acid\nsizes 25 50 100 200\n"
         "stream 1 T 540 P 50 flows 0 0 1 1000\n"
         "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n"
         "unit 1 HCYC in 1 out 2 3 set 2=0 3=2 10=0.5 11=1 17=1\n"
         "stream 4 T 540 P 50 flows 0 0 1 1000\n"
         "psd 4 terephthalic_acid 0.25 0.25 0.25 0.25\n"
         "unit 2 CSED in 4 out 5 6 set 3=12 4=6 5=0 6=3000 7=0.3\n"
         "stream 7 T 540 P 50 flows 0 0 1 1000\n"
         "psd 7 terephthalic_acid 0.25 0.25 0.25 0.25\n"
         "unit 3 SCRE in 7 out 8 9 set 2=0 3=100 4=0\n",
         {{"1", "HCYC RESULTS",
           "Hydrocyclone 1: parameter 4, the inlet velocity coefficient, not given; 0.45 used."},
          {"1", "HCYC RESULTS",
           "Hydrocyclone 1: parameter 12, the inlet / cyclone diameter, not given; 0.142857 "
           "used."},
          {"1", "HCYC RESULTS",
           "Hydrocyclone 1: parameter 14, the overflow / cyclone diameter, not given; 0.2 used."},
          {"2", "CSED RESULTS",
           "Classifier 2: parameter 5, the liquid radius ratio, not given; 0.5 used."},
          {"3", "SCRE RESULTS", "Screen 3: parameter 4, the sharpness, not given; 10 used."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto flow = [&](const char* id, const char* component) {
                 return number(
                     streams.cell("Stream ID", id,
                                  std::string("Component mole flow rates lbmol/h: ") + component));
             };
             // The hydrocyclone's drop with its default inlet (D / 7) and overflow (D / 5).
             const double ft3 = 1000.0 * 18.0153 / 62.22, acid = 166.13 / (1.51 * 62.428);
             const double gpm = (ft3 + acid) * 7.48052 / 60.0;
             const double rho = (1000.0 * 18.0153 + 166.13) / (ft3 + acid);
             const double t = gpm / (6.38 * std::pow(6.0 / 7.0 * 6.0 / 5.0, 0.9));
             const double dP = rho * t * t / 144.0;
             EXPECT_NEAR(number(units.cell("Equipment No.", "1", "Pressure drop psi")), dP,
                         0.01 * dP);
             EXPECT_NEAR(number(streams.cell("Stream ID", "2", "Overall: Pressure psia")),
                         50.0 - dP, 0.01 * dP);
             EXPECT_NEAR(flow("3", "Water"), 500.0, 1e-2);
             // The classifier's settled solids carry 0.3 / 0.7 of their mass in water.
             EXPECT_NEAR(flow("6", "Water") * 18.0153,
                         flow("6", "Terephthalic aci") * 166.13 * 0.3 / 0.7, 1e-3);
             // The screen of 100 microns at the default sharpness 10 keeps 1 / exp(10 (1 - d /
             // 100)) of each size below it and all above; the water follows in the feed's ratio.
             const double kept = 0.25 * (std::exp(-7.5) + std::exp(-5.0) + 2.0);
             EXPECT_NEAR(flow("8", "Terephthalic aci"), kept, 1e-4);
             EXPECT_NEAR(flow("8", "Water"), 1000.0 * kept, 0.05);
         }},
        {"NODE",
         "job NODE\ncomponents 2\nmodel 3 3\nstream 1 T 540 P 200 flows 100\n"
         "unit 1 PIPE in 1 out 2 set 2=1 3=2 5=100 6=0.00015\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=100 25=3 51=4\n",
         {{"2", "NODE RESULTS", "Node: a free vapour inlet differs from the node pressure."}},
         [](const std::string& folder) {
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto value = [&](const char* id, const char* column) {
                 return number(streams.cell("Stream ID", id, column));
             };
             EXPECT_GT(value("2", "Overall: Pressure psia"), 198.0);
             EXPECT_NEAR(value("3", "Overall: Pressure psia"), 100.0, 1e-4);
             EXPECT_NEAR(value("3", "Overall: Molar flow lbmol/h"), 100.0, 1e-4);
             // Throttled into the node: methane's Joule-Thomson coefficient near 300 K, about
             // 0.44 K/bar (NIST), over the 99 psi (6.83 bar) cools it by some 5.4 R.
             const double cooled =
                 value("2", "Overall: Temperature F") - value("3", "Overall: Temperature F");
             EXPECT_NEAR(cooled, 5.4, 1.0);
         }},
        {"COLUMNS",
         "job COLUMNS\ncomponents 2 3 4 70\nmodel 3 3\n"
         "stream 1 T 540 P 510 flows 0 0 0 30\nstream 2 T 540 P 510 flows 80 12 8 0\n"
         "unit 1 SCDS in 1 2 out 3 4 set 2=6 3=1 4=6 10=0 13=0 24=0 25=0 34=500 56=1 151=16 "
         "153=0 154=25 155=190 159=0.74 64=3 53=1\n"
         "stream 5 T 540 P 490 flows 0 0 0 30\nstream 6 T 540 P 490 flows 80 12 8 0\n"
         "unit 2 SCDS in 5 6 out 7 8 set 2=6 3=1 4=6 10=0 13=0 24=0 25=0 34=500 56=1 151=16 "
         "153=0 154=25 155=190 159=0.74 64=3 53=1\n"
         "stream 9 T 560 P 390 flows 5 25 40 30\n"
         "unit 3 SCDS in 9 out 10 11 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400\n",
         {{"2", "SIDE-DRAW COLUMN RESULTS", "Warning: a tower feed is below the top pressure."},
          {"3", "SIDE-DRAW COLUMN RESULTS", "Warning: a tower feed is below the top pressure."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const char* const names[] = {"Methane", "Ethane", "Propane", "N-decane"};
             const auto flow = [&](const char* id, int i) {
                 return number(
                     streams.cell("Stream ID", id,
                                  std::string("Component mole flow rates lbmol/h: ") + names[i]));
             };
             for (const char* id : {"1", "2", "3"})
                 EXPECT_EQ(units.cell("Equipment No.", id, "Converged (1 yes, 0 no)"), "1") << id;
             // Each absorber's products carry its feeds, the oil staying in the rich oil.
             const char* const absorbers[][4] = {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}};
             for (const auto& [oil, gas, lean, rich] : absorbers) {
                 for (int i = 0; i < 4; ++i)
                     EXPECT_NEAR(flow(lean, i) + flow(rich, i), flow(oil, i) + flow(gas, i), 1e-3)
                         << names[i];
                 EXPECT_GT(flow(rich, 3), 0.998 * 30.0);
             }
             // The tower's bottoms and reflux ratio as asked: 70 of the 100 fed, a reflux of
             // 2.5 x 30; the methane, far the lightest, leaves in the distillate.
             EXPECT_NEAR(number(streams.cell("Stream ID", "11", "Overall: Molar flow lbmol/h")),
                         70.0, 1e-3);
             EXPECT_NEAR(number(streams.cell("Stream ID", "10", "Overall: Molar flow lbmol/h")),
                         30.0, 1e-3);
             EXPECT_NEAR(number(units.cell("Equipment No.", "3", "Reflux rate lbmol/h")), 75.0,
                         0.01);
             EXPECT_GT(flow("10", 0), 0.99 * 5.0);
         }},
        // The crude fed at 49.5 psia, below the condenser's 50 (warned) but within a tenth of
        // its stage 7's 52 + 4 x 5 / 10 = 54 psia.
        {"CRUDE",
         "job CRUDE\ncomponents 4 6 34 53 58 66\nmodel 3 3\n"
         "stream 1 T 660 P 49.5 flows 10 20 20 20 15 15\nunit 1 TPLS in 1 out 2 3 4\n"
         "crude 1 column stages 12 pressure 52 drop 4\ncrude 1 feed 7\n"
         "crude 1 condenser partial pressure 50 distillate 30 reflux 60 temperature 600 "
         "target 1 2\n"
         "crude 1 reboiler temperature 800 target 4 45\n"
         "crude 1 stripper 3 draw 5 return 4 duty 3e5 liquid 30 target 1 15\n"
         "crude 1 pumparound draw 4 return 3 rate 40 duty -2e5\n",
         {{"1", "TOWER (TPLS) RESULTS", "Warning: a tower feed is below the top pressure."}},
         [](const std::string& folder) {
             const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto flow = [&](const char* id) {
                 return number(streams.cell("Stream ID", id, "Overall: Molar flow lbmol/h"));
             };
             const auto cell = [&](const char* column) {
                 return number(units.cell("Equipment No.", "1", column));
             };
             // Its targets as asked: 45 of bottoms, 15 from the stripper, so 100 - 60 = 40 of
             // distillate at a reflux ratio of 2 (80 lbmol/h of reflux); the pumparound's rate
             // and duty as given.
             EXPECT_NEAR(flow("3"), 45.0, 1e-3);
             EXPECT_NEAR(flow("4"), 15.0, 1e-3);
             EXPECT_NEAR(flow("2"), 40.0, 1e-3);
             EXPECT_NEAR(cell("Reflux ratio"), 2.0, 1e-4);
             EXPECT_NEAR(cell("Reflux rate lbmol/h"), 80.0, 1e-2);
             EXPECT_NEAR(cell("Pumparound 1 rate lbmol/h"), 40.0, 1e-3);
             EXPECT_NEAR(cell("Pumparound 1 duty MMBtu/h"), -0.2, 1e-4);
         }},
        {"DRYER",
         "job DRYER\ncomponents nitrogen oxygen terephthalic_acid water\nmodel SRK SRK\n"
         "solids terephthalic_acid\nsizes 25 50 100 200\n"
         "stream 5 T 540 P 250 flows 0 0 1 10\n"
         "psd 5 terephthalic_acid 0.25 0.25 0.25 0.25\n"
         "stream 6 T 900 P 250 flows 316 84 0 2\n"
         "unit 1 DRYE in 6 5 out 2 3 set 2=1 3=0.05 5=850\n",
         {{"1", "DRYE RESULTS", "Dryer: the outlet gas is colder than the product."}},
         [](const std::string& folder) {
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const auto value = [&](const char* id, const char* column) {
                 return number(streams.cell("Stream ID", id, column));
             };
             const auto water = [&](const char* id) {
                 return value(id, "Component mole flow rates lbmol/h: Water");
             };
             // At 250 psia water boils at 400.97 F (steam tables), so the product's moisture
             // stays liquid at the 850 R (390.33 F) asked.
             // The product at the 850 R asked keeps 5 % of its mass as water: 166.13 lb/h of
             // acid hold 166.13 x 0.05 / 0.95 = 8.744 lb/h; the gas takes the rest of the 10
             // lbmol/h and leaves colder than the product, yet above its own dew point.
             EXPECT_NEAR(value("3", "Overall: Temperature F"), 850.0 - 459.67, 1e-3);
             EXPECT_NEAR(water("3") * 18.0153, 166.13 * 0.05 / 0.95, 2e-3);
             EXPECT_NEAR(water("2") + water("3"), 12.0, 1e-3);
             EXPECT_LT(value("2", "Overall: Temperature F"), 850.0 - 459.67);
             EXPECT_NEAR(value("2", "Overall: Mole fraction vapor"), 1.0, 1e-4);
         }},
        {"EXTRACT",
         "job EXTRACT\ncomponents 62 134 204\nmodel 10 3\n"
         "stream 1 T 537 P 14.0 flows 95 5 0\nstream 2 T 537 P 14.7 flows 0 0 40\n"
         "unit 1 EXTR in 1 2 out 3 4 set 2=5 3=1 4=5 8=14.7 9=0\n",
         {{"1", "EXTRACTOR RESULTS", "Warning: a tower feed is below the top pressure."}},
         [](const std::string& folder) {
             const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
             const char* const names[] = {"Water", "Ethanol", "N-butyl acetate"};
             const auto flow = [&](const char* id, int i) {
                 return number(
                     streams.cell("Stream ID", id,
                                  std::string("Component mole flow rates lbmol/h: ") + names[i]));
             };
             for (int i = 0; i < 3; ++i)
                 EXPECT_NEAR(flow("3", i) + flow("4", i), flow("1", i) + flow("2", i), 1e-3)
                     << names[i];
             // The extract is the richer in ethanol, the raffinate water holding about as much
             // of the acetate as it dissolves: 0.7 % by mass at 20 C (published), 0.09 lbmol/h
             // in its 84 lbmol/h.
             EXPECT_GT(flow("3", 1) / flow("3", 0), 5.0 * 5.0 / 95.0);
             EXPECT_GT(flow("4", 2), 0.02);
             EXPECT_LT(flow("4", 2), 0.2);
         }},
    };
    // The shift as the equilibrium reaction editor writes it for the conversion method: base
    // CO, its conversion left to the unit's parameter 12.
    home.writeFile("work/shift.R", "4 1 0 0 1 0 0 0 0\n1 -1.0 0\n2 -1.0 0\n3 1.0 0\n4 1.0 0\n");
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        const std::string out = writeAndRunJob(home, work, job.name, job.text);
        const std::string folder = work + "/" + job.name;
        const auto csv = CsvTableReader::read(folder + "/UOPS.CSV");
        ASSERT_EQ(csv.fault(), "") << fileText(folder + "/UOPS.CSV");
        const std::string summary = fileText(folder + "/ErrSum.Txt");
        for (const Row& r : job.rows) {
            SCOPED_TRACE(r.said);
            EXPECT_EQ(csv.cell("Equipment No.", r.id, "Table"), r.table);
            EXPECT_EQ(csv.cell("Equipment No.", r.id, "Status"), "warning");
            const std::string message = csv.cell("Equipment No.", r.id, "Message") + " " +
                                        csv.cell("Equipment No.", r.id, "Warnings");
            EXPECT_NE(message.find(r.said), std::string::npos) << message;
            EXPECT_NE(summary.find(r.said), std::string::npos) << summary;
        }
        job.answer(folder);
    }
}

// Where no answer is the one asked, the unit fails: its row "not calculated" with the error, in
// the summary too. The light gas at 760 R compressed from 300 to 600 psia takes 102,400 Btu/h
// along its isentrope: given 80,000 Btu/h its outlet would leave below the inlet's entropy
// (efficiency 1.28). Methane (Tc 343 R) has no dew point at 600 R for the valve to go to. A
// plug-flow reactor cooled by a coolant given no temperature has no exchange to calculate. A
// Gibbs reactor at 2000 R on liquid standard states, above every component's critical
// temperature (water's 1165 R the highest), has no standard states to find the equilibrium by.
// Exchangers of two tube passes heating 10 lbmol/h of methane from 500 R with as much methane at
// 760 R: in one shell to 652 R, the hot side leaving near 614 R below the cold outlet, a cross
// of one 1-2 shell (its correction, 0.57 at P = 152 / 260 and R = 0.96, is no licence for it);
// in two shells to 700 R, P = 200 / 260 and R = 0.96 past the two shells' correction (the
// formula's logarithm of a negative number): no area gives those outlets. 10 lbmol/h of propane
// at 620 R and 200 psia heating 60 lbmol/h of methane from 500 to 590 R: its ends are 30 and
// about 60 R apart, but the propane gives some 13,300 Btu/h of the 48,200 before it starts to
// condense at 563 R (its Cp near its dew point some 23 Btu/(lbmol R)), where the methane beside
// it in counter-current is at 590 - 13,300 / (60 x 8.9) = 565 R: heat from cold to hot, a pinch
// between the tenths of the duty (9,640 and 14,460 Btu/h), where each stream is on its own side.
TEST_F(RunTables, AUnitWithNoAnswerAsAskedFailsByName)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* table;
        const char* said;
    } jobs[] = {
        // A batch reactor of 60 ft3 charged with 10 lbmol of cyclohexane and 10 of n-decane at
        // 640 R and 1 atm (about 18 and 33 ft3 of liquid, 46 and 43 lb/ft3) and fed 20 lbmol/h
        // of liquid decane (3.3 ft3/lbmol): its first 0.2 h bring 13 ft3 more, more liquid than
        // the vessel holds. The vent by the volume balance lets out vapour only: no contents
        // fit the vessel from there on.
        {"OVERFILL",
         "job OVERFILL\ncomponents 85 84 N-decane\nmodel SRK SRK\n"
         "stream 1 T 640 P 150 flows 0 0 20\n"
         "unit 1 BREA in 1 out 2 3 set 2=2 3=1 4=1 5=14.696 7=640 6=10 9=1 42=3 20=1 49=1\n"
         "charge 1 T 640 P 14.696 vessel 60 vent 3 0 flows 10 0 10\n"
         "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n",
         "BATCH REACTOR RESULTS",
         "Error: batch reactor 1: its liquid overfills the vessel; not calculated."},
        // The same charge and feed at 600 R and 100 psia, not flashed and without a vent: all
        // liquid, over the 60 ft3 as soon.
        {"OVERFULL",
         "job OVERFULL\ncomponents 85 84 N-decane\nmodel SRK SRK\n"
         "stream 1 T 600 P 150 flows 0 0 20\n"
         "unit 1 BREA in 1 out 2 set 2=2 4=1 6=10 9=1 20=1 49=1\n"
         "charge 1 T 600 P 100 vessel 60 flows 10 0 10\n"
         "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n",
         "BATCH REACTOR RESULTS",
         "Error: batch reactor 1: its liquid overfills the vessel; not calculated."},
        // n-Pentane at 600 R and 1 atm, above its boiling point (556 R), reacting in the liquid
        // it is declared in: there is none, so no liquid volume for its rates (the run's
        // messages say so by name).
        {"NOLIQUID",
         "job NOLIQUID\ncomponents 58 34 35\nmodel SRK SRK\nstream 1 T 600 P 14.696 flows 0 10 0\n"
         "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=10\nreaction 1 A 1 E 0 nu 2=-1 3=1\n",
         "KINETIC REACTOR RESULTS",
         "Error: the unit's answer breaks the physics of its type; not calculated."},
        // The shift of a reaction file declared in the liquid at 1500 R and 1 atm, where all is
        // gas: the equilibrium of a liquid that is not there is no answer (it printed one of
        // the liquid's activities under a warning).
        {"EQLIQUID",
         "job EQLIQUID\ncomponents CO H2O CO2 H2\nmodel SRK SRK\n"
         "stream 1 T 1500 P 14.696 flows 10 10 0 0\n"
         "unit 1 EREA in 1 out 2 set 2=2 3=0 5=1500 7=0 8=2 9=1\nunitfile 1 R shift.R\n",
         "EQUILIBRIUM REACTOR RESULTS",
         "Error: the unit's answer breaks the physics of its type; not calculated."},
        {"WORK",
         "job WORK\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 760 P 300 flows 40 20 20 20\n"
         "unit 1 COMP in 1 out 2 set 2=3 3=600 4=1 6=80000\n",
         "COMPRESSOR RESULTS", "Error: unit 1: its given work needs an efficiency above 1."},
        {"DEW",
         "job DEW\ncomponents 2\nmodel 3 3\nstream 1 T 600 P 300 flows 10\n"
         "unit 1 VALV in 1 out 2 set 3=600\n",
         "VALVE RESULTS", "Error: valve 1: no dew or bubble pressure at the given temperature."},
        {"COOLANT",
         "job COOLANT\ncomponents 58 34 35\nmodel SRK SRK\n"
         "stream 1 T 536.67 P 101.526 flows 100 1 0\n"
         "unit 1 KREA in 1 out 2 set 2=2 3=0 4=5 10=10 11=1 15=40 17=1e-5 25=10 26=100 27=1\n"
         "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n",
         "KINETIC REACTOR RESULTS",
         "Error: plug-flow reactor: the coolant has no temperature; not calculated."},
        {"GIBBS",
         "job GIBBS\ncomponents CH4 H2O CO CO2 H2 C2H6\nmodel SRK SRK\n"
         "stream 1 T 2000 P 300 flows 10 40 30 0 20 0\n"
         "unit 1 GIBS in 1 out 2 set 2=2 4=2000\n",
         "GIBS RESULTS", "Error: unit 1: liquid standard states above every Tc; not calculated."},
        {"CROSS",
         "job CROSS\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 760 P 200 flows 10 0 0 0\n"
         "stream 3 T 500 P 200 flows 10 0 0 0\nunit 1 HTXR in 1 3 out 2 4 set 5=770\n",
         "HEAT EXCHANGER RESULTS",
         "Error: the unit's answer breaks the physics of its type; not calculated."},
        {"SHELLS",
         "job SHELLS\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 760 P 200 flows 10 0 0 0\n"
         "stream 3 T 500 P 200 flows 10 0 0 0\nunit 1 HTXR in 1 3 out 2 4 set 5=700 17=2 19=2\n",
         "HEAT EXCHANGER RESULTS",
         "Error: exchanger 1: its shells reach no correction factor; add shells."},
        {"PINCH",
         "job PINCH\ncomponents 2 4\nmodel 3 3\nstream 1 T 620 P 200 flows 0 10\n"
         "stream 3 T 500 P 200 flows 60 0\nunit 1 HTXR in 1 3 out 2 4 set 5=590\n",
         "HEAT EXCHANGER RESULTS",
         "Error: the unit's answer breaks the physics of its type; not calculated."},
        // A rate-based absorber on 25 mm rings 0.25 ft wide takes its 100 lbmol/h of gas at
        // several times its flooding velocity: past flooding no packing correlation holds.
        {"FLOODED",
         "job FLOODED\ncomponents 2 3 4 70\nmodel 3 3\n"
         "stream 1 T 540 P 510 flows 0 0 0 30\nstream 3 T 540 P 510 flows 80 12 8 0\n"
         "unit 1 SCDS in 1 3 out 2 4 set 2=6 3=1 4=6 10=0 13=0 24=0 25=0 34=500 56=1 151=16 "
         "153=0 154=25 155=190 159=0.74 64=0.25 53=1\n",
         "SIDE-DRAW COLUMN RESULTS", "Error: column 1 runs past flooding; not calculated."},
    };
    // The shift as the equilibrium reaction editor writes it, base CO.
    home.writeFile("work/shift.R", "4 1 0 0 1 0 0 0 0\n1 -1.0 0\n2 -1.0 0\n3 1.0 0\n4 1.0 0\n");
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.name);
        int status = 0;
        const std::string out = writeAndRunJob(home, work, job.name, job.text, &status);
        EXPECT_NE(status, 0) << out;
        const std::string folder = work + "/" + job.name;
        const auto csv = CsvTableReader::read(folder + "/UOPS.CSV");
        ASSERT_EQ(csv.fault(), "") << fileText(folder + "/UOPS.CSV");
        EXPECT_EQ(csv.cell("Equipment No.", "1", "Table"), job.table);
        EXPECT_EQ(csv.cell("Equipment No.", "1", "Status"), "not calculated");
        EXPECT_EQ(csv.cell("Equipment No.", "1", "Message"), job.said);
        EXPECT_NE(fileText(folder + "/ErrSum.Txt").find(job.said), std::string::npos)
            << fileText(folder + "/ErrSum.Txt");
        const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
        EXPECT_EQ(streams.cell("Stream ID", "2", "Status"), "not calculated");
    }
    // The overfilled reactors name when and by how much.
    for (const char* name : {"OVERFILL", "OVERFULL"}) {
        const std::string overfill = fileText(work + "/" + name + "/ErrSum.Txt");
        EXPECT_NE(overfill.find("Error: batch reactor 1: at 0.2 h its liquid of "),
                  std::string::npos)
            << overfill;
        EXPECT_NE(overfill.find(" stands above the vessel's 60 ft3; not calculated."),
                  std::string::npos)
            << overfill;
    }
}

// A recycle loop that does not converge in the 3 passes the job allows: CONVERGE.CSV is one
// table of the run's settings and state, a row per unit of the calculation order and of the
// loop, the cut stream as given, the loop's failure and the run's error as ErrSum.Txt says it,
// and the mass balance from the streams' records: 100 lbmol/h of methane in (16.0425 lb/lbmol,
// IUPAC 2021 atomic weights: 12.011 + 4 x 1.008), out what the products 4 and 5 carry.
TEST_F(RunTables, TheConvergenceTableHoldsTheRunsSettingsAndState)
{
    int status = 0;
    writeAndRunJob(home, work, "LOOP", UnconvergedLoopJob, &status);
    EXPECT_NE(status, 0);
    const std::string path = work + "/LOOP/CONVERGE.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const auto column = [&](const std::string& name) {
        const auto at = std::find(csv.header.begin(), csv.header.end(), name);
        EXPECT_NE(at, csv.header.end()) << name << "\n" << fileText(path);
        return std::size_t(at - csv.header.begin());
    };
    const std::size_t table = 0, itemAt = column("Item"), setting = column("Setting"),
                      value = column("Value"), unit = column("Unit"), stream = column("Stream"),
                      loop = column("Loop"), message = column("Message");
    std::vector<std::string> order, loopUnits, cuts, errors;
    std::map<std::string, std::string> settings;
    for (const auto& row : csv.rows) {
        if (row[table].rfind("Calculation order", 0) == 0)
            order.push_back(row[unit]);
        else if (row[table].rfind("Recycle loops", 0) == 0 && row[loop] == "1")
            loopUnits.push_back(row[unit]);
        else if (row[table].rfind("Cut streams", 0) == 0)
            cuts.push_back(row[stream]);
        else if (row[table].rfind("Warnings of the run", 0) == 0)
            errors.push_back(row[message]);
        if (!row[itemAt].empty())
            settings[row[itemAt]] = row[setting].empty() ? row[value] : row[setting];
    }
    EXPECT_EQ(order, (std::vector<std::string> {"1", "2", "3"}));
    EXPECT_EQ(loopUnits, (std::vector<std::string> {"1", "2", "3"}));
    EXPECT_EQ(cuts, (std::vector<std::string> {"6"}));
    EXPECT_EQ(settings["Recycle loops"], "not converged");
    EXPECT_EQ(settings["Calculation mode"], "normal");
    EXPECT_EQ(settings["Iteration limit"], "3");
    EXPECT_EQ(settings["Acceleration"], "direct substitution");
    EXPECT_EQ(csv.cell("Item", "Iteration limit", "Table"), "Convergence by direct substitution.");
    // The input check's warning of the cut stream given without flow, then the loop's failure.
    ASSERT_EQ(errors.size(), 2u) << fileText(path);
    EXPECT_EQ(errors[0], "Warning: cut stream 6 has no flow; give it an estimate.");
    EXPECT_NE(errors[1].find("did not converge in 3 passes"), std::string::npos) << errors[1];
    for (const std::string& e : errors)
        EXPECT_NE(fileText(work + "/LOOP/ErrSum.Txt").find(e), std::string::npos) << e;

    const auto records = tav::test::readJob(work + "/LOOP", "LOOP");
    ASSERT_TRUE(records.opened);
    double methaneOut = 0.0;
    for (short product : {4, 5})
        methaneOut += records.streams.at(product).comp_flow[0];
    const std::string balance = "OVERALL MASS BALANCE (lbmol/h and lb/h)";
    const auto* methane = csv.row("Component", "Methane");
    ASSERT_NE(methane, nullptr) << fileText(path);
    EXPECT_EQ((*methane)[table], balance);
    EXPECT_NEAR(number((*methane)[column("Molar in")]), 100.0, 1e-4);
    EXPECT_NEAR(number((*methane)[column("Molar out")]), methaneOut, 1e-3);
    EXPECT_NEAR(number((*methane)[column("Mass in")]), 100.0 * 16.0425, 0.01);
    EXPECT_NEAR(number((*methane)[column("Mass out")]), methaneOut * 16.0425, 0.01);
    // The balance the loop leaves open is said, not only shown.
    bool openSaid = false;
    for (const auto& row : csv.rows)
        openSaid = openSaid || (row[table] == "Balance checks" &&
                                row[message].find("not closed") != std::string::npos);
    EXPECT_TRUE(openSaid) << fileText(path);
}

// The same loop's streams hold its last pass: STREAMS.CSV and LINESIZE.CSV mark each stream the
// loop's units give "not converged" in its column "Status" (the feed 1 is a result and has no
// mark), and
// the text report's stream summary and property table carry a "Status" row of the same marks
// beside the numbers they print.
TEST_F(RunTables, TheStreamsOfALoopThatDidNotConvergeAreMarkedInEveryTable)
{
    int status = 0;
    writeAndRunJob(home, work, "LOOP",
                   std::string(UnconvergedLoopJob) +
                       "line 1 5 set 10=0\nreport streams all units all show linesizing\n",
                   &status);
    EXPECT_NE(status, 0);
    // The lines sized on the feed and on the loop's stream 5: the second sized on its last pass.
    const std::string lines = work + "/LOOP/LINESIZE.CSV";
    const auto sizes = CsvTableReader::read(lines);
    ASSERT_EQ(sizes.fault(), "") << fileText(lines);
    EXPECT_EQ(sizes.cell("Stream", "1", "Status"), "") << fileText(lines);
    EXPECT_EQ(sizes.cell("Stream", "5", "Status"), "not converged") << fileText(lines);
    const std::string path = work + "/LOOP/STREAMS.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    std::map<std::string, std::string> marks;
    for (const std::string id : {"1", "2", "3", "4", "5", "6"})
        marks[id] = csv.cell("Stream ID", id, "Status");
    EXPECT_EQ(marks, (std::map<std::string, std::string> {{"1", ""},
                                                          {"2", "not converged"},
                                                          {"3", "not converged"},
                                                          {"4", "not converged"},
                                                          {"5", "not converged"},
                                                          {"6", "not converged"}}));
    // The values stay numbers: the mark is the row's, not the cells'.
    EXPECT_TRUE(tav::isCsvNumber(csv.cell("Stream ID", "5", "Overall: Temperature F")));

    const std::string report = fileText(work + "/LOOP/LOOP.doc");
    std::vector<std::string> rows;
    for (std::size_t at = report.find("\nStatus "); at != std::string::npos;
         at = report.find("\nStatus ", at + 1))
        rows.push_back(report.substr(at + 1, report.find_first_of("\r\n", at + 1) - at - 1));
    // A row over each block of four streams, in the property table and in the summary: the
    // five streams marked in each.
    ASSERT_EQ(rows.size(), 4u) << report;
    std::size_t marked = 0;
    for (const std::string& row : rows)
        for (std::size_t m = row.find("not converged"); m != std::string::npos;
             m = row.find("not converged", m + 1))
            ++marked;
    EXPECT_EQ(marked, 10u) << report;
}

// A multi-stream exchanger whose composite curves cross inside fails by its heat direction: the
// duty of each of its three streams is a trial, so the report prints each "not calculated" and
// the job's record keeps what it held before the run (0, as tavjob wrote it), not the trial's
// -0.18, -0.03 and 0.22 MMBtu/h.
TEST_F(RunTables, AFailedMultiStreamExchangerKeepsNoTrialDutyOfItsStreams)
{
    int status = 0;
    writeAndRunJob(home, work, "LNGF",
                   "job LNGF\ncomponents 62\nmodel 3 3\nstream 1 T 300F P 14.7psia flows 10\n"
                   "stream 2 T 300F P 100psia flows 10\nstream 3 T 100F P 100psia flows 72\n"
                   "unit 1 LNGH in 1 2 3 out 4 5 6 set 3=1 4=205F 6=1 7=120F 9=0\n",
                   &status);
    EXPECT_NE(status, 0);
    const std::string report = fileText(work + "/LNGF/LNGF.doc");
    for (const char* row : {"Stream 1 duty", "Stream 2 duty", "Stream 3 duty"}) {
        const std::size_t at = report.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\n" << report;
        const std::string line = report.substr(at, report.find_first_of("\r\n", at) - at);
        EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
    }
    // The exchanger has three streams: no row of a fourth.
    EXPECT_EQ(report.find("Stream 4 duty"), std::string::npos) << report;
    const auto records = tav::test::readJob(work + "/LNGF", "LNGF");
    ASSERT_TRUE(records.opened);
    const EBUFFER& e = records.units.at(1);
    for (int parameter : {23, 24, 25, 26})
        EXPECT_EQ(e.params[parameter - 1], 0.0f) << "parameter " << parameter;
}

// Water with its ions (an electrolyte job) through a divider asked for 500 of the 55.5 lbmol/h
// it is fed: the divider fails, and the drum after it waits for its inlet. The report's
// electrolyte species table prints each stream those units give "not calculated" (its state, pH,
// ionic strength and species), never the zeros of its record (0 F, 0 psia) nor a pH of 7 it
// was never calculated to have.
TEST_F(RunTables, TheSpeciesTableOfAFailedElectrolyteRunPrintsNoValueNotCalculated)
{
    home.writeFile("work/PUREF.ele",
                   "0 1 0\n3\n1005 -1\n1002 1\n1003 1\n140.932 -13445.9 -22.4773 0 0\n0\n");
    int status = 0;
    writeAndRunJob(home, work, "PUREF",
                   "job PUREF\ncomponents 62\nmodel SRK SRK\nspecies 1005 1002 1003\n"
                   "ele PUREF.ele\nstream 1 T 298.15K P 1atm flows 55.50837\n"
                   "unit 1 DIVI in 1 out 2 3 set 2=1 3=500 4=0\n"
                   "unit 2 FLAS in 2 out 4 5 set 2=2 3=298.15K 4=1atm\n",
                   &status);
    EXPECT_NE(status, 0);
    const std::string report = fileText(work + "/PUREF/PUREF.doc");
    const std::size_t table = report.find("ELECTROLYTE SPECIES");
    ASSERT_NE(table, std::string::npos) << report;
    // Stream 5 stands alone in the second block: every row of it reads "not calculated".
    const std::size_t second = report.find("Stream ID                        5", table);
    ASSERT_NE(second, std::string::npos) << report.substr(table);
    for (const char* row :
         {"Temperature F", "Pressure psia", "pH", "Ionic strength", "H+", "OH-"}) {
        const std::size_t at = report.find(std::string("\n") + row, second);
        ASSERT_NE(at, std::string::npos) << row << "\n" << report.substr(second);
        const std::string line = report.substr(at + 1, report.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
    }
}

// The lines of the flash train's feed and first vapour sized in the report: LINESIZE.CSV is a
// row per size from the sizing's values. The feed carries 40, 30, 20 and 10 lbmol/h of methane,
// ethane, propane and n-butane: 40 x 16.0425 + 30 x 30.069 + 20 x 44.0956 + 10 x 58.1222 =
// 3006.90 lb/h (IUPAC 2021 atomic weights), its two phases' flows adding up to it; each size's
// velocity is its flow over its density and the pipe's section, W / (3600 rho pi d^2 / 4).
TEST_F(RunTables, TheLineTableIsARowPerSizeFromTheSizingsValues)
{
    writeAndRunJob(home, work, "LINES",
                   fileText(TAV_SOURCE_DIR "/examples/flash-train.txt") +
                       "line 1 2 set 10=0\nreport streams all units all show linesizing\n");
    const std::string path = work + "/LINES/LINESIZE.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 2u) << fileText(path);
    const double pi = 3.14159265358979;
    for (const char* stream : {"1", "2"}) {
        SCOPED_TRACE(stream);
        EXPECT_EQ(csv.cell("Stream", stream, "Size"), "Design");
        const double W = number(csv.cell("Stream", stream, "Overall: Mass flow lb/h"));
        const double rho = number(csv.cell("Stream", stream, "Overall: Actual dens lb/ft3"));
        const double d = number(csv.cell("Stream", stream, "Inside diameter ft"));
        const double v = number(csv.cell("Stream", stream, "Overall: Velocity ft/sec"));
        EXPECT_NEAR(v, W / 3600.0 / rho / (pi * d * d / 4.0), 2e-3 * v);
        EXPECT_GT(number(csv.cell("Stream", stream, "Overall: Drop psi/100 ft")), 0.0);
    }
    EXPECT_NEAR(number(csv.cell("Stream", "1", "Overall: Mass flow lb/h")), 3006.90, 0.05);
    EXPECT_NEAR(number(csv.cell("Stream", "1", "Vapor only: Mass flow lb/h")) +
                    number(csv.cell("Stream", "1", "Liquid only: Mass flow lb/h")),
                3006.90, 0.05);
    // The first drum's vapour is one phase: no liquid cells.
    EXPECT_EQ(csv.cell("Stream", "2", "Flow pattern"), "One phase");
    EXPECT_EQ(csv.cell("Stream", "2", "Liquid only: Mass flow lb/h"), "");
}

// The natural gas's thermodynamics in SI units: ZUREZ.CSV holds the methods the job chose
// (SRK for both), the standard conditions (0 C; 1 atm = 14.69594 psia x 6.894757 = 101.3249
// kPa) and a row per pair of the equation of state's parameters, each pair once and i < j.
TEST_F(RunTables, TheThermodynamicsTableHoldsTheJobsMethodsAndParameters)
{
    writeAndRunJob(home, work, "GAS", fileText(TAV_SOURCE_DIR "/examples/natural-gas-si.txt"));
    const std::string path = work + "/GAS/ZUREZ.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    EXPECT_NE(csv.row("Method", "K-values: Soave-Redlich-Kwong (SRK)"), nullptr) << fileText(path);
    EXPECT_NE(csv.row("Method", "Enthalpy: Soave-Redlich-Kwong (SRK)"), nullptr);
    EXPECT_NEAR(number(csv.cell("Item", "Standard temperature:", "Value")), 0.0, 1e-9);
    EXPECT_EQ(csv.cell("Item", "Standard temperature:", "Unit"), "C");
    EXPECT_NEAR(number(csv.cell("Item", "Standard pressure:", "Value")), 101.3249, 1e-3);
    const std::size_t i = std::size_t(csv.column("i")), j = std::size_t(csv.column("j"));
    std::set<std::pair<int, int>> pairs;
    for (const auto& row : csv.rows) {
        if (row[i].empty())
            continue;
        const int a = int(number(row[i])), b = int(number(row[j]));
        EXPECT_TRUE(1 <= a && a < b && b <= 6) << a << " " << b;
        EXPECT_TRUE(pairs.emplace(a, b).second) << a << " " << b;
        EXPECT_NE(row[0].find("SRK equation-of-state interaction parameters"), std::string::npos);
        for (const char* c : {"A", "B", "C"})
            number(row[std::size_t(csv.column(c))]);
    }
    EXPECT_GE(pairs.size(), 10u) << fileText(path);
}

// Air carrying a solid whose distribution the job gives (0.2, 0.3 and 0.5 of its mass at 2, 10
// and 30 microns) let down through a valve: PSD.CSV is a row per solid, stream and size, the
// feed's fractions as given and the valve's outlet the same (a valve grinds nothing), each
// stream's fractions adding up to 1.
TEST_F(RunTables, TheParticleSizeTableIsARowPerStreamAndSize)
{
    writeAndRunJob(home, work, "PSD",
                   "job PSD\ncomponents nitrogen oxygen terephthalic_acid\nmodel SRK SRK\n"
                   "solids terephthalic_acid\nsizes 2 10 30\n"
                   "stream 1 T 540 P 14.696 flows 79 21 0.1\n"
                   "psd 1 terephthalic_acid 0.2 0.3 0.5\n"
                   "unit 1 VALV in 1 out 2 set 2=10\n"
                   "report streams all units all show psd\n");
    const std::string path = work + "/PSD/PSD.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 6u) << fileText(path);
    const std::size_t stream = std::size_t(csv.column("Stream")),
                      size = std::size_t(csv.column("Size microns")),
                      fraction = std::size_t(csv.column("Mass fraction")),
                      solid = std::size_t(csv.column("Solid"));
    const std::map<double, double> given = {{2.0, 0.2}, {10.0, 0.3}, {30.0, 0.5}};
    std::map<std::string, double> sums;
    for (const auto& row : csv.rows) {
        // The component's name as its record keeps it (16 characters).
        EXPECT_EQ(row[solid].rfind("Terephthalic", 0), 0u) << row[solid];
        const double microns = number(row[size]);
        ASSERT_EQ(given.count(microns), 1u) << row[size];
        EXPECT_NEAR(number(row[fraction]), given.at(microns), 1e-6) << row[stream];
        sums[row[stream]] += number(row[fraction]);
    }
    ASSERT_EQ(sums.size(), 2u);
    for (const auto& [id, sum] : sums)
        EXPECT_NEAR(sum, 1.0, 1e-6) << id;
}

// A batch column of five stages (a condenser holding 2 lbmol, the stages 1 lbmol each) distils
// propane from isobutane by polynomial K-values: HOLDUPS.CSV is a row per component and stage
// with the stage's total, the totals the holdups the job gives, each component's mass its amount
// times its molar mass (44.0956 and 58.1222 lb/lbmol, IUPAC 2021 atomic weights) and the mole
// fractions adding up to 1.
TEST_F(RunTables, TheHoldupTableIsARowPerComponentAndStage)
{
    home.writeFile("work/BH.txt",
                   "job BH\ncomponents 4 5\nmodel 1 3\n"
                   "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                   "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 "
                   "history 1 0 history 2 0 history 3 0 history 4 0 charge 530 14.696 40 60\n"
                   "report streams all units all show holdups\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob BH.txt BH", out), 0) << out;
    home.writeFile("work/BH/POLYK", "3 1 0\n4 -5.106853 0.018 0 0 0\n5 -5.8 0.018 0 0 0\n");
    ASSERT_EQ(runIn(home, work, "VQ5 /R BH", out), 0) << out;
    const std::string path = work + "/BH/HOLDUPS.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const auto at = [&](const char* name) { return std::size_t(csv.column(name)); };
    const std::size_t stage = at("Stage"), component = at("Component"), amount = at("Amount lbmol"),
                      mass = at("Mass lb"), fraction = at("Mole fraction");
    const std::map<std::string, double> molarMass = {{"Propane", 44.0956}, {"Isobutane", 58.1222}};
    std::map<std::string, double> fractions;
    int totals = 0;
    for (const auto& row : csv.rows) {
        SCOPED_TRACE(row[stage] + " " + row[component]);
        if (row[component] == "Total") {
            EXPECT_NEAR(number(row[amount]), row[stage] == "1" ? 2.0 : 1.0, 1e-5);
            ++totals;
            continue;
        }
        ASSERT_EQ(molarMass.count(row[component]), 1u);
        EXPECT_NEAR(number(row[mass]), number(row[amount]) * molarMass.at(row[component]),
                    1e-4 * number(row[mass]) + 1e-6);
        fractions[row[stage]] += number(row[fraction]);
    }
    EXPECT_EQ(totals, 4) << "the condenser and the three stages above the pot\n" << fileText(path);
    for (const auto& [id, sum] : fractions)
        EXPECT_NEAR(sum, 1.0, 1e-5) << id;
}

// An assay stream given by its D86 curve (50 % at 400 F = 204.44 C, 95 % at 700 F = 371.11 C)
// heated in a fired heater: DCURVES.CSV is a row per curve and percent from the streams' curves,
// the D86 curve through the points given, every curve rising with the percent, and the heater's
// outlet distilling as its feed (heating changes no composition).
TEST_F(RunTables, TheCurveTableIsARowPerCurveAndPercent)
{
    writeAndRunJob(home, work, "AS",
                   "job AS\ncomponents 62 2 4\nmodel 3 3\nunits SI\n"
                   "stream 1 T 540 P 20 flows 1 1 1\nassay methods 2 1 1\n"
                   "assay ranges 100F 800F 20 800F 1400F 6\n"
                   "assay stream 1 rate 5000 water 50 sg 0.87 curve D86 5:150F 50:400F "
                   "95:700F light 4=1.5\n"
                   "unit 1 FIRE in 1 out 2 set 3=5 4=1159.67 5=20000 6=0.8\n"
                   "report show curves\n");
    const std::string path = work + "/AS/DCURVES.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const std::size_t percent = std::size_t(csv.column("Percent")),
                      feed = std::size_t(csv.column("Stream 1 C")),
                      heated = std::size_t(csv.column("Stream 2 C"));
    std::map<std::string, double> last;
    std::map<double, double> d86;
    for (const auto& row : csv.rows) {
        SCOPED_TRACE(row[0] + " " + row[percent]);
        const double t = number(row[feed]);
        EXPECT_EQ(row[heated], row[feed]);
        if (last.count(row[0]) != 0)
            EXPECT_GE(t, last[row[0]]);
        last[row[0]] = t;
        if (row[0] == "ASTM D86 curve at 101.325 kPa")
            d86[number(row[percent])] = t;
    }
    EXPECT_GE(last.size(), 5u) << fileText(path);
    ASSERT_EQ(d86.size(), 13u) << fileText(path);
    EXPECT_NEAR(d86.at(50.0), 204.44, 0.5);
    EXPECT_NEAR(d86.at(95.0), 371.11, 0.5);
}

// The natural gas of the examples in SI units: each stream's row of STREAMS.CSV holds its
// record's values (internal English units) converted here by the published factors: 1 lb =
// 0.45359237 kg (NIST SP 811 B.8), 1 psi = 6.894757 kPa, 1 Btu/h = 1055.056 J / 3600 s, t/C =
// T/R / 1.8 - 273.15. The component columns stand in the job's component order.
TEST_F(RunTables, TheStreamTableHoldsTheValuesOfTheStreamsRecords)
{
    std::string job = fileText(TAV_SOURCE_DIR "/examples/natural-gas-si.txt");
    writeAndRunJob(home, work, "GAS", job);
    const std::string path = work + "/GAS/STREAMS.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const auto records = tav::test::readJob(work + "/GAS", "NGCOOL");
    ASSERT_TRUE(records.opened);
    ASSERT_EQ(csv.rows.size(), records.streams.size()) << "a row per stream\n" << fileText(path);
    const std::string flows = "Component mole flow rates kmol/h: ";
    std::vector<std::string> components;
    for (const std::string& column : csv.header)
        if (column.rfind(flows, 0) == 0)
            components.push_back(column);
    ASSERT_EQ(components.size(), 6u) << CsvTableReader::join(csv.header);
    const double kmol = 0.45359237;           // per lbmol
    const double kPa = 6.894757;              // per psi
    const double kW = 1055.056 / 3600 / 1000; // per Btu/h
    for (const auto& [id, s] : records.streams) {
        const std::string key = std::to_string(id);
        SCOPED_TRACE(key);
        EXPECT_NEAR(number(csv.cell("Stream ID", key, "Temperature C")),
                    s.temperature / 1.8 - 273.15, 1e-3);
        EXPECT_NEAR(number(csv.cell("Stream ID", key, "Pressure kPa")), s.pressure * kPa,
                    1e-3 + 1e-6 * s.pressure * kPa);
        // Five figures of the enthalpy; the engine's Btu is 4 parts in a million above the IT one.
        EXPECT_NEAR(number(csv.cell("Stream ID", key, "Enthalpy kW")), s.enthalpy * kW,
                    1e-4 * std::fabs(s.enthalpy * kW));
        EXPECT_NEAR(number(csv.cell("Stream ID", key, "Vapor fraction")), s.vapor_fraction, 1e-4);
        EXPECT_NEAR(number(csv.cell("Stream ID", key, "Total kmol/h")), s.total_flow * kmol,
                    1e-4 + 1e-6 * s.total_flow);
        double sum = 0.0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const double flow = number(csv.cell("Stream ID", key, components[i]));
            EXPECT_NEAR(flow, s.comp_flow[i] * kmol, 1e-4 + 1e-6 * s.comp_flow[i]) << components[i];
            sum += flow;
        }
        // The feed as the job gives it, 100 kmol/h of gas at 40 C and 5 MPa.
        if (id == 1) {
            EXPECT_NEAR(sum, 100.0, 1e-3);
            EXPECT_EQ(csv.cell("Stream ID", key, "Temperature C"), "40.0000");
            EXPECT_EQ(csv.cell("Stream ID", key, "Pressure kPa"), "5000.0000");
        }
        // The property table's values of the same record stand in the same row.
        EXPECT_EQ(csv.cell("Stream ID", key, "Overall: Temperature C"),
                  csv.cell("Stream ID", key, "Temperature C"));
    }
    // The drum's liquid (stream 4) has no vapour, its gas (stream 3) no liquid: those cells
    // are empty, no zeros.
    EXPECT_EQ(csv.cell("Stream ID", "4", "Vapor only: Molar flow kmol/h"), "");
    EXPECT_EQ(csv.cell("Stream ID", "3", "Liquid only: Molar flow kmol/h"), "");
    EXPECT_EQ(csv.cell("Stream ID", "1", "Status"), "");
}

/// Every CSV file of a job folder: strict, and with pandas when it is installed. The files read.
int readEveryTable(const std::string& folder, bool& pandasRan)
{
    int files = 0;
    std::string list;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".CSV")
            continue;
        ++files;
        const auto table = CsvTableReader::read(entry.path().string());
        EXPECT_EQ(table.fault(), "") << entry.path() << "\n" << fileText(entry.path().string());
        EXPECT_EQ(table.header.empty() ? "" : table.header[0], "Table") << entry.path();
        list += " \"" + entry.path().string() + "\"";
    }
    // The distribution's interpreter, where scripts/deps installs pandas, before another one
    // on the PATH.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string out;
    const int rc =
        runIn(tav::test::TempHome(), folder,
              python + " \"" TAV_SOURCE_DIR "/tools/tavjob/tests/read_tables.py\"" + list, out);
    if (rc != 2) {
        pandasRan = true;
        EXPECT_EQ(rc, 0) << out;
    }
    return files;
}

// Every example job as it ships: each CSV file it writes is one table for a strict reader and
// for pandas, and its unit table has a type's title for every unit.
TEST_F(RunTables, EveryCsvFileOfTheExamplesIsOneTable)
{
    bool pandasRan = false;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAV_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".txt")
            continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::string folder = name;
        for (char& c : folder)
            c = c == '-' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
        int status = 0;
        writeAndRunJob(home, work, folder, fileText(entry.path().string()), &status);
        files += readEveryTable(work + "/" + folder, pandasRan);
        const auto uops = CsvTableReader::read(work + "/" + folder + "/UOPS.CSV");
        for (const auto& row : uops.rows)
            EXPECT_NE(row[0].find("RESULTS"), std::string::npos) << row[0];
    }
    EXPECT_GE(files, 20);
    if (!pandasRan)
        GTEST_SKIP() << "pandas is not installed (scripts/deps installs python3-pandas): the "
                        "strict reader alone read the files";
}

// A loop that cannot converge in its three passes: the feed of 100 lbmol/h of methane mixed with
// half the drum's vapour (all of it vapour at 540 R and 100 psia, far above its critical
// temperature of 343 R) gives the mixer's
// outlet 100, 150, 175 lbmol/h in passes 1 to 3 (100 (2 - 0.5^(k-1))), so the last pass moved
// stream 2 by 25 lbmol/h, 25 / 175 / 0.001 = 143 times the tolerance. The run fails by name with
// that, its summary and report say it, and the report marks its streams as the last pass.
TEST_F(RunTables, ARecycleThatDoesNotConvergeSaysItsPassesAndWorstStream)
{
    int status = 0;
    const std::string out = writeAndRunJob(home, work, "LOOP", UnconvergedLoopJob, &status);
    EXPECT_NE(status, 0) << out;
    const std::string expected = "did not converge in 3 passes; in the last pass stream 2 changed "
                                 "most: total flow 150 to 175 lbmol/h, 143 times its tolerance";
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    EXPECT_NE(fileText(work + "/LOOP/ErrSum.Txt").find(expected), std::string::npos)
        << fileText(work + "/LOOP/ErrSum.Txt");
    const std::string doc = fileText(work + "/LOOP/LOOP.doc");
    EXPECT_NE(doc.find(expected), std::string::npos);
    EXPECT_NE(doc.find("The streams below hold the last pass of a recycle loop that did not "
                       "converge"),
              std::string::npos)
        << doc;
}

// A compressor inside a recycle loop asked for 3 MPa from its 1.9 MPa liquid feed fails (its
// invariants: it compresses gas only), while its loop's cut stream stood still on its trial: the
// loop has no answer. The report, ErrSum.Txt and CONVERGE.CSV say it did not converge because
// its unit failed, the run counts the compressor once (1 error, the other 6 units not
// calculated), and no warning is judged on the trial (the drum given 1.9 MPa is fed at 2 MPa,
// the lower of the feed's and the trial's 3 MPa).
TEST_F(RunTables, ALoopHoldingAFailedUnitHasNotConverged)
{
    const char* const job = "job FAILLOOP\ncomponents methane ethane propane n-butane\n"
                            "model PR PR\nunits SI\n"
                            "stream 1 T 20C P 2MPa flows kmol/h 50 20 20 10\n"
                            "unit 1 MIXE in 1 6 out 2 label MIX\n"
                            "unit 2 HTXR in 2 out 3 label CHILL set 4=-20C\n"
                            "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=1.9MPa 4=0\n"
                            "unit 4 DIVI in 5 out 7 8 label SPL set 2=0 3=0.5 4=0.5\n"
                            "unit 5 COMP in 7 out 6 label RECOMP set 2=0 3=3MPa 4=1 5=0.75\n"
                            "unit 6 HTXR in 8 out 9 label PROD set 4=30C\n"
                            "unit 7 HTXR in 4 out 10 label GAS set 4=30C\n"
                            "cut 6\n";
    int status = 0;
    const std::string out = writeAndRunJob(home, work, "FAILLOOP", job, &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("1 unit(s) ended with errors, the calculation did not converge (the "
                       "recycle loop of units 1, 2, 3, 4, 5 did not converge: its unit 5 (RECOMP) "
                       "failed"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("6 unit(s) were not calculated"), std::string::npos) << out;
    const std::string summary = fileText(work + "/FAILLOOP/ErrSum.Txt");
    const std::string doc = fileText(work + "/FAILLOOP/FAILLOOP.doc");
    for (const std::string* text : {&summary, &doc}) {
        EXPECT_EQ(text->find("Recycle calculation converged"), std::string::npos) << *text;
        EXPECT_NE(text->find("Recycle calculation did not converge: a unit of its loop failed."),
                  std::string::npos)
            << *text;
        EXPECT_EQ(text->find("(DRUM) (FLAS) gives outlet stream 4"), std::string::npos) << *text;
    }
    EXPECT_NE(fileText(work + "/FAILLOOP/CONVERGE.CSV").find("Recycle loops,not converged"),
              std::string::npos);
}

// An exchanger asked to heat its hot n-hexane (100 C) to 150 C from water at 20 C has no state:
// the run fails it (its water outlet would be a liquid at -222 C). None of its results is a
// number anywhere, the LMTD and correction factor among them (the trial's LMTD was 211.72 C),
// it counts as a unit that ended with an error (not as one waiting), and its listing names the
// failure beside its own message.
TEST_F(RunTables, AFailedExchangerPrintsNoneOfItsResults)
{
    int status = 0;
    const std::string out =
        writeAndRunJob(home, work, "CROSS",
                       "job CROSS\ncomponents water n-hexane\nmodel PR PR\nunits SI\n"
                       "stream 1 T 100C P 500kPa flows kmol/h 0 50\n"
                       "stream 2 T 20C P 500kPa flows kmol/h 100 0\n"
                       "unit 1 HTXR in 1 2 out 3 4 label EXCH set 4=150C\n"
                       "unit 2 VALV in 3 out 5 label V1 set 2=300kPa\n",
                       &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("ran with failures: 1 unit(s) ended with errors, 1 unit(s) were not "
                       "calculated."),
              std::string::npos)
        << out;
    const std::string doc = fileText(work + "/CROSS/CROSS.doc");
    for (const char* row :
         {"LMTD  C                not calculated", "Correction factor      not calculated",
          "Calculated duty  kW    not calculated"})
        EXPECT_NE(doc.find(row), std::string::npos) << row << "\n" << doc;
    EXPECT_EQ(doc.find("211.72"), std::string::npos) << doc;
    EXPECT_NE(doc.find("*** Equip.   1 EXCH ***\n\n* Exchanger: temperature cross or maximum duty "
                       "reached.\nError: unit 1 (EXCH) gave its outlet stream 4 a liquid of Water"),
              std::string::npos)
        << doc;
    const std::string units = fileText(work + "/CROSS/UOPS.CSV");
    EXPECT_EQ(units.find("211.72"), std::string::npos) << units;
}

// A heater given an outlet temperature of 20 C and a heating duty of +100 kW for benzene at
// 50 C cannot meet both (reaching 20 C removes some 10 kW): it fails, naming both, and prints no
// duty, rather than giving the temperature's answer as the run's with a warning.
TEST_F(RunTables, AHeaterGivenTwoOutletConditionsFailsNamingBoth)
{
    int status = 0;
    const std::string out =
        writeAndRunJob(home, work, "TWOSPEC",
                       "job TWOSPEC\ncomponents benzene\nmodel PR PR\nunits SI\n"
                       "stream 1 T 50C P 300kPa flows kmol/h 10\n"
                       "unit 1 HTXR in 1 out 2 label H set 4=20C 9=100kW\n",
                       &status);
    EXPECT_EQ(status, 1) << out;
    const std::string doc = fileText(work + "/TWOSPEC/TWOSPEC.doc");
    for (const std::string& text : {doc, fileText(work + "/TWOSPEC/ErrSum.Txt")})
        EXPECT_NE(text.find("Error: heater 1 is given its outlet temperature (parameter 4) and "
                            "heat duty (parameter 9)"),
                  std::string::npos)
            << text;
    EXPECT_NE(doc.find("Calculated duty  kW    not calculated"), std::string::npos) << doc;
    EXPECT_EQ(doc.find("-10.13"), std::string::npos) << doc;
}

// The column tables of TRAYS.CSV come from the column's values: every profile row has its stage,
// and the profile balances as a hand calculation of the depropaniser of the examples does
// (the feed of stage 10 leaves as the top product of stage 1 and the bottoms of stage 20, which
// are streams 8 and 9 of STREAMS.CSV); the tray properties give each stage's liquid and vapour
// a row with the phase named and its enthalpy beside its other properties.
TEST_F(RunTables, TheTrayTableIsWrittenFromTheColumnsValues)
{
    std::string job = fileText(TAV_SOURCE_DIR "/examples/light-ends-tower.txt");
    job += "report streams all units all bases 1 5 show trayproperties traycompositions\n";
    writeAndRunJob(home, work, "TOWER", job);
    const auto trays = CsvTableReader::read(work + "/TOWER/TRAYS.CSV");
    ASSERT_EQ(trays.fault(), "") << fileText(work + "/TOWER/TRAYS.CSV");
    const auto streams = CsvTableReader::read(work + "/TOWER/STREAMS.CSV");
    const int table = trays.column("Table"), stage = trays.column("Stage");
    const int feed = trays.column("Feed lbmol/h"), product = trays.column("Product lbmol/h");
    ASSERT_GE(stage, 0);
    ASSERT_GE(feed, 0);
    ASSERT_GE(product, 0);
    double fed = 0.0, produced = 0.0, top = 0.0, bottoms = 0.0;
    int stages = 0, liquids = 0, vapours = 0;
    for (const auto& row : trays.rows) {
        if (row[std::size_t(table)] == "COLUMN PROFILE" &&
            row[std::size_t(trays.column("Item"))].empty()) {
            ++stages;
            EXPECT_TRUE(tav::isCsvNumber(row[std::size_t(stage)])) << CsvTableReader::join(row);
            if (!row[std::size_t(feed)].empty())
                fed += number(row[std::size_t(feed)]);
            if (!row[std::size_t(product)].empty()) {
                produced += number(row[std::size_t(product)]);
                (row[std::size_t(stage)] == "1" ? top : bottoms) =
                    number(row[std::size_t(product)]);
            }
        }
        if (row[std::size_t(table)] == "TRAY PROPERTIES") {
            const std::string phase = row[std::size_t(trays.column("Phase"))];
            liquids += phase == "Liquid";
            vapours += phase == "Vapour";
        }
    }
    EXPECT_EQ(stages, 20);
    EXPECT_EQ(liquids, 20);
    EXPECT_EQ(vapours, 20);
    EXPECT_GE(trays.column("Enthalpy MMBtu/h"), 0) << CsvTableReader::join(trays.header);
    // The column's balance: 4 decimals of lbmol/h, the column's closure of its own tolerance.
    EXPECT_NEAR(produced, fed, 1e-3 * fed);
    EXPECT_NEAR(top, number(streams.cell("Stream ID", "8", "Overall: Molar flow lbmol/h")), 1e-3);
    EXPECT_NEAR(bottoms, number(streams.cell("Stream ID", "9", "Overall: Molar flow lbmol/h")),
                1e-3);
    EXPECT_NEAR(fed, number(streams.cell("Stream ID", "6", "Overall: Molar flow lbmol/h")), 1e-3);
}

// Sieve trays of a given diameter too small for their loads: the rating's table names each
// tray's loads, densities and percent of flood with a warning on it, and the run's summary lists
// every tray past flood. The percent of flood at 0.8 ft is that of the trays sized at 80 % of
// flood (D of 1.5 or 2 ft) times the ratio of the areas, (D / 0.8)^2: the vapour rate and the
// flooding velocity are the same, the net area scales with the diameter squared, less the
// downcomers, whose share of the area the layout sets anew for the small tray: 3 %.
TEST_F(RunTables, ATrayPastFloodIsARunWarningAndARowOfItsTable)
{
    const std::string example = fileText(TAV_SOURCE_DIR "/examples/deethaniser-sieve-trays.txt");
    const auto withTray = [&](const std::string& tray) {
        std::string job = example;
        job.replace(job.find("tray 1 1\n"), 9, tray);
        return job + "report streams all units all show trayrating\n";
    };
    writeAndRunJob(home, work, "SIZED", withTray("tray 1 1\n"));
    writeAndRunJob(home, work, "SMALL", withTray("tray 1 1 diameter=0.8\n"));
    const auto sized = CsvTableReader::read(work + "/SIZED/TRAYS.CSV");
    const auto small = CsvTableReader::read(work + "/SMALL/TRAYS.CSV");
    ASSERT_EQ(small.fault(), "") << fileText(work + "/SMALL/TRAYS.CSV");
    const std::string summary = fileText(work + "/SMALL/ErrSum.Txt");
    int rated = 0;
    for (int tray = 2; tray <= 9; ++tray) {
        SCOPED_TRACE(tray);
        const std::string s = std::to_string(tray);
        const auto cell = [&](const CsvTableReader& t, const char* column) {
            for (const auto& row : t.rows)
                if (row[0] == "TRAY RATING" && row[std::size_t(t.column("Stage"))] == s)
                    return row[std::size_t(t.column(column))];
            return std::string();
        };
        // Sized to the half foot at 80 % of flood: 1.5 ft where the loads are small, 2 ft below
        // the feed.
        const double sizedD = number(cell(sized, "Diameter ft"));
        EXPECT_TRUE(sizedD == 1.5 || sizedD == 2.0) << sizedD;
        EXPECT_LE(number(cell(sized, "Percent of flood")), 80.0);
        EXPECT_NEAR(number(cell(small, "Diameter ft")), 0.8, 1e-9);
        const double flood = number(cell(small, "Percent of flood"));
        EXPECT_NEAR(flood,
                    number(cell(sized, "Percent of flood")) * (sizedD / 0.8) * (sizedD / 0.8),
                    0.03 * flood);
        EXPECT_GT(number(cell(small, "Vapour load lb/h")), 0.0);
        EXPECT_GT(number(cell(small, "Liquid density lb/ft3")),
                  number(cell(small, "Vapour density lb/ft3")));
        EXPECT_EQ(cell(small, "Warning").rfind("past flood", 0), 0u);
        EXPECT_NE(summary.find("tray " + s + ": "), std::string::npos) << summary;
        ++rated;
    }
    EXPECT_EQ(rated, 8);
    EXPECT_EQ(fileText(work + "/SIZED/ErrSum.Txt").find("past flood"), std::string::npos);
}

// A flowsheet fault is said with the line that makes it: two units that give off one stream are
// refused by tavjob naming both lines; a unit fed by a stream that nothing makes fails the run's
// data check naming the unit's line.
TEST_F(RunTables, FlowsheetFaultsNameTheirLines)
{
    home.writeFile("work/TWO.txt", "job TWO\ncomponents 2 3\nmodel 3 3\n"
                                   "stream 1 T 540 P 100 flows 1 1\n"
                                   "stream 5 T 540 P 100 flows 1 1\n"
                                   "unit 1 VALV in 1 out 3 set 2=50\n"
                                   "unit 2 VALV in 5 out 3 set 2=40\n");
    std::string out;
    EXPECT_NE(runIn(home, work, "tavjob TWO.txt TWO", out), 0) << out;
    EXPECT_NE(out.find("TWO.txt, line 7: stream 3 is already an outlet of unit 1 (TWO.txt, "
                       "line 6)"),
              std::string::npos)
        << out;
    // A feed given for a unit's outlet outside every recycle loop is overwritten by the unit:
    // tavjob says so, naming the unit. In a loop it is the loop's first estimate, said nothing of.
    home.writeFile("work/OUT.txt", "job OUT\ncomponents 2 3\nmodel 3 3\n"
                                   "stream 1 T 540 P 100 flows 1 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=100\n"
                                   "stream 3 T 600 P 200 flows 1 9\n");
    EXPECT_EQ(runIn(home, work, "tavjob OUT.txt OUT", out), 0) << out;
    EXPECT_NE(out.find("tavjob: note: OUT.txt, line 6: stream 3 is an outlet of unit 1 (OUT.txt, "
                       "line 5), which calculates it"),
              std::string::npos)
        << out;
    home.writeFile("work/LOOP.txt", "job LOOP\ncomponents 2 3\nmodel 3 3\n"
                                    "stream 1 T 540 P 100 flows 1 1\n"
                                    "stream 4 T 540 P 100 flows 0.1 0.1\n"
                                    "unit 1 MIXE in 1 4 out 2\n"
                                    "unit 2 DIVI in 2 out 3 4 set 2=0 3=0.5 4=0.5\n");
    EXPECT_EQ(runIn(home, work, "tavjob LOOP.txt LOOP", out), 0) << out;
    EXPECT_EQ(out.find("is an outlet of unit"), std::string::npos) << out;

    // A divider in mode 2 reads its outlets' lines and replaces its inlet's: the note names the
    // inlet, never the outlets, and the run names the flow given (90 + 10) and used (30 + 50).
    home.writeFile("work/BACK.txt", "job BACK\ncomponents methane ethane\nmodel PR PR\n"
                                    "stream 1 T 60F P 300psia flows 90 10\n"
                                    "stream 2 T 60F P 300psia flows 27 3\n"
                                    "stream 3 T 60F P 300psia flows 45 5\n"
                                    "unit 1 DIVI in 1 out 2 3 set 2=2\n");
    EXPECT_EQ(runIn(home, work, "tavjob BACK.txt BACK", out), 0) << out;
    EXPECT_EQ(out.find("is an outlet of unit"), std::string::npos) << out;
    EXPECT_NE(out.find("note: BACK.txt, line 4: stream 1 is the inlet of divider 1 (BACK.txt, "
                       "line 7), which in mode 2 rebuilds it from its outlets"),
              std::string::npos)
        << out;
    EXPECT_EQ(runIn(home, work, "VQ5 /R BACK", out), 0) << out;
    const std::string rebuilt = "Warning: Divider 1 (mode 2) rebuilt its inlet stream 1 from its "
                                "outlets: flow 100 lbmol/h given, 80 lbmol/h used.";
    EXPECT_NE(fileText(work + "/BACK/ErrSum.Txt").find(rebuilt), std::string::npos);
    EXPECT_NE(fileText(work + "/BACK/BACK.doc").find(rebuilt), std::string::npos);

    int status = 0;
    out = writeAndRunJob(home, work, "UNFED",
                         "job UNFED\ncomponents 2 3\nmodel 3 3\n"
                         "stream 1 T 540 P 100 flows 1 1\nunit 1 MIXE in 1 7 out 3\n",
                         &status);
    EXPECT_NE(status, 0) << out;
    // The run names the unit's line by the description's absolute path, as tavjob resolved it.
    EXPECT_NE(out.find("Error: unit 1 (" + std::filesystem::canonical(work).string() +
                       "/UNFED.txt, line 5) is fed by stream 7, which no unit or feed makes."),
              std::string::npos)
        << out;

    // A pump curve with a head below zero: the error names the curve file that holds it, a
    // file of the job folder.
    out = writeAndRunJob(home, work, "CURVE",
                         "job CURVE\ncomponents 62\nmodel 3 3\nstream 1 T 540 P 20 flows 100\n"
                         "unit 1 PUMP in 1 out 2 set 2=100 24=2\n"
                         "curve 1 pump 100 0.6 250 250 0.75 -180\n",
                         &status);
    EXPECT_NE(status, 0) << out;
    const std::string said = "a curve head is not positive. Curve file: ";
    const auto at = out.find(said);
    ASSERT_NE(at, std::string::npos) << out;
    const std::size_t from = at + said.size();
    const std::string file =
        out.substr(from, out.find(".\n", from) == std::string::npos ? std::string::npos
                                                                    : out.find(".\n", from) - from);
    EXPECT_EQ(file.rfind(work + "/CURVE/", 0), 0u) << file;
    EXPECT_NE(fileText(file).find("-1.800000e+02"), std::string::npos) << file;
}

// What a run could not calculate is said in its summary and its last line, never under "Normal
// termination": the units after a stream of no flow (a divider that sends all to its first
// outlet) are bypassed, a warning naming each and its inlet; a line sizing that is refused fails
// the run, naming the stream and the cause.
TEST_F(RunTables, WhatARunDidNotCalculateIsSaidWhereTheUserLooks)
{
    const std::string out = writeAndRunJob(home, work, "ZERO",
                                           "job ZERO\ncomponents 2 3\nmodel 3 3\n"
                                           "stream 1 T 540 P 100 flows 1 1\n"
                                           "unit 1 DIVI in 1 out 2 3 set 2=0 3=1 4=0\n"
                                           "unit 2 VALV in 3 out 4 set 2=50\n"
                                           "unit 3 FLAS in 4 out 6 7 set 2=0\n");
    const std::string summary = fileText(work + "/ZERO/ErrSum.Txt");
    EXPECT_EQ(summary.find("Normal termination"), std::string::npos) << summary;
    for (const char* said :
         {"Warning: unit 2 is fed no flow (stream 3)", "Warning: unit 3 is fed no flow (stream 4)"})
        EXPECT_NE(summary.find(said), std::string::npos) << said << "\n" << summary;
    EXPECT_NE(out.find("ran to completion. 2 warnings: " + work + "/ZERO/ErrSum.Txt lists them."),
              std::string::npos)
        << out;
    // The divider's outlet of no flow keeps the divider's state (80.33 F and 100 psia: the feed's
    // 540 R less 459.67) and has no property of a material it does not carry: no 0 F, no molar
    // mass of 0; the outlet of the valve bypassed after it is a stream of no flow as well, at the
    // state of its inlet (the valve set nothing, not its 50 psia), no "not calculated".
    const auto streams = CsvTableReader::read(work + "/ZERO/STREAMS.CSV");
    ASSERT_EQ(streams.fault(), "");
    for (const char* id : {"3", "4"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(streams.cell("Stream ID", id, "Overall: Molar flow lbmol/h"), "0.0000");
        EXPECT_NEAR(number(streams.cell("Stream ID", id, "Overall: Temperature F")), 540.0 - 459.67,
                    1e-3);
        EXPECT_NEAR(number(streams.cell("Stream ID", id, "Overall: Pressure psia")), 100.0, 1e-3);
        EXPECT_EQ(streams.cell("Stream ID", id, "Status"), "");
        for (const char* column : {"Overall: Average mol wt", "Overall: Actual dens lb/ft3",
                                   "Overall: Std. sp. gr. air = 1"})
            EXPECT_EQ(streams.cell("Stream ID", id, column), "") << column;
    }
    EXPECT_NE(out.find("Warning: unit 2 is fed no flow (stream 3)"), std::string::npos) << out;

    // A unit fed only by a cut stream that has no flow yet is bypassed on the first pass; the
    // loop then feeds it. The run's verdict is its last pass's: half the recycle and the feed's
    // 100 lbmol/h, recycle = 0.5 (100 + recycle), bring 100 lbmol/h to the exchanger, which
    // takes its 1000 Btu/h, and nothing is said of the first pass's bypass.
    const std::string loop = writeAndRunJob(home, work, "LOOP",
                                            "job LOOP\ncomponents 2 3\nmodel 3 3\n"
                                            "stream 1 T 100F P 200psia flows 60 40\n"
                                            "unit 1 MIXE in 1 6 out 2\n"
                                            "unit 2 DIVI in 2 out 3 4 set 2=0 3=0.5 4=0.5\n"
                                            "unit 3 VALV in 4 out 5 set 2=150\n"
                                            "unit 4 HTXR in 5 out 6 set 9=-1000\ncut 5\n");
    const std::string loopSummary = fileText(work + "/LOOP/ErrSum.Txt");
    EXPECT_EQ(loopSummary.find("is fed no flow"), std::string::npos) << loopSummary;
    const auto loopStreams = CsvTableReader::read(work + "/LOOP/STREAMS.CSV");
    ASSERT_EQ(loopStreams.fault(), "");
    EXPECT_NEAR(number(loopStreams.cell("Stream ID", "5", "Overall: Molar flow lbmol/h")), 100.0,
                0.2);
    const auto loopUnits = CsvTableReader::read(work + "/LOOP/UOPS.CSV");
    ASSERT_EQ(loopUnits.fault(), "");
    EXPECT_EQ(loopUnits.cell("Equipment No.", "4", "Warnings"), "") << loop;
    EXPECT_NE(loopUnits.cell("Equipment No.", "4", "Status"), "not calculated") << loop;

    int status = 0;
    const std::string lines = writeAndRunJob(home, work, "LINES",
                                             "job LINES\ncomponents 2 3\nmodel 3 3\n"
                                             "stream 1 T 540 P 100 flows 10 10\n"
                                             "unit 1 VALV in 1 out 2 set 2=50\n"
                                             "line 2 set 6=100 10=1\n"
                                             "report streams all units all show linesizing\n",
                                             &status);
    EXPECT_NE(status, 0) << lines;
    const std::string refusal = "Stream 2: line sizing by allowed pressure drop needs the drop per "
                                "100 ft; the line is not sized";
    EXPECT_NE(lines.find(refusal), std::string::npos) << lines;
    EXPECT_NE(fileText(work + "/LINES/ErrSum.Txt").find(refusal), std::string::npos);
    // The line table says it on the stream's row.
    const auto sized = CsvTableReader::read(work + "/LINES/LINESIZE.CSV");
    ASSERT_EQ(sized.fault(), "") << fileText(work + "/LINES/LINESIZE.CSV");
    EXPECT_EQ(sized.cell("Stream", "2", "Status"), "not calculated");
    EXPECT_NE(sized.cell("Stream", "2", "Message").find(refusal), std::string::npos)
        << fileText(work + "/LINES/LINESIZE.CSV");
}

// A unit fed no flow is bypassed: its outlets are streams of no flow, as an empty outlet of a
// unit that ran is (a drum's vapour over a liquid below its bubble point), printed with flows of
// 0 at the state of its inlet of lowest pressure, in the report and STREAMS.CSV, never "not
// calculated", which marks a failure; its own results (duty, work, calculated pressure) are not
// calculated, blank in UOPS.CSV, its status a warning; the run ends as a run with warnings does,
// its summary the warnings alone. Each case: the job's units after its components and model,
// the units bypassed with their inlets, the streams of no flow with the state the job gives
// their feed, a unit result left blank, and a flowing stream with its hand-calculated flow.
TEST_F(RunTables, ABypassedUnitsOutletsAreStreamsOfNoFlow)
{
    struct NoFlow
    {
        const char* stream;
        double F, psia;
    };
    struct Case
    {
        const char* name;
        const char* units;
        std::vector<std::pair<int, const char*>> bypassed; // unit, its inlets as said
        std::vector<NoFlow> noFlow;
        std::vector<std::pair<const char*, const char*>> blankResults; // unit, UOPS.CSV column
        const char* flowing;
        double lbPerH, F, psia;
        const char* docResult; // a row of the report's equipment section, not calculated
    };
    // Molar masses (g/mol, CRC Handbook): methane 16.043, propane 44.097, n-butane 58.123; the
    // library's differ from them in the fifth figure.
    const double methane10 = 10 * 16.043, c3c4 = 10 * 44.097 + 10 * 58.123;
    const std::vector<Case> cases = {
        // A valve fed no flow before a mixer: the mixer's outlet is its flowing feed, 50 F and
        // 100 psia (the valve's no-flow outlet at 300 psia does not lower it).
        {"VALVE",
         "components methane\nmodel PR PR\n"
         "stream 1 T 100F P 300psia flows 0\nstream 3 T 50F P 100psia flows 10\n"
         "unit 1 VALV in 1 out 2 set 2=100psia\nunit 2 MIXE in 2 3 out 4\n",
         {{1, "stream 1"}},
         {{"2", 100.0, 300.0}},
         {},
         "4",
         methane10,
         50.0,
         100.0,
         nullptr},
        // Two bypassed in a row: a divider fed nothing, then a valve.
        {"CHAIN",
         "components methane\nmodel PR PR\n"
         "stream 1 T 100F P 300psia flows 0\nstream 6 T 50F P 100psia flows 10\n"
         "unit 1 DIVI in 1 out 2 5 set 2=0 3=0.5 4=0.5\n"
         "unit 2 VALV in 2 out 3 set 2=150psia\nunit 3 MIXE in 3 6 out 4\n",
         {{1, "stream 1"}, {2, "stream 2"}},
         {{"2", 100.0, 300.0}, {"3", 100.0, 300.0}, {"5", 100.0, 300.0}},
         {},
         "4",
         methane10,
         50.0,
         100.0,
         nullptr},
        // Propane and n-butane half and half at 60 F and 300 psia are all liquid (propane's
        // vapour pressure at 60 F is 107 psia): the drum's vapour outlet is empty, and the heater,
        // the compressor and the drum after it are bypassed; the pump takes the liquid.
        {"DRUM",
         "components propane n-butane\nmodel PR PR\n"
         "stream 1 T 100F P 300psia flows 10 10\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=60F 4=300psia\n"
         "unit 2 HTXR in 2 out 4 set 4=200F\n"
         "unit 3 COMP in 4 out 5 set 2=0 3=500psia 5=0.75\n"
         "unit 4 FLAS in 5 out 6 7 set 2=5 3=400psia 4=0\n"
         "unit 5 PUMP in 3 out 8 set 2=500psia 4=0.7\n",
         {{2, "stream 2"}, {3, "stream 4"}, {4, "stream 5"}},
         {{"2", 60.0, 300.0},
          {"4", 60.0, 300.0},
          {"5", 60.0, 300.0},
          {"6", 60.0, 300.0},
          {"7", 60.0, 300.0}},
         {{"2", "Calculated duty MMBtu/h"},
          {"3", "Actual work hp"},
          {"3", "Calculated outlet pressure psia"},
          {"4", "Heat duty MMBtu/h"}},
         "8",
         c3c4,
         std::nan(""),
         500.0,
         "Calculated duty  MMBtu/h not calculated"},
        // A mixer fed nothing at all takes its lower inlet pressure; the pump after it is
        // bypassed too and raises nothing.
        {"MIXER",
         "components propane n-butane\nmodel PR PR\n"
         "stream 1 T 100F P 300psia flows 0 0\nstream 2 T 80F P 200psia flows 0 0\n"
         "stream 5 T 100F P 300psia flows 10 10\n"
         "unit 1 MIXE in 1 2 out 3\nunit 2 PUMP in 3 out 4 set 2=500psia 4=0.7\n"
         "unit 3 VALV in 5 out 6 set 2=100psia\n",
         {{1, "streams 1, 2"}, {2, "stream 3"}},
         {{"3", 80.0, 200.0}, {"4", 80.0, 200.0}},
         {{"2", "Shaft power MMBtu/h"}},
         "6",
         c3c4,
         std::nan(""),
         100.0,
         "Shaft power  MMBtu/h   not calculated"},
        // A recycle that carries nothing: the divider sends all to its first outlet.
        {"RECYCLE",
         "components propane n-butane\nmodel PR PR\n"
         "stream 1 T 100F P 300psia flows 10 10\n"
         "unit 1 MIXE in 1 6 out 2\nunit 2 DIVI in 2 out 3 4 set 2=0 3=1 4=0\n"
         "unit 3 VALV in 4 out 5 set 2=250psia\nunit 4 HTXR in 5 out 6 set 4=150F\n"
         "cut 5\n",
         {{3, "stream 4"}, {4, "stream 5"}},
         {{"4", 100.0, 300.0}, {"5", 100.0, 300.0}, {"6", 100.0, 300.0}},
         {{"4", "Calculated duty MMBtu/h"}},
         "3",
         c3c4,
         100.0,
         300.0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = -1;
        const std::string out = writeAndRunJob(
            home, work, c.name, std::string("job ") + c.name + "\n" + c.units, &status);
        EXPECT_EQ(status, 0) << out;
        const std::string folder = work + "/" + c.name;
        const std::string summary = fileText(folder + "/ErrSum.Txt");
        for (const auto& [unit, inlets] : c.bypassed) {
            const std::string said = "* Warning: unit " + std::to_string(unit) +
                                     " is fed no flow (" + inlets +
                                     "): it is bypassed, its outlets carry no flow and its "
                                     "results are not calculated.\n";
            EXPECT_NE(summary.find(said), std::string::npos) << said << summary;
        }
        // A run with warnings: they alone, no closing line of a run without any.
        std::istringstream lines(summary);
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(line.rfind("* Warning: ", 0), 0u) << line;
        EXPECT_NE(out.find("ran to completion. "), std::string::npos) << out;

        const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
        ASSERT_EQ(streams.fault(), "");
        for (const NoFlow& s : c.noFlow) {
            SCOPED_TRACE(s.stream);
            EXPECT_EQ(streams.cell("Stream ID", s.stream, "Status"), "");
            EXPECT_EQ(streams.cell("Stream ID", s.stream, "Overall: Molar flow lbmol/h"), "0.0000");
            EXPECT_EQ(streams.cell("Stream ID", s.stream, "Overall: Mass flow lb/h"), "0.0000");
            EXPECT_EQ(streams.cell("Stream ID", s.stream, "Overall: Enthalpy MMBtu/h"), "0.0000");
            EXPECT_NEAR(number(streams.cell("Stream ID", s.stream, "Overall: Temperature F")), s.F,
                        1e-3);
            EXPECT_NEAR(number(streams.cell("Stream ID", s.stream, "Overall: Pressure psia")),
                        s.psia, 1e-3);
            EXPECT_EQ(streams.cell("Stream ID", s.stream, "Overall: Average mol wt"), "");
        }
        EXPECT_NEAR(number(streams.cell("Stream ID", c.flowing, "Overall: Mass flow lb/h")),
                    c.lbPerH, 1e-4 * c.lbPerH);
        if (!std::isnan(c.F))
            EXPECT_NEAR(number(streams.cell("Stream ID", c.flowing, "Overall: Temperature F")), c.F,
                        1e-3);
        EXPECT_NEAR(number(streams.cell("Stream ID", c.flowing, "Overall: Pressure psia")), c.psia,
                    1e-3);

        const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
        ASSERT_EQ(units.fault(), "");
        for (const auto& [unit, inlets] : c.bypassed)
            EXPECT_EQ(units.cell("Equipment No.", std::to_string(unit), "Status"), "warning");
        for (const auto& [unit, column] : c.blankResults)
            EXPECT_EQ(units.cell("Equipment No.", unit, column), "") << unit << " " << column;

        // The report: the unit's results not calculated, its outlets' cells numbers.
        const std::string doc = fileText(folder + "/" + c.name + ".doc");
        if (c.docResult)
            EXPECT_NE(doc.find(c.docResult), std::string::npos) << doc;
        const std::size_t streamTable =
            doc.find("Stream Properties\n", doc.find("EQUIPMENT RESULTS"));
        ASSERT_NE(streamTable, std::string::npos) << doc;
        EXPECT_EQ(doc.find("not calculated", streamTable), std::string::npos)
            << doc.substr(streamTable);
    }
}

// The packed depropaniser of the examples rated in the report: a row per packed stage (3 to 8)
// from the rating's values. Each stage's drop is its packing drop over its 1 ft of height, 1 in
// of water = 249.089 Pa = 0.0361273 psi (water at 4 C, NIST SP 811), and the section's drop the
// sum over its six stages, the 0.6 psi the description gives; a stage past flood is a warning of
// the run's summary.
TEST_F(RunTables, ThePackingRatingIsARowPerStageFromItsValues)
{
    std::string job = fileText(TAV_SOURCE_DIR "/examples/butane-pentane-packed.txt");
    job.replace(job.find("report streams all units all bases 1 5"), 38,
                "report streams all units all bases 1 5 show packingrating");
    writeAndRunJob(home, work, "PACK", job);
    const auto trays = CsvTableReader::read(work + "/PACK/TRAYS.CSV");
    ASSERT_EQ(trays.fault(), "") << fileText(work + "/PACK/TRAYS.CSV");
    const std::string summary = fileText(work + "/PACK/ErrSum.Txt");
    const int table = trays.column("Table"), stage = trays.column("Stage");
    const int packing = trays.column("Packing dP in-water/ft"), drop = trays.column("Stage dP psi");
    const int flood = trays.column("Percent of flood");
    ASSERT_GE(packing, 0) << CsvTableReader::join(trays.header);
    ASSERT_GE(drop, 0);
    ASSERT_GE(flood, 0);
    double total = 0.0;
    int stages = 0;
    for (const auto& row : trays.rows) {
        if (row[std::size_t(table)] != "PACKING RATING" || row[std::size_t(stage)].empty())
            continue;
        ++stages;
        const double dP = number(row[std::size_t(drop)]);
        EXPECT_NEAR(dP, number(row[std::size_t(packing)]) * 1.0 * 0.0361273, 1e-4 * dP);
        total += dP;
        const bool past = number(row[std::size_t(flood)]) >= 100.0;
        EXPECT_EQ(summary.find("packed stage " + row[std::size_t(stage)] + ": ") !=
                      std::string::npos,
                  past)
            << summary;
    }
    EXPECT_EQ(stages, 6);
    EXPECT_NEAR(total, 0.6, 1e-3);
    EXPECT_NEAR(number(trays.cell("Item", "Section summary", "Section pressure drop psi")), 0.6,
                1e-4);
}

/// Makes job `name` of `text` as tavjob does, sets the report setting at `offset` of its
/// "<code>.OUT" (a little-endian short: a setting of the report form that no job statement sets)
/// and runs it: the CSV file `file` of its folder, as the strict reader reads it.
CsvTableReader runWithReportSetting(const tav::test::TempHome& home,
                                    const std::string& work,
                                    const std::string& name,
                                    const std::string& code,
                                    const std::string& text,
                                    int offset,
                                    char value,
                                    const std::string& file)
{
    home.writeFile("work/" + name + ".txt", text);
    std::string out;
    EXPECT_EQ(runIn(home, work, "tavjob " + name + ".txt " + name, out), 0) << out;
    std::string bytes = fileText(work + "/" + name + "/" + code + ".OUT");
    EXPECT_EQ(bytes.size(), 488u) << code << ".OUT";
    if (bytes.size() == 488u) {
        bytes[std::size_t(offset)] = value;
        bytes[std::size_t(offset) + 1] = 0;
    }
    home.writeFile("work/" + name + "/" + code + ".OUT", bytes);
    EXPECT_EQ(runIn(home, work, "VQ5 /R " + name, out), 0) << out;
    return CsvTableReader::read(work + "/" + name + "/" + file);
}

/// The column `name` of the table, failing the test when it has none.
std::size_t columnOf(const CsvTableReader& csv, const char* name)
{
    const int k = csv.column(name);
    EXPECT_GE(k, 0) << name << ": " << CsvTableReader::join(csv.header);
    return std::size_t(std::max(k, 0));
}

// The natural gas's cooler in SI units, its heating curves asked for in five points (the report
// form's setting, which no job statement sets): HCURVES.CSV is a row per point of the cooler's
// inlet side from the points' values, from the inlet (40 C, 5000 kPa) to the outlet the job
// gives (-30 C, 4950 kPa) with the pressure falling linearly (12.5 kPa a step); a cooled side's
// heat is what is still to be taken out, the unit's duty at the inlet and none at the outlet; and
// the stream's mass flow, vapour and liquid together, at every point: 80 x 16.043 + 8 x 30.069 + 5
// x 44.096 + 3 x 58.122 + 2 x 28.014 + 2 x 44.009 = 2062.88 kg/h (IUPAC 2021 atomic weights).
// The duty is the record's parameter 21 ($HTXR.LAB entry 20); 1 Btu/h = 1055.056 J / 3600 s.
TEST_F(RunTables, TheHeatingCurveTableIsARowPerPointFromItsValues)
{
    // The points of each heating curve, 5.
    const auto csv = runWithReportSetting(home, work, "GAS", "NGCOOL",
                                          fileText(TAV_SOURCE_DIR "/examples/natural-gas-si.txt") +
                                              "report streams all units all\n",
                                          322, 5, "HCURVES.CSV");
    const std::string path = work + "/GAS/HCURVES.CSV";
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 5u) << fileText(path);
    const auto at = [&](const char* name) { return columnOf(csv, name); };
    const std::size_t unit = at("Unit"), type = at("Type"), side = at("Side"), point = at("Point"),
                      t = at("Temperature C"), p = at("Pressure kPa"), q = at("Heat kW"),
                      vapour = at("Vapor mass kg/h"), liquid = at("Liquid mass kg/h"),
                      fraction = at("Vapor mass fraction");
    const auto records = tav::test::readJob(work + "/GAS", "NGCOOL");
    ASSERT_TRUE(records.opened);
    ASSERT_EQ(records.units.count(1), 1u);
    const double duty = double(records.units.at(1).params[20]) * 1055.056 / 3600.0 / 1000.0;
    double last = 0.0;
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        const auto& row = csv.rows[i];
        SCOPED_TRACE(row[point]);
        EXPECT_EQ(row[unit], "1");
        EXPECT_EQ(row[type], "HTXR");
        EXPECT_EQ(row[side], "Inlet stream 1");
        EXPECT_EQ(number(row[point]), double(i + 1));
        EXPECT_NEAR(number(row[p]), 5000.0 - 12.5 * double(i), 0.01);
        const double v = number(row[vapour]), l = number(row[liquid]);
        EXPECT_NEAR(v + l, 2062.88, 0.1);
        EXPECT_NEAR(number(row[fraction]), v / (v + l), 1e-5);
        const double heat = number(row[q]);
        if (i > 0)
            EXPECT_LT(std::fabs(heat), std::fabs(last)) << "the heat left falls along the curve";
        last = heat;
    }
    EXPECT_NEAR(number(csv.rows.front()[t]), 40.0, 0.01);
    EXPECT_NEAR(std::fabs(number(csv.rows.front()[q])), std::fabs(duty), 2e-3 * std::fabs(duty));
    EXPECT_NEAR(number(csv.rows.back()[t]), -30.0, 0.05);
    EXPECT_NEAR(number(csv.rows.back()[q]), 0.0, 1e-6);
}

// Units are known by their ids, which need not run 1 to the count of them: a heater 1, a valve
// 5 and a cooler 9 each have their heating curve (three points) and their column of the
// equipment results. A curve's heat is the water's sensible heat, 1801.528 lb/h (100 lbmol/h of
// 18.0153 lb/lbmol) times a heat capacity of 0.998 to 1.001 Btu/(lb F) between 80 and 140 F
// (steam tables) times the rise from its first point.
TEST_F(RunTables, UnitsOfIdsAboveTheirCountHaveTheirCurvesAndResults)
{
    const auto csv = runWithReportSetting(home, work, "IDS", "IDS",
                                          "job IDS\ncomponents water\nmodel 3 3\n"
                                          "stream 1 T 80F P 100psia flows 100\n"
                                          "unit 1 HTXR in 1 out 2 set 4=600\n"
                                          "unit 5 VALV in 2 out 3 set 2=50psia\n"
                                          "unit 9 HTXR in 3 out 4 set 4=550\n"
                                          "report streams all units all\n",
                                          322, 3, "HCURVES.CSV");
    const std::string path = work + "/IDS/HCURVES.CSV";
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    const std::size_t unit = columnOf(csv, "Unit"), t = columnOf(csv, "Temperature F"),
                      q = columnOf(csv, "Heat MMBtu/h");
    std::map<std::string, std::vector<const std::vector<std::string>*>> curves;
    for (const auto& row : csv.rows)
        curves[row[unit]].push_back(&row);
    ASSERT_EQ(curves.size(), 2u) << fileText(path);
    for (const char* id : {"1", "9"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(curves[id].size(), 3u) << fileText(path);
        const auto& first = *curves[id].front();
        for (const auto* row : curves[id]) {
            const double rise = number((*row)[t]) - number(first[t]);
            const double heat = std::fabs(number((*row)[q]) - number(first[q])) * 1e6;
            EXPECT_GE(heat, 1801.528 * 0.998 * std::fabs(rise) - 1.0) << (*row)[t];
            EXPECT_LE(heat, 1801.528 * 1.001 * std::fabs(rise) + 1.0) << (*row)[t];
        }
    }
    const std::string report = fileText(work + "/IDS/IDS.doc");
    const auto equipment = [&](const std::string& ids) {
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Equipment No.", 0) == 0) {
                std::istringstream words(line.substr(13));
                std::string listed, id;
                while (words >> id)
                    listed += (listed.empty() ? "" : " ") + id;
                if (listed == ids)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(equipment("1 9")) << report;
    EXPECT_TRUE(equipment("5")) << report;
}

// ZUREZ.CSV's component list is a row per component of the job in its order: the natural gas's
// six by their formulas (CH4, C2H6, C3H8, C4H10, N2, CO2), and the air carrying terephthalic
// acid (C8H6O4) with the acid noted as the job's solid.
TEST_F(RunTables, TheComponentListIsARowPerComponentOfTheJob)
{
    writeAndRunJob(home, work, "GAS", fileText(TAV_SOURCE_DIR "/examples/natural-gas-si.txt"));
    writeAndRunJob(home, work, "SOLID",
                   "job SOLID\ncomponents nitrogen oxygen terephthalic_acid\nmodel SRK SRK\n"
                   "solids terephthalic_acid\nsizes 2 10 30\n"
                   "stream 1 T 540 P 14.696 flows 79 21 0.1\n"
                   "unit 1 VALV in 1 out 2 set 2=10\n");
    struct Case
    {
        const char* job;
        std::vector<std::string> formulas;
        int solid; // the solid's number, 0 for none
    };
    const Case cases[] = {{"GAS", {"CH4", "C2H6", "C3H8", "C4H10", "N2", "CO2"}, 0},
                          {"SOLID", {"N2", "O2", "C8H6O4"}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string path = work + "/" + c.job + "/ZUREZ.CSV";
        const auto csv = CsvTableReader::read(path);
        ASSERT_EQ(csv.fault(), "") << fileText(path);
        std::vector<const std::vector<std::string>*> rows;
        for (const auto& row : csv.rows)
            if (row[0] == "COMPONENTS")
                rows.push_back(&row);
        ASSERT_EQ(rows.size(), c.formulas.size()) << fileText(path);
        const std::size_t no = std::size_t(csv.column("No.")),
                          formula = std::size_t(csv.column("Formula")),
                          name = std::size_t(csv.column("Name")),
                          id = std::size_t(csv.column("ID"));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const auto& row = *rows[k];
            EXPECT_EQ(number(row[no]), double(k + 1));
            EXPECT_EQ(row[formula], c.formulas[k]);
            EXPECT_FALSE(row[name].empty());
            number(row[id]);
            const int note = csv.column("Note");
            const std::string said = note >= 0 ? row[std::size_t(note)] : std::string();
            EXPECT_EQ(said, int(k + 1) == c.solid ? "solid" : "") << row[name];
        }
    }
}

// Nitrogen blown down from a vertical vessel (4 ft across, 8 ft between tangents, 2:1
// ellipsoidal heads: V = pi 2^2 8 + 2 (2/3) pi 2^3 0.5 = 117.286 ft3) for 0.1 min, its contents
// asked for (the report form's setting, which no job statement sets): DVSL.CSV is a row per phase
// and component and a row of each phase's total with its state, from the vessel's record. The
// vessel holds vapour only; its amount is the gas law's n = P V / (Z R T) at the row's state, R =
// 10.7316 psia ft3/(lbmol R), Z = 1 + B P / (R T) with nitrogen's second virial coefficient at 18
// C, B = -6.2 cm3/mol = -0.0993 ft3/lbmol (interpolated from -10.3 at 273.15 K and -4.7 at 298.15
// K, Dymond and Smith's compilation); its mass the amount times 28.0134 lb/lbmol (IUPAC 2021).
TEST_F(RunTables, TheDynamicVesselContentsAreRowsFromItsRecord)
{
    // The dynamic vessels' contents, on.
    const auto csv = runWithReportSetting(
        home, work, "DV", "DVHIST",
        "job DVHIST\ncomponents 46\nmodel SRK SRK\nstream 1 T 540 P 300 flows 0\n"
        "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 72=1 15=1 16=4 17=8 18=0 19=0 "
        "20=0.5 36=0.002 37=1 38=4 39=250 40=14.7 56=2\n"
        "charge 1 T 540 P 300 vf 1 flows 1\ndynamic\nsegment 0.1 step 0.005\n"
        "report streams all units all\n",
        354, 1, "DVSL.CSV");
    const std::string path = work + "/DV/DVSL.CSV";
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 4u) << fileText(path);
    const auto at = [&](const char* name) { return columnOf(csv, name); };
    const std::size_t phase = at("Phase"), component = at("Component"), amount = at("Amount lbmol"),
                      mass = at("Mass lb"), fraction = at("Mole fraction"), t = at("Temperature F"),
                      p = at("Pressure psia"), vessel = at("Vessel");
    const std::size_t time = at("Time min");
    std::set<std::string> phases;
    for (const auto& row : csv.rows) {
        SCOPED_TRACE(row[phase] + " " + row[component]);
        phases.insert(row[phase]);
        EXPECT_EQ(row[vessel], "1");
        EXPECT_NEAR(number(row[time]), 0.1, 1e-6) << "the run's end";
        const double n = number(row[amount]);
        EXPECT_NEAR(number(row[mass]), n * 28.0134, 1e-4 * n * 28.0134);
        EXPECT_NEAR(number(row[fraction]), 1.0, 1e-6);
        if (row[component] != "Total")
            continue;
        const double P = number(row[p]), T = number(row[t]) + 459.67, R = 10.7316;
        const double Z = 1.0 - 0.0993 * P / (R * T);
        EXPECT_NEAR(n, P * 117.286 / (Z * R * T), 5e-3 * n);
        EXPECT_LT(P, 300.0) << "the vessel blew down";
    }
    EXPECT_EQ(phases, (std::set<std::string> {"Total", "Vapour"})) << fileText(path);
}

// 10 lbmol of cyclohexane at 600 R (140.33 F) and 100 psia turned to methylcyclopentane, first
// order with k = 0.5 1/h, held at its temperature for 2 h, the reactors' contents asked for (the
// report form's setting): VQREACS.CSV is the reactor's charge and contents, a row per component
// and a total, from its record: A = 10 exp(-0.5 x 2) = 3.678794 lbmol and B = 6.321206 lbmol, the
// total 10 lbmol kept, each mass the amount times C6H12's 84.162 lb/lbmol (IUPAC 2021).
TEST_F(RunTables, TheBatchReactorContentsAreRowsFromItsRecord)
{
    // The batch reactors' contents, on.
    const auto csv = runWithReportSetting(home, work, "BR", "JOB1",
                                          "job JOB1\ncomponents 85 84\nmodel SRK SRK\n"
                                          "unit 1 BREA out 2 set 2=2 4=1 6=10 20=1 49=1\n"
                                          "charge 1 T 600 P 100 flows 10 0\n"
                                          "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n"
                                          "report streams all units all\n",
                                          342, 1, "VQREACS.CSV");
    const std::string path = work + "/BR/VQREACS.CSV";
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 6u) << fileText(path);
    const auto at = [&](const char* name) { return columnOf(csv, name); };
    const std::size_t phase = at("Phase"), component = at("Component"), amount = at("Amount lbmol"),
                      mass = at("Mass lb"), t = at("Temperature F"), p = at("Pressure psia");
    const double a = 10.0 * std::exp(-1.0);
    const std::map<std::pair<std::string, std::string>, double> expected = {
        {{"Charge", "Cyclohexane"}, 10.0},
        {{"Charge", "Methylcyclopenta"}, 0.0},
        {{"Charge", "Total"}, 10.0},
        {{"Contents", "Cyclohexane"}, a},
        {{"Contents", "Methylcyclopenta"}, 10.0 - a},
        {{"Contents", "Total"}, 10.0}};
    for (const auto& row : csv.rows) {
        SCOPED_TRACE(row[phase] + " " + row[component]);
        ASSERT_EQ(expected.count({row[phase], row[component]}), 1u);
        const double n = number(row[amount]);
        EXPECT_NEAR(n, expected.at({row[phase], row[component]}), 1e-4);
        EXPECT_NEAR(number(row[mass]), n * 84.162, 1e-4 * n * 84.162 + 1e-6);
        if (row[component] == "Total") {
            EXPECT_NEAR(number(row[t]), 140.33, 0.01);
            EXPECT_NEAR(number(row[p]), 100.0, 1e-3);
        }
    }
}

// The nitrogen blowdown's history asked for (the report form's setting): DVSLHIST.CSV is a row
// per record of the vessel's history, 0.1 min in steps of 0.005 min, the time in hours
// (k x 0.005 / 60 h) rising to the run's end, 0.1 / 60 = 0.0016667 h.
TEST_F(RunTables, TheDynamicVesselHistoryIsARowPerRecord)
{
    const auto csv = runWithReportSetting(
        home, work, "DVH", "DVHIST",
        "job DVHIST\ncomponents 46\nmodel SRK SRK\nstream 1 T 540 P 300 flows 0\n"
        "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 72=1 15=1 16=4 17=8 18=0 19=0 "
        "20=0.5 36=0.002 37=1 38=4 39=250 40=14.7 56=2\n"
        "charge 1 T 540 P 300 vf 1 flows 1\ndynamic\nsegment 0.1 step 0.005\n"
        "report streams all units all\n",
        352, 1, "DVSLHIST.CSV");
    const std::string path = work + "/DVH/DVSLHIST.CSV";
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 21u) << fileText(path);
    const std::size_t time = columnOf(csv, "Time, h"), vessel = columnOf(csv, "Vessel");
    for (std::size_t k = 0; k < csv.rows.size(); ++k) {
        EXPECT_EQ(csv.rows[k][vessel], "1");
        EXPECT_NEAR(number(csv.rows[k][time]), double(k) * 0.005 / 60.0, 1e-6) << k;
    }
}

/// Shorts (little-endian) written into a file at a byte offset.
struct Shorts
{
    std::string file; ///< of the job folder
    std::size_t offset;
    std::vector<short> values;
};

/// Makes job `name` of `text` as tavjob does, sets the report settings at `settings` of its
/// "<code>.OUT" to 1 (settings of the report form that no job statement sets), writes the
/// shorts of `options` (printout options that only their forms set) and the `files` of the job
/// folder, and runs it: its exit status to `status` when given, else it must be 0.
void runWithOptions(const tav::test::TempHome& home,
                    const std::string& work,
                    const std::string& name,
                    const std::string& code,
                    const std::string& text,
                    const std::vector<int>& settings,
                    const std::vector<Shorts>& options,
                    const std::map<std::string, std::string>& files = {},
                    int* status = nullptr)
{
    home.writeFile("work/" + name + ".txt", text);
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob " + name + ".txt " + name, out), 0) << out;
    std::vector<Shorts> all = options;
    for (int offset : settings)
        all.push_back({code + ".OUT", std::size_t(offset), {1}});
    for (const Shorts& s : all) {
        std::string bytes = fileText(work + "/" + name + "/" + s.file);
        if (bytes.size() < s.offset + 2 * s.values.size())
            bytes.resize(s.offset + 2 * s.values.size(), '\0');
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            bytes[s.offset + 2 * k] = char(s.values[k] & 0xff);
            bytes[s.offset + 2 * k + 1] = char((s.values[k] >> 8) & 0xff);
        }
        home.writeFile("work/" + name + "/" + s.file, bytes);
    }
    for (const auto& [file, content] : files)
        home.writeFile("work/" + name + "/" + file, content);
    const int rc = runIn(home, work, "VQ5 /R " + name, out);
    if (status)
        *status = rc;
    else
        ASSERT_EQ(rc, 0) << out;
}

// The first-order batch reactor (cyclohexane to methylcyclopentane, k = 0.5 1/h, 10 lbmol held
// at 600 R = 140.33 F for 2 h), its history asked for with the reactor's printout options (its
// record "BR_C", file 401, options at byte 4138: every record, hours, the temperature, the mole
// fractions and amounts of both components): BREAHIST.CSV is a row per history record, 0.2 h
// apart, with A = 10 exp(-0.5 t) lbmol, B = 10 - A and x_A = exp(-0.5 t).
TEST_F(RunTables, TheBatchReactorHistoryIsARowPerRecord)
{
    std::vector<short> options(57, 0);
    options[0] = 1;                   // every record
    options[6] = 1;                   // the temperature
    options[41] = options[44] = 1;    // mole fractions, amounts
    options[55] = 1, options[56] = 2; // the components
    runWithOptions(home, work, "BRH", "JOB1",
                   "job JOB1\ncomponents 85 84\nmodel SRK SRK\n"
                   "unit 1 BREA out 2 set 2=2 4=1 6=10 20=1 49=1\n"
                   "charge 1 T 600 P 100 flows 10 0\n"
                   "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n"
                   "report streams all units all\n",
                   {340}, {{"JOB1.401", 4138, options}});
    const std::string path = work + "/BRH/BREAHIST.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 11u) << fileText(path);
    const auto at = [&](const char* name) { return columnOf(csv, name); };
    const std::size_t reactor = at("Reactor"), time = at("Time, h"), t = at("Temperature F"),
                      xa = at("Cyclohexane: Mole fraction"), a = at("Cyclohexane: lbmol"),
                      b = at("Methylcyclopenta: lbmol");
    for (std::size_t k = 0; k < csv.rows.size(); ++k) {
        const auto& row = csv.rows[k];
        SCOPED_TRACE(row[time]);
        EXPECT_EQ(row[reactor], "1");
        const double hours = 0.2 * double(k);
        EXPECT_NEAR(number(row[time]), hours, 1e-6);
        EXPECT_NEAR(number(row[t]), 140.33, 0.01);
        EXPECT_NEAR(number(row[a]), 10.0 * std::exp(-0.5 * hours), 1e-4);
        EXPECT_NEAR(number(row[b]), 10.0 - 10.0 * std::exp(-0.5 * hours), 1e-4);
        EXPECT_NEAR(number(row[xa]), std::exp(-0.5 * hours), 1e-5);
    }
    bool pandas = false;
    readEveryTable(work + "/BRH", pandas);
}

// The nitrogen blowdown recording its vapour outlet 3 and the vessel (the stream and unit
// printout options, "$DPRSTR" and "$DPREQP", set as their forms do: every second record, minutes;
// stream 3 and the unrecorded 7, nitrogen's flow and the stream's mole and mass flows; the
// vessel's volume and pressure, and the unrecorded unit 9): STREAMHIST.CSV and UOPHIST.CSV are a
// row per record, 0.01 min apart. The outlet's mass flow is its mole flow times 28.0134 lb/lbmol
// (IUPAC 2021), all of it nitrogen; before the first calculation it has no state and says so.
// The vessel's volume is that of 4 ft across and 8 ft between tangents with 2:1 ellipsoidal
// heads, pi 2^2 8 + 2 (2/3) pi 2^3 0.5 = 117.286 ft3, its pressure falling from 300 psia.
// Stream 7 and unit 9, asked for but not recorded, are rows "not calculated".
TEST_F(RunTables, TheStreamAndUnitHistoriesAreARowPerRecord)
{
    std::vector<short> streams(122, 0);
    streams[0] = 2, streams[1] = 1;        // every second record, minutes
    streams[2] = 3, streams[3] = 7;        // the streams
    streams[27 + 4] = 1;                   // component flows
    streams[33 + 5] = streams[33 + 6] = 1; // mole and mass flow
    streams[102] = 1;                      // nitrogen
    std::vector<short> units(42, 0);
    units[0] = 2, units[1] = 1;                    // every second record, minutes
    units[2] = units[3] = 1, units[4] = 9;         // the units
    units[22] = 45, units[23] = 42, units[24] = 5; // their variables: parameters 45, 42, 5
    runWithOptions(home, work, "DVR", "DVHIST",
                   "job DVHIST\ncomponents 46\nmodel SRK SRK\nstream 1 T 540 P 300 flows 0\n"
                   "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 72=1 15=1 16=4 17=8 18=0 19=0 "
                   "20=0.5 36=0.002 37=1 38=4 39=250 40=14.7 56=2\n"
                   "charge 1 T 540 P 300 vf 1 flows 1\ndynamic\nsegment 0.1 step 0.005\n"
                   "record streams 3\nrecord units 1\nreport streams all units all\n",
                   {364, 366}, {{"$DPRSTR", 0, streams}, {"$DPREQP", 0, units}});
    const std::string streamPath = work + "/DVR/STREAMHIST.CSV";
    const auto s = CsvTableReader::read(streamPath);
    ASSERT_EQ(s.fault(), "") << fileText(streamPath);
    ASSERT_EQ(s.rows.size(), 12u) << fileText(streamPath);
    {
        const auto at = [&](const char* name) { return columnOf(s, name); };
        const std::size_t stream = at("Stream"), time = at("Time, min"),
                          n2 = at("Nitrogen: lbmol/h"), moles = at("Mole flow lbmol/h"),
                          mass = at("Mass flow lb/h"), status = at("Status");
        for (std::size_t k = 0; k + 1 < s.rows.size(); ++k) {
            const auto& row = s.rows[k];
            SCOPED_TRACE(row[time]);
            EXPECT_EQ(row[stream], "3");
            EXPECT_NEAR(number(row[time]), 0.01 * double(k), 1e-6);
            if (k == 0) {
                EXPECT_EQ(row[status], "not calculated");
                EXPECT_EQ(row[moles], "");
                continue;
            }
            const double n = number(row[moles]);
            EXPECT_GT(n, 100.0) << "the vessel vents";
            EXPECT_NEAR(number(row[n2]), n, 1e-4 * n);
            EXPECT_NEAR(number(row[mass]), 28.0134 * n, 1e-4 * 28.0134 * n);
        }
        EXPECT_EQ(s.rows.back()[stream], "7");
        EXPECT_EQ(s.rows.back()[status], "not calculated");
    }
    const std::string unitPath = work + "/DVR/UOPHIST.CSV";
    const auto u = CsvTableReader::read(unitPath);
    ASSERT_EQ(u.fault(), "") << fileText(unitPath);
    ASSERT_EQ(u.rows.size(), 23u) << fileText(unitPath);
    const auto at = [&](const char* name) { return columnOf(u, name); };
    const std::size_t unit = at("Unit"), variable = at("Variable"), time = at("Time, min"),
                      value = at("Value"), shown = at("Variable unit"), status = at("Status");
    double last = 300.0;
    for (std::size_t k = 0; k < 22; ++k) {
        const auto& row = u.rows[k];
        SCOPED_TRACE(row[variable] + " " + row[time]);
        EXPECT_EQ(row[unit], "1");
        EXPECT_NEAR(number(row[time]), 0.01 * double(k % 11), 1e-6);
        if (k < 11) {
            EXPECT_EQ(row[variable], "Vessel volume");
            EXPECT_EQ(row[shown], "ft3");
            // The record of time 0 holds the vessel as the run starts, before it calculated
            // its size: not calculated yet.
            if (k > 0)
                EXPECT_NEAR(number(row[value]), 117.286, 1e-3);
            else
                EXPECT_EQ(row[status], "not calculated");
        } else {
            EXPECT_EQ(row[variable], "Vessel pressure reached");
            EXPECT_EQ(row[shown], "psia");
            EXPECT_LE(number(row[value]), last);
            last = number(row[value]);
        }
    }
    EXPECT_LT(last, 300.0);
    EXPECT_EQ(u.rows.back()[unit], "9");
    EXPECT_EQ(u.rows.back()[status], "not calculated");
    bool pandas = false;
    readEveryTable(work + "/DVR", pandas);
}

// A dynamic vessel of hexanes whose vapour outlet, asked for 1e7 lb/h, takes all it holds in the
// second minute, and a heater on its liquid outlet 3: from 2 min on the vessel, its outlets and
// the heater are not calculated, and every history table says so in those rows (and only
// there), while the run ends failed.
TEST_F(RunTables, HistoriesOfAUnitThatFailsAtAStepSayNotCalculatedFromThatStep)
{
    std::vector<short> streams(122, 0);
    streams[0] = 1, streams[1] = 1; // every record, minutes
    streams[2] = 3, streams[3] = 4; // the liquid outlet and the heater's outlet
    streams[33 + 5] = 1;            // mole flow
    std::vector<short> units(42, 0);
    units[0] = 1, units[1] = 1;   // every record, minutes
    units[2] = 2, units[22] = 21; // the heater's calculated duty
    int rc = 0;
    runWithOptions(home, work, "DVF", "DVFAIL",
                   "job DVFAIL\ncomponents N-hexane N-heptane\nmodel SRK SRK\n"
                   "stream 1 T 561.3704 P 68.92727 flows 44.71725 19.17958\n"
                   "unit 1 DVSL in 1 out 2 3 set 2=1 3=200000 15=1 16=4 17=8 18=0 19=0 20=0.5 "
                   "26=0 29=100 32=1 33=1e7\n"
                   "charge 1 level T 544.9312 P 37.41393 flows 44.42505 20.25274\n"
                   "unit 2 HTXR in 3 out 4 set 4=560\n"
                   "dynamic\nsegment 10 step 1\nrecord streams 3 4\nrecord units 2\n"
                   "report streams all units all\n",
                   {352, 364, 366}, {{"$DPRSTR", 0, streams}, {"$DPREQP", 0, units}}, {}, &rc);
    EXPECT_EQ(rc, 1);
    const auto expectRows = [&](const char* file, const char* key, const char* time,
                                std::size_t rows) {
        const std::string path = work + "/DVF/" + file;
        const auto csv = CsvTableReader::read(path);
        ASSERT_EQ(csv.fault(), "") << fileText(path);
        ASSERT_EQ(csv.rows.size(), rows) << fileText(path);
        const std::size_t at = columnOf(csv, time), status = columnOf(csv, "Status"),
                          id = columnOf(csv, key);
        for (const auto& row : csv.rows) {
            const double minutes = number(row[at]) * (std::string(time) == "Time, h" ? 60.0 : 1.0);
            SCOPED_TRACE(std::string(file) + " " + row[id] + " at " + row[at]);
            // At time zero the vessel holds its charge, which its liquid outlet carries; the
            // heater's outlet and duty are not calculated yet.
            const bool first = minutes < 1e-6 && std::string(file) != "DVSLHIST.CSV" &&
                               !(std::string(file) == "STREAMHIST.CSV" && row[id] == "3");
            EXPECT_EQ(row[status] == "not calculated", minutes > 1.5 || first);
        }
    };
    expectRows("DVSLHIST.CSV", "Vessel", "Time, h", 11);
    expectRows("STREAMHIST.CSV", "Stream", "Time, min", 22);
    expectRows("UOPHIST.CSV", "Unit", "Time, min", 11);
}

// The batch column distilling 100 lbmol of 40 % propane and 60 % isobutane (charged at 530 R =
// 70.33 F) for 1 h at a reflux ratio of 3 and a distillate of 10 lbmol/h, its results and history
// asked for (the report form's settings): VQBATCH.CSV holds the charge as given, the accumulator
// the 10 lbmol/h of 1 h, the distillate's rate, and the pot the charge less the accumulator and
// the 5 lbmol the stages hold (2 in the condenser, 1 on each of three stages): 85 lbmol; each
// row's amount the sum of its components'. BATCHHIST.CSV, a row per item and recording time
// every 0.05 h, has the accumulator at 10 t lbmol, the reflux ratio 3 and the condenser's liquid
// 3 x 10 = 30 lbmol/h; before the first time step the accumulator and the distillate hold
// nothing and say so.
TEST_F(RunTables, TheBatchColumnsResultsAndHistoryAreRowsOfTheirValues)
{
    runWithOptions(home, work, "BHC", "BH",
                   "job BH\ncomponents 4 5\nmodel 1 3\n"
                   "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                   "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 "
                   "history 1 0 history 2 0 history 3 0 history 4 0 charge 530 14.696 40 60\n"
                   "report streams all units all\n",
                   {334, 336}, {},
                   {{"POLYK", "3 1 0\n4 -5.106853 0.018 0 0 0\n5 -5.8 0.018 0 0 0\n"}});
    const std::string resultsPath = work + "/BHC/VQBATCH.CSV";
    const auto r = CsvTableReader::read(resultsPath);
    ASSERT_EQ(r.fault(), "") << fileText(resultsPath);
    const auto cell = [&](const CsvTableReader& csv, const std::string& item, const char* name) {
        return number(csv.cell("Item", item, name));
    };
    const struct
    {
        const char* item;
        const char* column;
        double expected;
    } results[] = {{"Pot charge", "Amount lbmol", 100.0},  {"Pot charge", "Propane: lbmol", 40.0},
                   {"Pot charge", "Temperature F", 70.33}, {"Accumulator", "Amount lbmol", 10.0},
                   {"Distillate", "Flow lbmol/h", 10.0},   {"Pot", "Amount lbmol", 85.0}};
    for (const auto& c : results)
        EXPECT_NEAR(cell(r, c.item, c.column), c.expected, 1e-3) << c.item << " " << c.column;
    for (const char* item : {"Pot charge", "Accumulator", "Pot"})
        EXPECT_NEAR(cell(r, item, "Propane: lbmol") + cell(r, item, "Isobutane: lbmol"),
                    cell(r, item, "Amount lbmol"), 1e-4)
            << item;
    EXPECT_NEAR(cell(r, "Distillate", "Propane: lbmol/h") +
                    cell(r, "Distillate", "Isobutane: lbmol/h"),
                10.0, 1e-4);

    const std::string historyPath = work + "/BHC/BATCHHIST.CSV";
    const auto h = CsvTableReader::read(historyPath);
    ASSERT_EQ(h.fault(), "") << fileText(historyPath);
    const auto at = [&](const char* name) { return columnOf(h, name); };
    const std::size_t time = at("Time h"), item = at("Item"), stage = at("Stage"),
                      amount = at("Amount lbmol"), flow = at("Flow lbmol/h"),
                      reflux = at("Reflux ratio"), status = at("Status");
    int times = 0;
    for (const auto& row : h.rows) {
        SCOPED_TRACE(row[item] + " " + row[time]);
        const double t = number(row[time]);
        if (row[item] == "Column") {
            ++times;
            EXPECT_NEAR(t, 0.05 * times, 1e-6);
            EXPECT_NEAR(number(row[reflux]), 3.0, 1e-4);
        } else if (row[item] == "Accumulator" || row[item] == "Distillate") {
            if (t == 0.0)
                EXPECT_EQ(row[status], "not calculated");
            else if (row[item] == "Accumulator")
                EXPECT_NEAR(number(row[amount]), 10.0 * t, 1e-3);
            else
                EXPECT_NEAR(number(row[flow]), 10.0, 1e-3);
        } else if (row[item] == "Stage liquid" && row[stage] == "1" && t > 0.0) {
            EXPECT_NEAR(number(row[flow]), 30.0, 1e-3);
        }
    }
    EXPECT_EQ(times, 20) << fileText(historyPath);
    // The job's polynomial K-values in the thermodynamics table, a row per component with the
    // coefficients its file "POLYK" gives (ln K = c0 + c1 T, T in K).
    const auto thermo = CsvTableReader::read(work + "/BHC/ZUREZ.CSV");
    ASSERT_EQ(thermo.fault(), "") << fileText(work + "/BHC/ZUREZ.CSV");
    const std::pair<const char*, double> coefficients[] = {{"Propane", -5.106853},
                                                           {"Isobutane", -5.8}};
    for (const auto& [component, c0] : coefficients) {
        EXPECT_NEAR(number(thermo.cell("Component", component, "c0")), c0, 1e-6) << component;
        EXPECT_NEAR(number(thermo.cell("Component", component, "c1")), 0.018, 1e-9) << component;
    }
    bool pandas = false;
    readEveryTable(work + "/BHC", pandas);
}

// Ethanol and water by Wilson's model from the shipped interaction parameters (the published
// ChemSep set: b_12 = -192.3808 K, b_21 = -480.8011 K in Lambda_ij = V_j / V_i exp(a_ij +
// b_ij / T)): ZUREZ.CSV's pair table is one row per pair from the job's parameters, the
// interaction energies lambda_12 - lambda_11 = -R b_12 = 192.3808 x 1.98720 = 382.30 cal/mol and
// lambda_21 - lambda_22 = 480.8011 x 1.98720 = 955.44 cal/mol (R = 8.314463 J/(mol K) / 4.184
// J/cal), under the model's own title.
TEST_F(RunTables, TheActivityModelsPairTableIsARowPerPair)
{
    writeAndRunJob(home, work, "WILS",
                   "job WILS\ncomponents ethanol water\nmodel 7 3\n"
                   "stream 1 T 540 P 14.696 flows 10 10\nunit 1 VALV in 1 out 2 set 2=10\n");
    const std::string path = work + "/WILS/ZUREZ.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    std::vector<const std::vector<std::string>*> pairs;
    for (const auto& row : csv.rows)
        if (row[0] == "Wilson interaction energies (cal/mol)")
            pairs.push_back(&row);
    ASSERT_EQ(pairs.size(), 1u) << fileText(path);
    const auto& row = *pairs[0];
    EXPECT_EQ(row[columnOf(csv, "i")], "1");
    EXPECT_EQ(row[columnOf(csv, "j")], "2");
    EXPECT_NEAR(number(row[columnOf(csv, "Aij")]), 382.30, 0.1);
    EXPECT_NEAR(number(row[columnOf(csv, "Aji")]), 955.44, 0.1);
    bool pandas = false;
    readEveryTable(work + "/WILS", pandas);
}

// The three-phase flash unit fed water and n-hexane, half each, at 610 R and 1 atm by UNIFAC, just
// above their heteroazeotrope: the answer is a vapour and the water liquid, vf = 0.672 (water's
// vapour pressure there, 25.9 kPa, gives y_w = 0.256: 50 lbmol/h of hexane carry 17.2 of water).
TEST_F(RunTables, AThreePhaseFlashAtTheEdgeOfItsRegionIsItsAnswer)
{
    int status = 0;
    const std::string out = writeAndRunJob(home, work, "EDGE",
                                           "job EDGE\ncomponents ethanol water hexane\nmodel 5 3\n"
                                           "stream 1 T 560 P 14.696 flows 0 50 50\n"
                                           "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=610 4=14.696\n",
                                           &status);
    EXPECT_EQ(status, 0) << out;
    const auto units = CsvTableReader::read(work + "/EDGE/UOPS.CSV");
    ASSERT_EQ(units.fault(), "") << fileText(work + "/EDGE/UOPS.CSV");
    EXPECT_NE(units.cell("Equipment No.", "1", "Status"), "not calculated");
    const auto streams = CsvTableReader::read(work + "/EDGE/STREAMS.CSV");
    EXPECT_NEAR(number(streams.cell("Stream ID", "2", "Overall: Molar flow lbmol/h")), 67.2, 0.5);
}

// The recycle loop that does not converge in its 3 passes, its mixer's outlet recorded each pass
// (the recycle plot on) and its history asked for: STREAMHIST.CSV has a row as each pass starts,
// by the passes completed, 100 (2 - 0.5^(k-1)) lbmol/h of methane after pass k (100 and 150),
// and before the first nothing calculated.
TEST_F(RunTables, ARecycleLoopsStreamHistoryIsARowPerPass)
{
    std::vector<short> options(122, 0);
    options[0] = 1, options[2] = 2;     // every record; stream 2
    options[27 + 4] = options[102] = 1; // component flows of methane
    int status = 0;
    runWithOptions(home, work, "LOOPH", "LOOP",
                   std::string(UnconvergedLoopJob) +
                       "convergence plot on\nrecord streams 2\nreport streams all units all\n",
                   {364}, {{"$DPRSTR", 0, options}}, {}, &status);
    EXPECT_NE(status, 0) << "the loop does not converge";
    const std::string path = work + "/LOOPH/STREAMHIST.CSV";
    const auto csv = CsvTableReader::read(path);
    ASSERT_EQ(csv.fault(), "") << fileText(path);
    ASSERT_EQ(csv.rows.size(), 3u) << fileText(path);
    const std::size_t passes = columnOf(csv, "Passes completed"),
                      methane = columnOf(csv, "Methane: lbmol/h"), state = columnOf(csv, "Status");
    EXPECT_EQ(csv.rows[0][state], "not calculated");
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(number(csv.rows[k][passes]), double(k), 1e-9);
    EXPECT_NEAR(number(csv.rows[1][methane]), 100.0, 1e-3);
    EXPECT_NEAR(number(csv.rows[2][methane]), 150.0, 1e-3);
}

// The batch column of the results' test above asked to distil for 20 h: its 100 lbmol charge,
// less the 5 lbmol its three trays (1 each) and condenser (2) hold, goes overhead at 10 lbmol/h
// until the pot holds no more than one time step's distillate (0.05 h x 10 = 0.5 lbmol), at
// (95 - 0.5) / 10 = 9.45 h: the step ends there, short of the 20 h asked, and the run fails, its
// row not calculated and the run's summary saying where the step ended.
TEST_F(RunTables, ABatchColumnWhosePotRunsDrySaysItInItsRowAndTheSummary)
{
    int status = 0;
    runWithOptions(home, work, "BDRY", "BD",
                   "job BD\ncomponents 4 5\nmodel 1 3\n"
                   "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
                   "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 20 "
                   "charge 530 14.696 40 60\n",
                   {}, {}, {{"POLYK", "3 1 0\n4 -5.106853 0.018 0 0 0\n5 -5.8 0.018 0 0 0\n"}},
                   &status);
    EXPECT_NE(status, 0);
    const auto csv = CsvTableReader::read(work + "/BDRY/UOPS.CSV");
    ASSERT_EQ(csv.fault(), "") << fileText(work + "/BDRY/UOPS.CSV");
    const std::string said = "Error: batch column 1, step 1: the pot ran dry at 9.45 h, before "
                             "the step's stop test was met; not calculated.";
    EXPECT_EQ(csv.cell("Equipment No.", "1", "Table"), "BATCH COLUMN RESULTS");
    EXPECT_EQ(csv.cell("Equipment No.", "1", "Status"), "not calculated");
    EXPECT_EQ(csv.cell("Equipment No.", "1", "Message"),
              "Error: batch column 1: a step missed its stop test; not calculated.");
    EXPECT_NE(fileText(work + "/BDRY/ErrSum.Txt").find(said), std::string::npos)
        << fileText(work + "/BDRY/ErrSum.Txt");
}

// A unit fed by a unit that failed calculated only from that unit's trial: it is not
// calculated, its row and its outlet say so, and the run names the failure above it, not a
// fault of its own read from the trial.
//  - Water heated to 120 F at 50 psia, then flashed at 400 R: below water's melting point,
//    491.67 R (the triple point, 0.01 C), no property model holds and the drum fails. The pump
//    after it would pump a "liquid at 400.07 R" and the heater after the pump heat it: neither
//    is named with a fault of its own, and no number of the trial is printed.
//  - A valve asked to raise 300 psia to 400 breaks the pressure direction of its type; the
//    compressor after it, given 380 psia, would lower the trial's 400: it is not named as
//    breaking its own, since its inlet is unknown.
TEST_F(RunTables, AUnitFedByAFailedUnitIsNotCalculatedNamingTheFailureAbove)
{
    struct Case
    {
        const char* name;
        const char* job;
        const char* failure;              // the failure the summary names
        std::vector<const char*> below;   // units not calculated for it
        std::vector<const char*> trial;   // texts of the trial no table may hold
        std::vector<const char*> outlets; // streams not calculated
    };
    const Case cases[] = {
        {"FROZEN",
         "job FROZEN\ncomponents water\nmodel 3 3\nstream 1 T 80F P 50psia flows 100\n"
         "unit 1 HTXR in 1 out 2 label WARM set 4=120F\n"
         "unit 2 FLAS in 2 out 3 4 label COLD set 2=2 3=400 4=50\n"
         "unit 3 PUMP in 4 out 5 label P1 set 2=200 4=0.7\n"
         "unit 4 HTXR in 5 out 6 label AFTER set 4=150F\n",
         "Error: unit 2 (COLD) gave its outlet stream 4 a liquid of Water at 400 R",
         {"3", "4"},
         {"unit 3 (P1)", "unit 4 (AFTER)", "400.07"},
         {"4", "5", "6"}},
        {"RAISED",
         "job RAISED\ncomponents methane ethane\nmodel SRK SRK\n"
         "stream 1 T 100F P 300psia flows 90 10\n"
         "unit 1 VALV in 1 out 2 label V1 set 2=400\n"
         "unit 2 COMP in 2 out 3 label K1 set 2=0 3=380psia 4=1 5=0.75\n"
         "unit 3 HTXR in 3 out 4 label COOL set 4=80F\n",
         "unit 1 (V1) (VALV) breaks the invariant of its type: pressure direction",
         {"2", "3"},
         {"unit 2 (K1)", "unit 3 (COOL)"},
         {"2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = 0;
        const std::string out = writeAndRunJob(home, work, c.name, c.job, &status);
        EXPECT_EQ(status, 1) << out;
        const std::string folder = work + "/" + c.name;
        const std::string summary = fileText(folder + "/ErrSum.Txt");
        EXPECT_NE(summary.find(c.failure), std::string::npos) << summary;
        const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
        ASSERT_EQ(units.fault(), "");
        const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
        ASSERT_EQ(streams.fault(), "");
        const std::string doc = fileText(folder + "/" + c.name + ".doc");
        const std::string table = fileText(folder + "/UOPS.CSV");
        for (const char* text : c.trial)
            for (const std::string* file : {&summary, &doc, &out, &table})
                EXPECT_EQ(file->find(text), std::string::npos) << text << "\n" << *file;
        for (const char* id : c.below) {
            EXPECT_EQ(units.cell("Equipment No.", id, "Status"), "not calculated") << id;
            EXPECT_EQ(units.cell("Equipment No.", id, "Message").find("Error"), std::string::npos)
                << id;
        }
        for (const char* id : c.outlets)
            EXPECT_EQ(streams.cell("Stream ID", id, "Status"), "not calculated") << id;
        EXPECT_NE(out.find("1 unit(s) ended with errors, " + std::to_string(c.below.size()) +
                           " unit(s) were not calculated"),
                  std::string::npos)
            << out;
    }
}

// The compressor's polytropic forms take the gas's Cp/Cv and compressibility, its curves the
// gas's actual volume: of a feed that holds liquid they give no work, and the machine fails
// by name. Its rigorous isentrope follows both phases and is a result, the liquid named. The
// feed, methane/ethane/propane/n-butane 30/25/25/20 at 100 F and 300 psia, holds liquid: its
// ideal-solution dew pressure, 1 / sum(y/Psat) with the vapour pressures at 100 F of propane
// (188.6 psia) and n-butane (51.6 psia) and the others' above 800 psia, is
// 1 / (0.25/188.6 + 0.20/51.6 + 0.25/800 + 0.30/5000) = 179 psia, below 300. The expander
// lowering it to 100 psia takes two phases as any expander does. Pure methane (critical
// temperature 343 R) at 100 F is a gas: the polytropic form runs without a word.
TEST_F(RunTables, AMachineFedAPhaseItsFormCannotTakeFailsByName)
{
    const std::string wet = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                            "stream 1 T 100F P 300psia flows 30 25 25 20\n";
    const std::string dry = "components methane\nmodel SRK SRK\n"
                            "stream 1 T 100F P 300psia flows 100\n";
    const std::string failed = "Error: unit 1: feed holds liquid; polytropic and curve modes "
                               "take gas.";
    const std::string warned = "Warning: compressor 1: its feed holds liquid, compressed with "
                               "its gas.";
    struct Case
    {
        const char* name;
        std::string feed;
        const char* unit;
        const char* status; // UOPS.CSV's Status of the machine
        const std::string* said;
    };
    const Case cases[] = {
        {"WETPOLY", wet, "COMP in 1 out 2 set 2=0 3=500psia 4=3 5=0.75", "not calculated", &failed},
        {"WETREAL", wet, "COMP in 1 out 2 set 2=0 3=500psia 4=2 5=0.75", "not calculated", &failed},
        {"WETISEN", wet, "COMP in 1 out 2 set 2=0 3=500psia 4=1 5=0.75", "warning", &warned},
        {"WETEXPN", wet, "EXPN in 1 out 2 set 2=0 3=100psia 4=1 5=0.8", "", nullptr},
        {"DRYPOLY", dry, "COMP in 1 out 2 set 2=0 3=500psia 4=3 5=0.75", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = 0;
        const std::string out = writeAndRunJob(
            home, work, c.name,
            "job " + std::string(c.name) + "\n" + c.feed + "unit 1 " + c.unit + "\n", &status);
        const std::string folder = work + "/" + c.name;
        const std::string summary = fileText(folder + "/ErrSum.Txt");
        const auto units = CsvTableReader::read(folder + "/UOPS.CSV");
        ASSERT_EQ(units.fault(), "");
        const auto streams = CsvTableReader::read(folder + "/STREAMS.CSV");
        ASSERT_EQ(streams.fault(), "");
        const double feedVapour = number(streams.cell("Stream ID", "1", "Vapor fraction"));
        if (c.feed == wet)
            EXPECT_LT(feedVapour, 0.99) << "the feed holds liquid";
        else
            EXPECT_EQ(feedVapour, 1.0);
        EXPECT_EQ(units.cell("Equipment No.", "1", "Status"), c.status) << summary;
        if (c.said) {
            EXPECT_NE(summary.find(*c.said), std::string::npos) << summary;
        } else {
            EXPECT_EQ(status, 0) << out;
            EXPECT_EQ(summary.find("feed holds liquid"), std::string::npos) << summary;
        }
        if (c.said == &failed) {
            EXPECT_EQ(status, 1) << out;
            EXPECT_EQ(streams.cell("Stream ID", "2", "Status"), "not calculated");
            EXPECT_FALSE(tav::isCsvNumber(units.cell("Equipment No.", "1", "Actual work hp")))
                << fileText(folder + "/UOPS.CSV");
        } else {
            EXPECT_TRUE(tav::isCsvNumber(units.cell("Equipment No.", "1", "Actual work hp")))
                << fileText(folder + "/UOPS.CSV");
        }
    }
}

} // namespace run_tables
