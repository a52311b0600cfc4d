// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the pipe's unit record (`EBUFFER::params`, the index is the
/// parameter number - 1, as in the label file "$PIPE.LAB").
#pragma once

namespace tav::pipe {

inline constexpr int Method = 1;             ///< calculation method
inline constexpr int NumberOfSegments = 105; ///< number of segments
inline constexpr int FlowMode = 166;         ///< flow mode
inline constexpr int FrictionForm = 167;     ///< turbulent friction factor: 0 Churchill, 1 Jain
/// written: the correlations the segments used, bit 1 << code for each method code
inline constexpr int CorrelationsUsed = 168;

} // namespace tav::pipe
