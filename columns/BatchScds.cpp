// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's time step on the simultaneous-correction column. Each stage's feeds (its
/// holdup, the pot, the reservoirs) enter as one feed with the heat of its side heater; the
/// stage's holdup and its side products leave as one draw; the pot is the reboiler. A second
/// target on the distillate (its amount, mass or volume) is held through the pot's liquid: the
/// pot keeps what the feeds less the distillate and the draws leave. Draws that are not amounts
/// of their own, and a target that is not an amount, are corrected from each solution and the
/// column solved again from it until they hold.
#include "columns/BatchScds.h"

#include "columns/ScdsWork.h"
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace tav::batch {

namespace {

/// Enthalpy [Btu] of the component amounts a at T and P in the phase given (0 liquid).
double scdsAmountEnthalpy(const std::vector<double>& a, double T, double P, short phase)
{
    std::vector<float> z(200, 0.0f);
    double s = 0;
    for (std::size_t i = 0; i < a.size() && i < 200; ++i) {
        z[i] = float(a[i]);
        s += a[i];
    }
    if (!(s > 0))
        return 0.0;
    float h = 0;
    return enthalpy(z.data(), T, P, phase, &h);
}

std::vector<double> scdsStageRow(const scds::SCDS_WK& w, const std::vector<double>& a, int j)
{
    return {a.begin() + std::ptrdiff_t(j * w.nc), a.begin() + std::ptrdiff_t((j + 1) * w.nc)};
}

/// What the second target measures of the top product: 4 its amount, 11 its mass, 10 its
/// standard liquid volume (barrels a day of the amounts).
double scdsTopMeasure(const std::vector<double>& top, int mode)
{
    if (mode == 11) {
        double m = 0;
        for (std::size_t i = 0; i < top.size(); ++i)
            m += top[i] * (cmp[i] ? double(cmp[i]->mw) : 0.0);
        return m;
    }
    std::vector<float> z(200, 0.0f);
    for (std::size_t i = 0; i < top.size() && i < 200; ++i)
        z[i] = float(top[i]);
    if (mode == 10) {
        float v = 0;
        return bpsd(z.data(), &v);
    }
    return std::accumulate(top.begin(), top.end(), 0.0);
}

std::vector<double> scdsTopProduct(const scds::SCDS_WK& w)
{
    scds::StageProps s0;
    scds::stage_properties(w, 0, false, s0);
    std::vector<double> top(std::size_t(w.nc), 0.0);
    for (int i = 0; i < w.nc; ++i)
        top[std::size_t(i)] = scds::top_product_flow(w, s0, i);
    return top;
}

/// The condenser's and the pot's duties of the solution [Btu a time step].
void scdsDuties(const scds::SCDS_WK& w, const scds::StageProps& s0, double& Qc, double& Qr)
{
    const int n = w.nstage, c = w.nc, last = n - 1;
    auto feedHeat = [&](int j) {
        double h = 0;
        for (const scds::Feed& f : w.feeds)
            if (f.stage == j + 1)
                h += f.enth;
        return h;
    };
    double pv = 1, ql = 1;
    scds::scds_stage_draws(w, 0, pv, ql);
    const std::vector<double> v0 = scdsStageRow(w, w.fv, 0), l0 = scdsStageRow(w, w.fl, 0);
    const double T0 = w.t[0], P0 = w.p[0];
    if (w.ndec) {
        // The top product, the reflux, the decanter's product and the holdup each leave as
        // they are.
        const std::size_t m = static_cast<std::size_t>(c);
        std::vector<double> top(m), back(m), off(m);
        for (int i = 0; i < c; ++i) {
            top[std::size_t(i)] = scds::top_product_flow(w, s0, i);
            back[std::size_t(i)] = scds::reflux_flow(w, s0, i);
            off[std::size_t(i)] = scds::decanter_product_flow(w, s0, i);
        }
        Qc = scdsAmountEnthalpy(top, T0, P0, w.totc ? 0 : 1) + scdsAmountEnthalpy(back, T0, P0, 0) +
             scdsAmountEnthalpy(off, T0, P0, 0) + (ql - 1.0) * scdsAmountEnthalpy(l0, T0, P0, 0);
    } else {
        Qc = pv * scdsAmountEnthalpy(v0, T0, P0, w.totc ? 0 : 1) +
             ql * scdsAmountEnthalpy(l0, T0, P0, 0);
    }
    Qc -= feedHeat(0) + scdsAmountEnthalpy(scdsStageRow(w, w.fv, 1), w.t[1], w.p[1], 1);
    if (w.modeb == 2) {
        Qr = w.xbspe;
        return;
    }
    scds::scds_stage_draws(w, last, pv, ql);
    const std::size_t b = std::size_t(last);
    Qr = pv * scdsAmountEnthalpy(scdsStageRow(w, w.fv, last), w.t[b], w.p[b], 1) +
         ql * scdsAmountEnthalpy(scdsStageRow(w, w.fl, last), w.t[b], w.p[b], 0) - feedHeat(last);
    if (last == 1 && w.ndec) {
        std::vector<double> back(static_cast<std::size_t>(c));
        for (int i = 0; i < c; ++i)
            back[std::size_t(i)] = scds::reflux_flow(w, s0, i);
        Qr -= w.tfl[0] > 0 ? scdsAmountEnthalpy(back, T0, P0, 0) : 0.0;
    } else {
        Qr -= scdsAmountEnthalpy(scdsStageRow(w, w.fl, last - 1), w.t[b - 1], w.p[b - 1], 0);
    }
}

/// The condenser target codes of the Newton column for the tower's condenser target modes.
int scdsCondenserMode(int mode)
{
    switch (mode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 12:
        return mode;
    case 11:
        return 10; // the top product's mass
    case 18:
        return 14; // the reflux's amount
    case 19:
        return 15; // the reflux's mass
    default:
        return 0;
    }
}

/// The reboiler target codes for the tower's reboiler target modes.
int scdsReboilerMode(int mode)
{
    switch (mode) {
    case 2:
        return 2;
    case 18:
        return 13; // the boil-up's amount
    case 19:
        return 14; // the boil-up's mass
    default:
        return 0;
    }
}

/// One side product (or holdup) of a draw of the Newton column: its tower draw, its target mode
/// (0 the column's own ratio or mass draw, 1 ratio, 2 amount, 5 standard volume, 6 mass), the
/// target's value and the amount drawn for it.
struct ScdsDrawPart
{
    std::size_t k = 0;
    int mode = 2;
    double value = 0.0, amount = 0.0;
};

/// The amount of a draw part at a profile (the stage phase's component flows in `fl` or `fv`,
/// stage-major): a ratio of the flow passed on, a mass or a standard volume.
template <class Profile>
double scdsDrawAmount(const Profile& w, const scds::Draw& e, const ScdsDrawPart& part)
{
    const int j = e.stage - 1, c = w.nc;
    const std::vector<double>& a = e.phase == 2 ? w.fv : w.fl;
    std::vector<float> z(200, 0.0f);
    double moles = 0, mass = 0;
    for (int i = 0; i < c; ++i) {
        const double v = a[std::size_t(j * c + i)];
        z[std::size_t(i)] = float(v);
        moles += v;
        mass += v * (cmp[i] ? double(cmp[i]->mw) : 0.0);
    }
    if (part.mode == 1)
        return part.value * moles;
    if (part.mode == 6)
        return mass > 0 ? part.value * moles / mass : 0.0;
    float unused = 0;
    const double volume = bpsd(z.data(), &unused);
    return volume > 0 ? part.value * moles / volume : 0.0;
}

/// The amounts of the converted draw parts at the solution, put into their draws; the largest
/// change relative to the amount (`added`: what they draw more in all).
double
scdsUpdateDraws(scds::SCDS_WK& w, std::vector<std::vector<ScdsDrawPart>>& parts, double& added)
{
    double change = 0;
    added = 0;
    for (std::size_t g = 0; g < w.draws.size(); ++g) {
        scds::Draw& e = w.draws[g];
        if (e.kind != 2)
            continue;
        double rate = 0;
        for (ScdsDrawPart& part : parts[g]) {
            if (part.mode != 2) {
                const double amount = scdsDrawAmount(w, e, part);
                change =
                    std::max(change, std::fabs(amount - part.amount) / std::max(amount, 1e-12));
                added += amount - part.amount;
                part.amount = amount;
            }
            rate += part.amount;
        }
        e.rate = e.target = rate;
    }
    return change;
}

/// A setting of the column varied to hold a stage temperature: its value in a work state, how
/// a value is put into one, the secant's perturbation and largest correction at a value, and
/// the iteration limit.
struct ScdsHoldKnob
{
    std::function<double(const scds::SCDS_WK&)> get;
    std::function<void(scds::SCDS_WK&, double)> set;
    std::function<double(double)> perturbation, largest;
    int iterations = 100;
};

/// The solve whose setting `k` brings the held stage (0-based j) to the temperature T: a
/// secant iteration, each correction within the knob's largest and halved while it does not
/// reduce the error (down to a twentieth), each trial a full solve; done at a relative error
/// below 1e-4 (`met`). A zero slope or the iterations run out leave `met` false and the last
/// solve standing. Whether that solve converged (false when the run is stopped).
bool scdsSolveHeld(scds::SCDS_WK& w, int j, double T, const ScdsHoldKnob& k, bool& met)
{
    const std::size_t u = std::size_t(j);
    bool ok = scds::Scds_Solve_Once(w) == 1;
    double e = 1.0 - w.t[u] / T;
    met = std::fabs(e) < 1e-4;
    for (int it = 0; it < k.iterations && Esc_Calc == 0 && !met; ++it) {
        const double v = k.get(w), d = k.perturbation(v);
        scds::SCDS_WK trial = w;
        k.set(trial, v + d);
        (void)scds::Scds_Solve_Once(trial);
        const double slope = (1.0 - trial.t[u] / T - e) / d;
        if (slope == 0.0) {
            DLL_dspmsg("Error pslope\n");
            break;
        }
        const double c = std::clamp(-e / slope, -k.largest(v), k.largest(v));
        for (double f = 1.0;; f /= 2.0) {
            scds::SCDS_WK next = w;
            k.set(next, v + f * c);
            const bool solved = scds::Scds_Solve_Once(next) == 1;
            const double e2 = 1.0 - next.t[u] / T;
            if (std::fabs(e2) <= std::fabs(e) || f <= 0.05 || Esc_Calc != 0) {
                w = next;
                ok = solved;
                e = e2;
                break;
            }
        }
        met = std::fabs(e) < 1e-4;
    }
    return ok && Esc_Calc == 0;
}

/// The simultaneous-correction column of the step from the inside-out tower's set-up `io`: its
/// condenser, decanter and solver settings, one feed a stage (its feeds together with its
/// heater's heat) and its draws. A stage's liquid (or vapour) is drawn as one draw; a draw by
/// ratio or mass of its own is the column's; where it shares its stage's phase with others (the
/// holdup), and for a standard volume rate, it is drawn as an amount (`converting`), found again
/// from each solution until it holds. `parts` receives what each draw of io takes of the
/// column's draws, `drawIndex` the column's draw of each. False with the reason in `s.why`.
bool batch_scds_setup(const tower::TOWR_WK& io,
                      BatchScdsStep& s,
                      scds::SCDS_WK& scd,
                      std::vector<std::vector<ScdsDrawPart>>& parts,
                      std::vector<int>& drawIndex,
                      bool& converting)
{
    using scds::Draw;
    using scds::Feed;
    const int n = io.nstage, c = io.nc;
    scd.unitId = io.unitId;
    scd.nstage = n;
    scd.nc = c;
    alloc_column_arrays(scd);
    scd.cond = scd.rb = true;
    scd.totc = io.totc;
    scd.tcond = io.totc ? io.tcond : 0.0;
    scd.subc = io.totc && !(scd.tcond > 0) ? s.subcooling : 0.0;
    scd.ndec = s.decanter;
    scd.decanter_return_fraction1 = std::clamp(s.drawLight, 0.0, 1.0);
    scd.decanter_return_fraction2 = std::clamp(s.drawHeavy, 0.0, 1.0);
    scd.itrace = io.itrace;
    scd.itemax = io.itemax > 0 ? io.itemax : 50;
    scd.damp = std::clamp(io.damp > 0 ? io.damp : 1.0, 0.01, 1.0);
    scd.derivativesOfX = i3pf == 1;
    scd.tbip = s.trayBips;
    scd.fdist = io.fdist;
    scd.freflx = io.freflx;

    // One feed a stage: its feeds together with its heater's heat.
    std::vector<Feed> onStage(static_cast<std::size_t>(n));
    auto stageFeed = [&](int stage) -> Feed& {
        Feed& g = onStage[std::size_t(stage - 1)];
        if (g.comp.empty()) {
            g.stage = stage;
            g.comp.assign(std::size_t(c), 0.0);
            g.temp = io.t[std::size_t(stage - 1)];
            g.pres = io.p[std::size_t(stage - 1)];
        }
        return g;
    };
    for (const tower::Feed& f : io.feeds) {
        if (f.fd_stage < 1 || f.fd_stage > n)
            continue;
        Feed& g = stageFeed(f.fd_stage);
        const double before = g.flow, after = before + f.fd_flow;
        for (int i = 0; i < c; ++i)
            g.comp[std::size_t(i)] += f.fd_comp[std::size_t(i)];
        g.enth += f.fd_enth * f.fd_flow;
        if (after > 0) {
            g.temp = (g.temp * before + f.fd_temp * f.fd_flow) / after;
            g.vf = (g.vf * before + f.fd_vf * f.fd_flow) / after;
            g.pres = before > 0 ? std::min(g.pres, f.fd_pres) : f.fd_pres;
        }
        g.flow = after;
    }
    for (const tower::Heater& h : io.heaters)
        if (h.hc_stage >= 1 && h.hc_stage <= n)
            stageFeed(h.hc_stage).enth += h.hc_duty;
    for (Feed& g : onStage) {
        if (g.comp.empty())
            continue;
        for (int i = 0; i < c; ++i)
            scd.feedComp[std::size_t(i)] += g.comp[std::size_t(i)];
        scd.tfmol += g.flow;
        std::vector<float> z(200, 0.0f);
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = float(g.comp[std::size_t(i)]);
        scd.feedMass += fmass(z.data());
        scd.feeds.push_back(g);
    }
    scd.act_tfmol = scd.tfmol;
    if (scd.feeds.empty() || !(scd.tfmol > 0)) {
        s.why = "the column holds nothing";
        return false;
    }

    // The draws: a stage's liquid (or vapour) drawn as one draw. A draw by ratio or mass of its
    // own is the column's; where it shares its stage's phase with others (the holdup), and for
    // a standard volume rate, it is drawn as an amount, found again from each solution until
    // it holds.
    std::vector<const tower::Target*> drawTarget(io.draws.size(), nullptr);
    for (const tower::Target& t : io.targets)
        if (t.sp_type == 3 && t.sp_loc >= 1 && std::size_t(t.sp_loc) <= io.draws.size())
            drawTarget[std::size_t(t.sp_loc - 1)] = &t;
    drawIndex.assign(io.draws.size(), -1);
    parts.clear();
    for (std::size_t k = 0; k < io.draws.size(); ++k) {
        const tower::SideDraw& d = io.draws[k];
        const tower::Target* t = drawTarget[k];
        const int mode = t ? t->sp_mode : 2;
        if (mode != 1 && mode != 2 && mode != 5 && mode != 6) {
            s.why = "this side product's rate";
            return false;
        }
        int found = -1;
        for (std::size_t m = 0; m < scd.draws.size(); ++m)
            if (scd.draws[m].stage == d.sd_stage && scd.draws[m].phase == d.sd_phase)
                found = int(m);
        if (found < 0) {
            Draw e;
            e.stage = d.sd_stage;
            e.phase = d.sd_phase;
            scd.draws.push_back(e);
            parts.emplace_back();
            found = int(scd.draws.size()) - 1;
        }
        parts[std::size_t(found)].push_back({k, mode, t ? t->sp_val1 : d.sd_rate, 0.0});
        drawIndex[k] = found;
    }
    converting = false;
    for (std::size_t g = 0; g < scd.draws.size(); ++g) {
        Draw& e = scd.draws[g];
        std::vector<ScdsDrawPart>& group = parts[g];
        const int mode = group.front().mode;
        if (group.size() == 1 && (mode == 1 || mode == 6)) {
            e.kind = mode == 1 ? 1 : 3;
            e.target = group.front().value;
            e.rate = std::max(scdsDrawAmount(io, e, group.front()), 1e-10 * scd.tfmol);
            group.front().mode = 0; // the column's own
            continue;
        }
        e.kind = 2;
        e.rate = 0.0;
        for (ScdsDrawPart& part : group) {
            part.amount = part.mode == 2 ? part.value : scdsDrawAmount(io, e, part);
            converting = converting || part.mode != 2;
            e.rate += part.amount;
        }
        e.target = e.rate;
    }
    return true;
}

/// The step's targets on the column `scd` set up from `io`: the condenser's, and the reboiler's
/// (`reboilerTarget`) or a second one on the distillate (its mode and value in `distMode` and
/// `distValue`: the pot keeps what the feeds less the distillate and the draws of `molarDraws`
/// lbmol leave). False with the reason in `s.why`.
bool batch_scds_specs(const tower::TOWR_WK& io,
                      BatchScdsStep& s,
                      scds::SCDS_WK& scd,
                      bool& reboilerTarget,
                      int& distMode,
                      double& distValue,
                      double& molarDraws)
{
    using scds::Draw;
    const int c = io.nc;
    // The targets: the condenser's, and the reboiler's or a second one on the distillate.
    const tower::Target* top = nullptr;
    const tower::Target* second = nullptr;
    const tower::Target* bottom = nullptr;
    for (const tower::Target& t : io.targets) {
        if (t.sp_type == 1)
            (top ? second : top) = &t;
        else if (t.sp_type == 2)
            bottom = &t;
    }
    if (!top || (second != nullptr) == (bottom != nullptr)) {
        s.why = "the step's targets do not fix the column";
        return false;
    }
    scd.modec = scdsCondenserMode(top->sp_mode);
    scd.xcspe = top->sp_val1;
    scd.icspe = top->sp_i1;
    if (scd.modec == 0 ||
        ((scd.modec == 6 || scd.modec == 12) &&
         (top->sp_i1 < 1 || top->sp_i1 > c || (top->sp_i2 > top->sp_i1 && top->sp_i2 <= c)))) {
        s.why = "this first target of the step (a composition of one component is taken)";
        return false;
    }
    distMode = 0;
    distValue = 0.0;
    molarDraws = 0.0;
    reboilerTarget = bottom != nullptr;
    for (const Draw& d : scd.draws)
        molarDraws += d.kind == 2 ? d.rate : 0.0;
    if (bottom) {
        scd.modeb = scdsReboilerMode(bottom->sp_mode);
        scd.xbspe = bottom->sp_val1;
        if (scd.modeb == 0) {
            s.why = "this second target of the step";
            return false;
        }
    } else {
        distMode = second->sp_mode;
        distValue = second->sp_val1;
        if (distMode != 4 && distMode != 10 && distMode != 11) {
            s.why = "this second target of the step";
            return false;
        }
        // The pot keeps what the feeds leave; a mass or volume of distillate first taken at the
        // condenser liquid's (else the feeds') mass or volume a mole.
        scd.modeb = 4;
        double D = distValue;
        if (distMode != 4) {
            std::vector<double> z(io.fl.begin(), io.fl.begin() + c);
            if (!(std::accumulate(z.begin(), z.end(), 0.0) > 0))
                z = scd.feedComp;
            const double moles = std::accumulate(z.begin(), z.end(), 0.0);
            const double perMole = moles > 0 ? scdsTopMeasure(z, distMode) / moles : 0.0;
            D = perMole > 0 ? distValue / perMole : scd.fdist;
        }
        scd.fdist = D;
        scd.xbspe = std::max(scd.tfmol - D - molarDraws, 1e-10 * scd.tfmol);
    }
    return true;
}

} // namespace

bool batch_scds_step(tower::TOWR_WK& io, BatchScdsStep& s)
{
    using scds::Draw;
    using scds::Feed;
    using scds::SCDS_WK;
    const int n = io.nstage, c = io.nc;
    s.why.clear();
    s.top.clear();
    s.heavy.clear();
    io.status = -1;
    // The decanter's two liquids come from the three-phase K-values.
    if (s.decanter && i3pf != 1) {
        s.why = "the decanter on this column needs the job's three-phase option";
        return false;
    }
    // What the step does between its solves (its receivers' flashes, the start-up's dew point)
    // takes the job's set, whichever stage's set the solve left in force.
    struct JobSet
    {
        const std::optional<column::TrayBipSets>& sets;
        ~JobSet() { column::tray_bip_job_set(sets); }
    } const jobSet {s.trayBips};
    SCDS_WK scd;
    std::vector<std::vector<ScdsDrawPart>> parts;
    std::vector<int> drawIndex;
    bool converting = false;
    if (!batch_scds_setup(io, s, scd, parts, drawIndex, converting))
        return false;
    bool bottom = false;
    int distMode = 0;
    double distValue = 0.0, molarDraws = 0.0;
    if (!batch_scds_specs(io, s, scd, bottom, distMode, distValue, molarDraws))
        return false;

    // The unit's stage reactions for this solve, their volumes times the time step so that
    // they form the amounts of the time step.
    struct ReactionTables
    {
        bool read = false;
        ~ReactionTables()
        {
            if (read)
                free_column_reaction_tables();
        }
    } tables;
    if (s.reactionTime > 0) {
        tables.read = true;
        if (!scds::scds_read_tray_reactions(scd)) {
            s.why = "the column's reactions cannot be read";
            return false;
        }
        for (int j = 0; j < n; ++j) {
            if (rxn_voll)
                rxn_voll[j] *= float(s.reactionTime);
            if (rxn_volv)
                rxn_volv[j] *= float(s.reactionTime);
        }
    }

    // The solver's parameters while it runs: the pressures, the end temperatures and the
    // efficiencies of the step's column.
    const std::vector<float> kept(uspec, uspec + 251);
    std::fill(uspec, uspec + 251, 0.0f);
    uspec[1] = float(io.unitId);
    uspec[2] = float(n);
    uspec[34] = float(io.p[0]);
    uspec[24] = float(io.p[1] - io.p[0]);
    uspec[25] = float(io.p[std::size_t(n - 1)] - io.p[1]);
    uspec[28] = float(std::max(io.t[0], 0.0));
    uspec[29] = float(std::max(io.t[std::size_t(n - 1)], 0.0));
    uspec[32] = float(s.effTop);
    uspec[33] = float(s.effBottom);
    auto restore = [&] { std::copy(kept.begin(), kept.end(), uspec); };
    if (!scds::scds_initialise(scd)) {
        restore();
        s.why = "the column's starting profile cannot be set up";
        return false;
    }
    scd.p = io.p;
    if (s.warm && s.t.size() == std::size_t(n) && s.fv.size() == scd.fv.size() &&
        s.fl.size() == scd.fl.size()) {
        scd.t = s.t;
        scd.fv = s.fv;
        scd.fl = s.fl;
        scd.totals();
        scd.irelod = 1;
    }
    scds::scds_seed_reacting_components(scd);
    scd.tolout *= 0.1 * (s.tolFactor > 0 ? s.tolFactor : 1.0);

    // A stage temperature the step holds: met through the top pressure, or through one of the
    // targets by the column's target adjustment (the stage's liquid temperature as its goal),
    // or, for a second target on the distillate, through the distillate, which it replaces.
    const bool hold = s.holdStage >= 1 && s.holdStage <= n && s.holdTemp > 0;
    if (hold && (s.holdMode < 0 || s.holdMode > 2)) {
        restore();
        s.why = "this way of holding the stage temperature";
        return false;
    }
    const bool byDistillate = hold && s.holdMode == 2 && !bottom;
    if (hold && s.holdMode != 0 && !byDistillate) {
        uspec[114] = float(s.holdMode);
        uspec[115] = 0.0f;
        uspec[116] = float(s.holdStage);
        uspec[117] = 0.0f;
        uspec[118] = 1.0f; // the stage temperature
        uspec[119] = 1.0f;
        uspec[120] = float(s.holdTemp);
        // The adjustment tightens the solve tolerance tenfold, which the step's tolerance
        // already is: the step's own tolerance stands (a tighter one is below what the
        // amounts per time step resolve).
        scd.tolout *= 10.0;
    }
    // The top pressure: the whole profile shifted, by at most a tenth of the top pressure a
    // correction. A second target that replaces one on the distillate: the distillate (the pot
    // keeps what the feeds less the distillate and the draws leave), perturbed by a hundredth
    // and corrected by at most 0.99 of itself, as the adjustment does a target.
    ScdsHoldKnob knob;
    if (byDistillate)
        distMode = 0;
    if (hold && s.holdMode == 0) {
        const std::vector<double> p0 = scd.p;
        knob.get = [p0](const SCDS_WK& x) { return x.p[0] - p0[0]; };
        knob.set = [p0](SCDS_WK& x, double v) {
            for (std::size_t k = 0; k < x.p.size(); ++k)
                x.p[k] = p0[k] + v;
        };
        knob.perturbation = [p0](double v) { return (p0[0] + v) * 0.001; };
        knob.largest = [p0](double v) { return 0.1 * (p0[0] + v); };
    } else if (byDistillate) {
        knob.get = [molarDraws](const SCDS_WK& x) { return x.tfmol - x.xbspe - molarDraws; };
        knob.set = [molarDraws](SCDS_WK& x, double v) {
            x.xbspe =
                std::clamp(x.tfmol - std::max(v, 1e-15) - molarDraws, 1e-10 * x.tfmol, x.tfmol);
        };
        knob.perturbation = [](double v) { return std::max(std::fabs(v) * 0.01, 1e-5); };
        knob.largest = [](double v) { return std::fabs(v) > 0.001 ? 0.99 * std::fabs(v) : 1e300; };
        knob.iterations = scd.itemax + 20;
    }
    // A duty that the adjustment would vary is varied as the boil-up (or the reflux) it gives:
    // the adjustment's trial changes its target by a hundredth, which for a duty is below what
    // the solve's tolerance resolves on the scaled energy rows, so that the trial would come
    // back unmoved. The column held is the same; the duty is then the solution's.
    auto dutyAsFlow = [&](SCDS_WK& x) {
        const bool reboiler = s.holdMode == 2 && x.modeb == 2;
        const bool condenser = s.holdMode == 1 && x.modec == 2;
        if (!hold || byDistillate || !(reboiler || condenser))
            return true;
        if (scds::Scds_Solve_Once(x) != 1 || Esc_Calc != 0)
            return false;
        scds::scds_duty_as_flow(x, reboiler ? 2 : 1);
        x.irelod = 1;
        return true;
    };
    bool met = true;
    auto solveColumn = [&](SCDS_WK& x) {
        if (hold && (s.holdMode == 0 || byDistillate))
            return scdsSolveHeld(x, s.holdStage - 1, s.holdTemp, knob, met) &&
                   (met || s.holdMode == 0);
        if (!dutyAsFlow(x))
            return false;
        // With reactions the continuation on their volumes (which holds a held temperature by
        // the adjustment too).
        if (x.reactions)
            return scds::reaction_continuation_solve(x) == 1 && Esc_Calc == 0;
        return (hold ? scds::Scds_Solve(x) : scds::Scds_Solve_Once(x)) == 1 && Esc_Calc == 0;
    };
    const SCDS_WK start = scd;
    bool solved = solveColumn(scd);
    if (!solved && Esc_Calc == 0 && start.derivativesOfX) {
        scd = start;
        scd.derivativesOfX = false;
        solved = solveColumn(scd);
    }
    // The converted draws found again from the solution, and a second target on the distillate
    // held through the pot's liquid (a mole more in the pot, or drawn, is a mole of top product
    // less).
    const double tol = 1e-5 * std::max(std::fabs(distValue), 1e-6);
    for (int pass = 0; solved && (converting || distMode != 0); ++pass) {
        double added = 0;
        const double change = converting ? scdsUpdateDraws(scd, parts, added) : 0.0;
        const std::vector<double> d = scdsTopProduct(scd);
        const double g = distMode != 0 ? scdsTopMeasure(d, distMode) - distValue : 0.0;
        if (change <= 1e-6 && std::fabs(g) <= tol)
            break;
        if (pass == 40) {
            solved = false;
            break;
        }
        if (distMode != 0) {
            const double moles = std::accumulate(d.begin(), d.end(), 0.0);
            const double slope = moles > 0 ? -scdsTopMeasure(d, distMode) / moles : -1.0;
            scd.xbspe = std::clamp(scd.xbspe - g / slope - added, 1e-10 * scd.tfmol, scd.tfmol);
        }
        scd.irelod = 1;
        solved =
            hold || scd.reactions ? solveColumn(scd) : scds::scds_newton(scd) == 1 && Esc_Calc == 0;
    }
    restore();
    if (!solved) {
        s.why = hold ? "the held stage temperature is not met" : "not solved";
        return false;
    }

    // The solution as the inside-out tower leaves it: a total condenser's distillate as a ratio
    // to its liquid (the liquid itself the reflux), molar enthalpies, draw rates and factors.
    scds::StageProps s0;
    scds::stage_properties(scd, 0, false, s0);
    s.top.assign(std::size_t(c), 0.0);
    s.heavy.assign(std::size_t(c), 0.0);
    std::vector<float> back(200, 0.0f);
    s.reflux = 0.0;
    for (int i = 0; i < c; ++i) {
        s.top[std::size_t(i)] = scds::top_product_flow(scd, s0, i);
        if (scd.ndec)
            s.heavy[std::size_t(i)] = std::max(scds::decanter_product_flow(scd, s0, i), 0.0);
        back[std::size_t(i)] = float(scds::reflux_flow(scd, s0, i));
        s.reflux += back[std::size_t(i)];
    }
    s.reflux_mass = fmass(back.data());
    io.t = scd.t;
    io.p = scd.p;
    io.eff = scd.eff;
    io.fl = scd.fl;
    io.fv = scd.fv;
    io.tfl = scd.tfl;
    io.tfv = scd.tfv;
    io.hl.assign(std::size_t(n), 0.0);
    io.hv.assign(std::size_t(n), 0.0);
    for (int j = 0; j < n; ++j) {
        const std::size_t u = std::size_t(j);
        const double T = scd.t[u], P = scd.p[u];
        if (scd.tfl[u] > 0)
            io.hl[u] = scdsAmountEnthalpy(scdsStageRow(scd, scd.fl, j), T, P, 0) / scd.tfl[u];
        if (scd.tfv[u] > 0 && !(j == 0 && scd.totc))
            io.hv[u] = scdsAmountEnthalpy(scdsStageRow(scd, scd.fv, j), T, P, 1) / scd.tfv[u];
    }
    if (scd.totc) {
        const double D = std::accumulate(s.top.begin(), s.top.end(), 0.0);
        io.cond_fac = scd.tfl[0] > 0 ? D / scd.tfl[0] : 0.0;
        std::fill(io.fv.begin(), io.fv.begin() + c, 0.0);
        io.tfv[0] = 0.0;
    }
    for (std::size_t k = 0; k < io.draws.size(); ++k) {
        tower::SideDraw& d = io.draws[k];
        const Draw& e = scd.draws[std::size_t(drawIndex[k])];
        const int j = d.sd_stage - 1;
        const double flow = d.sd_phase == 2 ? scd.tfv[std::size_t(j)] : scd.tfl[std::size_t(j)];
        double pv = 1, ql = 1;
        scds::scds_stage_draws(scd, j, pv, ql);
        double amount = 0;
        for (const ScdsDrawPart& part : parts[std::size_t(drawIndex[k])])
            amount += part.k == k ? part.amount : 0.0;
        d.sd_fac =
            e.kind == 2 ? (flow > 0 ? amount / flow : 0.0) : (d.sd_phase == 2 ? pv : ql) - 1.0;
        d.sd_rate = d.sd_fac * flow;
    }
    scdsDuties(scd, s0, io.qcond, io.rebl_q);
    io.status = 0;
    s.warm = true;
    s.t = scd.t;
    s.fv = scd.fv;
    s.fl = scd.fl;
    return true;
}

} // namespace tav::batch
