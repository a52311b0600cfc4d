// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's dialog templates, accelerator table and texts.
#include "previous/dialogkit4/Resources4.h"

#include "previous/dialogkit4/SettingsResources4.h"
#include "previous/dialogkit4/StreamDataBox4.h"

#include <utility>

namespace vq4 {
namespace {

using tav::res::Ctl;
using tav::res::DialogTemplate;
using namespace tav::res;
using detail::dialog;

// Builds one resource module in memory, holding dialog templates, accelerator tables and strings,
// and hands it to the resource chain. module4() fills the module on first use by running the add
// functions one after another; installing, adding a further template and asking for the handle all
// work on that same object. Dialog code reaches a control by its number, so the ids in the tables
// are the link to the rest of the program and have to stay as they are when a layout changes.
constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
// Shared by the list boxes below, as kEdit is by the one-line edits; fields that only display a
// value add CsReadOnly to kEdit.
constexpr unsigned kList = CsBorder | CsVScroll | CsTabStop | CsNotify;

// The colour radio buttons of the pen and fill groups, in the order of the colour tables.
const char* const kColourNames[] = {
    "Black",      "Brown",        "Green",    "Olive",       "Blue",    "Purple",      "Blue-Green",
    "Light Gray", "Money Green",  "Sky Blue", "No Color",    "Cream",   "Medium Gray", "Dark Gray",
    "Red",        "Bright Green", "Yellow",   "Bright Blue", "Magenta", "Cyan",        "White"};
// Runs parallel to kColourNames, 21 entries each. The ids are not in sequence, so the position
// alone ties an id to its colour: 1781 at index 8 is "Money Green" and 1001 at index 10 is "No
// Color".
const int kPenColourIds[] = {1002, 1006, 1004, 1008, 1003, 1007, 1005, 1009, 1781, 2109, 1001,
                             1788, 2111, 1010, 1014, 1012, 1016, 1011, 1015, 1013, 1017};
// Not parallel to kColourNames: "No Color" (1024) comes first here, so the ten colours after it
// sit one place later than in the names. From index 11, "Cream", the two orders agree again. The
// loops that use this table correct for the shift.
const int kFillColourIds[] = {1024, 1025, 1029, 1027, 1031, 1026, 1030, 1028, 1032, 1782, 2110,
                              2108, 2112, 1033, 1037, 1035, 1039, 1034, 1038, 1036, 1040};

// Each block makes a template with its id, caption and size, fills in the controls and only then
// adds it to the module. A control row gives id, kind, x, y, width, height, style and text. The id
// 65535 is repeated on labels and group boxes, so it cannot single out one control; a control
// whose text or state must be reached needs its own number.
void addDialogs(ResourceModule& m)
{
    // Unit options of one quantity.
    DialogTemplate opts = dialog(224, "", 120, 150);
    // 998 and 999 are OK and Cancel in most of these templates. A few small ones use 1 and 2
    // instead, the standard Windows ids for the same buttons, so code for a dialog has to match
    // its own template.
    opts.controls = {
        {1138, Ctl::ListBox, 5, 5, 110, 120, kList, ""},
        {998, Ctl::DefButton, 8, 131, 48, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 64, 131, 48, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(opts);

    // The choice of an assembly with its preview.
    DialogTemplate assembly = dialog(216, "", 260, 150);
    assembly.controls = {
        {1073, Ctl::ListBox, 5, 5, 120, 120, kList, ""},
        {1048, Ctl::Static, 132, 5, 123, 120, CsBorder, ""},
        {998, Ctl::DefButton, 60, 131, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 150, 131, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(assembly);

    // The tag option dialogs: a visible switch, the colour as one of 20 radio buttons, the size
    // step and the settings of each kind.
    const auto colours = [](int firstId, int x, int y) {
        // This order differs from kColourNames and has 20 entries, without "No Color". An index
        // from one list must not be used with the other.
        static const char* const names[] = {
            "Black",       "Blue",      "Green",       "Blue-Green",   "Brown",
            "Purple",      "Olive",     "Sky Blue",    "Money Green",  "Light Gray",
            "Medium Gray", "Dark Gray", "Bright Blue", "Bright Green", "Cyan",
            "Red",         "Magenta",   "Yellow",      "Cream",        "White"};
        std::vector<tav::res::DialogControl> radios;
        // The first radio keeps firstId, the others get firstId + 2000 + i: a firstId of 1077
        // gives 1077 and then 3078 to 3096. Numbering straight on would reach 1093 and 1094, which
        // the ID dialog already uses for its check box and size edit. The radios stand in two
        // columns of ten, 62 units apart, and only the first carries CsGroup, so all 20 exclude
        // one another.
        for (int i = 0; i < 20; ++i)
            radios.push_back({i == 0 ? firstId : firstId + 2000 + i, Ctl::Radio, x + (i / 10) * 62,
                              y + (i % 10) * 10, 60, 10, (i == 0 ? CsGroup : CsNone) | CsTabStop,
                              names[i]});
        return radios;
    };
    DialogTemplate ids = dialog(218, "", 250, 160);
    // The three sequence choices form one group that begins at 1099, although 1097 is the lowest
    // id: CsGroup marks the first row of the group, not the smallest number. Moving the rows means
    // moving that flag as well.
    ids.controls = {
        {1093, Ctl::CheckBox, 5, 5, 100, 10, CsTabStop, "&Make ID's visible"},
        {65535, Ctl::Static, 130, 5, 40, 8, CsNone, "Size"},
        {1094, Ctl::Edit, 175, 3, 30, 12, kEdit, ""},
        {1099, Ctl::Radio, 130, 22, 115, 10, CsGroup | CsTabStop, "DON'T resequence ID's"},
        {1097, Ctl::Radio, 130, 34, 115, 10, CsTabStop, "Use existing order"},
        {1098, Ctl::Radio, 130, 46, 115, 10, CsTabStop, "Use left-to-right order"},
        {65535, Ctl::Static, 130, 64, 50, 8, CsNone, "&Start ID"},
        {1100, Ctl::Edit, 185, 62, 40, 12, kEdit, ""},
        {65535, Ctl::Static, 130, 80, 50, 8, CsNone, "&Increment"},
        {1101, Ctl::Edit, 185, 78, 40, 12, kEdit, ""},
        {998, Ctl::DefButton, 130, 140, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 190, 140, 50, 14, CsTabStop, "&Cancel"},
    };
    // The colours come after the OK and Cancel rows, and their first radio opens a new group, so
    // choosing a colour does not clear the sequence choice above.
    for (const auto& r : colours(1077, 5, 20))
        ids.controls.push_back(r);
    m.addDialog(ids);

    // The colours, pen and fill of new objects, with a preview (the radio buttons in the order
    // of the dialog's colour tables).
    DialogTemplate paintBox = dialog(212, "", 330, 250);
    {
        const auto& penNames = kColourNames;
        const auto& penIds = kPenColourIds;
        const auto& fillIds = kFillColourIds;
        paintBox.controls.push_back({65535, Ctl::GroupBox, 2, 2, 128, 120, CsNone, " Pen Color "});
        // 21 radios in columns of eleven: indexes 0 to 10 stand at x 6, and 11 to 20 at x 68,
        // starting again at the top.
        for (int i = 0; i < 21; ++i)
            paintBox.controls.push_back({penIds[i], Ctl::Radio, 6 + (i / 11) * 62,
                                         12 + (i % 11) * 10, 60, 10,
                                         (i == 0 ? CsGroup : CsNone) | CsTabStop, penNames[i]});
        paintBox.controls.push_back(
            {65535, Ctl::GroupBox, 134, 2, 128, 120, CsNone, " Fill Color "});
        for (int i = 0; i < 21; ++i) {
            // Follows the order of the fill ids. Index 0 is "No Color"; 1 to 10 take the name one
            // place back, so 10 gives "Sky Blue"; from 11 on the index fits again, and 11 gives
            // "Cream". The "No Color" at place 10 of the name table is passed over, which keeps it
            // from appearing twice.
            const char* name = i == 0 ? "No Color" : penNames[i <= 10 ? i - 1 : i];
            paintBox.controls.push_back({fillIds[i], Ctl::Radio, 138 + (i / 11) * 62,
                                         12 + (i % 11) * 10, 60, 10,
                                         (i == 0 ? CsGroup : CsNone) | CsTabStop, name});
        }
        // The position gives the id, 1019 to 1023. The fill colours begin at 1024, so a sixth
        // style could not simply be appended: its radio would share an id with the fill's "No
        // Color".
        static const char* const styles[] = {"Solid", "Dashed Line", "Dash-dot", "Dash-Dot-Dot",
                                             "Dotted Line"};
        paintBox.controls.push_back({65535, Ctl::GroupBox, 2, 126, 90, 62, CsNone, " Pen Style "});
        for (int i = 0; i < 5; ++i)
            paintBox.controls.push_back({1019 + i, Ctl::Radio, 6, 136 + i * 10, 84, 10,
                                         (i == 0 ? CsGroup : CsNone) | CsTabStop, styles[i]});
        // Ids 1041 to 1047 in this order. They lie between the last fill colour, 1040, and the
        // preview, 1048, which leaves no free number for an eighth pattern.
        static const char* const patterns[] = {
            "Solid",          "Cross Hatch",      "Diagonal Cross Hatch", "Horizontal Hatch",
            "Vertical Hatch", "Diagonal Upwards", "Diagonal Downwards"};
        paintBox.controls.push_back(
            {65535, Ctl::GroupBox, 96, 126, 110, 82, CsNone, " Fill Pattern "});
        for (int i = 0; i < 7; ++i)
            paintBox.controls.push_back({1041 + i, Ctl::Radio, 100, 136 + i * 10, 104, 10,
                                         (i == 0 ? CsGroup : CsNone) | CsTabStop, patterns[i]});
        paintBox.controls.push_back({65535, Ctl::Static, 2, 194, 50, 8, CsNone, "Pen &Width"});
        paintBox.controls.push_back({1018, Ctl::Edit, 54, 192, 24, 12, kEdit, ""});
        paintBox.controls.push_back({1049, Ctl::Static, 80, 192, 12, 12, CsNone, ""});
        // The preview area, a bordered static without text. 1048 also marks the preview of the
        // assembly choice and the progress bar of the simulation window; an id needs to be unique
        // only within its own template.
        paintBox.controls.push_back({1048, Ctl::Static, 266, 6, 60, 116, CsBorder, ""});
        paintBox.controls.push_back({998, Ctl::DefButton, 210, 230, 50, 14, CsTabStop, "&OK"});
        paintBox.controls.push_back({999, Ctl::Button, 270, 230, 50, 14, CsTabStop, "&Cancel"});
    }
    m.addDialog(paintBox);

    // The grid options of the drawing views: size (1 to 10 display units), visibility,
    // foreground drawing and the grid colour.
    DialogTemplate gridOpts = dialog(213, "", 250, 130);
    // The colour box is an empty frame here; its radio buttons are appended after the list.
    gridOpts.controls = {
        {65535, Ctl::Static, 5, 7, 50, 8, CsNone, "&Grid Size"},
        {1051, Ctl::Edit, 60, 5, 30, 12, kEdit, ""},
        {1050, Ctl::Static, 92, 5, 12, 12, CsNone, ""},
        {1054, Ctl::CheckBox, 5, 24, 110, 10, CsTabStop, "Visible?"},
        {1072, Ctl::CheckBox, 5, 38, 110, 10, CsTabStop, "In foreground?"},
        {65535, Ctl::Static, 5, 54, 115, 24, CsNone,
         "To be visible, the grid size must be at least 4 pixels"},
        {65535, Ctl::GroupBox, 125, 2, 120, 106, CsNone, " Grid Color "},
        {998, Ctl::DefButton, 60, 112, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 140, 112, 50, 14, CsTabStop, "&Cancel"},
    };
    // Gives the ids 1056 and 3057 to 3075. The jump matters in this template too, since 1072, the
    // foreground switch, lies within the twenty numbers after 1056.
    for (const auto& r : colours(1056, 128, 10))
        gridOpts.controls.push_back(r);
    m.addDialog(gridOpts);

    DialogTemplate labelOpts = dialog(220, "", 250, 130);
    // 1119 to 1122 are this dialog's own switches and its size edit, close above the first colour
    // id, 1103.
    labelOpts.controls = {
        {1120, Ctl::CheckBox, 5, 5, 110, 10, CsTabStop, "&Make labels visible"},
        {65535, Ctl::Static, 130, 5, 40, 8, CsNone, "Size"},
        {1119, Ctl::Edit, 175, 3, 30, 12, kEdit, ""},
        {1121, Ctl::CheckBox, 130, 22, 115, 10, CsTabStop, "Make labels &transparent"},
        {1122, Ctl::CheckBox, 130, 34, 115, 10, CsTabStop, "Draw &frame around labels"},
        {998, Ctl::DefButton, 130, 110, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 190, 110, 50, 14, CsTabStop, "&Cancel"},
    };
    // Colour ids 1103 and 3104 to 3122, clear of the switches at 1119 to 1122.
    for (const auto& r : colours(1103, 5, 20))
        labelOpts.controls.push_back(r);
    m.addDialog(labelOpts);

    DialogTemplate values = dialog(229, "", 250, 130);
    // The frame switch has the same id, 1122, as in the label options, but visibility, size and
    // format have numbers of their own, 1495, 1496 and 1498.
    values.controls = {
        {1495, Ctl::CheckBox, 5, 5, 110, 10, CsTabStop, "&Make visible"},
        {65535, Ctl::Static, 130, 5, 40, 8, CsNone, "Size"},
        {1496, Ctl::Edit, 175, 3, 30, 12, kEdit, ""},
        {1122, Ctl::CheckBox, 130, 22, 115, 10, CsTabStop, "Draw &frame around values"},
        {65535, Ctl::Static, 130, 40, 40, 8, CsNone, "Format"},
        {1498, Ctl::Edit, 175, 38, 60, 12, kEdit, ""},
        {998, Ctl::DefButton, 130, 110, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 190, 110, 50, 14, CsTabStop, "&Cancel"},
    };
    // The same colour ids as in the ID dialog, 1077 and 3078 to 3096, so a colour has the same
    // number in both.
    for (const auto& r : colours(1077, 5, 20))
        values.controls.push_back(r);
    m.addDialog(values);

    // A profile being edited: its name and its quantities with their units.
    DialogTemplate edit = dialog(222, "", 200, 214);
    // Here the list 1136 holds the profile's quantities; in template 228 the same id is the list
    // of profiles to choose from.
    edit.controls = {
        {65535, Ctl::Static, 5, 7, 50, 8, CsNone, "&Profile Name"},
        {1135, Ctl::Edit, 58, 5, 137, 12, kEdit, ""},
        {1136, Ctl::ListBox, 5, 22, 190, 166, kList, ""},
        {998, Ctl::DefButton, 40, 194, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 194, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(edit);

    // Choice of one stored profile.
    DialogTemplate select = dialog(228, "", 160, 150);
    select.controls = {
        {1136, Ctl::ListBox, 5, 5, 150, 120, kList, ""},
        {998, Ctl::DefButton, 25, 131, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 85, 131, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(select);

    // The stream data-entry units.
    DialogTemplate stream = dialog(225, " Streams Editing - Default Units ", 200, 96);
    // The quantities are in list 1139, not in 1136 as in the profile dialogs, so code written for
    // one list does not find the other.
    stream.controls = {
        {65535, Ctl::Static, 5, 5, 190, 8, CsNone,
         "These engineering units are used only for editing streams"},
        {1139, Ctl::ListBox, 5, 18, 190, 52, kList, ""},
        {998, Ctl::DefButton, 40, 76, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 76, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(stream);

    // Selection of flowsheet objects by their IDs.
    DialogTemplate sel = dialog(271, "", 299, 31);
    sel.controls = {
        {1481, Ctl::Static, 5, 3, 289, 8, CsNone, ""},
        {1483, Ctl::Edit, 5, 14, 200, 12, kEdit, ""},
        {998, Ctl::DefButton, 210, 13, 40, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 254, 13, 40, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(sel);

    // Copy of one object's data to another.
    DialogTemplate copy = dialog(272, "", 200, 74);
    copy.controls = {
        {1481, Ctl::Static, 5, 5, 190, 18, CsNone, ""},
        {65535, Ctl::Static, 5, 28, 40, 8, CsNone, "From ID"},
        {1095, Ctl::Edit, 48, 26, 40, 12, kEdit | CsReadOnly, ""},
        {65535, Ctl::Static, 100, 28, 40, 8, CsNone, "To ID"},
        {1096, Ctl::Edit, 143, 26, 40, 12, kEdit | CsReadOnly, ""},
        {65535, Ctl::Static, 5, 42, 190, 8, CsNone, "Select OK when finished"},
        {998, Ctl::DefButton, 40, 55, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 55, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(copy);

    // Time settings of a dynamic run.
    DialogTemplate dyn = dialog(299, " Dynamic Simulation Run Time Specifications ", 220, 100);
    // The two unit labels have ids equal to string ids: 42006 is 42001 + 5, "Time", and 42055 is
    // 42001 + 54, "Dynamics Time Interval". The total time and the step are thus labelled with
    // different quantities, and the labels stay empty until their texts are set.
    dyn.controls = {
        {65535, Ctl::Static, 5, 8, 90, 8, CsNone, "Total simulation time"},
        {1810, Ctl::Edit, 100, 6, 60, 12, kEdit, ""},
        {42006, Ctl::Static, 165, 8, 50, 8, CsNone, ""},
        {65535, Ctl::GroupBox, 5, 24, 210, 48, CsNone, " Specify either of the following "},
        {65535, Ctl::Static, 10, 38, 85, 8, CsNone, "Time between steps"},
        {1811, Ctl::Edit, 100, 36, 60, 12, kEdit, ""},
        {42055, Ctl::Static, 165, 38, 45, 8, CsNone, ""},
        {65535, Ctl::Static, 10, 54, 85, 8, CsNone, "Number of steps"},
        {1812, Ctl::Edit, 100, 52, 60, 12, kEdit, ""},
        {998, Ctl::DefButton, 50, 80, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 120, 80, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(dyn);

    // The control window of a running simulation: pause and continue, the progress bar, and the
    // stop with its confirmation.
    DialogTemplate simCtrl = dialog(285, " Simulation in Progress ", 200, 96);
    // There is no OK or Cancel here, neither 998 and 999 nor 1 and 2; the window works through its
    // five buttons, 1167 to 1171. Stop has its own Yes and No in the same group box, so the
    // question needs no second dialog.
    simCtrl.controls = {
        {65535, Ctl::GroupBox, 5, 2, 190, 40, CsNone, " Progress "},
        {1167, Ctl::Button, 12, 12, 50, 14, CsTabStop, "&Pause"},
        {1168, Ctl::Button, 138, 12, 50, 14, CsTabStop, "&Continue"},
        {1048, Ctl::Static, 12, 29, 176, 9, CsBorder, ""},
        {65535, Ctl::GroupBox, 5, 44, 190, 48, CsNone, " Stop "},
        {1169, Ctl::Button, 12, 54, 50, 14, CsTabStop, "&Stop"},
        {65535, Ctl::Static, 80, 57, 60, 8, CsNone, "Are you sure?"},
        {1170, Ctl::Button, 40, 73, 50, 14, CsTabStop, "&Yes"},
        {1171, Ctl::Button, 110, 73, 50, 14, CsTabStop, "&No"},
    };
    m.addDialog(simCtrl);

    // One object out of a list.
    DialogTemplate item = dialog(247, "", 300, 199);
    // 1370 is also the list of the check-mark dialog (231) and of the curve styles (320).
    item.controls = {
        {1370, Ctl::ListBox, 5, 5, 290, 168, kList, ""},
        {998, Ctl::DefButton, 90, 179, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 160, 179, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(item);

    // The styles of the curves of an XY plot: the named curves in a list, how each is drawn,
    // its pen width and style and its pen and fill colours, with a preview.
    DialogTemplate curveStyles = dialog(320, " Select XY DataSet Styles ", 460, 250);
    {
        // Uses the same colour tables as the paint dialog, so a pen or fill colour has the same id
        // in both templates, and a change to the tables reaches both.
        const auto& colourNames = kColourNames;
        const auto& penIds = kPenColourIds;
        const auto& fillIds = kFillColourIds;
        // A reference, so the rows below go straight into the template that is added after this
        // block.
        auto& c = curveStyles.controls;
        c.push_back({1370, Ctl::ListBox, 4, 4, 120, 150, kList, ""});
        c.push_back({65535, Ctl::GroupBox, 130, 2, 128, 120, CsNone, " Pen Color "});
        for (int i = 0; i < 21; ++i)
            c.push_back({penIds[i], Ctl::Radio, 134 + (i / 11) * 62, 12 + (i % 11) * 10, 60, 10,
                         (i == 0 ? CsGroup : CsNone) | CsTabStop, colourNames[i]});
        c.push_back({65535, Ctl::GroupBox, 262, 2, 128, 120, CsNone, " Fill Color "});
        for (int i = 0; i < 21; ++i) {
            // The same shift as in the paint dialog: "No Color" first, then the names one place
            // back up to index 10.
            const char* name = i == 0 ? "No Color" : colourNames[i <= 10 ? i - 1 : i];
            c.push_back({fillIds[i], Ctl::Radio, 266 + (i / 11) * 62, 12 + (i % 11) * 10, 60, 10,
                         (i == 0 ? CsGroup : CsNone) | CsTabStop, name});
        }
        static const char* const drawStyles[] = {"Connected Line", "Discrete Points",
                                                 "Connected Points"};
        c.push_back({65535, Ctl::GroupBox, 130, 126, 90, 42, CsNone, " Data Style "});
        // Ids 2125 to 2127, outside the 1001 to 1049 range of the pen and fill controls.
        for (int i = 0; i < 3; ++i)
            c.push_back({2125 + i, Ctl::Radio, 134, 136 + i * 10, 84, 10,
                         (i == 0 ? CsGroup : CsNone) | CsTabStop, drawStyles[i]});
        // The names and their order repeat those of the paint dialog, because the ids 1019 to 1023
        // below are shared with it; a change to one list has to be made in both.
        static const char* const penStyles[] = {"Solid", "Dashed Line", "Dash-dot", "Dash-Dot-Dot",
                                                "Dotted Line"};
        c.push_back({65535, Ctl::GroupBox, 224, 126, 90, 62, CsNone, " Pen Style "});
        for (int i = 0; i < 5; ++i)
            c.push_back({1019 + i, Ctl::Radio, 228, 136 + i * 10, 84, 10,
                         (i == 0 ? CsGroup : CsNone) | CsTabStop, penStyles[i]});
        c.push_back({65535, Ctl::Static, 130, 176, 50, 8, CsNone, "Pen &Width"});
        c.push_back({1018, Ctl::Edit, 182, 174, 24, 12, kEdit, ""});
        c.push_back({1049, Ctl::Static, 208, 174, 12, 12, CsNone, ""});
        c.push_back({1048, Ctl::Static, 394, 6, 60, 116, CsBorder, ""});
        c.push_back({998, Ctl::DefButton, 330, 230, 50, 14, CsTabStop, "&OK"});
        c.push_back({999, Ctl::Button, 390, 230, 50, 14, CsTabStop, "&Cancel"});
    }
    m.addDialog(curveStyles);

    // The options of a plot dump.
    DialogTemplate dumpPlot = dialog(277, " Dump Plot Options ", 200, 90);
    // A single & in a control's text marks the access key, so && is needed to show one: the first
    // choice reads "Tabular <rows & columns>". The two formats form a group; the title switches
    // below it are independent.
    dumpPlot.controls = {
        {65535, Ctl::GroupBox, 5, 4, 190, 34, CsNone, " Dump Format "},
        {1517, Ctl::Radio, 10, 14, 180, 10, CsGroup | CsTabStop, "Tabular <rows && columns>"},
        {1518, Ctl::Radio, 10, 24, 180, 10, CsTabStop, "Comma delimited"},
        {1515, Ctl::CheckBox, 10, 44, 180, 10, CsTabStop, "Include plot titles?"},
        {1516, Ctl::CheckBox, 10, 56, 180, 10, CsTabStop, "Include column titles?"},
        {998, Ctl::DefButton, 40, 72, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 72, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(dumpPlot);

    // The workbook and the sheets of a plot dump to the spreadsheet.
    DialogTemplate dumpBook = dialog(283, " Dump Plot to Excel ", 260, 100);
    // The three edits start empty. The names VQPLOTS.XLS, PLOTDATA and PLOTCHART are fixed labels
    // next to them, so reading an edit that was left blank gives an empty text, not the name
    // shown.
    dumpBook.controls = {
        {65535, Ctl::Static, 5, 6, 80, 8, CsNone, "WorkBook path"},
        {1650, Ctl::Edit, 5, 16, 250, 12, kEdit, ""},
        {65535, Ctl::Static, 90, 6, 160, 8, CsNone, "VQPLOTS.XLS"},
        {65535, Ctl::Static, 5, 34, 80, 8, CsNone, "Plot data workSheet"},
        {1165, Ctl::Edit, 90, 32, 100, 12, kEdit, ""},
        {65535, Ctl::Static, 195, 34, 60, 8, CsNone, "PLOTDATA"},
        {65535, Ctl::Static, 5, 52, 80, 8, CsNone, "Chart workSheet"},
        {1166, Ctl::Edit, 90, 50, 100, 12, kEdit, ""},
        {65535, Ctl::Static, 195, 52, 60, 8, CsNone, "PLOTCHART"},
        {998, Ctl::DefButton, 60, 80, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 150, 80, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(dumpBook);

    // A short name.
    DialogTemplate name = dialog(217, "", 161, 58);
    // This dialog closes through 1 and 2, not through 998 and 999. The prompt 1076 is empty in the
    // template.
    name.controls = {
        {1076, Ctl::Static, 5, 5, 150, 30, CsNone, ""},
        {1074, Ctl::Edit, 5, 38, 68, 12, kEdit, ""},
        {1, Ctl::DefButton, 80, 37, 36, 14, CsTabStop, "&OK"},
        {2, Ctl::Button, 120, 37, 36, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(name);

    // A free text of several lines.
    DialogTemplate textEntry = dialog(214, " Text Entry ", 181, 86);
    // The styles are spelled out because kEdit does not suit a text of several lines: CsMultiLine
    // and CsVScroll take the place of its CsAutoHScroll.
    textEntry.controls = {
        {65535, Ctl::Static, 1, 2, 100, 8, CsNone, "Specify text"},
        {1055, Ctl::Edit, 1, 12, 180, 54, CsBorder | CsTabStop | CsMultiLine | CsVScroll, ""},
        {1, Ctl::DefButton, 40, 70, 45, 14, CsTabStop, "&OK"},
        {2, Ctl::Button, 96, 70, 45, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(textEntry);

    // The drawing switches of a process-flow diagram.
    DialogTemplate pfd = dialog(282, " PFD Drawing Control ", 179, 138);
    // The stream and unit operation groups ask the same three questions in the same words, so only
    // the ids tell them apart: 1456 to 1458 for streams, 1459 to 1461 for unit operations, each in
    // the order values, borders, lines.
    pfd.controls = {
        {65535, Ctl::GroupBox, 5, 3, 169, 24, CsNone, "Hardcopy Output Switch"},
        {1455, Ctl::CheckBox, 12, 13, 150, 10, CsTabStop, "Draw PFD Border?"},
        {65535, Ctl::GroupBox, 5, 30, 169, 44, CsNone, "Stream DataBox Switches"},
        {1456, Ctl::CheckBox, 12, 40, 150, 10, CsTabStop, "Draw values inside dataBox?"},
        {1457, Ctl::CheckBox, 12, 50, 150, 10, CsTabStop, "Draw borders?"},
        {1458, Ctl::CheckBox, 12, 60, 150, 10, CsTabStop, "Draw lines inside dataBox?"},
        {65535, Ctl::GroupBox, 5, 77, 169, 44, CsNone, "UnitOp DataBox Switches"},
        {1459, Ctl::CheckBox, 12, 87, 150, 10, CsTabStop, "Draw values inside dataBox?"},
        {1460, Ctl::CheckBox, 12, 97, 150, 10, CsTabStop, "Draw borders?"},
        {1461, Ctl::CheckBox, 12, 107, 150, 10, CsTabStop, "Draw lines inside dataBox?"},
        {998, Ctl::DefButton, 30, 122, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 100, 122, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(pfd);

    // The information box.
    DialogTemplate about = dialog(211, " About ", 260, 200);
    // The texts on the right start empty and are filled through their ids. "Available (KB)" occurs
    // twice: 1645 belongs to the memory line above it and 1647 to the paging file. The button
    // labelled OK has the id 999, which is Cancel elsewhere, and there is no 998, so the box has
    // one way out and nothing to confirm.
    about.controls = {
        {1639, Ctl::Static, 5, 5, 250, 8, CsNone, ""},
        {1638, Ctl::Static, 5, 15, 250, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 28, 70, 8, CsNone, "Program"},
        {1767, Ctl::Static, 80, 28, 175, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 38, 70, 8, CsNone, "Language"},
        {1640, Ctl::Static, 80, 38, 175, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 48, 70, 8, CsNone, "System"},
        {1641, Ctl::Static, 80, 48, 175, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 58, 70, 8, CsNone, "System language"},
        {1642, Ctl::Static, 80, 58, 175, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 68, 70, 8, CsNone, "Service"},
        {1643, Ctl::Static, 80, 68, 175, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 80, 70, 8, CsNone, "Memory (KB)"},
        {1644, Ctl::Static, 80, 80, 80, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 90, 70, 8, CsNone, "Available (KB)"},
        {1645, Ctl::Static, 80, 90, 80, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 100, 70, 8, CsNone, "Paging file (KB)"},
        {1646, Ctl::Static, 80, 100, 80, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 110, 70, 8, CsNone, "Available (KB)"},
        {1647, Ctl::Static, 80, 110, 80, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 122, 70, 8, CsNone, "Processor"},
        {1648, Ctl::Static, 80, 122, 175, 8, CsNone, ""},
        {1649, Ctl::Static, 80, 132, 175, 8, CsNone, ""},
        {65535, Ctl::Static, 5, 144, 70, 8, CsNone, "System drive"},
        {2088, Ctl::Static, 80, 144, 175, 8, CsNone, ""},
        {2089, Ctl::Static, 80, 154, 175, 8, CsNone, ""},
        {1777, Ctl::Button, 40, 178, 70, 14, CsTabStop, "&Network..."},
        {999, Ctl::DefButton, 150, 178, 70, 14, CsTabStop, "&OK"},
    };
    m.addDialog(about);

    // The network browser: the tree and the attributes of the selected resource.
    DialogTemplate net = dialog(293, " Tavrino Network Browser ", 333, 239);
    // Only the area of the tree, a bordered frame that can take the focus, is listed here; the
    // attribute fields are added by the loop.
    net.controls = {{1768, Ctl::Frame, 5, 5, 180, 229, CsBorder | CsTabStop, ""}};
    const char* const labels[] = {"Scope",      "Type",        "Display Type", "Usage",
                                  "Local Name", "Remote Name", "Comments",     "Provider"};
    // The labels' order fixes the ids: Scope is 1769, Type 1770 and so on to Provider, 1776, the
    // same order as the fields of NetAttributes. Each pair takes 22 units of height, with the edit
    // 9 below its label, so the last edit starts at 170. The edits are read-only, as the browser
    // only displays.
    for (int i = 0; i < 8; ++i) {
        net.controls.push_back({65535, Ctl::Static, 190, 7 + 22 * i, 138, 8, CsNone, labels[i]});
        net.controls.push_back(
            {1769 + i, Ctl::Edit, 190, 16 + 22 * i, 138, 12, kEdit | CsReadOnly, ""});
    }
    // Close has the id 2, the standard Windows cancel id, so leaving the browser is never reported
    // as an OK.
    net.controls.push_back({2, Ctl::DefButton, 240, 220, 50, 14, CsTabStop, "&Close"});
    m.addDialog(net);

    // One ID number.
    DialogTemplate id = dialog(219, "", 121, 57);
    // 1076 is the prompt, as in the short name dialog, but the edit is 1102 here and 1074 there.
    id.controls = {
        {1076, Ctl::Static, 5, 5, 111, 24, CsNone, ""},
        {1102, Ctl::Edit, 5, 33, 24, 12, kEdit, ""},
        {1, Ctl::DefButton, 36, 32, 36, 14, CsTabStop, "&OK"},
        {2, Ctl::Button, 78, 32, 38, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(id);

    // The equation of state whose interaction parameters are shown.
    DialogTemplate eos = dialog(291, " Select Equation of State ", 180, 80);
    // The combo box is given a height of 80, which reaches over the buttons and past the dialog's
    // own 80 units. In a Windows template that height includes the dropped-down list, so it is the
    // room for the choices and not the size of the closed box.
    eos.controls = {
        {65535, Ctl::Static, 5, 5, 170, 26, CsNone,
         "To display a mitrix of BIPs available for your current component list,  select the "
         "associated Equation of State"},
        {1766, Ctl::ComboBox, 5, 36, 170, 80, CsTabStop | CsVScroll, ""},
        {998, Ctl::DefButton, 30, 60, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 100, 60, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(eos);

    // Objects of a list kept or dropped by their check marks.
    DialogTemplate checks = dialog(231, "", 201, 200);
    // The rows are laid out like the object list of template 247, down to the id 1370, but the
    // template is separate because here several entries can be marked.
    checks.controls = {
        {1370, Ctl::ListBox, 5, 5, 191, 170, kList, ""},
        {998, Ctl::DefButton, 40, 181, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 181, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(checks);

    // What a databox entry represents.
    DialogTemplate kind = dialog(279, " What Does This Entry Represent? ", 170, 70);
    // CsGroup on the first radio joins all three. CsTabStop is on that one alone, so the Tab key
    // is meant to enter the group once.
    kind.controls = {
        {1532, Ctl::Radio, 10, 6, 150, 10, CsTabStop | CsGroup, "Stream Property"},
        {1533, Ctl::Radio, 10, 18, 150, 10, CsNone, "Component List"},
        {1534, Ctl::Radio, 10, 30, 150, 10, CsNone, "Section title, separator, etc."},
        {998, Ctl::DefButton, 25, 50, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 95, 50, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(kind);

    // What a stream history plot shows: one stream property or the checked components' flows.
    DialogTemplate plotProperty = dialog(298, " Select Property for Plotting ", 250, 150);
    // The six radios form one group, 1973 to 1978. The last, "Component flowrates -->", is the
    // choice that goes with the component list 1123 beside it; the other five each name one
    // property.
    plotProperty.controls = {
        {65535, Ctl::GroupBox, 5, 5, 115, 100, CsNone, " Stream Property "},
        {1973, Ctl::Radio, 10, 17, 105, 10, CsTabStop | CsGroup, "Total flowrate"},
        {1974, Ctl::Radio, 10, 31, 105, 10, CsNone, "Temperature"},
        {1975, Ctl::Radio, 10, 45, 105, 10, CsNone, "Pressure"},
        {1976, Ctl::Radio, 10, 59, 105, 10, CsNone, "Vapor mole fraction"},
        {1977, Ctl::Radio, 10, 73, 105, 10, CsNone, "Enthalpy"},
        {1978, Ctl::Radio, 10, 87, 105, 10, CsNone, "Component flowrates -->"},
        {65535, Ctl::Static, 128, 5, 117, 10, CsNone, "Select components for plotting"},
        {1123, Ctl::ListBox, 128, 17, 117, 88, kList, ""},
        {998, Ctl::DefButton, 60, 125, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 140, 125, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(plotProperty);

    // The property a databox entry shows: one radio button per catalogue place, in columns under
    // the headings of the property groups; the unused places are hidden.
    DialogTemplate props = dialog(280, " Select Stream Property ", 470, 250);
    // One heading and the catalogue places under it. first and last are both included, and column
    // picks one of the five columns of the dialog.
    struct Group
    {
        const char* heading;
        int first;
        int last;
        int column;
    };
    // Together the ranges cover 0 to 90 without a gap or an overlap. A gap would leave a place
    // without its radio button, an overlap would create an id twice. The three crude oil groups
    // share column 3 and are stacked in the order listed.
    const Group groups[] = {{"Overall", 0, 25, 0},
                            {"Vapor", 26, 45, 1},
                            {"Liquid", 46, 65, 2},
                            {"Crude Oil Dry - Overall", 66, 74, 3},
                            {"Crude Oil Dry - Vapor", 75, 77, 3},
                            {"Crude Oil Dry - Liquid", 78, 80, 3},
                            {"Solid", 81, 90, 4}};
    // The next free row of each column. It is kept across the groups, so a second group in a
    // column continues below the first; with a sixth column this array would have to grow too.
    int rowOf[5] = {0, 0, 0, 0, 0};
    for (const Group& g : groups) {
        // Columns start at 5, 98, 191, 284 and 377; the last one ends at 467, just inside the
        // width of 470.
        const int x = 5 + 93 * g.column;
        props.controls.push_back(
            {65535, Ctl::Static, x, 5 + 9 * rowOf[g.column], 90, 8, CsNone, g.heading});
        ++rowOf[g.column];
        for (int i = g.first; i <= g.last; ++i) {
            const SDB_PROPERTY_TABLE* row = GetSDBPropTableEntry(unsigned(i));
            // The pointer is tested before the name, because the lookup may find no row. A place
            // without a row and a place with an empty name both count as unused.
            const bool used = row && row->name[0] != '\0';
            // An unused place still gets its radio button, hidden and without text, so that id
            // minus 1535 is the catalogue place throughout: 1535 for place 0, 1625 for place 90.
            // CsGroup is set for place 0 alone, so the choices under all the headings exclude one
            // another.
            props.controls.push_back(
                {1535 + i, Ctl::Radio, x, 5 + 9 * rowOf[g.column], 90, 9,
                 (i == 0 ? CsGroup | CsTabStop : CsNone) | (used ? CsNone : CsHidden),
                 used ? row->name : ""});
            // A hidden button does not use up a row. It lies under the next visible one, and the
            // column shows no holes.
            if (used)
                ++rowOf[g.column];
        }
    }
    props.controls.push_back({998, Ctl::DefButton, 160, 232, 50, 14, CsTabStop, "&OK"});
    props.controls.push_back({999, Ctl::Button, 230, 232, 50, 14, CsTabStop, "&Cancel"});
    m.addDialog(props);

    // The streams of a new databox with its titles and label formats.
    DialogTemplate streams = dialog(278, " Stream DataBox - Stream Selection ", 250, 150);
    const char* const choices[] = {"Include ALL Streams",     "All Feed Streams",
                                   "All Product Streams",     "All Feed && Product Streams",
                                   "Selected UnitOp Streams", "Selected FlowSheet Streams"};
    // Six exclusive choices, 1523 to 1528, in the order of the texts. The doubled && in two of
    // them shows as one ampersand.
    for (int i = 0; i < 6; ++i)
        streams.controls.push_back({1523 + i, Ctl::Radio, 8, 6 + 11 * i, 110, 10,
                                    i == 0 ? CsGroup | CsTabStop : CsNone, choices[i]});
    const char* const texts[] = {"Stream properties title", "Properties label format",
                                 "Component flowRates title", "FlowRates label format"};
    // Label and edit pairs, 24 units apart. The edits are 1634 to 1637: title and label format for
    // the properties, then the same two for the flow rates.
    for (int i = 0; i < 4; ++i) {
        streams.controls.push_back({65535, Ctl::Static, 125, 6 + 24 * i, 120, 8, CsNone, texts[i]});
        streams.controls.push_back({1634 + i, Ctl::Edit, 125, 15 + 24 * i, 120, 12, kEdit, ""});
    }
    streams.controls.push_back({998, Ctl::DefButton, 60, 130, 50, 14, CsTabStop, "&OK"});
    streams.controls.push_back({999, Ctl::Button, 140, 130, 50, 14, CsTabStop, "&Cancel"});
    m.addDialog(streams);

    // The components of a databox row.
    DialogTemplate comps = dialog(281, "", 217, 111);
    // The three selection buttons, 1631 to 1633, act on list 1123 and are apart from OK and
    // Cancel, which end the dialog.
    comps.controls = {
        {1123, Ctl::ListBox, 5, 5, 140, 101, kList, ""},
        {1631, Ctl::Button, 152, 5, 60, 14, CsTabStop, "Select All"},
        {1632, Ctl::Button, 152, 23, 60, 14, CsTabStop, "Select None"},
        {1633, Ctl::Button, 152, 41, 60, 14, CsTabStop, "Flip Selection"},
        {998, Ctl::DefButton, 152, 72, 60, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 152, 90, 60, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(comps);

    // The start temperatures of a stream's phase envelope.
    DialogTemplate temps = dialog(273, " Phase Envelope Start Temperatures ", 190, 70);
    // 1500 is the bubble curve and 1501 the dew curve; the labels have no ids of their own, so
    // swapping the rows without the ids would swap the meaning of the values.
    temps.controls = {
        {65535, Ctl::Static, 7, 9, 110, 8, CsNone, "Bubble curve start temperature"},
        {1500, Ctl::Edit, 120, 7, 62, 12, kEdit, ""},
        {65535, Ctl::Static, 7, 27, 110, 8, CsNone, "Dew curve start temperature"},
        {1501, Ctl::Edit, 120, 25, 62, 12, kEdit, ""},
        {998, Ctl::DefButton, 35, 48, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 105, 48, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(temps);

    // The light and heavy key of a column's Hengstebeck diagram.
    DialogTemplate keys = dialog(318, " Light / Heavy Key Selection ", 200, 70);
    // As in the equation of state dialog, the height of 80 is room for the dropped-down lists,
    // which is why the two boxes overlap on paper: the first covers 7 to 87 and the second starts
    // at 25.
    keys.controls = {
        {65535, Ctl::Static, 7, 9, 50, 8, CsNone, "Light Key"},
        {1789, Ctl::ComboBox, 60, 7, 133, 80, CsTabStop, ""},
        {65535, Ctl::Static, 7, 27, 50, 8, CsNone, "Heavy Key"},
        {1790, Ctl::ComboBox, 60, 25, 133, 80, CsTabStop, ""},
        {998, Ctl::DefButton, 40, 48, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 110, 48, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(keys);

    // One component of the property databases, by id, formula or synonym.
    DialogTemplate selComp = dialog(221, "", 260, 200);
    // "Search for ID" has its own id, 2087, unlike the other labels, so its text can be changed to
    // suit the search by formula or synonym. 1125 is an empty frame that marks the place of the
    // database view.
    selComp.controls = {
        {65535, Ctl::GroupBox, 5, 3, 250, 152, CsNone, " Physical Properties Database "},
        {1125, Ctl::Frame, 10, 14, 240, 110, CsTabStop, ""},
        {2087, Ctl::Static, 10, 130, 80, 8, CsNone, "Search for ID"},
        {1127, Ctl::Edit, 92, 128, 158, 12, kEdit, ""},
        {65535, Ctl::GroupBox, 5, 158, 180, 36, CsNone, " Select components by "},
        {1128, Ctl::Radio, 10, 172, 55, 10, CsTabStop | CsGroup, "Component ID"},
        {1129, Ctl::Radio, 68, 172, 50, 10, CsNone, "Formula"},
        {1130, Ctl::Radio, 122, 172, 55, 10, CsNone, "Synonym"},
        {998, Ctl::DefButton, 195, 162, 55, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 195, 180, 55, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(selComp);

    // A list of components edited against the property databases.
    DialogTemplate editList = dialog(289, "", 420, 200);
    // The database half has the ids of template 221: 1125 for the view, 2087 and 1127 for the
    // search, 1128 to 1130 for the kind of search. Code written for those controls fits both
    // dialogs, as long as the numbers are kept the same in both.
    editList.controls = {
        {65535, Ctl::GroupBox, 5, 3, 150, 191, CsNone, " Current List "},
        {1123, Ctl::ListBox, 10, 14, 140, 150, kList, ""},
        {1131, Ctl::Button, 10, 170, 40, 14, CsTabStop, "&A"},
        {1132, Ctl::Button, 55, 170, 40, 14, CsTabStop, "&Ins"},
        {1133, Ctl::Button, 100, 170, 40, 14, CsTabStop, "&Del"},
        {65535, Ctl::GroupBox, 160, 3, 255, 135, CsNone, " Physical Properties Database "},
        {1125, Ctl::Frame, 165, 14, 245, 96, CsTabStop, ""},
        {2087, Ctl::Static, 165, 116, 70, 8, CsNone, "Search for ID"},
        {1127, Ctl::Edit, 237, 114, 173, 12, kEdit, ""},
        {2076, Ctl::Button, 160, 142, 90, 14, CsTabStop, "Add to Current &List"},
        {65535, Ctl::GroupBox, 160, 160, 180, 34, CsNone, " Select components by "},
        {1128, Ctl::Radio, 165, 174, 55, 10, CsTabStop | CsGroup, "Component ID"},
        {1129, Ctl::Radio, 222, 174, 50, 10, CsNone, "Formula"},
        {1130, Ctl::Radio, 275, 174, 55, 10, CsNone, "Synonym"},
        {998, Ctl::DefButton, 355, 160, 55, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 355, 178, 55, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(editList);

    // The visible quadrants of a circle or an ellipse.
    DialogTemplate quads = dialog(319, " Select Visible Quadrants ", 140, 150);
    // The group box has an id, 1786, because it marks the area where the mouse is followed.
    // UnFreeze is a third command, 992, and is not one of the ids that close a dialog.
    quads.controls = {
        {1786, Ctl::GroupBox, 5, 5, 130, 120, CsNone, " Click mouse to freeze selection "},
        {998, Ctl::DefButton, 5, 131, 40, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 50, 131, 40, 14, CsTabStop, "&Cancel"},
        {992, Ctl::Button, 95, 131, 40, 14, CsTabStop, "&UnFreeze"},
    };
    m.addDialog(quads);
}

/// Template 276, the job accounting dialog.
void addAcctInfoDialog(ResourceModule& m)
{
    // Filled field by field, with its style flags given here, so a change to the dialog() helper
    // does not reach this template.
    DialogTemplate d;
    d.id = 276;
    d.caption = " Job Accounting Information ";
    d.cx = 250;
    d.cy = 214;
    d.style = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp;
    const unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    // The settings of the current job and the defaults for new jobs mirror each other five numbers
    // apart: 1505 and 1510 for tracking, 1506 and 1511 for the account code, 1507 and 1512 for the
    // text file, 1508 and 1513 for the workbook, 1509 and 1514 for the file's path. The path edits
    // stand beside the text file switches; the workbook switches have none.
    d.controls = {
        {65535, Ctl::GroupBox, 5, 4, 240, 44, CsNone, " Current Job Information "},
        {1505, Ctl::CheckBox, 12, 15, 120, 10, CsTabStop, "Track time for this job"},
        {65535, Ctl::Static, 12, 31, 60, 8, CsNone, "Account code"},
        {1506, Ctl::Edit, 76, 29, 80, 12, edit, ""},
        {65535, Ctl::GroupBox, 5, 50, 240, 40, CsNone, " Timesheet Output "},
        {1507, Ctl::CheckBox, 12, 61, 60, 10, CsTabStop, "ASCII File"},
        {1509, Ctl::Edit, 76, 59, 160, 12, edit, ""},
        {1508, Ctl::CheckBox, 12, 75, 80, 10, CsTabStop, "Excel WorkBook"},
        {65535, Ctl::GroupBox, 5, 94, 240, 44, CsNone, " New Job Defaults "},
        {1510, Ctl::CheckBox, 12, 105, 140, 10, CsTabStop, "Track time for all new jobs"},
        {65535, Ctl::Static, 12, 121, 62, 8, CsNone, "Default account code"},
        {1511, Ctl::Edit, 76, 119, 80, 12, edit, ""},
        {65535, Ctl::GroupBox, 5, 140, 240, 40, CsNone, " Default Timesheet Output "},
        {1512, Ctl::CheckBox, 12, 151, 60, 10, CsTabStop, "ASCII File"},
        {1514, Ctl::Edit, 76, 149, 160, 12, edit, ""},
        {1513, Ctl::CheckBox, 12, 165, 80, 10, CsTabStop, "Excel WorkBook"},
        {1818, Ctl::CheckBox, 12, 182, 230, 10, CsTabStop,
         "Display this dialogBox every time you start Tavrino ?"},
        {998, Ctl::DefButton, 60, 196, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 140, 196, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(d);
}

// Key and modifier together select a command, so Tab and Shift+Tab or F5 and Shift+F5 are separate
// rows. F1 is listed with Shift and with Ctrl; plain F1 is not in the table.
void addAccelerators(ResourceModule& m)
{
    // The dialog base, the property page and the property sheet share their keys.
    constexpr unsigned kTab = 0x09, kF5 = 0x74, kF6 = 0x75, kF7 = 0x76, kF10 = 0x79;
    // The same 14 rows are registered under each of the three ids, so a key added here works in
    // all of them.
    for (unsigned id : {208u, 209u, 210u})
        m.addAccelerators({id,
                           {{VkReturn, AccNone, CmdReturn},
                            {VkReturn, AccCtrl, CmdControlReturn},
                            {VkEscape, AccNone, CmdEscape},
                            {kTab, AccNone, CmdNextField},
                            {kTab, AccShift, CmdPrevField},
                            {VkF1, AccShift, CmdContextHelp4},
                            {VkF1, AccCtrl, 57667},
                            {kF5, AccNone, 42925},
                            {kF5, AccShift, 42973},
                            {kF6, AccNone, 42935},
                            {kF6, AccShift, 1963},
                            {kF7, AccNone, 42940},
                            {kF7, AccShift, 1960},
                            {kF10, AccNone, 43777}}});
}

void addStrings(ResourceModule& m)
{
    // Several texts are format strings, and their placeholders must match what the caller passes
    // in type and order. 42956 takes two long values and 42957 two floating-point ones; 43469
    // takes a text, an unsigned line number and another text. A changed %ld or %s has to be
    // changed at the call as well.
    const std::pair<unsigned, const char*> strings[] = {
        {42798, "Save your update?"},
        {42827, "Invalid date\r\nTry again!"},
        {42931, "Current Engineering Units Profile"},
        {42934, "You must change your Component Flow\r\nunits to one of the \" intensive \" "
                "units\r\n\r\n< mole frac, mass frac, or liqVol frac >\r\n\r\nbefore Total Flow "
                "units can be selected"},
        {42947, "Edit New Units Profile"},
        {42948, "Create New Profile from ..."},
        {42949, "Delete Units Profile"},
        {42950, "Edit Units Profile"},
        {42951, "Reset Current Units To"},
        {42952, "Choose New Jobs Profile"},
        {42953, "No available Engineering Unit Profiles for this operation"},
        {42956, "Please specify a value in the range %ld to %ld"},
        {42957, "Please specify a value in the range %g to %g"},
        {43260, "Copy Stream Data"},
        {43261, "Copy UnitOp Data"},
        {43262, "Select first the FROM stream and then the TO stream with the left mouse button"},
        {43263, "Select first the FROM unit operation and then the TO unit operation with the "
                "left mouse button"},
        {43325, "Confirm your wish to DELETE\r\nthe --> %s\r\nnamed --> %s"},
        {43326, "Engineering Units Profile"},
        {43465, "Unable to locate the\r\nPopup Definitions File\r\n>> %s"},
        {43466, "The Popup Definitions File\r\n>> %s\r\ncontains invalid information"},
        {43467, "Select Lookup Table"},
        {43468, "No Lookup Tables available"},
        {43469, "Unable to locate the Popup Table\r\n>> %s\r\nspecified on line %u of the\r\n"
                "Popup Definitions File\r\n>> %s"},
        {43117, "Your DLL Model Database is empty"},
        {43470, "Unable to open the Popup Table\r\n>> %s"},
        {43523, "Enumerating network providers"},
        {43789, "Compressed"},
        {43371, "Select Component List"},
        {43622, "You MUST specify a value greater than zero"},
        {57320, "&OK"},
        {57321, "&Cancel"},
        {57322, "&Close"},
    };
    // The table needs no sorting, because each row carries its own id.
    for (const auto& [id, text] : strings)
        m.addString(id, text);
    // The display names of the previous unit table's quantities (42001 + quantity).
    const char* const quantities[] = {"No Units",
                                      "Stream Time Units",
                                      "Component Flow",
                                      "Total Flow",
                                      "View Flow Units",
                                      "Time",
                                      "Thickness",
                                      "Diameter",
                                      "Length",
                                      "Inverse Length",
                                      "Velocity",
                                      "Area",
                                      "Moles/Mass",
                                      "Mole Weight",
                                      "Mass Weight",
                                      "Molar/Mass Flow Rate",
                                      "Molar Flow Rate",
                                      "Mass Flow Rate",
                                      "Temperature",
                                      "Temperature Difference",
                                      "Pressure",
                                      "Pressure Difference",
                                      "Liquid Volume",
                                      "Liquid Vol FlowRate",
                                      "Crude FlowRate",
                                      "Vapor Volume",
                                      "Vapor Vol FlowRate",
                                      "Liquid Density",
                                      "Specific Volume",
                                      "Vapor Density",
                                      "Heat",
                                      "Work",
                                      "Heat Duty",
                                      "Power",
                                      "Specific Enthalpy",
                                      "Molar Specific Enthalpy",
                                      "Mass Specific Enthalpy",
                                      "Specific Heat",
                                      "Molar Specific Heat",
                                      "Mass Specific Heat",
                                      "Heat Transfer Coeff",
                                      "Thermal Conductivity",
                                      "Viscosity",
                                      "Surface Tension",
                                      "Solubility Parameter",
                                      "Dipole Moment",
                                      "Fouling Factor",
                                      "Packed Column DeltaP",
                                      "Cake Resistance",
                                      "Heat Flux Density",
                                      "Inverse Area",
                                      "Inverse Liquid Volume",
                                      "Batch Mass / Volume",
                                      "Entropy",
                                      "Dynamics Time Interval",
                                      "Liquid Concentration",
                                      "RhoV2"};
    // Counts up with the list, so the position of a name is its quantity number: "Temperature" at
    // 18 becomes 42019, and the last of the 57 names, "RhoV2", becomes 42057. A name inserted in
    // the middle would shift every later one to the wrong quantity; new names belong at the end.
    unsigned id = 42001;
    for (const char* name : quantities)
        m.addString(id++, name);
}

// Returns the same module on every call. The static is filled when the function is first called,
// once even if several threads arrive together, and it keeps its address until the program ends,
// which the chain needs because it is given a pointer.
ResourceModule& module4()
{
    static ResourceModule module = [] {
        ResourceModule m("sharedres4");
        addDialogs(m);
        addAcctInfoDialog(m);
        // Adds the resources defined outside this source to the same module, so they are found in
        // the same way as the ones above.
        detail::addSettingsResources(m);
        addAccelerators(m);
        addStrings(m);
        return m;
    }();
    return module;
}

} // namespace

void InstallVQ4Resources()
{
    joinResourceChain(&module4());
}

// Adds a template at run time and tells whether it was taken. An id already present is refused, so
// neither a built-in dialog nor one added earlier can be replaced: a template with id 213, the
// grid options, gives false and changes nothing. The call fills the module if needed but does not
// join it to the chain; that takes InstallVQ4Resources or GetVQ4ResourceHandle.
bool AddVQ4DialogTemplate(tav::res::DialogTemplate dialog)
{
    if (module4().dialog(dialog.id) != nullptr)
        return false;
    // The id has been checked by now, so the template can be moved; dialog must not be used after
    // this line.
    module4().addDialog(std::move(dialog));
    return true;
}

// Installs before it returns, so a caller that only asks for the handle also has the module in the
// chain. The pointer refers to the shared static module and is not the caller's to delete.
tav::res::ResourceHandle GetVQ4ResourceHandle()
{
    InstallVQ4Resources();
    return &module4();
}

} // namespace vq4
