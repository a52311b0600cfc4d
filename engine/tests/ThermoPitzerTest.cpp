// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pitzer activity coefficients of aqueous sodium chloride at 25 C against the evaluated
/// mean activity and osmotic coefficients of W. J. Hamer and Y.-C. Wu, J. Phys. Chem. Ref. Data 1
/// (1972) 1047, with Pitzer's published NaCl parameters; the temperature functions of beta0; the
/// bounds of the model.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobreset.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteLongRange.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Pitzer.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double PitzerT25 = 298.15 * 1.8;

/// Water, Na+ and Cl- (species 0, 1, 2) with NaCl's parameters of K. S. Pitzer and G. Mayorga,
/// J. Phys. Chem. 77 (1973) 2300: beta0 = 0.0765, beta1 = 0.2664, C_phi = 0.00127 kg2/mol2, so
/// C = C_phi / 2 = 0.000635 for the 1:1 pair.
class PitzerNaCl : public testing::Test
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
        nspecies = 3;
        pos_h2o = 0;
        elec_method = 0;
        xdamp = 1.0f;
        for (auto* v : {&b0, &b1, &b2, &c0, &b0a, &b0b, &b0c})
            v->assign(9, 0.0f);
        eq_form.assign(9, 0);
        p_tip.assign(27, 0.0f);
        pair(1, 2, 0.0765f, 0.2664f, 0.000635f);
    }
    void TearDown() override
    {
        for (int s = 0; s < 3; ++s)
            ion_prop[s] = nullptr;
        tav::resetEngineJob();
    }
    void pair(size_t i, size_t j, float beta0, float beta1, float c)
    {
        for (size_t e : {i * 3 + j, j * 3 + i}) {
            b0a[e] = beta0;
            b1[e] = beta1;
            c0[e] = c;
        }
    }
    /// Mean activity coefficient and osmotic coefficient at molality m.
    std::pair<double, double> nacl(double m, double T = PitzerT25)
    {
        get_tbip(T);
        double mol[3] = {1.0, m, m};
        float gam[3] = {};
        G_pitzer(mol, T, gam);
        const double gammaPm = std::sqrt(double(gam[1]) * gam[2]);
        const double phi = -std::log(double(gam[0])) / (0.0180153 * 2.0 * m);
        return {gammaPm, phi};
    }
    ION_DATA ions[3] {};
};

TEST_F(PitzerNaCl, MeanActivityAndOsmoticCoefficientsMatchHamerAndWu)
{
    struct Row
    {
        double m, gamma, phi;
    };
    // Hamer and Wu, table of NaCl at 25 C.
    const Row rows[] = {{0.1, 0.778, 0.9324}, {0.5, 0.681, 0.9209}, {1.0, 0.657, 0.9355},
                        {2.0, 0.668, 0.9833}, {3.0, 0.714, 1.0453}, {4.0, 0.783, 1.1158},
                        {5.0, 0.874, 1.1916}, {6.0, 0.986, 1.2706}};
    for (const Row& r : rows) {
        const auto [gammaPm, phi] = nacl(r.m);
        EXPECT_NEAR(gammaPm, r.gamma, 0.01 * r.gamma) << r.m << " mol/kg";
        EXPECT_NEAR(phi, r.phi, 0.01 * r.phi) << r.m << " mol/kg";
    }
    EXPECT_EQ(Pitzer_OR, 0);
}

// The electrolyte model's update of a speciated liquid: 1 mol/kg from 55.50837 lbmol of water and
// 1 lbmol of each ion gives the logarithms of the coefficients at 1 mol/kg.
TEST_F(PitzerNaCl, UpdateOfASpeciatedLiquidUsesItsMolalities)
{
    double amounts[3] = {2.0 * 55.50837, 2.0, 2.0};
    float lnGam[3] = {}, gam[3] = {};
    double mol[3] = {1.0, 1.0, 1.0};
    Update_Gamma(nullptr, amounts, PitzerT25, 14.7, nullptr, nullptr, nullptr, lnGam);
    G_pitzer(mol, PitzerT25, gam);
    for (int s = 0; s < 3; ++s)
        EXPECT_NEAR(lnGam[s], std::log(gam[s]), 1e-6) << s;
    EXPECT_NEAR(std::exp(0.5 * (lnGam[1] + lnGam[2])), 0.657, 0.01 * 0.657); // Hamer and Wu
    // Without water the liquid is taken as ideal.
    amounts[0] = 0.0;
    Update_Gamma(nullptr, amounts, PitzerT25, 14.7, nullptr, nullptr, nullptr, lnGam);
    for (float v : lnGam)
        EXPECT_EQ(v, 0.0f);
}

TEST_F(PitzerNaCl, NeutralSpeciesIdealMethodAndBounds)
{
    // A neutral solute (species 3 of four) with a salting-out parameter lambda against Na+ and
    // Cl-: ln gamma = 2 sum lambda m, the Setschenow form, and never below 0.1.
    nspecies = 4;
    ION_DATA neutral {};
    ion_prop[3] = &neutral;
    for (auto* v : {&b0, &b1, &b2, &c0, &b0a, &b0b, &b0c})
        v->assign(16, 0.0f);
    eq_form.assign(16, 0);
    p_tip.assign(64, 0.0f);
    auto set = [&](size_t i, size_t j, float a, float b = 0.0f, float c = 0.0f) {
        for (size_t e : {i * 4 + j, j * 4 + i}) {
            b0a[e] = a;
            b1[e] = b;
            c0[e] = c;
        }
    };
    set(1, 2, 0.0765f, 0.2664f, 0.000635f);
    set(3, 1, 0.05f);
    set(3, 2, 0.03f);
    get_tbip(PitzerT25);
    double mol[4] = {1.0, 2.0, 2.0, 0.01};
    float gam[4] = {};
    G_pitzer(mol, PitzerT25, gam);
    EXPECT_NEAR(gam[3], std::exp(2.0 * (0.05 * 2.0 + 0.03 * 2.0)), 1e-5);
    set(3, 1, -5.0f);
    get_tbip(PitzerT25);
    G_pitzer(mol, PitzerT25, gam);
    EXPECT_FLOAT_EQ(gam[3], 0.1f);

    // The ideal electrolyte method: every coefficient, water's included, is 1.
    elec_method = 2;
    G_pitzer(mol, PitzerT25, gam);
    for (float g : gam)
        EXPECT_EQ(g, 1.0f);
    ion_prop[3] = nullptr;
}

TEST_F(PitzerNaCl, IonicStrengthAboveTheCeilingIsScaledDown)
{
    // I = 200 with xdamp = 1: the ions are scaled by 0.95 until I <= 167, i.e. four times
    // (200 x 0.95^4 = 162.9), and give the coefficients of that solution; molalities above 20
    // are flagged.
    double mol[3] = {1.0, 200.0, 200.0};
    float gam[3] = {}, ref[3] = {};
    get_tbip(PitzerT25);
    G_pitzer(mol, PitzerT25, gam);
    EXPECT_EQ(Pitzer_OR, 1);
    const double scaled = 200.0 * std::pow(0.95, 4);
    double mol2[3] = {1.0, scaled, scaled};
    G_pitzer(mol2, PitzerT25, ref);
    for (int s = 0; s < 3; ++s)
        EXPECT_FLOAT_EQ(gam[s], ref[s]) << s;
    EXPECT_EQ(mol[1], 200.0); // the caller's molalities are not changed
}

TEST_F(PitzerNaCl, BetaZeroFollowsItsTemperatureFunction)
{
    const size_t e = 1 * 3 + 2;
    // Form 1: a + b t + c t^2; form 2: a + b / t; otherwise a; t in K, at least 480 R.
    eq_form[e] = 1;
    b0a[e] = 0.1f;
    b0b[e] = 2e-4f;
    b0c[e] = -1e-6f;
    get_tbip(360.0 * 1.8);
    EXPECT_NEAR(b0[e], 0.1 + 2e-4 * 360.0 - 1e-6 * 360.0 * 360.0, 1e-6);
    get_tbip(400.0);
    EXPECT_NEAR(b0[e], 0.1 + 2e-4 * (480.0 / 1.8) - 1e-6 * std::pow(480.0 / 1.8, 2), 1e-6);
    eq_form[e] = 2;
    b0b[e] = 30.0f;
    get_tbip(PitzerT25);
    EXPECT_NEAR(b0[e], 0.1 + 30.0 / 298.15, 1e-6);
    eq_form[e] = 7;
    get_tbip(PitzerT25);
    EXPECT_FLOAT_EQ(b0[e], 0.1f);
    // Only the Pitzer method uses them: another method leaves b0 alone.
    elec_method = 1;
    b0a[e] = 0.5f;
    get_tbip(PitzerT25);
    EXPECT_FLOAT_EQ(b0[e], 0.1f);
}

TEST_F(PitzerNaCl, NeutralPairsTakeTheMeanOfTheirOwnParameters)
{
    // Species 1 and 2 made neutral solutes.
    ions[1].charge = 0.0f;
    ions[2].charge = 0.0f;
    b0a[1 * 3 + 1] = 0.2f;
    b0a[2 * 3 + 2] = 0.4f;
    b0a[1 * 3 + 2] = b0a[2 * 3 + 1] = 9.0f;
    get_tbip(PitzerT25);
    EXPECT_FLOAT_EQ(b0[1 * 3 + 2], 0.3f);
    EXPECT_FLOAT_EQ(b0[2 * 3 + 1], 0.3f);
    // One self-parameter 0: the pair keeps its own value.
    b0a[2 * 3 + 2] = 0.0f;
    get_tbip(PitzerT25);
    EXPECT_FLOAT_EQ(b0[1 * 3 + 2], 9.0f);
}

// An electrolyte job of water with sodium chloride, loaded as the program loads it (its species
// list, reactions and its own Pitzer pair file with Pitzer and Mayorga's NaCl parameters, given
// as beta0, beta1 and C_phi): the loaded parameters give Hamer and Wu's coefficients at 1 and
// 6 mol/kg.
TEST(PitzerJob, SodiumChlorideJobMatchesHamerAndWu)
{
    tav::test::JobFixture job;
    job.writeJob({62}, {3});
    job.writeJobFile("CASE.SL", "1005\n1002\n1003\n1021\n1022\n1023\n");
    job.writeJobFile("CASE.ELE", "0 2 1\n1023\n"
                                 "3\n1005 -1\n1002 1\n1003 1\n"
                                 "3\n1023 -1\n1021 1\n1022 1\n"
                                 "140.932 -13445.9 -22.4773 0 0\n3.6285 0 0 0 0\n"
                                 "0\n0\n1\n0\n2\n");
    job.writeJobFile("CASE.PZ2", "1021 1022 1 0.0765 0 0 0.2664 0 0.00127\n");
    elec_method = 0;
    job.load();
    ASSERT_EQ(nspecies, 6);
    ASSERT_EQ(elec_method, 0);
    const auto pos = [](short id) { return CompPosition(id, id_species, nspecies); };
    const short w = pos(1005), na = pos(1021), cl = pos(1022);
    ASSERT_EQ(w, pos_h2o);
    struct Row
    {
        double m, gamma, phi;
    };
    for (const Row r : {Row {1.0, 0.657, 0.9355}, Row {6.0, 0.986, 1.2706}}) {
        get_tbip(PitzerT25);
        std::vector<double> mol(6, 0.0);
        mol[size_t(w)] = 1.0;
        mol[size_t(na)] = mol[size_t(cl)] = r.m;
        std::vector<float> gam(6, 0.0f);
        G_pitzer(mol.data(), PitzerT25, gam.data());
        const double gammaPm = std::sqrt(double(gam[size_t(na)]) * gam[size_t(cl)]);
        const double phi = -std::log(double(gam[size_t(w)])) / (0.0180153 * 2.0 * r.m);
        EXPECT_NEAR(gammaPm, r.gamma, 0.01 * r.gamma) << r.m;
        EXPECT_NEAR(phi, r.phi, 0.01 * r.phi) << r.m;
    }
}

} // namespace
