// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data sheet: the four page templates, the pages and the run function that shows
/// the record's values in the user's units and stores them back on OK.
#include "previous/VQTHERM/gui/StreamDataSheet.h"

#include "editkit/gui/NkEdit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstring>

namespace vq4::hx {

namespace {

using namespace tav::res;
using Kind = StreamValuesPage::EditKind;

constexpr unsigned SdEdit = CsBorder | CsTabStop | CsAutoHScroll;
constexpr std::size_t SdNameBytes = 16;
/// The tube side's fields lie this far after the shell side's.
constexpr std::size_t SdTubeOffset = 408;
constexpr std::size_t SdHeatLoad = 8, SdShellName = 16;

/// A value of a page: its control, kind of edit, unit code, record offset and display format.
struct SdField
{
    int id;
    Kind kind;
    int unit;
    std::size_t offset;
    const char* format;
    const char* label;
};

/// The first page of a side: shell with the heat load, the tube without it; the tube's
/// outlet temperature, pressures and flows show in 13 columns.
std::vector<SdField> firstPageFields(bool tube)
{
    const std::size_t o = tube ? SdTubeOffset : 0;
    const char* narrow = tube ? "%13.7g" : "%15.7g";
    const Kind flow = tube ? Kind::Float : Kind::PosFloat;
    int id = tube ? 12841 : 12791;
    std::vector<SdField> f;
    if (!tube)
        f.push_back({id++, Kind::Float, 32, SdHeatLoad, "%16.7g", "Heat load:"});
    f.push_back({id++, Kind::Temperature, 18, o + 40, "%15.7g", "Inlet temperature:"});
    f.push_back({id++, Kind::Temperature, 18, o + 48, narrow, "Outlet temperature:"});
    f.push_back({id++, Kind::Pressure, 20, o + 56, narrow, "Inlet pressure:"});
    f.push_back({id++, Kind::Pressure, 20, o + 64, narrow, "Outlet pressure:"});
    const char* flows[] = {
        "Liquid in:", "Liquid out:",  "Vapor in:",     "Vapor out:", "Steam in:",
        "Steam out:", "Non-cond in:", "Non-cond out:", "Water in:",  "Water out:"};
    for (std::size_t i = 0; i < 10; ++i)
        f.push_back({id++, flow, 17, o + 80 + 8 * i, narrow, flows[i]});
    f.push_back({id++, Kind::Pressure, 20, o + 224, "%15.7g", "Critical pressure in:"});
    f.push_back({id++, Kind::Pressure, 20, o + 232, "%15.7g", "Critical pressure out:"});
    f.push_back({id++, Kind::Temperature, 18, o + 168, "%15.7g", "Bubble point:"});
    f.push_back({id++, Kind::Temperature, 18, o + 160, "%15.7g", "Dew point:"});
    return f;
}

std::vector<SdField> secondPageFields(bool tube)
{
    const std::size_t o = tube ? SdTubeOffset : 0;
    int id = tube ? 12860 : 12810;
    std::vector<SdField> f;
    const auto pair = [&](int unit, std::size_t at, const char* in, const char* out) {
        f.push_back({id++, Kind::Float, unit, o + at, "%15.7g", in});
        f.push_back({id++, Kind::Float, unit, o + at + 8, "%15.7g", out});
    };
    pair(42, 256, "Vapor viscosity in:", "Vapor viscosity out:");
    pair(42, 352, "Liquid viscosity in:", "Liquid viscosity out:");
    pair(29, 288, "Vapor density in:", "Vapor density out:");
    pair(27, 384, "Liquid density in:", "Liquid density out:");
    pair(39, 240, "Vapor Cp in:", "Vapor Cp out:");
    pair(39, 336, "Liquid Cp in:", "Liquid Cp out:");
    pair(41, 272, "Vapor conductivity in:", "Vapor conductivity out:");
    pair(41, 368, "Liquid conductivity in:", "Liquid conductivity out:");
    pair(36, 176, "Latent heat in:", "Latent heat out:");
    pair(43, 192, "Surface tension in:", "Surface tension out:");
    pair(0, 304, "Molecular weight in:", "Molecular weight out:");
    f.push_back({id++, Kind::Float, 0, o + 416, "%15.7g", "Cp/Cv:"});
    return f;
}

std::vector<StreamValuesPage::Value> controlsOf(const std::vector<SdField>& fields)
{
    std::vector<StreamValuesPage::Value> v;
    for (const SdField& f : fields)
        v.push_back({f.id, f.kind, f.unit});
    return v;
}

/// A page template: the name row (when the page has one), then the values in two columns, each
/// with its label and its unit label.
DialogTemplate pageTemplate(unsigned templateId,
                            const char* caption,
                            int nameId,
                            const std::vector<SdField>& fields)
{
    DialogTemplate d;
    d.id = int(templateId);
    d.caption = caption;
    d.cx = 360;
    d.cy = 210;
    d.style = DsChild;
    auto& c = d.controls;
    int y0 = 6;
    if (nameId != 0) {
        appendControl(c, 65535, Ctl::Static, 8, 8, 70, 8, CsRight, "Fluid name:");
        appendControl(c, nameId, Ctl::Edit, 82, 6, 90, 12, SdEdit, "");
        y0 = 22;
    }
    const std::size_t perColumn = (fields.size() + 1) / 2;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int x = i < perColumn ? 8 : 184;
        const int y = y0 + 15 * int(i < perColumn ? i : i - perColumn);
        appendControl(c, 65535, Ctl::Static, x, y + 2, 76, 8, CsRight, fields[i].label);
        appendControl(c, fields[i].id, Ctl::Edit, x + 80, y, 56, 12, SdEdit, "");
        if (fields[i].unit != 0)
            appendControl(c, 42001 + fields[i].unit, Ctl::Static, x + 138, y + 2, 34, 8, CsNone,
                          "");
    }
    return d;
}

ResourceModule& streamDataModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_streamdata");
        m.addDialog(pageTemplate(ShellStreamPage1::IDD, "Shell Stream Data 1", 12790,
                                 firstPageFields(false)));
        m.addDialog(
            pageTemplate(ShellStreamPage2::IDD, "Shell Stream Data 2", 0, secondPageFields(false)));
        m.addDialog(
            pageTemplate(TubeStreamPage1::IDD, "Tube Stream Data 1", 12840, firstPageFields(true)));
        m.addDialog(
            pageTemplate(TubeStreamPage2::IDD, "Tube Stream Data 2", 0, secondPageFields(true)));
        return m;
    }();
    return module;
}

double sdValue(const StreamDataRecord& r, std::size_t offset)
{
    double v = 0;
    std::memcpy(&v, r.bytes + offset, sizeof v);
    return v;
}

void sdSetValue(StreamDataRecord& r, std::size_t offset, double v)
{
    std::memcpy(r.bytes + offset, &v, sizeof v);
}

std::string sdName(const StreamDataRecord& r, std::size_t offset)
{
    const char* p = reinterpret_cast<const char*>(r.bytes + offset);
    return std::string(p, strnlen(p, SdNameBytes));
}

void sdSetName(StreamDataRecord& r, std::size_t offset, const std::string& name)
{
    std::memset(r.bytes + offset, 0, SdNameBytes);
    std::memcpy(r.bytes + offset, name.data(), std::min(SdNameBytes, name.size()));
}

std::unique_ptr<NkEdit> makeEdit(Kind kind, int unit)
{
    switch (kind) {
    case Kind::PosFloat:
        return std::make_unique<NkPosFloatEdit>(unit);
    case Kind::Temperature:
        return std::make_unique<NkTemperatureEdit>();
    case Kind::Pressure:
        return std::make_unique<NkPressureEdit>();
    case Kind::Float:
        break;
    }
    return std::make_unique<NkFloatEdit>(unit);
}

} // namespace

StreamValuesPage::StreamValuesPage(unsigned templateId, int nameId, std::vector<Value> values)
    : BasePage(templateId, 2, &streamDataModule())
    , m_values(values.size())
    , m_nameId(nameId)
    , m_valueControls(std::move(values))
{}

StreamValuesPage::~StreamValuesPage() = default;

bool StreamValuesPage::OnInitDialog()
{
    m_edits.clear();
    for (const Value& v : m_valueControls) {
        m_edits.push_back(makeEdit(v.kind, v.unit));
        m_edits.back()->SubclassDlgItem(unsigned(v.id), this);
    }
    return BasePage::OnInitDialog();
}

void StreamValuesPage::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    if (m_nameId != 0) {
        DDX_Text(dx, m_nameId, m_name);
        DDV_MaxChars(dx, m_nameId, m_name, 68);
    }
    for (std::size_t i = 0; i < m_valueControls.size(); ++i)
        DDX_NkEditText(dx, m_valueControls[i].id, m_values[i]);
}

ShellStreamPage1::ShellStreamPage1()
    : StreamValuesPage(IDD, 12790, controlsOf(firstPageFields(false)))
{}
ShellStreamPage2::ShellStreamPage2()
    : StreamValuesPage(IDD, 0, controlsOf(secondPageFields(false)))
{}
TubeStreamPage1::TubeStreamPage1()
    : StreamValuesPage(IDD, 12840, controlsOf(firstPageFields(true)))
{}
TubeStreamPage2::TubeStreamPage2()
    : StreamValuesPage(IDD, 0, controlsOf(secondPageFields(true)))
{}

StreamDataSheet::StreamDataSheet(const std::string& title,
                                 unsigned startPage,
                                 const std::string& subtitle,
                                 unsigned accessMode)
    : UnitOpSheet(title, startPage, subtitle, accessMode)
{
    for (BasePage* p : {static_cast<BasePage*>(&m_shell1), static_cast<BasePage*>(&m_shell2),
                        static_cast<BasePage*>(&m_tube1), static_cast<BasePage*>(&m_tube2)})
        p->SetAccessMode(accessMode);
}

StreamDataSheet::~StreamDataSheet() = default;

void StreamDataSheet::AddPages()
{
    AddPage(&m_shell1, "Shell Stream Data 1");
    AddPage(&m_shell2, "Shell Stream Data 2");
    AddPage(&m_tube1, "Tube Stream Data 1");
    AddPage(&m_tube2, "Tube Stream Data 2");
}

int EditStreamData(StreamDataRecord* record, unsigned startPage, unsigned accessMode)
{
    if (!record)
        return 0;
    StreamDataSheet sheet("", startPage, "", accessMode);
    StreamValuesPage* pages[4] = {&sheet.m_shell1, &sheet.m_shell2, &sheet.m_tube1, &sheet.m_tube2};
    const std::vector<SdField> fields[4] = {firstPageFields(false), secondPageFields(false),
                                            firstPageFields(true), secondPageFields(true)};
    sheet.m_shell1.m_name = sdName(*record, SdShellName);
    sheet.m_tube1.m_name = sdName(*record, SdShellName + SdTubeOffset);
    for (int p = 0; p < 4; ++p)
        for (std::size_t i = 0; i < fields[p].size(); ++i)
            BuildUserString(pages[p]->m_values[i], sdValue(*record, fields[p][i].offset),
                            fields[p][i].unit, fields[p][i].format);
    sheet.AddPages();
    if (sheet.DoModal() != 1)
        return 0;
    sdSetName(*record, SdShellName, sheet.m_shell1.m_name);
    sdSetName(*record, SdShellName + SdTubeOffset, sheet.m_tube1.m_name);
    for (int p = 0; p < 4; ++p)
        for (std::size_t i = 0; i < fields[p].size(); ++i)
            sdSetValue(*record, fields[p][i].offset,
                       GetBaseValue(pages[p]->m_values[i], fields[p][i].unit));
    return 1;
}

} // namespace vq4::hx
