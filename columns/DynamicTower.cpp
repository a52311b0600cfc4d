// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The distillation tower in a dynamic run: each time step is a quasi-steady inside-out solution
/// with every flow, duty and amount per time step, the liquid held on each stage at the step's
/// start fed to that stage and the liquid that stays drawn from it again. The column's state
/// between steps lives in its files: the tray profile "P" (rates) and the stage holdups "AH".
#include "columns/DynamicTower.h"

#include "columns/ColumnWork.h"
#include "columns/DynamicColumn.h"
#include "columns/DynamicColumnState.h"
#include "columns/DynamicPressure.h"
#include "columns/DynamicStageSweeps.h"
#include "columns/RefluxControl.h"
#include "columns/StageMetal.h"
#include "columns/TowerWork.h"
#include "columns/TrayDeadTime.h"
#include "engine/ColumnMetal.h"
#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/batch/DcolmHistory.h"
#include "services/batch/VesselGeometry.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace tav::tower {

namespace {

constexpr short ProfileMissing = 812;
constexpr short StepNotSolved = 1868;
constexpr int MaxStepCount = 5000;
/// Unit parameters of the distillation tower in a dynamic run.
constexpr int Established = 195, TopPressure = 59;

/// Unit parameters of the tower in a dynamic run that differ between the distillation tower and
/// the crude tower.
struct Places
{
    int stepCounter, refluxRatio, condDutySpec, rebDutySpec, condHoldup, rebHoldup,
        initialCondHoldup, initialRebHoldup, condDuty, rebDuty, condLevel, rebLevel;
};
constexpr Places TowerPlaces {147, 110, 145, 146, 133, 137, 148, 149, 40, 41, 136, 140};
constexpr Places CrudePlaces {196, 180, 183, 184, 168, 172, 176, 177, 4, 5, 171, 175};
/// The places of the tower being stepped.
Places at = TowerPlaces;

/// The duty given to the condenser (which 0) or the reboiler (which 1) of the tower being
/// stepped [Btu/h]; 0 when the column has none.
double DColomGetSpecifiedQ(const TOWR_WK& w, short which)
{
    const Places& places = w.crude_sim ? CrudePlaces : TowerPlaces;
    if (which == 0)
        return w.cond ? uspec[places.condDutySpec] : 0.0;
    return w.rb ? uspec[places.rebDutySpec] : 0.0;
}

bool member(int mode, std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

} // namespace

/// Stops the tower with the status and a text on the message window.
void stopTower(short status, const std::string& text, int unit)
{
    DLL_dspmsg("\n Tower %d: %s\n", unit, text.c_str());
    uspec[0] = -float(status);
    Esc_Calc = 1;
}

/// True when the feed of the column in this step and the initial charge of its initial-state
/// record (read without creating any file) together exceed 1e-20 lbmol.
bool dcol_has_material(short unit, bool crude)
{
    double total = 0;
    if (crude) {
        // The crude tower's inlets are its feeds (their stages are in its input record).
        for (int k = 0; k < nsin; ++k)
            total += std::max(0.0f, sinp->flow[k]);
    } else {
        int slot = 0;
        for (int k = 3; k <= 7 && slot < nsin; ++k)
            if (int(uspec[k]) > 0)
                total += std::max(0.0f, sinp->flow[slot++]);
    }
    DCOLM_INIT init {};
    const int fd = KVDIRopen(unit, "INIT", tav::OpenReadOnly, 0);
    if (fd >= 0) {
        if (tav::fileReadAt(fd, init.bytes, sizeof init.bytes, 0) ==
            std::int64_t(sizeof init.bytes))
            for (int i = 0; i < nc; ++i)
                total += std::max(0.0f, init.charge(i));
        tav::fileClose(fd);
    }
    return total > 1e-20;
}

/// An empty column: every outlet carries 1e-15 lbmol/h and the duties are 0.
void emptyColumn(int condDuty, int rebDuty)
{
    for (int k = 0; k < nsout && sout; ++k) {
        const double f = sout->flow[k] > 0 ? 1e-15 / sout->flow[k] : 0.0;
        for (int i = 0; i < 200; ++i)
            sout->comp[k][i] = f > 0 ? float(sout->comp[k][i] * f) : 0.0f;
        if (!(f > 0) && nc > 0)
            for (int i = 0; i < nc; ++i)
                sout->comp[k][i] = float(1e-15 / nc);
        sout->enth[k] = float(sout->enth[k] * f);
        sout->flow[k] = 1e-15f;
    }
    uspec[condDuty] = uspec[rebDuty] = 0.0f;
    uspec[0] = 0.0f;
}

namespace {

/// Every flow, duty and amount of the steady set-up in w (of the distillation or the crude
/// tower) per time step `dt`.
void setupPerTimeStep(TOWR_WK& w, double dt, bool crude)
{
    for (Feed& f : w.feeds) {
        f.fd_flow *= dt;
        for (double& c : f.fd_comp)
            c *= dt;
    }
    w.tfmol *= dt;
    for (double& c : w.feed_comp_tot)
        c *= dt;
    w.xtot *= dt;
    w.tbpsd *= dt;
    for (Heater& h : w.heaters)
        h.hc_duty *= dt;
    w.fdist *= dt;
    w.freflx *= dt;
    w.fwtdec *= dt;
    for (double& r : w.dec_rate)
        r *= dt;
    uspec[at.condDutySpec] = uspec[at.rebDutySpec] = 0.0f;
    for (Target& t : w.targets) {
        if (t.sp_type == 1) {
            if (t.sp_mode == 2)
                uspec[at.condDutySpec] = float(t.sp_val1);
            if (member(t.sp_mode, {2, 4, 5, 10, 11, 18, 19}))
                t.sp_val1 *= dt;
        } else if (t.sp_type == 2) {
            if (t.sp_mode == 2)
                uspec[at.rebDutySpec] = float(t.sp_val1);
            if (member(t.sp_mode, {2, 4, 5, 10, 11}) || (crude && member(t.sp_mode, {18, 19})))
                t.sp_val1 *= dt;
        } else if (t.sp_type == 3) {
            if (member(t.sp_mode, {2, 3, 5, 6}))
                t.sp_val1 *= dt;
        } else if (t.sp_type == 5) {
            if (member(t.sp_mode, {2, 3, 5, 6, 8, 9}))
                t.sp_val1 *= dt;
        } else if (t.sp_type == 6) {
            if (member(t.sp_mode, {2, 3, 4, 5}))
                t.sp_val1 *= dt;
        } else if (t.sp_type == 7) {
            if (member(t.sp_mode, {1, 2, 4, 6, 7}))
                t.sp_val1 *= dt;
        }
    }
    // The crude tower's pumparounds (their rate, the first target of kinds 2 to 5 and the duty)
    // and side strippers (their liquid, vapour and reboiler duty, their target's amount).
    for (Pumparound& p : w.pumps) {
        p.pa_rate *= dt;
        p.pa_duty *= dt;
        if (member(p.pa_spmode1, {2, 3, 4, 5}))
            p.pa_spval1 *= dt;
        if (p.pa_spmode2 == 1)
            p.pa_spval2 *= dt;
    }
    for (Stripper& st : w.strippers) {
        st.st_liq *= dt;
        st.st_vap *= dt;
        st.reb_duty *= dt;
        if (member(st.st_spmode, {1, 2, 4, 6, 7}))
            st.st_spval *= dt;
    }
    for (SideDraw& d : w.draws) {
        d.sd_rate *= dt;
        if (member(d.sd_spmode, {2, 3, 5, 6}))
            d.sd_spval *= dt;
    }
    if (w.tolout <= 0.0 || (!crude && w.tolout > 0.005))
        w.tolout = 0.00005;
}

/// The set-up of the distillation tower's step: its steady set-up with every flow, duty and
/// amount per time step.
bool dyna_towr_setup(TOWR_WK& w, double dt, std::string& why)
{
    if (!towr_setup_distillation(w, why))
        return false;
    setupPerTimeStep(w, dt, false);
    return true;
}

/// The set-up of the crude tower's step, likewise from the crude tower's steady set-up.
bool dyna_crude_setup(TOWR_WK& w, double dt, std::string& why)
{
    if (!crude_towr_setup(w, why))
        return false;
    setupPerTimeStep(w, dt, true);
    return true;
}

/// Liquid fractions of stage j of the profile, as the engine's float array.
std::vector<float> liquidOf(const TOWR_WK& w, int j)
{
    std::vector<float> x(200, 0.0f);
    const double L = w.tfl[std::size_t(j)];
    for (int i = 0; i < w.nc; ++i)
        x[std::size_t(i)] = L > 0 ? float(w.at(w.fl, j, i) / L) : 0.0f;
    return x;
}

/// Moles, volume [ft3] and mass [lb] of a holdup of M lbmol of the liquid of stage j.
void holdupForms(const TOWR_WK& w, int j, double M, double& vol, double& mass)
{
    std::vector<float> x = liquidOf(w, j);
    float rho = 0;
    ldense(x.data(), liquidTemperature(w, j), w.p[std::size_t(j)], &rho);
    const double mw = mweight(x.data());
    mass = mw * M;
    vol = rho > 0 ? mass / rho : 0.0;
}

/// The time step [h] while the tray holdups follow the tray hydraulics, 0 otherwise.
double hydraulicStep = 0.0;

/// The stage arrays the tray hydraulics read, from the profile of w (amounts per step).
void shareStages(const TOWR_WK& w)
{
    shareTrayStages(w.t, w.p, w.fl, w.fv, w.nstage, short(w.unitId), hydraulicStep);
}

/// The holdup that stays on stage j at its present liquid, from the stage holdup table; with
/// hydraulic tray holdups a tray (not the condenser, not the reboiler) holds what its tray
/// hydraulics give at its present flows, or with `held` >= 0 at the outflow that drains what it
/// holds beyond that in one step.
double tray_holdup_moles(const TOWR_WK& w, int j, double held = -1.0)
{
    const bool vessel = (j == 0 && w.cond) || (j == w.mainBottom() && w.rb);
    if (hydraulicStep > 0 && !vessel && j < w.mainStages) {
        shareStages(w);
        if (const double H = hydraulicTrayHoldup(short(j), held); H > 0)
            return H;
    }
    if (!bhold || !(bhold->h[j] > 0) || !(w.tfl[std::size_t(j)] > 0))
        return 0.0;
    batch::HoldupFlags flags;
    flags.cond = w.cond;
    flags.rb = w.rb;
    flags.mainStages = w.mainStages;
    flags.Var_Holdup = hydraulicStep > 0;
    std::vector<float> x = liquidOf(w, j), out(200, 0.0f);
    Get_Comp_Holdup(x.data(), liquidTemperature(w, j), w.p[std::size_t(j)], bhold->h[j],
                    Get_IUHold(short(j), flags), out.data());
    return std::accumulate(out.begin(), out.begin() + w.nc, 0.0);
}

/// The liquid [lbmol] the condenser keeps by its holdup figure at its present liquid: what it
/// fills to in the flash model's start-up. 0 without a condenser or without liquid.
double condenser_holdup_moles(const TOWR_WK& w)
{
    return w.cond ? tray_holdup_moles(w, 0) : 0.0;
}

/// The vapour [lbmol] that stage j's vapour volume holds at the stage's vapour (amounts per step
/// `dt` of the profile in w) and its temperature and pressure; 0 without vapour holdups.
double stage_vapour_holdup(const TOWR_WK& w, int j, double dt)
{
    if (!dcinit || dcinit->Ivapor_holdup() == 0)
        return 0.0;
    std::vector<float> rates(200, 0.0f);
    for (int i = 0; i < w.nc; ++i)
        rates[std::size_t(i)] = float(w.at(w.fv, j, i) / dt);
    return vapourHeld(rates, w.t[std::size_t(j)], w.p[std::size_t(j)], vapourVolume(j, w.cond));
}

/// The vapour [lbmol] that each stage's vapour space holds at the stage's vapour of the profile in
/// w (amounts per step `dt`), into `heldVapour`.
void dcol_update_vapour_holdups(const TOWR_WK& w, double dt, std::vector<double>& heldVapour)
{
    for (int j = 0; j < w.nstage; ++j)
        heldVapour[std::size_t(j)] = stage_vapour_holdup(w, j, dt);
}

} // namespace

/// The stage holdups the previous step left ("AH"); empty when there are none.
std::vector<dcolm::StageHoldup> readHoldups(short unit, int nstage)
{
    short cached = 0, existed = 0;
    std::FILE* f = Get_DCOLM_FilePtr(unit, DcolmHoldups, &cached, &existed);
    std::vector<dcolm::StageHoldup> lines;
    if (!f)
        return lines;
    if (existed)
        lines = dcolm::readStageHoldups(f, nstage);
    if (cached == 0)
        tav::closeWrittenFile(f);
    return lines;
}

/// Writes the stage holdups the step leaves ("AH", the file cut to the lines written); false
/// when the file cannot be written.
bool writeHoldups(short unit, const std::vector<dcolm::StageHoldup>& lines)
{
    short cached = 0, existed = 0;
    std::FILE* f = Get_DCOLM_FilePtr(unit, DcolmHoldups, &cached, &existed);
    if (!f)
        return false;
    dcolm::writeStageHoldups(f, lines);
    const bool ok = std::fflush(f) == 0 && std::ferror(f) == 0 &&
                    tav::fileTruncate(tav::streamHandle(f), std::ftell(f)) == 0;
    if (cached == 0)
        tav::closeWrittenFile(f);
    return ok;
}

namespace {

/// The set-up's switch of the run-time chart.
constexpr int RuntimePlot = 10;

/// The end of the run's schedule [min].
double scheduleEnd()
{
    double end = 0;
    for (int k = 0; dyna_sch && k < dyna_sch->nentries && k < 20; ++k)
        end += dyna_sch->duration[k];
    return end;
}

double massOf(const float* comp)
{
    double m = 0;
    for (int i = 0; i < nc; ++i)
        m += double(comp[i]) * cmp[i]->mw;
    return m;
}

/// The group of history records of one recorded time.
std::vector<dcolm::HistoryRecord>
historyGroup(double hours, double rr, double qc, double qr, const HistoryProfile& s)
{
    const auto value = [](const std::vector<double>* v, int j) {
        return v && std::size_t(j) < v->size() ? (*v)[std::size_t(j)] : 0.0;
    };
    const auto outlet = [](dcolm::HistoryRecord& r, int slot) {
        r.comp.assign(std::size_t(nc), 0.0f);
        if (!sout || slot >= nsout)
            return 0.0;
        for (int i = 0; i < nc; ++i)
            r.comp[std::size_t(i)] = sout->comp[slot][i];
        return double(sout->flow[slot]);
    };
    std::vector<dcolm::HistoryRecord> group;
    dcolm::HistoryRecord top;
    top.time = float(hours);
    top.kind = dcolm::HistoryTop;
    top.x[0] = float(nc);
    top.x[1] = float(rr);
    top.x[2] = float(qc);
    double reflux = 0, refluxMass = 0;
    for (int i = 0; s.fl && i < nc; ++i) {
        const double l = value(s.fl, i) * s.scale;
        reflux += l;
        refluxMass += l * cmp[i]->mw;
    }
    top.x[3] = float(reflux);
    top.x[4] = float(refluxMass);
    top.x[5] = float(outlet(top, 0));
    top.x[6] = float(massOf(top.comp.data()));
    top.x[7] = float(value(s.t, 0));
    top.x[8] = float(value(s.p, 0));
    group.push_back(top);
    dcolm::HistoryRecord bottom;
    bottom.time = float(hours);
    bottom.kind = dcolm::HistoryBottom;
    bottom.x[0] = float(qr);
    bottom.x[1] = float(outlet(bottom, 1));
    bottom.x[2] = float(massOf(bottom.comp.data()));
    bottom.x[3] = float(value(s.t, s.bottom));
    bottom.x[4] = float(value(s.p, s.bottom));
    group.push_back(bottom);
    for (int k = 0; boper && k < 5; ++k) {
        const int stage = boper->histStage[k];
        if (stage < 1 || stage > s.nstage)
            continue;
        const bool vapour = boper->histPhase[k] != 0;
        dcolm::HistoryRecord r;
        r.time = float(hours);
        r.kind = dcolm::HistoryStage;
        r.stage = std::int16_t(stage);
        r.phase = vapour ? 1 : 0;
        r.comp.assign(std::size_t(nc), 0.0f);
        double total = 0;
        for (int i = 0; i < nc; ++i) {
            const double f = value(vapour ? s.fv : s.fl, (stage - 1) * nc + i) * s.scale;
            r.comp[std::size_t(i)] = float(f);
            total += f;
        }
        r.x[0] = float(total);
        r.x[1] = float(value(s.t, stage - 1));
        r.x[2] = float(value(s.p, stage - 1));
        r.x[3] = float(value(vapour ? s.hv : s.hl, stage - 1) * total);
        r.x[4] = vapour ? 1.0f : 0.0f;
        for (const dcolm::StageHoldup& h : s.holdups)
            if (h.stage == stage) {
                r.x[5] = float(h.liquidMoles);
                r.x[6] = float(h.liquidVolume);
                r.x[7] = float(h.liquidMass);
            }
        group.push_back(r);
    }
    return group;
}

} // namespace

void dcol_write_history(
    short unit, double hours, double rr, double qc, double qr, const HistoryProfile& state)
{
    if (DynaNoRecord)
        return;
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, DcolmHistory, &cached, &existed);
    if (fd < 0)
        return;
    const long n =
        tav::fileLength(fd) >= 0 ? long(tav::fileLength(fd) / dcolm::historyRecordSize(nc)) : 0;
    if (boper)
        boper->historyCount = std::int32_t(n);
    const std::vector<dcolm::HistoryRecord> group = historyGroup(hours, rr, qc, qr, state);
    long written = 0;
    for (const dcolm::HistoryRecord& rec : group) {
        if (!dcolm::putHistoryRecord(fd, n + written, rec, nc))
            break;
        ++written;
    }
    if (boper)
        boper->historyCount = std::int32_t(n + written);
    if (cached == 0)
        tav::fileClose(fd);
    // The run-time chart the set-up asks for follows the history: opened when the run reaches
    // it (nothing when it is open already), a point a recorded time, its request ended with
    // the schedule.
    if (dcinit && dcinit->shortAt(RuntimePlot) != 0) {
        if (Open_DD_Plot(unit) == 0)
            Write_DD_XY_Plot(unit, group);
        if (system_time + system_time_step > scheduleEnd() - 1e-4)
            Close_DD_Plot(unit);
    }
}

namespace {

/// The profile of the tower for its history; `scale` turns its flows into rates.
HistoryProfile historyProfile(const TOWR_WK& w, double scale, std::vector<dcolm::StageHoldup> held)
{
    HistoryProfile s;
    s.t = &w.t;
    s.p = &w.p;
    s.fl = &w.fl;
    s.fv = &w.fv;
    s.hl = &w.hl;
    s.hv = &w.hv;
    s.nstage = w.nstage;
    s.bottom = w.mainBottom();
    s.scale = scale;
    s.holdups = std::move(held);
    return s;
}

} // namespace

/// The bytes of a file of the unit; empty when it cannot be read.
std::string unitFileBytes(short unit, const char* kind)
{
    std::string bytes;
    if (std::FILE* f = KVDIRfopen(unit, kind, "rb")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            bytes.append(buf, n);
        tav::closeWrittenFile(f);
    }
    return bytes;
}

void putUnitFileBytes(short unit, const char* kind, const std::string& bytes)
{
    if (std::FILE* f = KVDIRfopen(unit, kind, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        tav::closeWrittenFile(f);
    }
}

namespace {

/// The mass [lb] of the vapour leaving the top stage in the step of w.
double topVapourMass(const TOWR_WK& w)
{
    std::vector<float> y(200, 0.0f);
    for (int i = 0; i < w.nc; ++i)
        y[std::size_t(i)] = float(w.at(w.fv, 0, i));
    return fmass(y.data());
}

/// A vessel draw [lbmol/h] from its mode and value at the liquid of stage j, at least 1e-10.
double vesselDraw(const TOWR_WK& w, int j, int modeField, int valueField)
{
    std::vector<float> x = liquidOf(w, j);
    return vesselDrawRate(x, liquidTemperature(w, j), w.p[std::size_t(j)], modeField, valueField);
}

/// A vessel draw taken from another unit, at the first step falling back on the column's own
/// top product (the bottom stage's liquid) of the profile it starts from.
void refreshDrawLink(const TOWR_WK& w, double dt, bool first, bool bottoms)
{
    std::vector<float> rates(200, 0.0f);
    if (bottoms) {
        for (int i = 0; i < w.nc; ++i)
            rates[std::size_t(i)] = float(w.at(w.fl, w.mainBottom(), i) / dt);
    } else if (sout && nsout > 0) {
        std::copy(sout->comp[0], sout->comp[0] + 200, rates.begin());
    }
    refresh_distillate_link(bottoms, first, rates);
}

/// At the first step, a condenser or reboiler vessel with an initial level holds the liquid
/// of its geometry below that level: its stage holdup figure (by the stage's holdup unit) is set
/// from it.
void vesselStartHoldup(const TOWR_WK& w, int j, bool reboiler)
{
    if (!bhold)
        return;
    batch::HoldupFlags flags;
    flags.cond = w.cond;
    flags.rb = w.rb;
    flags.mainStages = w.mainStages;
    std::vector<float> x = liquidOf(w, j);
    const double figure = vesselStartFigure(reboiler, x, liquidTemperature(w, j),
                                            w.p[std::size_t(j)], Get_IUHold(short(j), flags));
    if (figure >= 0)
        bhold->h[j] = float(figure);
}

} // namespace

bool historyDue(int count)
{
    const int every = std::max<int>(1, dcinit->historyInterval());
    return count % every == 0 || system_time + system_time_step > scheduleEnd() - 1e-4;
}

void saveOperation(short unit, double dt, double qc, double qr)
{
    // The operation record: the step's start and length [h], the heats of the run and of the
    // step [Btu]; the set-up record carries the reflux loop's state into the next step.
    boper->elapsed = float(system_time / 60.0);
    boper->lastStep = float(dt);
    boper->lastCondQ = float(qc * dt);
    boper->lastRebQ = float(qr * dt);
    boper->condHeat += boper->lastCondQ;
    boper->rebHeat += boper->lastRebQ;
    if (DynaNoRecord)
        return;
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, DcolmOperation, &cached, &existed);
    if (fd >= 0) {
        if (tav::fileWriteAt(fd, boper, sizeof *boper, 0) != std::int64_t(sizeof *boper))
            DLL_dspmsg("\n Tower %d: its operation record cannot be written.\n", int(unit));
        if (cached == 0)
            tav::fileClose(fd);
    }
    column::dcolm_write_init(unit);
}

namespace {

/// The state a step leaves for the next: the stages' holdups (lines) in the holdup file "AH"
/// (unless the run records nothing) and the condenser's and reboiler's holdups (moles, mass,
/// volume) as unit parameters. False (the run stopped) when the file cannot be written.
bool dcol_save_step_state(short unit,
                          const TOWR_WK& w,
                          const std::vector<dcolm::StageHoldup>& lines)
{
    if (!DynaNoRecord && !writeHoldups(unit, lines)) {
        // The next step would start from holdups that are not this step's.
        stopTower(StepNotSolved, "the stage holdup file cannot be written; the run stops.", unit);
        return false;
    }
    const dcolm::StageHoldup& top = lines.front();
    const dcolm::StageHoldup& bottom = lines[std::size_t(w.mainBottom())];
    uspec[at.condHoldup] = float(top.liquidMoles);
    uspec[at.condHoldup + 1] = float(top.liquidMass);
    uspec[at.condHoldup + 2] = float(top.liquidVolume);
    uspec[at.rebHoldup] = float(bottom.liquidMoles);
    uspec[at.rebHoldup + 1] = float(bottom.liquidMass);
    uspec[at.rebHoldup + 2] = float(bottom.liquidVolume);
    return true;
}

/// The end of a step: results stored as rates (the top and bottom outlets scaled by the vessels'
/// shares), the holdups written, the unit's holdup, counter, reflux and pressure parameters and
/// the history.
void finishStep(short unit,
                double dt,
                bool crude,
                const TOWR_WK& w,
                TOWR_WK& r,
                const std::vector<dcolm::StageHoldup>& lines,
                const std::vector<double>& held,
                bool first,
                double topShare,
                double bottomShare,
                short warning)
{
    towr_store_results(r, true);
    scaleOutlet(0, topShare);
    scaleOutlet(1, bottomShare);
    uspec[at.condDuty] = float(r.qcond);
    uspec[at.rebDuty] = float(r.rebl_q);
    if (crude) {
        // The crude tower's heater and pumparound results as rates.
        for (std::size_t k = 0; k < r.heaters.size() && k < 9; ++k)
            uspec[6 + k] = float(uspec[6 + k] / dt);
        for (std::size_t k = 0; k < r.pumps.size() && k < 10; ++k) {
            uspec[16 + k] = float(r.pumps[k].pa_duty);
            uspec[36 + k] = float(r.pumps[k].pa_rate);
        }
    }
    uspec[0] = float(warning != 0 ? warning : w.status);
    if (!dcol_save_step_state(unit, w, lines))
        return;
    const dcolm::StageHoldup& top = lines.front();
    const dcolm::StageHoldup& bottom = lines[std::size_t(w.mainBottom())];
    if (first) {
        uspec[at.initialCondHoldup] = float(held[0]);
        uspec[at.initialRebHoldup] = float(held[std::size_t(w.mainBottom())]);
    }
    // The levels of the condenser and reboiler vessels whose geometry is given.
    if (w.cond) {
        const Vessel v = vesselOf(false);
        if (v.given)
            uspec[at.condLevel] = float(levelOf(v, top.liquidVolume));
    }
    if (w.rb) {
        const Vessel v = vesselOf(true);
        if (v.given)
            uspec[at.rebLevel] = float(levelOf(v, bottom.liquidVolume));
    }
    uspec[at.stepCounter] = float(std::min(int(uspec[at.stepCounter]) + 1, MaxStepCount));
    uspec[Established] = 1.0f;
    uspec[at.refluxRatio] = r.tfv[0] > 0 ? float(r.tfl[0] / r.tfv[0]) : 0.0f;
    if (w.totc) {
        const double D = topShare * r.cond_fac * r.tfl[0];
        uspec[at.refluxRatio] = D > 0 ? float(r.tfl[0] / D) : 0.0f;
    }
    uspec[TopPressure] = float(w.p[0]);
    // History at the record interval of the set-up and at the schedule's last step.
    const double reached = system_time + system_time_step;
    if (historyDue(int(uspec[at.stepCounter])))
        dcol_write_history(unit, reached / 60.0, uspec[at.refluxRatio], r.qcond, r.rebl_q,
                           historyProfile(r, 1.0, lines));
    saveOperation(unit, dt, r.qcond, r.rebl_q);
}

/// Molar enthalpies of the stage liquids and vapours of the profile.
void profileEnthalpies(TOWR_WK& w)
{
    for (int j = 0; j < w.nstage; ++j) {
        std::vector<float> x = liquidOf(w, j), y(200, 0.0f);
        const double V = w.tfv[std::size_t(j)];
        for (int i = 0; i < w.nc; ++i)
            y[std::size_t(i)] = V > 0 ? float(w.at(w.fv, j, i) / V) : 0.0f;
        w.hl[std::size_t(j)] = col_enthalpy(x, liquidTemperature(w, j), w.p[std::size_t(j)], 0);
        w.hv[std::size_t(j)] =
            V > 0 ? col_enthalpy(y, w.t[std::size_t(j)], w.p[std::size_t(j)], 1) : 0.0;
    }
}

/// The liquid that left each delayed tray of the tower one dead time ago.
bool towerDelayedLiquids(short unit,
                         const TOWR_WK& w,
                         double dt,
                         std::vector<std::vector<double>>& amounts,
                         std::vector<float>& hL)
{
    return delayedLiquids(unit, w.cond, w.mainBottom(), w.nc, w.fl, w.fv, w.t, w.p, dt, amounts,
                          hL);
}

/// The tower's stages for the start-up and flash models (amounts per step); the holdup targets
/// of `probe`, which takes the model's profile for them. `sections`: with the side heaters,
/// strippers and pumparounds (the flash model).
StageColumn stagesOf(short unit, const TOWR_WK& w, TOWR_WK& probe, bool sections = false)
{
    const int n = w.nstage, c = w.nc;
    StageColumn s;
    s.unit = unit;
    s.nstage = n;
    s.nc = c;
    s.bottom = w.mainBottom();
    s.mainStages = w.mainStages;
    s.cond = w.cond;
    s.rb = w.rb;
    s.totc = w.totc;
    copyStageProfile(w, s);
    s.hl = w.hl;
    s.hv = w.hv;
    s.feedComp.assign(std::size_t(n * c), 0.0);
    s.feedH.assign(std::size_t(n), 0.0);
    for (const Feed& fd : w.feeds) {
        if (fd.fd_stage < 1 || fd.fd_stage > n)
            continue;
        for (int i = 0; i < c; ++i)
            s.at(s.feedComp, fd.fd_stage - 1, i) += fd.fd_comp[std::size_t(i)];
        s.feedH[std::size_t(fd.fd_stage - 1)] += fd.fd_enth * fd.fd_flow;
    }
    for (const Heater& h : w.heaters)
        if (sections && h.hc_stage >= 1 && h.hc_stage <= n)
            s.feedH[std::size_t(h.hc_stage - 1)] += h.hc_duty;
    for (const Stripper& st : w.strippers)
        if (sections)
            s.strippers.push_back({st.top, st.bottom, st.st_draw, st.st_ret, st.reb_duty});
    for (const Pumparound& pa : w.pumps)
        if (sections)
            s.pumps.push_back({pa.pa_draw, pa.pa_ret, pa.pa_duty});
    s.holdupTarget = [&probe](const StageColumn& at, int j, double held) {
        copyStageProfile(at, probe);
        return tray_holdup_moles(probe, j, held);
    };
    return s;
}

/// A step of the stage-by-stage flash model from the state in w (amounts per step, stage
/// holdups `held`, the vapour `heldVapour` the vapour spaces hold); the condenser and reboiler
/// are vessels with their own draws, the reboiler has its duty, the condenser's duty follows
/// (the top pressure is iterated to meet a given condenser duty when the set-up asks for it).
/// With a tray dead time each tray's liquid reaches the tray below one dead time after it left;
/// with column metal each wall takes its heat from its stage's contents. False (the unit
/// stopped) when a flash fails.
bool flashStep(short unit,
               double dt,
               bool crude,
               TOWR_WK& w,
               const std::vector<double>& held,
               const std::vector<double>& heldVapour,
               bool first,
               double startupCondenser)
{
    const int n = w.nstage, c = w.nc;
    bool rebDuty = false;
    for (const Target& t : w.targets)
        rebDuty = rebDuty || (t.sp_type == 2 && t.sp_mode == 2);
    bool pumpsGiven = true, drawsOnTrays = true;
    for (const Pumparound& p : w.pumps)
        pumpsGiven = pumpsGiven && p.pa_phase == 1 && (p.pa_spmode2 == 1 || p.pa_spmode2 == 4);
    for (const SideDraw& d : w.draws)
        drawsOnTrays = drawsOnTrays && d.sd_stage > 1 && d.sd_stage != w.mainBottom() + 1;
    bool condDuty = false;
    for (const Target& t : w.targets)
        condDuty = condDuty || (t.sp_type == 1 && t.sp_mode == 2);
    if (!w.cond || !w.rb || dcinit->shortAt(CondVessel) <= 0 || dcinit->shortAt(RebVessel) <= 0 ||
        !rebDuty || (!w.totc && !condDuty) || !drawsOnTrays || !pumpsGiven) {
        stopTower(StepNotSolved,
                  "the stage-by-stage flash model takes a condenser and a reboiler, both vessels "
                  "with their own draws, the reboiler's duty (and a partial condenser's duty) as "
                  "target, side draws only from trays and liquid pumparounds with their duties "
                  "given.",
                  unit);
        return false;
    }
    profileEnthalpies(w);
    FlashInputs in;
    in.R = vesselDraw(w, 0, RefluxMode, RefluxValue);
    in.D = vesselDraw(w, 0, DistillateMode, DistillateValue);
    in.B = vesselDraw(w, w.mainBottom(), BottomsMode, BottomsValue);
    in.Qr = DColomGetSpecifiedQ(w, 1);
    in.partialQc = w.totc ? 0.0 : DColomGetSpecifiedQ(w, 0);
    in.partial = !w.totc;
    in.held = held;
    in.heldVapour = heldVapour;
    in.startup = startupCondenser >= 0.0;
    in.condTarget = std::max(startupCondenser, 0.0);
    in.stay.assign(std::size_t(n), 0.0);
    in.space.assign(std::size_t(n), 0.0);
    for (int j = 1; j < n; ++j)
        if (j != w.mainBottom())
            in.stay[std::size_t(j)] = tray_holdup_moles(w, j);
    // The liquid each side stripper and pumparound draws in the step: its share of the liquid
    // its draw stage passed on in the previous step.
    in.drawOn.assign(std::size_t(n), 0.0);
    in.vapourOn.assign(std::size_t(n), 0.0);
    for (const SideDraw& d : w.draws) {
        const auto k = std::size_t(d.sd_stage - 1);
        in.side.push_back(d.sd_fac * (d.sd_phase == 2 ? w.tfv[k] : w.tfl[k]));
        (d.sd_phase == 2 ? in.vapourOn : in.drawOn)[k] += in.side.back();
    }
    for (const Stripper& st : w.strippers) {
        in.strip.push_back(st.strp_fac * w.tfl[std::size_t(st.st_draw - 1)]);
        in.drawOn[std::size_t(st.st_draw - 1)] += in.strip.back();
    }
    for (const Pumparound& p : w.pumps) {
        in.pump.push_back(p.pa_fac * w.tfl[std::size_t(p.pa_draw - 1)]);
        in.drawOn[std::size_t(p.pa_draw - 1)] += in.pump.back();
    }
    dcol_set_vapour_volumes(n, w.cond, in.space);
    // The liquid reaching each stage: what the stage above let go in the previous step, or
    // with the tray dead time what it let go one dead time ago.
    TOWR_WK probe = w;
    StageColumn sweep = stagesOf(unit, w, probe, true);
    if (!flashAboveLiquids(sweep, dt, in))
        return false;
    // Every trial sweep starts from the walls as the step found them.
    if (metal_on)
        loadWalls(unit, n, first);
    const std::vector<double> walls = TiM;

    // With the top-pressure option the profile moves until a total condenser needs the duty
    // given, or until a partial condenser's vapour of the step is what the flow scaler
    // downstream takes.
    const double target = DColomGetSpecifiedQ(w, 0);
    const bool partialTop = in.partial && !in.startup;
    const double demand = partialTop ? top_vapour_demand() * dt : 0.0;
    // A partial condenser whose vapour product goes on (or is asked for downstream) carries the
    // vapour deficit of a subcooled top: the iteration sees how far the pressure must move.
    in.deficit = partialTop && topCarriesDeficit(demand);
    LastTrialSweep<FlashState> lastTrial;
    if ((partialTop ? demand > ftol : target != 0.0) && dcinit->topPressureOption() != 0) {
        TopPressureIteration how;
        how.unit_type = crude ? CrudeTowerType : TowerType;
        how.total_condenser = partialTop ? 0 : 1;
        how.sweep = [&](const std::vector<double>& p) {
            TiM = walls;
            StageColumn stages = sweep;
            stages.p = p;
            const FlashState g = dcolm_stage_sweep(stages, in, dt);
            lastTrial.keep(p, g, TiM);
            TopSweep t;
            t.Qc = g.Qc;
            t.Qr = g.Qr;
            t.r = g.failed     ? 1.0
                  : partialTop ? topVapourResidual(g, w.nc, demand)
                               : condenserDutyResidual(g.Qc, target);
            return t;
        };
        how.top_vapour_mass_rate = [] { return 0.0; };
        std::vector<double> p = w.p;
        dcolm_iterate_top_pressure(how, p);
        w.p = p;
    }
    sweep.p = w.p;
    const FlashState f = [&] {
        if (const FlashState* kept = lastTrial.at(sweep.p)) {
            TiM = lastTrial.walls();
            return *kept;
        }
        TiM = walls;
        return dcolm_stage_sweep(sweep, in, dt);
    }();
    if (f.failed) {
        stopFailedFlash(unit, f.stage, "time step");
        return false;
    }
    reportReboilerDuty(unit, f, in.Qr);
    if (metal_on)
        QiM = f.wallIn;
    // The liquid each delayed tray let go goes into its ring.
    if (!keepDelayedLiquids(sweep, f, dt))
        return false;

    // The state the step leaves, as rates.
    TOWR_WK r = w;
    r.fl = f.fl;
    r.fv = f.fv;
    r.tfl = f.tfl;
    r.tfv = f.tfv;
    r.t = f.t;
    r.hl = f.hl;
    r.hv = f.hv;
    for (std::vector<double>* a : {&r.fl, &r.fv, &r.tfl, &r.tfv})
        for (double& v : *a)
            v /= dt;
    // The strippers' and pumparounds' draws as taken, their heats, as rates.
    for (std::size_t k = 0; k < r.strippers.size(); ++k) {
        Stripper& st = r.strippers[k];
        const auto d = std::size_t(st.st_draw - 1);
        st.st_liq = in.strip[k] * f.drawnShare[d] / dt;
        st.strp_fac = st.st_liq / std::max(r.tfl[d], 1e-20);
        st.st_vap = r.tfv[std::size_t(st.top - 1)];
        st.reb_duty /= dt;
    }
    for (std::size_t k = 0; k < r.pumps.size(); ++k) {
        Pumparound& p = r.pumps[k];
        const auto d = std::size_t(p.pa_draw - 1);
        p.pa_rate = in.pump[k] * f.drawnShare[d] / dt;
        p.pa_fac = p.pa_rate / std::max(r.tfl[d], 1e-20);
        p.pa_duty /= dt;
        p.hret = r.hl[d] + (p.pa_rate > 0 ? p.pa_duty / p.pa_rate : 0.0);
    }
    for (std::size_t k = 0; k < r.draws.size(); ++k) {
        SideDraw& d = r.draws[k];
        const auto j = std::size_t(d.sd_stage - 1);
        const bool vapour = d.sd_phase == 2;
        d.sd_rate = in.side[k] * (vapour ? f.vapourShare[j] : f.drawnShare[j]) / dt;
        d.sd_fac = d.sd_rate / std::max(vapour ? r.tfv[j] : r.tfl[j], 1e-20);
    }
    for (Heater& h : r.heaters)
        h.hc_duty /= dt;
    // The top product: the distillate of the total condenser vessel (its share of the reflux),
    // or a partial condenser's vapour.
    if (!partialTop) {
        r.cond_fac = f.tfl[0] > 0 ? f.D / f.tfl[0] : 0.0;
        r.tcond = 0.0;
        for (int i = 0; i < c; ++i)
            r.at(r.fv, 0, i) = 0.0;
        r.tfv[0] = 0.0;
    }
    r.qcond = f.Qc;
    r.rebl_q = f.Qr;
    std::vector<dcolm::StageHoldup> lines;
    for (int j = 0; j < n; ++j) {
        dcolm::StageHoldup h;
        h.stage = j + 1;
        h.liquidMoles = f.held[std::size_t(j)];
        holdupForms(r, j, h.liquidMoles, h.liquidVolume, h.liquidMass);
        h.vapourMoles = f.heldVapour[std::size_t(j)];
        h.vapourVolume = h.vapourMoles > 0 ? in.space[std::size_t(j)] : 0.0;
        lines.push_back(h);
    }
    finishStep(unit, dt, crude, w, r, lines, held, first, 1.0, 1.0, 0);
    if (metal_on)
        if (!saveWalls(unit, n, f.wallOut))
            stopTower(StepNotSolved, "the wall file cannot be written; the run stops.", unit);
    if (partialTop)
        carryTopDeficit(f, dt);
    return true;
}

/// Takes the start-up model's profile back into the tower.
void takeStartupProfile(TOWR_WK& w, const StageColumn& s)
{
    copyStageProfile(s, w);
    w.hl = s.hl;
    w.hv = s.hv;
}

/// The tower at time zero of a start from its initial charge.
void towerChargeTimeZero(short unit, TOWR_WK& w, std::vector<double>& held)
{
    TOWR_WK probe = w;
    StageColumn s = stagesOf(unit, w, probe);
    chargeTimeZero(s, held);
    takeStartupProfile(w, s);
}

/// One step of the start-up model for the tower: the reboiler boils with its duty, the column
/// runs at total reflux; the results are the tower's.
void startupStep(
    short unit, double dt, TOWR_WK& w, std::vector<double> held, bool first, bool crude)
{
    const int n = w.nstage, c = w.nc;
    double Qr = DColomGetSpecifiedQ(w, 1);
    if (w.rb && Qr <= 0)
        Qr = 0.001;
    TOWR_WK probe = w;
    StageColumn s = stagesOf(unit, w, probe);
    const StartupOutcome f = dcolm_startup_step(
        s, held, dt, first, crude ? CrudeTowerType : TowerType, Qr, DColomGetSpecifiedQ(w, 0));
    if (!f.solved)
        return;
    takeStartupProfile(w, s);
    if (!crude)
        uspec[12] = float(w.p[0]);

    // The state the step leaves, as rates; the top product is the trace the condenser sends on.
    TOWR_WK r = w;
    for (std::vector<double>* a : {&r.fl, &r.fv, &r.tfl, &r.tfv})
        for (double& v : *a)
            v /= dt;
    if (w.totc) {
        r.cond_fac = r.tfl[0] > 0 ? r.tfv[0] / r.tfl[0] : 0.0;
        for (int i = 0; i < c; ++i)
            r.at(r.fv, 0, i) = 0.0;
        r.tfv[0] = 0.0;
    }
    r.tcond = 0.0;
    r.qcond = f.Qc;
    r.rebl_q = f.Qr;
    std::vector<dcolm::StageHoldup> lines;
    for (int j = 0; j < n; ++j) {
        dcolm::StageHoldup h;
        h.stage = j + 1;
        h.liquidMoles = held[std::size_t(j)];
        holdupForms(r, j, h.liquidMoles, h.liquidVolume, h.liquidMass);
        lines.push_back(h);
    }
    finishStep(unit, dt, crude, w, r, lines, held, first, 1.0, 1.0, 0);
    if (metal_on)
        if (!saveWalls(unit, n, f.wallOut))
            stopTower(StepNotSolved, "the wall file cannot be written; the run stops.", unit);
    // The column is established only once the stage model has taken over.
    uspec[Established] = 0.0f;
}

/// Feeds M lbmol of stage j's phase (its flows `phase` of w, the liquid or the vapour) to the
/// stage at temperature T, vapour fraction vf and molar enthalpy h.
void addHoldupFeed(
    TOWR_WK& w, int j, const std::vector<double>& phase, double M, double T, double vf, double h)
{
    double total = 0;
    for (int i = 0; i < w.nc; ++i)
        total += w.at(phase, j, i);
    Feed f;
    f.fd_stage = j + 1;
    f.fd_comp.assign(std::size_t(w.nc), 0.0);
    for (int i = 0; i < w.nc; ++i)
        f.fd_comp[std::size_t(i)] = w.at(phase, j, i) / total * M;
    f.fd_flow = M;
    f.fd_temp = T;
    f.fd_pres = w.p[std::size_t(j)];
    f.fd_vf = vf;
    f.fd_enth = h;
    w.feeds.push_back(f);
    w.tfmol += M;
    for (int i = 0; i < w.nc; ++i)
        w.feed_comp_tot[std::size_t(i)] += f.fd_comp[std::size_t(i)];
}

/// Draws `amount` of the phase (1 liquid, 2 vapour) from stage j, held at that amount by its
/// target; nothing at or below `least`. The draw factor starts from the flow the profile passes
/// on, at least `minFactor`.
void addHeldDraw(TOWR_WK& w, int j, int phase, double amount, double least, double minFactor)
{
    if (!(amount > least))
        return;
    const double passing = phase == 2 ? w.tfv[std::size_t(j)] : w.tfl[std::size_t(j)];
    SideDraw d;
    d.sd_stage = j + 1;
    d.sd_phase = phase;
    d.sd_rate = amount;
    d.sd_fac = std::clamp(amount / std::max(passing, 1e-20), minFactor, 10.0);
    w.draws.push_back(d);
    Target t;
    t.sp_type = 3;
    t.sp_loc = short(w.draws.size());
    t.sp_phase = short(phase);
    t.sp_mode = 2;
    t.sp_val1 = amount;
    w.targets.push_back(t);
}

/// The held vapour of each stage (heldVapour) as a vapour feed at the stage's state, and the
/// vapour its space keeps in the step as a vapour draw held at that amount.
void load_vapour_holdup(TOWR_WK& w, const std::vector<double>& heldVapour, double dt)
{
    const int c = w.nc;
    for (int j = 0; j < w.nstage; ++j) {
        const double V = w.tfv[std::size_t(j)];
        if (heldVapour[std::size_t(j)] > 0 && V > 0) {
            std::vector<float> y(200, 0.0f);
            for (int i = 0; i < c; ++i)
                y[std::size_t(i)] = float(w.at(w.fv, j, i) / V);
            const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
            addHoldupFeed(w, j, w.fv, heldVapour[std::size_t(j)], T, 1.0, col_enthalpy(y, T, P, 1));
        }
        addHeldDraw(w, j, 2, stage_vapour_holdup(w, j, dt), 1e-15, 1e-9);
    }
}

/// The delayed liquid L (molar enthalpy hL) that tray j let go one dead time ago, as a feed of
/// the tray below; tray j draws nearly all its liquid into its ring by a side draw of a fixed
/// ratio. Returns that draw's index.
int dcol_deadtime_inflow(TOWR_WK& w, int j, const std::vector<double>& L, float hL)
{
    const int c = w.nc;
    Feed f;
    f.fd_stage = j + 2;
    f.fd_comp.assign(std::size_t(c), 0.0);
    for (int i = 0; i < c; ++i)
        f.fd_comp[std::size_t(i)] = L[std::size_t(i)] * DelayedShare;
    f.fd_flow = std::accumulate(f.fd_comp.begin(), f.fd_comp.end(), 0.0);
    f.fd_temp = w.t[std::size_t(j)];
    f.fd_pres = w.p[std::size_t(j + 1)];
    f.fd_enth = hL;
    if (f.fd_flow > 0) {
        w.feeds.push_back(f);
        w.tfmol += f.fd_flow;
        for (int i = 0; i < c; ++i)
            w.feed_comp_tot[std::size_t(i)] += f.fd_comp[std::size_t(i)];
    }
    SideDraw d;
    d.sd_stage = j + 1;
    d.sd_phase = 1;
    d.sd_fac = DelayedRatio;
    d.sd_rate = DelayedRatio * w.tfl[std::size_t(j)];
    w.draws.push_back(d);
    Target t;
    t.sp_type = 3;
    t.sp_loc = short(w.draws.size());
    t.sp_phase = 1;
    t.sp_mode = 1;
    t.sp_val1 = DelayedRatio;
    w.targets.push_back(t);
    return int(w.draws.size()) - 1;
}

/// The liquid each delayed tray (draw index in `delayed`, -1 for the others) let go in the step
/// into its dead-time ring; letGo receives each stage's share of its liquid let go (1 on the
/// others). False, the run stopped, when a ring cannot be written.
bool dcol_deadtime_store(short unit,
                         const TOWR_WK& w,
                         const std::vector<int>& delayed,
                         double dt,
                         std::vector<double>& letGo)
{
    const int n = w.nstage, c = w.nc;
    letGo.assign(std::size_t(n), 1.0);
    for (int j = 0; j < n; ++j) {
        if (delayed[std::size_t(j)] < 0)
            continue;
        letGo[std::size_t(j)] = 1.0 + w.draws[std::size_t(delayed[std::size_t(j)])].sd_fac;
        std::vector<float> fl(w.fl.begin() + j * c, w.fl.begin() + (j + 1) * c),
            fv(w.fv.begin() + j * c, w.fv.begin() + (j + 1) * c);
        for (float& v : fl)
            v = float(v * letGo[std::size_t(j)]);
        if (WriteTrayDeadTimeFile(unit, short(j),
                                  make_tray_slot(fv.data(), fl.data(), w.t[std::size_t(j)],
                                                 w.p[std::size_t(j)], dt)) != 0) {
            stopTower(StepNotSolved, "a tray's dead-time ring cannot be written.", unit);
            return false;
        }
    }
    if (dead_time_on)
        write_dead_time_positions(unit);
    return true;
}

/// The rate targets of the condenser and reboiler vessels that carry their holdups themselves:
/// a total condenser's target becomes the reflux of the step (molar, or by mass), and neither
/// vessel keeps a holdup figure of its own in the solution.
void dcol_rate_specs(TOWR_WK& w, double dt, bool condVessel, bool rebVessel)
{
    if (condVessel && w.totc) {
        const double R = vesselDraw(w, 0, RefluxMode, RefluxValue);
        std::vector<float> x = liquidOf(w, 0);
        const short mode = dcinit->shortAt(RefluxMode) != 0 ? 19 : 18;
        towr_set_condenser_spec(w, mode, mode == 19 ? R * mweight(x.data()) * dt : R * dt);
        bhold->h[0] = 0.0f;
    }
    if (rebVessel)
        bhold->h[w.mainBottom()] = 0.0f;
}

/// The column's top pressure floated by a condenser vessel: the whole profile moves until a total
/// condenser removes the duty given (setpoint), or until a partial condenser's vapour product of
/// the step is the demand of the flow scaler downstream.
void dcol_floating_pressure_solve(TOWR_WK& w, double dt, bool crude, double setpoint, double demand)
{
    TopPressureIteration how;
    how.unit_type = crude ? CrudeTowerType : TowerType;
    how.total_condenser = w.totc ? 1 : 0;
    how.sweep = [&](const std::vector<double>& p) {
        TOWR_WK trial = w;
        trial.p = p;
        towr_outside_loop(trial, true);
        TopSweep t;
        t.Qc = trial.qcond / dt;
        t.Qr = trial.rebl_q / dt;
        t.r = trial.status < 0 ? 1.0
              : w.totc         ? (t.Qc - setpoint) * 1e-7
                               : 1.0 - topVapourMass(trial) / (demand + 1e-10);
        return t;
    };
    how.top_vapour_mass_rate = [] { return 0.0; };
    std::vector<double> p = w.p;
    dcolm_iterate_top_pressure(how, p);
    w.p = p;
}

/// The state a step starts from: the previous step's profile (at the first step the steady
/// tower's; from a charge at time zero, the charge), its flows made amounts of the step of dt h,
/// and the liquid and vapour each stage holds (at the first step its holdup figure, a vessel's
/// from its initial level, and the vapour its space holds at the profile; later what the
/// previous step left in the holdup file). False (the run stopped, 812) without a profile.
bool dcol_load_step_state(short unit,
                          TOWR_WK& w,
                          double dt,
                          bool first,
                          bool chargeStart,
                          std::vector<double>& held,
                          std::vector<double>& heldVapour)
{
    const int n = w.nstage;
    held.assign(std::size_t(n), 0.0);
    if (chargeStart) {
        towerChargeTimeZero(unit, w, held);
    } else if (!towr_read_profile(w)) {
        DLL_prnmsg(ProfileMissing, int(unit));
        stopTower(ProfileMissing,
                  "the tray profile of the previous step (or of the steady solution) cannot be "
                  "read; solve the tower in a steady run first.",
                  unit);
        return false;
    } else {
        for (std::vector<double>* a : {&w.fl, &w.fv, &w.tfl, &w.tfv})
            for (double& v : *a)
                v *= dt;
    }
    const std::vector<dcolm::StageHoldup> kept =
        first ? std::vector<dcolm::StageHoldup> {} : readHoldups(unit, n);
    if (first && !chargeStart) {
        if (w.cond && dcinit->shortAt(CondVessel) > 0)
            vesselStartHoldup(w, 0, false);
        if (w.rb && dcinit->shortAt(RebVessel) > 0)
            vesselStartHoldup(w, w.mainBottom(), true);
        for (int j = 0; j < n; ++j)
            held[std::size_t(j)] = tray_holdup_moles(w, j);
    } else if (!first) {
        for (const dcolm::StageHoldup& h : kept)
            held[std::size_t(h.stage - 1)] = h.liquidMoles;
    }
    // The vapour each stage's vapour space holds (at the first step from the profile).
    heldVapour.assign(std::size_t(n), 0.0);
    if (dcinit->Ivapor_holdup() != 0) {
        if (first && !chargeStart)
            dcol_update_vapour_holdups(w, dt, heldVapour);
        else if (!first)
            for (const dcolm::StageHoldup& h : kept)
                heldVapour[std::size_t(h.stage - 1)] = h.vapourMoles;
    }
    return true;
}

/// One time step of the tower (records allocated by the caller).
void towerStep(short unit, double dt, bool crude)
{
    TOWR_WK w;
    std::string why;
    if (!(crude ? dyna_crude_setup(w, dt, why) : dyna_towr_setup(w, dt, why))) {
        if (w.status == CrudeInputMissing)
            DLL_prnmsg(CrudeInputMissing, int(unit));
        stopTower(w.status == CrudeInputMissing ? CrudeInputMissing : StepNotSolved, why, unit);
        return;
    }
    const column::TrayBipScope trays(unit, w.tbip); // the job's set back after the step
    const int n = w.nstage, c = w.nc;
    // The column metal of every stage (the crude tower's strippers included).
    load_metal_data(dcinit->bytes, short(n));
    column::dcolm_read_holdups(n, w.rb, w.mainBottom());
    if (!w.cond)
        bhold->h[0] = n > 1 ? bhold->h[1] : 0.0f;
    const bool first = uspec[at.stepCounter] < 0.5f;
    // The flash model takes the place of the start-up model: a start from the initial charge
    // runs it from the charge at time zero, at total reflux over the start-up time.
    const bool flashModel = dcinit->flashModel() != 0;
    const bool chargeStart = flashModel && dcinit->startMode() == 1 && first;
    const bool flashStartup = flashModel && dcinit->startMode() == 1 &&
                              double(dcinit->floatAt(StartupTime)) * 60.0 >= system_time - 1e-4;
    // A crude tower's side strippers and pumparounds have no draw rate of their own to start
    // from at time zero: a start from the initial charge takes a crude tower without them.
    if (dcinit->startMode() == 1 && crude && w.icrude()) {
        stopTower(StepNotSolved,
                  "the start-up from the initial charge of a crude tower with side strippers or "
                  "pumparounds is not available in this build.",
                  unit);
        return;
    }
    if (dcinit->startMode() == 1 && uspec[Established] < 0.5f && !flashModel) {
        // The start-up from the initial charge runs until every stage of the main column (the
        // reboiler aside) passes liquid down and, below the top, vapour up.
        bool startup = first;
        std::vector<double> held(std::size_t(n), 0.0);
        if (!first) {
            if (!towr_read_profile(w)) {
                DLL_prnmsg(ProfileMissing, int(unit));
                stopTower(ProfileMissing,
                          "the tray profile of the previous start-up step cannot be read.", unit);
                return;
            }
            startup = stillStartingUp(w.tfl, w.tfv, w.mainBottom(), w.rb, 1e-5);
            if (startup) {
                for (std::vector<double>* a : {&w.fl, &w.fv, &w.tfl, &w.tfv})
                    for (double& v : *a)
                        v *= dt;
                for (const dcolm::StageHoldup& h : readHoldups(unit, n))
                    held[std::size_t(h.stage - 1)] = h.liquidMoles;
            }
        }
        if (startup) {
            if (first && Dynamics != 0 && system_time < 1e-10f) {
                HistoryProfile none;
                none.nstage = n;
                dcol_write_history(unit, 0.0, 0.0, 0.0, 0.0, none);
            }
            startupStep(unit, dt, w, held, first, crude);
            return;
        }
        DLL_dspmsg("\n Tower %d: every stage holds liquid; the stage model takes over at %.4f "
                   "min.\n",
                   int(unit), double(system_time));
    }

    // The state at the step's start.
    std::vector<double> held, heldVapour;
    if (!dcol_load_step_state(unit, w, dt, first, chargeStart, held, heldVapour))
        return;
    // The condenser's holdup figure, which it fills to during the flash model's start-up.
    const double condFigure = condenser_holdup_moles(w);
    const double rr0 = uspec[at.refluxRatio];
    // A condenser or reboiler vessel carries its holdup itself: the reflux (total condenser)
    // becomes the condenser's target, and the vessel's content leaves with the top or bottom
    // product of the step, out of which the draw of its own rate is taken.
    const bool condVessel = dcinit->shortAt(CondVessel) > 0 && w.cond;
    const bool rebVessel = dcinit->shortAt(RebVessel) > 0 && w.rb;
    // A partial condenser vessel keeps the condenser's duty as its target: the vapour product
    // and the reflux follow from the duty, the vessel's liquid stays by its holdup draw.
    bool condDutyTarget = false;
    for (const Target& t : w.targets)
        condDutyTarget = condDutyTarget || (t.sp_type == 1 && t.sp_mode == 2);
    if (condVessel && !w.totc && !condDutyTarget) {
        stopTower(StepNotSolved,
                  "a partial condenser vessel takes the condenser's duty as its target.", unit);
        return;
    }
    refreshDrawLink(w, dt, first, false);
    refreshDrawLink(w, dt, first, true);
    if (condVessel && dcinit->shortAt(RefluxMode) == 3) {
        // The reflux is the flow through the control valve of the reflux loop.
        RefluxLoopColumn loop;
        loop.x = liquidOf(w, 0);
        loop.T1 = liquidTemperature(w, 0);
        loop.P1 = w.p[0];
        loop.P2 = w.p[n > 1 ? 1 : 0];
        loop.T = w.t;
        loop.refluxMass = uspec[crude ? 182 : 112];
        // The condenser level the controller sees: the initial level at the first step after
        // time zero, later the level the previous step left.
        loop.level = first ? double(vesselOf(false).level0) : double(uspec[at.condLevel]);
        dcinit->setFloat(RefluxValue, float(RunRefluxControl(loop)));
    }
    dcol_rate_specs(w, dt, condVessel, rebVessel);
    if (first && Dynamics != 0 && system_time < 1e-10f) {
        std::vector<dcolm::StageHoldup> start(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            start[std::size_t(j)].stage = j + 1;
            start[std::size_t(j)].liquidMoles = held[std::size_t(j)];
        }
        dcol_write_history(unit, 0.0, rr0, uspec[at.condDuty], uspec[at.rebDuty],
                           historyProfile(w, 1.0 / dt, std::move(start)));
    }
    if (dcinit->flashModel() != 0) {
        // A step that fails has stopped the tower itself, its status and the run's stop set.
        (void)flashStep(unit, dt, crude, w, held, heldVapour, first,
                        flashStartup ? condFigure : -1.0);
        return;
    }

    // Holdups as feeds, the holdups that stay as liquid draws held at their amounts; with
    // vapour holdups the held vapour likewise as vapour feeds and vapour draws.
    const std::size_t realDraws = w.draws.size(), realFeeds = w.feeds.size();
    for (int j = 0; j < n; ++j) {
        const double L = w.tfl[std::size_t(j)];
        if (held[std::size_t(j)] > 0 && L > 0) {
            std::vector<float> x = liquidOf(w, j);
            const double T = liquidTemperature(w, j), P = w.p[std::size_t(j)];
            addHoldupFeed(w, j, w.fl, held[std::size_t(j)], T, 0.0, col_enthalpy(x, T, P, 0));
        }
        // A partial condenser vessel keeps the liquid it started with.
        const bool drum = j == 0 && condVessel && !w.totc;
        addHeldDraw(w, j, 1, drum ? held[0] : tray_holdup_moles(w, j), 0.0, 1e-6);
    }
    if (dcinit->Ivapor_holdup() != 0)
        load_vapour_holdup(w, heldVapour, dt);
    // The draw factors of the starting profile (the profile's own ratios) give the draws'
    // amounts of the step.
    for (std::size_t k = 0; k < realDraws; ++k) {
        SideDraw& d = w.draws[k];
        const auto s = std::size_t(d.sd_stage - 1);
        d.sd_rate = d.sd_fac * (d.sd_phase == 2 ? w.tfv[s] : w.tfl[s]);
    }
    for (Stripper& st : w.strippers)
        st.st_liq = st.strp_fac * w.tfl[std::size_t(st.st_draw - 1)];
    for (Pumparound& p : w.pumps)
        p.pa_rate = p.pa_fac * (p.pa_phase == 2 ? w.tfv[std::size_t(p.pa_draw - 1)]
                                                : w.tfl[std::size_t(p.pa_draw - 1)]);
    // (A reflux ratio of the start-up's total reflux is no estimate of the distillate.)
    if (w.totc)
        w.cond_fac = rr0 > 0 && rr0 < 1e4 ? 1.0 / rr0 : 0.5;

    // Tray dead time: the liquid a tray lets go reaches the tray below one dead time later. Each
    // tray draws nearly all its liquid (passing on a residual of 1e-5 of it) into its ring of
    // whole steps, and the tray below gets the oldest slot of that ring as a feed.
    std::vector<int> delayed(std::size_t(n), -1);
    std::vector<std::vector<double>> arriving;
    std::vector<float> hArriving;
    if (!towerDelayedLiquids(unit, w, dt, arriving, hArriving))
        return;
    if (dead_time_on) {
        for (int j = 0; j < n; ++j) {
            const std::vector<double>& L = arriving[std::size_t(j)];
            if (L.empty())
                continue;
            delayed[std::size_t(j)] = dcol_deadtime_inflow(w, j, L, hArriving[std::size_t(j)]);
        }
    }

    // The column's walls: each stage's fluid at the step's start gives its wall the heat of
    // the step, which the stage loses in the step's solution.
    const std::size_t realHeaters = w.heaters.size();
    std::vector<double> fromAmbient(std::size_t(n), 0.0);
    if (metal_on) {
        loadWalls(unit, n, first);
        profileEnthalpies(w);
        std::vector<float> fl(w.fl.begin(), w.fl.end()), fv(w.fv.begin(), w.fv.end());
        for (int j = 0; j < n; ++j) {
            StageAfterStep st;
            st.fl = fl.data() + std::size_t(j * c);
            st.fv = fv.data() + std::size_t(j * c);
            st.tfl = w.tfl[std::size_t(j)];
            st.tfv = w.tfv[std::size_t(j)];
            st.mole_holdup = held[std::size_t(j)];
            st.hl = w.hl[std::size_t(j)];
            st.hv = w.hv[std::size_t(j)];
            st.T = w.t[std::size_t(j)];
            st.P = w.p[std::size_t(j)];
            double q = 0, qa = 0;
            (void)stage_metal_exchange(short(j), st, dt, &q, &qa);
            QiM[std::size_t(j)] = q;
            fromAmbient[std::size_t(j)] = qa;
            if (q != 0.0)
                w.heaters.push_back({j + 1, -q});
        }
    }

    towr_apply_defaults(w);
    towr_init_equations(w, true);
    if (w.eqs.size() != w.vars.size()) {
        stopTower(StepNotSolved,
                  "the targets do not fix the column; give one target each for "
                  "the condenser and the reboiler.",
                  unit);
        return;
    }
    // The solve writes its results; a step without a solution would carry a wrong column into
    // the next one, so the previous step's state is put back then.
    const std::vector<float> before(uspec, uspec + 251);
    const SOUTPUTS outlets = *sout;
    const std::string keptProfile = unitFileBytes(unit, "P"), keptFlows = unitFileBytes(unit, "M");
    // With the top-pressure option set a condenser vessel floats the column's pressure: the
    // whole profile moves until a total condenser removes the duty given, or until a partial
    // condenser's vapour product of the step is what the flow scaler downstream takes.
    const double setpoint = DColomGetSpecifiedQ(w, 0);
    const double demand = condVessel && !w.totc ? top_vapour_demand() * dt : 0.0;
    if (condVessel && dcinit->topPressureOption() != 0 &&
        (w.totc ? setpoint != 0.0 : demand > ftol))
        dcol_floating_pressure_solve(w, dt, crude, setpoint, demand);
    towr_outside_loop(w, true);
    if (w.status < 0) {
        std::copy(before.begin(), before.end(), uspec);
        *sout = outlets;
        putUnitFileBytes(unit, "P", keptProfile);
        putUnitFileBytes(unit, "M", keptFlows);
        char text[160];
        std::snprintf(text, sizeof text,
                      "the time step from %.4f min is not solved (status %d); the run stops.",
                      double(system_time), int(w.status));
        stopTower(StepNotSolved, text, unit);
        return;
    }

    // The holdups that stay, and their volumes and masses.
    std::vector<double> stays(std::size_t(n), 0.0), staysVapour(std::size_t(n), 0.0);
    for (std::size_t k = realDraws; k < w.draws.size(); ++k) {
        const SideDraw& d = w.draws[k];
        const auto j = std::size_t(d.sd_stage - 1);
        if (std::find(delayed.begin(), delayed.end(), int(k)) != delayed.end())
            continue;
        if (d.sd_phase == 2)
            staysVapour[j] = d.sd_fac * w.tfv[j];
        else
            stays[j] = d.sd_fac * w.tfl[j];
    }
    double topShare = 1, bottomShare = 1;
    short warning = 0;
    if (condVessel && !w.totc) {
        // The partial condenser vessel holds what its holdup draw keeps.
        const double H = stays[0];
        if (H < 1e-15) {
            DLL_dspmsg("\n Tower %d: the condenser runs dry; the run stops.\n", int(unit));
            warning = CondenserDry;
            Esc_Calc = 1;
        } else if (uspec[at.initialCondHoldup] > 0 && 0.05 * uspec[at.initialCondHoldup] > H) {
            DLL_dspmsg("\n Tower %d: the condenser holds less than 5 %% of its first holdup.\n",
                       int(unit));
            warning = CondenserLow;
        }
    } else if (condVessel) {
        const VesselStep v = vesselAfterStep(unit, false, w.cond_fac * w.tfl[0],
                                             vesselDraw(w, 0, DistillateMode, DistillateValue), dt,
                                             uspec[at.initialCondHoldup]);
        stays[0] = v.held;
        topShare = v.share;
        warning = v.warning != 0 ? v.warning : warning;
    }
    if (rebVessel) {
        const int b = w.mainBottom();
        const VesselStep v = vesselAfterStep(unit, true, w.tfl[std::size_t(b)],
                                             vesselDraw(w, b, BottomsMode, BottomsValue), dt,
                                             uspec[at.initialRebHoldup]);
        stays[std::size_t(b)] = v.held;
        bottomShare = v.share;
        warning = v.warning != 0 ? v.warning : warning;
    }
    std::vector<dcolm::StageHoldup> lines;
    for (int j = 0; j < n; ++j) {
        dcolm::StageHoldup h;
        h.stage = j + 1;
        h.liquidMoles = stays[std::size_t(j)];
        holdupForms(w, j, h.liquidMoles, h.liquidVolume, h.liquidMass);
        h.vapourMoles = staysVapour[std::size_t(j)];
        h.vapourVolume = h.vapourMoles > 0 ? vapourVolume(j, w.cond) : 0.0;
        lines.push_back(h);
    }

    // The liquid each delayed tray let go goes into its ring.
    std::vector<double> letGo;
    if (!dcol_deadtime_store(unit, w, delayed, dt, letGo))
        return;

    // Results as rates: the holdup feeds and draws are the column's own.
    TOWR_WK r = w;
    r.draws.resize(realDraws);
    r.feeds.resize(realFeeds);
    r.heaters.resize(realHeaters);
    for (SideDraw& d : r.draws)
        d.sd_rate /= dt;
    for (std::vector<double>* a : {&r.fl, &r.fv, &r.tfl, &r.tfv})
        for (double& v : *a)
            v /= dt;
    for (double& v : r.dec_rate)
        v /= dt;
    for (Stripper& st : r.strippers) {
        st.st_liq /= dt;
        st.st_vap /= dt;
        st.reb_duty /= dt;
    }
    for (Pumparound& p : r.pumps) {
        p.pa_rate /= dt;
        p.pa_duty /= dt;
    }
    for (Heater& h : r.heaters)
        h.hc_duty /= dt;
    r.qcond /= dt;
    r.rebl_q /= dt;
    finishStep(unit, dt, crude, w, r, lines, held, first, topShare, bottomShare, warning);
    if (metal_on && !saveWalls(unit, n, fromAmbient))
        stopTower(StepNotSolved, "the wall file cannot be written; the run stops.", unit);
    else if (dead_time_on && !scaleProfileFlows(unit, n, c, letGo))
        stopTower(StepNotSolved,
                  "the tray profile cannot be rewritten with the flows the stages let go; the run "
                  "stops.",
                  unit);
}

/// Gives the first target of the type (1 the condenser's, 2 the reboiler's) the mode and value,
/// at location 1; a tower without such a target is left as it is.
void setFirstTarget(TOWR_WK& w, short type, short mode, double value)
{
    for (Target& t : w.targets)
        if (t.sp_type == type) {
            t.sp_loc = 1;
            t.sp_mode = mode;
            t.sp_val1 = value;
            break;
        }
}

} // namespace

void towr_set_condenser_spec(TOWR_WK& w, short mode, double value)
{
    setFirstTarget(w, 1, mode, value);
}

void towr_set_reboiler_spec(TOWR_WK& w, short mode, double value)
{
    setFirstTarget(w, 2, mode, value);
}

} // namespace tav::tower

void Dyna_Towr(short kind)
{
    using namespace tav::tower;
    const short unit = short(uspec[1]);
    const short savedIn = nsin, savedOut = nsout;
    at = kind != 0 ? CrudePlaces : TowerPlaces;
    if (system_time < 1e-10f) {
        if (IResetInitialState == 0) {
            uspec[Established] = 0.0f;
            uspec[at.stepCounter] = 0.0f;
        }
    }
    if (!dcol_has_material(unit, kind != 0)) {
        emptyColumn(at.condDuty, at.rebDuty);
        return;
    }
    if (system_time < 1e-10f && !DynaNoRecord)
        Remove_DCOLM_FileHandle(unit, DcolmHistory);
    dcolm_alloc_records();
    if (tav::column::dcolm_read_init(unit)) {
        // The operation record of the column's run: its clock and heats.
        short cached = 0, existed = 0;
        const int fd = Get_DCOLM_FileHandle(unit, DcolmOperation, &cached, &existed);
        if (fd < 0 || tav::fileReadAt(fd, boper, sizeof *boper, 0) != std::int64_t(sizeof *boper))
            std::memset(boper, 0, sizeof *boper);
        if (fd >= 0 && cached == 0)
            tav::fileClose(fd);
        if (system_time < 1e-10f)
            boper->condHeat = boper->rebHeat = 0.0f;
        const double dt = system_time_step / 60.0;
        if (!(dt > 0)) {
            stopTower(StepNotSolved, "the dynamic run has no time step.", unit);
        } else {
            // Tray holdups that follow the tray hydraulics need the column's tray data.
            hydraulicStep = dcinit->holdupSource() == 2 ? dt : 0.0;
            if (hydraulicStep > 0)
                Load_Tray_Size_Data(unit);
            towerStep(unit, dt, kind != 0);
            if (hydraulicStep > 0)
                Free_Tray_Size_Data(unit);
            hydraulicStep = 0.0;
            tav::dynamicTrayStages = {};
        }
    }
    dcolm_free_records();
    nsin = savedIn;
    nsout = savedOut;
}
