// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pipe unit on a loaded working set: a water line in 2 in schedule 40
/// against Darcy-Weisbach with the Colebrook friction factor, an isothermal methane line against
/// the isothermal flow equation, the fittings, the alternative sizes, the inlet pressure and the
/// flow that meet an outlet pressure, and the neighbourhood (no flow, no length, a drop larger
/// than the inlet pressure).
#include "previous/legacycalc/thermo/Pipe.h"

#include "engine/flash/FlashSettings.h"
#include "engine/workset.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/tests/LineReference.h"
#include "previous/legacycalc/tests/PipeJob.h"
#include "unitops/pipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using tav::test::JobFixture;
using tav::test::PipeJob;
namespace ref = tav::test::line;

constexpr double Water60F = 519.67;                     // R
constexpr double WaterMoles = 2777.;                    // lbmol/h, about 100 gal/min
constexpr double InsideDiameter2in = 2.375 - 2 * 0.154; // ASME B36.10M, schedule 40

/// Sets inlet 1 of the working set to n lbmol/h of the one component at T, P and vapour fraction.
void setInlet(double n, double T, double P, double vf)
{
    sinp->comp[0][0] = float(n);
    sinp->flow[0] = float(n);
    sinp->temp[0] = float(T);
    sinp->pres[0] = float(P);
    sinp->vfrac[0] = float(vf);
    float h = 0;
    vq4::Enthalpy(sinp->comp[0], T, P, vf >= 1.0 ? 1 : 0, &h);
    sinp->enth[0] = h;
    sinp->defined[0] = 1;
}

/// Parameters of a 100 ft rating of a 2 in schedule 40 line by the two-phase method.
void setWaterLine()
{
    uspec[2] = 3;
    uspec[3] = 2;
    uspec[4] = 40;
    uspec[5] = 100;
    uspec[6] = 0.00015f;
}

double darcyOfResults(double D, double L)
{
    return ref::darcyWeisbachDrop(uspec[27], uspec[29], uspec[31], D, L, 0.00015);
}

class PreviousPipe : public testing::Test
{
protected:
    PipeJob m_water {{JobFixture::componentId("7732-18-5")}};
};

TEST_F(PreviousPipe, WaterLineAgreesWithDarcyWeisbachAndColebrook)
{
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    setWaterLine();
    vq4::pipe();
    EXPECT_EQ(uspec[0], 0.0f);
    // Water at 60 F: 62.37 lb/ft3 and 1.12 cP (steam tables; the models within a few percent).
    EXPECT_NEAR(uspec[29], 62.37, 0.02 * 62.37);
    EXPECT_NEAR(uspec[31], 1.12, 0.15 * 1.12);
    EXPECT_EQ(uspec[3], 2.0f) << "rating keeps the nominal size";
    const double drop = darcyOfResults(InsideDiameter2in, 100.0);
    EXPECT_NEAR(uspec[19], drop, 0.02 * drop);
    EXPECT_NEAR(uspec[24], drop, 0.02 * drop) << "per 100 ft";
    const double area = ref::Pi * std::pow(InsideDiameter2in / 12.0, 2) / 4.0;
    EXPECT_NEAR(uspec[17], uspec[27] / uspec[29] / 3600.0 / area, 0.005 * uspec[17]);
    // No elevation, no acceleration: the outlet is the inlet less the frictional drop.
    EXPECT_NEAR(uspec[11], uspec[19], 1e-4);
    EXPECT_NEAR(uspec[22], 100.0 - uspec[19], 1e-3);
    EXPECT_NEAR(sout->pres[0], uspec[22], 1e-3);
    EXPECT_NEAR(sout->temp[0], Water60F, 0.2);
    EXPECT_EQ(sout->vfrac[0], 0.0f);
    EXPECT_NEAR(sout->flow[0], WaterMoles, 1e-3 * WaterMoles);
    // The two alternative sizes are rated beside it; a larger line has a smaller gradient.
    EXPECT_EQ(uspec[36], 0.0f);
    const float drop2 = uspec[19];
    uspec[34] = 3;
    uspec[35] = 4;
    vq4::pipe();
    EXPECT_NEAR(uspec[19], drop2, 1e-4);
    const double drop3 =
        ref::darcyWeisbachDrop(uspec[27], uspec[29], uspec[31], 3.500 - 2 * 0.216, 100.0, 0.00015);
    EXPECT_NEAR(uspec[36], drop3, 0.02 * drop3);
    EXPECT_GT(uspec[36], uspec[40]);
    EXPECT_GT(uspec[40], 0.0f);
    EXPECT_NEAR(uspec[38], uspec[36], 1e-4) << "no elevation: the total is the friction";
}

TEST_F(PreviousPipe, FittingsLengthenTheLine)
{
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    setWaterLine();
    // The program's table by Crane TP-410: two gate valves (the first count, L/D 8 each), three
    // standard 90-degree elbows (parameter 51 + 26, L/D 30 each) and one swing check valve,
    // clearway (parameter 51 + 16, L/D 50), on the 2 in size of the line.
    uspec[51] = 2;
    uspec[51 + 26] = 3;
    uspec[51 + 16] = 1;
    vq4::pipe();
    const double fittings = (2 * 8 + 3 * 30 + 1 * 50) * 2.0 / 12.0;
    EXPECT_NEAR(uspec[46], fittings, 1e-3);
    EXPECT_NEAR(uspec[47], 100.0 + fittings, 1e-3);
    const double drop = darcyOfResults(InsideDiameter2in, 100.0 + fittings);
    EXPECT_NEAR(uspec[19], drop, 0.02 * drop);
}

TEST_F(PreviousPipe, HeatExchangeAndSizing)
{
    // Heat from surroundings at 600 R: Q = (600 - T) pi (d / 12) L U Btu/h. A small U warms the
    // water by Q / (W cp), cp 1 Btu/(lb F); a large one would carry it past 600 R and ends there.
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    setWaterLine();
    uspec[44] = 1.0f;
    uspec[45] = 600.0f;
    vq4::pipe();
    const double Q = (600.0 - Water60F) * ref::Pi * (InsideDiameter2in / 12.0) * 100.0 * 1.0;
    EXPECT_NEAR(sout->temp[0] - Water60F, Q / uspec[27], 0.05 * Q / uspec[27]);
    uspec[44] = 1e5f;
    vq4::pipe();
    EXPECT_FLOAT_EQ(sout->temp[0], 600.0f);

    // Sizing with a schedule stores the nominal size it selected from the schedule table.
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    setWaterLine();
    uspec[3] = 0;
    uspec[9] = 1;
    vq4::pipe();
    EXPECT_GT(uspec[3], 0.0f);
    const float nominal = uspec[3];
    EXPECT_EQ(nominal, std::round(nominal * 8.0f) / 8.0f) << "a tabulated nominal size";
    // Rating with a positive size leaves it.
    uspec[9] = 0;
    uspec[3] = 3;
    vq4::pipe();
    EXPECT_EQ(uspec[3], 3.0f);
}

TEST_F(PreviousPipe, InletPressureAndFlowForAGivenOutletPressure)
{
    // Mode 4: the inlet pressure for an outlet at 90 psia (an inlet below it is raised first).
    setInlet(WaterMoles, Water60F, 50.0, 0.0);
    setWaterLine();
    uspec[9] = 4;
    sout->pres[0] = 90.0f;
    sout->temp[0] = float(Water60F);
    sout->defined[0] = 1;
    vq4::pipe();
    EXPECT_NEAR(uspec[22], 90.0, 0.001 * 90.0 * 2);
    EXPECT_NEAR(sinp->pres[0], 90.0 + uspec[19], 0.2);
    EXPECT_EQ(sinp->pres_spec[0], -2);

    // Mode 5: the flow that drops 100 psia to 95 psia; the drop of that flow is Darcy's.
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    uspec[9] = 5;
    uspec[0] = 0.0f;
    sout->pres[0] = 95.0f;
    vq4::pipe();
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_NEAR(uspec[22], 95.0, 0.002 * 95.0);
    EXPECT_NEAR(darcyOfResults(InsideDiameter2in, 100.0), 5.0, 0.03 * 5.0);
    EXPECT_EQ(sinp->defined[0], 1);
    EXPECT_EQ(sout->defined[0], 1);

    // Mode 5 without an outlet pressure anywhere: no pass.
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    sout->pres[0] = 0.0f;
    uspec[22] = 0.0f;
    uspec[19] = -1.0f;
    vq4::pipe();
    EXPECT_EQ(uspec[19], -1.0f);
}

TEST_F(PreviousPipe, TheNeighbourhood)
{
    // No flow: only the alternative sizes' results are cleared.
    setInlet(0.0, Water60F, 100.0, 0.0);
    setWaterLine();
    for (int n = 36; n <= 43; ++n)
        uspec[n] = 7.0f;
    uspec[22] = 123.0f;
    vq4::pipe();
    for (int n = 36; n <= 43; ++n)
        EXPECT_EQ(uspec[n], 0.0f) << n;
    EXPECT_EQ(uspec[22], 123.0f);

    // A length that is not positive is 100 ft.
    setInlet(WaterMoles, Water60F, 100.0, 0.0);
    vq4::pipe();
    const float at100 = uspec[19];
    uspec[5] = 0;
    vq4::pipe();
    EXPECT_FLOAT_EQ(uspec[19], at100);

    // Outside a pass (no slot buffers) the unit does nothing.
    tav::freeSlotBuffers();
    vq4::pipe();
    tav::allocateSlotBuffers();
    sinp->id[0] = 1;
    sout->id[0] = 2;
    setInlet(WaterMoles, Water60F, 100.0, 0.0);

    // A drop larger than the inlet pressure: the pass's outlet pressure is 1e-8 psia.
    uspec[3] = 0.5f;
    uspec[5] = 5000;
    vq4::pipe();
    EXPECT_FLOAT_EQ(uspec[22], 1e-8f);
    EXPECT_TRUE(std::isfinite(sout->pres[0]));
    EXPECT_NE(uspec[0], 0.0f);
}

TEST_F(PreviousPipe, AgreesWithThisEnginesPipeButInTheLaminarTurbulentBlend)
{
    // The same working set through both units: a turbulent water line agrees.
    auto both = [](double moles) {
        std::pair<float, float> drops;
        setInlet(moles, Water60F, 100.0, 0.0);
        setWaterLine();
        ::pipe();
        drops.first = uspec[19];
        setInlet(moles, Water60F, 100.0, 0.0);
        setWaterLine();
        vq4::pipe();
        drops.second = uspec[19];
        return drops;
    };
    const auto turbulent = both(WaterMoles);
    EXPECT_NEAR(turbulent.second, turbulent.first, 0.005 * turbulent.first);
    // At a 61st of the flow the Reynolds number is about 2200: this engine blends the laminar
    // and the turbulent friction factor up to 2500, the previous engine takes the turbulent one.
    const auto transition = both(WaterMoles / 61.0);
    EXPECT_GT(uspec[13], 2000.0f);
    EXPECT_LT(uspec[13], 2500.0f);
    EXPECT_GT(transition.second, 1.1f * transition.first);
}

TEST(PreviousPipeGas, IsothermalMethaneLineAgreesWithTheIsothermalFlowEquation)
{
    PipeJob job({JobFixture::componentId("74-82-8")});
    const double W = 20000.0, T = 520.0, P1 = 500.0, L = 5000.0;
    const double D = 4.500 - 2 * 0.237; // 4 in schedule 40
    setInlet(W / 16.043, T, P1, 1.0);
    uspec[2] = 1;
    uspec[3] = 4;
    uspec[4] = 40;
    uspec[5] = float(L);
    uspec[6] = 0.00015f;
    vq4::pipe();
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_NEAR(uspec[26], W, 0.001 * W);
    // Methane at 500 psia and 520 R: Z about 0.93, rho = P M / (Z R T) = 1.55 lb/ft3.
    EXPECT_NEAR(uspec[28], 500.0 * 16.043 / (0.93 * 10.73 * 520.0), 0.03 * 1.55);
    const double P2 = ref::isothermalOutlet(P1, uspec[26], uspec[14], L, D, uspec[28]);
    EXPECT_NEAR(uspec[22], P2, 0.003 * (P1 - P2));
    // The friction factor of the line is Colebrook's at its Reynolds number.
    const double f = ref::colebrook(uspec[12], 0.00015 / (D / 12.0));
    EXPECT_NEAR(uspec[14], f, 0.02 * f);
    // Isothermal: the outlet keeps the inlet temperature and is all vapour.
    EXPECT_FLOAT_EQ(sout->temp[0], float(T));
    EXPECT_EQ(sout->vfrac[0], 1.0f);
    EXPECT_NEAR(sout->pres[0], uspec[22], 1e-3);

    // The phases taken from the unit's parameters (25 = 1): a gas line whose inlet has no
    // pressure is evaluated from 100 psia.
    const float rho = uspec[28], mu = uspec[30];
    setInlet(W / 16.043, T, P1, 1.0);
    sinp->pres[0] = 0.0f;
    uspec[25] = 1;
    uspec[26] = float(W / 5.0);
    uspec[27] = 0.0f;
    uspec[28] = rho / 5.0f;
    uspec[30] = mu;
    vq4::pipe();
    const double P2at100 = ref::isothermalOutlet(100.0, W / 5.0, uspec[14], L, D, rho / 5.0);
    EXPECT_NEAR(uspec[22], P2at100, 0.003 * (100.0 - P2at100));
    EXPECT_LT(uspec[22], 100.0f);
}

} // namespace
