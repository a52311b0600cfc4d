// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the dynamic vessel's unit record (`EBUFFER::params`, the index
/// is the parameter number - 1, as in the label file "$DVSL.LAB").
#pragma once

namespace tav::dvsl {

inline constexpr int ThermalMode = 1;               ///< thermal mode
inline constexpr int InitialLiquidLevel = 20;       ///< initial liquid level
inline constexpr int LiquidHeld = 63;               ///< the holdup held all liquid
inline constexpr int PressureHeldVapourVented = 64; ///< pressure held, vapour vented
inline constexpr int ChargeMode = 74;               ///< charge mode (1 by amount, 2 by level)

} // namespace tav::dvsl
