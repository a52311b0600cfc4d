// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the PID controller's unit record (`EBUFFER::params`, the index is
/// the parameter number - 1, as in the label file "$PIDC.LAB").
#pragma once

namespace tav::pidc {

inline constexpr int Bias = 4;           ///< bias [mA]
inline constexpr int DynamicActive = 17; ///< controller active in dynamic runs (0 off)
inline constexpr int OutputSignal = 22;  ///< output signal [mA]

} // namespace tav::pidc
