// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drums of jobs whose water the flashes set apart (free water), judged by the second law and by
/// the phase of their outlets, as a user's run has them: jobs written by tavjob, run with
/// "VQ5 <job> /R".
///
/// A drum that cools a gas of methane, steam and n-decane from 482 F to 470 F at 600 psia, the
/// decane condensing, was refused by the second law: the entropies of the phases, whose water
/// comes from the steam tables apart from the equation's mixture, give a component condensing at
/// the flash's equilibrium another chemical potential in the liquid than in the vapour, and so
/// fell short of the heat over T by some 2.9 Btu/(h R). A dense carbon dioxide over free water
/// above its critical point, printed as the dense phase at the liquid end of its vapour fraction,
/// was refused as a "liquid" the flash finds all vapour.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace free_water_entropy {

/// The molar gas constant [Btu/(lbmol R)].
constexpr double R = 1.98588;

class FreeWaterEntropyRun : public tav::test::ProgramJobRun
{
protected:
    /// Writes and runs a one-drum job (mode 2: temperature and pressure given); its exit status.
    int runDrum(const std::string& name,
                const std::string& components,
                const std::string& option,
                const std::string& feed,
                const std::string& outlets,
                const std::string& state)
    {
        writeJob(name, "job " + name + "\ncomponents " + components + "\nmodel PR PR\n" + option +
                           "\nstream 1 " + feed + "\nunit 1 FLAS in 1 out " + outlets +
                           " set 2=2 " + state + "\n");
        return run();
    }

    /// The duty [Btu/h] the drum prints: its outlets' enthalpy less its feed's.
    double duty(int outlets)
    {
        const auto s = streams();
        double h = -double(s.at(1).enthalpy);
        for (short k = 2; k < 2 + outlets; ++k)
            h += double(s.at(k).enthalpy);
        return h;
    }
};

// Each gas is cooled between two states of one pressure 10 to 12 F apart, and the outlet of that
// drum heated back: both drums run. Between equilibrium states at one pressure the entropy
// changes by the integral of dQ / T, within the duty over the hotter and over the colder
// temperature; the heated drum's change is the cooled one's reversed, so the two drums stand only
// where the entropies the second law is judged by land within that window, whose width the
// duty Q and the temperatures give by hand: |Q| (1/T_cold - 1/T_hot) = 50910 Btu/h x (1/929.67 -
// 1/941.67) = 0.70 Btu/(h R) for the first gas (R = F + 459.67), some 0.6 for the others, where
// the entropies of the phases fell 2.5 to 3 Btu/(h R) short of the cooled drum's window. The
// heated drum's duty is the cooled one's reversed, within 0.5 % (the same two states); the
// vapour holds the decane its vapour pressure gives: 64.8 psia at 470 F by the corresponding
// states of Ambrose and Walton (Tc 617.7 K, Pc 21.1 bar, omega 0.492), over the liquid's 0.87
// decane, 0.094 of 600 psia, raised by the compressed gas some 1.5 to 2.5 times (0.14 to 0.24).
// The same gas with less steam (60 per cent of methane) condenses its decane the same way.
TEST_F(FreeWaterEntropyRun, CooledAndHeatedAcrossTheirCondensationStand)
{
    struct Case
    {
        const char* components;
        const char* option;
        const char* flows;
        const char* hot;  ///< F
        const char* cold; ///< F
        const char* psia;
        double qMin, qMax; ///< the cooled drum's |duty| by hand bounds [Btu/h]
    };
    // The duties by hand: the gas's heat capacity (ideal gas at 476 F: methane 11.3, steam 8.9,
    // n-decane 81 Btu/(lbmol F), within 15 %) over the 12 F, and the latent heat of the decane
    // condensed (12000 Btu/lbmol at 470 F, Watson from 38.75 kJ/mol at 25 C), 2 to 2.5 lbmol/h.
    const Case cases[] = {
        {"methane water n-decane", "threephase freewater", "20 60 20", "482F", "470F", "600psia",
         40000.0, 62000.0},
        {"methane water n-decane", "threephase freewater", "20 60 20", "460F", "450F", "600psia",
         40000.0, 65000.0},
        {"methane water n-decane", "", "20 60 20", "460F", "450F", "600psia", 30000.0, 55000.0},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string where = std::string(c.components) + " " + c.option + " " + c.hot +
                                  " -> " + c.cold + " at " + c.psia;
        const std::string cold = std::string("3=") + c.cold + " 4=" + c.psia;
        const std::string name = "FWSC" + std::to_string(k++);
        ASSERT_EQ(runDrum(name, c.components, c.option,
                          std::string("T ") + c.hot + " P " + c.psia + " flows lbmol/h " + c.flows,
                          "2 3 4", cold),
                  0)
            << where << "\n"
            << log;
        const auto s = streams();
        const double cooled = duty(3);
        EXPECT_GT(-cooled, c.qMin) << where;
        EXPECT_LT(-cooled, c.qMax) << where;
        // Condensed: the decane-rich liquid, and decane in the gas as its vapour pressure gives.
        const double liquid = s.at(3).total_flow + s.at(4).total_flow - s.at(4).comp_flow[1];
        EXPECT_GT(liquid, 1.0) << where;
        EXPECT_GT(s.at(2).comp_flow[2] / s.at(2).total_flow, 0.12) << where;
        EXPECT_LT(s.at(2).comp_flow[2] / s.at(2).total_flow, 0.26) << where;
        // The same gas from the cold state heated back to the hot one.
        const std::string hot = std::string("3=") + c.hot + " 4=" + c.psia;
        ASSERT_EQ(runDrum(name + "H", c.components, c.option,
                          std::string("T ") + c.cold + " P " + c.psia + " flows lbmol/h " + c.flows,
                          "2 3 4", hot),
                  0)
            << where << " heated\n"
            << log;
        EXPECT_NEAR(duty(3), -cooled, 5e-3 * std::fabs(cooled)) << where;
    }
}

// The second law still refuses a real loss of entropy: the first gas cooled to 470 F at 660
// psia, 10 % above its feed's 600 psia, with no machine to raise it. The gas of some 97 lbmol/h
// then loses R ln(660/600) = 0.189 Btu/(lbmol R) beyond the heat over T, some 18 Btu/(h R), far
// beyond the phases' own miss of their equilibrium (3 Btu/(h R)): the drum fails by name under
// the three-phase option and under free water alone, its outlets not calculated, the printed
// change at least half that loss below the least the duty allows.
TEST_F(FreeWaterEntropyRun, ARiseWithNoMachineIsStillRefused)
{
    const double loss = 97.0 * R * std::log(660.0 / 600.0);
    ASSERT_NEAR(loss, 18.4, 0.1);
    int k = 0;
    for (const char* option : {"threephase freewater", ""}) {
        EXPECT_EQ(runDrum("FWRISE" + std::to_string(k++), "methane water n-decane", option,
                          "T 482F P 600psia flows lbmol/h 20 60 20", "2 3 4", "3=470F 4=660psia"),
                  1)
            << option << "\n"
            << log;
        const std::string key = "second law: the entropy of its streams changes by ";
        const std::size_t at = log.find(key);
        ASSERT_NE(at, std::string::npos) << option << "\n" << log;
        const double change = std::atof(log.c_str() + at + key.size());
        const std::string bound = "changes it by at least ";
        const std::size_t b = log.find(bound, at);
        ASSERT_NE(b, std::string::npos) << log;
        const double least = std::atof(log.c_str() + b + bound.size());
        EXPECT_LT(change, least - 0.5 * loss) << option << "\n" << log;
        EXPECT_TRUE(streamNotCalculated(streams().at(2))) << option;
    }
}

// Carbon dioxide at 50 C (581.67 R) and 2000 psia is beyond its critical point (304.13 K, 73.77
// bar: 547.43 R, 1070 psia): over free water it is one dense phase, printed at the liquid end of
// its vapour fraction in the report's dense-phase section, as the same fluid is without water
// or without free water. The drum runs: all the carbon dioxide by the lighter liquid's outlet,
// of a liquid's density (more than twice the ideal gas's, P M / (R T) = 14.1 lb/ft3 at 44.01
// lb/lbmol), and the free water by its own outlet, nearly all the feed's 10 lbmol/h of water
// (the dense phase holds at most some 1 % of water: 1 lbmol/h).
TEST_F(FreeWaterEntropyRun, DenseCarbonDioxideOverFreeWaterIsOneDensePhase)
{
    const double idealGas = 2000.0 * 44.01 / (10.7316 * 581.67);
    ASSERT_NEAR(idealGas, 14.1, 0.05);
    ASSERT_EQ(runDrum("FWCO2", "water carbon_dioxide", "threephase freewater",
                      "T 122F P 2000psia flows lbmol/h 10 100", "2 3 4", "3=122F 4=2000psia"),
              0)
        << log;
    const auto s = streams();
    const SBUFFER& dense = s.at(3);
    EXPECT_EQ(s.at(2).total_flow, 0.0f);
    EXPECT_EQ(dense.vapor_fraction, 0.0f);
    EXPECT_NEAR(dense.comp_flow[1], 100.0, 0.1);
    EXPECT_GT(s.at(4).comp_flow[0], 8.9f);
    EXPECT_GT(s.at(4).comp_flow[0], 0.99f * s.at(4).total_flow);
    // The report's stream table gives the dense carbon dioxide its dense phase's columns, and
    // the free water none.
    std::string table;
    ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", table));
    // A cell holding a comma is quoted ("Std. vapor volume at 60 F, 1 atm scfh").
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                out.emplace_back();
            else if (ch != '\r')
                out.back() += ch;
        }
        return out;
    };
    std::istringstream lines(table);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const std::vector<std::string> header = cells(line);
    std::size_t flow = 0, density = 0;
    for (std::size_t k = 0; k < header.size(); ++k) {
        if (header[k] == "Dense phase only: Molar flow lbmol/h")
            flow = k;
        if (header[k] == "Overall: Actual dens lb/ft3")
            density = k;
    }
    ASSERT_GT(flow, 0u) << line;
    ASSERT_GT(density, 0u) << line;
    int rows = 0;
    while (std::getline(lines, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() <= std::max(flow, density) || row[0] != "Stream Properties")
            continue;
        if (row[1] == "3") {
            ++rows;
            EXPECT_NEAR(std::atof(row[flow].c_str()), dense.total_flow, 1e-3) << line;
            EXPECT_GT(std::atof(row[density].c_str()), 2.0 * idealGas) << line;
            EXPECT_LT(std::atof(row[density].c_str()), 62.4) << line;
        } else if (row[1] == "4") {
            ++rows;
            EXPECT_TRUE(row[flow].empty()) << line;
        }
    }
    EXPECT_EQ(rows, 2);
}

} // namespace free_water_entropy
