// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Engine flags and small services that the form dialog layer reads and writes: the dynamic-edit
/// and form-open flags, the output switches of the screen and message windows, the input-check
/// counts and the component names by position.
#pragma once

#include <string>

// Owner: the dynamic run control, which sets both while a real-time run advances on its timer and
// clears them when the run stops. Reset at job start.
extern short RunOneStep; ///< non-zero: forms may change records during the dynamic run

// Owner: the modal form frame (1 from its construction to its destruction); the engine's defaults
// reset it to 0. The run-control timers skip their work while it is set.
extern short HvwOpen;

// Owner: the flowsheet view (browse tips over the flowsheet); a form run clears it for its time.
extern short BrowseFlowsheetInfo;

// Owner: the automatic run; set by the break check together with Esc_Calc. Reset at run start.
extern short EscAutoRun;

// Owner: the data check, which sets both to 0 before it checks a job's input; the error and
// warning output routines count them up.
extern short nerr; ///< input errors found
extern short nwar; ///< warnings found
/// Counts one more input error or warning in `count`: it stops at the largest value a short
/// holds, so that a job with more errors than that stays refused rather than wrapping round to
/// a count that says none.
inline void countOne(short& count)
{
    if (count < 32767)
        ++count;
}

// Owner: the run control (set at the start of a run through the screen window); cleared by the
// screen window's close and at the end of the run.
extern short scr_wndo; ///< 1 while output also goes to the screen window

// Owner: the message window, which sets it when it starts collecting and clears it when it shows
// or drops the text; callers may set it around a message-window text.
extern short msg_wndo; ///< 1 while output lines are collected for the message window

// Owner: the front end's settings; never reset by a job.
extern short localCompUF; ///< non-zero: user components are kept in the job folder

// Owner: the report code; set by whoever prints a report with a subtitle, emptied at job start.
extern char subtitle[80]; ///< report subtitle printed under each page header

// Owner: the exchanger module, which opens its message file at start-up; -1 while it is not open.
extern short fh_therm_msg;

/// Copies the 16-character name of the component at 0-based position i into name (at least 17
/// bytes) and terminates it; an empty name when the position has no component record.
void Get_Compi_Name(short i, char* name);

namespace tav {
/// The name of the component at 0-based position i without its trailing blanks (empty when the
/// position has no component record).
std::string componentName(int i);
} // namespace tav
