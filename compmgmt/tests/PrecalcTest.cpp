// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The per-job pre-calculation: positions of special components, the ideal-gas enthalpy
/// reference, the Grayson-Streed work record and the defaults of the model parameters.
#include "compmgmt/precalc.h"

#include "engine/SimState.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/GraysonStreed.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PrecalcJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetThermoState();
        tav::resetJobComponents();
        // Benzene (id 40) and water (id 62): Tc [R], Pc [psia], omega, heat-capacity polynomial
        // (ChemSep 8.32, J/(kmol K) / 4184), hf [Btu/lbmol].
        add(40, 1011.69f, 709.96f, 0.209f, {29525, -51.417, 1.1944, -0.0016468, 6.8461e-07},
            35700.0f);
        add(62, 1164.85f, 3200.1f, 0.344f,
            {33444.62, -5.799206, 0.0251681, -1.43103e-05, 2.76249e-09}, -103968.0f);
        cmp[0]->lvc = 0.0f;
        cmp[0]->mw = 78.11f;
        cmp[0]->sg = 0.8844f;
        cmp[0]->tb = 635.8f;
    }
    void TearDown() override
    {
        free_cpdata();
        nc = 0;
        tav::resetThermoState();
        tav::resetJobComponents();
    }

    void add(short id, float tc, float pc, float omega, std::initializer_list<double> cp, float hf)
    {
        const short p = nc;
        cmp[p] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
        chc[p] = static_cast<CHEMC_RECORD*>(dmalloc(sizeof(CHEMC_RECORD)));
        chd[p] = static_cast<COMP_MISC*>(dmalloc(sizeof(COMP_MISC)));
        cmp[p]->tc = tc;
        cmp[p]->pc = pc;
        cmp[p]->omega = omega;
        cmp[p]->hf = hf;
        int k = 0;
        for (double c : cp)
            cmp[p]->ighc[k++] = static_cast<float>(c / 4184.0);
        idcom[p] = id;
        nc = static_cast<short>(p + 1);
    }
};

TEST_F(PrecalcJob, FillsPositionsReferenceAndGraysonStreedRecord)
{
    precalc();
    EXPECT_EQ(posit.p62, 1);
    EXPECT_EQ(posit.p1, -1);
    EXPECT_EQ(cmp[0]->p43, 0.209f);
    EXPECT_EQ(cmp[0]->solpar, 7.5f);
    // Watson factor tb^(1/3) / sg = 635.8^0.3333 / 0.8844.
    EXPECT_NEAR(cmp[0]->watsonk, std::pow(635.8, 0.3333) / 0.8844, 1e-4);
    // Regular-solution volume from mw / sg when the liquid volume constant is missing.
    EXPECT_NEAR(gs_ptr->vl[0], 78.11 / 0.8844, 1e-3);
    EXPECT_NEAR(gs_ptr->b[1], 0.0867 * 1164.85 / 3200.1, 1e-7);

    // At the reference temperature the ideal-gas enthalpy of each pure component is its heat of
    // formation.
    for (short i = 0; i < 2; ++i) {
        float x[2] = {0.0f, 0.0f};
        x[i] = 1.0f;
        float h = 0.0f;
        hideal(x, 536.67, &h);
        EXPECT_NEAR(h, cmp[i]->hf, 0.02);
    }

    // With the work record in place the Grayson-Streed model runs through the dispatcher.
    modek = 2;
    float y[2] = {0.6f, 0.4f}, xl[2] = {0.6f, 0.4f}, K[2] = {}, Kref[2] = {};
    MDL_KVL(y, xl, 700.0, 100.0, K, nullptr);
    kgscs(y, xl, 700.0, 100.0, Kref);
    EXPECT_FLOAT_EQ(K[0], Kref[0]);
    EXPECT_GT(K[0], 0.0f);
    modek = 0;
}

} // namespace

namespace {

TEST_F(PrecalcJob, CubicConstantsFollowTheJobsModel)
{
    // Water: Tc 1164.85 R, Pc 3200.1 psia, omega 0.344. Peng-Robinson (1976) constants by hand.
    modek = 9;
    precalc();
    ASSERT_NE(srk_ptr, nullptr);
    ASSERT_NE(bip_ptr, nullptr);
    const double w = 0.344;
    EXPECT_NEAR(srk_ptr->kappa[1], 0.37464 + 1.54226 * w - 0.26992 * w * w, 1e-6);
    EXPECT_NEAR(srk_ptr->covol[1], 0.077796 * 10.731 * 1164.85 / 3200.1, 1e-6);
    EXPECT_NEAR(srk_ptr->sqrt_ac[1], std::sqrt(0.457235 / 3200.1) * 10.731 * 1164.85, 1e-3);
    EXPECT_NEAR(srk_ptr->sqrt_tc[1], std::sqrt(1164.85), 1e-4);
    // No interaction parameters loaded: a_ij = sqrt(a_i a_j).
    EXPECT_NEAR(bip_ptr[0 * 2 + 1], srk_ptr->sqrt_ac[0] * srk_ptr->sqrt_ac[1], 1e-2);
    // SRK (Soave 1972) for the default model.
    modek = 3;
    precalc();
    EXPECT_NEAR(srk_ptr->kappa[1], 0.48 + 1.574 * w - 0.176 * w * w, 1e-6);
    EXPECT_NEAR(srk_ptr->covol[1], 0.08664 * 10.731 * 1164.85 / 3200.1, 1e-6);
}

} // namespace
