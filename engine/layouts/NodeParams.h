// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the node's unit record (`EBUFFER::params`, the index is the
/// parameter number - 1, as in the label file "$NODE.LAB").
#pragma once

namespace tav::node {

inline constexpr int PressureOption = 1; ///< 0: the node's pressure floats, nonzero it is given
inline constexpr int NodePressure = 2;   ///< given node pressure [psia]

} // namespace tav::node
