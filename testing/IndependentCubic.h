// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A small, separate Soave-Redlich-Kwong / Peng-Robinson calculation for tests: published
/// critical constants, the classic one-parameter mixing rules, fugacity coefficients, the
/// tangent-plane distance, a two-phase flash and a vapour over free water. It shares no code with
/// the engine, so that the engine's flashes are checked against it. SI units: K, Pa, J/mol.
///
/// Soave, Chem. Eng. Sci. 27 (1972) 1197; Peng and Robinson, Ind. Eng. Chem. Fundam. 15 (1976) 59;
/// Michelsen, Fluid Phase Equilib. 9 (1982) 1 (tangent-plane test); Rachford and Rice, J. Pet.
/// Technol. 4 (1952) 19; water: Wagner and Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387,
/// auxiliary equations (2.5) and (2.6) for the vapour pressure and saturated liquid density.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace tav::test::cubic {

constexpr double R = 8.314462618;
constexpr double PaPerPsia = 6894.757293168361;

struct Component
{
    double Tc; ///< K
    double Pc; ///< Pa
    double omega;
    double M; ///< g/mol
};

// Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed. (2001), App. A.
inline constexpr Component Nitrogen {126.20, 3.398e6, 0.037, 28.014};
inline constexpr Component Methane {190.56, 4.599e6, 0.011, 16.043};
inline constexpr Component Propane {369.83, 4.248e6, 0.152, 44.097};
inline constexpr Component Butane {425.12, 3.796e6, 0.200, 58.123};
inline constexpr Component Pentane {469.70, 3.370e6, 0.252, 72.150};
inline constexpr Component Hexane {507.60, 3.025e6, 0.301, 86.177};
inline constexpr Component Heptane {540.20, 2.740e6, 0.350, 100.204};
inline constexpr Component Decane {617.70, 2.110e6, 0.490, 142.285};
inline constexpr Component Water {647.14, 22.064e6, 0.344, 18.015};

using Vec = std::vector<double>;

/// Vapour pressure of water [Pa], Wagner and Pruss (2002) equation (2.5); below the triple point
/// the same curve, whose values there are negligible beside the pressures of a drum.
inline double waterVapourPressure(double T)
{
    const double Tc = 647.096, pc = 22.064e6;
    const double t = 1.0 - std::min(T, Tc) / Tc;
    const double s = -7.85951783 * t + 1.84408259 * std::pow(t, 1.5) - 11.7866497 * t * t * t +
                     22.6807411 * std::pow(t, 3.5) - 15.9618719 * std::pow(t, 4) +
                     1.80122502 * std::pow(t, 7.5);
    return pc * std::exp(Tc / T * s);
}

/// Molar volume of saturated liquid water [m3/mol], Wagner and Pruss (2002) equation (2.6).
inline double waterLiquidVolume(double T)
{
    const double Tc = 647.096, rc = 322.0;
    const double t = 1.0 - std::min(std::max(T, 273.16), Tc) / Tc;
    const double r = 1.0 + 1.99274064 * std::cbrt(t) + 1.09965342 * std::pow(t, 2.0 / 3.0) -
                     0.510839303 * std::pow(t, 5.0 / 3.0) - 1.75493479 * std::pow(t, 16.0 / 3.0) -
                     45.5170352 * std::pow(t, 43.0 / 3.0) - 6.74694450e5 * std::pow(t, 110.0 / 3.0);
    return 0.018015268 / (rc * r);
}

class Eos
{
public:
    Eos(std::vector<Component> c, std::vector<Vec> kij, bool pengRobinson)
        : m_c(std::move(c))
        , m_k(std::move(kij))
        , m_pr(pengRobinson)
    {}

    int size() const { return static_cast<int>(m_c.size()); }
    const Component& component(int i) const { return m_c[static_cast<std::size_t>(i)]; }

    /// The vapour pressure [Pa] of the first component alone at T [K] below its critical
    /// temperature: equal fugacities of the smallest and the largest root, by successive
    /// substitution from Wilson's estimate.
    double vapourPressure(double T) const
    {
        const Component& c = component(0);
        double P = c.Pc * std::pow(10.0, 7.0 / 3.0 * (1.0 + c.omega) * (1.0 - c.Tc / T));
        Vec x(size(), 0.0);
        x[0] = 1.0;
        for (int k = 0; k < 200; ++k) {
            Vec l, v;
            double Zl = 0.0, Zv = 0.0;
            lnphi(x, T, P, -1, l, Zl);
            lnphi(x, T, P, 1, v, Zv);
            P *= std::exp(l[0] - v[0]);
            if (std::abs(l[0] - v[0]) < 1e-12)
                break;
        }
        return P;
    }

    /// ln phi of x at (T, P); root 0: lower Gibbs energy, 1 largest Z, -1 smallest Z.
    void lnphi(const Vec& x, double T, double P, int root, Vec& out, double& Z) const
    {
        const int n = size();
        Vec b, sumA;
        double am = 0.0, bm = 0.0;
        mixture(x, T, b, sumA, am, bm);
        const double A = am * P / (R * R * T * T), B = bm * P / (R * T);
        // Z^3 + c2 Z^2 + c1 Z + c0 = 0
        const double c2 = m_pr ? -(1.0 - B) : -1.0;
        const double c1 = m_pr ? A - 3.0 * B * B - 2.0 * B : A - B - B * B;
        const double c0 = m_pr ? -(A * B - B * B - B * B * B) : -A * B;
        const Vec roots = cubicRoots(c2, c1, c0);
        auto term = [&](double z) {
            return m_pr ? std::log((z + (1.0 + std::sqrt(2.0)) * B) /
                                   (z + (1.0 - std::sqrt(2.0)) * B)) /
                              (2.0 * std::sqrt(2.0))
                        : std::log(1.0 + B / z);
        };
        auto gres = [&](double z) { return z - 1.0 - std::log(z - B) - A / B * term(z); };
        double best = std::numeric_limits<double>::quiet_NaN();
        for (double z : roots) {
            if (!(z > B))
                continue;
            if (std::isnan(best) || (root == 1 && z > best) || (root == -1 && z < best) ||
                (root == 0 && gres(z) < gres(best)))
                best = z;
        }
        Z = best;
        out.assign(n, 0.0);
        for (int i = 0; i < n; ++i)
            out[i] = b[i] / bm * (Z - 1.0) - std::log(Z - B) -
                     A / B * (2.0 * sumA[i] / am - b[i] / bm) * term(Z);
    }

    /// Mass density [kg/m3] of x at (T, P) on the root of lower Gibbs energy.
    double density(const Vec& x, double T, double P) const
    {
        Vec l;
        double Z = 0.0;
        lnphi(x, T, P, 0, l, Z);
        double M = 0.0;
        for (int i = 0; i < size(); ++i)
            M += x[i] * component(i).M;
        return P * M * 1e-3 / (Z * R * T);
    }

    /// Whether x at (T, P), on the root of lower Gibbs energy, is denser than the equation's own
    /// critical point (molar volume over covolume below Z_c / B_c: 3.847 for SRK, 3.951 for
    /// Peng-Robinson), the rule that names a single phase a liquid.
    bool denserThanCritical(const Vec& x, double T, double P) const
    {
        Vec b, sumA, l;
        double am = 0.0, bm = 0.0, Z = 0.0;
        mixture(x, T, b, sumA, am, bm);
        lnphi(x, T, P, 0, l, Z);
        const double critical = m_pr ? 0.30740 / 0.07780 : (1.0 / 3.0) / 0.08664;
        return Z * R * T / P / bm < critical;
    }

    /// Wilson's ln K.
    Vec wilson(double T, double P) const
    {
        Vec k(size());
        for (int i = 0; i < size(); ++i) {
            const Component& c = component(i);
            k[i] = std::log(c.Pc / P) + 5.373 * (1.0 + c.omega) * (1.0 - c.Tc / T);
        }
        return k;
    }

    /// The smallest tangent-plane distance of z over trials: Wilson both ways and each pure
    /// component; w receives the composition of the most negative stationary point.
    double stability(const Vec& z, double T, double P, Vec& w) const
    {
        const int n = size();
        Vec lz, d(n);
        double Z = 0.0;
        lnphi(z, T, P, 0, lz, Z);
        for (int i = 0; i < n; ++i)
            d[i] = z[i] > 0.0 ? std::log(z[i]) + lz[i] : -1e300;
        const Vec kw = wilson(T, P);
        std::vector<Vec> starts;
        Vec s1(n), s2(n);
        for (int i = 0; i < n; ++i) {
            s1[i] = z[i] * std::exp(kw[i]);
            s2[i] = z[i] * std::exp(-kw[i]);
        }
        starts.push_back(s1);
        starts.push_back(s2);
        for (int k = 0; k < n; ++k) {
            if (z[k] <= 0.0)
                continue;
            Vec s(n);
            for (int i = 0; i < n; ++i)
                s[i] = z[i] > 0.0 ? (i == k ? 0.999 : 0.001 * z[i]) : 0.0;
            starts.push_back(s);
        }
        double best = 1e300;
        for (Vec W : starts) {
            Vec lw;
            double tpd = 0.0;
            for (int it = 0; it < 3000; ++it) {
                double sw = 0.0;
                for (double v : W)
                    sw += v;
                Vec x(n);
                for (int i = 0; i < n; ++i)
                    x[i] = W[i] / sw;
                lnphi(x, T, P, 0, lw, Z);
                tpd = 0.0;
                double change = 0.0;
                for (int i = 0; i < n; ++i) {
                    if (z[i] <= 0.0)
                        continue;
                    tpd += x[i] * (std::log(x[i]) + lw[i] - d[i]);
                    const double nw = std::exp(d[i] - lw[i]);
                    change = std::max(change, std::fabs(std::log(nw / W[i])));
                    W[i] = nw;
                }
                if (change < 1e-12)
                    break;
            }
            if (tpd < best) {
                best = tpd;
                double sw = 0.0;
                for (double v : W)
                    sw += v;
                w.assign(n, 0.0);
                for (int i = 0; i < n; ++i)
                    w[i] = W[i] / sw;
            }
        }
        return best;
    }

    struct Split
    {
        bool twoPhase = false;
        double beta = 0.0; ///< phase fraction of y
        Vec x, y;
    };

    /// Two-phase flash: stability of z, then successive substitution from the trial phase. y is
    /// the lighter phase (by mass density).
    Split flash(const Vec& z, double T, double P) const
    {
        const int n = size();
        Split s;
        Vec w;
        if (stability(z, T, P, w) > -1e-9)
            return s;
        Vec K(n);
        for (int i = 0; i < n; ++i)
            K[i] = z[i] > 0.0 ? std::max(w[i], 1e-300) / z[i] : 1.0;
        Vec lx, ly;
        double Zx = 0.0, Zy = 0.0, beta = 0.5;
        Vec x(n), y(n);
        for (int it = 0; it < 20000; ++it) {
            beta = rachfordRice(z, K);
            for (int i = 0; i < n; ++i) {
                x[i] = z[i] / (1.0 + beta * (K[i] - 1.0));
                y[i] = K[i] * x[i];
            }
            normalise(x);
            normalise(y);
            lnphi(x, T, P, 0, lx, Zx);
            lnphi(y, T, P, 0, ly, Zy);
            double change = 0.0;
            for (int i = 0; i < n; ++i) {
                const double k = std::exp(lx[i] - ly[i]);
                if (z[i] > 0.0)
                    change = std::max(change, std::fabs(std::log(k / K[i])));
                K[i] = k;
            }
            if (change < 1e-12)
                break;
        }
        s.twoPhase = beta > 0.0 && beta < 1.0;
        s.beta = beta;
        s.x = x;
        s.y = y;
        if (density(y, T, P) > density(x, T, P)) {
            std::swap(s.x, s.y);
            s.beta = 1.0 - beta;
        }
        return s;
    }

    /// Vapour over free water (index iw; the hydrocarbon liquid holds no water): fractions of
    /// the feed in the vapour (bV), the hydrocarbon liquid (bL) and the free water (bW), and the
    /// vapour y. Pure liquid water's fugacity: vapour pressure, the fugacity coefficient of the
    /// saturated vapour (this equation of state) and the Poynting factor.
    struct FreeWater
    {
        double bV = 0.0, bL = 0.0, bW = 0.0;
        Vec x, y;
    };
    FreeWater freeWater(const Vec& z, int iw, double T, double P) const
    {
        const int n = size();
        const double ps = waterVapourPressure(T);
        Vec pure(n, 0.0), lp;
        pure[iw] = 1.0;
        double Z = 0.0;
        lnphi(pure, T, ps, 1, lp, Z);
        const double f0 =
            ps * std::exp(lp[iw]) * std::exp(waterLiquidVolume(T) * (P - ps) / (R * T));
        Vec K(n);
        const Vec kw = wilson(T, P);
        for (int i = 0; i < n; ++i)
            K[i] = std::exp(kw[i]);
        double phiW = 1.0;
        FreeWater r;
        Vec x(n), y(n), lx, ly;
        for (int it = 0; it < 20000; ++it) {
            const double Yw = std::min(f0 / (phiW * P), 1.0 - 1e-12);
            // Saturated: water at Yw in the vapour, the dry part split on K / (1 - Yw).
            Vec zd(n, 0.0), Kd(n, 1.0);
            for (int i = 0; i < n; ++i)
                if (i != iw) {
                    zd[i] = z[i] / (1.0 - z[iw]);
                    Kd[i] = K[i] / (1.0 - Yw);
                }
            const double psi = std::clamp(rachfordRice(zd, Kd), 0.0, 1.0);
            r.bV = psi * (1.0 - z[iw]) / (1.0 - Yw);
            r.bW = z[iw] - r.bV * Yw;
            r.bL = (1.0 - psi) * (1.0 - z[iw]);
            if (r.bW >= 0.0) {
                for (int i = 0; i < n; ++i) {
                    x[i] = i == iw ? 0.0 : zd[i] / (1.0 + psi * (Kd[i] - 1.0));
                    y[i] = i == iw ? 0.0 : Kd[i] * x[i];
                }
                normalise(x);
                normalise(y);
                for (int i = 0; i < n; ++i)
                    y[i] = i == iw ? Yw : y[i] * (1.0 - Yw);
            } else {
                // Undersaturated: all the water in the vapour.
                Vec Kw = K;
                Kw[iw] = 1e12;
                const double v = std::clamp(rachfordRice(z, Kw), 0.0, 1.0);
                r.bV = v;
                r.bL = 1.0 - v;
                r.bW = 0.0;
                for (int i = 0; i < n; ++i) {
                    x[i] = i == iw ? 0.0 : z[i] / (1.0 + v * (Kw[i] - 1.0));
                    y[i] = i == iw ? z[iw] / v : Kw[i] * z[i] / (1.0 + v * (Kw[i] - 1.0));
                }
                normalise(x);
                normalise(y);
            }
            lnphi(x, T, P, 0, lx, Z);
            lnphi(y, T, P, 0, ly, Z);
            double change = 0.0;
            for (int i = 0; i < n; ++i) {
                if (i == iw)
                    continue;
                const double k = std::exp(lx[i] - ly[i]);
                change = std::max(change, std::fabs(std::log(k / K[i])));
                K[i] = k;
            }
            change = std::max(change, std::fabs(std::log(std::exp(ly[iw]) / phiW)));
            phiW = std::exp(ly[iw]);
            if (change < 1e-12)
                break;
        }
        r.x = x;
        r.y = y;
        return r;
    }

    static void normalise(Vec& v)
    {
        double s = 0.0;
        for (double e : v)
            s += e;
        for (double& e : v)
            e /= s;
    }

    /// Vapour fraction from Rachford-Rice by bisection; 0 or 1 when the feed lies outside.
    static double rachfordRice(const Vec& z, const Vec& K)
    {
        auto f = [&](double v) {
            double s = 0.0;
            for (std::size_t i = 0; i < z.size(); ++i)
                s += z[i] * (K[i] - 1.0) / (1.0 + v * (K[i] - 1.0));
            return s;
        };
        if (f(0.0) <= 0.0)
            return 0.0;
        if (f(1.0) >= 0.0)
            return 1.0;
        double lo = 0.0, hi = 1.0;
        for (int it = 0; it < 200; ++it) {
            const double m = 0.5 * (lo + hi);
            (f(m) > 0.0 ? lo : hi) = m;
        }
        return 0.5 * (lo + hi);
    }

    /// Pressure [Pa] of x at T and molar volume v [m3/mol], and its ln fugacities [ln Pa].
    double atVolume(const Vec& x, double T, double v, Vec& lnf) const
    {
        const int n = size();
        Vec b, sumA;
        double am = 0.0, bm = 0.0;
        mixture(x, T, b, sumA, am, bm);
        const double u = m_pr ? 2.0 * bm : bm, w = m_pr ? -bm * bm : 0.0;
        const double P = R * T / (v - bm) - am / (v * v + u * v + w);
        const double Z = P * v / (R * T), A = am * P / (R * R * T * T), B = bm * P / (R * T);
        const double term =
            m_pr ? std::log((Z + (1.0 + std::sqrt(2.0)) * B) / (Z + (1.0 - std::sqrt(2.0)) * B)) /
                       (2.0 * std::sqrt(2.0))
                 : std::log(1.0 + B / Z);
        lnf.assign(n, 0.0);
        for (int i = 0; i < n; ++i)
            lnf[i] = std::log(std::max(x[i], 1e-300) * P) + b[i] / bm * (Z - 1.0) -
                     std::log(Z - B) - A / B * (2.0 * sumA[i] / am - b[i] / bm) * term;
        return P;
    }

    /// The split of a binary z at pressure P [Pa] with the fraction beta of its moles in the
    /// lighter phase y, near the first component's critical point, where substitution falls
    /// into the trivial solution: Newton's method on the temperature, both compositions and both
    /// molar volumes (equal pressures and fugacities, the lever rule), started at Tguess [K] from
    /// volumes a fifth below and a quarter above the first component's critical volume (PR: Zc
    /// 0.3074; SRK: 1/3). twoPhase is false where it ends on one phase or does not converge.
    Split binaryAtFraction(const Vec& z, double P, double beta, double Tguess, double& T) const
    {
        const Component& c0 = component(0);
        const double vc = (m_pr ? 0.3074 : 1.0 / 3.0) * R * c0.Tc / c0.Pc;
        std::array<double, 5> u {Tguess, 1.0 - 0.8 * z[1], std::log(0.8 * vc), 1.0 - 1.2 * z[1],
                                 std::log(1.25 * vc)};
        auto residual = [&](const std::array<double, 5>& s) {
            Vec fl, fv;
            const Vec x {s[1], 1.0 - s[1]}, y {s[3], 1.0 - s[3]};
            const double pl = atVolume(x, s[0], std::exp(s[2]), fl);
            const double pv = atVolume(y, s[0], std::exp(s[4]), fv);
            return std::array<double, 5> {
                pl / P - 1.0, pv / P - 1.0, fl[0] - fv[0], fl[1] - fv[1],
                ((1.0 - beta) * (1.0 - s[1]) + beta * (1.0 - s[3])) / z[1] - 1.0};
        };
        Split s;
        for (int it = 0; it < 100; ++it) {
            const std::array<double, 5> f = residual(u);
            double norm = 0.0;
            for (double e : f)
                norm = std::max(norm, std::fabs(e));
            if (!std::isfinite(norm))
                return s;
            if (norm < 1e-12) {
                s.twoPhase = std::fabs(u[1] - u[3]) > 1e-3 * z[1] && std::fabs(u[2] - u[4]) > 1e-3;
                break;
            }
            // [J | -f], by columns of forward differences, solved by Gauss-Jordan elimination.
            std::array<std::array<double, 6>, 5> J {};
            for (int j = 0; j < 5; ++j) {
                std::array<double, 5> t = u;
                const double h = 1e-7 * std::max(std::fabs(u[std::size_t(j)]), 1e-3);
                t[std::size_t(j)] += h;
                const std::array<double, 5> g = residual(t);
                for (int k = 0; k < 5; ++k)
                    J[std::size_t(k)][std::size_t(j)] = (g[std::size_t(k)] - f[std::size_t(k)]) / h;
            }
            for (int k = 0; k < 5; ++k)
                J[std::size_t(k)][5] = -f[std::size_t(k)];
            for (std::size_t p = 0; p < 5; ++p) {
                std::size_t m = p;
                for (std::size_t r = p + 1; r < 5; ++r)
                    if (std::fabs(J[r][p]) > std::fabs(J[m][p]))
                        m = r;
                std::swap(J[p], J[m]);
                for (std::size_t r = 0; r < 5; ++r)
                    if (r != p) {
                        const double q = J[r][p] / J[p][p];
                        for (std::size_t k = 0; k < 6; ++k)
                            J[r][k] -= q * J[p][k];
                    }
            }
            for (std::size_t k = 0; k < 5; ++k)
                u[k] += J[k][5] / J[k][k];
        }
        T = u[0];
        s.beta = beta;
        s.x = {u[1], 1.0 - u[1]};
        s.y = {u[3], 1.0 - u[3]};
        return s;
    }

    /// The residual enthalpy [J/mol] and entropy [J/(mol K)] of x at (T, P) on the root of lower
    /// Gibbs energy, against the ideal gas at the same T and P, and its Z: with I = ln[(Z + (1 +
    /// sqrt 2) B) / (Z + (1 - sqrt 2) B)] / (2 sqrt 2 b) (PR) or ln(1 + B / Z) / b (SRK),
    /// H_dep = R T (Z - 1) + (T da/dT - a) I and S_dep = R ln(Z - B) + da/dT I, where
    /// d sqrt(a_i)/dT = -sqrt(a_ci) m_i / (2 sqrt(T Tc_i)).
    void
    departure(const Vec& x, double T, double P, double& H, double& S, double& Z, int root = 0) const
    {
        const int n = size();
        Vec b, sumA, l;
        double am = 0.0, bm = 0.0;
        mixture(x, T, b, sumA, am, bm);
        lnphi(x, T, P, root, l, Z);
        const double oa = m_pr ? 0.45724 : 0.42748;
        Vec sa(n), dsa(n);
        for (int i = 0; i < n; ++i) {
            const Component& c = component(i);
            const double w = c.omega;
            const double m =
                m_pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.480 + 1.574 * w - 0.176 * w * w;
            const double root = std::sqrt(oa * R * R * c.Tc * c.Tc / c.Pc);
            sa[i] = root * (1.0 + m * (1.0 - std::sqrt(T / c.Tc)));
            dsa[i] = -root * m / (2.0 * std::sqrt(T * c.Tc));
        }
        double da = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                da += x[i] * x[j] * (1.0 - m_k[i][j]) * (dsa[i] * sa[j] + sa[i] * dsa[j]);
        const double B = bm * P / (R * T);
        const double I =
            m_pr ? std::log((Z + (1.0 + std::sqrt(2.0)) * B) / (Z + (1.0 - std::sqrt(2.0)) * B)) /
                       (2.0 * std::sqrt(2.0) * bm)
                 : std::log(1.0 + B / Z) / bm;
        H = R * T * (Z - 1.0) + (T * da - am) * I;
        S = R * std::log(Z - B) + da * I;
    }

    /// The end of the isentrope of x from (T1, P1) at P2: its temperature [K] and the rise of
    /// enthalpy [J/mol] on the way, with cpIdeal(T) the ideal-gas heat capacity of x [J/(mol K)]
    /// (Simpson's rule over 200 steps for its integrals); the temperature by bisection between
    /// T1 - 100 K and T1 + 300 K.
    struct Isentrope
    {
        double T2 = 0.0, dH = 0.0;
    };
    Isentrope isentrope(const Vec& x,
                        const std::function<double(double)>& cpIdeal,
                        double T1,
                        double P1,
                        double P2) const
    {
        // Enthalpy and entropy from the ideal gas at (T1, P1).
        const auto state = [&](double T, double P, double& h, double& s) {
            constexpr int Steps = 200;
            const double step = (T - T1) / Steps;
            double ih = 0.0, is = 0.0;
            for (int k = 0; k <= Steps; ++k) {
                const double t = T1 + k * step;
                const double w = k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0;
                ih += w * cpIdeal(t);
                is += w * cpIdeal(t) / t;
            }
            double Hd = 0.0, Sd = 0.0, Z = 0.0;
            departure(x, T, P, Hd, Sd, Z);
            h = ih * step / 3.0 + Hd;
            s = is * step / 3.0 - R * std::log(P / P1) + Sd;
        };
        double h1 = 0.0, s1 = 0.0, h = 0.0, s = 0.0;
        state(T1, P1, h1, s1);
        double lo = T1 - 100.0, hi = T1 + 300.0;
        for (int it = 0; it < 100; ++it) {
            const double mid = 0.5 * (lo + hi);
            state(mid, P2, h, s);
            (s < s1 ? lo : hi) = mid;
        }
        Isentrope e;
        e.T2 = 0.5 * (lo + hi);
        state(e.T2, P2, h, s);
        e.dH = h - h1;
        return e;
    }

private:
    /// Each component's b and sum_j x_j sqrt(a_i a_j) (1 - k_ij), and the mixture's a and b.
    void mixture(const Vec& x, double T, Vec& b, Vec& sumA, double& am, double& bm) const
    {
        const int n = size();
        const double oa = m_pr ? 0.45724 : 0.42748, ob = m_pr ? 0.07780 : 0.08664;
        Vec sa(n);
        b.assign(n, 0.0);
        for (int i = 0; i < n; ++i) {
            const Component& c = component(i);
            const double w = c.omega;
            const double m =
                m_pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.480 + 1.574 * w - 0.176 * w * w;
            const double al = std::pow(1.0 + m * (1.0 - std::sqrt(T / c.Tc)), 2);
            sa[i] = std::sqrt(oa * R * R * c.Tc * c.Tc / c.Pc * al);
            b[i] = ob * R * c.Tc / c.Pc;
        }
        am = 0.0;
        bm = 0.0;
        sumA.assign(n, 0.0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                sumA[i] += x[j] * sa[i] * sa[j] * (1.0 - m_k[i][j]);
            am += x[i] * sumA[i];
            bm += x[i] * b[i];
        }
    }

    static Vec cubicRoots(double c2, double c1, double c0)
    {
        const double p = c1 - c2 * c2 / 3.0;
        const double q = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
        const double disc = q * q / 4.0 + p * p * p / 27.0;
        Vec r;
        if (disc > 0.0) {
            const double s = std::sqrt(disc);
            r.push_back(std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) - c2 / 3.0);
        } else {
            const double m = 2.0 * std::sqrt(-p / 3.0);
            const double th = std::acos(std::clamp(3.0 * q / (p * m), -1.0, 1.0)) / 3.0;
            for (int k = 0; k < 3; ++k)
                r.push_back(m * std::cos(th - 2.0 * M_PI * k / 3.0) - c2 / 3.0);
        }
        for (double& z : r)
            for (int it = 0; it < 50; ++it) {
                const double f = ((z + c2) * z + c1) * z + c0;
                const double d = (3.0 * z + 2.0 * c2) * z + c1;
                if (d == 0.0)
                    break;
                z -= f / d;
            }
        return r;
    }

    std::vector<Component> m_c;
    std::vector<Vec> m_k;
    bool m_pr;
};

} // namespace tav::test::cubic
