// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the tank's unit record (`EBUFFER::params`, the index is the
/// parameter number - 1, as in the label file "$TANK.LAB").
#pragma once

namespace tav::tank {

inline constexpr int Temperature = 3;      ///< temperature of the contents [R]
inline constexpr int Pressure = 4;         ///< pressure of the contents [psia]
inline constexpr int ComponentAmount1 = 5; ///< amounts of the components follow, one each
inline constexpr int TotalAmount = 204;    ///< total amount of the contents
inline constexpr int TotalMass = 205;      ///< total mass of the contents

} // namespace tav::tank
