// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/RegCDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/gui/CWindowPlacement.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

namespace {

enum RegCControl : int
{
    IdLinear = 4811,
    IdSolverLms = 4813,
    IdIsothermal = 4815,
    IdAdiabatic = 4816,
    IdProfile = 4817,
    IdParameters = 4819,
    IdSamplings = 4820,
    IdVariablesTol = 4821,
    IdFunctionTol = 4822,
    IdFactorTol = 4823,
    IdInitialT = 4831,
    IdPressure = 4832,
    IdVolume = 4833,
    IdTimeInterval = 4834,
    IdRC1 = 4892,
    IdInitialTLabel = 4893,
};

// The float edits and their quantities, then the two counts.
struct RegCEditSlot
{
    int id;
    int quantity;
};
const RegCEditSlot kRegCFloatEdits[] = {
    {IdVariablesTol, 0}, {IdFunctionTol, 0}, {IdFactorTol, 0},     {IdInitialT, 18},
    {IdPressure, 20},    {IdVolume, 22},     {IdTimeInterval, 54},
};

} // namespace

RegCDlg::RegCDlg()
    : BaseDlg(131, 2, nullptr, GetRateFitResourceHandle())
{}

RegCDlg::~RegCDlg() = default;

bool RegCDlg::OnInitDialog()
{
    int i = 0;
    for (const RegCEditSlot& slot : kRegCFloatEdits) {
        m_edits[i] = new NkPosFloatEdit(slot.quantity);
        m_edits[i++]->SubclassDlgItem(slot.id, this);
    }
    m_edits[i] = new NkPosIntEdit;
    m_edits[i++]->SubclassDlgItem(IdParameters, this);
    m_edits[i] = new NkPosIntEdit;
    m_edits[i]->SubclassDlgItem(IdSamplings, this);
    BaseDlg::OnInitDialog();
    enableInitialTemperature(m_mode != 0 && m_mode != 2);
    CWindowPlacement().Restore("RegCDlg", this);
    return true;
}

void RegCDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Radio(dx, IdIsothermal, m_mode);
    tav::res::DDX_Radio(dx, IdLinear, m_type);
    tav::res::DDX_Radio(dx, IdSolverLms, m_solver);
    tav::res::DDX_Text(dx, IdParameters, m_parameters);
    tav::res::DDX_Text(dx, IdSamplings, m_samplings);
    DDX_NkEditText(dx, IdVariablesTol, m_variablesTolerance);
    DDX_NkEditText(dx, IdFunctionTol, m_functionTolerance);
    DDX_NkEditText(dx, IdFactorTol, m_factorTolerance);
    DDX_NkEditText(dx, IdInitialT, m_initialTemperature);
    DDX_NkEditText(dx, IdPressure, m_pressure);
    DDX_NkEditText(dx, IdVolume, m_volume);
    DDX_NkEditText(dx, IdTimeInterval, m_timeInterval);
    tav::res::DDX_Check(dx, IdRC1, m_rc1);
}

void RegCDlg::enableInitialTemperature(bool enable)
{
    if (QWidget* w = item(IdInitialT))
        w->setEnabled(enable);
    if (QWidget* w = item(IdInitialTLabel))
        w->setEnabled(enable);
}

void RegCDlg::OnCommand(int id)
{
    if (id == IdIsothermal || id == IdProfile) {
        enableInitialTemperature(false);
        return;
    }
    if (id == IdAdiabatic) {
        enableInitialTemperature(true);
        return;
    }
    BaseDlg::OnCommand(id);
}

void RegCDlg::OnDestroy()
{
    CWindowPlacement().Save("RegCDlg", this);
}

void EditRegressionControls()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    UnitOpDataArray& s = analysis->m_settings;
    auto key = [](int k) -> const UnitOpData& { return AnalysisKeyRecord(k); };
    RegCDlg dlg;
    s.UnloadIntObj(dlg.m_type, key(KeyRegressionType));
    s.UnloadIntObj(dlg.m_solver, key(KeySolver));
    s.UnloadIntObj(dlg.m_mode, key(KeyMode));
    s.UnloadUIntObj(dlg.m_parameters, key(KeyParameterCount));
    s.UnloadUIntObj(dlg.m_samplings, key(KeySamplings));
    s.UnloadFloatObj(dlg.m_variablesTolerance, key(KeyVariablesTolerance), 1);
    s.UnloadFloatObj(dlg.m_functionTolerance, key(KeyFunctionTolerance), 1);
    s.UnloadFloatObj(dlg.m_factorTolerance, key(KeyFactorTolerance), 1);
    s.UnloadFloatObj(dlg.m_initialTemperature, key(KeyReactionTemperature), 1);
    s.UnloadFloatObj(dlg.m_pressure, key(KeyReactionPressure), 1);
    s.UnloadFloatObj(dlg.m_volume, key(KeyReactionVolume), 1);
    s.UnloadFloatObj(dlg.m_timeInterval, key(KeyDeltaTime), 1);
    s.UnloadBoolObj(dlg.m_rc1, key(KeyRC1));

    if (dlg.DoModal() == 1) {
        s.LoadIntObj(key(KeyRegressionType), dlg.m_type);
        s.LoadIntObj(key(KeySolver), dlg.m_solver);
        s.LoadIntObj(key(KeyMode), dlg.m_mode);
        s.LoadUIntObj(key(KeyParameterCount), dlg.m_parameters);
        s.LoadUIntObj(key(KeySamplings), dlg.m_samplings);
        s.LoadFloatObj(key(KeyVariablesTolerance), dlg.m_variablesTolerance, 0);
        s.LoadFloatObj(key(KeyFunctionTolerance), dlg.m_functionTolerance, 0);
        s.LoadFloatObj(key(KeyFactorTolerance), dlg.m_factorTolerance, 0);
        s.LoadFloatObj(key(KeyReactionTemperature), dlg.m_initialTemperature, 0);
        s.LoadFloatObj(key(KeyReactionPressure), dlg.m_pressure, 0);
        s.LoadFloatObj(key(KeyReactionVolume), dlg.m_volume, 0);
        s.LoadFloatObj(key(KeyDeltaTime), dlg.m_timeInterval, 0);
        s.LoadBoolObj(key(KeyRC1), dlg.m_rc1);
        analysis->Save();
    }

    // A time interval of 0 (or none) is the default of 0.1 h, also after Cancel.
    double dt = 0.0;
    s.UnloadFloatObj(dt, key(KeyDeltaTime), 0);
    if (dt == 0.0)
        dt = 0.1;
    s.LoadFloatObj(key(KeyDeltaTime), dt, 0);

    unsigned parameters = 0;
    s.UnloadUIntObj(parameters, key(KeyParameterCount));
    if (parameters == 0)
        BeepMsgBox(tav::res::loadString(32879), 0, 0, 0);
}

namespace {
const bool s_regressionControlsOffered = [] {
    SetRateMenuHandler(6, EditRegressionControls);
    return true;
}();
} // namespace

} // namespace vq4
