// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum of three outlets whose liquid leaves as two liquids gives the lighter liquid by its
/// second outlet and the heavier by its third, whichever of them is the water: free water over a
/// liquid heavier than it (chlorobenzene, chloroform, carbon tetrachloride) leaves by the second,
/// under the free water set aside by default as under the three-phase option. Jobs written by
/// tavjob and run by "VQ5 /R", the densities read from STREAMS.CSV.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace freewaterheavierliquid {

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

class FreeWaterHeavierLiquidJob : public tav::test::JobRun
{
protected:
    /// The number STREAMS.CSV prints for the stream in the named column; -1 where none.
    double printed(int stream, const std::string& name)
    {
        std::string csv;
        if (!tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv))
            return -1.0;
        const std::vector<std::string> header = cells(csv, 0);
        const std::size_t id =
            std::size_t(std::find(header.begin(), header.end(), "Stream ID") - header.begin());
        const std::size_t k =
            std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
        for (std::size_t at = csv.find('\n'); at != std::string::npos && at + 1 < csv.size();
             at = csv.find('\n', at + 1)) {
            const std::vector<std::string> r = cells(csv, at + 1);
            if (r.size() > std::max(id, k) && r[id] == std::to_string(stream) &&
                r[0] == "Stream Properties")
                return r[k].empty() ? -1.0 : std::stod(r[k]);
        }
        return -1.0;
    }
};

/// Published densities at 25 C [lb/ft3]: water 0.99705 g/cm3, chlorobenzene 1.1058,
/// chloroform 1.4788, carbon tetrachloride 1.5844, toluene 0.8623 (x 62.428).
constexpr double Water = 62.24, Chlorobenzene = 69.03, Chloroform = 92.32, Tetrachloride = 98.91,
                 Toluene = 53.83;

// 50/50 lbmol/h of water and a liquid at 77 F and 1 atm, split into two liquids that each
// dissolve the other by parts in a thousand: water leaves by outlet 2 (stream 3) over a liquid
// heavier than it, which takes outlet 3 (stream 4); toluene, lighter, leaves over its water. So
// under the ideal model and Peng-Robinson with free water set aside by default, with the
// three-phase option and free water, and from the three-phase flash unit. The free water had
// left by outlet 3 under the chlorinated liquid by default, its outlets' printed densities
// (68.67 lb/ft3 over 62.24) in the wrong order.
TEST_F(FreeWaterHeavierLiquidJob, TheLighterLiquidLeavesBySecondOutletWhicheverIsTheWater)
{
    const struct
    {
        const char* other;
        const char* model;
        const char* option;
        const char* unit;
        double density; ///< the other liquid's, published
        bool waterFirst;
    } cases[] = {
        {"chlorobenzene", "VAP LATE", "", "FLAS", Chlorobenzene, true},
        {"chloroform", "VAP LATE", "", "FLAS", Chloroform, true},
        {"\"carbon tetrachloride\"", "VAP LATE", "", "FLAS", Tetrachloride, true},
        {"chlorobenzene", "PR PR", "", "FLAS", Chlorobenzene, true},
        {"chlorobenzene", "VAP LATE", "threephase freewater\n", "FLAS", Chlorobenzene, true},
        {"chlorobenzene", "VAP LATE", "", "LLVF", Chlorobenzene, true},
        {"toluene", "VAP LATE", "", "FLAS", Toluene, false},
    };
    for (const auto& c : cases) {
        const std::string job =
            std::string("components water ") + c.other + "\nmodel " + c.model + "\n" + c.option +
            "stream 1 T 77F P 14.696psia flows 50 50\nunit 1 " + c.unit + " in 1 out 2 3 4 set " +
            (std::string(c.unit) == "LLVF" ? "2=1" : "2=2") + " 3=77F 4=14.696\n";
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgram(job), 0) << log;
        const short water = c.waterFirst ? 3 : 4, other = c.waterFirst ? 4 : 3;
        EXPECT_GT(stream(water).comp_flow[0], 49.5f);
        EXPECT_GT(stream(water).comp_flow[0], 0.99f * stream(water).total_flow);
        EXPECT_GT(stream(other).comp_flow[1], 49.5f);
        EXPECT_GT(stream(other).comp_flow[1], 0.99f * stream(other).total_flow);
        const double rhoWater = printed(water, "Liquid only: Actual dens lb/ft3");
        const double rhoOther = printed(other, "Liquid only: Actual dens lb/ft3");
        EXPECT_NEAR(rhoWater, Water, 0.01 * Water);
        EXPECT_NEAR(rhoOther, c.density, 0.015 * c.density);
        EXPECT_LT(printed(3, "Liquid only: Actual dens lb/ft3"),
                  printed(4, "Liquid only: Actual dens lb/ft3"));
    }
}

// Chlorobenzene with less water than it dissolves (0.05 lbmol/h in 50: water's solubility in
// chlorobenzene at 25 C is some 2e-3 mole fraction, 0.1 lbmol/h) is one liquid: it leaves by
// outlet 3, where it leaves beside free water, not by the free water's outlet 2. Chloroform under
// Peng-Robinson beside a vapour (methane at 100 psia) keeps the order of the liquids too.
TEST_F(FreeWaterHeavierLiquidJob, AHeavierLiquidKeepsItsOutletAloneAndBesideAVapour)
{
    ASSERT_EQ(runProgram("components water chlorobenzene\nmodel VAP LATE\n"
                         "stream 1 T 77F P 14.696psia flows 0.05 50\n"
                         "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=77F 4=14.696\n"),
              0)
        << log;
    EXPECT_EQ(stream(3).total_flow, 0.0f);
    EXPECT_NEAR(stream(4).total_flow, 50.05f, 1e-3f);
    EXPECT_NEAR(printed(4, "Liquid only: Actual dens lb/ft3"), Chlorobenzene,
                0.015 * Chlorobenzene);

    ASSERT_EQ(runProgram("components methane water chloroform\nmodel PR PR\n"
                         "stream 1 T 77F P 100psia flows 10 50 50\n"
                         "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=77F 4=100\n"),
              0)
        << log;
    EXPECT_GT(stream(2).comp_flow[0], 9.5f);
    EXPECT_GT(stream(3).comp_flow[1], 0.99f * stream(3).total_flow);
    // The chloroform dissolves some of the methane (0.5 lbmol/h of its 50 at 100 psia).
    EXPECT_GT(stream(4).comp_flow[2], 0.98f * stream(4).total_flow);
    EXPECT_NEAR(printed(3, "Liquid only: Actual dens lb/ft3"), Water, 0.01 * Water);
    EXPECT_NEAR(printed(4, "Liquid only: Actual dens lb/ft3"), Chloroform, 0.015 * Chloroform);
}

} // namespace freewaterheavierliquid
} // namespace
