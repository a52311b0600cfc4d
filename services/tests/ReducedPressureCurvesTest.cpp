// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TBP curve at 10 mmHg and the ASTM D1160 curve: the segment conversion written out by hand,
/// and the 10 mmHg boiling point of a naphtha's middle against n-octane's published vapour
/// pressure.
#include "engine/props/Distillation.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "services/JobDefaults.h"
#include "services/thermo/PetroleumCurves.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

TEST(ReducedPressureCurves, SegmentDifferencesOfTheD1160Curve)
{
    // The polynomials worked by hand:
    //   segment 2 or 3, x = 50: -0.000007008655 * 50^3 + 0.002752579 * 50^2 + 0.7333735 * 50
    //                           + 0.008758545 = -0.876082 + 6.881448 + 36.668675 + 0.008759
    //                           = 42.682800
    //   segment 1, x = 100 (up to 134): 0.0000296521 * 100^3 - 0.001024324 * 100^2
    //                           + 0.5010561 * 100 + 0.01681137 = 69.531281
    //   segment 1, x = 150: 2.210061 * 150 - 0.002918332 * 150^2 - 122.446 = 143.400684
    //   segments 4 to 6 keep the difference; any other segment gives 0.
    const struct
    {
        double x;
        short k;
        double expected;
    } cases[] = {{50, 2, 42.682800},   {50, 3, 42.682800}, {100, 1, 69.531281},
                 {150, 1, 143.400684}, {37, 5, 37.0},      {37, 7, 0.0}};
    for (const auto& c : cases) {
        float y = -1.0f;
        tbp10_segment_to_d1160(c.x, c.k, &y);
        EXPECT_NEAR(y, c.expected, 1e-4) << "segment " << c.k << ", difference " << c.x;
    }

    // A TBP curve at 10 mmHg [F] at 0.001, 5, 10, 20, ..., 90, 95, 100 %: the 50 % point stays,
    // the upper segments keep their differences (240, 280, 300 at 70, 90, 100 %), the lower ones
    // are converted from the 50 % point down: 40 (segment 3) gives 33.29928, so 30 % is
    // 166.70072; 40 (segment 2) gives 33.29928 again, 10 % is 133.40144; 20 (segment 1) gives
    // 9.86542, 0 % is 123.53602. Odd points lie halfway, as they do in the TBP curve: 5 % is
    // 128.46873, 20 % is 150.05108, 40 % is 183.35036, 60 % is 220.
    const float curve[13] = {100, 110, 120, 140, 160, 180, 200, 220, 240, 260, 280, 290, 300};
    std::copy(std::begin(curve), std::end(curve), tbp10);
    tbp10_to_d1160();
    const double expected[13] = {123.53602, 128.46873, 133.40144, 150.05108, 166.70072,
                                 183.35036, 200,       220,       240,       260,
                                 280,       290,       300};
    for (int i = 0; i < 13; ++i)
        EXPECT_NEAR(astmtn[i], expected[i], 2e-3) << "point " << i;
}

TEST(ReducedPressureCurves, TheMiddleOfANaphthaBoilsAtOctanesTemperatureAt10mmHg)
{
    // Five n-alkanes in equal liquid volumes (GPSA Engineering Data Book constants: molar mass
    // and relative density at 60 F): the TBP curve passes through n-octane's normal boiling point
    // (258.21 F, 717.88 R) at 50 %. Its conversion to 10 mmHg gives
    // 717.88 / (1.463284 - 0.00013286 * 717.88) = 524.80 R (65.1 F); n-octane's vapour pressure
    // is 10 mmHg at 292.4 K (66.6 F) by the Antoine equation of the NIST Chemistry WebBook,
    // log10(P / bar) = 4.04867 - 1355.126 / (T / K - 63.633): within 2 F.
    std_default_settings.ClearSettings();
    ASSERT_TRUE(std_default_settings.LoadSettings(std::string(TAV_PROGRAM_DIR) +
                                                  "/miscstandardsettings.xml"));
    deflt();
    const struct
    {
        const char* name;
        double mw, sg;
    } naphtha[5] = {{"n-hexane", 86.177, 0.6640},
                    {"n-heptane", 100.204, 0.6882},
                    {"n-octane", 114.231, 0.7070},
                    {"n-nonane", 128.258, 0.7219},
                    {"n-decane", 142.285, 0.7342}};
    std::vector<short> ids;
    std::vector<float> flows(200, 0.0f);
    for (std::size_t k = 0; k < 5; ++k) {
        ids.push_back(tav::test::JobFixture::componentId(naphtha[k].name));
        ASSERT_GT(ids.back(), 0) << naphtha[k].name;
        flows[k] = float(100.0 * naphtha[k].sg / naphtha[k].mw);
    }
    tav::test::JobFixture job;
    job.writeJob(ids, {});
    job.load();
    float t10 = 0.0f, td = 0.0f;
    tbp10mm(flows.data(), 50.0, &t10);
    EXPECT_NEAR(t10, 717.88 / (1.463284 - 0.00013286 * 717.88), 0.1);
    EXPECT_NEAR(t10, 292.39 * 1.8, 2.0);
    // The D1160 curve keeps the 50 % point and lies above the TBP curve at 90 %: the upper
    // segments keep their differences, so at 90 % they are equal too.
    t1160(flows.data(), 50.0, &td);
    EXPECT_NEAR(td, t10, 0.01);
    float t90 = 0.0f, d90 = 0.0f;
    tbp10mm(flows.data(), 90.0, &t90);
    t1160(flows.data(), 90.0, &d90);
    EXPECT_NEAR(d90, t90, 0.01);
    // No flow, no curve: the result is left as it was.
    std::vector<float> none(200, 0.0f);
    float kept = 123.0f;
    tbp10mm(none.data(), 50.0, &kept);
    EXPECT_EQ(kept, 123.0f);
    t1160(none.data(), 50.0, &kept);
    EXPECT_EQ(kept, 123.0f);
    std_default_settings.ClearSettings();
}

} // namespace
