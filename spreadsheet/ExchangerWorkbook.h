// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's report workbook: the template for the kind of exchanger copied into the
/// job folder, opened in the office and its sheets filled with the results of the calculation.
#pragma once

#include "spreadsheet/AutoVariant.h"

#include <string>

class NkExcelWorkSheet;

namespace tav::xls {

/// The template's name (without extension) for the exchanger in the module's blocks.
std::string ExchangerTemplateName();

/// Writes one cell: `column` one or two capitals, `row` from 1. A double of magnitude below
/// 1e-12 leaves the cell blank; integers and texts are written as they are. A cell the sheet
/// has no range for is skipped.
void SetXlsCell(NkExcelWorkSheet& sheet, const char* column, int row, const Variant& value);

} // namespace tav::xls

/// Copies the template into the job folder (a writable copy; a copy still open is filled again),
/// opens it and fills its sheets from the module's blocks, saves it and leaves it open.
void WriteExcelReport();
