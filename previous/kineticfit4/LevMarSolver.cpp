// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/LevMarSolver.h"

#include "basekit/MsgBoxes.h"
#include "mathkit/LeastSquares.h"

#include <cstddef>
#include <vector>

namespace vq4 {

namespace {

// Adapts the vector-based objective of the rate fit to the array-based least-squares routines of
// mathkit. Minimize checks its input, sizes the output vectors and runs lmdif, which calls back
// through the function made by residuals() and works under the limits set by control(). The other
// numeric methods are thin wrappers over single steps of the same algorithm. The parameter table
// is handed on to the objective and not read here.
constexpr int kLevMarOuterLimit = 200;
constexpr int kLevMarParLimit = 15;

} // namespace

LevMarSolver::LevMarSolver(int n, INITPARA* table, int m)
    : m_n(n)
    , m_m(m)
    , m_table(table)
{}

LevMarSolver::~LevMarSolver() = default;

double LevMarSolver::MachineConstant(int i)
{
    switch (i) {
    case 1:
        return tav::LmMachinePrecision;
    case 2:
        return tav::LmSmallestMagnitude;
    case 3:
        return 1.00000007e+38;
    // An unknown index gives 0.0 and no error.
    default:
        return 0.0;
    }
}

double LevMarSolver::EuclideanNorm(int count, const NkVector& v) const
{
    // The scaling uses the parameter count, not the element count, as control() does for lmdif, so
    // both norms are computed alike.
    return tav::enorm(count, v.ArrayPtr(), giantCount());
}

void LevMarSolver::evaluate(RateObjective fcn, NkVector& x, NkVector& fvec, RATE_REGR* user)
{
    fcn(x, fvec, m_table, user);
}

// The returned function refers to x and fvec and to this solver, so it must not outlive them; here
// it is passed straight into a call.
tav::LmResiduals
LevMarSolver::residuals(RateObjective fcn, NkVector& x, NkVector& fvec, RATE_REGR* user)
{
    // The objective takes vectors: the solver's own x and fvec go to it as they are, a work
    // array through a copy of the same length that comes back with what the objective made of it.
    return [this, fcn, &x, &fvec, user, trialX = NkVector(m_n, 0.0),
            trialF = NkVector(m_m, 0.0)](double* p, double* f) mutable {
        // Identity of the array decides: if the routine passes x's own storage, the objective
        // works on x directly and no copying is done.
        NkVector& xv = p == x.ArrayPtr() ? x : trialX;
        NkVector& fv = f == fvec.ArrayPtr() ? fvec : trialF;
        if (&xv == &trialX)
            for (int j = 0; j < m_n; ++j)
                trialX[j] = p[j];
        if (&fv == &trialF)
            for (int i = 0; i < m_m; ++i)
                trialF[i] = f[i];
        evaluate(fcn, xv, fv, user);
        // The objective may have moved the point onto its bounds. Without this copy the routine
        // would go on with a point that does not belong to the residuals it got.
        if (&xv == &trialX)
            for (int j = 0; j < m_n; ++j)
                p[j] = trialX[j];
        if (&fv == &trialF)
            for (int i = 0; i < m_m; ++i)
                f[i] = trialF[i];
    };
}

tav::LmControl LevMarSolver::control() const
{
    tav::LmControl c;
    c.parIterations = kLevMarParLimit;
    c.outerIterations = kLevMarOuterLimit;
    c.normGiantCount = giantCount();
    // Window messages are handled while the fit runs, so their handlers run inside the Minimize
    // call.
    c.idle = [] { ProcessMessages(); };
    return c;
}

namespace {

/// Row pointers of a row-major matrix.
std::vector<double*> rowsOf(NkMatrix& a)
{
    // The pointers refer into the matrix, so the routines change it in place. They hold until the
    // matrix is resized; the temporary vector lasts to the end of the calling statement. Without
    // columns there is no element (i, 0), hence the null.
    std::vector<double*> rows(static_cast<std::size_t>(a.GetRows()));
    for (int i = 0; i < a.GetRows(); ++i)
        rows[static_cast<std::size_t>(i)] = a.GetCols() > 0 ? &a(i, 0) : nullptr;
    return rows;
}

} // namespace

void LevMarSolver::ForwardDifferenceJacobian(RateObjective fcn,
                                             NkVector& x,
                                             const NkVector& fvec,
                                             NkMatrix& fjac,
                                             double epsfcn,
                                             NkVector& wa,
                                             RATE_REGR* user)
{
    // wa stands in for the residual vector, so the shifted residuals land there and fvec keeps
    // those of the base point.
    tav::fdjac2(m_m, m_n, residuals(fcn, x, wa, user), x.ArrayPtr(), fvec.ArrayPtr(),
                rowsOf(fjac).data(), epsfcn, wa.ArrayPtr());
}

void LevMarSolver::QRFactor(
    NkMatrix& a, int pivot, NkIntVector& ipvt, NkVector& rdiag, NkVector& acnorm, NkVector& wa)
{
    tav::qrfac(m_m, m_n, rowsOf(a).data(), pivot != 0, ipvt.ArrayPtr(), rdiag.ArrayPtr(),
               acnorm.ArrayPtr(), wa.ArrayPtr(), giantCount());
}

void LevMarSolver::QRSolve(NkMatrix& r,
                           const NkIntVector& ipvt,
                           const NkVector& diag,
                           const NkVector& qtb,
                           NkVector& x,
                           NkVector& sdiag,
                           NkVector& wa)
{
    tav::qrsolv(m_n, rowsOf(r).data(), ipvt.ArrayPtr(), diag.ArrayPtr(), qtb.ArrayPtr(),
                x.ArrayPtr(), sdiag.ArrayPtr(), wa.ArrayPtr());
}

void LevMarSolver::SolveLMParameter(NkMatrix& r,
                                    const NkIntVector& ipvt,
                                    const NkVector& diag,
                                    const NkVector& qtb,
                                    double delta,
                                    double& par,
                                    NkVector& x,
                                    NkVector& sdiag,
                                    NkVector& wa1,
                                    NkVector& wa2)
{
    tav::lmpar(m_n, rowsOf(r).data(), ipvt.ArrayPtr(), diag.ArrayPtr(), qtb.ArrayPtr(), delta, par,
               x.ArrayPtr(), sdiag.ArrayPtr(), wa1.ArrayPtr(), wa2.ArrayPtr(), control());
}

int LevMarSolver::Minimize(int evaluateOnly,
                           RateObjective fcn,
                           NkVector& x,
                           NkVector& fvec,
                           double ftol,
                           double xtol,
                           double gtol,
                           int maxfev,
                           double epsfcn,
                           int mode,
                           double factor,
                           int nprint,
                           int& nfev,
                           NkMatrix& fjac,
                           int ldfjac,
                           NkIntVector& ipvt,
                           NkVector& qtf,
                           RATE_REGR* user)
{
    const int n = m_n;
    const int m = m_m;
    nfev = 0;
    // Three parameters with two residuals, for example, are refused because m < n. ldfjac is only
    // checked; the matrix is sized from m and n below.
    if (n <= 0 || m < n || ldfjac < m || ftol < 0.0 || xtol < 0.0 || gtol < 0.0 || maxfev <= 0 ||
        factor <= 0.0 || !fcn || x.GetSize() < n)
        return 101;
    if (fvec.GetSize() != m)
        fvec.ChangeSize(m);
    // This comes before the mode test, so a single evaluation works with any mode.
    if (evaluateOnly == 0) {
        evaluate(fcn, x, fvec, user);
        return 103;
    }
    // User scaling is not offered: the scaling comes from the Jacobian's column norms.
    if (mode != 1)
        return 101;

    // Sized before rowsOf() and ArrayPtr() are taken, as a later resize could leave those pointers
    // stale.
    fjac.ChangeSize(m, n);
    ipvt.ChangeSize(n);
    qtf.ChangeSize(n);
    NkVector diag(n, 0.0);
    const int fired =
        tav::lmdif(m, n, residuals(fcn, x, fvec, user), x.ArrayPtr(), fvec.ArrayPtr(), ftol, xtol,
                   gtol, maxfev, epsfcn, diag.ArrayPtr(), mode, factor, nprint, nfev,
                   rowsOf(fjac).data(), ipvt.ArrayPtr(), qtf.ArrayPtr(), control());
    // A result of 0 means no test fired; callers get 101 for it and never see 0.
    return fired != 0 ? fired : 101;
}

} // namespace vq4
