// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The double-precision fugacity coefficients of several compositions evaluated side by side are,
/// bit for bit, those of each composition evaluated alone.
#include "CubicTestSetup.h"
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/thermo/CubicEos.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int SideBySideN = 5;

/// Methane, ethane, propane, n-butane and n-decane (Tc K, Pc Pa, omega).
void sideBySideAddComponents(tav::test::ThermoTestJob& job)
{
    job.add(2, 190.56, 4599000, 0.011);
    job.add(3, 305.32, 4872000, 0.099);
    job.add(4, 369.83, 4248000, 0.152);
    job.add(6, 425.12, 3796000, 0.200);
    job.add(14, 617.70, 2110000, 0.490);
}

/// Compositions of the five components: near-pure ones, the mixtures of a stability test's trials
/// and made-up ones, normalised; then one of zeros (no covolume: the evaluation fails) and one
/// with an undefined fraction (no root above B: it fails too).
std::vector<std::vector<double>> sideBySideCompositions()
{
    std::vector<std::vector<double>> xs = {
        {0.4, 0.3, 0.2, 0.1, 0.0},
        {0.999, 2.5e-4, 2.5e-4, 2.5e-4, 2.5e-4},
        {2.5e-4, 2.5e-4, 2.5e-4, 2.5e-4, 0.999},
        {0.01, 0.02, 0.07, 0.3, 0.6},
        {0.85, 0.1, 0.04, 0.01, 0.0},
        {0.0, 0.0, 0.0, 1.0, 0.0},
        {0.7, 0.0, 0.0, 0.0, 0.3},
    };
    std::uint32_t seed = 12345;
    for (int k = 0; k < 25; ++k) {
        std::vector<double> x(SideBySideN);
        for (double& v : x) {
            seed = seed * 1664525u + 1013904223u;
            v = std::pow(static_cast<double>(seed >> 8) / 16777216.0, 3.0);
        }
        xs.push_back(x);
    }
    for (auto& x : xs) {
        double s = 0.0;
        for (double v : x)
            s += v;
        for (double& v : x)
            v /= s;
    }
    xs.push_back(std::vector<double>(SideBySideN, 0.0));
    std::vector<double> undefined(SideBySideN, 0.2);
    undefined[2] = std::numeric_limits<double>::quiet_NaN();
    xs.push_back(undefined);
    return xs;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct SideBySideCounts
{
    int cases = 0, twoRoots = 0, failed = 0;
};

/// Evaluates the compositions in groups of 1 to 6 side by side and compares each with its
/// evaluation alone.
void sideBySideCompare(const CubicTerms& t,
                       double P,
                       const std::vector<std::vector<double>>& xs,
                       const char* what,
                       SideBySideCounts& counts)
{
    const int count = static_cast<int>(xs.size());
    for (const int root : {-1, 0, 1}) {
        for (int m = 1; m <= 6; ++m) {
            // Groups that start at every place, so that each composition takes every lane.
            for (int first = 0; first < count; ++first) {
                const double* x[6];
                double lnphi[6][SideBySideN], Z[6], g[6];
                double* out[6];
                bool ok[6];
                for (int k = 0; k < m; ++k) {
                    x[k] = xs[static_cast<std::size_t>((first + k) % count)].data();
                    out[k] = lnphi[k];
                }
                cubicLnPhiSideBySide(t, m, x, P, root, out, Z, g, ok);
                for (int k = 0; k < m; ++k) {
                    double alone[SideBySideN], Za = 0.0, ga = 0.0;
                    int nroots = 0;
                    const bool oka = cubicLnPhi(t, x[k], P, root, alone, &Za, &ga, &nroots);
                    ++counts.cases;
                    counts.twoRoots += nroots == 2;
                    counts.failed += !oka;
                    ASSERT_EQ(ok[k], oka) << what << " root " << root << " group " << m << " lane "
                                          << k << " composition " << (first + k) % count;
                    if (!oka)
                        continue;
                    EXPECT_TRUE(sameBits(Z[k], Za)) << what << " Z " << Z[k] << " " << Za;
                    EXPECT_TRUE(sameBits(g[k], ga)) << what << " g " << g[k] << " " << ga;
                    for (int i = 0; i < SideBySideN; ++i)
                        EXPECT_TRUE(sameBits(lnphi[k][i], alone[i]))
                            << what << " root " << root << " group " << m << " lane " << k
                            << " component " << i << ": " << lnphi[k][i] << " " << alone[i];
                }
            }
        }
    }
}

// SRK and Peng-Robinson over temperatures and pressures from a vapour far from its dew point to
// dense liquids, with cubics of one and of three real roots, evaluations that fail, and terms
// without attraction (am = 0: the square roots of alpha set to zero, as past the temperature where
// the attraction vanishes).
TEST(CubicSideBySide, GivesTheBitsOfEachCompositionAlone)
{
    tav::test::ThermoTestJob job;
    sideBySideAddComponents(job);
    const std::vector<std::vector<double>> xs = sideBySideCompositions();
    for (const bool pr : {false, true}) {
        modek = pr ? 9 : 3;
        tav::test::CubicTestSetup setup;
        setup.fill(pr);
        // An interaction parameter between methane and n-decane (k = 0.04).
        bip_ptr[4] *= 0.96f;
        bip_ptr[4 * SideBySideN] *= 0.96f;
        SideBySideCounts counts;
        for (const double tK : {180.0, 250.0, 350.0, 500.0}) {
            CubicTerms t;
            ASSERT_TRUE(cubicTermsAt(tK * 1.8, t));
            for (const double pMPa : {0.05, 1.0, 3.0, 12.0}) {
                const double P = pMPa * 1e6 / 6894.757293168;
                sideBySideCompare(t, P, xs, pr ? "PR" : "SRK", counts);
                CubicTerms none = t;
                for (int i = 0; i < SideBySideN; ++i)
                    none.alpha[i] = 0.0;
                sideBySideCompare(none, P, xs, pr ? "PR am = 0" : "SRK am = 0", counts);
            }
        }
        // Each kind of case took place.
        EXPECT_GT(counts.twoRoots, counts.cases / 20) << (pr ? "PR" : "SRK");
        EXPECT_GT(counts.failed, 0) << (pr ? "PR" : "SRK");
        EXPECT_GT(counts.cases - counts.failed - counts.twoRoots, counts.cases / 10)
            << (pr ? "PR" : "SRK");
    }
    modek = 0;
}

} // namespace
