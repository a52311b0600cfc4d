// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy dispatchers: routing by model code, the common corrections and bounds,
/// and the report of models that this build does not contain.
#include "engine/SimState.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/GraysonStreed.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Propane and n-hexane with the Grayson-Streed work record filled as the pre-calculation does,
/// ideal-gas heat capacities of the ChemSep 8.32 library (DIPPR 100 / 4184) and critical volumes.
class DispatchJob : public testing::Test
{
protected:
    void SetUp() override
    {
        const short a = job.add(3, 369.83, 4248000, 0.152);
        const short b = job.add(10, 507.6, 3025000, 0.2927);
        const double vl[2] = {84.0, 131.6}, sol[2] = {6.4, 7.27}, vc[2] = {3.2, 5.92};
        const double cp[2][5] = {{31986, 42.662, 0.49978, -0.00065626, 2.56e-07},
                                 {44010, 89.66, 0.74, -0.00081, 3.1e-07}};
        for (short p : {a, b}) {
            CP_RECORD& r = job.rec(p);
            job.gs().sqa[p] = static_cast<float>(std::sqrt(0.4278 * std::pow(r.tc, 2.5) / r.pc));
            job.gs().b[p] = static_cast<float>(0.0867 * r.tc / r.pc);
            job.gs().vl[p] = static_cast<float>(vl[p]);
            r.solpar = static_cast<float>(sol[p]);
            r.vc = static_cast<float>(vc[p]);
            r.mw = p == 0 ? 44.097f : 86.178f;
            for (int k = 0; k < 5; ++k)
                r.ighc[k] = static_cast<float>(cp[p][k] / 4184.0);
        }
        modek = 2;
        modeh = 2;
        Esc_Calc = 0;
    }
    void TearDown() override
    {
        modek = 0;
        modeh = 0;
        Esc_Calc = 0;
    }

    tav::test::TempHome home;
    tav::test::ThermoTestJob job;
};

TEST_F(DispatchJob, GraysonStreedThroughDispatcherLeavesCompositionsUnchanged)
{
    float y[2] = {3.0f, 1.0f}, x[2] = {1.0f, 3.0f};
    float K[2] = {}, Kref[2] = {};
    MDL_KVL(y, x, 600.0, 100.0, K, nullptr);
    float yn[2] = {0.75f, 0.25f}, xn[2] = {0.25f, 0.75f};
    kgscs(yn, xn, 600.0, 100.0, Kref);
    EXPECT_FLOAT_EQ(K[0], Kref[0]);
    EXPECT_FLOAT_EQ(K[1], Kref[1]);
    EXPECT_EQ(y[0], 3.0f);
    EXPECT_EQ(x[1], 3.0f);
    EXPECT_EQ(KVL_WatFrac, 0.0f);
    EXPECT_EQ(nKvalCall, 1);
}

TEST_F(DispatchJob, SupercriticalLiquidAndSolidsAndBounds)
{
    // Far above the liquid's pseudo-critical temperature + 300 R every K is 1e15, bounded to 1e10;
    // a solid component ends at 1e-10.
    float y[2] = {0.5f, 0.5f}, x[2] = {0.5f, 0.5f}, K[2] = {};
    MDL_KVL(y, x, 2000.0, 100.0, K, nullptr);
    EXPECT_EQ(K[0], 1e10f);
    EXPECT_EQ(K[1], 1e10f);
    nsolid = 1;
    isolid[0] = 2;
    MDL_KVL(y, x, 2000.0, 100.0, K, nullptr);
    EXPECT_EQ(K[0], 1e10f);
    EXPECT_EQ(K[1], 1e-10f);
    // An empty liquid in the plain model gives the ideal K-values.
    nsolid = 0;
    float empty[2] = {0.0f, 0.0f}, Kid[2] = {};
    MDL_KVLX(y, empty, 600.0, 100.0, K);

    kideal(600.0, 100.0, Kid);
    EXPECT_EQ(K[0], Kid[0]);
    EXPECT_EQ(K[1], Kid[1]);
}

TEST_F(DispatchJob, ModelNotInThisBuildIsReportedAndStopsTheCalculation)
{
    modek = 18; // user-added K-values, with no user-added model library loaded
    float y[2] = {0.5f, 0.5f}, x[2] = {0.5f, 0.5f}, K[2] = {};
    MDL_KVL(y, x, 600.0, 100.0, K, nullptr);
    MDL_KVL(y, x, 600.0, 100.0, K, nullptr);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_NE(tav::lastUnavailableModel().find("user-added K-value model"), std::string::npos);
    EXPECT_EQ(tav::unavailableModelCount(), 2);
    const auto& lines = tav::headlessHost().messages();
    ASSERT_EQ(lines.size(), 1u); // one message window line per model, not one per call
    EXPECT_NE(lines[0].find("not available"), std::string::npos);
    EXPECT_NE(tav::headlessHost().statusText(0).find("user-added"), std::string::npos);

    Esc_Calc = 0;
    modeh = 11; // the user-added enthalpy model, without a user-added model library
    float f[2] = {1.0f, 1.0f}, h = 0.0f;
    enthalpy(f, 600.0, 100.0, 1, &h);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_NE(tav::lastUnavailableModel().find("user-added enthalpy model"), std::string::npos);
}

TEST_F(DispatchJob, RedlichKwongEnthalpyEntropyAndEmptyStreams)
{
    float f[2] = {2.0f, 1.0f}, h = -1.0f;
    const double H = enthalpy(f, 700.0, 50.0, 1, &h);
    EXPECT_EQ(static_cast<float>(H), h);
    float xn[2] = {2.0f / 3.0f, 1.0f / 3.0f};
    double hm1 = 0.0;
    hrk(xn, 700.0, 50.0, 1, &hm1);
    EXPECT_NEAR(H, 3.0 * hm1, 1e-4 * std::fabs(3.0 * hm1));
    // The vapour departure is negative and small at 50 psia: H lies a little below the ideal gas.
    float hid = 0.0f;
    hideal(xn, 700.0, &hid);
    EXPECT_LT(hm1, hid);
    EXPECT_GT(hm1, hid - 200.0);

    float zeroes[2] = {0.0f, 0.0f};
    h = 5.0f;
    EXPECT_EQ(enthalpy(zeroes, 700.0, 50.0, 0, &h), 0.0);
    EXPECT_EQ(h, 0.0f);
    modeh = 9; // no enthalpy
    EXPECT_EQ(enthalpy(f, 700.0, 50.0, 1, &h), 0.0);
    modeh = 2;

    // Vapour compressibility: Redlich-Kwong root; density P M / (Z 10.73 T).
    float Z = 0.0f, rho = 0.0f;
    short err = 0;
    zfactor(f, 700.0, 50.0, 1, &Z, &err);
    EXPECT_GT(Z, 0.9f);
    EXPECT_LT(Z, 1.0f);
    vdense(f, 700.0, 50.0, &rho);
    const double M = (2.0 * 44.097 + 86.178) / 3.0;
    EXPECT_NEAR(rho, 50.0 * M / (Z * 10.73 * 700.0), 1e-5);
    EXPECT_EQ(Esc_Calc, 0);
}

// A component the job sets aside as a solid leaves the fluid's enthalpy and adds its own: at
// 536.67 R (77 F) that is its heat of formation, here n-hexane's -166.9 kJ/mol (NIST Chemistry
// WebBook, ideal gas) x 429.923 = -71,754 Btu/lbmol. The fluid is then 2 lbmol of propane alone,
// and the stream's amounts come back as they were.
TEST_F(DispatchJob, SolidSetAsideLeavesTheFluidAndAddsItsHeatOfFormation)
{
    job.rec(1).hf = -71754.0f;
    const double T = 536.67, P = 50.0;
    float propane[2] = {2.0f, 0.0f}, h = 0.0f;
    const double fluid = enthalpy(propane, T, P, 1, &h);
    float f[2] = {2.0f, 1.0f};
    const double mixed = enthalpy(f, T, P, 1, &h);
    nsolid = 1;
    isolid[0] = 2;
    const double H = enthalpy(f, T, P, 1, &h);
    EXPECT_EQ(f[0], 2.0f);
    EXPECT_EQ(f[1], 1.0f);
    float back[2] = {2.0f, 0.0f};
    const double alone = enthalpy(back, T, P, 1, &h);
    nsolid = 0;
    isolid[0] = 0;
    EXPECT_NEAR(H, fluid - 71754.0, 1e-6 * 71754.0);
    // A stream whose solid is absent has only the fluid's enthalpy, the same with or without the
    // job's solids; one without solids has the hexane in its fluid.
    EXPECT_EQ(alone, fluid);
    EXPECT_GT(std::fabs(mixed - H), 1000.0);
    EXPECT_EQ(Esc_Calc, 0);
}

TEST_F(DispatchJob, InternalEnergyFlagSubtractsPV)
{
    float f[2] = {0.4f, 0.6f}, h = 0.0f;
    const double H = enthalpy(f, 600.0, 200.0, 0, &h);
    SetInternalEnergyFlag(1);
    const double U = enthalpy(f, 600.0, 200.0, 0, &h);
    SetInternalEnergyFlag(0);
    float rho = 0.0f;
    ldense(f, 600.0, 200.0, &rho);
    const double m = 0.4 * 44.097 + 0.6 * 86.178;
    // 0.1852 Btu per psia ft3.
    EXPECT_NEAR(H - U, m * 200.0 * 0.1852 / rho, 1e-3 * (H - U));
}

TEST(WaterFugacity, VapourRichInWaterHasUnitCoefficient)
{
    float phi = 0.0f;
    wtrphi(700.0, 500.0, 0.9, &phi);
    EXPECT_EQ(phi, 1.0f);
    // Above 499.67 R, 600 R and 1000 psia: p = 1, t = 0.6;
    // phi = 0.27241 - 0.63282 + 0.27572 - 0.055139 + 0.0033055 + 1.383864 - 0.45126 - 0.142741
    //     = 0.653339.
    wtrphi(600.0, 1000.0, 0.1, &phi);
    EXPECT_NEAR(phi, 0.653339, 2e-6);
    // Below it, 480 R and 1000 psia: lp = 3, lt = log10(480 - 459.69) = 1.307710;
    // phi = 0.59139 - 0.091002 + 0.438453 - 0.59508 + 0.066367 + 0.252737 - 0.079494 = 0.583371.
    wtrphi(480.0, 1000.0, 0.1, &phi);
    EXPECT_NEAR(phi, 0.583371, 2e-6);
}

} // namespace
