// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The example job of the repository written with tavjob and run by the program without a
/// window: its report holds the thermodynamic set-up and the equipment results of every unit,
/// each value the one the run stored in the unit's record.
#include "engine/records.h"
#include "platform/Files.h"
#include "services/tests/ExampleJobRun.h"
#include "services/tests/RunJobSession.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// The values of the first report row after `from` whose label starts the line, one per unit
/// column.
std::vector<double> rowValues(const std::string& report,
                              const std::string& label,
                              const std::string& from = "EQUIPMENT RESULTS")
{
    const std::size_t start = report.find(from);
    if (start == std::string::npos)
        return {};
    std::istringstream lines(report.substr(start));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(label, 0) != 0 || line.size() < 22)
            continue;
        // The values follow the label and its unit ("Outlet temperature 1  F", which may run
        // past the label column).
        std::istringstream cells(line.substr(label.size()));
        std::vector<double> out;
        for (std::string cell; cells >> cell;) {
            char* end = nullptr;
            const double v = std::strtod(cell.c_str(), &end);
            if (end != nullptr && *end == '\0')
                out.push_back(v);
            else if (!out.empty())
                break;
        }
        return out;
    }
    return {};
}

std::vector<EBUFFER> unitRecords(const std::string& file)
{
    std::string bytes;
    EXPECT_TRUE(tav::readFile(file, bytes)) << file;
    std::vector<EBUFFER> out(bytes.size() / sizeof(EBUFFER));
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(EBUFFER));
    return out;
}

TEST(ExampleReport, TheReportHoldsTheEquipmentResultsOfEveryUnit)
{
    tav::test::TempHome home;
    std::string folder, report;
    ASSERT_TRUE(tav::test::runExampleJob(home, folder, report));
    // The thermodynamic set-up.
    for (const char* line : {"K-values:  Soave-Redlich-Kwong (SRK)",
                             "Enthalpy:  Soave-Redlich-Kwong (SRK)", "Methane", "N-pentane"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    EXPECT_EQ(report.find("Unit operation results: not available"), std::string::npos);
    EXPECT_EQ(report.find("Thermodynamics and interaction parameters: not available"),
              std::string::npos);

    // Every unit under the heading of its type, with its id and name.
    for (const char* heading : {"MIXER RESULTS", "HEAT EXCHANGER RESULTS", "FLASH DRUM RESULTS",
                                "DIVIDER RESULTS", "SHORTCUT COLUMN RESULTS"})
        EXPECT_NE(report.find(heading), std::string::npos) << heading;
    std::vector<double> ids;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Equipment No.", 0) == 0)
            ids.push_back(std::atof(line.substr(22).c_str()));
    EXPECT_EQ(ids, (std::vector<double> {1, 2, 3, 4, 5}));
    for (const char* label : {"MIXER", "COOLER", "DRUM", "SPLITTER", "DEPROPANIZER"})
        EXPECT_NE(report.find(label), std::string::npos) << label;

    // The values are those of the unit records the run stored, in the report's units.
    const std::vector<EBUFFER> units = unitRecords(folder + "/LIGHTENDS.EQS");
    auto param = [&](int id, int k) -> double {
        for (const EBUFFER& e : units)
            if (e.id == id)
                return e.params[k - 1];
        ADD_FAILURE() << "no unit " << id;
        return 0.0;
    };
    // The shortcut column: stages, minimum stages, feed stage, reflux ratios (no units).
    const std::pair<const char*, int> shortcut[] = {{"Theoretical stages", 10},
                                                    {"Minimum stages", 11},
                                                    {"Feed stage", 12},
                                                    {"Minimum reflux ratio", 16},
                                                    {"Reflux ratio", 17}};
    for (const auto& [label, k] : shortcut) {
        const auto v = rowValues(report, label);
        ASSERT_EQ(v.size(), 1u) << label;
        EXPECT_NEAR(v[0], param(5, k), 1e-4 * std::fabs(param(5, k)) + 1e-4) << label;
        EXPECT_GT(v[0], 0.0) << label;
    }
    // The divider's split fractions as given.
    const auto split = rowValues(report, "Split of outlet 1");
    ASSERT_EQ(split.size(), 1u);
    EXPECT_NEAR(split[0], 0.6, 1e-4);
    // The cooler's outlet at 450 R, in F; the drum's K-values as the run stored them.
    const auto cooler = rowValues(report, "Outlet temperature 1");
    ASSERT_EQ(cooler.size(), 1u);
    EXPECT_NEAR(cooler[0], 450.0 - 459.67, 1e-3);
    const auto methaneK = rowValues(report, " Methane", " K-values\n");
    ASSERT_EQ(methaneK.size(), 1u);
    EXPECT_NEAR(methaneK[0], param(3, 50), 1e-3 * param(3, 50));
    EXPECT_GT(methaneK[0], 1.0);
}

// A shortcut column asked for three reflux cases: its case file follows its table, the ratios
// from 0.8 to 1.2 times the design ratio 1.3 (1.04, 1.30, 1.56), each with its own stages and
// duties as the column wrote them.
TEST(ExampleReport, TheShortcutColumnsRefluxCasesFollowItsTable)
{
    tav::test::TempHome home;
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string description = home.writeFile(
        "cases.txt", "job CASES\n"
                     "components 2 3 4 6 34\n"
                     "model 3 3\n"
                     "stream 1 T 250K P 10bar flows 1 20 20 15 15\n"
                     "unit 1 SHOR in 1 out 2 3 label COLUMN set 2=2 3=3 4=0.98 5=4 6=0.02 7=1 "
                     "8=1.3 15=150 18=3 21=5\n"
                     "report streams all units all bases 1\n");
    const std::string folder = home.makeDir("jobs") + "/CASES";
    const std::string env = "TAVRINO_HOME=\"" + home.path() + "\" ";
    const std::string write = env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" +
                              folder + "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(write.c_str()))) << write;
    const std::string run = env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                            home.path() + "/log\" 2>&1";
    const int raw = std::system(run.c_str());
    std::string log, report;
    tav::readFile(home.path() + "/log", log);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
    ASSERT_TRUE(tav::readFile(folder + "/CASES.doc", report)) << log;
    ASSERT_NE(report.find("Reflux cases of shortcut column 1"), std::string::npos) << report;
    std::vector<std::vector<double>> rows;
    std::istringstream lines(report.substr(report.find("Reflux cases")));
    for (std::string line; std::getline(lines, line) && rows.size() < 3;) {
        std::vector<double> v;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) {
            char* end = nullptr;
            const double d = std::strtod(cell.c_str(), &end);
            if (end == cell.c_str())
                break;
            v.push_back(d);
        }
        if (v.size() == 6)
            rows.push_back(v);
    }
    ASSERT_EQ(rows.size(), 3u);
    const double ratios[3] = {1.04, 1.30, 1.56};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(rows[std::size_t(k)][0], ratios[k], 1e-4);
        EXPECT_GT(rows[std::size_t(k)][2], 0.0); // stages
    }
    // More reflux, fewer stages.
    EXPECT_GT(rows[0][2], rows[2][2]);
}

// A temperature that a unit's mode gives as degrees from a bubble or dew point prints as that
// difference under a label of its mode, converted as a difference (9 R is 5 K, never -268 C or
// -450.67 F), and as the size the unit used where it reads only the size (-9 R is 9 below). The
// outlet of a component separator at its bubble point less 9 R lies 9 R below that of its twin at
// the bubble point of the same feed, as the printed 5 K says.
TEST(ExampleReport, AModesTemperatureDifferencePrintsAsTheDifferenceUsed)
{
    const std::string feed = "components methane ethane propane n-butane\n"
                             "model SRK SRK\n"
                             "stream 1 T 20C P 2MPa flows kmol/h 30 25 25 20\n";
    const std::string twin = "stream 4 T 20C P 2MPa flows kmol/h 30 25 25 20\n";
    const std::string hot = "stream 4 T 250C P 2MPa flows kmol/h 0 0 0 100\n";
    const std::string cold = "stream 4 T -150C P 2MPa flows kmol/h 2000 0 0 0\n";
    const std::string splits = " 7=0 50=0.99 51=0.9 52=0.1 53=0.01\n";
    struct Case
    {
        const char* units;
        std::string lines;
        const char* label; ///< the row, its unit and the value shown
        const char* unit;
        double shown;
        const char* hidden; ///< the label file's row and unit, not printed in this mode
    };
    const Case cases[] = {
        {"SI",
         twin + "unit 1 CSEP in 1 out 2 3 set 3=3 4=-9R 5=1" + splits +
             "unit 2 CSEP in 4 out 5 6 set 3=1 5=1" + splits,
         "Overhead below bubble point", "C", 5.0, "Overhead temperature  C"},
        {"ENGLISH", "unit 1 CSEP in 1 out 2 3 set 3=1 5=4 6=5K" + splits, "Bottoms above dew point",
         "F", 9.0, "Bottoms temperature  F"},
        {"SI", hot + "unit 1 LNGH in 1 4 out 2 5 set 2=0 3=4 4=18R 5=0 6=0\n",
         "Stream 1 above dew point", "C", 10.0, "Stream 1 condition value  C"},
        {"ENGLISH", cold + "unit 1 LNGH in 1 4 out 2 5 set 2=0 3=5 4=-5K 5=0 6=0\n",
         "Stream 1 below bubble point", "F", 9.0, "Stream 1 condition value  F"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tav::test::TempHome home;
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string job = "DIFF" + std::to_string(++k);
        const std::string description = home.writeFile(
            "job.txt", "job " + job + "\n" + feed + "units " + c.units + "\n" + c.lines);
        const std::string folder = home.makeDir("jobs") + "/" + job;
        const std::string env = "TAVRINO_HOME=\"" + home.path() + "\" ";
        const std::string write = env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description +
                                  "\" \"" + folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(write.c_str()))) << write;
        const std::string run = env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                                home.path() + "/log\" 2>&1";
        const int raw = std::system(run.c_str());
        std::string log, report, table;
        tav::readFile(home.path() + "/log", log);
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
        ASSERT_TRUE(tav::readFile(folder + "/" + job + ".doc", report)) << log;
        const auto v = rowValues(report, std::string(c.label) + "  " + c.unit);
        ASSERT_FALSE(v.empty()) << report;
        EXPECT_NEAR(v[0], c.shown, 1e-3) << report;
        EXPECT_EQ(rowValues(report, c.hidden).size(), 0u) << report;
        // The unit results table names the row alike.
        ASSERT_TRUE(tav::readFile(folder + "/UOPS.CSV", table)) << log;
        EXPECT_NE(table.find(std::string(c.label) + " " + c.unit), std::string::npos) << table;
        if (k != 1)
            continue;
        std::string bytes;
        ASSERT_TRUE(tav::readFile(folder + "/" + job + ".STR", bytes));
        std::vector<SBUFFER> streams(bytes.size() / sizeof(SBUFFER));
        std::memcpy(streams.data(), bytes.data(), streams.size() * sizeof(SBUFFER));
        double offset = 0.0, bubble = 0.0;
        for (const SBUFFER& s : streams) {
            if (s.id == 2)
                offset = s.temperature;
            if (s.id == 5)
                bubble = s.temperature;
        }
        EXPECT_NEAR(bubble - offset, 9.0, 0.01) << bubble << " R, " << offset << " R";
    }
}

// Each unit's results stand under the title of its own type: a component separator, a
// three-phase flash and a fired heater run by the program, each titled once and by its name.
TEST(ExampleReport, EachUnitIsTitledByItsType)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(
        job.run(job.home.writeFile("titles.txt", "job TITLES\n"
                                                 "components methane propane n-butane\n"
                                                 "model SRK SRK\n"
                                                 "stream 1 T 560 P 300 flows 2 60 38\n"
                                                 "stream 4 T 560 P 300 flows 2 60 38\n"
                                                 "stream 6 T 560 P 300 flows 2 60 38\n"
                                                 "unit 1 CSEP in 1 out 2 3 set 2=200 50=0.9 51=0.5 "
                                                 "52=0.1\n"
                                                 "unit 2 LLVF in 4 out 5 7 8 set 2=1 3=560 4=100\n"
                                                 "unit 3 FIRE in 6 out 9 set 3=10 4=700\n"
                                                 "report streams all units all bases 1\n"),
                "TITLES"));
    const std::string& report = job.report;
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = report.find(text); at != std::string::npos;
             at = report.find(text, at + 1))
            ++n;
        return n;
    };
    for (const char* title :
         {"COMPONENT SEPARATOR RESULTS", "THREE-PHASE FLASH RESULTS", "FIRED HEATER RESULTS"})
        EXPECT_EQ(count(title), 1) << title << "\n" << report;
    for (const char* wrong : {"VAPORISER", "TURBINE"})
        EXPECT_EQ(count(wrong), 0) << wrong;
}

} // namespace
