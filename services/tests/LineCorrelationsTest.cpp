// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The line correlations and the valve sizing equations against published examples and against
/// the equations written out independently in the tests (SI units where that is the textbook's
/// form, converted here).
#include "services/sizing/LineCorrelations.h"

#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "services/sizing/ControlValveSizing.h"
#include "services/sizing/OrificeSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace tav::line;
using tav::sizing::CvInput;
using tav::sizing::evaluateCv;
using tav::sizing::ValveRegime;

constexpr double KPaPerPsi = 6.894757;
constexpr double LbPerKg = 2.20462262;
constexpr double Ft3PerM3 = 35.3146667;

/// Colebrook's equation solved by fixed-point iteration: the reference for the explicit forms.
double colebrook(double Re, double relativeRoughness)
{
    double f = 0.02;
    for (int k = 0; k < 200; ++k) {
        const double a = -2.0 * std::log10(relativeRoughness / 3.7 + 2.51 / (Re * std::sqrt(f)));
        f = 1.0 / (a * a);
    }
    return f;
}

TEST(LineFriction, LaminarBlendAndTurbulentFormsAgainstColebrook)
{
    // Re = 6.31591865 W / (d mu): with d = 1 in and mu = 1 cP, W = Re / 6.31591865.
    auto flowFor = [](double Re) { return Re / 6.31591865; };
    double f = 0, Re = 0;
    pipe_friction_factor(0, flowFor(1500), 1.0, 1.0, 0.00015, f, Re);
    EXPECT_NEAR(Re, 1500.0, 1e-9);
    EXPECT_NEAR(f, 64.0 / 1500.0, 1e-12);
    double ft = 0, r = 0;
    pipe_friction_factor(0, flowFor(2250), 1.0, 1.0, 0.00015, f, Re);
    // the turbulent value at 2250 from the same form, found by leaving the blend: Re 2500 scaled
    const double e = 3.24 * 0.00015 / 1.0;
    const double a = 2.0 * std::log10(std::pow(7.0 / 2250.0, 0.9) + e);
    ft = 1.0 / (a * a);
    EXPECT_NEAR(f, 0.5 * (64.0 / 2250.0 + ft), 1e-9) << "halfway between laminar and turbulent";
    (void)r;

    // Both explicit forms within 2.5 % of Colebrook over the turbulent range (Moody chart; their
    // largest departure is at low Reynolds numbers in rough pipe).
    for (double Re0 : {1e4, 1e5, 1e6, 1e7})
        for (double rr : {1e-5, 1e-4, 1e-3, 1e-2}) {
            const double d = 4.026, eps = rr * d / 12.0, mu = 1.0;
            const double W = Re0 * d * mu / 6.31591865;
            const double ref = colebrook(Re0, rr);
            for (int form : {0, 1}) {
                pipe_friction_factor(form, W, d, mu, eps, f, Re);
                EXPECT_NEAR(f, ref, 0.025 * ref)
                    << "form " << form << " Re " << Re0 << " e/D " << rr;
            }
        }
}

// The Beggs and Brill example of Brill and Mukherjee, Multiphase Flow in Wells (SPE Monograph
// 17, 1999), chapter 4: vertical upward flow in a 6-in line, vsL = 3.97 ft/s, vsg = 3.86 ft/s,
// rhoL = 47.61, rhog = 5.88 lb/ft3, sigma = 8.41 dyn/cm, muL = 0.97, mug = 0.016 cP. Worked by hand
// with the correlation's constants: lambda = 0.507, NFr = 3.81 (g = 32.2), intermittent,
// HL(0) = 0.574, C = -0.0475, psi-term 0.299, HL = 0.566, rho_s = 29.50 lb/ft3 (elevation gradient
// 0.2049 psi/ft), Re_n = 3.15e5, fn = 0.01434, y = 1.583, S = 0.3746, ftp = 0.0209, friction
// gradient 0.00746 psi/ft; total 0.212 psi/ft, as the book's rounding gives it.
TEST(LineBeggsBrill, TheMonographExampleWithinItsRounding)
{
    const double d = 6.0, A = 0.7853975 * 0.25;
    const double Wl = 3.97 * 47.61 * A * 3600.0, Wv = 3.86 * 5.88 * A * 3600.0;
    const BeggsBrill b =
        beggs_brill_dp(Wv, Wl, 5.88, 47.61, 0.016, 0.97, 8.41, d, 100.0, 100.0, 1000.0);
    EXPECT_EQ(b.pattern, 3) << "intermittent";
    EXPECT_NEAR(b.holdup, 0.566, 0.002);
    EXPECT_NEAR(b.elevation / 100.0, 0.2049, 0.001) << "psi/ft";
    EXPECT_NEAR(b.friction / 100.0, 0.00746, 0.0002) << "psi/ft";
    EXPECT_NEAR((b.elevation + b.friction) / 100.0, 0.212, 0.0015) << "psi/ft";
}

// Pattern cases: a horizontal line keeps HL = HL0; lambda 0.005 at a small Froude number is
// segregated; lambda 0.5 between L3 and L4 intermittent; downhill lines use one set of constants.
TEST(LineBeggsBrill, FlowPatternsAndInclination)
{
    const double d = 4.0, A = 0.7853975 * std::pow(d / 12.0, 2);
    auto flows = [&](double vsl, double vsg, double& Wl, double& Wv) {
        Wl = vsl * 62.0 * A * 3600.0;
        Wv = vsg * 2.0 * A * 3600.0;
    };
    double Wl = 0, Wv = 0;
    flows(0.005, 0.995, Wl, Wv); // lambda 0.005, NFr = 1/(32.2/3) = 0.093 < L1
    auto seg = beggs_brill_dp(Wv, Wl, 2.0, 62.0, 0.012, 1.0, 70.0, d, 100.0, 0.0, 500.0);
    EXPECT_EQ(seg.pattern, 1);
    const double lam = 0.005, NFr = 1.0 / (32.2 * d / 12.0);
    EXPECT_NEAR(seg.holdup, std::max(lam, 0.98 * std::pow(lam, 0.4846) / std::pow(NFr, 0.0868)),
                1e-9)
        << "horizontal: HL = HL0";
    flows(2.0, 2.0, Wl, Wv); // lambda 0.5, NFr = 16/(32.2/3) = 1.49: L3 = 0.274 < NFr <= L4 = 53.3
    EXPECT_EQ(beggs_brill_dp(Wv, Wl, 2.0, 62.0, 0.012, 1.0, 70.0, d, 100.0, 0.0, 500.0).pattern, 3);
    const auto up = beggs_brill_dp(Wv, Wl, 2.0, 62.0, 0.012, 1.0, 70.0, d, 100.0, 10.0, 500.0);
    const auto down = beggs_brill_dp(Wv, Wl, 2.0, 62.0, 0.012, 1.0, 70.0, d, 100.0, -10.0, 500.0);
    const double NLv = 1.938 * 2.0 * std::pow(62.0 / 70.0, 0.25),
                 N2 = 4.0 * 4.0 / (32.2 * d / 12.0);
    const double s = std::sin(1.8 * std::asin(-0.1)), psi = s - 0.333 * s * s * s;
    const double Cdown = 0.5 * std::log(4.7 * std::pow(0.5, -0.3692) * std::pow(NLv, 0.1244) *
                                        std::pow(N2, -0.5056));
    const double HL0 = 0.845 * std::pow(0.5, 0.5351) / std::pow(N2, 0.0173);
    EXPECT_NEAR(down.holdup, HL0 * (1.0 + Cdown * psi), 1e-9) << "downhill constants";
    EXPECT_NE(up.holdup, down.holdup);
}

TEST(LineBaker, ChartPatternsAndMultipliers)
{
    bool out = true;
    EXPECT_EQ(baker_flow_pattern(50.0, 1000.0, out), 4) << "3 < 4.261 - 0.642 log 50 = 3.170";
    EXPECT_FALSE(out);
    EXPECT_EQ(baker_flow_pattern(50.0, std::pow(10.0, 3.5), out), 6)
        << "below 1.935 + 1.057 log 50";
    EXPECT_EQ(baker_flow_pattern(5.0, 1e5 * 2.0, out), 1);
    EXPECT_TRUE(out) << "By above 1e5 leaves the chart";
    // One phase: the Darcy gradient of the vapour alone and no pattern.
    lineResults() = {};
    const double g = two_phase_baker_dp(10000.0, 0.0, 0.5, 62.0, 0.012, 1.0, 20.0, 4.026, 0.00015);
    double f = 0, Re = 0;
    pipe_friction_factor(0, 10000.0, 4.026, 0.012, 0.00015, f, Re);
    EXPECT_NEAR(g, 0.000336 * f * 1e8 / (std::pow(4.026, 5) * 0.5), 1e-12);
    EXPECT_EQ(lineResults().pattern, 0);
}

// Hazen-Williams in its US form hf = 0.2083 (100/C)^1.852 Q^1.852 / d^4.8655 ft of water per
// 100 ft (Q gal/min, d in), 0.4335 psi per ft of water: 200 gal/min in 4.026 in, C = 100.
TEST(LineMethods, HazenWilliamsAndStaticHead)
{
    const double hf = 0.2083 * std::pow(200.0, 1.852) / std::pow(4.026, 4.8655) * 0.4335;
    EXPECT_NEAR(hazen_williams_dp(200.0, 4.026, 100.0), hf, 0.03 * hf);
    EXPECT_NEAR(static_head_dp(50.0, 4.026, 0.0, 1000.0, 1.0, 62.3), 50.0 * 62.3 / 144.0, 1e-9);
    EXPECT_NEAR(static_head_dp(-50.0, 4.026, 1000.0, 0.0, 0.5, 62.3), -50.0 * 0.5 / 144.0, 1e-9);
}

// The isothermal long-line equation in consistent units (Shapiro; Coulson and Richardson vol. 1,
// eq. 4.55): p1^2 - p2^2 = G^2 (p1/rho1) (f L/D + 2 ln(p1/p2)), p in lbf/ft2, G in lbm/(ft2 s)
// times 1/gc. And the choked limit: p2* = G sqrt(p1/rho1 / gc) ... with the isothermal sound speed
// sqrt(gc R T / M).
TEST(LineGas, IsothermalEquationAndItsChokedLimit)
{
    const double P1 = 800.0, P2 = 600.0, f = 0.015, L = 10000.0, D = 6.065;
    const double M = 18.0, T = 520.0, R = 1545.35;
    const double rho = P1 * 144.0 * M / (R * T);
    const double W = isothermal_gas_flow(P1, P2, f, L, D, rho);
    const double A = 0.7853975 * std::pow(D / 12.0, 2);
    const double G = W / 3600.0 / A, gc = 32.2;
    const double lhs = std::pow(P1 * 144.0, 2) - std::pow(P2 * 144.0, 2);
    const double rhs =
        G * G / gc * (P1 * 144.0 / rho) * (f * L / (D / 12.0) + 2.0 * std::log(P1 / P2));
    EXPECT_NEAR(lhs, rhs, 1e-5 * lhs) << "1337.024 rounds its constants";
    EXPECT_NEAR(isothermal_gas_length(W, P1, P2, f, D, rho), L, 1e-6 * L);
    EXPECT_EQ(isothermal_gas_length(W, P1, P1, f, D, rho), 0.0);
    EXPECT_EQ(isothermal_gas_residual(P1, 2.0 * P1, W, f, L, D, rho), 1.0) << "P2 above P1";

    // The choked limit: the outlet pressure at which the line carries W at the isothermal sound
    // speed a = sqrt(gc R T / M): p* = G a / gc.
    const double a = std::sqrt(gc * R * T / M);
    EXPECT_NEAR(sonic_pressure(M, W, D, T, 1.3, true), G * a / gc / 144.0,
                1e-3 * G * a / gc / 144.0);

    // Rating: the outlet pressure for the flow; a flow above the line's maximum chokes with the
    // outlet at the sonic pressure and reports that maximum.
    lineState() = {};
    lineState().kappa = 1.3;
    lineState().molecularWeight = M;
    lineState().temperature = T;
    uspec[0] = 0.0f;
    double p2 = 0, w = W;
    double ff = 0, Re = 0;
    const double mu = 0.012;
    ASSERT_EQ(gas_line_rating(P1, p2, D, L, 0.00015, rho, w, mu, true), 0);
    pipe_friction_factor(0, W, D, mu, 0.00015, ff, Re);
    EXPECT_NEAR(isothermal_gas_flow(P1, p2, ff, L, D, rho), W, 1e-4 * W) << "P2 " << p2;
    EXPECT_EQ(uspec[0], 0.0f);

    double big = 20.0 * W, p2c = 0;
    ASSERT_EQ(gas_line_rating(P1, p2c, D, L, 0.00015, rho, big, mu, true), 0);
    EXPECT_EQ(uspec[0], 3253.0f) << "choked";
    const double Wmax = lineState().maxFlow;
    ASSERT_GT(Wmax, W);
    ASSERT_LT(Wmax, 20.0 * W);
    pipe_friction_factor(0, Wmax, D, mu, 0.00015, ff, Re);
    const double pStar = sonic_pressure(M, Wmax, D, T, 1.3, true);
    EXPECT_NEAR(p2c, pStar, 1e-3 * pStar);
    EXPECT_NEAR(isothermal_gas_flow(P1, pStar, ff, L, D, rho), Wmax, 1e-3 * Wmax)
        << "the maximum flow passes the line with the outlet at its sonic pressure";
}

TEST(LineSlurry, InputErrorsAndTheStationaryBed)
{
    std::array<double, 12> r {};
    EXPECT_EQ(slurry_line_dp(4.0, 1e4, 1e3, 62.4, 62.4, 0.00015, 1.0, 0.01, r), 3);
    EXPECT_EQ(slurry_line_dp(4.0, 1e4, 1e3, 62.4, 165.0, 0.00015, 1.0, 0.0, r), 4);
    EXPECT_EQ(slurry_line_dp(4.0, 0.0, 1e3, 62.4, 165.0, 0.00015, 1.0, 0.01, r), 5);
    EXPECT_EQ(slurry_line_dp(4.0, 1e4, 1e3, 62.4, 0.0, 0.00015, 1.0, 0.0, r), 4)
        << "the last failing check is reported";
    ASSERT_EQ(slurry_line_dp(12.0, 200.0, 100.0, 62.4, 165.0, 0.00015, 1.0, 0.05, r), 0);
    EXPECT_EQ(r[1], 1.0) << "a very slow slurry settles";
    const double rhom = 300.0 / (200.0 / 62.4 + 100.0 / 165.0);
    EXPECT_NEAR(r[2], rhom, 1e-9);
    EXPECT_NEAR(r[3], (100.0 / 165.0) / (300.0 / rhom), 1e-12);
}

TEST(LineSchedule, InsideDiametersAndTheNextSize)
{
    LoadSchTable(std::string(TAV_SOURCE_DIR) + "/data/sizing/PSCH.TBL");
    ASSERT_TRUE(scheduleTable().loaded);
    // ASME B36.10M: 4 in schedule 40 is 4.500 x 0.237 in, inside 4.026 in; 6 in schedule 80
    // 6.625 x 0.432, inside 5.761 in.
    EXPECT_NEAR(sch_inside_diameter(40, 4.0), 4.026, 1e-4);
    EXPECT_NEAR(sch_inside_diameter(80, 6.0), 5.761, 1e-4);
    EXPECT_EQ(sch_inside_diameter(0, 3.3), 3.3) << "no schedule: the size is the inside diameter";
    EXPECT_NEAR(sch_inside_diameter(40, 4.5), 0.5 * (4.026 + 5.047), 1e-4) << "between sizes";
    double id = 0, n = 0;
    EXPECT_TRUE(next_sch_size_flag(40, 4.1, id, n));
    EXPECT_EQ(n, 5.0);
    EXPECT_NEAR(id, 5.047, 1e-4);
    EXPECT_FALSE(next_sch_size_flag(40, 30.0, id, n));
    EXPECT_EQ(id, 30.25);
    EXPECT_EQ(n, 30.25);
    FreeSchTable();
    EXPECT_FALSE(scheduleTable().loaded);
}

TEST(LineFittings, ContractionExpansionAndThreeConstantForms)
{
    tav::resetJobPaths();
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    float counts[54] = {};
    float user[25] = {};
    const double d = 4.026, f = 0.018, D = d / 12.0;
    // A sudden expansion (factor 1) with beta 0.5: K = (1 - 0.25)^2 = 0.5625.
    user[0] = 1;
    user[1] = 2;
    user[2] = 1.0f;
    EXPECT_NEAR(fittings_length(d, f, counts, user, 0.5, 4.0, 1e5), 0.5625 * D / f, 1e-9);
    // A contraction factor 0.5 with beta 0.5: K = 0.75 x 0.5 = 0.375.
    user[2] = 0.5f;
    EXPECT_NEAR(fittings_length(d, f, counts, user, 0.5, 4.0, 1e5), 0.375 * D / f, 1e-9);
    // Two standard flanged 90-degree elbows by the 3-K constants (Darby: K1 800, Ki 0.091, Kd 4.0).
    user[0] = 0;
    counts[26] = 2;
    const double K = 800.0 / 1e5 + 0.091 * (1.0 + 4.0 / std::pow(4.0, 0.3));
    EXPECT_NEAR(fittings_length(d, f, counts, user, 0.5, 4.0, 1e5), 2.0 * K * D / f, 1e-6);
}

// ISA-75.01.01 (IEC 60534-2-1) Annex examples 1 and 2: water at 363 K, rho1/rho0 = 0.965,
// pv = 70.1 kPa, pc = 22 120 kPa, p1 = 680 kPa, p2 = 220 kPa, Q = 360 m3/h. Example 1, globe
// valve FL = 0.90: not choked, Kv = 165 m3/h. Example 2, ball valve FL = 0.60: choked,
// Kv = 238 m3/h. Cv = Kv / 0.865.
TEST(ControlValveSizing, TheLiquidExamplesOfTheStandard)
{
    CvInput in;
    in.rho1 = 0.965 * 62.43;
    const double W = 360.0 * Ft3PerM3 * in.rho1; // lb/h
    in.W = W;
    in.P1 = 680.0 / KPaPerPsi;
    in.P2 = 220.0 / KPaPerPsi;
    in.Pv = 70.1 / KPaPerPsi;
    in.Pc = 22120.0 / KPaPerPsi;
    in.FL = 0.90;
    in.regime = ValveRegime::Liquid;
    auto r = evaluateCv(in);
    EXPECT_FALSE(r.choked);
    EXPECT_NEAR(r.Cv * 0.865, 165.0, 1.0);
    in.FL = 0.60;
    r = evaluateCv(in);
    EXPECT_TRUE(r.choked);
    EXPECT_NEAR(r.Cv * 0.865, 238.0, 1.5);
    (void)LbPerKg;
}

// FF = 0.96 - 0.28 sqrt(Pv/Pc) by hand, with the ratio held to the correlation's range [0, 1].
struct PressureRatioCase
{
    const char* name;
    double pv, pc, ff;
};
class LiquidPressureRatio : public testing::TestWithParam<PressureRatioCase>
{
};
TEST_P(LiquidPressureRatio, FactorByHand)
{
    const auto& c = GetParam();
    EXPECT_NEAR(tav::sizing::liquidPressureRatioFactor(c.pv, c.pc), c.ff, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(
    ControlValveSizing,
    LiquidPressureRatio,
    testing::Values(PressureRatioCase {"NoVapourPressure", 0.0, 600.0, 0.96},
                    PressureRatioCase {"QuarterOfCritical", 150.0, 600.0, 0.96 - 0.28 * 0.5},
                    PressureRatioCase {"AtCritical", 600.0, 600.0, 0.68},
                    PressureRatioCase {"AboveCriticalHeldThere", 900.0, 600.0, 0.68},
                    PressureRatioCase {"NegativeVapourPressure", -5.0, 600.0, 0.96},
                    PressureRatioCase {"UnknownCriticalPressure", 50.0, 0.0, 0.96}),
    [](const auto& i) { return std::string(i.param.name); });

// Water from 100 to 50 psia, rho 62.4 lb/ft3, FL 0.98, vapour pressure far below: Cv = Q / sqrt 50
// with Q = W / 62.4 / 60 x 7.48 gal/min (G = 62.4 / 62.43).
TEST(ControlValveSizing, WaterCaseElevationGasAndFlashing)
{
    CvInput in;
    in.W = 50000.0;
    in.rho1 = 62.4;
    in.P1 = 100.0;
    in.P2 = 50.0;
    in.Pv = 0.5;
    in.Pc = 3200.0;
    const double Q = 50000.0 / 62.4 / 60.0 * 7.48;
    EXPECT_NEAR(evaluateCv(in).Cv, Q * std::sqrt(62.4 / 62.43) / std::sqrt(50.0), 1e-9);
    in.dz = 10.0;
    const auto r = evaluateCv(in);
    EXPECT_NEAR(r.inletPressure - 100.0, 4.333, 1e-3) << "10 ft of 62.4 lb/ft3";
    EXPECT_NEAR(r.Cv, Q * std::sqrt(62.4 / 62.43) / std::sqrt(54.333), 1e-3);
    in.dz = 0.0;
    // Gas, IEC 60534-2-1 Annex D, example 3 without fittings: carbon dioxide at 433 K, 680 kPa
    // to 310 kPa, 3800 standard m3/h (0 C, 101.325 kPa: 7461.6 kg/h), Z = 0.988, k = 1.30,
    // rho1 = p1 M / (Z R T1) = 8.414 kg/m3, FL = 0.85 (xT 0.60): x = 0.544 below Fk xT, not
    // choked, Kv = 62.7 m3/h. The valve's xT here is (1.5 / 1.63)^2 FL^2 = 0.612, so Y = 0.681
    // where the example's is 0.674: Kv (Cv x 0.865) within 3 %.
    in.regime = ValveRegime::Vapour;
    in.W = 7461.6 * LbPerKg;
    in.P1 = 680.0 / KPaPerPsi;
    in.P2 = 310.0 / KPaPerPsi;
    in.rho1 = 680.0 * 44.01 / (0.988 * 8.314 * 433.0) / 16.0185;
    in.k = 1.30;
    in.FL = 0.85;
    const auto iec = evaluateCv(in);
    EXPECT_FALSE(iec.choked);
    EXPECT_NEAR(iec.Cv * 0.865, 62.7, 0.03 * 62.7);
    // Choked once x reaches Fk xT = 0.929 x 0.612 = 0.568: then P2 no longer matters and
    // Y = 2/3.
    in.P2 = 250.0 / KPaPerPsi;
    const auto c1 = evaluateCv(in);
    in.P2 = 100.0 / KPaPerPsi;
    const auto c2 = evaluateCv(in);
    EXPECT_TRUE(c1.choked);
    EXPECT_EQ(c1.Cv, c2.Cv);
    const double xc = 1.30 / 1.4 * (1.5 / 1.63) * (1.5 / 1.63) * 0.85 * 0.85;
    EXPECT_NEAR(xc, 0.568, 0.001);
    EXPECT_NEAR(c1.Cv, in.W / (63.3 * 2.0 / 3.0 * std::sqrt(xc * in.P1 * in.rho1)), 1e-9);
    // Either side of the limit: 300 kPa (x = 0.559) is not choked, 290 kPa (x = 0.574) is.
    in.P2 = 300.0 / KPaPerPsi;
    EXPECT_FALSE(evaluateCv(in).choked);
    in.P2 = 290.0 / KPaPerPsi;
    EXPECT_TRUE(evaluateCv(in).choked);
    in.W = 50000.0;
    in.P1 = 100.0;
    in.FL = 0.98;
    // Flashing: dP capped at 0.5 FL^2 P1; the selection keeps a 0.6 margin.
    in.regime = ValveRegime::Flashing;
    in.rho1 = 60.0;
    in.P2 = 10.0;
    const double dP = 0.5 * 0.98 * 0.98 * 100.0;
    EXPECT_NEAR(evaluateCv(in).Cv, 50000.0 / (63.3 * std::sqrt(dP * 60.0)), 1e-9);
    tav::sizing::ValveTable t {{1, 2, 3}, {10, 40, 90}, {12, 48, 108}};
    double rated = 0, size = 0;
    tav::sizing::selectValve(t, 1, 30.0, ValveRegime::Flashing, rated, size);
    EXPECT_EQ(rated, 90.0) << "40 x 0.6 = 24 is not above 30";
    tav::sizing::selectValve(t, 1, 30.0, ValveRegime::Liquid, rated, size);
    EXPECT_EQ(rated, 40.0);
    EXPECT_EQ(size, 2.0);
    tav::sizing::selectValve(t, 2, 500.0, ValveRegime::Liquid, rated, size);
    EXPECT_EQ(rated, 0.0);
    EXPECT_EQ(size, 0.0);
    in.P2 = 100.0;
    EXPECT_FALSE(evaluateCv(in).sized) << "no pressure drop";
}

// The bore meets the differential: with the Stolz coefficient evaluated here at the bore's beta
// (ISO 5167 form, C = 0.5959 + 0.0312 b^2.1 - 0.184 b^8 + 91.71 b^2.5 Re^-0.75 and the tap terms),
// W = 358.9268 D^2 C Y b^2 / sqrt(1 - b^4) sqrt(rho hw) for water and for a gas with
// Y = 1 - (0.41 + 0.35 b^4) hw / (27.73 P k).
TEST(OrificeSizing, TheBoreMeetsTheDifferential)
{
    using tav::sizing::orifice_bore;
    using tav::sizing::OrificeInput;
    using tav::sizing::stolzCoefficient;
    auto stolz = [](int taps, double b, double D, double Re) {
        const double C0 = 0.5959 + 0.0312 * std::pow(b, 2.1) - 0.184 * std::pow(b, 8);
        const double b4 = std::pow(b, 4), b3 = b * b * b;
        double tap = C0;
        if (taps == 0)
            tap = D >= 2.3 ? C0 + 0.09 * b4 / ((1 - b4) * D) - 0.0337 * b3 / D
                           : C0 + 0.039 * b4 / (1 - b4) - 0.0337 * b3 / D;
        return tap + 91.71 * std::pow(b, 2.5) / std::pow(Re, 0.75);
    };
    // Water, 50 000 lb/h in 4.026 in, 100 in of water, flange taps.
    OrificeInput w;
    w.T = 520;
    w.P = 100;
    w.Wl = 50000;
    w.rhol = 62.3;
    w.mul = 1.0;
    w.D = 4.026;
    w.hw = 100;
    auto r = orifice_bore(w);
    ASSERT_TRUE(r.sized);
    EXPECT_EQ(r.Y, 1.0);
    EXPECT_NEAR(r.C, stolz(0, r.beta, 4.026, r.Re), 1e-6);
    const double flow = 358.9268 * w.D * w.D * r.C * r.beta * r.beta /
                        std::sqrt(1 - std::pow(r.beta, 4)) * std::sqrt(62.3 * 100.0);
    EXPECT_NEAR(flow, 50000.0, 1e-4 * 50000.0);
    EXPECT_NEAR(r.bore, r.beta * 4.026, 1e-12);
    EXPECT_GT(r.beta, 0.2);
    EXPECT_LT(r.beta, 0.8);
    // Gas: the expansibility enters.
    OrificeInput g;
    g.T = 520;
    g.P = 200;
    g.Wv = 5000;
    g.rhov = 0.6;
    g.muv = 0.011;
    g.k = 1.3;
    g.D = 4.026;
    g.hw = 100;
    g.regime = 1;
    r = orifice_bore(g);
    const double Y = 1 - (0.41 + 0.35 * std::pow(r.beta, 4)) * 100.0 / (27.73 * 200.0) / 1.3;
    EXPECT_NEAR(r.Y, Y, 1e-6);
    const double gasFlow = 358.9268 * g.D * g.D * r.C * Y * r.beta * r.beta /
                           std::sqrt(1 - std::pow(r.beta, 4)) * std::sqrt(0.6 * 100.0);
    EXPECT_NEAR(gasFlow, 5000.0, 1e-4 * 5000.0);
    // Flange taps: the 0.039 term below 2.3 in, the 0.09/D term from it.
    EXPECT_NEAR(stolzCoefficient(0, 0.5, 2.0, 1e5), stolz(0, 0.5, 2.0, 1e5), 1e-12);
    EXPECT_NEAR(stolzCoefficient(0, 0.5, 4.0, 1e5), stolz(0, 0.5, 4.0, 1e5), 1e-12);
    EXPECT_NE(stolzCoefficient(0, 0.5, 2.0, 1e5), stolzCoefficient(0, 0.5, 2.3, 1e5));
    // Two phases with 10 % vapour by mass and rho_v / rho_l = 0.01: H = 1 / (0.1 + 1.26 x 0.9 x
    // 0.1) = 4.69, hw' = hw / (1 + 1.26 x 9 x 0.1)^2 = hw / 4.55.
    OrificeInput t = g;
    t.Wv = 1000;
    t.Wl = 9000;
    t.rhov = 0.6;
    t.rhol = 60;
    t.mul = 1.0;
    t.regime = 2;
    r = orifice_bore(t);
    EXPECT_NEAR(r.H, 1.0 / (0.1 + 1.26 * 0.9 * 0.1), 1e-9);
    EXPECT_NEAR(r.hwExpansion, 100.0 / std::pow(1 + 1.26 * 9 * 0.1, 2), 1e-9);
    // A plate at 200 F with alpha 9.25e-6: Fa = 1 + 2 x 9.25e-6 x 132 = 1.00244.
    OrificeInput hot = w;
    hot.T = 659.67;
    hot.alpha = 9.25e-6;
    EXPECT_NEAR(orifice_bore(hot).Fa, 1.002442, 1e-6);
}

// The slurry method's input errors become the line's statuses (-3549 for a solid no denser than
// its liquid, -3550 without a particle size), vapour in a slurry line -3554, and the line is then
// computed by the single-phase method; a two-phase flow off Baker's chart gives 678.
TEST(LineDrop, SlurryErrorsVapourAndTheBakerChart)
{
    lineState() = {};
    LineInput in;
    in.P1 = 100;
    in.Wl = 50000;
    in.rhol = 62.4;
    in.mul = 1.0;
    in.Ws = 5000;
    in.rhos = 62.4;
    in.particle = 0.01;
    in.method = 7;
    in.diameter = 4.026;
    uspec[0] = 0.0f;
    const LineOutput a = pipe_dp_calc(in);
    EXPECT_EQ(uspec[0], -3549.0f);
    double f = 0, Re = 0;
    pipe_friction_factor(0, 50000, 4.026, 1.0, 0.00015, f, Re);
    EXPECT_NEAR(a.gradient, 0.000336 * f * 50000.0 * 50000.0 / (std::pow(4.026, 5) * 62.4), 1e-9)
        << "the liquid alone by the single-phase method";
    in.rhos = 165;
    in.particle = 0;
    uspec[0] = 0.0f;
    (void)pipe_dp_calc(in);
    EXPECT_EQ(uspec[0], -3550.0f);
    in.particle = 0.01;
    in.Wv = 10;
    in.rhov = 0.3;
    in.muv = 0.01;
    uspec[0] = 0.0f;
    (void)pipe_dp_calc(in);
    EXPECT_EQ(uspec[0], -3554.0f);

    // Baker: a trace of liquid in a gas (Bx about 0.002) leaves the chart.
    LineInput b;
    b.P1 = 100;
    b.Wv = 20000;
    b.Wl = 5;
    b.rhov = 0.3;
    b.rhol = 50;
    b.muv = 0.01;
    b.mul = 1;
    b.sigma = 20;
    b.method = 3;
    b.diameter = 4.026;
    uspec[0] = 0.0f;
    (void)pipe_dp_calc(b);
    EXPECT_TRUE(lineResults().outOfMap);
    EXPECT_EQ(uspec[0], 678.0f);
}

} // namespace
