// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list editor and the job list popups.
#include "previous/complist4/gui/CompListDlgs4.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkFile.h"
#include "compdb/ClassBits.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/complist4/JobLists4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>
#include <cctype>

namespace vq4 {

namespace {

// Runs the component list editor and the two popups that open it on a job's component and
// electrolyte lists. Each popup works on a copy of the job's array: EditCompListDlg changes that
// copy directly, and the popup writes it back and stores it only after the dialog is confirmed.
// ClassScope narrows the global class selection while a dialog is up and puts it back afterwards.
// When the job's component list is empty, PopupCompList can first import another job's file, and
// that import is stored even if the edit is cancelled.
QString lineOf(const NkPAccessRec& r)
{
    std::string text;
    r.GetString(text, "");
    return QString::fromStdString(text);
}

} // namespace

// Keeps a reference, so the list must outlive the dialog. Edits go straight into it and cancelling
// does not undo them, which is why the popups pass a copy.
EditCompListDlg::EditCompListDlg(NkDataArray& list,
                                 unsigned titleID,
                                 unsigned listMode,
                                 unsigned excludedID)
    : CompSearchDlg(IDD, titleID, listMode, excludedID, "EdCLDlg")
    , m_edited(list)
{}

QListWidget* EditCompListDlg::currentList() const
{
    return itemAs<QListWidget>(1123);
}

// The event filter lets OnVKeyToItem see a key before the list box does. The closing
// OnListSelection call gives the add button its right state before the first selection change.
bool EditCompListDlg::OnInitDialog()
{
    const bool result = CompSearchDlg::OnInitDialog();
    InitCompListBox();
    if (QListWidget* box = currentList())
        box->installEventFilter(this);
    OnListSelection();
    return result;
}

void EditCompListDlg::OnListSelection()
{
    // Adding takes the selected database row.
    if (QWidget* add = item(2076))
        add->setEnabled(m_list->GetSelectedItem(-1) >= 0);
}

void EditCompListDlg::OnListDoubleClick()
{
    AddComponent();
}

// Row i of the box stands for entry i of m_edited. AddComponent and DeleteComponent rely on this
// and change both at the same index.
void EditCompListDlg::InitCompListBox()
{
    QListWidget* box = currentList();
    if (!box)
        return;
    box->clear();
    for (int i = 0; i < m_edited.GetSize(); ++i)
        box->addItem(lineOf(*static_cast<const NkPAccessRec*>(m_edited.GetAt(i))));
}

void EditCompListDlg::AddComponent()
{
    // An ID of 0 means that no database row is selected; the focus just returns to the search
    // field.
    const unsigned id = m_list->GetSelectedCompID();
    if (id == 0) {
        m_edit->setFocus();
        return;
    }
    // An ID may occur only once in the list, so a duplicate is refused with a message before
    // anything is changed.
    for (int i = 0; i < m_edited.GetSize(); ++i)
        if (m_edited.GetAt(i)->GetDataID() == id) {
            PrintfMsgBox(43097, id);
            m_edit->setFocus();
            return;
        }
    const PPDataBase* db = GetCOMPDB();
    const NkPAccessRec* access = db ? db->GetPPAccessRec(id) : nullptr;
    // An index entry without an access record cannot be added to a list of access records.
    if (!access) {
        m_edit->setFocus();
        return;
    }
    QListWidget* box = currentList();
    const int selected = box ? box->currentRow() : -1;
    // In Qt a row can be current without being selected. Insert mode needs both; otherwise the
    // component is appended.
    const bool insert = box && selected >= 0 && box->item(selected)->isSelected();
    // The list receives its own clone, so it does not share the record looked up in the database.
    auto* copy = static_cast<NkPAccessRec*>(access->Clone());
    if (!insert) {
        m_edited.Add(copy);
        if (box) {
            box->addItem(lineOf(*copy));
            MakeVisible(box, box->count() - 1);
        }
    } else {
        m_edited.InsertAt(selected, copy);
        box->insertItem(selected, lineOf(*copy));
        // The marked entry has moved down by one, so the mark follows it and several additions
        // keep their order. With row 2 marked, the new entry becomes row 2 and the mark goes to
        // row 3; the next addition lands at 3, right behind the first.
        box->setCurrentRow(selected + 1);
    }
    SetModified();
    m_edit->setFocus();
}

void EditCompListDlg::DeleteComponent(int index)
{
    if (index < 0 || index >= m_edited.GetSize())
        return;
    m_edited.DeleteAt(index);
    QListWidget* box = currentList();
    if (box) {
        delete box->takeItem(index);
        // The entry that moved up gets the mark, or the new last one: deleting row 6 of 7 leaves 6
        // rows, and min(6, 5) marks row 5.
        if (box->count() > 0)
            box->setCurrentRow(std::min(index, box->count() - 1));
        else
            box->clearSelection();
    }
    SetModified();
}

int EditCompListDlg::OnVKeyToItem(int key)
{
    if (key == Qt::Key_Insert || key == Qt::Key_I) {
        OnCommand(1132);
        return -2;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_D) {
        OnCommand(1133);
        return -2;
    }
    if (key == Qt::Key_A || key == Qt::Key_Plus) {
        OnCommand(1131);
        return -2;
    }
    return -1;
}

bool EditCompListDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == currentList() && e->type() == QEvent::KeyPress &&
        OnVKeyToItem(static_cast<QKeyEvent*>(e)->key()) == -2)
        return true;
    return CompSearchDlg::eventFilter(watched, e);
}

// Return adds a component only from the search field or the database list. In the search field the
// text is then selected, so that the next entry typed replaces it.
void EditCompListDlg::OnReturn()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_edit) {
        AddComponent();
        m_edit->selectAll();
        return;
    }
    if (focus == m_list || (focus && m_list->isAncestorOf(focus)))
        AddComponent();
}

void EditCompListDlg::OnCommand(int id)
{
    QListWidget* box = currentList();
    switch (id) {
    case 995:
        OnReturn();
        return;
    case 1131:
        // Append mode is simply the absence of a marked row, which AddComponent tests; there is no
        // separate mode flag.
        if (box) {
            box->clearSelection();
            box->setCurrentRow(-1);
        }
        m_edit->setFocus();
        return;
    case 1132:
        // Insert mode needs a marked row, so the first is taken if none is selected. An empty list
        // has none to mark and stays in append mode.
        if (box && (box->currentRow() < 0 || !box->currentItem()->isSelected()) && box->count())
            box->setCurrentRow(0);
        m_edit->setFocus();
        return;
    case 1133:
        if (box && box->currentRow() >= 0 && box->currentItem()->isSelected())
            DeleteComponent(box->currentRow());
        // The focus stays in the list while entries remain, so the delete key can be pressed
        // repeatedly.
        if (box && box->count() > 0)
            box->setFocus();
        else
            m_edit->setFocus();
        return;
    case 2076:
        AddComponent();
        return;
    default:
        break;
    }
    CompSearchDlg::OnCommand(id);
}

// ---- popups ----

namespace {

// Compares IDs position by position, so order counts: 2, 62 differs from 62, 2. Other differences
// between two records with the same ID go unnoticed.
bool differs(const NkDataArray& a, const NkDataArray& b)
{
    if (a.GetSize() != b.GetSize())
        return true;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i)->GetDataID() != b.GetAt(i)->GetDataID())
            return true;
    return false;
}

/// The class selection for the length of a popup.
struct ClassScope
{
    unsigned char saved[4] = {0, 0, 0, 0};
    explicit ClassScope(const unsigned char* working)
    {
        // The old selection must be read before it is overwritten, because the destructor restores
        // it from here.
        GetClassBits(saved, 4);
        SetClassBits(working, 4);
    }
    ~ClassScope() { SetClassBits(saved, 4); }
};

bool engineLoaded()
{
    const auto& hooks = GetCompListEngineHooks();
    // The hook is tested first because calling an empty std::function throws.
    return hooks.isLoaded && hooks.isLoaded();
}

/// Asks for another job's list until one that exists is chosen; empty when cancelled.
std::string chooseListFile()
{
    for (;;) {
        NkFileDialog dialog("", 43371, true, " Component Lists |*.CA| Tavrino III Lists |*.CL||",
                            nullptr, 6, nullptr);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        std::string path = dialog.selectedFiles().front().toStdString();
        // Only the file name gets the default extension and capitals: the folders of a Linux
        // path are named in the case they have.
        const std::size_t slash = path.find_last_of('/');
        const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
        // The search starts behind the last slash, so a dot in a folder name does not pass for an
        // extension.
        if (path.find('.', at) == std::string::npos)
            path += GetCompArrayExt();
        std::string upper = path;
        std::transform(upper.begin() + std::ptrdiff_t(at), upper.end(),
                       upper.begin() + std::ptrdiff_t(at),
                       [](unsigned char c) { return char(std::toupper(c)); });
        // The capitalised name is preferred; the name as chosen is tried only if that one does not
        // exist.
        if (NkFile::Exists(upper))
            return upper;
        if (NkFile::Exists(path))
            return path;
        PrintfMsgBox(43043, upper.c_str());
    }
}

} // namespace

void PopupCompList(QObject* notify)
{
    // A modal dialog runs its own event loop, so the command can arrive again while the popup is
    // up. The flag turns that second call into a beep.
    static bool open = false;
    if (open) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    open = true;
    bool changed = false;
    NkCompArray* job = GetCompArray();
    const bool wasEmpty = !job || job->GetSize() == 0;
    if (wasEmpty && BeepMsgBox(43370u, tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 0) ==
                        tav::IdYes) {
        const std::string chosen = chooseListFile();
        if (!chosen.empty() && ImportJobCompList(chosen))
            changed = true;
        // The import reloads the job's lists, so the pointer fetched before it may be null or out
        // of date.
        job = GetCompArray();
    }
    {
        NkCompArray copy;
        if (job)
            copy = *job;
        const bool ok = EditComponentClassesList(copy, 42926) == 1;
        // Compared before the ionic components are moved, so confirming an unchanged list neither
        // reorders nor stores it.
        if (ok && job && differs(copy, *job))
            changed = true;
        if (changed && job) {
            // A list imported before a cancelled edit is stored as imported.
            if (ok) {
                MoveIonicComponentsLast(copy);
                *job = copy;
            } else {
                MoveIonicComponentsLast(*job);
            }
            job->Store();
            LoadPPData();
            // wasEmpty was taken before the import, so a list that was just imported still counts
            // as having been empty.
            if (engineLoaded() && GetCompListEngineHooks().updateComponents)
                GetCompListEngineHooks().updateComponents(wasEmpty ? 1 : 0);
            if (notify)
                PostMessage4(notify, WM_COMPLISTCHANGED, 0, 0);
        }
    }
    open = false;
}

int EditComponentClassesList(NkDataArray& list, unsigned titleID)
{
    unsigned char working[4] = {0, 0, 0, 0};
    GetClassBits(working, 4);
    working[1] &= static_cast<unsigned char>(~0x20u);
    // If electrolytes were the only class selected, clearing bit 0x20 leaves nothing: 0, 0x20, 0,
    // 0 becomes all zero. Every class is then switched on and the bit cleared again, giving FF DF
    // FF FF.
    if (!working[0] && !working[1] && !working[2] && !working[3]) {
        working[0] = working[1] = working[2] = working[3] = 0xFF;
        working[1] &= static_cast<unsigned char>(~0x20u);
    }
    // Declared before the dialog, so it is destroyed after it and the narrowed classes hold for
    // the dialog's whole life.
    ClassScope scope(working);
    EditCompListDlg dialog(list, titleID, 0, 0);
    return dialog.DoModal();
}

void PopupElecList()
{
    static bool open = false;
    if (open) {
        NkBeep(tav::MbIconWarning);
        return;
    }
    open = true;
    if (engineLoaded() && GetCompListEngineHooks().searchSpecies)
        GetCompListEngineHooks().searchSpecies();
    // Class 13 is bit 5 of byte 1 (13 = 8 + 5), hence 0x20 in the second byte.
    const unsigned char electrolytes[4] = {0, 0x20, 0, 0};
    {
        ClassScope scope(electrolytes);
        NkCompArray* job = GetElecArray();
        NkCompArray copy;
        if (job)
            copy = *job;
        EditCompListDlg dialog(copy, 43045, 0, 0);
        // Unlike PopupCompList, this stores on every confirmation without comparing the lists.
        if (dialog.DoModal() == 1 && job) {
            *job = copy;
            job->Store();
            if (engineLoaded() && GetCompListEngineHooks().updateElectrolytes)
                GetCompListEngineHooks().updateElectrolytes();
        }
    }
    open = false;
}

} // namespace vq4
