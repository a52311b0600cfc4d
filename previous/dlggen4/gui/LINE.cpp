// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LINE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/LINE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned LineRecordSize = 44;

const std::vector<gen::Row>& lineRows()
{
    using gen::kF;
    using gen::kText;
    static const std::vector<gen::Row> rows = {
        {{16, kF, kText, 8150, "%3.0f", EUI_NO_UNITS, gen::kFloatEdit}, "Pipe Schedule"},
        {{24, kF, kText, 8151, "%12.7f", EUI_LENGTH, gen::kFloatEdit}, "Roughness"},
    };
    return rows;
}

const std::vector<gen::Row>& lineLowerRows()
{
    using gen::kF;
    using gen::kText;
    static const std::vector<gen::Row> rows = {
        {{40, kF, kText, 8154, "%12.4f", EUI_NO_UNITS, gen::kFloatEdit}, "Dp/100ft  (psi/100ft)"},
        {{8, kF, gen::kIndex, 8155}, "Method "},
    };
    return rows;
}

const std::vector<GenField>& lineFields()
{
    // In the order of the controls' ids: schedule, roughness, the option's radio group, the
    // drop per 100 ft, the method.
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = gen::fieldsOf(lineRows());
        f.push_back({36, gen::kF, gen::kIndex, 8152});
        for (const GenField& g : gen::fieldsOf(lineLowerRows()))
            f.push_back(g);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenLINE()
{
    auto t = gen::dialog(815, " Stream %u: Line Sizing ", 180, 181);
    gen::layoutRows(t, lineRows(), 26, 2);
    t.controls.push_back(gen::group(6, 58, 168, 36, "Sizing Option"));
    t.controls.push_back(gen::radio(8152, 14, 68, 150, "Typical sizing for single phase.", true));
    t.controls.push_back(gen::radio(8153, 14, 80, 150, "Sizing based on Dp/100ft.", false));
    gen::layoutRows(t, lineLowerRows(), 100, 2);
    AddGenTemplate(
        t,
        {{8155, {"Single phase or two phase-Baker's method", "Beggs and Brill two phase flow"}}});
    return BindGenDialog("DoLINEDlg", DoLINEDlg);
}

LINEDlg::LINEDlg(int streamId, unsigned accessMode)
    : GenDlg(815, accessMode, streamId, lineFields().data(), lineFields().size())
{}

} // namespace vq4

int DoLINEDlg(void* record, int streamId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::LINEDlg>(record, streamId, accessMode);
}

int DoLINETest()
{
    return vq4::RunGenTest(DoLINEDlg, vq4::LineRecordSize);
}
