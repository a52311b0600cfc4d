// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BCAP section sheet: its two page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/BCAP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned BcRecordSize = 126;

using gen::kF;
using gen::kText;

gen::Row bcInt(unsigned at, int id, const char* label, const char* heading = nullptr)
{
    return {
        {at, gen::kI16, gen::kIntText, id, "%3d   ", 0, GenControl::Int}, label, false, heading};
}

gen::Row bcIRange(unsigned at, int id, const char* label, double low, double high)
{
    return {{at, gen::kI16, gen::kIntText, id, "%3d   ", 0, GenControl::IRange, low, high}, label};
}

gen::Row bcRange(unsigned at, int id, const char* label, int quantity, double low, double high)
{
    return {{at, kF, kText, id, "%12.4f", quantity, GenControl::FRange, low, high}, label};
}

gen::Row bcFloat(unsigned at,
                 int id,
                 const char* label,
                 int quantity,
                 GenControl control = gen::kFloatEdit,
                 const char* heading = nullptr)
{
    return {{at, kF, kText, id, "%12.4f", quantity, control}, label, false, heading};
}

const std::vector<gen::Row>& bcPage1Rows()
{
    static const std::vector<gen::Row> rows = {
        bcInt(0, 5320, "Starting Stage"),
        bcInt(2, 5321, "Ending Stage"),
        bcRange(4, 5322, "System factor", EUI_NO_UNITS, 1e-05, 1),
        bcFloat(8, 5323, "Tray diameter", EUI_LENGTH),
        bcRange(12, 5324, "Tray Spacing", EUI_DIAMETER, 0.001, 10000),
        bcRange(26, 5325, "Flood percent", EUI_NO_UNITS, 1, 100),
        bcIRange(30, 5326, "No. of passes", 1, 5),
        bcRange(32, 5327, "Downcmr A/ Tot A", EUI_NO_UNITS, 0.001, 0.99),
        bcRange(36, 5328, "Cap A / Tot A", EUI_NO_UNITS, 0.001, 0.99),
        {{40, gen::kI16, gen::kIndex, 5329}, "Splash type     "},
        bcFloat(66, 5330, "Cap O.D.", EUI_DIAMETER, GenControl::PosFloat),
        {{16, gen::kI16, gen::kIndexPlus1, 5331}, "Cap pattern     "},
        bcFloat(18, 5332, "Cap pitch", EUI_DIAMETER, GenControl::PosFloat),
        bcRange(42, 5333, "Weir height", EUI_DIAMETER, 0.0001, 1000),
        bcRange(46, 5334, "Downcmr clear", EUI_DIAMETER, 0.0001, 1000),
        bcFloat(50, 5335, "Side", EUI_DIAMETER, gen::kFloatEdit, "Downcomer width"),
        bcFloat(54, 5336, "Center", EUI_DIAMETER),
        bcFloat(58, 5337, "Off-Center", EUI_DIAMETER),
        bcFloat(62, 5338, "Off-Side", EUI_DIAMETER),
        bcIRange(70, 5339, "No. of slots", 1, 50),
        bcFloat(72, 5340, "Bottom width", EUI_DIAMETER, gen::kFloatEdit, "Slot Dimensions"),
        bcFloat(76, 5341, "Top width", EUI_DIAMETER),
        bcFloat(80, 5342, "Slot height", EUI_DIAMETER),
        bcFloat(84, 5343, "Skirt height", EUI_DIAMETER),
        bcFloat(88, 5344, "Static seal", EUI_DIAMETER),
    };
    return rows;
}

const std::vector<gen::Row>& bcPage2Rows()
{
    static const std::vector<gen::Row> rows = {
        {{100, gen::kI16, gen::kIndex, 5350, nullptr, 0, GenControl::Components},
         "Light Key",
         false,
         "Efficiency for Fractionator"},
        {{102, gen::kI16, gen::kIndex, 5351, nullptr, 0, GenControl::Components}, "Heavy Key"},
        bcInt(104, 5352, "Solute", "Efficiency for Absorbers"),
        bcFloat(122, 5353, "DC flow area", EUI_AREA, gen::kFloatEdit,
                "Optional downcomer flow area"),
        bcFloat(106, 5354, "Design pressure", EUI_PRESSURE, GenControl::Pressure,
                "Optional for thickness calc."),
        bcFloat(110, 5355, "Joint efficiency", EUI_NO_UNITS),
        bcFloat(114, 5356, "Allowable stress", EUI_PRESSURE, GenControl::Pressure),
        bcFloat(118, 5357, "Corrosion allow.", EUI_DIAMETER),
    };
    return rows;
}

const std::vector<GenField>& bcFields(int page)
{
    static const std::vector<GenField> fields[2] = {gen::fieldsOf(bcPage1Rows()),
                                                    gen::fieldsOf(bcPage2Rows())};
    return fields[page - 1];
}

} // namespace

bool InstallGenBCAP()
{
    auto p1 = gen::page(532, "Page 1", 342, 234);
    gen::layoutRows(p1, bcPage1Rows(), 6, 15);
    AddGenTemplate(p1, {{5329, {"No Splash baffle", "With splash baffle"}},
                        {5331, {"Triangular pitch", "Square pitch"}}});
    auto p2 = gen::page(535, "Page 2", 342, 234);
    gen::layoutRows(p2, bcPage2Rows(), 6, 10);
    AddGenTemplate(p2);
    return BindGenDialog("DoBCAPDlg", DoBCAPDlg);
}

BCAPPage1::BCAPPage1()
    : GenPage(532, bcFields(1).data(), bcFields(1).size())
{}

BCAPPage2::BCAPPage2()
    : GenPage(535, bcFields(2).data(), bcFields(2).size())
{}

BCAPSheet::BCAPSheet(int section, unsigned accessMode)
    : UnitOpSheet(" Section %u: Bubble Cap Tray ", unsigned(section), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

BCAPSheet::~BCAPSheet() = default;

} // namespace vq4

int DoBCAPDlg(void* record, int section, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::BCAPSheet>(record, section, accessMode);
}

int DoBCAPTest()
{
    return vq4::RunGenTest(DoBCAPDlg, vq4::BcRecordSize);
}
