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
/// written: the correlations the segments used, bit 1 << code for each method code; bit 0
/// (PreviousFriction) alone where the previous engine's pipe calculated the line
inline constexpr int CorrelationsUsed = 168;
/// The bit of CorrelationsUsed that says the line's friction factor is the previous engine's:
/// 64/Re up to Re 2000, Churchill's form above it, no blend between them and no other form.
inline constexpr int PreviousFriction = 1;

} // namespace tav::pipe
