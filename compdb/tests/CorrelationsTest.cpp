// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// DIPPR equations, Henry's-law constant and the ideal-gas polynomial: forms and limits.
#include "compdb/Correlations.h"

#include "basekit/NkDippr.h"
#include "basekit/Nkv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(Correlations, CriticalFormsAreZeroAtAndAboveTc)
{
    EXPECT_EQ(CalcDippr106(500.0, 500.0, 1.0, 0.4, 0.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(CalcDippr106(600.0, 500.0, 1.0, 0.4, 0.0, 0.0, 0.0), 0.0);
    // Tr = 0.9999999 lies above 1 - 2^-23.
    EXPECT_EQ(CalcDippr106(0.9999999 * 500.0, 500.0, 1.0, 0.4, 0.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(CalcDippr114(500.0, 500.0, 1.0, 2.0, 3.0, 4.0), 0.0);
    EXPECT_EQ(CalcDippr114(0.9999999 * 500.0, 500.0, 1.0, 2.0, 3.0, 4.0), 0.0);
    // Below Tc: A (1 - Tr)^B by hand, 2 (0.5)^0.5.
    EXPECT_NEAR(CalcDippr106(250.0, 500.0, 2.0, 0.5, 0.0, 0.0, 0.0), 2.0 * std::sqrt(0.5), 1e-12);
}

TEST(Correlations, RackettGuards)
{
    EXPECT_EQ(CalcDippr105(600.0, 1.0, 0.27, 500.0, 0.28), 0.0);             // above C
    EXPECT_DOUBLE_EQ(CalcDippr105(300.0, 2.0, 0.25, 0.0, 0.28), 2.0 / 0.25); // C = 0: A / B
    EXPECT_EQ(CalcDippr105(300.0, 2.0, -0.25, 500.0, 0.28), 0.0);            // B < 0
}

TEST(Correlations, HandValues)
{
    // 101: exp(1 + 100/200 + 0 + 1e-4 * 200^2) = exp(5.5).
    EXPECT_NEAR(CalcDippr101(200.0, 1.0, 100.0, 0.0, 1e-4, 2.0), std::exp(5.5), 1e-9);
    // 102: 2 * 100^0.5 / (1 + 10/100 + 100/100^2) = 20 / 1.11.
    EXPECT_NEAR(CalcDippr102(100.0, 2.0, 0.5, 10.0, 100.0), 20.0 / 1.11, 1e-12);
    // 107 with C = 0 takes the limit x/sinh x -> 1: A + B.
    EXPECT_NEAR(CalcDippr107(300.0, 1.0, 2.0, 0.0, 0.0, 0.0), 3.0, 1e-12);
    // Henry at 100 K applies its coefficients to 180 R: exp(180/180) with A = 180.
    EXPECT_NEAR(CalcHenry(100.0, 180.0, 0.0, 0.0, 0.0), std::exp(1.0), 1e-12);
}

TEST(Correlations, StoredItemDispatch)
{
    NkDippr item(66, 0);
    item.Load(100, 0, 0, 0, 0, 1.0, 2.0, 3.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(CalcDippr(&item, 2.0, 0.0), 1.0 + 4.0 + 12.0);
    NkDippr unknown(66, 0);
    unknown.Load(108, 0, 0, 0, 0, 1.0, 2.0, 0, 0, 0);
    EXPECT_EQ(CalcDippr(&unknown, 2.0, 0.0), 0.0);
    NkDippr empty(66, 0);
    empty.Load(100, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(CalcDippr(&empty, 2.0, 0.0), 0.0);

    Nkv ighc(98, 0);
    const float c[6] = {1, 0, 0, 0, 0, 1};
    ighc.PutFloatData(c, 6);
    EXPECT_DOUBLE_EQ(CalcIGHC(&ighc, 2.0, 0.0), 33.0);
}

TEST(Correlations, DipprNames)
{
    std::string text = "kept";
    EXPECT_EQ(GetDIPPRName(text, 64), 0);
    EXPECT_EQ(GetDIPPRName(text, 78), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(GetDIPPRName(text, 72), 1);
    EXPECT_EQ(text, "LIBRARY Unused");
    EXPECT_EQ(GetDIPPRName(text, 67), 1);
    EXPECT_EQ(text, "LIBRARY Vapor Pressure");
}
