// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RELEP sheet: its page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/RELEP.h"

#include "previous/dlggen4/gui/ElecRegressionPages.h"
#include "previous/dlggen4/gui/GenInstalls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

using elecpages::DataRow;

// A two-page sheet is put together from the shared electrolyte page helpers, which supply the
// fields, the templates and the record size. The data set rows below go into both the fields and
// the template of the second page, so the two cannot drift apart. Each label carries its own
// number, which differs from its place in the list: the gamma set is fifth but has number 3, so a
// moved row has to keep its number.
const std::vector<DataRow>& relepDataRows()
{
    static const std::vector<DataRow> rows = {
        {"Partial pressure data set", 0}, {"TPXY data set            ", 1},
        {"TPX data set             ", 2}, {"Reserved                 ", 4},
        {"Gamma data set           ", 3}, {"Solid solubility data set", 5},
        {"Reserved                 ", 6}, {"Solution enth. data set  ", 7},
        {"Reserved density data set", 8}, {"Reserved viscosity data  ", 9}};
    return rows;
}

// Page 1 gets the parameter fields, and every other number gets the data fields. Both lists are
// built on the first call, whichever page asks.
const std::vector<GenField>& relepFields(int page)
{
    static const std::vector<GenField> parameters = elecpages::parameterFields(9570);
    static const std::vector<GenField> data = elecpages::dataFields(9710, relepDataRows());
    return page == 1 ? parameters : data;
}

} // namespace

bool InstallGenRELEP()
{
    // The place in this list equals the number in the text, with None at 0, so a new type can only
    // be added at the end.
    const std::vector<std::string> types = {
        "None",        "1.  Tmca_A",  "2.  Tcam_A",   "3.  Aph_cam",  "4.  Tmca_B",  "5.  Tcam_B",
        "6.  Tmca_C",  "7.  Tcam_C",  "8.  Henry_A",  "9.  Henry_B",  "10. Henry_C", "11. Henry_D",
        "12. Rxn_A",   "13. Rxn_B",   "14. Rxn_C",    "15. Rxn_D",    "16. Rxn_E",   "17. Tcaca_A",
        "18. Tcaca_B", "19. Tcaca_C", "20. Tacac_A",  "21. Tacac_B",  "22. Tacac_C", "23. Tmm_A",
        "24. Tmm_B",   "25. Aph_mm",  "26. Den V_ca", "27. Den A_ca", "28. E_VisB",  "29. E_VisD"};
    // The types 26 to 29 are offered in the first eight rows only.
    std::vector<std::vector<std::string>> lists(20, types);
    // Cutting to 26 entries keeps places 0 to 25, the last being Aph_mm. As only the tail goes, a
    // place means the same type in all twenty rows.
    for (std::size_t r = 8; r < 20; ++r)
        lists[r].resize(26);
    // The pairs 957 with 9570 and 971 with 9710 recur in the page constructors and in relepFields,
    // and have to match there.
    elecpages::addParameterPage(957, 9570, lists);
    elecpages::addDataPage(971, 9710, relepDataRows());
    return BindGenDialog("DoRELEPDlg", DoRELEPDlg);
}

RELEPPage1::RELEPPage1()
    : GenPage(957, relepFields(1).data(), relepFields(1).size())
{}

RELEPPage2::RELEPPage2()
    : GenPage(971, relepFields(2).data(), relepFields(2).size())
{}

RELEPSheet::RELEPSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Electrolyte Parameters ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

RELEPSheet::~RELEPSheet() = default;

} // namespace vq4

int DoRELEPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::RELEPSheet>(record, unitId, accessMode);
}

int DoRELEPTest()
{
    return vq4::RunGenTest(DoRELEPDlg, vq4::elecpages::RecordSize);
}
