// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's general information dialog.
#include "previous/reactorkettle4/gui/BatchGenInfoDlg.h"

#include "editkit/gui/NkEdit.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/reactorkettle4/gui/BatchInputMenu.h"

#include <QComboBox>
#include <QLineEdit>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned GenEditStyle = CsBorder | CsTabStop | CsAutoHScroll;

const ResourceModule& genInfoResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_geninfo");
        DialogTemplate d;
        d.id = BatchGenInfoDlg::TemplateId;
        d.caption = " Batch Reactor General Information ";
        d.cx = 330;
        d.cy = 330;
        auto edit = [&](int id, int y, const char* label, int unitLabel) {
            appendControl(d, 65535, Ctl::Static, 8, y + 2, 140, 8, CsNone, label);
            appendControl(d, id, Ctl::Edit, 150, y, 70, 12, GenEditStyle, "");
            if (unitLabel != 0)
                appendControl(d, unitLabel, Ctl::Static, 224, y + 2, 60, 8, CsNone, "");
        };
        edit(BatchGenInfoDlg::IdReactions, 6, "No. of reactions", 0);
        edit(BatchGenInfoDlg::IdVolume, 20, "Reactor volume", 42023);
        edit(BatchGenInfoDlg::IdTimeStep, 34, "Integration time step", 42055);
        edit(BatchGenInfoDlg::IdTolerance, 48, "Iteration tolerance", 0);
        appendControl(d, 65535, Ctl::Static, 8, 64, 140, 8, CsNone,
                      "Reaction mixture phase option");
        appendControl(d, BatchGenInfoDlg::IdPhase, Ctl::ComboBox, 150, 62, 170, 60, CsTabStop, "");
        appendControl(d, 65535, Ctl::Static, 8, 80, 140, 8, CsNone, "Dynamic plot option");
        appendControl(d, BatchGenInfoDlg::IdPlotOption, Ctl::ComboBox, 150, 78, 170, 60, CsTabStop,
                      "");
        appendControl(d, 65535, Ctl::GroupBox, 4, 94, 322, 80, CsNone, " Specify thermal mode ");
        const char* const modes[6] = {"1 Isothermal <specify temp> ------------>",
                                      "2 Adiabatic <no heat exchange>",
                                      "3 Specify heat duty ------------------------->",
                                      "4 Spec time/temp. profile",
                                      "5 Specify control systems",
                                      "6 Specify time/heat duty profile"};
        for (int i = 0; i < 6; ++i)
            appendControl(d, BatchGenInfoDlg::IdFirstMode + i, Ctl::Radio, 10, 104 + 11 * i, 170,
                          10, CsTabStop | (i == 0 ? CsGroup : CsNone), modes[i]);
        appendControl(d, BatchGenInfoDlg::IdIsoTemp, Ctl::Edit, 190, 104, 60, 12, GenEditStyle, "");
        appendControl(d, 42019, Ctl::Static, 254, 106, 60, 8, CsNone, "");
        appendControl(d, BatchGenInfoDlg::IdHeatDuty, Ctl::Edit, 190, 126, 60, 12, GenEditStyle,
                      "");
        appendControl(d, 42033, Ctl::Static, 254, 128, 60, 8, CsNone, "");
        appendControl(d, 65535, Ctl::GroupBox, 4, 176, 322, 24, CsNone,
                      " Pick heat capacity coeff for reaction heat calculations: ");
        appendControl(d, BatchGenInfoDlg::IdFirstCp, Ctl::Radio, 10, 186, 120, 10,
                      CsTabStop | CsGroup, "Liquid Cp coefficients");
        appendControl(d, BatchGenInfoDlg::IdFirstCp + 1, Ctl::Radio, 160, 186, 120, 10, CsTabStop,
                      "Ideal gas Cp coefficients");
        edit(BatchGenInfoDlg::IdMaxPressure, 204, "Max safe pressure", 42021);
        edit(BatchGenInfoDlg::IdInitPressure, 218, "Initial pressure", 42021);
        appendControl(d, BatchGenInfoDlg::IdCalcPressure, Ctl::CheckBox, 8, 232, 300, 10, CsTabStop,
                      "Calculate reactor pressure?  If not, please give a fixed pressure:");
        edit(BatchGenInfoDlg::IdPressure, 244, "Fixed pressure", 42021);
        appendControl(d, 65535, Ctl::GroupBox, 4, 258, 322, 50, CsNone, " Calculated results ");
        edit(BatchGenInfoDlg::IdCurTemp, 266, "Reactor temperature", 42019);
        edit(BatchGenInfoDlg::IdCurPressure, 280, "Reactor pressure", 42021);
        edit(BatchGenInfoDlg::IdWallTemp, 294, "Wall temperature", 42019);
        edit(BatchGenInfoDlg::IdConductedHeat, 266 - 100, "Conducted heat", 42031);
        d.controls.back().x = 290;
        edit(BatchGenInfoDlg::IdReactionHeat, 266 - 86, "Heat of reactions", 42031);
        d.controls.back().x = 290;
        // The two heats sit beside the results in the frame.
        for (DialogControl& c : d.controls) {
            if (c.id == BatchGenInfoDlg::IdConductedHeat || c.id == BatchGenInfoDlg::IdReactionHeat)
                c.y += 100;
        }
        appendControl(d, 998, Ctl::DefButton, 90, 312, 50, 14, CsTabStop, "&OK");
        appendControl(d, 999, Ctl::Button, 190, 312, 50, 14, CsTabStop, "&Cancel");
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

BatchGenInfoDlg::BatchGenInfoDlg(unsigned userID, const std::string& label)
    : UnitOpDlg(userID, label, TemplateId, &genInfoResources())
{}

void BatchGenInfoDlg::modeFlags(int mode)
{
    m_IsoTempOn = mode == 0 ? 1 : 0;
    m_HeatDutyOn = mode == 2 ? 1 : 0;
}

void BatchGenInfoDlg::pressureFlags(bool calculate)
{
    m_PressureOn = calculate ? 0 : 1;
    m_InitPressureOn = calculate ? 1 : 0;
}

void BatchGenInfoDlg::applyFlags()
{
    const std::pair<int, int> enables[4] = {{IdIsoTemp, m_IsoTempOn},
                                            {IdHeatDuty, m_HeatDutyOn},
                                            {IdPressure, m_PressureOn},
                                            {IdInitPressure, m_InitPressureOn}};
    for (const auto& [id, on] : enables)
        BatchEnableControl(item(id), on != 0);
}

bool BatchGenInfoDlg::OnInitDialog()
{
    (new NkIntEdit)->SubclassDlgItem(IdReactions, this);
    (new NkPosFloatEdit(22))->SubclassDlgItem(IdVolume, this);
    (new NkPosFloatEdit(0))->SubclassDlgItem(IdTimeStep, this);
    (new NkPosFloatEdit(0))->SubclassDlgItem(IdTolerance, this);
    (new NkTemperatureEdit)->SubclassDlgItem(IdIsoTemp, this);
    (new NkFloatEdit(32))->SubclassDlgItem(IdHeatDuty, this);
    (new NkPressureEdit)->SubclassDlgItem(IdMaxPressure, this);
    (new NkFloatEdit(0))->SubclassDlgItem(IdInitPressure, this);
    (new NkPressureEdit)->SubclassDlgItem(IdPressure, this);
    (new NkTemperatureEdit)->SubclassDlgItem(IdCurTemp, this);
    (new NkPressureEdit)->SubclassDlgItem(IdCurPressure, this);
    (new NkTemperatureEdit)->SubclassDlgItem(IdWallTemp, this);
    (new NkFloatEdit(30))->SubclassDlgItem(IdConductedHeat, this);
    (new NkFloatEdit(30))->SubclassDlgItem(IdReactionHeat, this);
    if (auto* c = itemAs<QComboBox>(IdPhase))
        c->addItems({"Liquid phase only", "VL two phase, liquid phase reaction"});
    if (auto* c = itemAs<QComboBox>(IdPlotOption))
        c->addItems({"Turn on dynamic plot", "Turn off dynamic plot"});
    modeFlags(m_ThermalMode);
    if (m_CalcPressure)
        m_Pressure.clear();
    pressureFlags(m_CalcPressure != 0);
    AllowOnUpdateCommands(true);
    const bool ok = UnitOpDlg::OnInitDialog();
    applyFlags();
    return ok;
}

void BatchGenInfoDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    UnitOpDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdReactions, m_Reactions);
    DDX_NkEditText(dx, IdVolume, m_Volume);
    DDX_NkEditText(dx, IdTimeStep, m_TimeStep);
    DDX_NkEditText(dx, IdTolerance, m_Tolerance);
    DDX_CBIndex(dx, IdPhase, m_Phase);
    DDX_CBIndex(dx, IdPlotOption, m_PlotOption);
    tav::res::DDX_Radio(dx, IdFirstMode, m_ThermalMode);
    DDX_NkEditText(dx, IdIsoTemp, m_IsoTemp);
    tav::res::DDX_Text(dx, IdHeatDuty, m_HeatDuty);
    tav::res::DDX_Radio(dx, IdFirstCp, m_CpChoice);
    DDX_NkEditText(dx, IdMaxPressure, m_MaxPressure);
    tav::res::DDX_Text(dx, IdInitPressure, m_InitPressure);
    DDX_NkEditText(dx, IdPressure, m_Pressure);
    tav::res::DDX_Check(dx, IdCalcPressure, m_CalcPressure);
    DDX_NkEditText(dx, IdCurTemp, m_CurTemp);
    DDX_NkEditText(dx, IdCurPressure, m_CurPressure);
    DDX_NkEditText(dx, IdWallTemp, m_WallTemp);
    tav::res::DDX_Text(dx, IdConductedHeat, m_ConductedHeat);
    tav::res::DDX_Text(dx, IdReactionHeat, m_ReactionHeat);
}

void BatchGenInfoDlg::OnNotify(int id, tav::res::Notify code)
{
    if (code == tav::res::Notify::Clicked) {
        if (id >= IdFirstMode && id < IdFirstMode + 6) {
            modeFlags(id - IdFirstMode);
            applyFlags();
            return;
        }
        if (id == IdCalcPressure) {
            m_CalcPressure = m_CalcPressure ? 0 : 1;
            if (m_CalcPressure) {
                m_Pressure.clear();
                if (auto* e = itemAs<QLineEdit>(IdPressure))
                    e->clear();
            }
            pressureFlags(m_CalcPressure != 0);
            applyFlags();
            return;
        }
    }
    UnitOpDlg::OnNotify(id, code);
}

} // namespace vq4
