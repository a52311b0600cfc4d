// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RDISK dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RDISK.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// One static row table drives the whole dialog: rdiskFields1 derives the exchange fields from it,
// and InstallGenRDISK lays the same rows out as the controls of template 925. InstallGenRDISK also
// binds the entry DoRDISKDlg to its name, and that entry runs an RDISKDlg over the caller's
// record. The template number and the control ids are the links between these parts, so a change
// to one has to be made on both sides. The size below follows from the table: the last field
// starts at byte 234 and takes four bytes, which gives 238.
constexpr unsigned RdiskRecordSize = 238;

using gen::kF;
using gen::kFloatEdit;
using gen::kI16;
using gen::kIndex;
using gen::kText;

// The rows go component by component, but the record keeps one array per quantity. For component n
// the two-byte index lies at 16 + 2n, and the five floats at 34, 74, 114, 154 and 194, each plus
// 4n. Component 3 therefore uses byte 22 and then 46, 86, 126, 166 and 206, with control ids 9266
// to 9271. A wrong offset here would silently read and write a neighbour's value.
const std::vector<gen::Row>& rdiskRows1()
{
    // The rate constant, activation energy and third parameter use %12.4e because such values can
    // span many orders of magnitude: 1234.5 shows as 1.2345e+03, and a very small constant keeps
    // its digits instead of turning into 0.0000.
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIndex, 9250, nullptr, 0, GenControl::Plain}, "Reaction phase: "},
        {{2, kF, kText, 9251, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Rate Constant"},
        {{6, kF, kText, 9252, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Activation energy"},
        {{10, kF, kText, 9253, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "3rd parameter"},
        {{18, kI16, kIndex, 9254, nullptr, 0, GenControl::Components}, "Comp 1"},
        {{38, kF, kText, 9255, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 1"},
        {{78, kF, kText, 9256, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 1"},
        {{118, kF, kText, 9257, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 1"},
        {{158, kF, kText, 9258, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 1"},
        {{198, kF, kText, 9259, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 1"},
        {{20, kI16, kIndex, 9260, nullptr, 0, GenControl::Components}, "Comp 2"},
        {{42, kF, kText, 9261, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 2"},
        {{82, kF, kText, 9262, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 2"},
        {{122, kF, kText, 9263, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 2"},
        {{162, kF, kText, 9264, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 2"},
        {{202, kF, kText, 9265, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 2"},
        {{22, kI16, kIndex, 9266, nullptr, 0, GenControl::Components}, "Comp 3"},
        {{46, kF, kText, 9267, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 3"},
        {{86, kF, kText, 9268, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 3"},
        {{126, kF, kText, 9269, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 3"},
        {{166, kF, kText, 9270, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 3"},
        {{206, kF, kText, 9271, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 3"},
        {{24, kI16, kIndex, 9272, nullptr, 0, GenControl::Components}, "Comp 4"},
        {{50, kF, kText, 9273, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 4"},
        {{90, kF, kText, 9274, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 4"},
        {{130, kF, kText, 9275, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 4"},
        {{170, kF, kText, 9276, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 4"},
        {{210, kF, kText, 9277, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 4"},
        {{26, kI16, kIndex, 9278, nullptr, 0, GenControl::Components}, "Comp 5"},
        {{54, kF, kText, 9279, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 5"},
        {{94, kF, kText, 9280, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 5"},
        {{134, kF, kText, 9281, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 5"},
        {{174, kF, kText, 9282, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 5"},
        {{214, kF, kText, 9283, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 5"},
        {{28, kI16, kIndex, 9284, nullptr, 0, GenControl::Components}, "Comp 6"},
        {{58, kF, kText, 9285, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 6"},
        {{98, kF, kText, 9286, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 6"},
        {{138, kF, kText, 9287, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 6"},
        {{178, kF, kText, 9288, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 6"},
        {{218, kF, kText, 9289, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 6"},
        {{30, kI16, kIndex, 9290, nullptr, 0, GenControl::Components}, "Comp 7"},
        {{62, kF, kText, 9291, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 7"},
        {{102, kF, kText, 9292, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 7"},
        {{142, kF, kText, 9293, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 7"},
        {{182, kF, kText, 9294, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 7"},
        {{222, kF, kText, 9295, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 7"},
        {{32, kI16, kIndex, 9296, nullptr, 0, GenControl::Components}, "Comp 8"},
        {{66, kF, kText, 9297, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 8"},
        {{106, kF, kText, 9298, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 8"},
        {{146, kF, kText, 9299, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 8"},
        {{186, kF, kText, 9300, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 8"},
        {{226, kF, kText, 9301, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 8"},
        {{34, kI16, kIndex, 9302, nullptr, 0, GenControl::Components}, "Comp 9"},
        {{70, kF, kText, 9303, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 9"},
        {{110, kF, kText, 9304, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 9"},
        {{150, kF, kText, 9305, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 9"},
        {{190, kF, kText, 9306, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 9"},
        {{230, kF, kText, 9307, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 9"},
        {{36, kI16, kIndex, 9308, nullptr, 0, GenControl::Components}, "Comp 10"},
        {{74, kF, kText, 9309, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stoich. 10"},
        {{114, kF, kText, 9310, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Exp.factor 10"},
        {{154, kF, kText, 9311, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Fac. 10"},
        {{194, kF, kText, 9312, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb E 10"},
        {{234, kF, kText, 9313, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Adsorb Exp. 10"},
    };
    return rows;
}

const std::vector<GenField>& rdiskFields1()
{
    // Built once, on the first call, and kept until the program ends, so the pointer and size that
    // RDISKDlg passes to its base stay valid however long a dialog uses them.
    static const std::vector<GenField> fields = gen::fieldsOf(rdiskRows1());
    return fields;
}

} // namespace

// The template is added before the entry is bound. The returned value is that of BindGenDialog
// alone.
bool InstallGenRDISK()
{
    {
        // The title holds a printf-style %u, so the text is a format that needs one unsigned
        // number before it can be shown.
        auto t = gen::dialog(925, " Reaction %u: Kinetic Data ", 300, 100);
        gen::layoutRows(t, rdiskRows1(), 26, 22);
        // The two choices are tied to the phase row by control id 9250. That row transfers an
        // index, so the order of the strings decides what a stored number means: swapping them
        // would turn the liquid reactions of existing records into vapor ones.
        AddGenTemplate(t, {
                              {9250, {"Liquid phase reaction", "Vapor phase reaction"}},
                          });
    }
    return BindGenDialog("DoRDISKDlg", DoRDISKDlg);
}

RDISKDlg::RDISKDlg(int unitId, unsigned accessMode)
    : GenDlg(925, accessMode, unitId, rdiskFields1().data(), rdiskFields1().size())
{}

} // namespace vq4

// The record is untyped, so the caller has to supply at least 238 writable bytes; the fields reach
// up to byte 237 and nothing here can check the length.
int DoRDISKDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RDISKDlg>(record, unitId, accessMode);
}

// Runs the same entry that callers use, with the record size from above. A row added beyond byte
// 237 needs a larger constant as well.
int DoRDISKTest()
{
    return vq4::RunGenTest(DoRDISKDlg, vq4::RdiskRecordSize);
}
