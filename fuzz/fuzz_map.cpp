// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Variable maps (".map"): the input is a map read over a record of 256 bytes, whose values are
/// then written back.
#include "forms/VariableMap.h"
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tav::fuzz::home();
    const tav::fuzz::InputScope scope;
    std::vector<unsigned char> record(256, 0x41);
    std::FILE* map =
        ::fmemopen(const_cast<std::uint8_t*>(size ? data : record.data()), size ? size : 1, "r");
    if (map == nullptr)
        return 0;
    tav::loadVariableMap(map, "F.map", record.data(), record.size());
    std::fclose(map);
    Save_SS_Data();
    return 0;
}
