// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's TBP curve of n-alkane blends against the normal boiling points of the
/// CRC Handbook, and its D86 curve against the Riazi-Daubert constants of the API procedure.
#include "previous/legacycalc/thermo/Tbp.h"

#include "engine/CompData.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "previous/legacycalc/tests/PipeJob.h"
#include "previous/legacycalc/thermo/TbpCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;
using tav::test::PipeJob;

// CRC Handbook of Chemistry and Physics, normal boiling points [K] of the n-alkanes C5 to C10.
constexpr double TbK[6] = {309.21, 341.88, 371.58, 398.82, 423.97, 447.30};

std::vector<short> alkanes()
{
    std::vector<short> ids;
    for (const char* cas : {"109-66-0", "110-54-3", "142-82-5", "111-65-9", "111-84-2", "124-18-5"})
        ids.push_back(JobFixture::componentId(cas));
    return ids;
}

/// Molar flows of equal liquid volumes (the volume of a mole is MW / SG), times share[i].
std::vector<float> equalVolumes(const std::vector<double>& share)
{
    std::vector<float> flows(share.size());
    for (std::size_t i = 0; i < share.size(); ++i)
        flows[i] = float(share[i] * cmp[i]->sg / cmp[i]->mw);
    return flows;
}

float tbpAt(std::vector<float>& flows, double percent, short full = 0)
{
    float t = -1.0f;
    vq4::tbp(flows.data(), percent, full, &t);
    return t;
}

TEST(PreviousTbp, AlkaneCutsLieInBoilingOrderAtTheirMidPercents)
{
    PipeJob job(alkanes());
    // Six cuts of equal volume: component k takes the mid percent 100 (k + 0.5) / 6.
    auto flows = equalVolumes({1, 1, 1, 1, 1, 1});
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(tbpAt(flows, 100.0 * (k + 0.5) / 6.0), 1.8 * TbK[k], 0.5) << k;
    (void)tbpAt(flows, 50.0, 1);
    for (int j = 1; j < 13; ++j)
        EXPECT_GT(tbp13[j], tbp13[j - 1]) << j;
    EXPECT_GT(tbp13[6], 1.8 * TbK[2]);
    EXPECT_LT(tbp13[6], 1.8 * TbK[3]);
    // Requests outside 0.5 ... 99.5 % are taken at the ends of that range.
    EXPECT_FLOAT_EQ(tbpAt(flows, 0.0), tbpAt(flows, 0.5));
    EXPECT_FLOAT_EQ(tbpAt(flows, 100.0), tbpAt(flows, 99.5));

    // A component without flow keeps its place in the order: its point lies at the cumulative
    // percent before it (heptane between 40 % of C5 and C6 and the 60 % of C8 to C10).
    auto gap = equalVolumes({1, 1, 0, 1, 1, 1});
    EXPECT_NEAR(tbpAt(gap, 40.0), 1.8 * TbK[2], 0.5);
    EXPECT_NEAR(tbpAt(gap, 50.0), 1.8 * TbK[3], 0.5);
    // This engine's curve leaves the empty cut out; under the previous engine's rules its curve
    // routine (which its D86, 10 mmHg and flash-point routines call) is the previous one, once
    // the programs have installed it at start-up.
    vq4::InstallPreviousTbp();
    float current = 0, previous = 0;
    ::tbp(gap.data(), 40.0, 0, &current);
    EXPECT_GT(std::fabs(current - 1.8 * TbK[2]), 2.0);
    {
        tav::PreviousEngineRules rules;
        ::tbp(gap.data(), 40.0, 0, &previous);
    }
    EXPECT_FLOAT_EQ(previous, tbpAt(gap, 40.0));
}

TEST(PreviousTbp, NoCurveWithoutThreePoints)
{
    std::vector<short> ids = alkanes();
    ids.push_back(JobFixture::componentId("7732-18-5"));
    PipeJob job(ids);
    std::fill(std::begin(tbp13), std::end(tbp13), 5.0f);
    // Water has no volume on the curve.
    std::vector<float> water(7, 0.0f);
    water[6] = 10.0f;
    EXPECT_EQ(tbpAt(water, 50.0, 1), 0.0f);
    for (float t : tbp13)
        EXPECT_EQ(t, 0.0f);
    // One hydrocarbon is one point.
    std::vector<float> hexane(7, 0.0f);
    hexane[1] = 3.0f;
    EXPECT_EQ(tbpAt(hexane, 50.0, 1), 0.0f);
    EXPECT_EQ(tbp13[0], 0.0f);
    // Water beside the alkanes changes nothing.
    auto flows = equalVolumes({1, 1, 1, 1, 1, 1, 0});
    flows[6] = 50.0f;
    EXPECT_NEAR(tbpAt(flows, 25.0), 1.8 * TbK[1], 0.5);
    // A component with neither a specific gravity nor a critical temperature has no volume (the
    // correlation would divide by the critical temperature): a curve of the others, no NaN.
    CP_RECORD& hex = *cmp[1];
    const float sg = hex.sg, tc = hex.tc;
    hex.sg = hex.tc = 0.0f;
    flows = equalVolumes({1, 0, 1, 1, 1, 1, 0});
    flows[1] = 5.0f;
    const float t = tbpAt(flows, 50.0);
    hex.sg = sg;
    hex.tc = tc;
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_GT(t, 1.8 * TbK[2]);
    EXPECT_LT(t, 1.8 * TbK[4]);
}

TEST(PreviousTbp, D86CurveByTheRiaziDaubertPointCorrelation)
{
    PipeJob job(alkanes());
    auto flows = equalVolumes({1, 1, 1, 1, 1, 1});
    new_api = 1;
    float t50 = 0;
    vq4::d86(flows.data(), 50.0, &t50);
    // Riazi and Daubert (1986), API procedure 3A1.1: TBP = a D86^b in R at 0, 10, 30, 50, 70,
    // 90 and 95 %.
    const struct
    {
        int k;
        double a, b;
    } points[] = {{0, 0.9167, 1.0019}, {2, 0.5277, 1.0900}, {4, 0.7429, 1.0425},
                  {6, 0.8920, 1.0176}, {8, 0.8705, 1.0226}, {10, 0.9490, 1.0110},
                  {11, 0.8008, 1.0355}};
    for (const auto& p : points) {
        const double tbpR = tbp13[p.k] + 459.67;
        const double d86F = std::pow(tbpR / p.a, 1.0 / p.b) - 459.67;
        EXPECT_NEAR(astm13[p.k], d86F, 0.05) << p.k;
    }
    EXPECT_NEAR(t50, astm13[6] + 459.67, 0.05);
    // The end point: the 90 % point plus the last segment's difference, which is narrower than
    // the TBP segment's (the D86 curve is the flatter one).
    const double segment = astm13[12] - astm13[10];
    EXPECT_GT(segment, 0.0);
    EXPECT_LT(segment, tbp13[12] - tbp13[10]);
    // The previous engine knows two methods: any setting but 0 is the point correlation (this
    // engine's setting 2, the 1994 correlation, is not one of them); 0 the segment differences.
    const std::vector<float> pointCurve(std::begin(astm13), std::end(astm13));
    new_api = 2;
    vq4::d86(flows.data(), 50.0, &t50);
    EXPECT_EQ(std::vector<float>(std::begin(astm13), std::end(astm13)), pointCurve);
    new_api = 0;
    vq4::d86(flows.data(), 50.0, &t50);
    EXPECT_GT(std::fabs(astm13[2] - pointCurve[2]), 0.1f);
    new_api = 1;
    vq4::d86(flows.data(), 50.0, &t50);
    // The flash point of the blend exists.
    float fp = 0;
    vq4::flap(flows.data(), &fp);
    EXPECT_GT(fp, 0.0f);
    EXPECT_LT(fp, astm13[2] + 459.67);
}

} // namespace
