// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's heat exchanger and stoichiometric reactor in a previous job's run,
/// against the same description run by the program and against hand calculations: the rating's
/// duty against U A LMTD and the counter-current effectiveness, a heater against its utility,
/// the outlet temperature difference, the reactor's conversion balance and heat of reaction.
#include "basekit/RunFlags.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "services/network/PassFlags.h"
#include "testing/If97Region1.h"
#include "unitops/llvflash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

namespace {

class PreviousUnitRun : public vq4::test::PreviousRunFixture
{
protected:
    /// The user's run of the job whose unit 1 is drawn with the model: job system and engine
    /// start-up, the run command inside its bracket.
    int run(const std::string& unitModel)
    {
        start();
        model(1, unitModel);
        return runAll();
    }
};

/// Parameter k of the unit's record.
float unitParam(const vq4::UNIT_REC& u, int k)
{
    return u.params[k - 1];
}

// Molar heat capacity of liquid water near 100 F: 1.0 Btu/(lb F) times 18.015 lb/lbmol.
constexpr double WaterMolarCp = 18.0;

/// Counter-current effectiveness of an exchanger of NTU and capacity ratio cr (Incropera,
/// Fundamentals of Heat and Mass Transfer, eq. 11.29a).
double counterCurrentEffectiveness(double ntu, double cr)
{
    const double x = std::exp(-ntu * (1.0 - cr));
    return (1.0 - x) / (1.0 - cr * x);
}

// Hot water 100 lbmol/h at 660 R and cold water 150 lbmol/h at 520 R, both 50 psia, in one
// counter-current shell of U 100 Btu/(h ft2 R) and 50 ft2.
const char* const WaterExchanger = "job JOB1\ncomponents 62\nmodel 3 3\n"
                                   "stream 1 T 660 P 50 flows 100\n"
                                   "stream 2 T 520 P 50 flows 150\n"
                                   "unit 1 HTXR in 1 2 out 3 4 set 15=100 16=50\n";

// Ethylene and hydrogen to ethane, 60 % of the ethylene at the feed's 536.67 R and 14.696 psia.
std::string hydrogenation(const std::string& settings)
{
    return "job JOB1\ncomponents 22 1 3\nmodel 3 3\n"
           "stream 1 T 536.67 P 14.696 flows 10 8 1\n"
           "unit 1 REAC in 1 out 2 set 5=1 6=0.6 50=-1 51=-1 52=1 " +
           settings + "\n";
}

/// The water-gas shift CO + H2O = CO2 + H2 of the engine's built-in set over CO, H2O, CO2, H2 at
/// 1100 K (1980 R) and 1 bar (14.503774 psia), isothermal, with the feeds given.
std::string shiftJob(const std::string& settings, double co, double h2o)
{
    return "job JOB1\ncomponents 48 62 49 1\nmodel 3 3\n"
           "stream 1 T 1980 P 14.503774 flows " +
           std::to_string(co) + " " + std::to_string(h2o) +
           " 0 0\n"
           "unit 1 EREA in 1 out 2 set 2=2 5=1980 3=1 " +
           settings + "\n";
}

/// The shift's extent for K from feeds a of CO and b of H2O (no products): e^2 = K (a - e)(b - e),
/// the root between 0 and min(a, b), by hand from the quadratic (1 - K) e^2 + K (a + b) e - K a b.
double shiftExtent(double K, double a, double b)
{
    if (std::abs(1.0 - K) < 1e-12)
        return a * b / (a + b);
    const double A = 1.0 - K, B = K * (a + b), C = -K * a * b;
    return (-B + std::sqrt(B * B - 4.0 * A * C)) / (2.0 * A);
}
/// The previous engine's answers that move heat from cold to hot or pump vapour fail by name
/// (5433; or first by the judgement of their outlets' states, as the current engine's runs judge
/// them: an exchanger's hot outlet set to 450 R holds liquid water below its melting point),
/// their outlets not calculated and the job's feeds as given.
struct RefusedPrevious
{
    const char* name;
    const char* model;
    const char* job;
    const char* invariant; ///< what the run's messages name
    short outlet;
    short status; ///< the unit's status: 5433, or its own kept when an outlet judgement fails it
};

TEST_F(PreviousUnitRun, AnswersAgainstTheirPhysicsFailByName)
{
    const RefusedPrevious cases[] = {
        // The hot outlet set to 450 R, below the 520 R cold inlet.
        {"hot outlet below the cold inlet", "HEAT EXCHG",
         "job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 660 P 50 flows 100\n"
         "stream 2 T 520 P 50 flows 150\nunit 1 HTXR in 1 2 out 3 4 set 4=450\n",
         "unit 1 gave its outlet stream 3 a liquid of Water at 450 R, below its melting point", 3,
         662},
        // Methane gas (a vapour fraction of 1) pumped from 50 to 1000 psia.
        {"pump on vapour", "PUMP",
         "job JOB1\ncomponents 2\nmodel 3 3\nstream 1 T 560 P 50 flows 100\n"
         "unit 1 PUMP in 1 out 2 set 2=1000 4=0.7\n",
         "unit 1 (PUMP) breaks the invariant of its type: inlet phase", 2, 5433},
    };
    for (const RefusedPrevious& c : cases) {
        SCOPED_TRACE(c.name);
        writeJob(c.job);
        EXPECT_EQ(run(c.model), vq4::RunFailed) << "a run with a failed unit";
        EXPECT_EQ(unit(1).run_error, c.status);
        EXPECT_TRUE(logged(c.invariant)) << c.invariant;
        EXPECT_TRUE(streamNotCalculated(stream(c.outlet)));
        const SBUFFER feed = stream(1);
        EXPECT_GT(feed.total_flow, 99.0f) << "the feed as given";
        EXPECT_GT(feed.temperature, 0.0f);
    }
}

} // namespace

TEST_F(PreviousUnitRun, TheExchangerRatingCarriesUATimesTheLogMeanDifference)
{
    writeJob(WaterExchanger);
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    // Energy balance: the hot side gives what the cold side takes, to 0.1 %.
    const double q1 = hotIn.enthalpy - hotOut.enthalpy, q2 = coldOut.enthalpy - coldIn.enthalpy;
    ASSERT_GT(q1, 0.0);
    EXPECT_NEAR(q2, q1, 1e-3 * q1);
    EXPECT_NEAR(unitParam(u, 21), q1, 2e-3 * q1) << "the duty reported";
    // The log-mean difference of the terminal temperatures, by hand, and U A LMTD.
    const double dA = hotIn.temperature - coldOut.temperature;
    const double dB = hotOut.temperature - coldIn.temperature;
    const double lmtd = (dA - dB) / std::log(dA / dB);
    EXPECT_NEAR(q1, 100.0 * 50.0 * lmtd, 2e-3 * q1);
    // Each side's heat capacity from its own duty is liquid water's, within 5 %; the
    // counter-current effectiveness of that NTU and capacity ratio gives the same duty.
    const double c1 = q1 / (hotIn.temperature - hotOut.temperature);
    const double c2 = q2 / (coldOut.temperature - coldIn.temperature);
    EXPECT_NEAR(c1 / 100.0, WaterMolarCp, 0.05 * WaterMolarCp);
    EXPECT_NEAR(c2 / 150.0, WaterMolarCp, 0.05 * WaterMolarCp);
    const double cmin = std::min(c1, c2), cmax = std::max(c1, c2);
    const double qe = counterCurrentEffectiveness(5000.0 / cmin, cmin / cmax) * cmin * 140.0;
    EXPECT_NEAR(q1, qe, 0.01 * qe);
    // The program's run of the same description (its own duty search) meets the same state.
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 4u);
    EXPECT_NEAR(hotOut.temperature, twin.at(3).temperature, 0.2);
    EXPECT_NEAR(coldOut.temperature, twin.at(4).temperature, 0.2);
    EXPECT_NEAR(hotOut.enthalpy, twin.at(3).enthalpy, 2e-3 * q1);
}

TEST_F(PreviousUnitRun, InConfiguration2TheRatedColdSideLeavesAsSaturatedLiquid)
{
    // The water exchanger of the rating above in configuration 2 (element 24): the cold side
    // leaves as saturated liquid, at the pressure that makes it so at its outlet temperature.
    writeJob(std::string(WaterExchanger)
                 .replace(std::string(WaterExchanger).find("16=50"), 5, "16=50 24=2"));
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_EQ(coldOut.vapor_fraction, 0.0f);
    // The vapour pressure of water by Antoine's equation (log10 P [mmHg] = 8.07131 -
    // 1730.63 / (233.426 + t [C]), 1 to 100 C; Dean, Lange's Handbook of Chemistry, Table 5.8).
    const double tC = (coldOut.temperature - 491.67) / 1.8;
    ASSERT_GT(tC, 1.0);
    ASSERT_LT(tC, 100.0);
    const double psat = std::pow(10.0, 8.07131 - 1730.63 / (233.426 + tC)) / 51.7149;
    EXPECT_NEAR(coldOut.pressure, psat, 0.02 * psat);
    // The duty still meets U A LMTD and the energy balance.
    const double q1 = hotIn.enthalpy - hotOut.enthalpy, q2 = coldOut.enthalpy - coldIn.enthalpy;
    ASSERT_GT(q1, 0.0);
    EXPECT_NEAR(q2, q1, 1e-3 * q1);
    const double dA = hotIn.temperature - coldOut.temperature;
    const double dB = hotOut.temperature - coldIn.temperature;
    EXPECT_NEAR(q1, 100.0 * 50.0 * (dA - dB) / std::log(dA / dB), 2e-3 * q1);
}

TEST_F(PreviousUnitRun, TheRigorousSelectorOfConfiguration2LeavesTheOutletsAsLoaded)
{
    // Element 31 asks for the rigorous calculation, which the hook does not make (the data check
    // refuses a rigorous exchanger, so the unit is run as the sequencer reaches it).
    withoutDataCheck();
    writeJob(std::string(WaterExchanger)
                 .replace(std::string(WaterExchanger).find("16=50"), 5, "16=50 24=2 31=1"));
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_EQ(stream(3).total_flow, 0.0f);
    EXPECT_EQ(stream(4).total_flow, 0.0f);
}

TEST_F(PreviousUnitRun, AHeaterRatedAgainstAUtilityAtItsTemperature)
{
    // 100 lbmol/h of water at 520 R against a utility held at 640 R (in and out); U 50, 40 ft2.
    writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
             "unit 1 HTXR in 1 out 2 set 5=640 15=50 16=40 30=640\n");
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_EQ(unit(1).run_error, 0);
    // The log-mean difference against an isothermal utility and U A LMTD, to the solver's 0.1 %.
    const double q = out.enthalpy - in.enthalpy;
    const double lmtd = (out.temperature - in.temperature) /
                        std::log((640.0 - in.temperature) / (640.0 - out.temperature));
    EXPECT_NEAR(q, 50.0 * 40.0 * lmtd, 1.5e-3 * q);
    // By hand with the heat capacity of liquid water: T = 640 - 120 exp(-U A / (n Cp)).
    const double hand = 640.0 - 120.0 * std::exp(-2000.0 / (100.0 * WaterMolarCp));
    EXPECT_NEAR(out.temperature, hand, 2.0);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 2u);
    EXPECT_NEAR(out.temperature, twin.at(2).temperature, 0.3);
}

TEST_F(PreviousUnitRun, TheOutletTemperatureDifferenceIsMetByTheHotOutlet)
{
    // The hot outlet leaves 20 R above the cold outlet; the energy balance fixes the rest.
    writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 660 P 50 flows 100\n"
             "stream 2 T 520 P 50 flows 150\nunit 1 HTXR in 1 2 out 3 4 set 43=20\n");
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    EXPECT_EQ(unit(1).run_error, 0);
    // |f| < 1e-4 of the 660 R inlet: within 0.066 R.
    EXPECT_NEAR(hotOut.temperature - coldOut.temperature, 20.0, 0.07);
    const double q1 = hotIn.enthalpy - hotOut.enthalpy, q2 = coldOut.enthalpy - coldIn.enthalpy;
    EXPECT_NEAR(q2, q1, 1e-3 * q1);
    // By hand with equal heat capacities: 100 (660 - T1) = 150 (T1 - 20 - 520), T1 = 588 R.
    EXPECT_NEAR(hotOut.temperature, 588.0, 2.0);
}

TEST_F(PreviousUnitRun, TheStoichiometricReactorConvertsAndTakesUpItsHeatOfReaction)
{
    writeJob(hydrogenation("2=2"));
    EXPECT_EQ(run("STOIC REAC"), vq4::RunDone);
    const SBUFFER in = stream(1), out = stream(2);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    // Extent 6: ethylene 10 - 6, hydrogen 8 - 6, ethane 1 + 6.
    EXPECT_NEAR(out.comp_flow[0], 4.0f, 1e-4f);
    EXPECT_NEAR(out.comp_flow[1], 2.0f, 1e-4f);
    EXPECT_NEAR(out.comp_flow[2], 7.0f, 1e-4f);
    EXPECT_NEAR(out.total_flow, 13.0f, 1e-4f);
    // Heats of formation at 298.15 K (Smith, Van Ness, Abbott, 7th ed., Table C.4): ethylene
    // 52510, ethane -83820 J/mol; -136330 J/mol is -58612 Btu/lbmol of ethylene. Isothermal near
    // 1 atm the duty is the extent times that, within 1 %.
    const double dh = (-83820.0 - 52510.0) / 2.326;
    EXPECT_NEAR(unitParam(u, 9), dh, 0.005 * std::fabs(dh));
    EXPECT_NEAR(unitParam(u, 4), out.enthalpy - in.enthalpy, 1e-3 * std::fabs(unitParam(u, 4)));
    EXPECT_NEAR(unitParam(u, 4), 6.0 * dh, 0.01 * std::fabs(6.0 * dh));
    EXPECT_FLOAT_EQ(out.temperature, 536.67f);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 2u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out.comp_flow[i], twin.at(2).comp_flow[i], 1e-4f) << i;
    EXPECT_NEAR(out.enthalpy, twin.at(2).enthalpy, 1e-3 * std::fabs(unitParam(u, 4)));
}

TEST_F(PreviousUnitRun, TheAdiabaticReactorKeepsItsDutyAndWritesNoConsistencyValue)
{
    // Mode 1 with a given heat of reaction and a duty and consistency value already there; the
    // mass-basis and liquid-basis switches are not the previous engine's.
    writeJob(hydrogenation("2=1 4=123 7=-58612 10=1 11=1 12=7"));
    EXPECT_EQ(run("STOIC REAC"), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(unitParam(u, 4), 123.0f);
    EXPECT_EQ(unitParam(u, 12), 7.0f);
    const SBUFFER in = stream(1), out = stream(2);
    // Molar coefficients whatever element 10 says: the extent is still 6.
    EXPECT_NEAR(out.comp_flow[2], 7.0f, 1e-4f);
    // The reaction heat goes into the gas: 6 x 58612 Btu/h over about 13 lbmol/h of gas of some
    // 11 Btu/(lbmol R) heats it by far more than 1000 R.
    EXPECT_GT(out.temperature, in.temperature + 1000.0f);
}

TEST_F(PreviousUnitRun, TheEquilibriumReactorMeetsTheShiftsEquilibriumAt1100K)
{
    // ln K = -4.35369 + 4593.16 / T [K] of the built-in set: -0.17809 at 1100 K, K = 0.83687.
    // Smith, Van Ness and Abbott (7th ed., Example 13.5) read K = 1 there from their Fig. 13.2,
    // e = 0.5 per mole of an equimolar feed; the built-in constant gives 0.4778.
    const double K = std::exp(-4.35369 + 4593.16 / 1100.0);
    EXPECT_NEAR(K, 0.83687, 1e-4);
    EXPECT_NEAR(shiftExtent(1.0, 1.0, 1.0), 0.5, 1e-12);
    EXPECT_NEAR(shiftExtent(1.0, 1.0, 2.0), 2.0 / 3.0, 1e-12);
    const double e = shiftExtent(K, 100.0, 100.0);
    EXPECT_NEAR(e / 100.0, 0.5, 0.03) << "near the published equilibrium";
    writeJob(shiftJob("8=2", 100.0, 100.0));
    EXPECT_EQ(run("EQUILIB REAC"), vq4::RunDone);
    const SBUFFER out = stream(2);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(out.comp_flow[2], e, 0.01);
    EXPECT_NEAR(out.comp_flow[3], e, 0.01);
    EXPECT_NEAR(out.comp_flow[0], 100.0 - e, 0.01);
    EXPECT_NEAR(out.comp_flow[1], 100.0 - e, 0.01);
    // The equilibrium constant of the outlet's mole fractions.
    EXPECT_NEAR(out.comp_flow[2] * out.comp_flow[3] / (out.comp_flow[0] * out.comp_flow[1]), K,
                1e-3 * K);
    EXPECT_FLOAT_EQ(out.temperature, 1980.0f);
    // The current program's twin refuses the built-in constants at 1100 K, outside the 550 to
    // 800 K where they hold within 7 % of the formation data's; the previous engine keeps its
    // answer.
    const std::map<short, SBUFFER> twin = runTwin(1);
    ASSERT_EQ(twin.size(), 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(twin.at(2).comp_flow[i], 0.0f) << i;
}

TEST_F(PreviousUnitRun, TheEquilibriumReactorWithTwiceTheSteam)
{
    // Two moles of steam per mole of CO move the shift further: by hand 0.6400 per mole of CO
    // at the built-in K (2/3 at the book's K = 1).
    const double K = std::exp(-4.35369 + 4593.16 / 1100.0);
    const double e = shiftExtent(K, 100.0, 200.0);
    EXPECT_NEAR(e, 64.005, 0.01);
    writeJob(shiftJob("8=2", 100.0, 200.0));
    EXPECT_EQ(run("EQUILIB REAC"), vq4::RunDone);
    const SBUFFER out = stream(2);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(out.comp_flow[2], e, 0.01);
    EXPECT_NEAR(out.comp_flow[1], 200.0 - e, 0.01);
}

TEST_F(PreviousUnitRun, TheEquilibriumReactorsConversionsAreScaledBackToTheFeed)
{
    // Method 0: 40 % of the CO converted (element 12), extent 40.
    writeJob(shiftJob("8=0 12=0.4", 100.0, 100.0));
    EXPECT_EQ(run("EQUILIB REAC"), vq4::RunDone);
    SBUFFER out = stream(2);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(out.comp_flow[0], 60.0f, 1e-3f);
    EXPECT_NEAR(out.comp_flow[2], 40.0f, 1e-3f);
    EXPECT_NEAR(out.comp_flow[3], 40.0f, 1e-3f);
    const double heat40 = unitParam(unit(1), 28);
    // The shift's heat at 298.15 K from the heats of formation (Smith, Van Ness, Abbott, Table
    // C.4: CO -110525, H2O(g) -241818, CO2 -393509 J/mol): -41166 J/mol, -17698 Btu/lbmol.
    EXPECT_NEAR(heat40, 40.0 * -41166.0 / 2.326, 0.01 * 40.0 * 41166.0 / 2.326);

    // 90 % of the CO with only 50 of steam for 100 of CO: the change is scaled back until the
    // steam just reaches zero (extent 50), the heat with it, and the status reads 1945.
    writeJob(shiftJob("8=0 12=0.9", 100.0, 50.0));
    EXPECT_EQ(run("EQUILIB REAC"), vq4::RunDone);
    out = stream(2);
    EXPECT_EQ(unit(1).run_error, 1945);
    EXPECT_NEAR(out.comp_flow[0], 50.0f, 1e-3f);
    EXPECT_EQ(out.comp_flow[1], 0.0f);
    EXPECT_NEAR(out.comp_flow[2], 50.0f, 1e-3f);
    EXPECT_NEAR(unitParam(unit(1), 28), 1.25 * heat40, 1e-3 * std::fabs(1.25 * heat40));

    // A conversion of 150 % is no fraction of the CO: the input check refuses it before the run.
    writeJob(shiftJob("8=0 12=1.5", 100.0, 100.0));
    EXPECT_NE(run("EQUILIB REAC"), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0) << "nothing calculated";
}

TEST_F(PreviousUnitRun, TheElementBalanceModeMeetsTheSameEquilibrium)
{
    // Method 1 without the Newton switch: the logarithms of the four flows solve the shift's
    // equilibrium and the balances of carbon, hydrogen and oxygen of the element file (kinds 1,
    // 2, 3); kind 4 repeats the oxygen counts, a balance that depends on the others and is left
    // out, or the equations would outnumber the flows.
    const double K = std::exp(-4.35369 + 4593.16 / 1100.0);
    const double e = shiftExtent(K, 100.0, 100.0);
    writeJob(shiftJob("8=1 31=0", 100.0, 100.0));
    start();
    model(1, "EQUILIB REAC");
    std::FILE* f = vq4::KVDIRfopen(1, "G", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("Element table\nid C H O O2\n"
               "48 1 0 1 1 0 0 0 0 0 0 0 0 0 0\n"
               "62 0 2 1 1 0 0 0 0 0 0 0 0 0 0\n"
               "49 1 0 2 2 0 0 0 0 0 0 0 0 0 0\n"
               "1 0 2 0 0 0 0 0 0 0 0 0 0 0 0\n",
               f);
    std::fclose(f);
    EXPECT_EQ(runAll(), vq4::RunDone);
    const SBUFFER out = stream(2);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(out.comp_flow[2], e, 0.05);
    EXPECT_NEAR(out.comp_flow[3], e, 0.05);
    // The element balances of carbon, hydrogen and oxygen to 1e-6 of the feed's.
    EXPECT_NEAR(out.comp_flow[0] + out.comp_flow[2], 100.0, 1e-4);
    EXPECT_NEAR(out.comp_flow[1] + out.comp_flow[3], 100.0, 1e-4);
    EXPECT_NEAR(out.comp_flow[0] + out.comp_flow[1] + 2.0 * out.comp_flow[2], 200.0, 2e-4);
    // The isothermal duty is stored in element 6; the heat of formation change in element 28:
    // the extent times -17698 Btu/lbmol, within 1 %.
    const vq4::UNIT_REC u = unit(1);
    EXPECT_NEAR(unitParam(u, 28), e * -41166.0 / 2.326, 0.01 * e * 41166.0 / 2.326);
    EXPECT_NE(unitParam(u, 6), 0.0f);
}

TEST_F(PreviousUnitRun, TheElementBalanceModeAtAnotherTemperatureAndWithExcessSteam)
{
    // The shift at 1000 K (1800 R) with an equimolar feed, and at 1100 K with twice the steam;
    // each against the extent by hand from the built-in K, e^2 = K (a - e)(b - e), its outlet
    // against K itself, and its element balances to 1e-6 of the feed's.
    struct ShiftCase
    {
        const char* name;
        double T; // R
        double co, h2o;
    };
    const ShiftCase cases[] = {{"1000 K, equimolar", 1800.0, 100.0, 100.0},
                               {"1100 K, twice the steam", 1980.0, 100.0, 200.0}};
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double K = std::exp(-4.35369 + 4593.16 / (c.T / 1.8));
        const double e = shiftExtent(K, c.co, c.h2o);
        std::string job = shiftJob("8=1 31=0", c.co, c.h2o);
        for (const std::string from : {"T 1980", "5=1980"}) {
            std::string to = from;
            to.replace(to.find("1980"), 4, std::to_string(c.T));
            job.replace(job.find(from), from.size(), to);
        }
        writeJob(job);
        start();
        model(1, "EQUILIB REAC");
        std::FILE* f = vq4::KVDIRfopen(1, "G", "w");
        ASSERT_NE(f, nullptr);
        std::fputs("Element table\nid C H O\n"
                   "48 1 0 1 0 0 0 0 0 0 0 0 0 0 0\n"
                   "62 0 2 1 0 0 0 0 0 0 0 0 0 0 0\n"
                   "49 1 0 2 0 0 0 0 0 0 0 0 0 0 0\n"
                   "1 0 2 0 0 0 0 0 0 0 0 0 0 0 0\n",
                   f);
        std::fclose(f);
        EXPECT_EQ(runAll(), vq4::RunDone);
        const SBUFFER out = stream(2);
        EXPECT_EQ(unit(1).run_error, 0);
        EXPECT_FLOAT_EQ(out.temperature, float(c.T));
        const auto n = [&](int i) { return double(out.comp_flow[i]); };
        EXPECT_NEAR(n(2), e, 1e-3 * e);
        EXPECT_NEAR(n(2) * n(3) / (n(0) * n(1)), K, 1e-3 * K);
        EXPECT_NEAR(n(0) + n(2), c.co, 1e-6 * c.co) << "carbon";
        EXPECT_NEAR(2.0 * n(1) + 2.0 * n(3), 2.0 * c.h2o, 1e-6 * 2.0 * c.h2o) << "hydrogen";
        EXPECT_NEAR(n(0) + n(1) + 2.0 * n(2), c.co + c.h2o, 1e-6 * (c.co + c.h2o)) << "oxygen";
    }
}

TEST_F(PreviousUnitRun, TheElementBalanceModeWithoutItsElementFileCalculatesNothing)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    writeJob(shiftJob("8=1 31=0", 100.0, 100.0));
    EXPECT_EQ(run("EQUILIB REAC"), vq4::RunFailed) << "the unit's failure fails the run";
    EXPECT_EQ(unit(1).run_error, 639);
    EXPECT_EQ(stream(2).total_flow, 0.0f);
}

TEST_F(PreviousUnitRun, ARatingBeyondThePinchFailsAndTakesItsDuty)
{
    // 100000 ft2 is far more than the streams can use: the hot water leaves at the cold inlet's
    // 520 R, the rating is infeasible (665) and the exchanger is calculated from that duty,
    // element 42 set. By hand the duty is the hot side's whole 140 R, 100 x 18 x 140 = 252000
    // Btu/h within the 5 % of the heat capacity.
    writeJob(std::string(WaterExchanger)
                 .replace(std::string(WaterExchanger).find("16=50"), 5, "16=100000"));
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 665);
    EXPECT_TRUE(logged("Exchanger: no duty found that matches the given area and coefficient"));
    EXPECT_EQ(unitParam(u, 42), 1.0f);
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    EXPECT_NEAR(hotOut.temperature, 520.0f, 0.01f);
    const double q1 = hotIn.enthalpy - hotOut.enthalpy, q2 = coldOut.enthalpy - coldIn.enthalpy;
    EXPECT_NEAR(q2, q1, 1e-3 * q1);
    EXPECT_NEAR(q1, 100.0 * WaterMolarCp * 140.0, 0.05 * q1);
    EXPECT_NEAR(unitParam(u, 21), q1, 2e-3 * q1);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 4u);
    EXPECT_NEAR(coldOut.temperature, twin.at(4).temperature, 0.2);
}

TEST_F(PreviousUnitRun, AOneTwoShellRatingCarriesTheCorrectedMeanDifference)
{
    // One shell pass, two tube passes: Q = U A F LMTD with F of the 1-2 exchanger by hand
    // (Bowman, Mueller and Nagle): F = S / (R - 1) ln((1 - P) / (1 - R P)) /
    // ln((2 - P (R + 1 - S)) / (2 - P (R + 1 + S))), S = sqrt(R^2 + 1).
    writeJob(std::string(WaterExchanger)
                 .replace(std::string(WaterExchanger).find("16=50"), 5, "16=50 18=1 19=2"));
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    // A correction below 0.6 is reported as a warning (3540).
    EXPECT_EQ(u.run_error, 3540);
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    const double R =
        (hotIn.temperature - hotOut.temperature) / (coldOut.temperature - coldIn.temperature);
    const double P =
        (coldOut.temperature - coldIn.temperature) / (hotIn.temperature - coldIn.temperature);
    const double S = std::sqrt(R * R + 1.0);
    const double F = S / (R - 1.0) * std::log((1.0 - P) / (1.0 - R * P)) /
                     std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
    EXPECT_NEAR(unitParam(u, 23), F, 1e-3);
    const double dA = hotIn.temperature - coldOut.temperature;
    const double dB = hotOut.temperature - coldIn.temperature;
    const double lmtd = (dA - dB) / std::log(dA / dB);
    const double q1 = hotIn.enthalpy - hotOut.enthalpy, q2 = coldOut.enthalpy - coldIn.enthalpy;
    EXPECT_NEAR(q2, q1, 1e-3 * q1);
    EXPECT_NEAR(q1, 100.0 * 50.0 * F * lmtd, 2e-3 * q1);
    // The outlets cross (the hot one leaves below the cold one), which the correction factor
    // allows within the shell's limit; the current engine's rating of one shell runs on past
    // where its outlets meet to that limit, and so finds the same outlets.
    EXPECT_LT(hotOut.temperature, coldOut.temperature - 10.0f);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 4u);
    EXPECT_NEAR(twin.at(3).temperature, hotOut.temperature, 0.5);
    EXPECT_NEAR(twin.at(4).temperature, coldOut.temperature, 0.5);
}

TEST_F(PreviousUnitRun, TheReactionFileOfThePreviousEngineGivesThePublishedShift)
{
    // The reaction file as the previous engine writes it: count of entries, base component, heat,
    // approach, extent multiplier, ln K constant and 1/T coefficient, start value (no liquid-basis
    // heat), then per entry position, coefficient and exponent. ln K = 1e-20: K = 1, the value
    // Smith, Van Ness and Abbott (7th ed., Example 13.5) read at 1100 K, e = 0.5 and 2/3 per mole
    // of CO for one and two moles of steam.
    for (const double steam : {100.0, 200.0}) {
        SCOPED_TRACE(steam);
        writeJob(shiftJob("3=0 7=1 8=2 9=1", 100.0, steam));
        start();
        model(1, "EQUILIB REAC");
        std::FILE* f = vq4::KVDIRfopen(1, "R", "w");
        ASSERT_NE(f, nullptr);
        std::fputs("4 1 0 0 1 1e-20 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n", f);
        std::fclose(f);
        EXPECT_EQ(runAll(), vq4::RunDone);
        EXPECT_EQ(unit(1).run_error, 0);
        const double e = 100.0 * shiftExtent(1.0, 1.0, steam / 100.0);
        EXPECT_NEAR(stream(2).comp_flow[2], e, 0.01);
        EXPECT_NEAR(stream(2).comp_flow[0], 100.0 - e, 0.01);
    }
    EXPECT_NEAR(100.0 * shiftExtent(1.0, 1.0, 2.0), 66.667, 1e-3);
}

TEST_F(PreviousUnitRun, AMissingReactionFileEndsTheUnitNotTheRun)
{
    // The reactor, then a valve after it: the run goes on past the reactor's 639.
    writeJob(shiftJob("3=0 7=1 8=2 9=1", 100.0, 100.0) + "unit 2 VALV in 2 out 3 set 5=1\n");
    EXPECT_EQ(run("EQUILIB REAC"), vq4::RunFailed);
    EXPECT_EQ(unit(1).run_error, 639);
    EXPECT_EQ(stream(2).total_flow, 0.0f) << "nothing calculated";
}

TEST_F(PreviousUnitRun, TheFiredHeaterHeatsToItsTemperatureAndBurnsItsFuel)
{
    // 100 lbmol/h of water from 520 R to 600 R at 50 less 5 psia; the fuel at the default 900
    // heating value and 0.75 efficiency.
    writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 520 P 50 flows 100\n"
             "unit 1 FIRE in 1 out 2 set 3=5 4=600\n");
    EXPECT_EQ(run("FIRED HEATER"), vq4::RunDone);
    const SBUFFER in = stream(1), out = stream(2);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_FLOAT_EQ(out.temperature, 600.0f);
    EXPECT_FLOAT_EQ(out.pressure, 45.0f);
    const double q = out.enthalpy - in.enthalpy;
    EXPECT_NEAR(unitParam(u, 7), q, 1e-4 * q);
    EXPECT_NEAR(q, 100.0 * WaterMolarCp * 80.0, 0.05 * q);
    EXPECT_NEAR(unitParam(u, 8), q / 900.0 / 0.75, 1e-4 * q / 675.0);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 2u);
    // The previous engine's liquid water is its heat-capacity integral, which does not feel
    // pressure; the current one's outlet is IAPWS-IF97 region 1's at 600 R and 45 psia, by
    // region 1's own equations: aboveHeatCapacityIntegral of it for each of 100 lbmol/h.
    const double compressed =
        100.0 * tav::test::if97r1::aboveHeatCapacityIntegral(600.0 / 1.8, 45.0 * 0.00689476);
    EXPECT_NEAR(twin.at(2).enthalpy, out.enthalpy + compressed, 1e-4 * q);
}

TEST_F(PreviousUnitRun, AnExchangerForTheRigorousCalculationLeavesItsOutletsAsTheyWere)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    // Configuration 2 with the rigorous selector: that calculation is not linked here, so the
    // outlets stay as loaded and the status stays clear.
    writeJob(std::string(WaterExchanger)
                 .replace(std::string(WaterExchanger).find("16=50"), 5, "16=50 24=2 31=1"));
    EXPECT_EQ(run("HEAT EXCHG"), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_EQ(stream(3).total_flow, 0.0f);
    EXPECT_EQ(stream(4).temperature, 0.0f);
}

TEST_F(PreviousUnitRun, TheMultiStreamExchangerBalancesOnItsFreeStream)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    // The hot water cooled to 600 R; the cold water, free, takes the duty by the energy balance.
    writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 660 P 50 flows 100\n"
             "stream 2 T 520 P 50 flows 150\nunit 1 LNGH in 1 2 out 3 4 set 3=1 4=600\n");
    EXPECT_EQ(run("LNGH"), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_FLOAT_EQ(stream(3).temperature, 600.0f);
    const double q1 = stream(1).enthalpy - stream(3).enthalpy;
    EXPECT_NEAR(stream(4).enthalpy - stream(2).enthalpy, q1, 1e-3 * q1);
    // By hand with equal heat capacities: 100 x 60 = 150 (T - 520), T = 560 R.
    EXPECT_NEAR(stream(4).temperature, 560.0f, 2.0f);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 4u);
    EXPECT_NEAR(stream(4).temperature, twin.at(4).temperature, 0.05);

    // Both streams given: none is left to balance, 675 as a positive number.
    writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 660 P 50 flows 100\n"
             "stream 2 T 520 P 50 flows 150\nunit 1 LNGH in 1 2 out 3 4 set 3=1 4=600 6=1 "
             "7=560\n");
    EXPECT_EQ(run("LNGH"), vq4::RunFailed);
    EXPECT_EQ(unit(1).run_error, 675);
}
