// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/dynvessel4/gui/DynVesselSheet.h"

#include "basekit/JobConfig.h"
#include "basekit/NkObArray.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/gui/StreamDlg.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>

namespace vq4 {

namespace {

using namespace tav::res;
using C = VesselSheetControl;

// Base style of the edits that dvsPage creates; the results page adds CsReadOnly to it.
constexpr unsigned DvsEdit = CsBorder | CsTabStop | CsAutoHScroll;

// The columns, as used below: control id, kind, key into m_Text or m_Index, edit class, id of the
// unit label (0 for none), number of radio buttons. Row order is the layout order from top to
// bottom. The same rows drive the template, the control setup and the data exchange, so a changed
// id or key takes effect in the three places at once. The sheet also reads keys 3, 4, 6, 7 and 11
// by number, so renumbering them here means changing the constructor too.
const std::vector<VesselSheetControl> DvsSpec = {
    {4606, C::Radio, 5, 0, 0, 2},          {4608, C::Radio, 6, 0, 0, 5},
    {4602, C::TypedEdit, 1, 0, 42009, 0},  {4603, C::TypedEdit, 2, 0, 42009, 0},
    {4604, C::TypedEdit, 3, 0, 0, 0},      {4605, C::TypedEdit, 4, 0, 42009, 0},
    {4615, C::Radio, 11, 0, 0, 2},         {4617, C::TypedEdit, 8, 2, 42021, 0},
    {4619, C::TypedEdit, 10, 2, 42021, 0}, {4613, C::Radio, 7, 0, 0, 2},
    {4620, C::TypedEdit, 12, 3, 42019, 0}, {4618, C::PlainEdit, 9, 1, 42033, 0},
};
// Keys 15, 20 and 22 are also used by number in DynVesselSheet: 15 is the level check, 20 and 22
// are the two liquid rate lists that the check forces to entry 3.
const std::vector<VesselSheetControl> DvsOutlets = {
    {4621, C::Check, 13, 0, 0, 0},         {4623, C::Check, 62, 0, 0, 0},
    {4622, C::Check, 14, 0, 0, 0},         {4674, C::TypedEdit, 71, 0, 0, 0},
    {4628, C::TypedEdit, 19, 0, 0, 0},     {4627, C::List, 18, 0, 0, 0},
    {4624, C::Check, 15, 0, 0, 0},         {4625, C::TypedEdit, 16, 0, 42009, 0},
    {4626, C::TypedEdit, 17, 0, 42009, 0}, {4629, C::TypedEdit, 21, 0, 0, 0},
    {4630, C::List, 20, 0, 0, 0},          {4631, C::TypedEdit, 23, 0, 0, 0},
    {4632, C::List, 22, 0, 0, 0},
};
// The group at 4687 has two buttons but the next id, 4688, belongs to an edit, so its second
// button takes 4686; dvsRadioId holds that exception.
const std::vector<VesselSheetControl> DvsRelief = {
    {4675, C::Radio, 73, 0, 0, 3},         {4678, C::TypedEdit, 74, 0, 0, 0},
    {4679, C::TypedEdit, 75, 0, 42012, 0}, {4681, C::TypedEdit, 77, 0, 0, 0},
    {4680, C::List, 76, 0, 0, 0},          {4682, C::TypedEdit, 78, 2, 42021, 0},
    {4683, C::TypedEdit, 79, 2, 42021, 0}, {4689, C::TypedEdit, 84, 2, 42021, 0},
    {4685, C::List, 81, 0, 0, 0},          {4684, C::List, 80, 0, 0, 0},
    {4694, C::TypedEdit, 89, 0, 0, 0},     {4687, C::Radio, 82, 0, 0, 2},
    {4688, C::TypedEdit, 83, 0, 42009, 0}, {4690, C::PlainEdit, 85, 1, 0, 0},
    {4691, C::PlainEdit, 86, 1, 0, 0},     {4692, C::PlainEdit, 87, 1, 0, 0},
    {4693, C::PlainEdit, 88, 1, 0, 0},
};
// The longest table; its later check boxes wrap into a second column, see the CheckBox step in
// dvsPage.
const std::vector<VesselSheetControl> DvsRecord = {
    {4644, C::Check, 40, 0, 0, 0},     {4645, C::Check, 41, 0, 0, 0},
    {4646, C::Check, 42, 0, 0, 0},     {4647, C::Check, 43, 0, 0, 0},
    {4648, C::Check, 44, 0, 0, 0},     {4649, C::Check, 45, 0, 0, 0},
    {4650, C::Check, 46, 0, 0, 0},     {4651, C::Check, 47, 0, 0, 0},
    {4652, C::Check, 48, 0, 0, 0},     {4671, C::Check, 69, 0, 0, 0},
    {4653, C::Check, 49, 0, 0, 0},     {4654, C::Check, 50, 0, 0, 0},
    {4668, C::PlainEdit, 65, 4, 0, 0}, {4655, C::Check, 51, 0, 0, 0},
    {4656, C::Check, 52, 0, 0, 0},     {4657, C::Check, 53, 0, 0, 0},
    {4658, C::Check, 54, 0, 0, 0},     {4659, C::Check, 55, 0, 0, 0},
    {4660, C::Check, 56, 0, 0, 0},     {4661, C::Check, 57, 0, 0, 0},
    {4662, C::Check, 58, 0, 0, 0},     {4663, C::Check, 59, 0, 0, 0},
    {4672, C::Check, 70, 0, 0, 0},     {4664, C::Check, 60, 0, 0, 0},
    {4665, C::Check, 61, 0, 0, 0},     {4666, C::TypedEdit, 63, 0, 0, 0},
    {4667, C::TypedEdit, 64, 0, 0, 0},
};
const std::vector<VesselSheetControl> DvsResults = {
    {4633, C::TypedEdit, 24, 3, 42019, 0}, {4634, C::TypedEdit, 25, 2, 42021, 0},
    {4635, C::TypedEdit, 26, 0, 42009, 0}, {4636, C::TypedEdit, 27, 0, 42009, 0},
    {4637, C::TypedEdit, 28, 0, 42023, 0}, {4638, C::TypedEdit, 29, 0, 42023, 0},
    {4639, C::TypedEdit, 30, 0, 42023, 0}, {4640, C::TypedEdit, 31, 0, 42026, 0},
    {4669, C::PlainEdit, 68, 1, 42033, 0}, {4641, C::PlainEdit, 32, 1, 42031, 0},
};

/// The texts of the controls: edits' labels, the buttons of each radio group, the lists' items.
struct DvsText
{
    // Matches VesselSheetControl::id; for a radio group this is the id of the first button.
    int id;
    // One text for an edit or a check box. For groups and lists the position matters, because it
    // is the value stored in m_Index: "Conical" is entry 3 of the heads, and the head rules test
    // for 3.
    std::vector<std::string> texts;
};
const std::vector<DvsText> DvsTexts = {
    {4606, {"Vertical vessel", "Horizontal vessel"}},
    {4608, {"Ellipsoidal", "Hemispherical", "F&&D", "Conical", "Flat"}},
    {4602, {"Cylinder diameter"}},
    {4603, {"Cylinder length"}},
    {4604, {"Head ratio (0~1)"}},
    {4605, {"d of Conical end"}},
    {4615, {"Keep pressure constant", "Calculate pressure"}},
    {4617, {"Fixed pressure"}},
    {4619, {"Initial pressure"}},
    {4613, {"Isothermal", "Non-isothermal"}},
    {4620, {"Isothermal temperature"}},
    {4618, {"Specified heat duty"}},
    {4621, {"Turn on the recorder?"}},
    {4623, {"Dynamic plot?"}},
    {4622, {"Is it three phase system?"}},
    {4674, {"Iteration tolerance"}},
    {4628, {"Flow rate"}},
    {4627,
     {"0  Mole flow rate", "1  Mass flow rate", "2  Actual vol flow rate", "3  Keep P constant",
      "4  To be controlled"}},
    {4624, {"Maintain liquid level(s)?"}},
    {4625, {"Light liquid level"}},
    {4626, {"Heavy liquid level"}},
    {4629, {"Light liquid rate"}},
    {4630,
     {"0  Mole flow rate", "1  Mass flow rate", "2  Actual vol flow rate",
      "3  Maintain liquid level", "4 To be controlled"}},
    {4631, {"Heavy liquid rate"}},
    {4632,
     {"0  Mole flow rate", "1  Mass flow rate", "2  Actual vol flow rate",
      "3  Maintain liquid level", "4 To be controlled"}},
    {4675, {"Bubbly", "Churn-turbulent", "Homogeneous vessel"}},
    {4678, {"C0"}},
    {4679, {"Nozzle area"}},
    {4681, {"Discharge coeff"}},
    {4680, {"HEM", "ERM", "Henry-Fauske HNE", "Non-flashing liquid", "Single phase vapor"}},
    {4682, {"Set pressure"}},
    {4683, {"Back pressure"}},
    {4689, {"Max. pressure"}},
    {4685, {"Relief valve", "Relief valve & rupture disc", "Rupture disc"}},
    {4684, {"No fire", "API--520/52", "API--2000", "OSHA 1910.106", "NFPA--30"}},
    {4694, {"Environmental factor"}},
    {4687, {"No", "Yes"}},
    {4688, {"Above-ground"}},
    {4690, {"Kb for vapor relief only"}},
    {4691, {"Kp for liquid relief only"}},
    {4692, {"Kw for liquid relief only"}},
    {4693, {"Kv for liquid relief only"}},
    {4644, {"Save vessel temperature?"}},
    {4645, {"Save vessel pressure?"}},
    {4646, {"Save light liquid volume?"}},
    {4647, {"Save heavy liquid volume?"}},
    {4648, {"Save vapor volume?"}},
    {4649, {"Save set light liquid level?"}},
    {4650, {"Save set heavy liquid level?"}},
    {4651, {"Save light liquid level?"}},
    {4652, {"Save heavy liquid level?"}},
    {4671, {"Save vessel heat duty?"}},
    {4653, {"Save conducted heat?"}},
    {4654, {"Save vessel charge data?"}},
    {4668, {"Plot frequency"}},
    {4655, {"Plot vessel temperature?"}},
    {4656, {"Plot vessel pressure?"}},
    {4657, {"Plot light liquid volume?"}},
    {4658, {"Plot heavy liquid volume?"}},
    {4659, {"Plot vapor volume?"}},
    {4660, {"Plot set light liquid level?"}},
    {4661, {"Plot set heavy liquid level?"}},
    {4662, {"Plot light liquid level?"}},
    {4663, {"Plot heavy liquid level?"}},
    {4672, {"Plot vessel heat duty?"}},
    {4664, {"Plot conducted heat?"}},
    {4665, {"Plot vessel charge data?"}},
    {4666, {"Ymin"}},
    {4667, {"Ymax"}},
    {4633, {"Calculated temperature"}},
    {4634, {"Calculated pressure"}},
    {4635, {"Calculated light liquid level"}},
    {4636, {"Calculated heavy liquid level"}},
    {4637, {"Calculated vessel volume"}},
    {4638, {"Calculated light liquid volume"}},
    {4639, {"Calculated heavy liquid volume"}},
    {4640, {"Calculated vapor volume"}},
    {4669, {"Current heat duty"}},
    {4641, {"Overall transfered heat"}},
};

// Linear search by control id. The result is a reference into DvsTexts or to the static empty
// vector, so it stays valid after the call, and an id without texts gives an empty list rather
// than an error.
const std::vector<std::string>& dvsTextsOf(int id)
{
    static const std::vector<std::string> none;
    for (const DvsText& t : DvsTexts)
        if (t.id == id)
            return t.texts;
    return none;
}

/// The radio buttons' ids of a group in template order (the fire-facility group runs down).
int dvsRadioId(int first, int i)
{
    // Button 2 of the head group is 4608 + 2 = 4610, while button 1 of the group at 4687 is 4686.
    return first == 4687 ? first - i : first + i;
}

// Lays out one page by walking its table with a running y; a row places its controls at y and then
// moves y on by its own height. Lists and unit labels are created without text here, and list
// items are added in VesselSheetPage::OnInitDialog.
DialogTemplate dvsPage(unsigned id, const std::vector<VesselSheetControl>& controls)
{
    DialogTemplate d;
    d.id = id;
    // An id of 129 gives "Page 1"; the tab titles passed to AddPage are written out separately.
    d.caption = "Page " + std::to_string(id - 128);
    d.cx = 300;
    int y = 6;
    const bool readOnly = id == DynVesselSheet::ResultsPage;
    if (id == DynVesselSheet::SpecPage) {
        appendControl(d.controls, 65535, Ctl::Static, 8, y + 2, 200, 8, CsNone,
                      "Please click here to input the initial charge data -->");
        // The button has no row in the tables. Its click reaches the sheet through
        // VesselSheetPage::OnCommand, not through the radio and check connections.
        appendControl(d.controls, DynVesselSheet::IdInitialCharge, Ctl::Button, 212, y, 70, 14,
                      CsTabStop, "Initial Charge");
        y += 18;
    }
    for (const VesselSheetControl& c : controls) {
        const std::vector<std::string>& texts = dvsTextsOf(c.id);
        switch (c.kind) {
        case C::Radio:
            // Three buttons to a line. In the group of five, button 3 falls to x = 8 on the second
            // line and button 4 to x = 98. CsGroup on the first button marks where the group
            // begins, which separates it from the radio group placed before it.
            for (int i = 0; i < c.count; ++i) {
                appendControl(d.controls, dvsRadioId(c.id, i), Ctl::Radio, 8 + 90 * (i % 3),
                              y + 12 * (i / 3), 88, 10, CsTabStop | (i == 0 ? CsGroup : CsNone),
                              std::size_t(i) < texts.size() ? texts[std::size_t(i)]
                                                            : std::string());
            }
            // The count is rounded up to whole lines: five buttons give (5 + 2) / 3 = 2 lines, so
            // y moves by 26, and two buttons move it by 14.
            y += 12 * ((c.count + 2) / 3) + 2;
            break;
        case C::List: {
            appendControl(d.controls, 65535, Ctl::Static, 8, y + 2, 110, 8, CsNone,
                          "Flow rate unit");
            // The box is declared 60 high but the row advances by only 15, as the extra height is
            // meant for the dropped-down list.
            appendControl(d.controls, c.id, Ctl::ComboBox, 120, y, 120, 60, CsTabStop, "");
            y += 15;
            break;
        }
        case C::Check:
            // Check boxes past y = 200 go to a right-hand column at x = 148, with 190 taken off y.
            // One at y = 207 lands at y = 17, beside the top rows; y itself runs on, so the
            // following boxes stay in that column.
            appendControl(d.controls, c.id, Ctl::CheckBox, 8 + (y > 200 ? 140 : 0),
                          y > 200 ? y - 190 : y, 136, 10, CsTabStop,
                          texts.empty() ? std::string() : texts.front());
            y += 11;
            break;
        default:
            appendControl(d.controls, 65535, Ctl::Static, 8, y + 2, 110, 8, CsNone,
                          texts.empty() ? std::string() : texts.front());
            appendControl(d.controls, c.id, Ctl::Edit, 120, y, 60, 12,
                          DvsEdit | (readOnly ? CsReadOnly : CsNone), "");
            // The unit label starts out empty but has its own id, so its text can be set by id
            // later.
            if (c.unitLabel != 0)
                appendControl(d.controls, c.unitLabel, Ctl::Static, 184, y + 2, 60, 8, CsNone, "");
            y += 14;
            break;
        }
    }
    // The results page shows values without editing, and ends with the button for the current
    // charge instead of starting with the one for the initial charge.
    if (readOnly) {
        appendControl(d.controls, 65535, Ctl::Static, 8, y + 2, 200, 8, CsNone,
                      "Please click here to read current charge data -->");
        appendControl(d.controls, DynVesselSheet::IdCurrentCharge, Ctl::Button, 212, y, 70, 14,
                      CsTabStop, "Current Charge");
        y += 18;
    }
    d.cy = std::min(y + 6, 230);
    return d;
}

// Built once, on the first call, from the tables above. The pages are given the address of this
// module, so it has to be static. A page finds its template by id, so a new page needs its
// addDialog here as well as a case in Controls.
const ResourceModule& sheetResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("dynvessel4_sheet");
        m.addDialog(dvsPage(DynVesselSheet::SpecPage, DvsSpec));
        m.addDialog(dvsPage(DynVesselSheet::OutletPage, DvsOutlets));
        m.addDialog(dvsPage(DynVesselSheet::ReliefPage, DvsRelief));
        m.addDialog(dvsPage(DynVesselSheet::RecordPage, DvsRecord));
        m.addDialog(dvsPage(DynVesselSheet::ResultsPage, DvsResults));
        return m;
    }();
    return module;
}

} // namespace

// Returns a reference to a static table. Any id other than the first four pages' yields the
// results table, so a new page without its own case would silently get the wrong controls.
const std::vector<VesselSheetControl>& DynVesselSheet::Controls(unsigned page)
{
    switch (page) {
    case SpecPage:
        return DvsSpec;
    case OutletPage:
        return DvsOutlets;
    case ReliefPage:
        return DvsRelief;
    case RecordPage:
        return DvsRecord;
    default:
        return DvsResults;
    }
}

// ---- Pages ----

VesselSheetPage::VesselSheetPage(unsigned templateId, DynVesselSheet& sheet)
    : BasePage(templateId, 2, &sheetResources())
    , m_sheet(sheet)
{
    SetAccessMode(2);
}

VesselSheetPage::~VesselSheetPage() = default;

// Fills the lists and attaches the edit objects, runs the base initialisation, then connects the
// buttons and applies the enable flags. The lists must have their items before values are loaded,
// because DoDataExchange compares the stored index with the item count and would drop a valid
// choice on an empty list.
bool VesselSheetPage::OnInitDialog()
{
    const unsigned page = dialogTemplate().id;
    for (const VesselSheetControl& c : DynVesselSheet::Controls(page)) {
        if (c.kind == C::List) {
            if (auto* combo = itemAs<QComboBox>(c.id))
                for (const std::string& t : dvsTextsOf(c.id))
                    combo->addItem(QString::fromStdString(t));
            continue;
        }
        if (c.kind != C::TypedEdit && c.kind != C::PlainEdit)
            continue;
        std::unique_ptr<NkEdit> edit;
        // The edit column picks the class: the row for 4620 has 3 and becomes a temperature edit,
        // 4668 has 4 and becomes a positive integer edit. The value 0 falls to the default.
        switch (c.edit) {
        case 1:
            edit = std::make_unique<NkFloatEdit>();
            break;
        case 2:
            edit = std::make_unique<NkPressureEdit>();
            break;
        case 3:
            edit = std::make_unique<NkTemperatureEdit>();
            break;
        case 4:
            edit = std::make_unique<NkPosIntEdit>();
            break;
        default:
            edit = std::make_unique<NkPosFloatEdit>(0);
            break;
        }
        // The object is tied to the control by id, and m_edits then owns it, which keeps it alive
        // beyond this loop.
        edit->SubclassDlgItem(unsigned(c.id), this);
        m_edits.push_back(std::move(edit));
    }
    const bool result = BasePage::OnInitDialog();
    for (const VesselSheetControl& c : DynVesselSheet::Controls(page)) {
        // Edits and lists give 0 and so get no click connection.
        const int buttons = c.kind == C::Radio ? c.count : c.kind == C::Check ? 1 : 0;
        for (int i = 0; i < buttons; ++i) {
            const int id = c.kind == C::Radio ? dvsRadioId(c.id, i) : c.id;
            // Qt emits clicked for user clicks but not for setChecked, so setting a button from
            // code does not run the click rules; the sheet's constructor applies them to the
            // starting values. The id is captured by value because it changes with the loop, and
            // passing this page as context ends the connection when the page is destroyed.
            if (auto* b = itemAs<QAbstractButton>(id))
                QObject::connect(b, &QAbstractButton::clicked, this,
                                 [this, id] { m_sheet.OnClick(*this, id); });
        }
        // The constructor worked out the flags before these widgets existed; here they reach them.
        if (c.kind == C::TypedEdit || c.kind == C::PlainEdit)
            Enable(c.id, m_sheet.IsEnabled(c.id));
    }
    return result;
}

// Moves values between the controls and the sheet's shared members, in the direction given by dx.
// Edits use m_Text; radio groups, checks and lists use m_Index, both under the row's key.
void VesselSheetPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    VesselSheetMembers& m = m_sheet.m_members;
    for (const VesselSheetControl& c : DynVesselSheet::Controls(dialogTemplate().id)) {
        switch (c.kind) {
        case C::TypedEdit:
            DDX_NkEditText(dx, c.id, m.m_Text[c.key]);
            break;
        case C::PlainEdit:
            DDX_Text(dx, c.id, m.m_Text[c.key]);
            break;
        case C::Radio:
            DDX_Radio(dx, c.id, m.m_Index[c.key]);
            break;
        case C::Check:
            DDX_Check(dx, c.id, m.m_Index[c.key]);
            break;
        case C::List:
            // Lists are exchanged by hand, and left alone once an earlier control in this exchange
            // has failed.
            if (auto* combo = itemAs<QComboBox>(c.id); combo && !dx.failed()) {
                // Saving turns Qt's "nothing selected" index, -1, into 0. Loading selects entry 0
                // when the stored index does not fit: with five items, a stored 7 or -1 shows the
                // first.
                if (dx.saving())
                    m.m_Index[c.key] = std::max(0, combo->currentIndex());
                else
                    combo->setCurrentIndex(m.m_Index[c.key] >= 0 &&
                                                   m.m_Index[c.key] < combo->count()
                                               ? m.m_Index[c.key]
                                               : 0);
            }
            break;
        }
    }
}

// The charge buttons are fully handled by the sheet, hence the early return; other commands go on
// to the base class.
void VesselSheetPage::OnCommand(int id)
{
    if (id == DynVesselSheet::IdInitialCharge || id == DynVesselSheet::IdCurrentCharge) {
        m_sheet.ShowCharge(id == DynVesselSheet::IdCurrentCharge);
        return;
    }
    BasePage::OnCommand(id);
}

// Records the flag in the sheet first, then applies it if the widget exists. Calling setEnabled on
// the widget alone would leave IsEnabled with the old answer.
void VesselSheetPage::Enable(int id, bool on)
{
    m_sheet.SetEnabled(id, on);
    if (QWidget* w = item(id))
        w->setEnabled(on);
}

// Writes both the control and the member under its key, so the two agree without waiting for an
// exchange. The member is updated only for an id in this page's own table.
void VesselSheetPage::SetText(int id, const std::string& text)
{
    setItemText(id, text);
    for (const VesselSheetControl& c : DynVesselSheet::Controls(dialogTemplate().id))
        if (c.id == id)
            m_sheet.m_members.m_Text[c.key] = text;
}

// The five page classes differ just in the template id, which selects both layout and table. They
// are members of the sheet and are built while it is still under construction, so the page
// constructor may keep the reference but must not use the sheet through it.
VesselSpecPage::VesselSpecPage(DynVesselSheet& sheet)
    : VesselSheetPage(DynVesselSheet::SpecPage, sheet)
{}

VesselOutletPage::VesselOutletPage(DynVesselSheet& sheet)
    : VesselSheetPage(DynVesselSheet::OutletPage, sheet)
{}

ReliefDevicePage::ReliefDevicePage(DynVesselSheet& sheet)
    : VesselSheetPage(DynVesselSheet::ReliefPage, sheet)
{}

RecordPlotPage::RecordPlotPage(DynVesselSheet& sheet)
    : VesselSheetPage(DynVesselSheet::RecordPage, sheet)
{}

VesselResultsPage::VesselResultsPage(DynVesselSheet& sheet)
    : VesselSheetPage(DynVesselSheet::ResultsPage, sheet)
{}

// ---- The sheet ----

DynVesselSheet::DynVesselSheet(unsigned userID,
                               const std::string& label,
                               VesselSheetMembers& members,
                               unsigned (*chargeID)(void*, unsigned),
                               void* context)
    : UnitOpSheet("Dynamic vessel", userID, label, 2)
    , m_members(members)
    , m_spec(*this)
    , m_outlets(*this)
    , m_relief(*this)
    , m_record(*this)
    , m_results(*this)
    , m_chargeID(chargeID)
    , m_context(context)
{
    // The starting enable flags, then the page rules on the members as transferred in.
    m_disabled = {IdInitialPressure, IdHeatDuty, IdConeDiameter, IdLightLevel, IdHeavyLevel};
    // An alias to the caller's struct, not a copy: the texts and indexes set below change it
    // before the sheet is even shown.
    VesselSheetMembers& m = m_members;
    // Entry 1 of the pressure group is "Calculate pressure". Just one of the two pressure edits is
    // enabled at a time, and the heat duty and temperature pair below works the same way.
    const bool calculate = m.m_Index[11] == 1;
    SetEnabled(IdInitialPressure, calculate);
    SetEnabled(IdFixedPressure, !calculate);
    const bool duty = m.m_Index[7] == 1;
    SetEnabled(IdHeatDuty, duty);
    SetEnabled(IdTemperature, !duty);
    // Entry 3 is the conical head, the one shape that uses the cone diameter; for the others the
    // text is cleared here and the edit disabled further down.
    const int head = m.m_Index[6];
    if (head != 3)
        m.m_Text[4].clear();
    // Sets the ratio to suit the head: 1 fixes it at "1", 4 (flat) has none, 3 (conical) keeps the
    // stored text, and 2 gives "0.315". Any remaining value, 0 included, is treated as ellipsoidal
    // with "0.5". OnClick holds the same rules for clicks, so the two must be changed together.
    switch (head) {
    case 1:
        m.m_Text[3] = "1";
        SetEnabled(IdHeadRatio, false);
        break;
    case 3:
        SetEnabled(IdHeadRatio, true);
        SetEnabled(IdConeDiameter, true);
        break;
    case 4:
        m.m_Text[3].clear();
        SetEnabled(IdHeadRatio, false);
        break;
    default:
        m.m_Text[3] = head == 2 ? "0.315" : "0.5";
        SetEnabled(IdHeadRatio, true);
        break;
    }
    if (head != 3)
        SetEnabled(IdConeDiameter, false);
    // When levels are maintained, both rate lists are set to entry 3, "Maintain liquid level", and
    // the level edits are enabled in place of the rate edits.
    const bool levels = m.m_Index[15] != 0;
    if (levels) {
        m.m_Index[20] = 3;
        m.m_Index[22] = 3;
    }
    SetEnabled(IdLightLevel, levels);
    SetEnabled(IdHeavyLevel, levels);
    SetEnabled(IdLightRate, !levels);
    SetEnabled(IdHeavyRate, !levels);
    // The pages are added after the rules have run, with the flags and members already settled.
    // The sheet receives pointers to its own members, so the pages live as long as it does.
    AddPage(&m_spec, "Page 1");
    AddPage(&m_outlets, "Page 2");
    AddPage(&m_relief, "Page 3");
    AddPage(&m_record, "Page 4");
    AddPage(&m_results, "Page 5");
}

DynVesselSheet::~DynVesselSheet() = default;

// An id that was never mentioned counts as enabled, since only disabled ids are kept.
bool DynVesselSheet::IsEnabled(int id) const
{
    return std::find(m_disabled.begin(), m_disabled.end(), id) == m_disabled.end();
}

// Removing the id before adding it keeps it in the list at most once, so one enabling call undoes
// any number of disabling ones.
void DynVesselSheet::SetEnabled(int id, bool on)
{
    m_disabled.erase(std::remove(m_disabled.begin(), m_disabled.end(), id), m_disabled.end());
    if (!on)
        m_disabled.push_back(id);
}

// Applies the dependencies between controls after a click on a radio button or check box. The
// affected controls sit on the same page as the clicked one, which is why the page is passed in.
// Buttons without a rule end in the default case.
void DynVesselSheet::OnClick(VesselSheetPage& page, int id)
{
    switch (id) {
    case IdKeepPressure:
    case IdCalculatePressure:
        page.Enable(IdFixedPressure, id == IdKeepPressure);
        page.Enable(IdInitialPressure, id == IdCalculatePressure);
        break;
    case IdIsothermal:
    case IdNonIsothermal:
        page.Enable(IdTemperature, id == IdIsothermal);
        page.Enable(IdHeatDuty, id == IdNonIsothermal);
        break;
    case IdEllipsoidal:
    case IdHemispherical:
    case IdTorispherical:
        page.SetText(IdHeadRatio, id == IdEllipsoidal     ? "0.5"
                                  : id == IdHemispherical ? "1"
                                                          : "0.315");
        page.Enable(IdHeadRatio, id != IdHemispherical);
        page.SetText(IdConeDiameter, "");
        page.Enable(IdConeDiameter, false);
        break;
    case IdConical:
        // Texts are left as they are: coming from the flat head, both edits are empty and wait for
        // input; coming from the hemispherical head, the ratio still reads "1".
        page.Enable(IdHeadRatio, true);
        page.Enable(IdConeDiameter, true);
        break;
    case IdFlat:
        page.SetText(IdHeadRatio, "");
        page.SetText(IdConeDiameter, "");
        page.Enable(IdHeadRatio, false);
        page.Enable(IdConeDiameter, false);
        break;
    case IdMaintainLevel: {
        // The page's own copy of the check state.
        int& on = m_members.m_Index[15];
        // Flips the stored state instead of reading the box, as no exchange runs on a click. It
        // therefore relies on this case running exactly once per click; a second connection would
        // cancel the first.
        on = on ? 0 : 1;
        page.Enable(IdLightLevel, on != 0);
        page.Enable(IdHeavyLevel, on != 0);
        page.Enable(IdLightRate, on == 0);
        page.Enable(IdHeavyRate, on == 0);
        // Only the lists on screen are moved to entry 3; m_Index[20] and m_Index[22] follow at the
        // next saving exchange. Unchecking leaves the lists at entry 3.
        if (on)
            for (int list : {int(IdLightUnit), int(IdHeavyUnit)})
                if (auto* combo = page.itemAs<QComboBox>(list); combo && combo->currentIndex() != 3)
                    combo->setCurrentIndex(3);
        break;
    }
    default:
        break;
    }
}

// Opens the stream dialog on one charge record, obtained from the caller's callback; without a
// callback the buttons do nothing.
void DynVesselSheet::ShowCharge(bool current)
{
    if (!m_chargeID)
        return;
    // Key 33 asks for the initial charge record and 34 for the current one. While the dynamic time
    // is still 0.0, the current charge button shows the initial record, though under the "Current
    // Charge" titles.
    unsigned rec = m_chargeID(m_context, 33);
    if (current) {
        const unsigned now = m_chargeID(m_context, 34);
        if (GetDynamicCurrentTime() != 0.0)
            rec = now;
    }
    NkObArray list;
    list.Add(new StreamID(rec, -int(rec), current ? "Current Charge" : "Initial Charge"));
    // The list is a local that the dialog works on, which holds because DoModal returns before it
    // goes out of scope. The sheet's own members are not written here.
    StreamDlg dialog(list, this, 0, 0);
    dialog.SetDlgTitle(current ? "View or Edit Vessel Current Charge"
                               : "View or Edit Vessel Initial Charge");
    dialog.DoModal();
}

} // namespace vq4

// Runs the sheet modally and returns 1 if it was accepted, 2 if it was cancelled or members is
// null. The chargeID callback may be null; context is handed back to it unchanged.
extern "C" int DynVesselInputSheet(unsigned userID,
                                   const std::string& label,
                                   vq4::VesselSheetMembers* members,
                                   unsigned (*chargeID)(void* context, unsigned key),
                                   void* context)
{
    if (!members)
        return 2;
    // The sheet works on a copy, since its constructor already rewrites some texts and clicks
    // change members directly; cancelling then leaves the caller's data as it was. The copy is
    // declared before the sheet, which holds a reference to it, and so is destroyed after it.
    vq4::VesselSheetMembers edited = *members;
    vq4::DynVesselSheet sheet(userID, label, edited, chargeID, context);
    const int result = sheet.DoModal() == 1 ? 1 : 2;
    if (result == 1)
        *members = edited;
    return result;
}
