// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DEPR dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/DEPR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned DeprRecordSize = 120;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

gen::Row deprPlain(unsigned at,
                   int id,
                   const char* label,
                   const char* format,
                   int quantity = EUI_NO_UNITS,
                   const char* heading = nullptr)
{
    return {{at, kF, kText, id, format, quantity, kFloatEdit}, label, false, heading};
}

gen::Row deprPressure(unsigned at, int id, const char* label, const char* heading = nullptr)
{
    return {
        {at, kF, kText, id, "%10.3f", EUI_PRESSURE, GenControl::Pressure}, label, false, heading};
}

const std::vector<gen::Row>& deprRows()
{
    static const std::vector<gen::Row> rows = {
        deprPlain(0, 6870, "Vessel Volume", "%10.3f", EUI_LIQ_VOL),
        deprPlain(4, 6871, "Charge", "%10.3f"),
        {{8, kF, gen::kIndex, 6872}, "Charge Unit     "},
        deprPressure(20, 6873, "Final pressure", "Termination Conditions"),
        deprPlain(24, 6874, "Final time (hr)", "%10.4f"),
        deprPressure(28, 6875, "Relief pressure"),
        deprPlain(92, 6876, "Vol. tolerance", "%10.5f", EUI_NO_UNITS, "Optional Convergence"),
        deprPlain(96, 6877, "Time step (hr)", "%10.6f"),
        {{104, kF, gen::kCheck, 6878}, "Print composition  ?"},
        deprPlain(36, 6879, "Valve Model", "%2.0f", EUI_NO_UNITS, "Valve Flow Characteristics"),
        deprPlain(40, 6880, "Valve constant", "%10.3f"),
        deprPressure(44, 6881, "Back pressure"),
        deprPlain(108, 6882, "Valve Area", "%10.5f", EUI_AREA),
        deprPlain(112, 6883, "Kd", "%10.5f"),
        deprPlain(116, 6884, "Kb", "%10.5f"),
        deprPlain(48, 6885, "Cv Control valve", "%10.5f"),
        deprPlain(52, 6886, "Cf Control valve", "%10.5f"),
        deprPlain(56, 6887, "Heat Model", "%2.0f", EUI_NO_UNITS, "Heat Input Model"),
        deprPlain(60, 6888, "Initial wet area", "%10.3f", EUI_AREA),
        deprPlain(64, 6889, "Data C1", "%10.5f"),
        deprPlain(68, 6890, "Data C2", "%10.5f"),
        deprPlain(72, 6891, "Data C3", "%10.5f"),
        deprPlain(76, 6892, "Data C4", "%10.5f"),
        deprPlain(80, 6893, "Data C5", "%10.5f"),
        deprPlain(84, 6894, "Q factor", "%10.5f"),
        deprPlain(88, 6895, "Area factor", "%10.5f"),
    };
    return rows;
}

const std::vector<GenField>& deprFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(deprRows());
    return fields;
}

} // namespace

bool InstallGenDEPR()
{
    auto t = gen::dialog(687, " Stream %u: Depressuring Unit ", 450, 240);
    gen::layoutRows(t, deprRows(), 6, 15);
    AddGenTemplate(t, {{6872, {"mole", "mass", "volume"}}});
    return BindGenDialog("DoDEPRDlg", DoDEPRDlg);
}

DEPRDlg::DEPRDlg(int id, unsigned accessMode)
    : GenDlg(687, accessMode, id, deprFields().data(), deprFields().size())
{}

} // namespace vq4

int DoDEPRDlg(void* record, int id, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::DEPRDlg>(record, id, accessMode);
}

int DoDEPRTest()
{
    return vq4::RunGenTest(DoDEPRDlg, vq4::DeprRecordSize);
}
