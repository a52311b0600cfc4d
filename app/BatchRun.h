// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running a job without a window: open it, run it through the run entry, write the run summary
/// and the report into the job folder, shut it down, and tell how the run ended.
#pragma once

#include <string>
#include <vector>

namespace tav::app {

/// How a command-line run ended; the program's exit status.
enum class BatchStatus : int
{
    Completed = 0,      ///< every unit calculated without error, every recycle loop converged
    RunFailed = 1,      ///< run errors, unconverged loops or units left uncalculated
    BadCommandLine = 2, ///< no job named
    JobNotOpened = 3,   ///< missing job folder or job files, damaged or disagreeing job files
    DataCheckFailed = 4,
    StartupFailed = 5,     ///< the program's own files are missing (standard settings)
    ResultsNotWritten = 6, ///< the run summary, the report or the job's files not written whole
};

struct BatchResult
{
    BatchStatus status = BatchStatus::Completed;
    std::string message;            ///< what happened, naming the job and the cause
    std::string jobFolder;          ///< the job folder (with a trailing separator)
    std::string jobCode;            ///< the job's file name stem
    std::vector<std::string> files; ///< the files written into the job folder
};

/// How the last run of the open job ended: the units that ended with errors (those whose status
/// is an error and those whose last message is one), whether the calculation converged, and how
/// many units it left uncalculated. A command-line run and a client's run are judged alike.
struct RunVerdict
{
    int errors = 0;
    bool converged = true;
    int waiting = 0;
    /// How far the flowsheet's overall balance is open, as a share of the mass fed (0 where it
    /// is not judged).
    double balanceOpen = 0.0;
    /// The time delays the run ended before they were filled (their outlets not calculated).
    std::vector<short> unreached;
    /// The units outside a run of part of the flowsheet that it left waiting for a calculation
    /// ("unit 3 (DRUM), unit 4 (VALVE)"; empty when none): the run completes all the same, and
    /// says what it left.
    std::string left;

    /// The balance is closed within the flow tolerance and 1 % of the mass fed
    /// (massBalanceClosed, the report's rule).
    bool balanceClosed() const;
    bool failed() const { return errors > 0 || !converged || waiting > 0 || !balanceClosed(); }
    /// What failed ("2 unit(s) ended with errors, the calculation did not converge").
    std::string failures() const;
};

/// Judges the run just made of the units (none: the whole flowsheet).
RunVerdict judgeRun(const std::vector<short>& units);

/// The units waiting for a calculation that are not among `ran`, the units of a run of part of
/// the flowsheet: "unit 3 (DRUM), unit 4 (VALVE)" ("" when none).
std::string unitsLeftNotCalculated(const std::vector<short>& ran);

/// Whether the last run reached its end: a steady run always, a dynamic run only when it was not
/// paused and its time reached the schedule's end (one step or a pause goes on later).
bool runAtScheduleEnd();

/// The job named by a path: a job folder (its job is the folder's name, or the one job whose
/// ".TLK" file lies in it), a job file of any extension, or folder and job code without
/// extension. Sets folder and code; false (with the reason in why) when no job is there.
bool locateJob(const std::string& path, std::string& folder, std::string& code, std::string& why);

/// The unit ids of the named unit-operation groups (compared without regard to case, all groups
/// of that name in document order) of a job's XML side file; none when the file cannot be read.
std::vector<short> GetUnitopGroupIds(const std::string& xmlPath, const std::string& group);

/// What a steady run leaves in its job folder, written after it (the command-line run's and the
/// window's alike): the files written (the job folder's paths), the names that could not be
/// written, and the errors of the report's sections that could not calculate what the settings
/// ask (empty when none).
struct RunOutputs
{
    std::vector<std::string> files;
    std::vector<std::string> unwritten;
    std::string reportErrors;
};

/// Writes the run summary "ErrSum.Txt", the report the job's settings ask for and its CSV
/// section files into the current folder, the open job's folder `jobFolder` (with a trailing
/// separator), from the open job's records as the last run left them. The summary names each
/// unit of the run (`units`; none: the whole flowsheet) that it left not calculated and why,
/// and ends with the run's verdict when the run failed.
RunOutputs writeRunOutputs(const std::string& jobFolder,
                           const RunVerdict& verdict,
                           const std::vector<short>& units);

/// The steady run of the open job's units (all: an empty list) as the command-line run makes
/// it: the input check of the units with its warnings on, written and counted among the run's
/// warnings, then, when it passes, the run, unattended, and the range warnings of the states
/// its streams reached. False when the check refused the units: nothing was run.
bool runCheckedAsCommandLine(const std::vector<short>& units);

/// Runs the job at path: the whole flowsheet, or with group set the units of that group (or,
/// when the job has no such group, the units of its run list "<job>.RCN").
BatchResult runJobWithoutWindow(const std::string& path, bool unitGroup, const std::string& group);

} // namespace tav::app
