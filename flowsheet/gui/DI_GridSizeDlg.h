// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog in which a diagram view's snap grid spacing is edited, in inches in each
/// direction.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

class DI_GridSizeDlg : public tav::res::ResourceDialog
{
public:
    explicit DI_GridSizeDlg(QWidget* parent = nullptr);

    /// Spacing in inches, from 0.01 to 1; a quarter inch at first.
    float m_gridX = 0.25f;
    float m_gridY = 0.25f;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};
