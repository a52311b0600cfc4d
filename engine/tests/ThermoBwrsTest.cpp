// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// BWRS equation of state: the truncated form that is an exact second-virial equation, the
/// ideal-gas limit, and the consistency of its compressibility, fugacity, enthalpy and entropy
/// expressions with each other.
#include "CubicTestSetup.h"
#include "ThermoTestJob.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/CubicEos.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A methane-like parameter set in psia, R, ft3/lbmol (the order of magnitude of light
/// hydrocarbons; the identities below hold for any set).
CBWRS methaneLike()
{
    CBWRS c {};
    c.B0 = 0.72f;
    c.sqrtA0 = std::sqrt(7500.0f);
    c.sqrtC0 = std::sqrt(2.7e8f);
    c.sqrtD0 = std::sqrt(1.1e10f);
    c.sqrtE0 = std::sqrt(3.0e10f);
    c.cbrtA = std::cbrt(2600.0f);
    c.cbrtB = std::cbrt(0.93f);
    c.cbrtC = std::cbrt(4.4e8f);
    c.cbrtD = std::cbrt(4.7e4f);
    c.cbrtAlpha = std::cbrt(0.47f);
    c.sqrtGamma = std::sqrt(1.49f);
    return c;
}

class BwrsPure : public testing::Test
{
protected:
    void SetUp() override
    {
        m = m_job.add(2, 190.56, 45.99e5, 0.011);
        c_bwrs[m] = new CBWRS(methaneLike());
        m_cubic.fill(false); // the SRK liquid root starts the liquid iteration
        ihf = -1;
    }
    void TearDown() override
    {
        delete c_bwrs[m];
        c_bwrs[m] = nullptr;
    }

    double Z(double T, double P, short phase = 1)
    {
        float x[1] = {1.0f}, z = 0.0f;
        short err = 0;
        Calc_Z_BWRS(x, T, P, phase, &z, &err);
        EXPECT_EQ(err, 0);
        return z;
    }

    tav::test::ThermoTestJob m_job;
    tav::test::CubicTestSetup m_cubic;
    short m = 0;
};

// With only B0 and A0 the equation is P = 10.73 T rho + (B0 R T - A0) rho^2: with
// rho = P/(Z R T), Z solves (10.73/R) Z + (B0 R T - A0) P/(R T)^2 = Z^2, i.e. by hand
// Z = [k + sqrt(k^2 + 4 q)]/2 with k = 10.73/10.731, q = (B0 R T - A0) P / (R T)^2.
TEST_F(BwrsPure, TruncatedFormIsSecondVirialEquation)
{
    CBWRS c {};
    c.B0 = 0.5f;
    c.sqrtA0 = 100.0f; // A0 = 1e4
    *c_bwrs[m] = c;
    const double T = 500.0, P = 300.0, R = 10.731;
    const double k = 10.73 / R, q = (0.5 * R * T - 1e4) * P / ((R * T) * (R * T));
    EXPECT_NEAR(Z(T, P), (k + std::sqrt(k * k + 4.0 * q)) / 2.0, 1e-6);
}

TEST_F(BwrsPure, ThinHotGasTendsToTheRatioOfGasConstants)
{
    // Z tends to 10.73/10.731 rather than 1: the ideal term uses 10.73, the density 10.731.
    EXPECT_NEAR(Z(2000.0, 1.0), 10.73 / 10.731, 3e-5);
}

// ln phi = H^R/(R T) - S^R/R for a pure fluid, and H^R = -R T^2 (d ln phi / dT)_P.
TEST_F(BwrsPure, FugacityEnthalpyEntropyAreConsistent)
{
    float x[1] = {1.0f};
    for (const auto& [T, P] : {std::pair {450.0, 1000.0}, std::pair {600.0, 2500.0}}) {
        float lnphi[1] = {};
        short err = 0;
        lnfugBWRS(x, T, P, 1, lnphi, &err);
        ASSERT_EQ(err, 0);
        double h = 0.0, hLow = 0.0;
        float s = 0.0f, sLow = 0.0f;
        h_BWRS(x, T, P, 1, &h);
        h_BWRS(x, T, 1e-4, 1, &hLow); // ideal gas at T
        s_BWRS(x, T, P, 1, &s);
        s_BWRS(x, T, 1e-4, 1, &sLow);
        const double hr = (h - hLow) / (1.987 * T);
        // S^R/R = S(T, P)/R - [S(T, P0)/R - ln(P/P0)] with P0 the near-ideal state
        const double sr = s / 1.987 - (sLow / 1.987 - std::log(P / 1e-4));
        EXPECT_NEAR(lnphi[0], hr - sr, 2e-3) << T << " R, " << P << " psia";
        float up[1] = {}, dn[1] = {};
        lnfugBWRS(x, T + 0.5, P, 1, up, &err);
        lnfugBWRS(x, T - 0.5, P, 1, dn, &err);
        const double hrFromPhi = -T * (static_cast<double>(up[0]) - dn[0]);
        EXPECT_NEAR(hr, hrFromPhi, 0.01 * std::fabs(hr) + 2e-3) << T << " R, " << P << " psia";
    }
}

// Methane with the generalised parameters (Tc 190.56 K, critical density 10.139 mol/L,
// w 0.011): B = (Z - 1) R T / P in the low-pressure limit against the measured second virial
// coefficients (Dymond and Smith, The Virial Coefficients of Pure Gases and Mixtures, 1980):
// -105 cm3/mol at 200 K, -42 cm3/mol at 300 K; the correlation holds them within 5 cm3/mol.
TEST_F(BwrsPure, GeneralisedMethaneSecondVirialCoefficient)
{
    m_job.rec(m).vc = static_cast<float>(16.0185 / 10.139); // ft3/lbmol
    bwrsGeneralized(m, c_bwrs[m]);
    for (const auto& [tK, bRef] : {std::pair {200.0, -105.0}, std::pair {300.0, -42.0}}) {
        const double T = tK * 1.8, p = 1.0;
        const double z = Z(T, p) * 10.731 / 10.73; // the ideal term uses 10.73
        const double bFt3 = (z - 1.0) * 10.731 * T / p;
        EXPECT_NEAR(bFt3 / 16.0185 * 1000.0, bRef, 5.0) << tK << " K";
    }
}

TEST_F(BwrsPure, SupercriticalLiquidRootReportsFailure)
{
    // Far above the critical temperature the liquid iteration around the SRK liquid root finds
    // no root: error 2, upon which the K dispatcher takes the Grayson-Streed K-values.
    float x[1] = {1.0f}, K[1] = {};
    short err = 0;
    k_BWRS(x, x, 540.0, 500.0, K, &err);
    EXPECT_EQ(err, 2);
}

} // namespace
