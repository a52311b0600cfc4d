// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch distillation column (unit type 50, "BATC"): a column over a pot run through its
/// list of operation steps. Each operation step is integrated in time steps; each time step is
/// solved as a steady inside-out tower whose feeds are the stage holdups and the pot contents at
/// the start of the time step and whose draws are the new holdups, the distillate and the new
/// pot contents. The state between steps lives in the unit's files ("B", "D", "$BPRF", "$BHIS").
#pragma once

#include "engine/workset.h"

#include <functional>
#include <vector>

/// Runs the batch column whose parameters are in `uspec`; returns 0.
short Run_Batch(short unit);
/// Runs the unit's range of operation steps (parameters 34 and 40); returns 0.
short Run_Batch_Steps(short unit);
/// The operation step that a recipe's distillation runs (1-based; 0 none): in the recipe run
/// modes `Run_Batch_Steps` runs this step only.
int& recipeStep();
/// The batch column in a dynamic or recipe run (`Dynamics` not 0), driven by its recipe items in
/// order: a charge or transfer in writes the share of its inlet into the charge of the coming
/// operation step (later charges of that step add to it), a distillation runs the next operation
/// step (its distillate collected into the outlet its overhead receiver names, outlet 1 when
/// none), a transfer out moves the pot and the column holdups of the last step into its outlet
/// as liquid. An inlet that an item names enters only through its items. Returns 0.
short Run_Batch_Recipe(short unit);
/// Writes the share `fraction` (1 when not positive) of the inlet slot `port` (1-based) of
/// `inlets` as the charge of operation step `step` (`add` 1: added to the charge there).
void Add_Batch_Charge(
    short port, short unit, short step, short add, double fraction, const SINPUTS& inlets);
/// The pot and the column holdups [lbmol] at the end of operation step `step`, with the pot's
/// temperature [R] and pressure [psia] and the whole enthalpy [Btu] (560 R, 14.696 psia and
/// nothing for no step).
struct BatchContents
{
    float amounts[200] = {};
    double T = 560.0, P = 14.696, H = 0.0;
};
BatchContents Get_Batch_Content(short unit, short step);
/// The liquid the stages above the pot hold at the end of step `step`, added to the component
/// amounts (200) and the enthalpy H [Btu].
void Get_Column_Holdup_Content(short unit, short step, float* amounts, double& H);

namespace tav::batch {

struct ColumnProfile;

/// What a caller puts in place of an operation step's own stop test, history records and step
/// profiles (the previous generation's batch column keeps its own). The stop test and records
/// are called after each time step with the time since the step's start [h], the reflux ratio
/// of the time step and the column's profile; the stop test also with its memory between calls
/// (the last tested fraction and deviation), the records with the history file, the next
/// record's number and the duties as rates [Btu/h]. The history file of (unit, step) is opened
/// afresh by `openHistory` (-1 when it cannot be); the profile at a step's end is saved by
/// `saveProfile` and the previous step's reloaded by `loadProfile` (0 loaded, else the step
/// stops). An empty function leaves that part to the column.
struct BatchStepCalls
{
    std::function<short(short unit, short step)> openHistory;
    std::function<void(short unit, short step, const ColumnProfile& profile)> saveProfile;
    std::function<short(short unit, short step, ColumnProfile& profile)> loadProfile;
    std::function<short(
        double time, double reflux, float& lastFrac, float& lastDev, const ColumnProfile& profile)>
        stop;
    std::function<void(short fd,
                       long* next,
                       double time,
                       double reflux,
                       double qc,
                       double qr,
                       const ColumnProfile& profile)>
        record;
};

/// Runs the operation step `boper` of the batch column whose records are loaded (`bfig`,
/// `boper`, `accum`, `acside` with its side-draw stages), each time step on the
/// simultaneous-correction column (`scds`) or on the inside-out tower; `carried`: the step
/// follows the same unit's step just run, whose solution the simultaneous-correction column
/// starts from. `calls` (null: the step's own) take the stop test and history records, and the
/// step then draws no chart.
void Run_Batch_Step(short unit, bool scds, bool carried, const BatchStepCalls* calls);
/// What side product k (from 0) drew in the last time step of the last step run: component
/// amounts [lbmol], empty when none.
const std::vector<double>& Batch_Side_Draw(int k);

} // namespace tav::batch
