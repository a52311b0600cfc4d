// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run's progress lines say only what the run's verdict holds: a warning or error that a
/// unit's calculation prints is a judgement of the state that calculation read, which the run
/// may later find to be a failed unit's trial (its outlets not calculated, the units after it
/// waiting). Such lines wait until the run has judged its units, and only those the verdict
/// keeps are shown.
#pragma once

#include "platform/Host.h"

#include <string>
#include <vector>

namespace tav::app {

/// While it lives it stands in for the host: the message lines printed while a unit calculates
/// (tav::calculatingUnit) wait; every other call and line goes through at once. release(),
/// called once the run has judged its units, prints the waiting lines the run's warnings still
/// hold (tav::runWarnings), each once and in order, and any other waiting line that is no
/// warning or error; a warning or error the verdict took back is not shown. The sounds asked
/// for meanwhile (the run's end) are played then, in order. The destructor releases what still
/// waits and puts the host back.
class JudgedRunLines : public Host
{
public:
    JudgedRunLines();
    ~JudgedRunLines() override;
    JudgedRunLines(const JudgedRunLines&) = delete;
    JudgedRunLines& operator=(const JudgedRunLines&) = delete;

    void release();

    MsgAnswer messageBox(std::string_view text, std::string_view caption, unsigned style) override
    {
        return m_inner.messageBox(text, caption, style);
    }
    void setStatusText(int pane, std::string_view text) override
    {
        m_inner.setStatusText(pane, text);
    }
    void printMessage(std::string_view line) override;
    void processEvents() override { m_inner.processEvents(); }
    bool breakCheck() override { return m_inner.breakCheck(); }
    void beep() override { m_inner.beep(); }
    bool showTextFile(std::string_view path) override { return m_inner.showTextFile(path); }
    bool startTimer(unsigned id, unsigned ms, std::function<void()> tick) override
    {
        return m_inner.startTimer(id, ms, std::move(tick));
    }
    void killTimer(unsigned id) override { m_inner.killTimer(id); }

protected:
    /// A sound asked for while it stands in waits with the lines: release() plays it through the
    /// host it stands in for, which keeps it among its sounds.
    int playWave(std::string_view /*file*/, unsigned /*flags*/) override { return 0; }
    void stopWave() override {}

private:
    Host& m_inner;
    std::vector<std::string> m_waiting;
};

} // namespace tav::app
