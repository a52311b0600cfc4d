// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The real-time (operator-training) side of a dynamic run that a job's shut-down and start-up
/// need: stopping the real-time timers and the table of values written from outside.
#pragma once

/// Stops the real-time step and sampling timers and frees the real-time reference state. The
/// timers run only under a main window with timers, which this build does not have: here the
/// state is cleared (`OTSTimerON`, `m_SampleCount`, the reference copies of the records).
void KillOTSTimer();

/// Number of values that an outside client (the OPC server, automation) wrote during a dynamic
/// run and that wait for the next step (at most 2000). No such client is in this build yet.
extern int nPendingVariables;
/// Frees the table of pending outside writes and zeroes their count.
void FreeProcessAllPendingVariables();
