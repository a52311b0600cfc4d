// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bounded Levenberg-Marquardt least-squares solver of the rate fit: the trust-region method
/// with a forward-difference Jacobian, a pivoted QR factorisation and the Levenberg-Marquardt
/// parameter found by safeguarded Newton steps (More 1978), with its own machine constants.
/// The objective keeps every trial point within the parameter bounds.
#pragma once

#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkObject.h"
#include "basekit/NkVector.h"
#include "mathkit/LeastSquares.h"
#include "previous/kineticfit4/RateParameter.h"

namespace vq4 {

/// The residuals fvec (m long) of the parameters x (n long); may move x onto its bounds.
using RateObjective = void (*)(NkVector& x, NkVector& fvec, INITPARA* table, RATE_REGR* user);

class LevMarSolver : public NkObject
{
public:
    LevMarSolver(int n, INITPARA* table, int m);
    ~LevMarSolver() override;

    /// Minimises the sum of squares of the residuals from the start point x. With evaluate 0 the
    /// objective is called once at x (answer 103, nfev 0). Answers the info code: 1 to 8 as the
    /// convergence and termination tests fire, 101 for invalid input (nothing evaluated) or 200
    /// outer iterations without a test firing.
    int Minimize(int evaluate,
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
                 RATE_REGR* user);

    /// The Euclidean norm of the first count elements, safe against overflow and underflow.
    double EuclideanNorm(int count, const NkVector& v) const;

    /// Column j of fjac = (f(x + h e_j) - fvec) / h, h = sqrt(max(epsfcn, eps)) |x_j| (or that
    /// root alone when x_j is 0).
    void ForwardDifferenceJacobian(RateObjective fcn,
                                   NkVector& x,
                                   const NkVector& fvec,
                                   NkMatrix& fjac,
                                   double epsfcn,
                                   NkVector& wa,
                                   RATE_REGR* user);

    /// The Levenberg-Marquardt parameter par for which the scaled step of the factored problem
    /// has the length delta within 10 %; x receives the step, sdiag the diagonal of the factor of
    /// the regularised problem.
    void SolveLMParameter(NkMatrix& r,
                          const NkIntVector& ipvt,
                          const NkVector& diag,
                          const NkVector& qtb,
                          double delta,
                          double& par,
                          NkVector& x,
                          NkVector& sdiag,
                          NkVector& wa1,
                          NkVector& wa2);

    /// Householder QR factorisation of the m x n matrix a with column pivoting: R above the
    /// diagonal (its diagonal in rdiag), the Householder vectors below; acnorm the column norms.
    void QRFactor(
        NkMatrix& a, int pivot, NkIntVector& ipvt, NkVector& rdiag, NkVector& acnorm, NkVector& wa);

    /// Solves the least-squares system of R augmented by diag(d) (in the pivoted order) by
    /// Givens rotations; x the solution, sdiag the diagonal of the new factor.
    void QRSolve(NkMatrix& r,
                 const NkIntVector& ipvt,
                 const NkVector& diag,
                 const NkVector& qtb,
                 NkVector& x,
                 NkVector& sdiag,
                 NkVector& wa);

    /// 1: machine precision 5.421010862e-20; 2: smallest magnitude 1.40129846e-45; 3: largest
    /// magnitude 1.00000007e+38.
    static double MachineConstant(int i);

    int parameterCount() const { return m_n; }
    int residualCount() const { return m_m; }

private:
    void evaluate(RateObjective fcn, NkVector& x, NkVector& fvec, RATE_REGR* user);
    /// The objective as the least-squares routines call it, with x and fvec the vectors that
    /// the routines' own arrays stand for.
    tav::LmResiduals residuals(RateObjective fcn, NkVector& x, NkVector& fvec, RATE_REGR* user);
    /// This solver's limits (15 lmpar iterations, 200 Jacobians), its norm's agiant = rgiant / n
    /// and the message pump between iterations.
    tav::LmControl control() const;
    int giantCount() const { return m_n > 0 ? m_n : 1; }

    int m_n;
    int m_m;
    INITPARA* m_table;
};

} // namespace vq4
