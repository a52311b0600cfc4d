// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Set-up of a crude tower (unit type 12) from its input record "C": the main column with its
/// condenser and reboiler, side strippers, pumparounds, heaters and coolers, side products,
/// stripping steam, stage targets and water decants; and its stage efficiencies.
#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tav::tower {

namespace {

constexpr int MaxStages = 500;
constexpr int MaxSections = 10;

std::int16_t countAt(const CRUDE_IN& c, std::size_t offset)
{
    std::int16_t v = 0;
    std::memcpy(&v, c.bytes + offset, 2);
    return v;
}

double valueAt(const CRUDE_IN& c, std::size_t offset)
{
    float v = 0;
    std::memcpy(&v, c.bytes + offset, 4);
    return std::isfinite(v) ? double(v) : 0.0;
}

int wholeAt(const CRUDE_IN& c, std::size_t offset)
{
    return int(valueAt(c, offset));
}

int countOf(const CRUDE_IN& c, std::size_t offset)
{
    return std::clamp<int>(countAt(c, offset), 0, MaxSections);
}

bool fail(TOWR_WK& w, std::string& why, const char* text)
{
    char line[160];
    std::snprintf(line, sizeof line, "Crude tower %d: %s", w.unitId, text);
    why = line;
    return false;
}

/// A target the feeds cannot give (a product's rate or a component's flow above what is fed):
/// the tower is refused before any iteration, the target named with the feed. A molar target
/// is named in the job's units, beside the feeds' molar rate.
bool impossible(
    TOWR_WK& w, std::string& why, const char* where, int mode, double value, bool molar = true)
{
    char line[240];
    if (molar)
        std::snprintf(line, sizeof line,
                      "Tower %d: the %s target (mode %d) of %.6g %s asked is more than the feeds "
                      "give (%.6g %s fed).",
                      w.unitId, where, mode, double(Get_Mole_Rate(value)), Get_Mole_Rate_Str(),
                      double(Get_Mole_Rate(w.tfmol)), Get_Mole_Rate_Str());
    else
        std::snprintf(
            line, sizeof line,
            "Tower %d: the %s target (mode %d) of %.6g asked is more than the feeds give.",
            w.unitId, where, mode, value);
    why = line;
    w.status = TargetNotGiven;
    return false;
}

/// Molar enthalpy of steam at T and P with the job's models, the basis of every other enthalpy
/// in the tower's balances.
double steamEnthalpy(int water, double T, double P)
{
    std::vector<float> z(200, 0.0f);
    z[std::size_t(water)] = 1.0f;
    return col_enthalpy(z, T, P, 1);
}

} // namespace

bool crude_towr_setup(TOWR_WK& w, std::string& why)
{
    w = TOWR_WK {};
    w.crude_sim = true;
    w.unitId = int(uspec[1]);
    w.nc = std::clamp<int>(nc, 0, 200);
    for (int k = 4; k <= 54; ++k)
        uspec[k] = 0.0f;

    // The input record must exist: without it there is nothing to calculate.
    CRUDE_IN rec {};
    if (std::FILE* f = KVDIRfopen(short(w.unitId), "C", "rb")) {
        std::fclose(f);
    } else {
        DLL_prnmsg(CrudeInputMissing, w.unitId);
        w.status = CrudeInputMissing;
        return fail(w, why, "its input record (file \"C\") is missing.");
    }
    if (get_towr(short(w.unitId), &rec) != 0) {
        DLL_prnmsg(CrudeInputMissing, w.unitId);
        w.status = CrudeInputMissing;
        return fail(w, why, "its input record (file \"C\") is shorter than 5594 bytes.");
    }

    const int nstrip = countOf(rec, 0), npump = countOf(rec, 2), nshc = countOf(rec, 4),
              nsidep = countOf(rec, 6), ngroups = countOf(rec, 8);
    const int M = wholeAt(rec, 10);
    int total = M;
    for (int k = 0; k < nstrip; ++k)
        total += std::max(wholeAt(rec, 330 + 100 * std::size_t(k)), 0);
    w.nstage = total;
    if (M < 2 || total > MaxStages)
        return fail(w, why, "the main column needs 2 to 500 stages with its strippers.");
    const int n = w.nstage;
    uspec[2] = float(n);
    towr_alloc_work(w);
    w.mainStages = M;
    w.sec_top = {1};
    w.sec_bot = {M};
    const double dptowr = valueAt(rec, 18);

    // Feeds: the inlet slots with a feed stage, in slot order.
    for (int i = 0; i < nsin && i < 10; ++i) {
        const int stage = wholeAt(rec, 34 + 4 * std::size_t(i));
        if (stage <= 0)
            continue;
        if (stage > M)
            return fail(w, why, "a feed stage lies below the main column.");
        Feed f;
        f.fd_stage = stage;
        f.fd_flow = std::max(double(sinp->flow[i]), 1e-5);
        f.fd_temp = sinp->temp[i];
        f.fd_pres = sinp->pres[i];
        f.fd_vf = sinp->vfrac[i];
        f.fd_enth = sinp->enth[i] / f.fd_flow;
        f.fd_comp.assign(std::size_t(w.nc), 0.0);
        for (int c = 0; c < w.nc; ++c) {
            f.fd_comp[std::size_t(c)] = sinp->comp[i][c];
            w.feed_comp_tot[std::size_t(c)] += sinp->comp[i][c];
        }
        w.tfmol += f.fd_flow;
        w.feeds.push_back(f);
    }
    if (w.nfeed() == 0)
        return fail(w, why, "no inlet is fed to a stage.");
    {
        std::vector<float> ft(200, 0.0f);
        for (int i = 0; i < w.nc; ++i)
            ft[std::size_t(i)] = float(w.feed_comp_tot[std::size_t(i)]);
        w.fdmw = avgmw(ft.data(), w.tfmol);
        w.xtot = w.tfmol * w.fdmw;
        float v = 0.0f;
        w.tbpsd = bpsd(ft.data(), &v);
    }
    w.water = posit.p62 >= 0 && posit.p62 < w.nc ? posit.p62 : -1;

    // Stripping steam is fed after the feeds, so that the feed numbers stay those of the slots.
    std::vector<Feed> steam;
    auto addSteam = [&](int stm_stage, double stm_rate, double stm_temp, double stm_pres) {
        if (w.water < 0)
            return;
        Feed s;
        s.steam = true;
        s.fd_stage = stm_stage;
        s.fd_flow = stm_rate;
        s.fd_temp = stm_temp;
        s.fd_pres = stm_pres;
        s.fd_vf = 1.0;
        s.fd_comp.assign(std::size_t(w.nc), 0.0);
        s.fd_comp[std::size_t(w.water)] = stm_rate;
        steam.push_back(s);
    };
    const std::vector<CrudeSteam> steamFeeds = crudeSteamFeeds(rec);
    for (const CrudeSteam& f : steamFeeds)
        if (f.stripper < 0)
            addSteam(M, f.rate, f.temperature, f.pressure);

    double ptop = valueAt(rec, 14);
    if (!(ptop > 0.0))
        ptop = w.feeds[0].fd_pres;
    w.freflx = valueAt(rec, 86);
    w.fdist = valueAt(rec, 82);
    if (valueAt(rec, 90) > 0.0)
        w.t[0] = valueAt(rec, 90);

    // Condenser and its targets.
    if (valueAt(rec, 94) > 0.0) {
        w.cond = true;
        w.p[0] = valueAt(rec, 78) > 0.0 ? valueAt(rec, 78) : w.feeds[0].fd_pres;
        const int type = wholeAt(rec, 74);
        w.totc = type == 0 || type == 2;
        if (type >= 2)
            w.dec_stage = {1};
        w.tcond = w.totc ? valueAt(rec, 206) : 0.0;
        for (int m = 1; m <= 24; ++m) {
            const double v = valueAt(rec, 98 + 4 * std::size_t(m - 1));
            if (!(std::fabs(v) >= 1e-25))
                continue;
            Target s;
            s.sp_type = 1;
            s.sp_loc = 1;
            s.sp_mode = short(m);
            s.sp_val1 = v;
            s.sp_i1 = short(wholeAt(rec, 194));
            s.sp_i2 = short(wholeAt(rec, 198));
            s.sp_val2 = valueAt(rec, 202);
            if (m == 4)
                w.fdist = v;
            if (m == 3)
                w.t[0] = v;
            if (towr_check_spec_bound(w, s.sp_mode, s.sp_val1, s.sp_i1)) {
                if (Dynamics == 0)
                    return impossible(w, why, "condenser", s.sp_mode, s.sp_val1,
                                      s.sp_mode == 4 || s.sp_mode == 5);
                DLL_prnmsg(CondenserTargetTooLarge, w.unitId);
            }
            w.targets.push_back(s);
        }
    }

    // Pressures of the main column: straight between the top tray and the bottom.
    if (w.cond) {
        w.p[1] = ptop;
    } else {
        w.p[0] = ptop;
    }
    w.p[std::size_t(M - 1)] = ptop + dptowr;
    const int first = w.cond ? 1 : 0;
    for (int j = first + 1; j < M - 1; ++j)
        w.p[std::size_t(j)] = ptop + dptowr * double(j - first) / double(M - 1 - first);
    for (const Feed& f : w.feeds)
        if (f.fd_flow > 1e-5 && f.fd_pres < 0.999 * w.p[0] && w.status == 0)
            w.status = FeedBelowTopPressure;

    // Reboiler and its targets.
    if (valueAt(rec, 210) > 0.0)
        w.t[std::size_t(M - 1)] = valueAt(rec, 210);
    if (valueAt(rec, 214) > 0.0) {
        w.rb = true;
        uspec[15] = float(valueAt(rec, 310));
        for (int m = 1; m <= 23; ++m) {
            const double v = valueAt(rec, 218 + 4 * std::size_t(m - 1));
            if (v == 0.0)
                continue;
            Target s;
            s.sp_type = 2;
            s.sp_loc = 1;
            s.sp_mode = short(m);
            s.sp_val1 = v;
            s.sp_i1 = short(wholeAt(rec, 314));
            s.sp_i2 = short(wholeAt(rec, 318));
            s.sp_val2 = valueAt(rec, 322);
            if (towr_check_spec_bound(w, s.sp_mode, s.sp_val1, s.sp_i1)) {
                if (Dynamics == 0)
                    return impossible(w, why, "reboiler", s.sp_mode, s.sp_val1,
                                      s.sp_mode == 4 || s.sp_mode == 5);
                DLL_prnmsg(ReboilerTargetTooLarge, w.unitId);
            }
            w.targets.push_back(s);
        }
    }

    // Side strippers: each a section of its own after the main column.
    for (int k = 0; k < nstrip; ++k) {
        const std::size_t b = 330 + 100 * std::size_t(k);
        Stripper s;
        const int count = wholeAt(rec, b);
        if (count < 1)
            return fail(w, why, "a side stripper has no stage.");
        s.top = w.sec_bot.back() + 1;
        s.bottom = s.top + count - 1;
        s.st_draw = wholeAt(rec, b + 4);
        s.st_ret = wholeAt(rec, b + 8);
        if (s.st_draw < 1 || s.st_draw > M || s.st_ret < 1 || s.st_ret > M)
            return fail(w, why, "a side stripper draws from or returns to no main-column stage.");
        w.sec_top.push_back(s.top);
        w.sec_bot.push_back(s.bottom);
        s.st_liq = valueAt(rec, b + 80);
        s.st_vap = valueAt(rec, b + 84);
        if (valueAt(rec, b + 88) > 0.0)
            w.t[std::size_t(s.top - 1)] = valueAt(rec, b + 88);
        if (valueAt(rec, b + 92) > 0.0)
            w.t[std::size_t(s.bottom - 1)] = valueAt(rec, b + 92);
        const double p0 =
            valueAt(rec, b + 12) > 0.0 ? valueAt(rec, b + 12) : w.p[std::size_t(s.st_draw - 1)];
        const double dp = valueAt(rec, b + 16);
        for (int j = s.top; j <= s.bottom; ++j)
            w.p[std::size_t(j - 1)] =
                p0 + (count > 1 ? dp * double(j - s.top) / double(count - 1) : 0.0);
        s.reb_duty = valueAt(rec, b + 20);
        for (int m = 1; m <= 9; ++m) {
            const double v = valueAt(rec, b + 24 + 4 * std::size_t(m - 1));
            if (v != 0.0) {
                s.st_spmode = m;
                s.st_spval = v;
                s.st_spi1 = wholeAt(rec, b + 60);
                s.st_spval2 = valueAt(rec, b + 64);
                break;
            }
        }
        // A stripper's product (mode 1) or a component's flow in it (mode 2) above the feeds.
        if (Dynamics == 0 &&
            ((s.st_spmode == 1 && s.st_spval >= w.tfmol) ||
             (s.st_spmode == 2 && s.st_spi1 >= 1 && s.st_spi1 <= w.nc &&
              s.st_spval > w.feed_comp_tot[std::size_t(s.st_spi1 - 1)] * (1.0 + 1e-9))))
            return impossible(w, why, "side stripper", s.st_spmode, s.st_spval);
        for (const CrudeSteam& f : steamFeeds)
            if (f.stripper == k) {
                addSteam(s.bottom, f.rate, f.temperature, f.pressure);
                if (s.st_vap < 1e-5)
                    s.st_vap = f.rate;
            }
        w.strippers.push_back(s);
    }

    // Pumparounds.
    for (int k = 0; k < npump; ++k) {
        const std::size_t b = 1330 + 64 * std::size_t(k);
        Pumparound p;
        p.pa_draw = wholeAt(rec, b);
        p.pa_ret = std::abs(wholeAt(rec, b + 4));
        if (p.pa_draw < 1 || p.pa_draw > n || p.pa_ret < 1 || p.pa_ret > n)
            return fail(w, why, "a pumparound draws from or returns to no stage.");
        p.pa_phase = wholeAt(rec, b + 8) + 1;
        const int kinds[4] = {2, 3, 1, 4};
        for (int m = 0; m < 4; ++m) {
            const double v = valueAt(rec, b + 12 + 4 * std::size_t(m));
            if (v > 0.0) {
                p.pa_spmode1 = kinds[m];
                p.pa_spval1 = v;
                break;
            }
        }
        p.pa_rate = valueAt(rec, b + 56);
        const double duty = valueAt(rec, b + 36), tret = valueAt(rec, b + 40),
                     pa_val3 = valueAt(rec, b + 44);
        if (duty != 0.0 && tret != 0.0) {
            p.pa_spmode2 = 4;
            p.pa_spmode1 = 5;
            p.pa_spval1 = p.pa_duty = duty;
            p.pa_spval2 = p.pa_tret = tret;
        } else if (duty != 0.0) {
            p.pa_spmode2 = 1;
            p.pa_spval2 = p.pa_duty = duty;
        } else if (tret != 0.0) {
            p.pa_spmode2 = 2;
            p.pa_spval2 = p.pa_tret = tret;
        } else if (pa_val3 != 0.0) {
            p.pa_spmode2 = 3;
            p.pa_spval2 = pa_val3;
        }
        if (p.pa_spmode1 == 2 && p.pa_rate <= 0.0)
            p.pa_rate = p.pa_spval1;
        w.pumps.push_back(p);
    }

    // Heaters and coolers.
    for (int k = 0; k < nshc; ++k) {
        const std::size_t b = 1970 + 20 * std::size_t(k);
        const int stage = wholeAt(rec, b);
        if (stage < 1 || stage > n)
            return fail(w, why, "a heater or cooler lies on no stage.");
        w.heaters.push_back({stage, valueAt(rec, b + 4)});
    }

    // Side products.
    for (int k = 0; k < nsidep; ++k) {
        const std::size_t b = 2170 + 88 * std::size_t(k);
        SideDraw d;
        d.sd_stage = wholeAt(rec, b);
        if (d.sd_stage < 1 || d.sd_stage > n)
            return fail(w, why, "a side product is drawn from no stage.");
        d.sd_phase = wholeAt(rec, b + 4) + 1;
        d.sd_rate = valueAt(rec, b + 80);
        d.sd_comp = wholeAt(rec, b + 72);
        const double sd_spval2 = valueAt(rec, b + 76);
        const std::size_t number = w.draws.size() + 1;
        for (int m = 1; m <= 16; ++m) {
            const double v = valueAt(rec, b + 8 + 4 * std::size_t(m - 1));
            if (v == 0.0)
                continue;
            d.sd_spmode = m;
            d.sd_spval = v;
            if (m == 2)
                d.sd_rate = v;
            if (Dynamics == 0 && ((m == 2 && v >= w.tfmol) ||
                                  (m == 3 && d.sd_comp >= 1 && d.sd_comp <= w.nc &&
                                   v > w.feed_comp_tot[std::size_t(d.sd_comp - 1)] * (1.0 + 1e-9))))
                return impossible(w, why, "side product", m, v);
            Target t;
            t.sp_type = 3;
            t.sp_phase = short(d.sd_phase);
            t.sp_mode = short(m);
            t.sp_loc = short(number);
            t.sp_i1 = short(d.sd_comp);
            t.sp_val1 = v;
            t.sp_val2 = sd_spval2;
            w.targets.push_back(t);
        }
        w.draws.push_back(d);
    }

    // Stripper and pumparound targets.
    for (std::size_t k = 0; k < w.strippers.size(); ++k) {
        const Stripper& s = w.strippers[k];
        if (s.st_spmode <= 0)
            continue;
        Target t;
        t.sp_type = 7;
        t.sp_mode = short(s.st_spmode);
        t.sp_loc = short(k + 1);
        t.sp_val1 = s.st_spval;
        t.sp_val2 = s.st_spval2;
        t.sp_i1 = short(s.st_spi1);
        w.targets.push_back(t);
    }
    for (std::size_t k = 0; k < w.pumps.size(); ++k) {
        const Pumparound& p = w.pumps[k];
        if (p.pa_spmode1 <= 0)
            continue;
        Target t;
        t.sp_type = 6;
        t.sp_mode = short(p.pa_spmode1);
        t.sp_loc = short(k + 1);
        t.sp_val1 = p.pa_spval1;
        t.sp_phase = short(p.pa_phase);
        w.targets.push_back(t);
    }

    // Stage target groups. Mode 18 is a percentage of the standard liquid volume of the feed that
    // enters the stage below the group's stage.
    for (int k = 0; k < ngroups; ++k) {
        const std::size_t b = 3046 + 200 * std::size_t(k);
        const int stage = wholeAt(rec, b);
        if (stage <= 0)
            continue;
        if (stage > n)
            return fail(w, why, "a stage target lies on no stage.");
        for (int m = 1; m <= 31; ++m) {
            if (m >= 22 && m <= 24)
                continue;
            const double v = valueAt(rec, b + 4 * std::size_t(m));
            if (!(std::fabs(v) >= 1e-7))
                continue;
            Target t;
            t.sp_type = 5;
            t.sp_loc = short(stage);
            t.sp_mode = short(m <= 21 ? m : m - 3);
            t.sp_val1 = v;
            t.sp_i1 = short(wholeAt(rec, b + 88));
            t.sp_i2 = short(wholeAt(rec, b + 92));
            t.sp_val2 = valueAt(rec, b + 96);
            if (t.sp_mode == 18) {
                // The feed's volume is that of the feed on the stage below; without one the
                // target cannot be given a rate and the tower is not calculated.
                const Feed* below = nullptr;
                for (const Feed& f : w.feeds)
                    if (f.fd_stage == stage + 1)
                        below = &f;
                if (!below) {
                    DLL_prnmsg(NoFeedBelowGroup, w.unitId);
                    return fail(w, why,
                                "a target as a percentage of a feed has no feed on the stage "
                                "below.");
                }
                std::vector<float> z(200, 0.0f);
                for (int i = 0; i < w.nc; ++i)
                    z[std::size_t(i)] = float(below->fd_comp[std::size_t(i)]);
                float vv = 0.0f;
                t.sp_mode = 8;
                t.sp_val1 = v * bpsd(z.data(), &vv) * 0.01;
            }
            w.targets.push_back(t);
        }
    }

    w.itemax = wholeAt(rec, 5070);
    w.damp = valueAt(rec, 5066);
    w.tolout = valueAt(rec, 5054);
    w.toleranceGiven = w.tolout > 0.0 && w.tolout <= 0.005;
    if (Dynamics == 0 && wholeAt(rec, 5182) > 0)
        DLL_dspmsg("\n Tower %d: stage pressures from the column hydraulics are not available in "
                   "this build; the given pressures are used.\n",
                   w.unitId);

    // Water decants besides the condenser's.
    for (int j = 0; j < 10; ++j) {
        const int stage = wholeAt(rec, 5090 + 4 * std::size_t(j));
        if (stage <= 0)
            continue;
        if (stage > n)
            return fail(w, why, "a water decant lies on no stage.");
        if (std::find(w.dec_stage.begin(), w.dec_stage.end(), stage) == w.dec_stage.end())
            w.dec_stage.push_back(stage);
    }
    w.itrace = wholeAt(rec, 5078);
    w.irelod = wholeAt(rec, 5074);
    w.epsth = valueAt(rec, 5082);
    w.epstk = valueAt(rec, 5086);

    for (Feed& s : steam) {
        s.fd_enth = steamEnthalpy(w.water, s.fd_temp, s.fd_pres);
        w.feeds.push_back(s);
    }
    if (w.water < 0 || w.ndec() == 0) {
        w.dec_stage.clear();
    } else {
        for (const Feed& f : w.feeds)
            w.fwtdec += f.fd_comp[std::size_t(w.water)];
        w.dec_rate.assign(w.dec_stage.size(), w.fwtdec / double(w.dec_stage.size()));
        w.dec_enth.assign(w.dec_stage.size(), 0.0);
    }
    if (!towr_targets_available(w, why))
        return false;
    w.dlnK.assign(std::size_t(n * w.nc * w.nc), 0.0);
    w.kx0.assign(std::size_t(n * w.nc), 0.0);
    crude_towr_efficiencies(w);
    towr_read_efficiencies(w);
    towr_read_estimates(w);
    return true;
}

void crude_towr_efficiencies(TOWR_WK& w)
{
    w.eff_opt = int(uspec[214]);
    const int M = w.mainStages;
    for (std::size_t s = 0; s < w.sec_top.size(); ++s) {
        double a = uspec[215 + s], b = uspec[226 + s];
        if (a == 0.0)
            a = 1.0;
        if (b == 0.0)
            b = a;
        const int top = w.sec_top[s] - 1, bottom = w.sec_bot[s] - 1;
        auto set = [&](int j, double e) {
            if (j >= top && j <= bottom)
                w.eff[std::size_t(j)] = e;
        };
        if (s == 0) {
            if (w.cond) {
                set(0, 1.0);
                set(1, a);
            } else {
                set(0, a);
            }
            if (w.rb) {
                set(M - 1, 1.0);
                set(M - 2, b);
            } else {
                set(M - 1, b);
            }
        } else {
            set(top, a);
            if (w.strippers[s - 1].reb_duty != 0.0) {
                set(bottom - 1, b);
                set(bottom, 1.0);
            } else {
                set(bottom, b);
            }
        }
        // Stages between the ends lie on a straight line between them.
        const int from = top + ((s == 0 && w.cond) ? 1 : 0);
        const int to =
            bottom - ((s == 0 && w.rb) || (s > 0 && w.strippers[s - 1].reb_duty != 0.0) ? 1 : 0);
        for (int j = from + 1; j < to; ++j)
            w.eff[std::size_t(j)] =
                w.eff[std::size_t(from)] + (w.eff[std::size_t(to)] - w.eff[std::size_t(from)]) *
                                               double(j - from) / double(to - from);
    }
}

} // namespace tav::tower
