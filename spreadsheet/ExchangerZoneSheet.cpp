// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The "Zone Analysis" sheet of the exchanger's report workbook: the rows of the text report's
/// zone analysis, ten zones a page, one column per zone.
#include "exchangers/reports/ReportText.h"
#include "exchangers/reports/ZoneReport.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "spreadsheet/ExchangerSheets.h"

#include <algorithm>
#include <cmath>

namespace {

using tav::xls::SheetCells;

const char* const kZoneColumns[] = {"E", "F", "G", "H", "I", "J", "K", "L", "M", "N"};

// The rows of one section of a page from its first row on: the label in B, the unit in D and
// the zones' values from E on; a blank value leaves its cell blank.
class SheetRows : public vqt::ZoneRowSink
{
public:
    SheetRows(SheetCells& cells, int firstRow)
        : m_cells(cells)
        , m_row(firstRow)
    {}
    void put(const vqt::ZoneRow& r) override
    {
        m_cells.text("B", m_row, r.label);
        if (!r.texts.empty()) {
            for (std::size_t z = 0; z < r.texts.size() && z < 10; ++z)
                m_cells.text(kZoneColumns[z], m_row, r.texts[z]);
        } else {
            m_cells.text("D", m_row, r.unit == " " ? std::string() : r.unit);
            for (std::size_t z = 0; z < r.values.size() && z < 10; ++z)
                m_cells.plain(kZoneColumns[z], m_row, std::isnan(r.values[z]) ? 0.0 : r.values[z]);
        }
        ++m_row;
    }
    bool storesWorkbookValues() const override { return true; }

private:
    SheetCells& m_cells;
    int m_row;
};

} // namespace

namespace tav::xls {

void WriteZoneAnalysisPage(
    int page, int zoneCount, int zonesPerPage, NkExcelWorkSheet& sheet, const HX_XLS_INFO& info)
{
    SheetCells c(sheet);
    const int r = 74 * page;
    const int first = zonesPerPage * page;
    c.header(info, r + 1, "C", "E", "F", "N");
    c.text("B", r + 4, "Zone");
    for (int z = 0; z < zonesPerPage; ++z)
        c.integer(kZoneColumns[z], r + 4, first + z + 1);
    c.text("B", r + 5, "Overall");
    SheetRows overall(c, r + 6);
    vqt::ZoneOverallRows(first, zoneCount, overall);
    c.text("B", r + 13, "Tube Side");
    SheetRows tube(c, r + 14);
    vqt::ZoneTubeRows(first, zoneCount, tube);
    c.text("B", r + 41, "Shell Side");
    SheetRows shell(c, r + 42);
    vqt::ZoneShellRows(first, zoneCount, shell);
}

void WriteZoneAnalysisSheet(NkExcelWorkSheet& sheet, int n, const HX_XLS_INFO& info)
{
    vqt::ReportCatalogue catalogue;
    const int zones = std::max(0, std::min(n, int(vqt::ZoneCount)) - 1);
    const int pages = (zones + 9) / 10;
    for (int page = 0; page < pages; ++page)
        WriteZoneAnalysisPage(page, page + 1 < pages ? 10 : zones - 10 * page, 10, sheet, info);
}

} // namespace tav::xls
