// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's way out of a calculation it cannot go on with.
#pragma once

namespace vq4 {

/// Shows "Simulation is being aborted / Please correct data and rerun" (text 43528) in an OK box
/// and abandons the current command by raising CUserException; it does not return.
[[noreturn]] void ExitTavrino(int ignored);

/// The engine's fatal exit: shows numbered message 1961 of the engine's message file ("Message
/// 1961" when the file cannot be read), lets pending window messages through and calls
/// ExitTavrino.
[[noreturn]] void errexit();

} // namespace vq4
