// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The end-point properties of both sides: which end each process type reads, the phase
/// values there, and the homogeneous density of a two-phase end worked out by hand from the
/// point's own densities and the vapour's share of the stream's mass flow (water, 18.015).
#include "previous/VQTHERM/EndPointProperties.h"

#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/tests/ExchangerJobFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class EndPoints : public vq4::hx::test::ExchangerJobFixture
{
protected:
    EndPoints()
    {
        writeJob("job JOB1\ncomponents 4 62\nmodel 3 3\nstream 1 T 640 P 60 flows 0 100\n"
                 "unit 1 HTXR in 1 2 out 3 4\n");
        start();
        AllocateWorkRecords();
        records().HeatCurveSpec.set<i16>(curvesettings::nCutPts, 3);
        // Point i of each side: gas values 10 + i, liquid values 20 + i, regime 4 (two-phase).
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i) {
                point(s, i, 4);
                Record& c = records().htCrvProp;
                const std::size_t at = curves::point(s, i);
                c.set<double>(at + curves::kGas, 0.01 + i);
                c.set<double>(at + curves::cpGas, 0.4 + i);
                c.set<double>(at + curves::rhoGas, 0.5 + i);
                c.set<double>(at + curves::kLiq, 0.3 + i);
                c.set<double>(at + curves::cpLiq, 1.0 + i);
                c.set<double>(at + curves::rhoLiq, 60.0 + i);
                c.set<double>(at + curves::mwGas, 18.015);
            }
        // 100 lbmol/h of water on each side.
        for (Record* side : {&records().TubeSideData, &records().ShellSideData})
            reinterpret_cast<float*>(side->data() + side::TUB_COMP_FLOW)[1] = 100.0f;
    }
    ~EndPoints() override { FreeWorkRecords(); }
    static void point(int s, int i, int regime)
    {
        records().htCrvProp.set<i16>(curves::point(s, i) + curves::regimeID, i16(regime));
    }
    static void types(int t)
    {
        state().tubePType = t;
        state().shellPType = t;
    }
};

TEST_F(EndPoints, EachProcessTypeReadsItsEnd)
{
    struct Case
    {
        int type, lastRegime, firstRegime;
        double k, cp, rho;
    } cases[] = {
        {VAPCOOLING, 4, 4, 2.01, 2.4, 2.5}, // gas of the last point
        {VAPHEATING, 4, 4, 0.01, 0.4, 0.5}, // gas of the first point
        {LIQCOOLING, 4, 4, 2.3, 3.0, 62.0}, // liquid of the last point
        {LIQHEATING, 4, 4, 0.3, 1.0, 60.0}, // liquid of the first point
        {CONDENSING, 0, 4, 2.01, 2.4, 2.5}, // a vapour last point: its gas values
        {CONDENSING, 2, 4, 2.3, 3.0, 62.0}, // any other regime there: its liquid values
        {EVAPORATIN, 4, 1, 2.01, 2.4, 2.5}, // a vapour heating first point: last point's gas
        {BOILING, 4, 3, 0.3, 1.0, 60.0},    // else the first point's liquid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.lastRegime << " " << c.firstRegime);
        types(c.type);
        for (int s = 0; s < 2; ++s) {
            point(s, 2, c.lastRegime);
            point(s, 0, c.firstRegime);
        }
        double k = 0, cp = 0, rho = 0;
        EXPECT_EQ(TubeEndProperties(k, cp, rho), 1);
        EXPECT_DOUBLE_EQ(k, c.k);
        EXPECT_DOUBLE_EQ(cp, c.cp);
        EXPECT_DOUBLE_EQ(rho, c.rho);
        k = cp = rho = 0;
        EXPECT_EQ(ShellEndProperties(k, cp, rho), 1);
        EXPECT_DOUBLE_EQ(rho, c.rho);
    }
}

TEST_F(EndPoints, DensitiesOfOnePhaseAndOfBoth)
{
    // A condensing side ends at its last point: 40 of the 100 lbmol/h still vapour there.
    types(CONDENSING);
    Record& c = records().htCrvProp;
    for (int s = 0; s < 2; ++s)
        c.set<double>(curves::point(s, 2) + curves::pointVapour, 40.0);
    const double x = 40.0 * 18.015 / (100.0 * 18.015);
    EXPECT_NEAR(TubeEndVaporFraction(), x, 1e-3);
    EXPECT_NEAR(ShellEndVaporFraction(), x, 1e-3);
    const double homogeneous = 1.0 / (x / 2.5 + (1.0 - x) / 62.0);
    EXPECT_NEAR(TubeEndDensity(), homogeneous, 1e-3 * homogeneous);
    point(0, 2, 0);
    EXPECT_DOUBLE_EQ(TubeEndDensity(), 2.5);
    EXPECT_DOUBLE_EQ(TubeEndVaporFraction(), 1.0);
    point(0, 2, 2);
    EXPECT_DOUBLE_EQ(TubeEndDensity(), 62.0);
    EXPECT_DOUBLE_EQ(TubeEndVaporFraction(), 0.0);

    // An evaporating side reads its first point; the shell side tests its last point's regime
    // for the vapour density but takes the value at the first.
    types(EVAPORATIN);
    point(0, 0, 1);
    EXPECT_DOUBLE_EQ(TubeEndDensity(), 0.5);
    point(1, 0, 4);
    point(1, 2, 1);
    EXPECT_DOUBLE_EQ(ShellEndDensity(), 0.5);
    point(1, 2, 4);
    point(1, 0, 3);
    EXPECT_DOUBLE_EQ(ShellEndDensity(), 60.0);
    // Vapour and liquid sides are all vapour and all liquid.
    types(VAPHEATING);
    EXPECT_DOUBLE_EQ(TubeEndVaporFraction(), 1.0);
    types(LIQCOOLING);
    EXPECT_DOUBLE_EQ(ShellEndVaporFraction(), 0.0);

    // One point: first and last are the same.
    records().HeatCurveSpec.set<i16>(curvesettings::nCutPts, 1);
    types(VAPCOOLING);
    double k = 0, cp = 0, rho = 0;
    TubeEndProperties(k, cp, rho);
    EXPECT_DOUBLE_EQ(rho, 0.5);
}

} // namespace
