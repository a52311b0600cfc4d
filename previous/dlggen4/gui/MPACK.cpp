// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packing-constant section sheet: its two page templates, the record's fields, the packing
/// list and the entries.
#include "previous/dlggen4/gui/MPACK.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits one 74-byte packed-section record on a sheet of two pages. Each page has a row table that
// serves twice: InstallGenMPACK turns it into a page template, and mpackFields turns it into the
// field list bound by the page's constructor. MPACKSheet owns both pages as members and adds them
// in order. DoMPACKDlg runs the sheet over the caller's record, and InstallGenMPACK registers that
// entry by name after adding the templates.
constexpr unsigned MpackRecordSize = 74;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

// Shortens the rows that hold a float edited as text, with the format fixed at "%12.4f". The
// defaults give a plain number without units. A caller that needs a heading has to spell out
// quantity and control too, since the heading comes last. The flag after the label is false here,
// while the two stage rows set it to true.
gen::Row mpFloat(unsigned at,
                 int id,
                 const char* label,
                 int quantity = EUI_NO_UNITS,
                 GenControl control = kFloatEdit,
                 const char* heading = nullptr)
{
    return {{at, kF, kText, id, "%12.4f", quantity, control}, label, false, heading};
}

// Rows follow the order on screen, not the order in the record: diameter, height and HETP lie at
// offsets 18 to 26 but come after the constants at 30 to 54. The record is packed, so the floats
// start at 18, which is not a multiple of four; a struct with normal alignment would not match.
// Bytes 10 to 17 have no row on either page. The three list rows stop after the id and leave the
// other members at their defaults.
const std::vector<gen::Row>& mpackPage1Rows()
{
    static const std::vector<gen::Row> rows = {
        {{0, gen::kI16, gen::kIntText, 8360, "%3d   ", 0, GenControl::Int}, "Starting Stage", true},
        {{2, gen::kI16, gen::kIntText, 8361, "%3d   ", 0, GenControl::Int}, "Ending Stage", true},
        {{4, gen::kI16, gen::kIndex, 8362}, "Mode"},
        {{6, gen::kI16, gen::kIndex, 8363}, "Type"},
        {{8, gen::kI16, gen::kIndex, 8364}, "Packing"},
        mpFloat(30, 8365, "A  (m2/m3)", EUI_NO_UNITS, kFloatEdit,
                "For user specified packing parameters:"),
        mpFloat(34, 8366, "Void frac."),
        mpFloat(38, 8367, "K1"),
        mpFloat(42, 8368, "K2"),
        mpFloat(46, 8369, "K3"),
        mpFloat(50, 8370, "K4"),
        mpFloat(54, 8371, "Percent flood", EUI_NO_UNITS, kFloatEdit,
                "If specify percent flood, enter the value here."),
        mpFloat(18, 8372, "Tower diameter", EUI_LENGTH, kFloatEdit,
                "If specify diameter, enter tower diameter:"),
        mpFloat(22, 8373, "Section height", EUI_LENGTH, kFloatEdit,
                "Enter either total section height or HETP"),
        mpFloat(26, 8374, "HETP", EUI_LENGTH),
    };
    return rows;
}

// These rows carry on where page 1's highest offset ends: 54 + 4 = 58. The last one is at 70, so
// the record ends at 74. The allowable stress is converted and edited as a pressure, and the
// corrosion allowance uses the diameter quantity, not the length quantity of the tower diameter on
// page 1.
const std::vector<gen::Row>& mpackPage2Rows()
{
    static const std::vector<gen::Row> rows = {
        mpFloat(58, 8380, "Design pressure", EUI_PRESSURE, GenControl::Pressure,
                "Optional for thickness calc."),
        mpFloat(62, 8381, "Joint efficiency"),
        mpFloat(66, 8382, "Allowable stress", EUI_PRESSURE, GenControl::Pressure),
        mpFloat(70, 8383, "Corrosion allow.", EUI_DIAMETER),
    };
    return rows;
}

// Pages are numbered from 1, so page 2 reads element 1 of the array. The argument must be 1 or 2,
// as there is no range check. Both lists are built together on the first call, whichever page asks
// first, and being static they outlive the pages that hold pointers into them.
const std::vector<GenField>& mpackFields(int page)
{
    static const std::vector<GenField> fields[2] = {gen::fieldsOf(mpackPage1Rows()),
                                                    gen::fieldsOf(mpackPage2Rows())};
    return fields[page - 1];
}

/// The packings of the list, by index; 0 takes the constants typed.
const std::vector<std::string>& mpackPackings()
{
    // The order is part of the record format, because the field at offset 8 stores the position in
    // this list. Entries 1 to 15 are the Pall rings, so 16 means the first Bialecki ring.
    // Inserting, removing or sorting entries would make a stored number select another packing; a
    // new one belongs at the end. The spaces inside the texts line up the name, material and size
    // columns, and the list is the same for random and structured types.
    static const std::vector<std::string> packings = {"User specified packing parameters",
                                                      "Pall ring              Metal        15 mm",
                                                      "Pall ring              Metal        25 mm",
                                                      "Pall ring              M ,wall=.4mm 25 mm",
                                                      "Pall ring              M            35 mm",
                                                      "Pall ring              M            38 mm",
                                                      "Pall ring              M            50 mm",
                                                      "Pall ring              M            80 mm",
                                                      "Pall ring              M            58+mm",
                                                      "Pall ring              Plastic      15 mm",
                                                      "Pall ring              P            25 mm",
                                                      "Pall ring              P            35 mm",
                                                      "Pall ring              P            50 mm",
                                                      "Pall ring              P            60 mm",
                                                      "Pall ring              Ceramic      25 mm",
                                                      "Pall ring              C            50 mm",
                                                      "Bialecki ring          M(1974)      25 mm",
                                                      "Bialecki ring          M(1974)      35 mm",
                                                      "Bialecki ring          M(1974)     53.5mm",
                                                      "Bialecki ring          M(1986)      50+mm",
                                                      "Bialecki ring          M(1986)      35+mm",
                                                      "Bialecki ring          M(1986)      25 mm",
                                                      "Bialecki ring          P(PP)        50 mm",
                                                      "Bialecki ring          M(Al)        12 mm",
                                                      "PSL ring               M(Al)        50 mm",
                                                      "Glitsch CMR304         M 0.5A",
                                                      "Glitsch CMR304         M 1A",
                                                      "Glitsch CMR304         M 1.5A",
                                                      "Glitsch CMR304         T 1.5A",
                                                      "Glitsch CMR304         T 2A",
                                                      "Glitsch CMR304         T 3A",
                                                      "Glitsch CMR            P-1A",
                                                      "Glitsch CMR            P-2A",
                                                      "Glitsch 30P            M-30P        30 mm",
                                                      "Top-Pak VFF            M-GR.1       45 mm",
                                                      "Top-Pak VFF            M-GR.1(Al)   45 mm",
                                                      "Top-Pak VFF            M-GR.2       80 mm",
                                                      "VSP ring VFF           M-GR.1       32 mm",
                                                      "VSP ring VFF           M-GR.2       50 mm",
                                                      "Raschig ring           C            8  mm",
                                                      "Raschig ring           C            15 mm",
                                                      "Raschig ring           C            25 mm",
                                                      "Raschig ring           C            35 mm",
                                                      "Raschig ring           C            50 mm",
                                                      "Raschig ring           M            15 mm",
                                                      "Raschig ring           M            25 mm",
                                                      "Raschig ring           M            35 mm",
                                                      "Raschig ring           M            50 mm",
                                                      "Intalox saddles        C 1\"         25 mm",
                                                      "Intalox saddles        C 1.5\"       38 mm",
                                                      "Intalox saddles        C 2\"         50 mm",
                                                      "Intalox saddles        P 1\"         25 mm",
                                                      "Intalox saddles        P 1.5\"       38 mm",
                                                      "Intalox saddles        P 2\"         50 mm",
                                                      "IMTP #40               M            40 mm",
                                                      "I-13 ring              M            25 mm",
                                                      "Interpak               M            10 mm",
                                                      "Interpak               M            15 mm",
                                                      "Interpak               M            20 mm",
                                                      "Interpak               M            30 mm",
                                                      "Hiflow ring ,Rauschert M            28 mm",
                                                      "Hiflow ring ,Rauschert M            58 mm",
                                                      "Hiflow ring ,Rauschert P (PP,PVDF)  28 mm",
                                                      "Hiflow ring ,Rauschert P (PP,PVDF)  50 mm",
                                                      "Hiflow ring ,Rauschert P (PP,PVDF)  53 mm",
                                                      "Hiflow ring ,Rauschert P (PP,PVDF)  90 mm",
                                                      "Hiflow ring ,Rauschert C            20 mm",
                                                      "Hiflow ring ,Rauschert C            38 mm",
                                                      "Hiflow ring ,Rauschert C            50 mm",
                                                      "Hiflow ring ,Rauschert C            75 mm",
                                                      "Hiflow saddle          P            50 mm",
                                                      "Ralu ring              M            50 mm",
                                                      "Ralu ring              P            38 mm",
                                                      "Ralu ring              P            55 mm",
                                                      "Hackette VFF           P            45 mm",
                                                      "Dinpac Envicon         P            45 mm",
                                                      "Dinpac Envicon         P            70 mm",
                                                      "Tellerette             P            70 mm",
                                                      "Hiflow ring (1988)     C            20 mm",
                                                      "Hiflow ring (1988)     C            38 mm",
                                                      "Hiflow ring (1988)     C            75 mm",
                                                      "NSW ring (Nor Pak)     P            17 mm",
                                                      "NSW ring (Nor Pak)     P            28 mm",
                                                      "NSW ring (Nor Pak)     P            38 mm",
                                                      "NSW ring (Nor Pak)     P            50 mm",
                                                      "VSP ring VFF           P            50 mm",
                                                      "ENVIPAC No. 1A         P           31.5mm",
                                                      "ENVIPAC No. 1          P            32 mm",
                                                      "ENVIPAC No. 2          P            58 mm",
                                                      "ENVIPAC No. 3          P            80 mm",
                                                      "Montz-Pak B1-100       M",
                                                      "Montz-Pak B1-200       M",
                                                      "Montz-Pak B1-300       M",
                                                      "Montz-Pak B1-500       M",
                                                      "Montz-Pak C2-200       P",
                                                      "Montz-Pak C1-300       Teflon",
                                                      "Mellapak 250Y          M",
                                                      "Ralu-Pak 250YC         M",
                                                      "Ordered Bialecki rings M            25 mm",
                                                      "Ordered Bialecki rings M            50 mm",
                                                      "Impuls packing 50      C",
                                                      "Euroform 50            P",
                                                      "Ordered Bialecki rings P            50 mm",
                                                      "Ordered PSL ring       P",
                                                      "Gempak A2-T-304        M",
                                                      "Montz-Pak A-3          M",
                                                      "Nor-Pac Gr.3           P (PP)",
                                                      "Ordered Hiflow ring    C            50 mm",
                                                      "FX-260                 P"};
    return packings;
}

} // namespace

// The templates are added first and the entry is bound last, so the pages have their layouts by
// the time the entry is registered. The result is that of the binding alone.
bool InstallGenMPACK()
{
    auto p1 = gen::page(836, "Page 1", 450, 230);
    gen::layoutRows(p1, mpackPage1Rows(), 6, 14);
    // Each list's texts are attached by control id, so 8362, 8363 and 8364 must match the index
    // rows of page 1. The position of a text is the value in the record: mode 0 goes with the
    // percent flood at offset 54, mode 1 with the diameter at offset 18. The type texts carry no
    // digit, but count the same way: 0 is random, 1 is structured.
    AddGenTemplate(p1, {{8362,
                         {"0 Specify percent flood, calc tower diameter.",
                          "1 Specify tower diameter, calc P drop."}},
                        {8363, {"Random packing", "Structured Packing"}},
                        {8364, mpackPackings()}});
    // Page 2 has no index rows, so its template needs no list texts.
    auto p2 = gen::page(838, "Page 2", 450, 230);
    gen::layoutRows(p2, mpackPage2Rows(), 6, 6);
    AddGenTemplate(p2);
    return BindGenDialog("DoMPACKDlg", DoMPACKDlg);
}

// Template 836 and field list 1 belong together: the fields refer to controls by the ids that the
// layout gave this template. Pairing a page with the other list would leave its fields without
// controls.
MPACKPage1::MPACKPage1()
    : GenPage(836, mpackFields(1).data(), mpackFields(1).size())
{}

// The template number is 838, not 837, so it cannot be worked out from page 1's number.
MPACKPage2::MPACKPage2()
    : GenPage(838, mpackFields(2).data(), mpackFields(2).size())
{}

// The cast makes the section number match the %u in the title. The section takes the place that
// the unit id has in the single dialogs. The pages are members and are built after the base class,
// so pages() may be used in the body but not in the arguments to the base.
MPACKSheet::MPACKSheet(int section, unsigned accessMode)
    : UnitOpSheet(" Section %u: Packed Tower ", unsigned(section), std::string(), accessMode)
{
    // Each page gets the access mode before it joins the sheet, so it is never added without it.
    // pages() returns page 1 first, which sets the order in which they are added. The pointers
    // lead to members of the sheet: nobody may delete them, and they are valid only while the
    // sheet lives.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

// The members go before the base class, page 2 first and then page 1, so both pages are already
// gone when the UnitOpSheet destructor runs.
MPACKSheet::~MPACKSheet() = default;

} // namespace vq4

// The record must be laid out as the 74 packed bytes that the row tables describe. The void
// pointer carries no type or size, so the compiler cannot check this.
int DoMPACKDlg(void* record, int section, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::MPACKSheet>(record, section, accessMode);
}

// The size must reach the end of the highest field, which is the corrosion allowance on page 2: 70
// + 4 = 74.
int DoMPACKTest()
{
    return vq4::RunGenTest(DoMPACKDlg, vq4::MpackRecordSize);
}
