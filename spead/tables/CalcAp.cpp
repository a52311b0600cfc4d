// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The perturbation term of the SPEAD table from simulation energies.
#include "spead/tables/CalcAp.h"

#include "columns/Sqp.h"
#include "engine/SimState.h"
#include "platform/Files.h"
#include "spead/tables/TableInterp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using tav::spead::linearLookup;

namespace {

/// Points of the integration grid; raised to the largest energy count seen and kept there.
int s_gridSize = 1000;

constexpr double TwoPi = 6.28318;
constexpr double BlendLow = 0.4;
constexpr double BlendHigh = 0.6;
constexpr int Bins = 30;
constexpr int TailPoints = 10;

/// The distribution-function table: x = 0.00 .. 3.49 rounded to four decimals, then two tail
/// points.
struct NormalTable
{
    std::array<double, 352> x {};
    std::array<double, 352> p {};
    NormalTable()
    {
        for (int i = 0; i < 350; ++i) {
            x[std::size_t(i)] = i / 100.0;
            const double v = 0.5 * std::erfc(-x[std::size_t(i)] / std::sqrt(2.0));
            p[std::size_t(i)] = std::round(v * 10000.0) / 10000.0;
        }
        x[350] = 3.891;
        p[350] = 0.99995;
        x[351] = 4.417;
        p[351] = 0.999995;
    }
};

double logGauss(double x, double mu, double sigma)
{
    return std::log(1.0 / (std::sqrt(TwoPi) * sigma)) - (x - mu) * (x - mu) / (2.0 * sigma * sigma);
}

/// The blend weight of the first Gaussian at cumulative fraction F (1 above 0.6, 0 below 0.4).
double blendWeight(double F)
{
    if (F >= BlendHigh)
        return 1.0;
    if (F < BlendLow)
        return 0.0;
    return (F - BlendLow) / (BlendHigh - BlendLow);
}

/// The mean squared residual of the cumulative fit at x = (mu1, sigma1, mu2, sigma2).
double cumulativeObjective(const double* sortedE, int n, const double* x)
{
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const double F = double(k + 1) / n;
        const double p1 = tav::speadNormalCdf((sortedE[k] - x[0]) / x[1]);
        const double p2 = tav::speadNormalCdf((sortedE[k] - x[2]) / x[3]);
        double r;
        if (F >= BlendHigh) {
            if (F < 0.995 && p1 <= 0.9999)
                r = std::log(1.01 - p1) - std::log(1.01 - F);
            else
                r = p1 - F;
        } else if (F >= BlendLow) {
            const double w = blendWeight(F);
            r = w * p1 + (1.0 - w) * p2 - F;
        } else {
            r = p2 - F;
        }
        sum += r * r;
    }
    return sum / n;
}

void constraintsAt(const double* x, double* c)
{
    for (int i = 0; i < 4; ++i)
        c[i] = x[i] - 0.0001;
}

/// The fitted cumulative value at the k-th sorted energy.
double fittedCumulative(const tav::SpeadGaussPair& g, double E, double F)
{
    const double p1 = tav::speadNormalCdf((E - g.mu1) / g.sigma1);
    const double p2 = tav::speadNormalCdf((E - g.mu2) / g.sigma2);
    const double w = blendWeight(F);
    return w * p1 + (1.0 - w) * p2;
}

void writeCumulativeFile(double eta, const double* E, int n, const tav::SpeadGaussPair& g)
{
    char name[64];
    std::snprintf(name, sizeof name, "NCUM%6.4lf.XY", eta);
    std::FILE* f = tav::openFileToReplace(name, "w");
    if (!f)
        return;
    std::fprintf(f, "Cumulative count at Eta = %10.4f\n", eta);
    std::fprintf(f, "U\n");
    std::fprintf(f, "Ncum\n");
    std::fprintf(f, "%d\n", 2);
    std::fprintf(f, "%d 0 Ncum\n", n);
    for (int k = 0; k < n; ++k)
        std::fprintf(f, "%12.5f %13.5e\n", E[k], double(k + 1) / n);
    std::fprintf(f, "%d 0 NcumFit\n", n);
    for (int k = 0; k < n; ++k)
        std::fprintf(f, "%12.5f %13.5e\n", E[k], fittedCumulative(g, E[k], double(k + 1) / n));
    tav::closeWrittenFile(f);
}

void writeDistributionFile(double eta, const std::vector<double>& x, const std::vector<double>& lng)
{
    char name[64];
    std::snprintf(name, sizeof name, "NDitribution%6.4lf.XY", eta);
    std::FILE* f = tav::openFileToReplace(name, "w");
    if (!f)
        return;
    const int np = int(x.size());
    std::fprintf(f, "dN/dE at Eta = %10.4f\n", eta);
    std::fprintf(f, "U\n");
    std::fprintf(f, "Ni\n");
    std::fprintf(f, "%d\n", 2);
    std::fprintf(f, "%d 0 Ni at Eta = %10.4f\n", np, eta);
    for (int i = 0; i < np; ++i)
        std::fprintf(f, "%12.5f %13.5e\n", x[std::size_t(i)],
                     std::max(std::exp(lng[std::size_t(i)]), 1e-40));
    std::fprintf(f, "%d 0 Ni Fit = %10.4f\n", np, eta);
    for (int i = 0; i < np; ++i)
        std::fprintf(f, "%12.5f %13.5e\n", x[std::size_t(i)],
                     std::max(std::exp(lng[std::size_t(i)]), 1e-40));
    tav::closeWrittenFile(f);
}

} // namespace

namespace tav {

double speadNormalCdf(double x)
{
    static const NormalTable table;
    const double ax = std::fabs(x);
    double p = linearLookup(table.x.data(), table.p.data(), int(table.x.size()), ax);
    if (x < 0.0)
        p = 1.0 - p;
    return std::clamp(p, 0.0, 1.0);
}

SpeadGaussPair fitSpeadCumulative(const double* sortedE, int n)
{
    double mean = 0.0;
    for (int k = 0; k < n; ++k)
        mean += sortedE[k];
    mean /= n;
    double var = 0.0;
    for (int k = 0; k < n; ++k)
        var += (sortedE[k] - mean) * (sortedE[k] - mean);
    const double sd = std::sqrt(var / n);

    double x[4] = {mean, sd, mean, sd};
    const SqpEvaluation evaluate = [&](int nv, int m, int mode, const double* xv, double& f,
                                       double* g, double* c, double* a, int lda, int& abort,
                                       double* hdiag) {
        if (Esc_Calc != 0) {
            abort = -1;
            return;
        }
        if (mode != 2) {
            f = cumulativeObjective(sortedE, n, xv);
            constraintsAt(xv, c);
        }
        if (mode == 1)
            return;
        const double f0 = cumulativeObjective(sortedE, n, xv);
        double c0[4];
        constraintsAt(xv, c0);
        double xs[4] = {xv[0], xv[1], xv[2], xv[3]};
        for (int i = 0; i < nv; ++i) {
            const double d = std::max(std::fabs(xv[i]) * 0.0001, 1e-6);
            xs[i] = xv[i] + d;
            const double fp = cumulativeObjective(sortedE, n, xs);
            double cp[4];
            constraintsAt(xs, cp);
            if (mode == 3) {
                xs[i] = xv[i] - d;
                const double fm = cumulativeObjective(sortedE, n, xs);
                g[i] = (fp - fm) / (2.0 * d);
                hdiag[i] = (fp + fm - 2.0 * f0) / (d * d);
            } else {
                g[i] = (fp - f0) / d;
            }
            for (int j = 0; j < m; ++j)
                a[std::size_t(j) * std::size_t(lda) + std::size_t(i)] = (cp[j] - c0[j]) / d;
            xs[i] = xv[i];
        }
    };

    double f = 0.0, f0 = 0.0;
    double g[4] = {}, c[4] = {}, lambda[4] = {};
    const int lda = 5;
    double a[4 * lda] = {};
    int status = 0, iterations = 0;
    std::FILE* log = tav::openFileToWrite("$VQXOPT.TXT", "w");
    while_rgs_elec = 1;
    sqp_solve(evaluate, 4, 4, 0, x, f, g, c, a, lda, lambda, 1e-9, 1, log, 100, status, iterations,
              f0);
    while_rgs_elec = 0;
    if (log)
        tav::closeWrittenFile(log);
    return SpeadGaussPair {x[0], x[1], x[2], x[3]};
}

} // namespace tav

void CalcAp(double eta,
            int n,
            double* energies,
            double /*unused*/,
            int nMolecules,
            double* TGrid,
            int nT,
            double* row)
{
    if (n <= 0 || nT <= 0) {
        for (int j = 0; j < nT; ++j)
            row[j] = 0.0;
        return;
    }
    std::vector<double> E(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        E[std::size_t(i)] = -(energies[i] == 0.0 ? 1e-20 : energies[i]);
    std::sort(E.begin(), E.end());
    const double eMin = E.front(), eMax = E.back();
    const double N = nMolecules;
    // A single energy value (or one repeated): the distribution is one point.
    if (eMax == eMin) {
        for (int j = 0; j < nT; ++j)
            row[j] = -eMin / N;
        return;
    }
    if (n > s_gridSize)
        s_gridSize = n;

    std::vector<double> F(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        F[std::size_t(k)] = double(k + 1) / n;

    // The 30 bin points: the ends and the midpoints of 28 bins between them.
    std::vector<double> xb;
    const double step = (eMax - eMin) / 28.0;
    xb.push_back(eMin);
    for (int i = 0; i < 28; ++i)
        xb.push_back(eMin + (i + 0.5) * step);
    xb.push_back(eMax);

    const tav::SpeadGaussPair g = tav::fitSpeadCumulative(E.data(), n);

    std::vector<double> lng;
    for (const double x : xb) {
        const double Fx = linearLookup(E.data(), F.data(), n, x);
        const double w = blendWeight(Fx);
        lng.push_back(w * logGauss(x, g.mu1, g.sigma1) + (1.0 - w) * logGauss(x, g.mu2, g.sigma2));
    }
    // The upper tail, from the first Gaussian.
    const double xLast = xb.back();
    const double end = eta < 0.1 ? 2.5 * xLast : eta < 0.3 ? 1.7 * xLast : 1.2 * xLast;
    for (int m = 1; m <= TailPoints; ++m) {
        const double x = xLast + m * (end - xLast) / TailPoints;
        xb.push_back(x);
        lng.push_back(logGauss(x, g.mu1, g.sigma1));
    }
    writeCumulativeFile(eta, E.data(), n, g);
    writeDistributionFile(eta, xb, lng);

    // The fitted density on the integration grid, normalised.
    const int G = s_gridSize;
    const double eEnd = xb.back();
    std::vector<double> Eg(static_cast<std::size_t>(G)), p(static_cast<std::size_t>(G)),
        q(static_cast<std::size_t>(G));
    double sum = 0.0;
    for (int k = 0; k < G; ++k) {
        Eg[std::size_t(k)] = G > 1 ? eMin + k * (eEnd - eMin) / (G - 1) : eMin;
        p[std::size_t(k)] =
            std::exp(linearLookup(xb.data(), lng.data(), int(xb.size()), Eg[std::size_t(k)]));
        sum += p[std::size_t(k)];
    }
    for (auto& v : p)
        v /= sum;

    // Reweighting from the highest temperature down, each step from the one before.
    double Tprev = 1e20;
    double L = 0.0;
    for (int j = nT - 1; j >= 0; --j) {
        const double T = TGrid[j];
        double total = 0.0;
        for (auto& v : p) {
            if (v < 1e-150)
                v = 0.0;
            total += v;
        }
        std::size_t kMax = 0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (total > 0.0)
                p[k] /= total;
            if (p[k] > p[kMax])
                kMax = k;
        }
        const double dBeta = 1.0 / T - 1.0 / Tprev;
        const double s = p[kMax] > 0.0 ? std::log(p[kMax]) + Eg[kMax] * dBeta : 1.0;
        double wsum = 0.0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] > 0.0) {
                q[k] = std::log(p[k]) + Eg[k] * dBeta;
                wsum += std::exp(q[k] - s);
            }
        }
        const double dL = s + std::log(wsum);
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] > 0.0)
                p[k] = std::exp(q[k] - dL);
        }
        L += dL;
        row[j] = -L / N * T;
        Tprev = T;
    }
}
