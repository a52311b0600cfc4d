// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/gui/RegCDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/Nkv.h"
#include "basekit/Nkw.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCompArray.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vq4 {

namespace {

// Moves the regression's set-up between the loaded analysis and a dialog, and edits the RC1 charge
// and dose data from a check box in it. EditRegressionControls copies the settings into RegCDlg's
// members, runs the dialog and copies them back on OK; DoDataExchange ties those members to the
// controls numbered here. Ticking the RC1 box opens EditRC1ChargeAndDose while the dialog is still
// up, and that works on the same m_settings. A missing time interval and a parameter count of 0
// are dealt with after the dialog, whichever way it closed.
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
// The seven entries take m_edits[0] to m_edits[6] in this order, and the two counts follow as 7
// and 8. That fills the array of nine, so another entry needs a larger m_edits.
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
    // m_mode counts the radio buttons from IdIsothermal: 0 isothermal, 1 adiabatic, 2 profile. The
    // initial temperature is open for 1, and also for -1, the value the member starts with. This
    // must agree with the cases in OnCommand.
    enableInitialTemperature(m_mode != 0 && m_mode != 2);
    CWindowPlacement().Restore("RegCDlg", this);
    return true;
}

void RegCDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    // Each radio exchange names the first button of its group, and the member holds the position
    // within that group. Reordering the buttons would change the meaning of stored settings.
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

// Greys the edit together with its label. The text is not cleared: DoDataExchange still carries
// it, so OK stores the temperature even while the edit is disabled.
void RegCDlg::enableInitialTemperature(bool enable)
{
    if (QWidget* w = item(IdInitialT))
        w->setEnabled(enable);
    if (QWidget* w = item(IdInitialTLabel))
        w->setEnabled(enable);
}

void RegCDlg::OnCommand(int id)
{
    // The decision rests on the id of the button, because m_mode still holds the value of the last
    // data exchange at this point.
    if (id == IdIsothermal || id == IdProfile) {
        enableInitialTemperature(false);
        return;
    }
    if (id == IdAdiabatic) {
        enableInitialTemperature(true);
        return;
    }
    if (id == IdRC1) {
        // Brings m_rc1 up to date with the click before it is tested; the exchange reads all the
        // other controls into their members too.
        UpdateData(true);
        // Unticking opens nothing and leaves the stored charge and dose as they are; only the flag
        // changes.
        if (m_rc1)
            EditRC1ChargeAndDose();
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

    // Until OK the edited values live in the dialog's members alone, so Cancel leaves these
    // settings untouched.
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
    // Only a notice here, but EditRegressionParameters shows the same message and refuses to open
    // while the count is 0.
    if (parameters == 0)
        BeepMsgBox(tav::res::loadString(32879), 0, 0, 0);
}

void OfferRegressionControls()
{
    SetRateMenuHandler(6, EditRegressionControls);
}

// Works in two steps, the charge stream and then the dose grid; leaving the first ends the whole
// edit, leaving the second keeps the old dose. Changes go into m_settings without a save here; the
// save in EditRegressionControls after OK writes them.
void EditRC1ChargeAndDose()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    if (!analysis)
        return;
    UnitOpDataArray& s = analysis->m_settings;
    auto* charge = dynamic_cast<Nkw*>(s.GetData(KeyRC1Charge, 1));
    // The cast gives null both for an absent entry and for one of another type. Either way a new
    // stream record number is drawn and remembered, so later calls open the same stream.
    if (!charge) {
        StreamInput store(2);
        const unsigned id = store.GetNextRecID();
        // The store is closed before the stream dialog below opens.
        store.Close();
        charge = new Nkw(KeyRC1Charge, std::int16_t(id));
        s.AddData(charge);
    }
    {
        // The record number is passed as itself and negated: record 12 gives 12 and -12. The
        // enclosing block ends the life of the stream list and its dialog before the grid is
        // built.
        const int rec = charge->GetValue();
        NkObArray streams;
        streams.Add(new StreamID(unsigned(rec), -rec, "RC1 Inital Charge"));
        StreamDlg dialog(streams, nullptr, 1, 0);
        if (dialog.DoModal() != 1)
            return;
    }
    NkCompArray* comps = GetCompArray();
    const int n = comps ? comps->GetSize() : 0;
    if (n == 0)
        return;
    // One flag per component in list order; 0 means not a dose component, which is also the state
    // without a stored dose.
    std::vector<double> flags(std::size_t(n), 0.0);
    // The dose is a packed list of 16-byte entries: a 16-bit component id at offset 0 and the flag
    // as a double at offset 8. A buffer of 32 bytes holds two entries; a remainder shorter than 16
    // bytes is ignored.
    if (const auto* dose = dynamic_cast<const Nkv*>(s.GetData(KeyRC1Dose, 1)))
        for (int e = 0; e < dose->GetLength() / 16; ++e) {
            std::uint16_t id = 0;
            double flag = 0.0;
            // Copied bytewise because a plain byte buffer gives no promise of alignment for a
            // double.
            std::memcpy(&id, dose->GetBuffer() + 16 * e, 2);
            std::memcpy(&flag, dose->GetBuffer() + 16 * e + 8, 8);
            const int p = comps->GetArrayPos(id);
            // Entries of components that have left the list are passed over, and so are missing
            // from the dose written below.
            if (p >= 0 && p < n)
                flags[std::size_t(p)] = flag;
        }
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(comps->GetCompName(i));
    NkObArray specs; // owns its column description
    specs.Add(new ColSpecs("1 for dose comp", "%3.0f", 0, 0, 0.0, 0.0));
    NkColDlg grid("Which one is the dose component?", &rows, &specs, flags.data(), 1);
    if (grid.DoModal() != 1)
        return;
    // The old entry goes first so that the key never has two. When no component is marked, none is
    // added and the next call starts with all flags 0.
    s.DeleteData(unsigned(KeyRC1Dose));
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < n; ++i)
        if (flags[std::size_t(i)] != 0.0) {
            // Zeroed so that the unused bytes 2 to 7 have a fixed content.
            std::uint8_t entry[16] = {};
            const auto id = std::uint16_t(comps->GetCompID(i));
            std::memcpy(entry, &id, 2);
            // The flag is stored as typed, not reduced to 1: any nonzero value marks a component,
            // and several marked ones give one entry each, in list order.
            std::memcpy(entry + 8, &flags[std::size_t(i)], 8);
            bytes.insert(bytes.end(), entry, entry + 16);
        }
    if (!bytes.empty()) {
        auto* dose = new Nkv(KeyRC1Dose);
        dose->SetBytes(bytes.data(), int(bytes.size()));
        s.AddData(dose);
    }
}

} // namespace vq4
