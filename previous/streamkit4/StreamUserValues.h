// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One value of a stored stream set from outside (a sensitivity study varying a stream
/// variable): the stream's array loaded, the value applied in user units, the array stored back
/// and the stream reflashed by the previous engine.
#pragma once

#include <string>

namespace vq4 {

/// Sets value id of the stream with that record id to value (user units). A stream without a
/// stored record shows message and gives 0; a failed store gives 0. 1 when stored (the drawn
/// stream of that record, when there is one, is reflashed).
int UpdateStreamWithUserVal(unsigned recID,
                            unsigned id,
                            const double& value,
                            const std::string& message);

} // namespace vq4
