// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The lines of the line selection.
#include "previous/dialogkit4/SelectionLines4.h"

#include "basekit/NkBOOLVector.h"
#include "previous/basekit4/JobHelpers4.h"

namespace vq4 {

// Brings the lines to a fixed width in place and notes, before the padding hides it, which of them
// held any characters.
void PrepareSelectionLines(std::vector<std::string>& lines, NkBOOLVector& flags)
{
    NkBOOLVector fresh(int(lines.size()), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        // A line of blanks only counts as not empty.
        fresh[int(i)] = line.empty() ? 0 : 1;
        if (line.size() < 50)
            line.append(50 - line.size(), ' ');
        else
            TruncateString(line, 50);
    }
    flags = fresh;
}

} // namespace vq4
