// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The FIRE dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/FIRE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned FireRecordSize = 68;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& fireRows1()
{
    static const std::vector<gen::Row> rows = {
        {{8, kF, kText, 7550, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temperature Out",
         true,
         "Required Input;"},
        {{4, kF, kText, 7551, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure Drop",
         false,
         "Optional Input;"},
        {{0, kF, kText, 7552, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Rated Heat Duty"},
        {{12, kF, kText, 7553, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Fuel Heating Value"},
        {{16, kF, kText, 7554, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Thermal Efficiency"},
        {{20, kF, kText, 7555, "%12.4e", EUI_HEAT_RATE, kFloatEdit},
         "Heat Absorbed",
         false,
         "Calculated Results;",
         true},
        {{24, kF, kText, 7556, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Fuel Usage(SCF)",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& fireFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(fireRows1());
    return fields;
}

const std::vector<gen::Row>& fireRows2()
{
    static const std::vector<gen::Row> rows = {
        {{52, kF, kIndex, 7560, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{32, kF, kIndex, 7561, nullptr, 0, GenControl::Plain}, "Type"},
        {{40, kF, kIndex, 7562, nullptr, 0, GenControl::Plain}, "Box design type"},
        {{44, kF, kIndex, 7563, nullptr, 0, GenControl::Plain}, "Cylindrical design type"},
        {{36, kF, kIndex, 7564, nullptr, 0, GenControl::Plain}, "Tube material"},
        {{48, kF, kText, 7565, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Design pressure"},
        {{60, kF, kText, 7566, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost",
         true},
        {{64, kF, kText, 7567, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& fireFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(fireRows2());
    return fields;
}

} // namespace

bool InstallGenFIRE()
{
    {
        auto t = gen::page(755, "Page 1", 210, 226);
        gen::layoutRows(t, fireRows1(), 6, 12);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(756, "Page 2", 210, 226);
        gen::layoutRows(t, fireRows2(), 6, 12);
        AddGenTemplate(t, {
                              {7560, {"Off", "On"}},
                              {7561, {"Box type", "Cylindrical type"}},
                              {7562, {"Process heater", "Pyrolysis", "Reformer without catalysis"}},
                              {7563, {"Cylindrical", "Dowtherm"}},
                              {7564, {"Carbon steel", "CrMo steel", "Stainless"}},
                          });
    }
    return BindGenDialog("DoFIREDlg", DoFIREDlg);
}

FIREPage1::FIREPage1()
    : GenPage(755, fireFields1().data(), fireFields1().size())
{}

FIREPage2::FIREPage2()
    : GenPage(756, fireFields2().data(), fireFields2().size())
{}

FIRESheet::FIRESheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Fired Heater (FIRE)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

FIRESheet::~FIRESheet() = default;

} // namespace vq4

int DoFIREDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::FIRESheet>(record, unitId, accessMode);
}

int DoFIRETest()
{
    return vq4::RunGenTest(DoFIREDlg, vq4::FireRecordSize);
}
