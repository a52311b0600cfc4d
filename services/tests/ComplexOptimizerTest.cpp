// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The complex-method optimiser: the random numbers of its starting complex, parameters recovered
/// from exact data, an optimum worked out by hand that lies on a parameter bound, an output bound
/// that the search keeps, and the refusals of bad data files.
#include "services/network/ComplexOptimizer.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

/// The straight line y = a x + b: row = (x, y).
short line(double* p, double* row, short*, double*, double* res)
{
    *res = p[0] * row[0] + p[1] - row[1];
    return 0;
}

/// A constant model y = a: row = (y).
short constant(double* p, double* row, short*, double*, double* res)
{
    *res = p[0] - row[0];
    return 0;
}

/// The line again, with its value at x = 10 as a bounded output.
short boundedLine(double* p, double* row, short* ints, double* reals, double* res)
{
    r_data->g[0] = p[0] * 10.0 + p[1];
    return line(p, row, ints, reals, res);
}

/// The line evaluated in single precision, as the property models are: its objective cannot
/// be resolved more finely than about 1e-7 of itself.
short singleLine(double* p, double* row, short*, double*, double* res)
{
    *res = double(float(float(p[0]) * float(row[0]) + float(p[1])) - float(row[1]));
    return 0;
}

class ComplexOptimizer : public testing::Test
{
protected:
    void SetUp() override { simple = 1; }
    void TearDown() override { simple = 0; }
    std::string write(const std::string& text) { return home.writeFile("fit.dat", text); }
    tav::test::TempHome home;
};

} // namespace

// The generator multiplies by 899 in 16 bits and keeps 15: 1357 x 899 = 1219943, whose low 16
// bits are 40295, negative as a 16-bit value (-25241); with 32768 added it is 7527.
TEST(RandomNumbers, SeedSequenceOfTheStartingComplex)
{
    short seed = 1357, next = 0;
    double r = 0.0;
    randux(seed, &next, &r);
    EXPECT_EQ(next, 7527);
    EXPECT_NEAR(r, 7527.0 / 32767.0, 1e-12);
    EXPECT_NEAR(r, 0.2297128, 1e-7);
    const short expected[] = {16565, 15263, 24413};
    for (short e : expected) {
        seed = next;
        randux(seed, &next, &r);
        EXPECT_EQ(next, e);
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, 1.0);
    }
}

// Five exact points of y = 2 x - 1: the fit gives a = 2, b = -1 and an objective of zero.
TEST_F(ComplexOptimizer, RecoversTheParametersOfExactData)
{
    const std::string path = write("2 5 2 0 0 0 500 1e-8 1e-12\n"
                                   "1.0 -10 10 a\n"
                                   "0.0 -10 10 b\n"
                                   "1 0 -1\n1 1 1\n1 2 3\n1 3 5\n1 4 7\n");
    float p[2] = {0, 0}, fmin = -1;
    EXPECT_EQ(optimize(path.c_str(), line, p, &fmin), 0);
    EXPECT_NEAR(p[0], 2.0, 1e-3);
    EXPECT_NEAR(p[1], -1.0, 1e-3);
    EXPECT_LT(fmin, 1e-6);
    EXPECT_EQ(r_data, nullptr) << "the fit's data live only during the call";
}

// y = a fitted to 1, 2 and 3 with a bounded to [2.5, 5]: the mean squared error
// ((a-1)^2 + (a-2)^2 + (a-3)^2) / 3 falls towards a = 2, so the optimum is on the lower bound,
// a = 2.5, with (1.5^2 + 0.5^2 + 0.5^2) / 3 = 0.9166667.
TEST_F(ComplexOptimizer, FindsTheHandWorkedOptimumOnAnActiveBound)
{
    const std::string path = write("1 3 1 0 0 0 500 1e-7 1e-10\n"
                                   "4.0 2.5 5 a\n"
                                   "1 1\n1 2\n1 3\n");
    float p[1] = {0}, fmin = -1;
    EXPECT_EQ(optimize(path.c_str(), constant, p, &fmin), 0);
    EXPECT_NEAR(p[0], 2.5, 1e-3);
    EXPECT_GE(p[0], 2.5f) << "never outside the bound";
    EXPECT_NEAR(fmin, 0.9166667, 1e-3);
}

// The line through (0, 0) and (1, 3) would reach 30 at x = 10; its value there is bounded to at
// most 20. A third parameter with equal bounds (kept at 0) leaves more parameters than points,
// so the search starts from the given point without a Broyden start. On the constraint
// b = 20 - 10 a the error b^2 + (a + b - 3)^2 is least where 362 a = 706: a = 1.950276,
// b = 0.497238, where a + b - 3 = -0.552486: a mean squared error of
// (0.497238^2 + 0.552486^2) / 2 = (0.247245 + 0.305241) / 2 = 0.276243; no feasible point does
// better.
TEST_F(ComplexOptimizer, KeepsABoundedOutputWithinItsBounds)
{
    const std::string path = write("3 2 2 1 0 0 3000 1e-10 1e-12\n"
                                   "1.0 0 10 a\n"
                                   "0.0 -5 5 b\n"
                                   "0.0 0 0 c\n"
                                   "-100 20\n"
                                   "1 0 0\n1 1 3\n");
    float p[3] = {0, 0, 0}, fmin = -1;
    optimize(path.c_str(), boundedLine, p, &fmin);
    EXPECT_LE(p[0] * 10.0 + p[1], 20.0 + 1e-4);
    EXPECT_EQ(p[2], 0.0f) << "a parameter with equal bounds keeps its value";
    EXPECT_GE(fmin, 0.276243 - 2e-6) << "no feasible point beats the constrained optimum";
    EXPECT_NEAR(fmin, 0.276243, 1e-4) << "the search ends at it";
    EXPECT_NEAR(p[0], 1.950276, 0.01);
    EXPECT_NEAR(p[1], 0.497238, 0.1);
}

TEST_F(ComplexOptimizer, RefusesUnreadableFilesAndTooManyParameters)
{
    float p[1] = {5.0f}, fmin = 0;
    EXPECT_EQ(optimize((home.path() + "/missing.dat").c_str(), constant, p, &fmin), 1);
    EXPECT_EQ(p[0], 5.0f) << "nothing searched";
    EXPECT_EQ(optimize(write("1 0 1 0 0 0 50 1e-6 1e-9\n1 0 2 a\n").c_str(), constant, p, &fmin), 1)
        << "no data points";
    std::string many = "31 1 1 0 0 0 50 1e-6 1e-9\n";
    for (int i = 0; i < 31; ++i)
        many += "1 0 2 p\n";
    many += "1 1\n";
    EXPECT_EQ(optimize(write(many).c_str(), constant, p, &fmin), 1) << "more than 30 parameters";
    EXPECT_EQ(p[0], 5.0f);
}

TEST_F(ComplexOptimizer, RewritesTheStartAroundNewParameters)
{
    const std::string in = write("2 1 1 0 0 0 50 1e-6 1e-9\n"
                                 "1.0 -1000 100 a\n"
                                 "2.0 0 5000 b\n"
                                 "1 7\n");
    const std::string out = home.path() + "/new.dat";
    const float p[2] = {10.0f, 20.0f};
    EXPECT_EQ(RewriteRegressionStart(in.c_str(), out.c_str(), p), 0);
    std::ifstream f(out);
    std::string l1, l2, l3, l4;
    std::getline(f, l1);
    std::getline(f, l2);
    std::getline(f, l3);
    std::getline(f, l4);
    EXPECT_EQ(l1, "2 1 1 0 0 0 50 1e-6 1e-9");
    EXPECT_EQ(l2, "1.000000e+01 -4.900000e+02 1.000000e+02 a") << "within 500 and the old bounds";
    EXPECT_EQ(l3, "2.000000e+01 0.000000e+00 5.200000e+02 b");
    EXPECT_EQ(l4, "1 7");
    EXPECT_EQ(RewriteRegressionStart((home.path() + "/none").c_str(), out.c_str(), p), 1);
    // A start file that cannot be written (its folder gone) is a failure, not a success.
    EXPECT_EQ(RewriteRegressionStart(in.c_str(), (home.path() + "/gone/new.dat").c_str(), p), 1);
}

// Points off the line y = 2 x - 1 by +0.1, -0.1, -0.1, +0.1 at x = 0, 1, 2, 3, fitted in single
// precision with a relative tolerance of 1e-12 that the objective cannot resolve: the search comes
// to rest and ends as converged, on the least-squares line. By hand: x mean 1.5, y mean
// (-0.9 + 0.9 + 2.9 + 5.1) / 4 = 2.0, Sxy = (-1.5)(-0.9 - 2) + (-0.5)(0.9 - 2) + (0.5)(2.9 - 2)
// + (1.5)(5.1 - 2) = 4.35 + 0.55 + 0.45 + 4.65 = 10, Sxx = 5, so a = 2 and b = 2 - 2 x 1.5 = -1;
// the residuals are the offsets, objective 0.01.
TEST_F(ComplexOptimizer, ASearchAtRestBelowWhatTheObjectiveResolvesHasConverged)
{
    const std::string path = write("2 4 2 0 0 0 3000 1e-12 1e-30\n"
                                   "1.0 -10 10 a\n"
                                   "0.0 -10 10 b\n"
                                   "1 0 -0.9\n1 1 0.9\n1 2 2.9\n1 3 5.1\n");
    float p[2] = {0, 0}, fmin = -1;
    EXPECT_EQ(optimize(path.c_str(), singleLine, p, &fmin), 0);
    EXPECT_NEAR(p[0], 2.0, 1e-3);
    EXPECT_NEAR(p[1], -1.0, 2e-3);
    EXPECT_NEAR(fmin, 0.01, 1e-6);
}
