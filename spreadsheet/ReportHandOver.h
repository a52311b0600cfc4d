// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report and plot exports to workbooks, the text of a workbook block for the flowsheet's
/// workbook boxes, and the label file of a workbook unit operation; the functions that the
/// flowsheet library puts into the engine's up-call table.
#pragma once

#include <string>
#include <vector>

/// The same as ExcelForReportAndXYPlotEx(workbook, file, 1.0, 10.0, mode).
int ExcelForReportAndXYPlot(char* workbook, char* file, int mode);

/// Copies the lines of a comma-separated text file into a new worksheet of a workbook: the given
/// name, or the job's case code when it is empty, with the extension ".XLS", in the job folder
/// (created when missing). The sheet is named after the file (XYPLOT1, XYPLOT2 ... for
/// "XYPLOT.CSV"). The two widths are the sheet's standard column width and that of column A
/// (below 1.01: 10). Mode not 0 puts the whole block at once, 0 cell by cell. 0 when the sheet
/// was made and filled, 1 when nothing was done or the export stopped early.
int ExcelForReportAndXYPlotEx(
    char* workbook, char* file, double standardWidth, double widthA, int mode);
int ExcelForReportAndXYPlotRange(char* workbook, char* file, double standardWidth, double widthA);
int ExcelForReportAndXYPlotCell(char* workbook, char* file, double standardWidth, double widthA);

/// Reads the block of a workbook's sheet from the first to the last column label and row as
/// lines of comma-terminated fields, each padded to its column's width (at least minWidth) as
/// the cell is aligned; commas in cell texts become points. Appends the lines to `lines`; the
/// number appended, 0 on failure (a workbook that cannot be found shows message 14).
int ExcelForXLSBox(std::vector<std::string>& lines,
                   const std::string& workbook,
                   const std::string& sheet,
                   const std::string& firstColumn,
                   const std::string& lastColumn,
                   unsigned firstRow,
                   unsigned lastRow,
                   unsigned minWidth);

/// The parameter form name held in a workbook unit's settings record (callers append ".lab");
/// 1 when found, else 0 with out untouched.
short GetExclLabFile(short unit, char* out);
