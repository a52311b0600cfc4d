// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the feedback controller's unit record (`EBUFFER::params`, the
/// index is the parameter number - 1, as in the label file "$CONT.LAB").
#pragma once

namespace tav::cont {

inline constexpr int ControllerMode = 1;  ///< controller mode (2: the adjusted unit is run again)
inline constexpr int AdjustedUnit = 3;    ///< unit whose variable is adjusted
inline constexpr int AdjustedStream = 25; ///< stream whose variable is adjusted
/// Units to recalculate, one a parameter (the controller's own list when the first is above 0).
inline constexpr int FirstRecalculatedUnit = 28;

} // namespace tav::cont

/// Indices into the parameters of the ramp controller's unit record (label file "$RAMP.LAB").
namespace tav::ramp {

inline constexpr int Signal = 5; ///< 1 random, 2 sine, 3 off

} // namespace tav::ramp
