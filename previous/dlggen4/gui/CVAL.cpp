// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CVAL dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/CVAL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned CvalRecordSize = 112;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

gen::Row cvalPlain(unsigned at,
                   int id,
                   const char* label,
                   const char* format = "%12.4f",
                   int quantity = EUI_NO_UNITS,
                   const char* heading = nullptr,
                   bool readOnly = false)
{
    gen::Row r {{at, kF, kText, id, format, quantity, kFloatEdit}, label, false, heading};
    r.readOnly = readOnly;
    return r;
}

const std::vector<gen::Row>& cvalRows()
{
    static const std::vector<gen::Row> rows = {
        cvalPlain(0, 6810, "Valve flow coefficient"),
        cvalPlain(4, 6811, "Rangeability"),
        {{12, kF, kText, 6814, "%12.4f", EUI_NO_UNITS, GenControl::PosFloat},
         "Critical flow factor"},
        {{16, kF, kText, 6815, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Downstream pressure"},
        {{20, kF, kText, 6816, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Supply pressure"},
        cvalPlain(32, 6817, "Controller ID", "%4.0f"),
        cvalPlain(36, 6818, "Valve position %"),
        cvalPlain(40, 6819, "Valve time constant"),
        cvalPlain(44, 6820, "Valve Av"),
        cvalPlain(48, 6821, "Valve Bv"),
        cvalPlain(24, 6822, "Calc. flow rate", "%12.4f", EUI_MASS_RATE,
                  "Calculated results:", true),
        cvalPlain(52, 6823, "Controller output", "%12.4f", EUI_NO_UNITS, nullptr, true),
        cvalPlain(56, 6824, "Steady state position", "%12.4f", EUI_NO_UNITS, nullptr, true),
        cvalPlain(60, 6825, "Controller output SS", "%12.4f", EUI_NO_UNITS, nullptr, true),
        cvalPlain(84, 6826, "Destination ID", "%4.0f", EUI_NO_UNITS,
                  "If downstream P not specified"),
        cvalPlain(88, 6827, "Var. No.", "%4.0f"),
        cvalPlain(96, 6830, "Static head", "%12.4f", EUI_LENGTH),
        cvalPlain(104, 6831, "Equip.  ID", "%4.0f", EUI_NO_UNITS,
                  "Optional mass flowrate transfer:"),
        cvalPlain(108, 6832, "Equip. var. no", "%4.0f"),
    };
    return rows;
}

const std::vector<GenField>& cvalFields()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f = gen::fieldsOf(cvalRows());
        f.push_back({8, kF, gen::kIndex, 6812});
        f.push_back({92, kF, gen::kIndex, 6828});
        return f;
    }();
    return fields;
}

} // namespace

bool InstallGenCVAL()
{
    auto t = gen::dialog(681, " Control Valve ", 450, 240);
    gen::layoutRows(t, cvalRows(), 6, 13);
    t.controls.push_back(gen::group(6, 196, 160, 34, "Valve type  "));
    t.controls.push_back(gen::radio(6812, 14, 206, 140, "Equal percentage valve", true));
    t.controls.push_back(gen::radio(6813, 14, 217, 140, "Linear valve", false));
    t.controls.push_back(gen::group(226, 196, 160, 34, "Phase option"));
    t.controls.push_back(gen::radio(6828, 234, 206, 140, "Vapor or two phase flow", true));
    t.controls.push_back(gen::radio(6829, 234, 217, 140, "Non-flash liquid", false));
    AddGenTemplate(t);
    return BindGenDialog("DoCVALDlg", DoCVALDlg);
}

CVALDlg::CVALDlg(int id, unsigned accessMode)
    : GenDlg(681, accessMode, id, cvalFields().data(), cvalFields().size())
{}

} // namespace vq4

int DoCVALDlg(void* record, int id, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CVALDlg>(record, id, accessMode);
}

int DoCVALTest()
{
    return vq4::RunGenTest(DoCVALDlg, vq4::CvalRecordSize);
}
