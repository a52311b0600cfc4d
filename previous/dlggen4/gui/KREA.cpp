// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The KREA dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/KREA.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned KreaRecordSize = 132;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

const std::vector<gen::Row>& kreaRows1()
{
    static const std::vector<gen::Row> rows = {
        {{72, kF, kText, 7970, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of Reactions"},
        {{12, kF, kText, 7971, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Pressure In (or)",
         false,
         nullptr,
         false,
         "(default=stream press)"},
        {{16, kF, kText, 7972, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure Drop",
         false,
         nullptr,
         false,
         "(default=0)"},
        {{0, kF, kIndexPlus1, 7973, nullptr, 0, GenControl::Plain}, "Specify reactor type:"},
        {{4, kF, kIndex, 7974, nullptr, 0, GenControl::Plain}, "Specify reaction phase"},
        {{8, kF, kIndexPlus1, 7975, nullptr, 0, GenControl::Plain},
         "Specify thermal mode:",
         false,
         nullptr,
         false,
         nullptr,
         "1 Isothermal (specify temp) ----->|2 Adiabatic (no heat exchange)|3 Specify heat duty    "
         "     ----->|4 Spec PFR temp. profile (later)|5 Specify PFR utility U     ----->"},
        {{20, kF, kText, 7980, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "Tout"},
        {{24, kF, kText, 7981, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Q"},
        {{92, kF, kText, 7982, "%12.4f", EUI_HEAT_TRANSFER_COEFF, kFloatEdit}, "U"},
        {{48, kF, kIndex, 7983, nullptr, 0, GenControl::Plain},
         "Specify calc. mode:",
         false,
         nullptr,
         false,
         nullptr,
         "0 Spec Volume; Calc Conversion -->|1 Spec keycomp,Conv; Calc Vol  -->"},
        {{28, kF, kText, 7985, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Vol",
         false,
         nullptr,
         false,
         "(Unit in next page)"},
        {{68, kF, kIndex, 7986, nullptr, 0, GenControl::Components}, "Key"},
        {{64, kF, kText, 7987, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Conversion"},
    };
    return rows;
}

const std::vector<GenField>& kreaFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(kreaRows1());
    return fields;
}

const std::vector<gen::Row>& kreaRows2()
{
    static const std::vector<gen::Row> rows = {
        {{32, kF, kText, 7990, "%12.4f", EUI_LENGTH, kFloatEdit},
         "Length of Tubes",
         false,
         "For plug flow only:"},
        {{36, kF, kText, 7991, "%12.4f", EUI_LENGTH, kFloatEdit}, "Diameter of Tubes"},
        {{40, kF, kText, 7992, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Number of Tubes"},
        {{52, kF, kText, 7993, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Number of steps"},
        {{56, kF, kText, 7994, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Stepsize"},
        {{60, kF, kText, 7995, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Tolerance"},
        {{112, kF, kIndex, 7996, nullptr, 0, GenControl::Plain},
         "If therm mode=5,spec util dir as:"},
        {{44, kF, kIndex, 7997, nullptr, 0, GenControl::Plain}, "Concentration Flag:"},
        {{88, kF, kIndex, 7998, nullptr, 0, GenControl::Plain},
         "Time Unit:",
         false,
         "Units Selection:"},
        {{84, kF, kIndex, 7999, nullptr, 0, GenControl::Plain}, "Volume Unit:"},
        {{80, kF, kIndex, 8000, nullptr, 0, GenControl::Plain}, "Activation E/H of Rxn Unit:"},
        {{76, kF, kIndex, 8001, nullptr, 0, GenControl::Plain}, "Molar Flow Unit:"},
        {{120, kF, kText, 8002, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "T ref for HtRcn"},
        {{128, kF, kText, 8003, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Edit Reaction No."},
        {{116, kF, kText, 8004, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Util T at L",
         false,
         "Calculated variables:",
         true},
        {{124, kF, kText, 8005, "%12.4e", EUI_HEAT_RATE, kFloatEdit},
         "Overall Ht of Rxn",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& kreaFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(kreaRows2());
    return fields;
}

} // namespace

bool InstallGenKREA()
{
    {
        auto t = gen::page(797, "Page 1", 300, 100);
        gen::layoutRows(t, kreaRows1(), 6, 22);
        t.controls.push_back(gen::label(6, t.cy - 10, 200, "(ALL reactors require next page)"));
        t.cy += 8;
        AddGenTemplate(t, {
                              {7973, {"1 Cont Stir Tank Reac(CSTR)", "2 Plug Flow Reactor(PFR)"}},
                              {7974,
                               {"0 liquid", "1 vapor", "2 mixed phase,liq phase reac",
                                "3 mixed phase,vap phase reac"}},
                          });
    }
    {
        auto t = gen::page(799, "Page 2", 300, 100);
        gen::layoutRows(t, kreaRows2(), 6, 10);
        AddGenTemplate(
            t, {
                   {7996, {"0 Counter current", "1 Co current"}},
                   {7997, {"0 moles/volume", "1 partial pressure"}},
                   {7998, {"0 Hours", "1 Minutes", "2 Seconds"}},
                   {7999, {"0 Cubic feet", "1 Cubic meters", "2 Liters", "3 Cubic centimeters"}},
                   {8000,
                    {"0 Btu", "1 KBtu", "2 MMBtu", "3 Joules", "4 K Joules", "5 M Joules", "6 Cal",
                     "7 KCal", "8 MCal"}},
                   {8001, {"0 Lb-moles", "1 K-moles", "2 Gm-moles"}},
               });
    }
    return BindGenDialog("DoKREADlg", DoKREADlg);
}

KREAPage1::KREAPage1()
    : GenPage(797, kreaFields1().data(), kreaFields1().size())
{}

KREAPage2::KREAPage2()
    : GenPage(799, kreaFields2().data(), kreaFields2().size())
{}

KREASheet::KREASheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Kinetic Reactor (KREA)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

KREASheet::~KREASheet() = default;

} // namespace vq4

int DoKREADlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::KREASheet>(record, unitId, accessMode);
}

int DoKREATest()
{
    return vq4::RunGenTest(DoKREADlg, vq4::KreaRecordSize);
}
