// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The COMP dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/COMP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CompRecordSize = 104;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

const std::vector<gen::Row>& compRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6380, nullptr, 0, GenControl::Plain}, "Mode of Operation: "},
        {{8, kF, kIndexPlus1, 6381, nullptr, 0, GenControl::Plain}, "Type of Compressor:"},
        {{4, kF, kText, 6382, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Pressure out", true},
        {{40, kF, kText, 6383, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Pressure ratio", true},
        {{12, kF, kText, 6384, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency"},
        {{16, kF, kText, 6385, "%12.4f", EUI_POWER, kFloatEdit}, "Actual power"},
        {{92, kF, kText, 6386, "%4.0f", EUI_NO_UNITS, GenControl::FRange, 0, 10},
         "No of speed lines",
         false,
         "For multiple speed performance curve: "},
        {{96, kF, kText, 6387, "%12.1f", EUI_NO_UNITS, kFloatEdit}, "Actual RPM"},
        {{100, kF, kIndex, 6388, nullptr, 0, GenControl::Plain}, "Property option:"},
        {{20, kF, kText, 6389, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Cp/Cv",
         false,
         "Calculated results:",
         true},
        {{32, kF, kText, 6390, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Ideal Cp/Cv",
         false,
         nullptr,
         true},
        {{44, kF, kText, 6391, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Calc Pout",
         false,
         nullptr,
         true},
        {{24, kF, kText, 6392, "%12.4f", EUI_POWER, kFloatEdit},
         "Theoretical power",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& compFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(compRows1());
    return fields;
}

const std::vector<gen::Row>& compRows2()
{
    static const std::vector<gen::Row> rows = {
        {{88, kF, kIndex, 6400, nullptr, 0, GenControl::Plain},
         "Cost estimation flag:",
         false,
         "For cost estimations:"},
        {{48, kF, kIndex, 6401, nullptr, 0, GenControl::Plain}, "Compressor type:"},
        {{52, kF, kIndex, 6402, nullptr, 0, GenControl::Plain}, "Motor type:"},
        {{56, kF, kIndex, 6403, nullptr, 0, GenControl::Plain}, "Motor RPM:"},
        {{60, kF, kIndex, 6404, nullptr, 0, GenControl::Plain}, "Driver type:"},
        {{64, kF, kText, 6405, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor:"},
        {{68, kF, kText, 6406, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic compressor     $",
         false,
         "Calculated cost:",
         true},
        {{72, kF, kText, 6407, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic motor cost     $",
         false,
         nullptr,
         true},
        {{76, kF, kText, 6408, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Basic driver cost    $",
         false,
         nullptr,
         true},
        {{80, kF, kText, 6409, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total purchase cost  $",
         false,
         nullptr,
         true},
        {{84, kF, kText, 6410, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& compFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(compRows2());
    return fields;
}

} // namespace

bool InstallGenCOMP()
{
    {
        auto t = gen::page(638, "Page 1", 342, 234);
        gen::layoutRows(t, compRows1(), 6, 15);
        AddGenTemplate(t,
                       {
                           {6380,
                            {"0 Specify output pressure and efficiency",
                             "1 Specify actual work and efficiency",
                             "2 Specify Pout/Pin and efficiency", "3 Specify Pout and actual work",
                             "4 Specify Pout, actual work and efficiency (Autocalc)",
                             "5 Specify performance curves"}},
                           {6381,
                            {"1 Adiabatic Compression", "2 Polytropic Compression",
                             "3 Polytropic with ideal Cp/Cv"}},
                           {6388, {"Inlet conditions", "Average inlet/outlet"}},
                       });
    }
    {
        auto t = gen::page(640, "Page 2", 342, 234);
        gen::layoutRows(t, compRows2(), 6, 13);
        AddGenTemplate(
            t,
            {
                {6400, {"Off", "On"}},
                {6401, {"Centrifugal compressor", "Reciprocating compressor", "Screw compressor"}},
                {6402, {"Open drip-proof", "Totally enclosed, fan cooled", "Explosion proof"}},
                {6403, {"3600 RPM", "1800 RPM", "1200 RPM"}},
                {6404,
                 {"Belt drive coupling", "Chain drive coupling", "Variable speed drive coupling"}},
            });
    }
    return BindGenDialog("DoCOMPDlg", DoCOMPDlg);
}

COMPPage1::COMPPage1()
    : GenPage(638, compFields1().data(), compFields1().size())
{}

COMPPage2::COMPPage2()
    : GenPage(640, compFields2().data(), compFields2().size())
{}

COMPSheet::COMPSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Compressor (COMP) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

COMPSheet::~COMPSheet() = default;

} // namespace vq4

int DoCOMPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::COMPSheet>(record, unitId, accessMode);
}

int DoCOMPTest()
{
    return vq4::RunGenTest(DoCOMPDlg, vq4::CompRecordSize);
}
