// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RTYPE dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/RTYPE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Presents an array of twenty 16-bit codes as twenty drop-down choices, one per reaction. The row
// table fixes the offset and control id of each code, and gen::fieldsOf turns the same rows into
// the fields the dialog works with. The installer lays the rows out in template 1023, attaches a
// two-text list to each id and then binds the entry by name.
constexpr unsigned RtypeRecordSize = 40;

using gen::kI16;
using gen::kIndex;

const std::vector<gen::Row>& rtypeRows1()
{
    // Reaction n uses offset 2 * (n - 1) and control id 10229 + n: reaction 13 is at byte 24 with
    // id 10242, and reaction 20 at byte 38 ends the record at 40. A further reaction would need a
    // larger RtypeRecordSize as well as a row and a list.
    static const std::vector<gen::Row> rows = {
        {{0, kI16, kIndex, 10230, nullptr, 0, GenControl::Plain}, "Reaction  1"},
        {{2, kI16, kIndex, 10231, nullptr, 0, GenControl::Plain}, "Reaction  2"},
        {{4, kI16, kIndex, 10232, nullptr, 0, GenControl::Plain}, "Reaction  3"},
        {{6, kI16, kIndex, 10233, nullptr, 0, GenControl::Plain}, "Reaction  4"},
        {{8, kI16, kIndex, 10234, nullptr, 0, GenControl::Plain}, "Reaction  5"},
        {{10, kI16, kIndex, 10235, nullptr, 0, GenControl::Plain}, "Reaction  6"},
        {{12, kI16, kIndex, 10236, nullptr, 0, GenControl::Plain}, "Reaction  7"},
        {{14, kI16, kIndex, 10237, nullptr, 0, GenControl::Plain}, "Reaction  8"},
        {{16, kI16, kIndex, 10238, nullptr, 0, GenControl::Plain}, "Reaction  9"},
        {{18, kI16, kIndex, 10239, nullptr, 0, GenControl::Plain}, "Reaction 10"},
        {{20, kI16, kIndex, 10240, nullptr, 0, GenControl::Plain}, "Reaction 11"},
        {{22, kI16, kIndex, 10241, nullptr, 0, GenControl::Plain}, "Reaction 12"},
        {{24, kI16, kIndex, 10242, nullptr, 0, GenControl::Plain}, "Reaction 13"},
        {{26, kI16, kIndex, 10243, nullptr, 0, GenControl::Plain}, "Reaction 14"},
        {{28, kI16, kIndex, 10244, nullptr, 0, GenControl::Plain}, "Reaction 15"},
        {{30, kI16, kIndex, 10245, nullptr, 0, GenControl::Plain}, "Reaction 16"},
        {{32, kI16, kIndex, 10246, nullptr, 0, GenControl::Plain}, "Reaction 17"},
        {{34, kI16, kIndex, 10247, nullptr, 0, GenControl::Plain}, "Reaction 18"},
        {{36, kI16, kIndex, 10248, nullptr, 0, GenControl::Plain}, "Reaction 19"},
        {{38, kI16, kIndex, 10249, nullptr, 0, GenControl::Plain}, "Reaction 20"},
    };
    return rows;
}

// The vector is static because GenDlg is given a raw pointer into it; a vector returned by value
// would be destroyed while the pointer was still held.
const std::vector<GenField>& rtypeFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(rtypeRows1());
    return fields;
}

} // namespace

bool InstallGenRTYPE()
{
    {
        auto t = gen::dialog(1023, " Reaction Type ", 300, 100);
        gen::layoutRows(t, rtypeRows1(), 26, 5);
        // Every row needs its own entry here, even though the texts are the same, because lists
        // are looked up by control id. The order of the two texts defines the stored code, so
        // swapping them would invert the meaning of existing records.
        AddGenTemplate(t,
                       {
                           {10230, {"Kinetic", "Equlibrium"}}, {10231, {"Kinetic", "Equlibrium"}},
                           {10232, {"Kinetic", "Equlibrium"}}, {10233, {"Kinetic", "Equlibrium"}},
                           {10234, {"Kinetic", "Equlibrium"}}, {10235, {"Kinetic", "Equlibrium"}},
                           {10236, {"Kinetic", "Equlibrium"}}, {10237, {"Kinetic", "Equlibrium"}},
                           {10238, {"Kinetic", "Equlibrium"}}, {10239, {"Kinetic", "Equlibrium"}},
                           {10240, {"Kinetic", "Equlibrium"}}, {10241, {"Kinetic", "Equlibrium"}},
                           {10242, {"Kinetic", "Equlibrium"}}, {10243, {"Kinetic", "Equlibrium"}},
                           {10244, {"Kinetic", "Equlibrium"}}, {10245, {"Kinetic", "Equlibrium"}},
                           {10246, {"Kinetic", "Equlibrium"}}, {10247, {"Kinetic", "Equlibrium"}},
                           {10248, {"Kinetic", "Equlibrium"}}, {10249, {"Kinetic", "Equlibrium"}},
                       });
    }
    return BindGenDialog("DoRTYPEDlg", DoRTYPEDlg);
}

// The template number must equal the one given to gen::dialog in the installer, or the fields
// would refer to controls of another template.
RTYPEDlg::RTYPEDlg(int unitId, unsigned accessMode)
    : GenDlg(1023, accessMode, unitId, rtypeFields1().data(), rtypeFields1().size())
{}

} // namespace vq4

int DoRTYPEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RTYPEDlg>(record, unitId, accessMode);
}

int DoRTYPETest()
{
    return vq4::RunGenTest(DoRTYPEDlg, vq4::RtypeRecordSize);
}
