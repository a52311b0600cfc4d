// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Registered window messages: a name gives a process-unique id, the same id for the same name
/// (compared without regard to case), so that libraries can announce events to each other by name.
#pragma once

#include <functional>
#include <string_view>

namespace tav {

/// The id of a named message, from 0xC000 up; 0 for an empty name.
unsigned registerWindowMessage(std::string_view name);

/// A receiver of posted messages: the main window of the program (or a test) installs one.
using MessageSink = std::function<void(unsigned message, long wParam, long lParam)>;
void setMessageSink(MessageSink sink);

/// Delivers a message to the installed sink; false when there is none.
bool postWindowMessage(unsigned message, long wParam, long lParam);

} // namespace tav
