// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CFUG dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/CFUG.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CfugRecordSize = 128;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& cfugRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6270, nullptr, 0, GenControl::Plain}, "Select calculation mode:"},
        {{80, kF, kText, 6271, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "Filter diameter",
         false,
         "FILTER CHARACTERISTICS:"},
        {{84, kF, kText, 6272, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Speed, RPM"},
        {{92, kF, kText, 6273, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Liquid radius ratio"},
        {{96, kF, kText, 6274, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Cake radius ratio"},
        {{88, kF, kText, 6275, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Height"},
        {{28, kF, kText, 6276, "%12.4f", EUI_INVERSE_LENGTH, kFloatEdit}, "Medium resistance"},
        {{32, kF, kText, 6277, "%12.4f", EUI_CAKE_RESISTANCE, kFloatEdit},
         "Specific resistance",
         false,
         "CAKE CHARACTERISTICS:"},
        {{36, kF, kText, 6278, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Compressibility"},
        {{40, kF, kText, 6279, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Moisture fraction"},
        {{24, kF, kText, 6280, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Solid loss frac."},
        {{44, kF, kText, 6281, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Particle size, micron",
         false,
         "OPTIONAL CAKE PROPERTIES:"},
        {{48, kF, kText, 6282, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Sphericity",
         false,
         nullptr,
         false,
         "(default=0.75)"},
        {{52, kF, kText, 6283, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Cake porosity",
         false,
         nullptr,
         false,
         "(default=0.45)"},
        {{56, kF, kText, 6284, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Shape constant",
         false,
         nullptr,
         false,
         "(default=4.167)"},
    };
    return rows;
}

const std::vector<GenField>& cfugFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(cfugRows1());
    return fields;
}

const std::vector<gen::Row>& cfugRows2()
{
    static const std::vector<gen::Row> rows = {
        {{104, kF, kIndex, 6290, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{112, kF, kIndex, 6291, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{116, kF, kIndex, 6292, nullptr, 0, GenControl::Plain}, "Material"},
        {{108, kF, kText, 6293, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{120, kF, kText, 6294, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost:",
         true},
        {{124, kF, kText, 6295, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
        {{100, kF, kText, 6296, "%12.4f", EUI_MASS_RATE, kFloatEdit},
         "Solid mass flow",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& cfugFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(cfugRows2());
    return fields;
}

} // namespace

bool InstallGenCFUG()
{
    {
        auto t = gen::page(627, "Page 1", 347, 234);
        gen::layoutRows(t, cfugRows1(), 6, 20);
        AddGenTemplate(t, {
                              {6270,
                               {"0 Specify diameter; calculate height",
                                "1 Specify diameter, height; calculate input rate",
                                "2 Simple material balance"}},
                          });
    }
    {
        auto t = gen::page(629, "Page 2", 347, 234);
        gen::layoutRows(t, cfugRows2(), 6, 12);
        AddGenTemplate(
            t, {
                   {6290, {"Off", "On"}},
                   {6291, {"Inorganic process", "Organic process"}},
                   {6292, {"Carbon steel", "Stainless 316", "Monel", "Nickel", "Hastelloy"}},
               });
    }
    return BindGenDialog("DoCFUGDlg", DoCFUGDlg);
}

CFUGPage1::CFUGPage1()
    : GenPage(627, cfugFields1().data(), cfugFields1().size())
{}

CFUGPage2::CFUGPage2()
    : GenPage(629, cfugFields2().data(), cfugFields2().size())
{}

CFUGSheet::CFUGSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" CENTRIFUGAL FILTRATION (CFUG) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

CFUGSheet::~CFUGSheet() = default;

} // namespace vq4

int DoCFUGDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::CFUGSheet>(record, unitId, accessMode);
}

int DoCFUGTest()
{
    return vq4::RunGenTest(DoCFUGDlg, vq4::CfugRecordSize);
}
