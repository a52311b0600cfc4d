// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIQRQ dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/UNIQRQ.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq4 {
namespace {

constexpr unsigned UniqrqRecordSize = 48;

const std::vector<gen::Row>& uniqrqRows()
{
    // Shown as R1, Q1, R2, Q2, R3, Q3; the record holds the R values first.
    static const std::vector<gen::Row> rows = [] {
        static const char* labels[] = {"R1", "Q1", "R2", "Q2", "R3", "Q3"};
        std::vector<gen::Row> r;
        for (unsigned k = 0; k < 3; ++k)
            for (unsigned q = 0; q < 2; ++q)
                r.push_back({{8 * k + 24 * q, GenStore::Double, gen::kText, int(11500 + 2 * k + q),
                              "%12.4f", 0, gen::kFloatEdit},
                             labels[2 * k + q]});
        return r;
    }();
    return rows;
}

const std::vector<GenField>& uniqrqFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(uniqrqRows());
    return fields;
}

} // namespace

bool InstallGenUNIQRQ()
{
    auto t = gen::dialog(1150, " Uniquac R and Q ", 220, 110);
    gen::layoutRows(t, uniqrqRows(), 26, 6);
    AddGenTemplate(t);
    return BindGenDialog("DoUNIQRQDlg", DoUNIQRQDlg);
}

UNIQRQDlg::UNIQRQDlg(int unitId, unsigned accessMode)
    : GenDlg(1150, accessMode, unitId, uniqrqFields().data(), uniqrqFields().size())
{}

} // namespace vq4

int DoUNIQRQDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::UNIQRQDlg>(record, unitId, accessMode);
}

int DoUNIQRQTest()
{
    return vq4::RunGenTest(DoUNIQRQDlg, vq4::UniqrqRecordSize);
}
