// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's flowsheet drawings (".WFS"): the input is a case's drawing, loaded
/// as the case opens it (its objects read, the links of streams and units and the value tags
/// rebuilt) and stored again when it loaded.
#include "fuzz/FuzzSupport.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::folder("case");
    const tav::fuzz::InputScope scope;
    const std::string file = tav::fuzz::writeInput(folder + "JOB1.WFS", data, size);
    vq4::NkFSheetAssembly sheet;
    if (sheet.Load(file) == 1)
        sheet.Store(folder + "AGAIN.WFS");
    return 0;
}
