// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CYCL dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/CYCL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CyclRecordSize = 100;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;

const std::vector<gen::Row>& cyclRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndex, 6840, nullptr, 0, GenControl::Plain}, "Select mode:"},
        {{4, kF, kIndex, 6841, nullptr, 0, GenControl::Plain}, "Select method:"},
        {{8, kF, kIndex, 6842, nullptr, 0, GenControl::Plain}, "Select type:"},
        {{12, kF, kText, 6843, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Vane constant"},
        {{16, kF, kText, 6844, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Efficiency",
         true,
         "For mode=1, (design):"},
        {{20, kF, kText, 6845, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Max no. of cyclones"},
        {{24, kF, kText, 6846, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Allowable pres drop"},
        {{28, kF, kText, 6847, "%12.4f", EUI_LENGTH, kFloatEdit},
         "Cyclone diameter",
         true,
         "For mode=0, (simulation):"},
        {{32, kF, kText, 6848, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "No. of cyclones"},
        {{36, kF, kText, 6849, "%12.4f", EUI_LENGTH, kFloatEdit},
         "Inlet height",
         false,
         "Cyclone Dimensions:"},
        {{40, kF, kText, 6850, "%12.4f", EUI_LENGTH, kFloatEdit}, "Inlet width"},
        {{44, kF, kText, 6851, "%12.4f", EUI_LENGTH, kFloatEdit}, "Outlet length"},
        {{48, kF, kText, 6852, "%12.4f", EUI_LENGTH, kFloatEdit}, "Outlet diameter"},
        {{52, kF, kText, 6853, "%12.4f", EUI_LENGTH, kFloatEdit}, "Cylinder height"},
        {{56, kF, kText, 6854, "%12.4f", EUI_LENGTH, kFloatEdit}, "Overall length"},
        {{60, kF, kText, 6855, "%12.4f", EUI_LENGTH, kFloatEdit}, "Dust outlet dia."},
        {{64, kF, kText, 6856, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "No. of gas turns"},
        {{68, kF, kText, 6857, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Overall efficiency",
         false,
         "Calculated results:",
         true},
        {{72, kF, kText, 6858, "%12.4f", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& cyclFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(cyclRows1());
    return fields;
}

const std::vector<gen::Row>& cyclRows2()
{
    static const std::vector<gen::Row> rows = {
        {{76, kF, kText, 6865, "%12.4f", EUI_VAP_VOL_RATE, kFloatEdit},
         "Std gas flow",
         false,
         nullptr,
         true},
        {{80, kF, kIndex, 6860, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{84, kF, kText, 6862, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{88, kF, kIndex, 6861, nullptr, 0, GenControl::Plain}, "Cost model"},
        {{92, kF, kText, 6863, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Purchase cost  $",
         false,
         "Calculated cost:",
         true},
        {{96, kF, kText, 6864, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Installed cost $",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& cyclFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(cyclRows2());
    return fields;
}

} // namespace

bool InstallGenCYCL()
{
    {
        auto t = gen::page(684, "Page 1", 300, 100);
        gen::layoutRows(t, cyclRows1(), 6, 12);
        AddGenTemplate(
            t, {
                   {6840,
                    {"0 Simulation mode: calc Pdrop & efficiency",
                     "1 Design mode: calc cyclone dimensions"}},
                   {6841, {"0 Koch and Litch method", "1 Rosen, Rammler, Intelmann method"}},
                   {6842,
                    {"0 Default high efficiency", "1 Default medium efficiency",
                     "2 User specified dimensions"}},
               });
    }
    {
        auto t = gen::page(686, "Page 2", 300, 100);
        gen::layoutRows(t, cyclRows2(), 6, 12);
        AddGenTemplate(t, {
                              {6860, {"Off", "On"}},
                              {6861, {"Heavy duty", "Standard duty", "Multiclone"}},
                          });
    }
    return BindGenDialog("DoCYCLDlg", DoCYCLDlg);
}

CYCLPage1::CYCLPage1()
    : GenPage(684, cyclFields1().data(), cyclFields1().size())
{}

CYCLPage2::CYCLPage2()
    : GenPage(686, cyclFields2().data(), cyclFields2().size())
{}

CYCLSheet::CYCLSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" GAS CYCLONE (CYCL) ", unsigned(unitId), std::string(), accessMode)
{
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

CYCLSheet::~CYCLSheet() = default;

} // namespace vq4

int DoCYCLDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::CYCLSheet>(record, unitId, accessMode);
}

int DoCYCLTest()
{
    return vq4::RunGenTest(DoCYCLDlg, vq4::CyclRecordSize);
}
