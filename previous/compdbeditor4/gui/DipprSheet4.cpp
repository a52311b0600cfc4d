// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The library correlation sheet's pages.
#include "previous/compdbeditor4/gui/DipprSheet4.h"

#include "previous/compdbeditor4/DataCommands4.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdlib>
#include <utility>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kDipprColumn = 40;
constexpr int kDipprGroupHeight = 40;
const char* const kDipprHeadings[10] = {"A",  "B",    "C",       "D",    "E",
                                        "Eq", "Tmax", "at Tmax", "Tmin", "at Tmin"};
const char* const kDipprTabs[5] = {"Density", "Vapor", "Heat Capacity", "Viscosity", "Transport"};
const unsigned kDipprTemplates[5] = {236, 237, 238, 239, 240};
const std::vector<unsigned> kDipprPageProperties[5] = {
    {66, 65}, {68, 67}, {71, 70, 69}, {73, 74}, {75, 76, 77}};

/// The controls of a property's group in exchange order.
std::array<unsigned, 10> dipprGroupControls(unsigned property)
{
    std::array<unsigned, 10> ids {};
    int count = 0;
    const DipprGroupControls* groups = DipprGroups(count);
    for (int i = 0; i < count; ++i) {
        const DipprGroupControls& g = groups[i];
        if (g.property != property)
            continue;
        for (unsigned k = 0; k < 5; ++k)
            ids[k] = g.coefficients + k;
        ids[5] = g.equation;
        ids[6] = g.tmax;
        ids[7] = g.valueAtTmax;
        ids[8] = g.tmin;
        ids[9] = g.valueAtTmin;
    }
    return ids;
}

/// Texts 6 and 8 are the temperatures.
bool dipprTemperature(std::size_t k)
{
    return k == 6 || k == 8;
}

/// A page: per group a frame titled with the correlation's name over a row of headings and a
/// row of edits.
DialogTemplate dipprPageTemplate(int page)
{
    DialogTemplate d;
    d.id = kDipprTemplates[page];
    d.caption = kDipprTabs[page];
    int y = 4;
    for (unsigned property : kDipprPageProperties[page]) {
        appendControl(d, 65535, Ctl::GroupBox, 4, y, 10 * kDipprColumn + 8, kDipprGroupHeight - 4,
                      CsNone, loadString(43842 + property));
        const std::array<unsigned, 10> ids = dipprGroupControls(property);
        for (std::size_t k = 0; k < 10; ++k) {
            const int x = 8 + int(k) * kDipprColumn;
            appendControl(d, 65535, Ctl::Static, x, y + 11, kDipprColumn - 2, 8, CsNone,
                          kDipprHeadings[k]);
            appendControl(d, int(ids[k]), Ctl::Edit, x, y + 21, kDipprColumn - 2, 12,
                          CsBorder | CsTabStop | CsAutoHScroll, "");
        }
        y += kDipprGroupHeight;
    }
    d.cx = 10 * kDipprColumn + 16;
    d.cy = 3 * kDipprGroupHeight + 8;
    return d;
}

const ResourceModule& dipprResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_dippr");
        for (int p = 0; p < 5; ++p)
            m.addDialog(dipprPageTemplate(p));
        return m;
    }();
    return module;
}

} // namespace

DipprPage::DipprPage(unsigned templateId, std::vector<unsigned> properties)
    : BasePage(templateId, 2, &dipprResources())
{
    for (unsigned property : properties) {
        DipprGroupTexts g;
        g.property = property;
        g.controls = dipprGroupControls(property);
        m_groups.push_back(std::move(g));
    }
}

DipprPage::~DipprPage() = default;

bool DipprPage::OnInitDialog()
{
    m_edits.clear();
    for (const DipprGroupTexts& g : m_groups)
        for (std::size_t k = 0; k < 10; ++k) {
            std::unique_ptr<NkEdit> edit;
            if (dipprTemperature(k))
                edit = std::make_unique<NkPosFloatEdit>(EUI_TEMPERATURE);
            else if (k == 5)
                edit = std::make_unique<NkPosIntEdit>();
            else
                edit = std::make_unique<NkFloatEdit>();
            edit->SubclassDlgItem(int(g.controls[k]), this);
            m_edits.push_back(std::move(edit));
        }
    return BasePage::OnInitDialog();
}

void DipprPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (DipprGroupTexts& g : m_groups)
        for (std::size_t k = 0; k < 10; ++k)
            ExchangeEditorText(dx, int(g.controls[k]), dipprTemperature(k), g.texts[k]);
}

DipprDensityPage::DipprDensityPage()
    : DipprPage(236, kDipprPageProperties[0])
{}

bool DipprDensityPage::OnInitDialog()
{
    // Liquid density, then solid density.
    const char* const defaults[2] = {"105", "100"};
    for (std::size_t i = 0; i < 2; ++i)
        if (std::atoi(m_groups[i].texts[5].c_str()) == 0)
            m_groups[i].texts[5] = defaults[i];
    return DipprPage::OnInitDialog();
}

DipprVaporPage::DipprVaporPage()
    : DipprPage(237, kDipprPageProperties[1])
{}

DipprHeatCapacityPage::DipprHeatCapacityPage()
    : DipprPage(238, kDipprPageProperties[2])
{}

DipprViscosityPage::DipprViscosityPage()
    : DipprPage(239, kDipprPageProperties[3])
{}

DipprTransportPage::DipprTransportPage()
    : DipprPage(240, kDipprPageProperties[4])
{}

DipprDataSheetWindow::DipprDataSheetWindow(const std::string& caption, unsigned accessMode)
    : BaseSheet(caption, accessMode)
{
    const std::array<DipprPage*, 5> all = pages();
    for (std::size_t p = 0; p < all.size(); ++p) {
        all[p]->SetAccessMode(accessMode);
        AddPage(all[p], kDipprTabs[p]);
    }
}

DipprDataSheetWindow::~DipprDataSheetWindow() = default;

std::array<DipprPage*, 5> DipprDataSheetWindow::pages()
{
    return {&m_density, &m_vapor, &m_heatCapacity, &m_viscosity, &m_transport};
}

int RunDipprDataSheet(EditorForm& form)
{
    DipprDataSheetWindow sheet(form.caption(), form.accessMode());
    for (DipprPage* page : sheet.pages())
        for (DipprGroupTexts& g : page->m_groups)
            for (std::size_t k = 0; k < 10; ++k)
                if (const FormField* f = form.field(g.controls[k]))
                    g.texts[k] = f->text;
    // The pages were built when they were added: they show the texts now.
    for (DipprPage* page : sheet.pages())
        page->UpdateData(false);
    if (sheet.DoModal() != 1)
        return 2;
    for (DipprPage* page : sheet.pages())
        for (const DipprGroupTexts& g : page->m_groups)
            for (std::size_t k = 0; k < 10; ++k)
                if (FormField* f = form.field(g.controls[k]))
                    f->text = g.texts[k];
    return 1;
}

} // namespace vq4
