// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD mixing rule and its chemical potentials.
///
/// Every perturbation order k (A1, A2, A3 and the fourth, rational A3r order) is mixed alike: a
/// mixture term is the double sum over ordered pairs of x_i x_j C_ij f_ij / bm with the cross
/// term C_ij = -sqrt(b_i b_j A_i A_j) and the diagonal b_i A_i (A1, A3r) or -|b_i A_i| (A2, A3),
/// so that the chemical potentials below are its exact derivatives. Where a pure term is 0 its
/// cross and derivative parts are 0 (their limits), never 0/0.
#include "spead/core/SpeadMixRule.h"

#include "spead/core/SpeadNumerics.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

template <class T>
T* allocOrThrow(unsigned n)
{
    T* p = new (std::nothrow) T[n ? n : 1]();
    if (!p)
        throw "Memory Allocation Error";
    return p;
}

/// Pure values of every component at eta.
struct PureTerms
{
    auto_array_ptr<double> zrep, arep, a1, z1, a2, z2, a3, z3, a4, z4;
    explicit PureTerms(unsigned n)
        : zrep(n)
        , arep(n)
        , a1(n)
        , z1(n)
        , a2(n)
        , z2(n)
        , a3(n)
        , z3(n)
        , a4(n)
        , z4(n)
    {}
    void fill(std::vector<SpeadModel>& models, unsigned i, double eta)
    {
        SpeadModel& m = models[i];
        const double al = m.zrep_coef[0] + 3.0, be = m.zrep_coef[1] - 3.0,
                     ga = m.zrep_coef[2] + 1.0;
        const double e = 1.0 - eta;
        zrep[i] = (al * eta + be * eta * eta + ga * eta * eta * eta) / (e * e * e);
        arep[i] = ((al + be + ga) * 0.5 * e) / (e * e * e) - (2.0 * ga + be) / e -
                  ga * std::log(e) - (al - be - 3.0 * ga) * 0.5;
        a1[i] = m.A1(eta);
        z1[i] = m.Z1(eta);
        a2[i] = m.A2(eta);
        z2[i] = m.Z2(eta);
        a3[i] = m.A3(eta);
        z3[i] = m.Z3(eta);
        a4[i] = m.A3r(eta);
        z4[i] = m.Z3r(eta);
    }
};

/// The cross term C of a pair and its eta-derivative part E = eta dC/deta for one order, with the
/// diagonal either signed (b A) or non-positive (-|b A|).
struct Cross
{
    double C = 0.0;
    double E = 0.0;
};

Cross perturbationCross(double bj,
                        double bm,
                        double Aj,
                        double Am,
                        double Zj,
                        double Zm,
                        bool same,
                        bool signedDiagonal)
{
    Cross r;
    if (same) {
        if (signedDiagonal || Aj <= 0.0) {
            r.C = bj * Aj;
            r.E = bj * Zj;
        } else {
            r.C = -bj * Aj;
            r.E = -bj * Zj;
        }
        return r;
    }
    const double p = Aj * Am;
    if (p == 0.0)
        return r;
    r.C = -std::sqrt(bj * bm * p);
    r.E = -std::sqrt(bj * bm) * (Aj * Zm + Am * Zj) / (2.0 * std::sqrt(p));
    return r;
}

Cross repulsiveCross(double bj, double bm, double Aj, double Am, double Zj, double Zm, bool same)
{
    Cross r;
    if (same) {
        r.C = bj * Aj;
        r.E = bj * Zj;
        return r;
    }
    const double p = Aj * Am;
    if (p == 0.0)
        return r;
    r.C = std::sqrt(bj * bm * p);
    r.E = std::sqrt(bj * bm) * (Aj * Zm + Am * Zj) / (2.0 * std::sqrt(p));
    return r;
}

} // namespace

SpeadMixRule::SpeadMixRule(const std::vector<SpeadModel>& source)
    : models(source)
{}

SpeadMixRule::~SpeadMixRule()
{
    delete[] compAux;
    delete[] siteTypeCount;
    delete[] vEff;
    delete[] kRep;
    delete[] kRepEta;
    delete[] kA1;
    delete[] kA1Eta;
    delete[] kA2;
    delete[] kA2Eta;
}

int SpeadMixRule::Initialize(unsigned n,
                             const double* aux,
                             const double* volumes,
                             const int* counts)
{
    // A second call for as many components fills the arrays of the first again; for another
    // count it replaces them.
    if (n == nComp && compAux) {
        for (unsigned i = 0; i < n; ++i) {
            compAux[i] = aux ? aux[i] : 0.0;
            siteTypeCount[i] = counts ? counts[i] : 0;
            vEff[i] = volumes ? volumes[i] : 0.0;
        }
        for (double* a : {kRep, kRepEta, kA1, kA1Eta, kA2, kA2Eta})
            std::fill(a, a + std::size_t(n) * n, 0.0);
        return 0;
    }
    for (double* a : {compAux, vEff, kRep, kRepEta, kA1, kA1Eta, kA2, kA2Eta})
        delete[] a;
    delete[] siteTypeCount;
    compAux = vEff = kRep = kRepEta = kA1 = kA1Eta = kA2 = kA2Eta = nullptr;
    siteTypeCount = nullptr;
    nComp = n;
    compAux = allocOrThrow<double>(n);
    siteTypeCount = allocOrThrow<int>(n);
    vEff = allocOrThrow<double>(n);
    for (unsigned i = 0; i < n; ++i) {
        compAux[i] = aux ? aux[i] : 0.0;
        siteTypeCount[i] = counts ? counts[i] : 0;
        vEff[i] = volumes ? volumes[i] : 0.0;
    }
    kRep = allocOrThrow<double>(n * n);
    kRepEta = allocOrThrow<double>(n * n);
    kA1 = allocOrThrow<double>(n * n);
    kA1Eta = allocOrThrow<double>(n * n);
    kA2 = allocOrThrow<double>(n * n);
    kA2Eta = allocOrThrow<double>(n * n);
    return 0;
}

RegularSolutionMix::RegularSolutionMix(const std::vector<SpeadModel>& source)
    : SpeadMixRule(source)
{}

int RegularSolutionMix::GetSpeadData(double eta,
                                     double /*T*/,
                                     const double* x,
                                     double& A1,
                                     double& A2,
                                     double& A3,
                                     double& A4,
                                     double& Z1,
                                     double& Z2,
                                     double& Z3,
                                     double& Z4,
                                     double* dZrep,
                                     double* dZ1,
                                     double* dZ2,
                                     double* dZ3,
                                     double* dZ4,
                                     double* d2Zrep,
                                     double* d2Z1,
                                     double* d2Z2,
                                     double* d2Z3,
                                     double* d2Z4,
                                     double t,
                                     double* ref,
                                     double* /*work*/,
                                     int /*nTerms*/)
{
    const unsigned n = nComp;
    PureTerms p(n);
    double bm = 0.0;
    for (unsigned i = 0; i < n; ++i) {
        vEff[i] = models[i].v_eff;
        bm += x[i] * vEff[i];
    }
    A1 = A2 = A3 = Z1 = Z2 = Z3 = 0.0;
    ref[0] = ref[1] = ref[2] = 0.0;
    double a4 = 0.0, z4 = 0.0;
    for (unsigned i = 0; i < n; ++i) {
        p.fill(models, i, eta);
        const double bi = vEff[i];
        for (unsigned j = 0; j <= i; ++j) {
            const bool same = j == i;
            const double w = same ? x[i] * x[i] : 2.0 * x[i] * x[j];
            const double bj = vEff[j];
            const unsigned ij = i * n + j;
            const double fRep = 1.0 - (kRep[ij] + eta * kRepEta[ij]);
            const double f1 = 1.0 - (kA1[ij] + eta * kA1Eta[ij]);
            const double f2 = 1.0 - (kA2[ij] + eta * kA2Eta[ij]);
            const double sRep = -eta * kRepEta[ij] / fRep;
            const double s1 = -eta * kA1Eta[ij] / f1;
            const double s2 = -eta * kA2Eta[ij] / f2;
            const Cross rep =
                repulsiveCross(bi, bj, p.arep[i], p.arep[j], p.zrep[i], p.zrep[j], same);
            ref[1] += w * rep.C * fRep / bm;
            ref[0] += w * (sRep * rep.C * fRep + rep.E * fRep) * 602.22 / t;
            const Cross c1 =
                perturbationCross(bi, bj, p.a1[i], p.a1[j], p.z1[i], p.z1[j], same, true);
            A1 += w * c1.C * f1 / bm;
            Z1 += w * (s1 * c1.C * f1 + c1.E * f1) / bm;
            const Cross c2 =
                perturbationCross(bi, bj, p.a2[i], p.a2[j], p.z2[i], p.z2[j], same, false);
            A2 += w * c2.C * f2 / bm;
            Z2 += w * (s2 * c2.C * f2 + c2.E * f2) / bm;
            const Cross c3 =
                perturbationCross(bi, bj, p.a3[i], p.a3[j], p.z3[i], p.z3[j], same, false);
            A3 += w * c3.C / bm;
            Z3 += w * c3.E / bm;
            const Cross c4 =
                perturbationCross(bi, bj, p.a4[i], p.a4[j], p.z4[i], p.z4[j], same, true);
            a4 += w * c4.C / bm;
            z4 += w * c4.E / bm;
        }
    }
    if (n > 0) {
        A4 = a4;
        Z4 = z4;
        SpeadModel& last = models[n - 1];
        if (dZrep)
            *dZrep = last.dZrep(eta);
        if (dZ1)
            *dZ1 = last.dZ1(eta);
        if (dZ2)
            *dZ2 = last.dZ2(eta);
        if (d2Zrep)
            *d2Zrep = last.d2Zrep(eta);
        if (d2Z1)
            *d2Z1 = last.d2Z1(eta);
        if (d2Z2)
            *d2Z2 = last.d2Z2(eta);
    }
    for (double* d : {dZ3, dZ4, d2Z3, d2Z4})
        if (d)
            *d = 0.0;
    return 0;
}

int RegularSolutionMix::ChemPoCalcTpt(double* mu,
                                      double eta,
                                      double T,
                                      const double* x,
                                      double t,
                                      double* ref,
                                      double* work,
                                      const double& /*count*/)
{
    double A[4] = {}, Z[4] = {};
    GetSpeadData(eta, T, x, A[0], A[1], A[2], A[3], Z[0], Z[1], Z[2], Z[3], nullptr, nullptr,
                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, t, ref,
                 work, 9);
    const unsigned n = nComp;
    double bm = 0.0;
    for (unsigned i = 0; i < n; ++i)
        bm += x[i] * vEff[i];
    PureTerms p(n);
    for (unsigned i = 0; i < n; ++i)
        p.fill(models, i, eta);
    const double* av[4] = {p.a1.get(), p.a2.get(), p.a3.get(), p.a4.get()};
    const double* zv[4] = {p.z1.get(), p.z2.get(), p.z3.get(), p.z4.get()};
    const bool signedDiag[4] = {true, false, false, true};
    for (unsigned k = 0; k < n; ++k) {
        const double bk = vEff[k];
        // First-order sums over every component (k included) and the density sums over the pairs.
        double S[5] = {}, P[5] = {};
        for (unsigned j = 0; j < n; ++j) {
            const unsigned kj = k * n + j;
            const double fRep = 1.0 - (kRep[kj] + eta * kRepEta[kj]);
            S[0] +=
                x[j] *
                repulsiveCross(bk, vEff[j], p.arep[k], p.arep[j], p.zrep[k], p.zrep[j], j == k).C *
                fRep / bm;
            for (int o = 0; o < 4; ++o) {
                const double f = o == 0   ? 1.0 - (kA1[kj] + eta * kA1Eta[kj])
                                 : o == 1 ? 1.0 - (kA2[kj] + eta * kA2Eta[kj])
                                          : 1.0;
                S[o + 1] += x[j] *
                            perturbationCross(bk, vEff[j], av[o][k], av[o][j], zv[o][k], zv[o][j],
                                              j == k, signedDiag[o])
                                .C *
                            f / bm;
            }
            for (unsigned m = 0; m <= j; ++m) {
                const bool same = m == j;
                const double w = same ? x[j] * x[j] : 2.0 * x[j] * x[m];
                const double bj = vEff[j], bmm = vEff[m];
                const unsigned jm = j * n + m;
                auto add = [&](double& sum, const Cross& c, double f, double fSlope) {
                    // eta d(C f)/deta = E f + C eta df/deta.
                    sum += w * (c.C * f * (bm - bk) / (bm * bm) +
                                (bk / (bm * bm)) * (c.E * f + c.C * fSlope));
                };
                add(P[0], repulsiveCross(bj, bmm, p.arep[j], p.arep[m], p.zrep[j], p.zrep[m], same),
                    1.0 - (kRep[jm] + eta * kRepEta[jm]), -eta * kRepEta[jm]);
                add(P[1],
                    perturbationCross(bj, bmm, p.a1[j], p.a1[m], p.z1[j], p.z1[m], same, true),
                    1.0 - (kA1[jm] + eta * kA1Eta[jm]), -eta * kA1Eta[jm]);
                add(P[2],
                    perturbationCross(bj, bmm, p.a2[j], p.a2[m], p.z2[j], p.z2[m], same, false),
                    1.0 - (kA2[jm] + eta * kA2Eta[jm]), -eta * kA2Eta[jm]);
                add(P[3],
                    perturbationCross(bj, bmm, p.a3[j], p.a3[m], p.z3[j], p.z3[m], same, false),
                    1.0, 0.0);
                add(P[4],
                    perturbationCross(bj, bmm, p.a4[j], p.a4[m], p.z4[j], p.z4[m], same, true), 1.0,
                    0.0);
            }
        }
        double value = -ref[1] + 2.0 * S[0] + P[0];
        double tk = 1.0;
        for (int o = 0; o < 4; ++o) {
            tk *= T;
            value += (-A[o] + 2.0 * S[o + 1] + P[o + 1]) / tk;
        }
        mu[k] = value;
    }
    return 0;
}
