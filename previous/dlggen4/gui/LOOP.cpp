// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The LOOP dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/LOOP.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned LoopRecordSize = 240;

GenField loopFloat(unsigned offset, int id, const char* format)
{
    return {offset, GenStore::Float, GenTransfer::Text, id, format, 0, GenControl::Float};
}

// The vapor-fraction tolerance lies behind the enthalpy's in the record and before it on the
// screen.
const std::vector<GenField>& loopTolerances()
{
    static const std::vector<GenField> fields = {
        loopFloat(0, 8270, "%12.4e"),  loopFloat(4, 8271, "%12.4e"),  loopFloat(8, 8272, "%12.4e"),
        loopFloat(16, 8273, "%12.4e"), loopFloat(12, 8274, "%12.4e"), loopFloat(36, 8275, "%4.0f"),
    };
    return fields;
}

std::vector<GenField> loopUnits()
{
    std::vector<GenField> fields;
    for (int i = 0; i < 50; ++i)
        fields.push_back(loopFloat(unsigned(40 + 4 * i), 8276 + i, "%4.0f"));
    return fields;
}

const std::vector<GenField>& loopFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = loopTolerances();
        for (const GenField& u : loopUnits())
            f.push_back(u);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenLOOP()
{
    auto t = gen::dialog(827, " Loop Calculation ", 243, 241);
    t.controls.push_back(gen::label(7, 8, 120, "Loop convergence tolerances:"));
    gen::grid(t, loopTolerances(),
              {"Flow rate", "Temperature", "Pressure", "Vapor frac.", "Enthalpy", "Iterations"}, 7,
              24, 3, 50, 56, 116);
    t.controls.push_back(gen::label(7, 72, 160, "Specify unit op. ID's for the loop:"));
    gen::grid(t, loopUnits(), {}, 12, 86, 10, 0, 20, 30);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoLOOPDlg", DoLOOPDlg);
}

LOOPDlg::LOOPDlg(int unitId, unsigned accessMode)
    : GenDlg(827, accessMode, unitId, loopFields().data(), loopFields().size())
{}

LOOPDlg::~LOOPDlg() = default;

} // namespace vq4

int DoLOOPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::LOOPDlg>(record, unitId, accessMode);
}

int DoLOOPTest()
{
    return vq4::RunGenTest(DoLOOPDlg, vq4::LoopRecordSize);
}
