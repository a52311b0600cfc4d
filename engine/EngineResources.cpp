// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine library's resource module and its place in the resource chain.
#include "engine/EngineResources.h"

namespace {

using namespace tav::res;

// The component-list window: the list of the job's components and its three buttons.
DialogTemplate componentListDialog()
{
    DialogTemplate d;
    d.id = 155;
    d.caption = "View/Edit Component";
    d.cx = 151;
    d.cy = 154;
    d.style = DsCaption | DsSysMenu;
    d.face = "Arial";
    d.controls = {
        {1024, Ctl::ListBox, 9, 7, 131, 114, CsBorder | CsVScroll | CsNotify | CsTabStop, ""},
        {1000, Ctl::Button, 9, 128, 41, 15, CsTabStop, "View/Edit"},
        {1002, Ctl::Button, 54, 128, 41, 15, CsTabStop, "Plot"},
        {1003, Ctl::Button, 99, 128, 41, 15, CsTabStop, "Print"},
    };
    return d;
}

ResourceModule& engineModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VqxDll");
        m.addDialog(componentListDialog());
        return m;
    }();
    return module;
}

// The library joins the chain of resource libraries when it is loaded, before any caller can ask
// for its handle; it stays there until the program ends.
const bool s_joined = [] {
    joinResourceChain(&engineModule());
    return true;
}();

} // namespace

tav::res::ResourceHandle GetVQXDLLResourceHandle()
{
    return &engineModule();
}
