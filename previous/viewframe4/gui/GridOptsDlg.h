// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The grid options of a drawing view: the grid size in display units of 32 logical units (1 to
/// 10 with the spin button), visibility, drawing in front of the shapes, and the colour as one of
/// the 20 colours of the shared colour table.
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

namespace vq4 {

class GridOptsDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 213,
        IdSize = 1051,
        IdSpin = 1050,
        IdVisible = 1054,
        IdForeground = 1072,
        IdColor = 1056,
    };

    GridOptsDlg();

    /// The size in display units; the colour becomes its colour-table index.
    void SetDlgData(unsigned gridSize, COLORREF color, BOOL visible, BOOL foreground);
    void GetDlgData(unsigned* gridSize, COLORREF* color, BOOL* visible, BOOL* foreground) const;

    int m_gridSize = 0;
    int m_visible = 0;
    int m_foreground = 0;
    int m_colorIndex = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

} // namespace vq4
