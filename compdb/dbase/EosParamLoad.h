// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading of the job's ESD and SAFT parameter records from the component database into the
/// engine's tables `EsdData` and `SaftData` (one record per component position).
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
