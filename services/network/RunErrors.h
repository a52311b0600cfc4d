// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run's convergence report and error report: the convergence result, every unit that ended
/// with an error or a warning with the text of its status, the convergence section of the report,
/// and the colouring of the flowsheet's id boxes by status.
#pragma once

#include <string>
#include <utility>
#include <vector>

/// Prints the convergence result, then the units with a status (all units of the job).
void Print_Run_Error();
/// Prints the status of the listed units.
void Print_Eqp_Error(short* units, short count);
/// Prints whether the recycle loops of the last run converged: by `iconvg` 0 converged (in the
/// automatic mode its own text), 2 stopped by the input check, otherwise not converged; not
/// calculated when a unit of a loop was edited since the run (or is fed from one that was).
void PrintConvergenceMessage();
/// Prints the convergence section of the report: calculation mode and flash method, calculation
/// order, loops, cut streams, acceleration and tolerances, then the run errors and the overall
/// mass balance.
void pr_conv();
/// Colours (on non-zero) the id boxes of units with a status and of streams flowing backwards,
/// or takes the colours away (0).
void ColorAllIDs(short on);

namespace tav {
/// Notes again the warnings the job's last run met for each unit, as that run wrote them in the
/// job folder's unit table (UOPS.CSV, its Status and Warnings cells) and its summary
/// (ErrSum.Txt, one warning a line): a job opened after a run shows which units warned as right
/// after it. Nothing when the table is missing or names a unit the job does not hold; a unit
/// that waits for a calculation or holds no results takes none.
void restoreWrittenUnitWarnings();
/// Notes again the messages in which the job's last run named the failure of a unit (the rule
/// it broke, the value it could not reach: "Error: unit <id> (<label>) ..."), as that run wrote
/// them in the job folder's summary (ErrSum.Txt): a job opened after a run in which a unit
/// failed names what failed as right after it. Only for a unit that still ends with the error
/// the summary gives it, and waits for no calculation.
void restoreWrittenUnitFailures();
/// The units that wait for a calculation (tav::waitsForCalculation), in id order.
std::vector<short> unitsWaitingForCalculation();
/// Held across an edit of the flowsheet: when the edit leaves a unit waiting for a calculation
/// that did not wait before, or takes a waiting unit out of the last pass of a recycle loop that
/// did not converge, the status line drops the last run's verdict and the ID boxes show the
/// units waiting as not calculated.
class FollowEdits
{
public:
    /// Called after an edit has dropped the last run's verdict (the window makes its open
    /// results follow); null: nothing is called.
    static void setListener(void (*listener)());

    FollowEdits();
    ~FollowEdits();
    FollowEdits(const FollowEdits&) = delete;
    FollowEdits& operator=(const FollowEdits&) = delete;

private:
    std::vector<std::pair<short, std::string>> before_;
};
} // namespace tav

/// Runs the convergence form "CONV" over the run's convergence settings and applies what it
/// returns (tav::convergenceSettingsFromForm); with the recycle plot switched on and the form
/// confirmed, the streams to record follow (DynRecordS).
void set_convergence();

/// The streams whose histories a run records: the form "RECORD_S" over the job's record set-up
/// file; the streams are then picked on the flowsheet when the form asks for it, else the list
/// is packed to its entries above 0 with their plot switches beside them.
void DynRecordS();

namespace tav {
/// The settings of the convergence form in its order of 30 values (loop limit, acceleration,
/// frequency, the five tolerances, Wegstein bounds, eigenvalue factor, damping, flash tolerance,
/// calculation mode, debug switches, flash method, run switches).
void convergenceSettingsToForm(float values[30]);
/// Applies the 30 values of the convergence form: tolerances not above 0 become 0.001 (the flash
/// tolerance 0.00001); a changed tolerance or calculation mode marks every stream and unit for
/// calculation; refused combinations are reported and set back.
void convergenceSettingsFromForm(const float values[30]);
} // namespace tav
