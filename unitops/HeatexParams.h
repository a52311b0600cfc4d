// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the heat exchanger's unit record (`EBUFFER::params`, the index
/// is the parameter number - 1, as in the label file "$HTXR.LAB").
#pragma once

namespace tav::htxr {

inline constexpr int CalculatedDuty = 20; ///< calculated duty [Btu/h]
inline constexpr int RigorousMode = 67;   ///< rigorous rating mode; above 0 the rating ran

} // namespace tav::htxr
