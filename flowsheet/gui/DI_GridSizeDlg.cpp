// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The grid-size dialog.
#include "flowsheet/gui/DI_GridSizeDlg.h"

DI_GridSizeDlg::DI_GridSizeDlg(QWidget* parent)
    : ResourceDialog(106, parent)
{}

void DI_GridSizeDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_TextRange(dx, 103, m_gridX, 0.01f, 1.0f);
    tav::res::DDX_TextRange(dx, 104, m_gridY, 0.01f, 1.0f);
}
