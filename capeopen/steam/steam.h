// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The water and steam property functions of the steam-table library: specific enthalpy and
/// entropy of water and steam and the vapour pressure of water in English engineering units.
/// The engine loads the library by name and looks the functions up by these names.
#pragma once

extern "C" {

/// Enthalpy of steam [Btu/lb] at p [psia] and t [R]; 0 with the error state set outside the
/// range of the tables.
void ASME_HSteam(double p, double t, double* h);
/// Enthalpy of liquid water [Btu/lb] at p [psia] and t [R].
void ASME_HWater(double p, double t, double* h);
/// Entropy of steam [Btu/(lb R)] at p [psia] and t [R].
void ASME_SSteam(double p, double t, double* s);
/// Entropy of liquid water [Btu/(lb R)] at p [psia] and t [R].
void ASME_SWater(double p, double t, double* s);
/// Saturation pressure of water [psia] at t [R]; 0 with the error state set outside the
/// saturation line (below the triple point or above the critical point).
double ASME_H2OVP(double t);

/// Error code of the last entry call: 0 when it succeeded (codes in steam1.h).
int ASME_ErrorCode();
/// Text of the last entry call's error ("" when it succeeded).
const char* ASME_ErrorText();
}
