// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's distillation curve plot: one kind of curve (temperature against volume
/// percent distilled) for up to 30 streams, one curve per stream, computed from each stream's
/// composition by the current engine's petroleum curves.
#pragma once

namespace vq4 {

/// The command: the form "PASSAY" for the kind, then up to 30 streams picked; the plot inside
/// the command's report.
void plot_dist_curves();

/// Plots curve kind `kind` of the streams: 1 TBP at 1 atm, 2 ASTM D86, 3 TBP at 10 mmHg,
/// 4 D1160 at 10 mmHg, 5 D1160 at 1 atm, 6 D86 with cracking, 7 D2887 (the curve the form offers
/// last). Streams that are empty or almost
/// all water (more than 0.995 of their flow) are left out; nothing is done for another kind.
void build_dist_curves(const short* streams, short count, short kind);

} // namespace vq4
