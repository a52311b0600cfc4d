// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Messages of the job component data load: numbered messages of the engine message file and
/// plain lines, written to the host's message window, where the load collects them.
#pragma once

#include "engine/EngineMessages.h"

#include <string>

namespace tav {

/// Writes a line to the message window.
void loadMessageLine(const std::string& text);

/// Formats message n of the engine message file with the arguments (checked against their kinds,
/// see messageText) and writes it to the message window. Nothing is written when the message
/// file does not hold the message.
template <class... Args>
void loadMessage(short n, Args... args)
{
    const std::string text = messageText(n, args...);
    if (!text.empty())
        loadMessageLine(text);
}

/// Writes a line given as a format to the message window.
void loadLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace tav
