// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PUMP dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/PUMP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned PumpRecordSize = 88;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& pumpRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 8990, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Output pressure"},
        {{4, kF, kText, 8991, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Pressure increase"},
        {{8, kF, kText, 8992, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency"},
        {{12, kF, kText, 8993, "%12.4g", EUI_POWER, kFloatEdit},
         "Calculated power",
         false,
         "Calculated results:",
         true},
        {{16, kF, kText, 8994, "%12.4g", EUI_PRESSURE, GenControl::Pressure},
         "Calculated Pout",
         false,
         nullptr,
         true},
        {{20, kF, kText, 8995, "%12.4g", EUI_LENGTH, kFloatEdit}, "Head", false, nullptr, true},
        {{24, kF, kText, 8996, "%12.4g", EUI_LIQ_VOL_RATE, kFloatEdit},
         "Vol. flow rate",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& pumpFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pumpRows1());
    return fields;
}

const std::vector<gen::Row>& pumpRows2()
{
    static const std::vector<gen::Row> rows = {
        {{36, kF, kIndex, 9000, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{40, kF, kIndex, 9001, nullptr, 0, GenControl::Plain}, "Pump type"},
        {{44, kF, kIndex, 9002, nullptr, 0, GenControl::Plain}, "Centrifugal pump"},
        {{48, kF, kIndex, 9003, nullptr, 0, GenControl::Plain}, "Material"},
        {{52, kF, kIndex, 9004, nullptr, 0, GenControl::Plain}, "Motor type"},
        {{56, kF, kIndex, 9005, nullptr, 0, GenControl::Plain}, "Motor RPM"},
        {{64, kF, kText, 9006, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{68, kF, kText, 9007, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic pump cost      $",
         false,
         "Calculated cost:",
         true},
        {{72, kF, kText, 9008, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic motor cost     $",
         false,
         nullptr,
         true},
        {{80, kF, kText, 9009, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total purchase cost  $",
         false,
         nullptr,
         true},
        {{84, kF, kText, 9010, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& pumpFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pumpRows2());
    return fields;
}

} // namespace

bool InstallGenPUMP()
{
    {
        auto t = gen::page(899, "Page 1", 308, 214);
        gen::layoutRows(t, pumpRows1(), 6, 10);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(900, "Page 2", 308, 214);
        gen::layoutRows(t, pumpRows2(), 6, 13);
        AddGenTemplate(
            t, {
                   {9000, {"Off", "On"}},
                   {9001,
                    {"Centrifugal pumps", "Reciprocating pumps", "Gear pumps",
                     "Vertical mixed flow", "Vertical axial flow"}},
                   {9002,
                    {"One stage, 3550 rpm, VSC", "One stage, 1750 rpm, VSC",
                     "One stage, 3550 rpm, HSC", "One stage, 1750 rpm, HSC",
                     "Two stage, 3550 rpm, HSC", "Multistage, 3550 rpm, HSC"}},
                   {9003,
                    {"Cast iron", "Case steel", "304 or 316 fittings", "Stainless steel 304 or 316",
                     "Case Gould's alloy no. 20", "Nickel", "Monel", "ISO B", "ISO B", "Titanium",
                     "Hastelloy C", "Ductile iron", "Bronze"}},
                   {9004, {"Open drip-proof", "Totally enclosed, fan cooled", "Explosion proof"}},
                   {9005, {"3600 RPM", "1800 RPM", "1200 RPM"}},
               });
    }
    return BindGenDialog("DoPUMPDlg", DoPUMPDlg);
}

PUMPPage1::PUMPPage1()
    : GenPage(899, pumpFields1().data(), pumpFields1().size())
{}

PUMPPage2::PUMPPage2()
    : GenPage(900, pumpFields2().data(), pumpFields2().size())
{}

PUMPSheet::PUMPSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Liquid Pump (PUMP) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

PUMPSheet::~PUMPSheet() = default;

} // namespace vq4

int DoPUMPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::PUMPSheet>(record, unitId, accessMode);
}

int DoPUMPTest()
{
    return vq4::RunGenTest(DoPUMPDlg, vq4::PumpRecordSize);
}
