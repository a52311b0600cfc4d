// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's petroleum fraction correlations: the segment conversion at the edges of
/// its ranges, the molecular weight of fractions against the molar masses of n-alkanes and a
/// hand calculation, the range messages, a 13-point curve converted by segments by hand, and the
/// Clarke density of water without ions against its published density.
#include "previous/legacycalc/PetroleumFractions.h"

#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "platform/Host.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PetroleumFractions : public PreviousHome
{
protected:
    static int boxes() { return int(tav::headlessHost().boxes().size()); }
};

/// API gravity of a specific gravity (60/60 F).
double apiOf(double sg)
{
    return 141.5 / sg - 131.5;
}

/// A normal boiling point in K as F.
double fahrenheitOf(double kelvin)
{
    return kelvin * 1.8 - 459.67;
}

} // namespace

TEST_F(PetroleumFractions, SegmentConversionTakesTheRowOfItsRange)
{
    struct Case
    {
        short type;
        double x;
        double expected; ///< e + d x + c x^2 of the row worked out by hand
    };
    const std::vector<Case> cases = {
        // Type 2 at 36: first row 1.06755 + 2.21683 * 36 - 0.0161861 * 1296.
        {2, 36.0, 59.8962444},
        // Type 2 at 36.5: second row 13.1763 + 1.48034 * 36.5 - 0.00458448 * 1332.25.
        {2, 36.5, 61.1010365},
        // Type 1 at 20: 1.44833 + 51.9856 - 13.14392.
        {1, 20.0, 40.29001},
        // Type 7 adds x: 500 (second set) 500 - 7.7911 - 4.186335 + 17.287325.
        {7, 500.0, 505.30989},
        // 600: the third set; 800: the fourth.
        {7, 600.0, 611.95875},
        {7, 800.0, 836.6332},
    };
    for (const Case& c : cases) {
        float out = -1.0f;
        vq4::curve_segment(c.x, c.type, &out);
        EXPECT_NEAR(out, c.expected, 2e-4) << "type " << c.type << " at " << c.x;
    }
    float untouched = 12.5f;
    vq4::curve_segment(50.0, 8, &untouched);
    EXPECT_EQ(untouched, 12.5f);
}

TEST_F(PetroleumFractions, MolecularWeightOfFractions)
{
    // n-Alkanes as fractions (normal boiling point and specific gravity from the NIST Chemistry
    // WebBook and the API data book): the two-parameter correlation meets their molar masses
    // within 3 %, their blend (method 1) within 6 %.
    struct Alkane
    {
        const char* name;
        double tbK, sg, molarMass;
        double byHand;  ///< method 2 evaluated by hand from the formula
        double blended; ///< method 1 by hand: (A + w) / 2, all below 250
    };
    const std::vector<Alkane> alkanes = {
        {"n-hexane", 341.9, 0.6640, 86.18, 85.2710, 88.1615},
        {"n-octane", 398.8, 0.7068, 114.23, 114.8992, 119.1473},
        {"n-decane", 447.3, 0.7342, 142.28, 144.3156, 148.9686},
        {"n-hexadecane", 560.0, 0.7773, 226.45, 232.8074, 238.5357},
    };
    for (const Alkane& a : alkanes) {
        const double tb = fahrenheitOf(a.tbK), api = apiOf(a.sg);
        float w = 0.0f, blend = 0.0f;
        vq4::fraction_mw(2, tb, api, &w);
        EXPECT_NEAR(w, a.byHand, 2e-4 * a.byHand) << a.name;
        EXPECT_NEAR(w, a.molarMass, 0.03 * a.molarMass) << a.name;
        vq4::fraction_mw(1, tb, api, &blend);
        EXPECT_NEAR(blend, a.blended, 2e-4 * a.blended) << a.name;
        EXPECT_NEAR(blend, a.molarMass, 0.06 * a.molarMass) << a.name;
    }
    EXPECT_EQ(boxes(), 0) << "weights within 70 to 700 and 115 up are not reported";

    // n-Decane by the heavy-fraction formula (method 4) and the low-weight one (method 3): by
    // hand 153.6216 and 152.9189; the blend is (153.6216 + 144.3156) / 2 = 148.9686.
    const double tb = fahrenheitOf(447.3), api = apiOf(0.7342);
    float m = 0.0f;
    vq4::fraction_mw(4, tb, api, &m);
    EXPECT_NEAR(m, 153.6216, 0.03);
    vq4::fraction_mw(3, tb, api, &m);
    EXPECT_NEAR(m, 152.9189, 0.03);
    vq4::fraction_mw(1, tb, api, &m);
    EXPECT_NEAR(m, 148.9686, 0.03);

    // n-Hexane's low-weight value is 100.6: reported (1885) and the two-parameter one returned.
    vq4::fraction_mw(3, fahrenheitOf(341.9), apiOf(0.6640), &m);
    EXPECT_NEAR(m, 85.2710, 0.02);
    EXPECT_EQ(boxes(), 1);
    // A two-parameter weight below 70 (a light gas fraction) is reported (1884) and kept.
    vq4::fraction_mw(2, -100.0, 120.0, &m);
    EXPECT_LT(m, 70.0f);
    EXPECT_EQ(boxes(), 2);
    // Another method leaves the value.
    m = 7.0f;
    vq4::fraction_mw(5, tb, api, &m);
    EXPECT_EQ(m, 7.0f);
}

TEST_F(PetroleumFractions, ACurveConvertedBySegments)
{
    // Segment differences by hand: type 1 at 50, 0.0000377752 * 125000 - 0.01387551 * 2500
    // + 2.234269 * 50 - 0.03076477 = 81.715810; at 130 (120 and up) 134 + 0.6333 * 10; types
    // 2 and 3 at 40: 0.000008497842 * 64000 - 0.002948688 * 1600 + 1.25142 * 40 + 1.485713.
    EXPECT_NEAR(vq4::segment_difference(50.0, 1), 81.715810, 1e-4);
    EXPECT_NEAR(vq4::segment_difference(130.0, 1), 140.333, 1e-4);
    EXPECT_NEAR(vq4::segment_difference(40.0, 3), 47.368474, 1e-4);
    EXPECT_NEAR(vq4::segment_difference(40.0, 4), 40.0, 1e-6);

    // Even points 300, 340, 400, 450, 500, 560, 620: differences 40, 60, 50 converted to
    // 69.556792, 67.791170, 57.747223 (the upper three unchanged) and built out from 450; the
    // odd points at their fractions of the input (310 at a quarter of 300..340, and so on).
    const float from[13] = {300, 310, 340, 370, 400, 425, 450, 475, 500, 530, 560, 600, 620};
    const double expected[13] = {254.904815, 272.294013, 324.461607, 358.357192, 392.252777,
                                 421.126388, 450.0,      475.0,      500.0,      530.0,
                                 560.0,      600.0,      620.0};
    float to[13] = {};
    vq4::convert_curve_by_segments(from, to);
    for (int i = 0; i < 13; ++i)
        EXPECT_NEAR(to[i], expected[i], 2e-3) << "point " << i;
}

namespace {

class ClarkeDensity : public vq4::test::PreviousRunFixture
{
};

} // namespace

TEST_F(ClarkeDensity, WaterWithoutIonsHasItsOrdinaryLiquidDensity)
{
    // Water alone: no charged species, so the molecular part only, the ordinary liquid density;
    // at 60 F and 1 atm water is 999.0 kg/m3 = 62.37 lb/ft3 (NIST Chemistry WebBook).
    writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 520 P 14.7 flows 1\n");
    start();
    vq4::loadComponentData();
    // Inside the engine's calculations, under its rules.
    vq4::passEngineOptions();
    tav::PreviousEngineRules rules;
    float flows[1] = {1.0f};
    const float rho = vq4::Clarke_Density(flows, 519.67, 14.696);
    float ordinary = 0.0f;
    ldensex(flows, 519.67, 14.696, &ordinary);
    EXPECT_FLOAT_EQ(rho, ordinary);
    EXPECT_NEAR(rho, 62.37, 0.03 * 62.37);
    // Twice the flow: the same density.
    float twice[1] = {2.0f};
    EXPECT_NEAR(vq4::Clarke_Density(twice, 519.67, 14.696), rho, 1e-4 * rho);
}
