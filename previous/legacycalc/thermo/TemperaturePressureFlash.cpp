// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's temperature-pressure flash: damped successive substitution of the
/// K-values around a Newton solution of the Rachford-Rice equation, the trivial-solution test and
/// the compressibility checks of the result, with this engine's steps of the same iteration.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/PreviousWorkers.h"
#include "engine/flash/handovers.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VfEstimate.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/thermo/FlashWorkers.h"
#include "previous/legacycalc/tools/ElectrolyteFlashDriver.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

constexpr int Slots = 200;

void traceIteration(
    short message, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0)
{
    if (debug_key >= 3)
        DLL_prnmsg(message, a, b, c, d, e);
}

} // namespace

short old_MDL_tpflash(float* feed,
                      double hin,
                      double t,
                      double p,
                      float* vap,
                      float* liq,
                      float* vflow,
                      float* lflow,
                      float* hv,
                      float* hl,
                      float* htot,
                      float* vfrac,
                      float* k,
                      float* dh,
                      float* species)
{
    int iteration = 0;
    short status = 0;
    bool upper = false, lower = false;
    load_LLV = 0;

    // An aqueous electrolyte feed above 480 R is the electrolyte flash's.
    if (nspecies >= 1 && f_method == 1 && reload_K == 0 && ignore_elec == 0 && posit.p62 >= 0) {
        const float total = vadd(feed, nc);
        const float w = total > 1e-20f ? feed[posit.p62] / total : 0.0f;
        if (total > 1e-20f && w > 1e-4f && w <= 1.0f && t > 480.0) {
            float te = float(t), pe = float(p);
            const short st = E_Flash(2, feed, hin, t, p, &te, &pe, vap, liq, vflow, lflow, hv, hl,
                                     htot, vfrac, k, dh, species);
            if (st >= 1)
                uspec[0] = 690.0f;
            return st;
        }
    }

    if (reload_K == 0)
        std::fill_n(species, std::max<int>(nspecies, 0), 0.0f);
    *vfrac = 0.0f;
    zeros(vap, liq, vflow, lflow, hv, hl, htot);
    float solids[Slots] = {};
    if (nsolid >= 1)
        rmvsol(feed, solids);

    float z[Slots] = {}, y[Slots] = {}, x[Slots] = {}, kold[Slots] = {};
    float total = 0.0f;
    normalize(feed, nc, z, &total);
    const double F = total;
    double v = 0.0;
    if (F >= 1e-10) {
        int maxit = 70, minit = 3;
        if (imms == 1 && i3pf == 0) {
            maxit = 500;
            minit = 10;
        }
        if (xdamp > 0.01f && xdamp < 0.9f) {
            maxit = int(float(maxit) / xdamp);
            minit = int(5.0f / xdamp) + 5;
        }
        if (nspecies >= 1)
            minit = 2;
        if (t < 3.0)
            t = 3.0;
        if (reload_K == 0)
            kideal(t, p, k);
        rachford_rice_guess(&v, z, k);
        std::copy_n(k, nc, kold);
        for (int s = 0; s < nspecies; ++s)
            species[s] /= float((1.0 - v) * F + 1e-5);

        double err = 1.0, dv = 0.0;
        bool singleVapour = false;
        for (;;) {
            double g = 0.0, dg = 0.0;
            vkfrac(v, nc, k, z, 1, y, x, &g, &dg);
            const float damp = Get_Damping_Factor(short(iteration));
            traceIteration(2213, damp);
            if (std::fabs(dg) < 1e-20)
                break;
            traceIteration(2214, iteration, err, v, dv, g);
            if (iteration > minit && err < 0.3 && (err < 0.01 || upper || lower) &&
                tav::flash::tpConverged(iteration, g, dv))
                break;
            const double gn =
                tav::flash::tpNewtonStep(iteration, damp, g, dg, v, dv, upper, lower, k, z, y, x);
            if (std::fabs(gn) < 10.0 * flash_tol && iteration >= 51)
                break;
            MDL_KVL(y, x, t, p, k, species);
            load_LLV = 1;
            if (k[0] == 1e15f) {
                v = 1.0;
                singleVapour = true;
                break;
            }
            err = tav::flash::tpKChange(x, k, kold);
            for (int i = 0; i < nc; ++i)
                k[i] = float((1.0 - damp) * kold[i] + damp * k[i]);
            std::copy_n(k, nc, kold);
            if (++iteration > maxit) {
                DLL_prnmsg(690);
                uspec[0] = 690.0f;
                status = 1;
                break;
            }
        }
        if (!singleVapour)
            tav::flash::tpCleanBounds(v, upper, lower);
        tav::flash::tpPhaseTests(v, k, y, x, z, t, p);
        // With free water the split is that of the equation of state beside pure water, which
        // the substitution's free-water K-values only approach.
        if (tav::flash::freeWaterCheckApplies(z)) {
            double w = v;
            if (tav::flash::checkFreeWaterTp(z, t, p, w, x, y, k) != tav::flash::TpCheck::Failed)
                v = w;
        } else if (!singleVapour) {
            // Beside the free-water K-values' hydrocarbon liquid, the vapour that would take up
            // every other component below their dew point holds them all over the free water,
            // as this engine's flash finds it.
            (void)tav::flash::vapourOverFreeWaterOnly(z, t, p, v, x, y, k);
        }
        outstream(F, feed, v, t, p, y, x, hin, vap, liq, vflow, lflow, hv, hl, htot, dh, species);
    }

    putSolidsBack(feed, liq, solids, t, p, hin, lflow, hv, hl, htot, dh);
    *vfrac = float(v);
    if (debug_key >= 3)
        DLL_prnmsg(2215, iteration);
    load_LLV = 0;
    return status;
}

short tpflash(float* feed,
              double hin,
              double t,
              double p,
              float* vap,
              float* liq,
              float* vflow,
              float* lflow,
              float* hv,
              float* hl,
              float* htot,
              float* vfrac,
              float* k,
              float* dh,
              float* species)
{
    return old_MDL_tpflash(feed, hin, t, p, vap, liq, vflow, lflow, hv, hl, htot, vfrac, k, dh,
                           species);
}

void installFlashWorkers()
{
    tav::FlashWorkers& w = tav::previousFlashWorkers();
    w.tp = &old_MDL_tpflash;
    w.vp = &old_MDL_vpflash;
    w.vt = &old_vtflash;
    w.hsp = &old_MDL_hspflash;
}

} // namespace vq4
