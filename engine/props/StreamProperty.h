// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One property of a stream state by property code, as the engine's record services call it.
#pragma once

/// Property code of the total actual volume of the given amounts (a volume flow [ft3/h] for
/// flows).
inline constexpr short PropActualVolume = 9;

/// The value of one property code of the state given by the component flows [lbmol/h], T [degR],
/// P [psia], vapour fraction and enthalpy [Btu/h], in internal units. A value not above 1e-20 is
/// unusable (also the answer when the property calculator is not available, which is reported).
float Get_Stream_Property(float* flows, double T, double P, double vf, double H, short code);
