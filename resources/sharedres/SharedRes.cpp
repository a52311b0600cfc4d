// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shared resource library's dialogs, menus, tool bars, pictures and accelerator tables.
#include "resources/sharedres/SharedRes.h"

#include "resources/sharedres/SharedStrings.h"

namespace tav::res {
namespace {

constexpr unsigned kModalStyle = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp | DsVisible;

/// A dialog of the shared library whose contents belong to windows built elsewhere: its caption,
/// a prompt line and the OK and Cancel buttons.
DialogTemplate plainDialog(unsigned id, std::string caption)
{
    DialogTemplate d;
    d.id = id;
    d.caption = std::move(caption);
    d.cx = 186;
    d.cy = 62;
    d.style = kModalStyle;
    d.controls = {
        {65535, Ctl::Static, 7, 7, 172, 20, CsNone, ""},
        {1, Ctl::DefButton, 35, 40, 50, 14, CsTabStop, "&OK"},
        {2, Ctl::Button, 101, 40, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

void addDialogs(ResourceModule& m)
{
    // Progress report: the message above, the place of the bar below; no buttons, no cancel.
    DialogTemplate progress;
    progress.id = 223;
    progress.caption = " Progress Report ";
    progress.x = 20;
    progress.y = 20;
    progress.cx = 200;
    progress.cy = 66;
    progress.style = DsCaption | DsModalFrame | DsVisible;
    progress.controls = {
        {1134, Ctl::Static, 7, 6, 186, 30, CsCenter, ""},
        {1048, Ctl::Frame, 7, 42, 186, 14, CsNone, ""},
    };
    m.addDialog(progress);

    // Quantity chooser of the engineering-units converter.
    DialogTemplate units;
    units.id = 226;
    units.caption = " Engineering Units Converter ";
    units.x = 10;
    units.y = 50;
    units.cx = 141;
    units.cy = 162;
    units.style = kModalStyle;
    units.controls = {
        {1140, Ctl::ListBox, 5, 5, 131, 132, CsBorder | CsVScroll | CsTabStop | CsNotify, ""},
        {999, Ctl::Button, 35, 144, 70, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(units);

    // The empty one-by-one template of the conversion sheet: its controls are made at run time.
    DialogTemplate sheet;
    sheet.id = 227;
    sheet.caption = "";
    sheet.x = 1;
    sheet.y = 1;
    sheet.cx = 1;
    sheet.cy = 1;
    sheet.style = kModalStyle;
    m.addDialog(sheet);

    // File name, file spec or directory path.
    DialogTemplate fileName;
    fileName.id = 275;
    fileName.caption = "";
    fileName.cx = 161;
    fileName.cy = 67;
    fileName.style = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp;
    fileName.controls = {
        {1076, Ctl::Static, 5, 5, 150, 18, CsNone, ""},
        {1074, Ctl::Edit, 5, 27, 150, 12, CsBorder | CsTabStop | CsAutoHScroll, ""},
        {1, Ctl::DefButton, 20, 47, 50, 14, CsTabStop, "&OK"},
        {2, Ctl::Button, 90, 47, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(fileName);

    // The message box of a running simulation.
    DialogTemplate simBox;
    simBox.id = 323;
    simBox.caption = " Simulation MessageBox ";
    simBox.cx = 214;
    simBox.cy = 84;
    simBox.style = DsCaption | DsModalFrame | DsVisible;
    simBox.controls = {
        {1055, Ctl::Static, 7, 7, 200, 48, CsCenter, ""},
        {990, Ctl::DefButton, 30, 62, 60, 14, CsTabStop, "&Go"},
        {991, Ctl::Button, 110, 62, 74, 14, CsTabStop, "&Abort Simulation"},
    };
    m.addDialog(simBox);

    // Dialogs whose layouts belong to the windows that use them.
    const std::pair<unsigned, const char*> captions[] = {
        {212, " Pen Color and Styles "},
        {213, " Grid Selection "},
        {214, " Text Entry "},
        {216, " Selection "},
        {217, " Selection List "},
        {218, " Identifier "},
        {219, " Selection "},
        {220, " Label "},
        {221, " Physical Properties Database "},
        {222, " Profile Selection "},
        {224, " Settings "},
        {225, " Streams Editing - Default Units "},
        {228, " Settings "},
        {229, " Settings "},
        {231, " Settings "},
        {232, " Notice - WAR Algorithm "},
        {247, " Settings "},
        {271, " Settings "},
        {272, " Settings "},
        {274, " Settings "},
        {276, " Job Accounting Information "},
        {277, " Dump Plot Options "},
        {278, " Stream DataBox - Stream Selection "},
        {279, " What Does This Entry Represent? "},
        {280, " Select Stream Property "},
        {281, " Settings "},
        {282, " PFD Drawing Control "},
        {283, " Dump Plot to Excel "},
        {285, " Simulation in Progress "},
        {286, " Independent Variables "},
        {287, " Independent Steps "},
        {288, " Dependent Variables "},
        {289, " Settings "},
        {290, " Miscellaneous Settings "},
        {291, " Select Equation of State "},
        {293, " Tavrino Network Browser "},
        {294, " Settings "},
        {295, " Settings "},
        {296, " Sensitivity Analysis - XY Plot "},
        {297, " Sensitivity Analysis - Parameter Plot "},
        {298, " Select Property for Plotting "},
        {299, " Dynamic Simulation Run Time Specifications "},
        {301, " Settings "},
        {318, " Light / Heavy Key Selection "},
        {319, " Select Visible Quadrants "},
        {320, " Select XY DataSet Styles "},
    };
    for (const auto& [id, caption] : captions)
        m.addDialog(plainDialog(id, caption));
}

void addMenus(ResourceModule& m)
{
    // The edit menu of the validating edit controls (its first submenu is the context menu).
    m.addMenu({139,
               {{0,
                 "Edit",
                 {{42935, "&EU Converter\tF6", {}},
                  {42940, "Calculato&R\tF7", {}},
                  {},
                  {57643, "&Undo", {}},
                  {},
                  {57635, "Cu&t", {}},
                  {57634, "&Copy", {}},
                  {57637, "&Paste", {}},
                  {57632, "&Delete", {}},
                  {},
                  {57642, "Select &All", {}}}}}});
    // Context menus of the shared views: copy, save, print and close.
    for (unsigned id : {6u, 17u, 129u, 130u, 131u, 132u, 133u, 134u, 135u, 136u, 137u, 138u})
        m.addMenu({id,
                   {{0,
                     "Popup",
                     {{43506, "&Copy\tCtrl+C", {}},
                      {42884, "&Save\tCtrl+S", {}},
                      {},
                      {57607, "&Print...", {}},
                      {},
                      {57602, "&Close", {}}}}}});
}

void addToolBarsAndPictures(ResourceModule& m)
{
    // Tool bars with their bitmaps of the same number: copy, save, print, help.
    for (unsigned id : {17u, 128u, 130u, 131u, 132u, 133u, 134u, 135u, 136u, 137u, 138u}) {
        m.addToolBar({id, 16, 15, {43506, 42884, 0, 57607, 0, 57670}});
        m.addBitmap({id, "", 16 * 4, 15, 0, 0, 0xC0C0C0, 0x800000, "T"});
    }
    for (unsigned id = 129; id <= 138; ++id)
        m.addIcon({id, "", 32, 32, 0, 0, 0xC0DCC0, 0x800000, std::to_string(id)});
    for (unsigned id : {201u, 230u, 284u, 292u})
        m.addCursor({id, "", 32, 32, 0, 0, 0xFFFFFF, 0x000000, "+"});
    for (unsigned id = 256; id <= 269; ++id)
        m.addCursor({id, "", 32, 32, 16, 16, 0xFFFFFF, 0x000000, "+"});
}

void addAccelerators(ResourceModule& m)
{
    // The views: Ctrl+C copies, Ctrl+S saves, Escape acts as a right click.
    m.addAccelerators(
        {16, {{'C', AccCtrl, 43506}, {'S', AccCtrl, 42884}, {VkEscape, AccNone, 997}}});
    // The conversion sheet: Return applies, Ctrl+Return applies as well.
    m.addAccelerators({227, {{VkReturn, AccNone, 995}, {VkReturn, AccCtrl, 996}}});
    for (unsigned id : {6u, 17u, 208u, 209u, 210u})
        m.addAccelerators({id, {{'C', AccCtrl, 43506}, {VkF1, AccNone, 57670}}});
}

ResourceModule& sharedModule()
{
    // The tables are made on the first lookup; the library joins the chain at load.
    static ResourceModule module("sharedres", [](ResourceModule& m) {
        addSharedStrings(m);
        addDialogs(m);
        addMenus(m);
        addToolBarsAndPictures(m);
        addAccelerators(m);
    });
    return module;
}

/// Joins the resource chain when the library is loaded.
const bool s_joined = [] {
    joinResourceChain(&sharedModule());
    return true;
}();

} // namespace
} // namespace tav::res

tav::res::ResourceHandle GetTVRNResourceHandle()
{
    return &tav::res::sharedModule();
}
