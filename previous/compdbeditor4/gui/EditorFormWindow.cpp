// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor's form window.
#include "previous/compdbeditor4/gui/EditorFormWindow.h"

#include "basekit/NkObArray.h"
#include "basekit/Nks.h"
#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/UnifacGroups4.h"
#include "previous/compdbeditor4/gui/BIPDlg4.h"
#include "previous/compdbeditor4/gui/ClassDialogs4.h"
#include "previous/compdbeditor4/gui/ConstantsSheet4.h"
#include "previous/compdbeditor4/gui/DataDialogs4.h"
#include "previous/compdbeditor4/gui/DatabaseAccessDlg4.h"
#include "previous/compdbeditor4/gui/DipprSheet4.h"
#include "previous/compdbeditor4/gui/FormulaDlg4.h"
#include "previous/compdbeditor4/gui/NewCompDialogs4.h"
#include "previous/compdbeditor4/gui/TPXYDlg4.h"
#include "previous/compdbeditor4/gui/UnifacGroupDialogs4.h"
#include "previous/compdbeditor4/gui/UnifacGroupSheet4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kFormRowsPerColumn = 16;
constexpr int kFormRow = 14;
constexpr int kFormColumn = 220;

/// The label of a field: its control's string, else its number.
std::string formFieldLabel(unsigned control)
{
    const std::string text = loadString(control);
    return text.empty() ? "Field " + std::to_string(control) : text;
}

/// The template of one page of the form (or of the whole form): a label and an edit per field
/// in columns of 16 rows; with buttons for a dialog of its own.
DialogTemplate formTemplate(const EditorForm& form, unsigned id, int page, bool buttons)
{
    DialogTemplate d;
    d.id = id;
    // A caption of two lines is a title and a prompt (the name forms).
    const std::string& caption = form.caption();
    const std::size_t nl = caption.find('\n');
    d.caption = caption.substr(0, nl);
    auto& c = d.controls;
    int top = 6;
    if (nl != std::string::npos) {
        appendControl(c, 65535, Ctl::Static, 6, top, 210, 8, CsNone, caption.substr(nl + 1));
        top += 14;
    }
    int row = 0;
    for (const FormField& f : form.fields()) {
        if (f.page != page)
            continue;
        const int x = 6 + (row / kFormRowsPerColumn) * kFormColumn;
        const int y = top + (row % kFormRowsPerColumn) * kFormRow;
        appendControl(c, 65535, Ctl::Static, x, y + 2, 120, 8, CsNone, formFieldLabel(f.control));
        appendControl(c, int(f.control), Ctl::Edit, x + 124, y, 86, 12,
                      CsBorder | CsTabStop | CsAutoHScroll, "");
        ++row;
    }
    const int columns = row == 0 ? 1 : (row - 1) / kFormRowsPerColumn + 1;
    const int rows = row < kFormRowsPerColumn ? row : kFormRowsPerColumn;
    d.cx = 6 + columns * kFormColumn;
    d.cy = top + 6 + rows * kFormRow + (buttons ? 22 : 0);
    if (buttons) {
        appendControl(c, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "OK");
        appendControl(c, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop, "Cancel");
    }
    return d;
}

/// The fields of one page exchanged as the texts they are.
void exchangeFormPage(DataExchange& dx, EditorForm& form, int page)
{
    for (const FormField& f : form.fields())
        if (f.page == page)
            DDX_Text(dx, int(f.control), form.field(f.control)->text);
}

class EditorFormDialogWindow : public BaseDlg
{
public:
    EditorFormDialogWindow(EditorForm& form, const ResourceModule* templates)
        : BaseDlg(form.templates().empty() ? 0u : form.templates().front(),
                  form.accessMode(),
                  nullptr,
                  templates)
        , m_form(form)
    {}

protected:
    void DoDataExchange(DataExchange& dx) override
    {
        BaseDlg::DoDataExchange(dx);
        exchangeFormPage(dx, m_form, 0);
    }

private:
    EditorForm& m_form;
};

class EditorFormPageWindow : public BasePage
{
public:
    EditorFormPageWindow(EditorForm& form, int page, const ResourceModule* templates)
        : BasePage(form.templates()[std::size_t(page)], form.accessMode(), templates)
        , m_form(form)
        , m_page(page)
    {}

protected:
    void DoDataExchange(DataExchange& dx) override
    {
        BasePage::DoDataExchange(dx);
        exchangeFormPage(dx, m_form, m_page);
    }

private:
    EditorForm& m_form;
    int m_page;
};

} // namespace

int RunEditorFormWindow(EditorForm& form)
{
    const std::vector<unsigned>& templates = form.templates();
    // The forms with dialogs of their own.
    if (templates == std::vector<unsigned> {233, 243, 302, 270})
        return RunPPConstantsSheet(form);
    if (templates == std::vector<unsigned> {234})
        return RunMinDataDlg(form);
    if (templates == std::vector<unsigned> {236, 237, 238, 239, 240})
        return RunDipprDataSheet(form);
    if (templates == std::vector<unsigned> {235})
        return RunClassDialog(form);
    if (templates == std::vector<unsigned> {245})
        return RunFormulaDialog(form);
    if (templates == std::vector<unsigned> {241})
        return RunElecDataDlg(form);
    if (templates == std::vector<unsigned> {244})
        return RunOtherTDepDataDlg(form);
    if (templates == std::vector<unsigned> {246})
        return RunSynonymsDlg(form);
    if (templates == std::vector<unsigned> {251})
        return RunDatabaseAccessDlg(form);
    if (templates == std::vector<unsigned> {252})
        return RunNewCompMethodDlg(form);
    if (templates == std::vector<unsigned> {254})
        return RunNewPseudoCompDlg(form);
    if (templates == std::vector<unsigned> {255})
        return RunNewCompDataDlg(form);
    if (templates == std::vector<unsigned> {250})
        return RunBIPDlg(form);
    if (templates == std::vector<unsigned> {301})
        return RunTPXYDlg(form);
    if (templates == std::vector<unsigned> {248})
        return RunUnifacSubGroupDlg(form);
    if (templates == std::vector<unsigned> {249})
        return RunUnifacMainGroupDlg(form);
    if (!templates.empty() && templates.front() == UnifacGroupTemplates().front())
        return RunUnifacGroupSheet(form);
    ResourceModule module("compdbeditor4_gui_form");
    if (templates.size() <= 1) {
        module.addDialog(formTemplate(form, templates.empty() ? 0u : templates.front(), 0, true));
        EditorFormDialogWindow dialog(form, &module);
        return dialog.DoModal() == 1 ? 1 : 2;
    }
    for (std::size_t i = 0; i < templates.size(); ++i)
        module.addDialog(formTemplate(form, templates[i], int(i), false));
    BaseSheet sheet(form.caption(), form.accessMode());
    std::vector<std::unique_ptr<EditorFormPageWindow>> pages;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        pages.push_back(std::make_unique<EditorFormPageWindow>(form, int(i), &module));
        sheet.AddPage(pages.back().get(), "Page " + std::to_string(i + 1));
    }
    return sheet.DoModal() == 1 ? 1 : 2;
}

void InstallEditorFormWindow()
{
    EditorFormRunner() = [](EditorForm& form) { return RunEditorFormWindow(form); };
    InstallTPXYFileChooser();
    // Components are picked in the component selection dialog, entries of a list in the
    // selection-list dialog.
    EditorComponentPicker() = [](unsigned titleId, int filter, unsigned excluded, unsigned& id) {
        SelectCompDlg dialog(titleId, unsigned(filter), excluded);
        if (dialog.DoModal() != 1)
            return 0;
        id = dialog.GetChosenID();
        return id ? 1 : 0;
    };
    EditorItemPicker() = [](const std::vector<std::string>& texts, unsigned titleId, int initial,
                            int& chosen) {
        NkObArray items;
        for (const std::string& t : texts)
            items.Add(new Nks(0, t));
        SelItemDlg dialog(&items, titleId, 0, initial);
        const int result = dialog.DoModal();
        chosen = dialog.m_selection;
        return result == 1 ? 1 : 2;
    };
}

} // namespace vq4
