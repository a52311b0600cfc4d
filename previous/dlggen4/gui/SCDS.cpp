// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SCDS sheet: its page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/SCDS.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Describes a five-page property sheet over a column record as tables of rows, where a row joins a
// byte offset, a transfer kind, a control id, a print format, a unit and a label. Each page's rows
// feed two paths: InstallGenSCDS lays them out as controls in a dialog template, and the page
// constructors hand GenPage the fields taken from the same rows. Templates and pages meet by
// number, so the install has to run before a sheet is opened through DoSCDSDlg. The record size is
// fixed by the field with the highest offset, on page 3: 472 + 4 = 476 bytes.
constexpr unsigned ScdsRecordSize = 476;

using gen::kF;
using gen::kFloatEdit;
using gen::kText;

// Row order is screen order and is independent of record order: the first row is at offset 24,
// while the number of stages at offset 0 comes eighth. The feed stages follow a pattern, the n-th
// being at 4 * n, so the 5th is at 20. Moving a row changes the layout; changing its offset
// changes which stored value is edited.
const std::vector<gen::Row>& scdsPage1Rows()
{
    // A heading is given on the row that starts a group, and later rows leave it out. The
    // subcooling uses EUI_DELTA_T rather than EUI_TEMPERATURE because a difference between
    // temperatures has no zero point to shift when units change. Stage numbers print with %4.0f,
    // without decimals, so a stored 12.6 would appear as 13. The simulation model's id 11668 lies
    // outside the run 10380 to 10400 and has to stay unique among the page's controls.
    static const std::vector<gen::Row> rows = {
        {{24, kF, GenTransfer::Index, 10380, nullptr, 0, GenControl::Plain},
         "Select condenser type:",
         false,
         "GENERAL CONFIGURATION"},
        {{28, kF, kText, 10381, "%12.4f", EUI_DELTA_T, kFloatEdit}, "Subcooled delta T"},
        {{128, kF, kText, 10382, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "TOP pressure"},
        {{88, kF, kText, 10383, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Cond press drop"},
        {{92, kF, kText, 10384, "%12.4f", EUI_DELTA_P, kFloatEdit}, "Colm press drop"},
        {{408, kF, kText, 10385, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Reflux pump Pout"},
        {{412, kF, kText, 10386, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Bottom pump Pout"},
        {{0, kF, kText, 10387, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No. of stages"},
        {{4, kF, kText, 10388, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "1st feed stage",
         false,
         "Feed stages:"},
        {{8, kF, kText, 10389, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "2nd feed stage"},
        {{12, kF, kText, 10390, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "3rd feed stage"},
        {{16, kF, kText, 10391, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "4th feed stage"},
        {{20, kF, kText, 10392, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "5th feed stage"},
        {{164, kF, kText, 10393, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Alpha",
         false,
         "For condenser with decant:"},
        {{168, kF, kText, 10394, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Beta"},
        {{200, kF, GenTransfer::Check, 10395}, "Reactive distillation ?"},
        {{120, kF, kText, 10396, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Top stage",
         false,
         "Stage efficiency:"},
        {{124, kF, kText, 10397, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Last stage"},
        {{188, kF, kText, 10398, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Three phase flag",
         false,
         "Optional three phase control:"},
        {{192, kF, kText, 10399, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Three phase stage from"},
        {{196, kF, kText, 10400, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Three phase stage to"},
        {{216, kF, GenTransfer::Index, 11668, nullptr, 0, GenControl::Plain}, "Simulation model:"},
    };
    return rows;
}

// Reduces the rows to the part the data exchange needs. The static vector is built on the first
// call and not changed afterwards, so the data() pointer taken by the page constructor stays valid
// for later sheets too.
const std::vector<GenField>& scdsPage1Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(scdsPage1Rows());
    return fields;
}

// Holds the condenser and reboiler targets and the four side products. A side product's values are
// spread over three blocks of the record: for k from 0 to 3, stage at 56 + 8k, specification at 60
// + 8k, mode at 416 + 4k and draw estimate at 432 + 4k. Side 3 (k = 2) thus uses 72, 76, 424 and
// 440.
const std::vector<gen::Row>& scdsPage2Rows()
{
    // The two main specifications carry EUI_NO_UNITS because the selected mode decides whether the
    // number is a ratio, a duty, a temperature or a flow, and no single unit kind would fit. The
    // component selectors serve particular modes: 40 and 52 the modes that name one component, 172
    // with 176 and 180 with 184 the two-component ratio of mode 9. The doubled ampersand in the
    // heading is the Windows way to show one, since a single one marks a shortcut letter.
    static const std::vector<gen::Row> rows = {
        {{32, kF, GenTransfer::Index, 10410, nullptr, 0, GenControl::Plain},
         "Select condenser mode:",
         false,
         "HEAT && MASS BALANCE SPECIFICATIONS"},
        {{36, kF, kText, 10411, "%14.6g", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{40, kF, GenTransfer::Index, 10412, nullptr, 0, GenControl::Components},
         "Comp I",
         false,
         "Mode=5-7,11,12"},
        {{172, kF, GenTransfer::Index, 10413, nullptr, 0, GenControl::Components},
         "Comp I",
         false,
         "Mode=9"},
        {{176, kF, GenTransfer::Index, 10414, nullptr, 0, GenControl::Components}, "Comp J"},
        {{44, kF, GenTransfer::Index, 10415, nullptr, 0, GenControl::Plain},
         "Select reboiler mode:"},
        {{48, kF, kText, 10416, "%14.6g", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{52, kF, GenTransfer::Index, 10417, nullptr, 0, GenControl::Components},
         "Comp I",
         false,
         "Mode=5-7,11,12"},
        {{180, kF, GenTransfer::Index, 10418, nullptr, 0, GenControl::Components},
         "Comp I",
         false,
         "Mode=9"},
        {{184, kF, GenTransfer::Index, 10419, nullptr, 0, GenControl::Components}, "Comp J"},
        {{56, kF, kText, 10420, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Side 1 stage",
         false,
         "Side products (optional):"},
        {{416, kF, kText, 10421, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Mode"},
        {{60, kF, kText, 10422, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{432, kF, kText, 10423, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Draw rate estimation"},
        {{64, kF, kText, 10424, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Side 2 stage"},
        {{420, kF, kText, 10425, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Mode"},
        {{68, kF, kText, 10426, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{436, kF, kText, 10427, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Draw rate estimation"},
        {{72, kF, kText, 10428, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Side 3 stage"},
        {{424, kF, kText, 10429, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Mode"},
        {{76, kF, kText, 10430, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{440, kF, kText, 10431, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Draw rate estimation"},
        {{80, kF, kText, 10432, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Side 4 stage"},
        {{428, kF, kText, 10433, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Mode"},
        {{84, kF, kText, 10434, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Specifi"
         "cation"},
        {{444, kF, kText, 10435, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Draw rate estimation"},
    };
    return rows;
}

// Takes its fields from the page 2 rows, in row order, so a target added to the table reaches both
// the screen and the record exchange without a second list to edit.
const std::vector<GenField>& scdsPage2Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(scdsPage2Rows());
    return fields;
}

// Mixes inputs with results: the rows from "Cond duty" on end with true, which sets them apart
// from the estimates and convergence settings above. Their nullptr headings keep them in the
// "Calculated results:" group opened by the first of them.
const std::vector<gen::Row>& scdsPage3Rows()
{
    // The tray specification takes the record's last 28 bytes, 448 to 475. On screen the variable
    // (464) comes before the phase (460), so these two offsets are deliberately out of sequence
    // here. The component at 468 is a typed number, unlike the component selectors of page 2.
    static const std::vector<gen::Row> rows = {
        {{96, kF, kText, 10440, "%12.4f", EUI_MOLE_RATE, kFloatEdit},
         "Dist. rate",
         false,
         "General estimates:"},
        {{100, kF, kText, 10441, "%12.4f", EUI_MOLE_RATE, kFloatEdit}, "Reflux rate"},
        {{104, kF, kText, 10442, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T top"},
        {{108, kF, kText, 10443, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T bottom"},
        {{112, kF, kText, 10444, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T 2"},
        {{116, kF, kText, 10445, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature}, "T N-1"},
        {{448, kF, GenTransfer::Index, 10446, nullptr, 0, GenControl::Plain},
         "Vary specifi"
         "cation",
         false,
         "Optional tray spec:"},
        {{452, kF, GenTransfer::Index, 10447, nullptr, 0, GenControl::Plain}, "Measured object"},
        {{456, kF, kText, 10448, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tray number"},
        {{464, kF, GenTransfer::Index, 10449, nullptr, 0, GenControl::Plain}, "Variable      "},
        {{460, kF, GenTransfer::Index, 10450, nullptr, 0, GenControl::Plain}, "Phase "},
        {{468, kF, kText, 10451, "%3.0f", EUI_NO_UNITS, kFloatEdit}, "Component"},
        {{472, kF, kText, 10452, "%13.5e", EUI_NO_UNITS, kFloatEdit}, "Specified value"},
        {{152, kF, kText, 10453, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Iterations",
         false,
         "Convergence parameters:"},
        {{156, kF, kText, 10454, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Initial flag"},
        {{136, kF, kText, 10455, "%12.4g", EUI_NO_UNITS, kFloatEdit}, "Tolerance"},
        {{204, kF, kText, 10456, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Damping factor"},
        {{160, kF, kText, 10457, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Vapor fraction",
         false,
         "Thermosyphon reboiler:"},
        {{212, kF, GenTransfer::Index, 10458, nullptr, 0, GenControl::Plain},
         "Tray Efficiency Profile"},
        {{144, kF, kText, 10459, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Cond duty",
         false,
         "Calculated results:",
         true},
        {{148, kF, kText, 10460, "%12.4g", EUI_HEAT_RATE, kFloatEdit},
         "Reblr duty",
         false,
         nullptr,
         true},
        {{220, kF, kText, 10461, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "Reflux ratio",
         false,
         nullptr,
         true},
        {{208, kF, kText, 10462, "%12.4g", EUI_MOLE_RATE, kFloatEdit},
         "Reflux mole",
         false,
         nullptr,
         true},
        {{224, kF, kText, 10463, "%12.4g", EUI_MASS_RATE, kFloatEdit},
         "Reflux mass",
         false,
         nullptr,
         true},
    };
    return rows;
}

// Result rows are converted to fields along with the inputs, so they take part in the same
// exchange table and need valid offsets as well.
const std::vector<GenField>& scdsPage3Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(scdsPage3Rows());
    return fields;
}

// Covers column costing. The section count is the one row with a range control, with limits 0 and
// 2; the rows after it describe the second section, so the record has room for no third one.
const std::vector<gen::Row>& scdsPage4Rows()
{
    // Unit kinds differ between rows that look alike: the column diameters use EUI_LENGTH, while
    // the wall thicknesses use EUI_DIAMETER. The cost of packing uses the inverse of a liquid
    // volume because it is a price per volume: it must scale opposite to the volume of packing, so
    // that price times volume gives the same money in either unit system.
    static const std::vector<gen::Row> rows = {
        {{300, kF, GenTransfer::Index, 10470, nullptr, 0, GenControl::Plain},
         "Cost estimation flag",
         false,
         "For cost estimations:"},
        {{232, kF, GenTransfer::Index, 10471, nullptr, 0, GenControl::Plain}, "Column type"},
        {{236, kF, GenTransfer::Index, 10472, nullptr, 0, GenControl::Plain}, "Tray type"},
        {{240, kF, GenTransfer::Index, 10473, nullptr, 0, GenControl::Plain}, "Column material"},
        {{244, kF, GenTransfer::Index, 10474, nullptr, 0, GenControl::Plain}, "Tray material"},
        {{280, kF, kText, 10475, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Actual no of trays"},
        {{248, kF, kText, 10476, "%12.4f", EUI_LENGTH, kFloatEdit}, "Column diameter"},
        {{252, kF, kText, 10477, "%12.4f", EUI_LENGTH, kFloatEdit}, "Tray space"},
        {{256, kF, kText, 10478, "%12.4f", EUI_LENGTH, kFloatEdit}, "Column length"},
        {{260, kF, kText, 10479, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Thickness (top)"},
        {{264, kF, kText, 10480, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Thickness (bot)"},
        {{268, kF, kText, 10481, "%12.4f", EUI_LIQ_DEN, kFloatEdit}, "Material density"},
        {{272, kF, kText, 10482, "%12.4f", EUI_INVERSE_LIQ_VOL, kFloatEdit},
         "Cost of packing",
         false,
         "For packed columns:"},
        {{276, kF, kText, 10483, "%12.4f", EUI_LIQ_VOL, kFloatEdit}, "Volume of packing"},
        {{288, kF, kText, 10484, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Install factor"},
        {{324, kF, kText, 10485, "%4.0f", EUI_NO_UNITS, GenControl::FRange, 0, 2},
         "No of sections",
         false,
         "For column having two diameters"},
        {{328, kF, kText, 10486, "%12.4f", EUI_LENGTH, kFloatEdit}, "Diameter 2nd sec."},
        {{332, kF, kText, 10487, "%12.4f", EUI_LENGTH, kFloatEdit}, "Length 2nd section"},
        {{336, kF, kText, 10488, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "No of stages, 2nd"},
        {{340, kF, kText, 10489, "%12.4f", EUI_LIQ_VOL, kFloatEdit}, "Volume of packing 2"},
    };
    return rows;
}

// The FRange limits of the section count belong to the field part of its row, inside the inner
// braces, and so travel with the field into this list.
const std::vector<GenField>& scdsPage4Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(scdsPage4Rows());
    return fields;
}

// The condenser occupies 344 to 360 and the reboiler 364 to 380 in the same order, so a reboiler
// input lies 20 bytes after its condenser counterpart: the areas, for example, are at 352 and 372.
const std::vector<gen::Row>& scdsPage5Rows()
{
    // Money is shown without decimals and with EUI_NO_UNITS, so no unit kind applies to it, while
    // the shell weight is a mass and has one. The results are listed with the totals first,
    // although the totals (400, 404) lie after the column figures (292 to 320) and the exchanger
    // figures (384 to 396) in the record.
    static const std::vector<gen::Row> rows = {
        {{344, kF, GenTransfer::Index, 10490, nullptr, 0, GenControl::Plain},
         "Cond exchanger type",
         false,
         "For condenser cost estimation"},
        {{348, kF, GenTransfer::Index, 10491, nullptr, 0, GenControl::Plain}, "Cond material "},
        {{352, kF, kText, 10492, "%12.4f", EUI_AREA, kFloatEdit}, "Condenser area"},
        {{356, kF, kText, 10493, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Cond P design"},
        {{360, kF, kText, 10494, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Cond inst. factr"},
        {{364, kF, GenTransfer::Index, 10495, nullptr, 0, GenControl::Plain},
         "Rebl exchanger type",
         false,
         "For reboiler cost estimation"},
        {{368, kF, GenTransfer::Index, 10496, nullptr, 0, GenControl::Plain}, "Rebl material "},
        {{372, kF, kText, 10497, "%12.4f", EUI_AREA, kFloatEdit}, "Reboiler area"},
        {{376, kF, kText, 10498, "%12.4f", EUI_PRESSURE, GenControl::Pressure}, "Rebl P design"},
        {{380, kF, kText, 10499, "%12.4f", EUI_NO_UNITS, kFloatEdit}, "Rebl inst. factr"},
        {{400, kF, kText, 10500, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total purchase    $",
         false,
         "Calculated results:",
         true},
        {{404, kF, kText, 10501, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Total installed   $",
         false,
         nullptr,
         true},
        {{304, kF, kText, 10502, "%12.0f", EUI_MASS, kFloatEdit},
         "Shell weight",
         false,
         nullptr,
         true},
        {{292, kF, kText, 10503, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Column purchase   $",
         false,
         nullptr,
         true},
        {{296, kF, kText, 10504, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Column installed  $",
         false,
         nullptr,
         true},
        {{308, kF, kText, 10505, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Cost of shell     $",
         false,
         nullptr,
         true},
        {{312, kF, kText, 10506, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Cost of trays     $",
         false,
         nullptr,
         true},
        {{316, kF, kText, 10507, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Platform && ladder $",
         false,
         nullptr,
         true},
        {{320, kF, kText, 10508, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Cost of packings  $",
         false,
         nullptr,
         true},
        {{384, kF, kText, 10509, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Cond purchase     $",
         false,
         nullptr,
         true},
        {{388, kF, kText, 10510, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Cond installed    $",
         false,
         nullptr,
         true},
        {{392, kF, kText, 10511, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Rebl purchase     $",
         false,
         nullptr,
         true},
        {{396, kF, kText, 10512, "%12.0f", EUI_NO_UNITS, kFloatEdit},
         "Rebl installed    $",
         false,
         nullptr,
         true},
    };
    return rows;
}

// Completes the five field lists; like the others it is built when first asked for, which is when
// a sheet creates its page or earlier.
const std::vector<GenField>& scdsPage5Fields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(scdsPage5Rows());
    return fields;
}

} // namespace

// Builds the five templates one after another, each in the same order: create the page, lay out
// its rows, then register it together with the texts of its selection lists. The result is that of
// the final binding; the template calls contribute nothing to it.
bool InstallGenSCDS()
{
    // The number 1038 is repeated in the SCDSPage1 constructor, and the two must agree for the
    // page to find its template. The same holds for 1041, 1044, 1047 and 1049.
    auto p1 = gen::page(1038, "Page 1", 300, 100);
    gen::layoutRows(p1, scdsPage1Rows(), 6, 15);
    // Lists are keyed by control id, and the Index transfer works with the position of the chosen
    // text, not with the number written in it. "2 Total with decant" is third and so stands for 2;
    // inserting a text ahead of it would change the meaning of records already stored.
    AddGenTemplate(
        p1, {{10380, {"0 Total", "1 Partial", "2 Total with decant", "3 Partial with decant"}},
             {11668,
              {"0 Regular VLE Model", "1 Packed Column Mass Transfer",
               "2 Tray Column Mass Transfer"}}});
    auto p2 = gen::page(1041, "Page 2", 300, 100);
    gen::layoutRows(p2, scdsPage2Rows(), 6, 15);
    // The condenser has sixteen modes, 0 to 15, and the reboiler thirteen, 0 to 12. Modes 5, 6, 7,
    // 11 and 12 in both lists concern one component and mode 9 concerns two, which is what the
    // "Mode=" headings in the rows refer to; renumbering a mode means changing those headings too.
    AddGenTemplate(
        p2,
        {{10410,
          {"0  No condenser", "1  Reflux ratio (R/D)", "2  Condenser duty, negative",
           "3  Distillate temperature", "4  Distillate mole flowrate",
           "5  Distillate rate of one component", "6  Distillate component mole fraction",
           "7  Distillate comp fraction recovery", "8  Distillate total fraction recovery",
           "9  Two components molar flow ratio", "10 Distillate mass flowrate",
           "11 Distillate component mass flowrate", "12 Distillate component mass fraction",
           "13 Distillate std liquid volume rate", "14 Reflux mole flowrate",
           "15 Reflux mass flowrate"}},
         {10415,
          {"0  No reboiler", "1  Vapor/Bottoms mole flow ratio (V/B)", "2  Reboiler duty, positive",
           "3  Bottom product temperature", "4  Bottom mole flowrate",
           "5  Bottom mole rate of one component", "6  Bottom component mole fraction",
           "7  Bottom comp fraction recovery", "8  Bottom total fraction recovery",
           "9  Two components molar flow ratio", "10 Bottom mass flowrate",
           "11 Bottom component mass flowrate", "12 Bottom component mass fraction"}}});
    auto p3 = gen::page(1044, "Page 3", 300, 100);
    gen::layoutRows(p3, scdsPage3Rows(), 6, 15);
    // The numbers in these texts again equal the positions, from 0 to 10 for the variable list.
    // The leading blanks of " 0 = None" to " 9 = ..." merely line the digits up with "10".
    AddGenTemplate(
        p3,
        {{10446,
          {"0. None", "1. Condenser", "2. Reboiler", "3. Side prod 1", "4. Side prod 2",
           "5. Side prod 3", "6. Side prod 4"}},
         {10447, {"0. Tray", "1. Distillate"}},
         {10449,
          {" 0 = None", " 1 = Temperature", " 2 = Total mole flowrate", " 3 = Total mass flowrate",
           " 4 = Total std L Vol flowrate", " 5 = Component molerate", " 6 = Component massrate",
           " 7 = Component stdL volrate", " 8 = Component mole fraction",
           " 9 = Component mass fraction", "10 = Component liq vol. fraction."}},
         {10450, {"0. Liquid", "1. Vapor"}},
         {10458, {"0  No efficiency profile", "1  Tray efficiency", "2  Comp/Tray efficiency"}}});
    auto p4 = gen::page(1047, "Page 4", 300, 100);
    gen::layoutRows(p4, scdsPage4Rows(), 6, 12);
    // These texts carry no numbers, so the order alone gives the stored value: "Valve tray" is 0
    // and "Sieve tray" is 3. The column and tray material lists are identical and should change
    // together.
    AddGenTemplate(
        p4, {{10470, {"Off", "On"}},
             {10471, {"Tray column", "Packed column"}},
             {10472, {"Valve tray", "Grid tray", "Bubble cap tray", "Sieve tray"}},
             {10473,
              {"Carbon steel", "Stainless steel 304", "Stainless steel 316", "Carpenter 20CB-3",
               "Nickel 200", "Monel 400", "Inconel 600", "Incoloy 825", "Titanium"}},
             {10474,
              {"Carbon steel", "Stainless steel 304", "Stainless steel 316", "Carpenter 20CB-3",
               "Nickel 200", "Monel 400", "Inconel 600", "Incoloy 825", "Titanium"}}});
    auto p5 = gen::page(1049, "Page 5", 300, 100);
    gen::layoutRows(p5, scdsPage5Rows(), 6, 13);
    // The exchanger materials are not in the order of the column materials on page 4: position 1
    // is stainless steel 316 here but 304 there, and position 3 is 347 here but Carpenter 20CB-3
    // there. Positions 4 to 8 agree. One list can therefore not replace the other without changing
    // what stored values mean.
    AddGenTemplate(
        p5, {{10490, {"Fixed head", "Kettle reboiler", "U_tube"}},
             {10491,
              {"Carbon steel", "Stainless steel 316", "Stainless steel 304", "Stainless steel 347",
               "Nickel 200", "Monel 400", "Inconel 600", "Incoloy 825", "Titanium", "Hastelloy"}},
             {10495, {"Fixed head", "Kettle reboiler", "U_tube"}},
             {10496,
              {"Carbon steel", "Stainless steel 316", "Stainless steel 304", "Stainless steel 347",
               "Nickel 200", "Monel 400", "Inconel 600", "Incoloy 825", "Titanium", "Hastelloy"}}});
    // Comes last, so the entry is bound after the templates it depends on have been registered.
    return BindGenDialog("DoSCDSDlg", DoSCDSDlg);
}

// Passes pointer and count from the same static vector, so the two match. A page stores no table
// of its own; a second sheet uses the same field list again.
SCDSPage1::SCDSPage1()
    : GenPage(1038, scdsPage1Fields().data(), scdsPage1Fields().size())
{}

SCDSPage2::SCDSPage2()
    : GenPage(1041, scdsPage2Fields().data(), scdsPage2Fields().size())
{}

SCDSPage3::SCDSPage3()
    : GenPage(1044, scdsPage3Fields().data(), scdsPage3Fields().size())
{}

SCDSPage4::SCDSPage4()
    : GenPage(1047, scdsPage4Fields().data(), scdsPage4Fields().size())
{}

SCDSPage5::SCDSPage5()
    : GenPage(1049, scdsPage5Fields().data(), scdsPage5Fields().size())
{}

// The base and the five member pages are constructed before this body runs, so the loop works on
// finished pages.
SCDSSheet::SCDSSheet(int unitId, unsigned accessMode)
    : UnitOpSheet("RIGOROUS SIMULTANEOUS-CORRECTION DISTILLATION (SCDS)",
                  unsigned(unitId),
                  std::string(),
                  accessMode)
{
    // pages() returns a fresh vector of pointers to the members; its order, page 1 to page 5, is
    // the order in which the pages are added. The sheet keeps ownership, so nothing here is to be
    // deleted.
    for (GenPage* p : pages()) {
        // The mode is set ahead of AddPage so that a page already carries it when the sheet
        // receives it. The base class gets the same mode separately through its constructor.
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

// The member pages are destroyed in reverse order, page 5 first, and the UnitOpSheet base after
// them.
SCDSSheet::~SCDSSheet() = default;

} // namespace vq4

// Defined outside vq4 to match the extern "C" declaration in the header, which gives it an
// unmangled name. The record arrives as a bare pointer without a length, so the caller must
// provide the full 476 bytes that the field offsets span.
int DoSCDSDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::SCDSSheet>(record, unitId, accessMode);
}

int DoSCDSTest()
{
    // Runs the same entry that is bound for normal use, with the record size supplied separately
    // because the entry's signature has no place for it. The constant is reachable as vq4::
    // although it sits in an unnamed namespace, whose names are visible in the enclosing one.
    return vq4::RunGenTest(DoSCDSDlg, vq4::ScdsRecordSize);
}
