// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's petroleum fraction correlations and its electrolyte liquid density: the
/// segment-wise conversion between distillation curves, the molecular weight of a fraction from
/// its boiling point and gravity, the conversion of a 13-point curve by segments, and the Clarke
/// density of an electrolyte solution. Temperatures in F (differences in F), T in R, P in psia,
/// flows in lbmol by position in the component list, densities in lb/ft3.
#pragma once

namespace vq4 {

/// The converted value of x: types 1 to 6 a segment's temperature difference (from the light
/// end), type 7 the 50 % temperature; any other type leaves *out unchanged.
void curve_segment(double x, short type, float* out);

/// The molecular weight of a fraction of boiling point tb [F] and API gravity: method 2 the
/// two-parameter correlation (message 1884 outside 70 to 700), 3 the low-weight one (its value
/// from 115 up, else message 1885 and method 2's), 4 the heavy-fraction one, 1 their blend;
/// any other method leaves *mw unchanged.
void fraction_mw(short method, double tb, double api, float* mw);

/// The converted difference of a curve segment: type 1 the first segment, 2 and 3 the next two,
/// above 3 unchanged.
double segment_difference(double dT, short type);

/// Converts the 13-point curve `from` into `to` by segments: point 6 kept, the even points built
/// outward from it with each segment's difference converted by `segment_difference`, each odd
/// point at the same fraction between its neighbours as in `from`.
void convert_curve_by_segments(const float* from, float* to);

/// Liquid density of an electrolyte solution of the flows: the molecular part by the ordinary
/// liquid density, the charged species by their apparent molar volumes. A failed split into
/// species gives the ordinary density of the flows.
float Clarke_Density(float* flows, double T, double P);

} // namespace vq4
