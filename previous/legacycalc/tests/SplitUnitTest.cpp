// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's two-outlet split unit (type 23) and the empty user-added slots, on the
/// working set of a loaded job (methane, propane and n-butane by SRK): the outlets' flows by the
/// fractions worked out by hand, outlet 2 at the approach and the pressure drop stored by
/// default, and the total enthalpy of the outlets equal to the sum of each outlet's enthalpy at
/// the inlet's state (the test's own flashes at 560 R and 400 psia).
#include "previous/legacycalc/columns/SplitUnit.h"

#include "engine/workset.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace split_unit_test {

using tav::test::JobFixture;

class PreviousSplitUnit : public testing::Test
{
protected:
    PreviousSplitUnit()
        : m_job({JobFixture::componentId("74-82-8"), JobFixture::componentId("74-98-6"),
                 JobFixture::componentId("106-97-8")})
    {
        nsout = 2;
        uspec[1] = 1.0f;
        const float z[] = {60.0f, 25.0f, 15.0f};
        std::copy(std::begin(z), std::end(z), sinp->comp[0]);
        sinp->flow[0] = 100.0f;
        sinp->temp[0] = 560.0f;
        sinp->pres[0] = 400.0f;
        sinp->enth[0] = float(enthalpyAt({60.0f, 25.0f, 15.0f}, 560.0, 400.0));
        for (int k = 0; k < 2; ++k) {
            sout->temp[k] = 0.0f;
            sout->flow[k] = 0.0f;
        }
    }
    void split(std::vector<std::pair<int, float>> settings)
    {
        uspec[0] = 0.0f;
        for (const auto& [k, v] : settings)
            uspec[k] = v;
        vq4::user_added_unit_slot(23);
    }
    /// Total enthalpy [Btu/h] of the flows at T and P by the engine's flash.
    static double enthalpyAt(std::vector<float> z, double T, double P)
    {
        z.resize(200, 0.0f);
        std::vector<float> vap(200), liq(200), k(200), species(200);
        float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vf = 0, dh = 0;
        EXPECT_EQ(vq4::TPFlash(z.data(), 10.0, T, P, vap.data(), liq.data(), &vflow, &lflow, &hv,
                               &hl, &htot, &vf, k.data(), &dh, species.data()),
                  0u);
        return htot;
    }
    static std::vector<float> outlet(int k) { return {sout->comp[k], sout->comp[k] + 3}; }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousSplitUnit, OutletsTakeTheFractionsAndConserveTheEnthalpy)
{
    // 90 % of the methane, half the propane and 10 % of the butane to outlet 1.
    split({{7, 0.9f}, {8, 0.5f}, {9, 0.1f}});
    EXPECT_EQ(uspec[0], 0.0f);
    const float out1[] = {54.0f, 12.5f, 1.5f}, out2[] = {6.0f, 12.5f, 13.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(sout->comp[0][i], out1[i], 1e-5);
        EXPECT_NEAR(sout->comp[1][i], out2[i], 1e-5);
    }
    EXPECT_NEAR(sout->flow[0], 68.0, 1e-4);
    EXPECT_NEAR(sout->flow[1], 32.0, 1e-4);
    // Defaults stored: 2 psi below the inlet, outlet 2 4 R warmer than outlet 1 (within the
    // iteration's 1e-4 of the inlet's 560 R).
    EXPECT_EQ(uspec[5], 2.0f);
    EXPECT_EQ(uspec[6], -4.0f);
    EXPECT_NEAR(sout->pres[0], 400.0, 1e-4);
    EXPECT_NEAR(sout->pres[1], 398.0, 1e-4);
    EXPECT_NEAR(sout->temp[1] - sout->temp[0], 4.0, 0.056);
    // The balance: H1 + H2 = H(outlet 1 at 560 R, 400 psia) + H(outlet 2 at 560 R, 400 psia).
    const double h1ref = enthalpyAt({54.0f, 12.5f, 1.5f}, 560.0, 400.0);
    const double h2ref = enthalpyAt({6.0f, 12.5f, 13.5f}, 560.0, 400.0);
    const double scale = std::fabs(h1ref) + std::fabs(h2ref);
    EXPECT_NEAR(double(sout->enth[0]) + sout->enth[1], h1ref + h2ref, 1e-6 * scale);
    // Each outlet's enthalpy is its own at its temperature and pressure.
    EXPECT_NEAR(enthalpyAt(outlet(0), sout->temp[0], sout->pres[0]), sout->enth[0], 1e-5 * scale);
    EXPECT_NEAR(enthalpyAt(outlet(1), sout->temp[1], sout->pres[1]), sout->enth[1], 1e-5 * scale);
    // One outlet cooler than the inlet, the other warmer.
    EXPECT_LT(sout->temp[0], 560.0f);
    EXPECT_GT(sout->temp[1], 560.0f);

    // A second pass starts from the stored outlets and lands on the same state.
    const float t1 = sout->temp[0], t2 = sout->temp[1];
    split({});
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_NEAR(sout->temp[0], t1, 0.06);
    EXPECT_NEAR(sout->temp[1], t2, 0.06);
}

TEST_F(PreviousSplitUnit, FractionsAreClampedAndGivenConditionsKept)
{
    // A fraction of 1.7 counts as 1, a negative one as 0; outlet 1 at 300 psia, outlet 2 10 psi
    // below the inlet and 6 R cooler than outlet 1.
    split({{4, 300.0f}, {5, 10.0f}, {6, 6.0f}, {7, 1.7f}, {8, -0.5f}, {9, 0.0f}});
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_NEAR(sout->comp[0][0], 60.0, 1e-5);
    EXPECT_EQ(sout->comp[0][1], 0.0f);
    EXPECT_EQ(sout->comp[1][0], 0.0f);
    EXPECT_NEAR(sout->comp[1][1], 25.0, 1e-5);
    EXPECT_NEAR(sout->comp[1][2], 15.0, 1e-5);
    EXPECT_NEAR(sout->pres[0], 300.0, 1e-4);
    EXPECT_NEAR(sout->pres[1], 390.0, 1e-4);
    EXPECT_EQ(uspec[5], 10.0f);
    EXPECT_EQ(uspec[6], 6.0f);
    EXPECT_NEAR(sout->temp[0] - sout->temp[1], 6.0, 0.056);
    const double h1ref = enthalpyAt({60.0f, 0.0f, 0.0f}, 560.0, 400.0);
    const double h2ref = enthalpyAt({0.0f, 25.0f, 15.0f}, 560.0, 400.0);
    EXPECT_NEAR(double(sout->enth[0]) + sout->enth[1], h1ref + h2ref,
                1e-6 * (std::fabs(h1ref) + std::fabs(h2ref)));
}

TEST_F(PreviousSplitUnit, AllFractionsZeroSendTheWholeInletToOutletTwo)
{
    split({{7, 0.0f}, {8, 0.0f}, {9, 0.0f}});
    EXPECT_EQ(sout->flow[0], 0.0f);
    EXPECT_NEAR(sout->flow[1], 100.0, 1e-4);
    ASSERT_TRUE(std::isfinite(sout->temp[1]));
    // The whole inlet at 398 psia with the inlet's enthalpy: a valve's outlet.
    const double hin = enthalpyAt({60.0f, 25.0f, 15.0f}, 560.0, 400.0);
    EXPECT_NEAR(sout->enth[1], hin, 1e-6 * std::fabs(hin));
    EXPECT_NEAR(enthalpyAt(outlet(1), sout->temp[1], 398.0), hin, 1e-5 * std::fabs(hin));
}

TEST_F(PreviousSplitUnit, TheOtherUserAddedSlotsAlterNothing)
{
    for (const short type : {22, 24, 43, 44, 45, 46, 47, 48, 49}) {
        SCOPED_TRACE(type);
        std::fill(uspec + 2, uspec + 61, 0.0f);
        uspec[7] = 0.5f;
        sout->flow[0] = sout->flow[1] = 0.0f;
        sout->temp[0] = sout->temp[1] = 0.0f;
        vq4::user_added_unit_slot(type);
        EXPECT_EQ(uspec[0], 0.0f);
        EXPECT_EQ(uspec[5], 0.0f);
        EXPECT_EQ(uspec[6], 0.0f);
        EXPECT_EQ(sout->flow[0], 0.0f);
        EXPECT_EQ(sout->flow[1], 0.0f);
        EXPECT_EQ(sout->temp[1], 0.0f);
    }
}

} // namespace split_unit_test
