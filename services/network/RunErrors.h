// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run's error report: the convergence result and every unit that ended with an error or a
/// warning, with the text of its status.
#pragma once

/// Prints the units with a status (all units of the job), after the convergence result.
void Print_Run_Error();
/// Prints the status of the listed units.
void Print_Eqp_Error(short* units, short count);
/// Prints whether the recycle loops of the last run converged.
void PrintConvergenceMessage();
