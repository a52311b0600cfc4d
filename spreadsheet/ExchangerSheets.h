// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the sheet writers of the exchanger's report workbook share: the header block every sheet
/// shows and the cell writer that converts values into the user's units.
#pragma once

#include "engine/records.h"
#include "spreadsheet/AutoVariant.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/ExchangerWorkbook.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace tav::xls {

/// What every sheet writer shows in its header.
struct HX_XLS_INFO
{
    std::int32_t unitId = 0;
    std::string versionText;
    std::string jobPath;
    std::string reportDate;
};

using UnitFn = float (*)(double);
using UnitTextFn = const char* (*)();

/// The cell of `column` (capitals) and `row` (from 1) with the value as SetXlsCell writes it:
/// a double of magnitude below 1e-12 becomes an empty text. False for a column that is not
/// one of capitals.
bool reportCell(const char* column, int row, const Variant& value, NkCellValue& cell);

/// The cells of one sheet, written as the sheet writers put them: texts, integers, numbers as
/// stored, limited, or limited and converted into the user's unit with the unit's label in the
/// column to the left. The cells are gathered and set together when the object goes (each call
/// into the office is a round trip, and a sheet has hundreds of cells): a writer makes one for
/// its sheet, writes, and reads nothing back until it has gone.
class SheetCells
{
public:
    explicit SheetCells(NkExcelWorkSheet& sheet)
        : m_sheet(sheet)
        , m_exceptions(std::uncaught_exceptions())
    {}
    /// Sets the cells gathered. Also when the writer is left by an exception: then an error of
    /// the office in setting them is not let out, so that the writer's own one goes on.
    ~SheetCells() noexcept(false);
    SheetCells(const SheetCells&) = delete;
    SheetCells& operator=(const SheetCells&) = delete;

    /// The version, unit id, job folder and date in the four columns of the header row.
    void header(const HX_XLS_INFO& info,
                int row,
                const char* version,
                const char* unit,
                const char* job,
                const char* date)
    {
        put(version, row, Variant::ofText(info.versionText));
        put(unit, row, Variant::ofDouble(info.unitId));
        put(job, row, Variant::ofText(info.jobPath));
        put(date, row, Variant::ofText(info.reportDate));
    }
    template <std::size_t N>
    void text(const char* column, int row, const char (&field)[N])
    {
        put(column, row, Variant::ofText(std::string(field, strnlen(field, N))));
    }
    void text(const char* column, int row, const char* value)
    {
        put(column, row, Variant::ofText(value));
    }
    void text(const char* column, int row, const std::string& value)
    {
        put(column, row, Variant::ofText(value));
    }
    void integer(const char* column, int row, long value)
    {
        put(column, row, Variant::ofLong(value));
    }
    void plain(const char* column, int row, double value)
    {
        put(column, row, Variant::ofDouble(value));
    }
    void limited(const char* column, int row, double value);
    /// The unit label in `labelColumn`, then the converted value in `column`.
    void measured(const char* labelColumn,
                  const char* column,
                  int row,
                  UnitFn unit,
                  UnitTextFn unitText,
                  double value);

private:
    void put(const char* column, int row, const Variant& value);
    NkExcelWorkSheet& m_sheet;
    std::vector<NkCellValue> m_cells;
    int m_exceptions; ///< the exceptions under way when the object was made
};

/// The "Stream" sheet: the `count` streams of `ids` (ids not positive skipped) side by side, in
/// batches of at most four.
void WriteStreamSheet(NkExcelWorkSheet& sheet,
                      std::uint16_t count,
                      const std::int16_t* ids,
                      const HX_XLS_INFO& info);
/// One batch of the Stream sheet: n copies of stream and species records (n from 1 to 4) in
/// columns E to H, the component rows on flow basis d (1 to 17).
void WriteStreamTable(NkExcelWorkSheet& sheet,
                      const SBUFFER* streams,
                      const ELEB* species,
                      int n,
                      int d,
                      const HX_XLS_INFO& info);

/// The "Zone Analysis" sheet of an exchanger with n heating-curve points: pages of ten zones,
/// each with its overall block and the tube-side and shell-side sections.
void WriteZoneAnalysisSheet(NkExcelWorkSheet& sheet, int n, const HX_XLS_INFO& info);
/// One page of it: the zones from `zonesPerPage` * page on, `zoneCount` of them (1 to 10).
void WriteZoneAnalysisPage(
    int page, int zoneCount, int zonesPerPage, NkExcelWorkSheet& sheet, const HX_XLS_INFO& info);

} // namespace tav::xls
