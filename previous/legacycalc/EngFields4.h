// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's unit-type codes (1 to 42) of its forms and reports: a value converted
/// from the internal unit to the user's, and the label of the user's unit.
#pragma once

namespace vq4 {

/// The value (internal units) in the user's unit of the code's quantity; unchanged for a code
/// outside 1 to 42.
double Get_Eng_Field(double value, int unitType);
/// The label of the user's unit of the code's quantity; "Bad Units" for a code outside 1 to 42.
const char* Get_Eng_Str(int unitType);

} // namespace vq4
