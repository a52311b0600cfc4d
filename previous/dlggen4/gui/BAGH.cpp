// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BAGH dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/BAGH.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned BaghRecordSize = 176;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& baghRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 5240, nullptr, 0, GenControl::Plain}, "Select calculation mode:"},
        {{4, kF, kText, 5241, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Cloth resist. factor"},
        {{8, kF, kText, 5242, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Dust resist. factor"},
        {{12, kF, kText, 5243, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Number of cells",
         false,
         nullptr,
         false,
         "(For mode = 0 or 1)"},
        {{52, kF, kText, 5244, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Time, minutes",
         false,
         nullptr,
         false,
         "(For mode = 0 or 2)"},
        {{16, kF, kText, 5245, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Max. pressure drop",
         false,
         nullptr,
         false,
         "(For mode = 1 or 2)"},
        {{32, kF, kText, 5246, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Cells cleaned",
         false,
         nullptr,
         false,
         "(default=1)"},
        {{36, kF, kText, 5247, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Number of bags/cell",
         false,
         nullptr,
         false,
         "(default=78)"},
        {{40, kF, kText, 5248, "%12.4f", EUI_LENGTH, kFloatEdit},
         "Bag diameter",
         false,
         nullptr,
         false,
         "(default=0.5ft)"},
        {{44, kF, kText, 5249, "%12.4f", EUI_AREA, kFloatEdit},
         "Filter area/bag",
         false,
         nullptr,
         false,
         "(default=16ft2)"},
        {{68, kF, kText, 5250, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Efficiency",
         false,
         "CALCULATED RESULTS:",
         true},
        {{72, kF, kText, 5251, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         true},
        {{76, kF, kText, 5252, "%12.4f", EUI_AREA, kFloatEdit},
         "Floor space",
         false,
         nullptr,
         true},
        {{80, kF, kText, 5253, "%12.4f", EUI_VELOCITY, kFloatEdit},
         "Gas velocity",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& baghFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(baghRows1());
    return fields;
}

const std::vector<gen::Row>& baghRows2()
{
    static const std::vector<gen::Row> rows = {
        {{96, kF, kText, 5260, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Psize 1",
         false,
         "PERFORMANCE TABLE  Psize, microns:"},
        {{100, kF, kText, 5261, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 2"},
        {{104, kF, kText, 5262, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 3"},
        {{108, kF, kText, 5263, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 4"},
        {{112, kF, kText, 5264, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 5"},
        {{116, kF, kText, 5265, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 6"},
        {{120, kF, kText, 5266, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 7"},
        {{124, kF, kText, 5267, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 8"},
        {{128, kF, kText, 5268, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 9"},
        {{132, kF, kText, 5269, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Psize 10"},
        {{136, kF, kText, 5270, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Efficiency 1",
         false,
         "Efficiency:"},
        {{140, kF, kText, 5271, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 2"},
        {{144, kF, kText, 5272, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 3"},
        {{148, kF, kText, 5273, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 4"},
        {{152, kF, kText, 5274, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 5"},
        {{156, kF, kText, 5275, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 6"},
        {{160, kF, kText, 5276, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 7"},
        {{164, kF, kText, 5277, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 8"},
        {{168, kF, kText, 5278, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 9"},
        {{172, kF, kText, 5279, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Efficiency 10"},
    };
    return rows;
}

const std::vector<GenField>& baghFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(baghRows2());
    return fields;
}

} // namespace

bool InstallGenBAGH()
{
    {
        auto t = gen::page(524, "Page 1", 342, 234);
        gen::layoutRows(t, baghRows1(), 6, 16);
        AddGenTemplate(t, {
                              {5240,
                               {"0 Specify cells, time; calculate pdrop",
                                "1 Specify cells, pdrop; calculate time",
                                "2 Specify time, pdrop; calculate cells"}},
                          });
    }
    {
        auto t = gen::page(526, "Page 2", 342, 234);
        gen::layoutRows(t, baghRows2(), 6, 11);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoBAGHDlg", DoBAGHDlg);
}

BAGHPage1::BAGHPage1()
    : GenPage(524, baghFields1().data(), baghFields1().size())
{}

BAGHPage2::BAGHPage2()
    : GenPage(526, baghFields2().data(), baghFields2().size())
{}

BAGHSheet::BAGHSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" BAGHOUSE FILTER (BAGH) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

BAGHSheet::~BAGHSheet() = default;

} // namespace vq4

int DoBAGHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::BAGHSheet>(record, unitId, accessMode);
}

int DoBAGHTest()
{
    return vq4::RunGenTest(DoBAGHDlg, vq4::BaghRecordSize);
}
