// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CORR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CORR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CorrRecordSize = 6;

const std::vector<gen::Row>& corrRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndexPlus1, 6660},
         "Molecular Weight Correlation Method:",
         false,
         nullptr,
         false,
         nullptr,
         "Morvelle|New API|Old API|Lee Kesler"},
        {{2, gen::kI16, gen::kIndexPlus1, 6664},
         "Critical Properties Correlation Method:",
         false,
         nullptr,
         false,
         nullptr,
         "Cavett|API|Lee Kesler"},
        {{4, gen::kI16, gen::kIndex, 6667},
         "ASTM D86-TBP Interconversion Method:",
         false,
         nullptr,
         false,
         nullptr,
         "Morvelle|New API"},
    };
    return rows;
}

const std::vector<GenField>& corrFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(corrRows());
    return fields;
}

} // namespace

bool InstallGenCORR()
{
    auto t = gen::dialog(666, " Hydrocarbon Correlation ", 230, 190);
    gen::layoutRows(t, corrRows(), 26, 12);
    AddGenTemplate(t);
    return BindGenDialog("DoCORRDlg", DoCORRDlg);
}

CORRDlg::CORRDlg(int unitId, unsigned accessMode)
    : GenDlg(666, accessMode, unitId, corrFields().data(), corrFields().size())
{}

} // namespace vq4

int DoCORRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CORRDlg>(record, unitId, accessMode);
}

int DoCORRTest()
{
    return vq4::RunGenTest(DoCORRDlg, vq4::CorrRecordSize);
}
