// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BOPER sheet: its page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/BOPER.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned BoperRecordSize = 204;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& boperPage1Rows()
{
    static const std::vector<gen::Row> rows = {
        {{2, gen::kI16, gen::kIndex, 5390, nullptr, 0, GenControl::Plain}, "Startup option:"},
        {{54, gen::kI16, gen::kIntText, 5391, "%4d", 0, GenControl::Int},
         "Overhead tank #",
         false,
         "Product assignment:"},
        {{56, gen::kI16, gen::kIntText, 5392, "%4d", 0, GenControl::Int}, "Decanter tank #"},
        {{4, gen::kI16, gen::kIndex, 5393, nullptr, 0, GenControl::Plain}, "First spec mode"},
        {{6, kF, kText, 5394, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "First spec value"},
        {{16, gen::kI16, gen::kIndex, 5395, nullptr, 0, GenControl::Components}, "Component i"},
        {{10, gen::kI16, gen::kIndex, 5396, nullptr, 0, GenControl::Plain}, "Second spec mode"},
        {{12, kF, kText, 5397, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Second spec value"},
        {{20, kF, kText, 5398, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Condenser temp",
         false,
         "For subcooled condenser only:"},
        {{24, kF, kText, 5399, "%12.4f", EUI_DELTA_T, GenControl::FRange, 0, 100000},
         "Degree subcooled"},
        {{28, kF, kText, 5400, "%12.4f", EUI_NO_UNITS, GenControl::FRange, 0, 100},
         "Step size (hr)",
         false,
         "Integration time step size in hours:"},
        {{52, gen::kI16, gen::kIntText, 5401, "%4d", 0, GenControl::IRange, 0, 100},
         "Record frequency"},
        {{32, gen::kI16, gen::kIndex, 5402, nullptr, 0, GenControl::Plain},
         "Stop when:",
         false,
         "Operation Stop Options:"},
        {{36, kF, kText, 5403, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Stop value"},
        {{34, gen::kI16, gen::kIndex, 5404, nullptr, 0, GenControl::Plain}, "Measured variable:"},
        {{40, gen::kI16, gen::kIndex, 5405, nullptr, 0, GenControl::Components}, "Comp i"},
        {{42, gen::kI16, gen::kIndex, 5406, nullptr, 0, GenControl::Components}, "Comp j"},
        {{44, kF, kText, 5407, "%12.4e", EUI_NO_UNITS, GenControl::FRange, 0, 100},
         "Stop tolerance"},
        {{48, kF, kText, 5408, "%12.4f", EUI_NO_UNITS, GenControl::FRange, 0, 100000},
         "Min. runtime (hr)"},
    };
    return rows;
}

const std::vector<GenField>& boperPage1Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(boperPage1Rows());
    return fields;
}

const std::vector<gen::Row>& boperPage2Rows()
{
    static const std::vector<gen::Row> rows = {
        {{58, kF, kText, 5410, "%12.4f", EUI_PRESSURE, GenControl::FRange, 0, 10000000000.0},
         "Cond pressure",
         false,
         "If pressure is changed."},
        {{62, kF, kText, 5411, "%12.4f", EUI_DELTA_P, GenControl::FRange, 0, 100000},
         "Cond pres drop"},
        {{66, kF, kText, 5412, "%12.4f", EUI_DELTA_P, GenControl::FRange, 0, 100000},
         "Colm pres drop"},
        {{186, kF, kText, 5413, "%12.4f", EUI_PRESSURE, GenControl::FRange, 0, 100000},
         "Pcond end",
         false,
         "For pressure ramp:"},
        {{70, kF, kText, 5414, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Alpha",
         false,
         "If decanter is specified."},
        {{74, kF, kText, 5415, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Beta"},
        {{78, gen::kI16, gen::kCheck, 5416}, "Add more material to pot ?"},
        {{80, kF, kText, 5417, "%12.4f", EUI_MOLE_RATE, GenControl::FRange, 0, 100000},
         "Distillate rate",
         false,
         "Estimations:"},
        {{84, kF, kText, 5418, "%12.4f", EUI_NO_UNITS, GenControl::FRange, 0, 100000},
         "Reflux ratio"},
        {{202, gen::kI16, gen::kCheck, 5419}, "Reinitialize composition ?"},
        {{88, gen::kI16, gen::kIntText, 5420, "%4d", 0, GenControl::Int},
         "Row 1 stage #",
         false,
         "Temperature profile estimations:"},
        {{98, kF, kText, 5421, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Row 1 temperature"},
        {{90, gen::kI16, gen::kIntText, 5422, "%4d", 0, GenControl::Int}, "Row 2 stage #"},
        {{102, kF, kText, 5423, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Row 2 temperature"},
        {{92, gen::kI16, gen::kIntText, 5424, "%4d", 0, GenControl::Int}, "Row 3 stage #"},
        {{106, kF, kText, 5425, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Row 3 temperature"},
        {{94, gen::kI16, gen::kIntText, 5426, "%4d", 0, GenControl::Int}, "Row 4 stage #"},
        {{110, kF, kText, 5427, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Row 4 temperature"},
        {{96, gen::kI16, gen::kIntText, 5428, "%4d", 0, GenControl::Int}, "Row 5 stage #"},
        {{114, kF, kText, 5429, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Row 5 temperature"},
        {{130, gen::kI16, gen::kIntText, 5430, "%4d", 0, GenControl::Int},
         "Row 1 stage #",
         false,
         "Record stage information:"},
        {{140, gen::kI16, gen::kIntText, 5431, "%4d", 0, GenControl::IRange, 0, 1},
         "Phase (0 = L,1 = V)"},
        {{132, gen::kI16, gen::kIntText, 5432, "%4d", 0, GenControl::Int}, "Row 2 stage #"},
        {{142, gen::kI16, gen::kIntText, 5433, "%4d", 0, GenControl::IRange, 0, 1},
         "Phase (0 = L,1 = V)"},
        {{134, gen::kI16, gen::kIntText, 5434, "%4d", 0, GenControl::Int}, "Row 3 stage #"},
        {{144, gen::kI16, gen::kIntText, 5435, "%4d", 0, GenControl::IRange, 0, 1},
         "Phase (0 = L,1 = V)"},
        {{136, gen::kI16, gen::kIntText, 5436, "%4d", 0, GenControl::Int}, "Row 4 stage #"},
        {{146, gen::kI16, gen::kIntText, 5437, "%4d", 0, GenControl::IRange, 0, 1},
         "Phase (0 = L,1 = V)"},
        {{138, gen::kI16, gen::kIntText, 5438, "%4d", 0, GenControl::Int}, "Row 5 stage #"},
        {{148, gen::kI16, gen::kIntText, 5439, "%4d", 0, GenControl::IRange, 0, 1},
         "Phase (0 = L,1 = V)"},
        {{190, gen::kI16, gen::kIntText, 5440, "%4d", 0, GenControl::Int},
         "Stage no.",
         false,
         "For varing P to fix T:"},
        {{192, kF, kText, 5441, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "Temperature"},
        {{118, kF, kText, 5442, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Elapsed time hr",
         false,
         "Calculated results:",
         true},
        {{122, kF, kText, 5443, "%12.4e", EUI_HEAT, kFloatEdit},
         "Condenser duty",
         false,
         nullptr,
         true},
        {{126, kF, kText, 5444, "%12.4e", EUI_HEAT, kFloatEdit},
         "Reboiler duty",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& boperPage2Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(boperPage2Rows());
    return fields;
}

const std::vector<gen::Row>& boperPage3Rows()
{
    static const std::vector<gen::Row> rows = {
        {{166, kF, kText, 5450, "%12.4e", EUI_NO_UNITS, kFloatEdit},
         "Reservoir 1.",
         false,
         "Reservoir #      Scale"},
        {{170, kF, kText, 5451, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Reservoir 2."},
        {{174, kF, kText, 5452, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Reservoir 3."},
        {{178, kF, kText, 5453, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Reservoir 4."},
        {{182, kF, kText, 5454, "%12.4e", EUI_NO_UNITS, kFloatEdit}, "Reservoir 5."},
    };
    return rows;
}

const std::vector<GenField>& boperPage3Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(boperPage3Rows());
    return fields;
}

} // namespace

bool InstallGenBOPER()
{
    auto p1 = gen::page(539, "Page 1", 300, 100);
    gen::layoutRows(p1, boperPage1Rows(), 6, 12);
    AddGenTemplate(p1,
                   {{5390, {"0. Start with current column content", "1. Start with total reflux"}},
                    {5393,
                     {"0. Reflux ratio", "1. Condenser duty", "2. Distillate temperature",
                      "3. Distillate mole fraction", "4. Distillate mass fraction"}},
                    {5396,
                     {"0. Dist mole rate", "1. Dist mass rate", "2. Dist vol. rate",
                      "3. Reboiler duty", "4. Boil-up mole rate", "5. Boil-up mass rate"}},
                    {5402, {"Time", "Accumulator", "Distillate", "Bottom"}},
                    {5404,
                     {"Total mole", "Total mass", "Total volume", "Mole fraction", "Mass fraction",
                      "volume fraction", "Max. purity", "Min. purity", "Temperature",
                      "Two liquid phases", "One liquid phase"}}});
    auto p2 = gen::page(541, "Page 2", 300, 100);
    gen::layoutRows(p2, boperPage2Rows(), 6, 17);
    AddGenTemplate(p2);
    auto p3 = gen::page(545, "Page 3", 300, 100);
    gen::layoutRows(p3, boperPage3Rows(), 6, 8);
    AddGenTemplate(p3);
    return BindGenDialog("DoBOPERDlg", DoBOPERDlg);
}

BOPERPage1::BOPERPage1()
    : GenPage(539, boperPage1Fields().data(), boperPage1Fields().size())
{}

BOPERPage2::BOPERPage2()
    : GenPage(541, boperPage2Fields().data(), boperPage2Fields().size())
{}

BOPERPage3::BOPERPage3()
    : GenPage(545, boperPage3Fields().data(), boperPage3Fields().size())
{}

BOPERSheet::BOPERSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(
          "Step %u: Batch Operation Parameters ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

BOPERSheet::~BOPERSheet() = default;

} // namespace vq4

int DoBOPERDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::BOPERSheet>(record, unitId, accessMode);
}

int DoBOPERTest()
{
    return vq4::RunGenTest(DoBOPERDlg, vq4::BoperRecordSize);
}
