// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's numerical methods against problems with known answers: Newton's and
/// Broyden's methods, the Runge-Kutta pairs and the semi-implicit step, the cubic spline, the
/// simplex method, and the archived three-dimensional matrix and complex number.
#include "platform/Archive.h"
#include "platform/Host.h"
#include "previous/mathkit4/Fuzzy.h"
#include "previous/mathkit4/Integrators.h"
#include "previous/mathkit4/NeuralNet.h"
#include "previous/mathkit4/Nk3DMatrix.h"
#include "previous/mathkit4/NkColumnSet.h"
#include "previous/mathkit4/NkComplex.h"
#include "previous/mathkit4/NkVector4.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

int s_calls = 0;

/// Rosenbrock's function as a system: root (1, 1).
void rosenbrock(NkVector& f, const NkVector& x)
{
    ++s_calls;
    f[0] = 10.0 * (x[1] - x[0] * x[0]);
    f[1] = 1.0 - x[0];
}

/// x^2 + 1 = 0: no real root.
void noRoot(NkVector& f, const NkVector& x)
{
    f[0] = x[0] * x[0] + 1.0;
}

/// A first equation that no unknown moves: a Jacobian with a zero row.
void parallel(NkVector& f, const NkVector& x)
{
    f[0] = 5.0;
    f[1] = x[0] - x[1];
}

bool shown(const std::string& text)
{
    for (const std::string& line : tav::headlessHost().log())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(PreviousNonlinear, NewtonAndBroydenFindRosenbrocksRoot)
{
    tav::test::TempHome home;
    for (const bool newton : {true, false}) {
        vq4::NkVector x(2, 0.0);
        x[0] = -1.2;
        x[1] = 1.0;
        ASSERT_EQ(newton ? x.NewtonNLE(rosenbrock) : x.Broyden(rosenbrock), 1) << newton;
        EXPECT_NEAR(x[0], 1.0, newton ? 1e-8 : 1e-4) << newton;
        EXPECT_NEAR(x[1], 1.0, newton ? 1e-8 : 1e-4) << newton;
    }
    // A start at the root: no Jacobian is evaluated (one residual call only).
    vq4::NkVector root(2, 1.0);
    s_calls = 0;
    EXPECT_EQ(root.NewtonNLE(rosenbrock), 1);
    EXPECT_EQ(s_calls, 1);
    EXPECT_TRUE(tav::headlessHost().log().empty());
}

TEST(PreviousNonlinear, FailuresAreReportedWithZero)
{
    tav::test::TempHome home;
    // x^2 + 1: Newton's steps head for the minimum of f at 0, where the difference Jacobian
    // vanishes; Broyden's line search stalls there.
    vq4::NkVector x(1, 0.5);
    EXPECT_EQ(x.NewtonNLE(noRoot), 0);
    EXPECT_LT(std::fabs(x[0]), 1e-3);
    EXPECT_TRUE(shown("Singular Jacobian in NewtonNLE"));
    vq4::NkVector y(1, 0.5);
    EXPECT_EQ(y.Broyden(noRoot), 0);
    EXPECT_LT(std::fabs(y[0]), 1e-2);

    tav::headlessHost().clear();
    vq4::NkVector z(2, 0.0);
    z[0] = 3.0;
    z[1] = -1.0;
    EXPECT_EQ(z.NewtonNLE(parallel), 0);
    EXPECT_TRUE(shown("Singular Jacobian in NewtonNLE"));
    EXPECT_EQ(z[0], 3.0);
    EXPECT_EQ(z[1], -1.0);
    EXPECT_EQ(z.Broyden(parallel), 0);
    EXPECT_TRUE(shown("Singular Jacobian in Broyden"));

    EXPECT_EQ(vq4::InverseFn(0.0), 3.4028234663852886e38);
    EXPECT_EQ(vq4::InverseFn(-2.0), -0.5);
    EXPECT_EQ(vq4::LinFn(7.5), 7.5);
}

namespace {

/// The stiff system of Numerical Recipes (2nd ed.) section 16.6:
/// u' = 998 u + 1998 v, v' = -999 u - 1999 v, u(0) = 1, v(0) = 0;
/// exact u = 2 e^-x - e^-1000x, v = -e^-x + e^-1000x.
class Stiff : public vq4::Derivative
{
public:
    int Evaluate(const double&, NkVector& y) override
    {
        const double u = y[0], v = y[1];
        y[0] = 998.0 * u + 1998.0 * v;
        y[1] = -999.0 * u - 1999.0 * v;
        return 1;
    }
};

void stiffDerivs(const double&, const NkVector& y, NkVector& dydx)
{
    dydx[0] = 998.0 * y[0] + 1998.0 * y[1];
    dydx[1] = -999.0 * y[0] - 1999.0 * y[1];
}

class Decay : public vq4::Derivative
{
public:
    int Evaluate(const double&, NkVector& y) override
    {
        y[0] = -y[0];
        return 1;
    }
};

void decayDerivs(const double&, const NkVector& y, NkVector& dydx)
{
    dydx[0] = -y[0];
}

/// dy/dx = x: the abscissae of the stages matter.
class Ramp : public vq4::Derivative
{
public:
    int Evaluate(const double& x, NkVector& y) override
    {
        y[0] = x;
        return 1;
    }
};

/// Integrates from 0 to xEnd in calls of `interval`.
template <class RK, class D>
NkVector integrate(double accuracy, double interval, double xEnd, NkVector y0)
{
    D derivative;
    RK rk(y0.GetSize());
    NkVector y(y0), out(y0);
    rk.Derivatives(&derivative);
    rk.InitState(y);
    rk.FinalState(out);
    rk.Accuracy(accuracy);
    rk.FixedStep(1);
    double x = 0.0;
    while (x < xEnd - 1e-12) {
        rk.Independent(x);
        x += rk.Step(interval);
        for (int i = 0; i < y.GetSize(); ++i)
            y[i] = out[i];
    }
    return y;
}

NkVector state(std::initializer_list<double> v)
{
    return NkVector(static_cast<int>(v.size()), std::data(v));
}

} // namespace

TEST(PreviousIntegrators, RungeKuttaPairsOnTheStiffSystemAndTheDecay)
{
    const double u1 = 2.0 * std::exp(-1.0) - std::exp(-1000.0);
    const double v1 = -std::exp(-1.0) + std::exp(-1000.0);
    for (const double accuracy : {1e-6, 1e-9}) {
        const NkVector a = integrate<vq4::RungeKutta45, Stiff>(accuracy, 0.1, 1.0, state({1, 0}));
        EXPECT_NEAR(a[0], u1, 50 * accuracy) << accuracy;
        EXPECT_NEAR(a[1], v1, 50 * accuracy) << accuracy;
        const NkVector b = integrate<vq4::RungeKutta78, Stiff>(accuracy, 0.1, 1.0, state({1, 0}));
        EXPECT_NEAR(b[0], u1, 50 * accuracy) << accuracy;
        EXPECT_NEAR(b[1], v1, 50 * accuracy) << accuracy;
    }
    const NkVector d = integrate<vq4::RungeKutta45, Decay>(1e-7, 0.1, 0.1, state({1}));
    EXPECT_NEAR(d[0], std::exp(-0.1), 1e-7);

    // One step each (an accuracy never exceeded): halving the step cuts the error by 2^5 and 2^8.
    const auto errorWith = [](auto rkTag, double h) {
        using RK = decltype(rkTag);
        const NkVector y = integrate<RK, Decay>(1e10, h, 1.0, state({1}));
        return std::fabs(y[0] - std::exp(-1.0));
    };
    const double r45 = errorWith(vq4::RungeKutta45(1), 0.2) / errorWith(vq4::RungeKutta45(1), 0.1);
    EXPECT_NEAR(std::log2(r45), 5.0, 0.4);
    const double r78 = errorWith(vq4::RungeKutta78(1), 0.5) / errorWith(vq4::RungeKutta78(1), 0.25);
    EXPECT_NEAR(std::log2(r78), 8.0, 0.6);

    // Stage abscissae of a non-autonomous equation: y = x^2 / 2 exactly.
    const NkVector ramp = integrate<vq4::RungeKutta45, Ramp>(1e-9, 0.5, 2.0, state({0}));
    EXPECT_NEAR(ramp[0], 2.0, 1e-12);

    // Without the fixed step the call takes one accepted step of at most the size asked.
    Decay decay;
    vq4::RungeKutta45 rk(1);
    NkVector y = state({1}), out = state({0});
    rk.Derivatives(&decay);
    rk.InitState(y);
    rk.FinalState(out);
    rk.Accuracy(1e-12);
    rk.FixedStep(0);
    const double h = rk.Step(1.0);
    EXPECT_LT(h, 1.0);
    EXPECT_NEAR(out[0], std::exp(-h), 1e-11);
}

TEST(PreviousIntegrators, SemiImplicitStepOnTheStiffSystem)
{
    // Calls of 0.1 across 0 to 1, substeps of 0.1 / nstep (h = 0.003 is already 3 times the
    // stiff component's time constant, where an explicit method would blow up).
    const auto stiffError = [](int nstep) {
        NkVector y = state({1, 0});
        double x = 0.0;
        for (int k = 0; k < 10; ++k) {
            NkVector dydx(2, 0.0), dfdx(2, 0.0), yout(2, 0.0);
            stiffDerivs(x, y, dydx);
            NkMatrix dfdy(2, 2, 0.0);
            dfdy(0, 0) = 998.0;
            dfdy(0, 1) = 1998.0;
            dfdy(1, 0) = -999.0;
            dfdy(1, 1) = -1999.0;
            vq4::Simpr(y, dydx, dfdx, dfdy, x, 0.1, nstep, yout, stiffDerivs);
            y = yout;
            x += 0.1;
        }
        EXPECT_NEAR(y[1] / y[0], -0.5, 1e-3) << nstep; // the slow mode: v = -u / 2
        return std::fabs(y[0] - 2.0 * std::exp(-1.0));
    };
    EXPECT_LT(stiffError(32), 1e-4);
    EXPECT_NEAR(std::log2(stiffError(16) / stiffError(32)), 2.0, 0.1);

    // Second order: halving the substeps cuts the error by four.
    const auto errorWith = [](int n) {
        NkVector y0 = state({1}), dydx(1, 0.0), dfdx(1, 0.0), yout(1, 0.0);
        decayDerivs(0.0, y0, dydx);
        NkMatrix dfdy(1, 1, -1.0);
        vq4::Simpr(y0, dydx, dfdx, dfdy, 0.0, 1.0, n, yout, decayDerivs);
        return std::fabs(yout[0] - std::exp(-1.0));
    };
    EXPECT_NEAR(std::log2(errorWith(8) / errorWith(16)), 2.0, 0.15);
}

TEST(PreviousSpline, ClampedSplineReproducesACubic)
{
    const auto cubic = [](double x) { return ((x - 2.0) * x + 1.0) * x + 1.0; };
    const auto slope = [](double x) { return (3.0 * x - 4.0) * x + 1.0; };
    const std::vector<double> knots = {-1.0, -0.3, 0.4, 1.1, 2.5, 3.0};
    NkVector xa(6, knots.data()), ya(6, 0.0);
    for (int i = 0; i < 6; ++i)
        ya[i] = cubic(xa[i]);
    vq4::NkVector y2(6, 0.0);
    y2.Spline(xa, ya, slope(-1.0), slope(3.0));
    for (const double x : {-1.0, -0.77, 0.0, 0.9, 1.7, 2.99, 3.0})
        EXPECT_NEAR(y2.SplineInterpolate(xa, ya, x, 1), cubic(x), 1e-12) << x;
    // The cached interval serves a second point of the same interval.
    EXPECT_NEAR(y2.SplineInterpolate(xa, ya, 1.8, 0), cubic(1.8), 1e-12);
    // Outside the table: the end polynomial, still the cubic.
    EXPECT_NEAR(y2.SplineInterpolate(xa, ya, 3.5, 1), cubic(3.5), 1e-10);

    // Natural ends through collinear points: no curvature.
    NkVector lx = state({0, 1, 3}), ly = state({1, 3, 7});
    vq4::NkVector n2(3, 0.0);
    n2.Spline(lx, ly, 1e30, 1e30);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(n2[i], 0.0, 1e-14);
    EXPECT_NEAR(n2.SplineInterpolate(lx, ly, 2.0, 1), 5.0, 1e-14);
    // 9.9e29 is a given derivative, not a natural end.
    n2.Spline(lx, ly, 9.9e29, 1e30);
    EXPECT_NE(n2[0], 0.0);
}

namespace {

/// A tableau of m constraints over n variables (m + 2 rows, n + 1 columns).
vq4::NkMatrix tableau(const std::vector<std::vector<double>>& rows)
{
    const int m = static_cast<int>(rows.size()) - 1;
    const int n = static_cast<int>(rows[0].size()) - 1;
    vq4::NkMatrix a(m + 2, n + 1, 0.0);
    for (int i = 0; i <= m; ++i)
        for (int k = 0; k <= n; ++k)
            a(i, k) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    return a;
}

} // namespace

TEST(PreviousSimplex, PublishedExampleAndTheSpecialCases)
{
    // Numerical Recipes (1st ed.) section 10.8: maximise z = x1 + x2 + 3 x3 - x4/2 subject to
    // x1 + 2 x3 <= 740, 2 x2 - 7 x4 <= 0, x2 - x3 + 2 x4 >= 1/2, x1 + x2 + x3 + x4 = 9.
    // Published optimum z = 17.025 at x2 = 3.325, x3 = 4.725, x4 = 0.95 (x1 = 0).
    vq4::NkMatrix a = tableau({{0, 1, 1, 3, -0.5},
                               {740, -1, 0, -2, 0},
                               {0, 0, -2, 0, 7},
                               {0.5, 0, -1, 1, -2},
                               {9, -1, -1, -1, -1}});
    NkIntVector izrov(4, 0), iposv(4, 0);
    ASSERT_EQ(a.Simplex(2, 1, 1, izrov, iposv), 0);
    EXPECT_NEAR(a(0, 0), 17.025, 1e-12);
    double x[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (iposv[i] < 4)
            x[iposv[i]] = a(i + 1, 0);
    EXPECT_NEAR(x[0], 0.0, 1e-12);
    EXPECT_NEAR(x[1], 3.325, 1e-12);
    EXPECT_NEAR(x[2], 4.725, 1e-12);
    EXPECT_NEAR(x[3], 0.95, 1e-12);

    // x1 + x2 with x1 <= 1, x2 <= 2: 3, both variables basic.
    vq4::NkMatrix b = tableau({{0, 1, 1}, {1, -1, 0}, {2, 0, -1}});
    NkIntVector z2(2, 0), p2(2, 0);
    EXPECT_EQ(b.Simplex(2, 0, 0, z2, p2), 0);
    EXPECT_NEAR(b(0, 0), 3.0, 1e-14);
    EXPECT_EQ(std::min(p2[0], p2[1]), 0);
    EXPECT_EQ(std::max(p2[0], p2[1]), 1);

    // x2 unconstrained: unbounded.
    vq4::NkMatrix c = tableau({{0, 1, 1}, {1, -1, 0}});
    NkIntVector z3(2, 0), p3(1, 0);
    EXPECT_EQ(c.Simplex(1, 0, 0, z3, p3), 1);

    // x1 <= 1 and x1 >= 2: infeasible.
    vq4::NkMatrix e = tableau({{0, 1}, {1, -1}, {2, -1}});
    NkIntVector z4(1, 0), p4(2, 0);
    // x1 <= 1 (m1 row: 1 - x1 >= 0) and x1 >= 2 (m2 row: the ">=" form b - a x with b = 2, a = 1).
    EXPECT_EQ(e.Simplex(1, 1, 0, z4, p4), -1);
}

TEST(PreviousMathObjects, ThreeDimensionalMatrixArchive)
{
    tav::test::TempHome home;
    std::vector<double> values(24);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 * static_cast<double>(i) - 3.0;
    const vq4::Nk3DMatrix m(2, 3, 4, values.data());
    EXPECT_EQ(m(1, 2, 3), values[23]);
    EXPECT_EQ(m(1, 0, 1), values[13]);
    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        out << m;
        out.Close();
    }
    EXPECT_EQ(bytes.size(), 6u + 192u);
    vq4::Nk3DMatrix back;
    {
        CArchive in(bytes, CArchive::load);
        in >> back;
    }
    EXPECT_EQ(back.GetPlanes(), 2);
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(back(p, r, c), m(p, r, c));

    // A size of 0: sizes and no data; not empty unless all three are 0.
    const vq4::Nk3DMatrix flat(2, 0, 4, nullptr);
    bytes.clear();
    {
        CArchive out(bytes, CArchive::store);
        out << flat;
        out.Close();
    }
    EXPECT_EQ(bytes.size(), 6u);
    EXPECT_FALSE(flat.IsEmpty());

    // A damaged archive: 43783 naming the class, an empty matrix.
    bytes.clear();
    {
        CArchive out(bytes, CArchive::store);
        vq4::Nk3DMatrix(m).Serialize(out);
        out.Close();
    }
    bytes.resize(50);
    vq4::Nk3DMatrix damaged(1, 1, 1, nullptr);
    {
        CArchive in(bytes, CArchive::load);
        damaged.Serialize(in);
    }
    EXPECT_TRUE(damaged.IsEmpty());
    EXPECT_TRUE(shown("Attempt to Archive Nk3DMatrix object"));
}

TEST(PreviousMathObjects, ComplexNumbers)
{
    tav::test::TempHome home;
    EXPECT_EQ(vq4::NkComplex(3, 4).CAbs(), 5.0);
    EXPECT_NEAR(vq4::NkComplex(1e200, 1e200).CAbs() / 1e200, std::sqrt(2.0), 1e-15);
    const vq4::NkComplex q1 = vq4::NkComplex(1, 2) / vq4::NkComplex(3, 4);
    EXPECT_NEAR(q1.GetReal(), 0.44, 1e-15);
    EXPECT_NEAR(q1.GetImag(), 0.08, 1e-15);
    const vq4::NkComplex q2 = vq4::NkComplex(1, 2) / vq4::NkComplex(4, 3);
    EXPECT_NEAR(q2.GetReal(), 0.4, 1e-15);
    EXPECT_NEAR(q2.GetImag(), 0.2, 1e-15);
    const vq4::NkComplex p = vq4::NkComplex(1, 2) * vq4::NkComplex(3, -1);
    EXPECT_EQ(p.GetReal(), 5.0);
    EXPECT_EQ(p.GetImag(), 5.0);
    for (const auto& [z, re, im] : std::vector<std::tuple<vq4::NkComplex, double, double>> {
             {vq4::NkComplex(-4, 0), 0, 2},
             {vq4::NkComplex(-4, -0.0), 0, 2},
             {vq4::NkComplex(3, 4), 2, 1},
             {vq4::NkComplex(0, 0), 0, 0},
             {vq4::NkComplex(-3, -4), 1, -2}}) {
        const vq4::NkComplex r = vq4::CSqrt(z);
        EXPECT_NEAR(r.GetReal(), re, 1e-15) << z.GetReal() << " " << z.GetImag();
        EXPECT_NEAR(r.GetImag(), im, 1e-15) << z.GetReal() << " " << z.GetImag();
    }
    EXPECT_TRUE(vq4::NkComplex(0, -0.0).IsEmpty());
    EXPECT_EQ(vq4::Conjugate(vq4::NkComplex(1, 2)).GetImag(), -2.0);

    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        vq4::NkComplex(1.5, -2.5).Serialize(out);
        out.Close();
    }
    EXPECT_EQ(bytes.size(), 16u);
    bytes.resize(12);
    vq4::NkComplex damaged(7, 7);
    {
        CArchive in(bytes, CArchive::load);
        damaged.Serialize(in);
    }
    EXPECT_TRUE(damaged.IsEmpty());
    EXPECT_TRUE(shown("Attempt to Archive NkComplex object"));
}

TEST(PreviousFuzzy, TruthValuesSetsMemoryAndMembership)
{
    EXPECT_EQ(vq4::Fuzzy(1.5).GetTruth(), 0.0);
    EXPECT_EQ(vq4::Fuzzy(-0.1).GetTruth(), 0.0);
    EXPECT_EQ(vq4::Fuzzy(1.0).GetTruth(), 1.0);
    EXPECT_EQ(vq4::Fuzzy(std::nan("")).GetTruth(), 0.0);
    EXPECT_NEAR(vq4::FuzzyImplies(0.8, 0.5).GetTruth(), 0.7, 1e-15);
    EXPECT_NEAR(vq4::FuzzyIff(0.8, 0.5).GetTruth(), 0.7, 1e-15);
    EXPECT_EQ(vq4::Fuzzy(0.5).Very().GetTruth(), 0.25);
    EXPECT_EQ((!vq4::Fuzzy(0.25)).GetTruth(), 0.75);
    EXPECT_EQ((vq4::Fuzzy(0.3) | vq4::Fuzzy(0.6)).GetTruth(), 0.6);
    EXPECT_EQ((vq4::Fuzzy(0.3) & vq4::Fuzzy(0.6)).GetTruth(), 0.3);

    vq4::FuzzySet a(2), b(2);
    a[0] = 0.2;
    a[1] = 0.9;
    b[0] = 0.3;
    b[1] = 0.9;
    EXPECT_FALSE(a != b); // the second elements are equal
    EXPECT_TRUE(a <= b);
    EXPECT_EQ(vq4::FuzzySetMax(a).GetTruth(), 0.9);

    vq4::FuzzySet x(2);
    x[0] = 1.0;
    x[1] = 0.5;
    vq4::FuzzyAMemory m(2, 2);
    m[0][0] = 0.2;
    m[0][1] = 0.7;
    m[1][0] = 0.9;
    m[1][1] = 0.1;
    const vq4::FuzzySet y = x * m;
    EXPECT_EQ(y[0].GetTruth(), 0.5);
    EXPECT_EQ(y[1].GetTruth(), 0.9);

    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        vq4::FuzzyAMemory().Serialize(out);
        out.Close();
    }
    EXPECT_EQ(bytes.size(), 4u);
    bytes.clear();
    {
        CArchive out(bytes, CArchive::store);
        m.Serialize(out);
        out.Close();
    }
    vq4::FuzzyAMemory back;
    {
        CArchive in(bytes, CArchive::load);
        back.Serialize(in);
    }
    EXPECT_EQ(back.GetRows(), 2);
    EXPECT_EQ(back[1][0].GetTruth(), 0.9);

    const vq4::TrapezoidalMembership odd(3, 1, 2, 0);
    double ca, cb, cc, cd;
    odd.Get(ca, cb, cc, cd);
    EXPECT_EQ(ca + cb + cc + cd, 12.0);
    for (const double v : {0.0, 3.0, 5.0})
        EXPECT_EQ(odd.Membership(v).GetTruth(), 0.0);
    const vq4::TrapezoidalMembership t(0, 2, 4, 8);
    EXPECT_EQ(t.Membership(1).GetTruth(), 0.5);
    EXPECT_EQ(t.Membership(3).GetTruth(), 1.0);
    EXPECT_EQ(t.Membership(6).GetTruth(), 0.5);
    EXPECT_EQ(t.Centroid(), 3.5);
    EXPECT_EQ(t.Weight(1.0), (8.0 + 2.0) / 2.0); // the whole trapezoid
    EXPECT_EQ(t.Weight(0.5), 0.5 * (8.0 + 5.0) / 2.0);
}

TEST(PreviousNeuralNet, TwoTwoOneLearnsXorAndKeepsItThroughAnArchive)
{
    tav::test::TempHome home;
    vq4::NeuralNet net(2, 1, 1, 2);
    ASSERT_EQ(net.GetLayerCount(), 3);
    // Set start weights, so the training is the same on every machine.
    const double start[3][2] = {{0.55, -0.3}, {0.6, 0.45}, {0.25, -0.4}};
    for (int j = 0; j < 2; ++j) {
        auto* hidden = static_cast<vq4::Instar*>(net.GetLayer(1)->GetAt(j));
        ASSERT_EQ(hidden->GetConnections()->GetSize(), 2);
        for (int i = 0; i < 2; ++i)
            hidden->SetWeight(i, start[j][i]);
    }
    auto* output = static_cast<vq4::Instar*>(net.GetLayer(2)->GetAt(0));
    ASSERT_EQ(output->GetConnections()->GetSize(), 2);
    output->SetWeight(0, start[2][0]);
    output->SetWeight(1, start[2][1]);

    NkObArray patterns;
    const double xor4[4][3] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const auto& p : xor4) {
        auto* set = new vq4::TrainingSet(2, 1);
        set->inputs[0] = p[0];
        set->inputs[1] = p[1];
        set->targets[0] = p[2];
        patterns.Add(set);
    }
    // Training stops once the error summed over the four patterns is below 0.3 (after one more
    // epoch without learning), so each output is then within 0.1 of its target.
    net.DoTraining(&patterns, 1.0, 0.0, 0.3, 200000);
    for (const auto& p : xor4)
        EXPECT_NEAR(net.Evaluate({p[0], p[1]})[0], p[2], 0.1) << p[0] << " xor " << p[1];

    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        net.Serialize(out);
        out.Close();
    }
    vq4::NeuralNet loaded;
    {
        CArchive in(bytes, CArchive::load);
        loaded.Serialize(in);
    }
    ASSERT_EQ(loaded.GetLayerCount(), 3);
    for (const auto& p : xor4)
        EXPECT_EQ(loaded.Evaluate({p[0], p[1]})[0], net.Evaluate({p[0], p[1]})[0]);

    // Damaged: 43783 naming the class, an empty network.
    bytes.resize(bytes.size() / 2);
    vq4::NeuralNet damaged;
    {
        CArchive in(bytes, CArchive::load);
        damaged.Serialize(in);
    }
    EXPECT_EQ(damaged.GetLayerCount(), 0);
    EXPECT_TRUE(shown("Attempt to Archive NeuralNet object"));

    // A network without hidden layers: the memory holds its weights, clipped to [0, 1].
    vq4::NeuralNet flat(2, 1, 0, 0);
    auto* o = static_cast<vq4::Instar*>(flat.GetLayer(1)->GetAt(0));
    o->SetWeight(0, 0.3);
    o->SetWeight(1, 1.7);
    const vq4::FuzzyAMemory memory(flat);
    EXPECT_EQ(memory.GetRows(), 1);
    EXPECT_EQ(memory[0][0].GetTruth(), 0.3);
    EXPECT_EQ(memory[0][1].GetTruth(), 0.0);

    // Output neuron arithmetic: target 1, sum 0 under the logistic function.
    EXPECT_EQ(vq4::Logistic(0.0), 0.5);
    vq4::Branch fresh(nullptr, 0.0);
    EXPECT_GE(fresh.GetWeight(), 0.0);
    EXPECT_LE(fresh.GetWeight(), 1.0);
    EXPECT_EQ(vq4::Branch(nullptr, 0.25).GetWeight(), 0.25);
}

TEST(PreviousColumnSets, JoinsOnObservationNumbers)
{
    const int ids1[] = {1, 3};
    const double v1[] = {10, 30};
    const int ids2[] = {2, 3};
    const double v2[] = {20, 31};
    const vq4::NkColumnSet a(NkIntVector(2, ids1), NkVector(2, v1));
    const vq4::NkColumnSet b(NkIntVector(2, ids2), NkVector(2, v2));
    const vq4::NkColumnSet outer = a | b;
    ASSERT_EQ(outer.GetRows(), 3);
    ASSERT_EQ(outer.GetColumns(), 2);
    const double expected[3][2] = {{10, 0}, {0, 20}, {30, 31}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(outer.GetObservations()[r], r + 1);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(outer.GetValues()(r, c), expected[r][c]);
    }
    const vq4::NkColumnSet inner = a & b;
    ASSERT_EQ(inner.GetRows(), 1);
    EXPECT_EQ(inner.GetObservations()[0], 3);
    EXPECT_EQ(inner.GetValues()(0, 0), 30.0);
    EXPECT_EQ(inner.GetValues()(0, 1), 31.0);

    const vq4::NkColumnSet empty;
    const vq4::NkColumnSet withEmpty = a & empty;
    EXPECT_TRUE(withEmpty.IsEmpty());
    EXPECT_EQ(withEmpty.GetColumns(), 1);
    EXPECT_EQ((a | empty).GetRows(), 2);

    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        vq4::NkColumnSet(outer).Serialize(out);
        out.Close();
    }
    vq4::NkColumnSet back;
    {
        CArchive in(bytes, CArchive::load);
        back.Serialize(in);
    }
    ASSERT_EQ(back.GetRows(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(back.GetValues()(r, c), outer.GetValues()(r, c));
}
