// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CEINDEX dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CEINDEX.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned CeindexRecordSize = 52;

const char* const CeindexLabels[12] = {
    "CE INDEX",
    "Equipment",
    "Heat exchanger && tanks",
    "Process machinery",
    "Pipe, valve && fittings",
    "Process instruments",
    "Pump && compressors",
    "Electrical equipment",
    "Structural support && misc.",
    "Construction labor",
    "Buildings",
    "Engineering && supervision",
};

const std::vector<GenField>& ceindexFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {
            {0, GenStore::Int16, GenTransfer::IntText, 6250, "%4d", 0, GenControl::Int},
            // The month, 1 for January, is the item index plus 1 (0 and 1 both January).
            {2, GenStore::Int16, GenTransfer::IndexPlus1, 6251},
        };
        for (int i = 0; i < 12; ++i)
            f.push_back({unsigned(4 + 4 * i), GenStore::Float, GenTransfer::Text, 6252 + i,
                         "%10.3f", 0, GenControl::Float});
        return f;
    }();
    return fields;
}

std::vector<std::string> ceindexMonths()
{
    return {"January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December"};
}

} // namespace

bool InstallGenCEINDEX()
{
    auto t = gen::dialog(625, " Chemical Engineering Plant Cost Index ", 306, 226);
    t.controls.push_back(gen::label(9, 22, 140, "Year/month for the cost index:"));
    t.controls.push_back(gen::label(9, 38, 24, "Year"));
    t.controls.push_back(gen::edit(6250, 36, 36, 28));
    t.controls.push_back(gen::label(80, 38, 28, "Month"));
    t.controls.push_back(gen::list(6251, 110, 36, 70, 120));
    t.controls.push_back(gen::label(9, 56, 40, "Type"));
    t.controls.push_back(gen::label(160, 56, 60, "Cost Index"));
    for (int i = 0; i < 12; ++i) {
        // The sub-groups of the equipment stand indented under it.
        const int x = i >= 2 && i <= 8 ? 21 : 9;
        const int y = 70 + 12 * i;
        t.controls.push_back(gen::label(x, y, 130, CeindexLabels[i]));
        t.controls.push_back(gen::edit(6252 + i, 160, y, 56));
    }
    gen::buttonsLast(t);
    AddGenTemplate(t, {{6251, ceindexMonths()}});
    return BindGenDialog("DoCEINDEXDlg", DoCEINDEXDlg);
}

CEINDEXDlg::CEINDEXDlg(int unitId, unsigned accessMode)
    : GenDlg(625, accessMode, unitId, ceindexFields().data(), ceindexFields().size())
{}

CEINDEXDlg::~CEINDEXDlg() = default;

} // namespace vq4

int DoCEINDEXDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CEINDEXDlg>(record, unitId, accessMode);
}

int DoCEINDEXTest()
{
    return vq4::RunGenTest(DoCEINDEXDlg, vq4::CeindexRecordSize);
}
