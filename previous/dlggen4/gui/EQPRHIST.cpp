// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The EQPRHIST dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/EQPRHIST.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned EqprhistRecordSize = 84;

GenField eqprhistNumber(unsigned offset, int id)
{
    return {offset, GenStore::Int16, GenTransfer::IntText, id, "%4d", 0, GenControl::Int};
}

// The pairs are two parallel arrays in the record and one row each on the screen.
const std::vector<GenField>& eqprhistFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {eqprhistNumber(0, 7360),
                                   {2, GenStore::Int16, GenTransfer::Index, 7361}};
        for (int k = 0; k < 20; ++k) {
            f.push_back(eqprhistNumber(unsigned(4 + 2 * k), 7362 + 2 * k));
            f.push_back(eqprhistNumber(unsigned(44 + 2 * k), 7363 + 2 * k));
        }
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenEQPRHIST()
{
    auto t = gen::dialog(736, " Equipment History Print Options ", 236, 226);
    t.controls.push_back(gen::label(9, 26, 64, "Print frequency"));
    t.controls.push_back(gen::edit(7360, 77, 26, 20));
    t.controls.push_back(gen::label(9, 41, 40, "Time unit"));
    t.controls.push_back(gen::list(7361, 9, 52, 36, 40));
    for (const auto& [x, text] : {std::pair {5, "Equip. no."}, std::pair {59, "Variable no."},
                                  std::pair {136, "Equip. no."}, std::pair {192, "Variable no."}})
        t.controls.push_back(gen::label(x, 75, 50, text));
    for (int k = 0; k < 20; ++k) {
        const int y = 91 + 13 * (k % 10);
        const bool right = k >= 10;
        t.controls.push_back(gen::edit(7362 + 2 * k, right ? 144 : 9, y, 20));
        t.controls.push_back(gen::edit(7363 + 2 * k, right ? 203 : 68, y, 20));
    }
    gen::buttonsLast(t);
    AddGenTemplate(t, {{7361, {"hr", "min", "sec"}}});
    return BindGenDialog("DoEQPRHISTDlg", DoEQPRHISTDlg);
}

EQPRHISTDlg::EQPRHISTDlg(int unitId, unsigned accessMode)
    : GenDlg(736, accessMode, unitId, eqprhistFields().data(), eqprhistFields().size())
{}

EQPRHISTDlg::~EQPRHISTDlg() = default;

} // namespace vq4

int DoEQPRHISTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::EQPRHISTDlg>(record, unitId, accessMode);
}

int DoEQPRHISTTest()
{
    return vq4::RunGenTest(DoEQPRHISTDlg, vq4::EqprhistRecordSize);
}
