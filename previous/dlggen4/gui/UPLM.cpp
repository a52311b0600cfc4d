// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UPLM dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/UPLM.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned UplmRecordSize = 12;

const std::vector<gen::Row>& uplmRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kIndex, 11510, nullptr, 0, GenControl::Components},
         "Pick the polymer component",
         false,
         "Polymer parameters:"},
        {{4, gen::kF, gen::kText, 11511, "%12.4f", 0, gen::kFloatEdit},
         "Constant B",
         false,
         "Constant B is used to calculate reduced volume of the solvent.",
         false,
         "The default value 1.28 is usually good enough."},
        {{8, gen::kF, gen::kText, 11512, "%12.4f", 0, gen::kFloatEdit},
         "Constant C",
         false,
         "The default value for constant C is 1.1.",
         false,
         "For solvents with large molecules, a large value of c (1.2-2.5) may be used."},
    };
    return rows;
}

const std::vector<GenField>& uplmFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(uplmRows());
    return fields;
}

} // namespace

bool InstallGenUPLM()
{
    auto t = gen::dialog(1151, " Polymer-Unifac ", 420, 120);
    gen::layoutRows(t, uplmRows(), 26, 12);
    for (auto& c : t.controls)
        if (c.text.rfind("The default", 0) == 0 || c.text.rfind("For solvents", 0) == 0)
            c.cx = 260;
    gen::fitButtons(t);
    AddGenTemplate(t);
    return BindGenDialog("DoUPLMDlg", DoUPLMDlg);
}

UPLMDlg::UPLMDlg(int unitId, unsigned accessMode)
    : GenDlg(1151, accessMode, unitId, uplmFields().data(), uplmFields().size())
{}

} // namespace vq4

int DoUPLMDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::UPLMDlg>(record, unitId, accessMode);
}

int DoUPLMTest()
{
    return vq4::RunGenTest(DoUPLMDlg, vq4::UplmRecordSize);
}
