// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's conversion of a unit record's parameters between internal units and the
/// units of the job's profile, for the unit's input form: each parameter by the quantity that the
/// unit's mode parameters give it.
#pragma once

struct EBUFFER;

namespace vq4 {

/// Display units to internal units, in place (after the form was confirmed).
void load_unit_values(EBUFFER* record);
/// Internal units to display units, in place (before the form opens).
void unload_unit_values(EBUFFER* record);
/// The record's inlet (positive) and outlet (negative) connections among its 14.
int rec_nins(const EBUFFER* record);
int rec_nouts(const EBUFFER* record);

/// The exported forms of the two conversions.
void LoadUnit(EBUFFER* record);
void UnLoadUnit(EBUFFER* record);

/// A value converted by quantity code (1 flow rate to 21 heat-transfer coefficient) through the
/// previous engine's converters: to display units (show) or to internal units (put); other codes
/// leave it unchanged.
double previousVarShow(double value, short code);
double previousVarPut(double value, short code);

} // namespace vq4
