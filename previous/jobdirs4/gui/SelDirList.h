// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The selection of one job or case of a list: SelDirList, a three-column list with a search
/// field and the sort order as radio buttons, which the job and case commands use, and the
/// simpler list-box variant DirObjDlg.
#pragma once

#include "compdb/gui/CSortListCtrl.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <QStyledItemDelegate>

#include <string>
#include <vector>

class NkDataArray;

namespace vq4 {

class SelDirList;

/// The list of SelDirList: the entries' name, date and time; its own sorting reorders nothing,
/// a header click sorts the list by that column.
class SelDirListCtrl : public CSortListCtrl
{
public:
    SelDirListCtrl(NkDataArray* list, SelDirList* dialog);
    ~SelDirListCtrl() override;
    /// Sorts the list by column c when it differs from the current one and refills the control;
    /// then tells the dialog (message 2090 with c).
    void SortByColumn(int column);
    /// Selects one row alone and scrolls it into view.
    void SelectOnly(int row);
    /// The selected row, or -1.
    int Selected() const { return GetSelectedItem(-1); }
    int m_column = -1;

protected:
    int Compare(void* data1, void* data2, int column) override;
    QString GetRowText(void* item, int column) override;

private:
    void refill();

    NkDataArray* m_list;
    SelDirList* m_dialog;
};

/// The search field: the navigation keys move the list's selection.
class SelDirListEdit : public NkFileNameEdit
{
public:
    explicit SelDirListEdit(SelDirList* dialog);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SelDirList* m_dialog;
};

class SelDirList : public BaseDlg
{
public:
    enum : int
    {
        IDD = 294,
        IdList = 1778,
        IdSearch = 2094,
        IdByName = 2095,
        IdByDate = 2096,
        IdByDirOrder = 2097,
        MsgSorted = 2090,
    };
    SelDirList(NkDataArray* list, unsigned titleId, unsigned emptyId);
    ~SelDirList() override;

    /// 1 with m_chosenName set, 2 for Cancel or no choice, 3 for an empty list (its message is
    /// shown and no dialog opens).
    int DoModal();
    void OnCommand(int id) override;

    /// Message 2090: the list was sorted by column c.
    void OnSorted(int column);
    /// The search as the user types: the entry that agrees best with the field's text.
    void OnSearchChanged();
    /// Page Up, Page Down, End, Home, Up and Down from the search field; false for other keys.
    bool MoveSelection(int key, int repeat);
    void OnDblclkList();

    SelDirListCtrl* listCtrl() const { return m_listCtrl; }
    std::string m_chosenName;
    int m_sortColumn = -1;
    std::string m_searchText;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    std::string selectedName() const;

    NkDataArray* m_list;
    unsigned m_titleId;
    unsigned m_emptyId;
    SelDirListEdit m_searchEdit;
    SelDirListCtrl* m_listCtrl = nullptr;
};

/// The tab stops of a list box (pixels from the text's start): each tab of a line moves its text
/// to the next stop.
class DirObjTabStops : public QStyledItemDelegate
{
public:
    DirObjTabStops(std::vector<int> stops, QObject* parent);
    void paint(QPainter* painter,
               const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    const std::vector<int>& stops() const { return m_stops; }

private:
    std::vector<int> m_stops;
};

/// The list-box variant: entries as "name\tdate\ttime", opened sorted by date.
class DirObjDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 274,
        IdList = 1370,
        IdByName = 1503,
        IdByDate = 1504,
        IdByDirLoc = 1502,
    };
    DirObjDlg(NkDataArray* list, unsigned titleId, unsigned emptyId);
    /// 1 with m_selection set, 2 for Cancel or no choice, 3 for an empty list.
    int DoModal();
    void OnCommand(int id) override;
    /// Sorts by the key (nothing when it is the current one) and refills the list box.
    void LoadDirObjListBox(int key);
    void OnSortByName() { LoadDirObjListBox(0); }
    void OnSortByDate() { LoadDirObjListBox(1); }
    void OnSortByDirLoc() { LoadDirObjListBox(2); }
    /// A double click in the list acts as OK.
    void OnDblclkListBox();

    int m_sortKey = -1;
    int m_selection = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    NkDataArray* m_list;
    unsigned m_titleId;
    unsigned m_emptyId;
};

/// Installs the job directories' dialogs and the start-up's splash window; the program calls it
/// at its start-up.
void InstallJobDirDialogs();

} // namespace vq4
