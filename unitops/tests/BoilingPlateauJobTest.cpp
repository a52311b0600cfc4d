// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drums on a boiling plateau, run as a user's batch run ("VQ5 /R"): n-hexane and water, all but
/// immiscible, boil at 1 atm at one temperature (their heteroazeotrope) until one liquid is gone,
/// the vapour growing with the duty; a pure component boils at one temperature from its bubble
/// point to its dew point. The drums given a duty or a vapour fraction there find the three (or
/// two) phases at that temperature, judged against a hand balance written here.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace boiling_plateau_test {

using BoilingPlateauJob = tav::test::JobRun;

/// Antoine's equation (mmHg, C) with published constants: water (1 to 100 C) and n-hexane.
double waterMmHg(double c)
{
    return std::pow(10.0, 8.07131 - 1730.63 / (233.426 + c));
}
double hexaneMmHg(double c)
{
    return std::pow(10.0, 6.87601 - 1171.17 / (224.41 + c));
}

/// The heteroazeotrope's temperature [C] at P [mmHg]: the two liquids' vapour pressures add up
/// to the pressure (each liquid nearly pure), by bisection.
double heteroazeotropeC(double mmHg)
{
    double lo = 40.0, hi = 80.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (waterMmHg(mid) + hexaneMmHg(mid) < mmHg ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

constexpr double MmHgPerPsia = 51.7149;
constexpr double BtuPerLbmolPerKjPerMol = 429.923;
constexpr double BtuPerLbmolFPerJPerMolK = 0.238846;

/// The heat [Btu/lbmol] of one lbmol of the plateau's vapour at t [C]: each liquid's latent heat
/// in the vapour's proportions (water's from the steam tables, 2354 kJ/kg at 61 C; n-hexane's
/// 28.85 kJ/mol at its normal boiling point, 341.9 K, carried by Watson's rule with Tc 507.6 K).
double plateauHeat(double t, double yWater)
{
    const double water = 2354.0 * 18.015 / 1000.0;
    const double hexane =
        28.85 * std::pow((1.0 - (t + 273.15) / 507.6) / (1.0 - 341.9 / 507.6), 0.38);
    return BtuPerLbmolPerKjPerMol * (yWater * water + (1.0 - yWater) * hexane);
}

/// The sensible heat [Btu/h] that brings 50 lbmol/h of each liquid from 100 F to the plateau at
/// t [C]: published mean liquid heat capacities over 38 to 62 C, n-hexane 200 and water 75.4
/// J/(mol K).
double sensibleHeat(double t)
{
    const double dT = (t * 1.8 + 32.0) - 100.0;
    return 50.0 * (200.0 + 75.4) * BtuPerLbmolFPerJPerMolK * dT;
}

// Six drums of n-hexane and water 50/50 lbmol/h at 100 F, 14.7 psia (Peng-Robinson, free
// water): three-phase drums given the duty (300000, 800000, 1e6 Btu/h) or the vapour fraction
// (0.3, 0.55) at 14.7 psia, and a two-phase drum given 800000 Btu/h. Each lies on the plateau
// (about 135000 Btu/h bring the feed to it, hexane's liquid is gone near 1.0e6): three phases at
// the heteroazeotrope, the vapour's water at water's vapour pressure over the pressure, the
// enthalpy of the outlets the feed's plus the duty, and the vapour on the line of the plateau,
// (Q - sensible heat) / (heat of a lbmol of vapour).
TEST_F(BoilingPlateauJob, ImmiscibleDrumsBoilAtTheHeteroazeotrope)
{
    struct Case
    {
        const char* unit;
        double duty; ///< Btu/h, or < 0 for a vapour fraction given
        double vf;
        int feed;
        int vapour, organic, aqueous; ///< stream ids (organic 0: one liquid stream)
    };
    const std::vector<Case> cases = {
        {"LLVF in 11 out 12 13 14 set 2=3 3=14.7 5=300000", 300000.0, 0.0, 11, 12, 13, 14},
        {"LLVF in 21 out 22 23 24 set 2=3 3=14.7 5=800000", 800000.0, 0.0, 21, 22, 23, 24},
        {"LLVF in 31 out 32 33 34 set 2=3 3=14.7 5=1000000", 1.0e6, 0.0, 31, 32, 33, 34},
        {"LLVF in 41 out 42 43 44 set 2=2 3=0.3 4=14.7", -1.0, 0.3, 41, 42, 43, 44},
        {"LLVF in 51 out 52 53 54 set 2=2 3=0.55 4=14.7", -1.0, 0.55, 51, 52, 53, 54},
        {"FLAS in 61 out 62 63 set 2=5 3=14.7 4=800000", 800000.0, 0.0, 61, 62, 0, 63},
    };
    std::string job = "components n-hexane water\nmodel PR PR\nthreephase freewater\n";
    for (std::size_t k = 0; k < cases.size(); ++k)
        job += "stream " + std::to_string(cases[k].feed) + " T 100F P 14.7psia flows 50 50\nunit " +
               std::to_string(k + 1) + " " + cases[k].unit + "\n";
    ASSERT_EQ(runProgram(job), 0) << log;

    const double tAz = heteroazeotropeC(14.7 * MmHgPerPsia);
    const double yWater = waterMmHg(tAz) / (14.7 * MmHgPerPsia);
    const double lambda = plateauHeat(tAz, yWater), q0 = sensibleHeat(tAz);
    ASSERT_NEAR(tAz, 61.6, 0.3) << "the published heteroazeotrope at 1 atm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const SBUFFER feed = stream(short(c.feed)), vap = stream(short(c.vapour)),
                      water = stream(short(c.aqueous));
        const SBUFFER organic = c.organic ? stream(short(c.organic)) : water;
        const double tF = vap.temperature - 459.67;
        EXPECT_NEAR(tF, tAz * 1.8 + 32.0, 1.0) << "on the plateau";
        ASSERT_GT(vap.total_flow, 0.0f);
        // The vapour's water: water's vapour pressure at the drum's temperature over the pressure.
        const double tC = (tF - 32.0) / 1.8;
        EXPECT_NEAR(vap.comp_flow[1] / vap.total_flow, waterMmHg(tC) / (14.7 * MmHgPerPsia),
                    0.03 * yWater);
        // Atoms: what the feed brings leaves.
        for (int i = 0; i < 2; ++i) {
            double out = vap.comp_flow[i] + water.comp_flow[i];
            if (c.organic)
                out += organic.comp_flow[i];
            EXPECT_NEAR(out, 50.0, 1e-3) << "component " << i;
        }
        // Three phases: the organic liquid holds hexane, the aqueous one water (at 1e6 Btu/h
        // the hand balance leaves 0.69 lbmol/h of hexane, the vapour's line held to 1 lbmol/h;
        // the equation's own plateau lies 0.4 F below Antoine's).
        if (c.organic) {
            EXPECT_GT(organic.comp_flow[0], 0.1f);
            EXPECT_LT(organic.comp_flow[1], 0.01f * organic.total_flow);
            EXPECT_LT(water.comp_flow[0], 0.01f * water.total_flow);
            EXPECT_GT(water.comp_flow[1], 30.0f);
        } else {
            EXPECT_GT(water.comp_flow[0], 1.0f) << "the hexane liquid left, in the drum's liquid";
        }
        double out = vap.enthalpy + water.enthalpy;
        if (c.organic)
            out += organic.enthalpy;
        const double q = out - feed.enthalpy;
        if (c.duty > 0.0) {
            EXPECT_NEAR(q, c.duty, 1e-3 * c.duty) << "feed + duty";
            EXPECT_NEAR(vap.total_flow, (c.duty - q0) / lambda, 1.0) << "the plateau's line";
        } else {
            EXPECT_NEAR(vap.total_flow, 100.0 * c.vf, 0.02);
            EXPECT_NEAR(q, q0 + 100.0 * c.vf * lambda, 0.03 * q) << "the plateau's line";
        }
    }
    // The plateau's slope: a lbmol of vapour per lambda Btu.
    const double slope = (stream(22).total_flow - stream(12).total_flow) / 500000.0;
    EXPECT_NEAR(slope, 1.0 / lambda, 0.03 / lambda);
}

// Pure water at 14.696 psia boils at one temperature from its bubble to its dew point: a drum
// given the duty that boils half of it (sensible heat 100 x 18.0 x 112 F and half its latent heat,
// 40.65 kJ/mol at 100 C: 1.0753e6 Btu/h), and one given the vapour fraction 0.5, find half of it
// vapour at its boiling point.
TEST_F(BoilingPlateauJob, PureComponentBoilsAtOneTemperature)
{
    ASSERT_EQ(runProgram("components water\nmodel PR PR\n"
                         "stream 1 T 100F P 14.696psia flows 100\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=5 3=14.696 4=1075300\n"
                         "stream 5 T 100F P 14.696psia flows 100\n"
                         "unit 2 FLAS in 5 out 6 7 set 2=1 3=0.5 4=14.696\n"),
              0)
        << log;
    const double sensible = 100.0 * 18.015 * 0.999 * 112.0;
    const double latent = 40.65 * BtuPerLbmolPerKjPerMol;
    struct Case
    {
        int feed, vapour, liquid;
        double vf; ///< by hand
    };
    const Case cases[] = {{1, 2, 3, (1.0753e6 - sensible) / (100.0 * latent)}, {5, 6, 7, 0.5}};
    for (const Case& c : cases) {
        const SBUFFER v = stream(short(c.vapour)), l = stream(short(c.liquid));
        EXPECT_NEAR(v.temperature - 459.67, 212.0, 1.0);
        EXPECT_NEAR(l.temperature, v.temperature, 1e-3);
        EXPECT_NEAR(v.total_flow / 100.0, c.vf, 0.02) << c.vapour;
        const double q = v.enthalpy + l.enthalpy - stream(short(c.feed)).enthalpy;
        EXPECT_NEAR(q, sensible + v.total_flow * latent, 0.02 * q) << c.vapour;
    }
}

} // namespace boiling_plateau_test
