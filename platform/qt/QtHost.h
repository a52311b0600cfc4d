// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The host interface on Qt 6 Widgets: real message boxes, the main window's status bar and message
/// window, and a break check that lets the event loop run.
#pragma once

#include "platform/Host.h"

#include <functional>
#include <map>
#include <memory>

class QTimer;
class QWidget;
class QMessageBox;

namespace tav {

class QtHost : public Host
{
public:
    /// @param parent window that owns the message boxes (may be null)
    explicit QtHost(QWidget* parent = nullptr);

    MsgAnswer messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    void setStatusText(int pane, std::string_view text) override;
    void printMessage(std::string_view line) override;
    void processEvents() override;
    bool breakCheck() override;
    void beep() override;
    /// Timers of the main window (QTimer on the event loop); false without a parent window.
    bool startTimer(unsigned id, unsigned ms, std::function<void()> tick) override;
    void killTimer(unsigned id) override;

    void setParent(QWidget* parent) { m_parent = parent; }

    /// Where status texts and message lines go; the main window installs these.
    void setStatusSink(std::function<void(int, std::string_view)> sink)
    {
        m_status = std::move(sink);
    }
    void setMessageSink(std::function<void(std::string_view)> sink) { m_message = std::move(sink); }
    /// What plays wave files (the program installs its sound player) and stops them.
    void setSoundPlayer(std::function<int(std::string_view, unsigned)> play,
                        std::function<void()> stop)
    {
        m_play = std::move(play);
        m_stopSound = std::move(stop);
    }

    /// What shows a text file in the program's own view (the main window installs it).
    void setTextFileViewer(std::function<bool(std::string_view)> viewer)
    {
        m_textViewer = std::move(viewer);
    }
    bool showTextFile(std::string_view path) override { return m_textViewer && m_textViewer(path); }

    /// The message window's stop button sets this; the next break check answers it and clears it.
    void requestStop() { m_stop = true; }

    /// Called with each message box just before it runs modally (tests use it to press a button).
    void setBoxObserver(std::function<void(QMessageBox&)> observer)
    {
        m_observer = std::move(observer);
    }

protected:
    int playWave(std::string_view file, unsigned flags) override
    {
        return m_play ? m_play(file, flags) : 0;
    }
    void stopWave() override
    {
        if (m_stopSound)
            m_stopSound();
    }

private:
    QWidget* m_parent;
    bool m_stop = false;
    std::function<void(int, std::string_view)> m_status;
    std::function<void(std::string_view)> m_message;
    std::function<void(QMessageBox&)> m_observer;
    std::function<int(std::string_view, unsigned)> m_play;
    std::function<void()> m_stopSound;
    std::function<bool(std::string_view)> m_textViewer;
    std::map<unsigned, std::unique_ptr<QTimer>> m_timers;
};

} // namespace tav
