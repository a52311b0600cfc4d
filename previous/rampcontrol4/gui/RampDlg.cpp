// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/rampcontrol4/gui/RampDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "previous/controller4/gui/ControlDialogs.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"
#include "resources/sharedres/ResourceChain.h"

#include <QWidget>

#include <cstdlib>
#include <memory>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
// Handed to the schedule's time edits in OnInitDialog. The value edits get no fixed class, because
// their unit follows the chosen variable and is shown by unitTexts().
constexpr int ScheduleTimeClass = 54;

// The template is built on the first call and shared by later dialogs. Being a static, it outlives
// them, so the constructor can hand its address to BaseDlg.
const ResourceModule& rampDialogResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("rampcontrol4_gui");
        DialogTemplate d;
        d.id = rampcontrol4Dlg::TemplateId;
        d.caption = " RAMP Controller for Stream / UnitOp Parameters ";
        d.cx = 275;
        d.cy = 218;
        auto& c = d.controls;
        appendControl(c, 65535, Ctl::GroupBox, 6, 4, 80, 46, CsNone, " Controller Mode ");
        appendControl(c, rampcontrol4Dlg::IdDisabled, Ctl::Radio, 12, 14, 70, 10,
                      CsTabStop | CsGroup, "Disabled");
        appendControl(c, rampcontrol4Dlg::IdStream, Ctl::Radio, 12, 25, 70, 10, CsTabStop,
                      "Stream");
        appendControl(c, rampcontrol4Dlg::IdUnitOp, Ctl::Radio, 12, 36, 70, 10, CsTabStop,
                      "UnitOp");
        appendControl(c, rampcontrol4Dlg::IdIDLabel, Ctl::Static, 94, 8, 70, 8, CsNone, "");
        appendControl(c, rampcontrol4Dlg::IdStreamID, Ctl::Edit, 94, 18, 50, 12, kEdit, "");
        // Lies exactly over the stream edit, as the variable controls below share the place at
        // 150, 18. Only layout() keeps them apart by hiding those not in use.
        appendControl(c, rampcontrol4Dlg::IdUnitID, Ctl::Edit, 94, 18, 50, 12, kEdit, "");
        appendControl(c, rampcontrol4Dlg::IdVarLabel, Ctl::Static, 150, 8, 110, 8, CsNone, "");
        appendControl(c, rampcontrol4Dlg::IdStreamVar, Ctl::ComboBox, 150, 18, 118, 80, CsTabStop,
                      "");
        appendControl(c, rampcontrol4Dlg::IdUnitVar, Ctl::ComboBox, 150, 18, 118, 80, CsTabStop,
                      "");
        appendControl(c, rampcontrol4Dlg::IdUnitVarNumber, Ctl::Edit, 150, 18, 50, 12, kEdit, "");
        appendControl(c, rampcontrol4Dlg::IdUnitsLabel, Ctl::Static, 150, 34, 110, 8, CsNone, "");
        appendControl(c, rampcontrol4Dlg::IdUnitUnits, Ctl::ComboBox, 150, 44, 118, 80, CsTabStop,
                      "");
        for (int column = 0; column < 2; ++column) {
            const int x = 10 + 132 * column;
            appendControl(c, 65535, Ctl::Static, x, 62, 50, 8, CsNone, "Time");
            appendControl(c, 42055, Ctl::Static, x, 70, 50, 8, CsNone, "");
            appendControl(c, 65535, Ctl::Static, x + 60, 62, 60, 8, CsNone, "Value");
            appendControl(
                c, column == 0 ? rampcontrol4Dlg::IdValueUnits1 : rampcontrol4Dlg::IdValueUnits2,
                Ctl::Static, x + 60, 70, 60, 8, CsNone, "");
            for (int row = 0; row < 10; ++row) {
                // Points run down the left column, then the right. Column 1, row 3 is point 13:
                // its time has id 12354 + 26 = 12380 and its value 12381, at x 142 and y 116.
                const int k = 10 * column + row;
                appendControl(c, rampcontrol4Dlg::IdFirstTime + 2 * k, Ctl::Edit, x, 80 + 12 * row,
                              54, 11, kEdit, "");
                appendControl(c, rampcontrol4Dlg::IdFirstTime + 2 * k + 1, Ctl::Edit, x + 60,
                              80 + 12 * row, 60, 11, kEdit, "");
            }
        }
        appendControl(c, 998, Ctl::DefButton, 60, 200, 50, 14, CsTabStop, "&OK");
        appendControl(c, 999, Ctl::Button, 160, 200, 50, 14, CsTabStop, "&Cancel");
        m.addDialog(d);
        return m;
    }();
    return module;
}

// Reads the leading digits of an edit. strtoul gives 0 for an empty text or one without a number,
// so the callers take 0 as nothing entered.
unsigned typedNumber(const std::string& text)
{
    return unsigned(std::strtoul(text.c_str(), nullptr, 10));
}

} // namespace

rampcontrol4Dlg::rampcontrol4Dlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &rampDialogResources())
{
    setWindowTitle(QString::fromStdString(
        UnitOpSheet::FormTitle(" RAMP Controller for Stream / UnitOp Parameters ", userID, label)));
}

rampcontrol4Dlg::~rampcontrol4Dlg()
{
    // The dialog owns the variable list; it is deleted here and whenever loadUnitList() replaces
    // it.
    delete m_xref;
}

// Swaps the list for that of another unit; recID 0 asks for the list of no unit. The combo box was
// built on the address of m_xref, so it needs no new pointer, only InitContents() to refill it
// after the change.
bool rampcontrol4Dlg::loadUnitList(unsigned recID)
{
    delete m_xref;
    m_xref = UnitVariablesForList(recID ? FindUnitOpByRecID(recID) : nullptr);
    // Kept even when the unit has no list, so that checkID() can tell whether the same unit was
    // entered again.
    m_listRec = recID;
    if (m_unitVar)
        m_unitVar->InitContents();
    return m_xref != nullptr;
}

// The order matters: the controls are subclassed and a unit's list is loaded before the base class
// initializes, the stored object and variable are selected after it, and layout() comes last
// because the unit texts are read from those selections.
bool rampcontrol4Dlg::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(IdStreamID, this);
    (new NkPosIntEdit)->SubclassDlgItem(IdUnitID, this);
    (new NkPosIntEdit)->SubclassDlgItem(IdUnitVarNumber, this);
    m_streamVar = new StreamDataIDComboBox;
    m_streamVar->SubclassDlgItem(IdStreamVar, this);
    m_unitVar = new UnitOpDataXRefComboBox(&m_xref);
    m_unitVar->SubclassDlgItem(IdUnitVar, this);
    m_unitUnits = new UnitOpUnitkitComboBox;
    m_unitUnits->SubclassDlgItem(IdUnitUnits, this);
    for (int k = 0; k < 20; ++k) {
        (new NkPosFloatEdit(ScheduleTimeClass))->SubclassDlgItem(IdFirstTime + 2 * k, this);
        (new NkFloatEdit)->SubclassDlgItem(IdFirstTime + 2 * k + 1, this);
    }
    // m_mode is the mode on display. It is kept beside m_members.m_Mode, which changes only when
    // data is exchanged, and OnNotify() brings the two together again.
    m_mode = m_members.m_Mode;
    if (m_mode == 2)
        loadUnitList(m_members.m_RecID);
    const bool done = BaseDlg::OnInitDialog();
    // The controlled object by its user id, its variable selected.
    if (m_mode == 1) {
        // The members hold record ids while the user sees user ids. If the record is not found,
        // the edit is left as it is.
        if (const NkStream* s = FindStreamByRecID(m_members.m_RecID))
            setItemText(IdStreamID, std::to_string(s->GetUserID()));
        m_streamVar->OnSetCurSel(m_members.m_Variable, 0);
    } else if (m_mode == 2) {
        if (const NkUnitOp* u = FindUnitOpByRecID(m_members.m_RecID))
            setItemText(IdUnitID, std::to_string(u->GetUserID()));
        if (m_xref)
            m_unitVar->SetValueID(m_members.m_Variable);
        // The edit counts from 1 and the member from 0: a stored 4 is shown as 5, and
        // DoDataExchange() takes the 1 off again. A stored 0 leaves the edit alone.
        if (m_members.m_Variable)
            setItemText(IdUnitVarNumber, std::to_string(m_members.m_Variable + 1));
        m_unitUnits->setCurrentIndex(m_members.m_Units);
    }
    layout();
    return done;
}

void rampcontrol4Dlg::layout()
{
    // A unit with a variable list gets the combo box; one without gets the number edit and the
    // unit class combo instead, since nothing else tells the class of its variable.
    const bool stream = m_mode == 1, unit = m_mode == 2, list = unit && m_xref;
    setItemText(IdIDLabel, stream ? loadString(43758) : unit ? loadString(43759) : "");
    setItemText(IdVarLabel, m_mode ? loadString(43760) : "");
    setItemText(IdUnitsLabel, unit && !list ? loadString(43761) : "");
    const std::pair<int, bool> shown[] = {{IdStreamID, stream},
                                          {IdUnitID, unit},
                                          {IdStreamVar, stream},
                                          {IdUnitVar, list},
                                          {IdUnitVarNumber, unit && !list},
                                          {IdUnitUnits, unit && !list}};
    for (const auto& [id, visible] : shown)
        if (QWidget* w = item(id))
            w->setVisible(visible);
    unitTexts();
}

// Finds the unit class of the controlled variable and writes its text above both value columns. It
// must run after each change of mode, list or selection. When disabled, or with no stream variable
// selected, the text is empty.
void rampcontrol4Dlg::unitTexts()
{
    std::string text;
    if (m_mode == 1) {
        const long id = m_streamVar ? m_streamVar->OnGetCurSel(0, 0) : -1;
        const int units = id > 0 ? GetUnitkitFromStreamDataID(unsigned(id)) : -1;
        if (units >= 0)
            text = GetEUString(units, -1);
    } else if (m_mode == 2) {
        // With a list, the selected variable knows its class. Without one, the index in the unit
        // combo box is itself the class, which is also how m_Units is stored.
        const int units = m_xref && m_unitVar ? m_unitVar->GetUnitkit(m_unitVar->GetValueID())
                          : m_unitUnits       ? m_unitUnits->currentIndex()
                                              : 0;
        text = GetEUString(units, -1);
    }
    setItemText(IdValueUnits1, text);
    setItemText(IdValueUnits2, text);
}

bool rampcontrol4Dlg::checkID(int id)
{
    const unsigned number = typedNumber(itemText(id));
    // An empty edit passes, so the user can leave the field without choosing an object.
    if (number == 0)
        return true;
    if (id == IdStreamID) {
        if (FindStreamByUserID(number))
            return true;
        PrintfMsgBox(43756, number);
    } else {
        if (const NkUnitOp* u = FindUnitOpByUserID(number)) {
            // The list is reloaded only for a different unit, so leaving the edit unchanged keeps
            // the variable selected. layout() must follow, as the new unit may have a list where
            // the last had none, or the reverse.
            if (u->GetRecID() != m_listRec) {
                loadUnitList(u->GetRecID());
                layout();
            }
            return true;
        }
        PrintfMsgBox(43757, number);
    }
    if (QWidget* w = item(id))
        w->setFocus();
    return false;
}

void rampcontrol4Dlg::OnNotify(int id, Notify code)
{
    if ((id == IdDisabled || id == IdStream || id == IdUnitOp) && code == Notify::Clicked) {
        // Brings the clicked radio button into m_members.m_Mode. The whole exchange runs, so
        // object and variable are also taken again for the new mode.
        UpdateData(true);
        m_mode = m_members.m_Mode;
        // The unit edit may already hold a number, and no focus change will announce it, so its
        // list is loaded here. The result is not used: the mode changes even if the number is
        // refused.
        if (m_mode == 2)
            checkID(IdUnitID);
        layout();
        return;
    }
    if ((id == IdStreamVar || id == IdUnitVar || id == IdUnitUnits) && code == Notify::SelChange) {
        unitTexts();
        return;
    }
    if ((id == IdStreamID || id == IdUnitID) && code == Notify::KillFocus) {
        checkID(id);
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void rampcontrol4Dlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Radio(dx, IdDisabled, m_members.m_Mode);
    for (int k = 0; k < 20; ++k) {
        DDX_Text(dx, IdFirstTime + 2 * k, m_members.m_Times[k]);
        DDX_Text(dx, IdFirstTime + 2 * k + 1, m_members.m_Values[k]);
    }
    // Only mode and schedule are exchanged both ways. Object and variable are put into their
    // controls by OnInitDialog(), so a load ends here.
    if (!dx.saving())
        return;
    RampDlgMembers& m = m_members;
    // Cleared first, so the disabled mode, an empty edit or an unknown number leaves zeros instead
    // of values from an earlier mode.
    m.m_RecID = 0;
    m.m_Variable = 0;
    m.m_Units = 0;
    if (m.m_Mode == 1) {
        const unsigned user = typedNumber(itemText(IdStreamID));
        // The user id is turned back into a record id. An unknown number is reported and m_RecID
        // stays 0, but the exchange goes on.
        if (const NkStream* s = user ? FindStreamByUserID(user) : nullptr)
            m.m_RecID = s->GetRecID();
        else if (user)
            PrintfMsgBox(43756, user);
        const long id = m_streamVar ? m_streamVar->OnGetCurSel(0, 0) : -1;
        // A missing selection (-1) is stored as 0, which unitTexts() also treats as no variable.
        m.m_Variable = id > 0 ? unsigned(id) : 0;
    } else if (m.m_Mode == 2) {
        const unsigned user = typedNumber(itemText(IdUnitID));
        if (const NkUnitOp* u = user ? FindUnitOpByUserID(user) : nullptr)
            m.m_RecID = u->GetRecID();
        else if (user)
            PrintfMsgBox(43757, user);
        if (m_xref) {
            m.m_Variable = m_unitVar ? m_unitVar->GetValueID() : 0;
            m.m_Units = m.m_Variable ? m_unitVar->GetUnitkit(m.m_Variable) : 0;
        } else {
            const unsigned typed = typedNumber(itemText(IdUnitVarNumber));
            // The reverse of OnInitDialog(): 5 becomes 4. The test keeps an empty edit at 0, where
            // subtracting would wrap the unsigned number.
            m.m_Variable = typed > 0 ? typed - 1 : 0;
            // currentIndex() is -1 when nothing is selected; the class stored is then 0.
            m.m_Units = m_unitUnits ? std::max(0, m_unitUnits->currentIndex()) : 0;
        }
    }
}

} // namespace vq4

// Matches RampInputDialogFn, and extern "C" keeps its name unmangled. The dialog works on a copy
// of the members, which is written back only after OK, so Cancel leaves the caller's data
// untouched.
extern "C" int
RampInputDialog(unsigned userID, const std::string& label, vq4::RampDlgMembers* members)
{
    vq4::rampcontrol4Dlg dlg(userID, label);
    // Must come before DoModal(), since OnInitDialog() fills the controls from these members.
    if (members)
        dlg.m_members = *members;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}
