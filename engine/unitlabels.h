// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The label files of the unit types: the name, engineering-unit type code and report settings of
/// every parameter of a unit type, read into an SS_LAB record, and the parameter list of a unit.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct EBUFFER;
struct SBUFFER;

/// Number of entries of a label record.
inline constexpr int NumLabels = 250;

/// Longest label kept, without its terminator.
inline constexpr int MaxLabelText = 29;

#pragma pack(push, 1)
/// Labels of one unit type, 250 entries held column by column (10500 bytes).
struct SS_LAB
{
    char label[NumLabels][30];     ///< entry i's label, zero-terminated
    short eng_code[NumLabels];     ///< engineering-unit type code; 0 when the parameter has no unit
    short value_kind[NumLabels];   ///< report kind: 0 real, 1 integer, 2 yes/no flag
    short print_format[NumLabels]; ///< 0 " %12.4f", 1 " %12.3G", 2 " %10d  ", -1 not printed
    short index[NumLabels];        ///< the parameter the entry describes, minus 1
    short column[NumLabels];       ///< read and kept; not used by the engine
    short print_always[NumLabels]; ///< non-zero: printed even when the value is zero
};
#pragma pack(pop)
static_assert(sizeof(SS_LAB) == 10500);

/// Label records that other libraries keep for their own use. Owner: the library that sets it;
/// the engine only exports the pointer. Not reset by a job.
extern SS_LAB* UnitOpLabel;

/// The unit named to readssd for the user-defined label tables of types 60 and 65. Callers set it
/// to the unit id before the call and back to 0 after it.
extern short ReadSSD_ID;

/// Reads a label file into labels. by_name 1: name is a file name without ".LAB"; any other value:
/// name is a four-letter type code (file "$" name ".LAB"). A name with a folder is opened as it
/// is (a message box reports it when it cannot be opened); a plain name is looked for in the job
/// folder, its parent, the language folder and the program folder. Entries the file does not
/// give keep their values. 1 when a file was read, else 0.
short Fill_SS_Labx(const char* name, SS_LAB* labels, short by_name);
/// Fill_SS_Labx(code, labels, 0).
short Fill_SS_Lab(const char* code, SS_LAB* labels);
/// Fill_SS_Lab(code, labels), then read_lab(type, labels).
void read_ssdf(short type, const char* code, SS_LAB* labels);
/// A hook kept in the reading sequence; changes nothing.
void read_lab(short type, SS_LAB* labels);
/// Reads the labels of a unit type; types 65 and 60 with ReadSSD_ID set read the unit's own table.
void readssd(short type, SS_LAB* labels);
/// Replaces the label of the entries whose index equals the number that starts engine message
/// `message` by the rest of that message.
void get_lab(short message, SS_LAB* labels);
/// One text "%3d %s" (parameter number, label) per described parameter of the unit, parameter 1
/// left out; items needs 250 buffers of 34 characters. Loads the unit into the working set.
/// Returns the number of items (0 for an id or type of 0 or less).
short GetEqpItems(short id, char** items);

namespace tav {

/// Reads the entries of an open label file into labels (the heading line first). A line longer
/// than the longest input line is read to its end and reported with the file's name.
void readLabelEntries(std::FILE* f, SS_LAB* labels, const std::string& fileName);

/// Reads the label table that describes unit `id` of type `type` into labels (zeroed first): the
/// spreadsheet unit's own table, the calculator unit's "CALC<id>" table, or the type's file.
void readUnitLabels(short id, short type, SS_LAB* labels);

/// True when the unit holds no results: its last calculation ended with an error, or (in a
/// steady run) it waits for a calculation, as a unit downstream of a failed one does, or it is a
/// unit of a recycle loop that did not converge in the last run (what it holds is a trial), or
/// (in a dynamic run) it is or follows a time delay not yet filled (unfilledDelayAbove).
bool unitWithoutResults(const EBUFFER& e);

/// True when the unit holds no result of its own: it is without results (unitWithoutResults),
/// or the steady run bypassed it, fed no flow (unitBypassed), which is no failure: its outlets
/// are streams of no flow, its results are not calculated.
bool unitResultsNotCalculated(const EBUFFER& e);

/// True for a unit of a dynamic job that has never run: no unit calculated since it was made or
/// last changed, no time past 0 reached. The run itself reads such a unit's starting values; the
/// window shows its results not calculated.
bool dynamicUnitNeverRun(const EBUFFER& e);

/// In a dynamic job a run has gone some time in: the time delay whose outlet no step has given
/// (the run has not gone its delay time) that unit `id` is, or that feeds it through streams not
/// calculated; 0 when there is none. Such a unit holds no results.
short unfilledDelayAbove(short id);

/// True in a steady run when unit `id` waits for a calculation (its input was edited since its
/// run) or is downstream of a unit that does: its numbers are those of a run of another flowsheet.
bool waitsForCalculation(short id);

/// The units of the recycle loops of the last steady run that did not converge, and the message
/// that says so; set by the loop, cleared when a run starts and when a job is opened or closed.
/// Until the open job runs, the units of each loop of its saved loop list are taken as such when
/// the job was saved after a run whose loop did not converge (its saved convergence state).
void noteUnconvergedLoop(const std::vector<short>& units, const std::string& message);
void clearUnconvergedLoops();
/// At the start of a run of part of the flowsheet: the marks of the units it runs are cleared,
/// the others' kept (the units it does not run hold what the last run left them).
void clearUnconvergedLoops(const std::vector<short>& units);
/// The units of that run it does not calculate (it holds them from the run: an inlet holds no
/// result of it) keep the marks its start cleared: they hold the last pass of their loop still.
void keepUnconvergedMarks(const std::vector<short>& units);
/// At the end of a run (whose start cleared the marks): what the run left marked for a
/// calculation is taken as the run's, so that only a later edit takes a unit out of the last
/// pass of its loop.
void noteRunEnded();
/// How many loops of the loop list the job's record of its unconverged loops can name.
inline constexpr std::size_t UnconvergedLoopBits = 13;
/// The job's record of the loops of its loop list that did not converge in the last steady run
/// (bit k: loop k of the list), which the job saves beside its convergence state; 0 when every
/// loop converged, or when one past the record's reach did not (every loop is then marked).
long unconvergedLoopsRecord();
/// Takes the record read with the saved job: until it runs, only the loops it names are marked
/// (every loop when it is 0 and the job's last run did not converge).
void setSavedUnconvergedLoops(long bits);
/// A state loaded over the job's (a snap shot) replaces the last run's verdict whole: the marks
/// the run left (its loops that did not converge, the unit of a loop that failed, what it left
/// marked for a calculation) go, and until the next run the loops are those the loaded files
/// record (`bits`, as setSavedUnconvergedLoops takes them), as when the job is opened.
void takeLoadedRunVerdict(long bits);
/// The record of a job saved in the middle of a run, between the passes of a recycle loop (the
/// loop saves the job every fifth pass): the run had not finished, and the records hold a trial.
/// Past the loops' bits, so that a reader that knows no such record marks every loop.
inline constexpr long RunUnfinishedRecord = 1L << UnconvergedLoopBits;
/// While it lives, the job is saved in the middle of a run: the job's record says so
/// (RunUnfinishedRecord, and its convergence state not converged).
class SavingMidRun
{
public:
    SavingMidRun();
    ~SavingMidRun();
    SavingMidRun(const SavingMidRun&) = delete;
    SavingMidRun& operator=(const SavingMidRun&) = delete;
};
/// True while the job is saved in the middle of a run (SavingMidRun).
bool savingMidRun();
/// True when the job open, not run since it was opened, was saved in the middle of a run that
/// did not finish: its loops' units hold a trial pass, which is no result.
bool savedRunUnfinished();
/// The message of the loop that did not converge that unit `id` belongs to, or for a unit
/// downstream of one (calculated from its last pass) the inlet that carried it and the loop's
/// message; empty when none, and for a unit edited since the run or fed from one that was (a mark
/// for a calculation that the run did not leave), which holds no pass of its present data.
std::string unconvergedLoopOf(short id);
/// True when a recycle loop of the last steady run (of this program's or the one the job was
/// saved after) did not converge.
bool anyUnconvergedLoop();
/// The messages of the recycle loops that did not converge in the last steady run of each (the
/// marks anyUnconvergedLoop reads), each once, in the order of their units; none when every loop
/// converged.
std::vector<std::string> unconvergedLoopMessages();

/// What a stream's printed values are, as every table that prints them marks them (its "Status"):
/// NotCalculatedText when no unit calculated it (streamNotCalculated: the outlets of a failed
/// unit and of the units after it; and the outlets of a unit waiting for a calculation, edited
/// since its run, whose numbers are that run's), "not converged" when the unit it leaves holds the
/// last pass of a recycle loop that did not converge in the last steady run, or was calculated from
/// one; empty for a result (and a feed).
std::string streamVerdict(const SBUFFER& s);

/// The parameters that hold the results of a unit with these labels, element k for parameter k
/// (1 to 250): those its label rows print always (its duties, works, calculated temperatures and
/// pressures). A unit without results shows them "not calculated" wherever they are written.
std::vector<bool> resultParameters(const SS_LAB& labels);

/// The parameters that hold the results of unit e, whose labels these are, element k for
/// parameter k: resultParameters(labels) as the unit's mode makes them, where a parameter is
/// given in some modes of its type and found in others (a compressor's work is given when the
/// outlet pressure is found, and found when it is given).
std::vector<bool> resultParameters(const SS_LAB& labels, const EBUFFER& e);

/// Whether parameter n of unit e is a result of its mode that the unit also reads: the start of
/// the search that finds it (a compressor's outlet pressure given a work, a shortcut column's
/// light-key recovery in a rating, a Gibbs reactor's temperature where it is not held). Such a
/// value is judged as an input is, and a failed calculation puts back the one given.
bool resultIsStart(const EBUFFER& e, int n);

/// The results that the unit of record e does not hold, element k for parameter k (1 to 250):
/// its result parameters in its mode when it is a unit without results, else those its
/// calculation writes only where it reaches them and left at 0 (a heater's LMTD, correction factor,
/// U and area when it was not rated), and those a switch asks for while it is off (a pump's
/// available NPSH). Readers of single values (the automation objects, the OPC tags, the data maps)
/// give these as not calculated instead of the last trial the record keeps. With `shown` (what the
/// window shows of the unit) the unit of a dynamic job never run counts as one without results too.
std::vector<bool> resultsNotCalculated(const EBUFFER& e, bool shown = false);

} // namespace tav
