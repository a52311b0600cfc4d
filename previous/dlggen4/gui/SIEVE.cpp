// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sieve tray section sheet: its two page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/SIEVE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned SieveRecordSize = 96;

using gen::kF;
using gen::kText;

gen::Row sieveInt(unsigned at, int id, const char* label, bool required = false)
{
    return {{at, gen::kI16, gen::kIntText, id, "%3d   ", 0, GenControl::Int}, label, required};
}

gen::Row sieveRange(
    unsigned at, int id, const char* label, int quantity, double low, double high, bool required)
{
    return {
        {at, kF, kText, id, "%12.4f", quantity, GenControl::FRange, low, high}, label, required};
}

gen::Row sieveFloat(unsigned at,
                    int id,
                    const char* label,
                    int quantity,
                    GenControl control = gen::kFloatEdit,
                    bool required = false)
{
    return {{at, kF, kText, id, "%12.4f", quantity, control}, label, required};
}

const std::vector<gen::Row>& sievePage1Rows()
{
    static const std::vector<gen::Row> rows = {
        sieveInt(0, 10750, "Starting Stage", true),
        sieveInt(2, 10751, "Ending Stage", true),
        sieveRange(4, 10752, "System factor", EUI_NO_UNITS, 1e-05, 1.0, true),
        sieveFloat(8, 10753, "Tray diameter", EUI_LENGTH),
        sieveRange(12, 10754, "Tray Spacing", EUI_DIAMETER, 0.001, 10000.0, true),
        {{16, gen::kI16, gen::kIndexPlus1, 10761}, "Hole pattern"},
        sieveFloat(18, 10762, "Hole pitch", EUI_DIAMETER, GenControl::PosFloat, true),
        sieveFloat(22, 10760, "Hole diameter", EUI_DIAMETER, GenControl::PosFloat),
        sieveRange(26, 10755, "Flood percent", EUI_NO_UNITS, 1.0, 100.0, false),
        {{30, gen::kI16, gen::kIntText, 10756, "%3d   ", 0, GenControl::IRange, 1, 5},
         "No. of passes",
         true},
        sieveRange(32, 10757, "Downcmr A/ Tot A", EUI_NO_UNITS, 0.001, 0.99, true),
        sieveRange(36, 10758, "Hole A / Tot A", EUI_NO_UNITS, 0.001, 0.99, true),
        {{40, gen::kI16, gen::kIndex, 10759}, "Splash type"},
        sieveRange(42, 10763, "Tray thckness", EUI_DIAMETER, 0.0001, 1000.0, true),
        sieveRange(46, 10764, "Weir height", EUI_DIAMETER, 0.0001, 1000.0, true),
        sieveRange(50, 10765, "Downcmr clear", EUI_DIAMETER, 0.0001, 1000.0, true),
        sieveFloat(54, 10766, "Side", EUI_DIAMETER),
        sieveFloat(58, 10767, "Center", EUI_DIAMETER),
        sieveFloat(62, 10768, "Off-Center", EUI_DIAMETER),
        sieveFloat(66, 10769, "Off-Side", EUI_DIAMETER),
        sieveInt(70, 10770, "Light Key"),
        sieveInt(72, 10771, "Heavy Key"),
        sieveInt(74, 10772, "Solute"),
        sieveFloat(92, 10773, "DC flow area", EUI_AREA),
    };
    return rows;
}

const std::vector<gen::Row>& sievePage2Rows()
{
    static const std::vector<gen::Row> rows = {
        sieveFloat(76, 10780, "Design pressure", EUI_PRESSURE, GenControl::Pressure),
        sieveFloat(80, 10781, "Joint efficiency", EUI_NO_UNITS),
        sieveFloat(84, 10782, "Allowable stress", EUI_PRESSURE, GenControl::Pressure),
        sieveFloat(88, 10783, "Corrosion allow.", EUI_DIAMETER),
    };
    return rows;
}

const std::vector<GenField>& sieveFields(int page)
{
    static const std::vector<GenField> fields[2] = {gen::fieldsOf(sievePage1Rows()),
                                                    gen::fieldsOf(sievePage2Rows())};
    return fields[page - 1];
}

} // namespace

bool InstallGenSIEVE()
{
    auto p1 = gen::page(1075, "Page 1", 450, 200);
    gen::layoutRows(p1, sievePage1Rows(), 6, 14);
    AddGenTemplate(p1, {{10761, {"Triangular pitch", "Square pitch"}},
                        {10759, {"No Splash baffle", "With splash baffle"}}});
    auto p2 = gen::page(1078, "Page 2", 450, 200);
    gen::layoutRows(p2, sievePage2Rows(), 6, 6);
    AddGenTemplate(p2);
    return BindGenDialog("DoSIEVEDlg", DoSIEVEDlg);
}

SIEVEPage1::SIEVEPage1()
    : GenPage(1075, sieveFields(1).data(), sieveFields(1).size())
{}

SIEVEPage2::SIEVEPage2()
    : GenPage(1078, sieveFields(2).data(), sieveFields(2).size())
{}

SIEVESheet::SIEVESheet(int section, unsigned accessMode)
    : UnitOpSheet(" Section %u: Sieve Tray ", unsigned(section), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

SIEVESheet::~SIEVESheet() = default;

} // namespace vq4

int DoSIEVEDlg(void* record, int section, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::SIEVESheet>(record, section, accessMode);
}

int DoSIEVETest()
{
    return vq4::RunGenTest(DoSIEVEDlg, vq4::SieveRecordSize);
}
