// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The child frame of a diagram: the mode bar with its mode selector (Simulation, Flowsheet,
/// Main PFD) above a pane that scrolls the diagram view.
#pragma once

#include "platform/qt/DocView.h"

#include <functional>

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

    /// The program's command routing for the mode bar: run carries a command out (false when no
    /// one handles it) and enabled tells whether it can run now. Without them the buttons go to
    /// the view and stay enabled.
    static void SetCommandHooks(std::function<bool(unsigned)> run,
                                std::function<bool(unsigned)> enabled);
    /// Enables the mode bar's buttons by the program's rule (the frame does it every half second).
    void UpdateModeBarButtons();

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
