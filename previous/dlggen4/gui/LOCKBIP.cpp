// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LOCKBIP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/LOCKBIP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/dlggen4/gui/ModelCode.h"

namespace vq4 {
namespace {

constexpr unsigned LockbipRecordSize = 10;

const std::vector<gen::Row>& lockbipRows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIndex, 8260}, "Local K Value Option:"},
        {{2, gen::kI16, gen::kIntText, 8261, "%3d", 0, GenControl::Int}, "Local BIP set"},
        {{4, gen::kI16, gen::kCheck, 8264},
         "Ignore electrolyte calculation ?",
         false,
         "If electrolyte package is selected:"},
        {{6, gen::kI16, gen::kIndex, 8262}, "Local water/hydrocarbon flag"},
        {{8, gen::kI16, gen::kIndex, 8263}, "Local three phase option"},
    };
    return rows;
}

const std::vector<GenField>& lockbipFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(lockbipRows());
    return fields;
}

} // namespace

bool InstallGenLOCKBIP()
{
    auto t = gen::dialog(826, " Local K Value Options: ", 280, 110);
    gen::layoutRows(t, lockbipRows(), 26, 8);
    AddGenTemplate(
        t, {{8260,
             {"Default Global K Model",
              "Polynomial K",
              "Grayson Streed",
              "SRK",
              "API SRK",
              "UNIFAC",
              "K table",
              "Wilson",
              "Ideal Vapor Pressure",
              "Peng-Robinson",
              "NRTL",
              "ESSO",
              "Amine",
              "Sour Water",
              "UNIQUAC",
              "Margules",
              "Regular Solution",
              "Van Laar",
              "ADDK",
              "Henry's law",
              "Flory Huggins",
              "UNIFAC Polymers",
              "MSRK",
              "PPAQ",
              "TSRK",
              "TEG Dehydration",
              "ACTX",
              "T-K Wilson",
              "HRNM Modified Wilson",
              "PSRK",
              "GMAC (Chien-Null)",
              "UNIQUAC/UNIFAC",
              "UNIFAC LLE",
              "BWRS"}},
            {8262,
             {"Default global flag", "Water/hydrocarbon miscible", "Water/hydrocarbon immiscible"}},
            {8263, {"Default global option", "Vapor/liquid/solid", "Vapor/liquid/liquid/solid"}}});
    return BindGenDialog("DoLOCKBIPDlg", DoLOCKBIPDlg);
}

LOCKBIPDlg::LOCKBIPDlg(int unitId, unsigned accessMode)
    : GenDlg(826, accessMode, unitId, lockbipFields().data(), lockbipFields().size())
{}

} // namespace vq4

int DoLOCKBIPDlg(void* record, int unitId, unsigned accessMode)
{
    // The local models of codes 34 and 35 (modified UNIFAC, USRK) have no item: the list shows
    // no selection, and OK without a choice keeps the unit's model instead of storing -1.
    const short model = vq4::RecordShort(record, 0);
    const int result = vq4::RunGenDialog<vq4::LOCKBIPDlg>(record, unitId, accessMode);
    if (result == 1 && (model == 34 || model == 35) && vq4::RecordShort(record, 0) == -1)
        vq4::PutRecordShort(record, 0, model);
    return result;
}

int DoLOCKBIPTest()
{
    return vq4::RunGenTest(DoLOCKBIPDlg, vq4::LockbipRecordSize);
}
