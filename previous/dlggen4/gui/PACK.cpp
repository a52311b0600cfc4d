// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packed section sheet: its two page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/PACK.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits one packed tower section in a two-page sheet. One row table per page gives the record
// offset, control id, format and caption of its values, and both the page template and the list of
// fields to transfer come from that table, so layout and data stay in step. InstallGenPACK
// registers the templates by number and binds the entry point to its name; DoPACKDlg then runs a
// PACKSheet whose pages refer to the same numbers.
constexpr unsigned PackRecordSize = 46;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

// Fixes the store, transfer and number format shared by the float rows, so a caller gives just the
// offset, id, caption and unit quantity. A null heading means that no line of text belongs above
// the row.
gen::Row packFloat(unsigned at,
                   int id,
                   const char* label,
                   int quantity,
                   GenControl control = kFloatEdit,
                   const char* heading = nullptr)
{
    return {{at, kF, kText, id, "%12.4f", quantity, control}, label, false, heading};
}

const std::vector<gen::Row>& packPage1Rows()
{
    // Offsets follow the packed record: the 16-bit mode at 8 ends at 10, so the floats after it
    // are not on 4-byte boundaries. The diameter at 18 has an empty label because its heading
    // names it.
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 8570, "%3d   ", 0, GenControl::Int}, "Starting Stage"},
        {{2, gen::kI16, gen::kIntText, 8571, "%3d   ", 0, GenControl::Int}, "Ending Stage"},
        {{4, kF, kText, 8572, "%12.4f", EUI_NO_UNITS, GenControl::FRange, 1e-05, 100000},
         "Packing factor",
         false,
         "Use <F1> for the list of packing factors"},
        {{8, gen::kI16, gen::kIndex, 8573}, "Mode"},
        packFloat(10, 8574, "Pressure drop", EUI_PACKING_DELTA_P, kFloatEdit,
                  "If specify P drop, enter one of the DP options:"),
        packFloat(14, 8575, "DP maximum", EUI_DELTA_P),
        packFloat(18, 8576, "", EUI_LENGTH, kFloatEdit,
                  "If specify diameter, enter tower diameter:"),
        packFloat(22, 8577, "Section height", EUI_LENGTH, kFloatEdit,
                  "Enter either total section height or HETP"),
        packFloat(26, 8578, "HETP", EUI_LENGTH),
    };
    return rows;
}

const std::vector<gen::Row>& packPage2Rows()
{
    static const std::vector<gen::Row> rows = {
        packFloat(30, 8580, "Design pressure", EUI_PRESSURE, GenControl::Pressure,
                  "Optional for thickness calc."),
        packFloat(34, 8581, "Joint efficiency", EUI_NO_UNITS),
        packFloat(38, 8582, "Allowable stress", EUI_PRESSURE, GenControl::Pressure),
        packFloat(42, 8583, "Corrosion allow.", EUI_DIAMETER),
    };
    return rows;
}

const std::vector<GenField>& packFields(int page)
{
    // Both lists are built on the first call, whichever page asks. The page number counts from 1
    // and must be 1 or 2, as it indexes the array directly.
    static const std::vector<GenField> fields[2] = {gen::fieldsOf(packPage1Rows()),
                                                    gen::fieldsOf(packPage2Rows())};
    return fields[page - 1];
}

} // namespace

bool InstallGenPACK()
{
    auto p1 = gen::page(857, "Page 1", 338, 213);
    gen::layoutRows(p1, packPage1Rows(), 6, 14);
    // The texts belong to control 8573, the mode row. Their order is the stored value: the second
    // text has index 1 and is stored as 1.
    AddGenTemplate(p1, {{8573,
                         {"0 Specify P drop and calculate tower diameter.",
                          "1 Specify tower diameter and calculate P drop."}}});
    auto p2 = gen::page(858, "Page 2", 338, 213);
    gen::layoutRows(p2, packPage2Rows(), 6, 6);
    AddGenTemplate(p2);
    return BindGenDialog("DoPACKDlg", DoPACKDlg);
}

PACKPage1::PACKPage1()
    : GenPage(857, packFields(1).data(), packFields(1).size())
{}

PACKPage2::PACKPage2()
    : GenPage(858, packFields(2).data(), packFields(2).size())
{}

PACKSheet::PACKSheet(int section, unsigned accessMode)
    : UnitOpSheet(" Section %u: Packed Tower ", unsigned(section), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

PACKSheet::~PACKSheet() = default;

} // namespace vq4

int DoPACKDlg(void* record, int section, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::PACKSheet>(record, section, accessMode);
}

int DoPACKTest()
{
    return vq4::RunGenTest(DoPACKDlg, vq4::PackRecordSize);
}
