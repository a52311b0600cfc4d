// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The spreadsheet link's places in the engine's up-call table, filled when the library is
/// loaded: the run control executes the job's data maps and the job input asks whether it has
/// any, the exchanger module fills its report workbook and the structured packing export its
/// vendor workbook, without linking this library.
#include "engine/OutsideLinks.h"
#include "exchangers/reports/TextReport.h"
#include "spreadsheet/DataMap.h"
#include "spreadsheet/ExchangerWorkbook.h"
#include "spreadsheet/SpackWorkbookLink.h"

namespace {

void execJobDataMaps(int phase, int save, std::FILE* file)
{
    tav::xls::ExecDataMap(phase, save, file);
}

const bool s_registered = [] {
    pExecDataMap = &execJobDataMaps;
    pDataMapExist = &DataMapExist;
    vqt::pWriteExcelReport = &WriteExcelReport;
    tav::spack::installSpackWorkbookWriter();
    return true;
}();

} // namespace
