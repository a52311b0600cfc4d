// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The EXCH dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/EXCH.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned ExchRecordSize = 8;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

const std::vector<gen::Row>& exchRows1()
{
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 7490, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Exchanger location",
         false,
         "Heat duty can be specified if known, or calculated if 0 is entered."},
        {{4, kF, kText, 7491, "%12.4e", EUI_HEAT_RATE, kFloatEdit}, "Heat duty"},
    };
    return rows;
}

const std::vector<GenField>& exchFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(exchRows1());
    return fields;
}

} // namespace

bool InstallGenEXCH()
{
    {
        auto t = gen::dialog(749, " Exchanger %u ", 300, 100);
        gen::layoutRows(t, exchRows1(), 26, 4);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoEXCHDlg", DoEXCHDlg);
}

EXCHDlg::EXCHDlg(int unitId, unsigned accessMode)
    : GenDlg(749, accessMode, unitId, exchFields1().data(), exchFields1().size())
{}

} // namespace vq4

int DoEXCHDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::EXCHDlg>(record, unitId, accessMode);
}

int DoEXCHTest()
{
    return vq4::RunGenTest(DoEXCHDlg, vq4::ExchRecordSize);
}
