// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the kinetic reactor's unit record (`EBUFFER::params`, the index
/// is the parameter number - 1, as in the label file "$KREA.LAB").
#pragma once

namespace tav::krea {

inline constexpr int ReactorType = 1;        ///< reactor type (2 plug flow)
inline constexpr int ReactorVolume = 8;      ///< reactor volume
inline constexpr int NumberOfReactions = 19; ///< reactions (the batch reactor keeps them alike)
inline constexpr int VolumeUnit = 22;        ///< volume unit code of the kinetic input
inline constexpr int RateSource = 28; ///< 0 built-in rate law, 1 workbook, 2 user-added functions

} // namespace tav::krea
