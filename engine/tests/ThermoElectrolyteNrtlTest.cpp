// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte NRTL model for aqueous sodium chloride at 25 C: the mean activity and osmotic
/// coefficients with the NaCl parameters of C.-C. Chen, H. I. Britt, J. F. Boston and L. B.
/// Evans, AIChE J. 28 (1982) 588 (tau(water, NaCl) = 8.885, tau(NaCl, water) = -4.549, alpha 0.2)
/// against the evaluated values of W. J. Hamer and Y.-C. Wu, J. Phys. Chem. Ref. Data 1 (1972)
/// 1047; the activity coefficients against the composition derivatives of the model's own excess
/// Gibbs energy (Gibbs-Duhem), the excess enthalpy against the Gibbs-Helmholtz relation, both
/// formulations alike for a 1:1 salt, and the frozen coefficients.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double T25 = 298.15 * 1.8;
constexpr double WaterMolesPerKg = 55.50837;

/// Water (component 0, species 0), Na+ and Cl- (species 1, 2) with Chen's NaCl parameters.
class ElectrolyteNrtlNaCl : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        for (int s = 0; s < 3; ++s) {
            std::memset(&ions[s], 0, sizeof(ION_DATA));
            ion_prop[s] = &ions[s];
        }
        ions[1].charge = 1.0f;
        ions[2].charge = -1.0f;
        nc = 1;
        nspecies = 3;
        pos_h2o = 0;
        comp_map[0] = 0;
        species_map[0] = 0;
        species_map[1] = species_map[2] = -1;
        id_species[0] = 1005;
        id_species[1] = 1021;
        id_species[2] = 1022;
        ehc[0] = nullptr;
        nsolid = 0;
        elec_simple = 0;
        elec_method = 3;
        nsolv = ncation = nanion = 1;
        nsc = 3;
        nanc = nans = 1;
        is_water = 0;
        ID_nsc = {1005, 1021, 1022};
        zc = {1.0};
        za = {1.0};
        rc = ra = {3e-10};
        TmmA = TmmB = {0.0};
        Alphamm = {0.2};
        TmcaA = {8.885};
        TcamA = {-4.549};
        TmcaB = TmcaC = TcamB = TcamC = {0.0};
        Alphacam = {0.2};
        TacacA = TacacB = TacacC = TcacaA = TcacaB = TcacaC = {0.0};
    }
    void TearDown() override
    {
        for (int s = 0; s < 3; ++s)
            ion_prop[s] = nullptr;
        tav::resetEngineJob();
    }
    /// Mean activity coefficient (molality scale) and osmotic coefficient at molality m.
    std::pair<double, double> nacl(double m, double T = T25)
    {
        double species[3] = {WaterMolesPerKg, m, m}, comp[1] = {WaterMolesPerKg};
        double mfrac[3] = {}, gs[1] = {}, gc[1] = {}, ga[1] = {};
        G_NRTL(species, comp, T, 14.696, mfrac, gs, gc, ga);
        const double gammaPm = std::sqrt(double(gam[1]) * gam[2]);
        const double phi = -std::log(double(gam[0])) / (0.0180153 * 2.0 * m);
        return {gammaPm, phi};
    }
    /// n G^ex / RT of the amounts n (water, Na+, Cl-) at T.
    double nGexRT(const double* n, double T = T25)
    {
        double species[3] = {n[0], n[1], n[2]}, comp[1] = {n[0]};
        double mfrac[3] = {}, G = 0.0, gid = 0.0;
        Excess_G(species, comp, T, 14.696, mfrac, &G, &gid);
        return G / 1.8 / (1.98719 * T / 1.8);
    }
    ION_DATA ions[3] {};
};

TEST_F(ElectrolyteNrtlNaCl, MeanActivityAndOsmoticCoefficientsFollowHamerAndWu)
{
    struct Row
    {
        double m, gamma, phi;
    };
    // Hamer and Wu, table of NaCl at 25 C.
    const Row rows[] = {{0.1, 0.778, 0.9324}, {0.5, 0.681, 0.9209}, {1.0, 0.657, 0.9355},
                        {2.0, 0.668, 0.9833}, {3.0, 0.714, 1.0453}, {4.0, 0.783, 1.1158},
                        {5.0, 0.874, 1.1916}, {6.0, 0.986, 1.2706}};
    // Chen et al. fitted their two parameters to the mean activity coefficients up to
    // saturation: the fit follows them within 2.5 % to 5 mol/kg and drifts to 4 % at 6 mol/kg,
    // and the osmotic coefficient, from the same Gibbs energy, as closely.
    for (const Row& r : rows) {
        const auto [gammaPm, phi] = nacl(r.m);
        const double tolerance = r.m > 5.5 ? 0.04 : 0.025;
        EXPECT_NEAR(gammaPm, r.gamma, tolerance * r.gamma) << r.m << " mol/kg";
        EXPECT_NEAR(phi, r.phi, tolerance * r.phi) << r.m << " mol/kg";
    }
    // At 0.001 mol/kg, where the long-range term alone counts: Hamer and Wu give 0.965.
    EXPECT_NEAR(nacl(0.001).first, 0.965, 0.002);
}

TEST_F(ElectrolyteNrtlNaCl, CoefficientsAreTheDerivativesOfTheExcessGibbsEnergy)
{
    for (const double m : {0.5, 3.0, 6.0}) {
        const double n[3] = {WaterMolesPerKg, m, m};
        double species[3] = {n[0], n[1], n[2]}, comp[1] = {n[0]};
        double mfrac[3] = {}, gs[1] = {}, gc[1] = {}, ga[1] = {};
        G_NRTL(species, comp, T25, 14.696, mfrac, gs, gc, ga);
        const double ln[3] = {std::log(gs[0]), std::log(gc[0]), std::log(ga[0])};
        for (int i = 0; i < 3; ++i) {
            const double h = 1e-5 * n[i];
            double up[3] = {n[0], n[1], n[2]}, down[3] = {n[0], n[1], n[2]};
            up[i] += h;
            down[i] -= h;
            const double derivative = (nGexRT(up) - nGexRT(down)) / (2.0 * h);
            EXPECT_NEAR(ln[i], derivative, 1e-5 + 1e-5 * std::fabs(ln[i]))
                << "species " << i << " at " << m << " mol/kg";
        }
        // Gibbs-Duhem: sum n d ln gamma = 0 along a change of the salt.
        double lnUp[3], lnDown[3];
        for (const double sign : {1.0, -1.0}) {
            double s2[3] = {n[0], n[1] * (1.0 + sign * 1e-4), n[2] * (1.0 + sign * 1e-4)};
            G_NRTL(s2, comp, T25, 14.696, mfrac, gs, gc, ga);
            double* out = sign > 0.0 ? lnUp : lnDown;
            out[0] = std::log(gs[0]);
            out[1] = std::log(gc[0]);
            out[2] = std::log(ga[0]);
        }
        double gd = 0.0, scale = 0.0;
        for (int i = 0; i < 3; ++i) {
            gd += n[i] * (lnUp[i] - lnDown[i]);
            scale += std::fabs(n[i] * (lnUp[i] - lnDown[i]));
        }
        EXPECT_LT(std::fabs(gd), 1e-4 * scale) << m << " mol/kg";
    }
}

TEST_F(ElectrolyteNrtlNaCl, ExcessEnthalpyFollowsGibbsHelmholtz)
{
    // A temperature-dependent pair of parameters, so that the short-range part changes with T
    // as well as the Debye-Hueckel constant.
    TmcaB = {150.0};
    TcamB = {-60.0};
    double species[3] = {WaterMolesPerKg, 4.0, 4.0}, comp[1] = {WaterMolesPerKg};
    double mfrac[3] = {}, H = 0.0;
    const double T = 330.0 * 1.8;
    Excess_H(species, comp, T, 14.696, mfrac, &H);
    // H = -T^2 d(G/T)/dT, by central differences of the excess Gibbs energy.
    const auto GoverT = [&](double t) {
        double s2[3] = {species[0], species[1], species[2]}, c2[1] = {comp[0]};
        double G = 0.0, gid = 0.0;
        Excess_G(s2, c2, t, 14.696, mfrac, &G, &gid);
        return G / t;
    };
    const double dT = 1.0;
    const double expected = -T * T * (GoverT(T + dT) - GoverT(T - dT)) / (2.0 * dT);
    EXPECT_NEAR(H, expected, 2e-3 * std::fabs(expected) + 1e-3);
    EXPECT_GT(std::fabs(H), 1.0);
}

TEST_F(ElectrolyteNrtlNaCl, BothFormulationsAgreeForAUnivalentSaltAndFrozenValuesStand)
{
    elec_method = 3;
    const auto newer = nacl(2.5);
    elec_method = 1;
    const auto older = nacl(2.5);
    EXPECT_NEAR(newer.first, older.first, 1e-12);
    EXPECT_NEAR(newer.second, older.second, 1e-12);

    // Frozen logarithms stand in for the model while the speciation holds them.
    S_Ln_ActM.assign(200, 0.0);
    S_Ln_ActC.assign(200, 0.0);
    S_Ln_ActA.assign(200, 0.0);
    S_Ln_ActC[0] = std::log(0.5);
    S_Ln_ActA[0] = std::log(0.8);
    elec_simple = 1;
    double species[3] = {WaterMolesPerKg, 1.0, 1.0}, comp[1] = {WaterMolesPerKg};
    double mfrac[3] = {}, gs[1] = {}, gc[1] = {}, ga[1] = {};
    G_NRTL(species, comp, T25, 14.696, mfrac, gs, gc, ga);
    elec_simple = 0;
    EXPECT_NEAR(gs[0], 1.0, 1e-12);
    EXPECT_NEAR(gc[0], 0.5, 1e-12);
    EXPECT_NEAR(ga[0], 0.8, 1e-12);
    const double xw = WaterMolesPerKg / (WaterMolesPerKg + 2.0);
    EXPECT_NEAR(mfrac[0], xw, 1e-12);
    EXPECT_NEAR(gam[1], xw * 0.5, 1e-6);

    // A water amount below 1e-5 is raised for the fractions and given back unchanged.
    double dry[3] = {0.0, 1.0, 1.0};
    G_NRTL(dry, comp, T25, 14.696, mfrac, gs, gc, ga);
    EXPECT_EQ(dry[0], 0.0);
    EXPECT_GT(mfrac[0], 0.0);
    for (double g : {gc[0], ga[0]}) {
        EXPECT_GE(g, 1e-5);
        EXPECT_LE(g, 1000.0);
    }
}

} // namespace
