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
/// fell short of the heat over T by some 2.9 Btu/(h R).
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"
#include "testing/AmbroseWalton.h"
#include "testing/If97Region1.h"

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

/// Water's saturation pressure [psia] at T [R] by the saturation line of IAPWS-IF97.
double waterSaturation(double tR)
{
    return tav::test::if97r1::saturationMPa(tR / 1.8) * 145.0377;
}

/// n-Decane's vapour pressure [psia] at T [R] by the corresponding states of Ambrose and Walton:
/// Tc 617.7 K, Pc 21.1 bar, omega 0.492.
double decaneSaturation(double tR)
{
    return tav::test::ambroseWaltonPsia({617.7, 21.1, 0.492}, tR);
}

/// Toluene's vapour pressure [psia] at T [R] by its Antoine equation (log10 mmHg = 6.95464 -
/// 1344.8 / (219.482 + t C), 6 to 137 C).
double tolueneSaturation(double tR)
{
    const double c = tR / 1.8 - 273.15;
    return std::pow(10.0, 6.95464 - 1344.8 / (219.482 + c)) / 51.71493;
}

// Each gas is cooled between two states of one pressure 8 to 12 F apart, something condensing,
// and heated back from the colder: both drums run. Between equilibrium states at one pressure
// the entropy changes by the integral of dQ / T, within the duty over the hotter and over the
// colder temperature; the heated drum's change is the cooled one's reversed, so the two drums
// stand only where the entropies the second law is judged by land within that window, whose
// width the duty Q and the temperatures give by hand: |Q| (1/T_cold - 1/T_hot) = 50910 Btu/h x
// (1/929.67 - 1/941.67) = 0.70 Btu/(h R) for the first gas (R = F + 459.67), where its phases'
// entropies fell 2.9 Btu/(h R) short of the cooled drum's window. The heated drum's duty is the
// cooled one's reversed, within 0.5 % (the same two states). The colder state's vapour is held
// against outside values: the n-decane over its liquid at its vapour pressure (Ambrose and
// Walton) times its mole fraction there, raised by the compressed gas of methane and steam 1.4
// to 2.6 times; the water over free water at its saturation pressure (IAPWS-IF97) over the
// pressure at one atmosphere (within 2 %), and by the published water contents of a natural
// gas (Bukacek: y = p_s / P + B / 47484, log10 B = 6.69449 - 3083.87 / (T - 0.07), T in R)
// at 1000 psia (within 4 %); toluene over its liquid at its Antoine vapour pressure (within 4
// %). Water and n-hexane cooled below their three-phase temperature at one atmosphere (61.6 C,
// 142.9 F) end as two liquids with no vapour. The first gas's duty by hand: its heat capacity
// (ideal gas at 476 F: methane 11.3, steam 8.9, n-decane 81 Btu/(lbmol F), within 15 %) over 12
// F and the latent heat of the 2 to 2.5 lbmol/h of decane condensed (12000 Btu/lbmol at 470 F,
// Watson from 38.75 kJ/mol at 25 C): 40000 to 62000 Btu/h.
TEST_F(FreeWaterEntropyRun, CooledAndHeatedAcrossTheirCondensationStand)
{
    enum class Check
    {
        Decane,        ///< n-decane in the gas over its liquid
        WaterAtOneAtm, ///< water in the gas over free water, Psat / P
        WaterInGas,    ///< water in a compressed gas over free water, Bukacek
        Toluene,       ///< toluene in the gas over its liquid
        NoVapour,      ///< two liquids below their three-phase temperature
    };
    struct Case
    {
        const char* components;
        const char* option;
        const char* flows;
        double hot, cold; ///< F
        double psia;
        Check check;
        int component; ///< the one checked in the gas
    };
    const Case cases[] = {
        {"methane water n-decane", "threephase freewater", "20 60 20", 482, 470, 600, Check::Decane,
         2},
        {"methane water n-decane", "threephase freewater", "20 60 20", 460, 450, 600, Check::Decane,
         2},
        {"methane water n-decane", "", "20 60 20", 460, 450, 600, Check::Decane, 2},
        {"water n-hexane", "threephase freewater", "50 50", 175, 165, 14.696, Check::WaterAtOneAtm,
         0},
        {"water n-hexane", "threephase freewater", "50 50", 150, 140, 14.696, Check::NoVapour, 0},
        {"water toluene", "threephase freewater", "50 50", 195, 187, 14.696, Check::Toluene, 1},
        {"methane water", "threephase freewater", "50 50", 440, 430, 1000, Check::WaterInGas, 1},
    };
    int k = 0;
    for (const Case& c : cases) {
        std::ostringstream where;
        where << c.components << " " << c.option << " " << c.hot << " -> " << c.cold << " F at "
              << c.psia << " psia";
        const auto state = [&](double F) {
            std::ostringstream o;
            o << "3=" << F << "F 4=" << c.psia << "psia";
            return o.str();
        };
        const auto feed = [&](double F) {
            std::ostringstream o;
            o << "T " << F << "F P " << c.psia << "psia flows lbmol/h " << c.flows;
            return o.str();
        };
        const std::string name = "FWSC" + std::to_string(k++);
        ASSERT_EQ(runDrum(name, c.components, c.option, feed(c.hot), "2 3 4", state(c.cold)), 0)
            << where.str() << "\n"
            << log;
        const auto s = streams();
        const double cooled = duty(3);
        EXPECT_LT(cooled, 0.0) << where.str();
        if (k == 1) {
            EXPECT_GT(-cooled, 40000.0) << where.str();
            EXPECT_LT(-cooled, 62000.0) << where.str();
        }
        const SBUFFER& gas = s.at(2);
        const double T = c.cold + 459.67;
        const double y = gas.total_flow > 0.0f ? gas.comp_flow[c.component] / gas.total_flow : 0.0;
        switch (c.check) {
        case Check::Decane: {
            const SBUFFER& oil = s.at(3);
            ASSERT_GT(oil.total_flow, 1.0f) << where.str();
            const double ideal =
                oil.comp_flow[c.component] / oil.total_flow * decaneSaturation(T) / c.psia;
            EXPECT_GT(y / ideal, 1.4) << where.str() << " y " << y << " ideal " << ideal;
            EXPECT_LT(y / ideal, 2.6) << where.str() << " y " << y << " ideal " << ideal;
            break;
        }
        case Check::WaterAtOneAtm:
            EXPECT_NEAR(y, waterSaturation(T) / c.psia, 0.02 * waterSaturation(T) / c.psia)
                << where.str();
            break;
        case Check::WaterInGas: {
            const double bukacek = waterSaturation(T) / c.psia +
                                   std::pow(10.0, 6.69449 - 3083.87 / (T - 0.07)) / 47484.0;
            EXPECT_NEAR(y, bukacek, 0.04 * bukacek) << where.str();
            break;
        }
        case Check::Toluene:
            EXPECT_NEAR(y, tolueneSaturation(T) / c.psia, 0.04 * tolueneSaturation(T) / c.psia)
                << where.str();
            break;
        case Check::NoVapour:
            EXPECT_LT(gas.total_flow, 1e-3f) << where.str();
            break;
        }
        // The same gas from the colder state heated back to the hotter one.
        ASSERT_EQ(runDrum(name + "H", c.components, c.option, feed(c.cold), "2 3 4", state(c.hot)),
                  0)
            << where.str() << " heated\n"
            << log;
        EXPECT_NEAR(duty(3), -cooled, 5e-3 * std::fabs(cooled)) << where.str();
    }
}

// The second law still refuses a real loss of entropy: the first gas cooled to 470 F at 660
// psia, 10 % above its feed's 600 psia, with no machine to raise it. The gas of some 97 lbmol/h
// then loses R ln(660/600) = 0.189 Btu/(lbmol R) beyond the heat over T, some 18 Btu/(h R), far
// beyond the phases' own miss of their equilibrium (3 Btu/(h R)): the drum fails by name under
// the three-phase option and under free water alone, its outlets not calculated; the second law
// prints a change at least half that loss below the least the duty allows (under free water
// alone the outlet-phase judge may refuse the drum's liquid first).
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
        // Under free water alone the drum's liquid, flashed by itself at 660 psia, is found
        // partly vapour: the outlet-phase judge refuses the drum by name before the second law
        // is asked.
        if (*option == '\0' && at == std::string::npos) {
            EXPECT_NE(log.find("unit 1 (FLAS) breaks the invariant of its type: outlet phase: "
                               "outlet stream 3 is printed all liquid"),
                      std::string::npos)
                << log;
            EXPECT_TRUE(streamNotCalculated(streams().at(2))) << option;
            continue;
        }
        // The second law may refuse the rise itself, by name, before it weighs the entropies
        // (the three-phase drum's liquid holding the water the equation gives it).
        if (at == std::string::npos &&
            log.find("second law: outlet stream 2 leaves at 660 psia, above inlet stream 1's 600 "
                     "psia, which joins it, with no machine") != std::string::npos) {
            EXPECT_TRUE(streamNotCalculated(streams().at(2))) << option;
            continue;
        }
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
// bar: 547.43 R, 1070 psia): over free water it is one dense phase holding some 0.5 % of water,
// the water beside it some 2 % of carbon dioxide (Spycher, Pruess and Ennis-King, 2003, at 50 C
// and 140 bar). The free-water flash takes the dry phase's fugacity from its K-values, which for
// one phase above its critical point dissolve nothing of it in the water and twice the water in
// it: the drum refuses that state by name, its outlets not calculated, rather than print it.
TEST_F(FreeWaterEntropyRun, DenseCarbonDioxideOverFreeWaterIsRefusedByName)
{
    EXPECT_NE(runDrum("FWCO2", "water carbon_dioxide", "threephase freewater",
                      "T 122F P 2000psia flows lbmol/h 10 100", "2 3 4", "3=122F 4=2000psia"),
              0)
        << log;
    EXPECT_NE(log.find("unit 1 (FLAS)"), std::string::npos) << log;
    const auto s = streams();
    for (const short id : {short(2), short(3), short(4)})
        EXPECT_TRUE(streamNotCalculated(s.at(id))) << id;
}

} // namespace free_water_entropy
