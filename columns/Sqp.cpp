// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SQP optimiser: entry, iteration, line search and Hessian update.
#include "columns/Sqp.h"

#include "columns/SqpKernels.h"
#include "columns/SqpQp.h"

#include <algorithm>
#include <cmath>
#include <vector>

/// A line of the iteration log, when there is a log.
#define SQP_LOG(...)                                                                               \
    do {                                                                                           \
        if (file)                                                                                  \
            std::fprintf(file, __VA_ARGS__);                                                       \
    } while (0)

namespace {

/// Function evaluations a run may make.
constexpr int MaxEvaluations = 10000;
/// Trial points of one line search.
constexpr int MaxTrials = 10;

/// Keeps the optimiser's diagnostic stream set for the length of a run.
struct PrintFileScope
{
    explicit PrintFileScope(std::FILE* f)
        : previous(sqp_print_file())
    {
        sqp_set_print_file(f);
    }
    ~PrintFileScope() { sqp_set_print_file(previous); }
    PrintFileScope(const PrintFileScope&) = delete;
    PrintFileScope& operator=(const PrintFileScope&) = delete;
    std::FILE* previous;
};

/// The constraint penalty of the merit function with the weights w.
double penalty(int m, int meq, const double* c, const std::vector<double>& w)
{
    double P = 0.0;
    for (int i = 0; i < m; ++i)
        P += i < meq ? w[std::size_t(i)] * std::fabs(c[i])
                     : w[std::size_t(i)] * std::max(0.0, -c[i]);
    return P;
}

/// The Lagrangian gradient g - sum lambda_i grad c_i (over the non-zero multipliers).
void lagrangianGradient(int n,
                        int m,
                        const double* g,
                        const double* a,
                        int lda,
                        const double* lambda,
                        std::vector<double>& out)
{
    out.assign(g, g + n);
    for (int i = 0; i < m; ++i)
        if (lambda[i] != 0.0)
            for (int j = 0; j < n; ++j)
                out[std::size_t(j)] -=
                    lambda[i] * a[std::size_t(i) * std::size_t(lda) + std::size_t(j)];
}

} // namespace

void sqp_solve(const SqpEvaluation& fcn,
               int n,
               int m,
               int meq,
               double* x,
               double& f,
               double* g,
               double* c,
               double* a,
               int lda,
               double* lambda,
               double acc,
               int iprint,
               std::FILE* file,
               int maxit,
               int& status,
               int& iterations,
               double& f0,
               bool relative)
{
    status = SqpRejected;
    iterations = 0;
    if (n <= 0 || m < 0 || meq > n || meq < 0 || meq > m || lda < n + 1 || acc < 0.0)
        return;
    PrintFileScope scope(file);

    const int ldb = n + 1;
    const std::size_t nn = std::size_t(n);
    std::vector<double> B(std::size_t(ldb) * std::size_t(ldb), 0.0), w(std::size_t(m), 0.0),
        hdiag(nn, 0.0), x0(nn, 0.0), gL0, gL1, y(nn, 0.0), Bs(nn, 0.0), eta(nn, 0.0);
    for (int j = 0; j < n; ++j)
        B[std::size_t(j) * std::size_t(ldb) + std::size_t(j)] = 1.0;
    for (int i = 0; i < m; ++i)
        lambda[i] = 0.0;
    int evaluations = 1;

    fcn(n, m, 3, x, f, g, c, a, lda, status, hdiag.data());
    f0 = f;
    // A relative tolerance is a share of the objective's own size where that is below 1 (a
    // reconciliation's objective of 1e-3 would otherwise meet a tolerance of 1e-3 at its first
    // step); larger objectives keep the tolerance as it stands. The size is the objective at the
    // iterate, but not below the tolerance's share of the objective at the start, so that an
    // objective that goes to 0 (data that agree) still ends.
    const double given = acc;
    const auto tolerance = [&] {
        if (!relative || !std::isfinite(f0) || f0 == 0.0)
            return given;
        const double size = std::max(std::fabs(f), given * std::fabs(f0));
        return std::isfinite(size) ? given * std::min(1.0, size) : given;
    };
    // The first Hessian estimate: the second derivatives given, or the curvature that keeps a
    // Newton step along x_j within 5 per cent of x_j (at least 0.05).
    for (int j = 0; j < n; ++j) {
        const double h = hdiag[std::size_t(j)];
        if (std::fabs(h) <= 1e-10)
            continue;
        const double delta = std::max(0.05 * std::fabs(x[j]), 0.05);
        const double r = std::fabs(g[j] / h);
        B[std::size_t(j) * std::size_t(ldb) + std::size_t(j)] =
            r > delta ? std::fabs(g[j]) / delta : std::fabs(h);
    }
    if (status < 0)
        return;

    qp_subproblem sub(n, m, meq);
    int k = 0;
    for (;;) {
        ++k;
        iterations = k;
        if (k > maxit) {
            status = SqpIterationLimit;
            return;
        }
        if (iprint >= 1) {
            SQP_LOG("\n*** SQP Iteration %d ***\n", k);
            for (int j = 0; j < n; ++j)
                SQP_LOG("X[%3d] = %13.5e\n", j, x[j]);
            SQP_LOG("\nObjective Function (FO) = %13.5e\n", f);
            if (m > 0) {
                SQP_LOG("\nConstraint Values (FC):\n");
                for (int i = 0; i < m; ++i)
                    SQP_LOG("FC[%3d] = %13.5e\n", i, c[i]);
            }
        }
        if (iprint >= 2) {
            SQP_LOG("\nFunction Gradients:\n");
            for (int j = 0; j < n; ++j)
                SQP_LOG("dFO/dX[%3d] = %13.5e\n", j, g[j]);
        }
        if (iprint >= 4 && m > 0) {
            SQP_LOG("\nConstraint Gradients:\n");
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < n; ++j)
                    SQP_LOG("dFC[%3d]/dX[%3d] = %13.5e\n", i, j,
                            a[std::size_t(i) * std::size_t(lda) + std::size_t(j)]);
        }
        if (iprint >= 5) {
            SQP_LOG("\nHessian Matrix (B) Estimates:\n");
            for (int col = 0; col < n; ++col)
                for (int i = 0; i < n; ++i)
                    SQP_LOG("B[%3d,%3d] = %13.5e\n", i, col,
                            B[std::size_t(col) * std::size_t(ldb) + std::size_t(i)]);
        }

        // The subproblem: the direction, the relaxation variable and the multipliers.
        const int qs = sub.solve(B.data(), ldb, g, c, a, lda);
        if (qs != 1) {
            status = qs;
            return;
        }
        status = SqpConverged;
        std::vector<double> d = sub.d;
        const double xi = sub.xi;
        for (int i = 0; i < m; ++i)
            lambda[i] = sub.lambda[std::size_t(i)];
        lagrangianGradient(n, m, g, a, lda, lambda, gL0);
        std::copy_n(x, n, x0.begin());
        // The weights stay at least twice the multipliers. A weight equal to its multiplier
        // (as when a constraint first becomes active) leaves the merit's slope along d at
        // -d'Bd alone, with nothing of the violation the step removes: a step off a bound onto
        // a curved constraint is then judged by differences below the precision of the
        // evaluations (a flowsheet's recycle loop), and the line search fails far from the
        // solution.
        for (int i = 0; i < m; ++i)
            w[std::size_t(i)] = std::max(2.0 * std::fabs(lambda[i]),
                                         0.5 * (std::fabs(lambda[i]) + w[std::size_t(i)]));

        double gd = 0.0;
        dot_combine(g, 1, d.data(), 1, 0.0, gd, n, 0);
        double theta = std::fabs(gd);
        for (int i = 0; i < m; ++i)
            theta += std::fabs(lambda[i] * c[i]);
        if (iprint >= 1)
            SQP_LOG("\nNorm of Lagrangian Gradient = %13.5e\n", vec_norm2(n, gL0.data()));
        if (iprint >= 2) {
            SQP_LOG("\nSearch Direction:\n");
            for (int j = 0; j < n; ++j)
                SQP_LOG("DX[%d] = %13.5e\n", j, d[std::size_t(j)]);
            if (meq > 0) {
                SQP_LOG("\nLagrange Multipliers for Equality Constraints:\n");
                for (int i = 0; i < meq; ++i)
                    SQP_LOG("Lamda[%d] = %13.5e\n", i, lambda[i]);
            }
            if (meq < m) {
                SQP_LOG("\nLagrange Multipliers for Inequality Constraints:\n");
                for (int i = meq; i < m; ++i)
                    SQP_LOG("Lamda[%d] = %13.5e\n", i, lambda[i]);
            }
            SQP_LOG("\nWeights for Line Search:\n");
            for (int i = 0; i < m; ++i)
                SQP_LOG("WtLine[%d] = %13.5e\n", i, w[std::size_t(i)]);
        }
        if (theta <= tolerance())
            return;

        // Line search on the merit function f + P.
        const double P0 = penalty(m, meq, c, w);
        const double phi0 = f + P0;
        double D = gd - xi * P0;
        if (D >= 0.0) {
            status = SqpNotDescent;
            return;
        }
        double rho = 1.0, alpha = 1.0;
        bool accepted = false;
        for (int trial = 1;; ++trial) {
            for (double& v : d)
                v *= rho;
            for (int j = 0; j < n; ++j)
                x[j] = x0[std::size_t(j)] + d[std::size_t(j)];
            D *= rho;
            alpha *= rho;
            if (iprint >= 3)
                SQP_LOG("\nLine Search Stepsize Alpha = %13.5e\n", alpha);
            if (evaluations >= MaxEvaluations) {
                std::copy_n(x0.begin(), n, x);
                status = SqpIterationLimit;
                return;
            }
            ++evaluations;
            fcn(n, m, 1, x, f, g, c, a, lda, status, hdiag.data());
            if (status < 0)
                return;
            const double P = penalty(m, meq, c, w);
            const double phi = f + P;
            if (iprint >= 3) {
                SQP_LOG("\nLine Search Iteration %d\n", trial);
                for (int j = 0; j < n; ++j)
                    SQP_LOG("X[%d] = %13.5e\n", j, x[j]);
                SQP_LOG("\nLine Search F(X) = %13.5e  (FO = %13.4e,  Constraint = %13.5e)\n", phi,
                        f, P);
            }
            const double delta = phi - phi0;
            if (delta <= 0.1 * D) {
                fcn(n, m, 2, x, f, g, c, a, lda, status, hdiag.data());
                if (status < 0)
                    return;
                accepted = true;
                break;
            }
            if (trial >= MaxTrials) {
                std::copy_n(x0.begin(), n, x);
                if (evaluations < MaxEvaluations) {
                    ++evaluations;
                    fcn(n, m, 0, x, f, g, c, a, lda, status, hdiag.data());
                    if (status >= 0)
                        status = SqpLineSearchFailed;
                } else {
                    status = SqpIterationLimit;
                }
                return;
            }
            rho = std::max(0.1, 0.5 * D / (D - delta));
        }
        if (!accepted)
            return;

        // Damped BFGS update with the accepted step s = d.
        lagrangianGradient(n, m, g, a, lda, lambda, gL1);
        for (int j = 0; j < n; ++j)
            y[std::size_t(j)] = gL1[std::size_t(j)] - gL0[std::size_t(j)];
        double sBs = 0.0, sy = 0.0;
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int j = 0; j < n; ++j)
                s += B[std::size_t(j) * std::size_t(ldb) + std::size_t(i)] * d[std::size_t(j)];
            Bs[std::size_t(i)] = s;
        }
        dot_combine(d.data(), 1, Bs.data(), 1, 0.0, sBs, n, 0);
        dot_combine(d.data(), 1, y.data(), 1, 0.0, sy, n, 0);
        double th = 1.0;
        if (sy < 0.2 * sBs) {
            if (sBs == sy)
                sqp_note("**** DBD == DG");
            else
                th = 0.8 * sBs / (sBs - sy);
        }
        for (int j = 0; j < n; ++j)
            eta[std::size_t(j)] = th * y[std::size_t(j)] + (1.0 - th) * Bs[std::size_t(j)];
        const double sEta = sy >= 0.2 * sBs ? sy : 0.2 * sBs;
        bool skip = false;
        if (sBs == 0.0) {
            sqp_note("**** DBD == 0");
            skip = true;
        }
        if (sEta == 0.0) {
            sqp_note("**** DG == 0");
            skip = true;
        }
        if (skip)
            continue;
        for (int j = 0; j < n; ++j)
            for (int i = j; i < n; ++i) {
                double& bij = B[std::size_t(j) * std::size_t(ldb) + std::size_t(i)];
                bij += -Bs[std::size_t(i)] * Bs[std::size_t(j)] / sBs +
                       eta[std::size_t(i)] * eta[std::size_t(j)] / sEta;
                B[std::size_t(i) * std::size_t(ldb) + std::size_t(j)] = bij;
            }
    }
}
