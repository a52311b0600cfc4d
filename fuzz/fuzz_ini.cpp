// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Settings files (".INI"): the input is a settings file of the Windows folder, read and written.
#include "fuzz/FuzzSupport.h"
#include "platform/Profile.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string ini = [] {
        tav::fuzz::home();
        return tav::windowsDirectory() + "/F.INI";
    }();
    const tav::fuzz::InputScope scope;
    std::filesystem::create_directories(tav::windowsDirectory());
    tav::fuzz::writeInput(ini, data, size);
    namespace profile = tav::profile;
    // Every look-up reads the whole file again: only the first eight sections are looked up, so
    // that an input costs in proportion to its length, not to its length times its sections.
    const std::vector<std::string> names = profile::sections("F.INI");
    for (std::size_t k = 0; k < names.size() && k < 8; ++k) {
        profile::getString("F.INI", names[k], "Count", "x");
        profile::getInt("F.INI", names[k], "Count", 1);
    }
    profile::getInt("F.INI", "Misc", "Count", 1);
    profile::writeString("F.INI", "Misc", "Count", "2");
    profile::deleteKey("F.INI", "Misc", "Other");
    return 0;
}
