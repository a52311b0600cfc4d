// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The steam-table library against the published IAPWS-IF97 values: the reference tables of
/// saturation and single-phase states, the verification values of the formulation's release
/// for the near-critical region and the region boundary, and the states outside the tables.
#include "capeopen/steam/steam.h"
#include "capeopen/steam/steam1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tav::steam;

// SI to the library's units.
constexpr double PaPerPsia = 6894.757293168361;
constexpr double JPerKgPerBtuPerLb = 2326.0;
constexpr double JPerKgKPerBtuPerLbR = 4186.8;
constexpr double M3PerKgPerFt3PerLb = 1.0 / 16.018463373960138;

double rankine(double tK)
{
    return tK * 1.8;
}

std::vector<std::vector<double>> readTable(const std::string& name, size_t skipColumns)
{
    const std::string path = std::string(TAV_REFERENCE_DIR) + "/steam/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "reference table " << path << " is missing";
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string f;
        std::vector<double> row;
        size_t k = 0;
        while (std::getline(fields, f, '\t')) {
            if (k++ < skipColumns)
                continue;
            try {
                row.push_back(std::stod(f));
            } catch (const std::exception&) {
                row.push_back(NAN); // a text column (the phase)
            }
        }
        rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << path << " holds no rows";
    return rows;
}

// The tables give 7 significant digits: a relative tolerance of 2e-6 catches any wrong
// coefficient or unit factor, with an absolute floor for values near the zero of the scale.
void expectClose(double actual, double expected, double floor, const char* what)
{
    EXPECT_NEAR(actual, expected, 2e-6 * std::fabs(expected) + floor) << what;
}

TEST(SteamTables, SaturationLineAndSaturatedPhasesMatchTheReferenceTable)
{
    // T_K, Psat_Pa, h_liq, h_vap, h_vap - h_liq, s_liq, s_vap, v_liq, v_vap
    for (const auto& r : readTable("steam_saturation.tsv", 0)) {
        ASSERT_EQ(r.size(), 9u);
        SCOPED_TRACE(r[0]);
        const double t = rankine(r[0]);
        const double p = ASME_H2OVP(t);
        expectClose(p * PaPerPsia, r[1], 0.01, "saturation pressure");
        double hl = 0, hv = 0, sl = 0, sv = 0;
        ASME_HWater(p, t, &hl);
        ASME_HSteam(p, t, &hv);
        ASME_SWater(p, t, &sl);
        ASME_SSteam(p, t, &sv);
        expectClose(hl * JPerKgPerBtuPerLb, r[2], 0.05, "saturated liquid enthalpy");
        expectClose(hv * JPerKgPerBtuPerLb, r[3], 0.05, "saturated vapour enthalpy");
        expectClose((hv - hl) * JPerKgPerBtuPerLb, r[4], 0.1, "latent heat");
        expectClose(sl * JPerKgKPerBtuPerLbR, r[5], 0.0005, "saturated liquid entropy");
        expectClose(sv * JPerKgKPerBtuPerLbR, r[6], 0.0005, "saturated vapour entropy");
        const double tF = t - 459.67;
        expectClose(shvptx(p, tF, 0.0, Volume) * M3PerKgPerFt3PerLb, r[7], 0.0,
                    "saturated liquid volume");
        expectClose(shvptx(p, tF, 100.0, Volume) * M3PerKgPerFt3PerLb, r[8], 0.0,
                    "saturated vapour volume");
        EXPECT_EQ(ASME_ErrorCode(), 0);
    }
}

TEST(SteamTables, CompressedLiquidAndSuperheatedVapourMatchTheReferenceTable)
{
    // category, T_K, P_Pa, region, phase, h, s, v (the category column is skipped)
    for (const auto& r : readTable("steam_tp.tsv", 1)) {
        ASSERT_EQ(r.size(), 7u);
        SCOPED_TRACE(testing::Message() << r[0] << " K, " << r[1] << " Pa");
        const double t = rankine(r[0]), p = r[1] / PaPerPsia;
        const bool vapour = r[2] == 2.0;
        double h = 0, s = 0;
        (vapour ? ASME_HSteam : ASME_HWater)(p, t, &h);
        (vapour ? ASME_SSteam : ASME_SWater)(p, t, &s);
        expectClose(h * JPerKgPerBtuPerLb, r[4], 0.05, "enthalpy");
        expectClose(s * JPerKgKPerBtuPerLbR, r[5], 0.0005, "entropy");
        clearState();
        const double v = shvptx(p, t - 459.67, vapour ? 100.0 : 0.0, Volume);
        expectClose(v * M3PerKgPerFt3PerLb, r[6], 0.0, "volume");
    }
}

TEST(SteamTables, NearCriticalRegionMatchesTheVerificationValuesOfTheRelease)
{
    // Table 33 of the IF97 release: T [K], rho [kg/m3] -> p [MPa], h [kJ/kg], s [kJ/(kg K)].
    struct Point
    {
        double tK, rho, pMPa, h, s;
    };
    const Point points[] = {
        {650.0, 500.0, 25.5837018, 1863.43019, 4.05427273},
        {650.0, 200.0, 22.2930643, 2375.12401, 4.85438792},
        {750.0, 500.0, 78.3095639, 2258.68845, 4.46971906},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.tK);
        clearState();
        const double tF = rankine(pt.tK) - 459.67;
        const double v = 1.0 / pt.rho / M3PerKgPerFt3PerLb;
        EXPECT_NEAR(shpvt3(v, tF, Volume) * PaPerPsia * 1e-6, pt.pMPa, 1e-7 * pt.pMPa);
        EXPECT_NEAR(shpvt3(v, tF, Enthalpy) * 2.326, pt.h, 1e-7 * pt.h);
        EXPECT_NEAR(shpvt3(v, tF, Entropy) * 4.1868, pt.s, 1e-7 * pt.s);
        // The volume solver finds the same state from the pressure, from either side.
        const double p = pt.pMPa * 1e6 / PaPerPsia;
        for (double x : {0.0, 100.0}) {
            clearState();
            EXPECT_NEAR(vptx3(p, tF, x), v, 1e-7 * v);
        }
        // Above the region boundary steam and water are the one near-critical fluid.
        double hw = 0, hs = 0;
        ASME_HWater(p, rankine(pt.tK), &hw);
        ASME_HSteam(p, rankine(pt.tK), &hs);
        EXPECT_NEAR(hw * 2.326, pt.h, 1e-6 * pt.h);
        EXPECT_NEAR(hs * 2.326, pt.h, 1e-6 * pt.h);
    }
    // Liquid water up to 662 F (623.15 K) comes from the liquid region, above it from the
    // near-critical region's liquid side; the two agree at the boundary within the formulation's
    // consistency (0.02 Btu/lb here).
    const double p = 25.0e6 / PaPerPsia;
    double h1 = 0, h3 = 0;
    ASME_HWater(p, rankine(623.15), &h1);
    clearState();
    EXPECT_EQ(h1, shvpt1(p, Region13TempF, Enthalpy));
    ASME_HWater(p, rankine(623.15) + 0.01, &h3);
    clearState();
    const double t3 = Region13TempF + 0.01;
    EXPECT_EQ(h3, shpvt3(vptx3(p, t3, 0.0), t3, Enthalpy));
    EXPECT_NEAR(h3, h1, 0.02);
    // Saturation temperatures of table 36: 0.1, 1 and 10 MPa.
    const double psat[3][2] = {{0.1, 372.755919}, {1.0, 453.035632}, {10.0, 584.149488}};
    for (const auto& ps : psat) {
        clearState();
        EXPECT_NEAR(tsl(ps[0] * 1e6 / PaPerPsia), rankine(ps[1]) - 459.67, 1e-6);
    }
    // The region boundary at 623.15 K lies at 16.5291643 MPa (equation 5).
    EXPECT_NEAR(p23t(662.0) * PaPerPsia * 1e-6, 16.5291643, 1e-7);
}

TEST(SteamTables, SubcriticalNearCriticalStatesOfEachSide)
{
    // Backward-equation verification values v(p, T) of the near-critical region (IAPWS
    // supplementary release of 2005, table 5): the liquid-side states of subregions 3a and 3c
    // and the vapour-side state of subregion 3f; the fundamental equation agrees with them to
    // well within 1e-4.
    struct Point
    {
        double pMPa, tK, v;
        double x;
    };
    const Point points[] = {
        {50.0, 630.0, 1.470853100e-3, 0.0},
        {20.0, 630.0, 1.761696406e-3, 0.0},
        {26.0, 671.0, 5.019029401e-3, 100.0},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.tK);
        clearState();
        const double v = vptx3(pt.pMPa * 1e6 / PaPerPsia, rankine(pt.tK) - 459.67, pt.x);
        EXPECT_NEAR(v * M3PerKgPerFt3PerLb, pt.v, 1e-4 * pt.v);
    }
    // Below the critical temperature each side keeps its own root: at 640 K the liquid at
    // 20.5 MPa (just above the saturation pressure 20.27 MPa) is denser than the critical
    // density, the vapour at 19 MPa lighter.
    const double tF = rankine(640.0) - 459.67;
    clearState();
    EXPECT_LT(vptx3(20.5e6 / PaPerPsia, tF, 0.0) * M3PerKgPerFt3PerLb, 1.0 / 322.0);
    clearState();
    EXPECT_GT(vptx3(19.0e6 / PaPerPsia, tF, 100.0) * M3PerKgPerFt3PerLb, 1.0 / 322.0);
}

TEST(SteamTables, HotVapourMatchesTheRegion5VerificationValuesOfTheRelease)
{
    // Table 42 of IAPWS R7-97(2012): region 5 at 1500 K and 0.5 and 30 MPa and at 2000 K and
    // 30 MPa (v m3/kg, h kJ/kg, s kJ/(kg K)). Above the critical temperature the one fluid is
    // either phase.
    struct Point
    {
        double tK, pMPa, v, h, s;
    };
    const Point points[] = {
        {1500.0, 0.5, 0.138455090e1, 0.521976855e4, 0.965408875e1},
        {1500.0, 30.0, 0.230761299e-1, 0.516723514e4, 0.772970133e1},
        {2000.0, 30.0, 0.311385219e-1, 0.657122604e4, 0.853640523e1},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.tK);
        const double p = pt.pMPa * 1e6 / PaPerPsia, t = rankine(pt.tK);
        double h = 0, hw = 0, s = 0;
        ASME_HSteam(p, t, &h);
        EXPECT_EQ(ASME_ErrorCode(), 0) << ASME_ErrorText();
        ASME_HWater(p, t, &hw);
        EXPECT_EQ(ASME_ErrorCode(), 0) << ASME_ErrorText();
        ASME_SSteam(p, t, &s);
        EXPECT_NEAR(h * JPerKgPerBtuPerLb, pt.h * 1e3, 1e-6 * pt.h * 1e3);
        EXPECT_DOUBLE_EQ(hw, h);
        EXPECT_NEAR(s * JPerKgKPerBtuPerLbR, pt.s * 1e3, 1e-6 * pt.s * 1e3);
        clearState();
        const double v = shvptx(p, t - 459.67, 100.0, Volume) * M3PerKgPerFt3PerLb;
        EXPECT_NEAR(v, pt.v, 1e-6 * pt.v);
    }
}

TEST(SteamTables, StatesOutsideTheTablesGiveTheErrorStateAndNoNumber)
{
    struct Case
    {
        const char* what;
        void (*fn)(double, double, double*);
        double p, t;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"below the triple point", ASME_HWater, 14.696, 480.0, ErrorOutOfRange,
         "outside the tables"},
        {"above 2273.15 K", ASME_HSteam, 14.696, 4200.0, ErrorOutOfRange, "outside the tables"},
        {"above 50 MPa above 1073.15 K", ASME_HSteam, 8000.0, 2000.0, ErrorOutOfRange,
         "outside the tables"},
        {"above 100 MPa", ASME_SWater, 15000.0, 600.0, ErrorOutOfRange, "outside the tables"},
        {"no pressure", ASME_SSteam, 0.0, 600.0, ErrorOutOfRange, "outside the tables"},
        {"vapour beyond the metastable range", ASME_HSteam, 100.0, 559.67, ErrorNoPhase,
         "no water vapour"},
        {"vapour above 10 MPa below its saturation temperature", ASME_HSteam, 1600.0, 1000.0,
         ErrorNoPhase, "no water vapour"},
        {"liquid above 623 K below saturation", ASME_HWater, 1000.0, 1139.67, ErrorNoPhase,
         "no liquid water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double value = 123.0;
        c.fn(c.p, c.t, &value);
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(ASME_ErrorCode(), c.code);
        EXPECT_NE(std::string(ASME_ErrorText()).find(c.text), std::string::npos)
            << ASME_ErrorText();
    }
    // Supersaturated vapour within the vapour equation's metastable range is a state of the
    // tables: at 300 K and twice the saturation pressure (7.07 kPa) its enthalpy lies a little
    // below the saturated vapour's 2549.893 kJ/kg (reference table).
    double hMeta = 0;
    ASME_HSteam(2.0 * 3536.589 / PaPerPsia, rankine(300.0), &hMeta);
    EXPECT_EQ(ASME_ErrorCode(), 0) << ASME_ErrorText();
    EXPECT_LT(hMeta * 2326.0, 2549893.0);
    EXPECT_GT(hMeta * 2326.0, 2549893.0 - 3000.0);
    // Above 10 MPa the vapour holds up to its saturation line, as a job's single precision
    // gives it: at 600 K and 0.05 % above the saturation pressure (12.3443 MPa, IF97 equation
    // 30) the saturated vapour's 2677.1 kJ/kg of region 2 to 1 kJ/kg, 1 % above it no vapour.
    const double pSat600 = ASME_H2OVP(rankine(600.0));
    double hSat = 0;
    ASME_HSteam(pSat600 * 1.0005, rankine(600.0), &hSat);
    EXPECT_EQ(ASME_ErrorCode(), 0) << ASME_ErrorText();
    EXPECT_NEAR(pSat600 * PaPerPsia, 12.3443e6, 100.0);
    EXPECT_NEAR(hSat * 2.326, 2677.1, 1.0);
    ASME_HSteam(pSat600 * 1.01, rankine(600.0), &hSat);
    EXPECT_EQ(ASME_ErrorCode(), ErrorNoPhase);
    EXPECT_EQ(hSat, 0.0);
    // The saturation line ends at the critical point and the triple point.
    EXPECT_EQ(ASME_H2OVP(1200.0), 0.0);
    EXPECT_EQ(ASME_ErrorCode(), ErrorOutOfRange);
    EXPECT_EQ(ASME_H2OVP(490.0), 0.0);
    // The next call starts with a clear state: 212 F gives 101.418 kPa (IF97, table above).
    EXPECT_NEAR(ASME_H2OVP(671.67) * PaPerPsia, 101418.0, 1.0);
    EXPECT_EQ(ASME_ErrorCode(), 0);
    EXPECT_STREQ(ASME_ErrorText(), "");
}

TEST(SteamTables, SaturationSlopeAndCacheOfTheVolumeSolver)
{
    // Clapeyron: dp/dT = (h_vap - h_liq) / (T (v_vap - v_liq)); at 400 K from the reference table
    // (2182765 J/kg, 0.730327 and 0.001066685 m3/kg) 7473.2 Pa/K.
    clearState();
    double dpdt = 0.0;
    psl(rankine(400.0) - 459.67, &dpdt);
    const double clapeyron = 2182765.0 / (400.0 * (0.730327 - 0.001066685));
    EXPECT_NEAR(dpdt * PaPerPsia * 1.8, clapeyron, 1e-4 * clapeyron);

    // The cache keeps one volume per side for its own state point only.
    clearState();
    const double t = rankine(650.0) - 459.67;
    const double v1 = vptx3(3700.0, t, 0.0);
    const double v2 = vptx3(3800.0, t, 0.0);
    EXPECT_LT(v2, v1);
    EXPECT_TRUE(state().liquidCached);
    EXPECT_EQ(state().liquidP, 3800.0);
    EXPECT_EQ(vptx3(3800.0, t, 0.0), v2);
}

} // namespace
