// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot calls of the calculating libraries. A call opens one chart window (or, for
/// `plot_chart`, a modal chart dialog) built from the caller's plot record and value array; the
/// chart keeps copies, so the caller may free both when the call returns. The windows are the
/// program's: its window library installs the openers at start. Without them (a run from the
/// command line) nothing is shown and the window calls return 1. All return 0 on success.
#pragma once

#include "plots/PlotRecord.h"

namespace tav::plots {

/// The request of the plot call in progress, read by the chart being built.
struct PlotRequest
{
    short type = XyChart;
    const PLOT_WK* plot = nullptr; ///< null when no call is in progress
    const float* values = nullptr;
};
const PlotRequest& pendingPlotRequest();

/// Opens a chart window from the pending request; true when its document and view were made.
using ChartWindowOpener = bool (*)();
/// Runs the modal chart dialog over the pending request.
using ChartDialogRunner = void (*)();
void setChartWindowOpener(ChartWindowOpener opener);
void setChartDialogRunner(ChartDialogRunner runner);
bool chartWindowsInstalled();

} // namespace tav::plots

short View_plot_chart(short type, const PLOT_WK* plot, const float* values);
short plotxy(const PLOT_WK* plot, const float* values);
short ppxy(const PLOT_WK* plot, const float* values);
short plot_binodal(const PLOT_WK* plot, const float* values);
short plot_bar_chart(const PLOT_WK* plot, const float* values);
short plot_chart(short type, const PLOT_WK* plot, const float* values);

/// Reads an XY plot data file and shows it as an XY chart, or shows one message.
void PlotXYFile(const char* path);
