// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equilibrium reactor and its residuals.
#include "previous/legacycalc/sequencer/EquilibriumReactor.h"

#include "engine/EngUnits.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

constexpr short NegativeFlow = 402;
constexpr short NoFluid = 643;
constexpr short ConversionsScaled = 1945;
constexpr int Isothermal = 2;
constexpr int Liquid = 0, Vapour = 1, FlashLiquid = 2, FlashVapour = 3;
/// Any feed enthalpy but 0 asks the flash for the enthalpies of its products.
constexpr double WithEnthalpies = 10.0;

std::vector<float> floats(const std::vector<double>& v)
{
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < v.size() && i < f.size(); ++i)
        f[i] = float(v[i]);
    return f;
}

struct Phases
{
    std::vector<float> V = std::vector<float>(200, 0.0f), L = std::vector<float>(200, 0.0f);
    float Ht = 0.0f;
};

Phases flashAt(const std::vector<double>& flows, double Hin, double T, double P)
{
    Phases r;
    std::vector<float> f = floats(flows), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, vf = 0, dH = 0;
    (void)MDL_tpflash(f.data(), Hin, T, P, r.V.data(), r.L.data(), &Vt, &Lt, &Hv, &Hl, &r.Ht, &vf,
                      K.data(), &dH, species.data());
    return r;
}

} // namespace

bool erea_residuals(const EreaView& v,
                    const std::vector<double>& baseEq,
                    const std::vector<double>& baseProd,
                    const std::vector<double>& x,
                    double heatPrev,
                    EreaEvaluation& out)
{
    const std::size_t n = std::size_t(v.n), nrx = v.rx.size(), nunk = x.size();
    double heat = 0.0;
    std::vector<double> dw(n, 0.0), dp(n, 0.0);
    for (std::size_t j = 0; j < nrx && j < nunk; ++j) {
        std::vector<double> c(n, 0.0);
        const double h = rxn_changes(int(j), x[j], c);
        const double w = v.rx[j].weight;
        heat += w * h;
        for (std::size_t k = 0; k < n; ++k) {
            dw[k] += w * c[k];
            dp[k] += c[k];
        }
    }
    std::vector<double> prod(n), comp(n), r(nunk, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        prod[k] = baseProd[k] + dw[k];
        comp[k] = baseEq[k] + dp[k];
    }
    double T = *v.T;
    if (v.method <= 0) {
        // Conversions that would drive a component negative are scaled back together until the
        // first offending component just reaches zero.
        for (std::size_t guard = 0; guard <= n; ++guard) {
            std::size_t k = 0;
            while (k < n && !(prod[k] < -1e-5 * baseEq[k]))
                ++k;
            if (k == n)
                break;
            const double f = dw[k] != 0.0 ? std::abs(baseProd[k] / dw[k]) : 1.0;
            heat *= f;
            for (std::size_t i = 0; i < n; ++i) {
                dw[i] *= f;
                prod[i] = baseProd[i] + dw[i];
            }
            uspec[0] = float(ConversionsScaled);
        }
        // The residuals of the reactions are not formed: the conversions are applied once.
        for (std::size_t j = 0; j < nrx && j < nunk; ++j)
            r[j] = out.r.size() > j ? out.r[j] : 0.0;
    } else {
        std::vector<double> m = comp;
        if (v.phase == FlashLiquid || v.phase == FlashVapour) {
            const Phases ph = flashAt(comp, 0.0, T, v.P);
            for (std::size_t k = 0; k < n; ++k)
                m[k] = v.phase == FlashLiquid ? ph.L[k] : ph.V[k];
        }
        double S = 0.0;
        for (double a : m)
            S += a;
        if (!(S > 0.0)) {
            Disp_Error_Message(NoFluid);
            return false;
        }
        std::vector<double> y(n);
        for (std::size_t k = 0; k < n; ++k) {
            y[k] = m[k] / S;
            if (v.phase == Vapour || v.phase == FlashVapour)
                y[k] = pshow(y[k] * v.P, v.pUnit);
        }
        if (nunk > nrx) {
            T = x[nunk - 1];
            *v.T = T;
        }
        for (std::size_t j = 0; j < nrx; ++j) {
            const EreaReaction& rx = v.rx[j];
            const double d = rx.approach != 0.0 ? rx.approach : v.approach;
            const double Te = v.method == 1 ? T + d : T;
            const double lnK = rx.lnkB / double(tshow(Te, v.tUnit)) + rx.lnkA;
            const std::size_t b = std::size_t(std::max(rx.base, 1) - 1);
            double lnQ = 0.0;
            for (std::size_t k = 0; k < n; ++k) {
                const double e = (*rx.ord)[k];
                if (k != b && e != 0.0)
                    lnQ += e * std::log(std::max(y[k], 1e-10));
            }
            const double eb = (*rx.ord)[b];
            // The base component's concentration against the one in equilibrium with the others.
            const double yStar = eb != 0.0 ? std::min(std::exp((lnK - lnQ) / eb), 1e30) : 1e30;
            r[j] = y[b] - yStar;
        }
    }
    for (std::size_t k = 0; k < n; ++k)
        if (prod[k] < 0.0) {
            if (v.method == 0)
                prnmsg(NegativeFlow, int(k + 1));
            prod[k] = 0.0;
        }
    double hProd = out.hProd;
    if (v.mode != Isothermal) {
        const double H = heatPrev + heat;
        std::vector<float> f = floats(prod);
        float hid = 0.0f, h = 0.0f;
        Ideal_H(f.data(), v.tRef, &hid);
        if (v.phase == FlashLiquid || v.phase == FlashVapour)
            hProd = flashAt(prod, WithEnthalpies, T, v.P).Ht;
        else
            hProd = enthalpy(f.data(), T, v.P, short(v.phase == Liquid ? 0 : 1), &h);
        if (nunk > nrx)
            r[nunk - 1] = (v.hIn - hProd + hid - v.hidFeed + v.Q - H) * 1e-6;
    }
    double norm = 0.0;
    for (double a : r)
        norm += std::abs(a);
    out.r = r;
    out.norm = norm;
    out.comp = comp;
    out.prod = prod;
    out.heat = heat;
    out.hProd = hProd;
    return true;
}

void old_erea()
{
    setEreaResiduals(erea_residuals);
    erea();
    setEreaResiduals(nullptr);
}

} // namespace vq4
