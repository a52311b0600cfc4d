// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Rachford-Rice sums of the flash loop and the first vapour-fraction estimate over mixtures
/// long enough to take the components four at a time: values by hand, the same bits as the
/// component-by-component sums, and the estimate against the root found by bisection.
#include "ThermoTestJob.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/VfEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(RachfordRiceSums, FiveComponentsByHand)
{
    // At v = 0 every denominator is 1: f = sum z (K - 1) = 0.25 - 0.125 + 0.75 + 0 - 0.09375,
    // df = -sum z (K - 1)^2 = -(0.25 + 0.0625 + 2.25 + 0 + 0.0703125), x = z and y = K z.
    float K[5] = {2.0f, 0.5f, 4.0f, 1.0f, 0.25f};
    float z[5] = {0.25f, 0.25f, 0.25f, 0.125f, 0.125f};
    float y[5], x[5];
    double f = 0, df = 0;
    vkfrac(0.0, 5, K, z, 1, y, x, &f, &df);
    EXPECT_EQ(f, 0.78125);
    EXPECT_EQ(df, -2.6328125);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(x[i], z[i]);
        EXPECT_EQ(y[i], K[i] * z[i]);
    }
    // At v = 1 a K-value of 0 has a zero denominator, taken as 1: that component stays whole in
    // the liquid and is absent from the vapour (y = K z / K = z for the others).
    K[1] = 0.0f;
    vkfrac(1.0, 5, K, z, 0, y, x, &f, &df);
    EXPECT_EQ(y[1], 0.0f);
    EXPECT_EQ(x[1], z[1]);
    EXPECT_EQ(y[0], z[0]);
    EXPECT_EQ(x[2], z[2] / 4.0f);
    EXPECT_EQ(df, 0.0);
}

TEST(RachfordRiceSums, SameBitsAsComponentByComponent)
{
    // The sums of every length up to 13 (whole fours and the rest), at a vapour fraction inside
    // and at both bounds, equal the terms of each component formed alone and added in order.
    for (int n = 1; n <= 13; ++n) {
        std::vector<float> K(n), z(n), y(n), x(n), y1(n), x1(n);
        for (int i = 0; i < n; ++i) {
            K[i] = i % 5 == 3 ? 1.0f : 0.07f + 0.61f * static_cast<float>(i * i % 11);
            z[i] = 1.0f / static_cast<float>(n) + 0.013f * static_cast<float>(i % 3);
        }
        for (double v : {0.0, 0.3719, 1.0}) {
            double f = 0, df = 0;
            vkfrac(v, static_cast<short>(n), K.data(), z.data(), 1, y.data(), x.data(), &f, &df);
            double sum = 0.0, deriv = 0.0;
            for (int i = 0; i < n; ++i) {
                double fi = 0, dfi = 0;
                vkfrac(v, 1, &K[i], &z[i], 1, &y1[i], &x1[i], &fi, &dfi);
                sum += fi;
                deriv += dfi;
                EXPECT_EQ(y[i], y1[i]) << n << " components, v " << v << ", component " << i;
                EXPECT_EQ(x[i], x1[i]) << n << " components, v " << v << ", component " << i;
            }
            EXPECT_EQ(f, sum) << n << " components, v " << v;
            EXPECT_EQ(df, deriv) << n << " components, v " << v;
        }
    }
}

/// The root of the Rachford-Rice residual in (0, 1) by bisection.
double bisectedVapourFraction(const std::vector<float>& z, const std::vector<float>& K)
{
    auto g = [&](double v) {
        double s = 0.0;
        for (std::size_t i = 0; i < z.size(); ++i)
            s += z[i] * (K[i] - 1.0) / (1.0 + v * (K[i] - 1.0));
        return s;
    };
    double lo = 0.0, hi = 1.0;
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

/// The first estimate written out as its header states it, one component after another: five
/// Newton steps on sum z (1 - K) / (1 + v (K - 1)) from 0.5, a step out of [0, 1] half way to the
/// bound, a zero denominator taken as 1e-20.
double estimateByHand(const std::vector<float>& z, const std::vector<float>& K)
{
    double v = 0.5;
    for (int step = 0; step < 5; ++step) {
        double g = 0.0, dg = 0.0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            const double km1 = static_cast<double>(K[i]) - 1.0;
            double d = 1.0 + v * km1;
            if (d == 0.0)
                d = 1e-20;
            g -= z[i] * km1 / d;
            dg += z[i] * km1 * km1 / (d * d);
        }
        if (dg == 0.0)
            break;
        const double next = v - g / dg;
        v = next < 0.0 ? v / 2.0 : next > 1.0 ? (v + 1.0) / 2.0 : next;
    }
    return v;
}

TEST(VapourFraction, FirstEstimateOfEveryLengthAsWrittenOut)
{
    // One to nine components (none, one and two groups of four with the rest one by one): the
    // same bits as the estimate written out; among them a K of 3 at v = 0.5, whose denominator
    // 1 + 0.5 (3 - 1) is 2, a K of -1 (a zero denominator at v = 0.5), a bound that the first
    // step overshoots (all K above 1: v goes half way to 1), and an absent component.
    const std::vector<float> zAll = {0.3f, 0.05f, 0.1f, 0.15f, 0.1f, 0.05f, 0.1f, 0.1f, 0.05f};
    const std::vector<float> Kmix = {6.0f, 3.0f, 1.4f, 0.9f, 0.5f, 0.3f, 0.1f, 0.05f, 0.01f};
    const std::vector<float> Kodd = {4.0f, -1.0f, 0.2f, 3.0f, 0.7f, 1.0f, 0.02f, 9.0f, 0.4f};
    const std::vector<float> Khigh = {6.0f, 3.0f, 2.4f, 1.9f, 1.5f, 1.3f, 1.1f, 1.05f, 1.01f};
    for (short n = 1; n <= 9; ++n) {
        tav::test::ThermoTestJob job;
        for (short i = 0; i < n; ++i)
            job.add(static_cast<short>(9001 + i), 300.0 + 10.0 * i, 4e6, 0.1);
        for (const std::vector<float>* K : {&Kmix, &Kodd, &Khigh}) {
            std::vector<float> z(zAll.begin(), zAll.begin() + n), k(K->begin(), K->begin() + n);
            if (n >= 3)
                z[2] = 0.0f;
            double v = -1.0;
            estv(&v, z.data(), k.data());
            EXPECT_EQ(v, estimateByHand(z, k)) << n << " components";
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
    }
}

TEST(VapourFraction, FirstEstimateOfLongMixtures)
{
    tav::test::ThermoTestJob job;
    for (short i = 0; i < 9; ++i)
        job.add(static_cast<short>(9001 + i), 300.0 + 10.0 * i, 4e6, 0.1);
    // Alternating K of 2 and 1/2 in equal amounts: the residual is zero at 0.5 to the last bit
    // (each pair's terms cancel), so the estimate stays there; the ninth component is absent.
    std::vector<float> z(9, 0.125f), K(9, 2.0f);
    for (int i = 1; i < 8; i += 2)
        K[i] = 0.5f;
    z[8] = 0.0f;
    K[8] = 7.0f;
    double v = 0;
    estv(&v, z.data(), K.data());
    EXPECT_EQ(v, 0.5);
    // A light gas in a heavier liquid: five Newton steps from 0.5 reach the root.
    const std::vector<float> zg = {0.3f, 0.05f, 0.1f, 0.15f, 0.1f, 0.05f, 0.1f, 0.1f, 0.05f};
    const std::vector<float> Kg = {6.0f, 3.0f, 1.4f, 0.9f, 0.5f, 0.3f, 0.1f, 0.05f, 0.01f};
    estv(&v, const_cast<float*>(zg.data()), const_cast<float*>(Kg.data()));
    EXPECT_NEAR(v, bisectedVapourFraction(zg, Kg), 1e-9);
}

} // namespace
