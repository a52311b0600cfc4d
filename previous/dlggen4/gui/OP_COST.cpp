// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The OP_COST dialog: its template, the 50 years and the entries.
#include "previous/dlggen4/gui/OP_COST.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <cstdio>

namespace vq4 {
namespace {

// Edits fifty yearly amounts held as consecutive floats, 50 * 4 = 200 bytes. Fields and labels are
// both generated by loops over the year, and the installer joins them into a grid before it
// registers the template and binds the entry.
constexpr unsigned OpCostRecordSize = 200;

const std::vector<GenField>& opCostFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        // Year k is at offset 4(k - 1) under id 8509 + k, so year 1 has 0 and 8510, and year 50
        // has 196 and 8559.
        for (int k = 1; k <= 50; ++k)
            f.push_back({unsigned(4 * (k - 1)), GenStore::Float, GenTransfer::Text, 8509 + k,
                         "%12.0f", 0, GenControl::Float});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenOP_COST()
{
    auto t = gen::dialog(851, " Annual Operating Cost ", 347, 253);
    std::vector<std::string> labels;
    for (int k = 1; k <= 50; ++k) {
        char label[16];
        // The longest text is ten characters plus the terminator, which fits the 16 bytes.
        std::snprintf(label, sizeof label, "Year %2d  $", k);
        labels.push_back(label);
    }
    // Labels run in the same year order as the fields.
    gen::grid(t, opCostFields(), labels, 7, 24, 17, 50, 56, 114);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoOP_COSTDlg", DoOP_COSTDlg);
}

OP_COSTDlg::OP_COSTDlg(int unitId, unsigned accessMode)
    : GenDlg(851, accessMode, unitId, opCostFields().data(), opCostFields().size())
{}

// The override in the header compiles only while GenDlg's destructor is virtual.
OP_COSTDlg::~OP_COSTDlg() = default;

} // namespace vq4

int DoOP_COSTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::OP_COSTDlg>(record, unitId, accessMode);
}

int DoOP_COSTTest()
{
    return vq4::RunGenTest(DoOP_COSTDlg, vq4::OpCostRecordSize);
}
