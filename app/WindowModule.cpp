// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window module, loaded from the program folder.
#include "app/WindowModule.h"

#include "app/BatchRun.h"
#include "platform/DynLib.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>

namespace tav::app {

int runWindowModule(int argc, char** argv, const CommandLine& line)
{
    const std::string path = tav::programDirectory() + "/" + WindowModuleFile;
    // Never closed: the window's objects (the application's and Qt's own) live until the process
    // ends.
    auto* module = new DynLib;
    WindowModuleEntry entry = nullptr;
    if (module->open(path))
        entry = reinterpret_cast<WindowModuleEntry>(module->symbol(WindowModuleEntryName));
    if (!entry) {
        const std::string why = module->isOpen()
                                    ? std::string("it has no entry ") + WindowModuleEntryName
                                    : module->error();
        std::fprintf(stderr, "VQ5: the window part of the program (%s) cannot be loaded: %s\n",
                     path.c_str(), why.c_str());
        return int(BatchStatus::StartupFailed);
    }
    return entry(argc, argv, line);
}

} // namespace tav::app
