// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ESSO and TEG dehydration K-values.
#include "ThermoTestJob.h"
#include "engine/thermo/EssoTeg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The Maxwell-Bonnell correlation gives one atmosphere at the normal boiling point:
// n-hexane, Tb = 341.88 K = 615.38 R: X = 0.0013368, L = 2.8823, 762.6 mmHg (hand calculation),
// 0.3 % from 760 mmHg.
TEST(Esso, NormalBoilingPointGivesOneAtmosphere)
{
    tav::test::ThermoTestJob job;
    const short h = job.add(9001, 507.6, 30.25e5, 0.301);
    job.rec(h).tb = 615.38f;
    job.rec(h).watsonk = 12.8f; // below 200 F: no Watson correction
    float K[1] = {};
    kesso(nullptr, nullptr, 615.38, 14.696, K);
    EXPECT_NEAR(K[0], 762.6 / 760.0, 2e-3);
    double L = 0;
    maxwell(0.0022, &L); // the boundaries belong to the middle range
    EXPECT_NEAR(L, (2663.129 * 0.0022 - 5.994296) / (95.76 * 0.0022 - 0.972546), 1e-12);
    maxwell(0.0013, &L);
    EXPECT_NEAR(L, (2663.129 * 0.0013 - 5.994296) / (95.76 * 0.0013 - 0.972546), 1e-12);
}

TEST(Teg, ActivityCoefficientLimits)
{
    float gw = 0, gg = 0;
    tegw(540.0, 1.0, 0.0, &gw, &gg); // no TEG
    EXPECT_EQ(gw, 1.0f);
    EXPECT_EQ(gg, 1.0f);
    for (double xw : {0.01, 0.3, 0.7, 0.99}) {
        tegw(540.0, xw, 1.0 - xw, &gw, &gg);
        EXPECT_GT(gw, 0.0f);
        EXPECT_LE(gw, 25.0f);
        EXPECT_LE(gg, std::exp(25.0f));
    }
    // water dilute in TEG deviates negatively from Raoult's law (gw < 1)
    tegw(540.0, 0.05, 0.95, &gw, &gg);
    EXPECT_LT(gw, 1.0f);
}

} // namespace
