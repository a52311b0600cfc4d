// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The compressor and the expander: one gas stream taken to an outlet pressure isentropically (by
/// entropy, rigorous) or polytropically (closed form with the real or the ideal-gas Cp/Cv), in six
/// modes: given outlet pressure, given work, given pressure ratio, efficiency from a given work,
/// flow from a given work, and performance curves that may set the flow.
#pragma once

/// Calculates the compressor or expander of the working set.
void cmpexp();
/// Reads the performance curves of every compressor in curve mode into the cache (at most 100).
void LoadAllCompCurveData();
/// Empties the compressor curve cache.
void FreeAllCompCurveData();
