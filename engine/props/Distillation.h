// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Distillation curves of a stream: the true-boiling-point (TBP) curve from the components'
/// boiling points and standard liquid volumes, its conversion to the ASTM D86 curve and back, the
/// volume-average and mean-average boiling points, and the cut of a stream between two TBP
/// temperatures. The 13-point curves are at the volume percents of `volpct`.
#pragma once

// Curve work arrays, overwritten by every curve calculation. Owner: the curve functions.
extern const float volpct[13]; ///< 0.001 (initial point), 5, 10, 20, ... 90, 95, 100 %
extern float tbp13[13];        ///< TBP curve: R after tbp, F after d86
extern float astm13[13];       ///< ASTM D86 curve, F
/// D86 conversion method: 2 the 1994 correlation (falling back to 1), 1 the point correlation,
/// any other value the segment differences. Owner: the job's assay settings; reset to 1.
extern short new_api;

/// Boiling temperature of component i [R]: its normal boiling point, else its mean-average one.
float tbcr(short i);
/// TBP temperature [R] at volume percent pct (held in 0.5 ... 99.5); 0 without a curve. With
/// curve != 0 also fills tbp13.
void tbp(float* const flows, double pct, short curve, float* t);
/// The ASTM D2887 (simulated distillation) curve [R] of the flows: the components' boiling
/// points by weight percent off, at the percents of volpct, drawn between the components'
/// midpoint weight percents as the TBP curve is by volume. False (zeros) without a curve.
bool d2887(const float* flows, float* curve);
/// ASTM D86 temperature [R] at pct; fills tbp13 (F) and astm13 (F).
void d86(float* const flows, double pct, float* t);
/// Converts tbp13 (F) into astm13 (F) by the method of new_api.
void tbptod86();
/// Segment-difference conversion of a TBP difference dt [F] of segment 1..6 into its D86
/// difference; segment 7 gives the amount to add to the TBP 50 % point dt.
void segcorr(double dt, short segment, float* dd);
/// Point correlation between tbp13 and astm13 (F) at 0, 10, 30, 50, 70, 90 and 95 %;
/// to_d86 != 0 writes astm13 from tbp13, 0 the reverse.
void d86_tbp(short to_d86);
/// The 1994 TBP-D86 correlation at 0, 10, 30, 50, 70, 90 and 100 %; 1 (nothing written) when the
/// source 50 % point is not positive or a converted point would lie at or below absolute zero
/// (a curve far wider than the correlation's fractions), else 0. A source segment that does not
/// rise gives none.
short New_d86_tbp(short to_d86);
/// Raises the points before the minimum to it and lowers the points after the maximum to it;
/// 1 when a point was reset.
short corr_curve(float* curve, short n);
/// Volume-average boiling point of a 13-point curve.
void vabpx(float* const curve, float* vabp);
/// Mean-average boiling point of a 13-point curve [F] from its VABP [F].
void mabpx(float* const curve, double vabp, float* meabp);
/// Mean-average boiling point of the stream [R] from its D86 curve.
float GetMeABP(float* const flows);
/// The part of flows that boils between the TBP temperatures t1 and t2 [R].
void ConstructStreamFromTBP(float* const flows, double t1, double t2, float* const cut);
/// The TBP points (temperature R, volume percent) of the stream, at most 200.
void GetDetailTBP(float* const flows, float* temps, float* pcts, short* n);

/// Fills the zero entries of a profile of n values (2..500) linearly between the known ones; the
/// ends take the nearest known value.
void linx(float* values, short n);
/// Index of the first non-zero entry, -1 when there is none.
short ifirst(float* values, short n);
/// Index of the last non-zero entry, 0 when there is none.
short lastx(float* values, short n);

namespace tav {
/// A TBP curve routine with the arguments of `tbp`.
using TbpRoutine = void (*)(float* flows, double pct, short curve, float* t);
/// The curve that `tbp` gives while the previous engine's rules are on (the previous engine's
/// own TBP curve, which the D86, 10 mmHg, flash-point and cracking conversions then build on);
/// null keeps this engine's curve.
void setPreviousTbp(TbpRoutine routine);
} // namespace tav
