// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Steady units on states where their searches have to go far, each run by "VQ5 /R" as a user's
/// job runs, and checked by what must hold whatever the model: the component and energy balances,
/// the target met, and the outlet's state as a temperature-pressure flash at its reported
/// temperature and pressure gives it (vapour fraction and enthalpy), with the entropies of an
/// isentrope from flashes of the inlet and of the isentropic outlet.
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace steady_unit_checks {

using SteadyUnitChecks = tav::test::JobRun;

/// Vapour fraction, total enthalpy [Btu/h] and entropy [Btu/(h R)] of the flows at T and P by a
/// temperature-pressure flash of the job's model.
struct FlashedState
{
    double vf = 0.0, H = 0.0, S = 0.0;
};

FlashedState flashedState(const float* flows, double T, double P)
{
    std::vector<float> f(flows, flows + 200), V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    // A nonzero enthalpy in asks the flash for the phases' enthalpies.
    (void)MDL_tpflash(f.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                      K.data(), &dH, species.data());
    float sv = 0.0f, sl = 0.0f;
    if (Vt > 0.0f)
        entropy(V.data(), T, P, 1, &sv);
    if (Lt > 0.0f)
        entropy(L.data(), T, P, 0, &sl);
    return {vf, double(Hv) + Hl, double(sv) + sl};
}

/// The flows of a drum's two outlets together.
std::vector<float> drumFlows(const SBUFFER& vap, const SBUFFER& liq)
{
    std::vector<float> total(200, 0.0f);
    for (std::size_t i = 0; i < total.size(); ++i)
        total[i] = vap.comp_flow[i] + liq.comp_flow[i];
    return total;
}

/// The outlet stream's reported state against a flash at its temperature and pressure.
void expectFlashedOutlet(const SBUFFER& s, const std::string& what)
{
    const FlashedState f = flashedState(s.comp_flow, s.temperature, s.pressure);
    EXPECT_NEAR(+s.vapor_fraction, f.vf, 1e-3) << what << ": vapour fraction";
    EXPECT_NEAR(+s.enthalpy, f.H, 1e-5 * std::fabs(f.H) + 1.0) << what << ": enthalpy";
}

// ---------------------------------------------------------------------------------------------
// Compressor and expander given their work (mode 1), isentropic at efficiency 0.75: the outlet
// pressure is searched. From the first pressure given (element 3) the answer lies several
// times higher for a gas near its dew point or a dense fluid, whose work per pressure ratio is
// small; the search must get there and meet the work. Checks: the outlet carries the inlet's
// enthalpy plus the given work (1e-5 of the work); the outlet stands at the pressure reported;
// the isentropic outlet at the reported isentropic temperature and that pressure has the
// inlet's entropy, and the ideal work stored is its enthalpy rise, 0.75 of the given work.

struct GivenWorkCase
{
    const char* name;
    const char* components;
    const char* flows;
    const char* machine; // COMP or EXPN
    double T, P;         // inlet [R, psia]
    double start;        // element 3, the pressure the search starts from [psia]
    double work;         // Btu/h
};

class GivenWork : public SteadyUnitChecks, public testing::WithParamInterface<GivenWorkCase>
{
};

TEST_P(GivenWork, OutletPressureMeetsTheWork)
{
    const GivenWorkCase c = GetParam();
    ASSERT_EQ(runProgram(std::string("components ") + c.components + "\nmodel 3 3\nstream 1 T " +
                         std::to_string(c.T) + " P " + std::to_string(c.P) + " flows " + c.flows +
                         "\nunit 1 " + c.machine +
                         " in 1 out 2 set 2=1 3=" + std::to_string(c.start) +
                         " 4=1 5=0.75 6=" + std::to_string(c.work) + "\n"),
              0)
        << log;
    // A feed holding liquid is compressed with its gas, and the unit says so (5881).
    EXPECT_TRUE(unit(1).run_error == 0 ||
                (c.machine == std::string("COMP") && unit(1).run_error == 5881))
        << unit(1).run_error << "\n"
        << log;
    const SBUFFER in = stream(1), out = stream(2);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(+out.comp_flow[i], +in.comp_flow[i], 1e-5) << "component " << i;
    EXPECT_NEAR(param(1, 6), c.work, 1e-6 * std::fabs(c.work)) << "the given work stays";
    EXPECT_NEAR(out.enthalpy - in.enthalpy, c.work, 1e-5 * std::fabs(c.work) + 1.0);
    EXPECT_NEAR(+out.pressure, param(1, 13), 1e-3 * param(1, 13));
    EXPECT_NEAR(param(1, 3), param(1, 13), 1e-3 * param(1, 13));
    expectFlashedOutlet(out, "outlet");
    // The isentrope: from the inlet's entropy to the reported isentropic temperature.
    const FlashedState s1 = flashedState(in.comp_flow, in.temperature, in.pressure);
    const FlashedState s2 = flashedState(in.comp_flow, param(1, 55), out.pressure);
    EXPECT_NEAR(s2.S, s1.S, 2e-4 * std::fabs(c.work) / in.temperature) << "isentropic outlet";
    EXPECT_NEAR(param(1, 8), s2.H - s1.H, 2e-3 * std::fabs(c.work)) << "ideal work";
    const double ideal = std::string(c.machine) == "COMP" ? 0.75 * c.work : c.work / 0.75;
    EXPECT_NEAR(param(1, 8), ideal, 2e-3 * std::fabs(c.work)) << "efficiency 0.75";
}

// The compressions end near 4800, 6000 and 6000 psia, five to six times the first pressure (whose
// work is a tenth of the given or less); the expansion of the dense gas ends near 160 psia in
// the two-phase region.
INSTANTIATE_TEST_SUITE_P(
    FarFromTheStart,
    GivenWork,
    testing::Values(GivenWorkCase {"NaturalGasNearItsDewPoint", "46 49 2 3 4 5 6 34",
                                   "1 2 85 6 3 1 1 1", "COMP", 400.0, 800.0, 960.0, 150000.0},
                    GivenWorkCase {"LightHydrocarbonLiquid", "2 3 4 6", "40 20 20 20", "COMP",
                                   460.0, 800.0, 960.0, 150000.0},
                    GivenWorkCase {"SourGasTwoPhase", "2 50 49 4", "70 20 8 2", "COMP", 450.0,
                                   1200.0, 1440.0, 150000.0},
                    GivenWorkCase {"DenseNaturalGasExpanded", "46 49 2 3 4 5 6 34",
                                   "1 2 85 6 3 1 1 1", "EXPN", 600.0, 3000.0, 2900.0, -150000.0}),
    [](const testing::TestParamInfo<GivenWorkCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------
// Polytropic closed form with the real Cp/Cv (type 2) fed a liquid: liquid water at 540 R and
// 1000 psia to 3000 psia. The vapour root gives the liquid no compressibility factor, so the
// closed form has no work to give: the unit fails by name before it (5880: the polytropic forms
// take gas), its outlet not calculated (no liquid at the outlet pressure with the inlet's
// enthalpy stands as if compressed). A factor taken as it came would put a work of -1e25 Btu/h
// on the outlet.
TEST_F(SteadyUnitChecks, PolytropicWorkOfALiquidIsNotCalculated)
{
    // The run reports the unit's message in its exit status.
    EXPECT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 540 P 1000 flows 100\n"
                         "unit 1 COMP in 1 out 2 set 2=0 3=3000 4=2 5=0.75\n"),
              1)
        << log;
    EXPECT_EQ(+unit(1).run_error, 5880) << log;
    EXPECT_EQ(param(1, 6), 0.0) << "no work";
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_FLOAT_EQ(stream(1).pressure, 1000.0f) << "the feed as given";
}

// ---------------------------------------------------------------------------------------------
// Flash drum along an isentrope (mode 6, given the pressure; mode 7, given the temperature) fed
// by two inlets at different temperatures: the outlets hold the entropy the two inlets bring,
// each at its own state, the least any adiabatic drum can leave (mixing streams of different
// temperatures only adds to it). The mixed feed's entropy taken at the first inlet's temperature
// would miss it by a tenth. The duty is the outlets' enthalpy less the inlets'; the outlets are
// at the drum's temperature and pressure with the vapour fraction a flash there gives.

struct TwoInletCase
{
    const char* name;
    const char* components;
    const char* flows;
    double T1, T2, P; // inlets [R], both at P [psia]
    int mode;
    double set3; // the pressure (mode 6) or temperature (mode 7)
};

class TwoInletIsentrope : public SteadyUnitChecks, public testing::WithParamInterface<TwoInletCase>
{
};

TEST_P(TwoInletIsentrope, OutletsHoldTheEntropyOfBothInlets)
{
    const TwoInletCase c = GetParam();
    const std::string feed = std::string(" P ") + std::to_string(c.P) + " flows " + c.flows + "\n";
    ASSERT_EQ(runProgram(std::string("components ") + c.components + "\nmodel 3 3\nstream 1 T " +
                         std::to_string(c.T1) + feed + "stream 2 T " + std::to_string(c.T2) + feed +
                         "unit 1 FLAS in 1 2 out 3 4 set 2=" + std::to_string(c.mode) +
                         " 3=" + std::to_string(c.set3) + "\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER a = stream(1), b = stream(2), vap = stream(3), liq = stream(4);
    const double T = vap.temperature, P = vap.pressure;
    if (c.mode == 6)
        EXPECT_NEAR(P, c.set3, 1e-4 * c.set3);
    else
        EXPECT_NEAR(T, c.set3, 0.01);
    EXPECT_NEAR(+liq.temperature, T, 1e-3);
    EXPECT_NEAR(+liq.pressure, P, 1e-4);
    const std::vector<float> total = drumFlows(vap, liq);
    for (std::size_t i = 0; i < total.size(); ++i)
        EXPECT_NEAR(total[i], a.comp_flow[i] + b.comp_flow[i], 1e-4) << i;
    const FlashedState drum = flashedState(total.data(), T, P);
    const double vf = vap.total_flow / (vap.total_flow + liq.total_flow);
    EXPECT_NEAR(vf, drum.vf, 1e-3) << "the drum's split";
    const double hIn = double(a.enthalpy) + b.enthalpy, hOut = double(vap.enthalpy) + liq.enthalpy;
    EXPECT_NEAR(hOut, drum.H, 1e-5 * std::fabs(drum.H) + 1.0);
    EXPECT_NEAR(param(1, 5), hOut - hIn, 1e-4 * std::fabs(hOut - hIn) + 1.0) << "duty";
    const double sIn = flashedState(a.comp_flow, a.temperature, a.pressure).S +
                       flashedState(b.comp_flow, b.temperature, b.pressure).S;
    // 0.1 % of the duty over the temperature on the entropy: the flashes' own tolerance.
    EXPECT_NEAR(drum.S, sIn, 1e-3 * std::fabs(hOut - hIn) / T + 0.05) << "entropy";
}

INSTANTIATE_TEST_SUITE_P(
    TwoFeeds,
    TwoInletIsentrope,
    testing::Values(TwoInletCase {"NaturalGasToAQuarterOfItsPressure", "46 49 2 3 4 5 6 34",
                                  "1 2 85 6 3 1 1 1", 500.0, 600.0, 800.0, 6, 200.0},
                    TwoInletCase {"LightHydrocarbonsPartlyLiquid", "2 3 4 6", "40 20 20 20", 460.0,
                                  560.0, 300.0, 6, 75.0},
                    TwoInletCase {"SourGasIntoTwoPhases", "2 50 49 4", "70 20 8 2", 400.0, 500.0,
                                  600.0, 6, 150.0},
                    TwoInletCase {"NaturalGasToAGivenTemperature", "46 49 2 3 4 5 6 34",
                                  "1 2 85 6 3 1 1 1", 500.0, 600.0, 800.0, 7, 460.0}),
    [](const testing::TestParamInfo<TwoInletCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------
// Compressor and expander given the outlet pressure and the work (mode 3), the efficiency found
// from them: the light hydrocarbon gas at 760 R from 300 to 600 psia takes 102,400 Btu/h along
// its isentrope, and from 1200 to 300 psia the isentrope gives 158,200 Btu/h. A work between
// the isentrope's and nothing gives an efficiency below 1, an outlet above the isentrope's
// entropy and an ideal work that the flashes of the isentrope give again; a compression given
// less work than its isentrope takes (or an expansion asked for more than it gives) has no
// efficiency up to 1 and is an error (4907). Taken as found, its efficiency of 1.28 would put
// the outlet's entropy below the inlet's.

struct GivenEfficiencyCase
{
    const char* name;
    const char* machine;
    double P, P2, work;
    short error;
};

class EfficiencyFromWork : public SteadyUnitChecks,
                           public testing::WithParamInterface<GivenEfficiencyCase>
{
};

TEST_P(EfficiencyFromWork, BelowOneOrAnError)
{
    const GivenEfficiencyCase c = GetParam();
    (void)runProgram("components 2 3 4 6\nmodel 3 3\nstream 1 T 760 P " + std::to_string(c.P) +
                     " flows 40 20 20 20\nunit 1 " + c.machine + " in 1 out 2 set 2=3 3=" +
                     std::to_string(c.P2) + " 4=1 6=" + std::to_string(c.work) + "\n");
    EXPECT_EQ(+unit(1).run_error, c.error) << log;
    if (c.error != 0)
        return;
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(+out.pressure, c.P2, 1e-3);
    EXPECT_NEAR(out.enthalpy - in.enthalpy, c.work, 1e-5 * std::fabs(c.work) + 1.0);
    expectFlashedOutlet(out, "outlet");
    const FlashedState s1 = flashedState(in.comp_flow, in.temperature, in.pressure);
    const FlashedState s2 = flashedState(in.comp_flow, param(1, 55), c.P2);
    const FlashedState s3 = flashedState(out.comp_flow, out.temperature, out.pressure);
    EXPECT_NEAR(s2.S, s1.S, 2e-4 * std::fabs(c.work) / in.temperature) << "isentropic outlet";
    EXPECT_NEAR(param(1, 8), s2.H - s1.H, 2e-3 * std::fabs(c.work)) << "ideal work";
    EXPECT_GT(s3.S, s1.S) << "an adiabatic machine below efficiency 1 raises the entropy";
    const double eff = c.P2 > c.P ? param(1, 8) / c.work : c.work / param(1, 8);
    EXPECT_NEAR(param(1, 5), eff, 1e-3);
    EXPECT_GT(param(1, 5), 0.0);
    EXPECT_LT(param(1, 5), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    LightHydrocarbonGas,
    EfficiencyFromWork,
    testing::Values(GivenEfficiencyCase {"CompressionGivenMoreThanItsIsentrope", "COMP", 300.0,
                                         600.0, 130000.0, 0},
                    GivenEfficiencyCase {"CompressionGivenLessThanItsIsentrope", "COMP", 300.0,
                                         600.0, 80000.0, 4907},
                    GivenEfficiencyCase {"ExpansionAskedForLessThanItsIsentrope", "EXPN", 1200.0,
                                         300.0, -100000.0, 0},
                    GivenEfficiencyCase {"ExpansionAskedForMoreThanItsIsentrope", "EXPN", 1200.0,
                                         300.0, -200000.0, 4907}),
    [](const testing::TestParamInfo<GivenEfficiencyCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------
// Isothermal pipe (method 1, the gas-line equation): steam at 1 atm, at 672 R and 800 R, through
// 2000 ft of 6-in schedule 40 in four segments and in one, and natural gas at 540 R and 800 psia.
// The outlet stays at the inlet's temperature at a lower pressure; a real gas's enthalpy there
// differs from the inlet's (for the steam by 5e-4 of it, above the balance's 1e-4): that heat
// comes from the surroundings, and the line reports it (element 109), so that inlet plus heat
// is outlet.

struct IsothermalLineCase
{
    const char* name;
    const char* components;
    const char* flows;
    double T, P;
    int segments;
};

class IsothermalLine : public SteadyUnitChecks,
                       public testing::WithParamInterface<IsothermalLineCase>
{
};

TEST_P(IsothermalLine, HeatFromTheSurroundingsClosesTheBalance)
{
    const IsothermalLineCase c = GetParam();
    ASSERT_EQ(runProgram(std::string("components ") + c.components + "\nmodel 3 3\nstream 1 T " +
                         std::to_string(c.T) + " P " + std::to_string(c.P) + " flows " + c.flows +
                         "\nunit 1 PIPE in 1 out 2 set 2=1 3=6 4=40 5=2000 6=0.00015 106=" +
                         std::to_string(c.segments) + "\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(+out.temperature, c.T, 1e-3);
    EXPECT_LT(+out.pressure, c.P);
    expectFlashedOutlet(out, "outlet");
    // The heat pays for the kinetic energy the gas gains besides (107, on the level line).
    EXPECT_NEAR(in.enthalpy + param(1, 109) - param(1, 107), +out.enthalpy,
                1e-5 * std::fabs(in.enthalpy) + 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    GasLines,
    IsothermalLine,
    testing::Values(IsothermalLineCase {"SteamNearItsBoilingPoint", "62", "100", 672.0, 14.7, 4},
                    IsothermalLineCase {"SuperheatedSteamInOneSegment", "62", "100", 800.0, 14.7,
                                        1},
                    IsothermalLineCase {"NaturalGas", "46 49 2 3 4 5 6 34", "1 2 85 6 3 1 1 1",
                                        540.0, 800.0, 4}),
    [](const testing::TestParamInfo<IsothermalLineCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------
// Valve to the dew pressure (element 3) or the bubble pressure (element 4) of its feed at a
// temperature. The light hydrocarbons at 560 R have their dew point near 228 psia: a flash of
// the feed at 560 R there is all vapour, and 2 % above it two-phase. Above the mixture's
// cricondentherm (660 R for them, 600 R for the natural gas at 3000 psia), or where the
// two-phase region closes near the critical point without a bubble line (the natural gas at
// 400 R), there is no such pressure: the valve fails by name (4908), its outlet not calculated,
// in place of the search's last trial (130,000 psia, 5 R) or the inlet's pressure under a
// warning, neither the outlet asked for.

struct SaturationValveCase
{
    const char* name;
    const char* components;
    const char* flows;
    double T, P;
    int element; // 3 dew, 4 bubble
    short error;
};

class SaturationValve : public SteadyUnitChecks,
                        public testing::WithParamInterface<SaturationValveCase>
{
};

TEST_P(SaturationValve, DewOrBubblePressureOrAnError)
{
    const SaturationValveCase c = GetParam();
    (void)runProgram(std::string("components ") + c.components + "\nmodel 3 3\nstream 1 T " +
                     std::to_string(c.T) + " P " + std::to_string(c.P) + " flows " + c.flows +
                     "\nunit 1 VALV in 1 out 2 set " + std::to_string(c.element) + "=" +
                     std::to_string(c.T) + "\n");
    EXPECT_EQ(+unit(1).run_error, c.error) << log;
    const SBUFFER in = stream(1), out = stream(2);
    if (c.error != 0) {
        EXPECT_TRUE(streamNotCalculated(out)) << "outlet";
        return;
    }
    EXPECT_NEAR(+out.enthalpy, +in.enthalpy, 1e-5 * std::fabs(in.enthalpy) + 1.0);
    expectFlashedOutlet(out, "outlet");
    const double at = flashedState(in.comp_flow, c.T, out.pressure).vf;
    const double above = flashedState(in.comp_flow, c.T, 1.02 * out.pressure).vf;
    EXPECT_NEAR(at, c.element == 3 ? 1.0 : 0.0, 1e-3) << "at the saturation pressure";
    EXPECT_GT(above, 0.0);
    EXPECT_LT(above, 1.0 - 1e-3) << "two-phase just above the dew pressure";
}

INSTANTIATE_TEST_SUITE_P(
    Saturation,
    SaturationValve,
    testing::Values(SaturationValveCase {"LightHydrocarbonsToTheirDewPoint", "2 3 4 6",
                                         "40 20 20 20", 560.0, 800.0, 3, 0},
                    SaturationValveCase {"LightHydrocarbonsAboveTheCricondentherm", "2 3 4 6",
                                         "40 20 20 20", 660.0, 800.0, 3, 4908},
                    SaturationValveCase {"DenseNaturalGasAboveTheCricondentherm",
                                         "46 49 2 3 4 5 6 34", "1 2 85 6 3 1 1 1", 600.0, 3000.0, 3,
                                         4908},
                    SaturationValveCase {"NaturalGasWithoutABubbleLine", "46 49 2 3 4 5 6 34",
                                         "1 2 85 6 3 1 1 1", 400.0, 800.0, 4, 4908}),
    [](const testing::TestParamInfo<SaturationValveCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------
// Flash drum whose flash does not find its target: the light hydrocarbons at 660 R, above
// their cricondentherm, have no pressure with half of them vapour (mode 4); at 460 R and 50 psia
// a duty of 2000 Btu/lbmol (mode 3) is more than boiling the rest and expanding the vapour to any
// pressure takes. The flashes leave their last trials (69,000 psia; outlets whose enthalpy is not
// that of their state) under a warning; the drum reports the error 4909, the run fails and the
// outlets are not calculated. The same drum at 560 R, inside the two-phase region, finds its
// pressure, and a flash there gives its split again.

struct UnmetDrumCase
{
    const char* name;
    double T, P;
    int mode;
    double set3, set4;
    short error;
};

class UnmetDrum : public SteadyUnitChecks, public testing::WithParamInterface<UnmetDrumCase>
{
};

TEST_P(UnmetDrum, AFlashWithoutTheTargetIsAnError)
{
    const UnmetDrumCase c = GetParam();
    const int status =
        runProgram("components 2 3 4 6\nmodel 3 3\nstream 1 T " + std::to_string(c.T) + " P " +
                   std::to_string(c.P) +
                   " flows 40 20 20 20\nunit 1 FLAS in 1 out 2 3 set 2=" + std::to_string(c.mode) +
                   " 3=" + std::to_string(c.set3) + " 4=" + std::to_string(c.set4) + "\n");
    EXPECT_EQ(+unit(1).run_error, c.error) << log;
    if (c.error != 0) {
        EXPECT_NE(status, 0) << log;
        for (int id : {2, 3}) {
            const SBUFFER out = stream(id);
            EXPECT_EQ(out.total_flow, 0.0f) << "stream " << id;
            EXPECT_EQ(out.temperature, 0.0f) << "stream " << id;
        }
        return;
    }
    EXPECT_EQ(status, 0) << log;
    const SBUFFER vap = stream(2), liq = stream(3);
    const std::vector<float> total = drumFlows(vap, liq);
    const FlashedState drum = flashedState(total.data(), vap.temperature, vap.pressure);
    EXPECT_NEAR(vap.total_flow / (vap.total_flow + liq.total_flow), drum.vf, 1e-3);
    EXPECT_NEAR(drum.vf, c.set3, 1e-3);
    EXPECT_NEAR(double(vap.enthalpy) + liq.enthalpy, drum.H, 1e-5 * std::fabs(drum.H) + 1.0);
}

INSTANTIATE_TEST_SUITE_P(LightHydrocarbons,
                         UnmetDrum,
                         testing::Values(UnmetDrumCase {"HalfVapourAboveTheCricondentherm", 660.0,
                                                        800.0, 4, 0.5, 660.0, 4909},
                                         UnmetDrumCase {"MoreDutyThanBoilingAndExpansionTake",
                                                        460.0, 50.0, 3, 460.0, 200000.0, 4909},
                                         UnmetDrumCase {"HalfVapourInsideTheTwoPhaseRegion", 560.0,
                                                        800.0, 4, 0.5, 560.0, 0}),
                         [](const testing::TestParamInfo<UnmetDrumCase>& i) {
                             return std::string(i.param.name);
                         });

// A drum asked half vapour at 700 R inside a recycle: 60 propane and 40 benzene lbmol/h at 400
// psia joined by 0.7 of the drum's liquid (a feed below the drum's pressure would be a gas raised
// with no machine, which its heat cannot pay for). A pass starts its pressure search from the pass
// before's answer (331 psia for the feed alone), twice the answer of the feed the recycle has grown
// (157 psia), from where the search may walk away from it and fail the drum, the loop never
// converging. The search starts again from the pressure the ideal K-values give: the loop
// converges, the drum's split is half vapour by a flash of its own state, and by a hand balance the
// vapour and the product carry the whole feed, component by component. (Hydrocarbons, the mixtures
// the correlation was made for: its regular-solution liquid splits water and ethanol into two
// liquids, the activity coefficient of ethanol in water at 700 R exp(58.6 (23.37 - 12.78)^2 /
// (1.987 * 388.9)), about 5000, so that pair has no single liquid for the drum to be judged by.)
TEST_F(SteadyUnitChecks, AHalfVapourDrumInARecycleFindsItsPressureFromAGuessAboveIt)
{
    ASSERT_EQ(runProgram("components 4 124\nmodel GS RK\nstream 1 T 640 P 400 flows 60 40\n"
                         "unit 1 MIXE in 1 5 out 2\nunit 2 FLAS in 2 out 3 4 set 2=4 3=0.5 4=700\n"
                         "unit 3 DIVI in 4 out 5 6 set 3=0.7 4=0.3\n"),
              0)
        << log;
    const SBUFFER vap = stream(3), liq = stream(4), product = stream(6);
    EXPECT_NEAR(vap.total_flow / (vap.total_flow + liq.total_flow), 0.5, 1e-3);
    const std::vector<float> total = drumFlows(vap, liq);
    EXPECT_NEAR(flashedState(total.data(), vap.temperature, vap.pressure).vf, 0.5, 1e-3);
    const double feed[] = {60.0, 40.0};
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(double(vap.comp_flow[i]) + product.comp_flow[i], feed[i], 0.02) << i;
}

// ---------------------------------------------------------------------------------------------
// Pure water (critical point 1164.8 R, 3200.1 psia) has no vapour fraction beyond it. Half vapour
// at 1300 R (mode 4, the pressure sought) is a target the drum cannot meet: the error, the run
// fails, no outlet. Half vapour at 5000 psia (mode 1, the temperature sought) is no target either:
// the flash finds vapour and liquid one phase and leaves that phase at its guess with the enthalpy
// of its state (it was left at 0), not a split of it, and the drum reports the same error. A
// temperature-pressure flash of the drum's state gives its one phase and its enthalpy.
TEST_F(SteadyUnitChecks, PureWaterBeyondItsCriticalPointHasNoVapourFraction)
{
    const std::string feed = "components 62\nmodel 3 3\nstream 1 T 600 P 100 flows 100\n";
    EXPECT_NE(runProgram(feed + "unit 1 FLAS in 1 out 2 3 set 2=4 3=0.5 4=1300\n"), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 4909) << log;
    for (int id : {2, 3})
        EXPECT_EQ(stream(id).total_flow, 0.0f) << "stream " << id;

    fresh();
    EXPECT_NE(runProgram(feed + "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=5000\n"), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 4909) << log;
    for (int id : {2, 3})
        EXPECT_EQ(stream(id).total_flow, 0.0f) << "stream " << id;

    // The vapour-fraction flash itself, in the job the run left: one phase at its guess, with
    // that state's enthalpy.
    std::vector<float> feedFlows(200, 0.0f), V(200, 0.0f), L(200, 0.0f), K(200, 0.0f),
        species(200, 0.0f);
    feedFlows[0] = 100.0f;
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    EXPECT_EQ(MDL_vpflash(feedFlows.data(), 0.5, 5000.0, 1.0, 1300.0, 0, V.data(), L.data(), &Vt,
                          &Lt, &T, &Hv, &Hl, &Ht, K.data(), &dH, species.data()),
              2);
    EXPECT_TRUE(Vt == 0.0f || Lt == 0.0f) << "a split of one phase";
    EXPECT_NEAR(Vt + Lt, 100.0f, 1e-3f);
    const FlashedState state = flashedState(feedFlows.data(), T, 5000.0);
    EXPECT_NEAR(double(Hv) + Hl, state.H, 1e-5 * std::fabs(state.H) + 1.0);
    EXPECT_NE(state.H, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Pure carbon dioxide (critical pressure 1070.8 psia) at 1285 psia: no temperature gives it a
// vapour fraction of 0, 0.5 or 1, so each drum is the error 4909, the run fails, and no outlet is
// written (the half-vapour drum wrote a split of one phase with exit 0, the bubble and dew drums
// the one fluid at two densities).
TEST_F(SteadyUnitChecks, PureCarbonDioxideAboveItsCriticalPressureHasNoVapourFraction)
{
    for (const char* vf : {"0", "0.5", "1"}) {
        SCOPED_TRACE(vf);
        fresh();
        EXPECT_NE(runProgram(std::string("components 49\nmodel PR PR\nstream 1 T 80F P 1285psia "
                                         "flows 100\nunit 1 FLAS in 1 out 2 3 set 2=1 3=") +
                             vf + " 4=1285psia\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(1).run_error, 4909) << log;
        for (int id : {2, 3})
            EXPECT_EQ(stream(id).total_flow, 0.0f) << "stream " << id;
    }
}

// ---------------------------------------------------------------------------------------------
// A heater asked for an outlet vapour fraction of 0.5 where vapour and liquid are one phase: pure
// carbon dioxide at 1285 psia (critical pressure 1070.8 psia) and pure water at 5000 psia (3200.1
// psia) have no such outlet, so the heater fails naming the side, the fraction and the pressure
// (it printed the one phase at its guess as half vapour, with exit 0). Below the critical
// pressure (carbon dioxide at 500 psia) the heater still leaves half vapour, between the 265 and
// 280 K that bracket the tests' own Peng-Robinson saturation temperature there (test above).
TEST_F(SteadyUnitChecks, AHeatersVapourFractionWhereThePhasesAreOneFailsByName)
{
    struct Case
    {
        const char* job;
        const char* pressure;
    };
    const Case cases[] = {
        {"components 49\nmodel PR PR\nstream 1 T 560 P 1285 flows 100\n", "1285 psia"},
        {"components 62\nmodel 3 3\nstream 1 T 1300 P 5000 flows 100\n", "5000 psia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        EXPECT_NE(runProgram(std::string(c.job) + "unit 1 HTXR in 1 out 2 set 6=0.5\n"), 0) << log;
        EXPECT_EQ(+unit(1).run_error, -5482) << log;
        EXPECT_NE(log.find("Error: unit 1: side 1 is asked to leave at a vapour fraction of 0.5, "
                           "but its vapour and liquid are one phase at " +
                           std::string(c.pressure)),
                  std::string::npos)
            << log;
        EXPECT_TRUE(streamNotCalculated(stream(2)));
    }
    fresh();
    ASSERT_EQ(runProgram("components 49\nmodel PR PR\nstream 1 T 560 P 500 flows 100\n"
                         "unit 1 HTXR in 1 out 2 set 6=0.5\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).vapor_fraction, 0.5, 1e-3);
    EXPECT_GT(stream(2).temperature, 265.0 * 1.8 - 2.0);
    EXPECT_LT(stream(2).temperature, 280.0 * 1.8 + 2.0);
}

// ---------------------------------------------------------------------------------------------
// Carbon dioxide with 0.1 % methane: its bubble point at 1017, 1071.9 and 1285 psia came out at
// -328.9 F, a root of the cubic 80 K below carbon dioxide's triple point (-69.8 F, the lower end
// of its vapour pressure correlation), with "Normal termination.". Such a point is no answer:
// the drum fails with its target not met. At 500 psia the bubble point stands within 2 R of pure
// carbon dioxide's saturation temperature on the tests' own Peng-Robinson equation (the trace of
// methane lowers it by a fraction of a degree).
TEST_F(SteadyUnitChecks, ABubblePointBelowTheTriplePointIsNoAnswer)
{
    auto drum = [this](double P) {
        const std::string p = std::to_string(P);
        return runProgram("components 49 2\nmodel PR PR\nstream 1 T 500 P " + p +
                          " flows 99.9 0.1\nunit 1 FLAS in 1 out 2 3 set 2=1 3=0 4=" + p + "\n");
    };
    for (double P : {1071.9, 1285.0}) {
        SCOPED_TRACE(P);
        fresh();
        EXPECT_NE(drum(P), 0) << log;
        EXPECT_EQ(+unit(1).run_error, 4909) << log;
        for (int id : {2, 3})
            EXPECT_EQ(stream(id).total_flow, 0.0f) << "stream " << id;
    }
    fresh();
    ASSERT_EQ(drum(500.0), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    // Pure carbon dioxide's saturation temperature at 500 psia: equal fugacities of the largest
    // and smallest roots, by bisection (Tc 304.1282 K, Pc 7.3773 MPa, omega 0.22394: Span and
    // Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509).
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{304.1282, 7.3773e6, 0.22394, 44.0098}}, {{0.0}}, true);
    const double P = 500.0 * cubic::PaPerPsia;
    auto gap = [&](double T) {
        cubic::Vec v, l;
        double Zv = 0, Zl = 0;
        pr.lnphi({1.0}, T, P, 1, v, Zv);
        pr.lnphi({1.0}, T, P, -1, l, Zl);
        return l[0] - v[0];
    };
    // Three roots at both ends of the bracket, the liquid's fugacity the lower at 265 K.
    double lo = 265.0, hi = 280.0;
    ASSERT_LT(gap(lo), 0.0);
    ASSERT_GT(gap(hi), 0.0);
    for (int it = 0; it < 100; ++it)
        (gap(0.5 * (lo + hi)) > 0.0 ? hi : lo) = 0.5 * (lo + hi);
    const double own = 0.5 * (lo + hi) * 1.8;
    EXPECT_GT(own, 389.84) << "above the triple point";
    EXPECT_NEAR(stream(3).temperature, own, 2.0);

    // At 1017 psia the cubic has that root below the triple point and a bubble point near carbon
    // dioxide's critical temperature as well: the drum finds the one above the triple point. On
    // the tests' own Peng-Robinson equation (methane: Poling et al.; no interaction parameter) the
    // bubble pressure at T is found by successive substitution, P <- P sum K_i z_i with
    // K_i = phi_i(L, z) / phi_i(V, y) and y = K z / sum K z, from Wilson's pure carbon dioxide
    // estimate; the bubble temperature at 1017 psia is bracketed from 290 K to 303 K.
    const cubic::Eos mix({{304.1282, 7.3773e6, 0.22394, 44.0098}, cubic::Methane},
                         {{0.0, 0.0}, {0.0, 0.0}}, true);
    const double P2 = 1017.0 * cubic::PaPerPsia;
    const cubic::Vec zf {0.999, 0.001};
    auto bubbleP = [&](double T) {
        double Pb = 7.3773e6 * std::exp(5.373 * (1.0 + 0.22394) * (1.0 - 304.1282 / T));
        cubic::Vec y {0.99, 0.01}, fl, fv;
        double Zl = 0, Zv = 0;
        for (int it = 0; it < 2000; ++it) {
            mix.lnphi(zf, T, Pb, -1, fl, Zl);
            mix.lnphi(y, T, Pb, 1, fv, Zv);
            const cubic::Vec k {std::exp(fl[0] - fv[0]), std::exp(fl[1] - fv[1])};
            const double sum = k[0] * zf[0] + k[1] * zf[1];
            y = {k[0] * zf[0] / sum, k[1] * zf[1] / sum};
            Pb *= sum;
        }
        EXPECT_GT(Zv, Zl + 0.05) << "a vapour distinct from the liquid at " << T << " K";
        return Pb;
    };
    double blo = 290.0, bhi = 303.0;
    ASSERT_LT(bubbleP(blo), P2);
    ASSERT_GT(bubbleP(bhi), P2);
    for (int it = 0; it < 40; ++it)
        (bubbleP(0.5 * (blo + bhi)) > P2 ? bhi : blo) = 0.5 * (blo + bhi);
    const double bubble = 0.5 * (blo + bhi) * 1.8;
    fresh();
    ASSERT_EQ(drum(1017.0), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(3).temperature, bubble, 0.1) << "own Peng-Robinson " << bubble << " R";
    EXPECT_GT(stream(3).temperature, 389.84);
}

// Carbon dioxide and water throttled below their triple-point pressures (published: 0.51795 MPa
// at 216.592 K; 611.657 Pa at 273.16 K) by a valve, a mixer or a drum: the liquid carbon dioxide
// of 0 C and 4 MPa has h = 200.0 kJ/kg (IIR reference; 200.0 saturated at 0 C), the water of
// 20 C and 500 kPa 84.3 kJ/kg (IAPWS-IF97), far below their saturated vapours' at the triple
// point (430.4 and 2500.9 kJ/kg), and no liquid of them exists below it: at the outlet's pressure
// the state holds the solid with its vapour. Each run fails, names the solid, and leaves its
// outlet not calculated, whichever check meets it first (the outlet flash's search, the outlet's
// printed liquid or the vapour that would deposit).
TEST_F(SteadyUnitChecks, CarbonDioxideAndWaterThrottledBelowTheirTriplePointsNameTheSolid)
{
    struct Case
    {
        const char* what;
        std::string job;
        double outletPa, triplePa;
        short outlet;
        const char* said;
    };
    const std::string co2 = "components CO2\nmodel PR PR\nunits SI\n"
                            "stream 1 T 0C P 4MPa flows kmol/h 100\n";
    const std::string water = "model PR PR\nunits SI\nstream 1 T 20C P 500kPa flows kmol/h ";
    const Case cases[] = {
        {"carbon dioxide through a valve", co2 + "unit 1 VALV in 1 out 2 set 2=300kPa\n", 300e3,
         0.51795e6, 2, "solid Carbon dioxide would form"},
        {"carbon dioxide mixed to a lower pressure",
         co2 + "stream 2 T 5C P 4MPa flows kmol/h 50\nunit 1 MIXE in 1 2 out 3 set 2=300kPa\n",
         300e3, 0.51795e6, 3, "solid Carbon dioxide would form"},
        {"carbon dioxide flashed at its duty of 0",
         co2 + "unit 1 FLAS in 1 out 2 3 set 2=5 3=300kPa 4=0\n", 300e3, 0.51795e6, 2,
         "deposit solid Carbon dioxide"},
        {"water through a valve",
         "components water\n" + water +
             "100\nunit 1 VALV in 1 out 2 "
             "set 2=0.3kPa\n",
         300.0, 611.657, 2, "Water at"},
        {"water with a trace of methane through a valve",
         "components water methane\n" + water + "100 0.001\nunit 1 VALV in 1 out 2 set 2=0.3kPa\n",
         300.0, 611.657, 2, "solid Water would form"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.outletPa, c.triplePa);
        fresh();
        EXPECT_EQ(runProgram(c.job), 1) << log;
        EXPECT_TRUE(tav::isErrorStatus(unit(1).run_error)) << unit(1).run_error;
        std::string summary;
        ASSERT_TRUE(tav::readFile(tav::resolveCase(Get_Job_File("ErrSum.Txt")), summary));
        EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
        EXPECT_NE(summary.find("solid"), std::string::npos) << summary;
        EXPECT_EQ(stream(c.outlet).total_flow, 0.0f);
    }
    // Above its triple-point pressure the throttled carbon dioxide boils at its saturation
    // temperature, 220.04 K at 0.600 MPa (Span and Wagner: 0.59913 MPa at 220 K, dP/dT 0.0217
    // MPa/K), and nothing is said of a solid.
    fresh();
    ASSERT_EQ(runProgram(co2 + "unit 1 VALV in 1 out 2 set 2=600kPa\n"), 0) << log;
    EXPECT_NEAR(stream(2).temperature / 1.8, 220.04, 0.5);
    EXPECT_GT(stream(2).vapor_fraction, 0.0f);
    EXPECT_LT(stream(2).vapor_fraction, 1.0f);
    EXPECT_EQ(log.find("solid"), std::string::npos) << log;
}

// ---------------------------------------------------------------------------------------------
// A drum given vapour fraction 1 (mode 1, the dew point at its pressure) of a natural gas
// (nitrogen, carbon dioxide, methane to n-pentane 1/2/85/6/3/1/1/1): at 1000 psia the dew point,
// its outlet all vapour with liquid forming 0.5 R below; at 1500 psia, above the cricondenbar,
// there is none, and the drum may not report the incipient liquid the scan finds at 105 R (where
// the gas is one liquid on both sides) as one: vapour and liquid are one phase there, a target
// the drum cannot meet (the error 4909, the run fails).
TEST_F(SteadyUnitChecks, DrumAtTheDewPointOfANaturalGas)
{
    auto run = [this](double P) {
        return runProgram(
            "components 46 49 2 3 4 5 6 34\nmodel 3 3\nstream 1 T 400 P " + std::to_string(P) +
            " flows 1 2 85 6 3 1 1 1\nunit 1 FLAS in 1 out 2 3 set 2=1 3=1 4=" + std::to_string(P) +
            "\n");
    };
    (void)run(1000.0);
    ASSERT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER vap = stream(2), liq = stream(3);
    EXPECT_NEAR(liq.total_flow, 0.0, 1e-6);
    const std::vector<float> total = drumFlows(vap, liq);
    EXPECT_LT(flashedState(total.data(), vap.temperature - 0.5, 1000.0).vf, 1.0);
    EXPECT_EQ(flashedState(total.data(), vap.temperature + 0.5, 1000.0).vf, 1.0);
    EXPECT_NE(run(1500.0), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 4909) << log;
}

// ---------------------------------------------------------------------------------------------
// An isentropic expander (efficiency 1) fed methane/n-decane 70/30 at 1080 R and 2175.6 psia, a
// dense fluid called liquid some 100 R above its pseudo-critical temperature, to 1450 psia: the
// outlet has the inlet's entropy and stands a little cooler. The inlet's entropy was that of the
// liquid branch's stand-in root (an entropy falling with temperature), and the isentrope ended
// hundreds of degrees too cold.
TEST_F(SteadyUnitChecks, IsentropicExpansionOfADenseFluid)
{
    ASSERT_EQ(runProgram("components methane n-decane\nmodel 3 3\nstream 1 T 1080 P 2175.6 "
                         "flows 70 30\nunit 1 EXPN in 1 out 2 set 2=0 3=1450 5=1\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER in = stream(1), out = stream(2);
    const FlashedState s1 = flashedState(in.comp_flow, in.temperature, in.pressure);
    const FlashedState s2 = flashedState(in.comp_flow, out.temperature, out.pressure);
    EXPECT_NEAR(s2.S, s1.S, 1e-4 * std::fabs(s1.S));
    EXPECT_LT(out.temperature, in.temperature);
    EXPECT_GT(out.temperature, in.temperature - 60.0);
}

// ---------------------------------------------------------------------------------------------
// A drum given its temperature along the isentrope (mode 7) finds the pressure where the
// outlets' entropy is the feed's: dense hydrocarbon feeds on Peng-Robinson expanded into two
// phases. The pressure stands against the test's own bisection of the flashes' entropy at the
// drum's temperature (it falls as the pressure rises), and the outlets keep the feed's entropy to
// a thousandth of a Btu/(lbmol R) a mole. A search judged by a share of the entropy's value
// (relative to its reference) stopped at 77.6 psia where the isentrope is at 82 (the entropy
// risen by 0.26 Btu/(lbmol R) a mole), and the drum's entropy was never judged.
TEST_F(SteadyUnitChecks, IsentropicDrumGivenItsTemperatureKeepsTheEntropy)
{
    struct Case
    {
        const char *components, *flows;
        double T, P, Tdrum; // feed [R], [psia]; the drum's temperature [R]
    };
    const Case cases[] = {
        {"methane ethane propane n-butane", "30 25 25 20", 563.67, 1160.3, 437.67},
        {"methane propane", "80 20", 635.67, 1450.4, 419.67},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(runProgramFresh(
                      std::string("components ") + c.components + "\nmodel PR PR\nstream 1 T " +
                      std::to_string(c.T) + " P " + std::to_string(c.P) + " flows " + c.flows +
                      "\nunit 1 FLAS in 1 out 2 3 set 2=7 3=" + std::to_string(c.Tdrum) + "\n"),
                  0)
            << log;
        ASSERT_EQ(+unit(1).run_error, 0) << log;
        const SBUFFER in = stream(1), vap = stream(2), liq = stream(3);
        const double sIn = flashedState(in.comp_flow, in.temperature, in.pressure).S;
        double lo = 1.0, hi = c.P;
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            (flashedState(in.comp_flow, c.Tdrum, mid).S > sIn ? lo : hi) = mid;
        }
        EXPECT_NEAR(+vap.pressure, 0.5 * (lo + hi), 2e-3 * (lo + hi)) << c.components;
        EXPECT_NEAR(+vap.temperature, c.Tdrum, 0.01) << c.components;
        const std::vector<float> total = drumFlows(vap, liq);
        const double sOut = flashedState(total.data(), vap.temperature, vap.pressure).S;
        EXPECT_NEAR(sOut, sIn, 1e-3 * in.total_flow) << c.components;
    }
}

// ---------------------------------------------------------------------------------------------
// A gas line whose drop is a third of its inlet pressure: methane, 2204.6 lbmol/h at 563.67 R and
// 725.19 psia, through 3280.84 ft of 3.5374 in line. Along an isothermal line of the friction
// factor its inlet gives, the density follows the pressure and P1^2 - P2^2 = 2 P1 dP0 L / L0,
// dP0 the drop of a short line of length L0 (where the density does not change); the
// Joule-Thomson cooling and the compressibility's change move it by well under 1 %. The drop is
// the same whatever the segment count given, and the printed average density is the isothermal
// line's mean over its length, P(x) = sqrt(P1^2 - k x): rho1 / P1 * 2/3 (P1^3 - P2^3) / (P1^2 -
// P2^2). One segment formed the whole drop from
// the inlet's density: 200.4 psi where the gas loses 239.8.
TEST_F(SteadyUnitChecks, GasLineDropIsIntegratedWhateverTheSegments)
{
    const double P1 = 725.19, L = 3280.84, L0 = 3.28084;
    auto line = [&](double length, int segments) {
        EXPECT_EQ(runProgramFresh("components methane\nmodel PR PR\nstream 1 T 563.67 P 725.19 "
                                  "flows 2204.62\nunit 1 PIPE in 1 out 2 set 2=2 3=3.5374 5=" +
                                  std::to_string(length) +
                                  " 6=0.00015 106=" + std::to_string(segments) + "\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(1).run_error, 0) << log;
        return std::make_pair(param(1, 11), param(1, 16));
    };
    const auto [shortDrop, inletDensity] = line(L0, 1);
    const double P2 = std::sqrt(P1 * P1 - 2.0 * P1 * shortDrop * L / L0);
    for (int segments : {1, 3, 40}) {
        const auto [drop, density] = line(L, segments);
        EXPECT_NEAR(drop, P1 - P2, 0.01 * (P1 - P2)) << segments << " segments";
        const double P2line = P1 - drop;
        const double lineMean =
            2.0 / 3.0 * (std::pow(P1, 3) - std::pow(P2line, 3)) / (P1 * P1 - P2line * P2line);
        EXPECT_NEAR(density, inletDensity * lineMean / P1, 0.01 * inletDensity)
            << segments << " segments";
    }
}

// ---------------------------------------------------------------------------------------------
// The same methane line sized, searched and exchanging heat. Along an isothermal line the
// density follows the pressure, so P1 dP0(P1) of a short line of length L0 is one constant c of
// the size and P1^2 - P2^2 = 2 c L / L0 (c from the short line at the given size, worked as
// above). A design option sizes the line from its inlet's state and rates the size found: its
// drop is that line's (each option once formed it from the inlet's density alone). Option 4
// finds the inlet pressure of the given outlet, P1 = sqrt(P2^2 + 2 c L / L0). A line held near
// its inlet's temperature by its surroundings (U 500 Btu/(h ft2 F), the ground at the inlet's
// temperature) is the isothermal line within the compressibility's rise along it (0.91 to 0.94,
// 2 %), and takes what the outlet's enthalpy differs by.
TEST_F(SteadyUnitChecks, GasLineSizedSearchedOrExchangingHeatTakesTheIntegratedDrop)
{
    const double P1 = 725.19, L = 3280.84, L0 = 3.28084;
    const std::string feed =
        "components methane\nmodel PR PR\nstream 1 T 563.67 P 725.19 flows 2204.62\n";
    auto line = [&](const std::string& set) {
        EXPECT_EQ(runProgramFresh(feed + "unit 1 PIPE in 1 out 2 set 2=2 6=0.00015 " + set + "\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(1).run_error, 0) << log;
    };
    auto integrated = [&](double size, double schedule) {
        line("3=" + std::to_string(size) + " 4=" + std::to_string(schedule) +
             " 5=" + std::to_string(L0) + " 106=1");
        return P1 * param(1, 11) * L / L0; // c L / L0
    };
    for (const char* set : {"9=1 4=40", "9=2 10=4 4=40", "9=6 150=60 4=40", "9=2 10=4 106=5"}) {
        SCOPED_TRACE(set);
        line(std::string(set) + " 5=" + std::to_string(L));
        const double size = param(1, 3), schedule = param(1, 4), drop = param(1, 11);
        const double outlet = stream(2).pressure;
        const double cL = integrated(size, schedule);
        const double P2 = std::sqrt(P1 * P1 - 2.0 * cL);
        EXPECT_NEAR(drop, P1 - P2, 0.01 * (P1 - P2)) << size << " in";
        EXPECT_NEAR(outlet, P2, 0.01 * (P1 - P2)) << size << " in";
        if (std::string(set).find("10=4") != std::string::npos)
            EXPECT_LE((P1 - P2) / L * 100.0, 4.0 * 1.01) << "the drop allowed, along the line";
    }
    {
        const double P2 = 500.0;
        const double cL = integrated(3.5374, 0.0);
        line("3=3.5374 5=" + std::to_string(L) + " 9=4 22=500");
        const double inlet = stream(1).pressure;
        // c is taken at 725 psia's density; it holds within the compressibility's change.
        EXPECT_NEAR(inlet, std::sqrt(P2 * P2 + 2.0 * cL), 0.01 * (inlet - P2));
        EXPECT_NEAR(stream(2).pressure, P2, 0.05);
    }
    {
        // Option 5 finds the flow the end pressures drive: c goes with the square of the flow
        // (the friction factor of a rough line at a Reynolds number of some 1e7 hardly moves),
        // so W = W0 sqrt((P1^2 - P2^2) / (2 c0 L / L0)), whatever the segment count (a line of
        // one segment once found 2337 lbmol/h on its inlet's density where 10 found 2149).
        const double P2 = 500.0, W0 = 2204.62;
        const double cL = integrated(3.5374, 0.0);
        const double W = W0 * std::sqrt((P1 * P1 - P2 * P2) / (2.0 * cL));
        for (int segments : {1, 10}) {
            SCOPED_TRACE(std::to_string(segments) + " segments");
            EXPECT_EQ(runProgramFresh(feed +
                                      "stream 2 T 563.67 P 500 flows 2204.62\n"
                                      "unit 1 PIPE in 1 out 2 set 2=2 6=0.00015 3=3.5374 5=" +
                                      std::to_string(L) + " 9=5 106=" + std::to_string(segments) +
                                      "\n"),
                      0)
                << log;
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            EXPECT_NEAR(stream(1).total_flow, W, 0.015 * W);
            EXPECT_NEAR(stream(2).pressure, P2, 0.05);
        }
    }
    {
        const double cL = integrated(3.5374, 0.0);
        const double P2 = std::sqrt(P1 * P1 - 2.0 * cL);
        for (int segments : {1, 10}) {
            SCOPED_TRACE(std::to_string(segments) + " segments");
            line("3=3.5374 5=" + std::to_string(L) +
                 " 44=500 45=563.67 106=" + std::to_string(segments));
            EXPECT_NEAR(param(1, 11), P1 - P2, 0.02 * (P1 - P2));
            EXPECT_NEAR(stream(2).temperature, 563.67, 1.0);
            // The heat is the enthalpy gained and the kinetic energy (107, level line).
            EXPECT_NEAR(param(1, 109), stream(2).enthalpy - stream(1).enthalpy + param(1, 107),
                        1e-3 * std::fabs(param(1, 109)) + 1.0);
        }
    }
}

// A gas line sized for a maximum velocity (option 6, 30 ft/s): 2000 lbmol/h of methane at 60 F
// and 1000 psia over 5000 ft. The gas speeds up as its pressure falls and flows fastest at the
// outlet: there its velocity W / (rho A), rho from the tests' own Peng-Robinson equation at the
// outlet's state, holds within the limit, as the mean printed does, and the line is no wider than
// the limit needs (at the inlet the gas flows within 10 % of it). Sized on the inlet alone, the
// line passed 32.7 ft/s at its outlet.
TEST_F(SteadyUnitChecks, LineSizedForAMaximumVelocityHoldsItAtItsOutlet)
{
    ASSERT_EQ(runProgramFresh("components methane\nmodel PR PR\n"
                              "stream 1 T 60F P 1000psia flows 2000\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 5=5000 6=0.00015 9=6 150=30\n"),
              0)
        << log;
    ASSERT_EQ(+unit(1).run_error, 0) << log;
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Methane}, {{0.0}}, true);
    const double W = 2000.0 * cubic::Methane.M;                                   // lb/h
    const double area = std::acos(-1.0) / 4.0 * std::pow(param(1, 48) / 12.0, 2); // ft2
    auto velocity = [&](double R, double psia) {
        const double rho = pr.density({1.0}, R / 1.8, psia * cubic::PaPerPsia) / 16.018463;
        return W / rho / 3600.0 / area;
    };
    const double inlet = velocity(519.67, 1000.0);
    const double outlet = velocity(stream(2).temperature, stream(2).pressure);
    EXPECT_LE(outlet, 30.0 * 1.002) << param(1, 48) << " in";
    EXPECT_GT(inlet, 30.0 * 0.9) << param(1, 48) << " in";
    EXPECT_LE(param(1, 17), 30.0) << "the mean velocity printed";
}

// ---------------------------------------------------------------------------------------------
// Carbon dioxide with 0.1 % methane on Peng-Robinson near carbon dioxide's critical point, where
// its two-phase band is a few tenths of a degree wide: the dew point at 1017 psia, half vapour at
// 1017 and 1060 psia, and half vapour at 537 R (0.98 of the critical temperature, pressure found)
// failed. (At 1060 psia, 10 psi below carbon dioxide's critical pressure, the own substitution
// below falls to the trivial solution, so that point is not checked here.) Each drum's answer
// stands against the tests' own Peng-Robinson (as in the bubble point
// above: no interaction parameter): its bubble and dew pressures at T by successive
// substitution, P <- P sum K z (bubble, y = K z) and P <- P / sum z / K (dew, x = z / K), and the
// bubble and dew temperatures at P by bisection. A dew point lies within 0.1 R of the own one; a
// half-vapour answer inside the own band (0.05 R, 1 psia beyond its ends at the most).
TEST_F(SteadyUnitChecks, TraceOfMethaneInCarbonDioxideNearItsCriticalPoint)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos mix({{304.1282, 7.3773e6, 0.22394, 44.0098}, cubic::Methane},
                         {{0.0, 0.0}, {0.0, 0.0}}, true);
    const cubic::Vec zf {0.999, 0.001};
    // Bubble (dew false) or dew pressure [psia] at T [R].
    auto boundaryP = [&](double TR, bool dew) {
        const double T = TR / 1.8;
        double P = 7.3773e6 * std::exp(5.373 * (1.0 + 0.22394) * (1.0 - 304.1282 / T));
        cubic::Vec w = dew ? cubic::Vec {0.9999, 0.0001} : cubic::Vec {0.99, 0.01}, fz, fw;
        double Zz = 0, Zw = 0;
        for (int it = 0; it < 3000; ++it) {
            mix.lnphi(zf, T, P, dew ? 1 : -1, fz, Zz);
            mix.lnphi(w, T, P, dew ? -1 : 1, fw, Zw);
            double sum = 0.0;
            cubic::Vec next(2);
            for (int i = 0; i < 2; ++i) {
                // K = phi_L / phi_V
                const double K = dew ? std::exp(fw[i] - fz[i]) : std::exp(fz[i] - fw[i]);
                next[i] = dew ? zf[i] / K : K * zf[i];
                sum += next[i];
            }
            for (double& v : next)
                v /= sum;
            w = next;
            P *= dew ? 1.0 / sum : sum;
        }
        EXPECT_GT(std::fabs(Zw - Zz), 0.02) << "an incipient phase apart from the feed at " << TR;
        return P / cubic::PaPerPsia;
    };
    // Bubble or dew temperature [R] at P [psia], bracketed from 522 to 545 R.
    auto boundaryT = [&](double P, bool dew) {
        double lo = 522.0, hi = 545.0;
        EXPECT_LT(boundaryP(lo, dew), P);
        EXPECT_GT(boundaryP(hi, dew), P);
        for (int it = 0; it < 40; ++it)
            (boundaryP(0.5 * (lo + hi), dew) > P ? hi : lo) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    };
    struct Case
    {
        int mode; // 1: pressure given, temperature found; 4: temperature given, pressure found
        double vf, given;
    };
    for (const Case c : {Case {1, 1.0, 1017.0}, Case {1, 0.5, 1017.0}, Case {4, 0.5, 537.0}}) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " vf " << c.vf << " at " << c.given);
        fresh();
        ASSERT_EQ(runProgram("components 49 2\nmodel PR PR\nstream 1 T 500 P 1000 flows 99.9 "
                             "0.1\nunit 1 FLAS in 1 out 2 3 set 2=" +
                             std::to_string(c.mode) + " 3=" + std::to_string(c.vf) +
                             " 4=" + std::to_string(c.given) + "\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(1).run_error, 0) << log;
        EXPECT_NEAR(stream(2).total_flow, 100.0 * c.vf, 1e-3);
        if (c.mode == 1) {
            const double T = stream(2).temperature, dewT = boundaryT(c.given, true);
            if (c.vf >= 1.0) {
                EXPECT_NEAR(T, dewT, 0.1);
            } else {
                const double bubbleT = boundaryT(c.given, false);
                EXPECT_GT(T, bubbleT - 0.05) << "own bubble point " << bubbleT << " R";
                EXPECT_LT(T, dewT + 0.05) << "own dew point " << dewT << " R";
            }
        } else {
            const double P = stream(2).pressure;
            const double bubbleP = boundaryP(c.given, false), dewP = boundaryP(c.given, true);
            EXPECT_LT(P, bubbleP + 1.0) << "own bubble pressure " << bubbleP << " psia";
            EXPECT_GT(P, dewP - 1.0) << "own dew pressure " << dewP << " psia";
        }
    }
}

// Carbon dioxide with 0.1 % methane at 1017 and 1060 psia, 5 % and 0.9 % below carbon dioxide's
// critical pressure, where its bubble and dew points lie 0.09 and 0.04 R apart: the bubble and
// dew points at 1060 psia (once refused, as the split beside them was looked for no nearer than
// 0.055 R, past the band's other side) and splits of a quarter to three quarters vapour (half
// vapour at 1060 psia: 0.0903 % methane in the liquid, 0.1097 % in the vapour, 546.550 R), against
// an own Peng-Robinson calculation on the database's constants (carbon dioxide 304.21 K, 7.383
// MPa, omega 0.223621; methane 190.56 K, 4.599 MPa, 0.011) and the program's interaction
// parameter of the pair (0.0978), found by Newton's method on both phases' volumes, as
// substitution falls into the trivial solution this near the critical point: the temperature
// within 0.012 R, each phase's methane within 0.5 % (from the bubble to the dew point the
// liquid's falls by 18 % at 1060 psia).
TEST_F(SteadyUnitChecks, SplitsOfMethaneInCarbonDioxideJustBelowItsCriticalPressure)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos mix({{304.21, 7.383e6, 0.223621, 44.0095}, {190.56, 4.599e6, 0.011, 16.043}},
                         {{0.0, 0.0978}, {0.0978, 0.0}}, true);
    const cubic::Vec z {0.999, 0.001};
    struct Case
    {
        double psia, vf;
    };
    const Case cases[] = {{1060.0, 0.0}, {1060.0, 0.5},  {1060.0, 0.75},
                          {1060.0, 1.0}, {1017.0, 0.25}, {1017.0, 0.5}};
    constexpr int N = int(std::size(cases));
    std::string job = "components 49 2\nmodel PR PR\n";
    for (int k = 0; k < N; ++k)
        job += "stream " + std::to_string(k + 1) + " T 500 P 1000 flows 99.9 0.1\nunit " +
               std::to_string(k + 1) + " FLAS in " + std::to_string(k + 1) + " out " +
               std::to_string(10 + k) + " " + std::to_string(20 + k) +
               " set 2=1 3=" + std::to_string(cases[k].vf) + " 4=" + std::to_string(cases[k].psia) +
               "\n";
    ASSERT_EQ(runProgram(job), 0) << log;
    for (int k = 0; k < N; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(testing::Message() << "vf " << c.vf << " at " << c.psia << " psia");
        const double P = c.psia * cubic::PaPerPsia;
        double T = 0.0, bubbleT = 0.0, dewT = 0.0;
        const cubic::Eos::Split own = mix.binaryAtFraction(z, P, c.vf, 303.0, T);
        ASSERT_TRUE(own.twoPhase);
        ASSERT_TRUE(mix.binaryAtFraction(z, P, 0.0, 303.0, bubbleT).twoPhase);
        ASSERT_TRUE(mix.binaryAtFraction(z, P, 1.0, 303.0, dewT).twoPhase);
        ASSERT_GT((dewT - bubbleT) * 1.8, 0.03) << "a band to tell the answer within";
        EXPECT_EQ(+unit(short(k + 1)).run_error, 0) << log;
        const SBUFFER vap = stream(short(10 + k)), liq = stream(short(20 + k));
        ASSERT_NEAR(vap.total_flow, 100.0 * c.vf, 1e-3);
        ASSERT_NEAR(vap.temperature, liq.temperature, 1e-4);
        EXPECT_NEAR(vap.temperature, 1.8 * T, 0.012)
            << "own bubble and dew points " << 1.8 * bubbleT << " and " << 1.8 * dewT << " R";
        if (c.vf > 0.0 && c.vf < 1.0) {
            EXPECT_NEAR(vap.comp_flow[1] / vap.total_flow / own.y[1], 1.0, 0.005);
            EXPECT_NEAR(liq.comp_flow[1] / liq.total_flow / own.x[1], 1.0, 0.005);
        }
    }
}

// Inputs left to their defaults or switched off are run and printed as used, and what a unit
// replaces or cannot do is said by name in ErrSum.Txt. Each row: the job's units, the exit
// status, a text the summary holds, and one parameter's value used.
TEST_F(SteadyUnitChecks, UnitsPrintAndSayWhatTheyUsed)
{
    const std::string Feeds = "components methane propane\nmodel SRK SRK\n"
                              "stream 1 T 100F P 500psia flows 50 50\n";
    const struct
    {
        const char* what;
        std::string units;
        int status;
        const char* said;
        short unit;
        int n;
        double used;
    } cases[] = {
        // The only liquid outlet takes all the liquid: no split fraction need be given.
        {"vessel, one liquid outlet", "unit 1 VESL in 1 out 2 3 set 2=2 3=40F 4=400psia\n", 0,
         "Normal termination", 0, 0, 0.0},
        {"closed valve", "unit 1 VALV in 1 out 2 set 2=100psia 6=1\n", 0,
         "Valve 1 is closed (parameter 6 = 1): it passes no flow", 0, 0, 0.0},
        // Its feed of 50 + 50 lbmol/h is set to nothing with it, said by name and kept.
        {"closed valve's feed", "", 0,
         "its feed, stream 1, is set to 0 (100 lbmol/h given, kept in parameter 7", 1, 7, 100.0},
        // A closed valve cannot take back the flow another unit's answer sends it: the valve
        // fails by name, the divider keeps its balance (had: the divider blamed).
        {"closed valve on a divider's outlet",
         "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.4 4=0.6\nunit 2 VALV in 2 out 4 set 2=50psia 6=1\n",
         1,
         "valve 2 is closed (parameter 6 = 1), but its feed, stream 2, is an outlet of unit 1 "
         "(DIVI) and carries 40 lbmol/h",
         0, 0, 0.0},
        // The controller's defaults: tolerance 0.001 and 20 iterations.
        {"controller defaults",
         "unit 1 HTXR in 1 out 2 set 4=600\nunit 2 VALV in 2 out 3 set 2=100psia\n"
         "unit 3 CONT in 3 out 4 set 2=2 3=4 4=1 5=500 6=800 8=1 10=0 11=3 17=530\n",
         0, "Normal termination", 3, 24, 0.001},
        {"controller iterations", "", 0, "", 3, 25, 20.0},
        // A mixer has no machine: an outlet pressure above all its feeds fails by name.
        {"mixer above its feeds",
         "stream 2 T 100F P 300psia flows 0 20\nunit 1 MIXE in 1 2 out 3 set 2=600psia\n", 1,
         "has no machine to raise it", 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.units.empty())
            ASSERT_EQ(runProgram(Feeds + c.units) != 0, c.status != 0) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
        if (c.unit > 0)
            EXPECT_NEAR(param(c.unit, c.n), c.used, 1e-6 * c.used) << log;
    }
    // The divider upstream of the closed valve splits 40/60 and is calculated.
    ASSERT_NE(runProgram(Feeds + "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.4 4=0.6\n"
                                 "unit 2 VALV in 2 out 4 set 2=50psia 6=1\n"),
              0);
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(2).total_flow, 40.0, 1e-4);
    EXPECT_NEAR(stream(3).total_flow, 60.0, 1e-4);
    // The closed valve's outlet carries nothing; the vessel's two outlets carry its feed.
    ASSERT_EQ(runProgram(Feeds + "unit 1 VALV in 1 out 2 set 2=100psia 6=1\n"), 0) << log;
    EXPECT_LT(stream(2).total_flow, 1e-6f);
    ASSERT_EQ(runProgram(Feeds + "unit 1 VESL in 1 out 2 3 set 2=2 3=40F 4=400psia\n"), 0) << log;
    EXPECT_NEAR(stream(2).total_flow + stream(3).total_flow, 100.0, 1e-3);
    EXPECT_GT(stream(3).total_flow, 1.0f);
}

// A feedback controller brings a valve's outlet to its set point by the heater ahead of it,
// wherever the target lies between the limits: the valve's outlet temperature against the
// heater's is monotone and continuous, steep where the valve's outlet crosses its dew point
// (at 50 psia between 630 and 640 R of the heater), and 530 and 560 R had ended on the
// iteration limit ("Maximum iterations" then printed "not calculated"). A target beyond the
// upper limit fails, and the report still prints the iteration limit the search used.
TEST_F(SteadyUnitChecks, FeedbackControllerReachesEveryTargetWithinItsLimits)
{
    const std::string Job = "components methane propane n-butane\nmodel PR PR\n"
                            "stream 1 T 60F P 600psia flows 40 30 30\n"
                            "unit 1 HTXR in 1 out 2 label HEATER set 4=150F\n"
                            "unit 2 VALV in 2 out 3 set 2=50psia\n"
                            "unit 3 CONT in 3 out 4 set 2=2 3=4 4=1 5=520 6=800 8=1 10=0 11=3 ";
    for (const double target : {470.0, 530.0, 545.0, 560.0, 600.0}) {
        SCOPED_TRACE(testing::Message() << "set point " << target << " R");
        ASSERT_EQ(runProgram(Job + "17=" + std::to_string(target) + " 24=1e-5\n"), 0) << log;
        EXPECT_NEAR(stream(3).temperature, target, 2e-5 * target);
        EXPECT_NEAR(param(3, 54), target, 2e-5 * target);
        EXPECT_GT(stream(2).temperature, stream(3).temperature) << "the valve cools the gas";
    }
    ASSERT_NE(runProgram(Job + "17=900\n"), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    const std::size_t row = report.find("Maximum iterations");
    ASSERT_NE(row, std::string::npos) << report;
    EXPECT_NE(report.substr(row, 40).find("20"), std::string::npos) << report.substr(row, 60);
}

// A feedback controller started where its heater boils water (100 kmol/h at 500 kPa, 800 kW: a
// two-phase outlet at 151.8 C) sees no slope: its widened trials must stay within its limits
// (0 to 3e6 Btu/h) and, once the error has changed sign, search between the two. The target,
// 150 F (609.67 R), needs m (h(65.556 C) - h(20 C)) of liquid water, 0.50042 kg/s x 190.41
// kJ/kg = 95.2855 kW (IAPWS-IF97 region 1) = 325130 Btu/h. Its trials had reached 1.64e7 Btu/h
// and failed the heater; with parameter 28 = 2 (down on a flat slope) it had stood at 0.
TEST_F(SteadyUnitChecks, FeedbackControllerFromABoilingPlateauStaysWithinItsLimits)
{
    const std::string Job = "components water\nmodel PR PR\nunits SI\nsteamtables\n"
                            "stream 1 T 20C P 500kPa flows kmol/h 100\n"
                            "unit 1 HTXR in 1 out 2 set 9=800kW\n"
                            "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 5=0 6=3e6 8=1 10=0 11=2 "
                            "17=609.67 24=1e-5";
    for (const char* extra : {"", " 28=2", " 28=1"}) {
        SCOPED_TRACE(extra);
        ASSERT_EQ(runProgram(Job + std::string(extra) + "\n"), 0) << log;
        EXPECT_NEAR(stream(2).temperature, 609.67, 0.02);
        EXPECT_NEAR(param(1, 9), 325130.0, 0.002 * 325130.0);
        std::string plot;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/CONT2.XY", plot));
        EXPECT_EQ(plot.find("e+07"), std::string::npos) << plot;
    }
}

// A feed-forward controller (unit 3) writes heater 2's duty from heater 1's (20 to 60 C on 100
// kmol/h of water: m (h(60 C) - h(20 C)) = 0.50042 kg/s x 167.2 kJ/kg = 83.67 kW, IAPWS-IF97),
// but the run calculates heater 2 before it: heater 2 had printed the 83.66 kW written while its
// outlet used the 10 kW given. The controller fails by name and heater 2 keeps its own duty; with
// the controller numbered ahead of heater 2, heater 2 takes the 83.67 kW.
TEST_F(SteadyUnitChecks, FeedForwardControllerWritesOnlyToAUnitNotYetCalculated)
{
    const std::string Head = "components water methane\nmodel PR PR\nunits SI\n"
                             "stream 1 T 20C P 500kPa flows kmol/h 100 0\n"
                             "stream 3 T 10C P 3MPa flows kmol/h 0 200\n"
                             "unit 1 HTXR in 1 out 2 set 4=60C\n";
    const double given = 10.0 * 3412.142, written = 83.67 * 3412.142;
    struct Case
    {
        const char* what;
        std::string units;
        bool fails;
        short heater;
        double duty;
    } cases[] = {
        {"after the heater",
         "unit 3 CONT in 2 out 5 set 2=1 3=9 4=2 5=0 6=1e8 8=21 10=1 11=1\n"
         "unit 2 HTXR in 3 out 4 set 9=10kW\n",
         true, 2, given},
        {"ahead of the heater",
         "unit 2 CONT in 2 out 5 set 2=1 3=9 4=3 5=0 6=1e8 8=21 10=1 11=1\n"
         "unit 3 HTXR in 3 out 4 set 9=10kW\n",
         false, 3, written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(runProgram(Head + c.units) != 0, c.fails) << log;
        EXPECT_NEAR(param(c.heater, 9), c.duty, 0.002 * c.duty);
        EXPECT_NEAR(double(stream(4).enthalpy) - double(stream(3).enthalpy), c.duty,
                    0.002 * c.duty);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_EQ(summary.find("controller 3 writes parameter 9 of unit 2") != std::string::npos,
                  c.fails)
            << summary;
    }
}

// A recycle of 95 % of a drum's liquid (methane, propane and n-butane chilled to -20 C at 2 MPa)
// closes in slowly: each direct pass keeps some 0.95 of the change before it (the recycled share
// of the butane, nearly all liquid). After 200 accelerated passes the last change lies within the
// tolerance while the solution is still farther: the run that says it did not converge quotes
// what is left to change, beyond the tolerance, and the rate it judged it by.
TEST_F(SteadyUnitChecks, ALoopNotConvergedQuotesTheTestThatHeldIt)
{
    const std::string Job = "components methane propane n-butane\nmodel PR PR\nunits SI\n"
                            "stream 1 T 30C P 2MPa flows kmol/h 60 25 15\n"
                            "stream 6 T -20C P 2MPa flows kmol/h 0 10 10\n"
                            "unit 1 MIXE in 1 6 out 2 set 2=2MPa\n"
                            "unit 2 HTXR in 2 out 3 set 4=-20C\n"
                            "unit 3 FLAS in 3 out 4 5 set 2=2 3=-20C 4=2MPa\n"
                            "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.95 4=0.05\n"
                            "convergence method wegstein passes 200 tolerance 1e-5\n";
    ASSERT_NE(runProgram(Job), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    const std::string said = "as each pass keeps ";
    const std::size_t at = summary.find(said);
    ASSERT_NE(at, std::string::npos) << summary;
    const double ratio = std::stod(summary.substr(at + said.size()));
    EXPECT_GT(ratio, 0.9) << summary;
    EXPECT_LT(ratio, 0.97) << summary;
    const std::string left = "what is left to change is ";
    const std::size_t l = summary.find(left, at);
    ASSERT_NE(l, std::string::npos) << summary;
    EXPECT_GT(std::stod(summary.substr(l + left.size())), 1.0) << summary;
}

// A dynamic PI controller (reset 1 min, 4-20 mA on 0-100000 lb/h) moves a linear control valve
// (Cv 50, water at 20 C from 500 to 300 kPa, position = 0.0625 x output - 0.25, no lag) to 40000
// lb/h. Full open it passes Cv sqrt(dP/SG) = 50 sqrt(29.0075 psi / 0.9982) = 269.54 gpm = 134725
// lb/h, so its position is 100 x flow / 134725 per cent. With a proportional band of 400 % the
// loop settles on its set point; with 100 % its gain per step (16 mA / 100000 lb/h x 0.0625 x
// 134725 lb/h = 1.35) exceeds 1 and the output swings between its limits, the valve closing at
// 4 mA: the report prints that position, 0, which a zero used to leave out.
TEST_F(SteadyUnitChecks, ControlledValvePrintsThePositionItsControllerGave)
{
    const std::string Job =
        "components water\nmodel PR PR\nunits SI\nsteamtables\n"
        "stream 1 T 20C P 500kPa flows kmol/h 1000\n"
        "unit 1 CVAL in 1 out 2 set 2=50 4=1 6=300kPa 11=50 20=1 25=1 10=2 13=0.0625 14=-0.25\n"
        "unit 2 PIDC in 2 out 3 set 3=1 4=0 5=12 6=40000 7=1 9=1 10=0 11=2 13=6 25=0 26=100000 "
        "27=4 28=20 18=1 2=";
    const double fullOpen = 134725.0;
    for (const char* band : {"400", "100"}) {
        SCOPED_TRACE(band);
        ASSERT_EQ(runProgram(Job + band + "\ndynamic\nsegment 20 step 0.5\n"), 0) << log;
        const double flow = param(1, 8), position = param(1, 11);
        EXPECT_NEAR(position, 100.0 * flow / fullOpen, 0.005 * 100.0 + 1e-3);
        if (std::string(band) == "400")
            EXPECT_NEAR(flow, 40000.0, 400.0);
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        const std::size_t row = report.find("Valve position, per cent");
        ASSERT_NE(row, std::string::npos) << report;
        EXPECT_NEAR(std::stod(report.substr(row + 24)), position, 1e-3 + 1e-4 * position);
    }
}

// A line of n-hexane with 1 % methane, two-phase at its inlet (100 F, 14.7 psia), 2000 ft long
// and falling 500 ft (Beggs and Brill): adiabatic, its outlet's enthalpy is its inlet's plus the
// potential energy it lost, m g dz = 8547.6 lb/h x 500 ft / 778.169 ft-lbf/Btu = 5492 Btu/h
// (16.043 + 99 x 86.177 lb/h). The default single segment had gained 5632 (its steps' enthalpies
// rounded to single precision, each a few Btu/h) and failed its own energy check; the line has
// one answer whatever its segments.
TEST_F(SteadyUnitChecks, DownhillTwoPhaseLineKeepsItsEnergyWhateverItsSegments)
{
    const std::string Job = "components methane n-hexane\nmodel PR PR\n"
                            "stream 1 T 100F P 14.7psia flows 1 99\n"
                            "unit 1 PIPE in 1 out 2 set 2=6 3=2.067 5=2000 6=0.00015 7=-500 9=0";
    const double lost = (16.043 + 99.0 * 86.177) * 500.0 / 778.169;
    double T1 = 0.0, P1 = 0.0;
    for (const char* segments : {"", " 106=20"}) {
        SCOPED_TRACE(segments);
        ASSERT_EQ(runProgram(Job + std::string(segments) + "\n"), 0) << log;
        const SBUFFER in = stream(1), out = stream(2);
        EXPECT_NEAR(double(out.enthalpy) - double(in.enthalpy), lost, 0.005 * lost);
        EXPECT_NEAR(param(1, 107), -lost, 0.001 * lost);
        // The liquid's head (some 0.28 psi/ft) raises the pressure by far more than friction
        // takes; the hexane vapour condenses.
        EXPECT_GT(out.pressure, 100.0f);
        EXPECT_LT(out.vapor_fraction, 1e-6f);
        if (T1 == 0.0) {
            T1 = out.temperature;
            P1 = out.pressure;
        } else {
            EXPECT_NEAR(out.temperature, T1, 0.02);
            EXPECT_NEAR(out.pressure, P1, 0.5);
        }
    }
}

} // namespace steady_unit_checks
