// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel sizing dialogs: their templates, the record's fields and the entries.
#include "previous/dlggen4/gui/VESSEL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Runs two dialogs over different parts of one 88-byte packed record. VESSEL writes bytes 0 to 5,
// 34 to 67 and 84 to 87; HORVES writes 10 to 13 and 72 to 83, so neither overwrites the other's
// input. InstallGenVESSEL builds both templates from the row tables that also supply the dialogs'
// fields, except for the vessel type, whose radio buttons are placed by hand.
constexpr unsigned VesselRecordSize = 88;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;
constexpr GenControl kVsP = GenControl::Pressure;
constexpr GenControl kVsRange = GenControl::FRange;
constexpr GenControl kVsPos = GenControl::PosFloat;

const std::vector<gen::Row>& vesselRows()
{
    // The lower limit 0.00001 keeps zero out of the range of the two joint efficiencies, while the
    // density's range starts at 0. The head type is a 16-bit index at bytes 66 and 67, unlike the
    // floats around it.
    static const std::vector<gen::Row> rows = {
        {{2, kF, kText, 11592, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "KV Factor"},
        {{34, kF, kText, 11593, "%12.4f", EUI_PRESSURE, kVsP},
         "Design pressure",
         false,
         "General Design Parameters:"},
        {{38, kF, kText, 11594, "%12.4f", EUI_PRESSURE, kVsP}, "Allowable stress", true},
        {{42, kF, kText, 11595, "%12.4f", EUI_NO_UNITS, kVsRange, 0.00001, 1},
         "Shell joint eff.",
         true},
        {{46, kF, kText, 11596, "%12.4f", EUI_NO_UNITS, kVsRange, 0.00001, 1},
         "Head joint eff.",
         true},
        {{50, kF, kText, 11597, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Corrosion allow."},
        {{54, kF, kText, 11598, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Wt. percent allow."},
        {{66, gen::kI16, gen::kIndex, 11599}, "Head type:"},
        {{58, kF, kText, 11600, "%12.4f", EUI_LIQ_DEN, kVsRange, 0, 10000000},
         "Vessel density",
         true},
        {{62, kF, kText, 11601, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Straight flange"},
        {{84, kF, kText, 11602, "%12.4f", EUI_LENGTH, kFloatEdit}, "Min. diameter"},
    };
    return rows;
}

const std::vector<GenField>& vesselFields()
{
    // The radio group has no row, so its field is added here by hand: a 16-bit index at byte 0,
    // right before the KV factor at byte 2. It names only id 11590, the group's first button;
    // 11591 gets no field of its own.
    static const std::vector<GenField> fields = [] {
        // The vessel type's radio group first, in the order of the controls' ids.
        std::vector<GenField> f = {{0, gen::kI16, gen::kIndex, 11590}};
        for (const GenField& g : gen::fieldsOf(vesselRows()))
            f.push_back(g);
        return f;
    }();
    return fields;
}

const std::vector<gen::Row>& horvesRows()
{
    // The offsets are those of the shared record and not of a smaller one for horizontal vessels;
    // the retention time lies at byte 10, far from the other three at 72 to 80.
    static const std::vector<gen::Row> rows = {
        {{76, kF, kText, 7760, "%12.4f", EUI_NO_UNITS, kVsPos}, "Kv multiplier"},
        {{80, kF, kText, 7761, "%12.4f", EUI_NO_UNITS, kVsPos},
         "L/D  (length to diameter ratio)",
         true},
        {{10, kF, kText, 7762, "%12.4f", EUI_NO_UNITS, kVsPos},
         "Minimum retention time (min.)",
         true},
        {{72, kF, kText, 7763, "%12.4f", EUI_NO_UNITS, kVsRange, 0.00001, 1},
         "Vapor area / Cross sec. area",
         true},
    };
    return rows;
}

const std::vector<GenField>& horvesFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(horvesRows());
    return fields;
}

} // namespace

bool InstallGenVESSEL()
{
    auto v = gen::dialog(1159, " Vessel Sizing ", 203, 260);
    v.controls.push_back(gen::group(6, 6, 150, 34, "Vessel type:"));
    // The button ids must run on from 11590, the id that vesselFields binds. Vertical comes first
    // and so stands for index 0, horizontal for index 1.
    v.controls.push_back(gen::radio(11590, 14, 16, 120, "Vertical vessel", true));
    v.controls.push_back(gen::radio(11591, 14, 27, 120, "Horizontal vessel", false));
    gen::layoutRows(v, vesselRows(), 46, 16);
    AddGenTemplate(v, {{11599, {"Hemispherical", "Ellipsoidal", "Torispherical"}}});
    auto h = gen::dialog(776, " Horizontal Vessel Sizing ", 199, 84);
    gen::layoutRows(h, horvesRows(), 26, 4);
    AddGenTemplate(h);
    // Both templates are added before either entry is bound. If the first binding fails, the
    // second is not tried, and true means that both succeeded.
    return BindGenDialog("DoVESSELDlg", DoVESSELDlg) && BindGenDialog("DoHORVESDlg", DoHORVESDlg);
}

VESSELDlg::VESSELDlg(int unitId, unsigned accessMode)
    : GenDlg(1159, accessMode, unitId, vesselFields().data(), vesselFields().size())
{}

HORVESDlg::HORVESDlg(int unitId, unsigned accessMode)
    : GenDlg(776, accessMode, unitId, horvesFields().data(), horvesFields().size())
{}

} // namespace vq4

int DoVESSELDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::VESSELDlg>(record, unitId, accessMode);
}

int DoVESSELTest()
{
    return vq4::RunGenTest(DoVESSELDlg, vq4::VesselRecordSize);
}

int DoHORVESDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::HORVESDlg>(record, unitId, accessMode);
}

int DoHORVESTest()
{
    // The full 88 bytes are needed here too, since the last HORVES field ends at byte 83.
    return vq4::RunGenTest(DoHORVESDlg, vq4::VesselRecordSize);
}
