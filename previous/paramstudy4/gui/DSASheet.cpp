// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The study sheet and its variable pages: the controls of each variable shown by its object
/// type, the IDs the user types turned into record IDs, the units' cross-reference lists; and
/// the transfer of a study into the pages and back.
#include "previous/paramstudy4/gui/DSASheet.h"

#include "basekit/NkDataArray.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

// Shows a study's variables for editing and turns what the user types into record IDs, value IDs
// and unit choices. SAPageVar does the work for one variable: Exchange moves its fields to and
// from the controls, LoadXRefArray replaces its unit's list, and UpdateControls shows what fits
// the object type. The pages route notifications to their two variables in the order list,
// transfer, visibility, because the later steps read what the earlier ones set. The sheet
// transfers a page when its tab is left and then adapts the steps page, which depends on the
// fields of the first page.
unsigned saTextUInt(const std::string& text)
{
    return text.empty() ? 0u : unsigned(std::strtoul(text.c_str(), nullptr, 10));
}

std::string saUIntText(unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

/// Shows or hides a control; its rectangle joins area on a change.
void saShow(tav::res::ResourceDialog* page, int id, bool show, QRect& area)
{
    QWidget* w = page->item(id);
    // isHidden tells whether the control itself was hidden, whatever the state of its page, so the
    // test also holds while the sheet is not on screen. An unchanged control adds nothing to area
    // and so causes no repaint.
    if (!w || w->isHidden() == !show)
        return;
    w->setHidden(!show);
    // Uniting with a null rectangle gives the control's own geometry, so callers can start from a
    // default QRect.
    area = area.united(w->geometry());
}

void saCaption(tav::res::ResourceDialog* page, int id, unsigned textId)
{
    // Text number 0 blanks the caption instead of hiding its control, so captions do not enter the
    // repaint area.
    page->setItemText(id, textId ? saString(textId) : std::string());
}

/// Repaints the area of the controls whose visibility changed, a pixel wider on each side.
void saRepaint(tav::res::ResourceDialog* page, const QRect& area)
{
    if (!area.isEmpty())
        page->update(area.adjusted(-1, -1, 1, 1));
}

// A combo that is not a StreamValueIDComboBox is cast to StreamDataIDComboBox unchecked. That
// holds because the SAPageVar constructor creates one of these two types; a third type would need
// a branch here and in saComboSetSel.
long saComboSel(NkComboBox& box)
{
    if (auto* s = dynamic_cast<StreamValueIDComboBox*>(&box))
        return s->OnGetCurSel(0, 0);
    return static_cast<StreamDataIDComboBox&>(box).OnGetCurSel(0, 0);
}

void saComboSetSel(NkComboBox& box, unsigned id)
{
    if (auto* s = dynamic_cast<StreamValueIDComboBox*>(&box))
        s->OnSetCurSel(id, 0);
    else
        static_cast<StreamDataIDComboBox&>(box).OnSetCurSel(id, 0);
}

} // namespace

// ---- ID edits ----

bool SAStreamIDEdit::CheckID() const
{
    const unsigned id = saTextUInt(text().toStdString());
    // An empty edit or a 0 means that no stream is chosen and passes without a message.
    if (id != 0 && !FindStreamByUserID(id)) {
        saMessage(SaNoStream, id);
        return false;
    }
    return true;
}

// An empty edit and an unknown ID both give 0, and the pages then keep the list they have; the
// message tells the two cases apart. The result is the unit's record ID, not the user ID that was
// typed.
unsigned SAUnitOpIDEdit::CheckID() const
{
    const unsigned id = saTextUInt(text().toStdString());
    if (id == 0)
        return 0;
    NkUnitOp* unit = FindUnitOpByUserID(id);
    if (!unit) {
        saMessage(SaNoUnitOp, id);
        return 0;
    }
    return unit->GetRecID();
}

// ---- One variable of a page ----

SAPageVar::SAPageVar(const SAVarIds& controlIds, bool isDependent, int startType)
    : ids(controlIds)
    , dependent(isDependent)
    , objType(startType)
    , xrefCombo(&xref)
    , cfrCombo(4)
    , scaleEdit(0)
{
    // A dependent variable picks from the value IDs, the other two roles from the stream data IDs.
    // The choice is fixed for the life of the object, since Subclass attaches this combo to the
    // page.
    if (dependent)
        streamCombo = std::make_unique<StreamValueIDComboBox>();
    else
        streamCombo = std::make_unique<StreamDataIDComboBox>();
}

SAPageVar::~SAPageVar()
{
    // The list from LoadDataXRefArray is owned here and freed here or in LoadXRefArray. Copying is
    // deleted so that two objects cannot free the same list.
    delete xref;
}

SAVarControls SAPageVar::Controls()
{
    // The scale pointer is null for the independent and parameter variables, which have no scale
    // control on their page.
    return {objType, recID, valueID, euSelection, dependent ? &scaleText : nullptr, labelText};
}

void SAPageVar::Subclass(tav::res::ResourceDialog* page)
{
    streamCombo->SubclassDlgItem(unsigned(ids.streamCombo), page);
    xrefCombo.SubclassDlgItem(unsigned(ids.xrefCombo), page);
    unitCombo.SubclassDlgItem(unsigned(ids.unitCombo), page);
    streamEdit.SubclassDlgItem(unsigned(ids.streamID), page);
    unitEdit.SubclassDlgItem(unsigned(ids.unitID), page);
    numberEdit.SubclassDlgItem(unsigned(ids.varNumber), page);
    // A control number of 0 marks a control that this variable lacks; the flow unit and the scale
    // exist for dependent variables alone.
    if (ids.cfrCombo)
        cfrCombo.SubclassDlgItem(unsigned(ids.cfrCombo), page);
    if (ids.scale)
        scaleEdit.SubclassDlgItem(unsigned(ids.scale), page);
    if (auto* label = page->itemAs<QLineEdit>(ids.label))
        label->setMaxLength(12);
}

void SAPageVar::Exchange(tav::res::DataExchange& dx)
{
    tav::res::ResourceDialog& page = dx.dialog();
    if (!dx.saving()) {
        // Filling the choices is no choice of the user's: their handlers would take the
        // half-filled controls back into the fields.
        const QSignalBlocker b1(streamCombo.get()), b2(xrefCombo), b3(unitCombo), b4(cfrCombo);
        if (objType == 1) {
            NkStream* s = FindStreamByRecID(recID);
            // A stream that is not found leaves the ID edit empty rather than showing an old
            // number.
            page.setItemText(ids.streamID, s ? saUIntText(s->GetUserID()) : std::string());
            saComboSetSel(*streamCombo, valueID);
            if (ids.cfrCombo)
                cfrCombo.setCurrentIndex(euSelection);
        } else if (objType == 2) {
            NkUnitOp* u = FindUnitOpByRecID(recID);
            page.setItemText(ids.unitID, u ? saUIntText(u->GetUserID()) : std::string());
            xrefCombo.SetValueID(valueID);
            // The edit counts from 1 and valueID from 0, so a stored 4 is shown as 5. A valueID of
            // 0 leaves the edit as it is.
            if (valueID != 0)
                page.setItemText(ids.varNumber, saUIntText(valueID + 1));
            unitCombo.setCurrentIndex(euSelection);
        }
        tav::res::DDX_Radio(dx, ids.radio, objType);
        tav::res::DDX_Text(dx, ids.label, labelText);
        if (ids.scale)
            tav::res::DDX_Text(dx, ids.scale, scaleText);
        return;
    }
    // The radios are read before the other controls because objType decides below which ID edit
    // and which combos count.
    tav::res::DDX_Radio(dx, ids.radio, objType);
    tav::res::DDX_Text(dx, ids.label, labelText);
    if (ids.scale)
        tav::res::DDX_Text(dx, ids.scale, scaleText);
    // Cleared first, so that Not Used, an empty ID or an ID that is not found ends with 0 instead
    // of the values of the previous object.
    recID = 0;
    valueID = 0;
    euSelection = 0;
    if (objType == 1) {
        const unsigned user = saTextUInt(page.itemText(ids.streamID));
        if (user != 0) {
            if (NkStream* s = FindStreamByUserID(user))
                recID = s->GetRecID();
            else
                saMessage(SaNoStream, user);
        }
        const long sel = saComboSel(*streamCombo);
        // A negative selection means that nothing is chosen, and valueID and euSelection then stay
        // 0.
        if (sel >= 0) {
            valueID = unsigned(sel);
            if (ids.cfrCombo)
                euSelection = cfrCombo.currentIndex();
        }
    } else if (objType == 2) {
        const unsigned user = saTextUInt(page.itemText(ids.unitID));
        if (user != 0) {
            if (NkUnitOp* u = FindUnitOpByUserID(user))
                recID = u->GetRecID();
            else
                saMessage(SaNoUnitOp, user);
        }
        // The presence of a list decides the source, just as it decides in UpdateUnitOpControls
        // which controls are shown. With a list the unit follows from the chosen entry; without
        // one the user gives the number and the unit separately.
        if (xref) {
            valueID = xrefCombo.GetValueID();
            if (valueID != 0)
                euSelection = xrefCombo.GetUnitkit(valueID);
        } else {
            const unsigned number = saTextUInt(page.itemText(ids.varNumber));
            // Back from the edit's count to the field's: 5 becomes 4. An empty edit stays 0 and
            // does not wrap around to the largest unsigned value.
            valueID = number != 0 ? number - 1 : 0;
            euSelection = unitCombo.currentIndex();
        }
    }
}

void SAPageVar::LoadXRefArray(unsigned unitRecID)
{
    // The old list goes before the lookup, so a unit that is not found leaves xref null, and the
    // page falls back to the number edit and the unit combo.
    delete xref;
    xref = nullptr;
    if (NkUnitOp* u = FindUnitOpByRecID(unitRecID)) {
        xref = LoadDataXRefArray(u);
        // The combo was given the address of xref when it was made, so it needs no new pointer
        // here, just a refill from the new list.
        xrefCombo.InitContents();
    }
}

void SAPageVar::UpdateControls(tav::res::ResourceDialog* page, QRect& area)
{
    saCaption(page, ids.idCaption,
              objType == 1   ? unsigned(SaStreamIDCaption)
              : objType == 2 ? unsigned(SaUnitOpIDCaption)
                             : 0u);
    saCaption(page, ids.valueCaption, objType == 0 ? 0u : unsigned(SaVariableNumber));
    saShow(page, ids.streamID, objType == 1, area);
    saShow(page, ids.unitID, objType == 2, area);
    saShow(page, ids.streamCombo, objType == 1, area);
    if (objType == 1) {
        saShow(page, ids.xrefCombo, false, area);
        saShow(page, ids.varNumber, false, area);
        saShow(page, ids.unitCombo, false, area);
        // Whether the flow-unit combo shows depends on the chosen value as well as on the object
        // type, so that decision is left to this call.
        UpdateStreamValueIDControls(page, area);
    } else if (objType == 2) {
        if (ids.cfrCombo)
            saShow(page, ids.cfrCombo, false, area);
        UpdateUnitOpControls(page, area);
    } else {
        for (int id : {ids.xrefCombo, ids.varNumber, ids.unitCombo})
            saShow(page, id, false, area);
        if (ids.cfrCombo)
            saShow(page, ids.cfrCombo, false, area);
        saCaption(page, ids.unitCaption, 0);
    }
}

void SAPageVar::UpdateStreamValueIDControls(tav::res::ResourceDialog* page, QRect& area)
{
    // The independent and parameter variables have no flow-unit combo, so there is just the
    // caption to blank.
    if (!dependent) {
        saCaption(page, ids.unitCaption, 0);
        return;
    }
    // No selection (-1) counts as a property: compared as unsigned.
    const unsigned sel = unsigned(saComboSel(*streamCombo));
    // A selection of 10000 still shows the flow unit and 10001 does not; -1 becomes 4294967295 and
    // falls on the hidden side.
    const bool component = sel <= 10000;
    saCaption(page, ids.unitCaption, component ? unsigned(SaEngineeringUnits) : 0u);
    saShow(page, ids.cfrCombo, component, area);
}

void SAPageVar::UpdateUnitOpControls(tav::res::ResourceDialog* page, QRect& area)
{
    // The list and the pair of number edit and unit combo exclude each other, and exactly one of
    // the two is left showing.
    const bool list = xref != nullptr;
    saShow(page, ids.xrefCombo, list, area);
    saShow(page, ids.varNumber, !list, area);
    saCaption(page, ids.unitCaption, list ? 0u : unsigned(SaEngineeringUnits));
    saShow(page, ids.unitCombo, !list, area);
}

// ---- The independent and parameter variables ----

DSAIndepVars::DSAIndepVars()
    : BasePage(IDD, 2)
    , m_indep({1651, 1654, 1655, 1656, 1657, 1658, 1659, 1660, 1661, 1662, 1663, 0, 0}, false, 1)
    , m_param({1664, 1667, 1668, 1669, 1670, 1671, 1672, 1673, 1674, 1675, 1676, 0, 0}, false, 0)
{}

bool DSAIndepVars::OnInitDialog()
{
    m_indep.Subclass(this);
    m_param.Subclass(this);
    // As constructed, the independent variable is a stream and the parameter variable is not used,
    // so a list is loaded here if the type was set to 2 before the page was built.
    if (m_indep.objType == 2)
        LoadIndepUnitOpXRefArray(m_indep.recID);
    if (m_param.objType == 2)
        LoadParamUnitOpXRefArray(m_param.recID);
    const bool result = BasePage::OnInitDialog();
    if (result) {
        QRect area;
        UpdateIndepControls(area);
        UpdateParamControls(area);
    }
    OnUpdateIndepNotUsed();
    AllowOnUpdateCommands(true);
    return result;
}

void DSAIndepVars::ReloadControls()
{
    // The lists come before UpdateData(false), because Exchange selects valueID in the
    // cross-reference combo and needs the entries of the right unit there.
    for (SAPageVar* v : {&m_indep, &m_param})
        if (v->objType == 2)
            v->LoadXRefArray(v->recID);
    UpdateData(false);
    QRect area;
    UpdateIndepControls(area);
    UpdateParamControls(area);
    saRepaint(this, area);
}

void DSAIndepVars::DoDataExchange(tav::res::DataExchange& dx)
{
    m_indep.Exchange(dx);
    m_param.Exchange(dx);
}

void DSAIndepVars::OnNotify(int id, tav::res::Notify code)
{
    // The three radios of a variable are numbered in a row from ids.radio, so these ranges must
    // change together with the numbers in the constructor.
    if (code == tav::res::Notify::Clicked && id >= 1651 && id <= 1653) {
        OnClickedIndepObjType();
        return;
    }
    if (code == tav::res::Notify::Clicked && id >= 1664 && id <= 1666) {
        OnClickedParamObjType();
        return;
    }
    if (code == tav::res::Notify::KillFocus) {
        if (id == 1655)
            m_indep.streamEdit.CheckID();
        else if (id == 1668)
            m_param.streamEdit.CheckID();
        else if (id == 1656 || id == 1669) {
            const unsigned rec = (id == 1656 ? m_indep : m_param).unitEdit.CheckID();
            // Reached for an existing unit only; an empty or unknown ID leaves the present list
            // and controls alone.
            if (rec != 0)
                ReloadUnitOpXRefArray(rec, id);
        }
        // Loss of focus ends here for the other controls too and is not passed on to BasePage.
        return;
    }
    BasePage::OnNotify(id, code);
}

void DSAIndepVars::ReloadUnitOpXRefArray(unsigned recID, int controlID)
{
    QRect area;
    for (SAPageVar* v : {&m_indep, &m_param}) {
        // The field still holds the unit of the last transfer. Leaving the edit with the same unit
        // therefore keeps the list and the choice made in it.
        if (controlID != v->ids.unitID || recID == v->recID)
            continue;
        // The new list must be in place before the transfer: Exchange reads the value from the
        // list when there is one and from the number edit otherwise. Transferring first would take
        // a value from the old unit's list and pair it with the new unit.
        v->LoadXRefArray(recID);
        UpdateData(true);
        v->UpdateControls(this, area);
    }
    saRepaint(this, area);
}

void DSAIndepVars::LoadIndepUnitOpXRefArray(unsigned recID)
{
    m_indep.LoadXRefArray(recID);
}

void DSAIndepVars::LoadParamUnitOpXRefArray(unsigned recID)
{
    m_param.LoadXRefArray(recID);
}

void DSAIndepVars::UpdateIndepControls(QRect& area)
{
    m_indep.UpdateControls(this, area);
}

void DSAIndepVars::UpdateIndepUnitOpControls(QRect& area)
{
    m_indep.UpdateUnitOpControls(this, area);
}

void DSAIndepVars::UpdateParamControls(QRect& area)
{
    m_param.UpdateControls(this, area);
}

void DSAIndepVars::UpdateParamUnitOpControls(QRect& area)
{
    m_param.UpdateUnitOpControls(this, area);
}

void DSAIndepVars::OnClickedIndepObjType()
{
    // The click has changed just the radio so far. UpdateControls goes by the objType field, so
    // the transfer comes first.
    UpdateData(true);
    QRect area;
    UpdateIndepControls(area);
    saRepaint(this, area);
}

void DSAIndepVars::OnClickedParamObjType()
{
    UpdateData(true);
    QRect area;
    UpdateParamControls(area);
    saRepaint(this, area);
}

void DSAIndepVars::OnUpdateIndepNotUsed()
{
    if (QWidget* notUsed = item(1651))
        notUsed->setEnabled(false);
}

// ---- Two dependent variables ----

DSADepPage::DSADepPage(unsigned first, unsigned second)
    : BasePage(IDD, 2)
    , m_first(first)
    , m_second(second)
    , m_dep1(
          {1724, 1727, 1728, 1729, 1730, 1731, 1732, 1733, 1734, 1735, 1713, 2082, 1703}, true, 0)
    , m_dep2(
          {1737, 1740, 1741, 1742, 1743, 1744, 1745, 1746, 1747, 1748, 1714, 2083, 1704}, true, 0)
{}

bool DSADepPage::OnInitDialog()
{
    m_dep1.Subclass(this);
    m_dep2.Subclass(this);
    if (m_dep1.objType == 2)
        LoadDep1UnitOpXRefArray(m_dep1.recID);
    if (m_dep2.objType == 2)
        LoadDep2UnitOpXRefArray(m_dep2.recID);
    const bool result = BasePage::OnInitDialog();
    if (result) {
        // m_first and m_second count from 1, so the second of these pages shows 3 and 4. Even a
        // ten-digit number fits in the 64 characters.
        char text[64];
        std::snprintf(text, sizeof text, " Dependent Variable %u ", m_first);
        setItemText(1723, text);
        std::snprintf(text, sizeof text, " Dependent Variable %u ", m_second);
        setItemText(1736, text);
        QRect area;
        UpdateDep1Controls(area);
        UpdateDep2Controls(area);
    }
    AllowOnUpdateCommands(true);
    return result;
}

void DSADepPage::ReloadControls()
{
    for (SAPageVar* v : {&m_dep1, &m_dep2})
        if (v->objType == 2)
            v->LoadXRefArray(v->recID);
    UpdateData(false);
    QRect area;
    UpdateDep1Controls(area);
    UpdateDep2Controls(area);
    saRepaint(this, area);
}

void DSADepPage::DoDataExchange(tav::res::DataExchange& dx)
{
    m_dep1.Exchange(dx);
    m_dep2.Exchange(dx);
}

void DSADepPage::OnNotify(int id, tav::res::Notify code)
{
    using tav::res::Notify;
    if (code == Notify::Clicked && id >= 1724 && id <= 1726) {
        OnClickedDep1ObjType();
        return;
    }
    if (code == Notify::Clicked && id >= 1737 && id <= 1739) {
        OnClickedDep2ObjType();
        return;
    }
    // A new stream value can change whether a flow unit applies, which is why this page handles
    // the choice and the page of the independent variable does not.
    if (code == Notify::SelChange && id == 1731) {
        OnSelchangeDep1StreamValueIDComboBox();
        return;
    }
    if (code == Notify::SelChange && id == 1744) {
        OnSelchangeDep2StreamValueIDComboBox();
        return;
    }
    if (code == Notify::KillFocus) {
        if (id == 1728)
            m_dep1.streamEdit.CheckID();
        else if (id == 1741)
            m_dep2.streamEdit.CheckID();
        else if (id == 1729 || id == 1742) {
            const unsigned rec = (id == 1729 ? m_dep1 : m_dep2).unitEdit.CheckID();
            if (rec != 0)
                ReloadUnitOpXRefArray(rec, id);
        }
        return;
    }
    BasePage::OnNotify(id, code);
}

void DSADepPage::ReloadUnitOpXRefArray(unsigned recID, int controlID)
{
    QRect area;
    for (SAPageVar* v : {&m_dep1, &m_dep2}) {
        if (controlID != v->ids.unitID || recID == v->recID)
            continue;
        // The list is replaced before the transfer for the same reason as on the page of the
        // independent variable: Exchange chooses its source by xref.
        v->LoadXRefArray(recID);
        UpdateData(true);
        v->UpdateControls(this, area);
    }
    // The area is still empty when neither variable was reloaded, and nothing is repainted then.
    saRepaint(this, area);
}

void DSADepPage::LoadDep1UnitOpXRefArray(unsigned recID)
{
    m_dep1.LoadXRefArray(recID);
}

void DSADepPage::LoadDep2UnitOpXRefArray(unsigned recID)
{
    m_dep2.LoadXRefArray(recID);
}

void DSADepPage::UpdateDep1Controls(QRect& area)
{
    m_dep1.UpdateControls(this, area);
}

void DSADepPage::UpdateDep1StreamValueIDControls(QRect& area)
{
    m_dep1.UpdateStreamValueIDControls(this, area);
}

void DSADepPage::UpdateDep1UnitOpControls(QRect& area)
{
    m_dep1.UpdateUnitOpControls(this, area);
}

void DSADepPage::UpdateDep2Controls(QRect& area)
{
    m_dep2.UpdateControls(this, area);
}

void DSADepPage::UpdateDep2StreamValueIDControls(QRect& area)
{
    m_dep2.UpdateStreamValueIDControls(this, area);
}

void DSADepPage::UpdateDep2UnitOpControls(QRect& area)
{
    m_dep2.UpdateUnitOpControls(this, area);
}

void DSADepPage::OnClickedDep1ObjType()
{
    UpdateData(true);
    QRect area;
    UpdateDep1Controls(area);
    saRepaint(this, area);
}

void DSADepPage::OnSelchangeDep1StreamValueIDComboBox()
{
    // The object type is unchanged here, so after the transfer the flow-unit combo and its caption
    // are the only controls to adapt.
    UpdateData(true);
    QRect area;
    UpdateDep1StreamValueIDControls(area);
    saRepaint(this, area);
}

void DSADepPage::OnClickedDep2ObjType()
{
    UpdateData(true);
    QRect area;
    UpdateDep2Controls(area);
    saRepaint(this, area);
}

void DSADepPage::OnSelchangeDep2StreamValueIDComboBox()
{
    UpdateData(true);
    QRect area;
    UpdateDep2StreamValueIDControls(area);
    saRepaint(this, area);
}

// ---- The sheet ----

DSASheet::DSASheet(const std::string& title, unsigned accessMode)
    : BaseSheet(title, accessMode)
    , m_depPages {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}
{
    m_indepVars.SetAccessMode(accessMode);
    m_indepSteps.SetAccessMode(accessMode);
    // The order of adding sets the tab indexes. The steps page must stay at index 1, which the tab
    // handler tests for, and the first page at 0, where m_lastPage starts.
    AddPage(&m_indepVars);
    AddPage(&m_indepSteps);
    for (DSADepPage& page : m_depPages) {
        page.SetAccessMode(accessMode);
        AddPage(&page, saFormat(SaDepPageTab, page.m_first, page.m_second));
    }
    // Called after the pages are in, so that tab changes caused by adding them do not reach the
    // handler connected there.
    OnInitDialog();
}

DSASheet::~DSASheet() = default;

void DSASheet::OnInitDialog()
{
    m_indepSteps.SetParentSheet(this);
    // A page that is left gives its controls to its fields; the steps page adapts when shown.
    QObject::connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        // The page being left is transferred before the steps page adapts, since
        // UpdateStepControls reads the variables from the first page's fields. Going from tab 0 to
        // tab 1 relies on this order.
        if (auto* left = dynamic_cast<BasePage*>(GetPage(m_lastPage)))
            left->UpdateData(true);
        m_lastPage = index;
        if (index == 1)
            m_indepSteps.OnSetActive();
    });
}

void DSASheet::UpdateStepControls(DSAIndepSteps* steps)
{
    // Ties a variable to its range of step columns and to the field for its unit type. The type
    // member is a reference, so it can be assigned through a const Column.
    struct Column
    {
        const SAPageVar& var;
        int first;
        int last;
        int& type;
    };
    // Columns 0 to 2 (from, to, steps) belong to the independent variable, columns 3 and 4 (value,
    // increment) to the parameter.
    const Column columns[] = {{m_indepVars.m_indep, 0, 2, steps->m_indepType},
                              {m_indepVars.m_param, 3, 4, steps->m_paramType}};
    for (const Column& c : columns) {
        // A chosen object type is not enough: a variable whose ID was empty or not found has a
        // recID of 0 and counts as not set.
        const bool set = c.var.objType > 0 && c.var.recID != 0;
        c.type = 0;
        if (set) {
            // For a stream the unit type follows from the value ID; for a unit operation it is the
            // stored choice, where -1 means none and leaves the type at 0.
            if (c.var.objType == 1)
                c.type = GetUnitkitFromStreamDataID(c.var.valueID);
            else if (c.var.euSelection != -1)
                c.type = c.var.euSelection;
            if (c.type < 0)
                c.type = 0;
        }
        for (int row = 0; row < 5; ++row)
            for (int col = c.first; col <= c.last; ++col) {
                const int id = DSAIndepSteps::EditID(row, col);
                if (id == 0)
                    continue;
                if (!set) {
                    // Both the field and the control are emptied. Clearing the control alone would
                    // leave the old text in the field, from which Unload reads.
                    steps->m_texts[row][col].clear();
                    steps->setItemText(id, "");
                }
                // Set in both cases, so that the edits open again once the variable is given.
                if (auto* edit = steps->itemAs<QLineEdit>(id))
                    edit->setReadOnly(!set);
            }
    }
}

} // namespace vq4
