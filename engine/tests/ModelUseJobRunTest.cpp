// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What a run says of the models it uses, as a user's run has it (written by tavjob, run with
/// "VQ5 <job> /R"): the warnings name only states the run's streams have, the interaction
/// parameters the report prints are those the run used, with their source, and a model's
/// warnings agree with the job's own options.
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class ModelUseJobRun : public tav::test::ProgramJobRun
{
protected:
    std::string summary() const
    {
        std::string text;
        tav::readFile(folder + "/ErrSum.Txt", text);
        return text;
    }
    std::string report() const
    {
        std::string text;
        tav::readFile(folder + "/" + job + ".doc", text);
        return text;
    }
};

// Methane/hydrogen sulfide 20/80 at 200 K and 5 MPa is a liquid with a vapour (own
// Peng-Robinson flash with the printed k_ij 0.093: vapour fraction 0.0966), which a pump
// refuses. Its outlet, judged once after the pass at the state the pump's trial gave it (209.7 K
// and 40 MPa), is then printed "not calculated": the run's warnings say nothing of that state,
// while the warning on the feed's own state stays.
TEST_F(ModelUseJobRun, AFailedUnitsOutletIsWarnedOfNoState)
{
    writeJob("PUMPV", "job PUMPV\ncomponents methane \"hydrogen sulfide\"\nmodel PR PR\n"
                      "units SI temperature K pressure MPa\n"
                      "stream 1 T 200K P 5MPa flows kmol/h 20 80\n"
                      "unit 1 PUMP in 1 out 2 set 2=40MPa 4=1\n");
    ASSERT_EQ(run(), 1) << log;
    const std::string text = summary();
    EXPECT_NE(text.find("inlet stream 1 is vapour by a fraction of 0.0965"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Stream 2 (an outlet of unit 1)"), std::string::npos) << text;
    EXPECT_EQ(report().find("Stream 2 (an outlet of unit 1)"), std::string::npos);
    EXPECT_NE(text.find("Stream 1 lies there"), std::string::npos) << text;
}

// BWRS's generalised constants hold for non-polar components: a stream holding methanol (1.7
// debye) lies beyond its range, and an outlet a unit calculates is warned of by name. A unit
// that fails after its outlets were judged leaves them "not calculated": the state its trial
// gave them is no stream's, and neither the summary, the report nor UOPS.CSV names it (the feed,
// whose state the user gave, is warned of as the feed it is). The
// failures: a pump fed methane/methanol 10/90 at 20 C and 10 MPa, which is 5.1 % vapour; a
// compressor fed a gas (95/5 at 50 C, 2 MPa) and set to 1 MPa, below its inlet; a valve set
// from 10 to 20 MPa, above its inlet.
TEST_F(ModelUseJobRun, AFailedUnitsTrialOutletIsNamedInNoModelsRangeWarning)
{
    const std::string head = "components methane methanol\nmodel SRK BWRS\nunits SI\n";
    const std::string liquid = "stream 1 T 20C P 10MPa flows kmol/h 10 90\n";
    const struct
    {
        const char* name;
        std::string units;
    } failing[] = {
        {"PUMPF", liquid + "unit 1 PUMP in 1 out 2 set 2=30MPa 4=0.75\n"},
        {"COMPD", "stream 1 T 50C P 2MPa flows kmol/h 95 5\n"
                  "unit 1 COMP in 1 out 2 set 2=0 3=1MPa 5=0.75\n"},
        {"VALVU", liquid + "unit 1 VALV in 1 out 2 set 2=20MPa\n"},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\n" + head + c.units);
        EXPECT_EQ(run(), 1) << log;
        const std::string text = summary();
        EXPECT_NE(text.find("Error: unit 1 ("), std::string::npos) << text;
        EXPECT_NE(text.find("its outlets are not calculated"), std::string::npos) << text;
        std::string uops;
        tav::readFile(folder + "/UOPS.CSV", uops);
        // The feed's own state, which the run has, holds the methanol too: BWRS's words, where
        // said, name that feed and no other stream.
        const auto namesFeedOnly = [](const std::string& said) {
            const std::string words = "lies beyond the range of the enthalpy model BWRS";
            for (std::size_t at = said.find(words); at != std::string::npos;
                 at = said.find(words, at + 1)) {
                const std::size_t from = said.rfind("Warning: ", at);
                if (from == std::string::npos ||
                    said.compare(from, 39, "Warning: stream 1 (a feed of unit 1) at") != 0)
                    return false;
            }
            return true;
        };
        for (const std::string& said : {text, uops, log, report()}) {
            EXPECT_EQ(said.find("outlet of unit 1) at"), std::string::npos) << said;
            EXPECT_TRUE(namesFeedOnly(said)) << said;
        }
        EXPECT_NE(text.find("Warning: stream 1 (a feed of unit 1) at "), std::string::npos) << text;
    }
    // The same liquid let down to 5 MPa is calculated; so is the liquid compressed to 20 MPa
    // with its gas (at 31 C a gas of methane with 2 % of methanol, 0.6 % of the outlet: 86 K
    // above methane's critical temperature, dense as methane is there, some 150 kg/m3 by
    // P M / (Z R T) with Z = 0.84 at Tr = 1.6, Pr = 4.3, but a gas beside its liquid, which the
    // outlet prints it as). The model's end is warned of once a run: the feed, judged before the
    // outlets and beyond the same end by its methanol, is the stream it names, and the outlet
    // holding the same methanol is not named again.
    const struct
    {
        const char* name;
        const char* unit;
    } calculated[] = {
        {"VALVD", "unit 1 VALV in 1 out 2 set 2=5MPa\n"},
        {"COMPL", "unit 1 COMP in 1 out 2 set 2=0 3=20MPa 5=0.75\n"},
    };
    const std::string where = "Warning: stream 1 (a feed of unit 1) at 293.15 K and 10 MPa lies "
                              "beyond the range of the enthalpy model BWRS";
    for (const auto& c : calculated) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\n" + head + liquid + c.unit);
        EXPECT_EQ(run(), 0) << log;
        const std::string text = summary();
        EXPECT_NE(text.find(where), std::string::npos) << text;
        EXPECT_EQ(text.find("(an outlet of unit 1) at "), std::string::npos) << text;
        EXPECT_NE(text.find("by its polar component Methanol"), std::string::npos) << text;
        EXPECT_NE(report().find(where), std::string::npos);
    }
}

// The liquid density options add their components' pure-liquid volumes, made for liquids of
// like components. Water with a polar component packs closer: published densities of aqueous
// ammonia of 28.8 wt % (30 mol %) near 27 C, about 890 kg/m3 (CRC Handbook, 28 % at 20 C
// 898.0), and of 71.9 wt % (50 mol %) ethanol at 25 C, 865.5 kg/m3, lie 6 % and 3.5 % above
// what the sum of the pure liquids gives (the liquid volume's printed 836.5 and 836.0). Such a
// liquid is outside the model's range and each stream of it is warned once, naming the model;
// water with 2 mol % methanol (3.5 wt %, published 991 kg/m3 at 25 C) lies within it and is
// printed within 1 %, and benzene beside water (no dipole moment) is not judged. A job that keeps
// water in the model's liquid (`miscible`, `threephase`) is not told to set it apart.
TEST_F(ModelUseJobRun, AnAqueousLiquidOfPolarComponentsIsOutsideTheLiquidDensitysRange)
{
    struct Case
    {
        const char* name;
        const char* body;
        double published; ///< kg/m3 at the feed's state
        bool warned;
        const char* polar;
    };
    const Case cases[] = {
        {"NH3AQ",
         "components ammonia water\nmodel PR PR\nmiscible\n"
         "stream 1 T 300K P 2MPa flows kmol/h 30 70\nunit 1 PUMP in 1 out 2 set 2=30MPa 4=1\n",
         890.0, true, "Ammonia"},
        {"ETOHAQ",
         "components ethanol water\nmodel NRTL LATE\nmiscible\n"
         "stream 1 T 298.15K P 0.5MPa flows kmol/h 50 50\nunit 1 VALV in 1 out 2 set 2=0.4MPa\n",
         865.5, true, "Ethanol"},
        {"MEOHAQ",
         "components methanol water\nmodel NRTL LATE\n"
         "stream 1 T 298.15K P 0.5MPa flows kmol/h 2 98\nunit 1 VALV in 1 out 2 set 2=0.4MPa\n",
         991.0, false, nullptr},
        {"BENZAQ",
         "components benzene water\nmodel PR PR\nthreephase\n"
         "stream 1 T 300K P 0.5MPa flows kmol/h 50 50\nunit 1 VALV in 1 out 2 set 2=0.4MPa\n",
         0.0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name,
                 std::string("job ") + c.name + "\nunits SI temperature K pressure MPa\n" + c.body);
        ASSERT_EQ(run(), 0) << log;
        const std::string text = summary();
        EXPECT_EQ(text.find("needs the immiscible-water option"), std::string::npos) << text;
        const std::size_t at = text.find("Stream 1 at ");
        const bool warned =
            text.find("which pack closer than their pure liquids") != std::string::npos;
        EXPECT_EQ(warned, c.warned) << text;
        const double printed = tav::test::printedDensities(report(), "Actual dens kg/m3")[1];
        if (c.warned) {
            ASSERT_NE(at, std::string::npos) << text;
            const std::string line = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(line.find("liquid density model (library equation)"), std::string::npos)
                << line;
            EXPECT_NE(line.find(c.polar), std::string::npos) << line;
            // The density warned of is the one printed, and lies beyond the model's 2 %.
            char shown[32];
            std::snprintf(shown, sizeof shown, "liquid density %.5g kg/m3", printed);
            EXPECT_NE(line.find(shown), std::string::npos) << line << "\n" << shown;
            EXPECT_LT(printed, 0.98 * c.published);
            EXPECT_EQ(text.find("Stream 1 at ", at + 1), std::string::npos) << "once\n" << text;
        } else if (c.published > 0.0) {
            EXPECT_NEAR(printed, c.published, 0.01 * c.published);
        }
    }
}

// Methanol and n-hexane form two liquids below some 316 K (published upper critical solution
// temperature). The program's NRTL pair is fitted to vapour-liquid data and gives one liquid at
// 290 K: a three-phase job under it is warned, naming the model and the pair. A pair of the
// job's own (b12 = b21 = 870 K, alpha 0.2: tau 3 at 290 K) is not named, and splits the liquid
// as a hand NRTL does: by symmetry the two liquids are mirror images, x and 1 - x, where
// ln(x g1(x)) = ln((1 - x) g1(1 - x)), ln g1 = x2^2 (tau (G / (x1 + x2 G))^2 + tau G / (x2 + x1
// G)^2), G = exp(-0.6): x = 0.0108879 by bisection.
TEST_F(ModelUseJobRun, AThreePhaseJobIsWarnedOfActivityPairsWithoutLiquidLiquidData)
{
    const std::string body = "components methanol n-hexane\nmodel NRTL LATE\nthreephase\n"
                             "units SI temperature K pressure MPa\n"
                             "stream 1 T 290K P 0.101325MPa flows kmol/h 50 50\n"
                             "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=290K 4=0.101325MPa\n";
    const std::string named = "three phases: the NRTL pair Methanol and N-hexane has no "
                              "liquid-liquid data";
    writeJob("MEHXP", "job MEHXP\n" + body);
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NE(summary().find(named), std::string::npos) << summary();

    writeJob("MEHXU", "job MEHXU\n" + body + "nrtl methanol n-hexane 870 870 0.2\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(summary().find(named), std::string::npos) << summary();
    const auto s = streams();
    ASSERT_TRUE(s.count(3) && s.count(4));
    const SBUFFER& hexane = s.at(3);
    const SBUFFER& methanol = s.at(4);
    ASSERT_GT(hexane.total_flow, 0.0f);
    ASSERT_GT(methanol.total_flow, 0.0f);
    EXPECT_NEAR(hexane.comp_flow[0] / hexane.total_flow, 0.0108879, 2e-5);
    EXPECT_NEAR(methanol.comp_flow[1] / methanol.total_flow, 0.0108879, 2e-5);
}

// 1-butanol and water form two liquids at 25 C: published, 7.3 % butanol by mass in the water
// liquid and 20 % water by mass in the butanol liquid, that is by hand (molar masses 74.12 and
// 18.015) 0.0730/74.12 / (0.0730/74.12 + 0.927/18.015) = 0.0188 and 0.80/74.12 / (0.80/74.12 +
// 0.20/18.015) = 0.493 butanol. The program's NRTL and UNIQUAC pairs are fitted to vapour-liquid
// data and put the water liquid's butanol far below (NRTL 0.1393/25.1951 = 0.0055, by an NRTL
// solve of its own on the pair 253.64/1325.3 K, alpha 0.4447): a decanter's two liquids on them
// are warned of, naming the outlets, the pair and the split printed; so are those of UNIFAC's
// vapour-liquid groups, and the three-phase flash's one liquid outlet that the model splits. The
// liquid-liquid groups (UNFL) are fitted to such data and give 0.0185 there, and the job's own
// pair b12 = -321.007 K, b21 = 1534.013 K, alpha 0.2, fitted by hand to the two published
// liquids (ln x1 g1 and ln x2 g2 equal at 0.0188 and 0.49 butanol, 298.15 K, by Newton's method),
// gives them back: neither is warned of. Ethanol and water stay one liquid and are not warned of.
TEST_F(ModelUseJobRun, TwoLiquidsOnAPairOfVapourLiquidDataAreWarnedOf)
{
    struct Case
    {
        const char* name;
        const char* model;
        const char* components;
        const char* extra;
        bool flash;                // the three-phase flash drum, its two liquids one outlet
        const char* named;         // the words of the warning, nullptr for none
        double waterLiquidButanol; // published or hand-fitted, 0 where not checked
        double tolerance;
    };
    const Case cases[] = {
        {"BWNRTL", "NRTL LATE", "1-butanol water", "", false,
         "streams 3 and 4 (outlets of unit 1 (DEC)) at 298.15 K and 0.101325 MPa split two "
         "liquids beyond the range of the K-value model NRTL",
         0.0, 0.0},
        {"BWUNIQ", "UNIQ LATE", "1-butanol water", "", false,
         "split two liquids beyond the range of the K-value model UNIQ (UNIQUAC)", 0.0, 0.0},
        {"BWUNIF", "UNIF LATE", "1-butanol water", "", false,
         "split two liquids beyond the range of the K-value model UNIF (UNIFAC)", 0.0, 0.0},
        {"BWFLAS", "NRTL LATE", "1-butanol water", "threephase\n", true,
         "stream 3 (an outlet of unit 1 (DEC)) at 298.15 K and 0.101325 MPa splits two liquids "
         "beyond the range of the K-value model NRTL",
         0.0, 0.0},
        {"BWUNFL", "UNFL LATE", "1-butanol water", "", false, nullptr, 0.0188, 0.0015},
        {"BWOWN", "NRTL LATE", "1-butanol water", "nrtl 1-butanol water -321.007 1534.013 0.2\n",
         false, nullptr, 0.0188, 2e-4},
        {"ETWNRTL", "NRTL LATE", "ethanol water", "", false, nullptr, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string unit =
            c.flash ? "unit 1 FLAS in 1 out 2 3 label DEC set 2=2 3=298.15K 4=0.101325MPa\n"
                    : "unit 1 LLVF in 1 out 2 3 4 label DEC set 2=1 3=298.15K 4=0.101325MPa\n";
        writeJob(c.name, std::string("job ") + c.name + "\ncomponents " + c.components +
                             "\nmodel " + c.model + "\n" + c.extra +
                             "units SI temperature K pressure MPa\n"
                             "stream 1 T 298.15K P 0.101325MPa flows kmol/h 30 70\n" +
                             unit);
        ASSERT_EQ(run(), 0) << log;
        const std::string text = summary();
        const bool warned = text.find("two liquids beyond the range") != std::string::npos;
        EXPECT_EQ(warned, c.named != nullptr) << text;
        if (c.named) {
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
            EXPECT_NE(text.find("by its pair 1-butanol and Water"), std::string::npos) << text;
            EXPECT_NE(text.find("its values are kept."), std::string::npos) << text;
            // Once a run for the unit and pair, though every pass judges the outlets.
            EXPECT_EQ(text.find("two liquids beyond", text.find("two liquids beyond") + 1),
                      std::string::npos)
                << text;
        }
        const auto s = streams();
        if (c.flash) {
            ASSERT_TRUE(s.count(3));
            EXPECT_NE(text.find("its liquid, a mole fraction of 0.3 of 1-butanol and 0.7 of "
                                "Water, is two liquids by the model"),
                      std::string::npos)
                << text;
            continue;
        }
        ASSERT_TRUE(s.count(3) && s.count(4));
        const SBUFFER& water = s.at(3).comp_flow[1] > s.at(4).comp_flow[1] &&
                                       s.at(3).comp_flow[0] < s.at(3).comp_flow[1] * 0.5f
                                   ? s.at(3)
                                   : s.at(4);
        if (!(water.total_flow > 0.0f))
            continue;
        const double printed = water.comp_flow[0] / water.total_flow;
        if (c.waterLiquidButanol > 0.0)
            EXPECT_NEAR(printed, c.waterLiquidButanol, c.tolerance);
        if (std::string(c.name) == "BWNRTL") {
            // The warning quotes the split printed, a third of the published 0.0188.
            char quoted[64];
            std::snprintf(quoted, sizeof quoted, "stream 4 %.3g and", printed);
            EXPECT_NE(text.find(quoted), std::string::npos) << quoted << "\n" << text;
            EXPECT_NEAR(printed, 0.00553, 5e-5);
            EXPECT_LT(printed, 0.0188 / 3.0);
        }
    }
}

// The report's interaction-parameter table is what the run used, each pair with its source.
// Benzene/water under Peng-Robinson with the three-phase option takes the databank's k_ij 0.5;
// the job's own `kij benzene water 0.0` replaces it and is printed, a zero included, and the
// split then holds 0.0507 water in the benzene liquid (an independent Peng-Robinson flash with
// k_ij 0 at 300 K and 0.5 MPa; with k_ij 0.5 it holds some 3e-4). An NRTL pair of the job's own
// with alpha 0.2 is printed as used, its tau = A / T by the table's heading.
TEST_F(ModelUseJobRun, TheInteractionParametersPrintedAreThoseUsedWithTheirSource)
{
    const std::string body = "components benzene water\nmodel PR PR\nthreephase\n"
                             "units SI temperature K pressure MPa\n"
                             "stream 1 T 300K P 0.5MPa flows kmol/h 50 50\n"
                             "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=300K 4=0.5MPa\n";
    const auto waterInBenzene = [&] {
        const auto s = streams();
        const SBUFFER& benzene = s.at(3).comp_flow[0] > s.at(4).comp_flow[0] ? s.at(3) : s.at(4);
        return double(benzene.comp_flow[1] / benzene.total_flow);
    };
    writeJob("BZWDB", "job BZWDB\n" + body);
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NE(report().find("    1,    2,         0.5,           0,           0,databank"),
              std::string::npos)
        << report();
    EXPECT_LT(waterInBenzene(), 1e-3);

    writeJob("BZWOWN", "job BZWOWN\n" + body + "kij benzene water 0.0\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NE(report().find("    1,    2,           0,           0,           0,job's own"),
              std::string::npos)
        << report();
    EXPECT_NE(report().find("The pairs not listed take k_ij = 0."), std::string::npos);
    EXPECT_NEAR(waterInBenzene(), 0.0507, 0.0015);

    writeJob("NRTLOWN", "job NRTLOWN\ncomponents methanol n-hexane\nmodel NRTL LATE\n"
                        "stream 1 T 340K P 0.101325MPa flows kmol/h 50 50\n"
                        "unit 1 VALV in 1 out 2 set 2=0.101325MPa\n"
                        "nrtl methanol n-hexane 870 870 0.2\n");
    run();
    EXPECT_NE(report().find("NRTL: tau_ij = A_ij/T + C_ij"), std::string::npos) << report();
    EXPECT_NE(report().find("1,2,870,870,0.2,0,0,0,0,0,0"), std::string::npos) << report();
}

// A feed's state is the job's own, and its first unit reads its enthalpy and K-values there: it
// is judged against the job's models as the outlets are, named as the feed of that unit. Water
// at 600 F and 1000 psia (588.706 K and 6.89476 MPa by hand: (600 + 459.67) / 1.8, 1000 x
// 6.894757e-3) lies above the 1 MPa that the ideal K-values and the latent heats hold to, while
// its let-down to 1 atm lies within them and is not warned of. Methane at 900 K is at a reduced
// temperature of 4.72 (its critical temperature 190.56 K), above Lee-Kesler's 4, though the same
// gas cooled to 300 K (1.57) is within. Water at 300 F and 50 psia (0.345 MPa) is within both,
// and a feed of no flow is not judged at all, whatever its pressure.
TEST_F(ModelUseJobRun, AFeedBeyondAModelsRangeIsWarnedOfAsAFeed)
{
    const struct
    {
        const char* name;
        const char* body;
        std::vector<std::string> warned; ///< each once in the summary; none: no range warning
    } cases[] = {
        {"LT1",
         "components water\nmodel VAP LATE\nstream 1 T 600F P 1000psia flows lbmol/h 100\n"
         "unit 1 VALV in 1 out 2 set 2=14.696psia\n",
         {"Warning: stream 1 (a feed of unit 1) at 588.706 K and 6.89476 MPa lies beyond the "
          "range of the K-value model VAP (ideal K-values)",
          "Warning: stream 1 (a feed of unit 1) at 588.706 K and 6.89476 MPa lies beyond the "
          "range of the enthalpy model LATE (latent heats)"}},
        // A dynamic run judges its feeds as its steps' outlets are.
        {"LTDYN",
         "components water\nmodel VAP LATE\nstream 1 T 600F P 1000psia flows lbmol/h 100\n"
         "unit 1 VALV in 1 out 2 set 2=14.696psia\ndynamic\nsegment 10 step 5\n",
         {"Warning: stream 1 (a feed of unit 1) at 588.706 K and 6.89476 MPa lies beyond the "
          "range of the K-value model VAP (ideal K-values)"}},
        {"LKHOT",
         "components methane\nmodel PR LEEK\nunits SI temperature K pressure MPa\n"
         "stream 1 T 900K P 0.5MPa flows kmol/h 100\n"
         "unit 1 HTXR in 1 out 2 set 2=20 4=540\n",
         {"Warning: stream 1 (a feed of unit 1) at 900 K and 0.5 MPa lies beyond the range of "
          "the enthalpy model LEEK (Lee-Kesler)"}},
        {"LTIN",
         "components water\nmodel VAP LATE\nstream 1 T 300F P 50psia flows lbmol/h 100\n"
         "unit 1 VALV in 1 out 2 set 2=14.696psia\n",
         {}},
        {"LTNOFLOW",
         "components water\nmodel VAP LATE\nstream 1 T 600F P 1000psia flows lbmol/h 0\n"
         "stream 2 T 300F P 50psia flows lbmol/h 100\n"
         "unit 1 MIXE in 1 2 out 3\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.name, std::string("job ") + c.name + "\n" + c.body);
        ASSERT_EQ(run(), 0) << log;
        const std::string text = summary();
        for (const std::string& words : c.warned) {
            const std::size_t at = text.find(words);
            ASSERT_NE(at, std::string::npos) << words << "\n" << text;
            EXPECT_EQ(text.find(words, at + 1), std::string::npos) << "once\n" << text;
            EXPECT_NE(report().find(words), std::string::npos) << words;
        }
        EXPECT_EQ(text.find("(an outlet of unit 1)"), std::string::npos) << text;
        if (c.warned.empty())
            EXPECT_EQ(text.find("lies beyond the range of the"), std::string::npos) << text;
    }
}

// A brine feed beyond the electrolyte method's 0 to 110 C (a 3 mol/kg NaCl brine at 150 C and
// 1 MPa, where it is liquid: pure water boils at 179.9 C there) stops its unit as an outlet
// there would: the unit fails by name, naming the feed, and its outlets are not calculated,
// though the brine it is cooled to (25 C) would lie within the range.
TEST_F(ModelUseJobRun, AFeedBeyondAnEndThatStopsFailsItsUnit)
{
    home.writeFile("BRINE.ele", "0 2 1\n1023\n3\n1005 -1\n1002 1\n1003 1\n3\n1023 -1\n1021 1\n"
                                "1022 1\n140.932 -13445.9 -22.4773 0 0\n3.6285 0 0 0 0\n0\n");
    writeJob("BRHOT", "job BRHOT\ncomponents 62 1023\nmodel SRK SRK\n"
                      "species 1005 1002 1003 1021 1022 1023\n"
                      "ele BRINE.ele electrolyteflash\n"
                      "stream 1 T 423.15K P 1MPa flows 5550.837 300\n"
                      "unit 1 FLAS in 1 out 2 3 set 2=4 3=0 4=298.15K\n");
    EXPECT_NE(run(), 0) << log;
    EXPECT_NE(log.find("Error: stream 1 (a feed of unit 1) at 423.15 K and 1 MPa lies beyond "
                       "the range of the electrolyte model Pitzer (273.15 to 383.15 K; "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("; its outlets are not calculated."), std::string::npos) << log;
    const auto s = streams();
    EXPECT_TRUE(streamNotCalculated(s.at(2)));
    EXPECT_TRUE(streamNotCalculated(s.at(3)));
}

} // namespace
