// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rigorous distillation sheet: its five page templates, the record's fields and entries.
#include "previous/dlggen4/gui/TOWR.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits a 444-byte record of floats for a rigorous distillation column on five pages:
// configuration, balance specifications, estimates and convergence, cost inputs, and exchangers
// with cost results. Unlike a row-driven dialog, each page is described twice, by a field table
// that maps record offsets to control ids and by an addTowrPage function that places the controls.
// The control id is the link between the two, so a change to one side needs the same change on the
// other. InstallGenTOWR registers the templates and binds the entry; TOWRSheet then adds pages
// that refer to them by number.
constexpr unsigned TowrRecordSize = 444;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexMinus1;
using gen::kText;
constexpr GenControl kTowrComp = GenControl::Components;
constexpr GenControl kTowrT = GenControl::Temperature;
constexpr GenControl kTowrP = GenControl::Pressure;

// Describes a float shown as text. A temperature or pressure needs both its quantity and the
// matching control, since neither argument sets the other; leaving the control out gives a plain
// float edit.
GenField towrText(unsigned at,
                  int id,
                  const char* format,
                  int quantity = EUI_NO_UNITS,
                  GenControl control = kFloatEdit)
{
    return {at, kF, kText, id, format, quantity, control};
}

// Describes a list whose choice is stored as a float. The default stores the position itself;
// lists that begin with a -1 entry pass kIndexMinus1, and component choices pass the Components
// control in place of the plain one.
GenField
towrList(unsigned at, int id, GenTransfer transfer = kIndex, GenControl control = GenControl::Plain)
{
    return {at, kF, transfer, id, nullptr, 0, control};
}

// Ids run from 11320 to 11346 without a gap, and the template loops count on that. The stage count
// is at offset 0 and the five feed stages follow at offsets 4 to 20. The side products are stored
// as four arrays of four: stages from 24, modes from 104, values from 120 and components from 136.
// Product 3 therefore uses offsets 32, 112, 128 and 144.
const std::vector<GenField>& towrPage1Fields()
{
    static const std::vector<GenField> f = {
        towrList(52, 11320),
        towrText(72, 11321, "%12.4f", EUI_TEMPERATURE, kTowrT),
        towrText(40, 11322, "%12.4f", EUI_PRESSURE, kTowrP),
        towrText(44, 11323, "%12.4f", EUI_DELTA_P),
        towrText(48, 11324, "%12.4f", EUI_DELTA_P),
        towrText(0, 11325, "%4.0f"),
        towrText(4, 11326, "%4.0f"),
        towrText(8, 11327, "%4.0f"),
        towrText(12, 11328, "%4.0f"),
        towrText(16, 11329, "%4.0f"),
        towrText(20, 11330, "%4.0f"),
        // Side products 1 to 4: stage, mode, target value and component.
        towrText(24, 11331, "%4.0f"),
        towrText(104, 11332, "%4.0f"),
        towrText(120, 11333, "%12.4f"),
        towrList(136, 11334, kIndex, kTowrComp),
        towrText(28, 11335, "%4.0f"),
        towrText(108, 11336, "%4.0f"),
        towrText(124, 11337, "%12.4f"),
        towrList(140, 11338, kIndex, kTowrComp),
        towrText(32, 11339, "%4.0f"),
        towrText(112, 11340, "%4.0f"),
        towrText(128, 11341, "%12.4f"),
        towrList(144, 11342, kIndex, kTowrComp),
        towrText(36, 11343, "%4.0f"),
        towrText(116, 11344, "%4.0f"),
        towrText(132, 11345, "%12.4f"),
        towrList(148, 11346, kIndex, kTowrComp),
    };
    return f;
}

// Holds the condenser, reboiler and optional tray specifications, each a mode, a value and its
// components. The condenser and reboiler blocks have the same shape 20 bytes apart: modes at 56
// and 76, values at 60 and 80. Their mode lists start at -1 and so use kIndexMinus1, whereas the
// tray modes start at 0 and use the plain position. The values have no quantity, because their
// meaning changes with the mode.
const std::vector<GenField>& towrPage2Fields()
{
    static const std::vector<GenField> f = {
        towrList(56, 11350, kIndexMinus1),      towrText(60, 11351, "%14.6g"),
        towrList(64, 11352, kIndex, kTowrComp), towrList(68, 11353, kIndex, kTowrComp),
        towrList(76, 11354, kIndexMinus1),      towrText(80, 11355, "%14.6g"),
        towrList(84, 11356, kIndex, kTowrComp), towrList(88, 11357, kIndex, kTowrComp),
        towrText(192, 11358, "%4.0f"),          towrList(196, 11359),
        towrText(200, 11360, "%12.4g"),         towrList(204, 11361, kIndex, kTowrComp),
    };
    return f;
}

// Offsets jump about because the table follows the page, not the record. The first side draw
// estimate is at 168 but the other three are at 216, 220 and 224, so the four cannot be reached by
// one stride. The last five entries are results. Offset 440 is the highest in the record and, with
// its 4 bytes, accounts for the size of 444.
const std::vector<GenField>& towrPage3Fields()
{
    static const std::vector<GenField> f = {
        towrText(160, 11370, "%12.4f", EUI_MOLE_RATE),
        towrText(164, 11371, "%12.4f", EUI_MOLE_RATE),
        towrText(184, 11372, "%12.4f", EUI_TEMPERATURE, kTowrT),
        towrText(188, 11373, "%12.4f", EUI_TEMPERATURE, kTowrT),
        towrText(212, 11374, "%12.4f", EUI_TEMPERATURE, kTowrT),
        towrText(168, 11375, "%12.4f", EUI_MOLE_RATE),
        towrText(216, 11376, "%12.4f", EUI_MOLE_RATE),
        towrText(220, 11377, "%12.4f", EUI_MOLE_RATE),
        towrText(224, 11378, "%12.4f", EUI_MOLE_RATE),
        towrText(96, 11379, "%4.0f"),
        towrText(92, 11380, "%12.4f"),
        towrText(172, 11381, "%12.4e"),
        towrText(100, 11382, "%4.0f"),
        towrText(208, 11383, "%4.0f"),
        towrText(180, 11384, "%12.4f"),
        towrText(152, 11385, "%12.4g", EUI_HEAT_RATE),
        towrText(156, 11386, "%12.4g", EUI_HEAT_RATE),
        towrText(432, 11387, "%12.4g"),
        towrText(436, 11388, "%12.4g", EUI_MOLE_RATE),
        towrText(440, 11389, "%12.4g", EUI_MASS_RATE),
    };
    return f;
}

// Cost inputs for the column and its packing, with the flag at offset 300 first. The number of
// sections (offset 324) is written out in full because towrText has no parameters for limits; its
// trailing 0 and 2 are the lowest and highest values of the range control.
const std::vector<GenField>& towrPage4Fields()
{
    static const std::vector<GenField> f = {
        towrList(300, 11390),
        towrList(232, 11391),
        towrList(236, 11392),
        towrList(240, 11393),
        towrList(244, 11394),
        towrText(280, 11395, "%12.4f"),
        towrText(248, 11396, "%12.4f", EUI_LENGTH),
        towrText(252, 11397, "%12.4f", EUI_LENGTH),
        towrText(256, 11398, "%12.4f", EUI_LENGTH),
        towrText(260, 11399, "%12.4f", EUI_DIAMETER),
        towrText(264, 11400, "%12.4f", EUI_DIAMETER),
        towrText(268, 11401, "%12.4f", EUI_LIQ_DEN),
        towrText(272, 11402, "%12.4f", EUI_INVERSE_LIQ_VOL),
        towrText(276, 11403, "%12.4f", EUI_LIQ_VOL),
        towrText(288, 11404, "%12.4f"),
        {324, kF, kText, 11405, "%4.0f", EUI_NO_UNITS, GenControl::FRange, 0, 2},
        towrText(328, 11406, "%12.4f", EUI_LENGTH),
        towrText(332, 11407, "%12.4f", EUI_LENGTH),
        towrText(336, 11408, "%4.0f"),
        towrText(340, 11409, "%12.4f", EUI_LIQ_VOL),
    };
    return f;
}

// The first ten entries are the condenser and reboiler inputs, two blocks of five floats from
// offsets 344 and 364. A reboiler field is its condenser twin with 5 added to the id and 20 to the
// offset: the areas are 11412 at 352 and 11417 at 372. The rest are cost results, shown without
// decimals. Across the five tables, bytes 176, 228, 284 and 408 to 431 have no field of their own.
const std::vector<GenField>& towrPage5Fields()
{
    static const std::vector<GenField> f = {
        towrList(344, 11410),
        towrList(348, 11411),
        towrText(352, 11412, "%12.4f", EUI_AREA),
        towrText(356, 11413, "%12.4f", EUI_PRESSURE, kTowrP),
        towrText(360, 11414, "%12.4f"),
        towrList(364, 11415),
        towrList(368, 11416),
        towrText(372, 11417, "%12.4f", EUI_AREA),
        towrText(376, 11418, "%12.4f", EUI_PRESSURE, kTowrP),
        towrText(380, 11419, "%12.4f"),
        towrText(400, 11420, "%12.0f"),
        towrText(404, 11421, "%12.0f"),
        towrText(304, 11422, "%12.0f", EUI_MASS),
        towrText(292, 11423, "%12.0f"),
        towrText(296, 11424, "%12.0f"),
        towrText(308, 11425, "%12.0f"),
        towrText(312, 11426, "%12.0f"),
        towrText(316, 11427, "%12.0f"),
        towrText(320, 11428, "%12.0f"),
        towrText(384, 11429, "%12.0f"),
        towrText(388, 11430, "%12.0f"),
        towrText(392, 11431, "%12.0f"),
        towrText(396, 11432, "%12.0f"),
    };
    return f;
}

/// A labelled edit with its unit label: label at x, edit at x + lw, unit after the edit.
void towrRow(tav::res::DialogTemplate& t,
             int x,
             int y,
             int lw,
             const char* text,
             int id,
             int quantity = 0,
             bool required = false,
             bool readOnly = false,
             int ew = 50)
{
    // With x = 6 and lw = 110, the label is 108 wide, the edit starts at 116 and, at the default
    // width of 50, the unit label starts at 168. The two units taken off the label keep it clear
    // of the edit. The required flag goes to the label alone, so it does not alter the field.
    t.controls.push_back(gen::label(x, y, lw - 2, text, required));
    t.controls.push_back(gen::edit(id, x + lw, y, ew, readOnly));
    // The quantity repeats the one in the field table. Keep both the same, or the unit shown
    // beside the edit will not be the one its field is declared with.
    if (quantity != 0)
        t.controls.push_back(gen::unit(quantity, x + lw + ew + 2, y));
}

// These lists are filled during static initialisation, unlike the field tables, which are built on
// first use. InstallGenTOWR therefore has to run after this file's globals exist, not from a
// static initialiser elsewhere. The order is part of the record's meaning, because a position is
// stored: 3 is "Carpenter 20CB-3".
const std::vector<std::string> TowrMaterials = {
    "Carbon steel", "Stainless steel 304", "Stainless steel 316", "Carpenter 20CB-3", "Nickel 200",
    "Monel 400",    "Inconel 600",         "Incoloy 825",         "Titanium"};
// The order differs from TowrMaterials: position 1 is stainless steel 316 here and 304 there. A
// stored material number can be read only with the list of its own control.
const std::vector<std::string> TowrExchangerMaterials = {"Carbon steel",
                                                         "Stainless steel 316",
                                                         "Stainless steel 304",
                                                         "Stainless steel 347",
                                                         "Nickel 200",
                                                         "Monel 400",
                                                         "Inconel 600",
                                                         "Incoloy 825",
                                                         "Titanium",
                                                         "Hastelloy"};
const std::vector<std::string> TowrExchangerTypes = {"Fixed head", "Kettle reboiler", "U_tube"};

// Lays out the configuration page, with condenser and pressures on the left, stages on the right
// and the side products in a small table below. The ids must be those of towrPage1Fields, and 1132
// must match the number in the TOWRPage1 constructor.
void addTowrPage1()
{
    using namespace gen;
    auto t = page(1132, "Page 1", 400, 250);
    t.controls.push_back(label(6, 2, 200, "GENERAL CONFIGURATION"));
    t.controls.push_back(label(6, 16, 120, "Select condenser type:"));
    t.controls.push_back(list(11320, 130, 16, 140));
    towrRow(t, 6, 32, 110, "Subcooled temperature", 11321, EUI_TEMPERATURE);
    towrRow(t, 6, 46, 110, "Top pressure", 11322, EUI_PRESSURE);
    towrRow(t, 6, 60, 110, "Condenser pressure drop", 11323, EUI_DELTA_P);
    towrRow(t, 6, 74, 110, "Column pressure drop", 11324, EUI_DELTA_P);
    towrRow(t, 220, 32, 110, "Number of stages", 11325, 0, true, false, 30);
    t.controls.push_back(label(220, 48, 100, "Feed stages:", true));
    // The five feed edits take ids 11326 to 11330, which follow the stage count at 11325. They
    // stand 34 units apart and are 30 wide, so the last one starts at x = 356 and still fits the
    // page width of 400.
    for (int i = 0; i < 5; ++i)
        t.controls.push_back(edit(11326 + i, 220 + 34 * i, 60, 30));
    t.controls.push_back(label(6, 94, 200, "Side products (optional):"));
    t.controls.push_back(label(30, 106, 40, "Stage"));
    t.controls.push_back(label(76, 106, 40, "Mode"));
    t.controls.push_back(label(122, 106, 60, "Value"));
    t.controls.push_back(label(190, 106, 80, "Component"));
    // Each line takes four consecutive ids in the order stage, mode, value, component, as in
    // towrPage1Fields. The second line (i = 1) is at y = 134 with ids 11335 to 11338. Adding a
    // control to a line would mean a new stride and a renumbering of the fields.
    for (int i = 0; i < 4; ++i) {
        const int y = 118 + 16 * i;
        const int id = 11331 + 4 * i;
        static const char* const rows[] = {"1", "2", "3", "4"};
        t.controls.push_back(label(6, y, 20, rows[i]));
        t.controls.push_back(edit(id, 30, y, 40));
        t.controls.push_back(edit(id + 1, 76, y, 40));
        t.controls.push_back(edit(id + 2, 122, y, 60));
        t.controls.push_back(list(id + 3, 190, y, 120, 100));
    }
    // Of the lists on this page, the condenser type alone gets its entries here. The four
    // component lists have none, as their fields are declared with GenControl::Components. The
    // entry texts carry their own position as a number, which has to stay true because the
    // position is what is stored.
    AddGenTemplate(t, {{11320,
                        {"0 TOTAL or NO condenser", "1 Partial condenser",
                         "2 Total with water decant", "3 Partial with water decant"}}});
}

// Places three specification groups one under another, each a mode list with its value beside it
// and the component lists below. The value edits are 70 wide, not the usual 50, and have no unit
// label since the chosen mode decides what the number means. The notes about which modes use a
// component are plain labels; nothing in this function ties the lists to the mode.
void addTowrPage2()
{
    using namespace gen;
    auto t = page(1135, "Page 2", 400, 250);
    t.controls.push_back(label(6, 2, 250, "HEAT && MASS BALANCE SPECIFICATIONS"));
    t.controls.push_back(label(6, 16, 120, "Select condenser mode:"));
    t.controls.push_back(list(11350, 6, 28, 180, 140));
    towrRow(t, 200, 28, 60, "Value", 11351, 0, false, false, 70);
    t.controls.push_back(label(6, 44, 200, "For condenser mode 5, 6, 7, 9 12 or 17"));
    t.controls.push_back(list(11352, 6, 56, 120, 100));
    t.controls.push_back(label(200, 44, 100, "For mode 9 only"));
    t.controls.push_back(list(11353, 200, 56, 120, 100));
    t.controls.push_back(label(6, 76, 120, "Select reboiler mode:"));
    t.controls.push_back(list(11354, 6, 88, 180, 140));
    towrRow(t, 200, 88, 60, "Value", 11355, 0, false, false, 70);
    t.controls.push_back(label(6, 104, 200, "For reboiler mode 5, 6, 7, 9, 12 or 17"));
    t.controls.push_back(list(11356, 6, 116, 120, 100));
    t.controls.push_back(label(200, 104, 100, "For mode 9 only"));
    t.controls.push_back(list(11357, 200, 116, 120, 100));
    towrRow(t, 6, 136, 90, "Optional tray no.", 11358, 0, false, false, 30);
    t.controls.push_back(label(6, 152, 140, "Select optional tray mode:"));
    t.controls.push_back(list(11359, 6, 164, 180, 140));
    towrRow(t, 200, 164, 60, "Value", 11360, 0, false, false, 70);
    t.controls.push_back(label(6, 182, 200, "For all tray modes, select component"));
    t.controls.push_back(list(11361, 6, 194, 120, 100));
    // The number in front of each text must agree with what the transfer stores. In the condenser
    // and reboiler lists the first entry is -1, so "5  Distillate rate of one component" is at
    // position 6 and is stored as 5. The tray list starts at 0 and is stored unshifted. Reserved
    // entries keep the later numbers in place and cannot be dropped. The first tray text is
    // written as two adjacent literals, which the language joins into one entry; a comma between
    // them would shift the list by one.
    AddGenTemplate(t, {{11350,
                        {"-1 No condenser spec (see tray spec)",
                         "0  No condenser",
                         "1  Reflux ratio (R/D)",
                         "2  Condenser duty, negative",
                         "3  Distillate temperature",
                         "4  Distillate mole flowrate",
                         "5  Distillate rate of one component",
                         "6  Distillate component mole fraction",
                         "7  Distillate comp fraction recovery",
                         "8  Distillate total fraction recovery",
                         "9  Two components molar flow ratio",
                         "10 Volume flow rate (crude flowrate)",
                         "11 Distillate mass flowrate",
                         "12 Weight fraction of one component",
                         "13 Reserved for CRUD module",
                         "14 Reserved for CRUD module",
                         "15 Molecular weight",
                         "16 API gravity of the distillate",
                         "17 Volume fraction of one component",
                         "18 Reflux Mole Flowrate",
                         "19 Reflux Mass Flowrate"}},
                       {11354,
                        {"-1 No reboiler spec (see tray spec)", "0  No reboiler",
                         "1  Vapor/Bottoms mole flow ratio", "2  Reboiler duty, positive",
                         "3  Bottom product temperature", "4  Bottom mole flowrate",
                         "5  Bottom rate of one component", "6  Bottom component mole fraction",
                         "7  Bottom comp fraction recovery", "8  Bottom total fraction recovery",
                         "9  Two components molar flow ratio",
                         "10 Volume flow rate (crude flowrate)", "11 Bottom mass flowrate",
                         "12 Weight fraction of one component", "13 Reserved for CRUD module",
                         "14 Reserved for CRUD module", "15 Molecular weight of bottom product",
                         "16 API gravity of the bottoms", "17 Volume fraction of one component"}},
                       {11359,
                        {"0  NO tray specifi"
                         "cation",
                         "1  Temperature",
                         "2  Liquid mole flowrate",
                         "3  Liquid component flowrate",
                         "4  Liquid component mole fraction",
                         "5  Vapor mole flowrate",
                         "6  Vapor component flowrate",
                         "7  Vapor component mole fraction",
                         "8  Liq vol flowrate(crude flowrate)",
                         "9  Liquid mass flowrate",
                         "10 Liquid component weight fraction",
                         "11 Reserved",
                         "12 Reserved",
                         "13 Liquid molecular weight",
                         "14 Liquid API gravity",
                         "15 Vapor/Liquid ratio",
                         "16 Reserved",
                         "17 Reserved",
                         "18 Reserved",
                         "19 TVP of the vapor at 100 F.",
                         "20 TVP of the liquid at 100 F.",
                         "21 Flash point of the vapor",
                         "22 Flash point of the liquid",
                         "23 Pour point of the vapor",
                         "24 Pour point of the liquid",
                         "25 Reserved",
                         "26 Reserved",
                         "27 RVP of the vapor",
                         "28 RVP of the liquid"}}});
}

// Puts the estimates on the left, the convergence parameters and the reboiler's vapor fraction on
// the right, and the calculated duties and reflux figures at the bottom.
void addTowrPage3()
{
    using namespace gen;
    auto t = page(1137, "Page 3", 400, 250);
    t.controls.push_back(label(6, 2, 250, "ESTIMATES && CONVERGENCE PARAMETERS"));
    t.controls.push_back(label(6, 14, 120, "General estimates:"));
    towrRow(t, 6, 26, 80, "Distillate rate", 11370, EUI_MOLE_RATE);
    towrRow(t, 6, 40, 80, "Reflux rate", 11371, EUI_MOLE_RATE);
    towrRow(t, 6, 54, 80, "Top temperature", 11372, EUI_TEMPERATURE);
    towrRow(t, 6, 68, 80, "Bottom temperature", 11373, EUI_TEMPERATURE);
    towrRow(t, 6, 82, 80, "T 2", 11374, EUI_TEMPERATURE);
    t.controls.push_back(label(6, 98, 120, "Side product estimates:"));
    towrRow(t, 6, 110, 80, "1st draw rate", 11375, EUI_MOLE_RATE);
    towrRow(t, 6, 124, 80, "2nd draw rate", 11376, EUI_MOLE_RATE);
    towrRow(t, 6, 138, 80, "3rd draw rate", 11377, EUI_MOLE_RATE);
    towrRow(t, 6, 152, 80, "4th draw rate", 11378, EUI_MOLE_RATE);
    t.controls.push_back(label(210, 14, 120, "Convergence parameters:"));
    towrRow(t, 210, 26, 80, "Iterations", 11379);
    towrRow(t, 210, 40, 80, "Damping factor", 11380);
    towrRow(t, 210, 54, 80, "Tolerance", 11381);
    towrRow(t, 210, 68, 80, "Initial flag", 11382);
    towrRow(t, 210, 82, 80, "Quench flag", 11383);
    t.controls.push_back(label(210, 98, 120, "Thermosyphon reboiler:"));
    towrRow(t, 210, 110, 80, "Vapor fraction", 11384);
    t.controls.push_back(label(6, 168, 120, "Calculated results:"));
    // The five results are read-only edits, yet they have ordinary text fields in towrPage3Fields.
    // The read-only state is set here in the template, by the last argument of towrRow, and not in
    // the field table.
    towrRow(t, 6, 180, 80, "Condenser duty", 11385, EUI_HEAT_RATE, false, true);
    towrRow(t, 6, 194, 80, "Reboiler duty", 11386, EUI_HEAT_RATE, false, true);
    towrRow(t, 210, 180, 80, "Reflux ratio", 11387, 0, false, true);
    towrRow(t, 210, 194, 80, "Reflux mole rate", 11388, EUI_MOLE_RATE, false, true);
    towrRow(t, 210, 208, 80, "Reflux mass rate", 11389, EUI_MASS_RATE, false, true);
    // No entry lists are passed, because this page consists of labels and edits.
    AddGenTemplate(t);
}

// The lists are placed one by one, since towrRow can make only edits; the numeric inputs below
// them use it. Several labels are marked as required, among them the packing cost, which sits
// under the heading for packed columns.
void addTowrPage4()
{
    using namespace gen;
    auto t = page(1139, "Page 4", 400, 250);
    t.controls.push_back(label(6, 2, 200, "For cost estimations:"));
    t.controls.push_back(label(6, 16, 80, "Cost estimation flag"));
    t.controls.push_back(list(11390, 90, 16, 60));
    t.controls.push_back(label(6, 32, 80, "Column type"));
    t.controls.push_back(list(11391, 90, 32, 100));
    t.controls.push_back(label(6, 48, 80, "Tray type"));
    t.controls.push_back(list(11392, 90, 48, 100));
    t.controls.push_back(label(6, 64, 80, "Column material"));
    t.controls.push_back(list(11393, 90, 64, 100, 120));
    t.controls.push_back(label(6, 80, 80, "Tray material"));
    t.controls.push_back(list(11394, 90, 80, 100, 120));
    towrRow(t, 6, 98, 84, "Actual number of trays", 11395, 0, true);
    towrRow(t, 6, 112, 84, "Column diameter", 11396, EUI_LENGTH, true);
    towrRow(t, 6, 126, 84, "Tray spacing", 11397, EUI_LENGTH, true);
    towrRow(t, 6, 140, 84, "Column length", 11398, EUI_LENGTH);
    towrRow(t, 6, 154, 84, "Thickness at top", 11399, EUI_DIAMETER, true);
    towrRow(t, 6, 168, 84, "Thickness at bottom", 11400, EUI_DIAMETER, true);
    towrRow(t, 6, 182, 84, "Material density", 11401, EUI_LIQ_DEN, true);
    t.controls.push_back(label(210, 16, 120, "For packed columns:"));
    towrRow(t, 210, 28, 80, "Packing cost", 11402, EUI_INVERSE_LIQ_VOL, true);
    towrRow(t, 210, 42, 80, "Packing volume", 11403, EUI_LIQ_VOL);
    towrRow(t, 210, 56, 80, "Install factor", 11404);
    t.controls.push_back(label(210, 76, 150, "For column having two diameters"));
    // This edit takes the range control of 0 to 2 from its field; the template itself sets no
    // limit.
    towrRow(t, 210, 88, 80, "Number of sections", 11405);
    towrRow(t, 210, 102, 80, "2nd diameter", 11406, EUI_LENGTH);
    towrRow(t, 210, 116, 80, "2nd length", 11407, EUI_LENGTH);
    towrRow(t, 210, 130, 80, "2nd stages", 11408);
    towrRow(t, 210, 144, 80, "2nd packing volume", 11409, EUI_LIQ_VOL);
    // Column and tray materials share one list, so the same number means the same material in both
    // fields. The keys here must be ids of list controls placed above.
    AddGenTemplate(t, {{11390, {"Off", "On"}},
                       {11391, {"Tray column", "Packed column"}},
                       {11392, {"Valve tray", "Grid tray", "Bubble cap tray", "Sieve tray"}},
                       {11393, TowrMaterials},
                       {11394, TowrMaterials}});
}

// Two mirrored blocks take the exchanger inputs, the condenser at x = 6 and the reboiler at x =
// 210, with the results in two columns beneath. Both blocks draw on the same type and material
// lists, so the stored numbers compare directly between them.
void addTowrPage5()
{
    using namespace gen;
    auto t = page(1141, "Page 5", 400, 250);
    t.controls.push_back(label(6, 2, 160, "For condenser cost estimation"));
    t.controls.push_back(label(6, 16, 70, "Exchanger type"));
    t.controls.push_back(list(11410, 80, 16, 100));
    t.controls.push_back(label(6, 32, 70, "Material"));
    t.controls.push_back(list(11411, 80, 32, 100, 120));
    towrRow(t, 6, 48, 74, "Area", 11412, EUI_AREA);
    towrRow(t, 6, 62, 74, "Design pressure", 11413, EUI_PRESSURE);
    towrRow(t, 6, 76, 74, "Install factor", 11414);
    t.controls.push_back(label(210, 2, 160, "For reboiler cost estimation"));
    t.controls.push_back(label(210, 16, 70, "Exchanger type"));
    t.controls.push_back(list(11415, 284, 16, 100));
    t.controls.push_back(label(210, 32, 70, "Material"));
    t.controls.push_back(list(11416, 284, 32, 100, 120));
    towrRow(t, 210, 48, 74, "Area", 11417, EUI_AREA);
    towrRow(t, 210, 62, 74, "Design pressure", 11418, EUI_PRESSURE);
    towrRow(t, 210, 76, 74, "Install factor", 11419);
    t.controls.push_back(label(6, 96, 120, "Calculated results:"));
    // From here on the rows are read-only, ids 11420 to 11432. The shell weight is the one result
    // with a quantity and hence a unit label; the cost rows pass 0 and show none.
    towrRow(t, 6, 108, 100, "Total purchase cost", 11420, 0, false, true);
    towrRow(t, 6, 122, 100, "Total installed cost", 11421, 0, false, true);
    towrRow(t, 6, 136, 100, "Shell weight", 11422, EUI_MASS, false, true);
    towrRow(t, 6, 150, 100, "Column purchase cost", 11423, 0, false, true);
    towrRow(t, 6, 164, 100, "Column installed cost", 11424, 0, false, true);
    towrRow(t, 6, 178, 100, "Cost of shell", 11425, 0, false, true);
    towrRow(t, 6, 192, 100, "Cost of trays", 11426, 0, false, true);
    towrRow(t, 210, 108, 110, "Platforms and ladders", 11427, 0, false, true);
    towrRow(t, 210, 122, 110, "Cost of packings", 11428, 0, false, true);
    towrRow(t, 210, 136, 110, "Condenser purchase cost", 11429, 0, false, true);
    towrRow(t, 210, 150, 110, "Condenser installed cost", 11430, 0, false, true);
    towrRow(t, 210, 164, 110, "Reboiler purchase cost", 11431, 0, false, true);
    towrRow(t, 210, 178, 110, "Reboiler installed cost", 11432, 0, false, true);
    AddGenTemplate(t, {{11410, TowrExchangerTypes},
                       {11411, TowrExchangerMaterials},
                       {11415, TowrExchangerTypes},
                       {11416, TowrExchangerMaterials}});
}

} // namespace

// Registers the five templates before binding the entry, so that a dialog opened through the bound
// name finds its pages. The result is that of the binding alone; the page functions return
// nothing.
bool InstallGenTOWR()
{
    addTowrPage1();
    addTowrPage2();
    addTowrPage3();
    addTowrPage4();
    addTowrPage5();
    return BindGenDialog("DoTOWRDlg", DoTOWRDlg);
}

// A page receives a pointer and a count, not a copy of the table. That works because the table is
// a function-local static, built at the first call and kept until the program ends. The template
// number has to be the one used in the matching addTowrPage function, and the same goes for the
// four constructors below.
TOWRPage1::TOWRPage1()
    : GenPage(1132, towrPage1Fields().data(), towrPage1Fields().size())
{}
TOWRPage2::TOWRPage2()
    : GenPage(1135, towrPage2Fields().data(), towrPage2Fields().size())
{}
TOWRPage3::TOWRPage3()
    : GenPage(1137, towrPage3Fields().data(), towrPage3Fields().size())
{}
TOWRPage4::TOWRPage4()
    : GenPage(1139, towrPage4Fields().data(), towrPage4Fields().size())
{}
TOWRPage5::TOWRPage5()
    : GenPage(1141, towrPage5Fields().data(), towrPage5Fields().size())
{}

TOWRSheet::TOWRSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(
          " RIGOROUS INSIDE-OUT DISTILLATION (TOWR) ", unsigned(unitId), std::string(), accessMode)
{
    // Each page gets the access mode before it joins the sheet, and pages() sets the order of
    // adding. A page left out of that list would have a template and fields but would not be added
    // here.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

TOWRSheet::~TOWRSheet() = default;

} // namespace vq4

// The record must have room for 444 bytes, as the fields are reached by fixed offsets up to 440
// and no size is passed along.
int DoTOWRDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::TOWRSheet>(record, unitId, accessMode);
}

int DoTOWRTest()
{
    // Passes the same entry that InstallGenTOWR binds, together with the record size, so the test
    // takes the normal path through the sheet. The size has to grow along with the highest field
    // offset.
    return vq4::RunGenTest(DoTOWRDlg, vq4::TowrRecordSize);
}
