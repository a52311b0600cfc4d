// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property test of every flash over a grid of states (the reference mixtures of
/// testing/reference/flash, T 150-600 K, P 0.1-25 MPa, SRK and Peng-Robinson): an answer with
/// status 0 is an equilibrium (equal fugacities of every component in both phases within 1e-6
/// relative), passes a tangent-plane stability test and closes the mass balance; any other answer
/// carries the flash's failure status and error code. The fugacities and the stability test are
/// evaluated here, in double precision, from the textbook form of the two equations (Soave 1972,
/// Peng and Robinson 1976; Michelsen 1982) with the job's equation-of-state constants as input.
#include "FlashReference.h"
#include "engine/flash/hspflash.h"
#include "engine/thermo/CubicEos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tav::test;
using Vec = std::vector<double>;

constexpr double R = 10.731; // psia ft3/(lbmol R), the constant of the job's constants

/// ln phi of composition x at (T, P) on the root of lowest Gibbs energy, from the job's constants
/// (kappa, sqrt(Tc), sqrt(a_c) and b of each component; all k_ij zero).
Vec lnPhi(const Vec& x, double T, double P, bool pr)
{
    const int n = static_cast<int>(x.size());
    // a_ij = sqrt(alpha_i alpha_j) a_c,ij with the job's cross constants a_c,ij.
    Vec alpha(static_cast<std::size_t>(n)), bi(static_cast<std::size_t>(n)),
        ai(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        alpha[static_cast<std::size_t>(i)] =
            1.0 + srk_ptr->kappa[i] * (1.0 - std::sqrt(T) / srk_ptr->sqrt_tc[i]);
        bi[static_cast<std::size_t>(i)] = srk_ptr->covol[i];
    }
    double am = 0.0, bm = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            ai[static_cast<std::size_t>(i)] +=
                x[static_cast<std::size_t>(j)] * alpha[static_cast<std::size_t>(i)] *
                alpha[static_cast<std::size_t>(j)] * bip_ptr[i * n + j];
        am += x[static_cast<std::size_t>(i)] * ai[static_cast<std::size_t>(i)];
        bm += x[static_cast<std::size_t>(i)] * bi[static_cast<std::size_t>(i)];
    }
    const double A = am * P / (R * R * T * T), B = bm * P / (R * T);
    // Z^3 + c2 Z^2 + c1 Z + c0 = 0; the real roots above B by bisection between the stationary
    // points.
    const double c2 = pr ? -(1.0 - B) : -1.0;
    const double c1 = pr ? A - 3.0 * B * B - 2.0 * B : A - B - B * B;
    const double c0 = pr ? -(A * B - B * B - B * B * B) : -A * B;
    auto f = [&](double z) { return ((z + c2) * z + c1) * z + c0; };
    std::vector<double> edges {B};
    const double d = c2 * c2 - 3.0 * c1;
    if (d > 0.0) {
        for (double s : {-1.0, 1.0}) {
            const double e = (-c2 + s * std::sqrt(d)) / 3.0;
            if (e > B)
                edges.push_back(e);
        }
    }
    edges.push_back(std::max(1.0, B) * 10.0 + 10.0);
    std::sort(edges.begin(), edges.end());
    auto term = [&](double z) {
        return pr ? std::log((z + (1 + std::sqrt(2.0)) * B) / (z + (1 - std::sqrt(2.0)) * B)) /
                        (2 * std::sqrt(2.0))
                  : std::log(1.0 + B / z);
    };
    double best = -1, gbest = 1e300;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        double lo = edges[k], hi = edges[k + 1];
        if (f(lo) * f(hi) > 0.0)
            continue;
        for (int it = 0; it < 200; ++it) {
            const double m = 0.5 * (lo + hi);
            // Bounds next to each other: every further step keeps them or joins them at m.
            if (m == lo || m == hi)
                break;
            (f(lo) * f(m) <= 0.0 ? hi : lo) = m;
        }
        const double z = 0.5 * (lo + hi);
        const double g = z - 1.0 - std::log(z - B) - A / B * term(z);
        if (g < gbest) {
            gbest = g;
            best = z;
        }
    }
    Vec out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double e = bi[static_cast<std::size_t>(i)] / bm;
        out[static_cast<std::size_t>(i)] =
            e * (best - 1.0) - std::log(best - B) -
            A / B * (2.0 * ai[static_cast<std::size_t>(i)] / am - e) * term(best);
    }
    return out;
}

/// Largest relative difference of the fugacities of the components in both phases. A temperature
/// that the flash reports in single precision (roundedT) is only known to a few units of its last
/// place: the smallest difference over that interval counts.
double
fugacityMismatch(const Vec& x, const Vec& y, double T, double P, bool pr, bool roundedT = false)
{
    const double ulp = roundedT ? T * std::ldexp(1.0, -23) : 0.0;
    double least = 1e300;
    for (int k = -8; k <= 8; ++k) {
        const double t = T + 0.25 * k * ulp;
        const Vec pl = lnPhi(x, t, P, pr), pv = lnPhi(y, t, P, pr);
        double worst = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i] > 1e-12 && y[i] > 1e-12)
                worst = std::max(
                    worst, std::fabs(std::expm1(std::log(x[i]) + pl[i] - std::log(y[i]) - pv[i])));
        least = std::min(least, worst);
        if (!roundedT)
            break;
    }
    return least;
}

/// Smallest modified tangent-plane distance 1 - sum W over trial phases started from Wilson's
/// K-values (vapour- and liquid-like) and from each pure component, by successive substitution.
double
tangentPlaneMinimum(const Vec& z, double T, double P, bool pr, const std::vector<Constants>& c)
{
    const std::size_t n = z.size();
    const Vec pz = lnPhi(z, T, P, pr);
    Vec dz(n);
    for (std::size_t i = 0; i < n; ++i)
        dz[i] = z[i] > 0 ? std::log(z[i]) + pz[i] : 0.0;
    std::vector<Vec> starts;
    Vec wv(n), wl(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double K =
            c[i].pc * PaToPsia / P * std::exp(5.373 * (1 + c[i].omega) * (1 - c[i].tc * 1.8 / T));
        wv[i] = z[i] * K;
        wl[i] = z[i] / K;
    }
    starts.push_back(wv);
    starts.push_back(wl);
    for (std::size_t j = 0; j < n; ++j) {
        Vec w(n, 1e-6);
        w[j] = 1.0;
        starts.push_back(w);
    }
    double best = 1.0;
    for (Vec W : starts) {
        double tm = 1.0;
        for (int it = 0; it < 2000; ++it) {
            double s = 0;
            for (double v : W)
                s += v;
            Vec w(n);
            for (std::size_t i = 0; i < n; ++i)
                w[i] = W[i] / s;
            const Vec pw = lnPhi(w, T, P, pr);
            double change = 0, sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const double nw = z[i] > 0 ? std::exp(dz[i] - pw[i]) : 0.0;
                change = std::max(change, std::fabs(nw - W[i]) / std::max(nw, 1e-300));
                W[i] = nw;
                sum += nw;
            }
            tm = 1.0 - sum;
            if (change < 1e-12 || tm < -1e-4)
                break;
        }
        best = std::min(best, tm);
    }
    return best;
}

struct Mixture
{
    std::string file;
    std::vector<Constants> comps;
    std::vector<float> feed;
};

Mixture mixture(const std::string& file)
{
    Mixture m {file, manifestComponents(file), {}};
    const Table t = readTable(referencePath(file));
    for (const auto& c : m.comps)
        m.feed.push_back(
            100.0f * std::stof(t.rows.at(0)[static_cast<std::size_t>(t.column("z:" + c.name))]));
    return m;
}

Vec fractions(const std::vector<float>& flows)
{
    double s = 0;
    for (float f : flows)
        s += f;
    Vec out;
    for (float f : flows)
        out.push_back(s > 0 ? f / s : 0.0);
    return out;
}

/// The checks of one answer with status 0 at (T, P): mass balance, equal fugacities when both
/// phases are present, and a stable phase (the liquid of a split, else the feed).
struct Checker
{
    const Mixture& m;
    bool pr;
    int answers = 0, failures = 0;

    void answer(const std::string& where,
                const std::vector<float>& V,
                const std::vector<float>& L,
                double T,
                double P,
                bool roundedT = false)
    {
        ++answers;
        double total = 0;
        for (std::size_t i = 0; i < m.feed.size(); ++i) {
            EXPECT_NEAR(V[i] + L[i], m.feed[i], 1e-5 * 100.0) << where << " balance " << i;
            total += V[i] + L[i];
        }
        double vt = 0, lt = 0;
        for (std::size_t i = 0; i < V.size(); ++i) {
            vt += V[i];
            lt += L[i];
        }
        const Vec z = fractions(m.feed);
        if (vt > 1e-6 * total && lt > 1e-6 * total) {
            const Vec x = fractions(L), y = fractions(V);
            EXPECT_LT(fugacityMismatch(x, y, T, P, pr, roundedT), 1e-6) << where;
            EXPECT_GT(tangentPlaneMinimum(x, T, P, pr, m.comps), -1e-6) << where << " liquid";
        } else {
            EXPECT_GT(tangentPlaneMinimum(z, T, P, pr, m.comps), -1e-6) << where << " one phase";
        }
    }

    /// A phase boundary found at X (T or P): the incipient phase K z has the fugacities of the
    /// feed and differs from it; the feed is stable there.
    void boundary(const std::string& where,
                  const std::vector<float>& K,
                  bool dew,
                  double T,
                  double P,
                  bool roundedT)
    {
        ++answers;
        const Vec z = fractions(m.feed);
        Vec w(z.size());
        double s = 0, dist = 0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            w[i] = dew ? z[i] / K[i] : z[i] * K[i];
            s += w[i];
        }
        for (std::size_t i = 0; i < z.size(); ++i) {
            w[i] /= s;
            dist += std::fabs(w[i] - z[i]);
        }
        EXPECT_NEAR(s, 1.0, 1e-4) << where << " sum of the incipient phase";
        EXPECT_GT(dist, 1e-4) << where << " trivial incipient phase";
        EXPECT_LT(fugacityMismatch(dew ? w : z, dew ? z : w, T, P, pr, roundedT), 1e-6) << where;
        EXPECT_GT(tangentPlaneMinimum(z, T, P, pr, m.comps), -1e-6) << where << " feed";
    }

    void failure(const std::string& where, short status, std::initializer_list<float> codes)
    {
        ++failures;
        EXPECT_TRUE(std::find(codes.begin(), codes.end(), uspec[0]) != codes.end())
            << where << " status " << status << " code " << uspec[0];
    }
};

class FlashGrid : public testing::TestWithParam<std::pair<const char*, bool>>
{
};

TEST_P(FlashGrid, EveryAnswerIsAnEquilibriumOrAReportedFailure)
{
    const auto [file, pr] = GetParam();
    const Mixture m = mixture(file);
    FlashJob job(m.comps, pr ? 9 : 3);
    Checker check {m, pr};
    const int n = static_cast<int>(m.feed.size());
    const double Ts[] = {150, 200, 250, 300, 350, 400, 450, 500, 550, 600};
    const double Ps[] = {0.1e6, 0.3e6, 1e6, 2e6, 3e6, 5e6, 7e6, 10e6, 15e6, 20e6, 25e6};
    auto fresh = [] {
        uspec[0] = 0.0f;
        uspec[1] = 0.0f;
    };

    for (double TK : Ts)
        for (double PPa : Ps) {
            const double T = TK * 1.8, P = PPa * PaToPsia;
            std::ostringstream where;
            where << file << " TP " << TK << " K " << PPa / 1e6 << " MPa";
            fresh();
            FlashOut o = runTp(m.feed, 10.0, T, P);
            if (o.status != 0) {
                EXPECT_EQ(o.status, 1) << where.str();
                check.failure(where.str(), o.status, {-690.0f});
                continue;
            }
            check.answer(where.str(), o.V, o.L, T, P);
            // The enthalpy-pressure flash at this state's enthalpy, from 20 K above, as a unit
            // calculates it (a unit number in uspec[1]: a failure stores the unit's error code).
            fresh();
            uspec[1] = 1.0f;
            std::vector<float> feed = m.feed, V(n), L(n), K(n), sp(200);
            float Vt, Lt, Tf, Hv, Hl, Ht, vf;
            const short st = hspflash(feed.data(), P, o.Ht, 0, T + 36.0, V.data(), L.data(), &Vt,
                                      &Lt, &Tf, &Hv, &Hl, &Ht, K.data(), &vf, sp.data());
            if (st == 0)
                check.answer(where.str() + " PH", V, L, Tf, P, true);
            else
                check.failure(where.str() + " PH", st, {-663.0f});
        }

    std::vector<float> V(n), L(n), K(n), sp(200);
    float Vt, Lt, X, Hv, Hl, Ht, dH;
    for (double PPa : Ps)
        for (double vf : {0.0, 0.5, 1.0}) {
            const double P = PPa * PaToPsia;
            std::ostringstream where;
            where << file << " vf " << vf << " at " << PPa / 1e6 << " MPa";
            fresh();
            std::vector<float> feed = m.feed;
            const short st = vpflash(feed.data(), vf, P, 10.0, 0.0, 0, V.data(), L.data(), &Vt, &Lt,
                                     &X, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
            if (st != 0) {
                check.failure(where.str(), st, {st == 2 ? 3008.0f : -692.0f});
                EXPECT_TRUE(st == 1 || st == 2) << where.str();
                continue;
            }
            // The boundaries are reported 0.002 R inside the phase.
            const double T = vf == 0.0 ? X + 0.002 : vf == 1.0 ? X - 0.002 : X;
            if (vf == 0.5)
                check.answer(where.str(), V, L, T, P, true);
            else
                check.boundary(where.str(), K, vf == 1.0, T, P, true);
        }
    for (double TK : Ts)
        for (double vf : {0.0, 1.0}) {
            const double T = TK * 1.8;
            std::ostringstream where;
            where << file << " vf " << vf << " at " << TK << " K";
            fresh();
            std::vector<float> feed = m.feed;
            const short st = vtflash(feed.data(), vf, T, 10.0, 0.0, 0, V.data(), L.data(), &Vt, &Lt,
                                     &X, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
            if (st != 0) {
                EXPECT_EQ(st, 1) << where.str();
                check.failure(where.str(), st, {-695.0f});
                continue;
            }
            check.boundary(where.str(), K, vf == 1.0, T, X, false);
        }
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    // The grid holds both kinds of answer.
    EXPECT_GT(check.answers, 40);
    EXPECT_GT(check.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Mixtures,
                         FlashGrid,
                         testing::Values(std::pair {"light4_SRK.tsv", false},
                                         std::pair {"light4_PR.tsv", true},
                                         std::pair {"natgas10n_SRK.tsv", false},
                                         std::pair {"natgas10n_PR.tsv", true},
                                         std::pair {"sour5_SRK.tsv", false},
                                         std::pair {"sour5_PR.tsv", true},
                                         std::pair {"flash_stress/c1c10_SRK.tsv", false},
                                         std::pair {"flash_stress/c1c10_PR.tsv", true}),
                         [](const auto& caseInfo) { return tableCaseName(caseInfo.param.first); });

} // namespace
