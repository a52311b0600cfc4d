// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Registered window messages.
#include "platform/WindowMessages.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tav {

namespace {
std::vector<std::string> s_names;
MessageSink s_sink;
MessageHandler s_handler;

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
} // namespace

unsigned registerWindowMessage(std::string_view name)
{
    if (name.empty())
        return 0;
    const std::string key = lower(name);
    const auto it = std::find(s_names.begin(), s_names.end(), key);
    if (it != s_names.end())
        return 0xC000u + static_cast<unsigned>(it - s_names.begin());
    s_names.push_back(key);
    return 0xC000u + static_cast<unsigned>(s_names.size() - 1);
}

void setMessageSink(MessageSink sink)
{
    s_sink = std::move(sink);
}

bool postWindowMessage(unsigned message, long wParam, long lParam)
{
    if (!s_sink)
        return false;
    s_sink(message, wParam, lParam);
    return true;
}

void setMessageHandler(MessageHandler handler)
{
    s_handler = std::move(handler);
}

long sendWindowMessage(unsigned message, long wParam, long lParam)
{
    if (s_handler) {
        // A handler that sends again (or replaces itself) must not pull the function out from
        // under the call running now.
        const MessageHandler handler = s_handler;
        return handler(message, wParam, lParam);
    }
    if (s_sink)
        s_sink(message, wParam, lParam);
    return 0;
}

} // namespace tav
