// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equation and variable lists of the previous engine's inside-out column and its
/// interconnections: one energy balance per stage, the targets in the places of the balances
/// whose heat is free (condenser, reboiler, side heaters without a duty, pumparound returns
/// without a return condition) and after them; a stripping factor per stage, a ratio per side
/// draw, pumparound and side stripper, the distillate ratio in the place of a total condenser's
/// stripping factor.
#include "engine/EngineMessages.h"
#include "engine/workset.h"
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::towr {

namespace {

/// Stores target s of the record into equation eq.
void putTargetEquation(int eq, int s)
{
    const std::size_t e = std::size_t(eq);
    itypeq[e] = twr->spec_kind[s];
    modeq[e] = twr->spec_mode[s];
    loceq[e] = twr->spec_loc[s];
    ieq[e] = twr->spec_i1[s];
    jeq[e] = twr->spec_i2[s];
    ipheq[e] = twr->spec_phase[s];
    xeq[e] = twr->spec_val1[s];
    yeq[e] = twr->spec_val2[s];
}

/// The first target of the kind, -1 without.
int firstTargetOf(short kind)
{
    for (int s = 0; s < nsp; ++s)
        if (twr->spec_kind[s] == kind)
            return s;
    return -1;
}

/// Appends the interconnection (to stage, from stage, type, 1-based item) when it fits.
void addLink(int to, int from, short type, int item)
{
    if (nintx >= MaxLinks)
        return;
    const int k = nintx++;
    twr->ic_to_stage[k] = short(to);
    twr->ic_from_stage[k] = short(from);
    twr->ic_type[k] = type;
    twr->ic_item[k] = short(item);
    twr->ic_flow[k] = type == 1   ? twr->strip_vap_flow[item - 1]
                      : type == 2 ? twr->strip_liq_flow[item - 1]
                                  : twr->pa_flow[item - 1];
}

} // namespace

bool towr_build_equations()
{
    const int n = nstage;
    const std::size_t room = itypeq.size();
    if (n <= 0 || std::size_t(n) > room)
        return false;
    std::fill(itypeq.begin(), itypeq.end(), short(0));
    std::fill(xeq.begin(), xeq.end(), 0.0f);
    std::fill(yeq.begin(), yeq.end(), 0.0f);
    for (auto* v : {&modeq, &loceq, &ieq, &jeq, &ipheq, &id86})
        std::fill(v->begin(), v->end(), short(0));
    for (int k = 0; k < n; ++k) {
        itypeq[std::size_t(k)] = 4;
        loceq[std::size_t(k)] = short(k + 1);
        modeq[std::size_t(k)] = 2;
    }
    for (int s = 0; s <= nstrip && s < MaxSections; ++s) {
        const int top = twr->sec_first[s] - 1, bottom = twr->sec_last[s] - 1;
        if (top < 0 || bottom >= n || top > bottom)
            continue;
        modeq[std::size_t(top)] = 1;
        modeq[std::size_t(bottom)] = short(top == bottom ? 4 : 3);
    }
    // Heat given to a stage is its balance's value.
    for (int h = 0; h < nshc; ++h)
        if (twr->shc_stage[h] >= 1 && twr->shc_stage[h] <= n)
            xeq[std::size_t(twr->shc_stage[h] - 1)] += twr->shc_duty[h];
    for (int h = 0; h < nreb; ++h)
        if (twr->htr_duty[h] != 0.0f && twr->htr_stage[h] >= 1 && twr->htr_stage[h] <= n)
            xeq[std::size_t(twr->htr_stage[h] - 1)] += twr->htr_duty[h];

    std::vector<int> freeEq;
    std::vector<bool> used(std::size_t(std::max<int>(nsp, 0)), false);
    const int bottom = std::clamp<int>(twr->sec_last[0], 1, n) - 1;
    // A duty target of the condenser or reboiler is that stage's balance with the duty given.
    if (cond) {
        const int s = firstTargetOf(1);
        if (s >= 0 && twr->spec_mode[s] == 2) {
            putTargetEquation(0, s);
            used[std::size_t(s)] = true;
        } else {
            freeEq.push_back(0);
        }
    }
    if (rb) {
        const int s = firstTargetOf(2);
        if (s >= 0 && twr->spec_mode[s] == 2) {
            putTargetEquation(bottom, s);
            used[std::size_t(s)] = true;
        } else {
            freeEq.push_back(bottom);
        }
    }
    for (int h = 0; h < nshc; ++h)
        if (twr->shc_duty[h] == 0.0f && twr->shc_stage[h] >= 1 && twr->shc_stage[h] <= n)
            freeEq.push_back(twr->shc_stage[h] - 1);
    for (int k = 0; k < npump; ++k)
        if (twr->pa_ret_mode[k] == 0 && twr->pa_ret_stage[k] >= 1 && twr->pa_ret_stage[k] <= n)
            freeEq.push_back(twr->pa_ret_stage[k] - 1);
    std::size_t next = 0;
    int count = n;
    for (int s = 0; s < nsp; ++s) {
        if (used[std::size_t(s)])
            continue;
        if (next < freeEq.size()) {
            putTargetEquation(freeEq[next++], s);
        } else {
            if (std::size_t(count) >= room)
                return false;
            putTargetEquation(count++, s);
        }
    }
    neqns = short(count);
    for (int i = 0; i < count; ++i) {
        const short ty = itypeq[std::size_t(i)], m = modeq[std::size_t(i)];
        const bool curve = ((ty == 1 || ty == 2) && (m == 13 || m == 14)) ||
                           ((ty == 3 || ty == 7) && (m == 8 || m == 9)) ||
                           (ty == 5 && (m == 11 || m == 12 || m == 16 || m == 17));
        id86[std::size_t(i)] = curve ? 1 : 0;
    }
    return next == freeEq.size();
}

bool towr_build_variables()
{
    int count = 0;
    const std::size_t room = itypev.size();
    const auto add = [&](short kind, int loc) {
        if (std::size_t(count) >= room)
            return false;
        itypev[std::size_t(count)] = kind;
        locvar[std::size_t(count)] = short(loc);
        ++count;
        return true;
    };
    bool fits = true;
    for (int k = 0; k < nstage; ++k)
        fits = add(1, k + 1) && fits;
    for (int k = 0; k < nsidep; ++k)
        fits = add(2, k + 1) && fits;
    for (int k = 0; k < npump; ++k)
        fits = add(3, k + 1) && fits;
    for (int k = 0; k < nstrip; ++k)
        fits = add(4, k + 1) && fits;
    if (totc && count > 0) {
        itypev[0] = 5;
        locvar[0] = 1;
    }
    nvars = short(count);
    return fits;
}

void towr_build_interconnections()
{
    nintx = 0;
    for (int i = 1; i <= nstage; ++i) {
        for (int k = 0; k < npump; ++k)
            if (twr->pa_ret_stage[k] == i) {
                addLink(i, twr->pa_draw_stage[k], twr->pa_phase[k] == 2 ? 4 : 3, k + 1);
                break;
            }
        for (int k = 0; k < nstrip; ++k)
            if (twr->strip_ret_stage[k] == i) {
                addLink(i, twr->sec_first[k + 1], 1, k + 1);
                break;
            }
        for (int k = 0; k < nstrip; ++k)
            if (twr->sec_first[k + 1] == i) {
                addLink(i, twr->strip_draw_stage[k], 2, k + 1);
                break;
            }
    }
    if (nintx > 0 && itrace >= 3) {
        DLL_dspmsg("\n Order of interconnected streams is as follows:\n");
        DLL_dspmsg(" No. to stg #  Fr stg # Type Ideq  Flow\n");
        for (int k = 0; k < nintx; ++k)
            DLL_dspmsg(" %2d     %3d      %3d   %2d   %2d  %9.3f\n", k + 1,
                       int(twr->ic_to_stage[k]), int(twr->ic_from_stage[k]), int(twr->ic_type[k]),
                       int(twr->ic_item[k]), double(twr->ic_flow[k]));
    }
}

} // namespace vq4::towr
