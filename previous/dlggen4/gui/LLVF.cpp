// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LLVF dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/LLVF.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned LlvfRecordSize = 20;

const std::vector<gen::Row>& llvfRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl C = GenControl::Components;
    static const std::vector<gen::Row> rows = {
        {{0, kF, GenTransfer::IndexPlus1, 8160}, "          Flash Mode"},
        {{4, kF, kText, 8161, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Param1"},
        {{8, kF, kText, 8162, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Param2"},
        {{12, kF, kText, 8163, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
        {{16, kF, GenTransfer::Index, 8164}, "Single phase flag"},
    };
    (void)T;
    (void)P;
    (void)C;
    return rows;
}

const std::vector<GenField>& llvfFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(llvfRows());
    return fields;
}

} // namespace

bool InstallGenLLVF()
{
    auto t = gen::dialog(816, "Three Phase Flash (LLVF)", 225, 175);
    gen::layoutRows(t, llvfRows(), 26, 8);
    AddGenTemplate(t, {{8160,
                        {"1 Specify   T(Par1) & P(par2); calc. V/F & Heat",
                         "2 Specify V/F(Par1) & P(Par2); calc. T   & Heat",
                         "3 Specify   P(Par1) & Heat   ; calc. V/F & T",
                         "4 Specify V/F(Par1) & T(Par2); calc. P   & Heat"}},
                       {8164,
                        {"0 Program default", "1 Put single liquid phase in the 3rd output stream",
                         "2 Put single liquid phase in the 2nd output stream"}}});
    return BindGenDialog("DoLLVFDlg", DoLLVFDlg);
}

LLVFDlg::LLVFDlg(int unitId, unsigned accessMode)
    : GenDlg(816, accessMode, unitId, llvfFields().data(), llvfFields().size())
{}

} // namespace vq4

int DoLLVFDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::LLVFDlg>(record, unitId, accessMode);
}

int DoLLVFTest()
{
    return vq4::RunGenTest(DoLLVFDlg, vq4::LlvfRecordSize);
}
