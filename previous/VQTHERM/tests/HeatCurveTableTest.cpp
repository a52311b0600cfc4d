// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat-curve table of one side: the columns shown from the points (mass flows from molar
/// flows and molecular weights worked out by hand), the zeros each column shows, the write-back,
/// and the linear re-spacing of a side against runs written out by hand.
#include "previous/VQTHERM/HeatCurveTable.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace vq4::hx;

class HeatCurveTable : public testing::Test
{
protected:
    HeatCurveTable()
    {
        AllocateWorkRecords();
        records().HeatCurveSpec.set<std::int16_t>(curvesettings::nCutPts, 7);
    }
    ~HeatCurveTable() override { FreeWorkRecords(); }

    static void put(int sideIndex, int i, std::size_t field, double v)
    {
        records().htCrvProp.set(curves::point(sideIndex, i) + field, v);
    }
    static double at(int sideIndex, int i, std::size_t field)
    {
        return records().htCrvProp.f64(curves::point(sideIndex, i) + field);
    }
};

TEST(HeatCurveLinearFill, RunsFromFirstToLastOrLeavesTheArray)
{
    struct Case
    {
        double first, last;
        bool filled;
    };
    // Left alone only when the first value is zero and the last not above 1e-12.
    const Case cases[] = {{100, 160, true}, {0, 60, true},     {-5, -20, true},
                          {0, -5, false},   {0, 1e-13, false}, {1e-13, 0, false}};
    for (const Case& c : cases) {
        std::vector<double> out(7, 99.0);
        EXPECT_EQ(LinearFill(7, c.first, c.last, out.data()), 1);
        for (int k = 0; k < 7; ++k) {
            const double want = c.filled ? c.first + k * (c.last - c.first) / 6.0 : 99.0;
            EXPECT_DOUBLE_EQ(out[std::size_t(k)], want) << c.first << " " << c.last << " " << k;
        }
    }
    // 100 to 160 in 7 points: steps of 10.
    std::vector<double> out(7, 0.0);
    LinearFill(7, 100, 160, out.data());
    EXPECT_DOUBLE_EQ(out[3], 130.0);
}

TEST_F(HeatCurveTable, InterpolationRespacesOneSideOnly)
{
    for (int i = 0; i < 7; ++i) {
        put(0, i, curves::pointPressure, i == 0 ? 150.0 : i == 6 ? 138.0 : 1.0);
        put(0, i, curves::pointTemperature, i == 0 ? 600.0 : i == 6 ? 540.0 : 1.0);
        // Zero at the first point and negative at the last: every point becomes 0.
        put(0, i, curves::surfTension, i == 0 ? 0.0 : i == 6 ? -3.0 : 7.0);
        put(1, i, curves::pointPressure, 50.0 + i);
    }
    EXPECT_EQ(InterpolateHeatCurveSide(records().htCrvProp.data() + curves::point(0, 0)), 0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(at(0, i, curves::pointPressure), 150.0 - 2.0 * i);
        EXPECT_DOUBLE_EQ(at(0, i, curves::pointTemperature), 600.0 - 10.0 * i);
        EXPECT_EQ(at(0, i, curves::surfTension), 0.0);
        EXPECT_EQ(at(1, i, curves::pointPressure), 50.0 + i);
    }
    // Points past the count are not touched.
    put(0, 7, curves::pointPressure, 42.0);
    InterpolateHeatCurveSide(records().htCrvProp.data() + curves::point(0, 0));
    EXPECT_EQ(at(0, 7, curves::pointPressure), 42.0);
}

TEST_F(HeatCurveTable, ColumnsShowMassFlowsAndWriteBackMolarFlows)
{
    // Propane (44.097) vapour of 2 lbmol/h on the shell side: 88.194 lb/h; a liquid without
    // molecular weight shows its flow itself.
    for (int i = 0; i < 7; ++i) {
        put(1, i, curves::pointPressure, 100.0);
        put(1, i, curves::pointVapour, 2.0);
        put(1, i, curves::mwGas, 44.097);
        put(1, i, curves::pointLiquid, 3.0);
        put(1, i, curves::critT, 665.7);
        records().htCrvProp.set(curves::duty(i), 1000.0 * i);
    }
    std::array<double, HeatCurveTableColumns> sums {};
    std::vector<double> v = HeatCurveTableValues(0, sums);
    ASSERT_EQ(v.size(), 7u * HeatCurveTableColumns);
    EXPECT_DOUBLE_EQ(v[0], 100.0);
    EXPECT_DOUBLE_EQ(v[3], 88.194);
    EXPECT_DOUBLE_EQ(v[4], 3.0);
    EXPECT_DOUBLE_EQ(v[2 * HeatCurveTableColumns + 2], 2000.0);
    EXPECT_DOUBLE_EQ(sums[2], 21000.0);
    // The tube side is all zeros.
    std::array<double, HeatCurveTableColumns> tubeSums {};
    HeatCurveTableValues(1, tubeSums);
    EXPECT_EQ(tubeSums[0], 0.0);

    // Zeros: Del H always, Critical T never, the others when the column is not all zero.
    EXPECT_EQ(HeatCurveColumnShowsZeros(2, 0.0), 1);
    EXPECT_EQ(HeatCurveColumnShowsZeros(7, sums[7]), 0);
    EXPECT_EQ(HeatCurveColumnShowsZeros(0, sums[0]), 1);
    EXPECT_EQ(HeatCurveColumnShowsZeros(6, sums[6]), 0);
    EXPECT_EQ(HeatCurveColumnShowsZeros(6, 1e-5), 0);
    EXPECT_EQ(HeatCurveColumnShowsZeros(6, 2e-5), 1);

    // 110.2425 lb/h of propane is 2.5 lbmol/h.
    v[3] = 110.2425;
    v[4] = 4.0;
    v[2] = 5.0;
    StoreHeatCurveTable(0, v);
    EXPECT_NEAR(at(1, 0, curves::pointVapour), 2.5, 1e-12);
    EXPECT_DOUBLE_EQ(at(1, 0, curves::pointLiquid), 4.0);
    EXPECT_DOUBLE_EQ(records().htCrvProp.f64(curves::duty(0)), 5.0);
    EXPECT_DOUBLE_EQ(at(1, 1, curves::pointVapour), 2.0);
}

} // namespace
