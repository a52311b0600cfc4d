// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plotted points of an XY plot written into a spreadsheet workbook: the workbook path and
/// the sheet names proposed from the settings and stored back, and the exchange that enters the
/// cells of the plot into the data worksheet (creating the workbook when it is missing).
#pragma once

#include <string>

namespace vq4 {

class PlotVals;

/// The names a workbook dump proposes: the job folder and the setting "PFileExcel" (the default
/// plot workbook when empty), the sheets of "PDataExcel" and "PChartExcel".
void GetPlotWorkbookNames(std::string& bookPath, std::string& dataSheet, std::string& chartSheet);

/// Completes empty names with their defaults and stores the workbook's file name and the sheet
/// names in the settings.
void StorePlotWorkbookNames(std::string& bookPath, std::string& dataSheet, std::string& chartSheet);

/// Enters the plot's cells into the data worksheet of the workbook with automatic calculation,
/// the workbook shown; 1 when the exchange succeeded (its failures show their own messages).
int DumpPlotToWorkbook(PlotVals& values,
                       const std::string& bookPath,
                       const std::string& dataSheet,
                       const std::string& chartSheet);

} // namespace vq4
