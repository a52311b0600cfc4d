// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum whose vapour-liquid flash splits its feed into two liquids (a cubic equation without
/// the pair's interaction parameter) sends the lighter liquid out by its vapour outlet: that
/// outlet is printed as the liquid it is, its density, compressibility, volume and entropy on the
/// equation's liquid root beside the liquid enthalpy the flash gave it, and the units it feeds
/// take it as a liquid. Jobs written by tavjob and run by "VQ5 /R", read from STREAMS.CSV.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
namespace lighterliquidoutlet {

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

class LighterLiquidOutletJob : public tav::test::JobRun
{
protected:
    /// The STREAMS.CSV cell of the stream's row in the named column; empty where it has none.
    std::string printed(const std::string& stream, const std::string& name)
    {
        std::string csv;
        if (!tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv))
            return {};
        const std::vector<std::string> header = cells(csv, 0);
        const std::size_t id =
            std::size_t(std::find(header.begin(), header.end(), "Stream ID") - header.begin());
        const std::size_t k =
            std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
        for (std::size_t at = csv.find('\n'); at != std::string::npos && at + 1 < csv.size();
             at = csv.find('\n', at + 1)) {
            const std::vector<std::string> r = cells(csv, at + 1);
            if (r.size() > std::max(id, k) && r[id] == stream && r[0] == "Stream Properties")
                return r[k];
        }
        return {};
    }
    double number(const std::string& stream, const std::string& name)
    {
        const std::string cell = printed(stream, name);
        return cell.empty() ? -1.0 : std::stod(cell);
    }
};

constexpr double GasConstant = 10.7316; // psia ft3/(lbmol R)

/// Ethanol and water 50/50 lbmol/h at 77 F and 1 atm under Peng-Robinson without the pair's k_ij
/// ("miscible"): the flash splits the feed into two liquids, the lighter 49.94 ethanol with 8.57
/// water (93.7 % ethanol by mass), which the drum (or a vessel) sends out by its vapour outlet,
/// stream 2.
const std::string EthanolFeed = "components ethanol water\nmodel PR PR\nmiscible\n"
                                "stream 1 T 77F P 14.696psia flows lbmol/h 50 50\n";
const std::string EthanolDrum =
    EthanolFeed + "unit 1 FLAS in 1 out 2 3 set 2=2 3=77F 4=14.696psia\n";

// The drum's vapour outlet had printed its lighter liquid as a vapour: vapour fraction 1,
// 0.111 lb/ft3 and Z 0.967 (the gas root) beside a liquid's enthalpy. Published densities:
// ethanol-water of 93.7 % ethanol by mass at 25 C, 0.8040 g/cm3 = 50.19 lb/ft3 (Perry's table of
// aqueous ethanol, between 90 % at 0.8139 and 95 % at 0.8005); n-heptane at 100 F 0.6686 g/cm3,
// with its 2.7 % of MDEA by mass (1.04 g/cm3) and 0.2 % of water added by volume 42.1 lb/ft3 for
// the heptane-rich liquid the MDEA/water/n-heptane drum sends out at 100 psia. Each is printed a
// liquid (vapour fraction 0) whose Z is P M / (rho R T): 0.00213 and 0.0395 by those densities.
// Its enthalpy is the liquid's: by the heats of formation of the liquids (ethanol -277.6,
// water -285.83 kJ/mol: -119,350 and -122,885 Btu/lbmol) 0.8535 and 0.1465 of them give
// -119,870 Btu/lbmol; the gases' (-234.8, -241.83 kJ/mol) would give -101,390.
TEST_F(LighterLiquidOutletJob, TheLighterLiquidLeavesTheVapourOutletPrintedAsALiquid)
{
    const std::string amine = "components \"Methyl DiEthanolAmine\" water n-heptane\n"
                              "model PR PR\n"
                              "stream 1 T 100F P 100psia flows lbmol/h 5 45 50\n";
    const struct
    {
        std::string job;
        double T, P;      ///< F, psia
        double density;   ///< lb/ft3, published
        double tolerance; ///< lb/ft3
        double enthalpy;  ///< Btu/lbmol by the liquids' heats of formation; 0: not judged
    } cases[] = {
        {EthanolDrum, 77.0, 14.696, 50.19, 1.5, -119870.0},
        {EthanolFeed + "unit 1 VESL in 1 out 2 3 set 2=2 3=536.67 4=14.696\n", 77.0, 14.696, 50.19,
         1.5, -119870.0},
        {amine + "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=100F 4=100psia\n", 100.0, 100.0, 42.1, 1.3,
         0.0},
        {amine + "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=100psia\n", 100.0, 100.0, 42.1, 1.3,
         0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgram(c.job), 0) << log;
        const SBUFFER top = stream(2);
        ASSERT_GT(top.total_flow, 1.0f) << "the lighter liquid leaves at the top";
        EXPECT_EQ(top.vapor_fraction, 0.0f);
        EXPECT_EQ(printed("2", "Vapor only: Molar flow lbmol/h"), "");
        const double rho = number("2", "Liquid only: Actual dens lb/ft3");
        EXPECT_NEAR(rho, c.density, c.tolerance);
        EXPECT_NEAR(number("2", "Overall: Actual dens lb/ft3"), rho, 1e-3);
        const double mw = number("2", "Overall: Average mol wt");
        const double T = c.T + 459.67;
        EXPECT_NEAR(number("2", "Liquid only: Z factor"), c.P * mw / (c.density * GasConstant * T),
                    0.06 * c.P * mw / (c.density * GasConstant * T) + 1e-4);
        EXPECT_NEAR(number("2", "Overall: Actual vol ft3/hr"),
                    number("2", "Overall: Mass flow lb/h") / rho, 0.01 * 50.0);
        if (c.enthalpy != 0.0)
            EXPECT_NEAR(top.enthalpy / top.total_flow, c.enthalpy, 1000.0);
    }
}

// The units fed the drum's lighter liquid take it as the liquid it is. A valve to 10 psia
// throttles it as a liquid: dT = v (1 - T alpha) dP / Cp with v = 41.96 / 50.2 = 0.836 ft3/lbmol,
// alpha 1.1e-3 /K (ethanol), Cp 26.8 Btu/(lbmol F): 0.836 x 0.673 x 4.696 psi x 144 / 778.17 /
// 26.8 = 0.018 F warmer, where a gas would cool; its entropy, taken on the liquid root as the
// drum's outlet's is, rises. A 100 ft line of 2 in carries its 49 ft3/h at well under 1 ft/s
// (2455 lb/h / 50.2 lb/ft3 over 0.0233 ft2: 0.58 ft/s) and loses under 0.2 psi. A divider by the
// actual volume of the inlet vapour refuses it as a liquid below its critical point, and a mixer
// that joins the drum's two liquids again gives an outlet that would print the lighter liquid as
// vapour: refused by name.
TEST_F(LighterLiquidOutletJob, UnitsFedTheLighterLiquidTakeItAsALiquid)
{
    const struct
    {
        const char* unit;
        const char* fails; ///< what the run says of the unit's refusal; nullptr: it runs
    } cases[] = {
        {"unit 2 VALV in 2 out 4 set 2=10psia\n", nullptr},
        {"unit 2 PIPE in 2 out 4 set 2=2 3=2 5=100 9=0\n", nullptr},
        {"unit 2 DIVI in 2 out 4 5 set 2=4 16=7 3=10 4=0\n",
         "is the actual volume of the inlet vapour, but its inlet stream 2 has a vapour fraction "
         "of 0; not calculated."},
        {"unit 2 MIXE in 2 3 out 4\n", "outlet stream 4 is a liquid printed as vapour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const int status = runProgram(EthanolDrum + c.unit);
        if (c.fails) {
            EXPECT_NE(status, 0) << log;
            EXPECT_NE(log.find(c.fails), std::string::npos) << log;
            EXPECT_TRUE(streamNotCalculated(stream(4)));
            continue;
        }
        ASSERT_EQ(status, 0) << log;
        EXPECT_EQ(log.find("second law"), std::string::npos) << log;
        const SBUFFER in = stream(2), out = stream(4);
        EXPECT_EQ(out.vapor_fraction, 0.0f);
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 1e-4 * std::abs(in.enthalpy));
        if (std::string(c.unit).find("VALV") != std::string::npos) {
            EXPECT_NEAR(out.pressure, 10.0, 1e-3);
            EXPECT_NEAR(out.temperature - in.temperature, 0.018, 0.01);
        } else {
            EXPECT_GT(param(2, 17), 0.3);
            EXPECT_LT(param(2, 17), 1.0) << "velocity, ft/s";
            EXPECT_GT(in.pressure - out.pressure, 0.0f);
            EXPECT_LT(in.pressure - out.pressure, 0.2f);
            EXPECT_NEAR(param(2, 16), 50.19, 1.5) << "the line's average density";
        }
    }
}

// A unit that sends the lighter liquid out by its top outlet without printing it as the liquid
// it is (a vessel whose liquid shares part its liquid over two outlets, 10 lbmol/h to the first)
// would print it all vapour with a gas's density, 0.11 lb/ft3 against the 50.2 of the liquid: it
// is refused by name, its outlets not calculated.
TEST_F(LighterLiquidOutletJob, ATopOutletPrintingTheLighterLiquidAsVapourIsRefused)
{
    EXPECT_NE(runProgram(EthanolFeed +
                         "unit 1 VESL in 1 out 2 3 4 set 2=2 3=536.67 4=14.696 6=1 9=0 8=10\n"),
              0)
        << log;
    EXPECT_NE(log.find("printed phase: outlet stream 2 is a liquid printed as vapour"),
              std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

// A feed the equation splits into two liquids is printed as the liquid they make, never with a
// vapour on the gas root: water and toluene 50/50 lbmol/h at 77 F and 1 atm under the Soave
// equation without the pair's k_ij ("miscible") has no vapour (water's vapour pressure 0.46 psia
// and toluene's 0.55 add up to far below 14.7), and had been printed 48 % vapour at 0.047 lb/ft3
// and Z 0.98. By the published densities at 25 C, water 0.99705 and toluene 0.8623 g/cm3
// (62.24 and 53.83 lb/ft3), its 900.8 lb/h of water and 4606.9 lb/h of toluene take 14.47 and
// 85.58 ft3/h: 55.05 lb/ft3 mixed, and Z = P M / (rho R T) = 14.696 x 55.08 / (55.05 x 10.7316
// x 536.67) = 0.00255. The drum's outlets are each liquid at its own density; a drum of one
// outlet, which would print the two liquids as vapour and liquid, is refused by name.
TEST_F(LighterLiquidOutletJob, AFeedOfTwoLiquidsIsPrintedAsALiquid)
{
    const std::string feed = "components water toluene\nmodel SRK SRK\nmiscible\n"
                             "stream 1 T 77F P 14.696psia flows lbmol/h 50 50\n";
    ASSERT_EQ(runProgram(feed + "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=77F 4=14.696\n"), 0) << log;
    EXPECT_EQ(stream(1).vapor_fraction, 0.0f);
    EXPECT_EQ(printed("1", "Vapor only: Molar flow lbmol/h"), "");
    const double rho = number("1", "Liquid only: Actual dens lb/ft3");
    EXPECT_NEAR(rho, 55.05, 0.015 * 55.05);
    EXPECT_NEAR(number("1", "Overall: Actual vol ft3/hr"), 100.05, 0.015 * 100.05);
    EXPECT_NEAR(number("1", "Liquid only: Z factor"), 0.00255, 0.06 * 0.00255);
    EXPECT_NE(log.find("it is printed as the liquid they make, vapour fraction 0"),
              std::string::npos)
        << log;
    // The lighter liquid, the toluene, leaves by the vapour outlet and the water by the third,
    // each a liquid (the flash's first phase was the water: it had left at the top).
    const struct
    {
        const char* stream;
        double density;
    } outlets[] = {{"2", 53.83}, {"4", 62.24}};
    for (const auto& o : outlets) {
        SCOPED_TRACE(o.stream);
        EXPECT_EQ(printed(o.stream, "Vapor only: Molar flow lbmol/h"), "");
        EXPECT_NEAR(number(o.stream, "Liquid only: Actual dens lb/ft3"), o.density,
                    0.015 * o.density);
    }
    EXPECT_GT(stream(2).comp_flow[1], 49.5f);
    EXPECT_GT(stream(4).comp_flow[0], 0.99f * stream(4).total_flow);
    EXPECT_NEAR(stream(2).total_flow + stream(4).total_flow, 100.0f, 1e-3f);
    EXPECT_NE(runProgram(feed + "unit 1 FLAS in 1 out 2 set 2=2 3=77F 4=14.696\n"), 0) << log;
    EXPECT_NE(log.find("outlet stream 2 is a liquid printed as vapour"), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_EQ(stream(1).vapor_fraction, 0.0f);
}

// n-Hexane, n-heptane and water 30/30/40 lbmol/h at 560 R (100.33 F) and 32 psia with water kept
// in the equation's phases ("miscible"): the equation splits it into the hydrocarbon liquid and
// the water liquid, and there is no vapour (by the Antoine equations n-hexane's vapour pressure
// 4.9 psia and n-heptane's 1.7 there, half each in the hydrocarbon liquid: 3.3 psia, with water's
// 0.95 psia 4.2 psia, far below 32). Under both cubic equations the drum's top outlet carries the
// hydrocarbon liquid, which it had printed all vapour at 0.58 lb/ft3 (the hydrocarbon liquid's
// own flash came back on its bubble point beside a trace of water, its one phase in the
// vapour's place). Published densities at 100.33 F: n-hexane 0.6427 and n-heptane 0.6685 g/cm3
// (40.12 and 41.73 lb/ft3), water 0.99299 (61.99 lb/ft3); the hydrocarbon liquid's 2585.3 lb/h
// of n-hexane and 3006.1 of n-heptane take 64.44 + 72.03 ft3/h: 40.97 lb/ft3. A divider passes a
// feed of two liquids on as the liquid it is printed, which the judge of its outlets' phase had
// refused as 48 % (60 %) vapour: 55.05 lb/ft3 for water and toluene (above), 6311.9 lb/h over
// 136.47 + 11.61 ft3/h, 42.62 lb/ft3, for the hydrocarbons and water. A drum of one outlet has no
// place for the second liquid: refused by name.
TEST_F(LighterLiquidOutletJob, TheEquationsTwoLiquidsAreNeverPrintedAsVapour)
{
    const std::string hydrocarbons = "components n-hexane n-heptane water\nmiscible\n"
                                     "stream 1 T 560 P 32 flows lbmol/h 30 30 40\n";
    const std::string toluene = "components water toluene\nmodel SRK SRK\nmiscible\n"
                                "stream 1 T 77F P 14.696psia flows lbmol/h 50 50\n";
    const struct
    {
        std::string job;
        const char* top;   ///< the outlet of the lighter liquid
        double rhoTop;     ///< lb/ft3, published
        const char* heavy; ///< the outlet of the heavier liquid; nullptr: none
        double rhoHeavy;
    } cases[] = {
        {hydrocarbons + "model SRK SRK\nunit 1 FLAS in 1 out 2 3 set 2=2 3=560 4=32\n", "2", 40.97,
         "3", 61.99},
        {hydrocarbons + "model PR PR\nunit 1 FLAS in 1 out 2 3 set 2=2 3=560 4=32\n", "2", 40.97,
         "3", 61.99},
        {hydrocarbons + "model SRK SRK\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=560 4=32\n", "2",
         40.97, "4", 61.99},
        {hydrocarbons + "model SRK SRK\nunit 1 VESL in 1 out 2 3 set 2=2 3=560 4=32\n", "2", 40.97,
         "3", 61.99},
        {toluene + "unit 1 FLAS in 1 out 2 3 set 2=2 3=77F 4=14.696\n", "2", 53.83, "3", 62.24},
        {hydrocarbons + "model SRK SRK\nunit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n", "2", 42.62,
         nullptr, 0.0},
        {toluene + "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n", "2", 55.05, nullptr, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgram(c.job), 0) << log;
        EXPECT_EQ(log.find("breaks the invariant"), std::string::npos) << log;
        double out = 0.0;
        for (const char* id : {c.top, c.heavy}) {
            if (!id)
                continue;
            const double rho = id == c.top ? c.rhoTop : c.rhoHeavy;
            SCOPED_TRACE(id);
            EXPECT_EQ(stream(short(std::stoi(id))).vapor_fraction, 0.0f);
            EXPECT_EQ(printed(id, "Vapor only: Molar flow lbmol/h"), "");
            EXPECT_NEAR(number(id, "Liquid only: Actual dens lb/ft3"), rho, 0.015 * rho);
            out += number(id, "Overall: Mass flow lb/h");
        }
        const double in = number("1", "Overall: Mass flow lb/h");
        if (c.heavy)
            EXPECT_NEAR(out, in, 1e-4 * in);
        else
            EXPECT_NEAR(out, 0.5 * in, 1e-4 * in);
    }
    EXPECT_NE(
        runProgram(hydrocarbons + "model SRK SRK\nunit 1 FLAS in 1 out 2 set 2=2 3=560 4=32\n"), 0)
        << log;
    EXPECT_NE(log.find("outlet stream 2 is a liquid printed as vapour"), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

// A gas stays a gas however dense: methane at 100 F and 3000 psia (Z = 0.89 at Tr = 1.63,
// Pr = 4.5 by the generalised chart: P M / (Z R T) = 3000 x 16.043 / (0.89 x 10.7316 x 559.67)
// = 9.00 lb/ft3), and the gas of methane, n-butane and n-decane 70/20/10 there, dense and on the
// equation's liquid root but above its own pseudo-critical temperature (near 30 F), over its
// liquid: a divider passes the split on, a drum prints the gas as vapour (vapour fraction 1)
// and the liquid as liquid, the flows balanced. The divider had been refused as printing a
// liquid as vapour.
TEST_F(LighterLiquidOutletJob, ADenseGasOverItsLiquidStaysAGas)
{
    ASSERT_EQ(runProgram("components methane\nmodel SRK SRK\n"
                         "stream 1 T 100F P 3000psia flows lbmol/h 100\n"
                         "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
                         "unit 2 FLAS in 2 out 4 5 set 2=2 3=100F 4=3000psia\n"),
              0)
        << log;
    EXPECT_EQ(stream(4).vapor_fraction, 1.0f);
    EXPECT_NEAR(number("4", "Vapor only: Actual dens lb/ft3"), 9.00, 0.03 * 9.00);
    ASSERT_EQ(runProgram("components methane n-butane n-decane\nmodel PR PR\n"
                         "stream 1 T 100F P 3000psia flows lbmol/h 70 20 10\n"
                         "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
                         "unit 2 FLAS in 2 out 4 5 set 2=2 3=100F 4=3000psia\n"),
              0)
        << log;
    EXPECT_EQ(log.find("breaks the invariant"), std::string::npos) << log;
    const SBUFFER gas = stream(4), liquid = stream(5);
    EXPECT_GT(stream(2).vapor_fraction, 0.1f);
    EXPECT_EQ(gas.vapor_fraction, 1.0f);
    EXPECT_EQ(liquid.vapor_fraction, 0.0f);
    EXPECT_GT(gas.total_flow, 1.0f);
    EXPECT_LT(number("4", "Overall: Tc F"), 100.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(gas.comp_flow[i] + liquid.comp_flow[i], stream(2).comp_flow[i],
                    1e-4 * stream(1).comp_flow[i]);
}

} // namespace lighterliquidoutlet
} // namespace
