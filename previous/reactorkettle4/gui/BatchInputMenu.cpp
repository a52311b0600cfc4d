// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input menu and its charge and rate-unit commands.
#include "previous/reactorkettle4/gui/BatchInputMenu.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "editkit/gui/NkEdit.h"
#include "platform/Host.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/reactorkettle4/gui/BatchGenInfoDlg.h"
#include "previous/reactorkettle4/gui/BatchTableCommands.h"
#include "previous/reactorkettle4/gui/ExchangerDlgs.h"
#include "previous/reactorkettle4/gui/PlotOptionsSheet.h"
#include "previous/reactorkettle4/gui/ReactorVesselSheet.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <QPoint>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned BatchMenuFirstString = 10001;
constexpr int BatchMenuCommands = 16;

const ResourceModule& batchInputResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_gui");
        const char* const texts[BatchMenuCommands + 1] = {"Close",
                                                          "General Information",
                                                          "Reactor Initial Charge",
                                                          "Reactor Current Charge",
                                                          "Rate Equation Units",
                                                          "Reaction Kinetics",
                                                          "Temperature Profile",
                                                          "HeatDuty Profile",
                                                          "Reactor Specifications",
                                                          "Jacket/External Coil Specs",
                                                          "Internal Coil Specs",
                                                          "External Feed Schedule",
                                                          "Liquid Draw Schedule",
                                                          "Vapor Draw Schedule",
                                                          "Plot Data Specifications",
                                                          "Save Data Specifications",
                                                          "Circulation Streams"};
        for (int i = 0; i <= BatchMenuCommands; ++i)
            m.addString(BatchMenuFirstString + unsigned(i), texts[i]);
        DialogTemplate d;
        d.id = RateUnitsDlg::TemplateId;
        d.caption = " Rate Equation Units Selection";
        d.cx = 250;
        d.cy = 120;
        d.controls = {
            {65535, Ctl::Static, 8, 8, 120, 8, CsNone, "Time units"},
            {RateUnitsDlg::IdTimeUnits, Ctl::ComboBox, 130, 6, 100, 80, CsTabStop, ""},
            {65535, Ctl::Static, 8, 24, 120, 8, CsNone, "Volume units"},
            {RateUnitsDlg::IdVolUnits, Ctl::ComboBox, 130, 22, 100, 80, CsTabStop, ""},
            {65535, Ctl::Static, 8, 40, 120, 8, CsNone, "Activation E/H of rxn units"},
            {RateUnitsDlg::IdActivationUnits, Ctl::ComboBox, 130, 38, 100, 80, CsTabStop, ""},
            {65535, Ctl::Static, 8, 56, 120, 8, CsNone, "Molar flow units"},
            {RateUnitsDlg::IdFlowUnits, Ctl::ComboBox, 130, 54, 100, 80, CsTabStop, ""},
            {65535, Ctl::Static, 8, 74, 120, 16, CsNone,
             "Reference temperature for heat of reaction"},
            {RateUnitsDlg::IdRefTemp, Ctl::Edit, 130, 72, 60, 12,
             CsBorder | CsTabStop | CsAutoHScroll, ""},
            {42019, Ctl::Static, 194, 74, 40, 8, CsNone, ""},
            {998, Ctl::DefButton, 50, 98, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 150, 98, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(d);
        return m;
    }();
    return module;
}

/// The stream dialog on one charge record, shown as a batch charge.
void editCharge(unsigned recID, const char* name, const char* title)
{
    NkObArray streams;
    streams.Add(new StreamID(recID, -int(recID), name));
    StreamDlg dialog(streams, nullptr, 1, 0);
    dialog.SetDlgTitle(title);
    dialog.DoModal();
}

/// The sixteen commands in menu order.
const BatchInputCommand batchCommands[BatchMenuCommands] = {
    BatchGenInfoCommand,     BatchInitialChargeCommand, BatchCurrentChargeCommand,
    BatchRateUnitsCommand,   BatchKineticsCommand,      BatchTempProfileCommand,
    BatchDutyProfileCommand, BatchReactorSpecCommand,   BatchJacketsCommand,
    BatchIntCoilsCommand,    BatchFeedScheduleCommand,  BatchLiqDrawCommand,
    BatchVapDrawCommand,     BatchPlotOptionsCommand,   BatchSaveOptionsCommand,
    BatchCirculationCommand,
};

} // namespace

void BatchEnableControl(QWidget* control, bool on)
{
    if (!control)
        return;
    if (auto* edit = dynamic_cast<::NkEdit*>(control))
        edit->Enable(on);
    control->setEnabled(on);
}

RateUnitsDlg::RateUnitsDlg(unsigned unitID, unsigned accessMode)
    : BaseDlg(TemplateId, accessMode, FocusWindow(), &batchInputResources())
    , m_unitID(unitID)
{}

bool RateUnitsDlg::OnInitDialog()
{
    (new UnitkitComboBox(54))->SubclassDlgItem(IdTimeUnits, this);
    (new UnitkitComboBox(22))->SubclassDlgItem(IdVolUnits, this);
    (new UnitkitComboBox(30))->SubclassDlgItem(IdActivationUnits, this);
    (new UnitkitComboBox(13))->SubclassDlgItem(IdFlowUnits, this);
    (new NkTemperatureEdit)->SubclassDlgItem(IdRefTemp, this);
    const bool ok = BaseDlg::OnInitDialog();
    if (m_unitID != 0) {
        char caption[256];
        std::snprintf(caption, sizeof caption, "Unit: %u - %s", m_unitID,
                      windowTitle().toStdString().c_str());
        setWindowTitle(QString::fromStdString(caption));
    }
    return ok;
}

void RateUnitsDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, IdTimeUnits, m_TimeUnits);
    DDX_CBIndex(dx, IdVolUnits, m_VolUnits);
    DDX_CBIndex(dx, IdActivationUnits, m_ActivationUnits);
    DDX_CBIndex(dx, IdFlowUnits, m_FlowUnits);
    DDX_NkEditText(dx, IdRefTemp, m_RefTemp);
}

int BatchInitialChargeCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    const unsigned initial = InitChargeStreamID(data);
    editCharge(initial, "Initial Charge", "View or edit Reactor Initial Charge");
    return 1;
}

int BatchCurrentChargeCommand(
    unsigned, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    const unsigned initial = InitChargeStreamID(data);
    const unsigned current = CurrentChargeStreamID(data);
    editCharge(GetDynamicCurrentTime() == 0.0 ? initial : current, "Current Charge",
               "View or edit Reactor Current Charge");
    return 1;
}

int BatchRateUnitsCommand(
    unsigned userID, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    if (!data)
        return 2;
    RateUnitsDlg dialog(userID, 2);
    data->UnloadIntObj(dialog.m_TimeUnits, BatchParam(13));
    data->UnloadIntObj(dialog.m_VolUnits, BatchParam(14));
    data->UnloadIntObj(dialog.m_ActivationUnits, BatchParam(15));
    data->UnloadIntObj(dialog.m_FlowUnits, BatchParam(16));
    data->UnloadFloatObj(dialog.m_RefTemp, BatchParam(17), 1);
    if (dialog.DoModal() != 1)
        return 2;
    data->LoadIntObj(BatchParam(13), dialog.m_TimeUnits);
    data->LoadIntObj(BatchParam(14), dialog.m_VolUnits);
    data->LoadIntObj(BatchParam(15), dialog.m_ActivationUnits);
    data->LoadIntObj(BatchParam(16), dialog.m_FlowUnits);
    data->LoadFloatObj(BatchParam(17), dialog.m_RefTemp, 1);
    return 1;
}

namespace {

/// The current pressure at time zero: the fixed pressure, else the initial pressure, when the
/// text reads as a number other than 0.
void timeZeroPressure(const std::string& fixed, const std::string& initial, std::string& current)
{
    if (GetDynamicCurrentTime() != 0.0)
        return;
    if (std::atof(fixed.c_str()) != 0.0)
        current = fixed;
    else if (std::atof(initial.c_str()) != 0.0)
        current = initial;
}

} // namespace

int BatchGenInfoCommand(
    unsigned userID, const std::string& label, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    if (!data)
        return 2;
    BatchGenInfoDlg d(userID, label);
    auto text = [&](unsigned id, std::string& out) {
        data->UnloadFloatObj(out, BatchParam(id), 1);
    };
    data->UnloadUIntObj(d.m_Reactions, BatchParam(1));
    text(2, d.m_Volume);
    text(247, d.m_TimeStep);
    data->UnloadIntObj(d.m_Phase, BatchParam(5));
    data->UnloadIntObj(d.m_PlotOption, BatchParam(6));
    data->UnloadIntObj(d.m_ThermalMode, BatchParam(7));
    text(8, d.m_IsoTemp);
    text(9, d.m_HeatDuty);
    data->UnloadBoolObj(d.m_CalcPressure, BatchParam(268));
    text(10, d.m_Pressure);
    text(11, d.m_MaxPressure);
    text(254, d.m_InitPressure);
    text(158, d.m_CurTemp);
    std::string current;
    text(159, current);
    timeZeroPressure(d.m_Pressure, d.m_InitPressure, current);
    if (GetDynamicCurrentTime() == 0.0)
        data->LoadFloatObj(BatchParam(159), current, 1);
    text(159, d.m_CurPressure);
    text(160, d.m_WallTemp);
    text(173, d.m_ConductedHeat);
    text(177, d.m_ReactionHeat);
    data->UnloadIntObj(d.m_CpChoice, BatchParam(256));
    text(267, d.m_Tolerance);
    const int result = d.DoModal() == 1 ? 1 : 2;
    if (result != 1)
        return result;
    auto store = [&](unsigned id, const std::string& v) {
        data->LoadFloatObj(BatchParam(id), v, 1);
    };
    data->LoadUIntObj(BatchParam(1), d.m_Reactions);
    store(2, d.m_Volume);
    store(247, d.m_TimeStep);
    data->LoadIntObj(BatchParam(5), d.m_Phase);
    data->LoadIntObj(BatchParam(6), d.m_PlotOption);
    data->LoadIntObj(BatchParam(7), d.m_ThermalMode);
    store(8, d.m_IsoTemp);
    store(9, d.m_HeatDuty);
    data->LoadBoolObj(BatchParam(268), d.m_CalcPressure);
    store(10, d.m_Pressure);
    store(11, d.m_MaxPressure);
    store(254, d.m_InitPressure);
    store(158, d.m_CurTemp);
    timeZeroPressure(d.m_Pressure, d.m_InitPressure, d.m_CurPressure);
    store(159, d.m_CurPressure);
    store(160, d.m_WallTemp);
    store(161, d.m_ConductedHeat);
    store(162, d.m_ReactionHeat);
    data->LoadIntObj(BatchParam(256), d.m_CpChoice);
    store(267, d.m_Tolerance);
    return 1;
}

} // namespace vq4

int BatchInputMenu(unsigned userID,
                   const std::string& label,
                   vq4::UnitOpDataArray* data,
                   NkObArray* inlets,
                   NkObArray* outlets)
{
    const tav::res::ResourceScope scope(&vq4::batchInputResources());
    std::vector<unsigned> ids;
    for (int i = 0; i <= vq4::BatchMenuCommands; ++i)
        ids.push_back(vq4::BatchMenuFirstString + unsigned(i));
    int result = 2;
    for (;;) {
        std::vector<std::string> labels;
        QPoint at(0, 0);
        const int chosen = vq4::DoPopupMenu(labels, ids, at, -1);
        if (chosen >= 1 && chosen <= vq4::BatchMenuCommands) {
            const int r = vq4::batchCommands[chosen - 1](userID, label, data, inlets, outlets);
            if (r != 2)
                result = r;
            continue;
        }
        if (chosen == 0)
            break;
        if (BeepMsgBox("Quit the Batch Reactor menu?", tav::MbYesNo | tav::MbDefButton2, 0, 0) ==
            tav::IdYes)
            break;
    }
    return result;
}
