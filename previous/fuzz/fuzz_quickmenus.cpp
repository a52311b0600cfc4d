// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's quick menus ("RELL.MSG", "HALDEN1.MSG"): the input is the text of a
/// keyed message catalogue, and the quick menu of each key of its first lines, and of keys it may
/// lack, is taken from it as the engine's sheets take theirs.
#include "fuzz/FuzzSupport.h"
#include "previous/legacycalc/SpreadsheetForms.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tav::fuzz::InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int line = 0; line < 16 && start < text.size(); ++line) {
        (void)vq4::quickMenuItems(text, text.substr(start, 4).c_str());
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    for (const char* key : {"AA00", "ZZ99", "", "A", "\xff\xff\xff\xff"})
        (void)vq4::quickMenuItems(text, key);
    return 0;
}
