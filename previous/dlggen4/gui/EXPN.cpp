// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The EXPN dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/EXPN.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ExpnRecordSize = 92;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

const std::vector<gen::Row>& expnRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 7500, nullptr, 0, GenControl::Plain}, "Mode of Operation: "},
        {{8, kF, kIndexPlus1, 7501, nullptr, 0, GenControl::Plain}, "Type of Expander:"},
        {{4, kF, kText, 7502, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Pressure out", true},
        {{40, kF, kText, 7503, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Pressure ratio", true},
        {{12, kF, kText, 7504, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency"},
        {{16, kF, kText, 7505, "%12.4f", EUI_POWER, kFloatEdit}, "Actual power"},
        {{20, kF, kText, 7506, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Cp/Cv",
         false,
         "Calculated results:",
         true},
        {{32, kF, kText, 7507, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Ideal Cp/Cv",
         false,
         nullptr,
         true},
        {{44, kF, kText, 7508, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Calc Pout",
         false,
         nullptr,
         true},
        {{24, kF, kText, 7509, "%12.4f", EUI_POWER, kFloatEdit},
         "Theoretical power",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& expnFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(expnRows1());
    return fields;
}

const std::vector<gen::Row>& expnRows2()
{
    static const std::vector<gen::Row> rows = {
        {{88, kF, kIndex, 7510, nullptr, 0, GenControl::Plain},
         "Cost estimation flag:",
         false,
         "For cost estimations:"},
        {{64, kF, kText, 7511, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor:"},
        {{68, kF, kText, 7512, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic expander cost  $",
         false,
         "Calculated cost:",
         true},
        {{80, kF, kText, 7513, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total purchase cost  $",
         false,
         nullptr,
         true},
        {{84, kF, kText, 7514, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& expnFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(expnRows2());
    return fields;
}

} // namespace

bool InstallGenEXPN()
{
    {
        auto t = gen::page(750, "Page 1", 273, 194);
        gen::layoutRows(t, expnRows1(), 6, 13);
        AddGenTemplate(t,
                       {
                           {7500,
                            {"0 Specify output pressure and efficiency",
                             "1 Specify actual work and efficiency",
                             "2 Specify Pout/Pin and efficiency", "3 Specify Pout and actual work",
                             "4 Specify Pout, actual work and efficiency (Autocalc)",
                             "5 Specify a performance curve"}},
                           {7501, {"1 Adiabatic", "2 Polytropic"}},
                       });
    }
    {
        auto t = gen::page(751, "Page 2", 273, 194);
        gen::layoutRows(t, expnRows2(), 6, 8);
        AddGenTemplate(t, {
                              {7510, {"Off", "On"}},
                          });
    }
    return BindGenDialog("DoEXPNDlg", DoEXPNDlg);
}

EXPNPage1::EXPNPage1()
    : GenPage(750, expnFields1().data(), expnFields1().size())
{}

EXPNPage2::EXPNPage2()
    : GenPage(751, expnFields2().data(), expnFields2().size())
{}

EXPNSheet::EXPNSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Expander (EXPN) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

EXPNSheet::~EXPNSheet() = default;

} // namespace vq4

int DoEXPNDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::EXPNSheet>(record, unitId, accessMode);
}

int DoEXPNTest()
{
    return vq4::RunGenTest(DoEXPNDlg, vq4::ExpnRecordSize);
}
