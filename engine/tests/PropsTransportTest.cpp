// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The method switches and limits of the transport properties on components whose records are
/// filled from published constants, and the heating value and mean molecular weight of streams
/// without data.
#include "engine/props/HeatingValue.h"
#include "engine/props/TransportOptions.h"
#include "engine/props/TransportProps.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/ModelAvailability.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Methane: Tc 190.56 K, Pc 4.599 MPa, omega 0.011, M 16.043, Tb 111.66 K (Poling, Prausnitz and
// O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix A).
class TransportMethods : public testing::Test
{
protected:
    void SetUp() override
    {
        const short p = job.add(2, 190.56, 4.599e6, 0.011);
        job.rec(p).mw = 16.043f;
        job.rec(p).tb = float(111.66 * 1.8);
        job.rec(p).vc = float(98.6 / 62.425); // cm3/mol to ft3/lbmol
    }
    void TearDown() override
    {
        gvis_model = 0;
        dean_stiel = 1;
        vthc_pcorr = 2;
        tav::resetModelAvailability();
    }
    tav::test::ThermoTestJob job;
};

TEST_F(TransportMethods, CorrespondingStatesViscosityAboveFifteenReducedTemperature)
{
    // Without library coefficients, polar data or Lennard-Jones data: the corresponding-states
    // formula. At Tr = 16: N = 4.61 x 16^0.618 = 25.454 alone; xi = 190.56^0.16666 /
    // (16.043^0.5 x 45.389^0.6667) = 2.3979 / (4.00537 x 12.726) = 0.047042; mu = 541.1 uP.
    const double T = 16.0 * 190.56 * 1.8;
    const double N = 4.61 * std::pow(16.0, 0.618);
    const double xi =
        std::pow(190.56, 0.16666) / (std::sqrt(16.043) * std::pow(4.599e6 / 101325.0, 0.6667));
    EXPECT_NEAR(vigas(0, T, 14.696), N / xi, 0.002 * N / xi);
    // Below Tr 15 the exponential terms and the 0.1 join in.
    const double Tr = 2.0;
    const double N2 = 4.61 * std::pow(Tr, 0.618) - 2.04 * std::exp(-0.449 * Tr) +
                      1.94 * std::exp(-4.058 * Tr) + 0.1;
    EXPECT_NEAR(vigas(0, Tr * 190.56 * 1.8, 14.696), N2 / xi, 0.002 * N2 / xi);
    // Methane at 300 K: within 5 % of 111.9 uP (NIST Chemistry WebBook).
    EXPECT_NEAR(vigas(0, 540.0, 14.696), 111.9, 0.05 * 111.9);
}

TEST_F(TransportMethods, DenseGasCorrectionOnlyAboveItsPressureLine)
{
    float x[1] = {1.0f};
    const double T = 540.0; // Tr = 1.574: the correction starts at Pr = 0.18333 Tr - 0.1 = 0.1886
    const double Pc = 4.599e6 / 6894.757;
    const float low = gvisco(x, T, 0.18 * Pc);
    dean_stiel = 0;
    EXPECT_FLOAT_EQ(gvisco(x, T, 0.18 * Pc), low);
    const float plain = gvisco(x, T, 0.5 * Pc);
    dean_stiel = 1;
    EXPECT_GT(gvisco(x, T, 0.5 * Pc), plain * 1.01f);
    // Trace components count for nothing and an empty stream has no viscosity.
    float none[1] = {0.0f};
    EXPECT_EQ(gvisco(none, T, 14.696), 0.0f);
}

TEST_F(TransportMethods, MethaneConductivityPolynomialAndMixturePressureCorrection)
{
    // Methane (id 2) without library coefficients: k = 0.01667 + 4.358e-5 t + 1.335e-8 t^2,
    // t in F; at 80.33 F: 0.020257 Btu/(h ft F) = 35.06 mW/(m K) against 34.4 (NIST), 2 %.
    float x[1] = {1.0f};
    const double t = 540.0 - 459.67;
    const double k = 0.01667 + 4.358e-5 * t + 1.335e-8 * t * t;
    EXPECT_NEAR(vthc(x, 540.0, 14.696), k, 1e-6);
    // At 14.696 psia exactly the mixture correction does not apply; above it, it raises k.
    vthc_pcorr = 2;
    EXPECT_NEAR(vthc(x, 540.0, 14.696), k, 1e-6);
    EXPECT_GT(vthc(x, 540.0, 1000.0), k * 1.05);
    vthc_pcorr = 0;
    EXPECT_NEAR(vthc(x, 540.0, 1000.0), k, 1e-6);
}

TEST_F(TransportMethods, PropertiesRoutedToAPackageAreReportedNotMadeUp)
{
    float x[1] = {1.0f};
    COPPOption[CoVapourViscosity] = 1;
    EXPECT_EQ(gvisco(x, 540.0, 14.696), 0.0f);
    COPPOption[CoVapourViscosity] = 0;
    EXPECT_EQ(tav::unavailableModelCount(), 1);
    EXPECT_NE(tav::lastUnavailableModel().find("Vapour viscosity"), std::string::npos);
}

TEST_F(TransportMethods, HeatingValueAndMeanWeightOfStreamsWithoutData)
{
    float flows[1] = {2.0f};
    float gross = -1, net = -1;
    heating_value(flows, &gross, &net); // no heating values in the record
    EXPECT_EQ(gross, 0.0f);
    EXPECT_EQ(net, 0.0f);
    float empty[1] = {0.0f};
    gross = net = -1;
    heating_value(empty, &gross, &net);
    EXPECT_EQ(gross, 0.0f);
    EXPECT_EQ(net, 0.0f);
    EXPECT_EQ(avgmw(flows, 0.0), 0.0f);
    EXPECT_FLOAT_EQ(avgmw(flows, 4.0), 2.0f * 16.043f / 4.0f);
    float I = -1, pH = -1;
    ions_ph(flows, nullptr, 540.0, &I, &pH); // no electrolyte species
    EXPECT_EQ(I, 0.0f);
    EXPECT_EQ(pH, 0.0f);
}

} // namespace
