// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scope of one call of a D-Bus client.
#include "app/ServiceCall.h"

#include "forms/FormRunner.h"
#include "platform/Host.h"

namespace tav {

ServiceCall::ServiceCall()
    : m_host(&host())
    , m_runner(&formRunner())
    , m_boxes(headlessHost().boxes().size())
{
    setHost(&headlessHost());
    setFormRunner(&headlessFormRunner());
}

ServiceCall::~ServiceCall()
{
    setFormRunner(m_runner);
    setHost(m_host);
    // A program with a window of its own keeps nothing of the headless host's log: a server
    // that answers clients for days must not grow it.
    if (m_host != &headlessHost())
        headlessHost().clear();
}

std::string ServiceCall::boxTexts() const
{
    std::string texts;
    const auto& boxes = headlessHost().boxes();
    for (std::size_t k = m_boxes; k < boxes.size(); ++k)
        texts += (texts.empty() ? "" : "\n") + boxes[k].text;
    return texts;
}

} // namespace tav
