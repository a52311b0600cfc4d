// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/viewframe4/gui/GridOptsDlg.h"

#include "basekit/ColorTables.h"
#include "basekit/gui/CWindowPlacement.h"

#include <QLineEdit>
#include <QSpinBox>

namespace vq4 {

GridOptsDlg::GridOptsDlg()
    : BaseDlg(IDD, 2)
{}

void GridOptsDlg::SetDlgData(unsigned gridSize, COLORREF color, BOOL visible, BOOL foreground)
{
    m_gridSize = int(gridSize);
    m_colorIndex = GetColorTableIndex(color);
    m_visible = visible;
    m_foreground = foreground;
}

void GridOptsDlg::GetDlgData(unsigned* gridSize,
                             COLORREF* color,
                             BOOL* visible,
                             BOOL* foreground) const
{
    *gridSize = unsigned(m_gridSize);
    *color = GetCOLORREF(m_colorIndex);
    *visible = m_visible;
    *foreground = m_foreground;
}

void GridOptsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    tav::res::DDX_Text(dx, IdSize, m_gridSize);
    tav::res::DDX_Check(dx, IdVisible, m_visible);
    tav::res::DDX_Check(dx, IdForeground, m_foreground);
    tav::res::DDX_Radio(dx, IdColor, m_colorIndex);
}

bool GridOptsDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    // The spin button steps the size field from 1 to 10.
    auto* spin = new QSpinBox(this);
    spin->setRange(1, 10);
    spin->setValue(std::clamp(m_gridSize, 1, 10));
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    replaceItem(IdSpin, spin);
    if (auto* edit = itemAs<QLineEdit>(IdSize))
        connect(spin, &QSpinBox::valueChanged, edit,
                [edit](int v) { edit->setText(QString::number(v)); });
    CWindowPlacement().Restore("GridDlg", this);
    return true;
}

void GridOptsDlg::OnDestroy()
{
    CWindowPlacement().Save("GridDlg", this);
    BaseDlg::OnDestroy();
}

} // namespace vq4
