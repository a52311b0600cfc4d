// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ENVL dialog: its template, the record's fields and the entries.
#include "previous/dlggen4/gui/ENVL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

constexpr unsigned EnvlRecordSize = 28;

const std::vector<gen::Row>& envlRows()
{
    constexpr GenControl T = GenControl::Temperature;
    constexpr GenControl P = GenControl::Pressure;
    constexpr GenControl F = GenControl::Float;
    static const std::vector<gen::Row> rows = {
        {{0, gen::kF, gen::kText, 7340, "%13.5f", EUI_TEMPERATURE, T},
         "Bubble point T",
         false,
         "Estimations (optional):"},
        {{4, gen::kF, gen::kText, 7341, "%13.5f", EUI_TEMPERATURE, T}, "Dew point T"},
        {{8, gen::kF, gen::kText, 7342, "%13.5f", 0, F},
         "Vapor fraction",
         false,
         "Vapor fractions (optional):"},
        {{12, gen::kF, gen::kText, 7343, "%13.5f", 0, F}, "Vapor fraction"},
        {{16, gen::kF, gen::kText, 7344, "%13.5f", 0, F}, "Vapor fraction"},
        {{20, gen::kF, gen::kText, 7345, "%13.5f", 0, F}, "Vapor fraction"},
        {{24, gen::kF, gen::kText, 7346, "%13.5f", EUI_PRESSURE, P}, "Starting press"},
    };
    return rows;
}

const std::vector<GenField>& envlFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(envlRows());
    return fields;
}

} // namespace

bool InstallGenENVL()
{
    auto t = gen::dialog(734, "Phase Envelope Options", 230, 150);
    gen::layoutRows(t, envlRows(), 26, 9);
    AddGenTemplate(t);
    return BindGenDialog("DoENVLDlg", DoENVLDlg);
}

ENVLDlg::ENVLDlg(int unitId, unsigned accessMode)
    : GenDlg(734, accessMode, unitId, envlFields().data(), envlFields().size())
{}

} // namespace vq4

int DoENVLDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::ENVLDlg>(record, unitId, accessMode);
}

int DoENVLTest()
{
    return vq4::RunGenTest(DoENVLDlg, vq4::EnvlRecordSize);
}
