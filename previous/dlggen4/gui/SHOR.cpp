// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SHOR sheet: its page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/SHOR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ShorRecordSize = 80;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& shorPage1Rows()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, GenTransfer::IndexPlus1, 10700, nullptr, 0, GenControl::Plain}, "Select mode:"},
        {{20, kF, GenTransfer::Index, 10701, nullptr, 0, GenControl::Plain},
         "Select condenser type:"},
        {{52, kF, kText, 10702, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Colm pressure"},
        {{76, kF, kText, 10703, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Colm pressure drop"},
        {{4, kF, GenTransfer::Index, 10704, nullptr, 0, GenControl::Components},
         "Light key component"},
        {{8, kF, kText, 10705, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Light key split",
         false,
         "(for mode=2 or 3)"},
        {{12, kF, GenTransfer::Index, 10706, nullptr, 0, GenControl::Components},
         "Heavy key component"},
        {{16, kF, kText, 10707, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Heavy key split"},
        {{32, kF, kText, 10708, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Number of stages",
         false,
         "(for mode=1, only)"},
        {{28, kF, kText, 10709, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Reflux ratio"},
        {{24, kF, kText, 10710, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "R/Rmin",
         false,
         "(for mode=2 or 3)"},
        {{64, kF, kText, 10711, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Number of points",
         false,
         "CASE STUDY:"},
        {{68, kF, kText, 10712, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Lower bound R/Rmin"},
        {{72, kF, kText, 10713, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Upper bound R/Rmin"},
    };
    return rows;
}

const std::vector<GenField>& shorPage1Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(shorPage1Rows());
    return fields;
}

const std::vector<gen::Row>& shorPage2Rows()
{
    static const std::vector<gen::Row> rows = {
        {{36, kF, kText, 10720, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Number of stages, minimum",
         false,
         "CALCULATED RESULTS:",
         true},
        {{40, kF, kText, 10721, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Feed stage",
         false,
         nullptr,
         true},
        {{44, kF, kText, 10722, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Condenser duty",
         false,
         nullptr,
         true},
        {{48, kF, kText, 10723, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Reboiler duty",
         false,
         nullptr,
         true},
        {{56, kF, kText, 10724, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Reflux ratio, minimum",
         false,
         nullptr,
         true},
        {{60, kF, kText, 10725, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Reflux ratio, calculated",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& shorPage2Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(shorPage2Rows());
    return fields;
}

} // namespace

bool InstallGenSHOR()
{
    auto p1 = gen::page(1070, "Page 1", 300, 100);
    gen::layoutRows(p1, shorPage1Rows(), 6, 9);
    AddGenTemplate(p1, {{10700,
                         {"1 Rating; Fenske-Underwood-Gilliland (FUG)",
                          "2 Design; FUG with Fenske feed tray location",
                          "3 Design; FUG with Kirkbride feed tray location"}},
                        {10701, {"0 Total", "1 Partial"}}});
    auto p2 = gen::page(1072, "Page 2", 300, 100);
    gen::layoutRows(p2, shorPage2Rows(), 6, 10);
    AddGenTemplate(p2);
    return BindGenDialog("DoSHORDlg", DoSHORDlg);
}

SHORPage1::SHORPage1()
    : GenPage(1070, shorPage1Fields().data(), shorPage1Fields().size())
{}

SHORPage2::SHORPage2()
    : GenPage(1072, shorPage2Fields().data(), shorPage2Fields().size())
{}

SHORSheet::SHORSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" SHORTCUT DISTILLATION (SHOR) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

SHORSheet::~SHORSheet() = default;

} // namespace vq4

int DoSHORDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::SHORSheet>(record, unitId, accessMode);
}

int DoSHORTest()
{
    return vq4::RunGenTest(DoSHORDlg, vq4::ShorRecordSize);
}
