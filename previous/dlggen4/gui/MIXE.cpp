// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The MIXE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/MIXE.h"

#include "compdb/NkCompArray.h"
#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Shows template 833 over a 32-byte record. One row table feeds both sides: InstallGenMIXE lays it
// out as controls, and mixeFields1 derives the fields the dialog's constructor passes on, so ids
// and offsets stay in step. InstallGenMIXE also registers DoMIXEDlg by name. The dialog's own
// logic concerns the output phase list, which depends on the species list.
constexpr unsigned MixeRecordSize = 32;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

// The phase row keeps a list index in a float, not an integer. It sits at offset 28, so the record
// ends at 28 + 4 = 32 bytes.
const std::vector<gen::Row>& mixeRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 8330, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Output Pressure"},
        {{4, kF, kText, 8331, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Back-calc Flow,  input #:",
         false,
         "For AUTOCALC ONLY.  Enter the input number for which you wish the FLOWRATE to "
         "back-calculated."},
        {{8, kF, kText, 8332, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Back-calc Press, input #:",
         false,
         "For example enter a 1 for the first input, a 2 for the second."},
        {{12, kF, kText, 8333, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Back-calc Press, input #:"},
        {{16, kF, kText, 8334, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Back-calc Press, input #:"},
        {{20, kF, kText, 8335, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Back-calc Press, input #:"},
        {{24, kF, kText, 8336, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Back-calc Press, input #:"},
        {{28, kF, kIndex, 8337, nullptr, 0, GenControl::Plain}, "Optional output phase:"},
    };
    return rows;
}

const std::vector<GenField>& mixeFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(mixeRows1());
    return fields;
}

} // namespace

bool InstallGenMIXE()
{
    {
        auto t = gen::dialog(833, "Stream Mixer (MIXE)", 300, 100);
        // This must run before the loop, which finds the label by its exact text. If the row's
        // wording changes and the comparison does not, no control gets id 8338 and the label is no
        // longer greyed with the list.
        gen::layoutRows(t, mixeRows1(), 26, 12);
        // The output phase list's label is a control of its own, greyed with the list.
        for (auto& c : t.controls)
            if (c.text == "Optional output phase:")
                c.id = 8338;
        AddGenTemplate(t, {
                              {8337, {"0 Mixed phase", "1 Liquid only", "2 Vapor only"}},
                          });
    }
    return BindGenDialog("DoMIXEDlg", DoMIXEDlg);
}

MIXEDlg::MIXEDlg(int unitId, unsigned accessMode)
    : GenDlg(833, accessMode, unitId, mixeFields1().data(), mixeFields1().size())
{}

// The phase choice is settled before the base class sets up the dialog, and the list and its label
// are enabled or greyed after it. A null species list counts as an empty one.
bool MIXEDlg::OnInitDialog()
{
    // The flag is taken once, from the species list of this moment.
    const NkCompArray* species = GetElecArray();
    m_electrolytes = species && species->GetSize() > 0 ? 1 : 0;
    // Without electrolytes the outlet is always mixed phase, whatever the record held.
    if (!m_electrolytes)
        if (GenValue* phase = binding().valueOf(8337))
            phase->choice = 0;
    const bool result = GenDlg::OnInitDialog();
    AllowOnUpdateCommands(true);
    OnUpdateOutputPhase(item(8337));
    OnUpdateOutputPhase(item(8338));
    return result;
}

void MIXEDlg::OnUpdateOutputPhase(QWidget* control)
{
    if (control)
        control->setEnabled(m_electrolytes != 0);
}

} // namespace vq4

int DoMIXEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::MIXEDlg>(record, unitId, accessMode);
}

int DoMIXETest()
{
    return vq4::RunGenTest(DoMIXEDlg, vq4::MixeRecordSize);
}
