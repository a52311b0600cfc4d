// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The assay's distillation curve conversions: D86 to TBP against a published worked example,
/// reduced pressure to atmospheric against published vapour pressures of n-alkanes, and the
/// piecewise correlations worked out by hand.
#include "engine/props/Distillation.h"
#include "services/assay/CurveConversions.h"
#include "services/thermo/PetroleumCurves.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace assay_curves_test {

class AssayCurves : public testing::Test
{
protected:
    void SetUp() override
    {
        m_savedMethod = new_api;
        clear();
    }
    void TearDown() override
    {
        new_api = m_savedMethod;
        clear();
    }
    static void clear()
    {
        for (float* t : {tbp13, astm13, tbp10, astmtn, d86cr})
            std::fill(t, t + 13, 0.0f);
    }

private:
    short m_savedMethod = 1;
};

constexpr double Rankine = 459.67;

// M. R. Riazi, Characterization and Properties of Petroleum Fractions, ASTM MNL50 (2005),
// Example 3.1: the ASTM D86 curve of a naphtha [F] at 0, 10, 30, 50, 70, 90 and 95 %.
float ExamplePct[7] = {0, 10, 30, 50, 70, 90, 95};
float ExampleD86[7] = {97.7f, 129.2f, 170.6f, 214.7f, 267.8f, 339.8f, 367.7f};

TEST_F(AssayCurves, D86CurveOfThePublishedExampleToTbp)
{
    // Riazi-Daubert method (d86_method 1): the example prints TBP 57.4, 92.0, 156.1, 214.9,
    // 275.3, 356.9 and 381.4 F at 0 to 95 %. The example takes 460 for the Rankine offset and
    // the engine 459.67, which moves the results by up to 0.4 F; the curve's initial point is
    // read at 0.001 % in place of 0 %.
    const float published[7] = {57.4f, 92.0f, 156.1f, 214.9f, 275.3f, 356.9f, 381.4f};
    const int at[7] = {0, 2, 4, 6, 8, 10, 11};
    float pct[40], temp[40], outPct[40] = {}, outTemp[40] = {};
    std::copy(std::begin(ExamplePct), std::end(ExamplePct), pct);
    std::copy(std::begin(ExampleD86), std::end(ExampleD86), temp);
    short n = 7;
    new_api = 1;
    curve_to_tbp(1, &n, pct, temp, outPct, outTemp, 0.0);
    ASSERT_EQ(n, 13);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(outPct[at[k]], volpct[at[k]]);
        EXPECT_NEAR(outTemp[at[k]], published[k], 0.6) << "point " << k;
    }
    // The odd points lie between their neighbours and the curve rises to its end point.
    for (int i = 1; i < 13; ++i)
        EXPECT_GT(outTemp[i], outTemp[i - 1]) << "point " << i;

    // Daubert's 1994 method (d86_method 2): published TBP 22.42, 81.56, 152.13, 214.99 and
    // 280.66 F at 0 to 70 %. The example rounds each converted difference to two decimals
    // before adding them up, which moves the outer points by up to 0.02 F.
    const float published94[5] = {22.42f, 81.56f, 152.13f, 214.99f, 280.66f};
    std::copy(std::begin(ExamplePct), std::end(ExamplePct), pct);
    std::copy(std::begin(ExampleD86), std::end(ExampleD86), temp);
    n = 7;
    new_api = 2;
    curve_to_tbp(1, &n, pct, temp, outPct, outTemp, 0.0);
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(outTemp[2 * k], published94[k], 0.05) << "point " << k;
}

TEST_F(AssayCurves, D86OfAKeroseneToTbpByBothMethodsAsPublished)
{
    // Riazi, Characterization and Properties of Petroleum Fractions (ASTM MNL50, 2005), Example
    // 3.3, Table 3.8: the D86 curve of a kerosene at 0, 10, 30, 50, 70 and 90 % [C] and its TBP
    // by the Riazi-Daubert power law (Eq. 3.14, d86_method 1) and by Daubert's 1994 method
    // (Eqs. 3.20-3.22, d86_method 2), as printed; both are reproduced within 0.1 C (the table's
    // rounding). The curve is given in F as an assay curve; its initial point is read at 0.001 %.
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/assays/d86_to_tbp_riazi2005_example3_3.tsv");
    ASSERT_EQ(table.rows.size(), 6u);
    const struct
    {
        short method;
        const char* column;
    } methods[] = {{1, "tbp_eq3_14_C"}, {2, "tbp_eq3_20_22_C"}};
    const auto toF = [](double c) { return c * 1.8 + 32.0; };
    for (const auto& m : methods) {
        SCOPED_TRACE(m.column);
        float pct[40] = {}, temp[40] = {}, outPct[40] = {}, outTemp[40] = {};
        for (size_t k = 0; k < 6; ++k) {
            pct[k] = float(tav::test::referenceNumber(table, k, "vol_pct"));
            temp[k] = float(toF(tav::test::referenceNumber(table, k, "d86_exp_C")));
        }
        short n = 6;
        new_api = m.method;
        curve_to_tbp(1, &n, pct, temp, outPct, outTemp, 0.0);
        ASSERT_EQ(n, 13);
        for (size_t k = 0; k < 6; ++k) {
            const double printed = tav::test::referenceNumber(table, k, m.column);
            EXPECT_NEAR((outTemp[2 * k] - 32.0) / 1.8, printed, 0.1) << pct[k] << " %";
        }
        // Between the printed points the curve rises.
        for (int i = 1; i < 12; ++i)
            EXPECT_GT(outTemp[i], outTemp[i - 1]) << "point " << i;
    }
}

TEST_F(AssayCurves, SegmentCorrelationsOfD86ToTbp)
{
    // Worked by hand from the segment polynomials [F]:
    //   segment 1, x = 30:  9.41891 + 1.64304 * 30 - 0.00444678 * 900 = 54.708008
    //   segment 1, x = 20 (upper end of the first range): 1.44833 + 51.9856 - 13.14392
    //                                                     = 40.29001
    //   50 % point, x = 400: 400 - 7.7911 - 0.00837267 * 400 + 0.0000691493 * 160000
    //                        = 399.923720
    //   segment 6, x = 100: -79.5906 + 205.069 + 10.038 = 135.5164
    const struct
    {
        double x;
        short k;
        double expected;
    } cases[] = {{30, 1, 54.708008}, {20, 1, 40.29001}, {400, 7, 399.92372}, {100, 6, 135.5164}};
    for (const auto& c : cases) {
        float y = 0.0f;
        d86_segment_to_tbp(c.x, c.k, &y);
        EXPECT_NEAR(y, c.expected, 1e-3) << "segment " << c.k << " at " << c.x;
    }
    float untouched = 7.0f;
    d86_segment_to_tbp(30, 8, &untouched);
    EXPECT_EQ(untouched, 7.0f);

    // Method 0 builds the even points outward from the converted 50 % point and places 95 %
    // in proportion: a D86 curve rising 20 F per segment from 300 F at 50 %.
    new_api = 0;
    const float d86[13] = {240, 245, 250, 260, 270, 285, 300, 310, 320, 330, 340, 345, 350};
    std::copy(std::begin(d86), std::end(d86), astm13);
    d86_to_tbp13();
    float t50 = 0, d70 = 0, d90 = 0, d100 = 0;
    d86_segment_to_tbp(300, 7, &t50);
    d86_segment_to_tbp(20, 4, &d70);
    d86_segment_to_tbp(20, 5, &d90);
    d86_segment_to_tbp(10, 6, &d100);
    EXPECT_FLOAT_EQ(tbp13[6], t50);
    EXPECT_NEAR(tbp13[8], t50 + d70, 1e-3);
    EXPECT_NEAR(tbp13[10], t50 + d70 + d90, 1e-3);
    EXPECT_NEAR(tbp13[12], t50 + d70 + d90 + d100, 1e-3);
    EXPECT_NEAR(tbp13[11], (tbp13[10] + tbp13[12]) / 2, 1e-3);
}

TEST_F(AssayCurves, ReducedPressureBoilingPointsToAtmospheric)
{
    // Maxwell and Bonnell at 10 mmHg, written out: x = 1, X = (5.994296 - 0.972546) /
    // (2663.129 - 95.76) = 0.00195599; 748.1 X = 1.463277; 0.2145 X = 0.00041956. A boiling
    // point of 600 R at 10 mmHg: 1.463277 / (1/600 - 0.0002867 + 0.00041956) = 813.145 R.
    float t = 0.0f;
    maxwell(10.0, 600.0, &t);
    EXPECT_NEAR(t, 813.145, 0.01);
    // At 760 mmHg the relation returns the temperature it is given (within 0.05 %).
    maxwell(760.0, 600.0, &t);
    EXPECT_NEAR(t, 600.0, 0.3);
    // The two pressure ranges meet at 2 mmHg: 2 mmHg uses the upper set, 1.99 the lower one,
    // and both give 877.96 R for 600 R.
    float at2 = 0.0f, below2 = 0.0f;
    maxwell(2.0, 600.0, &at2);
    maxwell(1.99, 600.0, &below2);
    EXPECT_NEAR(at2, 877.957, 0.01);
    EXPECT_NEAR(below2, 877.958, 0.01);

    // Published vapour pressures (CRC Handbook of Chemistry and Physics, vapour pressure of
    // organic compounds): n-octane boils at 19.2 C under 10 mmHg and at 125.6 C under 760 mmHg;
    // n-hexadecane at 149.8 C and 287.5 C. The relation without its Watson-factor correction
    // (n-alkanes have K about 12.7 and 13) lands within 4 F of the normal boiling points.
    const struct
    {
        double at10C, normalC;
    } alkanes[] = {{19.2, 125.6}, {149.8, 287.5}};
    for (const auto& a : alkanes) {
        float pct[2] = {10, 90}, temp[2], outPct[2], outTemp[2];
        temp[0] = temp[1] = float(a.at10C * 1.8 + 32);
        short n = 2;
        curve_to_tbp(4, &n, pct, temp, outPct, outTemp, 0.0);
        EXPECT_EQ(n, 2);
        EXPECT_NEAR(outTemp[0], a.normalC * 1.8 + 32, 4.0) << a.normalC;
        // A TBPP curve at 10 mmHg, and one with no pressure (taken as 10 mmHg), agree.
        float outP[2];
        curve_to_tbp(6, &n, pct, temp, outPct, outP, 10.0);
        EXPECT_FLOAT_EQ(outP[0], outTemp[0]);
        curve_to_tbp(6, &n, pct, temp, outPct, outP, 0.0);
        EXPECT_FLOAT_EQ(outP[0], outTemp[0]);
    }
    // The stream conversion to 10 mmHg (tbp10mm, T10 = T / (1.463284 - 0.00013286 T)) is the
    // inverse of the relation at 10 mmHg: 600 R atmospheric is 433.661 R at 10 mmHg.
    const double t10 = 600.0 / (1.463284 - 0.00013286 * 600.0);
    maxwell(10.0, t10, &t);
    EXPECT_NEAR(t, 600.0, 0.05);
}

TEST_F(AssayCurves, SimulatedDistillationToD86AndOnToTbp)
{
    // Riazi-Daubert power law for seven D2887 points [R] 560, 600, 650, 700, 750, 800, 850:
    //   F = 0.009524 * 600^0.05434 * 700^0.6147 = 0.009524 * 1.415679 * 56.089525 = 0.756251
    //   0 %:  6.0154 * 560^0.7445 * F^0.2879 = 6.0154 * 111.179825 * 0.922716 = 617.104
    //   50 %: 24.1357 * 700^0.5425 * F^0.7132 = 24.1357 * 34.951489 * 0.819341 = 691.178
    const float sd[7] = {560, 600, 650, 700, 750, 800, 850};
    float d[7] = {};
    d2887_to_d86(sd, d);
    EXPECT_NEAR(d[0], 617.104, 0.01);
    EXPECT_NEAR(d[3], 691.178, 0.01);

    // As an assay curve: the seven points replace the input and go on as a D86 curve.
    float pct[40] = {0.001f, 10, 30, 50, 70, 90, 100};
    float temp[40];
    for (int k = 0; k < 7; ++k)
        temp[k] = float(sd[k] - Rankine);
    short n = 7;
    float outPct[40], outTemp[40];
    new_api = 1;
    curve_to_tbp(7, &n, pct, temp, outPct, outTemp, 0.0);
    EXPECT_EQ(n, 13);
    EXPECT_NEAR(temp[3], 691.178 - Rankine, 0.01);
    EXPECT_NEAR(astm13[6], 691.178 - Rankine, 0.01);
    // The TBP 50 % point follows from the D86 one by TBP = 0.892 D86^1.0176 [R].
    EXPECT_NEAR(outTemp[6], 0.892 * std::pow(691.178, 1.0176) - Rankine, 0.02);
    // Every point of the TBP curve by the two power laws of Riazi and Daubert evaluated here,
    // D86 = a SD^b F^c and TBP = a' D86^b' [R], with F = 0.756251 from above:
    //   0 %: a 6.0154, b 0.7445, c 0.2879; a' 0.9167, b' 1.0019
    //  10 %: 4.2262, 0.7944, 0.2671; 0.5277, 1.09
    //  30 %: 4.8882, 0.7719, 0.3450; 0.7429, 1.0425
    //  50 %: 24.1357, 0.5425, 0.7132; 0.892, 1.0176
    //  70 %: 1.0835, 0.9867, 0.0486; 0.8705, 1.0226
    //  90 %: 1.0956, 0.9834, 0.0354; 0.949, 1.011
    const double sdA[6] = {6.0154, 4.2262, 4.8882, 24.1357, 1.0835, 1.0956};
    const double sdB[6] = {0.7445, 0.7944, 0.7719, 0.5425, 0.9867, 0.9834};
    const double sdC[6] = {0.2879, 0.2671, 0.3450, 0.7132, 0.0486, 0.0354};
    const double tA[6] = {0.9167, 0.5277, 0.7429, 0.892, 0.8705, 0.949};
    const double tB[6] = {1.0019, 1.09, 1.0425, 1.0176, 1.0226, 1.011};
    for (int k = 0; k < 6; ++k) {
        const double d86 = sdA[k] * std::pow(double(sd[k]), sdB[k]) * std::pow(0.756251, sdC[k]);
        EXPECT_NEAR(outTemp[2 * k], tA[k] * std::pow(d86, tB[k]) - Rankine, 0.05) << k;
    }
}

TEST_F(AssayCurves, D1160AtReducedPressureToAtmosphericTbp)
{
    // Segment 1 at a difference of exactly 120 F gives 134; segment 1 at 50:
    // 0.0000377752 * 125000 - 0.01387551 * 2500 + 2.234269 * 50 - 0.03076477 = 81.715810;
    // segment 2 at 50: 0.000008497842 * 125000 - 0.002948688 * 2500 + 1.25142 * 50 + 1.485713
    // = 57.747223; segments above 3 keep the difference.
    float y = 0.0f;
    d1160_segment_to_tbp(120, 1, &y);
    EXPECT_NEAR(y, 134.0, 1e-4);
    d1160_segment_to_tbp(50, 1, &y);
    EXPECT_NEAR(y, 81.71581, 1e-4);
    d1160_segment_to_tbp(50, 2, &y);
    EXPECT_NEAR(y, 57.747223, 1e-4);
    d1160_segment_to_tbp(50, 5, &y);
    EXPECT_FLOAT_EQ(y, 50.0f);

    // The D1160 curve at 10 mmHg converted to TBP at 10 mmHg, then to 760 mmHg point by point;
    // a D1160P curve with no pressure is taken at 10 mmHg and gives the same curve.
    float pct[40] = {0.001f, 10, 30, 50, 70, 90, 100};
    float temp[40] = {300, 350, 400, 450, 500, 550, 600};
    float outPct[40], outTemp[40], outP[40];
    short n = 7;
    curve_to_tbp(2, &n, pct, temp, outPct, outTemp, 0.0);
    EXPECT_EQ(n, 13);
    EXPECT_NEAR(tbp10[6], 450.0, 1e-3);
    float seg3 = 0.0f;
    d1160_segment_to_tbp(50, 3, &seg3);
    EXPECT_NEAR(tbp10[4], 450.0 - seg3, 1e-3);
    float t = 0.0f;
    maxwell(10.0, 450.0 + Rankine, &t);
    EXPECT_NEAR(outTemp[6], t - Rankine, 1e-3);
    n = 7;
    curve_to_tbp(5, &n, pct, temp, outPct, outP, 0.0);
    for (int i = 0; i < 13; ++i)
        EXPECT_FLOAT_EQ(outP[i], outTemp[i]);
    // At 50 mmHg the same curve boils higher at atmospheric pressure than at 10 mmHg.
    n = 7;
    curve_to_tbp(5, &n, pct, temp, outPct, outP, 50.0);
    EXPECT_LT(outP[6], outTemp[6]);

    // A TBP curve passes unchanged; an unknown type leaves everything as it was.
    float tp[40] = {1, 50, 99}, tt[40] = {100, 400, 900}, op[40] = {}, ot[40] = {};
    n = 3;
    curve_to_tbp(3, &n, tp, tt, op, ot, 0.0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ot[1], 400.0f);
    EXPECT_EQ(op[2], 99.0f);
    float ot2[40] = {};
    curve_to_tbp(9, &n, tp, tt, op, ot2, 0.0);
    EXPECT_EQ(ot2[0], 0.0f);
}

TEST_F(AssayCurves, TbpToSimulatedDistillation)
{
    // Daubert's TBP-to-D2887 correlation (API Technical Data Book, 1994): the 50 % points are
    // equal and each segment's TBP difference is A * dSD^B with, from the light end, 0-10 %:
    // A 0.15779, B 1.4296; 10-30: 0.011903, 2.0253; 30-50: 0.05342, 1.6988; 50-70: 0.19861,
    // 1.3975; 70-90: 0.31531, 1.2938; 90-95: 0.97476, 0.8723; 95-100: 0.02172, 1.9733. A TBP
    // curve rising 12.9 F per standard point: the 25.8 F segments count as 25 F and the 12.9 F
    // ones (90-95-100) as 12 F.
    for (int i = 0; i < 13; ++i)
        tbp13[i] = float(300 + 12.9 * i);
    const auto dSD = [](double dT, double A, double B) { return std::pow(dT / A, 1.0 / B); };
    const double t50 = tbp13[6];
    const double sd30 = t50 - dSD(25, 0.05342, 1.6988);
    const double sd10 = sd30 - dSD(25, 0.011903, 2.0253);
    const double sd0 = sd10 - dSD(25, 0.15779, 1.4296);
    const double sd70 = t50 + dSD(25, 0.19861, 1.3975);
    const double sd90 = sd70 + dSD(25, 0.31531, 1.2938);
    const double sd95 = sd90 + dSD(12, 0.97476, 0.8723);
    const double sd100 = sd95 + dSD(12, 0.02172, 1.9733);
    const struct
    {
        short index;
        double expected;
    } points[] = {{0, sd0},
                  {2, sd10},
                  {4, sd30},
                  {6, t50},
                  {8, sd70},
                  {10, sd90},
                  {11, sd95},
                  {12, sd100},
                  // Between the segment ends in proportion to the TBP curve: half way.
                  {1, (sd0 + sd10) / 2},
                  {5, (sd30 + t50) / 2},
                  {9, (sd70 + sd90) / 2}};
    for (const auto& p : points)
        EXPECT_NEAR(tbp2D2887(0, p.index), p.expected, 1e-3) << "point " << p.index;
    // The D2887 curve is steeper than the TBP curve at its ends: 0-10 % spans 34.6 F.
    EXPECT_NEAR(sd10 - sd0, 34.6, 0.1);
    // The step itself does not truncate: (12.9 / 0.05342)^(1 / 1.6988) = 25.27480.
    EXPECT_NEAR(tbp_to_d2887_step(12.9, 40), 25.27480, 1e-3);
    EXPECT_EQ(tbp2D2887(0, 13), 0.0f);
    // Steps are limited: at 95 % and above a difference of 100 F would give about 72 F, held at 30.
    EXPECT_DOUBLE_EQ(tbp_to_d2887_step(100, 95), 30.0);
}

TEST_F(AssayCurves, PercentInterpolationStaysWithinTheCurve)
{
    float xs[3] = {100, 200, 300}, ys[3] = {-5, 50, 120};
    float r = 0.0f;
    quafit_percent(50, &r, 3, xs, ys);
    EXPECT_EQ(r, 0.0f);
    quafit_percent(350, &r, 3, xs, ys);
    EXPECT_EQ(r, 100.0f);
    quafit_percent(200, &r, 3, xs, ys);
    EXPECT_NEAR(r, 50.0f, 1e-4);
}

} // namespace assay_curves_test
