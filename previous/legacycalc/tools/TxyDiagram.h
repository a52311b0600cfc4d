// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's binary T-x-y and P-x-y diagram: bubble points of a pair of the job's
/// components (a third one may be held at a fixed fraction) over a range of liquid compositions
/// at constant pressure or temperature by the previous engine's flash workers, the table with the
/// model's interaction parameters, and the x-y and T-x-y (P-x-y) plots. The form "BINX" edits the
/// twenty values kept in the job file "$TPXYIN".
#pragma once

namespace vq4 {

/// The command: brings the results file up to date, runs build_tpxy inside its own report and
/// discards the report when the calculation was stopped.
void plot_tpxy();

/// The diagram inside the open report: 1 when nothing was done (fewer than two components, the
/// form cancelled) or the user stopped the points, else 0.
short build_tpxy();

} // namespace vq4
