// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's conversion of a stream the user entered into internal units (R, psia,
/// Btu/h, component mole flows in lbmol/h), and its converters of volumes, times and amounts by a
/// small option number.
#pragma once

namespace vq4 {

/// Converts stream `id` in the engine's stream buffer (read into it when it holds another stream)
/// to internal units and stores it back. already_internal 0: temperature, pressure and heat rate
/// are converted first. Flows and composition are converted from the record's basis and flow unit
/// code in every case; bad entries are reported by messages 607 to 614. A volumetric flow code (7,
/// 8) at a pressure not above 0 reports 615 and stores nothing.
void usiconv(short id, short already_internal);

/// ft3 to option 1 m3, 2 litres, 3 cm3 (35.316 and 28.316 as the engine has them).
float vrshow(double x, short option);
float toft3(double x, short option);
/// Option 1 minutes, 2 seconds, 3 days, to and from hours.
float tohr(double x, short option);
float show_time(double x, short option);
/// lbmol to option 1 kmol, 2 gmol; any other option leaves the amount as it is.
float mole_show(double x, short option);
float to_lbmol(double x, short option);

} // namespace vq4
