// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Enthalpy- and entropy-pressure flashes of n-hexane, pure and with a trace of n-heptane, at
/// 14.696 psia with an enthalpy between its saturated liquid and vapour, in a job of the two
/// components loaded as a user's job is (Soave K-values and enthalpies): the feed boils over a few
/// thousandths of a degree (or at one temperature), and the answer is found there, its vapour
/// fraction carrying the enthalpy. The collected distillate of a batch column is such a feed.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/hspflash.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/workset.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

constexpr double NarrowP = 14.696; // psia

struct NarrowFlash
{
    short status = -1;
    std::vector<float> V = std::vector<float>(2), L = std::vector<float>(2),
                       K = std::vector<float>(2), species = std::vector<float>(200);
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
};

NarrowFlash narrowFlash(std::vector<float> feed, double target, short mode, double Tstart)
{
    NarrowFlash o;
    uspec[0] = 0.0f;
    o.status =
        MDL_hspflash(feed.data(), NarrowP, target, mode, Tstart, o.V.data(), o.L.data(), &o.Vt,
                     &o.Lt, &o.T, &o.Hv, &o.Hl, &o.Ht, o.K.data(), &o.vf, o.species.data());
    return o;
}

/// Total enthalpy [Btu/h] of the flows in one phase at (T, NarrowP).
double narrowEnthalpy(std::vector<float> flows, double T, short phase)
{
    float h = 0.0f;
    enthalpy(flows.data(), T, NarrowP, phase, &h);
    return h;
}

/// The job's K-value of n-hexane alone (liquid and vapour both pure): 1 at its boiling point.
double pureHexaneK(double T)
{
    std::vector<float> x {1.0f, 0.0f}, y {1.0f, 0.0f}, K(2), aux(200);
    MDL_KVL(y.data(), x.data(), T, NarrowP, K.data(), aux.data());
    return K[0];
}

class NarrowBoilingJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::test::JobSettings s;
        s.kModel = 3; // Soave K-values and enthalpies, as "model 3 3"
        s.hModel = 3;
        job.writeJob({JobFixture::componentId("110-54-3"), JobFixture::componentId("142-82-5")}, s);
        job.load();
        ASSERT_EQ(nc, 2);
        // n-Hexane's boiling point at 14.696 psia from the job's own vapour pressure (its
        // fugacities equal in the two pure phases), by bisection.
        double lo = 600.0, hi = 630.0;
        ASSERT_LT(pureHexaneK(lo), 1.0);
        ASSERT_GT(pureHexaneK(hi), 1.0);
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            (pureHexaneK(mid) < 1.0 ? lo : hi) = mid;
        }
        tSat = 0.5 * (lo + hi);
    }
    void TearDown() override { uspec[0] = 0.0f; }

    JobFixture job;
    double tSat = 0.0;
};

// Pure n-hexane (10 lbmol/h) at its boiling point: the temperature found is the boiling point,
// the vapour fraction (H - hL) / (hV - hL) with the saturated liquid and vapour enthalpies there;
// the entropy flash to the state found gives the same state. Started below, at and above.
TEST_F(NarrowBoilingJob, PureHexaneSplitsAtItsBoilingPoint)
{
    // n-Hexane boils at 341.88 K (615.38 R) at 1 atm; the equation of state's point lies near.
    EXPECT_NEAR(tSat, 615.38, 0.5);
    const std::vector<float> feed {10.0f, 0.0f};
    const double hL = narrowEnthalpy(feed, tSat, 0), hV = narrowEnthalpy(feed, tSat, 1);
    ASSERT_GT(hV - hL, 10.0 * 10000.0); // about 12 600 Btu/lbmol of latent heat
    for (const double v : {0.001, 0.3, 0.9, 0.999}) {
        const double H = hL + v * (hV - hL);
        for (const double start : {tSat - 20.0, tSat, tSat + 20.0}) {
            const std::string at = "vf " + std::to_string(v) + " from " + std::to_string(start);
            const NarrowFlash o = narrowFlash(feed, H, 0, start);
            ASSERT_EQ(o.status, 0) << at;
            EXPECT_EQ(uspec[0], 0.0f) << at;
            EXPECT_NEAR(o.T, tSat, 0.002) << at;
            EXPECT_NEAR(o.vf, v, 5e-5) << at;
            EXPECT_NEAR(o.Vt, 10.0 * v, 2e-3) << at;
            EXPECT_NEAR(o.V[0] + o.L[0], 10.0, 1e-4) << at;
            // Energy balance: the phases' enthalpies give the one asked for (the flash's
            // tolerance: a thousandth of 1000 Btu/lbmol).
            EXPECT_NEAR(narrowEnthalpy(o.V, o.T, 1) + narrowEnthalpy(o.L, o.T, 0), H, 10.0) << at;
            float S = 0.0f;
            std::vector<float> V = o.V, L = o.L;
            sos(V.data(), L.data(), o.T, NarrowP, &S);
            const NarrowFlash s = narrowFlash(feed, S, 1, start);
            ASSERT_EQ(s.status, 0) << at;
            EXPECT_NEAR(s.T, tSat, 0.002) << at;
            EXPECT_NEAR(s.vf, v, 1e-3) << at;
        }
    }
}

// n-Hexane with 1e-5 to 1e-2 of n-heptane boils over 0.0005 to 1 R. The answer against a hand
// calculation for a dilute second component: K_hexane = P_hexane(T) / P (near 1) and K_heptane =
// alpha K_hexane with alpha the ratio of the components' vapour pressures at the boiling point;
// the vapour fraction v gives, from Rachford-Rice
//   (1 - t) (K1 - 1) / (1 + v (K1 - 1)) + t (alpha K1 - 1) / (1 + v (alpha K1 - 1)) = 0,
// K1 and so T = Tsat + ln K1 / (d ln P_hexane / dT); and v from the enthalpy by the lever rule
// between the feed as liquid and as vapour at T (both phases within t of the feed's
// composition, so within a small part of t in vapour fraction). Energy and mass balances to the
// flash's tolerance; the entropy flash and the search on the vapour fraction from the start find
// the same state.
TEST_F(NarrowBoilingJob, HexaneWithATraceOfHeptaneSplitsInItsBoilingRange)
{
    const double alpha = vp(1, tSat) / vp(0, tSat);
    const double slope = std::log(vp(0, tSat + 0.5) / vp(0, tSat - 0.5));
    ASSERT_GT(alpha, 0.2);
    ASSERT_LT(alpha, 0.6);
    for (const double t : {1e-5, 1e-4, 1e-3, 1e-2}) {
        const std::vector<float> feed {float(10.0 * (1.0 - t)), float(10.0 * t)};
        // Bubble and dew temperatures of the dilute model.
        const double Tbub = tSat - std::log(1.0 - t + t * alpha) / slope;
        const double Tdew = tSat + std::log(1.0 - t + t / alpha) / slope;
        const double hL = narrowEnthalpy(feed, Tbub, 0), hV = narrowEnthalpy(feed, Tdew, 1);
        for (const double share : {0.001, 0.3, 0.9, 0.999}) {
            const double H = hL + share * (hV - hL);
            for (const double start : {tSat - 20.0, Tbub, tSat + 20.0}) {
                const std::string at = "trace " + std::to_string(t) + " share " +
                                       std::to_string(share) + " from " + std::to_string(start);
                const NarrowFlash o = narrowFlash(feed, H, 0, start);
                ASSERT_EQ(o.status, 0) << at;
                EXPECT_EQ(uspec[0], 0.0f) << at;
                const double lL = narrowEnthalpy(feed, o.T, 0), lV = narrowEnthalpy(feed, o.T, 1);
                const double lever = (H - lL) / (lV - lL);
                EXPECT_NEAR(o.vf, lever, 0.05 * t + 1e-5) << at;
                // T of the dilute model at the vapour fraction found.
                double lo = 1.0 / (1.0 - t + t * alpha), hi = 1.0 - t + t / alpha;
                auto rachfordRice = [&](double K1) {
                    const double v = o.vf;
                    return (1.0 - t) * (K1 - 1.0) / (1.0 + v * (K1 - 1.0)) +
                           t * (alpha * K1 - 1.0) / (1.0 + v * (alpha * K1 - 1.0));
                };
                for (int k = 0; k < 60; ++k) {
                    const double mid = 0.5 * (lo + hi);
                    (rachfordRice(mid) < 0.0 ? lo : hi) = mid;
                }
                const double Tmodel = tSat + std::log(0.5 * (lo + hi)) / slope;
                EXPECT_NEAR(o.T, Tmodel, 0.1 * (Tdew - Tbub) + 5e-4) << at;
                EXPECT_NEAR(o.V[0] + o.L[0], feed[0], 1e-4) << at;
                EXPECT_NEAR(o.V[1] + o.L[1], feed[1], 1e-6) << at;
                EXPECT_NEAR(narrowEnthalpy(o.V, o.T, 1) + narrowEnthalpy(o.L, o.T, 0), H, 10.0)
                    << at;
                float S = 0.0f;
                std::vector<float> V = o.V, L = o.L;
                sos(V.data(), L.data(), o.T, NarrowP, &S);
                const NarrowFlash s = narrowFlash(feed, S, 1, start);
                ASSERT_EQ(s.status, 0) << at;
                EXPECT_NEAR(s.T, o.T, 0.01 * (Tdew - Tbub) + 5e-4) << at;
                EXPECT_NEAR(s.vf, o.vf, 1e-3) << at;
                // The search on the vapour fraction from the start finds the same state.
                const NarrowFlash m = narrowFlash(feed, H, 2, start);
                ASSERT_EQ(m.status, 0) << at;
                EXPECT_NEAR(m.T, o.T, 0.01 * (Tdew - Tbub) + 5e-4) << at;
                EXPECT_NEAR(m.vf, o.vf, 1e-3) << at;
            }
        }
    }
}

} // namespace
