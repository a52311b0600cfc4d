// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The class forms and their check list.
#include "previous/compdbeditor4/gui/ClassDialogs4.h"

#include "basekit/BaseStrings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/ClassBits.h"
#include "previous/compdbeditor4/ClassesFormulae4.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/Resources4.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QApplication>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned kClassClearButton = 1162;
constexpr unsigned kClassInvertButton = 1633;
constexpr unsigned kClassNote = 1163;
const char* const kClassPlacement = "ClassDlg";

const ResourceModule& classResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_classes");
        DialogTemplate d;
        d.id = 235;
        d.caption = "Classes";
        d.cx = 190;
        d.cy = 170;
        appendControl(d, int(ClassListControl), Ctl::ListBox, 6, 6, 120, 158,
                      CsBorder | CsTabStop | CsVScroll | CsNoSelection, "");
        appendControl(d, IdOK4, Ctl::DefButton, 134, 6, 50, 14, CsTabStop, "OK");
        appendControl(d, IdCancel4, Ctl::Button, 134, 24, 50, 14, CsTabStop, "Cancel");
        appendControl(d, int(kClassClearButton), Ctl::Button, 134, 50, 50, 14, CsTabStop,
                      "C&lear All");
        appendControl(d, int(kClassInvertButton), Ctl::Button, 134, 68, 50, 14, CsTabStop,
                      "&Invert");
        appendControl(d, int(kClassNote), Ctl::Static, 134, 90, 50, 40, CsNone,
                      "Checked classes are offered");
        m.addDialog(d);
        return m;
    }();
    return module;
}

/// The names in index order, checked where the class's bit is set.
void fillClassChecks(CCheckListBox& list, const unsigned char* bits, bool editable)
{
    list.clear();
    for (int i = 0; i < GetClassNamesCount(); ++i) {
        const int row = list.AddString(GetClassNameA(i));
        list.SetCheck(row, (bits[i / 8] >> (i % 8)) & 1);
        if (!editable)
            list.item(row)->setFlags(list.item(row)->flags() & ~Qt::ItemIsUserCheckable);
    }
}

/// OK: each entry's bit cleared and set again when checked; bits beyond the list kept.
void storeClassChecks(const CCheckListBox& list, unsigned char* bits)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const unsigned char mask = static_cast<unsigned char>(1u << (i % 8));
        bits[i / 8] = static_cast<unsigned char>(bits[i / 8] & ~mask);
        if (list.GetCheck(i))
            bits[i / 8] = static_cast<unsigned char>(bits[i / 8] | mask);
    }
}

/// The commands both forms share; true when handled.
bool classCommand(int id, CCheckListBox& list)
{
    if (id == int(kClassClearButton)) {
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetCheck(i, false);
        return true;
    }
    if (id == int(kClassInvertButton)) {
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetCheck(i, !list.GetCheck(i));
        return true;
    }
    return false;
}

/// The clear and invert buttons only where the checks may change.
void enableClassButtons(ResourceDialog& d, bool editable)
{
    for (unsigned id : {kClassClearButton, kClassInvertButton})
        if (QWidget* w = d.item(int(id)))
            w->setEnabled(editable);
}

} // namespace

CCheckListBox::CCheckListBox() = default;
CCheckListBox::~CCheckListBox() = default;

bool CCheckListBox::SubclassDlgItem(unsigned id, ResourceDialog* parent)
{
    return parent && parent->replaceItem(int(id), this);
}

int CCheckListBox::AddString(const std::string& text)
{
    auto* entry = new QListWidgetItem(QString::fromStdString(text), this);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    return count() - 1;
}

void CCheckListBox::SetCheck(int index, bool checked)
{
    if (QListWidgetItem* entry = item(index))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CCheckListBox::GetCheck(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

DBClassDlg::DBClassDlg(unsigned captionId, unsigned char* classBits)
    : BaseDlg(235,
              2,
              QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
              &classResources())
    , m_captionId(captionId)
    , m_bits(classBits)
{}

DBClassDlg::~DBClassDlg() = default;

bool DBClassDlg::OnInitDialog()
{
    m_list.SubclassDlgItem(ClassListControl, this);
    const bool done = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::baseString(m_captionId)));
    fillClassChecks(m_list, m_bits, true);
    enableClassButtons(*this, true);
    CWindowPlacement().Restore(kClassPlacement, this);
    return done;
}

void DBClassDlg::OnCommand(int id)
{
    if (classCommand(id, m_list))
        return;
    if (id == IdOK4)
        storeClassChecks(m_list, m_bits);
    BaseDlg::OnCommand(id);
}

CompClassDlg::CompClassDlg(unsigned compID,
                           const std::string& compName,
                           unsigned char* classBits,
                           unsigned accessMode)
    : PPDataDlg(compID, compName, 235, accessMode, &classResources())
    , m_bits(classBits)
{}

CompClassDlg::~CompClassDlg() = default;

bool CompClassDlg::OnInitDialog()
{
    m_list.SubclassDlgItem(ClassListControl, this);
    const bool done = PPDataDlg::OnInitDialog();
    const bool editable = (GetAccessMode() & 2u) != 0;
    fillClassChecks(m_list, m_bits, editable);
    enableClassButtons(*this, editable);
    if (QWidget* invert = item(int(kClassInvertButton)))
        invert->hide();
    if (QWidget* note = item(int(kClassNote)))
        note->setVisible(false);
    CWindowPlacement().Restore(kClassPlacement, this);
    return done;
}

void CompClassDlg::OnCommand(int id)
{
    if (classCommand(id, m_list))
        return;
    if (id == IdOK4)
        storeClassChecks(m_list, m_bits);
    PPDataDlg::OnCommand(id);
}

int RunClassDialog(EditorForm& form)
{
    unsigned char bits[4] = {};
    for (int i = 0; i < 32; ++i)
        if (const FormField* f = form.field(ClassListControl + unsigned(i)); f && f->text == "1")
            bits[i / 8] = static_cast<unsigned char>(bits[i / 8] | (1u << (i % 8)));
    int result = 2;
    if (form.subjectId() != 0) {
        CompClassDlg dialog(form.subjectId(), form.subjectName(), bits, form.accessMode());
        result = dialog.DoModal();
        CWindowPlacement().Save(kClassPlacement, &dialog);
    } else {
        DBClassDlg dialog(43006, bits);
        result = dialog.DoModal();
        CWindowPlacement().Save(kClassPlacement, &dialog);
    }
    if (result != 1)
        return 2;
    for (int i = 0; i < 32; ++i)
        if (FormField* f = form.field(ClassListControl + unsigned(i)))
            f->text = (bits[i / 8] >> (i % 8)) & 1 ? "1" : "";
    return 1;
}

} // namespace vq4
