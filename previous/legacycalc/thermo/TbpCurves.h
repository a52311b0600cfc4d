// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's petroleum curves and points over this engine's routines, on its own TBP
/// curve (`vq4::tbp`) and under its rules: two TBP-to-D86 methods (`new_api` 0 the segment
/// differences, any other value the point correlation, whose 100 % point is the 90 % point plus
/// the last segment's difference), a flash point whenever the 10 % D86 point is positive, and the
/// pour point's fixed mass-over-volume factor 0.0685295.
#pragma once

namespace vq4 {

/// ASTM D86 temperature [R] at `percent`; fills `tbp13` (F) and `astm13` (F).
void d86(float* flows, double percent, float* result);
/// Converts `tbp13` (F) into `astm13` (F) by the method of `new_api`.
void tbptod86();
/// Flash point [R] of the stream from its 10 % D86 point; 0 without a curve.
void flap(float* flows, float* result);
/// Pour point [R] of the stream; 0 when it has no liquid volume.
void pour(float* flows, float* result);
/// TBP temperature at 10 mmHg [F] at `percent`; fills `tbp10`.
void tbp10mm(float* flows, double percent, float* result);
/// D86 curve corrected for cracking; fills `d86cr`.
void calc_d86cr(float* flows, double percent, float* work);

} // namespace vq4
