// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The relief device sheet: its three page templates, the record's fields and the entries.
#include "previous/dlggen4/gui/RVAL.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {
namespace {

// Spreads one large record over three pages: two of floating-point numbers and choices, and one of
// fixed-width texts. Small helpers build the repeated kinds of row, and each page's table yields
// both its layout and its field list. The installer registers templates 1025, 1028 and 1031 before
// binding the entry, and each page class names one of them. The sheet owns the pages as members,
// gives them the access mode and adds them in order. Every page addresses its fields by offset
// from the start of the whole record, not from a part of its own.
constexpr unsigned RvalRecordSize = 620;

using gen::kF;
using gen::kFloatEdit;
using gen::kIndex;
using gen::kText;
// Used for the set and back pressures in place of kFloatEdit; the percentage of overpressure is a
// plain number and keeps the ordinary edit.
constexpr GenControl kRvalP = GenControl::Pressure;

// Note that heading comes before required here, while gen::Row takes them the other way round. A
// required row without a heading has to pass nullptr explicitly, as the cylinder length does.
gen::Row rvalQuantity(unsigned at,
                      int id,
                      const char* label,
                      int quantity = EUI_NO_UNITS,
                      const char* heading = nullptr,
                      bool required = false)
{
    return {{at, kF, kText, id, "%13.5g", quantity, kFloatEdit}, label, required, heading};
}

// Choices are stored as kF, so they fill a 4-byte slot like the quantities around them.
gen::Row rvalChoice(unsigned at, int id, const char* label, const char* heading = nullptr)
{
    return {{at, kF, kIndex, id}, label, false, heading};
}

// Recognises two widths only: 30 gives a limit of 84, and any other value gives 264. A new width
// needs its own case here.
gen::Row rvalText(unsigned at, int id, const char* label, unsigned chars)
{
    GenField f {at, GenStore::Chars, GenTransfer::String, id};
    f.chars = chars;
    // The edits take more than the field stores: 84 characters for 30 bytes, 264 for 70.
    f.high = chars == 30 ? 84 : 264;
    return {f, label};
}

const std::vector<gen::Row>& rvalPage1Rows()
{
    // Offsets jump where the screen order differs from the record: "Above ground" is at 96 between
    // 24 and 28, and "Device type" at 164 between 40 and 44. Move rows freely, but keep their
    // offsets.
    static const std::vector<gen::Row> rows = {
        {{0, kF, kText, 10250, "%4.0f", EUI_NO_UNITS, kFloatEdit},
         "Stream no.",
         true,
         "Fluid composition from stream no."},
        rvalChoice(4, 10251, "Mode"),
        rvalQuantity(8, 10252, "Diameter", EUI_LENGTH, "Vessel Size", true),
        rvalQuantity(12, 10253, "Cylinder length", EUI_LENGTH, nullptr, true),
        rvalChoice(16, 10254, "Vessel type:"),
        {{20, kF, kIndex, 10255}, "Head type:"},
        {{24, kF, kText, 10256, "%8.4f", EUI_NO_UNITS, kFloatEdit}, "Depth ratio"},
        rvalQuantity(96, 10257, "Above ground", EUI_LENGTH),
        rvalQuantity(28, 10258, "Liquid level", EUI_LENGTH, "Enter liq level or vap vol fraction:"),
        rvalQuantity(32, 10259, "Vapor vol frac."),
        rvalChoice(36, 10260, "Vessel model"),
        rvalQuantity(40, 10261, "C0"),
        rvalChoice(164, 10262, "Device type"),
        rvalQuantity(44, 10263, "Nozzle Area", EUI_AREA),
        rvalQuantity(48, 10264, "Discharge coeff"),
        rvalChoice(52, 10265, "Vent Flow Model"),
        {{56, kF, kText, 10266, "%13.5g", EUI_PRESSURE, kRvalP},
         "Set pressure",
         false,
         "Pressure Data"},
        {{64, kF, kText, 10267, "%13.5g", EUI_PRESSURE, kRvalP}, "Back pressure"},
        rvalQuantity(60, 10268, "% Overpressure"),
        rvalChoice(68, 10269, "Heat Model"),
        rvalQuantity(72, 10270, "Vent flow rate", EUI_MASS_RATE, "For heat model 5:"),
        rvalQuantity(76, 10271, "Heat rate", EUI_HEAT_RATE, "For heat model 4:"),
    };
    return rows;
}

const std::vector<gen::Row>& rvalPage2Rows()
{
    // Together with page 1 these rows leave bytes 80 to 95, 192 to 195 and 204 to 239 without a
    // control, so offsets cannot be derived by counting rows.
    static const std::vector<gen::Row> rows = {
        rvalQuantity(100, 10280, "F factor"),
        rvalChoice(104, 10281, "Fire facilities"),
        rvalQuantity(108, 10282, "(dT/dt)s  K/s", EUI_NO_UNITS,
                     "For sizing two-phase runaway reaction"),
        rvalQuantity(112, 10283, "(dT/dt)m  K/s"),
        rvalQuantity(116, 10284, "L/D pipe"),
        rvalChoice(200, 10285, "Valve type"),
        rvalQuantity(120, 10286, "Kb", EUI_NO_UNITS, "For sizing vapor relief only:"),
        rvalQuantity(124, 10287, "Kp", EUI_NO_UNITS, "For sizing liquid relief only:"),
        rvalQuantity(128, 10288, "Kw"),
        rvalQuantity(132, 10289, "Kv"),
        rvalChoice(136, 10290, "Capacity certification"),
        rvalChoice(168, 10291, "Valve selection option"),
        rvalChoice(172, 10292, "Top head type:", "For vertical vessel top head type"),
        rvalQuantity(176, 10293, "Head depth ratio"),
        rvalQuantity(144, 10294, "Inlet pipe diameter", EUI_LENGTH, "For inlet/outlet pipes:"),
        rvalQuantity(148, 10295, "Inlet pipe length", EUI_LENGTH),
        rvalQuantity(140, 10296, "Inlet fric factor"),
        rvalQuantity(180, 10297, "Inlet roughness", EUI_LENGTH),
        rvalQuantity(152, 10298, "Outlet pipe diameter", EUI_LENGTH),
        rvalQuantity(156, 10299, "Outlet pipe length", EUI_LENGTH),
        rvalQuantity(188, 10300, "Outlet fric factor"),
        rvalQuantity(184, 10301, "Outlet roughness", EUI_LENGTH),
        rvalQuantity(160, 10302, "% Max P drop outlet"),
        {{196, kF, kText, 10303, "%4.0f", EUI_NO_UNITS, kFloatEdit}, "Outlet stream ID"},
    };
    return rows;
}

const std::vector<gen::Row>& rvalPage3Rows()
{
    // Eight texts of 30 bytes run from 240 to 480, then two of 70 bytes end at 620, exactly the
    // record size. The last row has an empty label because it continues the remarks.
    static const std::vector<gen::Row> rows = {
        rvalText(240, 10310, "Project #:          ", 30),
        rvalText(270, 10311, "Project Name:       ", 30),
        rvalText(300, 10312, "Relief Device Tag #:", 30),
        rvalText(330, 10313, "Relief Scenario:    ", 30),
        rvalText(360, 10314, "Page:               ", 30),
        rvalText(390, 10315, "By:                 ", 30),
        rvalText(420, 10316, "Date:               ", 30),
        rvalText(450, 10317, "Rev:                ", 30),
        rvalText(480, 10318, "Remarks:", 70),
        rvalText(550, 10319, "", 70),
    };
    return rows;
}

// Pages are numbered from 1, so page 3 reads fields[2]; any argument outside 1 to 3 would index
// past the array.
const std::vector<GenField>& rvalFields(int page)
{
    // The first call builds the lists of all three pages, whichever page asks, and they then stay
    // at fixed addresses for the page objects.
    static const std::vector<GenField> fields[3] = {gen::fieldsOf(rvalPage1Rows()),
                                                    gen::fieldsOf(rvalPage2Rows()),
                                                    gen::fieldsOf(rvalPage3Rows())};
    return fields[page - 1];
}

} // namespace

bool InstallGenRVAL()
{
    auto p1 = gen::page(1025, "Page 1", 351, 234);
    gen::layoutRows(p1, rvalPage1Rows(), 6, 15);
    // The digits in the heat model texts match their positions, and two headings on the page rely
    // on them: "For heat model 4:" stands over the heat rate and "For heat model 5:" over the vent
    // flow rate. Reordering this list would make those headings wrong.
    AddGenTemplate(
        p1,
        {{10251,
          {"Design: Atmospheric storage tanks", "Design: Pressure vessel",
           "Rating: Atmospheric storage tanks", "Rating: Pressure vessel"}},
         {10254, {"Vertical vessel", "Horizontal vessel"}},
         {10255, {"Ellipsoidal", "Hemispherical", "Bumped (F&D)", "Flat", "Conical"}},
         {10260, {"Bubbly", "Churn-turbulent", "Homogeneous Vessel"}},
         {10262, {"Relief valve", "Rupture disc", "Relief valve/rupture disc in series"}},
         {10265, {"HEM", "ERM", "Henry-Fauske HNE", "Non-Flashing Liquid", "Single phase vapor"}},
         {10269,
          {"0 API-520/521", "1 API-2000", "2 OSHA 1910.106", "3 NFPA-30", "4 Specify heat rate",
           "5 Specify vent flow rate", "6 Tempered runaway reaction"}}});
    auto p2 = gen::page(1028, "Page 2", 351, 234);
    gen::layoutRows(p2, rvalPage2Rows(), 6, 15);
    // The top head list starts with "Same as bottom head type", which shifts the shapes by one
    // against the head list of page 1: "Flat" is index 3 there but 4 here. The two indexes must
    // not be compared directly.
    AddGenTemplate(
        p2, {{10281, {"Adequate facilities does not exist", "Adequate facilities exist"}},
             {10285, {"Conventional valve", "Balanced-Bellows valve"}},
             {10290, {"Capacity certification not required", "Capacity certification is required"}},
             {10291, {"Select actual size from API table", "Use calculated size only."}},
             {10292,
              {"Same as bottom head type", "Ellipsoidal", "Hemispherical", "Bumped (F&D)", "Flat",
               "Conical"}}});
    auto p3 = gen::page(1031, "Page 3", 351, 234);
    gen::layoutRows(p3, rvalPage3Rows(), 20, 10);
    // This caption belongs to no record field, so it is pushed by hand rather than through a row,
    // and before the template is registered.
    p3.controls.push_back(gen::label(6, 6, 200, "Printout template"));
    AddGenTemplate(p3);
    return BindGenDialog("DoRVALDlg", DoRVALDlg);
}

RVALPage1::RVALPage1()
    : GenPage(1025, rvalFields(1).data(), rvalFields(1).size())
{}

RVALPage2::RVALPage2()
    : GenPage(1028, rvalFields(2).data(), rvalFields(2).size())
{}

RVALPage3::RVALPage3()
    : GenPage(1031, rvalFields(3).data(), rvalFields(3).size())
{}

RVALSheet::RVALSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" DIERS for Relief Device Sizing ", unsigned(unitId), std::string(), accessMode)
{
    // The page constructors take no access mode, unlike the single dialogs, so it is set here
    // before a page joins the sheet. The members are already constructed when this body runs, and
    // the order of pages() is the order in which they are added.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

// The page members are destroyed before the UnitOpSheet base, so the base destructor must not
// reach into them.
RVALSheet::~RVALSheet() = default;

} // namespace vq4

int DoRVALDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::RVALSheet>(record, unitId, accessMode);
}

int DoRVALTest()
{
    return vq4::RunGenTest(DoRVALDlg, vq4::RvalRecordSize);
}
