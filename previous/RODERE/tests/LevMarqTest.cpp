// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Levenberg-Marquardt solver on the NIST StRD problems Misra1a and Thurber (certified
/// parameters, testing/reference/nist_strd), and its input checks and evaluation counts.
#include "previous/RODERE/LevMarq.h"

#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The measured points and the choice of formula for one fit. Its address travels through the
// solver as the plain double pointer that residuals receives, so the object must outlive the
// solver built on it.
struct Problem
{
    std::vector<double> x, y;
    int model = 0; // 0 Misra1a, 1 Thurber
};

// Counts every entry into residuals, including progress calls that the solver leaves out of its
// own nfev.
int s_calls = 0;

// Writes observed minus model value for each of the m points. The matrix argument stays unnamed
// and unfilled, so the solver has to get its derivatives from differences of f.
void residuals(unsigned m, unsigned, unsigned, double* b, double* f, double**, double* data)
{
    ++s_calls;
    // Valid only because both fits pass a Problem cast to double* as the solver's data; there are
    // no doubles behind this pointer.
    const auto* p = reinterpret_cast<const Problem*>(data);
    for (unsigned i = 0; i < m; ++i) {
        const double x = p->x[i];
        const double model = p->model == 0 ? b[0] * (1.0 - std::exp(-b[1] * x))
                                           : (b[0] + b[1] * x + b[2] * x * x + b[3] * x * x * x) /
                                                 (1.0 + b[4] * x + b[5] * x * x + b[6] * x * x * x);
        f[i] = p->y[i] - model;
    }
}

// Appends to start and certified without clearing them, so callers pass empty vectors. Both are
// filled from the same row, which keeps index j the same parameter in each.
Problem
load(const std::string& name, int model, std::vector<double>& start, std::vector<double>& certified)
{
    const std::string dir = std::string(TAV_REFERENCE_DIR) + "/nist_strd/";
    const auto data = tav::test::readTabTable(dir + "nist_" + name + "_data.tsv");
    const auto params = tav::test::readTabTable(dir + "nist_" + name + "_params.tsv");
    Problem p;
    p.model = model;
    for (std::size_t r = 0; r < data.rows.size(); ++r) {
        p.x.push_back(tav::test::referenceNumber(data, r, "x"));
        p.y.push_back(tav::test::referenceNumber(data, r, "y"));
    }
    for (std::size_t r = 0; r < params.rows.size(); ++r) {
        start.push_back(tav::test::referenceNumber(params, r, "start2"));
        certified.push_back(tav::test::referenceNumber(params, r, "certified_value"));
    }
    return p;
}

/// Work storage of one fit.
struct Fit
{
    Fit(int n, int m)
        : fvec(static_cast<std::size_t>(m))
        , diag(static_cast<std::size_t>(n), 1.0)
        , qtf(static_cast<std::size_t>(n))
        , ipvt(static_cast<std::size_t>(n))
        , storage(static_cast<std::size_t>(m * n))
        , rows(static_cast<std::size_t>(m))
    {
        // Row i starts at element i * n of the one block: with n = 2, row 3 begins at storage[6].
        // A copied Fit would still point into the source's storage.
        for (int i = 0; i < m; ++i)
            rows[static_cast<std::size_t>(i)] = storage.data() + static_cast<std::size_t>(i * n);
    }
    std::vector<double> fvec, diag, qtf;
    std::vector<int> ipvt;
    std::vector<double> storage;
    std::vector<double*> rows;
    // No test accepts -1, so a solver that never writes info fails the checks.
    int info = -1, nfev = 0;
};

} // namespace

TEST(PreviousLevMarq, NistProblemsFromTheSecondStartReachTheCertifiedValues)
{
    for (const auto& [name, model] :
         std::vector<std::pair<std::string, int>> {{"misra1a", 0}, {"thurber", 1}}) {
        std::vector<double> b, certified;
        Problem p = load(name, model, b, certified);
        const int n = static_cast<int>(b.size());
        const int m = static_cast<int>(p.x.size());
        vq4::LEVMARQ solver(n, m, 0, nullptr, reinterpret_cast<double*>(&p));
        Fit fit(n, m);
        // The fit overwrites b, which enters as the start values and leaves as the result compared
        // below.
        solver.Lmdif(residuals, b.data(), fit.fvec.data(), 1e-15, 1e-15, 0.0, 20000, 0.0,
                     fit.diag.data(), 1, 100.0, 0, fit.info, fit.nfev, fit.rows.data(), m,
                     fit.ipvt.data(), fit.qtf.data());
        // Codes 1 to 4 report convergence; 0 is improper input and 5 an exhausted evaluation
        // limit, as the next test shows.
        EXPECT_GE(fit.info, 1) << name;
        EXPECT_LE(fit.info, 4) << name;
        for (int j = 0; j < n; ++j)
            EXPECT_NEAR(b[static_cast<std::size_t>(j)] / certified[static_cast<std::size_t>(j)],
                        1.0, 1e-6)
                << name << " b" << j + 1;
    }
}

TEST(PreviousLevMarq, ImproperInputAndEvaluationCounts)
{
    std::vector<double> b, certified;
    Problem p = load("misra1a", 0, b, certified);
    const int n = 2;
    const int m = static_cast<int>(p.x.size());
    // Buffers are sized for m while the solver is told mm, so mm may be smaller than m but not
    // larger.
    const auto run = [&](int mm, double tol, int maxfev, double factor, int mode, int nprint,
                         std::vector<double> diag) {
        // A fresh copy gives each run the same start values.
        std::vector<double> x = b;
        Fit fit(n, m);
        fit.diag = diag;
        vq4::LEVMARQ solver(n, mm, 0, nullptr, reinterpret_cast<double*>(&p));
        s_calls = 0;
        solver.Lmdif(residuals, x.data(), fit.fvec.data(), tol, 1e-10, 0.0, maxfev, 0.0,
                     fit.diag.data(), mode, factor, nprint, fit.info, fit.nfev, fit.rows.data(), m,
                     fit.ipvt.data(), fit.qtf.data());
        return std::pair<int, int>(fit.info, fit.nfev);
    };
    const std::vector<double> ones(2, 1.0);
    // Improper input: no evaluation at all.
    for (const auto& [mm, tol, maxfev, factor, mode, diag] :
         std::vector<std::tuple<int, double, int, double, int, std::vector<double>>> {
             {1, 1e-10, 100, 100.0, 1, ones},
             {m, -1.0, 100, 100.0, 1, ones},
             {m, 1e-10, 0, 100.0, 1, ones},
             {m, 1e-10, 100, 0.0, 1, ones},
             {m, 1e-10, 100, 100.0, 2, std::vector<double> {1.0, 0.0}}}) {
        // The rows break one condition each: fewer points than parameters (1 < 2), a negative
        // tolerance, no evaluations allowed, a zero step factor, and a zero scale entry in mode 2.
        EXPECT_EQ(run(mm, tol, maxfev, factor, mode, 0, diag).first, 0);
        EXPECT_EQ(s_calls, 0);
    }
    // maxfev 1: the first trial step brings the count to n + 2.
    const auto [info1, nfev1] = run(m, 1e-10, 1, 100.0, 1, 0, ones);
    EXPECT_EQ(info1, 5);
    // One evaluation at the start, n = 2 for the difference derivatives and one trial step make 4,
    // although maxfev is 1.
    EXPECT_EQ(nfev1, n + 2);
    // Progress calls do not count.
    const auto [infoA, nfevA] = run(m, 1e-10, 200, 100.0, 1, 0, ones);
    // Saved now because the next run resets the counter.
    const int callsQuiet = s_calls;
    const auto [infoB, nfevB] = run(m, 1e-10, 200, 100.0, 1, 1, ones);
    EXPECT_EQ(infoA, infoB);
    EXPECT_EQ(nfevA, nfevB);
    EXPECT_GT(s_calls, callsQuiet);
}

TEST(PreviousLevMarq, NormWithoutOverflow)
{
    // The null data pointer does no harm here, since Enorm never calls residuals.
    vq4::LEVMARQ solver(1, 1, 0, nullptr, nullptr);
    // Squaring 3e200 directly would overflow a double, and squaring 3e-200 below would give zero;
    // the expected norms follow from the 3-4-5 triangle.
    double big[] = {3e200, 4e200};
    EXPECT_NEAR(solver.Enorm(2, big) / 5e200, 1.0, 1e-15);
    double tiny[] = {3e-200, 4e-200};
    EXPECT_NEAR(solver.Enorm(2, tiny) / 5e-200, 1.0, 1e-15);
    double mixed[] = {3.0, 4.0, 0.0};
    EXPECT_NEAR(solver.Enorm(3, mixed), 5.0, 1e-15);
}
