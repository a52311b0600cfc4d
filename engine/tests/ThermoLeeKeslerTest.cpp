// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lee-Kesler corresponding states against the worked examples of Smith, Van Ness and Abbott,
/// Introduction to Chemical Engineering Thermodynamics, 7th ed. (2005), which interpolate the
/// published Lee-Kesler tables (Appendix E), and the acentric-factor definition.
#include "engine/thermo/LeeKesler.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

/// Z, H^R/(R Tc) and S^R/R of the model.
std::array<double, 3> props(double tr, double pr, double w)
{
    double Z = 0, dH = 0, dS = 0, lphi = 0, dCp = 0, dCv = 0;
    leekes(tr, pr, w, 1, &Z, &dH, &dS, &lphi, &dCp, &dCv, 3);
    return {Z, dH, dS};
}

/// The model at the grid points of the published tables around (tr, pr), interpolated linearly as
/// the worked examples interpolate the tables.
std::array<double, 3>
tableInterpolated(double tr, double pr, double w, double t0, double t1, double p0, double p1)
{
    const double u = (tr - t0) / (t1 - t0), v = (pr - p0) / (p1 - p0);
    std::array<double, 3> r {};
    const auto a = props(t0, p0, w), b = props(t1, p0, w), c = props(t0, p1, w),
               d = props(t1, p1, w);
    for (int k = 0; k < 3; ++k)
        r[k] = (1 - v) * ((1 - u) * a[k] + u * b[k]) + v * ((1 - u) * c[k] + u * d[k]);
    return r;
}

TEST(LeeKesler, ButaneVapourExample)
{
    // Example 3.12: n-butane at 510 K and 25 bar, Tr = 1.200, Pr = 0.659, w = 0.200:
    // Z0 = 0.865, Z1 = 0.038, Z = 0.873.
    EXPECT_NEAR(props(1.2, 0.659, 0.2)[0], 0.873, 0.002);
    EXPECT_NEAR(props(1.2, 0.659, 0.0)[0], 0.865, 0.002);
}

TEST(LeeKesler, ButeneDenseVapourExample)
{
    // Example 6.9: 1-butene at 473.15 K and 70 bar, Tr = 1.127, Pr = 1.731, w = 0.191, from the
    // tables at Tr 1.10/1.15 and Pr 1.50/2.00: Z0 = 0.485, Z = 0.512, (HR)0/(R Tc) = -2.294,
    // HR/(R Tc) = -2.430, (SR)0/R = -1.566, SR/R = -1.705.
    const auto simple = tableInterpolated(1.127, 1.731, 0.0, 1.10, 1.15, 1.5, 2.0);
    EXPECT_NEAR(simple[0], 0.485, 0.002);
    EXPECT_NEAR(simple[1], -2.294, 0.01);
    EXPECT_NEAR(simple[2], -1.566, 0.01);
    const auto butene = tableInterpolated(1.127, 1.731, 0.191, 1.10, 1.15, 1.5, 2.0);
    EXPECT_NEAR(butene[0], 0.512, 0.003);
    EXPECT_NEAR(butene[1], -2.430, 0.015);
    EXPECT_NEAR(butene[2], -1.705, 0.015);
}

TEST(LeeKesler, VapourPressureDefinesAcentricFactor)
{
    // log10 Pr(Tr = 0.7) = -1 - w by the definition of the acentric factor (Pitzer)
    EXPECT_NEAR(std::log10(lkps(0.7, 0.0)), -1.0, 2e-4);
    EXPECT_NEAR(std::log10(lkps(0.7, 0.3)), -1.3, 2e-3);
}

TEST(LeeKesler, ReferenceWeightsAndWorkSelection)
{
    // what = 2: volume and dS only
    double Z = 0, dH = 1, dS = 0, lphi = 1, dCp = 1, dCv = 1;
    leekes(1.5, 0.5, 0.2, 1, &Z, &dH, &dS, &lphi, &dCp, &dCv, 2);
    EXPECT_EQ(dH, 0.0);
    EXPECT_EQ(lphi, 0.0);
    EXPECT_EQ(dCp, 0.0);
    EXPECT_NE(dS, 0.0);
    // the ideal-gas limit: Z -> 1 and departures -> 0 at low pressure
    leekes(2.0, 1e-4, 0.2, 1, &Z, &dH, &dS, &lphi, &dCp, &dCv, 3);
    EXPECT_NEAR(Z, 1.0, 1e-4);
    EXPECT_NEAR(dH, 0.0, 1e-4);
}

} // namespace
