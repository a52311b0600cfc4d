// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stage heat duties of the previous engine's inside-out column and its results: condenser,
/// reboiler, pumparound and side-heater duties, pumparound return temperatures, and the result
/// entries of the unit parameters.
#include "engine/CompData.h"
#include "engine/flash/hspflash.h"
#include "engine/workset.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/thermo/FlashWorkers.h"
#include "services/network/PassFlags.h"

#include <algorithm>
#include <vector>

namespace vq4::towr {

float qcond = 0.0f, cond_q = 0.0f, rebl_q = 0.0f;

void stage_heat_duty(short stage, float* duty)
{
    const int a = stage, j = a - 1;
    if (j < 0 || j >= nstage) {
        *duty = 0.0f;
        return;
    }
    const auto at = [](const std::vector<float>& v, int k) {
        return k >= 0 && k < nstage ? double(v[std::size_t(k)]) : 0.0;
    };
    double Q = at(tfv, j) * at(drv, j) * at(hv, j) + at(tfl, j) * at(drl, j) * at(hl, j);
    int end = 0; // 1 the first stage of a section, 2 its last
    for (int k = 0; k <= nstrip && k < MaxSections && end == 0; ++k) {
        if (twr->sec_first[k] == a)
            end = 1;
        else if (twr->sec_last[k] == a)
            end = 2;
    }
    const double below = at(tfv, j + 1) * at(hv, j + 1), above = at(tfl, j - 1) * at(hl, j - 1);
    if (end == 1)
        Q -= below;
    else if (end == 2)
        Q -= above;
    else
        Q -= below + above;
    for (int k = 0; k < nfeed; ++k)
        if (twr->feed_stage[k] == a)
            Q -= double(twr->feed_flow[k]) * twr->feed_enth[k];
    for (int k = 0; k < nstm; ++k)
        if (twr->stm_stage[k] == a)
            Q -= double(twr->stm_flow[k]) * twr->stm_enth[k];
    for (int k = 0; k < nintx; ++k)
        if (twr->ic_to_stage[k] == a)
            Q -= double(twr->ic_flow[k]) * twr->ic_enth[k];
    for (int k = 0; k < nshc; ++k)
        if (twr->shc_stage[k] == a)
            Q -= twr->shc_duty[k];
    for (int k = 0; k < ndec; ++k)
        if (twr->dec_stage[k] == a)
            Q += double(twr->dec_water[k]) * twr->dec_wenth[k];
    *duty = float(Q);
}

void towr_store_results(short crude)
{
    qcond = 0.0f;
    if (cond)
        stage_heat_duty(1, &qcond);
    cond_q = qcond;
    float qreb = 0.0f;
    if (rb)
        stage_heat_duty(twr->sec_last[0], &qreb);
    rebl_q = qreb;
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    const std::size_t row = std::size_t(std::clamp<int>(nc, 1, MaxComponents));
    for (int i = 0; i < npump; ++i) {
        if (twr->pa_duty[i] == 0.0f)
            stage_heat_duty(twr->pa_ret_stage[i], &twr->pa_duty[i]);
        if (twr->pa_ret_temp[i] != 0.0f)
            continue;
        const int fIndex = twr->pa_draw_stage[i] - 1;
        if (fIndex < 0 || fIndex >= nstage || !(tfl[std::size_t(fIndex)] > 0.0f))
            continue;
        std::vector<float> z(200, 0.0f);
        for (int c = 0; c < comps; ++c)
            z[std::size_t(c)] = fl[std::size_t(fIndex) * row + std::size_t(c)] * twr->pa_flow[i] /
                                tfl[std::size_t(fIndex)];
        const double H = double(twr->pa_flow[i]) * hl[std::size_t(fIndex)] + twr->pa_duty[i];
        const double P = p[std::size_t(fIndex)], T0 = t[std::size_t(fIndex)];
        const bool liquid = twr->pa_phase[i] != 2;
        float T = float(T0);
        if ((liquid && twr->pa_duty[i] <= 0.0f) || (!liquid && twr->pa_duty[i] >= 0.0f)) {
            hsgett(z.data(), P, liquid ? 0 : 1, H, 0, T0, &T);
        } else {
            std::vector<float> vap(200), liq(200), k(200), species(200);
            float vflow = 0, lflow = 0, hvap = 0, hliq = 0, htot = 0, vf = 0;
            old_MDL_hspflash(z.data(), P, H, 0, T0, vap.data(), liq.data(), &vflow, &lflow, &T,
                             &hvap, &hliq, &htot, k.data(), &vf, species.data());
        }
        twr->pa_ret_temp[i] = T;
    }
    for (int k = 0; k < nshc; ++k)
        if (twr->shc_duty[k] == 0.0f)
            stage_heat_duty(twr->shc_stage[k], &twr->shc_duty[k]);
    if (batch_colm)
        return;
    uspec[2] = float(nstage);
    if (crude == 1) {
        uspec[3] = totc ? 0.0f : 1.0f;
        uspec[4] = cond_q;
        uspec[5] = rebl_q;
        for (int k = 0; k < 9; ++k)
            uspec[6 + k] = twr->shc_duty[k];
        for (int i = 0; i < npump && i < MaxPumparounds; ++i) {
            uspec[16 + i] = twr->pa_duty[i];
            uspec[26 + i] = twr->pa_ret_temp[i];
            uspec[36 + i] = twr->pa_flow[i];
            uspec[46 + i] = float(twr->pa_draw_stage[i]);
        }
    } else {
        uspec[40] = cond_q;
        uspec[41] = rebl_q;
    }
}

} // namespace vq4::towr
