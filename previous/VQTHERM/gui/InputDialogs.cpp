// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The block dialogs of the exchanger module: the run pattern, the report selection, the nozzle
/// and the clearance parameters, and their templates.
#include "previous/VQTHERM/gui/InputDialogs.h"

#include "editkit/gui/NkEdit.h"
#include "engine/jobpaths.h"
#include "exchangers/common/MaterialData.h"
#include "platform/Files.h"
#include "previous/VQTHERM/ExchangerDataArray.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/Sizing.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace vq4::hx {

namespace {

using namespace tav::res;
// The common style of the text boxes in these dialogs; disabled ones add CsDisabled to it.
constexpr unsigned IdEdit = CsBorder | CsTabStop | CsAutoHScroll;
// Shows reals with five significant digits. ExchangerBlockDlg::store converts the text back, so
// this is also the precision a Real field keeps through OK. Signed fields use a longer format in
// load.
constexpr const char* IdRealFormat = "%13.5g";

// Tells which kinds of field get an edit object. The constructor, OnInitDialog and DoDataExchange
// all rely on this one test, so a new kind of that sort needs an entry here and a matching edit
// class in the constructor. Text is left out: it uses m_texts too, but a plain edit.
bool holdsText(BlockField::Kind kind)
{
    return kind == BlockField::Real || kind == BlockField::Unbound || kind == BlockField::Count ||
           kind == BlockField::Signed || kind == BlockField::Count32;
}

/// The drop-down lists' items, by control.
const std::map<int, std::vector<const char*>>& blockLists()
{
    // An item's position is the number kept in the record, so items may be added only at the end:
    // "Rod" in list 12670 is stored as 5. List 13078 is not here because its items are read from a
    // data file by FinCodeItems.
    static const std::map<int, std::vector<const char*>> lists = {
        {13010, {"Opposite Side", "Same side"}},
        {12709, {"Unspecified", "Ribbon Type", "Quadratic Type", "Mixed Type"}},
        {12715, {"Expanded", "Welded"}},
        {12920, {"Bubble-Dew Point Method", "Enthalpy Method"}},
        {12921, {"Wet", "Dry"}},
        {12922, {"Wet", "Dry"}},
        {12670,
         {"Single Segmental", "Double Segmental", "Triple Segmental", "No Tubes in Window",
          "Full Circle", "Rod"}},
        {12677, {"Horizontal", "Vertical", "Diagonal (45)"}},
        {12678, {"Diameter", "Area"}},
        {12679, {"Unspecified", "Impingement Plate", "No Impingement Plate"}},
        {13080, {"Condenser", "Reboiler", "Recirculating Reboiler", "Pumparound"}},
        {13075,
         {"Triangular (30)", "Rotated Triangular (60)", "Square ... (90)", "Diamond .. (45)"}},
    };
    return lists;
}

// Places the two buttons on either side of the middle of a dialog cx wide: a width of 200 puts
// them at x 30 and x 120. The callers pass the y below their last row.
void addButtons(std::vector<DialogControl>& c, int y, int cx)
{
    appendControl(c, 998, Ctl::DefButton, cx / 2 - 70, y, 50, 14, CsTabStop, "&OK");
    appendControl(c, 999, Ctl::Button, cx / 2 + 20, y, 50, 14, CsTabStop, "&Cancel");
}

// Builds the check boxes of the report selection from a table in display order. The byte each box
// stands for is set separately, in reportSelectionFields.
DialogTemplate reportSelectionTemplate()
{
    DialogTemplate d;
    d.id = ReportSelectionDlg::IDD;
    d.caption = " Report Selection";
    d.cx = 200;
    d.cy = 200;
    auto& c = d.controls;
    const std::pair<int, const char*> boxes[] = {
        {13020, "Summary Report"},     {13021, "TEMA Sheet"},
        {13022, "Heating Curves"},     {13023, "Shell Side Data"},
        {13024, "Tube Side Data"},     {13025, "Clearance"},
        {13026, "Overall Data"},       {13027, "Zone by Zone Analysis"},
        {13028, "Vibration Analysis"}, {13029, "Optimization"},
        {13030, "Stream Data"},        {13032, "Reboiler Data"},
        {13031, "Tabulated Data"}};
    int y = 8;
    for (const auto& [id, text] : boxes) {
        // The optimization box exists but is hidden and takes no line of its own: y is not
        // advanced for it, so "Stream Data" gets the same place, y 116.
        const unsigned style = id == 13029 ? CsTabStop | CsHidden | CsDisabled : CsTabStop;
        appendControl(c, id, Ctl::CheckBox, 12, y, 110, 10, style, text);
        if (id != 13029)
            y += 12;
    }
    appendControl(c, ReportSelectionDlg::IdSelectAll, Ctl::Button, 130, 8, 60, 14, CsTabStop,
                  "Select &All");
    addButtons(c, y + 8, d.cx);
    // The height follows from the rows: twelve visible boxes bring y to 152, the buttons to 160
    // and the dialog to 182, in place of the 200 set above.
    d.cy = y + 30;
    return d;
}

// Lays out the nozzle values in a tube column and a shell column. Disabled controls are still part
// of nozzleFields and are filled and read like the others.
DialogTemplate nozzleTemplate()
{
    DialogTemplate d;
    d.id = 1200;
    d.caption = " Nozzle Parameters ";
    d.cx = 300;
    d.cy = 170;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::Static, 112, 6, 80, 8, CsNone, "----TUBE----");
    appendControl(c, 65535, Ctl::Static, 204, 6, 80, 8, CsNone, "----SHELL----");
    const int label = 42001 + EUI_DIAMETER;
    // One line with an edit and a unit label for each side. The style is added to both edits, so
    // the two sides are enabled or disabled together.
    auto edits = [&c, label](int y, const char* text, int tubeId, int shellId, unsigned style) {
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 100, 8, CsRight, text);
        appendControl(c, tubeId, Ctl::Edit, 112, y, 56, 12, IdEdit | style, "");
        appendControl(c, label, Ctl::Static, 170, y + 2, 26, 8, CsNone, "");
        appendControl(c, shellId, Ctl::Edit, 204, y, 56, 12, IdEdit | style, "");
        appendControl(c, label, Ctl::Static, 262, y + 2, 26, 8, CsNone, "");
    };
    auto checks = [&c](int y, const char* text, int tubeId, int shellId, unsigned style) {
        appendControl(c, 65535, Ctl::Static, 6, y + 1, 100, 8, CsRight, text);
        appendControl(c, tubeId, Ctl::CheckBox, 112, y, 12, 10, CsTabStop | style, "");
        appendControl(c, shellId, Ctl::CheckBox, 204, y, 12, 10, CsTabStop | style, "");
    };
    edits(18, "In diameter:", 13000, 13001, CsNone);
    edits(34, "Out diameter:", 13002, 13003, CsNone);
    checks(50, "Use longneck nozzle:", 13004, 13005, CsNone);
    checks(64, "Calculate int. nozzle:", 13006, 13007, CsDisabled);
    edits(78, "Intermediate nozzle sizes:", 13008, 13009, CsDisabled);
    appendControl(c, 65535, Ctl::Static, 6, 96, 100, 8, CsRight, "Orientation:");
    appendControl(c, 13010, Ctl::ComboBox, 112, 94, 90, 60, CsTabStop, "");
    appendControl(c, 65535, Ctl::Static, 6, 112, 100, 8, CsRight, "Reducer present?");
    appendControl(c, 13011, Ctl::CheckBox, 112, 111, 12, 10, CsTabStop | CsDisabled, "");
    appendControl(c, 65535, Ctl::Static, 6, 128, 100, 8, CsRight, "Reducer diameter:");
    // Stays empty: its field is of the Unbound kind, for which load and store do nothing.
    appendControl(c, 13012, Ctl::Edit, 112, 126, 56, 12, IdEdit | CsDisabled, "");
    appendControl(c, label, Ctl::Static, 170, 128, 26, 8, CsNone, "");
    addButtons(c, 148, d.cx);
    return d;
}

// Builds the clearance dialog from a table of rows, 16 units apart. The table must list the same
// control numbers as clearanceFields, which ties them to the record.
DialogTemplate clearanceTemplate()
{
    DialogTemplate d;
    d.id = 1170;
    d.caption = " Clearance Parameters";
    d.cx = 240;
    d.cy = 312;
    auto& c = d.controls;
    const int label = 42001 + EUI_DIAMETER;
    struct Row
    {
        int id;
        Ctl kind;
        const char* text;
        unsigned style;
    };
    // CsDisabled marks rows that are shown but cannot be changed. Their values are still loaded,
    // and on OK converted and stored again.
    const Row rows[] = {
        {12700, Ctl::Edit, "    Baffle to Shell Inner Diameter:", CsNone},
        {12701, Ctl::Edit, "          Shell ID to OTL Diameter:", CsNone},
        {12702, Ctl::Edit, "Tube to Baffle Hole:", CsNone},
        {12703, Ctl::Edit, "            In Line Pass Partition:", CsNone},
        {12704, Ctl::Edit, "            Space at Top of Bundle:", CsNone},
        {12705, Ctl::Edit, "         Space at bottom of bundle:", CsNone},
        {12706, Ctl::Edit, "    Bolt size for pull thru Flt Hd:", CsDisabled},
        {12707, Ctl::Edit, "  Gasket size for pull thru Flt Hd:", CsDisabled},
        {12708, Ctl::Edit, "Pass Clearance lane:", CsNone},
        {12709, Ctl::ComboBox, "                  Pass arrangement:", CsDisabled},
        {12710, Ctl::CheckBox, "Pass is aligned:", CsDisabled},
        {12711, Ctl::Edit, "      Maximum deviation tubes/pass:", CsDisabled},
        {12712, Ctl::CheckBox, "             Offset bundle allowed:", CsDisabled},
        {12713, Ctl::Edit, "Displace tubes on vertical channel:", CsDisabled},
        {12714, Ctl::Edit, "         Channel internal diameter:", CsDisabled},
        {12715, Ctl::ComboBox, "Tubesheet Joint:", CsDisabled},
        {12716, Ctl::CheckBox, "Rigorous tube count:", CsDisabled},
    };
    int y = 6;
    for (const Row& r : rows) {
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 140, 8, CsRight, r.text);
        if (r.kind == Ctl::Edit) {
            appendControl(c, r.id, Ctl::Edit, 150, y, 50, 12, IdEdit | r.style, "");
            // Control 12711 is a percentage and gets a fixed text; the other edits get the label
            // of the diameter unit, created empty.
            appendControl(c, r.id == 12711 ? 65535 : label, Ctl::Static, 202, y + 2, 34, 8, CsNone,
                          r.id == 12711 ? "percent" : "");
        } else if (r.kind == Ctl::ComboBox) {
            appendControl(c, r.id, Ctl::ComboBox, 150, y, 80, 60, CsTabStop | r.style, "");
        } else {
            appendControl(c, r.id, Ctl::CheckBox, 150, y + 1, 12, 10, CsTabStop | r.style, "");
        }
        y += 16;
    }
    addButtons(c, y + 6, d.cx);
    // Replaces the height set above: 17 rows from y 6 end at 278, which gives 306.
    d.cy = y + 28;
    return d;
}

/// A one-column parameter dialog: rows of label and control, a unit label after an edit that
/// has one.
struct ParamRow
{
    int id;
    Ctl kind;
    const char* text;
    // The control number of the unit label itself, not a unit code; 0 means that the row has none.
    int unitLabel;
};
// Puts row k at y 8 + 16k and derives the height from the number of rows. A caller that adds
// controls afterwards, as baffleParamsTemplate does, depends on this spacing.
DialogTemplate
parameterTemplate(unsigned id, const char* caption, const std::vector<ParamRow>& rows)
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = 280;
    auto& c = d.controls;
    int y = 8;
    for (const ParamRow& r : rows) {
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 120, 8, CsRight, r.text);
        // A kind other than Edit and ComboBox becomes a check box, so the table should hold only
        // these three.
        if (r.kind == Ctl::Edit)
            appendControl(c, r.id, Ctl::Edit, 130, y, 60, 12, IdEdit, "");
        else if (r.kind == Ctl::ComboBox)
            appendControl(c, r.id, Ctl::ComboBox, 130, y, 140, 80, CsTabStop, "");
        else
            appendControl(c, r.id, Ctl::CheckBox, 130, y + 1, 12, 10, CsTabStop, "");
        if (r.unitLabel != 0)
            appendControl(c, r.unitLabel, Ctl::Static, 194, y + 2, 40, 8, CsNone, "");
        y += 16;
    }
    addButtons(c, y + 6, d.cx);
    d.cy = y + 28;
    return d;
}

// The control numbers are repeated in shellParamsFields, where each is given its place in the
// record; a row needs an entry in both.
DialogTemplate shellParamsTemplate()
{
    return parameterTemplate(1205, " Shell Parameters",
                             {{13050, Ctl::CheckBox, "Shell is pipe?", 0},
                              {13051, Ctl::Edit, "Number of shellside passes:", 0},
                              {13052, Ctl::Edit, "Number of exch. in parallel:", 0},
                              {13053, Ctl::Edit, "Number of exch. in series:", 0},
                              {13054, Ctl::Edit, "Number of Rows in Tube Bundle:", 0},
                              {13055, Ctl::Edit, "Shell diameter:", 42001 + EUI_DIAMETER}});
}

// List 13078 has no items in blockLists. ExchangerBlockDlg::OnInitDialog fills it from
// FinCodeItems.
DialogTemplate tubeParamsTemplate()
{
    return parameterTemplate(1207, " Tube Parameters",
                             {{13070, Ctl::Edit, "Number of tubes:", 0},
                              {13071, Ctl::Edit, "Number of tube passes:", 0},
                              {13072, Ctl::Edit, "Outer diameter of tubes:", 42001 + EUI_DIAMETER},
                              {13073, Ctl::Edit, "Tube wall thickness:", 42001 + EUI_DIAMETER},
                              {13074, Ctl::Edit, "Tube length:", 42001 + EUI_LENGTH},
                              {13075, Ctl::ComboBox, "Tube pattern:", 0},
                              {13076, Ctl::Edit, "Tube pitch:", 42001 + EUI_DIAMETER},
                              {13077, Ctl::Edit, "Internal surface roughness:", 0},
                              {13078, Ctl::ComboBox, "Trufin code:", 0}});
}

// The outlet spacing and the thickness have label numbers of their own, 32009 and 32010, and not
// 42001 plus a code. Their values are nevertheless converted as diameters, as baffleParamsFields
// shows.
DialogTemplate baffleParamsTemplate()
{
    const int in = 42001 + EUI_DIAMETER;
    DialogTemplate d =
        parameterTemplate(1167, " Baffle Parameters",
                          {{12670, Ctl::ComboBox, "Baffle type:", 0},
                           {12671, Ctl::Edit, "Inlet spacing:", in},
                           {12672, Ctl::Edit, "Center spacing:", in},
                           {12673, Ctl::Edit, "Outlet spacing:", 32009},
                           {12674, Ctl::Edit, "Baffle Thickness:", 32010},
                           {12675, Ctl::Edit, "Baffle cut percent:", 0},
                           {12676, Ctl::Edit, "X overlap:", in},
                           {12677, Ctl::ComboBox, "       Direction of baffle cut:", 0},
                           {12678, Ctl::ComboBox, "Basis of cut:", 0},
                           {12679, Ctl::ComboBox, "Impingement plate:", 0},
                           {12680, Ctl::Edit, "Number of intermediate baffles:", 0}});
    // The cut's fixed label, right of its edit (the sixth row).
    appendControl(d.controls, 65535, Ctl::Static, 194, 8 + 5 * 16 + 2, 40, 8, CsNone, "percent");
    return d;
}

// One check box for each input section, numbered in sequence from IdFirstSection.
DialogTemplate reprintSelectionTemplate()
{
    DialogTemplate d;
    d.id = ReprintSelectionDlg::IDD;
    d.caption = " Report Selection";
    d.cx = 160;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::Static, 8, 6, 140, 8, CsNone, "Input Reprinting Selection:");
    // The position in this list is also the position of the section's byte in the caller's marks,
    // so the order may not be changed for the sake of display.
    const char* const sections[14] = {"FlowSheetData",     "TAVRINOData",        "htCurveSpecBlock",
                                      "HTCurvePropBlock",  "HTXRInfoBlock",      "GeneralBlock",
                                      "TubeGeometryBlock", "ShellGeometryBlock", "FinnedTubeBlock",
                                      "BafflesBlock",      "ClearancesBlock",    "NozzleBlock",
                                      "MaterialBlock",     "MiscellaneousBlock"};
    int y = 20;
    for (int k = 0; k < 14; ++k, y += 12)
        appendControl(c, ReprintSelectionDlg::IdFirstSection + k, Ctl::CheckBox, 14, y, 130, 10,
                      CsTabStop, sections[k]);
    addButtons(c, y + 6, d.cx);
    d.cy = y + 28;
    return d;
}

// Holds two separate choices, the process side (12690 and 12691) and the calculation mode (12693
// to 12695), with the value of a mode in an edit beside its button.
DialogTemplate utilityOptionsTemplate()
{
    DialogTemplate d;
    d.id = UtilityOptionsDlg::IDD;
    d.caption = " HEAT EXCHANGER OPTIONS";
    d.cx = 250;
    d.cy = 140;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::GroupBox, 6, 4, 238, 26, CsNone, "Specify Process Side: ");
    appendControl(c, 12690, Ctl::Radio, 14, 15, 70, 10, CsGroup | CsTabStop, "Tube Side");
    appendControl(c, 12691, Ctl::Radio, 100, 15, 70, 10, CsNone, "Shell SIde");
    appendControl(c, 65535, Ctl::Static, 6, 38, 104, 8, CsNone, "Utility Side Pressure Drop:");
    appendControl(c, 12692, Ctl::Edit, 112, 36, 60, 12, IdEdit, "");
    appendControl(c, 42001 + EUI_DELTA_P, Ctl::Static, 176, 38, 40, 8, CsNone, "");
    appendControl(c, 65535, Ctl::GroupBox, 6, 54, 238, 56, CsNone, "Utility Calculation Mode:");
    // CsGroup starts a second radio group here, so that choosing a mode does not clear the process
    // side.
    appendControl(c, 12693, Ctl::Radio, 14, 65, 96, 10, CsGroup | CsTabStop, "Fix Flow");
    appendControl(c, 12694, Ctl::Radio, 14, 79, 96, 10, CsNone, "Fix Outlet Temp    -->");
    appendControl(c, 12696, Ctl::Edit, 112, 78, 60, 12, IdEdit, "");
    appendControl(c, 42001 + EUI_TEMPERATURE, Ctl::Static, 176, 80, 40, 8, CsNone, "");
    appendControl(c, 12695, Ctl::Radio, 14, 93, 96, 10, CsNone, "Fix Vapor Fraction -->");
    appendControl(c, 12697, Ctl::Edit, 112, 92, 60, 12, IdEdit, "");
    addButtons(c, 118, d.cx);
    return d;
}

// Builds the rows from a table that holds unit codes, from which the label number is computed. A
// code here has to match the one the ExchangerParamsDlg constructor gives the same control.
DialogTemplate exchangerParamsTemplate()
{
    DialogTemplate d;
    d.id = ExchangerParamsDlg::IDD;
    d.caption = " Exchanger Parameters";
    d.cx = 230;
    auto& c = d.controls;
    const struct
    {
        int id;
        const char* label;
        int unit;
    } rows[] = {{12972, "Rows per sealing strip:", 0},   {12973, "Entrainment ratio:", 0},
                {12974, "Heat duty:", EUI_HEAT_RATE},    {12975, "U-bend efficiency:", 0},
                {12976, "U-bend radius:", EUI_DIAMETER}, {12977, "Tube axial stress:", 21}};
    int y = 8;
    for (const auto& r : rows) {
        appendControl(c, 65535, Ctl::Static, 8, y + 2, 90, 8, CsRight, r.label);
        appendControl(c, r.id, Ctl::Edit, 102, y, 64, 12, IdEdit, "");
        if (r.unit != 0)
            appendControl(c, 42001 + r.unit, Ctl::Static, 170, y + 2, 50, 8, CsNone, "");
        y += 16;
    }
    addButtons(c, y + 6, d.cx);
    d.cy = y + 28;
    return d;
}

// Two radio groups, each opened by CsGroup on its first button. The constructor of FinMethodsDlg
// names only these first buttons, 12740 and 12742; the others count upward from them.
DialogTemplate finMethodsTemplate()
{
    DialogTemplate d;
    d.id = FinMethodsDlg::IDD;
    d.caption = "Calculation Method Selection";
    d.cx = 220;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::GroupBox, 6, 4, 208, 38, CsNone, "Tube Side Method:");
    appendControl(c, 12740, Ctl::Radio, 14, 14, 150, 10, CsGroup | CsTabStop, "Plain Tube");
    appendControl(c, 12741, Ctl::Radio, 14, 26, 150, 10, CsNone, "Turbo-Chil Method");
    appendControl(c, 65535, Ctl::GroupBox, 6, 46, 208, 62, CsNone, "Shell Side Method:");
    appendControl(c, 12742, Ctl::Radio, 14, 56, 150, 10, CsGroup | CsTabStop, "Plain Tube");
    appendControl(c, 12743, Ctl::Radio, 14, 68, 150, 10, CsNone, "Briggs-Young Method");
    appendControl(c, 12744, Ctl::Radio, 14, 80, 150, 10, CsNone, "ESDC Method");
    appendControl(c, 12745, Ctl::Radio, 14, 92, 150, 10, CsNone, "Briggs-Katz-Young Meehod");
    addButtons(c, 116, d.cx);
    d.cy = 138;
    return d;
}

// The buttons 12780 to 12782 form one group with the values 0, 1 and 2. The edit 12783 beside the
// first holds the heat load and is a field of its own.
DialogTemplate heatCurveModeTemplate()
{
    DialogTemplate d;
    d.id = HeatCurveModeDlg::IDD;
    d.caption = "Heat Curve Mode";
    d.cx = 240;
    auto& c = d.controls;
    appendControl(c, 12780, Ctl::Radio, 8, 8, 90, 10, CsGroup | CsTabStop, "total Heat load -->");
    appendControl(c, 12783, Ctl::Edit, 100, 7, 70, 12, IdEdit, "");
    appendControl(c, 42001 + EUI_HEAT_RATE, Ctl::Static, 174, 9, 50, 8, CsNone, "");
    appendControl(c, 12781, Ctl::Radio, 8, 24, 90, 10, CsNone, "Tube side");
    appendControl(c, 12782, Ctl::Radio, 8, 40, 90, 10, CsNone, "Shell side");
    addButtons(c, 60, d.cx);
    d.cy = 82;
    return d;
}

// Three lists and one number. The lists get their items from blockLists when the dialog opens.
DialogTemplate heatCurveParamsTemplate()
{
    DialogTemplate d;
    d.id = 1192;
    d.caption = " Heat Curve Parameters";
    d.cx = 230;
    d.cy = 100;
    auto& c = d.controls;
    const std::pair<int, const char*> rows[] = {{12920, "Cutting method:"},
                                                {12921, "Tube Side Wall Type:"},
                                                {12922, "Shell Side Wall Type:"},
                                                {12923, "Number of Cut Points:"}};
    int y = 8;
    for (const auto& [id, text] : rows) {
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 90, 8, CsRight, text);
        if (id == 12923)
            appendControl(c, id, Ctl::Edit, 100, y, 40, 12, IdEdit, "");
        else
            appendControl(c, id, Ctl::ComboBox, 100, y, 120, 60, CsTabStop, "");
        y += 16;
    }
    addButtons(c, y + 6, d.cx);
    d.cy = y + 28;
    return d;
}

// Collects the templates of these dialogs on first use. It is static because each dialog is given
// its address and the resource chain keeps it as well.
ResourceModule& inputDialogModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_input_dialogs");
        m.addDialog(reportSelectionTemplate());
        m.addDialog(nozzleTemplate());
        m.addDialog(clearanceTemplate());
        m.addDialog(heatCurveParamsTemplate());
        m.addDialog(shellParamsTemplate());
        m.addDialog(tubeParamsTemplate());
        m.addDialog(baffleParamsTemplate());
        m.addDialog(heatCurveModeTemplate());
        m.addDialog(exchangerParamsTemplate());
        m.addDialog(finMethodsTemplate());
        m.addDialog(utilityOptionsTemplate());
        m.addDialog(reprintSelectionTemplate());
        return m;
    }();
    return module;
}

} // namespace

// Also adds the templates to the shared chain. The dialogs below do not depend on it, since their
// base class gets the module directly.
void JoinInputDialogTemplates()
{
    joinResourceChain(&inputDialogModule());
}

namespace {

// Ties each box to one byte of the selection, with the flag's number as its offset.
std::vector<BlockField> reportSelectionFields()
{
    std::vector<BlockField> f;
    for (int flag = 0; flag < 13; ++flag) {
        // The last two are crossed over: bytes 0 to 10 belong to 13020 to 13030, byte 11 to 13032
        // and byte 12 to 13031.
        const int id = flag <= 10 ? 13020 + flag : flag == 11 ? 13032 : 13031;
        f.push_back({id, BlockField::ByteFlag, std::size_t(flag), 0});
    }
    return f;
}

// Ties the nozzle controls to their offsets in the nozzle block. The kind determines how many
// bytes are read and written there: Flag and List take 16 bits, Real a double.
std::vector<BlockField> nozzleFields()
{
    using namespace nozzle;
    using K = BlockField;
    return {{13000, K::Real, tubeID, EUI_DIAMETER},
            {13001, K::Real, shellID, EUI_DIAMETER},
            {13002, K::Real, tubeOD, EUI_DIAMETER},
            {13003, K::Real, shellOD, EUI_DIAMETER},
            {13004, K::Flag, tLongneck, 0},
            {13005, K::Flag, sLongneck, 0},
            {13006, K::Flag, tCinozzle, 0},
            {13007, K::Flag, sCinozzle, 0},
            {13008, K::Real, tInsize, EUI_DIAMETER},
            {13009, K::Real, sInsize, EUI_DIAMETER},
            {13010, K::List, nozzle::orientation, 0},
            {13011, K::Flag, reducer, 0},
            {13012, K::Unbound, reducerDiam, EUI_DIAMETER}};
}

// Ties the clearance controls to their offsets. The lengths are shown in the diameter unit; the
// deviation 12711 has no unit, in keeping with its "percent" label.
std::vector<BlockField> clearanceFields()
{
    using namespace clearance;
    using K = BlockField;
    constexpr int D = EUI_DIAMETER;
    return {{12700, K::Real, CLR_SHELL_BAFFLE, D},
            {12701, K::Real, CLR_BYPASS, D},
            {12702, K::Real, CLR_TUBE_HOLE, D},
            {12703, K::Real, CLR_PASS_PARTITION, D},
            {12704, K::Real, CLR_BUNDLE_TOP_SPACE, D},
            {12705, K::Real, CLR_BUNDLE_BOTTOM_SPACE, D},
            {12706, K::Real, boltSize, D},
            {12707, K::Real, gasketSize, D},
            {12708, K::Real, passClearance, D},
            {12709, K::List, passArr, 0},
            {12710, K::Flag, passAligned, 0},
            {12711, K::Real, maxDev, EUI_NO_UNITS},
            {12712, K::Flag, obAllowed, 0},
            {12713, K::Real, vcDisplaced, D},
            {12714, K::Real, channelID, D},
            {12715, K::List, tsJoin, 0},
            {12716, K::Flag, rigorousTC, 0}};
}

// The lists store their index and the number of cut points is a 16-bit count.
std::vector<BlockField> heatCurveParamsFields()
{
    using namespace curvesettings;
    using K = BlockField;
    return {{12920, K::List, CUTTING_METHOD, 0},
            {12921, K::List, TWALL_TYP, 0},
            {12922, K::List, SWALL_TYP, 0},
            {12923, K::Count, NCUT_PTS, 0}};
}

std::vector<BlockField> shellParamsFields()
{
    using namespace shell;
    using K = BlockField;
    return {{13050, K::Flag, SHL_PIPE_FLAG, 0},       {13051, K::Count, SHL_PASS_SHELL, 0},
            {13052, K::Count, SHL_HX_N_PARALLELS, 0}, {13053, K::Count, SHL_HX_N_SERIES, 0},
            {13054, K::Count, SHL_N_ROWS_HX, 0},      {13055, K::Real, SHL_IN_DIAM, EUI_DIAMETER}};
}

// The fin code is an index into the list made by FinCodeItems: 0 is the plain tube, 1 the user's
// own, and 2 the first entry of the data file.
std::vector<BlockField> tubeParamsFields()
{
    using namespace tubes;
    using K = BlockField;
    return {{13070, K::Count, TUB_NUMBER, 0},
            {13071, K::Count, TUB_PASSES, 0},
            {13072, K::Real, TUB_OUT_DIAM, EUI_DIAMETER},
            {13073, K::Real, TUB_THICKNESS, EUI_DIAMETER},
            {13074, K::Real, TUB_LENGTH, EUI_LENGTH},
            {13075, K::List, TUB_LAYOUT, 0},
            {13076, K::Real, TUB_PITCH, EUI_DIAMETER},
            {13077, K::Real, TUB_ROUGHNESS, EUI_NO_UNITS},
            {13078, K::List, TUB_FIN_CODE, 0}};
}

// The meaning of the cut depends on the basis in 12678. DoBaffleParamsDlg converts an area basis
// before it stores, so the two fields belong together.
std::vector<BlockField> baffleParamsFields()
{
    using namespace baffles;
    using K = BlockField;
    constexpr int D = EUI_DIAMETER;
    return {{12670, K::List, BAF_TYPE, 0},         {12671, K::Real, BAF_INLET_SPACE, D},
            {12672, K::Real, BAF_CENTER_SPACE, D}, {12673, K::Real, BAF_OUT_SPACE, D},
            {12674, K::Real, BAF_THICKNESS, D},    {12675, K::Real, BAF_CUT, EUI_NO_UNITS},
            {12676, K::Real, BAF_X_OVERLAP, D},    {12677, K::List, BAF_CUT_DIRECT, 0},
            {12678, K::List, BAF_CUT_BASE, 0},     {12679, K::List, IMPING_PROTECTION, 0},
            {12680, K::Count, BAF_INTER_NUMBER, 0}};
}

} // namespace

// Prepares the storage for a table of fields. m_texts and m_values have one slot for each field,
// under the field's index; m_edits has entries only for fields that holdsText accepts, in table
// order.
ExchangerBlockDlg::ExchangerBlockDlg(unsigned templateId,
                                     unsigned accessMode,
                                     unsigned unitId,
                                     std::vector<BlockField> fields)
    // The module's own templates first, as the window that has the focus owns the dialog: a
    // program that loads other libraries' dialogs may hold templates of the same numbers.
    : BaseDlg(templateId,
              accessMode,
              QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
              &inputDialogModule())
    , m_fields(std::move(fields))
    , m_unitId(unitId)
{
    for (const BlockField& f : m_fields) {
        // The kind chooses the edit class: counts take whole numbers, a Real with the temperature
        // code gets the temperature edit, Signed allows a minus sign, and the rest get the
        // positive edit. The branches are tried in this order, so the temperature test has to come
        // before the general case.
        if (f.kind == BlockField::Count || f.kind == BlockField::Count32)
            m_edits.push_back(std::make_unique<NkPosIntEdit>());
        else if (f.kind == BlockField::Real && f.unitCode == EUI_TEMPERATURE)
            m_edits.push_back(std::make_unique<NkTemperatureEdit>());
        else if (f.kind == BlockField::Signed)
            m_edits.push_back(std::make_unique<NkFloatEdit>(f.unitCode));
        else if (holdsText(f.kind))
            m_edits.push_back(std::make_unique<NkPosFloatEdit>(f.unitCode));
        // Each field gets both slots although its kind uses at most one of them, so that the same
        // index works in each array.
        m_texts.emplace_back();
        // -1 means that nothing is chosen in a list or radio group; a check box starts unchecked.
        m_values.push_back(f.kind == BlockField::List || f.kind == BlockField::Radio ? -1 : 0);
    }
}

ExchangerBlockDlg::~ExchangerBlockDlg() = default;

// Copies the record into the members, not into the controls, and so has to be called before the
// dialog is run. The block must reach past the last field. Values are copied bytewise because an
// offset need not be aligned for its type.
void ExchangerBlockDlg::load(const unsigned char* block)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const BlockField& f = m_fields[i];
        switch (f.kind) {
        case BlockField::Real: {
            double v;
            std::memcpy(&v, block + f.offset, sizeof v);
            BuildUserString(m_texts[i], v, f.unitCode, IdRealFormat);
            break;
        }
        // A 16-bit flag. Any value but 0 counts as checked and is stored as 1, so a 5 comes back
        // as 1.
        case BlockField::Flag: {
            std::int16_t v;
            std::memcpy(&v, block + f.offset, sizeof v);
            m_values[i] = v != 0 ? 1 : 0;
            break;
        }
        case BlockField::ByteFlag:
            m_values[i] = block[f.offset] != 0 ? 1 : 0;
            break;
        // The number is kept as it is, even outside the list; DoDataExchange decides whether it
        // can be shown.
        case BlockField::List:
        case BlockField::Radio: {
            std::int16_t v;
            std::memcpy(&v, block + f.offset, sizeof v);
            m_values[i] = v;
            break;
        }
        // Seven significant digits where Real has five: 1234567 stays 1234567 and does not become
        // 1.2346e+06.
        case BlockField::Signed: {
            double v;
            std::memcpy(&v, block + f.offset, sizeof v);
            BuildUserString(m_texts[i], v, f.unitCode, "%15.7g");
            break;
        }
        case BlockField::Count: {
            std::int16_t v;
            std::memcpy(&v, block + f.offset, sizeof v);
            BuildUserString(m_texts[i], int(v), "%d");
            break;
        }
        case BlockField::Count32: {
            std::int32_t v;
            std::memcpy(&v, block + f.offset, sizeof v);
            BuildUserString(m_texts[i], int(v), "%d");
            break;
        }
        // Only exactly 1 is shown as checked. A negative code appears unchecked, like 0, and store
        // takes care to keep it.
        case BlockField::Flag32: {
            std::int32_t v;
            std::memcpy(&v, block + f.offset, sizeof v);
            m_values[i] = v == 1 ? 1 : 0;
            break;
        }
        // For text the unitCode member holds the width of the field in the record. Its sign only
        // says whether DoDataExchange checks the length, so the absolute value is used here. Text
        // that fills the field has no terminator.
        case BlockField::Text: {
            const auto* text = reinterpret_cast<const char*>(block + f.offset);
            m_texts[i].assign(text, strnlen(text, std::size_t(std::abs(f.unitCode))));
            break;
        }
        // There is no place in the record for this value, so its text stays empty.
        case BlockField::Unbound:
            break;
        }
    }
}

// Writes the members back, the counterpart of load. Only the bytes of the listed fields are
// changed; the rest of the block keeps its contents. It uses the members as the last exchange left
// them, so it belongs after a dialog closed with OK.
void ExchangerBlockDlg::store(unsigned char* block) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const BlockField& f = m_fields[i];
        switch (f.kind) {
        // Both kinds are stored alike; they differ only in the edit class and in the number of
        // digits shown.
        case BlockField::Real:
        case BlockField::Signed: {
            const double v = GetBaseValue(m_texts[i], f.unitCode);
            std::memcpy(block + f.offset, &v, sizeof v);
            break;
        }
        case BlockField::Flag: {
            const std::int16_t v = m_values[i] ? 1 : 0;
            std::memcpy(block + f.offset, &v, sizeof v);
            break;
        }
        case BlockField::ByteFlag:
            block[f.offset] = m_values[i] ? 1 : 0;
            break;
        // No selection is stored as -1 in 16 bits.
        case BlockField::List:
        case BlockField::Radio: {
            const std::int16_t v = std::int16_t(m_values[i]);
            std::memcpy(block + f.offset, &v, sizeof v);
            break;
        }
        // The text is read as a real, cut to a whole number toward zero and narrowed to 16 bits,
        // so the field holds values up to 32767. Count32 is the kind for larger ones.
        case BlockField::Count: {
            const auto v = std::int16_t(int(GetBaseValue(m_texts[i], EUI_NO_UNITS)));
            std::memcpy(block + f.offset, &v, sizeof v);
            break;
        }
        case BlockField::Count32: {
            const auto v = std::int32_t(GetBaseValue(m_texts[i], EUI_NO_UNITS));
            std::memcpy(block + f.offset, &v, sizeof v);
            break;
        }
        case BlockField::Flag32: {
            // Checked is 1; an unchecked box keeps a "not asked" code below zero.
            std::int32_t v;
            std::memcpy(&v, block + f.offset, sizeof v);
            // An unchecked box turns 1 into 0 but leaves -1 as -1.
            v = m_values[i] ? 1 : (v < 0 ? v : 0);
            std::memcpy(block + f.offset, &v, sizeof v);
            break;
        }
        // Clears the full width first, so that nothing of a longer former text remains. Text
        // beyond the width is cut.
        case BlockField::Text: {
            const std::size_t width = std::size_t(std::abs(f.unitCode));
            std::memset(block + f.offset, 0, width);
            std::memcpy(block + f.offset, m_texts[i].data(), std::min(width, m_texts[i].size()));
            break;
        }
        case BlockField::Unbound:
            break;
        }
    }
}

// Attaches the edit objects and fills the lists before the base class initializes the dialog,
// because an index can be shown only in a list that has its items. The caption is changed last.
bool ExchangerBlockDlg::OnInitDialog()
{
    // A counter separate from the field index, because m_edits skips fields without an edit
    // object. The constructor used the same test and order, so the two stay in step.
    std::size_t e = 0;
    for (const BlockField& f : m_fields)
        if (holdsText(f.kind))
            m_edits[e++]->SubclassDlgItem(unsigned(f.id), this);
    // Goes through the whole table; fillList returns at once for a control this dialog does not
    // have.
    for (const auto& [id, items] : blockLists())
        fillList(id, items.data(), items.size());
    // Only the tube dialog has this list. It is built each time the dialog opens, so a changed
    // data file takes effect on the next opening.
    if (auto* finCodes = itemAs<QComboBox>(13078)) {
        QSignalBlocker block(finCodes);
        finCodes->clear();
        for (const std::string& text : FinCodeItems())
            finCodes->addItem(QString::fromStdString(text));
        finCodes->setCurrentIndex(-1);
    }
    const bool result = BaseDlg::OnInitDialog();
    // Unit 0 means that no unit is named, and the caption stays as in the template. Otherwise
    // string 43390 is the format; it must take an unsigned number first and a string second. The
    // result is cut at 255 characters.
    if (m_unitId != 0) {
        const std::string caption = windowTitle().toStdString();
        char title[256];
        std::snprintf(title, sizeof title, loadString(43390).c_str(), m_unitId, caption.c_str());
        setWindowTitle(QString::fromStdString(title));
    }
    return result;
}

// Replaces the items and leaves nothing selected. The signals are blocked because Qt selects the
// first item inserted into an empty list.
void ExchangerBlockDlg::fillList(int id, const char* const* texts, std::size_t count)
{
    auto* combo = itemAs<QComboBox>(id);
    if (!combo)
        return;
    QSignalBlocker block(combo);
    combo->clear();
    for (std::size_t k = 0; k < count; ++k)
        combo->addItem(QString::fromUtf8(texts[k]));
    combo->setCurrentIndex(-1);
}

// Moves every field between member and control, in the direction dx gives. How a field is moved
// depends on its kind alone, so a dialog is changed through its table and not here.
void ExchangerBlockDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const BlockField& f = m_fields[i];
        if (holdsText(f.kind)) {
            DDX_NkEditText(dx, f.id, m_texts[i]);
        } else if (f.kind == BlockField::Text) {
            DDX_Text(dx, f.id, m_texts[i]);
            // A field of the record's width; one given as a negative width is not checked.
            if (f.unitCode > 0)
                DDV_MaxChars(dx, f.id, m_texts[i], f.unitCode);
        } else if (f.kind == BlockField::List) {
            auto* combo = itemAs<QComboBox>(f.id);
            // The value stays as it was when the control is missing or an earlier field has
            // failed; the loop goes on with the next field.
            if (!combo || dx.failed())
                continue;
            // An index beyond the items shows an empty box, and an empty box is read as -1. A
            // stored 9 in a list of two therefore becomes -1 when the dialog is saved.
            if (dx.saving())
                m_values[i] = combo->currentIndex();
            else
                combo->setCurrentIndex(
                    m_values[i] >= 0 && m_values[i] < combo->count() ? m_values[i] : -1);
        } else if (f.kind == BlockField::Radio) {
            // The field's id is the first button of the group, and the value counts the buttons
            // from 0.
            DDX_Radio(dx, f.id, m_values[i]);
        } else {
            // What remains are the check boxes: Flag, ByteFlag and Flag32, with 0 or 1 in
            // m_values. Unbound does not come here, as holdsText accepts it.
            DDX_Check(dx, f.id, m_values[i]);
        }
    }
}

ReportSelectionDlg::ReportSelectionDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, reportSelectionFields())
{}

// Deals with two commands before the base class sees them. "Select All" only checks the boxes and
// ends here; OK first stores the exchanger data and then goes on to the base, which closes the
// dialog.
void ReportSelectionDlg::OnCommand(int id)
{
    if (id == IdSelectAll) {
        // Every box, the hidden "Optimization" one included; the members change on OK only.
        for (const BlockField& f : fields())
            if (auto* box = itemAs<QAbstractButton>(f.id))
                box->setChecked(true);
        return;
    }
    // The OK button closes through the base's own OK, past OnOK below.
    if (id == vq4::IdOK4)
        StoreExchangerData();
    ExchangerBlockDlg::OnCommand(id);
}

// Covers a confirmation that arrives through OnOK and not as a command, with the data stored
// before the dialog closes here too.
void ReportSelectionDlg::OnOK()
{
    StoreExchangerData();
    ExchangerBlockDlg::OnOK();
}

// Like most of the run functions below, it only names the dialog class, which fixes the template
// and the field table, and passes the record on as bytes.
int EditHeatCurveParams(void* heatCurveSpec, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<HeatCurveParamsDlg>(static_cast<unsigned char*>(heatCurveSpec), unitId,
                                              accessMode);
}

// Makes the list for the fin code of a tube. Two fixed entries come first, so record k of the data
// file stands at index k + 2, and that index is what the tube record stores.
std::vector<std::string> FinCodeItems()
{
    std::vector<std::string> items = {"Plain tube", "User specified fin tube"};
    const std::string path = tav::resolveCase(Get_Prog_File("gfindata.sf"));
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    // Without a readable file the list is just the two fixed entries.
    if (ec)
        return items;
    // Whole records only: a rest at the end of the file that is shorter than a record is dropped
    // by the division.
    const int entries = int(bytes / sizeof(FIN_REC1));
    for (int k = 0; k < entries; ++k) {
        FIN_REC1 r {};
        // The reader takes the index by address; a copy keeps the loop counter out of its reach.
        int index = k;
        // Stops at the first record that cannot be read and does not skip it, since a skipped
        // entry would shift the indexes of all that follow.
        if (ReadFinnedTubeData(1, &index, &r) != 0)
            break;
        // The name is a fixed field that may lack a terminator, so its size limits the search.
        std::string name(r.name, strnlen(r.name, sizeof r.name));
        // Removes the padding blanks. For a name of blanks only, the search gives npos, and npos +
        // 1 is 0, so the whole string is erased. The empty item is still added, which keeps the
        // later indexes right.
        name.erase(name.find_last_not_of(' ') + 1);
        items.push_back(name);
    }
    return items;
}

// After OK the input is validated and then the mass flow per shell is worked out, since this
// dialog can change the numbers of exchangers in parallel and in series. Without OK neither step
// runs. The result is that of the dialog alone.
int EditShellParams(void* shellGeo, unsigned unitId, unsigned accessMode)
{
    const int ok =
        RunBlockDialog<ShellParamsDlg>(static_cast<unsigned char*>(shellGeo), unitId, accessMode);
    if (ok == 1) {
        ValidateExchangerInput();
        SideMassFlowPerShell();
    }
    return ok;
}

int EditTubeParams(void* tubeGeo, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<TubeParamsDlg>(static_cast<unsigned char*>(tubeGeo), unitId, accessMode);
}

// The table is made in place by a lambda, because the base class needs it before this object's own
// body runs. Box IdFirstSection + k belongs to byte k.
ReprintSelectionDlg::ReprintSelectionDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, [] {
        std::vector<BlockField> f;
        for (int k = 0; k < 14; ++k)
            f.push_back({IdFirstSection + k, BlockField::ByteFlag, std::size_t(k), 0});
        return f;
    }())
{}

// The marks must be at least 14 bytes, one for each section, and are changed in place.
int DoReprintSelectionDlg(unsigned char* marks, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<ReprintSelectionDlg>(marks, unitId, accessMode);
}

// The offsets come from the UtilityOptions structure itself, but the kinds do not: a Radio member
// must be a 16-bit integer and a Real member a double, or load and store would copy the wrong
// number of bytes. The outlet temperature's unit code selects the temperature edit.
UtilityOptionsDlg::UtilityOptionsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(
          IDD,
          accessMode,
          unitId,
          {{12690, BlockField::Radio, offsetof(UtilityOptions, processSide), 0},
           {12692, BlockField::Real, offsetof(UtilityOptions, utilityPressureDrop), EUI_DELTA_P},
           {12693, BlockField::Radio, offsetof(UtilityOptions, utilityMode), 0},
           {12696, BlockField::Real, offsetof(UtilityOptions, utilityOutletTemperature),
            EUI_TEMPERATURE},
           {12697, BlockField::Real, offsetof(UtilityOptions, utilityOutletVapourFraction),
            EUI_NO_UNITS}})
{}

int DoUtilityOptionsDlg(UtilityOptions* options, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<UtilityOptionsDlg>(reinterpret_cast<unsigned char*>(options), unitId,
                                             accessMode);
}

// The record has the 16-bit choice at offset 0 and the heat load as a double at offset 8, so the
// caller's block needs at least 16 bytes. Bytes 2 to 7 are not touched.
HeatCurveModeDlg::HeatCurveModeDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(
          IDD,
          accessMode,
          unitId,
          {{12780, BlockField::Radio, 0, 0}, {12783, BlockField::Signed, 8, EUI_HEAT_RATE}})
{}

int DoHeatCurveModeDlg(void* heatLoad, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<HeatCurveModeDlg>(static_cast<unsigned char*>(heatLoad), unitId,
                                            accessMode);
}

// The heat duty is Signed, which allows a negative duty and shows seven digits; the other five use
// the positive edit. The stress has unit code 21, the same number from which the template computes
// its label.
ExchangerParamsDlg::ExchangerParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD,
                        accessMode,
                        unitId,
                        {{12972, BlockField::Real, misc::MIS_ROWS_SS, 0},
                         {12973, BlockField::Real, misc::MIS_ENTRAIN_RATIO, 0},
                         {12974, BlockField::Signed, misc::MIS_HEAT_DUTY, EUI_HEAT_RATE},
                         {12975, BlockField::Real, misc::MIS_EFF_UBEND, 0},
                         {12976, BlockField::Real, misc::MIS_UBEND_RAD, EUI_DIAMETER},
                         {12977, BlockField::Real, misc::MIS_TUB_AXSTRESS, 21}})
{}

int EditExchangerParameters(void* miscellaneous, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<ExchangerParamsDlg>(static_cast<unsigned char*>(miscellaneous), unitId,
                                              accessMode);
}

// Edits just the two method numbers of the finned-tube record; its other fields stay as they are.
FinMethodsDlg::FinMethodsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD,
                        accessMode,
                        unitId,
                        {{12740, BlockField::Radio, fins::FIN_TUBE_SIDE_METHOD, 0},
                         {12742, BlockField::Radio, fins::FIN_SHELL_SIDE_METHOD, 0}})
{}

int EditFinMethods(void* finnedTube, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<FinMethodsDlg>(static_cast<unsigned char*>(finnedTube), unitId,
                                         accessMode);
}

// Edits the program's report selection directly, with no copy in between. Unit 0 keeps the plain
// caption.
int EditReportSelection()
{
    return DoReportSelectionDlg(ReportSelection().data(), 0, 2);
}

// The template number has to match the one set in nozzleTemplate. The same holds for the plain
// numbers in the next four constructors and their templates.
NozzleParamsDlg::NozzleParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(1200, accessMode, unitId, nozzleFields())
{}

ClearanceParamsDlg::ClearanceParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(1170, accessMode, unitId, clearanceFields())
{}

HeatCurveParamsDlg::HeatCurveParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(1192, accessMode, unitId, heatCurveParamsFields())
{}

ShellParamsDlg::ShellParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(1205, accessMode, unitId, shellParamsFields())
{}

TubeParamsDlg::TubeParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(1207, accessMode, unitId, tubeParamsFields())
{}

BaffleParamsDlg::BaffleParamsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, baffleParamsFields())
{}

// The inlet and outlet spacing exclude each other, so a change in one is applied to the other
// before the base class gets the notification.
void BaffleParamsDlg::OnNotify(int id, Notify code)
{
    if (code == Notify::Change && id == IdInletSpacing)
        endSpacingChanged(IdInletSpacing, IdOutletSpacing);
    else if (code == Notify::Change && id == IdOutletSpacing)
        endSpacingChanged(IdOutletSpacing, IdInletSpacing);
    ExchangerBlockDlg::OnNotify(id, code);
}

// A spacing other than zero in one field empties the other and locks it. Typing 12 as the inlet
// spacing clears the outlet spacing; deleting the 12 unlocks the outlet again, but its former
// value does not return.
void BaffleParamsDlg::endSpacingChanged(int changed, int other)
{
    auto* source = itemAs<QLineEdit>(changed);
    auto* target = itemAs<QLineEdit>(other);
    if (!source || !target)
        return;
    // Text that does not begin with a number is read as 0 and so counts as not given, like an
    // empty field.
    const bool given = std::atof(source->text().toStdString().c_str()) != 0.0;
    if (given)
        target->clear();
    // If clearing the other field reports a change in turn, that field is then empty, so the
    // nested call only leaves the first one writable and the exchange ends there.
    target->setReadOnly(given);
}

// Rewrites a cut given by area as the matching cut by diameter, in the members only. It has to run
// after the dialog has closed with OK and before store.
void BaffleParamsDlg::cutToDiameterBasis()
{
    // Looks up the two positions by control number, because m_texts and m_values follow the order
    // of the field table.
    std::size_t cut = 0, basis = 0;
    for (std::size_t i = 0; i < fields().size(); ++i) {
        if (fields()[i].id == IdCut)
            cut = i;
        if (fields()[i].id == IdBasis)
            basis = i;
    }
    // Index 1 is "Area". With "Diameter" or no selection the cut stays as typed.
    if (m_values[basis] != 1)
        return;
    const double window = GetBaseValue(m_texts[cut], EUI_NO_UNITS);
    // Goes back into the text, since store takes its number from there. The converted cut is thus
    // rounded to five significant digits.
    BuildUserString(m_texts[cut], BaffleCutFromWindow(window), EUI_NO_UNITS, IdRealFormat);
    // The basis changes together with the number, so a second call finds nothing to convert. The
    // dialog shows "Diameter" and the converted cut when it is next opened.
    m_values[basis] = 0;
}

// Written out step by step because the conversion of the cut has to come between OK and the store.
// Null or any end other than OK returns 0 with the record unchanged.
int DoBaffleParamsDlg(void* baffles, unsigned unitId, unsigned accessMode)
{
    if (!baffles)
        return 0;
    BaffleParamsDlg dialog(unitId, accessMode);
    dialog.load(static_cast<unsigned char*>(baffles));
    if (dialog.DoModal() != 1)
        return 0;
    dialog.cutToDiameterBasis();
    dialog.store(static_cast<unsigned char*>(baffles));
    return 1;
}

// The flags must be at least 13 bytes, in the order set by reportSelectionFields.
int DoReportSelectionDlg(unsigned char* flags, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<ReportSelectionDlg>(flags, unitId, accessMode);
}

int DoNozzleParamsDlg(void* nozzleBlock, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<NozzleParamsDlg>(static_cast<unsigned char*>(nozzleBlock), unitId,
                                           accessMode);
}

int DoClearanceParamsDlg(void* clearanceBlock, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<ClearanceParamsDlg>(static_cast<unsigned char*>(clearanceBlock), unitId,
                                              accessMode);
}

} // namespace vq4::hx
