// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/controller4/gui/ControllerSheet.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "previous/controller4/gui/ControlDialogs.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/SequenceBuilders.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;

// Empty or non-numeric text gives 0, which the callers take as no id entered. Parsing stops at the
// first character that is not a digit, so "12a" counts as 12.
unsigned typedNumber(const std::string& text)
{
    return unsigned(std::strtoul(text.c_str(), nullptr, 10));
}

/// One object group's controls, its top at y.
void groupControls(std::vector<DialogControl>& c, const ObjectGroupIDs& g, int y, const char* title)
{
    appendControl(c, 65535, Ctl::GroupBox, 4, y, 267, 50, CsNone, title);
    appendControl(c, g.stream, Ctl::Radio, 10, y + 10, 50, 10, CsTabStop | CsGroup, "Stream");
    appendControl(c, g.unitOp, Ctl::Radio, 10, y + 22, 50, 10, CsTabStop, "UnitOp");
    appendControl(c, g.label1, Ctl::Static, 64, y + 10, 50, 8, CsNone, "");
    // The stream and unit id fields share one rectangle, as do the two variable lists and the
    // number field further down. ObjectGroup::layout has to keep just one of each stack visible.
    appendControl(c, g.streamID, Ctl::Edit, 64, y + 20, 40, 12, kEdit, "");
    appendControl(c, g.unitID, Ctl::Edit, 64, y + 20, 40, 12, kEdit, "");
    appendControl(c, g.label2, Ctl::Static, 110, y + 10, 80, 8, CsNone, "");
    appendControl(c, g.streamList, Ctl::ComboBox, 110, y + 20, 100, 80, CsTabStop, "");
    appendControl(c, g.unitList, Ctl::ComboBox, 110, y + 20, 100, 80, CsTabStop, "");
    appendControl(c, g.number, Ctl::Edit, 110, y + 20, 40, 12, kEdit, "");
    appendControl(c, g.label3, Ctl::Static, 214, y + 10, 54, 8, CsNone, "");
    appendControl(c, g.unitUnits, Ctl::ComboBox, 214, y + 20, 54, 80, CsTabStop, "");
    appendControl(c, g.compUnits, Ctl::ComboBox, 214, y + 20, 54, 80, CsTabStop, "");
    if (g.scale) {
        appendControl(c, 65535, Ctl::Static, 64, y + 36, 50, 8, CsNone, "Scale Factor");
        appendControl(c, g.scale, Ctl::Edit, 110, y + 34, 60, 12, kEdit, "");
    }
}

// Hands out ids in a row. A group at 12015 takes 12015 to 12026, plus 12027 for its scale field.
// An unscaled group gets 0 there, which the other functions read as having no such field.
ObjectGroupIDs groupAt(int first, bool scaled)
{
    return {first,
            first + 1,
            first + 2,
            first + 3,
            first + 4,
            first + 5,
            first + 6,
            first + 7,
            first + 8,
            first + 9,
            first + 10,
            first + 11,
            scaled ? first + 12 : 0};
}

// The position in this table is the operator code stored in op and untilOp, so the order must stay
// none, add, subtract, multiply, divide.
const char* const Operators[5] = {"Don't use object #2", "Add object #2", "Subtract object #2",
                                  "Multiply by object #2", "Divide by object #2"};

// One page uses 39 ids: 12 for the unscaled group, 13 for the next, one for the operator list and
// 13 for the last. Starting at 12003 it ends at 12041, right before the feedback page's 12042. The
// ObjectsPage constructor repeats the offsets 12 and 26, so both places must change together.
DialogTemplate objectsTemplate(unsigned id, const char* caption, int first, const char* titles[3])
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = 275;
    d.cy = 201;
    groupControls(d.controls, groupAt(first, false), 2, titles[0]);
    groupControls(d.controls, groupAt(first + 12, true), 54, titles[1]);
    appendControl(d.controls, first + 25, Ctl::ComboBox, 64, 108, 140, 80, CsTabStop, "");
    groupControls(d.controls, groupAt(first + 26, true), 124, titles[2]);
    return d;
}

// These ids have gaps, so groupAt cannot produce them. 12096, between the last two, belongs to the
// unit list of the constant target, which FBPage2 handles itself.
const ObjectGroupIDs TargetIDs = {12082, 12083, 12084, 12087, 12088, 12089, 12090,
                                  12091, 12092, 12093, 12094, 12095, 12097};

// The module is built on the first call and then lives as long as the program, so the pointer that
// pageTemplate hands to the resource chain stays valid after the pages are gone.
const ResourceModule& controllerSheetResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("controller4_gui");
        DialogTemplate mode;
        mode.id = ModePage::TemplateId;
        mode.caption = " Mode ";
        mode.cx = 275;
        mode.cy = 201;
        appendControl(mode.controls, 65535, Ctl::GroupBox, 10, 10, 150, 60, CsNone,
                      " Controller Mode ");
        // The three radios follow the mode codes 0, 1 and 2, and only the first opens a group, so
        // ModePage can exchange the choice as an index.
        appendControl(mode.controls, 12000, Ctl::Radio, 20, 22, 120, 10, CsTabStop | CsGroup,
                      "Controller off");
        appendControl(mode.controls, 12001, Ctl::Radio, 20, 36, 120, 10, CsTabStop, "Feed Forward");
        appendControl(mode.controls, 12002, Ctl::Radio, 20, 50, 120, 10, CsTabStop, "Feed Back");
        m.addDialog(mode);
        const char* ffTitles[3] = {" Set ", " Equal to object #1 ", " Object #2 "};
        const char* fbTitles[3] = {" Adjust ", " Until object #1 ", " Object #2 "};
        m.addDialog(objectsTemplate(24230, " Feed Forward ", 12003, ffTitles));
        m.addDialog(objectsTemplate(24231, " Feed Back Page 1", 12042, fbTitles));

        DialogTemplate fb2;
        fb2.id = FBPage2::TemplateId;
        fb2.caption = " Feed Back Page 2";
        fb2.cx = 275;
        fb2.cy = 201;
        auto& c = fb2.controls;
        groupControls(c, TargetIDs, 2, " Is equal to ");
        // The constant is a third choice beside the group's stream and unit radios. Its value
        // field lies over the group's id fields, and FBPage2::layoutTarget switches between the
        // two sets.
        appendControl(c, FBPage2::IdConstant, Ctl::Radio, 10, 34, 50, 10, CsTabStop, "Constant");
        appendControl(c, FBPage2::IdFixedValue, Ctl::Edit, 64, 20, 40, 12, kEdit, "");
        appendControl(c, FBPage2::IdFixedUnits, Ctl::Static, 110, 22, 60, 8, CsNone, "");
        appendControl(c, 12096, Ctl::ComboBox, 214, 20, 54, 80, CsTabStop, "");
        appendControl(c, 65535, Ctl::GroupBox, 4, 56, 267, 142, CsNone,
                      " Feedback Model Parameters < optional > ");
        appendControl(c, FBPage2::IdNewton, Ctl::Radio, 10, 66, 80, 10, CsTabStop | CsGroup,
                      "Newton-Raphson");
        appendControl(c, FBPage2::IdNewton + 1, Ctl::Radio, 100, 66, 80, 10, CsTabStop, "Secant");
        const std::pair<int, const char*> fields[] = {
            {FBPage2::IdMinimum, "Minimum \"Adjust\" value"},
            {FBPage2::IdMaximum, "Maximum \"Adjust\" value"},
            {FBPage2::IdRelStep, "Relative step size"},
            {FBPage2::IdBrackets, "Number of brackets"},
            {FBPage2::IdMaxChange, "Maximum change"},
            {FBPage2::IdTolerance, "Controller tolerance"},
            {FBPage2::IdIterations, "Control loop iterations"},
            {FBPage2::IdStartLoop, "Activate controller in loop"}};
        // Each row is 14 units high, which puts the eight fields at 80 to 178 and leaves y at 192
        // for the sign flag.
        int y = 80;
        for (const auto& [id, text] : fields) {
            appendControl(c, 65535, Ctl::Static, 10, y + 2, 96, 8, CsNone, text);
            appendControl(c, id, Ctl::Edit, 108, y, 60, 12, kEdit, "");
            y += 14;
        }
        // The heights are fixed to match the minimum and maximum rows, at 80 and 94 plus 2.
        // Reordering the fields table would leave these unit texts beside the wrong fields.
        appendControl(c, FBPage2::IdMinUnits, Ctl::Static, 172, 82, 50, 8, CsNone, "");
        appendControl(c, FBPage2::IdMaxUnits, Ctl::Static, 172, 96, 50, 8, CsNone, "");
        appendControl(c, 65535, Ctl::Static, 172, 152, 96, 16, CsNone,
                      "Relative error: (\"Until\" - \"Equal\") / \"Equal\"");
        appendControl(c, 65535, Ctl::Static, 10, y + 2, 96, 8, CsNone, "Sign flag");
        appendControl(c, FBPage2::IdSignFlag, Ctl::ComboBox, 108, y, 100, 60, CsTabStop, "");
        m.addDialog(fb2);

        DialogTemplate loop;
        loop.id = FBLoopIDsPage::TemplateId;
        loop.caption = " FB Loop IDs";
        loop.cx = 275;
        loop.cy = 201;
        appendControl(loop.controls, 65535, Ctl::Static, 6, 4, 263, 16, CsNone,
                      "Specify the unitOp IDs in the feedback control loop, starting with the "
                      "\"adjust\" unitOp");
        // Eight fields to a row, five rows: field 10 falls in column 2 of row 1, at x = 6 + 66 =
        // 72 and y = 24 + 14 = 38.
        for (int i = 0; i < 40; ++i)
            appendControl(loop.controls, FBLoopIDsPage::IdFirstLoop + i, Ctl::Edit,
                          6 + 33 * (i % 8), 24 + 14 * (i / 8), 30, 12, kEdit, "");
        appendControl(loop.controls, FBLoopIDsPage::IdAutoFill, Ctl::Button, 6, 100, 60, 14,
                      CsTabStop, "Auto &Fill");
        appendControl(
            loop.controls, 65535, Ctl::Static, 70, 102, 200, 16, CsNone,
            "Ask Tavrino to initialize the above Loop ID fields by analysing your flowSheet "
            "topology");
        appendControl(loop.controls, FBLoopIDsPage::IdClear, Ctl::Button, 6, 124, 60, 14, CsTabStop,
                      "Clear all IDs");
        appendControl(loop.controls, 65535, Ctl::Static, 70, 126, 200, 8, CsNone,
                      "Reset all Loop ID fields to empty");
        m.addDialog(loop);
        return m;
    }();
    return module;
}

/// The pages' template id, once their templates have joined the resource chain that the
/// dialog base looks templates up in (as the first page of the controller's sheet is made).
unsigned pageTemplate(unsigned templateId)
{
    // Every page constructor calls this while computing the argument for BasePage, so the
    // templates are in the chain before the base receives an id. The flag keeps later pages from
    // joining the module again.
    static bool joined = false;
    if (!joined) {
        joined = true;
        joinResourceChain(&controllerSheetResources());
    }
    return templateId;
}

// ObjectGroup::create chooses one of two list classes, so the id is fetched through whichever one
// this is. A null or other list gives -1, which ObjectGroup::variable turns into 0.
long streamListGet(NkComboBox* list)
{
    if (auto* d = dynamic_cast<StreamDataIDComboBox*>(list))
        return d->OnGetCurSel(0, 0);
    if (auto* v = dynamic_cast<StreamValueIDComboBox*>(list))
        return v->OnGetCurSel(0, 0);
    return -1;
}

void streamListSet(NkComboBox* list, unsigned id)
{
    if (auto* d = dynamic_cast<StreamDataIDComboBox*>(list))
        d->OnSetCurSel(id, 0);
    else if (auto* v = dynamic_cast<StreamValueIDComboBox*>(list))
        v->OnSetCurSel(id, 0);
}

// Saving with no selection stores -1, so readers of the index have to treat -1 like 0. When
// loading, an index outside the list clears the selection, which means the entries must be added
// first. A failed exchange leaves the member as it was.
void exchangeIndex(DataExchange& dx, int id, int& index)
{
    auto* combo = dx.dialog().itemAs<QComboBox>(id);
    if (!combo || dx.failed())
        return;
    if (dx.saving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

// An empty field passes, so the user can leave it blank. An unknown number is reported here, and
// the caller only has to return the focus.
bool StreamIDEdit::CheckUserID() const
{
    const unsigned number = typedNumber(text().toStdString());
    if (number == 0 || FindStreamByUserID(number))
        return true;
    PrintfMsgBox(43756, number);
    return false;
}

// Returns the unit's record id, not the typed user id. 0 means either an empty field or an unknown
// unit, so a caller that must tell them apart has to look at the typed number as well.
unsigned UnitOpIDEdit::CheckUserID() const
{
    const unsigned number = typedNumber(text().toStdString());
    if (number == 0)
        return 0;
    if (const NkUnitOp* u = FindUnitOpByUserID(number))
        return u->GetRecID();
    PrintfMsgBox(43757, number);
    return 0;
}

// ---- Object groups ----

ObjectGroup::ObjectGroup(const ObjectGroupIDs& ids, bool settable)
    : m_ids(ids)
    , m_settable(settable)
{}

// The group owns the variable list that loadUnitList last stored.
ObjectGroup::~ObjectGroup()
{
    delete m_xref;
}

// Replaces the template's plain controls with the special ones. It has to run before load, which
// uses the lists without checking them for null.
void ObjectGroup::create(ResourceDialog* page)
{
    m_page = page;
    m_streamID = new StreamIDEdit;
    m_streamID->SubclassDlgItem(unsigned(m_ids.streamID), page);
    m_unitID = new UnitOpIDEdit;
    m_unitID->SubclassDlgItem(unsigned(m_ids.unitID), page);
    (new NkPosIntEdit)->SubclassDlgItem(unsigned(m_ids.number), page);
    if (m_ids.scale)
        (new NkFloatEdit)->SubclassDlgItem(unsigned(m_ids.scale), page);
    // The object the controller sets is chosen from stream data ids, the ones it only reads from
    // stream value ids. save looks up the unit class with the matching function, so both choices
    // must agree.
    if (m_settable)
        m_streamList = new StreamDataIDComboBox;
    else
        m_streamList = new StreamValueIDComboBox;
    m_streamList->SubclassDlgItem(unsigned(m_ids.streamList), page);
    // The list gets the address of m_xref instead of its value, so it can follow the pointer when
    // loadUnitList puts another array there.
    m_unitList = new UnitOpDataXRefComboBox(&m_xref);
    m_unitList->SubclassDlgItem(unsigned(m_ids.unitList), page);
    m_unitUnits = new UnitOpUnitkitComboBox;
    m_unitUnits->SubclassDlgItem(unsigned(m_ids.unitUnits), page);
    (new UnitOpUnitkitComboBox)->SubclassDlgItem(unsigned(m_ids.compUnits), page);
}

// Swaps in the variables of another unit and records which unit they belong to, so onNotify can
// avoid needless reloads. Record id 0 leaves no list. The combo box is refilled last because its
// entries came from the deleted array.
bool ObjectGroup::loadUnitList(unsigned recID)
{
    delete m_xref;
    m_xref = UnitVariablesForList(recID ? FindUnitOpByRecID(recID) : nullptr);
    m_listRec = recID;
    if (m_unitList)
        m_unitList->InitContents();
    return m_xref != nullptr;
}

// Relies on the group's ids forming one range that no other group uses. The scale field has the
// highest id and falls outside, which is why enable treats it separately and its notifications go
// to the base page.
bool ObjectGroup::owns(int id) const
{
    return id >= m_ids.stream && id <= m_ids.compUnits;
}

// Folds the list's -1 and 0 into 0, the value that stands for no variable throughout the group.
unsigned ObjectGroup::variable() const
{
    const long id = streamListGet(m_streamList);
    return id > 0 ? unsigned(id) : 0;
}

void ObjectGroup::load(const ControllerSheetObject& o)
{
    m_kind = o.kind;
    auto* page = m_page;
    if (!page)
        return;
    if (auto* b = page->itemAs<QAbstractButton>(m_ids.stream))
        b->setChecked(o.kind == 0);
    if (auto* b = page->itemAs<QAbstractButton>(m_ids.unitOp))
        b->setChecked(o.kind == 1);
    if (o.kind == 0) {
        // A stream that no longer exists leaves the id field without a number, and the variable is
        // still selected.
        if (const NkStream* s = FindStreamByRecID(o.recID))
            page->setItemText(m_ids.streamID, std::to_string(s->GetUserID()));
        streamListSet(m_streamList, o.variable);
        // Only a component's variable, 10000 or below, carries a unit class chosen by the user.
        // Above that the class follows from the id, and save works it out again.
        if (o.variable && o.variable <= 10000)
            m_unitUnits->setCurrentIndex(o.units);
    } else if (o.kind == 1) {
        if (const NkUnitOp* u = FindUnitOpByRecID(o.recID))
            page->setItemText(m_ids.unitID, std::to_string(u->GetUserID()));
        // The list must be filled before SetValueID can find the variable in it, and m_xref
        // decides between the list and the number field.
        loadUnitList(o.recID);
        if (m_xref)
            m_unitList->SetValueID(o.variable);
        else if (o.variable)
            page->setItemText(m_ids.number, std::to_string(o.variable + 1));
        m_unitUnits->setCurrentIndex(o.units);
    }
    if (m_ids.scale)
        page->setItemText(m_ids.scale, o.scale);
    layout();
}

// Derives all visibility from m_kind, m_xref and the selected variable, so it has to run after any
// of them changes. A unit without a variable list, for example, shows the id field, the number
// field and the unit list.
void ObjectGroup::layout()
{
    if (!m_page)
        return;
    const bool stream = m_kind == 0, unit = m_kind == 1, list = unit && m_xref;
    // The unit list is offered for a stream only when the variable belongs to a component, because
    // other stream variables have a fixed unit class.
    const bool component = stream && variable() != 0 && variable() <= 10000;
    m_page->setItemText(m_ids.label1, stream ? loadString(43758) : unit ? loadString(43759) : "");
    m_page->setItemText(m_ids.label2, stream || unit ? loadString(43760) : "");
    m_page->setItemText(m_ids.label3, component || (unit && !list) ? loadString(43761) : "");
    const std::pair<int, bool> shown[] = {
        {m_ids.streamID, stream},      {m_ids.unitID, unit},
        {m_ids.streamList, stream},    {m_ids.unitList, list},
        {m_ids.number, unit && !list}, {m_ids.unitUnits, component || (unit && !list)},
        {m_ids.compUnits, false}};
    for (const auto& [id, visible] : shown)
        if (QWidget* w = m_page->item(id))
            w->setVisible(visible);
}

// Walks the whole id range and skips ids without a control. It changes only whether controls
// react, not which are visible, so it can be combined with layout in either order.
void ObjectGroup::enable(bool on)
{
    for (int id = m_ids.stream; id <= m_ids.compUnits; ++id)
        if (QWidget* w = m_page ? m_page->item(id) : nullptr)
            w->setEnabled(on);
    if (m_ids.scale)
        if (QWidget* w = m_page ? m_page->item(m_ids.scale) : nullptr)
            w->setEnabled(on);
}

void ObjectGroup::onNotify(int id, Notify code)
{
    if ((id == m_ids.stream || id == m_ids.unitOp) && code == Notify::Clicked) {
        m_kind = id == m_ids.stream ? 0 : 1;
        // The id field may already hold a unit from before the switch, so its variables are loaded
        // at once. An unchanged unit keeps its list and the selection in it.
        if (m_kind == 1) {
            const unsigned rec = m_unitID->CheckUserID();
            if (rec != m_listRec)
                loadUnitList(rec);
        }
        layout();
    } else if (id == m_ids.streamID && code == Notify::KillFocus) {
        if (!m_streamID->CheckUserID())
            m_streamID->setFocus();
    } else if (id == m_ids.unitID && code == Notify::KillFocus) {
        const unsigned number = typedNumber(m_unitID->text().toStdString());
        const unsigned rec = m_unitID->CheckUserID();
        // A typed but unknown unit returns the focus and keeps the old list. An emptied field
        // continues with rec 0, which drops the list and brings back the number field.
        if (number && !rec) {
            m_unitID->setFocus();
            return;
        }
        if (rec != m_listRec) {
            loadUnitList(rec);
            layout();
        }
    } else if ((id == m_ids.streamList || id == m_ids.unitList) && code == Notify::SelChange) {
        // Moving between a component's variable and another one shows or hides the unit list.
        layout();
    }
}

// Reads the group back from the controls. An unknown stream or unit is reported and stored with
// recID 0, while the variable and units are still taken; AutoFillLoop later rejects such an
// object.
void ObjectGroup::save(ControllerSheetObject& o)
{
    // A group whose page was not opened has no controls to read. Leaving before the reset keeps
    // the settings it was given.
    if (!m_page)
        return;
    // Starts from defaults so that, after a change from unit to stream, nothing of the former
    // choice remains.
    o = ControllerSheetObject {};
    o.kind = m_kind;
    if (m_ids.scale)
        o.scale = m_page->itemText(m_ids.scale);
    if (m_kind == 0) {
        const unsigned user = typedNumber(m_page->itemText(m_ids.streamID));
        if (const NkStream* s = user ? FindStreamByUserID(user) : nullptr)
            o.recID = s->GetRecID();
        else if (user)
            PrintfMsgBox(43756, user);
        // No variable means unit class 0, a component's variable takes the class picked in the
        // list, and any other stream variable takes the class that belongs to its id.
        o.variable = variable();
        if (o.variable == 0)
            o.units = 0;
        else if (o.variable <= 10000)
            o.units = std::max(0, m_unitUnits->currentIndex());
        else
            o.units = m_settable ? GetUnitkitFromStreamDataID(o.variable)
                                 : GetUnitkitFromStreamValueID(o.variable);
    } else if (m_kind == 1) {
        const unsigned user = typedNumber(m_page->itemText(m_ids.unitID));
        if (const NkUnitOp* u = user ? FindUnitOpByUserID(user) : nullptr)
            o.recID = u->GetRecID();
        else if (user)
            PrintfMsgBox(43757, user);
        if (m_xref) {
            o.variable = m_unitList->GetValueID();
            o.units = o.variable ? m_unitList->GetUnitkit(o.variable) : 0;
        } else {
            const unsigned typed = typedNumber(m_page->itemText(m_ids.number));
            // Undoes the one-based display, so a typed 5 is stored as 4. An empty field or a 0 is
            // stored as 0 instead of wrapping around.
            o.variable = typed > 0 ? typed - 1 : 0;
            o.units = std::max(0, m_unitUnits->currentIndex());
        }
    }
}

// ---- Pages ----

ModePage::ModePage()
    : BasePage(pageTemplate(TemplateId), 2)
{}

// The tabs are set again once the base has initialised the page, using the mode from the settings.
bool ModePage::OnInitDialog()
{
    const bool done = BasePage::OnInitDialog();
    if (m_sheet)
        m_sheet->OnModeMessage(2100u + unsigned(m_sheet->m_members->mode));
    return done;
}

void ModePage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (m_sheet)
        DDX_Radio(dx, IdOff, m_sheet->m_members->mode);
}

void ModePage::OnNotify(int id, Notify code)
{
    if (id >= IdOff && id <= IdOff + 2 && code == Notify::Clicked && m_sheet) {
        // The clicked mode must reach m_members first, since the message on the next line is
        // computed from it: mode 2 gives 2102.
        UpdateData(true);
        m_sheet->OnModeMessage(2100u + unsigned(m_sheet->m_members->mode));
        return;
    }
    BasePage::OnNotify(id, code);
}

// The same class serves both object pages; feedback decides which three objects of the settings it
// edits. Only the first group is settable, because the controller changes that object and merely
// reads the other two.
ObjectsPage::ObjectsPage(unsigned templateId, int firstID, bool feedback)
    : BasePage(pageTemplate(templateId), 2)
    , m_target(groupAt(firstID, false), true)
    , m_first(groupAt(firstID + 12, true), false)
    , m_second(groupAt(firstID + 26, true), false)
    , m_first0(firstID)
    , m_feedback(feedback)
{}

// The groups need their special controls, and the operator list its entries, before any value is
// put in. enableSecond comes last because it depends on the operator that ends up selected.
bool ObjectsPage::OnInitDialog()
{
    m_target.create(this);
    m_first.create(this);
    m_second.create(this);
    if (auto* list = itemAs<QComboBox>(operatorID()))
        for (const char* op : Operators)
            list->addItem(QString::fromLatin1(op));
    const bool done = BasePage::OnInitDialog();
    if (m_sheet) {
        ControllerSheetMembers& m = *m_sheet->m_members;
        m_target.load(m_feedback ? m.adjust : m.set);
        m_first.load(m_feedback ? m.until1 : m.first);
        m_second.load(m_feedback ? m.until2 : m.second);
    }
    enableSecond();
    return done;
}

// Without an operator the second object plays no part, so its group is greyed. -1, meaning no
// selection, counts as no operator.
void ObjectsPage::enableSecond()
{
    const auto* list = itemAs<QComboBox>(operatorID());
    const int op = list ? list->currentIndex() : 0;
    m_second.enable(op != -1 && op != 0);
}

void ObjectsPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_sheet)
        return;
    ControllerSheetMembers& m = *m_sheet->m_members;
    exchangeIndex(dx, operatorID(), m_feedback ? m.untilOp : m.op);
    // The groups take part only when saving. They are filled once, by OnInitDialog, so an exchange
    // towards the controls does not reset them.
    if (dx.saving()) {
        m_target.save(m_feedback ? m.adjust : m.set);
        m_first.save(m_feedback ? m.until1 : m.first);
        m_second.save(m_feedback ? m.until2 : m.second);
    }
}

void ObjectsPage::OnNotify(int id, Notify code)
{
    if (id == operatorID() && (code == Notify::SelChange || code == Notify::SelEndOk)) {
        enableSecond();
        return;
    }
    // The id ranges of the three groups do not overlap, so at most one of them takes the
    // notification. The operator list lies between two ranges and is handled above.
    for (ObjectGroup* g : {&m_target, &m_first, &m_second})
        if (g->owns(id)) {
            g->onNotify(id, code);
            return;
        }
    BasePage::OnNotify(id, code);
}

FBPage2::FBPage2()
    : BasePage(pageTemplate(TemplateId), 2)
    , m_target(TargetIDs, false)
{}

bool FBPage2::OnInitDialog()
{
    m_target.create(this);
    for (int id : {int(IdFixedValue), int(IdMinimum), int(IdMaximum), int(IdRelStep),
                   int(IdMaxChange), int(IdTolerance)})
        (new NkFloatEdit)->SubclassDlgItem(unsigned(id), this);
    for (int id : {int(IdBrackets), int(IdIterations), int(IdStartLoop)})
        (new NkPosIntEdit)->SubclassDlgItem(unsigned(id), this);
    (new UnitOpUnitkitComboBox)->SubclassDlgItem(12096, this);
    if (auto* list = itemAs<QComboBox>(IdSignFlag))
        for (const char* flag : {"Allow model to decide", "Positive", "Negative"})
            list->addItem(QString::fromLatin1(flag));
    // The kind is taken over before the base initialises the page, because the loading half of
    // DoDataExchange sets the radios from m_targetKind.
    if (m_sheet)
        m_targetKind = m_sheet->m_members->target.kind;
    const bool done = BasePage::OnInitDialog();
    if (m_sheet) {
        const ControllerSheetMembers& m = *m_sheet->m_members;
        // A constant is not a kind that ObjectGroup knows, and for no target there is nothing to
        // load, so only streams and units are passed on.
        if (m.target.kind == 0 || m.target.kind == 1)
            m_target.load(m.target);
        if (auto* list = itemAs<QComboBox>(12096))
            list->setCurrentIndex(m.target.kind == 2 ? m.target.units : 0);
        // The bounds' units: those of the adjusted variable.
        const int units = std::max(0, m_sheet->AdjustUnits());
        setItemText(IdMinUnits, GetEUString(units, -1));
        setItemText(IdMaxUnits, GetEUString(units, -1));
    }
    layoutTarget();
    return done;
}

// Called after every change of the target kind or of the constant's unit class. For a constant the
// group's controls are hidden here one by one, while its labels are reused for the constant's
// captions.
void FBPage2::layoutTarget()
{
    const bool constant = m_targetKind == 2;
    if (!constant) {
        m_target.layout();
    } else {
        setItemText(TargetIDs.label1, loadString(43800));
        setItemText(TargetIDs.label2, "");
        setItemText(TargetIDs.label3, loadString(43761));
        for (int id :
             {TargetIDs.streamID, TargetIDs.unitID, TargetIDs.streamList, TargetIDs.unitList,
              TargetIDs.number, TargetIDs.unitUnits, TargetIDs.compUnits})
            if (QWidget* w = item(id))
                w->setVisible(false);
    }
    for (int id : {int(IdFixedValue), int(IdFixedUnits), 12096})
        if (QWidget* w = item(id))
            w->setVisible(constant);
    // The text beside the value repeats the unit string of the selected class, with class 0 when
    // nothing is selected.
    if (constant)
        if (const auto* list = itemAs<QComboBox>(12096))
            setItemText(IdFixedUnits, GetEUString(std::max(0, list->currentIndex()), -1));
}

void FBPage2::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_sheet)
        return;
    ControllerSheetMembers& m = *m_sheet->m_members;
    DDX_Text(dx, IdFixedValue, m.fixedValue);
    DDX_Radio(dx, IdNewton, m.model);
    DDX_Text(dx, IdMinimum, m.minimum);
    DDX_Text(dx, IdMaximum, m.maximum);
    DDX_Text(dx, IdRelStep, m.relStep);
    DDX_Text(dx, IdBrackets, m.brackets);
    DDX_Text(dx, IdMaxChange, m.maxChange);
    exchangeIndex(dx, IdSignFlag, m.signFlag);
    DDX_Text(dx, IdTolerance, m.tolerance);
    DDX_Text(dx, IdIterations, m.iterations);
    DDX_Text(dx, IdStartLoop, m.startLoop);
    if (!dx.saving()) {
        // Towards the controls only the radio is set. The target group itself was filled in
        // OnInitDialog.
        DDX_Radio(dx, IdStream, m_targetKind);
        return;
    }
    int kind = m_targetKind;
    DDX_Radio(dx, IdStream, kind);
    m_targetKind = kind;
    const std::string scale = itemText(TargetIDs.scale);
    if (kind == 2) {
        // The constant is written directly because ObjectGroup::save would store the group's own
        // kind, which is still the last stream or unit choice. The reset clears any record and
        // variable of a former target.
        m.target = ControllerSheetObject {};
        m.target.kind = 2;
        m.target.scale = scale;
        if (const auto* list = itemAs<QComboBox>(12096))
            m.target.units = std::max(0, list->currentIndex());
    } else {
        m_target.save(m.target);
    }
}

void FBPage2::OnNotify(int id, Notify code)
{
    // These radios come before the owns test because a click on them must also update m_targetKind
    // and the constant's controls, which the group does not know about.
    if ((id == IdStream || id == IdStream + 1 || id == IdConstant) && code == Notify::Clicked) {
        m_targetKind = id == IdConstant ? 2 : id == IdStream ? 0 : 1;
        // The group needs the click as well, since its save writes its own kind and not
        // m_targetKind.
        if (m_targetKind != 2)
            m_target.onNotify(id, code);
        layoutTarget();
        return;
    }
    if (id == 12096 && code == Notify::SelChange) {
        layoutTarget();
        return;
    }
    if (m_target.owns(id)) {
        m_target.onNotify(id, code);
        return;
    }
    BasePage::OnNotify(id, code);
}

FBLoopIDsPage::FBLoopIDsPage()
    : BasePage(pageTemplate(TemplateId), 2)
{}

bool FBLoopIDsPage::OnInitDialog()
{
    for (int i = 0; i < 40; ++i)
        (new NkPosIntEdit)->SubclassDlgItem(unsigned(IdFirstLoop + i), this);
    const bool done = BasePage::OnInitDialog();
    enableButtons();
    return done;
}

// Auto Fill is available only while all 40 fields are empty, so it cannot overwrite ids that were
// typed. Clear is available as soon as one field has text.
void FBLoopIDsPage::enableButtons()
{
    bool any = false;
    for (int i = 0; i < 40; ++i)
        any = any || !itemText(IdFirstLoop + i).empty();
    if (QWidget* w = item(IdAutoFill))
        w->setEnabled(!any);
    if (QWidget* w = item(IdClear))
        w->setEnabled(any);
}

void FBLoopIDsPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_sheet)
        return;
    for (int i = 0; i < 40; ++i)
        DDX_Text(dx, IdFirstLoop + i, m_sheet->m_members->loop[i]);
}

void FBLoopIDsPage::OnCommand(int id)
{
    if (id == IdAutoFill && m_sheet) {
        // The ids go into the fields only and reach the settings with the next saving exchange. An
        // empty result, from an incomplete selection, changes no field.
        const std::vector<unsigned> users = m_sheet->AutoFillLoop();
        for (std::size_t i = 0; i < users.size() && i < 40; ++i)
            setItemText(IdFirstLoop + int(i), std::to_string(users[i]));
        enableButtons();
        return;
    }
    if (id == IdClear) {
        for (int i = 0; i < 40; ++i)
            setItemText(IdFirstLoop + i, "");
        enableButtons();
        return;
    }
    BasePage::OnCommand(id);
}

void FBLoopIDsPage::OnNotify(int id, Notify code)
{
    if (id >= IdFirstLoop && id < IdFirstLoop + 40 && code == Notify::Change) {
        enableButtons();
        return;
    }
    BasePage::OnNotify(id, code);
}

// ---- The sheet ----

ControllerSheet::ControllerSheet(unsigned userID,
                                 const std::string& label,
                                 ControllerSheetMembers* members)
    : UnitOpSheet("Controller", userID, label, 2)
    , m_members(members)
    , m_ff(24230, 12003, false)
    , m_fb1(24231, 12042, true)
{
    // The pages reach the settings through this pointer, so it is set before AddPages can make
    // them visible. Without it their exchanges skip the settings.
    m_mode.m_sheet = this;
    m_ff.m_sheet = this;
    m_fb1.m_sheet = this;
    m_fb2.m_sheet = this;
    m_loop.m_sheet = this;
}

// Has to run before the sheet is shown. The order fixes the tab numbers that OnModeMessage uses: 1
// for feed-forward and 2 to 4 for feedback.
void ControllerSheet::AddPages()
{
    AddPage(&m_mode, " Mode ");
    AddPage(&m_ff, " Feed Forward ");
    AddPage(&m_fb1, " Feed Back Page 1");
    AddPage(&m_fb2, " Feed Back Page 2");
    AddPage(&m_loop, " FB Loop IDs");
    OnModeMessage(2100u + unsigned(m_members->mode));
    // Once the tabs are built.
    QTimer::singleShot(0, this, [this] { OnModeMessage(2100u + unsigned(m_members->mode)); });
}

// Any message other than 2101 and 2102 disables tabs 1 to 4, as with 2100 for the controller being
// off. Tab 0 is left alone, so the mode can be changed back.
void ControllerSheet::OnModeMessage(unsigned message)
{
    const bool ff = message == 2101, fb = message == 2102;
    EnableTab(1, ff);
    for (int tab = 2; tab <= 4; ++tab)
        EnableTab(tab, fb);
}

// Gives the class whose unit text FBPage2 shows beside the bounds. A unit's variable brings its
// own class, a stream variable above 10000 the class of its id, and no selection gives 0.
int ControllerSheet::AdjustUnits() const
{
    const ControllerSheetObject& a = m_members->adjust;
    if (a.kind == 0)
        return a.variable > 10000 ? GetUnitkitFromStreamDataID(a.variable) : 4;
    return a.kind == 1 ? a.units : 0;
}

// The user's unit choice counts only for a component's variable; -1 tells the caller that there is
// no such choice.
int ControllerSheet::AdjustComponentUnits() const
{
    const ControllerSheetObject& a = m_members->adjust;
    return a.kind == 0 && a.variable && a.variable <= 10000 ? a.units : -1;
}

namespace {

// Appends to the vector passed through user, in the order the sequence reports its entries.
// Entries that are not units are passed over.
int collectUserID(CalcObject* entry, void* user)
{
    if (auto* unit = dynamic_cast<CalcUnitOp*>(entry))
        static_cast<std::vector<unsigned>*>(user)->push_back(unit->GetUserID());
    return 1;
}

/// An object's record id, user id and stream flag for the sequence builder; false when it is
/// selected without an id.
bool reference(const ControllerSheetObject& o, unsigned (&v)[3])
{
    // A constant or an absent object succeeds with three zeros, so callers that need a real object
    // must also test v[0].
    v[0] = v[1] = v[2] = 0;
    if (o.kind == 0) {
        const NkStream* s = FindStreamByRecID(o.recID);
        if (!s)
            return false;
        v[0] = o.recID;
        v[1] = s->GetUserID();
        v[2] = 1;
    } else if (o.kind == 1) {
        const NkUnitOp* u = FindUnitOpByRecID(o.recID);
        if (!u)
            return false;
        v[0] = o.recID;
        v[1] = u->GetUserID();
    }
    return true;
}

} // namespace

// Builds the feedback controller's calculation sequence from the chosen objects and returns its
// units' user ids, 40 at most. The result is empty when a needed object is not selected or its
// stream or unit cannot be found.
std::vector<unsigned> ControllerSheet::AutoFillLoop()
{
    // Both pages are read first, so the sequence reflects what is on the screen and not the
    // settings from when the sheet was opened.
    m_fb1.UpdateData(true);
    m_fb2.UpdateData(true);
    const ControllerSheetMembers& m = *m_members;
    unsigned adjust[3], until1[3], until2[3] = {0, 0, 0}, target[3] = {0, 0, 0};
    if (m.adjust.kind < 0 || m.until1.kind < 0 || m.target.kind < 0 ||
        !reference(m.adjust, adjust) || !reference(m.until1, until1) || adjust[0] == 0 ||
        until1[0] == 0)
        return {};
    // The second object counts only with an operator and a selection. Otherwise its three values
    // stay 0, the same way a constant target is passed to the builder.
    if (m.untilOp != 0 && m.untilOp != -1 && m.until2.kind >= 0 &&
        (!reference(m.until2, until2) || until2[0] == 0))
        return {};
    if (m.target.kind != 2 && (!reference(m.target, target) || target[0] == 0))
        return {};
    std::unique_ptr<CalcSequence> sequence(BuildFBControllerSequence(
        m.controllerRec, m.controllerUser, adjust[0], adjust[1], adjust[2], until1[0], until1[1],
        until1[2], until2[0], until2[1], until2[2], target[0], target[1], target[2]));
    std::vector<unsigned> users;
    if (sequence)
        sequence->EnumCalcUnitOps(collectUserID, &users, 1);
    if (users.size() > 40)
        users.resize(40);
    return users;
}

} // namespace vq4

extern "C" int ControllerInputSheet(unsigned userID,
                                    const std::string& label,
                                    vq4::ControllerSheetMembers* members)
{
    // The sheet edits a copy, so Cancel leaves the caller's settings untouched. The copy is
    // declared before the sheet, which keeps a pointer to it, and therefore outlives it. With null
    // members a default record is edited and then dropped.
    vq4::ControllerSheetMembers copy = members ? *members : vq4::ControllerSheetMembers {};
    vq4::ControllerSheet sheet(userID, label, &copy);
    sheet.AddPages();
    const int result = sheet.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = copy;
    return result;
}
