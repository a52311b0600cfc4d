// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SPEAD equation of state: mixing rule, association term, density search, fugacity
/// coefficients, and the K-value and compressibility entries.
#include "engine/thermo/Spead.h"

#include "engine/EngUnits.h"
#include "engine/idnames.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/EosParams.h"

#include <cmath>
#include <exception>

// Computes compressibility, ln phi and K-values from a perturbation expansion in 1/T plus a
// hydrogen-bonding term, with the packing fraction eta as the working variable. The entry
// functions convert units and normalise the flows, then build one SPEAD_K per call, which searches
// for the eta that reproduces the pressure. Every trial eta goes through CRegularSolutionMix for
// the reference and dispersion terms and through Wertheim for the bonding term. ln phi is
// evaluated at the final eta, and K is the ratio of the liquid to the vapour fugacity coefficient.
// The component records and pair matrices are read from shared job data throughout the evaluation,
// so they must not change during a call.
double A2Const = 500.0;
// With A2Const this forms the damping denominator D = 1 + A2Const eta^A2Fac of the second-order
// term. At eta = 0.4 the defaults give 1 + 500 * 0.0256 = 13.8. Both are mutable globals, so a new
// value acts on the next evaluation of every mixture.
double A2Fac = 4.0;

namespace {

constexpr double Avogadro = 602.22; // nm3 per molecule to cm3/mol
// In J/(mol K), which is the same number in MPa cm3/(mol K). That is why the density search
// divides a pressure in bar by 10 before using it.
constexpr double Rj = 8.31434;

// A component without a record gets one shared default record instead of a null dereference. It is
// static so that the returned reference stays valid after the call.
const SPEAD_PPD& record(int i)
{
    static const SPEAD_PPD none {};
    return SpeadData[i] ? *SpeadData[i] : none;
}

// Reads a row-by-row n x n matrix. A null matrix counts as zero interaction, so callers need no
// check of their own.
double matrix(const float* m, int n, int i, int j)
{
    return m ? m[i * n + j] : 0.0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Mixing rule.

int CSpeadMixRule::Initialize(int count, const double* a, const double* b, const int* n)
{
    // Must run before GetSpeadData, which writes into these arrays by index and does not resize
    // them. A negative count gives empty arrays.
    m_count = count;
    const auto size = static_cast<size_t>(count > 0 ? count : 0);
    try {
        m_further.assign(a, a + size);
        m_b.assign(b, b + size);
        m_groups.assign(n, n + size);
        for (auto* m : {&m_kA, &m_kAt, &m_kB, &m_kBt, &m_kC, &m_kCt})
            m->assign(size * size, 0.0);
    } catch (const std::bad_alloc&) {
        // The exception changes type here, from std::bad_alloc to a string literal. A handler has
        // to catch const char* or use catch (...), as the entries below do.
        throw "Memory Allocation Error";
    }
    return 0;
}

/// Per-component reference, first- and second-order functions at one packing fraction.
struct CRegularSolutionMix::Pure
{
    double b = 0, Ar = 0, Zr = 0, A1 = 0, dA1 = 0, A2 = 0, dA2 = 0;
};

// Zr, dA1 and dA2 are eta times the eta-derivative of Ar, A1 and A2, not plain derivatives. In
// that form they are the contributions to Z and add up without further factors. A change to one
// function of a pair needs the matching change in the other, or Z and ln phi stop agreeing.
void CRegularSolutionMix::pureFunctions(double eta, std::vector<Pure>& p) const
{
    const int n = m_count;
    p.assign(static_cast<size_t>(n), Pure {});
    const double s = 1.0 - eta;
    for (int i = 0; i < n; ++i) {
        const SPEAD_PPD& r = record(i);
        Pure& f = p[static_cast<size_t>(i)];
        f.b = r.bvol;
        const double V = r.c1 + 3.0, W = r.c2 - 3.0, X = r.c3 + 1.0;
        // With c1 = 1, c2 = 1 and c3 = -1 this gives V = 4, W = -2, X = 0, the Carnahan-Starling
        // form (4 eta - 2 eta^2) / (1 - eta)^3.
        f.Zr = (V * eta + W * eta * eta + X * eta * eta * eta) / (s * s * s);
        // The integral of Zr / eta from 0 to eta. The last constant makes Ar vanish at eta = 0, as
        // a residual property must.
        f.Ar = (V + W + X) / (2.0 * s * s) - (2.0 * X + W) / s - X * std::log(s) -
               (V - W - 3.0 * X) / 2.0;
        const double* a = r.alpha;
        f.A1 = eta * (a[0] + eta * (a[1] + eta * (a[2] + eta * a[3])));
        f.dA1 = eta * (a[0] + eta * (2.0 * a[1] + eta * (3.0 * a[2] + eta * 4.0 * a[3])));
        const double* be = r.beta;
        const double D = 1.0 + A2Const * std::pow(eta, A2Fac);
        const double poly = eta * (be[0] + eta * (be[1] + eta * (be[2] + eta * be[3])));
        const double dpoly = be[0] + eta * (2.0 * be[1] + eta * (3.0 * be[2] + eta * 4.0 * be[3]));
        f.A2 = poly / D;
        // Quotient rule on poly / D, multiplied by eta. The second product is eta-free only in its
        // constants: D' = A2Fac A2Const eta^(A2Fac - 1).
        f.dA2 = eta * (dpoly * D - A2Fac * A2Const * std::pow(eta, A2Fac - 1.0) * poly) / (D * D);
    }
}

/// Interaction coefficient of the pair with its larger index first; M(i,i) (1 + eta) on the
/// diagonal.
double CRegularSolutionMix::k(
    const std::vector<double>& m, const std::vector<double>& mt, int i, int j, double eta) const
{
    // Puts the pair in lower-triangle order, so that (i,j) and (j,i) give the same coefficient.
    // For n = 3 the pair (0,2) reads element 6 of the matrix as the constant part and element 2,
    // through the transposed copy, as the factor of eta.
    if (i < j)
        std::swap(i, j);
    const size_t ij = static_cast<size_t>(i * m_count + j);
    return i == j ? m[ij] * (1.0 + eta) : m[ij] + eta * mt[ij];
}

// The eta-derivative of k(). Off the diagonal that is the transposed element; on the diagonal
// M(i,i) (1 + eta) has the slope M(i,i). The transposed matrix comes first in the argument list
// here, the reverse of k().
double CRegularSolutionMix::slope(const std::vector<double>& mt,
                                  const std::vector<double>& m,
                                  int i,
                                  int j) const
{
    if (i < j)
        std::swap(i, j);
    const size_t ij = static_cast<size_t>(i * m_count + j);
    return i == j ? m[ij] : mt[ij];
}

// Sums the pair terms over the composition and divides by L = sum x b. refVec[0] returns the
// reference part of Z - 1 and refVec[1] the reference Helmholtz energy. A1 and A2 are the first-
// and second-order energies, A3 and A4 their contributions to Z. None of them contains the
// temperature: the caller divides by T and T^2.
int CRegularSolutionMix::GetSpeadData(double eta,
                                      double,
                                      const double* x,
                                      double& A1,
                                      double& A2,
                                      double& A3,
                                      double& A4,
                                      double,
                                      double* refVec,
                                      std::vector<double>& work,
                                      int)
{
    const int n = m_count;
    for (int i = 0; i < n; ++i) {
        m_b[static_cast<size_t>(i)] = record(i).bvol;
        m_further[static_cast<size_t>(i)] = record(i).further;
        m_groups[static_cast<size_t>(i)] = record(i).nEntries;
        for (int j = 0; j < n; ++j) {
            const size_t ij = static_cast<size_t>(i * n + j);
            // Each matrix is stored twice, as it stands and transposed, because its lower triangle
            // holds the constant part of a pair coefficient and its upper triangle the part
            // proportional to eta.
            m_kA[ij] = matrix(para, n, i, j);
            m_kAt[ij] = matrix(para, n, j, i);
            m_kB[ij] = matrix(parb, n, i, j);
            m_kBt[ij] = matrix(parb, n, j, i);
            m_kC[ij] = matrix(parc, n, i, j);
            m_kCt[ij] = matrix(parc, n, j, i);
        }
    }
    std::vector<Pure> p;
    pureFunctions(eta, p);
    double L = 0.0;
    for (int i = 0; i < n; ++i)
        L += x[i] * p[static_cast<size_t>(i)].b;
    double ref1 = 0, ref0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    work.assign(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const Pure& pi = p[static_cast<size_t>(i)];
        for (int j = 0; j <= i; ++j) {
            const Pure& pj = p[static_cast<size_t>(j)];
            // The loop visits each unordered pair once, so unlike pairs count twice. At x = 0.5,
            // 0.5 the weights are 0.25, 0.5 and 0.25, which add up to 1.
            const double w = (i == j ? 1.0 : 2.0) * x[i] * x[j];
            const double kA = k(m_kA, m_kAt, i, j, eta), kB = k(m_kB, m_kBt, i, j, eta),
                         kC = k(m_kC, m_kCt, i, j, eta);
            const double sA = slope(m_kAt, m_kA, i, j), sC = slope(m_kCt, m_kC, i, j);
            const double bb = std::sqrt(pi.b * pj.b);
            const double rr = std::sqrt(pi.Ar * pj.Ar);
            const double a11 = std::sqrt(pi.A1 * pj.A1), a22 = std::sqrt(pi.A2 * pj.A2);
            double t1, t0, tA1, tA3, tA2, tA4;
            if (i == j) {
                t1 = pi.b * pi.Ar * (1.0 - kA);
                // Product rule: the coefficient kA itself depends on eta, so its slope adds the
                // second term.
                t0 = pi.b * pi.Zr * (1.0 - kA) - eta * sA * pi.b * pi.Ar;
                tA1 = pi.b * pi.A1 * (1.0 - kB);
                tA3 = a11 > 0.0 ? -(1.0 - kB) * pi.b * pi.A1 * pi.dA1 / a11 : 0.0;
                tA2 = -pi.b * std::fabs(pi.A2) * (1.0 - kC);
                tA4 = eta * sC * pi.b * a22 + pi.b * (1.0 - kC) * pi.dA2;
            } else {
                t1 = bb * rr * (1.0 - kA);
                // The geometric mean is differentiated as sqrt(Ar_i Ar_j), which divides by the
                // mean itself. The guard returns 0 where the mean vanishes, as it does at eta = 0.
                t0 = rr > 0.0 ? (1.0 - kA) * bb / rr * (pi.Ar * pj.Zr + pj.Ar * pi.Zr) / 2.0 -
                                    eta * sA * bb * rr
                              : 0.0;
                // The square root of a product loses the sign of its factors. The leading minus
                // restores the negative sign of an attractive energy; the second-order term below
                // does the same.
                tA1 = -bb * a11 * (1.0 - kB);
                tA3 = a11 > 0.0 ? -(1.0 - kB) * bb * (pi.A1 * pj.dA1 + pj.A1 * pi.dA1) / (2.0 * a11)
                                : 0.0;
                tA2 = -bb * a22 * (1.0 - kC);
                tA4 = a22 > 0.0 ? eta * sC * bb * a22 + bb * (1.0 - kC) *
                                                            (std::sqrt(pj.A2 / pi.A2) * pi.dA2 +
                                                             std::sqrt(pi.A2 / pj.A2) * pj.dA2) /
                                                            2.0
                                : 0.0;
            }
            ref1 += w * t1;
            ref0 += w * t0;
            a1 += w * tA1;
            a3 += w * tA3;
            a2 += w * tA2;
            a4 += w * tA4;
            work[static_cast<size_t>(i)] += w * t1;
        }
    }
    // Dividing by L makes a pure component come back as its own functions: one component with zero
    // coefficients has L = b and refVec[1] = b Ar / b = Ar. A composition without volume returns
    // zeros.
    refVec[0] = L > 0.0 ? ref0 / L : 0.0;
    refVec[1] = L > 0.0 ? ref1 / L : 0.0;
    refVec[2] = 0.0;
    A1 = L > 0.0 ? a1 / L : 0.0;
    A2 = L > 0.0 ? a2 / L : 0.0;
    A3 = L > 0.0 ? a3 / L : 0.0;
    A4 = L > 0.0 ? a4 / L : 0.0;
    return 0;
}

// Residual chemical potentials over RT at constant temperature and volume, from differentiating
// the mole-number form of the pair sums. Dv, Ev and Fv come from the explicit mole numbers; Cv, Gv
// and Hv carry the change of L and of eta with the amount of component v. The bonding part and -ln
// Z are added by SPEAD_K::ChemPoCalcTpt.
int CRegularSolutionMix::ChemPoCalcTpt(double* mu,
                                       double eta,
                                       double T,
                                       const double* x,
                                       double bmix,
                                       double* refVec,
                                       std::vector<double>& work,
                                       int n4)
{
    double A1 = 0, A2 = 0, A3 = 0, A4 = 0;
    GetSpeadData(eta, T, x, A1, A2, A3, A4, bmix, refVec, work, n4);
    const int n = m_count;
    std::vector<Pure> p;
    pureFunctions(eta, p);
    double L = 0.0;
    for (int i = 0; i < n; ++i)
        L += x[i] * p[static_cast<size_t>(i)].b;
    const double Aref = refVec[1];
    // k'(v,p) = M(v,p) + eta M(p,v) for the ordered pair.
    auto kp = [&](const std::vector<double>& m, const std::vector<double>& mt, int v, int q) {
        const size_t vq = static_cast<size_t>(v * n + q);
        return m[vq] + eta * mt[vq];
    };
    for (int v = 0; v < n; ++v) {
        const Pure& pv = p[static_cast<size_t>(v)];
        double Dv = 0, Ev = 0, Fv = 0;
        for (int q = 0; q < n; ++q) {
            const Pure& pq = p[static_cast<size_t>(q)];
            const double bb = std::sqrt(pv.b * pq.b);
            Dv += x[q] * bb * std::sqrt(pv.Ar * pq.Ar) * (1.0 - kp(m_kA, m_kAt, v, q));
            Ev += x[q] * (-bb * std::sqrt(pv.A1 * pq.A1)) * (1.0 - kp(m_kB, m_kBt, v, q));
            Fv += x[q] * (-bb * std::sqrt(pv.A2 * pq.A2)) * (1.0 - kp(m_kC, m_kCt, v, q));
        }
        Dv /= L;
        Ev /= L;
        Fv /= L;
        // f1 weights the energy and f2 its eta-derivative, since adding component v raises eta in
        // proportion to b_v. Together they make 1 / L. For a pure component L = b, so f1 = 0 and
        // f2 = 1 / b.
        const double f1 = (L - pv.b) / (L * L), f2 = pv.b / (L * L);
        double Cv = 0, Gv = 0, Hv = 0;
        for (int i = 0; i < n; ++i) {
            const Pure& pi = p[static_cast<size_t>(i)];
            for (int j = 0; j <= i; ++j) {
                const Pure& pj = p[static_cast<size_t>(j)];
                const double w = (i == j ? 1.0 : 2.0) * x[i] * x[j];
                const double kA = k(m_kA, m_kAt, i, j, eta), kB = k(m_kB, m_kBt, i, j, eta),
                             kC = k(m_kC, m_kCt, i, j, eta);
                if (i == j) {
                    Cv += w * (1.0 - kA) * (pi.b * pi.Ar * f1 + pi.b * pi.Zr * f2);
                    Gv += w * (1.0 - kB) * (pi.b * pi.A1 * f1 + pi.b * pi.dA1 * f2);
                    Hv += w * (1.0 - kC) * (pi.b * pi.A2 * f1 + pi.b * pi.dA2 * f2);
                    continue;
                }
                const double bb = std::sqrt(pi.b * pj.b);
                const double rr = std::sqrt(pi.Ar * pj.Ar), a11 = std::sqrt(pi.A1 * pj.A1),
                             a22 = std::sqrt(pi.A2 * pj.A2);
                Cv += w * (1.0 - kA) *
                      (bb * rr * f1 +
                       (rr > 0.0 ? bb / rr * (pi.Ar * pj.Zr + pj.Ar * pi.Zr) * f2 / 2.0 : 0.0));
                Gv += w * (1.0 - kB) *
                      (-bb * a11 * f1 -
                       (a11 > 0.0 ? bb / a11 * (pi.A1 * pj.dA1 + pj.A1 * pi.dA1) * f2 / 2.0 : 0.0));
                Hv += w * (1.0 - kC) *
                      (-bb * a22 * f1 -
                       (a22 > 0.0 ? bb / a22 * (pi.A2 * pj.dA2 + pj.A2 * pi.dA2) * f2 / 2.0 : 0.0));
            }
        }
        // The 2 comes from v standing on either side of a pair. Check for a pure component with
        // zero coefficients: Dv = Ar and Cv = Zr, so the reference part is -Ar + 2 Ar + Zr = Ar +
        // Zr, the residual Helmholtz energy plus Z - 1.
        mu[v] = -Aref + 2.0 * Dv + Cv + (-A1 + 2.0 * Ev + Gv) / T + (-A2 + 2.0 * Fv + Hv) / (T * T);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Evaluation object.

SPEAD_K::SPEAD_K(int n)
    : nc(n)
{
    const auto size = static_cast<size_t>(n > 0 ? n : 0);
    // m_a, m_b and m_n just give Initialize arrays of the right length. Their zeros do no harm,
    // because GetSpeadData overwrites the mixture's copies from the component records.
    m_scratch.assign(size, 0.0);
    m_a.assign(size, 0.0);
    m_b.assign(size, 0.0);
    m_n.assign(size, 0);
    for (auto* v : {&m_nD, &m_nA, &m_nG, &m_eps, &m_kappa, &m_bv})
        v->assign(size, 0.0);
    for (int i = 0; i < n; ++i) {
        const SPEAD_PPD& r = record(i);
        const size_t ui = static_cast<size_t>(i);
        m_nD[ui] = r.donors;
        m_nA[ui] = r.acceptors;
        m_nG[ui] = r.hbGroups;
        m_eps[ui] = r.bondEnergy;
        m_kappa[ui] = r.bondVolume;
        m_bv[ui] = r.bvol;
    }
}

// Density in mol/cm3, contact value g of the hard-sphere distribution function, C = 1 + eta dln
// g/deta and the bonding strengths of the pairs. At eta = 0.4, g = 0.8 / 0.216 = 3.70 and C = 1 +
// 0.4 (5 - 0.625) = 2.75. C must follow any change of g, since the pressure and fugacity terms use
// it as the derivative.
void SPEAD_K::strengths(double eta,
                        double T,
                        const double* x,
                        double& rho,
                        double& g,
                        double& C,
                        std::vector<double>& Delta) const
{
    const int n = nc;
    double bmix = 0.0;
    for (int i = 0; i < n; ++i)
        bmix += x[i] * m_bv[static_cast<size_t>(i)];
    bmix *= Avogadro;
    rho = bmix > 0.0 ? eta / bmix : 0.0;
    g = (1.0 - eta / 2.0) / std::pow(1.0 - eta, 3);
    C = 1.0 + eta * (3.0 / (1.0 - eta) - 1.0 / (2.0 - eta));
    Delta.assign(static_cast<size_t>(n * n), 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const size_t ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            const double Ki = Avogadro * m_kappa[ui], Kj = Avogadro * m_kappa[uj];
            // Bond energies are in kcal/mol, matching the gas constant 0.001987 below. A zero
            // energy gives exp(0) - 1 = 0 and so no bonding.
            const double eij = (m_eps[ui] + m_eps[uj]) / 2.0 * (1.0 - matrix(para, n, i, j));
            const double D = std::sqrt(Ki * Kj) * (std::exp(eij / (0.001987 * T)) - 1.0);
            Delta[static_cast<size_t>(i * n + j)] = rho * g * D;
        }
}

// Root mean square distance between the given unbonded fractions and those the balances return,
// over the 2n values. newA and newD may be null when just the residual is wanted. The inputs stay
// unchanged, so a sweep computes both kinds of site from the same old values.
double SPEAD_K::balanceResidual(const double* x,
                                const std::vector<double>& XA,
                                const std::vector<double>& XD,
                                const std::vector<double>& Delta,
                                std::vector<double>* newA,
                                std::vector<double>* newD) const
{
    // An acceptor site of i bonds the donor sites of every j, a donor site of i the acceptor
    // sites of every j, with the strength Delta(i,j).
    const int n = nc;
    double R = 0.0;
    for (int i = 0; i < n; ++i) {
        double SA = 0.0, SD = 0.0;
        for (int j = 0; j < n; ++j) {
            const size_t uj = static_cast<size_t>(j), ij = static_cast<size_t>(i * n + j);
            SA += x[j] * m_nG[uj] * m_nD[uj] * XD[uj] * Delta[ij];
            SD += x[j] * m_nG[uj] * m_nA[uj] * XA[uj] * Delta[ij];
        }
        const size_t ui = static_cast<size_t>(i);
        const double a = 1.0 / (1.0 + SA), d = 1.0 / (1.0 + SD);
        R += (XA[ui] - a) * (XA[ui] - a) + (XD[ui] - d) * (XD[ui] - d);
        if (newA)
            (*newA)[ui] = a;
        if (newD)
            (*newD)[ui] = d;
    }
    return std::sqrt(R / (2.0 * n));
}

// Improves XA and XD in place from the values passed in and returns 0 once the residual is at most
// 1e-13, or 2 after 2000 sweeps. The fractions from the balances lie in (0, 1] for non-negative
// strengths, and averaging keeps them there.
int SPEAD_K::xSolJre(const double* x,
                     std::vector<double>& XA,
                     std::vector<double>& XD,
                     const std::vector<double>& Delta) const
{
    // Successive substitution of the site balances, damped by half: the undamped map of strongly
    // associating mixtures oscillates between the site fractions of the two kinds.
    const int n = nc;
    std::vector<double> a(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    for (int sweep = 0; sweep < 2000; ++sweep) {
        if (balanceResidual(x, XA, XD, Delta, &a, &d) <= 1e-13)
            return 0;
        for (size_t i = 0; i < XA.size(); ++i) {
            XA[i] = 0.5 * (XA[i] + a[i]);
            XD[i] = 0.5 * (XD[i] + d[i]);
        }
    }
    return 2;
}

// Tries a cheap solution with one unknown s first, then checks it against the full site balances,
// and solves those if it fails. The status is 0, 1 for a nearly vanished unbonded fraction, 2 for
// balances that did not converge, or 3 for a negative strength set to zero; a later code replaces
// an earlier one.
int SPEAD_K::Wertheim(double eta,
                      double T,
                      const double* x,
                      std::vector<double>& XA,
                      std::vector<double>& XD,
                      double& s,
                      double& Zhb,
                      double& Ahb,
                      double& Uhb)
{
    const int n = nc;
    int status = 0;
    double rho = 0, g = 0, C = 0;
    std::vector<double> Delta;
    strengths(eta, T, x, rho, g, C, Delta);
    std::vector<double> rd(static_cast<size_t>(n), 0.0), q(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const size_t ui = static_cast<size_t>(i);
        rd[ui] =
            Avogadro * m_kappa[ui] * rho * g * (std::exp(1000.0 * m_eps[ui] / (1.987 * T)) - 1.0);
        if (rd[ui] < 0.0) {
            status = 3;
            rd[ui] = 0.0;
        }
        // The one-unknown form needs pair strengths that factor as q_i q_j, hence the root. A
        // negative strength has been cut to 0 above to keep it real.
        q[ui] = std::sqrt(rd[ui]);
    }
    auto f = [&](double sv) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const size_t ui = static_cast<size_t>(i);
            sum += x[i] * m_nG[ui] * m_nA[ui] * q[ui] / (1.0 + sv * q[ui]);
        }
        return sv - sum;
    };
    s = 0.0;
    const double f0 = f(0.0);
    if (std::fabs(f0) > 1e-9) {
        // Secant iteration started from s = 0 and s = 1. One component with one site of each kind
        // and q = 2 has f(0) = -2 and f(1) = 1/3, so the next s is 1 - 1/7 = 0.857; the root is
        // 0.781. The test divides by sPrev, which by then holds the s where fv was evaluated.
        double sPrev = 0.0, fPrev = f0, sv = 1.0;
        for (int k = 0; k < 113; ++k) {
            const double fv = f(sv);
            const double next = sv - fv * (sv - sPrev) / (fv - fPrev);
            sPrev = sv;
            fPrev = fv;
            sv = next;
            if (std::fabs(fv / sPrev) <= 1e-9)
                break;
        }
        s = sv;
    }
    // At the root s^2 equals sum x nG nA (1 - X), so this is the general bonding formula below for
    // equal donor and acceptor counts. In the example with q = 2, X = 0.390 and s^2 = 1 - X =
    // 0.610.
    Zhb = -s * s * C;
    XA.assign(static_cast<size_t>(n), 1.0);
    XD.assign(static_cast<size_t>(n), 1.0);
    Ahb = Uhb = 0.0;
    for (int i = 0; i < n; ++i) {
        const size_t ui = static_cast<size_t>(i);
        const double X = 1.0 / (1.0 + s * q[ui]);
        XA[ui] = XD[ui] = X;
        const double nn = x[i] * m_nG[ui] * m_nA[ui];
        Ahb += nn * (2.0 * std::log(X) + 1.0 - X);
        const double E = std::exp(1000.0 * m_eps[ui] / (1.987 * T)) - 1.0;
        // The temperature derivative of ln(strength), scaled by T. At zero bond energy the
        // quotient is 0/0, and E + 1 = 1 is its limit.
        const double w = E > 0.0 ? (E + 1.0) * (1000.0 * m_eps[ui] / 1.987) / (T * E) : E + 1.0;
        const double t =
            -X * m_nG[ui] * m_nA[ui] * rd[ui] * w / (1.0 + 2.0 * X * m_nG[ui] * m_nA[ui] * rd[ui]);
        Uhb += nn * t * (2.0 - X);
    }
    // The simplified solution stands when it satisfies the site balances of the mixture (one
    // self-associating component with equal site counts, for one).
    if (balanceResidual(x, XA, XD, Delta, nullptr, nullptr) <= 1e-8)
        return status;
    // The simplified fractions in XA and XD are the starting point of the sweeps, so they must be
    // filled before this call.
    if (xSolJre(x, XA, XD, Delta) != 0)
        status = 2;
    Ahb = Zhb = 0.0;
    for (int l = 0; l < n; ++l) {
        const size_t ul = static_cast<size_t>(l);
        if (m_nG[ul] == 0.0)
            continue;
        Ahb += x[l] * m_nG[ul] *
               ((m_nA[ul] + m_nD[ul]) / 2.0 + m_nD[ul] * (std::log(XD[ul]) - XD[ul] / 2.0) +
                m_nA[ul] * (std::log(XA[ul]) - XA[ul] / 2.0));
        // At the solution of the balances, Z_hb = -(1 + eta dln g/deta)/2 sum x nG (unbonded).
        Zhb -= C / 2.0 * x[l] * m_nG[ul] * (m_nA[ul] * (1.0 - XA[ul]) + m_nD[ul] * (1.0 - XD[ul]));
        if (XA[ul] < 1e-11 || XD[ul] < 1e-11)
            status = 1;
    }
    return status;
}

// Needs XA and XD as Wertheim left them at the same eta, T and x. A useful check after a change:
// sum x_k h_k must equal Ahb + Zhb of the full solution.
int SPEAD_K::WertheimFugc(double T,
                          const std::vector<double>& XA,
                          const std::vector<double>& XD,
                          const double* x,
                          double eta,
                          double,
                          std::vector<double>& h)
{
    // At the solution of the site balances the association part of ln phi_k is
    // nG_k (nA_k ln XA_k + nD_k ln XD_k) - 1/2 (n dln g/dn_k) sum_l x_l nG_l (bonded sites of l),
    // with n dln g/dn_k = eta dln g/deta b_k / sum x b at constant volume.
    const int n = nc;
    double rho = 0, g = 0, C = 0;
    std::vector<double> Delta;
    strengths(eta, T, x, rho, g, C, Delta);
    double Lb = 0.0, bonded = 0.0;
    for (int l = 0; l < n; ++l) {
        const size_t ul = static_cast<size_t>(l);
        Lb += x[l] * m_bv[ul];
        bonded += x[l] * m_nG[ul] * (m_nA[ul] * (1.0 - XA[ul]) + m_nD[ul] * (1.0 - XD[ul]));
        m_scratch[ul] = std::sqrt(std::fmax(Delta[static_cast<size_t>(l * n + l)], 0.0));
    }
    h.assign(static_cast<size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
        const size_t uk = static_cast<size_t>(k);
        double v = 0.0;
        if (m_nG[uk] != 0.0)
            v = m_nG[uk] * (m_nA[uk] * std::log(XA[uk]) + m_nD[uk] * std::log(XD[uk]));
        // This part also applies to components without bonding sites, because their volume changes
        // eta and with it g for the sites of the others. C - 1 is eta dln g/deta.
        h[uk] = v - 0.5 * (C - 1.0) * m_bv[uk] / Lb * bonded;
    }
    return 0;
}

// Puts the temperature back into the expansion and adds the bonding term. Near eta = 1 the
// expressions diverge, so it returns 1 and leaves Z, Ares, Ures and state untouched.
int SPEAD_K::ZCalcTpt(double& Z,
                      double& Ares,
                      double& Ures,
                      double eta,
                      double T,
                      const double* x,
                      double A1,
                      double A2,
                      double A3,
                      double A4,
                      double,
                      const double* refVec)
{
    if (1.0 - eta < 1e-11)
        return 1;
    std::vector<double> XA, XD;
    double s = 0, Zhb = 0, Ahb = 0, Uhb = 0;
    Wertheim(eta, T, x, XA, XD, s, Zhb, Ahb, Uhb);
    Z = 1.0 + refVec[0] + A3 / T + A4 / (T * T) + Zhb;
    Ares = refVec[1] + A1 / T + A2 / (T * T) + Ahb;
    // The energy is the derivative with respect to 1/T times 1/T, which gives the second-order
    // term its factor 2 and drops the temperature-free reference part.
    Ures = A1 / T + 2.0 * A2 / (T * T) + Uhb;
    // The order is fixed by position, since FugiSpead copies state by index into detail. A3 comes
    // before A2 here.
    const double values[10] = {refVec[1], refVec[0] + 1.0, A1,           A3,  A2,
                               A4,        A1 / T,          A2 / (T * T), Ahb, Zhb};
    for (int k = 0; k < 10; ++k)
        state[k] = values[k];
    return 0;
}

// Z at one trial eta. It also overwrites state through ZCalcTpt, so state describes the last eta
// tried. When ZCalcTpt refuses an eta, the previous m_lastZ is returned.
double SPEAD_K::ZMixFromTRho(double eta, double T, const double* x, double bmix)
{
    CRegularSolutionMix mix;
    mix.Initialize(nc, m_a.data(), m_b.data(), m_n.data());
    double A1 = 0, A2 = 0, A3 = 0, A4 = 0, refVec[4] = {0, 0, 0, 0};
    std::vector<double> work;
    mix.GetSpeadData(eta, T, x, A1, A2, A3, A4, bmix, refVec, work, nRef);
    double Ares = 0, Ures = 0;
    ZCalcTpt(m_lastZ, Ares, Ures, eta, T, x, A1, A2, A3, A4, bmix, refVec);
    return m_lastZ;
}

// ln phi at a given eta, T and x; eta must already be the root for the wanted pressure. It does
// not touch state, so the caller may save that before or after.
int SPEAD_K::ChemPoCalcTpt(double* lnPhi, double eta, double T, const double* x, double bmix)
{
    for (int i = 0; i < nc; ++i)
        lnPhi[i] = 0.0;
    CRegularSolutionMix mix;
    mix.Initialize(nc, m_a.data(), m_b.data(), m_n.data());
    double A1 = 0, A2 = 0, A3 = 0, A4 = 0, refVec[4] = {0, 0, 0, 0};
    std::vector<double> work, mu(static_cast<size_t>(nc), 0.0);
    mix.GetSpeadData(eta, T, x, A1, A2, A3, A4, bmix, refVec, work, nRef);
    mix.ChemPoCalcTpt(mu.data(), eta, T, x, bmix, refVec, work, nRef);
    std::vector<double> XA, XD, h;
    double s = 0, Zhb = 0, Ahb = 0, Uhb = 0;
    Wertheim(eta, T, x, XA, XD, s, Zhb, Ahb, Uhb);
    const double Z = refVec[0] + 1.0 + A3 / T + A4 / (T * T) + Zhb;
    WertheimFugc(T, XA, XD, x, eta, s, h);
    // mu and h are taken at constant volume against the ideal gas at the same density; -ln Z moves
    // the reference to the ideal gas at the same pressure. Z has to be positive.
    for (int i = 0; i < nc; ++i)
        lnPhi[i] = mu[static_cast<size_t>(i)] + h[static_cast<size_t>(i)] - std::log(Z);
    return 0;
}

// Finds the eta where the model gives pressure P, by a damped Newton search with bisection as the
// fallback, then evaluates Z and ln phi there. phase 1 means liquid; other values start from the
// gas side. The phase sets the starting point and the place in detail, not the root that is
// reached.
unsigned
SPEAD_K::FugiSpead(const double* x, double T, double P, double* lnPhi, double& Z, unsigned phase)
{
    double bmix = 0.0;
    for (int i = 0; i < nc; ++i)
        bmix += x[i] * m_bv[static_cast<size_t>(i)];
    bmix *= Avogadro;
    // The packing fraction of an ideal gas at T and P. At 10 bar, 300 K and bmix = 50 cm3/mol it
    // is 50 * 1 / (8.31434 * 300) = 0.020.
    const double eta0 = bmix * (P / 10.0) / (Rj * T);
    // P = rho Z R T means eta Z = eta0 at the root, so F is 0 there. F tends to 1 as eta goes to 0
    // and turns negative where the model pressure exceeds P.
    auto F = [&](double eta) { return 1.0 - eta * ZMixFromTRho(eta, T, x, bmix) / eta0; };
    double eta = phase == 1 ? 0.55 : eta0;
    bool converged = false;
    double Fv = F(eta);
    for (int k = 0; k < 30 && !converged; ++k) {
        if (std::fabs(Fv) < 1e-10) {
            converged = true;
            break;
        }
        // Forward-difference step, kept at 1e-8 or more so that the difference of F does not drown
        // in rounding at very small eta.
        double d = 1e-4 * eta;
        if (std::fabs(d) < 1e-8)
            d = 1e-8;
        const double F2 = F(eta + d);
        const double slopeF = (F2 - Fv) / d;
        double delta = -Fv / slopeF;
        if (std::fabs(delta / eta) < 1e-10) {
            converged = true;
            break;
        }
        // Limits a step to 0.1 in eta, because the secant slope can be almost flat between the
        // vapour and liquid branches.
        delta = std::fmax(-0.1, std::fmin(0.1, delta));
        double lambda = 1.0;
        auto trial = [&](double lam) {
            double e = eta + lam * delta;
            if (e > 1.0)
                e = 1.0;
            if (e < 1e-8)
                e = 1e-8;
            return e;
        };
        double etaN = trial(lambda);
        double Fn = F(etaN);
        // Halves the step while the residual grows, at most seven times (lambda = 1/128 ends the
        // loop). The last trial is taken even if it is no better, so the search can leave a flat
        // spot.
        while (std::fabs(Fn) > std::fabs(Fv) && lambda > 0.01) {
            lambda /= 2.0;
            etaN = trial(lambda);
            Fn = F(etaN);
        }
        eta = etaN;
        Fv = Fn;
    }
    if (!converged && !(eta > 0.1 && eta < 0.3)) {
        const double Fhi0 = F(0.9);
        // The 1.0 is the limit of F at eta = 0, so the test asks for a sign change between 0 and
        // 0.9. Without one, the eta of the Newton search stays.
        if (1.0 * Fhi0 <= 0.0) {
            double lo = 0.0, hi = 0.9, Fhi = Fhi0, mid = eta;
            for (int k = 0; k < 300; ++k) {
                mid = (lo + hi) / 2.0;
                const double Fm = F(mid);
                if (std::fabs(Fm) < 1e-10)
                    break;
                // Keeps the sign change inside [lo, hi]: hi moves when the midpoint has the sign
                // of the upper end, otherwise lo does.
                if (Fm * Fhi > 0.0) {
                    hi = mid;
                    Fhi = Fm;
                } else {
                    lo = mid;
                }
            }
            eta = mid;
        }
    }
    // Evaluated once more at the final eta, since F may last have run at another one. Z and the
    // state values copied below would otherwise belong to that trial.
    Z = ZMixFromTRho(eta, T, x, bmix);
    const int base = phase == 1 ? 0 : 1;
    detail[base] = eta;
    // Liquid values go to even places and vapour values to odd ones: state[3] lands in detail[8]
    // for the liquid and detail[9] for the vapour. Two eta and twenty state values fill 22 places.
    for (int k = 0; k < 10; ++k)
        detail[2 + 2 * k + base] = state[k];
    return static_cast<unsigned>(ChemPoCalcTpt(lnPhi, eta, T, x, bmix));
}

unsigned SPEAD_K::SpeadKValues(const double* y, const double* x, double T, double P, double* K)
{
    std::vector<double> lnL(static_cast<size_t>(nc)), lnV(static_cast<size_t>(nc));
    for (int i = 0; i < nc; ++i)
        K[i] = 1.0;
    error = 0;
    double ZL = 0, ZV = 0;
    FugiSpead(x, T, P, lnL.data(), ZL, 1);
    error = 0;
    FugiSpead(y, T, P, lnV.data(), ZV, 0);
    // Equal fugacities x phiL = y phiV give K = phiL / phiV. With ln phi of 0.7 and -0.1, K =
    // exp(0.8) = 2.23.
    for (int i = 0; i < nc; ++i)
        K[i] = std::exp(lnL[static_cast<size_t>(i)] - lnV[static_cast<size_t>(i)]);
    // Nearly equal Z suggests that both searches ended at the same root. The K-values are kept as
    // computed; the status just reports it.
    return std::fabs(ZL - ZV) < 0.01 ? 5u : 0u;
}

// Same calculation as SpeadKValues, but exceptions end here with K = 1. A completed calculation
// returns 0 whatever the two Z are; 5 or 1 is returned after an exception, from the Z values
// reached by then.
unsigned
SPEAD_K::SpeadKValues_extra_Info(const double* y, const double* x, double T, double P, double* K)
{
    double ZL = 0, ZV = 0;
    for (int i = 0; i < nc; ++i)
        K[i] = 1.0;
    error = 0;
    try {
        std::vector<double> lnL(static_cast<size_t>(nc)), lnV(static_cast<size_t>(nc));
        FugiSpead(x, T, P, lnL.data(), ZL, 1);
        FugiSpead(y, T, P, lnV.data(), ZV, 0);
        for (int i = 0; i < nc; ++i)
            K[i] = std::exp(lnL[static_cast<size_t>(i)] - lnV[static_cast<size_t>(i)]);
        return 0;
    } catch (...) {
        for (int i = 0; i < nc; ++i)
            K[i] = 1.0;
        return std::fabs(ZV - ZL) < 0.01 ? 5u : 1u;
    }
}

// ---------------------------------------------------------------------------------------------
// Entries.

namespace {

// Amounts 2 and 6 become 0.25 and 0.75. A sum of zero or less gives zeros, which avoids the
// division.
std::vector<double> normalised(const float* v, int n)
{
    std::vector<double> out(static_cast<size_t>(n), 0.0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += v[i];
    for (int i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] = sum > 0.0 ? v[i] / sum : 0.0;
    return out;
}

} // namespace

void kspead(float* y, float* x, double T, double P, float* K, short* status)
{
    // Degrees Rankine to kelvin and psia to bar, the units FugiSpead expects.
    const double TK = T / tav::RankinePerKelvin, Pb = P / 14.5038;
    const int n = No_Of_Components();
    *status = 0;
    for (int i = 0; i < n; ++i)
        K[i] = 1.0f;
    const auto yn = normalised(y, n), xn = normalised(x, n);
    std::vector<double> k(static_cast<size_t>(n), 1.0);
    SPEAD_K spead(n);
    try {
        *status = static_cast<short>(spead.SpeadKValues(yn.data(), xn.data(), TK, Pb, k.data()));
        for (int i = 0; i < n; ++i)
            K[i] = static_cast<float>(k[static_cast<size_t>(i)]);
    } catch (...) {
        // The whole set goes back to 1, so a caller never gets a mix of computed and default
        // K-values after an exception.
        for (int i = 0; i < n; ++i)
            K[i] = 1.0f;
        *status = 0;
    }
}

void kspead_extra_info(
    float* y, float* x, double T, double P, float* K, short* status, double* detail)
{
    const double TK = T / tav::RankinePerKelvin, Pb = P / 14.5038;
    const int n = No_Of_Components();
    *status = 0;
    for (int i = 0; i < n; ++i)
        K[i] = 1.0f;
    const auto yn = normalised(y, n), xn = normalised(x, n);
    std::vector<double> k(static_cast<size_t>(n), 1.0);
    SPEAD_K spead(n);
    *status =
        static_cast<short>(spead.SpeadKValues_extra_Info(yn.data(), xn.data(), TK, Pb, k.data()));
    for (int i = 0; i < n; ++i)
        K[i] = static_cast<float>(k[static_cast<size_t>(i)]);
    // detail must have room for 22 values in the layout written by FugiSpead. They are copied
    // whatever the status is.
    for (int d = 0; d < 22; ++d)
        detail[d] = spead.detail[d];
}

void zspead(float* x, double T, double P, short phase, float* Z, short* status)
{
    const double TK = T / tav::RankinePerKelvin, Pb = P / 14.5038;
    const int n = No_Of_Components();
    *status = 0;
    *Z = 1.0f;
    SPEAD_K spead(n);
    const auto xn = normalised(x, n);
    std::vector<double> lnPhi(static_cast<size_t>(n));
    try {
        double z = 1.0;
        // The phase codes are opposite: the entry uses 0 for liquid, FugiSpead uses 1. lnPhi is
        // not returned, but FugiSpead writes to it and needs one place per component.
        spead.FugiSpead(xn.data(), TK, Pb, lnPhi.data(), z, phase == 0 ? 1u : 0u);
        *Z = static_cast<float>(z);
    } catch (...) {
        *Z = 1.0f;
    }
}
