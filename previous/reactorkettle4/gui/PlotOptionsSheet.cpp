// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's plot and save options sheet, its two commands, the plot scale factors
/// and the history plot's settings.
#include "previous/reactorkettle4/gui/PlotOptionsSheet.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/reactorkettle4/BatchHistoryPlot.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchPlot.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vq4 {

namespace {

using namespace tav::res;

// Each row ties a check box to its label, its plot item and its save item. Row order sets both the
// position on the page and the index into the page's m_Flags, so code that needs one particular
// box looks it up by item number and not by position.
const std::vector<PlotOptionBox> ReactorBoxes = {
    {4231, "Reactor Temperature", 119, 206},
    {4232, "Reactor Pressure", 120, 207},
    {4233, "Reactor volume", 121, 208},
    {4234, "Reactor liquid volume", 122, 209},
    {4235, "Reactor liquid level", 123, 210},
    {4267, "Reactor liquid density", 253, 252},
    {4236, "Reaction heat rate", 124, 211},
    {4237, "Reactor liquid viscosity", 125, 212},
    {4238, "Close-to-wall liq. viscosity", 126, 213},
    {4239, "Wall temperature  ", 127, 214},
    {4240, "hi with jacket/ext. coil", 128, 215},
    {4241, "hi with internal coil", 129, 216},
    {4242, "Reactor heat duty", 130, 217},
    {4243, "Heat trans area (jack/ext-coil)     ", 131, 218},
    {4244, "Accumulative reaction heat", 132, 219},
    {4245, "Heat loss from reactor", 133, 220},
    {4268, "Heat capacity of liquid", 257, 259},
    {4269, "Surface tension of liquid", 258, 260},
    {4276, "Reactor liquid MW", 265, 266},
    {4286, "Reactor liquid mass", 276, 277},
    {4285, "Reactor total mass", 274, 275},
    {4318, "Enthalpy of liquid holdup", 302, 308},
    {4317, "Reactor total enthalpy", 301, 307},
};
// The plot and save numbers must both be spelled out because their distance is not constant: 134
// pairs with 221, 87 apart, while 303 pairs with 309, only 6 apart.
const std::vector<PlotOptionBox> JacketBoxes = {
    {4246, "Temperature", 134, 221},
    {4247, "Pressure", 135, 222},
    {4248, "Utility flow rate", 136, 223},
    {4249, "Accumulative transferred heat", 137, 224},
    {4250, "Jacket/Ext. Coil ho ", 138, 225},
    {4251, "Overall U", 139, 226},
    {4252, "Util mass flow rate", 140, 227},
    {4253, "Jacket/external coil volume", 141, 228},
    {4254, "Vapor density", 142, 229},
    {4255, "Heat transfer area", 143, 230},
    {4256, "Heat loss from jacket/coil", 144, 231},
    {4319, "Jacket/ext. coil heat duty", 303, 309},
};
// Several labels repeat those of the jacket table, so only the control and item numbers tell the
// two sets apart.
const std::vector<PlotOptionBox> IntCoilBoxes = {
    {4257, "Temperature", 145, 232},
    {4258, "Pressure", 146, 233},
    {4259, "Utility flow rate", 147, 234},
    {4260, "Acumulative transferred heat", 148, 235},
    {4261, "Internal coil ho", 149, 236},
    {4262, "Overall U ", 150, 237},
    {4263, "Utility mass flow rate", 151, 238},
    {4264, "Internal coil volume", 152, 239},
    {4265, "Utility vapor density", 153, 240},
    {4266, "Heat transfer area", 154, 241},
    {4321, "Internal coil heat duty", 305, 310},
};

// Builds the four page templates once, on the first call, and returns the same module afterwards.
// Its address stays valid between calls, which the page constructors rely on when they pass it to
// BasePage.
const ResourceModule& plotResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("reactorkettle4_plot");
        DialogTemplate g;
        g.id = PlotGeneralPage::TemplateId;
        g.caption = " General Options ";
        g.cx = 260;
        g.cy = 110;
        g.style = DsChild;
        // Each row makes a label and one control; the last member chooses a combo box over an edit
        // field. The ids here must match the ones PlotGeneralPage binds in OnInitDialog and
        // DoDataExchange.
        const struct
        {
            int id;
            const char* label;
            bool combo;
        } rows[] = {{4225, "Record frequency", false},
                    {4226, "Time unit", true},
                    {4227, "Ymin", false},
                    {4228, "Ymax", false},
                    {4229, "Composition options", true},
                    {4230, "Base component", true}};
        int y = 6;
        for (const auto& r : rows) {
            // The labels share id 65535, since no code has to find them again.
            appendControl(g, 65535, Ctl::Static, 8, y + 2, 100, 8, CsNone, r.label);
            appendControl(g, r.id, r.combo ? Ctl::ComboBox : Ctl::Edit, 110, y, r.combo ? 130 : 60,
                          r.combo ? 80 : 12,
                          r.combo ? CsTabStop : (CsBorder | CsTabStop | CsAutoHScroll), "");
            y += 16;
        }
        m.addDialog(g);
        for (int page = 1; page <= 3; ++page) {
            DialogTemplate p;
            // PlotFlagsPage computes its template id the same way, TemplateId plus page number, so
            // the two expressions must change together.
            p.id = unsigned(PlotGeneralPage::TemplateId + page);
            p.caption = page == 1   ? " Reactor Options "
                        : page == 2 ? " Jacket / External Coil Options "
                                    : " Internal Coil Options ";
            const auto& boxes = PlotFlagsPage::Boxes(page);
            p.cx = 260;
            // The height follows the table, so a new row needs no layout change. The 23 reactor
            // rows give 8 + 12 * 23 = 284; the last box starts at 4 + 22 * 12 = 268 and ends at
            // 278, inside the page.
            p.cy = 8 + 12 * int(boxes.size());
            p.style = DsChild;
            int yy = 4;
            for (const PlotOptionBox& b : boxes) {
                appendControl(p, b.control, Ctl::CheckBox, 8, yy, 220, 10, CsTabStop, b.label);
                yy += 12;
            }
            m.addDialog(p);
        }
        return m;
    }();
    return module;
}

// The format must hold exactly one %u and nothing else that takes an argument. A caption longer
// than 127 characters is cut by snprintf.
std::string plotCaption(const char* format, unsigned unitID)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, format, unitID);
    return buf;
}

/// Reads (load) or writes (store) the items of one command into the sheet's pages.
void bindOptions(PlotOptionsSheet& s, UnitOpDataArray& data, bool plot, bool store)
{
    // One function serves both directions and both commands, so an option is read from and written
    // to the same item. With plot set it uses items 113 to 118 and each box's plotItem; otherwise
    // 202 to 205 and each box's saveItem.
    PlotGeneralPage& g = s.m_General;
    auto text = [&](unsigned id, std::string& v, bool uint) {
        // The names of the data calls run against the direction seen from the sheet: the Load
        // calls put the page's value into the unit's data, and the Unload calls fetch it from
        // there.
        if (store) {
            if (uint)
                data.LoadUIntObj(BatchParam(id), v);
            else
                data.LoadFloatObj(BatchParam(id), v, 1);
        } else if (uint) {
            data.UnloadUIntObj(v, BatchParam(id));
        } else {
            data.UnloadFloatObj(v, BatchParam(id), 1);
        }
    };
    auto integer = [&](unsigned id, int& v) {
        if (store)
            data.LoadIntObj(BatchParam(id), v);
        else
            data.UnloadIntObj(v, BatchParam(id));
    };
    text(plot ? 113 : 202, g.m_Frequency, true);
    integer(plot ? 114 : 203, g.m_TimeUnit);
    // The axis limits belong to plotting alone; the save options have no items for them, so that
    // sheet leaves both members untouched here.
    if (plot) {
        text(115, g.m_YMin, false);
        text(116, g.m_YMax, false);
    }
    integer(plot ? 117 : 204, g.m_Composition);
    // The page holds the base component as unsigned while the item is an int, so the value passes
    // through a signed copy. Zero and negative values become 0; without that test a stored -1
    // would turn into a huge component number.
    int base = int(g.m_BaseComp);
    integer(plot ? 118 : 205, base);
    g.m_BaseComp = base > 0 ? unsigned(base) : 0u;
    PlotFlagsPage* pages[3] = {&s.m_Reactor, &s.m_Jacket, &s.m_IntCoil};
    // Index i means the same box in the table and in m_Flags. Pages are numbered from 1 in Boxes,
    // hence p + 1.
    for (int p = 0; p < 3; ++p) {
        const auto& boxes = PlotFlagsPage::Boxes(p + 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const unsigned id = plot ? boxes[i].plotItem : boxes[i].saveItem;
            int& flag = pages[p]->m_Flags[i];
            if (store)
                data.LoadBoolObj(BatchParam(id), flag);
            else
                data.UnloadBoolObj(flag, BatchParam(id));
        }
    }
}

/// The components' plot scale factors in a grid; true when confirmed.
bool scaleFactorGrid(const NkCompArray& comps, std::vector<double>& factors)
{
    // The factors must already hold one value per component, because the grid gets a bare pointer
    // to them and takes its rows from the titles.
    const int nc = comps.GetSize();
    std::vector<std::string> titles;
    for (int i = 0; i < nc; ++i)
        titles.push_back(comps.GetCompName(i));
    NkObArray columns;
    columns.Add(new ColSpecs("ScaleFactor", "%10.1f", 0, 0, 0.0, 0.0));
    NkColDlg grid("Component Plot Scale Factors", &titles, &columns, factors.data(), 1);
    // Only a result of 1 counts as confirmed. Callers drop the factors on any other result.
    return grid.DoModal() == 1;
}

/// Which curve-table row each check box's plot item chooses (reactor rows 0-23, jacket 24-35,
/// internal coil 36-46); -1 for none.
int historyFlagOf(unsigned plotItem)
{
    // The three curve tables are laid end to end in one numbering, and the first match wins. A
    // plot item found in the second jacket row, for example, gives 24 + 1 = 25. The bases 24 and
    // 36 are the sizes of the tables before them, so a longer table shifts the later bases and the
    // flags already stored by index.
    for (int r = 0; r < 24; ++r)
        if (BatchReactorCurves[r].flag == plotItem)
            return r;
    for (int r = 0; r < 12; ++r)
        if (BatchJacketCurves[r].flag == plotItem)
            return 24 + r;
    for (int r = 0; r < 11; ++r)
        if (BatchIntCoilCurves[r].flag == plotItem)
            return 36 + r;
    return -1;
}

} // namespace

PlotGeneralPage::PlotGeneralPage()
    : BasePage(TemplateId, 2, &plotResources())
{}

// The controls are subclassed and the lists filled before the base call, so the combo boxes have
// their entries by the time an index is selected. DoDataExchange also finds the base component box
// by its CompIDComboBox type, which fails until the subclassing is done.
bool PlotGeneralPage::OnInitDialog()
{
    (new NkIntEdit)->SubclassDlgItem(IdFrequency, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMin, this);
    (new NkFloatEdit)->SubclassDlgItem(IdYMax, this);
    (new CompIDComboBox(GetCompArray(), true))->SubclassDlgItem(IdBaseComp, this);
    // The list index itself is what gets stored as the time unit (0 hr, 1 min, 2 sec), so
    // reordering the entries would change the meaning of saved settings.
    if (auto* c = itemAs<QComboBox>(IdTimeUnit))
        c->addItems({"hr", "min", "sec"});
    // The number in each text equals its index, which is the stored value; new choices belong at
    // the end.
    if (auto* c = itemAs<QComboBox>(IdComposition))
        c->addItems({"0.  No composition", "1.  % Mole fractions", "2.  % Mass fractions",
                     "3.  Mole", "4.  Mass", "5.  Mole/Vol", "6.  Rate of formation",
                     "7.  % conversion", "8.  % selectivity", "9.  Rate ratio"});
    return BasePage::OnInitDialog();
}

void PlotGeneralPage::DoDataExchange(tav::res::DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdFrequency, m_Frequency);
    DDX_CBIndex(dx, IdTimeUnit, m_TimeUnit);
    tav::res::DDX_Text(dx, IdYMin, m_YMin);
    tav::res::DDX_Text(dx, IdYMax, m_YMax);
    DDX_CBIndex(dx, IdComposition, m_Composition);
    // The component box is read and set through its own selection calls instead of an index
    // exchange. If the control is not of that type, m_BaseComp keeps its value.
    if (auto* c = dynamic_cast<CompIDComboBox*>(item(IdBaseComp))) {
        if (dx.saving())
            m_BaseComp = c->GetCurSel();
        else
            c->SetCurSel(m_BaseComp);
    }
}

// The flags are sized from the page's table and start cleared, so DoDataExchange and the binding
// code can index both together without a range check.
PlotFlagsPage::PlotFlagsPage(int page)
    : BasePage(unsigned(PlotGeneralPage::TemplateId + page), 2, &plotResources())
    , m_Flags(Boxes(page).size(), 0)
    , m_page(page)
{}

const std::vector<PlotOptionBox>& PlotFlagsPage::Boxes(int page)
{
    // Any number other than 1 or 2 gives the internal coil table.
    return page == 1 ? ReactorBoxes : page == 2 ? JacketBoxes : IntCoilBoxes;
}

void PlotFlagsPage::DoDataExchange(tav::res::DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    const auto& boxes = Boxes(m_page);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        tav::res::DDX_Check(dx, boxes[i].control, m_Flags[i]);
}

PlotOptionsSheet::PlotOptionsSheet(const std::string& caption, unsigned accessMode)
    : BaseSheet(caption, accessMode)
{
    // The sheet's access mode replaces the 2 each page was constructed with.
    for (BasePage* p : {static_cast<BasePage*>(&m_General), static_cast<BasePage*>(&m_Reactor),
                        static_cast<BasePage*>(&m_Jacket), static_cast<BasePage*>(&m_IntCoil)})
        p->SetAccessMode(accessMode);
}

// The sheet adds pointers to its own members, so it must outlive the dialog. Callers fill the page
// members first, then call this, then DoModal.
void PlotOptionsSheet::AddPages()
{
    AddPage(&m_General, " General Options ");
    AddPage(&m_Reactor, " Reactor Options ");
    AddPage(&m_Jacket, " Jacket / External Coil Options ");
    AddPage(&m_IntCoil, " Internal Coil Options ");
}

int BatchPlotOptionsCommand(
    unsigned userID, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    // Without unit data the command reports 2 and shows nothing; otherwise it returns the sheet's
    // own result.
    if (!data)
        return 2;
    PlotOptionsSheet sheet(plotCaption("Batch Reactor <%u> Plot Options", userID), 2);
    bindOptions(sheet, *data, true, false);
    sheet.AddPages();
    const int result = sheet.DoModal();
    if (result != 1)
        return result;
    // An empty record frequency is stored as 1.
    if (sheet.m_General.m_Frequency.empty())
        sheet.m_General.m_Frequency = "1";
    // The options are stored before the scale factors are asked for, so cancelling the grid, or
    // having no components, still keeps them and still returns 1.
    bindOptions(sheet, *data, true, true);
    const NkCompArray* comps = GetCompArray();
    const int nc = comps ? comps->GetSize() : 0;
    if (nc == 0) {
        BeepMsgBox(43152, 0, 0, 0);
        return result;
    }
    std::vector<double> factors(std::size_t(nc), 0.0);
    // Item 155 is a run of 16-byte records: the component id in the first two bytes, low byte
    // first, and the factor as a double at offset 8. Components without a record keep 0, and
    // records whose id is no longer in the component list are skipped. An incomplete tail is
    // ignored: 40 bytes yield the records at 0 and 16.
    if (const auto* old = dynamic_cast<const Nkv*>(data->GetData(155, 1))) {
        const std::uint8_t* b = old->GetBuffer();
        for (int at = 0; b && at + 16 <= old->GetLength(); at += 16) {
            const unsigned id = unsigned(b[at]) | (unsigned(b[at + 1]) << 8);
            const int pos = comps->GetArrayPos(id);
            // The double is copied bytewise because the buffer gives no promise of alignment.
            if (pos >= 0 && pos < nc)
                std::memcpy(&factors[std::size_t(pos)], b + at + 8, sizeof(double));
        }
    }
    if (!scaleFactorGrid(*comps, factors))
        return result;
    // The old item goes first and is replaced only if some factor is not zero. With all factors
    // zero the item stays absent, which reads back as all zeros.
    data->DeleteData(155);
    int nonZero = 0;
    for (double f : factors)
        nonZero += f != 0.0 ? 1 : 0;
    if (nonZero != 0) {
        // A plain block of the base library: the unit's items outlive this window library,
        // which the plug-in unloads when the menu ends.
        std::vector<std::uint8_t> bytes(std::size_t(16 * nonZero), 0);
        // The write position moves apart from the component index because zero factors get no
        // record. Factors 2, 0, 5 give 32 bytes, with the third component's record at offset 16.
        std::size_t at = 0;
        for (int i = 0; i < nc; ++i) {
            if (factors[std::size_t(i)] == 0.0)
                continue;
            const unsigned id = unsigned(comps->GetCompID(i));
            // An id of 300 (0x012C) is written as 2C 01, the order in which the reading loop above
            // joins the bytes.
            bytes[at] = std::uint8_t(id & 0xFF);
            bytes[at + 1] = std::uint8_t((id >> 8) & 0xFF);
            std::memcpy(bytes.data() + at + 8, &factors[std::size_t(i)], sizeof(double));
            at += 16;
        }
        auto* block = new Nkv(155, 0);
        block->SetBytes(bytes.data(), int(bytes.size()));
        data->AddData(block);
    }
    return result;
}

int BatchSaveOptionsCommand(
    unsigned userID, const std::string&, UnitOpDataArray* data, NkObArray*, NkObArray*)
{
    if (!data)
        return 2;
    PlotOptionsSheet sheet(plotCaption("Batch Reactor <%u> Save Options", userID), 2);
    bindOptions(sheet, *data, false, false);
    sheet.AddPages();
    const int result = sheet.DoModal();
    if (result != 1)
        return result;
    // The quantities every history keeps, whatever was chosen.
    const std::vector<int>& chosen = sheet.m_Reactor.m_Flags;
    (void)chosen;
    // The flags are forced after the sheet is confirmed and before it is stored, so clearing one
    // of these boxes has no effect. Rows are matched by save item, so reordering the table does no
    // harm.
    for (const unsigned always : {206u, 207u, 209u, 252u, 211u, 212u, 217u})
        for (std::size_t i = 0; i < ReactorBoxes.size(); ++i)
            if (ReactorBoxes[i].saveItem == always)
                sheet.m_Reactor.m_Flags[i] = 1;
    bindOptions(sheet, *data, false, true);
    return result;
}

void FillHistorySheet(const HistoryPlotter& plotter, PlotOptionsSheet& sheet)
{
    const HistoryPlotSettings& st = plotter.m_Settings;
    PlotGeneralPage& g = sheet.m_General;
    g.m_Frequency = std::to_string(st.m_Frequency);
    g.m_TimeUnit = st.m_TimeUnit;
    char buf[64];
    // The limits travel as text with six decimals, 1.5 as 1.500000, and StoreHistorySettings
    // parses them back.
    std::snprintf(buf, sizeof buf, "%lf", st.m_YMin);
    g.m_YMin = buf;
    std::snprintf(buf, sizeof buf, "%lf", st.m_YMax);
    g.m_YMax = buf;
    g.m_Composition = st.m_CompositionMode;
    g.m_BaseComp = unsigned(st.m_BaseComp > 0 ? st.m_BaseComp : 0);
    PlotFlagsPage* pages[3] = {&sheet.m_Reactor, &sheet.m_Jacket, &sheet.m_IntCoil};
    for (int p = 0; p < 3; ++p) {
        const auto& boxes = PlotFlagsPage::Boxes(p + 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // The history keeps its flags by curve row, not by box, so each plot item is
            // translated first. A box without a curve is shown cleared.
            const int f = historyFlagOf(boxes[i].plotItem);
            pages[p]->m_Flags[i] = f >= 0 ? plotter.m_Flags[f] : 0;
        }
    }
}

// The reverse of FillHistorySheet; both translate through historyFlagOf, so a box returns to the
// same flag. Empty or non-numeric text becomes 0 through atoi and atof.
void StoreHistorySettings(const PlotOptionsSheet& sheet, UnitOpDataArray& data)
{
    HistoryPlotSettings st;
    const PlotGeneralPage& g = sheet.m_General;
    st.m_Frequency = unsigned(std::atoi(g.m_Frequency.c_str()));
    st.m_TimeUnit = g.m_TimeUnit;
    st.m_YMin = std::atof(g.m_YMin.c_str());
    st.m_YMax = std::atof(g.m_YMax.c_str());
    st.m_CompositionMode = g.m_Composition;
    st.m_BaseComp = int(g.m_BaseComp);
    // All flags start at 0, so a curve row that no box names is stored as off.
    NkBOOLVector flags(HistoryCurveFlags, 0);
    const PlotFlagsPage* pages[3] = {&sheet.m_Reactor, &sheet.m_Jacket, &sheet.m_IntCoil};
    for (int p = 0; p < 3; ++p) {
        const auto& boxes = PlotFlagsPage::Boxes(p + 1);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int f = historyFlagOf(boxes[i].plotItem);
            if (f >= 0)
                flags[f] = pages[p]->m_Flags[i];
        }
    }
    StoreHistorySettingsItem(data, st, flags);
}

} // namespace vq4

int BatchHistoryPlot(unsigned histUnit, unsigned shownUnit, vq4::UnitOpDataArray* data)
{
    using namespace vq4;
    // Components are needed to size the plotter and the factor grid, so without them, or without
    // unit data, the user gets a message and nothing is opened. The function returns 0 on every
    // path.
    const NkCompArray* comps = GetCompArray();
    const int nc = comps ? comps->GetSize() : 0;
    if (nc == 0 || !data) {
        BeepMsgBox(43152, 0, 0, 0);
        return 0;
    }
    PlotOptionsSheet sheet(plotCaption("Batch Reactor <%u> Dynamic History", shownUnit), 2);
    HistoryPlotter plotter(HistoryCurveFlags, unsigned(nc), &GetPPDataAddress());
    // The sheet from the stored settings.
    if (plotter.LoadHistorySettings(*data))
        FillHistorySheet(plotter, sheet);
    sheet.AddPages();
    if (sheet.DoModal() != 1) {
        // Nothing is drawn; the unit's items are stored back all the same.
        HistoryPlotter none(HistoryCurveFlags, unsigned(nc), &GetPPDataAddress());
        DrawBatchHistory(histUnit, shownUnit, data, none);
        return 0;
    }
    // The sheet into item 278, then back into the plotter.
    StoreHistorySettings(sheet, *data);
    // The plotter is reloaded from the unit's data and not from the sheet, so it draws with the
    // settings that were just stored.
    plotter.LoadHistorySettings(*data);
    // The factors start at zero on every run; item 155 is not read here.
    std::vector<double> factors(std::size_t(nc), 0.0);
    if (!scaleFactorGrid(*comps, factors)) {
        // Nothing is drawn; the settings chosen are kept with the unit.
        HistoryPlotter none(HistoryCurveFlags, unsigned(nc), &GetPPDataAddress());
        DrawBatchHistory(histUnit, shownUnit, data, none);
        return 0;
    }
    // The grid edits a plain array of doubles while the plotter takes an NkVector, hence the copy.
    // It must reach the plotter before the drawing call.
    NkVector scales(nc, 0.0);
    for (int i = 0; i < nc; ++i)
        scales[i] = factors[std::size_t(i)];
    plotter.CopyScaleFactors(scales);
    DrawBatchHistory(histUnit, shownUnit, data, plotter);
    return 0;
}
