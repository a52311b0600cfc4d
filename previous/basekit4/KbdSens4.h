// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The keyboard sensitivity with which the previous views move the mouse cursor by the arrow keys
/// (pixels per key repeat), kept in the settings entry "KbdSens".
#pragma once

namespace vq4 {

/// The sensitivity; read on first use ("KbdSens", 1 by default).
int GetKbdSens();
/// One more, up to 10, written to the settings.
int IncKbdSens();
/// One less, down to 1, written to the settings.
int DecKbdSens();
/// Sets the value while the current one lies in 1 to 10, writing it; otherwise nothing changes.
int SetKbdSens(int value);

namespace detail {

/// Forgets the value read (for tests).
void resetKbdSens();

} // namespace detail

} // namespace vq4
