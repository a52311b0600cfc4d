// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Low-fin and enhanced tubes of the previous exchanger module against the correlations worked
/// out by hand: a 19-fins-per-inch tube of 0.75 in over the fins and 0.625 in at the root in a
/// 25 in shell on a 0.9375 in triangular pitch.
#include "previous/VQTHERM/FinnedTubeCorrelations.h"

#include "previous/VQTHERM/ShellSideRating.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class FinnedTubes : public testing::Test
{
protected:
    FinnedTubes()
    {
        AllocateWorkRecords();
        WorkRecords& r = records();
        r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 25.0);
        r.TubeGeo.set<double>(tubes::TUB_PITCH, 0.9375);
        r.TubeGeo.set<double>(tubes::TUB_LENGTH, 16.0);
        r.TubeGeo.set<i16>(tubes::TUB_FIN_CODE, 1);
        r.Clearance.set<double>(clearance::CLR_BYPASS, 0.5);
        r.Baffles.set<double>(baffles::BAF_CENTER_SPACE, 10.0);
        Record& f = r.FinnedTube;
        f.set<double>(fins::FIN_NUMBERS_PER_INCH, 19.0);
        f.set<double>(fins::FIN_OUT_DIAM, 0.75);
        f.set<double>(fins::FIN_ROOT_DIAM, 0.625);
        f.set<double>(fins::FIN_IN_DIAM, 0.527);
        f.set<double>(fins::FIN_THICKNESS, 0.012);
    }
    ~FinnedTubes() override { FreeWorkRecords(); }

    // The fin geometry in feet and the crossflow area by hand (layout 0: divided by P).
    const double ds = 25.0 / 12, p = 0.9375 / 12, dotl = ds - 0.5 / 12;
    const double height = (0.75 - 0.625) / 2.0, de = 2.0 * height * 0.012 * 19.0 + 0.625;
    double area(double divisor, double length) const
    {
        return (ds - dotl + (dotl - de / 12) * (p - de / 12) / divisor) * length;
    }
};

TEST_F(FinnedTubes, CrossflowAreaByLayout)
{
    double a = 0, pitch = 0;
    ASSERT_EQ(FinnedShellSideFlowArea(0, &a, &pitch), 0);
    EXPECT_NEAR(a, area(p, 10.0 / 12), 1e-12);
    EXPECT_NEAR(pitch, 0.866 * 0.9375, 1e-12) << "the triangular layout's pitch reported";
    records().TubeGeo.set<i16>(tubes::TUB_LAYOUT, 1);
    ASSERT_EQ(FinnedShellSideFlowArea(1, &a, &pitch), 0);
    EXPECT_NEAR(a, area(0.5 * p, 16.0), 1e-12) << "over the tube length";
    EXPECT_NEAR(pitch, 0.5 * 0.9375, 1e-12);
    records().TubeGeo.set<double>(tubes::TUB_PITCH, 0.0);
    EXPECT_EQ(FinnedShellSideFlowArea(0, &a, &pitch), -1);
}

TEST_F(FinnedTubes, BriggsYoungAndTheBankPressureDrop)
{
    // 20,000 lb/h of 0.5 cP, 50 lb/ft3, 0.5 Btu/(lb F), 0.08 Btu/(h ft F) across the 25 in
    // shell, 25 % cut, over the 10 in spacing.
    records().FinnedTube.set<i16>(fins::FIN_SHELL_SIDE_METHOD, 1);
    double h = 0, dP = 0;
    ASSERT_EQ(FinnedShellSideCoef(20000, 0.5, 50, 0.5, 0.08, 25.0, 25.0, 10.0, 19.0, 0.75, 0.625,
                                  0.527, 0.012, &h, &dP),
              0);
    const double a = area(p, 10.0 / 12), v = 20000.0 / (a * 50 * 3600);
    const double re = de / 12 * v * 50 * 3600 / (2.42 * 0.5);
    const double pr = 0.5 * 0.5 * 2.42 / 0.08, gap = 1.0 / 19.0 - 0.012;
    const double nu = 0.134 * std::pow(re, 0.681) * std::cbrt(pr) * std::pow(gap / height, 0.2) *
                      std::pow(gap / 0.012, 0.1134);
    EXPECT_NEAR(h, nu * 0.08 * 12 / de, 1e-9 * h);
    // Rows crossed (1 - 0.5) 25 / (0.866 x 0.9375); a triangular bank's Euler number.
    const double rows = 0.5 * 25.0 / (0.866 * 0.9375);
    EXPECT_NEAR(dP, FinnedBankPressureDrop(re, rows, v, 50, 10.0), 1e-12);
    const double eu = re < 2000 ? 0.795 + 247 / re + 3350 / (re * re) - 1550 / std::pow(re, 3) +
                                      2410 / std::pow(re, 4)
                                : 0.245 + 3390 / re - 9.84e6 / (re * re) +
                                      1.33e10 / std::pow(re, 3) - 5.99e12 / std::pow(re, 4);
    EXPECT_NEAR(dP,
                eu * 16.02 * 50 * std::pow(0.3048 * v, 2) * rows / (2 * 0.254) * 3.281 / 6894.76,
                1e-9 * dP);
    // At Re 2000 the second column (square layout).
    records().TubeGeo.set<i16>(tubes::TUB_LAYOUT, 2);
    const double eu2000 = 0.267 + 2490.0 / 2000 - 9.27e6 / 4e6 + 1e10 / 8e9;
    EXPECT_NEAR(FinnedBankPressureDrop(2000, 10, 1.0, 50, 10.0),
                eu2000 * 16.02 * 50 * 0.3048 * 0.3048 * 10 / (2 * 0.254) * 3.281 / 6894.76, 1e-12);
    // Fins closer than their thickness: no rating, outputs kept.
    h = dP = -1;
    EXPECT_EQ(FinnedShellSideCoef(20000, 0.5, 50, 0.5, 0.08, 25.0, 25.0, 10.0, 90.0, 0.75, 0.625,
                                  0.527, 0.012, &h, &dP),
              -1);
    EXPECT_EQ(h, -1.0);
    EXPECT_EQ(dP, -1.0);
}

TEST_F(FinnedTubes, TheShellSideMethodTakesTheFinsAndTheEnhancedTube)
{
    // The fin method through the shell-side dispatch: the drop over the tube length.
    WorkRecords& r = records();
    r.FinnedTube.set<i16>(fins::FIN_SHELL_SIDE_METHOD, 1);
    double h = 0, dP = 0, hF = 0, dPF = 0, v = 0, a = 0;
    ASSERT_EQ(FinnedShellSideCoef(20000, 0.5, 50, 0.5, 0.08, 25.0, 25.0, 10.0, 19.0, 0.75, 0.625,
                                  0.527, 0.012, &hF, &dPF),
              0);
    ASSERT_EQ(ShellSideMethodDispatch(&h, &dP, &v, &a, 0.9375, 0.75, 25.0, 10, 10, 10, 0.1875, 0,
                                      25.0, 0, 16.0, 20000, 0.5, 0.5, 0.08, 0.5, 50, 0.03, 0.1, 0.5,
                                      0.625, 0, 300, 0),
              0);
    EXPECT_NEAR(h, hF, 1e-12);
    EXPECT_NEAR(dP, 16.0 * dPF, 1e-12);
    // The enhanced tube's form: w = -1 / (2.46 ln((7/Re)^m + r)), h = w cp G / (gamma (w
    // Re)^n Pr^0.5 + beta), with 10,000 lb/h of water-like fluid in 50 tubes of 0.527 in.
    const double n = 0.6, m = 0.9, rr = 0.27 * 0.002, beta = 1.0, gamma = 7.0;
    double ht = 0, dpdl = 0;
    ASSERT_EQ(EnhancedTubeSideCoef(10000, 1.0, 62.0, 1.0, 0.35, 50, 0.527, n, m, rr, beta, gamma,
                                   &ht, &dpdl),
              0);
    const double d = 0.527 / 12, A = d * d * 50 * 3.14159 / 4, G = 10000 / A;
    const double re = G * d / 2.42, pr = 2.42 / 0.35;
    const double w = -1.0 / (2.46 * std::log(std::pow(7.0 / re, m) + rr));
    EXPECT_NEAR(ht, w * G / (gamma * std::pow(w * re, n) * std::sqrt(pr) + beta), 1e-9 * ht);
    EXPECT_GT(dpdl, 0.0);
    EXPECT_EQ(EnhancedTubeSideCoef(10000, 1.0, 62.0, 1.0, 0.35, 50, 0.527, n, m, rr, 0.0, 0.0, &ht,
                                   &dpdl),
              -1)
        << "a vanishing denominator";
}

} // namespace
