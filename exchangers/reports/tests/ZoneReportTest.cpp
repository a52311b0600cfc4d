// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The zone-by-zone analysis report: its groups of five zones on Kern's exchanger (ReportJob.h)
/// with 7 heating-curve points, and the rows of a condenser with desuperheating and subcooling
/// zones rated on the job's own streams.
#include "exchangers/reports/ZoneReport.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "exchangers/reports/TextReport.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;
using tav::test::ModuleData;

std::string zoneReportText(void (*print)())
{
    return tav::test::printedReport({print});
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, start.size(), start) == 0)
            found.push_back(line);
    return found;
}

class ZoneReport : public JobRun
{
};

/// The cells of a value line (after its 20-character caption), 11 characters each.
std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells;
    for (std::size_t at = 20; at < line.size(); at += 11)
        cells.push_back(line.substr(at, 11));
    return cells;
}

bool blankCell(const std::string& cell)
{
    return cell.find_first_not_of(' ') == std::string::npos;
}

TEST_F(ZoneReport, GroupsOfFiveZones)
{
    // 7 points: 6 zones in two groups, the second holding zone 6 alone.
    runProgram(tav::test::kernReportJob(" curve.points=7"));
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    ASSERT_EQ(vqt::cutPoints(), 7);
    const std::string text = zoneReportText(vqt::PrintZoneReport);
    const std::vector<std::string> numbers = linesStartingWith(text, "Zone ");
    ASSERT_EQ(numbers.size(), 4u) << text;
    EXPECT_EQ(cellsOf(numbers[0]),
              (std::vector<std::string> {"          1", "          2", "          3", "          4",
                                         "          5"}));
    EXPECT_EQ(numbers[0].size(), 75u);
    EXPECT_EQ(numbers[1], numbers[0]) << "the shell-side page of the same group";
    EXPECT_EQ(cellsOf(numbers[2]), std::vector<std::string> {"          6"});
    EXPECT_EQ(numbers[3], numbers[2]);
    EXPECT_EQ(linesStartingWith(text, "                      ZONE-BY-ZONE ANALYSIS").size(), 1u)
        << "the title before the first group only";
    // The zones' heat loads add up to the duty of the shell set.
    double sum = 0.0;
    for (const std::string& line : linesStartingWith(text, "Heat load "))
        for (const std::string& c : cellsOf(line))
            sum += std::stod(c);
    EXPECT_NEAR(sum * 1e6, vqt::blocks().results.f64(vqt::HX_RESULTS::duty), 0.01e6 * 6);

    // Both sides sensible: the results menu's entry says the report does not apply.
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdOk);
    const std::string entry = zoneReportText(vqt::PrintZoneAnalysisEntry);
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    EXPECT_NE(entry.find("Zone-by-zone analysis is not applicable to sensible-sensible case."),
              std::string::npos);
    EXPECT_TRUE(tav::test::shown("Zone by zone report is not applicable"));
    vqt::module().moduleRunFlag = 1;
    tav::headlessHost().clear();
    const std::string inRun = zoneReportText(vqt::PrintZoneAnalysisEntry);
    vqt::module().moduleRunFlag = 0;
    EXPECT_EQ(inRun.find("not applicable"), std::string::npos) << "nothing inside a run";
    EXPECT_FALSE(tav::test::shown("Zone by zone report is not applicable"));
}

TEST_F(ZoneReport, CondenserWithDesuperheatingAndSubcoolingZones)
{
    runProgram(tav::test::zoneCondenserJob());
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    ASSERT_EQ(vqt::module().shellPType, 4) << "the shell side condenses";
    const std::string text = zoneReportText(vqt::PrintZoneAnalysisEntry);
    const std::vector<std::string> process = linesStartingWith(text, "Process ");
    ASSERT_EQ(process.size(), 4u) << text;
    // The shell pages: the process of each zone, and the rows of condensing zones only.
    std::vector<std::string> states = cellsOf(process[1]);
    for (const std::string& c : cellsOf(process[3]))
        states.push_back(c);
    ASSERT_EQ(states.size(), 8u);
    std::vector<std::string> shear = cellsOf(linesStartingWith(text, "Shear coef. ")[0]);
    for (const std::string& c : cellsOf(linesStartingWith(text, "Shear coef. ")[1]))
        shear.push_back(c);
    int desuperheating = 0, subcooling = 0, condensing = 0;
    for (std::size_t z = 0; z < states.size(); ++z) {
        const bool condenses = states[z].find("Condens.") != std::string::npos;
        desuperheating += states[z].find("Desuper.") != std::string::npos;
        subcooling += states[z].find("Subcool.") != std::string::npos;
        condensing += condenses;
        EXPECT_EQ(blankCell(shear[z]), !condenses) << "zone " << z + 1;
    }
    EXPECT_GE(desuperheating, 1);
    EXPECT_GE(subcooling, 1);
    EXPECT_GE(condensing, 3);
    // Rows that a condensing shell side prints and a sensible tube side does not.
    EXPECT_EQ(linesStartingWith(text, "Vapour quality").size(), 2u) << "shell pages only";
    EXPECT_EQ(linesStartingWith(text, "Two-phase dens.").size(), 2u);
    EXPECT_EQ(linesStartingWith(text, "Vapour velocity").size(), 2u);
    EXPECT_TRUE(linesStartingWith(text, "Sat. pressure").empty()) << "nothing boils";
    EXPECT_TRUE(linesStartingWith(text, "Heat flux").empty()) << "no kettle";
    EXPECT_EQ(linesStartingWith(text, "Reynolds number").size(), 2u) << "tube pages";

    // Two shells in parallel: the zone rates are half the points' flows.
    const std::vector<std::string> liquidOne = linesStartingWith(text, "Liquid lb/h");
    vqt::blocks().shell.set<std::int16_t>(vqt::HX_SHELL::shellsInParallel, 2);
    const std::string two = zoneReportText(vqt::PrintZoneReport);
    const std::vector<std::string> liquidTwo = linesStartingWith(two, "Liquid lb/h");
    ASSERT_EQ(liquidTwo.size(), liquidOne.size());
    const std::vector<std::string> a = cellsOf(liquidOne[0]), b = cellsOf(liquidTwo[0]);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        EXPECT_NEAR(std::stod(b[k]), std::stod(a[k]) / 2.0, 1.0) << a[k] << " " << b[k];
}

} // namespace
