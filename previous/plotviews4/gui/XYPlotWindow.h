// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's XY plot windows: a plot record opened as an XY plot document (kind 0,
/// 4 or 5) and the live plot, which appends one point per curve while a calculation runs.
#pragma once

#include "previous/plotviews4/XYPlotRecord.h"
#include "previous/viewframe4/NkXYDoc.h"

class NkObArray;

namespace vq4 {

class NkXYDoc;

void Disp_XY_Plot(XY_PLOT_REC* record);
void Disp_XY_Plot_Kind4(XY_PLOT_REC* record);
void Disp_XY_Plot_Kind5(XY_PLOT_REC* record);
/// Remembers the record's number of curves as the live plot's and opens it as Disp_XY_Plot.
void Start_XY_Plot_Points(XY_PLOT_REC* record);
/// One x, y pair per curve of the live plot, in curve order: each appended to its curve of the
/// last plot opened while that is still open. Nothing without a live plot.
void Add_XY_Plot_Points(const float* xy);
/// Ends the live plot.
void End_XY_Plot_Points();

/// The plot document opened last (null after it was closed or before any).
NkXYDoc* LastXYPlotDocument();

} // namespace vq4
