// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quadratic subproblem of the SQP optimiser and the active-set QP solver under it. The
/// subproblem adds a relaxation variable xi to the step d so that it stays feasible when the
/// linearised constraints are inconsistent: minimise 1/2 d'Bd + g'd - 1e6 xi subject to the
/// linearised constraints, 0 <= xi <= 1 and |d_j| <= 1e6.
#pragma once

#include <vector>

/// A convex QP: minimise 1/2 z'Gz - c'z subject to l <= z <= u and a_i'z >= b_i (the first
/// `equalities` general rows held as a_i'z = b_i). Constraints are numbered from 0: the lower
/// bounds 0..N-1, the upper bounds N..2N-1, the general rows 2N..2N+m-1.
struct QpProblem
{
    int N = 0, m = 0, equalities = 0;
    std::vector<double> G;       ///< N x N, column-major
    std::vector<double> c;       ///< N
    std::vector<double> A;       ///< m rows of N (row i at i * N)
    std::vector<double> b, l, u; ///< m, N, N
};

/// The solution of `qp_solve`.
struct QpResult
{
    int status = 0;                 ///< 1 solved, 2 singular system, 3 no feasible start
    std::vector<double> z;          ///< the minimiser
    std::vector<int> active;        ///< the active constraints at the minimiser
    std::vector<double> multiplier; ///< one per active constraint, in the order of `active`
};

/// Solves the QP by a primal active-set method from the origin (the subproblem of the SQP is
/// always feasible there), with the equality-constrained step and the multipliers of each
/// active set taken from the inverse of its optimality system.
QpResult qp_solve(const QpProblem& qp);

/// The subproblem of one SQP iteration.
class qp_subproblem
{
public:
    /// n variables, m constraints of which the first meq are equalities.
    qp_subproblem(int n, int m, int meq);
    /// Poses and solves the subproblem at the current point: B the n x n Hessian estimate
    /// (column-major, leading dimension ldb), g the objective gradient, c the constraint values,
    /// a the constraint gradients (row i at i * lda; element n of each row receives the row's
    /// coefficient of xi). Returns 1 (solved), 5 (the linearised constraints are inconsistent)
    /// or 6 (the subproblem failed or its step is unbounded); d, xi and the multipliers of the
    /// general constraints (0 for the inactive ones) are left in the object.
    int solve(const double* B, int ldb, const double* g, const double* c, double* a, int lda);

    std::vector<double> d;      ///< the step
    double xi = 0;              ///< the relaxation variable
    std::vector<double> lambda; ///< multipliers of the general constraints
    int solves = 0;             ///< QP solves of the last call

private:
    int m_n, m_m, m_meq;
};
