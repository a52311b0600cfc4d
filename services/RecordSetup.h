// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's record set-up (the streams and units whose histories a run writes, their live-chart
/// switches and the snapshot times) and the recording of the listed streams: one stream history
/// record per listed stream and call, at the abscissa the caller gives (the recycle iteration in
/// a steady-state run, the time in hours in a dynamic run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
/// The record set-up, 572 bytes, the job's ".REC" file byte for byte.
struct RECORD_SU
{
    std::int16_t stream_form;     ///< first item of the stream selection form
    std::int16_t streams[50];     ///< recorded stream ids, the first `nstreams` in use
    std::int16_t stream_pick;     ///< the form's request to pick streams on the flowsheet
    std::int16_t nstreams;        ///< number of recorded streams (0 to 50)
    std::int16_t unit_form;       ///< first item of the unit selection form
    std::int16_t units[50];       ///< recorded unit ids, the first `nunits` in use
    std::int16_t unit_pick;       ///< the form's request to pick units on the flowsheet
    std::int16_t nunits;          ///< number of recorded units (0 to 50)
    std::int16_t unit_plot[50];   ///< above 0: a live chart follows the unit
    std::int16_t stream_plot[50]; ///< above 0: a live chart follows the stream
    float snapshot_times[40];     ///< minutes, ascending; 0 entries are ignored
};
#pragma pack(pop)

static_assert(sizeof(RECORD_SU) == 572);
static_assert(offsetof(RECORD_SU, nstreams) == 104);
static_assert(offsetof(RECORD_SU, nunits) == 210);
static_assert(offsetof(RECORD_SU, stream_plot) == 312);
static_assert(offsetof(RECORD_SU, snapshot_times) == 412);

// Owner: LoadRecordSU and FreeRecordSU (the run control loads it for a run and frees it at the
// end); null when no set-up is loaded, and then nothing is recorded. Freed at job shut-down.
extern RECORD_SU* rsu;

/// Loads the set-up from the job's ".REC" file (a missing or empty file is an empty set-up; the
/// job's opening refuses a damaged one) and starts the listed streams' histories afresh. 0 when one
/// was already loaded (nothing else is done), 1 when loaded.
short LoadRecordSU();
/// Loads the set-up as LoadRecordSU does, leaving the histories as they are (a dynamic run that
/// continues appends to them). 0 when one was already loaded, 1 when loaded.
short ReadRecordSU();
/// Reads the set-up file into `setup` without loading it (a missing or empty file, and one that
/// recordSetupFault refuses, read as an empty set-up).
void ReadRecordSUFile(RECORD_SU& setup);
/// Why the bytes of a ".REC" file are no record set-up, "" when they are one: an empty file (no
/// set-up) or one whole set-up whose counts are 0 to 50, whose listed ids are ids (above 0) and
/// whose snapshot times are numbers of minutes, none below 0.
std::string recordSetupFault(const std::string& bytes);
/// Frees the loaded set-up and closes the history files its recording kept open.
void FreeRecordSU();
/// Writes one history record at abscissa x for every listed stream, moves the live chart of each
/// stream whose chart switch is on, and advances `nstr_rec` (also for an empty list); nothing at
/// all without a loaded set-up.
void Record_Streams(float x);
/// Writes record `nstr_rec` of the stream's history ("$STRH"): x, the stream's temperature,
/// pressure, vapour fraction, enthalpy, total flow and flow direction, and its component flows.
void record_stream_hist(short id, float x);
/// The stream's state at `time` as the next record of its history (record `nstr_rec`); the
/// caller advances `nstr_rec`.
inline void Save_Stream_Hist(short id, float time)
{
    record_stream_hist(id, time);
}

/// Writes record `nuop_rec` of the unit's history ("$UOPH"): x and the unit's 250 parameters (x
/// alone for a unit without a type).
void record_uop_hist(short id, float x);
/// Writes one unit history record at abscissa x for every listed unit, moves the live chart of
/// each unit whose chart switch is on, and advances `nuop_rec`; nothing without a loaded set-up.
void Record_Equips(float x);

/// Next snapshot time of the loaded set-up [min]; 0 when none is left. Owner: the run control,
/// which sets it when it loads the set-up for a run; reset at job shut-down.
extern float next_time_min;
/// The first snapshot time of the set-up above `after` [min], 0 when none.
float NextRecordingTime(const RECORD_SU& setup, float after);
/// The case name of a snapshot taken at t minutes: "#D" and the whole minutes.
std::string SnapshotCaseName(double t);
/// At a snapshot time (next_time_min above 0 and t at least 0.9999 of it): saves the job and
/// copies its case files to the case "#D<whole minutes of t>", then moves next_time_min to the
/// next snapshot time above it (0 when none). t in minutes.
void Record_Process(double t);
