// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal-gas enthalpy and entropy of a mixture against an independent quadrature of its
/// heat-capacity polynomials, the high-temperature gas forms and the mixture critical constants.
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/TemperatureTerms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Ideal-gas heat capacities of the ChemSep 8.32 library, DIPPR equation 100 (J/(kmol K), T in K),
// divided by 4184 into cal/(mol K) = Btu/(lbmol R): methane, propane, benzene.
const double cpCoef[3][5] = {{37981, -74.622, 0.3019, -0.00028327, 9.0711e-08},
                             {31986, 42.662, 0.49978, -0.00065626, 2.56e-07},
                             {29525, -51.417, 1.1944, -0.0016468, 6.8461e-07}};
// Heats and Gibbs energies of formation of the ideal gases, Btu/lbmol (any values pass through).
const double hfBtu[3] = {-32200.0, -45200.0, 35700.0};
const double gfBtu[3] = {-21800.0, -10500.0, 55800.0};

double cpOf(int i, double TK)
{
    const double* c = cpCoef[i];
    return (c[0] + TK * (c[1] + TK * (c[2] + TK * (c[3] + TK * c[4])))) / 4184.0;
}

/// Composite Simpson rule with n (even) intervals.
double idealGasSimpson(const std::function<double(double)>& f, double a, double b, int n = 2000)
{
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int k = 1; k < n; ++k)
        s += f(a + k * h) * (k % 2 ? 4.0 : 2.0);
    return s * h / 3.0;
}

class IdealGasMixture : public testing::Test
{
protected:
    void SetUp() override
    {
        const double tc[3] = {190.56, 369.83, 562.05}, pc[3] = {4599000, 4248000, 4895000},
                     om[3] = {0.011, 0.152, 0.209};
        const short ids[3] = {2, 3, 40};
        for (int i = 0; i < 3; ++i) {
            const short p = job.add(ids[i], tc[i], pc[i], om[i]);
            CP_RECORD& r = job.rec(p);
            for (int k = 0; k < 5; ++k)
                r.ighc[k] = static_cast<float>(cpCoef[i][k] / 4184.0);
            r.hf = static_cast<float>(hfBtu[i]);
            r.gf = static_cast<float>(gfBtu[i]);
            // Constant of integration as the pre-calculation sets it: hf less the enthalpy
            // integral from 0 to 298.15 K (in R: 1.8 x the kelvin integral).
            r.hoffset = static_cast<float>(
                hfBtu[i] -
                1.8 * idealGasSimpson([i](double t) { return cpOf(i, t); }, 0.0, 298.15));
        }
    }

    tav::test::ThermoTestJob job;
};

TEST_F(IdealGasMixture, EnthalpyIsFormationPlusHeatCapacityIntegral)
{
    float x[3] = {0.5f, 0.3f, 0.2f};
    for (double TK : {298.15, 450.0, 800.0}) {
        SCOPED_TRACE(TK);
        double expected = 0.0;
        for (int i = 0; i < 3; ++i)
            expected +=
                x[i] * (hfBtu[i] +
                        1.8 * idealGasSimpson([i](double t) { return cpOf(i, t); }, 298.15, TK));
        float h = 0.0f;
        hideal(x, TK * 1.8, &h);
        EXPECT_NEAR(h, expected, 1e-5 * std::fabs(expected) + 0.05);
        EXPECT_EQ(hidlx, h);
    }
}

TEST_F(IdealGasMixture, EntropyIsFormationPlusCpOverTIntegralPlusMixing)
{
    float x[3] = {0.5f, 0.3f, 0.2f};
    // Alone, and within a flash's scope of evaluations, where the components' terms at a
    // temperature are kept (the second evaluation at 600 K takes them again).
    for (const bool scoped : {false, true}) {
        std::optional<tav::SameTemperatureTerms> terms;
        if (scoped)
            terms.emplace();
        for (double TK : {298.15, 600.0, 600.0}) {
            SCOPED_TRACE(testing::Message() << TK << (scoped ? " K in a scope" : " K"));
            double expected = 0.0;
            for (int i = 0; i < 3; ++i) {
                expected +=
                    x[i] * idealGasSimpson([i](double t) { return cpOf(i, t) / t; }, 298.15, TK);
                expected += x[i] * (hfBtu[i] - gfBtu[i]) / 536.67;
                expected -= 1.987 * x[i] * std::log(static_cast<double>(x[i]));
            }
            float s = 0.0f;
            sideal(x, TK * 1.8, &s);
            EXPECT_NEAR(s, expected, 1e-5 * std::fabs(expected) + 1e-4);
        }
    }
    // A pure component carries no mixing term.
    float pure[3] = {1.0f, 0.0f, 0.0f};
    float s = 0.0f;
    sideal(pure, 536.67, &s);
    EXPECT_NEAR(s, (hfBtu[0] - gfBtu[0]) / 536.67, 1e-4);
}

TEST_F(IdealGasMixture, StreamHeatCapacityAndFlows)
{
    float flows[3] = {5.0f, 3.0f, 2.0f};
    const double TK = 500.0;
    const double expected = 0.5 * cpOf(0, TK) + 0.3 * cpOf(1, TK) + 0.2 * cpOf(2, TK);
    EXPECT_NEAR(Stream_Ideal_Cp(flows, TK * 1.8), expected, 1e-5 * expected);
    float none[3] = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Stream_Ideal_Cp(none, 900.0), 0.0);
    float x[3] = {0.5f, 0.3f, 0.2f};
    float h = 0.0f;
    hideal(x, TK * 1.8, &h);
    EXPECT_NEAR(h_idealgas(flows, TK * 1.8), 10.0 * h, 1e-5 * std::fabs(10.0 * h));
}

/// Ammonia's ideal-gas heat capacity, DIPPR equation 100 (J/(kmol K), T in K).
const double ammoniaCp[5] = {35237, -35.045, 0.1697, -0.00017677, 6.3273e-08};

/// Ammonia added to the job as the gas of its Kelley form, with its polynomial in
/// cal/(mol K): its position.
short addAmmonia(tav::test::ThermoTestJob& job)
{
    const short p = job.add(63, 405.4, 11353000, 0.256);
    for (int k = 0; k < 5; ++k)
        job.rec(p).ighc[k] = static_cast<float>(ammoniaCp[k] / 4184.0);
    posit.p63 = p;
    return p;
}

TEST(IdealGasSpecial, AmmoniaSwitchesToKelleyFormAbove623R)
{
    tav::test::ThermoTestJob job;
    const short p = addAmmonia(job);
    const double* c = ammoniaCp;
    job.rec(p).hoffset = -20000.0f;
    float x[1] = {1.0f};
    float h = 0.0f;
    // 700 R (388.889 K): H = hoffset + 1.8 (-106.842 + 7.11 TK + 0.006/2 TK^2 + 37000/TK)
    //                     = -20000 + 1.8 x 3207.00 = -14227.4 Btu/lbmol.
    hideal(x, 700.0, &h);
    const double TK = 700.0 / 1.8;
    EXPECT_NEAR(h, -20000.0 + 1.8 * (-106.842 + 7.11 * TK + 0.003 * TK * TK + 37000.0 / TK), 0.05);
    EXPECT_NEAR(h, -14227.4, 0.5);
    // 600 R is below the switch: the polynomial integral from 0 K.
    hideal(x, 600.0, &h);
    double poly = 0.0;
    const double t6 = 600.0 / 1.8;
    for (int k = 0; k < 5; ++k)
        poly += c[k] / 4184.0 * std::pow(t6, k + 1) / (k + 1);
    EXPECT_NEAR(h, -20000.0 + 1.8 * poly, 0.05);
}

TEST(IdealGasSpecial, AmmoniaEntropyAboveItsSwitchInAndOutOfScopes)
{
    tav::test::ThermoTestJob job;
    const short p = addAmmonia(job);
    const double* c = ammoniaCp;
    job.rec(p).hf = -19650.0f;
    job.rec(p).gf = -7030.0f;
    auto cpOverT = [c](double t) {
        return (c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])))) / 4184.0 / t;
    };
    // Kelley's form above 623 R (346.111 K) from its value there: a ln(T/T0) + b (T - T0)
    // - c/2 (1/T^2 - 1/T0^2) from the switch, with a = 7.11, b = 0.006, c = -37000, plus the
    // polynomial's integral of Cp/T from 298.15 K to the switch, plus (hf - gf) / 536.67.
    auto kelley = [](double t) {
        return 7.11 * std::log(t / 298.15) + 0.006 * (t - 298.15) +
               18500.0 * (1.0 / (t * t) - 1.0 / (298.15 * 298.15));
    };
    const double tsw = 346.1111111;
    auto expected = [&](double TR) {
        return kelley(TR / 1.8) - kelley(tsw) + idealGasSimpson(cpOverT, 298.15, tsw) +
               (-19650.0 + 7030.0) / 536.67;
    };
    float x[1] = {1.0f};
    float s700 = 0.0f, s720 = 0.0f;
    sideal(x, 700.0, &s700);
    sideal(x, 720.0, &s720);
    EXPECT_NEAR(s700, expected(700.0), 1e-4);
    EXPECT_NEAR(s720, expected(720.0), 1e-4);
    // Within a search's scope, with the flashes' scopes nested in it: the switch terms kept
    // from the first evaluation give the same bits at every temperature.
    {
        const tav::SameTemperatureTerms search;
        float s = 0.0f;
        for (const double T : {700.0, 720.0, 700.0}) {
            {
                const tav::SameTemperatureTerms flash;
                sideal(x, T, &s);
                EXPECT_EQ(s, T == 700.0 ? s700 : s720) << T << " R in a nested scope";
            }
            sideal(x, T, &s);
            EXPECT_EQ(s, T == 700.0 ? s700 : s720) << T << " R";
        }
    }
    // A larger heat capacity between two searches: the next one forms its terms anew.
    job.rec(p).ighc[0] *= 1.1f;
    float changed = 0.0f, kept = 0.0f;
    sideal(x, 700.0, &changed);
    EXPECT_GT(changed, s700 + 0.01f);
    {
        const tav::SameTemperatureTerms search;
        sideal(x, 700.0, &kept);
    }
    EXPECT_EQ(kept, changed);
}

TEST(IdealGasSpecial, ClampedHyperbolicFunctions)
{
    EXPECT_EQ(SinhX(60.0), std::sinh(50.0));
    EXPECT_EQ(TanhX(-80.0), std::tanh(-50.0));
    EXPECT_EQ(CoshX(3.0), std::cosh(3.0));
}

/// The pseudo-critical constants (critical) of the composition xA, xB of methane and n-butane
/// (Tc [K], Pc [Pa], omega) whose critical volumes are vcA and vcB [ft3/lbmol].
struct Critical
{
    float tc = -1, pc = -1, w = -1;
};
Critical methaneButane(float vcA, float vcB, float xA, float xB)
{
    tav::test::ThermoTestJob job;
    const short a = job.add(2, 190.56, 4599000, 0.011);
    const short b = job.add(5, 425.12, 3796000, 0.2);
    job.rec(a).vc = vcA;
    job.rec(b).vc = vcB;
    float x[2] = {xA, xB};
    Critical c;
    critical(x, &c.tc, &c.pc, &c.w);
    return c;
}

TEST(MixtureCritical, VolumeFractionTemperatureAndPressureRule)
{
    const Critical c = methaneButane(1.59f, 4.08f, 0.6f, 0.4f);
    // Hand calculation: phi = (0.954, 1.632)/2.586; Tc = 0.36891 x 343.008 + 0.63109 x 765.216;
    // Tpm = 0.6 x 343.008 + 0.4 x 765.216; Ppm = 0.6 x 667.03 + 0.4 x 550.57; w = 0.0866.
    const double phiA = 0.954 / 2.586, phiB = 1.632 / 2.586;
    const double tcA = 190.56 * 1.8, tcB = 425.12 * 1.8;
    const double pcA = 4599000 / 6894.757293168, pcB = 3796000 / 6894.757293168;
    const double tcv = phiA * tcA + phiB * tcB, tpc = 0.6 * tcA + 0.4 * tcB;
    const double ppc = 0.6 * pcA + 0.4 * pcB, om = 0.6 * 0.011 + 0.4 * 0.2;
    EXPECT_NEAR(c.tc, tcv, 1e-3);
    EXPECT_NEAR(c.w, om, 1e-6);
    EXPECT_NEAR(c.pc, ppc + ppc * (5.808 + 4.93 * om) * (tcv - tpc) / tpc, 1e-2);
}

TEST(MixtureCritical, PressureOfLightGasesBesideWaterStaysAboveItsComponents)
{
    // Methane (Tc 343.008 R, Pc 667.03 psia, Vc 1.59 ft3/lbmol, w 0.011) and water (1164.85 R,
    // 3200.11 psia, 0.8971, 0.344), half and half: the volume fractions 0.6393 and 0.3607 give
    // Tc = 640.43 R against Tpm = 753.93 R; the linear rule's correction, (5.808 + 4.93 x
    // 0.1775) (640.43 - 753.93) / 753.93 = -1.0052, puts Ppm = 1933.57 psia at -10.1 psia (a
    // methanation outlet printed -8.3). The rule it stands for, Ppc = Tpm sum x Pc Vc / Tc /
    // sum x Vc = 753.93 x (0.5 x 667.03 x 1.59 / 343.008 + 0.5 x 3200.11 x 0.8971 / 1164.85) /
    // 1.24355 = 1684.4 psia, is taken.
    tav::test::ThermoTestJob job;
    const short a = job.add(2, 190.56, 4599000, 0.011);
    const short b = job.add(62, 647.14, 22064000, 0.344);
    job.rec(a).vc = 1.59f;
    job.rec(b).vc = 0.8971f;
    float x[2] = {0.5f, 0.5f};
    Critical c;
    critical(x, &c.tc, &c.pc, &c.w);
    const double pcA = 4599000 / 6894.757293168, pcB = 22064000 / 6894.757293168;
    const double tcA = 190.56 * 1.8, tcB = 647.14 * 1.8, tpm = 0.5 * (tcA + tcB);
    const double pg =
        tpm * (0.5 * pcA * 1.59 / tcA + 0.5 * pcB * 0.8971 / tcB) / (0.5 * 1.59 + 0.5 * 0.8971);
    EXPECT_NEAR(pg, 1684.4, 0.5);
    EXPECT_NEAR(c.pc, pg, 1e-3 * pg);
}

TEST(MixtureCritical, MolarAverageWithoutCriticalVolumesAndZerosForNoComposition)
{
    // Neither component with a critical volume.
    const Critical c = methaneButane(0.0f, 0.0f, 0.6f, 0.4f);
    // Hand calculation: Tc = Tpm = 0.6 x 343.008 + 0.4 x 765.216 = 511.8912 R; the pressure rule's
    // correction vanishes with Tc - Tpm, so Pc = Ppm = 0.6 x 667.0286 + 0.4 x 550.5633 psia.
    EXPECT_NEAR(c.tc, 511.8912, 1e-3);
    EXPECT_NEAR(c.pc, 0.6 * 667.0286 + 0.4 * 550.5633, 1e-2);
    EXPECT_NEAR(c.w, 0.0866, 1e-6);
    // No composition at all: zeros, not a division by zero.
    const Critical none = methaneButane(1.59f, 4.08f, 0.0f, 0.0f);
    EXPECT_EQ(none.tc, 0.0f);
    EXPECT_EQ(none.pc, 0.0f);
    EXPECT_EQ(none.w, 0.0f);
}

} // namespace
