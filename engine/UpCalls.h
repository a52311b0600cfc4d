// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The table of up-calls through which the engine and the libraries above it reach the flowsheet,
/// the run control, the spreadsheet link and component management without linking them.
#pragma once

// Every slot is an exported global pointer to a free function, null until the flowsheet library
// fills the table once at start-up (InitVQXDLLFcnPtrs); the table is never cleared. A program that
// loads the engine without the flowsheet library (the property server) leaves every slot empty.

/// Pick of streams in the active flowsheet window; "CutStreams" (any case) picks cut streams.
extern int (*pFcnSelStrOnPFD)(short* ids, int max, char* what);
/// Pick of unit operations in the active flowsheet window; the type list is not applied.
extern int (*pFcnSelUopOnPFD)(short* ids, int max, int ntypes, short* types, char* what);
/// The unit operations and streams of the current flowsheet selection.
extern void (*pFcnGetFlowboardSectn)(
    short* units, short* nunits, short maxunits, short* streams, short* nstreams, short maxstreams);
/// The ids of all streams drawn on the flowsheet; returns their number.
extern short (*pFcnGetFlowboardStrID)(short* ids);
/// The ids of all unit operations drawn on the flowsheet; returns their number.
extern short (*pFcnGetFlowboardUopID)(short* ids);
/// The stream ids drawn at a unit's inlet and outlet pins.
extern void (*pFcnGetFlowboardIOStr)(short unit, short* inlets, short* outlets);
/// The selected streams, or a pick when nothing is selected; returns their number.
extern short (*pFcnSelStr)(short* ids, short max);
/// The selected unit operations, or a pick; returns their number.
extern short (*pFcnSelUop)(short* ids, short max);
/// Redraws the data boxes of the active flowsheet window from the records.
extern void (*pFcnRefreshDataBoxes)();
/// Automatic flowsheet drawing.
extern void (*pFcnAutoFlowboard)();
/// Draws the cut streams in red when that option is on.
extern void (*pFcnColorCurStr)();
/// Puts a text file into a workbook of the spreadsheet program (the case code when the name is
/// empty).
extern int (*pExcelForReportAndXYPlot)(char* workbook, char* file, int mode);
/// The same with two layout numbers of the spreadsheet link.
extern int (*pExcelForReportAndXYPlotEx)(char* workbook, char* file, double, double, int mode);
/// The label file name of a spreadsheet unit operation; non-zero when found.
extern short (*pExcelLab)(short unit, char* out);
/// Shows a component's data for viewing and editing.
extern short (*pCompEdit)(short comp);
/// Stops the operator-training timer and frees its pending data.
extern void (*pKillOTSTimer)();
/// Restarts the dynamic run from time zero.
extern void (*pDynaRunFrom0)();
/// Restores the time-zero state of the dynamic run.
extern void (*pDynaRestore0)();
/// Hides an open flowsheet tool tip.
extern void (*pHideFlowsheetToolTip)();
/// Colours the id box of a unit (kind 0) or stream (kind 1): error 1 red, 0 yellow; 2 makes it
/// white again only when it shows one of those two verdict colours (a colour of the user's stays).
extern void (*pColorIdBox)(short kind, short id, short error);
/// Makes the id box white again.
extern void (*pUncolorIdBox)(short kind, short id);
/// Regression of all interaction parameters from UNIFAC (no caller in the suite).
extern short (*pFillUpMatrix)(short);
/// Edits a SPEAD experimental data file.
extern void (*pEditSpeadExpData)(char* file);
/// Plots a component's temperature-dependent data.
extern short (*pCompPlot)(short comp);
/// Prints a component's data to a report.
extern short (*pCompPrint)(short comp);
/// Runs the whole flowsheet.
extern void (*pVQXSimRunAll)();
/// Rebuilds the engine's connections from the drawing when it was modified; 1 when done.
extern short (*pUpdateTopologyFromFlowsheet)();
/// Runs the listed unit operations again from the message window; overwritten each time the
/// message window opens.
extern short (*ptr_RunTavrinoSimulation)(short* ids, short n, short mode);

// Wrappers: each calls its slot when set; with an empty slot it returns 0 or does nothing.

int SelectStreamsOnPFD(short* ids, int max, char* what);
int SelectUnitOpsOnPFD(short* ids, int max, int ntypes, short* types, char* what);
short Select_Streams(short* ids, short max);
short Select_Uops(short* ids, short max);
short Get_Flowsheet_Stream_IDs(short* ids);
short Get_Flowsheet_Unit_IDs(short* ids);
void Get_Flowsheet_IO_Streams(short unit, short* inlets, short* outlets);
void RefreshDataBoxes();

/// The selected streams (Select_Streams); the text is not used.
int Sel_Stream_Ids(short* ids, int max, char* what);

/// Menu lock around the abort/retry/ignore box of runs: Lock_Menu does nothing, Unlock_Menu
/// releases the mouse capture of the main window when there is one.
void Lock_Menu();
void Unlock_Menu();
