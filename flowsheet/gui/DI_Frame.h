// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The child frame of a diagram: the mode bar with its mode selector (Simulation, Flowsheet,
/// Main PFD) above a pane that scrolls the diagram view.
#pragma once

#include "platform/qt/DocView.h"

class DI_View;
class QComboBox;
class QAction;
class QScrollArea;
class QSplitter;
class QToolBar;

class DI_Frame : public CMDIChildWnd
{
public:
    /// A frame around a view (the frame owns the view).
    explicit DI_Frame(DI_View* view, QWidget* parent = nullptr);

    /// The diagram view of the frame.
    DI_View* GetActiveView() const { return m_view; }
    QToolBar* GetModeBar() const { return m_modeBar; }
    QComboBox* GetModeSelector() const { return m_modeSelector; }
    QScrollArea* GetScrollArea() const { return m_scroll; }

protected:
    /// Minimising the frame hides the view's palette window (restoring does not show it).
    void changeEvent(QEvent* event) override;

private:
    /// Checks the overview button while the view's overview window is open, and clears it when
    /// the window closes by itself.
    void followOverview(QAction* button);

    DI_View* m_view;
    QToolBar* m_modeBar;
    QComboBox* m_modeSelector;
    QSplitter* m_splitter;
    QScrollArea* m_scroll;
};
