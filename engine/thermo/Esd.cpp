// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD equation of state: parameter completion, association solve, density root with its
/// golden-section fall-back, fugacity coefficients, and the K-value and compressibility entries.
#include "engine/thermo/Esd.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/GoldenSection.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

unsigned esdErrCode = 0;

namespace {

using Vec = std::vector<double>;

constexpr double zm = 9.5;
constexpr double k1 = 1.7745;
constexpr double k2 = 1.0617;
constexpr double Rj = 8.31434;  // J/(mol K)
constexpr double Rcc = 83.1434; // cm3 bar/(mol K)
constexpr double KcalToJ = 4184.0;

/// Mixture quantities of one composition at one temperature.
struct Mixture
{
    int n = 0;
    Vec x, b, N, K, Yii;
    Vec cb, qbY; // n x n: (cb)(i,j) and (qb)(i,j) Y(i,j)
    double cbMix = 0, qYbMix = 0, bmix = 0, D = 0;
};

/// Association state at one density.
struct Assoc
{
    Vec X, s, lnPhi;
    double Z = 0;
};

double param(const ESD_PPD* r, double ESD_PPD::*field)
{
    return r ? r->*field : 0.0;
}

Mixture mixture(const double* x, double T)
{
    Mixture m;
    const int n = nc;
    m.n = n;
    m.x.assign(x, x + n);
    m.b.assign(n, 0.0);
    m.N.assign(n, 0.0);
    m.K.assign(n, 0.0);
    m.Yii.assign(n, 0.0);
    m.cb.assign(static_cast<size_t>(n * n), 0.0);
    m.qbY.assign(static_cast<size_t>(n * n), 0.0);
    Vec c(n), q(n), e(n);
    for (int i = 0; i < n; ++i) {
        const ESD_PPD* r = EsdData[i];
        c[i] = param(r, &ESD_PPD::cshape);
        e[i] = param(r, &ESD_PPD::eok);
        m.b[i] = param(r, &ESD_PPD::bvol);
        m.N[i] = r ? r->ndlin : 0;
        q[i] = 1.0 + 1.90476 * (c[i] - 1.0);
        const double beta = param(r, &ESD_PPD::dhlin) * KcalToJ / (Rj * T);
        m.K[i] = (std::exp(beta) - 1.0) * param(r, &ESD_PPD::kalin) * m.b[i];
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const size_t ij = static_cast<size_t>(i * n + j);
            const double kij = (para ? para[ij] : 0.0) + (parb ? parb[ij] / T : 0.0);
            const double eij = (1.0 - kij) * std::sqrt(e[i] * e[j]);
            const double Y = std::exp(eij / T) - k2;
            if (i == j)
                m.Yii[i] = Y;
            m.cb[ij] = (c[j] * m.b[i] + c[i] * m.b[j]) / 2.0;
            m.qbY[ij] = (q[j] * m.b[i] + q[i] * m.b[j]) / 2.0 * Y;
            m.cbMix += x[i] * x[j] * m.cb[ij];
            m.qYbMix += x[i] * x[j] * m.qbY[ij];
        }
    for (int i = 0; i < n; ++i) {
        m.bmix += x[i] * m.b[i];
        m.D += k1 * x[i] * m.Yii[i] * m.b[i];
    }
    return m;
}

/// F of the association balance F = sum N x s X, X = 1 / (1 + F s), by the secant method.
double Fsolvez(const Mixture& m, Assoc& a)
{
    double S0 = 0, S1 = 0;
    for (int i = 0; i < m.n; ++i) {
        S0 += m.N[i] * m.x[i];
        S1 += m.N[i] * m.x[i] * a.s[i];
    }
    if (std::fabs(S1) <= 1e-12)
        return 0.0;
    auto g = [&](double F) {
        double sum = 0;
        for (int i = 0; i < m.n; ++i) {
            a.X[i] = 1.0 / (1.0 + F * a.s[i]);
            sum += m.N[i] * m.x[i] * a.s[i] * a.X[i];
        }
        return F - sum;
    };
    double Fprev = 0.0, gprev = -S1;
    double F = std::sqrt(S0);
    for (int step = 0; step < 110; ++step) {
        const double gF = g(F);
        if (std::fabs(gF / F) <= 1e-12)
            return F;
        const double next = F - (F - Fprev) * gF / (gF - gprev);
        Fprev = F;
        gprev = gF;
        F = next;
    }
    esdErrCode = 3;
    WarningText(3);
    g(F);
    return F;
}

void Alpsolxs(const Mixture& m, double rho, Assoc& a)
{
    const double eta = m.bmix * rho;
    const double gden = 1.0 - 1.9 * eta;
    a.X.assign(m.n, 1.0);
    a.s.assign(m.n, 0.0);
    a.lnPhi.assign(m.n, 0.0);
    for (int i = 0; i < m.n; ++i)
        a.s[i] = m.K[i] > 0.0 && gden > 0.0 ? std::sqrt(m.K[i] * rho / gden) : 0.0;
    const unsigned before = esdErrCode;
    const double F = Fsolvez(m, a);
    if (esdErrCode == 3 && before != 3)
        std::fputs("Warning: Fsolvez no convrg. \n", stdout);
    a.Z = -F * F / gden;
    for (int i = 0; i < m.n; ++i) {
        if (a.X[i] < 1e-33)
            esdErrCode = 4;
        a.lnPhi[i] =
            (m.N[i] > 0.0 ? 2.0 * m.N[i] * std::log(a.X[i]) : 0.0) + 1.9 * rho * m.b[i] * a.Z;
    }
}

double zRep(const Mixture& m, double rho)
{
    return 4.0 * m.cbMix * rho / (1.0 - 1.9 * m.bmix * rho);
}

double zAtt(const Mixture& m, double rho)
{
    return -zm * m.qYbMix * rho / (1.0 + m.D * rho);
}

/// Z at density rho with the association solved afresh.
double zAt(const Mixture& m, double rho, Assoc& a)
{
    Alpsolxs(m, rho, a);
    return 1.0 + zRep(m, rho) + zAtt(m, rho) + a.Z;
}

void GoldenZ(const Mixture& m, double rhoIdeal, unsigned liquid, double& rho, double& Z, Assoc& a)
{
    const double lo = (liquid == 1 ? 0.15 : 0.00001) / m.bmix;
    const double hi = (liquid == 1 ? 0.5 : 0.15) / m.bmix;
    auto f = [&](double r) {
        const unsigned saved = esdErrCode;
        esdErrCode = 0;
        const double v = std::fabs(rhoIdeal - r * zAt(m, r, a));
        esdErrCode = esdErrCode != 0 ? 2 : saved;
        return v;
    };
    const tav::GoldenSectionResult g = tav::goldenSectionMinimum(f, lo, hi);
    const double f1 = g.f1;
    rho = g.mid();
    Z = rhoIdeal / rho;
    std::printf(" from goldenZ, err1=%f. eta= %f, Z= %f \n", f1, m.bmix * rho, Z);
}

/// One record of "EsdParms.txt" over the component's record when the ids match (last wins).
void readParameterFile(ESD_PPD& r)
{
    std::FILE* f = std::fopen(tav::resolveCase(Get_Prog_File("EsdParms.txt")).c_str(), "r");
    if (!f)
        return;
    int count = 0;
    if (std::fscanf(f, "%d", &count) == 1) {
        for (int k = 0; k < count; ++k) {
            int id = 0, sites = 0;
            double b = 0, c = 0, e = 0, kappa = 0, ehb = 0;
            if (std::fscanf(f, "%d %lf%lf%lf %d %lf%lf", &id, &b, &c, &e, &sites, &kappa, &ehb) !=
                7)
                break;
            if (id != r.id)
                continue;
            r.bvol = b;
            r.cshape = c;
            r.eok = e;
            r.ndlin = sites;
            r.kalin = kappa;
            r.dhlin = ehb;
        }
    }
    std::fclose(f);
}

} // namespace

void CheckEsdParameters()
{
    for (short i = 0; i < nc; ++i) {
        ESD_PPD* r = EsdData[i];
        if (!r || r->eok > 0.00001 || !cmp[i])
            continue;
        const double Tc = cmp[i]->tc / 1.8;
        const double Pc = cmp[i]->pc / 145.038; // MPa
        const double w = cmp[i]->omega;
        const double c = 1.0 + 3.535 * w + 0.533 * w * w;
        const double rr = 1.0 / std::sqrt(c);
        const double q = 1.0 + 1.90476 * (c - 1.0);
        const double Zc =
            (1.0 + 0.115 * rr - 0.186 * rr * rr + 0.217 * rr * rr * rr - 0.173 * std::pow(rr, 4)) /
            3.0;
        const double A1 = 4.0 * c * k1 + 9.5 * q * 1.9 - 1.9 * k1;
        const double B1 = 3.0 * A1 + 1.9 * k1 * Zc;
        const double beta =
            (std::sqrt(B1 * B1 + 4.0 * A1 * (4.0 * c - 1.9) * (9.5 * q - k1) / Zc) - B1) * Zc * Zc /
            (2.0 * A1 * (4.0 * c - 1.9));
        const double Yc = Zc * Zc * Zc / (A1 * beta * beta);
        r->cshape = c;
        r->bvol = Rj * Tc * beta / Pc;
        r->eok = Tc * std::log(Yc + k2);
        readParameterFile(*r);
    }
}

unsigned FugiEsd(const double* x, double T, double P, double* lnPhi, double* Z, unsigned liquid)
{
    esdErrCode = 0;
    CheckEsdParameters();
    const Mixture m = mixture(x, T);
    const int n = m.n;
    Assoc a;
    const double rhoIdeal = P / (Rcc * T);
    const double eta0 = liquid == 1 ? 0.52 : 0.15 * m.bmix * rhoIdeal;
    const double rho0 = eta0 / m.bmix;
    double z = zAt(m, rho0, a);
    if (esdErrCode != 0)
        esdErrCode = 2;
    double rhoOld = rho0, Fold = rhoIdeal - rho0 * z;
    double rho = 0.95 * rho0;
    bool converged = false, stopped = false;
    for (int step = 0; step < 111 && !converged && !stopped; ++step) {
        z = zAt(m, rho, a);
        if (esdErrCode != 0) {
            esdErrCode = 4;
            std::fputs(" alpsolxs error !!!! \n", stdout);
        }
        const double F = rhoIdeal - rho * z;
        const double delta = (rho - rhoOld) * F / (F - Fold);
        if (std::fabs(delta / rho) <= 1e-8) {
            converged = true;
            break;
        }
        if (rho - delta < 0.0) {
            esdErrCode = 7;
            std::fputs(" rho < 0 error !!!! \n", stdout);
            stopped = true;
            break;
        }
        rhoOld = rho;
        Fold = F;
        rho -= delta;
        if (m.bmix * rho > 0.525) {
            esdErrCode = 6;
            std::fputs(" eta>0.525 error !!!! \n", stdout);
            stopped = true;
        }
    }
    if (!converged && !stopped)
        esdErrCode = 1;
    if (z < 0.0) {
        esdErrCode = 8;
        std::fputs(" Z < 0 error !!!! \n", stdout);
    }
    if (esdErrCode != 0) {
        esdErrCode = 0;
        GoldenZ(m, rhoIdeal, liquid, rho, z, a);
        esdErrCode = 10;
    }
    for (int i = 0; i < n; ++i)
        if (a.X[i] < 1e-33)
            esdErrCode = 4;
    const double eta = m.bmix * rho;
    const double zr = zRep(m, rho), za = zAtt(m, rho);
    const double Arep = -2.1052631578947367 * (m.cbMix / m.bmix) * std::log(1.0 - 1.9 * eta);
    const double Aatt = -(zm * m.qYbMix / m.D) * std::log(1.0 + m.D * rho);
    for (int i = 0; i < n; ++i) {
        double S2 = 0, S1 = 0;
        for (int j = 0; j < n; ++j) {
            S2 += m.cb[static_cast<size_t>(i * n + j)] * m.x[j];
            S1 += m.qbY[static_cast<size_t>(i * n + j)] * m.x[j];
        }
        const double bi = m.b[i] / m.bmix;
        const double yi = k1 * m.Yii[i] * m.b[i] / m.D;
        lnPhi[i] = Arep * (2.0 * S2 / m.cbMix - bi) + zr * bi + Aatt * (2.0 * S1 / m.qYbMix - yi) +
                   za * yi + a.lnPhi[i] - std::log(z);
    }
    *Z = z;
    return esdErrCode;
}

void WarningText(unsigned code)
{
    const char* text = nullptr;
    switch (code) {
    case 2:
        text = "ESDK: alpsol error initially.";
        break;
    case 4:
        text = "ESDK: alpsol error while iterating on density.";
        break;
    case 6:
        text = "ESDK: eta > 0.53.";
        break;
    default:
        return;
    }
    tav::host().messageBox(text, "ESD", tav::MbOk | tav::MbIconWarning);
}

namespace {

Vec normalised(const float* v)
{
    Vec out(static_cast<size_t>(nc), 0.0);
    double s = 0;
    for (short i = 0; i < nc; ++i)
        s += v[i];
    for (short i = 0; i < nc; ++i)
        out[static_cast<size_t>(i)] = s > 0.0 ? v[i] / s : 0.0;
    return out;
}

} // namespace

void kesd(float* y, float* x, double T, double P, float* K, short* err)
{
    const double TK = T / 1.8, Pb = P / 14.5038;
    *err = 0;
    const Vec yn = normalised(y), xn = normalised(x);
    if (TK < 100.0 && Esc_Calc != 1) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Error - Temperature of %g Kelvins is not approved for ESD", TK);
        tav::host().messageBox(text, "ESD", tav::MbOk | tav::MbIconError);
        for (short i = 0; i < nc; ++i)
            K[i] = 1e-20f;
        *err = 1;
        Esc_Calc = 1;
        return;
    }
    Vec lnL(static_cast<size_t>(nc)), lnV(static_cast<size_t>(nc));
    double ZL = 0, ZV = 0;
    bool both = false;
    const unsigned rL = FugiEsd(xn.data(), TK, Pb, lnL.data(), &ZL, 1);
    unsigned rV = 0;
    if (rL >= 1 && rL <= 8) {
        WarningText(rL);
        for (short i = 0; i < nc; ++i)
            K[i] = 1e-20f;
        *err = 3;
    } else {
        rV = FugiEsd(yn.data(), TK, Pb, lnV.data(), &ZV, 0);
        both = true;
        if (rV >= 1 && rV <= 8) {
            WarningText(rV);
            for (short i = 0; i < nc; ++i)
                K[i] = 1e-20f;
            *err = 1;
        } else {
            for (short i = 0; i < nc; ++i)
                K[i] = static_cast<float>(
                    std::exp(lnL[static_cast<size_t>(i)] - lnV[static_cast<size_t>(i)]));
        }
    }
    if (rV == 10)
        *err = 4;
    if (both && std::fabs(ZV - ZL) < 0.01)
        *err = 5;
}

void kesd(float* y, float* x, double T, double P, float* K)
{
    short err = 0;
    kesd(y, x, T, P, K, &err);
}

void zesd(float* x, double T, double P, short phase, float* Z, short* err)
{
    const double TK = T / 1.8, Pb = P / 14.5038;
    *err = 0;
    if (TK < 100.0) {
        *err = 5;
        return;
    }
    const Vec xn = normalised(x);
    Vec lnPhi(static_cast<size_t>(nc));
    double z = 0;
    const unsigned liquid = phase == 1 ? 0u : 1u;
    const unsigned r = FugiEsd(xn.data(), TK, Pb, lnPhi.data(), &z, liquid);
    *Z = static_cast<float>(z);
    switch (r) {
    case 0:
        *err = 0;
        break;
    case 1:
        *err = 1;
        break;
    case 10:
        *err = liquid == 1 ? 2 : 3;
        break;
    default:
        *err = 5;
        break;
    }
}
