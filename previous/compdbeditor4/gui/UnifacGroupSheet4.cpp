// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC subgroup count sheet's pages.
#include "previous/compdbeditor4/gui/UnifacGroupSheet4.h"

#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/UnifacGroups4.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kUnifacPages = 9;
constexpr int kUnifacUserRows = 16;

/// The written form of a count slot: the subgroup number, or 2R, 3R, 4R, 9R for 128 to 131.
std::string unifacSlotLabel(int slot)
{
    static const char* const rings[4] = {"2R", "3R", "4R", "9R"};
    if (slot >= 128 && slot <= 131)
        return std::string("Subgroup ") + rings[slot - 128];
    return "Subgroup " + std::to_string(slot);
}

std::vector<unsigned> unifacPageControls(int page)
{
    std::vector<unsigned> ids;
    if (page == 8) {
        for (int r = 0; r < kUnifacUserRows; ++r) {
            ids.push_back(UnifacUserRowControl(r));
            ids.push_back(UnifacUserRowControl(r) + 1);
        }
        return ids;
    }
    for (const UnifacGroupControl& c : UnifacGroupControls())
        if (c.page == page)
            ids.push_back(c.control);
    return ids;
}

DialogTemplate unifacPageTemplate(int page)
{
    const unsigned id = UnifacGroupTemplates()[std::size_t(page)];
    if (page < 8) {
        std::vector<std::string> labels;
        std::vector<EditorLayoutRow> rows;
        for (const UnifacGroupControl& c : UnifacGroupControls())
            if (c.page == page)
                labels.push_back(unifacSlotLabel(c.slot));
        // The labels live as long as the template is built.
        std::size_t k = 0;
        for (const UnifacGroupControl& c : UnifacGroupControls())
            if (c.page == page)
                rows.push_back({c.control, labels[k++].c_str()});
        return EditorEditsTemplate(id, "Groups " + std::to_string(page + 1), rows, 8, false);
    }
    DialogTemplate d;
    d.id = id;
    d.caption = "User Groups";
    constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
    appendControl(d, 65535, Ctl::Static, 6, 4, 60, 8, CsNone, "Subgroup");
    appendControl(d, 65535, Ctl::Static, 70, 4, 60, 8, CsNone, "Count");
    appendControl(d, 65535, Ctl::Static, 146, 4, 60, 8, CsNone, "Subgroup");
    appendControl(d, 65535, Ctl::Static, 210, 4, 60, 8, CsNone, "Count");
    for (int r = 0; r < kUnifacUserRows; ++r) {
        const int x = r < 8 ? 6 : 146, y = 16 + (r % 8) * 14;
        appendControl(d, int(UnifacUserRowControl(r)), Ctl::Edit, x, y, 56, 12, kEdit, "");
        appendControl(d, int(UnifacUserRowControl(r)) + 1, Ctl::Edit, x + 64, y, 56, 12, kEdit, "");
    }
    d.cx = 280;
    d.cy = 16 + 8 * 14 + 6;
    return d;
}

const ResourceModule& unifacResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_unifac");
        for (int p = 0; p < kUnifacPages; ++p)
            m.addDialog(unifacPageTemplate(p));
        return m;
    }();
    return module;
}

} // namespace

UnifacGroupPage::UnifacGroupPage(int page)
    : BasePage(UnifacGroupTemplates()[std::size_t(page)], 2, &unifacResources())
    , m_controls(unifacPageControls(page))
{
    m_texts.resize(m_controls.size());
}

UnifacGroupPage::~UnifacGroupPage() = default;

bool UnifacGroupPage::OnInitDialog()
{
    m_edits.clear();
    for (unsigned control : m_controls) {
        m_edits.push_back(std::make_unique<NkPosIntEdit>());
        m_edits.back()->SubclassDlgItem(control, this);
    }
    return BasePage::OnInitDialog();
}

void UnifacGroupPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        DDX_Text(dx, int(m_controls[i]), m_texts[i]);
}

int RunUnifacGroupSheet(EditorForm& form)
{
    BaseSheet sheet(form.caption(), form.accessMode());
    std::vector<std::unique_ptr<UnifacGroupPage>> pages;
    for (std::size_t p = 0; p < form.templates().size(); ++p) {
        auto page = std::make_unique<UnifacGroupPage>(int(p));
        for (std::size_t i = 0; i < page->controls().size(); ++i)
            if (const FormField* f = form.field(page->controls()[i]))
                page->m_texts[i] = f->text;
        page->SetAccessMode(form.accessMode());
        sheet.AddPage(page.get(), p < 8 ? "Groups " + std::to_string(p + 1) : "User Groups");
        pages.push_back(std::move(page));
    }
    if (sheet.DoModal() != 1)
        return 2;
    for (const auto& page : pages)
        for (std::size_t i = 0; i < page->controls().size(); ++i)
            if (FormField* f = form.field(page->controls()[i]))
                f->text = page->m_texts[i];
    return 1;
}

} // namespace vq4
