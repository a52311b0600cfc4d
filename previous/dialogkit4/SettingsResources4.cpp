// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dialog templates of the settings, parameter and directory selection dialogs.
#include "previous/dialogkit4/SettingsResources4.h"

namespace vq4::detail {

namespace {

using namespace tav::res;

// Builds six dialog templates in code and puts them, with one bitmap, into the resource module it
// is handed. addSettingsResources is the entry: it runs three private helpers, and each of these
// starts a template with dialog(), which sets id, caption, size and the style below, then assigns
// the whole control list and adds the finished template to the module. Positions and sizes are
// literal dialog units, so a new control means checking its neighbours and the dialog's height.
// Controls are told apart by number, so code that uses a number has to change with it.
constexpr unsigned kModal = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp;
// Base style of the edit fields here; a field adds its own flags to it, as 2078 does with
// CsReadOnly, so that its value is shown but cannot be typed over.
constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;

// Makes one row of the status bar groups: 190 wide from x 12 it ends at 202, inside the group
// boxes, whose right edge is at 5 + 205 = 210. Rows are 10 high and so must be at least 10 apart.
DialogControl check(int id, int x, int y, const char* text)
{
    return {id, Ctl::CheckBox, x, y, 190, 10, CsTabStop, text};
}

// Adds the settings dialog in two columns, the three groups at the left and the loose options and
// fields from x 217 on.
void addMiscSettings(ResourceModule& m)
{
    DialogTemplate d = dialog(290, " Miscellaneous Settings ", 446, 262);
    // The first group box spans 3 to 99 and its eight rows 14 to 94; a ninth at 94 would end at
    // 104, past the box and into the next one, which starts at 102. Control numbers do not follow
    // the order on the screen (1763, 1758, 1753), so a check box has to be matched by number and
    // not by position. 65535 is shared by the captions and group boxes, so it singles out none of
    // them.
    d.controls = {
        {65535, Ctl::GroupBox, 5, 3, 205, 96, CsNone, " MainFrame StatusBar Panes "},
        check(1763, 12, 14, "Work folder name"),
        check(1758, 12, 24, "Job name"),
        check(1753, 12, 34, "Case study name"),
        check(1760, 12, 44, "Memory load"),
        check(1754, 12, 54, "Caps Lock"),
        check(1761, 12, 64, "Num lock"),
        check(1762, 12, 74, "Scroll lock"),
        check(1755, 12, 84, "24-hour clock"),
        {65535, Ctl::GroupBox, 5, 102, 205, 56, CsNone, " Simulator StatusBar Panes "},
        check(1756, 12, 113, "Current dynamic time"),
        check(1764, 12, 123, "Cursor coordinates"),
        check(1757, 12, 133, "Graphics grid size"),
        check(1759, 12, 143, "Arrow keys sensitivity"),
        {65535, Ctl::GroupBox, 5, 161, 205, 36, CsNone, " Popup Message Window settings "},
        {2075, Ctl::CheckBox, 12, 172, 195, 10, CsTabStop,
         "Start message window in MINIMIZED state"},
        {2074, Ctl::CheckBox, 12, 182, 195, 10, CsTabStop,
         "Flush message window after each unitOp"},
        {1765, Ctl::CheckBox, 217, 8, 224, 10, CsTabStop, "Put settings in System Registry"},
        {2105, Ctl::CheckBox, 217, 20, 224, 10, CsTabStop,
         "Terminate Tavrino without confirmation"},
        {2071, Ctl::CheckBox, 217, 32, 224, 10, CsTabStop, "Don't \"BEEP\" me so much !"},
        {2072, Ctl::CheckBox, 217, 44, 224, 10, CsTabStop,
         "Use Enter to tab between data entry fields"},
        {2073, Ctl::CheckBox, 217, 56, 224, 10, CsTabStop,
         "Allow Esc to simulate the \"Cancel\" button"},
        {2098, Ctl::CheckBox, 217, 68, 224, 10, CsTabStop,
         "Show formulae in component selection list boxes"},
        {2077, Ctl::CheckBox, 217, 80, 224, 10, CsTabStop,
         "Display Excel while sheetunit4 unitOps are calculating"},
        {65535, Ctl::Static, 217, 104, 160, 8, CsNone,
         "Number of streams used by FlashCalc utility"},
        {2078, Ctl::Edit, 380, 102, 26, 12, kEdit | CsReadOnly, ""},
        {2079, Ctl::Frame, 408, 101, 12, 14, CsNone, ""},
        {65535, Ctl::Static, 217, 120, 160, 8, CsNone,
         "Scale used to import Tavrino III flowSheets"},
        {2070, Ctl::Edit, 380, 118, 52, 12, kEdit, ""},
        {65535, Ctl::Static, 217, 138, 40, 8, CsNone, "NotePad"},
        {2080, Ctl::Edit, 262, 136, 170, 12, kEdit, ""},
        {65535, Ctl::Static, 217, 154, 40, 8, CsNone, "WinCalc"},
        {2081, Ctl::Edit, 262, 152, 170, 12, kEdit, ""},
        {1962, Ctl::Button, 262, 170, 80, 14, CsTabStop, "Edit Registry"},
        {65535, Ctl::Static, 5, 204, 430, 8, CsNone,
         "To activate some of these settings, you must restart Tavrino"},
        {998, Ctl::DefButton, 150, 240, 55, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 240, 240, 55, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(d);
}

void addParameterDialogs(ResourceModule& m)
{
    DialogTemplate range = dialog(300, " Plot Range ", 170, 92);
    // Rows are 16 apart. A label sits 2 lower than its field, which centres 8 units of text on a
    // box of 12: 5 + (12 - 8) / 2 = 7.
    range.controls = {
        {65535, Ctl::Static, 5, 7, 80, 8, CsNone, "Lower temperature"},
        {1813, Ctl::Edit, 90, 5, 70, 12, kEdit, ""},
        {65535, Ctl::Static, 5, 23, 80, 8, CsNone, "Upper temperature"},
        {1814, Ctl::Edit, 90, 21, 70, 12, kEdit, ""},
        {65535, Ctl::Static, 5, 39, 80, 8, CsNone, "Number of points"},
        {1815, Ctl::Edit, 90, 37, 70, 12, kEdit, ""},
        {2086, Ctl::CheckBox, 5, 54, 150, 10, CsTabStop, "Plot the points"},
        {998, Ctl::DefButton, 25, 72, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 95, 72, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(range);

    DialogTemplate results = dialog(295, "", 200, 74);
    // The buttons leave the same margin at both sides: 40 at the left, and 200 - (110 + 50) = 40
    // at the right.
    results.controls = {
        {65535, Ctl::Static, 5, 5, 190, 8, CsNone, "FileName to be used for results"},
        {1779, Ctl::Edit, 5, 16, 120, 12, kEdit, ""},
        {1780, Ctl::CheckBox, 5, 34, 190, 10, CsTabStop,
         "Keep prior Sensitivity Analysis results?"},
        {998, Ctl::DefButton, 40, 54, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 54, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(results);

    DialogTemplate conv = dialog(324, " Converted Drawing Placement ", 170, 76);
    // Left is 2133 and Top is 2132, the reverse of their order on the screen; swapping the numbers
    // would exchange the two coordinates. The buttons are numbered 1 and 2, not IdOK4 and
    // IdCancel4 (998 and 999) as in the other five dialogs.
    conv.controls = {
        {65535, Ctl::Static, 5, 7, 80, 8, CsNone, "Left (x)"},
        {2133, Ctl::Edit, 90, 5, 70, 12, kEdit, ""},
        {65535, Ctl::Static, 5, 23, 80, 8, CsNone, "Top (y)"},
        {2132, Ctl::Edit, 90, 21, 70, 12, kEdit, ""},
        {65535, Ctl::Static, 5, 39, 80, 8, CsNone, "Size factor"},
        {2134, Ctl::Edit, 90, 37, 70, 12, kEdit, ""},
        {1, Ctl::DefButton, 25, 56, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 95, 56, 50, 14, CsTabStop, "Cancel"},
    };
    m.addDialog(conv);
}

// Adds the two list dialogs, which offer the same three sort orders in different ways: as push
// buttons in 274 and as radio buttons in 294.
void addDirectoryDialogs(ResourceModule& m)
{
    DialogTemplate list = dialog(274, "", 220, 150);
    // Three buttons of 66 with gaps of 6 fill the width of the list: 5 + 3 * 66 + 2 * 6 = 215, its
    // right edge.
    list.controls = {
        {1370, Ctl::ListBox, 5, 5, 210, 104, CsBorder | CsVScroll | CsTabStop | CsNotify, ""},
        {65535, Ctl::Static, 5, 112, 210, 8, CsNone, ""},
        {1503, Ctl::Button, 5, 114, 66, 14, CsTabStop, "Sort by Name"},
        {1504, Ctl::Button, 77, 114, 66, 14, CsTabStop, "Sort by Date"},
        {1502, Ctl::Button, 149, 114, 66, 14, CsTabStop, "Sort by Dir Order"},
        {998, Ctl::DefButton, 45, 132, 55, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 120, 132, 55, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(list);

    DialogTemplate sel = dialog(294, "", 300, 170);
    // The first radio button opens the group and is its tab stop; a fourth choice belongs after
    // the others without CsGroup, which would start a new group. The right column ends at 212 + 84
    // = 296, within the width of 300.
    sel.controls = {
        {1778, Ctl::Frame, 5, 5, 200, 160, CsNone, ""},
        {65535, Ctl::Static, 212, 5, 84, 8, CsNone, "Search for name"},
        {2094, Ctl::Edit, 212, 15, 84, 12, kEdit, ""},
        {65535, Ctl::GroupBox, 212, 34, 84, 50, CsNone, " Sort list by "},
        {2095, Ctl::Radio, 220, 45, 70, 10, CsTabStop | CsGroup, "Name"},
        {2096, Ctl::Radio, 220, 57, 70, 10, CsNone, "Date"},
        {2097, Ctl::Radio, 220, 69, 70, 10, CsNone, "DIR Order"},
        {998, Ctl::DefButton, 226, 128, 56, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 226, 148, 56, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(sel);
}

} // namespace

// The template numbers 290, 300, 295, 324, 274 and 294 have to stay distinct, as a dialog is asked
// for by its number.
void addSettingsResources(ResourceModule& m)
{
    addMiscSettings(m);
    addParameterDialogs(m);
    addDirectoryDialogs(m);
    // The splash picture shown while the job system loads a job's tables.
    m.addBitmap({141, "", 320, 160, 0, 0, 0x804000, 0xFFFFFF, "Tavrino"});
}

// Leaves the control list empty, so the caller fills it before handing the template to addDialog.
// Unlike the helpers above it stands outside the unnamed namespace, because the header declares
// it.
DialogTemplate dialog(unsigned id, const char* caption, int cx, int cy)
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = cx;
    d.cy = cy;
    // A caller that wants another style has to set it on the returned template.
    d.style = kModal;
    return d;
}

} // namespace vq4::detail
