// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The common frame of the previous engine's interactive commands (option forms, plots, sizing,
/// result views): a wait cursor for the whole command, the report prepared by the command's kind,
/// the engine routine called with its framework exceptions discarded, and the report closed and
/// the destination restored whatever happened inside.
#pragma once

#include <functional>

namespace vq4 {

/// How a command prepares the report layer before its engine routine runs.
enum class RellCommandReport
{
    None,  ///< nothing
    Title, ///< the next report opened is shown under the string resource given
    View   ///< one view report level on the screen, under the string resource given
};

/// Runs one command's engine routine in the common frame.
void RunRellCommand(RellCommandReport kind, int titleId, const std::function<void()>& routine);

/// The wait cursor of the window layer: begin is called when a command starts, end when it
/// finishes. Without one (a headless run) the commands show no cursor.
void SetRellCommandCursor(std::function<void()> begin, std::function<void()> end);

} // namespace vq4
