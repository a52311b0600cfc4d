// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Settings files (".INI"): the input is a settings file of the Windows folder, read and written.
#include "fuzz/FuzzSupport.h"
#include "platform/Profile.h"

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
    for (const std::string& section : profile::sections("F.INI")) {
        profile::getString("F.INI", section, "Count", "x");
        profile::getInt("F.INI", section, "Count", 1);
    }
    profile::getInt("F.INI", "Misc", "Count", 1);
    profile::writeString("F.INI", "Misc", "Count", "2");
    profile::deleteKey("F.INI", "Misc", "Other");
    return 0;
}
