// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tests of the special floating-point values and of polynomial evaluation.
#include "basekit/NumericValues.h"

#include "basekit/NkBOOLVector.h"
#include "basekit/NkVector.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(NumericValues, InfinitiesAndSignedNaNs)
{
    EXPECT_GT(DBL_POSINF(), DBL_MAX);
    EXPECT_LT(DBL_NEGINF(), -DBL_MAX);
    EXPECT_GT(FLT_POSINF(), FLT_MAX);
    EXPECT_LT(FLT_NEGINF(), -FLT_MAX);
    const double nan = DBL_POSNAN();
    EXPECT_NE(nan, nan);
    EXPECT_FALSE(std::signbit(DBL_POSNAN()));
    EXPECT_TRUE(std::signbit(DBL_NEGNAN()));
    EXPECT_TRUE(std::isnan(FLT_POSNAN()));
    EXPECT_TRUE(std::isnan(FLT_NEGNAN()) && std::signbit(FLT_NEGNAN()));
}

TEST(CalcPolynomial, SevenArgumentForm)
{
    // 1 + 2 + 4 + 8 + 16 + 32
    EXPECT_DOUBLE_EQ(CalcPolynomial(2, 1, 1, 1, 1, 1, 1), 63.0);
}

TEST(CalcPolynomial, ModelFormGivesValueAndPowers)
{
    NkBOOLVector mask(3, 0);
    NkVector dyda(7, -1.0);
    double y = 0;
    const double c[] = {1, 2, 3};
    NkVector coef(3, c);
    CalcPolynomial(2.0, coef, mask, y, dyda); // 1 + 2*2 + 3*4, mask not consulted
    EXPECT_DOUBLE_EQ(y, 17.0);
    EXPECT_EQ(dyda[0], 1.0);
    EXPECT_EQ(dyda[1], 2.0);
    EXPECT_EQ(dyda[2], 4.0);
    EXPECT_EQ(dyda[3], -1.0);

    NkVector seven(7, 1.0);
    y = -5;
    CalcPolynomial(2.0, seven, mask, y, dyda);
    EXPECT_EQ(y, -5.0);
    EXPECT_EQ(dyda[3], -1.0);
}
