// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The REVENUE dialog: its template, the 50 years and the entries.
#include "previous/dlggen4/gui/REVENUE.h"

#include "previous/dlggen4/gui/GenInstalls.h"

#include <cstdio>

namespace vq4 {
namespace {

constexpr unsigned RevenueRecordSize = 200;

const std::vector<GenField>& revenueFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        for (int k = 1; k <= 50; ++k)
            f.push_back({unsigned(4 * (k - 1)), GenStore::Float, GenTransfer::Text, 9909 + k,
                         "%12.0f", 0, GenControl::Float});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenREVENUE()
{
    auto t = gen::dialog(991, " Annual Revenue Data ", 347, 253);
    std::vector<std::string> labels;
    for (int k = 1; k <= 50; ++k) {
        char label[16];
        std::snprintf(label, sizeof label, "Year %2d  $", k);
        labels.push_back(label);
    }
    gen::grid(t, revenueFields(), labels, 7, 24, 17, 50, 56, 114);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoREVENUEDlg", DoREVENUEDlg);
}

REVENUEDlg::REVENUEDlg(int unitId, unsigned accessMode)
    : GenDlg(991, accessMode, unitId, revenueFields().data(), revenueFields().size())
{}

REVENUEDlg::~REVENUEDlg() = default;

} // namespace vq4

int DoREVENUEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::REVENUEDlg>(record, unitId, accessMode);
}

int DoREVENUETest()
{
    return vq4::RunGenTest(DoREVENUEDlg, vq4::RevenueRecordSize);
}
