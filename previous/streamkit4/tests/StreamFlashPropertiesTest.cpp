// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A stream's properties from one flash by the previous engine, in a job whose components the
/// engine has loaded as a user's session loads them: against the ideal gas, NIST ideal-gas heat
/// capacities and published critical constants, at the ends of the phase envelope, above every
/// critical temperature, without flow and after a failed flash; and the reflash of stored
/// streams at their stored conditions.
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/StreamReflash.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/streamkit4/tests/StreamEngineJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr unsigned C1 = 2, C3 = 4, H2O = 62;
// Molar masses [g/mol] from the NIST Chemistry WebBook.
constexpr double MethaneMW = 16.0425, PropaneMW = 44.0956;
constexpr double Rgas = 10.7316; // psia ft3 / (lbmol R)
constexpr double BtuPerLbmolPerJPerMol = 0.429923;
constexpr double BtuPerLbmolRPerJPerMolK = 0.238846;

/// Methane's ideal-gas enthalpy H(T) - H(298.15 K) [J/mol] by the Shomate equation of the NIST
/// Chemistry WebBook (298 K to 1300 K).
double methaneShomateH(double kelvin)
{
    const double t = kelvin / 1000.0;
    const double A = -0.703029, B = 108.4773, C = -42.52157, D = 5.862788, E = 0.678565,
                 F = -76.84376, H = -74.87310;
    return 1000.0 *
           (A * t + B * t * t / 2 + C * t * t * t / 3 + D * t * t * t * t / 4 - E / t + F - H);
}

/// Methane's ideal-gas heat capacity [J/(mol K)] by the same equation.
double methaneShomateCp(double kelvin)
{
    const double t = kelvin / 1000.0;
    return -0.703029 + 108.4773 * t - 42.52157 * t * t + 5.862788 * t * t * t + 0.678565 / (t * t);
}

class StreamProperties : public StreamEngineJob
{
protected:
    StreamProperties()
    {
        startJob("components 2 4 62\n"
                 "stream 1 T 540 P 100 flows 60 40 0\n"
                 "unit 1 MIXE in 1 out 2\n");
    }

    /// An array in internal units with the flows of methane, propane and water.
    static vq4::StreamDataArray stream(double T, double P, double c1, double c3, double w = 0)
    {
        vq4::StreamDataArray d(50, 50, "test");
        d.PutTemperature(T);
        d.PutPressure(P);
        const std::pair<unsigned, double> flows[] = {{C1, c1}, {C3, c3}, {H2O, w}};
        for (const auto& [id, v] : flows)
            if (v > 0)
                d.PutCompFlowRate(id, v);
        d.ReconcileStream(2);
        return d;
    }
};

/// Counts the temperature-pressure flashes the stream classes run.
int g_flashes = 0;
vq4::StreamEngineEntries g_engine;

/// Keeps the engine's entries and puts them back.
struct EngineEntries
{
    EngineEntries() { g_engine = vq4::streamEngineEntries(); }
    ~EngineEntries() { vq4::setStreamEngineEntries(g_engine); }
};

} // namespace

TEST_F(StreamProperties, AVapourAgainstTheIdealGasAndNistHeatCapacities)
{
    // 60 % methane and 40 % propane at 300 K and 1 atm: a vapour close to the ideal gas.
    const vq4::StreamDataArray gas = stream(540.0, 14.69594, 60.0, 40.0);
    const double mw = 0.6 * MethaneMW + 0.4 * PropaneMW; // 27.2637
    EXPECT_NEAR(gas.GetVapMoleRate(), 100.0, 1e-3);
    EXPECT_EQ(gas.GetLiqMoleRate(), 0.0);
    EXPECT_NEAR(gas.GetVapMW(), mw, 0.01);
    EXPECT_NEAR(gas.GetVapMassRate(), 100.0 * mw, 1.0);
    EXPECT_NEAR(gas.GetTotalMassVaporFrac(), 1.0, 1e-9);
    // Ideal-gas density P M / (R T) = 14.69594 * 27.2637 / (10.7316 * 540) = 0.06914 lb/ft3; the
    // second virial coefficients of the two gases lower Z below 1 by about 1 %.
    const double idealRho = 14.69594 * mw / (Rgas * 540.0);
    EXPECT_NEAR(gas.GetVapActDensity(), idealRho, 0.02 * idealRho);
    EXPECT_GT(gas.GetVapActDensity(), idealRho);
    EXPECT_GT(gas.GetVapZFactor(), 0.97);
    EXPECT_LT(gas.GetVapZFactor(), 1.0);
    EXPECT_DOUBLE_EQ(gas.GetTotalActDensity(), gas.GetVapActDensity());
    EXPECT_NEAR(gas.GetVapActVol(), gas.GetVapMassRate() / gas.GetVapActDensity(), 1e-6);
    EXPECT_NEAR(gas.GetVapStdVapVol(), 100.0 * 359.031944, 0.1);
    double v = 0;
    EXPECT_EQ(gas.GetStreamValue(v, 65238), 1);
    EXPECT_DOUBLE_EQ(v, gas.GetVapActDensity());

    // Pure methane from 300 K to 400 K at 1 atm: the enthalpy rise and the heat capacity of the
    // ideal gas (NIST: 3795 J/mol and 35.7 J/(mol K)).
    const vq4::StreamDataArray cold = stream(540.0, 14.69594, 1.0, 0.0);
    const vq4::StreamDataArray hot = stream(720.0, 14.69594, 1.0, 0.0);
    const double rise = (methaneShomateH(400.0) - methaneShomateH(300.0)) * BtuPerLbmolPerJPerMol;
    EXPECT_NEAR(hot.GetVapEnthalpy() - cold.GetVapEnthalpy(), rise, 0.015 * rise);
    const double cp = methaneShomateCp(300.0) * BtuPerLbmolRPerJPerMolK; // 8.53 Btu/(lbmol R)
    EXPECT_NEAR(cold.GetVapCp(), cp, 0.03 * cp);
    EXPECT_NEAR(cold.GetVapCpCvIdeal(), cp / (cp - 1.987216), 0.02);
    EXPECT_GT(cold.GetVapCpCv(), 1.25);
    EXPECT_LT(cold.GetVapCpCv(), 1.35);
}

TEST_F(StreamProperties, PseudoCriticalConstantsAgainstPublishedOnes)
{
    // Critical constants of the NIST Chemistry WebBook and of Poling, Prausnitz and O'Connell:
    // Tc [K], Pc [bar], Vc [cm3/mol], acentric factor.
    const double tc1 = 190.56 * 1.8, pc1 = 45.99 * 14.50377, vc1 = 98.6, w1 = 0.011;
    const double tc3 = 369.83 * 1.8, pc3 = 42.48 * 14.50377, vc3 = 200.0, w3 = 0.152;
    const double x1 = 0.6, x3 = 0.4;
    const double tpc = x1 * tc1 + x3 * tc3, ppc = x1 * pc1 + x3 * pc3, w = x1 * w1 + x3 * w3;
    const double tcm = (x1 * tc1 * vc1 + x3 * tc3 * vc3) / (x1 * vc1 + x3 * vc3);
    const double pcm = ppc + ppc * (4.93 * w + 5.808) * (tcm - tpc) / tpc;
    const vq4::StreamDataArray gas = stream(540.0, 100.0, 60.0, 40.0);
    double T = 0, P = 0, omega = 0;
    EXPECT_EQ(gas.CalcCritVals(T, P, omega), 1);
    EXPECT_NEAR(omega, w, 0.005);
    EXPECT_NEAR(T, tcm, 0.01 * tcm);
    EXPECT_NEAR(P, pcm, 0.03 * pcm);
    EXPECT_DOUBLE_EQ(gas.GetTotalTC(), T);
    EXPECT_DOUBLE_EQ(gas.GetTotalPC(), P);

    // Without flow nothing is averaged.
    const vq4::StreamDataArray none = stream(540.0, 100.0, 0.0, 0.0);
    EXPECT_EQ(none.CalcCritVals(T, P, omega), 0);
    EXPECT_EQ(none.GetTotalTC(), 0.0);
}

TEST_F(StreamProperties, TwoPhasesAboveEveryCriticalTemperatureAndWithoutFlow)
{
    // Two phases at 222 K and 300 psia: the split, and the density of the fluid as its mass over
    // the volume of both phases.
    const vq4::StreamDataArray split = stream(400.0, 300.0, 60.0, 40.0);
    ASSERT_GT(split.GetVapMoleRate(), 1.0);
    ASSERT_GT(split.GetLiqMoleRate(), 1.0);
    EXPECT_NEAR(split.GetVapMoleRate() + split.GetLiqMoleRate(), 100.0, 1e-3);
    EXPECT_GT(split.GetLiqMW(), split.GetVapMW());
    const double mass = split.GetLiqMassRate() + split.GetVapMassRate();
    EXPECT_NEAR(mass, split.GetTotalMassRate(), 1e-3 * mass);
    const double volume = split.GetLiqActVol() + split.GetVapActVol();
    EXPECT_NEAR(split.GetTotalActVol(), volume, 1e-9 * volume);
    EXPECT_NEAR(split.GetTotalActDensity(), mass / volume, 1e-9 * mass / volume);
    EXPECT_GT(split.GetLiqActDensity(), 20.0) << "a hydrocarbon liquid [lb/ft3]";
    EXPECT_GT(split.GetLiqStdLiqVol(), 0.0);
    EXPECT_NEAR(split.GetTotalEntropy(), split.GetLiqEntropy() + split.GetVapEntropy(), 1e-6);

    // 700 K lies above both critical temperatures: one vapour, nothing liquid.
    const vq4::StreamDataArray hot = stream(1260.0, 500.0, 60.0, 40.0);
    EXPECT_NEAR(hot.GetVapMoleRate(), 100.0, 1e-3);
    EXPECT_EQ(hot.GetLiqMoleRate(), 0.0);
    EXPECT_EQ(hot.GetLiqMassRate(), 0.0);
    EXPECT_EQ(hot.GetLiqActDensity(), 0.0);
    EXPECT_EQ(hot.GetLiqActVol(), 0.0);
    const double idealRho = 500.0 * hot.GetVapMW() / (Rgas * 1260.0);
    EXPECT_NEAR(hot.GetVapActDensity(), idealRho, 0.03 * idealRho);

    // An explicit zero flow: nothing flows in any phase, every value is a number.
    const vq4::StreamDataArray empty = stream(540.0, 100.0, 0.0, 0.0);
    for (unsigned id = 65201; id <= 65248; ++id) {
        double v = -1;
        EXPECT_EQ(empty.GetStreamValue(v, id), 1) << id;
        EXPECT_TRUE(std::isfinite(v)) << id;
    }
    EXPECT_EQ(empty.GetVapMoleRate() + empty.GetLiqMoleRate(), 0.0);
    EXPECT_EQ(empty.GetTotalActDensity(), 0.0);
    for (const auto* d : {&split, &hot})
        for (unsigned id = 65201; id <= 65248; ++id) {
            double v = 0;
            d->GetStreamValue(v, id);
            EXPECT_TRUE(std::isfinite(v)) << id;
        }
    // No temperature (or no pressure): no state to flash. The engine's flash at 0 R reports a
    // vapour of infinite density, so the flash counts as failed and every value is 0.
    for (const auto& [T, P] : {std::pair {0.0, 100.0}, std::pair {540.0, 0.0}}) {
        const vq4::StreamDataArray stateless = stream(T, P, 60.0, 40.0);
        EXPECT_EQ(stateless.InitFlashData(), 0);
        for (unsigned id = 65201; id <= 65248; ++id) {
            double x = -1;
            EXPECT_EQ(stateless.GetStreamValue(x, id), 1);
            EXPECT_EQ(x, 0.0) << id;
        }
        EXPECT_EQ(stateless.GetVapActDensity(), 0.0);
    }
    double v = 5;
    EXPECT_EQ(hot.GetStreamValue(v, 65200), 0) << "no value";
    EXPECT_EQ(hot.GetStreamValue(v, 65249), 0);
}

TEST_F(StreamProperties, OneFlashPerArrayAndAFailedFlashGivesZeros)
{
    EngineEntries keep;
    vq4::StreamEngineEntries counting = g_engine;
    counting.TPFlash = [](auto... args) -> unsigned {
        ++g_flashes;
        return g_engine.TPFlash(args...);
    };
    vq4::setStreamEngineEntries(counting);
    g_flashes = 0;
    const vq4::StreamDataArray gas = stream(540.0, 100.0, 60.0, 40.0);
    EXPECT_GT(gas.GetLiqMoleRate() + gas.GetVapMoleRate(), 0.0);
    gas.GetVapMW();
    gas.GetTotalActDensity();
    EXPECT_EQ(g_flashes, 1);
    const vq4::StreamDataArray copy(gas);
    copy.GetVapEnthalpy();
    EXPECT_EQ(g_flashes, 1) << "a copy takes the flash cache with it";

    // A flash that fails: every stream value of the array is 0 from then on, and the flash is
    // not tried again.
    counting.TPFlash = [](auto...) -> unsigned {
        ++g_flashes;
        return 1;
    };
    vq4::setStreamEngineEntries(counting);
    const vq4::StreamDataArray failed = stream(540.0, 100.0, 60.0, 40.0);
    EXPECT_EQ(failed.InitFlashData(), 0);
    EXPECT_EQ(failed.InitFlashData(), 0);
    EXPECT_EQ(g_flashes, 2);
    EXPECT_NEAR(failed.GetTotalMoleRate(), 100.0, 1e-3) << "the totals need no flash";
    double v = 1;
    EXPECT_EQ(failed.GetStreamValue(v, 65201), 1);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(failed.GetVapMoleRate(), 0.0);

    // Without the engine nothing is flashed at all.
    vq4::setStreamEngineEntries({});
    const vq4::StreamDataArray alone = stream(540.0, 100.0, 60.0, 40.0);
    EXPECT_EQ(alone.InitFlashData(), 0);
    EXPECT_EQ(alone.GetVapCp(), 0.0);
}

TEST_F(StreamProperties, StoredStreamsAreReflashedAtTheirSpecification)
{
    // Water at 1 atm with half of it vapour: saturated at 373.12 K (671.62 R, NIST), the vapour
    // fraction as set.
    vq4::StreamDataArray water(10, 10, "water");
    water.PutPressure(std::string("14.69594"));
    water.PutMoleVaporFrac(std::string("0.5"));
    water.PutCompFlowRate(H2O, 1.0);
    store(water);
    EXPECT_EQ(vq4::RellReflashStream(10), 1);
    auto flashed = stored(10);
    ASSERT_TRUE(flashed);
    EXPECT_NEAR(flashed->GetTemperature(), 373.124 * 1.8, 0.5);
    EXPECT_NEAR(flashed->GetMoleVaporFrac(), 0.5, 1e-6);
    EXPECT_NEAR(flashed->GetPressure(), 14.69594, 1e-4);

    // The two ends of the envelope of methane and propane at 300 psia: the bubble point below the
    // dew point, and a temperature-pressure flash just outside each end gives one phase.
    double ends[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        vq4::StreamDataArray gas(unsigned(11 + i), 11 + i, "");
        gas.PutPressure(std::string("300"));
        gas.PutMoleVaporFrac(std::string(i == 0 ? "0" : "1"));
        gas.PutCompFlowRate(C1, 60.0);
        gas.PutCompFlowRate(C3, 40.0);
        store(gas);
        EXPECT_EQ(vq4::RellReflashStream(unsigned(11 + i)), 1);
        auto end = stored(unsigned(11 + i));
        ASSERT_TRUE(end);
        ends[i] = end->GetTemperature();
        EXPECT_EQ(end->GetMoleVaporFrac(), double(i));
    }
    ASSERT_GT(ends[1], ends[0] + 50.0) << "dew point above bubble point";
    // The bubble temperature with its vapour fraction, without a pressure: the bubble pressure.
    vq4::StreamDataArray bubble(16, 16, "");
    bubble.PutTemperature(std::to_string(ends[0])); // given, as a store holds it [R]
    bubble.PutMoleVaporFrac(std::string("0"));
    bubble.PutCompFlowRate(C1, 60.0);
    bubble.PutCompFlowRate(C3, 40.0);
    store(bubble);
    EXPECT_EQ(vq4::RellReflashStream(16), 1);
    auto atBubble = stored(16);
    ASSERT_TRUE(atBubble);
    EXPECT_NEAR(atBubble->GetPressure(), 300.0, 1.5);
    const vq4::StreamDataArray liquid = stream(ends[0] - 1.0, 300.0, 60.0, 40.0);
    EXPECT_NEAR(liquid.GetLiqMoleRate(), 100.0, 1e-3);
    EXPECT_EQ(liquid.GetVapMoleRate(), 0.0);
    const vq4::StreamDataArray vapour = stream(ends[1] + 1.0, 300.0, 60.0, 40.0);
    EXPECT_NEAR(vapour.GetVapMoleRate(), 100.0, 1e-3);
    EXPECT_EQ(vapour.GetLiqMoleRate(), 0.0);

    // A calculated enthalpy at a given pressure, without a temperature: the enthalpy-pressure
    // flash finds the temperature back at which the temperature-pressure flash gave it.
    const vq4::StreamDataArray split = stream(400.0, 300.0, 60.0, 40.0);
    const double h = split.GetLiqEnthalpy() + split.GetVapEnthalpy();
    vq4::StreamDataArray byEnthalpy(15, 15, "");
    byEnthalpy.PutPressure(std::string("300"));
    byEnthalpy.PutStreamData(vq4::StreamHeatRateID, h, 10000);
    byEnthalpy.PutCompFlowRate(C1, 60.0);
    byEnthalpy.PutCompFlowRate(C3, 40.0);
    store(byEnthalpy);
    EXPECT_EQ(vq4::reflash_stream(15), 1);
    auto found = stored(15);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->GetTemperature(), 400.0, 0.05);
    EXPECT_NEAR(found->GetMoleVaporFrac(), split.GetVapMoleRate() / 100.0, 1e-3);

    // A stream without flow is not flashed and loses its flow mark.
    vq4::StreamDataArray dry(13, 13, "");
    dry.PutTemperature(std::string("540"));
    dry.PutPressure(std::string("100"));
    store(dry);
    EXPECT_EQ(vq4::reflash_stream(13), 0);
    auto dryStored = stored(13);
    ASSERT_TRUE(dryStored);
    double total = -1;
    EXPECT_FALSE(dryStored->GetTotalFlow(total)) << "no flow";

    // A stream with nothing stored, on no flowsheet: nothing to flash, and no record is made.
    EXPECT_EQ(vq4::RellReflashStream(14), 1);
    EXPECT_FALSE(stored(14));
}

namespace {

// What the stub routines were given.
double g_rvpStart = -1;
int g_rvpCalls = 0;
std::vector<float> g_heatingFlows;
float g_flashPoint = 0, g_cp = 0;

} // namespace

TEST_F(StreamProperties, TheRoutinesGetWhatThePropertiesPassThemAndTheirLimits)
{
    EngineEntries keep;
    vq4::StreamEngineEntries e = g_engine;
    e.VP = [](short, double) { return 5.0f; }; // psia at 100 F
    e.RVP = [](float*, double start, float* out) {
        ++g_rvpCalls;
        g_rvpStart = start;
        *out = 12.5f;
    };
    e.HeatingValues = [](float* v, float* gross, float* net) {
        g_heatingFlows.assign(v, v + 3);
        *gross = 900.0f;
        *net = 800.0f;
    };
    e.FlashPoint = [](float*, float* out) { *out = g_flashPoint; };
    e.PourPoint = [](float*, float* out) { *out = 450.0f; };
    e.Cp = [](float*, double, double, short) { return g_cp; };
    e.Cv = [](float*, double, double, short) { return 0.0f; };
    vq4::setStreamEngineEntries(e);

    // Reid vapour pressure: the vapour pressures at 100 F weighted by the mole flows start the
    // routine, at most at 10; no flow, no call.
    g_rvpCalls = 0;
    EXPECT_EQ(stream(540.0, 100.0, 0.0, 0.0).GetTotalReidVP(), 0.0);
    EXPECT_EQ(g_rvpCalls, 0);
    EXPECT_DOUBLE_EQ(stream(540.0, 100.0, 0.1, 0.1).GetTotalReidVP(), 12.5);
    EXPECT_NEAR(g_rvpStart, 1.0, 1e-6) << "5 psia x 0.2 lbmol/h";
    stream(540.0, 100.0, 3.0, 2.0).GetTotalReidVP();
    EXPECT_DOUBLE_EQ(g_rvpStart, 10.0) << "a sum of 25 starts at 10";

    // Heating values leave the water out.
    const vq4::StreamDataArray wet = stream(540.0, 100.0, 1.0, 2.0, 3.0);
    EXPECT_DOUBLE_EQ(wet.GetTotalGrossHVal(), 900.0);
    EXPECT_DOUBLE_EQ(wet.GetTotalNetHVal(), 800.0);
    ASSERT_EQ(g_heatingFlows.size(), 3u);
    EXPECT_EQ(g_heatingFlows[0], 1.0f);
    EXPECT_EQ(g_heatingFlows[1], 2.0f);
    EXPECT_EQ(g_heatingFlows[2], 0.0f);

    // A flash point below 10 is none; a pour point is passed on.
    g_flashPoint = 9.0f;
    EXPECT_EQ(wet.GetTotalFlashPoint(), 0.0);
    g_flashPoint = 10.0f;
    EXPECT_EQ(wet.GetTotalFlashPoint(), 10.0);
    EXPECT_EQ(wet.GetTotalPourPoint(), 450.0);

    // The ideal-gas ratio needs a heat capacity above the gas constant; Cv 0 gives no ratio.
    g_cp = 1.987216f;
    const vq4::StreamDataArray gas = stream(540.0, 14.69594, 1.0, 0.0);
    EXPECT_EQ(gas.GetVapCpCvIdeal(), 0.0);
    EXPECT_EQ(gas.GetVapCpCv(), 0.0);
    g_cp = 7.949f;
    EXPECT_NEAR(gas.GetVapCpCvIdeal(), 7.949 / (7.949 - 1.987216), 1e-5);

    // No ions: no pH.
    EXPECT_EQ(wet.GetTotalPH(), 0.0);
    // API gravity from the specific gravity: 141.5 / SG - 131.5.
    EXPECT_NEAR(wet.GetTotalAPIG(), 141.5 / wet.GetSG() - 131.5, 1e-9);
}
