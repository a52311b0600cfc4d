// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The HTX1 dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/HTX1.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned Htx1RecordSize = 248;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& htx1Rows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 7780, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure Drop",
         false,
         nullptr,
         false,
         "(default=0)"},
        {{8, kF, kText, 7781, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Temp out   Str 1",
         false,
         "For process fluid, enter only one heat spec. (Ignore for rating, skip directly to page "
         "2)"},
        {{16, kF, kText, 7782, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Vap Fr out Str 1"},
        {{32, kF, kText, 7783, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Subcooling Str 1"},
        {{36, kF, kText, 7784, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Superheat  Str 1"},
        {{28, kF, kText, 7785, "%12.4g", EUI_HEAT_RATE, kFloatEdit}, "Heat Duty"},
        {{176, kF, kText, 7786, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Delta T1"},
        {{156, kF, kIndex, 7787, nullptr, 0, GenControl::Plain},
         "Specify backcalc option:",
         false,
         "In AUTOCALC mode only:"},
        {{76, kF, kText, 7788, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Heat duty",
         false,
         "Calculated Results:",
         true},
        {{80, kF, kText, 7789, "%12.4f", EUI_DELTA_T, kFloatEdit}, "LMTD", false, nullptr, true},
        {{84, kF, kText, 7790, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Cor F", false, nullptr, true},
        {{100, kF, kText, 7791, "%12.4f", EUI_MASS_RATE, kFloatEdit},
         "Utility",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& htx1Fields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(htx1Rows1());
    return fields;
}

const std::vector<gen::Row>& htx1Rows2()
{
    static const std::vector<gen::Row> rows = {
        {{112, kF, kText, 7800, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "T2 in",
         false,
         "For rating, input next group of parameters (Process heat specs will be ignored)"},
        {{12, kF, kText, 7801, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T2 Out"},
        {{52, kF, kText, 7802, "%12.4f", EUI_HEAT_TRANSFER_COEFF, kFloatEdit}, "Overall U"},
        {{56, kF, kText, 7803, "%12.4f", EUI_AREA, kFloatEdit}, "Area/shell"},
        {{60, kF, kText, 7804, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Shells in Series"},
        {{64, kF, kText, 7805, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of SS Passes"},
        {{68, kF, kText, 7806, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of TS Passes"},
        {{92, kF, kText, 7807, "%12.4f", EUI_MASS_SPECIFIC_ENTHALPY, kFloatEdit},
         "Util Heat Value",
         false,
         "To calculate utility flow, specify:"},
    };
    return rows;
}

const std::vector<GenField>& htx1Fields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(htx1Rows2());
    return fields;
}

const std::vector<gen::Row>& htx1Rows3()
{
    static const std::vector<gen::Row> rows = {
        {{184, kF, kIndex, 7810, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{228, kF, kIndex, 7811, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{108, kF, kText, 7812, "%12.4f", EUI_AREA, kFloatEdit}, "Area/shell"},
        {{188, kF, kIndex, 7813, nullptr, 0, GenControl::Plain}, "Exchanger type:"},
        {{232, kF, kIndex, 7814, nullptr, 0, GenControl::Plain}, "Evaporator type"},
        {{224, kF, kText, 7815, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Design pressure"},
        {{196, kF, kText, 7816, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{200, kF, kText, 7817, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Material factor",
         false,
         "Calculated results:",
         true},
        {{204, kF, kText, 7818, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Pressure factor",
         false,
         nullptr,
         true},
        {{208, kF, kText, 7819, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Type factor",
         false,
         nullptr,
         true},
        {{212, kF, kText, 7820, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic cost $",
         false,
         nullptr,
         true},
        {{216, kF, kText, 7821, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total purchase cost  $",
         false,
         nullptr,
         true},
        {{220, kF, kText, 7822, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total installed cost $",
         false,
         nullptr,
         true},
        {{192, kF, kIndex, 7823, nullptr, 0, GenControl::Plain},
         "Shell and tube",
         false,
         "Select material according to the cost model:"},
        {{236, kF, kIndex, 7824, nullptr, 0, GenControl::Plain}, "Forced-circulation evaporator"},
        {{240, kF, kIndex, 7825, nullptr, 0, GenControl::Plain}, "Long-tube evaporator"},
        {{244, kF, kIndex, 7826, nullptr, 0, GenControl::Plain}, "Double pipe"},
    };
    return rows;
}

const std::vector<GenField>& htx1Fields3()
{
    static const std::vector<GenField> fields = gen::fieldsOf(htx1Rows3());
    return fields;
}

} // namespace

bool InstallGenHTX1()
{
    {
        auto t = gen::page(778, "Page 1", 291, 234);
        gen::layoutRows(t, htx1Rows1(), 6, 14);
        AddGenTemplate(t, {
                              {7787,
                               {"0 No back-calculation", "1 Scale process inlet stream",
                                "2 Not allowed", "3 Calculate inlet process temperature"}},
                          });
    }
    {
        auto t = gen::page(780, "Page 2", 291, 234);
        gen::layoutRows(t, htx1Rows2(), 6, 10);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(781, "Page 3", 291, 234);
        gen::layoutRows(t, htx1Rows3(), 6, 10);
        AddGenTemplate(t, {
                              {7810, {"Off", "On"}},
                              {7811,
                               {"Shell and tube", "Evaporators", "Air coolers", "Refrigeration",
                                "Double pipe"}},
                              {7813, {"Fixed head", "Kettle reboiler", "U_tube"}},
                              {7814, {"Forced circulation", "Long tube", "Falling film"}},
                              {7823,
                               {"Carbon steel", "Stainless steel 316", "Stainless steel 304",
                                "Stainless steel 347", "Nickel 200", "Monel 400", "Inconel 600",
                                "Incoloy 825", "Titanium", "Hastelloy"}},
                              {7824,
                               {"Shell/Tube = Steel/copper", "Shell/Tube = Monel/cupronickel",
                                "Shell/Tube = Nickel/Nickel"}},
                              {7825,
                               {"Shell/Tube = Steel/copper", "Shell/Tube = Steel/steel",
                                "Shell/Tube = Steel/aluminum", "Shell/Tube = Nickel/Nickel"}},
                              {7826,
                               {"Shell/Tube = Cs/Cs", "Shell/Tube = Cs/304L stainless",
                                "Shell/Tube = Cs/316 stainless"}},
                          });
    }
    return BindGenDialog("DoHTX1Dlg", DoHTX1Dlg);
}

HTX1Page1::HTX1Page1()
    : GenPage(778, htx1Fields1().data(), htx1Fields1().size())
{}

HTX1Page2::HTX1Page2()
    : GenPage(780, htx1Fields2().data(), htx1Fields2().size())
{}

HTX1Page3::HTX1Page3()
    : GenPage(781, htx1Fields3().data(), htx1Fields3().size())
{}

HTX1Sheet::HTX1Sheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Heater/Cooler (HTXR)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

HTX1Sheet::~HTX1Sheet() = default;

} // namespace vq4

int DoHTX1Dlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::HTX1Sheet>(record, unitId, accessMode);
}

int DoHTX1Test()
{
    return vq4::RunGenTest(DoHTX1Dlg, vq4::Htx1RecordSize);
}
