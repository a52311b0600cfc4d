// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The valve: an adiabatic pressure drop of one inlet stream, the outlet flashed at the inlet's
/// enthalpy; a closed valve passes a trickle flow and gives the stored flow back when it opens.
#pragma once

/// Calculates the valve of the working set. Parameter 2 is the outlet pressure, 3 a temperature at
/// which the outlet is at its dew point, 4 one at which it is at its bubble point, 5 the pressure
/// drop (it wins over 2 to 4), 6 the state (1 closed), 7 the flow kept while closed.
void valve();
