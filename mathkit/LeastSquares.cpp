// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MINPACK-1 Levenberg-Marquardt routines (lmdif, lmpar, qrfac, qrsolv, fdjac2, enorm) with
/// the published constants.
#include "mathkit/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tav {

namespace {

/// Euclidean norm of column j of the m-row matrix a, rows from..m-1.
double columnNorm(int m, double* const* a, int from, int j, int giantCount)
{
    std::vector<double> column(static_cast<std::size_t>(std::max(0, m - from)));
    for (int i = from; i < m; ++i)
        column[static_cast<std::size_t>(i - from)] = a[i][j];
    return enorm(m - from, column.data(), giantCount);
}

} // namespace

double enorm(int count, const double* x, int giantCount, void (*smallNote)())
{
    constexpr double rdwarf = 3.834e-20;
    constexpr double rgiant = 1.304e19;
    if (count <= 0)
        return 0.0;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
    const double agiant = rgiant / (giantCount > 0 ? giantCount : count);
    for (int i = 0; i < count; ++i) {
        const double xabs = std::fabs(x[i]);
        if (xabs > rdwarf && xabs < agiant) {
            s2 += xabs * xabs;
        } else if (xabs <= rdwarf) {
            if (smallNote && x3max == 0.0)
                smallNote();
            if (xabs > x3max) {
                const double r = x3max / xabs;
                s3 = 1.0 + s3 * r * r;
                x3max = xabs;
            } else if (xabs != 0.0) {
                const double r = xabs / x3max;
                s3 += r * r;
            }
        } else {
            // Large components, and a value that is not a number, which then carries into s1.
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

void fdjac2(int m,
            int n,
            const LmResiduals& fcn,
            double* x,
            const double* fvec,
            double* const* fjac,
            double epsfcn,
            double* wa)
{
    const double eps = std::sqrt(std::max(epsfcn, LmMachinePrecision));
    for (int j = 0; j < n; ++j) {
        const double temp = x[j];
        double h = eps * std::fabs(temp);
        if (h == 0.0)
            h = eps;
        x[j] = temp + h;
        fcn(x, wa);
        x[j] = temp;
        for (int i = 0; i < m; ++i)
            fjac[i][j] = (wa[i] - fvec[i]) / h;
    }
}

void qrfac(int m,
           int n,
           double* const* a,
           bool pivot,
           int* ipvt,
           double* rdiag,
           double* acnorm,
           double* wa,
           int giantCount)
{
    constexpr double p05 = 0.05;
    for (int j = 0; j < n; ++j) {
        acnorm[j] = columnNorm(m, a, 0, j, giantCount);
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
                    std::swap(a[i][j], a[i][kmax]);
                rdiag[kmax] = rdiag[j];
                wa[kmax] = wa[j];
                std::swap(ipvt[j], ipvt[kmax]);
            }
        }
        // The Householder transformation that reduces column j to a multiple of e_j.
        double ajnorm = columnNorm(m, a, j, j, giantCount);
        if (ajnorm != 0.0) {
            if (a[j][j] < 0.0)
                ajnorm = -ajnorm;
            for (int i = j; i < m; ++i)
                a[i][j] /= ajnorm;
            a[j][j] += 1.0;
            for (int k = j + 1; k < n; ++k) {
                double sum = 0.0;
                for (int i = j; i < m; ++i)
                    sum += a[i][j] * a[i][k];
                const double temp = sum / a[j][j];
                for (int i = j; i < m; ++i)
                    a[i][k] -= temp * a[i][j];
                if (pivot && rdiag[k] != 0.0) {
                    const double t = a[j][k] / rdiag[k];
                    rdiag[k] *= std::sqrt(std::max(0.0, 1.0 - t * t));
                    const double r = rdiag[k] / wa[k];
                    if (p05 * r * r <= LmMachinePrecision) {
                        rdiag[k] = columnNorm(m, a, j + 1, k, giantCount);
                        wa[k] = rdiag[k];
                    }
                }
            }
        }
        rdiag[j] = -ajnorm;
    }
}

void qrsolv(int n,
            double* const* r,
            const int* ipvt,
            const double* diag,
            const double* qtb,
            double* x,
            double* sdiag,
            double* wa)
{
    constexpr double p5 = 0.5, p25 = 0.25;
    // Copy R and Q^T b; the strict lower triangle receives R transposed, x the diagonal of R.
    for (int j = 0; j < n; ++j) {
        for (int i = j; i < n; ++i)
            r[i][j] = r[j][i];
        x[j] = r[j][j];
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
                double sn = 0.0, cs = 0.0;
                if (std::fabs(r[k][k]) < std::fabs(sdiag[k])) {
                    const double cotan = r[k][k] / sdiag[k];
                    sn = p5 / std::sqrt(p25 + p25 * cotan * cotan);
                    cs = sn * cotan;
                } else {
                    const double tn = sdiag[k] / r[k][k];
                    cs = p5 / std::sqrt(p25 + p25 * tn * tn);
                    sn = cs * tn;
                }
                r[k][k] = cs * r[k][k] + sn * sdiag[k];
                const double temp = cs * wa[k] + sn * qtbpj;
                qtbpj = -sn * wa[k] + cs * qtbpj;
                wa[k] = temp;
                for (int i = k + 1; i < n; ++i) {
                    const double t = cs * r[i][k] + sn * sdiag[i];
                    sdiag[i] = -sn * r[i][k] + cs * sdiag[i];
                    r[i][k] = t;
                }
            }
        }
        sdiag[j] = r[j][j];
        r[j][j] = x[j];
    }
    // Solve the triangular system; a singular one gets a least-squares solution.
    int nsing = n;
    for (int j = 0; j < n; ++j) {
        if (sdiag[j] == 0.0 && nsing == n)
            nsing = j;
        if (nsing < n)
            wa[j] = 0.0;
    }
    for (int j = nsing - 1; j >= 0; --j) {
        double sum = 0.0;
        for (int i = j + 1; i < nsing; ++i)
            sum += r[i][j] * wa[i];
        wa[j] = (wa[j] - sum) / sdiag[j];
    }
    for (int j = 0; j < n; ++j)
        x[ipvt[j]] = wa[j];
}

void lmpar(int n,
           double* const* r,
           const int* ipvt,
           const double* diag,
           const double* qtb,
           double delta,
           double& par,
           double* x,
           double* sdiag,
           double* wa1,
           double* wa2,
           const LmControl& control)
{
    constexpr double p1 = 0.1, p001 = 0.001;
    const int giant = control.normGiantCount;
    // The Gauss-Newton direction (least squares where R is singular).
    int nsing = n;
    for (int j = 0; j < n; ++j) {
        wa1[j] = qtb[j];
        if (r[j][j] == 0.0 && nsing == n)
            nsing = j;
        if (nsing < n)
            wa1[j] = 0.0;
    }
    for (int j = nsing - 1; j >= 0; --j) {
        wa1[j] /= r[j][j];
        const double temp = wa1[j];
        for (int i = 0; i < j; ++i)
            wa1[i] -= r[i][j] * temp;
    }
    for (int j = 0; j < n; ++j)
        x[ipvt[j]] = wa1[j];
    int iter = 0;
    for (int j = 0; j < n; ++j)
        wa2[j] = diag[j] * x[j];
    double dxnorm = enorm(n, wa2, giant);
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
                    sum += r[i][j] * wa1[i];
                wa1[j] = (wa1[j] - sum) / r[j][j];
            }
            const double temp = enorm(n, wa1, giant);
            parl = ((fp / delta) / temp) / temp;
        }
        // Upper bound.
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int i = 0; i <= j; ++i)
                sum += r[i][j] * qtb[i];
            wa1[j] = sum / diag[ipvt[j]];
        }
        const double gnorm = enorm(n, wa1, giant);
        double paru = gnorm / delta;
        if (paru == 0.0)
            paru = LmSmallestMagnitude / std::min(delta, p1);
        par = std::max(par, parl);
        par = std::min(par, paru);
        if (par == 0.0)
            par = gnorm / dxnorm;
        for (;;) {
            if (control.idle)
                control.idle();
            ++iter;
            if (par == 0.0)
                par = std::max(LmSmallestMagnitude, p001 * paru);
            const double s = std::sqrt(par);
            for (int j = 0; j < n; ++j)
                wa1[j] = s * diag[j];
            qrsolv(n, r, ipvt, wa1, qtb, x, sdiag, wa2);
            for (int j = 0; j < n; ++j)
                wa2[j] = diag[j] * x[j];
            dxnorm = enorm(n, wa2, giant);
            const double previous = fp;
            fp = dxnorm - delta;
            if (std::fabs(fp) <= p1 * delta || (parl == 0.0 && fp <= previous && previous < 0.0) ||
                iter == control.parIterations)
                break;
            // Newton's correction of the parameter.
            for (int j = 0; j < n; ++j) {
                const int l = ipvt[j];
                wa1[j] = diag[l] * (wa2[l] / dxnorm);
            }
            for (int j = 0; j < n; ++j) {
                wa1[j] /= sdiag[j];
                const double temp = wa1[j];
                for (int i = j + 1; i < n; ++i)
                    wa1[i] -= r[i][j] * temp;
            }
            const double temp = enorm(n, wa1, giant);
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

int lmdif(int m,
          int n,
          const LmResiduals& fcn,
          double* x,
          double* fvec,
          double ftol,
          double xtol,
          double gtol,
          int maxfev,
          double epsfcn,
          double* diag,
          int mode,
          double factor,
          int nprint,
          int& nfev,
          double* const* fjac,
          int* ipvt,
          double* qtf,
          const LmControl& control)
{
    constexpr double p1 = 0.1, p5 = 0.5, p25 = 0.25, p75 = 0.75, p0001 = 1.0e-4;
    constexpr double epsmch = LmMachinePrecision;
    const int giant = control.normGiantCount;
    const auto un = static_cast<std::size_t>(n);
    std::vector<double> wa1(un), wa2(un), wa3(un), wa4(static_cast<std::size_t>(m));

    int info = 0;
    fcn(x, fvec);
    nfev = 1;
    double fnorm = enorm(m, fvec, giant);
    double par = 0.0;
    double delta = 0.0;
    double xnorm = 0.0;
    int iter = 1;
    for (int outer = 0; control.outerIterations <= 0 || outer < control.outerIterations; ++outer) {
        if (control.idle)
            control.idle();
        fdjac2(m, n, fcn, x, fvec, fjac, epsfcn, wa4.data());
        nfev += n;
        if (nprint > 0 && (iter - 1) % nprint == 0)
            fcn(x, fvec);
        qrfac(m, n, fjac, true, ipvt, wa1.data(), wa2.data(), wa3.data(), giant);
        if (iter == 1) {
            if (mode != 2)
                for (int j = 0; j < n; ++j)
                    diag[j] = wa2[j] == 0.0 ? 1.0 : wa2[j];
            for (int j = 0; j < n; ++j)
                wa3[j] = diag[j] * x[j];
            xnorm = enorm(n, wa3.data(), giant);
            delta = factor * xnorm;
            if (delta == 0.0)
                delta = factor;
        }
        // Q^T fvec, its first n elements into qtf.
        for (int i = 0; i < m; ++i)
            wa4[i] = fvec[i];
        for (int j = 0; j < n; ++j) {
            if (fjac[j][j] != 0.0) {
                double sum = 0.0;
                for (int i = j; i < m; ++i)
                    sum += fjac[i][j] * wa4[i];
                const double temp = -sum / fjac[j][j];
                for (int i = j; i < m; ++i)
                    wa4[i] += fjac[i][j] * temp;
            }
            fjac[j][j] = wa1[j];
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
                    sum += fjac[i][j] * (qtf[i] / fnorm);
                gnorm = std::max(gnorm, std::fabs(sum / wa2[l]));
            }
        }
        if (gnorm <= gtol) {
            info = 4;
            break;
        }
        if (mode != 2)
            for (int j = 0; j < n; ++j)
                diag[j] = std::max(diag[j], wa2[j]);
        double ratio = 0.0;
        do {
            lmpar(n, fjac, ipvt, diag, qtf, delta, par, wa1.data(), wa2.data(), wa3.data(),
                  wa4.data(), control);
            for (int j = 0; j < n; ++j) {
                wa1[j] = -wa1[j];
                wa2[j] = x[j] + wa1[j];
                wa3[j] = diag[j] * wa1[j];
            }
            const double pnorm = enorm(n, wa3.data(), giant);
            if (iter == 1)
                delta = std::min(delta, pnorm);
            fcn(wa2.data(), wa4.data());
            ++nfev;
            const double fnorm1 = enorm(m, wa4.data(), giant);
            double actred = -1.0;
            if (p1 * fnorm1 < fnorm) {
                const double t = fnorm1 / fnorm;
                actred = 1.0 - t * t;
            }
            for (int j = 0; j < n; ++j) {
                wa3[j] = 0.0;
                const double temp = wa1[ipvt[j]];
                for (int i = 0; i <= j; ++i)
                    wa3[i] += fjac[i][j] * temp;
            }
            const double temp1 = enorm(n, wa3.data(), giant) / fnorm;
            const double temp2 = std::sqrt(par) * pnorm / fnorm;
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
                xnorm = enorm(n, wa2.data(), giant);
                fnorm = fnorm1;
                ++iter;
            }
            // Convergence tests.
            const bool reduced = std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0;
            if (reduced)
                info = 1;
            if (delta <= xtol * xnorm)
                info = reduced ? 3 : 2;
            if (info != 0)
                break;
            // Termination tests.
            if (nfev >= maxfev)
                info = 5;
            if (std::fabs(actred) <= epsmch && prered <= epsmch && p5 * ratio <= 1.0)
                info = 6;
            if (delta <= epsmch * xnorm)
                info = 7;
            if (gnorm <= epsmch)
                info = 8;
            if (info != 0)
                break;
        } while (ratio < p0001);
        if (info != 0)
            break;
    }
    if (nprint > 0)
        fcn(x, fvec);
    return info;
}

} // namespace tav
