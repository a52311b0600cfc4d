// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's true-boiling-point (TBP) curve of a stream: each component one cut of
/// the liquid volume in boiling order, interpolated quadratically at the percent distilled.
#pragma once

namespace vq4 {

/// Boiling temperature [R] that orders component i on the curve: its normal boiling point when
/// positive, else its pseudo-component (mean average) boiling point.
float comp_tb(short i);

/// TBP temperature [R] of the component flows at `percent` distilled (held in 0.5 ... 99.5) into
/// `result`; 0 without a curve (no liquid volume, fewer than 3 points). With `full` non-zero also
/// fills `tbp13` at the percents of `volpct`; it stays all zero without a curve.
void tbp(float* flows, double percent, short full, float* result);

/// Registers this curve with the engine's distillation routines, which use it while the previous
/// engine's rules are on (its D86, 10 mmHg, flash-point and cracking conversions). Idempotent.
void InstallPreviousTbp();

} // namespace vq4
