// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch distillation column: the step loop, the start of a step and the time steps of an
/// operation step on the inside-out tower.
#include "columns/BatchScds.h"
#include "columns/TowerWork.h"
#include "columns/batchcol.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/layouts/TankParams.h"
#include "engine/props/Distillation.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/RecordSetup.h"
#include "services/batch/BatchColumnPlots.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/VesselOps.h"
#include "services/network/NetworkServices.h"
#include "services/network/PassFlags.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

using tav::UnitType;

namespace tav::batch {

namespace {

constexpr short HoldupsExceedCharge = 1787;
/// " Error: batch column %d: its charge is partly vapour; not calculated."
constexpr short ChargePartlyVapour = 5806;
/// The vapour fraction of a charge at its state beyond which it is not a liquid charge.
constexpr double ChargeVapourAllowed = 1e-3;
constexpr short ProfileMissing = 812;
constexpr short StepNotSolved = 1868;
constexpr short TotalRefluxPass = 1844;
constexpr int MaxTimeSteps = 5000;
/// "Error: batch column %d: a step missed its stop test; not calculated."
constexpr short StopTestNotMet = 5864;
/// "Error: batch column %d: stage %d lies below stage %d; not calculated."
constexpr short PressureRisesUp = 5865;

/// Inside-out codes of the first target kinds 0 to 6 and of the second target kinds 0 to 5.
constexpr int FirstCodes[7] = {1, 2, 3, 6, 12, 18, 19};
constexpr int SecondCodes[6] = {4, 11, 10, 2, 18, 19};

double param(int k)
{
    return bfig ? double(bfig->param(k)) : 0.0;
}

/// The stop test, history records and step profiles a caller puts in place of the step's own
/// (null: none).
const BatchStepCalls* stepCalls = nullptr;

/// The step's history file opened afresh, its profile saved and reloaded: the caller's when it
/// gives them, else this column's.
short stepHistoryOpen(short unit, short step)
{
    return stepCalls && stepCalls->openHistory ? stepCalls->openHistory(unit, step)
                                               : open_batch_history(unit, step);
}
void stepProfileSave(short unit, short step, const ColumnProfile& prof)
{
    if (stepCalls && stepCalls->saveProfile)
        stepCalls->saveProfile(unit, step, prof);
    else
        Save_Batch_Profile(unit, step, prof);
}
short stepProfileLoad(short unit, short step, ColumnProfile& prof)
{
    return stepCalls && stepCalls->loadProfile ? stepCalls->loadProfile(unit, step, prof)
                                               : Load_Batch_Profile(unit, step, prof);
}

/// Stops the unit with the status and a text on the message window.
void stopUnit(short status, const char* text, short unit)
{
    DLL_dspmsg("\n Batch column %d: %s\n", int(unit), text);
    uspec[0] = -float(status);
    Esc_Calc = 1;
}

/// The holdup table of the step: the unit's parameters, its holdup profile, the step's own.
void setHoldups(int n)
{
    std::memset(bhold, 0, sizeof *bhold);
    bhold->unit = std::int16_t(param(6));
    bhold->h[0] = float(param(5));
    for (int s = 1; s <= n - 2; ++s)
        bhold->h[s] = float(param(4));
    if (param(7) > 0) {
        char name[300];
        std::snprintf(name, sizeof name, "%s.HPF", infile);
        if (std::FILE* f = std::fopen(Get_Job_File(name), "r")) {
            for (int s = 1; s <= n - 2; ++s)
                bhold->h[s] = 0.0f;
            for (int line = 0; line < 20; ++line) {
                float stage = 0, value = 0;
                if (std::fscanf(f, "%e %e", &stage, &value) != 2)
                    break;
                if (int(stage) > 0 && int(stage) < n)
                    bhold->h[int(stage) - 1] = value;
            }
            std::fclose(f);
            if (n - 1 >= 2)
                linx(bhold->h, short(n - 1));
        }
    }
    if (boper->stageHoldup > 0 || boper->condHoldup > 0) {
        bhold->unit = boper->holdupUnit;
        bhold->h[0] = boper->condHoldup;
        for (int s = 1; s <= n - 2; ++s)
            bhold->h[s] = boper->stageHoldup;
    }
}

/// Stage pressures of the step: top pressure, condenser and column pressure drops (the step's
/// own when given), or the pressure profile file; straight lines between given stages. False,
/// with the unit stopped, when a stage lies below the one above it: the vapour rises from the pot
/// to the condenser by the pressure falling, and no machine of the column lifts it.
bool setPressures(ColumnProfile& prof, double fallbackTop, short unit)
{
    const int n = prof.nstage;
    std::vector<float> p(std::size_t(n), 0.0f);
    auto fromDrops = [&](double top, double dpCond, double dpCol) {
        p[0] = float(top > 0 ? top : fallbackTop);
        p[1] = float(p[0] + dpCond);
        p[std::size_t(n - 1)] = float(p[1] + dpCol);
    };
    fromDrops(param(9), param(10), param(11));
    if (param(12) > 0) {
        std::fill(p.begin(), p.end(), 0.0f);
        char name[300];
        std::snprintf(name, sizeof name, "%s.PPF", infile);
        if (std::FILE* f = std::fopen(Get_Job_File(name), "r")) {
            for (int line = 0; line < 20; ++line) {
                short stage = 0;
                float value = 0;
                if (std::fscanf(f, "%hd %e", &stage, &value) != 2)
                    break;
                if (stage > 0 && stage <= n)
                    p[std::size_t(stage - 1)] = value;
            }
            std::fclose(f);
        }
    }
    if (boper->topPressure > 0) {
        std::fill(p.begin(), p.end(), 0.0f);
        fromDrops(boper->topPressure, boper->condDp, boper->columnDp);
    }
    if (n > 2)
        linx(p.data(), short(n));
    for (int s = 0; s < n; ++s)
        prof.p[std::size_t(s)] = p[std::size_t(s)];
    for (int s = 1; s < n; ++s) {
        const double rise = double(p[std::size_t(s - 1)]) - double(p[std::size_t(s)]);
        if (rise > 1e-6 * std::max(1.0, double(p[std::size_t(s - 1)]))) {
            DLL_prnmsg(PressureRisesUp, int(unit), s + 1, s);
            char text[200];
            std::snprintf(text, sizeof text,
                          "stage %d lies %.4g psi below stage %d above it; no machine of the "
                          "column lifts its vapour to a higher pressure.",
                          s + 1, rise, s);
            stopUnit(PressureRisesUp, text, unit);
            return false;
        }
    }
    return true;
}

/// Molar holdup of stage s at its present liquid.
double GetMoleHoldup(const ColumnProfile& prof, int s)
{
    HoldupFlags flags;
    flags.mainStages = prof.nstage;
    std::vector<float> x(200, 0.0f), out(200, 0.0f);
    for (int i = 0; i < prof.nc; ++i)
        x[std::size_t(i)] = float(prof.fl[std::size_t(s * prof.nc + i)]);
    Get_Comp_Holdup(x.data(), prof.t[std::size_t(s)], prof.p[std::size_t(s)], bhold->h[s],
                    Get_IUHold(short(s), flags), out.data());
    return std::accumulate(out.begin(), out.begin() + prof.nc, 0.0);
}

/// The pot's share of a charge of `total` lbmol: what the holdups of the stages above it (into
/// m, per stage) leave of it.
double Batch_Pot_Remainder(const ColumnProfile& prof, double total, std::vector<double>& m)
{
    double held = 0;
    for (int s = 0; s < prof.nstage - 1; ++s) {
        m[std::size_t(s)] = GetMoleHoldup(prof, s);
        held += m[std::size_t(s)];
    }
    return total - held;
}

/// Step 1 with the charge spread over the holdups: every stage takes the charge's
/// composition, the stages their holdups and the pot the rest. False when the holdups exceed
/// the charge.
bool spreadCharge(ColumnProfile& prof, short unit)
{
    const int n = prof.nstage, c = prof.nc;
    const double total = boper->chargeTotal;
    for (int i = 0; i < c; ++i)
        for (int s = 0; s < n; ++s)
            prof.fl[std::size_t(s * c + i)] = boper->charge[i];
    for (int s = 0; s < n; ++s)
        prof.t[std::size_t(s)] = boper->chargeTemp;
    std::vector<double> m(std::size_t(n), 0.0);
    m[std::size_t(n - 1)] = Batch_Pot_Remainder(prof, total, m);
    if (!(m[std::size_t(n - 1)] > 0)) {
        DLL_prnmsg(HoldupsExceedCharge, int(unit));
        stopUnit(HoldupsExceedCharge, "the stage holdups exceed the charge.", unit);
        return false;
    }
    for (int s = 0; s < n; ++s) {
        for (int i = 0; i < c; ++i)
            prof.fl[std::size_t(s * c + i)] = boper->charge[i] / total * m[std::size_t(s)];
        prof.tfl[std::size_t(s)] = m[std::size_t(s)];
        prof.hl[std::size_t(s)] = boper->chargeEnth / total;
        prof.fv.assign(prof.fv.size(), 0.0);
        prof.tfv[std::size_t(s)] = 0;
    }
    prof.t[std::size_t(n - 1)] = boper->chargeTemp;
    prof.t[0] = boper->chargeTemp - 5.0;
    for (int s = 1; s < n - 1; ++s)
        prof.t[std::size_t(s)] =
            prof.t[0] + (prof.t[std::size_t(n - 1)] - prof.t[0]) * double(s) / double(n - 1);
    return true;
}

/// The charge of a later step added to the pot.
void addChargeToPot(ColumnProfile& prof)
{
    const int pot = prof.nstage - 1, c = prof.nc;
    const double before = prof.tfl[std::size_t(pot)];
    double added = 0;
    for (int i = 0; i < c; ++i) {
        prof.fl[std::size_t(pot * c + i)] += boper->charge[i];
        added += boper->charge[i];
    }
    if (!(added > 0))
        return;
    const double after = before + added;
    prof.hl[std::size_t(pot)] = (before * prof.hl[std::size_t(pot)] + boper->chargeEnth) / after;
    prof.tfl[std::size_t(pot)] = after;
}

/// One operation step's time-step tower.
struct TimeStep
{
    tower::TOWR_WK w;
    std::vector<double> held;   ///< holdup amounts drawn on stages 0 .. n-2
    std::vector<int> sideDraws; ///< the tower draw of each side product
    /// Solved on the simultaneous-correction column: its top product, its decanter's product
    /// (empty without a decanter) and the liquid it returned as reflux, with its mass.
    bool scds = false;
    std::vector<double> top, heavy;
    double reflux = 0.0, reflux_mass = 0.0;
};

/// Solves the time step's column on the inside-out tower, whose stages take the
/// interaction-parameter sets of their ranges (`trayBips`). False with the reason when it is not
/// solved.
bool batch_towr_step(TimeStep& ts,
                     const std::optional<column::TrayBipSets>& trayBips,
                     std::string& why)
{
    tower::TOWR_WK& w = ts.w;
    w.tbip = trayBips;
    tower::towr_apply_defaults(w);
    tower::towr_init_equations(w, true);
    if (w.eqs.size() != w.vars.size()) {
        why = "the step's targets do not fix the column";
        return false;
    }
    tower::towr_outside_loop(w);
    why = "not solved";
    return w.status >= 0;
}

/// Solves the time step's tower: on the simultaneous-correction column when `scds` is given
/// (which keeps the profile the next solve starts from), else on the inside-out tower. False
/// with the reason when it is not solved.
bool solveStep(TimeStep& ts,
               BatchScdsStep* scds,
               const std::optional<column::TrayBipSets>& trayBips,
               std::string& why)
{
    if (!scds)
        return batch_towr_step(ts, trayBips, why);
    ts.scds = true;
    const bool solved = batch_scds_step(ts.w, *scds);
    ts.top = scds->top;
    ts.heavy = scds->heavy;
    ts.reflux = scds->reflux;
    ts.reflux_mass = scds->reflux_mass;
    why = scds->why;
    return solved;
}

/// Side products of the column (their stages in `acside`), counted by Run_Batch_Steps.
int sideCount = 0;
/// The amounts each side product drew in the last time step (its current outlet).
std::array<std::vector<double>, 5> lastSide;

/// The inside-out tower's start from the stored profile: its pressures and temperatures.
void towr_batch_step_init(tower::TOWR_WK& w, const ColumnProfile& prof)
{
    w.p = prof.p;
    w.t = prof.t;
}

/// The tower work of a batch step's column, reset and allocated for its stages (the condenser on
/// the first, the pot on the last), with its condenser and solver settings and the profile's
/// pressures and temperatures.
void batch_towr_alloc(tower::TOWR_WK& w, const ColumnProfile& prof, short unit)
{
    const int n = prof.nstage;
    w = tower::TOWR_WK {};
    w.unitId = unit;
    w.nc = prof.nc;
    w.nstage = n;
    tower::towr_alloc_work(w);
    w.mainStages = n;
    w.sec_top = {1};
    w.sec_bot = {n};
    w.cond = true;
    const int condType = int(param(8));
    w.totc = condType == 0 || condType == 2;
    w.tcond = w.totc ? double(boper->tcond) : 0.0;
    w.rb = true;
    // Parameter 35: 0 draws the step's chart and traces nothing; 1 and up trace at one level
    // below it (1 the plain level 0) instead of drawing.
    w.itrace = param(35) > 0 ? int(param(35)) - 1 : -1;
    w.itemax = param(29) > 0 ? int(param(29)) : 50;
    w.damp = param(30) > 0 ? param(30) : 1.0;
    w.tolout = param(36) > 0 ? param(36) * 1e-6 : 1e-6;
    towr_batch_step_init(w, prof);
}

/// A stage's holdup drawn off as its liquid, held at its amount by its target.
void addHoldupDraw(tower::TOWR_WK& w, int stage, double amount)
{
    tower::SideDraw d;
    d.sd_stage = stage;
    d.sd_phase = 1;
    d.sd_rate = amount;
    w.draws.push_back(d);
    tower::Target t;
    t.sp_type = 3;
    t.sp_loc = short(w.draws.size());
    t.sp_phase = 1;
    t.sp_mode = 2;
    t.sp_val1 = amount;
    w.targets.push_back(t);
}

/// The tower's feed totals: amount, components, molecular weight, mass and standard volume.
void feedTotals(tower::TOWR_WK& w)
{
    for (const tower::Feed& f : w.feeds) {
        w.tfmol += f.fd_flow;
        for (int i = 0; i < w.nc; ++i)
            w.feed_comp_tot[std::size_t(i)] += f.fd_comp[std::size_t(i)];
    }
    std::vector<float> ft(200, 0.0f);
    for (int i = 0; i < w.nc; ++i)
        ft[std::size_t(i)] = float(w.feed_comp_tot[std::size_t(i)]);
    w.fdmw = avgmw(ft.data(), w.tfmol);
    w.xtot = w.tfmol * w.fdmw;
    float v = 0;
    w.tbpsd = bpsd(ft.data(), &v);
}

/// The holdup of stage s that the step's first time step feeds: the step's own holdups when
/// given, else the stage's holdup at its present liquid.
double firstHoldup(const ColumnProfile& prof, int s, const std::vector<float>& H0)
{
    return !H0.empty() ? double(H0[std::size_t(s)]) : GetMoleHoldup(prof, s);
}

/// The enthalpy of the column's contents [Btu]: each stage's holdup above the pot (the step's
/// own holdups H0 when given) of its liquid, and the pot's liquid.
double contentsEnthalpy(const ColumnProfile& prof, const std::vector<float>& H0)
{
    const int pot = prof.nstage - 1;
    double H = prof.tfl[std::size_t(pot)] * prof.hl[std::size_t(pot)];
    for (int s = 0; s < pot; ++s)
        H += firstHoldup(prof, s, H0) * prof.hl[std::size_t(s)];
    return H;
}

/// The profile a tower solution leaves.
void takeProfile(const tower::TOWR_WK& w, ColumnProfile& prof)
{
    prof.t = w.t;
    prof.p = w.p;
    prof.tfl = w.tfl;
    prof.tfv = w.tfv;
    prof.hl = w.hl;
    prof.hv = w.hv;
    prof.fl = w.fl;
    prof.fv = w.fv;
    prof.eff = w.eff;
}

/// The start of a step at total reflux: the whole material of the column (`feed`, component
/// amounts) is fed to the pot as vapour at its dew point and the column is solved with a
/// distillate of a millionth of it and no reboiler heat, each stage's holdup drawn off as its
/// liquid and fed back in the next pass, until the pot's liquid stops changing (1e-4 relative
/// a component). The pot then holds what the stage holdups leave of the material, component
/// by component; the profile is stored as step 0's. False (the unit stopped) when a pass is
/// not solved.
bool totalRefluxStart(short unit,
                      ColumnProfile& prof,
                      const std::vector<double>& feed,
                      double feedT,
                      const std::vector<float>& H0,
                      BatchScdsStep* scds,
                      const std::optional<column::TrayBipSets>& trayBips)
{
    const int n = prof.nstage, c = prof.nc, pot = n - 1;
    const double total = std::accumulate(feed.begin(), feed.end(), 0.0);
    DLL_dspmsg(" Start with total reflux ...\n");
    // The holdups drawn, in moles by their unit codes at the density of the material.
    std::vector<float> x(200, 0.0f), out(200, 0.0f);
    for (int i = 0; i < c && total > 0; ++i)
        x[std::size_t(i)] = float(feed[std::size_t(i)] / total);
    HoldupFlags flags;
    flags.mainStages = n;
    std::vector<double> m(std::size_t(n - 1), 0.0);
    double held = 0;
    for (int s = 0; s + 1 < n; ++s) {
        std::fill(out.begin(), out.end(), 0.0f);
        Get_Comp_Holdup(x.data(), feedT, prof.p[std::size_t(pot)], bhold->h[s],
                        Get_IUHold(short(s), flags), out.data());
        m[std::size_t(s)] = std::accumulate(out.begin(), out.begin() + c, 0.0);
        held += m[std::size_t(s)];
    }
    if (boper->tempStage[0] > 0)
        for (int k = 0; k < 5; ++k)
            if (boper->tempStage[k] >= 1 && boper->tempStage[k] <= n)
                prof.t[std::size_t(boper->tempStage[k] - 1)] = boper->tempEstimate[k];

    std::vector<double> fz = feed, previous(std::size_t(c), 0.0);
    std::vector<std::vector<double>> bfc(std::size_t(n - 1));
    const std::vector<float> saved(uspec, uspec + 251);
    const int passes = (param(29) > 0 ? int(param(29)) : 50) + 1;
    for (int j = 1; j <= passes && Esc_Calc == 0; ++j) {
        TimeStep ts;
        tower::TOWR_WK& w = ts.w;
        batch_towr_alloc(w, prof, unit);
        const double Ft = std::accumulate(fz.begin(), fz.end(), 0.0);
        // The material as vapour at its dew point at the bottom pressure.
        std::vector<float> z(200, 0.0f), V(200), L(200), K(200), sp(400);
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = float(fz[std::size_t(i)]);
        float Vt = 0, Lt = 0, Tf = float(feedT), Hv = 0, Hl = 0, Ht = 0, dH = 0;
        // The feed's temperature and enthalpy are the dew point's: unconverged, the pass has no
        // feed.
        if (MDL_vpflash(z.data(), 1.0, prof.p[std::size_t(pot)], 100.0, feedT, 1, V.data(),
                        L.data(), &Vt, &Lt, &Tf, &Hv, &Hl, &Ht, K.data(), &dH, sp.data()) != 0) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "pass %d of the total-reflux start-up of step %d is not solved (the "
                          "flash to the material's dew point did not converge).",
                          j, int(boper->step));
            stopUnit(StepNotSolved, text, unit);
            return false;
        }
        if (j == 1) {
            if (prof.t[std::size_t(pot)] == 0.0)
                prof.t[std::size_t(pot)] = Tf;
            if (prof.t[0] == 0.0)
                prof.t[0] = Tf - 20.0;
            w.t = prof.t;
        }
        tower::Feed f;
        f.fd_stage = n;
        f.fd_comp = fz;
        f.fd_flow = Ft;
        f.fd_temp = Tf;
        f.fd_pres = prof.p[std::size_t(pot)];
        f.fd_vf = 1;
        f.fd_enth = Ft > 0 ? Hv / Ft : 0.0;
        w.feeds.push_back(f);
        // Targets: a distillate of a millionth of the material, no reboiler heat.
        tower::Target top;
        top.sp_type = 1;
        top.sp_loc = 1;
        top.sp_mode = 4;
        top.sp_val1 = (j == 1 ? total : Ft) * 1e-6;
        w.targets.push_back(top);
        tower::Target bottom;
        bottom.sp_type = 2;
        bottom.sp_loc = 1;
        bottom.sp_mode = 2;
        bottom.sp_val1 = 0.0001;
        w.targets.push_back(bottom);
        // Each holdup drawn off as the stage's liquid, and from the second pass fed back.
        for (int s = 0; s + 1 < n && held > 0; ++s) {
            addHoldupDraw(w, s + 1, m[std::size_t(s)]);
            if (bfc[std::size_t(s)].empty())
                continue;
            tower::Feed h;
            h.fd_stage = s + 1;
            h.fd_comp = bfc[std::size_t(s)];
            h.fd_flow = std::accumulate(h.fd_comp.begin(), h.fd_comp.end(), 0.0);
            h.fd_temp = prof.t[std::size_t(s)];
            h.fd_pres = prof.p[std::size_t(s)];
            h.fd_enth = prof.hl[std::size_t(s)];
            w.feeds.push_back(h);
        }
        feedTotals(w);
        w.fdist = top.sp_val1;
        w.freflx = total;
        w.dlnK.assign(std::size_t(n * c * c), 0.0);
        w.kx0.assign(std::size_t(n * c), 0.0);
        std::string why;
        const bool solved = solveStep(ts, scds, trayBips, why);
        std::copy(saved.begin(), saved.end(), uspec);
        if (!solved) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "pass %d of the total-reflux start-up of step %d is not solved (%s).", j,
                          int(boper->step), why.c_str());
            stopUnit(StepNotSolved, text, unit);
            return false;
        }
        takeProfile(w, prof);
        if (!(held > 0))
            break;
        double err = 0;
        for (int i = 0; i < c; ++i) {
            const double l = prof.fl[std::size_t(pot * c + i)];
            if (l > 1e-5)
                err += std::fabs(l - previous[std::size_t(i)]) / l;
        }
        if (j >= 2)
            DLL_prnmsg(TotalRefluxPass, j - 1, err);
        if (err / c < 1e-4)
            break;
        for (int i = 0; i < c; ++i)
            fz[std::size_t(i)] = prof.fl[std::size_t(pot * c + i)];
        for (int s = 0; s + 1 < n; ++s) {
            bfc[std::size_t(s)].assign(std::size_t(c), 0.0);
            const double Ls = prof.tfl[std::size_t(s)];
            for (int i = 0; Ls > 0 && i < c; ++i)
                bfc[std::size_t(s)][std::size_t(i)] =
                    prof.fl[std::size_t(s * c + i)] / Ls * m[std::size_t(s)];
        }
        for (int i = 0; i < c; ++i)
            previous[std::size_t(i)] = prof.fl[std::size_t(pot * c + i)];
    }
    // The pot: the material less the holdups the first time step feeds, component by component.
    std::vector<double> potAmounts = feed;
    for (int s = 0; s + 1 < n; ++s) {
        const double M = firstHoldup(prof, s, H0), L = prof.tfl[std::size_t(s)];
        for (int i = 0; L > 0 && i < c; ++i)
            potAmounts[std::size_t(i)] -= prof.fl[std::size_t(s * c + i)] / L * M;
    }
    double W = 0;
    for (int i = 0; i < c; ++i) {
        potAmounts[std::size_t(i)] = std::max(0.0, potAmounts[std::size_t(i)]);
        prof.fl[std::size_t(pot * c + i)] = potAmounts[std::size_t(i)];
        W += potAmounts[std::size_t(i)];
    }
    if (!(W > 0)) {
        DLL_prnmsg(HoldupsExceedCharge, int(unit));
        stopUnit(HoldupsExceedCharge, "the stage holdups exceed the charge.", unit);
        return false;
    }
    prof.tfl[std::size_t(pot)] = W;
    stepProfileSave(unit, 0, prof);
    // A traced run waits for the user after the start-up.
    if (param(35) > 0)
        pwait();
    return true;
}

/// The start at total reflux on the simultaneous-correction column, and on the inside-out tower.
bool Batch_Total_Reflux(short unit,
                        ColumnProfile& prof,
                        const std::vector<double>& feed,
                        double feedT,
                        const std::vector<float>& H0,
                        BatchScdsStep& scds,
                        const std::optional<column::TrayBipSets>& trayBips)
{
    return totalRefluxStart(unit, prof, feed, feedT, H0, &scds, trayBips);
}
bool Batch_Total_Reflux_IO(short unit,
                           ColumnProfile& prof,
                           const std::vector<double>& feed,
                           double feedT,
                           const std::vector<float>& H0,
                           const std::optional<column::TrayBipSets>& trayBips)
{
    return totalRefluxStart(unit, prof, feed, feedT, H0, nullptr, trayBips);
}

/// Pot make-up: the inlet of the step's make-up stream is scaled so that it brings the pot up to
/// its target (moles, mass or volume by the step's basis 0, 1, 2) within the time step, or down
/// to a trace (1e-10 lbmol/h) once the pot holds the target.
void potMakeUp(const ColumnProfile& prof, double dtime)
{
    if (boper->makeupStream <= 0 || !sinp)
        return;
    const int pot = prof.nstage - 1, c = prof.nc;
    std::vector<float> potLiquid(200, 0.0f);
    for (int i = 0; i < c; ++i)
        potLiquid[std::size_t(i)] = float(prof.fl[std::size_t(pot * c + i)]);
    const double Tpot = prof.t[std::size_t(pot)], Ppot = prof.p[std::size_t(pot)];
    for (int k = 0; k < nsin && k < 13; ++k) {
        const double F = sinp->flow[k];
        if (sinp->id[k] != boper->makeupStream || !(F > 0))
            continue;
        std::vector<float> in(sinp->comp[k], sinp->comp[k] + 200);
        double A = std::accumulate(potLiquid.begin(), potLiquid.begin() + c, 0.0), R = F;
        if (boper->potBasis == 1) {
            A = fmass(potLiquid.data());
            R = fmass(in.data());
        } else if (boper->potBasis == 2) {
            float h = 0;
            const double Hpot = enthalpy(potLiquid.data(), Tpot, Ppot, 0, &h);
            A = Get_Stream_Property(potLiquid.data(), Tpot, Ppot, 0.0, Hpot, 9);
            R = Get_Stream_Property(in.data(), sinp->temp[k], sinp->pres[k], sinp->vfrac[k],
                                    sinp->enth[k], 9);
        }
        const double target = boper->potTarget;
        double S = A >= target || !(R > 0) ? 1e-10 / F : (target - A) / dtime / R;
        if (S * F < 1e-10)
            S = 1e-10 / F;
        for (int i = 0; i < 200; ++i)
            sinp->comp[k][i] = float(sinp->comp[k][i] * S);
        sinp->flow[k] = float(F * S);
        sinp->enth[k] = float(sinp->enth[k] * S);
    }
}

/// The operation step's two targets as targets of the tower w, their amounts per time step of
/// `dtime` hours.
void batch_towr_specs(tower::TOWR_WK& w, double dtime)
{
    const int k1 = boper->target1Kind, k2 = boper->target2Kind;
    if (k1 >= 0 && k1 <= 6) {
        tower::Target s;
        s.sp_type = 1;
        s.sp_loc = 1;
        s.sp_mode = short(FirstCodes[k1]);
        s.sp_val1 = boper->target1Value;
        if (s.sp_mode == 2 || s.sp_mode == 18 || s.sp_mode == 19)
            s.sp_val1 *= dtime;
        if (s.sp_mode == 1 && !(s.sp_val1 > 0))
            s.sp_val1 = 0.00001;
        s.sp_i1 = boper->icspe;
        s.sp_i2 = boper->jcspe;
        w.targets.push_back(s);
    }
    if (k2 >= 0 && k2 <= 5) {
        tower::Target s;
        s.sp_type = short(k2 >= 3 ? 2 : 1);
        s.sp_loc = 1;
        s.sp_mode = short(SecondCodes[k2]);
        s.sp_val1 = boper->target2Value * dtime;
        if (k2 == 2 && bpiConv > 0)
            s.sp_val1 /= bpiConv;
        w.targets.push_back(s);
    }
}

/// The tower of time step i: holdups and the pot as feeds, the new holdups as liquid draws, the
/// step's two targets as amounts per time step.
void batch_towr_setup(TimeStep& ts,
                      const ColumnProfile& prof,
                      short unit,
                      double dtime,
                      bool first,
                      const std::vector<float>& H0)
{
    tower::TOWR_WK& w = ts.w;
    const int n = prof.nstage, c = prof.nc;
    batch_towr_alloc(w, prof, unit);
    batch_towr_specs(w, dtime);
    const int k1 = boper->target1Kind, k2 = boper->target2Kind;
    double r = k1 == 0 ? double(boper->target1Value) : 0.0;
    if (k1 == 0 && !(r > 0))
        r = 0.00001;

    // Holdups: the liquid on each stage above the pot is fed and drawn again.
    ts.held.assign(std::size_t(n - 1), 0.0);
    for (int s = 0; s < n - 1; ++s) {
        const double M = first && !H0.empty() ? double(H0[std::size_t(s)]) : GetMoleHoldup(prof, s);
        const double L = prof.tfl[std::size_t(s)];
        if (!(M > 0) || !(L > 0))
            continue;
        tower::Feed f;
        f.fd_stage = s + 1;
        f.fd_comp.assign(std::size_t(c), 0.0);
        for (int i = 0; i < c; ++i)
            f.fd_comp[std::size_t(i)] = prof.fl[std::size_t(s * c + i)] / L * M;
        f.fd_flow = std::accumulate(f.fd_comp.begin(), f.fd_comp.end(), 0.0);
        f.fd_temp = prof.t[std::size_t(s)];
        f.fd_pres = prof.p[std::size_t(s)];
        f.fd_vf = 0;
        f.fd_enth = prof.hl[std::size_t(s)];
        w.feeds.push_back(f);
        ts.held[std::size_t(s)] = f.fd_flow;
        addHoldupDraw(w, s + 1, f.fd_flow);
    }

    // Side heaters (stages in parameters 24 to 28): each adds its duty of the step [Btu/h] to its
    // stage over the time step.
    for (int k = 0; k < 5; ++k) {
        const int stage = int(param(24 + k));
        const double duty = boper->sideDuty[k];
        if (stage >= 1 && stage <= n && duty != 0.0)
            w.heaters.push_back({stage, duty * dtime});
    }

    // Side products: a draw of the stage's liquid or vapour at its rate over the time step,
    // or a fraction of the flow the stage passes on.
    ts.sideDraws.assign(std::size_t(sideCount), -1);
    for (int k = 0; k < sideCount; ++k) {
        const int stage = acside->stage[k];
        if (stage < 1 || stage > n)
            continue;
        tower::SideDraw d;
        d.sd_stage = stage;
        d.sd_phase = boper->sidePhase[k] >= 1 ? 2 : 1;
        tower::Target t;
        t.sp_type = 3;
        t.sp_phase = short(d.sd_phase);
        const double rate = boper->sideRate[k];
        switch (boper->sideKind[k]) {
        case 1:
            t.sp_mode = 6;
            t.sp_val1 = rate * dtime;
            d.sd_rate = rate * dtime;
            break;
        case 3:
            t.sp_mode = 1;
            t.sp_val1 = rate;
            d.sd_fac = rate;
            break;
        case 2: {
            // A standard liquid volume rate [ft3/h], held as the draw's standard volume in
            // barrels a day; the first molar estimate from the stage's phase at that rate.
            t.sp_mode = 5;
            t.sp_val1 = bpiConv > 0 ? rate * dtime / bpiConv : 0.0;
            std::vector<float> z(200, 0.0f);
            const std::vector<double>& from = d.sd_phase == 2 ? prof.fv : prof.fl;
            for (int i = 0; i < c; ++i)
                z[std::size_t(i)] = float(from[std::size_t((stage - 1) * c + i)]);
            float amount = 0;
            const double volume = double(bpsd(z.data(), &amount)) * bpiConv;
            const double moles = std::accumulate(z.begin(), z.begin() + c, 0.0);
            d.sd_rate = volume > 0 && moles > 0 ? rate * dtime * moles / volume : rate * dtime;
            break;
        }
        default:
            t.sp_mode = 2;
            t.sp_val1 = rate * dtime;
            d.sd_rate = rate * dtime;
            break;
        }
        w.draws.push_back(d);
        t.sp_loc = short(w.draws.size());
        w.targets.push_back(t);
        ts.sideDraws[std::size_t(k)] = int(w.draws.size()) - 1;
    }

    // Reservoir feeds from the inlet slots over the time step.
    for (int k = 0; k < 5 && k < nsin; ++k) {
        const int stage = int(param(14 + k));
        if (stage <= 0 || !(sinp->flow[k] > 0))
            continue;
        const double scale = boper->feedScale[k] > 0 ? double(boper->feedScale[k]) : 1.0;
        tower::Feed f;
        f.fd_stage = std::min(stage, n);
        f.fd_flow = sinp->flow[k] * dtime * scale;
        f.fd_temp = sinp->temp[k];
        f.fd_pres = sinp->pres[k];
        f.fd_vf = sinp->vfrac[k];
        f.fd_enth = sinp->enth[k] / sinp->flow[k];
        f.fd_comp.assign(std::size_t(c), 0.0);
        for (int i = 0; i < c; ++i)
            f.fd_comp[std::size_t(i)] = sinp->comp[k][i] * dtime * scale;
        w.feeds.push_back(f);
    }

    // The pot contents as the feed of the last stage.
    tower::Feed pot;
    const int b = n - 1;
    pot.fd_stage = n;
    pot.fd_comp.assign(std::size_t(c), 0.0);
    for (int i = 0; i < c; ++i)
        pot.fd_comp[std::size_t(i)] = prof.fl[std::size_t(b * c + i)];
    pot.fd_flow = std::accumulate(pot.fd_comp.begin(), pot.fd_comp.end(), 0.0);
    pot.fd_temp = prof.t[std::size_t(b)];
    pot.fd_pres = prof.p[std::size_t(b)];
    pot.fd_vf = 0;
    pot.fd_enth = prof.hl[std::size_t(b)];
    w.feeds.push_back(pot);

    feedTotals(w);
    w.fdist = k2 == 0 ? boper->target2Value * dtime : w.tfmol * 0.05;
    // The step's first time step takes the step's estimates: the distillate rate, the reflux
    // ratio (when the first target is not one) and stage temperatures.
    if (first && boper->distEstimate > 0)
        w.fdist = boper->distEstimate * dtime;
    if (!(r > 0))
        r = boper->refluxEstimate > 0 ? double(boper->refluxEstimate) : 4.0;
    if (first && boper->tempStage[0] > 0)
        for (int k = 0; k < 5; ++k)
            if (boper->tempStage[k] >= 1 && boper->tempStage[k] < n && boper->tempEstimate[k] > 0)
                w.t[std::size_t(boper->tempStage[k] - 1)] = boper->tempEstimate[k];
    w.freflx = r * w.fdist;
    w.dlnK.assign(std::size_t(n * c * c), 0.0);
    w.kx0.assign(std::size_t(n * c), 0.0);
}

/// The decanter's product of the time step (component amounts, enthalpy H [Btu] at T and P):
/// added to the second distillate's receiver and kept as the time step's decanter product.
void bookSecondDistillate(const std::vector<double>& heavy, double T, double P, double H)
{
    float* second = accum->block(ACCUM::Decanter);
    float* last = accum->block(ACCUM::DecanterLast);
    std::fill(last, last + ACCUM::BlockSize, 0.0f);
    double total = 0;
    for (std::size_t i = 0; i < heavy.size(); ++i) {
        total += heavy[i];
        last[i] = float(heavy[i]);
        second[i] += float(heavy[i]);
    }
    last[ACCUM::Total] = float(total);
    last[ACCUM::Temperature] = float(T);
    last[ACCUM::Pressure] = float(P);
    last[ACCUM::Enthalpy] = float(H);
    second[ACCUM::Total] = std::accumulate(second, second + heavy.size(), 0.0f);
    second[ACCUM::Temperature] = float(T);
    second[ACCUM::Pressure] = float(P);
    second[ACCUM::Enthalpy] += float(H);
}

/// The condenser's decanter: the condensed distillate d of the time step (component amounts,
/// molar enthalpy hd) splits at the condenser's temperature and pressure into its light and its
/// heavy liquid, at equal fugacities by the job's three-phase K-values (else its free water).
/// The light liquid stays the distillate (d and hd on return); the heavy one is the second
/// distillate, added to the decanter's receiver and kept as the time step's decanter product.
void decant(std::vector<double>& d, double T, double P, double& hd)
{
    const int c = nc;
    const double total = std::accumulate(d.begin(), d.end(), 0.0);
    std::vector<float> L(200, 0.0f), x(200, 0.0f), K(200, 0.0f), species(400, 0.0f);
    std::vector<float> L1(200, 0.0f), L2(200, 0.0f);
    for (int i = 0; i < c && total > 0; ++i) {
        L[std::size_t(i)] = float(d[std::size_t(i)]);
        x[std::size_t(i)] = float(d[std::size_t(i)] / total);
    }
    float H1 = 0, H2 = 0;
    if (total >= 1e-8) {
        // The three-phase K-values of the condensed liquid leave its split in the record that
        // the division into the two liquids reads; without the three-phase option the free
        // water is one of them, the second where it is the heavier.
        if (i3pf) {
            std::vector<float> y = x;
            llvkv(y.data(), x.data(), T, P, K.data(), species.data());
        }
        Split_Two_Liqs(L.data(), T, P, hd * total, L1.data(), L2.data(), &H1, &H2);
    } else {
        L1 = L;
        H1 = float(hd * total);
    }
    double light = 0;
    for (int i = 0; i < c; ++i) {
        d[std::size_t(i)] = L1[std::size_t(i)];
        light += L1[std::size_t(i)];
    }
    hd = light > 0 ? H1 / light : hd;
    bookSecondDistillate(std::vector<double>(L2.begin(), L2.begin() + c), T, P, H2);
}

/// Adds the distillate of the time step to accumulator 1, and sets the current distillate and
/// the pot.
void batch_accumulate_products(const TimeStep& ts, ColumnProfile& prof)
{
    const tower::TOWR_WK& w = ts.w;
    const int n = w.nstage, c = w.nc;
    float* acc = accum->block(ACCUM::Accumulator);
    float* cur = accum->block(ACCUM::Distillate);
    float* pot = accum->block(ACCUM::Pot);
    std::vector<double> d(static_cast<std::size_t>(c));
    double dTotal = 0;
    for (int i = 0; i < c; ++i) {
        d[std::size_t(i)] = w.totc ? w.cond_fac * w.at(w.fl, 0, i) : w.at(w.fv, 0, i);
        dTotal += d[std::size_t(i)];
    }
    double hd = w.totc ? w.hl[0] : w.hv[0];
    const double Td = w.totc ? tower::liquidTemperature(w, 0) : w.t[0];
    if (ts.scds) {
        // The simultaneous-correction column's own top product and decanter product.
        d = ts.top;
        std::vector<float> z(200, 0.0f);
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = float(d[std::size_t(i)]);
        const double D = std::accumulate(d.begin(), d.end(), 0.0);
        float h = 0;
        hd = D > 0 ? enthalpy(z.data(), Td, w.p[0], w.totc ? 0 : 1, &h) / D : 0.0;
        if (!ts.heavy.empty()) {
            for (int i = 0; i < c; ++i)
                z[std::size_t(i)] = float(ts.heavy[std::size_t(i)]);
            const double heavy = std::accumulate(ts.heavy.begin(), ts.heavy.end(), 0.0);
            bookSecondDistillate(ts.heavy, Td, w.p[0],
                                 heavy > 0 ? enthalpy(z.data(), Td, w.p[0], 0, &h) : 0.0);
        }
    } else if (w.totc && param(8) > 1) {
        decant(d, Td, w.p[0], hd);
    }
    dTotal = std::accumulate(d.begin(), d.end(), 0.0);
    std::fill(cur, cur + ACCUM::BlockSize, 0.0f);
    for (int i = 0; i < c; ++i) {
        cur[i] = float(d[std::size_t(i)]);
        acc[i] += float(d[std::size_t(i)]);
    }
    cur[ACCUM::Total] = float(dTotal);
    cur[ACCUM::Temperature] = float(Td);
    cur[ACCUM::Pressure] = float(w.p[0]);
    cur[ACCUM::Enthalpy] = float(hd * dTotal);
    cur[ACCUM::VapourFraction] = w.totc ? 0.0f : 1.0f;
    acc[ACCUM::Enthalpy] += float(hd * dTotal);
    acc[ACCUM::Total] = std::accumulate(acc, acc + c, 0.0f);
    acc[ACCUM::Pressure] = float(w.p[0]);
    const float Tstart = acc[ACCUM::Temperature] > 0 ? acc[ACCUM::Temperature] : float(Td);
    acc[ACCUM::Temperature] = Tstart;
    acc[ACCUM::VapourFraction] = cur[ACCUM::VapourFraction];
    if (acc[ACCUM::Total] > 0) {
        std::vector<float> V(200), L(200), K(200), sp(400);
        float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
        const float status = uspec[0];
        if (MDL_hspflash(acc, w.p[0], acc[ACCUM::Enthalpy], 0, Tstart, V.data(), L.data(), &Vt, &Lt,
                         &T, &Hv, &Hl, &Ht, K.data(), &vf, sp.data()) == 0) {
            acc[ACCUM::Temperature] = T;
            acc[ACCUM::VapourFraction] = vf;
        } else {
            // A receiver whose state the flash does not find keeps its last temperature; the
            // column itself is solved. The user is told that the receiver's state is not new.
            uspec[0] = status;
            DLL_dspmsg("\n Batch column %d: the distillate receiver's state cannot be flashed; "
                       "it keeps its last temperature.\n",
                       w.unitId);
        }
    }
    const int b = n - 1;
    std::fill(pot, pot + ACCUM::BlockSize, 0.0f);
    for (int i = 0; i < c; ++i)
        pot[i] = float(w.at(w.fl, b, i));
    pot[ACCUM::Total] = float(w.tfl[std::size_t(b)]);
    pot[ACCUM::Temperature] = float(w.t[std::size_t(b)]);
    pot[ACCUM::Pressure] = float(w.p[std::size_t(b)]);
    pot[ACCUM::Enthalpy] = float(w.hl[std::size_t(b)] * w.tfl[std::size_t(b)]);

    // The profile of the time step carries into the next.
    takeProfile(w, prof);
}

/// Adds what each side product drew in the time step to its receiver.
void accumulateSides(const TimeStep& ts, double dtime)
{
    const tower::TOWR_WK& w = ts.w;
    for (int k = 0; k < sideCount; ++k) {
        std::vector<double>& last = lastSide[std::size_t(k)];
        last.assign(std::size_t(w.nc), 0.0);
        const int at = ts.sideDraws[std::size_t(k)];
        if (at < 0)
            continue;
        const tower::SideDraw& d = w.draws[std::size_t(at)];
        const int s = d.sd_stage - 1;
        const bool vapour = d.sd_phase == 2;
        double total = 0;
        for (int i = 0; i < w.nc; ++i) {
            last[std::size_t(i)] = d.sd_fac * (vapour ? w.at(w.fv, s, i) : w.at(w.fl, s, i));
            acside->comp[k][i] += float(last[std::size_t(i)]);
            total += last[std::size_t(i)];
        }
        acside->total[k] = std::accumulate(acside->comp[k], acside->comp[k] + w.nc, 0.0f);
        acside->enth[k] += float(total * (vapour ? w.hv[std::size_t(s)] : w.hl[std::size_t(s)]));
        acside->temp[k] = float(w.t[std::size_t(s)]);
        acside->pres[k] = float(w.p[std::size_t(s)]);
        acside->vf[k] = vapour ? 1.0f : 0.0f;
        acside->lastDraw[k] = float(total / dtime);
    }
}

/// Sum and mass of a block's amounts.
void blockTotals(int block, float& total, float& mass)
{
    std::vector<float> a(accum->block(block), accum->block(block) + 200);
    total = std::accumulate(a.begin(), a.begin() + nc, 0.0f);
    mass = fmass(a.data());
}

/// The simultaneous-correction column's solution at the end of the last step of this call.
BatchScdsStep& carriedScds()
{
    static BatchScdsStep carried;
    return carried;
}

/// The simultaneous-correction column's start from a stored profile (a total condenser's
/// distillate, not in the profile, started at a quarter of its liquid).
void scds_batch_step_init(BatchScdsStep& s, const ColumnProfile& prof)
{
    const int n = prof.nstage, c = prof.nc;
    s.t = prof.t;
    s.fv = prof.fv;
    s.fl = prof.fl;
    const bool totc = param(8) == 0 || param(8) == 2;
    for (int i = 0; i < c && totc; ++i)
        s.fv[std::size_t(i)] = 0.25 * prof.fl[std::size_t(i)];
    for (int k = 0; k < n * c; ++k) {
        s.fv[std::size_t(k)] = std::max(s.fv[std::size_t(k)], 1e-12);
        s.fl[std::size_t(k)] = std::max(s.fl[std::size_t(k)], 1e-12);
    }
    s.warm = true;
}

/// Writes the time step's outlets (the distillate, the pot and the side products of the time
/// step, as rates over it) into the unit's streams and appends the recorded streams' histories
/// at the batch time T0 [h].
void recordOutletStreams(short unit, double dtime, double T0);

/// One operation step, each time step solved on the simultaneous-correction column (`scds`) or
/// on the inside-out tower. The column profile carries the state of the column between the time
/// steps and into the next step of the same call.
void batch_column_step(short unit, ColumnProfile& prof, bool scds)
{
    const int n = int(param(2));
    const int c = nc;
    const int istep = boper->step;
    if (istep <= 1)
        uspec[50] = 0.0f;
    double T0 = uspec[50];
    DLL_dspmsg(" Calculate operation step %d\n", istep);
    // The stage ranges' interaction-parameter sets of the step; the job's set is back in force
    // when the step ends (and after each time step's solve, for what the step does between).
    const column::TrayBipScope trays(unit);

    if (prof.nstage != n || prof.nc != c)
        prof.resize(n, c);
    setHoldups(n);
    if (!(boper->timeStep > 0))
        boper->timeStep = 0.05f;
    double dtime = boper->timeStep;
    const double atime = boper->stopWhen == 0 ? double(boper->stopValue) : 0.0;

    // Start of the step: the charge spread over the holdups (step 1), or the previous step's
    // end with the step's charge added to the pot.
    std::vector<float> H0;
    if (boper->stageHoldup > 0 || (boper->condHoldup > 0 && istep > 1)) {
        H0.assign(std::size_t(std::max(n, 1)), 0.0f);
        GetStageHoldups(unit, short(istep - 1), H0.data());
    }
    // The whole material of the column when the step starts at total reflux.
    std::vector<double> material(std::size_t(c), 0.0);
    double feedT = boper->chargeTemp;
    if (istep <= 1) {
        if (!(boper->chargeTotal > 0)) {
            stopUnit(HoldupsExceedCharge, "the first operation step has no charge.", unit);
            return;
        }
        // Spread over the holdups, or in the pot without a start-up, the charge is the column's
        // liquid at its own enthalpy: a charge partly vapour at its state is no such liquid (its
        // vapour's enthalpy would be the pot liquid's). Only the total-reflux start-up takes it,
        // heating the column's contents from the charge as given.
        if (boper->startup != 1 && boper->chargeVf > ChargeVapourAllowed) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Batch column %d: its charge is %.3g %% vapour at its %s and %s, and the "
                          "column takes it as liquid (start-up %d); give the charge at or below "
                          "its bubble point, or start the column up at total reflux (start-up 1)",
                          int(unit), 100.0 * double(boper->chargeVf),
                          tav::jobUnitText(boper->chargeTemp, 2, 5).c_str(),
                          tav::jobUnitText(boper->chargePres, 4, 5).c_str(), int(boper->startup));
            tav::noteRunWarning(std::string(text) + ".");
            DLL_prnmsg(ChargePartlyVapour, int(unit));
            stopUnit(ChargePartlyVapour, "its charge is partly vapour.", unit);
            return;
        }
        if (!setPressures(prof, boper->chargePres > 0 ? double(boper->chargePres) : 14.696, unit))
            return;
        if (boper->startup == 2) {
            if (!spreadCharge(prof, unit))
                return;
        } else {
            // The column starts with its charge; its temperatures come from the start-up.
            std::fill(prof.t.begin(), prof.t.end(), 0.0);
            for (int i = 0; i < c; ++i)
                material[std::size_t(i)] = boper->charge[i];
        }
    } else {
        if (stepProfileLoad(unit, short(istep - 1), prof) != 0) {
            stopUnit(ProfileMissing, "the profile of the previous step cannot be read.", unit);
            return;
        }
        if (!setPressures(prof, prof.p[0] > 0 ? prof.p[0] : 14.696, unit))
            return;
        if (boper->startup != 0) {
            // What the stages hold, the pot and the step's charge.
            for (int s = 0; s + 1 < n; ++s) {
                const double M = GetMoleHoldup(prof, s), L = prof.tfl[std::size_t(s)];
                for (int i = 0; L > 0 && i < c; ++i)
                    material[std::size_t(i)] += prof.fl[std::size_t(s * c + i)] / L * M;
            }
            for (int i = 0; i < c; ++i)
                material[std::size_t(i)] +=
                    prof.fl[std::size_t((n - 1) * c + i)] + boper->charge[i];
            feedT = prof.t[std::size_t(n - 1)];
        }
        addChargeToPot(prof);
    }
    // The simultaneous-correction column of the step: its decanter when the step gives it
    // split factors, its stage efficiencies, its tolerance.
    BatchScdsStep newton;
    newton.drawLight = boper->alpha;
    newton.drawHeavy = boper->beta;
    newton.decanter = param(8) > 1 && (newton.drawLight > 0 || newton.drawHeavy > 0);
    newton.subcooling = boper->tcond > 0 ? 0.0 : double(boper->subc);
    newton.effTop = boper->effTop > 0 ? double(boper->effTop) : param(37);
    newton.effBottom = boper->effBottom > 0 ? double(boper->effBottom) : param(38);
    newton.tolFactor = param(36) > 0 ? param(36) : 1.0;
    newton.trayBips = trays.sets();
    BatchScdsStep* solver = scds ? &newton : nullptr;
    // The solution the previous step left, when it ran on this column in the same call.
    newton.warm = carriedScds().warm;
    newton.t = carriedScds().t;
    newton.fv = carriedScds().fv;
    newton.fl = carriedScds().fl;
    // The heat the total-reflux start-up puts into the column's contents: from the charge as
    // given (with what the column held before it) to the holdups and pot at the start-up's
    // profile. It is the reboiler's, counted with the step's heat.
    double startupHeat = 0.0;
    if (boper->startup != 0 && !(istep <= 1 && boper->startup == 2)) {
        startupHeat = istep <= 1 ? -double(boper->chargeEnth) : -contentsEnthalpy(prof, {});
        // The start-up runs without the decanter, its first pass from an estimate.
        const bool decanter = newton.decanter;
        newton.decanter = false;
        newton.warm = false;
        const bool started =
            solver != nullptr
                ? Batch_Total_Reflux(unit, prof, material, feedT, H0, *solver, trays.sets())
                : Batch_Total_Reflux_IO(unit, prof, material, feedT, H0, trays.sets());
        if (!started)
            return;
        newton.decanter = decanter;
        startupHeat += contentsEnthalpy(prof, H0);
    }
    // The stage temperature the step holds, from its first time step on (not while it starts).
    newton.holdStage = boper->fixedStage;
    newton.holdTemp = boper->fixedTemp;
    newton.holdMode = boper->fixedMode;
    // The first step's first time step (and one that gives its own distillate estimate) starts
    // from an estimate; a later step's from the column it takes over.
    if (istep <= 1 || boper->distEstimate > 0)
        newton.warm = false;
    else if (!newton.warm)
        scds_batch_step_init(newton, prof);

    const short fd = stepHistoryOpen(unit, short(istep));
    long next = 0;
    int steps = int((atime + 0.001) / dtime);
    if (steps > 0)
        dtime = atime / steps;
    else
        steps = MaxTimeSteps;
    // Parameter 39 of 1 or more solves each time step by the continuation on the reaction
    // volumes: the unit's stage reactions, when it has a reaction file, form their amounts over
    // the time step (not in the total-reflux start-up, which has no time).
    {
        char name[200] = {};
        if (param(39) >= 1.0 && Check_Exsisting_File_List(unit, 0, "W", name)) {
            newton.reactionTime = dtime;
            if (!scds)
                DLL_dspmsg(" Batch column %d: the stage reactions are taken by the "
                           "simultaneous-correction column only; step %d runs without them.\n",
                           int(unit), istep);
        }
    }
    const int every = boper->recordEvery < 1 ? 3 : boper->recordEvery;
    boper->condHeat = 0.0f;
    boper->rebHeat = float(startupHeat);
    boper->endedEarly = 0;
    float lastFrac = boper->stopKind == 7 ? 1000.0f : -1000.0f;
    float lastDev = 1000.0f;
    {
        // The pot and the holdups at time 0.
        float* pot = accum->block(ACCUM::Pot);
        std::fill(pot, pot + ACCUM::BlockSize, 0.0f);
        for (int i = 0; i < c; ++i)
            pot[i] = float(prof.fl[std::size_t((n - 1) * c + i)]);
        pot[ACCUM::Total] = float(prof.tfl[std::size_t(n - 1)]);
        pot[ACCUM::Temperature] = float(prof.t[std::size_t(n - 1)]);
        pot[ACCUM::Pressure] = float(prof.p[std::size_t(n - 1)]);
        pot[ACCUM::Enthalpy] = float(prof.hl[std::size_t(n - 1)] * prof.tfl[std::size_t(n - 1)]);
    }
    // The history records of a recording time: the step's own, or the caller's in their place.
    const auto recordAt = [&](double E, double R, double qc, double qr, double d5, double d6) {
        if (stepCalls && stepCalls->record)
            stepCalls->record(fd, &next, E, R, qc, qr, prof);
        else
            record(fd, &next, E, R, qc, qr, d5, d6, prof, param(8) > 1);
    };
    recordAt(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    // The live chart of the step, one point per time increment (none for a caller's own calls).
    const bool chart = !stepCalls && param(35) == 0 && Open_Batch_Plot(unit) == 0;
    if (chart)
        Write_Batch_XY_Plot(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, prof);

    const std::vector<float> saved(uspec, uspec + 251);
    double lastD = 0;
    // A step that stops by time may ramp its top pressure in equal steps from the start's to
    // its end pressure; the stages keep their drops below the top.
    const std::vector<double> startP = prof.p;
    const bool ramp = boper->endPressure > 0 && atime > 0 && steps < MaxTimeSteps;
    bool met = false;   // the step's stop test held (a step by time: its time reached)
    std::string failed; // why the step ended before it
    for (int i = 1; i <= steps && Esc_Calc == 0; ++i) {
        T0 += dtime;
        const double E = i * dtime;
        potMakeUp(prof, dtime);
        if (ramp) {
            const double shift = i * (boper->endPressure - startP[0]) / steps;
            for (int s = 0; s < n; ++s)
                prof.p[std::size_t(s)] = startP[std::size_t(s)] + shift;
        }
        TimeStep ts;
        batch_towr_setup(ts, prof, unit, dtime, i == 1, H0);
        std::string why;
        const bool solved = solveStep(ts, solver, trays.sets(), why);
        std::copy(saved.begin(), saved.end(), uspec);
        if (!solved) {
            // A time step without a solution would carry a wrong column into the next.
            char text[200];
            std::snprintf(text, sizeof text, "time step %d (%.4f h) of step %d: %s.", i, E, istep,
                          why.c_str());
            stopUnit(StepNotSolved, text, unit);
            break;
        }
        batch_accumulate_products(ts, prof);
        accumulateSides(ts, dtime);
        const double D = accum->block(ACCUM::Distillate)[ACCUM::Total];
        lastD = D;
        // The reflux: the liquid the condenser returns.
        const double back = ts.scds ? ts.reflux : prof.tfl[0];
        const double R = D > 0 ? back / D : 0.0;
        const short stop = stepCalls && stepCalls->stop
                               ? stepCalls->stop(E, R, lastFrac, lastDev, prof)
                               : ckstop(E, R, &lastFrac, &lastDev, &prof);
        boper->lastReflux = float(back);
        if (ts.scds)
            boper->reflux_mass = float(ts.reflux_mass);
        const double qc = ts.w.qcond, qr = ts.w.rebl_q;
        if ((i - 1) % every == 0 || i == steps || stop)
            recordAt(E, R, qc / dtime, qr / dtime, boper->lastReflux / dtime,
                     boper->reflux_mass / dtime);
        boper->elapsed = float(E);
        boper->lastStep = float(dtime);
        boper->condHeat += float(qc);
        boper->rebHeat += float(qr);
        boper->lastCondQ = float(qc);
        boper->lastRebQ = float(qr);
        blockTotals(ACCUM::Accumulator, boper->accumMoles, boper->accumMass);
        blockTotals(ACCUM::Pot, boper->potMoles, boper->potMass);
        if (chart)
            Write_Batch_XY_Plot(E, R, qc / dtime, qr / dtime, boper->lastReflux / dtime,
                                boper->reflux_mass / dtime, prof);
        // With the recycle plot on, the recorded streams' histories take the time step's
        // outlets, as rates, at the batch time.
        if (RecyclePlot != 0)
            recordOutletStreams(unit, dtime, T0);
        DLL_dspmsg(" Elapsed time = %12.4f\n", E);
        if (stop) {
            met = true;
            break;
        }
        // The step ends when the pot holds no more than one time step's distillate. Before
        // its stop test held, the step's end is not the one asked for: the column fails, the
        // run's messages naming the step and the time it reached.
        if (!(prof.tfl[std::size_t(n - 1)] > D)) {
            if (i < steps || atime <= 0) {
                boper->endedEarly = 1;
                char text[240];
                std::snprintf(text, sizeof text,
                              "Error: batch column %d, step %d: the pot ran dry at %.4g h, "
                              "before the step's stop test was met; not calculated.",
                              int(unit), istep, E);
                failed = text;
            } else {
                met = true;
            }
            break;
        }
        // A step by time ends at its time.
        if (i == steps && atime > 0)
            met = true;
    }
    // A step whose time steps ran out before its stop test held did not reach it either.
    if (!met && failed.empty() && Esc_Calc == 0 && uspec[0] >= 0.0f) {
        char text[240];
        std::snprintf(text, sizeof text,
                      "Error: batch column %d, step %d: %d time steps reached %.4g h before the "
                      "step's stop test was met; not calculated.",
                      int(unit), istep, steps, double(boper->elapsed));
        failed = text;
    }
    if (!failed.empty()) {
        tav::host().printMessage(failed);
        tav::noteRunWarning(failed);
        DLL_prnmsg(StopTestNotMet, int(unit));
        uspec[0] = -float(StopTestNotMet);
    }
    (void)lastD;
    if (chart && istep < int(param(3)))
        Close_Batch_Plot(unit);
    if (fd >= 0)
        tav::fileClose(fd);
    stepProfileSave(unit, short(istep), prof);
    carriedScds() = scds && newton.warm ? newton : BatchScdsStep {};
    uspec[50] = float(T0);
}

/// The step on the simultaneous-correction column, and on the inside-out tower.
void Batch_Step_Calc(short unit, ColumnProfile& prof)
{
    batch_column_step(unit, prof, true);
}
void Batch_Step_Calc_IO(short unit, ColumnProfile& prof)
{
    batch_column_step(unit, prof, false);
}

/// Clears the receiver groups whose tank changed from the previous step's.
void clearChangedReceivers(short unit, int step)
{
    B_OPER prev {};
    if (step <= 1 || !readStepRecord(unit, step - 1, prev))
        return;
    if (prev.overheadTank != boper->overheadTank)
        std::fill(accum->block(ACCUM::Accumulator),
                  accum->block(ACCUM::Accumulator) + ACCUM::BlockSize, 0.0f);
    if (prev.decanterTank != boper->decanterTank)
        std::fill(accum->block(ACCUM::Decanter), accum->block(ACCUM::Decanter) + ACCUM::BlockSize,
                  0.0f);
    // A side product that goes to another tank than in the previous step starts empty.
    for (int k = 0; k < 5; ++k)
        if (prev.sideTank[k] != boper->sideTank[k]) {
            std::fill(acside->comp[k], acside->comp[k] + MaxRecordComponents, 0.0f);
            acside->total[k] = acside->enth[k] = acside->temp[k] = acside->pres[k] = 0.0f;
            acside->vf[k] = 0.0f;
        }
}

/// Outlet slot k from the amounts of a block, as a rate over the time step.
void blockToSlot(int slot, int block, double dtime)
{
    if (slot >= nsout || !sout || !(dtime > 0))
        return;
    const float* b = accum->block(block);
    for (int i = 0; i < 200; ++i)
        sout->comp[slot][i] = i < nc ? float(b[i] / dtime) : 0.0f;
    sout->flow[slot] = float(b[ACCUM::Total] / dtime);
    sout->temp[slot] = b[ACCUM::Temperature];
    sout->pres[slot] = b[ACCUM::Pressure];
    sout->vfrac[slot] = b[ACCUM::VapourFraction];
    sout->enth[slot] = float(b[ACCUM::Enthalpy] / dtime);
}

/// Outlet slot `slot` from the pot: its temperature, pressure and phase, and no flow. The pot
/// holds an amount that no stream draws off while the batch runs (its vapour rises into the
/// column; its contents go to the tank of parameter 39 when the batch ends): its amount over a
/// time step is no rate a unit downstream could take.
void potToSlot(int slot)
{
    if (slot >= nsout || !sout)
        return;
    const float* b = accum->block(ACCUM::Pot);
    for (int i = 0; i < 200; ++i)
        sout->comp[slot][i] = 0.0f;
    sout->flow[slot] = 0.0f;
    sout->temp[slot] = b[ACCUM::Temperature];
    sout->pres[slot] = b[ACCUM::Pressure];
    sout->vfrac[slot] = b[ACCUM::VapourFraction];
    sout->enth[slot] = 0.0f;
}

/// Fills the tank (unit type 51) `tank` with a receiver's contents: component amounts from
/// parameter 6 on, temperature 4, pressure 5, total 205 and mass 206. Any other unit is left as
/// it is.
void fillTank(short tank, const float* amounts, double T, double P)
{
    EBUFFER e {};
    if (tank <= 0 || Get_Unit_Rec(&e, tank) != 0 || e.type != UnitType::Tank)
        return;
    std::vector<float> a(amounts, amounts + 200);
    float total = 0;
    for (int i = 0; i < nc; ++i) {
        e.params[tav::tank::ComponentAmount1 + i] = a[std::size_t(i)];
        total += a[std::size_t(i)];
    }
    e.params[tav::tank::Temperature] = float(T);
    e.params[tav::tank::Pressure] = float(P);
    e.params[tav::tank::TotalAmount] = total;
    e.params[tav::tank::TotalMass] = fmass(a.data());
    e.new_flag = 1;
    Put_Unit_Rec(&e, tank);
}

/// The receivers of the step: the top receiver, the second top receiver and the side products'
/// tanks take their contents.
void Batch_Fill_Receivers()
{
    const float* top = accum->block(ACCUM::Accumulator);
    fillTank(boper->overheadTank, top, top[ACCUM::Temperature], top[ACCUM::Pressure]);
    const float* second = accum->block(ACCUM::Decanter);
    fillTank(boper->decanterTank, second, second[ACCUM::Temperature], second[ACCUM::Pressure]);
    for (int k = 0; k < sideCount; ++k)
        fillTank(boper->sideTank[k], acside->comp[k], acside->temp[k], acside->pres[k]);
}

/// Each of the first 13 steps' top product also goes to its own outlet of a time switch (unit
/// type 52) that outlet 1 feeds: connection step + 1 of the switch, when that is an outlet.
void toTimeSwitch(int step)
{
    SBUFFER top {};
    EBUFFER e {};
    if (step >= 14 || nsout < 1 || !sout || !(boper->lastStep > 0) || sout->id[0] <= 0 ||
        Get_Stream_Rec(&top, sout->id[0]) != 0 || top.to_unit <= 0 ||
        Get_Unit_Rec(&e, top.to_unit) != 0 || e.type != UnitType::TimeSwitch)
        return;
    const short id = short(-e.streams[step]);
    SBUFFER out {};
    if (id <= 0 || Get_Stream_Rec(&out, id) != 0)
        return;
    std::copy(sout->comp[0], sout->comp[0] + 200, out.comp_flow);
    out.total_flow = sout->flow[0];
    out.temperature = sout->temp[0];
    out.pressure = sout->pres[0];
    out.enthalpy = sout->enth[0];
    out.vapor_fraction = sout->vfrac[0];
    Put_Stream_Rec(&out, id);
}

/// Outlet slot `slot` from the side product k's draw of the last time step, as a rate.
void sideToSlot(int slot, int k, double dtime)
{
    const std::vector<double>& last = lastSide[std::size_t(k)];
    if (slot >= nsout || !sout || !(dtime > 0) || last.empty())
        return;
    double total = 0;
    for (int i = 0; i < 200; ++i) {
        const double v = i < nc ? last[std::size_t(i)] / dtime : 0.0;
        sout->comp[slot][i] = float(v);
        total += v;
    }
    sout->flow[slot] = float(total);
    sout->temp[slot] = acside->temp[k];
    sout->pres[slot] = acside->pres[k];
    sout->vfrac[slot] = acside->vf[k];
    std::vector<float> x(200, 0.0f);
    for (int i = 0; i < nc && total > 0; ++i)
        x[std::size_t(i)] = float(last[std::size_t(i)] / dtime / total);
    float h = 0;
    sout->enth[slot] = total > 0
                           ? float(total * enthalpy(x.data(), acside->temp[k], acside->pres[k],
                                                    short(acside->vf[k]), &h))
                           : 0.0f;
}

void recordOutletStreams(short unit, double dtime, double T0)
{
    blockToSlot(0, ACCUM::Distillate, dtime);
    potToSlot(1);
    for (int k = 0; k < sideCount; ++k)
        sideToSlot(2 + k, k, dtime);
    upload(unit);
    Record_Streams(float(T0));
}

} // namespace

void Run_Batch_Step(short unit, bool scds, bool carried, const BatchStepCalls* calls)
{
    sideCount = 0;
    for (int k = 19; k <= 23; ++k)
        if (int(param(k)) > 0)
            ++sideCount;
    if (!carried)
        carriedScds() = BatchScdsStep {};
    for (std::vector<double>& l : lastSide)
        l.clear();
    stepCalls = calls;
    ColumnProfile prof;
    batch_colm = 1;
    batch_column_step(unit, prof, scds);
    batch_colm = 0;
    stepCalls = nullptr;
}

const std::vector<double>& Batch_Side_Draw(int k)
{
    static const std::vector<double> none;
    return k >= 0 && k < sideCount ? lastSide[std::size_t(k)] : none;
}

} // namespace tav::batch

short Run_Batch_Steps(short unit)
{
    using namespace tav::batch;
    Batch_Alloc();
    if (!bfig) {
        Batch_Free();
        return 0;
    }
    for (int k = 1; k <= 39; ++k)
        bfig->param(k) = uspec[k];
    const int nsteps = int(param(3));
    int first = 0, last = nsteps;
    const int from = int(param(34));
    if (from > 0 && from <= nsteps) {
        first = from - 1;
        const int end = std::min(int(uspec[40]), nsteps);
        last = end != 0 && end >= from ? end : first + 1;
    }
    // A recipe's distillation runs its own operation step.
    if (Dynamics >= 2 && recipeStep() > 0) {
        first = recipeStep() - 1;
        last = first + 1;
    }
    // The side products: the stages of the side draws, in order.
    sideCount = 0;
    std::array<std::int16_t, 5> stages {};
    for (int k = 19; k <= 23; ++k)
        if (int(param(k)) > 0)
            stages[std::size_t(sideCount++)] = std::int16_t(param(k));
    ColumnProfile prof;
    bool lastRun = false;
    carriedScds() = BatchScdsStep {};
    // A step that failed ends the batch: the steps after it start from its end.
    for (int i = first; i < last && Esc_Calc == 0 && uspec[0] >= 0.0f; ++i) {
        const int step = i + 1;
        readStepRecord(unit, step, *boper);
        boper->step = std::int16_t(step);
        // The chart of the step rolls over at the step's time-step count (30 to 200).
        const double interval = boper->timeStep > 0 ? double(boper->timeStep) : 0.05;
        const double duration = boper->stopWhen == 0 ? double(boper->stopValue) : 0.0;
        Roll_Point = int((duration + 0.001) / interval + 1);
        Roll_Point = Roll_Point < 2 ? 30 : std::min(Roll_Point, 200);
        std::memset(accum, 0, sizeof *accum);
        std::memset(acside, 0, sizeof *acside);
        if (step > 1) {
            readAccumRecord(unit, step - 1, *accum);
            if (sideCount > 0)
                readSideRecord(unit, step - 1, *acside);
        }
        std::copy(stages.begin(), stages.end(), acside->stage);
        clearChangedReceivers(unit, step);
        for (std::vector<double>& l : lastSide)
            l.clear();
        // The simultaneous-correction column takes the steps that ask for it by the method,
        // by a stage efficiency below 1, by a stage temperature held, or by a decanter that
        // returns what it does not draw off as the reflux: on a partial condenser, or on a
        // total one with the step's split factors (only that column splits its reflux into the
        // condensed liquids).
        const auto partial = [](double e) { return e > 0.0 && e < 1.0; };
        const bool splits = param(8) > 1.0 && (boper->alpha > 0.0f || boper->beta > 0.0f);
        const bool scds = param(13) != 0.0 || partial(param(37)) || partial(boper->effTop) ||
                          param(8) > 2.0 || splits ||
                          (boper->fixedStage > 0 && boper->fixedTemp > 0);
        batch_colm = 1;
        if (scds)
            Batch_Step_Calc(unit, prof);
        else
            Batch_Step_Calc_IO(unit, prof);
        batch_colm = 0;
        lastRun = step == nsteps && uspec[0] >= 0.0f;
        writeStepRecord(unit, step, *boper);
        writeAccumRecord(unit, step, *accum);
        if (sideCount > 0)
            writeSideRecord(unit, step, *acside);
        blockToSlot(0, ACCUM::Distillate, boper->lastStep);
        potToSlot(1);
        for (int k = 0; k < sideCount; ++k)
            sideToSlot(2 + k, k, boper->lastStep);
        toTimeSwitch(step);
        Batch_Fill_Receivers();
    }
    Batch_Free();
    // After the last step the column's contents (the pot and the holdups) go as liquid into the
    // tank that parameter 39 names.
    if (lastRun && uspec[39] > 0.0f) {
        BatchContents content = Get_Batch_Content(unit, short(nsteps));
        float T = float(content.T), H = float(content.H);
        const short keep = Dynamics;
        Dynamics = 2;
        MakeLiquid(content.amounts, &T, content.P, &H);
        Dynamics = keep;
        fillTank(short(uspec[39]), content.amounts, T, content.P);
    }
    return 0;
}

int& recipeStep()
{
    static int step = 0;
    return step;
}

short Run_Batch(short unit)
{
    BatcStartTime = 0.0f;
    uspec[0] = 0.0f;
    if (Dynamics != 0)
        return Run_Batch_Recipe(unit);
    return Run_Batch_Steps(unit);
}
