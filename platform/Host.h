// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The one interface through which calculating code reaches the user: message boxes with their
/// buttons, the status line, the message window and the break check. The program installs the Qt
/// host; tests and command-line runs install the headless host, so no calculation needs a display.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

/// Message-box style bits, with the values the suite's callers combine: one button set, one icon
/// and optionally which button is the default.
enum MsgStyle : unsigned
{
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbAbortRetryIgnore = 0x2,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbRetryCancel = 0x5,
    MbButtonMask = 0xF,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbIconMask = 0xF0,
    MbDefButton1 = 0x000,
    MbDefButton2 = 0x100,
    MbDefButton3 = 0x200,
    MbDefMask = 0xF00,
};

/// The button that closed a message box.
enum MsgAnswer : int
{
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

/// The buttons that a style shows, in the order they appear.
std::vector<MsgAnswer> messageBoxButtons(unsigned style);

/// The answer of the default button of a style (the first button unless a default bit says
/// otherwise).
MsgAnswer defaultAnswer(unsigned style);

/// Name of an answer ("OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No").
const char* answerName(MsgAnswer answer);

/// Calls from calculating code into the user interface.
class Host
{
public:
    virtual ~Host();

    /// Shows a modal message box and returns the button that closed it.
    virtual MsgAnswer
    messageBox(std::string_view text, std::string_view caption, unsigned style) = 0;

    /// Sets the text of one pane of the main window's status line (pane 0 is the message pane).
    virtual void setStatusText(int pane, std::string_view text) = 0;

    /// Appends one line to the message window.
    virtual void printMessage(std::string_view line) = 0;

    /// Lets pending user-interface events run; called by long loops to keep the windows alive.
    virtual void processEvents() = 0;

    /// Processes pending events and answers true when the user has asked the calculation to stop.
    virtual bool breakCheck() = 0;

    /// Sounds the warning beep.
    virtual void beep() {}

    /// Shows a text file (a report) in the program's own view; false when the host has none
    /// (a run without a window), and the caller reports that nothing showed it.
    virtual bool showTextFile(std::string_view /*path*/) { return false; }

    /// Starts (or restarts) the main window's timer `id`, calling `tick` every `ms` milliseconds
    /// from the event loop; false when the host has no main window to run timers.
    virtual bool startTimer(unsigned id, unsigned ms, std::function<void()> tick);
    /// Stops timer `id`; nothing when it does not run.
    virtual void killTimer(unsigned id);

    /// Play flags of a sound: played asynchronously, repeated until stopped.
    static constexpr unsigned SoundAsync = 0x1, SoundLoop = 0x8;
    /// One sound that the program asked for: the sound event, the wave file assigned to it (""
    /// when none) and the play flags.
    struct Sound
    {
        std::string event;
        std::string file;
        unsigned flags;
    };
    /// Plays the wave file of a sound event and keeps the call in sounds(); 1 when it plays, 0
    /// (silence, nothing reported) without a file or a sound device.
    int playSound(std::string_view event, std::string_view file, unsigned flags);
    /// Stops a sound that is playing (kept in sounds() with the event "").
    void stopSound();
    /// The sounds asked for so far, in order.
    const std::vector<Sound>& sounds() const { return m_sounds; }
    void clearSounds() { m_sounds.clear(); }

protected:
    /// Plays a wave file; the host without a sound device plays nothing and answers 0.
    virtual int playWave(std::string_view /*file*/, unsigned /*flags*/) { return 0; }
    virtual void stopWave() {}

private:
    std::vector<Sound> m_sounds;
};

/// A host that passes every call on to another one: a stand-in installed for a while derives
/// from it and changes only the calls it handles itself.
class ForwardingHost : public Host
{
public:
    explicit ForwardingHost(Host& inner)
        : m_inner(inner)
    {}

    MsgAnswer messageBox(std::string_view text, std::string_view caption, unsigned style) override
    {
        return m_inner.messageBox(text, caption, style);
    }
    void setStatusText(int pane, std::string_view text) override
    {
        m_inner.setStatusText(pane, text);
    }
    void printMessage(std::string_view line) override { m_inner.printMessage(line); }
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
    /// The host the calls go on to.
    Host& inner() const { return m_inner; }

private:
    Host& m_inner;
};

/// The installed host; the headless host until a program installs another.
Host& host();

/// Installs a host (not owned); nullptr restores the process's headless host.
void setHost(Host* newHost);

/// Host without a display: every message box, status text and message line is logged, message boxes
/// are answered from a queue of scripted answers, and a stop request can be set by the script.
class HeadlessHost : public Host
{
public:
    MsgAnswer messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    void setStatusText(int pane, std::string_view text) override;
    void printMessage(std::string_view line) override;
    void processEvents() override;
    bool breakCheck() override;
    void beep() override;
    /// Timers are kept with their periods and ticked only by fireTimer: no clock runs here.
    bool startTimer(unsigned id, unsigned ms, std::function<void()> tick) override;
    void killTimer(unsigned id) override;
    /// The period of running timer `id` in milliseconds, 0 when it does not run.
    unsigned timerPeriod(unsigned id) const;
    /// Calls the tick of running timer `id` once, as its period elapsing would; false when it
    /// does not run.
    bool fireTimer(unsigned id);

    /// Queues the answer for the next message box. An answer that the box does not offer is
    /// replaced by the box's default button.
    void queueAnswer(MsgAnswer answer) { m_answers.push_back(answer); }

    /// Answer used when the queue is empty; when not set, the box's default button answers.
    void setFallbackAnswer(MsgAnswer answer) { m_fallback = answer; }

    /// Asks the next break check to stop the calculation (the user's stop button).
    void requestStop(bool stop = true) { m_stopRequested = stop; }

    /// Each message box, status text and message line as one log line, in order.
    const std::vector<std::string>& log() const { return m_log; }

    /// The message boxes shown so far (caption and text).
    struct Box
    {
        std::string caption;
        std::string text;
        unsigned style;
        MsgAnswer answer;
    };
    const std::vector<Box>& boxes() const { return m_boxes; }

    /// Current text of each status pane that was set.
    std::string statusText(int pane) const;

    /// Message-window lines so far.
    const std::vector<std::string>& messages() const { return m_messages; }

    /// When set, every log line is also passed on (for example to stderr in command-line runs).
    void setEcho(std::function<void(const std::string&)> echo) { m_echo = std::move(echo); }

    /// Forgets the log, the queued answers and the stop request.
    void clear();

private:
    void append(std::string line);

    std::deque<MsgAnswer> m_answers;
    MsgAnswer m_fallback = MsgAnswer(0);
    bool m_stopRequested = false;
    int m_events = 0;
    std::vector<std::string> m_log;
    std::vector<Box> m_boxes;
    std::vector<std::string> m_messages;
    std::vector<std::pair<int, std::string>> m_status;
    std::function<void(const std::string&)> m_echo;
    struct Timer
    {
        unsigned period;
        std::function<void()> tick;
    };
    std::map<unsigned, Timer> m_timers;
};

/// The process's headless host (the one installed when no other is).
HeadlessHost& headlessHost();

} // namespace tav
