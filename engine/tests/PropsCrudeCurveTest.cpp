// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Assay property curve files of the job: only the points with a value are written, reading stops
/// at the caller's count.
#include "engine/props/PetroleumProps.h"
#include "engine/tests/EngineJobFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CrudeCurveFile = tav::test::EngineJob;

TEST_F(CrudeCurveFile, PointsWithAValueAreWrittenAndReadBack)
{
    std::vector<float> x(40), y(40);
    for (int k = 0; k < 40; ++k) {
        x[std::size_t(k)] = float(k) * 2.5f;
        y[std::size_t(k)] = k % 10 < 3 ? 0.0f : 0.01f * float(k); // 12 zeros
    }
    char name[] = "SULF";
    ASSERT_EQ(SaveCrudePropCurve(name, 5, x.data(), y.data(), 40), 0);
    std::vector<float> rx(40), ry(40);
    ASSERT_EQ(ReadCrudePropCurve(name, 5, rx.data(), ry.data(), 40), 28);
    EXPECT_FLOAT_EQ(rx[0], 7.5f);
    EXPECT_FLOAT_EQ(ry[0], 0.03f);
    EXPECT_FLOAT_EQ(rx[27], 97.5f);
    // A count above n yields n points; a missing file none.
    EXPECT_EQ(ReadCrudePropCurve(name, 5, rx.data(), ry.data(), 10), 10);
    char other[] = "NITR";
    EXPECT_EQ(ReadCrudePropCurve(other, 5, rx.data(), ry.data(), 40), 0);
}

} // namespace
