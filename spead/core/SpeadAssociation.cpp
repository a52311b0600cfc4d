// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The association (hydrogen-bonding) term of Wertheim's theory with two kinds of bonding sites
/// (a site of kind a bonds only with one of kind b), and its chemical potential (W. G. Chapman et
/// al., Ind. Eng. Chem. Res. 29:1709, 1990).
#include "spead/core/SpeadMixture.h"

#include <cmath>

namespace {

constexpr double Avogadro21 = 602.22;

/// The bond strengths Delta^ba and Delta^ab of every pair of components.
void bondStrengths(const double* na,
                   const double* nb,
                   const double* eps,
                   const double* kappa,
                   double T,
                   double scale,
                   int n,
                   NumMatrix& Dba,
                   NumMatrix& Dab)
{
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k) {
            const double Q = std::sqrt(Avogadro21 * kappa[j] * Avogadro21 * kappa[k]) *
                             (std::exp(((eps[j] + eps[k]) / 2.0) / T / 0.001987) - 1.0);
            const double base = Q * scale;
            if (na[j] * nb[k] != 0.0) {
                Dba[j][k] = Dab[j][k] = base;
            } else {
                Dba[j][k] = nb[j] * na[k] * base;
                Dab[j][k] = 0.0;
            }
        }
}

} // namespace

int SpeadMixture::Wertheim(const double* na,
                           const double* nb,
                           const double* m,
                           const double* eps,
                           const double* kappa,
                           const double* v,
                           double eta,
                           double T,
                           const double* x,
                           double* Xb,
                           double* Xa,
                           double& F,
                           double& Zassoc,
                           double& Aassoc,
                           double& Uassoc,
                           int n)
{
    int status = 0;
    double b = 0.0;
    for (int j = 0; j < n; ++j)
        b += x[j] * v[j];
    b *= Avogadro21;
    const double rho = eta / b;
    const double g = (1.0 - eta / 2.0) / std::pow(1.0 - eta, 3);
    const double gamma = 1.0 + eta * (3.0 / (1.0 - eta) - 1.0 / (2.0 - eta));
    const std::size_t nc = std::size_t(n > 0 ? n : 0);
    const unsigned count = unsigned(nc);
    auto_array_ptr<double> f(count), alpha(count), s(count);
    for (std::size_t i = 0; i < nc; ++i) {
        f[i] = std::exp(eps[i] * 1000.0 / 1.987 / T) - 1.0;
        alpha[i] = Avogadro21 * kappa[i] * rho * g * f[i];
    }
    for (std::size_t i = 0; i < nc; ++i) {
        if (alpha[i] < 0.0) {
            status = 3;
            break;
        }
        s[i] = std::sqrt(alpha[i]);
    }
    // The combined bonding strength F = sum x m nb s / (1 + F s), by the secant method from 0.
    auto residual = [&](double Fv) {
        double sum = 0.0;
        for (std::size_t i = 0; i < nc; ++i)
            sum += x[i] * m[i] * nb[i] * s[i] / (1.0 + Fv * s[i]);
        return Fv - sum;
    };
    const double r0 = residual(0.0);
    F = 0.0;
    if (std::fabs(r0) > 1e-9) {
        double Fprev = 0.0, rPrev = r0, Fc = 1.0;
        for (int it = 0; it < 113; ++it) {
            const double r = residual(Fc);
            const double Fnew = Fc - (Fc - Fprev) * r / (r - rPrev);
            Fprev = Fc;
            rPrev = r;
            Fc = Fnew;
            if (std::fabs(r / Fnew) <= 1e-9)
                break;
        }
        F = Fc;
    }
    Zassoc = -F * F * gamma;
    Aassoc = 0.0;
    Uassoc = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
        Xb[i] = Xa[i] = 1.0 / (1.0 + F * s[i]);
        Aassoc += x[i] * m[i] * nb[i] * (2.0 * std::log(Xb[i]) + 1.0 - Xb[i]);
        const double h =
            f[i] > 0.0 ? (f[i] + 1.0) * (eps[i] * 1000.0 / 1.987) / (T * f[i]) : f[i] + 1.0;
        const double w =
            -Xb[i] * m[i] * nb[i] * alpha[i] * h / (2.0 * Xb[i] * m[i] * nb[i] * alpha[i] + 1.0);
        Uassoc += x[i] * m[i] * nb[i] * (2.0 - Xb[i]) * w;
    }
    NumMatrix Dba(n, n), Dab(n, n);
    bondStrengths(na, nb, eps, kappa, T, rho * g, n, Dba, Dab);
    double res = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
        double Pi = 0.0, Qi = 0.0;
        for (std::size_t j = 0; j < nc; ++j) {
            Pi += x[j] * na[j] * m[j] * Xa[j] * Dba[int(i)][int(j)];
            Qi += x[j] * na[j] * m[j] * Xb[j] * Dba[int(i)][int(j)];
        }
        res += (Xb[i] - 1.0 / (1.0 + Pi)) * (Xb[i] - 1.0 / (1.0 + Pi)) +
               (Xa[i] - 1.0 / (1.0 + Qi)) * (Xa[i] - 1.0 / (1.0 + Qi));
    }
    if (n == 0 || std::sqrt(res / (2.0 * n)) <= 1e-8)
        return status;

    SiteFractionSolve(m, nb, na, x, Xb, Xa, Dba, Dab, n);
    auto_array_ptr<double> Db(count), Da(count);
    double B = 0.0;
    for (std::size_t j = 0; j < nc; ++j)
        B += x[j] * na[j] * m[j] * alpha[j] * Xa[j] * Xa[j];
    for (std::size_t i = 0; i < nc; ++i)
        Da[i] = -(Xa[i] * Xa[i] / eta) * gamma * F * s[i] / (1.0 + B);
    for (std::size_t i = 0; i < nc; ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < nc; ++j)
            sum += x[j] * nb[j] * m[j] * Dba[int(i)][int(j)] * (eta * Da[j] + gamma * Xa[j]);
        Db[i] = -Xb[i] * Xb[i] * sum / eta;
    }
    SiteFractionDerivative(eta, x, m, nb, na, Xb, Xa, Db.get(), Da.get(), Dba, Dab, n);
    Aassoc = 0.0;
    Zassoc = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
        Aassoc +=
            x[i] * ((nb[i] + na[i]) * m[i] / 2.0 + m[i] * nb[i] * (std::log(Xb[i]) - Xb[i] / 2.0) +
                    m[i] * na[i] * (std::log(Xa[i]) - Xa[i] / 2.0));
        Zassoc += eta * x[i] * m[i] *
                  ((1.0 / Xb[i] - 0.5) * nb[i] * Db[i] + (1.0 / Xa[i] - 0.5) * na[i] * Da[i]);
        if (Xb[i] < 1e-11 || Xa[i] < 1e-11)
            status = 1;
    }
    return status;
}

int SpeadMixture::SiteFractionSolve(const double* m,
                                    const double* nb,
                                    const double* na,
                                    const double* x,
                                    double* Xb,
                                    double* Xa,
                                    const NumMatrix& Dba,
                                    const NumMatrix& Dab,
                                    int n)
{
    int status = 0;
    int sweeps = 0;
    double rms = 0.0;
    do {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            double S = 0.0;
            for (int j = 0; j < n; ++j)
                if (j != i)
                    S += x[j] * nb[j] * m[j] * Xb[j] * Dab[i][j];
            const double ca = x[i] * na[i] * m[i] * Dba[i][i];
            const double cb = x[i] * nb[i] * m[i] * Dba[i][i];
            const double rb = (Xb[i] - 1.0 / ((1.0 + S) + cb * Xa[i])) / Xb[i];
            const double ra = (Xa[i] - 1.0 / ((1.0 + S) + ca * Xb[i])) / Xa[i];
            const double q = (1.0 + S) * (1.0 + S) + cb - ca;
            const double disc = q * q + 4.0 * ca * (1.0 + S) * (1.0 + S);
            if (disc < 0.0)
                status = 1;
            Xb[i] = 2.0 * (1.0 + S) / (std::sqrt(disc) + q);
            Xa[i] = 1.0 / ((1.0 + S) + ca * Xb[i]);
            sum += rb * rb + ra * ra;
        }
        rms = std::sqrt(sum / (2.0 * n));
        ++sweeps;
    } while (rms > 5e-9 && sweeps < 1113);
    if (sweeps > 111)
        status = 2;
    return status;
}

int SpeadMixture::SiteFractionDerivative(double eta,
                                         const double* x,
                                         const double* m,
                                         const double* nb,
                                         const double* na,
                                         const double* Xb,
                                         const double* Xa,
                                         double* Db,
                                         double* Da,
                                         const NumMatrix& Dba,
                                         const NumMatrix& Dab,
                                         int n)
{
    const double gamma = 1.0 + eta * (3.0 / (1.0 - eta) - 1.0 / (2.0 - eta));
    int sweeps = 0;
    double rms = 0.0;
    do {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            double sb = 0.0;
            for (int j = 0; j < n; ++j)
                sb += x[j] * m[j] * na[j] * Dba[i][j] * (eta * Da[j] + gamma * Xa[j]);
            const double newB = -Xb[i] * Xb[i] * sb / eta;
            sum += (newB - Db[i]) * (newB - Db[i]);
            Db[i] = newB;
            double sa2 = 0.0;
            for (int j = 0; j < n; ++j)
                sa2 += x[j] * m[j] * nb[j] * Dab[i][j] * (eta * Db[j] + gamma * Xb[j]);
            const double newA = -Xa[i] * Xa[i] * sa2 / eta;
            sum += (newA - Da[i]) * (newA - Da[i]);
            Da[i] = newA;
        }
        rms = std::sqrt(sum / (2.0 * n));
        ++sweeps;
    } while (rms > 5e-9 && sweeps < 113);
    return 0;
}

int SpeadMixture::WertheimFugc(const double* na,
                               const double* nb,
                               const double* m,
                               const double* eps,
                               const double* kappa,
                               double T,
                               const double* Xb,
                               const double* Xa,
                               const double* x,
                               const double* v,
                               int n,
                               double eta,
                               double F,
                               double* muAssoc)
{
    double V = 0.0;
    for (int j = 0; j < n; ++j)
        V += x[j] * v[j];
    const double b = Avogadro21 * V;
    const double g = (1.0 - eta / 2.0) / std::pow(1.0 - eta, 3);
    const double gamma = 1.0 + eta * (3.0 / (1.0 - eta) - 1.0 / (2.0 - eta));
    std::vector<double> w(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int l = 0; l < n; ++l)
        w[std::size_t(l)] = (gamma - 1.0) * v[l] / V;
    NumMatrix Dba(n, n), Dab(n, n), Db(n, n), Da(n, n);
    bondStrengths(na, nb, eps, kappa, T, g * eta / b, n, Dba, Dab);
    for (int k = 0; k < n; ++k)
        assocWork[std::size_t(k)] = std::sqrt(Dba[k][k]);
    const double* s = assocWork.data();
    double Sb = 0.0, Sa = 0.0;
    for (int j = 0; j < n; ++j) {
        Sb += x[j] * m[j] * nb[j] * (s[j] * Xb[j]) * (s[j] * Xb[j]);
        Sa += x[j] * m[j] * na[j] * (s[j] * Xa[j]) * (s[j] * Xa[j]);
    }
    for (int k = 0; k < n; ++k)
        for (int l = 0; l < n; ++l) {
            Db[k][l] =
                -Xb[k] *
                (F * Xa[k] * s[k] * w[std::size_t(l)] + Xb[k] * m[l] * na[l] * Dba[k][l] * Xa[l]) /
                (1.0 + Sa);
            Da[k][l] =
                -Xa[k] *
                (F * Xb[k] * s[k] * w[std::size_t(l)] + Xa[k] * m[l] * nb[l] * Dab[k][l] * Xb[l]) /
                (1.0 + Sb);
        }
    const int status = DXdN(x, m, nb, na, Xb, Xa, v, gamma, Db, Da, Dba, Dab, n);
    for (int k = 0; k < n; ++k) {
        double sum = 0.0;
        for (int l = 0; l < n; ++l)
            sum +=
                x[l] * m[l] *
                ((1.0 / Xb[l] - 0.5) * nb[l] * Db[l][k] + (1.0 / Xa[l] - 0.5) * na[l] * Da[l][k]);
        muAssoc[k] = sum + m[k] * (nb[k] * (std::log(Xb[k]) + (1.0 - Xb[k]) / 2.0) +
                                   na[k] * (std::log(Xa[k]) + (1.0 - Xa[k]) / 2.0));
    }
    return status;
}

int SpeadMixture::DXdN(const double* x,
                       const double* m,
                       const double* nb,
                       const double* na,
                       const double* Xb,
                       const double* Xa,
                       const double* v,
                       double gamma,
                       NumMatrix& Db,
                       NumMatrix& Da,
                       const NumMatrix& Dba,
                       const NumMatrix& Dab,
                       int n)
{
    double V = 0.0;
    for (int j = 0; j < n; ++j)
        V += x[j] * v[j];
    int sweeps = 0;
    double rms = 0.0;
    do {
        double R = 0.0;
        for (int k = 0; k < n; ++k)
            for (int l = 0; l < n; ++l) {
                double tb = m[l] * na[l] * Dba[k][l] * Xa[l], ub = 0.0;
                double ta = m[l] * nb[l] * Dab[k][l] * Xb[l], ua = 0.0;
                for (int j = 0; j < n; ++j) {
                    tb += x[j] * m[j] * na[j] * Dba[k][j] * Da[j][l];
                    ub += x[j] * m[j] * na[j] * Dba[k][j] * Xa[j] * (gamma - 1.0) * v[l] / V;
                    ta += x[j] * m[j] * nb[j] * Dab[k][j] * Db[j][l];
                    ua += x[j] * m[j] * nb[j] * Dab[k][j] * Xb[j] * (gamma - 1.0) * v[l] / V;
                }
                const double rb = Xb[k] * Xb[k] * (tb + ub) + Db[k][l];
                const double ra = Xa[k] * Xa[k] * (ta + ua) + Da[k][l];
                R += rb * rb + ra * ra;
                Db[k][l] = -Xb[k] * Xb[k] * (tb + ub);
                Da[k][l] = -Xa[k] * Xa[k] * (ta + ua);
            }
        rms = std::sqrt(R / (2.0 * n * n));
        ++sweeps;
    } while (rms > 1e-7 && sweeps < 113);
    return sweeps > 111 ? 1 : 0;
}
