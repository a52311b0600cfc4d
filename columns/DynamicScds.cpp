// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column (unit type 21) in a dynamic run: each time step is one
/// fully implicit step over the whole column, solved as the steady column with every flow, duty
/// and amount per time step, the liquid held on each stage at the step's start fed to that stage
/// with the stage liquid's composition and enthalpy, and the liquid that stays drawn from it
/// again. The column's state between steps lives in its files: the tray profile "P" (rates), the
/// stage holdups "AH", the operation record "B" and the history "$DCHIS".
#include "columns/DynamicScds.h"

#include "columns/ColumnWork.h"
#include "columns/DynamicColumn.h"
#include "columns/DynamicColumnState.h"
#include "columns/DynamicPressure.h"
#include "columns/DynamicStageSweeps.h"
#include "columns/RefluxControl.h"
#include "columns/ScdsWork.h"
#include "columns/StageMetal.h"
#include "columns/TowerWork.h"
#include "columns/TrayDeadTime.h"
#include "engine/ColumnMetal.h"
#include "engine/ColumnTables.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/internals/ColumnTrayHydraulics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tav::scds {

namespace {

/// Unit parameters of the column in a dynamic run.
constexpr int DynScdsSolved = 35, DynScdsCondDuty = 38, DynScdsRebDuty = 39,
              DynScdsRefluxRatio = 57, DynScdsTopPressure = 59, DynScdsRigorous = 125,
              DynScdsCondHoldup = 133, DynScdsRebHoldup = 137, DynScdsStepCounter = 147,
              DynScdsFirstCondHoldup = 148, DynScdsFirstRebHoldup = 149;
constexpr int DynScdsMaxSteps = 5000;
constexpr short DynScdsNotSolved = 1868, DynScdsNoProfile = 812;

/// Unit parameters of the column in a dynamic run: the reflux's mass rate (read by the reflux
/// control loop), the vessel levels, the condenser duty given.
constexpr int DynScdsRefluxMass = 58, DynScdsCondLevel = 136, DynScdsRebLevel = 140,
              DynScdsCondDutyGiven = 145;
/// Unit parameters of the target adjustment: the target varied (1 the condenser's, 2 the
/// reboiler's), the kind of the goal's property and its value.
constexpr int DynScdsAdjustedTarget = 114, DynScdsAdjustGoalKind = 118, DynScdsAdjustGoal = 120;

/// Mole fractions of the liquid leaving stage j (`vapour`: of its vapour, a total condenser's
/// distillate), as the engine's float array.
std::vector<float> dynScdsLiquid(const SCDS_WK& w, int j, bool vapour = false)
{
    std::vector<float> x(200, 0.0f);
    const double F = vapour ? w.tfv[std::size_t(j)] : w.tfl[std::size_t(j)];
    for (int i = 0; i < w.nc; ++i)
        x[std::size_t(i)] = F > 0 ? float((vapour ? w.v(j, i) : w.l(j, i)) / F) : 0.0f;
    return x;
}

/// The time step [h] while the tray holdups follow the tray hydraulics, 0 otherwise.
double dynScdsHydraulicStep = 0.0;

batch::HoldupFlags dynScdsHoldupFlags(const SCDS_WK& w)
{
    batch::HoldupFlags flags;
    flags.cond = w.cond;
    flags.rb = w.rb;
    flags.mainStages = w.nstage;
    flags.Var_Holdup = dynScdsHydraulicStep > 0;
    return flags;
}

/// The liquid [lbmol] stage j holds by its holdup figure at its present liquid (volume, moles or
/// mass by the stage's holdup unit); with hydraulic tray holdups a tray (neither the condenser
/// nor the reboiler) holds what the tray hydraulics give at the stage's present flows.
double GetMoleHoldup(const SCDS_WK& w, int j)
{
    const bool vessel = (j == 0 && w.cond) || (j == w.nstg1() && w.rb);
    if (dynScdsHydraulicStep > 0 && !vessel) {
        tower::shareTrayStages(w.t, w.p, w.fl, w.fv, w.nstage, short(w.unitId),
                               dynScdsHydraulicStep);
        if (const double H = tower::hydraulicTrayHoldup(short(j)); H > 0)
            return H;
    }
    if (!bhold || !(bhold->h[j] > 0) || !(w.tfl[std::size_t(j)] > 0))
        return 0.0;
    std::vector<float> x = dynScdsLiquid(w, j), out(200, 0.0f);
    Get_Comp_Holdup(x.data(), w.t[std::size_t(j)], w.p[std::size_t(j)], bhold->h[j],
                    Get_IUHold(short(j), dynScdsHoldupFlags(w)), out.data());
    double M = 0;
    for (int i = 0; i < w.nc; ++i)
        M += out[std::size_t(i)];
    return M;
}

/// The holdup of stage j at the end of a step: M lbmol of its liquid with its volume [ft3] and
/// mass [lb].
dcolm::StageHoldup UpdateStageHoldup(const SCDS_WK& w, int j, double M)
{
    dcolm::StageHoldup h;
    h.stage = j + 1;
    h.liquidMoles = M;
    std::vector<float> x = dynScdsLiquid(w, j);
    float rho = 0;
    ldense(x.data(), w.t[std::size_t(j)], w.p[std::size_t(j)], &rho);
    h.liquidMass = mweight(x.data()) * M;
    h.liquidVolume = rho > 0 ? h.liquidMass / rho : 0.0;
    return h;
}

/// The vapour [lbmol] the vapour space of stage j holds at the stage's vapour flow (amounts of a
/// step of dt h).
double colm_stage_vapor_holdup(const SCDS_WK& w, int j, double dt)
{
    std::vector<float> rates(200, 0.0f);
    for (int i = 0; i < w.nc; ++i)
        rates[std::size_t(i)] = float(w.v(j, i) / dt);
    return tower::vapourHeld(rates, w.t[std::size_t(j)], w.p[std::size_t(j)],
                             tower::vapourVolume(j, w.cond));
}

/// The condenser's holdup [lbmol] at the start of a start-up, by its holdup figure at its
/// present liquid: what it fills to in the flash model's start-up. 0 without a condenser.
double GetStartCondHoldup(const SCDS_WK& w)
{
    return w.cond ? GetMoleHoldup(w, 0) : 0.0;
}

/// The vapour [lbmol] each stage's vapour space holds at the stage's vapour flow (amounts of a
/// step of dt h), into `held`.
void colm_vapor_mole_holdups(const SCDS_WK& w, double dt, std::vector<double>& held)
{
    for (int j = 0; j < w.nstage; ++j)
        held[std::size_t(j)] = colm_stage_vapor_holdup(w, j, dt);
}

/// The holdups of stage j at the first step after time zero: the liquid of its holdup figure
/// and, with vapour spaces, the vapour its space holds.
dcolm::StageHoldup InitStageHoldup(const SCDS_WK& w, int j, double dt, bool vapourSpaces)
{
    dcolm::StageHoldup h = UpdateStageHoldup(w, j, GetMoleHoldup(w, j));
    if (vapourSpaces) {
        h.vapourMoles = colm_stage_vapor_holdup(w, j, dt);
        h.vapourVolume = h.vapourMoles > 0 ? tower::vapourVolume(j, w.cond) : 0.0;
    }
    return h;
}

/// What the column's input asks that the dynamic column does not calculate; null when nothing.
const char* dynScdsNotAvailable(const SCDS_WK& w)
{
    if (!dcinit)
        return nullptr;
    if (dcinit->shortAt(tower::CondVessel) > 0 && w.ndec)
        return "a condenser vessel with a decanter in the dynamic column";
    return nullptr;
}

/// The profile of the column for its history; `scale` turns its flows into rates.
tower::HistoryProfile
dynScdsHistoryProfile(const SCDS_WK& w, double scale, std::vector<dcolm::StageHoldup> held)
{
    tower::HistoryProfile s;
    s.t = &w.t;
    s.p = &w.p;
    s.fl = &w.fl;
    s.fv = &w.fv;
    s.nstage = w.nstage;
    s.bottom = w.nstg1();
    s.scale = scale;
    s.holdups = std::move(held);
    return s;
}

/// Every amount of the column's work multiplied by f: feeds, targets that are rates or duties,
/// draws, the heat the stages exchange with the surroundings and the flow profile.
void dynScdsScale(SCDS_WK& w, double f)
{
    for (Feed& fd : w.feeds) {
        fd.flow *= f;
        fd.enth *= f;
        for (double& c : fd.comp)
            c *= f;
    }
    for (double& c : w.feedComp)
        c *= f;
    w.tfmol *= f;
    w.act_tfmol *= f;
    w.feedMass *= f;
    w.fdist *= f;
    w.freflx *= f;
    w.fconst *= f;
    w.StgU *= f;
    const auto amount = [](int mode) {
        return mode == 2 || mode == 4 || mode == 5 || mode == 7 || mode == 8 || mode == 10 ||
               mode == 11 || mode == 13 || mode == 14 || mode == 15;
    };
    if (w.cond && amount(w.modec))
        w.xcspe *= f;
    if (w.rb && amount(w.modeb))
        w.xbspe *= f;
    for (Draw& d : w.draws) {
        d.rate *= f;
        d.held *= f;
        if (d.kind != 1)
            d.target *= f;
    }
    for (std::vector<double>* a : {&w.fv, &w.fl, &w.tfv, &w.tfl, &w.er_rate})
        for (double& v : *a)
            v *= f;
    w.flowScale *= f;
}

/// Feeds M lbmol of stage j's liquid (`vapour`: its vapour) to the stage at the stage's state.
void dynScdsHoldupFeed(SCDS_WK& w, int j, double M, bool vapour)
{
    std::vector<float> z = dynScdsLiquid(w, j, vapour);
    const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
    Feed f;
    f.stage = j + 1;
    f.comp.assign(std::size_t(w.nc), 0.0);
    for (int i = 0; i < w.nc; ++i) {
        f.comp[std::size_t(i)] = z[std::size_t(i)] * M;
        w.feedComp[std::size_t(i)] += f.comp[std::size_t(i)];
    }
    f.flow = M;
    f.temp = T;
    f.pres = P;
    f.vf = vapour ? 1.0 : 0.0;
    f.enth = tower::col_enthalpy(z, T, P, vapour ? 1 : 0) * M;
    f.held = true;
    w.feeds.push_back(f);
    w.tfmol += M;
}

/// Draws `amount` of the phase (1 liquid, 2 vapour) of stage j as a molar draw: what it holds.
void dynScdsHeldDraw(SCDS_WK& w, int j, int phase, double amount)
{
    Draw d;
    d.stage = j + 1;
    d.kind = 2;
    d.phase = phase;
    d.target = d.rate = amount;
    w.draws.push_back(d);
}

/// The user's draw of the phase (1 liquid, 2 vapour) from stage j, or -1.
int dynScdsUserDraw(const SCDS_WK& w, std::size_t nrside, int j, int phase)
{
    for (std::size_t k = 0; k < nrside; ++k)
        if (w.draws[k].stage == j + 1 && w.draws[k].phase == phase)
            return int(k);
    return -1;
}

/// The user's draw d takes the amount its stage keeps over the step beside its own part.
void dynScdsKeepBeside(Draw& d, double stay)
{
    d.held += stay;
    // (A molar draw's rate and a mass draw's molar rate carry what the stage keeps.)
    if (d.kind != 1)
        d.rate += stay;
}

/// The column's walls against each stage's fluid at the step's start (amounts per step of dt
/// hours, liquid held `held`): the heat each wall takes over the step leaves its stage as a heat
/// feed without material (ahead of the column's feeds); `fromAmbient` takes each wall's heat
/// from the ambient.
void dynScdsWallHeat(SCDS_WK& w,
                     short unit,
                     double dt,
                     bool first,
                     const std::vector<double>& held,
                     std::vector<double>& fromAmbient)
{
    const int n = w.nstage, c = w.nc;
    tower::loadWalls(unit, n, first);
    std::vector<float> fl(w.fl.begin(), w.fl.end()), fv(w.fv.begin(), w.fv.end());
    std::vector<Feed> heat;
    for (int j = 0; j < n; ++j) {
        std::vector<float> x = dynScdsLiquid(w, j), y = dynScdsLiquid(w, j, true);
        const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
        StageAfterStep st;
        st.fl = fl.data() + std::size_t(j * c);
        st.fv = fv.data() + std::size_t(j * c);
        st.tfl = w.tfl[std::size_t(j)];
        st.tfv = w.tfv[std::size_t(j)];
        st.mole_holdup = held[std::size_t(j)];
        st.hl = st.tfl > 0 ? tower::col_enthalpy(x, T, P, 0) : 0.0;
        // A total condenser's distillate is liquid.
        st.hv = st.tfv > 0 ? tower::col_enthalpy(y, T, P, j == 0 && w.totc ? 0 : 1) : 0.0;
        st.T = T;
        st.P = P;
        double q = 0, qa = 0;
        (void)stage_metal_exchange(short(j), st, dt, &q, &qa);
        QiM[std::size_t(j)] = q;
        fromAmbient[std::size_t(j)] = qa;
        if (q != 0.0) {
            Feed f;
            f.stage = j + 1;
            f.comp.assign(std::size_t(c), 0.0);
            f.temp = T;
            f.pres = P;
            f.enth = -q;
            heat.push_back(f);
        }
    }
    w.feeds.insert(w.feeds.begin(), heat.begin(), heat.end());
}

/// What the user's liquid draw u takes of a delayed tray j that keeps `stay` of its liquid, as
/// part of the tray's delay draw d: a molar draw its amount, a mass draw its mass in moles of the
/// tray's present liquid, a ratio draw its ratio to all the tray lets go to the stage below.
void dynScdsDelayedUserPart(const SCDS_WK& w, const Draw& u, int j, double stay, Draw& d)
{
    d.target = tower::DelayedRatio;
    d.held = 0.0;
    if (u.kind == 1) {
        // The tray lets go (DelayedRatio + 1) L - stay for its passed-on liquid L.
        d.target += (tower::DelayedRatio + 1.0) * u.target;
        d.held = -u.target * stay;
    } else if (u.kind == 2) {
        d.held = u.rate;
    } else {
        std::vector<float> x = dynScdsLiquid(w, j);
        const double mw = mweight(x.data());
        d.held = mw > 0 ? u.target / mw : 0.0;
    }
}

/// The delayed trays of a column with a tray dead time: the trays (neither the condenser nor
/// the last stage) each draw their liquid into a ring of whole steps, and the stage below gets
/// the ring's oldest slot as a feed; the user's liquid draw from a delayed tray leaves with the
/// tray's delay draw (`keeps`: the liquid each stage keeps over the step). Returns each stage's
/// delay draw (index into w.draws, -1 for none); false (the unit stopped) when a ring cannot be
/// read or the target adjustment would vary such a draw.
bool dynScdsDeadTime(SCDS_WK& w,
                     short unit,
                     double dt,
                     std::size_t nrside,
                     const std::vector<double>& keeps,
                     std::vector<int>& delayed)
{
    const int n = w.nstage, c = w.nc;
    delayed.assign(std::size_t(n), -1);
    allocate_dead_time(short(n));
    set_tray_dead_time(bfig ? double(bfig->param(tower::DeadTimeFigure)) : 0.0);
    if (!dead_time_on)
        return true;
    read_dead_time_positions(unit);
    dcol_deadtime_start(unit, c, w.fl, w.fv, w.t, w.p, dt);
    for (int j = w.cond ? 1 : 0; j < n - 1; ++j) {
        const int user = dynScdsUserDraw(w, nrside, j, 1);
        // (What such a draw takes leaves the tray's liquid for the ring: within the step no
        // stage sees it, so no goal would follow it.)
        const int varied = int(uspec[DynScdsAdjustedTarget]);
        if (user >= 0 && varied >= 3 &&
            w.draws[std::size_t(user)].valueParam == 17 + 2 * (varied - 3)) {
            tower::stopTower(DynScdsNotSolved,
                             "the target adjustment of a side draw from a tray with a dead time "
                             "is not available in this build: within a time step the draw "
                             "moves no stage of the column.",
                             unit);
            return false;
        }
        std::vector<float> L(std::size_t(c), 0.0f), V(std::size_t(c), 0.0f);
        float hL = 0, hV = 0;
        if (ReadTrayDeadTimeFile(unit, short(j), L.data(), &hL, V.data(), &hV) != 0) {
            tower::stopTower(DynScdsNotSolved, "a tray's dead-time ring cannot be read.", unit);
            return false;
        }
        Feed f;
        f.stage = j + 2;
        f.comp.assign(std::size_t(c), 0.0);
        for (int i = 0; i < c; ++i)
            f.comp[std::size_t(i)] = L[std::size_t(i)] * dt * tower::DelayedShare;
        for (double v : f.comp)
            f.flow += v;
        f.temp = w.t[std::size_t(j)];
        f.pres = w.p[std::size_t(j + 1)];
        f.enth = double(hL) * f.flow;
        if (f.flow > 0) {
            w.feeds.push_back(f);
            w.tfmol += f.flow;
            for (int i = 0; i < c; ++i)
                w.feedComp[std::size_t(i)] += f.comp[std::size_t(i)];
        }
        Draw d;
        d.stage = j + 1;
        d.kind = 1;
        d.phase = 1;
        d.target = tower::DelayedRatio;
        if (user >= 0)
            dynScdsDelayedUserPart(w, w.draws[std::size_t(user)], j, keeps[std::size_t(j)], d);
        d.rate = tower::DelayedRatio * w.tfl[std::size_t(j)];
        // (The delay draw comes after the user's draw of its stage, whose part it carries.)
        w.draws.push_back(d);
        delayed[std::size_t(j)] = int(w.draws.size()) - 1;
        // The tray passes straight on only its residual share of what it lets go.
        for (int i = 0; i < c; ++i)
            w.l(j, i) /= tower::DelayedRatio + 1.0;
        w.tfl[std::size_t(j)] /= tower::DelayedRatio + 1.0;
    }
    return true;
}

/// The end of a step of the stage model or the flash model (its results, holdups and files
/// written): the vessels' holdups and levels, the step counter, the reflux ratio and the top
/// pressure as unit parameters; the history and the operation record.
void dynScdsFinish(const SCDS_WK& w,
                   short unit,
                   double dt,
                   const std::vector<dcolm::StageHoldup>& lines,
                   const std::vector<double>& held,
                   bool first)
{
    const dcolm::StageHoldup& top = lines.front();
    const dcolm::StageHoldup& bottom = lines.back();
    uspec[DynScdsCondHoldup] = float(top.liquidMoles);
    uspec[DynScdsCondHoldup + 1] = float(top.liquidMass);
    uspec[DynScdsCondHoldup + 2] = float(top.liquidVolume);
    uspec[DynScdsRebHoldup] = float(bottom.liquidMoles);
    uspec[DynScdsRebHoldup + 1] = float(bottom.liquidMass);
    uspec[DynScdsRebHoldup + 2] = float(bottom.liquidVolume);
    if (first) {
        uspec[DynScdsFirstCondHoldup] = float(held.front());
        uspec[DynScdsFirstRebHoldup] = float(held.back());
    }
    // The levels of the condenser and reboiler vessels whose geometry is given.
    for (bool reboiler : {false, true}) {
        const tower::Vessel v = tower::vesselOf(reboiler);
        if (v.given && (reboiler ? w.rb : w.cond))
            uspec[reboiler ? DynScdsRebLevel : DynScdsCondLevel] =
                float(tower::levelOf(v, reboiler ? bottom.liquidVolume : top.liquidVolume));
    }
    uspec[DynScdsStepCounter] =
        float(std::min(int(uspec[DynScdsStepCounter]) + 1, DynScdsMaxSteps));
    uspec[DynScdsRigorous] = 1.0f;
    uspec[DynScdsSolved] = 1.0f;
    uspec[DynScdsTopPressure] = float(w.p[0]);
    if (!w.ndec)
        uspec[DynScdsRefluxRatio] = w.tfv[0] > 0 ? float(w.tfl[0] / w.tfv[0]) : 0.0f;
    // (With a decanter the results give the reflux over the top product.)
    if (w.totc && !w.ndec)
        uspec[DynScdsRefluxRatio] =
            nsout > 0 && sout->flow[0] > 0 ? float(w.tfl[0] / sout->flow[0]) : 0.0f;
    if (tower::historyDue(int(uspec[DynScdsStepCounter]))) {
        tower::dcol_write_history(unit, (system_time + system_time_step) / 60.0,
                                  uspec[DynScdsRefluxRatio], uspec[DynScdsCondDuty],
                                  uspec[DynScdsRebDuty], dynScdsHistoryProfile(w, 1.0, lines));
    }
    tower::saveOperation(unit, dt, uspec[DynScdsCondDuty], uspec[DynScdsRebDuty]);
}

/// The column's stages for the start-up and flash models (amounts per step of w): the stage
/// profile and what the feeds bring each stage; molar enthalpies left at 0.
tower::StageColumn dynScdsStages(const SCDS_WK& w, short unit)
{
    const int n = w.nstage, c = w.nc;
    tower::StageColumn s;
    s.unit = unit;
    s.nstage = n;
    s.nc = c;
    s.bottom = n - 1;
    s.mainStages = n;
    s.cond = w.cond;
    s.rb = w.rb;
    s.totc = w.totc;
    tower::copyStageProfile(w, s);
    s.hl.assign(std::size_t(n), 0.0);
    s.hv = s.hl;
    s.feedComp.assign(std::size_t(n * c), 0.0);
    s.feedH = s.hl;
    for (const Feed& fd : w.feeds) {
        if (fd.stage < 1 || fd.stage > n)
            continue;
        for (int i = 0; i < c; ++i)
            s.at(s.feedComp, fd.stage - 1, i) += fd.comp[std::size_t(i)];
        s.feedH[std::size_t(fd.stage - 1)] += fd.enth;
    }
    return s;
}

/// The results of a step of the start-up or flash model, whose profile w holds (amounts per step
/// of dt hours): the work as rates, the profile "P", the outlets and the reflux results as the
/// column writes them, the duties Qc and Qr [Btu/h] of the model's flashes. (The holdups change
/// over the step: the products are no balance of the feeds.)
void scds_dynamic_results(SCDS_WK& w, double dt, double Qc, double Qr)
{
    dynScdsScale(w, 1.0 / dt);
    // The components of the initial charge are the column's as well as those of its feeds.
    if (w.chargeOnly)
        for (int i = 0; i < w.nc; ++i)
            w.feedComp[std::size_t(i)] += std::max(0.0f, dcinit->charge(i));
    uspec[0] = 0.0f;
    bool balanced = true;
    colm_writeback(w, balanced);
    uspec[0] = 0.0f;
    uspec[DynScdsCondDuty] = float(Qc);
    uspec[DynScdsRebDuty] = float(Qr);
}

/// The column's stored profile "P" as the column's own (rates): per stage its temperature,
/// pressure, efficiency and the vapour and liquid flows leaving it. False when it is missing or
/// of another size.
bool dynScdsReadProfile(SCDS_WK& w)
{
    std::FILE* f = KVDIRfopen(short(w.unitId), "P", "rb");
    if (!f)
        return false;
    const int n = w.nstage, c = w.nc;
    std::vector<float> rec(std::size_t(3 + 2 * c));
    bool ok = true;
    for (int j = 0; j < n && ok; ++j) {
        ok = std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size();
        if (!ok)
            break;
        w.t[std::size_t(j)] = rec[0];
        w.p[std::size_t(j)] = rec[1];
        for (int i = 0; i < c; ++i) {
            w.v(j, i) = std::max(double(rec[std::size_t(3 + i)]), 0.0);
            w.l(j, i) = std::max(double(rec[std::size_t(3 + c + i)]), 0.0);
        }
    }
    std::fclose(f);
    w.totals();
    return ok;
}

/// The column's starting profile (`scds_initialise`); a column without a feed, run on its initial
/// charge, takes the charge [lbmol] as the flow [lbmol/h] its equations are scaled by.
bool dynScdsInitialise(SCDS_WK& w)
{
    if (w.tfmol > 1e-10)
        return scds_initialise(w);
    double charge = 0;
    for (int i = 0; i < w.nc; ++i)
        charge += std::max(0.0f, dcinit->charge(i));
    w.tfmol = w.act_tfmol = charge;
    const bool ok = scds_initialise(w);
    w.tfmol = w.act_tfmol = 0.0;
    return ok;
}

/// The profile a start-up from the charge left (rates) as the stage model's estimate: a top that
/// sends up no vapour (the start-up ran at total reflux) sends up a tenth of its liquid, and a
/// bottom stage that passes on no liquid the liquid of the stage above, each of its own
/// composition.
void dynScdsChargedEstimate(SCDS_WK& w)
{
    const int c = w.nc, last = w.nstg1();
    const auto refill = [&](std::vector<double>& a, int j, double fromTotal,
                            const std::vector<double>& other, double total) {
        const double from = fromTotal > 0 ? fromTotal : 0.0;
        double otherTotal = 0;
        for (int i = 0; i < c; ++i)
            otherTotal += other[std::size_t(j * c + i)];
        for (int i = 0; i < c; ++i) {
            double& x = a[std::size_t(j * c + i)];
            // Without a composition of its own the stage's other phase gives it.
            x = from > 1e-30 ? x / from * total
                             : (otherTotal > 0 ? other[std::size_t(j * c + i)] / otherTotal * total
                                               : total / c);
        }
    };
    if (w.nstage > 1 && w.tfv[0] < 1e-5 && w.tfl[0] > 0)
        refill(w.fv, 0, w.tfv[0], w.fl, 0.1 * w.tfl[0]);
    if (last > 0 && w.tfl[std::size_t(last)] < 1e-8 && w.tfl[std::size_t(last - 1)] > 0)
        refill(w.fl, last, w.tfl[std::size_t(last)], w.fv, w.tfl[std::size_t(last - 1)]);
    w.totals();
}

/// A step of the column started from its initial charge while it starts up (the start-up model
/// at total reflux until every stage passes liquid down and, below the top, vapour up); false,
/// with nothing done, when the column has filled and the stage model takes over.
bool dynScdsStartup(SCDS_WK& w, short unit, double dt)
{
    const int n = w.nstage;
    const bool first = uspec[DynScdsStepCounter] < 0.5f;
    // The pressures and efficiencies of the column; after the first step the profile the
    // start-up left.
    w.irelod = 0;
    if (!dynScdsInitialise(w)) {
        tower::stopTower(DynScdsNotSolved, "the column's profile cannot be set up.", unit);
        return true;
    }
    std::vector<double> held(std::size_t(n), 0.0);
    if (!first) {
        if (!dynScdsReadProfile(w)) {
            DLL_prnmsg(DynScdsNoProfile, int(unit));
            tower::stopTower(DynScdsNoProfile,
                             "the tray profile of the previous start-up step cannot be read.",
                             unit);
            return true;
        }
        if (!tower::stillStartingUp(w.tfl, w.tfv, n - 1, w.rb, 1e-5)) {
            DLL_dspmsg("\n Column %d: every stage holds liquid; the stage model takes over at "
                       "%.4f min.\n",
                       int(unit), double(system_time));
            if (w.reacting())
                DLL_dspmsg(" Column %d: the reactions on its stages start with the stage model.\n",
                           int(unit));
            return false;
        }
        for (const dcolm::StageHoldup& h : tower::readHoldups(unit, n))
            held[std::size_t(h.stage - 1)] = h.liquidMoles;
    } else if (system_time < 1e-10f) {
        tower::HistoryProfile none;
        none.nstage = n;
        tower::dcol_write_history(unit, 0.0, 0.0, 0.0, 0.0, none);
    }
    // The reboiler boils with its duty; the condenser's duty given floats the top pressure when
    // the start-up's pressure option is set.
    const double Qc = w.cond && w.modec == 2 ? w.xcspe : 0.0;
    double Qr = w.rb && w.modeb == 2 ? w.xbspe : 0.0;
    if (w.rb && Qr <= 0)
        Qr = 0.001;
    dynScdsScale(w, dt);
    tower::StageColumn s = dynScdsStages(w, unit);
    SCDS_WK probe = w;
    s.holdupTarget = [&probe](const tower::StageColumn& at, int j, double) {
        tower::copyStageProfile(at, probe);
        return GetMoleHoldup(probe, j);
    };
    const tower::StartupOutcome f =
        tower::dcolm_startup_step(s, held, dt, first, ScdsColumnType, Qr, Qc);
    if (!f.solved)
        return true;

    // The state the step leaves, as rates: the profile, the outlets (a trace of distillate, the
    // bottom's drain), the duties of the start-up.
    tower::copyStageProfile(s, w);
    // The side draws take nothing while the column starts up.
    for (Draw& d : w.draws) {
        d.kind = 2;
        d.rate = d.target = 0.0;
    }
    scds_dynamic_results(w, dt, f.Qc, f.Qr);
    // At total reflux the decanter returns both liquids: it draws nothing off.
    if (w.ndec)
        tower::scaleOutlet(2, 0.0);
    std::vector<dcolm::StageHoldup> lines;
    for (int j = 0; j < n; ++j)
        lines.push_back(UpdateStageHoldup(w, j, held[std::size_t(j)]));
    if (!DynaNoRecord && !tower::writeHoldups(unit, lines)) {
        tower::stopTower(DynScdsNotSolved,
                         "the stage holdup file cannot be written; the run stops.", unit);
        return true;
    }
    if (metal_on)
        if (!tower::saveWalls(unit, n, f.wallOut))
            tower::stopTower(DynScdsNotSolved, "the wall file cannot be written; the run stops.",
                             unit);
    dynScdsFinish(w, unit, dt, lines, held, first);
    // The column is established only once the stage model has taken over.
    uspec[DynScdsRigorous] = 0.0f;
    return true;
}

/// The column's top pressure floated by a condenser vessel: the whole profile moves until a total
/// condenser removes the duty given (`setpoint`), or until a partial condenser's (`drum`) vapour
/// product of the step is the demand of the flow scaler downstream (`demand`, over the step).
void Dyna_Top_Pressure(SCDS_WK& scd, double dt, bool drum, double setpoint, double demand)
{
    const int c = scd.nc;
    TopPressureIteration how;
    how.unit_type = ScdsColumnType;
    how.total_condenser = drum ? 0 : 1;
    how.sweep = [&](const std::vector<double>& p) {
        SCDS_WK trial = scd;
        trial.p = p;
        TopSweep t;
        const short escape = Esc_Calc;
        if (Scds_Solve_Once(trial) != 1 || Esc_Calc != 0) {
            Esc_Calc = escape;
            t.r = 1.0;
            return t;
        }
        std::vector<float> y(200, 0.0f);
        for (int i = 0; i < c; ++i)
            y[std::size_t(i)] = float(trial.v(0, i));
        const double vapourMass = fmass(y.data());
        dynScdsScale(trial, 1.0 / dt);
        trial.volumeScale = 1.0;
        bool ok = true;
        colm_writeback(trial, ok);
        t.Qc = uspec[DynScdsCondDuty];
        t.Qr = uspec[DynScdsRebDuty];
        t.r = drum ? 1.0 - vapourMass / (demand + 1e-10) : (t.Qc - setpoint) * 1e-7;
        return t;
    };
    how.top_vapour_mass_rate = [] { return 0.0; };
    // The set-up gives every step the steady column's profile. At a top pressure far from the
    // state its holdups are in a partial condenser's step may not solve or send up no vapour,
    // and its residual then has no slope to follow: a column already stepping starts from the
    // top pressure its previous step floated to (the profile's drops kept), not from the steady
    // top it may have left by more than the iteration's largest move.
    std::vector<double> p = scd.p;
    const double previous = uspec[DynScdsTopPressure];
    if (drum && !p.empty() && uspec[DynScdsStepCounter] >= 0.5f && previous > 0.0) {
        const double d = previous - p[0];
        for (double& x : p)
            x += d;
    }
    dcolm_iterate_top_pressure(how, p);
    scd.p = p;
}

/// The amount side draw d asks for over the step from the state in w (amounts per step): its
/// share of the liquid or vapour its stage passes on.
double dynScdsDrawAmount(const SCDS_WK& w, const Draw& d)
{
    const auto j = std::size_t(d.stage - 1);
    return (side_draw_factor(w, d) - 1.0) * (d.phase == 2 ? w.tfv[j] : w.tfl[j]);
}

/// A step of the stage-by-stage flash model from the state in w (amounts per step, stage
/// holdups `held`, the vapour `heldVapour` the vapour spaces hold): each stage flashes its holdup
/// with the vapour rising from below in this step and the liquid from above of the previous
/// step; the condenser and reboiler vessels draw at their own rates, the reboiler has its duty
/// and a partial condenser its duty given; a total condenser's duty follows (the top pressure
/// floats to meet the duty given when the set-up asks for it). With column metal each wall takes
/// its heat from its stage's contents; with a tray dead time each tray's liquid reaches the tray
/// below one dead time after it left. In the start-up from the initial charge
/// (`startupCondenser` >= 0, the condenser's holdup it fills to) the column runs at total reflux.
void dcolm_flash_step(SCDS_WK& w,
                      short unit,
                      double dt,
                      const std::vector<double>& held,
                      const std::vector<double>& heldVapour,
                      bool first,
                      double startupCondenser)
{
    const int n = w.nstage, last = n - 1;
    // A total condenser passes on no vapour to draw from.
    bool drawsTaken = true;
    for (const Draw& d : w.draws)
        drawsTaken = drawsTaken && !(d.stage == 1 && d.phase == 2 && w.totc);
    // A total condenser that is no vessel splits what it condenses by its target: a reflux
    // ratio, a distillate or a reflux rate.
    const bool condVessel = dcinit->shortAt(tower::CondVessel) > 0;
    const bool condBySpec =
        !condVessel && w.totc && (w.modec == 1 || w.modec == 4 || w.modec == 14);
    // A partial condenser that is no vessel keeps its holdup and refluxes the rest.
    const bool partialBare = !condVessel && !w.totc;
    // A decanter on a total condenser that is no vessel, the column's side draws on other stages.
    bool drawsBelowTop = true;
    for (const Draw& d : w.draws)
        drawsBelowTop = drawsBelowTop && d.stage > 1;
    const bool decanted = w.ndec && condBySpec && drawsBelowTop;
    if (!w.cond || !w.rb || !(condVessel || condBySpec || partialBare) || w.modeb != 2 ||
        (!w.totc && uspec[DynScdsCondDutyGiven] == 0.0f) || !drawsTaken || (w.ndec && !decanted) ||
        w.reacting()) {
        tower::stopTower(DynScdsNotSolved,
                         "the stage-by-stage flash model of the dynamic column takes a condenser "
                         "and a reboiler, the reboiler's duty as target, a partial condenser "
                         "its duty, a total condenser a vessel or its reflux ratio, "
                         "distillate or reflux rate as target, no vapour side draw from a total "
                         "condenser, a decanter only on a total condenser that is no vessel and "
                         "without a side draw from it, and no reactions.",
                         unit);
        return;
    }
    if (decanted && first && dcinit->startMode() != 1) {
        // From the steady solution: the condenser's reflux, top product and holdup are what its
        // decanter returns of the liquid the steady profile condenses.
        StageProps s0;
        stage_properties(w, 0, false, s0);
        std::vector<double> back(std::size_t(w.nc)), top(std::size_t(w.nc));
        for (int i = 0; i < w.nc; ++i) {
            back[std::size_t(i)] = reflux_flow(w, s0, i);
            top[std::size_t(i)] = top_product_flow(w, s0, i);
        }
        for (int i = 0; i < w.nc; ++i) {
            w.l(0, i) = back[std::size_t(i)];
            w.v(0, i) = top[std::size_t(i)];
        }
        w.totals();
    }
    tower::StageColumn s = dynScdsStages(w, unit);
    for (int j = 0; j < n; ++j) {
        std::vector<float> x = dynScdsLiquid(w, j), y = dynScdsLiquid(w, j, true);
        const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
        s.hl[std::size_t(j)] = tower::col_enthalpy(x, T, P, 0);
        s.hv[std::size_t(j)] = w.tfv[std::size_t(j)] > 0 ? tower::col_enthalpy(y, T, P, 1) : 0.0;
    }
    tower::FlashInputs in;
    {
        std::vector<float> x0 = dynScdsLiquid(w, 0), xb = dynScdsLiquid(w, last);
        in.R = tower::GetRefluxRate(x0, w.t[0], w.p[0]);
        in.D = tower::GetDistillateRate(x0, w.t[0], w.p[0]);
        in.B = tower::GetBottomsRate(xb, w.t[std::size_t(last)], w.p[std::size_t(last)]);
    }
    if (condBySpec) {
        // The condenser keeps its holdup; the rest of what it condenses returns or leaves by
        // its target (amounts per step).
        const double M = GetMoleHoldup(w, 0), S = w.xcspe;
        const int mode = w.modec;
        in.condenserSplit = [M, S, mode, dt](double C, double& reflux, double& distillate) {
            const double free = std::max(C - M, 0.0);
            if (mode == 1) {
                distillate = free / (S + 1.0);
                reflux = free * S / (S + 1.0);
            } else if (mode == 4) {
                distillate = S;
                reflux = free - S;
            } else {
                reflux = S;
                distillate = free - S;
            }
            reflux = std::max(reflux, 1e-10 * dt);
            distillate = std::max(distillate, 1e-10 * dt);
        };
    }
    if (decanted) {
        // The decanter's split of the condensed liquid at the condenser's state: what of each
        // component its draws of the two liquids take off.
        SCDS_WK probe = w;
        in.decant = [probe](const std::vector<double>& liquid, double T, double P) mutable {
            for (int i = 0; i < probe.nc; ++i) {
                probe.l(0, i) = liquid[std::size_t(i)];
                probe.v(0, i) = 1e-6 * liquid[std::size_t(i)];
            }
            probe.t[0] = T;
            probe.p[0] = P;
            probe.totals();
            StageProps s0;
            stage_properties(probe, 0, false, s0);
            std::vector<double> off(liquid.size(), 0.0);
            for (std::size_t i = 0; i < off.size() && i < s0.refluxFraction.size(); ++i)
                off[i] = liquid[i] * (1.0 - s0.refluxFraction[i]);
            return off;
        };
    }
    // A condenser or reboiler that is no vessel keeps its holdup M and lets the rest of its
    // liquid X go: the partial condenser as the reflux, the reboiler as the bottoms.
    const auto keeping = [dt](double M) {
        return [M, dt](double X) { return std::max(X - M, 1e-10 * dt); };
    };
    if (dcinit->shortAt(tower::RebVessel) <= 0)
        in.bottomsOf = keeping(GetMoleHoldup(w, last));
    if (partialBare)
        in.refluxOf = keeping(GetMoleHoldup(w, 0));
    in.Qr = w.xbspe / dt;
    in.partial = !w.totc;
    in.partialQc = w.totc ? 0.0 : double(uspec[DynScdsCondDutyGiven]);
    in.held = held;
    in.heldVapour = heldVapour;
    in.startup = startupCondenser >= 0.0;
    in.condTarget = std::max(startupCondenser, 0.0);
    in.stay.assign(std::size_t(n), 0.0);
    in.space = in.stay;
    in.drawOn = in.stay;
    in.vapourOn = in.stay;
    for (int j = 1; j < last; ++j)
        in.stay[std::size_t(j)] = GetMoleHoldup(w, j);
    // What each side draw asks for over the step (nothing while the column starts up).
    for (const Draw& d : w.draws) {
        in.side.push_back(in.startup ? 0.0 : dynScdsDrawAmount(w, d));
        (d.phase == 2 ? in.vapourOn : in.drawOn)[std::size_t(d.stage - 1)] += in.side.back();
    }
    tower::dcol_set_vapour_volumes(n, w.cond, in.space);
    // The liquid reaching each stage: what the stage above let go in the previous step, or with
    // the tray dead time what it let go one dead time ago.
    if (!tower::flashAboveLiquids(s, dt, in))
        return;
    // Every trial sweep starts from the walls as the step found them.
    if (metal_on)
        tower::loadWalls(unit, n, first);
    const std::vector<double> walls = TiM;
    // With the top-pressure option the profile moves until a total condenser needs the duty
    // given, or until a partial condenser's vapour of the step is what the flow scaler
    // downstream takes (a subcooled top carrying its vapour deficit).
    const double setpoint = uspec[DynScdsCondDutyGiven];
    const bool partialTop = in.partial && !in.startup;
    const double demand = partialTop ? tower::top_vapour_demand() * dt : 0.0;
    in.deficit = partialTop && tower::topCarriesDeficit(demand);
    tower::LastTrialSweep<tower::FlashState> lastTrial;
    if ((partialTop ? demand > ftol : setpoint != 0.0) && dcinit->topPressureOption() != 0) {
        TopPressureIteration how;
        how.unit_type = ScdsColumnType;
        how.total_condenser = partialTop ? 0 : 1;
        how.sweep = [&](const std::vector<double>& p) {
            TiM = walls;
            tower::StageColumn trial = s;
            trial.p = p;
            const tower::FlashState g = tower::dcolm_stage_sweep(trial, in, dt);
            lastTrial.keep(p, g, TiM);
            TopSweep t;
            t.Qc = g.Qc;
            t.Qr = g.Qr;
            t.r = g.failed     ? 1.0
                  : partialTop ? tower::topVapourResidual(g, w.nc, demand)
                               : tower::condenserDutyResidual(g.Qc, setpoint);
            return t;
        };
        how.top_vapour_mass_rate = [] { return 0.0; };
        std::vector<double> p = w.p;
        dcolm_iterate_top_pressure(how, p);
        w.p = p;
        s.p = p;
    }
    const tower::FlashState f = [&] {
        if (const tower::FlashState* kept = lastTrial.at(s.p)) {
            TiM = lastTrial.walls();
            return *kept;
        }
        TiM = walls;
        return tower::dcolm_stage_sweep(s, in, dt);
    }();
    if (f.failed) {
        tower::stopFailedFlash(unit, f.stage, "time step");
        return;
    }
    tower::reportReboilerDuty(unit, f, in.Qr);
    if (metal_on)
        QiM = f.wallIn;
    if (!tower::keepDelayedLiquids(s, f, dt))
        return;

    // The state the step leaves, as rates: the profile (a total condenser's vapour is its
    // distillate), the outlets, the duties of the flashes.
    w.fl = f.fl;
    w.fv = f.fv;
    w.tfl = f.tfl;
    w.tfv = f.tfv;
    w.t = f.t;
    // The side draws as taken (as far as their stage's liquid or vapour reached), molar.
    for (std::size_t k = 0; k < w.draws.size(); ++k) {
        Draw& d = w.draws[k];
        const auto j = std::size_t(d.stage - 1);
        d.kind = 2;
        d.rate = d.target = in.side[k] * (d.phase == 2 ? f.vapourShare[j] : f.drawnShare[j]);
    }
    // The profile's reflux and distillate are what the decanter returned: its product, drawn
    // in the sweep, is the decanter's outlet.
    w.ndec = false;
    scds_dynamic_results(w, dt, f.Qc, f.Qr);
    w.ndec = decanted;
    if (decanted && nsout > 2) {
        // The side draws' outlets follow the decanter's.
        for (int k = std::min(int(nsout) - 1, 2 + int(w.draws.size())); k > 2; --k) {
            sout->flow[k] = sout->flow[k - 1];
            sout->temp[k] = sout->temp[k - 1];
            sout->pres[k] = sout->pres[k - 1];
            sout->vfrac[k] = sout->vfrac[k - 1];
            sout->enth[k] = sout->enth[k - 1];
            std::copy(sout->comp[k - 1], sout->comp[k - 1] + 200, sout->comp[k]);
        }
        // (Nothing is drawn off while the column starts up.)
        std::vector<double> off = f.decanted;
        off.resize(std::size_t(w.nc), 0.0);
        std::vector<float> x(200, 0.0f);
        double D = 0;
        for (double a : off)
            D += a;
        for (int i = 0; i < w.nc; ++i) {
            sout->comp[2][i] = float(off[std::size_t(i)] / dt);
            x[std::size_t(i)] = D > 0 ? float(off[std::size_t(i)] / D) : 0.0f;
        }
        sout->flow[2] = float(D / dt);
        sout->temp[2] = float(w.t[0]);
        sout->pres[2] = float(w.p[0]);
        sout->vfrac[2] = 0.0f;
        sout->enth[2] = D > 0 ? float(tower::col_enthalpy(x, w.t[0], w.p[0], 0) * D / dt) : 0.0f;
    }
    std::vector<dcolm::StageHoldup> lines;
    for (int j = 0; j < n; ++j) {
        dcolm::StageHoldup h = UpdateStageHoldup(w, j, f.held[std::size_t(j)]);
        h.vapourMoles = f.heldVapour[std::size_t(j)];
        h.vapourVolume = h.vapourMoles > 0 ? in.space[std::size_t(j)] : 0.0;
        lines.push_back(h);
    }
    if (!DynaNoRecord && !tower::writeHoldups(unit, lines)) {
        tower::stopTower(DynScdsNotSolved,
                         "the stage holdup file cannot be written; the run stops.", unit);
        return;
    }
    if (metal_on)
        if (!tower::saveWalls(unit, n, f.wallOut))
            tower::stopTower(DynScdsNotSolved, "the wall file cannot be written; the run stops.",
                             unit);
    if (partialTop)
        tower::carryTopDeficit(f, dt);
    dynScdsFinish(w, unit, dt, lines, held, first);
}

/// The condenser and reboiler vessels' draws in place of the column's targets before the solve:
/// a total condenser vessel (condVessel) refluxes at its own rate of the step, or at the rate of
/// the reflux control loop, by moles or by mass, and neither vessel keeps a holdup figure of its
/// own in the solution.
void SetHoldupDrawSpecs(SCDS_WK& scd, double dt, bool first, bool condVessel, bool rebVessel)
{
    if (condVessel) {
        std::vector<float> x = dynScdsLiquid(scd, 0);
        if (dcinit->shortAt(tower::RefluxMode) == 3) {
            tower::RefluxLoopColumn loop;
            loop.x = x;
            loop.T1 = scd.t[0];
            loop.P1 = scd.p[0];
            loop.P2 = scd.p[scd.nstage > 1 ? 1 : 0];
            loop.T = scd.t;
            loop.refluxMass = uspec[DynScdsRefluxMass];
            // The level the controller sees: the initial level at the first step after time
            // zero, later the level the previous step left.
            loop.level =
                first ? double(tower::vesselOf(false).level0) : double(uspec[DynScdsCondLevel]);
            dcinit->setFloat(tower::RefluxValue, float(tower::RunRefluxControl(loop)));
        }
        const double R = tower::GetRefluxRate(x, scd.t[0], scd.p[0]);
        if (dcinit->shortAt(tower::RefluxMode) != 0) {
            scd.modec = 15;
            scd.xcspe = R * mweight(x.data()) * dt;
        } else {
            scd.modec = 14;
            scd.xcspe = R * dt;
        }
        bhold->h[0] = 0.0f;
    }
    if (rebVessel)
        bhold->h[scd.nstage - 1] = 0.0f;
}

/// The state a step starts from: the previous step's profile (at the first step the steady
/// column's, after a start-up from a charge the profile the start-up left), its flows made amounts
/// of the step of dt h; a flash model started from its charge at time zero (flashCharge) takes its
/// profile from the charge later. 0, or 1 (the run stopped with the reason) when there is no
/// profile to start from.
short LoadDynaColmState(SCDS_WK& w, short unit, double dt, bool flashCharge)
{
    {
        std::FILE* f = KVDIRfopen(unit, "P", "rb");
        const bool present = f && std::fgetc(f) != EOF;
        if (f)
            std::fclose(f);
        w.irelod = present ? 1 : 0;
    }
    // A column started from its charge takes the profile its start-up left as it stands (with
    // its trace flows), its pressures and efficiencies set up anew.
    const bool charged = dcinit->startMode() == 1;
    if (charged)
        w.irelod = 0;
    if ((w.irelod == 1 || charged) && !dynScdsInitialise(w)) {
        tower::stopTower(DynScdsNotSolved, "the column's profile cannot be set up.", unit);
        return 1;
    }
    if (charged && !flashCharge) {
        w.irelod = dynScdsReadProfile(w) ? 1 : 0;
        if (w.irelod == 1)
            dynScdsChargedEstimate(w);
    }
    if (w.irelod != 1 && !flashCharge) {
        DLL_prnmsg(DynScdsNoProfile, int(unit));
        tower::stopTower(DynScdsNoProfile,
                         "the tray profile of the previous step (or of the steady solution) "
                         "cannot be read; solve the column in a steady run first.",
                         unit);
        return 1;
    }
    // The condenser duty given, which a condenser vessel's floating pressure meets.
    uspec[DynScdsCondDutyGiven] = w.cond && w.modec == 2 ? float(w.xcspe) : 0.0f;
    // Every flow an amount per step; the tolerance holds for the rates.
    dynScdsScale(w, dt);
    w.tolout *= dt * dt;
    return 0;
}

/// The holdups a step leaves for the next: each stage's liquid (stays, lbmol) with its volume and
/// mass at the step's end (w), its vapour (staysVapour) with its vapour space, into lines and the
/// holdup file "AH" (unless the run records nothing), and with the metal model the walls' state
/// ("MTQ", the heat from the surroundings fromAmbient). False (the run stopped) when a file
/// cannot be written.
bool SaveDynaColmState(const SCDS_WK& w,
                       short unit,
                       const std::vector<double>& stays,
                       const std::vector<double>& staysVapour,
                       const std::vector<double>& fromAmbient,
                       std::vector<dcolm::StageHoldup>& lines)
{
    lines.clear();
    for (int j = 0; j < w.nstage; ++j) {
        dcolm::StageHoldup h = UpdateStageHoldup(w, j, stays[std::size_t(j)]);
        h.vapourMoles = staysVapour[std::size_t(j)];
        h.vapourVolume = h.vapourMoles > 0 ? tower::vapourVolume(j, w.cond) : 0.0;
        lines.push_back(h);
    }
    if (!DynaNoRecord && !tower::writeHoldups(unit, lines)) {
        tower::stopTower(DynScdsNotSolved,
                         "the stage holdup file cannot be written; the run stops.", unit);
        return false;
    }
    if (metal_on && !tower::saveWalls(unit, w.nstage, fromAmbient)) {
        tower::stopTower(DynScdsNotSolved, "the wall file cannot be written; the run stops.", unit);
        return false;
    }
    return true;
}

/// One time step of the column (dynamic records allocated and read by the caller).
void dynScdsStep(short unit, double dt)
{
    SCDS_WK scd;
    std::string why;
    // A column started from its initial charge runs on what it holds, with or without a feed.
    if (dcinit->startMode() == 1)
        for (int i = 0; i < nc; ++i)
            scd.chargeOnly = scd.chargeOnly || dcinit->charge(i) > 0.0f;
    if (!scds_setup(scd, why)) {
        tower::stopTower(DynScdsNotSolved, why, unit);
        return;
    }
    const column::TrayBipScope trays(unit, scd.tbip); // the job's set back after the step
    (void)column::dyna_scds_setup(scd.nstage, scd.tfmol * dt, false);
    if (!scd.cond && scd.nstage > 1)
        bhold->h[0] = bhold->h[1];
    if (system_time < 1e-10f)
        boper->condHeat = boper->rebHeat = 0.0f;
    if (const char* missing = dynScdsNotAvailable(scd)) {
        tower::stopTower(DynScdsNotSolved,
                         std::string(missing) + " is not available in this build.", unit);
        return;
    }
    // The reaction tables of a reactive column live for this step.
    struct ReactionTables
    {
        ~ReactionTables() { free_column_reaction_tables(); }
    } const tables;
    if (uspec[52] >= 0.5f && !scds_read_tray_reactions(scd)) {
        if (uspec[0] == 0.0f)
            tower::stopTower(DynScdsNotSolved, "the column's reactions cannot be read.", unit);
        return;
    }
    const int n = scd.nstage, c = scd.nc, last = n - 1;
    load_metal_data(dcinit->bytes, short(n));
    // A start from the initial charge runs the start-up model until the column has filled;
    // the stage model then takes over from the profile the start-up left.
    const bool handOver =
        dcinit->startMode() == 1 && dcinit->flashModel() == 0 && uspec[DynScdsRigorous] < 0.5f;
    // The flash model started from the initial charge starts from the charge at time zero.
    const bool flashCharge =
        dcinit->flashModel() != 0 && dcinit->startMode() == 1 && uspec[DynScdsStepCounter] < 0.5f;
    if (handOver && dynScdsStartup(scd, unit, dt))
        return;
    // The state at the step's start.
    if (LoadDynaColmState(scd, unit, dt, flashCharge) != 0)
        return;
    // The step counter: 0 at time zero.
    const float Dist_Time0 = uspec[DynScdsStepCounter];
    const bool first = Dist_Time0 < 0.5f;
    const bool Var_Cond_Holdup = dcinit->shortAt(tower::CondVessel) > 0 && scd.cond;
    const bool rebVessel = dcinit->shortAt(tower::RebVessel) > 0 && scd.rb;
    if (first) {
        // A vessel with an initial level holds the liquid of its geometry below that level.
        for (int j : {0, last}) {
            if (!((j == 0 && Var_Cond_Holdup) || (j == last && rebVessel)))
                continue;
            std::vector<float> x = dynScdsLiquid(scd, j);
            const double figure =
                tower::vesselStartFigure(j == last, x, scd.t[std::size_t(j)], scd.p[std::size_t(j)],
                                         Get_IUHold(short(j), dynScdsHoldupFlags(scd)));
            if (figure >= 0)
                bhold->h[j] = float(figure);
        }
    }
    std::vector<double> held(std::size_t(n), 0.0), heldVapour(std::size_t(n), 0.0);
    const bool vapourSpaces = dcinit->Ivapor_holdup() != 0;
    if (first) {
        for (int j = 0; j < n; ++j) {
            const dcolm::StageHoldup h = InitStageHoldup(scd, j, dt, vapourSpaces);
            held[std::size_t(j)] = h.liquidMoles;
            heldVapour[std::size_t(j)] = h.vapourMoles;
        }
    } else {
        for (const dcolm::StageHoldup& h : tower::readHoldups(unit, n)) {
            held[std::size_t(h.stage - 1)] = h.liquidMoles;
            heldVapour[std::size_t(h.stage - 1)] = vapourSpaces ? h.vapourMoles : 0.0;
        }
    }
    if (flashCharge) {
        tower::StageColumn s = dynScdsStages(scd, unit);
        tower::chargeTimeZero(s, held);
        tower::copyStageProfile(s, scd);
        std::fill(heldVapour.begin(), heldVapour.end(), 0.0);
    }
    if (first && (system_time < 1e-10f || distillationStart().flag) && nsout > 0) {
        std::vector<dcolm::StageHoldup> start(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            start[std::size_t(j)].stage = j + 1;
            start[std::size_t(j)].liquidMoles = held[std::size_t(j)];
        }
        tower::dcol_write_history(unit, distillationStart().minutes / 60.0,
                                  uspec[DynScdsRefluxRatio], uspec[DynScdsCondDuty],
                                  uspec[DynScdsRebDuty],
                                  dynScdsHistoryProfile(scd, 1.0 / dt, std::move(start)));
    }

    // A condenser or reboiler vessel carries its holdup itself: the total condenser's reflux
    // (at the vessel's own rate, or through the reflux control loop) becomes its target, and the
    // vessel's content leaves with the top or bottom product of the step, out of which the draw
    // of its own rate is taken.
    {
        std::vector<float> top(200, 0.0f), bottom(200, 0.0f);
        if (sout && nsout > 0)
            std::copy(sout->comp[0], sout->comp[0] + 200, top.begin());
        for (int i = 0; i < c; ++i)
            bottom[std::size_t(i)] = float(scd.l(last, i) / dt);
        tower::refresh_distillate_link(false, first, top);
        tower::refresh_distillate_link(true, first, bottom);
    }
    // A partial condenser vessel keeps the condenser's duty as its target: the vapour product
    // and the reflux follow from the duty, the drum keeps its liquid by its holdup draw.
    const bool drum = Var_Cond_Holdup && !scd.totc;
    if (drum && uspec[DynScdsCondDutyGiven] == 0.0f) {
        tower::stopTower(DynScdsNotSolved,
                         "a partial condenser vessel takes the condenser's duty as its target.",
                         unit);
        return;
    }
    // The condenser's holdup figure, which it fills to during the flash model's start-up.
    const double condFigure = GetStartCondHoldup(scd);
    SetHoldupDrawSpecs(scd, dt, first, Var_Cond_Holdup && !drum, rebVessel);
    if (dcinit->flashModel() != 0) {
        const bool flashStartup =
            dcinit->startMode() == 1 &&
            double(dcinit->floatAt(tower::StartupTime)) * 60.0 >= system_time - 1e-4;
        dcolm_flash_step(scd, unit, dt, held, heldVapour, first, flashStartup ? condFigure : -1.0);
        // A start-up from a charge that ends within this step leaves the reboiler the holdup it
        // has reached, unless a reboiler vessel keeps a holdup of its own.
        const double startupEnd = double(dcinit->floatAt(tower::StartupTime)) * 60.0;
        double chargeTotal = 0.0;
        for (int i = 0; i < nc; ++i)
            chargeTotal += std::max(0.0f, dcinit->charge(i));
        if (flashStartup && uspec[0] >= 0.0f && Esc_Calc == 0 && scd.rb && !rebVessel &&
            chargeTotal > 1e-10 && startupEnd < system_time + system_time_step)
            column::SaveReblHoldupFigure(n, uspec[DynScdsRebHoldup], uspec[DynScdsRebHoldup + 2],
                                         uspec[DynScdsRebHoldup + 1]);
        return;
    }

    // The column's walls take their heat from the fluid the stages start the step with.
    std::vector<double> fromAmbient(std::size_t(n), 0.0);
    if (metal_on)
        dynScdsWallHeat(scd, unit, dt, first, held, fromAmbient);

    // The holdups as feeds, the holdups that stay as liquid draws of their amounts (at the
    // stage's flows of the step's start); a stage with a liquid draw of the user's draws both at
    // once, the user's part by its own rate, ratio or mass. With vapour spaces the vapour held
    // likewise as vapour feeds and vapour draws.
    std::vector<double> stays(std::size_t(n), 0.0), staysVapour(std::size_t(n), 0.0);
    for (int j = 0; j < n; ++j)
        // The drum keeps the liquid it started the step with.
        stays[std::size_t(j)] = j == 0 && drum ? held[0] : std::max(GetMoleHoldup(scd, j), 0.0);
    if (vapourSpaces)
        colm_vapor_mole_holdups(scd, dt, staysVapour);
    for (int j = 0; j < n; ++j) {
        if (held[std::size_t(j)] > 0 && scd.tfl[std::size_t(j)] > 0)
            dynScdsHoldupFeed(scd, j, held[std::size_t(j)], false);
        if (heldVapour[std::size_t(j)] > 0 && scd.tfv[std::size_t(j)] > 0)
            dynScdsHoldupFeed(scd, j, heldVapour[std::size_t(j)], true);
    }
    const std::size_t nrside = scd.draws.size();
    std::vector<int> delayed;
    if (!dynScdsDeadTime(scd, unit, dt, nrside, stays, delayed))
        return;
    // The delay draws that carry the user's draws of their trays follow those draws: a mass
    // draw's moles as the tray's liquid moves.
    const auto carryUserDraws = [delayed, nrside, stays](SCDS_WK& x) {
        bool moved = false;
        for (int j = 0; j < x.nstage; ++j) {
            const int user = dynScdsUserDraw(x, nrside, j, 1);
            if (delayed[std::size_t(j)] < 0 || user < 0)
                continue;
            Draw& d = x.draws[std::size_t(delayed[std::size_t(j)])];
            const double was = d.held, ratio = d.target;
            dynScdsDelayedUserPart(x, x.draws[std::size_t(user)], j, stays[std::size_t(j)], d);
            moved = moved || std::fabs(d.held - was) > 1e-9 * std::max(std::fabs(was), 1e-10) ||
                    d.target != ratio;
        }
        return moved;
    };
    // The user's draws that take a stage's holdup beside their own part.
    std::vector<int> merged;
    for (int j = 0; j < n; ++j) {
        const double stay = stays[std::size_t(j)];
        // A delayed tray's holdup stays out of what its delay draw takes.
        if (!(stay > 0) || delayed[std::size_t(j)] >= 0)
            continue;
        // A draw from the condenser's decanter takes its share of the reflux, not the holdup.
        const int k = j == 0 && scd.decanterDraw ? -1 : dynScdsUserDraw(scd, nrside, j, 1);
        if (k >= 0) {
            dynScdsKeepBeside(scd.draws[std::size_t(k)], stay);
            merged.push_back(k);
            continue;
        }
        dynScdsHeldDraw(scd, j, 1, stay);
    }
    for (int j = 0; j < n; ++j) {
        const double stay = staysVapour[std::size_t(j)];
        if (!(stay > 1e-15)) {
            staysVapour[std::size_t(j)] = 0.0;
            continue;
        }
        const int k = dynScdsUserDraw(scd, nrside, j, 2);
        if (k >= 0) {
            dynScdsKeepBeside(scd.draws[std::size_t(k)], stay);
            merged.push_back(k);
            continue;
        }
        dynScdsHeldDraw(scd, j, 2, stay);
    }

    // A step without a solution would carry a wrong column into the next one: the previous
    // step's state is put back then. The kinetic reactions form their rates over the step.
    const std::vector<float> before(uspec, uspec + 251);
    const SOUTPUTS outlets = *sout;
    const std::string keptProfile = tower::unitFileBytes(unit, "P");
    scd.volumeScale = dt;
    // With the top-pressure option set a condenser vessel floats the column's pressure: the
    // whole profile moves until a total condenser removes the duty given, or until a partial
    // condenser's vapour product of the step is what the flow scaler downstream takes.
    const double setpoint = uspec[DynScdsCondDutyGiven];
    const double demand = drum ? tower::top_vapour_demand() * dt : 0.0;
    const bool floated = Var_Cond_Holdup && dcinit->topPressureOption() != 0 &&
                         (drum ? demand > ftol : setpoint != 0.0);
    if (floated)
        Dyna_Top_Pressure(scd, dt, drum, setpoint, demand);
    // The target adjustment varies the condenser's or the reboiler's target or a side draw's
    // until the goal is met at the step's end; a goal that is a flow holds for the rate. A
    // condenser vessel's target is its reflux. While the top pressure floats it meets the
    // condenser's duty and the targets stay as they are.
    const float goal = uspec[DynScdsAdjustGoal];
    const int goalKind = int(uspec[DynScdsAdjustGoalKind]);
    const bool adjusted = uspec[DynScdsAdjustedTarget] >= 0.999f && !floated;
    if (floated && uspec[DynScdsAdjustedTarget] >= 0.999f)
        DLL_dspmsg("\n Column %d: the top pressure floats to the condenser's duty; the target "
                   "adjustment is not used.\n",
                   int(unit));
    if (adjusted && goalKind >= 2 && goalKind <= 7)
        uspec[DynScdsAdjustGoal] = float(goal * dt);
    // The condenser's target value (unit parameter 11) before the step's solves.
    const float cond_spec_val = uspec[11];
    const auto solveStep = [&]() {
        bool solved = false;
        for (int pass = 0; pass < 8; ++pass) {
            solved = (adjusted ? Scds_Solve(scd) : Scds_Solve_Once(scd)) == 1 && Esc_Calc == 0;
            // A mass draw from a delayed tray takes its mass in moles of the tray's liquid at
            // the step's end.
            if (!solved || !carryUserDraws(scd))
                break;
        }
        return solved;
    };
    const SCDS_WK stepStart = scd;
    // A first solve that another follows ends alone on a diverging error, a singular block or a
    // stage that loses a phase.
    const bool retry = !stepStart.derivativesOfY && !stepStart.reacting();
    scd.retryFollows = retry;
    bool converged = solveStep();
    scd.retryFollows = false;
    // The Newton steps leave out how the K-values move with the phases' compositions; those of
    // an equation of state move strongly near the light ends' critical region, where a step
    // that so runs out of iterations is solved once more from its start with them.
    if (!converged && Esc_Calc == 0 && retry && uspec[0] >= 0.0f) {
        scd = stepStart;
        scd.retryFollows = false;
        scd.derivativesOfX = scd.derivativesOfY = true;
        converged = solveStep();
    }
    uspec[DynScdsAdjustGoal] = goal;
    // (The reflux a condenser vessel takes is no target of the user's.)
    if (Var_Cond_Holdup && !drum)
        uspec[11] = cond_spec_val;
    scd.volumeScale = 1.0;
    if (!converged) {
        std::copy(before.begin(), before.end(), uspec);
        *sout = outlets;
        tower::putUnitFileBytes(unit, "P", keptProfile);
        char text[160];
        std::snprintf(text, sizeof text,
                      "the time step from %.4f min is not solved; the run stops.",
                      double(system_time));
        tower::stopTower(DynScdsNotSolved, text, unit);
        return;
    }

    // What each delayed tray let go: its delay draw less the liquid it holds, and the residual
    // it passed straight on.
    std::vector<double> letGo(std::size_t(n), 1.0), ring(std::size_t(n), 0.0);
    for (int j = 0; j < n; ++j) {
        if (delayed[std::size_t(j)] < 0)
            continue;
        const double L = scd.tfl[std::size_t(j)], drawn = tower::DelayedRatio * L;
        stays[std::size_t(j)] = std::min(stays[std::size_t(j)], drawn);
        ring[std::size_t(j)] = drawn - stays[std::size_t(j)];
        letGo[std::size_t(j)] =
            L > 0 ? std::max(ring[std::size_t(j)] / tower::DelayedShare / L, 1.0) : 1.0;
    }
    // The vessels keep what their draws leave of the step's top and bottom product.
    double topShare = 1, bottomShare = 1;
    short warning = 0;
    if (drum && !(stays[0] >= 1e-15)) {
        DLL_dspmsg("\n Column %d: the condenser runs dry; the run stops.\n", int(unit));
        warning = tower::CondenserDry;
        Esc_Calc = 1;
    } else if (drum && uspec[DynScdsFirstCondHoldup] > 0 &&
               0.05 * uspec[DynScdsFirstCondHoldup] > stays[0]) {
        DLL_dspmsg("\n Column %d: the condenser holds less than 5 %% of its first holdup.\n",
                   int(unit));
        warning = tower::CondenserLow;
    } else if (Var_Cond_Holdup && !drum) {
        std::vector<float> x = dynScdsLiquid(scd, 0);
        const tower::VesselStep v = tower::vesselAfterStep(
            unit, false, scd.tfv[0], tower::GetDistillateRate(x, scd.t[0], scd.p[0]), dt,
            uspec[DynScdsFirstCondHoldup]);
        stays[0] = v.held;
        topShare = v.share;
        warning = v.warning;
    }
    if (rebVessel) {
        std::vector<float> x = dynScdsLiquid(scd, last);
        const tower::VesselStep v = tower::vesselAfterStep(
            unit, true, scd.tfl[std::size_t(last)],
            tower::GetBottomsRate(x, scd.t[std::size_t(last)], scd.p[std::size_t(last)]), dt,
            uspec[DynScdsFirstRebHoldup]);
        stays[std::size_t(last)] = v.held;
        bottomShare = v.share;
        warning = v.warning != 0 ? v.warning : warning;
    }

    // Results as rates: the profile, the outlets, the duties of the step over its length (the
    // holdups' enthalpies in the balances), the reflux.
    const SCDS_WK atEnd = scd;
    dynScdsScale(scd, 1.0 / dt);
    // The adjusted target as the user's rate (or ratio, or the fraction of the feed).
    const int varied = int(uspec[DynScdsAdjustedTarget]);
    if (adjusted && varied == 1 && !(Var_Cond_Holdup && !drum))
        uspec[11] = float(scd.xcspe);
    else if (adjusted && varied == 2)
        uspec[14] = float(scd.xbspe);
    for (const Draw& d : scd.draws)
        if (adjusted && varied >= 3 && d.valueParam == 17 + 2 * (varied - 3))
            uspec[d.valueParam] = float(d.target / d.valueFactor);
    uspec[0] = 0.0f;
    bool balanced = true; // (the outlets leave the holdups out; the solve closes the balances)
    colm_writeback(scd, balanced);
    // A condenser with a decanter gives its duty from the liquids it passes on: the liquid its
    // holdup keeps leaves it too.
    if (scd.ndec && stays[0] > 0) {
        std::vector<float> x = dynScdsLiquid(scd, 0);
        uspec[DynScdsCondDuty] +=
            float(stays[0] / dt * tower::col_enthalpy(x, scd.t[0], scd.p[0], 0));
        if (uspec[0] == float(tower::CondenserNeedsHeat) && uspec[DynScdsCondDuty] <= 0.0f)
            uspec[0] = 0.0f;
    }
    // A user's draw that carried a holdup too: its outlet is the user's part.
    for (int k : merged) {
        // (The outlets: top and bottom product, the decanter's product, the side draws.)
        const int slot = 2 + (scd.ndec ? 1 : 0) + k;
        if (slot >= nsout)
            continue;
        const Draw& d = scd.draws[std::size_t(k)];
        const double all = dynScdsDrawAmount(scd, d), own = all - d.held;
        tower::scaleOutlet(slot, all > 0 ? std::max(own, 0.0) / all : 0.0);
    }
    // The user's draw from a delayed tray: its part of the tray's delay draw.
    for (int j = 0; j < n; ++j) {
        const int user = dynScdsUserDraw(scd, nrside, j, 1);
        const int slot = 2 + (scd.ndec ? 1 : 0) + user;
        if (delayed[std::size_t(j)] < 0 || user < 0 || slot >= nsout)
            continue;
        const Draw& d = scd.draws[std::size_t(delayed[std::size_t(j)])];
        const double all = dynScdsDrawAmount(scd, d),
                     own = all - tower::DelayedRatio * scd.tfl[std::size_t(j)];
        tower::scaleOutlet(slot, all > 0 ? std::max(own, 0.0) / all : 0.0);
    }
    tower::scaleOutlet(0, topShare);
    tower::scaleOutlet(1, bottomShare);
    if (warning != 0)
        uspec[0] = float(warning);

    std::vector<dcolm::StageHoldup> lines;
    if (!SaveDynaColmState(atEnd, unit, stays, staysVapour, fromAmbient, lines))
        return;
    // The liquid each delayed tray let go goes into its ring (the stage below gets its share of
    // it); the profile shows all of it.
    for (int j = 0; j < n; ++j) {
        const double L = atEnd.tfl[std::size_t(j)];
        if (delayed[std::size_t(j)] < 0 || !(L > 0))
            continue;
        const double f = ring[std::size_t(j)] / tower::DelayedShare / L;
        std::vector<float> fl(std::size_t(c), 0.0f);
        std::vector<float> fv(scd.fv.begin() + j * c, scd.fv.begin() + (j + 1) * c);
        for (int i = 0; i < c; ++i)
            fl[std::size_t(i)] = float(scd.l(j, i) * f);
        if (WriteTrayDeadTimeFile(unit, short(j),
                                  make_tray_slot(fv.data(), fl.data(), scd.t[std::size_t(j)],
                                                 scd.p[std::size_t(j)], 1.0)) != 0) {
            tower::stopTower(DynScdsNotSolved, "a tray's dead-time ring cannot be written.", unit);
            return;
        }
        for (int i = 0; i < c; ++i)
            scd.l(j, i) *= letGo[std::size_t(j)];
        scd.tfl[std::size_t(j)] *= letGo[std::size_t(j)];
    }
    if (dead_time_on)
        write_dead_time_positions(unit);
    // A vessel's product in the profile is what is drawn of it.
    std::vector<double> vapourShare(std::size_t(n), 1.0);
    vapourShare[0] = topShare;
    letGo[std::size_t(last)] = bottomShare;
    if ((dead_time_on || Var_Cond_Holdup || rebVessel) &&
        !tower::scaleProfileFlows(unit, n, c, letGo, vapourShare)) {
        tower::stopTower(DynScdsNotSolved,
                         "the tray profile cannot be rewritten with the flows the stages let go; "
                         "the run stops.",
                         unit);
        return;
    }

    dynScdsFinish(scd, unit, dt, lines, held, first);
}

} // namespace

DistillationStart& distillationStart()
{
    static DistillationStart start;
    return start;
}

} // namespace tav::scds

void Dyna_Scdist(short extractor)
{
    using namespace tav::scds;
    const short unit = short(uspec[1]);
    const short savedIn = nsin, savedOut = nsout;
    if (extractor != 0) {
        tav::tower::stopTower(DynScdsNotSolved,
                              "the extractor in a dynamic run is not available in this build.",
                              unit);
        return;
    }
    DistillationStart& start = distillationStart();
    if (Dynamics != 3)
        start = {};
    // Time zero, or the first step of a recipe's distillation, starts the column's history.
    const bool restart = system_time < 1e-10f || start.flag;
    if (restart && IResetInitialState == 0) {
        uspec[DynScdsRigorous] = 0.0f;
        uspec[DynScdsStepCounter] = 0.0f;
    }
    if (!tav::tower::dcol_has_material(unit, false)) {
        tav::tower::emptyColumn(DynScdsCondDuty, DynScdsRebDuty);
        return;
    }
    if (restart && !DynaNoRecord)
        Remove_DCOLM_FileHandle(unit, DcolmHistory);
    dcolm_alloc_records();
    if (tav::column::dcolm_read_init(unit)) {
        const double dt = system_time_step / 60.0;
        if (!(dt > 0))
            tav::tower::stopTower(DynScdsNotSolved, "the dynamic run has no time step.", unit);
        else {
            // Tray holdups that follow the tray hydraulics need the column's tray data.
            dynScdsHydraulicStep = dcinit->holdupSource() == 2 ? dt : 0.0;
            if (dynScdsHydraulicStep > 0)
                Load_Tray_Size_Data(unit);
            dynScdsStep(unit, dt);
            if (dynScdsHydraulicStep > 0)
                Free_Tray_Size_Data(unit);
            dynScdsHydraulicStep = 0.0;
            tav::dynamicTrayStages = {};
        }
    }
    dcolm_free_records();
    nsin = savedIn;
    nsout = savedOut;
}
