// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scope of one call of a D-Bus client.
#include "app/ServiceCall.h"

#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"

#include <chrono>

namespace tav {

namespace {

/// Least time between two runs of the event pump: a break check comes with every unit of every
/// step, far more often than the bus needs.
constexpr std::chrono::milliseconds PumpInterval(10);

std::function<void()>& eventPump()
{
    static std::function<void()> pump;
    return pump;
}

/// The host of a call: the headless host's boxes, status texts and messages, and break checks
/// that let the program's events run.
class ServiceHost : public Host
{
public:
    MsgAnswer messageBox(std::string_view text, std::string_view caption, unsigned style) override
    {
        return headlessHost().messageBox(text, caption, style);
    }
    void setStatusText(int pane, std::string_view text) override
    {
        headlessHost().setStatusText(pane, text);
    }
    void printMessage(std::string_view line) override { headlessHost().printMessage(line); }
    void beep() override { headlessHost().beep(); }
    bool startTimer(unsigned id, unsigned ms, std::function<void()> tick) override
    {
        return headlessHost().startTimer(id, ms, std::move(tick));
    }
    void killTimer(unsigned id) override { headlessHost().killTimer(id); }

    /// Only while a run is in progress: another call let in then finds the run's guard (what
    /// would open, run or change the job is refused), whereas one let into the middle of a job's
    /// opening or saving would find the engine half-way.
    void processEvents() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (!eventPump() || while_run_sim() == 0 || now - m_lastPump < PumpInterval)
            return;
        m_lastPump = now;
        eventPump()();
    }
    /// A stop reaches the run through the engine's stop flags (a client's stop call among them).
    bool breakCheck() override
    {
        processEvents();
        return false;
    }

private:
    std::chrono::steady_clock::time_point m_lastPump {};
};

ServiceHost& serviceHost()
{
    static ServiceHost host;
    return host;
}

/// Calls in progress: a call that another one's events let in runs inside it.
int s_depth = 0;
/// The innermost call in progress.
ServiceCall* s_current = nullptr;

} // namespace

ServiceCall::ServiceCall()
    : m_host(&host())
    , m_runner(&formRunner())
    , m_boxes(headlessHost().boxes().size())
    , m_outer(s_current)
{
    ++s_depth;
    s_current = this;
    setHost(&serviceHost());
    setFormRunner(&headlessFormRunner());
}

ServiceCall::~ServiceCall()
{
    setFormRunner(m_runner);
    setHost(m_host);
    // The boxes this call showed are its answer, not part of the call it ran inside.
    s_current = m_outer;
    if (m_outer)
        m_outer->m_inner.emplace_back(m_boxes, headlessHost().boxes().size());
    // A program with a window of its own keeps nothing of the headless host's log: a server
    // that answers clients for days must not grow it. A call inside another leaves the outer
    // call's boxes.
    if (--s_depth == 0 && m_host != &headlessHost())
        headlessHost().clear();
}

std::string ServiceCall::boxTexts() const
{
    std::string texts;
    const auto& boxes = headlessHost().boxes();
    for (std::size_t k = m_boxes; k < boxes.size(); ++k) {
        bool inner = false;
        for (const auto& [first, end] : m_inner)
            inner = inner || (k >= first && k < end);
        if (!inner)
            texts += (texts.empty() ? "" : "\n") + boxes[k].text;
    }
    return texts;
}

void ServiceCall::setEventPump(std::function<void()> pump)
{
    eventPump() = std::move(pump);
}

} // namespace tav
