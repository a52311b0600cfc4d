// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Set-up of a plain distillation column of the previous engine from its unit parameters: up to
/// five inlets, a condenser and a reboiler with one target each, up to four side draws and one
/// product target.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "services/thermo/ModelSelection.h"

#include <algorithm>
#include <cmath>

namespace vq4::towr {

namespace {

constexpr short SimpleCondenserBeyondFeeds = 698;
constexpr short SimpleReboilerBeyondFeeds = 699;
constexpr short SideDrawBeyondFeeds = 700;
// Unlike the three numbers above, which are printed before errexit, this one is left in uspec[0]
// and the set-up goes on.
constexpr short SimpleFeedBelowTopPressure = 707;

/// A unit parameter kept for an integer, truncated toward zero.
short simpleWhole(int index)
{
    const float v = uspec[index];
    // The clamp comes before the cast because converting a float outside the range of short is
    // undefined. 2.9 gives 2, -1.7 gives -1, and NaN or infinity gives 0.
    return std::isfinite(v) ? short(std::clamp(v, -32768.0f, 32767.0f)) : short(0);
}

} // namespace

void load_simple_towr()
{
    nsp = 0;
    nstage = simpleWhole(2);
    towr_alloc_arrays();
    twr->sec_first[0] = 1;
    twr->sec_last[0] = nstage;
    tfmol = 0.0f;
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    std::fill_n(twr->feed_comp_total, comps, 0.0f);

    // Inlets: entries 3..7 with a positive stage take the inlets in order.
    int inlet = 0;
    for (int e = 3; e <= 7; ++e) {
        // A stage below the column is moved to the bottom stage, and the parameter itself is
        // rewritten: 12 in a column of 10 stages becomes 10.
        if (simpleWhole(e) > nstage)
            uspec[e] = float(nstage);
        const short g = simpleWhole(e);
        if (g <= 0)
            continue;
        // The inlet is counted before its stream is looked at, so an empty stream still uses up
        // its place. Stages 5, 0, 9 in entries 3 to 5 put inlet 0 on stage 5 and inlet 1 on stage
        // 9.
        const int i = inlet++;
        if (i >= nsin || i >= NumSlots)
            continue;
        if (sinp->flow[i] > 1e-10f) {
            const int k = nfeed++;
            twr->feed_stage[k] = g;
            twr->feed_flow[k] = sinp->flow[i];
            twr->feed_vfrac[k] = sinp->vfrac[i];
            twr->feed_temp[k] = sinp->temp[i];
            twr->feed_pres[k] = sinp->pres[i];
            // The inlet's enthalpy is for the whole stream and the feed keeps it per unit of flow:
            // 5000 at a flow of 100 becomes 50. The flow test above keeps the divisor from zero.
            twr->feed_enth[k] = sinp->enth[i] / sinp->flow[i];
            for (int c = 0; c < comps; ++c) {
                twr->feed_comp[k][c] = sinp->comp[i][c];
                twr->feed_comp_total[c] += sinp->comp[i][c];
            }
            tfmol += sinp->flow[i];
        } else if (nshc < MaxSideHeaters) {
            // A stream without material is heat given to its stage.
            twr->shc_stage[nshc] = g;
            twr->shc_duty[nshc] = sinp->enth[i];
            ++nshc;
        }
    }
    // Needs the finished feed totals. xtot, the mean molecular weight times the total flow, is the
    // feed mass that mass-based side draws are checked against below.
    fdmw = mweight(twr->feed_comp_total);
    xtot = fdmw * tfmol;
    bpsd(twr->feed_comp_total, &tbpsd);

    p[0] = uspec[12] > 0.0f ? uspec[12] : twr->feed_pres[0];
    dpcond = uspec[13];
    dptowr = uspec[14];

    const short m = simpleWhole(16);
    // Mode -1 gives a condenser without a target, since addSpec below runs only for positive
    // modes; 0 and other negative modes give no condenser.
    cond = (m > 0 || m == -1) ? 1 : 0;
    const short c = simpleWhole(15);
    // Type 0 is a total condenser, 1 partial, 2 total with a decanter on stage 1, and 3 or more
    // partial with that decanter.
    totc = ((c == 0 || c == 2) && cond == 1) ? 1 : 0;
    if (c > 1) {
        ndec = 1;
        twr->dec_stage[0] = 1;
    }
    tcond = totc ? uspec[20] : 0.0f;
    fdist = uspec[42];
    freflx = uspec[43];
    t[0] = uspec[48];

    const int water = posit.p62;
    fwtdec = 0.0f;
    if (water >= 0 && water < comps && ndec > 0)
        for (int k = 0; k < nfeed && k < NumSlots; ++k)
            fwtdec += sinp->comp[k][water];

    const short unit = short(uspec[1]);
    if (m > 0) {
        const float v = uspec[17];
        addSpec(1, m, 1, simpleWhole(18), simpleWhole(19), 0, v, 0.0f);
        if (m == 3)
            t[1] = v;
        // A mode 4 target is itself the distillate value, so it replaces the one read from
        // parameter 42.
        if (m == 4)
            fdist = v;
        short beyond = 0;
        check_spec_limit(m, v, simpleWhole(18), &beyond);
        if (beyond) {
            DLL_prnmsg(SimpleCondenserBeyondFeeds, int(unit));
            errexit();
        }
    }

    const int s = std::max<int>(twr->sec_last[0], 1);
    // Only the end pressures are set here. With 20 at the top and drops of 2 and 5, stage 2 gets
    // 22 and the bottom 27; without a condenser the first drop is left out and the bottom gets 25.
    if (cond) {
        p[1] = p[0] + dpcond;
        p[std::size_t(s - 1)] = p[1] + dptowr;
    } else {
        p[std::size_t(s - 1)] = p[0] + dptowr;
    }
    for (int b = 0; b < nfeed; ++b)
        if (twr->feed_flow[b] > 0.0f && 0.999f * p[0] > twr->feed_pres[b])
            uspec[0] = float(SimpleFeedBelowTopPressure);

    const short r = simpleWhole(21);
    nreb = 0;
    t[std::size_t(s - 1)] = uspec[49];
    // The same rule as for the condenser: -1 gives a reboiler on the last stage with no target of
    // its own.
    if (r > 0 || r == -1) {
        rb = 1;
        twr->htr_stage[nreb] = short(s);
        twr->htr_duty[nreb] = 0.0f;
        ++nreb;
    }
    if (r > 0) {
        const float v = uspec[22];
        addSpec(2, r, 1, simpleWhole(23), simpleWhole(24), 0, v, 0.0f);
        short beyond = 0;
        check_spec_limit(r, v, simpleWhole(23), &beyond);
        if (beyond) {
            DLL_prnmsg(SimpleReboilerBeyondFeeds, int(unit));
            errexit();
        }
    }

    // Side draws 8..11: a negative mode code draws liquid, a positive one vapour.
    nsidep = 0;
    for (int k = 8; k <= 11; ++k) {
        const short d = simpleWhole(k);
        if (d <= 0)
            continue;
        // Draws are packed, so j can lag behind the parameter number. The parameters go by k:
        // entry 9 reads its mode from 29, its value from 33, its component from 37 and its flow
        // from 56.
        const int j = nsidep;
        twr->sd_stage[j] = d;
        const short q = simpleWhole(k + 20);
        twr->sd_phase[j] = q < 0 ? 1 : 2;
        twr->sd_spec_mode[j] = short(std::abs(q));
        twr->sd_flow[j] = k == 8 ? uspec[44] : uspec[k + 47];
        twr->sd_spec_i1[j] = simpleWhole(k + 28);
        twr->sd_spec_val1[j] = uspec[k + 24];
        // In mode 2 the target is the draw's flow, so it overrides the flow parameter.
        if (twr->sd_spec_mode[j] == 2)
            twr->sd_flow[j] = twr->sd_spec_val1[j];
        if (q != 0) {
            const short mode = twr->sd_spec_mode[j], i1 = twr->sd_spec_i1[j];
            const float v = twr->sd_spec_val1[j];
            addSpec(3, mode, short(j + 1), i1, 0, twr->sd_phase[j], v, 0.0f);
            const bool componentBeyond =
                mode == 3 && i1 >= 1 && i1 <= comps && twr->feed_comp_total[i1 - 1] < v;
            // A draw cannot take more than is fed: mode 2 is held against the total flow, mode 3
            // against the feed of its component, and mode 6 against the feed mass.
            if ((mode == 2 && v > tfmol) || componentBeyond || (mode == 6 && v > xtot)) {
                DLL_prnmsg(SideDrawBeyondFeeds, int(unit));
                errexit();
            }
        }
        ++nsidep;
    }

    damp = uspec[25];
    tolout = uspec[45];
    // Written as a negation so that NaN also falls back to 5e-5, along with zero, negative values
    // and values above 0.005.
    if (!(tolout > 0.0f) || tolout > 0.005f)
        tolout = 5e-5f;
    if (uspec[46] > 0.0f && tav::thermo::isActivityModel(modek) && i3pf == 0) {
        iarbr = 1;
        // One entry per stage and component; the lower bounds keep a negative stage count from
        // turning into a huge unsigned size.
        ar.assign(std::size_t(std::max<int>(nstage, 0)) * std::size_t(std::max(comps, 1)), 0.0f);
        br.assign(ar.size(), 0.0f);
    }
    itemax = simpleWhole(26);
    irelod = simpleWhole(27);
    if (uspec[50] > 0.0f)
        addSpec(5, simpleWhole(51), simpleWhole(50), simpleWhole(53), 0, 0, uspec[52], 0.0f);
    iquench = simpleWhole(54);
    t[1] = uspec[55];
}

} // namespace vq4::towr
