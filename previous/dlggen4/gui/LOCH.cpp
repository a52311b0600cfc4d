// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LOCH dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/LOCH.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned LochRecordSize = 2;

const std::vector<gen::Row>& lochRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndex, 8250}, "Local Enthalpy Option:"},
    };
    return rows;
}

const std::vector<GenField>& lochFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lochRows());
    return fields;
}

} // namespace

bool InstallGenLOCH()
{
    auto t = gen::dialog(825, " Enthaply Options: ", 260, 60);
    gen::layoutRows(t, lochRows(), 26, 4);
    AddGenTemplate(t, {{8250,
                        {"Default global H", "Polynomial H", "Redlich-Kwong", "SRK", "API SRK",
                         "Peng-Robinson", "Lee-Kesler", "Latent Heat", "Amine", "No Enthalpy",
                         "Enthalpy Table", "ADDH", "Mixed model", "BWRS"}}});
    return BindGenDialog("DoLOCHDlg", DoLOCHDlg);
}

LOCHDlg::LOCHDlg(int unitId, unsigned accessMode)
    : GenDlg(825, accessMode, unitId, lochFields().data(), lochFields().size())
{}

} // namespace vq4

int DoLOCHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::LOCHDlg>(record, unitId, accessMode);
}

int DoLOCHTest()
{
    return vq4::RunGenTest(DoLOCHDlg, vq4::LochRecordSize);
}
