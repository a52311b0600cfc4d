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

/// Parameter numbers (1-based, as `uspec` holds them during the calculation) of the results of a
/// feedback controller's search.
namespace tav::controller {

/// The measured value the search reached and its relative error from the set point (a
/// feed-forward controller: the value it measured and its output).
inline constexpr int ValueReached = 54, ErrorReached = 55;
/// The same of a search that failed, which its message gives and its rows of the value reached
/// print: kept beside the results, which a unit without results does not print. Parameter 58 is
/// 1 while they hold such a search's.
inline constexpr int FailedValueReached = 56, FailedErrorReached = 57, FailedSearchKept = 58;
/// The set point a feedback controller's search aimed at: parameter 17, or the variable that
/// parameters 18 to 21 name, as read at the search's end (0 for a feed-forward controller).
inline constexpr int SetPointUsed = 59;
/// The same of a search that failed, kept beside the results as parameters 56 and 57 are.
inline constexpr int FailedSetPointUsed = 60;

} // namespace tav::controller

/// Indices into the parameters of the ramp controller's unit record (label file "$RAMP.LAB").
namespace tav::ramp {

inline constexpr int Signal = 5; ///< 1 random, 2 sine, 3 off

} // namespace tav::ramp
