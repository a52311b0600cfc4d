// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Jobs loaded from the system database and flashed through the public entries, checked against
/// a separate SRK / Peng-Robinson calculation written in the test (testing/IndependentCubic.h):
/// the liquid of a split is its denser phase at high pressure (methane and n-decane), dew and
/// bubble points are distinct and each is a boundary of its own kind, subcooled liquids flash as
/// one liquid, and a job that asks for TSRK without its parameter file flashes as SRK.
#include "engine/SimState.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;
namespace cubic = tav::test::cubic;

constexpr double PsiaPerMPa = 1e6 / cubic::PaPerPsia;

// n-decane with the constants the system database gives the job (ChemSep 8.32, data/components/
// components.tsv: acentric factor 0.491, where the handbook table of the independent calculation
// has 0.490). Near the mixture's critical region, methane 0.9 at 250 K and 25 MPa, that last
// digit moves the split's vapour fraction by 0.004.
constexpr cubic::Component DatabaseDecane {617.70, 2.110e6, 0.491, 142.2817};

// Methane and n-decane with SRK (k_ij 0: no pair in the published set the program's SRK file is
// made from, data/components/bips/README.md).
TEST(MethaneDecane, TheLiquidOfEverySplitIsTheDenserPhase)
{
    JobFixture job;
    const short decane = JobFixture::componentId("n-decane");
    ASSERT_GT(decane, 0);
    job.writeJob({2, decane}, {});
    job.load();
    const cubic::Eos eos({cubic::Methane, DatabaseDecane}, {{0.0, 0.0}, {0.0, 0.0}}, false);
    int splits = 0;
    for (double zc : {0.9, 0.7, 0.5})
        for (double TK : {250.0, 300.0, 350.0, 415.0})
            for (double PMPa : {12.0, 15.0, 20.0, 25.0}) {
                SCOPED_TRACE("methane " + std::to_string(zc) + " at " + std::to_string(TK) +
                             " K, " + std::to_string(PMPa) + " MPa");
                const auto f = job.tp({float(zc), float(1.0 - zc)}, TK * 1.8, PMPa * PsiaPerMPa);
                const cubic::Vec z {zc, 1.0 - zc};
                const auto s = eos.flash(z, TK, PMPa * 1e6);
                // No converged answer that the independent flash refutes.
                if (f.status != 0)
                    continue;
                ASSERT_EQ(f.vf > 0.0f && f.vf < 1.0f, s.twoPhase);
                if (!s.twoPhase)
                    continue;
                ++splits;
                const auto x = f.x(), y = f.y();
                EXPECT_GT(eos.density(x, TK, PMPa * 1e6), eos.density(y, TK, PMPa * 1e6));
                EXPECT_NEAR(f.vf, s.beta, 2e-3);
                EXPECT_NEAR(x[0], s.x[0], 2e-3);
                EXPECT_NEAR(y[0], s.y[0], 2e-3);
            }
    EXPECT_GE(splits, 20);
}

/// Whether the independent flash at T [K] splits z with a minority phase of the expected kind:
/// the denser (liquid) for a dew point, the lighter for a bubble point.
bool minorityIs(const cubic::Eos& eos, const cubic::Vec& z, double T, double P, bool denser)
{
    const auto s = eos.flash(z, T, P);
    if (!s.twoPhase)
        return false;
    // s.y is the lighter phase; the minority phase is the one with the smaller fraction.
    const bool lighterIsMinority = s.beta < 0.5;
    return lighterIsMinority != denser;
}

TEST(MethaneDecane, DewAndBubblePointsAreDistinctAndEachOfItsKind)
{
    JobFixture job;
    const short decane = JobFixture::componentId("n-decane");
    job.writeJob({2, decane}, {});
    job.load();
    const cubic::Eos eos({cubic::Methane, DatabaseDecane}, {{0.0, 0.0}, {0.0, 0.0}}, false);
    int checked = 0;
    for (double zc : {0.9, 0.8, 0.7})
        for (double PMPa : {12.0, 15.0}) {
            SCOPED_TRACE("methane " + std::to_string(zc) + " at " + std::to_string(PMPa) + " MPa");
            const std::vector<float> feed {float(zc), float(1.0 - zc)};
            const cubic::Vec z {zc, 1.0 - zc};
            const double P = PMPa * 1e6;
            const auto dew = job.saturationT(feed, 1.0, PMPa * PsiaPerMPa);
            const auto bubble = job.saturationT(feed, 0.0, PMPa * PsiaPerMPa);
            if (dew.status == 0 && bubble.status == 0) {
                EXPECT_GT(std::fabs(dew.T - bubble.T), 1.0f);
            }
            // Each point converged is a boundary: one phase on one side and, 0.5 K to the other
            // side, a split whose minority phase is the incipient one.
            for (const auto* point : {&dew, &bubble}) {
                if (point->status != 0)
                    continue;
                ++checked;
                const bool isDew = point == &dew;
                const double T = point->T / 1.8;
                const bool below = eos.flash(z, T - 0.5, P).twoPhase;
                const bool above = eos.flash(z, T + 0.5, P).twoPhase;
                EXPECT_NE(below, above) << (isDew ? "dew " : "bubble ") << T << " K";
                EXPECT_TRUE(minorityIs(eos, z, below ? T - 0.5 : T + 0.5, P, isDew))
                    << (isDew ? "dew " : "bubble ") << T << " K";
            }
        }
    EXPECT_GE(checked, 6);
}

// n-butane/n-pentane/n-hexane and n-butane/n-hexane/n-heptane, equal moles, at 250-280 K and
// 15-500 psia: the bubble pressure of each is below 1 atm there (n-butane's vapour pressure at
// 280 K is 1.3 bar, the others' far less), so each is one stable liquid.
TEST(SubcooledLiquids, FlashAsOneLiquidWithStatusZero)
{
    for (const std::vector<std::string>& names :
         {std::vector<std::string> {"n-butane", "n-pentane", "n-hexane"},
          std::vector<std::string> {"n-butane", "n-hexane", "n-heptane"}}) {
        const bool pentane = names[1] == "n-pentane";
        const cubic::Eos check({cubic::Butane, pentane ? cubic::Pentane : cubic::Hexane,
                                pentane ? cubic::Hexane : cubic::Heptane},
                               {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false);
        JobFixture job;
        std::vector<short> ids;
        for (const std::string& n : names)
            ids.push_back(JobFixture::componentId(n));
        job.writeJob(ids, {});
        job.load();
        for (double TK : {250.0, 265.0, 280.0})
            for (double P : {15.0, 100.0, 500.0}) {
                SCOPED_TRACE(names[2] + " at " + std::to_string(TK) + " K, " + std::to_string(P) +
                             " psia");
                const auto f = job.tp({1.0f, 1.0f, 1.0f}, TK * 1.8, P);
                EXPECT_EQ(f.status, 0);
                EXPECT_EQ(f.vf, 0.0f);
                // The separate calculation agrees: no trial phase below the tangent plane.
                cubic::Vec w;
                EXPECT_GT(check.stability({1.0 / 3, 1.0 / 3, 1.0 / 3}, TK, P * cubic::PaPerPsia, w),
                          -1e-9);
            }
    }
}

// TSRK chosen without its parameter file: the job is set to SRK, and its flashes are then SRK's.
TEST(TsrkWithoutParameters, FlashesAsTheSrkJob)
{
    const std::vector<float> feed {40.0f, 30.0f, 20.0f, 10.0f};
    tav::test::JobFlash srk, fallback;
    {
        JobFixture job;
        job.writeJob({2, 3, 4, 6}, {});
        job.load();
        srk = job.tp(feed, 430.0, 300.0);
    }
    {
        JobFixture job;
        tav::test::JobSettings s;
        s.kModel = 24;
        job.writeJob({2, 3, 4, 6}, s);
        job.load();
        EXPECT_EQ(modek, 3);
        fallback = job.tp(feed, 430.0, 300.0);
    }
    ASSERT_EQ(srk.status, 0);
    ASSERT_EQ(fallback.status, 0);
    EXPECT_FLOAT_EQ(fallback.vf, srk.vf);
    for (std::size_t i = 0; i < feed.size(); ++i)
        EXPECT_FLOAT_EQ(fallback.K[i], srk.K[i]) << i;
}

} // namespace
