// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/valve4/gui/ValveSheet.h"

#include "previous/dialogkit4/gui/Edits4.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdlib>

namespace vq4 {

namespace {

using namespace tav::res;

// Builds and runs the valve's two-page input sheet. The page layouts are made in code once and
// joined to the resource chain before the first page's base is constructed. ValveInputSheet points
// both pages at one working copy of the caller's members; each page moves its fields to and from
// that copy in DoDataExchange, and the copy reaches the caller only after OK. While the sheet is
// open, page 1 also blanks and disables entries that another entry replaces, and shows the
// critical flow factor of the chosen style.
constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
// Has no CsTabStop, so the tab order passes over fields the user can't type in. Their texts still
// take part in the data exchange.
constexpr unsigned kReadOnly = CsBorder | CsAutoHScroll | CsReadOnly;

// The position in this list is what exchangeIndex stores as m_Option, and the same number picks
// the factor in ValveCritFFText and CriticalFlowFactor. Reordering or inserting a style here means
// changing those two tables as well.
const char* const ValveOptions[8] = {"0 Guided double port", "1 Top-entry",
                                     "2 Streamline angle",   "3 Split body globe",
                                     "4 Single port",        "5 Single-port eccentric rotate",
                                     "6 Butterfly",          "7 Control ball"};

/// A label, an edit and (for a unit class) the unit text beside it.
void field(std::vector<DialogControl>& c,
           int x,
           int y,
           const char* text,
           int id,
           unsigned style,
           int unitId = 0)
{
    // The label is 8 high and the edit 12, so an offset of 2 centres it. At x = 6 the label spans
    // 6 to 96, the edit 98 to 154, and the unit text starts at 158. Fixed captions share the id
    // 65535, so code can't address one of them by id.
    c.push_back({65535, Ctl::Static, x, y + 2, 90, 8, CsNone, text});
    c.push_back({id, Ctl::Edit, x + 92, y, 56, 12, style, ""});
    if (unitId)
        c.push_back({unitId, Ctl::Static, x + 152, y + 2, 40, 8, CsNone, ""});
}

const ResourceModule& valveSheetResources()
{
    // Static because pageTemplate hands the module's address to the resource chain, which needs it
    // to outlive this call. The lambda runs on the first call only.
    static const ResourceModule module = [] {
        ResourceModule m("valve4_gui");
        DialogTemplate p1;
        p1.id = ValvePage1::TemplateId;
        p1.caption = "Page 1";
        p1.cx = 332;
        p1.cy = 242;
        auto& c = p1.controls;
        field(c, 6, 6, "Valve flow coefficient", ValvePage1::IdCoef, kEdit);
        field(c, 6, 20, "Rangeability", ValvePage1::IdRange, kEdit);
        c.push_back({65535, Ctl::GroupBox, 6, 34, 160, 34, CsNone, "Valve type  "});
        // CsGroup marks the first button of a set, and DoDataExchange names only that button. The
        // choice is counted from it, so the order of the buttons is the meaning of m_Type: 0 equal
        // percentage, 1 linear.
        c.push_back({ValvePage1::IdEqualPercentage, Ctl::Radio, 12, 44, 140, 10,
                     CsTabStop | CsGroup, "Equal percentage valve"});
        c.push_back({ValvePage1::IdEqualPercentage + 1, Ctl::Radio, 12, 55, 140, 10, CsTabStop,
                     "Linear valve"});
        field(c, 6, 72, "Downstream pressure", ValvePage1::IdDownstream, kEdit, 42021);
        field(c, 6, 86, "Supply pressure", ValvePage1::IdSupply, kEdit, 42021);
        field(c, 6, 100, "Controller ID", ValvePage1::IdController, kEdit);
        c.push_back({ValvePage1::IdManual, Ctl::CheckBox, 6, 114, 160, 10, CsTabStop,
                     "Manually control this valve?"});
        field(c, 6, 126, "Valve position (0~1)", ValvePage1::IdPosition, kEdit);
        field(c, 6, 140, "Critical flow factor", ValvePage1::IdCritFF, kReadOnly);
        c.push_back({65535, Ctl::Static, 6, 156, 120, 8, CsNone, "Controller/Valve Position:"});
        field(c, 6, 166, "Valve time constant", ValvePage1::IdTimeConst, kEdit);
        field(c, 6, 180, "Valve Av", ValvePage1::IdAv, kEdit);
        field(c, 6, 194, "Valve Bv", ValvePage1::IdBv, kEdit);
        c.push_back({ValvePage1::IdSaveHistory, Ctl::CheckBox, 6, 210, 160, 10, CsTabStop,
                     "Save the dynamic history data?"});
        c.push_back({65535, Ctl::Static, 170, 6, 160, 8, CsNone,
                     "If valve flow coefficient needs to be calculated"});
        c.push_back({65535, Ctl::Static, 170, 18, 80, 8, CsNone, "Enter max flow rate here"});
        c.push_back({ValvePage1::IdMaxFlow, Ctl::Edit, 252, 16, 50, 12, kEdit, ""});
        c.push_back({42016, Ctl::Static, 304, 18, 26, 8, CsNone, ""});
        c.push_back({65535, Ctl::GroupBox, 170, 32, 156, 44, CsNone, "Phase option  "});
        // The three buttons follow the phase numbers that ValveFlow and ValveSizeCoefficient
        // switch on: 0 vapour, 1 non-flashing liquid, 2 two-phase.
        c.push_back(
            {ValvePage1::IdVapor, Ctl::Radio, 176, 42, 140, 10, CsTabStop | CsGroup, "Vapor"});
        c.push_back(
            {ValvePage1::IdVapor + 1, Ctl::Radio, 176, 52, 140, 10, CsTabStop, "Non-flash liquid"});
        c.push_back(
            {ValvePage1::IdVapor + 2, Ctl::Radio, 176, 62, 140, 10, CsTabStop, "VLE two phase"});
        c.push_back({65535, Ctl::Static, 170, 80, 156, 32, CsNone,
                     "If downstream pressure is not given, specify the ID of destination UOP.  "
                     "NOT applicable to Jacket pressure of Batch Reactor."});
        c.push_back({65535, Ctl::Static, 170, 114, 80, 8, CsNone, "Destination ID"});
        c.push_back({ValvePage1::IdDestination, Ctl::Edit, 252, 112, 50, 12, kEdit, ""});
        c.push_back({65535, Ctl::Static, 170, 128, 80, 8, CsNone, "Control valve option:"});
        // The list is empty in the template; OnInitDialog adds the styles.
        c.push_back({ValvePage1::IdOption, Ctl::ComboBox, 170, 138, 156, 80, CsTabStop, ""});
        c.push_back({65535, Ctl::Static, 170, 156, 100, 8, CsNone, "Calculated results:"});
        c.push_back({65535, Ctl::Static, 170, 168, 80, 8, CsNone, "Calculated flow rate"});
        c.push_back({ValvePage1::IdMassRate, Ctl::Edit, 252, 166, 50, 12, kReadOnly, ""});
        c.push_back({42018, Ctl::Static, 304, 168, 26, 8, CsNone, ""});
        c.push_back({65535, Ctl::Static, 170, 182, 80, 8, CsNone, "Controller output"});
        c.push_back({ValvePage1::IdCtrlOut, Ctl::Edit, 252, 180, 50, 12, kReadOnly, ""});
        c.push_back({65535, Ctl::Static, 170, 196, 80, 8, CsNone, "Steady state position"});
        c.push_back({ValvePage1::IdSSPosition, Ctl::Edit, 252, 194, 50, 12, kReadOnly, ""});
        c.push_back({65535, Ctl::Static, 170, 210, 80, 8, CsNone, "SS controller output"});
        c.push_back({ValvePage1::IdSSCtrlOut, Ctl::Edit, 252, 208, 50, 12, kReadOnly, ""});
        m.addDialog(p1);

        DialogTemplate p2;
        p2.id = ValvePage2::TemplateId;
        p2.caption = "Page 2";
        p2.cx = 332;
        p2.cy = 242;
        auto& d = p2.controls;
        d.push_back({ValvePage2::IdPlotOn, Ctl::CheckBox, 8, 8, 200, 10, CsTabStop,
                     "Turn on the dynamic plot?"});
        d.push_back({65535, Ctl::Static, 8, 24, 200, 8, CsNone,
                     "If yes,  select the data you want to plot:"});
        const int flagIds[5] = {ValvePage2::IdPlotFlow, ValvePage2::IdPlotPosition,
                                ValvePage2::IdPlotDownstream, ValvePage2::IdPlotDrop,
                                ValvePage2::IdPlotUpstream};
        const char* const flagTexts[5] = {"Plot mass flow rate?", "Plot valve position?",
                                          "Plot downstream pressure?", "Plot upstream pressure?",
                                          "Plot pressure drop?"};
        // The rows start at 36, 48, 60, 72 and 84; the last ends at 94, just above the group box
        // at 100. A sixth row would run into that box.
        for (int k = 0; k < 5; ++k)
            d.push_back(
                {flagIds[k], Ctl::CheckBox, 16, 36 + 12 * k, 180, 10, CsTabStop, flagTexts[k]});
        d.push_back({65535, Ctl::GroupBox, 8, 100, 200, 56, CsNone, "Parameters for dynamic plot"});
        d.push_back({65535, Ctl::Static, 16, 114, 70, 8, CsNone, "Plot frequency"});
        d.push_back({ValvePage2::IdFrequency, Ctl::Edit, 90, 112, 60, 12, kEdit, ""});
        d.push_back({65535, Ctl::Static, 16, 128, 70, 8, CsNone, "Y-axis min"});
        d.push_back({ValvePage2::IdYMin, Ctl::Edit, 90, 126, 60, 12, kEdit, ""});
        d.push_back({65535, Ctl::Static, 16, 142, 70, 8, CsNone, "Y-axis max"});
        d.push_back({ValvePage2::IdYMax, Ctl::Edit, 90, 140, 60, 12, kEdit, ""});
        m.addDialog(p2);
        return m;
    }();
    return module;
}

/// The pages' template id, once their templates have joined the resource chain that the
/// dialog base looks templates up in (as the first page of the valve's sheet is made).
unsigned pageTemplate(unsigned templateId)
{
    // Both page constructors come through here, and so does every later opening of the sheet; the
    // flag keeps the module from being joined again.
    static bool joined = false;
    if (!joined) {
        joined = true;
        joinResourceChain(&valveSheetResources());
    }
    return templateId;
}

// Moves the selected row to index when saving and the other way when loading. With nothing
// selected, saving stores -1; loading an index outside the list clears the selection. A missing
// combo box or an exchange that has already failed leaves both sides as they are.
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

// The argument is evaluated before the BasePage constructor runs, so the templates are in the
// chain by the time the base receives the id. Calling pageTemplate from the constructor's body
// would be too late.
ValvePage1::ValvePage1()
    : BasePage(pageTemplate(TemplateId), 2)
{}

bool ValvePage1::OnInitDialog()
{
    AllowOnUpdateCommands(true);
    for (int id :
         {int(IdCoef), int(IdRange), int(IdPosition), int(IdTimeConst), int(IdAv), int(IdBv),
          int(IdMaxFlow), int(IdMassRate), int(IdCtrlOut), int(IdSSPosition), int(IdSSCtrlOut)})
        (new NkFloatEdit)->SubclassDlgItem(id, this);
    (new NkPosFloatEdit(0))->SubclassDlgItem(IdCritFF, this);
    (new NkPressureEdit)->SubclassDlgItem(IdSupply, this);
    (new NkPressureEdit)->SubclassDlgItem(IdDownstream, this);
    (new NkPosIntEdit)->SubclassDlgItem(IdController, this);
    (new NkPosIntEdit)->SubclassDlgItem(IdDestination, this);
    // Filled ahead of BasePage::OnInitDialog so that an exchange made there finds the rows: on an
    // empty list exchangeIndex would turn a stored option 3 into no selection.
    if (auto* list = itemAs<QComboBox>(IdOption))
        for (const char* option : ValveOptions)
            list->addItem(QString::fromLatin1(option));
    const bool done = BasePage::OnInitDialog();
    // Set after the base's initialisation, so the factor shown comes from the stored option and
    // not from the text in m_CritFF: option 3 shows 0.75 whatever that text was.
    if (m_members)
        setItemText(IdCritFF, ValveCritFFText(m_members->m_Option));
    // Applies a destination or maximum flow that is already stored, before the user has changed
    // anything.
    followEntries();
    return done;
}

// A destination replaces the downstream pressure, and a maximum flow replaces the flow
// coefficient. The replaced entry is blanked as well as disabled, so the exchange saves an empty
// text for it. Clearing the destination or the maximum flow enables the entry again but doesn't
// bring back the erased text.
void ValvePage1::followEntries()
{
    // Blank or non-numeric text reads as 0 and counts as no destination.
    const bool destination = std::atoi(itemText(IdDestination).c_str()) != 0;
    if (QWidget* w = item(IdDownstream)) {
        if (destination)
            setItemText(IdDownstream, "");
        w->setEnabled(!destination);
    }
    // Read as a real, since a flow of 0.5 must count as entered; atoi would make it 0.
    const bool maxFlow = std::atof(itemText(IdMaxFlow).c_str()) != 0.0;
    if (QWidget* w = item(IdCoef)) {
        if (maxFlow)
            setItemText(IdCoef, "");
        w->setEnabled(!maxFlow);
    }
}

// Handles the entries that affect other fields and passes the remaining notifications to the base.
// The texts that followEntries sets belong to fields not tested here, so its own changes can't
// start it again.
void ValvePage1::OnNotify(int id, Notify code)
{
    if ((id == IdDestination || id == IdMaxFlow) && code == Notify::Change) {
        followEntries();
        return;
    }
    if (id == IdOption && (code == Notify::SelChange || code == Notify::SelEndOk)) {
        // Without a selection the index is -1, for which ValveCritFFText gives its fallback, 0.6.
        if (const auto* list = itemAs<QComboBox>(IdOption))
            setItemText(IdCritFF, ValveCritFFText(list->currentIndex()));
        return;
    }
    BasePage::OnNotify(id, code);
}

// One list of calls serves both directions; dx decides whether the fields are loaded or saved.
// Without members only the base's exchange takes place.
void ValvePage1::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (!m_members)
        return;
    ValveSheetMembers& m = *m_members;
    DDX_Text(dx, IdCoef, m.m_Coef);
    DDX_Text(dx, IdRange, m.m_Range);
    DDX_Radio(dx, IdEqualPercentage, m.m_Type);
    // On saving, this takes back the text displayed for the chosen style, so m_CritFF follows
    // m_Option.
    DDX_Text(dx, IdCritFF, m.m_CritFF);
    DDX_Text(dx, IdSupply, m.m_Supply);
    DDX_Text(dx, IdDownstream, m.m_Downstream);
    DDX_Text(dx, IdController, m.m_Controller);
    DDX_Check(dx, IdManual, m.m_Manual);
    DDX_Text(dx, IdPosition, m.m_Position);
    DDX_Text(dx, IdTimeConst, m.m_TimeConst);
    DDX_Text(dx, IdAv, m.m_Av);
    DDX_Text(dx, IdBv, m.m_Bv);
    DDX_Check(dx, IdSaveHistory, m.m_SaveHistory);
    DDX_Text(dx, IdMaxFlow, m.m_MaxFlow);
    DDX_Radio(dx, IdVapor, m.m_Phase);
    DDX_Text(dx, IdDestination, m.m_Destination);
    exchangeIndex(dx, IdOption, m.m_Option);
    // The four results are read-only on the page and go back with the texts they were loaded with.
    DDX_Text(dx, IdMassRate, m.m_MassRate);
    DDX_Text(dx, IdCtrlOut, m.m_CtrlOut);
    DDX_Text(dx, IdSSPosition, m.m_SSPosition);
    DDX_Text(dx, IdSSCtrlOut, m.m_SSCtrlOut);
}

ValvePage2::ValvePage2()
    : BasePage(pageTemplate(TemplateId), 2)
{}

bool ValvePage2::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(IdFrequency, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMin, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMax, this);
    return BasePage::OnInitDialog();
}

void ValvePage2::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    // m_members is set after construction, by ValveInputSheet, so the page has to cope with a null
    // pointer.
    if (!m_members)
        return;
    ValveSheetMembers& m = *m_members;
    DDX_Check(dx, IdPlotOn, m.m_PlotOn);
    const int flagIds[5] = {IdPlotFlow, IdPlotPosition, IdPlotDownstream, IdPlotDrop,
                            IdPlotUpstream};
    for (int k = 0; k < 5; ++k)
        DDX_Check(dx, flagIds[k], m.m_PlotFlags[k]);
    DDX_Text(dx, IdFrequency, m.m_Frequency);
    DDX_Text(dx, IdYMin, m.m_YMin);
    DDX_Text(dx, IdYMax, m.m_YMax);
}

ValveSheet::ValveSheet(unsigned userID, const std::string& label)
    : UnitOpSheet("Control Valve", userID, label, 2)
{}

void ValveSheet::AddPages()
{
    AddPage(&m_page1, "Page 1");
    AddPage(&m_page2, "Page 2");
}

} // namespace vq4

// C linkage keeps the exported name free of C++ decoration. The parameters must stay in step with
// ValveInputSheetFn, the pointer type declared for this function.
extern "C" int
ValveInputSheet(unsigned userID, const std::string& label, vq4::ValveSheetMembers* members)
{
    // Declared before the sheet, so it is destroyed after the pages that point to it. Working on a
    // copy keeps entries saved by a page from reaching the caller if the sheet is then cancelled.
    // With null members the sheet opens on the defaults and its entries are dropped.
    vq4::ValveSheetMembers copy = members ? *members : vq4::ValveSheetMembers {};
    vq4::ValveSheet sheet(userID, label);
    sheet.m_page1.m_members = &copy;
    sheet.m_page2.m_members = &copy;
    sheet.AddPages();
    // Any way of closing other than OK, not just Cancel, is reported as 2.
    const int result = sheet.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = copy;
    return result;
}
