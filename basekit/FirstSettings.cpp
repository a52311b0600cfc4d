// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The default settings of a first start.
#include "basekit/FirstSettings.h"

#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

namespace tav {

bool writeFirstSettings(std::string& written, std::string& why)
{
    written.clear();
    const std::string ini = windowsDirectory() + "/VQ5.INI";
    const std::string key = "Software\\Morvelle\\Tavrino\\TAVRINO 5";
    if (why = profile::fault(ini); !why.empty()) {
        why += " It is left as it is; repair or remove it first.";
        return false;
    }
    // What a program ended while it wrote the settings left beside them goes as the next starts.
    removeDeadWritersFiles(ini);
    if (fileExists(ini) || reg::keyExists(reg::Hive::CurrentUser, key) ||
        reg::keyExists(reg::Hive::DefaultUser, key))
        return true;
    const std::string work = homeRoot() + "/VQ5DATA";
    createDirectory(homeRoot());
    createDirectory(windowsDirectory());
    createDirectory(work);
    const std::string text = "[Tavrino 5]\nUseReg=No\n\n[VQ5Directory]\nDataFileDirectory=" + work +
                             "\nPoolFileDirectory=\n\n[Report]\nUseExcel=0\n";
    if (!writeFileAtomic(ini, text)) {
        why = "the default settings cannot be written to " + ini;
        return false;
    }
    written = ini;
    return true;
}

} // namespace tav
