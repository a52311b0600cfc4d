// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The abort and pause flags that a long calculation polls while it keeps the user interface
/// alive.
#pragma once

int GetAbortFlag();
/// Sets the abort flag; the previous value.
int SetAbortFlag(int value);
void ClearAbortFlag();
int GetPauseFlag();
/// Sets the pause flag; the previous value.
int SetPauseFlag(int value);
void ClearPauseFlag();
/// Lets pending window messages run, and keeps doing so while paused and not aborted; the abort
/// flag.
int AbortRun();
