// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Other programs started by the suite (viewers, editors, the calculator), with their arguments
/// passed as they are: no shell sees them.
#pragma once

#include <string>
#include <vector>

namespace tav {

/// Starts the program argv[0], looked for on the search path, with the arguments argv. With wait
/// the call returns once the program has ended; otherwise a thread collects its end, so that no
/// finished process is left behind. Returns 0, or the error number of the failed start (an empty
/// program name included).
int startProgram(const std::vector<std::string>& argv, bool wait);

} // namespace tav
