// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading of the job's ESD and SAFT parameter records from the component database, and of its
/// SPEAD parameters from the program files "ParmsTpt.txt" and "ParmsHb2.txt", into the engine's
/// tables `EsdData`, `SaftData` and `SpeadData` (one record per component position).
#pragma once

/// Fills `EsdData`[i] for every position below `nc` with a new record read from the database by
/// the component's id. Components without ESD data get zero parameters, which the ESD model
/// estimates. Returns 0.
int Load_ESDK_PPData();
/// Frees all 200 entries of `EsdData` and sets them to null.
void Free_ESDK_PPData();

/// As Load_ESDK_PPData for `SaftData`. Returns 1 + the last position whose segment number is not
/// above 1e-20 in magnitude (a component without SAFT parameters), 0 when every component has them.
int Load_SAFT_PPData();
/// Frees all 200 entries of `SaftData` and sets them to null.
void Free_SAFT_PPData();

/// Fills `SpeadData`[i] for every position below `nc` with a zeroed record, then reads
/// "ParmsTpt.txt" of the program folder (a heading line, then per component tab- or
/// blank-separated fields: 1 not used, 2 component id, 3 not used, 4 to 16 c1, c2, c3, alpha1..4,
/// beta1..4, b and a further coefficient, 17 not used, 18 the number n of group entries, then n
/// pairs of group count and group key 100 a + b) and for each component of the job the
/// hydrogen-bonding group of "ParmsHb2.txt" (a heading line, then lines "a b donors acceptors
/// bond-volume bond-energy") whose key matches one of its group entries (the last match wins).
/// A line with fewer fields than it announces or more than 100 group entries is skipped.
/// Returns 1 when a file is missing (records filled so far keep their values), else 1 + the last
/// position whose c1 is 0 (a component without parameters), 0 when every component has them.
int Load_SPEAD_PPData();
/// Frees all 200 entries of `SpeadData` and sets them to null.
void Free_SPEAD_PPData();
