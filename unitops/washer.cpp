// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Washer.
#include "unitops/washer.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "unitops/OutletFlash.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace tav::solids;

namespace {

bool isSolid(int i)
{
    for (int j = 0; j < solidCount(); ++j)
        if (position(j) == i)
            return true;
    return false;
}

double massOf(std::vector<float> flows)
{
    return fmass(flows.data());
}

} // namespace

void wash()
{
    if (!sinp || !sout || nsin < 2 || nsout < 2)
        return;
    const int n = std::clamp<int>(nc, 0, 200);
    const int mode = int(uspec[2]);
    // The slurry is the inlet with more solids; the other is the wash liquid.
    const int slurry = totalSolidMass(sinp->comp[0]) >= totalSolidMass(sinp->comp[1]) ? 0 : 1;
    const int washing = 1 - slurry;

    // An inlet of one phase at its state's enthalpy in double, where its stored single-precision
    // one is that rounded; otherwise as stored: a large stream's rounding is no heat.
    const auto inletEnthalpy = [](int k) {
        const float vf = sinp->vfrac[k];
        const double stored = sinp->enth[k];
        if (!(sinp->flow[k] > 0.0f) || !(vf <= 0.0f || vf >= 1.0f))
            return stored;
        std::vector<float> f(sinp->comp[k], sinp->comp[k] + 200);
        float h = 0.0f;
        const double state =
            enthalpy(f.data(), sinp->temp[k], sinp->pres[k], vf >= 1.0f ? 1 : 0, &h);
        return std::fabs(state - stored) <= 1.0e-6 * std::fabs(stored) ? state : stored;
    };
    std::vector<float> mix(200, 0.0f);
    double H = 0.0;
    for (int k = 0; k < nsin; ++k) {
        for (int i = 0; i < n; ++i)
            mix[std::size_t(i)] += sinp->comp[k][i];
        H += inletEnthalpy(k);
    }
    // The cake and the wash liquid join in the washer: without an outlet pressure given the
    // outlets leave at the lowest feed's pressure (of those that carry flow) less the drop, as no
    // machine raises the other feed to it.
    double lowest = 0.0;
    for (int k = 0; k < nsin; ++k)
        if (sinp->flow[k] > 0.0f && sinp->pres[k] > 0.0f &&
            (lowest == 0.0 || double(sinp->pres[k]) < lowest))
            lowest = sinp->pres[k];
    if (!(lowest > 0.0))
        lowest = sinp->pres[0];
    double P = uspec[5] > 0.0f ? double(uspec[5]) : lowest - uspec[6];
    // An outlet pressure given beside a drop sets the outlets; the drop written back is the one
    // it makes, so that the report prints the drop used.
    if (uspec[5] > 0.0f && uspec[6] != 0.0f) {
        uspec[6] = float(lowest - P);
        tav::uop::warnOutletConditions(
            "Washer " + std::to_string(int(uspec[1])), "outlet pressure (parameter 5)", P,
            "pressure drop (parameter 6)", "; the drop used is " + tav::jobUnitText(uspec[6], 5));
    }
    P = std::max(P, 1.0e-6);
    if (mode == 2)
        H += uspec[8];

    // Masses: the whole, the solids, the cake liquid and the free liquid.
    const double lost = std::clamp(asEntered(uspec[9]), 0.0, 1.0);
    const double Mt = massOf(mix);
    const double A = totalSolidMass(mix.data());
    const double B = A * (1.0 - lost) * std::max(0.0f, uspec[3]);
    const double W = Mt - B - A;
    // The washing efficiency is a fraction whose 0 is a value: no wash, the cake's liquid keeping
    // the liquor's solute fraction.
    const double E = std::clamp(double(uspec[4]), 0.0, 1.0);

    std::vector<float> cake(200, 0.0f);
    double washTotal = 0.0;
    for (int i = 0; i < n; ++i)
        washTotal += sinp->comp[washing][i];
    const bool washed = W > 0.0 && washTotal >= 1.0e-8;
    if (washed) {
        // The dissolved material: the fluid components that are not the bulk of the wash liquid.
        std::vector<float> solute(200, 0.0f);
        for (int i = 0; i < n; ++i)
            if (!isSolid(i) && sinp->comp[washing][i] / washTotal < 0.5)
                solute[std::size_t(i)] = sinp->comp[slurry][i];
        const double J = massOf(solute);
        const double Ls = massOf(fluidOf(sinp->comp[slurry]));
        const double x = Ls > 0.0 ? J / Ls : 1.0;
        const double K = B > 0.0 ? (x * (1.0 - E) + E * J / W) / (1.0 / B + E / W) : 0.0;
        const double f = J > 0.0 ? std::min(1.0, K / J) : 0.0;
        for (int i = 0; i < n; ++i)
            cake[std::size_t(i)] = float(f * solute[std::size_t(i)]);
        // The rest of the cake liquid is wash liquid.
        const double rest = B - massOf(cake);
        std::vector<float> washLiquid(sinp->comp[washing], sinp->comp[washing] + 200);
        const double washMass = massOf(washLiquid);
        if (rest > 0.0 && washMass > 0.0)
            for (int i = 0; i < n; ++i)
                cake[std::size_t(i)] += float(rest / washMass * washLiquid[std::size_t(i)]);
        for (int j = 0; j < solidCount(); ++j)
            if (const int pos = position(j); pos >= 0)
                cake[std::size_t(pos)] = float(mix[std::size_t(pos)] * (1.0 - lost));
    } else {
        cake = mix;
    }
    // A cake asked more liquid than the inlets bring takes all of it: the run names the shortfall
    // and the record holds the liquid per solid mass the cake leaves with (the one printed).
    {
        const double cakeSolid = totalSolidMass(cake.data());
        const double fedLiquid = Mt - A;
        if (cakeSolid > 0.0 && B > fedLiquid * (1.0 + 1e-6) + 1e-12) {
            const double used = massOf(fluidOf(cake.data())) / cakeSolid;
            char text[400];
            std::snprintf(text, sizeof text,
                          "Warning: washer %d: the cake liquid per solid mass asked (parameter "
                          "3), %.6g, exceeds the liquid fed: the cake takes all of it and leaves "
                          "with %.6g.",
                          int(uspec[1]), double(uspec[3]), used);
            tav::notePassWarning(text);
            uspec[3] = float(used);
        }
    }

    // The filtrate takes the rest of the mixture in double precision; a solid's lost share is
    // its own product, so that a trace of it lost keeps its digits.
    double f1 = 0.0, f2 = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double all = i < n ? double(mix[std::size_t(i)]) : 0.0;
        double filtrate = std::max(0.0, all - (i < n ? double(cake[std::size_t(i)]) : 0.0));
        if (i < n && washed && isSolid(i))
            filtrate = all * lost;
        sout->comp[0][i] = float(filtrate);
        sout->comp[1][i] = float(std::max(0.0, all - filtrate));
        f1 += filtrate;
        f2 += std::max(0.0, all - filtrate);
    }
    sout->flow[0] = float(f1);
    sout->flow[1] = float(f2);

    // The outlets take the state the job's flash gives their fluid at their pressure, their
    // solids set apart at the same temperature: at the given temperature, else at the one where
    // their enthalpies (latent heat included) add up to the inlets' and the duty.
    double Hout = 0.0;
    if (mode == 1) {
        const double T = uspec[7] > 0.0f ? double(uspec[7]) : double(sinp->temp[0]);
        for (int k = 0; k < 2; ++k) {
            sout->temp[k] = float(T);
            sout->pres[k] = float(P);
            sout->vfrac[k] = 0.0f;
            double Hk = 0.0;
            if (sout->flow[k] > 0.0f) {
                std::vector<float> fluid = fluidOf(sout->comp[k]);
                std::vector<float> solids(sout->comp[k], sout->comp[k] + 200);
                for (int i = 0; i < 200; ++i)
                    solids[std::size_t(i)] -= fluid[std::size_t(i)];
                float h = 0.0f;
                if (massOf(solids) > 0.0)
                    Hk += enthalpy(solids.data(), T, P, 0, &h);
                if (massOf(fluid) > 0.0) {
                    std::vector<float> V(200), L(200), Kv(200), species(200);
                    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
                    const short st =
                        MDL_tpflash(fluid.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl,
                                    &Ht, &vf, Kv.data(), &dH, species.data());
                    if (!tav::uop::outletFlashConverged(st))
                        return;
                    Hk += Ht;
                    sout->vfrac[k] = vf;
                }
            }
            sout->enth[k] = float(Hk);
            Hout += Hk;
        }
    } else {
        const double start = sout->temp[0] > 0.0f ? double(sout->temp[0]) : double(sinp->temp[0]);
        adiabaticOutlets(P, H, start, false);
        if (tav::uop::outletFlashFailed())
            return;
        for (int k = 0; k < 2; ++k)
            Hout += sout->enth[k];
    }
    // The duty is what the streams take, in double from their states: a difference of their
    // stored single-precision totals rounds by more than a small duty.
    if (mode == 1) {
        double Hin = 0.0;
        for (int k = 0; k < 2; ++k)
            Hin += inletEnthalpy(k);
        uspec[8] = float(Hout - Hin);
    } else if (mode == 0)
        uspec[8] = 0.0f;

    // Each solid of both inlets is split by one share between the outlets: both take the
    // inlets' distributions weighted by the solid's mass in each.
    for (int j = 0; j < solidCount(); ++j)
        for (int k = 0; k < 2; ++k)
            if (float* row = outletRow(k, j))
                for (int c = 0; c < cutCount(); ++c)
                    row[c] = float(mixedInletShare(j, c, slurry));
}
