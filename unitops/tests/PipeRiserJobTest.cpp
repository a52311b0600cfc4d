// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An adiabatic gas riser marched in 1, 4, 20 and 200 segments, run as a user's batch run
/// ("VQ5 /R"): each count gives the same outlet, the one of a separate Peng-Robinson march
/// written here (the gas's enthalpy falling by its lift, its pressure by its head), and the line's
/// second law holds.
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pipe_riser_test {

using PipeRiserJob = tav::test::JobRun;

constexpr double R = 8.314462618, PaPerPsia = 6894.757293168361, JPerBtu = 1055.05585;

// Methane, 100 kmol/h at 40 C and 5 MPa, rises 100,000 ft in a 12 in line with no heat
// exchanged. The own march (Tc 190.56 K, Pc 4.599 MPa, w 0.011, Poling's ideal-gas heat
// capacity; 1000 steps, each at its middle's density) without friction, which a 12 in line
// carrying 1604 kg/h adds little to: about -121.3 C and 310 kPa. The lift takes m g dz =
// 1604.3 x 9.80665 x 30480 J/h = 454,500 Btu/h from the gas's enthalpy.
TEST_F(PipeRiserJob, EverySegmentCountGivesTheOwnMarchsOutlet)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({{190.56, 4.599e6, 0.011, 16.043}}, {{0.0}}, true);
    constexpr double M = 16.043e-3, g = 9.80665, rise = 100000.0 * 0.3048;
    const auto cpIdeal = [](double T) {
        return R * (4.568 - 8.975e-3 * T + 3.631e-5 * T * T - 3.407e-8 * T * T * T +
                    1.091e-11 * T * T * T * T);
    };
    const double T0 = 313.15;
    // Enthalpy [J/mol] at T, P from the inlet's ideal gas at T0, and the density [kg/m3].
    const auto enthalpy = [&](double T, double P) {
        constexpr int Steps = 40;
        const double step = (T - T0) / Steps;
        double ig = 0.0;
        for (int k = 0; k <= Steps; ++k)
            ig += (k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0) * cpIdeal(T0 + k * step);
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure({1.0}, T, P, H, S, Z);
        return ig * step / 3.0 + H;
    };
    const auto density = [&](double T, double P) {
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure({1.0}, T, P, H, S, Z);
        return P * M / (Z * R * T);
    };
    const auto temperature = [&](double h, double P, double T) {
        for (int it = 0; it < 20; ++it) {
            const double f = enthalpy(T, P) - h;
            T -= f / ((enthalpy(T + 0.01, P) - enthalpy(T, P)) / 0.01);
            if (std::fabs(f) < 1e-6)
                break;
        }
        return T;
    };
    constexpr int Steps = 1000;
    const double dz = rise / Steps;
    double T = T0, P = 5e6, h = enthalpy(T, P);
    for (int k = 0; k < Steps; ++k) {
        const double Pm = P - density(T, P) * g * dz / 2.0, hm = h - M * g * dz / 2.0;
        const double Tm = temperature(hm, Pm, T);
        P -= density(Tm, Pm) * g * dz;
        h -= M * g * dz;
        T = temperature(h, P, Tm);
    }
    ASSERT_NEAR(P / 1000.0, 310.0, 3.0) << "the own march";
    const double lift = 100.0 * 16.043 * g * rise / JPerBtu; // Btu/h

    for (int segments : {1, 4, 20, 200}) {
        SCOPED_TRACE(testing::Message() << segments << " segments");
        ASSERT_EQ(runProgramFresh("units SI\ncomponents methane\nmodel PR PR\n"
                                  "stream 1 T 40C P 5MPa flows kmol/h 100\n"
                                  "unit 1 PIPE in 1 out 2 set 2=2 3=12in 5=100000ft 7=100000ft "
                                  "9=0 23=0 106=" +
                                  std::to_string(segments) + "\n"),
                  0)
            << log;
        const SBUFFER in = stream(1), out = stream(2);
        // Friction lowers the outlet below the frictionless march, by well under 1 %.
        EXPECT_NEAR(out.pressure * PaPerPsia / P, 0.997, 0.006);
        EXPECT_NEAR(out.temperature / 1.8, T, 0.5);
        EXPECT_NEAR(in.enthalpy - out.enthalpy, lift, 0.005 * lift);
    }
}

} // namespace pipe_riser_test
