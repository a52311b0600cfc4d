// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's text report: the report options form (section choice, header texts,
/// design values), the full report from its twelve section slots, the report header, the results
/// menu of single sections, the geometry group and the exchanger's four streams in the stream
/// viewer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vqt {

/// The transfer record of the report options form: 429 bytes, packed (see ReportOptionsForm).
inline constexpr std::size_t ReportFormSize = 429;
/// The slots of the full report.
inline constexpr int ReportSlots = 12;

void ReportOptionsForm();
void PrintFullReport();
/// The sections chosen on the report options form into the report that is open (the flowsheet
/// run's report), each on its own page.
void PrintAllSections(bool doublePipe);
void ReportMenu();
void PrintReportHeader();
void PrintGeometryGroup();
void PrintZoneAnalysisEntry();
void ShowExchangerStreams();
/// The four stream ids under which the module's stream copies are shown (tube inlet, tube
/// outlet, shell inlet, shell outlet), the copies stored as the job's streams where needed.
void FillExchangerStreamIds(std::int16_t ids[4]);
/// The results menu of single sections.
void ExchangerResultsMenu();

/// The workbook export of the results, put here by the spreadsheet link when it is loaded; the
/// results and report commands call it when the report destination is the spreadsheet.
extern void (*pWriteExcelReport)();

/// The main-menu items of the reports: 6 results, 7 plots, 8 the full report, 12 the report
/// options.
/// Returns false for any other item, which the module's menu then handles.
bool ExchangerReportMenuItem(int choice);

} // namespace vqt
