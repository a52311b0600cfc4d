// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Label files of the unit types (".LAB"): the input is a label file.
#include "engine/unitlabels.h"
#include "fuzz/FuzzSupport.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tav::fuzz::home();
    const tav::fuzz::InputScope scope;
    static std::uint8_t empty = 0;
    std::FILE* f =
        ::fmemopen(size ? const_cast<std::uint8_t*>(data) : &empty, size ? size : 1, "r");
    if (f == nullptr)
        return 0;
    SS_LAB labels {};
    tav::readLabelEntries(f, &labels, "F.LAB");
    std::fclose(f);
    return 0;
}
