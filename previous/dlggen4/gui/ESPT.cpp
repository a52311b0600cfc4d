// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESPT dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ESPT.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned EsptRecordSize = 36;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& esptRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 7480, nullptr, 0, GenControl::Plain}, "Select simulation or design:"},
        {{8, kF, kText, 7481, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Dielectric constant",
         true,
         nullptr,
         false,
         "default = 0.4"},
        {{12, kF, kText, 7482, "%12.4f", EUI_AREA, kFloatEdit}, "Area", true},
        {{16, kF, kText, 7483, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Charge, statvolts/cm", true},
        {{20, kF, kText, 7484, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Collect, statvolts/cm", true},
        {{24, kF, kText, 7485, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Required efficiency",
         true,
         nullptr,
         false,
         "<For mode = 1> default = 0.8"},
        {{28, kF, kText, 7486, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         false,
         "(Optional, default=0)"},
        {{32, kF, kText, 7487, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Overall efficiency",
         false,
         "CALCULATED RESULTS:",
         true},
    };
    return rows;
}

const std::vector<GenField>& esptFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(esptRows1());
    return fields;
}

} // namespace

bool InstallGenESPT()
{
    {
        auto t = gen::dialog(748, " ELECTROSTATIC PRECIPITATOR (ESPT) ", 300, 100);
        gen::layoutRows(t, esptRows1(), 26, 16);
        AddGenTemplate(t, {
                              {7480,
                               {"0 Simulation; specify area, calculate efficiency",
                                "1 Design; specify efficiency, calculate area"}},
                          });
    }
    return BindGenDialog("DoESPTDlg", DoESPTDlg);
}

ESPTDlg::ESPTDlg(int unitId, unsigned accessMode)
    : GenDlg(748, accessMode, unitId, esptFields1().data(), esptFields1().size())
{}

} // namespace vq4

int DoESPTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ESPTDlg>(record, unitId, accessMode);
}

int DoESPTTest()
{
    return vq4::RunGenTest(DoESPTDlg, vq4::EsptRecordSize);
}
