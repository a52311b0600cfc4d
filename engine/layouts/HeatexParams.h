// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the heat exchanger's unit record (`EBUFFER::params`, the index
/// is the parameter number - 1, as in the label file "$HTXR.LAB").
#pragma once

namespace tav::htxr {

inline constexpr int ShellFactor = 17;        ///< shell factor of the correction factor
inline constexpr int TubePassesPerShell = 18; ///< tube passes per shell
inline constexpr int NumberOfZones = 19;      ///< zones of the zone analysis (2 to 20)
inline constexpr int CalculatedDuty = 20;     ///< calculated duty [Btu/h]
inline constexpr int FlowArrangement = 63; ///< 0 countercurrent, 1 outlet difference, 2 co-current
inline constexpr int RigorousMode = 67;    ///< rigorous rating mode; above 0 the rating ran

} // namespace tav::htxr
