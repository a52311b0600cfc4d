// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DIVI dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/DIVI.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned DiviRecordSize = 60;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& diviRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6900, nullptr, 0, GenControl::Plain}, "Split based on"},
        {{56, kF, kIndex, 6901, nullptr, 0, GenControl::Plain}, "Flow rate units"},
        {{4, kF, kText, 6902, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "Output stream #1",
         false,
         "Flow ratio/rate"},
        {{8, kF, kText, 6903, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #2"},
        {{12, kF, kText, 6904, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #3"},
        {{16, kF, kText, 6905, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #4"},
        {{20, kF, kText, 6906, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #5"},
        {{24, kF, kText, 6907, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #6"},
        {{28, kF, kText, 6908, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #7"},
        {{32, kF, kText, 6909, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #8"},
        {{36, kF, kText, 6910, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #9"},
        {{40, kF, kText, 6911, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #10"},
        {{44, kF, kText, 6912, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #11"},
        {{48, kF, kText, 6913, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #12"},
        {{52, kF, kText, 6914, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Output stream #13"},
    };
    return rows;
}

const std::vector<GenField>& diviFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(diviRows1());
    return fields;
}

} // namespace

bool InstallGenDIVI()
{
    {
        auto t = gen::dialog(690, " Stream Divider (DIVI) ", 300, 100);
        gen::layoutRows(t, diviRows1(), 26, 16);
        AddGenTemplate(
            t, {
                   {6900,
                    {"0 Flow ratio", "1 Molar flowrate", "2 Back-calculate feed rate",
                     "3 Mass flowrate", "4 Flow units defined below"}},
                   {6901,
                    {"0 Lbmol/hr", "1 kmol/hr", "2 mol/hr", "3 Lb/hr", "4 Kg/hr", "5 g/hr",
                     "6 SCFH vapor", "7 ft3/hr vapor", "8 m3/hr vapor", "9 gpm liquid at STP",
                     "10 gph liquid at STP", "11 BPSD", "12 m3/hr liquid at STP", "13 scmh vapor"}},
               });
    }
    return BindGenDialog("DoDIVIDlg", DoDIVIDlg);
}

DIVIDlg::DIVIDlg(int unitId, unsigned accessMode)
    : GenDlg(690, accessMode, unitId, diviFields1().data(), diviFields1().size())
{}

} // namespace vq4

int DoDIVIDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DIVIDlg>(record, unitId, accessMode);
}

int DoDIVITest()
{
    return vq4::RunGenTest(DoDIVIDlg, vq4::DiviRecordSize);
}
