// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The target adjustment of the simultaneous-correction column: one of its targets (the
/// condenser's, the reboiler's or a side draw's) varied by a damped secant iteration, each trial
/// a full solve, until a property of a stage or of the top product meets a given value.
#include "columns/ScdsWork.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tav::scds {

namespace {

constexpr short AdjustmentFailed = 2930;

/// The goal of the adjustment as the unit parameters give it.
struct Goal
{
    int which = 0;     ///< 1 condenser, 2 reboiler, 3 to 6 side draws 1 to 4
    int location = 0;  ///< 1 the top product, else the stage
    int stage = 1;     ///< 1-based
    int phase = 0;     ///< 1 vapour, else liquid
    int kind = 0;      ///< property kind
    int component = 0; ///< 0-based
    double target = 0;
};

/// The side draw whose target value is the unit parameter, or null.
Draw* drawOf(SCDS_WK& w, int valueParam)
{
    for (Draw& d : w.draws)
        if (d.valueParam == valueParam)
            return &d;
    return nullptr;
}

double Get_Spec_Value(SCDS_WK& w, int which)
{
    if (which == 1)
        return w.xcspe;
    if (which == 2)
        return w.xbspe;
    if (which >= 3 && which <= 6)
        if (const Draw* d = drawOf(w, 17 + 2 * (which - 3)))
            return d->target;
    return 0.0;
}

void Set_Spec_Value(SCDS_WK& w, int which, double value)
{
    if (which == 1) {
        w.xcspe = value;
        uspec[11] = float(value);
        if (w.modec == 7)
            uspec[10] = 5.0f;
        else if (w.modec == 8)
            uspec[10] = 4.0f;
    } else if (which == 2) {
        w.xbspe = value;
        uspec[14] = float(value);
        if (w.modeb == 7)
            uspec[13] = 5.0f;
        else if (w.modeb == 8)
            uspec[13] = 4.0f;
    } else if (which >= 3 && which <= 6) {
        if (Draw* d = drawOf(w, 17 + 2 * (which - 3))) {
            d->target = value;
            if (d->kind == 2)
                d->rate = value + d->held;
            uspec[d->valueParam] = float(value / d->valueFactor);
        }
    }
}

/// 1 - V / target for the goal's property V of the present profile.
double Spec_Target_Error(const SCDS_WK& w, const Goal& g)
{
    const int c = w.nc;
    const int j = g.location == 1 ? 0 : std::clamp(g.stage - 1, 0, w.nstg1());
    const bool vapour = g.location == 1 || g.phase == 1;
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = float(vapour ? w.v(j, i) : w.l(j, i));
    const int k = std::clamp(g.component, 0, std::max(c - 1, 0));
    const double mw = cmp[k] ? double(cmp[k]->mw) : 0.0;
    double moles = 0;
    for (int i = 0; i < c; ++i)
        moles += z[std::size_t(i)];
    float volume = 0.0f;
    double V = 0;
    switch (g.kind) {
    case 1:
        V = w.t[std::size_t(j)];
        break;
    case 2:
        V = moles;
        break;
    case 3:
        V = fmass(z.data());
        break;
    case 4:
        V = double(bpsd(z.data(), &volume)) * bpiConv;
        break;
    case 5:
        V = z[std::size_t(k)];
        break;
    case 6:
        V = z[std::size_t(k)] * mw;
        break;
    case 7:
        V = double(bpi(short(k))) * z[std::size_t(k)] * bpiConv;
        break;
    case 8:
        V = moles > 0.0 ? z[std::size_t(k)] / moles : 0.0;
        break;
    case 9: {
        const double mass = fmass(z.data());
        V = mass > 0.0 ? z[std::size_t(k)] * mw / mass : 0.0;
        break;
    }
    case 10: {
        const double all = bpsd(z.data(), &volume);
        V = all > 0.0 ? double(bpi(short(k))) * z[std::size_t(k)] / all : 0.0;
        break;
    }
    default:
        break;
    }
    return 1.0 - V / g.target;
}

/// The value a trial may take for the varied target.
double bounded(const SCDS_WK& w, int which, double v)
{
    if (which == 1 && w.modec == 2)
        return v > 0.0 ? -1.0 : v;
    v = std::max(v, 1e-15);
    if ((which == 1 && (w.modec == 6 || w.modec == 12)) ||
        (which == 2 && (w.modeb == 6 || w.modeb == 12)))
        v = std::min(v, 0.99999);
    return v;
}

/// The condenser's (which 1) or the reboiler's (which 2) duty the present profile needs: the
/// heat its energy balance leaves over with no duty.
double dutyOfProfile(SCDS_WK& w, int which)
{
    const int j = which == 1 ? 0 : w.nstg1();
    double& target = which == 1 ? w.xcspe : w.xbspe;
    const double kept = target;
    target = 0.0;
    std::vector<StageProps> props;
    (void)scds_total_error(w, props, false);
    std::vector<double> F;
    (void)scds_stage_residuals(w, j, props, F);
    target = kept;
    return F.empty() || w.hfac <= 0.0 ? kept : F[0] / w.hfac;
}

/// A duty the adjustment varies whose trial change (a hundredth of it) the solve cannot
/// resolve: on the scaled energy rows that change is below the solve's tolerance, so that the
/// trial would come back unmoved (or moved only by the solve's own error) and give no slope.
/// Such a duty is varied as the reflux (condenser) or the boil-up (reboiler) the profile has,
/// which the column's rows resolve; the column held is the same, and the duty is the solution's.
struct DutyAsFlow
{
    int which = 0; ///< 0 none, else the duty varied as a flow (1 condenser, 2 reboiler)

    void begin(SCDS_WK& w, int varied)
    {
        const bool duty =
            (varied == 1 && w.cond && w.modec == 2) || (varied == 2 && w.rb && w.modeb == 2);
        if (!duty)
            return;
        const double v = varied == 1 ? w.xcspe : w.xbspe;
        const double change = w.hfac * std::max(std::fabs(v) * 0.01, 1e-5);
        if (change * change >= w.tolout)
            return;
        which = varied;
        scds_duty_as_flow(w, which);
    }
    /// Back to the duty: the one the present profile needs, stored as the target.
    void end(SCDS_WK& w)
    {
        if (which == 0)
            return;
        (which == 1 ? w.modec : w.modeb) = 2;
        Set_Spec_Value(w, which, dutyOfProfile(w, which));
        which = 0;
    }
};

} // namespace

void scds_duty_as_flow(SCDS_WK& w, int which)
{
    if (which == 1) {
        StageProps condenser;
        stage_properties(w, 0, false, condenser);
        double R = 0;
        for (int i = 0; i < w.nc; ++i)
            R += reflux_flow(w, condenser, i);
        w.modec = 14; // the reflux's amount
        w.xcspe = R;
    } else {
        w.modeb = 13; // the boil-up's amount
        w.xbspe = w.tfv[std::size_t(w.nstg1())];
    }
}

int Scds_Solve(SCDS_WK& w)
{
    if (uspec[114] < 0.999f)
        return Scds_Solve_Once(w);
    return Scds_Adjust_Spec(w);
}

int Scds_Adjust_Spec(SCDS_WK& w)
{
    Goal g;
    g.which = int(uspec[114]);
    g.location = int(uspec[115]);
    g.stage = int(uspec[116]);
    g.phase = int(uspec[117]);
    g.kind = int(uspec[118]);
    g.component = int(uspec[119]) - 1;
    g.target = uspec[120];
    const double keptTolerance = w.tolout;
    w.tolout *= 0.1;
    int converged = 0;
    DutyAsFlow asFlow;
    auto fail = [&] {
        asFlow.end(w);
        Set_Spec_Value(w, g.which, Get_Spec_Value(w, g.which));
        DLL_prnmsg(AdjustmentFailed);
        uspec[0] = -float(AdjustmentFailed);
        w.tolout = keptTolerance;
        return 0;
    };
    if (g.target == 0.0)
        return fail();
    converged = Scds_Solve_Once(w);
    if (converged != 1 || Esc_Calc != 0) {
        // No solution at the given target: no slope can be taken from a trial profile, and the
        // column's own further starts (solved with the adjustment again) are left to run.
        w.tolout = keptTolerance;
        return converged;
    }
    double e = Spec_Target_Error(w, g);
    for (int i = 0; i < w.itemax + 20; ++i) {
        if (Esc_Calc != 0)
            return fail();
        w.damp = 1.0;
        double v = Get_Spec_Value(w, g.which);
        if (std::fabs(e) < 1e-4) {
            if (asFlow.which != 0) {
                // The column that meets the goal held through its duty.
                asFlow.end(w);
                converged = Scds_Solve_Once(w);
                if (Esc_Calc != 0)
                    return fail();
                e = Spec_Target_Error(w, g);
                DLL_dspmsg(" SCDS %d target adjustment: duty %g, error %g\n", w.unitId,
                           Get_Spec_Value(w, g.which), e);
            }
            w.tolout = keptTolerance;
            return converged;
        }
        if (i == 0) {
            // A goal not met by the target given: a duty is varied as its flow from here on.
            asFlow.begin(w, g.which);
            v = Get_Spec_Value(w, g.which);
        }
        // The slope from a solved trial only: a trial that finds no solution is taken on the
        // other side of the target.
        double d = std::max(std::fabs(v) * 0.01, 1e-5);
        SCDS_WK trial = w;
        bool trialSolved = false;
        for (int side = 0; side < 2 && !trialSolved; ++side) {
            if (side == 1)
                d = -d;
            trial = w;
            Set_Spec_Value(trial, g.which, v + d);
            trial.tray_spec_flag = 1;
            trialSolved = Scds_Solve_Once(trial) == 1;
            if (Esc_Calc != 0)
                return fail();
        }
        if (!trialSolved) {
            DLL_dspmsg("Error pslope\n");
            return fail();
        }
        const double slope = (Spec_Target_Error(trial, g) - e) / d;
        if (slope == 0.0) {
            DLL_dspmsg("Error pslope\n");
            return fail();
        }
        double c = -e / slope;
        if (std::fabs(v) > 0.001)
            c = std::clamp(c, -0.99 * std::fabs(v), 0.99 * std::fabs(v));
        for (double f = 1.0;; f /= 2.0) {
            const double x = bounded(w, g.which, v + f * c);
            SCDS_WK next = w;
            Set_Spec_Value(next, g.which, x);
            // A duty target moved by the step is solved with whole steps, as its slope was.
            next.tray_spec_flag = (g.which == 1 && w.modec == 2) || (g.which == 2 && w.modeb == 2);
            const int ok = Scds_Solve_Once(next);
            next.tray_spec_flag = 0;
            if (Esc_Calc != 0)
                return fail();
            // A step is taken only to a solved column nearer the goal; it is halved while it
            // finds no solution or moves away (a draw can empty a stage far from the start).
            const double e2 = ok == 1 ? Spec_Target_Error(next, g) : 0.0;
            if (ok == 1 && (std::fabs(e2) <= std::fabs(e) || f <= 0.05)) {
                w = next;
                Set_Spec_Value(w, g.which, x);
                converged = ok;
                e = e2;
                break;
            }
            if (f <= 0.05)
                return fail();
        }
        DLL_dspmsg(" SCDS %d target adjustment %d: value %g, error %g\n", w.unitId, i + 1,
                   Get_Spec_Value(w, g.which), e);
    }
    return fail();
}

} // namespace tav::scds
