// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The arithmetic of the stability test's trials (engine/flash/TrialVectors): the exponential of
/// an array against the C library's exp, within one unit in the last place over the whole range
/// of normal results and over the logarithms of mole numbers that the trials take, the library's
/// values themselves beyond +-708 (overflow, subnormal results, underflow to zero) and for
/// infinite and undefined arguments, the same bits whether an argument falls into a block of four
/// or into the rest; a trial's mole numbers, shares and step sums as their definitions give them
/// in component order, components absent from the feed left out, in blocks and in the rest.
#include "engine/flash/TrialVectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

/// The distance of a and b in units in the last place (both finite and of one sign).
std::int64_t expTestUlps(double a, double b)
{
    std::int64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x > y ? x - y : y - x;
}

TEST(TrialVectors, WithinOneUlpOfTheLibraryOverTheRange)
{
    std::mt19937_64 gen(20261220);
    // The whole range of normal results, the logarithms of the trials' mole numbers, small ones.
    const double ranges[][2] = {{-708.0, 708.0}, {-60.0, 10.0}, {-1e-3, 1e-3}};
    for (const auto& range : ranges) {
        std::uniform_real_distribution<double> pick(range[0], range[1]);
        std::vector<double> x(400003), out(x.size());
        for (double& v : x)
            v = pick(gen);
        tav::flash::expArray(static_cast<int>(x.size()), x.data(), out.data());
        std::int64_t worst = 0;
        double at = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const std::int64_t u = expTestUlps(out[i], std::exp(x[i]));
            if (u > worst) {
                worst = u;
                at = x[i];
            }
        }
        EXPECT_LE(worst, 1) << "at " << at << " in [" << range[0] << ", " << range[1] << "]";
    }
}

TEST(TrialVectors, KnownValuesAndEdges)
{
    const double inf = std::numeric_limits<double>::infinity();
    // e to 20 digits, its reciprocal, the square root of 2 (exp(ln 2 / 2), at the edge of the
    // reduced range) and exact powers of two from multiples of ln 2 rounded.
    const struct
    {
        double x, value;
    } known[] = {{0.0, 1.0},
                 {-0.0, 1.0},
                 {1.0, 2.7182818284590452354},
                 {-1.0, 0.36787944117144232160},
                 {0.34657359027997265471, 1.4142135623730950488},
                 {-0.34657359027997265471, 0.70710678118654752440},
                 {10.0 * 0.69314718055994530942, 1024.0},
                 {-20.0 * 0.69314718055994530942, 1.0 / 1048576.0}};
    for (const auto& k : known) {
        double v = 0.0;
        tav::flash::expArray(1, &k.x, &v);
        EXPECT_NEAR(v, k.value, 2.3e-16 * k.value) << k.x;
    }
    // Beyond +-708 and the arguments without a finite logarithm the library's own values, in
    // blocks of four and in the rest.
    const double edges[] = {-800.0, -745.2, -745.13, -708.4, -708.0001, 708.0001,
                            709.78, 709.79, inf,     -inf,   -1e-300,   1e-300};
    const int m = static_cast<int>(std::size(edges));
    double out[std::size(edges)];
    tav::flash::expArray(m, edges, out);
    for (int i = 0; i < m; ++i)
        EXPECT_EQ(out[i], std::exp(edges[i])) << edges[i];
    const double undefined[] = {1.0, std::nan(""), 2.0, 3.0, std::nan("")};
    double u[5];
    tav::flash::expArray(5, undefined, u);
    EXPECT_TRUE(std::isnan(u[1]) && std::isnan(u[4]));
    EXPECT_NEAR(u[0], 2.7182818284590452354, 4.5e-16);
}

TEST(TrialVectors, SameBitsInABlockOfFourAndInTheRest)
{
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> pick(-700.0, 700.0);
    for (int trial = 0; trial < 2000; ++trial) {
        // Seven arguments: the first four a block, the last three the rest, holding three of the
        // block's arguments again.
        double x[7], out[7];
        for (int i = 0; i < 4; ++i)
            x[i] = pick(gen);
        x[4] = x[1];
        x[5] = x[2];
        x[6] = x[3];
        tav::flash::expArray(7, x, out);
        for (int i = 1; i < 4; ++i)
            ASSERT_EQ(out[i], out[i + 3]) << x[i];
    }
}

TEST(TrialVectors, StepSumsAsTheirDefinitionsInComponentOrder)
{
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> pick(-3.0, 1.0);
    // Nine components (two blocks of four and one more), the third and the ninth absent.
    const int n = 9;
    double z[n], lz[n], dz[n], lnW[n], lnphi[n];
    double zs = 0.0;
    for (int i = 0; i < n; ++i) {
        z[i] = i == 2 || i == 8 ? 0.0 : std::exp(pick(gen));
        zs += z[i];
    }
    for (int i = 0; i < n; ++i) {
        z[i] /= zs;
        lz[i] = z[i] > 0.0 ? std::log(z[i]) : 0.0;
        lnphi[i] = 0.1 * pick(gen);
        dz[i] = lz[i] + 0.1 * pick(gen);
        lnW[i] = z[i] > 0.0 ? lz[i] + pick(gen) : 0.0;
    }
    double W[n], w[n], delta[n], newLnW[n];
    const double sw = tav::flash::trialMoleNumbers(n, z, lnW, W);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        double e = 0.0;
        tav::flash::expArray(1, lnW + i, &e);
        EXPECT_EQ(W[i], z[i] > 0.0 ? e : 0.0) << i;
        sum += W[i];
    }
    EXPECT_EQ(sw, sum);
    tav::flash::trialShares(n, W, sw, w);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(w[i], W[i] / sw) << i;
    std::copy(lnW, lnW + n, newLnW);
    const tav::flash::TrialStep s = tav::flash::trialStep(n, z, lz, dz, W, w, lnphi, newLnW, delta);
    double lead = 0.0, beta = 0.0, r = 0.0, dmax = 0.0;
    for (int i = 0; i < n; ++i) {
        if (z[i] <= 0.0) {
            EXPECT_EQ(delta[i], 0.0);
            EXPECT_EQ(newLnW[i], lnW[i]);
            continue;
        }
        const double nw = dz[i] - lnphi[i];
        lead += w[i] * (lnW[i] + lnphi[i] - dz[i]);
        beta += (W[i] - z[i]) * (lnW[i] - lz[i]);
        r += (nw - lz[i]) * (nw - lz[i]);
        dmax = std::max(dmax, std::fabs(nw - lnW[i]));
        EXPECT_EQ(newLnW[i], nw);
        EXPECT_EQ(delta[i], nw - lnW[i]);
    }
    EXPECT_EQ(s.lead, lead);
    EXPECT_EQ(s.beta, beta);
    EXPECT_EQ(s.r, r);
    EXPECT_EQ(s.dmax, dmax);
}

} // namespace
