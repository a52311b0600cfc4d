// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch distillation column sheet: its two page templates, the record's fields and the
/// entries.
#include "previous/dlggen4/gui/BATC.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned BatcRecordSize = 148;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;
constexpr GenControl kBatcT = GenControl::Temperature;
constexpr GenControl kBatcP = GenControl::Pressure;

const std::vector<gen::Row>& batcPage1Rows()
{
    constexpr GenControl P = kBatcP;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 5280, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of stages", true},
        {{4, kF, kText, 5281, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of operation steps", true},
        {{24, kF, GenTransfer::Index, 5282}, "Condenser type:"},
        {{28, kF, kText, 5283, "%12.4f", EUI_PRESSURE, P}, "Cond pressure"},
        {{32, kF, kText, 5284, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Cond pres drop"},
        {{36, kF, kText, 5285, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Colm pres drop"},
        {{40, kF, GenTransfer::Check, 5286}, "Pressure profile  ?"},
        {{16, kF, GenTransfer::Index, 5287}, "Select holdup unit:"},
        {{12, kF, kText, 5288, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Condenser holdup"},
        {{8, kF, kText, 5289, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stage holdup"},
        {{20, kF, GenTransfer::Check, 5290}, "Holdup profile  ?  "},
        {{44, kF, GenTransfer::Index, 5291}, "Method:"},
        {{108, kF, kText, 5292, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "No. of iterations",
         false,
         "Converge parameters:"},
        {{112, kF, kText, 5293, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Damping factor"},
        {{136, kF, kText, 5294, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Tolerance factor"},
        {{140, kF, kText, 5295, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Top stage",
         false,
         "Stage efficiency:"},
        {{144, kF, kText, 5296, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Last stage"},
        {{128, kF, kText, 5297, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Operation step no.",
         false,
         "For running a single step only:"},
    };
    return rows;
}

const std::vector<gen::Row>& batcPage2Rows()
{
    constexpr GenControl T = kBatcT;
    static const std::vector<gen::Row> rows = {
        {{48, kF, kText, 5300, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "1st feed stage",
         false,
         "Reservoir Feed stages:"},
        {{52, kF, kText, 5301, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "2nd feed stage"},
        {{56, kF, kText, 5302, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "3rd feed stage"},
        {{60, kF, kText, 5303, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "4th feed stage"},
        {{64, kF, kText, 5304, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "5th feed stage"},
        {{68, kF, kText, 5305, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "1st side prod stage",
         false,
         "Side product stages:"},
        {{72, kF, kText, 5306, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "2nd side prod stage"},
        {{76, kF, kText, 5307, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "3rd side prod stage"},
        {{80, kF, kText, 5308, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "4th side prod stage"},
        {{84, kF, kText, 5309, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "5th side prod stage"},
        {{88, kF, kText, 5310, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "1st exchanger stage",
         false,
         "Side exchanger stages:"},
        {{92, kF, kText, 5311, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "2nd exchanger stage"},
        {{96, kF, kText, 5312, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "3rd exchanger stage"},
        {{100, kF, kText, 5313, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "4th exchanger stage"},
        {{104, kF, kText, 5314, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "5th exchanger stage"},
        {{116, kF, kText, 5315, "%12.4f", EUI_HEAT_TRANSFER_COEFF, kFloatEdit},
         "Stage U",
         false,
         "Heat loss:"},
        {{120, kF, kText, 5316, "%12.4f", EUI_AREA, kFloatEdit}, "Stage A"},
        {{124, kF, kText, 5317, "%12.4f", EUI_TEMPERATURE, T}, "Ambient temp"},
        {{132, kF, kText, 5318, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Reserved"},
    };
    return rows;
}

const std::vector<GenField>& batcPage1Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(batcPage1Rows());
    return fields;
}

const std::vector<GenField>& batcPage2Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(batcPage2Rows());
    return fields;
}

} // namespace

bool InstallGenBATC()
{
    auto p1 = gen::page(528, "Page 1", 300, 100);
    gen::layoutRows(p1, batcPage1Rows(), 6, 13);
    AddGenTemplate(
        p1, {{5282, {"0 Total", "1 Partial", "2 Total with decant", "3 Partial with decant"}},
             {5287, {"0 Volume", "1 Mole", "2 Mass"}},
             {5291, {"Inside-Out", "Simultaneous Correction"}}});
    auto p2 = gen::page(530, "Page 2", 300, 100);
    gen::layoutRows(p2, batcPage2Rows(), 6, 12);
    AddGenTemplate(p2);
    return BindGenDialog("DoBATCDlg", DoBATCDlg);
}

BATCPage1::BATCPage1()
    : GenPage(528, batcPage1Fields().data(), batcPage1Fields().size())
{}

BATCPage2::BATCPage2()
    : GenPage(530, batcPage2Fields().data(), batcPage2Fields().size())
{}

BATCSheet::BATCSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" BATCH DISTILLATION COLUMN ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

BATCSheet::~BATCSheet() = default;

} // namespace vq4

int DoBATCDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::BATCSheet>(record, unitId, accessMode);
}

int DoBATCTest()
{
    return vq4::RunGenTest(DoBATCDlg, vq4::BatcRecordSize);
}
