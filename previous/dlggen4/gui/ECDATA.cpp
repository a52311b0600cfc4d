// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ECDATA dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ECDATA.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned EcdataRecordSize = 56;

gen::Row ecdataMoney(unsigned offset, int id, const char* label, const char* format = "%12.0f")
{
    return {{offset, GenStore::Float, GenTransfer::Text, id, format, 0, GenControl::Float}, label};
}

// The initial capital cost comes first on the screen and after the ten values before it in the
// record.
const std::vector<gen::Row>& ecdataRows()
{
    static const std::vector<gen::Row> rows = {
        ecdataMoney(40, 7240, "Initial capital cost $"),
        ecdataMoney(0, 7241, "Avg. annual revenue $"),
        ecdataMoney(4, 7242, "Avg. annual operating cost $"),
        ecdataMoney(8, 7243, "Depreciating base $"),
        ecdataMoney(12, 7244, "Project life, years"),
        ecdataMoney(16, 7245, "Initial loan, $"),
        ecdataMoney(20, 7246, "No. of payment per year"),
        ecdataMoney(24, 7247, "Annual interest, %", "%12.3f"),
        ecdataMoney(28, 7248, "Investment credit, %", "%12.3f"),
        ecdataMoney(32, 7249, "Tax rate, %", "%12.3f"),
        ecdataMoney(36, 7250, "Discount rate, %", "%12.3f"),
        {{44, GenStore::Int16, GenTransfer::Check, 7251}, "Variable annual revenue ?       "},
        {{46, GenStore::Int16, GenTransfer::Check, 7252}, "Variable annual operating cost ?"},
        {{52, GenStore::Float, GenTransfer::Index, 7253}, "Depreciation method"},
        ecdataMoney(48, 7254, "Salvage value $"),
    };
    return rows;
}

const std::vector<GenField>& ecdataFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(ecdataRows());
    return fields;
}

} // namespace

bool InstallGenECDATA()
{
    auto t = gen::dialog(724, " Financing Data ", 259, 239);
    gen::layoutRows(t, ecdataRows(), 24, 15);
    gen::buttonsLast(t);
    AddGenTemplate(t, {{7253, {"Double declining balance", "Straight line"}}});
    return BindGenDialog("DoECDATADlg", DoECDATADlg);
}

ECDATADlg::ECDATADlg(int unitId, unsigned accessMode)
    : GenDlg(724, accessMode, unitId, ecdataFields().data(), ecdataFields().size())
{}

ECDATADlg::~ECDATADlg() = default;

} // namespace vq4

int DoECDATADlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ECDATADlg>(record, unitId, accessMode);
}

int DoECDATATest()
{
    return vq4::RunGenTest(DoECDATADlg, vq4::EcdataRecordSize);
}
