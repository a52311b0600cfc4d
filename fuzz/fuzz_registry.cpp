// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Registry hives: the input is the current user's hive file, read as the settings read it (every
/// key and value listed and read), changed and written back, and read again.
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

namespace {

/// Lists and reads the keys below a key, at most `budget` of them in all (a hive of many keys
/// costs in proportion to its length).
void visit(tav::reg::Hive hive, const std::string& key, int depth, int& budget)
{
    namespace reg = tav::reg;
    for (const std::string& name : reg::valueNames(hive, key)) {
        reg::getString(hive, key, name);
        reg::getDword(hive, key, name);
    }
    if (depth > 8)
        return;
    for (const std::string& sub : reg::subKeys(hive, key)) {
        if (--budget < 0)
            return;
        visit(hive, key.empty() ? sub : key + "\\" + sub, depth + 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace reg = tav::reg;
    static const std::string file = [] {
        tav::fuzz::home();
        tav::fuzz::folder("registry");
        return reg::hiveFile(reg::Hive::CurrentUser);
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(file, data, size);
    reg::reload();
    int budget = 64;
    visit(reg::Hive::CurrentUser, "", 0, budget);
    const std::string key = "Software\\Morvelle\\Tavrino\\TAVRINO 5\\Misc";
    reg::getString(reg::Hive::CurrentUser, key, "OPCServer");
    reg::setString(reg::Hive::CurrentUser, key, "Fuzz", "a=s:\\n[b]");
    reg::setDword(reg::Hive::CurrentUser, key, "Count", 7);
    reg::deleteValue(reg::Hive::CurrentUser, key, "OPCServer");
    reg::copyKey(reg::Hive::CurrentUser, "Software", reg::Hive::DefaultUser, "Software");
    reg::deleteKey(reg::Hive::DefaultUser, "Software");
    // What was written reads back as it was written.
    reg::reload();
    if (reg::getString(reg::Hive::CurrentUser, key, "Fuzz").value_or("") != "a=s:\\n[b]")
        __builtin_trap();
    return 0;
}
