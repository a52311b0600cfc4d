// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SQP optimiser: minimises a smooth f(x) of n variables subject to m constraints c_i(x), the
/// first meq equalities (c_i = 0), the others inequalities (c_i >= 0). Each iteration solves a
/// quadratic subproblem for the direction and the multipliers, searches along the direction on
/// an exact-penalty merit function and updates a damped BFGS estimate of the Hessian of the
/// Lagrangian. The caller supplies the evaluation of f, c and their gradients.
#pragma once

#include <cstdio>
#include <functional>

/// The evaluation function of `sqp_solve`: (n, m, request, x, f, g, c, a, lda, status, hdiag).
/// Request 3 (once, at the start point): f, c, g, a and hdiag[j], an estimate of d2f/dx_j2
/// (entries of magnitude 1e-10 or less are ignored); 1 (a line-search trial point): f and c;
/// 2 (after a trial point was accepted): g and a; 0 (after a failed line search, at the restored
/// point): f, c, g and a. Row i of a holds dc_i/dx_j in its first n elements. Setting status
/// negative stops the optimiser at once with that status.
using SqpEvaluation = std::function<void(int n,
                                         int m,
                                         int request,
                                         const double* x,
                                         double& f,
                                         double* g,
                                         double* c,
                                         double* a,
                                         int lda,
                                         int& status,
                                         double* hdiag)>;

/// End states of `sqp_solve`.
enum SqpStatus
{
    SqpRejected = 0,       ///< the arguments were refused; nothing was evaluated
    SqpConverged = 1,      ///< the optimality measure is at most the tolerance
    SqpIterationLimit = 2, ///< iteration limit, or 10000 function evaluations
    SqpLineSearchFailed = 3,
    SqpNotDescent = 4,      ///< the direction does not lower the merit function
    SqpInconsistent = 5,    ///< the linearised constraints are inconsistent
    SqpSubproblemFailed = 6 ///< singular subproblem, or an unbounded step
};

/// Minimises from the start point x (the last iterate on return). a holds m rows of lda >= n + 1
/// values (element n of each row is overwritten); lambda receives the multipliers of the last
/// subproblem. Lines of the iteration log go to file (nullptr: none) by print level iprint 0-5.
/// status: an SqpStatus or the evaluation's negative status; iterations: the iteration counter
/// at the end (maxit + 1 when the limit stopped it); f0: the objective at the start point.
/// relative: acc is taken as a share of |f0| where |f0| is below 1 (and not 0), so that an
/// objective of small size is solved to the tolerance's share of itself.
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
               bool relative = false);
