// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ORIFICE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ORIFICE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a packed 14-byte record: a two-byte choice of pressure taps followed by three four-byte
// values. The taps are radio buttons placed by hand, while the other values come from rows shared
// by the field table and the layout.
constexpr unsigned OrificeRecordSize = 14;

const std::vector<gen::Row>& orificeRows()
{
    using gen::kF;
    using gen::kText;
    // Offsets 2, 6 and 10 follow the two-byte index directly, with no padding. Differential
    // pressure has a length-type unit because it is given as a height of water.
    static const std::vector<gen::Row> rows = {
        {{2, kF, kText, 8564, "%12.4f", EUI_DIAMETER, gen::kFloatEdit},
         "Pipe inside diameter",
         true},
        {{6, kF, kText, 8565, "%12.4f", EUI_DIAMETER, gen::kFloatEdit},
         "Differential pressure",
         true,
         "Differential pressure in (length) of water at 68 F, 14.696 psia "},
        {{10, kF, kText, 8566, "%12.8f", EUI_NO_UNITS, gen::kFloatEdit},
         "Expansion factor",
         false,
         "Material thermal expansion factor in inches/(inches F )"},
    };
    return rows;
}

const std::vector<GenField>& orificeFields()
{
    static const std::vector<GenField> fields = [] {
        // One field serves all four radio buttons and names the first id, 8560; the stored index
        // counts from there.
        std::vector<GenField> f = {{0, gen::kI16, gen::kIndex, 8560}};
        for (const GenField& g : gen::fieldsOf(orificeRows()))
            f.push_back(g);
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenORIFICE()
{
    auto t = gen::dialog(856, " Stream %u: Orifice Sizing ", 207, 226);
    t.controls.push_back(gen::group(6, 24, 150, 60, "Pressure taps:"));
    const char* taps[] = {"Flange", "Corner", "D and D/2", "2 1/2 D and 8D"};
    for (int i = 0; i < 4; ++i)
        t.controls.push_back(gen::radio(8560 + i, 14, 34 + 12 * i, 130, taps[i], i == 0));
    gen::layoutRows(t, orificeRows(), 92, 6);
    AddGenTemplate(t);
    return BindGenDialog("DoORIFICEDlg", DoORIFICEDlg);
}

// The stream id takes the place that the other dialogs give to the unit id.
ORIFICEDlg::ORIFICEDlg(int streamId, unsigned accessMode)
    : GenDlg(856, accessMode, streamId, orificeFields().data(), orificeFields().size())
{}

} // namespace vq4

int DoORIFICEDlg(void* record, int streamId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ORIFICEDlg>(record, streamId, accessMode);
}

int DoORIFICETest()
{
    return vq4::RunGenTest(DoORIFICEDlg, vq4::OrificeRecordSize);
}
