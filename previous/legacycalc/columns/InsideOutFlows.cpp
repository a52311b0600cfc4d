// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The first vapour and liquid flow profile of the previous engine's inside-out column: the
/// increments of its feeds, steam, side draws, pumparounds and side strippers marched down the
/// main column by the tower's own march under the previous engine's rules.
#include "columns/TowerWork.h"
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>

namespace vq4::towr {

// Collects stage increments of vapour and liquid for stages 1 to M of the main column, passes them
// with the present tfv and tfl to the march, and writes the marched flows back. Draw totals go to
// xvs and xls on the way, for the draw factors of stripping_factors_update.
void towr_initial_flows()
{
    const int M = std::clamp<int>(twr->sec_last[0], 1, std::max<int>(nstage, 1));
    // A liquid change at stage s goes into slot s - 1, its own. A vapour change mostly goes into
    // slot s, that of the stage below, which is why those lines ask for s < M.
    std::vector<double> dV(std::size_t(M + 1), 0.0), dL(std::size_t(M + 1), 0.0);
    std::fill(xvs.begin(), xvs.end(), 0.0f);
    std::fill(xls.begin(), xls.end(), 0.0f);
    const auto onMain = [M](int s) { return s >= 1 && s <= M; };

    for (int k = 0; k < nfeed; ++k) {
        const int d = twr->feed_stage[k];
        // A heater or cooler on the feed's stage shifts the vapour fraction: 0.7 with a positive
        // duty becomes 1.0, 0.1 with a negative one becomes 0. The result is stored in the record,
        // so several entries on one stage add up.
        for (int h = 0; h < nshc; ++h)
            if (twr->shc_stage[h] == d)
                twr->feed_vfrac[k] = twr->shc_duty[h] >= 0.0f
                                         ? std::min(twr->feed_vfrac[k] + 0.5f, 1.0f)
                                         : std::max(twr->feed_vfrac[k] - 0.2f, 0.0f);
        tav::tower::add_feed_increment(dV, dL, M, d, twr->feed_flow[k], twr->feed_vfrac[k], true);
    }
    for (int k = 0; k < nstm; ++k)
        if (twr->stm_stage[k] >= 1 && twr->stm_stage[k] < M)
            dV[std::size_t(twr->stm_stage[k])] -= 0.8 * twr->stm_flow[k];
    for (int k = 0; k < nsidep; ++k) {
        const int s = twr->sd_stage[k];
        if (!onMain(s))
            continue;
        const double flow = twr->sd_flow[k];
        // A draw from stage 1 is handled as vapour whatever its phase, and it is not entered in
        // xvs.
        if (twr->sd_phase[k] == 2 || s == 1) {
            if (s < M)
                dV[std::size_t(s)] += flow;
            if (s != 1)
                xvs[std::size_t(s - 1)] += float(flow);
        } else {
            dL[std::size_t(s - 1)] -= flow;
            xls[std::size_t(s - 1)] += float(flow);
        }
    }
    for (int k = 0; k < npump; ++k) {
        const int s = twr->pa_draw_stage[k], r = twr->pa_ret_stage[k];
        const double flow = twr->pa_flow[k];
        const bool vapour = twr->pa_phase[k] == 2;
        if (onMain(s)) {
            if (vapour) {
                if (s < M)
                    dV[std::size_t(s)] += flow;
                xvs[std::size_t(s - 1)] += float(flow);
            } else {
                dL[std::size_t(s - 1)] -= flow;
                xls[std::size_t(s - 1)] += float(flow);
                dV[std::size_t(s - 1)] += 0.2 * flow;
            }
        }
        if (onMain(r)) {
            if (!vapour)
                dL[std::size_t(r - 1)] += 1.1 * flow;
            else if (r < M)
                dV[std::size_t(r)] -= 0.8 * flow;
        }
    }
    for (int k = 0; k < nstrip; ++k) {
        const int s = twr->strip_draw_stage[k], r = twr->strip_ret_stage[k];
        if (onMain(s)) {
            dL[std::size_t(s - 1)] -= twr->strip_liq_flow[k];
            xls[std::size_t(s - 1)] += twr->strip_liq_flow[k];
        }
        if (r >= 1 && r < M)
            dV[std::size_t(r)] -= 0.8 * twr->strip_vap_flow[k];
    }

    std::vector<double> V(tfv.begin(), tfv.begin() + M), L(tfl.begin(), tfl.begin() + M);
    tav::tower::FlowMarch m;
    m.n = M;
    m.cond = cond != 0;
    m.totc = cond != 0 && totc != 0;
    m.rb = rb != 0;
    m.D = fdist;
    m.R = freflx;
    m.topExtra = fwtdec;
    m.firstFeedOnTop = nfeed > 0 && twr->feed_stage[0] == 1 ? twr->feed_flow[0] : 0.0;
    m.previousRules = true;
    tav::tower::march_initial_flows(m, dV, dL, V, L);
    // The march works on its own copy of the reflux in m.R, so the value it ends with has to be
    // read back.
    freflx = float(m.R);
    for (int j = 0; j < M; ++j) {
        tfv[std::size_t(j)] = float(V[std::size_t(j)]);
        tfl[std::size_t(j)] = float(L[std::size_t(j)]);
    }
    // With a total condenser the distillate is a liquid draw of stage 1: 100 drawn from a liquid
    // of 250 gives a ratio of 0.4.
    if (m.totc) {
        xls[0] = fdist;
        twr->dist_ratio = tfl[0] != 0.0f ? xls[0] / tfl[0] : 0.0f;
    }
    // Stripper sections are not part of the march. An empty first stage gets the stripper's flows
    // here, which gives the later interpolation in towr_initial_profiles a value to start from.
    for (int k = 0; k < nstrip; ++k) {
        const int first = twr->sec_first[k + 1];
        if (first < 1 || first > nstage)
            continue;
        if (tfv[std::size_t(first - 1)] < 1e-5f)
            tfv[std::size_t(first - 1)] = twr->strip_vap_flow[k];
        if (tfl[std::size_t(first - 1)] < 1e-5f)
            tfl[std::size_t(first - 1)] = twr->strip_liq_flow[k];
    }
}

} // namespace vq4::towr
