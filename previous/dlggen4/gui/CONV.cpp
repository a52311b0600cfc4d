// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The CONV dialog: its template, the record's fields, the update of "Sequential Secant" and the
/// entries.
#include "previous/dlggen4/gui/CONV.h"

#include "basekit/SysSettings.h"
#include "previous/dlggen4/gui/GenInstalls.h"

#include <QWidget>

namespace vq4 {
namespace {

constexpr unsigned ConvRecordSize = 72;
constexpr int ConvSequentialSecant = 6614;

GenField convRange(unsigned offset, int id, double low, double high)
{
    GenField f {offset, GenStore::Float, GenTransfer::Text, id, "%12.4e", 0, GenControl::FRange};
    f.low = low;
    f.high = high;
    return f;
}

const std::vector<gen::Row>& convRows()
{
    using gen::kF;
    using gen::kText;
    static const std::vector<gen::Row> rows = [] {
        GenField iterations = convRange(0, 6610, 0, 90000);
        iterations.format = "%4.0f";
        GenField speedUp = convRange(8, 6615, 0, 10000);
        speedUp.format = "%4.0f";
        std::vector<gen::Row> r = {
            {iterations, "Max recycle iterations", true},
            {{4, kF, gen::kIndex, 6611},
             "Recycle convergence method",
             false,
             nullptr,
             false,
             nullptr,
             "Direct substitution|Wegstein|Dominant Eigenvalue <DEM>|Sequential Secant"},
            {speedUp, "Speed up frequency"},
            {convRange(12, 6616, 1e-15, 1), "Flow rate", false, "Recycle convergence tolerances:"},
            {convRange(16, 6617, 1e-15, 1), "Temperature"},
            {convRange(20, 6618, 1e-15, 1), "Pressure"},
            {convRange(24, 6619, 1e-15, 1), "Vapor fraction"},
            {convRange(28, 6620, 1e-15, 1), "Enthalpy"},
            {{68, kF, gen::kIndex, 6621}, "Steady State/Dynamics"},
            {{32, kF, kText, 6622, "%12.4e", 0, gen::kFloatEdit},
             "Wegstein lower bound",
             false,
             "For Wegstein method only:"},
            {{36, kF, kText, 6623, "%12.4e", 0, gen::kFloatEdit}, "Wegstein upper bound"},
            {convRange(40, 6624, 0.001, 10), "DEM damping factor", false, "For DEM method only:"},
            {convRange(44, 6625, 0.001, 1), "Flash damping factor", false, "Flash calculations: "},
            {convRange(48, 6626, 1e-10, 0.1), "Flash tolerance", true},
            {{64, kF, gen::kIndex, 6627}, "Flash algorithm:"},
            {{52, kF, gen::kIndex, 6628}, "Calculation sequence:"},
            {{56, kF, gen::kCheck, 6629}, "Trace flag     ?"},
            {{60, kF, gen::kCheck, 6630}, "Record history ?"},
        };
        return r;
    }();
    return rows;
}

const std::vector<GenField>& convFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(convRows());
    return fields;
}

} // namespace

bool InstallGenCONV()
{
    auto t = gen::dialog(661, " Convergence Parameters ", 300, 200);
    gen::layoutRows(t, convRows(), 24, 14);
    gen::buttonsLast(t);
    AddGenTemplate(t, {
                          {6621, {"Steady state", "Dynamics"}},
                          {6627, {"Normal", "Electrolyte"}},
                          {6628, {"Sequential", "AutoCalc"}},
                      });
    return BindGenDialog("DoCONVDlg", DoCONVDlg);
}

CONVDlg::CONVDlg(int unitId, unsigned accessMode)
    : GenDlg(661, accessMode, unitId, convFields().data(), convFields().size())
{}

CONVDlg::~CONVDlg() = default;

bool CONVDlg::OnInitDialog()
{
    const bool result = GenDlg::OnInitDialog();
    AllowOnUpdateCommands(true);
    OnUpdateSequentialSecant();
    return result;
}

void CONVDlg::OnUpdateSequentialSecant()
{
    // Only the enabled state changes: a record whose method is the secant keeps it checked.
    if (QWidget* button = item(ConvSequentialSecant))
        button->setEnabled(UseRellCalcSequence() == 0);
}

} // namespace vq4

int DoCONVDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::CONVDlg>(record, unitId, accessMode);
}

int DoCONVTest()
{
    return vq4::RunGenTest(DoCONVDlg, vq4::ConvRecordSize);
}
