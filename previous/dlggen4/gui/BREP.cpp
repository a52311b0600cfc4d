// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BREP dialog: its template, the nine switches and the entries.
#include "previous/dlggen4/gui/BREP.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned BrepRecordSize = 34;

// The operation results of reactors and vessels come first on the screen but after their
// histories in the record.
const GenField BrepFields[] = {
    {0, GenStore::Int16, GenTransfer::Check, 5530},
    {2, GenStore::Int16, GenTransfer::Check, 5531},
    {4, GenStore::Int16, GenTransfer::Check, 5532},
    {8, GenStore::Int16, GenTransfer::Check, 5533},
    {6, GenStore::Int16, GenTransfer::Check, 5534},
    {20, GenStore::Int16, GenTransfer::Check, 5535},
    {18, GenStore::Int16, GenTransfer::Check, 5536},
    {30, GenStore::Int16, GenTransfer::Check, 5537},
    {32, GenStore::Int16, GenTransfer::Check, 5538},
};

} // namespace

bool InstallGenBREP()
{
    auto t = gen::dialog(553, " Batch/Dynamic Options ", 262, 234);
    const char* results = "Print operation results ?";
    const char* history = "Print history ?          ";
    const char* holdups = "Print final holdups ?    ";
    struct Box
    {
        int id;
        int x;
        int y;
        const char* text;
    };
    t.controls.push_back(gen::group(7, 22, 120, 56, "Batch Distillations"));
    t.controls.push_back(gen::group(7, 84, 120, 44, "Batch Reactors"));
    t.controls.push_back(gen::group(7, 134, 120, 44, "Dynamic Vessels"));
    t.controls.push_back(gen::group(7, 184, 120, 32, "Dynamic Stream History"));
    t.controls.push_back(gen::group(134, 184, 120, 32, "Dynamic Equipment History"));
    for (const Box& b :
         {Box {5530, 14, 34, results}, Box {5531, 14, 47, history}, Box {5532, 14, 60, holdups},
          Box {5533, 14, 96, results}, Box {5534, 14, 109, history}, Box {5535, 14, 146, results},
          Box {5536, 14, 159, history}, Box {5537, 14, 197, history},
          Box {5538, 141, 197, history}})
        t.controls.push_back(gen::check(b.id, b.x, b.y, 104, b.text));
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoBREPDlg", DoBREPDlg);
}

BREPDlg::BREPDlg(int unitId, unsigned accessMode)
    : GenDlg(553, accessMode, unitId, BrepFields, std::size(BrepFields))
{}

BREPDlg::~BREPDlg() = default;

} // namespace vq4

int DoBREPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::BREPDlg>(record, unitId, accessMode);
}

int DoBREPTest()
{
    return vq4::RunGenTest(DoBREPDlg, vq4::BrepRecordSize);
}
