// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's separator design worked by hand by the method of Svrcek and Monnery
/// (Chem. Eng. Prog., Oct. 1993: the Watkins K correlation, the vertical drum's levels and
/// heights, the horizontal drum's vapour area and retention) with the walls by ASME VIII-1
/// UG-27 (shell, t = P R / (S E - 0.6 P)) and UG-32 (2:1 ellipsoidal head, t = P D / (2 S E -
/// 0.2 P)), rounded up to 1/8 in with the corrosion allowance.
#include "previous/legacycalc/sizing/VesselSizing4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PreviousVesselSizing, AVerticalDrumByHand)
{
    // 36,000 lb/h of vapour at 1 lb/ft3, 28,800 lb/h of liquid at 64 lb/ft3: X = 0.8 x
    // sqrt(1 / 64) = 0.1, K = exp(-1.877478 + 1.875620 - 0.991876 + 0.177071 - 0.028452) =
    // 0.4296 ft/s; Vmax = K sqrt(63) = 3.410 ft/s and 10 ft3/s of vapour need 1.93 ft, rounded
    // to 2.0 ft. Liquid 7.5 ft3/min with 5 + 1 min: at 2.0 ft HLL = 14.3 ft (L / D = 10.2), at
    // 2.5 ft 9.17 ft (6.07), at 3.0 ft HLL = 6.366 ft, NLL = 5.305 ft, inlet 1.5 ft,
    // disengaging 4 ft, mist pad 0.5 ft: L = 12.366 ft, L / D = 4.12.
    vq4::vertical_vessel(36000, 28800, 1, 64, 0, 1, 5, 0, 0, 4, 1.5, 0.5, 120, 15015, 1, 1, 0.125,
                         20, 1, 489.024, 2, 0.333333);
    const vq4::VesselResults& r = vq4::vessel_results();
    EXPECT_DOUBLE_EQ(r.D, 3.0);
    EXPECT_NEAR(r.L, 12.366, 0.002);
    // UG-27 with R = 18 in at 120 psi: 2160 / 14943 + 0.125 = 0.2696 in, 3/8 in; UG-32 for the
    // 2:1 head, D = 36 in: 4320 / 30006 + 0.125 = 0.2690 in, 3/8 in.
    const double shell = 120.0 * 18.0 / (15015.0 - 0.6 * 120.0) + 0.125;
    const double head = 120.0 * 36.0 / (2.0 * 15015.0 - 0.2 * 120.0) + 0.125;
    EXPECT_DOUBLE_EQ(r.shell, std::ceil(shell / 0.125) * 0.125);
    EXPECT_DOUBLE_EQ(r.head, std::ceil(head / 0.125) * 0.125);
    EXPECT_DOUBLE_EQ(r.shell, 0.375);

    // Given levels HLL 6 ft and NLL 5 ft: the drum is 0.5 + 6 + 4 + 1.5 = 12 ft high whatever
    // its diameter, 6 diameters at 2.0 ft, 4.8 at 2.5 ft, which is kept.
    vq4::vertical_vessel(36000, 28800, 1, 64, 0, 1, 5, 6, 5, 4, 1.5, 0.5, 120, 15015, 1, 1, 0.125,
                         20, 1, 489.024, 2, 0.333333);
    EXPECT_DOUBLE_EQ(r.D, 2.5);
    EXPECT_NEAR(r.L, 12.0, 1e-9);
}

TEST(PreviousVesselSizing, AHorizontalDrumAndTheKFactorsLimits)
{
    // The same loads horizontal: K = 0.4296 x 1.25 = 0.537 ft/s, Vmax = 4.262 ft/s; 10 ft3/s in
    // a fifth of the section needs 3.86 ft, 4.0 ft; L = 3 D = 12 ft holds 0.8 x 12.566 x 12 x 64 x
    // 60 / 28800 = 16.1 min, above the 5 min asked.
    vq4::horizontal_vessel(36000, 28800, 1, 64, 0, 3, 0, 1.25, 5, 0.2, 120, 15015, 1, 1, 0.125, 20,
                           1, 489.024, 2, 0.333333);
    const vq4::VesselResults& r = vq4::vessel_results();
    EXPECT_DOUBLE_EQ(r.D, 4.0);
    EXPECT_DOUBLE_EQ(r.L, 12.0);
    // A vapour area fraction of 0 or 1 and a ratio of 0 size with 0.2 and 3.
    vq4::horizontal_vessel(36000, 28800, 1, 64, 0, 0, 0, 1.25, 5, 1.0, 120, 15015, 1, 1, 0.125, 20,
                           1, 489.024, 2, 0.333333);
    EXPECT_DOUBLE_EQ(r.D, 4.0);
    EXPECT_DOUBLE_EQ(r.L, 12.0);

    // The correlation at X = 1 is exp(-1.877478) = 0.15298; beyond X = 5 it holds the value at 5,
    // exp(-3.74042) = 0.0237, which is raised to 0.05; a given K is used as it stands.
    EXPECT_NEAR(vq4::vessel_k_factor(0, 8, 64, 1, 64), std::exp(-1.877478097), 1e-6);
    EXPECT_DOUBLE_EQ(vq4::vessel_k_factor(0, 1, 100, 1, 1), 0.05);
    EXPECT_DOUBLE_EQ(vq4::vessel_k_factor(0.3, 1, 100, 1, 1), 0.3);
}

} // namespace
