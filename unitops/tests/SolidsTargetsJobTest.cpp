// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the solids separators print is what their outlets hold, in jobs written by tavjob and
/// run by the program without a window ("VQ5 <job> /R"): a filter's cake prints the liquid
/// fraction it leaves with, and a fraction its feed's liquid cannot give is named with the one
/// reached; a gas cyclone's cut size stands on the crystal density its solid's data give; a
/// crystallizer's duty is its crystal times the heat of crystallisation it takes.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace solids_targets_job {

using SolidsTargetsJob = tav::test::JobRun;

constexpr double WaterMw = 18.0153;
constexpr double SaltMw = 58.4398;
constexpr double LbPerKg = 2.20462;

std::string jobFile(const tav::test::TempHome& home, const char* name)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

/// The cell of the first row of UOPS.CSV under the column whose heading starts with `column`.
double csvCell(const tav::test::TempHome& home, const std::string& column)
{
    std::istringstream in(jobFile(home, "UOPS.CSV"));
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += ch;
        }
        if (header.empty()) {
            header = cells;
            continue;
        }
        for (std::size_t k = 0; k < header.size() && k < cells.size(); ++k)
            if (header[k].rfind(column, 0) == 0)
                return std::strtod(cells[k].c_str(), nullptr);
    }
    return std::nan("");
}

// A filter's cake of water and solid salt (NaCl(s)), the cake stream 3, the filtrate stream 2.
// A cake of liquid fraction x around S kg/h of solids holds S x / (1 - x) of liquid:
// - 0.9 around 1000 kg/h needs 9000 kg/h, the feed brings 10: the whole 10 kg/h goes to the cake,
//   which leaves with 10 / 1010 = 0.00990099, and the run names both fractions;
// - 0.3 around 1000 kg/h with 1000 kg/h of water fed: 428.571 kg/h to the cake, 571.429 to the
//   filtrate, no warning;
// - every solid passing to the filtrate (parameter 8 = 1) leaves no cake to wet;
// - a filtering filter (kind 1, its area found for a drop of 5 psi) whose cake resistance comes by
//   Kozeny-Carman makes the same 0.3 cake; its resistance found is no costing switch, so the run
//   prices nothing it was not asked to.
TEST_F(SolidsTargetsJob, AFiltersCakePrintsTheLiquidFractionItLeavesWith)
{
    struct Case
    {
        const char* name;
        double waterKg, saltKg;
        const char* set;
        double cakeWaterKg, cakeSaltKg; ///< by hand
        double printed;                 ///< the cake's liquid fraction, by hand (-1: none printed)
        const char* warning;            ///< nullptr: none about the cake
        const char* unit = "FLTR";
    };
    const Case cases[] = {
        {"a cake of 0.9 its feed cannot wet", 10, 1000, "2=2 8=0 12=0.9", 10.0, 1000.0,
         10.0 / 1010.0,
         "Warning: filter 1: the cake liquid fraction asked (parameter 12), 0.9, cannot be "
         "reached: the feed's liquid is too little to wet its solids so far: the cake takes all "
         "of it and leaves with a liquid fraction of 0.00990099."},
        {"a cake of 0.3 from ample water", 1000, 1000, "2=2 8=0 12=0.3", 1000.0 * 0.3 / 0.7, 1000.0,
         0.3, nullptr},
        {"every solid to the filtrate", 1000, 1000, "2=2 8=1 12=0.3", 0.0, 0.0, -1.0,
         "Warning: filter 1: the cake liquid fraction asked (parameter 12), 0.3, is not reached: "
         "no solid reaches the cake, which does not form."},
        {"a filtering filter sized for its drop", 1000, 1000, "2=1 3=1 4=5 12=0.3",
         1000.0 * 0.3 / 0.7, 1000.0, 0.3, nullptr},
        // The centrifuge holds the cake to 0.9999 of the feed's liquid share, 0.0099: its cake
        // takes 1000 x 0.0099 / 0.9901 = 9.99899 kg/h of the 10.
        {"a centrifuge's cake of 0.9 its feed cannot wet", 10, 1000, "2=2 8=0 12=0.9",
         1000.0 * 0.0099 / 0.9901, 1000.0, 0.0099,
         "Warning: centrifuge 1: the cake liquid fraction asked (parameter 12), 0.9, cannot be "
         "reached: the feed's liquid is too little to wet its solids so far: the cake takes "
         "nearly all of it and leaves with a liquid fraction of 0.0099",
         "CFUG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream job;
        job << "components WATER NACL(S)\nsolids NACL(S)\n"
            << "stream 1 T 25C P 200kPa flows kg/h " << c.waterKg << ' ' << c.saltKg << '\n'
            << "unit 1 " << c.unit << " in 1 out 2 3 label F set " << c.set << '\n';
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        const SBUFFER filtrate = stream(2), cake = stream(3);
        const double cakeWater = cake.comp_flow[0] * WaterMw / LbPerKg;
        const double cakeSalt = cake.comp_flow[1] * SaltMw / LbPerKg;
        EXPECT_NEAR(cakeWater, c.cakeWaterKg, 1e-4 * c.waterKg);
        EXPECT_NEAR(cakeSalt, c.cakeSaltKg, 1e-4 * c.saltKg);
        EXPECT_NEAR(filtrate.comp_flow[0] * WaterMw / LbPerKg, c.waterKg - c.cakeWaterKg,
                    1e-4 * c.waterKg);
        // The report and UOPS.CSV print the fraction to 4 decimals.
        const double printed = csvCell(home, "Cake liquid fraction");
        if (c.printed < 0.0)
            EXPECT_TRUE(std::isnan(printed) || printed == 0.0) << printed;
        else
            EXPECT_NEAR(printed, c.printed, 6e-5);
        const std::string summary = jobFile(home, "ErrSum.Txt");
        if (c.warning)
            EXPECT_NE(summary.find(c.warning), std::string::npos) << summary;
        else
            EXPECT_EQ(summary.find("cake liquid fraction"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("equipment cost"), std::string::npos) << summary;
        EXPECT_EQ(jobFile(home, "HEAT.doc").find("EQUIPMENT COSTS"), std::string::npos);
    }
}

// A cyclone (high-efficiency body of 1 ft: inlet width b = 0.2 ft, inlet area 0.5 x 0.2 ft2, 5
// gas turns) rated on the standard grade-efficiency curve, fed 100 lbmol/h of nitrogen at 540 R
// (300 K) and 14.696 psia with terephthalic acid, whose crystal density is 1.522 g/cm3
// (95.015 lb/ft3, CRC Handbook). By hand: gas density P M / (R T) = 14.696 x 28.0134 /
// (10.7316 x 540) = 0.071041 lb/ft3; Q = 2801.34 / 0.071041 / 3600 = 10.9535 ft3/s; inlet
// velocity v = Q / 0.1 = 109.535 ft/s; nitrogen's viscosity at 300 K, 17.89 uPa s (published
// tables), 1.2022e-5 lb/(ft s). Lapple's cut size d50 = sqrt(9 mu b / (2 pi N v (rho_p -
// rho_g))) = sqrt(2.1639e-5 / 326716) = 8.1382e-6 ft = 2.4805 microns. The standard curve gives
// 0.81 at twice d50 times 1.02 (its point 2.04): a feed all in the class of 5.0602 microns is
// collected at 0.81. A solid of half that density would have its cut size 1.41 times larger
// (0.73 there), one of the liquid's volume no published density at all. NaCl(s) settles by the
// crystal density its data hold (2.165 g/cm3), with no word of a missing one.
TEST_F(SolidsTargetsJob, ACyclonesCutSizeStandsOnItsSolidsCrystalDensity)
{
    ASSERT_EQ(runProgramFresh("components nitrogen terephthalic_acid\nmodel SRK SRK\n"
                              "solids terephthalic_acid\nsizes 1 5.0602 50\n"
                              "stream 1 T 540 P 14.696 flows 100 0.05\n"
                              "psd 1 terephthalic_acid 0 1 0\n"
                              "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=0 9=1\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 19), 0.81, 0.005) << log;
    const SBUFFER dust = stream(3);
    EXPECT_NEAR(dust.comp_flow[1], 0.81 * 0.05, 0.005 * 0.05);
    std::string summary = jobFile(home, "ErrSum.Txt");
    EXPECT_EQ(summary.find("no solid density"), std::string::npos) << summary;

    ASSERT_EQ(runProgramFresh("components nitrogen NACL(S)\nmodel SRK SRK\n"
                              "solids NACL(S)\nsizes 1 5 50\n"
                              "stream 1 T 540 P 14.696 flows 100 0.05\n"
                              "psd 1 NACL(S) 0 1 0\n"
                              "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=0 9=1\n"),
              0)
        << log;
    summary = jobFile(home, "ErrSum.Txt");
    EXPECT_EQ(summary.find("no solid density"), std::string::npos) << summary;
}

// A cooling crystallizer held at its feed's 540 R without vapour (the reference temperature the
// operating one): one mole of magnesium sulphate (120.366) with k = 7 moles of water forms one of
// Epsom salt, MgSO4.7H2O (120.366 + 7 x 18.01528 = 246.47296; both salts the job's own
// components), the liquor saturated at 0.0225. The solute balance of McCabe, Smith and Harriott
// (the yield of a hydrate crystallizer), C = (m - w T) / (r - w) with the total mass T, the
// solute's mass m and its share r of the crystal, gives the crystal, and s = C / 246.47296 - 0.01
// lbmol/h formed. At one temperature throughout, no heat is sensible: the duty is s times the
// heat of crystallisation given, -6000 Btu/lbmol. Not given, the duty takes none. The printed
// streams carry the heat their components' enthalpies give, h per mole of crystal: the run names
// it, and the streams' change is s h, the duty's s x (-6000) and the rest, s (h + 6000), which
// the run names in the job's units beside a heat given.
TEST_F(SolidsTargetsJob, ACrystallizersDutyIsItsCrystalTimesTheHeatItTakes)
{
    constexpr double Water = 18.01528, Solute = 120.366, Crystal = Solute + 7.0 * Water;
    const double total = 100.0 * Water + 3.0 * Solute + 0.01 * Crystal;
    const double soluteMass = 3.0 * Solute + 0.01 * Solute;
    const double r = Solute / Crystal, w = 0.0225;
    const double s = (soluteMass - w * total) / (r - w) / Crystal - 0.01;
    const std::string unitLine =
        "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0 11=-1 12=2 13=-7 14=1 15=1 16=3 21=500 "
        "26=0.0225";
    const std::string job =
        "usercomponent MgSO4 mw 120.366 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
        "usercomponent MgSO4.7H2O mw 246.47296 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
        "components water MgSO4 MgSO4.7H2O\nmodel SRK SRK\n"
        "solids MgSO4.7H2O\nsizes 50 100 200\n"
        "stream 1 T 540 P 14.696 flows 100 3 0.01\n"
        "psd 1 MgSO4.7H2O 0.2 0.5 0.3\n";
    const std::string named = "lbmol/h of crystal formed, where its components' enthalpies (on "
                              "their heats of formation) give ";
    struct Case
    {
        const char* heat;
        double given; ///< parameter 9 [Btu/lbmol]
        double duty;  ///< by hand [Btu/h]
    };
    const Case cases[] = {{" 9=-6000", -6000.0, -6000.0 * s}, {"", 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heat);
        ASSERT_EQ(runProgramFresh(job + unitLine + c.heat + "\n"), 0) << log;
        EXPECT_NEAR(stream(3).comp_flow[2] - 0.01, s, 1e-4 * s);
        const double streams = double(stream(2).enthalpy) + stream(3).enthalpy - stream(1).enthalpy;
        EXPECT_NEAR(param(1, 4), c.duty, 1e-3 * 6000.0 * s + 1e-5 * std::fabs(streams));
        const std::string summary = jobFile(home, "ErrSum.Txt");
        const std::size_t at = summary.find(named);
        ASSERT_NE(at, std::string::npos) << summary;
        const double h = std::atof(summary.c_str() + at + named.size());
        EXPECT_NEAR(h * s, streams, 1e-3 * std::fabs(streams)) << summary;
        // Beside a heat given, the streams' change beyond the duty, in Btu/h.
        const std::string beyond = "less its inlets' are its duty plus ";
        const std::size_t plus = summary.find(beyond);
        ASSERT_EQ(plus != std::string::npos, c.given != 0.0) << summary;
        if (c.given != 0.0)
            EXPECT_NEAR(std::atof(summary.c_str() + plus + beyond.size()), streams - c.duty,
                        2e-3 * std::fabs(streams - c.duty))
                << summary;
    }
}

} // namespace solids_targets_job
