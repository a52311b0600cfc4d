// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the batch column asks after each time step and at the start of an operation step: the
/// step's stop test (`ckstop`), its history records (`record`, `put_batch_record`,
/// `get_batch_record`, file "$BHIS" of the unit and step), the stage profile kept at the end of a
/// step (file "$BPRF") and the molar stage holdups that a step leaves (`GetStageHoldups`,
/// `Get_Comp_Holdup`, `Get_IUHold`). They work on the records of services/batch/BatchRecords.h
/// (`boper` the step in hand, `accum` its accumulators) and on the column profile in hand.
#pragma once

#include <vector>

namespace tav::batch {

/// The stage profile of the batch column in hand (stage index 0 the condenser, nstage - 1 the
/// pot): temperatures [R], pressures [psia], efficiencies, component flows (rows of nc per
/// stage), their totals and the phases' molar enthalpies [Btu/lbmol].
struct ColumnProfile
{
    int nstage = 0, nc = 0;
    std::vector<double> t, p, eff, tfl, tfv, hl, hv;
    std::vector<double> fl, fv;

    void resize(int stages, int components);
    double& liquid(int s, int i) { return fl[std::size_t(s * nc + i)]; }
    double& vapour(int s, int i) { return fv[std::size_t(s * nc + i)]; }
};

/// The column flags that decide the holdup basis of a stage.
struct HoldupFlags
{
    bool cond = true; ///< the column has a condenser (stage index 0)
    bool rb = true;   ///< the column has a reboiler (stage index mainStages - 1)
    int mainStages = 0;
    bool Var_Holdup = false; ///< tray holdups are given in moles by the tray hydraulics
};

/// One history record of a recording time: kind 0 the step values (component values zero), 1
/// accumulator, 2 pot, 3 current distillate, 4 and 5 the second distillate's, 6 a recorded
/// stage; its number (stage), phase (1 vapour), ten values and 200 component values.
struct HistoryRecord
{
    short kind = 0, number = 0, phase = 0;
    float ten[10] = {};
    std::vector<float> values;
};

/// The records `record` writes for one recording time, from the accumulators, the step in hand
/// and the profile.
std::vector<HistoryRecord> historyRecords(double lv,
                                          double qc,
                                          double qr,
                                          double d5,
                                          double d6,
                                          const ColumnProfile& profile,
                                          bool secondProduct);

} // namespace tav::batch

/// The step's stop test after a time step: 1 when the step is to stop. `time` is the time since
/// the step's start [h], `lv` the top liquid-to-vapour ratio of the time step; `lastFrac` and
/// `lastDev` are the caller's memory between calls (start: -1000, or +1000 for stop kind 7, and
/// 1000). `profile` gives stage 1's flows for the liquid-phase tests (kinds 9 and 10).
short ckstop(double time,
             double lv,
             float* lastFrac,
             float* lastDev,
             const tav::batch::ColumnProfile* profile);

/// Writes record r (from 0) of a history file: the 50-byte head and nc floats.
void put_batch_record(short fd,
                      long r,
                      double time,
                      short kind,
                      short number,
                      short phase,
                      const float* ten,
                      const float* values);
/// Reads record r; nonzero when fewer than 4 nc bytes of component values could be read.
short get_batch_record(short fd,
                       long r,
                       float* time,
                       short* kind,
                       short* number,
                       short* phase,
                       float* ten,
                       float* values);

/// Writes the records of one recording time from the record number `next` on and advances it:
/// the step values (kind 0), the accumulator, pot and current distillate (kinds 1 to 3; with a
/// second distillate product also 4 and 5) and the recorded stages of the step (kind 6).
/// `secondProduct` is the column's parameter 8 above 1.
void record(short fd,
            long* next,
            double time,
            double lv,
            double qc,
            double qr,
            double d5,
            double d6,
            const tav::batch::ColumnProfile& profile,
            bool secondProduct);

/// Opens the history file of the unit's step afresh (removed, then created); -1 on failure.
short open_batch_history(short unit, short step);
/// Opens the history file of the unit's step for reading; -1 when it is missing.
short read_batch_history(short unit, short step);

/// Reads the stage profile "$BPRF" of (unit, step) into `profile` (its nstage and nc set):
/// temperatures, pressures, efficiencies, flows, their totals; the liquid molar enthalpies from
/// the job's model. 0 when loaded; 1 when the file cannot be opened (message 812) or has not the
/// size of nstage records (message 833).
short Load_Batch_Profile(short unit, short step, tav::batch::ColumnProfile& profile);
/// Writes the stage profile of (unit, step) afresh, one record per stage.
void Save_Batch_Profile(short unit, short step, const tav::batch::ColumnProfile& profile);

/// Molar holdups of the component flows (or composition) x at T and P for a stage holdup in
/// the basis: 0 liquid volume [ft3], 1 moles, other mass [lb].
void Get_Comp_Holdup(const float* x, double T, double P, double holdup, short basis, float* out);
/// The molar holdup of every stage s = 1 to nstage - 1 (into out[s - 1]) as stored at the end
/// of the unit's operation step `step`; zeros when its profile is missing or of the wrong size.
void GetStageHoldups(short unit, short step, float* out);
/// The holdup basis of stage index i under the holdup table `bhold` (0 without one).
short Get_IUHold(short i, const tav::batch::HoldupFlags& flags);
