// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit data-sheet and economics add-in workbooks of the program folder, and the check
/// that a unit's rate-expression workbook holds its rate module.
#pragma once

#include <string>

class NkExcelWorkBook;

/// Runs the unit data-sheet add-in's macro DoSpecSheet for the units (their ids as an array,
/// their count, the entry object, the case code, the job path prefix and the program folder).
/// 1 when the macro ran or failed with an error that was shown; 0 when the add-in could not be
/// found, opened or the macro was reset. The add-in stays open.
int RunSpecSheetMacro(short* units, int count);
/// The same for the economics add-in's macro DoEconomics (entry object, case code, job path
/// prefix, program folder).
int RunEconomicsMacro();

/// Whether the unit's rate-expression workbook holds the module "UserRxnRateModule": 0 yes,
/// 2 no workbook named, else the code of HasExcelRoutine.
short CheckGetUserRxnRates(short unit);
/// 0 when the workbook holds a Basic module "UserRxnRateModule" (case ignored), 6 no office,
/// 7 the file cannot be found, 8 it cannot be opened, 10 no such module. The routine name is
/// not consulted. A workbook opened here stays open.
short HasExcelRoutine(NkExcelWorkBook& book, const std::string& routine);
