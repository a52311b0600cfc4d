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

/// A receiver of sent messages: it handles the message before the sender goes on and its result
/// is the sender's answer. wParam and lParam may carry addresses of the sender's buffers, which
/// the receiver may fill.
using MessageHandler = std::function<long(unsigned message, long wParam, long lParam)>;
void setMessageHandler(MessageHandler handler);

/// Sends a message and waits for the answer: the installed handler's result; without a handler
/// the message goes to the sink (answer 0); with neither it is lost and the answer is 0.
long sendWindowMessage(unsigned message, long wParam, long lParam);

} // namespace tav
