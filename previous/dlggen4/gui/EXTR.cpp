// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The EXTR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/EXTR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ExtrRecordSize = 448;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& extrRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 7520, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of Stages:", true},
        {{4, kF, kText, 7521, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "1st feed stage",
         true,
         "Feeds (top to bottom)"},
        {{8, kF, kText, 7522, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "2nd feed stage"},
        {{12, kF, kText, 7523, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "3rd feed stage"},
        {{16, kF, kText, 7524, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "4th feed stage"},
        {{20, kF, kText, 7525, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "5th feed stage"},
        {{24, kF, kText, 7526, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "P Top",
         false,
         "Pressure:"},
        {{28, kF, kText, 7527, "%12.4f", EUI_DELTA_P, kFloatEdit}, "P Drop"},
        {{32, kF, kText, 7528, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Side 1 stage",
         false,
         "Side Products:"},
        {{416, kF, kText, 7529, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Side 1 mode"},
        {{36, kF, kText, 7530, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Side 1 spec."},
        {{432, kF, kText, 7531, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Side 1 draw estimation"},
        {{40, kF, kText, 7532, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Side 2 stage"},
        {{420, kF, kText, 7533, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Side 2 mode"},
        {{44, kF, kText, 7534, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Side 2 spec."},
        {{436, kF, kText, 7535, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Side 2 draw estimation"},
        {{48, kF, kText, 7536, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Side 3 stage"},
        {{424, kF, kText, 7537, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Side 3 mode"},
        {{52, kF, kText, 7538, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Side 3 spec."},
        {{440, kF, kText, 7539, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Side 3 draw estimation"},
        {{56, kF, kText, 7540, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Side 4 stage"},
        {{428, kF, kText, 7541, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Side 4 mode"},
        {{60, kF, kText, 7542, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Side 4 spec."},
        {{444, kF, kText, 7543, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Side 4 draw estimation"},
        {{64, kF, kText, 7544, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Stage 1",
         false,
         "Stage Efficiency:"},
        {{68, kF, kText, 7545, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stage N"},
        {{72, kF, kText, 7546, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Iterations",
         false,
         "Convergence Variables:"},
        {{76, kF, kText, 7549, "%12.5g", EUI_NO_UNITS, kFloatEdit}, "Tolerance"},
        {{80, kF, kText, 7547, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Initial Flag"},
        {{84, kF, kText, 7548, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "DK/DY Flag"},
    };
    return rows;
}

const std::vector<GenField>& extrFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(extrRows1());
    return fields;
}

} // namespace

bool InstallGenEXTR()
{
    {
        auto t = gen::dialog(752, " Liquid/Liquid Extractor (EXTR) ", 300, 100);
        gen::layoutRows(t, extrRows1(), 26, 16);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoEXTRDlg", DoEXTRDlg);
}

EXTRDlg::EXTRDlg(int unitId, unsigned accessMode)
    : GenDlg(752, accessMode, unitId, extrFields1().data(), extrFields1().size())
{}

} // namespace vq4

int DoEXTRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::EXTRDlg>(record, unitId, accessMode);
}

int DoEXTRTest()
{
    return vq4::RunGenTest(DoEXTRDlg, vq4::ExtrRecordSize);
}
