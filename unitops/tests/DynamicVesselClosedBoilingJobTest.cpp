// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed vessel of a boiling hydrocarbon heated at a set duty toward its critical
/// temperature, run as a user's batch run ("VQ5 /R") in both dynamic modes at steps of 0.2 to
/// 20 min. Nothing enters or leaves: its end is the state of its internal energy U0 + Q whose
/// vapour and liquid fill the vessel, whatever the mode and the step. By hand (Peng-Robinson of
/// the tests' own cubic, the published ideal-gas heat capacities): at the printed temperature
/// the pressure is the equation's vapour pressure, the vapour's volume (the equation's) and the
/// liquid's (the model's own, printed) fill the vessel, and the internal energy has risen by
/// the heat. The saturated liquid's enthalpy is the vapour's less the latent heat the
/// Clapeyron equation gives for that liquid volume, h_l = h_v - T (v_v - v_l) dPsat/dT: the
/// liquid whose volume the vessel holds. The equation-based run's trials once took the
/// equation of state's enthalpy with the liquid's volume: it ended n-hexane 2 F short of the
/// flow-driven run, 0.7 % short of its heat.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace dynamic_vessel_closed_boiling_test {

using DynamicVesselClosedBoiling = tav::test::JobRun;
namespace cubic = tav::test::cubic;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

constexpr double Ft3 = 0.0283168466;   // m3
constexpr double Lbmol = 453.59237;    // mol
constexpr double JPerBtu = 1055.05585; // J
constexpr double PaPerPsia = cubic::PaPerPsia;

double kelvin(double F)
{
    return (F + 459.67) / 1.8;
}

/// A pure component's ideal-gas heat capacity Cp / R = a0 + a1 T + ... + a4 T^4 (T in K):
/// Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed. (2001),
/// App. A, section C.
struct IdealGas
{
    std::array<double, 5> a;
    /// The ideal gas's enthalpy [J/mol] from 0 K along the polynomial.
    double H(double T) const
    {
        double h = 0.0;
        for (int i = 4; i >= 0; --i)
            h = h * T + a[std::size_t(i)] / (i + 1);
        return cubic::R * h * T;
    }
};
constexpr IdealGas PropaneGas {{3.847, 5.131e-3, 6.011e-5, -7.893e-8, 3.079e-11}};
constexpr IdealGas HexaneGas {{8.831, -0.166e-3, 14.302e-5, -18.314e-8, 7.124e-11}};

/// A saturated state of n lbmol of the pure component in the vessel of Vt ft3 at tF, its
/// liquid nl lbmol taking VL ft3: its internal energy [Btu] U = H - P Vt, the volume its
/// phases take [ft3] and the vapour pressure [psia].
struct Saturated
{
    double U = 0.0, V = 0.0, P = 0.0;
};
Saturated saturated(const cubic::Eos& eos,
                    const IdealGas& gas,
                    double n,
                    double Vt,
                    double tF,
                    double nl,
                    double VL)
{
    const double T = kelvin(tF);
    const double P = eos.vapourPressure(T);
    const double dPdT = (eos.vapourPressure(T + 0.01) - eos.vapourPressure(T - 0.01)) / 0.02;
    const cubic::Vec x {1.0};
    double Hd = 0.0, Sd = 0.0, Z = 0.0;
    eos.departure(x, T, P, Hd, Sd, Z, 1);
    const double vv = Z * cubic::R * T / P;    // m3/mol
    const double vl = VL * Ft3 / (nl * Lbmol); // m3/mol
    const double hv = gas.H(T) + Hd;
    const double hl = hv - T * (vv - vl) * dPdT;
    const double nv = n - nl;
    Saturated s;
    s.U = ((nl * hl + nv * hv) * Lbmol - P * Vt * Ft3) / JPerBtu;
    s.V = nv * Lbmol * vv / Ft3 + VL;
    s.P = P / PaPerPsia;
    return s;
}

// Heated from 60 F for an hour in a vertical vessel 4 ft across, 10 ft long (142.42 ft3 with
// its heads): 30 lbmol of n-hexane at 650,000 Btu/h to 428.4 F (0.97 of its critical
// temperature, 358 psia, 37 ft3 of vapour space), 50 lbmol of propane at 250,000 Btu/h to
// 197.1 F (0.99 of it, 565 psia, 28 ft3), and an equimolar n-butane/n-pentane mixture at
// 400,000 Btu/h to 286.4 F (324 psia), whose ends in the two modes and at every step are one
// state. By hand, n-hexane's internal energy rises by 649,910 Btu and propane's by 249,465
// against 650,000 and 250,000; the equation-based run's old end of n-hexane at 426.43 F rose by
// 645,216.
TEST_F(DynamicVesselClosedBoiling, ItsEndIsItsEnergyAndVolumeInBothModesAtAnyStep)
{
    struct Case
    {
        const char* name;
        const char* components;
        const char* flows;
        double n;                     ///< lbmol
        double duty;                  ///< Btu/h, for 60 min
        const cubic::Component* pure; ///< for the state by hand; null for the mixture
        const IdealGas* gas;
        double T; ///< F, where it ends (near it)
    };
    const Case cases[] = {
        {"n-hexane", "n-hexane", "30", 30.0, 650000.0, &cubic::Hexane, &HexaneGas, 428.44},
        {"propane", "propane", "50", 50.0, 250000.0, &cubic::Propane, &PropaneGas, 197.13},
        {"n-butane/n-pentane", "n-butane n-pentane", "20 20", 40.0, 400000.0, nullptr, nullptr,
         286.40},
    };
    const auto job = [](const Case& c, double duty, const char* mode, const char* segment,
                        const char* step) {
        return std::string("components ") + c.components +
               "\nmodel PR PR\nstream 1 T 60F P 50psia flows " + (c.pure ? "0" : "0 0") +
               "\nunit 1 DVSL in 1 out 2 3 set 2=1 3=" + std::to_string(duty) +
               " 16=4 17=10 32=0 33=0 26=7\ncharge 1 level T 60F P 14.696psia vf 0 flows " +
               c.flows + "\n" + mode + "\nsegment " + segment + " step " + step + "\n";
    };
    for (const Case& c : cases) {
        // The start, at the charge's 60 F: an adiabatic step keeps it.
        ASSERT_EQ(runProgramFresh(job(c, 0.0, "dynamic", "1", "1")), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double Vt = reported(report, "Vessel volume  ft3");
        ASSERT_NEAR(Vt, 142.4187, 1e-3);
        const double nl0 = reported(report, "Light-liquid holdup  lbmol"),
                     VL0 = reported(report, "Light-liquid volume  ft3");
        for (const char* mode : {"dynamic", "dynamic equation"}) {
            for (const char* step : {"0.2", "1", "5", "20"}) {
                SCOPED_TRACE(std::string(c.name) + ", " + mode + ", steps of " + step + " min");
                const int rc = runProgramFresh(job(c, c.duty, mode, "60", step));
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_EQ(rc, 0) << log;
                const double T = reported(report, "Vessel temperature  F"),
                             P = reported(report, "Vessel pressure reached  psia"),
                             nl = reported(report, "Light-liquid holdup  lbmol"),
                             VL = reported(report, "Light-liquid volume  ft3");
                EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu"), c.duty / 1e6,
                            1e-4);
                // One end in both modes and at every step.
                EXPECT_NEAR(T, c.T, 0.2);
                if (!c.pure)
                    continue;
                const cubic::Eos eos({*c.pure}, {{0.0}}, true);
                const Saturated start = saturated(eos, *c.gas, c.n, Vt, 60.0, nl0, VL0);
                const Saturated end = saturated(eos, *c.gas, c.n, Vt, T, nl, VL);
                EXPECT_NEAR(P, end.P, 3e-3 * end.P);
                EXPECT_NEAR(end.V, Vt, 3e-3 * Vt);
                EXPECT_NEAR(end.U - start.U, c.duty, 4e-3 * c.duty);
            }
        }
    }
}

} // namespace dynamic_vessel_closed_boiling_test
