// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's two-constant correlations, fitted back from values they generate, and
/// the ideal-gas heat-capacity polynomial fitted to methane's library equation.
#include "basekit/NkBOOLVector.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkLv.h"
#include "basekit/NkSt.h"
#include "basekit/NkVector.h"
#include "compdb/Correlations.h"
#include "mathkit/LMRegress.h"
#include "platform/Host.h"
#include "previous/compdb4/Correlations4.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

int warnings()
{
    int count = 0;
    for (const std::string& line : tav::headlessHost().log())
        if (line.find("Regression data is not") != std::string::npos)
            ++count;
    return count;
}

} // namespace

TEST(PreviousCorrelations, SurfaceTensionFormAndItsFitBack)
{
    tav::test::TempHome home;
    EXPECT_NEAR(vq4::CalcST(300.0, 600.0, 0.08, 1.25), 0.08 * std::pow(0.5, 1.25), 1e-15);
    EXPECT_EQ(vq4::CalcST(600.0, 600.0, 0.08, 1.25), 0.0);
    EXPECT_EQ(vq4::CalcST(650.0, 600.0, 0.08, 1.25), 0.0);
    NkSt record;
    record.Load(0.08, 1.25);
    EXPECT_NEAR(vq4::CalcST(&record, 300.0, 600.0), 0.08 * std::pow(0.5, 1.25), 1e-8);

    // At and above Tc the model gives 0 and no derivative.
    NkVector a(3, 0.0), d(3, 7.0);
    a[0] = 600.0;
    a[1] = 0.08;
    a[2] = 1.25;
    NkBOOLVector free(3, 1);
    double y = 1.0;
    vq4::CalcST(600.0, a, free, y, d);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(d[1], 0.0);
    EXPECT_EQ(d[2], 0.0);

    // Values from known constants (water-like: Tc 647.1 K, A 0.2358 N/m, n 1.256) fit back.
    const double Tc = 647.1, A = 0.2358, n = 1.256;
    NkVector x(12, 0.0), sigma(12, 0.0);
    for (int i = 0; i < 12; ++i) {
        x[i] = 280.0 + 25.0 * i;
        sigma[i] = vq4::CalcST(x[i], Tc, A, n);
    }
    NkVector p(3, 0.0);
    p[0] = Tc;
    int flagsInit[] = {0, 1, 1};
    NkIntVector flags(3, flagsInit);
    LMRegress(vq4::DataPrepST, vq4::CalcST, p, flags, x, sigma, nullptr);
    EXPECT_NEAR(p[1] / A, 1.0, 1e-6);
    EXPECT_NEAR(p[2] / n, 1.0, 1e-6);
    EXPECT_EQ(p[0], Tc);
    EXPECT_EQ(warnings(), 0);

    // Falling temperatures: the warning once, the data still prepared.
    NkVector down(3, 0.0), vals(3, 0.05);
    down[0] = 400;
    down[1] = 350;
    down[2] = 300;
    NkVector q(3, 0.0);
    int f2[] = {0, 1, 1};
    NkIntVector fl2(3, f2);
    vq4::DataPrepST(q, fl2, down, vals);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(q[1], 0.108);
    EXPECT_EQ(q[2], 0.967);
    EXPECT_EQ(fl2[1], 2);
    // A first temperature of 0 warns at once.
    down[0] = 0.0;
    vq4::DataPrepST(q, fl2, down, vals);
    EXPECT_EQ(warnings(), 2);
}

TEST(PreviousCorrelations, LiquidViscosityFormAndItsFitBack)
{
    tav::test::TempHome home;
    EXPECT_NEAR(vq4::CalcLV(300.0, 600.0, 0.0), std::pow(10.0, 2.0), 1e-10);
    EXPECT_NEAR(vq4::CalcLV(300.0, 600.0, 400.0), std::pow(10.0, 600.0 * (1.0 / 300 - 1.0 / 400)),
                1e-10);
    NkLv record;
    record.Load(600.0, 400.0);
    EXPECT_NEAR(vq4::CalcLV(&record, 300.0, 0.0), vq4::CalcLV(300.0, 600.0, 400.0), 1e-6);

    // A water-like liquid, A = 658.25 K, B = 283.16 K (viscosity in cP), fitted back.
    const double A = 658.25, B = 283.16;
    NkVector x(10, 0.0), mu(10, 0.0);
    for (int i = 0; i < 10; ++i) {
        x[i] = 280.0 + 10.0 * i;
        mu[i] = vq4::CalcLV(x[i], A, B);
    }
    NkVector p(2, 0.0);
    NkIntVector flags(2, 1);
    LMRegress(vq4::DataPrepLV, vq4::CalcLV, p, flags, x, mu, nullptr);
    EXPECT_NEAR(p[0] / A, 1.0, 1e-6);
    EXPECT_NEAR(p[1] / B, 1.0, 1e-6);

    // Given start values stay, and y becomes log10 y whatever the flags.
    NkVector given(2, 0.0), t(2, 0.0), y(2, 0.0);
    given[0] = 1.0;
    given[1] = 2.0;
    t[0] = 300;
    t[1] = 310;
    y[0] = 100.0;
    y[1] = 1000.0;
    NkIntVector two(2, 2);
    vq4::DataPrepLV(given, two, t, y);
    EXPECT_EQ(given[0], 1.0);
    EXPECT_EQ(y[0], 2.0);
    EXPECT_EQ(y[1], 3.0);
}

TEST(PreviousCorrelations, IdealGasPolynomialOfMethanesLibraryEquation)
{
    tav::test::TempHome home;
    // Methane's ideal-gas heat capacity in the system database (data/components/components.tsv,
    // ChemSep 8.32): DIPPR equation 100, J/(kmol K), 50 to 1000 K.
    NkDippr record(98, 0);
    record.Load(100, 50.0, 0.0, 1000.0, 0.0, 37981.0, -74.622, 0.3019, -0.00028327, 9.0711e-08);
    const std::unique_ptr<NkIghc> poly(vq4::RegressIGHC(&record, 190.56 * 1.8, 1));
    ASSERT_NE(poly, nullptr);
    double c[6];
    poly->Unload(c[0], c[1], c[2], c[3], c[4], c[5]);
    // Compare at the samples (26 of them, 36.5 K apart) and between them, in kcal/(kmol C):
    // 1 kcal = 4186.8 J.
    for (double t = 50.0; t <= 1000.0; t += 36.5 / 2) {
        const double expected = CalcDippr(&record, t, 190.56) / 4186.8;
        const double got = ((((c[5] * t + c[4]) * t + c[3]) * t + c[2]) * t + c[1]) * t + c[0];
        EXPECT_NEAR(got / expected, 1.0, 5e-3) << t << " K";
    }
    EXPECT_TRUE(tav::headlessHost().log().empty()); // a good fit: no warning

    // A range of 1 K: one sample, a constant.
    NkDippr flat(98, 0);
    flat.Load(100, 300.0, 0.0, 300.5, 0.0, 29000.0, 0.0, 0.0, 0.0, 0.0);
    const std::unique_ptr<NkIghc> one(vq4::RegressIGHC(&flat, 300.0, 0));
    one->Unload(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_NEAR(c[0], 29000.0 / 4186.8, 1e-4);
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(c[k], 0.0);
}
