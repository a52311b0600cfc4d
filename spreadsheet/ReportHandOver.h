// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Hand-over of a report text file to a spreadsheet workbook, and the label file of a workbook
/// unit operation; the functions that the flowsheet library puts into the engine's up-call table.
#pragma once

/// The same as ExcelForReportAndXYPlotEx(workbook, file, 1.0, 10.0, mode).
int ExcelForReportAndXYPlot(char* workbook, char* file, int mode);

/// Puts the lines of a text file into a workbook: the given name, or the job's case code when it
/// is empty, with the spreadsheet extension, in the current directory (the job folder). The two
/// numbers are layout values of the workbook writer. Returns 1 when the workbook was written.
int ExcelForReportAndXYPlotEx(char* workbook, char* file, double, double, int mode);

/// The parameter form name held in a workbook unit's settings record (callers append ".lab");
/// 1 when found, else 0 with out untouched.
short GetExclLabFile(short unit, char* out);
