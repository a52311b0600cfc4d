// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting flows and temperatures of a rigorous column from a shortcut design.
#include "services/internals/ColumnFlowEstimation.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "services/internals/ShortcutMethods.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace tav::internals {

double componentRangeSum(const std::vector<double>& z, int first, int last)
{
    if (last < first)
        last = first;
    double s = 0;
    for (int i = std::max(first, 1); i <= std::min<int>(last, int(z.size())); ++i)
        s += z[std::size_t(i - 1)];
    return s;
}

void fenskeDistribution(
    const double* F, const double* alpha, int n, double x, double N, double* d, double* b)
{
    const double base = std::log(x / (1.0 - x));
    for (int i = 0; i < n; ++i) {
        const double a = std::max(alpha[i], 1e-30);
        const double e = std::exp(std::clamp(base + N * std::log(a), -25.0, 25.0));
        d[i] = F[i] * e / (e + 1.0);
        b[i] = F[i] / (e + 1.0);
    }
}

} // namespace tav::internals

namespace {

constexpr short TowerType = tav::unitCode(tav::UnitType::Tower);
constexpr short ScdsType = tav::unitCode(tav::UnitType::Scds);

/// Where a column type keeps the values the estimate reads (unit parameter numbers).
struct Layout
{
    int ptop, drop1, drop2, condType;
    int topKind, topValue, topFirst, topLast;
    int botKind, botValue, botFirst, botLast;
    int subcooling; ///< subtracted from the bubble-point top temperature (0: none)
    bool scds;
};

/// The inside-out tower: component ranges for its component targets.
constexpr Layout TowerLayout {12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 0, false};
/// The simultaneous-correction column: one component a target.
constexpr Layout ScdsLayout {34, 24, 25, 8, 10, 11, 12, 12, 13, 14, 15, 15, 9, true};

/// The achieved-over-target residual of the first target that a split can decide, or false when
/// neither product target is one.
bool splitResidual(const std::vector<double>& d,
                   const std::vector<double>& b,
                   const std::vector<double>& F,
                   const float* p,
                   const Layout& at,
                   double Dq,
                   double& r)
{
    const double D = std::accumulate(d.begin(), d.end(), 0.0);
    const double B = std::accumulate(b.begin(), b.end(), 0.0);
    auto component = [&](int kind, double value, int i1, int i2, const std::vector<double>& z,
                         double Z, double& out) {
        double achieved = 0;
        switch (kind) {
        case 5:
            achieved = tav::internals::componentRangeSum(z, i1, i2);
            break;
        case 6:
            achieved = Z > 0.0 ? tav::internals::componentRangeSum(z, i1, i2) / Z : 0.0;
            break;
        case 7:
            achieved = tav::internals::componentRangeSum(z, i1, i2) /
                       (tav::internals::componentRangeSum(F, i1, i2) + 1e-30);
            break;
        default:
            return false;
        }
        out = value != 0.0 ? 1.0 - achieved / value : -achieved;
        return true;
    };
    // Component targets first, bottoms before top; then product flows.
    if (component(int(p[at.botKind]), p[at.botValue], int(p[at.botFirst]), int(p[at.botLast]), b, B,
                  r))
        return true;
    if (component(int(p[at.topKind]), p[at.topValue], int(p[at.topFirst]), int(p[at.topLast]), d, D,
                  r))
        return true;
    const double total = D + B;
    if (int(p[at.botKind]) == 4 && p[at.botValue] > 0.0f) {
        r = 1.0 - B / p[at.botValue];
        return true;
    }
    if (int(p[at.botKind]) == 8 && p[at.botValue] > 0.0f) {
        r = 1.0 - B / total / p[at.botValue];
        return true;
    }
    if (int(p[at.topKind]) == 4 && p[at.topValue] > 0.0f) {
        r = 1.0 - D / p[at.topValue];
        return true;
    }
    if (int(p[at.topKind]) == 8 && p[at.topValue] > 0.0f) {
        r = 1.0 - D / total / p[at.topValue];
        return true;
    }
    // Otherwise the distillate found from a reboiler duty, when there is one.
    if (int(p[at.topKind]) != 3 && Dq > 0.0) {
        r = 1.0 - D / Dq;
        return true;
    }
    return false;
}

/// The simultaneous-correction column's side draws as molar flows, each stored as its draw's
/// estimate in the column's parameters (the unit in work) and taken from the distillate D: a
/// first draw from the condenser by its mode (-1 a ratio to the reflux, -2 a molar rate, -3 a
/// mass rate, 4 a share of the feed, 5 a mass share of the feed), the others by theirs (2 a
/// molar rate, 3 a mass rate, 4 or 5 a share of the feed). Returns what is left of D.
double scdsSideDraws(const float* p,
                     const std::vector<double>& d,
                     const std::vector<double>& F,
                     double flow,
                     double U,
                     double D)
{
    double dMass = 0, fMass = 0, dTotal = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const double m = cmp[i] ? double(cmp[i]->mw) : 0.0;
        dMass += d[i] * m;
        fMass += F[i] * m;
        dTotal += d[i];
    }
    const double mwD = dTotal > 0.0 ? dMass / dTotal : 0.0;
    auto drawn = [&](int stage, int value, int mode, int estimate, bool first) {
        if (int(p[stage]) <= 0)
            return;
        const int m = int(p[mode]);
        const double v = p[value];
        double r = 0;
        if (first && int(p[stage]) == 1) {
            if (m == -1)
                r = v * D * U / (v * U + 1.0);
            else if (m == -2)
                r = v;
            else if (m == -3)
                r = 0.7 * v / (mwD + 1e-20);
            else if (m == 4)
                r = v * flow;
            else if (m == 5)
                r = 0.7 * v * fMass / (mwD + 1e-20);
        } else if (std::abs(m) == 2) {
            r = v;
        } else if (std::abs(m) == 3) {
            r = v / (mwD + 1e-20);
        } else if (m == 4 || m == 5) {
            r = v * flow;
        }
        if (r > 0.0) {
            D -= r;
            uspec[estimate] = float(r);
        }
    };
    drawn(16, 17, 106, 110, true);
    for (int k = 1; k < 4; ++k)
        drawn(16 + 2 * k, 17 + 2 * k, 106 + k, 110 + k, false);
    for (int k = 0; k < 6; ++k)
        drawn(214 + 4 * k, 215 + 4 * k, 216 + 4 * k, 217 + 4 * k, false);
    return std::clamp(D, 0.01 * flow, 0.99 * flow);
}

} // namespace

short ColmFlowEstimations(
    short unit, double* distillate, double* reflux, double* ttop, double* tbot)
{
    *distillate = *reflux = *ttop = *tbot = 0.0;
    if (unit < 1 || (nspecies > 0 && true_species != 0))
        return 0;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0 || (e.type != TowerType && e.type != ScdsType))
        return 0;
    const Layout& at = e.type == ScdsType ? ScdsLayout : TowerLayout;
    // Parameter k at p[k], as the unit calculation sees them.
    float p[251] = {};
    std::memcpy(p + 1, e.params, sizeof e.params);
    const int n = std::clamp<int>(nc, 0, 200);
    const int stages = int(p[2]);
    double N = std::max(0.7 * stages, 2.0);

    int feeds = 0;
    for (int k : {3, 4, 5, 6, 7, 239, 240, 241, 242, 243})
        if (p[k] > 0.0f && (k <= 7 || at.scds))
            ++feeds;
    std::vector<double> F(static_cast<std::size_t>(n), 0.0);
    double H = 0, flow = 0, flowT = 0, Ptop = p[at.ptop], T1 = 0, Tn = 0;
    int taken = 0;
    for (int c = 0; c < 14 && e.streams[c] != 0 && taken < feeds; ++c) {
        if (e.streams[c] < 0)
            continue;
        ++taken;
        SBUFFER s;
        if (Get_Stream_Rec(&s, e.streams[c]) != 0)
            continue;
        float comp[200];
        std::memcpy(comp, s.comp_flow, sizeof comp);
        const double f = s.total_flow;
        if (f <= 0.0)
            continue;
        for (int i = 0; i < n; ++i)
            F[std::size_t(i)] += comp[i];
        H += s.enthalpy;
        flow += f;
        flowT += f * s.temperature;
        if (T1 == 0.0) {
            T1 = s.temperature;
            if (Ptop <= 0.0)
                Ptop = s.pressure;
        }
        Tn = s.temperature;
    }
    if (flow <= 0.0 || Ptop <= 0.0)
        return 0;
    const double Tf = flowT / (flow + 1e-20);
    const double Pbot = Ptop + p[at.drop1] + p[at.drop2];

    std::vector<float> feed(200, 0.0f), V(200), L(200), K(200), species(200);
    for (int i = 0; i < n; ++i)
        feed[std::size_t(i)] = float(F[std::size_t(i)]);
    float Vt = 0, Lt = 0, Tx = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    if (MDL_hspflash(feed.data(), Ptop, H, 0, Tf, V.data(), L.data(), &Vt, &Lt, &Tx, &Hv, &Hl, &Ht,
                     K.data(), &vf, species.data()) != 0 ||
        !(Tx > 0.0f))
        return 0;

    const int topKind = int(p[at.topKind]), botKind = int(p[at.botKind]);

    // A reboiler duty gives the vapour, and with the top target the distillate and reflux.
    double Dq = 0, Lq = 0, Vq = 0;
    if (botKind == 2 && Lt > 0.0f && p[at.botValue] > 0.0f) {
        std::vector<float> x(200, 0.0f);
        for (int i = 0; i < n; ++i)
            x[std::size_t(i)] = L[std::size_t(i)] / Lt;
        float h = 0;
        const double lambda =
            enthalpy(x.data(), Tx, Ptop, 1, &h) - enthalpy(x.data(), Tx, Ptop, 0, &h);
        if (lambda > 0.0) {
            Vq = std::fabs(p[at.botValue]) / lambda + Vt;
            if (topKind == 1 && p[at.topValue] > 0.0f) {
                Dq = Vq / (p[at.topValue] + 1.0);
                Lq = Dq * p[at.topValue];
            } else if (topKind == 4) {
                Dq = p[at.topValue];
                Lq = std::max(Vq - p[at.topValue], 0.0);
            } else if (topKind == 0) {
                Dq = Vq;
            }
        }
    }
    if (topKind <= 0 && botKind <= 0) {
        *distillate = Vt;
        *reflux = 0.0;
        *ttop = T1 > 0.0 ? 0.5 * (Tx + T1) : Tx - 2.0;
        *tbot = Tn > 0.0 ? 0.5 * (Tx + Tn) : Tx + 2.0;
        return 1;
    }

    // Reference components from the most volatile down; the first whose split meets the targets
    // with a split not above one half decides the distribution.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return K[std::size_t(a)] > K[std::size_t(b)]; });
    std::vector<double> alpha(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n)),
        b(static_cast<std::size_t>(n));
    bool found = false, applicable = true;
    double x = 0.5;
    std::size_t reference = 1;
    while (N >= 2.0 && !found && applicable) {
        for (std::size_t r = 1; r < order.size() && !found; ++r) {
            const double Kref = std::max(double(K[std::size_t(order[r])]), 1e-30);
            for (int i = 0; i < n; ++i)
                alpha[std::size_t(i)] = std::max(double(K[std::size_t(i)]), 1e-30) / Kref;
            auto residual = [&](double s) {
                tav::internals::fenskeDistribution(F.data(), alpha.data(), n, s, N, d.data(),
                                                   b.data());
                double res = 0;
                if (!splitResidual(d, b, F, p, at, Dq, res))
                    applicable = false;
                return res;
            };
            double lo = 1e-6, hi = 0.99999;
            double rlo = residual(lo), rhi = residual(hi);
            if (!applicable)
                break;
            if (rlo * rhi > 0.0)
                continue;
            for (int it = 0; it < 60; ++it) {
                const double mid = 0.5 * (lo + hi);
                const double rm = residual(mid);
                if (rm * rlo > 0.0) {
                    lo = mid;
                    rlo = rm;
                } else {
                    hi = mid;
                }
            }
            x = 0.5 * (lo + hi);
            reference = r;
            if (x <= 0.5 || r + 1 == order.size())
                found = true;
        }
        if (found || N < 3.0)
            break;
        N = std::floor(0.9 * N); // no split at this stage count: fewer stages
    }
    if (!found) {
        // No split meets the targets: temperatures about the feed's bubble or dew point and
        // no flows (the tower keeps its own flow estimates); a partly vaporised feed gives none.
        if (vf > 0.0f && vf < 1.0f)
            return 0;
        short st = 0;
        const double Ts = vf >= 1.0f ? Get_Dew_T(feed.data(), Ptop, Tf, &st)
                                     : Get_Bubble_T(feed.data(), Ptop, Tf);
        if (!(Ts > 0.0))
            return 0;
        *ttop = Ts - 10.0;
        *tbot = Ts + 10.0;
        return 1;
    }
    tav::internals::fenskeDistribution(F.data(), alpha.data(), n, x, N, d.data(), b.data());
    double D = std::accumulate(d.begin(), d.end(), 0.0);
    double B = std::accumulate(b.begin(), b.end(), 0.0);
    D = std::clamp(D, 0.01 * flow, 0.99 * flow);
    B = flow - D;

    // Reflux ratio: Underwood's minimum for a saturated-liquid feed on the light key and the
    // reference component as the heavy key, raised by the factor that gives the column's stage
    // count by Gilliland's correlation (1.3 when none does); the given ratio for a ratio target.
    double U = 1.0;
    if (topKind > 0) {
        const int ref = order[std::size_t(reference)];
        int lk = -1;
        double lkRecovery = 1.0, lkAlpha = 1e300;
        for (int i = 0; i < n; ++i) {
            const double rec = d[std::size_t(i)] / (F[std::size_t(i)] + 1e-20);
            const double a = alpha[std::size_t(i)];
            if (rec > x && rec <= lkRecovery && a > 1.0 && a < lkAlpha) {
                lk = i;
                lkRecovery = rec;
                lkAlpha = a;
            }
        }
        if (lk >= 0 && lk != ref) {
            const double r = std::clamp(lkRecovery, 0.0001, 0.9999);
            const double Nmin = tav::shortcut::fenske(r, x, lkAlpha);
            const double z0 = std::accumulate(F.begin(), F.end(), 0.0);
            std::vector<double> z(F.size()), zOut(F.size(), 0.0);
            double outside = 0;
            for (std::size_t i = 0; i < F.size(); ++i) {
                z[i] = F[i] / z0;
                if (!(alpha[i] > 1.0 && alpha[i] < lkAlpha))
                    outside += (zOut[i] = z[i]);
            }
            for (double& v : zOut)
                v = outside > 0.0 ? v / outside : v;
            bool ok1 = true, ok2 = true;
            double t = tav::shortcut::underwood_root(alpha, zOut, 0.0, 1.0, lkAlpha,
                                                     0.5 * (1.0 + lkAlpha), ok1);
            t = tav::shortcut::underwood_root(alpha, z, 0.0, 1.0, lkAlpha, t, ok2);
            double Rmin = 1.0;
            if (ok2) {
                const double Dd = std::accumulate(d.begin(), d.end(), 0.0);
                Rmin = -1.0;
                for (int i = 0; i < n; ++i)
                    Rmin += alpha[std::size_t(i)] * d[std::size_t(i)] / Dd /
                            (alpha[std::size_t(i)] - t);
            }
            Rmin = std::max(Rmin, 0.01);
            // phi with N(phi Rmin) = the column's stages, by bisection over 1..100 (N falls as
            // phi rises).
            auto excess = [&](double phi) {
                return tav::shortcut::gilliland(phi * Rmin, Rmin, Nmin) - double(stages);
            };
            double lo = 1.0, hi = 100.0, phi = 1.3;
            if (excess(lo) > 0.0 && excess(hi) < 0.0) {
                while (hi - lo > 0.001) {
                    const double mid = 0.5 * (lo + hi);
                    (excess(mid) > 0.0 ? lo : hi) = mid;
                }
                phi = 0.5 * (lo + hi);
            }
            U = phi * Rmin;
        }
    }
    if (topKind == 1 && p[at.topValue] > 0.0f && p[at.topValue] < 500.0f)
        U = p[at.topValue];
    if (at.scds)
        D = scdsSideDraws(p, d, F, flow, U, D);
    // A condenser with a decanter (types 2 and 3) draws the free water off: the water's share of
    // the distillate leaves the distillate's estimate.
    const int condType = int(p[at.condType]);
    double decanted = 0;
    if ((condType == 2 || condType == 3) && posit.p62 >= 0 && posit.p62 < n) {
        const double dTotal = std::accumulate(d.begin(), d.end(), 0.0);
        if (dTotal > 0.0) {
            decanted = std::min(d[std::size_t(posit.p62)] / dTotal * D, D);
            D = std::clamp(D - decanted, 0.01 * flow, 0.99 * flow);
        }
    }
    double Lr = U * D;
    if (botKind == 1 && p[at.botValue] > 0.0f)
        Lr = std::max(p[at.botValue] * B + Vt - D, 0.05 * D);
    // Reflux targets give the reflux: the tower's kind 18 and the column's kind 14 a molar
    // rate, the column's kind 15 a mass rate.
    if (topKind == (at.scds ? 14 : 18) && p[at.topValue] > 0.0f)
        Lr = p[at.topValue];
    if (at.scds && topKind == 15 && p[at.topValue] > 0.0f && D > 0.0) {
        double mass = 0;
        for (int i = 0; i < n; ++i)
            mass += d[std::size_t(i)] * (cmp[i] ? double(cmp[i]->mw) : 0.0);
        if (mass > 0.0)
            Lr = p[at.topValue] / (mass / D);
    }
    if (Vq > 0.0)
        Lr = Lq > 0.0 ? Lq : std::max(Vq - D, 0.05 * D);

    std::vector<float> dist(200, 0.0f), bott(200, 0.0f);
    for (int i = 0; i < n; ++i) {
        dist[std::size_t(i)] = float(d[std::size_t(i)]);
        bott[std::size_t(i)] = float(b[std::size_t(i)]);
    }
    short st = 0;
    double Tt = (condType == 1 || condType == 3) ? Get_Dew_T(dist.data(), Ptop, Tf, &st)
                                                 : Get_Bubble_T(dist.data(), Ptop, Tf);
    if (!(Tt > 0.0))
        Tt = Tf - 50.0;
    else if (at.subcooling > 0 && condType != 1 && condType != 3)
        Tt -= std::fabs(p[at.subcooling]);
    // A partial condenser with a liquid draw of its own (and a decanter's water) condenses more
    // than the reflux: the top is where the distillate keeps the vapour fraction that leaves as
    // vapour product.
    const double condDraw = at.scds && int(p[16]) == 1 ? double(uspec[110]) : 0.0;
    if ((condType == 1 || condType == 3) && condDraw > 0.0 && Tt > 0.0) {
        Tt -= 20.0;
        std::vector<float> vv(200), ll(200), kk(200), sp(200);
        float vt = 0, lt = 0, tf = 0, hv = 0, hl = 0, ht = 0, dh = 0;
        if (MDL_vpflash(dist.data(), D / (D + condDraw + decanted), Ptop, 0.0, Tt, 0, vv.data(),
                        ll.data(), &vt, &lt, &tf, &hv, &hl, &ht, kk.data(), &dh, sp.data()) == 0 &&
            tf > 0.0f)
            Tt = tf;
    }
    if (topKind == 3 && p[at.topValue] > 0.0f)
        Tt = p[at.topValue];
    if (T1 > 0.0 && Tt < T1 - 150.0)
        Tt = T1 - 150.0;
    double Tb = Get_Bubble_T(bott.data(), Pbot, Tf);
    if (!(Tb > 0.0))
        Tb = Tf + 50.0;
    Tb = std::min(Tb, Tf + 500.0);
    if (botKind == 3 && p[at.botValue] > 0.0f)
        Tb = p[at.botValue];
    *distillate = D;
    *reflux = Lr;
    *ttop = Tt;
    *tbot = Tb;
    return 1;
}
