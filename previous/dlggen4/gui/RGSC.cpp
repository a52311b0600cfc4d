// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RGSC dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RGSC.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Describes a record of two 16-bit words once, as a table of rows, and derives both the control
// layout and the field list from it, so the two cannot drift apart. The installer registers
// template 1018 and binds the entry under its name; the constructor names the same template
// number.
constexpr unsigned RgscRecordSize = 4;

const std::vector<gen::Row>& rgscRows()
{
    // The options sit in the row itself as one string joined by bars, so the installer passes no
    // separate choice lists.
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndex, 10180},
         "Options:",
         false,
         nullptr,
         false,
         nullptr,
         "Exit|Antoine vapor pressure|Library vapor pressure|Heat of vaporization|Liquid "
         "density|Liquid heat capacity|Liquid viscosity|Liquid thermal conductivity|Liquid "
         "surface tension|Ideal gas heat capacity|Vapor viscosity|Vapor thermal conductivity"},
        {{2, gen::kI16, gen::kIntText, 10192, "%4d", 0, GenControl::Int}, "Component ID"},
    };
    return rows;
}

// Static, because the constructor hands GenDlg a bare pointer into this vector, which must stay
// valid after the call.
const std::vector<GenField>& rgscFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rgscRows());
    return fields;
}

} // namespace

bool InstallGenRGSC()
{
    auto t = gen::dialog(1018, " Property Regression ", 220, 230);
    gen::layoutRows(t, rgscRows(), 26, 20);
    AddGenTemplate(t);
    return BindGenDialog("DoRGSCDlg", DoRGSCDlg);
}

RGSCDlg::RGSCDlg(int unitId, unsigned accessMode)
    : GenDlg(1018, accessMode, unitId, rgscFields().data(), rgscFields().size())
{}

} // namespace vq4

int DoRGSCDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RGSCDlg>(record, unitId, accessMode);
}

int DoRGSCTest()
{
    return vq4::RunGenTest(DoRGSCDlg, vq4::RgscRecordSize);
}
