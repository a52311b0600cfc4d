// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Set-up of a distillation tower from its unit parameters and inlet slots, its defaults, and the
/// equation and variable tables of the inside loop.
#include "columns/DynamicPressure.h"
#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tav::tower {

namespace {

constexpr int MaxStages = 1000;
constexpr int MaxFeeds = 10;

/// Target modes whose quantities this build can evaluate, by target type.
bool modeAvailable(int type, int mode)
{
    switch (type) {
    case 1:
    case 2:
        return mode >= 1 && mode <= 19;
    case 3:
        return mode >= 1 && mode <= 9;
    case 5:
        return (mode >= 1 && mode <= 17) || (mode >= 19 && mode <= 28);
    case 6:
        return mode >= 1 && mode <= 5;
    case 7:
        return mode >= 1 && mode <= 9;
    default:
        return false;
    }
}

double param(int k)
{
    return uspec[k];
}

} // namespace

bool towr_targets_available(TOWR_WK& w, std::string& why)
{
    // Input that this build cannot solve is refused with a message rather than approximated.
    for (const Target& s : w.targets) {
        if (!modeAvailable(s.sp_type, s.sp_mode)) {
            char text[120];
            std::snprintf(text, sizeof text, "Tower %d: target type %d mode %d is not available.",
                          w.unitId, s.sp_type, s.sp_mode);
            why = text;
            w.status = TargetNotAvailable;
            return false;
        }
    }
    return true;
}

bool towr_check_spec_bound(const TOWR_WK& w, int mode, double value, int index)
{
    if (mode == 4)
        return value > w.tfmol;
    if (mode == 5)
        return index >= 1 && index <= w.nc && value > w.feed_comp_tot[std::size_t(index - 1)];
    if (mode == 11)
        return value > w.xtot;
    if (mode == 10)
        return value > w.tbpsd;
    return false;
}

void towr_alloc_work(TOWR_WK& w)
{
    const int n = w.nstage;
    for (auto* a : {&w.t, &w.p, &w.told, &w.tfl, &w.tfv, &w.hl, &w.hv, &w.strip, &w.drl, &w.drv,
                    &w.eff, &w.ak, &w.bk, &w.tk, &w.hv0, &w.hvT, &w.hl0, &w.hlT, &w.th})
        a->assign(static_cast<std::size_t>(n), 0.0);
    std::fill(w.drl.begin(), w.drl.end(), 1.0);
    std::fill(w.drv.begin(), w.drv.end(), 1.0);
    std::fill(w.eff.begin(), w.eff.end(), 1.0);
    w.fl.assign(std::size_t(n * w.nc), 0.0);
    w.fv.assign(std::size_t(n * w.nc), 0.0);
    w.alpha.assign(std::size_t(n * w.nc), 1.0);
    for (auto* a : {&w.y0, &w.x0, &w.hvBar, &w.hlBar})
        a->assign(std::size_t(n * w.nc), 0.0);
    w.feed_comp_tot.assign(std::size_t(w.nc), 0.0);
}

bool towr_setup_distillation(TOWR_WK& w, std::string& why)
{
    w = TOWR_WK {};
    w.unitId = int(param(1));
    w.nc = std::clamp<int>(nc, 0, 200);
    w.nstage = int(param(2));
    if (w.nstage < 2 || w.nstage > MaxStages) {
        char text[120];
        std::snprintf(text, sizeof text, "Tower %d: the number of stages (%d) must be 2 to %d.",
                      w.unitId, w.nstage, MaxStages);
        why = text;
        return false;
    }
    const int n = w.nstage;
    towr_alloc_work(w);
    w.mainStages = n;
    w.sec_top = {1};
    w.sec_bot = {n};

    // Inlet streams: the stage entries 3 to 7 go to the inlet slots in order.
    int slot = 0;
    for (int k = 3; k <= 7 && slot < nsin; ++k) {
        int stage = int(param(k));
        if (stage <= 0)
            continue;
        if (stage > n) {
            stage = n;
            uspec[k] = float(n);
        }
        const int j = slot++;
        if (sinp->flow[j] > 1e-10f) {
            if (w.nfeed() >= MaxFeeds)
                continue;
            Feed f;
            f.fd_stage = stage;
            f.fd_flow = sinp->flow[j];
            f.fd_temp = sinp->temp[j];
            f.fd_pres = sinp->pres[j];
            f.fd_vf = sinp->vfrac[j];
            f.fd_enth = sinp->enth[j] / sinp->flow[j];
            f.fd_comp.assign(std::size_t(w.nc), 0.0);
            for (int i = 0; i < w.nc; ++i) {
                f.fd_comp[std::size_t(i)] = sinp->comp[j][i];
                w.feed_comp_tot[std::size_t(i)] += sinp->comp[j][i];
            }
            w.tfmol += f.fd_flow;
            w.feeds.push_back(f);
        } else {
            w.heaters.push_back({stage, double(sinp->enth[j])});
        }
    }
    if (w.nfeed() == 0) {
        char text[120];
        std::snprintf(text, sizeof text, "Tower %d has no feed with flow.", w.unitId);
        why = text;
        return false;
    }
    std::vector<float> ft(200, 0.0f);
    for (int i = 0; i < w.nc; ++i)
        ft[std::size_t(i)] = float(w.feed_comp_tot[std::size_t(i)]);
    w.fdmw = avgmw(ft.data(), w.tfmol);
    w.xtot = w.tfmol * w.fdmw;
    {
        float v = 0.0f;
        w.tbpsd = bpsd(ft.data(), &v);
    }

    // Pressures.
    w.p[0] = param(12) > 0.0f ? double(param(12)) : w.feeds[0].fd_pres;
    const double dpcond = param(13), dptowr = param(14);

    // Condenser.
    const int condMode = int(param(16));
    w.cond = condMode > 0 || condMode == -1;
    const int condType = int(param(15));
    w.totc = w.cond && (condType == 0 || condType == 2);
    w.tcond = w.totc ? double(param(20)) : 0.0;
    // Condenser types above 1 decant free water from stage 1.
    if (posit.p62 >= 0 && posit.p62 < w.nc) {
        w.water = posit.p62;
        if (w.cond && condType > 1) {
            w.dec_stage = {1};
            for (const Feed& f : w.feeds)
                w.fwtdec += f.fd_comp[std::size_t(w.water)];
            // Each decant stage starts from an even share of the water fed.
            w.dec_rate.assign(w.dec_stage.size(), w.fwtdec / double(w.dec_stage.size()));
            w.dec_enth.assign(w.dec_stage.size(), 0.0);
        }
    }
    w.fdist = param(42);
    w.freflx = param(43);
    w.t[0] = param(48);
    if (condMode > 0) {
        Target s;
        s.sp_type = 1;
        s.sp_mode = short(condMode);
        s.sp_val1 = param(17);
        s.sp_i1 = short(param(18));
        s.sp_i2 = short(param(19));
        if (s.sp_mode == 3)
            w.t[0] = s.sp_val1;
        if (s.sp_mode == 4)
            w.fdist = s.sp_val1;
        if (towr_check_spec_bound(w, s.sp_mode, s.sp_val1, s.sp_i1))
            DLL_prnmsg(CondenserTargetTooLarge, w.unitId);
        w.targets.push_back(s);
    }
    if (w.cond && n > 1)
        w.p[1] = w.p[0] + dpcond;
    w.p[std::size_t(n - 1)] = (w.cond ? w.p[1] : w.p[0]) + dptowr;
    for (const Feed& f : w.feeds)
        if (f.fd_flow > 0.0 && f.fd_pres < 0.999 * w.p[0] && w.status == 0)
            w.status = FeedBelowTopPressure;
    // Stage pressures between the ends, linear.
    const int first = w.cond ? 1 : 0;
    for (int j = first + 1; j < n - 1; ++j)
        w.p[std::size_t(j)] =
            w.p[std::size_t(first)] + (w.p[std::size_t(n - 1)] - w.p[std::size_t(first)]) *
                                          double(j - first) / double(n - 1 - first);

    // Reboiler.
    w.t[std::size_t(n - 1)] = param(49);
    const int rebMode = int(param(21));
    w.rb = rebMode > 0 || rebMode == -1;
    if (rebMode > 0) {
        Target s;
        s.sp_type = 2;
        s.sp_mode = short(rebMode);
        s.sp_val1 = param(22);
        s.sp_i1 = short(param(23));
        s.sp_i2 = short(param(24));
        if (towr_check_spec_bound(w, s.sp_mode, s.sp_val1, s.sp_i1))
            DLL_prnmsg(ReboilerTargetTooLarge, w.unitId);
        w.targets.push_back(s);
    }

    // Side draws 1 to 4.
    const int rateParam[4] = {44, 56, 57, 58};
    for (int d = 0; d < 4; ++d) {
        const int stage = int(param(8 + d));
        if (stage <= 0)
            continue;
        SideDraw s;
        s.sd_stage = std::min(stage, n);
        const int kind = int(param(28 + d));
        s.sd_phase = kind < 0 ? 1 : 2;
        s.sd_spmode = std::abs(kind);
        s.sd_rate = param(rateParam[d]);
        s.sd_comp = int(param(36 + d));
        s.sd_spval = param(32 + d);
        if (s.sd_spmode == 2)
            s.sd_rate = s.sd_spval;
        if ((s.sd_spmode == 2 && s.sd_spval > w.tfmol) ||
            (s.sd_spmode == 3 && s.sd_comp >= 1 && s.sd_comp <= w.nc &&
             s.sd_spval > w.feed_comp_tot[std::size_t(s.sd_comp - 1)]) ||
            (s.sd_spmode == 6 && s.sd_spval > w.xtot))
            DLL_prnmsg(DrawTargetTooLarge, w.unitId);
        Target t;
        t.sp_type = 3;
        t.sp_loc = short(w.draws.size() + 1);
        t.sp_phase = short(s.sd_phase);
        if (s.sd_spmode != 0) {
            t.sp_mode = short(s.sd_spmode);
            t.sp_i1 = short(s.sd_comp);
            t.sp_val1 = s.sd_spval;
        } else {
            // A draw without a target is held at its rate.
            t.sp_mode = 2;
            t.sp_val1 = s.sd_rate;
        }
        w.draws.push_back(s);
        w.targets.push_back(t);
    }

    w.iarbr = param(46) > 0.0f && i3pf == 0;
    w.dlnK.assign(std::size_t(n * w.nc * w.nc), 0.0);
    w.kx0.assign(std::size_t(n * w.nc), 0.0);
    w.damp = param(25);
    w.tolout = param(45);
    w.toleranceGiven = w.tolout > 0.0 && w.tolout <= 0.005;
    w.itemax = int(param(26));
    w.irelod = int(param(27));

    // Stage target.
    if (param(50) > 0.0f) {
        Target s;
        s.sp_type = 5;
        s.sp_loc = short(std::min<int>(int(param(50)), n));
        s.sp_mode = short(param(51));
        s.sp_val1 = param(52);
        s.sp_i1 = short(param(53));
        w.targets.push_back(s);
    }
    if (param(55) > 0.0f && n > 2)
        w.t[1] = param(55);

    towr_setup_efficiencies(w);

    if (!towr_targets_available(w, why))
        return false;
    towr_read_efficiencies(w);
    towr_read_estimates(w);
    // With a pressure-profile option the unit's file "PP" gives the stage pressures (shifted
    // to the top pressure when it lists the top stage); the stages it leaves out are filled in.
    if (param(194) > 0.0f && Dynamics == 0) {
        short settled = 0;
        if (UpdateColumnPressureProfile(short(w.unitId), w.p[0], &settled, w.p))
            completeProfile(w.p);
    }
    return true;
}

void towr_setup_efficiencies(TOWR_WK& w)
{
    const int n = w.nstage;
    w.eff_opt = int(param(108));
    double top = param(106), bottom = param(107);
    if (bottom == 0.0 && top > 0.0)
        bottom = top;
    std::vector<double> given(static_cast<std::size_t>(n), 0.0);
    if (w.cond) {
        given[0] = 1.0;
        given[1] = top;
    } else {
        given[0] = top;
    }
    if (w.rb) {
        given[std::size_t(n - 1)] = 1.0;
        if (n - 2 > 0)
            given[std::size_t(n - 2)] = bottom;
    } else {
        given[std::size_t(n - 1)] = bottom;
    }
    if (given[0] == 0.0)
        given[0] = 1.0;
    if (given[std::size_t(n - 1)] == 0.0)
        given[std::size_t(n - 1)] = 1.0;
    // Entries not given lie on straight lines between the given ones.
    int last = 0;
    for (int j = 1; j < n; ++j) {
        if (given[std::size_t(j)] == 0.0)
            continue;
        for (int k = last + 1; k < j; ++k)
            given[std::size_t(k)] =
                given[std::size_t(last)] + (given[std::size_t(j)] - given[std::size_t(last)]) *
                                               double(k - last) / double(j - last);
        last = j;
    }
    w.eff = given;
}

void towr_apply_defaults(TOWR_WK& w)
{
    if (w.epsth <= 0.0)
        w.epsth = 0.01;
    if (w.epstk <= 0.0)
        w.epstk = 0.001;
    if (w.itemax <= 0)
        w.itemax = 50;
    // A tower with a quench (parameter 54) damps its outside loop by half unless a damping
    // factor is given.
    if (w.damp <= 0.0001)
        w.damp = param(54) == 1.0 ? 0.5 : 1.0;
    w.damp = std::min(w.damp, 1.0);
    if (w.tolout <= 0.0 || w.tolout > 0.005)
        w.tolout = 0.00005;
}

void towr_build_equations(TOWR_WK& w)
{
    const int n = w.nstage;
    w.eqs.assign(std::size_t(n), Equation {});
    for (int k = 0; k < n; ++k) {
        w.eqs[std::size_t(k)].loceq = short(k + 1);
        w.eqs[std::size_t(k)].modeq = 2;
    }
    for (std::size_t s = 0; s < w.sec_top.size(); ++s) {
        const int top = w.sec_top[s] - 1, bottom = w.sec_bot[s] - 1;
        w.eqs[std::size_t(top)].modeq = 1;
        w.eqs[std::size_t(bottom)].modeq = short(top == bottom ? 4 : 3);
    }
    if (w.sec_top.empty()) {
        w.eqs[0].modeq = 1;
        w.eqs[std::size_t(n - 1)].modeq = short(n == 1 ? 4 : 3);
    }
    for (const Heater& h : w.heaters)
        w.eqs[std::size_t(h.hc_stage - 1)].xeq += h.hc_duty;
    // A stripper's reboiler adds its fixed duty to its bottom stage.
    for (const Stripper& s : w.strippers)
        if (s.reb_duty > 0.0)
            w.eqs[std::size_t(s.bottom - 1)].xeq += s.reb_duty;

    std::vector<int> free_eq;
    std::vector<bool> used(w.targets.size(), false);
    auto towr_put_equation = [&](int eq, std::size_t s) {
        Equation& e = w.eqs[std::size_t(eq)];
        const Target& t = w.targets[s];
        e.itypeq = t.sp_type;
        e.modeq = t.sp_mode;
        e.loceq = t.sp_loc;
        e.ieq = t.sp_i1;
        e.jeq = t.sp_i2;
        e.xeq = t.sp_val1;
        e.yeq = t.sp_val2;
        e.ipheq = t.sp_phase;
        used[s] = true;
    };
    auto findTarget = [&](short type) -> int {
        for (std::size_t s = 0; s < w.targets.size(); ++s)
            if (w.targets[s].sp_type == type)
                return int(s);
        return -1;
    };
    if (w.cond) {
        const int s = findTarget(1);
        if (s >= 0 && w.targets[std::size_t(s)].sp_mode == 2)
            towr_put_equation(0, std::size_t(s)); // a given duty replaces the balance directly
        else
            free_eq.push_back(0);
    }
    if (w.rb) {
        const int s = findTarget(2);
        if (s >= 0 && w.targets[std::size_t(s)].sp_mode == 2)
            towr_put_equation(w.mainBottom(), std::size_t(s));
        else
            free_eq.push_back(w.mainBottom());
    }
    for (const Heater& h : w.heaters)
        if (h.hc_duty == 0.0)
            free_eq.push_back(h.hc_stage - 1);
    for (const Pumparound& p : w.pumps)
        if (p.pa_spmode2 == 0)
            free_eq.push_back(p.pa_ret - 1);
    std::size_t next = 0;
    for (std::size_t s = 0; s < w.targets.size(); ++s) {
        if (used[s])
            continue;
        if (next < free_eq.size()) {
            towr_put_equation(free_eq[next++], s);
        } else {
            w.eqs.push_back(Equation {});
            towr_put_equation(w.neqns() - 1, s);
        }
    }
    for (Equation& e : w.eqs)
        e.id86 =
            ((e.itypeq == 1 || e.itypeq == 2) && (e.modeq == 13 || e.modeq == 14)) ||
            ((e.itypeq == 3 || e.itypeq == 7) && (e.modeq == 8 || e.modeq == 9)) ||
            (e.itypeq == 5 && (e.modeq == 11 || e.modeq == 12 || e.modeq == 16 || e.modeq == 17));
}

void towr_build_variables(TOWR_WK& w)
{
    w.vars.clear();
    for (int k = 0; k < w.nstage; ++k)
        w.vars.push_back({1, short(k + 1)});
    for (std::size_t d = 0; d < w.draws.size(); ++d)
        w.vars.push_back({2, short(d + 1)});
    for (std::size_t p = 0; p < w.pumps.size(); ++p)
        w.vars.push_back({3, short(p + 1)});
    for (std::size_t s = 0; s < w.strippers.size(); ++s)
        w.vars.push_back({4, short(s + 1)});
    if (w.totc)
        w.vars[0].itypev = 5;
}

void towr_build_interconnections(TOWR_WK& w)
{
    w.links.clear();
    for (int i = 1; i <= w.nstage; ++i) {
        for (std::size_t p = 0; p < w.pumps.size(); ++p)
            if (w.pumps[p].pa_ret == i) {
                w.links.push_back(
                    {i - 1, w.pumps[p].pa_draw - 1, w.pumps[p].pa_phase == 2 ? 4 : 3, int(p)});
                break;
            }
        for (std::size_t s = 0; s < w.strippers.size(); ++s)
            if (w.strippers[s].st_ret == i) {
                w.links.push_back({i - 1, w.strippers[s].top - 1, 1, int(s)});
                break;
            }
        for (std::size_t s = 0; s < w.strippers.size(); ++s)
            if (w.strippers[s].top == i) {
                w.links.push_back({i - 1, w.strippers[s].st_draw - 1, 2, int(s)});
                break;
            }
    }
    if (w.nintx() > 0 && w.itrace >= 3) {
        DLL_dspmsg("\n Order of interconnected streams is as follows:\n");
        DLL_dspmsg(" No. to stg #  Fr stg # Type Ideq  Flow\n");
        for (std::size_t k = 0; k < w.links.size(); ++k) {
            const Link& l = w.links[k];
            const double flow = l.ix_type <= 2
                                    ? (l.ix_type == 1 ? w.strippers[std::size_t(l.ix_ref)].st_vap
                                                      : w.strippers[std::size_t(l.ix_ref)].st_liq)
                                    : w.pumps[std::size_t(l.ix_ref)].pa_rate;
            DLL_dspmsg(" %2d     %3d      %3d   %2d   %2d  %9.3f\n", int(k + 1), l.ix_to + 1,
                       l.ix_from + 1, l.ix_type, l.ix_ref + 1, flow);
        }
    }
}

} // namespace tav::tower
