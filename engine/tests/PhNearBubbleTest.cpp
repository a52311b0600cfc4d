// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The enthalpy-pressure flash of a natural gas a little past its bubble point, in a job of its
/// components loaded from the system database as a user's job is (Soave K-values and
/// enthalpies, heats of formation included): the search on the vapour fraction ends on the state
/// of the temperature-pressure flash whose enthalpy it was given, in temperature and in the phase
/// amounts, not only within its enthalpy tolerance. That tolerance (a thousandth of 1000 Btu/lbmol)
/// spans some 7e-4 of vapour fraction there, ten times the smallest fractions asked for.
#include "engine/CompData.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

struct NearBubbleState
{
    short status = -1;
    std::vector<float> V = std::vector<float>(200), L = std::vector<float>(200),
                       K = std::vector<float>(200), species = std::vector<float>(200);
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
};

NearBubbleState nearBubbleTp(std::vector<float> feed, double T, double P)
{
    NearBubbleState o;
    feed.resize(200);
    o.status = MDL_tpflash(feed.data(), 1.0, T, P, o.V.data(), o.L.data(), &o.Vt, &o.Lt, &o.Hv,
                           &o.Hl, &o.Ht, &o.vf, o.K.data(), &o.dH, o.species.data());
    o.T = static_cast<float>(T);
    return o;
}

NearBubbleState nearBubblePh(std::vector<float> feed, double P, double H, short mode, double Tstart)
{
    NearBubbleState o;
    feed.resize(200);
    o.vf = 0.5f; // the vapour-fraction search's start
    o.status = MDL_hspflash(feed.data(), P, H, mode, Tstart, o.V.data(), o.L.data(), &o.Vt, &o.Lt,
                            &o.T, &o.Hv, &o.Hl, &o.Ht, o.K.data(), &o.vf, o.species.data());
    return o;
}

// Nitrogen, carbon dioxide and methane to n-heptane (100 lbmol/h) at 725 psia, 0.003 to 0.09 R
// above the bubble point: the temperature-pressure flash there gives the state (vapour fraction
// 7e-5 to 5e-3) and its enthalpy, from which the flash searching on the vapour fraction, started
// 30 R below and above, finds that state. The search alone stopped within its tolerance, up to
// 6e-5 off in vapour fraction (80 % of the smallest) and 0.001 R in temperature; the single-
// precision enthalpies resolve about 1.5e-5 of vapour fraction here.
TEST(PhNearBubblePoint, VapourFractionSearchEndsOnTheTemperaturePressureState)
{
    JobFixture job;
    std::vector<short> ids;
    for (const char* cas : {"7727-37-9", "124-38-9", "74-82-8", "74-84-0", "74-98-6", "75-28-5",
                            "106-97-8", "109-66-0", "110-54-3", "142-82-5"})
        ids.push_back(JobFixture::componentId(cas));
    tav::test::JobSettings s;
    s.kModel = 3;
    s.hModel = 3;
    job.writeJob(ids, s);
    job.load();
    ASSERT_EQ(nc, 10);
    const std::vector<float> feed {1.0f, 2.0f, 80.0f, 8.0f, 4.0f, 1.5f, 1.5f, 1.0f, 0.6f, 0.4f};
    const double P = 725.0;
    const tav::test::JobFlash bubble = job.saturationT(feed, 0.0, P);
    ASSERT_EQ(bubble.status, 0);
    for (const double above : {0.0032, 0.0051, 0.0336, 0.0859}) {
        const NearBubbleState state = nearBubbleTp(feed, bubble.T + above, P);
        ASSERT_EQ(state.status, 0) << above;
        ASSERT_GT(state.vf, 5e-5f) << above;
        ASSERT_LT(state.vf, 6e-3f) << above;
        for (const double start : {-30.0, 30.0}) {
            const std::string at =
                std::to_string(above) + " R above the bubble point, from " + std::to_string(start);
            const NearBubbleState found = nearBubblePh(feed, P, state.Ht, 2, state.T + start);
            ASSERT_EQ(found.status, 0) << at;
            EXPECT_EQ(uspec[0], 0.0f) << at;
            EXPECT_NEAR(found.T, state.T, 5e-4) << at;
            EXPECT_NEAR(found.vf, state.vf, 2e-5) << at;
            EXPECT_NEAR(found.Vt, state.Vt, 2e-3) << at;
            for (int i = 0; i < nc; ++i)
                EXPECT_NEAR(found.V[i] + found.L[i], feed[i], 1e-4 * feed[i]) << at << " " << i;
        }
    }
}

} // namespace
