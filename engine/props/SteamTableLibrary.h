// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The steam-table library as the engine uses it: loaded by name from the program folder on
/// first use, its water and steam functions looked up by their names, and every call checked
/// for the library's error state, so that a state outside the tables stops the calculation with
/// the library's message instead of giving a number.
#pragma once

namespace tav {

/// Which function of the library.
enum class SteamTableFunction
{
    HSteam, ///< enthalpy of steam [Btu/lb]
    HWater, ///< enthalpy of liquid water [Btu/lb]
    SSteam, ///< entropy of steam [Btu/(lb R)]
    SWater, ///< entropy of liquid water [Btu/(lb R)]
};

/// Calls the library's function at P [psia] and T [R] and returns its per-pound value in *value.
/// False (with *value 0) when the library cannot be loaded (reported as not available) or the
/// state lies outside the tables (the library's message is reported); either report stops the
/// calculation.
bool steamTableValue(SteamTableFunction which, double P, double T, double* value);

/// Saturation pressure of water [psia] at T [R] from the library. False (with *p 0) when the
/// library cannot be loaded (reported as not available) or T lies outside the saturation line
/// (the library's message goes to the message window once; the calculation goes on).
bool steamTableVapourPressure(double T, double* p);

} // namespace tav
