// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shape records of the entries of older symbol and icon library files, each becoming a
/// shape of the entry's new shape list.
#pragma once

#include "previous/SHAPES/NkTransform.h"

#include <cstddef>
#include <string>

namespace vq4 {

class NkShapeList;

/// The transform of an 18-byte placement block: location the imported position, scale 256 plus
/// the scale change, the two mirror bytes as flips.
NkTransform PlacementTransform(const unsigned char* block);
/// The name of a placement block: up to 8 characters before the first NUL, trailing blanks
/// removed.
std::string PlacementName(const unsigned char* block);

/// What the records of one entry are read with.
struct OldEntryContext
{
    std::string name; ///< the entry's name as read (not translated)
    int number = 0;
    NkTransform transform; ///< the entry's placement
    NkShapeList* shapes = nullptr;
    unsigned inlets = 0;
    unsigned outlets = 0;
    bool hasPorts = false;
    bool iconFile = false; ///< an icon library (outlet labels, nested icons)
};

/// Reads the shape record at pos of the file's bytes and appends its shape; pos moves past it.
/// False for a record that runs past the end of the file, an unknown type, a text of length 0,
/// or (in an icon library) a nested symbol that neither the job's symbol nor icon table holds.
bool ReadOldShapeRecord(OldEntryContext& context,
                        const unsigned char* data,
                        std::size_t size,
                        std::size_t& pos);

} // namespace vq4
