// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream initialisation: every stream of the job flashed again, each under the thermodynamic
/// settings of the unit that produces it, then the batch and dynamic charges.
#pragma once

/// Asks the user, then re-flashes every stream (the thermodynamic option commands).
void Int_Streams();

/// Re-flashes every stream of the job and the charges of the batch and dynamic units; ask = 1
/// asks the user first (message 1957). The job's models are in force again afterwards.
void Init_All_Streams(short ask);

/// Re-flashes every stream of the job with the job's models after a change of its component
/// list (no question, no charges); nothing when no stream flows.
void reflash_streams_if_flowing();

/// Re-flashes stored stream `id` under the settings of its source unit (falling back to the
/// job's settings saved by Init_All_Streams); the settings stay switched. Returns the flash
/// status (0 success).
short re_flash(short id);
