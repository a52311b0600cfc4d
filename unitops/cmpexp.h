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
/// The work (Btu/h) of the machine of the working set's inlet slot 1 taken to P2 (psia): type 1
/// isentropic from the inlet entropy, 2 polytropic with the real and 3 with the ideal-gas Cp/Cv;
/// averaging 1 averages the properties over inlet and estimated outlet. With givenWork the
/// efficiency is derived from the work in element 6. Writes elements 5, 7, 10 (and 55) and the
/// outlets; adiabatic receives the adiabatic work.
double cmpexp_work(
    int type, double inletEntropy, double P2, bool givenWork, int averaging, double& adiabatic);
/// The outlet pressure at which the inlet slot 1's gas has gained the head (ft lbf/lb) at the
/// efficiency eff.
double cmpexp_curve_pout(int type, int averaging, double eff, double head);
