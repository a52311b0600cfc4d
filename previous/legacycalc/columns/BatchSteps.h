// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's step end test after each time increment, and its history records
/// of the column and of the receivers (file "$BHIS" of the unit and step).
#pragma once

namespace vq4::batch {

/// Whether the step ends at `time` [h]: the stop test of the step record on its object (first
/// receiver, instantaneous distillate or pot), its closest approach or its crossing of the
/// target, held off before the step's earliest stop time. previous and deviation carry the last
/// tested value (kinds 6 and 7) and the last deviation from call to call (start: -1000, or +1000
/// for kind 7, and 1000).
short ckstop(double time, float& previous, float& deviation);

/// The liquid-volume fraction of the components first..last (1-based) in the amounts, with the
/// molar volumes at 519.67 R and 14.696 psia; 0 when the volume is not positive.
void range_volume_fraction(const float* amounts, short first, short last, float* result);

/// Appends the history records of one time point at index `next` on (advanced past them): the
/// step values (kind 0), the first receiver, pot and distillate (1 to 3), the second receiver
/// and its instantaneous product (4, 5, with a second receiver), each recorded stage (6).
void record(short fd, long* next, double time, double reflux, double qc, double qr);

} // namespace vq4::batch
