// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scope of one call that a client makes through the program's D-Bus services. No one sits
/// at the program's window for it, and a window opened by the call would keep the client
/// waiting for an answer that never comes: for the time of the call every message box is
/// answered by the headless host with its default button and every form by the headless form
/// runner, and the texts of the boxes shown become the call's error. A long call (a dynamic run)
/// keeps the program answering: while a run is in progress its break checks let the program's
/// events run, other clients' calls among them, through the event pump that the program sets.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tav {

class FormRunner;
class Host;

class ServiceCall
{
public:
    ServiceCall();
    ~ServiceCall();
    ServiceCall(const ServiceCall&) = delete;
    ServiceCall& operator=(const ServiceCall&) = delete;

    /// The texts of the message boxes that the call has shown so far, one a line ("" for none):
    /// those of other clients' calls let in while it ran are theirs, never this call's.
    std::string boxTexts() const;

    /// Sets what lets the program's pending events run during a call (none: nothing runs); it is
    /// called at most every few milliseconds however often the calculation checks for a break.
    static void setEventPump(std::function<void()> pump);

private:
    Host* m_host;
    FormRunner* m_runner;
    std::size_t m_boxes;
    /// The call this one runs inside (nullptr for none).
    ServiceCall* m_outer;
    /// The boxes of the calls let in while this one ran: [first, end) of each.
    std::vector<std::pair<std::size_t, std::size_t>> m_inner;
};

} // namespace tav
