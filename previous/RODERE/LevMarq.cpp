// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Levenberg-Marquardt least-squares solver with a forward-difference Jacobian.
/// Method: J. J. More, B. S. Garbow, K. E. Hillstrom, User Guide for MINPACK-1, Argonne National
/// Laboratory report ANL-80-74 (1980); J. J. More, The Levenberg-Marquardt algorithm:
/// implementation and theory, Lecture Notes in Mathematics 630 (1978).
#include "previous/RODERE/LevMarq.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4 {

namespace {

constexpr double Epsmch = 5.421010862e-20;
constexpr double Dwarf = 1.40129846e-45;

} // namespace

LEVMARQ::LEVMARQ(
    int nVariables, int mFunctions, int userValue, double** userData1, double* userData2)
    : n(nVariables)
    , m(mFunctions)
    , user(userValue)
    , data1(userData1)
    , data2(userData2)
{}

double LEVMARQ::Enorm(int count, double* v)
{
    constexpr double rdwarf = 3.834e-20;
    constexpr double rgiant = 1.304e19;
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
    const double agiant = rgiant / std::max(count, 1);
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

double LEVMARQ::columnNorm(double** a, int from, int j)
{
    std::vector<double> column(static_cast<std::size_t>(std::max(0, m - from)));
    for (int i = from; i < m; ++i)
        column[static_cast<std::size_t>(i - from)] = a[i][j];
    return Enorm(m - from, column.data());
}

void LEVMARQ::Fdjac2(LevMarqFcn fcn,
                     double* x,
                     double* fvec,
                     double** fjac,
                     int,
                     int iflag,
                     double epsfcn,
                     double* wa)
{
    if (iflag < 0)
        return;
    const double eps = std::sqrt(std::max(epsfcn, Epsmch));
    for (int j = 0; j < n; ++j) {
        const double temp = x[j];
        double h = eps * std::fabs(temp);
        if (h == 0.0)
            h = eps;
        x[j] = temp + h;
        fcn(static_cast<unsigned>(m), static_cast<unsigned>(n), static_cast<unsigned>(user), x, wa,
            data1, data2);
        x[j] = temp;
        for (int i = 0; i < m; ++i)
            fjac[i][j] = (wa[i] - fvec[i]) / h;
    }
}

void LEVMARQ::Qrfac(
    double** a, int, int pivot, int* ipvt, int, double* rdiag, double* acnorm, double* wa)
{
    constexpr double p05 = 0.05;
    for (int j = 0; j < n; ++j) {
        acnorm[j] = columnNorm(a, 0, j);
        rdiag[j] = acnorm[j];
        wa[j] = rdiag[j];
        if (pivot)
            ipvt[j] = j;
    }
    const int minmn = std::min(m, n);
    for (int j = 0; j < minmn; ++j) {
        if (pivot) {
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
        double ajnorm = columnNorm(a, j, j);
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
                    if (p05 * r * r <= Epsmch) {
                        rdiag[k] = columnNorm(a, j + 1, k);
                        wa[k] = rdiag[k];
                    }
                }
            }
        }
        rdiag[j] = -ajnorm;
    }
}

void LEVMARQ::Qrsolv(int size,
                     double** r,
                     int,
                     int* ipvt,
                     double* diag,
                     double* qtb,
                     double* x,
                     double* sdiag,
                     double* wa)
{
    constexpr double p5 = 0.5, p25 = 0.25;
    // Copy R and Q^T b; keep the diagonal of R in x.
    for (int j = 0; j < size; ++j) {
        for (int i = j; i < size; ++i)
            r[i][j] = r[j][i];
        x[j] = r[j][j];
        wa[j] = qtb[j];
    }
    // Eliminate the diagonal matrix D by Givens rotations.
    for (int j = 0; j < size; ++j) {
        const int l = ipvt[j];
        if (diag[l] != 0.0) {
            for (int k = j; k < size; ++k)
                sdiag[k] = 0.0;
            sdiag[j] = diag[l];
            double qtbpj = 0.0;
            for (int k = j; k < size; ++k) {
                if (sdiag[k] == 0.0)
                    continue;
                double sin = 0.0, cos = 0.0;
                if (std::fabs(r[k][k]) < std::fabs(sdiag[k])) {
                    const double cotan = r[k][k] / sdiag[k];
                    sin = p5 / std::sqrt(p25 + p25 * cotan * cotan);
                    cos = sin * cotan;
                } else {
                    const double tan = sdiag[k] / r[k][k];
                    cos = p5 / std::sqrt(p25 + p25 * tan * tan);
                    sin = cos * tan;
                }
                r[k][k] = cos * r[k][k] + sin * sdiag[k];
                const double temp = cos * wa[k] + sin * qtbpj;
                qtbpj = -sin * wa[k] + cos * qtbpj;
                wa[k] = temp;
                for (int i = k + 1; i < size; ++i) {
                    const double t = cos * r[i][k] + sin * sdiag[i];
                    sdiag[i] = -sin * r[i][k] + cos * sdiag[i];
                    r[i][k] = t;
                }
            }
        }
        sdiag[j] = r[j][j];
        r[j][j] = x[j];
    }
    // Solve the triangular system; a singular one gets a least-squares solution.
    int nsing = size;
    for (int j = 0; j < size; ++j) {
        if (sdiag[j] == 0.0 && nsing == size)
            nsing = j;
        if (nsing < size)
            wa[j] = 0.0;
    }
    for (int j = nsing - 1; j >= 0; --j) {
        double sum = 0.0;
        for (int i = j + 1; i < nsing; ++i)
            sum += r[i][j] * wa[i];
        wa[j] = (wa[j] - sum) / sdiag[j];
    }
    for (int j = 0; j < size; ++j)
        x[ipvt[j]] = wa[j];
}

void LEVMARQ::Lmpar(double** r,
                    int ldr,
                    int* ipvt,
                    double* diag,
                    double* qtb,
                    double delta,
                    double& par,
                    double* x,
                    double* sdiag,
                    double* wa1,
                    double* wa2)
{
    constexpr double p1 = 0.1, p001 = 0.001;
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
    double dxnorm = Enorm(n, wa2);
    double fp = dxnorm - delta;
    if (fp <= p1 * delta) {
        par = 0.0;
        return;
    }
    // Lower bound of the parameter (only for a nonsingular Jacobian).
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
        const double temp = Enorm(n, wa1);
        parl = ((fp / delta) / temp) / temp;
    }
    // Upper bound.
    for (int j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int i = 0; i <= j; ++i)
            sum += r[i][j] * qtb[i];
        wa1[j] = sum / diag[ipvt[j]];
    }
    const double gnorm = Enorm(n, wa1);
    double paru = gnorm / delta;
    if (paru == 0.0)
        paru = Dwarf / std::min(delta, p1);
    par = std::max(par, parl);
    par = std::min(par, paru);
    if (par == 0.0)
        par = gnorm / dxnorm;
    for (;;) {
        ++iter;
        if (par == 0.0)
            par = std::max(Dwarf, p001 * paru);
        const double s = std::sqrt(par);
        for (int j = 0; j < n; ++j)
            wa1[j] = s * diag[j];
        Qrsolv(n, r, ldr, ipvt, wa1, qtb, x, sdiag, wa2);
        for (int j = 0; j < n; ++j)
            wa2[j] = diag[j] * x[j];
        dxnorm = Enorm(n, wa2);
        const double previous = fp;
        fp = dxnorm - delta;
        if (std::fabs(fp) <= p1 * delta || (parl == 0.0 && fp <= previous && previous < 0.0) ||
            iter == 10)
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
        const double temp = Enorm(n, wa1);
        const double parc = ((fp / delta) / temp) / temp;
        if (fp > 0.0)
            parl = std::max(parl, par);
        if (fp < 0.0)
            paru = std::min(paru, par);
        par = std::max(parl, par + parc);
    }
    if (iter == 0)
        par = 0.0;
}

void LEVMARQ::Lmdif(LevMarqFcn fcn,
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
                    int& info,
                    int& nfev,
                    double** fjac,
                    int ldfjac,
                    int* ipvt,
                    double* qtf)
{
    constexpr double p1 = 0.1, p5 = 0.5, p25 = 0.25, p75 = 0.75, p0001 = 1.0e-4;
    const auto um = static_cast<unsigned>(m);
    const auto un = static_cast<unsigned>(n);
    const auto uu = static_cast<unsigned>(user);
    info = 0;
    nfev = 0;
    const auto progress = [&] {
        if (nprint > 0)
            fcn(um, un, uu, x, fvec, data1, data2);
    };
    bool proper = n > 0 && m >= n && ldfjac >= m && ftol >= 0.0 && xtol >= 0.0 && gtol >= 0.0 &&
                  maxfev > 0 && factor > 0.0;
    if (proper && mode == 2)
        for (int j = 0; j < n; ++j)
            if (diag[j] <= 0.0)
                proper = false;
    if (!proper) {
        progress();
        return;
    }
    std::vector<double> wa1(static_cast<std::size_t>(n)), wa2(static_cast<std::size_t>(n)),
        wa3(static_cast<std::size_t>(n)), wa4(static_cast<std::size_t>(m));

    fcn(um, un, uu, x, fvec, data1, data2);
    nfev = 1;
    double fnorm = Enorm(m, fvec);
    double par = 0.0;
    double delta = 0.0;
    double xnorm = 0.0;
    int iter = 1;
    for (;;) {
        Fdjac2(fcn, x, fvec, fjac, ldfjac, 0, epsfcn, wa4.data());
        nfev += n;
        if (nprint > 0 && (iter - 1) % nprint == 0)
            fcn(um, un, uu, x, fvec, data1, data2);
        Qrfac(fjac, ldfjac, 1, ipvt, n, wa1.data(), wa2.data(), wa3.data());
        if (iter == 1) {
            if (mode != 2)
                for (int j = 0; j < n; ++j)
                    diag[j] = wa2[j] == 0.0 ? 1.0 : wa2[j];
            for (int j = 0; j < n; ++j)
                wa3[j] = diag[j] * x[j];
            xnorm = Enorm(n, wa3.data());
            delta = factor * xnorm;
            if (delta == 0.0)
                delta = factor;
        }
        // Q^T fvec into qtf.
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
        // The scaled gradient's largest cosine.
        double gnorm = 0.0;
        if (fnorm != 0.0) {
            for (int j = 0; j < n; ++j) {
                const int l = ipvt[j];
                if (wa2[l] != 0.0) {
                    double sum = 0.0;
                    for (int i = 0; i <= j; ++i)
                        sum += fjac[i][j] * (qtf[i] / fnorm);
                    gnorm = std::max(gnorm, std::fabs(sum / wa2[l]));
                }
            }
        }
        if (gnorm <= gtol)
            info = 4;
        if (info != 0)
            break;
        if (mode != 2)
            for (int j = 0; j < n; ++j)
                diag[j] = std::max(diag[j], wa2[j]);
        double ratio = 0.0;
        do {
            Lmpar(fjac, ldfjac, ipvt, diag, qtf, delta, par, wa1.data(), wa2.data(), wa3.data(),
                  wa4.data());
            for (int j = 0; j < n; ++j) {
                wa1[j] = -wa1[j];
                wa2[j] = x[j] + wa1[j];
                wa3[j] = diag[j] * wa1[j];
            }
            const double pnorm = Enorm(n, wa3.data());
            if (iter == 1)
                delta = std::min(delta, pnorm);
            fcn(um, un, uu, wa2.data(), wa4.data(), data1, data2);
            ++nfev;
            const double fnorm1 = Enorm(m, wa4.data());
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
            const double temp1 = Enorm(n, wa3.data()) / fnorm;
            const double temp2 = std::sqrt(par) * pnorm / fnorm;
            const double prered = temp1 * temp1 + temp2 * temp2 / p5;
            const double dirder = -(temp1 * temp1 + temp2 * temp2);
            ratio = prered != 0.0 ? actred / prered : 0.0;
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
                xnorm = Enorm(n, wa2.data());
                fnorm = fnorm1;
                ++iter;
            }
            const bool reduced = std::fabs(actred) <= ftol && prered <= ftol && p5 * ratio <= 1.0;
            if (reduced)
                info = 1;
            if (delta <= xtol * xnorm)
                info = 2;
            if (reduced && info == 2)
                info = 3;
            if (info != 0)
                break;
            if (nfev >= maxfev)
                info = 5;
            if (std::fabs(actred) <= Epsmch && prered <= Epsmch && p5 * ratio <= 1.0)
                info = 6;
            if (delta <= Epsmch * xnorm)
                info = 7;
            if (gnorm <= Epsmch)
                info = 8;
            if (info != 0)
                break;
        } while (ratio < p0001);
        if (info != 0)
            break;
    }
    progress();
}

} // namespace vq4
