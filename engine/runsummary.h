// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run summary file "ErrSum.Txt" of the parameter studies, the text of a unit's last run
/// message, and the simulation time shown in status pane 4.
#pragma once

#include <string>
#include <utility>
#include <vector>

/// The text of the unit's last run message (a static buffer), formatted as the run's status list
/// prints it (a message that names a unit gives this unit's id), and its number in `number`; an
/// empty text and 0 when the unit has none.
char* GetUopMessage(short unit, int* number);
namespace tav {
/// True when a unit's run status is an error: a negative status, or a positive one whose message
/// text is an error ("Error: ..."; the units store some errors with the sign of a warning).
bool isErrorStatus(int status);
} // namespace tav
/// True when a recycle loop of the calculation order holds a unit whose status is an error: the
/// loop has no converged answer, its units having read that unit's trial.
bool loopHoldsFailedUnit();

/// Shows the simulation mode or time in status pane 4.
void Display_Dynamic_Time();
/// The simulation time in minutes (the operator-training clock while it runs).
float Get_Dynamic_Time();
/// "OTS time hh:mm:ss" of a time in minutes (out: 32 characters hold any run time).
void TimeFormat(double minutes, char* out);

/// Creates the run summary file anew; 1, or 0 when it cannot be created.
short OpenErrFile();
/// Writes a line (opening the file first when it is closed); 1, or 0 when it cannot be opened.
short WriteErrFile(const char* text);
/// Closes the file; 1, or 0 when it was not open.
short CloseErrFile();
namespace tav {
/// Notes a warning of the run that no unit's status holds (a correlation used past its range,
/// a warning of the data check): the run summary and the report list every one, in order.
void noteRunWarning(const std::string& text);
/// Notes a warning of the job's data made before any run (the assay characterisation's), which
/// every run of the job until it is closed lists with its own (clearRunWarnings keeps it).
void noteJobWarning(const std::string& text);
/// Notes a warning of a unit's calculation that holds for this pass only (a unit bypassed for
/// want of flow): a later pass that calculates the unit again drops it, the run's verdict being
/// its last pass's.
void notePassWarning(const std::string& text);
/// A unit that scales its feed to what it takes (a filter to its area, a centrifuge to its
/// basket, a compressor to its work) replaces the flow the user gave the stream: the run's
/// warnings, which the run summary and the report list, name the unit (`unit`: "centrifuge 1
/// (calculation 1)"), the stream, the flow given and the one used [lbmol/h] and what set it
/// (`why`: "the flow its basket takes"). Nothing when the two agree to 1 part in 10,000.
void noteScaledFeed(
    const std::string& unit, int stream, double given, double used, const std::string& why);
/// A unit's input not given (not above 0 in its record: the data check has refused the values
/// outside its domain) takes `value`: the record keeps the value used, which the report prints,
/// and the run's warnings say which input was replaced and why: "<unit>: parameter <n>, <what>,
/// not given; <used> used." (`used` empty: the value; a negative value, which the data check
/// should have refused, is named as given). True when the input was replaced.
bool useDefaultInput(float& input,
                     double value,
                     const std::string& unit,
                     int n,
                     const std::string& what,
                     const std::string& used = {});
/// Acts on the status of a flash or property routine (0: converged). True when it converged;
/// otherwise notes "Warning: <what>: the flash did not converge; <consequence>." among the run's
/// warnings and returns false, so that the caller keeps the unconverged values out of its result.
bool flashConverged(short status, const std::string& what, const std::string& consequence);
/// The warnings noted since they were last cleared.
const std::vector<std::string>& runWarnings();
/// Clears the noted warnings: at every run's data check and at job shut-down.
void clearRunWarnings();
/// Drops the noted warning of this text (its words as noted, leading and trailing blanks
/// aside): a judgement of a state the run then did not give.
void dropRunWarning(const std::string& text);
/// While it lives, the warnings noted are the calculation's of unit `unit` (the one before it
/// again after it): a unit's table row says the warnings met while it calculated.
class CalculatingUnit
{
public:
    /// `calculation`: the unit's calculation in a pass of the run, whose verdict is the last
    /// pass's: the pass warnings (notePassWarning) its calculation met in earlier passes are
    /// dropped as it starts again.
    explicit CalculatingUnit(short unit, bool calculation = false);
    ~CalculatingUnit();
    CalculatingUnit(const CalculatingUnit&) = delete;
    CalculatingUnit& operator=(const CalculatingUnit&) = delete;

private:
    short m_previous;
    bool m_previousCalculation;
};
/// The unit whose calculation runs now (CalculatingUnit), 0 outside any.
short calculatingUnit();
/// The noted warnings first met while unit `unit` calculated, in order.
std::vector<std::string> unitRunWarnings(short unit);
/// Notes a warning of unit `unit` that the job's last run met, read back from the files that
/// run wrote, as if the unit had met it in this session's run.
void noteUnitRunWarning(short unit, const std::string& text);
/// Drops the noted warnings first met while unit `unit` calculated: judgements of a state the
/// run does not give (the unit read a failed unit's trial).
void dropUnitRunWarnings(short unit);
/// The warning of unit `unit` bypassed in a steady pass, fed no flow by its inlets `inlets`:
/// "Warning: unit 2 is fed no flow (stream 3): it is bypassed, ...".
std::string bypassWarning(short unit, const std::vector<short>& inlets);
/// True when the noted warnings of unit `unit` say that the run bypassed it (bypassWarning):
/// it calculated nothing, and holds no result of its own.
bool unitBypassed(short unit);
/// True when the summary file opened last could not be opened or written whole (a full disk, a
/// folder or file the user may not write).
bool runSummaryWriteFailed();
} // namespace tav
/// Closes the file and shows it in the file viewer; the viewer's result.
short ShowErrFile();
/// Writes the summary of the last run: convergence, each unit's last message, the run's noted
/// warnings, or "Normal termination.". Returns 1.
short GenerateErrFile();
namespace tav {
/// What a run's summary says of the run beside its units' own messages: why each unit of the
/// run that holds no results and no message of its own was not calculated (by unit id: its
/// inlet was not calculated, it was never calculated since an edit), and the run's verdict when
/// it failed ("Run ended with failures: ..."; empty when it did not).
struct RunSummaryVerdict
{
    std::vector<std::pair<short, std::string>> notCalculated;
    std::string failed;
    /// A run of part of the flowsheet that completed but left units after it waiting for a
    /// calculation: what it says of them ("Run completed. Left not calculated: ...").
    std::string left;
};
/// The summary of the last run as GenerateErrFile writes it, with what `verdict` says: a line
/// "* Equip. %3d: Not calculated: <why>" in its unit's place and the failed run's verdict last
/// (or the units a completed run left not calculated). A failed run, or one that left units not
/// calculated, never ends in "Normal termination.". Returns 1.
short generateRunSummary(const RunSummaryVerdict& verdict);
} // namespace tav
