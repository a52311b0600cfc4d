// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HCYC dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/HCYC.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned HcycRecordSize = 76;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& hcycRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 7720, nullptr, 0, GenControl::Plain}, "Select Mode:"},
        {{4, kF, kIndex, 7721, nullptr, 0, GenControl::Plain}, "Select Method:"},
        {{8, kF, kText, 7722, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Alpha",
         false,
         "For method=1, (only):"},
        {{12, kF, kText, 7723, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exponent"},
        {{20, kF, kText, 7724, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Particle dia. micron",
         false,
         "For mode=1, (design):"},
        {{16, kF, kText, 7725, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency"},
        {{24, kF, kText, 7726, "%12.4f", EUI_LENGTH, kFloatEdit}, "Max. diameter"},
        {{28, kF, kText, 7727, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Allowable pres drop"},
        {{32, kF, kText, 7728, "%12.4f", EUI_LENGTH, kFloatEdit},
         "Cyclone diameter",
         false,
         "For mode=0, (simulation):"},
        {{36, kF, kText, 7729, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "No. of cyclones"},
        {{40, kF, kText, 7730, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Inlet diameter",
         false,
         "Ratio of cyclone dimensions:"},
        {{44, kF, kText, 7731, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Length"},
        {{48, kF, kText, 7732, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Overflow dia."},
        {{52, kF, kText, 7733, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Underflow dia."},
        {{56, kF, kText, 7734, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Cone angle deg."},
        {{60, kF, kText, 7735, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Vol split ratio"},
        {{64, kF, kText, 7736, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "D50, microns",
         false,
         "Calculated results:",
         true},
        {{68, kF, kText, 7737, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Efficiency",
         false,
         nullptr,
         true},
        {{72, kF, kText, 7738, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& hcycFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(hcycRows1());
    return fields;
}

} // namespace

bool InstallGenHCYC()
{
    {
        auto t = gen::dialog(772, " HYDROCYCLONE (HCYC) ", 300, 100);
        gen::layoutRows(t, hcycRows1(), 26, 13);
        AddGenTemplate(
            t, {
                   {7720,
                    {"0 Simulation mode: calc Pdrop & efficiency",
                     "1 Design mode: calc cyclone dimensions"}},
                   {7721, {"0 Dahlstrom method (empirical)", "1 Bradley method (theoretical)"}},
               });
    }
    return BindGenDialog("DoHCYCDlg", DoHCYCDlg);
}

HCYCDlg::HCYCDlg(int unitId, unsigned accessMode)
    : GenDlg(772, accessMode, unitId, hcycFields1().data(), hcycFields1().size())
{}

} // namespace vq4

int DoHCYCDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::HCYCDlg>(record, unitId, accessMode);
}

int DoHCYCTest()
{
    return vq4::RunGenTest(DoHCYCDlg, vq4::HcycRecordSize);
}
