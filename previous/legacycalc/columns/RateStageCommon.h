// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the previous engine's rate-based stage routines share among themselves: a stage of this
/// engine's rate model built from the values they are handed, and the outlet vapour and
/// efficiencies from the reduced outlet.
#pragma once

#include "columns/RateBased.h"

namespace vq4::scd {

/// The stage of this engine's rate model from the values of the previous routines (SI; binary
/// matrices nc x nc with the pairs i < j read; reduced matrices (nc - 1) x (nc - 1)).
RateStage rs_stage(double Vm,
                   double Lm,
                   const float* x,
                   const float* y,
                   double muV,
                   double muL,
                   double rhoV,
                   double rhoL,
                   double sigma,
                   const double* DV,
                   const double* DL,
                   const float* K,
                   const double* M,
                   const double* Gi);

/// Yout from the reduced outlet (components other than `maxy_pos` in order); the reference takes
/// the rest, not below 0.
void rs_place(const double* reduced, double* Yout);

/// Emv_i = (Yout_i - y_i) / (K_i x_i - y_i), 1 where the denominator is 0.
void rs_efficiencies(
    const float* x, const float* y, const float* K, const double* Yout, double* Emv);

/// The one or two sections of a column by its internals parameters (par[k] parameter k) over
/// its stages first to last (from 0) of nstage: per section the diameter [ft], packed height
/// [ft], height per stage [ft], tray option, tray data and weir height [in]; section 2 starts at
/// stage `boundary` (parameter 150 - 1; past the column with one section, which the second
/// section then repeats).
struct RsSections
{
    double D[2] = {}, H[2] = {}, h[2] = {}, weir[2] = {};
    short option[2] = {};
    const float* trayData[2] = {};
    int boundary = 0;
    int of(int j) const { return j < boundary ? 0 : 1; }
};
RsSections rs_sections(const float* par, int first, int last, int stages);

/// Steps of the integrations over a stage whose derivative matrix is A (n x n): ten, or as many
/// as its largest absolute row sum, so that no step of the classical Runge-Kutta method goes
/// beyond its stable range (at most 10000).
int rs_steps(const double* A, int n);

/// Prints the printf-formatted text to the report, each new-line character ending a line.
void rs_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace vq4::scd
