// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Free water in the K-value dispatcher (immiscible water taken out of the liquid and given its
/// own K) and the user K equations without their file.
#include "engine/SimState.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/GraysonStreed.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Water and n-hexane with the DIPPR 101 vapour pressure of water (ChemSep 8.32) and the
/// Grayson-Streed work record as the pre-calculation fills it.
class FreeWaterJob : public testing::Test
{
protected:
    void SetUp() override
    {
        w = job.add(62, 647.14, 22064000, 0.344);
        h = job.add(10, 507.6, 3025000, 0.2927);
        CP_RECORD& rw = job.rec(w);
        const float dvp[5] = {74.55502f, -7295.586f, -7.442448f, 4.2881e-06f, 2.0f};
        for (int k = 0; k < 5; ++k)
            rw.dvp[k] = dvp[k];
        job.chem(w).dvp_eq = 101;
        job.rec(h).watsonk = 12.8f;
        const double vl[2] = {18.0, 131.6}, sol[2] = {23.4, 7.27};
        for (short p : {w, h}) {
            CP_RECORD& r = job.rec(p);
            job.gs().sqa[p] = static_cast<float>(std::sqrt(0.4278 * std::pow(r.tc, 2.5) / r.pc));
            job.gs().b[p] = static_cast<float>(0.0867 * r.tc / r.pc);
            job.gs().vl[p] = static_cast<float>(vl[p]);
            r.solpar = static_cast<float>(sol[p]);
        }
        posit.p62 = w;
        modek = 2;
    }
    void TearDown() override { modek = 0; }

    tav::test::ThermoTestJob job;
    short w = 0, h = 0;
};

TEST_F(FreeWaterJob, HydrocarbonKGrowsByOneOverHAndWaterKFollowsFreeWater)
{
    const double T = 600.0, P = 100.0;
    float y[2] = {0.2f, 0.8f}, x[2] = {0.5f, 0.5f};
    float Kfree[2] = {}, Kgs[2] = {};
    imms = 1;
    MDL_KVL(y, x, T, P, Kfree, nullptr);
    imms = 0;
    EXPECT_EQ(x[0], 0.5f); // the water amount is put back

    // The hydrocarbon K of the water-free liquid, divided by the hydrocarbon liquid's share of
    // the whole liquid h = (1 - f) / (1 - xs) with the water fraction f = 0.5 of it (its dry
    // half and the water it dissolves, xs of itself); the water K = vp / (phi P f).
    float xn[2] = {0.0f, 1.0f};
    kgscs(y, xn, T, P, Kgs);
    float xs = 0.0f;
    float xl[2] = {0.5f, 0.5f};
    solwtr(xl, T, &xs);
    const double hfac = (1.0 - 0.5) / (1.0 - xs);
    EXPECT_NEAR(Kfree[1], Kgs[1] / hfac, 1e-5 * Kfree[1]);
    float phi = 0.0f;
    wtrphi(T, P, 0.2, &phi);
    EXPECT_NEAR(Kfree[0], vp(w, T) / (phi * P * 0.5), 1e-5 * Kfree[0]);
    // Before the free-water correction the water K was vp / (phi P xs).
    EXPECT_NEAR(kdry[0], vp(w, T) / (phi * P * xs), 1e-4 * kdry[0]);
}

TEST_F(FreeWaterJob, UserKEquationsWithoutTheirFileGiveRaoultK)
{
    tav::test::TempHome home; // the current folder holds no USRK.TXT
    modek = 35;
    float y[2] = {0.5f, 0.5f}, x[2] = {0.5f, 0.5f}, K[2] = {};
    MDL_KVL(y, x, 600.0, 50.0, K, nullptr);
    EXPECT_NEAR(K[0], vp(w, 600.0) / 50.0, 1e-6 * K[0]);
    EXPECT_EQ(Kval_X, nullptr); // the exchange arrays are released after the call
}

} // namespace
