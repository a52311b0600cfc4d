// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column-internals tables that ship in the program folder against the published tables they
/// are written from (testing/reference/internals, by data/internals/make_tables.py): Fair's
/// sieve-tray entrainment chart "ESIEVE.DAT" and the Billet and Schultes packing constants
/// "BPFAC.SF", both as committed under data/internals and as laid into the program folder; and
/// where the entrainment chart's axes end.
#include "services/internals/TrayTables.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> fileLines(const std::string& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

std::vector<double> numbers(const std::string& line)
{
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;)
        v.push_back(x);
    return v;
}

const std::string Reference = std::string(TAV_REFERENCE_DIR) + "/internals/";
const char* const Copies[] = {TAV_SOURCE_DIR "/data/internals/", TAV_PROGRAM_DIR "/"};

TEST(InternalsTables, TheEntrainmentChartHoldsFairsPublishedPoints)
{
    const auto chart = tav::test::readReferenceTable(Reference + "fair_sieve_entrainment.tsv");
    for (const char* folder : Copies) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> lines = fileLines(std::string(folder) + "ESIEVE.DAT");
        ASSERT_EQ(lines.size(), 3 + chart.rows.size());
        EXPECT_EQ(numbers(lines[0]),
                  (std::vector<double> {double(chart.rows.size()), double(chart.head.size() - 1)}));
        std::vector<double> flood, flows;
        for (std::size_t r = 0; r < chart.rows.size(); ++r)
            flood.push_back(tav::test::referenceNumber(chart, r, 0));
        for (std::size_t c = 1; c < chart.head.size(); ++c)
            flows.push_back(std::stod(chart.head[c]));
        EXPECT_EQ(numbers(lines[1]), flood);
        EXPECT_EQ(numbers(lines[2]), flows);
        for (std::size_t r = 0; r < chart.rows.size(); ++r) {
            std::vector<double> row;
            for (std::size_t c = 1; c < chart.head.size(); ++c)
                row.push_back(tav::test::referenceNumber(chart, r, c));
            EXPECT_EQ(numbers(lines[3 + r]), row) << "row " << r;
        }
    }
    // Loaded as the sieve rating loads it, the chart gives its own points back.
    TrayTable table;
    std::string error;
    ASSERT_TRUE(readTrayTableFile(table, TAV_PROGRAM_DIR "/ESIEVE.DAT", true, &error)) << error;
    EXPECT_NEAR(tray_table_lookup(table, 0.1, 80.0), 0.0303, 1e-6);
    EXPECT_NEAR(tray_table_lookup(table, 0.01, 95.0), 0.53, 1e-6);
    EXPECT_NEAR(tray_table_lookup(table, 0.5, 30.0), 0.0005, 1e-7);
}

TEST(InternalsTables, TheChartsAxesEndWhereFairsChartEnds)
{
    TrayTable table;
    ASSERT_TRUE(readTrayTableFile(table, TAV_PROGRAM_DIR "/ESIEVE.DAT", true));
    struct Case
    {
        double Flv, percent;
        bool covered;
    };
    for (const Case& c :
         {Case {0.01, 30.0, true}, Case {0.5, 95.0, true}, Case {0.12, 77.0, true},
          Case {0.6, 50.0, false}, Case {0.009, 50.0, false}, Case {0.1, 25.0, false},
          Case {0.1, 96.0, false}, Case {0.0, 50.0, false}}) {
        SCOPED_TRACE(std::to_string(c.Flv) + ", " + std::to_string(c.percent) + " %");
        EXPECT_EQ(trayTableCovers(table, c.Flv, c.percent), c.covered);
    }
    // Below the chart's flow parameters the lookup runs on along its first two points:
    // psi = 0.1765 (0.1377 / 0.1765)^(ln(0.005 / 0.01) / ln(1.5)) at 70 % of flood.
    const double expected = 0.1765 * std::pow(0.1377 / 0.1765, std::log(0.5) / std::log(1.5));
    EXPECT_NEAR(tray_table_lookup(table, 0.005, 70.0), expected, 1e-4 * expected);
    EXPECT_FALSE(trayTableCovers(TrayTable {}, 0.1, 50.0));
}

TEST(InternalsTables, ThePackingConstantsAreBilletAndSchultesRandomPackings)
{
    const auto table = tav::test::readTabTable(Reference + "billet_schultes_packings.tsv");
    const char* const columns[10] = {"nominal_size(m)", "a(m2/m3)", "void_fraction(-)", "C_S(-)",
                                     "C_Fl(-)",         "C_h(-)",   "C_p(-)",           "F_p(1/ft)",
                                     "C_L(-)",          "C_V(-)"};
    // The random packings that give the four values the rating needs, in the table's order.
    std::vector<std::pair<std::string, std::vector<double>>> expected;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        const auto cell = [&](const char* name) { return row[table.column(name)]; };
        if (cell("kind") != "random" || cell("a(m2/m3)").empty() ||
            cell("void_fraction(-)").empty() || cell("C_S(-)").empty() || cell("C_Fl(-)").empty() ||
            cell("nominal_size(m)").empty())
            continue;
        std::vector<double> v;
        for (const char* c : columns)
            v.push_back(cell(c).empty() ? 0.0 : std::stod(cell(c)));
        // The name as the rating prints it: two blanks apart, without the size's comma.
        std::string size = cell("size");
        if (const std::size_t comma = size.find(", "); comma != std::string::npos)
            size.erase(comma, 1);
        expected.emplace_back(cell("packing") + "  " + cell("material") + "  " + size, v);
    }
    ASSERT_EQ(expected.size(), 53u);
    for (const char* folder : Copies) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> lines = fileLines(std::string(folder) + "BPFAC.SF");
        ASSERT_EQ(lines.size(), expected.size() + 1);
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const std::string& line = lines[k + 1];
            std::istringstream in(line);
            std::vector<double> v(10);
            for (double& x : v)
                in >> x;
            std::string name;
            std::getline(in >> std::ws, name);
            EXPECT_EQ(name, expected[k].first) << "row " << k + 1;
            EXPECT_EQ(v, expected[k].second) << "row " << k + 1 << ": " << line;
        }
    }
}

} // namespace
