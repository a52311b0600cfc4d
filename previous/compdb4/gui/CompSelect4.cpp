// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component list control, search edit, selection dialog and neutral-file export.
#include "previous/compdb4/gui/CompSelect4.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/compdb4/CompLists4.h"
#include "previous/compdb4/NeutralExport4.h"
#include "previous/compdb4/PropertyUnits4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vq4 {

// ---- CompDataListCtrl ----

CompDataListCtrl::CompDataListCtrl(unsigned listMode, unsigned excludedID)
    : m_listMode(listMode)
    , m_excludedID(excludedID)
{
    // The rows are the cached lists' items: they are not released with the rows.
    SetAutoDelete(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A header click chooses the order instead of sorting the rows.
    QObject::disconnect(header(), &QHeaderView::sectionClicked, this, nullptr);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ChangeSelectBy(column); });
}

CompDataListCtrl::~CompDataListCtrl()
{
    CSortListCtrl::OnDestroy();
}

void CompDataListCtrl::OnDestroy()
{
    SetCompSelectBy(m_selectBy < 0 ? 0 : m_selectBy);
}

NkDataArray* CompDataListCtrl::current() const
{
    return m_selectBy >= 0 && m_selectBy <= 2 ? m_lists[m_selectBy].get() : nullptr;
}

void CompDataListCtrl::ChangeSelectBy(int selectBy)
{
    if (selectBy != m_selectBy && selectBy >= 0 && selectBy <= 2) {
        m_selectBy = selectBy;
        std::unique_ptr<NkDataArray>& list = m_lists[selectBy];
        if (!list) {
            static const NkDataArray empty;
            const PPDataBase* db = GetCOMPDB();
            if (db)
                list.reset(selectBy == 0 ? LoadComponentIDs(*db, GetSysYes(GetIncludeFormulaeKey()),
                                                            m_listMode, m_excludedID)
                           : selectBy == 1 ? LoadFormulae(*db, m_listMode, m_excludedID)
                                           : LoadSynonyms(*db, m_listMode, m_excludedID));
            else
                list = std::make_unique<NkDataArray>();
        }
        setUpdatesEnabled(false);
        DeleteAllItems();
        for (int i = 0; i < list->GetSize(); ++i)
            if (InsertItem(list->GetAt(i), -1) < 0)
                break;
        setUpdatesEnabled(true);
        viewport()->update();
    }
    if (m_owner)
        m_owner->OnSearchMessage(WM_CHANGESELECTBY, m_selectBy);
}

int CompDataListCtrl::Compare(void*, void*, int)
{
    return 0;
}

void CompDataListCtrl::GetItemText(QString& text, const void* item, int column) const
{
    const auto* obj = static_cast<const CompDataObj*>(item);
    switch (column) {
    case 0:
        text = QString::number(obj->GetDataID());
        break;
    case 1:
        text = QString::fromStdString(obj->m_text);
        break;
    default:
        text = QString::fromStdString(obj->m_name);
        break;
    }
}

QString CompDataListCtrl::GetRowText(void* item, int column)
{
    QString text;
    GetItemText(text, item, column);
    return text;
}

void CompDataListCtrl::OnDeleteItem(void*)
{}

void CompDataListCtrl::select(int row)
{
    selectionModel()->clearSelection();
    SelectItem(row);
    if (row >= 0 && row < GetItemCount())
        scrollTo(model()->index(row, 0));
}

void CompDataListCtrl::SearchFor(const std::string& text)
{
    const int selected = GetSelectedItem(-1);
    int start = selected < 0 ? 0 : selected;
    const int last = GetItemCount() - 1;
    if (last < 0)
        return;
    if (!text.empty()) {
        const unsigned id = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
        const CompDataObj key(std::isdigit(static_cast<unsigned char>(text[0])) ? id : 0, text,
                              text);
        CompDataObj::SortBy(m_selectBy);
        auto row = [this](int i) { return static_cast<const CompDataObj*>(GetItemData(i)); };
        if (start >= 1 && key.Compare(row(start - 1)) < 0)
            start = 0;
        while (start <= last && key.Compare(row(start)) > 0)
            ++start;
        start = std::min(start, last);
    }
    if (start != selected)
        select(start);
}

void CompDataListCtrl::MoveSelection(unsigned key, unsigned repeat)
{
    const int selected = GetSelectedItem(-1);
    int position = selected < 0 ? 0 : selected;
    const int last = GetItemCount() - 1;
    const int rowHeight = std::max(1, sizeHintForRow(0));
    const int page = std::max(1, viewport()->height() / rowHeight);
    switch (key) {
    case Qt::Key_PageUp:
        position = position + 1 - page;
        break;
    case Qt::Key_PageDown:
        position = position + page - 1;
        break;
    case Qt::Key_End:
        position = last;
        break;
    case Qt::Key_Home:
        position = 0;
        break;
    case Qt::Key_Up:
        position -= static_cast<int>(repeat);
        break;
    case Qt::Key_Down:
        position += static_cast<int>(repeat);
        break;
    default:
        break;
    }
    position = std::min(std::max(position, 0), last);
    if (position != selected && position >= 0)
        select(position);
    setFocus();
}

unsigned CompDataListCtrl::GetSelectedCompID() const
{
    const int row = GetSelectedItem(-1);
    return row < 0 ? 0 : static_cast<const CompDataObj*>(GetItemData(row))->GetDataID();
}

// ---- CompSearchEdit ----

CompSearchEdit::CompSearchEdit(const NkAtomicTable* atoms)
    : NkFormulaEdit(atoms)
{}

bool CompSearchEdit::CharIsOK(unsigned ch)
{
    switch (m_selectBy) {
    case 0:
        return IsCharDigit(ch) != 0;
    case 1:
        return ch < 128 && std::isalnum(static_cast<int>(ch));
    case 2:
        return true;
    default:
        return false;
    }
}

void CompSearchEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_owner && (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                    key == Qt::Key_Home || key == Qt::Key_Up || key == Qt::Key_Down)) {
        m_owner->OnKeyDown(static_cast<unsigned>(key),
                           static_cast<unsigned>(event->isAutoRepeat() ? 2 : 1));
        return;
    }
    if (m_selectBy == 1 && m_owner && !event->text().isEmpty()) {
        const QString before = text();
        m_owner->OnSearchMessage(WM_DEACTIVATESEARCH, 0);
        NkFormulaEdit::keyPressEvent(event);
        m_owner->OnSearchMessage(WM_ACTIVATESEARCH, 0);
        if (text() != before)
            m_owner->OnSearchMessage(WM_PERFORMSEARCH, 0);
        return;
    }
    ::vq4::NkEdit::keyPressEvent(event);
}

void InitCOMPDBListCtrl(CompDataListCtrl& list)
{
    list.InsertColumn(0, QString::fromStdString(tav::res::loadString(43790)), 64);
    list.InsertColumn(1, QString::fromStdString(tav::res::loadString(43791)), 110);
    list.InsertColumn(2, QString::fromStdString(tav::res::loadString(43792)), 180);
    list.ChangeSelectBy(GetCompSelectBy());
}

// ---- CompSearchDlg ----

CompSearchDlg::CompSearchDlg(unsigned templateID,
                             unsigned titleID,
                             unsigned listMode,
                             unsigned excludedID,
                             const char* placementName)
    : BaseDlg(templateID, 2)
    , m_edit(new CompSearchEdit(&m_atoms))
    , m_list(new CompDataListCtrl(listMode, excludedID))
    , m_titleID(titleID)
    , m_placementName(placementName)
{
    m_edit->SetOwner(this);
    m_list->SetOwner(this);
}

CompSearchDlg::~CompSearchDlg()
{
    if (!m_edit->parent())
        delete m_edit;
    if (!m_list->parent())
        delete m_list;
}

bool CompSearchDlg::OnInitDialog()
{
    replaceItem(1125, m_list);
    replaceItem(1127, m_edit);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnListDoubleClick(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnListSelection(); });
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleID)));
    InitCOMPDBListCtrl(*m_list);
    AllowOnUpdateCommands(true);
    CWindowPlacement().Restore(m_placementName, this);
    m_edit->setFocus();
    return false;
}

void CompSearchDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Radio(dx, 1128, m_selectBy);
    tav::res::DDX_Text(dx, 1127, m_searchText);
    tav::res::DDX_Text(dx, 2087, m_promptText);
}

void CompSearchDlg::ChangeSelectBy(int selectBy)
{
    if (selectBy != m_selectBy) {
        m_selectBy = selectBy;
        m_searchText.clear();
        m_promptText = tav::res::loadString(selectBy == 0   ? 43794u
                                            : selectBy == 1 ? 43795u
                                                            : 43796u);
        tav::res::DataExchange dx(*this, false);
        DoDataExchange(dx);
        m_edit->SetSelectBy(selectBy);
    }
    m_edit->setFocus();
}

void CompSearchDlg::search()
{
    m_list->SearchFor(m_edit->text().toStdString());
}

void CompSearchDlg::OnSearchMessage(unsigned message, long wParam)
{
    switch (message) {
    case WM_CHANGESELECTBY:
        // Posted: it arrives after the list's handler has returned.
        PostMessage4(this, WM_CHANGESELECTBY, wParam, 0);
        break;
    case WM_DEACTIVATESEARCH:
        m_searchActive = 0;
        break;
    case WM_ACTIVATESEARCH:
        m_searchActive = 1;
        break;
    case WM_PERFORMSEARCH:
        search();
        break;
    default:
        break;
    }
}

bool CompSearchDlg::event(QEvent* e)
{
    if (e->type() == PostedMessage::eventType()) {
        const auto* m = static_cast<PostedMessage*>(e);
        if (m->m_message == WM_CHANGESELECTBY)
            ChangeSelectBy(static_cast<int>(m->m_wParam));
        return true;
    }
    return BaseDlg::event(e);
}

void CompSearchDlg::OnNotify(int id, tav::res::Notify code)
{
    if (id == 1127 && code == tav::res::Notify::Change) {
        if (m_searchActive)
            search();
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void CompSearchDlg::OnKeyDown(unsigned key, unsigned repeat)
{
    m_list->MoveSelection(key, repeat);
}

void CompSearchDlg::OnCommand(int id)
{
    if (id >= 1128 && id <= 1130) {
        m_list->ChangeSelectBy(id - 1128);
        return;
    }
    BaseDlg::OnCommand(id);
}

void CompSearchDlg::OnDestroy()
{
    CWindowPlacement().Save(m_placementName, this);
    m_list->OnDestroy();
    BaseDlg::OnDestroy();
}

// ---- SelectCompDlg ----

SelectCompDlg::SelectCompDlg(unsigned titleID, unsigned listMode, unsigned excludedID)
    : CompSearchDlg(IDD, titleID, listMode, excludedID, "SelCompDlg")
{}

int SelectCompDlg::DoModal()
{
    const int result = BaseDlg::DoModal();
    return result == 1 && m_chosenID != 0 ? 1 : 2;
}

void SelectCompDlg::OnListDoubleClick()
{
    OnDblclkCCOMPDBListCtrl();
}

void SelectCompDlg::OnDblclkCCOMPDBListCtrl()
{
    const unsigned id = m_list->GetSelectedCompID();
    if (id != 0) {
        m_chosenID = id;
        OnCommand(998);
    }
}

void SelectCompDlg::OnReturn()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus != m_list && focus != m_edit && !(focus && m_list->isAncestorOf(focus)))
        return;
    const unsigned id = m_list->GetSelectedCompID();
    if (id != 0) {
        m_chosenID = id;
        BaseDlg::OnCommand(998);
    }
}

void SelectCompDlg::OnCommand(int id)
{
    if (id == 995) {
        OnReturn();
        return;
    }
    if (id == 998 && m_chosenID == 0)
        m_chosenID = m_list->GetSelectedCompID();
    CompSearchDlg::OnCommand(id);
}

int PopupSelComp(unsigned titleID)
{
    static bool open = false;
    if (open) {
        NkBeep(tav::MbIconWarning);
        return 3;
    }
    open = true;
    SelectCompDlg dialog(titleID, 0, 0);
    const int result = dialog.DoModal();
    if (result == 1)
        SetSelCompID(dialog.GetChosenID());
    open = false;
    return result;
}

void ExportToNeutralFile()
{
    const unsigned id = GetSelCompID();
    PPDataBase* db = GetCOMPDB();
    std::unique_ptr<NkCOMPDBArray> record(db ? LoadPPUserUnits(*db, id) : nullptr);
    if (!record) {
        PrintfMsgBox(42991, id);
        return;
    }
    char name[600];
    std::snprintf(name, sizeof name, "%sCOMP%u.NF", GetWorkPathPrefix().c_str(), id);
    std::string path;
    for (;;) {
        NkFileDialog dialog(name, 43042, false, " Report Files  *.NF |*.NF| All Files  *.* |*.*||",
                            nullptr, 6, nullptr);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        path = dialog.selectedFiles().front().toStdString();
        // Only the file name gets the default extension and capitals: the folders of a Linux
        // path are named in the case they have.
        const std::size_t slash = path.find_last_of('/');
        const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
        if (path.find('.', at) == std::string::npos)
            path += ".NF";
        std::transform(path.begin() + std::ptrdiff_t(at), path.end(),
                       path.begin() + std::ptrdiff_t(at),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (WriteNeutralFile(path, id))
            return;
    }
}

} // namespace vq4
