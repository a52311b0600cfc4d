// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quadratic subproblem of the SQP optimiser and its active-set QP solver.
#include "columns/SqpQp.h"

#include "columns/SqpKernels.h"

#include <algorithm>
#include <cmath>

namespace {

/// Bounds of the step and the objective coefficient of the relaxation variable.
constexpr double StepBound = 1e6;
constexpr double RelaxationWeight = 1e6;
/// Curvature given to the relaxation variable, which has none in the model: it keeps every
/// optimality system of the QP regular and moves the solution by a negligible amount against
/// the weight of 1e6 on a variable between 0 and 1.
constexpr double RelaxationCurvature = 1e-6;
/// Smallest relaxation variable of a usable step.
constexpr double SmallestRelaxation = 1e-6;

/// Normal and right-hand side of constraint k.
struct Constraint
{
    const QpProblem& qp;
    /// a_k'v.
    double dot(int k, const double* v) const
    {
        const int N = qp.N;
        if (k < N)
            return v[k];
        if (k < 2 * N)
            return -v[k - N];
        double r = 0.0;
        dot_combine(&qp.A[std::size_t(k - 2 * N) * std::size_t(N)], 1, v, 1, 0.0, r, N, 0);
        return r;
    }
    double rhs(int k) const
    {
        const int N = qp.N;
        if (k < N)
            return qp.l[std::size_t(k)];
        if (k < 2 * N)
            return -qp.u[std::size_t(k - N)];
        return qp.b[std::size_t(k - 2 * N)];
    }
    /// Writes the normal into out[0..N-1].
    void normal(int k, double* out) const
    {
        const int N = qp.N;
        std::fill_n(out, N, 0.0);
        if (k < N)
            out[k] = 1.0;
        else if (k < 2 * N)
            out[k - N] = -1.0;
        else
            std::copy_n(&qp.A[std::size_t(k - 2 * N) * std::size_t(N)], N, out);
    }
    bool isEquality(int k) const { return k >= 2 * qp.N && k < 2 * qp.N + qp.equalities; }
};

} // namespace

QpResult qp_solve(const QpProblem& qp)
{
    QpResult r;
    const int N = qp.N, total = 2 * N + qp.m;
    const Constraint con {qp};
    r.z.assign(std::size_t(N), 0.0);
    std::vector<double>& z = r.z;

    // The origin must satisfy every constraint; the equalities and the bounds met exactly there
    // form the first active set.
    double scale = 1.0;
    for (double v : qp.c)
        scale = std::max(scale, std::fabs(v));
    const double feasTol = 1e-12;
    std::vector<int> W;
    for (int k = 0; k < total; ++k) {
        const double s = con.dot(k, z.data()) - con.rhs(k);
        if (con.isEquality(k)) {
            if (std::fabs(s) > feasTol) {
                r.status = 3;
                return r;
            }
            W.push_back(k);
        } else if (s < -feasTol) {
            r.status = 3;
            return r;
        } else if (k < 2 * N && s == 0.0) {
            W.push_back(k);
        }
    }

    std::vector<bool> inW(std::size_t(total), false);
    for (int k : W)
        inW[std::size_t(k)] = true;
    std::vector<double> K, work, sol;
    std::vector<double> normal(std::size_t(N), 0.0), q(std::size_t(N), 0.0);
    std::vector<int> ipvt;
    const int limit = 20 * (total + N) + 100;
    bool atMinimum = false;
    for (int iter = 0; iter < limit; ++iter) {
        // q = Gz - c, the gradient at z.
        for (int i = 0; i < N; ++i) {
            double s = -qp.c[std::size_t(i)];
            for (int j = 0; j < N; ++j)
                s += qp.G[std::size_t(j) * std::size_t(N) + std::size_t(i)] * z[std::size_t(j)];
            q[std::size_t(i)] = s;
        }
        // The optimality system of the active set: [G -N_W; N_W' 0] [p; lambda] = [-q; 0].
        const int w = int(W.size()), M = N + w;
        K.assign(std::size_t(M) * std::size_t(M), 0.0);
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                K[std::size_t(j) * std::size_t(M) + std::size_t(i)] =
                    qp.G[std::size_t(j) * std::size_t(N) + std::size_t(i)];
        for (int a = 0; a < w; ++a) {
            con.normal(W[std::size_t(a)], normal.data());
            for (int i = 0; i < N; ++i) {
                K[std::size_t(N + a) * std::size_t(M) + std::size_t(i)] = -normal[std::size_t(i)];
                K[std::size_t(i) * std::size_t(M) + std::size_t(N + a)] = normal[std::size_t(i)];
            }
        }
        work.assign(std::size_t(M), 0.0);
        ipvt.assign(std::size_t(M), 0);
        int status = 0;
        mat_invert(K.data(), M, M, work.data(), ipvt.data(), status);
        if (status != 1) {
            r.status = 2;
            return r;
        }
        sol.assign(std::size_t(M), 0.0);
        for (int i = 0; i < M; ++i) {
            double s = 0.0;
            for (int j = 0; j < N; ++j)
                s -= K[std::size_t(j) * std::size_t(M) + std::size_t(i)] * q[std::size_t(j)];
            sol[std::size_t(i)] = s;
        }
        double pmax = 0.0, zmax = 1.0;
        for (int i = 0; i < N; ++i) {
            pmax = std::max(pmax, std::fabs(sol[std::size_t(i)]));
            zmax = std::max(zmax, std::fabs(z[std::size_t(i)]));
        }
        // After a full step z is the minimum on the active set: what is left of the step is
        // rounding.
        if (atMinimum || pmax <= 1e-13 * zmax) {
            // At the minimum on the active set: drop the most negative inequality multiplier.
            int drop = -1;
            double most = -1e-12 * scale;
            for (int a = 0; a < w; ++a) {
                const double lam = sol[std::size_t(N + a)];
                if (!con.isEquality(W[std::size_t(a)]) && lam < most) {
                    most = lam;
                    drop = a;
                }
            }
            if (drop < 0) {
                r.status = 1;
                r.active = W;
                r.multiplier.assign(sol.begin() + N, sol.end());
                return r;
            }
            inW[std::size_t(W[std::size_t(drop)])] = false;
            W.erase(W.begin() + drop);
            atMinimum = false;
            continue;
        }
        // Ratio test along p over the inactive constraints.
        double step = 1.0;
        int block = -1;
        for (int k = 0; k < total; ++k) {
            if (inW[std::size_t(k)])
                continue;
            const double rate = con.dot(k, sol.data());
            if (rate >= 0.0)
                continue;
            const double slack = std::max(0.0, con.dot(k, z.data()) - con.rhs(k));
            const double t = slack / -rate;
            if (t < step) {
                step = t;
                block = k;
            }
        }
        for (int i = 0; i < N; ++i)
            z[std::size_t(i)] += step * sol[std::size_t(i)];
        if (block >= 0) {
            W.push_back(block);
            inW[std::size_t(block)] = true;
        }
        atMinimum = block < 0;
    }
    r.status = 2;
    return r;
}

qp_subproblem::qp_subproblem(int n, int m, int meq)
    : m_n(n)
    , m_m(m)
    , m_meq(meq)
{
    d.assign(std::size_t(n), 0.0);
    lambda.assign(std::size_t(m), 0.0);
}

int qp_subproblem::solve(
    const double* B, int ldb, const double* g, const double* c, double* a, int lda)
{
    const int n = m_n, N = n + 1;
    QpProblem qp;
    qp.N = N;
    qp.m = m_m;
    qp.equalities = m_meq;
    qp.G.assign(std::size_t(N) * std::size_t(N), 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            qp.G[std::size_t(j) * std::size_t(N) + std::size_t(i)] =
                B[std::size_t(j) * std::size_t(ldb) + std::size_t(i)];
    qp.G[std::size_t(N) * std::size_t(N) - 1] = RelaxationCurvature;
    qp.c.assign(std::size_t(N), 0.0);
    for (int j = 0; j < n; ++j)
        qp.c[std::size_t(j)] = -g[j];
    qp.c[std::size_t(n)] = RelaxationWeight;
    qp.A.assign(std::size_t(m_m) * std::size_t(N), 0.0);
    qp.b.assign(std::size_t(m_m), 0.0);
    for (int i = 0; i < m_m; ++i) {
        double* row = &a[std::size_t(i) * std::size_t(lda)];
        // A satisfied inequality keeps its linearisation; an equality or a violated inequality
        // is relaxed with xi, so that d = 0, xi = 0 always satisfies it.
        if (i >= m_meq && c[i] >= 0.0) {
            row[n] = 0.0;
            qp.b[std::size_t(i)] = -c[i];
        } else {
            row[n] = c[i];
            qp.b[std::size_t(i)] = 0.0;
        }
        std::copy_n(row, N, &qp.A[std::size_t(i) * std::size_t(N)]);
    }
    qp.l.assign(std::size_t(N), -StepBound);
    qp.u.assign(std::size_t(N), StepBound);
    qp.l[std::size_t(n)] = 0.0;
    qp.u[std::size_t(n)] = 1.0;

    solves = 0;
    std::fill(d.begin(), d.end(), 0.0);
    std::fill(lambda.begin(), lambda.end(), 0.0);
    xi = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        const QpResult res = qp_solve(qp);
        ++solves;
        if (res.status != 1)
            return 6;
        std::copy_n(res.z.begin(), n, d.begin());
        xi = res.z[std::size_t(n)];
        std::fill(lambda.begin(), lambda.end(), 0.0);
        bool upperXi = false, bound = false;
        for (std::size_t k = 0; k < res.active.size(); ++k) {
            const int c0 = res.active[k];
            if (c0 >= 2 * N)
                lambda[std::size_t(c0 - 2 * N)] = res.multiplier[k];
            else if (c0 == 2 * N - 1)
                upperXi = true;
            else
                bound = true;
        }
        if (xi <= SmallestRelaxation)
            return 5;
        if (bound)
            return 6;
        if (upperXi)
            return 1;
        if (pass == 0)
            qp.u[std::size_t(n)] = 0.9 * xi;
    }
    return 5;
}
