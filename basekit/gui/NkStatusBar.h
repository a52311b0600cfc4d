// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A status bar whose panes show the work directory, the job, the case, a clock, the memory load
/// and the keyboard toggles, each formatted with the pane's string resource.
#pragma once

#include "basekit/CMemoryStatus.h"

#include <QStatusBar>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QMainWindow;
class QTimer;

/// Pane identifiers of the status bar.
enum NkStatusPane : unsigned
{
    NkPaneWorkDir = 57327,
    NkPaneJob = 57328,
    NkPaneCase = 57329,
    NkPaneClock = 57336,
    NkPaneMemLoad = 57337,
    NkPaneCaps = 59137,
    NkPaneNum = 59138,
    NkPaneScroll = 59139,
};

class NkStatusBar : public QStatusBar
{
public:
    NkStatusBar();
    ~NkStatusBar() override;

    /// Builds the panes (the first is the message pane) in a frame; false for an empty list.
    bool CreateCustomStatusBar(QMainWindow* frame, const unsigned* indicators, unsigned count);

    /// The text of the first pane.
    void GetPane0Text(std::string& text) const;

    /// Formats every pane with its value (the panes' update handlers).
    void UpdatePanes();
    /// Sets the clock text to the current time (the clock timer's tick).
    void OnClockTick();

    /// The pane of an identifier, or null.
    QLabel* GetPane(unsigned id) const;
    unsigned GetClockTimerID() const { return m_clockTimer; }
    const std::string& GetClockText() const { return m_clock; }

    /// Whether a keyboard toggle (59137 Caps Lock, 59138 Num Lock, 59139 Scroll Lock) is on; the
    /// program installs the query of its platform (default: off).
    using ToggleQuery = std::function<bool(unsigned pane)>;
    static void SetToggleQuery(ToggleQuery query);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    unsigned m_clockTimer = 0;
    std::string m_clock;
    CMemoryStatus m_memory;
    std::vector<std::pair<unsigned, QLabel*>> m_panes;
    QTimer* m_clockTicks = nullptr;
    QTimer* m_updates = nullptr;
};
