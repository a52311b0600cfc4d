// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PIPE dialog: its templates, the record's fields and the entries.
#include "previous/dlggen4/gui/PIPE.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Edits the sizing and rating record of a pipe in a sheet of six pages: the method and geometry,
// user-supplied properties, two pages of calculated results and two pages of valve and fitting
// counts. Each page has its own row table, listed in screen order, and every row carries its own
// offset into one shared record. The tables feed both the templates registered by InstallGenPIPE
// and the field lists given to the page constructors. PIPESheet then passes the access mode to its
// pages and adds them.
constexpr unsigned PipeRecordSize = 416;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kIndexPlus1;
using gen::kText;

// Page 1 holds the choices that decide which other inputs count. The diameter at 4 and the
// pressure drop per 100 ft at 32 are alternatives that depend on the sizing option, and the
// schedule at 8 changes how the diameter is read: nominal with a schedule, inside diameter without
// one. Nothing in the table enforces these links; the headings and trailing notes tell the user.
const std::vector<gen::Row>& pipeRows1()
{
    // The method is stored as index plus one and the sizing option as the plain index, both as
    // floats: the fourth method is 4.0, while the fourth sizing option is 3.0. Roughness uses
    // %12.4g because it can be very small: 0.00012 shows in full, where %12.4f would show 0.0001.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kIndexPlus1, 8700, nullptr, 0, GenControl::Plain}, "Method "},
        {{28, kF, kIndex, 8701, nullptr, 0, GenControl::Plain}, "Sizing option"},
        {{84, kF, kIndex, 8702, nullptr, 0, GenControl::Plain},
         "Thermal Mode",
         false,
         nullptr,
         false,
         nullptr,
         "0 Adiabatic|1 Isothermal"},
        {{4, kF, kText, 8704, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "Pipe diameter",
         false,
         "Enter only ONE of the following:",
         false,
         " If Size opt.= 0 && 4"},
        {{32, kF, kText, 8705, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Dp/100ft",
         false,
         "OR",
         false,
         " If Size opt.=2  "},
        {{8, kF, kText, 8706, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Pipe Schedule",
         false,
         "Enter nominal diameter if schedule given. Otherwise, enter I.D."},
        {{12, kF, kText, 8707, "%12.4f", EUI_LENGTH, kFloatEdit}, "Pipe Length"},
        {{16, kF, kText, 8708, "%12.4g", EUI_LENGTH, kFloatEdit}, "Roughness factor"},
        {{20, kF, kText, 8709, "%12.4f", EUI_LENGTH, kFloatEdit}, "Elevation Change"},
        {{128, kF, kText, 8710, "%12.4f", EUI_DIAMETER, kFloatEdit},
         "Pipe dia. 2",
         false,
         "For case studies (rating only):"},
        {{132, kF, kText, 8711, "%12.4f", EUI_DIAMETER, kFloatEdit}, "Pipe dia. 3"},
        {{168, kF, kText, 8712, "%12.4f", EUI_HEAT_TRANSFER_COEFF, kFloatEdit},
         "U",
         false,
         "Optional heat transfer:"},
        {{172, kF, kText, 8713, "%12.4f", EUI_TEMPERATURE, GenControl::Temperature},
         "Ambient temp"},
    };
    return rows;
}

// The field list is derived from the row table, so an offset or id changed there reaches the
// template and the transfer together. The other five pages follow the same pattern.
const std::vector<GenField>& pipeFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pipeRows1());
    return fields;
}

// Page 2 lets the user supply stream properties. The flag at 92 comes first because the water flow
// at 124 is marked as applying when it is 1.
const std::vector<gen::Row>& pipeRows2()
{
    // Gas and liquid densities use separate unit quantities, so they must not be swapped when a
    // row is copied. The C factor comes from offset 24, far from its neighbours on screen; it
    // belongs to method 4, the Hazen-Williams choice on page 1.
    static const std::vector<gen::Row> rows = {
        {{92, kF, kText, 8720, "%4.0f", EUI_NO_UNITS, GenControl::Fraction},
         "Stream prop. flag",
         false,
         "User-supplied Properties:"},
        {{96, kF, kText, 8721, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Gas Flow"},
        {{100, kF, kText, 8722, "%12.4f", EUI_MASS_RATE, kFloatEdit}, "Liquid Flow"},
        {{104, kF, kText, 8723, "%12.4f", EUI_VAP_DEN, kFloatEdit}, "Gas Density"},
        {{108, kF, kText, 8724, "%12.4f", EUI_LIQ_DEN, kFloatEdit}, "Liquid Density"},
        {{112, kF, kText, 8725, "%12.4f", EUI_VISCOSITY, kFloatEdit}, "Gas Viscosity"},
        {{116, kF, kText, 8726, "%12.4f", EUI_VISCOSITY, kFloatEdit}, "Liq Viscosity"},
        {{120, kF, kText, 8727, "%12.4f", EUI_SURFACE_TENSION, kFloatEdit}, "Surface Tension"},
        {{24, kF, kText, 8728, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "C factor",
         false,
         "Required for Hazen-Williams (method=4)"},
        {{124, kF, kText, 8729, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "GPM of water",
         false,
         nullptr,
         false,
         "If prop flag=1"},
    };
    return rows;
}

const std::vector<GenField>& pipeFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pipeRows2());
    return fields;
}

// Page 3 shows the results for the main pipe size. Every row sets the second flag of gen::Row,
// which the input rows on page 1 leave false, so a new result row needs it too.
const std::vector<gen::Row>& pipeRows3()
{
    // Rows are not in record order, so take an offset from its own row and not from the one above:
    // the liquid friction factor at 52 is listed before the vapor one at 48, although the Reynolds
    // numbers run vapor 40, liquid 44. The drop per 100 ft names psi in its label and has no unit
    // quantity, unlike the other pressure drops. The acceleration drop at 412 is the last value in
    // the record, and its 4 bytes bring the size to 416. With %12.4g a Reynolds number of 123456
    // shows as 1.235e+05.
    static const std::vector<gen::Row> rows = {
        {{36, kF, kText, 8730, "%12.4g", EUI_DELTA_P, kFloatEdit},
         "Pressure drop",
         false,
         "CALCULATED RESULTS:",
         true},
        {{80, kF, kText, 8731, "%12.4f", EUI_PRESSURE, GenControl::Pressure},
         "Output press.",
         false,
         nullptr,
         true},
        {{88, kF, kText, 8732, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "DP/100ft, psi",
         false,
         nullptr,
         true},
        {{76, kF, kText, 8733, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Flow region",
         false,
         nullptr,
         true},
        {{68, kF, kText, 8734, "%12.4g", EUI_DELTA_P, kFloatEdit},
         "DP friction",
         false,
         nullptr,
         true},
        {{72, kF, kText, 8735, "%12.4g", EUI_DELTA_P, kFloatEdit},
         "DP elevation",
         false,
         nullptr,
         true},
        {{412, kF, kText, 8736, "%12.4g", EUI_DELTA_P, kFloatEdit},
         "DP acceleration",
         false,
         nullptr,
         true},
        {{40, kF, kText, 8737, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "Reynolds # vap",
         false,
         nullptr,
         true},
        {{44, kF, kText, 8738, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "Reynolds # liq",
         false,
         nullptr,
         true},
        {{52, kF, kText, 8739, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Fric factr liq",
         false,
         nullptr,
         true},
        {{48, kF, kText, 8740, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Fric factr vap",
         false,
         nullptr,
         true},
        {{56, kF, kText, 8741, "%12.4f", EUI_VAP_DEN, kFloatEdit},
         "Avg density",
         false,
         nullptr,
         true},
        {{60, kF, kText, 8742, "%12.4f", EUI_VELOCITY, kFloatEdit},
         "Velocity/sec",
         false,
         nullptr,
         true},
        {{64, kF, kText, 8743, "%12.4f", EUI_VELOCITY, kFloatEdit},
         "Min. velocity",
         false,
         nullptr,
         true},
        {{176, kF, kText, 8744, "%12.4f", EUI_LENGTH, kFloatEdit},
         "EL. fittings",
         false,
         nullptr,
         true},
        {{180, kF, kText, 8745, "%12.4f", EUI_LENGTH, kFloatEdit},
         "Total ELength",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& pipeFields3()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pipeRows3());
    return fields;
}

// Page 4 repeats the main results for the two case-study diameters entered on page 1 at offsets
// 128 and 132.
const std::vector<gen::Row>& pipeRows4()
{
    // Each size has a block of four floats in the order drop per 100 ft, velocity, total drop and
    // flow region. The blocks start at 136 and 152, so a value for the third size is 16 bytes
    // after its twin: the total drops are at 144 and 160. On screen the total drop comes first.
    static const std::vector<gen::Row> rows = {
        {{144, kF, kText, 8750, "%12.4g", EUI_DELTA_P, kFloatEdit},
         "P2 drop",
         false,
         "CALCULATED RESULTS:  2nd pipe size:",
         true},
        {{136, kF, kText, 8751, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "DP2/100ft,psi",
         false,
         nullptr,
         true},
        {{140, kF, kText, 8752, "%12.4f", EUI_VELOCITY, kFloatEdit},
         "Velocity 2",
         false,
         nullptr,
         true},
        {{148, kF, kText, 8753, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Flow region 2",
         false,
         nullptr,
         true},
        {{160, kF, kText, 8754, "%12.4g", EUI_DELTA_P, kFloatEdit},
         "P3 drop",
         false,
         "3rd pipe size:",
         true},
        {{152, kF, kText, 8755, "%12.4g", EUI_NO_UNITS, kFloatEdit},
         "DP3/100ft,psi",
         false,
         nullptr,
         true},
        {{156, kF, kText, 8756, "%12.4f", EUI_VELOCITY, kFloatEdit},
         "Velocity 3",
         false,
         nullptr,
         true},
        {{164, kF, kText, 8757, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "Flow region 3",
         false,
         nullptr,
         true},
    };
    return rows;
}

const std::vector<GenField>& pipeFields4()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pipeRows4());
    return fields;
}

// Page 5 takes the number of each valve and flanged fitting in the line.
const std::vector<gen::Row>& pipeRows5()
{
    // Counts are stored as floats and shown without decimals. Ids and offsets run in step, the
    // offset being 196 + 4 * (id - 8760): id 8786, the standard 90 degree elbow, gives 196 + 104 =
    // 300. A row inserted in the middle would break this run and shift counts in existing records.
    static const std::vector<gen::Row> rows = {
        {{196, kF, kText, 8760, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Gate valve"},
        {{200, kF, kText, 8761, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Globe seat flat,bevel,plug"},
        {{204, kF, kText, 8762, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Globe wing/pin guided disc"},
        {{208, kF, kText, 8763, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Angle, no obstruction"},
        {{212, kF, kText, 8764, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Angle wing/pin guided disc"},
        {{216, kF, kText, 8765, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Y-pattern globe 60 deg"},
        {{220, kF, kText, 8766, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Y-pattern globe 45 deg"},
        {{224, kF, kText, 8767, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Ball valve"},
        {{228, kF, kText, 8768, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Butterfly 2-8 inches"},
        {{232, kF, kText, 8769, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Butterfly 10-14 inches"},
        {{236, kF, kText, 8770, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Butterfly 14-24 inches"},
        {{240, kF, kText, 8771, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Plug, straight-way"},
        {{244, kF, kText, 8772, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Plug, 3-way (straight run)"},
        {{248, kF, kText, 8773, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Plug, 3-way through branch"},
        {{252, kF, kText, 8774, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Foot valve, poppet disk"},
        {{256, kF, kText, 8775, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Foot valve, hinged disk"},
        {{260, kF, kText, 8776, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Swing check, clearway"},
        {{264, kF, kText, 8777, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Swing check, tilting seat"},
        {{268, kF, kText, 8778, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tilt disk 5 deg  2 - 8 in"},
        {{272, kF, kText, 8779, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tilt disk 5 deg 10 -14 in"},
        {{276, kF, kText, 8780, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tilt disk 5 deg 16 -48 in"},
        {{280, kF, kText, 8781, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tilt disk 15 deg  2- 8 in"},
        {{284, kF, kText, 8782, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tilt disk 15 deg 10-14 in"},
        {{288, kF, kText, 8783, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tilt disk 15 deg 16-48 in"},
        {{292, kF, kText, 8784, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Lift or stop check, globe"},
        {{296, kF, kText, 8785, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Lift or stop check, angle"},
        {{300, kF, kText, 8786, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Standard elbow 90 deg.",
         false,
         "Flanged fittings"},
        {{304, kF, kText, 8787, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Standard elbow 45 deg."},
        {{308, kF, kText, 8788, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Standard elbow 90 long R"},
        {{312, kF, kText, 8789, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Return bend 180 deg close"},
        {{316, kF, kText, 8790, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Standard T, flow-thr run"},
        {{320, kF, kText, 8791, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Standard T, flow-thr brnch"},
        {{324, kF, kText, 8792, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "45 deg   T, flow-thr run"},
        {{328, kF, kText, 8793, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "45 deg   T, flow-thr brnch"},
        {{332, kF, kText, 8794, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Elbow 90 deg, R/D = 1.0"},
        {{336, kF, kText, 8795, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Elbow 90 deg, R/D = 1.5"},
        {{340, kF, kText, 8796, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Elbow 90 deg, R/D = 2.0"},
    };
    return rows;
}

const std::vector<GenField>& pipeFields5()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pipeRows5());
    return fields;
}

// Page 6 continues the count array with welded and miscellaneous fittings, then asks for one
// diameter ratio.
const std::vector<gen::Row>& pipeRows6()
{
    // The counts go on from 344, right after the last one of page 5 at 340, and end at 408. The
    // ratio at 192 sits just before the whole array and is no count, hence its four decimals:
    // going from 4 to 6 inches is entered as 4 / 6 = 0.6667. It is a single value shared by the
    // reducer, the sudden contraction and the sudden expansion.
    static const std::vector<gen::Row> rows = {
        {{344, kF, kText, 8800, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Elbow 45 deg, R/D = 1.0",
         false,
         "Enter # of welded fittings"},
        {{348, kF, kText, 8801, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Elbow 45 deg, R/D = 1.5"},
        {{352, kF, kText, 8802, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Elbow 45 deg, R/D = 2.0"},
        {{356, kF, kText, 8803, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Return bend 180, R/D = 1.0"},
        {{360, kF, kText, 8804, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Return bend 180, R/D = 1.5"},
        {{364, kF, kText, 8805, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Return bend 180, R/D = 2.0"},
        {{368, kF, kText, 8806, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tee 100% flow-thr run"},
        {{372, kF, kText, 8807, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tee 100% flow-out branch"},
        {{376, kF, kText, 8808, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Tee 100% flow-in branch"},
        {{380, kF, kText, 8809, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Reducer",
         false,
         "Miscellaneous:"},
        {{384, kF, kText, 8810, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Entrance, inward project."},
        {{388, kF, kText, 8811, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Entrance, sharp edged"},
        {{392, kF, kText, 8812, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Entrance, slightly round."},
        {{396, kF, kText, 8813, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Entrance, well rounded"},
        {{400, kF, kText, 8814, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Exit from pipe"},
        {{404, kF, kText, 8815, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Sudden contraction"},
        {{408, kF, kText, 8816, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Sudden expansion"},
        {{192, kF, kText, 8817, "%12.4f", EUI_NO_UNITS, kFloatEdit},
         "small dia. / large dia.",
         false,
         "For sudden contraction/expansion or reducer, enter the ratio of"},
    };
    return rows;
}

const std::vector<GenField>& pipeFields6()
{
    static const std::vector<GenField> fields = gen::fieldsOf(pipeRows6());
    return fields;
}

} // namespace

// Registers the six page templates and then binds the entry point to its name; the result is that
// of the binding alone.
bool InstallGenPIPE()
{
    {
        // The page numbers are not consecutive: 870, 872, 873, 875, 876 and 880. Each must equal
        // the number in the matching page constructor, which is the link between a template and
        // its fields.
        auto t = gen::page(870, "Page 1", 300, 100);
        gen::layoutRows(t, pipeRows1(), 6, 20);
        // Ids 8700 and 8701 tie the texts to the first two rows of the page. The printed numbers
        // equal the stored values, from 1 for the method and from 0 for the sizing option, so
        // reordering a list would change what saved records mean. The thermal mode needs no entry
        // because its choices are in its row.
        AddGenTemplate(
            t, {
                   {8700,
                    {"1  Isothermal gas flow-long pipe", "2  Single Phase flow",
                     "3  Two Phase-Baker's method", "4  Water:Hazen-Williams (see pg2)",
                     "5  Steam:Fritzsche formula", "6  Beggs and Brill two phase flow"}},
                   {8701,
                    {"0  Rating (default)", "1  Design, Single phase flow",
                     "2  Design, Single phase with DP/100 ft.",
                     "3  Design, Two phase vertical flow", "4  Given size and Pout, backcalc. Pin",
                     "5  Given size, Pin and Pout, calc flowrate"}},
               });
    }
    {
        auto t = gen::page(872, "Page 2", 300, 100);
        gen::layoutRows(t, pipeRows2(), 6, 12);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(873, "Page 3", 300, 100);
        gen::layoutRows(t, pipeRows3(), 6, 17);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(875, "Page 4", 300, 100);
        gen::layoutRows(t, pipeRows4(), 6, 10);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(876, "Number of Valves / Fittings", 300, 100);
        gen::layoutRows(t, pipeRows5(), 6, 19);
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(880, "Page 6", 300, 100);
        gen::layoutRows(t, pipeRows6(), 6, 11);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoPIPEDlg", DoPIPEDlg);
}

// The page gets a raw pointer and a count. The list behind them is a constant static, so it
// outlives the page and never moves.
PIPEPage1::PIPEPage1()
    : GenPage(870, pipeFields1().data(), pipeFields1().size())
{}

PIPEPage2::PIPEPage2()
    : GenPage(872, pipeFields2().data(), pipeFields2().size())
{}

PIPEPage3::PIPEPage3()
    : GenPage(873, pipeFields3().data(), pipeFields3().size())
{}

PIPEPage4::PIPEPage4()
    : GenPage(875, pipeFields4().data(), pipeFields4().size())
{}

PIPEPage5::PIPEPage5()
    : GenPage(876, pipeFields5().data(), pipeFields5().size())
{}

PIPEPage6::PIPEPage6()
    : GenPage(880, pipeFields6().data(), pipeFields6().size())
{}

PIPESheet::PIPESheet(int unitId, unsigned accessMode)
    : UnitOpSheet("Pipe Sizing and Rating (PIPE)", unsigned(unitId), std::string(), accessMode)
{
    // The access mode is set on each page before the page joins the sheet, so no page is added
    // with a default mode. Pages are added in the order in which pages() returns them.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

PIPESheet::~PIPESheet() = default;

} // namespace vq4

// The record comes without a size, so the caller must supply the full 416 bytes; the field on page
// 3 at offset 412 reaches the very end.
int DoPIPEDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::PIPESheet>(record, unitId, accessMode);
}

// Hands the entry point itself to the shared test runner together with the record size, which the
// entry point's own arguments do not carry. The size must grow if a field is added past offset
// 412.
int DoPIPETest()
{
    return vq4::RunGenTest(DoPIPEDlg, vq4::PipeRecordSize);
}
