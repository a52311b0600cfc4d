// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the cake filtration units' records, the filter's and the
/// basket centrifuge's (`EBUFFER::params`, the index is the parameter number - 1, as in the label
/// files "$FLTR.LAB" and "$CFUG.LAB").
#pragma once

namespace tav::cakefilter {

/// The specific cake resistance given [ft/lb]; 0: found by Kozeny-Carman from the particle size.
inline constexpr int CakeResistance = 9;
/// The resistance Kozeny-Carman gave in the last calculation [ft/lb] (0 when the resistance was
/// given or not used): the report shows it for the resistance not given. Kept apart from the
/// filter's costing switch (index 16), which a resistance written there would turn on.
inline constexpr int CakeResistanceUsed = 18;
/// The liquid mass fraction of the wet cake given (0: derived from the cake porosity).
inline constexpr int CakeLiquidFraction = 11;
/// The liquid mass fraction the cake left with in the last calculation (0 without a cake): the
/// report shows it for the fraction given or derived, which a feed short of liquid cannot give.
inline constexpr int CakeLiquidFractionReached = 17;

} // namespace tav::cakefilter
