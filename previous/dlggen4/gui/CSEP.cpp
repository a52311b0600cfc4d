// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CSEP dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/CSEP.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CsepRecordSize = 376;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& csepRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 6756, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Pressure Out"},
        {{28, kF, kText, 6757, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Press Drop"},
        {{4, kF, kIndex, 6750, nullptr, 0, GenControl::Plain}, "Top Temperature Mode:"},
        {{8, kF, kText, 6751, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Top Temperature Specifi"
         "cation"},
        {{12, kF, kIndex, 6752, nullptr, 0, GenControl::Plain}, "Bottom Temperature Mode:"},
        {{16, kF, kText, 6753, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Bottom Temperature Specifi"
         "cation"},
        {{20, kF, kIndex, 6754, nullptr, 0, GenControl::Plain}, "Split Basis:"},
        {{24, kF, kIndex, 6755, nullptr, 0, GenControl::Plain}, "Split Destination:"},
        {{192, kF, kText, 6758, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Component No. 1",
         false,
         "Split Fractions or Mole Flowrates:"},
        {{196, kF, kText, 6759, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 2"},
        {{200, kF, kText, 6760, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 3"},
        {{204, kF, kText, 6761, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 4"},
        {{208, kF, kText, 6762, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 5"},
        {{212, kF, kText, 6763, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 6"},
        {{216, kF, kText, 6764, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 7"},
        {{220, kF, kText, 6765, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 8"},
        {{224, kF, kText, 6766, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 9"},
        {{228, kF, kText, 6767, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 10"},
    };
    return rows;
}

const std::vector<GenField>& csepFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(csepRows1());
    return fields;
}

const std::vector<gen::Row>& csepRows2()
{
    static const std::vector<gen::Row> rows = {
        {{232, kF, kText, 6770, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 11"},
        {{236, kF, kText, 6771, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 12"},
        {{240, kF, kText, 6772, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 13"},
        {{244, kF, kText, 6773, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 14"},
        {{248, kF, kText, 6774, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 15"},
        {{252, kF, kText, 6775, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 16"},
        {{256, kF, kText, 6776, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 17"},
        {{260, kF, kText, 6777, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 18"},
        {{264, kF, kText, 6778, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 19"},
        {{268, kF, kText, 6779, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 20"},
        {{272, kF, kText, 6780, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 21"},
        {{276, kF, kText, 6781, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 22"},
        {{280, kF, kText, 6782, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 23"},
        {{284, kF, kText, 6783, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 24"},
        {{288, kF, kText, 6784, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 25"},
        {{292, kF, kText, 6785, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 26"},
        {{296, kF, kText, 6786, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 27"},
        {{300, kF, kText, 6787, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 28"},
        {{304, kF, kText, 6788, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 29"},
        {{308, kF, kText, 6789, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 30"},
        {{312, kF, kText, 6790, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 31"},
        {{316, kF, kText, 6791, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 32"},
        {{320, kF, kText, 6792, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 33"},
        {{324, kF, kText, 6793, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 34"},
        {{328, kF, kText, 6794, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 35"},
        {{332, kF, kText, 6795, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 36"},
        {{336, kF, kText, 6796, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 37"},
        {{340, kF, kText, 6797, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 38"},
        {{344, kF, kText, 6798, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 39"},
        {{348, kF, kText, 6799, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 40"},
        {{352, kF, kText, 6800, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 41"},
        {{356, kF, kText, 6801, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 42"},
        {{360, kF, kText, 6802, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 43"},
        {{364, kF, kText, 6803, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 44"},
        {{368, kF, kText, 6804, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 45"},
        {{372, kF, kText, 6805, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Component No. 46"},
    };
    return rows;
}

const std::vector<GenField>& csepFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(csepRows2());
    return fields;
}

} // namespace

bool InstallGenCSEP()
{
    {
        auto t = gen::page(675, "Page 1", 300, 100);
        gen::layoutRows(t, csepRows1(), 6, 11);
        AddGenTemplate(t,
                       {
                           {6750,
                            {"0 Top product is to be at user specified temperature",
                             "1 Top product is to be at its bubble point temperature",
                             "2 Top product is to be at its dew point temperature",
                             "3 Top product is to be at user specified degrees of subcooling",
                             "4 Top product is to be at user specified degrees of superheat"}},
                           {6752,
                            {"0 Bottom product is to be at user specified temperature",
                             "1 Bottom product is to be at its bubble point temperature",
                             "2 Bottom product is to be at its dew point temperature",
                             "3 Bottom product is to be at user specified degrees of subcooling",
                             "4 Bottom product is to be at user specified degrees of superheat"}},
                           {6754,
                            {"0 The component separations is to be based on split fractions",
                             "1 The component separations is to be based on mole flow rates",
                             "2 Split solid calculated by electrolyte package to the bottom"}},
                           {6755,
                            {"0 Specified components go to the top (first) stream",
                             "1 Specified components go to the bottom (second) stream"}},
                       });
    }
    {
        auto t = gen::page(677, "Split Fractions or Mole FlowRates", 300, 100);
        gen::layoutRows(t, csepRows2(), 6, 18);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoCSEPDlg", DoCSEPDlg);
}

CSEPPage1::CSEPPage1()
    : GenPage(675, csepFields1().data(), csepFields1().size())
{}

CSEPPage2::CSEPPage2()
    : GenPage(677, csepFields2().data(), csepFields2().size())
{}

CSEPSheet::CSEPSheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Component Separator (CSEP)", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

CSEPSheet::~CSEPSheet() = default;

} // namespace vq4

int DoCSEPDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::CSEPSheet>(record, unitId, accessMode);
}

int DoCSEPTest()
{
    return vq4::RunGenTest(DoCSEPDlg, vq4::CsepRecordSize);
}
