// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RECORD_P dialog: its template, the forty recording times and the entries.
#include "previous/dlggen4/gui/RECORD_P.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Forty float times fill the record without gaps, 40 times 4 bytes, and one generated field list
// serves both the grid of the template and the exchange in RECORD_PDlg.
constexpr unsigned RecordPRecordSize = 160;

const std::vector<GenField>& recordPFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        // Time i sits at byte 4i with control id 9410 + i, so the last one, i = 39, is at byte 156
        // with id 9449. The format shows whole minutes: 12.6 appears as 13.
        for (int i = 0; i < 40; ++i)
            f.push_back({unsigned(4 * i), GenStore::Float, GenTransfer::Text, 9410 + i, "%6.0f", 0,
                         GenControl::Float});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenRECORD_P()
{
    auto t = gen::dialog(941, " Record Time ", 250, 201);
    t.controls.push_back(
        gen::label(9, 24, 200, "The entire flowsheet can be recorded in the following"));
    t.controls.push_back(gen::label(9, 33, 200, "specified time (in ascending order):"));
    for (const int x : {9, 77, 144, 212})
        t.controls.push_back(gen::label(x, 48, 40, "Time(min)"));
    gen::grid(t, recordPFields(), {}, 9, 65, 10, 0, 28, 67);
    // The width replaces the 250 given above and is set before the buttons are fitted, so that
    // fitButtons works with the final width.
    t.cx = 256;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoRECORD_PDlg", DoRECORD_PDlg);
}

RECORD_PDlg::RECORD_PDlg(int unitId, unsigned accessMode)
    : GenDlg(941, accessMode, unitId, recordPFields().data(), recordPFields().size())
{}

RECORD_PDlg::~RECORD_PDlg() = default;

} // namespace vq4

int DoRECORD_PDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RECORD_PDlg>(record, unitId, accessMode);
}

int DoRECORD_PTest()
{
    return vq4::RunGenTest(DoRECORD_PDlg, vq4::RecordPRecordSize);
}
