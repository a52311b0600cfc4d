// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Plot dumps to a workbook.
#include "previous/viewframe4/PlotWorkbook.h"

#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "previous/automation4/ExcelExecute4.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/plotviews4/PlotVals.h"

namespace vq4 {

// Proposes and stores the names for a plot dump, then performs it. The settings hold the bare file
// name; the job folder is put in front when the names are read. The dump fills a sheet with the
// plot's cells and passes the workbook to ExcelExecute.
void GetPlotWorkbookNames(std::string& bookPath, std::string& dataSheet, std::string& chartSheet)
{
    std::string file;
    GetSysString(file, "PFileExcel");
    if (file.empty())
        file = GetDefExcelPlotBookPath();
    bookPath = GetJobPathPrefix() + file;
    GetSysString(dataSheet, "PDataExcel");
    GetSysString(chartSheet, "PChartExcel");
}

void StorePlotWorkbookNames(std::string& bookPath, std::string& dataSheet, std::string& chartSheet)
{
    if (bookPath.empty())
        bookPath = GetJobPathPrefix() + GetDefExcelPlotBookPath();
    if (dataSheet.empty())
        dataSheet = "PLOTDATA";
    if (chartSheet.empty())
        chartSheet = "PLOTCHART";
    // The file name alone: after the last backslash or slash, the whole path without one.
    const auto cut = bookPath.find_last_of("\\/");
    // "C:\jobs\plot.xls" is stored as "plot.xls". Storing the folder too would make the next read
    // prefix it a second time.
    SetSysString("PFileExcel", cut == std::string::npos ? bookPath : bookPath.substr(cut + 1));
    SetSysString("PDataExcel", dataSheet);
    SetSysString("PChartExcel", chartSheet);
}

int DumpPlotToWorkbook(PlotVals& values,
                       const std::string& bookPath,
                       const std::string& dataSheet,
                       const std::string& /*chartSheet*/)
{
    NkExcelWorkBook book(bookPath);
    NkExcelWorkSheet& sheet = book.AddWorkSheet(dataSheet);
    // The cells must be in the sheet before ExcelExecute runs.
    values.BuildExcelCells(sheet.m_inCells);
    book.m_create = 1;
    book.m_calcMode = -4105;
    // The previous flag is kept and put back after the exchange, whether or not it succeeded.
    const int shown = SetShowExcelFlag(1);
    const int result = ExcelExecute(book);
    SetShowExcelFlag(shown);
    return result;
}

} // namespace vq4
