// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared archive helpers of the vector and matrix classes: counts, and the report of a damaged
/// archive that leaves the object empty instead of ending the caller's load. Shared with the
/// previous generation's math library, whose objects read themselves the same way.
#pragma once

#include "platform/Archive.h"

#include <cstdint>

class CObject;

namespace tav::detail {

/// Reads a signed 16-bit element count; a negative count is damage (raises CArchiveException).
int readElementCount(CArchive& ar);

/// Writes an element count as a signed 16-bit value.
void writeElementCount(CArchive& ar, int count);

/// Tells the user that an object could not be read from an archive: "Attempt to Archive %s
/// object\r\ncaused exception %d:\r\n%s" with the object's class name, the cause and the text.
void reportArchiveFailure(const CObject& object, const CArchiveException& e);

} // namespace tav::detail
