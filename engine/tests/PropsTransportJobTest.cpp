// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour viscosity, vapour thermal conductivity and surface tension of jobs written and loaded
/// as a user's job is (components from the system database, the job-start method options),
/// asked through the stream property calculator, against published reference formulations worked
/// out here: liquid methane, steam, n-hexane vapour, a natural gas under pressure and nitrogen
/// up to 3000 K.
#include "engine/props/StreamProperty.h"
#include "engine/props/TransportOptions.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr short Methane = 2, Ethane = 3, Propane = 4, Nitrogen = 46, Hexane = 53, Water = 62;
constexpr short VapDensity = 31, VapViscosity = 37, VapConductivity = 38, SurfaceTension = 54;
constexpr double WPerMKPerBtu = 1.730735; // W/(m K) per Btu/(h ft F)
constexpr double OneAtm = 14.695949;      // psia

class TransportJob : public testing::Test
{
protected:
    void load(const std::vector<short>& ids)
    {
        job.writeJob(ids, {});
        job.load();
    }
    float prop(std::vector<float> flows, double TK, double P, double vf, short code)
    {
        return Get_Stream_Property(flows.data(), TK * 1.8, P, vf, 0.0, code);
    }
    void TearDown() override
    {
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    }
    tav::test::JobFixture job;
};

// Liquid methane at 1 atm, at 100 K and at its normal boiling point 111.667 K. Published:
// A. Mulero, I. Cachadina and M. I. Parra, Recommended correlations for the surface tension of
// common fluids, J. Phys. Chem. Ref. Data 41, 043105 (2012), methane: Tc = 190.564 K,
// sigma = 0.03825 t^1.191 - 0.006024 t^5.422 - 0.0007065 t^0.6161 N/m with t = 1 - T/Tc, which
// gives 15.22 mN/m at 100 K and 12.92 mN/m at 111.667 K. The library surface tension equation
// is held to 3 %, the accuracy such fits have for a simple fluid away from the critical point.
TEST_F(TransportJob, LiquidMethaneSurfaceTensionMatchesTheRecommendedCorrelation)
{
    load({Methane});
    for (double TK : {100.0, 111.667}) {
        const double t = 1.0 - TK / 190.564;
        const double sigma = 1e3 * (0.03825 * std::pow(t, 1.191) - 0.006024 * std::pow(t, 5.422) -
                                    0.0007065 * std::pow(t, 0.6161));
        EXPECT_NEAR(prop({4.0f}, TK, OneAtm, 0.0, SurfaceTension), sigma, 0.03 * sigma) << TK;
    }
    // The same methane as a gas has no surface.
    EXPECT_EQ(prop({4.0f}, 300.0, OneAtm, 1.0, SurfaceTension), 0.0f);
}

// Steam at 1 psia, 400 K and 500 K, where the gas is dilute (reduced density below 2e-4). The
// published IAPS formulations of 1985 for the viscosity and the thermal conductivity of ordinary
// water substance give the dilute-gas values, with tau = 647.226 K / T:
//   eta0 = 55.071 uPa s x tau^-0.5 / (1 + 0.978197 tau + 0.579829 tau^2 - 0.202354 tau^3)
//        = 13.347 uPa s at 400 K, 17.294 uPa s at 500 K;
//   lambda0 = 0.4945 W/(m K) x tau^-0.5 / (1 + 6.978267 tau + 2.599096 tau^2 - 0.998254 tau^3)
//        = 26.148 mW/(m K) at 400 K, 35.559 mW/(m K) at 500 K;
// their density terms change these by under 0.1 % at this pressure. The library vapour equations
// of water are held to 2 % (viscosity) and 3 % (conductivity).
TEST_F(TransportJob, SteamViscosityAndConductivityMatchTheIapsFormulations)
{
    load({Water});
    for (double TK : {400.0, 500.0}) {
        const double tau = 647.226 / TK;
        const double eta0 =
            55.071 / std::sqrt(tau) /
            (1.0 + 0.978197 * tau + 0.579829 * tau * tau - 0.202354 * tau * tau * tau);
        const double lambda0 =
            0.4945 / std::sqrt(tau) /
            (1.0 + 6.978267 * tau + 2.599096 * tau * tau - 0.998254 * tau * tau * tau);
        EXPECT_NEAR(prop({1.0f}, TK, 1.0, 1.0, VapViscosity), eta0 * 1e-3, 0.02 * eta0 * 1e-3)
            << TK;
        EXPECT_NEAR(prop({1.0f}, TK, 1.0, 1.0, VapConductivity) * WPerMKPerBtu, lambda0,
                    0.03 * lambda0)
            << TK;
    }
}

// n-Hexane vapour at 400 K and 1 atm. Chapman-Enskog theory with the Lennard-Jones constants of
// n-hexane from viscosity data (R. A. Svehla, NASA TR R-132, 1962, as tabulated by Poling,
// Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix B: sigma =
// 5.949 A, eps/k = 399.3 K) and the collision integral of Neufeld, Janzen and Aziz:
// T* = 1.00175, Omega = 1.16145/T*^0.14874 + 0.52487/e^(0.77320 T*) + 2.16178/e^(2.43787 T*)
// = 1.5915, eta = 26.69 (M T)^0.5 / (sigma^2 Omega) = 88.0 uP = 8.80 uPa s; the theory holds
// to 3 % for non-polar gases, the tolerance here.
TEST_F(TransportJob, HexaneVapourViscosityMatchesChapmanEnskog)
{
    load({Hexane});
    const double TK = 400.0, Ts = TK / 399.3, sigma = 5.949;
    const double omega = 1.16145 / std::pow(Ts, 0.14874) + 0.52487 / std::exp(0.77320 * Ts) +
                         2.16178 / std::exp(2.43787 * Ts);
    const double eta = 26.69 * std::sqrt(86.177 * TK) / (sigma * sigma * omega) * 1e-4; // cP
    EXPECT_NEAR(eta, 8.80e-3, 0.005e-3);
    EXPECT_NEAR(prop({2.0f}, TK, OneAtm, 1.0, VapViscosity), eta, 0.03 * eta);
}

// Natural gas (90 % methane, 6 % ethane, 3 % propane, 1 % nitrogen, mole) at 100 F and 1000 and
// 2000 psia, where the dense-gas correction raises the viscosity by 15 and 40 %. The correlation
// of Lee, Gonzalez and Eakin (J. Petrol. Technol. 18, 997, 1966; known to 2-4 % for natural
// gases): mu = 1e-4 K exp(X rho^Y) cP with T in R and rho in g/cm3, K = (9.4 + 0.02 M) T^1.5 /
// (209 + 19 M + T), X = 3.5 + 986/T + 0.01 M, Y = 2.4 - 0.2 X; M = 17.846. The gas density is
// the job's own (its error of a few per cent moves mu by under 1 %). Tolerance 4 %.
TEST_F(TransportJob, NaturalGasViscosityUnderPressureMatchesLeeGonzalezEakin)
{
    load({Methane, Ethane, Propane, Nitrogen});
    const std::vector<float> gas {90.0f, 6.0f, 3.0f, 1.0f};
    const double TK = 559.67 / 1.8, T = 559.67, M = 17.846;
    const double K = (9.4 + 0.02 * M) * std::pow(T, 1.5) / (209.0 + 19.0 * M + T);
    const double X = 3.5 + 986.0 / T + 0.01 * M, Y = 2.4 - 0.2 * X;
    const double low = prop(gas, TK, OneAtm, 1.0, VapViscosity);
    for (double P : {1000.0, 2000.0}) {
        const double rho = prop(gas, TK, P, 1.0, VapDensity) / 62.428; // g/cm3
        ASSERT_GT(rho, 0.04) << P;
        const double mu = 1e-4 * K * std::exp(X * std::pow(rho, Y));
        const double got = prop(gas, TK, P, 1.0, VapViscosity);
        EXPECT_NEAR(got, mu, 0.04 * mu) << P;
        EXPECT_GT(got, 1.1 * low) << P;
    }
}

// The job's per-component pressure correction of the vapour conductivity (option 1) for methane
// at 300 K and nitrogen at 300 and 400 K, 1 atm to 30 MPa, against the dense-gas correction of
// L. I. Stiel and G. Thodos, AIChE J. 10, 26 (1964) (Poling, Prausnitz and O'Connell, The
// Properties of Gases and Liquids, 5th ed., eq. 10-5.1 to 10-5.3, errors of 10-20 %), worked here:
// (lambda - lambda0) Gamma Zc^5 = 1.22e-2 (e^(0.535 rho_r) - 1) below rho_r = 0.5, 1.14e-2
// (e^(0.67 rho_r) - 1.069) up to 2, in W/(m K), Gamma = 210 (Tc M^3 / Pc^4)^(1/6) (Pc in bar),
// rho_r = Vc rho with the job's own gas density. Constants (the same book, appendix A): methane
// Tc 190.56 K, Pc 45.99 bar, Vc 98.6 cm3/mol, Zc 0.286; nitrogen 126.20 K, 33.98 bar, 90.1
// cm3/mol, 0.289. lambda0: the published conductivities at 1 atm, methane 34.4 mW/(m K) at 300 K
// (NIST Chemistry WebBook), nitrogen 25.8 at 300 K and 32.3 at 400 K (CRC Handbook, Thermophysical
// Properties of Fluids). Held to 15 %. The correction is continuous where it sets in (a partial
// pressure of 50 psia) and the conductivity rises with the pressure.
TEST_F(TransportJob, VapourConductivityPressureCorrectionFollowsTheDenseGasCorrelation)
{
    struct Gas
    {
        short id;
        double TK, M, Tc, Pc, Vc, Zc, lambda0;
    };
    for (const Gas& g : {Gas {Methane, 300.0, 16.043, 190.56, 45.99, 98.6, 0.286, 0.0344},
                         Gas {Nitrogen, 300.0, 28.014, 126.20, 33.98, 90.1, 0.289, 0.0258},
                         Gas {Nitrogen, 400.0, 28.014, 126.20, 33.98, 90.1, 0.289, 0.0323}}) {
        SCOPED_TRACE(std::to_string(g.id) + " at " + std::to_string(g.TK) + " K");
        load({g.id});
        vthc_pcorr = 1;
        auto k = [&](double P) {
            return prop({1.0f}, g.TK, P, 1.0, VapConductivity) * WPerMKPerBtu;
        };
        EXPECT_NEAR(k(OneAtm), g.lambda0, 0.02 * g.lambda0);
        EXPECT_NEAR(k(50.1), k(49.9), 0.01 * k(49.9));
        const double gamma =
            210.0 * std::pow(g.Tc * g.M * g.M * g.M / std::pow(g.Pc, 4), 1.0 / 6.0);
        double last = k(OneAtm);
        for (double PMPa : {1.0, 2.0, 5.0, 10.0, 20.0, 30.0}) {
            const double P = PMPa * 145.0377;
            const double rhor =
                prop({1.0f}, g.TK, P, 1.0, VapDensity) * 16.018463 / g.M * g.Vc * 1e-3;
            ASSERT_LT(rhor, 2.0) << PMPa;
            const double excess = rhor < 0.5 ? 1.22e-2 * (std::exp(0.535 * rhor) - 1.0)
                                             : 1.14e-2 * (std::exp(0.67 * rhor) - 1.069);
            const double published = g.lambda0 + excess / (gamma * std::pow(g.Zc, 5));
            const double now = k(P);
            EXPECT_NEAR(now, published, 0.15 * published) << PMPa << " MPa";
            EXPECT_GT(now, last) << PMPa << " MPa";
            last = now;
        }
        vthc_pcorr = 2;
    }
}

// Nitrogen at 1 atm from 1000 to 2000 K with the estimated conductivity and the polynomial heat
// capacity: the heat-capacity polynomial is fitted to about 1500 K, and taken beyond it the
// conductivity fell to 80 mW/(m K) at 2000 K and to nothing at 2500 K. The published dilute-gas
// formulation of E. W. Lemmon and R. T. Jacobsen, Int. J. Thermophys. 25, 21 (2004), worked here:
//   eta0 = 0.0266958 sqrt(M T) / (sigma^2 Omega(T*)) uPa s, sigma = 0.3656 nm, T* = T / 98.94 K,
//   ln Omega = 0.431 - 0.4623 x + 0.08406 x^2 + 0.005341 x^3 - 0.00331 x^4, x = ln T*;
//   lambda0 = 1.511 eta0 + 2.117 tau^-1 - 3.332 tau^-0.7 mW/(m K), tau = 126.192 K / T,
// giving 65.35, 88.01 and 109.30 mW/(m K) (its density terms add under 0.1 % at 1 atm). The
// estimate is held to 8 %, and goes on rising past 2000 K.
TEST_F(TransportJob, NitrogenConductivityFollowsTheDiluteGasFormulationPastTheCpRange)
{
    load({Nitrogen});
    const short model = vthc_model, cp = CP_option;
    vthc_model = 1;
    CP_option = 0;
    const auto published = [](double T) {
        const double x = std::log(T / 98.94);
        const double omega =
            std::exp(0.431 + x * (-0.4623 + x * (0.08406 + x * (0.005341 - 0.00331 * x))));
        const double eta0 = 0.0266958 * std::sqrt(28.01348 * T) / (0.3656 * 0.3656 * omega);
        const double tau = 126.192 / T;
        return 1e-3 * (1.511 * eta0 + 2.117 / tau - 3.332 * std::pow(tau, -0.7));
    };
    EXPECT_NEAR(published(1000.0), 0.06535, 0.00005);
    const auto k = [&](double T) {
        return prop({1.0f}, T, OneAtm, 1.0, VapConductivity) * WPerMKPerBtu;
    };
    double last = 0.0;
    for (double T : {1000.0, 1500.0, 2000.0, 2500.0, 3000.0}) {
        const double now = k(T);
        if (T <= 2000.0) {
            EXPECT_NEAR(now, published(T), 0.08 * published(T)) << T << " K";
        }
        EXPECT_GT(now, last) << T << " K";
        last = now;
    }
    vthc_model = model;
    CP_option = cp;
}

} // namespace

// A compressed liquid near its critical temperature: propane at 30 MPa and n-hexane at 50 MPa,
// swept at fixed pressure through 0.9-1.0 of the critical temperature (369.83 and 507.6 K).
// A dense liquid's viscosity follows its density, which changes by well under 1 % per kelvin
// here; so the viscosity falls steadily with temperature, by no more than 5 % per kelvin.
// Published (compressed-liquid tables of the viscosity of n-alkanes): n-hexane at 500 K and
// 50 MPa about 0.13 mPa s; propane at 30 MPa and 365 K about 0.075 mPa s. Held to 30 %, the
// accuracy of a corresponding-states dense-fluid method on the equation's own density.
TEST_F(TransportJob, CompressedLiquidViscosityIsSmoothThroughTheCriticalTemperature)
{
    constexpr short LiqViscosity = 52;
    struct Case
    {
        short id;
        double P, tLow, tHigh, tRef, muRef;
    };
    for (const Case& k : {Case {Propane, 30.0, 335.0, 372.0, 365.0, 0.075},
                          Case {Hexane, 50.0, 460.0, 510.0, 500.0, 0.13}}) {
        load({k.id});
        const double P = k.P * 145.03774;
        double last = 0.0;
        for (double TK = k.tLow; TK <= k.tHigh; TK += 1.0) {
            const double mu = prop({1.0f}, TK, P, 0.0, LiqViscosity);
            ASSERT_GT(mu, 0.0) << k.id << " " << TK;
            if (last > 0.0) {
                EXPECT_LE(mu, last * 1.0001) << k.id << " " << TK;
                EXPECT_GT(mu, last * 0.95) << k.id << " " << TK;
            }
            last = mu;
        }
        EXPECT_NEAR(prop({1.0f}, k.tRef, P, 0.0, LiqViscosity), k.muRef, 0.3 * k.muRef) << k.id;
    }
}
