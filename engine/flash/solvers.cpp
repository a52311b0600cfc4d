// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Broyden, global Broyden and bisection solvers.
///
/// The inverse Jacobian J is kept row by row with the row for the variable and the column for the
/// residual (element q*n + k is the inverse of df_k/dx_q), so the Newton direction is
/// dx_i = -sum_j J[j*n + i] f_j. The update after an accepted step is Broyden's "good" rank-one
/// update of the inverse (Broyden 1965, Math. Comp. 19, 577-593; Dennis and Schnabel, Numerical
/// Methods for Unconstrained Optimization and Nonlinear Equations, section 8.3).
#include "engine/flash/solvers.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/matinv.h"
#include "engine/jobreset.h"
#include "engine/reccopies.h"
#include "engine/thermo/JobComponents.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Raised to 1 for trial points with a step factor above 0.4 and lowered to 0 for the base
// evaluation of fdJacobian and when a solver finishes.
short During_Iteration = 0;
short B_Iteration = 0;
// Nonzero makes newtonStep scale the whole step; the value 1 also turns on the snapshots in
// globalFDJacobian.
short RunNodeCalc = 0;
short NodePerturb = 0;
// Counts from 1 while a variable is being perturbed, so 0 means none is.
short NodeVar = 0;
// With many variables, only this many leading ones are perturbed for the global Jacobian.
short nDesignVars = 0;
// Nonzero keeps GlobalBroyden iterating even if the starting point already meets the tolerance.
short IsCalcDerivatives = 0;
short IDynaQuickJacobian = 0;
short ISaveSpecifiedUop = 0;
short calc_eflash = 0;
short exp_x = 0;
short no_liquid = 0;
short n_eq = 0;

// Registered at the end of the file to run at job shut-down. A solver flag added above needs a
// line here too, or its value carries over into the next job.
void ResetSolverState()
{
    During_Iteration = 0;
    B_Iteration = 0;
    RunNodeCalc = 0;
    NodePerturb = 0;
    NodeVar = 0;
    nDesignVars = 0;
    IsCalcDerivatives = 0;
    IDynaQuickJacobian = 0;
    ISaveSpecifiedUop = 0;
    calc_eflash = 0;
    exp_x = 0;
    no_liquid = 0;
    n_eq = 0;
}

// Each component is cut on its own, so a limited step can point in another direction than the
// Newton step. With d[i] = 2 the move stays between -10 and 6; with d[i] = 0 the variable does not
// move.
void broyden_limited_step(short n, const double* f, const double* d, double* dx, const double* H)
{
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            s += H[j * n + i] * f[j];
        dx[i] = -s;
        // An increase goes at most three scales, a decrease at most five.
        if (dx[i] > 3.0 * d[i])
            dx[i] = 3.0 * d[i];
        else if (dx[i] < -5.0 * d[i])
            dx[i] = -5.0 * d[i];
    }
}

namespace {

using Vec = std::vector<double>;

/// Newton direction from the inverse Jacobian, limited per variable outside the network solve and
/// scaled as a whole inside it.
void newtonStep(int n, const double* f, const double* maxStep, double* dx, const double* J)
{
    if (RunNodeCalc == 0) {
        broyden_limited_step(short(n), f, maxStep, dx, J);
        return;
    }
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            s += J[j * n + i] * f[j];
        dx[i] = -s;
    }
    // One common factor keeps the direction of the step. With maxStep 2 and dx 40 the factor is 10
    // / 40 = 0.25. Variables whose maxStep is zero do not take part.
    double c = 1.0;
    for (int i = 0; i < n; ++i) {
        if (maxStep[i] > 0.0 && std::fabs(dx[i]) > 5.0 * maxStep[i])
            c = std::min(c, 5.0 * maxStep[i] / std::fabs(dx[i]));
    }
    if (c > 0.0 && c < 1.0) {
        // The factor never goes below 0.1, so a single huge component cannot bring the whole step
        // to a standstill. trialPoint still clips each move to maxStep afterwards.
        const double scale = std::max(c, 0.1);
        for (int i = 0; i < n; ++i)
            dx[i] *= scale;
    }
}

/// Rank-one update of the inverse Jacobian for the step lambda*dx and the residual change df.
void broydenUpdate(
    int n, const double* dx, const double* df, double lambda, double* w1, double* w2, double* J)
{
    // w1 is dx times the inverse, and w2 below is the amount by which the inverse applied to df
    // misses the step lambda*dx. Both must be complete before J is changed.
    for (int j = 0; j < n; ++j) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += J[j * n + k] * dx[k];
        w1[j] = s;
    }
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += J[k * n + i] * df[k];
        w2[i] = s - lambda * dx[i];
    }
    // Dividing by c makes the new inverse map df exactly onto lambda*dx. For n = 1, J = 0.5, dx =
    // 1, df = 4 and lambda = 1, w1 is 0.5, w2 is 1 and c is 2, so J becomes 0.25, which is dx /
    // df.
    double c = 0.0;
    for (int j = 0; j < n; ++j)
        c += w1[j] * df[j];
    // Without this the update would divide by zero; J is kept as it was.
    if (c == 0.0)
        return;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            J[j * n + i] -= w2[i] * w1[j] / c;
}

/// True when variable q of the electrolyte solves is the logarithm of an amount.
bool isLogVariable(int q)
{
    // The order of the tests matters: with exp_x set, mode 2 limits the logarithms to the species,
    // while any other mode treats every variable as one.
    if (exp_x && calc_eflash == 2)
        return q < nspecies;
    if (exp_x)
        return true;
    return calc_eflash == 1 && q < nspecies;
}

// Despite its name, det only carries the success flag of dminv, 1 or 0. After a failure J is
// partly transformed and must be rebuilt before use.
bool invert(int n, double* J)
{
    std::vector<short> pc(static_cast<std::size_t>(n)), pr(static_cast<std::size_t>(n));
    double det = 0.0;
    dminv(J, static_cast<short>(n), &det, pc.data(), pr.data());
    return det != 0.0;
}

/// Finite-difference inverse Jacobian of Broyden at x; f0 and err0 receive the base evaluation.
/// Returns the status: 0 built, 1 the base evaluation failed or the matrix is singular.
short fdJacobian(
    int n, SolverFcn fn, double* x, double* f0, double* err0, Vec& work, short verbose, double* J)
{
    During_Iteration = 0;
    if (fn(static_cast<short>(n), x, f0, err0) != 0) {
        During_Iteration = 1;
        return 1;
    }
    for (int q = 0; q < n; ++q) {
        // The step is 0.05 percent of the variable, with a floor for values near zero: x = 2 gives
        // h = 0.001.
        double h = std::max(0.0005 * std::fabs(x[q]), 1e-8);
        if (isLogVariable(q)) {
            // The step is chosen on the amount and converted back to the logarithm. An amount of 1
            // grows by 0.001, so h is about 0.001; an amount of 1e-12 grows by 1e-9, so h is about
            // 6.9.
            const double e = std::exp(x[q]);
            const double d = std::max(0.001 * e, 1e-9);
            h = std::log(e + d) - x[q];
            if (std::fabs(h) < 1e-5)
                h = 1e-5;
        }
        const double saved = x[q];
        x[q] = saved + h;
        double err = 0.0;
        fn(static_cast<short>(n), x, work.data(), &err);
        double sum = 0.0;
        for (int k = 0; k < n; ++k) {
            // Row q holds the derivatives with respect to variable q. Inverting this layout gives
            // rows that belong to residuals and columns that belong to variables, which is why
            // newtonStep sums J[j * n + i] over j.
            J[q * n + k] = (work[static_cast<std::size_t>(k)] - f0[k]) / h;
            sum += std::fabs(J[q * n + k]);
        }
        // The saved value is put back instead of subtracting h, which could leave a rounding error
        // in x.
        x[q] = saved;
        if (verbose && sum < 1e-20)
            DLL_dspmsg("x[%d] = %13.5g, step = %13.5g, insensitive\n", q, x[q], h);
    }
    short status = 0;
    if (!invert(n, J)) {
        status = 1;
        if (verbose)
            DLL_dspmsg(" Singular Matrix\n");
    }
    During_Iteration = 1;
    return status;
}

/// The extra convergence checks of the electrolyte solves on the step dx from the base point xs.
bool electrolyteStepConverged(int n, const double* xs, const double* dx)
{
    // Species with id 1002 are compared by the relative change of exp(x), other tested variables
    // by that of x itself. The n_eq variables after the species, the one at special and those not
    // above ftol are not tested as plain variables.
    if (calc_eflash == 1 && no_liquid == 0) {
        const int special = nspecies + n_eq + nc + 1;
        for (int i = 0; i < n; ++i) {
            if (i < nspecies && id_species[i] == 1002) {
                const double e = std::exp(xs[i]);
                if (std::fabs(std::exp(xs[i] + dx[i]) - e) / e > ftol)
                    return false;
            } else if ((i < nspecies || i >= nspecies + n_eq) && i != special && xs[i] > ftol) {
                if (std::fabs(dx[i] / xs[i]) > ftol)
                    return false;
            }
        }
        return true;
    }
    if (calc_eflash == 2) {
        for (int i = 0; i < n && i < nspecies; ++i) {
            if (id_species[i] != 1002)
                continue;
            const double e = std::exp(xs[i]);
            if (std::fabs(std::exp(xs[i] + dx[i]) - e) / e > ftol)
                return false;
        }
    }
    return true;
}

// The test is relative for variables above 1e-8 in magnitude and absolute below, which avoids
// dividing by almost zero. Callers pass the full step dx, whatever fraction the line search took.
bool stepIsSmall(int n, const double* xs, const double* dx, double stepTol)
{
    for (int i = 0; i < n; ++i) {
        const double size = std::fabs(xs[i]) > 1e-8 ? std::fabs(dx[i] / xs[i]) : std::fabs(dx[i]);
        if (size > stepTol)
            return false;
    }
    return true;
}

/// The trial point xs + lambda dx, each move clipped to maxStep and to the bounds.
void trialPoint(int n,
                const double* xs,
                const double* dx,
                double lambda,
                const double* maxStep,
                const double* xLow,
                const double* xHigh,
                bool electrolyteRules,
                double* x)
{
    // This one index is exempt from the growth and shrink limits below, as it is from the
    // convergence check.
    const int special = nspecies + n_eq + nc + 1;
    for (int i = 0; i < n; ++i) {
        // Clipping comes after lambda is applied, so halving may not move the point at first: with
        // dx = 8 and maxStep = 1, the factors 1, 0.5, 0.25 and 0.125 all give a move of 1. maxStep
        // must not be negative, since std::clamp needs ordered limits.
        const double s = std::clamp(lambda * dx[i], -maxStep[i], maxStep[i]);
        x[i] = xs[i] + s;
        if (electrolyteRules && i >= nspecies + n_eq && i != special) {
            // A variable may grow to ten times its base value, or to 10 if that is more, and
            // shrink to a hundredth of it. From 0.5 the range is 0.005 to 10, from 3 it is 0.03 to
            // 30.
            const double hi = std::max(10.0 * xs[i], 10.0);
            const double lo = 0.01 * xs[i];
            if (x[i] > hi)
                x[i] = hi;
            if (x[i] < 0.0 || x[i] < lo)
                x[i] = lo;
        }
        // The caller's bounds come last and so override the limits above; if they cross, the lower
        // one wins.
        x[i] = std::min(x[i], xHigh[i]);
        x[i] = std::max(x[i], xLow[i]);
    }
}

void copyTo(int n, const double* from, double* to)
{
    std::copy(from, from + n, to);
}

} // namespace

// Each iteration tries points along dx from the base xs until one is accepted or the Jacobian is
// rebuilt. status ends as 0 when solved, 1 when stopped or when no Jacobian could be built, and 3
// when maxIter runs out. With jacFlag zero, J must already hold an inverse Jacobian.
void Broyden(short jacFlag,
             short noUpdate,
             short n,
             SolverFcn fn,
             double* x,
             double tol,
             double stepTol,
             short maxIter,
             short verbose,
             double* xLow,
             double* xHigh,
             double* maxStep,
             double* f,
             short* status,
             double* J)
{
    // A stop request left from earlier is dropped only when no run is active; during a run it ends
    // the solve before fn is called, and f is not filled.
    if (while_run_sim() == 0)
        Esc_Calc = 0;
    During_Iteration = 0;
    B_Iteration = 0;
    if (Esc_Calc) {
        *status = 1;
        return;
    }
    const auto size = static_cast<std::size_t>(std::max<short>(n, 0));
    Vec xs(size), f0(size), f1(size), dx(size), df(size), w1(size), w2(size);
    *status = 1;
    bool isBroyden = false;
    double err0 = 0.0;
    double err1 = 0.0;

    auto finish = [&](const Vec& residuals) {
        copyTo(n, residuals.data(), f);
        During_Iteration = 0;
    };

    if (jacFlag) {
        *status = fdJacobian(n, fn, x, f0.data(), &err0, w1, verbose, J);
    } else {
        fn(n, x, f0.data(), &err0);
        *status = 0;
    }
    if (Esc_Calc || *status == 1)
        return finish(f0);

    if (verbose)
        DLL_dspmsg("\n Initial error = %13.4g\n\n", err0);
    // The floor lets a first trial with an error below 1e-5 be accepted even if the start was
    // better still.
    err0 = std::max(err0, 1e-5);
    copyTo(n, x, xs.data());
    double errRef = err0;
    newtonStep(n, f0.data(), maxStep, dx.data(), J);

    for (short iteration = 1; iteration <= maxIter; ++iteration) {
        B_Iteration = iteration;
        double lambda = 1.0;
        for (;;) {
            trialPoint(n, xs.data(), dx.data(), lambda, maxStep, xLow, xHigh, calc_eflash == 1, x);
            if (calc_eflash == 1 && Esc_Calc) {
                *status = 1;
                return finish(f0);
            }
            During_Iteration = lambda > 0.4 ? 1 : 0;
            // A return of 100 ends the solve at once with status still 0 from the start; f
            // receives the base residuals while x keeps the trial point.
            if (fn(n, x, f1.data(), &err1) == 100)
                return finish(f0);
            if (verbose)
                DLL_dspmsg(isBroyden ? " BR %3d  Step = %5.3f  Error = %13.4g\n"
                                     : " NR %3d  Step = %5.3f  Error = %13.4g\n",
                           iteration, lambda, err1);

            // A small error alone is not enough for the electrolyte solves: if the step check
            // fails, the iteration goes on, and the looser test below is not tried.
            if (err1 < tol) {
                if (electrolyteStepConverged(n, xs.data(), dx.data())) {
                    *status = 0;
                    return finish(f1);
                }
            } else if (stepIsSmall(n, xs.data(), dx.data(), stepTol) && err1 < 100.0 * tol) {
                *status = 0;
                return finish(f1);
            }

            // A Newton step is tried at 1, 0.5, 0.25 and 0.125 before a rebuild. A Broyden step
            // gets the full length only, because its failure is answered with a fresh Jacobian.
            const double lambdaMin = isBroyden ? 1.0 : 0.1;
            if (err1 >= errRef) {
                lambda /= 2.0;
                if (lambda >= lambdaMin)
                    continue;
                // A failed Broyden step is dropped and the Jacobian rebuilt at the old base. After
                // a failed Newton step x stays at the last trial point, which becomes the new base
                // even though its error is higher.
                if (isBroyden)
                    copyTo(n, xs.data(), x);
                if (fdJacobian(n, fn, x, f0.data(), &err0, w1, verbose, J) != 0) {
                    *status = 1;
                    return finish(f0);
                }
                isBroyden = false;
                copyTo(n, x, xs.data());
                newtonStep(n, f0.data(), maxStep, dx.data(), J);
                errRef = err0;
            } else if (noUpdate) {
                if (fdJacobian(n, fn, x, f0.data(), &err0, w1, verbose, J) != 0) {
                    *status = 1;
                    return finish(f0);
                }
                isBroyden = false;
                copyTo(n, x, xs.data());
                newtonStep(n, f0.data(), maxStep, dx.data(), J);
                errRef = err0;
            } else {
                errRef = err1;
                // The order matters from here: df needs the old f0, the update needs the old dx,
                // and the next direction needs the updated J. Only then may xs and f0 move to the
                // accepted point.
                for (std::size_t k = 0; k < size; ++k)
                    df[k] = f1[k] - f0[k];
                broydenUpdate(n, dx.data(), df.data(), lambda, w1.data(), w2.data(), J);
                isBroyden = true;
                newtonStep(n, f1.data(), maxStep, dx.data(), J);
                copyTo(n, x, xs.data());
                f0 = f1;
            }
            break;
        }
    }
    *status = 3;
    // At this point f0 holds the residuals at x, since each pass moves both together.
    finish(f0);
}

namespace {

// Values that stay fixed during one global solve. The sign and size of pert[q] choose how variable
// q is perturbed, and manyVars restricts the perturbations to the design variables.
struct GlobalContext
{
    int n;
    SolverFcn fn;
    double* pert;
    double* xHigh;
    bool manyVars;
    short verbose;
};

/// Jacobian of the global solver in the given mode (3: identity), with the run control's snapshot
/// hooks around the perturbations of a network solve.
short globalFDJacobian(const GlobalContext& c,
                       int mode,
                       double tol,
                       double* x,
                       double* f0,
                       double* err0,
                       Vec& work,
                       double* J)
{
    const int n = c.n;
    std::fill(J, J + n * n, 0.0);
    for (int i = 0; i < n; ++i)
        J[i * n + i] = 1.0;
    // Here J stays the identity and only the base residuals are refreshed, so the next step is
    // simply -f before limiting.
    if (mode == 3 || (c.manyVars && nDesignVars <= 0)) {
        c.fn(static_cast<short>(n), x, f0, err0);
        return 0;
    }

    short status = 0;
    IDynaQuickJacobian = Dynamics ? 1 : 0;
    // Raised for the base evaluation only and cleared before any variable is perturbed.
    if (Dynamics)
        ISaveSpecifiedUop = 1;
    const short rc = c.fn(static_cast<short>(n), x, f0, err0);
    ISaveSpecifiedUop = 0;
    if (rc != 0) {
        status = 1;
    } else if (*err0 > tol) {
        if (RunNodeCalc == 1) {
            NodePerturb = 1;
            SaveAllToImg();
        }
        // Rows of variables that are not perturbed keep their identity entries, so each of these
        // acts as if it changed only its own residual, one for one.
        const int count = c.manyVars ? std::min<int>(nDesignVars, n) : n;
        for (int q = 0; q < count; ++q) {
            if (RunNodeCalc == 1)
                NodeVar = static_cast<short>(q + 1);
            double multiplier = 1.0;
            // A variable with no effect is retried with steps 10, 100 and 1000 times as large.
            // After the fourth try its row stays zero.
            for (int retry = 0;; ++retry) {
                double h;
                const double p = c.pert[q];
                // Above 1000 the variable is taken as a logarithm, a smaller positive value is a
                // relative step, a negative one an absolute step, and zero means 0.05 percent. For
                // a logarithm of 0 the amount 1 grows by 0.01, so h is about 0.00995.
                if (p > 1000.0) {
                    const double e = std::exp(x[q]);
                    const double d = std::max(0.001 * e, 0.01);
                    h = std::log(e + d) - x[q];
                    if (std::fabs(h) < 1e-5)
                        h = 1e-5;
                } else if (p > 0.0) {
                    h = std::fabs(x[q]) * p;
                } else if (p < 0.0) {
                    h = std::fabs(p);
                } else {
                    h = 0.0005 * std::fabs(x[q]);
                }
                h = std::max(h, 1e-6) * multiplier;
                // Stepping backwards keeps the point under its upper bound; the quotient stays
                // right because it divides by the signed h.
                if (x[q] + h > c.xHigh[q])
                    h = -h;
                if (trace_file)
                    std::fprintf(trace_file, "Perturb Variable %d\n", q);
                const double saved = x[q];
                x[q] = saved + h;
                double err = 0.0;
                c.fn(static_cast<short>(n), x, work.data(), &err);
                double sum = 0.0;
                for (int k = 0; k < n; ++k) {
                    J[q * n + k] = (work[static_cast<std::size_t>(k)] - f0[k]) / h;
                    sum += std::fabs(J[q * n + k]);
                }
                x[q] = saved;
                if (sum != 0.0)
                    break;
                DLL_dspmsg("!!! Insensitive to variable %d\n", q);
                if (retry >= 3)
                    break;
                multiplier *= 10.0;
            }
            if (RunNodeCalc == 1) {
                NodeVar = static_cast<short>(q + 1);
                // Puts the snapshot back after each variable, so one perturbation does not leak
                // into the next.
                if (!Dynamics)
                    RestoreAllFromImg();
            }
        }
        if (!invert(n, J)) {
            status = 1;
            if (n > 1)
                DLL_dspmsg("Singular Matrix\n");
            // A singular matrix also raises the global stop flag, so the failure ends more than
            // this solve: BiSec, for one, leaves its loop on it.
            Esc_Calc = 1;
        }
    }
    // A failed base evaluation or a singular matrix passes through this clean-up too, so the
    // perturbation marks never outlive the call.
    if (RunNodeCalc == 1) {
        NodePerturb = 0;
        NodeVar = 0;
        FreeAllImg();
        if (Dynamics && IDynaQuickJacobian)
            FreeAllBeforeRun();
    }
    IDynaQuickJacobian = 0;
    return status;
}

} // namespace

// Works like Broyden but adds an identity start, a quadratic line search and savings for large
// systems. Type 1 builds the Jacobian by differences, type 2 starts from the identity, and any
// other type uses the inverse that the caller left in J.
void GlobalBroyden(short type,
                   short noUpdate,
                   short n,
                   SolverFcn fn,
                   double* x,
                   double tol,
                   double stepTol,
                   short maxIter,
                   short verbose,
                   double* xLow,
                   double* xHigh,
                   double* maxStep,
                   double* pert,
                   double* f,
                   short* status,
                   double* J)
{
    if (while_run_sim() == 0)
        Esc_Calc = 0;
    During_Iteration = 0;
    B_Iteration = 0;
    if (Esc_Calc) {
        *status = 1;
        return;
    }
    // With n = 60 and nDesignVars = 5, the 55 other variables exceed 50 and manyVars is set.
    const GlobalContext c {n, fn, pert, xHigh, n - nDesignVars > 50, verbose};
    const auto size = static_cast<std::size_t>(std::max<short>(n, 0));
    Vec xs(size), f0(size), f1(size), dx(size), df(size), w1(size), w2(size);
    // Points of the line search: index 0 is the base, 1 the latest shorter step that beat the full
    // one, and 2 the full step.
    double lam[3] = {0.0, 0.0, 0.0};
    double errs[3] = {0.0, 0.0, 0.0};
    int jacMode = 1;
    double err0 = 0.0;
    double err1 = 0.0;
    *status = 1;

    auto finish = [&](const Vec& residuals) {
        copyTo(n, residuals.data(), f);
        During_Iteration = 0;
    };

    if (type == 1) {
        *status = globalFDJacobian(c, 1, tol, x, f0.data(), &err0, w1, J);
    } else if (type == 2) {
        std::fill(J, J + n * n, 0.0);
        for (int i = 0; i < n; ++i)
            J[i * n + i] = 1.0;
        fn(n, x, f0.data(), &err0);
        *status = 0;
        jacMode = 3;
    } else {
        fn(n, x, f0.data(), &err0);
        *status = 0;
    }
    if (Esc_Calc || *status == 1)
        return finish(f0);
    if (verbose)
        DLL_dspmsg("\n Initial error = %13.4g\n\n", err0);
    if (err0 <= tol && IsCalcDerivatives == 0) {
        *status = 0;
        return finish(f0);
    }

    bool isBroyden = false;
    copyTo(n, x, xs.data());
    double errRef = err0;
    newtonStep(n, f0.data(), maxStep, dx.data(), J);

    for (short iteration = 1; iteration <= maxIter; ++iteration) {
        B_Iteration = iteration;
        lam[0] = 0.0;
        errs[0] = errRef;
        int qs = 1;
        int qn = 0;
        double lambda = 1.0;
        for (;;) {
            trialPoint(n, xs.data(), dx.data(), lambda, maxStep, xLow, xHigh, false, x);
            During_Iteration = lambda > 0.4 ? 1 : 0;
            if (fn(n, x, f1.data(), &err1) == 100)
                return finish(f0);
            if (lambda > 0.9999) {
                lam[2] = 1.0;
                errs[2] = err1;
                qs = 2;
            } else if (err1 < errs[2]) {
                lam[1] = lambda;
                errs[1] = err1;
                qs = 3;
            }
            if (verbose) {
                const char* format = jacMode == 3 ? " IM %3d  Step = %5.3f  Error = %13.4g\n"
                                     : isBroyden  ? " BR %3d  Step = %5.3f  Error = %13.4g\n"
                                                  : " NR %3d  Step = %5.3f  Error = %13.4g\n";
                DLL_dspmsg(format, iteration, lambda, err1);
            }
            if (err1 < tol) {
                *status = 0;
                return finish(f1);
            }
            // The step test opens at iteration 6 and becomes ten times looser after iteration 10,
            // so a slowly creeping solve can still end if its error is near tol.
            const double tolStep = iteration > 10 ? 10.0 * stepTol : stepTol;
            if (iteration > 5 && err1 < 100.0 * tol &&
                stepIsSmall(n, xs.data(), dx.data(), tolStep)) {
                *status = 0;
                return finish(f1);
            }
            const double lambdaMin = isBroyden ? (c.manyVars ? 1.0 : 0.001) : 0.1;

            // A step from the identity is accepted even if the error grows, because it is needed
            // to give the rank-one update its first information.
            if (jacMode != 3 && err1 >= errRef) {
                lambda /= 2.0;
                // Three quadratic fits without success also lead to a rebuild, even if lambda is
                // still above its minimum.
                if (lambda < lambdaMin || qn > 2) {
                    if (isBroyden && type != 2 && !c.manyVars)
                        copyTo(n, xs.data(), x);
                    // Falls back to the identity only for type 2, when a step from a difference
                    // Jacobian raised the error more than tenfold.
                    jacMode =
                        (type == 2 && !isBroyden && jacMode == 1 && 10.0 * errRef < err1) ? 3 : 1;
                    if (globalFDJacobian(c, jacMode, tol, x, f0.data(), &err0, w1, J) != 0) {
                        *status = 1;
                        return finish(f0);
                    }
                    if (verbose)
                        DLL_dspmsg(" New Jacobian Error = %13.4g\n", err0);
                    isBroyden = false;
                    copyTo(n, x, xs.data());
                    newtonStep(n, f0.data(), maxStep, dx.data(), J);
                    errRef = err0;
                    break;
                }
                // With errors 1, 1.15 and 1.8 at 0, 0.5 and 1, the fit gives a = 1 and b = -0.2,
                // so lambda becomes 0.1 in place of the halved 0.25. A negative result, down to
                // -1, steps backwards along dx.
                if (qs == 3 && isBroyden) {
                    double a = 0.0, b = 0.0, cc = 0.0;
                    QuadriticFitABC(lam[0], errs[0], lam[1], errs[1], lam[2], errs[2], &a, &b, &cc);
                    if (a != 0.0) {
                        const double lq = -b / (2.0 * a);
                        if (lq < lam[1]) {
                            lambda = std::max(lq, -1.0);
                            ++qn;
                        }
                    }
                }
                continue;
            }
            if (jacMode != 3 && noUpdate) {
                // Passing type 2 on still means differences, since only mode 3 asks for the
                // identity.
                if (globalFDJacobian(c, type, tol, x, f0.data(), &err0, w1, J) != 0) {
                    *status = 1;
                    return finish(f0);
                }
                isBroyden = false;
                copyTo(n, x, xs.data());
                newtonStep(n, f0.data(), maxStep, dx.data(), J);
                errRef = err0;
                jacMode = 1;
                break;
            }
            errRef = err1;
            for (std::size_t k = 0; k < size; ++k)
                df[k] = f1[k] - f0[k];
            broydenUpdate(n, dx.data(), df.data(), lambda, w1.data(), w2.data(), J);
            isBroyden = true;
            jacMode = 1;
            newtonStep(n, f1.data(), maxStep, dx.data(), J);
            copyTo(n, x, xs.data());
            f0 = f1;
            break;
        }
    }
    *status = 3;
    finish(f0);
}

// Returns 1 when converged and 0 otherwise. If fn fails at an end, x is the midpoint and fx stays
// 0.
int BiSec(double a, double b, double tol, SolverFcn fn, double* x, double* fx)
{
    *fx = 0.0;
    *x = (a + b) / 2.0;
    if (tol <= 0.0)
        tol = 1e-10;
    double fa = 0.0, fb = 0.0, err = 0.0;
    if (fn(1, &a, &fa, &err) != 0 || fn(1, &b, &fb, &err) != 0)
        return 0;
    // Equal signs give no bracket, so the end with the smaller residual is reported. An end that
    // is exactly zero passes on to the halving, which closes in on it.
    if (fa * fb > 0.0) {
        if (std::fabs(fa) < std::fabs(fb)) {
            *x = a;
            *fx = fa;
        } else {
            *x = b;
            *fx = fb;
        }
        return 0;
    }
    double fm = 0.0;
    for (int pass = 0; pass < 3000 && !Esc_Calc; ++pass) {
        double m = (a + b) / 2.0;
        *x = m;
        const short rc = fn(1, &m, &fm, &err);
        *fx = fm;
        if (rc != 0)
            return 0;
        // Either the residual and the relative width are both small, or the interval has shrunk to
        // a millionth of b. The second case accepts the point whatever its residual.
        if ((std::fabs(fm) < tol &&
             std::fabs(b - a) / (std::fabs(a) + std::fabs(b) + 1e-20) < 0.001) ||
            (std::fabs(b) > 1e-5 && std::fabs(b - a) / std::fabs(b) < 1e-6))
            return 1;
        // b moves only to points with the sign of fb, so the sign change stays between a and b. fa
        // is not needed any more and is not updated.
        if (fm * fb > 0.0) {
            b = m;
            fb = fm;
        } else {
            a = m;
        }
    }
    *fx = fm;
    // Reached after 3000 halvings or when Esc_Calc is raised; x and fx hold the last midpoint
    // tried.
    return 0;
}

void QuadriticFitABC(double x1,
                     double y1,
                     double x2,
                     double y2,
                     double x3,
                     double y3,
                     double* a,
                     double* b,
                     double* c)
{
    // Subtracting the equations of points 2 and 3 from that of point 1 removes c and leaves two
    // equations for a and b. If det nearly vanishes, a is 0 and the result is the line through
    // points 1 and 2. x1 and x2 must differ, since b is divided by d12.
    const double d12 = x1 - x2;
    const double d13 = x1 - x3;
    const double q12 = x1 * x1 - x2 * x2;
    const double q13 = x1 * x1 - x3 * x3;
    const double det = d12 * q13 - q12 * d13;
    *a = std::fabs(det) < 1e-20 ? 0.0 : (d12 * (y1 - y3) - (y1 - y2) * d13) / det;
    *b = ((y1 - y2) - *a * q12) / d12;
    *c = y1 - *b * x1 - *a * x1 * x1;
}

namespace {
// The job shut-down returns these values to their defaults.
const bool s_ResetSolverStateRegistered = (tav::registerJobReset(&ResetSolverState), true);
} // namespace
