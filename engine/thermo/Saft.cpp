// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT equation of state: temperature-dependent segment diameters and energies, the physical
/// terms, the association balance, the density root with its golden-section fall-back, fugacity
/// coefficients, and the K-value and compressibility entries.
#include "engine/thermo/Saft.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/idnames.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/GoldenSection.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double Pi = 3.14159265;
constexpr double NA = 6.0223e23;
constexpr double Tau = 0.74048;
constexpr double Rj = 8.31434;
constexpr double Rcc = 83.1434;
constexpr double PiNA6 = Pi * NA / 6.0;

/// Dispersion constants D(i, j), i = 1..4 (rows), j = 1..9 (columns).
constexpr double Dij[4][9] = {
    {-8.8043, 4.164627, -48.203555, 140.4362, -195.23339, 113.515, 0, 0, 0},
    {2.9396, -6.0865383, 40.137956, -76.230797, -133.70055, 860.25349, -1535.3224, 1221.4261,
     -409.10539},
    {-2.8225, 4.7600148, 11.257177, -66.382743, 69.248785, 0, 0, 0, 0},
    {0.34, -3.1875014, 12.231796, -12.110681, 0, 0, 0, 0, 0}};

/// n d(ln g_kk)/dn_i at fixed T and V: component i adds z3i to the packing fraction and z3i / d_i
/// to zeta(2); g_kk = 1/(1 - eta) + 1.5 a/(1 - eta)^2 + 0.5 a^2/(1 - eta)^3 with a = d_k zeta(2).
double lnGDerivative(double z3i, double di, double dk, double eta, double zeta2, double gk)
{
    const double om = 1.0 - eta, a = dk * zeta2;
    const double dgdEta =
        1.0 / (om * om) + 3.0 * a / (om * om * om) + 1.5 * a * a / std::pow(om, 4);
    const double dgdZeta2 = dk * (1.5 / (om * om) + a / (om * om * om));
    return z3i * (dgdEta + dgdZeta2 / di) / gk;
}

} // namespace

/// Temperature-dependent mixture sums of one composition.
struct SAFT_K::Sums
{
    double mbar = 0, D = 0, u = 0, utilde = 0, lambda = 0, sumMd3 = 0;
};

SAFT_K::SAFT_K(int count)
    : n(count)
{
    const auto size = static_cast<size_t>(n > 0 ? n : 0);
    for (auto* v : {&s, &lnPhiAssoc, &K, &X, &d, &g, &G, &U, &W, &m_, &N_})
        v->assign(size, 0.0);
}

SAFT_K::~SAFT_K()
{
    if (status > 10)
        Esc_Calc = 1;
}

unsigned SAFT_K::CheckPPData()
{
    bool any = false;
    for (int i = 0; i < n; ++i) {
        if (SaftData[i] && SaftData[i]->cshape >= 1e-20)
            continue;
        char text[96];
        std::snprintf(text, sizeof text, "Error: Saft parameters not available for component %d.",
                      i + 1);
        tav::host().messageBox(text, "SAFT", tav::MbOk | tav::MbIconError);
        any = true;
    }
    if (!any)
        return 0;
    tav::host().messageBox("You need to regress saft parameters.", "SAFT",
                           tav::MbOk | tav::MbIconError);
    tav::host().messageBox("SAFT parameters of further components can be regressed from their "
                           "vapour pressures and liquid densities (Huang and Radosz, Ind. Eng. "
                           "Chem. Res. 29 (1990) 2284).",
                           "SAFT", tav::MbOk | tav::MbIconError);
    status = 86;
    return 86;
}

double SAFT_K::FSolvEZ(const double* x)
{
    double S0 = 0, S1 = 0;
    for (int i = 0; i < n; ++i) {
        X[i] = 1.0;
        S0 += N_[i] * x[i];
        S1 += N_[i] * x[i] * s[i];
    }
    if (std::fabs(S1) <= 1e-12)
        return 0.0;
    auto gF = [&](double F) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            X[i] = 1.0 / (1.0 + F * s[i]);
            sum += N_[i] * x[i] * s[i] * X[i];
        }
        return F - sum;
    };
    double Fprev = 0.0, gprev = -S1, F = std::sqrt(S0);
    for (int step = 0; step < 110; ++step) {
        const double gv = gF(F);
        if (std::fabs(gv / F) <= 1e-13)
            return F;
        const double next = F - (F - Fprev) * gv / (gv - gprev);
        Fprev = F;
        gprev = gv;
        F = next;
    }
    status = 3;
    gF(F);
    return F;
}

void SAFT_K::ZPhys(const double* x,
                   double rho,
                   const Sums& m,
                   double& Zdisp,
                   double& Zhc,
                   double zeta[4],
                   double& a0,
                   double& a0T,
                   double& a0rho)
{
    zeta[0] = PiNA6 * rho * m.mbar;
    for (int k = 1; k < 4; ++k) {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += x[i] * m_[i] * std::pow(d[i], k);
        zeta[k] = PiNA6 * rho * sum;
    }
    const double eta = zeta[3], om = 1.0 - eta;
    const double Zhs =
        (6.0 / (Pi * NA * rho)) * (zeta[0] * zeta[3] / om + 3.0 * zeta[1] * zeta[2] / (om * om) +
                                   (3.0 - zeta[3]) * std::pow(zeta[2], 3) / (om * om * om));
    Zhc = Zhs;
    for (int i = 0; i < n; ++i) {
        const double a = d[i] * zeta[2];
        g[i] = 1.0 / om + 1.5 * a / (om * om) + 0.5 * a * a / (om * om * om);
        G[i] = ((eta + 1.5 * a) * om + a * (a + 3.0 * eta) + 1.5 * eta * a * a / om) /
               (g[i] * om * om * om);
        Zhc += (1.0 - m_[i]) * x[i] * G[i];
    }
    const double p = eta / Tau;
    a0 = a0T = a0rho = 0.0;
    double ui = 1.0;
    for (int i = 0; i < 4; ++i) {
        ui *= m.utilde;
        double pj = 1.0;
        for (int j = 0; j < 9; ++j) {
            pj *= p;
            const double t = Dij[i][j] * ui * pj;
            a0 += t;
            a0T += (i + 1) * t;
            a0rho += (j + 1) * t;
        }
    }
    Zdisp = m.mbar * a0rho;
}

void SAFT_K::AlphaSolverSaft(
    const double* x, double eta, double rho, const double zeta[4], double& Zassoc)
{
    status = 0;
    for (int i = 0; i < n; ++i)
        s[i] = std::sqrt(std::fmax(rho * K[i] * g[i], 0.0));
    FSolvEZ(x);
    double den = 1.0;
    for (int i = 0; i < n; ++i)
        den += N_[i] * x[i] * s[i] * s[i] * X[i] * X[i];
    // Sum over l of N x s X (1 + ...) parts shared by both sums below.
    Zassoc = 0.0;
    for (int k = 0; k < n; ++k) {
        if (N_[k] == 0.0)
            continue;
        double inner = 0.0;
        for (int l = 0; l < n; ++l)
            inner += N_[l] * x[l] * s[k] * s[l] * X[k] * X[l] * (1.0 + (G[k] + G[l]) / 2.0);
        Zassoc -= (2.0 - X[k]) * N_[k] * x[k] * inner / den;
    }
    std::vector<double> T(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double z3i = PiNA6 * m_[i] * std::pow(d[i], 3) * rho;
        for (int k = 0; k < n; ++k)
            T[static_cast<size_t>(k)] = lnGDerivative(z3i, d[i], d[k], eta, zeta[2], g[k]);
        double sum = 0.0;
        for (int k = 0; k < n; ++k) {
            if (N_[k] == 0.0)
                continue;
            double inner = N_[i] * s[i] * s[k] * X[i] * X[k];
            for (int l = 0; l < n; ++l)
                inner += N_[l] * x[l] * s[k] * s[l] * X[k] * X[l] *
                         (T[static_cast<size_t>(k)] + T[static_cast<size_t>(l)]) / 2.0;
            sum += (2.0 - X[k]) * N_[k] * x[k] * inner / den;
        }
        lnPhiAssoc[i] = (N_[i] > 0.0 ? N_[i] * (2.0 * std::log(X[i]) + 1.0 - X[i]) : 0.0) - sum;
        if (X[i] < 1e-33)
            status = 4;
    }
}

double SAFT_K::zAt(const double* x,
                   double rho,
                   const Sums& m,
                   double zeta[4],
                   double& a0,
                   double& a0T,
                   double& a0rho)
{
    double Zdisp = 0, Zhc = 0, Zassoc = 0;
    ZPhys(x, rho, m, Zdisp, Zhc, zeta, a0, a0T, a0rho);
    AlphaSolverSaft(x, zeta[3], rho, zeta, Zassoc);
    if (status != 0)
        status = 4;
    return 1.0 + Zhc + Zdisp + Zassoc;
}

unsigned
SAFT_K::FugiSaft(const double* x, double T, double P, double* lnPhi, double* Zout, unsigned liquid)
{
    status = 0;
    // Temperature-dependent parameters and mixture sums.
    std::vector<double> u(static_cast<size_t>(n)), vs(static_cast<size_t>(n));
    std::vector<double> ehb(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        SaftComponent c;
        if (system) {
            c = system->comps[static_cast<size_t>(i)];
        } else if (const SAFT_PPD* r = SaftData[i]) {
            c = {r->bvol,
                 r->cshape,
                 r->eok,
                 double(r->ndlin),
                 r->kalin,
                 r->dhlin,
                 r->id == 2 || r->id == 62 ? 1.0 : 10.0};
        }
        vs[i] = c.v00;
        m_[i] = c.m;
        N_[i] = c.nd;
        d[i] = std::cbrt(6.0 * Tau * vs[i] / (Pi * NA)) * (1.0 - 0.12 * std::exp(-3.0 * c.u0 / T));
        u[i] = c.u0 * (1.0 + c.e / T);
        ehb[static_cast<size_t>(i)] = c.eps;
        K[i] = (std::exp(c.eps * 4184.0 / (Rj * T)) - 1.0) * c.kappa * vs[i] * 6.0 * Tau / Pi;
    }
    Sums m;
    double Nsum = 0;
    std::vector<double> uij(static_cast<size_t>(n * n));
    for (int i = 0; i < n; ++i) {
        U[i] = W[i] = 0.0;
        m.mbar += x[i] * m_[i];
        m.sumMd3 += x[i] * m_[i] * std::pow(d[i], 3);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const size_t ij = static_cast<size_t>(i * n + j);
            double kij = para ? para[ij] : 0.0;
            if (system)
                kij = (ij < system->kA.size() ? system->kA[ij] : 0.0) +
                      (ij < system->kB.size() ? system->kB[ij] / T : 0.0);
            uij[ij] = (1.0 - kij) * std::sqrt(u[i] * u[j]) * Rj;
            const double d3 = std::pow((d[i] + d[j]) / 2.0, 3);
            m.D += x[i] * x[j] * m_[i] * m_[j] * d3;
            Nsum += x[i] * x[j] * m_[i] * m_[j] * d3 * uij[ij];
            U[i] += uij[ij] * x[j] * m_[j] * d3;
            W[i] += x[j] * m_[j] * d3;
        }
    m.u = Nsum / m.D;
    m.utilde = m.u / (Rj * T);
    m.lambda = PiNA6 * m.sumMd3;

    const double rhoIdeal = P / (Rcc * T);
    const double eta0 = liquid == 1 ? 0.5 : 0.15 * m.lambda * rhoIdeal;
    const double rho0 = eta0 / m.lambda;
    double zeta[4] = {0, 0, 0, 0}, a0 = 0, a0T = 0, a0rho = 0;
    double Zdisp = 0, Zhc = 0;
    ZPhys(x, rho0, m, Zdisp, Zhc, zeta, a0, a0T, a0rho);
    bool frozen = false;
    for (int i = 0; i < n; ++i) {
        if (!(rho0 * K[i] * x[i] >= 3.0 && T <= 200.0))
            continue;
        if (system && !system->freezeMessage.empty()) {
            if (!frozen)
                tav::host().messageBox(system->freezeMessage, "SAFT", tav::MbOk | tav::MbIconError);
            frozen = true;
            continue;
        }
        char text[128];
        std::snprintf(text, sizeof text,
                      "Error: Hbonding species (component #%d) freezes at this temperature.  Check "
                      "T units.",
                      i);
        tav::host().messageBox(text, "SAFT", tav::MbOk | tav::MbIconError);
        frozen = true;
    }
    if (frozen) {
        status = 21;
        return 21;
    }
    double z = zAt(x, rho0, m, zeta, a0, a0T, a0rho);
    double rhoOld = rho0, Fold = rhoIdeal - rho0 * z, rho = 0.95 * rho0;
    bool converged = false, etaStop = false, negative = false;
    for (int step = 0; step < 333; ++step) {
        z = zAt(x, rho, m, zeta, a0, a0T, a0rho);
        const double F = rhoIdeal - rho * z;
        const double delta = (rho - rhoOld) * F / (F - Fold);
        if (std::fabs(delta / rho) <= 1e-9) {
            converged = true;
            break;
        }
        if (rho - delta < 0.0) {
            negative = true;
            break;
        }
        rhoOld = rho;
        Fold = F;
        rho -= delta;
        if (m.lambda * rho > 1.0) {
            etaStop = true;
            break;
        }
    }
    if (negative)
        status = 7;
    else if (etaStop)
        status = 6;
    else if (!converged)
        status = 1;
    z = rhoIdeal / rho;
    if (z < 0.0)
        status = 8;
    if (status != 0) {
        status = 0;
        // Golden-section search on |rho_ideal - rho Z(rho)| over the phase's packing fractions.
        const double lo = (liquid == 1 ? 0.15 : 0.00001) / m.lambda;
        const double hi = (liquid == 1 ? 0.5 : 0.15) / m.lambda;
        auto f = [&](double r) {
            const double v = std::fabs(rhoIdeal - r * zAt(x, r, m, zeta, a0, a0T, a0rho));
            status = 0;
            return v;
        };
        rho = tav::goldenSectionMinimum(f, lo, hi).mid();
        z = rhoIdeal / rho;
        status = 10;
    }
    for (int i = 0; i < n; ++i)
        if (X[i] < 1e-33)
            status = 4;

    const double eta = zeta[3], om = 1.0 - eta;
    for (int i = 0; i < n; ++i) {
        const double a = zeta[2] * d[i], b = zeta[1] * d[i] * d[i], c = zeta[0] * std::pow(d[i], 3);
        const double Hs =
            3.0 *
                (a * a + a * b + a * eta + b * eta - a * eta * eta - b * eta * eta -
                 2.0 * a * b * eta) /
                (eta * om * om) +
            (3.0 * eta - 1.0) * a * (a * a + 3.0 * b * eta * om) / (eta * eta * om * om * om) -
            std::log(om) * (1.0 + (a * a / (eta * eta)) * (2.0 * a / eta - 3.0)) +
            (c - a * a * a / (eta * eta)) / om;
        const double z3i = PiNA6 * m_[i] * std::pow(d[i], 3) * rho;
        double Ch = (1.0 - m_[i]) * std::log(g[i]);
        for (int k = 0; k < n; ++k) {
            const double Tk = lnGDerivative(z3i, d[i], d[k], eta, zeta[2], g[k]);
            Ch += (1.0 - m_[k]) * x[k] * Tk;
        }
        const double Ds = m_[i] * (a0 + m.mbar * (a0rho * std::pow(d[i], 3) / m.sumMd3 +
                                                  (a0T / m.u) * (2.0 / m.D) * (U[i] - W[i] * m.u)));
        lnPhi[i] = m_[i] * Hs + Ch + Ds + lnPhiAssoc[i] - std::log(z);
    }
    // H^R/RT = Z - 1 + the dispersion temperature sum - the association temperature term. The
    // dispersion Helmholtz energy is mbar a0, so its -T d/dT is mbar times the sum (without mbar
    // a chain fluid's heat of vaporisation comes out a factor of about mbar low). The temperature
    // dependence of the diameters and of u/k through e is left out (about 3 % of n-hexane's).
    double V = 1.0, Wt = 0.0;
    std::vector<double> gT(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        V += N_[i] * x[i] * X[i] * X[i] * s[i] * s[i];
        const double ui = 1000.0 * 4.184 * ehb[static_cast<size_t>(i)] / (Rj * T);
        gT[static_cast<size_t>(i)] =
            ui > 1e-5 ? std::exp(ui) * ui / (std::exp(ui) - 1.0) : std::exp(ui);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            Wt += N_[i] * x[i] * s[i] * X[i] * (2.0 - X[i]) * N_[j] * x[j] * s[j] * X[j] *
                  (gT[static_cast<size_t>(i)] + gT[static_cast<size_t>(j)]) / 2.0;
    hr = z - 1.0 + m.mbar * a0T - Wt / V;
    density = rho;
    *Zout = z;
    return static_cast<unsigned>(status);
}

unsigned SAFT_K::SaftKValues(const double* y, const double* x, double T, double P, double* Kout)
{
    std::vector<double> lnL(static_cast<size_t>(n)), lnV(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Kout[i] = 1.0;
    double ZL = 0.0, ZV = 0.0;
    status = 0;
    unsigned r = FugiSaft(x, T, P, lnL.data(), &ZL, 1);
    unsigned result = 0;
    if (r != 0 && r != 10) {
        result = 2;
    } else {
        status = 0;
        r = FugiSaft(y, T, P, lnV.data(), &ZV, 0);
        if (r != 0 && r != 10) {
            result = 1;
        } else {
            result = r;
            for (int i = 0; i < n; ++i)
                Kout[i] = std::exp(lnL[static_cast<size_t>(i)] - lnV[static_cast<size_t>(i)]);
        }
    }
    if (std::fabs(ZV - ZL) < 0.01)
        result = 5;
    if (result == 10)
        result = 4;
    // A frozen phase keeps its status above 10 for the destructor.
    if (status <= 10)
        status = static_cast<int>(result);
    return result;
}

namespace {

std::vector<double> normalised(const float* v, int n)
{
    std::vector<double> out(static_cast<size_t>(n), 0.0);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += v[i];
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = sum > 0.0f ? static_cast<double>(v[i] / sum) : 0.0;
    return out;
}

} // namespace

void zsaft(float* comp, double T, double P, short phase, float* Z, short* st)
{
    *st = 0;
    const double TK = T / tav::RankinePerKelvin, Pb = P / tav::PsiaPerBar;
    SAFT_K saft(No_Of_Components());
    if (TK < 100.0) {
        *st = 5;
        return;
    }
    const int n = No_Of_Components();
    const auto xn = normalised(comp, n);
    std::vector<double> lnPhi(static_cast<size_t>(n));
    double z = 0.0;
    const unsigned liquid = phase == 0 ? 1u : 0u;
    const unsigned r = saft.FugiSaft(xn.data(), TK, Pb, lnPhi.data(), &z, liquid);
    *Z = static_cast<float>(z);
    switch (r) {
    case 0:
        *st = 0;
        break;
    case 1:
        *st = 1;
        break;
    case 10:
        *st = liquid == 1 ? 2 : 3;
        break;
    default:
        *st = 5;
        break;
    }
}

void ksaft(float* y, float* x, double T, double P, float* K, short* st)
{
    *st = 0;
    const int n = No_Of_Components();
    for (int i = 0; i < n; ++i)
        K[i] = 1.0f;
    SAFT_K saft(n);
    if (saft.CheckPPData() != 0)
        return;
    const auto yn = normalised(y, n), xn = normalised(x, n);
    std::vector<double> k(static_cast<size_t>(n), 1.0);
    *st = static_cast<short>(saft.SaftKValues(yn.data(), xn.data(), T / tav::RankinePerKelvin,
                                              P / tav::PsiaPerBar, k.data()));
    for (int i = 0; i < n; ++i)
        K[i] = static_cast<float>(k[static_cast<size_t>(i)]);
}

void ksaft(float* y, float* x, double T, double P, float* K)
{
    short st = 0;
    ksaft(y, x, T, P, K, &st);
}
