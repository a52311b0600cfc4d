// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Binary diffusivities against the worked examples of B. E. Poling, J. M. Prausnitz and
/// J. P. O'Connell, The Properties of Gases and Liquids, 5th ed., McGraw-Hill 2001, chapter 11
/// (Wilke-Lee for a gas pair, Wilke-Chang for a solute in water) and against measured values, in
/// jobs loaded as a user's job is.
#include "engine/props/Diffusivity.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ModelDataTables.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double Cm2 = 1e-4; // m2/s per cm2/s

// Example 11-3: allyl chloride (AC) in air at 298 K and 1 bar. Air: sigma = 3.62 A,
// eps/k = 97 K; AC: Tb = 318.3 K, Vb = 87.5 cm3/mol, so sigma = 1.18 Vb^(1/3) = 5.24 A and
// eps/k = 1.15 Tb = 366 K; M_AB = 42.0, T* = 1.58, Omega_D = 1.18, D_AB = 0.10 cm2/s (measured
// 0.098 cm2/s).
TEST(Diffusivity, WilkeLeeGasPairMatchesTheWorkedExample)
{
    tav::test::ThermoTestJob job;
    const short air = job.add(475, 132.5, 3.77e6, 0.0);
    const short ac = job.add(9001, 514.0, 4.76e6, 0.13);
    const short third = job.add(46, 126.2, 3.3958e6, 0.037);
    job.rec(air).mw = 28.97f;
    job.rec(ac).mw = 76.53f;
    job.rec(third).mw = 28.01f;
    std::vector<float> ed = {97.0f, 1.15f * 318.3f, 71.4f};
    std::vector<float> qd = {3.62f, static_cast<float>(1.18 * std::cbrt(87.5)), 3.798f};
    Ed = ed.data();
    Qd = qd.data();
    std::vector<double> D(9, -1.0);
    G_Diff(298.0 * 1.8, 14.5038, D.data());
    EXPECT_NEAR(D[0 * 3 + 1], 0.10 * Cm2, 0.02 * 0.10 * Cm2);
    EXPECT_NEAR(D[1 * 3 + 0], 0.098 * Cm2, 0.05 * 0.098 * Cm2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(D[static_cast<size_t>(i * 3 + i)], -1.0); // the diagonal is not written
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(D[static_cast<size_t>(i * 3 + j)], D[static_cast<size_t>(j * 3 + i)]);
    }
    // D ~ 1/P: twice the pressure halves it.
    std::vector<double> D2(9, -1.0);
    G_Diff(298.0 * 1.8, 2.0 * 14.5038, D2.data());
    EXPECT_NEAR(D2[1], 0.5 * D[1], 1e-12);
    // One component: nothing is written.
    Ed = Qd = nullptr;
}

TEST(Diffusivity, OneComponentWritesNothing)
{
    tav::test::ThermoTestJob job;
    job.add(475, 132.5, 3.77e6, 0.0);
    job.rec(0).mw = 28.97f;
    float e = 97.0f, q = 3.62f;
    Ed = &e;
    Qd = &q;
    double D = -1.0;
    G_Diff(540.0, 14.7, &D);
    EXPECT_EQ(D, -1.0);
    Ed = Qd = nullptr;
}

class DiffusivityJob : public testing::Test
{
protected:
    void load(const std::vector<short>& ids)
    {
        job.writeJob(ids, {});
        job.load();
    }
    void TearDown() override
    {
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    }
    tav::test::JobFixture job;
};

// Water vapour in air at 1 atm: R. A. Bolz and G. L. Tuve's fit of the measurements,
// D = 1.87e-10 T^2.072 / p m2/s (T in K, p in atm, 280 to 450 K), as given by Marrero and Mason,
// J. Phys. Chem. Ref. Data 1 (1972) 3: 0.250 cm2/s at 298.15 K and 0.290 cm2/s at 320 K.
// Wilke-Lee with the Lennard-Jones parameters estimated from the normal boiling point and molar
// volume is known to fall 10 to 15 % short for a polar molecule like water; held to 15 %.
TEST_F(DiffusivityJob, WaterVapourInAirMatchesTheMeasurements)
{
    load({62, 475});
    for (double TK : {298.15, 320.0}) {
        std::vector<double> D(4, 0.0);
        G_Diff(TK * 1.8, 14.695949, D.data());
        const double measured = 1.87e-10 * std::pow(TK, 2.072);
        EXPECT_NEAR(D[1], measured, 0.15 * measured) << TK;
        EXPECT_EQ(D[1], D[2]);
    }
}

// Example 11-5: ethylbenzene infinitely dilute in water at 293 K, with mu(water) = 1.0 cP and
// Vb(ethylbenzene) = 140 cm3/mol: D = 7.4e-8 (phi 18)^0.5 293 / (1.0 x 140^0.6) cm2/s, which is
// 0.77e-5 cm2/s with the book's phi = 2.6 and 0.77e-5 x sqrt(2.26 / 2.6) = 0.718e-5 cm2/s with the
// association factor 2.26 of water used here (Hayduk and Laudie); measured 0.81e-5 cm2/s. The
// job's own water viscosity and ethylbenzene molar volume are within a few per cent of the
// book's, so the job is held to 5 % of the worked value and 15 % of the measurement.
TEST_F(DiffusivityJob, WilkeChangSoluteInWaterMatchesTheWorkedExample)
{
    load({62, 126});
    std::vector<float> x = {5.0f, 0.0f}; // pure water: ethylbenzene at infinite dilution
    std::vector<double> D(4, -1.0);
    L_Diff(293.0 * 1.8, 14.695949, x.data(), D.data());
    const double worked = 0.77e-5 * std::sqrt(2.26 / 2.6) * Cm2;
    EXPECT_NEAR(D[1 * 2 + 0], worked, 0.05 * worked);
    EXPECT_NEAR(D[1 * 2 + 0], 0.81e-5 * Cm2, 0.15 * 0.81e-5 * Cm2);
    // At these end compositions the Vignes rule gives both entries the dilute value.
    EXPECT_NEAR(D[0 * 2 + 1], D[1 * 2 + 0], 1e-9 * D[1 * 2 + 0]);
    EXPECT_EQ(D[0], -1.0);
    EXPECT_EQ(D[3], -1.0);

    // The other end: water infinitely dilute in ethylbenzene, a solvent without association.
    std::vector<float> other = {0.0f, 2.0f};
    std::vector<double> E(4, -1.0);
    L_Diff(293.0 * 1.8, 14.695949, other.data(), E.data());
    // In between, the Vignes rule: D = D_eb,w^(x_w) D_w,eb^(x_eb).
    std::vector<float> half = {0.3f, 0.7f};
    std::vector<double> H(4, -1.0);
    L_Diff(293.0 * 1.8, 14.695949, half.data(), H.data());
    // (the fractions are single precision)
    EXPECT_NEAR(H[1], std::pow(D[2], 0.3) * std::pow(E[1], 0.7), 1e-6 * H[1]);
    EXPECT_NEAR(H[2], H[1], 1e-9 * H[1]);
    EXPECT_GT(E[1], 0.0);
}

} // namespace
