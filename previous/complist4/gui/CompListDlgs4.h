// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list editor (a list edited against the property databases: append, insert
/// before an entry, delete) and the popups that edit a job's component and electrolyte lists.
#pragma once

#include "compdb/NkAtomicTable.h"
#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

class NkDataArray;
class QListWidget;
class QObject;

namespace vq4 {

/// Posted to the window a popup names after the job's component list changed.
inline constexpr unsigned WM_COMPLISTCHANGED = 1520;

class EditCompListDlg : public BaseDlg, public CompSearchOwner
{
public:
    enum : unsigned
    {
        IDD = 289
    };
    EditCompListDlg(NkDataArray& list, unsigned titleID, unsigned listMode, unsigned excludedID);
    ~EditCompListDlg() override;

    void OnKeyDown(unsigned key, unsigned repeat) override;
    void OnSearchMessage(unsigned message, long wParam) override;
    void OnCommand(int id) override;
    void AddComponent();
    void DeleteComponent(int index);

    CompDataListCtrl& list() { return *m_list; }
    CompSearchEdit& edit() { return *m_edit; }
    QListWidget* currentList() const;
    /// A key in the current list box: -2 when it acted, -1 for the default handling.
    int OnVKeyToItem(int key);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitCompListBox();
    void ChangeSelectBy(int selectBy);
    void OnReturn();
    void search();

    NkDataArray& m_edited;
    unsigned m_titleID;
    NkAtomicTable m_atoms;
    CompSearchEdit* m_edit;
    CompDataListCtrl* m_list;
    int m_searchActive = 1;
    int m_selectBy = -1;
    std::string m_searchText;
    std::string m_promptText;
};

/// Edits the job's component list (offering another job's list when it is empty); when it
/// changed, stores it, reloads the property data, tells the previous engine and posts message
/// 1520 to the window given.
void PopupCompList(QObject* notify);
/// Edits the job's electrolyte list; OK stores it.
void PopupElecList();

} // namespace vq4
