// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's curve plot requests: a plotting routine describes its plot in a fixed
/// record and hands it, with one array of point values, to plot_curves, which turns the record
/// into the chain of curve descriptions the plot driver reads and calls the driver.
#pragma once

#include <functional>

namespace vq4 {

#pragma pack(push, 1)
/// A plot as the engine's plotting routines describe it.
struct PLOT_REC
{
    char title[81];
    char xaxis[81];
    char yaxis[81];
    char curveNames[50][81];
    short curves;              ///< number of curves
    short points[50];          ///< points per curve
    short lineStyle[50];       ///< 0, 1 or other per curve
    unsigned char options[24]; ///< [0] flag A, [18] B, [19] C, [23] D of the header
};
#pragma pack(pop)

/// One curve of a plot header, chained.
struct PlotCurveNode
{
    PlotCurveNode* next = nullptr;
    const float* values = nullptr; ///< x, y pairs
    const char* name = nullptr;
    short points = 0;
    unsigned char style = 0; ///< 2 for line style 0, 1 for line style 1, 0 otherwise
};

/// What the plot driver reads.
struct PlotHeader
{
    PlotCurveNode* first = nullptr;
    short curves = 0;
    const PLOT_REC* record = nullptr;
    const char* xaxis = nullptr;
    const char* yaxis = nullptr;
    unsigned char flagA = 0, flagB = 0, flagC = 0, flagD = 0;
    unsigned char engineOptions[2] = {};
};

/// The engine-wide plot option bytes, set by the plot options.
extern unsigned char plot_engine_options[2];

/// The plot driver: shows the header's curves in driver mode 0, 4 or 5. Until a window library
/// sets it, plots are not shown (a headless engine).
using PlotDriver = std::function<void(const PlotHeader&, int mode)>;
PlotDriver& plotDriver();
/// Hands the header to the driver; without a driver the curves go to the program's chart window
/// (an XY chart, the binodal chart in mode 5, a bar chart in mode 4).
void Disp_XY_Plot(const PlotHeader& header, int mode);

/// Builds the header and its curves from the record and plots them: mode 0 in driver mode 0, 1 in
/// mode 5, 2 in mode 4. 1 when the record has no curve (nothing is plotted), else 0.
int plot_curves(int mode, const PLOT_REC* record, const float* values);
int plot_xy_curves(const PLOT_REC* record, const float* values);
int plot_xy_curves_m5(const PLOT_REC* record, const float* values);
int plot_xy_curves_m4(const PLOT_REC* record, const float* values);
/// The record's curves in the triangular binodal display (driver mode 5).
int plot_binodal_curves(const PLOT_REC* record, const float* values);
/// The record's curves as a bar chart (driver mode 4).
int plot_bar_curves(const PLOT_REC* record, const float* values);

/// The byte of the record's options that holds the y-axis scale (0 linear, 1 logarithmic) and
/// the one that holds the axes (1: the stage number on the y axis).
constexpr int PlotRecordScaleByte = 19;
constexpr int PlotRecordAxesByte = 23;

} // namespace vq4
