// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fluid-to-metal heat transfer over time steps against the closed form of the two coupled
/// first-order equations of a lumped fluid and a lumped metal wall (with and without the
/// ambient), the phase points of a fluid that boils on a hot wall, the split ambient heat of a
/// wall that crosses the ambient temperature, and the cases with nothing to calculate.
#include "unitops/FluidMetalHeat.h"

#include "engine/ColumnMetal.h"
#include "engine/workset.h"
#include "testing/job/UnitJob.h"

#include <cmath>

namespace fluid_metal_heat_test {

// Propane and n-butane (system database ids 4, 6).
const std::vector<short> Ids = {4, 6};
// 10 lbmol of liquid n-butane at 100 psia (it boils near 610 R there).
const std::vector<float> Butane = {0.0f, 10.0f};
// 10 lbmol of propane at 100 psia (it boils near 516 R there).
const std::vector<float> Propane = {10.0f, 0.0f};
constexpr double P = 100.0;

/// One call's outcome.
struct Step
{
    short rc = -1;
    double Tm = 0, Tf = 0, Qf = 0, Qa = 0;
};

/// Lumped fluid of heat capacity Cf and metal of Cm, coupled through a = hi Ai, the metal
/// losing heat to the ambient through b = ho Ao:
///   Cf dTf/dt = -a (Tf - Tm),  Cm dTm/dt = a (Tf - Tm) + b (Ta - Tm).
/// With u = Tf - Ta, w = Tm - Ta the system is d[u w]/dt = A [u w], and by Sylvester's formula
///   exp(A t) = e^(l1 t) (A - l2 I)/(l1 - l2) + e^(l2 t) (A - l1 I)/(l2 - l1),
/// l1, l2 the eigenvalues (tr A +- sqrt(tr A^2 - 4 det A)) / 2, both real and negative.
struct CoupledClosedForm
{
    double Cf, Cm, a, b, Ta;
    void at(double t, double Tf0, double Tm0, double* Tf, double* Tm) const
    {
        const double A11 = -a / Cf, A12 = a / Cf, A21 = a / Cm, A22 = -(a + b) / Cm;
        const double tr = A11 + A22, det = A11 * A22 - A12 * A21;
        const double root = std::sqrt(tr * tr - 4.0 * det);
        const double l1 = 0.5 * (tr + root), l2 = 0.5 * (tr - root);
        const double e1 = std::exp(l1 * t) / (l1 - l2), e2 = std::exp(l2 * t) / (l2 - l1);
        const double u0 = Tf0 - Ta, w0 = Tm0 - Ta;
        const double M11 = e1 * (A11 - l2) + e2 * (A11 - l1), M12 = (e1 + e2) * A12;
        const double M21 = (e1 + e2) * A21, M22 = e1 * (A22 - l2) + e2 * (A22 - l1);
        *Tf = Ta + M11 * u0 + M12 * w0;
        *Tm = Ta + M21 * u0 + M22 * w0;
    }
};

class FluidMetalHeat : public tav::test::UnitJob
{
protected:
    FluidMetalHeat()
        : UnitJob(Ids)
    {}
    void SetUp() override
    {
        UnitJob::SetUp();
        uspec[0] = 0.0f;
    }

    /// One step of the fluid f at Tf (vapour fraction and enthalpy from a direct flash or given).
    static Step step(const std::vector<float>& f,
                     double Tf,
                     double VF,
                     double H,
                     double Mm,
                     double Cm,
                     double Tm,
                     double Ta,
                     double hi,
                     double ho,
                     double Ai,
                     double Ao,
                     double dt)
    {
        auto z = flows(f);
        Step s;
        s.rc = FluidMetalHeatTransfer(z.data(), Tf, P, VF, H, Mm, Cm, Tm, Ta, hi, ho, Ai, Ao, dt,
                                      &s.Tm, &s.Tf, &s.Qf, &s.Qa);
        return s;
    }
};

// Without an outside coefficient the metal and the fluid exchange only with each other; the
// difference decays as exp(-a (1/Cf + 1/Cm) t) and the heat balance shares out the rest:
//   Tm(t) = Tm0 + Cf (dT0 - dT(t)) / (Cf + Cm),  Tf(t) = Tm(t) + dT(t).
// One step gives that closed form: over a step the co-current log-mean difference is exact.
TEST_F(FluidMetalHeat, OneStepWithoutAmbientMatchesTheClosedForm)
{
    const double Tf0 = 560.0, Tm0 = 520.0, Mm = 500.0, cm = 0.12, hi = 100.0, Ai = 10.0;
    const auto hot = atTP(Butane, Tf0, P), cold = atTP(Butane, Tm0, P);
    ASSERT_LE(hot.vf, 0.0f);
    const double Cf = (double(hot.Ht) - cold.Ht) / (Tf0 - Tm0), Cm = Mm * cm;
    for (double dt : {0.01, 0.05, 0.3}) {
        const Step s = step(Butane, Tf0, 0.0, hot.Ht, Mm, cm, Tm0, 500.0, hi, 0.0, Ai, 0.0, dt);
        ASSERT_EQ(s.rc, 0) << dt;
        const double dT = (Tf0 - Tm0) * std::exp(-hi * Ai * (1.0 / Cf + 1.0 / Cm) * dt);
        const double Tm = Tm0 + Cf * (Tf0 - Tm0 - dT) / (Cf + Cm);
        EXPECT_NEAR(s.Tm, Tm, 0.01) << dt;
        EXPECT_NEAR(s.Tf, Tm + dT, 0.01) << dt;
        EXPECT_NEAR(s.Qf, Cm * (Tm - Tm0), 0.5) << dt;
        EXPECT_EQ(s.Qa, 0.0) << dt;
    }
    EXPECT_EQ(uspec[0], 0.0f);
}

// With the ambient, steps of 0.02 h over 3 h follow the closed form of the coupled equations,
// and the fluid's enthalpy change plus the metal's stored heat equals the ambient's heat.
TEST_F(FluidMetalHeat, StepsWithAmbientFollowTheCoupledClosedForm)
{
    const double Tf0 = 530.0, Tm0 = 515.0, Ta = 500.0, Mm = 500.0, cm = 0.12;
    const double hi = 100.0, Ai = 10.0, ho = 10.0, Ao = 20.0, dt = 0.02;
    // The liquid's heat capacity over the range the run passes through, from direct flashes.
    const auto top = atTP(Butane, Tf0, P), bottom = atTP(Butane, Ta, P);
    const double Cf = (double(top.Ht) - bottom.Ht) / (Tf0 - Ta);
    const CoupledClosedForm exact {Cf, Mm * cm, hi * Ai, ho * Ao, Ta};
    double Tf = Tf0, Tm = Tm0, H = top.Ht, ambient = 0.0;
    for (int k = 1; k <= 150; ++k) {
        const Step s = step(Butane, Tf, 0.0, H, Mm, cm, Tm, Ta, hi, ho, Ai, Ao, dt);
        ASSERT_EQ(s.rc, 0) << k;
        // The metal stores what the fluid and the ambient give it.
        EXPECT_NEAR(Mm * cm * (s.Tm - Tm), s.Qf + s.Qa, 0.05) << k;
        EXPECT_LT(s.Qa, 0.0) << k;
        H -= s.Qf;
        ambient += s.Qa;
        Tf = s.Tf;
        Tm = s.Tm;
        if (k % 25 == 0) {
            double TfExact = 0, TmExact = 0;
            exact.at(k * dt, Tf0, Tm0, &TfExact, &TmExact);
            EXPECT_NEAR(Tf, TfExact, 0.15) << k;
            EXPECT_NEAR(Tm, TmExact, 0.15) << k;
        }
    }
    // Overall balance: the fluid at its end temperature by a direct flash, the metal by its
    // heat capacity, against the heat the ambient took.
    const auto end = atTP(Butane, Tf, P);
    EXPECT_NEAR((double(end.Ht) - top.Ht) + Mm * cm * (Tm - Tm0), ambient,
                0.01 * std::abs(ambient));
}

// Liquid propane on a wall at 600 R boils: the heat curve holds the bubble and dew points, so
// while the enthalpy after the step lies between them the fluid stays at its boiling point.
TEST_F(FluidMetalHeat, BoilingFluidStaysAtItsBoilingPoint)
{
    const double Tf0 = 500.0, Tm0 = 600.0;
    const auto liquid = atTP(Propane, Tf0, P), vapour = atTP(Propane, Tm0, P);
    ASSERT_LE(liquid.vf, 0.0f);
    ASSERT_GE(vapour.vf, 1.0f);
    const auto bubble = atVfP(Propane, 0.0, P, 520.0), dew = atVfP(Propane, 1.0, P, 520.0);
    const double Mm = 20000.0, cm = 0.12, hi = 50.0, Ai = 10.0, dt = 0.5;
    const Step s = step(Propane, Tf0, 0.0, liquid.Ht, Mm, cm, Tm0, 500.0, hi, 0.0, Ai, 0.0, dt);
    ASSERT_EQ(s.rc, 0);
    const double H = liquid.Ht - s.Qf;
    ASSERT_GT(H, bubble.Ht);
    ASSERT_LT(H, dew.Ht);
    EXPECT_NEAR(s.Tf, bubble.T, 0.05);
    EXPECT_NEAR(Mm * cm * (Tm0 - s.Tm), -s.Qf, 0.05);
    // The heat passed is what the inside coefficient passes at the co-current mean difference
    // of the metal (600 R to Tm) against the boiling fluid (500 R to its boiling point).
    const double d0 = Tm0 - Tf0, d1 = s.Tm - s.Tf;
    EXPECT_NEAR(-s.Qf, hi * Ai * dt * (d0 - d1) / std::log(d0 / d1), 1.0);
}

// A metal below the ambient that the fluid heats past it: the ambient heat is split at the
// fraction s = (Ta - Tm) / (Tm' - Tm) of the step where the metal crosses the ambient,
//   Qa = k LMTD(Tm -> Ta - 0.001 vs Ta) s - k LMTD(Ta + 0.001 -> Tm' vs Ta) (1 - s),  k = ho Ao dt,
// where the log-mean difference of a wall going from t0 to t1 against Ta is
// (|t1 - Ta| - |t0 - Ta|) / ln(|t1 - Ta| / |t0 - Ta|).
TEST_F(FluidMetalHeat, MetalCrossingTheAmbientSplitsItsAmbientHeat)
{
    const double Tf0 = 560.0, Tm0 = 505.0, Ta = 510.0, Mm = 100.0, cm = 0.12;
    const double hi = 20.0, Ai = 10.0, ho = 5.0, Ao = 10.0, dt = 0.1;
    const auto hot = atTP(Butane, Tf0, P);
    const Step s = step(Butane, Tf0, 0.0, hot.Ht, Mm, cm, Tm0, Ta, hi, ho, Ai, Ao, dt);
    ASSERT_EQ(s.rc, 0);
    ASSERT_GT(s.Tm, Ta + 1.0);
    const auto lm = [Ta](double t0, double t1) {
        const double d0 = std::abs(t0 - Ta), d1 = std::abs(t1 - Ta);
        return (d1 - d0) / std::log(d1 / d0);
    };
    const double k = ho * Ao * dt, frac = (Ta - Tm0) / (s.Tm - Tm0);
    const double Qa = k * lm(Tm0, Ta - 0.001) * frac - k * lm(Ta + 0.001, s.Tm) * (1.0 - frac);
    EXPECT_NEAR(s.Qa, Qa, 1e-3 * std::abs(Qa) + 1e-3);
    EXPECT_NEAR(Mm * cm * (s.Tm - Tm0), s.Qf + s.Qa, 0.05);
}

// An inside coefficient so large that the fluid and the wall meet within the step: the rate
// solve has no root short of the limit, and the limit state comes back (fluid 0.001 R above the
// wall) with result 1.
TEST_F(FluidMetalHeat, WallThatReachesTheFluidReturnsTheLimitState)
{
    const double Tf0 = 560.0, Tm0 = 505.0, Mm = 100.0, cm = 0.12;
    const auto hot = atTP(Butane, Tf0, P);
    const Step s = step(Butane, Tf0, 0.0, hot.Ht, Mm, cm, Tm0, 500.0, 2000.0, 0.0, 10.0, 0.0, 1.0);
    EXPECT_EQ(s.rc, 1);
    EXPECT_NEAR(s.Tf - s.Tm, 0.001, 2e-3);
    EXPECT_GT(s.Tm, Tm0 + 40.0);
    EXPECT_NEAR(Mm * cm * (s.Tm - Tm0), s.Qf, 0.05);
}

// A metal hotter than the fluid and colder than the ambient: the ambient heats the metal while
// the metal heats the fluid, and the metal stores the difference.
TEST_F(FluidMetalHeat, AmbientHeatsTheMetalThatHeatsTheFluid)
{
    const double Tf0 = 520.0, Tm0 = 540.0, Ta = 600.0, Mm = 300.0, cm = 0.12;
    const auto cold = atTP(Butane, Tf0, P);
    const Step s = step(Butane, Tf0, 0.0, cold.Ht, Mm, cm, Tm0, Ta, 50.0, 20.0, 10.0, 10.0, 0.05);
    ASSERT_EQ(s.rc, 0);
    EXPECT_GT(s.Qa, 0.0);
    EXPECT_LT(s.Qf, 0.0);
    EXPECT_GT(s.Tf, Tf0);
    EXPECT_LT(s.Tf, s.Tm);
    EXPECT_NEAR(Mm * cm * (s.Tm - Tm0), s.Qf + s.Qa, 0.05);
}

// Fluid and wall at one temperature above a colder ambient: the wall loses heat to the
// ambient and takes it back from the fluid, so both cool a little; the fluid's temperature
// comes from a heat curve that still has a slope although its two ends coincide.
TEST_F(FluidMetalHeat, FluidAndWallAtOneTemperatureCoolTogether)
{
    const double T0 = 540.0, Mm = 300.0, cm = 0.12;
    const auto fluid = atTP(Butane, T0, P);
    const Step s = step(Butane, T0, 0.0, fluid.Ht, Mm, cm, T0, 500.0, 50.0, 10.0, 10.0, 10.0, 0.05);
    ASSERT_EQ(s.rc, 0);
    EXPECT_LT(s.Qa, 0.0);
    EXPECT_GT(s.Qf, 0.0);
    EXPECT_LT(s.Tm, T0);
    EXPECT_LT(s.Tf, T0);
    EXPECT_GT(s.Tf, s.Tm);
    // The fluid's new temperature is where a direct flash finds its new enthalpy.
    const auto after = atPH(Butane, P, fluid.Ht - s.Qf, T0);
    EXPECT_NEAR(s.Tf, after.T, 0.01);
    EXPECT_NEAR(Mm * cm * (s.Tm - T0), s.Qf + s.Qa, 0.05);
}

// Nothing to calculate: the state comes back unchanged with the documented result.
TEST_F(FluidMetalHeat, NothingToCalculateLeavesTheStateUnchanged)
{
    struct Case
    {
        const char* name;
        std::vector<float> f;
        double Tf, Tm, Mm, hi, ho, Ai, dt;
        short rc;
    };
    const std::vector<Case> cases = {
        {"metal at the fluid temperature, no outside coefficient", Butane, 530.0, 530.0005, 100.0,
         50.0, 0.0, 10.0, 0.1, 0},
        {"no time step", Butane, 560.0, 520.0, 100.0, 50.0, 5.0, 10.0, 0.0, 0},
        {"no fluid", {0.0f, 0.0f}, 560.0, 520.0, 100.0, 50.0, 5.0, 10.0, 0.1, 1},
        {"no metal mass", Butane, 560.0, 520.0, 0.0, 50.0, 5.0, 10.0, 0.1, 1},
        {"no inside coefficient", Butane, 560.0, 520.0, 100.0, 0.0, 5.0, 10.0, 0.1, 1},
        {"no inside area", Butane, 560.0, 520.0, 100.0, 50.0, 5.0, 0.0, 0.1, 1},
    };
    for (const Case& c : cases) {
        const Step s =
            step(c.f, c.Tf, 0.0, -1000.0, c.Mm, 0.12, c.Tm, 500.0, c.hi, c.ho, c.Ai, 10.0, c.dt);
        EXPECT_EQ(s.rc, c.rc) << c.name;
        EXPECT_EQ(s.Tm, c.Tm) << c.name;
        EXPECT_EQ(s.Tf, c.Tf) << c.name;
        EXPECT_EQ(s.Qf, 0.0) << c.name;
        EXPECT_EQ(s.Qa, 0.0) << c.name;
    }
}

// A wall without a temperature starts from the ambient, which itself is 519.67 R when unset.
TEST_F(FluidMetalHeat, WallWithoutTemperatureStartsFromTheAmbient)
{
    AmbT = 0.0;
    const auto hot = atTP(Butane, 560.0, P);
    const Step unset =
        step(Butane, 560.0, 0.0, hot.Ht, 100.0, 0.12, 0.0, 500.0, 50.0, 0.0, 10.0, 0.0, 0.1);
    const Step given =
        step(Butane, 560.0, 0.0, hot.Ht, 100.0, 0.12, 519.67, 500.0, 50.0, 0.0, 10.0, 0.0, 0.1);
    ASSERT_EQ(unset.rc, 0);
    EXPECT_DOUBLE_EQ(AmbT, 519.67);
    EXPECT_DOUBLE_EQ(unset.Tm, given.Tm);
    EXPECT_GT(unset.Tm, 519.67);
}

} // namespace fluid_metal_heat_test
