// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Critical constants, acentric factor, molecular weight and derived constants of petroleum
/// fractions from the boiling point and gravity, checked on normal paraffins whose constants are
/// published.
#include "engine/props/CriticalCorrelations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Paraffin
{
    const char* name;
    double tbF;   ///< normal boiling point, F
    double sg;    ///< specific gravity 60 F/60 F
    double tcR;   ///< critical temperature, R
    double pc;    ///< critical pressure, psia
    double mw;    ///< molecular weight
    double omega; ///< acentric factor
    double vc;    ///< critical volume, ft3/lbmol
};

// Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix A
// (Tb, Tc, Pc, Vc, omega), converted to F, R, psia and ft3/lbmol; gravities from GPA Standard
// 2145 (n-octane, n-decane) and the API Technical Data Book (n-hexadecane).
const Paraffin kParaffins[] = {
    {"n-octane", 258.2, 0.7068, 568.7 * 1.8, 24.90 * 14.50377, 114.23, 0.399, 492.0 / 62.428},
    {"n-decane", 345.5, 0.7342, 617.7 * 1.8, 21.10 * 14.50377, 142.28, 0.490, 624.0 / 62.428},
    {"n-hexadecane", 548.3, 0.7775, 723.0 * 1.8, 14.00 * 14.50377, 226.45, 0.718, 969.2 / 62.428},
};

double api(double sg)
{
    return 141.5 / sg - 131.5;
}

TEST(CriticalCorrelations, NormalParaffinsMeetTheirPublishedConstants)
{
    for (const Paraffin& p : kParaffins) {
        SCOPED_TRACE(p.name);
        const double a = api(p.sg);
        for (short method : {1, 2, 3}) {
            SCOPED_TRACE(method);
            float tc = 0.0f, pc = 0.0f;
            tccorr(method, p.tbF, a, &tc);
            pccorr(method, p.tbF, a, &pc);
            EXPECT_NEAR(tc + 459.67, p.tcR, 0.015 * p.tcR);
            EXPECT_NEAR(pc, p.pc, 0.07 * p.pc);
        }
        float mw = 0.0f;
        mwcorr(2, p.tbF, a, &mw);
        EXPECT_NEAR(mw, p.mw, 0.04 * p.mw);
        for (short method : {1, 3, 4}) {
            mw = 0.0f;
            mwcorr(method, p.tbF, a, &mw);
            EXPECT_NEAR(mw, p.mw, 0.12 * p.mw) << method;
        }
        // Watson factor as the callers form it.
        const double kw = std::pow(p.tbF + 459.67, 0.33333) / p.sg;
        for (short method : {1, 2}) {
            float w = 0.0f;
            omgcorr(method, p.tbF, p.tcR - 459.67, p.pc, kw, &w);
            EXPECT_NEAR(w, p.omega, 0.06 * p.omega) << method;
        }
        float out[6] = {};
        misc(p.tbF, p.mw, a, p.tcR - 459.67, p.pc, kw, out);
        EXPECT_NEAR(out[0], p.vc, 0.05 * p.vc);
        // Solubility parameter of n-paraffins, about 7.5 to 8 (cal/cm3)^0.5.
        EXPECT_GT(out[1], 7.0f);
        EXPECT_LT(out[1], 8.5f);
    }
}

TEST(CriticalCorrelations, LimitsAndSwitches)
{
    // A heavy, light-gravity cut whose Riazi-Daubert Tc falls below its boiling point is raised to
    // 1.001 Tb (in R): Tb = 1500 F, API 200.
    float tc = 0.0f;
    tccorr(2, 1500.0, 200.0, &tc);
    EXPECT_NEAR(tc + 459.67, 1.001 * (1500.0 + 459.67), 0.05);

    // Above 1000 F the first method's critical pressure is the second's.
    float p1 = 0.0f, p2 = 0.0f;
    pccorr(1, 1100.0, 20.0, &p1);
    pccorr(2, 1100.0, 20.0, &p2);
    EXPECT_EQ(p1, p2);
    pccorr(1, 900.0, 20.0, &p1);
    pccorr(2, 900.0, 20.0, &p2);
    EXPECT_NE(p1, p2);

    // Heavy cuts, where the mean of the second and fourth estimates exceeds 250: method 1 gives
    // the boiling-point estimate MD, or its mean with the fourth estimate when MD exceeds 500.
    // Hand calculation: Tb 950 F, API 10: MD 454.03 (mean 460.58); Tb 1100 F, API 10: MD 584.41,
    // fourth estimate 556.49.
    float m1 = 0.0f;
    mwcorr(1, 950.0, 10.0, &m1);
    EXPECT_NEAR(m1, 454.03, 0.05);
    mwcorr(1, 1100.0, 10.0, &m1);
    EXPECT_NEAR(m1, (584.41 + 556.49) / 2.0, 0.05);
    // An unknown method leaves the value as it was.
    float keep = 12.5f;
    mwcorr(9, 300.0, 40.0, &keep);
    EXPECT_EQ(keep, 12.5f);

    // Solubility parameter at most 20; for Tc at or below 536.67 R the capped heat of
    // vaporisation (propane-like constants).
    float out[6] = {};
    misc(-44.0, 44.1, 147.0, 206.0, 616.0, 14.0, out);
    EXPECT_LE(out[1], 20.0f);
    misc(-260.0, 16.04, 340.0, 343.0 - 459.67, 667.0, 19.0, out);
    EXPECT_EQ(out[1], 20.0f);
}

} // namespace
