// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The finned-tube characteristics sheet: its two page templates, the pages and the run
/// function over the FinnedTube record.
#include "previous/VQTHERM/gui/FinnedTubeSheet.h"

#include "editkit/gui/NkEdit.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/MaterialLists.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq4::hx {

namespace {

using namespace tav::res;
constexpr unsigned FtEdit = CsBorder | CsTabStop | CsAutoHScroll;
constexpr const char* FtFormat = "%13.5g";

struct FtField
{
    std::size_t offset;
    int unit;
    const char* label;
};

const FtField FtPage1Fields[FinnedTubePage1::ValueCount] = {
    {fins::FIN_NUMBERS_PER_INCH, 0, "Number fins:"},
    {fins::FIN_OUT_DIAM, 7, "Nominal outer diameter:"},
    {fins::FIN_ROOT_DIAM, 7, "Fin root diameter:"},
    {fins::FIN_IN_DIAM, 7, "Internal diameter:"},
    {fins::FIN_SENS_DIAM, 7, "Equiv. dia. - sensible:"},
    {fins::FIN_CONDENS_DAIM, 7, "Equiv. dia. - condense:"},
    {fins::FIN_TUB_HOLE_CLEARANCE, 7, "Tube-Baffle Clearance:"},
    {fins::FIN_HIGHTH, 7, "Fin height:"},
    {fins::FIN_THICKNESS, 7, "Fin thickness:"},
};

const FtField FtPage2Fields[FinnedTubePage2::ValueCount] = {
    {fins::FIN_OUT_AREA, 11, "Area/length:"},
    {fins::FIN_AREA_RATIO_IO, 0, "Outside/inside ratio for hi:"},
    {fins::FIN_AREA_RATIO_FB, 0, "Outside/inside ratio for fouling:"},
    {fins::FIN_WALL_RESISTANCE, 41, "Wall Conductivity:"},
    {fins::FIN_THERMAL_CONDUCTIVITY, 41, "Fin Conductivity:"},
    {fins::FIN_EFFICIENT, 0, "Fin efficiency:"},
    {fins::FIN_M_CONSTANT, 0, "Factor 'm':"},
    {fins::FIN_R_CONSTANT, 0, "Factor 'r':"},
    {fins::FIN_BETA_CONSTANT, 0, "Factor 'beta':"},
    {fins::FIN_GAMMA_CONSTANT, 0, "Factor 'gamma':"},
};

const char* const FtTubeTypes[] = {"Plain Fin", "Koro-Dense", "Turbo-Chill",
                                   "Fluted",    "Tubulator",  "Radial Low"};

template <std::size_t N>
void ftValueRows(std::vector<DialogControl>& c, int firstId, int y0, const FtField (&fields)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        const int y = y0 + 15 * int(i);
        appendControl(c, 65535, Ctl::Static, 8, y + 2, 130, 8, CsRight, fields[i].label);
        appendControl(c, firstId + int(i), Ctl::Edit, 142, y, 70, 12, FtEdit, "");
        if (fields[i].unit != 0)
            appendControl(c, 42001 + fields[i].unit, Ctl::Static, 216, y + 2, 40, 8, CsNone, "");
    }
}

DialogTemplate ftPage1Template()
{
    DialogTemplate d;
    d.id = FinnedTubePage1::IDD;
    d.caption = "Page 1";
    d.cx = 300;
    d.cy = 200;
    d.style = DsChild;
    auto& c = d.controls;
    appendControl(c, 65535, Ctl::Static, 8, 8, 130, 8, CsRight, "Name:");
    appendControl(c, FinnedTubePage1::IdName, Ctl::Edit, 142, 6, 140, 12, FtEdit, "");
    appendControl(c, 65535, Ctl::Static, 8, 24, 130, 8, CsRight, "Tube type:");
    appendControl(c, FinnedTubePage1::IdType, Ctl::ComboBox, 142, 22, 140, 80, CsTabStop, "");
    appendControl(c, 65535, Ctl::Static, 8, 40, 130, 8, CsRight, "Tube material:");
    appendControl(c, FinnedTubePage1::IdMaterial, Ctl::ComboBox, 142, 38, 140, 120, CsTabStop, "");
    ftValueRows(c, FinnedTubePage1::IdFirstValue, 56, FtPage1Fields);
    appendControl(c, 65535, Ctl::Static, 216, 58, 30, 8, CsNone, "per");
    return d;
}

DialogTemplate ftPage2Template()
{
    DialogTemplate d;
    d.id = FinnedTubePage2::IDD;
    d.caption = "Page 2";
    d.cx = 300;
    d.cy = 200;
    d.style = DsChild;
    ftValueRows(d.controls, FinnedTubePage2::IdFirstValue, 8, FtPage2Fields);
    return d;
}

ResourceModule& finnedTubeModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_finnedtube");
        m.addDialog(ftPage1Template());
        m.addDialog(ftPage2Template());
        return m;
    }();
    return module;
}

void ftFill(QComboBox* combo, const char* const* items, std::size_t count)
{
    if (!combo)
        return;
    QSignalBlocker block(combo);
    combo->clear();
    for (std::size_t i = 0; i < count; ++i)
        combo->addItem(QString::fromUtf8(items[i]));
    combo->setCurrentIndex(-1);
}

void ftExchangeList(DataExchange& dx, int id, int& index)
{
    auto* combo = dx.dialog().itemAs<QComboBox>(id);
    if (!combo || dx.failed())
        return;
    if (dx.saving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

FinnedTubePage1::FinnedTubePage1()
    : BasePage(IDD, 2, &finnedTubeModule())
{}

FinnedTubePage1::~FinnedTubePage1() = default;

bool FinnedTubePage1::OnInitDialog()
{
    for (int i = 0; i < ValueCount; ++i) {
        m_edits[std::size_t(i)] = std::make_unique<NkPosFloatEdit>(FtPage1Fields[i].unit);
        m_edits[std::size_t(i)]->SubclassDlgItem(unsigned(IdFirstValue + i), this);
    }
    ftFill(itemAs<QComboBox>(IdType), FtTubeTypes, std::size(FtTubeTypes));
    ftFill(itemAs<QComboBox>(IdMaterial), TubeMaterials().texts, FinTubeMaterialCount);
    return BasePage::OnInitDialog();
}

void FinnedTubePage1::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    DDX_Text(dx, IdName, m_name);
    DDV_MaxChars(dx, IdName, m_name, int(fins::FinNameBytes));
    ftExchangeList(dx, IdType, m_type);
    ftExchangeList(dx, IdMaterial, m_material);
    for (int i = 0; i < ValueCount; ++i)
        DDX_NkEditText(dx, IdFirstValue + i, m_values[std::size_t(i)]);
}

FinnedTubePage2::FinnedTubePage2()
    : BasePage(IDD, 2, &finnedTubeModule())
{}

FinnedTubePage2::~FinnedTubePage2() = default;

bool FinnedTubePage2::OnInitDialog()
{
    for (int i = 0; i < ValueCount; ++i) {
        m_edits[std::size_t(i)] = std::make_unique<NkFloatEdit>(FtPage2Fields[i].unit);
        m_edits[std::size_t(i)]->SubclassDlgItem(unsigned(IdFirstValue + i), this);
    }
    return BasePage::OnInitDialog();
}

void FinnedTubePage2::DoDataExchange(DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (int i = 0; i < ValueCount; ++i)
        DDX_NkEditText(dx, IdFirstValue + i, m_values[std::size_t(i)]);
}

FinnedTubeSheet::FinnedTubeSheet(const std::string& caption,
                                 unsigned unitId,
                                 const std::string& label,
                                 unsigned accessMode)
    : UnitOpSheet(caption, unitId, label, accessMode)
{
    m_page1.SetAccessMode(accessMode);
    m_page2.SetAccessMode(accessMode);
}

FinnedTubeSheet::~FinnedTubeSheet() = default;

int EditFinnedTube(void* record, unsigned unitId, unsigned accessMode)
{
    if (!record)
        return 0;
    Record block(FinnedTubeBytes);
    std::memcpy(block.data(), record, FinnedTubeBytes);
    FinnedTubeSheet sheet(" Finned Tube Charactistic ", unitId, "", accessMode);
    FinnedTubePage1& p1 = sheet.m_page1;
    FinnedTubePage2& p2 = sheet.m_page2;
    const char* name = reinterpret_cast<const char*>(block.data() + fins::FIN_TUB_NAME);
    p1.m_name.assign(name, strnlen(name, fins::FinNameBytes));
    p1.m_type = block.i16(fins::FIN_TUB_TYPE);
    p1.m_material = block.i16(fins::FIN_MATERIAL);
    for (int i = 0; i < FinnedTubePage1::ValueCount; ++i)
        BuildUserString(p1.m_values[std::size_t(i)], block.f64(FtPage1Fields[i].offset), FtFormat,
                        FtPage1Fields[i].unit);
    for (int i = 0; i < FinnedTubePage2::ValueCount; ++i)
        BuildUserString(p2.m_values[std::size_t(i)], block.f64(FtPage2Fields[i].offset), FtFormat,
                        FtPage2Fields[i].unit);
    sheet.AddPage(&p1, "Page 1");
    sheet.AddPage(&p2, "Page 2");
    if (sheet.DoModal() != 1)
        return 0;
    std::memset(block.data() + fins::FIN_TUB_NAME, 0, fins::FinNameBytes);
    std::memcpy(block.data() + fins::FIN_TUB_NAME, p1.m_name.data(),
                std::min(fins::FinNameBytes, p1.m_name.size()));
    block.set<std::int16_t>(fins::FIN_TUB_TYPE, std::int16_t(p1.m_type));
    block.set<std::int16_t>(fins::FIN_MATERIAL, std::int16_t(p1.m_material));
    for (int i = 0; i < FinnedTubePage1::ValueCount; ++i)
        block.set(FtPage1Fields[i].offset,
                  GetBaseValue(p1.m_values[std::size_t(i)], FtPage1Fields[i].unit));
    for (int i = 0; i < FinnedTubePage2::ValueCount; ++i)
        block.set(FtPage2Fields[i].offset,
                  GetBaseValue(p2.m_values[std::size_t(i)], FtPage2Fields[i].unit));
    std::memcpy(record, block.data(), FinnedTubeBytes);
    return 1;
}

} // namespace vq4::hx
