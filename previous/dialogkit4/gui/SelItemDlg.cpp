// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of one object of a list.
#include "previous/dialogkit4/gui/SelItemDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkData.h"
#include "basekit/NkObArray.h"
#include "basekit/gui/CWindowPlacement.h"
#include "previous/dialogkit4/Resources4.h"

#include <QListWidget>

namespace vq4 {

// Fills a list box with the text of each array element and hands the chosen row back through
// m_selection, an index into that same array. DoModal refuses to open on a null or empty array, so
// the other methods can use the array unchecked. A double click in the list takes the same path as
// OK.
SelItemDlg::SelItemDlg(NkObArray* items,
                       unsigned titleId,
                       unsigned emptyMessageId,
                       int initialSelection)
    : BaseDlg(IDD, 2)
    , m_selection(initialSelection)
    , m_items(items)
    , m_titleId(titleId)
    , m_emptyMessageId(emptyMessageId)
{}

int SelItemDlg::DoModal()
{
    if (!m_items || m_items->IsEmpty()) {
        tav::res::ResourceScope scope(GetVQ4ResourceHandle());
        BeepMsgBox(m_emptyMessageId, 0, 0, 0);
        return 3;
    }
    const int result = BaseDlg::DoModal();
    // Closing without a chosen row counts as Cancel, so a caller that gets 1 can index the array
    // with m_selection.
    if (result != 2 && m_selection == -1)
        return 2;
    return result;
}

bool SelItemDlg::OnInitDialog()
{
    auto* list = itemAs<QListWidget>(IdList);
    if (list)
        for (int i = 0; i < m_items->GetSize(); ++i) {
            std::string text;
            // An element that is not an NkData still gets a row, with empty text, so that row
            // numbers and array indexes stay equal.
            if (auto* data = dynamic_cast<NkData*>(m_items->GetAt(i)))
                data->GetString(text, std::string());
            list->addItem(QString::fromStdString(text));
        }
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    CWindowPlacement().Restore("ItemDlg", this);
    return result;
}

void SelItemDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_LBIndex(dx, IdList, m_selection);
}

void SelItemDlg::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked) {
        OnCommand(IdOK4);
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void SelItemDlg::OnDestroy()
{
    CWindowPlacement().Save("ItemDlg", this);
}

} // namespace vq4
