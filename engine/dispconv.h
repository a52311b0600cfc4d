// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversions of volumes, times and amounts to and from a unit chosen on a form by a short code
/// (0 the internal unit); codes outside the table leave the value unchanged.
#pragma once

float vrshow(double x, short code);    ///< ft3 to 0 ft3, 1 m3, 2 liter, 3 cc
float toft3(double x, short code);     ///< back to ft3
float show_time(double x, short code); ///< hours to 0 h, 1 min, 2 s, 3 days
float tohr(double x, short code);      ///< back to hours
float mole_show(double x, short code); ///< lbmol to 0 lbmol, 1 kmol, 2 gmol, 3 mmol x 1000
float to_lbmol(double x, short code);  ///< back to lbmol
