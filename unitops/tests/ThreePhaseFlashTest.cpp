// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour-liquid-liquid flashes as a user's job runs them: the flash drum with three outlets under
/// the job's three-phase option, and the three-phase flash unit. Each answer is held against the
/// equilibrium conditions evaluated here (fugacities of the Soave equation written out below, or
/// the NRTL activities), the component and enthalpy balances, and published mutual solubilities.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/ThreePhaseCheck.h"
#include "engine/flash/tpflash.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "services/network/UnitInvariants.h"
#include "simulation/runcontrol/EditUop.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/job/JobRun.h"
#include "testing/job/RunWaited.h"
#include "unitops/tests/JobSoave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

using Vec = std::vector<double>;

using tav::test::soaveLnPhi;

Vec fractions(const SBUFFER& s)
{
    Vec x(static_cast<std::size_t>(nc));
    double t = 0.0;
    for (int i = 0; i < nc; ++i)
        t += s.comp_flow[i];
    for (int i = 0; i < nc; ++i)
        x[std::size_t(i)] = t > 0.0 ? s.comp_flow[i] / t : 0.0;
    return x;
}

/// Largest |ln f_i(a) - ln f_i(b)| over the components with a mole fraction of at least 1e-6 in
/// both phases, by the Soave equation.
double fugacityGap(const SBUFFER& a, const SBUFFER& b)
{
    const Vec xa = fractions(a), xb = fractions(b);
    const Vec pa = soaveLnPhi(xa, a.temperature, a.pressure);
    const Vec pb = soaveLnPhi(xb, b.temperature, b.pressure);
    double gap = 0.0;
    for (std::size_t i = 0; i < xa.size(); ++i)
        if (xa[i] >= 1e-6 && xb[i] >= 1e-6)
            gap = std::max(gap, std::fabs(std::log(xa[i]) + pa[i] - std::log(xb[i]) - pb[i]));
    return gap;
}

/// Michelsen's tangent-plane test of the phase s against a liquid rich in component k (by the
/// Soave equation): the stationary point reached by successive substitution from 99.9 % k,
/// ln W_i = ln y_i + ln phi_i(y) - ln phi_i(w). The phase is stable against that liquid when
/// sum W <= 1 (the tangent-plane distance 1 - sum W is not negative); returns sum W, or 0 when
/// the trial falls back onto the phase itself (no other phase there).
double trialLiquidSum(const SBUFFER& s, int k)
{
    const Vec y = fractions(s);
    const Vec py = soaveLnPhi(y, s.temperature, s.pressure);
    Vec w(y.size(), 0.0);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = int(i) == k ? 0.999 : 0.001 / double(w.size() - 1);
    double sum = 1.0;
    for (int it = 0; it < 500; ++it) {
        const Vec pw = soaveLnPhi(w, s.temperature, s.pressure);
        Vec W(w.size(), 0.0);
        sum = 0.0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            W[i] = y[i] > 0.0 ? std::exp(std::log(y[i]) + py[i] - pw[i]) : 0.0;
            sum += W[i];
        }
        for (std::size_t i = 0; i < w.size(); ++i)
            w[i] = W[i] / sum;
    }
    double apart = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i)
        apart = std::max(apart, std::fabs(w[i] - y[i]));
    return apart < 1e-4 ? 0.0 : sum;
}

class ThreePhaseFlash : public tav::test::JobRun
{
protected:
    /// Runs the open job with the program, "VQ5 /R <job>", as a user's batch run does, and opens
    /// the job again to read its records. With unitsMayFail a run that ended with units in error
    /// (exit status 1) is read back too, for the test to look at the units' codes.
    void runProgram(bool unitsMayFail = false)
    {
        talk_shutdown();
        open_ = false;
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = home.path() + "/jobs/UOP";
        const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder},
                                             home.path() + "/vq5.log", home.path());
        std::string log;
        tav::readFile(home.path() + "/vq5.log", log);
        ASSERT_TRUE(WIFEXITED(raw) &&
                    (WEXITSTATUS(raw) == 0 || (unitsMayFail && WEXITSTATUS(raw) == 1)))
            << log;
        talk_infile((folder + "/UOP").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    /// Equal moles of the two components (database ids) at 600 R and 14.696 psia through the
    /// three-phase flash unit with the parameters set, under the three-phase option, run by the
    /// program.
    void runBinary(const std::string& components, const std::string& set)
    {
        open("components " + components +
             "\nmodel 3 3\nstream 1 T 600 P 14.696 flows 50 50\nthreephase\n"
             "unit 1 LLVF in 1 out 2 3 4 set " +
             set + "\n");
        runProgram(true);
    }
    /// The vapour, light-liquid and heavy-liquid outlets (streams 2, 3, 4) of the run.
    void expectThreePhaseAnswer(short unitId)
    {
        const SBUFFER feed = stream(1), v = stream(2), l1 = stream(3), l2 = stream(4);
        EXPECT_EQ(+unit(unitId).run_error, 0) << tav::lastRunReport();
        ASSERT_GT(v.total_flow, 0.1f);
        ASSERT_GT(l1.total_flow, 0.1f);
        ASSERT_GT(l2.total_flow, 0.1f);
        // The phases: methane vapour, heptane liquid, water liquid.
        EXPECT_GT(fractions(v)[0], 0.9);
        EXPECT_GT(fractions(l1)[1], 0.9);
        EXPECT_GT(fractions(l2)[2], 0.99);
        for (const SBUFFER* s : {&v, &l1, &l2}) {
            EXPECT_FLOAT_EQ(s->temperature, v.temperature);
            EXPECT_FLOAT_EQ(s->pressure, v.pressure);
        }
        // Equal fugacities in the three phases: ln f within 0.005 (0.5 % in the fugacity of
        // any component present at 1 ppm or more in both phases).
        EXPECT_LT(fugacityGap(v, l1), 5e-3);
        EXPECT_LT(fugacityGap(v, l2), 5e-3);
        EXPECT_LT(fugacityGap(l1, l2), 5e-3);
        // Closed component balances.
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(v.comp_flow[i] + l1.comp_flow[i] + l2.comp_flow[i], feed.comp_flow[i],
                        1e-4 * feed.comp_flow[i])
                << "component " << i;
    }
};

constexpr const char* Feed = "components 2 58 62\n"
                             "model 3 3\n"
                             "stream 1 T 560 P 300 flows 10 30 60\n";

TEST_F(ThreePhaseFlash, DrumWithThreeOutletsUnderTheThreePhaseOption)
{
    open(std::string(Feed) + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=560 4=300\n");
    EXPECT_EQ(i3pf, 1);
    runProgram();
    expectThreePhaseAnswer(1);
    // Enthalpy balance: the outlets carry the feed enthalpy plus the duty.
    const double out = stream(2).enthalpy + stream(3).enthalpy + stream(4).enthalpy;
    EXPECT_NEAR(out - stream(1).enthalpy, param(1, 5), 1e-4 * std::fabs(stream(1).enthalpy) + 1.0);
}

TEST_F(ThreePhaseFlash, UnitAtTemperatureAndPressure)
{
    open(std::string(Feed) + "threephase\nunit 1 LLVF in 1 out 2 3 4 set 2=1 3=560 4=300\n");
    runProgram();
    expectThreePhaseAnswer(1);
    const double out = stream(2).enthalpy + stream(3).enthalpy + stream(4).enthalpy;
    EXPECT_NEAR(out - stream(1).enthalpy, param(1, 5), 1e-4 * std::fabs(stream(1).enthalpy) + 1.0);
}

TEST_F(ThreePhaseFlash, VapourCarriesWaterAtItsVapourPressure)
{
    // Over a water liquid the vapour's water fraction is close to p_sat / P: 0.95035 psia at
    // 100 F (IAPWS-95, W. Wagner and A. Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387: 6.5525 kPa
    // at 310.93 K) over 300 psia is 0.003168; fugacity and Poynting corrections of a few per cent.
    open(std::string(Feed) + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=560 4=300\n");
    run();
    EXPECT_NEAR(fractions(stream(2))[2], 0.95035 / 300.0, 0.05 * 0.95035 / 300.0);
}

// Water and n-pentane at 80 F under the three-phase option: two liquids and no vapour, since the
// bubble pressure of the two immiscible liquids is about the sum of the vapour pressures, 10.6 psia
// for n-pentane (73 kPa at 300 K, NIST Chemistry WebBook) and 0.51 psia for water (3.54 kPa,
// Wagner and Pruss), below the drum's 15 to 1000 psia. The drums once failed: the substitution
// left a vapour fraction of 1e-9 to 1e-5 whose incipient vapour (at 1000 psia the pentane liquid
// itself, on the liquid root) the check took for a phase, and the single-precision split left
// water's fugacity in the pentane 1.4 % off. The feed comes at the highest drum pressure, so
// that each drum lets it down: no drum raises a feed's pressure.
TEST_F(ThreePhaseFlash, TwoLiquidsWithoutVapour)
{
    struct TwoLiquidCase
    {
        double pentane, P;
    };
    for (const TwoLiquidCase& c : {TwoLiquidCase {1.0, 15.0}, TwoLiquidCase {50.0, 15.0},
                                   TwoLiquidCase {50.0, 100.0}, TwoLiquidCase {50.0, 1000.0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.pentane << " lbmol/h of pentane at " << c.P << " psia");
        open("components 34 62\nmodel 3 3\nstream 1 T 900 P 1000 flows " +
             std::to_string(c.pentane) +
             " 100\nthreephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=540 4=" + std::to_string(c.P) +
             "\n");
        runProgram();
        const SBUFFER feed = stream(1), v = stream(2), l1 = stream(3), l2 = stream(4);
        EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        EXPECT_LT(v.total_flow, 1e-6);
        EXPECT_GT(fractions(l1)[0], 0.99) << "the pentane liquid";
        EXPECT_GT(fractions(l2)[1], 0.999) << "the water liquid";
        EXPECT_LT(fugacityGap(l1, l2), 1e-4);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(l1.comp_flow[i] + l2.comp_flow[i], feed.comp_flow[i],
                        1e-4 * feed.comp_flow[i]);
    }
}

// The same feed at 240 F and 100 psia: water's vapour pressure is 25.03 psia (172.6 kPa at 388.9
// K, Wagner and Pruss), n-pentane's about 130 psia (0.9 MPa, NIST Chemistry WebBook), above the
// 75 psia it would have in a vapour that holds all of it beside the water: the pentane liquid
// vanishes and a vapour stands over water. The drum once failed on a remnant of the pentane
// liquid, 0.03 per cent of the liquid, with no composition of its own.
TEST_F(ThreePhaseFlash, PentaneLiquidVanishesIntoTheVapour)
{
    open("components 34 62\nmodel 3 3\nstream 1 T 900 P 100 flows 50 100\nthreephase\n"
         "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=700 4=100\n");
    runProgram();
    const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(v.comp_flow[0], 50.0, 0.05) << "all the pentane in the vapour";
    EXPECT_LT(l1.total_flow, 1e-3) << "no pentane liquid";
    EXPECT_GT(fractions(l2)[1], 0.999);
    // The water's equilibrium is the Soave equation's (water in the model's liquids, k_ij 0.5
    // with the pentane), checked by the fugacities evaluated here; y_w P lies within 10 % of
    // water's vapour pressure (the equation's own vapour pressure of water and the vapour's
    // non-ideality beside the pentane put it 9 % below).
    EXPECT_LT(fugacityGap(v, l2), 5e-3);
    EXPECT_NEAR(fractions(v)[1] * 100.0, 25.03, 0.10 * 25.03);
}

/// The modes of the three-phase flash unit, each checked as a three-phase answer with the
/// conditions it fixes. The feed state is 560 R and 300 psia; at those conditions 7.040 % of the
/// feed is vapour (the temperature-pressure case above).
struct ModeCase
{
    const char* name;
    const char* set;
    double T, P; ///< expected outlet state (tolerances 0.3 R and 0.3 psia)
};

TEST_F(ThreePhaseFlash, ModesOfTheUnit)
{
    const ModeCase cases[] = {
        {"mode 0 without conditions: adiabatic at the inlet pressure", "2=0 3=0 4=0", 560, 300},
        {"mode 0 at the inlet temperature and 150 psia", "2=0 3=0 4=150", 560, 150},
        {"mode 2: vapour fraction and pressure", "2=2 3=0.070404 4=300", 560, 300},
        {"mode 3: pressure and no duty", "2=3 3=300 5=0", 560, 300},
        {"mode 4: vapour fraction and temperature", "2=4 3=0.070404 4=560", 560, 300},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(std::string(Feed) + "threephase\nunit 1 LLVF in 1 out 2 3 4 set " + c.set + "\n");
        run();
        expectThreePhaseAnswer(1);
        EXPECT_NEAR(stream(2).temperature, c.T, 0.3);
        EXPECT_NEAR(stream(2).pressure, c.P, 0.3);
        if (std::string(c.set).find("2=0 3=0 4=0") != std::string::npos) {
            EXPECT_EQ(param(1, 5), 0.0);
        }
    }
}

TEST_F(ThreePhaseFlash, OnlyTheFirstInletIsFlashed)
{
    // The unit flashes its first inlet only: the 15 lbmol/h of the second would be lost, so the
    // answer breaks the component balance and the unit fails by name, its outlets not calculated.
    open(std::string(Feed) + "stream 5 T 560 P 300 flows 5 5 5\nthreephase\n" +
         "unit 1 LLVF in 1 5 out 2 3 4 set 2=1 3=560 4=300\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 5433);
    EXPECT_TRUE(tav::test::hostLogHas(
        "unit 1 (LLVF) breaks the invariants of its type: component balance"));
    for (short s : {2, 3, 4})
        EXPECT_TRUE(streamNotCalculated(stream(s))) << s;
}

TEST_F(ThreePhaseFlash, UnitInAJobWithFreeWaterLeavesTheJobsSwitches)
{
    // The job sets water aside as free water and has no three-phase option: the unit turns the
    // option on for its calculation only; the free water leaves as the heavy liquid.
    open(std::string(Feed) + "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=560 4=300\n");
    ASSERT_EQ(i3pf, 0);
    ASSERT_EQ(imms, 1);
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(i3pf, 0);
    EXPECT_EQ(f_method, 0);
    EXPECT_EQ(isingle, 0);
    const SBUFFER feed = stream(1), v = stream(2), l1 = stream(3), l2 = stream(4);
    EXPECT_GT(fractions(l1)[1], 0.9);
    EXPECT_GT(fractions(l2)[2], 0.97);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(v.comp_flow[i] + l1.comp_flow[i] + l2.comp_flow[i], feed.comp_flow[i],
                    1e-4 * feed.comp_flow[i]);
}

// One liquid through the three-phase flash unit: water alone at 540 R and 15 psia. Its
// single-liquid rule (parameter 6) sends it out as the second phase (1) or the first (2); rule 2
// had no effect, the liquid always leaving by the second outlet.
TEST_F(ThreePhaseFlash, SingleLiquidRuleNamesTheOutlet)
{
    for (const int rule : {1, 2}) {
        SCOPED_TRACE(rule);
        open("components 34 62\nmodel 3 3\nstream 1 T 540 P 15 flows 0 100\nthreephase\n"
             "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=540 4=15 6=" +
             std::to_string(rule) + "\n");
        runProgram();
        EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
        EXPECT_LT(v.total_flow, 1e-6f);
        EXPECT_NEAR((rule == 2 ? l1 : l2).total_flow, 100.0f, 1e-3f);
        EXPECT_LT((rule == 2 ? l2 : l1).total_flow, 1e-6f);
    }
}

TEST_F(ThreePhaseFlash, UnknownModeIsReportedAndNothingCalculated)
{
    // Mode 7 is no code: tavjob refuses it on the unit's line, so it is written into the record
    // as a damaged file holds it.
    open(std::string(Feed) + "threephase\nunit 1 LLVF in 1 out 2 3 4 set 2=1 3=560 4=300\n");
    setParam(1, 2, 7.0f);
    run();
    EXPECT_EQ(+unit(1).run_error, -4930) << tav::lastRunReport();
    EXPECT_EQ(stream(2).total_flow + stream(3).total_flow + stream(4).total_flow, 0.0f);
}

/// NRTL activity coefficients of a binary (Renon and Prausnitz, AIChE J. 14 (1968) 135):
/// tau_ij = b_ij / T[K], G_ij = exp(-alpha tau_ij).
void nrtl(double x1, double T, double b12, double b21, double alpha, double& g1, double& g2)
{
    const double x2 = 1.0 - x1, t12 = b12 / T, t21 = b21 / T;
    const double G12 = std::exp(-alpha * t12), G21 = std::exp(-alpha * t21);
    const double d1 = x1 + x2 * G21, d2 = x2 + x1 * G12;
    g1 = std::exp(x2 * x2 * (t21 * G21 * G21 / (d1 * d1) + t12 * G12 / (d2 * d2)));
    g2 = std::exp(x1 * x1 * (t12 * G12 * G12 / (d2 * d2) + t21 * G21 / (d1 * d1)));
}

// Water (1) / 1-butanol (2) at 298.15 K on the NRTL pair the program ships (ChemSep's regression
// of the DECHEMA data, data/components/bips/chemsep_nrtl.tsv): b12 = 1325.32682 K, b21 =
// 253.6418175 K, alpha = 0.4447. Solving x1' gamma1' = x1'' gamma1'' and x2' gamma2' = x2''
// gamma2'' by hand (Newton on the two equations) gives the tie line x1 = 0.99447 (aqueous) and
// x1 = 0.60085 (organic). The measured mutual solubilities at 25 C are 7.4 % by mass of 1-butanol
// in water and 20.5 % of water in 1-butanol (CRC Handbook of Chemistry and Physics, "Aqueous
// solubility and Henry's law constants of organic compounds" and "Mutual solubility" tables),
// x1 = 0.9811 and 0.5151; the vapour-liquid pair places the organic liquid within 20 % of that,
// while it underestimates the butanol in water by a factor of about 3.5.
constexpr double B12 = 1325.32682, B21 = 253.6418175, Alpha = 0.4447;

void expectNrtlTieLine(double aqueousWater, double organicWater)
{
    double ga1, ga2, go1, go2;
    nrtl(aqueousWater, 298.15, B12, B21, Alpha, ga1, ga2);
    nrtl(organicWater, 298.15, B12, B21, Alpha, go1, go2);
    EXPECT_NEAR(std::log(aqueousWater * ga1 / (organicWater * go1)), 0.0, 2e-3);
    EXPECT_NEAR(std::log((1 - aqueousWater) * ga2 / ((1 - organicWater) * go2)), 0.0, 2e-3);
    EXPECT_NEAR(aqueousWater, 0.99447, 2e-4);
    EXPECT_NEAR(organicWater, 0.60085, 2e-3);
    EXPECT_NEAR(organicWater, 0.5151, 0.2 * 0.5151);
    EXPECT_NEAR(1 - aqueousWater, 1 - 0.9811, 0.75 * (1 - 0.9811));
}

constexpr const char* WaterButanol = "components 62 153\n"
                                     "model 10 3\n"
                                     "stream 1 T 298.15K P 1atm flows 85 15\n";

TEST_F(ThreePhaseFlash, WaterButanolTieLineOnNrtl)
{
    open(std::string(WaterButanol) +
         "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=536.67 4=14.696\n");
    runProgram();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(stream(2).total_flow, 0.0f); // far below the bubble point
    const Vec organic = fractions(stream(3)), aqueous = fractions(stream(4));
    expectNrtlTieLine(aqueous[0], organic[0]);
    // Lever rule: 85 of 100 moles are water.
    const double s = (0.85 - aqueous[0]) / (organic[0] - aqueous[0]);
    EXPECT_NEAR(stream(3).total_flow, 100.0 * s, 0.05);
}

// The same binary on an NRTL pair that rests on the measured tie line itself. The CRC Handbook's
// mutual solubilities at 25 C (above: 7.4 % by mass of 1-butanol in the water, 20.5 % of water in
// the 1-butanol) are, with molar masses 18.015 and 74.122 g/mol, x1 = 0.980947 (aqueous) and
// x1 = 0.514790 (organic). With the non-randomness alpha taken as 0.3 (the usual choice) the
// two isoactivity conditions at those compositions fix the pair: Newton on them by hand gives b12
// = 1226.938 K and b21 = -59.296 K (checked below). The job carries the pair as its own (tavjob
// "nrtl"); its three-phase flash must find the measured tie line.
TEST_F(ThreePhaseFlash, WaterButanolTieLineOnAPairFromTheMeasuredSolubilities)
{
    constexpr double Aqueous = 0.980947, Organic = 0.514790, b12 = 1226.938, b21 = -59.296;
    double ga1, ga2, go1, go2;
    nrtl(Aqueous, 298.15, b12, b21, 0.3, ga1, ga2);
    nrtl(Organic, 298.15, b12, b21, 0.3, go1, go2);
    ASSERT_NEAR(std::log(Aqueous * ga1 / (Organic * go1)), 0.0, 1e-4);
    ASSERT_NEAR(std::log((1 - Aqueous) * ga2 / ((1 - Organic) * go2)), 0.0, 1e-4);

    open(std::string(WaterButanol) + "nrtl water 1-butanol 1226.938 -59.296 0.3\nthreephase\n" +
         "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=536.67 4=14.696\n");
    runProgram();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    const Vec organic = fractions(stream(3)), aqueous = fractions(stream(4));
    EXPECT_NEAR(aqueous[0], Aqueous, 5e-4);
    EXPECT_NEAR(organic[0], Organic, 2e-3);
    const double s = (0.85 - Aqueous) / (Organic - Aqueous);
    EXPECT_NEAR(stream(3).total_flow, 100.0 * s, 0.3);
}

// The same drum on the GMAC model (code 30), whose job file ("UOP.300", lines "i j A R V S")
// holds the constants that make GMAC the NRTL pair above at 298.15 K (Chien and Null, AIChE J. 18
// (1972) 1177): V_ij = G_ij, A_ij = 2 tau_ij G_ij, R_ij = S_ij = A_ij / A_ji, with the model's own
// A = 0, R = S = V = 1 of a component with itself; 0.5 (F_i + L_i) is then NRTL's ln gamma term by
// term. The liquid split once took UNIFAC's or ideal liquids for GMAC and left the feed in one
// liquid.
TEST_F(ThreePhaseFlash, WaterButanolTieLineOnGmac)
{
    const double t12 = B12 / 298.15, t21 = B21 / 298.15;
    const double g12 = std::exp(-Alpha * t12), g21 = std::exp(-Alpha * t21);
    const double a12 = 2.0 * t12 * g12, a21 = 2.0 * t21 * g21;
    char pairs[300];
    std::snprintf(pairs, sizeof pairs, "62 153 %.9g %.9g %.9g %.9g\n153 62 %.9g %.9g %.9g %.9g\n",
                  a12, a12 / a21, g12, a12 / a21, a21, a21 / a12, g21, a21 / a12);
    std::string job = WaterButanol;
    job.replace(job.find("model 10"), 8, "model 30");
    open(job + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=536.67 4=14.696\n",
         {{"UOP.300", pairs}});
    ASSERT_EQ(modek, 30);
    runProgram();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    const Vec organic = fractions(stream(3)), aqueous = fractions(stream(4));
    expectNrtlTieLine(aqueous[0], organic[0]);
}

/// x ln(x gamma) summed: the Gibbs energy of mixing over RT of one mole of the liquid x, by the
/// job's activity model.
double mixingGibbsRT(const Vec& x, double T)
{
    float xf[200] = {}, lng[200] = {};
    for (std::size_t i = 0; i < x.size(); ++i)
        xf[i] = float(x[i]);
    getact(xf, T, lng);
    double g = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] > 0.0)
            g += x[i] * (std::log(x[i]) + lng[i]);
    return g;
}

// The drum of the NRTL tie line above on UNIQUAC, UNIFAC and modified UNIFAC with the program's
// parameters: whatever the model, the two liquids have equal activities x gamma of each
// component, the split lowers the Gibbs energy of the single liquid, and the lever rule holds.
TEST_F(ThreePhaseFlash, WaterButanolSplitOnTheGroupAndUniquacModels)
{
    for (const char* model : {"14", "5", "34"}) {
        SCOPED_TRACE(std::string("model ") + model);
        std::string job = WaterButanol;
        job.replace(job.find("model 10"), 8, std::string("model ") + model);
        open(job + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=536.67 4=14.696\n");
        run();
        EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const SBUFFER l1 = stream(3), l2 = stream(4);
        ASSERT_GT(l1.total_flow, 1.0f);
        ASSERT_GT(l2.total_flow, 1.0f);
        const Vec x1 = fractions(l1), x2 = fractions(l2);
        float a[200] = {float(x1[0]), float(x1[1])}, b[200] = {float(x2[0]), float(x2[1])};
        float g1[200] = {}, g2[200] = {};
        actcal(a, 536.67, g1);
        actcal(b, 536.67, g2);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(std::log(x1[std::size_t(i)] * g1[i] / (x2[std::size_t(i)] * g2[i])), 0.0,
                        2e-4)
                << "component " << i + 1;
        const double split = (l1.total_flow * mixingGibbsRT(x1, 536.67) +
                              l2.total_flow * mixingGibbsRT(x2, 536.67)) /
                             100.0;
        EXPECT_LT(split, mixingGibbsRT({0.85, 0.15}, 536.67) - 1e-3);
        const double s = (0.85 - x2[0]) / (x1[0] - x2[0]);
        EXPECT_NEAR(l1.total_flow, 100.0 * s, 0.05);
    }
}

/// UNIFAC activity coefficients of water (1) and 1-butanol (2) on the liquid-liquid parameters
/// of Magnussen, Rasmussen and Fredenslund (Ind. Eng. Chem. Process Des. Dev. 20 (1981) 331,
/// Tables 1 and 2), written out: subgroups H2O (R 0.92, Q 1.4), CH3 (0.9011, 0.848), CH2
/// (0.6744, 0.54) and OH (1.0, 1.2); water is one H2O, 1-butanol CH3, 3 CH2 and OH; main-group
/// interactions a (K) CH2-OH 644.6, OH-CH2 328.2, CH2-H2O 1300.0, H2O-CH2 342.4, OH-H2O 28.73,
/// H2O-OH -122.4, psi = exp(-a / T). Combinatorial part of Staverman and Guggenheim (z = 10),
/// residual part of the groups.
void unifacLle(double x1, double T, double& g1, double& g2)
{
    // Groups: 0 CH3, 1 CH2 (main group CH2), 2 OH, 3 H2O.
    const double R[4] = {0.9011, 0.6744, 1.0, 0.92}, Q[4] = {0.848, 0.54, 1.2, 1.4};
    const int mainGroup[4] = {0, 0, 1, 2};
    const double a[3][3] = {{0.0, 644.6, 1300.0}, {328.2, 0.0, 28.73}, {342.4, -122.4, 0.0}};
    const double nu[2][4] = {{0, 0, 0, 1}, {1, 3, 1, 0}};
    const auto lnGroups = [&](const double* count) {
        // ln Gamma_k of the groups in a mixture of the given group counts.
        double X[4], total = 0.0, theta[4], area = 0.0;
        for (int k = 0; k < 4; ++k)
            total += count[k];
        for (int k = 0; k < 4; ++k) {
            X[k] = count[k] / total;
            area += Q[k] * X[k];
        }
        for (int k = 0; k < 4; ++k)
            theta[k] = Q[k] * X[k] / area;
        std::vector<double> out(4, 0.0);
        for (int k = 0; k < 4; ++k) {
            double s1 = 0.0, s2 = 0.0;
            for (int m = 0; m < 4; ++m)
                s1 += theta[m] * std::exp(-a[mainGroup[m]][mainGroup[k]] / T);
            for (int m = 0; m < 4; ++m) {
                double d = 0.0;
                for (int n = 0; n < 4; ++n)
                    d += theta[n] * std::exp(-a[mainGroup[n]][mainGroup[m]] / T);
                s2 += theta[m] * std::exp(-a[mainGroup[k]][mainGroup[m]] / T) / d;
            }
            out[std::size_t(k)] = count[k] > 0.0 ? Q[k] * (1.0 - std::log(s1) - s2) : 0.0;
        }
        return out;
    };
    const double x[2] = {x1, 1.0 - x1};
    double r[2] = {}, q[2] = {};
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k) {
            r[i] += nu[i][k] * R[k];
            q[i] += nu[i][k] * Q[k];
        }
    const double rx = x[0] * r[0] + x[1] * r[1], qx = x[0] * q[0] + x[1] * q[1];
    double mixture[4];
    for (int k = 0; k < 4; ++k)
        mixture[k] = x[0] * nu[0][k] + x[1] * nu[1][k];
    const std::vector<double> lnMix = lnGroups(mixture);
    double lng[2];
    for (int i = 0; i < 2; ++i) {
        const double V = r[i] / rx, F = q[i] / qx;
        const double comb = 1.0 - V + std::log(V) - 5.0 * q[i] * (1.0 - V / F + std::log(V / F));
        const std::vector<double> lnPure = lnGroups(nu[i]);
        double res = 0.0;
        for (int k = 0; k < 4; ++k)
            res += nu[i][k] * (lnMix[std::size_t(k)] - lnPure[std::size_t(k)]);
        lng[i] = comb + res;
    }
    g1 = std::exp(lng[0]);
    g2 = std::exp(lng[1]);
}

// Water / 1-butanol at 25 C on UNIFAC LLE (code 32) with the program's parameter files: the drum
// under the three-phase option splits the liquid where the hand evaluation above has equal
// activities of both components, the tie line x2 = 0.0185 (aqueous) and 0.466 (organic) of
// butanol found by Newton on the two conditions (measured: about 0.019 and 0.49, the CRC
// Handbook's mutual solubilities above).
TEST_F(ThreePhaseFlash, WaterButanolTieLineOnUnifacLle)
{
    // The tie line of the hand evaluation.
    double w[2] = {0.98, 0.55};
    const auto gap = [](const double* v, double* f) {
        double ga1, ga2, go1, go2;
        unifacLle(v[0], 298.15, ga1, ga2);
        unifacLle(v[1], 298.15, go1, go2);
        f[0] = std::log(v[0] * ga1 / (v[1] * go1));
        f[1] = std::log((1 - v[0]) * ga2 / ((1 - v[1]) * go2));
    };
    for (int it = 0; it < 50; ++it) {
        double f[2], J[2][2];
        gap(w, f);
        for (int j = 0; j < 2; ++j) {
            double v[2] = {w[0], w[1]}, g[2];
            v[j] += 1e-7;
            gap(v, g);
            for (int i = 0; i < 2; ++i)
                J[i][j] = (g[i] - f[i]) / 1e-7;
        }
        const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        w[0] -= (f[0] * J[1][1] - f[1] * J[0][1]) / det;
        w[1] -= (J[0][0] * f[1] - J[1][0] * f[0]) / det;
    }
    EXPECT_NEAR(1 - w[0], 0.0185, 5e-4);
    EXPECT_NEAR(1 - w[1], 0.466, 2e-3);

    std::string job = WaterButanol;
    job.replace(job.find("model 10"), 8, "model 32");
    open(job + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=536.67 4=14.696\n");
    ASSERT_EQ(modek, 32);
    runProgram();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    const Vec organic = fractions(stream(3)), aqueous = fractions(stream(4));
    EXPECT_NEAR(aqueous[1], 1 - w[0], 3e-4);
    EXPECT_NEAR(organic[1], 1 - w[1], 2e-3);
    // Lever rule: 85 of 100 moles are water.
    const double s = (0.85 - aqueous[0]) / (organic[0] - aqueous[0]);
    EXPECT_NEAR(stream(3).total_flow, 100.0 * s, 0.1);

    // On the vapour-liquid parameters (code 5) the same drum splits elsewhere: the LLE table is
    // the one the job reads.
    job.replace(job.find("model 32"), 8, "model 5");
    open(job + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=536.67 4=14.696\n");
    run();
    EXPECT_GT(std::fabs(fractions(stream(3))[1] - organic[1]), 0.01);
}

TEST_F(ThreePhaseFlash, LiquidLiquidFlashOnActivityCoefficients)
{
    open(std::string(WaterButanol) + "threephase\n");
    float z[200] = {0.85f, 0.15f}, x1[200] = {0.5f, 0.5f}, x2[200] = {0.99f, 0.01f};
    float s = 0.3f;
    lleflsh(z, 536.67, x1, x2, &s);
    expectNrtlTieLine(x2[0] / (x2[0] + x2[1]), x1[0] / (x1[0] + x1[1]));
}

TEST_F(ThreePhaseFlash, SplitOfALiquidProduct)
{
    open(std::string(Feed) + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=560 4=300\n");
    run();
    const SBUFFER l1 = stream(3), l2 = stream(4);
    float L[200] = {}, A[200] = {}, B[200] = {}, H1 = 0, H2 = 0;
    for (int i = 0; i < nc; ++i)
        L[i] = l1.comp_flow[i] + l2.comp_flow[i];
    const double Hl = double(l1.enthalpy) + l2.enthalpy;
    // The split the flash left divides the liquid product as the outlets received it.
    Split_Two_Liqs(L, 560, 300, Hl, A, B, &H1, &H2);
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(A[i], l1.comp_flow[i], 1e-3 * L[i] + 1e-6);
        EXPECT_NEAR(B[i], l2.comp_flow[i], 1e-3 * L[i] + 1e-6);
    }
    EXPECT_NEAR(H2, l2.enthalpy, 1e-3 * std::fabs(l2.enthalpy));
    EXPECT_FLOAT_EQ(H1 + H2, float(Hl));

    // A split marked as all second liquid is one liquid: both blocks hold the liquid.
    float* r = threePhaseRecord();
    r[0] = 0.0f;
    Split_Two_Liqs(L, 560, 300, Hl, A, B, &H1, &H2);
    const double total = L[0] + L[1] + L[2];
    for (int i = 0; i < nc; ++i) {
        EXPECT_FLOAT_EQ(r[1 + i], float(L[i] / total));
        EXPECT_FLOAT_EQ(r[201 + i], float(L[i] / total));
        EXPECT_FLOAT_EQ(A[i], L[i]);
        EXPECT_EQ(B[i], 0.0f);
    }
    EXPECT_EQ(H2, 0.0f);
    EXPECT_FLOAT_EQ(H1, float(Hl));
}

TEST_F(ThreePhaseFlash, FreeWaterSplitOfALiquid)
{
    open(Feed);
    ASSERT_EQ(i3pf, 0);
    ASSERT_EQ(imms, 1);
    float H1 = 0, H2 = 0, A[200] = {}, B[200] = {};
    // Less water than heptane dissolves at 560 R: one liquid.
    float dry[200] = {0.0f, 100.0f, 1e-4f};
    Split_Two_Liqs(dry, 560, 300, -1e6, A, B, &H1, &H2);
    for (int i = 0; i < nc; ++i) {
        EXPECT_EQ(A[i], dry[i]);
        EXPECT_EQ(B[i], 0.0f);
    }
    EXPECT_FLOAT_EQ(H1, -1e6f);
    // Much water: the free water alone is the second liquid, the dissolved water stays.
    float wet[200] = {0.0f, 100.0f, 50.0f};
    Split_Two_Liqs(wet, 560, 300, -1e7, A, B, &H1, &H2);
    EXPECT_EQ(B[1], 0.0f);
    EXPECT_GT(B[2], 49.0f);
    EXPECT_LT(B[2], 50.0f);
    EXPECT_FLOAT_EQ(A[2] + B[2], 50.0f);
    EXPECT_LT(H2, 0.0f);
    EXPECT_FLOAT_EQ(H1 + H2, -1e7f);
}

TEST_F(ThreePhaseFlash, ConditionsEnteredInTheUnitsForm)
{
    // The shipped form of the unit in the job's English units: mode 4 (vapour fraction and
    // temperature) at 10 % vapour and 100 F, a single liquid reported as the light one.
    open(std::string(Feed) + "threephase\nunit 1 LLVF in 1 out 2 3 4 set 2=1 3=560 4=300\n");
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue(
        {"LLVF", {{7001, "4"}, {6002, "0.1"}, {6003, "100"}, {7005, "2"}}, 1});
    Edit_Uop(1);
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    EXPECT_EQ(param(1, 2), 4.0);
    EXPECT_NEAR(param(1, 3), 0.1, 1e-6);
    EXPECT_NEAR(param(1, 4), 559.67, 0.01); // 100 F = 459.67 + 100 R
    EXPECT_EQ(param(1, 6), 2.0);
    tav::headlessFormRunner().clear();
    run();
    expectThreePhaseAnswer(1);
    EXPECT_NEAR(stream(2).total_flow, 10.0, 0.01);
    EXPECT_NEAR(stream(2).temperature, 559.67, 0.01);
}

// Water and one hydrocarbon at 14.696 psia: with both liquids present the binary boils at one
// temperature (two components, three phases, the pressure given), where its vapour fraction
// jumps from 0 to the fraction at which one liquid is used up; every vapour fraction in between
// is that temperature with three phases. The flash once failed there (status 1, its fugacities
// 0.6 % apart) or put the temperature 0.06 R off. Measured: the n-hexane/water heteroazeotrope
// boils at 61.6 C, 602.55 R, at one atmosphere (CRC Handbook of Chemistry and Physics,
// "Azeotropic data for binary mixtures"); the Soave equation with the job's k_ij puts it within
// 1.5 R. Each answer: equal fugacities in the three phases by the equation written out here,
// closed balances, the vapour fraction as given.
TEST_F(ThreePhaseFlash, BinaryAtItsThreePhaseTemperature)
{
    struct Case
    {
        const char* components;
        double vf;
    };
    double threePhaseT[2] = {0.0, 0.0};
    for (const Case& c : {Case {"53 62", 0.05}, Case {"53 62", 0.3}, Case {"53 62", 0.6},
                          Case {"70 62", 0.05}, Case {"70 62", 0.3}}) {
        SCOPED_TRACE(testing::Message() << "components " << c.components << ", vf " << c.vf);
        runBinary(c.components, "2=2 3=" + std::to_string(c.vf) + " 4=14.696");
        const SBUFFER feed = stream(1), v = stream(2), l1 = stream(3), l2 = stream(4);
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        ASSERT_GT(l1.total_flow, 0.1f);
        ASSERT_GT(l2.total_flow, 0.1f);
        EXPECT_NEAR(v.total_flow, 100.0 * c.vf, 1e-3);
        EXPECT_GT(fractions(l1)[0], 0.85) << "the hydrocarbon liquid";
        EXPECT_GT(fractions(l2)[1], 0.999) << "the water liquid";
        EXPECT_LT(fugacityGap(v, l1), 1e-4);
        EXPECT_LT(fugacityGap(v, l2), 1e-4);
        EXPECT_LT(fugacityGap(l1, l2), 1e-4);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(v.comp_flow[i] + l1.comp_flow[i] + l2.comp_flow[i], feed.comp_flow[i],
                        1e-4 * feed.comp_flow[i]);
        // One temperature for every vapour fraction of the three-phase stretch.
        double& T3 = threePhaseT[std::string(c.components) == "53 62" ? 0 : 1];
        if (T3 == 0.0)
            T3 = v.temperature;
        EXPECT_NEAR(v.temperature, T3, 0.01);
    }
    EXPECT_NEAR(threePhaseT[0], 602.55, 1.5);
    // Beyond the jump one liquid stands beside the vapour, above the three-phase temperature.
    // The search, thrown off by the jump, finds these by bisection with the temperature-pressure
    // flash. Just past the point where the hydrocarbon liquid runs out (n-hexane at 0.62,
    // n-heptane at 0.9) the substitution once kept a remnant of it (1 % of the liquid) and failed;
    // the answer is vapour over the water liquid, and the vapour must be stable against a
    // hydrocarbon liquid: the tangent-plane test from 99.9 % hydrocarbon gives sum W <= 1.
    struct Beyond
    {
        const char* components;
        double vf;
    };
    double runoutT = 0.0;
    for (const Beyond& c : {Beyond {"70 62", 0.55}, Beyond {"70 62", 0.6}, Beyond {"70 62", 0.8},
                            Beyond {"53 62", 0.7}, Beyond {"66 62", 0.8}, Beyond {"53 62", 0.62},
                            Beyond {"58 62", 0.9}}) {
        SCOPED_TRACE(testing::Message() << "components " << c.components << ", vf " << c.vf);
        runBinary(c.components, "2=2 3=" + std::to_string(c.vf) + " 4=14.696");
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const SBUFFER feed = stream(1), v = stream(2), l1 = stream(3), l2 = stream(4);
        EXPECT_NEAR(v.total_flow, 100.0 * c.vf, 1e-3);
        for (const SBUFFER* l : {&l1, &l2}) {
            if (l->total_flow > 1e-3) {
                EXPECT_LT(fugacityGap(v, *l), 5e-4);
            }
        }
        // The liquid that ran out (the hydrocarbon's or the water's, told by what the one left
        // holds) does not form again.
        ASSERT_NE(l1.total_flow < 1e-3, l2.total_flow < 1e-3);
        const SBUFFER& left = l1.total_flow < 1e-3 ? l2 : l1;
        const bool waterLeft = fractions(left)[1] > 0.5;
        EXPECT_LE(trialLiquidSum(v, waterLeft ? 0 : 1), 1.0 + 1e-5)
            << "the liquid that ran out would form";
        if (std::string(c.components) == "53 62") {
            EXPECT_GT(v.temperature, threePhaseT[0]);
            if (c.vf == 0.62)
                runoutT = v.temperature;
        }
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(v.comp_flow[i] + l1.comp_flow[i] + l2.comp_flow[i], feed.comp_flow[i],
                        1e-4 * feed.comp_flow[i]);
    }
    // The enthalpy flash (mode 3) given the duty of the flash to 30 % vapour: the enthalpy jumps
    // at the three-phase temperature as the vapour fraction does, and the flash lands there with
    // the same split.
    runBinary("53 62", "2=2 3=0.3 4=14.696");
    const double duty = param(1, 5);
    runBinary("53 62", "2=3 3=14.696 5=" + std::to_string(duty));
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(stream(2).temperature, threePhaseT[0], 0.01);
    EXPECT_NEAR(stream(2).total_flow, 30.0, 0.01);
    EXPECT_LT(fugacityGap(stream(2), stream(3)), 1e-4);
    EXPECT_LT(fugacityGap(stream(3), stream(4)), 1e-4);
    // The pressure search at that temperature (mode 4) finds the three phases at the same
    // pressure.
    runBinary("53 62", "2=4 3=0.3 4=" + std::to_string(threePhaseT[0]));
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(stream(2).pressure, 14.696, 0.005);
    EXPECT_NEAR(stream(2).total_flow, 30.0, 1e-3);
    EXPECT_LT(fugacityGap(stream(2), stream(3)), 1e-4);
    EXPECT_LT(fugacityGap(stream(3), stream(4)), 1e-4);
    // Just past the hexane liquid's end the pressure search at that answer's temperature finds
    // the pressure given there.
    runBinary("53 62", "2=4 3=0.62 4=" + std::to_string(runoutT));
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(stream(2).pressure, 14.696, 0.02);
    EXPECT_NEAR(stream(2).total_flow, 62.0, 1e-3);
    EXPECT_LT(fugacityGap(stream(2), stream(4)), 5e-4);
    // With the much less volatile n-decane the mixture boils just below water's own boiling
    // point at one atmosphere, 212 F or 671.67 R.
    EXPECT_LT(threePhaseT[1], 671.67);
    EXPECT_GT(threePhaseT[1], 665.0);
}

} // namespace

namespace {

/// A three-phase flash unit run by the program at T [R] and P [psia] on UNIFAC (model 5) under
/// the three-phase option, and its answer by hand.
struct EdgeCase
{
    const char* components;
    const char* flows;
    double T;
    double P;
    double vf;      ///< vapour fraction
    double vfTol;   ///< its tolerance
    double yWater;  ///< water's fraction in the vapour, or < 0 with no water liquid
    double xHexane; ///< hexane over hexane and heptane in the organic liquid, or < 0 without one
};

} // namespace

// Water with n-hexane (53) and n-heptane (58) at 1 atm around the water/hexane heteroazeotrope
// (61.6 C). Over a water liquid (nearly pure: hexane's solubility is below 1e-5) the vapour holds
// water at its vapour pressure (IAPWS-95 tables, 26.16 kPa at 66 C, 27.33 kPa at 67 C): 25.89
// kPa at 610 R (65.76 C), y_w = 0.2555; 27.18 kPa at 612 R (66.87 C), y_w = 0.2682. Hexane's
// and heptane's vapour pressures by Antoine (log10 p/mmHg = 6.87601 - 1171.17 / (t/C + 224.41)
// and 6.89677 - 1264.90 / (t/C + 216.544)): 92.14 and 34.73 kPa at 610 R, 95.47 and 36.16 at
// 612 R.
// - Water and hexane at 610 R: hexane's partial pressure, 75.4 kPa, is below its vapour
//   pressure, so hexane's liquid is gone: all H of the hexane in the vapour, which carries
//   H y_w / (1 - y_w) of water; vf = H / (1 - y_w) / F. With 50/50: 67.16 of 100; 70 hexane and
//   30 water: 94.02; 20 hexane, 80 water: 26.86.
// - 90 hexane, 10 water at 616 R (69.07 C): all vapour, its hexane dew point (91.2 kPa, 65.5 C)
//   and water dew point (10.1 kPa, 46 C) below.
// - With heptane the organic liquid, nearly ideal and immiscible with water, stands where its
//   bubble pressure meets P - p_w: x_h 92.14 + (1 - x_h) 34.73 = 101.325 - 25.89, x_h = 0.709 at
//   610 R and 64.0 % at 612 R. A feed of 40 hexane, 10 heptane and 50 water: the organic part of
//   the vapour is 86.6 % (82.5 %) hexane, 29.0 (43.3) lbmol/h of it by the lever rule, vf = 0.389
//   (0.592); the organic liquid's amount is sensitive to x_h (a 0.01 shift moves vf by 0.04).
// - 10 hexane, 40 water at 546 R (30.18 C): water's vapour pressure 4.292 kPa (0.6225 psia;
//   IAPWS-95 tables 4.247 kPa at 30 C, 4.496 at 31 C), hexane's 25.16 kPa (3.649 psia, Antoine).
//   At 5 psia, above their sum of 4.27 psia, two liquids and no vapour (the hexane liquid nearly
//   pure); at 3 psia the hexane is all vapour over the water, y_w = 0.6225 / 3 = 0.2075, vf = 10
//   / (1 - 0.2075) / 50 = 0.2524.
TEST_F(ThreePhaseFlash, VapourAndWaterAtTheEdgeOfTheThreePhaseRegion)
{
    const EdgeCase cases[] = {
        {"53 62", "50 50", 610.0, 14.696, 50.0 / 0.7445 / 100.0, 0.005, 0.2555, -1.0},
        {"53 62", "70 30", 610.0, 14.696, 70.0 / 0.7445 / 100.0, 0.005, 0.2555, -1.0},
        {"53 62", "20 80", 610.0, 14.696, 20.0 / 0.7445 / 100.0, 0.005, 0.2555, -1.0},
        {"53 62", "90 10", 616.0, 14.696, 1.0, 1e-6, -1.0, -1.0},
        {"53 58 62", "40 10 50", 610.0, 14.696, 0.389, 0.04, 0.2555, 0.709},
        {"53 58 62", "40 10 50", 612.0, 14.696, 0.592, 0.04, 0.2682, 0.640},
        {"53 62", "10 40", 546.0, 5.0, 0.0, 1e-6, -1.0, 1.0},
        {"53 62", "10 40", 546.0, 3.0, 10.0 / 0.7925 / 50.0, 0.005, 0.2075, -1.0},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " flows " + c.flows + " at " +
                     std::to_string(c.T) + " R and " + std::to_string(c.P) + " psia");
        open(std::string("components ") + c.components +
             "\nmodel 5 3\nstream 1 T 560 P 14.696 flows " + c.flows +
             "\nthreephase\nunit 1 LLVF in 1 out 2 3 4 set 2=1 3=" + std::to_string(c.T) +
             " 4=" + std::to_string(c.P) + "\n");
        runProgram(true);
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const SBUFFER feed = stream(1), v = stream(2), l1 = stream(3), l2 = stream(4);
        const std::size_t water = std::size_t(nc - 1);
        EXPECT_NEAR(v.total_flow / feed.total_flow, c.vf, c.vfTol);
        if (c.yWater > 0.0) {
            EXPECT_NEAR(fractions(v)[water], c.yWater, 0.003);
            EXPECT_GT(fractions(l2)[water], 0.999);
        }
        if (c.xHexane < 0.0) {
            EXPECT_LT(l1.total_flow, 1e-3f * feed.total_flow);
        } else {
            ASSERT_GT(l1.total_flow, 1.0f);
            const Vec o = fractions(l1);
            EXPECT_NEAR(o[0] / (o[0] + o[1]), c.xHexane, 0.01);
        }
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(v.comp_flow[i] + l1.comp_flow[i] + l2.comp_flow[i], feed.comp_flow[i],
                        1e-4 * feed.comp_flow[i]);
    }
}

// Ethanol 60, water 20 and n-hexane 20 at 560 R and 1 atm, below its bubble point, on UNIFAC
// (model 5) under the three-phase option: the model's one liquid is unstable (a hexane-rich trial
// liquid lies 0.07 RT below its tangent plane), so the answer is two liquids of equal activities
// whose Gibbs energy of mixing lies below the one liquid's, with no vapour.
TEST_F(ThreePhaseFlash, AnActivityModelsUnstableLiquidSplitsIntoTwo)
{
    open("components ethanol water hexane\nmodel 5 3\nstream 1 T 560 P 14.696 flows 60 20 20\n"
         "threephase\nunit 1 LLVF in 1 out 2 3 4 set 2=1 3=560 4=14.696\n");
    runProgram(true);
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
    EXPECT_EQ(v.total_flow, 0.0f);
    ASSERT_GT(l1.total_flow, 1.0f);
    ASSERT_GT(l2.total_flow, 1.0f);
    const Vec x1 = fractions(l1), x2 = fractions(l2);
    float a[200] = {}, b[200] = {}, g1[200] = {}, g2[200] = {};
    for (int i = 0; i < 3; ++i) {
        a[i] = float(x1[std::size_t(i)]);
        b[i] = float(x2[std::size_t(i)]);
    }
    actcal(a, 560.0, g1);
    actcal(b, 560.0, g2);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::log(x1[std::size_t(i)] * g1[i] / (x2[std::size_t(i)] * g2[i])), 0.0, 2e-3)
            << "component " << i + 1;
    const double split =
        (l1.total_flow * mixingGibbsRT(x1, 560.0) + l2.total_flow * mixingGibbsRT(x2, 560.0)) /
        100.0;
    EXPECT_LT(split, mixingGibbsRT({0.6, 0.2, 0.2}, 560.0) - 1e-3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(l1.comp_flow[i] + l2.comp_flow[i], stream(1).comp_flow[i], 1e-3);
}

namespace {

/// Antoine's vapour pressure [atm] at t [C]: log10 p/mmHg = A - B / (t + C) (Lange's Handbook of
/// Chemistry, table 5.8), with water's second set above 100 C.
struct Antoine
{
    double A, B, C;
    double atm(double t) const { return std::pow(10.0, A - B / (t + C)) / 760.0; }
};
constexpr Antoine WaterLow {8.07131, 1730.63, 233.426}, WaterHigh {8.14019, 1810.94, 244.485};
double waterAtm(double t)
{
    return (t <= 100.0 ? WaterLow : WaterHigh).atm(t);
}

/// The three-phase temperature [R] of a hydrocarbon that is all but insoluble in water at P
/// [atm]: the two liquids boil together where their vapour pressures add up to P.
double threePhaseTemperature(const Antoine& organic, double P)
{
    double lo = 0.0, hi = 250.0;
    for (int k = 0; k < 60; ++k) {
        const double t = 0.5 * (lo + hi);
        (organic.atm(t) + waterAtm(t) > P ? hi : lo) = t;
    }
    return 0.5 * (lo + hi) * 1.8 + 491.67;
}

/// The vapour [lbmol/h] of an organic O and water W above their three-phase temperature by the
/// same immiscible liquids, their vapour pressures po and pw over P: all vapour where neither
/// partial pressure reaches its vapour pressure; else the liquid of the component in excess
/// stays pure, and the vapour holds the other whole beside it at its vapour pressure.
double immiscibleVapour(double O, double W, double po, double pw)
{
    const double F = O + W;
    if (O / F < po && W / F < pw)
        return F;
    return W / F >= pw ? O / (1.0 - pw) : W / (1.0 - po);
}

/// The range of that vapour at T [R] and P [atm] with each vapour pressure moved 10 % either way
/// from Antoine's (where a cubic equation's lie at these temperatures, water's at a reduced
/// temperature near 0.52 the farthest, some 8 % low): a vapour over a liquid whose partial
/// pressure is most of P moves most.
std::pair<double, double>
immiscibleVapourRange(const Antoine& organic, double O, double W, double T, double P)
{
    const double t = (T - 491.67) / 1.8, po = organic.atm(t) / P, pw = waterAtm(t) / P;
    double lo = 1e300, hi = 0.0;
    for (double a : {0.9, 1.0, 1.1})
        for (double b : {0.9, 1.0, 1.1}) {
            const double V = immiscibleVapour(O, W, a * po, b * pw);
            lo = std::min(lo, V);
            hi = std::max(hi, V);
        }
    return {lo, hi};
}

struct ImmiscibleSystem
{
    const char* name;
    Antoine organic;
};
constexpr ImmiscibleSystem Immiscible[] = {{"n-hexane", {6.87601, 1171.17, 224.41}},
                                           {"benzene", {6.90565, 1211.033, 220.790}},
                                           {"toluene", {6.95464, 1344.8, 219.482}},
                                           {"n-octane", {6.91868, 1351.99, 209.155}}};

} // namespace

// A hydrocarbon and water on Peng-Robinson under the three-phase option, at 1, 3 and 5 atm, 10 R
// each side of the three-phase temperature that the published vapour pressures give (hexane and
// water at 1 atm: 61.4 C, 602.3 R; benzene 69.1 C, toluene 84.4 C, n-octane 89.4 C). Below it
// two liquids and no vapour; above it no two liquids stand, though each alone lies below its own
// bubble point: the vapour that forms holds the hand value of immiscible liquids (with the
// equation's vapour pressures within 10 % of Antoine's), with at most one liquid. The
// three-phase flash unit and the drum with three outlets alike; and the feed of 24.27 hexane and
// 5.73 water at 604 R, which came out two liquids: all vapour (hexane's partial pressure 614.9
// mmHg below its 620.3, water's 145.2 below its 166.4).
TEST_F(ThreePhaseFlash, ImmiscibleLiquidsBoilWhereTheirVapourPressuresAddUpToThePressure)
{
    const char* units[] = {"LLVF in 1 out 2 3 4 set 2=1", "FLAS in 1 out 2 3 4 set 2=2"};
    struct Feed
    {
        double O, W, dT;
    };
    const Feed feeds[] = {{15, 15, -10}, {15, 15, 10}, {5, 25, 10}};
    for (const char* u : units)
        for (const ImmiscibleSystem& c : Immiscible)
            for (double P : {1.0, 3.0, 5.0})
                for (const Feed& f : feeds) {
                    const double T3 = threePhaseTemperature(c.organic, P);
                    const double T = T3 + f.dT;
                    char text[400];
                    std::snprintf(text, sizeof text,
                                  "components %s water\nmodel PR PR\nthreephase\n"
                                  "stream 1 T %.3f P %.4f flows %g %g\n"
                                  "unit 1 %s 3=%.3f 4=%.4f\n",
                                  c.name, T, P * 14.696, f.O, f.W, u, T, P * 14.696);
                    SCOPED_TRACE(text);
                    open(text);
                    runProgram(true);
                    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
                    const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
                    const double F = f.O + f.W;
                    if (f.dT < 0.0) {
                        EXPECT_LT(v.total_flow, 1e-6 * F);
                        EXPECT_GT(l1.total_flow, 0.1 * f.O);
                        EXPECT_GT(l2.total_flow, 0.1 * f.O);
                    } else {
                        const auto [lo, hi] = immiscibleVapourRange(c.organic, f.O, f.W, T, P);
                        EXPECT_GE(v.total_flow, 0.99 * lo);
                        EXPECT_LE(v.total_flow, 1.01 * hi);
                        EXPECT_LT(std::min(l1.total_flow, l2.total_flow), 1e-3 * F);
                    }
                    for (int i = 0; i < 2; ++i)
                        EXPECT_NEAR(v.comp_flow[i] + l1.comp_flow[i] + l2.comp_flow[i],
                                    i == 0 ? f.O : f.W, 1e-4 * F);
                }
    for (const char* u : units) {
        open(std::string("components n-hexane water\nmodel PR PR\nthreephase\n"
                         "stream 1 T 604 P 14.696 flows 24.27 5.73\nunit 1 ") +
             u + " 3=604 4=14.696\n");
        runProgram(true);
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        EXPECT_NEAR(stream(2).total_flow, 30.0, 1e-3);
    }
}

// The phase judge holds printed liquids against the vapour that would form out of them
// together: two liquids a three-phase flash unit split at 10 R below the three-phase temperature
// of hexane and water at 1 atm (602.3 R by the published vapour pressures) stand, and the same
// liquids printed 10 R above it, where hexane's 0.947 atm and water's 0.268 atm exceed the
// pressure, are refuted by name; so is the one liquid outlet of a drum holding both.
TEST_F(ThreePhaseFlash, PhaseJudgeRefutesLiquidsThatBoilTogether)
{
    const double T3 = threePhaseTemperature(Immiscible[0].organic, 1.0);
    struct Case
    {
        const char* unit;
        std::vector<short> liquids;
        const char* refuted;
    };
    const Case cases[] = {
        {"LLVF in 1 out 2 3 4 set 2=1", {3, 4}, "vapour forms out of their liquids together"},
        {"FLAS in 1 out 2 3 set 2=2", {3}, "flash of its liquids"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        open("components n-hexane water\nmodel PR PR\nthreephase\nstream 1 T " +
             std::to_string(T3 - 10.0) + " P 14.696 flows 15 15\nunit 1 " + c.unit +
             " 3=" + std::to_string(T3 - 10.0) + " 4=14.696\n");
        runProgram(true);
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        EXPECT_TRUE(tav::brokenInvariants(1).empty());
        for (short id : c.liquids) {
            SBUFFER s = stream(id);
            s.temperature = float(T3 + 10.0);
            Put_Stream_Rec(&s, id);
        }
        const std::vector<std::string> broken = tav::brokenInvariants(1);
        const bool named = std::any_of(broken.begin(), broken.end(), [&](const std::string& b) {
            return b.find("outlet phase") != std::string::npos &&
                   b.find(c.refuted) != std::string::npos;
        });
        EXPECT_TRUE(named) << (broken.empty() ? std::string("nothing broken") : broken.front());
    }
}

// A drum at the bubble point of a hydrocarbon and water (vapour fraction 0 at 1 atm), whatever
// the job's own flash: the three-phase flash unit in a job without the three-phase option on an
// activity model, and the drum with three outlets under the option. Its two liquids stand on the
// three-phase line, where their vapour pressures add up to the pressure; by Antoine's vapour
// pressures (Lange's table 5.8): toluene and water 84.36 C = 643.52 R (published 84.1 C),
// benzene and water 69.14 C = 616.12 R, n-hexane and water 61.43 C = 602.25 R. n-Butanol and
// water dissolve each other (no Antoine sum): their published heteroazeotrope boils at 92.7 C =
// 658.53 R. NRTL without a toluene-water pair is Raoult's law: one liquid of 50/50 whose bubble
// point 0.5 p_toluene + 0.5 p_water = 1 atm is 104.30 C = 679.41 R by Antoine (water's set
// above 100 C). The answer stands as the unit gives it, its vapour outlet empty; the same liquids
// printed 10 R hotter, where a vapour forms out of them, are refuted by name; and the drum held
// 1 K above the toluene-water line gives the vapour of immiscible liquids with at most one
// liquid, never two liquids and no vapour.
TEST_F(ThreePhaseFlash, DrumOnTheThreePhaseLineJudgedByItsOwnFlash)
{
    const auto raoult = [](double t) {
        return 0.5 * Immiscible[2].organic.atm(t) + 0.5 * waterAtm(t);
    };
    double lo = 80.0, hi = 120.0;
    for (int k = 0; k < 60; ++k) {
        const double t = 0.5 * (lo + hi);
        (raoult(t) > 1.0 ? hi : lo) = t;
    }
    const double idealBubbleR = 0.5 * (lo + hi) * 1.8 + 491.67;
    EXPECT_NEAR(idealBubbleR, 679.41, 0.02);
    EXPECT_NEAR(threePhaseTemperature(Immiscible[2].organic, 1.0), 643.52, 0.02);
    EXPECT_NEAR(threePhaseTemperature(Immiscible[1].organic, 1.0), 616.12, 0.02);
    EXPECT_NEAR(threePhaseTemperature(Immiscible[0].organic, 1.0), 602.25, 0.02);

    struct Case
    {
        const char* job;  // components, models and options
        const char* unit; // the drum's line
        double organic, water;
        double handR, toleranceR;
        int liquids; // liquid outlets carrying flow
    };
    const char* llvf = "LLVF in 1 out 2 3 4 set 2=2 3=0 4=14.696";
    const char* flas = "FLAS in 1 out 2 3 4 set 2=1 3=0 4=14.696";
    const Case cases[] = {
        {"components toluene water\nmodel UNIF SRK\n", llvf, 50, 50, 643.52, 1.0, 2},
        {"components toluene water\nmodel UNIF SRK\nthreephase\n", flas, 50, 50, 643.52, 1.0, 2},
        {"components benzene water\nmodel UNIF SRK\n", llvf, 50, 50, 616.12, 1.0, 2},
        {"components n-hexane water\nmodel PR PR\nthreephase\n", flas, 50, 50, 602.25, 1.0, 2},
        {"components n-hexane water\nmodel PR PR\nthreephase\n", llvf, 50, 50, 602.25, 1.0, 2},
        {"components 1-butanol water\nmodel NRTL SRK\n", llvf, 20, 80, 658.53, 1.0, 2},
        {"components toluene water\nmodel NRTL SRK\n", llvf, 50, 50, idealBubbleR, 0.2, 1},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.job) + "stream 1 T 560 P 14.696 flows " +
                                 std::to_string(c.organic) + " " + std::to_string(c.water) +
                                 "\nunit 1 " + c.unit + "\n";
        SCOPED_TRACE(text);
        open(text);
        runProgram(true);
        if (unit(1).run_error != 0) {
            ADD_FAILURE() << "unit error " << unit(1).run_error << ": " << tav::lastRunReport();
            continue;
        }
        const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
        const double F = c.organic + c.water;
        EXPECT_NEAR(l1.temperature, c.handR, c.toleranceR);
        EXPECT_LT(v.total_flow, 1e-6 * F);
        EXPECT_EQ(int(l1.total_flow > 0.01 * F) + int(l2.total_flow > 0.01 * F), c.liquids);
        for (const SBUFFER* s : {&l1, &l2})
            EXPECT_LE(s->vapor_fraction, 0.0f);
        EXPECT_TRUE(tav::brokenInvariants(1).empty());
        // The same liquids 10 R hotter boil: a vapour the unit's own flash finds there fails.
        for (short id : {3, 4}) {
            SBUFFER s = stream(id);
            s.temperature = float(c.handR + 10.0);
            Put_Stream_Rec(&s, id);
        }
        const std::vector<std::string> broken = tav::brokenInvariants(1);
        const bool named = std::any_of(broken.begin(), broken.end(), [](const std::string& b) {
            return b.find("outlet phase") != std::string::npos;
        });
        EXPECT_TRUE(named) << (broken.empty() ? std::string("nothing broken") : broken.front());
    }

    // 1 K above the toluene-water line: the water liquid is gone into the vapour, which holds the
    // water whole beside toluene at its vapour pressure (W / (1 - p_toluene / P), the range
    // taking each vapour pressure 10 % either way), over the toluene liquid.
    const double T = 643.52 + 1.8;
    open("components toluene water\nmodel UNIF SRK\nstream 1 T 560 P 14.696 flows 50 50\n"
         "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=" +
         std::to_string(T) + " 4=14.696\n");
    runProgram(true);
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
    const auto [least, most] = immiscibleVapourRange(Immiscible[2].organic, 50, 50, T, 1.0);
    EXPECT_GE(v.total_flow, 0.99 * least);
    EXPECT_LE(v.total_flow, 1.01 * most);
    EXPECT_GT(v.total_flow, 80.0);
    EXPECT_LT(std::min(l1.total_flow, l2.total_flow), 1e-3 * 100.0);
    EXPECT_TRUE(tav::brokenInvariants(1).empty());
}

// Water beside a polar component under the cubics. With the pair's k_ij (-0.1: the one liquid
// of ethanol and water at 50/50 and 300 K stable by the equation's own tangent-plane test, the
// test of ThreePhaseFlash.ATrialSplitOfAMiscibleLiquidIsOneLiquid) the drum of the three-phase
// option prints one liquid, the one the two-phase drum of the same job prints. Without it the
// one-fluid rule itself splits them (85 % ethanol over nearly pure water, a tangent-plane
// distance of -0.69 by an own Peng-Robinson at 50/50), and the run keeps the equation's
// answer and says by name that the pair lies beyond the model's range; hexane and water, which
// do not mix, keep their two liquids without that word.
TEST_F(ThreePhaseFlash, WaterAndAPolarComponentAreOneLiquidWithTheirKij)
{
    struct Case
    {
        const char* components;
        const char* model;
        const char* kij; // the job's k_ij line, or ""
        bool twoLiquids;
        const char* named; // the pair the range warning names, or nullptr
    };
    const Case cases[] = {
        {"ethanol water", "PR PR", "kij ethanol water -0.1\n", false, nullptr},
        {"ethanol water", "SRK SRK", "kij ethanol water -0.1\n", false, nullptr},
        {"ethanol water", "PR PR", "", true, "its pair of water and Ethanol"},
        {"acetone water", "SRK SRK", "", true, "its pair of water and Acetone"},
        {"n-hexane water", "PR PR", "", true, nullptr},
        {"n-hexane water", "SRK SRK", "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " " + c.model + " " + c.kij);
        const std::string head = std::string("components ") + c.components + "\nmodel " + c.model +
                                 "\n" + c.kij + "stream 1 T 540 P 14.696 flows 50 50\n";
        // The two-phase drum first, then the same job under the three-phase option.
        open(head + "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=14.696\n");
        runProgram(true);
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const SBUFFER one = stream(3);
        open(head + "threephase\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=540 4=14.696\n");
        runProgram(true);
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const SBUFFER v = stream(2), l1 = stream(3), l2 = stream(4);
        EXPECT_LT(v.total_flow, 1e-6f);
        std::string summary;
        tav::readFile(home.path() + "/jobs/UOP/ErrSum.Txt", summary);
        if (c.named) {
            EXPECT_NE(summary.find(c.named), std::string::npos) << summary;
            EXPECT_NE(summary.find("which the job gives no k_ij"), std::string::npos) << summary;
        } else {
            EXPECT_EQ(summary.find("k_ij"), std::string::npos) << summary;
        }
        if (c.twoLiquids) {
            EXPECT_GT(std::min(l1.total_flow, l2.total_flow), 5.0f);
            continue;
        }
        // One liquid, of the feed's composition and the two-phase drum's enthalpy.
        const SBUFFER& l = l1.total_flow > l2.total_flow ? l1 : l2;
        EXPECT_LT(std::min(l1.total_flow, l2.total_flow), 1e-6f);
        EXPECT_NEAR(l.total_flow, 100.0, 1e-3);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(l.comp_flow[i], one.comp_flow[i], 1e-3);
        EXPECT_NEAR(l.enthalpy, one.enthalpy, 1e-5 * std::fabs(one.enthalpy) + 1e-3);
    }
}

// The liquid-liquid acceptance judged directly on the job's equation: the two liquids of hexane
// and water lower the Gibbs energy of their one liquid; a trial split of ethanol and water
// straddling 50/50 (60/40 and 40/60), where the pair's k_ij -0.1 makes the one liquid stable
// (its Gibbs energy of mixing convex there), raises it; converged from that trial the split
// falls onto the one liquid, which is then what the option keeps.
TEST_F(ThreePhaseFlash, ATrialSplitOfAMiscibleLiquidIsOneLiquid)
{
    open("components ethanol water\nmodel PR PR\nkij ethanol water -0.1\nthreephase\n"
         "stream 1 T 540 P 14.696 flows 50 50\n");
    ASSERT_NE(threePhaseRecord(), nullptr);
    const float z[2] = {0.5f, 0.5f};
    p3f[0] = 0.5f;
    p3f[1] = 0.6f;
    p3f[2] = 0.4f;
    p3f[201] = 0.4f;
    p3f[202] = 0.6f;
    EXPECT_EQ(tav::flash::liquidSplitLowersGibbs(540.0, 14.696), 0);
    const float y[2] = {0.0f, 0.0f};
    EXPECT_FALSE(tav::flash::threePhaseSplitVerified(y, z, 0.0, 540.0, 14.696));
    EXPECT_FALSE(tav::flash::polishLiquidSplit(z, 540.0, 14.696));
    EXPECT_TRUE(tav::flash::singleLiquidKept());
    EXPECT_NEAR(p3f[1], 0.5f, 1e-6f);
    EXPECT_NEAR(p3f[201], 0.5f, 1e-6f);

    open("components n-hexane water\nmodel PR PR\nthreephase\n"
         "stream 1 T 540 P 14.696 flows 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=540 "
         "4=14.696\n");
    run();
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const Vec a = fractions(stream(3)), b = fractions(stream(4));
    const double s = stream(3).total_flow / 100.0;
    p3f[0] = float(s);
    for (int i = 0; i < 2; ++i) {
        p3f[1 + i] = float(a[std::size_t(i)]);
        p3f[201 + i] = float(b[std::size_t(i)]);
    }
    EXPECT_EQ(tav::flash::liquidSplitLowersGibbs(540.0, 14.696), 1);
}
