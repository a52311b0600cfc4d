// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Results of the previous engine's sizing commands written into a unit's own input.
#pragma once

#include <initializer_list>
#include <utility>

namespace vq4 {

/// Stores the values as the unit's record parameters (index k of the record's parameter array,
/// 1 to 249) in the unit's stored input, whatever its type keeps there; nothing for a unit that
/// is not drawn.
void set_unit_parameters(short id, std::initializer_list<std::pair<int, double>> values);

} // namespace vq4
