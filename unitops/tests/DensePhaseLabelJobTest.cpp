// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A stream of one phase above its critical temperature and pressure is named a dense phase in
/// the stream tables, neither vapour nor liquid, whether a feed, a drum's outlet or a mixer's:
/// jobs written by tavjob and run by "VQ5 /R", read from STREAMS.CSV.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace densephaselabel {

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

class DensePhaseLabelJob : public tav::test::JobRun
{
};

// Propane, 100 kmol/h, by Peng and Robinson. Its critical point (the published table: Tc 369.8 K,
// 96.7 C; Pc 4.248 MPa; critical density 5.0 kmol/m3, 220 kg/m3) parts the feeds: 150 C at 10 MPa
// (256 kg/m3) and 100 C (373.15 K) at 10 MPa lie above Tc and Pc at a liquid's density, a dense
// phase; 95 C (368.15 K) at 10 MPa lies below Tc, a liquid; 150 C at 4.5 MPa lies above both at a
// gas's density (the ideal gas's 4.5e6 x 0.0441 / (8.314 x 423.15) = 56 kg/m3), a vapour, as 150
// C at 4 MPa and at 1 MPa, below Pc, are. A drum at 150 C and 10 MPa and a mixer of two of the
// dense feeds at 10 MPa give dense outlets too (the drum's vapour outlet empty), and a mixer of one
// feed an outlet of its feed's phase.
TEST_F(DensePhaseLabelJob, OnePhaseAboveItsCriticalPointIsADensePhaseInEveryStreamTable)
{
    const std::string job = "components propane\nmodel PR PR\nunits SI\n"
                            "stream 1 T 150C P 10MPa flows kmol/h 100\n"
                            "stream 2 T 100C P 10MPa flows kmol/h 100\n"
                            "stream 3 T 150C P 4.5MPa flows kmol/h 100\n"
                            "stream 4 T 95C P 10MPa flows kmol/h 100\n"
                            "stream 5 T 150C P 4MPa flows kmol/h 100\n"
                            "stream 6 T 150C P 1MPa flows kmol/h 100\n"
                            "stream 7 T 150C P 10MPa flows kmol/h 100\n"
                            "unit 1 FLAS in 1 out 8 9 set 2=2 3=150C 4=10MPa\n"
                            "unit 2 MIXE in 2 7 out 10\n"
                            "unit 3 MIXE in 3 out 11\nunit 4 MIXE in 4 out 12\n"
                            "unit 5 MIXE in 5 out 13\nunit 6 MIXE in 6 out 14\n";
    ASSERT_EQ(runProgram(job), 0) << log;
    std::string csv;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv));
    const std::vector<std::string> header = cells(csv, 0);
    const auto column = [&](const std::string& name) {
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t id = column("Stream ID");
    const std::string sections[3] = {"Vapor only", "Liquid only", "Dense phase only"};
    struct Case
    {
        const char* stream;
        int section; ///< 0 vapour, 1 liquid, 2 dense phase
    } const cases[] = {
        {"1", 2}, {"2", 2},  {"3", 0},  {"4", 1},  {"5", 0},  {"6", 0},
        {"9", 2}, {"10", 2}, {"11", 0}, {"12", 1}, {"13", 0}, {"14", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stream ") + c.stream);
        std::vector<std::string> row;
        for (std::size_t at = csv.find('\n'); at != std::string::npos && at + 1 < csv.size();
             at = csv.find('\n', at + 1)) {
            const std::vector<std::string> r = cells(csv, at + 1);
            if (r.size() > id && r[id] == c.stream && r[0] == "Stream Properties") {
                row = r;
                break;
            }
        }
        ASSERT_FALSE(row.empty()) << csv;
        // Its flow in its own section, 100 kmol/h (the mixer's 200), and none in the others.
        for (int s = 0; s < 3; ++s) {
            const std::size_t k = column(sections[s] + ": Molar flow kmol/h");
            const std::string cell = k < row.size() ? row[k] : "";
            if (s == c.section) {
                ASSERT_FALSE(cell.empty()) << sections[s] << "\n" << csv;
                EXPECT_NEAR(std::stod(cell), std::string(c.stream) == "10" ? 200.0 : 100.0, 1e-3);
            } else {
                EXPECT_TRUE(cell.empty()) << sections[s] << ": " << cell;
            }
        }
    }
    // The printed report names the section as the spreadsheet does.
    std::string doc;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", doc));
    EXPECT_NE(doc.find("\nDense phase only\n"), std::string::npos) << doc;
}

} // namespace densephaselabel
} // namespace
