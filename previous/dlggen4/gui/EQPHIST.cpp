// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The EQPHIST dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/EQPHIST.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned EqphistRecordSize = 84;

GenField eqphistTitle(unsigned offset, int id, unsigned chars, int edit)
{
    GenField f {offset, GenStore::Chars, GenTransfer::String, id};
    f.chars = chars;
    f.high = edit;
    return f;
}

// The titles take more characters (168 and 88) than the record keeps (41 and 21).
const GenField EqphistFields[] = {
    {66, GenStore::Int16, GenTransfer::IntText, 7350, "%4d", 0, GenControl::Int},
    {82, GenStore::Int16, GenTransfer::IntText, 7351, "%4d", 0, GenControl::Int},
    {62, GenStore::Int16, GenTransfer::IntText, 7352, "%4d", 0, GenControl::Int},
    {64, GenStore::Int16, GenTransfer::Index, 7353},
    eqphistTitle(0, 7354, 41, 168),
    eqphistTitle(41, 7355, 21, 88),
};

} // namespace

bool InstallGenEQPHIST()
{
    auto t = gen::dialog(735, " Dynamic Equipment Plot Options ", 246, 175);
    t.controls.push_back(gen::label(9, 26, 60, "Equip. no."));
    t.controls.push_back(gen::edit(7350, 73, 26, 20));
    t.controls.push_back(gen::label(9, 39, 60, "Variable no."));
    t.controls.push_back(gen::edit(7351, 73, 39, 20));
    t.controls.push_back(gen::label(9, 65, 60, "Plot frequency"));
    t.controls.push_back(gen::edit(7352, 73, 65, 20));
    t.controls.push_back(gen::label(9, 80, 40, "Time unit"));
    t.controls.push_back(gen::list(7353, 9, 91, 36, 40));
    t.controls.push_back(gen::label(9, 119, 120,
                                    "Optional Title Spec"
                                    "ification:"));
    t.controls.push_back(gen::label(9, 130, 60, "Plot title    "));
    t.controls.push_back(gen::edit(7354, 73, 130, 168));
    t.controls.push_back(gen::label(9, 156, 60, "Line title    "));
    t.controls.push_back(gen::edit(7355, 73, 156, 88));
    gen::buttonsLast(t);
    AddGenTemplate(t, {{7353, {"hr", "min", "sec"}}});
    return BindGenDialog("DoEQPHISTDlg", DoEQPHISTDlg);
}

EQPHISTDlg::EQPHISTDlg(int unitId, unsigned accessMode)
    : GenDlg(735, accessMode, unitId, EqphistFields, std::size(EqphistFields))
{}

EQPHISTDlg::~EQPHISTDlg() = default;

} // namespace vq4

int DoEQPHISTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::EQPHISTDlg>(record, unitId, accessMode);
}

int DoEQPHISTTest()
{
    return vq4::RunGenTest(DoEQPHISTDlg, vq4::EqphistRecordSize);
}
