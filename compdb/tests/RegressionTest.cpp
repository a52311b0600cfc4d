// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Regression forms of the correlations (derivatives against finite differences) and the data
/// preparations.
#include "compdb/Regression.h"

#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "compdb/Estimators.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Form =
    std::function<void(const double&, const NkVector&, const NkBOOLVector&, double&, NkVector&)>;

/// Compares each analytic derivative with a central difference of the value.
/// The critical-temperature entry of the 106 and 114 forms is 0 by definition: @p first skips it.
void checkDerivatives(const char* name, Form form, double T, std::vector<double> c, int first = 0)
{
    const int n = static_cast<int>(c.size());
    NkVector coef(n, c.data());
    NkBOOLVector flags(n, 1);
    NkVector d(n, 0.0);
    double value = 0.0;
    form(T, coef, flags, value, d);
    for (int k = first; k < n; ++k) {
        const double ck = std::fabs(c[static_cast<size_t>(k)]);
        const double h = ck > 0.0 ? 1e-6 * ck : 1e-6;
        NkVector up(coef), down(coef);
        up[k] += h;
        down[k] -= h;
        double vu = 0.0, vd = 0.0;
        NkVector scratch(n, 0.0);
        form(T, up, flags, vu, scratch);
        form(T, down, flags, vd, scratch);
        const double fd = (vu - vd) / (2.0 * h);
        EXPECT_NEAR(d[k], fd, 1e-5 * std::max(1.0, std::fabs(fd))) << name << " coefficient " << k;
    }
}

} // namespace

TEST(Regression, DerivativesMatchFiniteDifferences)
{
    checkDerivatives("100", CalcDippr100, 300.0, {1.0, 0.1, 1e-3, 1e-6, 1e-9});
    checkDerivatives("101", CalcDippr101, 300.0, {70.0, -7000.0, -7.0, 4e-6, 2.0});
    checkDerivatives("102", CalcDippr102, 300.0, {1.7e-6, 1.1, 500.0, 1000.0});
    checkDerivatives("103", CalcDippr103, 300.0, {1.0, 2.0, 50.0, 0.8});
    checkDerivatives("104", CalcDippr104, 300.0, {0.1, -50.0, -1e6, 1e15, -1e18});
    checkDerivatives("105", CalcDippr105, 300.0, {1.2, 0.27, 500.0, 0.28});
    checkDerivatives("107", CalcDippr107, 300.0, {33000.0, 26000.0, 2600.0, 8900.0, 1100.0});
    checkDerivatives("114", CalcDippr114, 300.0, {500.0, 1.0, 2.0, 3.0, 4.0}, 1);
    checkDerivatives("106", CalcDippr106, 300.0, {500.0, 1.0, 0.4, 0.1, 0.2, 0.3}, 1);
    checkDerivatives("Henry", CalcHenry, 300.0, {-1000.0, 2.0, 0.01, 3.0});
}

TEST(Regression, CriticalAndSentinelCases)
{
    NkVector c106(6, 0.0);
    c106[0] = 500.0;
    c106[1] = 1.0;
    NkBOOLVector f(6, 1);
    NkVector d(6, 9.0);
    double v = 9.0;
    CalcDippr106(500.0, c106, f, v, d); // at Tc: value and derivatives 0
    EXPECT_EQ(v, 0.0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(d[k], 0.0);

    NkVector c102(2, 0.0);
    c102[1] = 1.0;
    NkBOOLVector f2(2, 1);
    NkVector d2(2, 0.0);
    CalcDippr102(300.0, c102, f2, v, d2); // A = 0
    EXPECT_EQ(v, -RegressionBig);
    EXPECT_EQ(d2[0], RegressionBig);
}

TEST(Regression, DataPreparations)
{
    NkVector c(5, 0.0);
    NkIntVector flags(5, 1);
    NkVector t(3, 0.0), y(3, 0.0);
    t[0] = 300.0;
    t[1] = 310.0;
    t[2] = 320.0;
    y[0] = y[1] = y[2] = std::exp(1.0);
    tav::headlessHost().clear();
    DataPrepDVP(c, flags, t, y);
    EXPECT_EQ(flags[0], 2);
    EXPECT_EQ(flags[3], 2);
    EXPECT_EQ(flags[4], 0); // exponent held fixed
    EXPECT_EQ(c[4], 2.0);
    EXPECT_NEAR(y[1], 1.0, 1e-12);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());

    NkVector c2(5, -1.0);
    NkIntVector f2(5, 1);
    NkVector t2(3, 0.0), y2(3, 1.0);
    t2[0] = 300.0;
    t2[1] = 300.0;
    t2[2] = 310.0;
    DataPrepDHV(c2, f2, t2, y2);
    EXPECT_EQ(c2[0], -1.0); // index 0 (the critical temperature) is never written
    EXPECT_EQ(f2[0], 1);
    EXPECT_EQ(c2[1], 4.7488e7);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u); // unsorted temperatures, warned once

    NkVector a(3, 0.0);
    NkIntVector s(3, 1);
    NkVector x(4, 0.0), yy(4, 1.0);
    x[0] = 300;
    x[1] = 310;
    x[2] = 305;
    x[3] = 320;
    tav::headlessHost().clear();
    DataPrepAVP(a, s, x, yy);
    EXPECT_EQ(a[0], 16.0);
    EXPECT_EQ(a[1], 3144.0);
    EXPECT_EQ(a[2], -60.0);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
}
