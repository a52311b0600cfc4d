// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversions between the petroleum distillation curve types of an assay: any assay curve to
/// the atmospheric TBP curve, D86 to TBP, D2887 to D86, D1160 to TBP at 10 mmHg, reduced
/// pressure to atmospheric (Maxwell and Bonnell), TBP to D2887 and the cracking-affected D86
/// curve. They work on the engine's 13-point tables at the percents of `volpct` (F); the TBP
/// curve at 10 mmHg and the D1160 curve of a stream (`tbp10mm`, `t1160`) are in
/// services/thermo/PetroleumCurves.h.
#pragma once

/// Cracking-affected ASTM D86 curve [F], filled by `calc_d86cr`.
extern float d86cr[13];

/// Converts one assay curve (type 1 "D86" ... 7 "D2887", n points of percent and temperature
/// [F]) to an atmospheric TBP curve in outPct/outTemp, *n its number of points. pressure [mmHg]
/// is that of a D1160P or TBPP curve (0: 10 mmHg). A D2887 curve's seven converted points replace
/// the input. Any other type leaves everything unchanged.
void curve_to_tbp(
    short type, short* n, float* pct, float* temp, float* outPct, float* outTemp, double pressure);
/// Boiling point at 760 mmHg [R] of a boiling point T [R] at pressure P [mmHg].
void maxwell(double P, double T, float* result);
/// Seven D2887 temperatures [R] at 0, 10, 30, 50, 70, 90 and 100 % to D86 [R].
void d2887_to_d86(const float* sd, float* d86);
/// `astm13` to `tbp13` by the method of `new_api`.
void d86_to_tbp13();
/// The TBP difference of a D86 difference x [F] of segment k (1 to 6 from the light end); k = 7
/// the TBP 50 % point of the D86 50 % point x. Any other k leaves the result as it is.
void d86_segment_to_tbp(double x, short k, float* result);
/// D2887 temperature [F] of standard point index (0 to 12) from `tbp13`; 0 above 12.
float tbp2D2887(float unused, short index);
/// D2887 difference of a TBP difference dT [F] of the segment that holds the percent.
double tbp_to_d2887_step(double dT, double percent);
/// Fills `astm13`, `tbp13` and `d86cr` for the stream (component flows); work holds the last
/// Newton iterate.
void calc_d86cr(float* flows, double percent, float* work);
/// Residual of the cracking correction of a D86 temperature [F]: the observed temperature less
/// the uncracked trial temperature and the cracking drop 10^(0.00473 trial - 1.587).
double d86cr_residual(double trial, double observed);
/// The engine's quadratic interpolation with the result held in 0 ... 100.
void quafit_percent(double x, float* result, short n, float* xs, float* ys);
