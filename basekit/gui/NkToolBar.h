// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A tool bar built from a tool-bar resource and its bitmap, optionally dockable on every side.
#pragma once

#include <QToolBar>

class QMainWindow;

class NkToolBar : public QToolBar
{
public:
    explicit NkToolBar(bool dockable);

    /// Builds the bar from a tool-bar resource in a frame: buttons post their command to the main
    /// window; false when the resource is in no module of the chain.
    bool CreateCustomToolBar(QMainWindow* frame, unsigned toolBarId);

    bool IsDockable() const { return m_dockable; }

private:
    bool m_dockable;
};
