// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TCOST sheet: its four templates, the record's fields and the entries.
#include "previous/dlggen4/gui/TCOST.h"

#include "previous/dlggen4/gui/GenInstalls.h"
#include "previous/unitkit4/EUConvert4.h"

#include <memory>

namespace vq4 {
namespace {

// Presents a 404-byte record of floats on a four-page sheet: column inputs, exchanger and
// pumparound inputs, side strippers, and calculated costs. Pages 1, 2 and 4 come from row tables
// that feed both the template layout and the field list, while page 3 is a bare grid placed by
// hand from its fields. InstallGenTCOST registers the templates and binds the entry. TCOSTSheet
// then adds its page objects, each of which finds its template by number (1110, 1112, 1114, 1116)
// and refers to a function-local static field table.
constexpr unsigned TcostRecordSize = 404;

// The required flag and the heading belong to the row, not to the field inside it, so they reach
// the template layout but are absent from the field list that the page gets from gen::fieldsOf.
gen::Row tcostEdit(unsigned offset,
                   int id,
                   int quantity,
                   const char* label,
                   const char* format = "%12.4f",
                   bool required = false,
                   const char* heading = nullptr)
{
    return {{offset, GenStore::Float, GenTransfer::Text, id, format, quantity, GenControl::Float},
            label,
            required,
            heading};
}

// The choice is stored as a float although it is a list position. The entries themselves are
// supplied separately, under the same control id, when the template is added.
gen::Row tcostList(unsigned offset, int id, const char* label, const char* heading = nullptr)
{
    return {{offset, GenStore::Float, GenTransfer::Index, id}, label, false, heading};
}

// Builds an ordinary edit row with no decimals, then marks it read-only. The label comes in as a
// std::string because some labels are put together at run time, whereas a row holds a plain
// character pointer.
gen::Row tcostResult(unsigned offset,
                     int id,
                     const std::string& label,
                     int quantity = 0,
                     const char* heading = nullptr)
{
    // The label outlives the row: the templates are made once.
    static std::vector<std::unique_ptr<std::string>> labels;
    // Each string sits in its own heap object, so its characters stay put when the vector grows.
    // Storing the strings directly in the vector could move short ones and leave earlier rows
    // pointing at dead memory. Each call adds an entry; the static table in tcostRows4 limits that
    // to one pass.
    labels.push_back(std::make_unique<std::string>(label));
    gen::Row r = tcostEdit(offset, id, quantity, labels.back()->c_str(), "%12.0f");
    r.heading = heading;
    r.readOnly = true;
    return r;
}

const std::vector<gen::Row>& tcostRows1()
{
    static const std::vector<gen::Row> rows = [] {
        // The section count is the one row here that needs a bounded control, so it is built first
        // and then switched to a range of 0 to 2.
        gen::Row sections = tcostEdit(92, 11115, 0, "No of sections", "%4.0f", false,
                                      "For column having two diameters");
        sections.field.control = GenControl::FRange;
        sections.field.low = 0;
        sections.field.high = 2;
        // Rows are listed in screen order, not in record order: the flag at offset 68 comes before
        // the column type at offset 0. Moving a row changes the layout, while changing an offset
        // changes which part of the record it edits.
        return std::vector<gen::Row> {
            tcostList(68, 11100, "Cost estimation flag", "For cost estimations:"),
            tcostList(0, 11101, "Column type"),
            tcostList(4, 11102, "Tray type"),
            tcostList(8, 11103, "Column material"),
            tcostList(12, 11104, "Tray material"),
            tcostEdit(48, 11105, 0, "Actual no of trays", "%12.4f", true),
            tcostEdit(16, 11106, EUI_LENGTH, "Column diameter", "%12.4f", true),
            tcostEdit(20, 11107, EUI_LENGTH, "Tray space", "%12.4f", true),
            tcostEdit(24, 11108, EUI_LENGTH, "Column length"),
            tcostEdit(28, 11109, EUI_DIAMETER, "Thickness (top)", "%12.4f", true),
            tcostEdit(32, 11110, EUI_DIAMETER, "Thickness (bot)", "%12.4f", true),
            tcostEdit(36, 11111, EUI_LIQ_DEN, "Material density", "%12.4f", true),
            tcostEdit(40, 11112, EUI_INVERSE_LIQ_VOL, "Cost of packing/ft3", "%12.4f", true,
                      "For packed columns:"),
            tcostEdit(44, 11113, EUI_LIQ_VOL, "Volume of packing"),
            tcostEdit(56, 11114, 0, "Install factor"),
            sections,
            tcostEdit(96, 11116, EUI_LENGTH, "Diameter 2nd sec."),
            tcostEdit(100, 11117, EUI_LENGTH, "Length 2nd section"),
            tcostEdit(104, 11118, 0, "No of stages, 2nd", "%4.0f"),
            tcostEdit(108, 11119, EUI_LIQ_VOL, "Volume of packing 2"),
        };
    }();
    return rows;
}

const std::vector<gen::Row>& tcostRows2()
{
    static const std::vector<gen::Row> rows = [] {
        // tcostEdit gives a plain float control, so the two design pressures are switched to the
        // pressure control before they go into the table.
        gen::Row condP = tcostEdit(124, 11123, EUI_PRESSURE, "Cond P design");
        condP.field.control = GenControl::Pressure;
        gen::Row reblP = tcostEdit(144, 11128, EUI_PRESSURE, "Rebl P design");
        reblP.field.control = GenControl::Pressure;
        std::vector<gen::Row> r = {
            tcostList(112, 11120, "Cond exchanger type", "For condenser cost estimation"),
            tcostList(116, 11121, "Cond material "),
            tcostEdit(120, 11122, EUI_AREA, "Condenser area"),
            condP,
            tcostEdit(128, 11124, 0, "Cond inst. factr"),
            tcostList(132, 11125, "Rebl exchanger type", "For reboiler cost estimation"),
            tcostList(136, 11126, "Rebl material "),
            tcostEdit(140, 11127, EUI_AREA, "Reboiler area"),
            reblP,
            tcostEdit(148, 11129, 0, "Rebl inst. factor"),
        };
        // Areas and materials are two separate arrays of five floats, but their controls alternate
        // on the page. For k = 2 the area is at offset 332 with id 11134 and the material at 352
        // with id 11135. The heading goes on the first pair alone.
        for (unsigned k = 0; k < 5; ++k) {
            r.push_back(tcostEdit(324 + 4 * k, 11130 + 2 * int(k), EUI_AREA, "Area", "%12.4f",
                                  false, k == 0 ? "For pumparounds cost estimation" : nullptr));
            r.push_back(tcostList(344 + 4 * k, 11131 + 2 * int(k), "Material"));
        }
        return r;
    }();
    return rows;
}

const std::vector<GenField>& tcostFields3()
{
    static const std::vector<GenField> fields = [] {
        std::vector<GenField> f;
        // The record holds four arrays of five floats, one per property, while this list runs
        // stripper by stripper. For k = 1 the ids are 11144 to 11147 and the offsets 208, 228, 248
        // and 268. The page layout depends on there being exactly four fields per stripper in this
        // order.
        for (unsigned k = 0; k < 5; ++k) {
            const int id = 11140 + 4 * int(k);
            f.push_back({204 + 4 * k, GenStore::Float, GenTransfer::Text, id, "%12.4f", EUI_LENGTH,
                         GenControl::Float});
            f.push_back({224 + 4 * k, GenStore::Float, GenTransfer::Text, id + 1, "%12.4f",
                         EUI_LENGTH, GenControl::Float});
            f.push_back({244 + 4 * k, GenStore::Float, GenTransfer::Text, id + 2, "%12.4f",
                         EUI_DIAMETER, GenControl::Float});
            f.push_back({264 + 4 * k, GenStore::Float, GenTransfer::Text, id + 3, "%4.0f", 0,
                         GenControl::Float});
        }
        return f;
    }();
    return fields;
}

const std::vector<gen::Row>& tcostRows4()
{
    static const std::vector<gen::Row> rows = [] {
        std::vector<gen::Row> r = {
            tcostResult(168, 11160, "Total purchase    $", 0, "Calculated results:"),
            tcostResult(172, 11161, "Total installed   $"),
            tcostResult(72, 11162, "Shell weight", EUI_MASS),
            tcostResult(60, 11163, "Column purchase   $"),
            tcostResult(64, 11164, "Column installed  $"),
            tcostResult(76, 11165, "Cost of shell     $"),
            tcostResult(80, 11166, "Cost of trays     $"),
            tcostResult(84, 11167, "Platform && ladder $"),
            tcostResult(88, 11168, "Cost of packings  $"),
            tcostResult(152, 11169, "Cond purchase     $"),
            tcostResult(156, 11170, "Cond installed    $"),
            tcostResult(160, 11171, "Rebl purchase     $"),
            tcostResult(164, 11172, "Rebl installed    $"),
        };
        // The purchase and installed costs are two arrays of five, shown as pairs. Stripper 3 (k =
        // 2) reads offsets 292 and 312 with ids 11177 and 11178. The last stripper ends at id
        // 11182, and the pumparound loop continues from 11183.
        for (unsigned k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k + 1);
            r.push_back(
                tcostResult(284 + 4 * k, 11173 + 2 * int(k), "Strip. " + n + " purchase $"));
            r.push_back(
                tcostResult(304 + 4 * k, 11174 + 2 * int(k), "Strip. " + n + " install  $"));
        }
        for (unsigned k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k + 1);
            r.push_back(
                tcostResult(364 + 4 * k, 11183 + 2 * int(k), "PA " + n + ". purchase    $"));
            r.push_back(
                tcostResult(384 + 4 * k, 11184 + 2 * int(k), "PA " + n + ". installed   $"));
        }
        return r;
    }();
    return rows;
}

const std::vector<GenField>& tcostFields1()
{
    static const std::vector<GenField> fields = gen::fieldsOf(tcostRows1());
    return fields;
}

const std::vector<GenField>& tcostFields2()
{
    static const std::vector<GenField> fields = gen::fieldsOf(tcostRows2());
    return fields;
}

const std::vector<GenField>& tcostFields4()
{
    static const std::vector<GenField> fields = gen::fieldsOf(tcostRows4());
    return fields;
}

} // namespace

bool InstallGenTCOST()
{
    const std::vector<std::string> columnMaterials = {
        "Carbon steel",     "Stainless steel 304", "Stainless steel 316",
        "Carpenter 20CB-3", "Nickel 200",          "Monel 400",
        "Inconel 600",      "Incoloy 825",         "Titanium"};
    // The stored value is a position, so the order matters, and it differs from the column list:
    // position 1 is stainless steel 316 here but 304 for columns and trays. The two lists cannot
    // be merged or sorted without changing what saved records mean.
    const std::vector<std::string> exchangerMaterials = {"Carbon steel",
                                                         "Stainless steel 316",
                                                         "Stainless steel 304",
                                                         "Stainless steel 347",
                                                         "Nickel 200",
                                                         "Monel 400",
                                                         "Inconel 600",
                                                         "Incoloy 825",
                                                         "Titanium",
                                                         "Hastelloy"};
    const std::vector<std::string> exchangerTypes = {"Fixed head", "Kettle reboiler", "U_tube"};
    {
        auto t = gen::page(1110, "Page 1", 351, 230);
        gen::layoutRows(t, tcostRows1(), 6, 15);
        AddGenTemplate(t, {
                              {11100, {"Off", "On"}},
                              {11101, {"Tray column", "Packed column"}},
                              {11102, {"Valve tray", "Grid tray", "Bubble cap tray", "Sieve tray"}},
                              {11103, columnMaterials},
                              {11104, columnMaterials},
                          });
    }
    {
        auto t = gen::page(1112, "Page 2", 351, 230);
        gen::layoutRows(t, tcostRows2(), 6, 12);
        std::vector<GenListData> lists = {
            {11120, exchangerTypes},
            {11121, exchangerMaterials},
            {11125, exchangerTypes},
            {11126, exchangerMaterials},
        };
        // The odd ids 11131 to 11139 are the pumparound material lists made in tcostRows2; the
        // even ids between them are area edits and take no entries.
        for (int k = 0; k < 5; ++k)
            lists.push_back({11131 + 2 * k, exchangerMaterials});
        AddGenTemplate(t, lists);
    }
    {
        auto t = gen::page(1114, "Page 3", 351, 230);
        t.controls.push_back(gen::label(7, 8, 100, "For side strippers:"));
        const char* heads[4] = {"Diameter", "Length", "Thickness", "Act. no of stgs"};
        for (int c = 0; c < 4; ++c)
            t.controls.push_back(gen::label(7 + 86 * c, 24, 70, heads[c]));
        for (std::size_t i = 0; i < tcostFields3().size(); ++i) {
            const GenField& f = tcostFields3()[i];
            const int x = 7 + 86 * int(i % 4);
            const int y = 38 + 16 * int(i / 4);
            t.controls.push_back(gen::edit(f.controlId, x, y, 52));
            if (f.quantity != 0)
                t.controls.push_back(gen::unit(f.quantity, x + 54, y));
        }
        AddGenTemplate(t);
    }
    {
        auto t = gen::page(1116, "Page 4", 351, 230);
        gen::layoutRows(t, tcostRows4(), 6, 17);
        AddGenTemplate(t);
    }
    return BindGenDialog("DoTCOSTDlg", DoTCOSTDlg);
}

TCOSTPage1::TCOSTPage1()
    : GenPage(1110, tcostFields1().data(), tcostFields1().size())
{}

TCOSTPage2::TCOSTPage2()
    : GenPage(1112, tcostFields2().data(), tcostFields2().size())
{}

TCOSTPage3::TCOSTPage3()
    : GenPage(1114, tcostFields3().data(), tcostFields3().size())
{}

TCOSTPage4::TCOSTPage4()
    : GenPage(1116, tcostFields4().data(), tcostFields4().size())
{}

TCOSTSheet::TCOSTSheet(int unitId, unsigned accessMode)
    : UnitOpSheet(" DISTILLATION (TPLS) ", unsigned(unitId), std::string(), accessMode)
{
    // The pages are members of the sheet, already constructed when this body runs, and AddPage
    // receives their addresses. The access mode is set on each page before it is added, and the
    // order of pages() is the order of adding.
    for (GenPage* p : pages()) {
        p->SetAccessMode(accessMode);
        AddPage(p);
    }
}

TCOSTSheet::~TCOSTSheet() = default;

} // namespace vq4

int DoTCOSTDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenSheet<vq4::TCOSTSheet>(record, unitId, accessMode);
}

int DoTCOSTTest()
{
    return vq4::RunGenTest(DoTCOSTDlg, vq4::TcostRecordSize);
}
