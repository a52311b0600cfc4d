// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Initial component profiles of the previous engine's simultaneous-correction column by the
/// bubble-point method (one tridiagonal component balance per component), the extractor's
/// liquid-liquid split of its feeds and the three-phase start by boiling points.
#pragma once

namespace vq4::scd {

/// Solves -x[i-1] + d[i] x[i] + c[i] x[i+1] = r[i] (n >= 2) in place: the solution replaces r, d
/// and c are overwritten; the last unknown is raised to 0 when below it. A pivot below 1e-15 in
/// magnitude prints message 719 and ends the program.
void tridag(short n, float* d, float* c, float* r);

/// Outflow factors of stage j (from 0) with its side draws: a on the vapour side, b on the liquid
/// side (1 without draws), and the index (from 1) of a heater or cooler on the stage, 0 none.
/// The condenser's decanter takes part only while `ndec` is set.
void stage_draw_factors(short j, float* effc_out, float* a, float* b, short* heater);

/// Component flows `fv` and `fl` of every stage for the present totals, temperatures and
/// pressures (pass 1 ideal K-values, later passes the stage K-values). Work arrays of the caller:
/// K (nstage x nc), S, a, b, d, c, r (nstage each).
void scds_init_profiles(
    short pass, float* K, float* S, float* a, float* b, float* d, float* c, float* r);

} // namespace vq4::scd
