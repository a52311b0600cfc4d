// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Start and shut-down of the engine for one job, and process snapshots of the job's files.
#pragma once

#include <string>
#include <vector>

/// Opens the engine message file "DOROV.MSG" (the language folder's copy first) for the program
/// run; a missing file leaves every numbered message blank. A damaged file (a line that is not
/// one whole record) is not opened: `openedMessageFileFault` says what is wrong with it.
void ctalkmsg_startup();
/// What was wrong with the message file that the last `ctalkmsg_startup` found; empty when it
/// was opened or is missing.
const std::string& openedMessageFileFault();
/// Closes the engine message file.
void ctalkmsg_shutdown();

/// Starts the job named by `infile`: allocates the current stream, unit and species records,
/// reads the job's settings files, loads its record files and notes a local user component file.
/// Start-up notes for the user are appended to list when given.
void talk_startup(std::vector<std::string>* list);
void talk_startup();

/// Closes the open job: writes its settings files and flushes its record files (nothing is
/// written without a job), deletes its last quick-view report file, and returns the engine to a
/// clean state (every record table, copy, working buffer and component record freed, the job
/// globals reset, `Dynamics` 0 and `infile` empty). Safe to call twice.
void talk_shutdown();

// Owner: the program start-up (ctalkmsg_startup); kept for the program run.

/// Frees the memory copy of the records when a job is cleared.
void ClearJobName();

/// Saves the job and copies its case files to a snapshot named by the path without its
/// extension; writes the snapshot's ".SNC" holding the job path (then the messages the units
/// were left with and the run summary the folder holds) and lists the snapshot in the job's
/// ".SNX". A snapshot named like the job in any letter case, like another job of the folder (its
/// drawing, or its settings without a snapshot's marker; in other letters too) or like another
/// job's snapshot is refused with a message naming it, and nothing is written. A snapshot taken
/// with `listed` false (a scratch one its taker removes) is not entered in the job's ".SNX".
void TakeProcessSnapShot(const char* path, bool listed = true);

/// Copies a snapshot's case files over the job's, takes its schedule (the simulated time becomes
/// the schedule's time), reloads the records from it and takes its title and convergence flag.
/// Nothing when the snapshot has no stream file, when its files are another job's (its drawing,
/// or its settings without a snapshot's marker) or when one of them cannot be read back: the
/// message names it. With `dropRunResults` the results the job's last run left in its folder
/// (its report, and the run summary and CSV tables where the folder holds no other job) are taken
/// away with the load: they describe the state it replaces; the summary the snapshot kept is
/// then the job's again. A study that sets the job back to the state it started from keeps
/// them. A name of the job, or of another job, in other letters with no marker of its own is
/// refused.
void LoadProcessSnapShot(const char* path, bool dropRunResults = true);
