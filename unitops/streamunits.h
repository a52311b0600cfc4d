// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Three pass-through units that move stream data without a process calculation of their own:
/// the stream reference, the stream transfer and the time switch.
#pragma once

/// The stream reference (type 54, "SREC"): passes inlet 1 to outlet 1 and records the stream's
/// history at every N-th recycle iteration (parameter 2 = N, 3 the time per iteration, 4 the
/// number of history records written).
void srec();

/// The stream transfer (type 13, "SREF"): passes inlet 1 on and writes a target stream record
/// from another stream (kind 1), a column tray (2), a unit value (3) or a column side draw (4),
/// or charges a stream into a batch column or batch reactor (5); parameter 11 gives the target a
/// new total flow in the flow unit of parameter 12.
void strans();

/// The time switch (type 52, "TSWT"): in a dynamic run sends inlet 1 to the outlet of the first
/// of eight time windows (parameters 3i-1 start, 3i end, 3i+1 closed) that holds the end of the
/// step; every other outlet is empty.
void time_switch();
