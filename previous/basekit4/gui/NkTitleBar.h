// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Status indicators shown in a frame's title instead of a status bar: each indicator is a command
/// number whose text and visibility come from the frame's update handlers; the shown texts are
/// appended to the frame's title whenever they change.
#pragma once

#include <QMainWindow>

#include <string>
#include <vector>

namespace vq4 {

/// The state of one command that an update handler sets.
class CCmdUI
{
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(bool on = true) = 0;
    virtual void SetCheck(int check = 1) = 0;
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const std::string& text) = 0;

    unsigned m_nID = 0;
    unsigned m_nIndex = 0;
};

/// What a frame offers its title bar: the update handlers of its commands and its normal title.
class CFrameCmdUpdate
{
public:
    virtual ~CFrameCmdUpdate() = default;
    /// Runs the update handler of ui.m_nID; false when the frame has none.
    virtual bool OnUpdateCmdUI(CCmdUI& ui) = 0;
    /// Sets the frame's normal title (document and program name).
    virtual void OnUpdateFrameTitle(bool addToTitle) = 0;
};

class NkTitleBar
{
public:
    NkTitleBar();
    ~NkTitleBar();
    NkTitleBar(const NkTitleBar&) = delete;
    NkTitleBar& operator=(const NkTitleBar&) = delete;

    /// Indicators for the command numbers, with empty texts and shown; 1.
    int SetIndicators(const unsigned* ids, unsigned count);
    /// Updates every indicator through the frame's handlers and, when the shown texts changed,
    /// rebuilds the title with two blanks and each shown text behind it.
    void OnIdleUpdate(QMainWindow* frame, int disableIfNoHandler);

    const std::string& GetLastSuffix() const { return m_lastSuffix; }

private:
    struct Indicator
    {
        std::string text;
        unsigned id = 0;
        int shown = 1;
    };
    std::vector<Indicator> m_indicators;
    std::string m_lastSuffix;
    std::string m_currentSuffix;
};

} // namespace vq4
