// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing the selection dialogs' lists of IDs.
#include "previous/dialogkit4/SelectionText4.h"

#include "basekit/NkUIntArray.h"
#include "basekit/ParseString.h"

#include <cstdio>

namespace vq4 {

// Turns typed ID text into a number list and a number list back into short text, the parser doing
// the reading and a single pass over the array the writing.
void ParseIDText(NkUIntArray& ids,
                 const std::string& text,
                 unsigned flags,
                 const NkUIntArray& allowed)
{
    ids.Empty();
    ParseString parser(text);
    parser.GetUIntArray(ids, flags, allowed);
}

std::string CompactIDText(const NkUIntArray& ids)
{
    std::string out;
    std::string tail;
    unsigned previous = 0;
    unsigned runStart = 0;
    char buf[16];
    for (int i = 0; i < ids.GetSize(); ++i) {
        const unsigned v = ids.GetAt(i);
        if (i == 0) {
            std::snprintf(buf, sizeof buf, "%u", v);
            out += buf;
            runStart = v;
        } else if (v == previous + 1) {
            // tail holds the end of the run so far and is overwritten as the run grows: 4, 5, 6
            // makes it " 5" and then "-6", so a pair stays two numbers.
            std::snprintf(buf, sizeof buf, v - runStart > 1 ? "-%u" : " %u", v);
            tail = buf;
        } else {
            // A run of one value has no tail to write.
            if (previous != runStart) {
                out += tail;
                tail.clear();
            }
            std::snprintf(buf, sizeof buf, " %u", v);
            out += buf;
            runStart = v;
        }
        previous = v;
    }
    return out + tail;
}

} // namespace vq4
