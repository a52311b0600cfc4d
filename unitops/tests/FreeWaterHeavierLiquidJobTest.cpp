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

// Chloroform and water at 1 atm boil at their three-phase point, where the two liquids, which do
// not mix, together have the vapour pressure of the system: Raoult's law for liquids that do not
// mix, P = Pw(T) + Pc(T) with the Antoine equations (mmHg, C) water 8.07131 / 1730.63 / 233.426
// and chloroform 6.95465 / 1170.966 / 226.232, gives 55.90 C = 132.6 F, the vapour holding
// y_w = Pw / P = 0.162 (the equations of state reach 133.6 F under Peng-Robinson and 134.3 F under
// Soave, whose chloroform vapour pressure lies some 3 % below Antoine's there).
constexpr double ThreePhaseF = 132.6, VapourWater = 0.162;
// Latent heats at 56 C: chloroform 29.4 kJ/mol = 12,640 Btu/lbmol, water 2367 kJ/kg x 18.015 =
// 42.64 kJ/mol = 18,330 Btu/lbmol; per lbmol of that vapour 0.838 x 12,640 + 0.162 x 18,330 =
// 13,560 Btu/lbmol.
constexpr double LatentPerMole = 0.838 * 12640.0 + 0.162 * 18330.0;

double fahrenheit(const SBUFFER& s)
{
    return s.temperature - 459.67;
}

// A drum at the three-phase point, 40/10 lbmol/h chloroform/water fed at 80 F, asked for vapour
// fractions 0 and 0.3 at 1 atm: the 15 lbmol/h boiled at the same temperature take their latent
// heat, 15 x 13,560 = 203,400 Btu/h more duty (the ideal model gives 0.2045 MMBtu/h), the vapour
// on the vapour root of the equation. The vapour had been given its liquids' enthalpy there, both
// duties 0.0639 MMBtu/h. So under Peng-Robinson and Soave, free water set aside by default, and
// with the three-phase option and free water.
TEST_F(FreeWaterHeavierLiquidJob, BoilingAtTheThreePhasePointTakesTheLatentHeat)
{
    const struct
    {
        const char* model;
        const char* option;
    } cases[] = {
        {"PR PR", ""},
        {"SRK SRK", ""},
        {"PR PR", "threephase freewater\n"},
    };
    for (const auto& c : cases) {
        double out[2] = {};
        const char* fractions[] = {"0", "0.3"};
        for (int k = 0; k < 2; ++k) {
            const std::string job = std::string("components chloroform water\nmodel ") + c.model +
                                    "\nsteamtables\n" + c.option +
                                    "stream 1 T 80F P 14.696psia flows lbmol/h 40 10\n"
                                    "unit 1 FLAS in 1 out 3 4 5 set 2=1 3=" +
                                    fractions[k] + " 4=14.696psia\n";
            SCOPED_TRACE(job);
            ASSERT_EQ(runProgram(job), 0) << log;
            EXPECT_NEAR(fahrenheit(stream(3)), ThreePhaseF, 2.0);
            out[k] = double(stream(3).enthalpy) + stream(4).enthalpy + stream(5).enthalpy;
            if (k == 1) {
                EXPECT_NEAR(stream(3).total_flow, 15.0f, 0.05f);
                EXPECT_NEAR(stream(3).comp_flow[1] / stream(3).total_flow, VapourWater, 0.01);
            }
        }
        SCOPED_TRACE(c.model);
        EXPECT_NEAR(out[1] - out[0], 15.0 * LatentPerMole, 0.03 * 15.0 * LatentPerMole);
    }
}

// The same boiling reached adiabatically: the bubble point of 40/60 under the three-phase option
// with free water, 10 lbmol/h of steam at 300 F mixed into 40 lbmol/h of chloroform at 60 F (drum
// mode 0 and a mixer), and the 40/10 liquid let down from 200 F and 50 psia through a valve.
// By hand: the steam condensing to 133.6 F gives 180.15 lb x (1192.6 - 101.6 Btu/lb) = 196,500
// Btu/h, the chloroform heated 60 -> 133.6 F takes 40 x 27.9 x 73.6 = 82,100, and the 114,400 left
// boil 114,400 / 13,560 = 8.44 lbmol/h: a vapour fraction of 0.169 of the 50; the valve's liquid
// cooling 200 -> 133.6 F gives (40 x 27.9 + 10 x 18.0) x 66.4 = 86,100 Btu/h, boiling 6.35 lbmol/h:
// 0.127. Each had been refused, the search finding no state at the plateau.
TEST_F(FreeWaterHeavierLiquidJob, AdiabaticBoilingAtTheThreePhasePointIsFound)
{
    const std::string head = "components chloroform water\nmodel PR PR\nsteamtables\n";
    ASSERT_EQ(runProgram(head + "threephase freewater\n"
                                "stream 1 T 80F P 14.696psia flows lbmol/h 40 60\n"
                                "unit 1 FLAS in 1 out 2 3 4 set 2=1 3=0 4=14.696psia\n"),
              0)
        << log;
    EXPECT_NEAR(fahrenheit(stream(3)), ThreePhaseF, 2.0);
    EXPECT_EQ(stream(2).total_flow, 0.0f);

    const struct
    {
        const char* units;
        double vf;
    } cases[] = {
        {"stream 1 T 300F P 14.696psia flows lbmol/h 0 10\n"
         "stream 2 T 60F P 14.696psia flows lbmol/h 40 0\n"
         "unit 1 MIXE in 1 2 out 3\n",
         0.169},
        {"stream 1 T 300F P 14.696psia flows lbmol/h 0 10\n"
         "stream 2 T 60F P 14.696psia flows lbmol/h 40 0\n"
         "unit 1 FLAS in 1 2 out 3 4 5 set 2=0\n",
         0.169},
        {"stream 1 T 200F P 50psia flows lbmol/h 40 10\nunit 1 VALV in 1 out 3 set 2=14.696psia\n",
         0.127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        ASSERT_EQ(runProgram(head + c.units), 0) << log;
        EXPECT_NEAR(fahrenheit(stream(3)), ThreePhaseF, 2.0);
        const double vapour = stream(3).vapor_fraction * stream(3).total_flow;
        EXPECT_NEAR(vapour / 50.0, c.vf, 0.02);
    }
}

} // namespace freewaterheavierliquid
} // namespace
