// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MINPACK-1 routines shared by the suite's Levenberg-Marquardt solvers.
#include "mathkit/LeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(LeastSquares, NormKeepsItsRangeAndCarriesANaN)
{
    // 3-4-5 scaled into the small, middle and large ranges of the three sums.
    for (double s : {1e-30, 1.0, 1e30}) {
        const double v[2] = {3 * s, 4 * s};
        EXPECT_NEAR(tav::enorm(2, v), 5 * s, 1e-15 * 5 * s) << s;
    }
    EXPECT_EQ(tav::enorm(0, nullptr), 0.0);
    // A NaN beside a large component must not give a finite norm.
    const double bad[2] = {1e30, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_TRUE(std::isnan(tav::enorm(2, bad)));
    // agiant from another count: 1e18 is large for rgiant / 20 and still gives its own norm.
    const double one[1] = {1e18};
    EXPECT_NEAR(tav::enorm(1, one, 20), 1e18, 1e3);
}

TEST(LeastSquares, SmallNoteForEachTinyComponentBeforeTheFirstNonZeroOne)
{
    static int notes = 0;
    notes = 0;
    const double v[4] = {0.0, 0.0, 1e-25, 0.0};
    EXPECT_NEAR(tav::enorm(4, v, 0, [] { ++notes; }), 1e-25, 1e-40);
    EXPECT_EQ(notes, 3);
}

// The straight line through (0, 1), (1, 2), (2, 4): the normal equations give b = 1.5 and
// a = 5/6, with the residual norm sqrt(1/6).
TEST(LeastSquares, LineThroughThreePointsMatchesTheNormalEquations)
{
    const double xs[3] = {0, 1, 2}, ys[3] = {1, 2, 4};
    const tav::LmResiduals fcn = [&](double* p, double* f) {
        for (int i = 0; i < 3; ++i)
            f[i] = p[0] + p[1] * xs[i] - ys[i];
    };
    std::vector<double> x {0.0, 0.0}, fvec(3), diag(2), qtf(2), storage(6);
    std::vector<double*> rows {&storage[0], &storage[2], &storage[4]};
    std::vector<int> ipvt(2);
    int nfev = 0;
    const int info =
        tav::lmdif(3, 2, fcn, x.data(), fvec.data(), 1e-12, 1e-12, 0.0, 200, 0.0, diag.data(), 1,
                   100.0, 0, nfev, rows.data(), ipvt.data(), qtf.data(), tav::LmControl {});
    EXPECT_GE(info, 1);
    EXPECT_LE(info, 3);
    EXPECT_NEAR(x[0], 5.0 / 6.0, 1e-9);
    EXPECT_NEAR(x[1], 1.5, 1e-9);
    EXPECT_NEAR(tav::enorm(3, fvec.data()), std::sqrt(1.0 / 6.0), 1e-9);
}

} // namespace
