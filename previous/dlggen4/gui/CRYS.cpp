// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CRYS dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/CRYS.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CrysRecordSize = 168;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& crysRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6701, nullptr, 0, GenControl::Plain}, "Select calculation mode:"},
        {{20, kF, kIndex, 6700, nullptr, 0, GenControl::Plain}, "Select operation type:"},
        {{4, kF, kText, 6702, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature",
         false,
         nullptr,
         false,
         "(for mode=0)"},
        {{8, kF, kText, 6703, "%12.4f", EUI_HEAT_RATE, kFloatEdit},
         "Heat duty",
         false,
         nullptr,
         false,
         "(for mode=1)"},
        {{12, kF, kText, 6704, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Vaporization",
         false,
         nullptr,
         false,
         "(for mode=2)"},
        {{16, kF, kText, 6705, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Pressure",
         false,
         nullptr,
         false,
         "(default=inlet pressure)"},
        {{24, kF, kText, 6706, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Comp wt. frac.",
         false,
         nullptr,
         false,
         "(for type=2)"},
        {{28, kF, kText, 6707, "%12.4f", EUI_MOLAR_SPECIFIC_ENTHALPY, kFloatEdit}, "Heat of crys."},
        {{32, kF, kText, 6708, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Reference temp."},
        {{36, kF, kText, 6709, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Term 1 stoic. coeff",
         false,
         "Enter crystallization equation:"},
        {{40, kF, kIndex, 6710, nullptr, 0, GenControl::Components}, "Term 1 component"},
        {{44, kF, kText, 6711, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Term 2 stoic. coeff"},
        {{48, kF, kIndex, 6712, nullptr, 0, GenControl::Components}, "Term 2 component"},
        {{52, kF, kText, 6713, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Term 3 stoic. coeff"},
        {{56, kF, kIndex, 6714, nullptr, 0, GenControl::Components}, "Term 3 component"},
        {{60, kF, kText, 6715, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Term 4 stoic. coeff"},
        {{64, kF, kIndex, 6716, nullptr, 0, GenControl::Components}, "Term 4 component"},
        {{76, kF, kText, 6717, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Point 1 temperature",
         false,
         "Enter solubility table:"},
        {{96, kF, kText, 6718, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Point 1 wt. fraction"},
        {{80, kF, kText, 6719, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Point 2 temperature"},
        {{100, kF, kText, 6720, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Point 2 wt. fraction"},
        {{84, kF, kText, 6721, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Point 3 temperature"},
        {{104, kF, kText, 6722, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Point 3 wt. fraction"},
        {{88, kF, kText, 6723, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Point 4 temperature"},
        {{108, kF, kText, 6724, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Point 4 wt. fraction"},
        {{92, kF, kText, 6725, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Point 5 temperature"},
        {{112, kF, kText, 6726, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Point 5 wt. fraction"},
    };
    return rows;
}

const std::vector<GenField>& crysFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(crysRows1());
    return fields;
}

const std::vector<gen::Row>& crysRows2()
{
    static const std::vector<gen::Row> rows = {
        {{128, kF, kText, 6734, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Calc solid rate"},
        {{132, kF, kText, 6735, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Design solid rate"},
        {{136, kF, kIndex, 6730, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{140, kF, kText, 6732, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{144, kF, kIndex, 6731, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{148, kF, kText, 6733, "%12.4f", EUI_LIQ_VOL, kFloatEdit}, "Batch vaccum size"},
        {{152, kF, kIndex, 6736, nullptr, 0, GenControl::Plain},
         "Material F/I",
         false,
         "For forced circulation and internal draft tube "},
        {{156, kF, kIndex, 6737, nullptr, 0, GenControl::Plain},
         "Material BV",
         false,
         "For batch vacuum"},
        {{160, kF, kText, 6738, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost:",
         true},
        {{164, kF, kText, 6739, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& crysFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(crysRows2());
    return fields;
}

} // namespace

bool InstallGenCRYS()
{
    {
        auto t = gen::page(670, "Page 1", 300, 100);
        gen::layoutRows(t, crysRows1(), 6, 16);
        AddGenTemplate(
            t, {
                   {6701,
                    {"0 Specify temperature", "1 Specify heat duty", "2 Specify vapor flow rate"}},
                   {6700,
                    {"0 No vapor phase; liquid+solid only", "1 Vapor/liquid/solid crystallizer",
                     "2 Dissolver; calc solvent flow"}},
               });
    }
    {
        auto t = gen::page(673, "Page 2", 300, 100);
        gen::layoutRows(t, crysRows2(), 6, 14);
        AddGenTemplate(
            t, {
                   {6730, {"Off", "On"}},
                   {6731, {"External forced circulation", "Internal draft tube", "Batch vacuum"}},
                   {6736, {"Mild steel", "Stainless 304"}},
                   {6737, {"Mild steel", "Rubber-lined", "Stainless 304"}},
               });
    }
    return BindGenDialog("DoCRYSDlg", DoCRYSDlg);
}

CRYSPage1::CRYSPage1()
    : GenPage(670, crysFields1().data(), crysFields1().size())
{}

CRYSPage2::CRYSPage2()
    : GenPage(673, crysFields2().data(), crysFields2().size())
{}

CRYSSheet::CRYSSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" CRYSTALLIZER / DISSOLVER (CRYS) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

CRYSSheet::~CRYSSheet() = default;

} // namespace vq4

int DoCRYSDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::CRYSSheet>(record, unitId, accessMode);
}

int DoCRYSTest()
{
    return vq4::RunGenTest(DoCRYSDlg, vq4::CrysRecordSize);
}
