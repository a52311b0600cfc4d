// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BULK dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/BULK.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned BulkRecordSize = 40;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& bulkRows()
{
    static const std::vector<gen::Row> rows = {
        {{32, kF, kText, 6227, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "P(mmHg)"},
        {{8, kF, kText, 6230, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Bulk gravity"},
        {{12, kF, gen::kIndexPlus1, 6231}, "Select total flow unit:"},
        {{16, kF, kText, 6232, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Total flow rate"},
        {{20, kF, kText, 6233, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Water flow rate"},
        {{24, kF, gen::kIndexPlus1, 6234}, "Light ends flow unit:"},
        {{28, kF, gen::kIndexPlus1, 6235}, "Distillation curve unit:"},
    };
    return rows;
}

const std::vector<GenField>& bulkFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = {{0, kF, gen::kIndexPlus1, 6220}};
        for (const GenField& g : gen::fieldsOf(bulkRows()))
            f.push_back(g);
        f.push_back({4, kF, gen::kIndexPlus1, 6228});
        f.push_back({36, kF, gen::kIndex, 6236});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenBULK()
{
    auto t = gen::dialog(622, " Stream %u: Bulk Properties ", 330, 220);
    t.controls.push_back(gen::group(6, 6, 170, 96, "Distillation Curve Type:"));
    const char* curves[] = {"1. D86 760 mmHg",
                            "2. D1160 10 mmHg",
                            "3. TBP 760 mmHg",
                            "4. TBP 10 mmHg",
                            "5. D1160 specify pressure",
                            "6. TBP specify pressure",
                            "7. D2887 (Gas Chromatography)"};
    for (int i = 0; i < 7; ++i)
        t.controls.push_back(gen::radio(6220 + i, 14, 16 + 12 * i, 156, curves[i], i == 0));
    t.controls.push_back(gen::group(186, 6, 130, 34, "Gravity Type:"));
    t.controls.push_back(gen::radio(6228, 194, 16, 110, "1. API gravity", true));
    t.controls.push_back(gen::radio(6229, 194, 27, 110, "2. Specific gravity", false));
    t.controls.push_back(gen::group(186, 46, 130, 34, "Blend/No Blend"));
    t.controls.push_back(gen::radio(6236, 194, 56, 110, "Blend", true));
    t.controls.push_back(gen::radio(6237, 194, 67, 110, "No Blend", false));
    gen::layoutRows(t, bulkRows(), 110, 7);
    AddGenTemplate(t, {{6231,
                        {"1. BPSD", "2. Barrel/hr", "3. M3/day", "4. M3/hr", "5. Lb/day",
                         "6. Lb/hr", "7. Kg/day", "8. Kg/hr"}},
                       {6234, {"1. Volume %", "2. Weight %", "3. Mole/hr", "4. Mass/hr"}},
                       {6235, {"1. Volume %", "2. Weight %"}}});
    return BindGenDialog("DoBULKDlg", DoBULKDlg);
}

BULKDlg::BULKDlg(int id, unsigned accessMode)
    : GenDlg(622, accessMode, id, bulkFields().data(), bulkFields().size())
{}

} // namespace vq4

int DoBULKDlg(void* record, int id, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::BULKDlg>(record, id, accessMode);
}

int DoBULKTest()
{
    return vq4::RunGenTest(DoBULKDlg, vq4::BulkRecordSize);
}
