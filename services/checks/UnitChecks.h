// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the unit operations: the dispatcher that fills the unit's working set and
/// calls its type's check, the check of one unit after its form was confirmed, the check of all
/// (or some) units before a run, and the per-type checks. Every finding is a counted numbered
/// message (`errmsg`, `warmsg`); a check never stops and returns nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct EBUFFER;

// Owner: the data check (data_check sets and clears in_dcheck); nocheck is a job setting that
// turns every check off. Reset at job shut-down.
extern short in_dcheck; ///< 1 while the data check before a run is running
extern short nocheck;   ///< non-zero: nothing is checked and every check passes
/// Batch reactors of the last data check that run with their run-time plot (cleared by the data
/// check before the units are checked).
extern short No_BREA_plot;

/// Checks one unit in the message window (caption "<type code> <id>", question 4452). Returns 0
/// when the user goes on (or nothing was found), 1 when the user returns to the unit's input.
short check_unit(EBUFFER* record);

/// Fills `uspec`, `nsin` and `nsout` from the record and runs its type's check; a crude tower's
/// parameter 2 goes back into the record.
void ckunit(EBUFFER* record);

/// Checks the units of `ids` (32000 entries), or every unit when ids[0] <= 0, in ascending id
/// order. The caller owns the message window and the counts.
void check_unit_list(short* ids);

namespace tav::checks {
/// Whether a divider's split fractions (split mode 0: parameters 3 onwards, one per outlet, a
/// negative one taken as 0) over its `outlets` outlets add up to nothing, which leaves the split
/// undefined: its check refuses the unit (error 268), and so does the conversion of a previous
/// job. `params` holds parameter 1 first.
bool splitOfNoShare(const float* params, int outlets);

/// What each unit's check in the last check_unit_list wrote into the message window, by unit id
/// (units whose check wrote nothing are left out).
const std::vector<std::pair<short, std::string>>& unitCheckMessages();

/// The errors the type's check of the data check finds in the record (its references to the
/// job's other units and streams among them), each line as the check words it, found without a
/// message shown or counted and with the working set of the unit being calculated left as it
/// was: how a value handed in from outside is judged as a job file's value is.
std::vector<std::string> unitCheckErrors(const EBUFFER& record);

/// The errors of unitCheckErrors(after) that unitCheckErrors(before) does not have: what a
/// change of a unit's values from `before` to `after` makes the type's check refuse (the
/// parameter tables' refusals are domainRefusals'). Empty when the change is taken.
std::vector<std::string> newCheckErrors(const EBUFFER& before, const EBUFFER& after);
} // namespace tav::checks

// Separators, flashes and mixers.
void ckdivi();
void ckcsep();
void ckmixe();
/// The tank (type 51): the amounts its outlet is made of.
void cktank();
void ckflas();
void ckvesl();
void ckllvf();
void ckpgen();
void ckshor();
void ckextr();
/// The distillation tower (type 20).
void cktowr();
/// The simultaneous-correction column (type 21).
void ckscds();
void ckbatc();
/// The batch column's configuration check on its parameters 1 to 39 (`values[k - 1]` parameter
/// k), each message with the unit id of parameter 1.
void Check_Batch_Config(const float* values);
/// The batch column's operation-step check over the steps of its stored unit record.
void Check_Batch_Steps(short unit);
/// The dynamic vessel (type 56): its outlets; in a steady-state job the flow scalers downstream
/// of them, in a dynamic job its geometry and the initial pressure from its outlet stream.
void ckdvsl();
/// The batch reactor (type 55): its pressure, charge (record BR_C), batch time and reactions.
void ckbrea();
/// The crude tower (type 12): its input record "C"; sets `uspec[2]` to the stages of the main
/// column and its side strippers.
void cktpls();

// Pressure changers and pipes.
void ckvalv();
void ckpump();
void ckcomp();
void ckpipe();
/// Prints the performance curves of compressor `unit` for the equipment results report.
void pr_comp_curves(short unit);

// Control units and the pressure node.
void cksref();
void ckcont();
void ckloop();
void cksrec();
/// The control valve (type 58); stores the valve's outlet stream in parameter 30 of its record.
void ckcval();
void ckpidc();
/// The ramp controller (type 61); checked only in dynamic jobs.
void ckramp();
/// The pressure node (type 63): sets the pressure-driven mode, clears the node's run-time values
/// and, during the data check, settles the flow modes of its streams.
void cknode();

// Sub-flowsheets.
/// The sub-flowsheet unit (type 64): its run mode, link file, the other job and its stream pairs.
void ckmeta();

// Heat exchange.
void ckhtxr();
void ckfire();
void cklngh();

// Solids handling (types 30 to 42): range tests on the parameters, the connection counts, the
// number of solids and the number of size classes.
void ckfltr();
void ckcfug();
void ckwash();
void ckcycl();
void ckhcyc();
void ckvscr();
void ckespt();
void ckscre();
void ckbagh();
void ckdrye();
void ckcrys();
void ckcsed();
void ckcrsh();
