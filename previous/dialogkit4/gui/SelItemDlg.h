// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of one object of a list, each shown by its own text.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

class NkObArray;

namespace vq4 {

class SelItemDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 247,
        IdList = 1370,
    };

    /// @param initialSelection  the row selected at the start, -1 for none
    SelItemDlg(NkObArray* items, unsigned titleId, unsigned emptyMessageId, int initialSelection);

    /// One tab stop of n / 2 horizontal base units (0: none).
    void SetTabStops(unsigned n) { m_tabStop = n / 2; }
    unsigned GetTabStop() const { return m_tabStop; }

    /// 1 for OK with a chosen row, 2 for Cancel or no choice, 3 when the list was empty (its
    /// message is shown and no dialog opens).
    int DoModal();

    int m_selection;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    NkObArray* m_items;
    unsigned m_titleId;
    unsigned m_emptyMessageId;
    unsigned m_tabStop = 0;
};

} // namespace vq4
