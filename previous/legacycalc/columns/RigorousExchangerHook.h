// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The place where the previous engine's rigorous calculation of a two-stream exchanger would be
/// called; the previous engine has none, so the exchanger's outlets stay as they are.
#pragma once

namespace vq4 {

/// Does nothing.
void hx_rigorous_hook();

} // namespace vq4
