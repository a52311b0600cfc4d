// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Set-up of the simultaneous-correction column from its unit parameters and inlet slots, and its
/// starting profile: pressures, temperatures, efficiencies, the scales of its equations, the
/// stored or estimated flow profile and the component flows from component-balance passes.
#include "columns/ColumnWork.h"
#include "columns/ScdsWork.h"
#include "columns/TowerWork.h"
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/runsummary.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "services/internals/ColumnTrayHydraulics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tav::scds {

namespace {

constexpr int MaxStages = 500;
constexpr int MaxFeeds = 10;
constexpr short FeedBelowTopPressure = 707;

double param(int k)
{
    return uspec[k];
}

/// The pressure profile from the column hydraulics: the condenser's drop (parameter 24) and the
/// column's (25) from the tray drops of the column's last solved profile and its tray sizing.
/// Without them (a first solution) the drops given stand; the solution's own hydraulics then
/// set the stage pressures.
void pressuresFromTrays(const SCDS_WK& w)
{
    const int n = w.nstage;
    std::vector<float> holdup(std::size_t(std::max(n, 1)), 0.0f), flood = holdup, pressure = holdup;
    if (n < 2 ||
        TrayColumnHydraulics(short(w.unitId), holdup.data(), pressure.data(), flood.data()) != 0 ||
        !(pressure[0] > 0.0f) || !(pressure[std::size_t(n - 1)] > 0.0f))
        return;
    if (w.cond) {
        uspec[24] = pressure[1] - pressure[0];
        uspec[25] = pressure[std::size_t(n - 1)] - pressure[1];
    } else {
        uspec[25] = pressure[std::size_t(n - 1)] - pressure[0];
    }
}

/// Target modes of the condenser and the reboiler that the stage equations hold.
bool condenserModeKnown(int m)
{
    return m >= 1 && m <= 15 && m != 13;
}
bool reboilerModeKnown(int m)
{
    return m >= 1 && m <= 14;
}

double massOf(const std::vector<double>& z)
{
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < z.size(); ++i)
        f[i] = float(z[i]);
    return fmass(f.data());
}

/// The side draws of the unit parameters; false (with the reason) for a draw kind that does not
/// exist.
bool load_side_draws(SCDS_WK& w, std::string& why)
{
    const int n = w.nstage;
    char text[160];
    // Side draws 1 to 4 from parameter pairs (the extractor's: 10 to 17), 5 to 10 of the column
    // from quadruples.
    struct DrawParams
    {
        int stage, value, kind, estimate;
    };
    const int first = w.iextr ? 10 : 16;
    std::vector<DrawParams> dp;
    for (int k = 0; k < 4; ++k)
        dp.push_back({first + 2 * k, first + 1 + 2 * k, 106 + k, 110 + k});
    for (int k = 0; k < 6 && !w.iextr; ++k)
        dp.push_back({214 + 4 * k, 215 + 4 * k, 216 + 4 * k, 217 + 4 * k});
    for (const DrawParams& d : dp) {
        const int stage = int(param(d.stage));
        if (stage <= 0)
            continue;
        Draw s;
        s.stage = std::min(stage, n);
        const int code = int(param(d.kind));
        double value = param(d.value);
        if (code <= 0) {
            s.phase = 1;
            s.kind = -code;
        } else if (code <= 3) {
            s.phase = 2;
            s.kind = code;
        } else {
            s.phase = code <= 5 ? 1 : 2;
            s.kind = code == 4 || code == 6 ? 2 : 3;
            value *= s.kind == 2 ? w.act_tfmol : w.feedMass;
        }
        if (s.kind < 1 || s.kind > 3) {
            std::snprintf(text, sizeof text, "%s %d: side draw kind %d is not available.",
                          unit_code(w), w.unitId, code);
            why = text;
            return false;
        }
        s.target = value;
        s.valueParam = d.value;
        s.valueFactor = code <= 3 ? 1.0 : s.kind == 2 ? w.act_tfmol : w.feedMass;
        const double estimate =
            param(d.estimate) > 0.0f ? double(param(d.estimate)) : w.tfmol / 5.0;
        s.rate = s.kind == 2 ? value : estimate;
        w.draws.push_back(s);
    }
    return true;
}

/// The rest of the extractor's set-up after its feeds: no condenser, reboiler or targets, its
/// own places of the pressures, efficiencies, iteration limit, tolerance, initial profile option
/// and solvent; the descending liquid's estimate the first feed, the rising one's the second.
bool extractor_setup(SCDS_WK& w, std::string& why)
{
    w.cond = w.rb = w.totc = w.ndec = false;
    w.modec = w.modeb = 0;
    w.freflx = w.feeds[0].flow;
    w.fdist = w.feeds.size() > 1 ? w.feeds[1].flow : 0.5 * w.tfmol;
    if (w.feeds.size() < 2) {
        char text[160];
        std::snprintf(text, sizeof text, "EXTR %d needs a feed and a solvent.", w.unitId);
        why = text;
        return false;
    }
    // The amine model describes the aqueous amine liquid only: its distribution against a
    // second liquid rests on liquid-liquid UNIFAC parameters, which the program does not have.
    if (modek == 12) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "EXTR %d: the amine model's liquid-liquid distribution is not available in "
                      "this build.",
                      w.unitId);
        why = text;
        return false;
    }
    if (!load_side_draws(w, why))
        return false;
    // Activity models tell the two liquids apart; K-values by the liquid compositions.
    w.derivativesOfX = true;
    w.damp = param(53) > 0.0f ? std::clamp(double(param(53)), 0.01, 1.0) : 1.0;
    w.eff_opt = int(param(55));
    w.Tau_opt = 1;
    w.itemax = int(param(20));
    if (w.itemax < 1)
        w.itemax = 50;
    w.tolout = param(21);
    w.irelod = int(param(22));
    w.isolv = int(param(23));
    return true;
}

} // namespace

double SCDS_WK::efficiency(int j, int i) const
{
    if ((j == 0 && cond) || (j == nstage - 1 && rb))
        return 1.0;
    if (eff_opt == 2 && !effc.empty())
        return effc[std::size_t(j * nc + i)];
    return eff[std::size_t(j)];
}

void SCDS_WK::totals()
{
    for (int j = 0; j < nstage; ++j) {
        double V = 0, L = 0;
        for (int i = 0; i < nc; ++i) {
            V += v(j, i);
            L += l(j, i);
        }
        tfv[std::size_t(j)] = V;
        tfl[std::size_t(j)] = L;
    }
}

void reset_column_state(SCDS_WK& w)
{
    w = SCDS_WK {};
}

void alloc_column_arrays(SCDS_WK& w)
{
    const std::size_t n = std::size_t(std::max(w.nstage, 0)), c = std::size_t(std::max(w.nc, 0));
    for (auto* a : {&w.t, &w.p, &w.eff, &w.tfv, &w.tfl})
        a->assign(n, 0.0);
    w.fv.assign(n * c, 0.0);
    w.fl.assign(n * c, 0.0);
    w.feedComp.assign(c, 0.0);
    w.stage_phase_state.assign(n, 0);
}

void free_column_arrays(column::BlockStorage& storage)
{
    column::column_release_block_storage(storage);
    free_column_reaction_tables();
}

bool scds_setup(SCDS_WK& w, std::string& why, bool extractor)
{
    const bool chargeOnly = w.chargeOnly;
    reset_column_state(w);
    w.chargeOnly = chargeOnly;
    w.iextr = extractor;
    w.unitId = int(param(1));
    w.nc = std::clamp<int>(nc, 0, 200);
    w.nstage = int(param(2));
    char text[160];
    if (w.nstage < 2 || w.nstage > MaxStages) {
        std::snprintf(text, sizeof text, "%s %d: the number of stages (%d) must be 2 to %d.",
                      unit_code(w), w.unitId, w.nstage, MaxStages);
        why = text;
        return false;
    }
    const int n = w.nstage, c = w.nc;
    alloc_column_arrays(w);
    w.itrace = int(param(37)) - (iauto == 2 ? 1 : 0);
    w.StgU = param(122);
    w.StgA = param(123);
    w.ambientT = param(124) > 0.0f ? double(param(124)) : 519.67;

    // Feeds: each feed stage given takes the next inlet slot.
    const int feedParams[10] = {3, 4, 5, 6, 7, 239, 240, 241, 242, 243};
    int slot = 0;
    for (int k : feedParams) {
        int stage = int(param(k));
        if (stage <= 0 || slot >= nsin || w.nfeed() >= MaxFeeds)
            continue;
        if (stage > n) {
            stage = n;
            uspec[k] = float(n);
        }
        const int s = slot++;
        Feed f;
        f.stage = stage;
        f.flow = sinp->flow[s];
        f.temp = sinp->temp[s];
        f.pres = sinp->pres[s];
        f.vf = sinp->vfrac[s];
        f.enth = sinp->enth[s];
        // The extractor's feed on its bottom stage enters in the rising liquid.
        if (extractor && stage == n)
            f.vf = 1.0;
        f.comp.assign(std::size_t(c), 0.0);
        for (int i = 0; i < c; ++i) {
            f.comp[std::size_t(i)] = sinp->comp[s][i];
            w.feedComp[std::size_t(i)] += sinp->comp[s][i];
        }
        w.tfmol += f.flow;
        w.feedMass += massOf(f.comp);
        w.feeds.push_back(f);
    }
    w.act_tfmol = w.tfmol;
    if ((w.feeds.empty() || w.tfmol <= 1e-10) && !w.chargeOnly) {
        std::snprintf(text, sizeof text, "%s %d has no feed with flow.", unit_code(w), w.unitId);
        why = text;
        return false;
    }

    // In a job of true species the stages hold the liquid's ions and molecules as components and
    // the job's electrolyte reactions hold on every stage. The extractor's two liquids and a
    // decanter's are not speciated apart: such a column is refused rather than solved with the
    // species of one liquid kept apart in the other.
    w.electrolytes = nspecies > 0 && true_species != 0 && ignore_elec == 0;
    if (w.electrolytes && (extractor || int(param(8)) > 1 || param(49) >= 0.5f || Dynamics != 0)) {
        std::snprintf(text, sizeof text,
                      Dynamics != 0 ? "%s %d: electrolyte equilibria on the stages of a dynamic "
                                      "column are not available in this build."
                                    : "%s %d: electrolyte equilibria in two liquids are not "
                                      "available in this build.",
                      unit_code(w), w.unitId);
        why = text;
        return false;
    }
    if (extractor)
        return extractor_setup(w, why);

    // Condenser, reboiler and their targets.
    w.fdist = param(26) > 0.0f ? double(param(26)) : 0.5 * w.tfmol;
    w.modec = int(param(10));
    w.cond = w.modec > 0;
    const int condKind = int(param(8));
    w.totc = w.cond && (condKind == 0 || condKind == 2);
    // A decanter on the condenser: the parts of its light and heavy liquid drawn off.
    w.ndec = w.cond && condKind > 1;
    if (w.ndec) {
        w.decanter_return_fraction1 = std::clamp(double(param(43)), 0.0, 1.0);
        // The heavy liquid's fraction not given is 1: the whole of it drawn off, as the run says.
        tav::useDefaultInput(uspec[44], 1.0, "SCDS " + std::to_string(w.unitId), 44,
                             "the draw-off fraction of the decanter's heavy liquid");
        w.decanter_return_fraction2 = std::min(double(param(44)), 1.0);
    }
    w.subc = w.totc ? double(param(9)) : 0.0;
    w.freflx = param(27) > 0.0f ? double(param(27)) : (w.cond ? 4.0 * w.fdist : 0.0);
    w.xcspe = param(11);
    w.icspe = int(param(12));
    w.modeb = int(param(13));
    w.rb = w.modeb > 0;
    // The pressure-profile update option: 2 and up take the drops from the tray hydraulics.
    if (param(194) >= 2.0f)
        pressuresFromTrays(w);
    w.xbspe = param(14);
    w.ibspe = int(param(15));
    auto convert = [&](int& mode, double& value, int comp, bool top) {
        if (mode == 4 && top)
            w.fdist = value;
        if (mode == 7 && comp >= 1 && comp <= c)
            value *= w.feedComp[std::size_t(comp - 1)];
        if (mode == 8)
            value *= w.tfmol;
        if (mode == 16 && top) {
            mode = 14;
            value *= w.act_tfmol;
        }
        if (mode == 17 && top) {
            mode = 15;
            value *= w.feedMass;
        }
    };
    if (w.cond) {
        convert(w.modec, w.xcspe, w.icspe, true);
        if (w.modec == 9) {
            w.icspe = int(param(45));
            w.jcspe = int(param(46));
        }
    }
    if (w.rb) {
        convert(w.modeb, w.xbspe, w.ibspe, false);
        if (w.modeb == 9) {
            w.ibspe = int(param(47));
            w.jbspe = int(param(48));
        }
    }
    // A reflux ratio below four asked without a reflux estimate: the estimate is that ratio
    // times the distillate's. Four times the distillate would start a column asked a ratio of 2
    // at twice its reflux, from which the Newton steps of a column of 200 stages do not come
    // back; a higher ratio keeps the start at four, nearer the flows of the ends' estimates.
    if (w.cond && !(param(27) > 0.0f) && w.modec == 1 && w.xcspe > 0.0 && w.xcspe < 4.0)
        w.freflx = w.xcspe * w.fdist;
    const bool topOk = !w.cond || condenserModeKnown(w.modec);
    const bool bottomOk = !w.rb || reboilerModeKnown(w.modeb);
    if (!topOk || !bottomOk) {
        std::snprintf(text, sizeof text, "SCDS %d: %s target mode %d is not available.", w.unitId,
                      topOk ? "bottom" : "top", topOk ? w.modeb : w.modec);
        why = text;
        return false;
    }
    for (int comp : {w.icspe, w.jcspe, w.ibspe, w.jbspe})
        if (comp < 0 || comp > c) {
            std::snprintf(text, sizeof text, "SCDS %d: target component %d is not in the job.",
                          w.unitId, comp);
            why = text;
            return false;
        }

    if (!load_side_draws(w, why))
        return false;
    // A liquid side draw from the condenser's decanter is the first side draw.
    w.decanterDraw = w.ndec && !w.draws.empty() && w.draws[0].stage == 1 && w.draws[0].phase == 1;
    for (std::size_t k = w.decanterDraw ? 1 : 0; k < w.draws.size(); ++k)
        if (w.ndec && w.draws[k].stage == 1) {
            std::snprintf(text, sizeof text,
                          "SCDS %d: a side draw from a condenser with a decanter is available "
                          "as the first side draw, a liquid.",
                          w.unitId);
            why = text;
            return false;
        }

    // The vanishing-phase option, in a steady column.
    w.phase_state_option = Dynamics == 0 && param(121) >= 0.5f;
    w.damp = param(53);
    if (w.damp <= 0.0)
        w.damp = 1.0;
    w.damp = std::clamp(w.damp, 0.01, 1.0);
    w.eff_opt = int(param(55));
    w.Tau_opt = 1;
    w.tolout = param(36);
    // The iteration limit, 200 when not given: a column of many stages at a high reflux from
    // the default estimates takes more than a hundred.
    w.itemax = int(param(40));
    if (w.itemax < 1)
        w.itemax = 200;
    w.irelod = int(param(41));
    // The column's own three-phase stages; with the job's three-phase option all stages are.
    w.llvd = param(49) >= 0.5f;
    w.ists = int(param(50));
    w.iends = int(param(51));
    if (w.llvd || i3pf == 1) {
        if (w.ists <= 0)
            w.ists = 1;
        if (w.iends <= 0)
            w.iends = w.nstage;
    } else {
        w.ists = w.iends = 0;
    }
    w.ists = std::clamp(w.ists, 0, w.nstage);
    w.iends = std::clamp(w.iends, 0, w.nstage);
    // K-values that move with the liquid's composition (three phases, chemistry in the liquid:
    // the amine and sour-water models, electrolytes) take their composition derivatives.
    w.derivativesOfX = i3pf == 1 || w.llvd || ichem != 0 || modek == 12 || modek == 13 ||
                       modek == 18 || (nspecies > 0 && ignore_elec == 0);
    // Option 6 (flows and end temperatures estimated from a shortcut design) has put its
    // estimates in place before the set-up; what is left starts as an estimate.
    if (w.irelod == 6)
        w.irelod = 0;
    return true;
}

} // namespace tav::scds
