// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Newton's and Broyden's methods for square nonlinear systems, with the backtracking line search
/// and the forward-difference Jacobian they share.
#include "basekit/MsgBoxes.h"
#include "previous/mathkit4/NkVector4.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq4 {

namespace {

// Solves F(x) = 0 by driving f, half the squared norm of F, downhill. The unknowns live in *this:
// NewtonNLE and Broyden compute a direction p and the gradient g of f there, and LNSrch then moves
// *this along p and refreshes f and fvec with it. Newton takes a new difference Jacobian in each
// pass, while Broyden keeps a QR factorization and corrects it from the last step until a stalled
// search asks for a fresh one.
const double SqrtDeps = std::sqrt(std::numeric_limits<double>::epsilon());
const double SqrtFeps = std::sqrt(static_cast<double>(std::numeric_limits<float>::epsilon()));
// The share of the predicted decrease a step must achieve; being about 1.5e-8, it accepts almost
// any real decrease.
const double Alf = SqrtDeps;
constexpr double TolX = 1e-7;
constexpr double TolMin = 1e-6;
constexpr double StpMx = 100.0;
constexpr int MaxIts = 200;
constexpr double BroydenEps = 1e-7;

void report(const char* text)
{
    BeepMsgBox(std::string(text), 0, 0, 0);
}

// The downcast holds because LNSrch passes its own *this as x; a plain base vector must not come
// in here.
double merit(::NkVector& fvec, const ::NkVector& x, ResidualFn fn)
{
    return static_cast<const NkVector&>(x).FMin(fvec, fn);
}

/// The largest relative change of x against xold.
double relativeStep(const ::NkVector& x, const ::NkVector& xold)
{
    // Relative for components above 1 and absolute below: 200 after 199 counts 0.005, 0.5 after
    // 0.4 counts 0.1.
    double test = 0.0;
    for (int i = 0; i < x.GetSize(); ++i)
        test = std::max(test, std::fabs(x[i] - xold[i]) / std::max(std::fabs(x[i]), 1.0));
    return test;
}

/// The gradient test of a stalled line search: a minimum of f that is no root.
double gradientTest(const ::NkVector& g, const ::NkVector& x, double f)
{
    const int n = x.GetSize();
    // The floor of n / 2 keeps the quotient bounded when f is close to 0.
    const double den = std::max(f, 0.5 * n);
    double test = 0.0;
    for (int i = 0; i < n; ++i)
        test = std::max(test, std::fabs(g[i]) * std::max(std::fabs(x[i]), 1.0) / den);
    return test;
}

} // namespace

// Fills fvec as a side effect, which the solvers rely on. The factor 0.5 makes the gradient of f
// exactly J^T F.
double NkVector::FMin(::NkVector& fvec, ResidualFn fn) const
{
    fn(fvec, *this);
    return 0.5 * fvec.SqrNorm();
}

// Needs fvec to be F at the present *this. Each column costs one call of fn, with one component of
// *this shifted and then put back.
void NkVector::FDJac(::NkMatrix& df, const ::NkVector& fvec, ResidualFn fn)
{
    const int n = GetSize();
    ::NkVector ftmp(n, 0.0);
    for (int j = 0; j < n; ++j) {
        const double xj = (*this)[j];
        double h = SqrtDeps * std::fabs(xj);
        if (h == 0.0)
            h = SqrtDeps;
        (*this)[j] = xj + h;
        // Rereading the shift gives the step that was really taken after rounding, so the quotient
        // divides by the exact difference.
        h = (*this)[j] - xj;
        fn(ftmp, *this);
        (*this)[j] = xj;
        for (int i = 0; i < n; ++i)
            df(i, j) = (ftmp[i] - fvec[i]) / h;
    }
}

int NkVector::LNSrch(const ::NkVector& xold,
                     const double& fold,
                     const ::NkVector& g,
                     ::NkVector& p,
                     double& f,
                     const double& stpmax,
                     ::NkVector& fvec,
                     ResidualFn fn,
                     MeritFn fmin)
{
    const int n = xold.GetSize();
    const double sum = p.Norm();
    // Shortens p in place when it is longer than stpmax, keeping its direction; the slope below
    // must use the shortened p.
    if (sum / stpmax > 1.0)
        p /= sum / stpmax;
    const double slope = g.DotProduct(p);
    double test = 0.0;
    for (int i = 0; i < n; ++i)
        test = std::max(test, std::fabs(p[i]) / std::max(std::fabs(xold[i]), 1.0));
    // At this factor the largest relative change of x is TolX. A zero p makes it infinite, and the
    // search ends with 0 after the first trial.
    const double alamin = TolX / test;
    double alam = 1.0;
    double alam2 = 0.0;
    double f2 = 0.0;
    double fold2 = 0.0;
    for (;;) {
        for (int i = 0; i < n; ++i)
            (*this)[i] = xold[i] + alam * p[i];
        f = fmin(fvec, *this, fn);
        if (alam < alamin) {
            for (int i = 0; i < n; ++i)
                (*this)[i] = xold[i];
            return 0;
        }
        if (f <= fold + Alf * alam * slope)
            return 1;
        double tmplam = 0.0;
        // The first retry goes to the minimum of the parabola through fold, slope and f: with fold
        // = 1, slope = -2 and f = 4 that is 2 / (2 * 5) = 0.2.
        if (alam == 1.0) {
            tmplam = -slope / (2.0 * (f - fold - slope));
        } else {
            // Later retries fit a cubic that also passes through the previous trial, kept in
            // alam2, f2 and fold2.
            const double rhs1 = f - fold - alam * slope;
            const double rhs2 = f2 - fold2 - alam2 * slope;
            const double a = (rhs1 / (alam * alam) - rhs2 / (alam2 * alam2)) / (alam - alam2);
            const double b =
                (-alam2 * rhs1 / (alam * alam) + alam * rhs2 / (alam2 * alam2)) / (alam - alam2);
            // Without a cubic term the model is a parabola again, and the general formula would
            // divide by 0.
            if (a == 0.0) {
                tmplam = -slope / (2.0 * b);
            } else {
                const double disc = b * b - 3.0 * a * slope;
                if (disc < 0.0) {
                    report("Round-off error in LNSrch()");
                    return 1;
                }
                tmplam = (-b + std::sqrt(disc)) / (3.0 * a);
            }
            tmplam = std::min(tmplam, 0.5 * alam);
        }
        // The trial is saved before alam changes. The new factor is at least a tenth of the old
        // one, so the search neither collapses at once nor creeps.
        alam2 = alam;
        f2 = f;
        fold2 = fold;
        alam = std::max(tmplam, 0.1 * alam);
    }
}

int NkVector::NewtonNLE(ResidualFn fn)
{
    const int n = GetSize();
    const double tolf = SqrtDeps;
    ::NkVector fvec(n, 0.0);
    double f = FMin(fvec, fn);
    // The start must pass a test 100 times stricter than later points; a start on the root returns
    // after a single call of fn.
    if (fvec.GetPivot() < 0.01 * tolf)
        return 1;
    // The limit scales with the start but not below n: from the origin with n = 2 it is 100 * 2 =
    // 200.
    const double stpmax = StpMx * std::max(Norm(), static_cast<double>(n));
    ::NkMatrix fjac(n, n, 0.0);
    NkIntVector indx(n, static_cast<const int*>(nullptr));
    ::NkVector g(n, 0.0);
    ::NkVector p(n, 0.0);
    for (int its = 0; its < MaxIts; ++its) {
        FDJac(fjac, fvec, fn);
        // g = J^T F has to be formed before LUDecompose, since fjac afterwards serves as the
        // factored matrix.
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            for (int j = 0; j < n; ++j)
                sum += fjac(j, i) * fvec[j];
            g[i] = sum;
        }
        for (int i = 0; i < n; ++i)
            p[i] = -fvec[i];
        int d = 0;
        if (!fjac.LUDecompose(indx, d)) {
            report("Singular Jacobian in NewtonNLE\n");
            return 0;
        }
        fjac.LUBackSubstitute(indx, p);
        // LNSrch writes *this and f while it still reads xold and fold, so both must be separate
        // copies.
        const ::NkVector xold(*this);
        const double fold = f;
        const int check = LNSrch(xold, fold, g, p, f, stpmax, fvec, fn, merit);
        if (fvec.GetPivot() < tolf)
            return 1;
        // The search stalled with a residual still too large: a vanishing gradient means a minimum
        // of f that is no root, hence 0.
        if (!check)
            return gradientTest(g, *this, f) < TolMin ? 0 : 1;
        if (relativeStep(*this, xold) < TolX)
            return 1;
    }
    report("MaxIts (200) exceeded in NewtonNLE");
    return 0;
}

int NkVector::Broyden(ResidualFn fn)
{
    const int n = GetSize();
    ::NkVector fvec(n, 0.0);
    double f = FMin(fvec, fn);
    if (fvec.GetPivot() < 0.01 * SqrtDeps)
        return 1;
    const double stpmax = StpMx * std::max(Norm(), static_cast<double>(n));
    ::NkMatrix r(n, n, 0.0);
    ::NkMatrix qt(n, n, 0.0);
    ::NkVector c(n, 0.0), d(n, 0.0), g(n, 0.0), p(n, 0.0), s(n, 0.0), t(n, 0.0), w(n, 0.0);
    ::NkVector xold(n, 0.0), fvcold(n, 0.0);
    // Starts true, so the first pass builds the Jacobian by differences.
    bool restrt = true;
    for (int its = 0; its < MaxIts; ++its) {
        if (restrt) {
            FDJac(r, fvec, fn);
            if (!r.QRDecompose(c, d)) {
                report("Singular Jacobian in Broyden\n");
                return 0;
            }
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    qt(i, j) = i == j ? 1.0 : 0.0;
            // Builds Q^T by applying the reflections stored below r's diagonal to the identity;
            // c[k] = 0 marks a column without one.
            for (int k = 0; k < n - 1; ++k) {
                if (c[k] == 0.0)
                    continue;
                for (int j = 0; j < n; ++j) {
                    double sum = 0.0;
                    for (int i = k; i < n; ++i)
                        sum += r(i, k) * qt(i, j);
                    sum /= c[k];
                    for (int i = k; i < n; ++i)
                        qt(i, j) -= sum * r(i, k);
                }
            }
            // Now that the reflections are used up, r becomes a plain upper triangle with its
            // diagonal from d, as the update requires.
            for (int i = 0; i < n; ++i) {
                r(i, i) = d[i];
                for (int j = 0; j < i; ++j)
                    r(i, j) = 0.0;
            }
        } else {
            for (int i = 0; i < n; ++i)
                s[i] = (*this)[i] - xold[i];
            for (int i = 0; i < n; ++i) {
                double sum = 0.0;
                for (int j = 0; j < n; ++j)
                    sum += r(i, j) * s[j];
                t[i] = sum;
            }
            // w is the change of F that the old Jacobian failed to predict, dF - Q R s. Components
            // at rounding level are zeroed, and if none is left the factors stay as they are.
            bool skip = true;
            for (int i = 0; i < n; ++i) {
                double sum = 0.0;
                for (int j = 0; j < n; ++j)
                    sum += qt(j, i) * t[j];
                w[i] = fvec[i] - fvcold[i] - sum;
                if (std::fabs(w[i]) >= BroydenEps * (std::fabs(fvec[i]) + std::fabs(fvcold[i])))
                    skip = false;
                else
                    w[i] = 0.0;
            }
            if (!skip) {
                for (int i = 0; i < n; ++i) {
                    double sum = 0.0;
                    for (int j = 0; j < n; ++j)
                        sum += qt(i, j) * w[j];
                    t[i] = sum;
                }
                // Not 0 here: this branch follows a step whose relative change was at least TolX.
                const double den = s.SqrNorm();
                for (int i = 0; i < n; ++i)
                    s[i] /= den;
                r.QRUpdate(qt, t, s);
                for (int i = 0; i < n; ++i) {
                    if (r(i, i) == 0.0) {
                        report("Singular Jacobian in Broyden\n");
                        return 0;
                    }
                    // RSolve takes the diagonal from d, so d must follow each update of r.
                    d[i] = r(i, i);
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            for (int j = 0; j < n; ++j)
                sum += qt(i, j) * fvec[j];
            g[i] = sum;
        }
        // Turns Q^T F into R^T Q^T F in place. Row i reads entries 0 to i, so going downward
        // leaves those still needed untouched.
        for (int i = n - 1; i >= 0; --i) {
            double sum = 0.0;
            for (int j = 0; j <= i; ++j)
                sum += r(j, i) * g[j];
            g[i] = sum;
        }
        for (int i = 0; i < n; ++i) {
            xold[i] = (*this)[i];
            fvcold[i] = fvec[i];
        }
        const double fold = f;
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            for (int j = 0; j < n; ++j)
                sum += qt(i, j) * fvec[j];
            p[i] = -sum;
        }
        r.RSolve(d, p);
        const int check = LNSrch(xold, fold, g, p, f, stpmax, fvec, fn, merit);
        if (fvec.GetPivot() < SqrtFeps)
            return 1;
        // A stall with a fresh Jacobian is final. With an updated one, the approximation may be to
        // blame, so unless f is at a minimum the next pass rebuilds it.
        if (!check) {
            if (restrt)
                return 0;
            if (gradientTest(g, *this, f) < TolMin)
                return 0;
            restrt = true;
        } else {
            restrt = false;
            if (relativeStep(*this, xold) < TolX)
                return 1;
        }
    }
    report("MaxIts (200) exceeded in Broyden");
    return 0;
}

double LinFn(double x)
{
    return x;
}

double InverseFn(double x)
{
    return x == 0.0 ? 3.4028234663852886e38 : 1.0 / x;
}

} // namespace vq4
