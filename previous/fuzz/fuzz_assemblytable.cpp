// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's assembly tables, the symbols ("NkSYMBOL.UF") and unit-operation
/// icons ("NkUNITOP.UF") of a level: the input is a table file, loaded as the tables load their
/// levels, its assemblies looked up by name and stored again when it loaded.
#include "fuzz/FuzzSupport.h"
#include "previous/SHAPES/NkAssembly.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::folder("level");
    const tav::fuzz::InputScope scope;
    const std::string file = tav::fuzz::writeInput(folder + "NkSYMBOL.UF", data, size);
    vq4::NkAssemblyArray table;
    if (table.Load(file) != 1)
        return 0;
    for (int k = 0; k < table.GetSize() && k < 64; ++k)
        if (const vq4::NkAssembly* a = table.GetAssembly(k)) {
            int index = -1;
            table.FindAssembly(index, a->GetAssemblyName(), a->GetSeqNo());
        }
    table.Store(folder + "AGAIN.UF");
    return 0;
}
