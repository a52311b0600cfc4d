// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component list editor (a list edited against the property databases: append, insert
/// before an entry, delete) and the popups that edit a job's component and electrolyte lists.
#pragma once

#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

class NkDataArray;
class QListWidget;
class QObject;

namespace vq4 {

/// Posted to the window a popup names after the job's component list changed.
inline constexpr unsigned WM_COMPLISTCHANGED = 1520;

class EditCompListDlg : public CompSearchDlg
{
public:
    enum : unsigned
    {
        IDD = 289
    };
    EditCompListDlg(NkDataArray& list, unsigned titleID, unsigned listMode, unsigned excludedID);

    void OnCommand(int id) override;
    void AddComponent();
    void DeleteComponent(int index);

    QListWidget* currentList() const;
    /// A key in the current list box: -2 when it acted, -1 for the default handling.
    int OnVKeyToItem(int key);

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnListSelection() override;
    void OnListDoubleClick() override;

private:
    void InitCompListBox();
    void OnReturn();

    NkDataArray& m_edited;
};

/// Runs the list editor on the list with the database's component classes less the electrolyte
/// class (every class but that one when none is set), the classes put back afterwards; the
/// dialog's result (1 confirmed).
int EditComponentClassesList(NkDataArray& list, unsigned titleID);
/// Edits the job's component list (offering another job's list when it is empty); when it
/// changed, stores it, reloads the property data, tells the previous engine and posts message
/// 1520 to the window given.
void PopupCompList(QObject* notify);
/// Edits the job's electrolyte list; OK stores it.
void PopupElecList();

} // namespace vq4
