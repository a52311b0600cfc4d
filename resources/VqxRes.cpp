// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The current generation's dialogs, menus, tool bars, pictures and accelerator tables.
#include "resources/VqxRes.h"

#include "resources/VqxStrings.h"

#include <cstdio>

namespace tav::res {
namespace {

// Builds the program's dialogs, menus, tool bars, pictures and key tables as plain data and hands
// them to one ResourceModule. The builder functions return each dialog or menu by value, and the
// add functions put the results into the module under numeric ids, or under names for some
// bitmaps. A single module object is created on first use; its filling function runs the add
// functions, together with the string tables from another source. A static initializer puts that
// module into the resource chain at load, and the exported function at the end returns the same
// object. Ids tie the parts together: a command id in a menu also appears in the tool bars and key
// tables, so a change in one place has to be carried to the others.
constexpr unsigned kModalStyle = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp | DsVisible;

/// A dialog whose contents belong to a window built elsewhere: caption, a prompt, OK and Cancel.
DialogTemplate plainDialog(unsigned id, std::string caption)
{
    // Every template in these builders takes the same path: a local object is filled field by
    // field and returned by value, so nothing is shared between two calls and a caller may alter
    // its copy freely.
    DialogTemplate d;
    d.id = id;
    // The caption comes in by value so it can be moved here; the parameter must not be read after
    // this line.
    d.caption = std::move(caption);
    d.cx = 186;
    d.cy = 62;
    // The same kModalStyle goes into every dialog built here, so a change to that constant changes
    // all of them at once. A dialog needing another look has to set its own style.
    d.style = kModalStyle;
    // Id 65535 marks the prompt, which starts empty. In larger dialogs the same id is repeated on
    // many labels and group boxes, so it can't be used to find one control; a text that must be
    // changed at run time needs an id of its own. The layout is symmetric: the buttons span 35 to
    // 85 and 101 to 151, leaving 35 units free on both sides of the 186 wide dialog.
    d.controls = {
        {65535, Ctl::Static, 7, 7, 172, 20, CsNone, ""},
        {1, Ctl::DefButton, 35, 40, 50, 14, CsTabStop, "&OK"},
        {2, Ctl::Button, 101, 40, 50, 14, CsTabStop, "&Cancel"},
    };
    return d;
}

/// Interactive dynamics run: how many more steps.
DialogTemplate runStepsDialog()
{
    DialogTemplate d;
    d.id = 140;
    d.caption = "Interactive Dynamics Run";
    d.cx = 160;
    d.cy = 58;
    d.style = kModalStyle;
    // The controls read as one sentence, "Continue to run", the number, "steps". Labels sit at y
    // 12 and the field at y 10 so that the label text lines up with the text inside the field's
    // border; the other forms use the same offset of two. CsRight only aligns the number, and
    // nothing in the template limits the field to digits, so whoever reads 1011 has to cope with
    // empty or non-numeric text.
    d.controls = {
        {65535, Ctl::Static, 8, 12, 64, 10, CsNone, "Continue to run"},
        {1011, Ctl::Edit, 74, 10, 40, 12, CsBorder | CsTabStop | CsAutoHScroll | CsRight, ""},
        {65535, Ctl::Static, 120, 12, 30, 10, CsNone, "steps"},
        {1, Ctl::DefButton, 20, 36, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 90, 36, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// Snap shot explanation with its "do not show again" box.
DialogTemplate snapShotDialog()
{
    DialogTemplate d;
    d.id = 148;
    d.caption = "Snap Shot Messages";
    d.cx = 262;
    d.cy = 132;
    d.style = kModalStyle;
    // The explanation goes into 1023, a read-only multi-line field with a scroll bar, so its
    // length isn't bound to the size of the dialog. That field has no CsTabStop, which leaves the
    // check box and OK as the tab stops. There is no button with id 2 here, so OK is the only
    // button the template offers.
    d.controls = {
        {1023, Ctl::Edit, 7, 7, 248, 90, CsMultiLine | CsReadOnly | CsBorder | CsVScroll, ""},
        {1022, Ctl::CheckBox, 7, 106, 150, 10, CsTabStop, "Do not show this message again."},
        {1, Ctl::DefButton, 205, 104, 50, 14, CsTabStop, "OK"},
    };
    return d;
}

/// The job folder dialogs: copy or export a job, zip a simulation, rename a job.
DialogTemplate copyJobDialog()
{
    DialogTemplate d;
    d.id = 174;
    d.caption = "Copy/Export Job";
    d.cx = 300;
    d.cy = 166;
    d.style = kModalStyle;
    // Common style of the entry fields. CsAutoHScroll matters for paths, which may be longer than
    // the visible 220 units; without it typing would stop at the right edge. Fields that only
    // display a value add CsReadOnly to it.
    constexpr unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // The upper half shows the source job in three read-only fields, so the user changes it
    // through button 1045 and not by typing. The lower half is editable: the target directory can
    // be typed or located with 1046, and the job name is typed. Keep the read-only flag on 1042,
    // 1043 and 1044 if fields are added, because it is what separates chosen values from entered
    // ones.
    d.controls = {
        {65535, Ctl::GroupBox, 7, 4, 286, 72, CsNone, "Source"},
        {65535, Ctl::Static, 14, 18, 50, 10, CsNone, "Job Path"},
        {1044, Ctl::Edit, 66, 16, 220, 12, edit | CsReadOnly, ""},
        {65535, Ctl::Static, 14, 34, 50, 10, CsNone, "Job Dir"},
        {1043, Ctl::Edit, 66, 32, 220, 12, edit | CsReadOnly, ""},
        {65535, Ctl::Static, 14, 50, 50, 10, CsNone, "Work Dir"},
        {1042, Ctl::Edit, 66, 48, 220, 12, edit | CsReadOnly, ""},
        {1045, Ctl::Button, 186, 61, 100, 13, CsTabStop, "Find job for copying"},
        {65535, Ctl::GroupBox, 7, 80, 286, 60, CsNone, "Target"},
        {65535, Ctl::Static, 14, 94, 50, 10, CsNone, "Directory"},
        {1047, Ctl::Edit, 66, 92, 220, 12, edit, ""},
        {65535, Ctl::Static, 14, 110, 50, 10, CsNone, "Job Name"},
        {1049, Ctl::Edit, 66, 108, 100, 12, edit, ""},
        {1046, Ctl::Button, 186, 108, 100, 13, CsTabStop, "Locate target directory"},
        {1029, Ctl::CheckBox, 66, 125, 120, 10, CsTabStop, "Include all cases"},
        {1, Ctl::DefButton, 86, 146, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 164, 146, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

// A two-line form that asks for a simulation and the zip that goes with it. Unlike the source
// fields of copyJobDialog, both paths can be typed directly, with the "..." buttons as an
// alternative.
DialogTemplate zipSimulationDialog()
{
    DialogTemplate d;
    d.id = 179;
    d.caption = "Zip Simulation";
    d.cx = 280;
    d.cy = 72;
    d.style = kModalStyle;
    constexpr unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // Ids 1042, 1045, 1046 and 1049 are the ones copyJobDialog uses, but with other meanings: 1049
    // is the job name there and the zip path here. Control ids are unique only inside one dialog,
    // so a handler has to know which dialog it serves before it interprets an id.
    d.controls = {
        {65535, Ctl::Static, 7, 9, 40, 10, CsNone, "Simulation:"},
        {1042, Ctl::Edit, 50, 7, 200, 12, edit, ""},
        {1045, Ctl::Button, 254, 7, 18, 12, CsTabStop, "..."},
        {65535, Ctl::Static, 7, 27, 40, 10, CsNone, "Zip:"},
        {1049, Ctl::Edit, 50, 25, 200, 12, edit, ""},
        {1046, Ctl::Button, 254, 25, 18, 12, CsTabStop, "..."},
        {1, Ctl::DefButton, 80, 50, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 150, 50, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

// Laid out like copyJobDialog, with a read-only source above and an editable destination below,
// but with a separate set of control ids. Code written for the copy dialog's fields therefore
// doesn't work on this one unchanged.
DialogTemplate renameJobDialog()
{
    DialogTemplate d;
    d.id = 180;
    d.caption = "Rename Job";
    d.cx = 300;
    d.cy = 150;
    d.style = kModalStyle;
    constexpr unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // The source paths in 1079, 1077 and 1075 can't be typed; 1072 is the button for finding a
    // job. "Work Dir" appears twice: 1075 is the read-only current one and 1080 the editable
    // destination. The destination has no button for browsing, so it depends on typed text.
    d.controls = {
        {65535, Ctl::GroupBox, 7, 4, 286, 72, CsNone, "Source"},
        {65535, Ctl::Static, 14, 18, 50, 10, CsNone, "Job Path"},
        {1079, Ctl::Edit, 66, 16, 220, 12, edit | CsReadOnly, ""},
        {65535, Ctl::Static, 14, 34, 50, 10, CsNone, "Job Dir"},
        {1077, Ctl::Edit, 66, 32, 220, 12, edit | CsReadOnly, ""},
        {65535, Ctl::Static, 14, 50, 50, 10, CsNone, "Work Dir"},
        {1075, Ctl::Edit, 66, 48, 220, 12, edit | CsReadOnly, ""},
        {1072, Ctl::Button, 186, 61, 100, 13, CsTabStop, "Find job to rename"},
        {65535, Ctl::GroupBox, 7, 80, 286, 44, CsNone, "Destination"},
        {65535, Ctl::Static, 14, 94, 50, 10, CsNone, "Work Dir"},
        {1080, Ctl::Edit, 66, 92, 220, 12, edit, ""},
        {65535, Ctl::Static, 14, 110, 50, 10, CsNone, "Job Name"},
        {1081, Ctl::Edit, 66, 108, 100, 12, edit, ""},
        {1, Ctl::DefButton, 86, 130, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 164, 130, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// The About box.
DialogTemplate aboutDialog()
{
    DialogTemplate d;
    d.id = 100;
    d.caption = "About TAVRINO";
    d.cx = 220;
    d.cy = 66;
    d.style = kModalStyle;
    d.controls = {
        {1085, Ctl::Static, 40, 10, 170, 10, CsNone, "TAVRINO 5.6.4"},
        {1086, Ctl::Static, 40, 24, 170, 10, CsNone, ""},
        {1, Ctl::DefButton, 160, 44, 50, 14, CsTabStop, "OK"},
    };
    return d;
}

/// The miscellaneous settings.
DialogTemplate miscSettingsDialog()
{
    DialogTemplate d;
    d.id = 138;
    d.caption = "Miscellaneous Settings";
    d.cx = 300;
    d.cy = 196;
    d.style = kModalStyle;
    constexpr unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // Several ids here have another role elsewhere: 1011 is a check box in this dialog and the
    // step count in runStepsDialog, and 2144 is Help here but Browse in metaDialog and
    // xlsBoxDialog. The check boxes are 200 wide from x 7 and end at 207, just left of the sound
    // group at 210. A longer caption would need a wider box and would run into that group.
    d.controls = {
        {65535, Ctl::Static, 7, 9, 50, 10, CsNone, "VQ5 Dir."},
        {1000, Ctl::Edit, 60, 7, 180, 12, edit, ""},
        {1005, Ctl::Button, 244, 7, 48, 12, CsTabStop, "Browse"},
        {65535, Ctl::Static, 7, 25, 50, 10, CsNone, "Work Dir."},
        {1001, Ctl::Edit, 60, 23, 180, 12, edit, ""},
        {1006, Ctl::Button, 244, 23, 48, 12, CsTabStop, "Browse"},
        {65535, Ctl::Static, 7, 41, 50, 10, CsNone, "Pool Dir."},
        {1002, Ctl::Edit, 60, 39, 180, 12, edit, ""},
        {1007, Ctl::Button, 244, 39, 48, 12, CsTabStop, "Browse"},
        {65535, Ctl::Static, 7, 59, 100, 10, CsNone, "Dynamic plot frequency"},
        {1003, Ctl::Edit, 110, 57, 50, 12, edit | CsRight, ""},
        {1004, Ctl::CheckBox, 7, 75, 200, 10, CsTabStop, "Display Excel when running Excel unitop"},
        {1009, Ctl::CheckBox, 7, 89, 200, 10, CsTabStop,
         "Save Excel workbook after run Excel unitop"},
        {65535, Ctl::Static, 7, 105, 100, 10, CsNone, "Excel window zoom (%)"},
        {1010, Ctl::Edit, 110, 103, 50, 12, edit | CsRight, ""},
        {1008, Ctl::CheckBox, 7, 121, 200, 10, CsTabStop, "Confirm when exiting TAVRINO"},
        {1013, Ctl::CheckBox, 7, 135, 200, 10, CsTabStop, "Confirm when reseting dynamic time"},
        {1011, Ctl::CheckBox, 7, 149, 200, 10, CsTabStop, "Enable OPC Server"},
        {65535, Ctl::GroupBox, 210, 112, 82, 34, CsNone, "Sound options"},
        {3, Ctl::Button, 218, 126, 66, 14, CsTabStop, "&Configure..."},
        {1, Ctl::DefButton, 80, 174, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 140, 174, 50, 14, CsTabStop, "Cancel"},
        {2144, Ctl::Button, 200, 174, 50, 14, CsTabStop, "Help"},
    };
    return d;
}

/// The two programs that show text reports.
DialogTemplate reportViewerDialog()
{
    DialogTemplate d;
    d.id = 159;
    d.caption = "Report viewer settings";
    d.cx = 300;
    d.cy = 150;
    d.style = kModalStyle;
    constexpr unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // The two Browse buttons look alike but use different access keys, B for the formal viewer's
    // 1027 and R for the informal viewer's 1029; the same letter on both would make the key
    // ambiguous. The label texts are given as adjacent string literals, which the compiler joins,
    // so the blank at the end of the first piece is needed to keep the words apart.
    d.controls = {
        {65535, Ctl::Static, 7, 7, 286, 26, CsNone,
         "TAVRINO uses two programs to display text reports.  Typically, Microsoft's Word and "
         "Wordpad programs are used"},
        {65535, Ctl::Static, 7, 38, 286, 10, CsNone,
         "Select formal report viewer (typically \"winword.exe\")"},
        {1026, Ctl::Edit, 7, 50, 230, 12, edit, ""},
        {1027, Ctl::Button, 243, 50, 50, 12, CsTabStop, "&Browse"},
        {65535, Ctl::Static, 7, 68, 286, 10, CsNone,
         "Select informal report viewer (typically \"wordpad.exe\")"},
        {1028, Ctl::Edit, 7, 80, 230, 12, edit, ""},
        {1029, Ctl::Button, 243, 80, 50, 12, CsTabStop, "B&rowse"},
        {1031, Ctl::CheckBox, 7, 98, 230, 10, CsTabStop,
         "Use Microsoft Excel as informal report viewer"},
        {1, Ctl::DefButton, 70, 126, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 130, 126, 50, 14, CsTabStop, "Cancel"},
        {1041, Ctl::Button, 190, 126, 50, 14, CsTabStop, "Help"},
    };
    return d;
}

/// Choice of a CAPE-OPEN thermodynamic and property package.
DialogTemplate selectPackageDialog()
{
    DialogTemplate d;
    d.id = 156;
    d.caption = "Select";
    d.cx = 200;
    d.cy = 140;
    d.style = kModalStyle;
    // CsSorted orders the entries by text, so an entry's position in list 1038 needn't match the
    // order in which the packages were added. Code that reads the choice has to go by the entry's
    // text or by data attached to it, not by an index into its own package list.
    d.controls = {
        {1040, Ctl::Static, 7, 7, 186, 10, CsNone, "Available Thermodynamic and Property Package"},
        {1038, Ctl::ListBox, 7, 20, 186, 92, CsSorted | CsBorder | CsVScroll | CsTabStop | CsNotify,
         ""},
        {1, Ctl::DefButton, 42, 118, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 108, 118, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// What a CAPE-OPEN package offers: identification, components, properties and phases.
DialogTemplate packageDialog()
{
    DialogTemplate d;
    d.id = 158;
    d.caption = "CAPE-OPEN Package";
    d.cx = 420;
    d.cy = 300;
    d.style = kModalStyle;
    // Display fields without CsTabStop: the text can't be edited, and the Tab key passes over them
    // to the OK button. CsAutoHScroll still allows long descriptions and addresses to be scrolled
    // into view.
    constexpr unsigned ro = CsReadOnly | CsBorder | CsAutoHScroll;
    // Base style of the component columns, deliberately without CsSorted. The six lists stand side
    // by side as one table, so entry n in each of them has to belong to the same component;
    // sorting one column alone would mix the rows.
    constexpr unsigned list = CsNoSelection | CsBorder | CsVScroll;
    // The columns start 67 units apart (13, 80, 147 and so on), which is a width of 64 and a gap
    // of 3. The last one is only 60 wide, so it ends at 408 and stays inside the group box that
    // ends at 413. The properties and phases lists do add CsSorted, since each stands alone and
    // has no neighbouring column to keep in step with. The ids don't follow the order on screen,
    // so fill each list by its own id.
    d.controls = {
        {65535, Ctl::Static, 7, 9, 72, 10, CsNone, "Name"},
        {61451, Ctl::Edit, 82, 7, 118, 12, ro, ""},
        {65535, Ctl::Static, 210, 9, 68, 10, CsNone, "Package version"},
        {61454, Ctl::Edit, 283, 7, 130, 12, ro, ""},
        {65535, Ctl::Static, 7, 25, 72, 10, CsNone, "Description"},
        {61452, Ctl::Edit, 82, 23, 331, 12, ro, ""},
        {65535, Ctl::Static, 7, 41, 72, 10, CsNone, "CAPE-OPEN version"},
        {61455, Ctl::Edit, 82, 39, 118, 12, ro, ""},
        {65535, Ctl::Static, 210, 41, 68, 10, CsNone, "Vendor URL"},
        {61464, Ctl::Edit, 283, 39, 130, 12, ro, ""},
        {65535, Ctl::Static, 7, 57, 72, 10, CsNone, "Help URL"},
        {61463, Ctl::Edit, 82, 55, 118, 12, ro, ""},
        {65535, Ctl::Static, 210, 57, 68, 10, CsNone, "About"},
        {61453, Ctl::Edit, 283, 55, 130, 12, ro, ""},
        {65535, Ctl::GroupBox, 7, 72, 406, 124, CsNone, "Components"},
        {65535, Ctl::Static, 13, 82, 64, 16, CsNone, "Name"},
        {61462, Ctl::ListBox, 13, 99, 64, 91, list, ""},
        {65535, Ctl::Static, 80, 82, 64, 16, CsNone, "CAS Number"},
        {61461, Ctl::ListBox, 80, 99, 64, 91, list, ""},
        {65535, Ctl::Static, 147, 82, 64, 16, CsNone, "Formula"},
        {61460, Ctl::ListBox, 147, 99, 64, 91, list, ""},
        {65535, Ctl::Static, 214, 82, 64, 16, CsNone, "VQ Number"},
        {61459, Ctl::ListBox, 214, 99, 64, 91, list, ""},
        {65535, Ctl::Static, 281, 82, 64, 16, CsNone, "Normal Boiling Point"},
        {61458, Ctl::ListBox, 281, 99, 64, 91, list, ""},
        {65535, Ctl::Static, 348, 82, 60, 16, CsNone, "Molecular Weight"},
        {61457, Ctl::ListBox, 348, 99, 60, 91, list, ""},
        {65535, Ctl::GroupBox, 7, 200, 200, 74, CsNone, "Properties"},
        {61456, Ctl::ListBox, 13, 211, 188, 58, list | CsSorted, ""},
        {65535, Ctl::GroupBox, 213, 200, 200, 74, CsNone, "Phases"},
        {1048, Ctl::ListBox, 219, 211, 188, 58, list | CsSorted, ""},
        {1, Ctl::DefButton, 185, 280, 50, 14, CsTabStop, "OK"},
    };
    return d;
}

/// Embedded flowsheet: job, stream map and the calculation sequence to run.
DialogTemplate metaDialog()
{
    DialogTemplate d;
    d.id = 327;
    d.caption = "META UnitOp";
    d.cx = 344;
    d.cy = 322;
    d.style = kModalStyle;
    constexpr unsigned num = CsBorder | CsTabStop | CsAutoHScroll | CsRight;
    // The controls are appended one at a time, not assigned as one list, because the thirteen map
    // rows are generated in a loop. The reference points into the local template and is only good
    // until the function returns.
    auto& c = d.controls;
    c.push_back({65535, Ctl::GroupBox, 7, 5, 330, 34, CsNone, "Embedded flowsheet "});
    c.push_back({65535, Ctl::Static, 14, 20, 34, 10, CsNone, "Job Path:"});
    c.push_back({2143, Ctl::Edit, 50, 18, 222, 12, CsBorder | CsTabStop | CsAutoHScroll, ""});
    c.push_back({2144, Ctl::Button, 278, 17, 52, 14, CsTabStop, "Browse"});
    c.push_back({65535, Ctl::GroupBox, 7, 44, 162, 226, CsNone, "Inlet stream map"});
    c.push_back({65535, Ctl::GroupBox, 175, 44, 162, 226, CsNone, "Outlet stream map"});
    c.push_back({65535, Ctl::Static, 34, 56, 64, 10, CsNone, "ID in current job:"});
    c.push_back({65535, Ctl::Static, 102, 56, 64, 10, CsNone, "ID in child job:"});
    c.push_back({65535, Ctl::Static, 202, 56, 64, 10, CsNone, "ID in child job:"});
    c.push_back({65535, Ctl::Static, 270, 56, 64, 10, CsNone, "ID in current job:"});
    // Each pass adds one inlet and one outlet line, six controls in all. Rows count from 1 because
    // the number is also printed as the label.
    for (int row = 1; row <= 13; ++row) {
        // Rows are 15 apart and start at 68. Row 13 gets 68 + 15 * 12 = 248, and with a height of
        // 12 it ends at 260, inside the group boxes that end at 270. One more row would start at
        // 263 and end at 275, beyond the frame.
        const int y = 68 + 15 * (row - 1);
        // The first row has ids apart from the run used by the later ones, so it is handled
        // separately. From row 2 the inlet ids go up in pairs, current job first: row 2 gives 2149
        // and 2150, row 13 gives 2149 + 2 * 11 = 2171 and 2172. Code that reads the map needs the
        // same special case for row 1.
        const int inCur = row == 1 ? 2145 : 2149 + 2 * (row - 2);
        const int inChild = row == 1 ? 2146 : 2150 + 2 * (row - 2);
        // The outlet ids continue directly after the inlet ones: row 2 gives 2173 and 2174, row 13
        // gives 2195 and 2196. Adding rows to the inlet formula would therefore run into the
        // outlet ids, since an inlet row 14 would take 2173 and 2174.
        const int outChild = row == 1 ? 2148 : 2174 + 2 * (row - 2);
        const int outCur = row == 1 ? 2147 : 2173 + 2 * (row - 2);
        char label[8];
        // The width of 2 pads single digits with a blank, so the numbers line up: " 1." for row 1
        // and "13." for row 13. Three characters and the terminator fit well inside the 8 bytes,
        // and snprintf would cut a longer text instead of writing past the end.
        std::snprintf(label, sizeof label, "%2d.", row);
        c.push_back({65535, Ctl::Static, 14, y + 2, 16, 10, CsNone, label});
        c.push_back({inCur, Ctl::Edit, 34, y, 60, 12, num, ""});
        c.push_back({inChild, Ctl::Edit, 102, y, 60, 12, num, ""});
        c.push_back({65535, Ctl::Static, 182, y + 2, 16, 10, CsNone, label});
        // On the outlet side the child job's id stands on the left and the current job's on the
        // right, the reverse of the inlet side, so both halves read in the direction of flow. The
        // id numbers keep the current job first, so the left field has the higher number from row
        // 2 on, for example 2174 beside 2173.
        c.push_back({outChild, Ctl::Edit, 202, y, 60, 12, num, ""});
        c.push_back({outCur, Ctl::Edit, 270, y, 60, 12, num, ""});
    }
    c.push_back({1066, Ctl::CheckBox, 7, 278, 182, 10, CsTabStop,
                 "Run specified group in embedded flowsheet:"});
    c.push_back({2198, Ctl::Edit, 190, 277, 70, 12, CsBorder | CsTabStop | CsAutoHScroll, ""});
    // The height of 80 reaches to 357, below the dialog's 322, because a combo box's height in a
    // template covers its dropped-down list as well. Reducing it to the height of the closed field
    // would leave no room for the entries.
    c.push_back({1069, Ctl::ComboBox, 264, 277, 73, 80, CsSorted | CsVScroll | CsTabStop, ""});
    // OK has id 998 here, not the 1 that dialogs such as gridSizeDialog give it, while Cancel
    // keeps 2. A handler that waits only for id 1 won't notice this button.
    c.push_back({998, Ctl::DefButton, 100, 300, 50, 14, CsTabStop, "OK"});
    c.push_back({2, Ctl::Button, 194, 300, 50, 14, CsTabStop, "Cancel"});
    return d;
}

/// Spacing of a diagram view's snap grid in inches.
DialogTemplate gridSizeDialog()
{
    DialogTemplate d;
    d.id = 106;
    d.caption = "Grid Size";
    d.cx = 150;
    d.cy = 72;
    d.style = kModalStyle;
    constexpr unsigned num = CsBorder | CsTabStop | CsAutoHScroll | CsRight;
    // Both spacings are plain text fields with no limits of their own, so the reader of 103 and
    // 104 has to deal with empty, zero and negative entries before using them as a grid step.
    d.controls = {
        {65535, Ctl::Static, 10, 11, 52, 10, CsNone, "Grid Size X:"},
        {103, Ctl::Edit, 66, 9, 50, 12, num, ""},
        {65535, Ctl::Static, 10, 29, 52, 10, CsNone, "Grid Size Y:"},
        {104, Ctl::Edit, 66, 27, 50, 12, num, ""},
        {1, Ctl::DefButton, 16, 50, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 84, 50, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// Margins, orientation, units and fitting of the printed diagram page.
DialogTemplate pageSetupDialog()
{
    DialogTemplate d;
    d.id = 208;
    d.caption = "Page Setup";
    d.cx = 206;
    d.cy = 128;
    d.style = kModalStyle;
    constexpr unsigned num = CsBorder | CsTabStop | CsAutoHScroll | CsRight;
    // The margin ids don't follow the rows: left, right and top are 210 to 212, but bottom is 209.
    // A loop from 209 upward would visit bottom, left, right, top. CsGroup on 213 and 215 starts a
    // new radio group, so choosing a unit leaves the orientation alone; inserting controls between
    // the radio buttons or dropping the flag would change what belongs together. Landscape uses A
    // as its access key because L already belongs to the left margin.
    d.controls = {
        {65535, Ctl::GroupBox, 7, 5, 104, 80, CsNone, "Margins"},
        {65535, Ctl::Static, 14, 19, 34, 10, CsNone, "&Left:"},
        {210, Ctl::Edit, 52, 17, 50, 12, num, ""},
        {65535, Ctl::Static, 14, 35, 34, 10, CsNone, "&Right:"},
        {211, Ctl::Edit, 52, 33, 50, 12, num, ""},
        {65535, Ctl::Static, 14, 51, 34, 10, CsNone, "&Top:"},
        {212, Ctl::Edit, 52, 49, 50, 12, num, ""},
        {65535, Ctl::Static, 14, 67, 34, 10, CsNone, "&Bottom:"},
        {209, Ctl::Edit, 52, 65, 50, 12, num, ""},
        {65535, Ctl::GroupBox, 118, 5, 81, 38, CsNone, "Orientation"},
        {213, Ctl::Radio, 125, 16, 68, 10, CsTabStop | CsGroup, "&Portrait"},
        {214, Ctl::Radio, 125, 28, 68, 10, CsNone, "L&andscape"},
        {65535, Ctl::GroupBox, 118, 47, 81, 38, CsNone, "Units"},
        {215, Ctl::Radio, 125, 58, 68, 10, CsTabStop | CsGroup, "&Inches"},
        {216, Ctl::Radio, 125, 70, 68, 10, CsNone, "&Centimeters"},
        {217, Ctl::CheckBox, 7, 91, 192, 10, CsTabStop, "&Wysiwyg"},
        {1, Ctl::DefButton, 42, 107, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 114, 107, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// Magnification of a diagram view: four fixed percentages or a value of one's own.
/// A find command's question: the prompt, a number field and OK and Cancel.
DialogTemplate findIdDialog(unsigned id, const char* caption, const char* prompt, int edit)
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = 160;
    d.cy = 62;
    d.style = kModalStyle;
    constexpr unsigned num = CsBorder | CsTabStop | CsAutoHScroll | CsRight;
    // Only the prompt text and the id of the number field vary between the find commands; the
    // caller picks the field id and has to read the answer back under the same one. The prompt is
    // 90 wide and the field starts at 100, which limits how long a prompt can be.
    d.controls = {
        {65535, Ctl::Static, 7, 9, 90, 10, CsNone, prompt},
        {edit, Ctl::Edit, 100, 7, 52, 12, num, ""},
        {1, Ctl::DefButton, 22, 40, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 88, 40, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

// Offers four preset magnifications and a custom one, whose percentage is typed in field 206. The
// template marks no radio button as chosen, so the initial choice has to be set when the dialog
// opens.
DialogTemplate zoomDialog()
{
    DialogTemplate d;
    d.id = 207;
    d.caption = "Zoom";
    d.cx = 142;
    d.cy = 112;
    d.style = kModalStyle;
    constexpr unsigned num = CsBorder | CsTabStop | CsAutoHScroll | CsRight;
    // The radio ids aren't in order of size or position: 201 is 200%, 203 is 100%, 202 is 75% and
    // 204 is 50%. Map each id to its percentage explicitly, since the difference from 201 gives
    // neither the value nor the row. CsGroup stands only on the first button, which makes all five
    // one exclusive choice.
    d.controls = {
        {65535, Ctl::GroupBox, 7, 5, 128, 80, CsNone, "Magnification"},
        {201, Ctl::Radio, 14, 17, 60, 10, CsTabStop | CsGroup, "&200%"},
        {203, Ctl::Radio, 14, 30, 60, 10, CsNone, "&100%"},
        {202, Ctl::Radio, 14, 43, 60, 10, CsNone, "&75%"},
        {204, Ctl::Radio, 14, 56, 60, 10, CsNone, "&50%"},
        {205, Ctl::Radio, 14, 69, 44, 10, CsNone, "&Custom:"},
        {206, Ctl::Edit, 62, 68, 40, 12, num, ""},
        {65535, Ctl::Static, 106, 70, 12, 10, CsNone, "%"},
        {1, Ctl::DefButton, 14, 91, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 78, 91, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// The page-size factor of a diagram: a scale from the smallest factor that holds the drawing
/// to 20, with the value chosen.
DialogTemplate pageSizeDialog()
{
    DialogTemplate d;
    d.id = 177;
    d.caption = "Page Size Scale Factor";
    d.cx = 220;
    d.cy = 84;
    d.style = kModalStyle;
    // The scale lies between two end labels: 1054 on the left is blank because the smallest factor
    // depends on the drawing, while the 20 on the right is fixed text and must be changed together
    // with the limit it shows. 1053 is the place for the chosen value. The scale itself is only a
    // frame, 1052, which reserves the area and takes part in tabbing; its behaviour has to come
    // from the window code.
    d.controls = {
        {65535, Ctl::Static, 10, 10, 84, 10, CsNone, "Page Size Scale Factor "},
        {1053, Ctl::Static, 96, 10, 24, 10, CsNone, ""},
        {1052, Ctl::Frame, 24, 26, 172, 18, CsTabStop, ""},
        {1054, Ctl::Static, 10, 30, 12, 10, CsNone, ""},
        {65535, Ctl::Static, 198, 30, 14, 10, CsNone, "20"},
        {1, Ctl::DefButton, 50, 60, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 120, 60, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// Layout of the symbol palettes: tile size, columns and places of the main and sub palettes.
DialogTemplate paletteSettingsDialog()
{
    DialogTemplate d;
    d.id = 132;
    d.caption = "Palette settings";
    d.cx = 250;
    d.cy = 178;
    d.style = kModalStyle;
    constexpr unsigned num = CsBorder | CsTabStop | CsAutoHScroll | CsRight;
    // Three independent radio groups, each opened by CsGroup on its first button: tile size, main
    // palette position and sub palette position. Both position groups have consecutive ids, 1021
    // to 1024 and 1025 to 1028, but the tile sizes don't: Medium is 1005 between 1019 and 1020. A
    // range check from 1019 to 1020 would therefore miss Medium.
    d.controls = {
        {65535, Ctl::GroupBox, 7, 5, 236, 28, CsNone, "Palette tile size"},
        {1019, Ctl::Radio, 16, 17, 60, 10, CsTabStop | CsGroup, "Small"},
        {1005, Ctl::Radio, 90, 17, 60, 10, CsNone, "Medium"},
        {1020, Ctl::Radio, 164, 17, 60, 10, CsNone, "Large"},
        {65535, Ctl::GroupBox, 7, 38, 116, 114, CsNone, "Main palette"},
        {65535, Ctl::GroupBox, 13, 50, 104, 30, CsNone, "Number of columns"},
        {1029, Ctl::Edit, 20, 62, 40, 12, num, ""},
        {65535, Ctl::GroupBox, 13, 84, 104, 62, CsNone, "Position"},
        {1021, Ctl::Radio, 20, 95, 90, 10, CsTabStop | CsGroup, "Top left"},
        {1022, Ctl::Radio, 20, 107, 90, 10, CsNone, "Top right"},
        {1023, Ctl::Radio, 20, 119, 90, 10, CsNone, "Bottom left"},
        {1024, Ctl::Radio, 20, 131, 90, 10, CsNone, "Bottom right"},
        {65535, Ctl::GroupBox, 127, 38, 116, 114, CsNone, "Sub pallette"},
        {65535, Ctl::GroupBox, 133, 50, 104, 30, CsNone, "Number of columns"},
        {1030, Ctl::Edit, 140, 62, 40, 12, num, ""},
        {65535, Ctl::GroupBox, 133, 84, 104, 62, CsNone, "Position"},
        {1025, Ctl::Radio, 140, 95, 90, 10, CsTabStop | CsGroup, "Right"},
        {1026, Ctl::Radio, 140, 107, 90, 10, CsNone, "Bottom"},
        {1027, Ctl::Radio, 140, 119, 90, 10, CsNone, "Top"},
        {1028, Ctl::Radio, 140, 131, 90, 10, CsNone, "Left"},
        {1, Ctl::DefButton, 60, 158, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 140, 158, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// A workbook box: the workbook and sheet, the corners of the cell range, the box's font and
/// lines.
DialogTemplate xlsBoxDialog()
{
    DialogTemplate d;
    d.id = 147;
    d.caption = "Excel data box settings";
    d.cx = 260;
    d.cy = 170;
    d.style = kModalStyle;
    constexpr unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // Each corner of the range is entered in two fields, 1016 with 1017 for the upper left and
    // 1018 with 1019 for the lower right; only the second of each pair is right-aligned. The font
    // combo box has a height of 60 that includes its dropped-down list, which is why it seems to
    // overlap the check boxes below it. The minimum column width may be left empty, so an empty
    // 1074 is valid input and not an error.
    d.controls = {
        {65535, Ctl::Static, 7, 9, 80, 10, CsNone, "Excel workbook path:"},
        {1015, Ctl::Edit, 90, 7, 110, 12, edit, ""},
        {2144, Ctl::Button, 204, 7, 48, 12, CsTabStop, "Browse"},
        {65535, Ctl::Static, 7, 27, 80, 10, CsNone, "Worksheet name:"},
        {1065, Ctl::Edit, 90, 25, 110, 12, edit, ""},
        {65535, Ctl::GroupBox, 7, 42, 246, 34, CsNone, "Cell range"},
        {65535, Ctl::Static, 14, 57, 44, 10, CsNone, "Upper left"},
        {1016, Ctl::Edit, 60, 55, 28, 12, edit, ""},
        {1017, Ctl::Edit, 92, 55, 28, 12, edit | CsRight, ""},
        {65535, Ctl::Static, 130, 57, 50, 10, CsNone, "Lower right"},
        {1018, Ctl::Edit, 182, 55, 28, 12, edit, ""},
        {1019, Ctl::Edit, 214, 55, 28, 12, edit | CsRight, ""},
        {65535, Ctl::Static, 7, 85, 50, 10, CsNone, "Font style"},
        {1068, Ctl::ComboBox, 60, 83, 70, 60, CsTabStop, ""},
        {65535, Ctl::Static, 140, 85, 40, 10, CsNone, "Font size"},
        {1071, Ctl::Edit, 182, 83, 28, 12, edit | CsRight, ""},
        {1020, Ctl::CheckBox, 7, 103, 110, 10, CsTabStop, "Horizontal separators"},
        {1021, Ctl::CheckBox, 130, 103, 110, 10, CsTabStop, "Vertical separators"},
        {65535, Ctl::Static, 7, 121, 130, 10, CsNone, "Minimum column width (optional)"},
        {1074, Ctl::Edit, 140, 119, 28, 12, edit | CsRight, ""},
        {1, Ctl::DefButton, 70, 146, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 140, 146, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

/// The unit operations whose symbols may be placed, with a preview of the one chosen.
DialogTemplate symbolDialog()
{
    DialogTemplate d;
    d.id = 272;
    d.caption = "Select UnitOp Symbols";
    d.cx = 272;
    d.cy = 150;
    d.style = kModalStyle;
    // The default button is 1039, which adds a symbol, and there is no OK with id 1. The dialog is
    // thus made for repeated adding, and button 2 is the way back to the palette. 1037 is an empty
    // frame that reserves the preview area for drawing.
    d.controls = {
        {1036, Ctl::ListBox, 7, 7, 110, 136, CsBorder | CsTabStop | CsVScroll, ""},
        {1037, Ctl::Frame, 124, 7, 141, 72, CsNone, ""},
        {1039, Ctl::DefButton, 124, 85, 141, 14, CsTabStop, "Add main symbol"},
        {1038, Ctl::Button, 124, 101, 141, 14, CsTabStop, "Show subpalettes"},
        {1040, Ctl::Button, 124, 117, 62, 14, CsTabStop, "Draw streams"},
        {2, Ctl::Button, 189, 117, 76, 14, CsTabStop, "Return to palette"},
    };
    return d;
}

/// The data maps of a job's side file, to pick one from.
DialogTemplate selectDataMapDialog()
{
    DialogTemplate d;
    d.id = 139;
    d.caption = "Select DataMap";
    d.cx = 186;
    d.cy = 130;
    d.style = kModalStyle;
    // The list is sorted by text, so the index of the chosen line says nothing about the order of
    // the maps in the file; go by the name. The buttons stand in a column on the right to leave
    // the height to the list.
    d.controls = {
        {1142, Ctl::ListBox, 7, 7, 120, 116, CsBorder | CsTabStop | CsVScroll | CsSorted, ""},
        {1, Ctl::DefButton, 132, 7, 50, 14, CsTabStop, "OK"},
        {2, Ctl::Button, 132, 24, 50, 14, CsTabStop, "Cancel"},
    };
    return d;
}

// Registers each dialog under the id its builder has set. A new builder has no effect until it is
// called here, and its id must differ from the dialog ids already in use.
void addDialogs(ResourceModule& m)
{
    m.addDialog(runStepsDialog());
    m.addDialog(snapShotDialog());
    m.addDialog(selectPackageDialog());
    m.addDialog(packageDialog());
    m.addDialog(metaDialog());
    m.addDialog(gridSizeDialog());
    m.addDialog(pageSetupDialog());
    m.addDialog(zoomDialog());
    // Both find dialogs come from the same builder and differ in dialog id, texts and field id:
    // 175 reads from 1050, 176 from 1051.
    m.addDialog(findIdDialog(175, "Unit Operation ID", "Enter unit operation ID", 1050));
    m.addDialog(findIdDialog(176, "Edit stream ID", "Enter stream ID", 1051));
    m.addDialog(pageSizeDialog());
    m.addDialog(paletteSettingsDialog());
    m.addDialog(symbolDialog());
    m.addDialog(xlsBoxDialog());
    m.addDialog(aboutDialog());
    m.addDialog(miscSettingsDialog());
    m.addDialog(reportViewerDialog());
    m.addDialog(copyJobDialog());
    m.addDialog(zipSimulationDialog());
    m.addDialog(renameJobDialog());
    m.addDialog(selectDataMapDialog());
    // These dialogs need no layout of their own, so a table of id and caption is enough. To give
    // one of them real controls, write a builder and remove its row here, otherwise the same id
    // would be added twice.
    const std::pair<unsigned, const char*> captions[] = {
        {141, "Trace Messages"},
        {149, "Copy Unit Op Data From Another Job"},
        {150, "VQ5                         Reminder"},
        {152, "Plot"},
        {171, "Edit Page Size"},
        {172, "Select UnitOp Symbols"},
        {178, "TP Box Settings"},
        {181, "Copy Stream From Another Job"},
        {271, ""},
    };
    for (const auto& [id, caption] : captions)
        m.addDialog(plainDialog(id, caption));
}

// Makes an item that opens a submenu. It carries id 0, since choosing it only opens its children
// and sends no command. The list is taken by value and moved in, so nested calls build a whole
// menu tree without keeping references to temporaries.
MenuItem popup(const char* text, std::vector<MenuItem> items)
{
    return MenuItem {0, text, std::move(items)};
}

// Makes a leaf: an id to send, a text and no children. The ampersand in the text marks the access
// key, and the part after a tab is only the displayed key hint; the key itself works through the
// tables made in addAccelerators.
MenuItem command(unsigned id, const char* text)
{
    return MenuItem {id, text, {}};
}

/// The recent jobs of the File menu are put in front of this marker item.
constexpr unsigned RecentJobsMarker = 32867;

/// The end of a list of a job's groups or layers (the last id of its block of 50, from base):
/// the frame puts the list's items in front of it.
MenuItem groupList(unsigned base)
{
    // The block's last id goes to the end marker, which leaves base to base + 48, or 49 ids, for
    // real entries. For base 44800 the marker is 44849, and the next block can start at 44850.
    // Bases must stay at least 50 apart, and single commands must stay outside the blocks: 44450,
    // for example, comes right after the block that starts at 44400.
    return command(base + 49, "");
}

/// The File menu of the main window without a job.
MenuItem mainFileMenu()
{
    // A bare {} is an empty item that separates two groups of commands. The marker sits between
    // such a separator and Exit, so recent jobs inserted in front of it land in a section of their
    // own. Moving or removing the marker moves or loses that place.
    return popup("&File", {command(57600, "&New Job\tCtrl+N"),
                           command(57601, "&Open Job...\tCtrl+O"),
                           {},
                           command(32989, "Import Job"),
                           command(32990, "Export Job"),
                           command(32991, "Copy Job"),
                           command(32992, "Rename Job"),
                           command(32993, "Delete Job/Case"),
                           command(33003, "Switch Work Folder"),
                           command(32999, "Email Simulation"),
                           {},
                           command(57606, "P&rint Setup..."),
                           {},
                           command(RecentJobsMarker, ""),
                           command(57665, "E&xit")});
}

// Shared by the main window, flowsheet and report menu bars, so an edit here reaches all of them.
// Its Help Topics command is 57667, whereas the plain Help menu in addMenus and the F1 key send
// 57670; both ids need handling.
MenuItem helpMenu()
{
    return popup("&Help", {command(57667, "&Help Topics"),
                           command(32795, "Coach"),
                           {},
                           command(57664, "&About TAVRINO...")});
}

/// The menu bar of the flowsheet window of a job (also that of a process-flow diagram).
std::vector<MenuItem> flowsheetMenuBar()
{
    // The whole bar is built anew on each call, which lets addMenus alter one copy for the diagram
    // files without touching the other. Every changeable list of groups or layers uses its own
    // block: Remove, View/Edit and the direct list have different bases, so the id alone tells
    // which action and which entry was chosen. Reusing a base in two places would make those
    // choices indistinguishable. The doubled ampersand in "Shell && Tube" shows one real ampersand
    // and doesn't mark an access key.
    return {
        popup("&File", {command(57600, "&New Job\tCtrl+N"),
                        command(57601, "&Open Job...\tCtrl+O"),
                        command(57602, "&Close"),
                        command(57603, "&Save\tCtrl+S"),
                        command(57604, "Save &As Case"),
                        {},
                        command(32881, "&Take snap shot"),
                        command(32882, "&Load snap shot"),
                        command(32885, "Load last snap shot"),
                        {},
                        command(32989, "Import Job"),
                        command(32990, "Export Job"),
                        command(32975, "DXF Output"),
                        {},
                        command(57605, "Page Set&up..."),
                        command(57606, "P&rint Setup..."),
                        command(57607, "&Print...\tCtrl+P"),
                        command(57609, "Print Pre&view"),
                        {},
                        command(RecentJobsMarker, ""),
                        command(57665, "E&xit")}),
        popup("&Edit", {command(57643, "&Undo\tCtrl+Z"),
                        command(57644, "&Redo\tCtrl+Y"),
                        {},
                        command(57635, "Cu&t\tCtrl+X"),
                        command(57634, "&Copy\tCtrl+C"),
                        command(57637, "&Paste\tCtrl+V"),
                        command(57632, "&Delete\tDel"),
                        command(57642, "Select &All\tCtrl+A"),
                        {},
                        command(32976, "Copy as Picture")}),
        popup("&View", {command(59392, "&Toolbar"),
                        command(59393, "&Status Bar"),
                        {},
                        command(53299, "&Zoom..."),
                        command(40185, "Zoom &Percent"),
                        command(40197, "&Overview Window"),
                        {},
                        command(33007, "Find UnitOps"),
                        command(33008, "Find Streams"),
                        command(35041, "Show Stream IDs"),
                        command(35042, "Hide Stream IDs"),
                        command(35043, "Show Unit Op IDs"),
                        command(35044, "Hide Unit Op IDs"),
                        {},
                        command(32865, "Flowsheet Quickview"),
                        command(35004, "Move/Scale (Simulation mode)"),
                        command(35005, "Mark error with color"),
                        command(35006, "Mark cut streams")}),
        popup("Mo&de", {command(32777, "Simulation"),
                        command(32778, "Flowsheet"),
                        command(32779, "Main PFD"),
                        {},
                        command(32839, "Run Simulation")}),
        popup("Co&mponents",
              {command(40067, "Component &List"),
               command(40068, "&Electrolytes"),
               command(40071, "&Pick Solids"),
               command(40072, "Particle Size Distribution"),
               command(40070, "Distillation &Curves"),
               {},
               popup("&Databank",
                     {command(32798, "&View-Edit"),
                      command(32799, "&New Component"),
                      command(32800, "&Copy Component"),
                      command(32801, "&Delete Component"),
                      command(32804, "&BIP's"),
                      command(32805, "&UNIFAC BIP's"),
                      popup("Plot Properties", {command(32807, "Select components"),
                                                command(35018, "All components in the job")}),
                      command(32789, "Neutral File &Import"),
                      command(32794, "&List User Components"),
                      {},
                      command(35022, "Add Electrolyte Reaction"),
                      command(35026, "Delete Electrolyte Reaction")})}),
        popup("&Thermodynamics", {command(40075, "K-Value &Wizard"),
                                  command(40076, "&K- Values"),
                                  command(40077, "Ent&halpy"),
                                  command(40078, "&Transport Properties"),
                                  command(40079, "Edit &BIP's"),
                                  {},
                                  command(35020, "Export CAPE-OPEN"),
                                  command(35023, "Import CAPE-OPEN"),
                                  command(35025, "CAPE-OPEN Properties "),
                                  command(35051, "View CAPE-OPEN "),
                                  {},
                                  command(35019, "Check Dippr Equations")}),
        popup("&Streams", {command(32810, "&Select Streams"),
                           command(32811, "&Feed Streams"),
                           command(32812, "&Cut Streams"),
                           {},
                           command(32813, "Copy Stream")}),
        popup("&Specifications", {command(40081, "All UnitOps"),
                                  command(40080, "Select UnitOp(s)"),
                                  command(32879, "Copy Unit Ops"),
                                  {},
                                  command(44654, "Create new Sequence Group"),
                                  popup("Remove Sequence Group", {groupList(44800)}),
                                  popup("View/Edit Sequence Group", {groupList(45300)}),
                                  groupList(44850),
                                  {},
                                  command(40057, "Convergence"),
                                  command(40056, "Engineering Units")}),
        popup("&Run",
              {command(40083, "Run All"),
               command(40084, "Run Selected UnitOp(s)"),
               command(40085, "&Recycles"),
               command(32796, "Select Cut Streams"),
               command(40064, "Reset Cut Streams"),
               {},
               popup("&Optimization", {command(35015, "New"), command(35014, "Open")}),
               popup("&Data Reconciliation", {command(35016, "New"), command(35017, "Open")}),
               popup("&Sensitivity Study",
                     {command(35027, "New Analysis"),
                      command(35028, "Load Analysis"),
                      command(35029, "Copy"),
                      command(35030, "Delete"),
                      command(35031, "Rename"),
                      command(35040, "Close Analysis"),
                      {},
                      command(35032, "No Study Loaded"),
                      {},
                      command(35033, "Edit Sensitivity Study"),
                      popup("Run",
                            {command(35036, "Run All"), command(35037, "Run Selected UnitOp(s)"),
                             command(44451, "Add UnitOp Sequence Group"), groupList(44600)}),
                      command(35038, "Plot Results"),
                      command(35039, "Report Results")}),
               {},
               command(40089, "&Dynamics"),
               {},
               command(44450, "Add UnitOp Sequence Group"),
               popup("Remove Sequence Group", {groupList(44500)}),
               popup("View/Edit Sequence Group", {groupList(45200)}),
               groupList(44550)}),
        popup("Res&ults",
              {command(40090, "Set &Flow Units"),
               popup("&Stream Compositions", {command(32814, "&Select Streams"),
                                              command(32815, "&All Streams"),
                                              command(32816, "&Feed Streams"),
                                              command(32817, "Product Streams"),
                                              command(32818, "&Unit Streams"),
                                              {},
                                              command(44290, "&New Stream Group"),
                                              popup("&Remove Stream Group", {groupList(44300)}),
                                              popup("&View/Edit Stream Group", {groupList(45100)}),
                                              groupList(44350)}),
               popup("Stream Properties", {command(32819, "Select &Properties"),
                                           command(32820, "&Select Streams"),
                                           command(32821, "&All Streams"),
                                           command(32822, "&Feed Streams"),
                                           command(32823, "Product Streams"),
                                           command(32824, "&Unit Streams"),
                                           {},
                                           command(44291, "&New Stream Group"),
                                           popup("&Remove Stream Group", {groupList(45050)}),
                                           popup("&View/Edit Stream Group", {groupList(45150)}),
                                           groupList(44400)}),
               popup("UnitOps",
                     {command(40093, "Select &UnitOp(s)"), command(44656, "All UnitOps"),
                      command(44657, "Create new Sequence Group"),
                      popup("Remove Sequence Group", {groupList(44900)}),
                      popup("View/Edit Sequence Group", {groupList(45400)}), groupList(44950)}),
               command(40094, "&Topology"),
               command(40095, "Thermodynamics"),
               command(40102, "Particle Size Distribution"),
               command(40103, "Convergence"),
               {},
               command(40097, "Tower Profiles"),
               command(40098, "Tray Compositions"),
               command(40099, "Tray Properties"),
               command(32784, "Tower Mass Transfer"),
               {},
               command(40100, "&Distillation Curves"),
               command(40101, "&Batch Results"),
               command(32901, "Dynamic Column History"),
               command(32874, "Dynamic Stream History"),
               command(32875, "Dynamic UnitOp History")}),
        popup("&Plot", {command(40106, "Tower Profiles"),
                        command(40107, "&TPXY"),
                        command(40109, "&Envelopes"),
                        command(40110, "&Heat Curves"),
                        command(40111, "&Composite Curves"),
                        command(33005, "Residue Curve Map"),
                        command(35024, "Binary LLE"),
                        command(40112, "Properties"),
                        command(40113, "&Distillation Curves"),
                        command(32873, "Pipe Profile"),
                        command(40108, "&Binodal Plot"),
                        command(35009, "Binodal/Residue Curves"),
                        command(32825, "Plug Flow Reactor Profile"),
                        command(32826, "Controller Convergence"),
                        {},
                        command(40114, "Batch Reactor/ DVSL History"),
                        command(32876, "Batch Column History"),
                        command(32900, "Dynamic Column History"),
                        command(32877, "Dynamic Stream History"),
                        command(32878, "Dynamic UnitOp History"),
                        command(32880, "Stream Recorder History"),
                        {},
                        command(32791, "User Specified File")}),
        popup("&Output", {command(40116, "&Report"), command(32988, "Job &Note"),
                          command(40117, "&Main PFD")}),
        popup("P&FD", {command(32995, "New PFD"),
                       command(32994, "Open PFD "),
                       command(32996, "Save PFD"),
                       {},
                       command(32983, "Add Stream Box"),
                       command(32984, "Add UnitOp Box"),
                       command(33014, "Add TP Box"),
                       command(32864, "Add Excel Range"),
                       {},
                       command(32985, "Refresh Data Boxes"),
                       command(33016, "TP Box Visible")}),
        popup("Si&zing", {command(40128, "&Trays"), command(40129, "Packing"),
                          command(40130, "Pipes"), command(40133, "&Vessel"),
                          command(35012, "LLV Vessel Sizing"), command(40134, "&Orifice"),
                          command(40135, "Control valve"), command(40136, "&Relief Device"),
                          popup("Heat Exchangers",
                                {command(40131, "&Shell && Tube"), command(32827, "&Plate "),
                                 command(32806, "Double Pipe"), command(40132, "&Air Cooler")})}),
        popup("For&mat",
              {command(40010, "Put border around symbols"),
               command(40011, "Pop up dialog box for Move"),
               command(40184, "&Stretch Symbol Proportionally"),
               {},
               popup("UnitOp box",
                     {command(44650, "Select UnitOp(s)"), command(44651, "All Unitops"),
                      command(44652, "Create new Group"), popup("Remove Group", {groupList(44700)}),
                      popup("View/Edit Group", {groupList(45350)}), groupList(44750)})}),
        popup("&Layers", {command(44200, "New Layer"),
                          popup("Add To Layer", {groupList(44050)}),
                          popup("Delete Layer...", {groupList(44150)}),
                          command(44202, "Remove From All Layers"),
                          {},
                          groupList(44000)}),
        popup("&Tools",
              {command(40118, "CO2 solid"),
               command(40119, "&Hydrates"),
               command(40120, "&Depress"),
               command(40121, "&TOC/COD"),
               command(40126, "&Units Calculator (F6)"),
               command(33020, "Simple Calculator (F7)"),
               {},
               command(40122, "&Pure Regression"),
               command(40123, "&BIP Regression"),
               command(40124, "&Electrolyte regression"),
               command(40125, "&Rate Regression"),
               command(40127, "Execute &Parser"),
               command(32833, "&Costing"),
               command(32871, "En&vironmental Report"),
               popup("Spec Sheet", {command(32785, "Select unit"), command(32834, "All units")}),
               popup("Excel Data Map",
                     {command(35010, "New Data Map"), command(35000, "Edit Data Map"),
                      command(32838, "Execution Rules")}),
               command(32792, "Economics"),
               command(35045, "Column Diagnosis"),
               command(35007, "Spead Regression"),
               command(35008, "SpeadK Aij's Regression")}),
        popup("&Test", {command(32787, "Test Recipe")}),
        helpMenu(),
    };
}

void addMenus(ResourceModule& m)
{
    // The four plain menus are built once and copied into each bar below. They are written with
    // literal braces, id, text and children, where id 0 stands for a submenu just as in popup.
    const MenuItem file {0,
                         "&File",
                         {{57600, "&New\tCtrl+N", {}},
                          {57601, "&Open...\tCtrl+O", {}},
                          {57603, "&Save\tCtrl+S", {}},
                          {},
                          {57607, "&Print...\tCtrl+P", {}},
                          {},
                          {57665, "E&xit", {}}}};
    const MenuItem edit {0,
                         "&Edit",
                         {{57643, "&Undo\tCtrl+Z", {}},
                          {},
                          {57635, "Cu&t\tCtrl+X", {}},
                          {57634, "&Copy\tCtrl+C", {}},
                          {57637, "&Paste\tCtrl+V", {}}}};
    const MenuItem view {0, "&View", {{59392, "&Toolbar", {}}, {59393, "&Status Bar", {}}}};
    const MenuItem help {
        0, "&Help", {{57670, "&Help Topics", {}}, {57664, "&About Tavrino...", {}}}};
    // Menus of windows that are not built yet keep the plain File, Edit, View and Help menus.
    for (unsigned id : {4u, 7u, 9u, 10u, 101u, 102u, 107u, 157u, 158u, 169u, 274u, 21556u, 21845u})
        m.addMenu({id, {file, edit, view, help}});
    // The main window without a job.
    m.addMenu({128,
               {mainFileMenu(),
                popup("&View", {command(59392, "&Toolbar"), command(59393, "&Status Bar")}),
                popup("&Options",
                      {command(32788, "Misc. Settings"), command(32870, "Report Viewer Setup...")}),
                helpMenu()}});
    // The flowsheet window of a job, and of a process-flow-diagram file.
    m.addMenu({160, flowsheetMenuBar()});
    // A process-flow-diagram file's window: its own edit commands (deleting blanks the texts in
    // symbols) and its palette of data-box tools.
    std::vector<MenuItem> pfdBar = flowsheetMenuBar();
    // Finds the Edit menu by its exact text, ampersand included, among the top-level items only.
    // If that text is changed in flowsheetMenuBar, nothing matches here and the diagram window
    // silently keeps the flowsheet's edit commands. Undo and redo keep their usual ids, but cut,
    // copy, paste and delete become 32977 to 32980, so they reach other handlers than 57635,
    // 57634, 57637 and 57632. The Select All and Copy as Picture items are dropped.
    for (MenuItem& item : pfdBar)
        if (item.isPopup() && item.text == "&Edit")
            item.items = {command(57643, "&Undo\tCtrl+Z"),
                          command(57644, "&Redo\tCtrl+Y"),
                          {},
                          command(32977, "Cu&t\tCtrl+X"),
                          command(32978, "&Copy\tCtrl+C"),
                          command(32979, "&Paste\tCtrl+V"),
                          command(32980, "&Delete\tDel"),
                          {},
                          command(32964, "Palette")};
    // The bar is moved into the module, so every change to pfdBar has to come before this line.
    m.addMenu({172, std::move(pfdBar)});
    // The main window while a report or other document of the program is active.
    m.addMenu({173,
               {mainFileMenu(),
                popup("&Edit", {command(57635, "Cu&t\tCtrl+X"), command(57634, "&Copy\tCtrl+C"),
                                command(57637, "&Paste\tCtrl+V")}),
                popup("&Window", {command(57650, "&Cascade"), command(57651, "&Tile"),
                                  command(32808, "Close All Charts")}),
                helpMenu()}});
    // The zoom percentages of the diagram view, shown at the pointer.
    const MenuItem percent {0,
                            "Percent",
                            {{22777, "1&0%", {}},
                             {22774, "&50%", {}},
                             {22783, "&75%", {}},
                             {22775, "&100%", {}},
                             {22776, "150%", {}},
                             {22784, "&200%", {}},
                             {22785, "&400%", {}},
                             {22786, "&800%", {}}}};
    // The popup is wrapped in a bar of one item, so the code that shows it has to take the first
    // submenu. The ids don't rise with the percentages (22777 is 10%, 22774 is 50%, 22783 is 75%),
    // so each needs its own mapping. The access key for 10% is the 0, because 1 is already used by
    // 100%.
    m.addMenu({119, {percent}});
}

// Adds simple generated pictures, described by size, colours and a short text, in place of image
// data. Ids are separate for each kind of resource: 128 is a tool bar, a bitmap and an icon here,
// and also a menu and a key table elsewhere.
void addPictures(ResourceModule& m)
{
    // Tool bars and their bitmaps. 128: the main tool bar (new, open, save, cut, copy, paste,
    // print, about); 11: the in-place tool bar (cut, copy, paste, about); 185 and 186: the
    // flowsheet window's mode and run bars.
    m.addToolBar({128, 16, 15, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57664}});
    // In these lists 0 is a gap between groups and the other numbers are command ids taken from
    // the menus, so a button and its menu item reach the same handler.
    m.addToolBar({11, 16, 15, {57635, 57634, 57637, 0, 57664}});
    // Command 32780 has no menu item; apart from this button it is sent by the Escape key of the
    // flowsheet's key table, so the two have to be changed together.
    m.addToolBar({185, 16, 15, {32839, 0, 40083, 40084, 32780, 0, 32929}});
    m.addToolBar({186, 16, 15, {43946, 43945, 43948}});
    for (unsigned id : {274u, 21539u})
        m.addToolBar(
            {id, 16, 15, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57670}});
    // Each tool bar needs a bitmap with the same id. The strip is 16 * 8 = 128 wide, room for
    // eight pictures of 16, which is what the longest bars use when the gaps aren't counted. A
    // ninth command would need a wider strip; shorter bars simply leave the rest unused.
    for (unsigned id : {11u, 128u, 185u, 186u, 274u, 21539u})
        m.addBitmap({id, "", 16 * 8, 15, 0, 0, 0xC0C0C0, 0x800000, "T"});
    // The splash picture shown for a moment after the main window opens.
    m.addBitmap({115, "", 400, 300, 0, 0, 0x800000, 0xFFFFFF, "TAVRINO"});
    for (unsigned id : {5u, 102u, 107u, 21609u})
        m.addBitmap({id, "", 32, 32, 0, 0, 0xC0C0C0, 0x000080, ""});
    // Both ends are included in this and the following id ranges, so 21557 to 21562 gives six
    // bitmaps. Keep <= when changing a limit.
    for (unsigned id = 21557; id <= 21562; ++id)
        m.addBitmap({id, "", 16, 16, 0, 0, 0xC0C0C0, 0x000080, ""});
    for (unsigned id = 23220; id <= 23255; ++id)
        m.addBitmap({id, "", 16, 16, 0, 0, 0xC0C0C0, 0x008000, ""});
    // These bitmaps all have id 0 and can only be told apart by name, so a lookup has to use the
    // exact string.
    for (const char* name : {"BG1", "BG2", "BG3", "GBM", "SRG_IDB_HI", "SRG_IDB_LO"})
        m.addBitmap({0, name, 32, 32, 0, 0, 0xC0C0C0, 0x808080, ""});
    for (unsigned id : {128u, 129u, 274u})
        m.addIcon({id, "", 32, 32, 0, 0, 0x800000, 0xFFFFFF, "V"});
    // The pair 16, 16 is the middle of the 32 by 32 picture, where the "+" has its centre; the
    // icons and bitmaps have 0, 0 in that place. If the size changes, the pair has to change with
    // it.
    for (unsigned id : {100u, 101u, 103u, 104u, 114u, 115u, 116u, 117u, 118u, 119u, 130u, 131u,
                        132u, 134u, 137u, 20547u, 23191u})
        m.addCursor({id, "", 32, 32, 16, 16, 0xFFFFFF, 0x000000, "+"});
    for (unsigned id = 23201; id <= 23211; ++id)
        m.addCursor({id, "", 32, 32, 16, 16, 0xFFFFFF, 0x000000, "+"});
}

void addAccelerators(ResourceModule& m)
{
    // The keys common to most windows, with the same command ids as the menus, so a key and its
    // menu item act alike. F1 is listed with AccNone because it works without Ctrl. This list is
    // the base of the flowsheet table as well, so a key added here also appears there and must not
    // clash with the ones appended below.
    const std::vector<Accelerator> standard = {
        {'N', AccCtrl, 57600}, {'O', AccCtrl, 57601}, {'S', AccCtrl, 57603},
        {'P', AccCtrl, 57607}, {'C', AccCtrl, 57634}, {'V', AccCtrl, 57637},
        {'X', AccCtrl, 57635}, {'Z', AccCtrl, 57643}, {VkF1, AccNone, 57670}};
    for (unsigned id : {4u, 6u, 8u, 11u, 137u})
        m.addAccelerators({id, standard});
    // The main window: the job commands and help.
    m.addAccelerators(
        {128, {{'N', AccCtrl, 57600}, {'O', AccCtrl, 57601}, {VkF1, AccNone, 57670}}});
    // The flowsheet window: the standard keys, redo, select all, delete, the stop key and the
    // calculators.
    std::vector<Accelerator> flowsheet = standard;
    // The additions are made to a copy, so the standard tables already registered stay as they
    // are. Ctrl+Y, Ctrl+A and Del match the hints shown in the flowsheet's Edit menu; a change to
    // either side needs the same change in the other.
    flowsheet.push_back({'Y', AccCtrl, 57644});
    flowsheet.push_back({'A', AccCtrl, 57642});
    flowsheet.push_back({VkDelete, AccNone, 57632});
    flowsheet.push_back({VkEscape, AccNone, 32780});
    // Function key codes are consecutive, so VkF1 + 5 is F6 and VkF1 + 6 is F7, as the two
    // calculator items in the Tools menu say in their texts.
    flowsheet.push_back({VkF1 + 5, AccNone, 40126});
    flowsheet.push_back({VkF1 + 6, AccNone, 33020});
    m.addAccelerators({160, flowsheet});
}

// Returns the one module of this library. The object is a function-local static, so it is
// constructed on the first call, even if that call comes from another static initializer, and C++
// makes that construction happen once even with several threads. Callers get a reference to the
// same object each time and must not delete it.
ResourceModule& vqxModule()
{
    // The tables are made on the first lookup; the library joins the chain at load.
    static ResourceModule module("VqxRes", [](ResourceModule& m) {
        // A new kind of table needs its add function called in this list, or lookups in the module
        // won't find it. The function is only stored when the module is constructed, so nothing
        // here may rely on having run at load time.
        addVqxStrings(m);
        addDialogs(m);
        addMenus(m);
        addPictures(m);
        addAccelerators(m);
    });
    return module;
}

/// Joins the resource chain when the library is loaded.
const bool s_joined = [] {
    // The initializer runs for its side effect; the bool exists only because a namespace-scope
    // variable is needed to trigger it, and its value carries no information. Calling vqxModule()
    // here also constructs the module if nothing has done so before, so the chain gets a pointer
    // to a finished object.
    joinResourceChain(&vqxModule());
    return true;
}();

} // namespace
} // namespace tav::res

// Gives code outside the namespace a handle to this library's resources. It is the address of the
// same static module that joins the chain, so it is never null, stays the same between calls and
// isn't owned by the caller. Asking for the handle doesn't itself fill the tables or join the
// chain.
tav::res::ResourceHandle GetVQ5ResourceHandle()
{
    return &tav::res::vqxModule();
}
