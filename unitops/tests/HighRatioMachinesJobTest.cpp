// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Compressors at pressure ratios of 30 to 100 and expanders at a ratio of 50 down, on argon,
/// nitrogen and methane under Peng-Robinson and Soave-Redlich-Kwong, in jobs written by tavjob
/// and run as a user's run does. The outlets lie 1000 to 3500 R from the inlets; each is checked
/// against the isentrope of an independent cubic (testing/IndependentCubic.h) with a published
/// ideal-gas heat capacity, and the argon compressions also against the ideal gas by hand.
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace high_ratio_machines_test {

using tav::test::JobRun;
namespace cubic = tav::test::cubic;

constexpr double Rsi = cubic::R; // J/(mol K)
constexpr double KtoR = 1.8;     // R per K
constexpr double JPerMolPerBtuPerLbmol = 2.326;
constexpr double Flow = 100.0; // lbmol/h

/// Ideal-gas heat capacities [J/(mol K)]: nitrogen and methane from the NASA seven-coefficient
/// polynomials, Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4, their set below 1000 K and their set
/// above (McBride, Gordon and Reno, NASA TM-4513 (1993), as tabulated in the GRI-Mech 3.0
/// thermodynamic data, http://combustion.berkeley.edu/gri-mech/); the two sets meet at 1000 K
/// (nitrogen 3.9404, methane 8.8540). Argon is monatomic: Cp/R = 5/2 at every temperature.
double nasa(const double (&low)[5], const double (&high)[5], double T)
{
    const double* a = T < 1000.0 ? low : high;
    return Rsi * (a[0] + T * (a[1] + T * (a[2] + T * (a[3] + T * a[4]))));
}
double argonCp(double)
{
    return 2.5 * Rsi;
}
double nitrogenCp(double T)
{
    static const double low[5] = {3.298677, 1.4082404e-3, -3.963222e-6, 5.641515e-9, -2.444854e-12};
    static const double high[5] = {2.92664, 1.4879768e-3, -5.68476e-7, 1.0097038e-10,
                                   -6.753351e-15};
    return nasa(low, high, T);
}
double methaneCp(double T)
{
    static const double low[5] = {5.14987613, -1.36709788e-2, 4.91800599e-5, -4.84743026e-8,
                                  1.66693956e-11};
    static const double high[5] = {7.48514950e-2, 1.33909467e-2, -5.73285809e-6, 1.22292535e-9,
                                   -1.01815230e-13};
    return nasa(low, high, T);
}

/// Argon's critical constants and molar mass (NIST Chemistry WebBook): 150.69 K, 4.863 MPa,
/// acentric factor -0.002, 39.948 g/mol. Nitrogen's and methane's are those of the independent
/// cubic.
constexpr cubic::Component Argon {150.69, 4.863e6, -0.002, 39.948};

/// The reference machine: from (T1, P1) to P2 on the cubic's gas with the ideal-gas Cp, its
/// isentropic outlet T2s [K] and work dHs [J/mol], and the outlet T2 [K] of the actual work dH
/// (dHs / eff for a compression, dHs x eff for an expansion). Enthalpy and entropy from the
/// ideal gas at (T1, P1) by Simpson's rule over 400 steps plus the cubic's departures; both
/// temperatures by bisection between 100 and 6000 K (each rises with the temperature).
struct Reference
{
    double T2s = 0.0, dHs = 0.0, T2 = 0.0, dH = 0.0;
};
Reference reference(const cubic::Component& c,
                    bool pengRobinson,
                    const std::function<double(double)>& cp,
                    double T1,
                    double P1,
                    double P2,
                    double eff)
{
    const cubic::Eos eos({c}, {{0.0}}, pengRobinson);
    const cubic::Vec x {1.0};
    auto state = [&](double T, double P, double& h, double& s) {
        constexpr int Steps = 400;
        const double step = (T - T1) / Steps;
        double ih = 0.0, is = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            const double t = T1 + k * step;
            const double w = k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0;
            ih += w * cp(t);
            is += w * cp(t) / t;
        }
        double Hd = 0.0, Sd = 0.0, Z = 0.0;
        eos.departure(x, T, P, Hd, Sd, Z);
        h = ih * step / 3.0 + Hd;
        s = is * step / 3.0 - Rsi * std::log(P / P1) + Sd;
    };
    auto solve = [&](const std::function<double(double)>& rising, double target) {
        double lo = 100.0, hi = 6000.0;
        for (int it = 0; it < 100; ++it) {
            const double mid = 0.5 * (lo + hi);
            (rising(mid) < target ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    double h1 = 0.0, s1 = 0.0, h = 0.0, s = 0.0;
    state(T1, P1, h1, s1);
    Reference r;
    r.T2s = solve(
        [&](double T) {
            state(T, P2, h, s);
            return s;
        },
        s1);
    state(r.T2s, P2, h, s);
    r.dHs = h - h1;
    r.dH = P2 > P1 ? r.dHs / eff : r.dHs * eff;
    r.T2 = solve(
        [&](double T) {
            state(T, P2, h, s);
            return h;
        },
        h1 + r.dH);
    return r;
}

/// The temperature [K] at which the cubic's gas at P [Pa] holds dH [J/mol] more than at T1 (the
/// ideal-gas Cp integrated by Simpson's rule over 400 steps, plus the departures), by bisection
/// between 100 and 6000 K.
double heatedTo(const cubic::Component& c,
                bool pengRobinson,
                const std::function<double(double)>& cp,
                double T1,
                double P,
                double dH)
{
    const cubic::Eos eos({c}, {{0.0}}, pengRobinson);
    auto enthalpy = [&](double T) {
        constexpr int Steps = 400;
        const double step = (T - T1) / Steps;
        double ih = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            const double w = k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0;
            ih += w * cp(T1 + k * step);
        }
        double Hd = 0.0, Sd = 0.0, Z = 0.0;
        eos.departure({1.0}, T, P, Hd, Sd, Z);
        return ih * step / 3.0 + Hd;
    };
    const double h1 = enthalpy(T1);
    double lo = 100.0, hi = 6000.0;
    for (int it = 0; it < 100; ++it) {
        const double mid = 0.5 * (lo + hi);
        (enthalpy(mid) - h1 < dH ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

struct HighRatioCase
{
    const char* name;
    const char* component;
    const char* model;
    const cubic::Component* constants;
    double (*cp)(double);
    const char* code;   // COMP or EXPN
    double T1F, P1, P2; // F, psia, psia
    double eff;
    /// The ideal gas by hand (argon, Cp = 4.97 Btu/(lbmol F), k = 5/3): T2s = T1 r^0.4 [R]
    /// (0: not checked by hand).
    double handT2sR;
};

// Argon from 100 F (559.67 R) and 14.7 psia: r = 50: 559.67 x 50^0.4 = 559.67 x 4.7818 =
// 2676.3 R; r = 100: 559.67 x 6.3096 = 3531.3 R. Its ideal-gas heat capacity's data end at
// 1000 K (1800 R), below every one of these outlets: the run names the temperature past it.
// From 1000 F and 3000 psia to 60 psia the expanders' inlets are dense enough (Z about 1.03)
// that only the cubic's isentrope is the outside value.
const std::vector<HighRatioCase> Cases = {
    {"ArgonPrRatio50", "argon", "PR", &Argon, argonCp, "COMP", 100, 14.7, 735, 1.0, 2676.3},
    {"ArgonPrRatio50Eff75", "argon", "PR", &Argon, argonCp, "COMP", 100, 14.7, 735, 0.75, 2676.3},
    {"ArgonPrRatio100", "argon", "PR", &Argon, argonCp, "COMP", 100, 14.7, 1470, 1.0, 3531.3},
    {"ArgonPrRatio100Eff75", "argon", "PR", &Argon, argonCp, "COMP", 100, 14.7, 1470, 0.75, 3531.3},
    {"ArgonSrkRatio50Eff75", "argon", "SRK", &Argon, argonCp, "COMP", 100, 14.7, 735, 0.75, 2676.3},
    {"ArgonSrkRatio100", "argon", "SRK", &Argon, argonCp, "COMP", 100, 14.7, 1470, 1.0, 3531.3},
    {"NitrogenPrRatio50Eff75", "nitrogen", "PR", &cubic::Nitrogen, nitrogenCp, "COMP", 100, 14.7,
     735, 0.75, 0.0},
    {"NitrogenSrkRatio50", "nitrogen", "SRK", &cubic::Nitrogen, nitrogenCp, "COMP", 100, 14.7, 735,
     1.0, 0.0},
    {"MethanePrRatio30Eff75", "methane", "PR", &cubic::Methane, methaneCp, "COMP", 100, 14.7, 441,
     0.75, 0.0},
    {"MethaneSrkRatio30", "methane", "SRK", &cubic::Methane, methaneCp, "COMP", 100, 14.7, 441, 1.0,
     0.0},
    {"ArgonPrExpander", "argon", "PR", &Argon, argonCp, "EXPN", 1000, 3000, 60, 1.0, 0.0},
    {"ArgonSrkExpanderEff75", "argon", "SRK", &Argon, argonCp, "EXPN", 1000, 3000, 60, 0.75, 0.0},
    {"NitrogenPrExpanderEff75", "nitrogen", "PR", &cubic::Nitrogen, nitrogenCp, "EXPN", 1000, 3000,
     60, 0.75, 0.0},
    {"MethanePrExpander", "methane", "PR", &cubic::Methane, methaneCp, "EXPN", 1000, 3000, 60, 1.0,
     0.0},
};

class HighRatioMachines : public JobRun, public testing::WithParamInterface<HighRatioCase>
{
};

TEST_P(HighRatioMachines, ReachTheOutletFarFromTheInlet)
{
    const HighRatioCase c = GetParam();
    open(std::string("components ") + c.component + "\nmodel " + c.model + " " + c.model +
         "\nstream 1 T " + std::to_string(c.T1F) + "F P " + std::to_string(c.P1) +
         " flows 100\nunit 1 " + c.code + " in 1 out 2 set 2=0 3=" + std::to_string(c.P2) +
         " 4=1 5=" + std::to_string(c.eff) + "\n");
    tav::headlessHost().clear();
    run();
    ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();

    const double T1 = (c.T1F + 459.67) / KtoR;
    const double PaPerPsia = cubic::PaPerPsia;
    const Reference ref = reference(*c.constants, std::string(c.model) == "PR", c.cp, T1,
                                    c.P1 * PaPerPsia, c.P2 * PaPerPsia, c.eff);
    if (c.handT2sR > 0.0) {
        // The reference's real gas stays within 1 % of the ideal gas by hand.
        EXPECT_NEAR(ref.T2s * KtoR, c.handT2sR, 0.01 * c.handT2sR) << "reference against hand";
    }

    const double T2s = param(1, 55), T2 = stream(2).temperature;
    const double W = param(1, 6) / Flow * JPerMolPerBtuPerLbmol;
    const double Wi = param(1, 8) / Flow * JPerMolPerBtuPerLbmol;
    // 1 % of the change of temperature and of the works: the property data of the database
    // (critical constants, heat-capacity fits) differ from the reference's by less; a search
    // stopped short of its outlet, or a trial printed as one, misses by hundreds of degrees.
    const double tolT = 0.01 * std::fabs(ref.T2 - T1) * KtoR;
    EXPECT_NEAR(T2s, ref.T2s * KtoR, tolT) << "isentropic outlet temperature";
    EXPECT_NEAR(T2, ref.T2 * KtoR, tolT) << "outlet temperature";
    EXPECT_NEAR(Wi, ref.dHs, 0.01 * std::fabs(ref.dHs)) << "ideal work";
    EXPECT_NEAR(W, ref.dH, 0.01 * std::fabs(ref.dH)) << "actual work";
    EXPECT_NEAR(+stream(2).pressure, c.P2, 1e-3 * c.P2);
    EXPECT_NEAR(stream(2).enthalpy - stream(1).enthalpy, param(1, 6),
                1e-4 * std::fabs(param(1, 6)) + 1.0)
        << "the outlet carries the inlet's enthalpy plus the work";
    // Argon's ideal-gas heat capacity is fitted to 1000 K: an outlet past it is named.
    const bool pastArgonData = std::string(c.component) == "argon" && ref.T2 > 1000.0;
    EXPECT_EQ(tav::test::hostLogHas("Argon at "), pastArgonData);
    if (pastArgonData) {
        EXPECT_TRUE(tav::test::hostLogHas("past its ideal-gas heat capacity's range (1000 K)"));
    }
}

INSTANTIATE_TEST_SUITE_P(FarOutlets,
                         HighRatioMachines,
                         testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HighRatioCase>& i) {
                             return std::string(i.param.name);
                         });

// The enthalpy flash of the same kind of far outlet without a machine: argon at 735 psia heated
// by 1.45 MMBtu/h from 100 F (14500 Btu/lbmol, some 2900 R on Cp = 4.97) and cooled by as much
// from 3000 F; the outlet temperature against the cubic's gas.
TEST_F(JobRun, ArgonHeatedAndCooledByThousandsOfDegrees)
{
    open("components argon\nmodel PR PR\nstream 1 T 100F P 735 flows 100\n"
         "stream 3 T 3000F P 735 flows 100\n"
         "unit 1 HTXR in 1 out 2 set 9=1450000\nunit 2 HTXR in 3 out 4 set 9=-1450000\n");
    run();
    const double dH = 1450000.0 / Flow * JPerMolPerBtuPerLbmol;
    const double P = 735.0 * cubic::PaPerPsia;
    const struct
    {
        short unit, in, out;
        double dH;
    } sides[] = {{1, 1, 2, dH}, {2, 3, 4, -dH}};
    for (const auto& s : sides) {
        ASSERT_EQ(+unit(s.unit).run_error, 0) << "unit " << s.unit << "\n" << tav::lastRunReport();
        const double T1 = stream(s.in).temperature / KtoR;
        const double T2 = heatedTo(Argon, true, argonCp, T1, P, s.dH) * KtoR;
        EXPECT_NEAR(+stream(s.out).temperature, T2, 0.01 * std::fabs(T2 - T1 * KtoR))
            << "unit " << s.unit;
    }
}

} // namespace high_ratio_machines_test
