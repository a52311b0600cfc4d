// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside-out tower's calculation entry and outside loop: set-up, initial profile, the
/// alternation of the inside loop on the local models with the refit of those models to the
/// rigorous ones, the check of the solved profile against the rigorous models, and the results.
#include "columns/crudetwr.h"

#include "columns/DynamicPressure.h"
#include "columns/DynamicTower.h"
#include "columns/TowerWork.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "services/internals/ColumnFlowEstimation.h"
#include "services/internals/ColumnTargets.h"
#include "services/network/ColumnAccounts.h"
#include "services/network/PassFlags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace tav::tower {

bool inSequence(int unit)
{
    for (int k = 0; k < rseq.nseq && k < 32000; ++k)
        if (std::abs(rseq.seq[k]) == unit)
            return true;
    return false;
}

bool storeShortcutEstimates(int distillate, int reflux, int ttop, int tbot)
{
    double D = 0, R = 0, Tt = 0, Tb = 0;
    if ((klp >= 2 && inSequence(int(uspec[1]))) ||
        ColmFlowEstimations(short(uspec[1]), &D, &R, &Tt, &Tb) == 0)
        return false;
    uspec[distillate] = float(D);
    uspec[reflux] = float(R);
    uspec[ttop] = float(Tt);
    uspec[tbot] = float(Tb);
    return true;
}

namespace {

/// A refusal's sentence as a clause of the error that states it: without its closing stop.
std::string reasonText(std::string why)
{
    while (!why.empty() && (why.back() == '.' || why.back() == ' '))
        why.pop_back();
    return why;
}

/// Inside-loop tolerance: the root-mean-square of the scaled residuals.
constexpr double InsideTolerance = 1e-9;
/// Outside-loop test: the average error of the local models at the new profile, in ln K and in
/// enthalpy over the latent heat.
constexpr double ModelTolerance = 5e-4;
/// The closest the local models can match the rigorous ones: the K-values and enthalpies are
/// evaluated in single precision, which leaves a few 1e-7 in ln K and in enthalpy over the
/// latent heat from one evaluation to the next.
constexpr double ModelPrecision = 1e-6;
/// Failed inside loops in a row, each with a larger error, that tell a diverging outside loop.
constexpr int DivergedLoops = 4;

/// Smallest damping of the refits of the relative volatilities that the outside loop sets itself.
constexpr double MinimumDamping = 0.25;

void strip_from_profile(TOWR_WK& w)
{
    for (int j = 0; j < w.nstage; ++j) {
        const double T = w.t[std::size_t(j)];
        const double lnKb =
            w.ak[std::size_t(j)] + w.bk[std::size_t(j)] * (1.0 / T - 1.0 / w.tk[std::size_t(j)]);
        w.strip[std::size_t(j)] =
            std::exp(lnKb) * w.tfv[std::size_t(j)] / std::max(w.tfl[std::size_t(j)], 1e-20);
    }
    if (w.totc)
        w.strip[0] = 0.0;
    for (int j = 0; j < w.nstage; ++j)
        if (!(w.strip[std::size_t(j)] > 1e-10) && !(w.totc && j == 0))
            w.strip[std::size_t(j)] = 1e-10;
    w.strb = w.meanStrip();
}

/// Replaces the local-model enthalpies of the profile by the rigorous ones.
void rigorousEnthalpies(TOWR_WK& w)
{
    std::vector<double> K;
    for (int j = 0; j < w.nstage; ++j) {
        double hV = 0, hL = 0;
        rigorousStage(w, j, K, hV, hL);
        w.hv[std::size_t(j)] = hV;
        w.hl[std::size_t(j)] = hL;
    }
    for (Pumparound& p : w.pumps) {
        const auto d = std::size_t(p.pa_draw - 1);
        const double hDraw = p.pa_phase == 2 ? w.hv[d] : w.hl[d];
        if (p.pa_spmode2 == 1 && p.pa_rate > 0.0) {
            p.hret = hDraw + p.pa_duty / p.pa_rate;
        } else if (p.pa_spmode2 >= 2 && p.pa_spmode2 <= 4) {
            p.pa_tret = p.pa_spmode2 == 3 ? w.t[d] + p.pa_spval2 : p.pa_spval2;
            p.hret = pumparoundReturnEnthalpy(w, p, p.pa_tret);
            p.pa_duty = (p.hret - hDraw) * p.pa_rate;
        } else if (p.pa_spmode2 == 0) {
            p.hret = hDraw;
        }
    }
}

ProfileCheckInput checkInput(const TOWR_WK& w)
{
    ProfileCheckInput in;
    const int n = w.nstage, c = w.nc;
    in.nstage = n;
    in.nc = c;
    in.totalCondenser = w.totc;
    in.condenser = w.cond;
    in.reboiler = w.rb;
    in.distillateRatio = w.cond_fac;
    in.topLiquidTemperature = w.totc && w.tcond > 0.0 ? w.tcond : 0.0;
    in.T = w.t;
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
    if (!w.effc.empty()) {
        in.componentEfficiency.assign(std::size_t(n), std::vector<double>(std::size_t(c)));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < c; ++i)
                in.componentEfficiency[std::size_t(j)][std::size_t(i)] = w.at(w.effc, j, i);
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < c; ++i) {
            in.v[std::size_t(j)][std::size_t(i)] = w.at(w.fv, j, i);
            in.l[std::size_t(j)][std::size_t(i)] = w.at(w.fl, j, i);
        }
    for (const Feed& f : w.feeds) {
        for (int i = 0; i < c; ++i)
            in.feed[std::size_t(f.fd_stage - 1)][std::size_t(i)] += f.fd_comp[std::size_t(i)];
        in.feedEnthalpy[std::size_t(f.fd_stage - 1)] += f.fd_flow * f.fd_enth;
    }
    for (std::size_t k = 0; k < w.heaters.size(); ++k) {
        const Heater& h = w.heaters[k];
        in.heat[std::size_t(h.hc_stage - 1)] +=
            h.hc_duty == 0.0 ? towr_stage_duty(w, h.hc_stage) : h.hc_duty;
    }
    for (const SideDraw& d : w.draws)
        (d.sd_phase == 2 ? in.vapourDraw : in.liquidDraw)[std::size_t(d.sd_stage - 1)] += d.sd_fac;
    for (const Stripper& st : w.strippers)
        if (st.reb_duty > 0.0)
            in.heat[std::size_t(st.bottom - 1)] += st.reb_duty;
    in.secTop = w.sec_top;
    in.secBot = w.sec_bot;
    for (const Link& l : w.links) {
        ProfileCheckInput::Transfer t;
        t.from = l.ix_from;
        t.to = l.ix_to;
        t.vapour = l.ix_type == 1 || l.ix_type == 4;
        t.passedOn = l.ix_type == 1;
        if (l.ix_type == 1) {
            t.share = 1.0;
        } else if (l.ix_type == 2) {
            t.share = w.strippers[std::size_t(l.ix_ref)].strp_fac;
        } else {
            const Pumparound& p = w.pumps[std::size_t(l.ix_ref)];
            t.share = p.pa_fac;
            if (p.pa_spmode2 >= 2 && p.pa_spmode2 <= 4)
                t.returnT = p.pa_tret;
            else if (p.pa_spmode2 == 1)
                t.duty = p.pa_duty;
            else
                in.heat[std::size_t(p.pa_ret - 1)] += towr_stage_duty(w, p.pa_ret);
        }
        in.transfers.push_back(t);
    }
    in.qcond = w.qcond;
    in.qreb = w.rebl_q;
    in.water = w.water;
    if (w.ndec() > 0) {
        in.decant.assign(std::size_t(n), 0.0);
        in.decantEnthalpy.assign(std::size_t(n), 0.0);
        for (std::size_t k = 0; k < w.dec_stage.size(); ++k) {
            const auto j = std::size_t(w.dec_stage[k] - 1);
            in.decant[j] += w.dec_rate[k];
            in.decantEnthalpy[j] += w.dec_rate[k] * w.dec_enth[k];
        }
    }
    return in;
}

/// A solve stopped at the inside loops' budget of work says so, with the outside iterations it
/// took.
void reportWorkExceeded(const TOWR_WK& w, int iterations)
{
    if (!(w.insideWork > InsideWorkBudget))
        return;
    DLL_prnmsg(InsideWorkExceeded, w.insideWork, iterations);
    char text[240];
    std::snprintf(text, sizeof text,
                  "Tower %d: its inside loops did %.2g operations over %d outside iterations of "
                  "its %d stages without converging, the most one solve is given; the tower "
                  "stops there.",
                  w.unitId, w.insideWork, iterations, w.nstage);
    notePassWarning(text);
}

/// The stored profile of a solved tower, in its accounts for the judgement of its stages.
void recordTowerStages(const TOWR_WK& w, bool converged)
{
    if (!converged)
        return;
    if (ColumnAccounts* accounts = amendColumnAccounts(short(w.unitId)))
        recordStageHeat(checkInput(w), *accounts);
}

/// A tower inside a recycle loop after the loop's first pass starts from its stored profile.
bool restartsInLoop(int unit)
{
    return klp > 1 && inSequence(unit);
}

void refuse(const std::string& why, short status)
{
    DLL_dspmsg("\n %s\n", why.c_str());
    // The reason goes into the run's summary beside the failure, which names none.
    tav::notePassWarning(why);
    DLL_prnmsg(NotSolved);
    uspec[0] = float(-std::abs(status));
}

/// A target on a fraction of a total condenser's distillate.
bool topFractionHeld(const TOWR_WK& w, const Equation& e)
{
    return w.totc && e.itypeq == 1 &&
           (e.modeq == 6 || e.modeq == 9 || e.modeq == 12 || e.modeq == 17);
}

/// The iterations of the outside loop: inside loops on the local models, each followed by the
/// test of the new profile and the refit of the models; returns the converged flag and the
/// iteration count (the limit plus 1 when it was reached).
bool towr_steady_outside_loop(TOWR_WK& w,
                              int& iterations,
                              ProfileResiduals& rejected,
                              bool& refused,
                              double& kLeft,
                              double& hLeft)
{
    bool converged = false;
    // The local models must match the rigorous ones at the new profile within this limit
    // (averaged over the stages; the unit's own tolerance when it gives a smaller one) and the
    // inside loop must have met the unit's tolerance.
    double limit = ModelTolerance;
    if (w.toleranceGiven) {
        limit = std::min(ModelTolerance, std::max(w.tolout, ModelPrecision));
        if (w.tolout < ModelPrecision && iauto != 2)
            DLL_dspmsg("\n Tower %d: the tolerance %.2e (parameter 45) is below what the "
                       "single-precision K-values and enthalpies resolve; the local models are "
                       "matched within %.0e.\n",
                       w.unitId, w.tolout, ModelPrecision);
    }
    double kErr = 100, hErr = 100, err = 100, kMax = 100, hMax = 100;
    double lastInside = 0, firstFailed = 0;
    int failing = 0;
    w.diverged = {};
    w.insideWork = 0;
    int i = 1;
    for (; i <= w.itemax; ++i) {
        if (Esc_Calc != 0)
            break;
        if (iauto != 2 && w.itrace > 0) {
            DLL_dspmsg("\n ITERATION %4d\n\n", i);
            if (i > 1) {
                DLL_dspmsg("\n Summary of outside loop iteration %3d\n", i - 1);
                DLL_dspmsg(" --------------------------------------\n");
                DLL_dspmsg("   Average K value     error = %11.5f\n", kErr);
                DLL_dspmsg("   Average enthalpy    error = %11.5f\n", hErr);
                DLL_dspmsg("   Average inside loop error = %11.5f\n\n", err);
            }
        }
        // Near the solution a decant stage whose liquid does not saturate keeps its water.
        if (err < 0.005)
            w.iwck = true;
        // The first inside loop of a start far from a high-purity distillate can find no
        // reflux that meets its fraction on the start's local models and drives the reflux
        // ratio to thousands: it holds the start's ratio instead.
        const std::vector<Equation> kept = w.eqs;
        const bool held = w.holdTopFraction && i == 1;
        if (held)
            for (Equation& e : w.eqs)
                if (e.itypeq == 1 && topFractionHeld(w, e)) {
                    e.modeq = 1;
                    e.xeq = 1.0 / std::max(w.cond_fac, 1e-30);
                    e.ieq = e.jeq = 0;
                }
        const bool inside = towr_inside_loop(w, InsideTolerance, err);
        w.eqs = kept;
        if (w.insideWork > InsideWorkBudget)
            break;
        bool finite = true;
        for (double T : w.t)
            finite = finite && std::isfinite(T);
        if (!finite)
            break;
        const double lastKErr = kErr;
        modelErrors(w, kErr, hErr, &kMax, &hMax);
        // A tolerance of the unit's own holds on every stage.
        const double own = std::max(w.tolout, ModelPrecision);
        const bool withinOwn = !w.toleranceGiven || (kMax < own && hMax < own);
        // The relative volatilities of a strongly non-ideal liquid follow its composition; refitted
        // in full after each inside loop they can overshoot, and the profile swings from one
        // outside iteration to the next instead of settling. A K-value error that grows again is
        // the sign: from the fourth iteration on (the first ones move the profile far from its
        // estimate), each rise halves the share of a refit taken at once, down to a floor.
        // Inside loops that fail one after the other with an error that rises each time, by
        // three orders of magnitude in all to above 1, diverge: the local models they solve
        // move away from any profile, and the iterations left would only take their time (a
        // tall column's inside loop costs seconds).
        if (!inside && std::isfinite(err) && err > lastInside && failing > 0) {
            ++failing;
        } else if (!inside && std::isfinite(err)) {
            failing = 1;
            firstFailed = err;
        } else {
            failing = 0;
        }
        lastInside = err;
        if (failing >= DivergedLoops && err > 1.0 && err > 1e3 * firstFailed) {
            w.diverged = {firstFailed, err, failing};
            break;
        }
        if (i > 3 && kErr > lastKErr)
            w.refitDamp = std::max(0.5 * w.refitDamp, MinimumDamping);
        if (w.itrace > 1)
            towr_trace_profile(w);
        if (w.itrace >= 3)
            towr_trace_equations(w);
        if (!held && (inside || err < 0.1 * w.tolout) && kErr < limit && hErr < limit &&
            withinOwn) {
            // The profile must also hold with the rigorous models; when it does not,
            // the outside loop goes on with a tighter limit while iterations remain.
            TOWR_WK trial = w;
            rigorousEnthalpies(trial);
            towr_final_duties(trial);
            const ProfileResiduals r = checkProfile(checkInput(trial));
            if (profileHolds(r)) {
                converged = true;
                refused = false;
                break;
            }
            rejected = r;
            refused = true;
            limit *= 0.1;
        }
        update_local_models(w);
    }
    iterations = std::min(i, w.itemax + 1);
    kLeft = w.toleranceGiven ? kMax : kErr;
    hLeft = w.toleranceGiven ? hMax : hErr;
    return converged;
}

} // namespace

int towr_init_equations(TOWR_WK& w, bool jacobian)
{
    towr_build_equations(w);
    towr_build_variables(w);
    towr_build_interconnections(w);
    towr_temperature_bounds(w);
    if (jacobian)
        w.hbrdn.assign(w.eqs.size() * w.eqs.size(), 0.0);
    return 0;
}

bool towr_init(TOWR_WK& w,
               std::string& why,
               bool crude,
               const std::optional<column::TrayBipSets>& trayBips)
{
    if (!(crude ? crude_towr_setup(w, why) : towr_setup_distillation(w, why))) {
        if (w.status != TargetNotAvailable && w.status != CrudeInputMissing &&
            w.status != TargetNotGiven)
            w.status = NotSolved;
        return false;
    }
    w.tbip = trayBips;
    towr_apply_defaults(w);
    towr_init_equations(w, true);
    if (w.eqs.size() != w.vars.size()) {
        why = "Tower " + std::to_string(w.unitId) + ": " + std::to_string(w.eqs.size()) +
              " equations for " + std::to_string(w.vars.size()) +
              " variables; give one target each for the condenser and the reboiler.";
        w.status = NotSolved;
        return false;
    }
    // A tower inside a recycle loop after the loop's first pass starts from its stored profile.
    if (restartsInLoop(w.unitId)) {
        w.irelod = 1;
        w.irsb = read_jacobian_file(w);
    }
    return true;
}

void update_local_models(TOWR_WK& w)
{
    w.told = w.t;
    w.compositionTerms = true;
    towr_repair_temperatures(w);
    for (int j = 0; j < w.nstage; ++j)
        refit_kb_stage(w, j);
    fit_enthalpy_model(w);
}

namespace {

/// The starting profile and its local models: the stored profile (reload option 1 or a restart
/// in a recycle loop) when it can be read, else the initial compositions. False when neither
/// gives a profile.
bool towr_load_profile(TOWR_WK& w)
{
    if (w.irelod == 1 && towr_read_profile(w)) {
        fit_kb_model(w);
        fit_enthalpy_model(w);
        strip_from_profile(w);
        return true;
    }
    return init_compositions(w);
}

} // namespace

void towr_outside_loop(TOWR_WK& w, bool profileLoaded)
{
    if (w.itrace > 0)
        towr_trace_profile(w);
    if (profileLoaded) {
        fit_kb_model(w);
        fit_enthalpy_model(w);
        strip_from_profile(w);
    } else {
        (void)towr_load_profile(w);
    }
    w.told = w.t;
    int iterations = 0;
    ProfileResiduals rejected;
    bool refused = false;
    double kLeft = 0, hLeft = 0;
    const bool converged = towr_steady_outside_loop(w, iterations, rejected, refused, kLeft, hLeft);
    rigorousEnthalpies(w);
    // The results and whatever follows the solve take the job's set.
    column::tray_bip_job_set(w.tbip);
    if (!converged) {
        reportWorkExceeded(w, iterations - 1);
        w.status = -OutsideLoopNotConverged;
    } else if (w.itrace >= 0 && iauto != 2) {
        DLL_dspmsg("\n Crude Tower/Distillation converged in %3d iterations\n", iterations);
    }
    const short status = w.status;
    towr_final_duties(w);
    if (status < 0)
        w.status = status;
    towr_store_results(w, converged);
    recordTowerStages(w, converged);
    uspec[0] = float(w.status);
}

/// A tower with the pressure-profile option 2 and up, solved once and its results stored: solved
/// again at the stage pressures of its hydraulics (the file "PP" its results wrote) until they
/// settle, at most 20 solutions in all. A solution that fails leaves its status in `w.status`.
void towr_pressure_passes(TOWR_WK& w)
{
    constexpr int Passes = 20;
    for (int pass = 1; pass < Passes; ++pass) {
        short settled = 0;
        if (!UpdateColumnPressureProfile(short(w.unitId), w.p[0], &settled, w.p))
            return;
        completeProfile(w.p);
        if (settled)
            return;
        w.damp = 1.0;
        w.irelod = 1;
        towr_outside_loop(w, true);
        if (w.status < 0)
            return;
    }
    DLL_dspmsg("\n Tower %d: the stage pressures of the column's hydraulics did not settle in %d "
               "solutions.\n",
               w.unitId, Passes);
}

void towr_solve(bool crude)
{
    // The stage ranges' interaction-parameter sets, the job's set back in force at the end.
    const column::TrayBipScope trays {short(uspec[1])};
    TOWR_WK w;
    std::string why;
    if (!towr_init(w, why, crude, trays.sets())) {
        if (w.status == CrudeInputMissing) {
            // Reported with its message already; nothing to calculate.
            DLL_dspmsg("\n %s\n", why.c_str());
            uspec[0] = -float(CrudeInputMissing);
            return;
        }
        if (w.status == TargetNotGiven) {
            // A target the feeds cannot give, refused by name before any iteration.
            DLL_dspmsg("\n %s\n", why.c_str());
            tav::notePassWarning(why);
            // The error names the target and why it cannot be met.
            tav::noteUnitStatusReason(int(uspec[1]), TargetNotGiven, why);
            DLL_prnmsg(tav::StatusReasonMessage, reasonText(why).c_str());
            uspec[0] = -float(TargetNotGiven);
            return;
        }
        refuse(why, w.status);
        return;
    }
    const short setupStatus = w.status;
    if (!towr_load_profile(w)) {
        refuse("Tower " + std::to_string(w.unitId) + ": no initial profile.", NotSolved);
        return;
    }
    w.told = w.t;
    int iterations = 0;
    ProfileResiduals rejected;
    bool refused = false;
    double kLeft = 0, hLeft = 0;
    const TOWR_WK start = w;
    bool converged = towr_steady_outside_loop(w, iterations, rejected, refused, kLeft, hLeft);
    // A tower that fails so is solved once more from its start with the first inside loop on
    // the start's reflux ratio.
    if (!converged && Esc_Calc == 0 && !w.crude_sim && w.irelod != 1 &&
        w.insideWork <= InsideWorkBudget &&
        std::any_of(start.eqs.begin(), start.eqs.end(),
                    [&](const Equation& e) { return topFractionHeld(start, e); })) {
        w = start;
        w.holdTopFraction = true;
        converged = towr_steady_outside_loop(w, iterations, rejected, refused, kLeft, hLeft);
    }
    rigorousEnthalpies(w);
    // The results and whatever follows the solve take the job's set.
    column::tray_bip_job_set(w.tbip);
    w.status = setupStatus;
    if (!converged && w.toleranceGiven && Esc_Calc == 0 && std::isfinite(kLeft) &&
        std::isfinite(hLeft) &&
        (kLeft >= std::max(w.tolout, ModelPrecision) ||
         hLeft >= std::max(w.tolout, ModelPrecision)))
        DLL_dspmsg("\n Tower %d: the local models came within %.2e in ln K and %.2e in enthalpy"
                   " of the rigorous models (on the worst stage), not within the tolerance"
                   " %.2e (parameter 45).\n",
                   w.unitId, kLeft, hLeft, std::max(w.tolout, ModelPrecision));
    towr_final_duties(w);
    if (refused) {
        const ProfileResiduals& r = rejected;
        DLL_dspmsg("\n Tower %d: the profile does not hold with the rigorous models at stage %d"
                   " (material %.2e, equilibrium %.2e, enthalpy %.2e).\n",
                   w.unitId, r.worstStage, r.material, std::max(r.equilibrium, r.summation),
                   std::max(r.enthalpy, r.overallEnergy));
    }
    if (!converged && w.diverged.loops > 0) {
        DLL_prnmsg(InsideLoopDiverges, w.diverged.from, w.diverged.to, w.diverged.loops);
        char text[200];
        std::snprintf(text, sizeof text,
                      "Tower %d: the inside loop diverges: its error rose from %.2g to %.2g over "
                      "%d outside iterations in a row; the tower stops there.",
                      w.unitId, w.diverged.from, w.diverged.to, w.diverged.loops);
        notePassWarning(text);
    }
    // A target met through a curve conversion outside its range is a target the correlation
    // cannot give: the tower fails naming it.
    std::string beyond;
    if (converged && Esc_Calc == 0)
        beyond = towr_conversion_beyond(w);
    // A stage whose vapour holds more water than a gas over free water forms free water: a
    // tower that decants it only on its decant stages cannot give that stage, and fails naming
    // it.
    if (converged && Esc_Calc == 0 && beyond.empty()) {
        double held = 0, allowed = 0;
        if (const int s = towr_water_above_saturation(w, held, allowed); s > 0) {
            converged = false;
            char text[400];
            std::snprintf(text, sizeof text,
                          "Tower %d: the vapour of stage %d holds a water fraction of %.4g, %.3g"
                          " times the %.4g a gas holds over free water at its %s and %s: free"
                          " water forms on the stage, and the tower decants water only on stage"
                          " %d",
                          w.unitId, s, held, held / allowed, allowed,
                          jobUnitText(w.t[std::size_t(s - 1)], 2, 5).c_str(),
                          jobUnitText(w.p[std::size_t(s - 1)], 4, 5).c_str(), w.dec_stage[0]);
            std::string named = text;
            for (std::size_t k = 1; k < w.dec_stage.size(); ++k)
                named +=
                    (k + 1 == w.dec_stage.size() ? " and " : ", ") + std::to_string(w.dec_stage[k]);
            DLL_dspmsg("\n %s.\n", named.c_str());
            notePassWarning(named + ".");
            DLL_prnmsg(WaterAboveSaturation);
            w.status = -WaterAboveSaturation;
        }
    }
    if (!beyond.empty()) {
        converged = false;
        DLL_prnmsg(TargetBeyondConversion, w.unitId, beyond.c_str());
        notePassWarning("Tower " + std::to_string(w.unitId) + ": " + beyond +
                        ": the target is not met.");
        DLL_prnmsg(TargetNotConverted);
        w.status = -TargetNotConverted;
    } else if (!converged && w.status != -WaterAboveSaturation) {
        reportWorkExceeded(w, iterations - 1);
    }
    if (!converged && beyond.empty() && w.status != -WaterAboveSaturation) {
        DLL_dspmsg("\n Crude Tower/Distillation did NOT converge in %3d iterations\n",
                   iterations - 1);
        DLL_prnmsg(NotSolved);
        w.status = -NotSolved;
    } else if (iauto != 2 && beyond.empty() && converged) {
        DLL_dspmsg("\n Crude Tower/Distillation converged in %3d iterations\n", iterations);
    }
    towr_store_results(w, converged);
    recordTowerStages(w, converged);
    if (converged && !w.crude_sim && Dynamics == 0 && uspec[194] > 1.0f)
        towr_pressure_passes(w);
    if (inSequence(w.unitId))
        towr_write_jacobian(w);
    if (!w.crude_sim)
        uspec[59] = float(w.p[0]);
    if (w.itrace > 0)
        towr_trace_profile(w);
    uspec[0] = float(w.status);
}

} // namespace tav::tower

void crudetwr(short crude)
{
    // The stages' liquid densities are asked for again and again within one calculation.
    const LiquidDensityRepeats densities;
    // The tower's accounts are those of the solution this calculation writes.
    tav::forgetColumnAccounts(short(uspec[1]));
    // In a dynamic run the tower steps through time.
    if (Dynamics == 1 || Dynamics == 3) {
        Dyna_Towr(crude);
        return;
    }
    if (crude != 0) {
        tav::tower::towr_solve(true);
        return;
    }
    // A target that the feeds cannot give is refused by name; one the solve misses is named
    // with the value its last profile reached.
    constexpr short Tower = tav::unitCode(tav::UnitType::Tower);
    if (const std::string impossible = tav::impossibleColumnTarget(Tower); !impossible.empty()) {
        DLL_dspmsg("\n Tower %d: %s.\n", int(uspec[1]), impossible.c_str());
        const std::string why = "Tower " + std::to_string(int(uspec[1])) + ": " + impossible;
        tav::notePassWarning(why + ".");
        // The error names the target and why it cannot be met.
        tav::noteUnitStatusReason(int(uspec[1]), tav::tower::TargetNotGiven, why);
        DLL_prnmsg(tav::StatusReasonMessage, why.c_str());
        uspec[0] = -float(tav::tower::TargetNotGiven);
        return;
    }
    struct NameMissed
    {
        ~NameMissed()
        {
            if (uspec[0] < 0.0f)
                for (const std::string& m : tav::columnTargetsReached(Tower)) {
                    DLL_dspmsg("\n Tower %d: %s.\n", int(uspec[1]), m.c_str());
                    tav::notePassWarning("Tower " + std::to_string(int(uspec[1])) + ": " + m + ".");
                }
        }
    } const nameMissed;
    if (int(uspec[27]) != 6 || Dynamics != 0) {
        tav::tower::towr_solve();
        return;
    }
    // Estimate mode: the flow estimation gives the starting flows and temperatures (not inside a
    // recycle loop after its first pass, where the stored estimates stand).
    const float reload = uspec[27];
    (void)tav::tower::storeShortcutEstimates(42, 43, 48, 49);
    uspec[0] = 0.0f;
    uspec[27] = 0.0f;
    tav::tower::towr_solve();
    uspec[27] = reload;
}
