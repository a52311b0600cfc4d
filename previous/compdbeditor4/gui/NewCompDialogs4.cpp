// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The new component dialogs.
#include "previous/compdbeditor4/gui/NewCompDialogs4.h"

#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/NewComponent4.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>

#include <cstdlib>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kNewNameLength = 16;

QWidget* newCompOwner()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
}

void addRadioGroup(DialogTemplate& d,
                   int firstId,
                   int x,
                   int y,
                   const char* title,
                   std::initializer_list<const char*> captions)
{
    const int height = 14 + 14 * int(captions.size());
    appendControl(d, 65535, Ctl::GroupBox, x, y, 120, height, CsNone, title);
    int i = 0;
    for (const char* caption : captions) {
        appendControl(d, firstId + i, Ctl::Radio, x + 6, y + 12 + 14 * i, 108, 10,
                      CsTabStop | (i == 0 ? CsGroup : CsNone), caption);
        ++i;
    }
}

void addOkCancel(DialogTemplate& d)
{
    appendControl(d, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "OK");
    appendControl(d, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop, "Cancel");
}

const ResourceModule& newCompResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_newcomp");
        DialogTemplate method;
        method.id = 252;
        method.caption = "New Component";
        method.cx = 132;
        method.cy = 68;
        addRadioGroup(method, int(NewCompMethodControl), 6, 4, "Estimate from",
                      {"&UNIFAC groups", "&Boiling point and gravity"});
        addOkCancel(method);
        m.addDialog(method);

        m.addDialog(EditorEditsTemplate(255, "New Component Data",
                                        {{1296, "Name"},
                                         {1143, "Molecular weight"},
                                         {1148, "Normal boiling point"},
                                         {1156, "Specific gravity"},
                                         {1161, "API gravity"}},
                                        5, true));

        DialogTemplate pseudo = EditorEditsTemplate(254, "New Pseudo Component",
                                                    {{1296, "Name"},
                                                     {1148, "Normal boiling point"},
                                                     {1143, "Molecular weight"},
                                                     {1156, "Specific gravity"},
                                                     {1161, "API gravity"}},
                                                    5, false);
        const int top = pseudo.cy;
        addRadioGroup(pseudo, 1447, 6, top, "Molecular weight",
                      {"&Average", "&New API", "&Old API", "&Kesler-Lee"});
        addRadioGroup(pseudo, 1451, 132, top, "Critical properties",
                      {"&Cavett", "&Riazi-Daubert", "Kesler-&Lee"});
        pseudo.cx = 258;
        pseudo.cy = top + 70 + 22;
        addOkCancel(pseudo);
        m.addDialog(pseudo);
        return m;
    }();
    return module;
}

std::string newFieldText(const EditorForm& form, unsigned control)
{
    const FormField* f = form.field(control);
    return f ? f->text : std::string();
}

/// The exchange of a text: the boiling point, gravity and (where it must be given) molecular
/// weight checked through their edits, the name held to 16 characters. A pseudo-component's
/// molecular weight may be left empty for the correlations to estimate; the command checks one
/// that is given.
void exchangeNewText(DataExchange& dx, unsigned control, std::string& text, bool mwOptional)
{
    const bool checked = control == 1148 || control == 1156 || (control == 1143 && !mwOptional);
    ExchangeEditorText(dx, int(control), checked, text);
    if (control == 1296)
        DDV_MaxChars(dx, int(control), text, kNewNameLength);
}

/// The texts of a dialog from the form, and back after OK.
template <class Dialog>
void loadNewTexts(Dialog& d, const EditorForm& form)
{
    for (std::size_t k = 0; k < d.m_texts.size(); ++k)
        d.m_texts[k] = newFieldText(form, Dialog::controls()[k]);
}

template <class Dialog>
void storeNewTexts(const Dialog& d, EditorForm& form)
{
    for (std::size_t k = 0; k < d.m_texts.size(); ++k)
        if (FormField* f = form.field(Dialog::controls()[k]))
            f->text = d.m_texts[k];
}

std::unique_ptr<NkEdit> newCompEdit(unsigned control)
{
    switch (control) {
    case 1143:
        return std::make_unique<NkGTZeroFloatEdit>(EUI_NO_UNITS);
    case 1148:
        return std::make_unique<NkTemperatureEdit>();
    case 1156:
        return std::make_unique<NkPosFloatEdit>(EUI_NO_UNITS);
    default:
        return std::make_unique<NkFloatEdit>(EUI_NO_UNITS);
    }
}

int choiceText(const EditorForm& form, unsigned control)
{
    const std::string text = newFieldText(form, control);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

} // namespace

NewCompMethodDlg::NewCompMethodDlg()
    : BaseDlg(252, 2, newCompOwner(), &newCompResources())
{}

NewCompMethodDlg::~NewCompMethodDlg() = default;

void NewCompMethodDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Radio(dx, int(NewCompMethodControl), m_choice);
}

NewCompDataDlg::NewCompDataDlg()
    : BaseDlg(255, 2, newCompOwner(), &newCompResources())
{}

NewCompDataDlg::~NewCompDataDlg() = default;

const std::array<unsigned, 5>& NewCompDataDlg::controls()
{
    static const std::array<unsigned, 5> ids = {1296, 1143, 1148, 1156, 1161};
    return ids;
}

bool NewCompDataDlg::OnInitDialog()
{
    for (std::size_t k = 0; k < m_edits.size(); ++k) {
        m_edits[k] = newCompEdit(controls()[k + 1]);
        m_edits[k]->SubclassDlgItem(controls()[k + 1], this);
    }
    return BaseDlg::OnInitDialog();
}

void NewCompDataDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    for (std::size_t k = 0; k < m_texts.size(); ++k)
        exchangeNewText(dx, controls()[k], m_texts[k], false);
}

NewPseudoCompDlg::NewPseudoCompDlg()
    : BaseDlg(254, 2, newCompOwner(), &newCompResources())
{}

NewPseudoCompDlg::~NewPseudoCompDlg() = default;

const std::array<unsigned, 5>& NewPseudoCompDlg::controls()
{
    static const std::array<unsigned, 5> ids = {1296, 1148, 1143, 1156, 1161};
    return ids;
}

bool NewPseudoCompDlg::OnInitDialog()
{
    for (std::size_t k = 0; k < m_edits.size(); ++k) {
        m_edits[k] = newCompEdit(controls()[k + 1]);
        m_edits[k]->SubclassDlgItem(controls()[k + 1], this);
    }
    return BaseDlg::OnInitDialog();
}

void NewPseudoCompDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    for (std::size_t k = 0; k < m_texts.size(); ++k)
        exchangeNewText(dx, controls()[k], m_texts[k], true);
    DDX_Radio(dx, 1447, m_mwMethod);
    DDX_Radio(dx, 1451, m_criticalMethod);
}

int RunNewCompMethodDlg(EditorForm& form)
{
    NewCompMethodDlg dialog;
    dialog.m_choice = choiceText(form, NewCompMethodControl);
    if (dialog.DoModal() != 1)
        return 2;
    if (FormField* f = form.field(NewCompMethodControl))
        f->text = dialog.m_choice < 0 ? std::string() : std::to_string(dialog.m_choice);
    return 1;
}

int RunNewCompDataDlg(EditorForm& form)
{
    NewCompDataDlg dialog;
    loadNewTexts(dialog, form);
    if (dialog.DoModal() != 1)
        return 2;
    storeNewTexts(dialog, form);
    return 1;
}

int RunNewPseudoCompDlg(EditorForm& form)
{
    NewPseudoCompDlg dialog;
    loadNewTexts(dialog, form);
    dialog.m_mwMethod = choiceText(form, 1447);
    dialog.m_criticalMethod = choiceText(form, 1451);
    if (dialog.DoModal() != 1)
        return 2;
    storeNewTexts(dialog, form);
    // A group left without a button keeps the method it had.
    if (FormField* f = form.field(1447); f && dialog.m_mwMethod >= 0)
        f->text = std::to_string(dialog.m_mwMethod);
    if (FormField* f = form.field(1451); f && dialog.m_criticalMethod >= 0)
        f->text = std::to_string(dialog.m_criticalMethod);
    return 1;
}

} // namespace vq4
