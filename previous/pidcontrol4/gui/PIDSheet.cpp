// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/pidcontrol4/gui/PIDSheet.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "compdb/NkCompArray.h"
#include "previous/controller4/gui/ControlDialogs.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <QWidget>

#include <cstdlib>
#include <memory>

namespace vq4 {

namespace {

using namespace tav::res;

// Builds and runs the three-page input sheet of the PID controller. PIDInputSheet gives all three
// pages a pointer to one working copy of the caller's members; the pages move values between their
// controls and that copy, and the copy goes back to the caller only after OK. The first page does
// the most: it turns the ids the user types into record ids, loads the variable list of a measured
// unit, and shows or enables controls to suit the choices made. The templates are built in code
// and join the resource chain before the first page is constructed.
constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
constexpr unsigned kReadOnly = CsBorder | CsAutoHScroll | CsReadOnly;

/// A label and an edit.
void pidField(
    std::vector<DialogControl>& c, int x, int y, const char* text, int id, unsigned style = kEdit)
{
    // The label sits 2 lower than the edit so that the texts line up. With x = 6 the edit runs
    // from 104 to 164, which leaves room for a unit text to its right.
    appendControl(c, 65535, Ctl::Static, x, y + 2, 96, 8, CsNone, text);
    appendControl(c, id, Ctl::Edit, x + 98, y, 60, 12, style, "");
}

DialogTemplate page1Template()
{
    DialogTemplate d;
    d.id = PIDCPage1::TemplateId;
    d.caption = "Configuration";
    d.cx = 275;
    d.cy = 201;
    auto& c = d.controls;
    appendControl(c, PIDCPage1::IdSwitch, Ctl::CheckBox, 6, 6, 200, 10, CsTabStop,
                  "Is controller switched on?");
    appendControl(c, PIDCPage1::IdCascade, Ctl::CheckBox, 6, 18, 200, 10, CsTabStop,
                  "Is this a cascade controller?");
    pidField(c, 6, 32, "Set Point", PIDCPage1::IdSetPoint);
    appendControl(c, PIDCPage1::IdUnitText, Ctl::Static, 168, 34, 60, 8, CsNone, "");
    appendControl(c, 65535, Ctl::GroupBox, 6, 48, 263, 36, CsNone, "For cascade control: ");
    // CsGroup starts a new radio group, and the buttons after it belong to the same group until
    // the next CsGroup. DDX_Radio is given the first id only and exchanges the position within the
    // group, so the order here fixes the stored number: 0 primary, 1 secondary.
    appendControl(c, PIDCPage1::IdPrimary, Ctl::Radio, 12, 58, 200, 10, CsTabStop | CsGroup,
                  "This is a primary controller");
    appendControl(c, PIDCPage1::IdPrimary + 1, Ctl::Radio, 12, 70, 200, 10, CsTabStop,
                  "This is a secondary controller, the primary controller ID is ---->");
    appendControl(c, PIDCPage1::IdOtherID, Ctl::Edit, 214, 68, 40, 12, kEdit, "");
    appendControl(c, 65535, Ctl::GroupBox, 6, 88, 263, 80, CsNone, " Measured object ");
    appendControl(c, PIDCPage1::IdStream, Ctl::Radio, 12, 98, 60, 10, CsTabStop | CsGroup,
                  "Stream");
    appendControl(c, PIDCPage1::IdUnitOp, Ctl::Radio, 12, 110, 60, 10, CsTabStop, "UnitOp");
    appendControl(c, PIDCPage1::IdIDLabel, Ctl::Static, 80, 100, 50, 8, CsNone, "");
    // The stream and unit edits share one rectangle, as do the two variable boxes below; layout()
    // shows one of each pair according to the kind of measured object.
    appendControl(c, PIDCPage1::IdStreamID, Ctl::Edit, 132, 98, 40, 12, kEdit, "");
    appendControl(c, PIDCPage1::IdUnitID, Ctl::Edit, 132, 98, 40, 12, kEdit, "");
    pidField(c, 12, 122, "Tray no. for tower", PIDCPage1::IdTrayNo);
    appendControl(c, 65535, Ctl::Static, 12, 138, 80, 8, CsNone, "Measured variable");
    appendControl(c, PIDCPage1::IdStreamVar, Ctl::ComboBox, 100, 136, 160, 80, CsTabStop, "");
    appendControl(c, PIDCPage1::IdUnitVar, Ctl::ComboBox, 100, 136, 160, 80, CsTabStop, "");
    appendControl(c, 65535, Ctl::Static, 12, 152, 80, 8, CsNone, "Measured component");
    appendControl(c, PIDCPage1::IdComponent, Ctl::ComboBox, 100, 150, 160, 80, CsTabStop, "");
    appendControl(c, PIDCPage1::IdJacket, Ctl::CheckBox, 6, 176, 263, 10, CsTabStop,
                  "Is the down stream flowing into a jacket of batch reactor? ");
    return d;
}

DialogTemplate page2Template()
{
    DialogTemplate d;
    d.id = PIDCPage2::TemplateId;
    d.caption = "Settings";
    d.cx = 275;
    d.cy = 201;
    auto& c = d.controls;
    pidField(c, 6, 6, "Proportional band", PIDCPage2::IdPropBand);
    pidField(c, 6, 20, "Integral time const, min", PIDCPage2::IdIntegral);
    pidField(c, 6, 34, "Derivative time const, min", PIDCPage2::IdDerivative);
    pidField(c, 6, 48, "Steady state output", PIDCPage2::IdBias);
    appendControl(c, 65535, Ctl::GroupBox, 172, 4, 100, 36, CsNone, " Error definition ");
    appendControl(c, PIDCPage2::IdErrorFlag, Ctl::Radio, 176, 14, 92, 10, CsTabStop | CsGroup,
                  "Error = X - Xset   ");
    appendControl(c, PIDCPage2::IdErrorFlag + 1, Ctl::Radio, 176, 26, 92, 10, CsTabStop,
                  "Error = Xset - X   ");
    appendControl(c, 65535, Ctl::GroupBox, 6, 64, 170, 84, CsNone,
                  " Controller / sensor Function ");
    appendControl(c, PIDCPage2::IdLinear, Ctl::Radio, 10, 74, 80, 10, CsTabStop | CsGroup,
                  "Linear function");
    appendControl(c, PIDCPage2::IdLinear + 1, Ctl::Radio, 92, 74, 80, 10, CsTabStop,
                  "Square root function");
    pidField(c, 10, 86, "Variable minimum", PIDCPage2::IdXMin);
    pidField(c, 10, 100, "Variable maximum", PIDCPage2::IdXMax);
    pidField(c, 10, 114, "Controller input minimum", PIDCPage2::IdIMin);
    pidField(c, 10, 128, "Controller input maximum", PIDCPage2::IdIMax);
    pidField(c, 6, 152, "Time step", PIDCPage2::IdDeltaTime);
    appendControl(c, 42006, Ctl::Static, 166, 154, 30, 8, CsNone, "");
    pidField(c, 6, 166, "Total time", PIDCPage2::IdTotalTime);
    appendControl(c, 42006, Ctl::Static, 166, 168, 30, 8, CsNone, "");
    appendControl(c, 65535, Ctl::GroupBox, 180, 44, 92, 84, CsNone, " Control limit ");
    appendControl(c, PIDCPage2::IdNoLimit, Ctl::Radio, 184, 54, 84, 10, CsTabStop | CsGroup,
                  "No limit");
    appendControl(c, PIDCPage2::IdNoLimit + 1, Ctl::Radio, 184, 65, 84, 10, CsTabStop,
                  "Relative to set point");
    appendControl(c, PIDCPage2::IdNoLimit + 2, Ctl::Radio, 184, 76, 84, 10, CsTabStop,
                  "Actual limit");
    appendControl(c, 65535, Ctl::Static, 184, 90, 40, 8, CsNone, "Upper limit");
    appendControl(c, PIDCPage2::IdUpper, Ctl::Edit, 226, 88, 42, 12, kEdit, "");
    appendControl(c, 65535, Ctl::Static, 184, 106, 40, 8, CsNone, "Lower limit");
    appendControl(c, PIDCPage2::IdLower, Ctl::Edit, 226, 104, 42, 12, kEdit, "");
    appendControl(c, 65535, Ctl::GroupBox, 180, 130, 92, 66, CsNone, " Calculated results ");
    appendControl(c, 65535, Ctl::Static, 184, 140, 84, 8, CsNone, "Integral (Error * Dt)");
    // The calculated results are read-only for the user, yet they pass through the data exchange
    // like the other fields.
    appendControl(c, PIDCPage2::IdSumErr, Ctl::Edit, 184, 148, 84, 12, kReadOnly, "");
    appendControl(c, 65535, Ctl::Static, 184, 160, 40, 8, CsNone, "Error");
    appendControl(c, PIDCPage2::IdError, Ctl::Edit, 226, 158, 42, 12, kReadOnly, "");
    appendControl(c, 65535, Ctl::Static, 184, 174, 40, 8, CsNone, "Control output");
    appendControl(c, PIDCPage2::IdOutput, Ctl::Edit, 226, 172, 42, 12, kReadOnly, "");
    return d;
}

DialogTemplate page3Template()
{
    DialogTemplate d;
    d.id = PIDCPage3::TemplateId;
    d.caption = "Plot Options";
    d.cx = 275;
    d.cy = 201;
    auto& c = d.controls;
    appendControl(c, PIDCPage3::IdPlotOn, Ctl::CheckBox, 6, 6, 200, 10, CsTabStop,
                  "Turn on the run time dynamic plot?");
    appendControl(c, 65535, Ctl::GroupBox, 6, 20, 130, 74, CsNone, " Save History Options ");
    static const char* const saves[5] = {"Save sum of error * dt?", "Save current error?",
                                         "Save controller output?", "Save monitored value?",
                                         "Save controller input?"};
    static const char* const plots[5] = {"Plot sum of error * dt?", "Plot current error?",
                                         "Plot controller output?", "Plot monitored value?",
                                         "Plot controller input?"};
    // Index k means the same quantity in both columns and in m_Save and m_Plot, from the sum of
    // error at 0 to the controller input at 4. Both id ranges must stay consecutive, because
    // DoDataExchange adds k to the first id.
    for (int k = 0; k < 5; ++k) {
        appendControl(c, PIDCPage3::IdFirstSave + k, Ctl::CheckBox, 10, 32 + 12 * k, 122, 10,
                      CsTabStop, saves[k]);
        appendControl(c, PIDCPage3::IdFirstPlot + k, Ctl::CheckBox, 144, 32 + 12 * k, 122, 10,
                      CsTabStop, plots[k]);
    }
    appendControl(c, 65535, Ctl::GroupBox, 140, 20, 130, 74, CsNone, " Dynamic Plot Options ");
    appendControl(c, 65535, Ctl::GroupBox, 6, 100, 170, 56, CsNone, " Plot parameters ");
    pidField(c, 10, 112, "Plot frequency", PIDCPage3::IdFrequency);
    pidField(c, 10, 126, "Y-axis min", PIDCPage3::IdYMin);
    pidField(c, 10, 140, "Y-axis max", PIDCPage3::IdYMax);
    return d;
}

const ResourceModule& pidSheetResources()
{
    // The module must outlive the call, since pageTemplate() passes its address to the resource
    // chain; a static local gives it that lifetime.
    static const ResourceModule module = [] {
        ResourceModule m("pidcontrol4_gui_sheet");
        m.addDialog(page1Template());
        m.addDialog(page2Template());
        m.addDialog(page3Template());
        return m;
    }();
    return module;
}

/// The pages' template id, once their templates have joined the resource chain that the
/// dialog base looks templates up in (as the first page of the PID controller's sheet is made).
unsigned pageTemplate(unsigned templateId)
{
    static bool joined = false;
    // Each page constructor comes through here while it works out the argument for its base, so
    // the templates are in the chain before BasePage gets the id. One module holds all three, so
    // joining once is enough.
    if (!joined) {
        joined = true;
        joinResourceChain(&pidSheetResources());
    }
    return templateId;
}

// Reads the leading decimal digits. An empty text or one without a number gives 0, which the
// callers take as no id entered.
unsigned typedNumber(const std::string& text)
{
    return unsigned(std::strtoul(text.c_str(), nullptr, 10));
}

} // namespace

PIDCPage1::PIDCPage1()
    : BasePage(pageTemplate(TemplateId), 2)
{}

PIDCPage1::~PIDCPage1()
{
    // The page owns the variable list; the combo box only knows the address of the pointer.
    delete m_xref;
}

// Replaces the list of variables of the measured unit and remembers the unit's record id, so that
// checkID() can tell whether the list is still the right one. A recID of 0 passes a null unit on.
// The result tells whether there is a list now.
bool PIDCPage1::loadUnitList(unsigned recID)
{
    delete m_xref;
    m_xref = UnitVariablesForList(recID ? FindUnitOpByRecID(recID) : nullptr);
    m_listRec = recID;
    // The combo box still shows entries of the list just deleted, so it has to be filled again
    // from the new one.
    if (m_unitVar)
        m_unitVar->InitContents();
    return m_xref != nullptr;
}

bool PIDCPage1::OnInitDialog()
{
    (new NkFloatEdit)->SubclassDlgItem(IdSetPoint, this);
    for (int id : {int(IdOtherID), int(IdStreamID), int(IdUnitID), int(IdTrayNo)})
        (new NkPosIntEdit)->SubclassDlgItem(unsigned(id), this);
    m_streamVar = new StreamDataIDComboBox;
    m_streamVar->SubclassDlgItem(IdStreamVar, this);
    // The box gets the address of m_xref and not its value, so it finds the new list after
    // loadUnitList() has replaced the old one.
    m_unitVar = new UnitOpDataXRefComboBox(&m_xref);
    m_unitVar->SubclassDlgItem(IdUnitVar, this);
    m_component = new CompIDComboBox(GetCompArray(), true);
    m_component->SubclassDlgItem(IdComponent, this);
    if (m_members) {
        m_kind = m_members->m_ObjectFlag;
        m_units = m_members->m_VariableUnits;
        // The list has to be there before SetValueID() below can select the stored variable in it.
        if (m_kind == 1)
            loadUnitList(m_members->m_ObjectRec);
    }
    const bool done = BasePage::OnInitDialog();
    if (m_members) {
        // The members hold record ids while the user sees and types user ids, so the object is
        // looked up to get the number to show. If the record is not found, the id edit gets no
        // text here. Object ids, variables and component are set by hand because DoDataExchange
        // handles them only when saving.
        if (m_kind == 0) {
            if (const NkStream* s = FindStreamByRecID(m_members->m_ObjectRec))
                setItemText(IdStreamID, std::to_string(s->GetUserID()));
            m_streamVar->OnSetCurSel(m_members->m_Variable, 0);
        } else {
            if (const NkUnitOp* u = FindUnitOpByRecID(m_members->m_ObjectRec))
                setItemText(IdUnitID, std::to_string(u->GetUserID()));
            m_unitVar->SetValueID(m_members->m_Variable);
        }
        m_component->SetCurSel(m_members->m_Component);
    }
    layout();
    return done;
}

// Brings visibility, enabling and unit text in line with m_kind, m_units and the cascade settings
// in the members. It reads the members and not the buttons, so a click has to be saved into them
// before this is called.
void PIDCPage1::layout()
{
    const bool unit = m_kind == 1;
    setItemText(IdIDLabel, loadString(unit ? 43759 : 43758));
    const std::pair<int, bool> shown[] = {
        {IdStreamID, !unit}, {IdUnitID, unit}, {IdStreamVar, !unit}, {IdUnitVar, unit}};
    for (const auto& [id, visible] : shown)
        if (QWidget* w = item(id))
            w->setVisible(visible);
    // Tray number and component can be entered only when the measured object is a unit.
    for (int id : {int(IdTrayNo), int(IdComponent)})
        if (QWidget* w = item(id))
            w->setEnabled(unit);
    const bool cascade = m_members && m_members->m_Cascade;
    for (int id : {int(IdPrimary), int(IdPrimary) + 1, int(IdOtherID)})
        if (QWidget* w = item(id))
            w->setEnabled(cascade);
    // The set point is locked for a secondary controller only. A primary one (option 0) keeps it,
    // and so does a controller with the cascade box off, whatever option is stored.
    if (QWidget* w = item(IdSetPoint))
        w->setEnabled(!(cascade && m_members->m_CascadeOption == 1));
    // A negative unit class means unknown and clears the text; class 0 is a valid class and is
    // looked up.
    setItemText(IdUnitText, m_units >= 0 ? GetEUString(m_units, -1) : "");
}

// Checks the id typed in one of the two id edits when the focus leaves it. No number, or 0, passes
// as nothing entered. An unknown id brings a message, puts the focus back in the edit and gives
// false.
bool PIDCPage1::checkID(int id)
{
    const unsigned number = typedNumber(itemText(id));
    if (number == 0)
        return true;
    if (id == IdStreamID) {
        if (FindStreamByUserID(number))
            return true;
        BeepMsgBox(tav::format("Unable to locate stream\n%d in your flowSheet", int(number)), 0, 0,
                   0);
    } else {
        if (const NkUnitOp* u = FindUnitOpByUserID(number)) {
            // Reloading refills the variable box, so it is done only when the typed id leads to
            // another unit than the one already listed. Leaving the edit unchanged does not touch
            // the list.
            if (u->GetRecID() != m_listRec) {
                loadUnitList(u->GetRecID());
                layout();
            }
            return true;
        }
        BeepMsgBox(tav::format("Unable to locate unitOp\n%d in your flowSheet", int(number)), 0, 0,
                   0);
    }
    if (QWidget* w = item(id))
        w->setFocus();
    return false;
}

void PIDCPage1::OnNotify(int id, Notify code)
{
    if ((id == IdStream || id == IdUnitOp || id == IdCascade || id == IdPrimary ||
         id == IdPrimary + 1) &&
        code == Notify::Clicked) {
        // Saving first moves the new button states into the members, from which m_kind and
        // layout() take them. It runs the whole saving half of DoDataExchange, including the
        // lookup of the typed id, so an unknown id brings its message here too.
        UpdateData(true);
        m_kind = m_members ? m_members->m_ObjectFlag : m_kind;
        layout();
        return;
    }
    if (id == IdStreamVar && code == Notify::SelChange) {
        // Without a selected variable the result is not positive and the class falls back to 0;
        // otherwise the unit text next to the set point follows the variable chosen.
        const long sid = m_streamVar->OnGetCurSel(0, 0);
        m_units = sid > 0 ? GetUnitkitFromStreamDataID(unsigned(sid)) : 0;
        layout();
        return;
    }
    if (id == IdUnitVar && code == Notify::SelChange) {
        m_units = m_unitVar->GetUnitkit(m_unitVar->GetValueID());
        layout();
        return;
    }
    if ((id == IdStreamID || id == IdUnitID) && code == Notify::KillFocus) {
        checkID(id);
        return;
    }
    BasePage::OnNotify(id, code);
}

// Exchanges the plain fields in both directions, then, when saving only, works out the measured
// object, its variable and the unit class from the controls that OnInitDialog fills.
void PIDCPage1::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_members)
        return;
    PIDSheetMembers& m = *m_members;
    DDX_Check(dx, IdSwitch, m.m_Switch);
    DDX_Check(dx, IdCascade, m.m_Cascade);
    DDX_Text(dx, IdSetPoint, m.m_SetPoint);
    DDX_Radio(dx, IdPrimary, m.m_CascadeOption);
    DDX_Text(dx, IdOtherID, m.m_OtherID);
    DDX_Radio(dx, IdStream, m.m_ObjectFlag);
    DDX_Text(dx, IdTrayNo, m.m_TrayNo);
    DDX_Check(dx, IdJacket, m.m_Jacket);
    if (!dx.saving())
        return;
    // Cleared first so that an unknown or empty id leaves record 0 and not the object chosen
    // before. The message for an unknown id does not stop the saving.
    m.m_ObjectRec = 0;
    m.m_Variable = 0;
    m.m_VariableUnits = 0;
    // The combo pointers are tested because they are set only in OnInitDialog.
    m.m_Component = m_component ? m_component->GetCurSel() : 0;
    // m_ObjectFlag already holds the button just saved by DDX_Radio above, so the branch follows
    // the choice on the screen: 0 reads the stream's controls, 1 the unit's.
    if (m.m_ObjectFlag == 0) {
        const unsigned user = typedNumber(itemText(IdStreamID));
        if (const NkStream* s = user ? FindStreamByUserID(user) : nullptr)
            m.m_ObjectRec = s->GetRecID();
        else if (user)
            BeepMsgBox(tav::format("Unable to locate stream\n%d in your flowSheet", int(user)), 0,
                       0, 0);
        const long sid = m_streamVar ? m_streamVar->OnGetCurSel(0, 0) : -1;
        m.m_Variable = sid > 0 ? unsigned(sid) : 0;
        m.m_VariableUnits = GetUnitkitFromStreamDataID(m.m_Variable);
    } else {
        const unsigned user = typedNumber(itemText(IdUnitID));
        if (const NkUnitOp* u = user ? FindUnitOpByUserID(user) : nullptr)
            m.m_ObjectRec = u->GetRecID();
        else if (user)
            BeepMsgBox(tav::format("Unable to locate unitOp\n%d in your flowSheet", int(user)), 0,
                       0, 0);
        // A variable is taken only if there is a list and an entry is selected. Otherwise
        // m_Variable stays 0 and the class becomes -1, for which layout() shows no unit text when
        // the sheet is opened again.
        if (m_xref && m_unitVar && m_unitVar->GetValueID()) {
            m.m_Variable = m_unitVar->GetValueID();
            m.m_VariableUnits = m_unitVar->GetUnitkit(m.m_Variable);
        } else {
            m.m_VariableUnits = -1;
        }
    }
}

PIDCPage2::PIDCPage2()
    : BasePage(pageTemplate(TemplateId), 2)
{}

bool PIDCPage2::OnInitDialog()
{
    (new NkPosFloatEdit(0))->SubclassDlgItem(IdPropBand, this);
    for (int id : {int(IdIntegral), int(IdDerivative), int(IdBias), int(IdXMin), int(IdXMax),
                   int(IdUpper), int(IdLower), int(IdSumErr), int(IdError), int(IdOutput)})
        (new NkFloatEdit)->SubclassDlgItem(unsigned(id), this);
    for (int id : {int(IdIMin), int(IdIMax), int(IdDeltaTime), int(IdTotalTime)})
        (new NkPosFloatEdit(0))->SubclassDlgItem(unsigned(id), this);
    const bool done = BasePage::OnInitDialog();
    // The total time edit is hidden and disabled but remains a control of the page, so
    // DoDataExchange still carries m_TotalTime through it.
    if (QWidget* w = item(IdTotalTime)) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    return done;
}

void PIDCPage2::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_members)
        return;
    PIDSheetMembers& m = *m_members;
    DDX_Text(dx, IdPropBand, m.m_PropBand);
    DDX_Text(dx, IdIntegral, m.m_IntegralTime);
    DDX_Text(dx, IdDerivative, m.m_DerivativeTime);
    DDX_Text(dx, IdBias, m.m_Bias);
    // The radio groups store positions: m_ErrorFlag 0 is X - Xset and 1 is Xset - X; m_Sensor 0 is
    // linear and 1 square root, the same coding as the option of ComputeSensorCoeffs;
    // m_LimitOption runs from 0 for no limit to 2 for actual limits.
    DDX_Radio(dx, IdErrorFlag, m.m_ErrorFlag);
    DDX_Radio(dx, IdLinear, m.m_Sensor);
    DDX_Text(dx, IdXMin, m.m_XMin);
    DDX_Text(dx, IdXMax, m.m_XMax);
    DDX_Text(dx, IdIMin, m.m_IMin);
    DDX_Text(dx, IdIMax, m.m_IMax);
    DDX_Text(dx, IdDeltaTime, m.m_DeltaTime);
    DDX_Text(dx, IdTotalTime, m.m_TotalTime);
    DDX_Radio(dx, IdNoLimit, m.m_LimitOption);
    DDX_Text(dx, IdUpper, m.m_Upper);
    DDX_Text(dx, IdLower, m.m_Lower);
    DDX_Text(dx, IdSumErr, m.m_SumErr);
    DDX_Text(dx, IdError, m.m_Error);
    DDX_Text(dx, IdOutput, m.m_Output);
}

PIDCPage3::PIDCPage3()
    : BasePage(pageTemplate(TemplateId), 2)
{}

bool PIDCPage3::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(IdFrequency, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMin, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMax, this);
    return BasePage::OnInitDialog();
}

void PIDCPage3::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    // Without members the page has nowhere to read from or write to, so the exchange ends after
    // the base class's part.
    if (!m_members)
        return;
    PIDSheetMembers& m = *m_members;
    DDX_Check(dx, IdPlotOn, m.m_PlotOn);
    for (int k = 0; k < 5; ++k) {
        DDX_Check(dx, IdFirstSave + k, m.m_Save[k]);
        DDX_Check(dx, IdFirstPlot + k, m.m_Plot[k]);
    }
    DDX_Text(dx, IdFrequency, m.m_Frequency);
    DDX_Text(dx, IdYMin, m.m_YMin);
    DDX_Text(dx, IdYMax, m.m_YMax);
}

// The constructor adds no pages; AddPages() has to be called before the sheet is run.
PIDSheet::PIDSheet(unsigned userID, const std::string& label)
    : UnitOpSheet("PID controller", userID, label, 2)
{}

// The pages are members of the sheet and are passed by address, so they live as long as the sheet
// does.
void PIDSheet::AddPages()
{
    AddPage(&m_page1, "Configuration");
    AddPage(&m_page2, "Settings");
    AddPage(&m_page3, "Plot Options");
}

} // namespace vq4

extern "C" int
PIDInputSheet(unsigned userID, const std::string& label, vq4::PIDSheetMembers* members)
{
    // The pages write to the members while the sheet is still open, for example at each click on a
    // radio button of page 1, so they get a copy and Cancel can drop it. Null members start the
    // sheet with default values. The copy is declared before the sheet, so it is destroyed after
    // the pages that point to it.
    vq4::PIDSheetMembers copy = members ? *members : vq4::PIDSheetMembers {};
    vq4::PIDSheet sheet(userID, label);
    // Set before DoModal(), because OnInitDialog of page 1 reads the measured object from the
    // members; all pages share the one copy.
    sheet.m_page1.m_members = &copy;
    sheet.m_page2.m_members = &copy;
    sheet.m_page3.m_members = &copy;
    sheet.AddPages();
    // Whatever else DoModal() returns is reported as 2, and the caller's members then stay
    // untouched.
    const int result = sheet.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = copy;
    return result;
}
