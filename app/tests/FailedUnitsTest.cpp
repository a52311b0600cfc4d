// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A unit that fails, through tavjob and "VQ5 /R": by its own message or by a value asked of it
/// that it cannot reach, it leaves its outlets, duties and works "not calculated" in the stream
/// file, the report and the CSV tables, the units downstream calculate nothing on them, the
/// streams it was given keep what the user gave (a rerun fails alike), and the run exits with a
/// failure.
#include "app/tests/BatchJobs.h"
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/CsvTableReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class FailedUnits : public tav::test::BatchJobs
{
protected:
    /// The stream records of a job, by id.
    SBUFFER streamOf(const std::string& file, short id)
    {
        for (const SBUFFER& s : streams(file))
            if (s.id == id)
                return s;
        ADD_FAILURE() << "no stream " << id << " in " << file;
        return SBUFFER {};
    }
    /// The number that follows `after` in text; NaN when it is not there.
    static double numberAfter(const std::string& text, const std::string& after)
    {
        const std::size_t at = text.find(after);
        return at == std::string::npos ? std::nan("")
                                       : std::strtod(text.c_str() + at + after.size(), nullptr);
    }
};

/// The feed as the user gave it: its flows, temperature and pressure unchanged by the run.
void expectFeedAsGiven(const SBUFFER& s, const std::vector<float>& flows, const char* when)
{
    SCOPED_TRACE(when);
    ASSERT_FALSE(streamNotCalculated(s));
    double total = 0.0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        EXPECT_FLOAT_EQ(s.comp_flow[i], flows[i]) << "component " << i + 1;
        total += flows[i];
    }
    EXPECT_NEAR(s.total_flow, total, 1e-5 * total);
}

constexpr const char* Gas = "components 2 3 4 6\nmodel 3 3\n"
                            "stream 1 T 250K P 30bar flows 40 30 20 10\n";

struct FailCase
{
    const char* name;
    std::string units;            ///< the unit statements; unit 1 fails, unit 2 is downstream
    std::vector<short> cleared;   ///< the streams that read "not calculated"
    std::string said;             ///< the error printed and in ErrSum.Txt
    const char* hiddenRow;        ///< a result row of unit 1 that reads "not calculated"
    const char* csvTable;         ///< unit 1's table in UOPS.CSV
    const char* csvColumn;        ///< and that row's column, empty there
    const char* absent = nullptr; ///< a last trial that no report line may show
};

TEST_F(FailedUnits, AFailedUnitLeavesItsOutletsAndResultsNotCalculatedAndItsFeedAsGiven)
{
    // The feed: 40/30/20/10 lbmol/h of methane to n-butane, 100 lbmol/h, 3006.90 lb/h (molecular
    // weights 16.043, 30.069, 44.096, 58.122: 641.72 + 902.07 + 881.92 + 581.22 lb/h).
    const FailCase cases[] = {
        // A work of 1e7 hp takes the gas beyond the compressor's 20000 psia search: it fails by
        // its own message with its outlet at the search's end, within the models' range.
        {"CompressorWorkNotMet",
         "unit 1 COMP in 1 out 2 label K-1 set 2=1 6=1e7\n"
         "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=430 4=0\n",
         {2, 3, 4},
         "Compressor: the outlet pressure for the given work was not found",
         "Ideal work  hp",
         "COMPRESSOR RESULTS",
         "Ideal work hp",
         "20000.0000"},
        // Mode 1: 500 lbmol/h asked of the 100 fed.
        {"DividerMoleFlowBeyondInlet",
         "unit 1 DIVI in 1 out 2 3 label SPLIT set 2=1 3=500 4=0\n"
         "unit 2 FLAS in 2 out 4 5 label DRUM set 2=5 3=430 4=0\n",
         {2, 3, 4, 5},
         "Error: divider 1: the outlet flows specified add up to 500 lbmol/h, more than its inlet "
         "flow of 100 lbmol/h",
         "Heat duty  MMBtu/h",
         "FLASH DRUM RESULTS",
         "Heat duty MMBtu/h"},
        // Mode 3: 5000 lb/h asked of the 3006.90 lb/h fed: 5000 / 30.069 = 166.28 lbmol/h.
        {"DividerMassFlowBeyondInlet",
         "unit 1 DIVI in 1 out 2 3 label SPLIT set 2=3 3=5000 4=0\n"
         "unit 2 FLAS in 2 out 4 5 label DRUM set 2=5 3=430 4=0\n",
         {2, 3, 4, 5},
         "Error: divider 1: the outlet flows specified add up to 166.2",
         "Heat duty  MMBtu/h",
         "FLASH DRUM RESULTS",
         "Heat duty MMBtu/h"},
        // Mode 4 in kmol/h (flow unit 1): 100 kmol/h = 220.46 lbmol/h of the 100 fed.
        {"DividerFlowInItsUnitBeyondInlet",
         "unit 1 DIVI in 1 out 2 3 label SPLIT set 2=4 3=100 4=0 16=1\n"
         "unit 2 FLAS in 2 out 4 5 label DRUM set 2=5 3=430 4=0\n",
         {2, 3, 4, 5},
         "Error: divider 1: the outlet flows specified add up to 220.4",
         "Heat duty  MMBtu/h",
         "FLASH DRUM RESULTS",
         "Heat duty MMBtu/h"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(c.name, "job FAILJ\n" + std::string(Gas) + c.units);
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass == 1 ? "first run" : "rerun");
            const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
            EXPECT_EQ(o.status, 1) << o.out;
            EXPECT_NE(o.out.find(c.said), std::string::npos) << o.out;
            EXPECT_NE(o.out.find("ran with failures"), std::string::npos) << o.out;
            expectFeedAsGiven(streamOf(folder + "/FAILJ.STR", 1), {40, 30, 20, 10}, c.name);
            for (const SBUFFER& s : streams(folder + "/FAILJ.STR")) {
                const bool cleared =
                    std::find(c.cleared.begin(), c.cleared.end(), s.id) != c.cleared.end();
                EXPECT_EQ(streamNotCalculated(s), cleared) << "stream " << s.id;
                if (cleared)
                    EXPECT_EQ(s.total_flow, 0.0f) << "stream " << s.id;
            }
            std::string report, uops, summary;
            ASSERT_TRUE(tav::readFile(folder + "/FAILJ.doc", report));
            ASSERT_TRUE(tav::readFile(folder + "/UOPS.CSV", uops));
            ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
            EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
            // The result row reads "not calculated", never a last trial or a zero.
            const std::size_t row = report.find(c.hiddenRow);
            ASSERT_NE(row, std::string::npos) << report;
            const std::string line = report.substr(row, report.find('\n', row) - row);
            EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
            if (c.absent)
                EXPECT_EQ(report.find(c.absent), std::string::npos) << report;
            const auto table = tav::test::CsvTableReader::parse(uops);
            // The unit's row holds none of its values: a column of them stands only where another
            // unit gives one.
            if (table.column(c.csvColumn) >= 0)
                EXPECT_EQ(table.cell("Table", c.csvTable, c.csvColumn), "") << uops;
            EXPECT_EQ(table.cell("Table", c.csvTable, "Status"), "not calculated") << uops;
        }
    }
}

// Units that fail by their own message, each in a job of its own: the stream after them, their
// result rows in the report and in UOPS.CSV read "not calculated", and nothing of their last
// trial shows (an outlet at the search's end, a reactor at 0 F, a heated stream at -315.6 F).
TEST_F(FailedUnits, AUnitThatFailsByItsOwnMessageShowsNothingOfItsLastTrial)
{
    const std::string gas = "components 2 3 4 6\nmodel 3 3\n"
                            "stream 1 T 250K P 30bar flows 40 30 20 10\n";
    const std::string combustion = "components 2 47 49 62\nmodel 3 3\n"
                                   "stream 1 T 300F P 50psia flows 10 25 0 0\n";
    struct Case
    {
        const char* name;
        std::string job;                 ///< unit 1 fails; a unit 2 after it calculates nothing
        std::vector<short> cleared;      ///< the streams that read "not calculated"
        std::string said;                ///< in the report and ErrSum.Txt
        const char* hiddenRow;           ///< a result row of unit 1 that reads "not calculated"
        const char* csvTable;            ///< unit 1's table in UOPS.CSV
        const char* csvColumn;           ///< and that row's column, empty there
        std::vector<const char*> absent; ///< a last trial that the report may not show
    };
    // The feed gas takes -0.927 MMBtu/h from 250 K down to 5 R, the lowest temperature the
    // property models describe: a duty of -1e6 MMBtu/h has no outlet.
    const Case cases[] = {
        {"HeaterDutyBeyondItsStream",
         gas + "unit 1 HTXR in 1 out 2 label E-1 set 9=-1e12\n"
               "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=400 4=0\n",
         {2, 3, 4},
         "Error: heater 1: the duty -1e+12 Btu/h would need an outlet below 5 R.",
         "Calculated duty  MMBtu/h",
         "HEAT EXCHANGER RESULTS",
         "Calculated duty MMBtu/h",
         {"-315.6"}},
        // A compressor asked to give back 3930 hp (-1e7 Btu/h) from the gas: no outlet pressure
        // down to the search's end yields that much, and the last trial's near vacuum is none.
        {"CompressorWorkBeyondReach",
         gas + "unit 1 COMP in 1 out 2 label K-1 set 2=1 6=-1e7\n"
               "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=0.01 4=0\n",
         {2, 3, 4},
         "Compressor: the outlet pressure for the given work was not found.",
         "Calculated outlet pressure  psia",
         "COMPRESSOR RESULTS",
         "Calculated outlet pressure psia",
         {"-257", "0.0010"}},
        // A Gibbs reactor asked to give off 10000 MMBtu/h from 3000 lb/h of methane and oxygen.
        {"GibbsReactorNotConverged",
         combustion + "unit 1 GIBS in 1 out 2 label R-1 set 2=3 5=-1e10\n"
                      "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=40 4=0\n",
         {2, 3, 4},
         "Error: the Gibbs reactor did not converge.",
         "Reactor temperature  F",
         "GIBS RESULTS",
         "Reactor temperature F",
         {"-359.67", "0.0000 F"}},
        // A stoichiometric reactor whose outlet flash cannot take 1e6 MMBtu/h out: its
        // extents of reaction and temperature are no answer.
        {"ReactorOutletFlashFails",
         combustion + "unit 1 REAC in 1 out 2 label R-1 set 2=3 4=-1e12 5=2 6=0.5 50=-1 51=-2 "
                      "52=1 53=2\n"
                      "unit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=40 4=0\n",
         {2, 3, 4},
         "Error: unit 1: its outlet flash did not converge; not calculated.",
         "Heat of reaction used  Btu/lbmol",
         "REACTOR RESULTS",
         "Heat of reaction used Btu/lbmol",
         {"0.0000 F"}},
        // A dynamic vessel holding 1 lbmol of nitrogen at 300 psia, asked to give off 1e6
        // MMBtu/h (at a heat capacity of some 7 Btu/lbmol-R the holdup holds of the order of
        // 7 x 535 = 3700 Btu above 5 R, far less than a step of that duty): no state of the holdup
        // fills the vessel, and the run ends failed at the time reached.
        {"DynamicVesselDutyBeyondItsHoldup",
         "components 46\nmodel SRK SRK\nstream 1 T 540 P 300 flows 0\n"
         "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=-1e12 72=1 15=1 16=4 17=8 18=0 19=0 20=0.5 "
         "36=0.002 37=1 38=4 39=250 40=14.7 56=2\n"
         "charge 1 T 540 P 300 vf 1 flows 1\ndynamic\nsegment 0.1 step 0.005\n",
         {2, 3, 4},
         "Volume flash: no pressure found at which the holdup fills the vessel.",
         "Vessel temperature  F",
         "DYNAMIC VESSEL RESULTS",
         "Vessel temperature F",
         {"500.0000", "441.9"}},
        // The shell-and-tube module refuses 1 in tubes on a 1 in pitch (below 1.25 diameters):
        // neither outlet is calculated, nor the drum on the hot one.
        {"ExchangerRefusedByItsModule",
         "components 4 6 62\nmodel 3 3\nstream 1 T 660 P 200 flows 50 50 0\n"
         "stream 2 T 520 P 60 flows 0 0 1500\n"
         "unit 1 HTXR in 1 2 out 3 4 set 4=560 68=1\n"
         "unit 2 FLAS in 3 out 5 6 set 2=5 3=195 4=0\n"
         "exchanger 1 tube.count=158 tube.passes=2 tube.pattern=2 tube.outsideDiameter=1 "
         "tube.insideDiameter=0.81 tube.wall=0.095 tube.length=16 tube.pitch=1 "
         "shell.diameter=21.25 shell.passes=1 shell.series=1 shell.parallel=1 "
         "baffle.inletSpacing=10 baffle.centerSpacing=10 baffle.outletSpacing=10 baffle.cut=25 "
         "material.tubeConductivity=26\n",
         {3, 4, 5, 6},
         "Exchanger: the rigorous exchanger module's run failed.",
         "Calculated duty  MMBtu/h",
         "HEAT EXCHANGER RESULTS",
         "Calculated duty MMBtu/h",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(c.name, "job OWNJ\n" + c.job);
        const SBUFFER feed = streamOf(folder + "/OWNJ.STR", 1);
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass == 1 ? "first run" : "rerun");
            const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
            EXPECT_EQ(o.status, 1) << o.out;
            EXPECT_NE(o.out.find("ran with failures"), std::string::npos) << o.out;
            // The feed keeps the state and flows the user gave it.
            const SBUFFER after = streamOf(folder + "/OWNJ.STR", 1);
            EXPECT_EQ(after.temperature, feed.temperature);
            EXPECT_EQ(after.pressure, feed.pressure);
            EXPECT_EQ(std::memcmp(after.comp_flow, feed.comp_flow, sizeof feed.comp_flow), 0);
            for (const SBUFFER& s : streams(folder + "/OWNJ.STR")) {
                const bool cleared =
                    std::find(c.cleared.begin(), c.cleared.end(), s.id) != c.cleared.end();
                if (cleared)
                    EXPECT_TRUE(streamNotCalculated(s)) << "stream " << s.id;
            }
            std::string report, uops, summary;
            ASSERT_TRUE(tav::readFile(folder + "/OWNJ.doc", report));
            ASSERT_TRUE(tav::readFile(folder + "/UOPS.CSV", uops));
            ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
            EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
            EXPECT_NE(report.find(c.said), std::string::npos) << report;
            const std::size_t row = report.find(c.hiddenRow);
            ASSERT_NE(row, std::string::npos) << report;
            const std::string line = report.substr(row, report.find('\n', row) - row);
            EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
            for (const char* trial : c.absent)
                EXPECT_EQ(report.find(trial), std::string::npos) << trial << "\n" << report;
            const auto table = tav::test::CsvTableReader::parse(uops);
            // The unit's row holds none of its values: a column of them stands only where another
            // unit gives one.
            if (table.column(c.csvColumn) >= 0)
                EXPECT_EQ(table.cell("Table", c.csvTable, c.csvColumn), "") << uops;
            EXPECT_EQ(table.cell("Table", c.csvTable, "Status"), "not calculated") << uops;
        }
    }
}

// A control valve in mode 0 is given its flow and finds the opening that passes it.
// Water at 100 F, 100 psia; the report's liquid density there is 61.978 lb/ft3. A liquid valve
// passes W = 63.3 Cv sqrt(dP rho) lb/h (ISA S75.01, the mass-flow form; not choked: the choked
// drop FL^2 (P1 - 0.96 Pv) = 0.81 x (100 - 0.9) = 80 psi is far above the 10 psi taken).
// Fully open with Cv 1 it passes 63.3 x sqrt(10 x 61.978) = 1575.9 lb/h, short of the
// 100 lbmol/h x 18.0153 = 1801.53 lb/h it is given; with Cv 10 it passes the flow part open.
TEST_F(FailedUnits, AControlValveThatCannotPassItsFlowFailsAndLeavesItsFeedAsGiven)
{
    const std::string water = "components 62\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\n";
    struct Case
    {
        const char* name;
        std::string units;
        short outlet; ///< the valve's
    };
    // The feed itself, which the valve could scale; and the liquid of a drum at the feed's own
    // state (adiabatic at 100 psia), which it cannot: either way it does not pass its flow.
    const Case cases[] = {
        {"ShortValve", "unit 1 CVAL in 1 out 2 label CV-1 set 2=1 3=50 5=0.9 11=50 20=0 6=90\n", 2},
        {"ShortValveAfterADrum",
         "unit 1 FLAS in 1 out 2 3 label DRUM set 2=5 3=100 4=0\n"
         "unit 2 CVAL in 3 out 4 label CV-1 set 2=1 3=50 5=0.9 11=50 20=0 6=90\n",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(c.name, "job CVJ\n" + water + c.units);
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass == 1 ? "first run" : "rerun");
            const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
            EXPECT_EQ(o.status, 1) << o.out;
            const double passed = numberAfter(o.out, "it passes ");
            EXPECT_NEAR(passed, 1575.9, 0.005 * 1575.9) << o.out;
            EXPECT_NE(o.out.find("not the 1801.53 lb/h it is given"), std::string::npos) << o.out;
            expectFeedAsGiven(streamOf(folder + "/CVJ.STR", 1), {100}, "feed");
            EXPECT_TRUE(streamNotCalculated(streamOf(folder + "/CVJ.STR", c.outlet)));
            std::string report;
            ASSERT_TRUE(tav::readFile(folder + "/CVJ.doc", report));
            const std::size_t row = report.find("Pressure drop  psi");
            ASSERT_NE(row, std::string::npos) << report;
            EXPECT_NE(report.substr(row, report.find('\n', row) - row).find("not calculated"),
                      std::string::npos);
            // The property table's quotients of the outlet (molecular weight, gravity,
            // density) are none either, not zeros.
            for (const char* quotient : {"Average mol wt", "Std. sp. gr. air = 1", "Actual dens"}) {
                const std::size_t at = report.find(quotient);
                ASSERT_NE(at, std::string::npos) << quotient;
                const std::string line = report.substr(at, report.find('\n', at) - at);
                EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
            }
        }
    }

    const std::string open =
        writeJob("OpenValve", "job CVJ\n" + water +
                                  "unit 1 CVAL in 1 out 2 label CV-1 set 2=10 3=50 5=0.9 11=50 "
                                  "20=0 6=90\n");
    const tav::test::Outcome o = vq5("/R \"" + open + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    expectFeedAsGiven(streamOf(open + "/CVJ.STR", 1), {100}, "feed");
    const SBUFFER out = streamOf(open + "/CVJ.STR", 2);
    EXPECT_NEAR(out.total_flow, 100.0, 1e-3) << "what enters the valve leaves it";
    EXPECT_NEAR(out.pressure, 90.0, 1e-4);
    // An isenthalpic valve: the outlet carries the inlet's enthalpy flow.
    const double h = streamOf(open + "/CVJ.STR", 1).enthalpy;
    EXPECT_NEAR(out.enthalpy, h, 1e-5 * std::fabs(h) + 1e-6);
}

// A control valve in mode 1 sets the flow its opening passes and scales its feed to it. Equal
// percentage with rangeability 50 at 50 % open: Cv = 1 x 50^(0.5 - 1) = 0.14142, so it passes
// 63.3 x 0.14142 x sqrt(10 x 61.978) = 222.86 lb/h of the 1801.53 lb/h fed (12.37 lbmol/h). The
// run's warnings name the change; a rerun starts from the scaled feed and changes nothing.
TEST_F(FailedUnits, AFlowScalingValveNamesTheChangeOfItsFeed)
{
    const std::string folder =
        writeJob("ScalingValve", "job CVJ\ncomponents 62\nmodel 3 3\n"
                                 "stream 1 T 100F P 100psia flows 100\n"
                                 "unit 1 CVAL in 1 out 2 label CV-1 set 2=1 3=50 5=0.9 11=50 "
                                 "20=1 6=90\n");
    const std::string said = "Warning: control valve 1: at its opening of 50 % it passes ";
    tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_NEAR(numberAfter(summary, said), 222.86, 0.005 * 222.86) << summary;
    EXPECT_NE(summary.find("its inlet stream 1 and the streams before it are scaled from "
                           "1801.53 lb/h to that flow."),
              std::string::npos)
        << summary;
    const SBUFFER feed = streamOf(folder + "/CVJ.STR", 1);
    EXPECT_NEAR(feed.total_flow, 222.86 / 18.0153, 0.005 * 12.37);
    EXPECT_NEAR(streamOf(folder + "/CVJ.STR", 2).total_flow, feed.total_flow, 1e-4);

    o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_EQ(summary.find(said), std::string::npos) << summary;
    EXPECT_NEAR(streamOf(folder + "/CVJ.STR", 1).total_flow, feed.total_flow, 1e-4);
}

// Towers that do not converge (1868): allowed one outside iteration; with a reboiler that takes
// 5 MMBtu/h out; and one asked for bottoms of 150 lbmol/h from a feed of 100, refused before any
// iteration (1802), its error naming the target and the feed. Their outlets are not calculated
// and the report prints no profile of their last trial.
TEST_F(FailedUnits, ATowerThatDidNotConvergePrintsNoProfile)
{
    const char* const cases[][3] = {
        {"TowerOutOfIterations", "16=1 17=2.5 21=1 22=2 26=1",
         "Error: the tower did not converge; not calculated."},
        {"BottomsBeyondTheFeed", "16=1 17=2.5 21=4 22=150",
         "Error: Tower 1: the bottom product rate of 150 lbmol/h asked is at or above the 100 "
         "lbmol/h fed, which leaves the other product nothing; not calculated."},
        {"ReboilerTakesHeatOut", "16=1 17=2.5 21=2 22=-5e6",
         "Error: the tower did not converge; not calculated."},
    };
    for (const auto& [name, targets, says] : cases) {
        SCOPED_TRACE(name);
        const std::string folder =
            writeJob(name, std::string("job TWRJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                                       "stream 1 T 560 P 410 flows 5 25 40 30\n"
                                       "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 "
                                       "15=1 ") +
                               targets + "\n");
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        EXPECT_EQ(o.status, 1) << o.out;
        EXPECT_NE(o.out.find(says), std::string::npos) << o.out;
        expectFeedAsGiven(streamOf(folder + "/TWRJ.STR", 1), {5, 25, 40, 30}, name);
        EXPECT_TRUE(streamNotCalculated(streamOf(folder + "/TWRJ.STR", 2)));
        EXPECT_TRUE(streamNotCalculated(streamOf(folder + "/TWRJ.STR", 3)));
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/TWRJ.doc", report));
        EXPECT_NE(report.find("Column 1 ended with an error: its profile is not calculated."),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("the last profile is kept"), std::string::npos) << report;
        for (const char* row : {"Condenser duty  MMBtu/h", "Reboiler duty  MMBtu/h"}) {
            const std::size_t at = report.find(row);
            if (at != std::string::npos)
                EXPECT_NE(report.substr(at, report.find('\n', at) - at).find("not calculated"),
                          std::string::npos)
                    << row;
        }
    }
}

// A tower and a simultaneous-correction column each asked for a distillate of 20 and bottoms of
// 70 lbmol/h from a feed of 100, with target recovery on: no column gives both, and the recovery
// settles on a reflux ratio of 1 (its start) and the bottoms rate that minimises
// ((B - 80)/20)^2 + ((70 - B)/70)^2 as its forward differences see it, B = 79.0477 lbmol/h (so
// D = 100 - B = 20.9523). The run's warnings name each relaxed target, asked -> reached, and the
// values used in their place; the report's and UOPS.CSV's target rows print the 20 and 70
// asked, the values reached beside them. The unit keeps the targets asked, so a rerun starts
// from them and does the same (from relaxed ones it would meet them and warn of nothing).
TEST_F(FailedUnits, AColumnThatRelaxesItsTargetsPrintsThemAsAskedBesideWhatItReached)
{
    struct Case
    {
        const char* name;
        const char* unit;
        const char* title; ///< the UOPS.CSV table
        const char* top;   ///< the label of the top target row
        const char* bottom;
    };
    const Case cases[] = {
        {"TowerRelaxes",
         "TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 198=1 16=4 17=20 21=4 22=70",
         "TOWER RESULTS", "Condenser target", "Reboiler target"},
        {"ScdsRelaxes",
         "SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=4 11=20 13=4 14=70 24=5 25=5 34=400 198=1",
         "SIDE-DRAW COLUMN RESULTS", "Top target", "Bottom target"},
    };
    const double B = 79.0477, D = 100.0 - B;
    for (const Case& c : cases) {
        const std::string folder =
            writeJob(c.name, std::string("job TWRJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                                         "stream 1 T 560 P 410 flows 5 25 40 30\nunit 1 ") +
                                 c.unit + "\n");
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(std::string(c.name) + (pass == 1 ? ": first run" : ": rerun"));
            const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
            EXPECT_EQ(o.status, 0) << o.out;
            std::string summary, report;
            ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
            ASSERT_TRUE(tav::readFile(folder + "/TWRJ.doc", report));
            const std::string said =
                "Warning: column 1: its targets are not met, the results are those of relaxed "
                "targets: the top target (mode 4) relaxed, 20 asked -> ";
            ASSERT_NE(summary.find(said), std::string::npos) << summary;
            EXPECT_NE(report.find(said), std::string::npos) << report;
            EXPECT_NEAR(numberAfter(summary, said), D, 0.01) << summary;
            EXPECT_NEAR(numberAfter(summary, "the bottom target (mode 4) relaxed, 70 asked -> "), B,
                        0.01);
            EXPECT_NEAR(numberAfter(summary, "used in their place: Reflux Ratio "), 1.0, 1e-3);
            EXPECT_NEAR(numberAfter(summary, ", Bottom Rate "), B, 0.01) << summary;
            // The outlets are the relaxed column's: D + B is the feed.
            const SBUFFER top = streamOf(folder + "/TWRJ.STR", 2),
                          bottom = streamOf(folder + "/TWRJ.STR", 3);
            EXPECT_NEAR(bottom.total_flow, B, 0.01);
            EXPECT_NEAR(top.total_flow + bottom.total_flow, 100.0, 1e-3);
            const std::string topRow = std::string(c.top) + "  lbmol/h",
                              bottomRow = std::string(c.bottom) + "  lbmol/h";
            EXPECT_NEAR(numberAfter(report, topRow), 20.0, 1e-4) << report;
            EXPECT_NEAR(numberAfter(report, bottomRow), 70.0, 1e-4);
            EXPECT_NEAR(
                numberAfter(report, " Equip. 1: " + std::string(c.top) + " lbmol/h: 20 asked, "), D,
                0.01)
                << report;
            EXPECT_NEAR(
                numberAfter(report, " Equip. 1: " + std::string(c.bottom) + " lbmol/h: 70 asked, "),
                B, 0.01);
            const auto table = tav::test::CsvTableReader::read(folder + "/UOPS.CSV");
            const auto cell = [&](const std::string& column) {
                return std::stod(table.cell("Table", c.title, column));
            };
            EXPECT_NEAR(cell(std::string(c.top) + " lbmol/h"), 20.0, 1e-4);
            EXPECT_NEAR(cell(std::string(c.bottom) + " lbmol/h"), 70.0, 1e-4);
            EXPECT_NEAR(cell(std::string(c.top) + " reached lbmol/h"), D, 0.01);
            EXPECT_NEAR(cell(std::string(c.bottom) + " reached lbmol/h"), B, 0.01);
        }
    }
}

// A tower asked for 99.9 % methane overhead from a feed of 5 % methane, and bottoms of 60
// lbmol/h: the relaxed column's warning names, for each target, what its outlets hold (the
// methane fraction of the distillate, the bottoms flow) and the values it used; the report
// prints each target as asked, to the digits given, beside what was reached.
TEST_F(FailedUnits, ARelaxedTowerNamesWhatItsOutletsReached)
{
    const std::string folder =
        writeJob("TowerPurity", "job TWRJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                                "stream 1 T 560 P 410 flows 5 25 40 30\n"
                                "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 "
                                "198=1 16=6 17=0.999 18=1 19=1 21=4 22=60\n");
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    const SBUFFER top = streamOf(folder + "/TWRJ.STR", 2),
                  bottom = streamOf(folder + "/TWRJ.STR", 3);
    ASSERT_GT(top.total_flow, 0.0f);
    const double purity = top.comp_flow[0] / top.total_flow;
    // All the methane fed overhead is 5 of the distillate's flow: the most its fraction can be.
    EXPECT_LE(purity, 5.0 / top.total_flow + 1e-6) << "the target is out of reach";
    EXPECT_NEAR(numberAfter(summary, "the top target (mode 6) relaxed, 0.999 asked -> "), purity,
                1e-4)
        << summary;
    EXPECT_NEAR(numberAfter(summary, "the bottom target (mode 4) relaxed, 60 asked -> "),
                bottom.total_flow, 1e-3 * bottom.total_flow);
    EXPECT_NEAR(numberAfter(summary, ", Bottom Rate "), bottom.total_flow,
                1e-3 * bottom.total_flow);
    EXPECT_GT(numberAfter(summary, "used in their place: Reflux Ratio "), 0.0) << summary;
    EXPECT_NEAR(top.total_flow + bottom.total_flow, 100.0, 1e-3);
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/TWRJ.doc", report));
    EXPECT_NEAR(numberAfter(report, " Equip. 1: Condenser target: 0.999 asked, "), purity, 1e-4)
        << report;
    EXPECT_NEAR(numberAfter(report, " Equip. 1: Reboiler target lbmol/h: 60 asked, "),
                bottom.total_flow, 1e-3)
        << report;
    const auto table = tav::test::CsvTableReader::read(folder + "/UOPS.CSV");
    EXPECT_EQ(table.cell("Table", "TOWER RESULTS", "Condenser target"), "0.999");
    EXPECT_NEAR(std::stod(table.cell("Table", "TOWER RESULTS", "Condenser target reached")), purity,
                1e-4);
}

// A shortcut column at a reflux at its minimum has no number of stages: the correlation's
// floor would print one (a reflux of 0.8 times the minimum printed "Theoretical stages 256";
// a factor at or below 1 is refused with the input). A factor so near 1 that the correlation
// would ask more stages than it holds (1.000001) is not calculated, naming why; 1.3 times the
// minimum is designed at the same minimum reflux.
TEST_F(FailedUnits, AShortcutColumnBelowItsMinimumRefluxIsNotCalculated)
{
    const std::string column = "unit 1 SHOR in 1 out 2 3 label T-1 set 2=2 3=3 4=0.95 5=4 "
                               "6=0.05 7=0 8=";
    const std::string folder =
        writeJob("BelowMinimum", "job SHORJ\n" + std::string(Gas) + column + "1.000001\n");
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_NE(o.out.find("the reflux is too near its minimum for the stages"), std::string::npos)
        << o.out;
    expectFeedAsGiven(streamOf(folder + "/SHORJ.STR", 1), {40, 30, 20, 10}, "feed");
    EXPECT_TRUE(streamNotCalculated(streamOf(folder + "/SHORJ.STR", 2)));
    EXPECT_TRUE(streamNotCalculated(streamOf(folder + "/SHORJ.STR", 3)));
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SHORJ.doc", report));
    const std::size_t row = report.find("Theoretical stages");
    ASSERT_NE(row, std::string::npos) << report;
    EXPECT_NE(report.substr(row, report.find('\n', row) - row).find("not calculated"),
              std::string::npos)
        << report;

    const std::string above =
        writeJob("AboveMinimum", "job SHORJ\n" + std::string(Gas) + column + "1.3\n");
    const tav::test::Outcome a = vq5("/R \"" + above + "\"", 120);
    EXPECT_EQ(a.status, 0) << a.out;
    ASSERT_TRUE(tav::readFile(above + "/SHORJ.doc", report));
    const double Rmin = numberAfter(report, "Minimum reflux ratio");
    EXPECT_GT(Rmin, 0.0) << report;
    EXPECT_NEAR(numberAfter(report, "Reflux ratio      "), 1.3 * Rmin, 1e-3 * Rmin) << report;
}

// A stoichiometric reactor whose key reactant outlasts another: CH4 + 2 O2 -> CO2 + 2 H2O with
// oxygen the key at conversion 1, fed 10 lbmol/h of methane and 25 of oxygen. The methane runs
// out at an extent of 10, when 20 of the 25 lbmol/h of oxygen have reacted: conversion 0.8,
// leaving 0 CH4, 5 O2, 10 CO2 and 20 H2O (carbon 10 = 10, hydrogen 40 = 40, oxygen 50 = 10 + 40
// in each). The report prints the 0.8 reached and the run's warnings say why.
TEST_F(FailedUnits, AStoichiometricReactorPrintsTheConversionItReached)
{
    struct Case
    {
        const char* name;
        const char* conversion; ///< the one given
        double reached;         ///< the one printed
        std::array<float, 4> out;
        const char* said; ///< the run's warning; nullptr: none
    };
    // At conversion 0.5 the methane suffices: 12.5 of the oxygen react (extent 6.25).
    const Case cases[] = {
        {"MethaneRunsOut",
         "1",
         0.8,
         {0, 5, 10, 20},
         "Warning: reactor 1: the conversion 1 of its key component 2 is cut back to 0.8, where "
         "component 1 (Methane) runs out; 0.8 used."},
        {"HalfConverted", "0.5", 0.5, {3.75f, 12.5f, 6.25f, 12.5f}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(
            c.name, std::string("job REACJ\ncomponents 2 47 49 62\nmodel 3 3\n"
                                "stream 1 T 300F P 50psia flows 10 25 0 0\n"
                                "unit 1 REAC in 1 out 2 label R-1 set 2=2 3=1000F 5=2 6=") +
                        c.conversion + " 50=-1 51=-2 52=1 53=2\n");
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        EXPECT_EQ(o.status, 0) << o.out;
        const SBUFFER out = streamOf(folder + "/REACJ.STR", 2);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(out.comp_flow[i], c.out[i], 1e-4) << "component " << i + 1;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(folder + "/REACJ.doc", report));
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        EXPECT_NEAR(numberAfter(report, "Conversion of the key"), c.reached, 1e-4) << report;
        if (c.said) {
            EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
            EXPECT_NE(report.find(c.said), std::string::npos);
        } else {
            EXPECT_EQ(summary.find("cut back"), std::string::npos) << summary;
        }
    }
}

// A component separator asked for 500 lbmol/h of the methane of which the feed holds 40 sends
// the whole 40 (its rule), the 10 of ethane asked, and the rest to its other outlet: 40 + 10 = 50
// and 20 + 20 + 10 = 50 lbmol/h. The run's warnings name the flow given and the one used.
TEST_F(FailedUnits, AComponentSeparatorAskedForMoreThanItsFeedNamesTheFlowUsed)
{
    const std::string folder = writeJob(
        "SeparatorBeyondFeed", "job CSJ\n" + std::string(Gas) +
                                   "unit 1 CSEP in 1 out 2 3 set 7=1 50=500 51=10 52=0 53=0\n");
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 0) << o.out;
    const SBUFFER top = streamOf(folder + "/CSJ.STR", 2), rest = streamOf(folder + "/CSJ.STR", 3);
    const float topFlows[4] = {40, 10, 0, 0}, restFlows[4] = {0, 20, 20, 10};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(top.comp_flow[i], topFlows[i], 1e-4) << "component " << i + 1;
        EXPECT_NEAR(rest.comp_flow[i], restFlows[i], 1e-4) << "component " << i + 1;
    }
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Warning: component splitter 1: parameter 50, the flow of component 1, "
                           "is 500 lbmol/h, more than the inlet's 40 lbmol/h: 40 lbmol/h taken."),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("parameter 51"), std::string::npos) << summary;
}

// A batch step of 1 h that draws 200 lbmol/h of distillate from a 100 lbmol charge (one stage,
// the pot): the pot holds 100 - 200 x 0.49 = 2 lbmol after 49 time steps of 0.01 h, no more than
// one time step's 2 lbmol of distillate, and the step ends there at 0.49 h, short of the 1 h
// asked: the run fails, its summary naming the step and the 0.49 h it ran. A step of 0.3 h
// (40 lbmol left) ends at its stop value without a word. The charge is liquid: 50/50 propane and
// isobutane at 420 R and 1 atm, below its bubble point (propane boils at 416 R, isobutane at
// 470 R there).
TEST_F(FailedUnits, ABatchStepWhosePotRunsDryFailsNamingTheTimeItRan)
{
    const auto job = [](const char* time) {
        return std::string("job BATJ\ncomponents 4 5\nmodel 3 3\n"
                           "unit 1 BATC out 2 3 set 2=2 3=1 4=0 5=0 6=1 8=0 9=14.696\n"
                           "batchstep 1 1 startup 2 first 0 1 second 0 200 dt 0.01 time ") +
               time + " record 10 charge 420 14.696 50 50\n";
    };
    const std::string dry = writeJob("PotRunsDry", job("1"));
    const tav::test::Outcome o = vq5("/R \"" + dry + "\"", 120);
    EXPECT_NE(o.status, 0) << o.out;
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(dry + "/ErrSum.Txt", summary));
    const std::string said = "Error: batch column 1, step 1: the pot ran dry at 0.49 h, before "
                             "the step's stop test was met; not calculated.";
    EXPECT_NE(summary.find(said), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Normal termination."), std::string::npos) << summary;

    const std::string full = writeJob("PotKeepsSome", job("0.3"));
    const tav::test::Outcome f = vq5("/R \"" + full + "\"", 120);
    EXPECT_EQ(f.status, 0) << f.out;
    ASSERT_TRUE(tav::readFile(full + "/BATJ.doc", report));
    ASSERT_TRUE(tav::readFile(full + "/ErrSum.Txt", summary));
    EXPECT_NEAR(numberAfter(report, "Stop value"), 0.3, 1e-6) << report;
    EXPECT_NEAR(numberAfter(report, "Elapsed time  h"), 0.3, 1e-6) << report;
    EXPECT_EQ(summary.find("ran dry"), std::string::npos) << summary;
}

// A failed unit shows what it was given in its mode as given, and only the rows that are
// results in that mode read "not calculated" (the report) or stay empty (UOPS.CSV): a machine's
// work is found from its outlet pressure in mode 0 and given in mode 1, where the outlet
// pressure is found. The feed, 100 lbmol/h at 30 bar = 435.113 psia. A work of 1e7 Btu/h is
// 1e7 / 2544.43 = 3930.2 hp (1 hp = 745.700 W, 1 Btu/h = 0.293071 W).
TEST_F(FailedUnits, AFailedUnitShowsWhatItWasGivenInItsMode)
{
    struct Row
    {
        const char* report; ///< the report row's label
        const char* csv;    ///< its UOPS.CSV column
        double given;       ///< the value shown; NaN: a result, not calculated
    };
    struct ModeCase
    {
        const char* name;
        const char* unit;
        const char* title;
        std::vector<Row> rows;
        const char* feed = Gas;
    };
    const double nc = std::nan("");
    const double work = 1e7 / 2544.43;
    const ModeCase cases[] = {
        // Mode 0 to 50 psia, below the inlet: the pressure is given, the work a result.
        {"CompressorOutletPressureGiven",
         "unit 1 COMP in 1 out 2 set 2=0 3=50 5=0.8\n",
         "COMPRESSOR RESULTS",
         {{"Outlet pressure  psia", "Outlet pressure psia", 50.0},
          {"Efficiency", "Efficiency", 0.8},
          {"Actual work  hp", "Actual work hp", nc},
          {"Ideal work  hp", "Ideal work hp", nc},
          {"Calculated outlet pressure  psia", "Calculated outlet pressure psia", nc},
          {"Isentropic outlet temperature  F", "Isentropic outlet temperature F", nc}}},
        // Mode 1: a work beyond the search's 20000 psia; the work is given, the pressure found.
        {"CompressorWorkGiven",
         "unit 1 COMP in 1 out 2 set 2=1 5=0.8 6=1e7\n",
         "COMPRESSOR RESULTS",
         {{"Actual work  hp", "Actual work hp", work},
          {"Efficiency", "Efficiency", 0.8},
          {"Ideal work  hp", "Ideal work hp", nc},
          {"Calculated outlet pressure  psia", "Calculated outlet pressure psia", nc}}},
        // The expander alike: raised to 1000 psia in mode 0, given a work it cannot give in 1.
        {"ExpanderOutletPressureGiven",
         "unit 1 EXPN in 1 out 2 set 2=0 3=1000 5=0.8\n",
         "EXPANDER RESULTS",
         {{"Outlet pressure  psia", "Outlet pressure psia", 1000.0},
          {"Actual work  hp", "Actual work hp", nc},
          {"Calculated outlet pressure  psia", "Calculated outlet pressure psia", nc}}},
        {"ExpanderWorkGiven",
         "unit 1 EXPN in 1 out 2 set 2=1 5=0.8 6=1e7\n",
         "EXPANDER RESULTS",
         {{"Actual work  hp", "Actual work hp", work},
          {"Calculated outlet pressure  psia", "Calculated outlet pressure psia", nc}}},
        // A pump fed the gas, without performance curves: its efficiency is the one given.
        {"PumpOnVapour",
         "unit 1 PUMP in 1 out 2 set 2=1000 4=0.6\n",
         "PUMP RESULTS",
         {{"Outlet pressure  psia", "Outlet pressure psia", 1000.0},
          {"Efficiency", "Efficiency", 0.6},
          {"Shaft power  MMBtu/h", "Shaft power MMBtu/h", nc},
          {"Head  ft", "Head ft", nc}}},
        // A stoichiometric reactor given its duty (mode 3), -1e12 Btu/h = -1e6 MMBtu/h, more
        // than its outlet can give: the duty is given, the temperature a result.
        {"ReactorDutyGiven",
         "unit 1 REAC in 1 out 2 set 2=3 4=-1e12 5=2 6=0.5 50=-1 51=-2 52=1 53=2\n",
         "REACTOR RESULTS",
         {{"Heat duty  MMBtu/h", "Heat duty MMBtu/h", -1e6},
          {"Conversion of the key", "Conversion of the key", 0.5},
          {"Reactor temperature  F", "Reactor temperature F", nc},
          {"Heat of reaction used  Btu/lbmol", "Heat of reaction used Btu/lbmol", nc}},
         "components 2 47 49 62\nmodel 3 3\nstream 1 T 300F P 50psia flows 10 25 0 0\n"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = writeJob(c.name, "job MODEJ\n" + std::string(c.feed) + c.unit);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
        EXPECT_EQ(o.status, 1) << o.out;
        std::string report, uops;
        ASSERT_TRUE(tav::readFile(folder + "/MODEJ.doc", report));
        ASSERT_TRUE(tav::readFile(folder + "/UOPS.CSV", uops));
        const auto table = tav::test::CsvTableReader::parse(uops);
        EXPECT_EQ(table.cell("Table", c.title, "Status"), "not calculated") << uops;
        const std::size_t section = report.find(c.title);
        ASSERT_NE(section, std::string::npos) << report;
        for (const Row& r : c.rows) {
            SCOPED_TRACE(r.report);
            const std::size_t at = report.find("\n" + std::string(r.report), section);
            ASSERT_NE(at, std::string::npos) << report;
            const std::string line = report.substr(at + 1, report.find('\n', at + 1) - at - 1);
            const std::string cell = table.cell("Table", c.title, r.csv);
            if (std::isnan(r.given)) {
                EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
                EXPECT_EQ(cell, "") << uops;
                continue;
            }
            const double shown = numberAfter(line, r.report);
            EXPECT_NEAR(shown, r.given, 1e-4 * std::fabs(r.given)) << line;
            EXPECT_NEAR(std::strtod(cell.c_str(), nullptr), r.given, 1e-4 * std::fabs(r.given))
                << uops;
        }
    }
}

// A valve in a recycle loop set to raise its pressure (400 to 2000 psia) fails in every pass;
// the loop's streams then settle on its trial. The run's progress never says the loop
// converged: it ends the loop with the failed unit named, as the summary and report do.
TEST_F(FailedUnits, ALoopHoldingAFailedUnitIsNeverSaidToConverge)
{
    const std::string folder =
        writeJob("FailedLoop", "job FLOOP\n"
                               "components 2 3 4 6 34\n"
                               "model 3 3\n"
                               "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                               "unit 1 MIXE in 1 8 out 2 label MIXER\n"
                               "unit 2 HTXR in 2 out 3 label COOLER set 4=450\n"
                               "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                               "unit 4 DIVI in 5 out 6 7 label SPLITTER set 2=0 3=0.6 4=0.4\n"
                               "unit 5 VALV in 7 out 8 label RECVALVE set 2=2000\n"
                               "cut 8\n"
                               "report streams all units all\n");
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_EQ(o.out.find("Recycle loop converged"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Recycle did NOT converge: its unit 5 (RECVALVE) failed."),
              std::string::npos)
        << o.out;
    for (const char* name : {"ErrSum.Txt", "FLOOP.doc"}) {
        std::string text;
        ASSERT_TRUE(tav::readFile(folder + "/" + name, text)) << name;
        EXPECT_EQ(text.find("Recycle loop converged"), std::string::npos) << name;
        EXPECT_EQ(text.find("Recycle calculation converged."), std::string::npos) << name;
    }
}

} // namespace
