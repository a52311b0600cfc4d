// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column as a unit operation: set-up, starting profile, the solve
/// (a second one with a tighter tolerance when the products miss the feed, or when the solved
/// profile does not hold every stage's equations with the job's models), and the results: the
/// tray profile "P", the outlet streams, the duties and the reflux results.
#include "columns/ColumnRecovery.h"
#include "columns/ColumnWork.h"
#include "columns/DynamicPressure.h"
#include "columns/DynamicRecipe.h"
#include "columns/DynamicScds.h"
#include "columns/ScdsWork.h"
#include "columns/TowerWork.h"
#include "columns/crudetwr.h"
#include "columns/scdist.h"
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/runsummary.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "services/internals/ColumnTargets.h"
#include "services/network/ColumnAccounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tav::scds {

namespace {

constexpr short CondenserNeedsHeat = 3707;
constexpr short ReboilerRemovesHeat = 3708;
constexpr short FeedBelowTopPressure = 707;
constexpr short ScratchNotCreated = 716;
/// Largest residual of an equilibrium reaction's relation (logarithms) a solved profile keeps.
constexpr double ReactionTolerance = 1e-5;

/// Enthalpy flow of the component flows z in the phase.
double stage_phase_enthalpy(const std::vector<double>& z, double T, double P, short phase)
{
    std::vector<float> f(200, 0.0f);
    double s = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        f[i] = float(z[i]);
        s += z[i];
    }
    if (s <= 0.0)
        return 0.0;
    float h = 0.0f;
    return enthalpy(f.data(), T, P, phase, &h);
}

std::vector<double> row(const SCDS_WK& w, const std::vector<double>& a, int j)
{
    return std::vector<double>(a.begin() + std::ptrdiff_t(j * w.nc),
                               a.begin() + std::ptrdiff_t((j + 1) * w.nc));
}

double sumOf(const std::vector<double>& z)
{
    double s = 0;
    for (double v : z)
        s += v;
    return s;
}

/// Writes outlet slot `slot`; a product for a slot beyond the unit's outlets leaves into no
/// stream, and the column's accounts keep it.
void fillSlot(int slot,
              const std::vector<double>& z,
              double T,
              double P,
              double vf,
              ColumnAccounts* accounts = nullptr)
{
    if (slot >= nsout || !sout) {
        if (accounts) {
            std::vector<double> clean(z);
            for (double& v : clean)
                v = v < 1e-20 ? 0.0 : v;
            accounts->leave(clean, stage_phase_enthalpy(clean, T, P, vf > 0.5 ? 1 : 0));
        }
        return;
    }
    double total = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        const double v = z[i] < 1e-20 ? 0.0 : z[i];
        sout->comp[slot][i] = float(v);
        total += v;
    }
    std::vector<double> clean(sout->comp[slot], sout->comp[slot] + z.size());
    sout->flow[slot] = float(total);
    sout->temp[slot] = float(T);
    sout->pres[slot] = float(P);
    sout->vfrac[slot] = float(vf);
    sout->enth[slot] = float(stage_phase_enthalpy(clean, T, P, vf > 0.5 ? 1 : 0));
}

/// The solved profile in the form of the tower's check: flows passed on between stages, the
/// distillate of a total condenser as a ratio to the reflux.
tower::ProfileCheckInput checkInput(const SCDS_WK& w)
{
    tower::ProfileCheckInput in;
    const int n = w.nstage, c = w.nc;
    in.nstage = n;
    in.nc = c;
    in.totalCondenser = w.totc;
    in.condenser = w.cond;
    in.reboiler = w.rb;
    in.distillateRatio = w.totc && w.tfl[0] > 0.0 ? w.tfv[0] / w.tfl[0] : 0.0;
    in.T = w.t;
    // A subcooled total condenser's liquid leaves below its bubble point, where its stage row
    // takes its K-values.
    if (w.totc && w.subc != 0.0) {
        in.topLiquidTemperature = w.t[0];
        in.T[0] = w.t[0] + std::fabs(w.subc);
    }
    in.P = w.p;
    in.v.assign(std::size_t(n), std::vector<double>(std::size_t(c)));
    in.l = in.v;
    in.feed = in.v;
    in.feedEnthalpy.assign(std::size_t(n), 0.0);
    in.heat.assign(std::size_t(n), 0.0);
    in.vapourDraw.assign(std::size_t(n), 0.0);
    in.liquidDraw.assign(std::size_t(n), 0.0);
    in.efficiency = w.eff;
    in.trayBips = w.tbip;
    if (w.llvd)
        for (int j = 0; j < n; ++j)
            in.threePhase.push_back(three_phase_stage(w, j) ? 1 : 0);
    if (w.cond)
        in.efficiency[0] = 1.0;
    if (w.rb)
        in.efficiency[std::size_t(n - 1)] = 1.0;
    if (w.eff_opt == 2 && !w.effc.empty()) {
        in.componentEfficiency.assign(std::size_t(n), std::vector<double>(std::size_t(c)));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < c; ++i)
                in.componentEfficiency[std::size_t(j)][std::size_t(i)] = w.efficiency(j, i);
    }
    // The last stage of a column without reboiler measures its efficiency against the vapour
    // of its last feed, as its stage rows do; rate stages solved by their rows are tested on
    // them.
    if (!w.rb && !w.feeds.empty() && w.feeds.back().flow > 0.0)
        for (int i = 0; i < c; ++i)
            in.bottomVapour.push_back(w.feeds.back().comp[std::size_t(i)] / w.feeds.back().flow);
    in.rateVapour = mt_profile_prediction(w);
    // Stages the vanishing-phase option left with a trace of one phase.
    if (w.phase_state_option)
        for (int j = 0; j < n; ++j) {
            const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];
            const short state = std::size_t(j) < w.stage_phase_state.size()
                                    ? w.stage_phase_state[std::size_t(j)]
                                    : short(0);
            char single = 0;
            if (state != 0 && state != 4 && V < 1e-6 * (V + L))
                single = 1;
            else if (state != 0 && state != 4 && L < 1e-6 * (V + L))
                single = 2;
            in.onePhase.push_back(single);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < c; ++i) {
            in.v[std::size_t(j)][std::size_t(i)] = j == 0 && w.totc ? 0.0 : w.v(j, i);
            in.l[std::size_t(j)][std::size_t(i)] = w.l(j, i);
        }
    for (const Feed& f : w.feeds) {
        for (int i = 0; i < c; ++i)
            in.feed[std::size_t(f.stage - 1)][std::size_t(i)] += f.comp[std::size_t(i)];
        in.feedEnthalpy[std::size_t(f.stage - 1)] += f.enth;
    }
    // What the reactions form on a stage enters its component balances like a feed; the
    // enthalpies include the heats of formation, so it carries no enthalpy of its own.
    if (w.reacting())
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < c; ++i)
                in.feed[std::size_t(j)][std::size_t(i)] += w.Rate_Formx[std::size_t(j * c + i)];
    for (int j = 0; j < n; ++j) {
        double pv = 1, ql = 1;
        scds_stage_draws(w, j, pv, ql);
        in.vapourDraw[std::size_t(j)] = pv - 1.0;
        in.liquidDraw[std::size_t(j)] = ql - 1.0;
        if (w.StgU > 0.0 && w.ambientT > 0.0 && !(j == 0 && w.cond) && !(j == n - 1 && w.rb))
            in.heat[std::size_t(j)] = w.StgU * w.StgA * (w.ambientT - w.t[std::size_t(j)]);
    }
    if (w.ndec) {
        // The condenser passes the reflux down; what the decanter draws off leaves the stage
        // like a negative feed.
        StageProps s0;
        stage_properties(w, 0, false, s0);
        const std::size_t m = std::size_t(c);
        std::vector<double> rho(m), top(m);
        for (int i = 0; i < c; ++i) {
            rho[std::size_t(i)] = reflux_flow(w, s0, i);
            top[std::size_t(i)] = top_product_flow(w, s0, i);
            in.feed[0][std::size_t(i)] -= s0.fdec[std::size_t(i)];
            if (!s0.refluxDraw.empty())
                in.feed[0][std::size_t(i)] -= s0.refluxDraw[std::size_t(i)];
        }
        if (w.totc && w.subc != 0.0) {
            in.topBubbleLiquid.resize(m);
            for (int i = 0; i < c; ++i)
                in.topBubbleLiquid[std::size_t(i)] = w.l(0, i);
        }
        in.l[0] = rho;
        double H = stage_phase_enthalpy(s0.fdec, w.t[0], w.p[0], 0);
        if (!s0.refluxDraw.empty())
            H += stage_phase_enthalpy(s0.refluxDraw, w.t[0], w.p[0], 0);
        if (w.totc)
            in.distillateRatio = sumOf(rho) > 0.0 ? sumOf(top) / sumOf(rho) : 0.0;
        in.feedEnthalpy[0] -= H;
    }
    in.qcond = w.cond_q;
    in.qreb = w.rebl_q;
    return in;
}

/// The duties that close the condenser's and the reboiler's enthalpy balances.
void duties(SCDS_WK& w)
{
    const int n = w.nstage, last = n - 1;
    w.cond_q = w.rebl_q = 0.0;
    auto feedHeat = [&](int j) {
        double h = 0;
        for (const Feed& f : w.feeds)
            if (f.stage == j + 1)
                h += f.enth;
        return h;
    };
    if (w.cond && w.ndec) {
        // The reflux, the top product and the decanter's product each leave as they are.
        StageProps s0;
        stage_properties(w, 0, false, s0);
        const std::size_t m = std::size_t(w.nc);
        std::vector<double> top(m), rho(m);
        for (int i = 0; i < w.nc; ++i) {
            top[std::size_t(i)] = top_product_flow(w, s0, i);
            rho[std::size_t(i)] = reflux_flow(w, s0, i);
        }
        w.cond_q = stage_phase_enthalpy(top, w.t[0], w.p[0], w.totc ? 0 : 1) +
                   stage_phase_enthalpy(rho, w.t[0], w.p[0], 0) +
                   stage_phase_enthalpy(s0.fdec, w.t[0], w.p[0], 0) - feedHeat(0) -
                   stage_phase_enthalpy(row(w, w.fv, 1), w.t[1], w.p[1], 1);
        if (!s0.refluxDraw.empty())
            w.cond_q += stage_phase_enthalpy(s0.refluxDraw, w.t[0], w.p[0], 0);
    } else if (w.cond) {
        double pv = 1, ql = 1;
        scds_stage_draws(w, 0, pv, ql);
        w.cond_q = pv * stage_phase_enthalpy(row(w, w.fv, 0), w.t[0], w.p[0], w.totc ? 0 : 1) +
                   ql * stage_phase_enthalpy(row(w, w.fl, 0), w.t[0], w.p[0], 0) - feedHeat(0) -
                   stage_phase_enthalpy(row(w, w.fv, 1), w.t[1], w.p[1], 1);
    }
    if (w.rb) {
        if (w.modeb == 2) {
            w.rebl_q = w.xbspe;
        } else {
            double pv = 1, ql = 1;
            scds_stage_draws(w, last, pv, ql);
            const std::size_t b = std::size_t(last), a = std::size_t(last - 1);
            w.rebl_q = pv * stage_phase_enthalpy(row(w, w.fv, last), w.t[b], w.p[b], 1) +
                       ql * stage_phase_enthalpy(row(w, w.fl, last), w.t[b], w.p[b], 0) -
                       feedHeat(last) -
                       stage_phase_enthalpy(row(w, w.fl, last - 1), w.t[a], w.p[a], 0);
        }
    }
}

/// Writes the profile, the products and the results; clears `converged` when a component's
/// products miss its feed by more than 3 %.
void writeback(SCDS_WK& w, bool& converged)
{
    const int n = w.nstage, c = w.nc;
    // What the reactions form of each component over the column.
    scds_store_reaction_rates(w);
    std::vector<double> formed(std::size_t(c), 0.0);
    if (w.reacting())
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < c; ++i)
                formed[std::size_t(i)] += w.Rate_Formx[std::size_t(j * c + i)];
    // Flows too small to count, and components the column is neither fed nor forms.
    for (int i = 0; i < c; ++i) {
        const bool present =
            w.feedComp[std::size_t(i)] > 1e-15 || std::fabs(formed[std::size_t(i)]) > 1e-15;
        for (int j = 0; j < n; ++j) {
            if (w.v(j, i) < 1e-31 || !present)
                w.v(j, i) = 0.0;
            if (w.l(j, i) < 1e-31 || !present)
                w.l(j, i) = 0.0;
        }
    }
    w.totals();
    if (std::FILE* f = KVDIRfopen(short(w.unitId), "P", "wb")) {
        std::vector<float> rec(std::size_t(3 + 2 * c));
        for (int j = 0; j < n; ++j) {
            rec[0] = float(w.t[std::size_t(j)]);
            rec[1] = float(w.p[std::size_t(j)]);
            rec[2] = float(w.eff[std::size_t(j)]);
            for (int i = 0; i < c; ++i) {
                rec[std::size_t(3 + i)] = float(w.v(j, i));
                rec[std::size_t(3 + c + i)] = float(w.l(j, i));
            }
            std::fwrite(rec.data(), sizeof(float), rec.size(), f);
        }
        tav::closeWrittenFile(f);
    }
    mt_write_residuals(w);

    // Products: top, bottom, the decanter's product, side draws.
    StageProps s0;
    if (w.cond)
        stage_properties(w, 0, false, s0);
    const std::size_t m = std::size_t(c);
    std::vector<double> top(m), reflux(m);
    for (int i = 0; i < c; ++i) {
        top[std::size_t(i)] = w.cond ? top_product_flow(w, s0, i) : w.v(0, i);
        reflux[std::size_t(i)] = w.cond ? reflux_flow(w, s0, i) : w.l(0, i);
    }
    ColumnAccounts accounts;
    fillSlot(0, top, w.t[0], w.p[0], w.totc || w.iextr ? 0.0 : 1.0, &accounts);
    const int last = n - 1;
    fillSlot(1, row(w, w.fl, last), w.t[std::size_t(last)], w.p[std::size_t(last)], 0.0, &accounts);
    int slot = 2;
    if (w.ndec) // a decanter sits on a condenser
        fillSlot(slot++, s0.fdec, w.t[0], w.p[0], 0.0, &accounts);
    for (const Draw& d : w.draws) {
        const int k = d.stage - 1;
        const bool vapour = d.phase == 2;
        std::vector<double> z = row(w, vapour ? w.fv : w.fl, k);
        double pv = 1, ql = 1;
        scds_stage_draws(w, k, pv, ql);
        for (double& x : z)
            x *= (vapour ? pv : ql) - 1.0;
        if (w.decanterDraw && &d == &w.draws.front())
            z = s0.refluxDraw;
        fillSlot(slot++, z, w.t[std::size_t(k)], w.p[std::size_t(k)],
                 vapour && !w.iextr ? 1.0 : 0.0, &accounts);
    }

    // Duties.
    duties(w);
    // The column's accounts: its duties, its walls' heat, what its reactions form and its
    // stage pressures.
    if (w.cond)
        accounts.add("condenser", w.cond_q);
    if (w.rb)
        accounts.add("reboiler", w.rebl_q);
    double walls = 0.0;
    if (w.StgU > 0.0 && w.ambientT > 0.0) {
        for (int j = 0; j < n; ++j)
            if (!(j == 0 && w.cond) && !(j == n - 1 && w.rb))
                walls += w.StgU * w.StgA * (w.ambientT - w.t[std::size_t(j)]);
        accounts.add("walls", walls);
    }
    accounts.reacting = w.reacting();
    accounts.formed = formed;
    if (!w.p.empty()) {
        accounts.lowestPressure = *std::min_element(w.p.begin(), w.p.end());
        accounts.highestPressure = *std::max_element(w.p.begin(), w.p.end());
    }
    // The stages solved at vapour-liquid equilibrium by the job's models, for the judgement of
    // the answer: not those of an efficiency, a rate model, a second liquid, a subcooled total
    // condenser or a decanter, nor an extractor's or a tray's own interaction parameters.
    if (!w.iextr && !w.rateSolved && !w.rateRows && !w.MT_Model && w.eff_opt != 2 && !w.tbip)
        for (int j = 0; j < n; ++j) {
            if (j == 0 && w.cond && (w.totc || w.ndec))
                continue;
            if (std::fabs(w.eff[std::size_t(j)] - 1.0) > 1e-9 || three_phase_stage(w, j))
                continue;
            // Under the vanishing-phase option a stage that lost a phase holds only a trace of
            // it, off its bubble or dew point.
            if (w.phase_state_option && (std::size_t(j) >= w.stage_phase_state.size() ||
                                         (w.stage_phase_state[std::size_t(j)] != 3 &&
                                          w.stage_phase_state[std::size_t(j)] != 4)))
                continue;
            accounts.addStage(
                j + 1, w.t[std::size_t(j)], w.p[std::size_t(j)], c,
                [&](int i) { return w.l(j, i); }, [&](int i) { return w.v(j, i); });
        }
    for (const Feed& f : w.feeds)
        if (f.flow > 0.0 && !f.held && f.stage >= 1 && f.stage <= n)
            accounts.feeds.push_back({f.pres, f.stage, w.p[std::size_t(f.stage - 1)]});
    if (converged && !w.iextr)
        tower::recordStageHeat(checkInput(w), accounts);
    recordColumnAccounts(short(w.unitId), std::move(accounts));
    if (w.cond && w.cond_q > 0.0 && uspec[0] == 0.0f)
        uspec[0] = float(CondenserNeedsHeat);
    if (w.rb && w.rebl_q < 0.0 && uspec[0] == 0.0f)
        uspec[0] = float(ReboilerRemovesHeat);
    uspec[38] = float(w.cond_q);
    uspec[39] = float(w.rebl_q);
    // The heat the stages take in through their walls (negative: lost), printed beside the
    // duties so that the column's printed energy balance closes.
    if (!w.iextr)
        uspec[42] = float(walls);

    // Reflux results.
    std::vector<float> refluxFlows(200, 0.0f);
    double R = 0;
    for (int i = 0; i < c; ++i) {
        refluxFlows[std::size_t(i)] = float(reflux[std::size_t(i)]);
        R += reflux[std::size_t(i)];
    }
    uspec[54] = float(R);
    uspec[58] = fmass(refluxFlows.data());
    uspec[57] = w.cond && nsout > 0 && sout->flow[0] > 0.0f ? float(R / sout->flow[0]) : 0.0f;

    // Every component's products against its feed.
    for (int i = 0; i < c && nsout > 0; ++i) {
        double out = 0;
        for (int s = 0; s < std::min(slot, int(nsout)); ++s)
            out += sout->comp[s][i];
        const double fed = w.feedComp[std::size_t(i)] + formed[std::size_t(i)];
        if (fed > 1e-4 && std::fabs(fed - out) / fed > 0.03)
            converged = false;
    }

    // Product pressures above the stage pressures: the liquid product is pumped, the pump's
    // work among the column's accounts.
    const auto pumpProduct = [&](int k, double pressure, const char* name) {
        pumpColumnProduct(short(w.unitId),
                          std::string(unit_code(w)) + " " + std::to_string(w.unitId), k, pressure,
                          name);
    };
    if (w.totc && nsout > 0 && uspec[104] > sout->pres[0])
        pumpProduct(0, uspec[104], "distillate pump");
    if (nsout > 1 && uspec[105] > sout->pres[1])
        pumpProduct(1, uspec[105], "bottoms pump");

    // The stage pressures of the trays or the packing at this solution, which the next solve
    // of the column starts from.
    if (Dynamics == 0 && uspec[194] > 1.0f)
        (void)GenerateColmPPFile(short(w.unitId));
}

/// The extractor's solved profile evaluated stage by stage with the job's models: every
/// component balance within 1e-6 of the feed, each distribution y = E K x + (1 - E) y(below)
/// within 1e-4 in mole fractions, each enthalpy balance within 1e-4 of the feeds' enthalpies.
/// The first stage that misses (1-based), or 0.
int extractorWorstStage(const SCDS_WK& w)
{
    std::vector<StageProps> props;
    scds_total_error(w, props, false);
    double scale = 1e-6;
    for (const Feed& f : w.feeds)
        scale += std::fabs(f.enth);
    for (int j = 0; j < w.nstage; ++j) {
        std::vector<double> F;
        scds_stage_residuals(w, j, props, F);
        bool holds = std::fabs(F[0]) / w.hfac <= 1e-4 * scale;
        for (int i = 0; i < w.nc; ++i) {
            holds = holds && std::fabs(F[std::size_t(1 + i)]) <= 1e-6 * w.tfmol;
            holds = holds && std::fabs(F[std::size_t(w.nc + 1 + i)]) / w.fconst <= 1e-4;
        }
        if (!holds)
            return j + 1;
    }
    return 0;
}

/// The first stage (1-based) whose two liquids are one: every distribution coefficient within
/// 0.1 % of 1, the balances then holding for any split; 0 when every stage has two liquids.
int extractorSingleLiquidStage(const SCDS_WK& w)
{
    std::vector<StageProps> props;
    scds_total_error(w, props, false);
    for (int j = 0; j < w.nstage; ++j) {
        double largest = 0;
        for (int i = 0; i < w.nc; ++i)
            if (w.feedComp[std::size_t(i)] > 1e-10)
                largest = std::max(
                    largest,
                    std::fabs(std::log(std::max(props[std::size_t(j)].K[std::size_t(i)], 1e-300))));
        if (largest < 1e-3)
            return j + 1;
    }
    return 0;
}

} // namespace

void colm_writeback(SCDS_WK& w, bool& converged)
{
    writeback(w, converged);
}

void solve_with_pressure_update(SCDS_WK& w, bool& converged)
{
    for (int pass = 1; pass < PressurePasses && converged; ++pass) {
        short settled = 0;
        if (!UpdateColumnPressureProfile(short(w.unitId), w.p[0], &settled, w.p))
            return;
        tower::completeProfile(w.p);
        if (settled)
            return;
        w.damp = 1.0;
        w.irelod = 1;
        converged = reaction_continuation_solve(w) == 1 && Esc_Calc == 0;
        uspec[59] = float(w.p[0]);
        colm_writeback(w, converged);
    }
    if (converged)
        DLL_dspmsg("\n %s %d: the stage pressures of the column's hydraulics did not settle in %d "
                   "solutions.\n",
                   unit_code(w), w.unitId, PressurePasses);
}

} // namespace tav::scds

namespace {

/// The condenser's and the reboiler's targets are both a component's flow or recovery in the
/// product (modes 5 and 7).
bool componentTargetsAtBothEnds()
{
    const auto componentTarget = [](float mode) { return mode == 5.0f || mode == 7.0f; };
    return componentTarget(uspec[10]) && componentTarget(uspec[13]);
}

} // namespace

void scdist(short extractor)
{
    // The stages' liquid densities are asked for again and again within one calculation.
    const LiquidDensityRepeats densities;
    // The column's accounts are those of the solution this calculation writes.
    tav::forgetColumnAccounts(short(uspec[1]));
    // A target that the feeds cannot give is refused by name; one the solve misses is named
    // with the value its last profile reached.
    constexpr short Column = tav::unitCode(tav::UnitType::Scds);
    if (Dynamics == 0) {
        const short type = extractor == 0 ? Column : short(tav::unitCode(tav::UnitType::Extra));
        const char* name = extractor == 0 ? "SCDS" : "Extractor";
        if (const std::string impossible = tav::impossibleColumnTarget(type); !impossible.empty()) {
            DLL_dspmsg("\n %s %d: %s.\n", name, int(uspec[1]), impossible.c_str());
            const std::string why =
                std::string(name) + " " + std::to_string(int(uspec[1])) + ": " + impossible;
            tav::notePassWarning(why + ".");
            // The error names the target and why it cannot be met.
            tav::noteUnitStatusReason(int(uspec[1]), tav::tower::TargetNotGiven, why);
            DLL_prnmsg(tav::StatusReasonMessage, why.c_str());
            uspec[0] = -float(tav::tower::TargetNotGiven);
            return;
        }
    }
    struct NameMissed
    {
        bool asked;
        ~NameMissed()
        {
            if (asked && uspec[0] < 0.0f)
                for (const std::string& m : tav::columnTargetsReached(Column)) {
                    DLL_dspmsg("\n SCDS %d: %s.\n", int(uspec[1]), m.c_str());
                    tav::notePassWarning("SCDS " + std::to_string(int(uspec[1])) + ": " + m + ".");
                }
        }
    } const nameMissed {extractor == 0 && Dynamics == 0};
    // In a dynamic run the column steps through time.
    if (Dynamics == 1) {
        Dyna_Scdist(extractor);
        return;
    }
    if (Dynamics == 3 && extractor == 0) {
        dcolm_dysch();
        return;
    }
    // Targets that are component flows or recoveries at both ends fix the split of the keys
    // but not the distillate: half the feed as the distillate estimate may leave a key out of
    // its product on every stage of the start (a depropaniser's start holding only methane and
    // ethane overhead), where the Newton steps meet a near-singular system. Without estimates of
    // the distillate and reflux such a column starts from the shortcut design's flows and end
    // temperatures; the unit's estimate parameters stay as they were.
    if (extractor == 0 && Dynamics == 0 && int(uspec[41]) == 0 && uspec[26] <= 0.0f &&
        uspec[27] <= 0.0f && uspec[28] <= 0.0f && uspec[29] <= 0.0f && uspec[52] < 0.5f &&
        componentTargetsAtBothEnds()) {
        const float kept[4] = {uspec[26], uspec[27], uspec[28], uspec[29]};
        const bool estimated = tav::tower::storeShortcutEstimates(26, 27, 28, 29);
        scds_driver(extractor);
        if (estimated)
            std::copy(kept, kept + 4, uspec + 26);
        return;
    }
    // Initial profile option 6: the flows and end temperatures estimated by a shortcut design
    // of the column, unless a recycle loop has passed the column before (its stored estimates
    // stand then); the column then starts from those estimates.
    if (extractor == 0 && int(uspec[41]) == 6 && Dynamics == 0) {
        const float reload = uspec[41], damping = uspec[53];
        if (tav::tower::storeShortcutEstimates(26, 27, 28, 29) && uspec[53] == 0.0f && ichem != 0 &&
            i3pf != 0 && (uspec[12] <= 0.0f || uspec[15] <= 0.0f))
            uspec[53] = 0.5f;
        uspec[0] = 0.0f;
        uspec[41] = 0.0f;
        scds_driver(extractor);
        uspec[41] = reload;
        uspec[53] = damping;
    } else {
        scds_driver(extractor);
    }
    // A column that failed and asks for it is solved again under relaxed product targets.
    const bool silent_retry = uspec[198] > 0.0f;
    if (extractor == 0 && uspec[0] < 0.0f && silent_retry && Dynamics == 0)
        (void)spec_retry_solve(21);
}

void scds_driver(short extractor)
{
    using namespace tav::scds;
    // The status is this solve's own, not that of a solve before it (the retry runs the
    // column again and again).
    uspec[0] = 0.0f;
    SCDS_WK scd;
    std::string why;
    if (!scds_setup(scd, why, extractor != 0)) {
        DLL_dspmsg("\n %s\n", why.c_str());
        DLL_prnmsg(NotConverged);
        uspec[0] = -float(NotConverged);
        return;
    }
    // The reaction tables of a reactive column and the scratch file of the Newton
    // elimination's paged stage blocks live for this calculation, released on every way out.
    struct ColumnArrays
    {
        tav::column::BlockStorage storage;
        ~ColumnArrays() { free_column_arrays(storage); }
    } arrays;
    if (uspec[52] >= 0.5f && !scds_read_tray_reactions(scd))
        return;
    // The stage ranges' interaction-parameter sets, the job's set back in force at the end.
    const tav::column::TrayBipScope trays(short(scd.unitId));
    scd.tbip = trays.sets();
    scds_electrolyte_setup(scd);
    // The stages of a true-species column hold their species as they stand: the speciation
    // takes them so for this calculation.
    struct TrueSpecies
    {
        short kept = scds_trues;
        explicit TrueSpecies(bool on) { scds_trues = on ? 1 : kept; }
        ~TrueSpecies() { scds_trues = kept; }
    } const trueSpecies {scd.nelec > 0};
    // The Newton elimination's stage blocks: a column too large for the memory budget pages
    // them through the job's scratch file.
    arrays.storage = tav::column::column_block_storage(scd.nc, scd.nstage, scd.nerx, false);
    if (uspec[0] == -float(ScratchNotCreated)) {
        DLL_prnmsg(ScratchNotCreated);
        return;
    }
    scd.blocksInMemory = arrays.storage.ic;
    scd.scratch = arrays.storage.scratch;
    if (!scds_initialise(scd)) {
        if (uspec[0] == 0.0f)
            uspec[0] = -float(NotConverged);
        return;
    }
    scds_seed_reacting_components(scd);

    // Inlets beyond the feeds carry the condenser's and reboiler's utilities.
    std::vector<unsigned char> utilities;
    if (nsin > scd.nfeed())
        utilities = read_utility_record(scd.unitId);
    for (const Feed& f : scd.feeds)
        if (f.flow > 0.0 && 0.999 * scd.p[0] > f.pres && uspec[0] == 0.0f)
            uspec[0] = float(FeedBelowTopPressure);

    // Solve; a profile that misses the feed or does not hold with the job's models is solved
    // again with a tighter tolerance (twice at most).
    // In a job with the three-phase option the trays' K-values move with the split of their
    // liquid: the Newton steps take their composition derivatives, and a column that runs out
    // of iterations so is solved once more from its start without them.
    // A start from the feed's temperature (20 R either side) may lie far from the stages'
    // bubble points, above all with a superheated feed; the Newton steps move a temperature by
    // 20 R at most, and the flows of a section can collapse before the temperatures arrive (a
    // stage loses its vapour). A column that fails so is solved once more from the stages'
    // bubble points.
    scd.retryFollows = !scd.iextr && !scd.reacting() && scd.irelod != 1 && Dynamics == 0;
    const SCDS_WK start = scd;
    // A stage flash of a failed solve's trial profile that finds no answer (its flows far from
    // any column's) marks the unit failed; that is no fault of the column's data, and the
    // solves from its start below still follow.
    const float statusBefore = uspec[0];
    auto retryable = [statusBefore] {
        if (uspec[0] == -692.0f)
            uspec[0] = statusBefore;
        return uspec[0] >= 0.0f;
    };
    bool converged = reaction_continuation_solve(scd) == 1 && Esc_Calc == 0;
    // The stage the first solve lost, reported as before when the solves after it fail too.
    const int lostStage = scd.lostStage;
    const bool lostVapour = scd.lostVapour, lostAll = scd.lostAll;
    if (!converged && Esc_Calc == 0 && start.derivativesOfX && !start.iextr && retryable()) {
        scd = start;
        scd.derivativesOfX = false;
        converged = reaction_continuation_solve(scd) == 1 && Esc_Calc == 0;
    }
    // The Newton steps of other columns leave out how the K-values move with the phases'
    // compositions. Those of an equation of state move strongly near the light ends' critical
    // region (a deethaniser at 400 psia): the steps are then no descent and the line search
    // shrinks them to nothing short of the solution. A column that so runs out of iterations
    // is solved once more from its start with the derivatives by both phases' compositions.
    if (!converged && Esc_Calc == 0 && !start.derivativesOfX && !start.iextr && retryable()) {
        scd = start;
        scd.derivativesOfX = scd.derivativesOfY = true;
        converged = reaction_continuation_solve(scd) == 1 && Esc_Calc == 0;
    }
    // The Newton steps of a target that leaves a total condenser's split free take the reflux
    // ratio as an unknown; where they find no answer, the steps with the target's own row
    // (near singular close to the answer) are taken from the start once more.
    const bool plainFollows = split_free_target(start);
    if (!converged && Esc_Calc == 0 && start.retryFollows && retryable()) {
        scd = start;
        scd.retryFollows = plainFollows;
        converged =
            scds_bubble_point_start(scd) && reaction_continuation_solve(scd) == 1 && Esc_Calc == 0;
    }
    if (!converged && Esc_Calc == 0 && plainFollows && retryable()) {
        scd = start;
        scd.plainBlocks = true;
        converged = reaction_continuation_solve(scd) == 1 && Esc_Calc == 0;
    }
    // A target far from what the start gives (a high-purity distillate): the column is solved
    // first for the reflux ratio of its start, then from that profile for its own target.
    if (!converged && Esc_Calc == 0 && plainFollows && start.retryFollows && retryable()) {
        scd = start;
        scd.modec = 1;
        scd.xcspe = start.fdist > 0.0 && start.freflx > 0.0 ? start.freflx / start.fdist : 4.0;
        if (reaction_continuation_solve(scd) == 1 && Esc_Calc == 0) {
            scd.modec = start.modec;
            scd.xcspe = start.xcspe;
            converged = reaction_continuation_solve(scd) == 1 && Esc_Calc == 0;
        }
    }
    if (!converged && lostStage > 0) {
        scd.lostStage = lostStage;
        scd.lostVapour = lostVapour;
        scd.lostAll = lostAll;
        scds_report_lost_stage(scd);
    }
    scd.retryFollows = false;
    for (int pass = 0; converged && pass < 3; ++pass) {
        SCDS_WK trial = scd;
        duties(trial);
        scds_store_reaction_rates(trial);
        int worst = 0;
        if (scd.iextr) {
            worst = extractorWorstStage(trial);
            if (worst == 0)
                break;
        } else {
            const tav::tower::ProfileResiduals r = tav::tower::checkProfile(checkInput(trial));
            if (tav::tower::profileHolds(r) && scds_reaction_error(trial) < ReactionTolerance)
                break;
            worst = r.worstStage;
        }
        if (pass == 2) {
            DLL_dspmsg("\n %s %d: the solved profile does not hold on stage %d.\n", unit_code(scd),
                       scd.unitId, worst);
            converged = false;
            break;
        }
        scd.tolout *= 0.01;
        if (scd.rateRows) {
            // The efficiencies of a profile solved by the rate model's rows hold it as it
            // stands: the rows themselves are solved on, and a solve that ends above the
            // tighter tolerance leaves the profile as it was.
            const SCDS_WK kept = scd;
            if (mt_rows_solve(scd) != 1 || Esc_Calc != 0) {
                const double tighter = scd.tolout;
                scd = kept;
                scd.tolout = tighter;
            }
            converged = Esc_Calc == 0;
        } else {
            converged = scds_newton(scd) == 1 && Esc_Calc == 0;
        }
    }
    uspec[59] = float(scd.p[0]);
    const float warning = uspec[0] > 0.0f ? uspec[0] : 0.0f;
    if (uspec[0] >= 0.0f)
        uspec[0] = 0.0f;
    const bool solved = converged;
    colm_writeback(scd, converged);
    if (solved && !converged && Esc_Calc == 0) {
        scd.tolout *= 0.001;
        converged = scds_newton(scd) == 1 && Esc_Calc == 0;
        colm_writeback(scd, converged);
    }
    if (converged && Dynamics == 0 && uspec[194] >= 2.0f)
        solve_with_pressure_update(scd, converged);
    if (converged && scd.iextr) {
        if (const int j = extractorSingleLiquidStage(scd)) {
            DLL_dspmsg("\n EXTR %d: the two liquids of stage %d are one liquid.\n", scd.unitId, j);
            converged = false;
        }
    }
    uspec[35] = converged ? 1.0f : 0.0f;
    if (converged && !utilities.empty())
        for (int side = 0; side < 2; ++side)
            colm_utility_flow(scd, utilities, side);
    if (!converged) {
        if (uspec[0] >= 0.0f) {
            DLL_prnmsg(NotConverged);
            uspec[0] = -float(NotConverged);
        }
    } else if (uspec[0] == 0.0f) {
        uspec[0] = warning;
    }
}
