// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal-gas enthalpy, entropy and heat capacity with the DIPPR equation 107 heat capacity
/// (CP_option 1) against an independent quadrature of the correlation.
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/IdealGas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Methane, DIPPR 107 (Perry's Chemical Engineers' Handbook, 8th ed., Table 2-156), J/(kmol K):
// Cp = C1 + C2 [(C3/T)/sinh(C3/T)]^2 + C4 [(C5/T)/cosh(C5/T)]^2.
constexpr double C1 = 0.33298e5, C2 = 0.79933e5, C3 = 2.0869e3, C4 = 0.41602e5, C5 = 991.96;
// 1 Btu/(lbmol R) = 4186.8 J/(kmol K).
constexpr double JPerKmolK = 4186.8;

double cp107(double t)
{
    const double a = (C3 / t) / std::sinh(C3 / t);
    const double b = (C5 / t) / std::cosh(C5 / t);
    return C1 + C2 * a * a + C4 * b * b;
}

double simpson(const std::function<double(double)>& f, double a, double b, int n = 4000)
{
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int k = 1; k < n; ++k)
        s += f(a + k * h) * (k % 2 ? 4.0 : 2.0);
    return s * h / 3.0;
}

class MethaneDippr : public testing::Test
{
protected:
    void SetUp() override
    {
        const short p = job.add(2, 190.56, 4599000, 0.011);
        CHEMC_RECORD& c = job.chem(p);
        c.dighc_eq = 107;
        c.dighc[0] = static_cast<float>(C1);
        c.dighc[1] = static_cast<float>(C2);
        c.dighc[2] = static_cast<float>(C3);
        c.dighc[3] = static_cast<float>(C4);
        c.dighc[4] = static_cast<float>(C5);
        // A polynomial that differs, to show which branch answers.
        job.rec(p).ighc[0] = 1.0f;
        job.rec(p).hoffset = 0.0f;
        CP_option = 1;
    }

    tav::test::ThermoTestJob job;
};

TEST_F(MethaneDippr, HeatCapacityEnthalpyAndEntropyFollowTheCorrelation)
{
    for (double TK : {300.0, 600.0, 1000.0})
        EXPECT_NEAR(DIPPR_Comp_CPideal(0, TK * 1.8), cp107(TK) / JPerKmolK,
                    1e-5 * cp107(TK) / JPerKmolK);

    float x[1] = {1.0f};
    float h1 = 0.0f, h2 = 0.0f;
    hideal(x, 298.15 * 1.8, &h1);
    hideal(x, 700.0 * 1.8, &h2);
    const double dh = 1.8 * simpson(cp107, 298.15, 700.0) / JPerKmolK; // Btu/lbmol
    EXPECT_NEAR(h2 - h1, dh, 1e-4 * dh);

    const double ds = simpson([](double t) { return cp107(t) / t; }, 298.15, 700.0) / JPerKmolK;
    EXPECT_NEAR(DIPPR_Comp_Sideal(0, 700.0 * 1.8), ds, 1e-5 * ds);
    float s = 0.0f;
    sideal(x, 700.0 * 1.8, &s);
    EXPECT_NEAR(s, ds, 1e-4 * ds); // pure component: no mixing term, hf = gf = 0
}

TEST_F(MethaneDippr, ComponentWithoutEquation107UsesItsPolynomial)
{
    job.chem(0).dighc_eq = 100;
    EXPECT_NEAR(DIPPR_Comp_CPideal(0, 900.0), 1.0, 1e-12);
    float flows[1] = {4.0f};
    EXPECT_NEAR(Stream_Ideal_Cp(flows, 900.0), 1.0, 1e-12);
}

} // namespace
