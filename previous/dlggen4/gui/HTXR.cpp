// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HTXR dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/HTXR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned HtxrRecordSize = 264;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& htxrRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 7830, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "1st Stream",
         false,
         "Pressure Drops: (defaults=0)"},
        {{4, kF, kText, 7831, "%12.4f", EUI_DELTA_P, kFloatEdit}, "2nd Stream"},
        {{8, kF, kText, 7832, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "T Out Str 1",
         false,
         "Enter only one line of Specs (Unless Util Option=1):"},
        {{12, kF, kText, 7833, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T Out Str 2"},
        {{16, kF, kText, 7834, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "VF Out Str 1"},
        {{20, kF, kText, 7835, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "VF Out Str 2"},
        {{32, kF, kText, 7836, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Subcooling Str 1"},
        {{136, kF, kText, 7837, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Subcooling Str 2"},
        {{36, kF, kText, 7838, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Superheat  Str 1"},
        {{140, kF, kText, 7839, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Superheat  Str 2"},
        {{24, kF, kText, 7840, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Min Delta Temp"},
        {{28, kF, kText, 7841, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Heat Duty"},
        {{40, kF, kText, 7842, "%12.4f", EUI_DELTA_T, kFloatEdit}, "T ho - T ci"},
        {{44, kF, kText, 7843, "%12.4f", EUI_DELTA_T, kFloatEdit}, "T hi - T co"},
        {{164, kF, kText, 7844, "%12.4f", EUI_DELTA_T, kFloatEdit}, "T1out - T2out"},
        {{176, kF, kText, 7845, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Delta T1"},
        {{180, kF, kText, 7846, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Delta T2"},
        {{52, kF, kText, 7847, "%12.4f", EUI_HEAT_TRANSFER_COEFF, kFloatEdit}, "U"},
        {{56, kF, kText, 7848, "%12.4f", EUI_AREA, kFloatEdit}, "Area/shell"},
        {{60, kF, kText, 7849, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Shells in Series",
         false,
         "Miscellaneous Input (Optional):"},
        {{64, kF, kText, 7850, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of SS Passes"},
        {{68, kF, kText, 7851, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of TS Passes"},
        {{72, kF, kText, 7852, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of Zones"},
        {{156, kF, kIndex, 7853, nullptr, 0, GenControl::Plain}, "Backcalc Mode (for Autocalc):"},
        {{88, kF, kIndex, 7854, nullptr, 0, GenControl::Plain}, "Utility Option:"},
    };
    return rows;
}

const std::vector<GenField>& htxrFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(htxrRows1());
    return fields;
}

const std::vector<gen::Row>& htxrRows2()
{
    static const std::vector<gen::Row> rows = {
        {{248, kF, kIndex, 7860, nullptr, 0, GenControl::Plain}, "Type:"},
        {{252, kF, kText, 7861, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "P1 out specifed"},
        {{256, kF, kText, 7862, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "P2 out specifed"},
        {{260, kF, kText, 7863, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Util operating T",
         false,
         "For evaporator utility side operating temp:"},
        {{76, kF, kText, 7864, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Calc Ht Duty",
         false,
         "Calculated Results:",
         true},
        {{80, kF, kText, 7865, "%12.4f", EUI_DELTA_T, kFloatEdit},
         "LMTD (End points)",
         false,
         nullptr,
         true},
        {{84, kF, kText, 7866, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "LMTD Corr Factor",
         false,
         nullptr,
         true},
        {{104, kF, kText, 7867, "%12.4f", EUI_HEAT_TRANSFER_COEFF, kFloatEdit},
         "Calc U",
         false,
         nullptr,
         true},
        {{108, kF, kText, 7868, "%12.4f", EUI_AREA, kFloatEdit}, "Calc Area", false, nullptr, true},
        {{124, kF, kText, 7869, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Pinch Flag",
         false,
         nullptr,
         true},
        {{168, kF, kText, 7870, "%12.4f", EUI_DELTA_T, kFloatEdit},
         "Wt. LMTD",
         false,
         nullptr,
         true},
        {{172, kF, kText, 7871, "%12.4f", EUI_AREA, kFloatEdit},
         "Area(Zone anal.)",
         false,
         nullptr,
         true},
        {{128, kF, kText, 7872, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Str1 Pout",
         false,
         "Calculated output pressure:",
         true},
        {{132, kF, kText, 7873, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Str2 Pout",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& htxrFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(htxrRows2());
    return fields;
}

const std::vector<gen::Row>& htxrRows3()
{
    static const std::vector<gen::Row> rows = {
        {{184, kF, kIndex, 7880, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{228, kF, kIndex, 7881, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{188, kF, kIndex, 7882, nullptr, 0, GenControl::Plain}, "Exchanger type"},
        {{232, kF, kIndex, 7883, nullptr, 0, GenControl::Plain}, "Evaporator type"},
        {{224, kF, kText, 7884, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Design pressure"},
        {{196, kF, kText, 7885, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{200, kF, kText, 7886, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Material factor",
         false,
         "Calculated results:",
         true},
        {{204, kF, kText, 7887, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Pressure factor",
         false,
         nullptr,
         true},
        {{208, kF, kText, 7888, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Type factor",
         false,
         nullptr,
         true},
        {{212, kF, kText, 7889, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic cost           $",
         false,
         nullptr,
         true},
        {{216, kF, kText, 7890, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total purchase cost  $",
         false,
         nullptr,
         true},
        {{220, kF, kText, 7891, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total installed cost $",
         false,
         nullptr,
         true},
        {{192, kF, kIndex, 7892, nullptr, 0, GenControl::Plain},
         "Shell and tube",
         false,
         "Select material according to the cost model:"},
        {{236, kF, kIndex, 7893, nullptr, 0, GenControl::Plain}, "Forced-circulation evaporator"},
        {{240, kF, kIndex, 7894, nullptr, 0, GenControl::Plain}, "Long-tube evaporator"},
        {{244, kF, kIndex, 7895, nullptr, 0, GenControl::Plain}, "Double pipe"},
    };
    return rows;
}

const std::vector<GenField>& htxrFields3()
{
    static const std::vector<GenField> fields = gen::fieldsOf(htxrRows3());
    return fields;
}

} // namespace

bool InstallGenHTXR()
{
    {
        auto t = gen::page(783, "Page 1", 342, 234);
        gen::layoutRows(t, htxrRows1(), 6, 15);
        AddGenTemplate(
            t, {
                   {7853,
                    {"0 No back calculation", "1 Scale 1st input stream to duty",
                     "2 Scale 2nd input stream to duty", "3 Back calc 1st inlet temperature",
                     "4 Back calc 2nd inlet temperature"}},
                   {7854, {"0 Utility Option Off", "1 Calculate Flow of Stream 2"}},
               });
    }
    {
        auto t = gen::page(786, "Page 2", 342, 234);
        gen::layoutRows(t, htxrRows2(), 6, 10);
        AddGenTemplate(t, {
                              {7860, {"0 Counter current", "1 Evaporator"}},
                          });
    }
    {
        auto t = gen::page(788, "Page 3", 342, 234);
        gen::layoutRows(t, htxrRows3(), 6, 10);
        AddGenTemplate(t, {
                              {7880, {"Off", "On"}},
                              {7881,
                               {"Shell and tube", "Evaporators", "Air coolers", "Refrigeration",
                                "Double pipe"}},
                              {7882, {"Fixed head", "Kettle reboiler", "U_tube"}},
                              {7883, {"Forced circulation", "Long tube", "Falling film"}},
                              {7892,
                               {"Carbon steel", "Stainless steel 316", "Stainless steel 304",
                                "Stainless steel 347", "Nickel 200", "Monel 400", "Inconel 600",
                                "Incoloy 825", "Titanium", "Hastelloy"}},
                              {7893,
                               {"Shell/Tube = Steel/copper", "Shell/Tube = Monel/cupronickel",
                                "Shell/Tube = Nickel/Nickel"}},
                              {7894,
                               {"Shell/Tube = Steel/copper", "Shell/Tube = Steel/steel",
                                "Shell/Tube = Steel/aluminum", "Shell/Tube = Nickel/Nickel"}},
                              {7895,
                               {"Shell/Tube = Cs/Cs", "Shell/Tube = Cs/304L stainless",
                                "Shell/Tube = Cs/316 stainless"}},
                          });
    }
    return BindGenDialog("DoHTXRDlg", DoHTXRDlg);
}

HTXRPage1::HTXRPage1()
    : GenPage(783, htxrFields1().data(), htxrFields1().size())
{}

HTXRPage2::HTXRPage2()
    : GenPage(786, htxrFields2().data(), htxrFields2().size())
{}

HTXRPage3::HTXRPage3()
    : GenPage(788, htxrFields3().data(), htxrFields3().size())
{}

HTXRSheet::HTXRSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Heat Exchanger (HTXR) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

HTXRSheet::~HTXRSheet() = default;

} // namespace vq4

int DoHTXRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::HTXRSheet>(record, unitId, accessMode);
}

int DoHTXRTest()
{
    return vq4::RunGenTest(DoHTXRDlg, vq4::HtxrRecordSize);
}
