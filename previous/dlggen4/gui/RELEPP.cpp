// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RELEPP sheet: its page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/RELEPP.h"

#include "previous/dlggen4/gui/ElecRegressionPages.h"
#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

using elecpages::DataRow;

// Slot 7 is reserved in this record; slots 8 and 9 have no row and are never touched.
const std::vector<DataRow>& releppDataRows()
{
    static const std::vector<DataRow> rows = {
        {"Partial pressure data set", 0}, {"TPXY data set            ", 1},
        {"TPX data set             ", 2}, {"Reserved                 ", 4},
        {"Gamma data set           ", 3}, {"Solid solubility data set", 5},
        {"Reserved                 ", 6}, {"Reserved                 ", 7}};
    return rows;
}

const std::vector<GenField>& releppFields(int page)
{
    static const std::vector<GenField> parameters = elecpages::parameterFields(9740);
    static const std::vector<GenField> data = elecpages::dataFields(9880, releppDataRows());
    return page == 1 ? parameters : data;
}

} // namespace

bool InstallGenRELEPP()
{
    const std::vector<std::string> types = {
        "None",      "1.  B0_A",    "2.  B0_B",    "3.  B0_C",    "4.  B1",      "5.  B2",
        "6.  C",     "7.  Henry_A", "8.  Henry_B", "9.  Henry_C", "10. Henry_D", "11. Rxn_A",
        "12. Rxn_B", "13. Rxn_C",   "14. Rxn_D",   "15. Rxn_E"};
    elecpages::addParameterPage(974, 9740, std::vector<std::vector<std::string>>(20, types));
    elecpages::addDataPage(988, 9880, releppDataRows());
    return BindGenDialog("DoRELEPPDlg", DoRELEPPDlg);
}

RELEPPPage1::RELEPPPage1()
    : GenPage(974, releppFields(1).data(), releppFields(1).size())
{}

RELEPPPage2::RELEPPPage2()
    : GenPage(988, releppFields(2).data(), releppFields(2).size())
{}

RELEPPSheet::RELEPPSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Electrolyte Parameters ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

RELEPPSheet::~RELEPPSheet() = default;

} // namespace vq4

int DoRELEPPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::RELEPPSheet>(record, unitId, accessMode);
}

int DoRELEPPTest()
{
    return vq4::RunGenTest(DoRELEPPDlg, vq4::elecpages::RecordSize);
}
