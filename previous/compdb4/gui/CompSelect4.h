// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list control (the databases' components by id, formula or synonym) with its
/// search edit, the component selection dialog that keeps the selected component, and the
/// neutral-file export of the selected component.
#pragma once

#include "compdb/NkAtomicTable.h"
#include "compdb/gui/CSortListCtrl.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <memory>
#include <string>

class NkDataArray;

namespace vq4 {

enum : unsigned
{
    WM_CHANGESELECTBY = 2090,
    WM_DEACTIVATESEARCH = 2091,
    WM_ACTIVATESEARCH = 2092,
    WM_PERFORMSEARCH = 2093,
};

/// What the list control and the search edit need of their dialog.
class CompSearchOwner
{
public:
    virtual ~CompSearchOwner() = default;
    virtual void OnKeyDown(unsigned key, unsigned repeat) = 0;
    /// The messages of the search protocol, sent by the edit and posted by the list.
    virtual void OnSearchMessage(unsigned message, long wParam) = 0;
};

class CompDataListCtrl : public CSortListCtrl
{
public:
    CompDataListCtrl(unsigned listMode, unsigned excludedID);
    ~CompDataListCtrl() override;

    void SetOwner(CompSearchOwner* owner) { m_owner = owner; }
    void ChangeSelectBy(int selectBy);
    void SearchFor(const std::string& text);
    void MoveSelection(unsigned key, unsigned repeat);
    unsigned GetSelectedCompID() const;
    /// The text of a cell: column 0 the id, 1 the formula, 2 the name or synonym.
    void GetItemText(QString& text, const void* item, int column) const;
    int GetSelectBy() const { return m_selectBy; }
    /// Stores the order as the persisted setting ("CompSelectBy").
    void OnDestroy();

protected:
    int Compare(void* data1, void* data2, int column) override;
    QString GetRowText(void* item, int column) override;
    void OnDeleteItem(void* item) override;

private:
    void select(int row);
    NkDataArray* current() const;

    unsigned m_listMode;
    unsigned m_excludedID;
    int m_selectBy = -1;
    std::unique_ptr<NkDataArray> m_lists[3];
    CompSearchOwner* m_owner = nullptr;
};

class CompSearchEdit : public NkFormulaEdit
{
public:
    explicit CompSearchEdit(const NkAtomicTable* atoms);
    void SetSelectBy(int selectBy) { m_selectBy = selectBy; }
    void SetOwner(CompSearchOwner* owner) { m_owner = owner; }

protected:
    bool CharIsOK(unsigned ch) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_selectBy = -1;
    CompSearchOwner* m_owner = nullptr;
};

/// The three columns and the persisted order of a list control of a dialog.
void InitCOMPDBListCtrl(CompDataListCtrl& list);

/// The part both component dialogs share: the list control and search edit of the template's
/// controls 1125 and 1127, the order radios 1128 to 1130, the prompt 2087 and the search
/// protocol between them; the window position kept under a name.
class CompSearchDlg : public BaseDlg, public CompSearchOwner
{
public:
    CompSearchDlg(unsigned templateID,
                  unsigned titleID,
                  unsigned listMode,
                  unsigned excludedID,
                  const char* placementName);
    ~CompSearchDlg() override;
    void OnKeyDown(unsigned key, unsigned repeat) override;
    void OnSearchMessage(unsigned message, long wParam) override;
    void OnCommand(int id) override;

    CompDataListCtrl& list() { return *m_list; }
    CompSearchEdit& edit() { return *m_edit; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;
    bool event(QEvent* e) override;
    /// The list's selection changed.
    virtual void OnListSelection() {}
    /// A row of the list was double-clicked.
    virtual void OnListDoubleClick() {}

    CompSearchEdit* m_edit;
    CompDataListCtrl* m_list;

private:
    void ChangeSelectBy(int selectBy);
    void search();

    unsigned m_titleID;
    const char* m_placementName;
    NkAtomicTable m_atoms;
    int m_searchActive = 1;
    int m_selectBy = -1;
    std::string m_searchText;
    std::string m_promptText;
};

class SelectCompDlg : public CompSearchDlg
{
public:
    enum : unsigned
    {
        IDD = 221
    };
    SelectCompDlg(unsigned titleID, unsigned listMode, unsigned excludedID);
    /// 1 only when a component was chosen, else 2.
    int DoModal();
    void OnCommand(int id) override;
    unsigned GetChosenID() const { return m_chosenID; }

protected:
    void OnListDoubleClick() override;

private:
    void OnReturn();
    void OnDblclkCCOMPDBListCtrl();

    unsigned m_chosenID = 0;
};

/// Runs the selection dialog and keeps the chosen component as the selected one: 1 chosen,
/// 2 not, 3 when a dialog it started is still open.
int PopupSelComp(unsigned titleID);

/// Writes the selected component's neutral file under a name the user chooses.
void ExportToNeutralFile();

} // namespace vq4
