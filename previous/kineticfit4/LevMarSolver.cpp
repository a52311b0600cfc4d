// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/LevMarSolver.h"

#include "basekit/MsgBoxes.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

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
        return 5.421010862e-20;
    case 2:
        return 1.40129846e-45;
    case 3:
        return 1.00000007e+38;
    default:
        return 0.0;
    }
}

double LevMarSolver::EuclideanNorm(int count, const NkVector& v) const
{
    const double rdwarf = 3.834e-20;
    const double rgiant = 1.304e19;
    const double agiant = rgiant / (m_n > 0 ? m_n : 1);
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
    for (int i = 0; i < count; ++i) {
        const double xabs = std::fabs(v[i]);
        if (xabs > rdwarf && xabs < agiant) {
            s2 += xabs * xabs;
        } else if (xabs <= rdwarf) {
            if (xabs > x3max) {
                const double r = x3max / xabs;
                s3 = 1.0 + s3 * r * r;
                x3max = xabs;
            } else if (xabs != 0.0) {
                const double r = xabs / x3max;
                s3 += r * r;
            }
        } else {
            if (xabs > x1max) {
                const double r = x1max / xabs;
                s1 = 1.0 + s1 * r * r;
                x1max = xabs;
            } else {
                const double r = xabs / x1max;
                s1 += r * r;
            }
        }
    }
    if (s1 != 0.0)
        return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
    if (s2 != 0.0) {
        if (s2 >= x3max)
            return std::sqrt(s2 * (1.0 + (x3max / s2) * (x3max * s3)));
        return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
    }
    return x3max * std::sqrt(s3);
}

void LevMarSolver::evaluate(RateObjective fcn, NkVector& x, NkVector& fvec, RATE_REGR* user)
{
    fcn(x, fvec, m_table, user);
}

void LevMarSolver::ForwardDifferenceJacobian(RateObjective fcn,
                                             NkVector& x,
                                             const NkVector& fvec,
                                             NkMatrix& fjac,
                                             double epsfcn,
                                             NkVector& wa,
                                             RATE_REGR* user)
{
    const double eps = std::sqrt(std::max(epsfcn, MachineConstant(1)));
    for (int j = 0; j < m_n; ++j) {
        const double temp = x[j];
        double h = eps * std::fabs(temp);
        if (h == 0.0)
            h = eps;
        x[j] = temp + h;
        evaluate(fcn, x, wa, user);
        x[j] = temp;
        for (int i = 0; i < m_m; ++i)
            fjac(i, j) = (wa[i] - fvec[i]) / h;
    }
}

void LevMarSolver::QRFactor(
    NkMatrix& a, int pivot, NkIntVector& ipvt, NkVector& rdiag, NkVector& acnorm, NkVector& wa)
{
    const double p05 = 0.05;
    const double epsmch = MachineConstant(1);
    const int m = m_m;
    const int n = m_n;
    NkVector column(m, 0.0);
    auto columnNorm = [&](int j, int from) {
        for (int i = from; i < m; ++i)
            column[i - from] = a(i, j);
        return EuclideanNorm(m - from, column);
    };
    for (int j = 0; j < n; ++j) {
        acnorm[j] = columnNorm(j, 0);
        rdiag[j] = acnorm[j];
        wa[j] = rdiag[j];
        if (pivot)
            ipvt[j] = j;
    }
    const int minmn = std::min(m, n);
    for (int j = 0; j < minmn; ++j) {
        if (pivot) {
            // Bring the column of largest remaining norm into the pivot position.
            int kmax = j;
            for (int k = j; k < n; ++k)
                if (rdiag[k] > rdiag[kmax])
                    kmax = k;
            if (kmax != j) {
                for (int i = 0; i < m; ++i)
                    std::swap(a(i, j), a(i, kmax));
                rdiag[kmax] = rdiag[j];
                wa[kmax] = wa[j];
                std::swap(ipvt[j], ipvt[kmax]);
            }
        }
        // The Householder transformation that reduces column j to a multiple of e_j.
        double ajnorm = columnNorm(j, j);
        if (ajnorm != 0.0) {
            if (a(j, j) < 0.0)
                ajnorm = -ajnorm;
            for (int i = j; i < m; ++i)
                a(i, j) /= ajnorm;
            a(j, j) += 1.0;
            for (int k = j + 1; k < n; ++k) {
                double sum = 0.0;
                for (int i = j; i < m; ++i)
                    sum += a(i, j) * a(i, k);
                const double temp = sum / a(j, j);
                for (int i = j; i < m; ++i)
                    a(i, k) -= temp * a(i, j);
                if (pivot && rdiag[k] != 0.0) {
                    const double t = a(j, k) / rdiag[k];
                    rdiag[k] *= std::sqrt(std::max(0.0, 1.0 - t * t));
                    const double ratio = rdiag[k] / wa[k];
                    if (p05 * ratio * ratio <= epsmch) {
                        rdiag[k] = columnNorm(k, j + 1);
                        wa[k] = rdiag[k];
                    }
                }
            }
        }
        rdiag[j] = -ajnorm;
    }
}

void LevMarSolver::QRSolve(NkMatrix& r,
                           const NkIntVector& ipvt,
                           const NkVector& diag,
                           const NkVector& qtb,
                           NkVector& x,
                           NkVector& sdiag,
                           NkVector& wa)
{
    const double p5 = 0.5;
    const double p25 = 0.25;
    const int n = m_n;
    // Copy R and Q'b; the strict lower triangle receives R transposed.
    for (int j = 0; j < n; ++j) {
        for (int i = j; i < n; ++i)
            r(i, j) = r(j, i);
        x[j] = r(j, j);
        wa[j] = qtb[j];
    }
    // Eliminate the diagonal matrix D by Givens rotations.
    for (int j = 0; j < n; ++j) {
        const int l = ipvt[j];
        if (diag[l] != 0.0) {
            for (int k = j; k < n; ++k)
                sdiag[k] = 0.0;
            sdiag[j] = diag[l];
            double qtbpj = 0.0;
            for (int k = j; k < n; ++k) {
                if (sdiag[k] == 0.0)
                    continue;
                double sn = 0.0;
                double cs = 0.0;
                if (std::fabs(r(k, k)) < std::fabs(sdiag[k])) {
                    const double cotan = r(k, k) / sdiag[k];
                    sn = p5 / std::sqrt(p25 + p25 * cotan * cotan);
                    cs = sn * cotan;
                } else {
                    const double tn = sdiag[k] / r(k, k);
                    cs = p5 / std::sqrt(p25 + p25 * tn * tn);
                    sn = cs * tn;
                }
                r(k, k) = cs * r(k, k) + sn * sdiag[k];
                const double temp = cs * wa[k] + sn * qtbpj;
                qtbpj = -sn * wa[k] + cs * qtbpj;
                wa[k] = temp;
                for (int i = k + 1; i < n; ++i) {
                    const double t = cs * r(i, k) + sn * sdiag[i];
                    sdiag[i] = -sn * r(i, k) + cs * sdiag[i];
                    r(i, k) = t;
                }
            }
        }
        sdiag[j] = r(j, j);
        r(j, j) = x[j];
    }
    // Solve the triangular system; a singular one gets a least-squares solution.
    int nsing = n;
    for (int j = 0; j < n; ++j) {
        if (sdiag[j] == 0.0 && nsing == n)
            nsing = j;
        if (nsing < n)
            wa[j] = 0.0;
    }
    for (int k = nsing - 1; k >= 0; --k) {
        double sum = 0.0;
        for (int i = k + 1; i < nsing; ++i)
            sum += r(i, k) * wa[i];
        wa[k] = (wa[k] - sum) / sdiag[k];
    }
    for (int j = 0; j < n; ++j)
        x[ipvt[j]] = wa[j];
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
    const double p1 = 0.1;
    const double p001 = 0.001;
    const double dwarf = MachineConstant(2);
    const int n = m_n;

    // The Gauss-Newton direction (least squares when R is singular).
    int nsing = n;
    for (int j = 0; j < n; ++j) {
        wa1[j] = qtb[j];
        if (r(j, j) == 0.0 && nsing == n)
            nsing = j;
        if (nsing < n)
            wa1[j] = 0.0;
    }
    for (int k = nsing - 1; k >= 0; --k) {
        wa1[k] /= r(k, k);
        const double temp = wa1[k];
        for (int i = 0; i < k; ++i)
            wa1[i] -= r(i, k) * temp;
    }
    for (int j = 0; j < n; ++j)
        x[ipvt[j]] = wa1[j];

    int iter = 0;
    for (int j = 0; j < n; ++j)
        wa2[j] = diag[j] * x[j];
    double dxnorm = EuclideanNorm(n, wa2);
    double fp = dxnorm - delta;
    if (fp > p1 * delta) {
        // Lower bound of the parameter (zero unless R has full rank).
        double parl = 0.0;
        if (nsing >= n) {
            for (int j = 0; j < n; ++j) {
                const int l = ipvt[j];
                wa1[j] = diag[l] * (wa2[l] / dxnorm);
            }
            for (int j = 0; j < n; ++j) {
                double sum = 0.0;
                for (int i = 0; i < j; ++i)
                    sum += r(i, j) * wa1[i];
                wa1[j] = (wa1[j] - sum) / r(j, j);
            }
            const double temp = EuclideanNorm(n, wa1);
            parl = ((fp / delta) / temp) / temp;
        }
        // Upper bound.
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int i = 0; i <= j; ++i)
                sum += r(i, j) * qtb[i];
            wa1[j] = sum / diag[ipvt[j]];
        }
        const double gnorm = EuclideanNorm(n, wa1);
        double paru = gnorm / delta;
        if (paru == 0.0)
            paru = dwarf / std::min(delta, p1);
        par = std::max(par, parl);
        par = std::min(par, paru);
        if (par == 0.0)
            par = gnorm / dxnorm;

        for (;;) {
            ProcessMessages();
            ++iter;
            if (par == 0.0)
                par = std::max(dwarf, p001 * paru);
            const double root = std::sqrt(par);
            for (int j = 0; j < n; ++j)
                wa1[j] = root * diag[j];
            QRSolve(r, ipvt, wa1, qtb, x, sdiag, wa2);
            for (int j = 0; j < n; ++j)
                wa2[j] = diag[j] * x[j];
            dxnorm = EuclideanNorm(n, wa2);
            const double previous = fp;
            fp = dxnorm - delta;
            if (std::fabs(fp) <= p1 * delta || (parl == 0.0 && fp <= previous && previous < 0.0) ||
                iter == kLevMarParLimit)
                break;
            // Newton correction.
            for (int j = 0; j < n; ++j) {
                const int l = ipvt[j];
                wa1[j] = diag[l] * (wa2[l] / dxnorm);
            }
            for (int j = 0; j < n; ++j) {
                wa1[j] /= sdiag[j];
                const double temp = wa1[j];
                for (int i = j + 1; i < n; ++i)
                    wa1[i] -= r(i, j) * temp;
            }
            const double temp = EuclideanNorm(n, wa1);
            const double parc = ((fp / delta) / temp) / temp;
            if (fp > 0.0)
                parl = std::max(parl, par);
            if (fp < 0.0)
                paru = std::min(paru, par);
            par = std::max(parl, par + parc);
        }
    }
    if (iter == 0)
        par = 0.0;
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
    const double p1 = 0.1, p5 = 0.5, p25 = 0.25, p75 = 0.75, p0001 = 1.0e-4;
    const double epsmch = MachineConstant(1);
    const int n = m_n;
    const int m = m_m;
    nfev = 0;
    if (n <= 0 || m < n || ldfjac < m || ftol < 0.0 || xtol < 0.0 || gtol < 0.0 || maxfev <= 0 ||
        factor <= 0.0 || !fcn || x.GetSize() < n)
        return 101;
    if (fvec.GetSize() != m)
        fvec.ChangeSize(m);
    if (evaluateOnly == 0) {
        evaluate(fcn, x, fvec, user);
        return 103;
    }
    // User scaling is not offered: the scaling comes from the Jacobian's column norms.
    if (mode != 1)
        return 101;

    fjac.ChangeSize(m, n);
    ipvt.ChangeSize(n);
    qtf.ChangeSize(n);
    NkVector diag(n, 0.0), wa1(n, 0.0), wa2(n, 0.0), wa3(n, 0.0), wa4(m, 0.0), trial(n, 0.0);
    NkVector column(m, 0.0);

    evaluate(fcn, x, fvec, user);
    nfev = 1;
    double fnorm = EuclideanNorm(m, fvec);
    double par = 0.0;
    double delta = 0.0;
    double xnorm = 0.0;
    int iter = 1;
    int fired = 0;

    for (int outer = 0; outer < kLevMarOuterLimit && fired == 0; ++outer) {
        ProcessMessages();
        ForwardDifferenceJacobian(fcn, x, fvec, fjac, epsfcn, wa4, user);
        nfev += n;
        if (nprint > 0 && (iter - 1) % nprint == 0)
            evaluate(fcn, x, fvec, user);

        QRFactor(fjac, 1, ipvt, wa1, wa2, wa3);
        if (iter == 1) {
            for (int j = 0; j < n; ++j) {
                diag[j] = wa2[j] == 0.0 ? 1.0 : wa2[j];
                wa3[j] = diag[j] * x[j];
            }
            xnorm = EuclideanNorm(n, wa3);
            delta = factor * xnorm;
            if (delta == 0.0)
                delta = factor;
        }
        // Q' fvec, its first n elements into qtf.
        for (int i = 0; i < m; ++i)
            wa4[i] = fvec[i];
        for (int j = 0; j < n; ++j) {
            if (fjac(j, j) != 0.0) {
                double sum = 0.0;
                for (int i = j; i < m; ++i)
                    sum += fjac(i, j) * wa4[i];
                const double temp = -sum / fjac(j, j);
                for (int i = j; i < m; ++i)
                    wa4[i] += fjac(i, j) * temp;
            }
            fjac(j, j) = wa1[j];
            qtf[j] = wa4[j];
        }
        // The norm of the scaled gradient.
        double gnorm = 0.0;
        if (fnorm != 0.0) {
            for (int j = 0; j < n; ++j) {
                const int l = ipvt[j];
                if (wa2[l] == 0.0)
                    continue;
                double sum = 0.0;
                for (int i = 0; i <= j; ++i)
                    sum += fjac(i, j) * (qtf[i] / fnorm);
                gnorm = std::max(gnorm, std::fabs(sum / wa2[l]));
            }
        }
        if (gnorm <= gtol) {
            fired = 4;
            break;
        }
        for (int j = 0; j < n; ++j)
            diag[j] = std::max(diag[j], wa2[j]);

        double ratio = 0.0;
        do {
            SolveLMParameter(fjac, ipvt, diag, qtf, delta, par, wa1, wa2, wa3, wa4);
            for (int j = 0; j < n; ++j) {
                wa1[j] = -wa1[j];
                wa2[j] = x[j] + wa1[j];
                wa3[j] = diag[j] * wa1[j];
            }
            const double pnorm = EuclideanNorm(n, wa3);
            if (iter == 1)
                delta = std::min(delta, pnorm);

            // The objective moves a trial point outside the bounds onto them: evaluate a copy
            // and keep what it made of the point.
            for (int j = 0; j < n; ++j)
                trial[j] = wa2[j];
            evaluate(fcn, trial, wa4, user);
            for (int j = 0; j < n; ++j)
                wa2[j] = trial[j];
            ++nfev;
            const double fnorm1 = EuclideanNorm(m, wa4);

            double actred = -1.0;
            if (p1 * fnorm1 < fnorm) {
                const double q = fnorm1 / fnorm;
                actred = 1.0 - q * q;
            }
            for (int j = 0; j < n; ++j) {
                wa3[j] = 0.0;
                const double temp = wa1[ipvt[j]];
                for (int i = 0; i <= j; ++i)
                    wa3[i] += fjac(i, j) * temp;
            }
            const double temp1 = EuclideanNorm(n, wa3) / fnorm;
            const double temp2 = (std::sqrt(par) * pnorm) / fnorm;
            const double prered = temp1 * temp1 + temp2 * temp2 / p5;
            const double dirder = -(temp1 * temp1 + temp2 * temp2);
            ratio = prered != 0.0 ? actred / prered : 0.0;

            // Update the trust region.
            if (ratio <= p25) {
                double temp = actred >= 0.0 ? p5 : p5 * dirder / (dirder + p5 * actred);
                if (p1 * fnorm1 >= fnorm || temp < p1)
                    temp = p1;
                delta = temp * std::min(delta, pnorm / p1);
                par /= temp;
            } else if (par == 0.0 || ratio >= p75) {
                delta = pnorm / p5;
                par *= p5;
            }
            if (ratio >= p0001) {
                for (int j = 0; j < n; ++j) {
                    x[j] = wa2[j];
                    wa2[j] = diag[j] * x[j];
                }
                for (int i = 0; i < m; ++i)
                    fvec[i] = wa4[i];
                xnorm = EuclideanNorm(n, wa2);
                fnorm = fnorm1;
                ++iter;
            }

            // Convergence tests.
            if (std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0)
                fired = 1;
            if (delta <= xtol * xnorm)
                fired = fired == 1 ? 3 : 2;
            if (fired != 0)
                break;
            // Termination tests.
            if (nfev >= maxfev)
                fired = 5;
            if (std::fabs(actred) <= epsmch && prered <= epsmch && p5 * ratio <= 1.0)
                fired = 6;
            if (delta <= epsmch * xnorm)
                fired = 7;
            if (gnorm <= epsmch)
                fired = 8;
            if (fired != 0)
                break;
        } while (ratio < p0001);
    }
    if (nprint > 0)
        evaluate(fcn, x, fvec, user);
    return fired != 0 ? fired : 101;
}

} // namespace vq4
