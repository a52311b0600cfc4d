// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CONX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CONX.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned ConxRecordSize = 124;

const std::vector<gen::Row>& conxRows()
{
    using gen::kF;
    using gen::kFloatEdit;
    using gen::kText;
    static const std::vector<gen::Row> rows = [] {
        std::vector<gen::Row> r = {
            {{0, kF, kText, 6630, "%4.0f", 0, kFloatEdit}, "Water quench flag"},
            {{24, kF, kText, 6631, "%4.0f", 0, kFloatEdit}, "No. of iterations"},
            {{28, kF, kText, 6632, "%4.0f", 0, kFloatEdit}, "Initialization flag"},
            {{32, kF, kText, 6633, "%4.0f", 0, kFloatEdit}, "Trace level"},
            {{8, kF, kText, 6634, "%12.4e", 0, kFloatEdit}, "Outer loop tolerance"},
            {{12, kF, kText, 6635, "%12.4e", 0, kFloatEdit}, "K value tolerance"},
            {{16, kF, kText, 6636, "%12.4e", 0, kFloatEdit}, "Enthalpy tolerance"},
            {{20, kF, kText, 6637, "%12.4f", 0, kFloatEdit}, "Damping factor"},
            {{36, kF, kText, 6638, "%12.4e", 0, kFloatEdit}, "Delta h"},
            {{40, kF, kText, 6639, "%12.4e", 0, kFloatEdit}, "Delta k"},
        };
        return r;
    }();
    return rows;
}

std::vector<GenField> conxStages()
{
    std::vector<GenField> f;
    for (int k = 1; k <= 20; ++k)
        f.push_back({unsigned(44 + 4 * (k - 1)), gen::kF, gen::kText, 6639 + k, "%4.0f", 0,
                     gen::kFloatEdit});
    return f;
}

const std::vector<GenField>& conxFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = gen::fieldsOf(conxRows());
        for (const GenField& s : conxStages())
            f.push_back(s);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenCONX()
{
    auto t = gen::dialog(663, " CONVERGENCE ", 300, 200);
    t.controls.push_back(gen::label(6, 6, 120, "All variables are optional."));
    gen::layoutRows(t, conxRows(), 24, 10);
    t.controls.push_back(gen::label(230, 24, 80, "Water decant:"));
    gen::grid(t, conxStages(), std::vector<std::string>(20, "Water decant stage #"), 230, 38, 10,
              80, 24, 110, 14);
    t.cx = 450;
    t.cy = 190;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoCONXDlg", DoCONXDlg);
}

CONXDlg::CONXDlg(int unitId, unsigned accessMode)
    : GenDlg(663, accessMode, unitId, conxFields().data(), conxFields().size())
{}

CONXDlg::~CONXDlg() = default;

} // namespace vq4

int DoCONXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CONXDlg>(record, unitId, accessMode);
}

int DoCONXTest()
{
    return vq4::RunGenTest(DoCONXDlg, vq4::ConxRecordSize);
}
