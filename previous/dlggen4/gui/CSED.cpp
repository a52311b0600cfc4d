// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CSED dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CSED.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CsedRecordSize = 40;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& csedRows1()
{
    static const std::vector<gen::Row> rows = {
        {{4, kF, kText, 6740, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Height"},
        {{8, kF, kText, 6741, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Diameter"},
        {{12, kF, kText, 6742, "%12.4f", EUI_NO_UNITS, GenControl::Fraction},
         "Liquid radius ratio"},
        {{16, kF, kText, 6743, "%12.4f", EUI_NO_UNITS, GenControl::FRange, 0, 1e30}, "Speed, RPM"},
        {{20, kF, kText, 6744, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Moisture fraction"},
        {{36, kF, kText, 6745, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Calc overall efficiency",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& csedFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(csedRows1());
    return fields;
}

} // namespace

bool InstallGenCSED()
{
    {
        auto t = gen::dialog(674, " Centrifugal Sedimentation (CSED) ", 300, 100);
        gen::layoutRows(t, csedRows1(), 26, 8);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoCSEDDlg", DoCSEDDlg);
}

CSEDDlg::CSEDDlg(int unitId, unsigned accessMode)
    : GenDlg(674, accessMode, unitId, csedFields1().data(), csedFields1().size())
{}

} // namespace vq4

int DoCSEDDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CSEDDlg>(record, unitId, accessMode);
}

int DoCSEDTest()
{
    return vq4::RunGenTest(DoCSEDDlg, vq4::CsedRecordSize);
}
