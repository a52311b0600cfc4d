// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Local K models of the previous engine's inside-out column: rigorous stage K-values, the base
/// K-value of a stage as a flow-weighted mean of ln K, the first models from the feed, and the
/// stripping factors and draw ratios they give.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vq4::towr {

// Per-stage state of the local models: stgkb is the base K-value, vl the vapour to liquid ratio of
// the stage totals, and vl1 the same ratio from the component rows. The last two form a correction
// that stripping_factors_update applies once.
std::vector<float> vl, vl1, stgkb;

namespace {

constexpr short DryStage = 701;
constexpr short FirstModelsFailed = 706;
constexpr short NoWeightedK = 711;
constexpr short KValueUnavailable = 712;

int modelComps()
{
    // The lower bound of 1 keeps the row width above zero even when the job has no components.
    return std::clamp<int>(nc, 1, MaxComponents);
}

// Rows lie one after another by 0-based stage: with 5 components, stage 2 starts at entry 10.
float* stageRowOf(std::vector<float>& a, int stage)
{
    return &a[std::size_t(stage) * std::size_t(modelComps())];
}

} // namespace

std::optional<tav::column::TrayBipSets> tbip;

// Rigorous K-values of a 0-based stage. The flows are copied into 200-entry arrays before the
// call, and only the job's components are copied back to K, so the caller's rows need no more than
// nc entries.
void towr_stage_kvalues(short stage, float* y, float* x, double T, double P, float* K)
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    if (tbip && modek != 100)
        tav::column::tray_bip_stage(tbip, stage + 1);
    std::vector<float> yy(200, 0.0f), xx(200, 0.0f), species(200, 0.0f), kk(200, 0.0f);
    std::copy_n(x, comps, xx.begin());
    double S = 0.0;
    for (int c = 0; c < comps; ++c)
        S += y[c];
    // A vapour row that sums to zero has no composition to offer, so one is built from the liquid
    // and the first row of aph. After a reload with a total condenser that row holds the K-values
    // of the reflux at its bubble point.
    if (S == 0.0)
        for (int c = 0; c < comps; ++c)
            yy[std::size_t(c)] = aph[std::size_t(c)] * x[c];
    else
        std::copy_n(y, comps, yy.begin());
    if (nspecies >= 1 && !fs_ion.empty()) {
        const std::size_t row = std::size_t(std::clamp<int>(nspecies, 1, MaxComponents));
        const std::size_t from = std::size_t(std::max<int>(stage, 0)) * row;
        // The species row is used only when it lies wholly inside fs_ion; otherwise the species
        // stay zero.
        if (from + row <= fs_ion.size())
            std::copy_n(fs_ion.begin() + std::ptrdiff_t(from), row, species.begin());
    }
    MDL_KVL(yy.data(), xx.data(), T, P, kk.data(), species.data());
    std::copy_n(kk.begin(), comps, K);
    if (K[0] == 1e15f)
        DLL_prnmsg(KValueUnavailable);
    const bool ownWater =
        modek == 12 || modek == 13 || modek == 23 || modek == 100 || iquench || !imms;
    // The dry K-values are those the K-value routine left for a job with water; a job without
    // water has none, and its K-values stand.
    const bool hasWater = posit.p62 >= 0 && posit.p62 < comps;
    if (!ownWater && nspecies == 0 && hasWater)
        std::copy_n(kdry, comps, K);
}

// Sets lnkb to the mean of ln K weighted by the liquid flows, each ln K less its correction. With
// K of 2 and 0.5, liquid flows of 3 and 1 and no correction, the sum is 1.386 over a weight of 4,
// so lnkb is 0.347. A component whose K is not positive adds its flow to the weight but nothing to
// the sum.
void kb_weighted_lnk(short stage,
                     float* y,
                     float* x,
                     double T,
                     double P,
                     float* K,
                     float* lnkb,
                     const float* correction)
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    towr_stage_kvalues(stage, y, x, T, P, K);
    double L = 0.0, W = 0.0;
    for (int c = 0; c < comps; ++c) {
        if (K[c] > 0.0f)
            L += (std::log(double(K[c])) - correction[c]) * x[c];
        W += x[c];
    }
    // Without liquid the vapour flows are the weights, and the corrections are left out. The
    // negated test also catches a weight that is not a number.
    if (!(W > 0.0)) {
        L = 0.0;
        W = 0.0;
        for (int c = 0; c < comps; ++c) {
            if (K[c] > 0.0f)
                L += std::log(double(K[c])) * y[c];
            W += y[c];
        }
        if (!(W > 0.0)) {
            DLL_prnmsg(NoWeightedK, stage + 1);
            errexit();
        }
    }
    *lnkb = float(L / W);
}

void stripping_factors_update(short first)
{
    for (int i = 0; i < nstage; ++i) {
        const std::size_t j = std::size_t(i);
        stgkb[j] = pexp(double(ak[j]) - double(bk[j]) / t[j]);
        // Both ratios are cleared once used, so that the next call does not scale the same stage
        // again.
        if (irelod != 1 && vl1[j] > 0.0f && first == 0) {
            stgkb[j] *= vl[j] / vl1[j];
            vl[j] = vl1[j] = 0.0f;
        }
        // This test has to come before the divisions by the stage liquid below.
        if (!(tfl[j] > 0.0f)) {
            DLL_prnmsg(DryStage, i + 1);
            errexit();
        }
        // The draw factors are one plus draw over flow: a vapour draw of 25 from 100 gives 1.25.
        // Without vapour drv keeps its earlier value.
        strip[j] = tfv[j] * stgkb[j] / tfl[j];
        if (tfv[j] > 0.0f)
            drv[j] = xvs[j] / tfv[j] + 1.0f;
        drl[j] = xls[j] / tfl[j] + 1.0f;
    }
    // With irsb equal to 1 the base factor strb is kept, as it may come from a reloaded solution.
    // The mean still includes stage 1, whose factor is cleared further down for a total condenser.
    if (irsb != 1 && nstage > 0)
        strb = float(std::accumulate(strip.begin(), strip.begin() + nstage, 0.0) / nstage);
    // A stage outside the column gives a flow of 0, and the ratio that depends on it then keeps
    // its old value.
    const auto flowAt = [](int stage, short phase) {
        if (stage < 1 || stage > nstage)
            return 0.0f;
        return phase == 2 ? tfv[std::size_t(stage - 1)] : tfl[std::size_t(stage - 1)];
    };
    for (int k = 0; k < nstrip; ++k)
        if (const float L = flowAt(twr->strip_draw_stage[k], 1); L > 0.0f)
            twr->strip_ratio[k] = twr->strip_liq_flow[k] / L;
    for (int k = 0; k < npump; ++k)
        if (const float F = flowAt(twr->pa_draw_stage[k], twr->pa_phase[k]); F > 0.0f)
            twr->pa_ratio[k] = twr->pa_flow[k] / F;
    for (int k = 0; k < nsidep; ++k)
        if (const float F = flowAt(twr->sd_stage[k], twr->sd_phase[k]); F > 0.0f)
            twr->sd_ratio[k] = twr->sd_flow[k] / F;
    if (cond && totc && nstage > 0) {
        strip[0] = 0.0f;
        twr->dist_ratio = tfl[0] > 0.0f ? xls[0] / tfl[0] : 0.0f;
    }
    draw_ratios_reset();
}

// Starts both phases of each stage from the total feed composition, takes K-values from it, lets
// towr_kb_refit_loop fit the models, and ends with the total flows. It needs stage temperatures,
// pressures and total flows to be set already, as towr_initial_profiles does.
void towr_initial_models()
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    for (int b = 0; b < nstage; ++b) {
        std::copy_n(twr->feed_comp_total, comps, stageRowOf(fv, b));
        std::copy_n(twr->feed_comp_total, comps, stageRowOf(fl, b));
    }
    // While modek is 100, towr_stage_kvalues neither selects stage interaction parameters nor
    // swaps in the dry K-values. The job's own method must be back before the refit.
    const short savedK = modek;
    modek = 100;
    if (totc && tcond != 0.0f)
        t[0] = tcond;
    for (int b = 0; b < nstage; ++b) {
        const std::size_t j = std::size_t(b);
        vl[j] = tfl[j] > 0.0f ? tfv[j] / tfl[j] : 0.0f;
        towr_stage_kvalues(short(b), stageRowOf(fv, b), stageRowOf(fl, b), t[j], p[j],
                           stageRowOf(aph, b));
        stgkb[j] = 1.0f;
    }
    modek = savedK;
    stripping_factors_update(1);
    towr_kb_refit_loop();
    if (icrude || cond) {
        for (int b = 0; b < nstage; ++b) {
            const std::size_t j = std::size_t(b);
            float* v = stageRowOf(fv, b);
            float* l = stageRowOf(fl, b);
            const float Sv = std::accumulate(v, v + comps, 0.0f);
            const float Sl = std::accumulate(l, l + comps, 0.0f);
            // The mismatch between stage totals and component rows is kept for the next update:
            // with vl of 2 and vl1 of 1.6 the base K-value is multiplied by 1.25. The rows are
            // then scaled to add up to the stage totals.
            vl1[j] = Sv > 0.0f && Sl > 0.0f ? Sv / Sl : vl[j];
            if (Sv > 0.0f)
                for (int c = 0; c < comps; ++c)
                    v[c] *= tfv[j] / Sv;
            if (Sl > 0.0f)
                for (int c = 0; c < comps; ++c)
                    l[c] *= tfl[j] / Sl;
        }
    }
    short failed = 0;
    towr_total_flows(&failed);
    if (failed) {
        DLL_prnmsg(FirstModelsFailed, int(uspec[1]));
        errexit();
    }
}

} // namespace vq4::towr
