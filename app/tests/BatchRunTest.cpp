// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// VQ5 running jobs written by tavjob without a window: the stream report in the job folder and
/// its CSV form against the stream records, and the exit statuses and messages of runs that cannot
/// start or end with errors.
#include "app/BatchRun.h"

#include "app/tests/BatchJobs.h"
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/CsvTableReader.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using tav::test::FlashTrain;

const char* const Components[4] = {"Methane", "Ethane", "Propane", "N-butane"};
// Molecular weights from the CRC Handbook of Chemistry and Physics (standard atomic weights):
// CH4 12.011 + 4 x 1.008 = 16.043; C2H6 30.070; C3H8 44.097; C4H10 58.124.
const double MolecularWeights[4] = {16.043, 30.070, 44.097, 58.124};

class BatchRun : public tav::test::BatchJobs
{
};

/// The 488-byte report settings with the given composition blocks (1 to 12) and nothing else
/// but every stream and unit.
std::string reportSettings(std::initializer_list<int> blocks)
{
    std::string r(488, '\0');
    auto put = [&](int offset, short v) { std::memcpy(&r[std::size_t(offset)], &v, 2); };
    put(0, 1);   // every stream
    put(106, 1); // every unit
    for (int k : blocks)
        r[std::size_t(303 + k)] = 1;
    put(326, 4); // flow decimals
    put(330, 6); // fraction decimals
    put(486, 100);
    return r;
}

/// The stream table of a CSV file: for each composition block, each component's values by
/// stream id; the state columns under the key "" by their labels.
using Table = std::map<std::string, std::map<std::string, std::map<int, double>>>;

/// The number of the first line of the description that starts with `start`; 0 when none.
int lineOf(const std::string& description, const std::string& start)
{
    std::istringstream lines(description);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        ++n;
        if (line.rfind(start, 0) == 0)
            return n;
    }
    return 0;
}

Table readStreamTable(const std::string& text)
{
    // A row per stream; the columns of a composition block are named "<block title>: <label>".
    Table table;
    const auto csv = tav::test::CsvTableReader::parse(text);
    EXPECT_EQ(csv.fault(), "");
    const int key = csv.column("Stream ID");
    for (const auto& row : csv.rows)
        for (std::size_t c = 0; c < csv.header.size(); ++c) {
            if (int(c) == key || c == 0 || row[c].empty() || key < 0)
                continue;
            const std::string& name = csv.header[c];
            const auto colon = name.find(": ");
            const bool block = colon != std::string::npos && name.rfind("Component", 0) == 0;
            table[block ? name.substr(0, colon) : ""][block ? name.substr(colon + 2) : name]
                 [std::atoi(row[std::size_t(key)].c_str())] = std::atof(row[c].c_str());
        }
    return table;
}

TEST_F(BatchRun, StreamReportInTheJobFolderEqualsTheStreamRecords)
{
    const std::string folder = writeJob("FLASHTRAIN", FlashTrain);
    // Mole and mass flows, mole and mass fractions.
    home.writeFile("jobs/FLASHTRAIN/FLASHTRAIN.OUT", reportSettings({1, 2, 5, 6}));

    const tav::test::Outcome o = vq5("/R \"" + folder + "\"");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Job FLASHTRAIN ran to completion."), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Calc. unit"), std::string::npos) << "progress on the terminal";

    std::string summary, report, csv;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Normal termination."), std::string::npos) << summary;
    ASSERT_TRUE(tav::readFile(folder + "/FLASHTRAIN.doc", report)) << o.out;
    ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << o.out;
    for (const char* title : {"Component mole flow rates lbmol/h", "Component mass flow rates lb/h",
                              "Component mole fractions", "Component mass fractions"}) {
        EXPECT_NE(report.find(title), std::string::npos) << title << "\n" << report;
        EXPECT_NE(csv.find(title), std::string::npos) << title;
    }
    EXPECT_EQ(csv.find("Component std."), std::string::npos) << "only the chosen bases";
    // The CSV form: one file per section that ran, no other.
    std::set<std::string> sections;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".CSV")
            sections.insert(entry.path().filename().string());
    EXPECT_EQ(sections, (std::set<std::string> {"TOPOLOGY.CSV", "CONVERGE.CSV", "ZUREZ.CSV",
                                                "UOPS.CSV", "STREAMS.CSV"}));

    const std::vector<SBUFFER> records = streams(folder + "/FLASHTRAIN.STR");
    ASSERT_EQ(records.size(), 7u);
    const Table table = readStreamTable(csv);
    const auto& state = table.at("");
    const auto& moles = table.at("Component mole flow rates lbmol/h");
    const auto& masses = table.at("Component mass flow rates lb/h");
    const auto& moleFr = table.at("Component mole fractions");
    const auto& massFr = table.at("Component mass fractions");
    for (const SBUFFER& s : records) {
        const int id = s.id;
        SCOPED_TRACE("stream " + std::to_string(id));
        // Rankine to Fahrenheit: t[F] = T[R] - 459.67; pressures in psia as stored.
        EXPECT_NEAR(state.at("Temperature F").at(id), s.temperature - 459.67, 1e-3);
        EXPECT_NEAR(state.at("Pressure psia").at(id), s.pressure, 1e-3);
        EXPECT_NEAR(state.at("Vapor fraction").at(id), s.vapor_fraction, 1e-5);
        EXPECT_NEAR(state.at("Total lbmol/h").at(id), s.total_flow, 1e-3);
        double mass = 0.0;
        for (int i = 0; i < 4; ++i)
            mass += s.comp_flow[i] * MolecularWeights[i];
        EXPECT_NEAR(state.at("Total lb/h").at(id), mass, 1e-4 * mass);
        for (int i = 0; i < 4; ++i) {
            const double flow = s.comp_flow[i];
            EXPECT_NEAR(moles.at(Components[i]).at(id), flow, 1e-3) << Components[i];
            EXPECT_NEAR(masses.at(Components[i]).at(id), flow * MolecularWeights[i],
                        1e-4 * flow * MolecularWeights[i] + 1e-3)
                << Components[i];
            EXPECT_NEAR(moleFr.at(Components[i]).at(id), flow / s.total_flow, 2e-6)
                << Components[i];
            EXPECT_NEAR(massFr.at(Components[i]).at(id), flow * MolecularWeights[i] / mass, 1e-4)
                << Components[i];
        }
        // The mass vapour fraction row of the mass bases: all vapour 1, all liquid 0, and for a
        // two-phase stream below the mole fraction, as its vapour is the lighter part.
        const double massVf = state.at("Vapor mass fraction").at(id);
        if (s.vapor_fraction >= 1.0f)
            EXPECT_EQ(massVf, 1.0);
        else if (s.vapor_fraction <= 0.0f)
            EXPECT_EQ(massVf, 0.0);
        else {
            EXPECT_GT(massVf, 0.0);
            EXPECT_LT(massVf, +s.vapor_fraction);
        }
    }
}

TEST_F(BatchRun, JobsThatCannotRunEndWithTheirCauseAndStatus)
{
    // A folder that does not exist.
    tav::test::Outcome o = vq5("/R \"" + jobs + "/NOSUCHJOB\"");
    EXPECT_EQ(o.status, 3) << o.out;
    EXPECT_NE(o.out.find("Job folder " + jobs + "/NOSUCHJOB does not exist."), std::string::npos)
        << o.out;

    // A folder without a job.
    const std::string empty = home.makeDir("jobs/EMPTY");
    o = vq5("\"" + empty + "\" /R");
    EXPECT_EQ(o.status, 3) << o.out;
    EXPECT_NE(o.out.find("holds no job"), std::string::npos) << o.out;

    // A damaged stream record file: named, and nothing is run or reported.
    const std::string folder = writeJob("FLASHTRAIN", FlashTrain);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(folder + "/FLASHTRAIN.STR", bytes));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/FLASHTRAIN.STR", bytes + "12345"));
    o = vq5("/R \"" + folder + "\"");
    EXPECT_EQ(o.status, 3) << o.out;
    EXPECT_NE(o.out.find("FLASHTRAIN.STR is damaged"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("cannot be opened"), std::string::npos) << o.out;
    EXPECT_FALSE(tav::fileExists(folder + "/STREAMS.CSV"));
    EXPECT_FALSE(tav::fileExists(folder + "/ErrSum.Txt"));

    // A stream record file of whole records whose contents are lost (every id -1): the file and
    // the record are named, and the job is not run on streams made anew.
    std::string lostJob = FlashTrain;
    lostJob.replace(0, lostJob.find('\n'), "job LOST");
    const std::string lost = writeJob("LOST", lostJob);
    ASSERT_TRUE(tav::readFile(lost + "/LOST.STR", bytes));
    ASSERT_TRUE(tav::writeFileAtomic(lost + "/LOST.STR", std::string(bytes.size(), '\xff')));
    o = vq5("/R \"" + lost + "\"");
    EXPECT_EQ(o.status, 3) << o.out;
    EXPECT_NE(o.out.find("Job LOST cannot be opened: Record file " + lost +
                         "/LOST.STR is damaged: record 1 has the id -1"),
              std::string::npos)
        << o.out;
    EXPECT_EQ(o.out.find("Calc. unit"), std::string::npos) << o.out;
    EXPECT_FALSE(tav::fileExists(lost + "/ErrSum.Txt"));

    // A job that fails its data check (a vessel whose two liquid outlets are given no share of
    // the liquid): named with the check's error and the line of the description that gives the
    // unit, nothing is calculated and no report is written.
    std::string faulty = FlashTrain;
    faulty.replace(faulty.find("unit 2 FLAS in 3 out 4 5"), 24, "unit 2 VESL in 3 out 4 5 8");
    faulty.replace(0, faulty.find('\n'), "job FAULTY");
    const std::string checked = writeJob("FAULTY", faulty);
    o = vq5("/R \"" + checked + "\"");
    EXPECT_EQ(o.status, 4) << o.out;
    EXPECT_NE(o.out.find("Job FAULTY failed its data check; nothing was run: Error: unit 2 ("),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find(", line " + std::to_string(lineOf(faulty, "unit 2 ")) +
                         "): the split fractions add up to 0."),
              std::string::npos)
        << o.out;
    EXPECT_EQ(o.out.find("Calc. unit"), std::string::npos) << o.out;
    for (const SBUFFER& s : streams(checked + "/FAULTY.STR")) {
        if (s.id != 1) {
            EXPECT_EQ(+s.total_flow, 0.0f) << "stream " << s.id << " was calculated";
        }
    }
    EXPECT_FALSE(tav::fileExists(checked + "/FAULTY.doc"));
    EXPECT_FALSE(tav::fileExists(checked + "/STREAMS.CSV"));

    // "/R" alone names no job to run: the usage, and no window that waits for nobody.
    o = vq5("/R");
    EXPECT_EQ(o.status, 2) << o.out;
    EXPECT_NE(o.out.find("a run switch needs the job to run"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("usage: VQ5 JOB /R"), std::string::npos) << o.out;
}

// A run of a job whose record a later change made fail its data check (the middle drum's
// vapour fraction 1.5, past the whole feed) runs nothing: the folder's summary says that run's
// refusal with the error, and the report and tables of the run before it, which printed the
// fraction 0.3, are gone rather than read as this run's.
TEST_F(BatchRun, ARunRefusedByItsDataCheckLeavesItsRefusalAndNoOlderResults)
{
    std::string text = FlashTrain;
    text.replace(0, text.find('\n'), "job STALE");
    const std::string folder = writeJob("STALE", text);
    tav::test::Outcome o = vq5("/R \"" + folder + "\"");
    ASSERT_EQ(o.status, 0) << o.out;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    ASSERT_EQ(summary, "Normal termination.\n");
    ASSERT_TRUE(tav::fileExists(folder + "/STALE.doc"));
    ASSERT_TRUE(tav::fileExists(folder + "/UOPS.CSV"));

    // Parameter 3 of unit 2 is params[2] of its record in the unit file.
    std::string bytes;
    ASSERT_TRUE(tav::readFile(folder + "/STALE.EQS", bytes));
    bool patched = false;
    for (std::size_t at = 0; at + sizeof(EBUFFER) <= bytes.size(); at += sizeof(EBUFFER)) {
        EBUFFER e;
        std::memcpy(&e, bytes.data() + at, sizeof e);
        if (e.id != 2)
            continue;
        ASSERT_FLOAT_EQ(e.params[2], 0.3f);
        e.params[2] = 1.5f;
        std::memcpy(bytes.data() + at, &e, sizeof e);
        patched = true;
    }
    ASSERT_TRUE(patched);
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/STALE.EQS", bytes));

    o = vq5("/R \"" + folder + "\"");
    EXPECT_EQ(o.status, 4) << o.out;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_EQ(summary.find("Normal termination."), std::string::npos) << summary;
    EXPECT_EQ(summary.rfind("Job STALE failed its data check; nothing was run: Error: unit 2 ", 0),
              0u)
        << summary;
    EXPECT_NE(summary.find("is 1.5"), std::string::npos) << summary;
    for (const char* stale : {"STALE.doc", "UOPS.CSV", "STREAMS.CSV"})
        EXPECT_FALSE(tav::fileExists(folder + "/" + stale)) << stale;
    // The job's own files stay: the description's record is the one the run refused.
    EXPECT_TRUE(tav::fileExists(folder + "/STALE.EQS"));
}

// In a steady run no unit that ends without error leaves an outlet it was fed for not
// calculated behind "Normal termination.": a time switch (a unit of dynamic runs) fails the run
// by name, and a user-added unit the site's library does not calculate passes its stream on as
// it came (100 lbmol/h of the feed at 60 F and 300 psia, the feed's own numbers).
TEST_F(BatchRun, ASteadyUnitThatLeavesItsOutletUncalculatedFailsTheRunByName)
{
    const std::string feed = "components methane ethane propane n-butane\n"
                             "model SRK SRK\n"
                             "stream 1 T 60F P 300psia flows 30 25 25 20\n";
    struct Case
    {
        const char* job;
        const char* unit;
        int status;
    };
    for (const Case& c : {Case {"SWITCH", "unit 1 TSWT in 1 out 2 set 2=0 3=100 4=0\n", 1},
                          Case {"BARESWITCH", "unit 1 TSWT in 1 out 2\n", 1},
                          Case {"USERADD", "unit 1 ADD4 in 1 out 2\n", 0}}) {
        SCOPED_TRACE(c.job);
        const std::string folder =
            writeJob(c.job, std::string("job ") + c.job + "\n" + feed + c.unit);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"");
        EXPECT_EQ(o.status, c.status) << o.out;
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        std::map<short, SBUFFER> byId;
        for (const SBUFFER& s : streams(folder + "/" + c.job + ".STR"))
            byId[s.id] = s;
        if (c.status != 0) {
            EXPECT_EQ(summary.find("Normal termination."), std::string::npos) << summary;
            // In the words the invariants give a column that leaves an outlet so.
            EXPECT_NE(summary.find("Error: unit 1 left its outlet stream 2 not calculated, naming "
                                   "no cause."),
                      std::string::npos)
                << summary;
            EXPECT_NE(o.out.find("ran with failures: 1 unit(s) were not calculated"),
                      std::string::npos)
                << o.out;
            continue;
        }
        ASSERT_TRUE(byId.count(2));
        EXPECT_NEAR(byId[2].total_flow, 100.0, 1e-3);
        EXPECT_NEAR(byId[2].comp_flow[0], 30.0, 1e-4);
        EXPECT_NEAR(byId[2].comp_flow[3], 20.0, 1e-4);
        EXPECT_NEAR(byId[2].temperature, 60.0 + 459.67, 1e-3);
        EXPECT_NEAR(byId[2].pressure, 300.0, 1e-3);
        EXPECT_NEAR(byId[2].enthalpy, byId[1].enthalpy, 1e-6 * std::fabs(byId[1].enthalpy));
    }
}

TEST_F(BatchRun, RunErrorsEndWithStatusOneAndTheReportIsStillWritten)
{
    std::string description = FlashTrain;
    // A polymer reactor is a unit type this build cannot calculate.
    description += "unit 4 PLMR in 2 out 8 label REACTOR set 3=400\n";
    const std::string folder = writeJob("FLASHTRAIN", description);
    const tav::test::Outcome o = vq5("\"" + folder + "/FLASHTRAIN.vqx\" /R");
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_NE(o.out.find("Job FLASHTRAIN ran with failures: 1 unit(s) ended with errors"),
              std::string::npos)
        << o.out;
    // The status line does not call the failed run completed.
    EXPECT_EQ(o.out.find("Run completed."), std::string::npos) << o.out;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_EQ(summary.find("Normal termination."), std::string::npos) << summary;
    EXPECT_TRUE(tav::fileExists(folder + "/FLASHTRAIN.doc"));
    EXPECT_TRUE(tav::fileExists(folder + "/STREAMS.CSV"));
}

// The overall mass balance of the report and of its convergence table: over a flowsheet whose
// products were calculated, what goes in comes out (100 lbmol/h of methane to n-butane, by hand
// 30 x 16.043 + 25 x 30.070 + 25 x 44.097 + 20 x 58.124 = 3497.9 lb/h); where a compressor
// that "compresses" 300 psia to 200 psia fails, the drum after it leaves its products not
// calculated, and the balance says so, naming the drum, never 0 out nor a unit's imbalance.
TEST_F(BatchRun, TheMassBalanceOverProductsNotCalculatedReadsNotCalculated)
{
    const struct
    {
        const char* outlet;
        int status;
        bool calculated;
    } cases[] = {{"500psia", 0, true}, {"200psia", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outlet);
        const std::string folder = writeJob(
            "BALCOMP", std::string("job BALCOMP\ncomponents methane ethane propane n-butane\n"
                                   "model SRK SRK\n"
                                   "stream 1 T 100F P 300psia flows 30 25 25 20\n"
                                   "unit 1 HTXR in 1 out 2 label HEATER set 4=150F\n"
                                   "unit 2 COMP in 2 out 3 label COMPR set 2=0 3=") +
                           c.outlet +
                           " 5=0.75\n"
                           "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=150psia 4=0\n");
        const tav::test::Outcome o = vq5("\"" + folder + "/BALCOMP.vqx\" /R");
        ASSERT_EQ(o.status, c.status) << o.out;
        std::string report, table;
        ASSERT_TRUE(tav::readFile(folder + "/BALCOMP.doc", report));
        ASSERT_TRUE(tav::readFile(folder + "/CONVERGE.CSV", table));
        const std::string notCalculated =
            "Not calculated: the outlets of unit(s) 3 (DRUM) were not calculated.";
        for (const std::string* text : {&report, &table}) {
            EXPECT_EQ(text->find("do not balance"), std::string::npos) << *text;
            EXPECT_EQ(text->find("mass balance is not closed"), std::string::npos) << *text;
            EXPECT_EQ(text->find(notCalculated) != std::string::npos, !c.calculated) << *text;
        }
        const auto total = report.find("\n Total ", report.find("OVERALL MASS BALANCE"));
        ASSERT_EQ(total != std::string::npos, c.calculated) << report;
        if (!c.calculated)
            continue;
        std::istringstream line(report.substr(total + 8));
        double molesIn = 0, molesOut = 0, massIn = 0, massOut = 0;
        ASSERT_TRUE(line >> molesIn >> molesOut >> massIn >> massOut) << report.substr(total);
        EXPECT_NEAR(molesIn, 100.0, 1e-3);
        EXPECT_NEAR(molesOut, 100.0, 1e-3);
        EXPECT_NEAR(massIn, 3497.9, 3.5);
        EXPECT_NEAR(massOut, massIn, 1e-3 * massIn);
    }
}

} // namespace

namespace {

// A group run of the drum alone on a job never run: the drum reads the cooler's outlet, which no
// run gave, so it is not calculated; the run's summary says so, naming the drum and why, and
// the run's verdict, never "Normal termination.". A group run of the valve alone before it
// completes, but leaves the cooler and the drum after it not calculated: its summary names
// them. The group of all three units completes.
TEST_F(BatchRun, AGroupRunNamesInItsSummaryTheUnitsItLeftNotCalculated)
{
    const std::string folder =
        writeJob("RSEL", "job RSEL\ncomponents methane ethane propane n-butane\nmodel SRK SRK\n"
                         "stream 1 T 540 P 200 flows 30 25 25 20\n"
                         "unit 1 VALV in 1 out 2 label VALVE set 2=150\n"
                         "unit 2 HTXR in 2 out 3 label COOLER set 4=480\n"
                         "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=140 4=0\n");
    home.writeFile("jobs/RSEL/RSEL.xml",
                   "<?xml version=\"1.0\"?>\n<TAVRINO><Document><UnitopGroups>"
                   "<UnitopGroup Name=\"Valve\"><Unit ID=\"1\"/></UnitopGroup>"
                   "<UnitopGroup Name=\"Drum\"><Unit ID=\"3\"/></UnitopGroup>"
                   "<UnitopGroup Name=\"All\"><Unit ID=\"1\"/><Unit ID=\"2\"/><Unit ID=\"3\"/>"
                   "</UnitopGroup></UnitopGroups></Document><Settings/></TAVRINO>\n");
    const struct
    {
        const char* group;
        int status;
        const char* summary; ///< the whole summary
    } cases[] = {
        {"Valve", 0, "* Run completed. Left not calculated: unit 2 (COOLER), unit 3 (DRUM).\n"},
        {"Drum", 1,
         "* Equip.   3: Not calculated: its inlet stream 3 was not calculated: unit 2 (COOLER) has "
         "not been calculated since its data or its feeds were last changed; run the "
         "flowsheet.\n"
         "* Run ended with failures: 1 unit(s) were not calculated.\n"},
        {"All", 0, "Normal termination.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        const tav::test::Outcome o = vq5("\"" + folder + "\" /RS " + c.group);
        EXPECT_EQ(o.status, c.status) << o.out;
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        EXPECT_EQ(summary, c.summary);
    }
}

// A pump set to 50 psia from a 100 psia feed lowers the pressure, which no pump can: the group
// run of both units names the rule it broke. The group run of the heater below it alone, in a
// fresh program, leaves the pump as that run left it: its summary names the rule again, for the
// pump and as the reason the heater was not calculated.
TEST_F(BatchRun, AGroupRunBelowAFailedUnitNamesTheRuleItBroke)
{
    const std::string folder = writeJob("PUMPDN", "job PUMPDN\ncomponents water\nmodel 3 3\n"
                                                  "stream 1 T 520 P 100 flows 10\n"
                                                  "unit 1 PUMP in 1 out 2 label PUMP1 set 2=50\n"
                                                  "unit 2 HTXR in 2 out 3 label HEAT1 set 4=560\n");
    home.writeFile("jobs/PUMPDN/PUMPDN.xml",
                   "<?xml version=\"1.0\"?>\n<TAVRINO><Document><UnitopGroups>"
                   "<UnitopGroup Name=\"Both\"><Unit ID=\"1\"/><Unit ID=\"2\"/></UnitopGroup>"
                   "<UnitopGroup Name=\"Heater\"><Unit ID=\"2\"/></UnitopGroup>"
                   "</UnitopGroups></Document><Settings/></TAVRINO>\n");
    const std::string rule = "pressure direction: outlet stream 2 leaves the machine at 50 psia "
                             "below its inlet's 100";
    for (const char* group : {"Both", "Heater"}) {
        SCOPED_TRACE(group);
        const tav::test::Outcome o = vq5("\"" + folder + "\" /RS " + group);
        EXPECT_EQ(o.status, 1) << o.out;
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find("* Error: unit 1 (PUMP1) (PUMP) breaks the invariant of its type: " +
                               rule),
                  std::string::npos)
            << summary;
        const std::size_t heater = summary.find("* Equip.   2: Not calculated: ");
        ASSERT_NE(heater, std::string::npos) << summary;
        EXPECT_NE(summary.find(rule, heater), std::string::npos) << summary;
    }
}

// The lines a run prints as it goes say what its summary says: a warning of the state a unit
// read is shown only when the run keeps it. Methane and hydrogen sulfide (20 and 80 kmol/h) at
// 200 K and 40 MPa: heated to 380 R and 385 R, the outlets' liquid densities stand beyond their
// model's accuracy, warned of in the lines and the summary alike. Pumped from 5 MPa, the same
// feed is vapour by a fraction of 0.0966, which a pump refuses: its outlet stream 2 is not
// calculated, and the heater that read that trial was warned of stream 2's density while it
// calculated; the summary takes that back, and so do the lines.
TEST_F(BatchRun, TheRunsLinesShowOnlyTheWarningsItsVerdictKeeps)
{
    struct Case
    {
        const char* job;
        const char* units;
        int status;
        bool stream2Warned;
    };
    const std::string feed = "components methane \"hydrogen sulfide\"\nmodel PR PR\n";
    for (const Case& c :
         {Case {"HEATV",
                "stream 1 T 200K P 40MPa flows kmol/h 20 80\n"
                "unit 1 HTXR in 1 out 2 set 4=380\nunit 2 HTXR in 2 out 3 set 4=385\n",
                0, true},
          Case {"PUMPV",
                "stream 1 T 200K P 5MPa flows kmol/h 20 80\n"
                "unit 1 PUMP in 1 out 2 set 2=40MPa 4=1\n"
                "unit 2 HTXR in 2 out 3 set 4=150\n",
                1, false}}) {
        SCOPED_TRACE(c.job);
        const std::string folder =
            writeJob(c.job, std::string("job ") + c.job + "\n" + feed + c.units);
        const tav::test::Outcome o = vq5("/R \"" + folder + "\"");
        ASSERT_EQ(o.status, c.status) << o.out;
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        // Every warning or error line after the data check's is one the summary lists.
        std::istringstream lines(o.out);
        bool checked = false;
        int stream2 = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("message:", 0) != 0)
                continue;
            std::string text = line.substr(8);
            text.erase(0, text.find_first_not_of(' '));
            while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
                text.pop_back();
            if (text.rfind("Data check:", 0) == 0)
                checked = true;
            if (!checked || (text.rfind("Warning", 0) != 0 && text.rfind("Error", 0) != 0))
                continue;
            EXPECT_NE(summary.find(text), std::string::npos) << text << "\n" << summary;
            stream2 += text.rfind("Warning: Stream 2 (an outlet of unit 1)", 0) == 0 ? 1 : 0;
        }
        EXPECT_TRUE(checked) << o.out;
        EXPECT_EQ(stream2, c.stream2Warned ? 1 : 0) << o.out;
        EXPECT_EQ(summary.find("Stream 2 (an outlet of unit 1)") != std::string::npos,
                  c.stream2Warned)
            << summary;
        if (c.stream2Warned)
            EXPECT_NE(o.out.find("Warning: Stream 3 (an outlet of unit 2) at 385 R"),
                      std::string::npos)
                << o.out;
    }
}

// A recycle loop (mixer, heater, drum, splitter, cut stream 7) allowed 2 passes, too few, and a
// trim heater after it: `VQ5 /R` leaves the loop not converged (exit 1). The group run of the
// trim heater alone, twice, each in a fresh program that opens the job as the run before saved
// it, runs no unit of the loop: the job is still not converged, and the summary and the report
// say so and name the loop, never that the recycle calculation converged.
TEST_F(BatchRun, AGroupRunAfterTheLoopKeepsTheLoopNotConverged)
{
    const std::string folder =
        writeJob("LOOPRS", "job LOOPRS\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                           "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                           "unit 1 MIXE in 1 7 out 2 label MIXER\n"
                           "unit 2 HTXR in 2 out 3 label HEATER set 4=450\n"
                           "unit 3 FLAS in 3 out 4 5 label DRUM set 2=5 3=400 4=0\n"
                           "unit 4 DIVI in 5 out 6 7 label SPLIT set 2=0 3=0.1 4=0.9\n"
                           "unit 5 HTXR in 6 out 8 label TRIM set 4=600\n"
                           "cut 7\nconvergence passes 2 tolerance 1e-6\n");
    tav::test::Outcome o = vq5("/R \"" + folder + "\"");
    ASSERT_EQ(o.status, 1) << o.out;
    home.writeFile("jobs/LOOPRS/LOOPRS.xml",
                   "<?xml version=\"1.0\"?>\n<TAVRINO><Document><UnitopGroups>"
                   "<UnitopGroup Name=\"Trim\"><Unit ID=\"5\"/></UnitopGroup>"
                   "</UnitopGroups></Document><Settings/></TAVRINO>\n");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        o = vq5("\"" + folder + "\" /RS Trim");
        EXPECT_EQ(o.status, 1) << o.out;
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        EXPECT_NE(summary.find("* Recycle calculation did not converge within the iteration "
                               "limit."),
                  std::string::npos)
            << summary;
        EXPECT_NE(summary.find("the calculation did not converge (the recycle loop of units 1, 2, "
                               "3, 4 did not converge"),
                  std::string::npos)
            << summary;
        ASSERT_TRUE(tav::readFile(folder + "/LOOPRS.doc", report));
        EXPECT_NE(report.find("Recycle calculation did not converge"), std::string::npos);
        EXPECT_EQ(report.find("Recycle calculation converged."), std::string::npos);
    }
}

// A heater rated for its area against a utility (U 50 Btu/hr-ft2-F over 100 ft2, the utility at
// 800 R) finds its LMTD from its terminal temperatures. Given its outlet temperature instead
// from a record that still holds a rating's LMTD, factor, U, area and corrected MTD (as an edit
// out of the rating mode leaves it), it finds none of them: the report and UOPS.CSV show none,
// no row and no cell, never the rating's numbers.
TEST_F(BatchRun, AHeaterShowsOnlyTheResultsItsModeFinds)
{
    const struct
    {
        const char* job;
        const char* set;
        bool rated;
    } cases[] = {
        {"HEATA", "15=50 16=100 30=800", true},
        {"HEATB", "15=50 4=600 30=800 22=104.6933 23=0.9 28=50 29=100 44=95", false},
    };
    const auto numberAfter = [](const std::string& text, const std::string& after) {
        const std::size_t at = text.find(after);
        return at == std::string::npos ? std::nan("")
                                       : std::strtod(text.c_str() + at + after.size(), nullptr);
    };
    const char* const found[] = {"LMTD", "Correction factor", "Calculated U",
                                 "Calculated area per shell", "Corrected MTD"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const std::string folder = writeJob(
            c.job, std::string("job ") + c.job +
                       "\ncomponents methane ethane propane n-butane\nmodel SRK SRK\n"
                       "stream 1 T 540 P 200 flows 30 25 25 20\n"
                       "unit 1 HTXR in 1 out 2 label HEATER set " +
                       c.set + "\nunit 2 FLAS in 2 out 3 4 label DRUM set 2=5 3=190 4=0\n");
        const tav::test::Outcome o = vq5("\"" + folder + "\" /R");
        ASSERT_EQ(o.status, 0) << o.out;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/" + c.job + ".doc", report));
        SBUFFER out {};
        for (const SBUFFER& s : tav::test::streamRecords(folder + "/" + c.job + ".STR"))
            if (s.id == 2)
                out = s;
        const auto table = tav::test::CsvTableReader::read(folder + "/UOPS.CSV");
        const std::vector<std::string>* heater = nullptr;
        for (const auto& row : table.rows)
            if (row.size() > 2 && row[2] == "HEATER")
                heater = &row;
        ASSERT_NE(heater, nullptr);
        const auto cell = [&](const char* name) {
            for (std::size_t k = 0; k < table.header.size(); ++k)
                if (table.header[k] == name ||
                    table.header[k].rfind(std::string(name) + " ", 0) == 0)
                    return (*heater)[k];
            return std::string();
        };
        if (c.rated) {
            // Against the isothermal utility: LMTD = (a - b) / ln(a / b), a = 800 - 540 R,
            // b = 800 R - the outlet; the duty U A LMTD (F = 1 for one tube pass).
            const double a = 800.0 - 540.0, b = 800.0 - out.temperature;
            const double lmtd = (a - b) / std::log(a / b);
            EXPECT_NEAR(numberAfter(report, "LMTD  F"), lmtd, 1e-3 * lmtd) << report;
            EXPECT_NEAR(std::atof(cell("LMTD").c_str()), lmtd, 1e-3 * lmtd);
            EXPECT_NEAR(numberAfter(report, "Calculated duty  MMBtu/h") * 1e6, 50.0 * 100.0 * lmtd,
                        1e-3 * 50.0 * 100.0 * lmtd);
            EXPECT_EQ(cell("Calculated area per shell"), "100.0000");
        } else {
            EXPECT_NEAR(out.temperature, 600.0f, 0.01f);
            EXPECT_GT(numberAfter(report, "Calculated duty  MMBtu/h"), 0.1) << report;
            for (const char* row : found) {
                EXPECT_EQ(report.find(std::string("\n") + row + " "), std::string::npos)
                    << row << "\n"
                    << report;
                EXPECT_EQ(cell(row), "") << row;
            }
        }
    }
}

TEST_F(BatchRun, UnitGroupsOfTheSideFileAndTheRunList)
{
    const std::string folder = writeJob("FLASHTRAIN", FlashTrain);
    // Two groups of one name (compared without regard to case) are both taken, in document order.
    const std::string xml =
        home.writeFile("jobs/FLASHTRAIN/FLASHTRAIN.xml",
                       "<?xml version=\"1.0\"?>\n<TAVRINO><Document><UnitopGroups>"
                       "<UnitopGroup Name=\"First drums\"><Unit ID=\"1\"/></UnitopGroup>"
                       "<UnitopGroup Name=\"Other\"><Unit ID=\"3\"/></UnitopGroup>"
                       "<UnitopGroup Name=\"FIRST DRUMS\"><Unit ID=\"2\"/></UnitopGroup>"
                       "</UnitopGroups></Document><Settings/></TAVRINO>\n");
    EXPECT_EQ(tav::app::GetUnitopGroupIds(xml, "first drums"), (std::vector<short> {1, 2}));
    EXPECT_TRUE(tav::app::GetUnitopGroupIds(xml, "none").empty());
    EXPECT_TRUE(tav::app::GetUnitopGroupIds(folder + "/MISSING.XML", "Other").empty());
    const std::string bad = home.writeFile("bad.xml", "<TAVRINO><Document>");
    EXPECT_TRUE(tav::app::GetUnitopGroupIds(bad, "Other").empty());

    // The group's units run; the third drum, outside the group, is left as it was.
    tav::test::Outcome o = vq5("\"" + folder + "\" /RS First drums");
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Calc. unit    1"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Calc. unit    2"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("Calc. unit    3"), std::string::npos) << o.out;

    // A group the job does not have, and no run list: nothing runs.
    o = vq5("\"" + folder + "\" /RS Missing");
    EXPECT_EQ(o.status, 4) << o.out;
    EXPECT_NE(o.out.find("has no unit-operation group \"Missing\""), std::string::npos) << o.out;

    // The job's run list stands in for a missing group: 253 16-bit words, the count in word 2
    // and the units from word 3.
    std::string runList(506, '\0');
    const short count = 1, unit = 1;
    std::memcpy(&runList[4], &count, 2);
    std::memcpy(&runList[6], &unit, 2);
    home.writeFile("jobs/FLASHTRAIN/FLASHTRAIN.RCN", runList);
    o = vq5("\"" + folder + "\" /RS Missing");
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Calc. unit    1"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("Calc. unit    2"), std::string::npos) << o.out;
}

} // namespace

namespace {

/// The ids of the "Stream ID" rows of a text report.
std::set<int> reportedStreams(const std::string& report)
{
    std::set<int> ids;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Stream ID", 0) != 0)
            continue;
        std::istringstream cells(line.substr(9));
        for (int id; cells >> id;)
            ids.insert(id);
    }
    return ids;
}

TEST_F(BatchRun, TheExampleJobConvergesAndReportsEveryStream)
{
    // The example of the repository: feed 1 (30/20/20/15/15 lbmol/h of methane to n-pentane)
    // and the recycle 7 mixed, cooled, flashed; the divider sends 60 % of the drum liquid 5 to
    // the shortcut column (6) and 40 % back (7, the cut stream); the column sends 98 % of the
    // propane and 2 % of the n-butane of its feed to the distillate 8.
    const std::string folder = jobs + "/LIGHTENDS";
    const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" TAV_SOURCE_DIR
                                "/examples/light-ends.txt\" \"" +
                                folder + "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Recycle loop converged in"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Job LIGHTENDS ran to completion."), std::string::npos) << o.out;

    std::string report, csv;
    ASSERT_TRUE(tav::readFile(folder + "/LIGHTENDS.doc", report)) << o.out;
    ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << o.out;
    // The job sections: topology, connectivity, the convergence of the loop through its cut
    // stream, and the overall balance.
    for (const char* section :
         {"FLOWSHEET TOPOLOGY", "STREAM CONNECTIVITY", "Cut streams:", "Recycle loops",
          "Recycle calculation converged.", "OVERALL MASS BALANCE", "Stream Properties"})
        EXPECT_NE(report.find(section), std::string::npos) << section << "\n" << report;
    EXPECT_EQ(report.find("Overall mass balance is not closed"), std::string::npos) << report;
    EXPECT_EQ(report.find("Topology and connectivity: not available"), std::string::npos);
    EXPECT_EQ(report.find("Convergence report: not available"), std::string::npos);
    EXPECT_EQ(report.find("Stream property table: not available"), std::string::npos);
    // Every stream, in both chosen bases.
    const std::set<int> all {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(reportedStreams(report), all);
    for (const char* basis : {"Component mole flow rates lbmol/h", "Component mole fractions"})
        EXPECT_NE(report.find(basis), std::string::npos) << basis;

    // The results against the description: the feed leaves as vapour 4, distillate 8 and
    // bottoms 9 within the flow tolerance (0.001); the split and the key recoveries.
    const Table table = readStreamTable(csv);
    const auto& flows = table.at("Component mole flow rates lbmol/h");
    const char* const names[5] = {"Methane", "Ethane", "Propane", "N-butane", "N-pentane"};
    const double feed[5] = {30, 20, 20, 15, 15};
    for (int i = 0; i < 5; ++i) {
        const auto& f = flows.at(names[i]);
        ASSERT_EQ(f.size(), all.size()) << names[i];
        EXPECT_NEAR(f.at(4) + f.at(8) + f.at(9), feed[i], 1e-3 * feed[i]) << names[i];
        EXPECT_NEAR(f.at(6), 0.6 * f.at(5), 1e-3 * f.at(5) + 1e-4) << names[i];
        EXPECT_NEAR(f.at(7), 0.4 * f.at(5), 1e-3 * f.at(5) + 1e-4) << names[i];
    }
    // The cooler's outlet at 450 R = -9.67 F, and the drum, adiabatic, at the same temperature.
    EXPECT_NEAR(table.at("").at("Temperature F").at(3), 450.0 - 459.67, 1e-3);
    EXPECT_NEAR(table.at("").at("Temperature F").at(4), 450.0 - 459.67, 0.05);
    EXPECT_NEAR(flows.at("Propane").at(8), 0.98 * flows.at("Propane").at(6), 2e-3);
    EXPECT_NEAR(flows.at("N-butane").at(8), 0.02 * flows.at("N-butane").at(6), 2e-3);

    // The job sections read back from their CSV files, each a table.
    auto csvTable = [&](const std::string& file) {
        const auto t = tav::test::CsvTableReader::read(folder + "/" + file);
        EXPECT_EQ(t.fault(), "") << file;
        return t;
    };
    // The topology as the description draws it: unit, type, label, inlets and outlets.
    std::vector<std::vector<std::string>> topology;
    std::map<int, std::pair<int, int>> ends; // stream: unit it comes from, unit it goes to
    const auto topologyTable = csvTable("TOPOLOGY.CSV");
    for (const auto& row : topologyTable.rows) {
        auto cell = [&](const std::string& name) {
            const int c = topologyTable.column(name);
            return c >= 0 ? row[std::size_t(c)] : std::string();
        };
        if (!cell("Unit").empty()) {
            std::vector<std::string> unit {cell("Unit"), cell("Type"), cell("Label")};
            for (const char* s : {"Streams", "Streams 2", "Streams 3", "Streams 4"})
                if (!cell(s).empty())
                    unit.push_back(cell(s));
            topology.push_back(unit);
        } else if (!cell("Stream").empty()) {
            ends[std::atoi(cell("Stream").c_str())] = {std::atoi(cell("From").c_str()),
                                                       std::atoi(cell("To").c_str())};
        }
    }
    EXPECT_EQ(topology, (std::vector<std::vector<std::string>> {
                            {"1", "MIXE", "MIXER", "1", "7", "-2"},
                            {"2", "HTXR", "COOLER", "2", "-3"},
                            {"3", "FLAS", "DRUM", "3", "-4", "-5"},
                            {"4", "DIVI", "SPLITTER", "5", "-6", "-7"},
                            {"5", "SHOR", "DEPROPANIZER", "6", "-8", "-9"}}));
    EXPECT_EQ(ends, (std::map<int, std::pair<int, int>> {{1, {0, 1}},
                                                         {2, {1, 2}},
                                                         {3, {2, 3}},
                                                         {4, {3, 0}},
                                                         {5, {3, 4}},
                                                         {6, {4, 5}},
                                                         {7, {4, 1}},
                                                         {8, {5, 0}},
                                                         {9, {5, 0}}}));
    // The overall balance: in, the feed of 100 lbmol/h; by mass, with the molecular weights
    // 16.043, 30.070, 44.097, 58.124 and 72.151 (C5H12: 5 x 12.011 + 12 x 1.008),
    // 30 x 16.043 + 20 x 30.070 + 20 x 44.097 + 15 x 58.124 + 15 x 72.151 = 3918.755 lb/h.
    // Out, the products 4, 8 and 9 of the stream table, within the loop's flow tolerance.
    const auto balance = csvTable("CONVERGE.CSV");
    std::vector<std::string> total {"Total"};
    for (const char* name : {"Molar in", "Molar out", "Mass in", "Mass out"})
        total.push_back(balance.cell("Component", "Total", name));
    ASSERT_GE(total.size(), 5u);
    double out = 0.0;
    for (int id : {4, 8, 9})
        out += table.at("").at("Total lbmol/h").at(id);
    EXPECT_NEAR(std::atof(total[1].c_str()), 100.0, 1e-3);
    EXPECT_NEAR(std::atof(total[2].c_str()), out, 1e-3 * out);
    EXPECT_NEAR(std::atof(total[2].c_str()), 100.0, 1e-3 * 100.0);
    EXPECT_NEAR(std::atof(total[3].c_str()), 3918.755, 1e-4 * 3918.755);
    EXPECT_NEAR(std::atof(total[4].c_str()), std::atof(total[3].c_str()), 1e-3 * 3918.755);

    // The report says why out is not in: the difference, by mass, is that of the totals,
    // (in - out) / in, and lies within the loop's flow tolerance of 0.001.
    const std::string note = "In and out differ by ";
    const auto at = report.find(note);
    ASSERT_NE(at, std::string::npos) << report;
    const std::string line = report.substr(at, report.find('\n', at) - at);
    EXPECT_NE(line.find("within the recycle tolerance 0.001."), std::string::npos) << line;
    const double in = std::atof(total[3].c_str()), outMass = std::atof(total[4].c_str());
    const double printedDifference = std::atof(line.c_str() + note.size());
    // The totals print five figures: each is known to half a unit of its last (0.05 lb/h).
    EXPECT_NEAR(printedDifference, (in - outMass) / in, 0.1 / in + 0.005 * printedDifference);
    EXPECT_GT(printedDifference, 0.0);
    EXPECT_LT(printedDifference, 1e-3);

    // With the tolerance tightened to 1e-6 the totals agree and the report has no such line.
    std::string description;
    ASSERT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/light-ends.txt", description));
    const std::string tight = jobs + "/tight.txt";
    std::ofstream(tight) << description << "convergence tolerance 1e-6\n";
    const std::string tightFolder = jobs + "/TIGHT";
    const std::string write = "TAVRINO_HOME=\"" + home.path() +
                              "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + tight + "\" \"" +
                              tightFolder + "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(write.c_str()))) << write;
    ASSERT_EQ(vq5("/R \"" + tightFolder + "\"").status, 0);
    std::string tightReport;
    ASSERT_TRUE(tav::readFile(tightFolder + "/LIGHTENDS.doc", tightReport));
    EXPECT_EQ(tightReport.find(note), std::string::npos) << tightReport;
    const auto totalAt = tightReport.find(" Total ");
    ASSERT_NE(totalAt, std::string::npos);
    std::istringstream totals(tightReport.substr(totalAt + 7));
    double moleIn = 0, moleOut = 0, massIn = 0, massOut = 0;
    totals >> moleIn >> moleOut >> massIn >> massOut;
    EXPECT_DOUBLE_EQ(moleIn, 100.0);
    EXPECT_NEAR(moleOut, 100.0, 1e-3);
    EXPECT_NEAR(massOut, massIn, 0.1);
}

} // namespace

namespace {

TEST_F(BatchRun, ReportSettingsOfTheDescriptionChooseStreamsAndBases)
{
    const std::string folder =
        writeJob("FLASHTRAIN", std::string(FlashTrain) + "report streams 7 2 bases 5\n");
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"");
    ASSERT_EQ(o.status, 0) << o.out;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/FLASHTRAIN.doc", report));
    EXPECT_EQ(reportedStreams(report), (std::set<int> {2, 7}));
    EXPECT_NE(report.find("Component mole fractions"), std::string::npos) << report;
    EXPECT_EQ(report.find("Component mole flow rates"), std::string::npos) << report;
}

TEST_F(BatchRun, TheJobToolNamesTheLineOfABadCutOrReportStatement)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    for (const Case c :
         {Case {"cut", "\"cut\" needs at least one stream id"},
          Case {"cut 0", "cut stream \"0\" is not an id from 1 to 32000"},
          Case {"report bases 13", "composition basis \"13\" is not 1 to 12"},
          Case {"report colours 1", "\"colours\" is not streams, units, bases or show"},
          Case {"report streams x", "\"x\" is not a number"}}) {
        const std::string text = home.writeFile("bad.txt", std::string(FlashTrain) + c.line + "\n");
        const std::string log = home.path() + "/tavjob.log";
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" + jobs +
                                    "/BAD\" > \"" + log + "\" 2>&1";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << c.line;
        std::string out;
        tav::readFile(log, out);
        EXPECT_NE(out.find(text + ", line 8"), std::string::npos) << c.line << ": " << out;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.line << ": " << out;
    }
}

} // namespace

namespace {

// A file is found by its name in any letter case, but a job's snapshot marker is its own name as
// written: a snapshot named like the job in other letters (taken by an older build, or copied in
// by hand) is that snapshot's, never the job's. The job runs by any of its names, the snapshot
// keeping its bytes; the snapshot named as it is written is refused and nothing is written.
TEST_F(BatchRun, ASnapshotNamedLikeItsJobInOtherLettersLeavesTheJobToRun)
{
    namespace fs = std::filesystem;
    const std::string folder = writeJob("FLASHTRAIN", FlashTrain);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("FLASHTRAIN.", 0) == 0 && name != "FLASHTRAIN.vqx")
            fs::copy_file(entry.path(), folder + "/flashtrain" + name.substr(10));
    }
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/flashtrain.SNC", folder + "/FLASHTRAIN\n"));
    const auto bytesOf = [&](const std::string& prefix) {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (const std::string name = entry.path().filename().string();
                name.rfind(prefix, 0) == 0)
                EXPECT_TRUE(tav::readFile(entry.path().string(), files[name])) << name;
        return files;
    };
    const auto snapshot = bytesOf("flashtrain.");
    ASSERT_EQ(snapshot.size(), 10u) << "the job's files but its drawing, and the marker";
    const std::pair<const char*, bool> cases[] = {{"", true},
                                                  {"/FLASHTRAIN", true},
                                                  {"/FLASHTRAIN.vqx", true},
                                                  {"/FlashTrain", true},
                                                  {"/flashtrain", false}};
    for (const auto& [named, runs] : cases) {
        SCOPED_TRACE(named);
        const auto job = bytesOf("FLASHTRAIN");
        const tav::test::Outcome o = vq5("/R \"" + folder + named + "\"", 120);
        if (runs) {
            EXPECT_EQ(o.status, 0) << o.out;
            EXPECT_NE(o.out.find("Job FLASHTRAIN ran to completion."), std::string::npos) << o.out;
        } else {
            EXPECT_NE(o.status, 0) << o.out;
            EXPECT_NE(o.out.find("flashtrain is a snapshot of job FLASHTRAIN (flashtrain.SNC is "
                                 "its marker)"),
                      std::string::npos)
                << o.out;
            EXPECT_EQ(bytesOf("FLASHTRAIN"), job);
        }
        EXPECT_EQ(bytesOf("flashtrain."), snapshot);
    }
}

// The window part is a module of the program folder that only a program with a window loads: a
// program folder without it still runs jobs, and a window start names the missing file.
TEST_F(BatchRun, WithoutTheWindowModuleJobsStillRunAndTheWindowStartNamesIt)
{
    // A program folder as the build's, but for the module: the program copied (its own folder is
    // where it looks for the module), everything else linked.
    namespace fs = std::filesystem;
    const std::string program = home.makeDir("program");
    for (const fs::directory_entry& entry : fs::directory_iterator(TAV_PROGRAM_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name == "VQ5")
            fs::copy_file(entry.path(), program + "/VQ5");
        else if (name != "libVQ5window.so")
            fs::create_symlink(entry.path(), program + "/" + name);
    }
    ASSERT_FALSE(tav::fileExists(program + "/libVQ5window.so"));

    const std::string folder = writeJob("FLASHTRAIN", FlashTrain);
    tav::test::Outcome o = run("\"" + program + "/VQ5\" /R \"" + folder + "\"");
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Job FLASHTRAIN ran to completion."), std::string::npos) << o.out;

    o = run("QT_QPA_PLATFORM=offscreen timeout -k 5 60 \"" + program + "/VQ5\" \"" + folder + "\"");
    EXPECT_EQ(o.status, 5) << o.out;
    EXPECT_NE(o.out.find("VQ5: the window part of the program (" + program +
                         "/libVQ5window.so) cannot be loaded: "),
              std::string::npos)
        << o.out;
}

} // namespace
