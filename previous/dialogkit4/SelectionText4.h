// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The text form of a list of object IDs as the selection dialogs show it: single numbers and
/// ranges, read under the flags of NkUIntArray::AddUIntVal and written compactly.
#pragma once

#include <string>

class NkUIntArray;

namespace vq4 {

/// Empties ids, then adds every number and every range "a-b" of the text value by value under the
/// flags; values that are not in allowed are dropped (an empty allowed list takes every value),
/// and words are skipped.
void ParseIDText(NkUIntArray& ids,
                 const std::string& text,
                 unsigned flags,
                 const NkUIntArray& allowed);

/// The IDs in their order, a run of three or more consecutive values written as its first and
/// last joined by a dash: 1, 2, 3, 5, 7, 8 gives "1-3 5 7 8".
std::string CompactIDText(const NkUIntArray& ids);

} // namespace vq4
