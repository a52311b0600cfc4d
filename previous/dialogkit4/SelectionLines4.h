// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The lines of a text file as the line selection shows them: each exactly 50 characters, and a
/// flag per line that starts set for every line that is not empty.
#pragma once

#include <string>
#include <vector>

class NkBOOLVector;

namespace vq4 {

/// Pads or cuts every line to 50 characters (a longer line keeps 46 and gets " ...") and sets the
/// flags: one per line, true where the line was not empty.
void PrepareSelectionLines(std::vector<std::string>& lines, NkBOOLVector& flags);

} // namespace vq4
