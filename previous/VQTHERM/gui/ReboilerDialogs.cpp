// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reboiler and report-label dialogs of the previous exchanger module, and their templates.
#include "previous/VQTHERM/gui/ReboilerDialogs.h"

#include "platform/Host.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/PhaseZoneFields.h"
#include "previous/VQTHERM/ReboilerHydraulics.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace vq4::hx {

namespace {

using namespace tav::res;
constexpr unsigned RebEdit = CsBorder | CsTabStop | CsAutoHScroll;

/// A row of a reboiler template: label, control and the unit label of its unit type.
struct RebRow
{
    int id;
    Ctl kind;
    const char* text;
    int unitType;
};

DialogTemplate rowsTemplate(unsigned id,
                            const char* caption,
                            const std::vector<RebRow>& rows,
                            int ok,
                            int cancel,
                            int extra,
                            const char* extraText)
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = 290;
    auto& c = d.controls;
    int y = 8;
    for (const RebRow& r : rows) {
        if (r.kind == Ctl::CheckBox) {
            appendControl(c, r.id, Ctl::CheckBox, 136, y + 1, 140, 10, CsTabStop, r.text);
        } else {
            appendControl(c, 65535, Ctl::Static, 6, y + 2, 126, 8, CsRight, r.text);
            appendControl(c, r.id, Ctl::Edit, 136, y, 80, 12, RebEdit, "");
            if (r.unitType > 0)
                appendControl(c, 42001 + r.unitType, Ctl::Static, 220, y + 2, 50, 8, CsNone, "");
        }
        y += 15;
    }
    appendControl(c, ok, Ctl::DefButton, 20, y + 6, 60, 14, CsTabStop, "&OK");
    appendControl(c, cancel, Ctl::Button, 115, y + 6, 60, 14, CsTabStop, "&Cancel");
    appendControl(c, extra, Ctl::Button, 210, y + 6, 60, 14, CsTabStop, extraText);
    d.cy = y + 28;
    return d;
}

DialogTemplate kettleTemplate()
{
    return rowsTemplate(KettleInfoDlg::IDD, " KETTLE REBOILER INFORMATION",
                        {{12956, Ctl::Edit, "No. of Inlet Nozzles:", 0},
                         {12957, Ctl::Edit, "No. of Outlet Nozzles:", 0},
                         {13215, Ctl::Edit, "No. of Inlet Elbows:", 0},
                         {13222, Ctl::Edit, "No. of Outlet Elbows:", 0},
                         {12952, Ctl::Edit, "Tube Bundle Diameter:", EUI_DIAMETER},
                         {12953, Ctl::Edit, "Weir Heighth:", EUI_DIAMETER},
                         {12954, Ctl::Edit, "Tube Bundle Length:", EUI_LENGTH},
                         {12955, Ctl::Edit, "Shell Diameter:", EUI_DIAMETER},
                         {12960, Ctl::Edit, "Inlet Static Head:", EUI_LENGTH},
                         {13218, Ctl::Edit, "Required Static Head:", EUI_LENGTH},
                         {12965, Ctl::Edit, "Inlet Pipe Length:", EUI_LENGTH},
                         {12966, Ctl::Edit, "Inlet Pipe Diameter:", EUI_DIAMETER},
                         {12967, Ctl::Edit, "Inlet Pipe Thickness:", EUI_DIAMETER},
                         {12969, Ctl::Edit, "Outlet Pipe Length:", EUI_LENGTH},
                         {12970, Ctl::Edit, "Outlet Pipe Diameter:", EUI_DIAMETER},
                         {12971, Ctl::Edit, "Outlet Pipe Thickness:", EUI_DIAMETER},
                         {12962, Ctl::Edit, "Safty Factor:", 0}},
                        998, 999, KettleInfoDlg::IdLoadDefault, "&Load Default");
}

DialogTemplate thermosyphonTemplate()
{
    return rowsTemplate(ThermosyphonDialog::IDD, "Thermosyphon Reboiler",
                        {{13219, Ctl::CheckBox, "Vertical", 0},
                         {13220, Ctl::CheckBox, "Circulation Rate Calculation", 0},
                         {13205, Ctl::Edit, "No.  of Inlet Nozzles", 0},
                         {13206, Ctl::Edit, "No. of Outlet Nozzles", 0},
                         {13215, Ctl::Edit, "No. of Elbows on Inlet Pipes", 0},
                         {13222, Ctl::Edit, "No. of Elbows on Outlet Pipes", 0},
                         {13207, Ctl::Edit, "Out Mass Vapor Fraction", 0},
                         {13208, Ctl::Edit, "Inlet Static Head", EUI_LENGTH},
                         {13218, Ctl::Edit, "Required Inlet Static Head", EUI_LENGTH},
                         {13209, Ctl::Edit, "Inlet Pipe Length", EUI_LENGTH},
                         {13210, Ctl::Edit, "Inlet Pipe Diameter", EUI_DIAMETER},
                         {13211, Ctl::Edit, "Inlet Pipe Thickness", EUI_DIAMETER},
                         {13213, Ctl::Edit, "Outlet Pipe Length", EUI_LENGTH},
                         {13214, Ctl::Edit, "Outlet Pipe Diameter", EUI_DIAMETER},
                         {13212, Ctl::Edit, "Outlet Elevation", EUI_LENGTH},
                         {13216, Ctl::Edit, "Outlet Pipe Thickness", EUI_DIAMETER},
                         {13217, Ctl::Edit, "Safty Factor", 0}},
                        1, 2, ThermosyphonDialog::IdLoadDefault, "&Load Default");
}

DialogTemplate reportLabelsTemplate()
{
    DialogTemplate d =
        rowsTemplate(ReportLabelsDlg::IDD, " Report Labels",
                     {{13090, Ctl::Edit, "Customer:", 0},
                      {13091, Ctl::Edit, "Address:", 0},
                      {13092, Ctl::Edit, "Plant location:", 0},
                      {13093, Ctl::Edit, "Reference:", 0},
                      {13094, Ctl::Edit, "Proposal:", 0},
                      {13095, Ctl::Edit, "Date:", 0},
                      {13096, Ctl::Edit, "Revision:", 0},
                      {13097, Ctl::Edit, "Servie of Unit:", 0},
                      {13098, Ctl::Edit, "Item number:", 0},
                      {13099, Ctl::Edit, "Tube side fluid:", 0},
                      {13100, Ctl::Edit, "Shell side fluid:", 0},
                      {13101, Ctl::Edit, "Tube design pressure:", EUI_PRESSURE},
                      {13102, Ctl::Edit, "Shell design pressure:", EUI_PRESSURE},
                      {13103, Ctl::Edit, "Tube design temperature:", EUI_TEMPERATURE},
                      {13104, Ctl::Edit, "Shell design temperature:", EUI_TEMPERATURE},
                      {13105, Ctl::Edit, "Tube corrosion allowance:", EUI_DIAMETER},
                      {13106, Ctl::Edit, "Shell corrosion allowance:", EUI_DIAMETER},
                      {13107, Ctl::Edit, "Remarks:", 0},
                      {13383, Ctl::Edit, "", 0}},
                     998, 999, 65534, "");
    // No third button: the last control added is the spare one.
    d.controls.pop_back();
    return d;
}

ResourceModule& reboilerDialogModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_reboiler_dialogs");
        m.addDialog(kettleTemplate());
        m.addDialog(thermosyphonTemplate());
        m.addDialog(reportLabelsTemplate());
        return m;
    }();
    return module;
}

} // namespace

void JoinReboilerTemplates()
{
    joinResourceChain(&reboilerDialogModule());
}

namespace {

namespace kf = kettlefields;
namespace sf = syphonfields;

std::vector<BlockField> kettleFields()
{
    using B = BlockField;
    return {{12956, B::Count32, kf::KR_N_IN_NOZZLES, 0},
            {12957, B::Count32, kf::KR_N_OUT_NOZZLES, 0},
            {13215, B::Count32, kf::KR_N_IN_ELBOWS, 0},
            {13222, B::Count32, kf::KR_N_OUT_ELBOWS, 0},
            {12952, B::Real, kf::KR_TUB_BUND_DIAM, EUI_DIAMETER},
            {12953, B::Real, kf::KR_WEIR_HEIGHT, EUI_DIAMETER},
            {12954, B::Real, kf::KR_TUB_BUND_LENGTH, EUI_LENGTH},
            {12955, B::Real, kf::KR_SHL_DIAM, EUI_DIAMETER},
            {12960, B::Real, kf::KR_IN_STATIC_HEAD, EUI_LENGTH},
            {13218, B::Real, kf::KR_MIN_HEAD, EUI_LENGTH},
            {12965, B::Real, kf::KR_IN_PIP_LENGTH, EUI_LENGTH},
            {12966, B::Real, kf::KR_IN_PIP_DIAM, EUI_DIAMETER},
            {12967, B::Real, kf::KR_IN_PIP_THK, EUI_DIAMETER},
            {12969, B::Real, kf::KR_OUT_PIP_LENGTH, EUI_LENGTH},
            {12970, B::Real, kf::KR_OUT_PIP_DIAM, EUI_DIAMETER},
            {12971, B::Real, kf::KR_OUT_PIP_THK, EUI_DIAMETER},
            {12962, B::Real, kf::KR_SAFTY_FACTOR, EUI_NO_UNITS}};
}

std::vector<BlockField> thermosyphonFields()
{
    using B = BlockField;
    return {{13219, B::Flag32, sf::TS_VERTICAL, 0},
            {13220, B::Flag32, sf::circulationCalc, 0},
            {13205, B::Count32, sf::TS_N_IN_NOZZLES, 0},
            {13206, B::Count32, sf::TS_N_OUT_NOZZLES, 0},
            {13215, B::Count32, sf::TS_N_IN_ELBOWS, 0},
            {13222, B::Count32, sf::TS_N_OUT_ELBOWS, 0},
            {13207, B::Signed, sf::outVaporFrac, EUI_NO_UNITS},
            {13208, B::Signed, sf::TS_IN_SHEAD, EUI_LENGTH},
            {13218, B::Signed, sf::TS_MIN_SHEAD, EUI_LENGTH},
            {13209, B::Signed, sf::TS_IN_PIP_LENGTH, EUI_LENGTH},
            {13210, B::Signed, sf::TS_IN_PIP_DIAM, EUI_DIAMETER},
            {13211, B::Signed, sf::TS_IN_PIP_THK, EUI_DIAMETER},
            {13213, B::Signed, sf::TS_OUT_PIP_LENGTH, EUI_LENGTH},
            {13214, B::Signed, sf::TS_OUT_PIP_DIAM, EUI_DIAMETER},
            {13212, B::Signed, sf::TS_OUT_SHEAD, EUI_LENGTH},
            {13216, B::Signed, sf::TS_OUT_PIP_THK, EUI_DIAMETER},
            {13217, B::Signed, sf::TS_SAFTY_FACTOR, EUI_NO_UNITS}};
}

/// The report-label record's layout: texts by width, then the six numbers, then the remarks.
constexpr std::size_t LabelTexts[] = {40, 40, 40, 12, 12, 12, 12, 12, 12, 13, 13};
constexpr std::size_t LabelNumbersAt = 40 * 3 + 12 * 6 + 13 * 2,
                      LabelRemarksAt = LabelNumbersAt + 48;

std::vector<BlockField> reportLabelFields()
{
    std::vector<BlockField> f;
    std::size_t at = 0;
    for (std::size_t k = 0; k < std::size(LabelTexts); ++k) {
        f.push_back({int(13090 + k), BlockField::Text, at, int(LabelTexts[k])});
        at += LabelTexts[k];
    }
    const int units[] = {EUI_PRESSURE,    EUI_PRESSURE, EUI_TEMPERATURE,
                         EUI_TEMPERATURE, EUI_DIAMETER, EUI_DIAMETER};
    for (int k = 0; k < 6; ++k)
        f.push_back({13101 + k, BlockField::Real, LabelNumbersAt + 8 * std::size_t(k), units[k]});
    f.push_back({13107, BlockField::Text, LabelRemarksAt, 60});
    // The second remarks line is not checked: a longer text keeps its first 60 characters.
    f.push_back({13383, BlockField::Text, LabelRemarksAt + 60, -60});
    return f;
}

/// Offers the pipe's diameter to a nozzle that differs by more than 0.01 in: Yes copies it to
/// the nozzle and its results copy.
void offerNozzle(double pipe,
                 std::size_t nozzleField,
                 std::size_t resultField,
                 unsigned question,
                 bool resultAlways)
{
    WorkRecords& r = records();
    if (std::fabs(r.Nozzle.f64(nozzleField) - pipe) > 0.01) {
        const bool yes = ShowModuleMessage(question, tav::MbYesNo) == tav::IdYes;
        if (yes)
            r.Nozzle.set<double>(nozzleField, pipe);
        if (yes || resultAlways)
            r.HtxResults.set<double>(resultField, pipe);
    } else if (resultAlways) {
        r.HtxResults.set<double>(resultField, pipe);
    }
}

} // namespace

KettleInfoDlg::KettleInfoDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, kettleFields())
{}

void KettleInfoDlg::OnCommand(int id)
{
    if (id == int(IdLoadDefault)) {
        KettleReboilerDefaults();
        load(records().KettleReboiler.data());
        UpdateData(false);
        return;
    }
    ExchangerBlockDlg::OnCommand(id);
}

ThermosyphonDialog::ThermosyphonDialog(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, thermosyphonFields())
{}

void ThermosyphonDialog::OnCommand(int id)
{
    if (id == int(IdLoadDefault)) {
        if (records().htxrInfo.i16(info::REBOILER_TYPE) == 2)
            HorizThermosyphonDefaults();
        else
            VertThermosyphonDefaults();
        load(records().ThermosyphonReboiler.data());
        UpdateData(false);
        return;
    }
    ExchangerBlockDlg::OnCommand(id);
}

ReportLabelsDlg::ReportLabelsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, reportLabelFields())
{}

int EditKettleInfo()
{
    WorkRecords& r = records();
    KettleInfoDlg dialog(0, 2);
    dialog.load(r.KettleReboiler.data());
    if (dialog.DoModal() != 1)
        return 0;
    dialog.store(r.KettleReboiler.data());
    const Record& k = r.KettleReboiler;
    offerNozzle(k.f64(kf::KR_IN_PIP_DIAM), nozzle::shellID, results::nozzleShellDin, 33584, false);
    offerNozzle(k.f64(kf::KR_OUT_PIP_DIAM), nozzle::shellOD, results::nozzleShellDout, 33579, true);
    return 1;
}

int RunThermosyphonDialog()
{
    WorkRecords& r = records();
    ThermosyphonDialog dialog(0, 2);
    dialog.load(r.ThermosyphonReboiler.data());
    if (dialog.DoModal() != 1)
        return 0;
    dialog.store(r.ThermosyphonReboiler.data());
    const Record& t = r.ThermosyphonReboiler;
    const bool horizontal = r.htxrInfo.i16(info::REBOILER_TYPE) == 2;
    offerNozzle(t.f64(sf::TS_IN_PIP_DIAM), horizontal ? nozzle::shellID : nozzle::tubeID,
                horizontal ? results::nozzleShellDin : results::nozzleTubeDin,
                horizontal ? 33580 : 33582, false);
    offerNozzle(t.f64(sf::TS_OUT_PIP_DIAM), horizontal ? nozzle::shellOD : nozzle::tubeOD,
                horizontal ? results::nozzleShellDout : results::nozzleTubeDout,
                horizontal ? 33581 : 33583, false);
    return 1;
}

int EditReportLabels(ReportLabelRecord& record, unsigned accessMode)
{
    ReportLabelsDlg dialog(0, accessMode);
    dialog.load(record.bytes);
    if (dialog.DoModal() != 1)
        return 0;
    dialog.store(record.bytes);
    return 1;
}

namespace {

/// The MechDesign fields in the record's order: byte, width.
struct LabelField
{
    std::size_t mech, width;
};
constexpr LabelField LabelSources[] = {
    {mech::CUSTOMER, 40},       {mech::ADDRESS, 40},         {mech::PLANT_LOCATION, 40},
    {mech::REFERENCE, 12},      {mech::PROPOSAL_NO, 12},     {mech::REV_DATE, 12},
    {mech::REVISION, 12},       {mech::HX_UNIT_SERVICE, 12}, {mech::HX_ITEMS, 12},
    {mech::TUB_FLUID_NAME, 13}, {mech::SHL_FLUID_NAME, 13}};
constexpr std::size_t LabelNumberSources[] = {mech::TUB_DESIGN_PRESS,    mech::SHL_DESIGN_PRESS,
                                              mech::TUB_DESIGN_TEMP,     mech::SHL_DESIGN_TEMP,
                                              mech::TUB_CORROSION_ALLOW, mech::SHL_CORROSION_ALLOW};

} // namespace

ReportLabelRecord ReportLabelsFromRecords()
{
    ReportLabelRecord rec;
    const Record& m = records().MechDesign;
    std::size_t at = 0;
    for (const LabelField& f : LabelSources) {
        std::memcpy(rec.bytes + at, m.data() + f.mech, f.width);
        at += f.width;
    }
    for (std::size_t mechAt : LabelNumberSources) {
        std::memcpy(rec.bytes + at, m.data() + mechAt, 8);
        at += 8;
    }
    std::memcpy(rec.bytes + at, m.data() + mech::USER_REMARKS, 60);
    std::memcpy(rec.bytes + at + 60, m.data() + mech::USER_REMARKS2, 60);
    return rec;
}

void StoreReportLabels(const ReportLabelRecord& rec)
{
    Record& m = records().MechDesign;
    std::size_t at = 0;
    for (const LabelField& f : LabelSources) {
        std::memcpy(m.data() + f.mech, rec.bytes + at, f.width);
        at += f.width;
    }
    for (std::size_t mechAt : LabelNumberSources) {
        std::memcpy(m.data() + mechAt, rec.bytes + at, 8);
        at += 8;
    }
    std::memcpy(m.data() + mech::USER_REMARKS, rec.bytes + at, 60);
    std::memcpy(m.data() + mech::USER_REMARKS2, rec.bytes + at + 60, 60);
}

int RunInputReprintSelectionDialog(unsigned char* flags, int unit, int accessMode)
{
    return DoReprintSelectionDlg(flags, unsigned(unit), unsigned(accessMode));
}

} // namespace vq4::hx
