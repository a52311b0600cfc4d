// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Heating curves from the user's property data: the classification of each side, the heat
/// balances against hand calculations (a stream of 1000 lb/h, liquid Cp 1, vapour Cp 0.5
/// Btu/(lb F), latent heat 400 Btu/lb, from 500 R to 700 R with a saturation point at 600 R
/// takes 1000 (100 + 400 + 50) = 550,000 Btu/h), the phase points of a condensing tube side,
/// and Kern's Example 7.3 (crude 100 -> 170 F in the tubes, kerosene 390 -> 200 F in the
/// shell, 5,100,000 Btu/h) laid out as user data.
#include "previous/VQTHERM/UserDataCurves.h"

#include "platform/Host.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

constexpr double CurvesR0 = 459.67;

class UserCurves : public testing::Test
{
protected:
    UserCurves()
    {
        AllocateWorkRecords();
        tav::headlessHost().clear();
        records().HeatCurveSpec.set<i16>(curvesettings::nCutPts, 11);
    }
    ~UserCurves() override { FreeWorkRecords(); }
    static void sideEnds(Record& d, double vfIn, double vfOut, double tIn, double tOut, double w)
    {
        d.set<double>(side::TUB_MS_VF_IN, vfIn);
        d.set<double>(side::TUB_MS_VF_OUT, vfOut);
        d.set<double>(side::TUB_TEMP_IN, tIn);
        d.set<double>(side::TUB_TEMP_OUT, tOut);
        d.set<double>(side::TUB_FLOW_RATE, w);
    }
    static void properties(Record& d, double latent, double cv, double cl)
    {
        for (std::size_t at : {side::TUB_LATENT_IN, side::TUB_LATENT_OUT})
            d.set<double>(at, latent);
        for (std::size_t at : {side::TUB_VAP_CP_IN, side::TUB_VAP_CP_OUT})
            d.set<double>(at, cv);
        for (std::size_t at : {side::TUB_LIQ_CP_IN, side::TUB_LIQ_CP_OUT})
            d.set<double>(at, cl);
    }
    static double header(std::size_t at) { return records().htCrvProp.f64(at); }
    static int flag(std::size_t at) { return records().htCrvProp.i16(at); }
};

TEST_F(UserCurves, ProcessTypesFromTheEnds)
{
    struct Case
    {
        double vfIn, vfOut, tIn, tOut;
        int code, dew, bubble;
    } cases[] = {
        {1, 1, 700, 600, VAPCOOLING, 0, 0}, {1, 1, 600, 700, VAPHEATING, 0, 0},
        {1, 1, 600, 600, VAPCOOLING, 0, 0}, {0, 0, 600, 500, LIQCOOLING, 0, 0},
        {0, 0, 500, 600, LIQHEATING, 0, 0}, {0, 0, 600, 600, VAPCOOLING, 0, 0},
        {0, 1, 500, 700, EVAPORATIN, 1, 1}, {0.2, 0.9, 500, 700, EVAPORATIN, 0, 0},
        {1, 0, 700, 500, CONDENSING, 1, 1}, {0.6, 0, 700, 500, CONDENSING, 0, 1},
        {0.4, 0.4, 500, 520, 7, 0, 0},      {0.4, 0.4, 520, 500, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vfIn << " " << c.vfOut << " " << c.tIn);
        sideEnds(records().TubeSideData, c.vfIn, c.vfOut, c.tIn, c.tOut, 1000);
        sideEnds(records().ShellSideData, c.vfIn, c.vfOut, c.tIn, c.tOut, 1000);
        EXPECT_EQ(ClassifyTubeProcess(), c.code);
        EXPECT_EQ(ClassifyShellProcess(), c.code);
        EXPECT_EQ(flag(curves::tdewID), c.dew);
        EXPECT_EQ(flag(curves::tbubbleID), c.bubble);
        EXPECT_EQ(flag(curves::sdewID), c.dew);
        EXPECT_EQ(flag(curves::sbubbleID), c.bubble);
    }
}

TEST(UserHeatBalances, SaturationAndSinglePhaseEnds)
{
    double ts = -1, q1 = -1, q2 = -1;
    EXPECT_EQ(SaturationBalance(ts, q1, q2, 550000.0, 1000.0, 500.0, 700.0, 400.0, 1.0, 0.5), 0);
    EXPECT_NEAR(ts, 600.0, 1e-9);
    EXPECT_NEAR(q1, 100000.0, 1e-6);           // liquid 500 -> 600 R
    EXPECT_NEAR(q2, 550000.0 - 50000.0, 1e-6); // all but the vapour 600 -> 700 R
    // All 1000 lb/h change phase: 150,000 Btu/h are left for 150 R of liquid above 500 R.
    double t = -1, h = -1;
    SinglePhaseEndAbove(t, h, 550000.0, 1000.0, 1000.0, 500.0, 700.0, 400.0, 1.0);
    EXPECT_NEAR(t, 650.0, 1e-9);
    EXPECT_NEAR(h, 150000.0, 1e-6);
    // Beyond the upper temperature the end is not found: both stay 0.
    SinglePhaseEndAbove(t, h, 550000.0, 1000.0, 1000.0, 500.0, 600.0, 400.0, 1.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(h, 0.0);
    SinglePhaseEndBelow(t, h, 550000.0, 1000.0, 1000.0, 500.0, 700.0, 400.0, 1.0);
    EXPECT_NEAR(t, 550.0, 1e-9);
    EXPECT_NEAR(h, 150000.0, 1e-6);
    SinglePhaseEndBelow(t, h, 550000.0, 1000.0, 1000.0, 600.0, 700.0, 400.0, 1.0);
    EXPECT_EQ(t, 0.0);
}

TEST_F(UserCurves, CondensingTubesAndEvaporatingShell)
{
    // Tubes: vapour at 700 R condensed to liquid at 500 R, no user dew or bubble point.
    WorkRecords& r = records();
    r.htxrInfo.set<double>(info::TOT_HEAT_LOAD, 550000.0);
    sideEnds(r.TubeSideData, 1, 0, 700, 500, 1000);
    properties(r.TubeSideData, 400, 0.5, 1.0);
    // Shell: liquid below 671.67 R boiled to vapour above it; the user's dew point 671.67 R.
    sideEnds(r.ShellSideData, 0, 1, 560, 690, 4000);
    properties(r.ShellSideData, 100, 0.45, 1.0);
    r.htCrvProp.set<double>(curves::shellDewT, 671.67);
    ASSERT_EQ(UserDataHeatCurves(), 0);
    EXPECT_EQ(state().tubePType, CONDENSING);
    EXPECT_EQ(state().shellPType, EVAPORATIN);
    // Key 45: the shell is the cold side; the tube's points from the heat balance.
    EXPECT_EQ(flag(curves::shellHeat), 1);
    EXPECT_EQ(flag(curves::tubeHeat), 0);
    EXPECT_NEAR(header(curves::tubeBubT), 600.0, 1e-9);
    EXPECT_NEAR(header(curves::tubeDewT), 600.0, 1e-9);
    EXPECT_NEAR(header(curves::tubeBubH), 100000.0, 1e-6);
    EXPECT_NEAR(header(curves::tubeDewH), 500000.0, 1e-6);
    // The shell takes its one given temperature for both points: bubble heat 4000 x 1 x
    // (671.67 - 560), dew heat Q - 4000 x 0.45 x (690 - 671.67).
    EXPECT_NEAR(header(curves::shellBubT), 671.67, 1e-9);
    EXPECT_NEAR(header(curves::shellBubH), 4000.0 * 111.67, 1e-6);
    EXPECT_NEAR(header(curves::shellDewH), 550000.0 - 4000.0 * 0.45 * 18.33, 1e-6);
    // Enthalpy flows from the cold end: the shell inlet 0, the tube inlet the duty.
    EXPECT_EQ(r.ShellSideData.f64(side::TUB_ENTH_IN), 0.0);
    EXPECT_EQ(r.ShellSideData.f64(side::TUB_ENTH_OUT), 550000.0);
    EXPECT_EQ(r.TubeSideData.f64(side::TUB_ENTH_IN), 550000.0);
    EXPECT_EQ(r.TubeSideData.f64(side::TUB_ENTH_OUT), 0.0);

    // Tube liquid cooling instead (key 25): the shell goes to the heat balance.
    sideEnds(r.TubeSideData, 0, 0, 700, 500, 1000);
    r.htCrvProp.set<double>(curves::shellDewT, 671.67);
    r.htCrvProp.set<double>(curves::shellBubT, 0.0);
    SetUpUserPhasePoints(LIQCOOLING, EVAPORATIN);
    const double ts = (550000.0 / 4000.0 - 100.0 + 1.0 * 560.0 - 0.45 * 690.0) / (1.0 - 0.45);
    EXPECT_NEAR(header(curves::shellBubT), ts, 1e-9);
    EXPECT_NEAR(header(curves::shellDewT), ts, 1e-9);
}

TEST_F(UserCurves, KernsExchangerAsUserData)
{
    WorkRecords& r = records();
    r.htxrInfo.set<double>(info::TOT_HEAT_LOAD, 5.1e6);
    sideEnds(r.TubeSideData, 0, 0, 100 + CurvesR0, 170 + CurvesR0, 149000);
    sideEnds(r.ShellSideData, 0, 0, 390 + CurvesR0, 200 + CurvesR0, 43800);
    for (Record* d : {&r.TubeSideData, &r.ShellSideData}) {
        d->set<double>(side::TUB_PRESS_IN, 50.0);
        d->set<double>(side::TUB_PRESS_OUT, 45.0);
    }
    ASSERT_EQ(UserDataHeatCurves(), 0);
    EXPECT_EQ(state().tubePType, LIQHEATING);
    EXPECT_EQ(state().shellPType, LIQCOOLING);
    EXPECT_EQ(flag(curves::tubeHeat), 1);
    // Both curves from the cold end: the crude inlet at 100 F meets the kerosene outlet at 200 F,
    // equal steps of 510,000 Btu/h to the hot end.
    const Record& c = r.htCrvProp;
    EXPECT_NEAR(c.f64(curves::point(0, 0) + curves::pointTemperature), 100 + CurvesR0, 1e-9);
    EXPECT_NEAR(c.f64(curves::point(0, 10) + curves::pointTemperature), 170 + CurvesR0, 1e-9);
    EXPECT_NEAR(c.f64(curves::point(1, 0) + curves::pointTemperature), 200 + CurvesR0, 1e-9);
    EXPECT_NEAR(c.f64(curves::point(1, 10) + curves::pointTemperature), 390 + CurvesR0, 1e-9);
    EXPECT_NEAR(c.f64(curves::point(0, 5) + curves::pointTemperature), 135 + CurvesR0, 1e-9);
    EXPECT_NEAR(c.f64(curves::duty(10)), 5.1e6, 1e-3);
    EXPECT_EQ(r.TubeSideData.f64(side::TUB_ENTH_OUT), 5.1e6);
    EXPECT_EQ(r.ShellSideData.f64(side::TUB_ENTH_IN), 5.1e6);

    // No flow on the shell side: told, and no curve.
    r.ShellSideData.set<double>(side::TUB_FLOW_RATE, 0.0);
    EXPECT_EQ(UserDataHeatCurves(), -1);
    EXPECT_NE(tav::headlessHost().boxes().back().text.find("No flow on shell side."),
              std::string::npos);
}

} // namespace
