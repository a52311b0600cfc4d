// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/dynvessel4/gui/VesselHistoryDlgs.h"

#include "basekit/NkObArray.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned DvEditStyle = CsBorder | CsTabStop | CsAutoHScroll;

// Indexed by plot item number: entry i labels the check box ItemControl(i), whose state is
// exchanged with m_Items[i]. Reordering the texts alone would put a label on another item's
// switch.
const char* const DvItemTexts[12] = {
    "Plot vessel temperature?",     "Plot vessel pressure?",       "Plot light liquid volume?",
    "Plot heavy liquid volume?",    "Plot vapor volume?",          "Plot set light liquid level?",
    "Plot set heavy liquid level?", "Plot light liquid level?",    "Plot heavy liquid level?",
    "Plot vessel heat duty?",       "Plot vessel conducted heat?", "Plot vessel charge data?",
};

const ResourceModule& historyDialogResources()
{
    // Built once, on the first call, and kept for the life of the program, so the address the
    // dialog's constructor passes to BaseDlg stays valid.
    static const ResourceModule module = [] {
        ResourceModule m("dynvessel4_gui");
        DialogTemplate d;
        d.id = HistoryPlotOptionsDlg::TemplateId;
        d.caption = "History Plot Options";
        d.cx = 260;
        d.cy = 236;
        d.controls = {
            {65535, Ctl::GroupBox, 6, 4, 248, 58, CsNone, " Plot parameters "},
            {65535, Ctl::Static, 14, 18, 80, 8, CsNone, "Plot frequency"},
            {HistoryPlotOptionsDlg::IdFrequency, Ctl::Edit, 100, 16, 50, 12, DvEditStyle, ""},
            {65535, Ctl::Static, 14, 32, 80, 8, CsNone, "Ymin"},
            {HistoryPlotOptionsDlg::IdYMin, Ctl::Edit, 100, 30, 50, 12, DvEditStyle, ""},
            {65535, Ctl::Static, 14, 46, 80, 8, CsNone, "Ymax"},
            {HistoryPlotOptionsDlg::IdYMax, Ctl::Edit, 100, 44, 50, 12, DvEditStyle, ""},
        };
        // Rows are 12 units apart: item 0 sits at y 68 and item 11 at 68 + 132 = 200, so the last
        // box ends at 210, just above the buttons at 214.
        for (int i = 0; i < 12; ++i)
            d.controls.push_back({HistoryPlotOptionsDlg::ItemControl(i), Ctl::CheckBox, 14,
                                  68 + 12 * i, 200, 10, CsTabStop, DvItemTexts[i]});
        d.controls.push_back({998, Ctl::DefButton, 50, 214, 50, 14, CsTabStop, "&OK"});
        d.controls.push_back({999, Ctl::Button, 160, 214, 50, 14, CsTabStop, "&Cancel"});
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

// Items 0 to 8 have consecutive ids, 4655 to 4663. The last three don't follow on: item 9 is 4672,
// while 4664, the next id in the run, belongs to item 10. Item 11 is 4665, as is any higher
// number, since the range isn't checked.
int HistoryPlotOptionsDlg::ItemControl(int item)
{
    if (item < 9)
        return 4655 + item;
    return item == 9 ? IdHeatDuty : item == 10 ? IdTotalHeat : IdCharge;
}

HistoryPlotOptionsDlg::HistoryPlotOptionsDlg()
    : BaseDlg(TemplateId, 2, FocusWindow(), &historyDialogResources())
{}

bool HistoryPlotOptionsDlg::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(IdFrequency, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMin, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMax, this);
    return BaseDlg::OnInitDialog();
}

void HistoryPlotOptionsDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Text(dx, IdFrequency, m_members.m_Frequency);
    DDX_Text(dx, IdYMin, m_members.m_YMin);
    DDX_Text(dx, IdYMax, m_members.m_YMax);
    for (int i = 0; i < 12; ++i)
        DDX_Check(dx, ItemControl(i), m_members.m_Items[i]);
}

} // namespace vq4

// The dialog edits its own copy, written back only when DoModal gives 1, so cancelling leaves the
// caller's members as they were. With a null pointer the dialog still runs, but its entries are
// dropped.
extern "C" int DynVesselHistoryPlotOptions(vq4::HistoryPlotMembers* members)
{
    vq4::HistoryPlotOptionsDlg dlg;
    if (members)
        dlg.m_members = *members;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}

// Returns 1 when accepted, otherwise 2 with rows unchanged.
extern "C" int DynVesselComponentScales(const std::vector<std::string>& names,
                                        std::vector<std::array<double, 4>>& rows)
{
    std::vector<std::string> titles = names;
    std::vector<double> values;
    for (const auto& row : rows)
        values.insert(values.end(), row.begin(), row.end());
    // Fits the flattened rows to four values per name: missing rows become zeros and surplus ones
    // are cut off. This must precede values.data(), because a later resize could invalidate the
    // pointer the grid holds.
    values.resize(4 * names.size(), 0.0);
    NkObArray columns;
    for (const char* name : {"Total", "Light liq", "Heavy liq", "Vapor"})
        columns.Add(new vq4::ColSpecs(name, "%10.1f", 0, 0, 0.0, 0.0));
    vq4::NkColDlg grid("Component Plot Scale Factors", &titles, &columns, values.data(), 1);
    const int result = grid.DoModal() == 1 ? 1 : 2;
    if (result == 1) {
        // One row per name, whatever number came in. Values lie row by row, so row 2, column 3
        // (Vapor) is values[11].
        rows.assign(names.size(), {});
        for (std::size_t r = 0; r < names.size(); ++r)
            for (std::size_t c = 0; c < 4; ++c)
                rows[r][c] = values[4 * r + c];
    }
    return result;
}
