// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CORRX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CORRX.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CorrxRecordSize = 4;

const std::vector<gen::Row>& corrxRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndexPlus1, 6670},
         "Molecular Weight Correlation Method:",
         false,
         nullptr,
         false,
         nullptr,
         "Morvelle|New API|Old API|Lee Kesler"},
        {{2, gen::kI16, gen::kIndexPlus1, 6674},
         "Critical Properties Correlation Method:",
         false,
         nullptr,
         false,
         nullptr,
         "Cavett|API|Lee Kesler"},
    };
    return rows;
}

const std::vector<GenField>& corrxFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(corrxRows());
    return fields;
}

} // namespace

bool InstallGenCORRX()
{
    auto t = gen::dialog(667, " Hydrocarbon Correlation ", 230, 150);
    gen::layoutRows(t, corrxRows(), 26, 9);
    AddGenTemplate(t);
    return BindGenDialog("DoCORRXDlg", DoCORRXDlg);
}

CORRXDlg::CORRXDlg(int unitId, unsigned accessMode)
    : GenDlg(667, accessMode, unitId, corrxFields().data(), corrxFields().size())
{}

} // namespace vq4

int DoCORRXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CORRXDlg>(record, unitId, accessMode);
}

int DoCORRXTest()
{
    return vq4::RunGenTest(DoCORRXDlg, vq4::CorrxRecordSize);
}
