// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CRSH dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/CRSH.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CrshRecordSize = 56;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& crshRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6680, nullptr, 0, GenControl::Plain}, "Select Type:"},
        {{4, kF, kText, 6681, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "Opening side setting",
         true,
         nullptr,
         false,
         "(for type=0, only)"},
        {{8, kF, kText, 6682, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "Close side setting",
         true,
         nullptr,
         false,
         "(for type=1, only)"},
        {{12, kF, kText, 6683, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "Rolls gap",
         true,
         nullptr,
         false,
         "(for type=2, only)"},
        {{24, kF, kText, 6684, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "D80",
         true,
         nullptr,
         false,
         "(for type=3, only)"},
        {{28, kF, kText, 6685, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Exponent",
         true,
         nullptr,
         false,
         "(for type=3, only)"},
        {{16, kF, kText, 6686, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Bond work index", true},
        {{20, kF, kText, 6687, "%12.4f", EUI_POWER, kFloatEdit},
         "Calculated power",
         false,
         " ",
         true},
        {{32, kF, kText, 6688, "%12.1f", EUI_MASS_RATE, kFloatEdit},
         "Solid mass flow",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& crshFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(crshRows1());
    return fields;
}

const std::vector<gen::Row>& crshRows2()
{
    static const std::vector<gen::Row> rows = {
        {{36, kF, kIndex, 6690, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{40, kF, kText, 6692, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{44, kF, kIndex, 6691, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{48, kF, kText, 6693, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost:",
         true},
        {{52, kF, kText, 6694, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& crshFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(crshRows2());
    return fields;
}

} // namespace

bool InstallGenCRSH()
{
    {
        auto t = gen::page(668, "Page 1", 300, 100);
        gen::layoutRows(t, crshRows1(), 6, 12);
        AddGenTemplate(
            t, {
                   {6680,
                    {"0 Jaw and primary-gyratory crusher", "1 Reduction-gyratory and cone crusher",
                     "2 Roller crusher", "3 User-specified D80 aperture & exponent"}},
               });
    }
    {
        auto t = gen::page(669, "Page 2", 300, 100);
        gen::layoutRows(t, crshRows2(), 6, 12);
        AddGenTemplate(t, {
                              {6690, {"Off", "On"}},
                              {6691,
                               {"Cone crusher", "Gyratory crusher", "Jaw crusher", "Hammer mill",
                                "Ball mill", "Pulverizer"}},
                          });
    }
    return BindGenDialog("DoCRSHDlg", DoCRSHDlg);
}

CRSHPage1::CRSHPage1()
    : GenPage(668, crshFields1().data(), crshFields1().size())
{}

CRSHPage2::CRSHPage2()
    : GenPage(669, crshFields2().data(), crshFields2().size())
{}

CRSHSheet::CRSHSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" Crusher (CRSH) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

CRSHSheet::~CRSHSheet() = default;

} // namespace vq4

int DoCRSHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::CRSHSheet>(record, unitId, accessMode);
}

int DoCRSHTest()
{
    return vq4::RunGenTest(DoCRSHDlg, vq4::CrshRecordSize);
}
