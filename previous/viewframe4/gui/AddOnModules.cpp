// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The two add-on calculation modules of the run view, each a library of its own loaded by name
/// from the system folder only when its command is chosen: the kinetic rate regression and the
/// shell-and-tube exchanger design and rating.
#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "platform/DynLib.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/viewframe4/gui/NkXYView.h"
#include "previous/viewframe4/gui/RunView.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

namespace vq4 {

void NkRunView::runAddOn(const char* library,
                         const char* entry,
                         const char* module,
                         bool closePlots)
{
    const std::string path = vq4::GetSystemPathPrefix() + library;
    // The module's window library, where its entry is not in the library the name resolves to;
    // unloaded last, together with the library it needs (the window library's hooks are kept
    // in that library until both are gone).
    tav::DynLib windows;
    tav::DynLib lib;
    if (!lib.open(path)) {
        // A missing file, or one that is no loadable library.
        const unsigned long code = NkFile::Exists(path) ? ENOEXEC : ENOENT;
        char state[1024];
        std::snprintf(state, sizeof state, tav::baseString(43677).c_str(), module, path.c_str());
        SystemErrorMsgBox(code, state);
        return;
    }
    using Entry = void (*)();
    auto run = reinterpret_cast<Entry>(lib.symbol(entry));
    // A module with windows keeps its entry in its window library beside it, under the module's
    // name with "_gui" ("kineticfit4.DLL": libkineticfit4_gui.so).
    if (!run) {
        const std::string name(library);
        const std::size_t dot = name.rfind('.');
        const std::string windowLibrary = dot == std::string::npos
                                              ? name + "_gui"
                                              : name.substr(0, dot) + "_gui" + name.substr(dot);
        if (windows.open(vq4::GetSystemPathPrefix() + windowLibrary))
            run = reinterpret_cast<Entry>(windows.symbol(entry));
    }
    if (!run) {
        PrintfMsgBox(43678, module);
        return;
    }
    try {
        run();
        if (closePlots)
            CloseAllXYViews();
    } catch (const std::exception&) {
        // The module reported its own failure; the library is unloaded below.
    }
}

void NkRunView::OnRateRegression()
{
    runAddOn("kineticfit4.DLL", "DoRateRegression", "kineticfit4", true);
}

void NkRunView::OnSizeShellAndTube()
{
    // The module's dialogs are in its window library beside it ("VQTherm_gui.DLL"). The module
    // is loaded first, so that the window library binds to this copy of it; its dialogs are
    // installed while the module runs and taken out again before the libraries are unloaded.
    // Without the window library the module runs with every dialog answering Cancel.
    tav::DynLib module;
    tav::DynLib windows;
    using Hook = void (*)();
    Hook install = nullptr, remove = nullptr;
    if (module.open(vq4::GetSystemPathPrefix() + "VQTherm.DLL") &&
        windows.open(vq4::GetSystemPathPrefix() + "VQTherm_gui.DLL")) {
        install = reinterpret_cast<Hook>(windows.symbol("InstallExchangerDialogs"));
        remove = reinterpret_cast<Hook>(windows.symbol("RemoveExchangerDialogs"));
    }
    if (install && remove)
        install();
    runAddOn("VQTherm.DLL", "DoVQTherm", "VQTherm", false);
    if (install && remove)
        remove();
}

} // namespace vq4
