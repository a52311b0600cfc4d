// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run entry points: the run body that builds the calculation sequence, solves the flowsheet
/// and reports the run, and the commands that start it.
#pragma once

#include <string>
#include <vector>

/// The run control's door of a run: the sensitivity study loop while a study is in progress
/// (`run_sens` set), else dorov with the same arguments.
short Xtalk(short* list, short count, short user_sequence);
/// The common door of the run commands: refused (message, 0) in the dynamic modes 1 and 3.
short dorov(short* list, short count, short user_sequence);
/// The run of a command-line job over its checked unit list: a dynamic job (modes 1 and 3, the
/// whole flowsheet) goes on through the rest of its schedule, any other job runs through dorov.
void RunCommandLineList(short* list, short count);
/// The run body over a unit list (count 0: the whole flowsheet); a non-zero user_sequence makes
/// the list itself the loop list. Always 0; the outcome is in the unit records and `iconvg`.
short Run_Simulation(short* list, short count, short user_sequence);
/// Runs the whole flowsheet.
void VQXSimRunAll();
/// Runs a stored group of units.
void VQXSimRunUnitGroup(short* list, short count);
/// Runs the units selected on the flowsheet as one recycle loop (refused in dynamic modes).
void VQXSimRunRecycles();
/// Runs the units selected on the flowsheet (refused in the dynamic modes 1 and 3).
void VQXSimRunRunselectedUnits();
/// The calculation-sequence command: runs the form "RUNCALC" over the job's ".RCN" list (made
/// from an older ".RCS" list when there is none), stores the list back (units picked on the
/// flowsheet, or the positive ids typed, in their order) and runs those units. 0 when a run
/// started, 1 when refused (dynamic modes 1 and 3), cancelled, empty or stopped by the data check.
short RunCalcSequence();
/// Edits the job's calculation sequence, the 253 int16 of its ".RCN" record (an older ".RCS"
/// list is taken when there is none): the form "RUNCALC", then the units picked on the flowsheet
/// or the positive ids typed; int16 2 holds their number, int16 3 on the ids. Written back; false
/// (nothing edited) when the record cannot be opened. `confirmed`: the form was confirmed.
bool EditJobCalcSequence(short* rcn, bool& confirmed);
/// Command-line run of a whole job (use_rcn 0) or of the unit list of its ".RCN" file (use_rcn
/// 1): opens the job, checks its data, runs it when the check passes (else `iconvg` = 2),
/// reports without waiting for the user and closes the job. Always 0.
short ExecuteVQXJob(const char* job, short use_rcn);
/// The same for a given group of units.
short ExecuteVQXJob(const char* job, short* list, short count);
/// The run's error report as one text; the end-of-run text when there is nothing to report.
/// While a run is in progress, where it stands; after a run the input check refused, the
/// refusal with the check's report.
std::string ShowRunTimeMessage();
/// Asks the main window for simulation data (its message 1050 with the value).
void ReqSimData(long value);
/// The cost pass after a solve: loads the cost-index table when it is not loaded yet, then costs
/// each unit of the order (zero-ended, at most count entries) whose costing parameter is set;
/// the user-added unit types are always costed.
void EstimateEquipmentCosts(short* order, short count);

namespace tav {
/// The costing parameter (1-based) of a unit type: 0 when the type is never costed, -1 when it
/// is always costed.
int costingParameter(short type);
/// The error report of the last run as the message window received it.
const std::string& lastRunReport();
/// The units the last run was given, in the order given (none: the whole flowsheet).
const std::vector<short>& lastRunUnits();
/// While it lives, a run keeps its end-of-run Messages box back instead of showing it, so that
/// its caller writes the run's report, tables and records first: a program ended while the box
/// is up loses none of the run. Its owner shows the box with showHeldRunMessages().
class HoldRunMessages
{
public:
    HoldRunMessages();
    ~HoldRunMessages();
    HoldRunMessages(const HoldRunMessages&) = delete;
    HoldRunMessages& operator=(const HoldRunMessages&) = delete;
};
/// Shows the end-of-run Messages box a run kept back (none kept: nothing).
void showHeldRunMessages();
} // namespace tav
