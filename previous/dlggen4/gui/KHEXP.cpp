// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The KHEXP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/KHEXP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned KhexpRecordSize = 20;

const std::vector<gen::Row>& khexpRows()
{
    using gen::kF;
    using gen::kText;
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 7950, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T Min", true},
        {{4, kF, kText, 7951, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T Max", true},
        {{8, kF, kText, 7952, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "P Min", true},
        {{12, kF, kText, 7953, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "P Max", true},
        {{16, kF, kText, 7954, "%12.4f", EUI_NO_UNITS, gen::kFloatEdit},
         "Bip data threshhold",
         true},
    };
    return rows;
}

const std::vector<GenField>& khexpFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(khexpRows());
    return fields;
}

} // namespace

bool InstallGenKHEXP()
{
    auto t = gen::dialog(795, " Thermo Expert System ", 260, 190);
    t.controls.push_back(gen::label(6, 8, 220, "The selection of K/H model is based on"));
    t.controls.push_back(gen::label(6, 18, 220, "the component class, data availability "));
    t.controls.push_back(gen::label(6, 28, 220, "as well as the T/P operation range of the "));
    t.controls.push_back(gen::label(6, 38, 220, "process."));
    t.controls.push_back(gen::label(6, 48, 220, "Please enter the temperature/pressure range"));
    t.controls.push_back(gen::label(6, 58, 220, "of the process:"));
    gen::layoutRows(t, khexpRows(), 86, 6);
    AddGenTemplate(t);
    return BindGenDialog("DoKHEXPDlg", DoKHEXPDlg);
}

KHEXPDlg::KHEXPDlg(int unitId, unsigned accessMode)
    : GenDlg(795, accessMode, unitId, khexpFields().data(), khexpFields().size())
{}

} // namespace vq4

int DoKHEXPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::KHEXPDlg>(record, unitId, accessMode);
}

int DoKHEXPTest()
{
    return vq4::RunGenTest(DoKHEXPDlg, vq4::KhexpRecordSize);
}
