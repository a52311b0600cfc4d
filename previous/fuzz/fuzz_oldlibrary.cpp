// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The older product generation's symbol ("SYMBOLS") and icon ("ICONS") libraries: the input is a
/// library's bytes, read as the conversion reads a symbol library (its magic "NkSY01"), and,
/// with that magic in place of its own, as an icon library; every drawing read is made an
/// assembly and stored in a table as the conversion stores it.
#include "fuzz/FuzzSupport.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/flowshapes4/oldfiles/OldLibraries.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = tav::fuzz::folder("level");
    const tav::fuzz::InputScope scope;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    vq4::NkAssemblyArray symbols;
    vq4::ReadOldLibrary(bytes, "NkSY01", "DP", "I", false, nullptr, [&](vq4::OldLibraryImage& e) {
        symbols.AddAssembly(new vq4::NkAssembly(e.name, unsigned(e.number), e.shapes, 3));
        return true;
    });
    symbols.Store(folder + "NkSYMBOL.UF");
    if (bytes.size() >= 6)
        bytes.replace(0, 6, "NkIC01");
    vq4::NkAssemblyArray icons;
    vq4::ReadOldLibrary(
        bytes, "NkIC01", "D", "A", true, [](const std::string& code) { return !code.empty(); },
        [&](vq4::OldLibraryImage& e) {
            icons.AddAssembly(new vq4::NkAssembly(e.name, unsigned(e.number), e.shapes, 3));
            return true;
        });
    icons.Store(folder + "NkUNITOP.UF");
    return 0;
}
