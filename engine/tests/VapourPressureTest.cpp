// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour pressure and Henry's constants: the DIPPR, Antoine and generalised correlations against
/// published boiling points, the order of the Henry, steam-table and electrolyte rules, the
/// temperature caps, and the interpolation in a user's vapour-pressure table.
#include "engine/thermo/VapourPressure.h"

#include "ThermoTestJob.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/thermo/ModelAvailability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tav::test::ThermoTestJob;

constexpr double KPaToPsia = 1000.0 / 6894.757293168;

// DIPPR equation 101 coefficients (P in Pa, T in K) of the project's component table
// (data/components/components.tsv, from the ChemSep 8.32 library).
struct DipprComp
{
    const char* name;
    double tcK, pcPa, omega;
    float A, B, C, D, E;
    double tK;   ///< temperature of the published point [K]
    double pkPa; ///< published vapour pressure there [kPa]
    double tol;  ///< relative tolerance
};

// Published points: water boils at 373.15 K under 101.325 kPa within 0.5 % (IAPWS-95: 101.418 kPa
// at 373.15 K, the normal boiling point being 373.124 K); the normal boiling points of the NIST
// Chemistry WebBook (Tboil, uncertainty about 0.2 K, i.e. 0.7 % in pressure): benzene 353.2 K,
// n-hexane 341.9 K, propane 231.1 K.
const DipprComp dipprCases[] = {
    {"Water", 647.14, 22064000, 0.344, 74.55502f, -7295.586f, -7.442448f, 4.2881e-06f, 2.0f, 373.15,
     101.325, 0.005},
    {"Benzene", 562.05, 4895000, 0.209, 88.368f, -6712.9f, -10.022f, 7.694e-06f, 2.0f, 353.2,
     101.325, 0.01},
    {"Hexane", 507.6, 3025000, 0.297, 71.56625f, -5848.968f, -7.46028f, 5.0823e-06f, 2.0f, 341.9,
     101.325, 0.01},
    {"Propane", 369.83, 4248000, 0.152, 55.2725f, -3396.946f, -5.423393f, 8.953731e-06f, 2.0f,
     231.1, 101.325, 0.01},
};

class DipprVapourPressure : public testing::TestWithParam<DipprComp>
{
};

short addDippr(ThermoTestJob& job, const DipprComp& c, short id, unsigned short eq)
{
    const short p = job.add(id, c.tcK, c.pcPa, c.omega);
    const float coef[5] = {c.A, c.B, c.C, c.D, c.E};
    for (int k = 0; k < 5; ++k)
        job.rec(p).dvp[k] = coef[k];
    job.chem(p).dvp_eq = eq;
    return p;
}

TEST_P(DipprVapourPressure, MatchesPublishedBoilingPoint)
{
    const DipprComp& c = GetParam();
    ThermoTestJob job;
    const short p = addDippr(job, c, 3001, 101);
    // An equation number of 0 is read as equation 101.
    const short q = addDippr(job, c, 3002, 0);
    const double expected = c.pkPa * KPaToPsia;
    EXPECT_NEAR(vp(p, c.tK * 1.8), expected, c.tol * expected);
    EXPECT_FLOAT_EQ(vp(q, c.tK * 1.8), vp(p, c.tK * 1.8));
    EXPECT_FLOAT_EQ(vp_noHenry(p, c.tK * 1.8), vp(p, c.tK * 1.8));
}

INSTANTIATE_TEST_SUITE_P(Components,
                         DipprVapourPressure,
                         testing::ValuesIn(dipprCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(VapourPressure, AntoineAndGeneralisedCorrelations)
{
    ThermoTestJob job;
    // Water with the Antoine constants of Reid, Prausnitz and Poling (The Properties of Gases and
    // Liquids, 3rd ed., appendix A: ln P[mmHg] = 18.3036 - 3816.44 / (T[K] - 46.13)): at 373.15 K
    // by hand 759.94 mmHg = 14.6950 psia; the normal boiling point is 14.696 psia.
    const short w = job.add(3010, 647.14, 22064000, 0.344);
    job.rec(w).avp[0] = 18.3036f;
    job.rec(w).avp[1] = 3816.44f;
    job.rec(w).avp[2] = -46.13f;
    EXPECT_NEAR(vp(w, 373.15 * 1.8), 14.6950, 2e-4);
    EXPECT_NEAR(vp(w, 373.15 * 1.8), 14.696, 0.005 * 14.696);

    // Lee-Kesler at Tr = 0.7 (by hand: f0 = -2.3025752, f1 = -2.3024859; Pr = exp(f0 + 0.152 f1)
    // = 0.0704711), which reproduces the definition of the acentric factor, Pr(0.7) = 10^-(1 + w)
    // = 0.0704693 (Pitzer).
    const short c3 = job.add(3011, 369.83, 4248000, 0.152);
    const double pc = job.rec(c3).pc;
    const double tc = job.rec(c3).tc;
    EXPECT_NEAR(vp(c3, 0.7 * tc) / pc, 0.0704711, 2e-6);
    EXPECT_NEAR(vp(c3, 0.7 * tc) / pc, std::pow(10.0, -1.152), 1e-4);
}

TEST(VapourPressure, CorrelationsHoldTheirValueAtTwiceTheCriticalTemperature)
{
    ThermoTestJob job;
    const DipprComp& c = dipprCases[1];
    const short d = addDippr(job, c, 3001, 101);
    const short a = job.add(3002, c.tcK, c.pcPa, c.omega);
    job.rec(a).avp[0] = 15.9008f; // benzene, Reid-Prausnitz-Poling 3rd ed.
    job.rec(a).avp[1] = 2788.51f;
    job.rec(a).avp[2] = -52.36f;
    const short g = job.add(3003, c.tcK, c.pcPa, c.omega);
    for (short i : {d, a, g}) {
        const double tc = job.rec(i).tc;
        EXPECT_EQ(vp(i, 3.0 * tc), vp(i, 2.0 * tc)) << i;
        EXPECT_GT(vp(i, 2.0 * tc), vp(i, 1.5 * tc)) << i;
    }
}

TEST(HenryConstant, HandCalculationAndCaps)
{
    ThermoTestJob job;
    const short i = job.add(3001, 190.56, 4599000, 0.011);
    const short h2s = job.add(50, 373.53, 8962910, 0.094);
    const short bare = job.add(3003, 304.21, 7383000, 0.224);
    posit.p50 = h2s;
    // ln H = A/T + B ln T + C T + D with A = -8000, B = 2.5, C = -0.001, D = 5 at T = 600 R:
    // -13.33333 + 15.99232 - 0.6 + 5 = 7.058990, H = 1163.2706 psia (by hand).
    const float coef[4] = {-8000.0f, 2.5f, -0.001f, 5.0f};
    for (int k = 0; k < 4; ++k) {
        job.rec(i).henry[k] = coef[k];
        job.rec(h2s).henry[k] = coef[k];
    }
    EXPECT_NEAR(henc(i, 600.0), 1163.2706, 1e-5 * 1163.2706);
    // Above 760 R the value at 760 R; the component with database id 50 is capped at 1100 R.
    EXPECT_EQ(henc(i, 800.0), henc(i, 760.0));
    EXPECT_NE(henc(h2s, 800.0), henc(h2s, 760.0));
    const double at800 = std::exp(-8000.0 / 800 + 2.5 * std::log(800.0) - 0.8 + 5.0);
    EXPECT_NEAR(henc(h2s, 800.0), at800, 1e-5 * at800);
    EXPECT_EQ(henc(h2s, 1200.0), henc(h2s, 1100.0));
    // The exponent is clamped to 50: A = 0, D = 80 gives exp(50).
    job.rec(i).henry[0] = 0.0f;
    job.rec(i).henry[1] = 0.0f;
    job.rec(i).henry[2] = 0.0f;
    job.rec(i).henry[3] = 80.0f;
    EXPECT_FLOAT_EQ(henc(i, 500.0), static_cast<float>(std::exp(50.0)));
    // Without Henry data: 100000.
    EXPECT_EQ(henc(bare, 500.0), 100000.0f);
}

TEST(VapourPressure, RulesOfHenryComponentsSteamTablesAndElectrolytes)
{
    ThermoTestJob job;
    const DipprComp& c = dipprCases[2]; // n-hexane's correlation, Tc 913.7 R
    const short listed = addDippr(job, c, 3001, 101);
    const short gas = addDippr(job, c, 3002, 101);
    const short id4 = addDippr(job, c, 4, 101);
    const short water = addDippr(job, dipprCases[0], 62, 101);
    const short ion99 = addDippr(job, c, 99, 101);
    for (short i : {listed, gas, id4, ion99})
        job.rec(i).henry[3] = 7.0f; // ln H = 7
    posit.p4 = id4;
    posit.p62 = water;
    const float henry = static_cast<float>(std::exp(7.0));
    const double below = 600.0, above = 1000.0; // R; Tc = 913.68 R

    // Not declared and subcritical: the correlation.
    EXPECT_EQ(vp(listed, below), vp_noHenry(listed, below));
    // Declared (the list holds 1-based numbers, compared by absolute value): Henry at any T.
    is_henry[0] = static_cast<short>(-(listed + 1));
    n_Henry = 1;
    EXPECT_EQ(vp(listed, below), henry);
    // Supercritical with Henry data: Henry, except database id 4.
    EXPECT_EQ(vp(gas, below), vp_noHenry(gas, below));
    EXPECT_EQ(vp(gas, above), henry);
    EXPECT_EQ(vp(id4, above), vp_noHenry(id4, above));
    EXPECT_NE(vp(id4, above), henry);

    // Electrolyte job: Henry only while the liquid in calculation holds water; ids 99 and 213
    // never switch by this rule.
    nspecies = 3;
    ignore_elec = 0;
    KVL_WatFrac = 0.0f;
    EXPECT_EQ(vp(gas, below), vp_noHenry(gas, below));
    KVL_WatFrac = 0.5f;
    EXPECT_EQ(vp(gas, below), henry);
    EXPECT_EQ(vp(ion99, below), vp_noHenry(ion99, below));
    ignore_elec = 1;
    EXPECT_EQ(vp(gas, below), vp_noHenry(gas, below));
    KVL_WatFrac = 0.0f;
    ignore_elec = 0;
    nspecies = 0;

    // Steam tables: water's vapour pressure comes from the steam-table library, 101.418 kPa at
    // 373.15 K (IAPWS-IF97, testing/reference/steam); above the critical point, where the tables'
    // saturation line ends, the correlation takes over and the calculation goes on, scaled to
    // meet the tables' critical pressure, 22.064 MPa at 647.096 K (IF97), so that it goes on
    // rising from there.
    tav::resetModelAvailability();
    Esc_Calc = 0;
    Usesteamtables = 1;
    EXPECT_NEAR(vp(water, 373.15 * 1.8), 101.418 * KPaToPsia, 1e-5 * 14.7);
    const double pcPsia = 22064.0 * KPaToPsia, tcR = 647.096 * 1.8;
    EXPECT_NEAR(vp(water, 1300.0), vp_noHenry(water, 1300.0) * pcPsia / vp_noHenry(water, tcR),
                1e-4 * vp(water, 1300.0));
    EXPECT_NEAR(vp(water, tcR + 0.01), pcPsia, 2e-4 * pcPsia);
    EXPECT_GT(vp(water, tcR + 0.01), pcPsia);
    EXPECT_EQ(tav::unavailableModelCount(), 0);
    EXPECT_EQ(Esc_Calc, 0);
    Usesteamtables = 0;
    tav::resetModelAvailability();
    Esc_Calc = 0;
    n_Henry = 0;
    is_henry[0] = 0;
}

TEST(VapourPressureTable, InterpolatesLnPAgainstReciprocalTemperature)
{
    // A table that follows ln P = 10 - 4000 / T exactly: interpolation in (1/T, ln P) reproduces it
    // between the points and along the end segments outside them.
    float Ts[4] = {400.0f, 450.0f, 500.0f, 600.0f};
    float Ps[4];
    for (int k = 0; k < 4; ++k)
        Ps[k] = static_cast<float>(std::exp(10.0 - 4000.0 / Ts[k]));
    for (double T : {420.0, 480.0, 550.0, 380.0, 700.0}) {
        const double P = std::exp(10.0 - 4000.0 / T);
        EXPECT_NEAR(GetVpFromTable(T, 4, Ts, Ps), P, 1e-5 * P) << T;
        EXPECT_NEAR(GetTbFromTable(P, 4, Ts, Ps), T, 1e-4 * T) << T;
    }
    // A bent table: halfway (in 1/T) between two points, ln P is the mean of theirs.
    float T2[3] = {400.0f, 500.0f, 600.0f}, P2[3] = {10.0f, 100.0f, 400.0f};
    const double mid = 2.0 / (1.0 / 400.0 + 1.0 / 500.0);
    EXPECT_NEAR(GetVpFromTable(mid, 3, T2, P2), std::sqrt(10.0 * 100.0), 1e-3);
    EXPECT_EQ(GetVpFromTable(450.0, 1, T2, P2), 0.0);
}

} // namespace
