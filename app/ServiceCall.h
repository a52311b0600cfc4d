// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scope of one call that a client makes through the program's D-Bus services. No one sits
/// at the program's window for it, and a window opened by the call would keep the client
/// waiting for an answer that never comes: for the time of the call the headless host answers
/// every message box with its default button and the headless form runner every form, and the
/// texts of the boxes shown become the call's error.
#pragma once

#include <string>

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

    /// The texts of the message boxes that the call has shown so far, one a line ("" for none).
    std::string boxTexts() const;

private:
    Host* m_host;
    FormRunner* m_runner;
    std::size_t m_boxes;
};

} // namespace tav
