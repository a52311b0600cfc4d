// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's scalar unit converters against their factors (1 m3 = 35.316 ft3 as the
/// engine has it, 1 lbmol = 0.45359237 kmol by definition of the pound) and their inverses.
#include "previous/legacycalc/columns/ScStreamUnits.h"

#include <gtest/gtest.h>

namespace sc_stream_units_test {

TEST(PreviousUnitConverters, FactorsAndInverses)
{
    EXPECT_FLOAT_EQ(vq4::vrshow(35.316, 1), 1.0f);
    EXPECT_FLOAT_EQ(vq4::vrshow(1.0, 2), 28.316f);
    EXPECT_FLOAT_EQ(vq4::vrshow(1.0, 3), 28316.0f);
    EXPECT_FLOAT_EQ(vq4::tohr(90.0, 1), 1.5f);
    EXPECT_FLOAT_EQ(vq4::tohr(7200.0, 2), 2.0f);
    EXPECT_FLOAT_EQ(vq4::tohr(2.0, 3), 48.0f);
    EXPECT_FLOAT_EQ(vq4::show_time(1.5, 1), 90.0f);
    EXPECT_FLOAT_EQ(vq4::mole_show(1.0, 1), 0.45359237f);
    EXPECT_FLOAT_EQ(vq4::mole_show(1.0, 2), 453.59237f);
    EXPECT_FLOAT_EQ(vq4::to_lbmol(453.59237, 2), 1.0f);
    // Only two options of the mole converters: the third leaves the amount as it is.
    EXPECT_EQ(vq4::mole_show(1.0, 3), 1.0f);
    EXPECT_EQ(vq4::to_lbmol(1.0, 3), 1.0f);
    EXPECT_EQ(vq4::vrshow(2.5, 7), 2.5f);
    for (short k = 1; k <= 3; ++k) {
        EXPECT_NEAR(vq4::toft3(vq4::vrshow(12.5, k), k), 12.5f, 12.5f * 2e-7f) << k;
        EXPECT_NEAR(vq4::tohr(vq4::show_time(3.25, k), k), 3.25f, 3.25f * 2e-7f) << k;
    }
}

} // namespace sc_stream_units_test
