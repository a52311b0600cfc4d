// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The distillation curves of streams: seven curve types side by side in a report table, and one
/// curve type plotted for several streams. The curves come from each stream's composition.
#pragma once

struct PLOT_WK;
struct SBUFFER;

/// Number of curve types of the table: TBP, D86, TBP at 10 mmHg, D1160 at 10 mmHg, D1160 at
/// 760 mmHg, cracking-affected D86, D2887.
inline constexpr int AssayCurveTypes = 7;
/// Most streams of one table or plot.
inline constexpr int AssayCurveStreams = 30;

/// Menu command: pick streams and print all seven curves, four streams to a page.
void view_assay();
/// Menu command: the form "PASSAY" (curve type, light-end cut point), then pick streams and
/// plot the curve type for them.
void plot_assay_curves();
/// Prints the table for the stream ids; curve 0 all seven, 1 to 7 one of them.
void report_assay_curves(short count, const short* ids, short curve, short per_page);
/// One page of at most 30 streams.
void print_assay_curve_page(const SBUFFER* streams, short count, short curve);
/// Plots curve type `curve` (1 to 7) of the streams.
void plot_assay_streams(const short* ids, short count, short curve);

namespace tav {

/// True when the stream takes part: positive total flow and not almost all water.
bool assayCurveStream(const SBUFFER& stream);
/// The seven curves of the stream at the 13 standard percents [R]; all 0 when the stream does
/// not take part or gives no TBP curve. False in that case.
bool assayStreamCurves(const SBUFFER& stream, float curves[AssayCurveTypes][13]);
/// The form "PASSAY": the curve type to plot (1 when the form is cancelled) and the light-end
/// cut point, which it keeps.
short askAssayCurveType();
/// Fills the plot record and the values (pairs percent, temperature in user units, 13 per
/// curve, at most 30 curves) of curve type `curve` for the streams; the number of curves.
int buildAssayPlot(const short* ids, short count, short curve, PLOT_WK& plot, float* values);

} // namespace tav
